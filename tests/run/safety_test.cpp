// Nothing lost, nothing misplaced: hostile names, Undo order and retries,
// items already in place, links, a full disk, a journal that cannot be
// written, and items that change while a run goes on.
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "commands_fixture.h"
#include "platform/file_system.h"
#include "platform/small_tmpfs.h"

namespace orvella {
namespace {

using test::exists;
using test::listTree;
using test::readFile;
using test::readJournal;

struct Safety : test::CommandsFixture {
  bool anyFileIn(const std::string& top) const { return !filesIn(top).empty(); }
};

std::string nameWithByte(int b) { return "n" + std::string(1, static_cast<char>(b)) + ".mp3"; }

TEST_F(Safety, EveryByteANameCanHoldSurvivesTheJournalAndComesBack) {
  // Line breaks used to split a name into journal lines, so Undo paired
  // unrelated paths: here a folder "Documents" of the working folder.
  const std::string cwd = dir.mkdir("cwd");
  dir.write("cwd/Documents/keep.txt", "keep");
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
  std::map<std::string, std::string> originals;
  for (int b = 1; b < 256; ++b) {
    if (b != '/') originals["in/" + nameWithByte(b)] = std::to_string(b);
  }
  for (const char* name : {"x\nDocuments\ny.mp3", "-rf.mp3", ".hidden.mp3", "..mp3", "a\r\n.mp3", "%41%.mp3",
                           "\\back\\slash.mp3", "\xff\xfe.mp3"}) {
    originals[std::string("in/") + name] = name;
  }
  originals["in/" + std::string(251, 'L') + ".mp3"] = "long";
  for (const bool move : {true, false}) {
    SCOPED_TRACE(move ? "move" : "copy");
    if (!move) copyMode();
    for (const auto& [rel, content] : originals) dir.write(rel, content);
    view.sources = {dir / "in"};
    runNow();
    ASSERT_EQ(state.ClassifiedCount, static_cast<int>(originals.size()));
    EXPECT_EQ(filesIn(dir / "out/Music files").size(), originals.size());

    undoNow();
    EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
    std::map<std::string, std::string> expected;
    for (const auto& [rel, content] : originals) expected[rel.substr(3)] = content;
    EXPECT_EQ(filesIn(dir / "in"), expected);
    EXPECT_FALSE(anyFileIn(dir / "out"));
    EXPECT_EQ(readFile(cwd + "/Documents/keep.txt"), "keep");
  }
  ASSERT_EQ(::chdir("/"), 0);
}

// A transfer as a run journals it, for an item already at its destination.
JournalRecord moved(std::uint64_t id, const std::string& source, const std::string& destination) {
  JournalRecord r;
  r.id = id;
  struct stat st {};
  ::lstat(destination.c_str(), &st);
  r.item.ino = st.st_ino;
  r.item.known = fs::Identity::Ino;
  r.source = source;
  r.destination = destination;
  return r;
}

TEST_F(Safety, UndoGoesLastToFirstSoAnItemMovedTwiceComesHome) {
  // The result location inside a source folder: the walk met a numbered
  // folder of the run and moved its file on again.
  const std::string final = dir.write("in/out/Part (1)/a.txt", "a");
  JournalRecord first = moved(1, dir / "in/a.txt", final),
                second = moved(2, dir / "in/out/Part/a.txt", final);
  first.destination = second.source;
  test::writeJournal(state.DataFolder + "undo.udo", true, {first, second});
  undoNow();
  EXPECT_EQ(readFile(dir / "in/a.txt"), "a");
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();

  // And through a real run by number, whatever order the folder gives.
  for (int i = 0; i < 6; ++i) dir.write("in/f" + std::to_string(i) + ".txt", std::to_string(i));
  const auto before = filesIn(dir / "in");
  state.ClassificationMode = "number";
  view.numberName = opts.value.numberFolderName = "Part";
  opts.value.filesPerFolder = 2;
  opts.value.includeSubfolders = true;
  view.location = dir / "in/out";
  view.sources = {dir / "in"};
  runNow();
  undoNow();
  EXPECT_EQ(filesIn(dir / "in"), before);
}

TEST_F(Safety, WhatUndoCouldNotTakeBackStaysForASecondTry) {
  const std::string a = dir.write("in/a.mp3", "a"), b = dir.write("in/b.mp3", "b");
  view.sources = {dir / "in"};
  runNow();
  dir.write("in/a.mp3", "new a");  // the person made a new one meanwhile
  undoNow();
  EXPECT_EQ(readFile(b), "b");
  EXPECT_EQ(readFile(a), "new a");
  EXPECT_EQ(desktop.lastText(),
            "Undo done. 1 item was put back.\n1 item could not be taken back and stay in the undo journal; "
            "Undo can try them again:\n"
            "1: the original place is taken by another item.");
  EXPECT_TRUE(view.undoEnabled);
  ASSERT_EQ(journalPairs().size(), 1u);
  EXPECT_EQ(journalPairs()[0].first, a);

  std::filesystem::remove(a);
  undoNow();
  EXPECT_EQ(readFile(a), "a");
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_FALSE(view.undoEnabled);
  EXPECT_FALSE(exists(commands.journalPath()));
}

TEST_F(Safety, UndoMovesBackOnlyTheItemTheRunPlaced) {
  // Several in one folder, which Undo then reaches by the names in it.
  constexpr int kFiles = 6;
  for (int i = 0; i < kFiles; ++i) dir.write("in/a" + std::to_string(i) + ".mp3", "a");
  view.sources = {dir / "in"};
  runNow();
  ASSERT_EQ(state.ClassifiedCount, kFiles);
  // Somebody else's file now stands where the run put every other one.
  for (int i = 1; i < kFiles; i += 2) {
    const std::string there = dir / ("out/Music files/a" + std::to_string(i) + ".mp3");
    std::filesystem::rename(there, dir / ("elsewhere" + std::to_string(i) + ".mp3"));
    dir.write("out/Music files/a" + std::to_string(i) + ".mp3", "someone else's");
  }
  undoNow();
  for (int i = 0; i < kFiles; ++i) {
    const std::string n = "a" + std::to_string(i) + ".mp3";
    EXPECT_EQ(exists(dir / ("in/" + n)), i % 2 == 0) << n;
    if (i % 2) {
      EXPECT_EQ(readFile(dir / ("out/Music files/" + n)), "someone else's") << n;
    }
  }
  EXPECT_NE(desktop.lastText().find("3: the item at its destination is not the one the run put there"),
            std::string::npos)
      << desktop.lastText();
}

TEST_F(Safety, AFileAlreadyInItsCategoryStaysHoweverTheLocationIsWritten) {
  for (int i = 0; i < 3; ++i) dir.write("out/Music files/song" + std::to_string(i) + ".mp3", "s");
  ASSERT_EQ(::symlink((dir / "out").c_str(), (dir / "via-link").c_str()), 0);
  for (const std::string& location : {dir.path() + "//out", dir / "via-link", dir / "out/"}) {
    SCOPED_TRACE(location);
    view.location = location;
    view.sources = {dir / "out/Music files"};
    runNow();
    EXPECT_EQ(state.ClassifiedCount, 0);
    EXPECT_EQ(listTree(dir / "out"),
              (std::vector<std::string>{"Music files/", "Music files/song0.mp3", "Music files/song1.mp3",
                                        "Music files/song2.mp3"}));
  }
}

TEST_F(Safety, AFolderLinkMovesAsALinkAndThePreviewShowsIt) {
  state.ClassificationMode = "name";
  opts.value.includeFolderName = true;
  dir.write("elsewhere/photo.jpg", "p");
  ASSERT_EQ(::symlink("../elsewhere", (dir / "in/album").c_str()), 0);
  view.sources = {dir / "in"};
  commands.PreviewCommand();
  EXPECT_EQ(previewLeaves(), std::vector<std::string>{"A/album"});
  runNow();
  EXPECT_EQ(std::filesystem::read_symlink(dir / "out/A/album").string(), "../elsewhere");
  EXPECT_FALSE(exists(dir / "in/album"));
  EXPECT_EQ(readFile(dir / "elsewhere/photo.jpg"), "p");
  EXPECT_EQ(state.ClassifiedCount, 1);
  undoNow();
  EXPECT_EQ(std::filesystem::read_symlink(dir / "in/album").string(), "../elsewhere");
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
}

TEST_F(Safety, MoveOrCopyIsFixedWhenTheRunStarts) {
  for (int i = 0; i < 5; ++i) dir.write("in/f" + std::to_string(i) + ".mp3", std::to_string(i));
  view.sources = {dir / "in"};
  host.onCheckpoint = [&] { copyMode(); };  // unticked while the run goes on
  runNow();
  EXPECT_FALSE(anyFileIn(dir / "in")) << "every file was moved";
  EXPECT_EQ(journal().modeLine, "Move Mode");
  host.onCheckpoint = nullptr;
  undoNow();
  EXPECT_EQ(filesIn(dir / "in").size(), 5u);
  EXPECT_FALSE(anyFileIn(dir / "out")) << "Undo of a move puts back, it deletes no copy";
}

TEST_F(Safety, ANulInAFolderNameEndsWithoutMovingOrHanging) {
  state.ClassificationMode = "number";
  dir.mkdir("out/Pa");
  dir.write("in/a.txt", "a");
  view.numberName = opts.value.numberFolderName = std::string("Pa\0rt", 5);
  view.sources = {dir / "in"};
  runNow();
  EXPECT_EQ(readFile(dir / "in/a.txt"), "a");
  EXPECT_EQ(listTree(dir / "out"), std::vector<std::string>{"Pa/"});
}

TEST_F(Safety, AFileReplacedByAFolderDuringTheRunStaysWhereItIs) {
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) dir.write(std::string("in/") + name, name);
  view.sources = {dir / "in"};
  bool replaced = false;
  host.onCheckpoint = [&] {
    if (replaced) return;
    replaced = true;
    // Whichever files are still to come become folders of the same name.
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
      const std::string p = dir / (std::string("in/") + name);
      if (exists(p)) {
        std::filesystem::remove(p);
        dir.write(std::string("in/") + name + "/inside.txt", "inside");
      }
    }
  };
  runNow();
  EXPECT_FALSE(anyFileIn(dir / "out")) << "no folder is moved in a file's stead";
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
    EXPECT_EQ(readFile(dir / (std::string("in/") + name + "/inside.txt")), "inside");
}

