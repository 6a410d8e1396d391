#include "engine/preview_tree.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/text.h"

namespace orvella {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

inline std::uint64_t load64(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

inline std::uint64_t step(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 32);
}

}  // namespace

// ---------------------------------------------------------------------------
// Block

PreviewTree::Block::Block(std::size_t bytes) {
  // A huge page needs an aligned 2 MiB range: map 2 MiB more and start at
  // the first boundary. The part not used is never touched.
  const bool huge = bytes >= kHugePage;
  const std::size_t extra = huge ? kHugePage : 0;
  void* p = ::mmap(nullptr, bytes + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  m_map = p;
  m_mapSize = bytes + extra;
  m_data = static_cast<char*>(p);
  m_size = bytes;
  if (huge) {
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    m_data += ((start + kHugePage - 1) & ~(kHugePage - 1)) - start;
    ::madvise(m_data, bytes, MADV_HUGEPAGE);  // only advice: without it, small pages
  }
}

PreviewTree::Block::Block(Block&& o) noexcept
    : m_data(std::exchange(o.m_data, nullptr)),
      m_size(std::exchange(o.m_size, 0)),
      m_map(std::exchange(o.m_map, nullptr)),
      m_mapSize(std::exchange(o.m_mapSize, 0)) {}

PreviewTree::Block& PreviewTree::Block::operator=(Block&& o) noexcept {
  if (this != &o) {
    if (m_map) ::munmap(m_map, m_mapSize);
    m_data = std::exchange(o.m_data, nullptr);
    m_size = std::exchange(o.m_size, 0);
    m_map = std::exchange(o.m_map, nullptr);
    m_mapSize = std::exchange(o.m_mapSize, 0);
  }
  return *this;
}

PreviewTree::Block::~Block() {
  if (m_map) ::munmap(m_map, m_mapSize);
}

// ---------------------------------------------------------------------------
// Block pool

// What a tree let go of, kept for the next tree: a preview is often made
// again a moment later (another option, another location), and memory
// given back to the system comes back as fresh pages that the kernel must
// clear first (on a virtual machine, that the host must supply again),
// which for a million items cost as much as building the tree. Holds at
// most what one tree of a large preview uses; the rest is given back.
class PreviewTree::BlockPool {
 public:
  static BlockPool& instance() {
    static BlockPool pool;
    return pool;
  }
  void give(Block&& block) {
    if (block.size() == 0) return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bytes + block.size() > kMaxBytes) return;  // `block` goes back to the system
    m_bytes += block.size();
    m_blocks.push_back(std::move(block));
  }
  // The smallest kept block of at least `bytes`, or an empty one.
  Block take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t best = m_blocks.size();
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
      if (m_blocks[i].size() >= bytes &&
          (best == m_blocks.size() || m_blocks[i].size() < m_blocks[best].size()))
        best = i;
    }
    if (best == m_blocks.size()) return {};
    Block block = std::move(m_blocks[best]);
    m_blocks[best] = std::move(m_blocks.back());
    m_blocks.pop_back();
    m_bytes -= block.size();
    return block;
  }

 private:
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;
  std::mutex m_mutex;
  std::vector<Block> m_blocks;
  std::size_t m_bytes = 0;
};

PreviewTree::~PreviewTree() { releaseBlocks(); }

void PreviewTree::releaseBlocks() {
  BlockPool& pool = BlockPool::instance();
  for (Block& block : m_blocks) pool.give(std::move(block));
  pool.give(std::move(m_indexBlock));
  m_blocks.clear();
  m_spare.clear();
  m_indexBlock = Block();
}

// ---------------------------------------------------------------------------
// Texts and nodes

// Eight bytes at a time; each step is a bijection of the state for a given
// word, and the final mix spreads every input bit over the result.
std::uint32_t PreviewTree::hashOf(NodeId parent, std::string_view text) {
  const char* p = text.data();
  std::size_t n = text.size();
  std::uint64_t h = (static_cast<std::uint64_t>(parent) * 0x9E3779B97F4A7C15ull) ^ n;
  for (; n >= 8; p += 8, n -= 8) h = step(h, load64(p));
  if (n > 0) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = step(h, w);
  }
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h);
}

std::string_view PreviewTree::textAt(TextRef t) const {
  if (t.length == 0) return {};
  if (t.length == kLongText) return m_longTexts[t.at];
  return {m_textChunks[t.at >> kChunkBits] + (t.at & (kChunk - 1)), t.length};
}

void PreviewTree::reset(std::string_view rootText) {
  releaseBlocks();
  m_nodes.clear();
  m_count = 0;
  m_textChunks.clear();
  m_textUsed = kChunk;
  m_longTexts.clear();
  m_index = nullptr;
  m_indexSize = 0;
  m_indexed = 0;
  m_pending = Pending{};
  m_leafFound = false;
  m_rows.clear();
  m_grown.clear();
  m_folderParents.clear();
  newNode(kNone, storeText(rootText));
  ++m_generation;
  ++m_resets;
}

