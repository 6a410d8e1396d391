#include "platform/movie_header.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <limits>

#include "platform/file_system.h"
#include "platform/taken_time.h"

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
// Real files have a handful of boxes at the top, in the movie box, in its
// user data and in a metadata box; a damaged one must not send us hopping
// through a huge file.
constexpr int kMaxTopLevelBoxes = 64;
constexpr int kMaxMovieBoxes = 64;
constexpr int kMaxUserDataBoxes = 64;
constexpr int kMaxMetaBoxes = 16;
constexpr int kMaxItems = 64;
constexpr int kMaxItemBoxes = 8;
// A key table of a few dozen names takes a few KiB; a date text, some 30 bytes.
constexpr std::uint64_t kMaxKeysBytes = 16 * 1024;
constexpr std::uint64_t kMaxDateBytes = 64;

constexpr std::string_view kCreationDateKey = "com.apple.quicktime.creationdate";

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

// Calls `visit(box, end)` for each box from `pos` up to `limit`, at most
// `maxBoxes` of them, with `end` the box's end within the parent; stops
// where `visit` returns false or the boxes are damaged. With `printable`,
// a box whose type is no four letters is damage too.
template <typename Visit>
void forEachBox(int fd, std::uint64_t pos, std::uint64_t limit, int maxBoxes, bool printable,
                const Visit& visit) {
  for (int i = 0; i < maxBoxes; ++i) {
    Box box;
    if (!readBox(fd, pos, limit, box) || (printable && !isPrintableType(box.type))) return;
    const std::uint64_t end = std::min(box.end, limit);
    if (!visit(box, end) || end >= limit) return;
    pos = end;
  }
}

bool readMovieHeader(int fd, const Box& mvhd, std::uint64_t end, std::int64_t& unixSeconds) {
  // Version and flags, then the creation time: 32 bits in version 0, 64 in version 1.
  unsigned char b[12];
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

// The number (from 1) of the creation date key in a "keys" box: version and
// flags, the count, then per key its size (counting these 8 bytes), its
// namespace ("mdta") and its name. 0 when it is not there or the table is
// damaged before it.
std::uint32_t creationDateKeyIndex(int fd, const Box& keys, std::uint64_t end) {
  const std::uint64_t size = end - keys.content;
  if (size < 8 || size > kMaxKeysBytes) return 0;
  unsigned char table[kMaxKeysBytes];
  if (!fs::readAt(fd, keys.content, table, static_cast<std::size_t>(size))) return 0;
  const std::uint32_t count = be32(table + 4);
  std::uint64_t pos = 8;
  for (std::uint32_t index = 1; index <= count && size - pos >= 8; ++index) {
    const std::uint32_t keySize = be32(table + pos);
    if (keySize < 8 || keySize > size - pos) return 0;
    const std::string_view name(reinterpret_cast<const char*>(table + pos + 8), keySize - 8);
    if (be32(table + pos + 4) == fourCc("mdta") && name == kCreationDateKey) return index;
    pos += keySize;
  }
  return 0;
}

// The UTF-8 text of the first "data" box of the item numbered `index` in an
// "ilst" box. A data box holds its type (a byte that is 0, then 1 for
// UTF-8 in 24 bits), a locale, then the value.
bool itemText(int fd, const Box& ilst, std::uint64_t ilstEnd, std::uint32_t index, char* text,
              std::size_t& size) {
  bool found = false;
  // The items are named by their numbers, not by letters.
  forEachBox(fd, ilst.content, ilstEnd, kMaxItems, false, [&](const Box& item, std::uint64_t itemEnd) {
    if (item.type != index) return true;
    forEachBox(fd, item.content, itemEnd, kMaxItemBoxes, true, [&](const Box& data, std::uint64_t dataEnd) {
      if (data.type != fourCc("data")) return true;
      const std::uint64_t length = dataEnd - data.content;
      unsigned char b[8 + kMaxDateBytes];
      if (length < 8 || length > sizeof b ||
          !fs::readAt(fd, data.content, b, static_cast<std::size_t>(length)) || be32(b) != 1) {
        return false;
      }
      size = static_cast<std::size_t>(length - 8);
      std::memcpy(text, b + 8, size);
      found = true;
      return false;
    });
    return false;  // the first item of that number is the one
  });
  return found;
}

// The creation date key of a "meta" box. QuickTime writes that box plain,
// ISO files as a full box whose version and flags come first.
bool metadataClock(int fd, const Box& meta, std::uint64_t metaEnd, LocalTime& out) {
  // Where a child box's size would stand, a full box has its version and
  // flags, all zero.
  unsigned char head[4];
  if (metaEnd - meta.content < 4 || !fs::readAt(fd, meta.content, head, sizeof head)) return false;
  const std::uint64_t first = be32(head) == 0 ? meta.content + 4 : meta.content;
  Box hdlr, keys, ilst;
  std::uint64_t hdlrEnd = 0, keysEnd = 0, ilstEnd = 0;
  forEachBox(fd, first, metaEnd, kMaxMetaBoxes, true, [&](const Box& box, std::uint64_t end) {
    const auto keepFirst = [&](const char(&type)[5], Box& kept, std::uint64_t& keptEnd) {
      if (box.type != fourCc(type) || keptEnd != 0) return;
      kept = box;
      keptEnd = end;
    };
    keepFirst("hdlr", hdlr, hdlrEnd);
    keepFirst("keys", keys, keysEnd);
    keepFirst("ilst", ilst, ilstEnd);
    return true;
  });
  if (hdlrEnd == 0 || keysEnd == 0 || ilstEnd == 0) return false;
  // Version and flags, a component type, then the handler type.
  unsigned char handler[12];
  if (hdlrEnd - hdlr.content < sizeof handler || !fs::readAt(fd, hdlr.content, handler, sizeof handler) ||
      be32(handler + 8) != fourCc("mdta")) {
    return false;
  }
  const std::uint32_t index = creationDateKeyIndex(fd, keys, keysEnd);
  char text[kMaxDateBytes];
  std::size_t size = 0;
  return index != 0 && itemText(fd, ilst, ilstEnd, index, text, size) &&
         parseMovieLocalDate(std::string_view(text, size), out);
}

bool twoDigits(std::string_view s, std::size_t pos, int& v) {
  if (pos + 2 > s.size() || s[pos] < '0' || s[pos] > '9' || s[pos + 1] < '0' || s[pos + 1] > '9')
    return false;
  v = (s[pos] - '0') * 10 + (s[pos + 1] - '0');
  return true;
}

}  // namespace

