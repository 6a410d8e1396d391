// Copies and moves of whole folders to another file system: the tree is
// copied, made durable, and only then is what was copied (and is still as
// it was) removed from the source.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/fd.h"
#include "platform/file_system.h"
#include "platform/file_system_internal.h"
#include "platform/item_identity.h"

namespace orvella::fs {

namespace {

std::function<void()> g_afterFolderCopy;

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

// A listing of the open folder `dirFd` through a descriptor of its own (the
// caller's stays open); nullptr with `err` set when there is none.
DIR* listEntries(int dirFd, int& err) {
  const int iterFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (iterFd < 0) {
    err = errno;
    return nullptr;
  }
  DIR* dir = ::fdopendir(iterFd);
  if (!dir) {
    err = errno;
    ::close(iterFd);
  }
  return dir;
}

// Copies every entry of folder `src` into the empty folder `dst`.
int copyEntries(int src, int dst, TreeCopy& tc) {
  int err = 0;
  DIR* dir = listEntries(src, err);
  if (!dir) return err;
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
  int firstErr = 0;
  DIR* dir = listEntries(dirFd, firstErr);
  if (!dir) return firstErr;
  // Some file systems skip entries when the folder changes while it is read:
  // go over it again until a pass removes nothing. A FUSE file system hides
  // a removed file that is still open under a new name, again at each pass:
  // a few passes, then what is left is said.
  int passes = 0;
  for (bool removed = true; removed && passes < 8; ++passes) {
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

// Removes from the open folder `dirFd` what a copy copied: entries that are
// still the item copied (inode, size, times), and folders left empty.
// Entries added since stay (`report.left`). An entry copied that cannot
// leave the source (immutable, a read-only folder) or was changed since it
// was copied stays too, and its copy in `copyFd` goes instead, so nothing
// ends up in two places (`report.stuck`, with the first reason).
void removeCopied(int dirFd, int copyFd, const CopiedItems& copied, FolderMoveReport& report) {
  int err = 0;
  DIR* dir = listEntries(dirFd, err);
  if (!dir) return;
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

}  // namespace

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
  if (!crossDeviceForced()) {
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

}  // namespace orvella::fs
