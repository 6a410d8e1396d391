// Moves and copies across file systems and their Undo never delete the only
// copy of a file: not when inode numbers are reused, not when the source is
// refilled, edited, renamed or replaced while a run goes on, not when a sync
// cannot be had, and nothing goes before the other copy is durable.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <set>

#include "commands_fixture.h"
#include "engine/moved_looks.h"
#include "platform/file_system.h"
#include "platform/small_tmpfs.h"
#include "support/removable_volume.h"
#include "support/taken_time_files.h"

namespace orvella {
namespace {

using test::exists;
using test::listTree;
using test::readFile;

// Every step that makes something durable or removes it, in order.
struct DurabilityTrace {
  // Guards steps between the hook that appends to it and the readers at and count. A test that
  // walks steps directly has to take this lock too.
  std::mutex mutex;
  // Pairs of step name and path, in the order the hook was called, so comparing two indexes tells
  // which step came first.
  std::vector<std::pair<std::string, std::string>> steps;
  // The hook captures this object's address. The mutex member makes the struct neither copyable
  // nor movable, so that address stays good until the destructor clears the hook. Steps taken
  // before construction are not recorded, so where a test declares the trace decides what it
  // covers.
  DurabilityTrace() {
    fs::traceDurabilityForTesting([this](const char* step, const std::string& path) {
      std::lock_guard<std::mutex> lock(mutex);
      steps.emplace_back(step, path);
    });
  }
  // Runs before the members are destroyed, so the hook is gone before the mutex and the vector it
  // writes to.
  ~DurabilityTrace() { fs::traceDurabilityForTesting(nullptr); }
  // Where `step` (on `path`, when given) first comes; -1 when never.
  int at(const std::string& step, const std::string& path = {}) {
    std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // An empty path matches a step on any path. Only the first match is returned: with "sync
      // journal" at 2 and 9 the answer is 2, so a test that needs a later one has to walk steps
      // itself.
      if (steps[i].first == step && (path.empty() || steps[i].second == path)) return static_cast<int>(i);
    }
    return -1;
  }
  int count(const std::string& step) {
    std::lock_guard<std::mutex> lock(mutex);
    int n = 0;
    // The comparison yields 0 or 1, which is added to the count.
    for (const auto& s : steps) n += s.first == step;
    return n;
  }
};

// Shared base of the tests below. They set view, state and opts, call runNow or undoNow, and then
// compare the trees on disk with the counts and the last text shown. Hooks let a test act as
// another program in the middle of a run.
struct TransferSafety : test::CommandsFixture {
  // A file system of its own for the results: every move onto it copies.
  test::SmallTmpfs vol{dir, "160m", "vol"};

  ~TransferSafety() override {
    // The tests' hooks capture their local variables by reference, and a failed ASSERT leaves a
    // test before it clears them itself. Clearing both here keeps a dead hook from being called
    // later.
    fs::beforeRenameForTesting(nullptr);
    host.onCheckpoint = nullptr;
  }
  // How many files below the tops hold `content`.
  int copiesOf(const std::string& content, std::initializer_list<std::string> tops) const {
    // Files are matched by content and not by name, so a renamed file still counts. A result of 1
    // means the content was neither lost nor doubled: 0 in one top and 1 in the other gives 1. The
    // tops must not overlap, or one file would be counted twice.
    int n = 0;
    for (const std::string& top : tops) {
      for (const auto& [rel, c] : filesIn(top)) n += c == content;
    }
    return n;
  }
};

// Uses lstat, so a symbolic link gives its own number and not its target's. A failed lookup gives
// 0.
std::uint64_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Undo meets a name that is taken again, perhaps by a file with the very inode number the moved
// one had. Neither the name nor the number can prove identity here, so both the old and the new
// files have to survive.
TEST_F(TransferSafety, NewFilesUnderTheOldNamesKeepTheMovedOnesOnUndo) {
  ORVELLA_REQUIRE_TMPFS(vol);
  std::set<std::uint64_t> moved;
  for (int i = 0; i < 8; ++i)
    moved.insert(inodeOf(dir.write("in/p" + std::to_string(i) + ".mp3", "old " + std::to_string(i))));
  view.location = vol / "out";
  view.sources = {dir / "in"};
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 8);
  // The file system hands the freed numbers to the new files, more often than not.
  int reused = 0;
  // Creating the new files right after the move gives the file system its chance to reuse the
  // freed numbers. Each new file whose number is in the set counts as one reuse.
  for (int i = 0; i < 8; ++i)
    reused +=
        moved.count(inodeOf(dir.write("in/p" + std::to_string(i) + ".mp3", "new " + std::to_string(i))));
  // Reuse is up to the file system, so the number is recorded with the test result and not
  // asserted.
  RecordProperty("reused_inodes", reused);

  undoNow();
  // For each i the source name still holds "new i" and the result folder still holds "old i". Undo
  // has neither overwritten the newcomer nor dropped the moved file.
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(readFile(dir / ("in/p" + n + ".mp3")), "new " + n);
    EXPECT_EQ(readFile(vol / ("out/Music files/p" + n + ".mp3")), "old " + n);
  }
  EXPECT_NE(desktop.lastText().find("8 items could not be taken back"), std::string::npos)
      << desktop.lastText();
}

struct RefillCase {
  const char* label;
  bool otherVolume;
  bool folder;  // a folder stands where the original was
};
// GoogleTest finds this overload by argument lookup and prints the label in its messages in place
// of the struct's raw bytes.
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.label; }
struct CopyUndoRefilled : TransferSafety, ::testing::WithParamInterface<RefillCase> {};

