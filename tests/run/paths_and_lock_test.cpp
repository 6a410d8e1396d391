// Locations and sources written in any form a person might type, and two
// windows of the program sharing one data folder.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "platform/file_system.h"
#include "platform/run_lock.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::exists;
using test::readFile;

// The path tests differ just in how they spell the sources and the location; the files and the
// round trip are shared here. The lock tests derive from it as well, for the same three files.
struct PathsFixture : CommandsFixture {
  // Three files to sort; all come back after Undo.
  std::vector<std::string> writeInputs() {
    // Two kinds of file, so that one run has to fill two category folders, "Music files" and
    // "Image files".
    return {dir.write("in/a.mp3", "a"), dir.write("in/b.jpg", "b"), dir.write("in/c.mp3", "c")};
  }
  // A run and its Undo: everything moved, journalled plainly, and back.
  void runAndUndo(const std::vector<std::string>& files) {
    // The caller sets view.sources and view.location first, and both must lead to "in" and "out"
    // however they are spelled, since the checks below look in those two folders.
    runNow();
    for (const std::string& f : files) EXPECT_FALSE(exists(f)) << f << " was not moved";
    EXPECT_EQ(readFile(dir / "out/Music files/a.mp3"), "a");
    EXPECT_EQ(readFile(dir / "out/Image files/b.jpg"), "b");
    // Read before the Undo, because a clean Undo takes the run's journal away. Each pair must hold
    // plain absolute paths even when the person typed "//" or "..".
    const auto pairs = journalPairs();
    EXPECT_EQ(pairs.size(), files.size());
    for (const auto& [source, destination] : pairs) {
      EXPECT_TRUE(journal::isPlainAbsolutePath(source)) << source;
      EXPECT_TRUE(journal::isPlainAbsolutePath(destination)) << destination;
    }
    undoNow();
    for (const std::string& f : files) EXPECT_TRUE(exists(f)) << f << " did not come back";
    EXPECT_EQ(readFile(dir / "in/a.mp3"), "a");
    EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
    // Undo also takes away the category folder that the run made. "out" itself is not checked, as
    // the first test makes it before the run.
    EXPECT_FALSE(exists(dir / "out/Music files"));
  }
};

TEST_F(PathsFixture, ResultLocationInAnyWrittenFormIsUndone) {
  // The folder exists beforehand, so each spelling below names something real; the next test
  // covers a location still to be made.
  dir.mkdir("out");
  // All five lead to the same "out". "/in/../out", for example, goes down into "in" and up again
  // before it reaches "out", so "in" has to exist when the run starts.
  for (const std::string& written : {dir.path() + "//out", dir.path() + "/./out", dir.path() + "/in/../out",
                                     dir.path() + "/out/", dir.path() + "/out/."}) {
    SCOPED_TRACE(written);
    const auto files = writeInputs();
    view.sources = {dir / "in"};
    view.location = written;
    runAndUndo(files);
    // The journal gets the plain path, but the field in the window must not be rewritten with it.
    EXPECT_EQ(view.location, written) << "the window keeps what the person typed";
  }
}

TEST_F(PathsFixture, ResultLocationMadeThroughItsPlainForm) {
  // The location does not exist yet: it is made where the kernel says.
  const auto files = writeInputs();
  view.sources = {dir / "in"};
  // Step by step: into "in", back up by "..", then the empty part and "." change nothing, which
  // leaves "out" beside "in".
  view.location = dir.path() + "/in/..//./out";
  runAndUndo(files);
  EXPECT_TRUE(fs::isRealDirectory(dir / "out"));
  // Nothing may be left inside "in", although the typed location passes through it.
  EXPECT_EQ(test::listTree(dir / "in"), (std::vector<std::string>{"a.mp3", "b.jpg", "c.mp3"}));
}