TEST_F(Safety, TemporariesLeftByAKillAreRemovedByUndoAndByTheNextRun) {
  for (const bool byUndo : {true, false}) {
    SCOPED_TRACE(byUndo ? "undo" : "next run");
    const std::string temp = dir.write("out/Music files/.a.mp3.orvella-Ab3dEf7h", "partial");
    JournalRecord t;
    t.type = JournalRecord::Type::Temp;
    t.source = temp;
    test::writeJournal(commands.journalPath(), true, {t});
    if (byUndo) {
      undoNow();
    } else {
      view.sources = {dir / "in"};
      runNow();
    }
    EXPECT_FALSE(exists(temp));
  }
}

TEST_F(Safety, AFolderMovedToAnotherFileSystemLeavesLateFilesAndComesBackWhole) {
  test::SmallTmpfs small(dir);
  ORVELLA_REQUIRE_TMPFS(small);
  state.ClassificationMode = "name";
  opts.value.includeFolderName = true;
  dir.write("in/Trip/a.jpg", "a");
  dir.write("in/Trip/day2/b.jpg", "b");
  view.location = small / "out";
  view.sources = {dir / "in"};
  // Another program saves into the folder while it is being copied.
  fs::afterFolderCopyForTesting([&] { dir.write("in/Trip/late.txt", "late"); });
  runNow();
  fs::afterFolderCopyForTesting(nullptr);
  EXPECT_EQ(readFile(dir / "in/Trip/late.txt"), "late") << "a file saved meanwhile stays where it was saved";
  EXPECT_EQ(filesIn(small / "out/T/Trip"),
            (std::map<std::string, std::string>{{"a.jpg", "a"}, {"day2/b.jpg", "b"}}));
  EXPECT_FALSE(exists(dir / "in/Trip/a.jpg"));
  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_EQ(filesIn(dir / "in/Trip"),
            (std::map<std::string, std::string>{{"a.jpg", "a"}, {"day2/b.jpg", "b"}, {"late.txt", "late"}}));
  EXPECT_FALSE(anyFileIn(small / "out"));
}

