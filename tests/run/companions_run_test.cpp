// A photo's companions through the Run, Preview and Undo commands: they go
// where the photo goes, take its clash number, and come back with it.
#include "commands_fixture.h"
#include "platform/file_system.h"
#include "support/taken_time_files.h"

namespace orvella {
namespace {

using test::readFile;

using Files = std::map<std::string, std::string>;

// Runs the commands on photos and the files that belong to them, then compares the folder trees
// before and after. A test fills "in", sets the options and runs or previews; filesIn() then gives
// a map from relative path to content, which is checked against the expected one. Since make()
// stores a file's own name as its content, that one comparison catches a lost, extra, misplaced or
// swapped file. Several tests go on to undo, and some run again on what the step before left in
// "in".
struct Companions : test::CommandsFixture {
  Companions() { view.sources = {dir / "in"}; }
  // Each file's content is its own name, so a test sees which went where.
  void make(const std::vector<std::string>& names, const std::string& folder = "in") {
    for (const std::string& n : names) dir.write(folder + "/" + n, n);
  }
  // `folder` is put straight before the name, so it needs its own trailing slash: "Image files/"
  // with "a.jpg" gives "Image files/a.jpg", and "" gives the bare names found in "in".
  static Files named(const std::string& folder, const std::vector<std::string>& names) {
    Files out;
    for (const std::string& n : names) out[folder + n] = n;
    return out;
  }
};

// The photo's type is ticked, its companions' types are not: they follow it all the same.
struct GroupCase {
  // Shown on failure and turned into the test's name, so it must stay unique once its punctuation
  // and spaces have become '_'.
  const char* what;
  std::vector<std::string> names;
};
// The names in a row form one group, except in the last row, which holds three groups in one run:
// a newline in the stem with differing case, bytes that are not UTF-8 beside a "(1)" that no clash
// gave, and a stem of one space.
const GroupCase kGroupCases[] = {
    {"sidecars", {"IMG_1.JPG", "IMG_1.xmp", "IMG_1.JPG.xmp", "IMG_1.AAE", "IMG_1.THM"}},
    {"case differs", {"IMG_1.JPG", "img_1.xmp"}},
    {"RAW and JPEG", {"DSC_2.jpg", "DSC_2.NEF", "DSC_2.NEF.xmp"}},
    {"a Live pair", {"IMG_3.PNG", "IMG_3.MOV"}},
    {"an export's json", {"a.jpg", "a.jpg.supplemental-metadata.json"}},
    {"a phone's edited version", {"IMG_4.JPG", "IMG_E4.JPG", "IMG_O4.AAE"}},
    // A file system holds any byte but '/' and NUL in a name.
    {"hostile names",
     {"a\nb.JPG", "A\nB.xmp", "\xff\xfe(1).jpg", "\xff\xfe(1).jpg.xmp", " .jpg", " .jpg.json"}},
};

class GroupRuns : public Companions, public ::testing::WithParamInterface<std::tuple<GroupCase, bool>> {};

TEST_P(GroupRuns, GoWithTheirPhotoAndComeBackWithIt) {
  const auto& [c, copy] = GetParam();
  // Takes the Music category out of play, so it cannot be what moves a companion.
  opts.value.categories[Music].checked = false;
  if (copy) copyMode();
  make(c.names);
  runNow();
  // Whole maps are compared, so a companion left behind, a needless clash number or a stray file
  // fails here as well.
  EXPECT_EQ(filesIn(dir / "out"), named("Image files/", c.names)) << c.what;
  // Companions count as files of their own here: the sidecars row must give 5, not 1.
  EXPECT_EQ(state.ClassifiedCount, static_cast<int>(c.names.size()));
  EXPECT_EQ(filesIn(dir / "in"), copy ? named("", c.names) : Files{});
  undoNow();
  EXPECT_EQ(filesIn(dir / "in"), named("", c.names));
  EXPECT_EQ(filesIn(dir / "out"), Files{});
}

// Seven rows, each moved and copied, make 14 tests.
INSTANTIATE_TEST_SUITE_P(Cases, GroupRuns,
                         ::testing::Combine(::testing::ValuesIn(kGroupCases), ::testing::Bool()),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param).what;
                           for (char& ch : name) {
                             // gtest takes only letters, digits and '_' in a name, so "a Live
                             // pair" becomes "a_Live_pair". The cast matters because isalnum() is
                             // undefined for a negative char.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name + (std::get<1>(info.param) ? "_copied" : "_moved");
                         });

TEST_F(Companions, AClashNumbersTheWholeGroupWithOneNumber) {
  make({"IMG_1.JPG", "IMG_1.CR3", "IMG_1.JPG.xmp"});
  // The photo's own name is free, a companion's is not: the group takes (1).
  dir.write("out/Image files/IMG_1.CR3", "there before");
  runNow();
  // The number follows the photo's stem, not the last dot: IMG_1.JPG.xmp becomes IMG_1(1).JPG.xmp
  // and so still matches IMG_1(1).JPG.
  EXPECT_EQ(filesIn(dir / "out/Image files"), (Files{{"IMG_1.CR3", "there before"},
                                                     {"IMG_1(1).JPG", "IMG_1.JPG"},
                                                     {"IMG_1(1).CR3", "IMG_1.CR3"},
                                                     {"IMG_1(1).JPG.xmp", "IMG_1.JPG.xmp"}}));
  undoNow();
  EXPECT_EQ(filesIn(dir / "in"), named("", {"IMG_1.JPG", "IMG_1.CR3", "IMG_1.JPG.xmp"}));
}

TEST_F(Companions, APhotoAlreadyThereDecidesForItsGroup) {
  make({"IMG_1.JPG", "IMG_1.xmp"});
  // Same name and same bytes as the photo in "in", which makes it an identical file and not a
  // plain clash. No sidecar is put there.
  dir.write("out/Image files/IMG_1.JPG", "IMG_1.JPG");
  opts.value.identical = EngineOptions::Identical::Skip;
  runNow();
  // The sidecar's own name is free in the result, yet it stays because its photo does. The second
  // run depends on this, as it takes the same two files.
  EXPECT_EQ(filesIn(dir / "in"), named("", {"IMG_1.JPG", "IMG_1.xmp"}));
  opts.value.identical = EngineOptions::Identical::Folder;
  runNow();
  EXPECT_EQ(filesIn(dir / "out/Image files"), (Files{{"IMG_1.JPG", "IMG_1.JPG"},
                                                     {"Duplicates/IMG_1.JPG", "IMG_1.JPG"},
                                                     {"Duplicates/IMG_1.xmp", "IMG_1.xmp"}}));
}

TEST_F(Companions, AnExportsJsonGivesTheDateAPhotoWithoutOneLacks) {
  state.ClassificationMode = "date";
  opts.value.fileTimeKind = 3;  // date taken
  opts.value.byYear = true;
  // With the year alone, the folder is plain "2011" and a time zone cannot shift the result.
  opts.value.byMonth = opts.value.byDay = false;
  // Written now, with no date inside: only the .json knows 2011.
  dir.write("in/a.jpg", "no exif here");
  // The two times fall in different years: 1600000000 is in September 2020 and 1300000000 in March
  // 2011. Landing in "2011" thus shows that photoTakenTime was the one used.
  dir.write("in/a.jpg.json",
            R"({"title": "a.jpg", "creationTime": {"timestamp": "1600000000"},)"
            R"( "photoTakenTime": {"timestamp": "1300000000", "formatted": "13 Mar 2011"}})");
  dir.write("in/b.jpg", "no exif here either");
  runNow();
  const Files out = filesIn(dir / "out");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out.count("2011/a.jpg"), 1u);
  EXPECT_EQ(out.count("2011/a.jpg.json"), 1u);
  EXPECT_EQ(out.count("2011/b.jpg"), 0u) << "a photo without either goes by its write time";
}

