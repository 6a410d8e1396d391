#include "run/commands.h"

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"
#include "platform/line_file.h"
#include "platform/text.h"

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

bool sameContentStamp(const std::string& a, const std::string& b) {
  fs::ItemInfo ia, ib;
  return fs::queryItem(a, ia) && fs::queryItem(b, ib) && ia.size == ib.size && ia.writeTime == ib.writeTime;
}

bool folderIsEmpty(const std::string& folder) {
  fs::DirReader reader(folder);
  std::string_view name;
  fs::EntryType type{};
  return reader.isOpen() && !reader.next(name, type);
}

// Removes from a copied folder what still matches its source; anything
// changed or added since the copy stays, with the folders that hold it.
void removeUnchangedCopy(const std::string& copy, const std::string& source) {
  {
    fs::DirReader reader(copy);
    std::string_view name;
    fs::EntryType type{};
    while (reader.isOpen() && reader.next(name, type)) {
      const std::string c = copy + "/" + std::string(name);
      const std::string s = source + "/" + std::string(name);
      if (type == fs::EntryType::Directory) {
        if (fs::isRealDirectory(s)) removeUnchangedCopy(c, s);
      } else if (fs::fileExists(s) && sameContentStamp(c, s)) {
        fs::deleteFile(c);
      }
    }
  }
  fs::removeDir(copy);
}

// The folder a journal destination lies in, without its closing "/" (the
// root keeps it); empty for a bare name.
std::string_view destinationFolder(std::string_view destination) {
  std::string_view folder = text::folderPart(destination);
  if (folder.size() > 1) folder.remove_suffix(1);
  return folder;
}

// For pairs 1..count of a loaded journal: true at pair k when no later pair's
// destination lies in the folder of pair k's. That folder is tested for
// emptiness only then, which leaves what a test after every pair would: only
// its own pairs take entries out of it, and a folder found empty earlier and
// removed would stay so, or be made again by a pair whose source lies in it,
// holding what it holds when it is kept instead.
std::vector<bool> lastPairOfEachFolder(const std::vector<std::string>& lines, std::size_t count) {
  std::unordered_map<std::string_view, std::size_t> last;
  for (std::size_t k = 1; k <= count; ++k) last[destinationFolder(lines[2 * k])] = k;
  std::vector<bool> isLast(count + 1, false);
  for (const auto& entry : last) isLast[entry.second] = true;
  return isLast;
}

// Takes one pair back with its own checks: the destination and the source
// looked at once each. Nothing is ever replaced; a missing source folder is
// made again.
void undoPairChecked(bool moveRun, const std::string& source, const std::string& destination) {
  fs::ItemInfo d, s;
  if (!fs::queryItem(destination, d)) return;  // nothing left to take back
  const bool sourceTaken = fs::queryItem(source, s);
  if (d.isDirectory) {
    if (moveRun) {
      if (!sourceTaken) {
        fs::createFolderPath(std::string(text::folderPart(source)));
        std::string used;
        if (fs::moveNoReplace(destination, source) == EXDEV) fs::moveFolder(destination, source, used);
      }
    } else if (sourceTaken && s.isDirectory) {
      removeUnchangedCopy(destination, source);
    }
  } else if (!sourceTaken) {
    fs::createFolderPath(std::string(text::folderPart(source)));
    fs::moveNoReplace(destination, source);
  } else if (!moveRun && !s.isDirectory && s.size == d.size && s.writeTime == d.writeTime) {
    // Same size and last write time as its source: still the copy the run
    // made. A copy changed since is somebody's work and stays.
    fs::deleteFile(destination);
  }
}

// Takes one pair back. A moved item usually goes back with a single
// no-replace rename: it reports a source path that is taken again (EEXIST),
// which leaves both alone just as a look beforehand would. Any other failure
// (source folder gone, another file system, no such rename) is handled by
// undoPairChecked.
void undoPair(bool moveRun, const std::string& source, const std::string& destination) {
  if (moveRun) {
    const int rc = fs::renameNoReplace(destination, source);
    if (rc == 0 || rc == EEXIST) return;
  }
  undoPairChecked(moveRun, source, destination);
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
  if (!checkInputs()) {
    m_state.PreviewMode = false;
    return;
  }
  walkSources();
  finishRun();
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
  if (!m_state.PreviewMode &&
      m_desktop.messageBox("Do you run it now? or click 'No' to preview.", "Confirmation", MsgButtons::YesNo,
                           MsgIcon::Question) != MsgResult::Yes) {
    m_state.PreviewMode = true;
  }
  m_state.resetPass();

  const std::string location(text::trim(m_view.locationText()));
  if (location != m_view.locationText()) m_view.setLocationText(location);
  if (!m_state.PreviewMode && !prepareResultFolder()) return false;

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
      std::string list;
      for (char c : m_view.otherList(which)) {
        if (c != '.') list += c;
      }
      list = text::fullLower(list);
      if (list != m_view.otherList(which)) m_view.setOtherList(which, list);
    }
    if (!m_view.anyBuiltInTypeChecked()) {
      info("No one kind of file types is selected.", MsgIcon::Warning);
      return false;
    }
  } else if (mode == "size") {
    static constexpr std::int64_t kFactors[] = {1, 1024, 1048576, 1073741824};
    const int unit = m_view.sizeUnitIndex();
    m_state.SizeStep = static_cast<std::int64_t>(m_view.sizeStepPosition()) * kFactors[unit >= 0 && unit < 4 ? unit : 1];
  } else if (mode == "number") {
    const std::string name(text::trimLeft(m_view.numberFolderName()));
    if (name != m_view.numberFolderName()) m_view.setNumberFolderName(name);
    if (name.empty()) {
      info("No subfolder name inputted.", MsgIcon::Warning);
      m_view.focus(FocusField::NumberName);
      return false;
    }
  }

  m_state.ResultRoot = m_view.locationText();
  if (!m_state.ResultRoot.empty() && m_state.ResultRoot.back() != '/') m_state.ResultRoot += '/';

  if (m_state.PreviewMode) {
    m_view.hidePreviewNotice();
    CreatePreviewRoot();
  } else {
    m_state.Journal.begin(journalPath(),
                          m_view.moveSelected() ? UndoJournal::kMoveMode : UndoJournal::kCopyMode);
  }
  return true;
}

