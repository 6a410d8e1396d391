// The category keys of the modes "name", "type", "size" and "date", as pure
// functions of an item's name, size or time and the options. A key is a
// relative folder path ("/" between levels); empty means "leave it alone".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_options.h"
#include "platform/file_system.h"

namespace orvella {

// The part of the name that the name mode looks at: a file's name without
// its last extension, or a folder's own name.
std::string_view NamePart(std::string_view path, bool isFile);

// Exclusion filters and the file type filter; true when the item stays out.
bool isExcluded(const EngineOptions& o, std::string_view mode, std::string_view path, bool isFile);

std::string nameKey(const EngineOptions& o, std::string_view path, bool isFile);
std::string typeKey(const EngineOptions& o, std::string_view path);
std::string sizeKey(std::uint64_t size, std::int64_t sizeStep, int stepNumber, std::string_view unit);

std::string MonthText(const EngineOptions& o, int month);
std::string WeekdayText(const EngineOptions& o, int day);  // 1 = Sunday
std::string dateKey(const EngineOptions& o, const fs::LocalTime& t);

// False when a level of the key is "." or "..": the folder it names would
// not stay inside the result location.
bool isSafeKey(std::string_view key);

}  // namespace orvella
