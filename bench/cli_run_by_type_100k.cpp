// `orvella run SOURCES --by type --to OUT -q` moving 100,000 files of 1 KiB,
// timed as a whole process from its start to its exit, against the plain
// loop run_by_type_100k uses (readdir plus one no-replace rename a file).
// For reference only, the same moves by find and mv, one find a category.
#include <cstdio>
#include <map>

#include "bench_common.h"
#include "cli_process.h"
#include "type_loop.h"

using namespace orvella;

namespace {

constexpr int kFolders = 4;
constexpr std::size_t kFileBytes = 1024;
// Every extension belongs to a built-in category, so every file moves.
const std::vector<std::string> kExts = {"mp3", "jpg", "avi", "exe", "txt", "png", "doc", "wav", "zip"};

// The time of `find IN -type f -name '*.EXT' -exec mv -n -t DIR {} +` for
// each extension of each category, summed by category.
std::map<std::string, double> findAndMove(const std::string& in, const std::string& out) {
  std::map<std::string, double> byCategory;
  for (const std::string& ext : kExts) {
    const std::string name = "x." + ext;
    const char* category = bench::typeFolderOf(name.c_str());
    const std::string folder = out + "/" + category;
    std::filesystem::create_directories(folder);
    const bench::Stopwatch watch;
    const int rc = bench::runProgram(
        {"find", in, "-type", "f", "-name", "*." + ext, "-exec", "mv", "-n", "-t", folder, "{}", "+"});
    byCategory[category] += watch.wall();
    if (rc != 0) std::fprintf(stderr, "find for *.%s ended with %d\n", ext.c_str(), rc);
  }
  return byCategory;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string root = bench::benchRoot("cli_run_by_type_100k");
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const int files = bench::envInt("ORVELLA_BENCH_FILES", 100000);
  const int rounds = std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 3));
  const std::string in = root + "/in", out = root + "/out", home = root + "/home";
  const bool haveFind = bench::haveProgram("find") && bench::haveProgram("mv");

  bench::Samples program, loop;
  std::vector<double> finds;
  long peakKb = 0;
  for (int r = 0; r < rounds; ++r) {
    // A fresh home each round: no history of earlier rounds to keep.
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(out);
    auto sources = bench::makeSources(in, files, kFolders, kExts, kFileBytes);
    bench::settle(root);
    const bench::ProcessRun run = bench::runOrvellaOrStop(home, bench::runByTypeArgs(sources, out));
    bench::addRun(program, run);
    peakKb = std::max(peakKb, run.peakKb);
    std::printf("  program: %ld files left in the sources, %ld in the result, peak resident %.1f MB\n",
                bench::readdirWalk(in), bench::readdirWalk(out), static_cast<double>(run.peakKb) / 1024.0);

    std::filesystem::remove_all(out);
    sources = bench::makeSources(in, files, kFolders, kExts, kFileBytes);
    bench::settle(root);
    const double cpu0 = bench::cpuSeconds();
    const double wall = bench::typeLoop(sources, out);
    loop.wall.push_back(wall);
    loop.cpu.push_back(bench::cpuSeconds() - cpu0);
    bench::printRound(r + 1, program, loop);

    if (haveFind) {
      std::filesystem::remove_all(out);
      bench::makeSources(in, files, kFolders, kExts, kFileBytes);
      bench::settle(root);
      double total = 0;
      std::string line;
      for (const auto& [category, seconds] : findAndMove(in, out)) {
        total += seconds;
        char part[96];
        std::snprintf(part, sizeof part, ", %s %.3f s", category.c_str(), seconds);
        line += part;
      }
      finds.push_back(total);
      std::printf("  reference: find and mv %.3f s (%ld files moved)%s\n", total, bench::readdirWalk(out),
                  line.c_str());
    }
  }
  std::filesystem::remove_all(root);
  if (!finds.empty())
    std::printf("reference: find and mv median %.3f s, %.2f times the program\n", bench::median(finds),
                bench::median(finds) / bench::median(program.wall));
  std::printf("peak resident set of the program %.1f MB\n", static_cast<double>(peakKb) / 1024.0);
  bench::printSummary("cli_run_by_type_100k", files, "files", program, loop);
  return 0;
}
