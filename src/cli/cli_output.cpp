/*
 * Turns names and paths, which may hold any bytes, into text for a terminal or fields for JSON,
 * and gathers the finished lines in a buffer. A path goes into JSON as a string if it is valid
 * UTF-8 and as base64 if not. OutputLines writes its buffer when it is large, on flush() and on
 * destruction, and gives up output for good after a failed write.
 */
#include "cli/cli_output.h"

#include <unistd.h>

#include <cerrno>

#include "platform/text.h"

namespace orvella::cli {

namespace {

std::size_t utf8Length(std::string_view s, std::size_t i) {
  char32_t cp = 0;
  return text::decodeUtf8(s, i, cp);
}

void appendHex(unsigned char c, std::string& out) {
  static const char kHex[] = "0123456789abcdef";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

// A byte that does not decode moves the index by just one, so decoding picks up again at the next
// byte: "a", 0xFF, "b" gives "a\xffb". Longer characters are copied whole.
std::string shownName(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const std::size_t n = utf8Length(bytes, i);
    if (n > 1) {
      out.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    ++i;
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (n == 0 || c < 0x20 || c == 0x7F) {
      out += "\\x";
      appendHex(c, out);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Bytes from 0x80 up pass unchanged, so the caller must make sure that the text is valid UTF-8.
void appendJsonString(std::string_view utf8, std::string& out) {
  out += '"';
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          appendHex(c, out);
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

std::string base64(std::string_view bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four characters for each three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes are left, and "=" fills up the group: "a" gives "YQ==", "ab" gives "YWI=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Writes no comma, and the key goes in unescaped, so it must be a plain word.
void appendJsonPath(const char* key, std::string_view path, std::string& out) {
  out += '"';
  out += key;
  if (text::validUtf8(path)) {
    out += "\":";
    appendJsonString(path, out);
  } else {
    out += "_b64\":\"";
    out += base64(path);
    out += '"';
  }
}

void OutputLines::line(std::string_view text) {
  m_buf.append(text);
  m_buf += '\n';
  if (m_buf.size() >= (std::size_t{1} << 16)) flush();
}

void OutputLines::flush() {
  std::size_t done = 0;
  const int fd = ::fileno(m_to);
  // Text still held by stdio must go out first, as write() goes past its buffer and the order
  // would change.
  std::fflush(m_to);
  while (done < m_buf.size() && !m_failed) {
    // A write may take only part of the buffer; the loop goes on from there.
    const ssize_t n = ::write(fd, m_buf.data() + done, m_buf.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_failed = true;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // Cleared after a failure too, so a long run with its output closed does not pile up lines.
  m_buf.clear();
}

}  // namespace orvella::cli
