/*
 * Keeps a text journal of file transfers, one record per line, and reads it back from the last
 * record to the first. The functions in the journal namespace turn a JournalRecord into a line and
 * a line into a record. UndoJournal writes: after begin, transfers and temporary files go to the
 * file through write, while cancel and result lines wait in m_pending and travel ahead of the next
 * write, or go out with flush or finish. JournalReader::open tells the layout from the first two
 * lines; current layouts are then read with previous or findLines, a legacy one with legacyLines.
 */
#include "engine/undo_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/line_file.h"
#include "platform/text.h"
#include "platform/translate.h"

namespace orvella {

namespace journal {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Blanks separate the fields of a record and line ends separate records, so neither may stand raw
// in a path; '%' is escaped because it starts an escape. Bytes from 0x80 up pass unchanged, which
// leaves UTF-8 names as they are.
bool needsEscape(unsigned char c) { return c < 0x21 || c == 0x7F || c == '%'; }

// Lower case digits are read too, though appendEscaped writes upper case.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void appendNumber(std::uint64_t v, std::string& out) {
  // The longest values, 18446744073709551615 and -9223372036854775808, take 20 characters each, so
  // to_chars cannot run out of room here or in appendSigned.
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void appendSigned(std::int64_t v, std::string& out) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

template <typename T>
bool parseNumber(std::string_view s, T& v) {
  // No 64-bit number is longer than 20 characters, sign included; a 20-digit value that is still
  // too large is caught by from_chars through res.ec.
  if (s.empty() || s.size() > 20) return false;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole field must be used up: "12a" stops at the 'a' and is refused.
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// A number or "-" (unknown, read as 0).
template <typename T>
bool parseOptional(std::string_view s, T& v, bool& known) {
  known = s != "-";
  v = 0;
  return !known || parseNumber(s, v);
}

}  // namespace

// Appends, so a record can be built up in one buffer. A blank is 0x20, high half 2 and low half 0,
// so "/a b" becomes "/a%20b".
void appendEscaped(std::string_view path, std::string& out) {
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (needsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
}

// The reverse of appendEscaped, but it replaces what out held. On false, out may hold the part
// decoded so far.
bool unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Both digits must be there: for "%4" at i = 0 the size is 2 and the test refuses it, for
      // "%41" the size is 3 and it passes.
      if (i + 2 >= text.size()) return false;
      const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      const char decoded = static_cast<char>(hi * 16 + lo);
      // A path handed to the system ends at its first zero byte, so a decoded one would silently
      // shorten the name.
      if (decoded == '\0') return false;
      out += decoded;
      i += 2;
    } else if (needsEscape(c)) {
      return false;  // a raw blank or control byte: not written by us
    } else {
      out += static_cast<char>(c);
    }
  }
  return true;
}

