// File-system services on native byte paths ("/" separated, any bytes but NUL).
// Nothing here ever replaces an existing file or folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace orvella::fs {

// lstat-based: a symbolic link is an item of its own, never followed.
bool fileExists(const std::string& path);       // anything that is not a folder
bool directoryExists(const std::string& path);  // a real folder, or a link to one
bool isRealDirectory(const std::string& path);  // a folder that is not a link

bool createDir(const std::string& path);         // one level; parent must exist
bool createFolderPath(const std::string& path);  // every missing level
bool removeDir(const std::string& path);         // only when empty
bool deleteFile(const std::string& path);        // unlink; never a folder

// Owner gets write permission (the "normal attributes" of a moved file).
void makeOwnerWritable(const std::string& path);

// Moves a file (or a link) without ever replacing `to`.
// Returns 0 or an errno value; EEXIST means `to` is taken.
// Same file system: renameat2(RENAME_NOREPLACE), else link+unlink, else a
// checked rename. Across file systems: copy to a temporary name beside the
// target, flush, link it into place without replacing, then remove the source.
int moveNoReplace(const std::string& from, const std::string& to);
// The same-file-system part of moveNoReplace alone: EXDEV across file
// systems, where nothing is copied.
int renameNoReplace(const std::string& from, const std::string& to);

// Copies a file to a new name (O_CREAT|O_EXCL), keeping mode and times.
// Returns 0 or an errno value (EEXIST when `to` is taken). A failed copy
// (disk full, read error) leaves no partial target.
int copyFileExclusive(const std::string& from, const std::string& to);

// Moves or copies a whole folder tree to `to`. When `to` is taken the first
// free name "to (2)", "to (3)", ... is used; never merges, never overwrites.
// `usedPath` receives the path actually used. Returns 0 or an errno value;
// on failure nothing is left at the target and a move leaves the source whole.
int moveFolder(const std::string& from, const std::string& to, std::string& usedPath);
int copyFolder(const std::string& from, const std::string& to, std::string& usedPath);

// Test hook: makes the next same-file-system rename calls report EXDEV so the
// cross-device path can be exercised without a second file system.
void forceCrossDeviceForTesting(bool on);

enum class EntryType : std::uint8_t { File, Directory, DirectoryLink, Other };

struct ItemInfo {
  bool isDirectory = false;
  std::uint64_t size = 0;
  // Seconds since the epoch (UTC); birth time falls back to last write.
  std::int64_t creationTime = 0;
  std::int64_t accessTime = 0;
  std::int64_t writeTime = 0;
  bool ownerWritable = true;
};

// One item's own entry (lstat semantics). False when it cannot be read.
bool queryItem(const std::string& path, ItemInfo& info);
// Size only: one fstatat, no birth time. `ownerWritable`, when given, is
// false for a file or folder the owner may not write.
bool querySize(const std::string& path, std::uint64_t& size, bool* ownerWritable = nullptr);

// Reads one folder, entry by entry, in file-system order; "." and ".." are
// skipped. Types come from d_type, with one lstat only when d_type is unknown
// or the entry is a link (to tell a folder link from a file link).
class DirReader {
 public:
  explicit DirReader(const std::string& dir);
  ~DirReader();
  DirReader(const DirReader&) = delete;
  DirReader& operator=(const DirReader&) = delete;

  bool isOpen() const { return m_dir != nullptr; }
  // False at the end. `name` stays valid until the next call.
  bool next(std::string_view& name, EntryType& type);

 private:
  void* m_dir = nullptr;
  int m_fd = -1;
};

// Local broken-down time of a UTC time stamp.
struct LocalTime {
  int year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime toLocalTime(std::int64_t utcSeconds);

}  // namespace orvella::fs
