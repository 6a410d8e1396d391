/*
 * Lookups hash the name, ask the bit filter, and only then probe the table and compare text.
 * Insertion makes room in the table first, then probes, and appends the text only for a new name.
 * Slots refer to text by place, not by pointer, so they stay valid when the string moves.
 */
#include "engine/name_set.h"

#include <cstring>
#include <stdexcept>

namespace orvella {

// Eight bytes at a time, then a final mix, as the preview tree hashes texts.
std::uint32_t NameSet::hashOf(std::string_view name) {
  const char* p = name.data();
  std::size_t n = name.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  const auto step = [&h](std::uint64_t w) {
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    step(w);
  }
  // The last one to seven bytes are padded with zeros; the length mixed into the seed keeps "a"
  // and "a\0" apart.
  if (n > 0) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    step(w);
  }
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h);
}

std::string_view NameSet::nameAt(std::uint32_t at) const {
  const std::size_t place = at - 1;
  // Low byte first: 300 is stored as 0x2C, 0x01. Without the unsigned casts, bytes from 0x80 up
  // could be sign-extended.
  const auto length = static_cast<std::size_t>(static_cast<unsigned char>(m_text[place])) |
                      static_cast<std::size_t>(static_cast<unsigned char>(m_text[place + 1])) << 8;
  return std::string_view(m_text).substr(place + 2, length);
}

std::size_t NameSet::find(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = m_slots.size() - 1;
  // Ends only because a free slot exists; the table must not be empty here.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = m_slots[i];
    if (s.at == 0 || (s.hash == hash && nameAt(s.at) == name)) return i;
  }
}

bool NameSet::contains(std::string_view name) const {
  // Before the first insert the table and filter may have no elements to index.
  if (m_count == 0) return false;
  const std::uint32_t hash = hashOf(name);
  return mayHold(hash) && m_slots[find(name, hash)].at != 0;
}

void NameSet::reserve(std::size_t names, std::size_t bytes) {
  std::size_t slots = 128;
  while (slots < names * 2) slots *= 2;
  if (slots > m_slots.size()) rebuild(slots);
  m_text.reserve(bytes + 2 * names);
}

void NameSet::insert(std::string_view name) {
  // A file name holds at most 255 bytes; a longer text is no name of a folder.
  if (name.size() > 0xFFFF) return;
  // With 128 slots the 65th name doubles the table, as 65 * 2 > 128.
  if ((m_count + 1) * 2 > m_slots.size()) rebuild(m_slots.size() < 64 ? 128 : m_slots.size() * 2);
  const std::uint32_t hash = hashOf(name);
  Slot& slot = m_slots[find(name, hash)];
  if (slot.at != 0) return;
  if (m_text.size() + name.size() + 2 >= 0xFFFFFFFFu) throw std::length_error("folder names beyond 4 GiB");
  slot.hash = hash;
  slot.at = static_cast<std::uint32_t>(m_text.size() + 1);
  mark(hash);
  m_text += static_cast<char>(name.size() & 0xFF);
  m_text += static_cast<char>(name.size() >> 8);
  m_text.append(name);
  ++m_count;
}

void NameSet::rebuild(std::size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(m_slots);
  m_filter.assign(slots / 8, 0);
  const std::size_t mask = m_slots.size() - 1;
  // The names are distinct, so no text is compared; filter bits depend on the filter's size and
  // are marked anew.
  for (const Slot& s : old) {
    if (s.at == 0) continue;
    std::size_t i = s.hash & mask;
    while (m_slots[i].at != 0) i = (i + 1) & mask;
    m_slots[i] = s;
    mark(s.hash);
  }
}

void NameSet::clear() {
  m_text.clear();
  m_slots.clear();
  m_filter.clear();
  m_count = 0;
}

}  // namespace orvella
