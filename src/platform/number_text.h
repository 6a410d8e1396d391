// Counts in the texts a person reads: "10,113", grouped in thousands with
// the separator of the person's language (the window sets it at start).
// Folder names and the command line's JSON keep plain digits.
#pragma once

#include <cstdint>
#include <string>

namespace orvella::text {

// "," until set; an empty separator groups nothing.
void setDigitGroupSeparator(std::string separator);
void appendGrouped(std::int64_t v, std::string& out);
inline std::string grouped(std::int64_t v) {
  std::string s;
  appendGrouped(v, s);
  return s;
}

}  // namespace orvella::text
