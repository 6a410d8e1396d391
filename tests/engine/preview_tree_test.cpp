/*
 * Exercises the tree that holds a preview's categories and items, and the set of names used beside
 * it. Nodes are added below a parent and found again by parent and exact text, so adding the same
 * child twice must leave one node. Rows keep the order of arrival, while shownChildren gives a
 * separate view with folders first. reset starts the tree again with a lone root, and several
 * tests use it to show that nothing of the earlier content remains. The large tests push the
 * counts high enough to reach growth and memory reuse.
 */
#include "engine/preview_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/name_set.h"

namespace orvella {
namespace {

using NodeId = PreviewTree::NodeId;

// Reads the children by row, in order of arrival, and not in the order in which they are shown.
std::vector<std::string> childTexts(const PreviewTree& t, NodeId n) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < t.childCount(n); ++i) out.push_back(t.text(t.child(n, i)));
  return out;
}

TEST(PreviewTree, ChildrenKeepOrderAndExactTexts) {
  PreviewTree t;
  t.reset("/out");
  const NodeId jpg = t.FindOrAddChild(t.root(), "Jpg");
  const NodeId lower = t.FindOrAddChild(t.root(), "jpg");
  EXPECT_NE(jpg, lower) << "texts differing in case are two nodes";
  EXPECT_EQ(t.FindOrAddChild(t.root(), "Jpg"), jpg);

  std::string name = "b.jpg";
  t.AddChildIfMissing(jpg, name);
  // The same string object is overwritten between two calls. If the tree kept a reference to the
  // caller's text instead of its own copy, the first leaf would now read "a.jpg" too.
  name = "a.jpg";  // the caller's text changes before the tree looks again
  t.AddChildIfMissing(jpg, name);
  t.AddChildIfMissing(jpg, "b.jpg");
  t.AddChildIfMissing(lower, "b.jpg");  // the same text under another parent
  // The empty text is a child like any other: the first call adds it and the second finds it.
  t.AddChildIfMissing(jpg, "");
  t.AddChildIfMissing(jpg, "");

  EXPECT_EQ(childTexts(t, t.root()), (std::vector<std::string>{"Jpg", "jpg"}));
  EXPECT_EQ(childTexts(t, jpg), (std::vector<std::string>{"b.jpg", "a.jpg", ""}));
  EXPECT_EQ(childTexts(t, lower), (std::vector<std::string>{"b.jpg"}));
  // The root, two categories, three leaves below "Jpg" and one below "jpg" make 7; the repeated
  // "b.jpg" and the second empty text add nothing.
  EXPECT_EQ(t.nodeCount(), 7u);
  for (std::size_t i = 0; i < t.childCount(jpg); ++i) {
    const NodeId c = t.child(jpg, i);
    EXPECT_EQ(t.row(c), i);
    EXPECT_EQ(t.parent(c), jpg);
    EXPECT_EQ(t.level(c), 2);
  }
  // A parent that was listed once and then grew.
  t.AddChildIfMissing(jpg, "c.jpg");
  EXPECT_EQ(childTexts(t, jpg), (std::vector<std::string>{"b.jpg", "a.jpg", "", "c.jpg"}));
}

// A child is found by its exact text without being added, a leaf still
// waiting to be settled included; adding tells whether it was there.
TEST(PreviewTree, FindsChildrenWithoutAddingThem) {
  PreviewTree t;
  t.reset("root");
  EXPECT_EQ(t.findChild(t.root(), "a"), PreviewTree::kNone) << "an empty tree";
  bool added = false;
  const NodeId a = t.FindOrAddChild(t.root(), "a", &added);
  // The optional third argument is written on both outcomes, so a value left from an earlier call
  // cannot be mistaken for the current one.
  EXPECT_TRUE(added);
  EXPECT_EQ(t.FindOrAddChild(t.root(), "a", &added), a);
  EXPECT_FALSE(added);
  t.AddChildIfMissing(a, "x.txt");
  EXPECT_NE(t.findChild(a, "x.txt"), PreviewTree::kNone);
  for (const char* other : {"X.txt", "x.txt ", "x", ""})
    EXPECT_EQ(t.findChild(a, other), PreviewTree::kNone) << other;
  EXPECT_EQ(t.findChild(t.root(), "x.txt"), PreviewTree::kNone) << "only under its own parent";
  // Still the root, "a" and "x.txt": none of the failed lookups above may have created a node.
  EXPECT_EQ(t.nodeCount(), 3u);
}

