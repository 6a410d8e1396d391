// A real FAT or exFAT file system of its own, as on a camera card or a stick:
// an image made by mkfs and mounted through FUSE (these kernels have no FAT
// driver of their own). Needs root, /dev/fuse and, for exFAT, a loop device;
// tests skip themselves, saying why, where that is not permitted or
// ORVELLA_TEST_NO_MOUNT is set (a package build mounts nothing).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace orvella::test {

// Runs a program with its arguments (no shell); true when it exits with 0.
// Its output is kept only when asked for: a FUSE daemon it starts would
// otherwise hold the pipe open for as long as the file system is mounted.
inline bool runProgram(const std::vector<std::string>& argv, std::string* out = nullptr) {
  int fds[2] = {-1, -1};
  if (out && ::pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int sink = out ? fds[1] : ::open("/dev/null", O_WRONLY);
    ::dup2(sink, 1);
    ::dup2(sink, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (out) {
    ::close(fds[1]);
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out->append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RemovableVolume {
 public:
  enum class Kind { Fat, ExFat };

  RemovableVolume(const TempDir& parent, Kind kind)
      : m_kind(kind),
        m_image(parent / (kind == Kind::Fat ? "fat.img" : "exfat.img")),
        m_path(parent.mkdir(kind == Kind::Fat ? "fat" : "exfat")) {
    if (std::getenv("ORVELLA_TEST_NO_MOUNT")) {
      m_why = "ORVELLA_TEST_NO_MOUNT is set";
      return;
    }
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
      m_why = "mounting needs root and /dev/fuse";
      return;
    }
    if (!runProgram({"truncate", "-s", "64M", m_image})) {
      m_why = "no room for a 64 MiB image";
      return;
    }
    if (kind == Kind::Fat) {
      if (!runProgram({"mkfs.vfat", m_image})) {
        m_why = "mkfs.vfat is missing";
        return;
      }
    } else {
      std::string loop;
      if (!runProgram({"mkfs.exfat", m_image}) || !runProgram({"losetup", "-f", "--show", m_image}, &loop)) {
        m_why = "mkfs.exfat is missing or no loop device is permitted";
        return;
      }
      while (!loop.empty() && (loop.back() == '\n' || loop.back() == ' ')) loop.pop_back();
      m_loop = loop;
    }
    if (!mount()) {
      m_why = kind == Kind::Fat ? "fusefat is missing or not permitted" : "exfat-fuse is missing or not permitted";
      return;
    }
  }
  // Unplugged and plugged in again: a FUSE stick numbers its files afresh.
  bool remount() {
    if (!m_mounted || !runProgram({"umount", m_path})) return false;
    m_mounted = false;
    return mount();
  }
  ~RemovableVolume() {
    if (m_mounted) runProgram({"umount", m_path});
    if (!m_loop.empty()) runProgram({"losetup", "-d", m_loop});
  }
  RemovableVolume(const RemovableVolume&) = delete;
  RemovableVolume& operator=(const RemovableVolume&) = delete;

  bool mounted() const { return m_mounted; }
  const std::string& whyNot() const { return m_why; }
  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }
  const char* name() const { return m_kind == Kind::Fat ? "FAT" : "exFAT"; }

 private:
  bool mount() {
    m_mounted = m_kind == Kind::Fat ? runProgram({"fusefat", "-o", "rw+", m_image, m_path})
                                    : runProgram({"mount.exfat-fuse", m_loop, m_path});
    return m_mounted;
  }

  Kind m_kind;
  std::string m_image, m_path, m_loop, m_why;
  bool m_mounted = false;
};

}  // namespace orvella::test

#define ORVELLA_REQUIRE_VOLUME(v) \
  if (!(v).mounted()) GTEST_SKIP() << (v).name() << ": " << (v).whyNot()
