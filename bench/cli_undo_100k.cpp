// `orvella undo -q` of a move by type of 100,000 files of 1 KiB, timed as a
// whole process from its start to its exit, against a plain loop of
// no-replace renames back of the journal's pairs, last first, and the
// emptied category folders removed. Each side's run is made by
// `orvella run`, untimed.
#include <cstdio>
#include <set>

#include "bench_common.h"
#include "cli_process.h"
#include "support/journal_file.h"

using namespace orvella;

namespace {

constexpr int kFolders = 4;
constexpr std::size_t kFileBytes = 1024;
// Every extension belongs to a built-in category, so every file moves.
const std::vector<std::string> kExts = {"mp3", "jpg", "avi", "exe", "txt", "png", "doc", "wav", "zip"};

// Fresh sources and a fresh home, moved by type by the program, untimed.
void moveByType(const std::string& root, int files) {
  const std::string in = root + "/in", out = root + "/out", home = root + "/home";
  std::filesystem::remove_all(home);
  std::filesystem::remove_all(out);
  const auto sources = bench::makeSources(in, files, kFolders, kExts, kFileBytes);
  bench::runOrvellaOrStop(home, bench::runByTypeArgs(sources, out));
}

std::string journalOf(const std::string& root) { return root + "/home/share/Quenbrook/Orvella/undo.udo"; }

void report(const char* who, const std::string& root) {
  const std::string out = root + "/out";
  std::printf("  %s: %ld back in the sources, %ld left in the result, result %s\n", who,
              bench::readdirWalk(root + "/in"), bench::readdirWalk(out),
              std::filesystem::exists(out) && std::filesystem::is_empty(out) ? "emptied" : "not emptied");
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string root = bench::benchRoot("cli_undo_100k");
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const int files = bench::envInt("ORVELLA_BENCH_FILES", 100000);
  const int rounds = std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 3));

  bench::Samples program, loop;
  long peakKb = 0;
  for (int r = 0; r < rounds; ++r) {
    moveByType(root, files);
    bench::settle(root);
    const bench::ProcessRun undo = bench::runOrvellaOrStop(root + "/home", {"undo", "-q"});
    bench::addRun(program, undo);
    peakKb = std::max(peakKb, undo.peakKb);
    report("program", root);

    moveByType(root, files);
    const auto pairs = test::journalPairs(journalOf(root));
    // The folders the pairs came from, to be removed once emptied, as Undo does.
    std::set<std::string> folders;
    for (const auto& [source, destination] : pairs)
      folders.insert(destination.substr(0, destination.rfind('/')));
    bench::settle(root);
    const bench::Stopwatch watch;
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
      ::renameat2(AT_FDCWD, it->second.c_str(), AT_FDCWD, it->first.c_str(), RENAME_NOREPLACE);
    for (const std::string& f : folders) ::rmdir(f.c_str());
    loop.add(watch);
    report("loop", root);
    bench::printRound(r + 1, program, loop);
  }
  std::filesystem::remove_all(root);
  std::printf("peak resident set of the program %.1f MB\n", static_cast<double>(peakKb) / 1024.0);
  bench::printSummary("cli_undo_100k", files, "files", program, loop);
  return 0;
}
