/*
 * Runs the built program as a child process and checks its exit code, its output and the files it
 * leaves on disk. Every test gets a fresh temporary folder holding the source, the result location
 * and the program's home, so settings, journal and lock are the test's own. Within one test,
 * successive commands share that home, which is how an undo finds the run before it. JSON output
 * is read line by line through the small helpers at the top, and files are mostly checked by
 * content or by count.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <functional>
#include <thread>

#include "cli/cli_process.h"
#include "support/temp_dir.h"

namespace orvella {
namespace {

using test::exists;
using test::readFile;

// A line that does not parse gives an empty object, on which a missing text reads as "" and a
// missing number as 0.
QJsonObject json(const std::string& line) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// A path of a JSON item line: as text, or as base64 of its bytes.
std::string pathOf(const QJsonObject& o, const char* key) {
  // For the key "src" this looks for "src_b64" first. JSON text cannot carry bytes that are not
  // valid UTF-8, so such a path needs the encoded form to come back exactly.
  const QString b64 = QString::fromLatin1(key) + QStringLiteral("_b64");
  if (o.contains(b64)) return QByteArray::fromBase64(o.value(b64).toString().toLatin1()).toStdString();
  return o.value(QString::fromLatin1(key)).toString().toStdString();
}

// Entries ending in a slash are folders and add 0; the others add 1. Counting files alone keeps
// the type folders a run makes out of the sums.
std::size_t filesBelow(const std::string& top) {
  std::size_t n = 0;
  for (const std::string& rel : test::listTree(top)) n += rel.back() != '/';
  return n;
}

// Members are initialised in the order they are declared, so the temporary folder must stay first:
// the others build their paths from it. Only the source folder is created here. The home and the
// result location are mere paths, which lets tests check that a command did not create them.
struct Cli : ::testing::Test {
  test::TempDir dir;
  test::Program orvella{dir / "home"};
  const std::string in = dir.mkdir("in");
  const std::string out = dir / "out";

  // Must match the XDG_DATA_HOME that Program::run sets, since tests open the lock and the journal
  // here directly.
  std::string dataFolder() const { return dir / "home/.local/share/Quenbrook/Orvella"; }
  // `n` small files of three types.
  void fill(int n) {
    // The index picks the type in turn: fill(3) writes f0.mp3, f1.jpg and f2.txt, holding "0", "1"
    // and "2".
    static const char* const kExt[] = {".mp3", ".jpg", ".txt"};
    for (int i = 0; i < n; ++i) dir.write("in/f" + std::to_string(i) + kExt[i % 3], std::to_string(i));
  }
};

TEST_F(Cli, RunByTypeWritesJsonLinesAndUndoBringsEverythingBack) {
  // The byte 0xff never occurs in valid UTF-8, and a raw line feed in the output would cut a JSON
  // line in two. The two names test both ways of writing a path.
  const std::string odd = std::string("bad\xff") + "name.mp3", lined = "two\nlines.jpg";
  // Each file holds its own name, so a moved file can later be matched to where it came from.
  for (const std::string& name :
       {std::string("a.mp3"), std::string("b.jpg"), std::string("c.txt"), odd, lined})
    dir.write("in/" + name, name);
  // No type claims this extension, so it accounts for the one skipped item in the closing line.
  dir.write("in/x.unknown", "x");
  const test::ProcessResult run = orvella.run({"run", in, "--by", "type", "--to", out, "--output", "jsonl"});
  ASSERT_EQ(run.exit, 0) << run.err;
  const auto lines = run.lines();
  // Has to stop the test on failure, as front() and back() on an empty list are undefined.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(json(lines.front()).value(QStringLiteral("type")).toString(), QStringLiteral("start"));
  const QJsonObject end = json(lines.back());
  EXPECT_EQ(end.value(QStringLiteral("type")).toString(), QStringLiteral("end"));
  EXPECT_EQ(end.value(QStringLiteral("moved")).toInt(), 5);
  EXPECT_EQ(end.value(QStringLiteral("skipped")).toInt(), 1);
  EXPECT_EQ(end.value(QStringLiteral("failed")).toInt(), 0);
  EXPECT_EQ(end.value(QStringLiteral("exit")).toInt(), 0);
  int moved = 0;
  // The first and last lines are the start and end records checked above; the rest must be items.
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const QJsonObject item = json(lines[i]);
    ASSERT_EQ(item.value(QStringLiteral("type")).toString(), QStringLiteral("item")) << lines[i];
    if (item.value(QStringLiteral("action")).toString() != QStringLiteral("moved")) continue;
    ++moved;
    // The bytes of every path come back exactly, valid UTF-8 or not.
    const std::string src = pathOf(item, "src"), dst = pathOf(item, "dst");
    EXPECT_FALSE(exists(src)) << src;
    // Dropping the source folder and its slash leaves the bare name, which is what the file was
    // filled with: for "a.mp3" the moved file must read "a.mp3".
    EXPECT_EQ(readFile(dst), src.substr(in.size() + 1)) << dst;
  }
  EXPECT_EQ(moved, 5);
  EXPECT_TRUE(exists(out + "/Music files/" + odd));
  EXPECT_TRUE(exists(out + "/Image files/" + lined));

  const test::ProcessResult undo = orvella.run({"undo"});
  EXPECT_EQ(undo.exit, 0) << undo.err;
  EXPECT_EQ(undo.out, "Undo done. 5 items were put back.\n");
  for (const std::string& name : {std::string("a.mp3"), std::string("c.txt"), odd, lined})
    EXPECT_EQ(readFile(in + "/" + name), name);
  // The run was taken back above, so nothing is left and the code is 5.
  EXPECT_EQ(orvella.run({"undo"}).exit, 5);
}

TEST_F(Cli, SourceAndResultNamesWithLineFeedsOrBytesThatAreNotUtf8WorkAsGiven) {
  const std::string source = dir.mkdir(std::string("new\nline \xfe"));
  // The hex escape ends at the slash, which is no hex digit, so the literal is the byte 0xfe
  // followed by the file's path.
  dir.write(std::string("new\nline \xfe/a.mp3"), "a");
  const std::string result = dir / std::string("out\n\xff");
  const test::ProcessResult run = orvella.run({"run", source, "--by", "type", "--to", result});
  ASSERT_EQ(run.exit, 0) << run.err;
  EXPECT_EQ(readFile(result + "/Music files/a.mp3"), "a");
  // Shown escaped, so the summary stays one line.
  EXPECT_EQ(run.out, "1 moved into " + dir.path() + "/out\\n\\xff.\n");
  EXPECT_EQ(orvella.run({"undo", "-q"}).exit, 0);
  EXPECT_EQ(readFile(source + "/a.mp3"), "a");
}

TEST_F(Cli, PreviewPrintsThePlanAndWritesNothing) {
  fill(3);
  const test::ProcessResult preview = orvella.run({"preview", in, "--by", "type", "--to", out});
  ASSERT_EQ(preview.exit, 0) << preview.err;
  EXPECT_NE(preview.out.find("  Music files/\n    f0.mp3\n"), std::string::npos) << preview.out;
  EXPECT_FALSE(exists(out));
  EXPECT_FALSE(exists(dir / "home/.local")) << "no data folder";
  EXPECT_FALSE(exists(dir / "home/.config")) << "no setting";
  EXPECT_EQ(filesBelow(in), 3u);
  // No result location is given here. A dry run accepts that, whereas a real run without one is
  // refused with 3.
  const test::ProcessResult dry = orvella.run({"run", "--dry-run", in, "--by", "type", "--output", "jsonl"});
  EXPECT_EQ(dry.exit, 0);
  EXPECT_EQ(json(dry.lines().back()).value(QStringLiteral("planned")).toInt(), 3);
}

TEST_F(Cli, BadInputIsRefusedWithItsExitCodeAndMovesNothing) {
  fill(3);
  dir.write("a-file", "f");
  ::mkfifo((dir / "pipe").c_str(), 0600);
  // The profile can be found but holds a key the program does not know, so it is refused even
  // though the flags alone would make a valid run.
  dir.write("home/.config/Quenbrook/profiles/damaged.ini", "# Orvella profile\nNoSuchKey=1\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int exit;
    const char* says;
  };
  // Code 2 stands for arguments or profiles that are refused, 3 for a source or result location
  // that is absent, not given or no folder, and 5 for an undo with no run left.
  const std::vector<Case> cases = {
      {"unknown flag", {"run", in, "--by", "type", "--to", out, "--frobnicate"}, 2, "Unknown option"},
      {"unknown condition", {"run", in, "--by", "colour", "--to", out}, 2, "--by takes"},
      {"no source", {"run", "--by", "type", "--to", out}, 2, "No source"},
      {"a missing source", {"run", dir / "nowhere", "--by", "type", "--to", out}, 3, "does not exist"},
      {"a file as source", {"run", dir / "a-file", "--by", "type", "--to", out}, 3, "is not a folder"},
      {"a pipe as source", {"run", dir / "pipe", "--by", "type", "--to", out}, 3, "is not a folder"},
      {"no result location", {"run", in, "--by", "type"}, 3, "No result location"},
      {"a file as result location",
       {"run", in, "--by", "type", "--to", dir / "a-file"},
       3,
       "is not a folder"},
      {"a result location without its folder",
       {"run", in, "--by", "type", "--to", dir / "no/such"},
       3,
       "does not exist"},
      {"the result inside the source", {"run", in, "--by", "type", "--to", in + "/sorted"}, 2, "lies inside"},
      {"a missing profile", {"run", in, "--profile", "nope", "--to", out}, 2, "no profile"},
      {"a damaged profile",
       {"run", in, "--profile", "damaged", "--by", "type", "--to", out},
       2,
       "Nothing was done"},
      {"a profile name that is a path", {"run", in, "--profile", "../x", "--to", out}, 2, "no profile name"},
      {"a bad wait", {"run", in, "--by", "type", "--to", out, "--wait", "soon"}, 2, "--wait takes"},
      {"a bad identical-file way",
       {"run", in, "--by", "type", "--to", out, "--identical", "replace"},
       2,
       "--identical takes number, skip or folder, not \"replace\""},
      {"a bad companions switch",
       {"run", in, "--by", "type", "--to", out, "--companions=yes"},
       2,
       "--companions takes on or off"},
      {"an unknown command", {"sort", in}, 2, "Unknown command"},
      {"nothing to undo", {"undo"}, 5, "no run left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ProcessResult r = orvella.run(c.args);
    EXPECT_EQ(r.exit, c.exit) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The cases share one set of files, so each must leave all three in place for the next.
    EXPECT_EQ(filesBelow(in), 3u);
    EXPECT_FALSE(exists(out));
  }
}

// Both choices reach the run from the saved ones, a profile or a flag, the
// flag last.
TEST_F(Cli, CompanionsAndIdenticalChoicesAreTakenAndShownInTheStartLine) {
  fill(1);
  dir.write("home/.config/Quenbrook/profiles/strict.ini",
            "Options.Companions=false\nOptions.Identical=skip\n");
  struct Case {
    std::vector<std::string> flags;
    bool companions;
    const char* identical;
  };
  // The last row shows the order: the profile says off and skip, the flags say on and number, and
  // the flags win. The first row gives the defaults.
  const Case cases[] = {
      {{}, true, "number"},
      {{"--identical", "skip", "--companions", "off"}, false, "skip"},
      {{"--identical=folder"}, true, "folder"},
      {{"--profile", "strict"}, false, "skip"},
      {{"--profile", "strict", "--companions=on", "--identical", "number"}, true, "number"},
  };
  for (const Case& c : cases) {
    // A preview moves nothing, so the single file serves all the cases.
    std::vector<std::string> args = {"preview", in, "--by", "type", "--output", "jsonl"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const test::ProcessResult r = orvella.run(args);
    ASSERT_EQ(r.exit, 0) << r.err;
    const QJsonObject start = json(r.lines().front());
    EXPECT_EQ(start.value(QStringLiteral("companions")).toBool(), c.companions) << r.lines().front();
    EXPECT_EQ(start.value(QStringLiteral("identical")).toString(), QString::fromLatin1(c.identical))
        << r.lines().front();
  }
}

// Files whose very bytes stand under their names are left where they were,
// counted in the closing line and told in their item lines.
TEST_F(Cli, IdenticalFilesLeftWhereTheyWereAreCountedAndTold) {
  // These two have equal bytes under the same name on both sides. b.jpg, written below, is the
  // only one the first run may move.
  for (const char* name : {"a.jpg", "c.jpg"}) {
    dir.write(std::string("in/") + name, "same");
    dir.write(std::string("out/Image files/") + name, "same");
  }
  dir.write("in/b.jpg", "new");
  const std::vector<std::string> args = {"run", in, "--by", "type", "--to", out, "--identical", "skip"};
  const test::ProcessResult text = orvella.run(args);
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_EQ(text.out, "1 moved into " + out + ", 2 left alone; 2 identical files were already there.\n");
  EXPECT_EQ(readFile(in + "/a.jpg"), "same");
  EXPECT_EQ(readFile(out + "/Image files/b.jpg"), "new");

  std::vector<std::string> jsonl = args;
  jsonl.insert(jsonl.end(), {"--output", "jsonl"});
  const test::ProcessResult again = orvella.run(jsonl);
  ASSERT_EQ(again.exit, 0) << again.err;
  const auto lines = again.lines();
  // The first run took b.jpg away, leaving a start line, items for a.jpg and c.jpg, and an end
  // line. The exact count also keeps the loop's indexes in range.
  ASSERT_EQ(lines.size(), 4u) << again.out;
  for (std::size_t i = 1; i < 3; ++i) {
    const QJsonObject item = json(lines[i]);
    EXPECT_EQ(item.value(QStringLiteral("action")).toString(), QStringLiteral("skipped")) << lines[i];
    EXPECT_EQ(item.value(QStringLiteral("reason")).toString(), QStringLiteral("identical")) << lines[i];
  }
}

TEST_F(Cli, AnotherCommandHoldingTheLockIsWaitedForThenRefused) {
  fill(3);
  // No command has run yet, so the folder for the lock file does not exist.
  std::filesystem::create_directories(dataFolder());
  // O_CLOEXEC matters: an flock lock lasts until every copy of its descriptor is closed. A child
  // that inherited one would keep the lock held after the test closes its own, and would wait for
  // itself.
  const int held = ::open((dataFolder() + "/orvella.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(orvella.run({"run", in, "--by", "type", "--to", out}).exit, 4);
  const auto started = std::chrono::steady_clock::now();
  const test::ProcessResult waited = orvella.run({"run", in, "--by", "type", "--to", out, "--wait", "0.3"});
  EXPECT_EQ(waited.exit, 4) << waited.err;
  // A steady clock is not moved by time adjustments, so the 0.3 seconds asked for can be compared
  // directly with 300 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
  EXPECT_EQ(filesBelow(in), 3u);
  // Released while the second one waits: it goes on.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::close(held);
  });
  // Deliberately a check that does not return on failure: leaving the test before join() would
  // destroy a running thread, which ends the whole test process.
  EXPECT_EQ(orvella.run({"run", in, "--by", "type", "--to", out, "--wait", "5"}).exit, 0);
  release.join();
  EXPECT_EQ(filesBelow(out), 3u);
}

TEST_F(Cli, ASignalMidRunLeavesEveryFileInPlaceOrJournalledAndUndoBringsThemBack) {
  // Must be well above what a run handles before its unread output blocks it, or nothing would be
  // left in the source when the signal comes.
  constexpr int kFiles = 3000;
  for (const int sig : {SIGINT, SIGTERM, SIGKILL}) {
    SCOPED_TRACE(sig);
    fill(kFiles);
    // Its output unread, the run stops in a write a few hundred items in;
    // the signal comes then.
    bool sent = false;
    // While output is unread, each turn is a poll of up to 2 ms, so 3000 turns take about six
    // seconds before the signal is sent anyway.
    int turns = 0;  // never a wait without end, should the journal stay small
    const std::string journal = dataFolder() + "/undo.udo";
    const test::ProcessResult run =
        orvella.run({"run", in, "--by", "type", "--to", out, "--output", "jsonl"}, [&](pid_t pid) {
          // Once the run is well under way: its output unread, it waits in a write.
          struct stat st {};
          // The turn counter rises only while the journal is missing or no larger than 16384
          // bytes, as the size test comes first.
          if (!sent && ((::stat(journal.c_str(), &st) == 0 && st.st_size > 16 * 1024) || ++turns > 3000)) {
            // Gives the run time to fill the pipe and come to rest in its write.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(pid, sig);
            sent = true;
          }
          // False until the signal is sent, which keeps the output unread. True afterwards, so the
          // pipe is drained and a program that handles the signal can finish its write and exit.
          return sent;
        });
    ASSERT_TRUE(sent);
    // 130 is 128 + 2 and 143 is 128 + 15. SIGKILL cannot be caught, so its 137 is worked out by
    // Program::run from the wait status.
    EXPECT_EQ(run.exit, sig == SIGINT ? 130 : sig == SIGTERM ? 143 : 128 + SIGKILL) << run.err;
    const std::size_t left = filesBelow(in), moved = exists(out) ? filesBelow(out) : 0;
    // A file lost would make the sum too small, and one present in both places would make it too
    // large.
    EXPECT_EQ(left + moved, static_cast<std::size_t>(kFiles));
    EXPECT_GT(moved, 0u);
    EXPECT_GT(left, 0u) << "stopped mid-run";
    const test::ProcessResult undo = orvella.run({"undo"});
    EXPECT_EQ(undo.exit, 0) << undo.err << undo.out;
    EXPECT_EQ(filesBelow(in), static_cast<std::size_t>(kFiles));
    // The next signal starts from a fresh set of files and an absent result folder, so its counts
    // are its own.
    std::filesystem::remove_all(in);
    std::filesystem::remove_all(out);
  }
}

TEST_F(Cli, HistoryListsTheRunsLeftNewestFirst) {
  for (const char* name : {"a.mp3", "b.mp3"}) {
    dir.write(std::string("in/") + name);
    ASSERT_EQ(orvella.run({"run", in, "--by", "type", "--to", out, "-q"}).exit, 0);
  }
  // Both files have been moved away by now, so this run finds an empty source and must add nothing
  // to the history.
  const test::ProcessResult copy = orvella.run({"run", in, "--by", "type", "--to", dir / "copies", "--copy"});
  ASSERT_EQ(copy.exit, 0) << copy.err;
  const test::ProcessResult listed = orvella.run({"history", "--output", "jsonl"});
  ASSERT_EQ(listed.exit, 0);
  const auto lines = listed.lines();
  ASSERT_EQ(lines.size(), 2u) << listed.out << "(the copy run copied nothing: no run)";
  // The first line is the later run, which moved b.mp3 alone; the undo below therefore brings back
  // that file and leaves a.mp3 in the result.
  EXPECT_EQ(json(lines[0]).value(QStringLiteral("items")).toInt(), 1);
  EXPECT_EQ(pathOf(json(lines[0]), "where"), out + "/Music files");
  EXPECT_EQ(orvella.run({"undo", "-q"}).exit, 0);
  EXPECT_TRUE(exists(in + "/b.mp3"));
  EXPECT_FALSE(exists(in + "/a.mp3"));
}

TEST_F(Cli, HelpAndVersionNeedNoHome) {
  const test::ProcessResult help = orvella.run({"run", "--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("--output text|jsonl"), std::string::npos);
  EXPECT_NE(help.out.find("143"), std::string::npos);
  // rfind with position 0 can match only at the very start, so this checks the prefix.
  EXPECT_EQ(orvella.run({"--version"}).out.rfind("orvella ", 0), 0u);
  EXPECT_FALSE(exists(dir / "home"));
}

}  // namespace
}  // namespace orvella
