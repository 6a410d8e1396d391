#include "platform/taken_time.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <exiv2/bmffimage.hpp>
#include <exiv2/cr2image.hpp>
#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <exiv2/image.hpp>
#include <exiv2/jpgimage.hpp>
#include <exiv2/orfimage.hpp>
#include <exiv2/pngimage.hpp>
#include <exiv2/rw2image.hpp>
#include <exiv2/tiffimage.hpp>
#include <exiv2/webpimage.hpp>
#include <vector>

#include "platform/exif_block.h"
#include "platform/fd.h"
#include "platform/file_system.h"
#include "platform/movie_header.h"

namespace orvella::fs {
namespace {

// Lower case, without the dot. Photos go to exiv2 (the raw formats are TIFF,
// ORF, RW2 or, for CR3, the ISO base media format inside); movies to our
// own walk over their boxes.
constexpr std::string_view kPhotoExtensions[] = {"jpg",  "jpeg", "jpe",  "tif", "tiff", "png", "webp", "heic",
                                                 "heif", "hif",  "avif", "cr2", "cr3",  "nef", "nrw",  "arw",
                                                 "sr2",  "srf",  "dng",  "orf", "rw2",  "pef", "srw"};
constexpr std::string_view kMovieExtensions[] = {"mp4", "m4v", "mov", "qt", "3gp", "3g2"};
constexpr std::size_t kLongestExtension = 4;

// The image kinds whose exiv2 readers we use. A file found to be anything
// else (a movie named .jpg) is left to the fallback: exiv2's video readers
// would read far more than its metadata.
bool isReadImageType(int type) {
  namespace t = Exiv2::ImageType;
  return type == t::jpeg || type == t::tiff || type == t::cr2 || type == t::orf || type == t::rw2 ||
         type == t::png || type == t::webp || type == t::bmff;
}

void setUpExiv2Once() {
  static const bool ready = [] {
    // A damaged file would otherwise put a warning on stderr.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    // HEIF, AVIF and CR3 are read only when asked for.
    Exiv2::enableBMFF(true);
    return true;
  }();
  (void)ready;
}

// The first date an Exif block holds: when the picture was taken, else
// when it was digitized.
bool exifDate(const Exiv2::ExifData& exif, LocalTime& out) {
  static const Exiv2::ExifKey original("Exif.Photo.DateTimeOriginal");
  static const Exiv2::ExifKey digitized("Exif.Photo.DateTimeDigitized");
  for (const Exiv2::ExifKey* key : {&original, &digitized}) {
    const auto it = exif.findKey(*key);
    if (it != exif.end() && parseExifDateTime(it->toString(), out)) return true;
  }
  return false;
}

enum class JpegExif { Found, None, NotPlain };

struct ExifBlock {
  unsigned char head[4096];        // the file's first bytes
  std::vector<unsigned char> far;  // the block, where it reaches past them
  const unsigned char* data = nullptr;
  std::uint32_t size = 0;
};

// A JPEG keeps its Exif block in an APP1 segment among its first segments:
// a read or two finds it, and exiv2 decodes just those bytes. exiv2's own
// JPEG reader opens the file three times and reads it through a stdio
// stream, which costs about as much again as the decoding. Anything
// unusual is NotPlain and goes to exiv2's reader after all.
JpegExif readJpegExif(int fd, std::uint64_t fileSize, ExifBlock& block) {
  constexpr int kMaxSegments = 64;
  const std::size_t headSize =
      fileSize < sizeof block.head ? static_cast<std::size_t>(fileSize) : sizeof block.head;
  const unsigned char* head = block.head;
  if (headSize < 4 || !fs::readAt(fd, 0, block.head, headSize) || head[0] != 0xFF || head[1] != 0xD8) {
    return JpegExif::NotPlain;
  }
  std::uint64_t pos = 2;
  for (int i = 0; i < kMaxSegments; ++i) {
    // Marker, length, and for APP1 the identifier: "Exif\0\0".
    unsigned char seg[10];
    if (pos + sizeof seg > fileSize) return JpegExif::NotPlain;
    if (pos + sizeof seg <= headSize) {
      std::memcpy(seg, head + pos, sizeof seg);
    } else if (!fs::readAt(fd, pos, seg, sizeof seg)) {
      return JpegExif::NotPlain;
    }
    if (seg[0] != 0xFF) return JpegExif::NotPlain;
    const unsigned char marker = seg[1];
    if (marker == 0xDA || marker == 0xD9) return JpegExif::None;  // the picture begins: no Exif
    const std::uint32_t length = std::uint32_t{seg[2]} << 8 | seg[3];
    if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD8) || marker == 0xFF || length < 2) {
      return JpegExif::NotPlain;
    }
    if (marker == 0xE1 && length >= 8 && std::memcmp(seg + 4, "Exif\0\0", 6) == 0) {
      const std::uint64_t start = pos + 10;
      block.size = length - 8;
      if (start + block.size > fileSize) return JpegExif::NotPlain;
      if (start + block.size <= headSize) {
        block.data = head + start;
        return JpegExif::Found;
      }
      block.far.resize(block.size);
      if (!fs::readAt(fd, start, block.far.data(), block.size)) return JpegExif::NotPlain;
      block.data = block.far.data();
      return JpegExif::Found;
    }
    pos += 2 + length;
  }
  return JpegExif::NotPlain;
}

