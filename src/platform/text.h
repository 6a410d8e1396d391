// Text helpers on UTF-8 byte strings. Bytes that are not valid UTF-8 pass
// through every mapping unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::text {

std::string asciiLower(std::string_view s);  // only A-Z
std::string asciiUpper(std::string_view s);  // only a-z
std::string fullLower(std::string_view s);   // every letter, Unicode rules
// `s` equals `lower` (given in lower case) ignoring the case of A-Z.
bool equalsAsciiLower(std::string_view s, std::string_view lower);

// The first `n` characters (code points; a stray byte counts as one).
std::string_view firstChars(std::string_view s, std::size_t n);
std::size_t charCount(std::string_view s);

// Blanks (spaces) only, as the input fields trim them.
std::string_view trimLeft(std::string_view s);
std::string_view trimRight(std::string_view s);
std::string_view trim(std::string_view s);

// Path pieces with "/" as separator.
std::string_view fileName(std::string_view path);    // after the last "/"
std::string_view extension(std::string_view path);   // from the last "." of the name, dot included
std::string_view folderPart(std::string_view path);  // up to and including the last "/"

bool contains(std::string_view hay, std::string_view needle);

// Length of the valid UTF-8 sequence at s[i] with its code point, or 0 when
// the byte there does not start one (overlong forms, surrogates and code
// points past U+10FFFF do not).
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp);
bool validUtf8(std::string_view s);
// Appends one code point as UTF-8.
void appendUtf8(char32_t cp, std::string& out);
void appendDecimal(std::int64_t v, std::string& out);  // no grouping
std::vector<std::string_view> split(std::string_view s, char sep);

// The order names are shown in: runs of ASCII digits compare as the numbers
// they write ("2023-7-14" before "2023-12-1"), every other character by its
// lower case (Unicode rules; a stray byte that is no UTF-8 after every
// character). Names equal so far come shorter digit runs first ("7" before
// "07"), then by their bytes, so only equal names compare equal. Negative,
// zero or positive, as for strcmp.
int naturalCompare(std::string_view a, std::string_view b);
inline bool naturalLess(std::string_view a, std::string_view b) { return naturalCompare(a, b) < 0; }

}  // namespace orvella::text
