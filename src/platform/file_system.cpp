#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/fd.h"
#include "platform/item_identity.h"

namespace orvella::fs {

namespace {

std::atomic<bool> g_forceCrossDevice{false};
std::function<void()> g_afterFolderCopy;
std::function<void(const std::string&, const std::string&)> g_beforeRename;
std::function<void(const char*, const std::string&)> g_traceDurability;

bool hasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// What a folder copy copied, by the source's inode: what the source was
// (size, times) and the inode of its copy, so that a move removes from the
// source only what stands unchanged in the copy.
struct CopiedItem {
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0, ctimeNs = 0;
  std::uint64_t copyIno = 0, copySize = 0;
  std::int64_t copyMtimeNs = 0;
};
using CopiedItems = std::unordered_map<std::uint64_t, CopiedItem>;

CopiedItem copiedFrom(const struct stat& st, int dstDir, const char* dstName) {
  CopiedItem c;
  c.size = static_cast<std::uint64_t>(st.st_size);
  c.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  c.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  struct stat made {};
  if (::fstatat(dstDir, dstName, &made, AT_SYMLINK_NOFOLLOW) == 0) {
    c.copyIno = made.st_ino;
    c.copySize = static_cast<std::uint64_t>(made.st_size);
    c.copyMtimeNs = static_cast<std::int64_t>(made.st_mtim.tv_sec) * 1000000000 + made.st_mtim.tv_nsec;
  }
  return c;
}


int noReplaceRename(int fromDir, const char* from, int toDir, const char* to) {
  return ::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

bool renameFlagUnsupported(int err) { return err == EINVAL || err == ENOSYS || err == ENOTSUP; }

// For file systems without RENAME_NOREPLACE: a hard link cannot replace, and
// where links are impossible (FAT) a rename after a check is the best left.
int moveByLink(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) != 0) {
      const int err = errno;
      ::unlink(to.c_str());
      return err;
    }
    return 0;
  }
  const int err = errno;
  if (err != EPERM && err != EOPNOTSUPP && err != ENOTSUP && err != EMLINK) return err;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void setTimes(int fd, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(fd, times);
}

// Copies the rest of `in` into `out` in chunks: the kernel copies where it
// can (copy_file_range, then sendfile), a large buffer otherwise. Between
// chunks the caller may stop the copy (ECANCELED).
int copyData(int in, int out, std::uint64_t expected, const CopyControl& control) {
  // Stop is heard every 2 MiB: on a disk that stalls, that is the most a
  // stopped copy still writes.
  constexpr std::size_t kChunk = std::size_t{2} << 20;
  constexpr std::size_t kBuf = std::size_t{1} << 20;
  // A large copy that a move will sync writes its data out as it goes, every
  // 8 MiB, so that neither the copy nor the sync afterwards waits for long.
  constexpr std::uint64_t kPaceBytes = std::uint64_t{8} << 20;
  const bool pace = control.paceWrites && expected > kPaceBytes;
  std::uint64_t paced = 0;  // written out up to here
  enum { KernelCopy, SendFile, Buffer } method = KernelCopy;
  std::unique_ptr<char[]> buf;
  std::uint64_t done = 0;
  for (;;) {
    ssize_t n = 0;
    if (method == KernelCopy) {
      n = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
    } else if (method == SendFile) {
      n = ::sendfile(out, in, nullptr, kChunk);
    } else {
      if (!buf) buf.reset(new char[kBuf]);
      n = ::read(in, buf.get(), kBuf);
      for (ssize_t off = 0; n > 0 && off < n;) {
        const ssize_t put = ::write(out, buf.get() + off, static_cast<std::size_t>(n - off));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        off += put;
      }
    }
    if (n > 0) {
      done += static_cast<std::uint64_t>(n);
      if (pace && done - paced >= kPaceBytes) {
        ::sync_file_range(out, static_cast<off_t>(paced), static_cast<off_t>(done - paced),
                          SYNC_FILE_RANGE_WRITE);
        ::sync_file_range(out, 0, static_cast<off_t>(paced),
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        paced = done;
      }
      if (control.goOn && !control.goOn()) return ECANCELED;
      // A short chunk that reaches the size the file had when opened is its
      // end: no call more to hear it (a file that grew since was copied on).
      if (done == expected && static_cast<std::size_t>(n) < kChunk) return 0;
      continue;
    }
    if (n == 0) {
      // Zero before the expected end (pseudo files): carry on by hand.
      if (method == Buffer || done >= expected) return 0;
      method = Buffer;
      continue;
    }
    if (errno == EINTR) continue;
    // No kernel copy between these files: the next way, from the same offsets.
    if (method != Buffer && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                             errno == ENOTSUP || errno == EBADF)) {
      method = method == KernelCopy ? SendFile : Buffer;
      continue;
    }
    return errno;
  }
}

int copyLinkAt(int srcDir, const char* name, int dstDir, const char* dstName, const struct stat& st) {
  std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
  for (;;) {
    const ssize_t n = ::readlinkat(srcDir, name, target.data(), target.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) < target.size()) {
      target.resize(static_cast<std::size_t>(n));
      break;
    }
    target.resize(target.size() * 2);  // grew since lstat
  }
  if (::symlinkat(target.c_str(), dstDir, dstName) != 0) return errno;
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::utimensat(dstDir, dstName, times, AT_SYMLINK_NOFOLLOW);
  return 0;
}

