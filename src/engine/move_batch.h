// Moves to another file system: each copy is placed and journalled at once,
// and its source goes only once the copy is durable, data and name. Where a
// volume's whole sync reaches its disk, one sync serves a batch of copies;
// elsewhere every copy was synced on its own before it joined the batch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/item_identity.h"

namespace orvella {

class MoveBatch {
 public:
  struct Move {
    std::string source, destination;
    int sourceFd = -1;     // the source, open since it was copied
    fs::Identity copied;   // the source as it was copied, change time included
    fs::Identity copy;     // the copy as it was made
    std::uint64_t id = 0;  // its journal record
  };
  enum class Outcome : std::uint8_t {
    Moved,         // the source is gone (or was removed by someone else)
    NotDurable,    // the journal or the copy could not be made durable: the source stays
    Changed,       // the source was written to after it was copied: it stays
    Elsewhere,     // the source was renamed or moved away meanwhile: it lives on there
    Unknown,       // the source left its place, and its volume cannot say where to
    RemoveFailed,  // the source could not be removed
  };
  struct Result {
    Outcome outcome = Outcome::Moved;
    int err = 0;
  };

  static constexpr std::size_t kFiles = 256;
  static constexpr std::uint64_t kBytes = std::uint64_t{64} << 20;

  MoveBatch() = default;
  ~MoveBatch() { clear(); }
  MoveBatch(const MoveBatch&) = delete;
  MoveBatch& operator=(const MoveBatch&) = delete;

  // Takes the move, and its source descriptor with it. `copyDev` is the
  // copy's volume, reached for its sync through the folder of the copy.
  void add(Move move, std::uint64_t copyDev);
  bool empty() const { return m_moves.empty(); }
  bool full() const { return m_moves.size() >= kFiles || m_bytes >= kBytes; }
  void swap(MoveBatch& other) noexcept;

  // Makes the journal (`journalFd`, which is closed here; -1 for none, or
  // `journalError` when it could not be had) and every volume durable, then
  // removes each source that is still, where it was, the item copied. Plain
  // system calls on descriptors of its own: for any thread. The sources'
  // descriptors are closed at the end.
  void settle(int journalFd, int journalError = 0);
  const std::vector<Move>& moves() const { return m_moves; }
  const std::vector<Result>& results() const { return m_results; }
  // Forgets the batch, closing what it holds.
  void clear();

 private:
  struct Volume {
    std::uint64_t dev = 0;
    int fd = -1;
    int openError = 0;
    bool wholeSync = true;
  };
  std::vector<Move> m_moves;
  std::vector<Volume> m_volumes;
  std::vector<Result> m_results;
  std::uint64_t m_bytes = 0;
};

}  // namespace orvella
