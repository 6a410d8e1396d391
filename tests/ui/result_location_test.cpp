#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "ui/preview_model.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

class ResultLocationTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    start();
  }
  QComboBox* location() const { return child<QComboBox>(kResultLocation); }
  QStringList history() const {
    QStringList items;
    for (int i = 0; i < location()->count(); ++i) items << location()->itemText(i);
    return items;
  }
  void storeHistory(const QStringList& entries) {
    for (const QString& e : entries) window->runView().addToLocationHistory(e.toStdString());
  }
  void pressDelete(QObject* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, modifiers);
    QApplication::sendEvent(target, &press);
  }
  // A real run that copies one file into `where`.
  void runTo(const std::string& where) {
    location()->setEditText(QString::fromStdString(where));
    desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
    child<QToolButton>(kRunButton)->click();
  }
};

TEST_F(ResultLocationTest, RunsPutTheirLocationOnTopTellingCasesApart) {
  desktop.fileLists = {{home.write("in/a.txt")}};
  child<QAbstractButton>(kAddFilesButton)->click();
  child<QCheckBox>(kMoveBox)->click();  // copy, so every run finds the file

  // Three folders on this system; a run to one already listed moves it up.
  const std::string base = home.mkdir("out");
  runTo(base + "/Sorted");
  runTo(base + "/other");
  runTo(base + "/SORTED");
  runTo(base + "/other");
  EXPECT_EQ(history(),
            (QStringList{QString::fromStdString(base + "/other"), QString::fromStdString(base + "/SORTED"),
                         QString::fromStdString(base + "/Sorted")}));
  EXPECT_EQ(location()->currentIndex(), 0);
  EXPECT_EQ(location()->currentText(), QString::fromStdString(base + "/other"));
  EXPECT_TRUE(exists(base + "/Sorted"));
  EXPECT_TRUE(exists(base + "/SORTED"));

  for (int i = 0; i < 10; ++i) runTo(base + "/run" + std::to_string(i));
  ASSERT_EQ(location()->count(), 13);
  EXPECT_EQ(location()->itemText(0), QString::fromStdString(base + "/run9"));
  EXPECT_EQ(state->ClassifiedCount, 1) << desktop.lastText();

  ASSERT_TRUE(closeWindow());
  open();
  start();
  ASSERT_EQ(location()->count(), 10);
  EXPECT_EQ(location()->itemText(0), QString::fromStdString(base + "/run9"));
  EXPECT_EQ(location()->itemText(9), QString::fromStdString(base + "/run0"));
  // The location of the last use comes back with the other choices; no
  // entry of the history is chosen.
  EXPECT_EQ(location()->currentText(), QString::fromStdString(base + "/run9"));
  EXPECT_EQ(location()->currentIndex(), -1);
}

