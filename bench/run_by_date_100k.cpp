// A real move by date ("year-month-day", e.g. "2014-3-5") of 100,000 files
// with varied modification times through the same code the Run button uses,
// against a plain loop doing one statx and one no-replace rename per file
// into the same date folders, making each folder when first needed.
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>

#include "bench_common.h"
#include "bench_window.h"

using namespace orvella;

namespace {

constexpr std::int64_t kFirstDay = 1388577600;  // 2014-01-01 12:00 UTC
constexpr int kDays = 1000;                     // spread over nearly three years

std::vector<std::string> makeDatedSources(const std::string& in, int files) {
  return bench::makeEmptyFiles(
      in, files, 4, [](int i) { return "file" + std::to_string(i) + ".dat"; },
      [](int i) {
        // Days in a scattered order, times of day within some hours of noon.
        return kFirstDay + static_cast<std::int64_t>(i * 7919LL % kDays) * 86400 + (i * 37LL % 36000) - 18000;
      });
}

// Returns the date folders it made.
int plainLoop(const std::vector<std::string>& sources, const std::string& out, bench::Samples& samples) {
  ::mkdir(out.c_str(), 0777);
  // One flag per (year, month, day): the folder is known to exist.
  static bool made[200 * 12 * 31];
  std::memset(made, 0, sizeof made);
  int folders = 0;
  bench::settle();
  const bench::Stopwatch watch;
  char from[4096], folder[4096], to[sizeof folder + 256];
  for (const std::string& dir : sources) {
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = ::readdir(d)) {
      if (e->d_type != DT_REG) continue;
      std::snprintf(from, sizeof from, "%s/%s", dir.c_str(), e->d_name);
      struct statx sx;
      if (::statx(AT_FDCWD, from, AT_SYMLINK_NOFOLLOW, STATX_MTIME, &sx) != 0) continue;
      const time_t t = sx.stx_mtime.tv_sec;
      struct tm tm;
      ::localtime_r(&t, &tm);
      const int day = ((tm.tm_year - 70) * 12 + tm.tm_mon) * 31 + tm.tm_mday - 1;
      std::snprintf(folder, sizeof folder, "%s/%d-%d-%d", out.c_str(), tm.tm_year + 1900, tm.tm_mon + 1,
                    tm.tm_mday);
      if (day < 0 || day >= static_cast<int>(sizeof made) || !made[day]) {
        if (::mkdir(folder, 0777) == 0) ++folders;
        if (day >= 0 && day < static_cast<int>(sizeof made)) made[day] = true;
      }
      std::snprintf(to, sizeof to, "%s/%s", folder, e->d_name);
      ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    }
    ::closedir(d);
  }
  samples.add(watch);
  return folders;
}

void programRun(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
                bench::Samples& samples) {
  bench::BenchWindow w(root);
  w.selectDateByDay(2);  // last write time
  w.timedRun(sources, out, samples);
  std::printf("  program: %d files classified into %d new date folders\n", w.state.ClassifiedCount,
              w.state.NewCategoryCount);
}

}  // namespace

int main(int argc, char** argv) {
  const auto [root, files, rounds] = bench::startBench("run_by_date_100k", 100000);
  QApplication app(argc, argv);

  const std::string out = root + "/out";
  bench::Samples program, loop;
  for (int r = 0; r < rounds; ++r) {
    auto sources = makeDatedSources(root + "/in", files);
    std::filesystem::remove_all(out);
    programRun(root, sources, out, program);
    sources = makeDatedSources(root + "/in", files);
    std::filesystem::remove_all(out);
    std::printf("  loop: %d date folders made\n", plainLoop(sources, out, loop));
    bench::printRound(r + 1, program, loop);
  }
  std::filesystem::remove_all(root);
  bench::printSummary("run_by_date_100k", files, "files", program, loop);
  return 0;
}
