// Byte-for-byte comparison of two files, for a file that meets a copy of
// itself at its destination.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "platform/fd.h"
#include "platform/file_system.h"
#include "platform/file_system_internal.h"

namespace orvella::fs {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

// Opens the regular file at `path` for reading into `fd`. 0 with `fd`
// left closed when it is anything else; else 0 or an errno value.
int openRegular(const std::string& path, Fd& fd, std::uint64_t& size) {
  // Looked at before it is opened, so that no device is ever opened.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return 0;
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int opened = ::open(path.c_str(), kFlags | O_NOATIME);
  // Only the owner may keep the access time.
  if (opened < 0 && errno == EPERM) opened = ::open(path.c_str(), kFlags);
  // ELOOP: it was replaced by a link since.
  if (opened < 0) return errno == ELOOP ? 0 : errno;
  fd.reset(opened);
  if (::fstat(opened, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) {
    fd.reset();
    return 0;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  ::posix_fadvise(opened, 0, 0, POSIX_FADV_SEQUENTIAL);
  return 0;
}

}  // namespace

int sameContents(const std::string& a, const std::string& b, bool& same) {
  same = false;
  if (hasNul(a) || hasNul(b)) return EINVAL;
  Fd fa, fb;
  std::uint64_t sizeA = 0, sizeB = 0;
  if (const int err = openRegular(a, fa, sizeA)) return err;
  if (const int err = openRegular(b, fb, sizeB)) return err;
  if (!fa.ok() || !fb.ok() || sizeA != sizeB) return 0;

  // Read to the end of both rather than to the size seen: a file that
  // grows or shrinks meanwhile shows up as a difference. A small file's
  // block is one byte larger than the file, so one read meets its end.
  const std::size_t block = sizeA < kBlockBytes ? static_cast<std::size_t>(sizeA) + 1 : kBlockBytes;
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[2 * block]);
  if (!buffer) return ENOMEM;
  char* const bufA = buffer.get();
  char* const bufB = buffer.get() + block;
  for (std::uint64_t pos = 0;; pos += block) {
    const ssize_t gotA = readFullAt(fa.get(), bufA, block, pos);
    if (gotA < 0) return errno;
    const ssize_t gotB = readFullAt(fb.get(), bufB, block, pos);
    if (gotB < 0) return errno;
    if (gotA != gotB || std::memcmp(bufA, bufB, static_cast<std::size_t>(gotA)) != 0) return 0;
    if (static_cast<std::size_t>(gotA) < block) break;
  }
  same = true;
  return 0;
}

}  // namespace orvella::fs
