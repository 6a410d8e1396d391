/*
 * Looks at, creates, removes, renames and lists files and folders through direct Linux calls. A
 * string path that holds a NUL byte is turned away before it reaches the system, because c_str()
 * would end it early. statItem, statItemAt and statOpen share one route: statx first, fstatat only
 * where the kernel has no statx, both filling the same ItemStat so that results can be compared. A
 * rename passes the test switch, then the test hook, then renameat2, and falls back to a hard link
 * where that is unsupported; moveNoReplace adds a copy when the two names lie on different file
 * systems.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "platform/file_system_internal.h"
#include "platform/item_identity.h"

namespace orvella::fs {

namespace {

// Relaxed order is enough: the flag stands alone and publishes no other data.
std::atomic<bool> g_forceCrossDevice{false};
// Neither hook has a lock, so it must not be replaced while another thread may be calling it.
std::function<void(const std::string&, const std::string&)> g_beforeRename;
std::function<void(const char*, const std::string&)> g_traceDurability;

// For file systems without RENAME_NOREPLACE: a hard link cannot replace, and
// where links are impossible (FAT) a rename after a check is the best left.
int moveByLink(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    // If the old name cannot go, the new one is taken back so the item does not end up under two
    // names. The error is saved first because the second unlink may overwrite errno.
    if (::unlink(from.c_str()) != 0) {
      const int err = errno;
      ::unlink(to.c_str());
      return err;
    }
    return 0;
  }
  const int err = errno;
  // Only these errors mean that a link cannot be made here at all. Others, EEXIST among them, are
  // the real answer and must not lead to the plain rename below, which would replace the target.
  if (err != EPERM && err != EOPNOTSUPP && err != ENOTSUP && err != EMLINK) return err;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  // ENOENT alone shows that the name is free; after any other error the target may exist, so no
  // rename is tried.
  if (errno != ENOENT) return errno;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// tv_nsec counts forward even before 1970: -1 s with 500000000 ns gives -500000000, half a second
// before the epoch.
std::int64_t nanoseconds(const struct statx_timestamp& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void fillStatx(const struct statx& sx, ItemStat& out) {
  const mode_t m = sx.stx_mode;
  out.type = S_ISREG(m)   ? ItemType::File
             : S_ISDIR(m) ? ItemType::Directory
             : S_ISLNK(m) ? ItemType::Link
                          : ItemType::Other;
  // statx reports the device in two halves; joined, they can be compared with the st_dev that
  // fillStat stores.
  out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  out.ino = sx.stx_ino;
  out.size = sx.stx_size;
  out.mtimeNs = nanoseconds(sx.stx_mtime);
  out.ctimeNs = nanoseconds(sx.stx_ctime);
  // The mask tells which fields were really filled in. Without this bit stx_btime means nothing,
  // so 0 is stored.
  out.hasBtime = (sx.stx_mask & STATX_BTIME) != 0;
  out.btimeNs = out.hasBtime ? nanoseconds(sx.stx_btime) : 0;
  out.mode = m;
  out.links = sx.stx_nlink;
}

// statx where the kernel has it (for the birth time), else lstat or fstat.
bool statxAt(int dirFd, const char* path, int flags, ItemStat& out) {
  struct statx sx {};
  if (::statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    fillStatx(sx, out);
    return true;
  }
  // Only a missing system call leads to the fallback. Any other error concerns the item itself,
  // and errno is left for the caller.
  if (errno != ENOSYS) return false;
  struct stat st {};
  // Passes on only the two flags this file uses that fstatat understands as well.
  if (::fstatat(dirFd, path, &st, flags & (AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH)) != 0) return false;
  fillStat(st, out);
  return true;
}

// A link would come out as Other here, so DirReader::next sorts links out before it calls this.
EntryType typeOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return EntryType::File;
  if (S_ISDIR(st.st_mode)) return EntryType::Directory;
  return EntryType::Other;
}

}  // namespace

bool hasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

int noReplaceRename(int fromDir, const char* from, int toDir, const char* to) {
  return ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

// EINVAL also comes back when a folder is moved into itself. The fallback then ends in a plain
// rename, which refuses that too.
bool renameFlagUnsupported(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP; }

// Keeps a lone "/" as the root: "/a//" becomes "/a", "///" becomes "/", and an empty path stays
// empty.
std::string withoutTrailingSlashes(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  return path.substr(0, end);
}

void fillStat(const struct stat& st, ItemStat& out) {
  out.type = S_ISREG(st.st_mode)   ? ItemType::File
             : S_ISDIR(st.st_mode) ? ItemType::Directory
             : S_ISLNK(st.st_mode) ? ItemType::Link
                                   : ItemType::Other;
  out.dev = st.st_dev;
  out.ino = st.st_ino;
  out.size = static_cast<std::uint64_t>(st.st_size);
  out.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  // struct stat carries no birth time; hasBtime tells this 0 from a real time stamp.
  out.btimeNs = 0;
  out.hasBtime = false;
  out.mode = st.st_mode;
  out.links = st.st_nlink;
}

bool crossDeviceForced() { return g_forceCrossDevice.load(std::memory_order_relaxed); }

bool fileExists(const std::string& path) {
  if (hasNul(path)) return false;
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool directoryExists(const std::string& path) {
  if (hasNul(path)) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRealDirectory(const std::string& path) {
  if (hasNul(path)) return false;
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool createDir(const std::string& path) { return !hasNul(path) && ::mkdir(path.c_str(), 0777) == 0; }

// Tries the deepest level first and climbs only while the parent is missing. With just "a"
// present, "a/b/c" fails with ENOENT, the inner call makes "a/b", and the second mkdir makes
// "a/b/c".
bool createFolderPath(const std::string& path) {
  const std::string p = withoutTrailingSlashes(path);
  if (p.empty() || hasNul(p)) return false;
  if (::mkdir(p.c_str(), 0777) == 0) return true;
  // The name may belong to a file, so an existing item counts only when it is a folder or leads to
  // one.
  if (errno == EEXIST) return directoryExists(p);
  if (errno != ENOENT) return false;
  const std::size_t slash = p.rfind('/');
  // No parent is left to create: the path is a single relative name or sits directly under the
  // root.
  if (slash == std::string::npos || slash == 0) return false;
  if (!createFolderPath(p.substr(0, slash))) return false;
  // Another program may have made the folder since the first try, so EEXIST is accepted as long as
  // a folder is what stands there.
  return (::mkdir(p.c_str(), 0777) == 0 || errno == EEXIST) && directoryExists(p);
}

bool removeDir(const std::string& path) { return !hasNul(path) && ::rmdir(path.c_str()) == 0; }

bool deleteFile(const std::string& path) { return !hasNul(path) && ::unlink(path.c_str()) == 0; }

void makeOwnerWritable(const std::string& path) {
  if (hasNul(path)) return;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;
  // The mask drops the file type bits and keeps the permission and special bits: 0100444 becomes
  // 0444, and with owner write 0644.
  if ((S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) && !(st.st_mode & S_IWUSR))
    ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

void makeOwnerWritableAt(int dirFd, const char* name, const ItemStat& seen) {
  if ((seen.type != ItemType::File && seen.type != ItemType::Directory) || (seen.mode & S_IWUSR)) return;
  // Through a descriptor of the entry itself, and only while it is the item
  // seen: a link or another item put in its place since is left alone.
  const int fd = ::openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  ItemStat now;
  if (statOpen(fd, now) && now.type == seen.type && now.dev == seen.dev && now.ino == seen.ino &&
      !(now.mode & S_IWUSR)) {
    // Without /proc the mode stays as it was: it is only a convenience.
    char self[48];
    // fchmod does not work on an O_PATH descriptor, so the mode is changed through its /proc
    // entry, which leads to the opened item whatever its name now holds.
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    ::chmod(self, (now.mode & 07777) | S_IWUSR);
  }
  ::close(fd);
}

int renameNoReplace(const std::string& from, const std::string& to) {
  return renameNoReplaceAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), from, to);
}

int renameNoReplaceAt(int fromDir, const char* fromName, int toDir, const char* toName,
                      const std::string& from, const std::string& to) {
  if (hasNul(from) || hasNul(to)) return EINVAL;
  // Comes before the hook, so a forced EXDEV neither runs the hook nor touches the disk.
  if (g_forceCrossDevice.load(std::memory_order_relaxed)) return EXDEV;
  if (g_beforeRename) g_beforeRename(from, to);
  const int err = noReplaceRename(fromDir, fromName, toDir, toName);
  // The link fallback looks up the whole paths, so `from` and `to` must name the same entries as
  // the folder descriptors and names.
  return renameFlagUnsupported(err) ? moveByLink(from, to) : err;
}

int moveNoReplace(const std::string& from, const std::string& to) {
  // Only EXDEV starts a copy; EEXIST and other errors are final.
  const int err = renameNoReplace(from, to);
  return err == EXDEV ? moveAcrossVolumes(from, to) : err;
}

void beforeRenameForTesting(std::function<void(const std::string& from, const std::string& to)> hook) {
  g_beforeRename = std::move(hook);
}

void traceDurabilityForTesting(std::function<void(const char* step, const std::string& path)> hook) {
  g_traceDurability = std::move(hook);
}

void traceDurability(const char* step, const std::string& path) {
  if (g_traceDurability) g_traceDurability(step, path);
}

void forceCrossDeviceForTesting(bool on) { g_forceCrossDevice.store(on, std::memory_order_relaxed); }

// `info` is written only after a call has succeeded, so on false it keeps its earlier contents.
bool queryItem(const std::string& path, ItemInfo& info) {
  if (hasNul(path)) return false;
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    info.isDirectory = S_ISDIR(sx.stx_mode);
    info.type = S_ISREG(sx.stx_mode)   ? ItemType::File
                : S_ISDIR(sx.stx_mode) ? ItemType::Directory
                : S_ISLNK(sx.stx_mode) ? ItemType::Link
                                       : ItemType::Other;
    info.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    info.ino = sx.stx_ino;
    info.mode = sx.stx_mode;
    info.ownerWritable = (sx.stx_mode & S_IWUSR) != 0;
    info.size = sx.stx_size;
    info.accessTime = sx.stx_atime.tv_sec;
    info.writeTime = sx.stx_mtime.tv_sec;
    info.creationTime = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    return true;
  }
  if (errno != ENOSYS) return false;
  struct stat st {};  // kernels or sandboxes without statx
  if (::lstat(path.c_str(), &st) != 0) return false;
  ItemStat item;
  fillStat(st, item);
  info.isDirectory = S_ISDIR(st.st_mode);
  info.type = item.type;
  info.dev = item.dev;
  info.ino = item.ino;
  info.mode = item.mode;
  info.ownerWritable = (st.st_mode & S_IWUSR) != 0;
  info.size = static_cast<std::uint64_t>(st.st_size);
  info.accessTime = st.st_atim.tv_sec;
  info.writeTime = st.st_mtim.tv_sec;
  info.creationTime = st.st_mtim.tv_sec;
  return true;
}

bool querySize(const std::string& path, std::uint64_t& size, bool* ownerWritable) {
  if (hasNul(path)) return false;
  struct stat st {};
  if (::fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  if (ownerWritable) *ownerWritable = (st.st_mode & S_IWUSR) != 0;
  return true;
}

DirReader::DirReader(const std::string& dir) {
  if (hasNul(dir)) return;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  m_dir = d;
  // The descriptor belongs to the DIR and is closed with it; whoever gets it from fd() must not
  // close it.
  m_fd = ::dirfd(d);
}

DirReader::~DirReader() {
  if (m_dir) ::closedir(static_cast<DIR*>(m_dir));
}

bool DirReader::next(std::string_view& name, EntryType& type) {
  std::uint64_t ino = 0;
  return next(name, type, ino);
}

bool DirReader::inodesTrusted() const {
  // The volume is asked once and the answer kept: -1 is not asked, 0 no, 1 yes. A folder that did
  // not open counts as no.
  if (m_trusted < 0) m_trusted = m_fd >= 0 && volumeTraitsOf(m_fd).stableInodes ? 1 : 0;
  return m_trusted == 1;
}

bool DirReader::folderStat(ItemStat& out) const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return false;
  fillStat(st, out);
  return true;
}

bool DirReader::next(std::string_view& name, EntryType& type, std::uint64_t& ino) {
  if (!m_dir) return false;
  for (;;) {
    const dirent* e = ::readdir(static_cast<DIR*>(m_dir));
    if (!e) return false;
    const char* n = e->d_name;
    // Skips exactly "." and ".."; names such as ".git" or "..a" pass.
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    // Points into the buffer of readdir, which the next call may overwrite.
    name = std::string_view(n);
    ino = e->d_ino;
    struct stat st {};
    switch (e->d_type) {
      case DT_REG:
        type = EntryType::File;
        return true;
      case DT_DIR:
        type = EntryType::Directory;
        return true;
      // Leaves the switch for the link test below, which has to follow the link to see what it
      // leads to.
      case DT_LNK:
        break;
      case DT_UNKNOWN:
        if (::fstatat(m_fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) {
          type = EntryType::Other;  // vanished meanwhile
          return true;
        }
        if (!S_ISLNK(st.st_mode)) {
          type = typeOf(st);
          return true;
        }
        break;
      default:
        type = EntryType::Other;
        return true;
    }
    // A link: a folder link is told apart from any other link, dangling too.
    type = ::fstatat(m_fd, n, &st, 0) == 0 && S_ISDIR(st.st_mode) ? EntryType::DirectoryLink
                                                                  : EntryType::FileLink;
    return true;
  }
}

bool statItem(const std::string& path, ItemStat& out) {
  out = ItemStat{};
  if (hasNul(path)) {
    // No system call has run, so errno is set by hand for callers that read the reason from it.
    errno = EINVAL;
    return false;
  }
  if (statxAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, out)) return true;
  out = ItemStat{};
  return false;
}

bool statItemAt(int dirFd, const char* name, ItemStat& out) {
  out = ItemStat{};
  if (statxAt(dirFd, name, AT_SYMLINK_NOFOLLOW, out)) return true;
  out = ItemStat{};
  return false;
}

bool statOpen(int fd, ItemStat& out) {
  out = ItemStat{};
  // The empty path with AT_EMPTY_PATH names the descriptor itself, which also works for one opened
  // with O_PATH, as makeOwnerWritableAt needs.
  if (statxAt(fd, "", AT_EMPTY_PATH, out)) return true;
  out = ItemStat{};
  return false;
}

bool statFollow(const std::string& path, ItemStat& out) {
  out = ItemStat{};
  if (hasNul(path)) {
    errno = EINVAL;
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  fillStat(st, out);
  return true;
}

bool readAt(int fd, std::uint64_t pos, unsigned char* buf, std::size_t n) {
  // Compares by subtraction because pos + n could wrap around. Were the limit 100 and n 10,
  // position 90 would pass and 91 would not.
  if (pos > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - n) return false;
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, buf + done, n - done, static_cast<off_t>(pos + done));
    // A signal arrived before any byte was read: the same piece is asked for again.
    if (got < 0 && errno == EINTR) continue;
    // 0 is the end of the file, so a short file fails too, and `buf` may then be partly filled.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

LocalTime toLocalTime(std::int64_t utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  struct tm tm {};
  LocalTime out;
  // A year the fields cannot hold (64-bit file times) reads as no time.
  if (!::localtime_r(&t, &tm) || tm.tm_year > std::numeric_limits<int>::max() - 1900) return out;
  // tm counts years from 1900 and months from 0: 70 and 0 become 1970 and 1. The day of the week
  // stays as it is, with 0 for Sunday.
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.dayOfWeek = tm.tm_wday;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  return out;
}

}  // namespace orvella::fs
