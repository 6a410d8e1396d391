// Moves and copies onto and off a FAT or exFAT stick: no no-replace rename,
// no hard links, no unnamed files, names that differ only in case collide,
// and times kept to 1 or 2 s. Nothing is lost or overwritten, and Undo works.
#include <map>
#include <ostream>

#include "commands_fixture.h"
#include "support/removable_volume.h"

namespace orvella {
namespace {

using test::RemovableVolume;

struct StickCase {
  const char* label;
  RemovableVolume::Kind kind;
  bool move;
  bool ontoTheStick;  // else off it, onto the disk
};

void PrintTo(const StickCase& c, std::ostream* os) { *os << c.label; }

struct Stick : test::CommandsFixture, ::testing::WithParamInterface<StickCase> {};

TEST_P(Stick, NothingLostOrOverwrittenAndUndoPutsItBack) {
  const StickCase& c = GetParam();
  RemovableVolume stick(dir, c.kind);
  ORVELLA_REQUIRE_VOLUME(stick);
  const std::string in = c.ontoTheStick ? dir.mkdir("in") : stick.path() + "/DCIM";
  const std::string out = c.ontoTheStick ? stick.path() + "/sorted" : dir / "sorted";
  // Two folders with names that the stick holds as one ("a.mp3", "A.mp3"),
  // and a name already taken in the result, differing only in case there.
  std::map<std::string, std::string> originals;
  const auto write = [&](const std::string& rel, const std::string& content) {
    const std::string path = in + "/" + rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    originals[rel] = content;
  };
  write("one/a.mp3", "first");
  write("two/A.mp3", "second");
  write("two/song.mp3", std::string(3 << 20, 's'));
  for (int i = 0; i < 20; ++i) write("many/t" + std::to_string(i) + ".mp3", std::to_string(i));
  std::filesystem::create_directories(out + "/Music files");
  std::ofstream(out + "/Music files/SONG.MP3", std::ios::binary) << "there before";

  opts.value.includeSubfolders = true;
  view.move = opts.value.moveFiles = c.move;
  view.location = out;
  view.sources = {in};
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  commands.RunCommand();
  EXPECT_EQ(state.ClassifiedCount, static_cast<int>(originals.size()));
  EXPECT_EQ(test::readFile(out + "/Music files/SONG.MP3"), "there before");
  const auto placed = filesIn(out + "/Music files");
  EXPECT_EQ(placed.size(), originals.size() + 1) << "every file has a name of its own";
  std::map<std::string, int> contents;
  for (const auto& [name, content] : placed) ++contents[content];
  for (const auto& [rel, content] : originals) EXPECT_EQ(contents[content], 1) << rel;

  desktop.answers = {MsgResult::Yes};
  commands.UndoCommand();
  EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
  EXPECT_EQ(filesIn(in), originals);
  EXPECT_EQ(filesIn(out), (std::map<std::string, std::string>{{"Music files/SONG.MP3", "there before"}}));
}

const StickCase kCases[] = {
    {"MoveOntoFat", RemovableVolume::Kind::Fat, true, true},
    {"CopyOntoFat", RemovableVolume::Kind::Fat, false, true},
    {"MoveOffFat", RemovableVolume::Kind::Fat, true, false},
    {"MoveOntoExFat", RemovableVolume::Kind::ExFat, true, true},
    {"CopyOntoExFat", RemovableVolume::Kind::ExFat, false, true},
    {"MoveOffExFat", RemovableVolume::Kind::ExFat, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Stick, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StickCase>& i) {
                           return std::string(i.param.label);
                         });

}  // namespace
}  // namespace orvella
