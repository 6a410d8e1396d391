/*
 * Ties profile keys to fields of an option set through one table, and does the setting, reading,
 * comparing and storing of options by walking or searching that table. A row's variant says what
 * kind of value the key has: Setter turns text into the field after checking it, and Getter turns
 * the field back into text that Setter accepts. Values travel escaped, so that any of them fits on
 * one line of a profile. Reading a profile sends its lines through setOption, which changes the
 * set only when a value is accepted. Saving and loading add the file handling around those text
 * functions.
 */
#include "settings/option_set.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <string_view>
#include <variant>

#include "platform/file_system.h"
#include "platform/item_identity.h"
#include "platform/line_file.h"
#include "platform/text.h"
#include "platform/translate.h"
#include "settings/settings_store.h"

namespace orvella {

namespace {

// ---------------------------------------------------------------------------
// Kinds of values

// Where a field's value is a reference into the set.
template <class T>
using Field = T& (*)(OptionSet&);

struct BoolOption {
  // A plain function pointer, so the table needs no captured state. It takes a set that may be
  // changed, since Setter and Getter share the accessor.
  Field<bool> field;
};
struct IntOption {
  Field<int> field;
  // Both ends are allowed values: with 1 and 100, "1" and "100" pass while "0" and "101" are
  // refused.
  int min, max;
};
// One of a fixed list of words.
struct ChoiceOption {
  Field<std::string> field;
  // The span does not own the words, so they must live as long as the table; here they are
  // constant arrays of this file.
  std::span<const char* const> choices;
};
// What a text value must be beyond any text: a folder name the window's
// name fields accept, or a path the system could be given.
enum class TextRule { Free, FolderName, Location };
struct TextOption {
  Field<std::string> field;
  TextRule rule;
};
// Word limits an item to NAME_MAX bytes; SourcePath asks for a leading slash and fewer than
// PATH_MAX bytes.
enum class ItemRule { Word, SourcePath };
struct ListOption {
  Field<std::vector<std::string>> field;
  ItemRule rule;
};
// The name condition's two exclusive ways, as one word.
struct NameWayOption {};
// One of a fixed list of words, each standing for the enum value of its
// place in the list.
template <class E>
struct EnumOption {
  Field<E> field;
  // The place of a word is cast straight to E, so the words must follow the enumerators from zero
  // without gaps. They must be in lower case too, because Setter lowers only the text it compares
  // with them.
  std::span<const char* const> words;
};
using IdenticalOption = EnumOption<EngineOptions::Identical>;

using Option =
    std::variant<BoolOption, IntOption, ChoiceOption, TextOption, ListOption, NameWayOption, IdenticalOption>;

// A row's address also serves as the key's identity while a profile is read, so rows are pointed
// at and not copied.
struct KeyRow {
  const char* key;
  Option option;
};

// The "auto&" return type matters: a lambda without it would return a copy of the member and would
// not convert to a Field pointer.
#define FIELD(member) \
  [](OptionSet & s) -> auto& { return s.member; }

// The category is a template argument, so that each one gets a function of its own. A lambda
// capturing the index could not become a plain function pointer.
template <int I>
bool& checkedOf(OptionSet& s) {
  return s.engine.categories[I].checked;
}
template <int I>
std::string& nameOf(OptionSet& s) {
  return s.engine.categories[I].name;
}
template <int I>
std::string& listOf(OptionSet& s) {
  return s.engine.categories[I].list;
}

// The empty first word makes "Condition=" a valid line, meaning that no condition is chosen.
constexpr const char* kConditions[] = {"", "name", "type", "size", "date", "number"};
constexpr const char* kSizeUnits[] = {"byte", "KB", "MB", "GB"};
// Setter and Getter use the places directly: 0 stands for head letters and 1 for the word list, so
// the order cannot change alone.
constexpr const char* kNameWays[] = {"letters", "words"};
// In the order of EngineOptions::Identical.
constexpr const char* kIdenticalWays[] = {"number", "skip", "folder"};
constexpr int kUpDownMax = 32767;

// The kept options, in the order a profile lists them. The ranges are the
// window's up-down ranges and lists.
const KeyRow kKeys[] = {
    {"Condition", ChoiceOption{FIELD(condition), kConditions}},
    // by file name
    {"Name.By", NameWayOption{}},
    {"Name.Letters", IntOption{FIELD(engine.letterCount), 1, 100}},
    {"Name.Words", ListOption{FIELD(engine.words), ItemRule::Word}},
    // by file type
    {"Type.Music.Checked", BoolOption{checkedOf<Music>}},
    {"Type.Music.Name", TextOption{nameOf<Music>, TextRule::FolderName}},
    {"Type.Music.List", TextOption{listOf<Music>, TextRule::Free}},
    {"Type.Image.Checked", BoolOption{checkedOf<Image>}},
    {"Type.Image.Name", TextOption{nameOf<Image>, TextRule::FolderName}},
    {"Type.Image.List", TextOption{listOf<Image>, TextRule::Free}},
    {"Type.Video.Checked", BoolOption{checkedOf<Video>}},
    {"Type.Video.Name", TextOption{nameOf<Video>, TextRule::FolderName}},
    {"Type.Video.List", TextOption{listOf<Video>, TextRule::Free}},
    {"Type.Program.Checked", BoolOption{checkedOf<Program>}},
    {"Type.Program.Name", TextOption{nameOf<Program>, TextRule::FolderName}},
    {"Type.Program.List", TextOption{listOf<Program>, TextRule::Free}},
    {"Type.Document.Checked", BoolOption{checkedOf<Document>}},
    {"Type.Document.Name", TextOption{nameOf<Document>, TextRule::FolderName}},
    {"Type.Document.List", TextOption{listOf<Document>, TextRule::Free}},
    {"Type.Other1.Checked", BoolOption{checkedOf<Other1>}},
    {"Type.Other1.Name", TextOption{nameOf<Other1>, TextRule::FolderName}},
    {"Type.Other1.List", TextOption{listOf<Other1>, TextRule::Free}},
    {"Type.Other2.Checked", BoolOption{checkedOf<Other2>}},
    {"Type.Other2.Name", TextOption{nameOf<Other2>, TextRule::FolderName}},
    {"Type.Other2.List", TextOption{listOf<Other2>, TextRule::Free}},
    {"Type.EveryType", BoolOption{FIELD(engine.everyType)}},
    // by file size
    {"Size.Step", IntOption{FIELD(engine.sizeStep), 1, kUpDownMax}},
    {"Size.Unit", ChoiceOption{FIELD(engine.sizeUnit), kSizeUnits}},
    // by file date
    {"Date.TimeKind", IntOption{FIELD(engine.fileTimeKind), 0, 3}},
    {"Date.ByYear", BoolOption{FIELD(engine.byYear)}},
    {"Date.ByMonth", BoolOption{FIELD(engine.byMonth)}},
    {"Date.ByWeek", BoolOption{FIELD(engine.byWeek)}},
    {"Date.ByDay", BoolOption{FIELD(engine.byDay)}},
    {"Date.ByHour", BoolOption{FIELD(engine.byHour)}},
    {"Date.WithMinute", BoolOption{FIELD(engine.withMinute)}},
    {"Date.WithSecond", BoolOption{FIELD(engine.withSecond)}},
    {"Date.Grouped", BoolOption{FIELD(engine.grouped)}},
    {"Date.NumberMonth", BoolOption{FIELD(engine.numberMonth)}},
    {"Date.AbbrMonth", BoolOption{FIELD(engine.abbrMonth)}},
    // by file number
    {"Number.FilesPerFolder", IntOption{FIELD(engine.filesPerFolder), 1, kUpDownMax}},
    {"Number.FolderName", TextOption{FIELD(engine.numberFolderName), TextRule::FolderName}},
    // More Options
    {"Options.Move", BoolOption{FIELD(engine.moveFiles)}},
    {"Options.Companions", BoolOption{FIELD(engine.keepCompanions)}},
    {"Options.Identical", IdenticalOption{FIELD(engine.identical), kIdenticalWays}},
    {"Options.IncludeSubfolders", BoolOption{FIELD(engine.includeSubfolders)}},
    {"Options.IncludeFolderName", BoolOption{FIELD(engine.includeFolderName)}},
    {"Options.OnlySubfolders", BoolOption{FIELD(engine.onlySubfolders)}},
    {"Options.ExcludeShortcut", BoolOption{FIELD(engine.excludeShortcut)}},
    {"Options.ExcludeFolderInfo", BoolOption{FIELD(engine.excludeFolderInfo)}},
    {"Options.ExcludeThumbs", BoolOption{FIELD(engine.excludeThumbs)}},
    {"Options.LimitPreview", BoolOption{FIELD(engine.limitPreview)}},
    {"Options.PreviewLimit", IntOption{FIELD(engine.previewLimit), 1, kUpDownMax}},
    {"Filter.Checked", BoolOption{FIELD(engine.typeFilter)}},
    {"Filter.List", TextOption{FIELD(engine.typeFilterList), TextRule::Free}},
    // What is sorted, and where to
    {"Sources", ListOption{FIELD(sources), ItemRule::SourcePath}},
    {"Location", TextOption{FIELD(location), TextRule::Location}},
};

#undef FIELD

// Compares the whole key, upper and lower case apart, and gives null when no row has it. The row
// belongs to the constant table and stays valid.
const KeyRow* findKey(std::string_view key) {
  for (const KeyRow& row : kKeys) {
    if (key == row.key) return &row;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Text forms

void appendHexEscape(unsigned char byte, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  // High half first, with two digits even for small bytes: 0x0A becomes "\x0A". The fixed width
  // lets unescape take exactly two digits, whatever follows them.
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// One value (or one item of a list) as a profile line holds it: backslash,
// control characters and bytes that are not UTF-8 escaped, and a blank at
// either end too, so that a reader may trim the line. A line break in a
// single value is "\n"; in a list item it is "\x0A", since there "\n"
// parts the items.
void appendEscaped(std::string_view value, std::string& out, bool inList) {
  for (std::size_t i = 0; i < value.size();) {
    const auto byte = static_cast<unsigned char>(value[i]);
    char32_t cp = 0;
    const std::size_t len = text::decodeUtf8(value, i, cp);
    if (len == 0) {
      // Only this one byte is escaped and decoding starts again at the next, so the bytes FF 41
      // become "\xFFA" and the good letter after the bad byte survives.
      appendHexEscape(byte, out);
      ++i;
      continue;
    }
    // These tests see the first byte of a decoded character. In a longer UTF-8 sequence that byte
    // is above 0x7F, so such characters pass down to the last branch and are copied whole.
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte == '\n' && !inList) {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // A line break inside a list item lands here and becomes "\x0A", because the branch for "\n"
      // leaves lists out.
      appendHexEscape(byte, out);
    } else if (byte == ' ' && (i == 0 || i + 1 == value.size())) {
      // Blanks inside the value stay readable: " a b " is written as "\x20a b\x20".
      appendHexEscape(byte, out);
    } else {
      out.append(value.substr(i, len));
    }
    i += len;
  }
}

std::string escapedValue(std::string_view value) {
  std::string out;
  appendEscaped(value, out, false);
  return out;
}

std::string escapedList(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator is added after escaping, so it cannot be mixed up with item text: the items
    // "a" and "b" give "a\nb", while a backslash within an item is doubled.
    if (i > 0) out += "\\n";
    appendEscaped(items[i], out, true);
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value's own bytes back from its text form. A list gets a new item at
// each "\n"; an empty text is an empty list. False on a broken escape.
bool unescape(std::string_view text, bool asList, std::vector<std::string>& items) {
  // Starts with one empty item, so that back() is valid from the first character and a single
  // value yields exactly one item, even from empty text.
  items.assign(1, std::string());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\\') {
      items.back() += c;
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has nothing to
    // escape and is an error.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        items.back() += '\\';
        break;
      case 't':
        items.back() += '\t';
        break;
      case 'n':
        if (asList) {
          // In a list this parts items. A line break that belongs to an item arrives as "\x0A" and
          // is appended below like any other byte.
          items.emplace_back();
        } else {
          items.back() += '\n';
        }
        break;
      case 'x': {
        // The count includes the "x" itself: in "\x0A" it stands at 1 of 4 characters, which
        // leaves 3, just enough for both digits.
        if (text.size() - i < 3) return false;
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        items.back() += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  // Takes away the item the list was started with, since empty text means no items here.
  if (asList && text.empty()) items.clear();
  return true;
}

// ---------------------------------------------------------------------------
// Checks of values

// The most an input field holds, as the settings store counts it.
constexpr std::size_t kFieldChars = 32767;

bool fitsField(std::string_view value) {
  // A text never has more characters than bytes, so a short value passes on its size alone, and
  // characters are counted only when the bytes exceed the limit.
  return value.size() <= kFieldChars || text::charCount(value) <= kFieldChars;
}

// What the window's folder name fields refuse (with a message): the nine
// characters Windows file names may not hold, and control characters.
bool folderNameChar(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and the test for
  // control characters would refuse every name with non-ASCII letters.
  const auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u == 0x7F) return false;
  // strchr also finds the terminating zero of its list, but a zero byte was already refused as a
  // control character.
  return std::strchr("\\/:*?\"<>|", c) == nullptr;
}

// Why a value is refused: said after "... was ignored: " or "... was not
// used: ", so the reasons start in lower case.
std::string textFault(std::string_view value, TextRule rule) {
  // Checked on the unescaped value, where "\x00" has become a real zero byte. It comes before the
  // rules, so it holds for Free text too.
  if (value.find('\0') != std::string_view::npos) return text::translate("Settings", "it holds a zero byte");
  switch (rule) {
    case TextRule::Free:
      break;
    case TextRule::FolderName:
      // Testing byte by byte is enough in UTF-8, because the refused characters are all ASCII and
      // never occur inside a longer sequence. An empty name passes this test.
      if (!std::all_of(value.begin(), value.end(), folderNameChar)) {
        return text::translate("Settings",
                               "a folder name cannot hold control characters or any of \\ / : * ? \" < > |");
      }
      break;
    case TextRule::Location:
      // PATH_MAX counts the terminating zero, so the longest path accepted has PATH_MAX - 1 bytes.
      if (value.size() >= PATH_MAX) return text::translate("Settings", "it is longer than a path can be");
      break;
  }
  if (!fitsField(value)) return text::translate("Settings", "it is longer than its field can hold");
  return {};
}

std::string itemFault(const std::string& item, ItemRule rule) {
  if (item.find('\0') != std::string::npos) return text::translate("Settings", "an item holds a zero byte");
  switch (rule) {
    case ItemRule::Word:
      // NAME_MAX does not count a terminating zero, unlike PATH_MAX below, hence ">" here and ">="
      // there. Bytes are counted, not characters.
      if (item.size() > NAME_MAX)
        return text::translate("Settings", "a word is longer than a folder name can be");
      break;
    case ItemRule::SourcePath:
      // An empty item fails here as well, as it has no leading slash. The item is quoted in its
      // escaped form, so control characters cannot disturb the message.
      if (!item.starts_with('/'))
        return text::arg(text::translate("Settings", "\"%1\" is not an absolute path"), {escapedValue(item)});
      if (item.size() >= PATH_MAX) return text::translate("Settings", "a path is longer than a path can be");
      break;
  }
  return {};
}

// "it is none of KB, MB, empty": the words are the values as written, only
// an empty one is named.
std::string noneOf(std::span<const char* const> choices) {
  std::string out;
  for (const char* choice : choices) {
    // Looks at the text so far and not at the index; that works with an empty first choice because
    // it is written as a word: "empty, name, type, ...".
    if (!out.empty()) out += ", ";
    //: An empty value, in a list of the values a setting may have
    out += *choice ? std::string(choice) : text::translate("Settings", "empty");
  }
  //: %1 lists the values a setting may have: "KB, MB, GB"
  return text::arg(text::translate("Settings", "it is none of %1"), {out});
}

// Ignores ASCII case and leaves `value` alone when the text is no known word, so a caller may pass
// the field itself.
bool parseBool(std::string_view text, bool& value) {
  const std::string lower = text::asciiLower(text);
  if (lower == "true" || lower == "1" || lower == "yes") {
    value = true;
    return true;
  }
  if (lower == "false" || lower == "0" || lower == "no") {
    value = false;
    return true;
  }
  return false;
}

// Visitor that puts `text`, still escaped, into the field of the visited option. On false `why`
// holds the reason, and the field has not been assigned.
struct Setter {
  OptionSet& set;
  const std::string& text;
  std::string& why;

  bool single(std::string& value) {
    std::vector<std::string> items;
    if (!unescape(text, false, items)) {
      why = text::translate("Settings", "it holds a broken escape");
      return false;
    }
    // Outside a list unescape never adds an item, so the first one is the whole value.
    value = std::move(items.front());
    return true;
  }

  bool operator()(const BoolOption& o) {
    std::string value;
    if (!single(value)) return false;
    // Hands over the field directly, which is fine since parseBool writes to it only when it
    // returns true.
    if (!parseBool(value, o.field(set))) {
      why = text::translate("Settings", "it is not true or false");
      return false;
    }
    return true;
  }
  bool operator()(const IntOption& o) {
    std::string value;
    if (!single(value)) return false;
    long long number = 0;
    const char* end = value.data() + value.size();
    const auto [at, ec] = std::from_chars(value.data(), end, number);
    // The whole value must be used up, so "12a", " 12" and "+12" are not whole numbers. Overflow
    // is let through here because from_chars still reads past all the digits; the next test then
    // names the range instead.
    if (value.empty() || at != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
      why = text::translate("Settings", "it is not a whole number");
      return false;
    }
    // The error code must be tested by itself: on overflow `number` keeps its 0, which would pass
    // for a range that starts at 0, such as that of Date.TimeKind.
    if (ec == std::errc::result_out_of_range || number < o.min || number > o.max) {
      why = text::arg(text::translate("Settings", "it is not between %1 and %2"),
                      {std::to_string(o.min), std::to_string(o.max)});
      return false;
    }
    o.field(set) = static_cast<int>(number);
    return true;
  }
  bool operator()(const ChoiceOption& o) {
    std::string value;
    if (!single(value)) return false;
    for (const char* choice : o.choices) {
      // Words as people type them: "kb" is "KB".
      if (text::asciiLower(value) == text::asciiLower(choice)) {
        // Stores the list's own spelling, not the typed one, so the field holds "KB" after "kb".
        o.field(set) = choice;
        return true;
      }
    }
    why = noneOf(o.choices);
    return false;
  }
  bool operator()(const TextOption& o) {
    std::string value;
    if (!single(value)) return false;
    // The assignment also empties `why` when there is no fault, so an accepted value leaves no
    // reason behind.
    if (why = textFault(value, o.rule); !why.empty()) return false;
    o.field(set) = std::move(value);
    return true;
  }
  bool operator()(const ListOption& o) {
    std::vector<std::string> items;
    if (!unescape(text, true, items)) {
      why = text::translate("Settings", "it holds a broken escape");
      return false;
    }
    // All items are checked before the field is replaced: one bad item refuses the whole list, and
    // the earlier list stays.
    for (const std::string& item : items) {
      if (why = itemFault(item, o.rule); !why.empty()) return false;
    }
    o.field(set) = std::move(items);
    return true;
  }
  template <class E>
  bool operator()(const EnumOption<E>& o) {
    std::string value;
    if (!single(value)) return false;
    const std::string lower = text::asciiLower(value);
    for (std::size_t i = 0; i < o.words.size(); ++i) {
      if (lower == o.words[i]) {
        o.field(set) = static_cast<E>(i);
        return true;
      }
    }
    why = noneOf(o.words);
    return false;
  }
  bool operator()(const NameWayOption&) {
    std::string value;
    if (!single(value)) return false;
    const std::string lower = text::asciiLower(value);
    if (lower != kNameWays[0] && lower != kNameWays[1]) {
      why = noneOf(kNameWays);
      return false;
    }
    // Sets both flags from one word, so they are opposites afterwards: "words" gives true for the
    // list and false for the letters.
    set.engine.byWordList = lower == kNameWays[1];
    set.engine.byHeadLetters = !set.engine.byWordList;
    return true;
  }
};

// Visitor for the opposite way. Numbers and the words for true and false hold nothing to escape;
// strings and lists go through the escaping that Setter undoes.
struct Getter {
  OptionSet& set;

  std::string operator()(const BoolOption& o) const { return o.field(set) ? "true" : "false"; }
  std::string operator()(const IntOption& o) const { return std::to_string(o.field(set)); }
  std::string operator()(const ChoiceOption& o) const { return escapedValue(o.field(set)); }
  std::string operator()(const TextOption& o) const { return escapedValue(o.field(set)); }
  std::string operator()(const ListOption& o) const { return escapedList(o.field(set)); }
  template <class E>
  std::string operator()(const EnumOption<E>& o) const {
    const auto index = static_cast<std::size_t>(o.field(set));
    // A value outside the list is written as the first word, so the text is one that Setter can
    // read. A negative value turns into a huge index and ends there too.
    return index < o.words.size() ? o.words[index] : o.words[0];
  }
  // Gives "words" only when the word list is on and head letters are off; with both or neither set
  // the answer is "letters".
  std::string operator()(const NameWayOption&) const {
    // The engine tries head letters first.
    return kNameWays[set.engine.byWordList && !set.engine.byHeadLetters ? 1 : 0];
  }
};

// ---------------------------------------------------------------------------
// Profile text

constexpr std::string_view kProfileHeading = "# Orvella profile";
constexpr std::size_t kLargestProfile = std::size_t{1} << 20;
// Counts bytes of the key before escaping; the text shown can be longer, as one byte may become
// four characters.
constexpr std::size_t kShownKeyBytes = 60;
// Kept as a plain literal and translated when loadProfile reports it. Two checks share it: the
// size the system states and the bytes really read.
constexpr const char* kTooLarge =
    ORVELLA_TRANSLATE_NOOP("Profiles", "\"%1\" is larger than a profile can be.");

// Loses nothing of a written value, because appendEscaped writes outer blanks as "\x20" and tabs
// as "\t".
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A key the program does not know, as a message may quote it: escaped like
// a value, and cut short when long.
std::string shownKey(std::string_view key) {
  // The cut may fall inside a UTF-8 character; escaping afterwards turns the leftover bytes into
  // hex forms, so the message stays valid text.
  std::string shown = escapedValue(key.substr(0, kShownKeyBytes));
  if (key.size() > kShownKeyBytes) shown += "...";
  return shown;
}

}  // namespace

// ---------------------------------------------------------------------------

OptionSet OptionSet::defaults() {
  OptionSet set;
  set.condition = "date";  // the node start-up chooses
  // One index goes through the captions, the default lists and the set's categories, so the three
  // must keep the same order. The categories start unchecked.
  for (std::size_t i = 0; i < kCategoryCaptions.size(); ++i) {
    set.engine.categories[i] = {false, kCategoryCaptions[i], kCategoryDefaultLists[i]};
  }
  // Start-up fills the filter with the music list, its first preset.
  set.engine.typeFilterList = kCategoryDefaultLists[0];
  return set;
}

std::vector<std::string> optionKeys() {
  std::vector<std::string> keys;
  for (const KeyRow& row : kKeys) keys.emplace_back(row.key);
  return keys;
}

// `value` is in its escaped text form, as in a profile line. On false `set` is unchanged and `why`
// holds the reason; on true `why` is empty.
bool setOption(OptionSet& set, const std::string& key, const std::string& value, std::string& why) {
  why.clear();
  const KeyRow* row = findKey(key);
  if (!row) {
    why = text::translate("Settings", "the key is unknown");
    return false;
  }
  // Set on a copy: a value refused half way leaves the set as it was.
  OptionSet changed = set;
  if (!std::visit(Setter{changed, value, why}, row->option)) return false;
  set = std::move(changed);
  return true;
}

// An unknown key gives empty text, which is also what an empty value gives, so the result does not
// tell the two apart.
std::string optionText(const OptionSet& set, const std::string& key) {
  const KeyRow* row = findKey(key);
  if (!row) return {};
  // The getters only read; the fields are reached through one accessor for both ways.
  return std::visit(Getter{const_cast<OptionSet&>(set)}, row->option);
}

std::string valueText(const std::string& value) { return escapedValue(value); }

// Compares the written forms, so sets count as equal when their profiles would be the same, even
// if fields differ that no key writes out. The keys come in table order.
std::vector<std::string> differingOptions(const OptionSet& a, const OptionSet& b) {
  std::vector<std::string> keys;
  for (const KeyRow& row : kKeys) {
    if (optionText(a, row.key) != optionText(b, row.key)) keys.emplace_back(row.key);
  }
  return keys;
}

// Writes each key of the table, defaults included, so a later load does not depend on its base for
// them. The heading starts with "#" and is skipped when read.
std::string profileText(const OptionSet& set) {
  std::string text(kProfileHeading);
  text += '\n';
  for (const KeyRow& row : kKeys) {
    text += row.key;
    text += '=';
    text += optionText(set, row.key);
    text += '\n';
  }
  return text;
}

// Starts from `base`, which supplies the keys the text leaves out. A bad line costs only itself:
// it is added to `problems`, which is not cleared here, and reading goes on.
OptionSet readProfileText(const std::string& text, const OptionSet& base,
                          std::vector<OptionProblem>& problems) {
  OptionSet set = base;
  std::string_view rest(text);
  // A UTF-8 byte order mark would otherwise be part of the first line, so a "#" after it would not
  // be seen as a comment.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  std::vector<std::pair<const KeyRow*, int>> seen;  // key, line of its first use
  int lineNumber = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Without a closing line break the rest is taken whole. Otherwise the break goes too: for
    // "a=1\nb=2" the end is 3 and 4 bytes are removed, so the loop moves on even at blank lines.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Counted before blank lines and comments are skipped, so that the numbers in messages match
    // those of a text editor.
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = trimBlanks(line);
    if (line.empty() || line.front() == '#') continue;

    // The first "=" parts key and value; later ones belong to the value, so "Name.Words=a=b" sets
    // the one word "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problems.push_back(
          {lineNumber,
           text::arg(text::translate("Profiles", "Line %1 is not of the form key=value and was ignored."),
                     {std::to_string(lineNumber)})});
      continue;
    }
    const std::string_view key = trimBlanks(line.substr(0, equals));
    const KeyRow* row = findKey(key);
    if (!row) {
      problems.push_back(
          {lineNumber, text::arg(text::translate("Profiles", "Unknown key \"%1\" on line %2 was ignored."),
                                 {shownKey(key), std::to_string(lineNumber)})});
      continue;
    }
    const auto first =
        std::find_if(seen.begin(), seen.end(), [row](const auto& s) { return s.first == row; });
    if (first != seen.end()) {
      problems.push_back(
          {lineNumber,
           text::arg(text::translate("Profiles", "Key \"%1\" on line %2 repeats line %3 and was ignored."),
                     {row->key, std::to_string(lineNumber), std::to_string(first->second)})});
      continue;
    }
    // Noted before the value is tried, so a first use with a refused value still counts, and a
    // later line with the same key is reported as a repeat.
    seen.emplace_back(row, lineNumber);
    std::string why;
    if (!setOption(set, row->key, std::string(trimBlanks(line.substr(equals + 1))), why)) {
      //: %3 says why: "it is not a whole number"
      problems.push_back(
          {lineNumber,
           text::arg(text::translate("Profiles", "The value of \"%1\" on line %2 was ignored: %3."),
                     {row->key, std::to_string(lineNumber), why})});
    }
  }
  return set;
}

// `why` is a whole sentence here, not a fragment as with setOption. The first fault found decides
// it, and the name is valid exactly when it stays empty.
bool validProfileName(const std::string& name, std::string& why) {
  why.clear();
  if (name.empty()) {
    why = text::translate("Profiles", "A profile needs a name.");
  } else if (name.size() > 100) {
    why = text::translate("Profiles", "A profile name may be at most 100 bytes long.");
  } else if (name.front() == '.') {
    // saveProfile's temporary files start with a dot, so this rule also keeps profile names apart
    // from them.
    why = text::translate("Profiles", "A profile name cannot start with a dot.");
  } else {
    for (std::size_t i = 0; i < name.size();) {
      char32_t cp = 0;
      const std::size_t len = text::decodeUtf8(name, i, cp);
      if (len == 0) {
        why = text::translate("Profiles", "A profile name must be valid UTF-8 text.");
        break;
      }
      if (cp == '/' || cp == '\\') {
        why = text::translate("Profiles", "A profile name cannot hold a slash or a backslash.");
        break;
      }
      // Covers the control characters from 0x80 to 0x9F as well. It must look at decoded
      // characters, since bytes of those values are ordinary parts of longer UTF-8 sequences.
      if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
        why = text::translate("Profiles", "A profile name cannot hold control characters.");
        break;
      }
      i += len;
    }
  }
  return why.empty();
}

