#include "platform/movie_header.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <limits>

#include "platform/file_system.h"

namespace orvella::fs {
namespace {

constexpr std::uint32_t fourCc(const char (&s)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[3]));
}

// Movie times count from 1904-01-01 UTC.
constexpr std::uint64_t kFrom1904To1970 = 2082844800;
// A time set from a zero Unix time (1970-01-01) is no time; 2100 and later,
// like anything before 1970, is a damaged or misread field.
constexpr std::int64_t kEarliest = 86400;     // 1970-01-02 00:00:00 UTC
constexpr std::int64_t kLatest = 4102444800;  // 2100-01-01 00:00:00 UTC
// Real files have a handful of boxes at the top and in the movie box; a
// damaged one must not send us hopping through a huge file.
constexpr int kMaxTopLevelBoxes = 64;
constexpr int kMaxMovieBoxes = 64;

std::uint32_t be32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}
std::uint64_t be64(const unsigned char* p) { return std::uint64_t{be32(p)} << 32 | be32(p + 4); }

struct Box {
  std::uint32_t type = 0;
  std::uint64_t content = 0;  // where its content starts
  std::uint64_t end = 0;      // where the next box starts; may lie past the parent's end
};

// The box header at `pos` inside a parent (or file) ending at `limit`.
bool readBox(int fd, std::uint64_t pos, std::uint64_t limit, Box& box) {
  if (pos >= limit || limit - pos < 8) return false;
  unsigned char h[16];
  const std::size_t got = limit - pos >= 16 ? 16 : 8;
  if (!fs::readAt(fd, pos, h, got)) return false;
  box.type = be32(h + 4);
  std::uint64_t size = be32(h);
  std::uint64_t header = 8;
  if (size == 1) {  // a 64-bit size follows the type
    if (got < 16) return false;
    size = be64(h + 8);
    header = 16;
  } else if (size == 0) {  // up to the end of the parent
    size = limit - pos;
  }
  if (size < header) return false;
  box.content = pos + header;
  box.end = size > std::numeric_limits<std::uint64_t>::max() - pos ? std::numeric_limits<std::uint64_t>::max()
                                                                   : pos + size;
  return true;
}

// Box types are four printable ASCII letters at these levels: anything
// else is no movie (a picture or a document with a movie's extension).
bool isPrintableType(std::uint32_t type) {
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t c = (type >> shift) & 0xFF;
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

bool readMovieHeader(int fd, const Box& mvhd, std::uint64_t limit, std::int64_t& unixSeconds) {
  // Version and flags, then the creation time: 32 bits in version 0, 64 in version 1.
  unsigned char b[12];
  const std::uint64_t end = std::min(mvhd.end, limit);
  if (end - mvhd.content < 8 || !fs::readAt(fd, mvhd.content, b, 8)) return false;
  std::uint64_t created = 0;
  if (b[0] == 0) {
    created = be32(b + 4);
  } else if (b[0] == 1) {
    if (end - mvhd.content < 12 || !fs::readAt(fd, mvhd.content + 8, b + 8, 4)) return false;
    created = be64(b + 4);
  } else {
    return false;
  }
  if (created < kFrom1904To1970 + kEarliest || created >= kFrom1904To1970 + kLatest) return false;
  unixSeconds = static_cast<std::int64_t>(created - kFrom1904To1970);
  return true;
}

}  // namespace

bool movieCreationTime(int fd, std::int64_t& unixSeconds) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);

  // Hop over the top-level boxes (the media data among them, unread) to the movie box.
  std::uint64_t pos = 0;
  for (int i = 0; i < kMaxTopLevelBoxes; ++i) {
    Box box;
    if (!readBox(fd, pos, fileSize, box) || !isPrintableType(box.type)) return false;
    if (box.type == fourCc("moov")) {
      // A movie box cut short by a truncated file may still hold its header.
      const std::uint64_t movieEnd = std::min(box.end, fileSize);
      std::uint64_t child = box.content;
      for (int j = 0; j < kMaxMovieBoxes; ++j) {
        Box inner;
        if (!readBox(fd, child, movieEnd, inner) || !isPrintableType(inner.type)) return false;
        if (inner.type == fourCc("mvhd")) return readMovieHeader(fd, inner, movieEnd, unixSeconds);
        if (inner.end >= movieEnd) return false;
        child = inner.end;
      }
      return false;
    }
    if (box.end >= fileSize) return false;
    pos = box.end;
  }
  return false;
}

}  // namespace orvella::fs
