/*
 * Drives Run and Preview against a fake window and desktop, then checks the boxes shown, the
 * status line, the files on disk and the undo journal. A test fills in the sources, the location
 * and the mode, queues answers in the order the boxes will ask for them, and calls the command,
 * which returns once it has ended. Whatever has to happen while a command is under way, such as a
 * stop or a close, is done from host.onCheckpoint. Refused runs and previews must leave no journal
 * behind, while a run that moved something must have one entry for each item.
 */
#include <set>

#include "commands_fixture.h"
#include "platform/file_system.h"
#include "platform/small_tmpfs.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::exists;
using test::readFile;

// Each step mends just the fault reported last, so the next call gets as far as the next check.
TEST_F(CommandsFixture, ChecksComeInOrderWithTheirMessages) {
  // Empty list first, even before the condition is looked at.
  state.ClassificationMode.clear();
  // Both the list and the mode are empty here, so the message shows which of the two is looked at
  // first.
  commands.RunCommand();
  EXPECT_EQ(desktop.lastText(), "Please add folder or files to be classfied.");
  EXPECT_EQ(desktop.boxes.back().caption, "Information");

  view.sources = {dir / "in"};
  commands.RunCommand();
  EXPECT_EQ(desktop.lastText(), "You have not specified conditions(on left panel)!");

  state.ClassificationMode = "type";
  view.location = "  ";
  commands.RunCommand();
  // The run question is asked before the location is checked, which makes it the last box but one.
  EXPECT_EQ(texts().end()[-2], "Do you run it now? or click 'No' to preview.\nThe items will be moved.");
  EXPECT_EQ(desktop.lastText(), "You have not specified result location!");
  EXPECT_EQ(view.location, "") << "the location is trimmed in place";
  EXPECT_EQ(view.focused.back(), FocusField::ResultLocation);
  EXPECT_FALSE(state.PreviewMode);
}

TEST_F(CommandsFixture, InvalidLocationsSayWhy) {
  view.sources = {dir / "in"};
  dir.write("blocker", "a file");
  const std::string notFull = "It is not a full path: it must start with \"/\".";
  // Just the last part of a location may be missing; the folder above it must exist. A trailing
  // slash counts as an empty last part, so "Sorted/" needs "Sorted" to be there already. In
  // "blocker/deeper/out" the folder above cannot even be looked up, because "blocker" is a file,
  // and so the message speaks of a part of the path.
  const std::pair<std::string, std::string> cases[] = {
      {"relative/out", notFull},
      {"out", notFull},
      {dir / "missing/out", "The folder \"" + (dir / "missing") + "\" does not exist."},
      {dir / "Sorted/", "The folder \"" + (dir / "Sorted") + "\" does not exist."},
      {dir / "blocker", "\"" + (dir / "blocker") + "\" is a file, not a folder."},
      {dir / "blocker/out", "\"" + (dir / "blocker") + "\" is a file, not a folder."},
      {dir / "blocker/deeper/out", "A part of \"" + (dir / "blocker/deeper") + "\" is a file, not a folder."},
  };
  for (const auto& [bad, why] : cases) {
    view.location = bad;
    commands.RunCommand();
    EXPECT_EQ(desktop.lastText(), "You specified an invalid path of result location!\n" + why) << bad;
  }
  // One check after all the cases is enough, as a journal made by any of them would still be
  // there.
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo")) << "no journal when the run never started";
}

TEST_F(CommandsFixture, ALocationThatCannotBeWrittenIsRefusedBeforeTheRun) {
  view.sources = {dir / "in"};
  dir.write("in/a.mp3");
  test::SmallTmpfs readOnly(dir, "64k", "ro", true);
  ORVELLA_REQUIRE_TMPFS(readOnly);
  view.location = readOnly / "out";
  commands.RunCommand();
  // The message names the mounted folder and not "out", which does not exist yet: the disk it
  // would be made on is what counts.
  EXPECT_EQ(desktop.lastText(), "You specified an invalid path of result location!\n\"" + readOnly.path() +
                                    "\" is on a disk that can only be read.");
  EXPECT_TRUE(exists(dir / "in/a.mp3"));
}

