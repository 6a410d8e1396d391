/*
 * Checks that the preview's item model mirrors a `PreviewTree` as rows for a Qt view, first on its
 * own and then through the main window. The model-only tests add nodes to the tree and then call
 * `refresh()` or `reset()`, because the tree and the model are updated in separate steps. They
 * compare the rows as one bracketed string and record the insertions the model announces. The
 * window tests work the real widgets with a scripted desktop, whose folders and answers are set
 * before the click that uses them. The parameterised test previews, runs, and compares the
 * previewed names with those on disk.
 */
#include "ui/preview_model.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPersistentModelIndex>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <set>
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
  // The tester follows the model's signals and checks index, parent and row count rules after
  // changes, so it has to exist before the first one. In Fatal mode a broken rule ends the program
  // at once instead of only being logged.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 0);

  // Only the tree is changed here. The model learns of the new root and the rows below it from the
  // one `refresh()` further down.
  tree.reset("/out");
  const auto music = tree.FindOrAddChild(tree.root(), "Music files");
  // "b.mp3" goes in before "a.mp3" on purpose: a model that sorted these leaves would swap the two
  // rows.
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
  // The top row is the tree's root node, so its parent is the invalid index that Qt uses for the
  // invisible root.
  EXPECT_FALSE(model.parent(root).isValid());
  // Music holds two rows, 0 and 1, so row 2 is the first one out of range and must give an invalid
  // index.
  EXPECT_FALSE(model.index(2, 0, musicIndex).isValid());
  for (const QModelIndex& i : {root, musicIndex, model.index(0, 0, musicIndex)}) {
    EXPECT_FALSE(model.data(i, Qt::DecorationRole).value<QIcon>().isNull());
  }
}

// Adds "Image/2014/x.png" as the engine does: category levels, then the leaf.
void addPath(PreviewTree& tree, std::string_view path) {
  PreviewTree::NodeId node = tree.root();
  std::size_t pos = 0;
  // `slash` is assigned in the condition before it is read. For "Image/2014/x.png" it is 5, then
  // 10: "Image" and "2014" become nested nodes, `pos` ends at 11 and the rest, "x.png", is the
  // leaf. A path without a slash puts its leaf straight under the root.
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
    // Brackets appear only around children, so a folder without rows reads just like a file.
    if (m.rowCount(i) > 0) s += QLatin1Char('[') + shown(m, i) + QLatin1Char(']');
    parts << s;
  }
  return parts.join(QLatin1Char(','));
}

// Walks up from `i` and puts each ancestor in front: "2014", "Image>2014", "/out>Image>2014". The
// separator is ">" because the root's own text contains slashes. An invalid index gives an empty
// path.
std::string pathOf(const QAbstractItemModel& m, QModelIndex i) {
  std::string path;
  for (; i.isValid(); i = i.parent()) path = textAt(m, i).toStdString() + (path.empty() ? "" : ">" + path);
  return path;
}

// Keeps each insertion the model announces as "parent path first-last".
void announceInsertions(PreviewModel& model, std::vector<std::string>& announced) {
  // The parent's path is read while the signal is being delivered, so its own row must already be
  // reachable by then. `announced` is held by reference and must be alive whenever the model
  // inserts rows.
  QObject::connect(
      &model, &QAbstractItemModel::rowsInserted, &model,
      [&model, &announced](const QModelIndex& parent, int first, int last) {
        announced.push_back(pathOf(model, parent) + " " + std::to_string(first) + "-" + std::to_string(last));
      });
}