char* PreviewTree::newChunk() {
  if (m_spare.empty()) {
    // A kept block is cut into chunks; nodes and texts are written whole,
    // so what it held before does not matter.
    Block kept = BlockPool::instance().take(kChunk);
    if (kept.size() == 0) {
      m_blocks.emplace_back(kChunk);
      return m_blocks.back().data();
    }
    for (std::size_t at = 0; at + kChunk <= kept.size(); at += kChunk) m_spare.push_back(kept.data() + at);
    std::reverse(m_spare.begin(), m_spare.end());
    m_blocks.push_back(std::move(kept));
  }
  char* chunk = m_spare.back();
  m_spare.pop_back();
  return chunk;
}

PreviewTree::TextRef PreviewTree::storeText(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() >= kLongText) {
    m_longTexts.emplace_back(text);
    return {static_cast<std::uint32_t>(m_longTexts.size() - 1), kLongText};
  }
  // A text never spans two chunks; the rest of a full chunk stays unused.
  if (text.size() > kChunk - m_textUsed) {
    if (m_textChunks.size() >> (32 - kChunkBits)) throw std::length_error("preview texts beyond 4 GiB");
    m_textChunks.push_back(newChunk());
    m_textUsed = 0;
  }
  std::memcpy(const_cast<char*>(m_textChunks.back()) + m_textUsed, text.data(), text.size());
  const TextRef t{static_cast<std::uint32_t>(((m_textChunks.size() - 1) << kChunkBits) | m_textUsed),
                  static_cast<std::uint16_t>(text.size())};
  m_textUsed += text.size();
  return t;
}

// Gives back the text stored last, when its node was not needed after all.
void PreviewTree::dropLastText(TextRef t) {
  if (t.length == kLongText) {
    m_longTexts.pop_back();
  } else {
    m_textUsed -= t.length;
  }
}

PreviewTree::NodeId PreviewTree::newNode(NodeId parent, TextRef text) {
  const auto id = static_cast<NodeId>(m_count);
  if (m_count % kNodesPerChunk == 0) m_nodes.push_back(reinterpret_cast<Node*>(newChunk()));
  ++m_count;
  Node& n = node(id);
  n.text = text.at;
  n.length = text.length;
  n.icon = 0;
  n.grown = false;
  n.parent = parent;
  n.row = 0;
  n.lastChild = kNone;
  n.prevSibling = kNone;
  if (parent == kNone) return id;

  Node& p = node(parent);
  if (p.lastChild != kNone) {
    n.prevSibling = p.lastChild;
    n.row = node(p.lastChild).row + 1;
  }
  p.lastChild = id;
  if (!p.grown) {
    p.grown = true;
    m_grown.push_back(parent);
  }
  ++m_generation;
  return id;
}

PreviewTree::NodeId PreviewTree::child(NodeId n, std::size_t i) const {
  settleFor(n);
  std::vector<NodeId>& rows = m_rows[n];
  if (i >= rows.size()) {
    // Walk back from the last child to the first one already listed.
    const std::size_t known = rows.size();
    rows.resize(childCount(n));
    for (NodeId c = node(n).lastChild; c != kNone && node(c).row >= known; c = node(c).prevSibling) {
      rows[node(c).row] = c;
    }
  }
  return rows[i];
}

// ---------------------------------------------------------------------------
// Index

void PreviewTree::growIndex() {
  // The first index is one huge page: a small preview touches it once, a
  // big one skips a dozen early rehashes.
  const std::size_t size = m_indexSize == 0 ? kFirstIndexSize : m_indexSize * 2;
  Block block = BlockPool::instance().take(size * sizeof(Slot));
  if (block.size() == 0) {
    block = Block(size * sizeof(Slot));  // fresh pages come cleared
  } else {
    std::memset(block.data(), 0, size * sizeof(Slot));  // an empty table
  }
  Block old = std::exchange(m_indexBlock, std::move(block));
  const Slot* slots = m_index;
  const std::size_t oldSize = m_indexSize;
  m_index = reinterpret_cast<Slot*>(m_indexBlock.data());
  m_indexSize = size;
  for (std::size_t i = 0; i < oldSize; ++i) {
    if (slots[i].node != 0) insertSlot(slots[i]);
  }
  // A retired index is memory already faulted in: the next node and text
  // chunks are carved from it rather than from fresh pages.
  if (old.size() >= kChunk) {
    for (std::size_t at = 0; at + kChunk <= old.size(); at += kChunk) m_spare.push_back(old.data() + at);
    m_blocks.push_back(std::move(old));
  }
}

void PreviewTree::insertSlot(Slot slot) {
  const std::size_t mask = m_indexSize - 1;
  std::size_t i = slot.hash & mask;
  while (m_index[i].node != 0) i = (i + 1) & mask;
  m_index[i] = slot;
}

std::size_t PreviewTree::probe(NodeId parent, std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = m_indexSize - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot s = m_index[i];
    if (s.node == 0) return i;
    if (s.hash != hash) continue;
    const Node& n = node(s.node);
    if (n.parent != parent || (n.length != text.size() && n.length != kLongText)) continue;
    if (textOf(n) == text) return i;
  }
}

