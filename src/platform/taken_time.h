// When a photo or a video was taken, from the file's own metadata: an
// image's Exif original date, a movie header's creation time. Only the
// bytes that hold it are read, never the picture or the movie data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace orvella::fs {

// Which reader might know, judged by the extension alone (any case), so
// that files of other types cost nothing.
enum class TakenTimeReader : std::uint8_t { None, Exif, Movie };
TakenTimeReader takenTimeReader(std::string_view path);

// The moment the photo or video at `path` was taken, as local wall-clock time:
// - an image: Exif DateTimeOriginal, else DateTimeDigitized, as the camera
//   wrote it. That is the clock where the picture was taken; an offset tag
//   beside it is not applied, so a photo keeps its own calendar day.
// - a movie (QuickTime, MP4, 3GP): the wall clock where it was filmed, as
//   a phone writes it with its offset into the QuickTime metadata (the
//   creation date key), taken as written like a photo's Exif time, so that
//   a still and the movie filmed with it fall on the same day. Without that
//   key, the creation time of its movie header, kept in UTC by the format,
//   in this computer's local time.
// False, with `out` untouched, when the file is no regular file, has no such
// time or only an empty or implausible one, or is damaged. Never throws.
bool takenTime(const std::string& path, LocalTime& out);

// "YYYY:MM:DD HH:MM:SS" as Exif writes it, into `out` with the day of the
// week computed. False for anything but a real date and time from 1800 on.
bool parseExifDateTime(std::string_view text, LocalTime& out);

}  // namespace orvella::fs
