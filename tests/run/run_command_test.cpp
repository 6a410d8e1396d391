#include "commands_fixture.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::exists;
using test::readFile;

TEST_F(CommandsFixture, ChecksComeInOrderWithTheirMessages) {
  // Empty list first, even before the condition is looked at.
  state.ClassificationMode.clear();
  commands.RunCommand();
  EXPECT_EQ(desktop.lastText(), "Please add folder or files to be classfied.");
  EXPECT_EQ(desktop.boxes.back().caption, "Information");

  view.sources = {dir / "in"};
  commands.RunCommand();
  EXPECT_EQ(desktop.lastText(), "You have not specified conditions(on left panel)!");

  state.ClassificationMode = "type";
  view.location = "  ";
  commands.RunCommand();
  EXPECT_EQ(texts().end()[-2], "Do you run it now? or click 'No' to preview.");
  EXPECT_EQ(desktop.lastText(), "You have not specified result location!");
  EXPECT_EQ(view.location, "") << "the location is trimmed in place";
  EXPECT_EQ(view.focused.back(), FocusField::ResultLocation);
  EXPECT_FALSE(state.PreviewMode);
}

TEST_F(CommandsFixture, InvalidLocations) {
  view.sources = {dir / "in"};
  for (const std::string& bad :
       {std::string("relative/out"), dir / "missing/out", dir / "Sorted/", std::string("out")}) {
    view.location = bad;
    commands.RunCommand();
    EXPECT_EQ(desktop.lastText(), "You specified an invalid path of result location!") << bad;
  }
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo"));
}

TEST_F(CommandsFixture, ResultFolderThatCannotBeMadeOffersAbortRetryIgnore) {
  view.sources = {dir / "in"};
  dir.write("blocker", "a file");
  view.location = dir / "blocker";  // a file stands where the folder would go
  desktop.answers = {MsgResult::Yes, MsgResult::Retry, MsgResult::Ignore};
  commands.RunCommand();
  ASSERT_EQ(desktop.boxes.size(), 3u);
  EXPECT_EQ(desktop.boxes[1].text, "Can not create result folder:" + (dir / "blocker"));
  EXPECT_EQ(desktop.boxes[1].buttons, MsgButtons::AbortRetryIgnore);
  EXPECT_EQ(desktop.boxes[1].defaultButton, MsgResult::Retry);
  EXPECT_EQ(desktop.boxes[2].text, desktop.boxes[1].text);
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo")) << "no journal when the run never started";
}

TEST_F(CommandsFixture, ModeChecks) {
  view.sources = {dir / "in"};
  struct Case {
    std::string mode;
    std::function<void()> setup;
    std::string message;
    FocusField focus;
  };
  const Case cases[] = {
      {"name",
       [&] {
         view.wordList = true;
         view.words = {"", ""};
       },
       "No word in the list.", FocusField::WordList},
      {"type",
       [&] {
         view.other[1] = true;
         view.otherNames[1] = "  ";
       },
       "No subfolder name was inputted.", FocusField::Other1Name},
      {"type",
       [&] {
         view.other[1] = true;
         view.otherNames[1] = "Arch";
         view.otherLists[1] = " ";
       },
       "No file type(extension part) was inputted.", FocusField::Other1List},
      {"number", [&] { view.numberName = "   "; }, "No subfolder name inputted.", FocusField::NumberName},
  };
  for (const Case& c : cases) {
    view = test::FakeRunView{};
    view.sources = {dir / "in"};
    view.location = dir / "out";
    state.ClassificationMode = c.mode;
    c.setup();
    commands.RunCommand();
    EXPECT_EQ(desktop.lastText(), c.message);
    EXPECT_EQ(desktop.boxes.back().icon, MsgIcon::Warning);
    ASSERT_FALSE(view.focused.empty());
    EXPECT_EQ(view.focused.back(), c.focus);
  }
  EXPECT_TRUE(view.numberName.empty());
  view.builtInTypeChecked = false;
  view.other[1] = true;
  view.otherNames[1] = "  Arch";
  view.otherLists[1] = " .MP3;.Ogg ";
  state.ClassificationMode = "type";
  commands.RunCommand();
  EXPECT_EQ(desktop.lastText(), "No one kind of file types is selected.");
  EXPECT_EQ(view.otherNames[1], "Arch");
  EXPECT_EQ(view.otherLists[1], "mp3;ogg");
}

TEST_F(CommandsFixture, WordListKeepsBlankLinesButDropsEmptyOnes) {
  view.sources = {dir / "in"};
  state.ClassificationMode = "name";
  view.wordList = true;
  view.words = {"", "Trip", " ", ""};
  desktop.answers = {MsgResult::No};  // preview
  commands.RunCommand();
  EXPECT_EQ(view.words, (std::vector<std::string>{"Trip", " "}));
}

