// The category keys of the modes "name", "type", "size" and "date", as pure
// functions of an item's name, size or time and the options. A key is a
// relative folder path ("/" between levels); empty means "leave it alone".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_options.h"
#include "platform/file_system.h"

namespace orvella {

// The part of the name that the name mode looks at: a file's name without
// its last extension, or a folder's own name.
std::string_view NamePart(std::string_view path, bool isFile);

// Exclusion filters and the file type filter; true when the item stays out.
bool isExcluded(const EngineOptions& o, std::string_view mode, std::string_view path, bool isFile);
// The same for many items: `name` is the item's own name (no folder part),
// `filterList` is o.typeFilterList in ASCII lower case, made once per
// options snapshot, and `scratch` is reused between calls.
bool isExcludedName(const EngineOptions& o, std::string_view filterList, std::string_view mode,
                    std::string_view name, bool isFile, std::string& scratch);

// Full lower case of `s`, made in `scratch`: ASCII is lowered in place, so
// a reused scratch needs no new allocation for the usual names.
std::string_view lowerInto(std::string_view s, std::string& scratch);

std::string nameKey(const EngineOptions& o, std::string_view path, bool isFile);
std::string typeKey(const EngineOptions& o, std::string_view path);

// A list of extensions as typed ("csv, .xlsx", "*.doc;txt") in the form a
// category keeps ("csv;xlsx", "doc;txt"): ";", "," and blanks (spaces, tabs,
// line breaks) part entries, the "*" and "." an entry begins with go, an
// empty entry goes, and letters are lowered (Unicode rules).
std::string typeListFromTyped(std::string_view typed);

// The type mode for many items: the ticked categories of one options
// snapshot as one lookup from a lower-case extension to the first category
// whose list holds it. key() gives what typeKey() gives for that snapshot.
class TypeKeys {
 public:
  TypeKeys() = default;
  // The table views the lists it holds: it stays where it was built.
  TypeKeys(const TypeKeys&) = delete;
  TypeKeys& operator=(const TypeKeys&) = delete;

  void build(const EngineOptions& o);
  // The key of a file by its own name (no folder part). The view points
  // into this lookup or into `scratch`.
  std::string_view key(std::string_view name, std::string& scratch) const;

 private:
  // A small open-addressing table; `ext` views a list below, and a free
  // slot has no text.
  struct Entry {
    std::string_view ext;
    std::size_t category = 0;
  };
  std::size_t categoryOf(std::string_view probe) const;  // m_categories.size(): none

  std::array<TypeCategory, TypeCategoryCount> m_categories;
  bool m_everyType = false;
  std::vector<Entry> m_table;  // power-of-two size, at most half full; empty before build()
};

std::string sizeKey(std::uint64_t size, std::int64_t sizeStep, int stepNumber, std::string_view unit);

std::string MonthText(const EngineOptions& o, int month);
std::string WeekdayText(const EngineOptions& o, int day);  // 1 = Sunday
std::string dateKey(const EngineOptions& o, const fs::LocalTime& t);

// False when a level of the key is "." or "..": the folder it names would
// not stay inside the result location.
bool isSafeKey(std::string_view key);

}  // namespace orvella
