// What the million-file benchmarks share: the fixture of 1 KiB files in
// four source folders, made once and left back in its sources by every
// side, and the plain loop that moves the files by type and renames them
// back. Every extension belongs to a built-in category, so every file moves.
//
// Nothing is deleted between the timed parts: on a disk mounted with
// discard every deleted file waits for its discard, and a million of them
// take long.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench_common.h"

namespace orvella::bench::million {

constexpr int kFolders = 4;
constexpr int kFileBytes = 1024;

// Every extension belongs to a built-in category, so every file moves.
inline const std::vector<std::string> kExts = {"mp3", "jpg", "avi", "exe", "txt", "png", "doc", "wav", "zip"};
inline const char* const kCategories[] = {"Music files", "Image files", "Vedio files", "Program files",
                                          "Document file"};

inline int categoryOf(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (!dot) return -1;
  static const std::pair<const char*, int> table[] = {{"mp3", 0}, {"wav", 0}, {"jpg", 1},
                                                      {"png", 1}, {"avi", 2}, {"exe", 3},
                                                      {"zip", 3}, {"txt", 4}, {"doc", 4}};
  for (const auto& [ext, cat] : table) {
    if (std::strcmp(dot + 1, ext) == 0) return cat;
  }
  return -1;
}

inline std::vector<std::string> sourceFolders(const std::string& in) {
  std::vector<std::string> dirs;
  for (int d = 0; d < kFolders; ++d) dirs.push_back(in + "/src" + std::to_string(d));
  return dirs;
}

// Deletes a tree with several threads: each deleted file waits for its
// discard, and the disk takes many at once.
inline void removeTree(const std::string& root) {
  if (!std::filesystem::exists(root)) return;
  const Stopwatch removing;
  std::vector<std::string> dirs = {root};
  for (std::size_t k = 0; k < dirs.size(); ++k) {
    const int fd = ::open(dirs[k].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dirs[k].c_str())) {
      while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        if (e->d_type == DT_DIR)
          dirs.push_back(dirs[k] + "/" + n);
        else
          names.emplace_back(n);
      }
      ::closedir(d);
    }
    constexpr std::size_t kThreads = 8;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (std::size_t i = t; i < names.size(); i += kThreads) ::unlinkat(fd, names[i].c_str(), 0);
      });
    }
    for (std::thread& t : threads) t.join();
    ::close(fd);
  }
  std::filesystem::remove_all(root);
  std::printf("  removed %s in %.1f s\n", root.c_str(), removing.wall());
}

// `files` files of 1 KiB spread over the source folders.
inline void makeFixture(const std::string& in, int files) {
  const Stopwatch making;
  std::vector<int> fds;
  for (const std::string& dir : sourceFolders(in)) {
    std::filesystem::create_directories(dir);
    fds.push_back(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  char data[kFileBytes];
  std::memset(data, 'x', sizeof data);
  for (int i = 0; i < files; ++i) {
    // Longer than a short string's inline buffer, as real names mostly are.
    char name[64];
    std::snprintf(name, sizeof name, "file_%07d.%s", i,
                  kExts[static_cast<std::size_t>(i) % kExts.size()].c_str());
    const int fd = ::openat(fds[static_cast<std::size_t>(i % kFolders)], name,
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    (void)!::write(fd, data, sizeof data);
    ::close(fd);
  }
  for (const int fd : fds) ::close(fd);
  std::printf("  made %d files of %d bytes in %d folders in %.1f s\n", files, kFileBytes, kFolders,
              making.wall());
}

// A file the loop moved: its source folder, its category and its name.
struct Moved {
  std::uint8_t folder, category;
  char name[30];
};

// The plain run: readdir and one no-replace rename per file into its
// category folder, made first. Notes what it moved, in order.
inline void loopMove(const std::string& in, const std::string& out, std::vector<Moved>& moved) {
  const std::vector<std::string> sources = sourceFolders(in);
  char from[4096], to[4096];
  ::mkdir(out.c_str(), 0777);
  for (const char* c : kCategories) {
    std::snprintf(to, sizeof to, "%s/%s", out.c_str(), c);
    ::mkdir(to, 0777);
  }
  for (std::size_t f = 0; f < sources.size(); ++f) {
    DIR* d = ::opendir(sources[f].c_str());
    if (!d) continue;
    while (const dirent* e = ::readdir(d)) {
      if (e->d_type != DT_REG) continue;
      const int cat = categoryOf(e->d_name);
      if (cat < 0 || std::strlen(e->d_name) >= sizeof Moved::name) continue;
      std::snprintf(from, sizeof from, "%s/%s", sources[f].c_str(), e->d_name);
      std::snprintf(to, sizeof to, "%s/%s/%s", out.c_str(), kCategories[cat], e->d_name);
      if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) != 0) continue;
      Moved& m = moved.emplace_back();
      m.folder = static_cast<std::uint8_t>(f);
      m.category = static_cast<std::uint8_t>(cat);
      std::memcpy(m.name, e->d_name, std::strlen(e->d_name) + 1);
    }
    ::closedir(d);
  }
}

// The plain undo: last moved first, as Undo goes, then the emptied category folders.
inline void loopBack(const std::string& in, const std::string& out, const std::vector<Moved>& moved) {
  const std::vector<std::string> sources = sourceFolders(in);
  char from[4096], to[4096];
  for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
    std::snprintf(from, sizeof from, "%s/%s/%s", out.c_str(), kCategories[m->category], m->name);
    std::snprintf(to, sizeof to, "%s/%s", sources[m->folder].c_str(), m->name);
    ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  }
  for (const char* c : kCategories) {
    std::snprintf(to, sizeof to, "%s/%s", out.c_str(), c);
    ::rmdir(to);
  }
}

