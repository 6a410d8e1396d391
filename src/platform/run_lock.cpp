#include "platform/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvella::fs {

RunLock::Result RunLock::tryLock(const std::string& folder) {
  if (held()) return Result::Taken;
  if (folder.empty() || folder.find('\0') != std::string::npos) return Result::Unavailable;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += kFileName;
  // Read-only is enough for flock, and lets a lock file someone made
  // read-only still serve. O_NONBLOCK: a pipe put in its place must not
  // hold the window at open().
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return Result::Unavailable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Result::Unavailable;
  }
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
  }
  m_fd = fd;
  return Result::Taken;
}

void RunLock::release() {
  if (m_fd < 0) return;
  // Closing the only description of the file lets the lock go.
  ::close(m_fd);
  m_fd = -1;
}

}  // namespace orvella::fs
