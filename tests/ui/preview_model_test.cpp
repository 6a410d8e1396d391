#include "ui/preview_model.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QPersistentModelIndex>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <vector>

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

// Adds "Image/2014/x.png" as the engine does: category levels, then the leaf.
void addPath(PreviewTree& tree, std::string_view path) {
  PreviewTree::NodeId node = tree.root();
  std::size_t pos = 0;
  for (std::size_t slash; (slash = path.find('/', pos)) != std::string_view::npos; pos = slash + 1) {
    node = tree.FindOrAddChild(node, path.substr(pos, slash - pos));
  }
  tree.AddChildIfMissing(node, path.substr(pos));
}

// The texts below `parent`, depth first: "/out[Music[b.mp3,a.mp3]]".
QString shown(const QAbstractItemModel& m, const QModelIndex& parent = {}) {
  QStringList parts;
  for (int r = 0; r < m.rowCount(parent); ++r) {
    const QModelIndex i = m.index(r, 0, parent);
    QString s = textAt(m, i);
    if (m.rowCount(i) > 0) s += QLatin1Char('[') + shown(m, i) + QLatin1Char(']');
    parts << s;
  }
  return parts.join(QLatin1Char(','));
}

std::string pathOf(const QAbstractItemModel& m, QModelIndex i) {
  std::string path;
  for (; i.isValid(); i = i.parent()) path = textAt(m, i).toStdString() + (path.empty() ? "" : ">" + path);
  return path;
}

TEST(PreviewModel, GrowsInStepsAndKeepsWhatIsShown) {
  PreviewTree tree;
  PreviewModel model(tree);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QTreeView view;
  view.setModel(&model);
  std::vector<std::string> announced;
  int resets = 0;
  QObject::connect(
      &model, &QAbstractItemModel::rowsInserted, &model, [&](const QModelIndex& parent, int first, int last) {
        announced.push_back(pathOf(model, parent) + " " + std::to_string(first) + "-" + std::to_string(last));
      });
  QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { ++resets; });

  tree.reset("/out");
  model.reset();
  ASSERT_EQ(resets, 1);
  const QModelIndex root = model.index(0, 0);
  view.expand(root);

  struct Step {
    std::vector<const char*> added;
    std::vector<std::string> announced;  // "parent first-last", sorted
    const char* shown;
  };
  const Step steps[] = {
      {{"Music/b.mp3", "Music/a.mp3"}, {"/out 0-0", "/out>Music 0-1"}, "/out[Music[b.mp3,a.mp3]]"},
      // New rows under a node already shown, and a chain of nodes that are
      // all new themselves.
      {{"Music/c.mp3", "Image/2014/x.png", "Music/a.mp3"},
       {"/out 1-1", "/out>Image 0-0", "/out>Image>2014 0-0", "/out>Music 2-2"},
       "/out[Music[b.mp3,a.mp3,c.mp3],Image[2014[x.png]]]"},
      // Under nodes that were new at the last step, and beside them.
      {{"Image/2014/y.png", "Image/2015/z.png", "Video/v.avi", "Music/d.mp3"},
       {"/out 2-2", "/out>Image 1-1", "/out>Image>2014 1-1", "/out>Image>2015 0-0", "/out>Music 3-3",
        "/out>Video 0-0"},
       "/out[Music[b.mp3,a.mp3,c.mp3,d.mp3],Image[2014[x.png,y.png],2015[z.png]],Video[v.avi]]"},
      // Only what is there already: nothing to announce.
      {{"Music/a.mp3", "Image/2015/z.png"},
       {},
       "/out[Music[b.mp3,a.mp3,c.mp3,d.mp3],Image[2014[x.png,y.png],2015[z.png]],Video[v.avi]]"},
  };
  QPersistentModelIndex music, a;
  for (std::size_t n = 0; n < std::size(steps); ++n) {
    const Step& s = steps[n];
    SCOPED_TRACE("step " + std::to_string(n + 1));
    for (const char* p : s.added) addPath(tree, p);
    announced.clear();
    EXPECT_EQ(model.refresh(), !s.announced.empty());
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, s.announced);
    EXPECT_EQ(resets, 1) << "growth never resets the view";
    EXPECT_EQ(shown(model), QString::fromLatin1(s.shown));
    if (n == 0) {
      music = model.index(0, 0, root);
      a = model.index(1, 0, music);
      view.expand(music);
    }
    ASSERT_TRUE(music.isValid());
    EXPECT_EQ(textAt(model, music), QStringLiteral("Music"));
    EXPECT_EQ(QModelIndex(music), model.index(0, 0, root));
    EXPECT_TRUE(view.isExpanded(music));
    EXPECT_TRUE(view.isExpanded(root));
    ASSERT_TRUE(a.isValid());
    EXPECT_EQ(a.row(), 1);
    EXPECT_EQ(textAt(model, a), QStringLiteral("a.mp3"));
  }

  // A new preview starts afresh: the old indexes go, the new tree shows whole
  // and then grows as before.
  tree.reset("/other");
  addPath(tree, "Docs/d.txt");
  model.reset();
  EXPECT_EQ(resets, 2);
  EXPECT_FALSE(music.isValid());
  EXPECT_FALSE(a.isValid());
  EXPECT_EQ(shown(model), QStringLiteral("/other[Docs[d.txt]]"));
  announced.clear();
  addPath(tree, "Docs/e.txt");
  EXPECT_TRUE(model.refresh());
  EXPECT_EQ(announced, std::vector<std::string>{"/other>Docs 1-1"});
  EXPECT_EQ(shown(model), QStringLiteral("/other[Docs[d.txt,e.txt]]"));

  // A tree started afresh behind the model's back is still shown whole at the
  // next refresh, never through the old row counts.
  tree.reset("/third");
  addPath(tree, "X/x.txt");
  EXPECT_TRUE(model.refresh());
  EXPECT_EQ(resets, 3);
  EXPECT_EQ(shown(model), QStringLiteral("/third[X[x.txt]]"));
}

