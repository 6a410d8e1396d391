// The window's commands as actions: each found by its name does its
// command, the keyboard reaches it through the window, and which commands
// can act follows what the window is doing.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "window_fixture.h"

namespace orvella::test {
namespace {

// Every command, with the button that stands for it.
struct Command {
  const char* action;
  const char* button;
};
const Command kCommands[] = {
    {kRunAction, kRunButton},
    {kPreviewAction, kPreviewButton},
    {kStopAction, kStopButton},
    {kAddFolderAction, kAddFolderButton},
    {kAddFilesAction, kAddFilesButton},
    {kRemoveAction, kRemoveButton},
    {kUndoAction, kUndoButton},
    {kHelpAction, kHelpButton},
    {kCloseAction, kCloseButton},
    {kOpenLocationAction, kOpenResultButton},
    {kBrowseLocationAction, kBrowseButton},
};

class CommandsTest : public WindowTest {
 public:
  void SetUp() override {
    WindowTest::SetUp();
    start();
  }

  QAction* action(const char* name) const { return child<QAction>(name); }
  // Shows the window and makes it the active one, as shortcuts need.
  void activate() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // A folder of music files in the source list, sorted by type into "sorted".
  void prepareRun(int files = 2) {
    for (int i = 0; i < files; ++i) home.write("in/song" + std::to_string(i) + ".mp3", "m");
    desktop.folders = {home / "in"};
    action(kAddFolderAction)->trigger();
    selectNode("by file type");
    child<QAbstractButton>(kMusicBox)->click();
    child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(home / "sorted"));
  }
  // The commands that can act now, in the order of kCommands; each button
  // agrees with its command.
  std::string enabledCommands() const {
    std::string enabled;
    for (const Command& c : kCommands) {
      const bool on = action(c.action)->isEnabled();
      EXPECT_EQ(child<QWidget>(c.button)->isEnabled(), on) << c.button;
      if (on) enabled += std::string(enabled.empty() ? "" : " ") + c.action;
    }
    return enabled;
  }
};

TEST_F(CommandsTest, EachActionDoesItsCommand) {
  struct Case {
    const char* action;
    std::function<void(CommandsTest&)> prepare;
    std::function<void(CommandsTest&)> check;
  };
  const std::string location = home.mkdir("out");
  const Case cases[] = {
      {kRunAction, [](CommandsTest& t) { t.prepareRun(); },
       [](CommandsTest& t) {
         ASSERT_FALSE(t.desktop.boxes.empty());
         EXPECT_EQ(t.desktop.boxes[0].text.rfind("Do you run it now?", 0), 0u) << t.desktop.boxes[0].text;
         EXPECT_TRUE(exists(t.home / "sorted/Music files/song0.mp3"));
       }},
      {kPreviewAction, [](CommandsTest& t) { t.prepareRun(); },
       [](CommandsTest& t) {
         EXPECT_TRUE(t.desktop.boxes.empty());
         EXPECT_EQ(t.window->statusText(0), QStringLiteral("Preview done."));
         EXPECT_TRUE(exists(t.home / "in/song0.mp3"));
       }},
      {kStopAction, [](CommandsTest& t) { t.window->runView().setStopEnabled(true); },
       [](CommandsTest& t) {
         ASSERT_EQ(t.desktop.boxes.size(), 1u);
         EXPECT_EQ(t.desktop.boxes[0].text, "Do you want to STOP the operation?");
         EXPECT_TRUE(t.state->StopRequested);
       }},
      {kAddFolderAction, [](CommandsTest& t) { t.desktop.folders = {t.home.mkdir("photos")}; },
       [](CommandsTest& t) { EXPECT_EQ(t.window->runView().sourceAt(0), t.home / "photos"); }},
      {kAddFilesAction, [](CommandsTest& t) { t.desktop.fileLists = {{t.home.write("a.txt")}}; },
       [](CommandsTest& t) { EXPECT_EQ(t.window->runView().sourceAt(0), t.home / "a.txt"); }},
      {kRemoveAction,
       [](CommandsTest& t) {
         t.desktop.fileLists = {{t.home.write("a.txt"), t.home.write("b.txt")}};
         t.action(kAddFilesAction)->trigger();
         t.child<QTreeWidget>(kSourceList)->topLevelItem(0)->setSelected(true);
       },
       [](CommandsTest& t) {
         ASSERT_EQ(t.window->runView().sourceCount(), 1);
         EXPECT_EQ(t.window->runView().sourceAt(0), t.home / "b.txt");
       }},
      {kUndoAction,
       [](CommandsTest& t) {
         t.home.write("Quenbrook/Orvella/undo.udo", "Move Mode\r\n");
         t.open();
         t.start();
         t.desktop.answers = {MsgResult::No};
       },
       [](CommandsTest& t) {
         ASSERT_EQ(t.desktop.boxes.size(), 1u);
         EXPECT_EQ(t.desktop.boxes[0].text, "Do you want to UNDO the last operation ?");
       }},
      {kHelpAction, [](CommandsTest&) {},
       [](CommandsTest& t) {
         ASSERT_EQ(t.desktop.openedUrls.size(), 1u);
         EXPECT_NE(t.desktop.openedUrls[0].find("help.html"), std::string::npos);
       }},
      {kCloseAction, [](CommandsTest& t) { t.window->show(); },
       [](CommandsTest& t) { EXPECT_FALSE(t.window->isVisible()); }},
      {kOpenLocationAction,
       [&location](CommandsTest& t) {
         t.child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(location));
       },
       [&location](CommandsTest& t) {
         EXPECT_EQ(t.desktop.openedFolders, std::vector<std::string>{location});
       }},
      {kBrowseLocationAction, [&location](CommandsTest& t) { t.desktop.folders = {location}; },
       [&location](CommandsTest& t) {
         EXPECT_EQ(t.child<QComboBox>(kResultLocation)->currentText(), QString::fromStdString(location));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    open();
    start();
    desktop = ScriptedDesktop();
    desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
    c.prepare(*this);
    desktop.boxes.clear();
    ASSERT_TRUE(action(c.action)->isEnabled());
    action(c.action)->trigger();
    QApplication::processEvents();
    c.check(*this);
  }
}

TEST_F(CommandsTest, ShortcutsReachTheirCommandsThroughTheWindow) {
  struct Case {
    QKeyCombination key;
    const char* action;
    const char* shown;  // as the hint ends
  };
  // Stop first: a run or preview ends its pass with Stop disabled.
  const Case cases[] = {
      {QKeyCombination(Qt::Key_Escape), kStopAction, "(Esc)"},
      {Qt::CTRL | Qt::Key_O, kAddFolderAction, "(Ctrl+O)"},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_O, kAddFilesAction, "(Ctrl+Shift+O)"},
      {Qt::CTRL | Qt::Key_Z, kUndoAction, "(Ctrl+Z)"},
      {QKeyCombination(Qt::Key_Delete), kRemoveAction, "(Del)"},
      {QKeyCombination(Qt::Key_F1), kHelpAction, "(F1)"},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_L, kOpenLocationAction, "(Ctrl+Shift+L)"},
      {Qt::CTRL | Qt::Key_L, kBrowseLocationAction, "(Ctrl+L)"},
      {Qt::CTRL | Qt::Key_R, kRunAction, "(Ctrl+R)"},
      {QKeyCombination(Qt::Key_F5), kPreviewAction, "(F5)"},
      {Qt::CTRL | Qt::Key_Q, kCloseAction, "(Ctrl+Q)"},  // last: it may close the window
  };
  // Every command can act: Stop as during a pass, Undo with a run to take
  // back, Remove with a chosen source while the list has the focus.
  desktop.fileLists = {{home.write("a.txt")}};
  action(kAddFilesAction)->trigger();
  auto* list = child<QTreeWidget>(kSourceList);
  list->topLevelItem(0)->setSelected(true);
  window->runView().setStopEnabled(true);
  window->runView().setUndoEnabled(true);
  activate();
  list->setFocus();
  desktop.fallback = MsgResult::No;  // asked anything, the answer is no
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_TRUE(action(c.action)->toolTip().endsWith(QString::fromLatin1(c.shown)))
        << action(c.action)->toolTip().toStdString();
    QSignalSpy triggered(action(c.action), &QAction::triggered);
    QTest::keyClick(window.get(), c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(triggered.count(), 1);
  }
}

