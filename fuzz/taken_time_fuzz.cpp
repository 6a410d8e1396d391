// Taken times on any bytes: as a photo (exiv2 behind it) and as a movie
// (our own box walk), and as Exif date text. Nothing may crash or hang, and
// a time given is always a real calendar time.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_file.h"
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
  return extension == "jpg" ? photo : movie;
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
  for (std::string_view extension : {"jpg", "mp4"}) {
    const std::string& path = inputPath(extension);
    orvella::fuzz::writeRealFile(path, data, size);
    fs::LocalTime taken;
    if (fs::takenTime(path, taken)) checkTime(taken);
  }
  return 0;
}
