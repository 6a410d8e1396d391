#include "platform/plain_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

namespace orvella::fs {

namespace {

// Drops the last level of a plain path; "/" stays "/".
void dropLastLevel(std::string& path) {
  const std::size_t slash = path.rfind('/');
  path.resize(slash == 0 ? 1 : slash);
}

// Where ".." after `prefix` (a plain path other than "/") leads, in place.
bool stepUp(std::string& prefix) {
  struct stat st {};
  if (::lstat(prefix.c_str(), &st) != 0) {
    // Nothing there: the path names nothing either way, and the levels as
    // written are all there is to go by.
    if (errno != ENOENT) return false;
    dropLastLevel(prefix);
    return true;
  }
  if (S_ISDIR(st.st_mode)) {
    dropLastLevel(prefix);
    return true;
  }
  if (!S_ISLNK(st.st_mode)) return false;  // a file: the kernel says ENOTDIR
  // The kernel's ".." leaves the folder the link leads to, not the folder
  // that holds the link.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(prefix.c_str(), nullptr), &std::free);
  if (!resolved || ::stat(resolved.get(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  prefix.assign(resolved.get());
  if (prefix.empty() || prefix.front() != '/') return false;
  dropLastLevel(prefix);
  return true;
}

}  // namespace

bool plainPath(const std::string& path, std::string& out) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return false;
  std::string plain("/");
  for (std::size_t start = 1; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view level(path.data() + start, end - start);
    start = end + 1;
    if (level.empty() || level == ".") continue;
    if (level == "..") {
      if (plain.size() > 1 && !stepUp(plain)) return false;
      continue;
    }
    if (plain.size() > 1) plain += '/';
    plain.append(level);
  }
  out = std::move(plain);
  return true;
}

}  // namespace orvella::fs
