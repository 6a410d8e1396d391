// The window's commands as actions: Run, Preview, Stop, adding and removing
// sources, Undo, Help, Close, and browsing for and opening the result
// location. Each command is one QAction that its toolbar button, its entry in
// the source list's menu and its shortcut share, so all of them do the same
// thing and are enabled alike. Which commands can act is decided in one place
// (enableFor) from what the window is doing; the window and the commands only
// report that.
#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QWidget;

namespace orvella {

// What decides which commands can act.
struct CommandState {
  bool running = false;        // a Run, Preview or Undo is under way
  bool stoppable = false;      // Stop can end what is under way (a pass, or a wait for another window)
  bool sourcesChosen = false;  // Remove has entries of the source list to take out
  bool undoTarget = false;     // a run is left for Undo to take back
};

class CommandActions {
 public:
  // The actions belong to `window` and answer their shortcuts anywhere in
  // it, except Remove's Delete, which only the source list hears (see
  // SourceListPane::useCommands), so that text fields keep their Delete.
  explicit CommandActions(QWidget* window);

  QAction* run() const { return m_run; }
  QAction* preview() const { return m_preview; }
  QAction* stop() const { return m_stop; }
  QAction* addFolder() const { return m_addFolder; }
  QAction* addFiles() const { return m_addFiles; }
  QAction* remove() const { return m_remove; }
  QAction* undo() const { return m_undo; }
  QAction* help() const { return m_help; }
  QAction* close() const { return m_close; }
  QAction* openLocation() const { return m_openLocation; }
  QAction* browseLocation() const { return m_browseLocation; }

  const CommandState& state() const { return m_state; }
  void setRunning(bool on);
  void setStoppable(bool on);
  void setSourcesChosen(bool on);
  void setUndoTarget(bool on);
  // Undo's hint names the run it takes back under its own line; empty: none.
  void setUndoTargetText(const QString& description);

 private:
  // The one place that enables and disables the commands.
  void enableFor(const CommandState& state);

  CommandState m_state;
  QAction* m_run = nullptr;
  QAction* m_preview = nullptr;
  QAction* m_stop = nullptr;
  QAction* m_addFolder = nullptr;
  QAction* m_addFiles = nullptr;
  QAction* m_remove = nullptr;
  QAction* m_undo = nullptr;
  QAction* m_help = nullptr;
  QAction* m_close = nullptr;
  QAction* m_openLocation = nullptr;
  QAction* m_browseLocation = nullptr;
};

// The hint a command shows: its own words and, when it has a shortcut, the
// shortcut in parentheses ("Classify Now (Ctrl+R)").
QString hintWithShortcut(const QAction* action, const QString& hint);

// Makes `button` stand for `action`: a click triggers the action, and the
// button follows its enabled state and hint. The button keeps its own
// caption, picture and font (QToolButton::setDefaultAction would put the
// action's font over the caption's).
void standFor(QAbstractButton* button, QAction* action);

}  // namespace orvella