TEST_F(Safety, ACategoryFolderThatCannotBeMadeIsSaidWithItsReason) {
  dir.write("out/Music files", "a file where the folder should be");
  dir.write("in/a.mp3", "a");
  dir.write("in/b.jpg", "b");
  view.sources = {dir / "in"};
  host.answer = true;  // go on after "Can not create new folder"
  runNow();
  EXPECT_EQ(readFile(dir / "in/a.mp3"), "a");
  EXPECT_EQ(readFile(dir / "out/Image files/b.jpg"), "b");
  EXPECT_EQ(desktop.lastText(),
            "1 Classification completed!\n1 file could not be transferred: Not a directory.\n"
            "You can check result to decide if UNDO now.\nOpen the result location now?");
}

TEST_F(Safety, StopEndsALargeCopyMidWayAndLeavesNothingOfIt) {
  const std::string big = dir.write("in/big.mp3", std::string(64 << 20, 'b'));
  dir.write("in/small.mp3", "s");
  view.sources = {big, dir / "in/small.mp3"};
  fs::forceCrossDeviceForTesting(true);  // every move copies, as onto another file system
  int checkpoints = 0;
  host.onCheckpoint = [&] {
    if (++checkpoints == 2) state.StopRequested = true;  // pressed during the first file's copy
  };
  runNow();
  fs::forceCrossDeviceForTesting(false);
  EXPECT_EQ(test::readFile(big).size(), 64u << 20);
  EXPECT_TRUE(exists(dir / "in/small.mp3")) << "nothing after the stop";
  EXPECT_FALSE(anyFileIn(dir / "out"));
  EXPECT_EQ(state.ClassifiedCount, 0);
  EXPECT_TRUE(journalPairs().empty());
}

