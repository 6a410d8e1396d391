/*
 * Checks that runs pile up in a history which Undo takes back one at a time, newest first. Each
 * run moves a single file, so the files found back in "in" show which runs have been undone. The
 * history has a limit, and a run that cannot store the journal before it must move nothing.
 */
#include "run/run_history.h"

#include "commands_fixture.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::exists;
using test::readFile;

struct HistoryFixture : CommandsFixture {
  // One run that moves `name` from "in" into the result.
  void runOne(const std::string& name) {
    // The file holds its own name, so a later read shows that the right file came back.
    view.sources = {dir.write("in/" + name, name)};
    runNow();
    ASSERT_FALSE(exists(dir / ("in/" + name))) << name;
  }
};

TEST_F(HistoryFixture, UndoTakesBackTheNewestRunLeftThenTheOneBefore) {
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) runOne(name);
  EXPECT_EQ(history::journals(state.DataFolder).size(), 3u);
  EXPECT_NE(view.undoTip.find("1 item moved to " + (dir / "out")), std::string::npos) << view.undoTip;

  // Row i lists what is back after i + 1 Undos.
  const std::vector<std::vector<const char*>> backAfterEach = {
      {"c.mp3"}, {"b.mp3", "c.mp3"}, {"a.mp3", "b.mp3", "c.mp3"}};
  for (std::size_t i = 0; i < backAfterEach.size(); ++i) {
    SCOPED_TRACE(i);
    undoNow();
    EXPECT_TRUE(test::undoneCleanly(desktop.lastText())) << desktop.lastText();
    std::size_t back = 0;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) back += exists(dir / ("in/" + std::string(name)));
    // Counting all three names also catches a file that came back too early.
    EXPECT_EQ(back, backAfterEach[i].size());
    for (const char* name : backAfterEach[i]) EXPECT_EQ(readFile(dir / ("in/" + std::string(name))), name);
    // Two Undos leave a run to take back; after the third, i + 1 is 3 and the button goes off.
    EXPECT_EQ(view.undoEnabled, i + 1 < backAfterEach.size());
    EXPECT_EQ(view.undoTip.empty(), i + 1 == backAfterEach.size());
  }
  undoNow();
  EXPECT_EQ(desktop.lastText(), "There is no run left to take back.");
}

TEST_F(HistoryFixture, TwentyRunsAreKeptAndARunThatMovedNothingTakesNoPlace) {
  // Two runs more than are kept, so f0 and f1 drop out of the history and stay moved.
  for (int i = 0; i < 22; ++i) runOne("f" + std::to_string(i) + ".mp3");
  view.sources = {dir.mkdir("empty")};
  runNow();  // nothing to move: the run before stays the newest
  const auto kept = history::journals(state.DataFolder);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(history::kKeptRuns));
  history::RunInfo newest;
  std::string error;
  ASSERT_TRUE(history::describe(kept[1], newest, error)) << error;
  EXPECT_EQ(newest.items, 1u);
  EXPECT_TRUE(newest.moveRun);
  EXPECT_EQ(newest.where, dir / "out/Music files");

  // Every run kept comes back, newest first; the two oldest stay moved.
  for (std::size_t i = 0; i < kept.size(); ++i) undoNow();
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(exists(dir / ("in/f" + std::to_string(i) + ".mp3")), i >= 2) << i;
  }
  EXPECT_FALSE(view.undoEnabled);
}

TEST_F(HistoryFixture, ARunThatCannotKeepTheLastOneInTheHistoryMovesNothing) {
  runOne("a.mp3");
  // A plain file stands where the history folder has to be, so the first run's journal cannot be
  // put there.
  dir.write("data/Undo history", "a file in the history folder's place");
  const std::string b = dir.write("in/b.mp3", "b");
  view.sources = {b};
  runNow();
  EXPECT_TRUE(exists(b));
  EXPECT_NE(desktop.lastText().find("could not be made"), std::string::npos) << desktop.lastText();
  undoNow();  // the first run's journal is still there
  EXPECT_EQ(readFile(dir / "in/a.mp3"), "a.mp3");
}

}  // namespace
}  // namespace orvella
