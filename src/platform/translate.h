// Texts a person reads, in that person's language. The engine and the
// commands have no Qt: they ask translate(), which gives the English text
// back until the window installs a translator (the command line keeps
// English, which scripts read).
//
// Texts are written as Qt's tools expect: translate("Context", "Text") is
// found by lupdate, and ORVELLA_TRANSLATE_NOOP("Context", "Text") marks a
// text of a table that is translated where it is shown.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#define ORVELLA_TRANSLATE_NOOP(context, text) text

namespace orvella::text {

// Gives the translated text of `source`, or an empty string for "keep the
// source"; for a count (n >= 0), in the form the count takes. translate()
// puts the count in.
using Translator = std::string (*)(const char* context, const char* source, const char* disambiguation,
                                   std::int64_t n);
void setTranslator(Translator translator);

// The text in the person's language, with "%n" of a count as plain digits
// and "%Ln" grouped as the language writes numbers ("10,113").
std::string translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      std::int64_t n = -1);

// "%1".."%9" of `pattern` replaced by the arguments in one pass: a value
// holding "%2" (a file name may) stays as it is.
std::string arg(std::string_view pattern, std::initializer_list<std::string_view> args);
// The same into `out`, whose room is kept: for a text made once an item.
void argInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace orvella::text
