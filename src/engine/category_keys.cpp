/*
 * Works out from an item's name, size or time which folder it belongs in, and which items stay
 * out. The type mode has two routes that must agree: typeKey() scans the category lists for one
 * file, while TypeKeys::build() hashes them into a table that key() probes for many files. build()
 * has to run first, since key() finds no category before it. Both routes lower the extension
 * before the lookup, because entries are compared byte for byte. Apart from that table and the
 * caller's scratch text, no state lasts between calls.
 */
#include "engine/category_keys.h"

#include <algorithm>
#include <charconv>

#include "platform/text.h"

namespace orvella {

namespace {

std::string decimal(std::int64_t v) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room. It writes no terminating NUL, hence the length taken from r.ptr.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Whether ";" + entry + ";" occurs in ";" + list + ";", without building either.
bool listHasEntry(std::string_view list, std::string_view entry) {
  // A hit inside a longer entry does not count, so the search goes on one byte later: "doc" in
  // "xdoc;doc" is refused at 1, after the "x", and accepted at 5.
  for (std::size_t pos = list.find(entry); pos != std::string_view::npos; pos = list.find(entry, pos + 1)) {
    const std::size_t end = pos + entry.size();
    if ((pos == 0 || list[pos - 1] == ';') && (end == list.size() || list[end] == ';')) return true;
  }
  return false;
}

// From the last "." of a name, dot included; empty without one.
std::string_view extensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// FNV-1a: the texts hashed here are a few bytes long.
std::size_t hashOf(std::string_view s) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  // The table index uses only the low bits, so the high half is folded into them.
  return static_cast<std::size_t>(h ^ (h >> 32));
}

// ".lnk" in ASCII lower case.
bool isShortcutExtension(std::string_view ext) {
  if (ext.size() != 4 || ext[0] != '.') return false;
  for (std::size_t i = 1; i < 4; ++i) {
    const char c = ext[i] >= 'A' && ext[i] <= 'Z' ? static_cast<char>(ext[i] + ('a' - 'A')) : ext[i];
    if (c != ".lnk"[i]) return false;
  }
  return true;
}

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// Weekdays come through here too, so numberMonth and abbrMonth govern both. The shortest name,
// "May", has three letters, so the cut never pads a name with NULs.
std::string nameOrNumber(const EngineOptions& o, int n, const char* name) {
  if (o.numberMonth) return decimal(n);
  std::string s(name);
  if (o.abbrMonth) s.resize(3);
  return s;
}

}  // namespace

// Only the last extension goes: "a.tar.gz" gives "a.tar". A file such as ".profile" has nothing
// before its dot and gives an empty part.
std::string_view NamePart(std::string_view path, bool isFile) {
  if (isFile) {
    std::string_view name = text::fileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
  }
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return text::fileName(path);
}

bool isExcluded(const EngineOptions& o, std::string_view mode, std::string_view path, bool isFile) {
  std::string scratch;
  return isExcludedName(o, text::asciiLower(o.typeFilterList), mode, text::fileName(path), isFile, scratch);
}

bool isExcludedName(const EngineOptions& o, std::string_view filterList, std::string_view mode,
                    std::string_view name, bool isFile, std::string& scratch) {
  const std::string_view ext = extensionOf(name);
  if (isFile) {
    if (o.excludeFolderInfo && name == "desktop.ini") return true;
    if (o.excludeShortcut && isShortcutExtension(ext)) return true;
    if (o.excludeThumbs && name == "Thumbs.db") return true;
  }
  // The type mode ignores this filter, and so does an empty list. Otherwise folders stay out, as
  // do files with no extension or with nothing after the last dot.
  if (o.typeFilter && mode != "type" && !o.typeFilterList.empty()) {
    if (!isFile) return true;
    if (ext.size() <= 1) return true;
    // The list is taken as typed: only ASCII letters are lowered, blanks stay.
    return !listHasEntry(filterList, lowerInto(ext.substr(1), scratch));
  }
  return false;
}

std::string_view lowerInto(std::string_view s, std::string& scratch) {
  scratch.assign(s);
  for (char& c : scratch) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      // The first non-ASCII byte discards the letters lowered so far and starts again from `s`.
      // For that reason `s` must not view `scratch`, which has already been overwritten.
      scratch = text::fullLower(s);
      break;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return scratch;
}

