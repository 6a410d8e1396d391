// When a QuickTime or MP4 movie (ISO base media format, also 3GP) was
// filmed, from its movie box, found by walking the box structure: a few
// small reads however large the media data is.
// - The movie header ("mvhd") holds the creation time in UTC.
// - Phones also write the wall clock where they filmed, with its offset,
//   as the QuickTime metadata key "com.apple.quicktime.creationdate": a
//   "meta" box (in the movie box, or in its user data box) whose handler is
//   "mdta", with a "keys" box naming the keys and an "ilst" box whose
//   items are numbered by key (from 1) and hold a "data" box with the text,
//   e.g. "2020-01-01T23:30:05-0500".
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace orvella::fs {

struct MovieTimes {
  // Seconds since 1970 UTC from the movie header.
  bool hasCreation = false;
  std::int64_t creation = 0;
  // The date and time exactly as the creation date key writes them, its
  // offset not applied: the clock where the movie was filmed.
  bool hasLocalClock = false;
  LocalTime localClock;
};

// Both times of the movie open at `fd` (read with pread, the offset of `fd`
// is left alone). A time that is zero, outside 1970-01-02 .. 2099-12-31, or
// damaged is left out; a creation date key without an offset too (it does
// not tell whose clock it is). False when neither is there. The key is
// taken from the movie box's own "meta" box before the user data's.
bool readMovieTimes(int fd, MovieTimes& times);

// The movie header's time alone: false when there is none.
bool movieCreationTime(int fd, std::int64_t& unixSeconds);

// "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds and a required
// offset ("+01:00", "-0500", "+09"), into `out` as written. False for any
// other text, "Z" or "-00:00" (no local clock), and dates outside
// 1970-01-02 .. 2099-12-31.
bool parseMovieLocalDate(std::string_view text, LocalTime& out);

}  // namespace orvella::fs
