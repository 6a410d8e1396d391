#include "platform/export_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "platform/fd.h"

namespace orvella::fs {
namespace {

// The same bounds as for the times in photos and movies: a zero time is no
// time, and 2100 or later is a damaged field.
constexpr std::int64_t kEarliest = 86400;     // 1970-01-02 00:00:00 UTC
constexpr std::int64_t kLatest = 4102444800;  // 2100-01-01 00:00:00 UTC
// Export files nest three or four levels; deeper text is no export file,
// and the walk below recurses once per level.
constexpr int kMaxDepth = 64;

// A string or number as written once its escapes are decoded, kept only as
// far as the names and times looked for reach: longer ones match none.
class ShortText {
 public:
  void add(char c) {
    if (m_size < sizeof m_text)
      m_text[m_size++] = c;
    else
      m_tooLong = true;
  }
  bool is(std::string_view s) const { return !m_tooLong && std::string_view(m_text, m_size) == s; }
  bool tooLong() const { return m_tooLong; }
  std::string_view view() const { return {m_text, m_size}; }

 private:
  char m_text[24];
  std::size_t m_size = 0;
  bool m_tooLong = false;
};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads JSON text (RFC 8259) front to back and fails on the first byte
// that does not belong there. Bytes of 0x80 and above inside strings are
// taken as they are: a title in another encoding does not hide the time.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

  bool atEnd() const { return m_p == m_end; }
  char peek() const { return m_p != m_end ? *m_p : '\0'; }
  bool take(char c) {
    if (m_p == m_end || *m_p != c) return false;
    ++m_p;
    return true;
  }
  bool take(std::string_view word) {
    if (static_cast<std::size_t>(m_end - m_p) < word.size() ||
        std::memcmp(m_p, word.data(), word.size()) != 0) {
      return false;
    }
    m_p += word.size();
    return true;
  }
  void skipBlanks() {
    while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) ++m_p;
  }

  // A string; its decoded text goes to `out` when given. A \u escape
  // beyond ASCII stands as one byte no name or digit can equal.
  bool string(ShortText* out) {
    if (!take('"')) return false;
    while (m_p != m_end) {
      const char c = *m_p++;
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        if (out) out->add(c);
        continue;
      }
      if (m_p == m_end) return false;
      char decoded = 0;
      switch (const char e = *m_p++) {
        case '"':
        case '\\':
        case '/':
          decoded = e;
          break;
        case 'b':
          decoded = '\b';
          break;
        case 'f':
          decoded = '\f';
          break;
        case 'n':
          decoded = '\n';
          break;
        case 'r':
          decoded = '\r';
          break;
        case 't':
          decoded = '\t';
          break;
        case 'u': {
          if (m_end - m_p < 4) return false;
          int code = 0;
          for (int i = 0; i < 4; ++i) {
            const int h = hexValue(*m_p++);
            if (h < 0) return false;
            code = code * 16 + h;
          }
          decoded = code < 0x80 ? static_cast<char>(code) : '\x80';
          break;
        }
        default:
          return false;
      }
      if (out) out->add(decoded);
    }
    return false;  // no closing quote
  }

  // A number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool number(ShortText* out) {
    const char* start = m_p;
    take('-');
    if (!take('0')) {
      if (m_p == m_end || *m_p < '1' || *m_p > '9') return false;
      skipDigits();
    }
    if (take('.') && !skipDigits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!skipDigits()) return false;
    }
    if (out) {
      for (const char* c = start; c != m_p; ++c) out->add(*c);
    }
    return true;
  }

  // Any value, passed over.
  bool value(int depth) {
    switch (peek()) {
      case '{':
        return object(depth + 1, [this](const ShortText&, int inner) { return value(inner); });
      case '[':
        return array(depth + 1);
      case '"':
        return string(nullptr);
      case 't':
        return take("true");
      case 'f':
        return take("false");
      case 'n':
        return take("null");
      default:
        return number(nullptr);
    }
  }

  // An object whose member values are each read by `member(name, depth)`,
  // with the reader on the value's first byte.
  template <typename Member>
  bool object(int depth, const Member& member) {
    if (depth > kMaxDepth || !take('{')) return false;
    skipBlanks();
    if (take('}')) return true;
    do {
      skipBlanks();
      ShortText name;
      if (!string(&name)) return false;
      skipBlanks();
      if (!take(':')) return false;
      skipBlanks();
      if (!member(name, depth)) return false;
      skipBlanks();
    } while (take(','));
    return take('}');
  }

 private:
  bool skipDigits() {
    const char* start = m_p;
    while (m_p != m_end && isDigit(*m_p)) ++m_p;
    return m_p != start;
  }

  bool array(int depth) {
    if (depth > kMaxDepth || !take('[')) return false;
    skipBlanks();
    if (take(']')) return true;
    do {
      skipBlanks();
      if (!value(depth)) return false;
      skipBlanks();
    } while (take(','));
    return take(']');
  }

  const char* m_p;
  const char* m_end;
};

