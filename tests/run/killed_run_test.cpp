// A run killed part way leaves its journal on disk; Undo in a new process
// brings back every file the journal names, and no file is ever lost.
//
// The run goes on in a child process (this test program has no other
// threads, so fork is safe); the parent kills it and then undoes.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <set>

#include "commands_fixture.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::listTree;
using test::readFile;

enum class KillPoint {
  // Paused at the first checkpoint after the 100th move: whatever the window
  // does there (a Stop question, say), the move is already in the journal.
  AtACheckpointAfterAMove,
  // Killed as soon as the parent hears that 50 files were moved, while the
  // run goes on: the kill may fall between a move and its journal line.
  WhileRunning,
};

struct KillCase {
  const char* label;
  KillPoint point;
  std::size_t mostLeftInResult;  // moved files the journal cannot know of
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.label; }

struct KilledRun : CommandsFixture, ::testing::WithParamInterface<KillCase> {
  std::map<std::string, std::string> originals;  // path -> content

  KilledRun() {
    opts.value.includeSubfolders = true;
    view.sources = {dir / "in"};
    // The same names in every folder, so most arrive with a collision number;
    // ".txt" is in no ticked category and stays where it is.
    static const char* const kExt[] = {".mp3", ".jpg", ".txt"};
    for (int f = 0; f < 10; ++f) {
      for (int i = 0; i < 300; ++i) {
        const std::string rel = "in/d" + std::to_string(f) + "/t" + std::to_string(i) + kExt[i % 3];
        originals[dir.write(rel, rel)] = rel;
      }
    }
  }

  // Every file below "in/" and "out/": path -> content.
  std::map<std::string, std::string> filesNow() const {
    std::map<std::string, std::string> now;
    for (const char* top : {"in", "out"}) {
      for (const std::string& rel : listTree(dir / top)) {
        const std::string path = dir / (std::string(top) + "/" + rel);
        if (rel.back() != '/') now[path] = readFile(path);
      }
    }
    return now;
  }

  // Starts the Run command in a child and kills it at `point`.
  // Returns false (with a failure) when the child did not get that far.
  bool runAndKill(KillPoint point) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a parent that failed
      ::close(fds[0]);
      bool told = false;
      int moves = 0;
      std::string lastMove;
      host.onCheckpoint = [&] {
        if (told) return;
        bool ready = false;
        if (point == KillPoint::AtACheckpointAfterAMove) {
          // A new "Moving ..." text means a file was moved since the last checkpoint.
          if (host.status[0].rfind("Moving ", 0) == 0 && host.status[0] != lastMove) {
            lastMove = host.status[0];
            ready = ++moves == 100;
          }
        } else {
          ready = state.ClassifiedCount >= 50;
        }
        if (!ready) return;
        told = ::write(fds[1], "k", 1) == 1;
        if (point == KillPoint::AtACheckpointAfterAMove) {
          for (;;) ::pause();
        }
      };
      desktop.answers = {MsgResult::Yes, MsgResult::No};
      commands.RunCommand();
      // Done before the kill came: say so if nothing was said yet, then wait for it.
      if (!told) (void)!::write(fds[1], "e", 1);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    char said = 0;
    const bool heard = ::read(fds[0], &said, 1) == 1;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(heard && said == 'k') << "the run ended or failed before the kill point";
    return heard && said == 'k';
  }
};

TEST_P(KilledRun, UndoBringsBackEveryJournalledFileAndLosesNone) {
  const KillCase& c = GetParam();
  ASSERT_TRUE(runAndKill(c.point));

  // The journal left behind. Each pair goes out in one write, but a kill can
  // still cut a write short where it crosses a page: a last line without its
  // line end, or a source without its destination, names no transfer.
  std::string raw = readFile(commands.journalPath());
  const bool cut = !raw.ends_with("\r\n");
  EXPECT_TRUE(c.point == KillPoint::WhileRunning || !cut);
  if (cut) raw.erase(raw.rfind("\r\n") + 2);
  std::vector<std::string> lines;
  for (std::size_t pos = 0, end; (end = raw.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    lines.push_back(raw.substr(pos, end - pos));
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Move Mode");
  EXPECT_TRUE(c.point == KillPoint::WhileRunning || lines.size() % 2 == 1) << "no half pair";
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 1; i + 1 < lines.size(); i += 2) pairs.emplace_back(lines[i], lines[i + 1]);
  EXPECT_GE(pairs.size(), c.point == KillPoint::WhileRunning ? 50u : 100u);
  std::set<std::string> journalled;
  for (const auto& [source, destination] : pairs) {
    ASSERT_TRUE(originals.count(source)) << source;
    EXPECT_EQ(readFile(destination), originals.at(source)) << destination;
    journalled.insert(destination);
  }
  std::size_t unknown = 0;
  for (const std::string& rel : listTree(dir / "out")) {
    if (rel.back() != '/' && !journalled.count(dir / ("out/" + rel))) ++unknown;
  }
  EXPECT_LE(unknown, c.mostLeftInResult) << "moved files missing from the journal";

  desktop.answers = {MsgResult::Yes};
  commands.UndoCommand();
  ASSERT_EQ(desktop.lastText(), "Undo done.");

  for (const auto& [source, destination] : pairs) EXPECT_EQ(readFile(source), originals.at(source)) << source;
  // Every original file exists exactly once, with its content: back at its
  // own path, or (a file the journal could not know of) still in the result.
  const auto now = filesNow();
  std::map<std::string, int> copies;
  for (const auto& [path, content] : now) ++copies[content];
  std::size_t elsewhere = 0;
  for (const auto& [path, content] : originals) {
    EXPECT_EQ(copies[content], 1) << path;
    if (!now.count(path) || now.at(path) != content) ++elsewhere;
  }
  EXPECT_EQ(now.size(), originals.size());
  EXPECT_LE(elsewhere, c.mostLeftInResult);
}

const KillCase kKillCases[] = {
    {"AtACheckpointAfterAMove", KillPoint::AtACheckpointAfterAMove, 0},
    {"WhileRunning", KillPoint::WhileRunning, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, KilledRun, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& i) {
                           return std::string(i.param.label);
                         });

}  // namespace
}  // namespace orvella
