/*
 * Checks how paths get into and out of the source list: by the folder and file pickers, the saved
 * list, and drag and drop. Each test feeds one of these ways, through scripted picks, a
 * Folderlist.txt or synthetic drop events, and compares the paths the run view reports. Picked and
 * dropped paths are added once, while the saved list replaces the entries and keeps its repeats;
 * all of them take absolute paths only and keep the rows sorted. The tests also follow the notice
 * over the empty list, which stays hidden once an entry has been added to a window.
 */
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "window_fixture.h"

namespace orvella::test {
namespace {

using namespace std::string_literals;

class SourceListTest : public WindowTest {
 protected:
  QTreeWidget* list() const { return child<QTreeWidget>(kSourceList); }
  // Asks isHidden() and not isVisible(), because many tests never show the window and a child of
  // an unshown window is not visible even when nothing has hidden it.
  bool noticeShown() const { return !child<QWidget>(kSourceNotice)->isHidden(); }
  // The button and the action offer the same command, so each call also checks that they agree.
  bool removeEnabled() const {
    const bool button = child<QToolButton>(kRemoveButton)->isEnabled();
    EXPECT_EQ(child<QAction>(kRemoveAction)->isEnabled(), button);
    return button;
  }
  // Reads the paths as the commands get them, byte for byte, rather than the captions in the tree.
  std::vector<std::string> sources() const {
    std::vector<std::string> r;
    for (int i = 0; i < window->runView().sourceCount(); ++i) r.push_back(window->runView().sourceAt(i));
    return r;
  }
};

TEST_F(SourceListTest, ListHasOneColumnAndSelectsManyRows) {
  EXPECT_EQ(list()->columnCount(), 1);
  EXPECT_EQ(list()->headerItem()->text(0), QStringLiteral("Add folder and file to be classified"));
  EXPECT_EQ(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(list()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(SourceListTest, FolderIsAddedOnceByExactPathAndHidesTheNotice) {
  const std::string folder = home.mkdir("Photos");
  const std::string otherCase = home.mkdir("photos");

  desktop.folders = {""};  // cancelled
  child<QAbstractButton>(kAddFolderButton)->click();
  EXPECT_EQ(window->runView().sourceCount(), 0);
  EXPECT_TRUE(noticeShown());

  // Each click takes the next folder. The first two give the same path and leave one entry; the
  // third differs only in case and counts as another folder, which makes two.
  desktop.folders = {folder, folder, otherCase};
  child<QAbstractButton>(kAddFolderButton)->click();
  child<QAbstractButton>(kAddFolderButton)->click();
  EXPECT_EQ(sources(), (std::vector<std::string>{folder}));
  EXPECT_FALSE(noticeShown());
  child<QAbstractButton>(kAddFolderButton)->click();
  EXPECT_EQ(window->runView().sourceCount(), 2);
}

TEST_F(SourceListTest, FilesAreAddedWithoutDuplicatesAndKeptInCaptionOrder) {
  const std::string b = home.write("b.txt");
  const std::string a = home.write("a.txt");
  const std::string c = home.write("c.txt");

  desktop.fileLists = {{}};  // cancelled
  child<QAbstractButton>(kAddFilesButton)->click();
  EXPECT_TRUE(noticeShown());

  // The first pick repeats a within itself and leaves a and c; the second repeats a from the list
  // and adds only b. Duplicates are dropped silently, with no box shown.
  desktop.fileLists = {{c, a, a}, {b, a}};
  child<QAbstractButton>(kAddFilesButton)->click();
  child<QAbstractButton>(kAddFilesButton)->click();
  EXPECT_EQ(sources(), (std::vector<std::string>{a, b, c}));
  EXPECT_FALSE(noticeShown());
  EXPECT_EQ(desktop.boxes.size(), 0u);
}

TEST_F(SourceListTest, PathBytesThatAreNotUtf8ReachTheCommandsUnchanged) {
  // A lone 0xE9 byte is not valid UTF-8, so a path that went through a QString and back would come
  // out changed. Picking it twice also checks that the search for duplicates compares the real
  // bytes.
  const std::string odd = home.mkdir(std::string("caf\xe9"));
  desktop.folders = {odd, odd};
  child<QAbstractButton>(kAddFolderButton)->click();
  child<QAbstractButton>(kAddFolderButton)->click();
  EXPECT_EQ(sources(), (std::vector<std::string>{odd}));
}

TEST_F(SourceListTest, RemoveFollowsTheSelection) {
  desktop.fileLists = {{home.write("a"), home.write("b"), home.write("c")}};
  child<QAbstractButton>(kAddFilesButton)->click();
  window->show();
  window->activateWindow();
  // Keyboard focus only takes effect in an active window, and the Delete key below needs it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_FALSE(removeEnabled());

  // Rows 0 and 2 are a and c, so removing them shows that a selection with a gap leaves the row
  // between alone.
  list()->topLevelItem(0)->setSelected(true);
  list()->topLevelItem(2)->setSelected(true);
  EXPECT_TRUE(removeEnabled());
  child<QAbstractButton>(kRemoveButton)->click();
  EXPECT_EQ(sources(), (std::vector<std::string>{home / "b"}));
  EXPECT_FALSE(removeEnabled());

  // The Delete key removes like Remove.
  list()->topLevelItem(0)->setSelected(true);
  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_Delete);
  EXPECT_EQ(window->runView().sourceCount(), 0);
  EXPECT_FALSE(removeEnabled());
  EXPECT_FALSE(noticeShown());  // never comes back
}

TEST_F(SourceListTest, RemoveAndDeleteFollowKeyboardAndMouseSelection) {
  desktop.fileLists = {{home.write("a"), home.write("b")}};
  child<QAbstractButton>(kAddFilesButton)->click();
  showWindow();

  // Nothing selected: Remove removes nothing.
  child<QAbstractButton>(kRemoveButton)->click();
  EXPECT_EQ(window->runView().sourceCount(), 2);
  EXPECT_FALSE(removeEnabled());

  // Deselected by the keyboard: both stay enabled, and Remove then removes nothing.
  list()->setCurrentItem(list()->topLevelItem(0));
  EXPECT_TRUE(removeEnabled());
  // Ctrl+Space toggles the current row in an extended selection: it is deselected but stays
  // current.
  QTest::keyClick(list(), Qt::Key_Space, Qt::ControlModifier);
  ASSERT_TRUE(list()->selectedItems().isEmpty());
  EXPECT_TRUE(removeEnabled());
  child<QAction>(kRemoveAction)->trigger();
  EXPECT_EQ(window->runView().sourceCount(), 2);
  EXPECT_FALSE(removeEnabled());

  // A click on a row enables them; a click below the rows clears the selection and disables them.
  QWidget* viewport = list()->viewport();
  // visualItemRect() is in viewport coordinates, so the click has to go to the viewport and not to
  // the tree itself.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, list()->visualItemRect(list()->topLevelItem(1)).center());
  EXPECT_TRUE(removeEnabled());
  // Three pixels above the lower edge is empty space as long as the two rows do not fill the
  // viewport.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, viewport->height() - 3));
  EXPECT_TRUE(list()->selectedItems().isEmpty());
  EXPECT_FALSE(removeEnabled());
}

// An entry whose path is gone keeps its place in the list with the folder
// picture; without a picture its caption would start further left.
TEST_F(SourceListTest, EntryWhosePathIsGoneShowsTheFolderPicture) {
  const std::string folder = home.mkdir("here");
  const std::string file = home.write("here.txt");
  // The / binds tighter than the +, so home / "gone" is joined into a path before the line ends
  // are added.
  home.write("Quenbrook/Orvella/Folderlist.txt", folder + "\r\n" + home / "gone" + "\r\n" + file + "\r\n");
  start();
  showWindow();
  child<QPushButton>(kLoadLastListButton)->click();
  ASSERT_EQ(window->runView().sourceCount(), 3);
  // Icons cannot be compared directly, so each is drawn at one size and compared by its pixels. A
  // missing icon gives a null image, which the test rejects before comparing.
  const auto picture = [this](int row) {
    const QIcon icon = list()->topLevelItem(row)->icon(0);
    return icon.isNull() ? QImage() : icon.pixmap(QSize(16, 16)).toImage();
  };
  const QImage gone = picture(0);  // "/…/gone" sorts before "/…/here"
  // The pictures are told apart by row number alone, so the order is made certain first.
  ASSERT_EQ(window->runView().sourceAt(0), home / "gone");
  ASSERT_FALSE(gone.isNull());
  EXPECT_EQ(gone, picture(1)) << "the picture of an existing folder";
  EXPECT_NE(gone, picture(2)) << "not the picture of a file";
}

TEST_F(SourceListTest, LoadLastListReplacesTheListAndAddsEveryLine) {
  start();
  const std::string kept = home.mkdir("kept");
  desktop.folders = {kept};
  child<QAbstractButton>(kAddFolderButton)->click();
  home.write("Quenbrook/Orvella/Folderlist.txt", "/srv/b\r\n/srv/a\r\n/srv/a\r\n");

  // Pressed twice because a load that appended would look right the first time except for the kept
  // folder, and would give six entries the second time.
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    child<QPushButton>(kLoadLastListButton)->click();
    // The file's lines once each press: repeated lines included, sorted.
    EXPECT_EQ(sources(), (std::vector<std::string>{"/srv/a", "/srv/a", "/srv/b"}));
  }
  EXPECT_TRUE(desktop.boxes.empty());

  // A list file gone since start-up: the list is cleared all the same, without a word.
  std::filesystem::remove(dataFolder() + "Folderlist.txt");
  // Unlike a cancelled picker, which leaves the entries as they were, a load that finds no file
  // still empties the list.
  child<QPushButton>(kLoadLastListButton)->click();
  EXPECT_EQ(window->runView().sourceCount(), 0);
  EXPECT_TRUE(desktop.boxes.empty());
}

// A relative line would name something in the program's working folder,
// and a NUL ends the path early, so it would name a shorter one.
TEST_F(SourceListTest, LoadLastListTakesOnlyAbsolutePathsAndSaysHowManyLinesItSkipped) {
  // `listed` is in the order the window sorts to, not the order of the lines in the saved text.
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> listed;
    const char* told;  // "" = nothing
  };
  // Shared by the three cases that skip exactly two lines. The cases keep a pointer into this
  // string, so it has to outlive them.
  const std::string many = "2 lines of the saved source list were skipped: they are not absolute paths.";
  // An empty line counts as skipped, which makes six in the working folder case: the empty one,
  // ".", "..", "canary.txt", "cwdsub" and "./x". The line end after the last path starts no
  // further line. The NUL case needs the s suffix, since a plain literal would end at its first
  // NUL when turned into a string.
  const Case cases[] = {
      {"all absolute", "/srv/b\r\n/srv/a\n", {"/srv/a", "/srv/b"}, ""},
      {"one relative",
       "/srv/a\r\nsrv/b\r\n",
       {"/srv/a"},
       "1 line of the saved source list was skipped: it is not an absolute path."},
      {"working folder names",
       "\r\n.\r\n..\r\ncanary.txt\r\ncwdsub\r\n./x\r\n/srv/a\r\n",
       {"/srv/a"},
       "6 lines of the saved source list were skipped: they are not absolute paths."},
      {"blank or home first", " /srv/a\r\n~/srv\r\n/srv/b\r\n", {"/srv/b"}, many.c_str()},
      {"NUL inside", "/srv/a\0/x\r\n\0/srv/b\r\n/srv/c\r\n"s, {"/srv/c"}, many.c_str()},
      {"nothing usable", ".\r\n..\r\n", {}, many.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home.write("Quenbrook/Orvella/Folderlist.txt", c.file);
    // A new window for each case, because the notice does not come back once an entry has hidden
    // it, and the check at the end of the loop would then see the case before.
    open();
    start();
    // The scripted desktop belongs to the fixture and outlives the window, so boxes from earlier
    // cases are still in it.
    desktop.boxes.clear();
    child<QPushButton>(kLoadLastListButton)->click();
    EXPECT_EQ(sources(), c.listed);
    if (*c.told) {
      ASSERT_EQ(desktop.boxes.size(), 1u);
      EXPECT_EQ(desktop.boxes[0].text, c.told);
      EXPECT_EQ(desktop.boxes[0].caption, "Information");
      EXPECT_EQ(desktop.boxes[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Information);
    } else {
      EXPECT_TRUE(desktop.boxes.empty());
    }
    EXPECT_EQ(noticeShown(), c.listed.empty()) << "the notice stays while the list is empty";
  }
}

// Makes a folder the program's working folder for one test.
class WorkingFolder {
 public:
  // The old folder is stored before the change. The working folder belongs to the whole process,
  // so it has to be put back before the next test.
  explicit WorkingFolder(const std::string& path) : m_before(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  // Also runs when a failed ASSERT leaves the test early. A local object goes before the fixture's
  // members, so the process has left the temporary home by the time that is destroyed.
  ~WorkingFolder() { std::filesystem::current_path(m_before); }

 private:
  std::filesystem::path m_before;
};

TEST_F(SourceListTest, RunAfterLoadingADamagedListLeavesTheWorkingFolderAlone) {
  // Each of these can be reached from the working folder by a line of the damaged list: "." and
  // ".." as folders, canary.txt and cwdsub by name. If such a line were taken, the run would find
  // something to move.
  home.write("work/cwd/canary.txt", "canary");
  home.write("work/cwd/cwdsub/inner.txt", "inner");
  home.write("work/above.txt", "above");
  const std::string real = home.mkdir("photos");
  home.write("photos/trip.jpg", "trip");
  const WorkingFolder cwd(home / "work/cwd");
  const std::vector<std::string> workBefore = listTree(home / "work");
  // Six lines are to be skipped: the empty one, ".", "..", "canary.txt", "cwdsub" and "work" with
  // a NUL after it. Only the real folder is absolute.
  home.write("Quenbrook/Orvella/Folderlist.txt",
             "\r\n.\r\n..\r\ncanary.txt\r\ncwdsub\r\n" + real + "\r\n" + "work\0"s + "\r\n");
  open();
  start();
  child<QPushButton>(kLoadLastListButton)->click();
  EXPECT_EQ(sources(), (std::vector<std::string>{real}));
  // Copied now because the run adds boxes of its own. It is checked last, since a failed ASSERT
  // ends the test and would keep the run from being tried.
  const std::vector<ShownBox> told = desktop.boxes;

  // No condition is chosen in this test, so the run depends on the window starting in date mode.
  ASSERT_EQ(state->ClassificationMode, "date");
  window->runView().setLocationText(home / "sorted");
  desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
  child<QAbstractButton>(kRunButton)->click();
  // The photo is the one file in the listed folder; a higher count would mean that something else
  // was moved.
  EXPECT_EQ(state->ClassifiedCount, 1);
  EXPECT_FALSE(exists(real + "/trip.jpg"));
  EXPECT_EQ(listTree(home / "work"), workBefore);

  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].text, "6 lines of the saved source list were skipped: they are not absolute paths.");
}

TEST_F(SourceListTest, PickersAddOnlyAbsolutePaths) {
  const std::string folder = home.mkdir("in");
  const std::string file = home.write("in/a.txt");
  const WorkingFolder cwd(home.path());
  // Both bad picks would lead somewhere real if taken: "in" exists in the working folder, and the
  // second, cut at its NUL, is the root folder. The file pick below has the same trap, as its
  // middle path cut short is the file itself.
  desktop.folders = {"in", "/\0"s + folder, folder};
  for (int i = 0; i < 3; ++i) child<QAbstractButton>(kAddFolderButton)->click();
  desktop.fileLists = {{"in/a.txt", file + "\0x"s, file}};
  child<QAbstractButton>(kAddFilesButton)->click();
  EXPECT_EQ(sources(), (std::vector<std::string>{folder, file}));
}

TEST_F(SourceListTest, PickerGivingOnlyRelativePathsLeavesTheNotice) {
  home.mkdir("in");
  const WorkingFolder cwd(home.path());
  desktop.folders = {"in"};
  child<QAbstractButton>(kAddFolderButton)->click();
  desktop.fileLists = {{"in"}};
  child<QAbstractButton>(kAddFilesButton)->click();
  EXPECT_EQ(window->runView().sourceCount(), 0);
  EXPECT_TRUE(noticeShown());
}

TEST_F(SourceListTest, LoadingAnEmptyListLeavesTheNoticeAndItsButton) {
  home.write("Quenbrook/Orvella/Folderlist.txt", "");
  open();
  start();
  auto* load = child<QPushButton>(kLoadLastListButton);
  // Checked before the click too, so that the last line shows the load left the button in place.
  ASSERT_FALSE(load->isHidden());
  load->click();
  EXPECT_EQ(window->runView().sourceCount(), 0);
  EXPECT_TRUE(noticeShown());
  EXPECT_FALSE(load->isHidden());
}

TEST_F(SourceListTest, EntriesAreKeptInCaptionOrder) {
  // The folders need not exist. The names include one that begins another, such as /data/a and
  // /data/a1, and a folder with its own subfolder, /data/b and /data/b/x.
  const std::vector<std::string> added = {"/data/m", "/data/b/x", "/data/b",
                                          "/data/z", "/data/a1",  "/data/a"};
  desktop.folders = {added.begin(), added.end()};
  for (std::size_t i = 0; i < added.size(); ++i) child<QAbstractButton>(kAddFolderButton)->click();
  std::vector<std::string> sorted = sources();
  ASSERT_EQ(sorted.size(), added.size());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    // Compares neighbours with the locale's own rule instead of a fixed list, since the order of
    // such names can differ between locales. Strictly less also rules out a repeated entry.
    EXPECT_LT(
        QString::localeAwareCompare(QString::fromStdString(sorted[i - 1]), QString::fromStdString(sorted[i])),
        0)
        << sorted[i - 1] << " before " << sorted[i];
  }
  EXPECT_EQ(sorted.front(), "/data/a");
}

// Adds drag and drop to the source list tests by sending the events straight to a widget, without
// a real drag. drop() turns paths into URLs and dropUrls() sends them; what comes back is the
// answer the source of the drag would see.
class DropTest : public SourceListTest {
 protected:
  void SetUp() override {
    SourceListTest::SetUp();
    folder = home.mkdir("drop/in");
    file = home.write("drop/song.mp3");
    // Shown so that the widgets are laid out, as the drop point is worked out from the size of the
    // target.
    showWindow();
  }
  struct Answer {
    bool accepted;
    Qt::DropAction action;
  };
  // Drags `paths` over `target` and drops them there.
  Answer drop(QWidget* target, const std::vector<std::string>& paths,
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QList<QUrl> urls;
    for (const std::string& p : paths) {
      // Text with "://" in it is parsed as a URL, anything else is taken as a local path; one call
      // can therefore mix web addresses and files.
      urls << (p.find("://") == std::string::npos ? QUrl::fromLocalFile(QString::fromStdString(p))
                                                  : QUrl(QString::fromStdString(p)));
    }
    return dropUrls(target, urls, actions, modifiers);
  }
  Answer dropUrls(QWidget* target, const QList<QUrl>& urls,
                  Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The events hold only a pointer to the data, so the fixture owns it and keeps it until the
    // next drop.
    mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    // Close to the lower edge, so that with a few entries the drop lands below the rows and not on
    // one.
    const QPoint at(target->width() / 2, target->height() - 5);
    // Qt offers a drop only after the drag has entered, so the same order is kept here. Only the
    // drop's answer is returned.
    QDragEnterEvent enter(at, actions, mime.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, actions, mime.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &dropped);
    return {dropped.isAccepted(), dropped.dropAction()};
  }

