#include "engine/moved_looks.h"

#include <cerrno>
#include <chrono>

namespace orvella {

namespace {

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// How long the thread waits awake for the next post before it sleeps:
// longer than the pass takes between two groups, as waking it costs the
// pass a system call.
constexpr auto kAwake = std::chrono::milliseconds(1);

}  // namespace

MovedLooks::MovedLooks() {
  if (std::thread::hardware_concurrency() > 1) m_thread = std::thread([this] { work(); });
}

MovedLooks::~MovedLooks() {
  if (!m_thread.joinable()) return;
  m_quit.store(true, std::memory_order_seq_cst);
  m_signal.fetch_add(1, std::memory_order_seq_cst);
  m_signal.notify_all();
  m_thread.join();
}

void MovedLooks::take(Look& look) {
  look.found = fs::statItemAt(look.dir, look.name, look.st);
  look.error = look.found ? 0 : errno;
}

void MovedLooks::begin() {
  finish();
  m_base = m_posted.load(std::memory_order_relaxed);
}

void MovedLooks::finish() {
  const std::uint32_t posted = m_posted.load(std::memory_order_relaxed);
  std::uint32_t done = m_done.load(std::memory_order_acquire);
  if (done == posted) return;
  // Paired with the thread's store to m_sleeping and load of m_posted: one
  // of the two sees the other's store.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (m_sleeping.load(std::memory_order_seq_cst)) {
    m_signal.fetch_add(1, std::memory_order_seq_cst);
    m_signal.notify_one();
  }
  for (; done != posted; done = m_done.load(std::memory_order_acquire)) m_done.wait(done, std::memory_order_acquire);
}

void MovedLooks::work() {
  std::uint32_t done = 0;
  for (;;) {
    std::uint32_t posted = m_posted.load(std::memory_order_acquire);
    if (done == posted) {
      const auto until = std::chrono::steady_clock::now() + kAwake;
      for (int i = 1; posted == done; ++i) {
        relax();
        posted = m_posted.load(std::memory_order_acquire);
        if (i % 16 == 0 && std::chrono::steady_clock::now() > until) break;
      }
    }
    if (done == posted) {
      const std::uint32_t signal = m_signal.load(std::memory_order_seq_cst);
      m_sleeping.store(true, std::memory_order_seq_cst);
      if (m_quit.load(std::memory_order_seq_cst)) return;
      if (m_posted.load(std::memory_order_seq_cst) == done) m_signal.wait(signal, std::memory_order_seq_cst);
      m_sleeping.store(false, std::memory_order_relaxed);
      continue;
    }
    for (; done != posted; ++done) {
      take(m_looks[done % kCapacity]);
      m_done.store(done + 1, std::memory_order_release);
    }
    m_done.notify_all();  // a system call only while the pass waits
  }
}

}  // namespace orvella