TEST_F(CommandsFixture, SizeStepIsComputedIn64Bits) {
  view.sources = {dir / "in"};
  state.ClassificationMode = "size";
  view.sizeStep = 32767;
  view.sizeUnit = 3;
  commands.PreviewCommand();
  EXPECT_EQ(state.SizeStep, 32767LL * 1073741824LL);
  view.sizeStep = 100;
  view.sizeUnit = 2;
  commands.PreviewCommand();
  EXPECT_EQ(state.SizeStep, 100LL * 1048576LL);
}

TEST_F(CommandsFixture, PreviewTouchesNothingAndNamesItsRoot) {
  const std::string song = dir.write("in/song.mp3");
  view.sources = {dir / "in"};
  view.location = "";
  desktop.answers = {MsgResult::No};
  commands.RunCommand();
  EXPECT_TRUE(exists(song));
  EXPECT_EQ(state.Preview.text(state.Preview.root()), "[Target Folder]");
  EXPECT_EQ(view.status[0], "Preview done.");
  EXPECT_FALSE(view.noticeShown);
  EXPECT_FALSE(state.PreviewMode);
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo"));
  // The next Run asks its question again.
  desktop.boxes.clear();
  desktop.answers = {MsgResult::No};
  commands.RunCommand();
  EXPECT_EQ(desktop.boxes.at(0).text, "Do you run it now? or click 'No' to preview.");
}

TEST_F(CommandsFixture, RunMovesFilesWritesTheJournalAndOffersTheLocation) {
  const std::string song = dir.write("in/song.mp3", "s"), pic = dir.write("loose/pic.jpg", "p");
  dir.write("in/other.xyz");
  view.sources = {dir / "in", pic, dir / "gone", ""};
  commands.RunCommand();
  EXPECT_EQ(readFile(dir / "out/Music files/song.mp3"), "s");
  EXPECT_EQ(readFile(dir / "out/Image files/pic.jpg"), "p");
  EXPECT_TRUE(exists(dir / "in/other.xyz"));
  const auto j = journal();
  EXPECT_EQ(j.transfers.size(), 2u);
  EXPECT_EQ(j.modeLine, "Move Mode");
  EXPECT_EQ(view.status[0], "Classify done. 2 files were classified!");
  EXPECT_EQ(desktop.lastText(),
            "2 Classification completed!\nYou can check result to decide if UNDO now.\nOpen the result "
            "location now?");
  EXPECT_EQ(desktop.openedFolders, std::vector<std::string>{dir / "out"});
  EXPECT_TRUE(view.undoEnabled);
  EXPECT_FALSE(view.stopEnabled);
  EXPECT_EQ(view.history, std::vector<std::string>{dir / "out"});
}

TEST_F(CommandsFixture, EmptyRunLeavesNoJournalAndNothingToUndo) {
  view.sources = {dir / "in"};
  view.move = opts.value.moveFiles = false;
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  commands.RunCommand();
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo"));
  EXPECT_FALSE(view.undoEnabled);
  EXPECT_EQ(view.status[0], "Classify done. 0 files were classified!");
  EXPECT_TRUE(desktop.openedFolders.empty());
}

TEST_F(CommandsFixture, StoppedRunKeepsWhatWasMovedInTheJournal) {
  for (int i = 0; i < 10; ++i) dir.write("in/f" + std::to_string(i) + ".mp3");
  view.sources = {dir / "in"};
  int seen = 0;
  host.onCheckpoint = [&] {
    if (++seen == 6) commands.StopCommand();
  };
  desktop.answers = {MsgResult::Yes, MsgResult::Yes, MsgResult::No};
  commands.RunCommand();
  EXPECT_EQ(desktop.boxes[1].text, "Do you want to STOP the operation?");
  const int moved = state.ClassifiedCount;
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 10);
  EXPECT_EQ(journal().transfers.size(), static_cast<unsigned>(moved));
  EXPECT_EQ(view.status[0], "Classify done. " + std::to_string(moved) + " files were classified!");
  EXPECT_TRUE(view.undoEnabled);
}

TEST_F(CommandsFixture, CloseDuringARunStopsItAndAsksNothingMore) {
  for (int i = 0; i < 5; ++i) dir.write("in/f" + std::to_string(i) + ".mp3");
  view.sources = {dir / "in"};
  bool closed = false;
  host.onCheckpoint = [&] {
    if (!closed) closed = commands.FormCloseQuery(true);
    // A second Run pressed meanwhile does nothing.
    commands.RunCommand();
  };
  desktop.answers = {MsgResult::Yes, MsgResult::Yes};
  commands.RunCommand();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(commands.closePending());
  EXPECT_EQ(desktop.boxes.size(), 2u) << "no closing question while the window closes";
  EXPECT_EQ(journal().transfers.size(), static_cast<unsigned>(state.ClassifiedCount));
  EXPECT_TRUE(commands.FormCloseQuery(false));
}

TEST_F(CommandsFixture, HourglassRefusesWithoutAWord) {
  view.sources = {dir / "in"};
  view.hourglass = true;
  commands.RunCommand();
  EXPECT_TRUE(desktop.boxes.empty());
}

}  // namespace
}  // namespace orvella