namespace {

// Writes one "-" for an identity with nothing known, otherwise seven parts joined by commas, with
// "-" for each unknown part. With only inode 12 and size 5 known the result is "-,12,5,-,-,-,-".
// There are no blanks in it, so it stays a single field of the record.
void appendIdentity(const fs::Identity& id, std::string& out) {
  if (id.empty()) {
    out += '-';
    return;
  }
  const auto field = [&](fs::Identity::Field f, auto value, bool last) {
    if (id.has(f)) {
      // The value is taken by copy, so decltype names the plain number type and the sign decides
      // which writer is instantiated.
      if constexpr (std::is_signed_v<decltype(value)>)
        appendSigned(value, out);
      else
        appendNumber(value, out);
    } else {
      out += '-';
    }
    if (!last) out += ',';
  };
  // The order is part of the file format: parseIdentity assigns the parts by position.
  field(fs::Identity::Dev, id.dev, false);
  field(fs::Identity::Ino, id.ino, false);
  field(fs::Identity::Size, id.size, false);
  field(fs::Identity::Mtime, id.mtimeNs, false);
  field(fs::Identity::Ctime, id.ctimeNs, false);
  field(fs::Identity::Btime, id.btimeNs, false);
  field(fs::Identity::Target, id.targetHash, true);
}

bool parseIdentity(std::string_view s, fs::Identity& id) {
  id = fs::Identity{};
  if (s == "-") return true;
  std::string_view f[7];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t end = s.find(',', start);
    // Checked before storing, so an eighth part is refused instead of written past the array.
    if (count == 7) return false;
    f[count++] = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (count != 7) return false;
  bool known = false;
  const auto take = [&](std::string_view text, fs::Identity::Field bit, auto& value) {
    if (!parseOptional(text, value, known)) return false;
    if (known) id.set(bit);
    return true;
  };
  // The closing test refuses seven dashes: an identity with nothing known has just one spelling,
  // the single "-" accepted above.
  return take(f[0], fs::Identity::Dev, id.dev) && take(f[1], fs::Identity::Ino, id.ino) &&
         take(f[2], fs::Identity::Size, id.size) && take(f[3], fs::Identity::Mtime, id.mtimeNs) &&
         take(f[4], fs::Identity::Ctime, id.ctimeNs) && take(f[5], fs::Identity::Btime, id.btimeNs) &&
         take(f[6], fs::Identity::Target, id.targetHash) && !id.empty();
}

}  // namespace

// Takes the paths apart from the record, so that callers holding views need not copy them into r;
// r.source and r.destination are ignored here. A transfer with nothing known about item or result
// reads "+ 5 f - - /a /b". The line is appended to out, which lets several records share one
// write.
void encodeWithPaths(const JournalRecord& r, std::string_view source, std::string_view destination,
                     std::string& out) {
  out += static_cast<char>(r.type);
  out += ' ';
  // A Temp line carries no id, just its type and the one path.
  if (r.type == JournalRecord::Type::Temp) {
    appendEscaped(source, out);
    out += '\n';
    return;
  }
  appendNumber(r.id, out);
  if (r.type == JournalRecord::Type::Transfer) {
    out += ' ';
    out += r.kind;
    out += ' ';
    appendIdentity(r.item, out);
  }
  if (r.type != JournalRecord::Type::Cancel) {
    out += ' ';
    appendIdentity(r.hasResult ? r.result : fs::Identity{}, out);
  }
  if (r.type == JournalRecord::Type::Transfer) {
    out += ' ';
    appendEscaped(source, out);
    out += ' ';
    appendEscaped(destination, out);
  }
  out += '\n';
}

void encode(const JournalRecord& r, std::string& out) { encodeWithPaths(r, r.source, r.destination, out); }

