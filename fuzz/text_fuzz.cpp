// The UTF-8 text helpers on any bytes: names, extensions, lists and the
// case mappings that category keys and filters are built from.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/text.h"
#include "utf8_check.h"

namespace text = orvella::text;

namespace {

// `part` is a view into `whole` (not a copy that happens to be equal).
bool inside(std::string_view part, std::string_view whole) {
  // An empty part passes wherever it points, since a view of no bytes may carry no pointer into
  // the whole. Otherwise both ends are compared by address, which an equal copy elsewhere in
  // memory fails.
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

// The provider takes the numbers from the back of the input, so the text is its untouched front
// part and a plain text file serves as a seed. On input too short for them, the ranged numbers
// fall to their lower bound.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 64);
  const char sep = in.ConsumeIntegral<char>();
  const auto number = in.ConsumeIntegral<std::int64_t>();
  const auto cp = in.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF);
  const std::string s = in.ConsumeRemainingBytesAsString();

  const std::size_t count = text::charCount(s);
  FUZZ_CHECK(count <= s.size());
  FUZZ_CHECK(text::charCount(text::firstChars(s, count)) == count);
  const std::string_view head = text::firstChars(s, n);
  // Comparing the data pointers holds even for n = 0: an empty head must still start where the
  // text does.
  FUZZ_CHECK(head.data() == s.data() && s.starts_with(head));
  FUZZ_CHECK(text::charCount(head) == (n < count ? n : count));

  const std::string lower = text::fullLower(s);
  // Characters are compared and not bytes, because a lower case may be longer: U+023A takes two
  // bytes, its lower case U+2C65 three.
  FUZZ_CHECK(text::charCount(lower) == count);
  if (orvella::fuzz::isValidUtf8(s)) FUZZ_CHECK(orvella::fuzz::isValidUtf8(lower));
  const std::string asciiLower = text::asciiLower(s);
  FUZZ_CHECK(asciiLower.size() == s.size());
  FUZZ_CHECK(text::equalsAsciiLower(s, asciiLower));
  FUZZ_CHECK(text::asciiUpper(asciiLower) == text::asciiUpper(s));

  const std::string_view name = text::fileName(s);
  const std::string_view folder = text::folderPart(s);
  FUZZ_CHECK(inside(name, s) && inside(folder, s));
  FUZZ_CHECK(name.find('/') == std::string_view::npos);
  // As the name holds no '/', this makes the folder part keep its closing slash.
  FUZZ_CHECK(std::string(folder) + std::string(name) == s);
  const std::string_view ext = text::extension(s);
  FUZZ_CHECK(inside(ext, name) && name.ends_with(ext));
  FUZZ_CHECK(ext.empty() || (ext.front() == '.' && ext.find('.', 1) == std::string_view::npos));

  const std::string_view trimmed = text::trim(s);
  FUZZ_CHECK(inside(trimmed, s) && text::contains(s, trimmed));
  FUZZ_CHECK(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));

  std::string joined;
  std::size_t parts = 0;
  for (const std::string_view part : text::split(s, sep)) {
    FUZZ_CHECK(inside(part, s) && part.find(sep) == std::string_view::npos);
    // A separator goes before each part but the first, so an empty part dropped from "a,,b" would
    // leave the joined text one separator short.
    if (parts++) joined += sep;
    joined.append(part);
  }
  FUZZ_CHECK(joined == s);

  std::string decimal;
  text::appendDecimal(number, decimal);
  std::int64_t back = 0;
  const auto r = std::from_chars(decimal.data(), decimal.data() + decimal.size(), back);
  FUZZ_CHECK(r.ec == std::errc() && r.ptr == decimal.data() + decimal.size() && back == number);

  std::string one;
  text::appendUtf8(cp, one);
  // Surrogates are no characters in UTF-8, so nothing is asked of the result for them.
  if (cp < 0xD800 || cp > 0xDFFF) FUZZ_CHECK(orvella::fuzz::isValidUtf8(one) && text::charCount(one) == 1);
  return 0;
}