// Delete belongs to the source list: in a text field it deletes text, and
// elsewhere in the window it removes nothing.
TEST_F(CommandsTest, DeleteRemovesSourcesOnlyWhereTheListHasTheFocus) {
  desktop.fileLists = {{home.write("a.txt"), home.write("b.txt")}};
  action(kAddFilesAction)->trigger();
  auto* list = child<QTreeWidget>(kSourceList);
  list->topLevelItem(0)->setSelected(true);
  activate();

  auto* name = child<QLineEdit>(kNumberFolderName);
  selectNode("by file number");
  name->setText(QStringLiteral("Batch"));
  name->setFocus();
  name->setCursorPosition(0);
  QTest::keyClick(name, Qt::Key_Delete);
  EXPECT_EQ(name->text(), QStringLiteral("atch"));
  EXPECT_EQ(window->runView().sourceCount(), 2);

  child<QWidget>(kConditionTree)->setFocus();
  QTest::keyClick(window.get(), Qt::Key_Delete);
  EXPECT_EQ(window->runView().sourceCount(), 2);

  list->setFocus();
  QTest::keyClick(window.get(), Qt::Key_Delete);
  ASSERT_EQ(window->runView().sourceCount(), 1);
  EXPECT_EQ(window->runView().sourceAt(0), home / "b.txt");
}

