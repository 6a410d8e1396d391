#include "run/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/category_keys.h"
#include "platform/file_system.h"
#include "platform/number_text.h"
#include "platform/plain_path.h"
#include "platform/run_lock.h"
#include "platform/text.h"
#include "run/run_history.h"
#include "run/undo_pass.h"

namespace orvella {

namespace {

// Clears a flag when the scope ends, whichever way it ends.
struct FlagGuard {
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
};

// Why `folder`, the parent of the result location, cannot hold it; empty
// when it can be entered.
std::string folderProblem(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    if (errno == EACCES) return "You have no permission to open the folder \"" + folder + "\".";
    if (errno == ENOTDIR) return "A part of \"" + folder + "\" is a file, not a folder.";
    return "The folder \"" + folder + "\" does not exist.";
  }
  if (!S_ISDIR(st.st_mode)) return "\"" + folder + "\" is a file, not a folder.";
  return {};
}

// Why the result location cannot be written into (or made in `parent`);
// empty when it can, or when only trying will tell.
std::string locationProblem(const std::string& location, const std::string& parent) {
  struct stat st {};
  const bool exists = ::stat(location.c_str(), &st) == 0;
  if (exists && !S_ISDIR(st.st_mode)) return "\"" + location + "\" is a file, not a folder.";
  const std::string& into = exists ? location : parent;
  if (::access(into.c_str(), W_OK | X_OK) == 0) return {};
  if (errno == EROFS) return "\"" + into + "\" is on a disk that can only be read.";
  if (errno != EACCES && errno != EPERM) return {};
  return exists ? "You have no permission to write in \"" + into + "\"."
                : "You have no permission to make a folder in \"" + into + "\".";
}

}  // namespace

void Commands::info(const std::string& text, MsgIcon icon) {
  m_desktop.messageBox(text, "Information", MsgButtons::Ok, icon);
}

void Commands::PreviewCommand() {
  if (m_state.CommandRunning) return;
  m_state.PreviewMode = true;
  RunCommand();
}

void Commands::RunCommand() {
  if (m_state.CommandRunning) return;
  FlagGuard running(m_state.CommandRunning);
  m_previewCounted.reset();
  // The last run's moves, when a Stop left them settling, end first.
  m_engine.collectLeftBatch();
  fs::RunLock lock;
  if (!takeRunLock(lock) || !checkInputs()) {
    m_state.PreviewMode = false;
    return;
  }
  walkSources();
  finishRun(lock);
}