// Folders come first, by name in natural order, whenever they came; the
// rest keeps the order it came in.
TEST(PreviewTree, ShowsFoldersFirstInNaturalOrder) {
  PreviewTree t;
  t.reset("root");
  const auto folder = [&](NodeId parent, const char* text, int icon) {
    const NodeId n = t.FindOrAddChild(parent, text);
    // The icon is what makes a node a folder here; leaves added without one stay among the files.
    t.setIcon(n, icon);
    return n;
  };
  const NodeId root = t.root();
  t.AddChildIfMissing(root, "z.txt");
  folder(root, "2023-12-1", PreviewTree::kFolder);
  t.AddChildIfMissing(root, "b.txt");
  const NodeId july = folder(root, "2023-7-14", PreviewTree::kNewFolder);
  folder(root, "Image files", PreviewTree::kNewFolder);
  folder(root, "image", PreviewTree::kFolder);
  t.AddChildIfMissing(root, "a.txt");
  t.AddChildIfMissing(july, "2.txt");
  t.AddChildIfMissing(july, "10.txt");
  const auto texts = [&](NodeId n) {
    std::vector<std::string> out;
    for (const NodeId c : t.shownChildren(n)) out.push_back(t.text(c));
    return out;
  };
  // Numbers compare by value, so "2023-7-14" comes before "2023-12-1", where a plain text
  // comparison would put the 1 of 12 first. Case does not separate names either: "image" stands
  // before "Image files", although a capital sorts lower as a byte.
  EXPECT_EQ(texts(root), (std::vector<std::string>{"2023-7-14", "2023-12-1", "image", "Image files", "z.txt",
                                                   "b.txt", "a.txt"}));
  EXPECT_TRUE(t.hasFolderChildren(root));
  EXPECT_FALSE(t.hasFolderChildren(july));
  EXPECT_EQ(texts(july), (std::vector<std::string>{"2.txt", "10.txt"})) << "files as they came";
  EXPECT_EQ(childTexts(t, root), (std::vector<std::string>{"z.txt", "2023-12-1", "b.txt", "2023-7-14",
                                                           "Image files", "image", "a.txt"}))
      << "the tree's own rows stay as they came";
  t.reset("again");
  // The root had folders before the reset, so any record of them has to go along with the nodes.
  EXPECT_FALSE(t.hasFolderChildren(t.root()));
}

// A folder's names as a preview reads them: found by their exact bytes,
// however many and whatever they hold.
TEST(NameSet, FindsEachNameItHoldsAndNoOther) {
  NameSet names;
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(names.contains("a.txt"));
  // Names are raw bytes: empty, with a line break, with a zero byte, not valid UTF-8, and 255
  // bytes long. The one with the zero byte is built with an explicit length, because a plain
  // literal would end at that byte.
  const std::vector<std::string> odd = {"",         "A.txt",    "a\nb",  std::string("\0x", 2),
                                        "\xff\xfe", "\xc3\xa9", " .jpg", std::string(255, 'n')};
  for (const std::string& n : odd) names.insert(n);
  for (int i = 0; i < 20000; ++i) names.insert("item_" + std::to_string(i) + ".mp3");
  names.insert("A.txt");  // once only
  EXPECT_EQ(names.size(), odd.size() + 20000);
  for (const std::string& n : odd) EXPECT_TRUE(names.contains(n)) << n;
  for (int i = 0; i < 20000; i += 997) EXPECT_TRUE(names.contains("item_" + std::to_string(i) + ".mp3")) << i;
  // Near misses: another case, the first number past the last item, and names that are a stored
  // name cut short by a byte, such as "item_1.mp" or 254 times n. A comparison that stopped early
  // would accept them.
  for (const std::string& n : std::vector<std::string>{"a.txt", "A.TXT", "item_20000.mp3", "item_1.mp",
                                                       "\xff", std::string(1, '\0'), std::string(254, 'n')})
    EXPECT_FALSE(names.contains(n)) << n;
  names.clear();
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(names.contains("A.txt"));
}

TEST(PreviewTree, ALeafCountsAtOnce) {
  PreviewTree t;
  t.reset("root");
  const NodeId c = t.FindOrAddChild(t.root(), "c");
  // Empties the list of grown parents, so that what takeGrown returns further down comes from the
  // leaf alone.
  t.takeGrown();
  const auto before = t.generation();
  t.AddChildIfMissing(c, "x");
  EXPECT_NE(t.generation(), before);
  // The parent is reported, not the new leaf, and taking the list clears it.
  EXPECT_EQ(t.takeGrown(), std::vector<NodeId>{c});
  t.AddChildIfMissing(c, "y");
  EXPECT_EQ(t.childCount(c), 2u);
  t.takeGrown();
  const auto settled = t.generation();
  // Repeats a known leaf after the list was emptied. Neither the generation nor the list may
  // react, so a caller that watches them has no work to do for a duplicate.
  t.AddChildIfMissing(c, "x");
  EXPECT_EQ(t.childCount(c), 2u);
  EXPECT_EQ(t.generation(), settled) << "a leaf that was there already changes nothing";
  EXPECT_TRUE(t.takeGrown().empty());

  t.reset("again");
  EXPECT_EQ(t.nodeCount(), 1u);
  EXPECT_EQ(t.childCount(t.root()), 0u);
  EXPECT_EQ(t.text(t.root()), "again");
}