TEST_F(Companions, ALivePairsMovieKeepsTheDayItWasFilmedOnByItself) {
  // Even on their own, a still and the movie filmed with it share their day:
  // the movie's header says 04:30 UTC the next day, its own clock 23:30.
  opts.value.keepCompanions = false;
  state.ClassificationMode = "date";
  opts.value.fileTimeKind = 3;  // date taken
  test::writeJpeg(dir / "in/IMG_5.JPG", {{"Exif.Photo.DateTimeOriginal", "2020:01:01 23:30:05"}});
  std::string keys, data, item;
  test::putBe32(keys, 1);
  const std::string key = "com.apple.quicktime.creationdate";
  // An entry's size counts its own four bytes and the four of "mdta": 8 + 32 = 40 for this key.
  test::putBe32(keys, static_cast<std::uint32_t>(8 + key.size()));
  keys += "mdta" + key;
  test::putBe32(data, 1);  // UTF-8
  test::putBe32(data, 0);
  test::putBe32(item, 1);  // the first key
  // The item's box type is the number 1, which points at the first entry in "keys". The zero bytes
  // are built by count because a literal holding them would end at the first one.
  const std::string meta = test::box(
      "meta", test::fullBox("hdlr", 0, std::string(4, '\0') + "mdta" + std::string(13, '\0')) +
                  test::fullBox("keys", 0, keys) +
                  test::box("ilst", test::box(item, test::box("data", data + "2020-01-01T23:30:05-0500"))));
  // 1577939405 is 2020-01-02 04:30:05 UTC, the same instant as 23:30:05-0500 the day before. Going
  // by this header's UTC day would part the movie from its still.
  dir.write("in/IMG_5.MOV", test::box("ftyp", std::string("qt  ") + std::string(4, '\0') + "qt  ") +
                                test::box("moov", test::mvhd(0, test::movieTime(1577939405)) + meta) +
                                test::box("mdat", std::string(32, '\0')));
  runNow();
  const Files out = filesIn(dir / "out");
  ASSERT_EQ(out.size(), 2u);
  // Compares the two folders with each other, so the test does not depend on how a day's folder is
  // named.
  EXPECT_EQ(out.begin()->first.substr(0, out.begin()->first.rfind('/')),
            out.rbegin()->first.substr(0, out.rbegin()->first.rfind('/')))
      << out.begin()->first << " " << out.rbegin()->first;
}

