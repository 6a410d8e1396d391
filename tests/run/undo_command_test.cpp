#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "commands_fixture.h"
#include "run/undo_pass.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::exists;
using test::readFile;

struct UndoFixture : CommandsFixture {};

TEST_F(UndoFixture, MoveRunComesBackWithCollisionsAndCompanions) {
  dir.write("out/Music files/a.mp3", "there before");
  const std::string a = dir.write("in/a.mp3", "a"), b = dir.write("in/x/a.mp3", "b");
  const std::string page = dir.write("in/p.htm", "page");
  dir.write("in/p_files/img.png", "img");
  opts.value.categories[Document].checked = true;
  opts.value.includeSubfolders = true;
  view.sources = {dir / "in"};
  runNow();
  ASSERT_FALSE(exists(a));
  ASSERT_FALSE(exists(page));
  undoNow();
  EXPECT_EQ(readFile(a), "a");
  EXPECT_EQ(readFile(b), "b");
  EXPECT_EQ(readFile(page), "page");
  EXPECT_EQ(readFile(dir / "in/p_files/img.png"), "img");
  EXPECT_EQ(readFile(dir / "out/Music files/a.mp3"), "there before");
  EXPECT_FALSE(exists(dir / "out/Document file")) << "an emptied category folder goes";
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo"));
  EXPECT_FALSE(view.undoEnabled);
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_EQ(view.status[1], "Undo done.");
  EXPECT_FALSE(view.hourglass);
}

TEST_F(UndoFixture, OccupiedSourceKeepsTheMovedFileWhereItIs) {
  const std::string a = dir.write("in/a.mp3", "moved");
  view.sources = {a};
  runNow();
  dir.write("in/a.mp3", "new one");
  undoNow();
  EXPECT_EQ(readFile(a), "new one");
  EXPECT_EQ(readFile(dir / "out/Music files/a.mp3"), "moved");
}

TEST_F(UndoFixture, CopyRunDeletesOnlyUnchangedCopies) {
  view.move = opts.value.moveFiles = false;
  const std::string a = dir.write("in/a.mp3", "a"), b = dir.write("in/b.mp3", "b"),
                    c = dir.write("in/c.mp3", "c");
  view.sources = {dir / "in"};
  runNow();
  test::setTimes(dir / "out/Music files/b.mp3", 1000, 1000);  // edited since
  std::filesystem::remove(c);                                 // source gone
  undoNow();
  EXPECT_FALSE(exists(dir / "out/Music files/a.mp3"));
  EXPECT_TRUE(exists(dir / "out/Music files/b.mp3")) << "a changed copy is somebody's work";
  EXPECT_EQ(readFile(c), "c") << "with the source gone the copy goes back";
  EXPECT_EQ(readFile(a), "a");
}

TEST_F(UndoFixture, NestedDateFoldersLoseOnlyTheInnermostEmptyLevel) {
  state.ClassificationMode = "date";
  opts.value.grouped = true;
  const std::string f = dir.write("in/photo.jpg");
  test::setTimes(f, 1394028429, 1394028429);  // 2014-03-05 14:07:09 UTC
  view.sources = {f};
  runNow();
  ASSERT_TRUE(exists(dir / "out/2014/3/5/photo.jpg"));
  undoNow();
  EXPECT_TRUE(exists(f));
  EXPECT_FALSE(exists(dir / "out/2014/3/5"));
  EXPECT_TRUE(exists(dir / "out/2014/3"));
}

// A transfer as a run journals it, for a file or folder the test has put
// at its destination already: a rename keeps the inode.
JournalRecord movedRecord(std::uint64_t id, const std::string& source, const std::string& destination) {
  JournalRecord r;
  r.id = id;
  struct stat st {};
  ::lstat(destination.c_str(), &st);
  r.kind = S_ISDIR(st.st_mode) ? 'd' : 'f';
  r.item.ino = st.st_ino;
  r.item.known = fs::Identity::Ino;
  r.source = source;
  r.destination = destination;
  return r;
}

TEST_F(UndoFixture, EmptiedCategoryFoldersGoAndOwnFilesKeepTheirs) {
  // Two category folders whose transfers take turns; the image folder also
  // holds a file of the user's own, and one source folder is gone since the run.
  const char* const items[][2] = {
      {"in/a.mp3", "out/Music files/a.mp3"},      {"in/b.jpg", "out/Image files/b.jpg"},
      {"in/c.mp3", "out/Music files/c.mp3"},      {"in/d.jpg", "out/Image files/d.jpg"},
      {"in/gone/e.mp3", "out/Music files/e.mp3"}, {"in/f.jpg", "out/Image files/f.jpg"}};
  std::vector<JournalRecord> records;
  for (const auto& item : items) {
    dir.write(item[1], item[0]);
    records.push_back(movedRecord(records.size() + 1, dir / item[0], dir / item[1]));
  }
  dir.write("out/Image files/mine.txt", "mine");
  test::writeJournal(state.DataFolder + "undo.udo", true, records);
  undoNow();
  for (const auto& item : items) EXPECT_EQ(readFile(dir / item[0]), item[0]);
  EXPECT_EQ(test::listTree(dir / "out"), (std::vector<std::string>{"Image files/", "Image files/mine.txt"}));
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
}