// Returns false for a line that is not a whole, valid record; r may then be partly filled and must
// not be used. The version chooses between two layouts: 2 spreads a result over three fields, the
// other holds each identity in one field.
bool decode(std::string_view line, JournalRecord& r, int version) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The shortest record is a type letter, a blank and one more character, as in "x 5". The "\x01"
  // that previousLine hands out for an overlong line fails here.
  if (line.size() < 3 || line[1] != ' ') return false;
  // Nine is the larger transfer layout, version 2: type, id, kind, the item's inode, three result
  // fields and two paths. The other layout has seven.
  std::string_view fields[9];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(' ', start);
    // A tenth field is refused before it could be stored past the array. Escaped paths hold no
    // blank, so a valid record never splits into more.
    if (count == 9) return false;
    fields[count++] =
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Field by field, so the paths keep their storage from record to record.
  r.type = JournalRecord::Type::Transfer;
  r.id = 0;
  r.item = r.result = fs::Identity{};
  r.kind = 'f';
  r.hasResult = false;
  r.source.clear();
  r.destination.clear();
  bool known = false;
  // The layout before: a result is an inode, a size and a time.
  const auto parseResult2 = [&](std::size_t at) {
    bool sizeKnown = false, timeKnown = false;
    if (!parseOptional(fields[at], r.result.ino, known) ||
        !parseOptional(fields[at + 1], r.result.size, sizeKnown) ||
        !parseOptional(fields[at + 2], r.result.mtimeNs, timeKnown))
      return false;
    // The three parts are known together or not at all; a mixture such as "12 - 7" marks a damaged
    // line.
    if (known != sizeKnown || known != timeKnown) return false;
    r.hasResult = known;
    if (known) r.result.known = fs::Identity::Ino | fs::Identity::Size | fs::Identity::Mtime;
    return true;
  };
  const auto parseResult = [&](std::size_t at) {
    if (!parseIdentity(fields[at], r.result)) return false;
    r.hasResult = !r.result.empty();
    return true;
  };
  const bool v2 = version == 2;
  switch (line[0]) {
    case '+':
      r.type = JournalRecord::Type::Transfer;
      // Ids start at 1, and announce returns 0 for failure, so a record with id 0 is refused.
      if (count != (v2 ? 9u : 7u) || !parseNumber(fields[1], r.id) || r.id == 0) return false;
      if (fields[2].size() != 1 || (fields[2][0] != 'f' && fields[2][0] != 'd' && fields[2][0] != 'l'))
        return false;
      r.kind = fields[2][0];
      if (v2) {
        if (!parseOptional(fields[3], r.item.ino, known) || !parseResult2(4)) return false;
        if (known) r.item.set(fs::Identity::Ino);
      } else if (!parseIdentity(fields[3], r.item) || !parseResult(4)) {
        return false;
      }
      // The paths are the last two fields in both layouts, so counting from the end serves both.
      return unescape(fields[count - 2], r.source) && unescape(fields[count - 1], r.destination);
    case 'x':
      r.type = JournalRecord::Type::Cancel;
      return count == 2 && parseNumber(fields[1], r.id) && r.id != 0;
    case 'i':
      r.type = JournalRecord::Type::Result;
      if (count != (v2 ? 5u : 3u) || !parseNumber(fields[1], r.id) || r.id == 0) return false;
      // A Result line exists to carry a result; one that holds none is refused.
      return (v2 ? parseResult2(2) : parseResult(2)) && r.hasResult;
    case 't':
      r.type = JournalRecord::Type::Temp;
      return count == 2 && unescape(fields[1], r.source);
    default:
      return false;
  }
}

