#include "ui/command_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

#include "ui/widget_names.h"

namespace orvella {

namespace {

// The text is what a menu shows (with its mnemonic); the hint is what the
// command's button has always said, to which the shortcut is added.
struct Command {
  QAction* CommandActions::*member;
  const char* name;
  const char* text;
  const char* hint;
  QKeySequence shortcut;
};

}  // namespace

CommandActions::CommandActions(QWidget* window) {
  // Shortcuts, and why:
  // - Ctrl+R runs; F5 previews, as it refreshes a view elsewhere (Ctrl+P
  //   would promise printing); Esc stops.
  // - Ctrl+O adds a folder, the way a document is opened; Ctrl+Shift+O adds
  //   files.
  // - Delete removes, only where the source list has the focus.
  // - Ctrl+Z undoes (a text field still takes it for its own typing first).
  // - F1 opens the help, Ctrl+Q closes.
  // - Ctrl+L picks the result location, Ctrl+Shift+L opens it.
  const Command commands[] = {
      {&CommandActions::m_run, names::kRunAction, "Run", "Classify Now", QKeySequence(Qt::CTRL | Qt::Key_R)},
      {&CommandActions::m_preview, names::kPreviewAction, "Preview", "Preview result",
       QKeySequence(Qt::Key_F5)},
      {&CommandActions::m_stop, names::kStopAction, "Stop", "Stop", QKeySequence(Qt::Key_Escape)},
      {&CommandActions::m_addFolder, names::kAddFolderAction, "Add &Folder", "Add a folder",
       QKeySequence(Qt::CTRL | Qt::Key_O)},
      {&CommandActions::m_remove, names::kRemoveAction, "&Delete", "Delete", QKeySequence(Qt::Key_Delete)},
      {&CommandActions::m_addFiles, names::kAddFilesAction, "Add F&iles", "Add files",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
      {&CommandActions::m_undo, names::kUndoAction, "Undo", "Undo the last operation",
       QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {&CommandActions::m_help, names::kHelpAction, "Help", "Read help ", QKeySequence(Qt::Key_F1)},
      {&CommandActions::m_close, names::kCloseAction, "Close", "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {&CommandActions::m_openLocation, names::kOpenLocationAction, "Open the folder", "Open the folder",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
      {&CommandActions::m_browseLocation, names::kBrowseLocationAction, "Select a folder", "Select a folder",
       QKeySequence(Qt::CTRL | Qt::Key_L)},
  };
  for (const Command& c : commands) {
    auto* action = new QAction(QString::fromLatin1(c.text), window);
    this->*(c.member) = action;
    action->setObjectName(QString::fromLatin1(c.name));
    action->setShortcut(c.shortcut);
    action->setToolTip(hintWithShortcut(action, QString::fromLatin1(c.hint)));
    // Remove is heard by the source list alone; every other shortcut by the whole window.
    if (action == m_remove) {
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    } else {
      window->addAction(action);
    }
  }
  enableFor(m_state);
}

void CommandActions::setRunning(bool on) {
  m_state.running = on;
  enableFor(m_state);
}

void CommandActions::setStoppable(bool on) {
  m_state.stoppable = on;
  enableFor(m_state);
}

void CommandActions::setSourcesChosen(bool on) {
  m_state.sourcesChosen = on;
  enableFor(m_state);
}

void CommandActions::setUndoTarget(bool on) {
  m_state.undoTarget = on;
  enableFor(m_state);
}

void CommandActions::setUndoTargetText(const QString& description) {
  QString tip = hintWithShortcut(m_undo, QStringLiteral("Undo the last operation"));
  if (!description.isEmpty()) tip += QLatin1Char('\n') + description;
  m_undo->setToolTip(tip);
}

void CommandActions::enableFor(const CommandState& state) {
  // One command at a time: while one runs, nothing starts another, and the
  // source list and the result location it reads stay as they are.
  for (QAction* starts : {m_run, m_preview, m_addFolder, m_addFiles, m_browseLocation}) {
    starts->setEnabled(!state.running);
  }
  m_undo->setEnabled(!state.running && state.undoTarget);
  m_remove->setEnabled(!state.running && state.sourcesChosen);
  m_stop->setEnabled(state.stoppable);
  for (QAction* always : {m_help, m_close, m_openLocation}) always->setEnabled(true);
}

QString hintWithShortcut(const QAction* action, const QString& hint) {
  if (action->shortcut().isEmpty()) return hint;
  // A hint that ends in a blank ("Read help ") takes no second one.
  const QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
  return hint + (hint.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + QLatin1Char('(') +
         shortcut + QLatin1Char(')');
}

void standFor(QAbstractButton* button, QAction* action) {
  const auto follow = [button, action] {
    button->setEnabled(action->isEnabled());
    button->setToolTip(action->toolTip());
  };
  follow();
  QObject::connect(action, &QAction::changed, button, follow);
  QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

}  // namespace orvella