// Copies the open regular file `in` into the already created `out`, then
// gives it the source's mode and times. `sync` flushes it before returning.
// `ownerWrite`: the copy is a moved file, which is no longer read-only.
int fillCopy(int in, int out, const struct stat& st, bool keepOwner, bool ownerWrite, bool sync,
             const CopyControl& control) {
  if (control.runLarge && static_cast<std::uint64_t>(st.st_size) >= CopyControl::kLargeCopyBytes) {
    // The fill owns all it works with (descriptors of its own for the same
    // open files, the stat record), so that a stopped copy may end on its
    // own after its caller has moved on.
    auto from = std::make_shared<Fd>(::fcntl(in, F_DUPFD_CLOEXEC, 0));
    auto to = std::make_shared<Fd>(::fcntl(out, F_DUPFD_CLOEXEC, 0));
    if (!from->ok() || !to->ok()) return errno;
    CopyControl::Fill fill = [from, to, st, keepOwner, ownerWrite, sync,
                              pace = control.paceWrites](const CopyControl& given) {
      CopyControl own = given;
      own.paceWrites = pace;
      own.runLarge = nullptr;
      return fillCopy(from->get(), to->get(), st, keepOwner, ownerWrite, sync, own);
    };
    return control.runLarge(fill);
  }
  if (const int err = copyData(in, out, static_cast<std::uint64_t>(st.st_size), control)) return err;
  // A Stop heard after the last chunk spares the sync of a copy that goes.
  if (sync && control.goOn && !control.goOn()) return ECANCELED;
  // Mode and owner are kept where the file system can hold them (not on
  // FAT). A moved file is no longer read-only, as on one file system.
  if (keepOwner) (void)::fchown(out, st.st_uid, st.st_gid);
  ::fchmod(out, (st.st_mode & 07777) | (ownerWrite ? S_IWUSR : 0));
  setTimes(out, st);  // after the last write, which would set the time again
  if (sync) {
    if (::fsync(out) != 0) return errno;
    traceDurability("sync data", {});
  }
  return 0;
}

// What one folder copy carries down its tree.
struct TreeCopy {
  bool keepOwner = false;
  bool syncEach = false;  // every file and folder synced on its own (the volume's whole sync reaches no disk)
  struct stat root {};    // the top target folder: met inside the source, a copy into itself
  CopiedItems* copied = nullptr;
  CopyControl control;
};

