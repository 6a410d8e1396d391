// Shared pieces of the whole-run benchmarks: fixture generators, wall and CPU
// clocks, medians and the printed figures, the plain readdir walk and the
// memory readings. The window on the offscreen platform is in bench_window.h.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvella::bench {

inline double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// CPU time of the whole process, user and kernel: less disturbed than the
// clock on the wall when others share the machine.
inline double cpuSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall and CPU seconds since it was started.
struct Stopwatch {
  std::chrono::steady_clock::time_point wall0 = std::chrono::steady_clock::now();
  double cpu0 = cpuSeconds();
  double wall() const { return seconds(wall0, std::chrono::steady_clock::now()); }
  double cpu() const { return cpuSeconds() - cpu0; }
};

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Wall and CPU times of one side over the rounds.
struct Samples {
  std::vector<double> wall, cpu;
  void add(const Stopwatch& s) {
    wall.push_back(s.wall());
    cpu.push_back(s.cpu());
  }
};

inline void printRound(int round, const Samples& program, const Samples& loop) {
  std::printf("round %d: program %.3f s (CPU %.3f s), loop %.3f s (CPU %.3f s)\n", round, program.wall.back(),
              program.cpu.back(), loop.wall.back(), loop.cpu.back());
}

// The closing lines: medians and rates of both sides, the CPU-time ratio,
// and last the ratio of the wall-clock medians.
inline void printSummary(const char* name, double items, const char* unit, const Samples& program,
                         const Samples& loop) {
  const double p = median(program.wall), l = median(loop.wall);
  const double pc = median(program.cpu), lc = median(loop.cpu);
  std::printf(
      "%.0f %s: program median %.3f s (%.0f %s/s, CPU %.3f s), loop median %.3f s (%.0f %s/s, CPU %.3f s)\n",
      items, unit, p, items / p, unit, pc, l, items / l, unit, lc);
  std::printf("cpu ratio %s %.3f\n", name, pc / lc);
  std::printf("ratio %s %.3f\n", name, p / l);
}

// `count` small files of `bytes` bytes spread over `folders` source
// folders, with extensions taken in turn from `exts`.
inline std::vector<std::string> makeSources(const std::string& root, int count, int folders,
                                            const std::vector<std::string>& exts, std::size_t bytes = 4) {
  std::string data(bytes, 'x');
  data.replace(0, std::min<std::size_t>(4, bytes), std::string("data").substr(0, bytes));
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
      (void)!::write(fd, data.data(), data.size());
      ::close(fd);
    }
  }
  return dirs;
}

// `count` empty files spread over `folders` subfolders of `root`, the i-th
// named nameOf(i). With `mtimeOf`, the i-th gets that modification time
// (seconds since the epoch). Returns the subfolders.
inline std::vector<std::string> makeEmptyFiles(const std::string& root, int count, int folders,
                                               const std::function<std::string(int)>& nameOf,
                                               const std::function<std::int64_t(int)>& mtimeOf = {}) {
  std::filesystem::remove_all(root);
  std::vector<std::string> dirs;
  std::vector<int> fds;
  for (int d = 0; d < folders; ++d) {
    dirs.push_back(root + "/src" + std::to_string(d));
    std::filesystem::create_directories(dirs.back());
    fds.push_back(::open(dirs.back().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  for (int i = 0; i < count; ++i) {
    const int dir = fds[static_cast<std::size_t>(i % folders)];
    const std::string name = nameOf(i);
    if (::mknodat(dir, name.c_str(), S_IFREG | 0644, 0) != 0) continue;
    if (mtimeOf) {
      const std::int64_t t = mtimeOf(i);
      const struct timespec times[2] = {{static_cast<time_t>(t), 0}, {static_cast<time_t>(t), 0}};
      ::utimensat(dir, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
  }
  for (const int fd : fds) ::close(fd);
  return dirs;
}

// The plain listing the program's walk is measured against: opendir/readdir
// down the whole tree, types from d_type. Returns the regular files met.
inline long readdirWalk(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  long files = 0;
  std::string path = dir + "/";
  const std::size_t base = path.size();
  while (const dirent* e = ::readdir(d)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    if (e->d_type == DT_REG) {
      ++files;
    } else if (e->d_type == DT_DIR) {
      path.resize(base);
      path += n;
      files += readdirWalk(path);
    }
  }
  ::closedir(d);
  return files;
}

// Writes back what the set-up left dirty, so the file system's own
// write-back does not fall into the part that is timed next.
inline void settle() { ::sync(); }

// The same for the file system holding `path` only: on a shared machine,
// others' dirty data elsewhere is not waited for.
inline void settle(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::syncfs(fd) != 0) ::sync();
  if (fd >= 0) ::close(fd);
}

inline int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unreadable.
inline long procStatusKb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  const std::size_t len = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, len) == 0 && line[len] == ':') {
      kb = std::strtol(line + len + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kb;
}

// Hands freed heap back to the system and restarts the peak resident size
// (VmHWM) from the current one, so a peak belongs to what follows.
// False when the kernel refused the reset.
inline bool restartPeakMemory() {
  ::malloc_trim(0);
  FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  const bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

// Bytes the heap hands out now (small blocks and mapped ones).
inline std::size_t heapInUse() {
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Runs a program found on PATH with exactly these arguments (no shell) and
// waits for it; its exit status, or -1 when it could not be started.
inline int runProgram(const std::vector<std::string>& args, bool quiet = false) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (quiet) ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), ::environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether `program` is on PATH.
inline bool haveProgram(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

inline std::string benchRoot(const char* name) {
  const char* base = std::getenv("ORVELLA_BENCH_DIR");
  std::string root = base ? base : std::filesystem::temp_directory_path().string();
  return root + "/orvella-bench-" + name;
}

}  // namespace orvella::bench
