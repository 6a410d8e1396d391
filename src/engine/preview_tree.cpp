#include "engine/preview_tree.h"

namespace orvella {

std::size_t PreviewTree::KeyHash::operator()(const Key& k) const noexcept {
  return std::hash<std::string_view>{}(k.text) ^ (static_cast<std::size_t>(k.parent) * 0x9E3779B97F4A7C15ull);
}

void PreviewTree::reset(std::string rootText) {
  m_index.clear();
  m_nodes.clear();
  m_grown.clear();
  m_nodes.push_back(Node{std::move(rootText), {}, kNone, 0, 0, false});
  ++m_generation;
  ++m_resets;
}

PreviewTree::NodeId PreviewTree::addChild(NodeId parent, std::string_view text) {
  const auto id = static_cast<NodeId>(m_nodes.size());
  Node& p = m_nodes[parent];
  m_nodes.push_back(Node{std::string(text), {}, parent, static_cast<std::uint32_t>(p.children.size()), 0, false});
  p.children.push_back(id);
  if (!p.grown) {
    p.grown = true;
    m_grown.push_back(parent);
  }
  // The key views the node's own text, which never moves (deque).
  m_index.emplace(Key{parent, m_nodes[id].text}, id);
  ++m_generation;
  return id;
}

PreviewTree::NodeId PreviewTree::FindOrAddChild(NodeId parent, std::string_view text) {
  auto it = m_index.find(Key{parent, text});
  return it != m_index.end() ? it->second : addChild(parent, text);
}

void PreviewTree::AddChildIfMissing(NodeId parent, std::string_view text) {
  if (m_index.find(Key{parent, text}) == m_index.end()) addChild(parent, text);
}

void PreviewTree::setText(NodeId n, std::string text) {
  // Only the root is renamed (it follows the result location); it has no
  // index entry of its own, so no key goes stale.
  if (n != root()) {
    m_index.erase(Key{m_nodes[n].parent, m_nodes[n].text});
    m_nodes[n].text = std::move(text);
    m_index.emplace(Key{m_nodes[n].parent, m_nodes[n].text}, n);
  } else {
    m_nodes[n].text = std::move(text);
  }
  ++m_generation;
}

std::vector<PreviewTree::NodeId> PreviewTree::takeGrown() {
  std::vector<NodeId> grown;
  grown.swap(m_grown);
  for (NodeId n : grown) m_nodes[n].grown = false;
  return grown;
}

int PreviewTree::level(NodeId n) const {
  int l = 0;
  while (m_nodes[n].parent != kNone) {
    n = m_nodes[n].parent;
    ++l;
  }
  return l;
}

}  // namespace orvella
