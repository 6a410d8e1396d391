/*
 * Decodes, maps, cuts and orders UTF-8 byte strings without ever rejecting damaged text. The
 * character-wise functions rest on decodeUtf8(), whose 0 for an invalid sequence makes them take a
 * single byte and go on, so their loops always advance. Functions that return views point into the
 * caller's bytes, which must outlive the result. Lower-casing and the natural order share one
 * locale, made on first use and kept for the life of the process.
 */
#include "platform/text.h"

#include <locale.h>
#include <wctype.h>

#include <charconv>
#include <cstdint>

namespace orvella::text {

namespace {

// Step over one character: a valid sequence, or a single stray byte.
std::size_t charLength(std::string_view s, std::size_t i) {
  char32_t cp;
  const std::size_t len = decodeUtf8(s, i, cp);
  return len ? len : 1;
}

// Case mapping independent of the user's locale; null when unavailable.
locale_t unicodeLocale() {
  // The static is initialized once, even with several threads calling; a failed attempt is kept as
  // null too, and then only ASCII letters are folded.
  static const locale_t loc = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return loc;
}

bool isBlank(char c) { return c == ' '; }

}  // namespace

// Needs i < s.size(). `cp` may hold a partial value when 0 is returned, so callers must test the
// length first. E2 82 AC gives 0x2, then 0x82, then 0x20AC, with length 3.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none of
  // them starts a sequence.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // Subtracting from the size, rather than adding to `i`, cannot overflow.
  if (s.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // `min` catches overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool validUtf8(std::string_view s) {
  char32_t cp = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = decodeUtf8(s, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return out;
}

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return out;
}

std::string fullLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  const locale_t loc = unicodeLocale();
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
      ++i;
      continue;
    }
    char32_t cp;
    const std::size_t len = decodeUtf8(s, i, cp);
    if (len == 0) {
      out += c;
      ++i;
      continue;
    }
    if (loc) {
      const wint_t lower = ::towlower_l(static_cast<wint_t>(cp), loc);
      // A mapping outside the encodable range is dropped and the character kept, so appendUtf8()
      // gets a valid code point.
      if (lower <= 0x10FFFF && !(lower >= 0xD800 && lower <= 0xDFFF)) cp = static_cast<char32_t>(lower);
    }
    appendUtf8(cp, out);
    i += len;
  }
  return out;
}

std::string_view firstChars(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i += charLength(s, i);
  return s.substr(0, i);
}

std::size_t charCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    // ASCII runs need no decoding.
    i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : charLength(s, i);
  }
  return count;
}

std::string_view trimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  return s.substr(i);
}

std::string_view trimRight(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && isBlank(s[end - 1])) --end;
  return s.substr(0, end);
}

std::string_view trim(std::string_view s) { return trimRight(trimLeft(s)); }

std::string_view fileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Searching the name alone keeps a dot in a folder out: "a.d/b" has no extension. A leading dot
// counts, so ".profile" is all extension, and "b." gives ".".
std::string_view extension(std::string_view path) {
  const std::string_view name = fileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view folderPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

bool contains(std::string_view hay, std::string_view needle) {
  return hay.find(needle) != std::string_view::npos;
}

// There is one part more than separators: "a,,b" gives "a", "" and "b", and an empty string gives
// one empty part.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// Expects a code point up to 0x10FFFF and does not check it.
void appendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool equalsAsciiLower(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
    if (c != lower[i]) return false;
  }
  return true;
}

void appendDecimal(std::int64_t v, std::string& out) {
  // The longest value, the minimum of int64_t, takes 20 characters, so to_chars cannot run out of
  // room.
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One character of `s` at `i` for the natural order: its lower case, or a
// stray byte placed after every code point. Moves `i` past it.
char32_t foldedAt(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b;
  }
  char32_t cp;
  const std::size_t len = decodeUtf8(s, i, cp);
  if (len == 0) {
    ++i;
    // The smallest result is 0x110080, above the last code point 0x10FFFF, and different stray
    // bytes stay different.
    return 0x110000 + b;
  }
  i += len;
  if (const locale_t loc = unicodeLocale()) {
    const wint_t lower = ::towlower_l(static_cast<wint_t>(cp), loc);
    if (lower <= 0x10FFFF && !(lower >= 0xD800 && lower <= 0xDFFF)) cp = static_cast<char32_t>(lower);
  }
  return cp;
}

}  // namespace

int naturalCompare(std::string_view a, std::string_view b) {
  // A digit run is one unit, ordered by its value and placed where its
  // digits stand among the other characters; no other character lies
  // between '0' and '9', so the order is the same whichever digit leads.
  int zeros = 0;  // the first difference of digit runs of equal value
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      // Leading zeros are skipped for the value only; `i` and `j` stay at the start of the runs so
      // that the full lengths can be compared below. A run of zeros alone leaves no digits and
      // equals any other such run.
      std::size_t ai = i, bj = j;
      while (ai < a.size() && a[ai] == '0') ++ai;
      while (bj < b.size() && b[bj] == '0') ++bj;
      std::size_t ae = ai, be = bj;
      while (ae < a.size() && isDigit(a[ae])) ++ae;
      while (be < b.size() && isDigit(b[be])) ++be;
      // Without leading zeros, the longer run is the larger number.
      if (ae - ai != be - bj) return ae - ai < be - bj ? -1 : 1;
      // With equal lengths, comparing the digits as text orders them by value, so numbers of any
      // length work without conversion or overflow.
      if (const int c = a.substr(ai, ae - ai).compare(b.substr(bj, be - bj)); c != 0) return c < 0 ? -1 : 1;
      // Only remembered, since a later difference outranks it: "x07b" against "x7c" sets 1 here,
      // yet 'b' before 'c' decides -1.
      if (zeros == 0 && ae - i != be - j) zeros = ae - i < be - j ? -1 : 1;
      i = ae;
      j = be;
      continue;
    }
    const char32_t ca = foldedAt(a, i), cb = foldedAt(b, j);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // All units so far were equal, so the name that ends first comes first.
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  if (zeros != 0) return zeros;
  // Reached by names that differ in case alone, such as "A" and "a", or not at all.
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace orvella::text
