// Copies of single files: the data in stoppable chunks, a copy that is
// named only once it is whole, and a move of a file or link to another
// file system that removes the source only once the copy is durable.
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/fd.h"
#include "platform/file_system.h"
#include "platform/file_system_internal.h"
#include "platform/item_identity.h"

namespace orvella::fs {

namespace {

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

void setTimes(int fd, const struct stat& st) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(fd, times);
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

namespace {

// The data, then mode, owner and times; `sync` flushes it. Runs on the
// caller's thread or on a large copy's own, so it touches nothing shared.
int fillCopyHere(int in, int out, const struct stat& st, bool keepOwner, bool ownerWrite, bool sync,
                 const CopyControl& control) {
  if (const int err = copyData(in, out, static_cast<std::uint64_t>(st.st_size), control)) return err;
  // A Stop heard after the last chunk spares the sync of a copy that goes.
  if (sync && control.goOn && !control.goOn()) return ECANCELED;
  // Mode and owner are kept where the file system can hold them (not on
  // FAT). A moved file is no longer read-only, as on one file system.
  if (keepOwner) (void)::fchown(out, st.st_uid, st.st_gid);
  ::fchmod(out, (st.st_mode & 07777) | (ownerWrite ? S_IWUSR : 0));
  setTimes(out, st);  // after the last write, which would set the time again
  if (sync && ::fsync(out) != 0) return errno;
  return 0;
}

}  // namespace

int fillCopy(int in, int out, const struct stat& st, bool keepOwner, bool ownerWrite, bool sync,
             const CopyControl& control) {
  int err = 0;
  if (control.runLarge && static_cast<std::uint64_t>(st.st_size) >= CopyControl::kLargeCopyBytes) {
    // The fill owns all it works with (descriptors of its own for the same
    // open files, the stat record), so that a stopped copy may end on its
    // own after its caller has moved on.
    auto from = std::make_shared<Fd>(::fcntl(in, F_DUPFD_CLOEXEC, 0));
    if (!from->ok()) return errno;
    auto to = std::make_shared<Fd>(::fcntl(out, F_DUPFD_CLOEXEC, 0));
    if (!to->ok()) return errno;
    CopyControl::Fill fill = [from, to, st, keepOwner, ownerWrite, sync,
                              pace = control.paceWrites](const CopyControl& given) {
      CopyControl own = given;
      own.paceWrites = pace;
      own.runLarge = nullptr;
      const int rc = fillCopyHere(from->get(), to->get(), st, keepOwner, ownerWrite, sync, own);
      // Some file systems (NFS, FUSE) report a late write error at a close:
      // this descriptor's close is heard, not left to a destructor.
      const int closed = to->close();
      return rc ? rc : closed;
    };
    err = control.runLarge(fill);
  } else {
    err = fillCopyHere(in, out, st, keepOwner, ownerWrite, sync, control);
  }
  if (!err && sync) traceDurability("sync data", {});
  return err;
}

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

}  // namespace orvella::fs