int copyRegularAt(int srcDir, const char* name, int dstDir, const char* dstName, const TreeCopy& tc) {
  Fd in(::openat(srcDir, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!in.ok()) return errno;
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return ENOTSUP;
  Fd out(::openat(dstDir, dstName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!out.ok()) return errno;
  int err = fillCopy(in.get(), out.get(), st, tc.keepOwner, false, tc.syncEach, tc.control);
  if (const int closeErr = out.close(); !err) err = closeErr;
  if (err)
    ::unlinkat(dstDir, dstName, 0);
  else if (tc.copied)
    (*tc.copied)[st.st_ino] = copiedFrom(st, dstDir, dstName);
  return err;
}

int copyDirAt(int srcDir, const char* name, const struct stat& st, int dstDir, const char* dstName,
              TreeCopy& tc);

// Copies every entry of folder `src` into the empty folder `dst`.
int copyEntries(int src, int dst, TreeCopy& tc) {
  const int iterFd = ::openat(src, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (iterFd < 0) return errno;
  DIR* dir = ::fdopendir(iterFd);
  if (!dir) {
    const int err = errno;
    ::close(iterFd);
    return err;
  }
  int err = 0;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (!e) {
      err = errno;
      break;
    }
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    struct stat st {};
    if (::fstatat(src, n, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      err = errno;
      break;
    }
    if (S_ISDIR(st.st_mode)) {
      if (st.st_dev == tc.root.st_dev && st.st_ino == tc.root.st_ino) {
        err = EINVAL;
        break;
      }
      err = copyDirAt(src, n, st, dst, n, tc);
    } else if (S_ISREG(st.st_mode)) {
      err = copyRegularAt(src, n, dst, n, tc);
    } else if (S_ISLNK(st.st_mode)) {
      err = copyLinkAt(src, n, dst, n, st);
      if (!err && tc.copied) (*tc.copied)[st.st_ino] = copiedFrom(st, dst, n);
    } else if (::mknodat(dst, n, st.st_mode, st.st_rdev) != 0) {  // fifo, socket, device
      err = errno;
    } else if (tc.copied) {
      (*tc.copied)[st.st_ino] = copiedFrom(st, dst, n);
    }
    if (err) break;
  }
  ::closedir(dir);
  return err;
}

// Gives a finished folder copy the source's mode and times (last, since
// adding entries changes the time and the mode may forbid writing).
void finishDir(int dst, const struct stat& st, bool keepOwner) {
  if (keepOwner) (void)::fchown(dst, st.st_uid, st.st_gid);
  ::fchmod(dst, st.st_mode & 07777);
  setTimes(dst, st);
}

int copyDirAt(int srcDir, const char* name, const struct stat& st, int dstDir, const char* dstName,
              TreeCopy& tc) {
  if (::mkdirat(dstDir, dstName, 0700) != 0) return errno;
  Fd src(::openat(srcDir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!src.ok()) return errno;
  Fd dst(::openat(dstDir, dstName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!dst.ok()) return errno;
  if (const int err = copyEntries(src.get(), dst.get(), tc)) return err;
  finishDir(dst.get(), st, tc.keepOwner);
  if (tc.copied) (*tc.copied)[st.st_ino] = copiedFrom(st, dstDir, dstName);
  return tc.syncEach && ::fsync(dst.get()) != 0 && errno != EINVAL ? errno : 0;
}

// Removes everything inside the open folder `dirFd`. `force` first makes
// folders owner-writable (for clearing away a copy of our own).
int removeEntries(int dirFd, bool force) {
  if (force) {
    struct stat st {};
    if (::fstat(dirFd, &st) == 0 && (st.st_mode & S_IRWXU) != S_IRWXU)
      ::fchmod(dirFd, (st.st_mode & 07777) | S_IRWXU);
  }
  const int iterFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (iterFd < 0) return errno;
  DIR* dir = ::fdopendir(iterFd);
  if (!dir) {
    const int err = errno;
    ::close(iterFd);
    return err;
  }
  int firstErr = 0;
  // Some file systems skip entries when the folder changes while it is read:
  // go over it again until a pass removes nothing.
  for (bool removed = true; removed;) {
    removed = false;
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
      const char* n = e->d_name;
      if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
      struct stat st {};
      if (::fstatat(dirFd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      int flags = 0;
      if (S_ISDIR(st.st_mode)) {
        Fd sub(::openat(dirFd, n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const int err = sub.ok() ? removeEntries(sub.get(), force) : errno;
        if (err) {
          if (!firstErr) firstErr = err;
          continue;
        }
        flags = AT_REMOVEDIR;
      }
      if (::unlinkat(dirFd, n, flags) == 0) {
        removed = true;
      } else if (!firstErr) {
        firstErr = errno;
      }
    }
  }
  ::closedir(dir);
  return firstErr;
}

int removeTree(const std::string& path, bool force) {
  {
    Fd dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.ok()) return errno;
    if (const int err = removeEntries(dir.get(), force)) return err;
  }
  return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

std::string withoutTrailingSlashes(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  return path.substr(0, end);
}

// Removes from the open folder `dirFd` what a copy copied: entries that are
// still the item copied (inode, size, times), and folders left empty.
// Entries added since stay (`report.left`). An entry copied that cannot
// leave the source (immutable, a read-only folder) or was changed since it
// was copied stays too, and its copy in `copyFd` goes instead, so nothing
// ends up in two places (`report.stuck`, with the first reason).
void removeCopied(int dirFd, int copyFd, const CopiedItems& copied, FolderMoveReport& report) {
  const int iterFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (iterFd < 0) return;
  DIR* dir = ::fdopendir(iterFd);
  if (!dir) {
    ::close(iterFd);
    return;
  }
  const auto stuck = [&](const char* name, const struct stat& st, int err) {
    ++report.stuck;
    if (!report.firstError) report.firstError = err;
    const auto it = copied.find(st.st_ino);
    struct stat c {};
    // The copy goes only while it is the one made here moments ago, as made.
    if (copyFd >= 0 && it != copied.end() && ::fstatat(copyFd, name, &c, AT_SYMLINK_NOFOLLOW) == 0 &&
        c.st_ino == it->second.copyIno && !S_ISDIR(c.st_mode) &&
        static_cast<std::uint64_t>(c.st_size) == it->second.copySize &&
        static_cast<std::int64_t>(c.st_mtim.tv_sec) * 1000000000 + c.st_mtim.tv_nsec ==
            it->second.copyMtimeNs)
      ::unlinkat(copyFd, name, 0);
  };
  while (const dirent* e = ::readdir(dir)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    struct stat st {};
    if (::fstatat(dirFd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (!copied.count(st.st_ino)) {
        ++report.left;  // made while the folder was copied
        continue;
      }
      Fd sub(::openat(dirFd, n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      Fd copySub(copyFd >= 0 ? ::openat(copyFd, n, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
      if (sub.ok()) removeCopied(sub.get(), copySub.get(), copied, report);
      ::unlinkat(dirFd, n, AT_REMOVEDIR);  // what stays in it is counted already
      continue;
    }
    const auto it = copied.find(st.st_ino);
    if (it == copied.end()) {
      ++report.left;  // saved into the folder while it was copied
      continue;
    }
    const CopiedItem& c = it->second;
    const bool same =
        c.size == static_cast<std::uint64_t>(st.st_size) &&
        c.mtimeNs == static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec &&
        c.ctimeNs == static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    if (!same)
      stuck(n, st, ESTALE);
    else if (::unlinkat(dirFd, n, 0) != 0)
      stuck(n, st, errno);
  }
  ::closedir(dir);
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
  out.btimeNs = 0;
  out.hasBtime = false;
  out.mode = st.st_mode;
  out.links = st.st_nlink;
}

std::int64_t nanoseconds(const struct statx_timestamp& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void fillStatx(const struct statx& sx, ItemStat& out) {
  const mode_t m = sx.stx_mode;
  out.type = S_ISREG(m)   ? ItemType::File
             : S_ISDIR(m) ? ItemType::Directory
             : S_ISLNK(m) ? ItemType::Link
                          : ItemType::Other;
  out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  out.ino = sx.stx_ino;
  out.size = sx.stx_size;
  out.mtimeNs = nanoseconds(sx.stx_mtime);
  out.ctimeNs = nanoseconds(sx.stx_ctime);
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
  if (errno != ENOSYS) return false;
  struct stat st {};
  if (::fstatat(dirFd, path, &st, flags & (AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH)) != 0) return false;
  fillStat(st, out);
  return true;
}

// Copies folder `from` (whose lstat is `st`) into the new folder `to`.
// A failed copy is cleared away. With `copied`, a move: the copy is flushed
// and then what was copied is removed from the source.
int copyTreeTo(const std::string& from, const struct stat& st, const std::string& to, const FolderMade& made,
               bool move, FolderMoveReport* report, const CopyControl& control) {
  if (::mkdir(to.c_str(), 0700) != 0) return errno;
  CopiedItems copied;
  int err = 0;
  Fd src(::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  {
    Fd dst(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    TreeCopy tc;
    tc.keepOwner = move;
    tc.copied = move ? &copied : nullptr;
    tc.control = control;
    tc.control.paceWrites = move;
    if (!src.ok() || !dst.ok() || ::fstat(dst.get(), &tc.root) != 0) {
      err = errno;
    } else {
      const VolumeTraits volume = volumeTraitsOf(dst.get());
      tc.syncEach = move && !volume.wholeSyncReachesDisk;
      ItemStat madeStat;
      fillStat(tc.root, madeStat);
      if (made && !made(madeStat)) err = ECANCELED;
      if (!err) err = copyEntries(src.get(), dst.get(), tc);
      if (!err) finishDir(dst.get(), st, move);
      // Nothing leaves the source before its copy is on disk, data and names.
      if (!err && move) {
        if (tc.syncEach)
          err = ::fsync(dst.get()) == 0 || errno == EINVAL ? syncFolderOf(to) : errno;
        else if (::syncfs(dst.get()) != 0)
          err = errno;
        else
          traceDurability("sync volume", to);
      }
    }
    if (!err && move) {
      if (g_afterFolderCopy) g_afterFolderCopy();
      FolderMoveReport r;
      removeCopied(src.get(), dst.get(), copied, r);
      src.reset();
      if (::rmdir(from.c_str()) != 0 && r.left == 0 && r.stuck == 0) {
        ++r.stuck;  // the folder itself cannot go
        r.firstError = errno;
      }
      if (report) *report = r;
    }
  }
  if (err) {
    removeTree(to, true);
    return err;
  }
  return 0;
}

EntryType typeOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return EntryType::File;
  if (S_ISDIR(st.st_mode)) return EntryType::Directory;
  return EntryType::Other;
}

}  // namespace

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

bool createFolderPath(const std::string& path) {
  const std::string p = withoutTrailingSlashes(path);
  if (p.empty() || hasNul(p)) return false;
  if (::mkdir(p.c_str(), 0777) == 0) return true;
  if (errno == EEXIST) return directoryExists(p);
  if (errno != ENOENT) return false;
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  if (!createFolderPath(p.substr(0, slash))) return false;
  return (::mkdir(p.c_str(), 0777) == 0 || errno == EEXIST) && directoryExists(p);
}

bool removeDir(const std::string& path) { return !hasNul(path) && ::rmdir(path.c_str()) == 0; }

bool deleteFile(const std::string& path) { return !hasNul(path) && ::unlink(path.c_str()) == 0; }

void makeOwnerWritable(const std::string& path) {
  if (hasNul(path)) return;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;
  if ((S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) && !(st.st_mode & S_IWUSR))
    ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

int renameNoReplace(const std::string& from, const std::string& to) {
  if (hasNul(from) || hasNul(to)) return EINVAL;
  if (g_forceCrossDevice.load(std::memory_order_relaxed)) return EXDEV;
  if (g_beforeRename) g_beforeRename(from, to);
  const int err = noReplaceRename(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
  return renameFlagUnsupported(err) ? moveByLink(from, to) : err;
}

int moveNoReplace(const std::string& from, const std::string& to) {
  const int err = renameNoReplace(from, to);
  return err == EXDEV ? moveAcrossVolumes(from, to) : err;
}

int copyFileExclusive(const std::string& from, const std::string& to) {
  if (hasNul(from) || hasNul(to)) return EINVAL;
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return errno;
  if (S_ISLNK(st.st_mode)) return copyLinkAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), st);
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return copyRegularAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), TreeCopy{});
}

int moveFolderTo(const std::string& from, const std::string& to, const FolderMade& made,
                 FolderMoveReport* report, const CopyControl& control) {
  if (report) *report = FolderMoveReport{};
  if (hasNul(from) || hasNul(to)) return EINVAL;
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  const std::string target = withoutTrailingSlashes(to);
  if (!g_forceCrossDevice.load(std::memory_order_relaxed)) {
    int err = noReplaceRename(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str());
    if (renameFlagUnsupported(err)) {
      // No such rename here: look, then rename (a plain rename would merge
      // into an empty folder that appeared meanwhile, never into a full one).
      struct stat taken {};
      if (::lstat(target.c_str(), &taken) == 0) return EEXIST;
      err = ::rename(from.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    if (err == ENOTEMPTY) err = EEXIST;
    if (err != EXDEV) return err;
  }
  return copyTreeTo(from, st, target, made, true, report, control);
}

int copyFolderTo(const std::string& from, const std::string& to, const FolderMade& made,
                 const CopyControl& control) {
  if (hasNul(from) || hasNul(to)) return EINVAL;
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  return copyTreeTo(from, st, withoutTrailingSlashes(to), made, false, nullptr, control);
}

void afterFolderCopyForTesting(std::function<void()> hook) { g_afterFolderCopy = std::move(hook); }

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
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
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
    errno = EINVAL;
    return false;
  }
  if (statxAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, out)) return true;
  out = ItemStat{};
  return false;
}

bool statOpen(int fd, ItemStat& out) {
  out = ItemStat{};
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
  if (pos > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - n) return false;
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd, buf + done, n - done, static_cast<off_t>(pos + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

namespace {

// A name no one else picks: ".<name>.orvella-<random>".
std::string temporaryName(const std::string& folder, const std::string& forName) {
  static std::uint64_t counter = 0;
  std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = forName.size() > 200 ? forName.substr(0, 200) : forName;
  std::string tmp = folder;
  if (!tmp.empty() && tmp.back() != '/') tmp += '/';
  tmp += '.';
  tmp += name;
  tmp += ".orvella-";
  for (int i = 0; i < 8; ++i) {
    tmp += kChars[x % 62];
    x /= 62;
  }
  return tmp;
}

}  // namespace

int PendingCopy::prepare(const std::string& from, const std::string& folder, const Options& options) {
  discard();
  if (hasNul(from) || hasNul(folder)) return EINVAL;
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!in.ok()) return errno;
  struct stat st {};
  if (::fstat(in.get(), &st) != 0 || !statOpen(in.get(), m_source)) return errno;
  if (!S_ISREG(st.st_mode)) return EISDIR;
  if (options.accept && !options.accept(m_source)) return EALREADY;
  m_times[0] = st.st_atim;
  m_times[1] = st.st_mtim;

  // An unnamed file vanishes with the process: a kill leaves nothing.
  Fd out(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (!out.ok()) {
    const int err = errno;
    if (err != EOPNOTSUPP && err != EISDIR && err != EINVAL && err != ENOTSUP) return err;
    const std::size_t slash = from.rfind('/');
    const std::string name = slash == std::string::npos ? from : from.substr(slash + 1);
    for (int tries = 0; !out.ok(); ++tries) {
      std::string tmp = temporaryName(folder, name);
      if (options.tempNamed && !options.tempNamed(tmp)) return ECANCELED;
      out.reset(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
      if (out.ok())
        m_tempPath = std::move(tmp);
      else if (errno != EEXIST || tries > 100)
        return errno;
    }
  }
  CopyControl control = options.control;
  control.paceWrites = options.forMove;
  int err = fillCopy(in.get(), out.get(), st, options.forMove, options.forMove, options.flush, control);
  struct stat made {};
  if (!err && ::fstat(out.get(), &made) != 0) err = errno;
  if (err == ECANCELED) {
    m_fd = out.release();  // discard() lets it go
    return err;
  }
  if (err) {
    if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    return err;
  }
  statOpen(out.get(), m_copy);
  m_fd = out.release();  // kept open until placed
  if (options.keepSource) m_sourceFd = in.release();
  return 0;
}

int syncFolderOf(const std::string& path) {
  if (hasNul(path)) return EINVAL;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.ok()) return errno;
  // Some FUSE file systems have no folder sync: the kernel then reports success.
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return errno;
  traceDurability("sync folder", path);
  return 0;
}

int syncFile(const std::string& path) {
  if (hasNul(path)) return EINVAL;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.ok()) return errno == ELOOP ? 0 : errno;  // a link: nothing of it to sync
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return errno;
  traceDurability("sync data", path);
  return 0;
}

int PendingCopy::place(const std::string& to) {
  if (m_fd < 0) return EBADF;
  if (hasNul(to)) return EINVAL;
  int err = 0;
  if (m_tempPath.empty()) {
    // The unnamed file gets its name straight from its descriptor where the
    // system lets this process (ENOENT otherwise), else through /proc. Which
    // way works is remembered: the lookup in /proc costs as much again.
    enum Way { Unknown, Descriptor, Proc };
    static std::atomic<int> way{Unknown};
    const auto throughProc = [&] {
      const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
      return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    };
    if (way.load(std::memory_order_relaxed) == Proc) {
      err = throughProc();
    } else if (::linkat(m_fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) {
      way.store(Descriptor, std::memory_order_relaxed);
    } else {
      err = errno;
      if (err == ENOENT && way.load(std::memory_order_relaxed) == Unknown) {
        err = throughProc();
        if (err == 0) way.store(Proc, std::memory_order_relaxed);
      }
    }
  } else if (::link(m_tempPath.c_str(), to.c_str()) == 0) {
    ::unlink(m_tempPath.c_str());
  } else {
    err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EMLINK) {
      // No hard links on this file system: a rename without replacing where
      // it has one, else look, then rename into place.
      err = noReplaceRename(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, to.c_str());
      if (renameFlagUnsupported(err)) {
        struct stat taken {};
        if (::lstat(to.c_str(), &taken) == 0)
          err = EEXIST;
        else if (errno != ENOENT)
          err = errno;
        else
          err = ::rename(m_tempPath.c_str(), to.c_str()) == 0 ? 0 : errno;
      }
      // Some drivers (a FUSE FAT one) give a renamed file the time of the
      // rename: the copy gets the source's times again.
      if (err == 0) {
        ::futimens(m_fd, m_times);
        statOpen(m_fd, m_copy);
      }
    }
  }
  if (err) return err;
  ::close(m_fd);
  m_fd = -1;
  m_tempPath.clear();
  return 0;
}

void PendingCopy::discardInBackground() {
  if (m_sourceFd >= 0) ::close(m_sourceFd);
  m_sourceFd = -1;
  if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
  if (m_fd < 0) return;
  const int fd = std::exchange(m_fd, -1);
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (...) {
    ::close(fd);  // no thread to be had: wait after all
  }
}

void PendingCopy::discard() {
  if (m_sourceFd >= 0) ::close(m_sourceFd);
  m_sourceFd = -1;
  if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int moveAcrossVolumes(const std::string& from, const std::string& to, const CopyControl& control) {
  if (hasNul(from) || hasNul(to)) return EINVAL;
  Identity before;
  ItemStat st;
  if (!identityAt(from, before, &st)) return errno;
  Identity made;
  if (st.type == ItemType::Link) {
    struct stat lst {};
    if (::lstat(from.c_str(), &lst) != 0) return errno;
    // symlinkat fails with EEXIST when the name is taken, so it never replaces.
    if (const int err = copyLinkAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), lst)) return err;
    int err = identityAt(to, made) ? syncFolderOf(to) : errno;
    if (!err) err = removeIfUnchanged(from, before);
    if (err == ENOENT) return 0;  // removed by someone else meanwhile: the new link is the one left
    if (err) {
      removeIfUnchanged(to, made);  // the source stays: no second link
      return err;
    }
    return 0;
  }
  if (st.type != ItemType::File) return st.type == ItemType::Directory ? EXDEV : ENOTSUP;
  PendingCopy copy;
  PendingCopy::Options options;
  options.forMove = options.flush = options.keepSource = true;
  options.control = control;
  const std::size_t slash = to.rfind('/');
  if (const int err = copy.prepare(
          from, slash == std::string::npos ? std::string(".") : to.substr(0, slash + 1), options))
    return err;
  if (const int err = copy.place(to)) return err;
  Fd source(copy.takeSource());
  made = identityOf(copy.copy(), false);
  if (const int err = syncFolderOf(to)) {
    removeIfUnchanged(to, made);
    return err;
  }
  const SourceRemoval removal = removeMovedSource(from, source.get(), identityOf(copy.source(), true), to);
  switch (removal.fate) {
    case SourceFate::Removed:
    case SourceFate::Vanished:
      return 0;
    case SourceFate::Changed:
    case SourceFate::Elsewhere:
      removeIfUnchanged(to, made);
      return ESTALE;
    case SourceFate::Unknown:
      return ESTALE;  // both stay: nothing proves the source lives on
    case SourceFate::Failed:
      break;
  }
  removeIfUnchanged(to, made);  // the source stays, so the copy goes rather than leave two
  return removal.err;
}

LocalTime toLocalTime(std::int64_t utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  struct tm tm {};
  LocalTime out;
  // A year the fields cannot hold (64-bit file times) reads as no time.
  if (!::localtime_r(&t, &tm) || tm.tm_year > std::numeric_limits<int>::max() - 1900) return out;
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