TEST(PreviewTree, LongTextsAndRenames) {
  PreviewTree t;
  t.reset("r");
  // 70000 bytes is more than a 16-bit length can express. The next text differs from it only by
  // one byte at the very end, so the full length has to take part in the comparison.
  const std::string longText(70000, 'x');
  const NodeId a = t.FindOrAddChild(t.root(), longText);
  EXPECT_EQ(t.FindOrAddChild(t.root(), longText), a);
  t.AddChildIfMissing(t.root(), longText + "y");
  t.AddChildIfMissing(t.root(), longText + "y");
  EXPECT_EQ(t.childCount(t.root()), 2u);
  EXPECT_EQ(t.textView(a), longText);

  const NodeId b = t.FindOrAddChild(t.root(), "b");
  // A rename has to move the node's entry in the index: the new text must find the same node, and
  // asking for the old one creates another.
  t.setText(b, "renamed");
  EXPECT_EQ(t.FindOrAddChild(t.root(), "renamed"), b);
  EXPECT_NE(t.FindOrAddChild(t.root(), "b"), b) << "the old text no longer finds the node";
  t.setText(t.root(), "/new/location");
  EXPECT_EQ(t.text(t.root()), "/new/location");
}

// Enough nodes to pass the index's growth and the node and text chunks.
TEST(PreviewTree, ManyNodes) {
  PreviewTree t;
  t.reset("r");
  const int perCategory = 150000;
  const NodeId cats[] = {t.FindOrAddChild(t.root(), "A"), t.FindOrAddChild(t.root(), "B")};
  for (int i = 0; i < perCategory; ++i) {
    const std::string name = "item_" + std::to_string(i) + ".dat";
    for (const NodeId c : cats) t.AddChildIfMissing(c, name);
  }
  // Adds every seventh name to the second category again, once the tree is large. The total must
  // stay at 3 + 2 * 150000 = 300003 nodes.
  for (int i = 0; i < perCategory; i += 7) t.AddChildIfMissing(cats[1], "item_" + std::to_string(i) + ".dat");
  EXPECT_EQ(t.nodeCount(), 3u + 2u * perCategory);
  for (const NodeId c : cats) {
    ASSERT_EQ(t.childCount(c), static_cast<std::size_t>(perCategory));
    for (int i = 0; i < perCategory; i += 997) {
      const NodeId leaf = t.child(c, static_cast<std::size_t>(i));
      EXPECT_EQ(t.textView(leaf), "item_" + std::to_string(i) + ".dat");
      EXPECT_EQ(t.row(leaf), static_cast<std::size_t>(i));
      EXPECT_EQ(t.parent(leaf), c);
    }
  }
  // A leaf added by AddChildIfMissing is found by FindOrAddChild as the same node; item i sits in
  // row i because the names came in that order.
  EXPECT_EQ(t.FindOrAddChild(cats[0], "item_123456.dat"), t.child(cats[0], 123456));
}

// A tree made after others takes over their memory: it must hold only its
// own nodes, whether made anew or reset, with no trace of the earlier ones.
TEST(PreviewTree, ATreeAfterAnotherHoldsOnlyItsOwnNodes) {
  const auto fill = [](PreviewTree& t, const std::string& prefix, int count) {
    t.reset("r");
    const NodeId cat = t.FindOrAddChild(t.root(), "C");
    for (int i = 0; i < count; ++i) t.AddChildIfMissing(cat, prefix + std::to_string(i));
    return cat;
  };
  {
    // The inner block ends this tree's life before the second one is made, so its memory is free
    // to be taken over.
    PreviewTree first;
    fill(first, "old_", 300000);
  }
  PreviewTree second;
  // The first round fills a newly made tree with other names. The second resets that tree and uses
  // names the destroyed tree held as well, where a leftover index entry would make a new leaf look
  // present and the count fall short.
  for (const auto& [prefix, count] : {std::pair{"new_", 1000}, std::pair{"old_", 200000}}) {
    SCOPED_TRACE(prefix);
    const NodeId cat = fill(second, prefix, count);
    EXPECT_EQ(second.nodeCount(), 2u + static_cast<std::size_t>(count));
    ASSERT_EQ(second.childCount(cat), static_cast<std::size_t>(count));
    for (int i = 0; i < count; i += 499) {
      EXPECT_EQ(second.textView(second.child(cat, static_cast<std::size_t>(i))), prefix + std::to_string(i));
    }
    // A name only the earlier tree held is new here.
    const NodeId added = second.FindOrAddChild(cat, "old_299999");
    // The first tree went up to old_299999, this one to old_199999 at most. The name must
    // therefore be appended as a new last row, whose number equals the count of leaves before it.
    EXPECT_EQ(second.row(added), static_cast<std::size_t>(count));
  }
}

}  // namespace
}  // namespace orvella