bool Commands::checkInputs() {
  if (m_view.hourglassShown()) return false;  // an Undo is running
  if (m_view.sourceCount() == 0) {
    info("Please add folder or files to be classfied.");
    return false;
  }
  if (m_state.ClassificationMode.empty()) {
    info("You have not specified conditions(on left panel)!");
    return false;
  }
  if (!m_state.PreviewMode) {
    const MsgResult answer =
        m_desktop.messageBox("Do you run it now? or click 'No' to preview.\n" + runPlanText(), "Confirmation",
                             MsgButtons::YesNoCancel, MsgIcon::Question);
    if (answer == MsgResult::Cancel) return false;
    if (answer != MsgResult::Yes) m_state.PreviewMode = true;
  }
  m_state.resetPass();

  const std::string location(text::trim(m_view.locationText()));
  if (location != m_view.locationText()) m_view.setLocationText(location);
  // The window keeps the location as typed; the run goes by its plain form,
  // the only form Undo accepts from the journal. A preview may show a
  // location that has none (empty or relative) as it is.
  std::string plainLocation;
  if (m_state.PreviewMode) {
    if (!fs::plainPath(location, plainLocation)) plainLocation = location;
  } else if (!prepareResultFolder(plainLocation)) {
    return false;
  }

  const std::string& mode = m_state.ClassificationMode;
  if (mode == "name" && m_view.wordListSelected()) {
    std::vector<std::string> words = m_view.wordLines();
    std::vector<std::string> kept;
    for (std::string& w : words) {
      if (!w.empty()) kept.push_back(std::move(w));
    }
    if (kept.size() != m_view.wordLines().size()) m_view.setWordLines(kept);
    if (kept.empty()) {
      info("No word in the list.", MsgIcon::Warning);
      m_view.focus(FocusField::WordList);
      return false;
    }
  }

  for (int which = 1; which <= 2; ++which) {
    const std::string name(text::trimLeft(m_view.otherName(which)));
    if (name != m_view.otherName(which)) m_view.setOtherName(which, name);
    const std::string list(text::trim(m_view.otherList(which)));
    if (list != m_view.otherList(which)) m_view.setOtherList(which, list);
  }

  if (mode == "type") {
    for (int which = 1; which <= 2; ++which) {
      if (!m_view.otherChecked(which)) continue;
      if (m_view.otherName(which).empty()) {
        info("No subfolder name was inputted.", MsgIcon::Warning);
        m_view.focus(which == 1 ? FocusField::Other1Name : FocusField::Other2Name);
        return false;
      }
      if (m_view.otherList(which).empty()) {
        info("No file type(extension part) was inputted.", MsgIcon::Warning);
        m_view.focus(which == 1 ? FocusField::Other1List : FocusField::Other2List);
        return false;
      }
      // Kept as a category keeps its list, however it was parted and dotted.
      const std::string list = typeListFromTyped(m_view.otherList(which));
      if (list.empty()) {
        info("No file type(extension part) was inputted.", MsgIcon::Warning);
        m_view.focus(which == 1 ? FocusField::Other1List : FocusField::Other2List);
        return false;
      }
      if (list != m_view.otherList(which)) m_view.setOtherList(which, list);
    }
    if (!m_view.anyBuiltInTypeChecked()) {
      info("No one kind of file types is selected.", MsgIcon::Warning);
      return false;
    }
  } else if (mode == "size") {
    static constexpr std::int64_t kFactors[] = {1, 1024, 1048576, 1073741824};
    const int unit = m_view.sizeUnitIndex();
    m_state.SizeStep =
        static_cast<std::int64_t>(m_view.sizeStepPosition()) * kFactors[unit >= 0 && unit < 4 ? unit : 1];
  } else if (mode == "number") {
    const std::string name(text::trimLeft(m_view.numberFolderName()));
    if (name != m_view.numberFolderName()) m_view.setNumberFolderName(name);
    if (name.empty()) {
      info("No subfolder name inputted.", MsgIcon::Warning);
      m_view.focus(FocusField::NumberName);
      return false;
    }
  }

  m_state.ResultRoot = plainLocation;
  if (!m_state.ResultRoot.empty() && m_state.ResultRoot.back() != '/') m_state.ResultRoot += '/';

  if (m_state.PreviewMode) {
    m_view.hidePreviewNotice();
    CreatePreviewRoot();
  } else {
    // Move or copy is fixed for the whole run: the journal says which.
    m_state.MoveRun = m_view.moveSelected();
    removeLeftTemporaries(journalPath());
    std::string error;
    // The last run stays in the history, for an Undo after this one.
    if (!history::keepLastRun(m_state.DataFolder, error)) {
      info("The undo journal could not be written, so nothing was moved or copied.\n" + error,
           MsgIcon::Warning);
      return false;
    }
    if (!m_state.Journal.begin(journalPath(), m_state.MoveRun, &error)) {
      info("The undo journal could not be written, so nothing was moved or copied.\n" + error,
           MsgIcon::Warning);
      return false;
    }
  }
  return true;
}

// The line under the run question: how many items, when a preview of the
// same choices counted them, go where and how.
std::string Commands::runPlanText() {
  const std::optional<std::int64_t> count = m_view.previewedCount();
  const std::string where(text::trim(m_view.locationText()));
  std::string line;
  if (count) {
    text::appendGrouped(*count, line);
    line += *count == 1 ? " item will be " : " items will be ";
  } else {
    line += "The items will be ";
  }
  line += m_view.moveSelected() ? "moved" : "copied";
  if (!where.empty()) line += " to " + where;
  line += '.';
  return line;
}

// Another window of the program may be running, previewing or undoing on
// the same data folder, and with it the same journal: wait for it, or leave.
bool Commands::takeRunLock(fs::RunLock& lock) {
  // A lock file that cannot be opened at all (the data folder unwritable)
  // leaves the command to go on without it: a Run's journal there then fails
  // with its own message, which says more than one about a lock would.
  if (lock.tryLock(m_state.DataFolder) != fs::RunLock::Result::Busy) return true;
  if (m_desktop.messageBox(
          "Another Orvella window is running, previewing or undoing now.\nWait until it has finished?",
          "Information", MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
    return false;
  }
  // The window keeps its turn while it waits (one look at the lock about
  // every 50 ms), and Stop, or closing the window, ends the wait.
  m_state.StopRequested = false;
  m_view.setStopEnabled(true);
  bool taken = false;
  while (!taken) {
    for (int turn = 0; turn < 5 && !m_state.StopRequested; ++turn) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      m_host.checkpoint();
    }
    if (m_state.StopRequested) break;
    taken = lock.tryLock(m_state.DataFolder) != fs::RunLock::Result::Busy;
  }
  m_view.setStopEnabled(false);
  return taken;
}

