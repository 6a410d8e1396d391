// Looks at each file a group of renames has just put in place, on a thread
// of its own, so that the next rename need not wait for the look: the pass
// still compares every item moved with what its walk saw, once the group is
// renamed. On a machine with one processor the looks are taken at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/file_system.h"

namespace orvella {

class MovedLooks {
 public:
  struct alignas(64) Look {
    int dir = -1;
    const char* name = nullptr;
    bool found = false;
    int error = 0;  // when not found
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
    const std::uint32_t n = m_posted.load(std::memory_order_relaxed);
    Look& look = m_looks[n % kCapacity];
    look.dir = dir;
    look.name = name;
    if (!m_thread.joinable()) take(look);
    m_posted.store(n + 1, std::memory_order_release);
  }
  // Waits for every look posted since begin(); then result(k) is the k-th.
  void finish();
  const Look& result(std::size_t k) const { return m_looks[(m_base + k) % kCapacity]; }

 private:
  void work();
  static void take(Look& look);

  Look m_looks[kCapacity];
  std::uint32_t m_base = 0;  // the first look of the group
  // Each counter on a cache line of its own, as the two threads write them.
  alignas(64) std::atomic<std::uint32_t> m_posted{0};  // looks posted so far, all groups
  alignas(64) std::atomic<std::uint32_t> m_done{0};    // of them, looks taken
  // The thread's sleep: it says it is about to sleep, and finish() wakes
  // it by a change of m_signal. A post only stores its count: a thread
  // that fell asleep just before takes the group's last looks once woken.
  alignas(64) std::atomic<bool> m_sleeping{false};
  std::atomic<std::uint32_t> m_signal{0};
  std::atomic<bool> m_quit{false};
  std::thread m_thread;  // last: it starts once the rest is ready; none on one processor
};

}  // namespace orvella