// --- a full disk, in the result location and in the data folder ---

TEST_F(Safety, ItemsLeftBehindOnAFullDiskAreSaidNotHidden) {
  test::SmallTmpfs small(dir);
  ORVELLA_REQUIRE_TMPFS(small);
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    std::filesystem::remove_all(small / "out");
    for (int i = 0; i < 40; ++i) dir.write("in/f" + std::to_string(i) + ".mp3", std::string(16 * 1024, 'x'));
    if (!move)
      copyMode();
    else
      view.move = opts.value.moveFiles = true;
    view.location = small / "out";
    view.sources = {dir / "in"};
    runNow();
    const int placed = state.ClassifiedCount;
    ASSERT_GT(placed, 0);
    ASSERT_LT(placed, 40);
    const std::string left =
        std::to_string(40 - placed) + " files could not be transferred: No space left on device.";
    EXPECT_EQ(desktop.lastText(),
              std::to_string(placed) + " Classification completed!\n" + left +
                  "\nYou can check result to decide if UNDO now.\nOpen the result location now?");
    EXPECT_EQ(view.status[0], "Classify done. " + std::to_string(placed) + " files were classified! " + left);
    EXPECT_EQ(filesIn(small / "out/Music files").size(), static_cast<std::size_t>(placed));
    EXPECT_EQ(filesIn(dir / "in").size(), move ? 40u - static_cast<unsigned>(placed) : 40u);
    undoNow();
    EXPECT_EQ(filesIn(dir / "in").size(), 40u);
    EXPECT_FALSE(anyFileIn(small / "out"));
    std::filesystem::remove_all(dir / "in");
  }
}