// Head letters win when both options are set. With the word list, the first word in list order
// that occurs anywhere in the part is the key, with case respected, even if a later word would
// match earlier in the name.
std::string nameKey(const EngineOptions& o, std::string_view path, bool isFile) {
  const std::string_view part = NamePart(path, isFile);
  if (o.byHeadLetters) {
    if (part.empty()) return {};
    const int n = o.letterCount < 1 ? 1 : o.letterCount;
    return text::asciiUpper(text::firstChars(part, static_cast<std::size_t>(n)));
  }
  if (o.byWordList) {
    for (const std::string& word : o.words) {
      if (!word.empty() && part.find(word) != std::string_view::npos) return word;
    }
  }
  return {};
}

std::string typeKey(const EngineOptions& o, std::string_view path) {
  const std::string_view ext = text::extension(text::fileName(path));
  if (ext.size() <= 1) return {};
  const std::string probe = text::fullLower(ext.substr(1));
  for (const TypeCategory& c : o.categories) {
    if (c.checked && listHasEntry(c.list, probe)) {
      // With everyType the extension becomes a level below its category: a "jpg" listed under
      // "Pictures" gives "Pictures/jpg". An extension in no ticked list becomes a key of its own,
      // or no key without everyType.
      return o.everyType ? c.name + "/" + probe : c.name;
    }
  }
  return o.everyType ? probe : std::string();
}

std::string typeListFromTyped(std::string_view typed) {
  std::string list;
  const auto parts = [](char c) {
    return c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
  };
  // In "csv, .xlsx" the comma and the blank enclose an empty entry, which is dropped. Only leading
  // marks are stripped, so "*.tar.gz" keeps its inner dot as "tar.gz".
  for (std::size_t pos = 0; pos < typed.size();) {
    std::size_t end = pos;
    while (end < typed.size() && !parts(typed[end])) ++end;
    std::string_view entry = typed.substr(pos, end - pos);
    while (!entry.empty() && (entry.front() == '*' || entry.front() == '.')) entry.remove_prefix(1);
    if (!entry.empty()) {
      if (!list.empty()) list += ';';
      list += text::fullLower(entry);
    }
    pos = end + 1;
  }
  return list;
}

void TypeKeys::build(const EngineOptions& o) {
  // Copied first, because the table's views must point into this object's own lists and not into
  // the caller's options.
  m_categories = o.categories;
  m_everyType = o.everyType;
  std::size_t entries = 0;
  // A list of n characters holds at most n / 2 + 1 non-empty entries: "a;b;c" has 5 characters and
  // 3 entries. Sizing the table to twice that bound leaves free slots, without which a probe for
  // an absent extension would never end.
  for (const TypeCategory& c : m_categories) entries += c.checked ? c.list.size() / 2 + 1 : 0;
  std::size_t size = 16;
  while (size < entries * 2) size *= 2;
  m_table.assign(size, Entry{});
  for (std::size_t i = 0; i < m_categories.size(); ++i) {
    if (!m_categories[i].checked) continue;
    for (std::string_view ext : text::split(m_categories[i].list, ';')) {
      if (ext.empty()) continue;
      std::size_t at = hashOf(ext) & (size - 1);
      while (!m_table[at].ext.empty() && m_table[at].ext != ext) at = (at + 1) & (size - 1);
      if (m_table[at].ext.empty()) m_table[at] = Entry{ext, i};  // an earlier category keeps it
    }
  }
}

std::size_t TypeKeys::categoryOf(std::string_view probe) const {
  if (probe.find(';') != std::string_view::npos) {
    // "a;b" can only stand in a list as two entries: look as typeKey() does.
    for (std::size_t i = 0; i < m_categories.size(); ++i) {
      if (m_categories[i].checked && listHasEntry(m_categories[i].list, probe)) return i;
    }
    return m_categories.size();
  }
  if (m_table.empty()) return m_categories.size();
  const std::size_t mask = m_table.size() - 1;
  // Entries are never removed one by one, so reaching a free slot proves that the extension is
  // absent.
  for (std::size_t at = hashOf(probe) & mask; !m_table[at].ext.empty(); at = (at + 1) & mask) {
    if (m_table[at].ext == probe) return m_table[at].category;
  }
  return m_categories.size();
}

