// The window's commands without a window: the same Run, Preview and Undo,
// the same checks, journal and lock, with the questions answered by the
// command line's flags and the messages written as text.
#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_output.h"
#include "engine/engine_host.h"
#include "platform/desktop.h"
#include "run/run_view.h"
#include "settings/option_set.h"

namespace orvella::cli {

// SIGINT or SIGTERM, once heard (0 until then).
int stopSignal();
// The first SIGINT or SIGTERM asks the run to stop after the current item;
// a second one ends the process at once (the journal holds either way).
void listenForStopSignals();

// Counts of the items as they ended, and their lines for a script.
struct ItemCounts {
  std::int64_t moved = 0, copied = 0, skipped = 0, failed = 0, planned = 0;
};

class CliHost : public EngineHost {
 public:
  CliHost(bool& stopRequested, const Request& request, OutputLines& out, ItemCounts& counts);

  void setStatus(int panel, std::string_view head, std::string_view tail) override;
  void setCounts(std::int64_t items, std::string_view label, std::int64_t categories) override;
  bool checkpoint() override;
  bool askContinueAfterFolderError(const std::string& text) override;
  bool listsItems() const override { return true; }
  void itemDone(ItemAction action, std::string_view source, std::string_view destination,
                std::string_view reason) override;

  // Waiting for another command's lock gives up after `seconds`.
  void startLockWait(double seconds);
  void endLockWait() { m_lockDeadline.reset(); }
  bool lockWaitEnded() const { return m_lockWaitEnded; }
  // Ends the progress line, if one is shown.
  void endProgress();

 private:
  bool& m_stopRequested;
  const Request& m_request;
  OutputLines& m_out;
  ItemCounts& m_counts;
  bool m_progress = false;
  bool m_progressShown = false;
  std::chrono::steady_clock::time_point m_started, m_nextProgress;
  std::int64_t m_done = 0;
  std::string m_current;
  std::string m_line;
  std::optional<std::chrono::steady_clock::time_point> m_lockDeadline;
  bool m_lockWaitEnded = false;
  unsigned m_calls = 0;
};

// The questions, answered as the flags say; the messages kept for the end.
class CliDesktop : public Desktop {
 public:
  CliDesktop(CliHost& host, double waitSeconds) : m_host(host), m_wait(waitSeconds) {}

  MsgResult messageBox(const std::string& text, const std::string& caption, MsgButtons buttons, MsgIcon icon,
                       MsgResult defaultButton) override;
  std::string browseForFolder(const std::string&) override { return {}; }
  std::vector<std::string> openFiles(const std::string&, const std::string&) override { return {}; }
  std::string openFile(const std::string&, const std::string&) override { return {}; }
  std::string saveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  bool openFolder(const std::string&) override { return false; }
  bool openUrl(const std::string&) override { return false; }

  // Another command held the lock, and the wait (if any) ran out.
  bool lockRefused() const { return m_lockAsked && (m_wait <= 0 || m_host.lockWaitEnded()); }
  // Messages that are not questions, in order.
  const std::vector<std::string>& messages() const { return m_messages; }
  bool resultFolderFailed() const { return m_resultFolderFailed; }

 private:
  CliHost& m_host;
  double m_wait;
  bool m_lockAsked = false, m_resultFolderFailed = false;
  std::vector<std::string> m_messages;
};

// The window's controls, as the option set holds them.
class CliView : public RunView {
 public:
  CliView(OptionSet& set, CliHost& host) : m_set(set), m_host(host) {}

  int sourceCount() override { return static_cast<int>(m_set.sources.size()); }
  std::string sourceAt(int i) override { return m_set.sources[static_cast<std::size_t>(i)]; }
  std::string locationText() override { return m_set.location; }
  void setLocationText(const std::string& text) override { m_set.location = text; }
  void addToLocationHistory(const std::string&) override {}
  bool wordListSelected() override { return m_set.engine.byWordList; }
  std::vector<std::string> wordLines() override { return m_set.engine.words; }
  void setWordLines(const std::vector<std::string>& lines) override { m_set.engine.words = lines; }
  bool otherChecked(int which) override { return other(which).checked; }
  std::string otherName(int which) override { return other(which).name; }
  void setOtherName(int which, const std::string& text) override { other(which).name = text; }
  std::string otherList(int which) override { return other(which).list; }
  void setOtherList(int which, const std::string& text) override { other(which).list = text; }
  bool anyBuiltInTypeChecked() override;
  std::string numberFolderName() override { return m_set.engine.numberFolderName; }
  void setNumberFolderName(const std::string& text) override { m_set.engine.numberFolderName = text; }
  int sizeStepPosition() override { return m_set.engine.sizeStep; }
  int sizeUnitIndex() override;
  bool moveSelected() override { return m_set.engine.moveFiles; }
  void focus(FocusField) override {}
  bool hourglassShown() override { return m_hourglass; }
  void setHourglass(bool on) override { m_hourglass = on; }
  void setStopEnabled(bool on) override;
  void setUndoEnabled(bool) override {}
  void hidePreviewNotice() override {}
  void previewReset() override {}
  void setStatus(int panel, const std::string& text) override;
  void processEvents() override {}

  const std::string& doneText() const { return m_doneText; }

 private:
  TypeCategory& other(int which) { return m_set.engine.categories[which == 1 ? Other1 : Other2]; }

  OptionSet& m_set;
  CliHost& m_host;
  bool m_hourglass = false;
  std::string m_doneText;
};

}  // namespace orvella::cli