std::string profilePath(const std::string& settingsFolder, const std::string& name) {
  std::string path = settingsFolder;
  // Adds the slash only where it is missing. An empty folder stays empty and gives a path relative
  // to the working folder.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "profiles/" + name + ".ini";
}

std::vector<std::string> profileNames(const std::string& settingsFolder) {
  std::vector<std::string> names;
  const std::string folder = profilePath(settingsFolder, "");
  // Cuts the path of an empty name after its last slash: "cfg" gives "cfg/profiles/.ini" and then
  // "cfg/profiles/". The folder's name is thus written in one place only.
  const std::string dir = folder.substr(0, folder.rfind('/') + 1);
  DIR* d = ::opendir(dir.c_str());
  // A folder that cannot be opened, for instance because nothing was saved yet, counts as having
  // no profiles.
  if (!d) return names;
  while (const dirent* entry = ::readdir(d)) {
    std::string_view file(entry->d_name);
    if (!file.ends_with(".ini")) continue;
    // Takes off the four bytes of ".ini". A file named just ".ini" leaves an empty name, which
    // validProfileName refuses.
    std::string name(file.substr(0, file.size() - 4));
    std::string why;
    if (!validProfileName(name, why)) continue;
    fs::ItemStat st;
    // Leaves out whatever is not a file, such as a folder whose name ends in ".ini".
    if (!fs::statFollow(dir + entry->d_name, st) || st.type != fs::ItemType::File) continue;
    names.push_back(std::move(name));
  }
  ::closedir(d);
  // readdir promises no order; this one goes by byte values, so upper case ASCII letters come
  // before lower case ones.
  std::sort(names.begin(), names.end());
  return names;
}

