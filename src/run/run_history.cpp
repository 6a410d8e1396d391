/*
 * Keeps the undo journals of past runs in order, and tells what each run did. The newest run's
 * journal lies in the data folder itself, older ones in a subfolder under rising numbers, so a
 * higher number means a later run. keepLastRun() has to come before a new journal is begun,
 * because it moves the last one out of that path; forgetOldest() then trims the numbered ones.
 * Nothing is cached: each call looks at the disk again, so callers need their own lock against
 * other processes.
 */
#include "run/run_history.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <unordered_set>

#include "engine/undo_journal.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "platform/translate.h"

namespace orvella::history {

namespace {

std::string folderOf(const std::string& dataFolder) {
  std::string f = dataFolder;
  if (!f.empty() && f.back() != '/') f += '/';
  return f + kFolder + "/";
}

std::string mainJournal(const std::string& dataFolder) {
  std::string f = dataFolder;
  if (!f.empty() && f.back() != '/') f += '/';
  return f + kJournalFile;
}

// "<n>.udo" with n a plain decimal number: the only names the history holds.
bool historyNumber(std::string_view name, std::uint64_t& n) {
  constexpr std::string_view kEnd = ".udo";
  // At most 19 digits are let through, which an unsigned 64-bit number can hold.
  if (name.size() <= kEnd.size() || name.size() > 19 + kEnd.size() || !name.ends_with(kEnd)) return false;
  const std::string_view digits = name.substr(0, name.size() - kEnd.size());
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole stem must be digits: for "12a.udo" the parse stops at the "a", short of the end, and
  // the name is refused.
  return ec == std::errc() && end == digits.data() + digits.size();
}

// The history's journals, oldest first, with their numbers.
std::vector<std::pair<std::uint64_t, std::string>> archived(const std::string& dataFolder) {
  std::vector<std::pair<std::uint64_t, std::string>> found;
  const std::string folder = folderOf(dataFolder);
  fs::DirReader reader(folder);
  std::string_view name;
  fs::EntryType type;
  while (reader.next(name, type)) {
    std::uint64_t n = 0;
    if (type == fs::EntryType::File && historyNumber(name, n))
      found.emplace_back(n, folder + std::string(name));
  }
  // Pairs compare by number first, so 10 follows 9, which sorting by name would reverse.
  std::sort(found.begin(), found.end());
  return found;
}

// The deepest folder holding both a and b, given without closing slashes. "/a/b" and "/a/bc" share
// four characters, but the next one in b is no slash, so the cut goes back to the slash at index 2
// and gives "/a". The root keeps its slash; with no slash to cut at, the result is empty.
std::string commonFolder(const std::string& a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  if (n == a.size() && (n == b.size() || b[n] == '/')) return a;
  if (n == b.size() && a[n] == '/') return std::string(b);
  const std::size_t slash = a.rfind('/', n == 0 ? 0 : n - 1);
  return slash == std::string::npos ? std::string() : a.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

// Newest first: the main journal, then the numbered ones from the highest down. newestJournal()
// must keep to the same order.
std::vector<std::string> journals(const std::string& dataFolder) {
  std::vector<std::string> out;
  if (fs::fileExists(mainJournal(dataFolder))) out.push_back(mainJournal(dataFolder));
  const auto older = archived(dataFolder);
  for (auto it = older.rbegin(); it != older.rend(); ++it) out.push_back(it->second);
  return out;
}

std::string newestJournal(const std::string& dataFolder) {
  if (fs::fileExists(mainJournal(dataFolder))) return mainJournal(dataFolder);
  const auto older = archived(dataFolder);
  return older.empty() ? std::string() : older.back().second;
}

bool describe(const std::string& journal, RunInfo& info, std::string& error) {
  info = RunInfo{};
  info.journal = journal;
  struct stat st {};
  // The file's modification time serves as the run's time. A rename leaves it alone, so a journal
  // moved into the history keeps its date.
  if (::stat(journal.c_str(), &st) == 0) info.when = st.st_mtim.tv_sec;
  JournalReader reader;
  const JournalReader::Format format = reader.open(journal, &error);
  if (format == JournalReader::Format::Legacy) {
    info.moveRun = reader.moveRun();
    return true;  // nothing in it can be taken back
  }
  if (format != JournalReader::Format::Current) return false;
  info.moveRun = reader.moveRun();
  // Read from the end: a cancel comes after the transfer it cancels.
  std::unordered_set<std::uint64_t> cancelled;
  bool first = true;
  JournalRecord r;
  while (reader.previous(r)) {
    if (r.type == JournalRecord::Type::Cancel) {
      cancelled.insert(r.id);
      continue;
    }
    // If transfer 7 was cancelled, its id is already in the set by the time the transfer is read,
    // and it counts neither as an item nor towards the folder.
    if (r.type != JournalRecord::Type::Transfer || cancelled.count(r.id)) continue;
    ++info.items;
    const std::string_view folder = text::folderPart(r.destination);
    // commonFolder() takes folders without the closing slash; "/" alone stays, or the root would
    // become empty.
    const std::string_view plain = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    if (first) {
      info.where = std::string(plain);
      // Separates "no folder seen yet" from "no folder in common": once the common folder is
      // empty, it stays empty and describeLine() names no place.
      first = false;
    } else if (!info.where.empty()) {
      info.where = commonFolder(info.where, plain);
    }
  }
  return true;
}

std::string describeLine(const RunInfo& info) {
  char when[64] = "";
  const std::time_t t = static_cast<std::time_t>(info.when);
  struct tm tm {};
  //: How the date and time of a run are written, as strftime() reads it:
  //: "%d.%m.%Y %H:%M" gives 16.12.2026 20:41
  const std::string format = text::translate("Undo", "%Y-%m-%d %H:%M");
  // strftime() returns 0 when the text does not fit, and the buffer's content is then undefined,
  // so it is emptied.
  if (!::localtime_r(&t, &tm) || std::strftime(when, sizeof when, format.c_str(), &tm) == 0) when[0] = '\0';
  // "2026-12-16 20:41, 3 items moved to /home/me/out"
  const auto n = static_cast<std::int64_t>(info.items);
  const bool to = !info.where.empty();
  std::string pattern;
  //: %1 is the date and time of the run, %2 where its items went
  if (n == 1 && info.moveRun) {
    pattern =
        to ? text::translate("Undo", "%1, 1 item moved to %2") : text::translate("Undo", "%1, 1 item moved");
  } else if (n == 1) {
    pattern = to ? text::translate("Undo", "%1, 1 item copied to %2")
                 : text::translate("Undo", "%1, 1 item copied");
  } else if (info.moveRun) {
    pattern = to ? text::translate("Undo", "%1, %n items moved to %2", nullptr, n)
                 : text::translate("Undo", "%1, %n items moved", nullptr, n);
  } else {
    pattern = to ? text::translate("Undo", "%1, %n items copied to %2", nullptr, n)
                 : text::translate("Undo", "%1, %n items copied", nullptr, n);
  }
  // The count is already in the pattern, so a folder name holding "%n" comes through unchanged.
  return text::arg(pattern, {when, info.where});
}

// True means the new run may write its journal, also when there was nothing to keep; false comes
// with the reason in error, and the caller must not begin a journal then.
bool keepLastRun(const std::string& dataFolder, std::string& error) {
  const std::string last = mainJournal(dataFolder);
  if (!fs::fileExists(last)) return true;
  RunInfo info;
  std::string ignored;
  // A journal with nothing to take back (or none that can be read as one)
  // is no run to keep: the new run writes over it, as it always did.
  if (!describe(last, info, ignored) || info.items == 0) return true;
  const std::string folder = folderOf(dataFolder);
  // The second look covers a folder that someone else made between the first look and createDir().
  if (!fs::directoryExists(folder) && !fs::createDir(folder) && !fs::directoryExists(folder)) {
    //: %2 is the system's reason
    error = text::arg(text::translate("Undo", "The undo history folder \"%1\" could not be made: %2."),
                      {folder, std::strerror(errno)});
    return false;
  }
  auto older = archived(dataFolder);
  // One above the highest number, not the count: with 4, 5 and 6 left the next is 7, so numbers
  // freed at the old end do not upset the order.
  const std::uint64_t next = older.empty() ? 1 : older.back().first + 1;
  std::string to = folder;
  text::appendDecimal(static_cast<std::int64_t>(next), to);
  to += ".udo";
  if (const int err = fs::renameNoReplace(last, to)) {
    //: %1 is the system's reason
    error = text::arg(text::translate("Undo", "The last run's undo journal could not be kept: %1."),
                      {std::strerror(err)});
    return false;
  }
  // The rename changed two folders, the history's and the data folder, so both are synced.
  fs::syncFolderOf(to);
  fs::syncFolderOf(last);
  return true;
}

void forgetOldest(const std::string& dataFolder) {
  const auto older = archived(dataFolder);
  // The newest run is "undo.udo": the history keeps one fewer.
  const std::size_t keep = static_cast<std::size_t>(kKeptRuns - 1);
  // Adding keep to i, rather than taking it from the size, avoids unsigned wraparound when there
  // are fewer journals than that. If keep were 4, six journals would lose the first two, and three
  // would lose none.
  for (std::size_t i = 0; i + keep < older.size(); ++i) fs::deleteFile(older[i].second);
}

}  // namespace orvella::history