PreviewTree::NodeId PreviewTree::addAt(std::size_t slot, std::uint32_t hash, NodeId parent, TextRef text) {
  const NodeId id = newNode(parent, text);
  m_index[slot] = Slot{hash, id};
  ++m_indexed;
  return id;
}

PreviewTree::NodeId PreviewTree::FindOrAddChild(NodeId parent, std::string_view text, bool* added) {
  settle();
  if ((m_indexed + 1) * 2 > m_indexSize) growIndex();
  const std::uint32_t hash = hashOf(parent, text);
  const std::size_t slot = probe(parent, text, hash);
  if (added) *added = m_index[slot].node == 0;
  if (m_index[slot].node != 0) return m_index[slot].node;
  return addAt(slot, hash, parent, storeText(text));
}

PreviewTree::NodeId PreviewTree::findChild(NodeId parent, std::string_view text) const {
  settleFor(kNone);
  if (m_indexSize == 0) return kNone;
  const std::size_t slot = probe(parent, text, hashOf(parent, text));
  return m_index[slot].node != 0 ? m_index[slot].node : kNone;
}

void PreviewTree::AddChildIfMissing(NodeId parent, std::string_view text) {
  settle();
  // The slot is made room for now, so the table is the same when it is probed.
  if ((m_indexed + 1) * 2 > m_indexSize) growIndex();
  const std::uint32_t hash = hashOf(parent, text);
  __builtin_prefetch(&m_index[hash & (m_indexSize - 1)]);
  // The caller's text may change before the leaf is settled: keep a copy,
  // given back when the leaf turns out to be there already.
  m_pending = Pending{parent, hash, storeText(text)};
}

void PreviewTree::settle() {
  if (m_pending.parent == kNone) return;
  const Pending p = m_pending;
  m_pending = Pending{};
  const std::size_t slot = probe(p.parent, textAt(p.text), p.hash);
  m_leafFound = m_index[slot].node != 0;
  if (m_leafFound) {
    dropLastText(p.text);
  } else {
    addAt(slot, p.hash, p.parent, p.text);
  }
}

// Backward-shift deletion: entries after the freed slot that would no longer
// be reachable from their home slot move up into it.
void PreviewTree::eraseSlot(NodeId n) {
  const std::size_t mask = m_indexSize - 1;
  std::size_t i = hashOf(node(n).parent, textView(n)) & mask;
  while (m_index[i].node != n) i = (i + 1) & mask;
  for (std::size_t j = i;;) {
    j = (j + 1) & mask;
    if (m_index[j].node == 0) break;
    const std::size_t home = m_index[j].hash & mask;
    // The entry at j may fill the hole at i unless its home lies in (i, j].
    const bool homeBetween = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (homeBetween) continue;
    m_index[i] = m_index[j];
    i = j;
  }
  m_index[i] = Slot{0, 0};
  --m_indexed;
}

void PreviewTree::setText(NodeId n, std::string_view text) {
  // Only the root is renamed in practice (it follows the result location);
  // it has no index entry of its own. Any other node is indexed afresh.
  // The old text stays in the store until the next reset.
  settle();
  const bool indexed = node(n).parent != kNone;
  if (indexed) eraseSlot(n);
  const TextRef t = storeText(text);
  node(n).text = t.at;
  node(n).length = t.length;
  if (indexed) {
    if ((m_indexed + 1) * 2 > m_indexSize) growIndex();
    insertSlot(Slot{hashOf(node(n).parent, text), n});
    ++m_indexed;
  }
  ++m_generation;
}

// ---------------------------------------------------------------------------

std::vector<PreviewTree::NodeId> PreviewTree::takeGrown() {
  settle();
  std::vector<NodeId> grown;
  grown.swap(m_grown);
  for (NodeId n : grown) node(n).grown = false;
  return grown;
}

void PreviewTree::setIcon(NodeId n, int icon) {
  node(n).icon = static_cast<std::uint8_t>(icon);
  if ((icon == kNewFolder || icon == kFolder) && node(n).parent != kNone)
    m_folderParents.insert(node(n).parent);
}

bool PreviewTree::shownBefore(const PreviewTree& tree, NodeId a, NodeId b) {
  const bool folderA = tree.isFolder(a), folderB = tree.isFolder(b);
  if (folderA != folderB) return folderA;
  if (!folderA) return tree.row(a) < tree.row(b);
  return text::naturalCompare(tree.textView(a), tree.textView(b)) < 0;
}

std::vector<PreviewTree::NodeId> PreviewTree::shownChildren(NodeId n) const {
  std::vector<NodeId> children(childCount(n));
  for (NodeId c = node(n).lastChild; c != kNone; c = node(c).prevSibling) children[node(c).row] = c;
  if (hasFolderChildren(n))
    std::stable_sort(children.begin(), children.end(),
                     [this](NodeId a, NodeId b) { return shownBefore(*this, a, b); });
  return children;
}

int PreviewTree::level(NodeId n) const {
  int l = 0;
  while (node(n).parent != kNone) {
    n = node(n).parent;
    ++l;
  }
  return l;
}

}  // namespace orvella
