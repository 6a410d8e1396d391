// The window and the command line over one data folder, as when someone
// sorts from a script and looks at the result in the window, or the other
// way round: each takes back what the other did, newest run first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_process.h"
#include "engine/run_state.h"
#include "platform/qt_settings_backend.h"
#include "platform/qt_text.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace orvella::test {
namespace {

class WindowAndCli : public ::testing::Test {
 protected:
  TempDir dir;
  // The program's XDG_DATA_HOME is the window's data home, and its
  // settings file the window's.
  Program orvella{dir / "home"};
  const std::string dataHome = dir / "home/.local/share/";
  const std::string journal = dataHome + "Quenbrook/Orvella/undo.udo";

  RunState state;
  ScriptedDesktop desktop;
  QtSettingsBackend settings{dir / "home/.config/Quenbrook/orvella.conf"};
  std::unique_ptr<MainWindow> window;

  // A window as at a program start, started up.
  void openWindow() {
    window = std::make_unique<MainWindow>(state, desktop, settings, dataHome);
    window->startUp();
  }
  QToolButton* undoButton() const { return window->findChild<QToolButton*>(QStringLiteral("SpeedButton10")); }
  // The person turns to a terminal and back to the window.
  void leaveAndComeBack() {
    QWidget terminal;
    terminal.show();
    terminal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&terminal));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Run in the window: `in` sorted by type (music and image) into `out`.
  void runInWindow(const std::string& in, const std::string& out) {
    desktop.folders = {in};
    window->findChild<QAbstractButton*>(QStringLiteral("SpeedButton4"))->click();
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    tree->setCurrentItem(
        tree->findItems(QStringLiteral("by file type"), Qt::MatchExactly | Qt::MatchRecursive).front());
    for (const char* category : {"CheckBox10", "CheckBox7"})
      window->findChild<QCheckBox*>(QString::fromLatin1(category))->setChecked(true);
    window->findChild<QComboBox*>(QStringLiteral("ComboBox4"))->setEditText(QString::fromStdString(out));
    desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
    window->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
  }
  // Undo clicked, its question answered Yes.
  void clickUndo() {
    desktop.answers = {MsgResult::Yes};
    undoButton()->click();
    QApplication::processEvents();
  }
  // The run the button's hint names: its second line.
  std::string undoHint() const {
    const QStringList lines = undoButton()->toolTip().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.front(), QStringLiteral("Undo the last operation (Ctrl+Z)"));
    return lines.size() == 2 ? fromQString(lines.back()) : std::string();
  }
  // The lines of "orvella history", without their numbers.
  std::vector<std::string> historyLines() const {
    const ProcessResult r = orvella.run({"history"});
    EXPECT_EQ(r.exit, 0) << r.err;
    std::vector<std::string> runs;
    for (const std::string& line : r.lines()) {
      const std::size_t dot = line.find(". ");
      if (dot != std::string::npos) runs.push_back(line.substr(dot + 2));
    }
    return runs;
  }
  // Three files of the music, image and document types in `folder`.
  std::string fill(const std::string& folder) {
    for (const char* name : {"a.mp3", "b.jpg", "c.txt"}) dir.write(folder + "/" + name, folder + name);
    return dir / folder;
  }
  bool filled(const std::string& folder) const {
    for (const char* name : {"a.mp3", "b.jpg", "c.txt"}) {
      if (readFile(dir / (folder + "/" + name)) != folder + name) return false;
    }
    return true;
  }
};

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(WindowAndCli, CommandLineRunsAreOfferedAtStartAndTakenBackByTheWindowNewestFirst) {
  struct Run {
    const char* in;
    const char* out;
    const char* mode;
    const char* did;
  };
  const std::vector<Run> runs = {{"in1", "out1", "--move", " moved to "},
                                 {"in2", "out2", "--copy", " copied to "}};
  for (const Run& run : runs) {
    const ProcessResult r =
        orvella.run({"run", fill(run.in), "--by", "type", "--to", dir / run.out, run.mode});
    ASSERT_EQ(r.exit, 0) << r.err;
  }
  ASSERT_TRUE(exists(dir / "out1/Music files/a.mp3"));
  ASSERT_FALSE(exists(dir / "in1/a.mp3"));
  ASSERT_TRUE(filled("in2"));

  openWindow();
  const std::vector<std::string> history = historyLines();
  ASSERT_EQ(history.size(), 2u);
  for (std::size_t i = runs.size(); i-- > 0;) {
    const Run& run = runs[i];
    SCOPED_TRACE(run.mode);
    // The newest run left is offered, named as "orvella history" names it.
    ASSERT_TRUE(undoButton()->isEnabled());
    EXPECT_EQ(undoHint(), history[runs.size() - 1 - i]);
    EXPECT_TRUE(endsWith(undoHint(), ", 3 items" + std::string(run.did) + dir / run.out)) << undoHint();

    clickUndo();
    ASSERT_FALSE(desktop.boxes.empty());
    EXPECT_EQ(desktop.boxes.back().text.rfind("Undo done.", 0), 0u) << desktop.lastText();
    EXPECT_TRUE(filled(run.in));
    EXPECT_FALSE(exists(dir / (std::string(run.out) + "/Music files/a.mp3")));
    // The older run waits its turn, untouched.
    if (i > 0) {
      EXPECT_TRUE(exists(dir / (std::string(runs[i - 1].out) + "/Music files/a.mp3")));
      EXPECT_EQ(historyLines().size(), i);
    }
  }
  EXPECT_FALSE(undoButton()->isEnabled());
  EXPECT_FALSE(exists(journal));
  const ProcessResult again = orvella.run({"undo"});
  EXPECT_EQ(again.exit, 5) << again.err;
}

