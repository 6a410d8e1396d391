/*
 * Stands in for the window when the engine runs from a terminal: it counts and reports items,
 * draws progress, answers the engine's questions and notes stop signals. A signal handler only
 * records the signal; checkpoint(), called by the engine as it works, passes it on through the
 * shared stop flag. CliDesktop answers message boxes by their text and, for a lock held elsewhere,
 * starts a wait in CliHost that checkpoint() ends at its deadline.
 */
#include "cli/cli_session.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "platform/text.h"

namespace orvella::cli {

namespace {

// A handler may interrupt the program anywhere, so it only stores into a volatile sig_atomic_t, a
// kind it may write to.
volatile std::sig_atomic_t g_signal = 0;

// Puts back the default for this signal alone: after a SIGINT, a second one ends the process,
// while a first SIGTERM is still recorded and replaces the stored value.
void onStopSignal(int sig) {
  g_signal = sig;
  // The next one ends the process as the system would.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  ::sigemptyset(&plain.sa_mask);
  ::sigaction(sig, &plain, nullptr);
}

constexpr auto kProgressEvery = std::chrono::milliseconds(250);

}  // namespace

int stopSignal() { return g_signal; }

void listenForStopSignals() {
  struct sigaction on {};
  on.sa_handler = onStopSignal;
  ::sigemptyset(&on.sa_mask);
  ::sigaction(SIGINT, &on, nullptr);
  ::sigaction(SIGTERM, &on, nullptr);
  // A reader that went away (`orvella run | head`) must not end a run
  // half-way: output is given up, the run goes on.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

CliHost::CliHost(bool& stopRequested, const Request& request, OutputLines& out, ItemCounts& counts)
    : m_stopRequested(stopRequested), m_request(request), m_out(out), m_counts(counts) {
  // In Auto mode progress is drawn only when standard error is a terminal, so a log file does not
  // fill with control sequences.
  m_progress = !request.quiet && (request.progress == Progress::Always ||
                                  (request.progress == Progress::Auto && ::isatty(STDERR_FILENO) == 1));
  m_started = std::chrono::steady_clock::now();
  m_nextProgress = m_started + kProgressEvery;
}

void CliHost::setStatus(int panel, std::string_view, std::string_view tail) {
  if (m_progress && panel == 0 && !tail.empty()) m_current.assign(text::folderPart(tail));
}

void CliHost::setCounts(std::int64_t items, std::string_view, std::int64_t) { m_done = items; }

// Returns false each time; a stop is told through m_stopRequested, which refers to the run state's
// flag.
bool CliHost::checkpoint() {
  if (g_signal != 0) m_stopRequested = true;
  // The clock is read now and then: a checkpoint comes between items.
  if ((++m_calls & 63) != 0 && !m_lockDeadline) return false;
  const auto now = std::chrono::steady_clock::now();
  if (m_lockDeadline && now >= *m_lockDeadline) {
    m_stopRequested = true;
    m_lockWaitEnded = true;
  }
  if (m_progress && now >= m_nextProgress) {
    m_nextProgress = now + kProgressEvery;
    const double seconds = std::chrono::duration<double>(now - m_started).count();
    char head[96];
    std::snprintf(head, sizeof head, "\r\033[K%lld items, %.0f/s, ", static_cast<long long>(m_done),
                  seconds > 0 ? static_cast<double>(m_done) / seconds : 0.0);
    m_line = head;
    // Keeps the last 200 bytes, the end of a path telling more than its start. A cut through a
    // longer character shows as escaped bytes.
    m_line += shownName(m_current.size() > 200 ? m_current.substr(m_current.size() - 200) : m_current);
    // When the terminal is gone, progress is switched off and the run goes on.
    if (::write(STDERR_FILENO, m_line.data(), m_line.size()) < 0) m_progress = false;
    m_progressShown = true;
  }
  return false;
}

void CliHost::endProgress() {
  if (!m_progressShown) return;
  static const char kClear[] = "\r\033[K";
  if (::write(STDERR_FILENO, kClear, sizeof kClear - 1) < 0) {
    // nothing more to say on a closed terminal
  }
  m_progressShown = false;
}

bool CliHost::askContinueAfterFolderError(const std::string& text) {
  endProgress();
  // A run asks nothing: the items of that category stay and count as failed.
  std::fprintf(stderr, "orvella: %s Going on without it.\n", shownName(text).c_str());
  return true;
}

// Counts first, so the totals are right in quiet mode too. JSON gets a line for each item unless
// quiet; in text mode only failures are told, quiet or not, and on standard error.
void CliHost::itemDone(ItemAction action, std::string_view source, std::string_view destination,
                       std::string_view reason) {
  const char* name = "";
  switch (action) {
    case ItemAction::Moved:
      ++m_counts.moved;
      name = "moved";
      break;
    case ItemAction::Copied:
      ++m_counts.copied;
      name = "copied";
      break;
    case ItemAction::Skipped:
      ++m_counts.skipped;
      name = "skipped";
      break;
    case ItemAction::Failed:
      ++m_counts.failed;
      name = "failed";
      break;
    case ItemAction::Planned:
      ++m_counts.planned;
      name = "planned";
      break;
  }
  if (m_request.output == Output::Jsonl) {
    if (m_request.quiet) return;
    m_line = "{\"type\":\"item\",";
    appendJsonPath("src", source, m_line);
    if (!destination.empty()) {
      m_line += ',';
      appendJsonPath("dst", destination, m_line);
    }
    m_line += ",\"action\":\"";
    m_line += name;
    m_line += '"';
    if (!reason.empty()) {
      m_line += ",\"reason\":";
      appendJsonString(reason, m_line);
    }
    m_line += '}';
    m_out.line(m_line);
  } else if (action == ItemAction::Failed) {
    // Clears the progress line first, or the message would be written onto its end.
    endProgress();
    std::fprintf(stderr, "orvella: %s: %s\n", shownName(source).c_str(), std::string(reason).c_str());
  }
}

void CliHost::startLockWait(double seconds) {
  m_lockDeadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  m_lockWaitEnded = false;
}

// Boxes are told apart by their opening words, so these must match the engine's wording exactly. A
// box with changed wording falls through to the end, where its text is kept for the caller and a
// yes-or-no question gets No: a reworded "Do you run it now?" would stop each run from starting.
MsgResult CliDesktop::messageBox(const std::string& text, const std::string&, MsgButtons buttons, MsgIcon,
                                 MsgResult) {
  if (text.starts_with("Another Orvella window is running")) {
    m_lockAsked = true;
    // Without a wait time the lock is given up at once; otherwise Yes lets the engine wait, and
    // checkpoint() sets the stop flag at the deadline.
    if (m_wait <= 0) return MsgResult::No;
    m_host.startLockWait(m_wait);
    return MsgResult::Yes;
  }
  if (text.starts_with("Do you run it now?") || text.starts_with("Do you want to UNDO"))
    return MsgResult::Yes;
  if (text.find("Open the result location now?") != std::string::npos) return MsgResult::No;
  if (text.starts_with("Can not create result folder:")) {
    m_resultFolderFailed = true;
    m_messages.push_back(text);
    return MsgResult::Abort;
  }
  m_messages.push_back(text);
  return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
}

bool CliView::anyBuiltInTypeChecked() {
  // Uses the category values as indices, so Music to Document must stay consecutive.
  for (int k = Music; k <= Document; ++k) {
    if (m_set.engine.categories[static_cast<std::size_t>(k)].checked) return true;
  }
  return m_set.engine.everyType;
}

int CliView::sizeUnitIndex() {
  static const char* const kUnits[] = {"byte", "KB", "MB", "GB"};
  for (int i = 0; i < 4; ++i) {
    if (m_set.engine.sizeUnit == kUnits[i]) return i;
  }
  // A unit that is not in the list counts as KB.
  return 1;
}

void CliView::setStopEnabled(bool on) {
  // The wait for another command's lock ends with the Stop button.
  if (!on) m_host.endLockWait();
}

void CliView::setStatus(int panel, const std::string& text) {
  // Only panel 0 is kept; text for other panels is dropped.
  if (panel == 0) m_doneText = text;
}

}  // namespace orvella::cli
