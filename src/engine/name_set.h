// The names of one folder as a preview reads them, for asking whether a name
// is among them. A folder of a hundred thousand names is read in one go, so
// the names stand one after the other in one string, each after its length,
// and one open-addressing table of (hash, place) finds them: no allocation
// per name. Most names asked for are not there: a bit filter of 16 bits a
// name, small enough to stay in the cache, tells almost all of them at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

class NameSet {
 public:
  bool empty() const { return m_count == 0; }
  std::size_t size() const { return m_count; }
  // Room for about `names` names of `bytes` bytes in all, made at once.
  void reserve(std::size_t names, std::size_t bytes);
  // Adds `name` unless it is there already.
  void insert(std::string_view name);
  bool contains(std::string_view name) const;
  void clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t at = 0;  // one past the place of the name's length in m_text; 0: free
  };
  static std::uint32_t hashOf(std::string_view name);
  // The slot holding `name`, or the free one where it would go.
  std::size_t find(std::string_view name, std::uint32_t hash) const;
  std::string_view nameAt(std::uint32_t at) const;
  void rebuild(std::size_t slots);
  // The filter's two bits for a hash.
  std::size_t bitA(std::uint32_t hash) const { return hash & (m_filter.size() * 64 - 1); }
  std::size_t bitB(std::uint32_t hash) const {
    return (hash * 0x9E3779B1u >> 7) & (m_filter.size() * 64 - 1);
  }
  bool mayHold(std::uint32_t hash) const {
    const std::size_t a = bitA(hash), b = bitB(hash);
    return (m_filter[a / 64] >> (a % 64) & 1) && (m_filter[b / 64] >> (b % 64) & 1);
  }
  void mark(std::uint32_t hash) {
    const std::size_t a = bitA(hash), b = bitB(hash);
    m_filter[a / 64] |= std::uint64_t{1} << (a % 64);
    m_filter[b / 64] |= std::uint64_t{1} << (b % 64);
  }

  std::string m_text;                   // each name: its length in two bytes, then its bytes
  std::vector<Slot> m_slots;            // a power of two, at most half full
  std::vector<std::uint64_t> m_filter;  // 8 bits a slot
  std::size_t m_count = 0;
};

}  // namespace orvella
