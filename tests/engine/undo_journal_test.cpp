// The journal's records and its reader: any name a file system can hold
// stays on its line, and the file reads back from its end in pieces, cut
// lines and lines too long for any record passed over.
#include "engine/undo_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace orvella {
namespace {

using test::TempDir;

// A name may hold any byte but NUL, so the loop builds one from bytes 1 to 255, with line feed,
// space and percent among them. The record then goes through encode and decode, and both paths
// must come back byte for byte.
TEST(JournalRecords, EveryByteOfANameSurvivesOnOneLine) {
  std::string name;
  for (int b = 1; b < 256; ++b) name += static_cast<char>(b);
  JournalRecord r;
  r.id = 7;
  r.kind = 'l';
  r.item.ino = 42;
  r.item.ctimeNs = 7;
  r.item.known = fs::Identity::Ino | fs::Identity::Ctime;
  r.hasResult = true;
  r.result.dev = 9;
  r.result.ino = 43;
  r.result.size = 1ull << 40;
  // Times are signed: a value below zero, here -5, has to survive the round trip just as the
  // highest unsigned value does in targetHash.
  r.result.mtimeNs = -5;
  r.result.btimeNs = 11;
  r.result.targetHash = ~0ull;
  // Sets all seven known bits but Ctime, the reverse gap to the item above, which knows only Ino
  // and Ctime. An unknown field must come back as unknown and not as a known zero.
  r.result.known = 0x7F & ~fs::Identity::Ctime;
  r.source = "/in/" + name;
  // The literal "%41" must return as those three characters and not as "A", so encode has to
  // escape the percent sign as well.
  r.destination = "/out/x\r\n%41 " + name;
  std::string line;
  journal::encode(r, line);
  // The first line feed found is also the last character, so the one inside the name was escaped.
  // A raw one would split the record in two for a reader that goes line by line.
  ASSERT_EQ(line.find('\n'), line.size() - 1);
  JournalRecord back;
  ASSERT_TRUE(journal::decode(std::string_view(line).substr(0, line.size() - 1), back));
  EXPECT_EQ(back.source, r.source);
  EXPECT_EQ(back.destination, r.destination);
  EXPECT_EQ(back.kind, 'l');
  EXPECT_EQ(back.item.known, r.item.known);
  EXPECT_EQ(back.item.ino, 42u);
  EXPECT_EQ(back.item.ctimeNs, 7);
  EXPECT_EQ(back.result.known, r.result.known);
  EXPECT_EQ(back.result.dev, 9u);
  EXPECT_EQ(back.result.size, 1ull << 40);
  EXPECT_EQ(back.result.mtimeNs, -5);
  EXPECT_EQ(back.result.btimeNs, 11);
  EXPECT_EQ(back.result.targetHash, ~0ull);
}

TEST(JournalRecords, TheEarlierLayoutIsStillRead) {
  JournalRecord r;
  // In layout 2 four number columns follow the kind: the item's inode 42, then the result's inode
  // 43, size 5 and time -7. The %20 in the source stands for a space, since bare spaces part the
  // columns.
  ASSERT_TRUE(journal::decode("+ 3 f 42 43 5 -7 /in/a%20b /out/a", r, 2));
  EXPECT_EQ(r.item.known, fs::Identity::Ino);
  EXPECT_EQ(r.item.ino, 42u);
  ASSERT_TRUE(r.hasResult);
  EXPECT_EQ(r.result.ino, 43u);
  EXPECT_EQ(r.result.size, 5u);
  EXPECT_EQ(r.result.mtimeNs, -7);
  EXPECT_EQ(r.source, "/in/a b");
  ASSERT_TRUE(journal::decode("i 3 44 6 8", r, 2));
  EXPECT_EQ(r.result.ino, 44u);
  // The same r still holds values from the lines before, so this also shows that decode clears
  // what a dash leaves unknown.
  ASSERT_TRUE(journal::decode("+ 4 d - - - - /in/x /out/x", r, 2));
  EXPECT_TRUE(r.item.empty());
  EXPECT_FALSE(r.hasResult);
  // Each layout reads only its own records.
  EXPECT_FALSE(journal::decode("+ 3 f 42 43 5 -7 /in/a /out/a", r, 3));
  // Layout 2 wants four columns before the paths and gets two, while layout 3 has one column for
  // each identity and takes this very line.
  EXPECT_FALSE(journal::decode("+ 3 f - - /in/a /out/a", r, 2));
  EXPECT_TRUE(journal::decode("+ 3 f - - /in/a /out/a", r, 3));
}

TEST(JournalRecords, LinesNoRunWritesAreRefused) {
  // The comma lists show the rule for an identity column: three or eight entries are refused, as
  // are an empty entry and one that is no number. Seven dashes are refused too, because an
  // identity with nothing known is written as a single dash.
  for (const char* line : {"",
                           "+",
                           "+ 1 f - - - - /a",
                           "+ 0 f - - - - /a /b",
                           "+ 1 q - - - - /a /b",
                           "+ 1 f - 5 - - /a /b",
                           "+ 1 f - - - - /a%0 /b",
                           "+ 1 f - - - - /a%00b /b",
                           "+ 1 f - - - - /a /b /c",
                           "+ -1 f - - - - /a /b",
                           "+ 1 f x - - - /a /b",
                           "x",
                           "x 0",
                           "i 3 - - -",
                           "t",
                           "Move Mode",
                           "* 1",
                           "+ 1 f 1,2,3 - /a /b",
                           "+ 1 f 1,2,3,4,5,6,7,8 - /a /b",
                           "+ 1 f -,-,-,-,-,-,- - /a /b",
                           "+ 1 f 1,,3,4,5,6,7 - /a /b",
                           "i 3 -",
                           "i 3 1,2,3,4,5,6,x"}) {
    JournalRecord r;
    EXPECT_FALSE(journal::decode(line, r)) << line;
  }
  // Spaces and bytes that are not valid UTF-8 are fine in a path.
  for (const char* path : {"/a", "/a/b c", "/\xff/x"})
    EXPECT_TRUE(journal::isPlainAbsolutePath(path)) << path;
  // The root alone, a trailing or doubled slash and the parts "." and ".." are refused, which
  // leaves one spelling for a path.
  for (const char* path : {"", "/", "a/b", "/a/", "//a", "/a//b", "/./a", "/a/..", "/a/../b", "C:\\a"}) {
    EXPECT_FALSE(journal::isPlainAbsolutePath(path)) << path;
  }
}

struct ReaderFixture : ::testing::Test {
  TempDir dir;
  std::string path = dir / "undo.udo";

