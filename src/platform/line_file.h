// The list files and the journal: UTF-8, CR LF line ends. Readers take LF or
// CR LF, and a UTF-8 or UTF-16 byte-order mark selects the encoding. Paths go
// through byte-exact (a name that is not valid UTF-8 is kept as it is).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvella::lines {

// Writes all of `data`, going on after short writes and interruptions.
// 0 or an errno value.
int writeAll(int fd, const char* data, std::size_t size);

// Splits at LF or CR LF; a last line without its line end counts too.
void splitText(std::string_view text, std::vector<std::string>& lines);

// Replaces the file whole (written beside it, then renamed into place, so a
// failed save leaves the earlier file). False with `error` set on failure.
bool save(const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr);
// False with `error` set when the file cannot be opened or read.
// `lastLineCut`, when given, tells whether the file's last line lacks its
// line end (a write that was cut short).
bool load(const std::string& path, std::vector<std::string>& lines, std::string* error = nullptr,
          bool* lastLineCut = nullptr);

}  // namespace orvella::lines
