// What the file services of this folder share among their sources: the
// small pieces that file copies, folder copies and the basic services all
// use. Nothing outside src/platform includes it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace orvella::fs {

// A path holding a NUL byte names another item to the system: refused.
bool hasNul(const std::string& path);
std::string withoutTrailingSlashes(const std::string& path);

// renameat2 without replacing; its error, 0 on success.
int noReplaceRename(int fromDir, const char* from, int toDir, const char* to);
// The file system has no rename without replacing.
bool renameFlagUnsupported(int err);
// Tests make every rename fail as between file systems.
bool crossDeviceForced();

// Reads up to `n` bytes at `pos`, fewer only at the end of the file; -1
// with errno on an error.
ssize_t readFullAt(int fd, char* buf, std::size_t n, std::uint64_t pos);

void fillStat(const struct stat& st, ItemStat& out);
// Gives `fd` the access and modification times of `st`.
void setTimes(int fd, const struct stat& st);

// Makes a link at `dstName` with the target and times of the link `name`
// (whose lstat is `st`); never replaces.
int copyLinkAt(int srcDir, const char* name, int dstDir, const char* dstName, const struct stat& st);
// Copies the open regular file `in` into the already created `out`, then
// gives it the source's mode and times. `sync` flushes it before returning.
// `ownerWrite`: the copy is a moved file, which is no longer read-only.
int fillCopy(int in, int out, const struct stat& st, bool keepOwner, bool ownerWrite, bool sync,
             const CopyControl& control);

}  // namespace orvella::fs
