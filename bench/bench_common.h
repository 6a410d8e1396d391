// Shared pieces of the whole-run benchmarks: a fixture generator, a clock,
// medians and the window set up on the offscreen platform.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace orvella::bench {

inline double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `count` small files spread over `folders` source folders, with extensions
// taken in turn from `exts`.
inline std::vector<std::string> makeSources(const std::string& root, int count, int folders,
                                            const std::vector<std::string>& exts) {
  std::filesystem::remove_all(root);
  std::vector<std::string> dirs;
  for (int d = 0; d < folders; ++d) {
    dirs.push_back(root + "/src" + std::to_string(d));
    std::filesystem::create_directories(dirs.back());
  }
  for (int i = 0; i < count; ++i) {
    const std::string p = dirs[static_cast<std::size_t>(i % folders)] + "/file" + std::to_string(i) + "." +
                          exts[static_cast<std::size_t>(i) % exts.size()];
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      (void)!::write(fd, "data", 4);
      ::close(fd);
    }
  }
  return dirs;
}

inline std::string benchRoot(const char* name) {
  const char* base = std::getenv("ORVELLA_BENCH_DIR");
  std::string root = base ? base : std::filesystem::temp_directory_path().string();
  return root + "/orvella-bench-" + name;
}

}  // namespace orvella::bench
