// Moves from another file system: sources on a tmpfs (a camera card or a
// stick stands for it), the result on the disk the benchmark runs on. The
// program's move by type through the Run button against `mv -n` of the same
// files into the same category folders.
#pragma once

#include <sys/stat.h>

#include <map>

#include "bench_common.h"
#include "bench_window.h"

namespace orvella::bench {

// A folder on a tmpfs: ORVELLA_BENCH_TMPFS, else /dev/shm. Exits with a
// message when it is on the same file system as `diskRoot`.
inline std::string tmpfsRoot(const char* name, const std::string& diskRoot) {
  const char* base = std::getenv("ORVELLA_BENCH_TMPFS");
  const std::string root = std::string(base && *base ? base : "/dev/shm") + "/orvella-bench-" + name;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  struct stat a {}, b {};
  if (::stat(root.c_str(), &a) != 0 || ::stat(diskRoot.c_str(), &b) != 0 || a.st_dev == b.st_dev) {
    std::fprintf(stderr, "%s and %s are not on two file systems; set ORVELLA_BENCH_TMPFS\n", root.c_str(),
                 diskRoot.c_str());
    std::exit(2);
  }
  return root;
}

// The category of the program's built-in lists for each extension used.
inline const std::map<std::string, std::string>& categoryFolders() {
  static const std::map<std::string, std::string> folders = {{"mp3", "Music files"},
                                                             {"jpg", "Image files"},
                                                             {"avi", "Vedio files"},
                                                             {"zip", "Program files"},
                                                             {"txt", "Document file"}};
  return folders;
}

// `count` files of `bytes` bytes each (not sparse), over `folders` folders,
// the extensions of categoryFolders() in turn.
inline std::vector<std::string> makeFilledFiles(const std::string& root, int count, int folders,
                                                std::size_t bytes) {
  std::filesystem::remove_all(root);
  std::vector<std::string> dirs;
  for (int d = 0; d < folders; ++d) {
    dirs.push_back(root + "/src" + std::to_string(d));
    std::filesystem::create_directories(dirs.back());
  }
  std::vector<std::string> exts;
  for (const auto& [ext, folder] : categoryFolders()) exts.push_back(ext);
  std::string block(std::min<std::size_t>(bytes, 8 << 20), 'x');
  for (int i = 0; i < count; ++i) {
    for (std::size_t k = 0; k < block.size(); k += 4096) block[k] = static_cast<char>('a' + (i + k) % 26);
    const std::string p = dirs[static_cast<std::size_t>(i % folders)] + "/file" + std::to_string(i) + "." +
                          exts[static_cast<std::size_t>(i) % exts.size()];
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    for (std::size_t done = 0; done < bytes;) {
      const std::size_t n = std::min(block.size(), bytes - done);
      if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) break;
      done += n;
    }
    ::close(fd);
  }
  return dirs;
}

// The program: move by type, the five built-in categories, through Run.
inline void programMove(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
                        Samples& samples) {
  BenchWindow w(root);
  w.selectCondition("by file type");
  w.checkAllTypeCategories();
  w.addSourceFolders(sources);
  w.setLocation(out);
  settle(out.substr(0, out.rfind('/')));
  const Stopwatch watch;
  w.run();
  samples.add(watch);
  std::printf("  program: %d files moved\n", w.state.ClassifiedCount);
}

// `mv -n -t FOLDER FILE...` once for each category. Returns the seconds of
// the moves alone; `withSync` gets them plus one syncfs of the result's
// file system, the moment the moved files are as safe as the program's.
inline void mvMove(const std::vector<std::string>& sources, const std::string& out, Samples& samples,
                   std::vector<double>& withSync) {
  std::map<std::string, std::vector<std::string>> byFolder;
  for (const std::string& dir : sources) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      const auto folder = categoryFolders().find(name.substr(name.rfind('.') + 1));
      if (folder != categoryFolders().end()) byFolder[folder->second].push_back(e.path().string());
    }
  }
  for (const auto& [folder, files] : byFolder) std::filesystem::create_directories(out + "/" + folder);
  settle(out);
  const Stopwatch watch;
  for (const auto& [folder, files] : byFolder) {
    std::vector<std::string> args = {"mv", "-n", "-t", out + "/" + folder};
    args.insert(args.end(), files.begin(), files.end());
    if (runProgram(args) != 0) std::fprintf(stderr, "mv failed\n");
  }
  samples.add(watch);
  settle(out);
  withSync.push_back(watch.wall());
}

// Both sides `rounds` times, fresh files for each; prints the figures and
// the ratio line against `mv -n` alone.
inline void compareWithMv(const char* name, int files, std::size_t bytes, int rounds) {
  const std::string disk = benchRoot(name);
  std::filesystem::remove_all(disk);
  std::filesystem::create_directories(disk);
  const std::string card = tmpfsRoot(name, disk);
  const std::string out = disk + "/out";
  Samples program, mv;
  std::vector<double> mvSynced;
  for (int r = 0; r < rounds; ++r) {
    auto sources = makeFilledFiles(card + "/in", files, 4, bytes);
    std::filesystem::remove_all(out);
    programMove(disk, sources, out, program);
    sources = makeFilledFiles(card + "/in", files, 4, bytes);
    std::filesystem::remove_all(out);
    mvMove(sources, out, mv, mvSynced);
    std::printf("round %d: program %.3f s (CPU %.3f s), mv -n %.3f s (CPU %.3f s), mv -n and a sync %.3f s\n",
                r + 1, program.wall.back(), program.cpu.back(), mv.wall.back(), mv.cpu.back(), mvSynced.back());
  }
  std::filesystem::remove_all(disk);
  std::filesystem::remove_all(card);
  const double p = median(program.wall), m = median(mv.wall), ms = median(mvSynced);
  const double mib = static_cast<double>(files) * static_cast<double>(bytes) / (1 << 20);
  std::printf("%d files of %zu bytes: program median %.3f s (%.0f files/s, %.0f MiB/s), mv -n median %.3f s "
              "(%.0f MiB/s), mv -n and a sync median %.3f s (%.0f MiB/s)\n",
              files, bytes, p, files / p, mib / p, m, mib / m, ms, mib / ms);
  std::printf("ratio against mv -n and a sync %s %.3f\n", name, p / ms);
  std::printf("ratio %s %.3f\n", name, p / m);
}

}  // namespace orvella::bench
