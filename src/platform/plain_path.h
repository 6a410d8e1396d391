// One plain form for an absolute path the person typed or listed, so that a
// run journals, and Undo later accepts, only paths without empty, "." or ".."
// levels.
#pragma once

#include <string>

namespace orvella::fs {

// Brings the absolute `path` to its plain form in `out`, naming the same
// place the kernel would reach:
// - doubled "/" and "." levels go; a trailing "/" goes ("/" stays "/");
// - ".." after a real folder, or after something that does not exist,
//   removes the last level as written;
// - ".." after a symbolic link goes where the kernel goes: to the parent of
//   the folder the link leads to, so that prefix is resolved (realpath) and
//   its parent taken;
// - ".." at "/" stays "/".
// Links elsewhere in the path are kept as they are, not resolved: a link
// given as a source is still the item the person listed.
// False (and `out` untouched) for an empty or relative path, one holding a
// NUL byte, and one the kernel would refuse at a "..": after a file, after
// a link that leads to no folder, or where a level cannot be looked at.
bool plainPath(const std::string& path, std::string& out);

}  // namespace orvella::fs
