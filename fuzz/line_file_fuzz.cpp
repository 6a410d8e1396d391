// The list-file reader (word list, source list, journal lines) on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "platform/line_file.h"
#include "utf8_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static orvella::fuzz::InputFile file;
  file.write(data, size);

  std::vector<std::string> lines{"left over from an earlier call"};
  std::string error;
  bool cut = true;
  FUZZ_CHECK(orvella::lines::load(file.path(), lines, &error, &cut));

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : lines) FUZZ_CHECK(line.find('\n') == std::string::npos);

  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    // Decoded UTF-16 is always well-formed UTF-8, odd bytes and lone
    // surrogates included (they become U+FFFD).
    for (const std::string& line : lines) FUZZ_CHECK(orvella::fuzz::isValidUtf8(line));
    return 0;
  }

  // Otherwise the lines are the bytes after an optional UTF-8 mark, in
  // order, each ended by LF or CR LF, except a last line that was cut.
  std::string_view body = bytes;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  FUZZ_CHECK(cut == (!body.empty() && body.back() != '\n'));
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(body.substr(at, lines[i].size()) == lines[i]);
    at += lines[i].size();
    if (at == body.size()) {
      FUZZ_CHECK(i + 1 == lines.size());
      break;
    }
    if (body[at] == '\r' && at + 1 < body.size() && body[at + 1] == '\n') ++at;
    FUZZ_CHECK(body[at] == '\n');
    ++at;
  }
  FUZZ_CHECK(at == body.size());
  return 0;
}