// Accepts paths with one spelling: "/a/b" passes, while "/", "a/b", "/a/", "/a//b" and "/a/../b"
// do not. It looks at the text alone, not at the disk, so a level may still be a symbolic link.
// decode does not apply this test to the paths it returns.
bool isPlainAbsolutePath(std::string_view path) {
  if (path.size() < 2 || path[0] != '/' || path.back() == '/') return false;
  if (path.find('\0') != std::string_view::npos) return false;
  for (std::size_t start = 1;;) {
    // When no slash is left, find gives npos and min turns it into the path's end, which marks the
    // last level.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view level = path.substr(start, end - start);
    if (level.empty() || level == "." || level == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

}  // namespace journal

namespace {

std::string reasonText(int err) {
  char buf[256];
  // This is the GNU strerror_r, which may return a fixed text and leave buf unused, so the
  // returned pointer is what counts.
  return ::strerror_r(err, buf, sizeof buf);
}

}  // namespace

// Closes without writing: cancel and result lines still in m_pending are lost unless flush or
// finish ran before.
UndoJournal::~UndoJournal() {
  if (m_fd >= 0) ::close(m_fd);
}

// Can be called again on the same object: the former file is closed, unsent records are dropped
// and ids start again at 1. An existing file at filePath is emptied.
bool UndoJournal::begin(const std::string& filePath, bool moveRun, std::string* error) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_moveRun = moveRun;
  m_broken = false;
  m_written = 0;
  m_lastId = 0;
  m_pending.clear();
  m_staged.clear();
  m_stagedCount = 0;
  m_error.clear();
  // A link or a pipe put in the journal's place is not written through.
  const int fd =
      ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  // O_NONBLOCK makes opening a pipe that nobody reads fail instead of wait, and O_NOFOLLOW makes a
  // link as the last path component fail. What still opens but is no regular file is turned away
  // by the fstat check.
  int err = fd < 0 ? errno : 0;
  struct stat st {};
  if (!err && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) err = EINVAL;
  if (err) {
    if (fd >= 0) ::close(fd);
    m_error = reasonText(err);
    if (error) *error = m_error;
    return false;
  }
  // From here the object owns the descriptor. If the header cannot be written it stays open, but
  // m_broken makes later writes fail until it is closed.
  m_fd = fd;
  std::string header(moveRun ? journal::kMoveMode : journal::kCopyMode);
  header += '\n';
  header.append(journal::kFormatLine);
  header += '\n';
  if (!write(header)) {
    if (error) *error = m_error;
    return false;
  }
  return true;
}

// Every byte of the journal passes through here. m_written grows only after a complete write, so
// it always marks the end of the last whole record: if 300 bytes are in the file and the next
// write stops after 50, the file is cut from 350 back to 300.
bool UndoJournal::write(std::string_view data) {
  if (m_fd < 0 || m_broken) {
    // An earlier reason is kept, since it tells more than the general EBADF.
    if (m_error.empty()) m_error = reasonText(EBADF);
    return false;
  }
  if (const int err = lines::writeAll(m_fd, data.data(), data.size())) {
    // A record written in part is cut off again, and nothing is written
    // after it: the journal ends with the last whole record.
    m_error = reasonText(err);
    m_broken = true;
    if (::ftruncate(m_fd, m_written) != 0) {
      // Then the half line stays last, where Undo passes it over.
    }
    return false;
  }
  m_written += static_cast<std::int64_t>(data.size());
  return true;
}

// Writes the transfer's record before returning its id, so the caller can begin knowing that the
// line is in the file; 0 means it is not.
std::uint64_t UndoJournal::announce(char kind, const fs::Identity& item, std::string_view source,
                                    std::string_view destination, const fs::Identity* result) {
  // Staged transfers hold the next ids until they are sent: a transfer
  // announced meanwhile would share one, so it gets none, and does not begin.
  if (m_stagedCount > 0) {
    if (m_error.empty()) m_error = reasonText(EBUSY);
    return 0;
  }
  JournalRecord r;
  r.type = JournalRecord::Type::Transfer;
  r.id = m_lastId + 1;
  r.kind = kind;
  r.item = item;
  if (result && !result->empty()) {
    r.hasResult = true;
    r.result = *result;
  }
  // Waiting cancel and result lines go first, in the same write. m_pending and m_lastId change
  // only after success, so a failed write uses up no id and keeps the waiting lines.
  m_buf.assign(m_pending);
  journal::encodeWithPaths(r, source, destination, m_buf);
  if (!write(m_buf)) return 0;
  m_pending.clear();
  m_lastId = r.id;
  return r.id;
}

// Collects a record in memory and hands out its id ahead of time: with m_lastId at 4, two calls
// return 5 and 6. The transfers may begin only once sendStaged has returned true.
std::uint64_t UndoJournal::stage(char kind, const fs::Identity& item, std::string_view source,
                                 std::string_view destination) {
  JournalRecord r;
  r.type = JournalRecord::Type::Transfer;
  r.id = m_lastId + m_stagedCount + 1;
  r.kind = kind;
  r.item = item;
  journal::encodeWithPaths(r, source, destination, m_staged);
  ++m_stagedCount;
  return r.id;
}

bool UndoJournal::sendStaged() {
  // The count is reset before the write, so after a failure nothing counts as staged. The staged
  // lines are dropped then, and their ids, never added to m_lastId, are void.
  const std::uint64_t count = std::exchange(m_stagedCount, 0);
  if (count == 0) return true;
  bool ok;
  if (m_pending.empty()) {
    ok = write(m_staged);
  } else {
    m_buf.assign(m_pending);
    m_buf += m_staged;
    ok = write(m_buf);
  }
  m_staged.clear();
  if (!ok) return false;
  m_pending.clear();
  m_lastId += count;
  return true;
}

// Queues the line without touching the file. For a staged id, wait until sendStaged has succeeded:
// it writes m_pending ahead of m_staged, so the line would otherwise stand before the transfer it
// refers to.
void UndoJournal::cancel(std::uint64_t id) {
  JournalRecord r;
  r.type = JournalRecord::Type::Cancel;
  r.id = id;
  journal::encode(r, m_pending);
}

void UndoJournal::setResult(std::uint64_t id, const fs::Identity& result) {
  JournalRecord r;
  r.type = JournalRecord::Type::Result;
  r.id = id;
  r.hasResult = true;
  r.result = result;
  journal::encode(r, m_pending);
}

// Writes at once, together with the waiting lines. It uses no id, so it can be called while
// transfers are staged.
bool UndoJournal::tempFile(std::string_view path) {
  JournalRecord r;
  r.type = JournalRecord::Type::Temp;
  m_buf.assign(m_pending);
  journal::encodeWithPaths(r, path, {}, m_buf);
  if (!write(m_buf)) return false;
  m_pending.clear();
  return true;
}

bool UndoJournal::flush() {
  // With nothing waiting, this succeeds if the journal is open or if no transfer was ever recorded
  // in it.
  if (m_pending.empty()) return m_fd >= 0 || m_lastId == 0;
  if (!write(m_pending)) return false;
  m_pending.clear();
  return true;
}

// Returns 0 or an errno value. Lines in m_pending are not covered, so flush must come first if
// they are to be durable.
int UndoJournal::sync() {
  if (m_fd < 0) return EBADF;
  if (::fdatasync(m_fd) != 0) return errno;
  fs::traceDurability("sync journal", {});
  return 0;
}

// The copy refers to the same open file, so the journal can still be synced through it after
// finish has closed m_fd. The caller has to close it; -1 means there is none.
int UndoJournal::durableHandle() const { return m_fd >= 0 ? ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0) : -1; }