bool parseMovieLocalDate(std::string_view text, LocalTime& out) {
  // Writers may count a closing NUL in the value.
  while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.remove_suffix(1);
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T') return false;
  LocalTime clock;
  if (!parseExifDateTime(text.substr(0, 19), clock)) return false;
  std::size_t pos = 19;
  if (text[pos] == '.' || text[pos] == ',') {
    const std::size_t digits = ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    if (pos == digits) return false;
  }
  // The offset from UTC: +HH:MM, +HHMM or +HH.
  if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
  const bool west = text[pos] == '-';
  int hours = 0, minutes = 0;
  if (!twoDigits(text, ++pos, hours)) return false;
  pos += 2;
  if (pos < text.size()) {
    if (text[pos] == ':') ++pos;
    if (!twoDigits(text, pos, minutes)) return false;
    pos += 2;
  }
  if (pos != text.size() || hours > 14 || minutes > 59) return false;
  // "-00:00" says the local clock is unknown.
  if (west && hours == 0 && minutes == 0) return false;
  if (clock.year < 1970 || clock.year > 2099 || (clock.year == 1970 && clock.month == 1 && clock.day == 1)) {
    return false;
  }
  out = clock;
  return true;
}

bool readMovieTimes(int fd, MovieTimes& times) {
  times = MovieTimes();
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);

  // Hop over the top-level boxes (the media data among them, unread) to the movie box.
  Box movie;
  std::uint64_t movieEnd = 0;
  forEachBox(fd, 0, fileSize, kMaxTopLevelBoxes, true, [&](const Box& box, std::uint64_t end) {
    if (box.type != fourCc("moov")) return true;
    // A movie box cut short by a truncated file may still hold its header.
    movie = box;
    movieEnd = end;
    return false;
  });
  if (movieEnd == 0) return false;

  bool sawHeader = false, sawMeta = false, sawUserData = false;
  LocalTime userDataClock;
  bool hasUserDataClock = false;
  forEachBox(fd, movie.content, movieEnd, kMaxMovieBoxes, true, [&](const Box& box, std::uint64_t end) {
    if (box.type == fourCc("mvhd") && !sawHeader) {
      sawHeader = true;
      times.hasCreation = readMovieHeader(fd, box, end, times.creation);
    } else if (box.type == fourCc("meta") && !sawMeta) {
      sawMeta = true;
      times.hasLocalClock = metadataClock(fd, box, end, times.localClock);
    } else if (box.type == fourCc("udta") && !sawUserData) {
      sawUserData = true;
      // User data boxes are often named with a byte beyond ASCII ("\xA9xyz").
      forEachBox(fd, box.content, end, kMaxUserDataBoxes, false,
                 [&](const Box& inner, std::uint64_t innerEnd) {
                   if (inner.type != fourCc("meta")) return true;
                   hasUserDataClock = metadataClock(fd, inner, innerEnd, userDataClock);
                   return false;
                 });
    }
    return true;
  });
  if (!times.hasLocalClock && hasUserDataClock) {
    times.hasLocalClock = true;
    times.localClock = userDataClock;
  }
  return times.hasCreation || times.hasLocalClock;
}

bool movieCreationTime(int fd, std::int64_t& unixSeconds) {
  MovieTimes times;
  if (!readMovieTimes(fd, times) || !times.hasCreation) return false;
  unixSeconds = times.creation;
  return true;
}

}  // namespace orvella::fs
