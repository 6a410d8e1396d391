// The Run, Preview, Stop and Undo commands and the close question.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "platform/desktop.h"
#include "platform/run_lock.h"
#include "run/run_view.h"
#include "run/undo_pass.h"

namespace orvella {

class Commands {
 public:
  Commands(RunState& state, RunView& view, Desktop& desktop, OptionsSource& options, EngineHost& host)
      : m_state(state), m_view(view), m_desktop(desktop), m_host(host), m_engine(state, options, host) {}

  // Run button: checks, the run-or-preview question, the pass, the journal
  // and the closing texts. Does nothing while another command runs.
  void RunCommand();
  // Preview button: RunCommand in preview, without the question.
  void PreviewCommand();
  // Stop button: asks, then sets StopRequested.
  void StopCommand();
  // Undo button: takes the last run back from its journal.
  void UndoCommand();
  // Close of the window: false keeps the window open. Yes during a command
  // stops it; the window then closes once the command has ended
  // (closePending), so the journal and the history are complete first.
  bool FormCloseQuery(bool stopEnabled);
  bool closePending() const { return m_closePending; }
  bool commandRunning() const { return m_state.CommandRunning; }
  // Empties the preview and gives it its root: the trimmed location or "[Target Folder]".
  void CreatePreviewRoot();

  // Enables Undo while a run is left to take back, and says which.
  void showUndoTarget();

  // How many items the last command counted, when it was a preview that
  // saw every item (no Stop, no limit).
  std::optional<std::int64_t> previewCounted() const { return m_previewCounted; }

  // What the last Undo did: whether its journal could be used, and its counts.
  bool lastUndoRan() const { return m_lastUndoRan; }
  const UndoPass::Summary& lastUndo() const { return m_lastUndo; }

  Engine& engine() { return m_engine; }
  std::string journalPath() const { return m_state.DataFolder + "undo.udo"; }

 private:
  // Held for the whole command; false when the person would not wait for
  // another window's command, or stopped the wait.
  bool takeRunLock(fs::RunLock& lock);
  bool checkInputs();
  bool prepareResultFolder(std::string& plain);
  void walkSources();
  // The running counts as the pass stands now.
  void showCounts();
  std::string runPlanText();
  void finishRun(fs::RunLock& lock);
  void info(const std::string& text, MsgIcon icon = MsgIcon::Information);

  RunState& m_state;
  RunView& m_view;
  Desktop& m_desktop;
  EngineHost& m_host;
  Engine m_engine;
  bool m_closePending = false;
  std::optional<std::int64_t> m_previewCounted;
  bool m_lastUndoRan = false;
  UndoPass::Summary m_lastUndo;
};

}  // namespace orvella