TEST_P(CopyUndoRefilled, KeepsTheCopyWhenTheOriginalIsNotProvenThere) {
  const RefillCase& c = GetParam();
  // The cases on one volume do not use the tmpfs, so they do not depend on one being available.
  if (c.otherVolume) ORVELLA_REQUIRE_TMPFS(vol);
  copyMode();
  const std::string a = dir.write("in/a.mp3", "original");
  dir.write("in/b.mp3", "b");
  const std::string out = c.otherVolume ? vol / "out" : dir / "out";
  view.location = out;
  view.sources = {dir / "in"};
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 2);
  std::filesystem::remove(a);
  // Writing inside.txt below in/a.mp3 turns that name into a folder. The other branch puts a plain
  // file there with different bytes, so in both cases the name exists but the original does not.
  if (c.folder)
    dir.write("in/a.mp3/inside.txt", "inside");
  else
    dir.write("in/a.mp3", "another file under the name");
  undoNow();
  EXPECT_EQ(readFile(out + "/Music files/a.mp3"), "original") << "the only copy of the original";
  EXPECT_FALSE(exists(out + "/Music files/b.mp3")) << "b's original is there: its copy goes";
  EXPECT_NE(desktop.lastText().find("not proven"), std::string::npos) << desktop.lastText();
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyUndoRefilled,
                         ::testing::Values(RefillCase{"FileOnOneVolume", false, false},
                                           RefillCase{"FolderOnOneVolume", false, true},
                                           RefillCase{"FileAcrossVolumes", true, false},
                                           RefillCase{"FolderAcrossVolumes", true, true}),
                         [](const auto& i) { return std::string(i.param.label); });

// What another program does to a source whose copy waits for its batch.
struct WhileWaitingCase {
  // Names the test case, and its first letter also picks the content the test expects: a label
  // starting with 'E' means the source now reads "TAG2 song". A new case has to keep to that.
  const char* label;
  // A plain function pointer, so the lambdas given for it cannot capture; all they get is the
  // source's path.
  void (*act)(const std::string& source);
  // Text that must occur somewhere in state.FirstFailure; it need not be the whole message.
  const char* reason;
  // Relative to the test's folder. It is checked after the run and again after Undo, which must
  // not touch this file.
  const char* sourceNow;  // where the source's bytes are afterwards
};
void PrintTo(const WhileWaitingCase& c, std::ostream* os) { *os << c.label; }
struct SourceWhileItsBatchWaits : TransferSafety, ::testing::WithParamInterface<WhileWaitingCase> {};

TEST_P(SourceWhileItsBatchWaits, StaysAndItsCopyIsTakenBack) {
  ORVELLA_REQUIRE_TMPFS(vol);
  const WhileWaitingCase& c = GetParam();
  const std::string a = dir.write("in/a.mp3", "tag1 song");
  dir.write("in/b.mp3", "b");
  view.location = vol / "out";
  view.sources = {a, dir / "in/b.mp3"};
  // The checkpoint hook is called many times, but the act may happen once only: a second rename of
  // the same source would fail.
  bool done = false;
  host.onCheckpoint = [&] {
    // The copy standing under its final name marks the moment wanted: the copy is made, while the
    // source has yet to go.
    if (!done && exists(vol / "out/Music files/a.mp3")) {
      done = true;
      c.act(a);
    }
  };
  runNow();
  ASSERT_TRUE(done);
  // The run had two items: b.mp3 moved and a.mp3 failed, hence 1 and 1.
  EXPECT_EQ(state.ClassifiedCount, 1);
  EXPECT_EQ(state.FailedCount, 1);
  EXPECT_NE(state.FirstFailure.find(c.reason), std::string::npos) << state.FirstFailure;
  EXPECT_FALSE(exists(vol / "out/Music files/a.mp3")) << "no second, stale copy";
  // The right content must exist once over source and result together. After the edit that is
  // "TAG2 song", as the copy with the old tag was taken back; after the rename it is still "tag1
  // song", now under the new name.
  EXPECT_EQ(copiesOf(c.label[0] == 'E' ? "TAG2 song" : "tag1 song", {dir / "in", vol / "out"}), 1);
  EXPECT_TRUE(exists(dir / c.sourceNow));
  EXPECT_EQ(readFile(vol / "out/Music files/b.mp3"), "b");

  // Only b.mp3 was moved in the end, so it is all Undo has to bring back. The source that stayed
  // is checked again to show that Undo left it alone.
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_TRUE(exists(dir / c.sourceNow));
  EXPECT_EQ(readFile(dir / "in/b.mp3"), "b");
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceWhileItsBatchWaits,
                         ::testing::Values(
                             // A tag editor rewrites the song in place, at the same size.
                             WhileWaitingCase{"EditedInPlace",
                                              [](const std::string& s) {
                                                // Opened without O_TRUNC, so the write replaces the
                                                // first 4 of the 9 bytes and the size stays 9. The
                                                // size alone cannot give the edit away.
                                                const int fd = ::open(s.c_str(), O_WRONLY);
                                                // A failed ASSERT returns from this lambda only and
                                                // not from the test, so the test's own checks still
                                                // run after it.
                                                ASSERT_EQ(::pwrite(fd, "TAG2", 4, 0), 4);
                                                ::close(fd);
                                              },
                                              "changed while it was moved", "in/a.mp3"},
                             WhileWaitingCase{"RenamedByAnother",
                                              [](const std::string& s) {
                                                ASSERT_EQ(::rename(s.c_str(), (s + ".renamed").c_str()), 0);
                                              },
                                              "renamed or moved away", "in/a.mp3.renamed"}),
                         [](const auto& i) { return std::string(i.param.label); });

TEST_F(TransferSafety, ResultFolderRenamedDuringTheRunLeavesEveryFileOnceAndCountsTrue) {
  ORVELLA_REQUIRE_TMPFS(vol);
  for (const char* n : {"a", "b", "c"}) dir.write(std::string("in/") + n + ".mp3", n);
  view.location = vol / "out";
  view.sources = {dir / "in/a.mp3", dir / "in/b.mp3", dir / "in/c.mp3"};
  bool renamed = false;
  host.onCheckpoint = [&] {
    if (!renamed && exists(vol / "out/Music files/a.mp3")) {
      renamed = true;
      // The folder is renamed after a.mp3 arrived in it, so the path the run placed files under
      // stops existing while files are still to come.
      ASSERT_EQ(::rename((vol / "out/Music files").c_str(), (vol / "out/Renamed").c_str()), 0);
    }
  };
  runNow();
  ASSERT_TRUE(renamed);
  int left = 0;
  for (const char* n : {"a", "b", "c"}) {
    EXPECT_EQ(copiesOf(n, {dir / "in", vol / "out"}), 1) << n;
    // How many files stay behind depends on how far the run had come, so the test counts them.
    // With left at 2, one file must be counted as moved and two as failed.
    left += exists(dir / (std::string("in/") + n + ".mp3"));
  }
  EXPECT_EQ(state.ClassifiedCount, 3 - left);
  EXPECT_EQ(state.FailedCount, left);
}

