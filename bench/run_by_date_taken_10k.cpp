// 10,000 camera JPEGs moved by date ("year-month-day") through the Run
// button: once by "Date Taken" (each file's Exif date read) and once by
// "Last Write Time" (the same dates as file times), side by side. Then the
// same files sorted by exiftool into date folders, when it is installed, for
// the files per second of a tool that reads every tag.
#include <stdio.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "bench_common.h"
#include "bench_window.h"
#include "support/taken_time_files.h"

using namespace orvella;

namespace {

constexpr std::int64_t kFirstDay = 1388577600;  // 2014-01-01 12:00 UTC
constexpr int kDays = 1000;
const char* const kTemplateDate = "2014:03:05 14:07:09";
// A camera's JPEG keeps a few tens of KiB of Exif, maker notes and preview
// before the picture; the picture itself is never read, so a filler stands
// in for it.
constexpr std::size_t kFileBytes = 64 << 10;

std::int64_t takenAt(int i) {
  return kFirstDay + static_cast<std::int64_t>(i * 7919LL % kDays) * 86400 + (i * 37LL % 36000) - 18000;
}

// One JPEG made by exiv2 with a date, a maker and a model; the file's
// bytes, with the offset of the date text.
std::string photoTemplate(const std::string& dir, std::size_t& dateAt) {
  const std::string path = dir + "/template.jpg";
  test::writeJpeg(path, {{"Exif.Image.Make", "Camera maker"},
                         {"Exif.Image.Model", "Model 1"},
                         {"Exif.Image.DateTime", kTemplateDate},
                         {"Exif.Photo.DateTimeOriginal", kTemplateDate},
                         {"Exif.Photo.DateTimeDigitized", kTemplateDate}});
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::unlink(path.c_str());
  dateAt = bytes.find(kTemplateDate);
  if (dateAt == std::string::npos) throw std::runtime_error("no date in the template");
  bytes.resize(std::max(bytes.size(), kFileBytes), '\xA5');  // after the end of the picture
  return bytes;
}

// The photos, each with its own date in every date tag and as its file time
// (so both runs make the same folders).
std::vector<std::string> makePhotos(const std::string& in, int files) {
  std::filesystem::remove_all(in);
  std::filesystem::create_directories(in);
  std::size_t dateAt = 0;
  std::string bytes = photoTemplate(in, dateAt);
  std::vector<std::size_t> dates;
  for (std::size_t at = bytes.find(kTemplateDate); at != std::string::npos && at < 4096;
       at = bytes.find(kTemplateDate, at + 1)) {
    dates.push_back(at);
  }
  std::vector<std::string> dirs;
  for (int d = 0; d < 4; ++d) {
    dirs.push_back(in + "/DCIM" + std::to_string(100 + d));
    std::filesystem::create_directories(dirs.back());
  }
  for (int i = 0; i < files; ++i) {
    const time_t t = static_cast<time_t>(takenAt(i));
    struct tm tm;
    ::localtime_r(&t, &tm);
    char date[64];
    std::snprintf(date, sizeof date, "%04d:%02d:%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    for (const std::size_t at : dates) bytes.replace(at, 19, date);
    char name[32];
    std::snprintf(name, sizeof name, "/IMG_%05d.JPG", i);
    const std::string path = dirs[static_cast<std::size_t>(i % 4)] + name;
    test::writeFileAt(path, bytes);
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
  return dirs;
}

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
    auto sources = makePhotos(in, files);
    std::filesystem::remove_all(out);
    programRun(root, sources, out, 3, taken);
    sources = makePhotos(in, files);
    std::filesystem::remove_all(out);
    programRun(root, sources, out, 2, written);
    std::printf("round %d: Date Taken %.3f s (CPU %.3f s), Last Write Time %.3f s (CPU %.3f s)\n", r + 1,
                taken.wall.back(), taken.cpu.back(), written.wall.back(), written.cpu.back());
  }
  const double t = bench::median(taken.wall), w = bench::median(written.wall);
  std::printf("%d photos: Date Taken median %.3f s (%.0f files/s), Last Write Time median %.3f s (%.0f files/s)\n",
              files, t, files / t, w, files / w);

  if (bench::haveProgram("exiftool")) {
    const auto sources = makePhotos(in, files);
    std::filesystem::remove_all(out);
    std::vector<std::string> args = {"exiftool", "-q", "-q", "-d", out + "/%Y/%m/%d", "-Directory<DateTimeOriginal"};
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
  std::printf("cpu ratio run_by_date_taken_10k %.3f\n", bench::median(taken.cpu) / bench::median(written.cpu));
  std::printf("ratio run_by_date_taken_10k %.3f\n", t / w);
  return 0;
}