  // The returned line already ends in a line feed, put there by encode, so calls can be joined as
  // they are.
  static std::string transfer(std::uint64_t id, const std::string& name) {
    JournalRecord r;
    r.id = id;
    r.source = "/in/" + name;
    r.destination = "/out/" + name;
    std::string line;
    journal::encode(r, line);
    return line;
  }
  // Gives the ids of transfer records, newest first, and skips records of other types. The damage
  // count is read after the loop because it is complete only when the whole file has been passed.
  // A helper that returns a value cannot use ASSERT, hence the EXPECT on open.
  std::vector<std::uint64_t> idsFromTheEnd(std::size_t* damaged = nullptr) {
    JournalReader reader;
    std::string error;
    EXPECT_EQ(reader.open(path, &error), JournalReader::Format::Current) << error;
    std::vector<std::uint64_t> ids;
    JournalRecord r;
    while (reader.previous(r)) {
      if (r.type == JournalRecord::Type::Transfer) ids.push_back(r.id);
    }
    if (damaged) *damaged = reader.damagedLines();
    return ids;
  }
};

TEST_F(ReaderFixture, ReadsFromTheEndAcrossPiecesAndPassesOverDamage) {
  // Records long enough that the file spans several pieces of the reader,
  // with a line far longer than any record in the middle and a last line
  // cut short by a kill.
  std::string text = "Copy Mode\n" + std::string(journal::kFormatLine) + "\n";
  std::vector<std::uint64_t> want;
  // Each record holds the 900-letter name twice, so 3000 of them come to more than 5 million
  // bytes, with a line of 3,145,728 letters after record 1500. Ids go in at the front of want
  // because the reader starts at the end.
  for (std::uint64_t id = 1; id <= 3000; ++id) {
    text += transfer(id, std::string(900, 'a' + id % 26));
    if (id == 1500) text += std::string(3 << 20, 'j') + "\n";
    want.insert(want.begin(), id);
  }
  // Twenty characters are exactly "+ 3001 f - - /in/cut": the destination and the line feed are
  // gone, so id 3001 must not show up.
  text += transfer(3001, "cut").substr(0, 20);
  std::ofstream(path, std::ios::binary) << text;
  std::size_t damaged = 0;
  EXPECT_EQ(idsFromTheEnd(&damaged), want);
  EXPECT_EQ(damaged, 1u);

  JournalReader reader;
  std::string error;
  ASSERT_EQ(reader.open(path, &error), JournalReader::Format::Current);
  std::vector<std::string> found;
  // The text is matched as a plain prefix, so "+ 150" finds 150 and also 1500 to 1509. Lines
  // arrive in file order, the opposite of previous().
  reader.findLines("+ 150", [&](std::string_view line) { found.emplace_back(line.substr(0, 7)); });
  EXPECT_EQ(found, (std::vector<std::string>{"+ 150 f", "+ 1500 ", "+ 1501 ", "+ 1502 ", "+ 1503 ", "+ 1504 ",
                                             "+ 1505 ", "+ 1506 ", "+ 1507 ", "+ 1508 ", "+ 1509 "}));
}

TEST_F(ReaderFixture, TellsWhatKindOfFileItIs) {
  struct Case {
    const char* text;
    JournalReader::Format format;
  };
  // The first line must be one of the mode lines, in exact case and ended by a line break. The
  // second then tells Current from Legacy, and CRLF endings count like LF.
  for (const Case& c : {Case{"Move Mode\norvella-journal 2\n", JournalReader::Format::Current},
                        Case{"Copy Mode\r\norvella-journal 2\r\n", JournalReader::Format::Current},
                        Case{"Move Mode\r\n/in/a\r\n/out/a\r\n", JournalReader::Format::Legacy},
                        Case{"Move Mode", JournalReader::Format::NotAJournal},
                        Case{"move mode\n", JournalReader::Format::NotAJournal},
                        Case{"/in/a\n/out/a\n", JournalReader::Format::NotAJournal},
                        Case{"", JournalReader::Format::NotAJournal}}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    JournalReader reader;
    std::string error;
    EXPECT_EQ(reader.open(path, &error), c.format) << c.text;
  }
}

TEST_F(ReaderFixture, ACancelGoesWithTheNextWriteAndAClosedJournalTakesNoMore) {
  UndoJournal journal;
  ASSERT_TRUE(journal.begin(path, true));
  EXPECT_EQ(journal.announce('f', {}, "/in/a", "/out/a"), 1u);
  journal.cancel(1);
  EXPECT_EQ(journal.announce('f', {}, "/in/b", "/out/b"), 2u);
  EXPECT_TRUE(journal.finish());
  // The cancelled transfer 1 is still listed, since a cancel is a record of its own and does not
  // remove the line it refers to.
  EXPECT_EQ(idsFromTheEnd(), (std::vector<std::uint64_t>{2, 1}));
  // "x 1" and its line feed take four characters, so the cancel must stand directly before "+ 2".
  // If either were absent the two positions could not match.
  EXPECT_EQ(test::readFile(path).find("x 1\n"), test::readFile(path).find("+ 2") - 4)
      << "the cancel goes with the next write";

  // Nothing can be written once the journal is closed: no id is handed out.
  EXPECT_EQ(journal.announce('f', {}, "/in/c", "/out/c"), 0u);
}

TEST_F(ReaderFixture, StagedTransfersGoOutInOneWriteWithTheCancelsWaiting) {
  UndoJournal journal;
  ASSERT_TRUE(journal.begin(path, true));
  const std::size_t header = test::readFile(path).size();
  EXPECT_EQ(journal.announce('f', {}, "/in/a", "/out/a"), 1u);
  journal.cancel(1);
  const std::size_t afterOne = test::readFile(path).size();
  EXPECT_EQ(journal.stage('f', {}, "/in/b", "/out/b"), 2u);
  EXPECT_EQ(journal.stage('l', {}, "/in/c", "/out/c"), 3u);
  EXPECT_EQ(test::readFile(path).size(), afterOne) << "nothing staged is written before it is sent";
  ASSERT_TRUE(journal.sendStaged());
  const std::string text = test::readFile(path);
  // One send writes the waiting cancel first and then the staged records in id order.
  EXPECT_EQ(text.substr(afterOne), "x 1\n+ 2 f - - /in/b /out/b\n+ 3 l - - /in/c /out/c\n");
  EXPECT_GT(afterOne, header);

  // While records are staged, no transfer is announced past them.
  EXPECT_EQ(journal.stage('f', {}, "/in/d", "/out/d"), 4u);
  // Id 0 means refused: writing this transfer now would put it ahead of staged record 4. The later
  // search for "/in/e" confirms that nothing of it reached the file.
  EXPECT_EQ(journal.announce('f', {}, "/in/e", "/out/e"), 0u);
  ASSERT_TRUE(journal.sendStaged());
  EXPECT_TRUE(journal.sendStaged()) << "nothing left to send";
  EXPECT_TRUE(journal.finish());
  EXPECT_EQ(idsFromTheEnd(), (std::vector<std::uint64_t>{4, 3, 2, 1}));
  EXPECT_EQ(test::readFile(path).find("/in/e"), std::string::npos);

  // A journal that can take no more hands out no id.
  journal.stage('f', {}, "/in/f", "/out/f");
  EXPECT_FALSE(journal.sendStaged());
  // The count covers ids 1 to 4, the cancelled one included; neither the refused announce nor the
  // stage after finish adds to it.
  EXPECT_EQ(journal.transfers(), 4u);
}

}  // namespace
}  // namespace orvella
