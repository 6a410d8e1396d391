// When a photo was taken, from the JSON file a photo export puts beside
// each picture ("IMG_1234.JPG.json", "IMG_1234.JPG.supplemental-metadata.json").
// Its top-level object holds, among much else,
//   "photoTakenTime": { "timestamp": "1577880000", "formatted": "..." }
// with the moment in decimal seconds since 1970 UTC, as a string (a bare
// number is taken too). The file is read whole, at most kMaxExportJsonBytes,
// and checked as JSON from end to end: a member of that name inside another
// string or deeper down is never taken for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvella::fs {

// Export companions are a few KiB; anything much larger is something else.
constexpr std::size_t kMaxExportJsonBytes = std::size_t{1} << 20;

// Seconds since 1970 UTC from the JSON text `json`. False, with
// `unixSeconds` untouched, when the text is no well-formed JSON object,
// its own "photoTakenTime" member is missing, no object, or given twice,
// or its "timestamp" is missing, given twice, not made of decimal digits
// alone, zero, or outside 1970-01-02 .. 2099-12-31. Never throws; reads
// nothing outside `json`.
bool parseExportTakenTime(std::string_view json, std::int64_t& unixSeconds) noexcept;

// The same read from the file at `jsonPath`: false as well for anything but
// a regular file (a link is not followed), a file larger than
// kMaxExportJsonBytes, a path holding a NUL byte, or a read error.
bool exportTakenTime(const std::string& jsonPath, std::int64_t& unixSeconds) noexcept;

}  // namespace orvella::fs