// The result location must be an absolute path whose parent folder exists;
// the location itself is made (one level) when missing.
bool Commands::prepareResultFolder() {
  const std::string location = m_view.locationText();
  if (location.empty()) {
    info("You have not specified result location!");
    m_view.focus(FocusField::ResultLocation);
    return false;
  }
  const std::string parent(text::folderPart(location));
  if (location.front() != '/' || parent.empty() || !fs::directoryExists(parent)) {
    info("You specified an invalid path of result location!");
    m_view.focus(FocusField::ResultLocation);
    return false;
  }
  fs::makeOwnerWritable(location);
  for (;;) {
    if (fs::directoryExists(location) || fs::createDir(location)) return true;
    const MsgResult r = m_desktop.messageBox("Can not create result folder:" + location, "Information",
                                             MsgButtons::AbortRetryIgnore, MsgIcon::Information,
                                             MsgResult::Retry);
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
  for (int i = 0; i < m_view.sourceCount(); ++i) {
    if (m_state.StopRequested) break;
    const std::string source = m_view.sourceAt(i);
    if (source.empty()) continue;
    if (fs::directoryExists(source)) {
      m_engine.ScanFolder(source);
    } else if (fs::fileExists(source)) {
      m_engine.ClassifyItem(source, true);
    }
  }
}

void Commands::finishRun() {
  if (m_state.PreviewMode) {
    m_view.setStatus(0, "Preview done.");
  } else {
    m_state.Journal.finish();
    m_view.setUndoEnabled(true);
    m_view.processEvents();
    m_view.addToLocationHistory(m_view.locationText());
    std::string count;
    text::appendDecimal(m_state.ClassifiedCount, count);
    m_view.setStatus(0, "Classify done. " + count + " files were classified!");
    // A window that is closing asks nothing more.
    if (!m_closePending &&
        m_desktop.messageBox(count +
                                 " Classification completed!\nYou can check result to decide if UNDO now.\n"
                                 "Open the result location now?",
                             "Information", MsgButtons::YesNo, MsgIcon::Information) == MsgResult::Yes) {
      m_desktop.openFolder(m_view.locationText());
    }
  }
  m_state.PreviewMode = false;
  m_view.setStopEnabled(false);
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
  std::vector<std::string>& lines = m_state.Journal.lines();
  lines.clear();
  std::string error;
  bool lastLineCut = false;
  if (!lines::load(journalPath(), lines, &error, &lastLineCut)) {
    m_desktop.messageBox("The undo journal could not be read.\n" + error, "Information", MsgButtons::Ok,
                         MsgIcon::Warning);
    return;
  }
  // A run killed while writing a pair can leave its destination line cut
  // short; such a line may name the category folder itself, which must not
  // go back in the file's place. That pair is dropped; its file stays put.
  if (lastLineCut && lines.size() > 1 && lines.size() % 2 == 1) lines.pop_back();
  m_view.setHourglass(true);
  const bool moveRun = !lines.empty() && text::contains(lines[0], "Move");
  const std::size_t n = lines.size();
  const std::size_t total = n == 0 ? 0 : (n - 1) / 2;
  const std::vector<bool> lastInFolder = lastPairOfEachFolder(lines, total);
  std::string progress;  // "Undo k of n", reusing one buffer
  for (std::size_t k = 1; k <= total; ++k) {
    const std::string& destination = lines[2 * k];
    undoPair(moveRun, lines[2 * k - 1], destination);
    if (lastInFolder[k]) {
      // Only the folder itself goes; the folders above it stay as they are.
      const std::string folder(destinationFolder(destination));
      if (!folder.empty() && folderIsEmpty(folder)) fs::removeDir(folder);
    }
    progress.assign("Undo ");
    text::appendDecimal(static_cast<std::int64_t>(k), progress);
    progress += " of ";
    text::appendDecimal(static_cast<std::int64_t>(total), progress);
    m_host.setStatus(1, progress);
    m_host.checkpoint();
  }
  m_view.setHourglass(false);
  m_view.setStatus(1, "Undo done.");
  fs::deleteFile(journalPath());
  m_view.setUndoEnabled(false);
  m_desktop.messageBox("Undo done.", "Information", MsgButtons::Ok, MsgIcon::Question);
}

}  // namespace orvella