inline long entriesIn(const std::string& dir) {
  long n = 0;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
    }
    ::closedir(d);
  }
  return n;
}

inline void report(const char* when, const std::string& in, const std::string& out) {
  std::printf("  %s: %ld files in the sources, %ld in the result (%ld entries at its top)\n", when,
              readdirWalk(in), readdirWalk(out), entriesIn(out));
}

// Makes the fixture unless every file is in its source folder and the
// result location is gone. A new fixture is moved and put back once by the
// plain loop, untimed, so the program and the loop both start from sources
// that were emptied and filled again before.
inline void ensureFixture(const std::string& root, const std::string& in, const std::string& out, int files) {
  if (readdirWalk(in) == files && !std::filesystem::exists(out)) return;
  removeTree(in);
  removeTree(out);
  makeFixture(in, files);
  settle(root);
  std::vector<Moved> moved;
  moved.reserve(static_cast<std::size_t>(files));
  const Stopwatch lap;
  loopMove(in, out, moved);
  loopBack(in, out, moved);
  ::rmdir(out.c_str());
  std::printf("  preparing lap: %zu files moved and put back in %.1f s\n", moved.size(), lap.wall());
}

// Whether the file system of `root` has room for the fixture's blocks and
// inodes and the journal's hundred-odd bytes a file; says so when not.
inline bool enoughRoom(const std::string& root, int files) {
  struct statvfs fsInfo {};
  if (::statvfs(root.c_str(), &fsInfo) == 0) {
    const double freeGb = static_cast<double>(fsInfo.f_bavail) * static_cast<double>(fsInfo.f_frsize) / 1e9;
    const double needGb = files * (4096.0 + 512.0) / 1e9;
    std::printf("fixture under %s: %.1f GB free, about %.1f GB needed, %lu inodes free\n", root.c_str(),
                freeGb, needGb, static_cast<unsigned long>(fsInfo.f_favail));
    if (freeGb < needGb * 1.5 || fsInfo.f_favail < static_cast<unsigned long>(files) * 2) {
      std::fprintf(stderr, "not enough room for the fixture; set ORVELLA_BENCH_DIR elsewhere\n");
      return false;
    }
  }
  return true;
}

// The plain loop's run and its undo, each timed.
inline void loopRound(const std::string& root, const std::string& in, const std::string& out, int files,
                      Samples& run, Samples& undo) {
  std::vector<Moved> moved;
  moved.reserve(static_cast<std::size_t>(files));

  settle(root);
  Stopwatch watch;
  loopMove(in, out, moved);
  run.add(watch);
  std::printf("  loop run: %.3f s (CPU %.3f s), %zu files moved\n", run.wall.back(), run.cpu.back(),
              moved.size());
  report("after the loop's run", in, out);

  settle(root);
  watch = Stopwatch();
  loopBack(in, out, moved);
  undo.add(watch);
  std::printf("  loop undo: %.3f s (CPU %.3f s)\n", undo.wall.back(), undo.cpu.back());
  report("after the loop's undo", in, out);
  ::rmdir(out.c_str());
}

}  // namespace orvella::bench::million
