// Undo of a real move by type of 100,000 small files through the same code
// the Undo button uses, against a plain loop of no-replace renames back of
// the journal's pairs. Every round first runs the move again, untimed.
#include <stdio.h>

#include <set>

#include "bench_common.h"
#include "bench_window.h"
#include "support/journal_file.h"

using namespace orvella;

namespace {

// Every extension belongs to a built-in category, so every file moves.
const std::vector<std::string> kExts = {"mp3", "jpg", "avi", "exe", "txt", "png", "doc", "wav", "zip"};

// Moves the sources into the result location by type, untimed. Returns the
// journal's path.
std::string moveByType(bench::BenchWindow& w, const std::vector<std::string>& sources,
                       const std::string& out) {
  w.selectCondition("by file type");
  w.checkAllTypeCategories();
  w.addSourceFolders(sources);
  w.setLocation(out);
  w.run();
  return w.window.commands().journalPath();
}

void programUndo(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
                 bench::Samples& samples) {
  bench::BenchWindow w(root);
  moveByType(w, sources, out);
  const int moved = w.state.ClassifiedCount;
  bench::settle();
  const bench::Stopwatch watch;
  w.undo();
  samples.add(watch);
  std::printf("  program: %d files moved, %ld back in the sources, %ld left in the result, result %s\n",
              moved, bench::readdirWalk(root + "/in"), bench::readdirWalk(out),
              std::filesystem::exists(out) && std::filesystem::is_empty(out) ? "emptied" : "not emptied");
}

void plainLoop(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
               bench::Samples& samples) {
  std::vector<std::pair<std::string, std::string>> pairs;
  {
    bench::BenchWindow w(root);
    pairs = test::journalPairs(moveByType(w, sources, out));
  }
  // The folders the pairs came from, to be removed once emptied, as Undo does.
  std::set<std::string> folders;
  for (const auto& [source, destination] : pairs)
    folders.insert(destination.substr(0, destination.rfind('/')));
  bench::settle();
  const bench::Stopwatch watch;
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    ::renameat2(AT_FDCWD, it->second.c_str(), AT_FDCWD, it->first.c_str(), RENAME_NOREPLACE);
  }
  for (const std::string& f : folders) ::rmdir(f.c_str());
  samples.add(watch);
  std::printf("  loop: %zu pairs, %ld back in the sources\n", pairs.size(), bench::readdirWalk(root + "/in"));
}

}  // namespace

int main(int argc, char** argv) {
  const auto [root, files, rounds] = bench::startBench("undo_100k", 100000);
  QApplication app(argc, argv);

  const std::string out = root + "/out";
  bench::Samples program, loop;
  for (int r = 0; r < rounds; ++r) {
    auto sources = bench::makeSources(root + "/in", files, 4, kExts);
    std::filesystem::remove_all(out);
    programUndo(root, sources, out, program);
    sources = bench::makeSources(root + "/in", files, 4, kExts);
    std::filesystem::remove_all(out);
    plainLoop(root, sources, out, loop);
    bench::printRound(r + 1, program, loop);
  }
  std::filesystem::remove_all(root);
  bench::printSummary("undo_100k", files, "files", program, loop);
  return 0;
}