  std::string folder, file;
  std::unique_ptr<QMimeData> mime;
};

TEST_F(DropTest, DroppedFoldersAndFilesAreAddedLikeTheFolderAndFilesCommands) {
  // The slash after the folder is gone from the listed path, the repeated file is listed once, and
  // the web address is passed over without the whole drop being refused.
  const Answer answer = drop(list()->viewport(), {folder + "/", file, file, "https://example.org/x"});
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(sources(), (std::vector<std::string>{folder, file}));
  EXPECT_FALSE(noticeShown());
}

TEST_F(DropTest, DropOntoTheNoticeSkipsListedEntries) {
  const std::string other = home.write("drop/other.txt");
  ASSERT_TRUE(noticeShown());
  drop(child<QWidget>(kSourceNotice), {file});
  EXPECT_EQ(sources(), (std::vector<std::string>{file}));
  EXPECT_FALSE(noticeShown());

  desktop.folders = {folder};
  child<QAbstractButton>(kAddFolderButton)->click();
  // Only `other` is new. It sorts between the two listed entries: in, other.txt, song.mp3.
  drop(list()->viewport(), {folder, file, other});
  EXPECT_EQ(sources(), (std::vector<std::string>{folder, other, file}));
}

TEST_F(DropTest, NothingUsableDroppedChangesNothing) {
  // A dropped path has to exist, unlike a line of the saved list, which is listed even when its
  // path is gone.
  drop(list()->viewport(), {"https://example.org/x", home / "missing.txt"});
  EXPECT_EQ(window->runView().sourceCount(), 0);
  EXPECT_TRUE(noticeShown());
}

// "file:name" is a local file with a relative path, and "%00" puts a NUL
// into the path: neither may name something in the working folder or a
// shorter path than it shows.
TEST_F(DropTest, DroppedPathsMustBeAbsolute) {
  // Holds both song.mp3 and in, so the relative URLs below would find something if they were
  // resolved here.
  const WorkingFolder cwd(home / "drop");
  // Cut at the NUL this is an existing folder, which a careless check would add.
  const QString withNul = QString::fromStdString(folder) + QChar(0) + QStringLiteral("junk");
  dropUrls(list()->viewport(), {QUrl(QStringLiteral("file:song.mp3")), QUrl(QStringLiteral("file:in")),
                                QUrl::fromLocalFile(withNul)});
  EXPECT_EQ(window->runView().sourceCount(), 0);
  EXPECT_TRUE(noticeShown());

  // A good path afterwards shows that the drops above were refused for their paths and not because
  // dropping failed altogether.
  drop(list()->viewport(), {file});
  EXPECT_EQ(sources(), (std::vector<std::string>{file}));
}

// delete them: the list only reads their paths.
TEST_F(DropTest, DropIsTakenAsACopyNeverAsAMove) {
  // Shift asks for a move, so the action has to be set back to copy before the drop is accepted.
  const Answer shifted = drop(list()->viewport(), {file}, Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);
  EXPECT_TRUE(shifted.accepted);
  EXPECT_EQ(shifted.action, Qt::CopyAction);
  EXPECT_EQ(window->runView().sourceCount(), 1);

  // With only a move on offer there is no copy to fall back on, so the drop is refused and the
  // list stays as it was.
  const Answer moveOnly = drop(list()->viewport(), {folder}, Qt::MoveAction);
  EXPECT_FALSE(moveOnly.accepted);
  EXPECT_EQ(sources(), (std::vector<std::string>{file}));
}

}  // namespace
}  // namespace orvella::test