bool UndoJournal::finish() {
  // Not synced here: wherever a source is removed, the journal was made
  // durable first; a sync now would wait for every copy still on its way
  // to the disk, and a Stop must not.
  const bool ok = m_fd >= 0 && flush();
  // Closed even when the flush failed, and the waiting lines are dropped. Staged records are not
  // sent here; sendStaged has to come before.
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_pending.clear();
  return ok;
}

// ---------------------------------------------------------------------------

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Reads at a given offset without moving the file position. Reaching the end of the file is no
// error: out is then shorter than size, so callers check its length where that matters.
bool readAt(int fd, std::int64_t offset, std::size_t size, std::string& out) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out.data() + done, size - done, offset + static_cast<std::int64_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return true;
}

}  // namespace

JournalReader::~JournalReader() {
  if (m_fd >= 0) ::close(m_fd);
}

JournalReader::Format JournalReader::open(const std::string& path, std::string* error) {
  const auto fail = [&](Format f, const std::string& why) {
    if (error) *error = why;
    return f;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    //: %1 is the file's path, %2 the system's reason
    return fail(Format::Unreadable, text::arg(text::translate("Files", "Cannot open file \"%1\". %2"),
                                              {path, reasonText(errno)}));
  }
  // Stored before the checks, so the destructor closes the file on the failing paths below as
  // well.
  m_fd = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(Format::Unreadable, reasonText(errno));
  if (!S_ISREG(st.st_mode))
    return fail(Format::NotAJournal,
                text::arg(text::translate("Files", "\"%1\" is not a regular file."), {path}));

  std::string head;
  // Both header lines are looked for in these 256 bytes; a first line that does not end within
  // them is no journal's.
  if (!readAt(fd, 0, 256, head)) return fail(Format::Unreadable, reasonText(errno));
  const std::size_t first = head.find('\n');
  std::string_view mode = std::string_view(head).substr(0, first);
  if (!mode.empty() && mode.back() == '\r') mode.remove_suffix(1);
  // A UTF-8 byte order mark before the first word and a CR before a line end are passed over.
  if (mode.starts_with("\xEF\xBB\xBF")) mode.remove_prefix(3);
  if (first == std::string::npos || (mode != journal::kMoveMode && mode != journal::kCopyMode))
    //: Of the undo journal; %1 and %2 are the words its first line must hold, as they are
    return fail(Format::NotAJournal,
                text::arg(text::translate("Undo", "Its first line is not \"%1\" or \"%2\"."),
                          {journal::kMoveMode, journal::kCopyMode}));
  m_moveRun = mode == journal::kMoveMode;

  const std::size_t second = head.find('\n', first + 1);
  std::string_view format = std::string_view(head).substr(
      first + 1, second == std::string::npos ? std::string_view::npos : second - first - 1);
  if (!format.empty() && format.back() == '\r') format.remove_suffix(1);
  if (second == std::string::npos || (format != journal::kFormatLine && format != journal::kFormatLine2)) {
    // Without a known format line the second line is already a record, so records start right
    // after the first. m_pos is not set on this path; legacyLines does the reading.
    m_recordsStart = static_cast<std::int64_t>(first + 1);
    return Format::Legacy;
  }
  m_version = format == journal::kFormatLine2 ? 2 : 3;
  m_recordsStart = static_cast<std::int64_t>(second + 1);
  // A last line without its line end was cut short by a kill while its
  // record was written: its transfer never began.
  m_pos = skipBackToLineEnd(st.st_size);
  return Format::Current;
}

