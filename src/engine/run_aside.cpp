#include "engine/run_aside.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace orvella {

void runAside(EngineHost& host, const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done.store(true, std::memory_order_release);
  });
  // Short work ends before the first look; long work lets events run.
  while (!done.load(std::memory_order_acquire)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    host.checkpoint();
  }
  worker.join();
}

}  // namespace orvella
