#include "engine/moved_looks.h"

#include <sched.h>

#include <chrono>
#include <system_error>

namespace orvella {

namespace {

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// How long the thread waits awake for the next post before it sleeps:
// several renames' time, but less than the pass takes between two groups,
// so that it does not keep a processor busy while none are renamed.
constexpr auto kAwake = std::chrono::microseconds(200);

std::atomic<MovedLooks::Timing> g_timing{MovedLooks::Timing::AsItComes};

// Whether this process may run on two processors at once.
bool twoProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 1;
  return std::thread::hardware_concurrency() > 1;
}

}  // namespace

void MovedLooks::timeLooksForTesting(Timing timing) { g_timing.store(timing); }

MovedLooks::MovedLooks() {
  const Timing timing = g_timing.load();
  if (timing == Timing::Late) {
    m_mode = Mode::Late;
  } else if (timing == Timing::AsItComes && twoProcessors()) {
    try {
      m_thread = std::thread([this] { work(); });
      m_mode = Mode::OnItsThread;
    } catch (const std::system_error&) {
      m_mode = Mode::AtOnce;
    }
  }
}

MovedLooks::~MovedLooks() {
  if (!m_thread.joinable()) return;
  m_quit.store(true, std::memory_order_seq_cst);
  wake();
  m_thread.join();
}

void MovedLooks::wake() {
  m_signal.fetch_add(1, std::memory_order_seq_cst);
  m_signal.notify_all();
}

void MovedLooks::take(Look& look) {
  look.found = fs::statItemAt(look.dir, look.name, look.st);
}

void MovedLooks::begin() {
  finish();
  m_base += m_count;
  m_count = 0;
  m_taken = 0;
}

void MovedLooks::finish() {
  if (m_mode == Mode::Late) {
    for (; m_taken < m_count; ++m_taken) take(m_looks[(m_base + m_taken) % kCapacity]);
    return;
  }
  if (m_mode != Mode::OnItsThread) return;
  const std::uint32_t posted = m_base + m_count;
  std::uint32_t done = m_done.load(std::memory_order_acquire);
  if (done == posted) return;
  // Paired with the thread's store to m_sleeping and load of m_posted: one
  // of the two sees the other's write. (A write of the count as it stands,
  // in the single order of such operations; a fence would do, but the
  // thread sanitizer cannot follow one.)
  m_posted.fetch_add(0, std::memory_order_seq_cst);
  if (m_sleeping.exchange(false, std::memory_order_seq_cst)) wake();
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
    m_done.notify_all();  // for a pass waiting in finish()
  }
}

}  // namespace orvella
