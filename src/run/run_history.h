// The runs Undo can still take back. The newest lives in "undo.udo", where
// every earlier version kept its one run; older ones wait in the folder
// "Undo history" as "<n>.udo", n growing with each run. At most 20 runs are
// kept. Undo takes back the newest that is left; once it is wholly back its
// journal goes, and the run before becomes the newest. Every function here
// runs under the data folder's lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvella::history {

inline constexpr int kKeptRuns = 20;
inline constexpr const char* kJournalFile = "undo.udo";
inline constexpr const char* kFolder = "Undo history";

// The journals of the runs left, newest first.
std::vector<std::string> journals(const std::string& dataFolder);
// The journal Undo takes back next, or empty when no run is left.
std::string newestJournal(const std::string& dataFolder);

struct RunInfo {
  std::string journal;
  std::int64_t when = 0;  // the journal's last change, seconds since 1970
  bool moveRun = true;
  std::size_t items = 0;  // transfers that Undo would take back
  std::string where;      // the folder every destination lies in
};
// False with `error` when the journal cannot be read as one.
bool describe(const std::string& journal, RunInfo& info, std::string& error);
// "16 Dec 2026 20:41, move of 3 items to /home/me/out": one line for the person.
std::string describeLine(const RunInfo& info);

// Before a run writes its journal: the last run's journal, when it holds
// anything to take back, moves into the history. False with `error` when it
// cannot move: the new run must not then write over it.
bool keepLastRun(const std::string& dataFolder, std::string& error);
// After a run that transferred anything: the oldest runs beyond the kept
// number go (a run that transferred nothing leaves the history as it was).
void forgetOldest(const std::string& dataFolder);

}  // namespace orvella::history
