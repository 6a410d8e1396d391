// Whether two files hold the same bytes: differences anywhere in small and
// multi-block files, one file under two names, items that are no regular
// file, errors, and files left as they were, access times included.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace orvella::fs {
namespace {

using test::readFile;
using test::TempDir;

// Bytes that differ from block to block, so that comparing the wrong
// blocks of two files could not pass.
std::string noise(std::size_t size) {
  std::string s(size, '\0');
  std::uint32_t x = 12345;
  for (char& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

std::string flipped(std::string s, std::size_t at) {
  s[at] = static_cast<char>(~s[at]);
  return s;
}

struct stat statOf(const std::string& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st;
}

// Last write and last change, to the nanosecond.
std::string writeTimes(const std::string& p) {
  const struct stat st = statOf(p);
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
         std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

TEST(SameContents, EveryByteCounts) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const std::string big = noise(3 * kMiB + kMiB / 2);
  struct Case {
    const char* what;
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"identical", "holiday\n", "holiday\n", true},
      {"the last byte differs", "holiday\n", "holiday!", false},
      {"sizes differ", "holiday", "holiday\n", false},
      {"both empty", "", "", true},
      {"one empty", "", "h", false},
      {"several blocks alike", big, big, true},
      {"the first byte differs", big, flipped(big, 0), false},
      {"the first byte of the third block differs", big, flipped(big, 2 * kMiB), false},
      {"the very last byte differs", big, flipped(big, big.size() - 1), false},
      {"exactly two blocks, the last byte differs", big.substr(0, 2 * kMiB),
       flipped(big.substr(0, 2 * kMiB), 2 * kMiB - 1), false},
      {"one byte longer", big, big + "x", false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string a = dir.write("a", c.a), b = dir.write("b", c.b);
    const std::string timesA = writeTimes(a), timesB = writeTimes(b);
    for (const bool swap : {false, true}) {
      bool same = !c.same;
      EXPECT_EQ(sameContents(swap ? b : a, swap ? a : b, same), 0) << c.what;
      EXPECT_EQ(same, c.same) << c.what << (swap ? " (swapped)" : "");
    }
    EXPECT_TRUE(readFile(a) == c.a && readFile(b) == c.b) << c.what;
    EXPECT_TRUE(writeTimes(a) == timesA && writeTimes(b) == timesB) << c.what;
  }
}

// One file under one name or two holds the same bytes; anything but a
// regular file is the same as nothing; what cannot be read is an error.
TEST(SameContents, NamesAndItemsOfEveryKind) {
  TempDir dir;
  const std::string file = dir.write("photo.jpg", "pixels");
  const std::string copy = dir.write("copy.jpg", "pixels");
  ASSERT_EQ(::link(file.c_str(), (dir / "second-name.jpg").c_str()), 0);
  ASSERT_EQ(::symlink(file.c_str(), (dir / "link.jpg").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
  dir.mkdir("folder.jpg");
  struct Case {
    std::string other;
    int result;
    bool same;
  };
  const Case cases[] = {
      {file, 0, true},
      {dir / "second-name.jpg", 0, true},
      {dir / "link.jpg", 0, false},
      {dir / "pipe.jpg", 0, false},
      {dir / "folder.jpg", 0, false},
      {dir / "missing.jpg", ENOENT, false},
      {copy + std::string(1, '\0'), EINVAL, false},
  };
  for (const Case& c : cases) {
    for (const bool swap : {false, true}) {
      bool same = !c.same;
      EXPECT_EQ(sameContents(swap ? c.other : copy, swap ? copy : c.other, same), c.result) << c.other;
      EXPECT_EQ(same, c.same) << c.other << (swap ? " (swapped)" : "");
    }
  }
  if (::geteuid() != 0) {
    const std::string locked = dir.write("locked.jpg", "pixels");
    ::chmod(locked.c_str(), 0);
    bool same = true;
    EXPECT_EQ(sameContents(copy, locked, same), EACCES);
    EXPECT_FALSE(same);
  }
}

TEST(SameContents, LeavesTheAccessTimes) {
  TempDir dir;
  const std::string a = dir.write("a", "pixels"), b = dir.write("b", "pixels"),
                    probe = dir.write("probe", "x");
  // Older than a day and after the last write: a plain read would set it.
  const long atime = static_cast<long>(std::time(nullptr)) - 3 * 86400;
  for (const std::string& p : {a, b, probe}) ASSERT_TRUE(test::setTimes(p, atime, atime - 86400));
  readFile(probe);
  if (statOf(probe).st_atim.tv_sec == atime) GTEST_SKIP() << "this file system keeps no access times";

  bool same = false;
  ASSERT_EQ(sameContents(a, b, same), 0);
  EXPECT_TRUE(same);
  EXPECT_EQ(statOf(a).st_atim.tv_sec, atime);
  EXPECT_EQ(statOf(b).st_atim.tv_sec, atime);
}

}  // namespace
}  // namespace orvella::fs
