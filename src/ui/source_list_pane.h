// The source list: the folders and files the next Run or Preview sorts,
// kept in caption order, filled from the folder picker, the file dialog,
// drops and the list saved at the last close. A notice lies over it until
// something is added; its "Load last list" button brings the saved list back.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

class QAction;
class QMenu;
class QMimeData;
class QPushButton;
class QTreeWidget;

namespace orvella {

class NoticeLabel;

class SourceListPane : public QWidget {
  Q_OBJECT

 public:
  SourceListPane(QWidget* parent, Desktop& desktop);

  // The context menu offers these commands; Delete removes while the list
  // has the focus.
  void useCommands(QAction* addFolder, QAction* remove, QAction* addFiles);

  int count() const;
  // The entry's path as its bytes, also when they are not valid UTF-8.
  std::string pathAt(int index) const;
  std::vector<std::string> paths() const;

  // Where "Folderlist.txt" lives; known once start-up has run.
  void setDataFolder(const std::string& folder) { m_dataFolder = folder; }
  // Start-up found a saved list: "Load last list" is offered.
  void offerLastList();

  // The list holds `paths` (absolute ones; others are left out) and nothing
  // else.
  void setPaths(const std::vector<std::string>& paths);
  // Adds the absolute paths of existing items that are not listed yet, as a
  // drop does; anything else is passed over.
  void addPaths(const std::vector<std::string>& paths);

  void addFolder();
  void addFiles();
  void removeSelected();
  void loadLastList();

  // The list takes absolute paths only, short enough for the system and
  // without a NUL (which would end the path early).
  static bool isSourcePath(std::string_view path);

 Q_SIGNALS:
  // Remove has chosen entries to take out, or not.
  void canRemoveChanged(bool canRemove);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool addSource(const std::string& path, bool skipDuplicate);
  void addDroppedPaths(const QMimeData* mime);
  void setCanRemove(bool on);
  void onSelectionChanged();
  void onListClicked();

  Desktop& m_desktop;
  std::string m_dataFolder;

  QTreeWidget* m_list = nullptr;
  NoticeLabel* m_notice = nullptr;
  QPushButton* m_loadLastListButton = nullptr;
  QMenu* m_menu = nullptr;
};

}  // namespace orvella
