#include "engine/category_keys.h"

#include <charconv>

#include "platform/text.h"

namespace orvella {

namespace {

std::string decimal(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Whether ";" + entry + ";" occurs in ";" + list + ";", without building either.
bool listHasEntry(std::string_view list, std::string_view entry) {
  for (std::size_t pos = list.find(entry); pos != std::string_view::npos; pos = list.find(entry, pos + 1)) {
    const std::size_t end = pos + entry.size();
    if ((pos == 0 || list[pos - 1] == ';') && (end == list.size() || list[end] == ';')) return true;
  }
  return false;
}

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

std::string nameOrNumber(const EngineOptions& o, int n, const char* name) {
  if (o.numberMonth) return decimal(n);
  std::string s(name);
  if (o.abbrMonth) s.resize(3);
  return s;
}

}  // namespace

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
  if (isFile) {
    const std::string_view name = text::fileName(path);
    if (o.excludeFolderInfo && name == "desktop.ini") return true;
    if (o.excludeShortcut && text::asciiLower(text::extension(name)) == ".lnk") return true;
    if (o.excludeThumbs && name == "Thumbs.db") return true;
  }
  if (o.typeFilter && mode != "type" && !o.typeFilterList.empty()) {
    if (!isFile) return true;
    const std::string_view ext = text::extension(text::fileName(path));
    if (ext.size() <= 1) return true;
    // The list is taken as typed: only ASCII letters are lowered, blanks stay.
    return !listHasEntry(text::asciiLower(o.typeFilterList), text::fullLower(ext.substr(1)));
  }
  return false;
}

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
      return o.everyType ? c.name + "/" + probe : c.name;
    }
  }
  return o.everyType ? probe : std::string();
}

std::string sizeKey(std::uint64_t size, std::int64_t sizeStep, int stepNumber, std::string_view unit) {
  if (sizeStep <= 0) return {};
  const auto d = static_cast<std::int64_t>(size / static_cast<std::uint64_t>(sizeStep));
  std::string key = decimal(d * stepNumber);
  key += unit;
  key += '-';
  key += decimal((d + 1) * stepNumber);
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

std::string dateKey(const EngineOptions& o, const fs::LocalTime& t) {
  const char sep = o.grouped ? '/' : '-';
  std::string key;
  auto append = [&](const std::string& part) {
    if (!key.empty()) key += sep;
    key += part;
  };
  if (o.byYear) append(decimal(t.year));
  if (o.byMonth) append(MonthText(o, t.month));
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
  for (std::string_view level : text::split(key, '/')) {
    if (level == "." || level == "..") return false;
  }
  return true;
}

}  // namespace orvella
