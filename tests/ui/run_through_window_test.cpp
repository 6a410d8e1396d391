/*
 * Drives a real main window through run, preview and undo over a temporary home, with scripted
 * answers to the modal questions. The fixture fills in sources, categories and result location
 * through the window's own controls. A test then queues its answers in `desktop`, clicks a button
 * and compares the files on disk, the undo journal, the status texts and the boxes shown. Answers
 * have to be queued before the click, because the work is done by the time click() returns.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include "support/journal_file.h"
#include "ui/preview_model.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

// A source list of one folder and one file, sorted by type into a new folder.
class RunThroughWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    start();
    // The song is reached through its folder and the photo, lying outside that folder, only
    // through the file picker, so both ways of adding a source feed the run.
    song = home.write("in/song.mp3", "music");
    photo = home.write("loose/photo.jpg", "picture");
    note = home.write("in/note.xyz", "other");
    result = home / "sorted";
    desktop.folders = {home / "in"};
    child<QAbstractButton>(kAddFolderButton)->click();
    desktop.fileLists = {{photo}};
    child<QAbstractButton>(kAddFilesButton)->click();
    selectNode("by file type");
    // click() toggles, so ticking these two relies on both boxes starting unticked.
    child<QCheckBox>(kMusicBox)->click();
    child<QCheckBox>(kImageBox)->click();
    // setEditText() changes the text without adding an entry, so an entry found later in this box
    // was put there by the program.
    child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(result));
  }

  std::string song, photo, note, result;
};

TEST_F(RunThroughWindowTest, RunMovesByTypeJournalsAndIsRememberedAfterRestart) {
  desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
  child<QToolButton>(kRunButton)->click();

  EXPECT_EQ(readFile(result + "/Music files/song.mp3"), "music");
  EXPECT_EQ(readFile(result + "/Image files/photo.jpg"), "picture");
  EXPECT_FALSE(exists(song));
  EXPECT_FALSE(exists(photo));
  EXPECT_TRUE(exists(note));  // no ticked category holds it
  const JournalFile journal = readJournal(dataFolder() + "undo.udo");
  EXPECT_EQ(journal.modeLine, "Move Mode");
  EXPECT_EQ(journal.transfers.size(), 2u);
  EXPECT_EQ(window->statusText(0), QStringLiteral("Classify done. 2 files were classified!"));
  EXPECT_EQ(window->statusText(1), QStringLiteral("Files: 2, New Categories: 2"));
  EXPECT_TRUE(child<QWidget>(kUndoButton)->isEnabled());
  EXPECT_FALSE(child<QWidget>(kStopButton)->isEnabled());
  // The first box is the question before the run, the second the one about opening the result.
  ASSERT_EQ(desktop.boxes.size(), 2u);
  EXPECT_EQ(desktop.boxes[1].text,
            "2 Classification completed!\nYou can check result to decide if UNDO now.\nOpen the result "
            "location now?");

  // Closed rather than just replaced, so the window goes through its own closing steps. open()
  // then builds a new state, settings object and window, and whatever they know of the run was
  // read back from the home folder.
  ASSERT_TRUE(closeWindow());
  open();
  start();
  auto* location = child<QComboBox>(kResultLocation);
  ASSERT_EQ(location->count(), 1);
  EXPECT_EQ(location->itemText(0), QString::fromStdString(result));
  EXPECT_EQ(location->currentText(), QString::fromStdString(result)) << "kept with the other choices";
  EXPECT_TRUE(child<QWidget>(kUndoButton)->isEnabled());
}

TEST_F(RunThroughWindowTest, ClosingDuringARunStopsItKeepsTheJournalAndSavesTheHistory) {
  // With the song and the photo these make 402 files to move, so a count below 402 shows that the
  // run was cut short.
  for (int i = 0; i < 400; ++i) home.write("in/many/f" + std::to_string(i) + ".mp3", "m");
  child<QCheckBox>(kIncludeSubfoldersBox)->click();  // include subfolders
  showWindow();
  desktop.answers = {MsgResult::Yes, MsgResult::Yes};  // run now; STOP and EXIT
  // Has to be queued before the click, which returns only when the run is over. The timer fires
  // when the run lets events through, so the close arrives in the middle of it.
  QTimer::singleShot(0, window.get(), [this] { window->close(); });
  child<QToolButton>(kRunButton)->click();
  QApplication::processEvents();

  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(desktop.boxes.size(), 2u) << "no closing question once the window closes";
  EXPECT_EQ(desktop.boxes[1].text, "Do you want to STOP and EXIT?");
  const int moved = state->ClassifiedCount;
  EXPECT_LT(moved, 402);
  // A stopped run may leave no moved file out of the journal, or Undo could not bring that file
  // back.
  EXPECT_EQ(readJournal(dataFolder() + "undo.udo").transfers.size(), static_cast<unsigned>(moved));

  open();
  start();
  EXPECT_EQ(child<QComboBox>(kResultLocation)->count(), 1) << "the history was saved after the run ended";
}

TEST_F(RunThroughWindowTest, UndoPutsTheFilesBack) {
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  child<QAbstractButton>(kRunButton)->click();
  // Without a real move first, the checks that the files are back would pass even if Undo did
  // nothing.
  ASSERT_FALSE(exists(song));

  desktop.answers = {MsgResult::Yes};
  child<QToolButton>(kUndoButton)->click();
  EXPECT_EQ(readFile(song), "music");
  EXPECT_EQ(readFile(photo), "picture");
  EXPECT_FALSE(exists(result + "/Music files"));
  EXPECT_FALSE(exists(dataFolder() + "undo.udo"));
  EXPECT_FALSE(child<QWidget>(kUndoButton)->isEnabled());
  EXPECT_FALSE(window->runView().hourglassShown());
}

TEST_F(RunThroughWindowTest, PreviewFillsTheTreeAndTouchesNothing) {
  child<QToolButton>(kPreviewButton)->click();

  EXPECT_TRUE(exists(song));
  EXPECT_FALSE(exists(result));
  EXPECT_TRUE(desktop.boxes.empty());  // the Preview button never asks
  EXPECT_EQ(window->statusText(0), QStringLiteral("Preview done."));
  EXPECT_EQ(window->statusText(1), QStringLiteral("Files: 2, Categories: 2"));
  EXPECT_TRUE(child<QWidget>(kPreviewNotice)->isHidden());

  PreviewModel& model = window->previewModel();
  ASSERT_EQ(model.rowCount(), 1);
  const QModelIndex root = model.index(0, 0);
  EXPECT_EQ(model.data(root).toString(), QString::fromStdString(result));
  QStringList categories;
  for (int i = 0; i < model.rowCount(root); ++i) categories << model.data(model.index(i, 0, root)).toString();
  // Sorted here so that the comparison does not depend on the order of rows in the tree.
  categories.sort();
  EXPECT_EQ(categories.join(QLatin1Char('|')), QStringLiteral("Image files|Music files"));
}

TEST_F(RunThroughWindowTest, RunRefusesWithoutACondition) {
  // Leaves the node chosen in SetUp for one that sets no condition. The refusal is then the only
  // box: the question before a run is not reached.
  selectNode("Auto-Classify Files");
  child<QAbstractButton>(kRunButton)->click();
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "You have not specified conditions(on left panel)!");
  EXPECT_TRUE(exists(song));
}

}  // namespace
}  // namespace orvella::test