TEST_F(Companions, ACompanionAloneOrWithTheOptionOffIsAnOrdinaryFile) {
  opts.value.categories[Document].checked = true;
  opts.value.categories[Document].list = "xmp";
  make({"IMG_9.xmp", "IMG_8.JPG", "IMG_8.xmp"});
  opts.value.keepCompanions = false;
  runNow();
  EXPECT_EQ(filesIn(dir / "out"), (Files{{"Document file/IMG_9.xmp", "IMG_9.xmp"},
                                         {"Document file/IMG_8.xmp", "IMG_8.xmp"},
                                         {"Image files/IMG_8.JPG", "IMG_8.JPG"}}));
  // Puts the three files back so that the second run starts from the same input with just the
  // option changed.
  undoNow();
  opts.value.keepCompanions = true;
  runNow();
  // Only IMG_8.xmp changes place. IMG_9.xmp has no photo beside it, so its own category still
  // decides.
  EXPECT_EQ(filesIn(dir / "out"), (Files{{"Document file/IMG_9.xmp", "IMG_9.xmp"},
                                         {"Image files/IMG_8.xmp", "IMG_8.xmp"},
                                         {"Image files/IMG_8.JPG", "IMG_8.JPG"}}));
}

TEST_F(Companions, APhotoLeftAloneKeepsItsCompanions) {
  opts.value.categories[Image].checked = false;
  make({"IMG_1.JPG", "IMG_1.mp3"});  // a companion by name only if it were a sidecar
  make({"IMG_2.JPG", "IMG_2.xmp"});
  runNow();
  // Sharing a stem is not enough to hold the .mp3 back: it goes by its own ticked category, while
  // the .xmp stays with its photo.
  EXPECT_EQ(filesIn(dir / "out"), (Files{{"Music files/IMG_1.mp3", "IMG_1.mp3"}}));
  EXPECT_EQ(filesIn(dir / "in"), named("", {"IMG_1.JPG", "IMG_2.JPG", "IMG_2.xmp"}));
}

