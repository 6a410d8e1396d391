// A run killed at any instant leaves its journal on disk; Undo in a new
// process brings back every file the run moved, and no file is ever lost.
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
#include "platform/file_system.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::listTree;
using test::readFile;
using test::readJournal;

enum class KillPoint {
  // Paused at the first checkpoint after the 100th move: whatever the window
  // does there (a Stop question, say), the move is already in the journal.
  AtACheckpointAfterAMove,
  // Killed as soon as the parent hears that 50 files were moved, while the
  // run goes on: the kill may fall between a move and its journal line.
  WhileRunning,
  // Paused just before a rename, the one after `afterMoves` renames (tries
  // of taken names count): files announced in one write with the file in
  // hand have not moved yet.
  BeforeARename,
};

struct KillCase {
  const char* label;
  KillPoint point;
  int afterMoves;      // the kill comes once this many files were moved
  bool acrossDevices;  // every move copies, as onto another file system
  // The result already holds every photo: each goes with its sidecar into
  // "Duplicates", or stays where it is once that holds one too.
  bool duplicates = false;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.label; }

struct KilledRun : CommandsFixture, ::testing::WithParamInterface<KillCase> {
  std::map<std::string, std::string> originals;  // path -> content

  KilledRun() {
    const bool duplicates = GetParam().duplicates;
    opts.value.includeSubfolders = true;
    if (duplicates) opts.value.identical = EngineOptions::Identical::Folder;
    view.sources = {dir / "in"};
    // The same names in every folder, so most arrive with a collision number;
    // ".txt" is in no ticked category and stays where it is.
    static const char* const kExt[] = {".mp3", ".jpg", ".txt"};
    for (int f = 0; f < 10; ++f) {
      for (int i = 0; i < 300; ++i) {
        const std::string rel = "in/d" + std::to_string(f) + "/t" + std::to_string(i) + kExt[i % 3];
        const std::string content = duplicates && i % 3 == 1 ? "photo " + std::to_string(i) : rel;
        originals[dir.write(rel, content)] = content;
        if (duplicates && f == 0 && i % 3 == 1) {
          const std::string there = "out/Image files/t" + std::to_string(i) + ".jpg";
          originals[dir.write(there, content)] = content;
        }
        // A photo's sidecar goes with it: a kill may fall between the two.
        if (i % 3 == 1) {
          const std::string sidecar = "in/d" + std::to_string(f) + "/t" + std::to_string(i) + ".xmp";
          originals[dir.write(sidecar, sidecar)] = sidecar;
        }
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
  bool runAndKill(const KillCase& c) {
    const KillPoint point = c.point;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a parent that failed
      ::close(fds[0]);
      fs::forceCrossDeviceForTesting(c.acrossDevices);
      bool told = false;
      int moves = 0;
      std::string lastMove;
      if (point == KillPoint::BeforeARename) {
        fs::beforeRenameForTesting([&](const std::string&, const std::string&) {
          if (told || ++moves <= c.afterMoves) return;
          told = ::write(fds[1], "k", 1) == 1;
          for (;;) ::pause();
        });
      }
      host.onCheckpoint = [&] {
        if (told || point == KillPoint::BeforeARename) return;
        bool ready = false;
        if (point == KillPoint::AtACheckpointAfterAMove) {
          // A new "Moving ..." text means a file was moved since the last checkpoint.
          if (host.status[0].rfind("Moving ", 0) == 0 && host.status[0] != lastMove) {
            lastMove = host.status[0];
            ready = ++moves == 100;
          }
        } else {
          ready = state.ClassifiedCount >= c.afterMoves;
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

TEST_P(KilledRun, UndoBringsBackEveryMovedFileAndLosesNone) {
  const KillCase& c = GetParam();
  ASSERT_TRUE(runAndKill(c));

  const test::JournalFile journal = readJournal(commands.journalPath());
  EXPECT_EQ(journal.modeLine, "Move Mode");
  if (c.point == KillPoint::BeforeARename) {
    std::size_t placed = 0;
    for (const std::string& rel : listTree(dir / "out")) {
      placed += rel.back() != '/' && !originals.count(dir / ("out/" + rel));
    }
    EXPECT_GT(journal.transfers.size(), placed) << "some files were announced and never moved";
  } else {
    EXPECT_GE(journal.transfers.size(), static_cast<std::size_t>(c.afterMoves));
  }
  std::size_t intoDuplicates = 0;
  for (const JournalRecord& r : journal.transfers) {
    ASSERT_TRUE(originals.count(r.source)) << r.source;
    intoDuplicates += r.destination.find("/Duplicates/") != std::string::npos;
  }
  if (c.duplicates) {
    EXPECT_GT(intoDuplicates, 0u) << "the kill came before any file went into Duplicates";
  }

  desktop.answers = {MsgResult::Yes};
  commands.UndoCommand();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();

  // Every original file is back at its own path with its content, exactly
  // once, and nothing else is left: no copy, no temporary.
  EXPECT_EQ(filesNow(), originals);
  for (const std::string& rel : listTree(dir / "out")) {
    if (!originals.count(dir / ("out/" + rel))) {
      EXPECT_EQ(rel.back(), '/') << rel;
    }
  }
}

const KillCase kKillCases[] = {
    {"AtACheckpointAfterAMove", KillPoint::AtACheckpointAfterAMove, 100, false},
    {"WhileRunning", KillPoint::WhileRunning, 50, false},
    {"WhileRunningLater", KillPoint::WhileRunning, 777, false},
    {"WhileCopyingAcrossDevices", KillPoint::WhileRunning, 50, true},
    {"WhileCopyingAcrossDevicesLater", KillPoint::WhileRunning, 555, true},
    {"BeforeARename", KillPoint::BeforeARename, 70, false},
    {"BeforeARenameLater", KillPoint::BeforeARename, 1000, false},
    // A folder's photos go after its other files, once their groups are known.
    {"WhileMovingIntoDuplicates", KillPoint::WhileRunning, 130, false, true},
    {"BeforeARenameIntoDuplicates", KillPoint::BeforeARename, 150, false, true},
    {"WhileCopyingIntoDuplicatesAcrossDevices", KillPoint::WhileRunning, 130, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, KilledRun, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& i) {
                           return std::string(i.param.label);
                         });

}  // namespace
}  // namespace orvella