// The run may hold the category folder open, and a rename through an open folder still works after
// the folder got another name. So success of the moves does not show that files still land under
// the expected path.
TEST_F(TransferSafety, ACategoryFolderRenamedDuringAWalkSoonTakesNoMoreFiles) {
  // On one file system, where files go by rename into a folder held open.
  constexpr std::size_t kFiles = 400;
  for (std::size_t i = 0; i < kFiles; ++i) dir.write("in/f" + std::to_string(i) + ".mp3", std::to_string(i));
  view.sources = {dir / "in"};
  // Renamed just before the 140th move, amid files that go out together.
  bool renamed = false;
  int moves = 0;
  fs::beforeRenameForTesting([&](const std::string&, const std::string&) {
    // The first 139 calls return here and the 140th does the rename. Once that is done, further
    // calls return at once.
    if (renamed || ++moves < 140) return;
    renamed = true;
    // Calls the system's rename directly, as another program would, and leaves the run's own state
    // alone.
    ASSERT_EQ(::rename((dir / "out/Music files").c_str(), (dir / "out/Renamed").c_str()), 0);
  });
  runNow();
  ASSERT_TRUE(renamed);
  // What remains at the source and what sits in the renamed folder should add up to 400. For
  // example, 139 taken leaves 261.
  const std::size_t left = filesIn(dir / "in").size(), taken = filesIn(dir / "out/Renamed").size();
  EXPECT_EQ(left + taken, kFiles) << "every file is somewhere, once";
  // Cleared before Undo, which should run without the hook; its captured counters belong to the
  // run.
  fs::beforeRenameForTesting(nullptr);
  // At most 139 files can have gone in before the rename, so a count of 140 or more means that
  // files followed the folder to its new name.
  EXPECT_LT(taken, 140u) << "files went on into the folder after it was renamed";
  EXPECT_EQ(static_cast<std::size_t>(state.ClassifiedCount), taken);
  EXPECT_EQ(static_cast<std::size_t>(state.FailedCount), left);
  EXPECT_LE(taken, kFiles / 2) << "the run went on into the renamed folder";
  EXPECT_FALSE(exists(dir / "out/Music files")) << "no folder is made again under the old name";

  // The journal names the old folder: those files stay where they are.
  undoNow();
  // Undo may bring files back or leave them, so the test asks only that the two places together
  // still hold all 400.
  EXPECT_EQ(filesIn(dir / "in").size() + filesIn(dir / "out/Renamed").size(), kFiles);
}

TEST_F(TransferSafety, ASourceFolderRenamedDuringItsWalkGivesNoMoreFiles) {
  // The walk reads the folder by its descriptor and moves files by their
  // names in it: once it left its path, the records would name the wrong place.
  constexpr std::size_t kFiles = 1200;
  for (std::size_t i = 0; i < kFiles; ++i) dir.write("in/f" + std::to_string(i) + ".mp3", std::to_string(i));
  view.sources = {dir / "in"};
  bool renamed = false;
  host.onCheckpoint = [&] {
    // Waits until 100 files have been counted, so the walk is well under way when its folder
    // leaves the path.
    if (!renamed && state.ClassifiedCount >= 100) {
      renamed = true;
      ASSERT_EQ(::rename((dir / "in").c_str(), (dir / "away").c_str()), 0);
    }
  };
  runNow();
  ASSERT_TRUE(renamed);
  const std::size_t taken = filesIn(dir / "out").size();
  EXPECT_EQ(taken + filesIn(dir / "away").size(), kFiles) << "every file is somewhere, once";
  EXPECT_EQ(static_cast<std::size_t>(state.ClassifiedCount), taken);
  // The limit is half of 1200, that is 600. It leaves room for files already in progress when the
  // folder was renamed at about 100, yet fails if the walk simply ran to its end.
  EXPECT_LE(taken, kFiles / 2) << "the run went on taking files from the renamed folder";

  // Every file the journal names came from the folder's old path.
  undoNow();
  // The old path no longer exists after the rename, so Undo has to make the folder again and put
  // the taken files there. If 300 were taken, in holds 300 afterwards and away still holds 900.
  EXPECT_EQ(filesIn(dir / "in").size(), taken);
  EXPECT_EQ(filesIn(dir / "in").size() + filesIn(dir / "away").size(), kFiles);
}

TEST_F(TransferSafety, FolderPartlyStuckInItsSourceCountsAsNotMovedAndUndoJoinsItAgain) {
  ORVELLA_REQUIRE_TMPFS(vol);
  // These options make the whole subfolder album one item, placed in a numbered folder named from
  // "Part". A failure inside album is therefore a failure of that single item.
  state.ClassificationMode = "number";
  opts.value.onlySubfolders = true;
  opts.value.numberFolderName = view.numberName = "Part";
  opts.value.filesPerFolder = 10;
  dir.write("in/album/a.mp3", "a");
  const std::string stuck = dir.write("in/album/b.mp3", "b");
  const int fd = ::open(stuck.c_str(), O_RDONLY);
  int flags = 0;
  // The present flags are read first, so that setting the immutable bit keeps the others. The
  // comma expression sets the bit and then applies it; a failure of either call skips the test.
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
      (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
    ::close(fd);
    GTEST_SKIP() << "this file system or user cannot make a file immutable";
  }
  // Takes the immutable flag off and closes the descriptor however the test ends. While the flag
  // is set, b.mp3 cannot be deleted, so the cleanup of the test's folder would fail on it.
  struct Unpin {
    int fd, flags;
    ~Unpin() {
      int f = flags & ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &f);
      ::close(fd);
    }
  } unpin{fd, flags};
  view.location = vol / "out";
  view.sources = {dir / "in"};
  runNow();
  // The folder is one item and one of its files could not leave, so it counts as one failure and
  // no success, although a.mp3 did arrive.
  EXPECT_EQ(state.ClassifiedCount, 0);
  EXPECT_EQ(state.FailedCount, 1);
  EXPECT_EQ(readFile(stuck), "b");
  EXPECT_FALSE(exists(dir / "in/album/a.mp3"));
  EXPECT_EQ(filesIn(vol / "out"), (std::map<std::string, std::string>{{"Part/album/a.mp3", "a"}}))
      << "what stayed in the source is in one place only";

  // The file b.mp3 is still immutable during Undo. The part that was moved has to come back into
  // the existing album folder next to it, without replacing anything.
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_EQ(filesIn(dir / "in"),
            (std::map<std::string, std::string>{{"album/a.mp3", "a"}, {"album/b.mp3", "b"}}));
}

