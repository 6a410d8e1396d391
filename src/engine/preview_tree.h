// The plan a preview shows: a tree of category levels and item names.
// Children keep their insertion order. A preview may hold millions of nodes,
// and what costs most is fresh memory, so a node is a fixed 24-byte record
// in chunks of one huge page, its text lives in a chunked text store, and a
// node keeps its children as a chain (last child, previous sibling) with a
// row index made only for parents that a view opens. A child is found
// through one open-addressing index over (parent, text) that keeps each
// entry's hash, so a probe or a growth never hashes a text again. A leaf
// added with AddChildIfMissing is settled at the next call that could tell
// (any insertion, or a count that includes it): its index slot is fetched
// from memory meanwhile, instead of the walk waiting for it once per leaf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orvella {

class PreviewTree {
 public:
  using NodeId = std::uint32_t;
  static constexpr NodeId kNone = 0xFFFFFFFFu;

  PreviewTree() = default;
  ~PreviewTree();
  PreviewTree(const PreviewTree&) = delete;
  PreviewTree& operator=(const PreviewTree&) = delete;

  // Drops every node and makes a new root with `rootText`.
  void reset(std::string_view rootText);
  bool empty() const { return m_count == 0; }
  NodeId root() const { return 0; }

  // `added`, when given, tells whether the child is new.
  NodeId FindOrAddChild(NodeId parent, std::string_view text, bool* added = nullptr);
  void AddChildIfMissing(NodeId parent, std::string_view text);
  // Whether the last leaf given to AddChildIfMissing was there already, so
  // that nothing was added for it; settles it first. Tells it once.
  bool takeLeafFound() {
    settle();
    return std::exchange(m_leafFound, false);
  }
  // The child of `parent` with exactly `text`, or kNone.
  NodeId findChild(NodeId parent, std::string_view text) const;

  std::size_t nodeCount() const {
    settleFor(kNone);
    return m_count;
  }
  // The node's text, exactly as it was added. The view stays valid until
  // the next reset().
  std::string_view textView(NodeId n) const { return textOf(node(n)); }
  std::string text(NodeId n) const { return std::string(textView(n)); }
  void setText(NodeId n, std::string_view text);
  NodeId parent(NodeId n) const { return node(n).parent; }
  std::size_t childCount(NodeId n) const {
    settleFor(n);
    const NodeId last = node(n).lastChild;
    return last == kNone ? 0 : std::size_t{node(last).row} + 1;
  }
  // The i-th child. The first call for a parent lists its children once;
  // later calls only add the children that came since.
  NodeId child(NodeId n, std::size_t i) const;
  // Position of `n` among its parent's children.
  std::size_t row(NodeId n) const { return node(n).row; }
  int level(NodeId n) const;
  // A small picture number (0 to 255) that the view interprets.
  int icon(NodeId n) const { return node(n).icon; }
  void setIcon(NodeId n, int icon);
  // The pictures given so far: a file's follows its name; a folder is one
  // a run will make or one that stands already.
  static constexpr int kByName = 0, kNewFolder = 1, kFolder = 2;
  bool isFolder(NodeId n) const { return icon(n) == kNewFolder || icon(n) == kFolder; }
  // Whether a child of `n` was ever given a folder's picture.
  bool hasFolderChildren(NodeId n) const { return m_folderParents.count(n) != 0; }
  // The order a node's children are shown in: its folders first, by name
  // in natural order (text::naturalCompare), then the rest as they came.
  static bool shownBefore(const PreviewTree& tree, NodeId a, NodeId b);
  std::vector<NodeId> shownChildren(NodeId n) const;
  // Bumped on every change, so a view can tell what it has shown.
  std::uint64_t generation() const {
    settleFor(kNone);
    return m_generation;
  }
  // Bumped by reset() only: a view that saw another count shows a stale tree.
  std::uint64_t resets() const { return m_resets; }
  // The nodes that got new children since the last call, each once, oldest
  // first; a view announces their new rows from these.
  std::vector<NodeId> takeGrown();

