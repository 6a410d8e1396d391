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
#include "platform/plain_path.h"
#include "platform/run_lock.h"
#include "platform/text.h"
#include "platform/translate.h"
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
    if (errno == EACCES)
      return text::arg(text::translate("Commands", "You have no permission to open the folder \"%1\"."),
                       {folder});
    if (errno == ENOTDIR)
      return text::arg(text::translate("Commands", "A part of \"%1\" is a file, not a folder."), {folder});
    return text::arg(text::translate("Commands", "The folder \"%1\" does not exist."), {folder});
  }
  if (!S_ISDIR(st.st_mode))
    return text::arg(text::translate("Commands", "\"%1\" is a file, not a folder."), {folder});
  return {};
}

// Why the result location cannot be written into (or made in `parent`);
// empty when it can, or when only trying will tell.
std::string locationProblem(const std::string& location, const std::string& parent) {
  struct stat st {};
  const bool exists = ::stat(location.c_str(), &st) == 0;
  if (exists && !S_ISDIR(st.st_mode))
    return text::arg(text::translate("Commands", "\"%1\" is a file, not a folder."), {location});
  const std::string& into = exists ? location : parent;
  if (::access(into.c_str(), W_OK | X_OK) == 0) return {};
  if (errno == EROFS)
    return text::arg(text::translate("Commands", "\"%1\" is on a disk that can only be read."), {into});
  if (errno != EACCES && errno != EPERM) return {};
  return text::arg(exists ? text::translate("Commands", "You have no permission to write in \"%1\".")
                          : text::translate("Commands", "You have no permission to make a folder in \"%1\"."),
                   {into});
}

// The titles of the command's message boxes.
std::string informationTitle() {
  //: Title of a message box that tells something
  return text::translate("Commands", "Information");
}
std::string confirmationTitle() {
  //: Title of a message box that asks before doing something
  return text::translate("Commands", "Confirmation");
}

}  // namespace

void Commands::info(const std::string& text, MsgIcon icon) {
  m_desktop.messageBox(text, informationTitle(), MsgButtons::Ok, icon);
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
    info(text::translate("Commands", "Please add folder or files to be classfied."));
    return false;
  }
  if (m_state.ClassificationMode.empty()) {
    info(text::translate("Commands", "You have not specified conditions(on left panel)!"));
    return false;
  }
  if (!m_state.PreviewMode) {
    //: %1 says how many items go where, and how: "3 items will be moved to /home/me/out."
    const std::string question = text::arg(
        text::translate("Commands", "Do you run it now? or click 'No' to preview.\n%1"), {runPlanText()});
    const MsgResult answer =
        m_desktop.messageBox(question, confirmationTitle(), MsgButtons::YesNoCancel, MsgIcon::Question);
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
      info(text::translate("Commands", "No word in the list."), MsgIcon::Warning);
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
        info(text::translate("Commands", "No subfolder name was inputted."), MsgIcon::Warning);
        m_view.focus(which == 1 ? FocusField::Other1Name : FocusField::Other2Name);
        return false;
      }
      if (m_view.otherList(which).empty()) {
        info(text::translate("Commands", "No file type(extension part) was inputted."), MsgIcon::Warning);
        m_view.focus(which == 1 ? FocusField::Other1List : FocusField::Other2List);
        return false;
      }
      // Kept as a category keeps its list, however it was parted and dotted.
      const std::string list = typeListFromTyped(m_view.otherList(which));
      if (list.empty()) {
        info(text::translate("Commands", "No file type(extension part) was inputted."), MsgIcon::Warning);
        m_view.focus(which == 1 ? FocusField::Other1List : FocusField::Other2List);
        return false;
      }
      if (list != m_view.otherList(which)) m_view.setOtherList(which, list);
    }
    if (!m_view.anyBuiltInTypeChecked()) {
      info(text::translate("Commands", "No one kind of file types is selected."), MsgIcon::Warning);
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
      info(text::translate("Commands", "No subfolder name inputted."), MsgIcon::Warning);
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
    const auto notWritten = [&] {
      //: %1 says why
      info(text::arg(
               text::translate("Commands",
                               "The undo journal could not be written, so nothing was moved or copied.\n%1"),
               {error}),
           MsgIcon::Warning);
      return false;
    };
    // The last run stays in the history, for an Undo after this one.
    if (!history::keepLastRun(m_state.DataFolder, error)) return notWritten();
    if (!m_state.Journal.begin(journalPath(), m_state.MoveRun, &error)) return notWritten();
  }
  return true;
}