// Delete in the edit field edits the text, also when the text came from a
// history entry; only in the open drop-down list does it take the
// highlighted entry out of the history.
TEST_F(ResultLocationTest, DeleteKeyTakesAnEntryOutOfTheHistoryOnlyFromTheOpenList) {
  storeHistory({QStringLiteral("/c"), QStringLiteral("/b"), QStringLiteral("/a")});  // a, b, c
  {
    // Nothing current (as at start-up): nothing goes, the text is edited as usual.
    const QSignalBlocker quiet(location());
    location()->setCurrentIndex(-1);
    location()->setEditText(QStringLiteral("/typed"));
  }
  location()->lineEdit()->setCursorPosition(1);
  pressDelete(location());
  EXPECT_EQ(history(), (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));
  EXPECT_EQ(location()->currentText(), QStringLiteral("/yped"));

  // Picked from the list, whatever modifier is held: the key deletes the
  // selected text and the entry stays.
  location()->setCurrentIndex(1);
  location()->lineEdit()->selectAll();
  pressDelete(location(), Qt::ShiftModifier);
  pressDelete(location()->lineEdit());
  EXPECT_EQ(history(), (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));
  EXPECT_EQ(location()->currentText(), QString());

  // In the open list: the highlighted entry goes, the text stays.
  location()->setEditText(QStringLiteral("/kept"));
  location()->view()->setCurrentIndex(location()->model()->index(1, 0));
  pressDelete(location()->view());
  EXPECT_EQ(history(), (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
  EXPECT_EQ(location()->currentText(), QStringLiteral("/kept"));

  ASSERT_TRUE(closeWindow());
  open();
  start();
  EXPECT_EQ(history(), (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
  EXPECT_FALSE(settings->valueExists("Folder2"));
}

// A real preview of a few files, then the location is edited.
class PreviewRootTest : public ResultLocationTest {
 protected:
  void SetUp() override {
    ResultLocationTest::SetUp();
    desktop.folders = {home.mkdir("in")};
    home.write("in/a.txt");
    child<QAbstractButton>(kAddFolderButton)->click();
    location()->setEditText(QString::fromStdString(home / "out"));
    child<QToolButton>(kPreviewButton)->click();
    ASSERT_FALSE(state->Preview.empty());
  }
  QString rootCaption() const {
    PreviewModel& model = window->previewModel();
    return model.data(model.index(0, 0)).toString();
  }
  int rootPicture() const { return state->Preview.icon(state->Preview.root()); }
  void typeOver(const QString& text) {
    location()->lineEdit()->selectAll();
    QTest::keyClick(location(), Qt::Key_Backspace);
    QTest::keyClicks(location(), text);
  }
};

TEST_F(PreviewRootTest, RootFollowsTypedTextWithItsPicture) {
  const std::string existing = home.mkdir("dest");
  // Each keystroke renames the root; picture 2 while the text names a folder, else 1.
  const QString base = QString::fromStdString(home.path());
  typeOver(base + QStringLiteral("/de"));
  EXPECT_EQ(rootCaption(), base + QStringLiteral("/de"));
  EXPECT_EQ(rootPicture(), 1);
  QTest::keyClicks(location(), QStringLiteral("st"));
  EXPECT_EQ(rootCaption(), QString::fromStdString(existing));
  EXPECT_EQ(rootPicture(), 2);
  QTest::keyClicks(location(), QStringLiteral("/new"));
  EXPECT_EQ(rootPicture(), 1);
  EXPECT_EQ(location()->toolTip(), QString::fromStdString(existing) + QStringLiteral("/new"));

  // Untrimmed: a blank after the folder's name is another name.
  typeOver(QString::fromStdString(existing) + QStringLiteral(" "));
  EXPECT_EQ(rootCaption(), QString::fromStdString(existing) + QStringLiteral(" "));
  EXPECT_EQ(rootPicture(), 1);

  // Cleared: empty caption, picture 1.
  location()->lineEdit()->selectAll();
  QTest::keyClick(location(), Qt::Key_Backspace);
  EXPECT_EQ(rootCaption(), QString());
  EXPECT_EQ(rootPicture(), 1);
  EXPECT_EQ(location()->toolTip(), QString());
}

TEST_F(PreviewRootTest, ChoosingAnEntryRenamesTheRootButBrowsingDoesNot) {
  const std::string existing = home.mkdir("dest");
  storeHistory({QString::fromStdString(home / "gone"), QString::fromStdString(existing)});
  location()->setCurrentIndex(1);  // as a choice in the drop-down
  EXPECT_EQ(rootCaption(), QString::fromStdString(home / "gone"));
  EXPECT_EQ(rootPicture(), 1);
  location()->setCurrentIndex(0);
  EXPECT_EQ(rootCaption(), QString::fromStdString(existing));
  EXPECT_EQ(rootPicture(), 2);

  const std::string picked = home.mkdir("picked");
  desktop.folders = {"", picked};
  child<QToolButton>(kBrowseButton)->click();  // cancelled: nothing changes
  EXPECT_EQ(location()->currentText(), QString::fromStdString(existing));
  child<QToolButton>(kBrowseButton)->click();
  EXPECT_EQ(location()->currentText(), QString::fromStdString(picked));
  EXPECT_EQ(location()->toolTip(), QString::fromStdString(picked));
  EXPECT_EQ(rootCaption(), QString::fromStdString(existing));
}

TEST_F(ResultLocationTest, OpenShowsAnExistingFolderOrSaysItDoesNotExist) {
  const std::string existing = home.mkdir("dest");
  struct Case {
    std::string text;
    bool opens;
  };
  const Case cases[] = {
      {existing, true},          {existing + " ", false},  // the text is taken as it stands
      {home / "missing", false}, {home.write("file.txt"), false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    desktop.boxes.clear();
    desktop.openedFolders.clear();
    location()->setEditText(QString::fromStdString(c.text));
    child<QToolButton>(kOpenResultButton)->click();
    if (c.opens) {
      EXPECT_EQ(desktop.openedFolders, (std::vector<std::string>{c.text}));
      EXPECT_TRUE(desktop.boxes.empty());
    } else {
      EXPECT_TRUE(desktop.openedFolders.empty());
      ASSERT_EQ(desktop.boxes.size(), 1u);
      EXPECT_EQ(desktop.boxes[0].text, "The result folder does not exist!");
      EXPECT_EQ(desktop.boxes[0].caption, "Information");
      EXPECT_EQ(desktop.boxes[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Information);
    }
  }
}

}  // namespace
}  // namespace orvella::test
