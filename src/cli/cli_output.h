// What the command line writes: short text for a person, or one JSON object
// a line for a script. Paths are bytes: in text a control character or a
// byte that is not UTF-8 is shown escaped; in JSON a path that is not valid
// UTF-8 goes as base64 of its exact bytes under a key of its own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace orvella::cli {

// "a\nb" -> "a\\nb"; a byte that is no part of UTF-8 -> "\\xHH"; a
// backslash is doubled, so the text tells every name apart.
std::string shownName(std::string_view bytes);
// A JSON string with its quotes.
void appendJsonString(std::string_view utf8, std::string& out);
std::string base64(std::string_view bytes);
// `"key":"..."`, or `"key_b64":"..."` for bytes that are not UTF-8.
void appendJsonPath(const char* key, std::string_view path, std::string& out);

// Lines to standard output through one large buffer: a run of 100,000
// items writes its lines at the cost of a few system calls.
class OutputLines {
 public:
  explicit OutputLines(std::FILE* to) : m_to(to) {}
  ~OutputLines() { flush(); }
  void line(std::string_view text);
  void flush();
  // Standard output could not take everything (a closed pipe, a full disk).
  bool failed() const { return m_failed; }

 private:
  std::FILE* m_to;
  std::string m_buf;
  bool m_failed = false;
};

}  // namespace orvella::cli