TEST_F(TransferSafety, AFileReachedTwiceIsTransferredOnce) {
  ORVELLA_REQUIRE_TMPFS(vol);
  // The move comes first because copyMode changes the fixture and nothing in the loop changes it
  // back. Both files are written again in each pass, since the move took them away.
  for (const bool move : {true, false}) {
    SCOPED_TRACE(move ? "move across file systems" : "copy");
    if (!move) copyMode();
    std::filesystem::remove_all(vol / "out");
    dir.write("in/a.mp3", "a");
    dir.write("in/b.mp3", "b");
    view.location = vol / "out";
    // The folder is given twice and a.mp3 once more by itself, so a.mp3 is reached three times and
    // b.mp3 twice. The count must still be 2, with no second copy under another name.
    view.sources = {dir / "in", dir / "in/a.mp3", dir / "in"};
    runNow();
    EXPECT_EQ(state.ClassifiedCount, 2);
    EXPECT_EQ(filesIn(vol / "out"),
              (std::map<std::string, std::string>{{"Music files/a.mp3", "a"}, {"Music files/b.mp3", "b"}}));
  }
}

TEST_F(TransferSafety, UndoOfALargeMoveAcrossFileSystemsKeepsTheWindowTurning) {
  ORVELLA_REQUIRE_TMPFS(vol);
  {
    // The stream lives in its own block so that it is flushed and closed before the run reads the
    // file. 64 blocks of 1 MiB make 64 MiB.
    std::ofstream big(dir.write("in/big.mp3", ""), std::ios::binary);
    const std::string block(std::size_t{1} << 20, 'b');
    for (int i = 0; i < 64; ++i) big << block;
  }
  view.location = vol / "out";
  view.sources = {dir / "in/big.mp3"};
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 1);
  // Declared after the run, so the trace holds the steps of Undo alone and the index of a "sync
  // data" cannot come from the first copy.
  DurabilityTrace trace;
  const int before = host.checkpoints;
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  // 16 turns for 64 MiB means one for every 4 MiB on average. The difference is taken because the
  // counter already holds the turns of the run.
  EXPECT_GE(host.checkpoints - before, 16) << "the window has its turn between chunks of the copy back";
  EXPECT_EQ(std::filesystem::file_size(dir / "in/big.mp3"), std::uint64_t{64} << 20);
  // The copy back is durable, data and name, before the run's copy goes.
  const int removed = trace.at("remove", vol / "out/Music files/big.mp3");
  ASSERT_GE(removed, 0);
  EXPECT_TRUE(trace.at("sync data") >= 0 && trace.at("sync data") < removed);
  // A "sync folder" step is recorded under the path of the file whose name became durable, not
  // under the folder's path. Each index is also checked against -1, since a missing step would
  // otherwise count as an early one.
  EXPECT_TRUE(trace.at("sync folder", dir / "in/big.mp3") >= 0 &&
              trace.at("sync folder", dir / "in/big.mp3") < removed);
}

TEST_F(TransferSafety, SourcesGoOnlyAfterTheJournalAndTheirCopiesAreDurable) {
  ORVELLA_REQUIRE_TMPFS(vol);
  dir.write("in/a.mp3", "a");
  // The target is relative and the link is itself a source. It is moved as a link, which the trace
  // shows as a removal of its own.
  ASSERT_EQ(::symlink("a.mp3", (dir / "in/link.mp3").c_str()), 0);
  view.location = vol / "out";
  view.sources = {dir / "in/link.mp3", dir / "in/a.mp3"};
  DurabilityTrace trace;
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 2);
  // The link: its new name is synced, and the journal, before the old one goes.
  const int linkGone = trace.at("remove", dir / "in/link.mp3");
  ASSERT_GE(linkGone, 0);
  EXPECT_TRUE(trace.at("sync folder", vol / "out/Music files/link.mp3") >= 0 &&
              trace.at("sync folder", vol / "out/Music files/link.mp3") < linkGone);
  EXPECT_TRUE(trace.at("sync journal") >= 0 && trace.at("sync journal") < linkGone);
  // The file goes with its batch: the journal, then the volume, then the source.
  const int fileGone = trace.at("remove", dir / "in/a.mp3");
  ASSERT_GE(fileGone, 0);
  EXPECT_EQ(trace.count("sync volume"), 1) << "one sync for the batch";
  int journal = -1, volume = -1;
  {
    // The test reads steps directly here, so it takes the same lock as the hook.
    std::lock_guard<std::mutex> lock(trace.mutex);
    // Walks back from the removal of the source to the nearest journal sync and volume sync before
    // it, and ends as soon as both are found. Calling at would return the first journal sync,
    // which may be the one made for the link.
    for (int i = fileGone - 1; i >= 0 && (journal < 0 || volume < 0); --i) {
      if (journal < 0 && trace.steps[static_cast<std::size_t>(i)].first == "sync journal") journal = i;
      if (volume < 0 && trace.steps[static_cast<std::size_t>(i)].first == "sync volume") volume = i;
    }
  }
  EXPECT_GE(journal, 0);
  EXPECT_GE(volume, 0);
}

