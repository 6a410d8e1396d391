// The creation time in the movie header ("mvhd") of a QuickTime or MP4
// file (ISO base media format, also 3GP), found by walking the box
// structure: a few small reads however large the media data is.
#pragma once

#include <cstdint>

namespace orvella::fs {

// Seconds since 1970 UTC of the movie open at `fd` (read with pread, the
// offset of `fd` is left alone). False when there is no movie header, its
// time is zero or outside 1970-01-02 .. 2099-12-31, or the file is damaged.
bool movieCreationTime(int fd, std::int64_t& unixSeconds);

}  // namespace orvella::fs
