/*
 * Runs the engine in preview mode over temporary folders and checks which items a walk offers and
 * under which names and folders the preview tree shows them. The tests set options and state, scan
 * a folder or classify single items, then read state.Preview. Tree, counters and stop flag live in
 * the shared state and outlast a scan, so a test that makes several passes resets what it needs in
 * between. The last test also makes a real run after the preview and compares the names.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine_fixture.h"
#include "platform/text.h"
#include "support/removable_volume.h"

namespace orvella {
namespace {

using test::EngineFixture;
using test::exists;

// The walk in preview: what it offers shows up as leaves of the preview tree.
struct WalkFixture : EngineFixture {
  // Puts one file at each of three depths, so the names offered tell how far a walk went.
  WalkFixture() {
    state.PreviewMode = true;
    state.ClassificationMode = "name";
    state.Preview.reset("[Target Folder]");
    dir.write("in/top.txt");
    dir.write("in/sub/inner.txt");
    dir.write("in/sub/deeper/deep.txt");
  }
  // A node without children is an offered item, be it a file or a folder, while category folders
  // have children and drop out. The names are sorted because the order in which a folder is listed
  // is not fixed.
  std::vector<std::string> leaves() {
    std::vector<std::string> out;
    const PreviewTree& t = state.Preview;
    for (std::size_t i = 1; i < t.nodeCount(); ++i) {
      if (t.childCount(static_cast<PreviewTree::NodeId>(i)) == 0) out.push_back(t.text(static_cast<PreviewTree::NodeId>(i)));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(WalkFixture, OptionTable) {
  struct Case { bool only, folderName, sub; std::vector<std::string> offered; };
  // The flags are in the order of the fields. Row three offers "sub" as an item without entering
  // it, and row four offers it and enters it as well. With only set, the direct subfolders are
  // offered and nothing else, whatever the other two flags say: "top.txt" is left out and "deeper"
  // is not reached.
  const Case cases[] = {
      {false, false, false, {"top.txt"}},
      {false, false, true, {"deep.txt", "inner.txt", "top.txt"}},
      {false, true, false, {"sub", "top.txt"}},
      {false, true, true, {"deep.txt", "deeper", "inner.txt", "sub", "top.txt"}},
      {true, false, true, {"sub"}},
      {true, true, false, {"sub"}},
  };
  for (const Case& c : cases) {
    // Without a fresh tree the leaves of the row before would still be there and spoil the
    // comparison.
    state.Preview.reset("[Target Folder]");
    opts.value.onlySubfolders = c.only;
    opts.value.includeFolderName = c.folderName;
    opts.value.includeSubfolders = c.sub;
    engine.ScanFolder(dir / "in");
    EXPECT_EQ(leaves(), c.offered) << c.only << c.folderName << c.sub;
  }
}

// The folder's name alone decides, as no page lies next to these folders. An ending of "_files" or
// ".files" in any case keeps the walk out, even when nothing precedes it, but the separator is
// needed: plain "files" is entered.
TEST_F(WalkFixture, CompanionFoldersAreNeverEntered) {
  opts.value.includeSubfolders = true;
  for (const char* name : {"page_files", "Page_Files", "page.FILES", "files", "_files"}) {
    dir.write(std::string("in/") + name + "/in-" + name + ".txt");
  }
  engine.ScanFolder(dir / "in");
  const auto l = leaves();
  auto has = [&](const std::string& n) { return std::find(l.begin(), l.end(), n) != l.end(); };
  EXPECT_TRUE(has("in-files.txt"));
  for (const char* name : {"page_files", "Page_Files", "page.FILES", "_files"}) {
    EXPECT_FALSE(has(std::string("in-") + name + ".txt")) << name;
  }
}

TEST_F(WalkFixture, FolderLinkLoopEnds) {
  opts.value.includeSubfolders = true;
  opts.value.includeFolderName = true;
  // The link points back to the folder being scanned, so a walk that followed it would go from in
  // to sub to loop and round again. The one "top.txt" shows that it was not entered.
  ASSERT_EQ(::symlink((dir / "in").c_str(), (dir / "in/sub/loop").c_str()), 0);
  engine.ScanFolder(dir / "in");
  const auto l = leaves();
  EXPECT_NE(std::find(l.begin(), l.end(), "loop"), l.end()) << "a folder link is offered as a folder";
  EXPECT_EQ(std::count(l.begin(), l.end(), "top.txt"), 1);
}

// Builds a chain of 20 nested folders with one file in each, next to the three files of the
// fixture. The stop is set at the 12th checkpoint, deep enough that several levels may be open,
// and each of them has to end without offering the rest.
TEST_F(WalkFixture, StopDuringADeepWalkEndsEveryLevel) {
  opts.value.includeSubfolders = true;
  std::string deep = "in";
  for (int i = 0; i < 20; ++i) {
    deep += "/d";
    dir.write(deep + "/f" + std::to_string(i) + ".txt");
  }
  int seen = 0;
  host.onCheckpoint = [&] {
    if (++seen == 12) state.StopRequested = true;
  };
  const int before = state.ItemCount;
  engine.ScanFolder(dir / "in");
  const int offered = state.ItemCount - before;
  EXPECT_GT(offered, 0);
  EXPECT_LT(offered, 12);
  // The hook is removed but StopRequested stays set, since nothing here clears it. The second scan
  // therefore shows that the flag alone holds everything back.
  host.onCheckpoint = nullptr;
  const int atStop = state.ItemCount;
  engine.ScanFolder(dir / "in");
  EXPECT_EQ(state.ItemCount, atStop) << "nothing is offered once the stop is set";
}

// An option changed while the window had its turn applies from the next item.
TEST_F(WalkFixture, OptionsChangedAtACheckpointApplyToTheNextItem) {
  state.ClassificationMode = "type";
  dir.write("in4/one.mp3");
  dir.write("in4/two.mp3");
  host.onCheckpoint = [&] {
    // The name changes once the first item is counted. That item stays under "Music files" and the
    // second opens "Songs", whichever of the two files is listed first.
    if (state.ItemCount == 1) opts.value.categories[Music].name = "Songs";
  };
  engine.ScanFolder(dir / "in4");
  const PreviewTree& t = state.Preview;
  ASSERT_EQ(t.childCount(t.root()), 2u);
  EXPECT_EQ(t.text(t.child(t.root(), 0)), "Music files");
  EXPECT_EQ(t.text(t.child(t.root(), 1)), "Songs");
}

TEST_F(WalkFixture, PreviewTreeShapeCountsAndLimit) {
  state.ClassificationMode = "type";
  // With everyType on, a level for the type lies between the category and its files, which is why
  // the two leaves are looked up below txt and not below doc.
  opts.value.everyType = true;
  dir.write("in2/1/a.txt");
  dir.write("in2/2/a.txt");
  dir.write("in2/1/s.mp3");
  engine.ClassifyItem(dir / "in2/1/a.txt", true);
  engine.ClassifyItem(dir / "in2/2/a.txt", true);
  engine.ClassifyItem(dir / "in2/1/s.mp3", true);
  const PreviewTree& t = state.Preview;
  ASSERT_EQ(t.childCount(t.root()), 2u);
  const auto doc = t.child(t.root(), 0);
  EXPECT_EQ(t.text(doc), "Document file");
  ASSERT_EQ(t.childCount(doc), 1u);
  const auto txt = t.child(doc, 0);
  ASSERT_EQ(t.childCount(txt), 2u) << "two a.txt give two leaves";
  EXPECT_EQ(t.text(t.child(txt, 0)), "a.txt");
  EXPECT_EQ(t.text(t.child(txt, 1)), "a(1).txt") << "the second as the run will number it";
  EXPECT_EQ(host.status[1], "Files: 3, Categories: 2");
  EXPECT_EQ(state.NumberFolderFill, 3);
  EXPECT_TRUE(exists(dir / "in2/1/a.txt")) << "a preview touches nothing";

  // Limit 3: items 1 to 3 are shown, the 4th stops the pass.
  state.resetPass();
  // A new tree goes with the reset counters, so that the limit counts from zero. The loop offers
  // five files: f0 to f2 are counted, f3 sets the stop, and f4 must not raise ItemCount above 3
  // either.
  state.Preview.reset("root");
  opts.value.limitPreview = true;
  opts.value.previewLimit = 3;
  for (int i = 0; i < 5; ++i) engine.ClassifyItem(dir.write("in3/f" + std::to_string(i) + ".txt"), true);
  EXPECT_TRUE(state.StopRequested);
  EXPECT_EQ(state.ItemCount, 3);
}

// The preview shows each item under the name the run will give it: names
// that stand in the result location and names given to earlier items of
// the same preview are taken, a photo's group takes one clash number, and a
// saved page's folder goes under the page, named after it.
struct PreviewNaming : EngineFixture {
  PreviewNaming() {
    state.PreviewMode = true;
    state.Preview.reset("out");
    opts.value.categories[Image].checked = true;
    opts.value.includeSubfolders = true;
  }
  // Makes files, and folders where a name ends in "/", below `root`.
  static void make(const test::TempDir& place, const std::string& root,
                   const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      if (n.ends_with('/')) {
        place.mkdir(root + n);
      } else {
        place.write(root + n);
      }
    }
  }
  // Every node below the root as its path, in the order shown; a folder's ends in "/".
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    const PreviewTree& t = state.Preview;
    // A lambda cannot name itself, so it gets itself as the first argument in order to recurse.
    const auto walk = [&](const auto& self, PreviewTree::NodeId node, const std::string& at) -> void {
      for (const PreviewTree::NodeId c : t.shownChildren(node)) {
        const std::string path = at + t.text(c) + (t.isFolder(c) ? "/" : "");
        out.push_back(path);
        // A folder's path already ends in a slash. A saved page is no folder but can have a child,
        // so the slash is added just for what lies below it: "p.html" is followed by
        // "p.html/p_files/".
        self(self, c, t.isFolder(c) ? path : path + "/");
      }
    };
    walk(walk, t.root(), "");
    return out;
  }
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(PreviewNaming, NamesAreTheRunsNames) {
  struct Case {
    const char* what;
    std::vector<std::string> there;  // in the result location
    std::vector<std::string> given;  // in the source folder
    std::vector<std::string> shown;  // sorted
  };
  // Files are numbered (1), (2) and so on, folders " (2)" onward. With a.mp3 and a(1).mp3 there,
  // two new a.mp3 become a(2) and a(3), while A.MP3 keeps its name because it differs from A.mp3
  // in case. A group needs a number free for all its members: IMG_1(1).JPG would be free, but
  // IMG_1(1).JPG.xmp is taken, so photo and sidecar both get (2). A page renamed to p(1).html has
  // its folder renamed to p(1)_files.
  const Case cases[] = {
      {"a file there", {"Music files/a.mp3"}, {"a.mp3"}, {"Music files/", "Music files/a(1).mp3"}},
      {"a folder there", {"Music files/a.mp3/"}, {"a.mp3"}, {"Music files/", "Music files/a(1).mp3"}},
      {"numbers there go on being counted",
       {"Music files/a.mp3", "Music files/a(1).mp3", "Music files/A.mp3"},
       {"a.mp3", "1/a.mp3", "A.MP3"},
       {"Music files/", "Music files/A.MP3", "Music files/a(2).mp3", "Music files/a(3).mp3"}},
      {"items of one preview",
       {},
       {"a.mp3", "1/a.mp3", "2/a.mp3", "3/README.txt", "4/README.txt"},
       {"Document file/", "Document file/README(1).txt", "Document file/README.txt", "Music files/",
        "Music files/a(1).mp3", "Music files/a(2).mp3", "Music files/a.mp3"}},
      {"a saved page with its folder",
       {},
       {"p.html", "p_files/x.png", "q.htm", "q.files/y.png"},
       {"Document file/", "Document file/p.html", "Document file/p.html/p_files/", "Document file/q.htm",
        "Document file/q.htm/q.files/"}},
      {"a saved page whose name is taken",
       {"Document file/p.html"},
       {"p.html", "p_files/x.png"},
       {"Document file/", "Document file/p(1).html", "Document file/p(1).html/p(1)_files/"}},
      {"a saved page whose folder's name is taken",
       {"Document file/p_files/"},
       {"p.html", "p_files/x.png"},
       {"Document file/", "Document file/p.html", "Document file/p.html/p_files (2)/"}},
      {"a folder named like the page",
       {"Document file/p.html/"},
       {"p.html", "p_files/x.png"},
       {"Document file/", "Document file/p(1).html", "Document file/p(1).html/p(1)_files/"}},
      {"a photo whose sidecar's name is taken",
       {"Image files/IMG_1.xmp"},
       {"IMG_1.JPG", "IMG_1.xmp", "IMG_1.JPG.xmp"},
       {"Image files/", "Image files/IMG_1(1).JPG", "Image files/IMG_1(1).JPG.xmp",
        "Image files/IMG_1(1).xmp"}},
      {"a photo whose name is taken",
       {"Image files/IMG_1.JPG", "Image files/IMG_1(1).JPG.xmp"},
       {"IMG_1.JPG", "IMG_1.JPG.xmp"},
       {"Image files/", "Image files/IMG_1(2).JPG", "Image files/IMG_1(2).JPG.xmp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folders, so files of one case cannot take names in the next.
    test::TempDir place;
    const std::string in = place.mkdir("in"), out = place.mkdir("out");
    make(place, "out/", c.there);
    make(place, "in/", c.given);
    // Listed after the prepared files are made and before the scan, so any difference later would
    // come from the preview itself.
    const std::vector<std::string> before = test::listTree(out);
    state.resetPass();
    state.PreviewMode = true;
    state.ResultRoot = out + "/";
    state.Preview.reset(out);
    engine.ScanFolder(in);
    engine.finishItems();
    EXPECT_EQ(sorted(shown()), c.shown);
    EXPECT_EQ(test::listTree(out), before) << "a preview touches nothing";
  }
}

TEST_F(PreviewNaming, FoldersAreNumberedLikeFoldersAndItemsInPlaceKeepTheirNames) {
  state.ClassificationMode = "name";
  opts.value.includeFolderName = true;
  // The fixture turns this on; it is off here so that in/sub is offered as one item by its own
  // name.
  opts.value.includeSubfolders = false;
  dir.mkdir("out/S/sub");
  dir.mkdir("out/S/sub (2)");
  dir.mkdir("in/sub");
  dir.write("out/M/music.mp3");
  dir.write("out/M/mine.txt");
  dir.write("in/mine.txt");
  engine.ScanFolder(dir / "in");
  engine.ScanFolder(dir / "out/M");  // already in its category folder: stays as it is
  engine.finishItems();
  // "sub" and "sub (2)" stand in out/S, so the new folder becomes "sub (3)". The mine.txt from in
  // meets the one in out/M and becomes mine(1).txt. The two files scanned inside out/M are already
  // where they belong, so they do not clash with themselves.
  EXPECT_EQ(sorted(shown()), (std::vector<std::string>{"M/", "M/mine(1).txt", "M/mine.txt", "M/music.mp3",
                                                       "S/", "S/sub (3)"}));
}

// A category folder that stands shows as one; one the run will make shows
// as new, level by level; categories come in natural order.
TEST_F(PreviewNaming, CategoriesShowWhetherTheyStandAndComeInNaturalOrder) {
  state.ClassificationMode = "date";
  // Grouped splits a date key into nested folders for year, month and day, so each level can stand
  // or be new on its own.
  opts.value.grouped = true;
  dir.mkdir("out/2023");
  dir.mkdir("out/2024/12/1");
  // Midday in UTC is the same day in every time zone people live in.
  for (const auto& [name, when] : {std::pair{"a.txt", 1689336000L},     // 2023-07-14
                                   std::pair{"b.txt", 1701432000L},     // 2023-12-01
                                   std::pair{"c.txt", 1733054400L},     // 2024-12-01
                                   std::pair{"d.txt", 1104580800L}}) {  // 2005-01-01
    ASSERT_TRUE(test::setTimes(dir.write(std::string("in/") + name), when, when));
  }
  engine.ScanFolder(dir / "in");
  // Left unsorted on purpose, since the order is what is tested: month 7 comes before 12, where a
  // plain text comparison would put "12" first.
  EXPECT_EQ(shown(), (std::vector<std::string>{"2005/", "2005/1/", "2005/1/1/", "2005/1/1/d.txt", "2023/",
                                               "2023/7/", "2023/7/14/", "2023/7/14/a.txt", "2023/12/",
                                               "2023/12/1/", "2023/12/1/b.txt", "2024/", "2024/12/",
                                               "2024/12/1/", "2024/12/1/c.txt"}));
  const PreviewTree& t = state.Preview;
  // Follows the names down from the root and gives the icon of the last node, or -1 if there is
  // none. It reads state.Preview through a reference, so the same helper serves the second scan
  // further down.
  const auto at = [&](std::initializer_list<const char*> path) {
    PreviewTree::NodeId n = t.root();
    for (const char* level : path) n = t.findChild(n, level);
    return n == PreviewTree::kNone ? -1 : t.icon(n);
  };
  EXPECT_EQ(at({"2005"}), PreviewTree::kNewFolder);
  EXPECT_EQ(at({"2005", "1", "1"}), PreviewTree::kNewFolder);
  EXPECT_EQ(at({"2023"}), PreviewTree::kFolder);
  // The year 2023 stands but its month does not, so the parent shows as a present folder and the
  // child as a new one.
  EXPECT_EQ(at({"2023", "7"}), PreviewTree::kNewFolder);
  EXPECT_EQ(at({"2024", "12", "1"}), PreviewTree::kFolder);
  EXPECT_EQ(at({"2024", "12", "1", "c.txt"}), PreviewTree::kByName);

  // Without a result location that stands, every folder is new.
  state.resetPass();
  state.ResultRoot = dir / "missing/";
  state.Preview.reset("missing");
  engine.ScanFolder(dir / "in");
  EXPECT_EQ(at({"2023"}), PreviewTree::kNewFolder);
  EXPECT_EQ(at({"2024", "12", "1"}), PreviewTree::kNewFolder);
}

// On a stick whose names differ only in case are one name (FAT), the
// preview numbers as the run does there, and a run after it gives every file
// the name the preview showed.
TEST_F(PreviewNaming, WhereCaseDoesNotCountNeitherDoesItForTheNames) {
  test::RemovableVolume stick(dir, test::RemovableVolume::Kind::Fat);
  ORVELLA_REQUIRE_VOLUME(stick);
  const std::string out = stick / "Sorted";
  // The folder is made through dir and looked up through stick, so the check that follows proves
  // that both paths lead to the same volume before anything relies on it.
  dir.mkdir("fat/Sorted/Music files");
  ASSERT_TRUE(test::exists(stick / "Sorted/Music files"));
  std::ofstream(stick / "Sorted/Music files/A.mp3") << "there";
  // On this volume a.mp3 clashes with the A.mp3 already there, and B.mp3 with b.mp3, while c.MP3
  // meets nothing.
  for (const char* name : {"a.mp3", "1/B.mp3", "2/b.mp3", "3/c.MP3"})
    dir.write(std::string("in/") + name, name);
  state.ResultRoot = out + "/";
  state.Preview.reset(out);
  engine.ScanFolder(dir / "in");
  engine.finishItems();
  // Which of B.mp3 and b.mp3 comes first, and so which gets the number, depends on the order the
  // folders are listed in. The fixed list is therefore compared in lower case, and the names as
  // shown are kept for the comparison with the run.
  std::set<std::string> previewed, lower;
  for (const std::string& path : shown()) {
    if (path.ends_with('/')) continue;
    previewed.insert(path);
    lower.insert(text::fullLower(path));
  }
  EXPECT_EQ(lower, (std::set<std::string>{"music files/a(1).mp3", "music files/b(1).mp3", "music files/b.mp3",
                                          "music files/c.mp3"}));

  // The preview left the sources in place, so the run can scan the same folder. The counters are
  // reset and PreviewMode is switched off before it starts.
  state.resetPass();
  state.PreviewMode = false;
  engine.ScanFolder(dir / "in");
  engine.finishItems();
  engine.finishPendingMoves(false);
  std::set<std::string> placed;
  for (const auto& e : std::filesystem::directory_iterator(stick / "Sorted/Music files")) {
    const std::string name = e.path().filename().string();
    // A.mp3 was there before the run and is not among the previewed items, so it has to stay out
    // of the set.
    if (name != "A.mp3") placed.insert("Music files/" + name);
  }
  // Compared in exact case, so the run must also have given the number to the same one of B.mp3
  // and b.mp3 as the preview did.
  EXPECT_EQ(placed, previewed);
}

}  // namespace
}  // namespace orvella