TEST_F(TransferSafety, AMovedFileIsNoLongerReadOnlyACopyKeepsItsMode) {
  struct Case {
    const char* label;
    bool otherVolume, move;
    // Whether the owner may write to the result. The source is always made read-only, so true
    // means that the run added the permission.
    bool writable;
  };
  ORVELLA_REQUIRE_TMPFS(vol);
  for (const Case& c : {Case{"move on one file system", false, true, true},
                        Case{"move across file systems", true, true, true},
                        Case{"copy across file systems", true, false, false}}) {
    SCOPED_TRACE(c.label);
    // The window's choice and the stored option are set together, so that both say the same for
    // this case.
    view.move = opts.value.moveFiles = c.move;
    const std::string out = c.otherVolume ? vol / "out" : dir / "out";
    // An earlier case may have left ro.mp3 in this folder. Starting without it keeps the name
    // free, so the path checked below is the one this run made.
    std::filesystem::remove_all(out);
    const std::string ro = dir.write("in/ro.mp3", "read only");
    ::chmod(ro.c_str(), 0444);
    view.location = out;
    view.sources = {ro};
    runNow();
    ASSERT_EQ(state.ClassifiedCount, 1);
    struct stat st {};
    ASSERT_EQ(::lstat((out + "/Music files/ro.mp3").c_str(), &st), 0);
    EXPECT_EQ((st.st_mode & S_IWUSR) != 0, c.writable);
    // After a copy the read-only source is still there and has to go before the next case. After a
    // move it is already gone, and removing a missing file is no error here.
    std::filesystem::remove(ro);
  }
}

TEST_F(TransferSafety, AFolderThatTookAFilesPlaceJustBeforeItsMoveIsPutBack) {
  // By date, the item was looked at just before its move.
  state.ClassificationMode = "date";
  for (const char* n : {"a", "b", "c"}) dir.write(std::string("in/") + n + ".txt", n);
  view.sources = {dir / "in"};
  const std::string b = dir / "in/b.txt";
  fs::beforeRenameForTesting([&](const std::string& from, const std::string&) {
    // The content check limits the swap to the time when the original file is still there. Once
    // the folder has taken the name, the condition no longer holds.
    if (from == b && test::readFile(b) == "b") {
      std::filesystem::remove(b);
      dir.write("in/b.txt/inner.txt", "inner");
    }
  });
  runNow();
  fs::beforeRenameForTesting(nullptr);
  // The files a.txt and c.txt count. The folder moved in place of b.txt is not the item the run
  // chose, so it goes back and is not counted.
  EXPECT_EQ(state.ClassifiedCount, 2);
  EXPECT_EQ(readFile(dir / "in/b.txt/inner.txt"), "inner");
  // Searches whole relative paths, so it would find the folder b.txt itself as well as an inner
  // file below it.
  for (const std::string& rel : listTree(dir / "out")) EXPECT_EQ(rel.find("b.txt"), std::string::npos) << rel;
}

TEST_F(TransferSafety, WhatTookAFilesPlaceInAGroupOfMovesIsPutBack) {
  // By type, files move in groups and each is compared with the walk's item
  // once its group is renamed.
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder took its place" : "a new file took its place");
    std::filesystem::remove_all(dir / "in");
    std::filesystem::remove_all(dir / "out");
    for (int i = 0; i < 40; ++i) dir.write("in/f" + std::to_string(i) + ".mp3", "walked");
    view.sources = {dir / "in"};
    const std::string taken = dir / "in/f7.mp3";
    bool replaced = false;
    fs::beforeRenameForTesting([&](const std::string& from, const std::string&) {
      // Only f7.mp3 is replaced, and once; without the flag, a later rename from the same path
      // would swap it again.
      if (from != taken || replaced) return;
      replaced = true;
      // Made before the walked file goes, so it cannot take its inode number.
      const std::string other = dir.write(folder ? "other/inner.txt" : "other", "newer");
      std::filesystem::remove(taken);
      // In the folder case, other is the path of inner.txt, so its parent is what has to be
      // renamed into place. In the file case, other is the new file itself.
      std::filesystem::rename(folder ? dir / "other" : other, taken);
    });
    runNow();
    fs::beforeRenameForTesting(nullptr);
    ASSERT_TRUE(replaced);
    // 40 files were walked and one was replaced, which leaves 39 both in the count and in the
    // result folder.
    EXPECT_EQ(state.ClassifiedCount, 39);
    EXPECT_EQ(readFile(folder ? taken + "/inner.txt" : taken), "newer");
    const auto out = filesIn(dir / "out");
    EXPECT_EQ(out.size(), 39u);
    EXPECT_EQ(out.count("Music files/f7.mp3"), 0u);

    undoNow();
    EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
    // The 39 moved files come back and join the newcomer. In the folder case its inner.txt is the
    // fortieth file.
    EXPECT_EQ(filesIn(dir / "in").size(), 40u);
    EXPECT_EQ(readFile(folder ? taken + "/inner.txt" : taken), "newer");
  }
}

// The files a group renamed are looked at as early or as late as its thread
// could look at them.
struct LooksTimed {
  // The timing is a setting of the whole program and not of one run, so the destructor puts it
  // back to AsItComes for the tests that follow.
  explicit LooksTimed(MovedLooks::Timing timing) { MovedLooks::timeLooksForTesting(timing); }
  ~LooksTimed() { MovedLooks::timeLooksForTesting(MovedLooks::Timing::AsItComes); }
};

// The entries of `folder` in the order its listing gives them.
std::vector<std::string> listingOrder(const std::string& folder) {
  // The names are left unsorted because the order is what the caller is after. They include "."
  // and "..", and a folder that cannot be opened gives an empty list.
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

// A subfolder made in `folder` that its listing gives after the entry
// `name`, so that a walk meets `name` first; empty when none could be had.
std::string subfolderListedAfter(const std::string& folder, const std::string& name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<std::string> made;
    // Listing order need not follow the order of creation, so several folders are made in the hope
    // that one of them falls behind the file.
    for (int i = 0; i < 8; ++i) {
      made.push_back("sub" + std::to_string(i));
      std::filesystem::create_directory(folder + "/" + made.back());
    }
    std::string found;
    bool nameSeen = false;
    for (const std::string& entry : listingOrder(folder)) {
      if (entry == name) nameSeen = true;
      // Takes the first such folder after the file and ignores those before it. A listing of sub3,
      // x.mp3, sub1, sub0 gives sub1.
      if (nameSeen && found.empty() && entry.rfind("sub", 0) == 0) found = entry;
    }
    // The folders not chosen are removed, and all eight when none was found, so the walk meets
    // just the one subfolder the test wants.
    for (const std::string& m : made) {
      if (m != found) std::filesystem::remove(folder + "/" + m);
    }
    if (!found.empty()) return found;
    // Some file systems list the newest first.
    const std::string path = folder + "/" + name;
    std::filesystem::rename(path, folder + "/renaming");
    std::filesystem::rename(folder + "/renaming", path);
  }
  return {};
}

