// Some system calls block for long on a busy or slow disk: a sync of many
// files, or removing a folder whose blocks the disk releases one by one.
// They run on a thread of their own while the window's thread keeps
// passing through the checkpoint, so the window never waits.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "engine/engine_host.h"
#include "platform/file_system.h"

namespace orvella {

// Returns once `work` has finished. `work` must touch nothing the window's
// thread uses meanwhile (plain system calls on paths of its own).
void runAside(EngineHost& host, const std::function<void()>& work);

// Work started now and collected later, while the caller goes on with
// other work; the same rule for what `work` may touch holds until wait().
class AsideTask {
 public:
  AsideTask() = default;
  ~AsideTask() { wait(nullptr); }
  AsideTask(const AsideTask&) = delete;
  AsideTask& operator=(const AsideTask&) = delete;

  // Starts `work`; a task still running is waited for first, events not run.
  void start(std::function<void()> work);
  bool started() const { return m_thread.joinable(); }
  // Returns once the work has finished, letting events run through `host`
  // meanwhile (none with nullptr) and calling `eachTurn` after each of its
  // turns. Nothing to wait for when not started.
  void wait(EngineHost* host, const std::function<void()>& eachTurn = {});
  // The same, but returns early, without collecting, once `giveUp` says so.
  void waitUnless(EngineHost* host, const std::function<bool()>& giveUp);
  bool finished() const { return m_done.load(std::memory_order_acquire); }

 private:
  std::thread m_thread;
  std::atomic<bool> m_done{true};
};

// How a long copy keeps the window turning: between chunks it passes
// through the checkpoint, and a large file's data is copied on a thread of
// its own while the window's thread keeps its turn. The copy goes on while
// `goOn` (asked on the window's thread) says so; `eventsRan` is called when
// the checkpoint let events run.
fs::CopyControl turnKeepingCopy(EngineHost& host, std::function<bool()> goOn,
                                std::function<void()> eventsRan = {});

}  // namespace orvella
