// The list files and the journal: UTF-8, CR LF line ends. Readers take LF or
// CR LF, and a UTF-8 or UTF-16 byte-order mark selects the encoding. Paths go
// through byte-exact (a name that is not valid UTF-8 is kept as it is).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvella::lines {

// Replaces the file whole (written beside it, then renamed into place, so a
// failed save leaves the earlier file). False with `error` set on failure.
bool save(const std::string& path, const std::vector<std::string>& lines,
          std::string* error = nullptr);
// False with `error` set when the file cannot be opened or read.
// `lastLineCut`, when given, tells whether the file's last line lacks its
// line end (a write that was cut short).
bool load(const std::string& path, std::vector<std::string>& lines,
          std::string* error = nullptr, bool* lastLineCut = nullptr);

// Appends lines to a file as they happen: each line reaches the kernel at
// once, so a killed process still leaves every line it wrote.
class LineAppender {
 public:
  LineAppender() = default;
  ~LineAppender();
  LineAppender(const LineAppender&) = delete;
  LineAppender& operator=(const LineAppender&) = delete;

  bool create(const std::string& path);  // truncates
  bool isOpen() const { return m_fd >= 0; }
  bool append(std::string_view line);
  bool appendPair(std::string_view first, std::string_view second);
  void close();

 private:
  int m_fd = -1;
  std::string m_buf;
};

}  // namespace orvella::lines
