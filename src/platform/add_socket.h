// Where a running window listens for paths handed to it (`orvella --add`):
// a local socket in a folder only this user can enter.
#pragma once

#include <string>
#include <vector>

namespace orvella::fs {

// "$XDG_RUNTIME_DIR/orvella-add", or "/tmp/orvella-<uid>/add" where there
// is no runtime folder (made 0700 when missing). Empty when the folder is
// not this user's own, is open to others, or is a link: a socket there
// could be another user's.
std::string addSocketPath();

// Paths go as their bytes, each ended by a NUL byte; an empty entry (a
// NUL alone) ends the list. No path is empty, and none holds a NUL.
std::string encodeAddedPaths(const std::vector<std::string>& paths);
// True once `bytes` holds the whole list (its end seen), then in `paths`.
bool decodeAddedPaths(const std::string& bytes, std::vector<std::string>& paths);

// A window listens at `socketPath` now (a socket left by one that ended
// refuses the connection).
bool someoneListensAt(const std::string& socketPath);
// Hands `paths` to the window listening at `socketPath`. False when none
// listens there (or it cannot take them).
bool sendAddedPaths(const std::string& socketPath, const std::vector<std::string>& paths);

}  // namespace orvella::fs