bool exifTakenTime(int fd, std::uint64_t fileSize, LocalTime& out) {
  setUpExiv2Once();
  try {
    ExifBlock block;
    switch (readJpegExif(fd, fileSize, block)) {
      case JpegExif::None:
        return false;
      case JpegExif::Found: {
        // The common case without exiv2: decoding every tag of the block
        // costs as much as the move of the file it dates.
        ExifDates dates;
        if (readExifDates(block.data, block.size, dates) == ExifBlockRead::Read) {
          return parseExifDateTime(dates.original, out) || parseExifDateTime(dates.digitized, out);
        }
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, block.data, block.size);
        return exifDate(exif, out);
      }
      case JpegExif::NotPlain:
        break;
    }
    // exiv2 opens by name: the descriptor's own name reaches the regular
    // file checked before, whatever happens to the path meanwhile.
    auto image = Exiv2::ImageFactory::open("/proc/self/fd/" + std::to_string(fd), false);
    if (!image.get() || !isReadImageType(image->imageType())) return false;
    image->readMetadata();
    return exifDate(image->exifData(), out);
  } catch (...) {
    // exiv2 throws on damaged files; they fall back like files without a date.
  }
  return false;
}

bool twoDigits(std::string_view s, std::size_t pos, int& v) {
  if (s[pos] < '0' || s[pos] > '9' || s[pos + 1] < '0' || s[pos + 1] > '9') return false;
  v = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
  return true;
}

}  // namespace

TakenTimeReader takenTimeReader(std::string_view path) {
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string_view::npos || path[dot] != '.') return TakenTimeReader::None;
  const std::string_view ext = path.substr(dot + 1);
  if (ext.empty() || ext.size() > kLongestExtension) return TakenTimeReader::None;
  char lower[kLongestExtension];
  for (std::size_t i = 0; i < ext.size(); ++i) {
    const char c = ext[i];
    lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view probe(lower, ext.size());
  for (std::string_view e : kPhotoExtensions) {
    if (e == probe) return TakenTimeReader::Exif;
  }
  for (std::string_view e : kMovieExtensions) {
    if (e == probe) return TakenTimeReader::Movie;
  }
  return TakenTimeReader::None;
}

bool parseExifDateTime(std::string_view text, LocalTime& out) {
  // Writers pad with blanks or leave the closing NUL in the count.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  // "YYYY:MM:DD HH:MM:SS"; '-' in the date and 'T' before the time occur
  // too. What follows (fractions, an offset) is not part of the wall clock.
  if (text.size() < 19) return false;
  const bool dateSeparators = (text[4] == ':' && text[7] == ':') || (text[4] == '-' && text[7] == '-');
  if (!dateSeparators || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':') {
    return false;
  }
  int century = 0, yy = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!twoDigits(text, 0, century) || !twoDigits(text, 2, yy) || !twoDigits(text, 5, month) ||
      !twoDigits(text, 8, day) || !twoDigits(text, 11, hour) || !twoDigits(text, 14, minute) ||
      !twoDigits(text, 17, second)) {
    return false;
  }
  const int year = century * 100 + yy;
  // "0000:00:00 00:00:00" and blanks mean no date; years before photography are placeholders.
  if (year < 1800 || hour > 23 || minute > 59 || second > 59) return false;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return false;
  out.year = year;
  out.month = month;
  out.day = day;
  out.dayOfWeek = static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding());
  out.hour = hour;
  out.minute = minute;
  out.second = second;
  return true;
}

bool takenTime(const std::string& path, LocalTime& out) {
  const TakenTimeReader reader = takenTimeReader(path);
  if (reader == TakenTimeReader::None || path.find('\0') != std::string::npos) return false;
  // Only a regular file is read: a pipe or a device with a photo's name
  // must not block the pass, and a link is an item of its own.
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (reader == TakenTimeReader::Exif)
    return exifTakenTime(fd.get(), static_cast<std::uint64_t>(st.st_size), out);
  MovieTimes times;
  if (!readMovieTimes(fd.get(), times)) return false;
  if (times.hasLocalClock) {
    out = times.localClock;
    return true;
  }
  const LocalTime local = toLocalTime(times.creation);
  if (local.month == 0) return false;
  out = local;
  return true;
}

}  // namespace orvella::fs