// The line under the run question: how many items, when a preview of the
// same choices counted them, go where and how.
std::string Commands::runPlanText() {
  const std::optional<std::int64_t> count = m_view.previewedCount();
  const std::string where(text::trim(m_view.locationText()));
  const bool move = m_view.moveSelected();
  const bool to = !where.empty();
  std::string pattern;
  if (!count) {
    if (move) {
      pattern = to ? text::translate("Commands", "The items will be moved to %1.")
                   : text::translate("Commands", "The items will be moved.");
    } else {
      pattern = to ? text::translate("Commands", "The items will be copied to %1.")
                   : text::translate("Commands", "The items will be copied.");
    }
  } else if (*count == 1) {
    if (move) {
      pattern = to ? text::translate("Commands", "1 item will be moved to %1.")
                   : text::translate("Commands", "1 item will be moved.");
    } else {
      pattern = to ? text::translate("Commands", "1 item will be copied to %1.")
                   : text::translate("Commands", "1 item will be copied.");
    }
  } else {
    const std::int64_t n = *count;
    if (move) {
      pattern = to ? text::translate("Commands", "%Ln items will be moved to %1.", nullptr, n)
                   : text::translate("Commands", "%Ln items will be moved.", nullptr, n);
    } else {
      pattern = to ? text::translate("Commands", "%Ln items will be copied to %1.", nullptr, n)
                   : text::translate("Commands", "%Ln items will be copied.", nullptr, n);
    }
  }
  return text::arg(pattern, {where});
}