TEST(PreviewModel, GrowsInStepsAndKeepsWhatIsShown) {
  PreviewTree tree;
  PreviewModel model(tree);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The view is there for its expansion state, which a model reset would lose and announced
  // insertions must keep.
  QTreeView view;
  view.setModel(&model);
  std::vector<std::string> announced;
  int resets = 0;
  announceInsertions(model, announced);
  QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [&] { ++resets; });

  tree.reset("/out");
  // The tree is reset first so that the model takes in the new root. This is the one reset the
  // steps below allow for.
  model.reset();
  ASSERT_EQ(resets, 1);
  // A plain index, used again in each step. That holds only while the top row stays in place and
  // the model is not reset.
  const QModelIndex root = model.index(0, 0);
  view.expand(root);

  struct Step {
    std::vector<const char*> added;
    std::vector<std::string> announced;  // "parent first-last", sorted
    const char* shown;
  };
  // New subtrees are announced one level at a time: in the first step Music arrives as "/out 0-0"
  // and its two files as "/out>Music 0-1". In the second, "c.mp3" follows rows 0 and 1 and gives
  // "2-2", while the repeated "a.mp3" adds nothing.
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
  // Both start invalid and are set after the first step, once their rows exist. From then on the
  // model has to keep them pointing at the same nodes as rows are added.
  QPersistentModelIndex music, a;
  for (std::size_t n = 0; n < std::size(steps); ++n) {
    const Step& s = steps[n];
    SCOPED_TRACE("step " + std::to_string(n + 1));
    for (const char* p : s.added) addPath(tree, p);
    announced.clear();
    // The return value must agree with the signals: true when rows were inserted, false in the
    // last step, where the tree gained nothing.
    EXPECT_EQ(model.refresh(), !s.announced.empty());
    // Sorting leaves the order of the announcements open here; the folder test below compares it
    // exactly.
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
    // Equality of indexes covers row, column, internal data and model, so the kept index must
    // match a freshly made one in full, not just show the same text.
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
  // A reset invalidates persistent indexes, unlike the refreshes above, which is why `music` and
  // `a` are expected to be dead afterwards.
  model.reset();
  EXPECT_EQ(resets, 2);
  EXPECT_FALSE(music.isValid());
  EXPECT_FALSE(a.isValid());
  EXPECT_EQ(shown(model), QStringLiteral("/other[Docs[d.txt]]"));
  announced.clear();
  addPath(tree, "Docs/e.txt");
  EXPECT_TRUE(model.refresh());
  // "d.txt" was counted as row 0 during the reset, so only "e.txt" is announced, as row 1.
  EXPECT_EQ(announced, std::vector<std::string>{"/other>Docs 1-1"});
  EXPECT_EQ(shown(model), QStringLiteral("/other[Docs[d.txt,e.txt]]"));

  // A tree started afresh behind the model's back is still shown whole at the
  // next refresh, never through the old row counts.
  tree.reset("/third");
  addPath(tree, "X/x.txt");
  // `model.reset()` is left out on purpose. `refresh()` has to notice by itself that the tree was
  // replaced, and answers with a full reset, the third, rather than with insertions.
  EXPECT_TRUE(model.refresh());
  EXPECT_EQ(resets, 3);
  EXPECT_EQ(shown(model), QStringLiteral("/third[X[x.txt]]"));
}

// As the engine adds categories: each level a folder, then the leaf.
void addInFolders(PreviewTree& tree, std::string_view path) {
  PreviewTree::NodeId node = tree.root();
  std::size_t pos = 0;
  for (std::size_t slash; (slash = path.find('/', pos)) != std::string_view::npos; pos = slash + 1) {
    node = tree.FindOrAddChild(node, path.substr(pos, slash - pos));
    // This mark is the difference from `addPath`. Without it, categories stay in insertion order,
    // as Music before Image does above; with it the model treats the node as a folder and sorts it
    // ahead of the files. It has to be set before the model next reads the tree.
    tree.setIcon(node, PreviewTree::kNewFolder);
  }
  tree.AddChildIfMissing(node, path.substr(pos));
}

