/*
 * Looks up a text through the installed translator, falls back to the source text, then fills in
 * its placeholders. The translator is one atomic function pointer, which translate() loads once
 * per call. Counts go in first, inside translate(); arg() and argInto() put in "%1" to "%9"
 * afterwards, on the finished pattern.
 */
#include "platform/translate.h"

#include <atomic>

#include "platform/number_text.h"

namespace orvella::text {

namespace {
std::atomic<Translator> g_translator{nullptr};

std::string withCount(std::string_view s, std::int64_t n) {
  std::string out;
  out.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += std::to_string(n);
      ++i;
    } else if (s[i] == '%' && i + 2 < s.size() && s[i + 1] == 'L' && s[i + 2] == 'n') {
      appendGrouped(n, out);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

void setTranslator(Translator translator) { g_translator.store(translator); }

std::string translate(const char* context, const char* source, const char* disambiguation, std::int64_t n) {
  std::string s;
  if (Translator t = g_translator.load()) s = t(context, source, disambiguation, n);
  if (s.empty()) s = source;
  // A negative n means no count, so "%n" stays as it is.
  return n >= 0 ? withCount(s, n) : s;
}

// Neither pattern nor args may view out's own buffer: it is cleared before they are read.
void argInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
  out.clear();
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t k = static_cast<size_t>(pattern[i + 1] - '1');
      // With two arguments, "%3" is copied unchanged.
      if (k < args.size()) {
        out += *(args.begin() + k);
        ++i;
        continue;
      }
    }
    out += c;
  }
}

std::string arg(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  argInto(out, pattern, args);
  return out;
}

}  // namespace orvella::text
