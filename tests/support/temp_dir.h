// A real temporary folder tree for a test, removed afterwards.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvella::test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orvella-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    m_path = made ? std::string(made) : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    // Read-only folders made by a test must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  // Path of `rel` inside the folder (no trailing "/").
  std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

  // Writes a file (and its missing folders) with `content`.
  std::string write(const std::string& rel, const std::string& content = "x") const {
    const std::string p = *this / rel;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  std::string mkdir(const std::string& rel) const {
    const std::string p = *this / rel;
    std::filesystem::create_directories(p);
    return p;
  }

 private:
  std::string m_path;
};

inline std::string readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool exists(const std::string& p) {
  struct stat st{};
  return ::lstat(p.c_str(), &st) == 0;
}

// Sets last access and last write time (seconds since the epoch, UTC) of a
// file or a folder itself. False when the time stamps could not be set.
inline bool setTimes(const std::string& p, long atime, long mtime) {
  const struct timespec ts[2] = {{atime, 0}, {mtime, 0}};
  return ::utimensat(AT_FDCWD, p.c_str(), ts, AT_SYMLINK_NOFOLLOW) == 0;
}

// Every entry below `root`, relative to it and sorted; folders end in "/".
inline std::vector<std::string> listTree(const std::string& root) {
  std::vector<std::string> out;
  std::error_code ec;
  const std::filesystem::path base(root);
  for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::string rel = it->path().lexically_relative(base).string();
    if (it->is_directory(ec) && !it->is_symlink(ec)) rel += '/';
    out.push_back(std::move(rel));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace orvella::test
