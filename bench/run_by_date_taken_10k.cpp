// 10,000 camera JPEGs moved by date ("year-month-day") through the Run
// button: once by "Date Taken" (each file's Exif date read) and once by
// "Last Write Time" (the same dates as file times), side by side. Then the
// same files sorted by exiftool into date folders, when it is installed, for
// the files per second of a tool that reads every tag.
#include "bench_common.h"
#include "bench_window.h"
#include "taken_photos.h"

using namespace orvella;

namespace {

void programRun(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
                int timeKind, bench::Samples& samples) {
  bench::BenchWindow w(root);
  w.selectDateByDay(timeKind);
  w.timedRun(sources, out, samples);
  std::printf("  %s: %d files into %d new date folders\n", timeKind == 3 ? "Date Taken" : "Last Write Time",
              w.state.ClassifiedCount, w.state.NewCategoryCount);
}

}  // namespace

int main(int argc, char** argv) {
  const auto [root, files, rounds] = bench::startBench("run_by_date_taken_10k", 10000, true);
  QApplication app(argc, argv);

  const std::string in = root + "/in", out = root + "/out";
  bench::Samples taken, written;
  for (int r = 0; r < rounds; ++r) {
    auto sources = bench::makePhotos(in, files);
    std::filesystem::remove_all(out);
    programRun(root, sources, out, 3, taken);
    sources = bench::makePhotos(in, files);
    std::filesystem::remove_all(out);
    programRun(root, sources, out, 2, written);
    std::printf("round %d: Date Taken %.3f s (CPU %.3f s), Last Write Time %.3f s (CPU %.3f s)\n", r + 1,
                taken.wall.back(), taken.cpu.back(), written.wall.back(), written.cpu.back());
  }
  const double t = bench::median(taken.wall), w = bench::median(written.wall);
  std::printf(
      "%d photos: Date Taken median %.3f s (%.0f files/s), Last Write Time median %.3f s (%.0f files/s)\n",
      files, t, files / t, w, files / w);

  if (bench::haveProgram("exiftool")) {
    const auto sources = bench::makePhotos(in, files);
    std::filesystem::remove_all(out);
    std::vector<std::string> args = {
        "exiftool", "-q", "-q", "-d", out + "/%Y/%m/%d", "-Directory<DateTimeOriginal"};
    args.insert(args.end(), sources.begin(), sources.end());
    bench::settle();
    const bench::Stopwatch watch;
    const int rc = bench::runProgram(args, true);
    const double e = watch.wall();
    std::printf("exiftool (exit %d): %.3f s (%.0f files/s); Date Taken is %.0f times as fast\n", rc, e,
                files / e, e / t);
  } else {
    std::printf("exiftool: not installed (Debian's libimage-exiftool-perl), not compared\n");
  }
  std::filesystem::remove_all(root);
  std::printf("cpu ratio run_by_date_taken_10k %.3f\n",
              bench::median(taken.cpu) / bench::median(written.cpu));
  std::printf("ratio run_by_date_taken_10k %.3f\n", t / w);
  return 0;
}