bool saveProfile(const std::string& path, const OptionSet& set, std::string& error) {
  const auto fail = [&](int err) {
    //: %2 is the system's reason
    error = text::arg(text::translate("Profiles", "The profile \"%1\" could not be saved: %2."),
                      {path, std::strerror(err)});
    return false;
  };
  const std::size_t slash = path.rfind('/');
  // Keeps the closing slash. A path without a slash gives an empty folder, and the temporary file
  // is then made in the working folder.
  const std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
  if (!folder.empty() && !fs::directoryExists(folder) && !fs::createFolderPath(folder)) return fail(errno);

  // Written beside it and renamed over it: the earlier profile stays whole
  // until the new one is on disk.
  std::string temporary = folder + ".orvella-profile-XXXXXX";
  // Replaces the X's in the string itself, so from here on it names the file really made. Being in
  // the same folder, that file can be renamed over the old one in one step.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // O_CREAT | O_EXCL
  if (fd < 0) return fail(errno);
  const std::string text = profileText(set);
  // `err` keeps the first failure and the later steps check it, so a file that was not fully
  // written is never renamed.
  int err = lines::writeAll(fd, text.data(), text.size());
  // Must come before the rename, or a crash could leave the profile's name on a file whose
  // contents never reached the disk.
  if (!err && ::fsync(fd) != 0) err = errno;
  // What the file made here is, as it is closed.
  fs::ItemStat made;
  // Taken after the last write, so the identity noted is that of the finished file and still fits
  // when it is compared for removal.
  const bool known = fs::statOpen(fd, made);
  // Closes on failure too, but its own error counts only when nothing failed earlier.
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(temporary.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    // Only the file made here goes, and only while it is still that file.
    if (known) fs::removeIfUnchanged(temporary, fs::identityOf(made, false));
    return fail(err);
  }
  // The rename is a change to the folder, which needs its own sync. The new profile already stands
  // under its name by now, so this error concerns only whether the rename is on disk.
  if (const int synced = fs::syncFolderOf(path)) return fail(synced);
  return true;
}