TEST_F(Safety, AJournalThatCannotBeWrittenStopsTheRunAndMovesNothingUnjournalled) {
  test::SmallTmpfs small(dir);
  ORVELLA_REQUIRE_TMPFS(small);
  // The data folder lives on a file system with a few pages left.
  state.DataFolder = small.path() + "/";
  {
    std::ofstream fill(small / "filler", std::ios::binary);
    fill << std::string(256 * 1024 - 12 * 1024, 'f');
  }
  std::map<std::string, std::string> originals;
  for (int i = 0; i < 300; ++i) {
    const std::string rel = "f" + std::to_string(i) + std::string(100, 'n') + ".mp3";
    dir.write("in/" + rel, rel);
    originals[rel] = rel;
  }
  view.sources = {dir / "in"};
  runNow();
  const int moved = state.ClassifiedCount;
  EXPECT_LT(moved, 300);
  EXPECT_NE(desktop.boxes.at(desktop.boxes.size() - 2).text.find("The undo journal could not be written"),
            std::string::npos);
  EXPECT_EQ(journalPairs().size(), static_cast<std::size_t>(moved)) << "every moved file is journalled";
  std::filesystem::remove(small / "filler");
  undoNow();
  EXPECT_EQ(filesIn(dir / "in"), originals);

  // A journal that cannot even be started: nothing is moved at all.
  state.DataFolder = dir.mkdir("data2") + "/";
  dir.mkdir("data2/undo.udo");
  runNow();
  EXPECT_EQ(filesIn(dir / "in"), originals);
  EXPECT_NE(desktop.lastText().find("The undo journal could not be written, so nothing was moved"),
            std::string::npos);
}

TEST_F(Safety, AFileThatCouldNotGoWithItsGroupIsTakenBackInTheOrderItMoved) {
  // Its first name taken, a.bin goes by its paths after the files of its
  // group, and is journalled after them: Undo, newest first, must not meet
  // its old place taken by a file it has not yet taken back.
  state.ClassificationMode = "size";
  view.sizeStep = opts.value.sizeStep = 100;
  view.sizeUnit = 0;  // bytes
  opts.value.includeSubfolders = true;
  const std::string small = "0KB-100KB", large = "100KB-200KB";
  // The result location inside the source: the walk meets its folders.
  view.location = dir / "in/out";
  view.sources = {dir / "in"};
  const std::string big(150, 'b');
  dir.write("in/out/" + large + "/a.bin", big);  // in place already: the name is taken
  dir.write("in/out/" + small + "/a.bin", big);  // misplaced: goes to `large`, as a(1)
  // One small file named a.bin, in a subfolder the walk reads after a.bin:
  // it goes to small/a.bin once a.bin has left it.
  const std::string folder = dir / ("in/out/" + small);
  for (int i = 0; i < 10; ++i) dir.mkdir("in/out/" + small + "/s" + std::to_string(i));
  std::string later;
  {
    fs::DirReader reader(folder);
    std::string_view name;
    fs::EntryType type{};
    bool seen = false;
    while (reader.next(name, type)) {
      if (name == "a.bin")
        seen = true;
      else if (seen && later.empty())
        later = name;
    }
  }
  ASSERT_FALSE(later.empty()) << "no subfolder is read after a.bin here";
  for (int i = 0; i < 10; ++i) {
    const std::string s = "s" + std::to_string(i);
    if (s != later) std::filesystem::remove(folder + "/" + s);
  }
  dir.write("in/out/" + small + "/" + later + "/a.bin", "s");
  const auto before = filesIn(dir / "in");
  runNow();
  ASSERT_EQ(readFile(dir / ("in/out/" + large + "/a(1).bin")), big);
  ASSERT_EQ(readFile(folder + "/a.bin"), "s");

  undoNow();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_EQ(filesIn(dir / "in"), before);
}

}  // namespace
}  // namespace orvella
