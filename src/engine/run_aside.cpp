#include "engine/run_aside.h"

#include <chrono>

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

void runAside(EngineHost& host, const std::function<void()>& work) {
  AsideTask task;
  task.start(work);
  task.wait(&host);
}

}  // namespace orvella
