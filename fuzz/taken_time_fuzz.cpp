// Taken times on any bytes: as a photo (exiv2 behind it) and as a movie
// (our own box walk), as the metadata box of a movie with a sound movie
// header, and as Exif and movie date text. Nothing may crash or hang, a
// time given is always a real calendar time, and metadata however damaged
// never costs a movie its header's time.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "platform/movie_header.h"
#include "platform/taken_time.h"

namespace {

// The reader goes by the extension and exiv2 by the content, so one name
// per reader reaches every format: a JPEG name also takes TIFF, PNG, WebP,
// HEIF and CR3 bytes. The file is a real one (the reader refuses links)
// in a memory-backed folder.
const std::string& inputPath(std::string_view extension) {
  static const std::string base = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  std::string("/orvella-taken-fuzz-") + std::to_string(::getpid());
  static const std::string photo = base + ".jpg";
  static const std::string movie = base + ".mp4";
  static const std::string quickTime = base + ".mov";
  return extension == "jpg" ? photo : extension == "mp4" ? movie : quickTime;
}

std::string box(const char* type, std::string_view content) {
  const auto size = static_cast<std::uint32_t>(8 + content.size());
  std::string b;
  for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((size >> shift) & 0xFF);
  return b + std::string(type, 4) + std::string(content);
}

// A movie whose movie box holds a header with a plausible time and `meta`
// as the content of its metadata box, or of the one in its user data.
std::string movieAround(std::string_view meta, bool inUserData) {
  // Version 0: flags, then created 2015-01-01 (1904-based), modified, scale, duration.
  const std::string header = box("mvhd", std::string("\0\0\0\0\xD0\xCA\x3E\x80\xD0\xCA\x3E\x80"
                                                     "\0\0\x03\xE8\0\0\x13\x88",
                                                     20) +
                                             std::string(80, '\0'));
  const std::string metaBox = box("meta", meta);
  return box("ftyp", std::string_view("qt  \0\0\0\0qt  ", 12)) +
         box("moov", header + (inUserData ? box("udta", metaBox) : metaBox));
}

void checkTime(const orvella::fs::LocalTime& t) {
  FUZZ_CHECK(t.month >= 1 && t.month <= 12);
  FUZZ_CHECK(t.day >= 1 && t.day <= 31);
  FUZZ_CHECK(t.dayOfWeek >= 0 && t.dayOfWeek <= 6);
  FUZZ_CHECK(t.hour >= 0 && t.hour <= 23);
  FUZZ_CHECK(t.minute >= 0 && t.minute <= 59);
  FUZZ_CHECK(t.second >= 0 && t.second <= 59);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  fs::LocalTime t;
  if (fs::parseExifDateTime(std::string_view(reinterpret_cast<const char*>(data), size), t)) {
    checkTime(t);
    FUZZ_CHECK(t.year >= 1800 && t.year <= 9999);
  }
  if (fs::parseMovieLocalDate(std::string_view(reinterpret_cast<const char*>(data), size), t)) {
    checkTime(t);
    FUZZ_CHECK(t.year >= 1970 && t.year <= 2099);
  }
  for (std::string_view extension : {"jpg", "mp4"}) {
    const std::string& path = inputPath(extension);
    orvella::fuzz::writeRealFile(path, data, size);
    fs::LocalTime taken;
    if (fs::takenTime(path, taken)) checkTime(taken);
  }
  for (const bool inUserData : {false, true}) {
    const std::string movie =
        movieAround(std::string_view(reinterpret_cast<const char*>(data), size), inUserData);
    const std::string& path = inputPath("mov");
    orvella::fuzz::writeRealFile(path, reinterpret_cast<const std::uint8_t*>(movie.data()), movie.size());
    fs::LocalTime taken;
    FUZZ_CHECK(fs::takenTime(path, taken));
    checkTime(taken);
  }
  return 0;
}