// Decimal digits alone, within the plausible range.
bool timestampOf(const ShortText& text, std::int64_t& seconds) {
  const std::string_view digits = text.view();
  if (text.tooLong() || digits.empty()) return false;
  std::int64_t v = 0;
  for (const char c : digits) {
    if (!isDigit(c)) return false;
    v = v * 10 + (c - '0');
    if (v >= kLatest) return false;  // also keeps the sum far from overflowing
  }
  if (v < kEarliest) return false;
  seconds = v;
  return true;
}

}  // namespace

bool parseExportTakenTime(std::string_view json, std::int64_t& unixSeconds) noexcept {
  JsonReader reader(json);
  reader.take("\xEF\xBB\xBF");  // a byte order mark some writers put first
  reader.skipBlanks();

  bool sawTakenTime = false;
  bool sawTimestamp = false;
  std::int64_t seconds = 0;
  // Inside "photoTakenTime": its "timestamp", a string or a bare number.
  const auto takenTimeMember = [&](const ShortText& name, int depth) {
    if (!name.is("timestamp")) return reader.value(depth);
    if (sawTimestamp) return false;
    sawTimestamp = true;
    ShortText text;
    const bool read = reader.peek() == '"' ? reader.string(&text) : reader.number(&text);
    return read && timestampOf(text, seconds);
  };
  const auto topMember = [&](const ShortText& name, int depth) {
    if (!name.is("photoTakenTime")) return reader.value(depth);
    if (sawTakenTime || reader.peek() != '{') return false;
    sawTakenTime = true;
    return reader.object(depth + 1, takenTimeMember);
  };
  if (!reader.object(1, topMember)) return false;
  reader.skipBlanks();
  if (!reader.atEnd() || !sawTimestamp) return false;
  unixSeconds = seconds;
  return true;
}

bool exportTakenTime(const std::string& jsonPath, std::int64_t& unixSeconds) noexcept {
  if (jsonPath.empty() || jsonPath.find('\0') != std::string::npos) return false;
  // Only a regular file is read: a pipe with a companion's name must not
  // block the pass, and a link is an item of its own.
  const Fd fd(::open(jsonPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat st {};
  if (!fd.ok() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<std::uint64_t>(st.st_size) > kMaxExportJsonBytes) {
    return false;
  }
  // One byte more than the file holds shows that it grew meanwhile.
  const auto size = static_cast<std::size_t>(st.st_size);
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[size + 1]);
  if (!buffer) return false;
  std::size_t got = 0;
  while (got <= size) {
    const ssize_t n = ::read(fd.get(), buffer.get() + got, size + 1 - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > size) return false;
  return parseExportTakenTime(std::string_view(buffer.get(), got), unixSeconds);
}

}  // namespace orvella::fs