// The first m_unread bytes of m_chunk are the unread bytes just before
// m_pos; the unread part of the file, from m_recordsStart to m_pos, always
// ends with a line end. A line handed out is left in m_chunk after them,
// untouched until the next call.
bool JournalReader::previousLine(std::string_view& line) {
  if (m_pos <= m_recordsStart) return false;
  for (;;) {
    const std::int64_t chunkStart = m_pos - static_cast<std::int64_t>(m_unread);
    const std::string_view unread(m_chunk.data(), m_unread);
    // The last unread byte is the wanted line's own line end, so the search starts one before it.
    // For "ab\ncd\n" it starts at index 4 and finds 2: the line is "cd" and 3 bytes stay unread.
    // The size test keeps size - 2 from wrapping round.
    const std::size_t nl = unread.size() < 2 ? std::string_view::npos : unread.rfind('\n', unread.size() - 2);
    if (nl != std::string_view::npos || chunkStart <= m_recordsStart) {
      const std::size_t start = nl == std::string_view::npos ? 0 : nl + 1;
      line = unread.substr(start, unread.size() - 1 - start);
      m_unread = start;
      m_pos = chunkStart + static_cast<std::int64_t>(start);
      return true;
    }
    if (m_unread > journal::kMaxLine) {
      // Far longer than any record: damage. Its bytes are passed over, not kept.
      line = "\x01";
      m_pos = skipBackToLineEnd(chunkStart);
      return true;
    }
    const std::int64_t from =
        std::max<std::int64_t>(m_recordsStart, chunkStart - static_cast<std::int64_t>(kChunk));
    if (!readAt(m_fd, from, static_cast<std::size_t>(chunkStart - from), m_more)) {
      m_readFailed = true;
      return false;
    }
    // The view points into m_chunk, so the joined text is built in m_more and swapped in
    // afterwards. m_pos stays put; the larger m_unread is what moves chunkStart back.
    m_more.append(unread);
    m_chunk.swap(m_more);
    m_unread = m_chunk.size();
  }
}

