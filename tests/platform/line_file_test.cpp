/*
 * Checks that load() and save() carry lines of raw bytes to disk and back. save() ends each line
 * with CR LF, the last one too, and writes no byte order mark; load() accepts more than save()
 * writes, such as LF, UTF-16 and a missing last line end. Both return false on failure and can
 * fill an error text.
 */
#include "platform/line_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "small_tmpfs.h"
#include "support/temp_dir.h"

namespace orvella::lines {
namespace {

using test::readFile;
using test::TempDir;
using Lines = std::vector<std::string>;

TEST(LineFile, SavesUtf8WithCrLfAndNoMark) {
  TempDir tmp;
  ASSERT_TRUE(save(tmp / "list.txt", {"a", "é", "", "caf\xe9"}));
  EXPECT_EQ(readFile(tmp / "list.txt"), "a\r\n\xc3\xa9\r\n\r\ncaf\xe9\r\n");
}

TEST(LineFile, LoadsEveryLineEndAndEncoding) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines want;
  };
  // UTF-16 inputs give their length because a plain literal would stop at its first NUL. In the
  // little-endian one, the bytes = D8 and 00 DE are the units D83D and DE00, a surrogate pair that
  // makes the single character U+1F600.
  const std::vector<Case> cases = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"no final line end", "a\r\nb", {"a", "b"}},
      {"empty lines kept", "a\r\n\r\n", {"a", ""}},
      {"only one CR removed", "a\r\r\n", {"a\r"}},
      {"empty file", "", {}},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "a\r\n",
       {"a"}},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\xE9\0=\xD8\0\xDE",
                   14),
       {"a", "é😀"}},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0\xE9", 8), {"a", "é"}},
      {"invalid UTF-8 kept", "caf\xe9\r\n\xff", {"caf\xe9", "\xff"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    const std::string file = tmp.write("in.txt", c.bytes);
    // A leftover line shows that load() replaces the list instead of appending to it; the empty
    // file has to clear it as well.
    Lines got{"stale"};
    ASSERT_TRUE(load(file, got));
    EXPECT_EQ(got, c.want);
  }
}

TEST(LineFile, RoundTripsNamesThatAreNotUtf8) {
  TempDir tmp;
  const Lines lines = {"/home/u/caf\xe9.txt", "/home/u/\xff\xfe"};
  const std::string file = tmp / "list-\xe9.txt";
  ASSERT_TRUE(save(file, lines));
  Lines got;
  ASSERT_TRUE(load(file, got));
  EXPECT_EQ(got, lines);
}

TEST(LineFile, SaveReplacesTheWholeFile) {
  TempDir tmp;
  ASSERT_TRUE(save(tmp / "l.txt", {"1", "2", "3"}));
  ASSERT_TRUE(save(tmp / "l.txt", {"only"}));
  EXPECT_EQ(readFile(tmp / "l.txt"), "only\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);  // no temporary left
}

TEST(LineFile, FailedSaveKeepsTheEarlierFile) {
  TempDir tmp;
  // Declared after tmp, so it is destroyed first and detaches its mount before tmp's destructor
  // runs.
  test::SmallTmpfs small(tmp);
  ORVELLA_REQUIRE_TMPFS(small);
  ASSERT_TRUE(save(small / "l.txt", {"earlier"}));
  std::string error;
  // 1 << 20 is 1 MiB, four times the 256 KiB mount, so the new contents cannot fit.
  EXPECT_FALSE(save(small / "l.txt", {std::string(1 << 20, 'x')}, &error));
  EXPECT_NE(error.find("l.txt"), std::string::npos);
  EXPECT_EQ(readFile(small / "l.txt"), "earlier\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(small.path()), {}), 1);
}

TEST(LineFile, MissingFileIsAnError) {
  TempDir tmp;
  Lines got;
  std::string error;
  EXPECT_FALSE(load(tmp / "missing.txt", got, &error));
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(error.rfind("Cannot open file \"" + (tmp / "missing.txt") + "\". ", 0), 0u) << error;
  EXPECT_GT(error.size(), error.find("\". ") + 3);  // the reason follows
}

TEST(LineFile, APipeOrADeviceIsRefusedWithoutWaiting) {
  TempDir tmp;
  ASSERT_EQ(::mkfifo((tmp / "pipe.txt").c_str(), 0600), 0);
  for (const std::string& path : {tmp / "pipe.txt", std::string("/dev/zero")}) {
    Lines got;
    std::string error;
    EXPECT_FALSE(load(path, got, &error)) << path;  // would wait for a writer, or read for ever
    EXPECT_EQ(error.rfind("Cannot read file", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace orvella::lines