TEST_F(TransferSafety, AFileOfAGroupMovedOnIsNotTakenForItsNamesakeFromTheSameGroup) {
  const LooksTimed late(MovedLooks::Timing::Late);
  opts.value.includeSubfolders = true;
  dir.write("in/x.mp3", "top");
  // The file at the top has to be met first, because the test needs it placed before its namesake
  // from the subfolder comes.
  const std::string sub = subfolderListedAfter(dir / "in", "x.mp3");
  if (sub.empty()) GTEST_SKIP() << "this file system lists no subfolder after the file";
  // Both in one group, the same name asked for each.
  dir.write("in/" + sub + "/x.mp3", "sub");
  view.sources = {dir / "in"};
  const std::string placed = dir / "out/Music files/x.mp3";
  // Another program moves the first x.mp3 on before the second one comes.
  fs::beforeRenameForTesting([&](const std::string& from, const std::string&) {
    // Acts when the second x.mp3 is about to move and the first one is in place. Taking the first
    // away frees the name, so the second file lands on the very path where the first is still to
    // be looked at.
    if (from == dir / ("in/" + sub + "/x.mp3") && exists(placed))
      std::filesystem::rename(placed, dir / "out/Music files/moved on.mp3");
  });
  runNow();
  fs::beforeRenameForTesting(nullptr);
  EXPECT_EQ(state.ClassifiedCount, 2);
  EXPECT_EQ(readFile(placed), "sub");
  EXPECT_EQ(readFile(dir / "out/Music files/moved on.mp3"), "top");
  // A late look for the first file finds the second one under that path. Treating it as an
  // intruder would send it back to in/x.mp3, where it never was.
  EXPECT_FALSE(exists(dir / "in/x.mp3")) << "the second file was put in the first one's place";

  undoNow();
  // The second file has to return to its own folder, although both files were placed under the
  // same path in this run.
  EXPECT_EQ(readFile(dir / ("in/" + sub + "/x.mp3")), "sub");
}

TEST_F(TransferSafety, AReadOnlyFileReplacedAfterItsMoveLeavesTheNewcomerAsItIs) {
  // Its look, taken before the swap, still finds the file it moved.
  const LooksTimed early(MovedLooks::Timing::AtOnce);
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link to a private file" : "another read-only file");
    std::filesystem::remove_all(dir / "in");
    std::filesystem::remove_all(dir / "out");
    for (const char* n : {"in/a.mp3", "in/b.mp3"}) ::chmod(dir.write(n, "read only").c_str(), 0444);
    const std::string secret = dir.write(link ? "private.txt" : "other.mp3", "not the run's");
    ::chmod(secret.c_str(), link ? 0400 : 0444);
    view.sources = {dir / "in"};
    // Whichever goes first is swapped just before the other one's rename.
    std::string swapped;
    // On the first rename nothing is placed yet, so the loop passes over both pairs. On the
    // second, one file is placed and the other is about to move, which is when the swap is made.
    fs::beforeRenameForTesting([&](const std::string& from, const std::string&) {
      if (!swapped.empty()) return;
      // The order of the walk is not known, so both orders are tried. If in/a.mp3 is about to move
      // and b.mp3 is already placed, b.mp3 is the one swapped.
      for (const auto& [self, first] : {std::pair{"a.mp3", "b.mp3"}, std::pair{"b.mp3", "a.mp3"}}) {
        const std::string placed = dir / ("out/Music files/" + std::string(first));
        if (from != dir / ("in/" + std::string(self)) || !exists(placed)) continue;
        // The moved file is kept under another name and not deleted, so the test can check at the
        // end that its content is still there.
        std::filesystem::rename(placed, dir / "out/Music files/kept.mp3");
        // A change of mode by path follows a link, so it would reach the private file outside the
        // result folder. The other branch puts a real file there, which has the same read-only
        // mode as the moved one.
        if (link) {
          std::filesystem::create_symlink(secret, placed);
        } else {
          std::filesystem::rename(secret, placed);
        }
        swapped = placed;
      }
    });
    runNow();
    fs::beforeRenameForTesting(nullptr);
    ASSERT_FALSE(swapped.empty());
    struct stat st {};
    // Uses stat, which follows the link, so the mode checked is that of the private file and not
    // of the link.
    ASSERT_EQ(::stat(swapped.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, link ? 0400u : 0444u) << "the newcomer's mode was changed";
    EXPECT_EQ(readFile(swapped), "not the run's");
    EXPECT_EQ(readFile(dir / "out/Music files/kept.mp3"), "read only");
    std::filesystem::remove_all(dir / "private.txt");
  }
}

TEST_F(TransferSafety, AnItemThatCannotGoBackStaysInTheJournalForUndo) {
  state.ClassificationMode = "date";
  dir.write("in/b.txt", "b");
  view.sources = {dir / "in"};
  const std::string b = dir / "in/b.txt";
  // Counts the renames: the first is the move out of the source, the second is the attempt to put
  // the wrong item back. The hook acts differently on each.
  int calls = 0;
  fs::beforeRenameForTesting([&](const std::string& from, const std::string&) {
    ++calls;
    // By the second call the folder has left for the result, so its old name is free and a plain
    // file can be written there. That blocks the way back.
    if (from == b && calls == 1) {
      // A folder takes the file's place just before the move ...
      std::filesystem::remove(b);
      dir.write("in/b.txt/inner.txt", "inner");
    } else if (calls == 2) {
      // ... and a file takes the folder's place before it can go back.
      dir.write("in/b.txt", "newer");
    }
  });
  runNow();
  fs::beforeRenameForTesting(nullptr);
  ASSERT_EQ(calls, 2);
  EXPECT_EQ(state.ClassifiedCount, 0);
  const test::JournalFile j = journal();
  // The folder could go neither forward as a proper item nor back to its place. The journal entry
  // is what still ties it to its source, so without it Undo could not return it.
  ASSERT_EQ(j.transfers.size(), 1u) << "the folder moved in the file's place is journalled";
  EXPECT_EQ(j.transfers[0].kind, 'd');
  EXPECT_EQ(j.transfers[0].source, b);

  // The place is taken: Undo keeps both and says so, and goes on once it is free.
  undoNow();
  EXPECT_EQ(readFile(b), "newer");
  EXPECT_EQ(readFile(j.transfers[0].destination + "/inner.txt"), "inner");
  std::filesystem::remove(b);
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_EQ(readFile(dir / "in/b.txt/inner.txt"), "inner");
}

