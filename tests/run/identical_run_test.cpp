// A name clash with a file of the very same bytes: numbered as any clash,
// left where it is, or put into "Duplicates"; never mistaken for a file
// that differs in its last byte.
#include <tuple>

#include "commands_fixture.h"
#include "platform/small_tmpfs.h"

namespace orvella {
namespace {

using Files = std::map<std::string, std::string>;
using Identical = EngineOptions::Identical;

struct IdenticalCase {
  const char* what;
  Identical choice;
  bool sameBytes;
  bool copy;
  bool otherVolume;
};

class IdenticalRun : public test::CommandsFixture, public ::testing::WithParamInterface<IdenticalCase> {
 public:
  test::SmallTmpfs vol{dir, "16m", "vol"};
};

TEST_P(IdenticalRun, ComparesBytesOnlyOnAClashAndDoesWhatWasChosen) {
  const IdenticalCase& c = GetParam();
  if (c.otherVolume) ORVELLA_REQUIRE_TMPFS(vol);
  const std::string outRel = c.otherVolume ? "vol/out" : "out";
  const std::string out = dir / outRel;
  view.location = out;
  view.sources = {dir / "in"};
  opts.value.identical = c.choice;
  if (c.copy) copyMode();
  // Large enough to be read in more than one block; the copy there differs
  // in its very last byte, or not at all.
  std::string bytes(3 << 20, 'p');
  bytes.back() = 'a';
  dir.write("in/song.mp3", bytes);
  std::string there = bytes;
  if (!c.sameBytes) there.back() = 'b';
  dir.write(outRel + "/Music files/song.mp3", there);
  dir.write("in/other.mp3", "other");

  runNow();
  Files expected = {{"Music files/song.mp3", there}, {"Music files/other.mp3", "other"}};
  const bool left = c.sameBytes && c.choice == Identical::Skip;
  if (!c.sameBytes || c.choice == Identical::Number)
    expected["Music files/song(1).mp3"] = bytes;
  else if (c.choice == Identical::Folder)
    expected["Music files/Duplicates/song.mp3"] = bytes;
  EXPECT_EQ(filesIn(out), expected) << c.what;
  EXPECT_EQ(state.IdenticalCount, left ? 1 : 0);
  EXPECT_EQ(test::exists(dir / "in/song.mp3"), c.copy || left);
  if (left) {
    EXPECT_NE(desktop.boxes.back().text.find("1 identical file was already there."), std::string::npos)
        << desktop.boxes.back().text;
  }

  undoNow();
  EXPECT_EQ(test::readFile(dir / "in/song.mp3"), bytes);
  EXPECT_EQ(filesIn(out), (Files{{"Music files/song.mp3", there}}));
}

const IdenticalCase kIdenticalCases[] = {
    {"numbered", Identical::Number, true, false, false},
    {"left", Identical::Skip, true, false, false},
    {"left_copy", Identical::Skip, true, true, false},
    {"left_other_volume", Identical::Skip, true, false, true},
    {"duplicates", Identical::Folder, true, false, false},
    {"duplicates_copy_other_volume", Identical::Folder, true, true, true},
    {"last_byte_differs", Identical::Skip, false, false, false},
    {"last_byte_differs_folder_copy", Identical::Folder, false, true, false},
    {"last_byte_differs_other_volume", Identical::Skip, false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdenticalRun, ::testing::ValuesIn(kIdenticalCases),
                         [](const auto& info) { return std::string(info.param.what); });

struct Rerun : test::CommandsFixture {};

TEST_F(Rerun, LeavingIdenticalFilesDuplicatesNothing) {
  view.sources = {dir / "in"};
  opts.value.identical = Identical::Skip;
  copyMode();
  // Two different files of one name: the first run numbers the second.
  dir.write("in/a/x.mp3", "first");
  dir.write("in/b/x.mp3", "second");
  opts.value.includeSubfolders = true;
  runNow();
  const Files once = filesIn(dir / "out");
  ASSERT_EQ(once.size(), 2u);
  runNow();
  EXPECT_EQ(filesIn(dir / "out"), once);
  EXPECT_EQ(state.IdenticalCount, 2);
}

// A name taken many times over, as a "cover.jpg" in every album: each file
// reads the sizes of its namesakes once a pass rather than each time, and a
// second run still finds each one's very bytes among them.
using Namesakes = test::CommandsFixture;

TEST_F(Namesakes, AreLookedAtOnceAPassAndEachFileStillFindsItsOwn) {
  opts.value.identical = Identical::Skip;
  opts.value.includeSubfolders = true;
  copyMode();
  const auto runOf = [&](int files, const std::string& folder) {
    for (int i = 0; i < files; ++i)
      dir.write(folder + "/" + std::to_string(i) + "/cover.jpg", std::string(i + 1, 'c'));
    view.sources = {dir / folder};
    view.location = dir / ("out-" + folder);
    runNow();
    EXPECT_EQ(state.ClassifiedCount, files);
  };
  runOf(1600, "many");

  const Files once = filesIn(dir / "out-many");
  runNow();
  EXPECT_EQ(state.ClassifiedCount, 0);
  EXPECT_EQ(state.IdenticalCount, 1600);
  EXPECT_EQ(filesIn(dir / "out-many"), once);
}

}  // namespace
}  // namespace orvella
