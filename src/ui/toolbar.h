// The row of flat buttons above the source list: Run, Stop, Preview,
// Folder, Files, Remove, Undo, Profiles, Help and Close, each a picture
// above its caption, going on in a second row where the window is narrow. Profiles opens its menu (the window
// fills it as it opens); the others stand for the window's commands (CommandActions).
#pragma once

#include "ui/controls.h"

class QMenu;
class QToolButton;

namespace orvella {

class CommandActions;

class Toolbar : public Region {
  Q_OBJECT

 public:
  Toolbar(QWidget* parent, const CommandActions& commands);

  QMenu* profilesMenu() const { return m_profilesMenu; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  // As narrow as the widest button.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int m_laidOutWidth = 0;  // 0 until laid out: one row
  QToolButton* m_runButton = nullptr;
  QToolButton* m_stopButton = nullptr;
  QToolButton* m_previewButton = nullptr;
  QToolButton* m_addFolderButton = nullptr;
  QToolButton* m_addFilesButton = nullptr;
  QToolButton* m_removeButton = nullptr;
  QToolButton* m_undoButton = nullptr;
  QToolButton* m_profilesButton = nullptr;
  QMenu* m_profilesMenu = nullptr;
  QToolButton* m_helpButton = nullptr;
  QToolButton* m_closeButton = nullptr;
};

}  // namespace orvella
