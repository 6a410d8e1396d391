#include "ui/command_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include "ui/widget_names.h"

namespace orvella {

namespace {

constexpr char kContext[] = "orvella::CommandActions";
//: The hint of Undo, the run it takes back named under it
constexpr char kUndoHint[] = QT_TRANSLATE_NOOP("orvella::CommandActions", "Undo the last operation");

QString translated(const char* text) { return QCoreApplication::translate(kContext, text); }

// The text is what a menu shows (with its mnemonic); the hint is what the
// command's button has always said, to which the shortcut is added. Both
// are translated where the action takes them.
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
  //
  // A text with "&" is a menu entry (of the source list's menu); the others
  // show nowhere but in the hints.
  const Command commands[] = {
      {&CommandActions::m_run, names::kRunAction, QT_TRANSLATE_NOOP("orvella::CommandActions", "Run"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Classify Now"), QKeySequence(Qt::CTRL | Qt::Key_R)},
      {&CommandActions::m_preview, names::kPreviewAction,
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Preview"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Preview result"), QKeySequence(Qt::Key_F5)},
      {&CommandActions::m_stop, names::kStopAction, QT_TRANSLATE_NOOP("orvella::CommandActions", "Stop"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Stop"), QKeySequence(Qt::Key_Escape)},
      //: A menu entry of the source list: adds a folder to it
      {&CommandActions::m_addFolder, names::kAddFolderAction,
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Add &Folder"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Add a folder"), QKeySequence(Qt::CTRL | Qt::Key_O)},
      //: A menu entry of the source list: takes the chosen entries out of the list, deleting no file
      {&CommandActions::m_remove, names::kRemoveAction,
       QT_TRANSLATE_NOOP("orvella::CommandActions", "&Delete"),
       //: The hint of the Remove button: takes the chosen entries out of the source list, deleting no file
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Delete"), QKeySequence(Qt::Key_Delete)},
      //: A menu entry of the source list: adds files to it
      {&CommandActions::m_addFiles, names::kAddFilesAction,
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Add F&iles"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Add files"),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
      {&CommandActions::m_undo, names::kUndoAction, QT_TRANSLATE_NOOP("orvella::CommandActions", "Undo"),
       kUndoHint, QKeySequence(Qt::CTRL | Qt::Key_Z)},
      //: The hint of the Help button; a final blank is kept apart from the shortcut that follows
      {&CommandActions::m_help, names::kHelpAction, QT_TRANSLATE_NOOP("orvella::CommandActions", "Help"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Read help "), QKeySequence(Qt::Key_F1)},
      //: The Close button's hint: ends the program
      {&CommandActions::m_close, names::kCloseAction, QT_TRANSLATE_NOOP("orvella::CommandActions", "Close"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
      //: Opens the result location in the file manager
      {&CommandActions::m_openLocation, names::kOpenLocationAction,
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Open the folder"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Open the folder"),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
      //: Picks the result location
      {&CommandActions::m_browseLocation, names::kBrowseLocationAction,
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Select a folder"),
       QT_TRANSLATE_NOOP("orvella::CommandActions", "Select a folder"), QKeySequence(Qt::CTRL | Qt::Key_L)},
  };
  for (const Command& c : commands) {
    auto* action = new QAction(translated(c.text), window);
    this->*(c.member) = action;
    action->setObjectName(QString::fromLatin1(c.name));
    action->setShortcut(c.shortcut);
    action->setToolTip(hintWithShortcut(action, translated(c.hint)));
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
  QString tip = hintWithShortcut(m_undo, translated(kUndoHint));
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
  const QString words = hint.endsWith(QLatin1Char(' ')) ? hint.chopped(1) : hint;
  //: A button's hint (%1) followed by its shortcut (%2), e.g. "Classify Now (Ctrl+R)"
  return QCoreApplication::translate("orvella::CommandActions", "%1 (%2)").arg(words, shortcut);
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
