#include "ui/preview_model.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QToolButton>
#include <QTreeView>

#include "window_fixture.h"

namespace orvella::test {
namespace {

QString textAt(const QAbstractItemModel& m, const QModelIndex& i) {
  return m.data(i, Qt::DisplayRole).toString();
}

TEST(PreviewModel, ShowsTheTreeInInsertionOrder) {
  PreviewTree tree;
  PreviewModel model(tree);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 0);

  tree.reset("/out");
  const auto music = tree.FindOrAddChild(tree.root(), "Music files");
  tree.AddChildIfMissing(music, "b.mp3");
  tree.AddChildIfMissing(music, "a.mp3");
  tree.AddChildIfMissing(tree.FindOrAddChild(tree.root(), "Image files"), "c.png");
  EXPECT_TRUE(model.refresh());
  EXPECT_FALSE(model.refresh());  // nothing new

  ASSERT_EQ(model.rowCount(), 1);
  const QModelIndex root = model.index(0, 0);
  EXPECT_EQ(textAt(model, root), QStringLiteral("/out"));
  ASSERT_EQ(model.rowCount(root), 2);
  const QModelIndex musicIndex = model.index(0, 0, root);
  EXPECT_EQ(textAt(model, musicIndex), QStringLiteral("Music files"));
  EXPECT_EQ(textAt(model, model.index(1, 0, root)), QStringLiteral("Image files"));
  EXPECT_EQ(textAt(model, model.index(0, 0, musicIndex)), QStringLiteral("b.mp3"));
  EXPECT_EQ(textAt(model, model.index(1, 0, musicIndex)), QStringLiteral("a.mp3"));
  EXPECT_EQ(model.parent(model.index(1, 0, musicIndex)), musicIndex);
  EXPECT_EQ(model.parent(musicIndex), root);
  EXPECT_FALSE(model.parent(root).isValid());
  EXPECT_FALSE(model.index(2, 0, musicIndex).isValid());
  for (const QModelIndex& i : {root, musicIndex, model.index(0, 0, musicIndex)}) {
    EXPECT_FALSE(model.data(i, Qt::DecorationRole).value<QIcon>().isNull());
  }
}

TEST_F(WindowTest, PreviewRootFollowsTheTypedLocation) {
  start();
  auto* location = child<QComboBox>("ComboBox4");
  window->commands().CreatePreviewRoot();
  PreviewModel& model = window->previewModel();
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(textAt(model, model.index(0, 0)), QStringLiteral("[Target Folder]"));

  struct Case {
    std::string typed;
    int icon;  // 2: an existing folder, 1: one a run will create
  };
  const std::string existing = home.mkdir("sorted");
  for (const Case& c : {Case{home / "sort", 1}, Case{existing, 2}, Case{existing + "/new", 1}, Case{"", 1}}) {
    SCOPED_TRACE(c.typed);
    location->setEditText(QString::fromStdString(c.typed));  // as typing does
    EXPECT_EQ(state->Preview.text(state->Preview.root()), c.typed);
    EXPECT_EQ(state->Preview.icon(state->Preview.root()), c.icon);
    EXPECT_EQ(textAt(model, model.index(0, 0)), QString::fromStdString(c.typed));
    EXPECT_EQ(location->toolTip(), QString::fromStdString(c.typed));
  }

  // Browsing sets text and hint but leaves the root's caption alone.
  desktop.folders = {existing};
  child<QToolButton>("SpeedButton6")->click();
  EXPECT_EQ(location->currentText(), QString::fromStdString(existing));
  EXPECT_EQ(location->toolTip(), QString::fromStdString(existing));
  EXPECT_EQ(state->Preview.text(state->Preview.root()), "");
}

TEST_F(WindowTest, OpenFolderButtonOpensOnlyAnExistingFolder) {
  auto* location = child<QComboBox>("ComboBox4");
  const std::string existing = home.mkdir("sorted");
  location->setEditText(QString::fromStdString(home / "missing"));
  window->SpeedButton9Click();
  EXPECT_TRUE(desktop.openedFolders.empty());
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "The result folder does not exist!");
  EXPECT_EQ(desktop.boxes[0].caption, "Information");

  location->setEditText(QString::fromStdString(existing));
  window->SpeedButton9Click();
  EXPECT_EQ(desktop.openedFolders, (std::vector<std::string>{existing}));
}

TEST_F(WindowTest, LocationHistoryKeepsTheMostRecentFirstIgnoringCase) {
  auto* location = child<QComboBox>("ComboBox4");
  const auto items = [location] {
    QStringList r;
    for (int i = 0; i < location->count(); ++i) r << location->itemText(i);
    return r.join(QLatin1Char('|'));
  };
  struct Step {
    const char* text;
    const char* history;
  };
  for (const Step& s : {Step{"/srv/A", "/srv/A"}, Step{"/srv/b", "/srv/b|/srv/A"},
                        Step{"/srv/a", "/srv/a|/srv/b"}, Step{"/srv/ab", "/srv/ab|/srv/a|/srv/b"}}) {
    SCOPED_TRACE(s.text);
    location->setEditText(QString::fromLatin1(s.text));
    window->addToLocationHistory(s.text);
    EXPECT_EQ(items(), QString::fromLatin1(s.history));
    EXPECT_EQ(location->currentIndex(), 0);
    EXPECT_EQ(location->currentText(), QString::fromLatin1(s.text));
  }
}

}  // namespace
}  // namespace orvella::test
