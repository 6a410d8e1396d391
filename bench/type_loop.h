// The plain loop the moves by type are measured against: the category
// folders made first, then readdir down each source folder and one
// no-replace rename per file whose extension has a category.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_common.h"

namespace orvella::bench {

// The built-in categories' folders, in the order the program lists them.
inline const char* const kTypeFolders[] = {"Music files", "Image files", "Vedio files", "Program files",
                                           "Document file"};

// The category folder of a file name by its extension; nullptr for none.
inline const char* typeFolderOf(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (!dot) return nullptr;
  ++dot;
  static const std::pair<const char*, const char*> table[] = {
      {"mp3", "Music files"},   {"wav", "Music files"},   {"jpg", "Image files"},
      {"png", "Image files"},   {"avi", "Vedio files"},   {"exe", "Program files"},
      {"zip", "Program files"}, {"txt", "Document file"}, {"doc", "Document file"}};
  for (const auto& [ext, cat] : table) {
    if (std::strcmp(dot, ext) == 0) return cat;
  }
  return nullptr;
}

// Moves the files of `sources` into their category folders under `out`;
// the seconds it took (the folders are made before the clock starts).
inline double typeLoop(const std::vector<std::string>& sources, const std::string& out) {
  for (const char* c : kTypeFolders) std::filesystem::create_directories(out + "/" + c);
  const auto t0 = std::chrono::steady_clock::now();
  char from[4096], to[4096];
  for (const std::string& dir : sources) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) continue;
    while (dirent* e = ::readdir(d)) {
      if (e->d_type != DT_REG) continue;
      const char* cat = typeFolderOf(e->d_name);
      if (!cat) continue;
      std::snprintf(from, sizeof from, "%s/%s", dir.c_str(), e->d_name);
      std::snprintf(to, sizeof to, "%s/%s/%s", out.c_str(), cat, e->d_name);
      ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    }
    ::closedir(d);
  }
  return seconds(t0, std::chrono::steady_clock::now());
}

}  // namespace orvella::bench
