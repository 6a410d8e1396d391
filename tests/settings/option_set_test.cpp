/*
 * Checks the text form of an option set: writing it, reading it back over a base set, saving and
 * loading it as a file, and which names a profile may have. Many checks go through
 * differingOptions, which gives the keys on which two sets differ, so comparing that list exactly
 * shows both that the expected option changed and that the others did not. The first and the last
 * test share one deliberately awkward set; the tests between them run through tables of cases.
 * Tests that touch the disk work in a temporary directory of their own.
 */
#include "settings/option_set.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/small_tmpfs.h"
#include "support/temp_dir.h"

namespace orvella {
namespace {

using namespace std::string_literals;
using Keys = std::vector<std::string>;

// Bytes no text file should hold as they are: line breaks, a tab, a
// backslash before an "n", invalid UTF-8, blanks at both ends, and what a
// line of the file means ("#", "=").
const std::string kHostile = " a\nb\tc\\nd\xFF\xC3(e\r#f=g\x01 ";

// Builds the set used for the round trip and for the full disk. Several numbers sit at limits the
// reader enforces, such as 100 letters, a size step of 32767 and time kind 3. An option added
// later needs a value here other than its default, or its round trip could pass without the value
// being stored.
OptionSet unusualSet() {
  OptionSet s = OptionSet::defaults();
  s.condition = "number";
  EngineOptions& e = s.engine;
  e.includeSubfolders = e.onlySubfolders = true;
  e.excludeThumbs = false;
  e.typeFilter = true;
  e.typeFilterList = kHostile;
  e.byHeadLetters = false;
  e.byWordList = true;
  e.letterCount = 100;
  // The empty word in the middle is lost if a reader drops empty items. The last word ends in a
  // backslash and an "n", which must stay distinct from the \n escape that separates the items of
  // a list.
  e.words = {"Trip", "", "caf\xC3\xA9", "\xFE\\n"};
  e.categories[Video] = {true, "Films \xE2\x9C\x93", "mkv;;webm"};
  e.categories[Other2] = {true, " Raw ", kHostile};
  e.everyType = true;
  e.sizeStep = 32767;
  e.sizeUnit = "GB";
  e.fileTimeKind = 3;
  e.byWeek = e.byHour = e.withMinute = e.withSecond = e.grouped = e.abbrMonth = true;
  e.numberMonth = false;
  e.filesPerFolder = 1;
  e.numberFolderName = "Batch";
  e.limitPreview = true;
  e.previewLimit = 5;
  e.moveFiles = false;
  e.keepCompanions = false;
  e.identical = EngineOptions::Identical::Folder;
  // The third path holds the four characters \x41 literally and must not come back as "A"; the
  // last one ends in a blank that trimming would take away.
  s.sources = {"/srv/a\nb", "/srv/\xFF\xFE", "/srv/\\x41", "/srv/ends with blank "};
  s.location = "/out/line\nbreak\\";
  return s;
}

// Checks the shape of the bytes only: the lead byte gives the length of the sequence, and the
// bytes after it must look like 10xxxxxx. For "\xC3(" the lead byte asks for two bytes, but "(" is
// 0x28, whose top two bits are 00, so the answer is false.
bool isValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t len = b < 0x80             ? 1
                            : (b & 0xE0) == 0xC0 ? 2
                            : (b & 0xF0) == 0xE0 ? 3
                            : (b & 0xF8) == 0xF0 ? 4
                                                 : 0;
    // Must come before the loop below and the step forward: a length of 0 would leave i where it
    // is for good, and a sequence cut off by the end of the string would be read past it.
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

TEST(ProfileText, EveryChoiceRoundTripsByteForByte) {
  const OptionSet set = unusualSet();
  // Guards the rest of the test: with a set equal to the defaults, the round trip would pass even
  // if nothing were stored.
  ASSERT_FALSE(differingOptions(set, OptionSet::defaults()).empty());
  const std::string text = profileText(set);

  // Text a person can read: the heading, one "key=value" a line, each key
  // once in table order, no control character but the line ends, UTF-8.
  EXPECT_TRUE(text.starts_with("# Orvella profile\n"));
  EXPECT_TRUE(isValidUtf8(text));
  std::vector<std::string> keys;
  std::size_t at = text.find('\n') + 1;
  // Starts after the heading and collects only lines closed by a line break, so a last line
  // without one would be missing from keys and fail the comparison below.
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // count as control characters.
    for (const char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
    // The reader trims blanks around a value, so a value that ends in one, such as " Raw ", must
    // have it written in another form to survive.
    EXPECT_NE(line.back(), ' ') << line;
    keys.push_back(line.substr(0, line.find('=')));
  }
  EXPECT_EQ(keys, optionKeys());

  std::vector<OptionProblem> problems;
  // Reading over the defaults exposes a value that was not written: it would come back as the
  // default and show up as a difference from set.
  const OptionSet back = readProfileText(text, OptionSet::defaults(), problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(differingOptions(set, back), Keys{});
  // The hardest values are also compared directly, so that the result does not rest on
  // differingOptions alone.
  EXPECT_EQ(back.sources, set.sources);
  EXPECT_EQ(back.location, set.location);
  EXPECT_EQ(back.engine.typeFilterList, kHostile);
  EXPECT_EQ(back.engine.categories[Other2].list, kHostile);
  EXPECT_EQ(back.engine.categories[Other2].name, " Raw ");
  EXPECT_EQ(back.engine.words, set.engine.words);

  // Through a real file, replacing one that was there.
  test::TempDir home;
  const std::string path = profilePath(home.path(), "Hostile");
  std::string error;
  ASSERT_TRUE(saveProfile(path, OptionSet::defaults(), error)) << error;
  ASSERT_TRUE(saveProfile(path, set, error)) << error;
  EXPECT_EQ(test::listTree(home.path()), (Keys{"profiles/", "profiles/Hostile.ini"})) << "no temporary left";
  OptionSet loaded;
  ASSERT_TRUE(loadProfile(path, OptionSet::defaults(), loaded, problems, error)) << error;
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(differingOptions(set, loaded), Keys{});
  EXPECT_EQ(loaded.sources, set.sources);
}

// The key names are what the command line and people write: each sets the
// field it names, and nothing else.
TEST(ProfileText, EachKeySetsTheFieldItNames) {
  struct Case {
    const char* line;
    std::function<bool(const OptionSet&)> holds;
    Keys changed;  // empty: the key of the line
  };
  const Case cases[] = {
      {"Condition=size", [](const OptionSet& s) { return s.condition == "size"; }, {}},
      {"Condition=", [](const OptionSet& s) { return s.condition.empty(); }, {}},
      {"Name.By=words",
       [](const OptionSet& s) { return s.engine.byWordList && !s.engine.byHeadLetters; },
       {}},
      {"Name.Letters=3", [](const OptionSet& s) { return s.engine.letterCount == 3; }, {}},
      {"Name.Words=a\\nb",
       [](const OptionSet& s) {
         // In a list value the escape \n separates items, so this single line gives two words.
         return s.engine.words == Keys{"a", "b"};
       },
       {}},
      {"Type.Image.Checked=yes", [](const OptionSet& s) { return s.engine.categories[Image].checked; }, {}},
      {"Type.Video.List=mkv",
       [](const OptionSet& s) { return s.engine.categories[Video].list == "mkv"; },
       {}},
      {"Type.Document.Name=Papers",
       [](const OptionSet& s) { return s.engine.categories[Document].name == "Papers"; },
       {}},
      {"Type.Other1.Name=Raw",
       [](const OptionSet& s) { return s.engine.categories[Other1].name == "Raw"; },
       {}},
      {"Type.Other2.List=nef",
       [](const OptionSet& s) { return s.engine.categories[Other2].list == "nef"; },
       {}},
      {"Type.EveryType=1", [](const OptionSet& s) { return s.engine.everyType; }, {}},
      {"Size.Step=250", [](const OptionSet& s) { return s.engine.sizeStep == 250; }, {}},
      {"Size.Unit=mb", [](const OptionSet& s) { return s.engine.sizeUnit == "MB"; }, {}},
      {"Date.TimeKind=0", [](const OptionSet& s) { return s.engine.fileTimeKind == 0; }, {}},
      {"Date.ByWeek=true", [](const OptionSet& s) { return s.engine.byWeek; }, {}},
      {"Date.ByDay=false", [](const OptionSet& s) { return !s.engine.byDay; }, {}},
      {"Date.WithSecond=TRUE", [](const OptionSet& s) { return s.engine.withSecond; }, {}},
      {"Date.AbbrMonth=true", [](const OptionSet& s) { return s.engine.abbrMonth; }, {}},
      {"Number.FilesPerFolder=7", [](const OptionSet& s) { return s.engine.filesPerFolder == 7; }, {}},
      {"Number.FolderName=Batch",
       [](const OptionSet& s) { return s.engine.numberFolderName == "Batch"; },
       {}},
      {"Options.Move=no", [](const OptionSet& s) { return !s.engine.moveFiles; }, {}},
      {"Options.Companions=false", [](const OptionSet& s) { return !s.engine.keepCompanions; }, {}},
      {"Options.Identical=skip",
       [](const OptionSet& s) { return s.engine.identical == EngineOptions::Identical::Skip; },
       {}},
      {"Options.Identical=Folder",
       [](const OptionSet& s) { return s.engine.identical == EngineOptions::Identical::Folder; },
       {}},
      {"Options.IncludeFolderName=true", [](const OptionSet& s) { return s.engine.includeFolderName; }, {}},
      {"Options.ExcludeFolderInfo=0", [](const OptionSet& s) { return !s.engine.excludeFolderInfo; }, {}},
      {"Options.PreviewLimit=20", [](const OptionSet& s) { return s.engine.previewLimit == 20; }, {}},
      {"Filter.Checked=true", [](const OptionSet& s) { return s.engine.typeFilter; }, {}},
      {"Sources=/a\\n/b\\x0Ac",
       [](const OptionSet& s) {
         // A line break inside an item is written \x0A, since \n already separates items:
         // "/a\n/b\x0Ac" gives "/a" and a second path with a real line break between "b" and "c".
         return s.sources == Keys{"/a", "/b\nc"};
       },
       {}},
      {"Location=/out", [](const OptionSet& s) { return s.location == "/out"; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<OptionProblem> problems;
    const OptionSet set = readProfileText(c.line, OptionSet::defaults(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(c.holds(set));
    const std::string line(c.line);
    // Each case needs a value other than the default, or the list of differences would be empty
    // and not hold the key. Name.By sets two fields but still counts as one key.
    EXPECT_EQ(differingOptions(OptionSet::defaults(), set), Keys{line.substr(0, line.find('='))});
  }
}

// One damaged text and what reading it must report. The entries of lines and told belong together
// by index and follow the order of the problems, so both need the same length.
struct Damage {
  const char* what;
  std::string text;
  Keys changed;                   // the keys the good lines changed
  std::vector<int> lines;         // the lines passed over
  std::vector<std::string> told;  // a part of each problem's text
};

// A damaged profile loads what it can, names each line it passed over, and
// changes nothing else.
TEST(ProfileText, DamagedLinesArePassedOverAndNamed) {
  const Damage cases[] = {
      {"unknown key", "Foo=1\nSize.Step=250\n", {"Size.Step"}, {1}, {"Unknown key \"Foo\" on line 1"}},
      {"a newer version's keys",
       "# Orvella profile\nDate.ByDecade=true\nSize.Step=250\nCloud.Account=me\n",
       {"Size.Step"},
       {2, 4},
       {"\"Date.ByDecade\"", "\"Cloud.Account\""}},
      {"not true or false",
       "Date.ByYear=maybe\nSize.Step=250",
       {"Size.Step"},
       {1},
       {"\"Date.ByYear\" on line 1"}},
      {"not a number", "Size.Step=ten\nDate.ByWeek=true", {"Date.ByWeek"}, {1}, {"not a whole number"}},
      {"out of range",
       "Name.Letters=101\nSize.Step=0\nDate.TimeKind=4\nOptions.PreviewLimit=99999999999999999999\nSize.Step="
       "-1",
       {},
       {1, 2, 3, 4, 5},
       {"between 1 and 100", "between 1 and 32767", "between 0 and 3", "between 1 and 32767",
        "repeats line 2"}},
      {"no such word",
       "Size.Unit=TB\nCondition=colour\nName.By=both\nOptions.Identical=replace\nOptions.Companions=some",
       {},
       {1, 2, 3, 4, 5},
       {"byte, KB, MB, GB", "empty, name", "letters, words", "number, skip, folder", "not true or false"}},
      {"duplicated key",
       "Size.Step=250\nSize.Step=300\n",
       {"Size.Step"},
       {2},
       {"\"Size.Step\" on line 2 repeats line 1"}},
      {"no '='",
       "just some words\nSize.Step=250",
       {"Size.Step"},
       {1},
       {"Line 1 is not of the form key=value"}},
      {"broken escapes",
       "Location=/a\\q\nNumber.FolderName=x\\x4\nFilter.List=end\\",
       {},
       {1, 2, 3},
       {"escape", "escape", "escape"}},
      {"folder names that are none",
       "Type.Other1.Name=a/b\nNumber.FolderName=a:b\nType.Music.Name=tab\\there",
       {},
       {1, 2, 3},
       {"folder name", "folder name", "folder name"}},
      {"paths that are none",
       "Sources=/a\\nrelative\nLocation=/a\\x00b\nSources=/b",
       {},
       {1, 2, 3},
       {"\"relative\" is not an absolute path", "zero byte", "repeats line 1"}},
      {"CR LF, blanks, comments and a mark",
       "\xEF\xBB\xBF# a comment\r\n\r\n   \t\r\n  Size.Step = 250 \r\n ; Date.ByWeek=true\r\n",
       {"Size.Step"},
       {5},
       {"Unknown key \"; Date.ByWeek\""}},
      {"a hostile unknown key",
       "\x01\xFF" + std::string(300, 'k') + "=1",
       {},
       {1},
       {"Unknown key \"\\x01\\xFFkkk"}},
  };
  // These two values differ from the defaults, so a reader that fell back to the defaults for a
  // refused line, instead of keeping the base, would be noticed.
  OptionSet base = OptionSet::defaults();
  base.location = "/base";
  base.engine.sizeStep = 42;
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<OptionProblem> problems;
    const OptionSet set = readProfileText(c.text, base, problems);
    EXPECT_EQ(differingOptions(base, set), c.changed);
    // Has to stop the test when the counts differ, because the loop below uses the same index for
    // lines and told.
    ASSERT_EQ(problems.size(), c.lines.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].line, c.lines[i]);
      EXPECT_NE(problems[i].text.find(c.told[i]), std::string::npos) << problems[i].text;
      // The last case has a key of more than 300 bytes, which would break this limit if it were
      // quoted in full.
      EXPECT_LT(problems[i].text.size(), 200u) << "a long key is cut short";
    }
  }
}

TEST(ProfileFile, WhatIsNoProfileIsRefusedWhole) {
  test::TempDir home;
  std::string junk(4096, '\0');
  // 7919 is odd, so each run of 256 bytes takes on every byte value once, zero included.
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919) & 0xFF);
  // Apart from its length this is a well-formed profile, one setting and one long comment, so size
  // is the only ground for refusing it.
  const std::string big = "Size.Step=250\n" + std::string(1 << 20, '#');
  // Nothing opens the other end of this pipe, so an ordinary blocking open for reading would wait
  // here without end.
  ASSERT_EQ(::mkfifo((home / "pipe.ini").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    const char* told;
  };
  // The binary file opens with a good line, which must not take effect on its own. The UTF-16 text
  // needs the s suffix, as a plain literal would end at its first zero byte.
  const Case cases[] = {
      {"binary", home.write("binary.ini", "Size.Step=250\n" + junk), "is not a text file"},
      {"UTF-16", home.write("wide.ini", "\xFF\xFES\0i\0z\0e\0"s), "is not a text file"},
      {"larger than a profile", home.write("big.ini", big), "larger than a profile"},
      {"a folder", home.mkdir("folder.ini"), "not a regular file"},
      {"a pipe", home / "pipe.ini", "not a regular file"},
      {"missing", home / "none.ini", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionSet out = OptionSet::defaults();
    // A marker that neither the defaults nor the files contain: it is still there afterwards only
    // if a failed load leaves the caller's set alone.
    out.location = "/untouched";
    std::vector<OptionProblem> problems;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(loadProfile(c.path, OptionSet::defaults(), out, problems, error));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "never waits on a pipe";
    EXPECT_NE(error.find(c.told), std::string::npos) << error;
    EXPECT_EQ(out.location, "/untouched");
    EXPECT_TRUE(problems.empty());
  }
}

TEST(ProfileNames, OnlyNamesThatStayOneFileAreTaken) {
  struct Case {
    // A std::string and not a char pointer, so that the name with a zero byte in it reaches the
    // check at its full length.
    std::string name;
    bool valid;
  };
  // The length limit is tried on both sides, with 100 and 101 bytes. Dots are refused at the start
  // but accepted further in, and the last name hides a "/" in an overlong UTF-8 form.
  const Case cases[] = {
      {"Photos 2024", true},
      {"Fotos f\xC3\xBCr Oma", true},
      {"a.b..c", true},
      {std::string(100, 'x'), true},
      {"", false},
      {std::string(101, 'x'), false},
      {".hidden", false},
      {"..", false},
      {"a/b", false},
      {"../up", false},
      {"a\\b", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {"nul\0byte"s, false},
      {"del\x7f", false},
      {"next\xC2\x85line", false},  // a C1 control character
      {"bad\xC3(", false},
      {"over\xC0\xAFlong", false},
  };
  test::TempDir home;
  Keys saved;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(validProfileName(c.name, why), c.valid);
    // A reason is given exactly when the name is refused.
    EXPECT_EQ(why.empty(), c.valid);
    if (!c.valid) continue;
    std::string error;
    ASSERT_TRUE(saveProfile(profilePath(home.path(), c.name), OptionSet::defaults(), error)) << error;
    saved.push_back(c.name);
  }
  // profileNames is expected to return names in plain byte order, so "Photos 2024" comes before
  // "a.b..c".
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(profileNames(home.path()), saved);
  for (const std::string& name : saved) EXPECT_TRUE(test::exists(home / ("profiles/" + name + ".ini")));

  // What else lies in the folder is no profile.
  home.write("profiles/notes.txt");
  // This file and the folder below end in .ini like real profiles, so the suffix alone cannot
  // decide what is listed.
  home.write("profiles/.hidden.ini");
  home.mkdir("profiles/folder.ini");
  ::symlink((home / "profiles/Photos 2024.ini").c_str(), (home / "profiles/link.ini").c_str());
  // The link leads to a real profile and is therefore listed; inserting at the lower bound keeps
  // the expected names sorted.
  saved.insert(std::lower_bound(saved.begin(), saved.end(), "link"), "link");
  EXPECT_EQ(profileNames(home.path()), saved);
  // A folder that does not exist gives an empty list and not an error.
  EXPECT_EQ(profileNames(home / "nowhere"), Keys{});
}

// A disk that fills up as the profile is written: the earlier profile
// stays whole, and nothing is left beside it.
TEST(ProfileFile, AProfileThatCannotBeWrittenLeavesTheOldOne) {
  test::TempDir home;
  test::SmallTmpfs disk(home);
  ORVELLA_REQUIRE_TMPFS(disk);
  const std::string path = profilePath(disk.path(), "Kept");
  std::string error;
  ASSERT_TRUE(saveProfile(path, OptionSet::defaults(), error));
  const std::string before = test::readFile(path);
  {
    const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string chunk(4096, 'f');
    // Writes until the disk takes no more. The file is closed but not removed, so the space stays
    // used during the second save.
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  }
  OptionSet large = unusualSet();
  // The paths alone come to 100 times 205 bytes, 20,500 in all, so the new profile cannot fit into
  // a small remainder of free space.
  large.sources.assign(100, "/srv/" + std::string(200, 's'));
  EXPECT_FALSE(saveProfile(path, large, error));
  EXPECT_NE(error.find("could not be saved"), std::string::npos) << error;
  // The old content can survive only if the new text is not written straight over it; the listing
  // below shows that a partly written file does not stay behind either.
  EXPECT_EQ(test::readFile(path), before);
  EXPECT_EQ(test::listTree(disk / "profiles"), Keys{"Kept.ini"});
}

}  // namespace
}  // namespace orvella
