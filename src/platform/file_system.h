// File-system services on native byte paths ("/" separated, any bytes but NUL).
// Nothing here ever replaces an existing file or folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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
// The same for the entry `name` of the folder open as `dirFd`, while it is
// still the item `seen` (as statItemAt read it): a regular file or a folder
// only, never through a link.
struct ItemStat;
void makeOwnerWritableAt(int dirFd, const char* name, const ItemStat& seen);

// Moves a file (or a link) without ever replacing `to`.
// Returns 0 or an errno value; EEXIST means `to` is taken.
// Same file system: renameat2(RENAME_NOREPLACE), else link+unlink, else a
// checked rename. Across file systems: copy to a temporary name beside the
// target, flush, link it into place without replacing, then remove the source.
int moveNoReplace(const std::string& from, const std::string& to);
// The same-file-system part of moveNoReplace alone: EXDEV across file
// systems, where nothing is copied.
int renameNoReplace(const std::string& from, const std::string& to);
// The same with each side named within a folder held open (`fromDir`,
// `toDir`; AT_FDCWD with a whole path for a side that has none), so the
// system looks up one level instead of the whole path. `from` and `to` are
// the whole paths, for the hooks below and where the file system has no
// rename without replacing.
int renameNoReplaceAt(int fromDir, const char* fromName, int toDir, const char* toName,
                      const std::string& from, const std::string& to);

// Copies a file to a new name (O_CREAT|O_EXCL), keeping mode and times.
// Returns 0 or an errno value (EEXIST when `to` is taken). A failed copy
// (disk full, read error) leaves no partial target.
int copyFileExclusive(const std::string& from, const std::string& to);

// Whether the regular files `a` and `b` hold the same bytes: sizes first,
// then both read side by side in large blocks up to the first difference.
// Neither is changed, nor its access time where the system lets us keep it.
// Returns 0 with `same` set, or an errno value with `same` false: a file
// that cannot be opened or read is an error, never "different". Anything
// but a regular file (a link, which is not followed; a folder, a pipe) is
// not the same as anything: 0 with `same` false. Two names of one file,
// or one path given twice, are the same bytes: before removing either,
// make sure they are two items (item_identity.h).
int sameContents(const std::string& a, const std::string& b, bool& same);

// Moves or copies a whole folder tree to `to`. When `to` is taken the first
// free name "to (2)", "to (3)", ... is used; never merges, never overwrites.
// `usedPath` receives the path actually used. Returns 0 or an errno value;
// on failure nothing is left at the target and a move leaves the source whole.
int moveFolder(const std::string& from, const std::string& to, std::string& usedPath);
int copyFolder(const std::string& from, const std::string& to, std::string& usedPath);

// Test hook: makes the next same-file-system rename calls report EXDEV so the
// cross-device path can be exercised without a second file system.
void forceCrossDeviceForTesting(bool on);
// Test hook: runs between a folder copy and the removal of its source, where
// another program may still be saving files into the source.
void afterFolderCopyForTesting(std::function<void()> hook);
// Test hook: runs just before each rename without replacing, with its two
// paths, where another program may still change what stands there.
void beforeRenameForTesting(std::function<void(const std::string& from, const std::string& to)> hook);
// Test hook: told each step that makes something durable or removes it
// ("sync data", "sync folder", "sync volume", "sync journal", "remove"),
// from whichever thread takes it; set only while no command runs.
void traceDurabilityForTesting(std::function<void(const char* step, const std::string& path)> hook);
// Tells the hook above of a step (nothing when none is set).
void traceDurability(const char* step, const std::string& path);

// How a long copy goes on: `goOn` is asked between chunks of a few MiB
// (false stops the copy, ECANCELED, and nothing is left of it); a copy for a
// move writes its chunks out as it goes, so the sync after it is short.
struct CopyControl {
  std::function<bool()> goOn;
  bool paceWrites = false;
  // Copies of kLargeCopyBytes and more are handed to `runLarge` when it is
  // set: it runs `fill` (on a thread of its own, say, so that a disk that
  // stalls for a while holds no window) with the control for that copy,
  // and returns what `fill` returned.
  using Fill = std::function<int(const CopyControl&)>;
  std::function<int(const Fill& fill)> runLarge;
  static constexpr std::uint64_t kLargeCopyBytes = std::uint64_t{16} << 20;
};

// All `n` bytes of the open file `fd` at `pos`, or false (a short file, an
// error, or a position past what the system can address).
bool readAt(int fd, std::uint64_t pos, unsigned char* buf, std::size_t n);

// Every function here refuses a path holding a NUL byte (EINVAL, false):
// the system would see only the part before it, another item.

enum class ItemType : std::uint8_t { Missing, File, Directory, Link, Other };

// One item's own entry, as lstat sees it.
struct ItemStat {
  ItemType type = ItemType::Missing;
  std::uint64_t dev = 0, ino = 0, size = 0;
  std::int64_t mtimeNs = 0, ctimeNs = 0;
  std::int64_t btimeNs = 0;  // birth time, where the file system keeps one
  bool hasBtime = false;
  std::uint32_t mode = 0;
  std::uint64_t links = 0;  // names the inode has
  bool exists() const { return type != ItemType::Missing; }
};
// False (type Missing) when the item cannot be read; errno tells why.
bool statItem(const std::string& path, ItemStat& st);
// The same of the entry `name` of the folder open as `dirFd`.
bool statItemAt(int dirFd, const char* name, ItemStat& st);
// The same of an open file, birth time included.
bool statOpen(int fd, ItemStat& st);
// The same through links: what a folder path given by the person leads to.
bool statFollow(const std::string& path, ItemStat& st);

