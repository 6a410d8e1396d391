// A tiny file system of its own (256 KiB tmpfs) for cross-device moves and a
// full disk. Mounting needs root; tests skip themselves without it, and when
// ORVELLA_TEST_NO_MOUNT is set (a package build mounts nothing).
#pragma once

#include <sys/mount.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace orvella::test {

class SmallTmpfs {
 public:
  explicit SmallTmpfs(const TempDir& parent, const std::string& size = "256k",
                      const std::string& name = "small", bool readOnly = false)
      : m_path(parent.mkdir(name)) {
    if (std::getenv("ORVELLA_TEST_NO_MOUNT")) return;
    m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0),
                        ("size=" + size).c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (m_mounted) ::umount2(m_path.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return m_mounted; }
  const std::string& path() const { return m_path; }
  std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

 private:
  std::string m_path;
  bool m_mounted = false;
};

}  // namespace orvella::test

#define ORVELLA_REQUIRE_TMPFS(fs) \
  if (!(fs).mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root, and no ORVELLA_TEST_NO_MOUNT)"