// Folders come first and by name, numbers as numbers, wherever one comes in
// while a preview grows; files keep the order they came in.
TEST(PreviewModel, ShowsFoldersByNameWhereverTheyComeIn) {
  PreviewTree tree;
  PreviewModel model(tree);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QTreeView view;
  view.setModel(&model);
  std::vector<std::string> announced;
  announceInsertions(model, announced);
  tree.reset("/out");
  // December goes in before July, so insertion order would be wrong here. Plain text order would
  // be wrong too, since "12" sorts before "7" as characters.
  addInFolders(tree, "2023-12-1/b.txt");
  addInFolders(tree, "2023-7-14/a.txt");
  model.reset();
  const QModelIndex root = model.index(0, 0);
  EXPECT_EQ(shown(model), QStringLiteral("/out[2023-7-14[a.txt],2023-12-1[b.txt]]"));
  const QPersistentModelIndex december = model.index(1, 0, root);
  const QPersistentModelIndex a = model.index(0, 0, model.index(0, 0, root));
  view.expand(december);

  struct Step {
    std::vector<const char*> added;
    std::vector<std::string> announced;  // in the order announced
    const char* shown;
  };
  // Rows are placed one by one, and each position counts those placed before it. In the first step
  // "2023-10-2" lands at 1 and "loose.txt" at 3, behind three folders; "2023-8-1" then takes 1 and
  // pushes the rest down, so "later.txt" comes in at 5. Parents are handled in the order they
  // joined the tree, hence December's new file before the contents of the new October and August
  // folders.
  const Step steps[] = {
      {{"2023-10-2/c.txt", "loose.txt", "2023-8-1/d.txt", "later.txt", "2023-12-1/e.txt"},
       {"/out 1-1", "/out 3-3", "/out 1-1", "/out 5-5", "/out>2023-12-1 1-1", "/out>2023-10-2 0-0",
        "/out>2023-8-1 0-0"},
       "/out[2023-7-14[a.txt],2023-8-1[d.txt],2023-10-2[c.txt],2023-12-1[b.txt,e.txt],loose.txt,later.txt]"},
      // A folder among files that came before it goes before them.
      {{"2023-7-14/sub/f.txt", "2023-7-14/g.txt", "2023-1-1/h.txt"},
       {"/out 0-0", "/out>2023-7-14 0-0", "/out>2023-7-14 2-2", "/out>2023-7-14>sub 0-0",
        "/out>2023-1-1 0-0"},
       "/out[2023-1-1[h.txt],2023-7-14[sub[f.txt],a.txt,g.txt],2023-8-1[d.txt],2023-10-2[c.txt],"
       "2023-12-1[b.txt,e.txt],loose.txt,later.txt]"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    for (const char* p : s.added) addInFolders(tree, p);
    announced.clear();
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(announced, s.announced);
    EXPECT_EQ(shown(model), QString::fromLatin1(s.shown));
    EXPECT_EQ(textAt(model, december), QStringLiteral("2023-12-1"));
    EXPECT_TRUE(view.isExpanded(december));
    EXPECT_EQ(textAt(model, a), QStringLiteral("a.txt"));
  }
  // December began at row 1; two folders went ahead of it in the first step and "2023-1-1" in the
  // second, which makes 4. "a.txt" moved from 0 to 1 when "sub" came in before it.
  EXPECT_EQ(december.row(), 4);
  EXPECT_EQ(a.row(), 1);
  // Shown afresh, the same order.
  const QString grown = shown(model);
  // A reset lays out the whole tree at once, so this compares that path with the row-by-row
  // insertion. It comes last because it ends the persistent indexes.
  model.reset();
  EXPECT_EQ(shown(model), grown);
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
  // "sort" is only the beginning of an existing name and must still count as missing. The empty
  // text comes last: it leaves the root's caption empty, and the browsing check below relies on
  // that.
  for (const Case& c : {Case{home / "sort", 1}, Case{existing, 2}, Case{existing + "/new", 1}, Case{"", 1}}) {
    SCOPED_TRACE(c.typed);
    // No refresh is called after this, so the window itself has to carry the edit through to the
    // tree, the model and the tooltip.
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
  // Still the empty caption from the last typed case; had browsing updated the root, it would be
  // the chosen folder.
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
  // The list covers both clicks, so a single entry also shows that the missing folder was never
  // handed to the desktop.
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
  // The history builds up from step to step. "/srv/ab" begins with "/srv/a" yet must get an entry
  // of its own. The last step repeats "/srv/b", which moves from index 2 to the top while the list
  // stays at four entries.
  for (const Step& s :
       {Step{"/srv/A", "/srv/A"}, Step{"/srv/b", "/srv/b|/srv/A"}, Step{"/srv/a", "/srv/a|/srv/b|/srv/A"},
        Step{"/srv/ab", "/srv/ab|/srv/a|/srv/b|/srv/A"}, Step{"/srv/b", "/srv/b|/srv/ab|/srv/a|/srv/A"}}) {
    SCOPED_TRACE(s.text);
    location->setEditText(QString::fromLatin1(s.text));
    window->runView().addToLocationHistory(s.text);
    EXPECT_EQ(items(), QString::fromLatin1(s.history));
    // Reordering the items of a combo box can shift its current index and edit text, so both are
    // checked after each change.
    EXPECT_EQ(location->currentIndex(), 0);
    EXPECT_EQ(location->currentText(), QString::fromLatin1(s.text));
  }
}

// Through the window: categories by date come in the order of their days,
// and the root and the categories show whether they stand already.
TEST_F(WindowTest, PreviewShowsDaysInOrderAndWhatStandsAlready) {
  start();
  // Both times are noon UTC, which keeps the local date the same in time zones less than twelve
  // hours away from UTC.
  for (const auto& [name, when] : {std::pair{"a.txt", 1701432000L},     // 2023-12-01
                                   std::pair{"b.txt", 1689336000L},     // 2023-07-14
                                   std::pair{"c.txt", 1689336000L}}) {  // 2023-07-14
    ASSERT_TRUE(setTimes(home.write(std::string("in/") + name), when, when));
  }
  desktop.folders = {home / "in"};
  child<QAbstractButton>(kAddFolderButton)->click();
  selectNode("by file date");
  // The date boxes are set one way or the other, so the expected "2023-7-14", with year, unpadded
  // month and day, does not hang on their initial state.
  for (const char* box : {kByYearBox, kByMonthBox, kByDayBox, kNumberMonthBox})
    child<QCheckBox>(box)->setChecked(true);
  for (const char* box : {kByWeekBox, kByHourBox, kGroupedBox, kAbbrMonthBox})
    child<QCheckBox>(box)->setChecked(false);
  child<QComboBox>(kTimeKindList)->setCurrentIndex(2);  // last write
  auto* location = child<QComboBox>(kResultLocation);
  PreviewModel& model = window->previewModel();
  // QIcon has no equality operator, so icons are drawn at 16 pixels and compared as images.
  const auto picture = [&](const QModelIndex& i) {
    return model.data(i, Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
  };

  location->setEditText(QString::fromStdString(home / "sorted"));
  child<QToolButton>(kPreviewButton)->click();
  // Lets events still queued after the click be handled before the model is read.
  QApplication::processEvents();
  const QModelIndex root = model.index(0, 0);
  ASSERT_EQ(model.rowCount(root), 2);
  EXPECT_EQ(textAt(model, model.index(0, 0, root)), QStringLiteral("2023-7-14"));
  EXPECT_EQ(model.rowCount(model.index(0, 0, root)), 2);
  EXPECT_EQ(textAt(model, model.index(1, 0, root)), QStringLiteral("2023-12-1"));
  EXPECT_EQ(state->Preview.icon(state->Preview.root()), PreviewTree::kNewFolder);
  const QImage newFolder = picture(root);
  EXPECT_EQ(picture(model.index(0, 0, root)), newFolder) << "a category the run will make";

  // This makes "sorted" as well as the December folder, so in the second preview the root and
  // December should look existing while July is still to be made.
  home.mkdir("sorted/2023-12-1");
  child<QToolButton>(kPreviewButton)->click();
  QApplication::processEvents();
  // Fetched anew, because the second preview may reset the model and an index from before a reset
  // must not be used.
  const QModelIndex again = model.index(0, 0);
  EXPECT_EQ(state->Preview.icon(state->Preview.root()), PreviewTree::kFolder);
  const QImage standing = picture(again);
  EXPECT_NE(standing, newFolder);
  EXPECT_EQ(textAt(model, model.index(0, 0, again)), QStringLiteral("2023-7-14"));
  EXPECT_EQ(picture(model.index(0, 0, again)), newFolder);
  EXPECT_EQ(textAt(model, model.index(1, 0, again)), QStringLiteral("2023-12-1"));
  EXPECT_EQ(picture(model.index(1, 0, again)), standing);
}

// A run after a preview gives every file the very name the preview showed.
struct NamesCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  std::vector<std::string> there;  // in the result location; a folder's name ends in "/"
  std::vector<std::string> given;  // in the source folder
  std::set<std::string> shown;     // "Category/name"
};

class PreviewThenRun : public WindowTest, public ::testing::WithParamInterface<NamesCase> {
 protected:
  // `root` is simply put in front of each name, so it must end in a slash.
  static void make(const TempDir& home, const std::string& root, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      if (n.ends_with('/')) {
        home.mkdir(root + n);
      } else {
        // Each file's content is its own relative name, so files of the same name in different
        // folders differ in content.
        home.write(root + n, n);
      }
    }
  }
  // "Category/name" of each item the preview shows, a page's folder beside its page.
  static std::set<std::string> previewed(const PreviewModel& model) {
    // A row below an item is listed under the category and not under the item. That flattens a
    // page's nested folder to the place it has on disk, so the result can be compared with
    // `entries`.
    std::set<std::string> out;
    const QModelIndex root = model.index(0, 0);
    for (int c = 0; c < model.rowCount(root); ++c) {
      const QModelIndex category = model.index(c, 0, root);
      const std::string folder = textAt(model, category).toStdString() + "/";
      for (int i = 0; i < model.rowCount(category); ++i) {
        const QModelIndex item = model.index(i, 0, category);
        out.insert(folder + textAt(model, item).toStdString());
        for (int f = 0; f < model.rowCount(item); ++f)
          out.insert(folder + textAt(model, model.index(f, 0, item)).toStdString());
      }
    }
    return out;
  }
  // "Category/name" of each entry in the categories of `root`.
  static std::set<std::string> entries(const std::string& root) {
    // Looks exactly two levels deep. Each entry directly in `root` must be a directory, as
    // iterating over a plain file throws. A folder inside a category counts by its name, and its
    // contents are not listed.
    std::set<std::string> out;
    for (const auto& category : std::filesystem::directory_iterator(root)) {
      for (const auto& entry : std::filesystem::directory_iterator(category.path()))
        out.insert(category.path().filename().string() + "/" + entry.path().filename().string());
    }
    return out;
  }
};

TEST_P(PreviewThenRun, GivesTheNamesThePreviewShowed) {
  const NamesCase& c = GetParam();
  start();
  const std::string out = home.mkdir("out");
  make(home, "out/", c.there);
  make(home, "in/", c.given);
  // Taken before the preview, this snapshot serves twice: to show that the preview changed no
  // entries, and to tell later what the run added.
  const std::set<std::string> before = entries(out);
  desktop.folders = {home / "in"};
  child<QAbstractButton>(kAddFolderButton)->click();
  selectNode("by file type");
  for (const char* box : {kMusicBox, kImageBox, kVideoBox, kProgramBox, kDocumentBox, kIncludeSubfoldersBox})
    child<QCheckBox>(box)->setChecked(true);
  child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(out));

  child<QToolButton>(kPreviewButton)->click();
  QApplication::processEvents();
  const std::set<std::string> shownNames = previewed(window->previewModel());
  EXPECT_EQ(entries(out), before) << "the preview touches nothing";
  EXPECT_EQ(shownNames, c.shown);

  desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
  // The disk is read right after this, without processing events, so the run has to be finished
  // when `click()` returns.
  child<QToolButton>(kRunButton)->click();
  std::set<std::string> placed;
  for (const std::string& e : entries(out)) {
    // Only new names count as placed. If the run overwrote an entry that stood there before, its
    // name would be left out here and the comparison with the preview would fail.
    if (!before.count(e)) placed.insert(e);
  }
  EXPECT_EQ(placed, shownNames);
}

