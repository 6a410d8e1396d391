// How the engine reaches the window: its status texts are kept and shown at
// the next checkpoint, where pending window events run at most every 16 ms,
// and its one question goes to the person.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/engine_host.h"
#include "platform/desktop.h"

namespace orvella {

class PreviewPane;
class StatusBar;

class WindowEngineHost : public EngineHost {
 public:
  WindowEngineHost(StatusBar& statusBar, PreviewPane& preview, Desktop& desktop);

  using EngineHost::setStatus;
  void setStatus(int panel, std::string_view head, std::string_view tail) override;
  void setCounts(std::int64_t items, std::string_view label, std::int64_t categories) override;
  bool checkpoint() override;
  bool askContinueAfterFolderError(const std::string& text) override;

  // A command's own text, shown at once: it outranks an older engine text.
  void showNow(int panel, const std::string& text);
  // The engine's last texts and the preview's last nodes reach the screen,
  // also when a command ended between two checkpoints.
  void flush() override;
  void beginProgress(std::int64_t total) override;
  void endProgress() override;

 private:
  void applyPendingStatus();
  void showProgress();

  StatusBar& m_statusBar;
  PreviewPane& m_preview;
  Desktop& m_desktop;
  std::array<std::string, 2> m_pendingStatus;
  std::array<bool, 2> m_statusPending{false, false};
  // Panel 1's pending text as the engine's counts, made into text when shown.
  bool m_countsPending = false;
  std::int64_t m_pendingItems = 0, m_pendingCategories = 0;
  std::string m_pendingCountsLabel;
  // The pass's progress: its total (negative when not known) and start.
  bool m_progressOn = false;
  std::int64_t m_progressTotal = -1;
  std::chrono::steady_clock::time_point m_progressStart{};
  std::chrono::steady_clock::time_point m_lastEvents{};
  // The clock is read every m_callsPerLook calls: while calls come quickly
  // (a preview lists a million items), reading it costs more than an item.
  std::chrono::steady_clock::time_point m_lastLook{};
  unsigned m_callsPerLook = 1;
  unsigned m_callsSinceLook = 0;
};

}  // namespace orvella
