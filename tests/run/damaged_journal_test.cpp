// A journal edited, damaged or crafted by hand never makes Undo move,
// replace or delete anything the run did not place, and never hangs it.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>

#include "commands_fixture.h"

namespace orvella {
namespace {

using test::exists;
using test::readFile;

struct DamageCase {
  const char* label;
  // Makes the damaged journal text out of the good one (and the test's folder).
  std::function<std::string(const std::string& good, const std::string& dir)> damage;
  bool refused;       // the journal as a whole is not used
  bool saysSo;        // the closing message says lines were passed over
  bool runComesBack;  // the run's own file still goes back
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

std::string record(std::uint64_t id, const std::string& source, const std::string& destination,
                   std::uint64_t ino = 0) {
  JournalRecord r;
  r.id = id;
  r.item.ino = ino;
  if (ino) r.item.known = fs::Identity::Ino;
  r.source = source;
  r.destination = destination;
  std::string line;
  journal::encode(r, line);
  return line;
}

// Inode of a path, as a crafted journal would claim it.
std::uint64_t inoOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_ino;
}

struct DamagedJournal : test::CommandsFixture, ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedJournal, MovesNothingTheRunDidNotPlace) {
  const DamageCase& c = GetParam();
  // A real run first: a.mp3 goes to the result location.
  const std::string a = dir.write("in/a.mp3", "a");
  view.sources = {a};
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  commands.RunCommand();
  ASSERT_TRUE(exists(dir / "out/Music files/a.mp3"));

  // Things a crafted journal might aim at, in the working folder and beside it.
  const std::string cwd = dir.mkdir("cwd");
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
  dir.write("cwd/canary.txt", "canary");
  dir.write("victim/v.txt", "victim");
  dir.write("victim/real.txt", "real");
  const std::string good = readFile(commands.journalPath());
  const std::string damaged = c.damage(good, dir.path());
  std::ofstream(commands.journalPath(), std::ios::binary) << damaged;
  view.undoEnabled = true;
  desktop.answers = {MsgResult::Yes};
  commands.UndoCommand();
  ASSERT_EQ(::chdir("/"), 0);