// Numbers go up to the first free name: with "a.mp3" and "a(1).mp3" taken, the next is "a(2).mp3".
// A page and its folder are renamed together, and as "p(1)_files" is taken too, the folder becomes
// "p(1)_files (2)". "IMG_1.JPG" is free itself, but its sidecar's name is taken, so both move to
// "(1)" and remain a pair.
INSTANTIATE_TEST_SUITE_P(
    Clashes, PreviewThenRun,
    ::testing::Values(NamesCase{"with_a_file_there",
                                {"Music files/a.mp3", "Music files/a(1).mp3"},
                                {"a.mp3", "b.mp3", "x.zip"},
                                {"Music files/a(2).mp3", "Music files/b.mp3", "Program files/x.zip"}},
                      NamesCase{"of_items_with_each_other",
                                {},
                                {"a.mp3", "1/a.mp3", "2/a.mp3", "2/b.txt"},
                                {"Music files/a.mp3", "Music files/a(1).mp3", "Music files/a(2).mp3",
                                 "Document file/b.txt"}},
                      NamesCase{
                          "of_a_page_and_its_folder",
                          {"Document file/p.html", "Document file/p(1)_files/"},
                          {"p.html", "p_files/x.png", "q.txt"},
                          {"Document file/p(1).html", "Document file/p(1)_files (2)", "Document file/q.txt"}},
                      NamesCase{"of_a_photo_and_its_sidecar",
                                {"Image files/IMG_1.xmp", "Image files/IMG_2.JPG"},
                                {"IMG_1.JPG", "IMG_1.xmp", "IMG_2.JPG", "1/IMG_2.JPG"},
                                {"Image files/IMG_1(1).JPG", "Image files/IMG_1(1).xmp",
                                 "Image files/IMG_2(1).JPG", "Image files/IMG_2(2).JPG"}}),
    [](const auto& info) { return std::string(info.param.what); });
}  // namespace
}  // namespace orvella::test