TEST_F(WindowTest, PreviewRootFollowsTheTypedLocation) {
  start();
  auto* location = child<QComboBox>(kResultLocation);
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
  child<QToolButton>(kBrowseButton)->click();
  EXPECT_EQ(location->currentText(), QString::fromStdString(existing));
  EXPECT_EQ(location->toolTip(), QString::fromStdString(existing));
  EXPECT_EQ(state->Preview.text(state->Preview.root()), "");
}

TEST_F(WindowTest, OpenFolderButtonOpensOnlyAnExistingFolder) {
  auto* location = child<QComboBox>(kResultLocation);
  const std::string existing = home.mkdir("sorted");
  location->setEditText(QString::fromStdString(home / "missing"));
  child<QAbstractButton>(kOpenResultButton)->click();
  EXPECT_TRUE(desktop.openedFolders.empty());
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "The result folder does not exist!");
  EXPECT_EQ(desktop.boxes[0].caption, "Information");

  location->setEditText(QString::fromStdString(existing));
  child<QAbstractButton>(kOpenResultButton)->click();
  EXPECT_EQ(desktop.openedFolders, (std::vector<std::string>{existing}));
}

// Folders on this system tell letter case apart: "/srv/A" and "/srv/a" are
// two entries. A location already listed moves to the top.
TEST_F(WindowTest, LocationHistoryKeepsTheMostRecentFirstTellingCasesApart) {
  auto* location = child<QComboBox>(kResultLocation);
  const auto items = [location] {
    QStringList r;
    for (int i = 0; i < location->count(); ++i) r << location->itemText(i);
    return r.join(QLatin1Char('|'));
  };
  struct Step {
    const char* text;
    const char* history;
  };
  for (const Step& s :
       {Step{"/srv/A", "/srv/A"}, Step{"/srv/b", "/srv/b|/srv/A"}, Step{"/srv/a", "/srv/a|/srv/b|/srv/A"},
        Step{"/srv/ab", "/srv/ab|/srv/a|/srv/b|/srv/A"}, Step{"/srv/b", "/srv/b|/srv/ab|/srv/a|/srv/A"}}) {
    SCOPED_TRACE(s.text);
    location->setEditText(QString::fromLatin1(s.text));
    window->runView().addToLocationHistory(s.text);
    EXPECT_EQ(items(), QString::fromLatin1(s.history));
    EXPECT_EQ(location->currentIndex(), 0);
    EXPECT_EQ(location->currentText(), QString::fromLatin1(s.text));
  }
}

}  // namespace
}  // namespace orvella::test