 private:
  // Memory straight from the kernel: zero-filled, resident only where
  // written, on huge pages when it spans one. Fresh small pages are what a
  // big preview paid for most (a fault each, and a TLB miss per random
  // probe into an index of tens of megabytes).
  class Block {
   public:
    Block() = default;
    explicit Block(std::size_t bytes);
    Block(Block&& o) noexcept;
    Block& operator=(Block&& o) noexcept;
    ~Block();
    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

   private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
    void* m_map = nullptr;
    std::size_t m_mapSize = 0;
  };

  // Written field by field when a node is added.
  struct Node {
    std::uint32_t text;    // chunk and offset in the text store; see textOf()
    std::uint16_t length;  // kLongText: the text is m_longTexts[text]
    std::uint8_t icon;
    bool grown;  // listed in m_grown
    NodeId parent;
    std::uint32_t row;
    NodeId lastChild;    // kNone while childless
    NodeId prevSibling;  // kNone for a first child
  };
  static constexpr std::uint16_t kLongText = 0xFFFF;
  // Where a text stands: chunk and offset in the text store, or, with
  // length kLongText, its place in m_longTexts.
  struct TextRef {
    std::uint32_t at = 0;
    std::uint16_t length = 0;
  };
  // One index entry. The root is never indexed, so node 0 marks a free
  // slot and a fresh zero-filled table is empty.
  struct Slot {
    std::uint32_t hash;
    NodeId node;
  };

  // Nodes and texts come in chunks of one huge page.
  static constexpr unsigned kChunkBits = 21;
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
  static constexpr std::size_t kNodesPerChunk = kChunk / sizeof(Node);
  static constexpr std::size_t kFirstIndexSize = 256 * 1024;  // slots: 2 MiB

  // What a tree lets go of is kept for the next one.
  class BlockPool;
  void releaseBlocks();

  Node& node(NodeId n) { return m_nodes[n / kNodesPerChunk][n % kNodesPerChunk]; }
  const Node& node(NodeId n) const { return m_nodes[n / kNodesPerChunk][n % kNodesPerChunk]; }
  std::string_view textOf(const Node& n) const { return textAt(TextRef{n.text, n.length}); }
  std::string_view textAt(TextRef t) const;
  TextRef storeText(std::string_view text);
  void dropLastText(TextRef t);

  static std::uint32_t hashOf(NodeId parent, std::string_view text);
  // The slot holding (parent, text), or the free slot where it would go.
  std::size_t probe(NodeId parent, std::string_view text, std::uint32_t hash) const;
  NodeId newNode(NodeId parent, TextRef text);
  NodeId addAt(std::size_t slot, std::uint32_t hash, NodeId parent, TextRef text);
  // Finishes the pending leaf, if any; `n` kNone: whatever it touches.
  void settleFor(NodeId n) const {
    // Logically const: the pending leaf counts as added already.
    if (m_pending.parent != kNone && (n == kNone || n == m_pending.parent)) {
      const_cast<PreviewTree*>(this)->settle();
    }
  }
  void settle();
  char* newChunk();
  void insertSlot(Slot slot);
  void eraseSlot(NodeId n);
  void growIndex();

  std::vector<Block> m_blocks;  // every chunk and retired index, until the next reset
  std::vector<char*> m_spare;   // chunks carved from retired indexes, already touched
  std::vector<Node*> m_nodes;   // the node chunks, in order
  std::size_t m_count = 0;
  std::vector<const char*> m_textChunks;
  std::size_t m_textUsed = kChunk;  // in the last text chunk
  std::vector<std::string> m_longTexts;
  Block m_indexBlock;
  Slot* m_index = nullptr;  // power-of-two size, at most half full
  std::size_t m_indexSize = 0;
  std::size_t m_indexed = 0;
  struct Pending {
    NodeId parent = kNone;  // kNone: nothing pending
    std::uint32_t hash = 0;
    TextRef text;
  } m_pending;
  bool m_leafFound = false;
  // Row indexes of the parents a view has opened.
  mutable std::unordered_map<NodeId, std::vector<NodeId>> m_rows;
  std::vector<NodeId> m_grown;
  std::unordered_set<NodeId> m_folderParents;
  std::uint64_t m_generation = 0;
  std::uint64_t m_resets = 0;
};

}  // namespace orvella
