#include "engine/run_aside.h"

#include <cerrno>
#include <chrono>
#include <memory>
#include <utility>

namespace orvella {

void AsideTask::start(std::function<void()> work) {
  wait(nullptr);
  m_done.store(false, std::memory_order_relaxed);
  m_thread = std::thread([this, work = std::move(work)] {
    work();
    m_done.store(true, std::memory_order_release);
  });
}

void AsideTask::wait(EngineHost* host, const std::function<void()>& eachTurn) {
  if (!m_thread.joinable()) return;
  // Short work ends before the first look; long work lets events run.
  while (host && !m_done.load(std::memory_order_acquire)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    host->checkpoint();
    if (eachTurn) eachTurn();
  }
  m_thread.join();
}

void AsideTask::waitUnless(EngineHost* host, const std::function<bool()>& giveUp) {
  if (!m_thread.joinable()) return;
  while (host && !m_done.load(std::memory_order_acquire)) {
    if (giveUp && giveUp()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    host->checkpoint();
  }
  m_thread.join();
}

void runAside(EngineHost& host, const std::function<void()>& work) {
  AsideTask task;
  task.start(work);
  task.wait(&host);
}

fs::CopyControl turnKeepingCopy(EngineHost& host, std::function<bool()> goOn,
                                std::function<void()> eventsRan) {
  fs::CopyControl control;
  control.goOn = [&host, goOn, eventsRan] {
    if (host.checkpoint() && eventsRan) eventsRan();
    return !goOn || goOn();
  };
  control.runLarge = [&host, goOn, eventsRan](const fs::CopyControl::Fill& fill) {
    // A disk that stalls (a busy one, a slow stick) can hold a single write
    // of a chunk for a tenth of a second or more: the data goes on a thread
    // of its own, and the window keeps its turn. Stop reaches the copy
    // through a flag it reads between chunks; the caller does not wait for
    // the chunk in the kernel's hands but returns at once, and the thread
    // ends on its own with its own descriptors (the fill owns them).
    struct Shared {
      std::atomic<bool> stop{false};
      std::atomic<bool> done{false};
      int rc = 0;
    };
    auto shared = std::make_shared<Shared>();
    std::thread copier([shared, fill] {
      fs::CopyControl own;
      own.goOn = [s = shared.get()] { return !s->stop.load(std::memory_order_relaxed); };
      shared->rc = fill(own);
      shared->done.store(true, std::memory_order_release);
    });
    int rc = ECANCELED;
    for (;;) {
      if (shared->done.load(std::memory_order_acquire)) {
        copier.join();
        rc = shared->rc;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      host.checkpoint();
      if (goOn && !goOn()) {
        shared->stop.store(true, std::memory_order_relaxed);
        copier.detach();
        break;
      }
    }
    if (eventsRan) eventsRan();
    return rc;
  };
  return control;
}

}  // namespace orvella