  EXPECT_EQ(readFile(cwd + "/canary.txt"), "canary");
  EXPECT_EQ(readFile(dir / "victim/v.txt"), "victim");
  EXPECT_EQ(readFile(dir / "victim/real.txt"), "real");
  EXPECT_EQ(test::listTree(dir / "victim"), (std::vector<std::string>{"real.txt", "v.txt"}));
  EXPECT_EQ(test::listTree(cwd), std::vector<std::string>{"canary.txt"});
  const std::string said = desktop.lastText();
  if (c.refused) {
    EXPECT_EQ(said.rfind("The undo journal could not be used, so nothing was changed.", 0), 0u) << said;
    EXPECT_TRUE(view.undoEnabled);
    EXPECT_EQ(readFile(commands.journalPath()), damaged) << "a refused journal stays as it is";
    EXPECT_TRUE(exists(dir / "out/Music files/a.mp3"));
  } else {
    EXPECT_EQ(said.rfind("Undo done.", 0), 0u) << said;
    EXPECT_EQ(said.find('\n') != std::string::npos, c.saysSo) << said;
  }
  if (c.runComesBack) {
    EXPECT_EQ(readFile(a), "a");
  } else {
    // Never lost: where the run put it, or back home.
    EXPECT_TRUE(exists(a) != exists(dir / "out/Music files/a.mp3"));
  }
}

std::string withoutModeLine(const std::string& good) { return good.substr(good.find('\n') + 1); }

const DamageCase kCases[] = {
    {"NoModeLine", [](const std::string& g, const std::string&) { return withoutModeLine(g); }, true, false,
     false},
    {"ModeLineOnlyAlike",
     [](const std::string& g, const std::string&) { return "Moved Mode, really\n" + withoutModeLine(g); },
     true, false, false},
    {"RelativePaths",
     [](const std::string& g, const std::string& d) {
       return g + record(2, "canary.txt", d + "/out/Music files/canary.txt") +
              record(3, d + "/in/c.txt", "canary.txt", inoOf(d + "/cwd/canary.txt"));
     },
     false, true, true},
    {"DotDotAndDoubledSlashes",
     [](const std::string& g, const std::string& d) {
       return g + record(2, d + "/in/v.txt", d + "/out/../victim/v.txt", inoOf(d + "/victim/v.txt")) +
              record(3, d + "/in/w.txt", d + "//victim/v.txt", inoOf(d + "/victim/v.txt")) +
              record(4, d + "/in/./x.txt", d + "/victim/./v.txt", inoOf(d + "/victim/v.txt"));
     },
     false, true, true},
    {"NulInAPath",
     [](const std::string& g, const std::string& d) {
       std::string line = record(2, d + "/in/r.txt", d + "/victim/real.txtXX", inoOf(d + "/victim/real.txt"));
       line.replace(line.find("XX"), 2, "%00");
       return g + line;
     },
     false, true, true},
    {"RawNulByte",
     [](const std::string& g, const std::string& d) {
       std::string line = record(2, d + "/in/r.txt", d + "/victim/real.txtX", inoOf(d + "/victim/real.txt"));
       line[line.find("real.txtX") + 8] = '\0';
       return g + line;
     },
     false, true, true},
    {"AnotherItemsInode",
     [](const std::string& g, const std::string& d) {
       // A journal claiming the victim as moved from a free place: it is not
       // the item any run placed there... unless the claim is believed.
       return g + record(2, d + "/in/stolen.txt", d + "/victim/v.txt", 12345);
     },
     false, true, true},
    {"IdsOutOfOrder",
     [](const std::string& g, const std::string& d) {
       return g + record(1, d + "/in/v2.txt", d + "/victim/v.txt", inoOf(d + "/victim/v.txt"));
     },
     true, false, false},
    {"ATransferLeftOut",
     [](const std::string& g, const std::string& d) {
       return g + record(3, d + "/in/v2.txt", d + "/victim/v.txt", inoOf(d + "/victim/v.txt"));
     },
     true, false, false},
    {"Junk",
     [](const std::string& g, const std::string&) {
       std::string junk;
       for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
       return g + junk + "\n";
     },
     false, true, true},
    {"HugeLine",
     [](const std::string& g, const std::string&) { return g + std::string(5 << 20, 'x') + "\n"; }, false,
     true, true},
    {"CutShort", [](const std::string& g, const std::string&) { return g.substr(0, g.size() - 7); }, false,
     false, false},
    {"WindowsPaths",
     [](const std::string& g, const std::string&) {
       return g + "+ 2 f - - - - C:\\In\\v.txt C:\\Out\\v.txt\n";
     },
     false, true, true},
    {"OlderLayoutWithPairs",
     [](const std::string&, const std::string& d) {
       return "Move Mode\r\n" + d + "/in/a.mp3\r\n" + d + "/out/Music files/a.mp3\r\n";
     },
     true, false, false},
    {"Utf16",
     [](const std::string& g, const std::string&) {
       std::string out = "\xFF\xFE";
       for (const char ch : g) {
         out += ch;
         out += '\0';
       }
       return out;
     },
     true, false, false},
    {"Empty", [](const std::string&, const std::string&) { return std::string(); }, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedJournal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DamageCase>& i) {
                           return std::string(i.param.label);
                         });

using JournalKind = test::CommandsFixture;

TEST_F(JournalKind, AJournalThatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(commands.journalPath().c_str(), 0600), 0);
  view.undoEnabled = true;
  desktop.answers = {MsgResult::Yes};
  commands.UndoCommand();  // would wait for a writer for ever if it opened the pipe plainly
  EXPECT_EQ(desktop.lastText().rfind("The undo journal could not be used", 0), 0u) << desktop.lastText();
  EXPECT_TRUE(view.undoEnabled);

  std::filesystem::remove(commands.journalPath());
  ASSERT_EQ(::symlink((dir / "elsewhere.udo").c_str(), commands.journalPath().c_str()), 0);
  commands.UndoCommand();
  EXPECT_EQ(desktop.lastText().rfind("The undo journal could not be used", 0), 0u) << desktop.lastText();
}

}  // namespace
}  // namespace orvella