TEST_F(WindowAndCli, AWindowRunIsTakenBackByOrvellaUndo) {
  const std::string out = dir / "out";
  openWindow();
  runInWindow(fill("in"), out);
  ASSERT_EQ(readFile(out + "/Music files/a.mp3"), "ina.mp3");
  ASSERT_EQ(readFile(out + "/Image files/b.jpg"), "inb.jpg");

  const std::vector<std::string> history = historyLines();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history.front(), undoHint());
  EXPECT_TRUE(endsWith(history.front(), ", 2 items moved to " + out)) << history.front();

  const ProcessResult undo = orvella.run({"undo"});
  EXPECT_EQ(undo.exit, 0) << undo.err;
  EXPECT_EQ(undo.out, "Undo done. 2 items were put back.\n");
  EXPECT_TRUE(filled("in"));
  EXPECT_FALSE(exists(out + "/Music files"));
  EXPECT_FALSE(exists(journal));

  // The window's Undo, clicked after that, finds nothing left and touches nothing.
  clickUndo();
  EXPECT_EQ(desktop.lastText(), "There is no run left to take back.");
  EXPECT_FALSE(undoButton()->isEnabled());
  EXPECT_TRUE(filled("in"));
  EXPECT_FALSE(exists(out + "/Music files"));
}

// The window stays open while a script sorts and takes back: what Undo
// offers follows when the person comes back to it.
TEST_F(WindowAndCli, AnOpenWindowsUndoFollowsTheCommandLine) {
  openWindow();
  window->show();
  leaveAndComeBack();
  ASSERT_FALSE(undoButton()->isEnabled());

  const ProcessResult run = orvella.run({"run", fill("in"), "--by", "type", "--to", dir / "out"});
  ASSERT_EQ(run.exit, 0) << run.err;
  leaveAndComeBack();
  ASSERT_TRUE(undoButton()->isEnabled());
  EXPECT_EQ(undoHint(), historyLines().front());
  clickUndo();
  EXPECT_TRUE(filled("in"));
  leaveAndComeBack();
  EXPECT_FALSE(undoButton()->isEnabled());

  runInWindow(dir / "in", dir / "out");
  ASSERT_TRUE(undoButton()->isEnabled());
  ASSERT_EQ(orvella.run({"undo"}).exit, 0);
  leaveAndComeBack();
  EXPECT_FALSE(undoButton()->isEnabled());
  EXPECT_EQ(undoButton()->toolTip(), QStringLiteral("Undo the last operation (Ctrl+Z)"));
}

}  // namespace
}  // namespace orvella::test
