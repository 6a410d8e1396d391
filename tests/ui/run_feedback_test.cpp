// What the window tells while and after a command runs: the progress, the
// state behind a closing box, a stopped run, Undo's count, and what it says
// when there is nothing to open a folder or the help with.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

#include "support/journal_file.h"
#include "ui/preview_model.h"
#include "ui/widget_names.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

using namespace names;

// Music files by type, from one folder into a new one.
class RunFeedbackTest : public WindowTest {
 protected:
  // The result folder is only named here, not created, so a test can tell from its existence
  // whether a run took place. The choices made here are the ones the later texts rely on: a run
  // started without further clicks moves the songs.
  void SetUp() override {
    WindowTest::SetUp();
    start();
    for (int i = 0; i < kSongs; ++i) home.write("in/s" + std::to_string(i) + ".mp3", "m");
    result = home / "sorted";
    desktop.folders = {home / "in"};
    child<QAbstractButton>(kAddFolderButton)->click();
    selectNode("by file type");
    child<QCheckBox>(kMusicBox)->click();
    child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(result));
    showWindow();
  }

  // What the status bar's progress says, each time the window's events run
  // during the next command.
  void watchProgress() {
    // The window owns the timer, so it goes on ticking after this method returns and is deleted
    // with the window.
    auto* timer = new QTimer(window.get());
    QObject::connect(timer, &QTimer::timeout, window.get(), [this] {
      // Both widgets are looked up on every tick and tested for null, so a tick at a moment when
      // one is absent adds nothing for it. The "bar: " and "line: " prefixes let a test tell which
      // of the two was showing.
      auto* bar = window->findChild<QProgressBar*>(QString::fromLatin1(kProgressBar));
      auto* line = window->findChild<QLabel*>(QString::fromLatin1(kProgressText));
      if (bar && !bar->isHidden()) progress << QStringLiteral("bar: ") + bar->text();
      if (line && !line->isHidden()) progress << QStringLiteral("line: ") + line->text();
    });
    // With an interval of zero the timer fires whenever events are processed, so samples are taken
    // during a run only if the run lets the event loop turn.
    timer->start(0);
  }
  // Unlike the sampling above, this dereferences the lookups directly, so both widgets must exist
  // when it is called.
  bool progressHidden() const {
    return window->findChild<QProgressBar*>(QString::fromLatin1(kProgressBar))->isHidden() &&
           window->findChild<QLabel*>(QString::fromLatin1(kProgressText))->isHidden();
  }

  // Above 999 so that the texts need a thousands separator. Several expected texts spell the
  // number out as 1500 or 1,500 and must change along with it.
  static constexpr int kSongs = 1500;
  std::string result;
  QStringList progress;
};

TEST_F(RunFeedbackTest, TheClosingBoxOpensOverTheRunsFinalState) {
  // The three flags start out opposite to what is expected, so the test fails if the closing box
  // never appears and nothing is recorded.
  struct Behind {
    QString status, counts;
    bool stopEnabled = true, undoEnabled = false, progressHidden = false;
  } behind;
  // Called for each box while it is up; the question before the run lacks the phrase and is passed
  // over.
  desktop.whileShown = [&](const ShownBox& box) {
    if (box.text.find("Classification completed!") == std::string::npos) return;
    behind = {window->statusText(0), window->statusText(1), child<QWidget>(kStopButton)->isEnabled(),
              child<QWidget>(kUndoButton)->isEnabled(), progressHidden()};
  };
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  child<QAbstractButton>(kRunButton)->click();

  EXPECT_EQ(behind.status, QStringLiteral("Classify done. 1500 files were classified!"));
  EXPECT_EQ(behind.counts, QStringLiteral("Files: 1500, New Categories: 1"));
  EXPECT_FALSE(behind.stopEnabled);
  EXPECT_TRUE(behind.undoEnabled);
  EXPECT_TRUE(behind.progressHidden);
}

TEST_F(RunFeedbackTest, AStoppedRunSaysItStoppedAndWhatWasLeft) {
  bool asked = false;
  // Queued before the click, it fires once the run processes events, so Stop is pressed while the
  // Run click is still on the call stack.
  QTimer::singleShot(0, window.get(), [&] {
    asked = true;
    child<QAbstractButton>(kStopButton)->click();
  });
  desktop.answers = {MsgResult::Yes, MsgResult::Yes, MsgResult::No};  // run; stop; do not open
  child<QAbstractButton>(kRunButton)->click();
  ASSERT_TRUE(asked);

  // How many files get moved before the stop depends on timing, so the expected texts are built
  // from the actual count.
  const int moved = state->ClassifiedCount;
  ASSERT_LT(moved, kSongs);
  std::string count = std::to_string(moved);
  // For 1234 the comma goes in at index 1, giving "1,234"; one separator is enough below 1500.
  if (moved >= 1000) count.insert(count.size() - 3, ",");
  const std::string said = "Stopped: " + count + (moved == 1 ? " file was" : " files were") +
                           " classified, the rest were left where they were.";
  EXPECT_EQ(window->statusText(0).toStdString(), said);
  EXPECT_EQ(desktop.lastText(),
            said + "\nYou can check result to decide if UNDO now.\nOpen the result location now?");
  // The journal must hold one transfer for each file moved before the stop.
  EXPECT_EQ(readJournal(dataFolder() + "undo.udo").transfers.size(), static_cast<unsigned>(moved));
}