// Another window of the program may be running, previewing or undoing on
// the same data folder, and with it the same journal: wait for it, or leave.
bool Commands::takeRunLock(fs::RunLock& lock) {
  // A lock file that cannot be opened at all (the data folder unwritable)
  // leaves the command to go on without it: a Run's journal there then fails
  // with its own message, which says more than one about a lock would.
  if (lock.tryLock(m_state.DataFolder) != fs::RunLock::Result::Busy) return true;
  if (m_desktop.messageBox(text::translate("Commands",
                                           "Another Orvella window is running, previewing or undoing "
                                           "now.\nWait until it has finished?"),
                           informationTitle(), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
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
    info(text::translate("Commands", "You have not specified result location!"));
    m_view.focus(FocusField::ResultLocation);
    return false;
  }
  std::string parent(text::folderPart(location));
  if (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  std::string why;
  if (location.front() != '/' || parent.empty()) {
    //: Why a result location is refused
    why = text::translate("Commands", "It is not a full path: it must start with \"/\".");
  } else if (why = folderProblem(parent); why.empty()) {
    if (!fs::plainPath(location, plain)) {
      //: Why a result location is refused
      why = text::translate("Commands", "A \"..\" in it cannot be followed.");
    } else {
      fs::makeOwnerWritable(plain);
      why = locationProblem(plain, parent);
    }
  }
  if (!why.empty()) {
    //: %1 says why
    info(text::arg(text::translate("Commands", "You specified an invalid path of result location!\n%1"),
                   {why}));
    m_view.focus(FocusField::ResultLocation);
    return false;
  }
  for (;;) {
    if (fs::directoryExists(plain) || fs::createDir(plain)) return true;
    const MsgResult r = m_desktop.messageBox(
        text::arg(text::translate("Commands", "Can not create result folder:%1"), {location}),
        informationTitle(), MsgButtons::AbortRetryIgnore, MsgIcon::Information, MsgResult::Retry);
    if (r != MsgResult::Retry) return false;
  }
}

void Commands::CreatePreviewRoot() {
  const std::string location(text::trim(m_view.locationText()));
  if (location != m_view.locationText()) m_view.setLocationText(location);
  //: The top of the preview while no result location is given
  m_state.Preview.reset(location.empty() ? text::translate("Preview", "[Target Folder]") : location);
  m_view.previewReset();
}

void Commands::walkSources() {
  m_engine.readTexts();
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
    //: Running counts in the status bar: "Files: 12, Categories: 3" (a preview)
    m_host.setCounts(m_state.ItemCount, text::translate("Engine", "Categories: "),
                     static_cast<std::int64_t>(m_state.Preview.childCount(m_state.Preview.root())));
  } else {
    //: Running counts in the status bar: "Files: 12, New Categories: 3" (a run)
    m_host.setCounts(m_state.ItemCount, text::translate("Engine", "New Categories: "),
                     m_state.NewCategoryCount);
  }
}

void Commands::finishRun(fs::RunLock& lock) {
  if (m_state.PreviewMode) {
    m_host.endProgress();
    showCounts();
    std::string said = text::translate("Commands", "Preview done.");
    if (const std::int32_t skipped = m_state.SkippedSubfolders; skipped > 0) {
      said += ' ';
      if (skipped == 1) {
        //: "Include subfolders" is the check box of that name
        said += text::translate(
            "Commands", "1 subfolder was not included: tick \"Include subfolders\" to sort what they hold.");
      } else {
        //: "Include subfolders" is the check box of that name
        said += text::translate(
            "Commands",
            "%Ln subfolders were not included: tick \"Include subfolders\" to sort what they hold.", nullptr,
            skipped);
      }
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
    const std::int64_t classified = std::max<std::int64_t>(m_state.ClassifiedCount, 0);
    // Items left behind are said, with the first reason, never hidden
    // behind a report of success.
    std::string left;
    if (const std::int64_t failed = m_state.FailedCount; failed > 0) {
      std::string pattern;
      if (failed == 1) {
        //: %1 is the reason the first of them stayed
        pattern = text::translate("Commands", "1 file could not be transferred: %1.");
      } else {
        //: %1 is the reason the first of them stayed
        pattern = text::translate("Commands", "%n files could not be transferred: %1.", nullptr, failed);
      }
      left = text::arg(pattern, {m_state.FirstFailure});
    }
    if (const std::int64_t identical = m_state.IdenticalCount; identical > 0) {
      if (!left.empty()) left += ' ';
      left += identical == 1
                  ? text::translate("Commands", "1 identical file was already there.")
                  : text::translate("Commands", "%n identical files were already there.", nullptr, identical);
    }
    std::string stoppedText;
    if (stopped) {
      stoppedText =
          classified == 1
              ? text::translate("Commands",
                                "Stopped: 1 file was classified, the rest were left where they were.")
              : text::translate("Commands",
                                "Stopped: %Ln files were classified, the rest were left where they were.",
                                nullptr, classified);
    }
    // The window shows the run's end before any box opens over it.
    m_host.endProgress();
    showCounts();
    m_view.setStatus(0, (stopped ? stoppedText
                                 : text::translate("Commands", "Classify done. %n files were classified!",
                                                   nullptr, classified)) +
                            (left.empty() ? "" : " " + left));
    m_view.setStopEnabled(false);
    m_view.showCommandEnded();
    m_host.flush();
    m_view.processEvents();
    if (!journalSaved) {
      //: %1 is the system's reason
      info(text::arg(text::translate("Commands",
                                     "The undo journal could not be written: %1.\nThe run was "
                                     "stopped; what was moved before stays in the journal."),
                     {m_state.Journal.lastError()}),
           MsgIcon::Warning);
    }
    // A window that is closing asks nothing more.
    if (!m_closePending &&
        m_desktop.messageBox(
            (stopped ? stoppedText
                     : text::translate("Commands", "%n Classification completed!", nullptr, classified)) +
                "\n" + (left.empty() ? "" : left + "\n") +
                text::translate("Commands",
                                "You can check result to decide if UNDO now.\nOpen the result location now?"),
            informationTitle(), MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes &&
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
  if (m_desktop.messageBox(text::translate("Commands", "Do you want to STOP the operation?"),
                           confirmationTitle(), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
    m_state.StopRequested = true;
  }
}

bool Commands::FormCloseQuery(bool stopEnabled) {
  if (!stopEnabled) return true;
  if (m_desktop.messageBox(text::translate("Commands", "Do you want to STOP and EXIT?"), confirmationTitle(),
                           MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
    return false;
  }
  m_state.StopRequested = true;
  m_closePending = true;
  return true;
}

void Commands::UndoCommand() {
  if (m_state.CommandRunning) return;
  //: Title of the message box that asks before an Undo
  const std::string title = text::translate("Undo", "Undo Confirmation");
  if (m_desktop.messageBox(text::translate("Undo", "Do you want to UNDO the last operation ?"), title,
                           MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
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
    m_desktop.messageBox(text::translate("Undo", "There is no run left to take back."), informationTitle(),
                         MsgButtons::Ok, MsgIcon::Information);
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
    //: %1 says why
    m_desktop.messageBox(
        text::arg(text::translate("Undo", "The undo journal could not be used, so nothing was changed.\n%1"),
                  {error}),
        informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  const std::string said = undoSummaryText(summary);
  m_view.setStatus(0, said.substr(0, said.find('\n')));
  m_view.setStatus(1, text::translate("Undo", "Undo done."));
  m_view.showCommandEnded();
  m_host.flush();
  m_desktop.messageBox(said, informationTitle(), MsgButtons::Ok, MsgIcon::Question);
}

}  // namespace orvella
