#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella::text {
namespace {

TEST(Text, FullLowerMapsEveryLetterAndKeepsInvalidBytes) {
  struct Case {
    std::string in, want;
  };
  for (const Case& c : std::vector<Case>{
           {"ÉCLAIR.JPG", "éclair.jpg"},
           {"ÄÖÜ ПРИВЕТ ΣΑ", "äöü привет σα"},
           {"A\xff" "B", "a\xff" "b"},           // stray byte
           {"X\xc3", "x\xc3"},                    // cut-off sequence
           {"\xed\xa0\x80Z", "\xed\xa0\x80z"},   // encoded surrogate
           {"\xc1\x81", "\xc1\x81"},              // overlong "A" stays as it is
       }) {
    EXPECT_EQ(fullLower(c.in), c.want) << c.in;
  }
}

TEST(Text, AsciiCaseLeavesOtherLettersAlone) {
  EXPECT_EQ(asciiLower("ÉA.Jpg"), "Éa.jpg");
  EXPECT_EQ(asciiUpper("éa.Jpg"), "éA.JPG");
}

TEST(Text, CountsCharactersNotBytes) {
  struct Case {
    std::string s;
    std::size_t n;
    std::string first;  // firstChars(s, 2)
  };
  for (const Case& c : std::vector<Case>{
           {"éclair", 6, "éc"},
           {"a€b", 3, "a€"},
           {"\xff\xfe" "a", 3, "\xff\xfe"},
           {"a\xe2\x82", 3, "a\xe2"},  // a cut-off "€" is two stray bytes
           {"x", 1, "x"},
           {"", 0, ""},
       }) {
    EXPECT_EQ(charCount(c.s), c.n) << c.s;
    EXPECT_EQ(firstChars(c.s, 2), c.first) << c.s;
  }
}

TEST(Text, TrimsBlanksOnly) {
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trimLeft("  a "), "a ");
  EXPECT_EQ(trimRight(" a  "), " a");
  EXPECT_EQ(trim("\ta\t "), "\ta\t");
  EXPECT_EQ(trim("   "), "");
}

TEST(Text, PathPieces) {
  struct Case {
    const char* path;
    const char* name;
    const char* ext;
    const char* folder;
  };
  for (const Case& c : {
           Case{"a.tar.gz", "a.tar.gz", ".gz", ""},
           Case{"README", "README", "", ""},
           Case{".profile", ".profile", ".profile", ""},
           Case{"dir.x/file", "file", "", "dir.x/"},
           Case{"/x/y/z.JPG", "z.JPG", ".JPG", "/x/y/"},
           Case{"dir/", "", "", "dir/"},
           Case{"name.", "name.", ".", ""},
       }) {
    EXPECT_EQ(fileName(c.path), c.name) << c.path;
    EXPECT_EQ(extension(c.path), c.ext) << c.path;
    EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
  }
}

TEST(Text, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(split("a,,b,", ','), (V{"a", "", "b", ""}));
  EXPECT_EQ(split("", ','), (V{""}));
  EXPECT_EQ(split("abc", ','), (V{"abc"}));
}

}  // namespace
}  // namespace orvella::text