TEST_F(CommandsTest, WhichCommandsCanActFollowsTheWindowsState) {
  struct Case {
    const char* state;
    // Brings the window into the state and tells which commands can act there.
    std::function<std::string(CommandsTest&)> reach;
    const char* enabled;
  };
  // What can act once the command under way lets the window have its turn.
  const auto duringCommand = [](CommandsTest& t, const char* command) {
    std::string seen;
    QTimer::singleShot(0, t.window.get(), [&t, &seen] { seen = t.enabledCommands(); });
    t.action(command)->trigger();
    return seen;
  };
  const Case cases[] = {
      {"started, nothing to take back", [](CommandsTest& t) { return t.enabledCommands(); },
       "RunAction PreviewAction AddFolderAction AddFilesAction HelpAction CloseAction OpenLocationAction "
       "BrowseLocationAction"},
      {"a source chosen",
       [](CommandsTest& t) {
         t.desktop.fileLists = {{t.home.write("a.txt")}};
         t.action(kAddFilesAction)->trigger();
         t.child<QTreeWidget>(kSourceList)->topLevelItem(0)->setSelected(true);
         return t.enabledCommands();
       },
       "RunAction PreviewAction AddFolderAction AddFilesAction RemoveAction HelpAction CloseAction "
       "OpenLocationAction BrowseLocationAction"},
      {"a run left to take back",
       [](CommandsTest& t) {
         t.home.write("Quenbrook/Orvella/undo.udo", "Move Mode\r\n");
         t.open();
         t.start();
         return t.enabledCommands();
       },
       "RunAction PreviewAction AddFolderAction AddFilesAction UndoAction HelpAction CloseAction "
       "OpenLocationAction BrowseLocationAction"},
      {"a run passes through its sources",
       [&duringCommand](CommandsTest& t) {
         t.prepareRun(400);
         t.child<QTreeWidget>(kSourceList)->topLevelItem(0)->setSelected(true);
         return duringCommand(t, kRunAction);
       },
       "StopAction HelpAction CloseAction OpenLocationAction"},
      {"Undo takes a run back",
       [&duringCommand](CommandsTest& t) {
         t.prepareRun(400);
         t.action(kRunAction)->trigger();
         t.desktop.answers = {MsgResult::Yes};
         // The window has its turn at most every 16 ms: Undo's first item gives it.
         QTest::qWait(20);
         return duringCommand(t, kUndoAction);
       },
       "HelpAction CloseAction OpenLocationAction"},
      {"a run has ended",
       [](CommandsTest& t) {
         t.prepareRun();
         t.action(kRunAction)->trigger();
         return t.enabledCommands();
       },
       "RunAction PreviewAction AddFolderAction AddFilesAction UndoAction HelpAction CloseAction "
       "OpenLocationAction BrowseLocationAction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    open();
    start();
    desktop = ScriptedDesktop();
    desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
    EXPECT_EQ(c.reach(*this), c.enabled);
  }
}

}  // namespace
}  // namespace orvella::test