TEST_F(CommandsFixture, ModeChecks) {
  view.sources = {dir / "in"};
  struct Case {
    std::string mode;
    std::function<void()> setup;
    std::string message;
    FocusField focus;
  };
  // Each case breaks one field and expects the focus to go there. Text made of spaces counts as
  // missing, just like empty text.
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
    // The window is reset before setup runs, so that a fault of the case before cannot answer for
    // this one. The setups hold the view by reference, and assigning to it keeps those references
    // good.
    view = test::FakeRunView{};
    view.sources = {dir / "in"};
    view.location = dir / "out";
    state.ClassificationMode = c.mode;
    c.setup();
    commands.RunCommand();
    EXPECT_EQ(desktop.lastText(), c.message);
    EXPECT_EQ(desktop.boxes.back().icon, MsgIcon::Warning);
    // back() on an empty list is undefined, so the test stops here if nothing was focused.
    ASSERT_FALSE(view.focused.empty());
    EXPECT_EQ(view.focused.back(), c.focus);
  }
  // The view still stands as the last case left it: the name of three spaces has been trimmed to
  // nothing in place.
  EXPECT_TRUE(view.numberName.empty());
  // The run is refused, yet the fields are tidied all the same: "  Arch" becomes "Arch", and "
  // .MP3;.Ogg " loses its outer spaces and its dots and turns to lower case, giving "mp3;ogg".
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
  // Four lines become two: both empty strings go, while the single space stays as a word of its
  // own.
  view.words = {"", "Trip", " ", ""};
  desktop.answers = {MsgResult::No};  // preview
  commands.RunCommand();
  EXPECT_EQ(view.words, (std::vector<std::string>{"Trip", " "}));
}

TEST_F(CommandsFixture, SizeStepIsComputedIn64Bits) {
  view.sources = {dir / "in"};
  state.ClassificationMode = "size";
  // 32767 units of 1073741824 bytes make 35183298347008, far beyond 32 bits; two such units would
  // already overflow a signed int.
  view.sizeStep = 32767;
  view.sizeUnit = 3;
  commands.PreviewCommand();
  EXPECT_EQ(state.SizeStep, 32767LL * 1073741824LL);
  // Unit 2 stands for 1048576 bytes, so the step becomes 104857600.
  view.sizeStep = 100;
  view.sizeUnit = 2;
  commands.PreviewCommand();
  EXPECT_EQ(state.SizeStep, 100LL * 1048576LL);
}

TEST_F(CommandsFixture, PreviewTouchesNothingAndNamesItsRoot) {
  const std::string song = dir.write("in/song.mp3");
  view.sources = {dir / "in"};
  // Run refuses an empty location, but a preview goes on without one and calls its root "[Target
  // Folder]".
  view.location = "";
  desktop.answers = {MsgResult::No};
  commands.RunCommand();
  EXPECT_TRUE(exists(song));
  EXPECT_EQ(state.Preview.text(state.Preview.root()), "[Target Folder]");
  EXPECT_EQ(view.status[0], "Preview done.");
  EXPECT_FALSE(view.noticeShown);
  // The mode has to be off again after the preview, as the Run further down must start with its
  // question.
  EXPECT_FALSE(state.PreviewMode);
  EXPECT_FALSE(exists(state.DataFolder + "undo.udo"));
  // The next Run asks its question again.
  desktop.boxes.clear();
  // The first No was used up by the run above, so another is queued to make this one a preview
  // too.
  desktop.answers = {MsgResult::No};
  commands.RunCommand();
  EXPECT_EQ(desktop.boxes.at(0).text,
            "Do you run it now? or click 'No' to preview.\nThe items will be moved.");
}

TEST_F(CommandsFixture, APreviewSaysWhichSubfoldersItLeftOut) {
  dir.write("in/a.mp3");
  dir.write("in/one/b.mp3");
  dir.write("in/two/deeper/c.mp3");
  dir.write("in/page_files/d.mp3");  // goes with its page, is no subfolder of its own
  dir.write("in/page.htm");
  view.sources = {dir / "in"};
  struct Case {
    bool subfolders, folderNames;
    std::string said;
  };
  // The count of 2 is for "one" and "two". "two/deeper" lies inside a folder that was itself left
  // out and adds nothing to it.
  const Case cases[] = {
      {false, false,
       "Preview done. 2 subfolders were not included: tick \"Include subfolders\" to sort what they hold."},
      {true, false, "Preview done."},
      {false, true, "Preview done."},  // the folders themselves are sorted
  };
  for (const Case& c : cases) {
    opts.value.includeSubfolders = c.subfolders;
    opts.value.includeFolderName = c.folderNames;
    commands.PreviewCommand();
    EXPECT_EQ(view.status[0], c.said) << c.subfolders << c.folderNames;
  }
}

