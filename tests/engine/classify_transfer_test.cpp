/*
 * Runs the engine on real files in a temporary tree and checks what a transfer leaves behind: the
 * files on disk, the journal, the counters and the messages to the host. ClassifyItem works out
 * the key, picks a free name below the result root and hands over to the move or copy, while
 * TransferItem is called directly where a test needs a fixed destination. The fixture starts each
 * test in a move run by type with music and documents ticked, and a test changes the state or
 * options before its first item. Journal checks read the transfers back as a flat list of source,
 * destination, source, destination.
 */
#include <sys/stat.h>

#include "engine_fixture.h"
#include "platform/line_file.h"

namespace orvella {
namespace {

using test::EngineFixture;
using test::exists;
using test::readFile;

TEST_F(EngineFixture, CollisionsTakeTheNextFreeNumber) {
  // The occupied name makes the numbering start: the first item gets (1), and the second finds
  // both a.txt and a(1).txt taken and gets (2). The journal has to hold these final names, not the
  // ones first tried.
  dir.write("out/Document file/a.txt", "old");
  const std::string a1 = dir.write("in/1/a.txt", "1"), a2 = dir.write("in/2/a.txt", "2");
  engine.ClassifyItem(a1, true);
  engine.ClassifyItem(a2, true);
  EXPECT_EQ(readFile(dir / "out/Document file/a.txt"), "old");
  EXPECT_EQ(readFile(dir / "out/Document file/a(1).txt"), "1");
  EXPECT_EQ(readFile(dir / "out/Document file/a(2).txt"), "2");
  EXPECT_EQ(journalPairs(), (std::vector<std::string>{a1, dir / "out/Document file/a(1).txt", a2,
                                                      dir / "out/Document file/a(2).txt"}));
  EXPECT_EQ(state.ClassifiedCount, 2);
  EXPECT_EQ(state.ItemCount, 2);
}

TEST_F(EngineFixture, CollisionNamesKeepTheLastExtension) {
  opts.value.everyType = true;
  struct Case {
    const char* name;
    const char* second;
  };
  // The second of two equal names shows where the number goes: before the last extension only, so
  // "a.tar.gz" becomes "a.tar(1).gz" under "gz". An empty second field marks a name that is not
  // transferred at all.
  for (const Case& c :
       {Case{"a.tar.gz", "gz/a.tar(1).gz"}, Case{"README", ""}, Case{"x.mp3", "Music files/mp3/x(1).mp3"}}) {
    dir.write(std::string("in/1/") + c.name);
    dir.write(std::string("in/2/") + c.name);
    engine.ClassifyItem(dir / (std::string("in/1/") + c.name), true);
    engine.ClassifyItem(dir / (std::string("in/2/") + c.name), true);
    if (*c.second) {
      EXPECT_TRUE(exists(dir / (std::string("out/") + c.second))) << c.second;
    }
  }
  // A file without extension has no type key: it stays where it is.
  EXPECT_TRUE(exists(dir / "in/1/README"));
}

TEST_F(EngineFixture, ReadmeWithoutExtensionGetsItsNumberAtTheEnd) {
  dir.write("out/README");
  const std::string src = dir.write("in/README", "new");
  // TransferItem is called directly because in type mode ClassifyItem would leave a file without
  // an extension where it is.
  ASSERT_TRUE(engine.TransferItem(src, dir / "out/README"));
  EXPECT_EQ(readFile(dir / "out/README(1)"), "new");
}

TEST_F(EngineFixture, AClashFoundAtTheMoveItselfGoesOnToTheNextNumber) {
  // A folder is invisible to the file probe; the no-replace move finds it.
  dir.mkdir("out/Document file/a.txt");
  const std::string src = dir.write("in/a.txt", "data");
  engine.ClassifyItem(src, true);
  EXPECT_EQ(readFile(dir / "out/Document file/a(1).txt"), "data");
  EXPECT_FALSE(exists(src));
}

TEST_F(EngineFixture, SamePathIsLeftAlone) {
  const std::string same = dir.write("out/Document file/a.txt", "x");
  // A source that is its own destination counts as success, yet adds nothing to the journal or the
  // counter. Without this check the file would clash with itself and be renamed to a(1).txt.
  EXPECT_TRUE(engine.TransferItem(same, same));
  EXPECT_EQ(state.ClassifiedCount, 0);
  EXPECT_TRUE(journalPairs().empty());
  // Classified again into its own category folder: it stays, nothing counts.
  engine.ClassifyItem(same, true);
  EXPECT_EQ(readFile(same), "x");
  EXPECT_EQ(state.ClassifiedCount, 0);
}

TEST_F(EngineFixture, CompanionFolderTravelsFirstWithThePagesFinalName) {
  opts.value.categories[Document].checked = true;
  // Occupies the page's name, so the page must become index(1).htm. Its folder has to take the
  // same stem, index(1)_files, to stay recognisable as the page's companion.
  dir.write("out/Document file/index.htm", "old page");
  const std::string page = dir.write("in/index.htm", "page");
  dir.write("in/index_files/pic.png", "png");
  dir.write("in/Report.HTML", "report");
  dir.write("in/Report.files/a.css", "css");
  dir.write("in/Report_files/b.css", "other");
  engine.ClassifyItem(page, true);
  engine.ClassifyItem(dir / "in/Report.HTML", true);
  EXPECT_EQ(readFile(dir / "out/Document file/index(1).htm"), "page");
  EXPECT_EQ(readFile(dir / "out/Document file/index(1)_files/pic.png"), "png");
  EXPECT_EQ(readFile(dir / "out/Document file/Report.files/a.css"), "css");
  EXPECT_TRUE(exists(dir / "in/Report_files/b.css")) << "only the .files companion travels";
  const auto pairs = journalPairs();
  // Two pages and two folders make four transfers, so eight paths. Each folder is journaled before
  // its page, which means the page's final name must be settled before the folder moves.
  ASSERT_EQ(pairs.size(), 8u);
  EXPECT_EQ(pairs[0], dir / "in/index_files");
  EXPECT_EQ(pairs[1], dir / "out/Document file/index(1)_files");
  EXPECT_EQ(pairs[2], page);
  EXPECT_EQ(state.ClassifiedCount, 4);
}

TEST_F(EngineFixture, CopyModeCopiesPageAndCompanionAndKeepsSources) {
  state.MoveRun = false;
  const std::string page = dir.write("in/p.html", "page");
  dir.write("in/p_files/x.js", "js");
  const std::string ro = dir.write("in/ro.txt", "ro");
  ::chmod(ro.c_str(), 0444);
  engine.ClassifyItem(page, true);
  engine.ClassifyItem(ro, true);
  EXPECT_EQ(readFile(dir / "out/Document file/p.html"), "page");
  EXPECT_EQ(readFile(dir / "out/Document file/p_files/x.js"), "js");
  EXPECT_TRUE(exists(page));
  EXPECT_TRUE(exists(dir / "in/p_files/x.js"));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "out/Document file/ro.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u) << "a copy keeps the read-only state";
}

TEST_F(EngineFixture, MovingAReadOnlyFileLeavesItWritable) {
  // Date and size keys read the file's mode on the way; a writable file
  // before a read-only one must not let the second keep its read-only mode.
  state.SizeStep = 1024;
  for (const char* mode : {"type", "date", "size"}) {
    SCOPED_TRACE(mode);
    state.ClassificationMode = mode;
    // The writable file goes first on purpose, so that anything remembered about its mode would
    // show up on the read-only file that follows.
    const std::string rw = dir.write(std::string("in/") + mode + "/rw.txt", "rw");
    const std::string ro = dir.write(std::string("in/") + mode + "/ro.txt", "ro");
    ::chmod(rw.c_str(), 0640);
    ::chmod(ro.c_str(), 0444);
    engine.ClassifyItem(rw, true);
    engine.ClassifyItem(ro, true);
    const auto lines = journalPairs();  // source, destination, ...
    // The journal keeps growing over the three modes, so only its last four entries belong to this
    // round: rw source, rw destination, ro source, ro destination.
    ASSERT_GE(lines.size(), 4u);
    ASSERT_EQ(lines[lines.size() - 4], rw);
    struct stat st {};
    ASSERT_EQ(::stat(lines[lines.size() - 3].c_str(), &st), 0);
    // An already writable file must keep its exact mode; for the read-only one only the owner's
    // write bit is asked for.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(lines.back().c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
  }
}

TEST_F(EngineFixture, DotDotKeyLeavesTheItemAlone) {
  state.ClassificationMode = "name";
  // Two letters of "...x" give the key "..", which joined to the result root would name the folder
  // above it.
  opts.value.letterCount = 2;
  const std::string src = dir.write("in/...x.txt");
  engine.ClassifyItem(src, true);
  EXPECT_TRUE(exists(src));
  EXPECT_EQ(state.ItemCount, 0);
  EXPECT_FALSE(exists(dir / "x.txt"));
}

TEST_F(EngineFixture, NestedKeyCountsOneNewCategory) {
  opts.value.everyType = true;
  engine.ClassifyItem(dir.write("in/a.mp3"), true);
  engine.ClassifyItem(dir.write("in/b.mp3"), true);
  EXPECT_TRUE(exists(dir / "out/Music files/mp3/a.mp3"));
  // The key "Music files/mp3" creates two folder levels but counts as one category, and the second
  // file finds it in place and adds none.
  EXPECT_EQ(state.NewCategoryCount, 1);
  EXPECT_EQ(host.status[1], "Files: 2, New Categories: 1");
  EXPECT_EQ(host.status[0].rfind("Moving ", 0), 0u);
}

TEST_F(EngineFixture, FolderItemsInTypeOrSizeModeAreNeverClassified) {
  for (const char* mode : {"type", "size"}) {
    state.ClassificationMode = mode;
    // The folder's name ends in .mp3, so a type check that looked at the name alone would file it
    // under music.
    engine.ClassifyItem(dir.mkdir("in/folder.mp3"), false);
  }
  EXPECT_EQ(state.ItemCount, 0);
  EXPECT_TRUE(exists(dir / "in/folder.mp3"));
}

TEST_F(EngineFixture, SizeModeFilesUnderTheirBand) {
  state.ClassificationMode = "size";
  state.SizeStep = 100 * 1024;
  // 150 KB with a 100 KB step falls into band 1 and an empty file into band 0. The third path was
  // never created, so its size cannot be read and it must not be counted.
  engine.ClassifyItem(dir.write("in/big.bin", std::string(150 * 1024, 'x')), true);
  engine.ClassifyItem(dir.write("in/empty.bin", ""), true);
  engine.ClassifyItem(dir / "in/vanished.bin", true);
  EXPECT_TRUE(exists(dir / "out/100KB-200KB/big.bin"));
  EXPECT_TRUE(exists(dir / "out/0KB-100KB/empty.bin"));
  EXPECT_EQ(state.ItemCount, 2);
}

TEST_F(EngineFixture, FolderThatCannotBeMadeAsksAndNoStopsThePass) {
  // A file where the result location's category folder would go.
  dir.write("out/Document file", "blocker");
  // Sets the host's reply to the question about going on, which turns the failed folder into a
  // request to stop.
  host.answer = false;
  const std::string src = dir.write("in/a.txt");
  engine.ClassifyItem(src, true);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0], "Can not create new folder: " + (dir / "out/Document file") + ", continue?");
  EXPECT_TRUE(state.StopRequested);
  EXPECT_TRUE(exists(src));
  // StopRequested is still set from the first item, so this one must return before it tries the
  // blocked folder and asks again.
  engine.ClassifyItem(dir.write("in/b.txt"), true);
  EXPECT_EQ(host.questions.size(), 1u) << "no item after a stop";
}

