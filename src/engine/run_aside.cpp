#include "engine/run_aside.h"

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
    // of its own, the window keeps its turn, and Stop reaches the copy
    // through a flag it reads between chunks.
    std::atomic<bool> stop{false};
    int rc = 0;
    fs::CopyControl own;
    own.goOn = [&stop] { return !stop.load(std::memory_order_relaxed); };
    AsideTask task;
    task.start([&] { rc = fill(own); });
    task.wait(&host, [&] {
      if (goOn && !goOn()) stop.store(true, std::memory_order_relaxed);
    });
    if (eventsRan) eventsRan();
    return rc;
  };
  return control;
}

}  // namespace orvella
