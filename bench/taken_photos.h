// Camera JPEGs for the "Date Taken" benchmarks: one made by exiv2, copied
// with each photo's own date written into its date tags and file times, in
// four DCIM folders; optionally a sidecar "IMG_n.xmp" beside each.
#pragma once

#include <stdio.h>
#include <sys/stat.h>
#include <time.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "bench_common.h"
#include "support/taken_time_files.h"

namespace orvella::bench {

constexpr std::int64_t kFirstDay = 1388577600;  // 2014-01-01 12:00 UTC
constexpr int kDays = 1000;
inline const char* const kTemplateDate = "2014:03:05 14:07:09";
// A camera's JPEG keeps a few tens of KiB of Exif, maker notes and preview
// before the picture; the picture itself is never read, so a filler stands
// in for it.
constexpr std::size_t kPhotoBytes = 64 << 10;

inline std::int64_t takenAt(int i) {
  return kFirstDay + static_cast<std::int64_t>(i * 7919LL % kDays) * 86400 + (i * 37LL % 36000) - 18000;
}

// One JPEG made by exiv2 with a date, a maker and a model; the file's
// bytes, with the offset of the date text.
inline std::string photoTemplate(const std::string& dir, std::size_t& dateAt) {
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
  bytes.resize(std::max(bytes.size(), kPhotoBytes), '\xA5');  // after the end of the picture
  return bytes;
}

// A sidecar's text of about `bytes` bytes: the photo's name and date, then
// keyword lines.
inline std::string sidecarText(const char* photo, const char* date, std::size_t bytes) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sidecar>\n  <photo name=\"";
  text.append(photo).append("\" taken=\"").append(date).append("\" rating=\"3\"/>\n  <keywords>\n");
  for (int k = 0; text.size() + 40 < bytes; ++k)
    text += "    <keyword>holiday " + std::to_string(k) + "</keyword>\n";
  text += "  </keywords>\n</sidecar>\n";
  return text;
}

// `files` photos in four folders under `in` (emptied first), each with its
// own date in every date tag and as its file time, so a run by "Date
// Taken" and one by "Last Write Time" make the same folders. With
// `sidecarBytes`, each photo has "IMG_n.xmp" of about that size beside it.
inline std::vector<std::string> makePhotos(const std::string& in, int files, std::size_t sidecarBytes = 0) {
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
    std::snprintf(name, sizeof name, "IMG_%05d.JPG", i);
    const std::string path = dirs[static_cast<std::size_t>(i % 4)] + "/" + name;
    test::writeFileAt(path, bytes);
    const struct timespec times[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    if (sidecarBytes > 0) {
      const std::string sidecar = path.substr(0, path.size() - 4) + ".xmp";
      test::writeFileAt(sidecar, sidecarText(name, date, sidecarBytes));
      ::utimensat(AT_FDCWD, sidecar.c_str(), times, 0);
    }
  }
  return dirs;
}

}  // namespace orvella::bench
