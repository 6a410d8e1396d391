#include "platform/text.h"
#include "platform/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Runs of digits compare as numbers, the rest without regard to case; only
// equal names are equal, and names that are no UTF-8 have their place too.
TEST(Text, NaturalOrderComparesNumbersAsNumbers) {
  struct Case {
    std::string less, more;
  };
  for (const Case& c : std::vector<Case>{
           {"2023-7-14", "2023-12-1"},
           {"2023-12-1", "2023-12-01x"},
           {"file9", "file10"},
           {"file2", "File10"},
           {"Folder (9)", "Folder (10)"},
           {"007", "8"},    // leading zeros do not make a number larger
           {"7", "07"},     // equal numbers: the shorter run first
           {"a07", "a7b"},  // ... only once all else is equal
           {"x07y", "x7z"},
           {"a", "a1"},          // a name before its longer forms
           {"A", "a"},           // equal but for case: by their bytes
           {"apple", "Banana"},  // otherwise case does not count
           {"a-b", "a1"},        // other characters keep their place
           {"a1", "ab"},
           {"99999999999999999999999", "100000000000000000000000"},  // beyond 64 bits
           {"Éclair", "éclairs"},                                    // letters beyond ASCII lowered too
           {"zebra", "Ärger"},
           {"a\xfe\x31", "a\xff"},  // stray bytes after every character (\x31: "1")
           {"\xc3\xa9", "\xc3"},
           {"", "0"},
       }) {
    SCOPED_TRACE(c.less + " < " + c.more);
    EXPECT_LT(naturalCompare(c.less, c.more), 0);
    EXPECT_GT(naturalCompare(c.more, c.less), 0);
    EXPECT_TRUE(naturalLess(c.less, c.more));
    EXPECT_EQ(naturalCompare(c.less, c.less), 0);
    EXPECT_EQ(naturalCompare(c.more, c.more), 0);
  }
  // A whole list comes out the same from any order it starts in.
  std::vector<std::string> names = {"b10", "B9", "a", "b9", "b09", "10", "9", "\xff", "b", "é"};
  const std::vector<std::string> sorted = {"9", "10", "a", "b", "B9", "b9", "b09", "b10", "é", "\xff"};
  std::sort(names.begin(), names.end(), naturalLess);
  EXPECT_EQ(names, sorted);
  std::reverse(names.begin(), names.end());
  std::sort(names.begin(), names.end(), naturalLess);
  EXPECT_EQ(names, sorted);
}

TEST(Text, SplitKeepsEmptyPieces) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(split("a,,b,", ','), (V{"a", "", "b", ""}));
  EXPECT_EQ(split("", ','), (V{""}));
  EXPECT_EQ(split("abc", ','), (V{"abc"}));
}

// Without a translator a text is its source; values go in once, so a file
// name holding "%2" or "%n" is shown as it is, and counts are put in plain
// ("%n") or grouped ("%Ln").
TEST(Text, TranslatedPatternsTakeTheirValuesOnce) {
  struct Case {
    std::string said, expected;
  } cases[] = {
      {arg("Can not create new folder: %1, continue?", {"/a/%2 b"}),
       "Can not create new folder: /a/%2 b, continue?"},
      {arg("%2 then %1", {"x%1", "y"}), "y then x%1"},
      {arg("%1 and %3", {"a"}), "a and %3"},
      {translate("Undo", "Undo done. %Ln items were put back.", nullptr, 10113),
       "Undo done. 10,113 items were put back."},
      {translate("Commands", "%n Classification completed!", nullptr, 10113), "10113 Classification completed!"},
      {arg(translate("Engine", "%n files of the stopped run stayed in their source: %1", nullptr, 12), {"%n"}),
       "12 files of the stopped run stayed in their source: %n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.said, c.expected);
  std::string reused = "an earlier, longer text";
  argInto(reused, "Undo %1 of %2", {"7", "100"});
  EXPECT_EQ(reused, "Undo 7 of 100");
}

}  // namespace
}  // namespace orvella::text
