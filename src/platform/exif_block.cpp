/*
 * Finds the two dates by walking from IFD0 to the Exif IFD, copying no text: the views handed out
 * point into the caller's bytes, which must outlive them. readExifDates takes the byte order from
 * the first two bytes and gives it to a Block, which bounds-checks the reads that follow. A table
 * must pass ifd() before its entries are walked. On NotPlain one date may already be filled in, so
 * only the return value tells whether `dates` counts.
 */
#include "platform/exif_block.h"

#include <cstdint>
#include <cstring>

namespace orvella::fs {
namespace {

constexpr std::uint16_t kExifIfdPointer = 0x8769;
constexpr std::uint16_t kDateTimeOriginal = 0x9003;
constexpr std::uint16_t kDateTimeDigitized = 0x9004;
constexpr std::uint16_t kTypeAscii = 2;
constexpr std::uint16_t kTypeLong = 4;
constexpr std::uint16_t kTypeIfd = 13;
constexpr std::size_t kEntryBytes = 12;

class Block {
 public:
  Block(const unsigned char* data, std::size_t size, bool bigEndian)
      : m_data(data), m_size(size), m_big(bigEndian) {}

  bool u16(std::size_t at, std::uint16_t& v) const {
    // The order matters: with `at` past the end, the unsigned m_size - at would wrap to a huge
    // number and pass the second test.
    if (at > m_size || m_size - at < 2) return false;
    const unsigned char* p = m_data + at;
    v = m_big ? static_cast<std::uint16_t>(p[0] << 8 | p[1]) : static_cast<std::uint16_t>(p[1] << 8 | p[0]);
    return true;
  }
  bool u32(std::size_t at, std::uint32_t& v) const {
    if (at > m_size || m_size - at < 4) return false;
    const unsigned char* p = m_data + at;
    v = m_big ? std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]
              : std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    return true;
  }
  // The entries of the IFD at `at`, or false when they do not all lie inside.
  bool ifd(std::size_t at, std::uint16_t& count) const {
    // A successful u16 proves two bytes remain at `at`, so the subtraction cannot wrap.
    return u16(at, count) && m_size - at - 2 >= std::size_t{count} * kEntryBytes;
  }
  // An ASCII value's text up to its first NUL; false when it does not lie inside.
  bool ascii(std::size_t entry, std::string_view& text) const {
    std::uint32_t count = 0;
    if (!u32(entry + 4, count)) return false;
    std::size_t at = entry + 8;
    // Up to four bytes sit in the entry itself; a 20-byte date does not fit, so the field holds
    // its offset from the block's start.
    if (count > 4) {
      std::uint32_t offset = 0;
      if (!u32(entry + 8, offset)) return false;
      at = offset;
    }
    if (at > m_size || m_size - at < count) return false;
    const char* p = reinterpret_cast<const char*>(m_data + at);
    const void* nul = std::memchr(p, 0, count);
    text = std::string_view(p, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - p) : count);
    return true;
  }

 private:
  const unsigned char* m_data;
  std::size_t m_size;
  bool m_big;
};

}  // namespace

ExifBlockRead readExifDates(const unsigned char* data, std::size_t size, ExifDates& dates) {
  dates = {};
  if (size < 8) return ExifBlockRead::NotPlain;
  bool big = false;
  if (data[0] == 'M' && data[1] == 'M') {
    big = true;
  } else if (data[0] != 'I' || data[1] != 'I') {
    return ExifBlockRead::NotPlain;
  }
  const Block block(data, size, big);
  std::uint16_t magic = 0, count = 0, tag = 0, type = 0;
  std::uint32_t ifd0 = 0, exifIfd = 0, valueCount = 0;
  if (!block.u16(2, magic) || magic != 42 || !block.u32(4, ifd0) || !block.ifd(ifd0, count)) {
    return ExifBlockRead::NotPlain;
  }
  bool found = false;
  // With ifd0 = 8 and count = 2, entries start at 10 and 22 and `end` is 34. The reads inside go
  // unchecked because ifd() has covered this range.
  for (std::size_t e = ifd0 + 2, end = e + count * kEntryBytes; e < end; e += kEntryBytes) {
    block.u16(e, tag);
    if (tag != kExifIfdPointer) continue;
    block.u16(e + 2, type);
    block.u32(e + 4, valueCount);
    // Two pointers, or one of another type, are left to exiv2's judgement.
    if (found || (type != kTypeLong && type != kTypeIfd) || valueCount != 1) return ExifBlockRead::NotPlain;
    block.u32(e + 8, exifIfd);
    found = true;
  }
  if (!found) return ExifBlockRead::Read;  // no Exif IFD: no dates
  // From here `count` belongs to the Exif IFD, no longer to IFD0.
  if (exifIfd == ifd0 || !block.ifd(exifIfd, count)) return ExifBlockRead::NotPlain;
  bool seen[2] = {false, false};
  for (std::size_t e = exifIfd + 2, end = e + count * kEntryBytes; e < end; e += kEntryBytes) {
    block.u16(e, tag);
    if (tag != kDateTimeOriginal && tag != kDateTimeDigitized) continue;
    const bool original = tag == kDateTimeOriginal;
    block.u16(e + 2, type);
    // `original` indexes `seen` as 0 or 1, so a repeated tag is refused before ascii() could
    // overwrite the first text.
    if (type != kTypeAscii || seen[original] || !block.ascii(e, original ? dates.original : dates.digitized)) {
      return ExifBlockRead::NotPlain;
    }
    seen[original] = true;
  }
  return ExifBlockRead::Read;
}

}  // namespace orvella::fs