TEST_F(UndoFixture, AFileMovedTwiceComesBackThroughBothPlaces) {
  // Moved a -> x -> y -> z by one run: each step back lands where the one
  // before it looks, which Undo must see as it is then, not as it was.
  const std::string z = dir.write("out/z.mp3", "a");
  JournalRecord last = movedRecord(3, dir / "out/y.mp3", z);
  JournalRecord middle = last, first = last;
  middle.id = 2;
  middle.source = dir / "out/x.mp3";
  middle.destination = dir / "out/y.mp3";
  first.id = 1;
  first.source = dir / "in/a.mp3";
  first.destination = dir / "out/x.mp3";
  test::writeJournal(state.DataFolder + "undo.udo", true, {first, middle, last});
  undoNow();
  EXPECT_EQ(readFile(dir / "in/a.mp3"), "a");
  EXPECT_EQ(test::listTree(dir / "out"), std::vector<std::string>{});
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
}

TEST_F(UndoFixture, AFileReplacedInTheResultWhileUndoWaitsStaysThere) {
  // Undo waits between two items (a question left open, the window's
  // events) while somebody replaces a file it has still to move back: what
  // stands at that destination is judged as it is after the wait.
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) names.push_back("t" + std::to_string(i) + ".mp3");
  for (const std::string& n : names) dir.write("in/" + n, n);
  view.sources = {dir / "in"};
  runNow();
  std::string replaced;
  host.onCheckpoint = [&] {
    if (!replaced.empty() || test::listTree(dir / "in").size() != 2) return;
    replaced = test::listTree(dir / "out/Music files").front();
    // The run's file is kept elsewhere, so its inode number is not reused.
    std::filesystem::rename(dir / ("out/Music files/" + replaced), dir / "kept.mp3");
    dir.write("out/Music files/" + replaced, "someone else's");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  };
  undoNow();
  host.onCheckpoint = nullptr;
  ASSERT_FALSE(replaced.empty());
  EXPECT_EQ(readFile(dir / ("out/Music files/" + replaced)), "someone else's");
  EXPECT_FALSE(exists(dir / ("in/" + replaced)));
  for (const std::string& n : names) {
    if (n != replaced) {
      EXPECT_EQ(readFile(dir / ("in/" + n)), n);
    }
  }
  EXPECT_FALSE(test::undoneCleanly(desktop.lastText()));
}

TEST_F(UndoFixture, ASourceFolderRemovedOrReplacedMidwayLosesNothing) {
  // Undo puts files back through their source folder held open; halfway,
  // that folder is deleted with what came back so far, or moved aside with
  // a new one made in its place.
  for (const bool movedAside : {false, true}) {
    SCOPED_TRACE(movedAside ? "moved aside" : "removed");
    std::filesystem::remove_all(dir / "in");
    std::filesystem::remove_all(dir / "aside");
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) names.push_back("s" + std::to_string(i) + ".mp3");
    for (const std::string& n : names) dir.write("in/" + n, n);
    view.sources = {dir / "in"};
    runNow();
    ASSERT_FALSE(exists(dir / ("in/" + names[0])));
    bool done = false;
    host.onCheckpoint = [&] {
      if (done || test::listTree(dir / "in").size() != 3) return;
      done = true;
      if (movedAside) {
        std::filesystem::rename(dir / "in", dir / "aside");
      } else {
        std::filesystem::remove_all(dir / "in");
      }
      std::filesystem::create_directory(dir / "in");
    };
    undoNow();
    host.onCheckpoint = nullptr;
    ASSERT_TRUE(done);
    int back = 0;
    for (const std::string& n : names) {
      const std::string here = dir / ("in/" + n), there = dir / ("aside/" + n);
      const bool inFolder = exists(here), aside = exists(there);
      EXPECT_FALSE(inFolder && aside) << n;
      if (inFolder) {
        EXPECT_EQ(readFile(here), n);
      }
      if (aside) {
        EXPECT_EQ(readFile(there), n);
      }
      back += inFolder || aside;
    }
    // Removed: the files that had come back went with the folder; the rest
    // come back into the new one. Moved aside: every file is in one of the two.
    EXPECT_EQ(back, movedAside ? 8 : 5);
    EXPECT_FALSE(exists(dir / "out/Music files")) << "nothing stays behind";
    EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  }
}

