#include <unistd.h>

#include <algorithm>

#include "engine_fixture.h"

namespace orvella {
namespace {

using test::EngineFixture;
using test::exists;

// The walk in preview: what it offers shows up as leaves of the preview tree.
struct WalkFixture : EngineFixture {
  WalkFixture() {
    state.PreviewMode = true;
    state.ClassificationMode = "name";
    state.Preview.reset("[Target Folder]");
    dir.write("in/top.txt");
    dir.write("in/sub/inner.txt");
    dir.write("in/sub/deeper/deep.txt");
  }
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
  const Case cases[] = {
      {false, false, false, {"top.txt"}},
      {false, false, true, {"deep.txt", "inner.txt", "top.txt"}},
      {false, true, false, {"sub", "top.txt"}},
      {false, true, true, {"deep.txt", "deeper", "inner.txt", "sub", "top.txt"}},
      {true, false, true, {"sub"}},
      {true, true, false, {"sub"}},
  };
  for (const Case& c : cases) {
    state.Preview.reset("[Target Folder]");
    opts.value.onlySubfolders = c.only;
    opts.value.includeFolderName = c.folderName;
    opts.value.includeSubfolders = c.sub;
    engine.ScanFolder(dir / "in");
    EXPECT_EQ(leaves(), c.offered) << c.only << c.folderName << c.sub;
  }
}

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
  ASSERT_EQ(::symlink((dir / "in").c_str(), (dir / "in/sub/loop").c_str()), 0);
  engine.ScanFolder(dir / "in");
  const auto l = leaves();
  EXPECT_NE(std::find(l.begin(), l.end(), "loop"), l.end()) << "a folder link is offered as a folder";
  EXPECT_EQ(std::count(l.begin(), l.end(), "top.txt"), 1);
}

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
  EXPECT_EQ(t.childCount(t.child(doc, 0)), 1u) << "two a.txt give one leaf";
  EXPECT_EQ(host.status[1], "Files: 3, Categories: 2");
  EXPECT_EQ(state.NumberFolderFill, 3);
  EXPECT_TRUE(exists(dir / "in2/1/a.txt")) << "a preview touches nothing";

  // Limit 3: items 1 to 3 are shown, the 4th stops the pass.
  state.resetPass();
  state.Preview.reset("root");
  opts.value.limitPreview = true;
  opts.value.previewLimit = 3;
  for (int i = 0; i < 5; ++i) engine.ClassifyItem(dir.write("in3/f" + std::to_string(i) + ".txt"), true);
  EXPECT_TRUE(state.StopRequested);
  EXPECT_EQ(state.ItemCount, 3);
}

}  // namespace
}  // namespace orvella
