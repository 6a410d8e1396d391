// The preview benchmarks: a tree of empty files is made once per process
// (a preview touches nothing), then every round previews it through the
// Preview button of a fresh window and lists it with a plain readdir walk.
// Memory: the peak resident growth over the preview and the heap still held
// once it is done (the tree and what the view keeps of it), each per item.
// ORVELLA_BENCH_RESULT=1 previews into a result location that stands and
// whose category folders already hold as many files as go into them, under
// other names, as after an earlier import: the preview reads each once.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_common.h"
#include "bench_window.h"
#include "engine/category_keys.h"
#include "settings/settings_store.h"

namespace orvella::bench {

struct PreviewBenchSetup {
  const char* name;               // also the last line's name
  int files;                      // ORVELLA_BENCH_FILES overrides
  int folders;                    // source subfolders of the one source folder
  std::vector<std::string> exts;  // taken in turn; each belongs to a built-in type category
};

inline int runPreviewBench(int argc, char** argv, const PreviewBenchSetup& setup) {
  const std::string root = benchRoot(setup.name);
  std::filesystem::create_directories(root);
  prepareQtEnvironment(root);
  QApplication app(argc, argv);

  const int files = envInt("ORVELLA_BENCH_FILES", setup.files);
  const int rounds = std::max(1, envInt("ORVELLA_BENCH_ROUNDS", 3));
  const int folders = std::max(1, std::min(setup.folders, files));
  const std::string in = root + "/in";

  // Names longer than a short string's inline buffer, as real names mostly are.
  const Stopwatch making;
  makeEmptyFiles(in, files, folders, [&](int i) {
    char name[64];
    std::snprintf(name, sizeof name, "item_%07d.%s", i,
                  setup.exts[static_cast<std::size_t>(i) % setup.exts.size()].c_str());
    return std::string(name);
  });
  std::printf("made %d empty files in %d folders in %.1f s\n", files, folders, making.wall());
  std::string result;
  if (envInt("ORVELLA_BENCH_RESULT", 0) == 1) {
    result = root + "/out";
    EngineOptions types;
    for (std::size_t c = 0; c < kCategoryCaptions.size(); ++c)
      types.categories[c] = {true, kCategoryCaptions[c], kCategoryDefaultLists[c]};
    std::unordered_map<std::string, int> held;
    for (int i = 0; i < files; ++i) {
      const std::string& ext = setup.exts[static_cast<std::size_t>(i) % setup.exts.size()];
      const std::string folder = result + "/" + typeKey(types, "x." + ext);
      if (held[folder]++ == 0) std::filesystem::create_directories(folder);
      char name[64];
      std::snprintf(name, sizeof name, "/held_%07d.%s", i, ext.c_str());
      const int fd = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (fd >= 0) ::close(fd);
    }
    std::printf("the result location holds %d files in %zu category folders\n", files, held.size());
  }
  settle();
  readdirWalk(in);  // both sides start from a warm directory cache

  Samples program, loop;
  double peakPerItem = 0, heapPerItem = 0;
  long items = 0;
  std::size_t nodes = 0;
  for (int r = 0; r < rounds; ++r) {
    {
      BenchWindow w(root);
      w.selectCondition("by file type");
      w.checkAllTypeCategories();
      w.check({"CheckBox4"});          // include subfolders: the one source holds them all
      w.check({"CheckBox27"}, false);  // no preview limit
      w.addSourceFolders({in});
      if (!result.empty()) w.setLocation(result);
      const bool peakReset = restartPeakMemory();
      const long rss0 = procStatusKb("VmRSS");
      const std::size_t heap0 = heapInUse();
      const Stopwatch watch;
      w.preview();
      program.add(watch);
      const long hwm = procStatusKb(peakReset ? "VmHWM" : "VmRSS");
      const std::size_t heap1 = heapInUse();
      items = w.state.ItemCount;
      nodes = w.state.Preview.nodeCount();
      if (items > 0) {
        peakPerItem = std::max(peakPerItem, (hwm - rss0) * 1024.0 / static_cast<double>(items));
        heapPerItem = std::max(heapPerItem, static_cast<double>(heap1 - heap0) / static_cast<double>(items));
      }
      std::printf("  program: %ld items, %zu preview nodes, %zu categories, peak +%ld kB%s\n", items, nodes,
                  w.state.Preview.childCount(w.state.Preview.root()), hwm - rss0,
                  peakReset ? "" : " (resident after; peak reset refused)");
    }
    const Stopwatch watch;
    const long listed = readdirWalk(in);
    loop.add(watch);
    std::printf("  walk: %ld files\n", listed);
    printRound(r + 1, program, loop);
  }
  std::filesystem::remove_all(root);

  std::printf("memory per preview item: peak resident growth %.0f bytes, heap held afterwards %.0f bytes\n",
              peakPerItem, heapPerItem);
  printSummary(setup.name, static_cast<double>(items), "items", program, loop);
  return 0;
}

}  // namespace orvella::bench
