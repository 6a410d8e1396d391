// The two dates of an Exif block (a TIFF structure: a byte order mark, IFD0,
// and the Exif IFD it points to), read straight from its bytes. A JPEG's
// block is read this way; anything this reader does not find plain goes to
// exiv2.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvella::fs {

struct ExifDates {
  // The texts of DateTimeOriginal and DateTimeDigitized up to their first
  // NUL; empty when the tag is missing.
  std::string_view original, digitized;
};

enum class ExifBlockRead {
  Read,      // the structure is plain: `dates` holds what it has
  NotPlain,  // an offset, a count or a type this reader does not take
};

// Looks only inside `data`: every offset and count is checked against
// `size` before use.
ExifBlockRead readExifDates(const unsigned char* data, std::size_t size, ExifDates& dates);

}  // namespace orvella::fs
