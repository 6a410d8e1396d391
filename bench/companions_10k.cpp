// 10,000 camera JPEGs moved by "Date Taken" into day folders through the Run
// button, each with a sidecar "IMG_n.xmp" of 3 KiB beside it that goes
// where its photo goes, against the same photos moved without sidecars: two
// files an item against one. Afterwards every photo's sidecar must lie in
// the photo's folder; each one elsewhere or missing is counted.
#include "bench_common.h"
#include "bench_window.h"
#include "taken_photos.h"

using namespace orvella;

namespace {

constexpr std::size_t kSidecarBytes = 3 << 10;

void programRun(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
                bench::Samples& samples) {
  bench::BenchWindow w(root);
  w.selectDateByDay(3);        // Date Taken
  w.check({"CompanionsBox"});  // companions go with their photo
  w.timedRun(sources, out, samples);
  std::printf("  %d files into %d new date folders", w.state.ClassifiedCount, w.state.NewCategoryCount);
}

// Photos in the result and those with their sidecar in the same folder.
struct Placement {
  long photos = 0, withSidecar = 0, sidecars = 0;
};
Placement placementIn(const std::string& out) {
  Placement p;
  for (const auto& e : std::filesystem::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext == ".xmp") ++p.sidecars;
    if (ext != ".JPG") continue;
    ++p.photos;
    if (std::filesystem::is_regular_file(std::filesystem::path(e.path()).replace_extension(".xmp")))
      ++p.withSidecar;
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const auto [root, files, rounds] = bench::startBench("companions_10k", 10000, true);
  QApplication app(argc, argv);

  const std::string in = root + "/in", out = root + "/out";
  bench::Samples with, without;
  long misses = 0;
  for (int r = 0; r < rounds; ++r) {
    auto sources = bench::makePhotos(in, files, kSidecarBytes);
    std::filesystem::remove_all(out);
    programRun(root, sources, out, with);
    const Placement p = placementIn(out);
    const long missed = files - p.withSidecar;
    misses += missed;
    std::printf(
        ": %ld photos and %ld sidecars in the result, %ld sidecars not beside their photo, %ld files left\n",
        p.photos, p.sidecars, missed, bench::readdirWalk(in));

    sources = bench::makePhotos(in, files);
    std::filesystem::remove_all(out);
    programRun(root, sources, out, without);
    std::printf(": %ld photos in the result, %ld files left\n", bench::readdirWalk(out),
                bench::readdirWalk(in));
    std::printf("round %d: with sidecars %.3f s (CPU %.3f s), without %.3f s (CPU %.3f s)\n", r + 1,
                with.wall.back(), with.cpu.back(), without.wall.back(), without.cpu.back());
  }
  std::filesystem::remove_all(root);
  const double a = bench::median(with.wall), b = bench::median(without.wall);
  std::printf(
      "%d photos: with sidecars median %.3f s (%.0f photos/s, CPU %.3f s), without median %.3f s "
      "(%.0f photos/s, CPU %.3f s)\n",
      files, a, files / a, bench::median(with.cpu), b, files / b, bench::median(without.cpu));
  std::printf("sidecars not beside their photo: %ld in %d rounds\n", misses, rounds);
  std::printf("cpu ratio companions_10k %.3f\n", bench::median(with.cpu) / bench::median(without.cpu));
  std::printf("ratio companions_10k %.3f\n", a / b);
  return misses == 0 ? 0 : 1;
}
