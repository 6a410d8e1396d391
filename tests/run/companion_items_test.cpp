// A photo and its companion both given as items of their own: once the
// photo has decided for its group, the companion given too is not taken
// again on its own, whether the group went or stayed.
#include <ostream>

#include "commands_fixture.h"

namespace orvella {
namespace {

using Files = std::map<std::string, std::string>;
using Identical = EngineOptions::Identical;

struct ItemsCase {
  const char* what;
  std::vector<std::string> given;  // names in "in/", in the order given
  bool imageTicked;
  bool identicalThere;  // the result holds the photo's very bytes already
  std::vector<std::string> preview;
  Files movedOut;  // what the run adds to the result
};

void PrintTo(const ItemsCase& c, std::ostream* os) { *os << c.what; }

const ItemsCase kItemsCases[] = {
    {"companion_first",
     {"IMG_1.xmp", "IMG_1.JPG"},
     true,
     false,
     {"Image files/IMG_1.JPG", "Image files/IMG_1.xmp"},
     {{"Image files/IMG_1.JPG", "IMG_1.JPG"}, {"Image files/IMG_1.xmp", "IMG_1.xmp"}}},
    {"companion_after",
     {"IMG_1.JPG", "IMG_1.xmp"},
     true,
     false,
     {"Image files/IMG_1.JPG", "Image files/IMG_1.xmp"},
     {{"Image files/IMG_1.JPG", "IMG_1.JPG"}, {"Image files/IMG_1.xmp", "IMG_1.xmp"}}},
    {"photo_left_by_its_type", {"IMG_1.xmp", "IMG_1.JPG"}, false, false, {}, {}},
    {"photo_identical_and_left",
     {"IMG_1.xmp", "IMG_1.JPG"},
     true,
     true,
     {"Image files/IMG_1.JPG", "Image files/IMG_1.xmp"},
     {}},
};

class CompanionItems : public test::CommandsFixture, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(CompanionItems, GoOrStayWithTheirPhotoOnly) {
  const ItemsCase& c = GetParam();
  // A sidecar on its own would have a category of its own.
  opts.value.categories[Document].checked = true;
  opts.value.categories[Document].list = "xmp";
  opts.value.categories[Image].checked = c.imageTicked;
  opts.value.identical = Identical::Skip;
  for (const char* name : {"IMG_1.JPG", "IMG_1.xmp"}) dir.write(std::string("in/") + name, name);
  Files there;
  if (c.identicalThere) {
    dir.write("out/Image files/IMG_1.JPG", "IMG_1.JPG");
    there["Image files/IMG_1.JPG"] = "IMG_1.JPG";
  }
  view.sources.clear();
  for (const std::string& name : c.given) view.sources.push_back(dir / ("in/" + name));

  commands.PreviewCommand();
  EXPECT_EQ(previewLeaves(), c.preview) << c.what;

  runNow();
  Files out = there;
  out.insert(c.movedOut.begin(), c.movedOut.end());
  EXPECT_EQ(filesIn(dir / "out"), out) << c.what;
  EXPECT_EQ(state.ClassifiedCount, static_cast<int>(c.movedOut.size())) << c.what;
  undoNow();
  EXPECT_EQ(filesIn(dir / "in"), (Files{{"IMG_1.JPG", "IMG_1.JPG"}, {"IMG_1.xmp", "IMG_1.xmp"}})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanionItems, ::testing::ValuesIn(kItemsCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Items given one by one from a folder of many photos each find their own
// group among the folder's sorted names.
using CompanionItemsMany = test::CommandsFixture;

TEST_F(CompanionItemsMany, EachFindsItsOwnGroup) {
  view.sources.clear();
  for (int i = 0; i < 2500; ++i) {
    const std::string name = "in/IMG_" + std::to_string(100000 + i);
    view.sources.push_back(dir.write(name + ".JPG"));
    view.sources.push_back(dir.write(name + ".xmp"));
  }
  runNow();
  EXPECT_EQ(state.ClassifiedCount, 5000);
  const Files out = filesIn(dir / "out");
  ASSERT_EQ(out.size(), 5000u);
  for (const auto& [path, content] : out) EXPECT_EQ(path.rfind("Image files/IMG_", 0), 0u) << path;
}

}  // namespace
}  // namespace orvella