TEST_F(UndoFixture, CopiedFolderGoesWhileItsSourceIsThere) {
  for (const char* song : {"in/album/song.mp3", "out/Music files/album/song.mp3"}) {
    test::setTimes(dir.write(song, "song"), 1000, 1000);
  }
  JournalRecord r = movedRecord(1, dir / "in/album", dir / "out/Music files/album");
  r.hasResult = true;
  r.result = r.item;
  r.item = {};
  test::writeJournal(state.DataFolder + "undo.udo", false, {r});
  undoNow();
  EXPECT_EQ(readFile(dir / "in/album/song.mp3"), "song");
  EXPECT_FALSE(exists(dir / "out/Music files"));
}

TEST_F(UndoFixture, JournalWithNoTransfers) {
  for (const char* text : {"Copy Mode\r\n", "Move Mode\norvella-journal 2\n"}) {
    SCOPED_TRACE(text);
    std::ofstream(state.DataFolder + "undo.udo", std::ios::binary) << text;
    view.undoEnabled = true;
    undoNow();
    EXPECT_EQ(view.status[1], "Undo done.");
    EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
    EXPECT_FALSE(exists(state.DataFolder + "undo.udo"));
    EXPECT_FALSE(view.undoEnabled);
  }
}

TEST_F(UndoFixture, ATransferCutShortByAKillNeverBegan) {
  // The run was killed while writing b's transfer: b never moved.
  const std::string a = dir.write("in/a.mp3", "a"), b = dir.write("in/b.mp3", "b");
  view.sources = {a};
  runNow();
  std::string text = readFile(state.DataFolder + "undo.udo");
  JournalRecord cut;
  cut.id = 2;
  cut.source = b;
  cut.destination = dir / "out/Music files/b.mp3";
  std::string line;
  journal::encode(cut, line);
  std::ofstream(state.DataFolder + "undo.udo", std::ios::binary) << text + line.substr(0, line.size() - 9);
  undoNow();
  EXPECT_EQ(readFile(a), "a");
  EXPECT_EQ(readFile(b), "b");
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
}

TEST_F(UndoFixture, NoRunLeftTurnsUndoOffAndAnUnreadableJournalKeepsIt) {
  view.undoEnabled = true;
  undoNow();  // no journal at all
  ASSERT_EQ(desktop.boxes.size(), 2u);
  EXPECT_EQ(desktop.lastText(), "There is no run left to take back.");
  EXPECT_FALSE(view.undoEnabled);

  dir.write("data/undo.udo", "not a journal\n");
  view.undoEnabled = true;
  undoNow();
  EXPECT_NE(desktop.lastText().find("undo journal"), std::string::npos);
  EXPECT_TRUE(view.undoEnabled);
  EXPECT_FALSE(view.hourglass);
  EXPECT_TRUE(exists(state.DataFolder + "undo.udo"));
}

TEST_F(UndoFixture, NoAnswerDoesNothing) {
  const std::string a = dir.write("in/a.mp3");
  view.sources = {a};
  runNow();
  desktop.answers = {MsgResult::No};
  commands.UndoCommand();
  EXPECT_FALSE(exists(a));
  EXPECT_TRUE(exists(state.DataFolder + "undo.udo"));
}

}  // namespace
}  // namespace orvella

namespace orvella {
namespace {

// A copy on a file system that keeps coarse times: its time as noted right
// after the copy may differ from what the disk holds later, within the
// file system's step; an edit since moves it further.
TEST(CopyUndo, ACoarseFileSystemsRoundedTimeStillCountsAsTheCopy) {
  struct Case {
    const char* label;
    std::int64_t noted, onDisk;
    bool undone;
  };
  const std::int64_t s = 1'700'000'000'000'000'000;
  for (const Case& c : {Case{"same", s + 123456789, s + 123456789, true},
                        Case{"rounded to 2 s (FAT)", s + 1'123456789, s + 2'000000000, true},
                        Case{"rounded to 10 ms (exFAT)", s + 123456789, s + 120000000, true},
                        Case{"edited later", s + 123456789, s + 86400'000000000, false},
                        Case{"fine-grained and different", s + 123456789, s + 123456790, false}}) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    const std::string source = dir.write("in/a.mp3", "a"), copy = dir.write("out/a.mp3", "a");
    const struct timespec times[2] = {{c.onDisk / 1000000000, c.onDisk % 1000000000},
                                      {c.onDisk / 1000000000, c.onDisk % 1000000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    struct stat st {};
    ASSERT_EQ(::lstat(copy.c_str(), &st), 0);
    JournalRecord r;
    r.id = 1;
    r.source = source;
    r.destination = copy;
    r.hasResult = true;
    r.result.ino = st.st_ino;
    r.result.size = 1;
    r.result.mtimeNs = c.noted;
    r.result.known = fs::Identity::Ino | fs::Identity::Size | fs::Identity::Mtime;
    std::string reason;
    test::RecordingHost host;
    UndoPass pass(host);
    EXPECT_EQ(pass.undoRecord(r, false, reason) == UndoPass::Outcome::Undone, c.undone) << reason;
    EXPECT_EQ(test::exists(copy), !c.undone);
    EXPECT_TRUE(test::exists(source));
  }
}

}  // namespace
}  // namespace orvella
