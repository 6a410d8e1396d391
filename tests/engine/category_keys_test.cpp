/*
 * Checks the functions that turn a path, a byte size or a local time into the category key under
 * which an item is filed, plus the filters and key checks around them. A key is plain text in
 * which a slash opens a deeper folder level, and an empty key means the item has no category. The
 * option-driven tests change one options object in place, so later expectations in a test run on
 * top of the settings left by earlier ones. The bulk cases sit in tables, and most print the
 * failing path or text.
 */
#include "engine/category_keys.h"

#include <gtest/gtest.h>

#include "support/engine_fakes.h"

namespace orvella {
namespace {

using test::FixedOptions;

TEST(NamePart, FilesAndFolders) {
  EXPECT_EQ(NamePart("/in/report.final.txt", true), "report.final");
  EXPECT_EQ(NamePart("/in/README", true), "README");
  // The last dot is at position 0, so nothing stands before it and the name part is empty. The
  // name key built from it is empty too.
  EXPECT_EQ(NamePart("/in/.profile", true), "");
  // For a folder a dot is part of the name: "photos.2014" stays whole, where a file would lose
  // ".2014".
  EXPECT_EQ(NamePart("/in/photos.2014", false), "photos.2014");
  EXPECT_EQ(NamePart("/in/photos/", false), "photos");
}

TEST(NameKey, HeadLettersAndWordList) {
  FixedOptions f;
  EngineOptions& o = f.value;
  struct Case { int letters; const char* path; const char* key; };
  // letterCount counts characters, not bytes: two letters of "éclair" give "éC", although é takes
  // two bytes in UTF-8. Upper-casing touches the c but leaves é alone. A name shorter than the
  // count is used whole, as "ab" with 5 shows, and "...x.txt" with 2 yields "..", which isSafeKey
  // refuses.
  for (const Case& c : {Case{3, "/a/Holiday 2014.JPG", "HOL"}, Case{5, "/a/ab.txt", "AB"},
                        Case{2, "/a/éclair.txt", "éC"}, Case{1, "/a/.profile", ""},
                        Case{2, "/a/...x.txt", ".."}}) {
    o.letterCount = c.letters;
    EXPECT_EQ(nameKey(o, c.path, true), c.key) << c.path;
  }
  o.byHeadLetters = false;
  o.byWordList = true;
  // The order of the list decides, not the place in the name: "2014" comes before "Holi" in the
  // list, so it wins although "Holi" stands earlier in "Holiday 2014". The empty word has to be
  // skipped, since it would be found in any name.
  o.words = {"Trip", "", "2014", "Holi"};
  EXPECT_EQ(nameKey(o, "/a/Holiday 2014.JPG", true), "2014");
  o.words = {"trip"};
  EXPECT_EQ(nameKey(o, "/a/Trip 2014.jpg", true), "") << "the word test is case-sensitive";
  o.byWordList = false;
  EXPECT_EQ(nameKey(o, "/a/Trip.jpg", true), "") << "neither radio button selected";
}

TEST(TypeKey, FirstTickedCategoryWins) {
  FixedOptions f;
  EngineOptions& o = f.value;
  o.categories[Music].checked = true;
  o.categories[Document].checked = true;
  // Puts htm into a second ticked list, so that page.htm has two possible categories and the order
  // of the categories has to settle it.
  o.categories[Music].list = "mp3;htm";
  struct Case { bool every; const char* path; const char* key; };
  // With everyType on, the lower-cased extension becomes a second level below a matching category,
  // or the whole key when no ticked category has it: "song.MP3" gives "Music files/mp3",
  // "archive.TAR.GZ" gives "gz". Only the part after the last dot counts.
  for (const Case& c : {Case{false, "/in/song.MP3", "Music files"}, Case{true, "/in/song.MP3", "Music files/mp3"},
                        Case{false, "/in/page.htm", "Music files"}, Case{false, "/in/a.txt", "Document file"},
                        Case{false, "/in/archive.TAR.GZ", ""}, Case{true, "/in/archive.TAR.GZ", "gz"},
                        Case{true, "/in/noext", ""}, Case{true, "/in/dot.", ""},
                        Case{false, "/in/pic.jpg", ""}}) {
    o.everyType = c.every;
    EXPECT_EQ(typeKey(o, c.path), c.key) << c.path << " every=" << c.every;
  }
  // "Other:" categories come after the five built-in ones.
  o.everyType = false;
  o.categories[Other1] = {true, "Archives", "zip;7z"};
  o.categories[Program].checked = true;
  EXPECT_EQ(typeKey(o, "/in/a.zip"), "Program files");
  EXPECT_EQ(typeKey(o, "/in/a.7z"), "Archives");
  o.categories[Music].list = "mp3; wma";
  EXPECT_EQ(typeKey(o, "/in/a.wma"), "") << "a blank belongs to the entry";
}

// The lookup made once per options snapshot gives what the plain scan gives.
TEST(TypeKey, LookupAgreesWithTheScan) {
  FixedOptions f;
  EngineOptions& o = f.value;
  // The lists hold the awkward entries: a blank before 7z, an empty entry between two semicolons,
  // a capital in Doc, a non-ASCII letter, and extensions shared by two categories. Image is
  // unticked, so jpg has to fall through to Other2.
  o.categories[Music] = {true, "Music files", "mp3;htm;a;b"};
  o.categories[Image] = {false, "Image files", "jpg;png"};
  o.categories[Document] = {true, "Document file", "txt;htm;Doc;é"};
  o.categories[Other1] = {true, "Archives", "zip; 7z;;tar"};
  o.categories[Other2] = {true, "Other pictures", "mp3;jpg"};
  const char* names[] = {"song.MP3", "page.htm", "pic.jpg",  "x.Doc",
                         "x.a;b",    "x.b",      "x.7z",     "x. 7z",
                         "x.tar",    "x.ZIP",    "x.É",      "noext",
                         "dot.",     ".profile", "a.tar.gz", "x.ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH"};
  for (const bool every : {false, true}) {
    o.everyType = every;
    // Built again for each value of everyType, because the lookup is made from the options as they
    // stand when build runs.
    TypeKeys keys;
    keys.build(o);
    std::string scratch;
    for (const char* name : names) {
      // scratch is shared by all names of a round, so the text left by one name must not leak into
      // the key of the next.
      EXPECT_EQ(keys.key(name, scratch), typeKey(o, std::string("/in/") + name))
          << name << " every=" << every;
    }
  }
}

// A list means what the person meant however it was typed, and is kept in
// the one form a category keeps.
TEST(TypeList, TypedListsAreKeptInOneForm) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Commas, semicolons and white space all separate entries, and leading stars and dots are
  // dropped. In "*.*;..x;*;." three entries shrink to nothing and vanish, leaving "x". A byte that
  // is not valid UTF-8 passes through unchanged.
  for (const Case& c : {
           Case{"csv, .xlsx", "csv;xlsx"},
           Case{"*.doc;txt", "doc;txt"},
           Case{"mp3;wma", "mp3;wma"},
           Case{".MP3;.Ogg", "mp3;ogg"},
           Case{"  flac  opus\tm4a ", "flac;opus;m4a"},
           Case{"a;;b,,c ; ,d", "a;b;c;d"},
           Case{"*.*;..x;*;.", "x"},
           Case{"tar.gz;g.h", "tar.gz;g.h"},  // a dot inside an entry stays
           Case{"*.JPG\n*.HEIC\r\n", "jpg;heic"},
           Case{"ÉCLAIR", "éclair"},
           Case{"a\xff;B", "a\xff;b"},
           Case{"", ""},
           Case{" , ; ", ""},
       }) {
    EXPECT_EQ(typeListFromTyped(c.typed), c.kept) << c.typed;
  }
}

TEST(SizeKey, BandsIn64Bits) {
  constexpr std::int64_t KB = 1024, GB = 1073741824;
  // The band number is the size divided by the step in bytes, and the label multiplies it by the
  // step in units: 150 KB / 100 KB = 1, so the band runs from 1 * 100 to 2 * 100. A size exactly
  // on a border, such as 5 GB with a 1 GB step, opens the upper band.
  EXPECT_EQ(sizeKey(150 * KB, 100 * KB, 100, "KB"), "100KB-200KB");
  EXPECT_EQ(sizeKey(0, 100 * KB, 100, "KB"), "0KB-100KB");
  EXPECT_EQ(sizeKey(25, 10, 10, "byte"), "20byte-30byte");
  EXPECT_EQ(sizeKey(5 * GB, GB, 1, "GB"), "5GB-6GB");
  EXPECT_EQ(sizeKey(5 * GB, 1, 1, "byte"), "5368709120byte-5368709121byte");
  EXPECT_EQ(sizeKey(5 * GB, 32767 * GB, 32767, "GB"), "0GB-32767GB");
}

TEST(Filters, ExclusionsAndTypeFilter) {
  FixedOptions f;
  EngineOptions& o = f.value;
  struct Case { const char* path; bool isFile; bool excluded; };
  // The two system names are matched in their exact case, the .lnk extension in any case, and
  // folders with such names are not excluded.
  for (const Case& c : {Case{"/a/desktop.ini", true, true}, Case{"/a/DESKTOP.INI", true, false},
                        Case{"/a/Thumbs.db", true, true}, Case{"/a/thumbs.db", true, false},
                        Case{"/a/LINK.LNK", true, true}, Case{"/a/desktop.ini", false, false},
                        Case{"/a/x.lnk", false, false}}) {
    EXPECT_EQ(isExcluded(o, "name", c.path, c.isFile), c.excluded) << c.path;
  }
  o.typeFilter = true;
  o.typeFilterList = "JPG;png";
  EXPECT_FALSE(isExcluded(o, "name", "/a/x.jpg", true));
  EXPECT_FALSE(isExcluded(o, "name", "/a/x.PNG", true));
  EXPECT_TRUE(isExcluded(o, "name", "/a/x.gif", true));
  EXPECT_TRUE(isExcluded(o, "name", "/a/noext", true));
  EXPECT_TRUE(isExcluded(o, "name", "/a/folder", false));
  EXPECT_FALSE(isExcluded(o, "type", "/a/x.gif", true)) << "the filter does not apply in type mode";
  o.typeFilterList = "jpg; png";
  EXPECT_TRUE(isExcluded(o, "name", "/a/x.png", true)) << "the list is used as typed";
}

TEST(DateKey, OptionTable) {
  FixedOptions f;
  // The third field is the weekday counted from Sunday = 0. The numeric key adds one, so this
  // Wednesday is 3 here and 4 in the table.
  const fs::LocalTime t{2014, 3, 3, 5, 14, 7, 9};  // Wednesday 5 March 2014, 14:07:09
  struct Case {
    bool year, month, week, day, hour, minute, second, grouped, number, abbr;
    const char* key;
  };
  // Minutes and seconds appear only together with the hour: the row that sets them without it
  // still gives "2014-3-5". The number flag governs both month and weekday, and grouped only swaps
  // the dashes for slashes.
  const Case cases[] = {
      {true, true, false, true, false, false, false, false, true, false, "2014-3-5"},
      {true, true, false, true, false, false, false, true, true, false, "2014/3/5"},
      {true, true, false, true, false, false, false, false, false, false, "2014-March-5"},
      {true, true, false, true, false, false, false, false, false, true, "2014-Mar-5"},
      {true, false, true, false, false, false, false, false, true, false, "2014-4"},
      {true, false, true, false, false, false, false, false, false, false, "2014-Wednesday"},
      {false, true, false, false, false, false, false, false, true, false, "3"},
      {true, true, true, true, true, true, true, false, true, false, "2014-3-4-5-14-7-9"},
      {true, true, false, true, false, true, true, false, true, false, "2014-3-5"},
      {false, false, false, false, false, false, false, false, true, false, ""},
  };
  for (const Case& c : cases) {
    EngineOptions& o = f.value;
    o.byYear = c.year, o.byMonth = c.month, o.byWeek = c.week, o.byDay = c.day;
    o.byHour = c.hour, o.withMinute = c.minute, o.withSecond = c.second;
    o.grouped = c.grouped, o.numberMonth = c.number, o.abbrMonth = c.abbr;
    EXPECT_EQ(dateKey(o, t), c.key);
  }
}

TEST(SafeKey, DotLevelsAreRefused) {
  // A key is refused when a whole level is "." or "..", since such a level would lead out of or
  // back to the folder it is joined to. Dots as part of a longer level, as in "...x", ".b" or
  // "c.", are fine.
  EXPECT_TRUE(isSafeKey("Music files/mp3"));
  EXPECT_TRUE(isSafeKey("...x"));
  EXPECT_FALSE(isSafeKey(".."));
  EXPECT_FALSE(isSafeKey("."));
  EXPECT_FALSE(isSafeKey("a/../b"));
  EXPECT_FALSE(isSafeKey("a/."));
  EXPECT_TRUE(isSafeKey("a/.b/c."));
}

}  // namespace
}  // namespace orvella