// The result location must be an absolute path whose parent folder exists;
// the location itself is made (one level) when missing. The parent is
// looked for as typed, as the kernel reads it ("a/missing/../out" has
// none); `plain` receives the location's plain form, which is made.
bool Commands::prepareResultFolder(std::string& plain) {
  const std::string location = m_view.locationText();
  if (location.empty()) {
    info("You have not specified result location!");
    m_view.focus(FocusField::ResultLocation);
    return false;
  }
  std::string parent(text::folderPart(location));
  if (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  std::string why;
  if (location.front() != '/' || parent.empty()) {
    why = "It is not a full path: it must start with \"/\".";
  } else if (why = folderProblem(parent); why.empty()) {
    if (!fs::plainPath(location, plain)) {
      why = "A \"..\" in it cannot be followed.";
    } else {
      fs::makeOwnerWritable(plain);
      why = locationProblem(plain, parent);
    }
  }
  if (!why.empty()) {
    info("You specified an invalid path of result location!\n" + why);
    m_view.focus(FocusField::ResultLocation);
    return false;
  }
  for (;;) {
    if (fs::directoryExists(plain) || fs::createDir(plain)) return true;
    const MsgResult r =
        m_desktop.messageBox("Can not create result folder:" + location, "Information",
                             MsgButtons::AbortRetryIgnore, MsgIcon::Information, MsgResult::Retry);
    if (r != MsgResult::Retry) return false;
  }
}

void Commands::CreatePreviewRoot() {
  const std::string location(text::trim(m_view.locationText()));
  if (location != m_view.locationText()) m_view.setLocationText(location);
  m_state.Preview.reset(location.empty() ? std::string("[Target Folder]") : location);
  m_view.previewReset();
}

void Commands::walkSources() {
  m_view.setStopEnabled(true);
  m_state.StopRequested = false;
  // The counts start from nothing, not from the last pass's.
  showCounts();
  m_host.beginProgress(m_state.PreviewMode ? -1 : m_view.previewedCount().value_or(-1));
  for (int i = 0; i < m_view.sourceCount(); ++i) {
    if (m_state.StopRequested) break;
    // Walked and journalled in its plain form, so Undo takes every item
    // back; a source without one (empty, relative) is skipped.
    std::string source;
    if (!fs::plainPath(m_view.sourceAt(i), source)) continue;
    if (fs::directoryExists(source)) {
      m_engine.ScanFolder(source);
    } else if (fs::fileExists(source)) {
      m_engine.ClassifyItem(source, true);
    }
  }
  m_engine.finishItems();
}

void Commands::showCounts() {
  if (m_state.PreviewMode) {
    m_host.setCounts(m_state.ItemCount, "Categories: ",
                     static_cast<std::int64_t>(m_state.Preview.childCount(m_state.Preview.root())));
  } else {
    m_host.setCounts(m_state.ItemCount, "New Categories: ", m_state.NewCategoryCount);
  }
}

void Commands::finishRun(fs::RunLock& lock) {
  if (m_state.PreviewMode) {
    m_host.endProgress();
    showCounts();
    std::string said = "Preview done.";
    if (const std::int32_t skipped = m_state.SkippedSubfolders; skipped > 0) {
      said += ' ' + text::grouped(skipped) + (skipped == 1 ? " subfolder was" : " subfolders were") +
              " not included: tick \"Include subfolders\" to sort what they hold.";
    }
    m_view.setStatus(0, said);
    if (!m_state.StopRequested) m_previewCounted = m_state.ItemCount;
  } else {
    const bool stopped = m_state.StopRequested;
    // Stopped: the command ends now, and the moves being made durable go on
    // aside with the lock, so no command starts before they are settled.
    if (m_state.StopRequested && m_engine.canLeaveSettlingAside())
      m_engine.leaveSettlingAside(m_state.Journal.durableHandle(), lock.takeDescriptor());
    m_engine.finishPendingMoves();
    const bool journalSaved = m_state.Journal.finish() && !m_state.JournalFailed;
    // A run that transferred nothing is no run to take back: the one before
    // stays the newest.
    if (journalSaved && m_state.Journal.transfers() == 0) {
      fs::deleteFile(journalPath());
      showUndoTarget();
    } else {
      history::forgetOldest(m_state.DataFolder);
      m_view.setUndoEnabled(true);
      history::RunInfo run;
      run.when = static_cast<std::int64_t>(std::time(nullptr));
      run.moveRun = m_state.MoveRun;
      run.items = static_cast<std::size_t>(std::max(0, m_state.ClassifiedCount));
      run.where = m_state.ResultRoot.size() > 1 ? m_state.ResultRoot.substr(0, m_state.ResultRoot.size() - 1)
                                                : m_state.ResultRoot;
      m_view.setUndoTip(history::describeLine(run));
    }
    m_view.addToLocationHistory(m_view.locationText());
    std::string count;
    text::appendDecimal(m_state.ClassifiedCount, count);
    // Items left behind are said, with the first reason, never hidden
    // behind a report of success.
    std::string left;
    if (m_state.FailedCount > 0) {
      text::appendDecimal(m_state.FailedCount, left);
      left +=
          m_state.FailedCount == 1 ? " file could not be transferred: " : " files could not be transferred: ";
      left += m_state.FirstFailure;
      left += '.';
    }
    if (m_state.IdenticalCount > 0) {
      if (!left.empty()) left += ' ';
      text::appendDecimal(m_state.IdenticalCount, left);
      left += m_state.IdenticalCount == 1 ? " identical file was already there."
                                          : " identical files were already there.";
    }
    std::string stoppedText;
    if (stopped) {
      stoppedText = "Stopped: " + text::grouped(m_state.ClassifiedCount) +
                    (m_state.ClassifiedCount == 1 ? " file was" : " files were") +
                    " classified, the rest were left where they were.";
    }
    // The window shows the run's end before any box opens over it.
    m_host.endProgress();
    showCounts();
    m_view.setStatus(0, (stopped ? stoppedText : "Classify done. " + count + " files were classified!") +
                            (left.empty() ? "" : " " + left));
    m_view.setStopEnabled(false);
    m_view.showCommandEnded();
    m_host.flush();
    m_view.processEvents();
    if (!journalSaved) {
      info("The undo journal could not be written: " + m_state.Journal.lastError() +
               ".\nThe run was stopped; what was moved before stays in the journal.",
           MsgIcon::Warning);
    }
    // A window that is closing asks nothing more.
    if (!m_closePending &&
        m_desktop.messageBox((stopped ? stoppedText : count + " Classification completed!") + "\n" +
                                 (left.empty() ? "" : left + "\n") +
                                 "You can check result to decide if UNDO now.\nOpen the result location now?",
                             "Information", MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes &&
        !m_desktop.openFolder(m_view.locationText())) {
      info(noFileManagerText(m_view.locationText()), MsgIcon::Warning);
    }
  }
  m_state.PreviewMode = false;
  m_view.setStopEnabled(false);
}

void Commands::showUndoTarget() {
  const std::string next = history::newestJournal(m_state.DataFolder);
  m_view.setUndoEnabled(!next.empty());
  history::RunInfo run;
  std::string ignored;
  m_view.setUndoTip(!next.empty() && history::describe(next, run, ignored) ? history::describeLine(run)
                                                                           : std::string());
}

void Commands::StopCommand() {
  if (m_desktop.messageBox("Do you want to STOP the operation?", "Confirmation", MsgButtons::YesNo,
                           MsgIcon::Question) == MsgResult::Yes) {
    m_state.StopRequested = true;
  }
}

bool Commands::FormCloseQuery(bool stopEnabled) {
  if (!stopEnabled) return true;
  if (m_desktop.messageBox("Do you want to STOP and EXIT?", "Confirmation", MsgButtons::YesNo,
                           MsgIcon::Question) != MsgResult::Yes) {
    return false;
  }
  m_state.StopRequested = true;
  m_closePending = true;
  return true;
}

void Commands::UndoCommand() {
  if (m_state.CommandRunning) return;
  if (m_desktop.messageBox("Do you want to UNDO the last operation ?", "Undo Confirmation", MsgButtons::YesNo,
                           MsgIcon::Question) != MsgResult::Yes) {
    return;
  }
  FlagGuard running(m_state.CommandRunning);
  m_lastUndoRan = false;
  m_lastUndo = UndoPass::Summary{};
  m_engine.collectLeftBatch();
  fs::RunLock lock;
  if (!takeRunLock(lock)) return;
  // The newest run not yet taken back; the ones before wait their turn.
  const std::string journal = history::newestJournal(m_state.DataFolder);
  if (journal.empty()) {
    m_view.setUndoEnabled(false);
    m_desktop.messageBox("There is no run left to take back.", "Information", MsgButtons::Ok,
                         MsgIcon::Information);
    return;
  }
  m_view.setHourglass(true);
  UndoPass pass(m_host);
  UndoPass::Summary summary;
  std::string error;
  const bool ran = pass.run(journal, summary, error);
  m_lastUndoRan = ran;
  m_lastUndo = summary;
  m_view.setHourglass(false);
  showUndoTarget();
  if (!ran) {
    // Nothing was touched; the journal and the button stay.
    m_desktop.messageBox("The undo journal could not be used, so nothing was changed.\n" + error,
                         "Information", MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  const std::string said = undoSummaryText(summary);
  m_view.setStatus(0, said.substr(0, said.find('\n')));
  m_view.setStatus(1, "Undo done.");
  m_view.showCommandEnded();
  m_host.flush();
  m_desktop.messageBox(said, "Information", MsgButtons::Ok, MsgIcon::Question);
}

}  // namespace orvella
