// A file that holds the current fuzz input, for readers that take a path.
// It lives in memory (memfd), so an iteration costs no disk write.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvella::fuzz {

class InputFile {
 public:
  InputFile() {
    m_fd = ::memfd_create("orvella-fuzz", MFD_CLOEXEC);
    if (m_fd < 0) {
      std::perror("memfd_create");
      std::abort();
    }
    // Opening this path gives a fresh description at offset 0, as a real
    // file would.
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
  }
  ~InputFile() { ::close(m_fd); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& path() const { return m_path; }

  void write(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(m_fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
  }

 private:
  int m_fd = -1;
  std::string m_path;
};

// The input as a real file at `path`, for readers that refuse a link such
// as /proc/self/fd/N: created or emptied, then written whole.
inline void writeRealFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace orvella::fuzz