// False means that nothing could be read: `error` is set, and `out` and `problems` are untouched.
// Faults in single lines do not fail the load; they are added to `problems`.
bool loadProfile(const std::string& path, const OptionSet& base, OptionSet& out,
                 std::vector<OptionProblem>& problems, std::string& error) {
  // %1 is the profile's path, %2 the system's reason.
  const auto unreadable = [&](int err) {
    //: %2 is the system's reason
    return text::arg(text::translate("Profiles", "\"%1\" cannot be read: %2."), {path, std::strerror(err)});
  };
  const auto fault = [&](const char* why) { return text::arg(text::translate("Profiles", why), {path}); };
  const auto fail = [&](const std::string& why) {
    error = why;
    return false;
  };
  // Not blocking: a pipe in its place must not hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(unreadable(errno));
  std::string text;
  std::string why;
  struct stat st {};
  // Asks about the open descriptor and not the path, so the checks apply to the very file that is
  // read, even if the path is given to another one meanwhile.
  if (::fstat(fd, &st) != 0) {
    why = unreadable(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = fault(ORVELLA_TRANSLATE_NOOP("Profiles", "\"%1\" is not a regular file."));
  } else if (static_cast<std::uint64_t>(st.st_size) > kLargestProfile) {
    why = fault(kTooLarge);
  } else {
    char buffer[16384];
    // The size was checked already, but the file may grow while it is read. The loop stops once
    // the limit is passed, so the text exceeds it by at most one buffer, 16384 bytes.
    while (text.size() <= kLargestProfile) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      // A signal may interrupt the read before any byte arrives; that is no failure, so it is
      // tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = unreadable(errno);
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    if (why.empty() && text.size() > kLargestProfile) why = fault(kTooLarge);
    // A raw zero byte marks the file as no text. One written as "\x00" gets past this and is
    // refused later with its own line.
    if (why.empty() && text.find('\0') != std::string::npos)
      why = fault(ORVELLA_TRANSLATE_NOOP("Profiles", "\"%1\" is not a text file."));
  }
  ::close(fd);
  // The reasons were gathered in `why` so that one close serves all outcomes, and errno was turned
  // into text before the close could change it.
  if (!why.empty()) return fail(why);
  out = readProfileText(text, base, problems);
  return true;
}

}  // namespace orvella
