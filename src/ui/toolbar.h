// The row of flat buttons above the source list: Run, Stop, Preview,
// Folder, Files, Remove, Undo, Profiles, Help and Close, each a picture
// above its caption. Profiles opens its menu (the window fills it as it
// opens); the main window connects the others to what they do.
#pragma once

#include "ui/controls.h"

class QMenu;
class QToolButton;

namespace orvella {

class Toolbar : public Region {
  Q_OBJECT

 public:
  explicit Toolbar(QWidget* parent);

  QToolButton* runButton() const { return m_runButton; }
  QToolButton* stopButton() const { return m_stopButton; }
  QToolButton* previewButton() const { return m_previewButton; }
  QToolButton* addFolderButton() const { return m_addFolderButton; }
  QToolButton* addFilesButton() const { return m_addFilesButton; }
  QToolButton* removeButton() const { return m_removeButton; }
  QToolButton* undoButton() const { return m_undoButton; }
  QToolButton* profilesButton() const { return m_profilesButton; }
  QMenu* profilesMenu() const { return m_profilesMenu; }
  QToolButton* helpButton() const { return m_helpButton; }
  QToolButton* closeButton() const { return m_closeButton; }

 private:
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