// A copy of one regular file, made on the destination's file system before
// it has a name, so a kill never leaves a partial copy under a real name and
// one copy serves every name a collision makes us try.
class PendingCopy {
 public:
  // Told the path of a hidden temporary before it is created, where the file
  // system has no unnamed files; false stops the copy.
  using TempNamed = std::function<bool(const std::string& path)>;

  PendingCopy() = default;
  ~PendingCopy() { discard(); }
  PendingCopy(const PendingCopy&) = delete;
  PendingCopy& operator=(const PendingCopy&) = delete;

  struct Options {
    // A copy for a move keeps the owner too, gives the owner write
    // permission (a moved file is no longer read-only), and writes its data
    // out as it goes.
    bool forMove = false;
    bool flush = false;  // data durable before prepare() returns
    // The source stays open after the copy (takeSource()), so that whoever
    // removes it later sees an edit, a rename or a removal meanwhile.
    bool keepSource = false;
    TempNamed tempNamed;
    // Asked once the source is open and before anything is copied; false
    // leaves it (EALREADY): an item met twice in one run.
    std::function<bool(const ItemStat& source)> accept;
    CopyControl control;
  };
  // Copies `from` into `folder` with its mode and times. 0 or an errno
  // value; nothing is left behind on failure. A stopped copy (ECANCELED)
  // is kept until discard() or discardInBackground().
  int prepare(const std::string& from, const std::string& folder, const Options& options);
  const ItemStat& source() const { return m_source; }  // as it was copied
  const ItemStat& copy() const { return m_copy; }      // inode, size and time of the copy
  // Gives the copy the name `to` without replacing anything: EEXIST when
  // taken. After success the copy is placed and nothing is left to discard;
  // syncFolderOf(to) makes the name durable.
  int place(const std::string& to);
  // The source's descriptor, kept with Options::keepSource; the caller closes it.
  int takeSource() { return std::exchange(m_sourceFd, -1); }
  void discard();
  // Lets go of a copy without waiting: its name, if it has one, goes now;
  // the file system frees its blocks while a thread of its own closes it.
  // Freeing a large file that is still being written out takes a disk
  // hundreds of milliseconds, which a Stop must not wait for.
  void discardInBackground();

 private:
  int m_fd = -1;
  int m_sourceFd = -1;
  std::string m_tempPath;  // empty for an unnamed file
  ItemStat m_source, m_copy;
  struct timespec m_times[2] = {};  // the source's access and write times
};

// Makes the entry of `path` in its folder durable (fsync of the folder).
int syncFolderOf(const std::string& path);
// Makes a file's data durable (fsync); a link or a folder is left as it is.
int syncFile(const std::string& path);

// Moves one file or link to another file system so that the source goes
// only once the copy is durable, data and name, and only while the source
// is still what was copied (ESTALE otherwise: the copy is taken back).
// Never replaces `to` (EEXIST).
int moveAcrossVolumes(const std::string& from, const std::string& to, const CopyControl& control = {});

// Called once the target folder of a transfer across file systems exists,
// before anything is copied into it; false stops the transfer.
using FolderMade = std::function<bool(const ItemStat& made)>;
// What a folder move across file systems left in its source.
struct FolderMoveReport {
  std::size_t left = 0;   // saved into it while it was copied: they stay there alone
  std::size_t stuck = 0;  // copied, but could not leave the source (or changed): their copies went
  int firstError = 0;     // why the first of those stayed
};
// Moves folder `from` to exactly `to`: EEXIST when `to` is taken, never
// merging. One rename on the same file system. Across file systems the tree
// is copied, made durable, and then only what was copied is removed (an
// entry still the item copied; folders once empty), so files saved into
// the source meanwhile stay there.
int moveFolderTo(const std::string& from, const std::string& to, const FolderMade& made,
                 FolderMoveReport* report = nullptr, const CopyControl& control = {});
int copyFolderTo(const std::string& from, const std::string& to, const FolderMade& made,
                 const CopyControl& control = {});

// FileLink: a link to anything but a folder, dangling ones included.
enum class EntryType : std::uint8_t { File, FileLink, Directory, DirectoryLink, Other };

struct ItemInfo {
  bool isDirectory = false;
  ItemType type = ItemType::Missing;
  std::uint64_t dev = 0, ino = 0;
  std::uint32_t mode = 0;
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
  // The folder's descriptor while it is read (-1 when it could not be
  // opened): its entries can be reached by their names alone.
  int fd() const { return m_fd; }
  // False at the end. `name` stays valid until the next call.
  bool next(std::string_view& name, EntryType& type);
  // The same with the entry's inode number.
  bool next(std::string_view& name, EntryType& type, std::uint64_t& ino);
  // The folder being read itself.
  bool folderStat(ItemStat& st) const;
  // Whether the listing's inode numbers are the items' own (not on FUSE
  // sticks, whose listing may give every entry the same number).
  bool inodesTrusted() const;

 private:
  void* m_dir = nullptr;
  int m_fd = -1;
  mutable int m_trusted = -1;  // not asked yet
};

// Local broken-down time of a UTC time stamp.
struct LocalTime {
  int year = 0, month = 0, dayOfWeek = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// All fields 0 when the time cannot be broken down.
LocalTime toLocalTime(std::int64_t utcSeconds);

}  // namespace orvella::fs
