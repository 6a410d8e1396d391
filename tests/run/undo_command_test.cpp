#include "commands_fixture.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::exists;
using test::readFile;

struct UndoFixture : CommandsFixture {
  void runNow() {
    desktop.answers = {MsgResult::Yes, MsgResult::No};
    commands.RunCommand();
  }
  void undoNow() {
    desktop.answers = {MsgResult::Yes};
    commands.UndoCommand();
  }
};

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
  EXPECT_EQ(desktop.lastText(), "Undo done.");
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
  const std::string a = dir.write("in/a.mp3", "a"), b = dir.write("in/b.mp3", "b"), c = dir.write("in/c.mp3", "c");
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

TEST_F(UndoFixture, FolderGoesRightAfterTheLastPairThatEmptiesItAndOwnFilesKeepTheirs) {
  // Two category folders whose pairs take turns; the image folder also holds
  // a file of the user's own, and one source folder is gone since the run.
  const char* const items[][2] = {
      {"in/a.mp3", "out/Music files/a.mp3"},      {"in/b.jpg", "out/Image files/b.jpg"},
      {"in/c.mp3", "out/Music files/c.mp3"},      {"in/d.jpg", "out/Image files/d.jpg"},
      {"in/gone/e.mp3", "out/Music files/e.mp3"}, {"in/f.jpg", "out/Image files/f.jpg"}};
  std::vector<std::string> journal = {"Move Mode"};
  for (const auto& item : items) {
    dir.write(item[1], item[0]);
    journal.push_back(dir / item[0]);
    journal.push_back(dir / item[1]);
  }
  dir.write("out/Image files/mine.txt", "mine");
  ASSERT_TRUE(lines::save(state.DataFolder + "undo.udo", journal));
  std::vector<bool> musicThere;
  host.onCheckpoint = [&] { musicThere.push_back(exists(dir / "out/Music files")); };
  undoNow();
  for (const auto& item : items) EXPECT_EQ(readFile(dir / item[0]), item[0]);
  EXPECT_EQ(musicThere, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(test::listTree(dir / "out"), (std::vector<std::string>{"Image files/", "Image files/mine.txt"}));
}

TEST_F(UndoFixture, CopiedFolderGoesWhileItsSourceIsThere) {
  for (const char* song : {"in/album/song.mp3", "out/Music files/album/song.mp3"}) {
    test::setTimes(dir.write(song, "song"), 1000, 1000);
  }
  ASSERT_TRUE(lines::save(state.DataFolder + "undo.udo",
                          {"Copy Mode", dir / "in/album", dir / "out/Music files/album"}));
  undoNow();
  EXPECT_EQ(readFile(dir / "in/album/song.mp3"), "song");
  EXPECT_FALSE(exists(dir / "out/Music files"));
}

TEST_F(UndoFixture, JournalWithOnlyItsModeLine) {
  lines::save(state.DataFolder + "undo.udo", {"Copy Mode"});
  view.undoEnabled = true;
  undoNow();
  EXPECT_EQ(view.status[1], "Undo done.");
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo"));
  EXPECT_FALSE(view.undoEnabled);
}

TEST_F(UndoFixture, PairCutShortByAKillIsLeftAlone) {
  // The run was killed while writing b's pair: its destination line stops
  // inside the category folder's own path.
  const std::string a = dir.write("in/a.mp3", "a"), b = dir.write("in/b.mp3", "b");
  view.sources = {a, b};
  runNow();
  const std::string music = dir / "out/Music files";
  std::ofstream(state.DataFolder + "undo.udo", std::ios::binary)
      << ("Move Mode\r\n" + a + "\r\n" + music + "/a.mp3\r\n" + b + "\r\n" + music);
  undoNow();
  EXPECT_EQ(readFile(a), "a");
  EXPECT_FALSE(exists(b)) << "the category folder must not take the file's place";
  EXPECT_EQ(readFile(music + "/b.mp3"), "b");
  EXPECT_EQ(view.status[1], "Undo done.");
}

TEST_F(UndoFixture, UnreadableJournalSaysSoAndKeepsUndo) {
  view.undoEnabled = true;
  undoNow();  // no journal at all
  ASSERT_EQ(desktop.boxes.size(), 2u);
  EXPECT_NE(desktop.lastText().find("undo journal"), std::string::npos);
  EXPECT_TRUE(view.undoEnabled);
  EXPECT_FALSE(view.hourglass);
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