TEST_F(TransferSafety, ManyBatchesOfMovesAcrossFileSystemsEachSettleOnce) {
  ORVELLA_REQUIRE_TMPFS(vol);
  std::map<std::string, std::string> originals;
  for (int i = 0; i < 700; ++i) {
    const std::string rel = "t" + std::to_string(i) + ".mp3";
    dir.write("in/" + rel, rel);
    // Each file holds its own name, so comparing the maps shows a missing file, an extra one, and
    // also content that landed under the wrong name.
    originals["Music files/" + rel] = rel;
  }
  view.location = vol / "out";
  view.sources = {dir / "in"};
  runNow();
  EXPECT_EQ(state.ClassifiedCount, 700);
  EXPECT_EQ(state.FailedCount, 0) << state.FirstFailure;
  EXPECT_EQ(filesIn(vol / "out"), originals);
  EXPECT_TRUE(filesIn(dir / "in").empty());
}

TEST_F(TransferSafety, AStopWhileABatchIsSyncedLeavesNothingHalfDoneForTheNextCommand) {
  ORVELLA_REQUIRE_TMPFS(vol);
  std::map<std::string, std::string> originals;
  for (int i = 0; i < 300; ++i) {
    const std::string rel = "t" + std::to_string(i) + ".mp3";
    dir.write("in/" + rel, rel);
    originals[rel] = rel;
  }
  view.location = vol / "out";
  view.sources = {dir / "in"};
  // Stop soon after the first full batch went to be synced.
  host.onCheckpoint = [&] {
    if (exists(vol / "out/Music files/t270.mp3")) state.StopRequested = true;
  };
  runNow();
  // Cleared before Undo: while t270.mp3 is still in the result folder, the hook would ask Undo to
  // stop as well.
  host.onCheckpoint = nullptr;
  // Read before Undo, which may change the count.
  const int moved = state.ClassifiedCount;
  EXPECT_GT(moved, 256);
  // The next command starts only once that batch is settled.
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  // Whether a file was moved before the stop or never left, it must be in the source now. So all
  // 300 are expected, however many were moved.
  EXPECT_EQ(filesIn(dir / "in"), originals);
  EXPECT_TRUE(filesIn(vol / "out").empty());
}

// ---------------------------------------------------------------------------
// Sticks through FUSE: inode numbers that change from mount to mount, a
// listing that gives every entry the same number, a whole sync that flushes
// nothing.

struct StickSafety : TransferSafety {};

TEST_F(StickSafety, MovesOntoAStickSyncEachFileAndItsNameBeforeTheSourceGoes) {
  test::RemovableVolume stick(dir, test::RemovableVolume::Kind::ExFat);
  ORVELLA_REQUIRE_VOLUME(stick);
  for (const char* n : {"a", "b", "c"}) dir.write(std::string("in/") + n + ".mp3", n);
  view.location = stick / "out";
  view.sources = {dir / "in"};
  DurabilityTrace trace;
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 3);
  EXPECT_EQ(trace.count("sync volume"), 0) << "a FUSE stick's whole sync reaches no disk";
  // One data sync for each of the three files, in place of one sync for the whole batch.
  EXPECT_EQ(trace.count("sync data"), 3);
  for (const char* n : {"a", "b", "c"}) {
    const int gone = trace.at("remove", dir / (std::string("in/") + n + ".mp3"));
    // The path is that of the file on the stick whose name was made durable. This has to come
    // before the source of the same name is removed, checked file by file.
    const int named = trace.at("sync folder", stick / (std::string("out/Music files/") + n + ".mp3"));
    ASSERT_GE(gone, 0) << n;
    EXPECT_TRUE(named >= 0 && named < gone) << n;
  }
}

TEST_F(StickSafety, CopiesOnAStickPluggedInAgainAreStillKnownToUndo) {
  test::RemovableVolume stick(dir, test::RemovableVolume::Kind::ExFat);
  ORVELLA_REQUIRE_VOLUME(stick);
  copyMode();
  for (const char* n : {"a", "b", "c"}) dir.write(std::string("in/") + n + ".mp3", n);
  view.location = stick / "out";
  view.sources = {dir / "in"};
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 3);
  // Undo of a copy deletes, so it needs to recognise the copies as the run's own. After the new
  // mount it cannot do so by the inode numbers seen during the run.
  ASSERT_TRUE(stick.remount());
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_TRUE(filesIn(stick / "out").empty());
  EXPECT_EQ(filesIn(dir / "in").size(), 3u);
}

