// The plan a preview shows: a tree of category levels and item names.
// Children keep their insertion order; a child is found through one hash
// index over (parent, text), so a category with 100,000 items stays linear.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <deque>
#include <vector>

namespace orvella {

class PreviewTree {
 public:
  using NodeId = std::uint32_t;
  static constexpr NodeId kNone = 0xFFFFFFFFu;

  // Drops every node and makes a new root with `rootText`.
  void reset(std::string rootText);
  bool empty() const { return m_nodes.empty(); }
  NodeId root() const { return 0; }

  NodeId FindOrAddChild(NodeId parent, std::string_view text);
  void AddChildIfMissing(NodeId parent, std::string_view text);

  std::size_t nodeCount() const { return m_nodes.size(); }
  const std::string& text(NodeId n) const { return m_nodes[n].text; }
  void setText(NodeId n, std::string text);
  NodeId parent(NodeId n) const { return m_nodes[n].parent; }
  std::size_t childCount(NodeId n) const { return m_nodes[n].children.size(); }
  NodeId child(NodeId n, std::size_t i) const { return m_nodes[n].children[i]; }
  // Position of `n` among its parent's children.
  std::size_t row(NodeId n) const { return m_nodes[n].row; }
  int level(NodeId n) const;
  int icon(NodeId n) const { return m_nodes[n].icon; }
  void setIcon(NodeId n, int icon) { m_nodes[n].icon = icon; }
  // Bumped on every change, so a view can tell what it has shown.
  std::uint64_t generation() const { return m_generation; }
  // Bumped by reset() only: a view that saw another count shows a stale tree.
  std::uint64_t resets() const { return m_resets; }
  // The nodes that got new children since the last call, each once, oldest
  // first; a view announces their new rows from these.
  std::vector<NodeId> takeGrown();

 private:
  struct Node {
    std::string text;
    std::vector<NodeId> children;
    NodeId parent = kNone;
    std::uint32_t row = 0;
    std::int32_t icon = 0;
    bool grown = false;  // listed in m_grown
  };
  struct Key {
    NodeId parent;
    std::string_view text;
    bool operator==(const Key& o) const { return parent == o.parent && text == o.text; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };
  NodeId addChild(NodeId parent, std::string_view text);

  std::deque<Node> m_nodes;  // stable addresses: the index keys view node texts
  std::unordered_map<Key, NodeId, KeyHash> m_index;
  std::vector<NodeId> m_grown;
  std::uint64_t m_generation = 0;
  std::uint64_t m_resets = 0;
};

}  // namespace orvella
