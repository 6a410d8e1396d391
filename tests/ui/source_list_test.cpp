#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "window_fixture.h"

namespace orvella::test {
namespace {

class SourceListTest : public WindowTest {
 protected:
  QTreeWidget* list() const { return child<QTreeWidget>("ListView1"); }
  bool noticeShown() const { return !child<QWidget>("Panel14")->isHidden(); }
  bool removeEnabled() const {
    const bool button = child<QToolButton>("SpeedButton2")->isEnabled();
    EXPECT_EQ(child<QAction>("Delete1")->isEnabled(), button);
    return button;
  }
  std::vector<std::string> sources() const {
    std::vector<std::string> r;
    for (int i = 0; i < window->sourceCount(); ++i) r.push_back(window->sourceAt(i));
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
  window->SpeedButton4Click();
  EXPECT_EQ(window->sourceCount(), 0);
  EXPECT_TRUE(noticeShown());

  desktop.folders = {folder, folder, otherCase};
  window->SpeedButton4Click();
  window->SpeedButton4Click();
  EXPECT_EQ(sources(), (std::vector<std::string>{folder}));
  EXPECT_FALSE(noticeShown());
  window->SpeedButton4Click();
  EXPECT_EQ(window->sourceCount(), 2);
}

TEST_F(SourceListTest, FilesAreAddedWithoutDuplicatesAndKeptInCaptionOrder) {
  const std::string b = home.write("b.txt");
  const std::string a = home.write("a.txt");
  const std::string c = home.write("c.txt");

  desktop.fileLists = {{}};  // cancelled
  window->SpeedButton7Click();
  EXPECT_TRUE(noticeShown());

  desktop.fileLists = {{c, a, a}, {b, a}};
  window->SpeedButton7Click();
  window->SpeedButton7Click();
  EXPECT_EQ(sources(), (std::vector<std::string>{a, b, c}));
  EXPECT_FALSE(noticeShown());
  EXPECT_EQ(desktop.boxes.size(), 0u);
}

TEST_F(SourceListTest, PathBytesThatAreNotUtf8ReachTheCommandsUnchanged) {
  const std::string odd = home.mkdir(std::string("caf\xe9"));
  desktop.folders = {odd, odd};
  window->SpeedButton4Click();
  window->SpeedButton4Click();
  EXPECT_EQ(sources(), (std::vector<std::string>{odd}));
}

TEST_F(SourceListTest, RemoveFollowsTheSelection) {
  desktop.fileLists = {{home.write("a"), home.write("b"), home.write("c")}};
  window->SpeedButton7Click();
  EXPECT_FALSE(removeEnabled());

  list()->topLevelItem(0)->setSelected(true);
  list()->topLevelItem(2)->setSelected(true);
  EXPECT_TRUE(removeEnabled());
  window->SpeedButton2Click();
  EXPECT_EQ(sources(), (std::vector<std::string>{home / "b"}));
  EXPECT_FALSE(removeEnabled());

  // The Delete key removes like Remove.
  list()->topLevelItem(0)->setSelected(true);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(list(), &del);
  EXPECT_EQ(window->sourceCount(), 0);
  EXPECT_FALSE(removeEnabled());
  EXPECT_FALSE(noticeShown());  // never comes back
}

TEST_F(SourceListTest, DroppedFoldersAndFilesAreAdded) {
  const std::string folder = home.mkdir("drop/in");
  const std::string file = home.write("drop/song.mp3");
  showWindow();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder + "/")),
                QUrl::fromLocalFile(QString::fromStdString(file)),
                QUrl::fromLocalFile(QString::fromStdString(file)),
                QUrl(QStringLiteral("https://example.org/x"))});
  QWidget* viewport = list()->viewport();
  const QPointF at(viewport->width() / 2.0, viewport->height() - 5.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  EXPECT_EQ(sources(), (std::vector<std::string>{folder, file}));
  EXPECT_FALSE(noticeShown());
}

}  // namespace
}  // namespace orvella::test
