#include "platform/plain_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace orvella::fs {
namespace {

using test::TempDir;

std::string realPathOf(const std::string& p) {
  char* r = ::realpath(p.c_str(), nullptr);
  std::string out = r ? r : "";
  std::free(r);
  return out;
}

// The kernel's own answer: both paths reach the same item.
bool sameItem(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A tree with links of each kind ".." can meet:
//   real/sub/deeper/   folders
//   file.txt           a file
//   link     -> <abs>/real/sub
//   rel      -> real/sub
//   rootlink -> /
//   filelink -> file.txt
//   dangling -> nowhere
//   loop     -> loop
struct PlainPathTree : ::testing::Test {
  TempDir dir;
  std::string real;  // the temporary folder with its own links resolved

  PlainPathTree() {
    dir.mkdir("real/sub/deeper");
    dir.write("file.txt");
    EXPECT_EQ(::symlink((dir / "real/sub").c_str(), (dir / "link").c_str()), 0);
    EXPECT_EQ(::symlink("real/sub", (dir / "rel").c_str()), 0);
    EXPECT_EQ(::symlink("/", (dir / "rootlink").c_str()), 0);
    EXPECT_EQ(::symlink("file.txt", (dir / "filelink").c_str()), 0);
    EXPECT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    EXPECT_EQ(::symlink("loop", (dir / "loop").c_str()), 0);
    real = realPathOf(dir.path());
  }
};

TEST_F(PlainPathTree, BringsPathsToOnePlainForm) {
  const std::string& t = dir.path();
  struct Case {
    std::string path, plain;
  };
  const std::vector<Case> cases = {
      {"/", "/"},
      {"//", "/"},
      {"/./", "/"},
      {"/..", "/"},
      {"/../../.", "/"},
      {t + "//real", t + "/real"},
      {t + "/./real/", t + "/real"},
      {t + "/real/.", t + "/real"},
      {t + "/real/sub/../sub//deeper/", t + "/real/sub/deeper"},
      {t + "/real/../real", t + "/real"},
      {t + "/missing/../real", t + "/real"},
      {t + "/missing/more/../../real", t + "/real"},
      {"/orvella-no-such/folder/../../..", "/"},
      // Links that no ".." follows stay as written.
      {t + "/link", t + "/link"},
      {t + "/link/deeper/", t + "/link/deeper"},
      {t + "/link/deeper/..", t + "/link"},
      {t + "/dangling", t + "/dangling"},
      // ".." right after a link leaves the folder the link leads to.
      {t + "/link/..", real + "/real"},
      {t + "/link/../sub/deeper", real + "/real/sub/deeper"},
      {t + "/link//./../..", real},
      {t + "/rel/..", real + "/real"},
      {t + "/link/deeper/../..", real + "/real"},
      {t + "/rootlink/..", "/"},
      {t + "/rootlink/../" + t.substr(1), t},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string out = "before";
    ASSERT_TRUE(plainPath(c.path, out));
    EXPECT_EQ(out, c.plain);
    struct stat st {};
    if (::stat(c.path.c_str(), &st) == 0) {
      EXPECT_TRUE(sameItem(c.path, out)) << "the kernel goes elsewhere";
    }
    std::string again;
    ASSERT_TRUE(plainPath(out, again));
    EXPECT_EQ(again, out);
  }
}

TEST_F(PlainPathTree, RefusesWhatHasNoPlainForm) {
  const std::string& t = dir.path();
  const std::vector<std::string> cases = {
      "",
      "relative/path",
      "./real",
      "../real",
      t + std::string("/real\0/x", 8),
      std::string("/\0", 2),
      // Where the kernel would refuse the "..": no folder before it.
      t + "/file.txt/..",
      t + "/file.txt/x/..",
      t + "/filelink/..",
      t + "/dangling/..",
      t + "/loop/..",
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    std::string out = "untouched";
    EXPECT_FALSE(plainPath(path, out));
    EXPECT_EQ(out, "untouched");
  }
}

}  // namespace
}  // namespace orvella::fs
