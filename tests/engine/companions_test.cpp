/*
 * Checks how the names of one folder are sorted into groups of a main file and the companions that
 * travel with it, and how a clash number is worked into their names. findGroups takes the whole
 * list and answers with indexes into it, so the tests turn every entry back into a name before
 * comparing. The stem end reported with each member is then what numberedName needs to place the
 * number. No files are touched: everything is decided from the text of the names.
 */
#include "engine/companions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace orvella {
namespace {

// One folder's names and the groups expected among them: each main file
// with its companions; every other name is an ordinary file.
struct GroupCase {
  const char* what;
  std::vector<std::string> names;
  std::map<std::string, std::vector<std::string>> groups;
};

// The rows cover both directions: which names belong together, and which file leads. In these
// cases a still leads before a RAW or a movie, and a RAW before a movie, whatever order the names
// come in. An empty map means that no group may be reported, neither for a lone picture nor for a
// companion without its main file.
const GroupCase kGroupCases[] = {
    {"sidecars of each kind",
     {"IMG_1.JPG", "IMG_1.xmp", "IMG_1.JPG.xmp", "IMG_1.AAE", "IMG_1.THM", "IMG_1.LRV", "IMG_1.SRT",
      "other.xmp"},
     {{"IMG_1.JPG", {"IMG_1.xmp", "IMG_1.JPG.xmp", "IMG_1.AAE", "IMG_1.THM", "IMG_1.LRV", "IMG_1.SRT"}}}},
    {"case differs", {"IMG_1.JPG", "img_1.xmp"}, {{"IMG_1.JPG", {"img_1.xmp"}}}},
    {"a Live pair: the still leads", {"IMG_2.MOV", "IMG_2.HEIC"}, {{"IMG_2.HEIC", {"IMG_2.MOV"}}}},
    {"RAW and JPEG: the JPEG leads, the RAW's sidecar follows",
     {"DSC_3.NEF", "DSC_3.NEF.xmp", "DSC_3.JPG"},
     {{"DSC_3.JPG", {"DSC_3.NEF", "DSC_3.NEF.xmp"}}}},
    {"a RAW leads before a movie", {"C4.MP4", "C4.CR3"}, {{"C4.CR3", {"C4.MP4"}}}},
    {"a movie with its thumbnail and proxy",
     {"GX5.MP4", "GX5.THM", "GX5.LRV"},
     {{"GX5.MP4", {"GX5.THM", "GX5.LRV"}}}},
    {"export json, plain and supplemental",
     {"a.jpg", "a.jpg.json", "b.png", "b.png.supplemental-metadata.json", "c.heic", "c.heic.supplemen.json"},
     {{"a.jpg", {"a.jpg.json"}},
      {"b.png", {"b.png.supplemental-metadata.json"}},
      {"c.heic", {"c.heic.supplemen.json"}}}},
    {"export json of a numbered picture",
     {"d(1).jpg", "d.jpg(1).json", "d.jpg"},
     {{"d(1).jpg", {"d.jpg(1).json"}}}},
    {"export json of a long name cut short",
     {"Screenshot_20200101-235959_Some_Application.jpg", "Screenshot_20200101-235959_Some_Applicati.json"},
     {{"Screenshot_20200101-235959_Some_Application.jpg",
       {"Screenshot_20200101-235959_Some_Applicati.json"}}}},
    {"a short cut-off name is no match", {"ab.jpg", "abc.jpg", "a.json"}, {}},
    {"edited versions a phone writes",
     {"IMG_1234.HEIC", "IMG_E1234.HEIC", "IMG_O1234.AAE", "IMG_1234.AAE"},
     {{"IMG_1234.HEIC", {"IMG_E1234.HEIC", "IMG_O1234.AAE", "IMG_1234.AAE"}}}},
    {"suffixed edited versions", {"P5.JPG", "P5_E.JPG", "P5_O.aae"}, {{"P5.JPG", {"P5_E.JPG", "P5_O.aae"}}}},
    {"a companion alone is ordinary", {"IMG_9.xmp", "IMG_9.AAE", "IMG_8.JPG"}, {}},
    {"a picture alone is ordinary", {"IMG_7.JPG", "IMG_77.JPG", "notes.txt"}, {}},
    {"no extension, dotfiles", {".xmp", "IMG", "IMG.xmp", ".jpg"}, {}},
};

class Groups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Groups, AreFoundByStemAndLedByTheRightFile) {
  const GroupCase& c = GetParam();
  std::map<std::string, std::vector<std::string>> found;
  for (const companions::Group& g : companions::findGroups(c.names)) {
    // entry is a position in the names passed in, so it is only meaningful together with that same
    // vector.
    std::vector<std::string>& list = found[c.names[g.main.entry]];
    for (const companions::Member& m : g.companions) list.push_back(c.names[m.entry]);
  }
  // The test parameter is const, so the expected map is copied before sorting. Sorting both sides
  // leaves the order of companions within a group open.
  auto expected = c.groups;
  for (auto& [main, list] : expected) std::sort(list.begin(), list.end());
  for (auto& [main, list] : found) std::sort(list.begin(), list.end());
  EXPECT_EQ(found, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Groups, ::testing::ValuesIn(kGroupCases));

TEST(CompanionNames, AClashNumberGoesAfterEachMembersStem) {
  // The first four names form one group led by the JPEG; "a.tar.gz" has no partner and must stay
  // out of it.
  const std::vector<std::string> names = {"IMG_1.JPG", "IMG_1.CR3", "IMG_1.JPG.xmp", "IMG_E1.JPG",
                                          "a.tar.gz"};
  const auto groups = companions::findGroups(names);
  ASSERT_EQ(groups.size(), 1u);
  std::map<std::string, std::string> numbered;
  // The number goes in at the member's own stem end, not before its last extension:
  // "IMG_1.JPG.xmp" is split after "IMG_1" and becomes "IMG_1(1).JPG.xmp". The edited version has
  // the longer stem "IMG_E1", so one position cannot serve the whole group.
  numbered[names[groups[0].main.entry]] =
      companions::numberedName(names[groups[0].main.entry], groups[0].main.stemEnd, 1);
  for (const companions::Member& m : groups[0].companions)
    numbered[names[m.entry]] = companions::numberedName(names[m.entry], m.stemEnd, 1);
  EXPECT_EQ(numbered, (std::map<std::string, std::string>{{"IMG_1.JPG", "IMG_1(1).JPG"},
                                                          {"IMG_1.CR3", "IMG_1(1).CR3"},
                                                          {"IMG_1.JPG.xmp", "IMG_1(1).JPG.xmp"},
                                                          {"IMG_E1.JPG", "IMG_E1(1).JPG"}}));
  // Number 0 stands for no clash and returns the name unchanged.
  EXPECT_EQ(companions::numberedName("x.xmp", 1, 0), "x.xmp");
}

TEST(CompanionKinds, AreToldByTheExtensionInAnyCase) {
  EXPECT_EQ(companions::kindOf("a.JPG"), companions::Kind::Still);
  EXPECT_EQ(companions::kindOf("a.Cr3"), companions::Kind::Raw);
  EXPECT_EQ(companions::kindOf("a.mov"), companions::Kind::Movie);
  EXPECT_EQ(companions::kindOf("a.JSON"), companions::Kind::Sidecar);
  EXPECT_EQ(companions::kindOf("a.txt"), companions::Kind::None);
  // Without a dot the whole text is a name, not an extension, even when it spells one.
  EXPECT_EQ(companions::kindOf("jpg"), companions::Kind::None);
}

}  // namespace
}  // namespace orvella