TEST_F(EngineFixture, WholeFolderItemGetsAFreeNameAndTheJournalKeepsIt) {
  state.ClassificationMode = "name";
  // The destination already has a Photos folder with content. The moved one must not be merged
  // into it; a folder takes a blank and a number from 2, "Photos (2)", unlike the "(1)" of files.
  dir.write("out/P/Photos/old.jpg", "old");
  const std::string folder = dir.mkdir("in/Photos");
  dir.write("in/Photos/new.jpg", "new");
  engine.ClassifyItem(folder, false);
  EXPECT_EQ(readFile(dir / "out/P/Photos/old.jpg"), "old");
  EXPECT_EQ(readFile(dir / "out/P/Photos (2)/new.jpg"), "new");
  EXPECT_EQ(journalPairs(), (std::vector<std::string>{folder, dir / "out/P/Photos (2)"}));
}

TEST_F(EngineFixture, TheJournalKnowsEachMovedFileByItsInode) {
  const std::string a = dir.write("in/a.txt", "a");
  struct stat st {};
  // Device and inode are read before the move, while the old path still exists. A rename within
  // one file system keeps both, so the journal entry can be compared with them afterwards.
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  engine.ClassifyItem(a, true);
  const test::JournalFile journal = test::readJournal(dir / "undo.udo");
  EXPECT_EQ(journal.modeLine, "Move Mode");
  ASSERT_EQ(journal.transfers.size(), 1u);
  EXPECT_EQ(journal.transfers[0].source, a);
  EXPECT_EQ(journal.transfers[0].destination, dir / "out/Document file/a.txt");
  EXPECT_EQ(journal.transfers[0].item.ino, st.st_ino);
  EXPECT_EQ(journal.transfers[0].item.dev, st.st_dev);
  EXPECT_EQ(journal.transfers[0].kind, 'f');
  EXPECT_FALSE(journal.transfers[0].hasResult) << "a rename keeps the inode";
}

}  // namespace
}  // namespace orvella