TEST_F(Companions, NumberModeCountsAGroupAsOneItem) {
  state.ClassificationMode = "number";
  opts.value.filesPerFolder = 2;
  view.numberName = opts.value.numberFolderName = "Part";
  make({"a.jpg", "a.xmp", "b.jpg", "b.cr2", "c.txt"});
  runNow();
  const Files out = filesIn(dir / "out");
  std::map<std::string, int> perFolder;
  for (const auto& [path, content] : out) ++perFolder[path.substr(0, path.find('/'))];
  EXPECT_EQ(out.size(), 5u);
  // Three items, two a folder: counted by file, five would have needed three.
  EXPECT_EQ(perFolder.size(), 2u);
  // c.txt is an item by itself, so it has no group to check.
  for (const char* group : {"a", "b"}) {
    std::string folderOf;
    for (const auto& [path, content] : out) {
      // The content is the original name, so its first letter tells the group whatever the file is
      // called now.
      if (content[0] != group[0]) continue;
      const std::string folder = path.substr(0, path.find('/'));
      if (folderOf.empty()) folderOf = folder;
      EXPECT_EQ(folder, folderOf) << path;
    }
  }
}

TEST_F(Companions, PreviewShowsThemUnderTheirPhotosCategoryAndTouchesNothing) {
  make({"IMG_1.JPG", "IMG_1.xmp", "IMG_1.MOV"});
  commands.PreviewCommand();
  // The order counts in this comparison, and upper case comes before lower: JPG, MOV, xmp.
  EXPECT_EQ(previewLeaves(), (std::vector<std::string>{"Image files/IMG_1.JPG", "Image files/IMG_1.MOV",
                                                       "Image files/IMG_1.xmp"}));
  EXPECT_FALSE(test::exists(dir / "out"));
}

TEST_F(Companions, ItemsGivenOnTheirOwnGoWithTheirPhotoWhenItIsGivenToo) {
  make({"IMG_1.CR3", "IMG_1.JPG", "IMG_1.xmp", "IMG_2.JPG", "IMG_2.xmp"});
  state.ClassificationMode = "type";
  opts.value.categories[Document].checked = true;
  opts.value.categories[Document].list = "xmp";
  // The RAW comes before its photo; IMG_2's sidecar comes without its photo.
  view.sources = {dir / "in/IMG_1.CR3", dir / "in/IMG_1.JPG", dir / "in/IMG_2.xmp"};
  runNow();
  // IMG_1.xmp was not among the sources, yet it comes along with its photo, and to "Image files"
  // although Document lists xmp.
  EXPECT_EQ(filesIn(dir / "out"), (Files{{"Image files/IMG_1.CR3", "IMG_1.CR3"},
                                         {"Image files/IMG_1.JPG", "IMG_1.JPG"},
                                         {"Image files/IMG_1.xmp", "IMG_1.xmp"},
                                         {"Document file/IMG_2.xmp", "IMG_2.xmp"}}));
  // The link does not work backwards: giving a sidecar does not bring in the photo it belongs to.
  EXPECT_EQ(filesIn(dir / "in"), named("", {"IMG_2.JPG"}));
}

}  // namespace
}  // namespace orvella