// Gives the caller a copy that stays valid after the next call.
bool JournalReader::previousLine(std::string& line) {
  std::string_view view;
  if (!previousLine(view)) return false;
  line.assign(view);
  return true;
}

// The offset just after the last line end before `end` (m_recordsStart
// when there is none); m_chunk then holds what lies before that offset in
// the piece read.
std::int64_t JournalReader::skipBackToLineEnd(std::int64_t end) {
  std::string piece;
  while (end > m_recordsStart) {
    const std::int64_t from = std::max<std::int64_t>(m_recordsStart, end - static_cast<std::int64_t>(kChunk));
    if (!readAt(m_fd, from, static_cast<std::size_t>(end - from), piece)) {
      m_readFailed = true;
      break;
    }
    const std::size_t nl = piece.rfind('\n');
    if (nl != std::string::npos) {
      piece.resize(nl + 1);
      m_chunk = std::move(piece);
      m_unread = m_chunk.size();
      return from + static_cast<std::int64_t>(nl) + 1;
    }
    end = from;
  }
  // No line end was found, or a read failed. Either way the next previousLine returns false as at
  // the journal's beginning; m_readFailed tells the two apart.
  m_chunk.clear();
  m_unread = 0;
  return m_recordsStart;
}

// Steps over lines that do not decode and counts them in m_damaged. False means that the beginning
// was reached or that a read failed.
bool JournalReader::previous(JournalRecord& r) {
  std::string_view line;
  while (previousLine(line)) {
    if (journal::decode(line, r, m_version)) return true;
    ++m_damaged;
  }
  return false;
}

// Searches forward from the first record and leaves m_pos alone, so it does not disturb reading
// with previous. The view given to found is valid only during that call, and a last line without
// its line end is not reported.
void JournalReader::findLines(std::string_view prefix, const std::function<void(std::string_view)>& found) {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return;
  const std::string needle = "\n" + std::string(prefix);
  // `data` always begins at a line start, marked by the "\n" before it.
  std::string data = "\n", piece;
  for (std::int64_t at = m_recordsStart; at < st.st_size;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(kChunk, st.st_size - at));
    if (!readAt(m_fd, at, want, piece) || piece.empty()) return;
    at += static_cast<std::int64_t>(piece.size());
    data += piece;
    std::size_t from = 0;
    for (std::size_t hit; (hit = data.find(needle, from)) != std::string::npos;) {
      const std::size_t end = data.find('\n', hit + 1);
      if (end == std::string::npos) break;  // the rest comes with the next piece
      found(std::string_view(data).substr(hit + 1, end - hit - 1));
      // Not end + 1: this line end is also the "\n" that marks the start of the next line. With
      // prefix "t ", the data "\nt /a\nt /" reports "t /a" and keeps "\nt /" for the next piece.
      from = end;
    }
    // Keep the last, unfinished line with the "\n" before it; a line far
    // longer than any record is dropped, and what follows it in the next
    // piece is no line start until its own "\n".
    const std::size_t last = data.rfind('\n');
    if (last == std::string::npos || data.size() - last > journal::kMaxLine)
      data.clear();
    else
      data.erase(0, last);
  }
}

// For a journal that open reported as Legacy. It loads all records into memory at once; the lower
// bound of 0 covers a file that has become shorter than m_recordsStart.
bool JournalReader::legacyLines(std::vector<std::string>& lines, std::string* error) {
  lines.clear();
  struct stat st {};
  std::string data;
  if (::fstat(m_fd, &st) != 0 ||
      !readAt(m_fd, m_recordsStart,
              static_cast<std::size_t>(std::max<std::int64_t>(0, st.st_size - m_recordsStart)), data)) {
    if (error) *error = reasonText(errno);
    return false;
  }
  lines::splitText(data, lines);
  return true;
}

}  // namespace orvella