TEST_F(StickSafety, AMoveOffACardKilledBeforeItsSourcesWentIsUndoneWithOneCopyLeft) {
  test::RemovableVolume card(dir, test::RemovableVolume::Kind::ExFat);
  ORVELLA_REQUIRE_VOLUME(card);
  for (const char* n : {"a", "b"}) {
    std::filesystem::create_directories(card / "DCIM");
    std::ofstream(card / (std::string("DCIM/") + n + ".jpg"), std::ios::binary) << n;
  }
  view.sources = {card / "DCIM"};
  // The run is killed once both copies are placed, before their sources go.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The run goes on in a child process, so the kill ends the child and the test lives on. SIGKILL
  // cannot be caught and no destructor runs, so Undo in the parent has just what the child left on
  // disk.
  if (child == 0) {
    host.onCheckpoint = [&] {
      if (exists(dir / "out/Image files/b.jpg")) ::kill(::getpid(), SIGKILL);
    };
    desktop.answers = {MsgResult::Yes, MsgResult::No};
    commands.RunCommand();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Proves that the hook fired. A child whose run came to its end would leave by _exit with status
  // 0, and the checks below would then say nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(exists(card / "DCIM/b.jpg"));
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  // Both sources were still on the card, so Undo has nothing to copy back; it has to drop the
  // copies in the result folder and leave the originals.
  EXPECT_EQ(filesIn(card / "DCIM"), (std::map<std::string, std::string>{{"a.jpg", "a"}, {"b.jpg", "b"}}));
  EXPECT_TRUE(filesIn(dir / "out").empty()) << "no second copy is left";
}

TEST_F(StickSafety, ACardFilledAgainKeepsBothTheMovedAndTheNewPicturesOnUndo) {
  test::RemovableVolume card(dir, test::RemovableVolume::Kind::ExFat);
  ORVELLA_REQUIRE_VOLUME(card);
  state.ClassificationMode = "date";
  opts.value.fileTimeKind = 3;  // date taken
  std::filesystem::create_directories(card / "DCIM");
  // Names run from IMG_0000.JPG to IMG_0007.JPG and dates from 1 to 8 March 2014. The different
  // dates give each picture its own bytes, which the count by content at the end relies on.
  for (int i = 0; i < 8; ++i) {
    test::writeJpeg(card / ("DCIM/IMG_000" + std::to_string(i) + ".JPG"),
                    {{"Exif.Photo.DateTimeOriginal", "2014:03:0" + std::to_string(i + 1) + " 10:00:00"}});
  }
  // Taken before the run, as the pictures' bytes are needed later to find them again in the result
  // folder.
  const auto moved = filesIn(card / "DCIM");
  view.sources = {card / "DCIM"};
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 8);
  ASSERT_TRUE(filesIn(card / "DCIM").empty());
  // Formatted in the camera, filled again: the camera's names come again.
  ASSERT_TRUE(card.remount());
  // The same eight names with dates in July 2015, so each name is taken again by a picture with
  // other bytes.
  for (int i = 0; i < 8; ++i) {
    test::writeJpeg(card / ("DCIM/IMG_000" + std::to_string(i) + ".JPG"),
                    {{"Exif.Photo.DateTimeOriginal", "2015:07:0" + std::to_string(i + 1) + " 09:00:00"}});
  }
  const auto refilled = filesIn(card / "DCIM");
  undoNow();
  // The pictures now on the card must be the new ones, byte for byte, with none replaced and none
  // added.
  EXPECT_EQ(filesIn(card / "DCIM"), refilled);
  std::map<std::string, int> kept;
  // Counts by content because the place in the result folder depends on the date. A picture that
  // is missing would read as 0 below and a doubled one as 2; both fail.
  for (const auto& [rel, content] : filesIn(dir / "out")) ++kept[content];
  for (const auto& [rel, content] : moved) EXPECT_EQ(kept[content], 1) << rel;
}

struct StickKindCase {
  const char* label;
  test::RemovableVolume::Kind kind;
};
void PrintTo(const StickKindCase& c, std::ostream* os) { *os << c.label; }
struct OnEitherStick : TransferSafety, ::testing::WithParamInterface<StickKindCase> {};

// One FUSE driver keeps a file's time through a write, another moves it by
// exactly its 2 s step: the times cannot show the edit, the bytes do.
TEST_P(OnEitherStick, ASourceEditedOnTheCardWhileItsBatchWaitsStays) {
  test::RemovableVolume card(dir, GetParam().kind);
  ORVELLA_REQUIRE_VOLUME(card);
  std::filesystem::create_directories(card / "DCIM");
  std::ofstream(card / "DCIM/a.mp3", std::ios::binary) << "tag1 song";
  std::ofstream(card / "DCIM/b.mp3", std::ios::binary) << "b";
  view.sources = {card / "DCIM/a.mp3", card / "DCIM/b.mp3"};
  bool edited = false;
  host.onCheckpoint = [&] {
    if (!edited && exists(dir / "out/Music files/a.mp3")) {
      edited = true;
      // The edit overwrites 4 bytes and keeps the length, so the size does not show it either.
      const int fd = ::open((card / "DCIM/a.mp3").c_str(), O_WRONLY);
      ASSERT_EQ(::pwrite(fd, "TAG2", 4, 0), 4);
      ::close(fd);
    }
  };
  runNow();
  ASSERT_TRUE(edited);
  // The edited bytes are on the card alone, while the copy was made from the old ones. So the
  // source has to stay, and the stale copy must go.
  EXPECT_EQ(readFile(card / "DCIM/a.mp3"), "TAG2 song");
  EXPECT_FALSE(exists(dir / "out/Music files/a.mp3"));
  EXPECT_EQ(state.ClassifiedCount, 1);
  EXPECT_EQ(readFile(dir / "out/Music files/b.mp3"), "b");
}

TEST_P(OnEitherStick, AFileMovedOntoTheStickKeepsItsTimeAndUndoFindsItAfterAMount) {
  test::RemovableVolume stick(dir, GetParam().kind);
  ORVELLA_REQUIRE_VOLUME(stick);
  const std::string a = dir.write("in/a.mp3", "a");
  // A fixed time long past, so a result stamped with the time of the copy would be far outside the
  // tolerance below.
  ASSERT_TRUE(test::setTimes(a, 1500000000, 1500000000));
  view.location = stick / "out";
  view.sources = {a};
  runNow();
  ASSERT_EQ(state.ClassifiedCount, 1);
  struct stat st {};
  ASSERT_EQ(::stat((stick / "out/Music files/a.mp3").c_str(), &st), 0);
  // Allows 2 seconds either way, since the stick may store times in steps of 2 seconds and cannot
  // give every value back exactly.
  EXPECT_NEAR(static_cast<double>(st.st_mtim.tv_sec), 1500000000.0, 2.0);
  ASSERT_TRUE(stick.remount());
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_EQ(readFile(a), "a");
}

INSTANTIATE_TEST_SUITE_P(Sticks, OnEitherStick,
                         ::testing::Values(StickKindCase{"Fat", test::RemovableVolume::Kind::Fat},
                                           StickKindCase{"ExFat", test::RemovableVolume::Kind::ExFat}),
                         [](const auto& i) { return std::string(i.param.label); });

}  // namespace
}  // namespace orvella
