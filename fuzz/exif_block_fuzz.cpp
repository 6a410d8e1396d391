// The Exif block reader against exiv2 on any bytes: where the reader takes
// a block as plain, exiv2 must find the same two dates in it. A block the
// reader passes over goes to exiv2 anyway, so only agreement matters here.
#include <cstddef>
#include <cstdint>
#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <string>

#include "fuzz_check.h"
#include "platform/exif_block.h"

namespace {

// What exiv2's value text gives: the characters up to the first NUL.
std::string exiv2Text(const Exiv2::ExifData& exif, const char* key) {
  const auto it = exif.findKey(Exiv2::ExifKey(key));
  if (it == exif.end()) return {};
  const std::string text = it->toString();
  return text.substr(0, text.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    return true;
  }();
  (void)quiet;
  orvella::fs::ExifDates dates;
  if (orvella::fs::readExifDates(data, size, dates) != orvella::fs::ExifBlockRead::Read) return 0;
  Exiv2::ExifData exif;
  try {
    Exiv2::ExifParser::decode(exif, data, size);
  } catch (...) {
    return 0;  // exiv2 gives up on some blocks that hold the dates plainly
  }
  FUZZ_CHECK(exiv2Text(exif, "Exif.Photo.DateTimeOriginal") == dates.original);
  FUZZ_CHECK(exiv2Text(exif, "Exif.Photo.DateTimeDigitized") == dates.digitized);
  return 0;
}
