/*
 * Writes whole numbers in decimal, putting one separator, shared by the whole program, between
 * groups of three digits.
 */
#include "platform/number_text.h"

#include <utility>

namespace orvella::text {

namespace {
std::string& separator() {
  static std::string s = ",";
  return s;
}
}  // namespace

void setDigitGroupSeparator(std::string s) { separator() = std::move(s); }

void appendGrouped(std::int64_t v, std::string& out) {
  // Unsigned, so the smallest value has a magnitude too.
  std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0) out += '-';
  // i counts the digits still to come: 10113 gets its separator after i = 3, giving "10,113".
  for (int i = n - 1; i >= 0; --i) {
    out += digits[i];
    if (i > 0 && i % 3 == 0) out += separator();
  }
}

}  // namespace orvella::text