std::string_view TypeKeys::key(std::string_view name, std::string& scratch) const {
  const std::string_view ext = extensionOf(name);
  if (ext.size() <= 1) return {};
  // The usual short ASCII extension is lowered on the stack.
  char buffer[32];
  std::string_view probe;
  const std::string_view bare = ext.substr(1);
  if (bare.size() <= sizeof buffer) {
    std::size_t n = 0;
    for (; n < bare.size() && static_cast<unsigned char>(bare[n]) < 0x80; ++n) {
      const char c = bare[n];
      buffer[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    // A non-ASCII byte stops the loop early and leaves `probe` empty, which sends the extension to
    // lowerInto() below.
    if (n == bare.size()) probe = std::string_view(buffer, n);
  }
  if (probe.empty()) probe = lowerInto(bare, scratch);

  const std::size_t found = categoryOf(probe);
  if (found == m_categories.size()) {
    if (!m_everyType) return {};
    // A probe on the stack would dangle after the return, so it is copied into `scratch` first.
    if (probe.data() != scratch.data()) scratch.assign(probe);
    return scratch;
  }
  const std::string& category = m_categories[found].name;
  if (!m_everyType) return category;
  // Here `probe` views `scratch` itself, and assigning the category would destroy it. The text is
  // built from the front instead: "jpg", "/jpg", "Pictures/jpg".
  if (probe.data() == scratch.data()) {
    scratch.insert(0, 1, '/');
    scratch.insert(0, category);
  } else {
    scratch.assign(category);
    scratch += '/';
    scratch.append(probe);
  }
  return scratch;
}

namespace {

// A band bound can pass 64 bits: the largest file over a one-byte step,
// times a step number changed during the run.
__extension__ typedef unsigned __int128 Wide;

void appendWide(Wide v, std::string& out) {
  // A 128-bit value has at most 39 digits. They are written backwards from the end of the buffer,
  // and the do loop gives zero its one digit.
  char buf[48];
  char* p = buf + sizeof buf;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  out.append(p, buf + sizeof buf);
}

}  // namespace

std::string sizeKey(std::uint64_t size, std::int64_t sizeStep, int stepNumber, std::string_view unit) {
  // A zero step would divide by zero, and a negative step number would turn into a huge unsigned
  // factor.
  if (sizeStep <= 0 || stepNumber < 0) return {};
  // The lower bound belongs to the band. With a step of 5120 bytes, step number 5 and unit "KB",
  // both 10240 and 12000 bytes give d = 2 and so "10KB-15KB".
  const Wide d = size / static_cast<std::uint64_t>(sizeStep);
  std::string key;
  appendWide(d * static_cast<Wide>(stepNumber), key);
  key += unit;
  key += '-';
  appendWide((d + 1) * static_cast<Wide>(stepNumber), key);
  key += unit;
  return key;
}

std::string MonthText(const EngineOptions& o, int month) {
  if (month < 1 || month > 12) return {};
  return nameOrNumber(o, month, kMonthNames[month - 1]);
}

std::string WeekdayText(const EngineOptions& o, int day) {
  if (day < 1 || day > 7) return {};
  return nameOrNumber(o, day, kWeekdayNames[day - 1]);
}

// Parts run from the largest unit to the smallest, numbers without leading zeros: year, month and
// day give "2024-March-5", or "2024/March/5" when grouped. Minutes need the hour option, and
// seconds need minutes as well.
std::string dateKey(const EngineOptions& o, const fs::LocalTime& t) {
  const char sep = o.grouped ? '/' : '-';
  std::string key;
  auto append = [&](const std::string& part) {
    if (!key.empty()) key += sep;
    key += part;
  };
  if (o.byYear) append(decimal(t.year));
  if (o.byMonth) append(MonthText(o, t.month));
  // dayOfWeek counts from 0, WeekdayText() from 1.
  if (o.byWeek) append(WeekdayText(o, t.dayOfWeek + 1));
  if (o.byDay) append(decimal(t.day));
  if (o.byHour) {
    append(decimal(t.hour));
    if (o.withMinute) {
      append(decimal(t.minute));
      if (o.withSecond) append(decimal(t.second));
    }
  }
  return key;
}

bool isSafeKey(std::string_view key) {
  // No folder name can hold a NUL: the system would see another path.
  if (key.find('\0') != std::string_view::npos) return false;
  for (std::size_t start = 0;;) {
    // min() turns "no further slash" into the end of the key, so the last level is checked too.
    // Only a whole level counts: "a/../b" is refused, "a..b" passes, and an empty key passes as
    // well.
    const std::size_t end = std::min(key.find('/', start), key.size());
    const std::string_view level = key.substr(start, end - start);
    if (level == "." || level == "..") return false;
    if (end == key.size()) return true;
    start = end + 1;
  }
}

}  // namespace orvella