TEST_F(CommandsFixture, RunMovesFilesWritesTheJournalAndOffersTheLocation) {
  const std::string song = dir.write("in/song.mp3", "s"), pic = dir.write("loose/pic.jpg", "p");
  dir.write("in/other.xyz");
  // Four sources, of which two give files: the folder and the loose picture. The path that does
  // not exist and the empty string are passed over without ending the run.
  view.sources = {dir / "in", pic, dir / "gone", ""};
  commands.RunCommand();
  EXPECT_EQ(readFile(dir / "out/Music files/song.mp3"), "s");
  EXPECT_EQ(readFile(dir / "out/Image files/pic.jpg"), "p");
  // No type claims this extension, so the file stays and the counts below are 2, not 3.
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
  // The window's tick and the stored option are set together, so that both say copy.
  view.move = opts.value.moveFiles = false;
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  commands.RunCommand();
  // With nothing transferred there is nothing to take back, so no journal file may remain and Undo
  // stays off.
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
    // Comparing with == asks for the stop once, although the hook may be called again afterwards.
    if (++seen == 6) commands.StopCommand();
  };
  // In order: run now, yes to the stop, do not open the result location. The stop question is
  // therefore boxes[1].
  desktop.answers = {MsgResult::Yes, MsgResult::Yes, MsgResult::No};
  commands.RunCommand();
  EXPECT_EQ(desktop.boxes[1].text, "Do you want to STOP the operation?");
  const int moved = state.ClassifiedCount;
  // How many files have moved by the sixth checkpoint is not fixed here, so the test asks for some
  // but not all, and builds the expected texts from the real number.
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 10);
  EXPECT_EQ(journal().transfers.size(), static_cast<unsigned>(moved));
  const std::string stopped =
      "Stopped: " + std::to_string(moved) + " files were classified, the rest were left where they were.";
  EXPECT_EQ(view.status[0], stopped);
  EXPECT_EQ(desktop.lastText(),
            stopped + "\nYou can check result to decide if UNDO now.\nOpen the result location now?");
  EXPECT_TRUE(view.undoEnabled);
}

TEST_F(CommandsFixture, WaitingForTheDiskIsSaid) {
  // Moves that copy go in batches made durable before their sources go:
  // the window says so while it waits for the last one.
  for (int i = 0; i < 300; ++i) dir.write("in/f" + std::to_string(i) + ".mp3");
  view.sources = {dir / "in"};
  fs::forceCrossDeviceForTesting(true);
  // A set, since the same status line may be seen at many checkpoints.
  std::set<std::string> said;
  host.onCheckpoint = [&] {
    // rfind with position 0 matches at the very start only, so this is a test for the prefix.
    if (host.status[0].rfind("Making ", 0) == 0) said.insert(host.status[0]);
  };
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  commands.RunCommand();
  // The switch reaches beyond this fixture, so it is put back before the ASSERT below can leave
  // the test; left on, later moves in the same process would copy as well.
  fs::forceCrossDeviceForTesting(false);
  EXPECT_EQ(state.ClassifiedCount, 300);
  // Without this the loop below would pass when no such line was shown at all.
  ASSERT_FALSE(said.empty());
  for (const std::string& s : said) {
    EXPECT_TRUE(test::fitsCountPattern(s, "Making # moved files safe on the destination\u2026") ||
                test::fitsCountPattern(s, "Making # moved file safe on the destination\u2026"))
        << s;
  }
}

TEST_F(CommandsFixture, CloseDuringARunStopsItAndAsksNothingMore) {
  for (int i = 0; i < 5; ++i) dir.write("in/f" + std::to_string(i) + ".mp3");
  view.sources = {dir / "in"};
  bool closed = false;
  host.onCheckpoint = [&] {
    // Asked from inside the run, until it is granted; after that, later checkpoints do not ask
    // again.
    if (!closed) closed = commands.FormCloseQuery(true);
    // A second Run pressed meanwhile does nothing.
    commands.RunCommand();
  };
  // One Yes starts the run and the other agrees to stop it, which accounts for the 2 boxes
  // expected below.
  desktop.answers = {MsgResult::Yes, MsgResult::Yes};
  commands.RunCommand();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(commands.closePending());
  EXPECT_EQ(desktop.boxes.size(), 2u) << "no closing question while the window closes";
  // Closing must not cut the journal short: it holds as many transfers as the run counted.
  EXPECT_EQ(journal().transfers.size(), static_cast<unsigned>(state.ClassifiedCount));
  EXPECT_TRUE(commands.FormCloseQuery(false));
}

TEST_F(CommandsFixture, HourglassRefusesWithoutAWord) {
  view.sources = {dir / "in"};
  // The busy pointer alone turns Run away, before the checks that would show a box.
  view.hourglass = true;
  commands.RunCommand();
  EXPECT_TRUE(desktop.boxes.empty());
}

}  // namespace
}  // namespace orvella
