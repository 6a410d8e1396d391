// Looks at each file a group of renames has just put in place, on a thread
// of its own, so that the next rename need not wait for the look: the pass
// still compares every item moved with what its walk saw, once the group is
// renamed. Where the process may run on one processor only, or no thread can
// be had, each look is taken at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "platform/file_system.h"

namespace orvella {

class MovedLooks {
 public:
  struct alignas(64) Look {
    int dir = -1;
    const char* name = nullptr;
    bool found = false;
    fs::ItemStat st;
  };
  // The most looks a group may post.
  static constexpr std::size_t kCapacity = 256;

  MovedLooks();
  ~MovedLooks();
  MovedLooks(const MovedLooks&) = delete;
  MovedLooks& operator=(const MovedLooks&) = delete;

  // A new group. Its looks are posted in order, at most kCapacity of them.
  void begin();
  // Looks at `name` in the folder `dir` (or AT_FDCWD and a path). Both stay
  // as they are, the folder open, until finish() returns.
  void post(int dir, const char* name) {
    Look& look = m_looks[(m_base + m_count++) % kCapacity];
    look.dir = dir;
    look.name = name;
    if (m_mode == Mode::OnItsThread) {
      m_posted.store(m_base + m_count, std::memory_order_release);
      // The thread's word that it sleeps is taken by one waker only.
      if (m_sleeping.load(std::memory_order_relaxed) && m_sleeping.exchange(false, std::memory_order_acq_rel))
        wake();
    } else if (m_mode == Mode::AtOnce) {
      take(look);
    }
  }
  // Waits for every look posted since begin(); then result(k) is the k-th.
  void finish();
  const Look& result(std::size_t k) const { return m_looks[(m_base + k) % kCapacity]; }

  // For tests: when the looks of the groups to come are taken. AtOnce:
  // each just after its rename, the earliest a thread could; Late: all by
  // finish(), the latest.
  enum class Timing : std::uint8_t { AsItComes, AtOnce, Late };
  static void timeLooksForTesting(Timing timing);

 private:
  enum class Mode : std::uint8_t { OnItsThread, AtOnce, Late };
  void work();
  void wake();
  static void take(Look& look);

  Look m_looks[kCapacity];
  Mode m_mode = Mode::AtOnce;
  std::uint32_t m_base = 0;   // the first look of the group, counted over all groups
  std::uint32_t m_count = 0;  // the looks the group posted
  std::uint32_t m_taken = 0;  // of them, taken late by finish()
  // Each counter on a cache line of its own, as the two threads write them.
  alignas(64) std::atomic<std::uint32_t> m_posted{0};  // looks posted so far, all groups
  alignas(64) std::atomic<std::uint32_t> m_done{0};    // of them, looks taken
  // The thread says it is about to sleep; whoever takes that word back wakes
  // it by a change of m_signal. A post stores its count and wakes a thread
  // seen asleep; finish() wakes one that fell asleep unseen.
  alignas(64) std::atomic<bool> m_sleeping{false};
  std::atomic<std::uint32_t> m_signal{0};
  std::atomic<bool> m_quit{false};
  std::thread m_thread;
};

}  // namespace orvella
