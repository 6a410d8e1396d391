// The command line's twin of run_1m: `orvella run` moving 1,000,000 files
// of 1 KiB by type and then `orvella undo`, each timed as a whole process
// from its start to its exit, against the same plain loop. For each
// command also its peak resident set, from wait4 (target under 32 MB).
// One round by default: a round takes minutes.
#include <cstdio>

#include "bench_common.h"
#include "cli_process.h"
#include "million_files.h"

using namespace orvella;
using namespace orvella::bench::million;

namespace {

void programRound(const std::string& root, const std::string& in, const std::string& out, bench::Samples& run,
                  bench::Samples& undo, long& runPeakKb, long& undoPeakKb) {
  const std::string home = root + "/home";
  std::filesystem::remove_all(home);
  bench::settle(root);
  const bench::ProcessRun moved = bench::runOrvellaOrStop(home, bench::runByTypeArgs(sourceFolders(in), out));
  bench::addRun(run, moved);
  runPeakKb = std::max(runPeakKb, moved.peakKb);
  std::printf("  program run: %.3f s (CPU %.3f s), peak resident %.1f MB\n", moved.wall, moved.cpu,
              static_cast<double>(moved.peakKb) / 1024.0);
  report("after the program's run", in, out);

  bench::settle(root);
  const bench::ProcessRun back = bench::runOrvellaOrStop(home, {"undo", "-q"});
  bench::addRun(undo, back);
  undoPeakKb = std::max(undoPeakKb, back.peakKb);
  std::printf("  program undo: %.3f s (CPU %.3f s), peak resident %.1f MB\n", back.wall, back.cpu,
              static_cast<double>(back.peakKb) / 1024.0);
  report("after the program's undo", in, out);
  ::rmdir(out.c_str());  // Undo empties the result location but leaves it
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows while a round takes minutes
  const std::string root = bench::benchRoot("cli_run_1m");
  removeTree(root);
  std::filesystem::create_directories(root);
  const int files = bench::envInt("ORVELLA_BENCH_FILES", 1000000);
  const int rounds = std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 1));
  const std::string in = root + "/in", out = root + "/out";
  if (!enoughRoom(root, files)) return 1;

  bench::Samples programRun, programUndo, loopRun, loopUndo;
  long runPeakKb = 0, undoPeakKb = 0;
  for (int r = 0; r < rounds; ++r) {
    std::printf("round %d:\n", r + 1);
    ensureFixture(root, in, out, files);
    programRound(root, in, out, programRun, programUndo, runPeakKb, undoPeakKb);
    ensureFixture(root, in, out, files);
    loopRound(root, in, out, files, loopRun, loopUndo);
    std::printf("round %d: run: program %.3f s, loop %.3f s; undo: program %.3f s, loop %.3f s\n", r + 1,
                programRun.wall.back(), loopRun.wall.back(), programUndo.wall.back(), loopUndo.wall.back());
  }
  removeTree(root);

  std::printf("undo: peak resident set %.1f MB (target under 32 MB)\n",
              static_cast<double>(undoPeakKb) / 1024.0);
  bench::printSummary("cli_run_1m_undo", files, "files", programUndo, loopUndo);
  std::printf("run: peak resident set %.1f MB (target under 32 MB)\n",
              static_cast<double>(runPeakKb) / 1024.0);
  bench::printSummary("cli_run_1m", files, "files", programRun, loopRun);
  return 0;
}