TEST_F(RunFeedbackTest, APreviewOfTheSameChoicesGivesTheRunItsTotal) {
  child<QAbstractButton>(kPreviewButton)->click();
  // Started after the preview, so the samples come from the run and not from the preview.
  watchProgress();
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  child<QAbstractButton>(kRunButton)->click();

  EXPECT_EQ(desktop.boxes.at(0).text,
            "Do you run it now? or click 'No' to preview.\n1,500 items will be moved to " + result + ".");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(progress.isEmpty()) << "no progress was shown during the run";
  // Accepts, for example, "bar: 200 of 1,500, about 3 s left"; a sample from the text line fails
  // on its prefix.
  const QRegularExpression ofTotal(
      QStringLiteral(R"(^bar: [0-9,]+ of 1,500(, about [0-9]+ (s|min|h) left)?$)"));
  for (const QString& seen : progress) EXPECT_TRUE(ofTotal.match(seen).hasMatch()) << seen.toStdString();
  EXPECT_TRUE(progressHidden()) << "the progress goes when the run ends";
}

TEST_F(RunFeedbackTest, WithoutAPreviewOrAfterAChangeTheRunCountsWithoutATotal) {
  child<QAbstractButton>(kPreviewButton)->click();
  child<QCheckBox>(kImageBox)->click();  // other choices than the preview's
  child<QCheckBox>(kMoveBox)->click();   // copy, not move
  watchProgress();
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  child<QAbstractButton>(kRunButton)->click();

  EXPECT_EQ(desktop.boxes.at(0).text,
            "Do you run it now? or click 'No' to preview.\nThe items will be copied to " + result + ".");
  ASSERT_FALSE(progress.isEmpty());
  // Accepts "line: 1,200 items, 300 a second", while a sample from the bar fails.
  const QRegularExpression counting(QStringLiteral(R"(^line: [0-9,]+ items?(, [0-9,]+ a second)?$)"));
  for (const QString& seen : progress) EXPECT_TRUE(counting.match(seen).hasMatch()) << seen.toStdString();
}

TEST_F(RunFeedbackTest, CancelInTheRunQuestionDoesNothing) {
  desktop.answers = {MsgResult::Cancel};
  child<QAbstractButton>(kRunButton)->click();
  EXPECT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_FALSE(exists(result));
  EXPECT_FALSE(exists(dataFolder() + "undo.udo"));
  // Answering No leads to a preview, so an empty model tells Cancel apart from No.
  EXPECT_EQ(window->previewModel().rowCount(), 0) << "no preview either";
  EXPECT_TRUE(window->statusText(0).isEmpty());
}

TEST_F(RunFeedbackTest, UndoSaysHowManyItemsWentBack) {
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  child<QAbstractButton>(kRunButton)->click();
  desktop.answers = {MsgResult::Yes};
  child<QAbstractButton>(kUndoButton)->click();
  EXPECT_EQ(desktop.lastText(), "Undo done. 1,500 items were put back.");
  EXPECT_EQ(window->statusText(0), QStringLiteral("Undo done. 1,500 items were put back."));
  EXPECT_EQ(window->statusText(1), QStringLiteral("Undo done."));
}

TEST_F(RunFeedbackTest, NothingToOpenAFolderOrTheHelpWithIsSaid) {
  desktop.opens = false;
  desktop.answers = {MsgResult::Yes, MsgResult::Yes};  // run; open the result
  child<QAbstractButton>(kRunButton)->click();
  EXPECT_EQ(desktop.lastText(), "There is no file manager here to open the folder:\n" + result);

  child<QAbstractButton>(kOpenResultButton)->click();
  EXPECT_EQ(desktop.lastText(), "There is no file manager here to open the folder:\n" + result);

  child<QAbstractButton>(kHelpButton)->click();
  // The address is recorded even though opening fails, and the message must quote that same
  // address.
  ASSERT_EQ(desktop.openedUrls.size(), 1u);
  EXPECT_EQ(desktop.lastText(), "There is no web browser here to open the help:\n" + desktop.openedUrls[0]);
}

}  // namespace
}  // namespace orvella::test