TEST_F(PathsFixture, SourcesInAnyWrittenFormAreUndone) {
  // "x" serves just to be stepped through: the kernel resolves "x/.." only when "x" exists.
  dir.mkdir("x");
  dir.mkdir("in/deep");
  // A link whose ".." leads back into "in", where the kernel takes it.
  ::symlink((dir / "in/deep").c_str(), (dir / "intodeep").c_str());
  struct Case {
    const char* what;
    std::vector<std::string> sources;
  };
  // The link case tells the kernel's reading from a cut in the text. Striking "intodeep/.." out of
  // the string would leave the test folder itself, while following the link to "in/deep" and then
  // going up gives "in".
  const std::vector<Case> cases = {
      {"folder after ..", {dir.path() + "/x/../in"}},
      {"folder with // and ./", {dir.path() + "//./in/"}},
      {"folder through a link's ..", {dir.path() + "/intodeep/.."}},
      {"files one by one",
       {dir.path() + "/x/../in/a.mp3", dir.path() + "/in/./b.jpg", dir.path() + "//in//c.mp3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto files = writeInputs();
    view.sources = c.sources;
    view.location = dir / "out";
    runAndUndo(files);
  }
}

TEST_F(PathsFixture, SourceWithoutAPlainFormIsSkipped) {
  writeInputs();
  // The first source steps up from a file, which the kernel refuses, and the second is relative.
  // If either were tidied as text into the folder "in", a.mp3 and c.mp3 would move too; just
  // b.jpg, given by its full path, may go.
  view.sources = {dir.path() + "/in/a.mp3/..", "in", dir / "in/b.jpg"};
  view.location = dir / "out";
  runNow();
  EXPECT_TRUE(exists(dir / "in/a.mp3"));
  EXPECT_TRUE(exists(dir / "in/c.mp3"));
  EXPECT_EQ(journalPairs().size(), 1u);
  EXPECT_EQ(readFile(dir / "out/Image files/b.jpg"), "b");
}

// --- one command at a time across windows ---

constexpr const char* kWaitQuestion =
    "Another Orvella window is running, previewing or undoing now.\nWait until it has finished?";

// Another window's hold on the data folder's lock: a description of the
// lock file of its own, as a second process would have.
class OtherWindow {
 public:
  // A constructor cannot use the ASSERT macros, which return from the function, so a failure here
  // is recorded and the test goes on.
  explicit OtherWindow(const std::string& dataFolder) {
    m_fd = ::open((dataFolder + "orvella.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(m_fd, 0);
    // LOCK_NB makes a lock that is already held fail at once instead of hanging the test.
    EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
  }
  ~OtherWindow() { finish(); }
  // A copy would close the same descriptor a second time, when the number may already belong to
  // another file.
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  // Closing the descriptor lets go of the lock. Setting it to -1 turns running() false and makes
  // the destructor's later call do nothing.
  void finish() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }
  bool running() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

struct LockFixture : PathsFixture {
  // A journal without transfers, compared byte for byte later, so that a command which touches it
  // before it has the lock is noticed.
  std::string journalBefore = "Move Mode\norvella-journal 3\n";
  std::vector<std::string> files;

  LockFixture() {
    files = writeInputs();
    view.sources = {dir / "in"};
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before a test starts a command.
    std::ofstream(journalPath(), std::ios::binary) << journalBefore;
  }
  std::string journalPath() const { return state.DataFolder + "undo.udo"; }
  // Nothing of the files, the result location or the journal was touched.
  void expectUntouched() {
    for (const std::string& f : files) EXPECT_TRUE(exists(f)) << f;
    EXPECT_FALSE(exists(dir / "out"));
    EXPECT_EQ(readFile(journalPath()), journalBefore);
    // The window must be idle again too: a command that gives up at the lock has to put back its
    // Stop button, its running mark and the preview mode.
    EXPECT_FALSE(view.stopEnabled);
    EXPECT_FALSE(commands.commandRunning());
    EXPECT_FALSE(state.PreviewMode);
  }
};

// One command as the lock tests start it, with the answers it uses up before it asks about the
// other window. Undo has a question of its own first, hence its one Yes.
struct LockedCommand {
  const char* what;
  std::function<void(Commands&)> start;
  std::vector<MsgResult> answersBeforeTheQuestion;
};

const std::vector<LockedCommand>& lockedCommands() {
  static const std::vector<LockedCommand> cases = {
      {"Run", [](Commands& c) { c.RunCommand(); }, {}},
      {"Preview", [](Commands& c) { c.PreviewCommand(); }, {}},
      {"Undo", [](Commands& c) { c.UndoCommand(); }, {MsgResult::Yes}},
  };
  return cases;
}

TEST_F(LockFixture, NoLeavesEveryCommandWithoutTouchingAnything) {
  OtherWindow other(state.DataFolder);
  for (const LockedCommand& c : lockedCommands()) {
    SCOPED_TRACE(c.what);
    desktop.boxes.clear();
    // Answers are used from the front, so Undo gets Yes and then No, while Run and Preview get No
    // at once.
    desktop.answers.assign(c.answersBeforeTheQuestion.begin(), c.answersBeforeTheQuestion.end());
    desktop.answers.push_back(MsgResult::No);
    view.previewResets = 0;
    c.start(commands);
    // Run and Preview show 0 + 1 = 1 box, Undo 1 + 1 = 2. It is an ASSERT because back() on an
    // empty list is undefined.
    ASSERT_EQ(desktop.boxes.size(), c.answersBeforeTheQuestion.size() + 1);
    const test::ShownBox& box = desktop.boxes.back();
    EXPECT_EQ(box.text, kWaitQuestion);
    EXPECT_EQ(box.caption, "Information");
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Question);
    // A command that is turned away must not have cleared the preview that is on show.
    EXPECT_EQ(view.previewResets, 0);
    expectUntouched();
  }
}

TEST_F(LockFixture, YesWaitsUntilTheOtherWindowHasFinished) {
  OtherWindow other(state.DataFolder);
  int turnsWhileWaiting = 0;
  bool stopEnabledWhileWaiting = true;
  host.onCheckpoint = [&] {
    // The hook may be called again during the run itself; turns after the other window has
    // finished are not counted.
    if (!other.running()) return;
    stopEnabledWhileWaiting = stopEnabledWhileWaiting && view.stopEnabled;
    EXPECT_TRUE(exists(journalPath()) && readFile(journalPath()) == journalBefore) << "started while waiting";
    // Letting go on the twelfth turn is what ends the wait, so the count must stand at exactly 12
    // afterwards.
    if (++turnsWhileWaiting == 12) other.finish();
  };
  // In order: wait for the other window, run now, do not open the result location.
  desktop.answers = {MsgResult::Yes, MsgResult::Yes, MsgResult::No};
  view.location = dir / "out";
  commands.RunCommand();
  EXPECT_EQ(desktop.boxes.front().text, kWaitQuestion);
  EXPECT_EQ(turnsWhileWaiting, 12) << "the window kept its turn while waiting";
  EXPECT_TRUE(stopEnabledWhileWaiting);
  EXPECT_FALSE(view.stopEnabled);
  EXPECT_EQ(journalPairs().size(), files.size()) << "the run went ahead once the other had finished";
  EXPECT_FALSE(exists(files[0]));

  // Undo waits the same way for a window that took the lock meanwhile.
  OtherWindow again(state.DataFolder);
  turnsWhileWaiting = 0;
  host.onCheckpoint = [&] {
    if (again.running() && ++turnsWhileWaiting == 5) again.finish();
  };
  desktop.boxes.clear();
  // The first Yes confirms the Undo and the second agrees to wait, so the wait question is
  // boxes[1] here and not the first box.
  desktop.answers = {MsgResult::Yes, MsgResult::Yes};
  commands.UndoCommand();
  ASSERT_GE(desktop.boxes.size(), 2u);
  EXPECT_EQ(desktop.boxes[1].text, kWaitQuestion);
  EXPECT_EQ(turnsWhileWaiting, 5);
  for (const std::string& f : files) EXPECT_TRUE(exists(f)) << f;
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
}

TEST_F(LockFixture, StopWhileWaitingLeavesTheCommand) {
  OtherWindow other(state.DataFolder);
  for (const LockedCommand& c : lockedCommands()) {
    SCOPED_TRACE(c.what);
    int turns = 0;
    host.onCheckpoint = [&] {
      // The Stop button, clicked and confirmed on the third turn.
      if (++turns == 3) {
        // The Yes that began the wait has been used by now, so the answer to the Stop question has
        // to be queued before StopCommand asks it.
        desktop.answers = {MsgResult::Yes};
        commands.StopCommand();
      }
    };
    desktop.answers.assign(c.answersBeforeTheQuestion.begin(), c.answersBeforeTheQuestion.end());
    desktop.answers.push_back(MsgResult::Yes);
    c.start(commands);
    // No further turn may follow the confirmed stop. The other window still holds the lock, so the
    // command can have ended through the stop alone.
    EXPECT_EQ(turns, 3);
    EXPECT_TRUE(other.running());
    expectUntouched();
  }
}

TEST_F(LockFixture, CommandsTakeTheLockFromEachOther) {
  // While a Run of this window is under way, another window finds the lock taken.
  view.location = dir / "out";
  // Starts as the result that fails the test, so a hook that is not called cannot pass for a busy
  // lock.
  fs::RunLock::Result seenByOther = fs::RunLock::Result::Taken;
  host.onCheckpoint = [&] {
    fs::RunLock second;
    seenByOther = second.tryLock(state.DataFolder);
  };
  runNow();
  EXPECT_EQ(seenByOther, fs::RunLock::Result::Busy);
  host.onCheckpoint = nullptr;
  fs::RunLock after;
  EXPECT_EQ(after.tryLock(state.DataFolder), fs::RunLock::Result::Taken) << "released when the command ended";
}

TEST_F(LockFixture, LockFileThatCannotBeUsedLeavesCommandsAsTheyWere) {
  // Whatever stands at the lock's place is left alone, and the run goes on.
  struct Case {
    const char* what;
    std::function<void(const std::string& place)> make;
  };
  const std::vector<Case> cases = {
      {"folder", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }},
      {"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"dangling link",
       [this](const std::string& p) { ::symlink((dir / "made-through-link").c_str(), p.c_str()); }},
  };
  const std::string place = state.DataFolder + "orvella.lock";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left: remove takes an empty folder, a pipe or the link itself,
    // not the link's target.
    std::filesystem::remove(place);
    c.make(place);
    files = writeInputs();
    view.location = dir / "out";
    runNow();
    EXPECT_FALSE(exists(files[0]));
    // Opening the lock with O_CREAT through the dangling link would have made this file.
    EXPECT_FALSE(exists(dir / "made-through-link"));
    // A lock that cannot be used must not be taken for one that is busy.
    EXPECT_NE(desktop.boxes.front().text, kWaitQuestion);
    undoNow();
    EXPECT_TRUE(exists(files[0]));
    // Otherwise front() would still be the first box of the case before.
    desktop.boxes.clear();
  }
}

}  // namespace
}  // namespace orvella
