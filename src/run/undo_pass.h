// Takes the last run back from its journal, last transfer first. Only what
// the run itself placed is touched: an item at a journalled destination
// must be the very item the run moved there, or, after a copy, the copy as
// the run made it. A copy is removed only where the original is proven to
// be there (every fact recorded, or the same bytes); anything unproven
// keeps both. Transfers that cannot be taken back stay in a rewritten
// journal, so a second Undo can try them again.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_host.h"
#include "engine/undo_journal.h"
#include "platform/file_system.h"

namespace orvella {

class UndoPass {
 public:
  enum class Outcome { Undone, Settled, Failed };

  struct Summary {
    std::size_t undone = 0;
    std::size_t kept = 0;     // transfers left in the journal
    std::size_t damaged = 0;  // lines and records passed over
    // Why transfers were kept, each reason with its count, first met first.
    std::vector<std::pair<std::string, std::size_t>> reasons;
  };

  explicit UndoPass(EngineHost& host);
  ~UndoPass();

  // False with `error` set when the journal cannot be used at all; then
  // nothing was touched.
  bool run(const std::string& journalPath, Summary& summary, std::string& error);

  // One transfer taken back. `reason` says why on Failed.
  Outcome undoRecord(const JournalRecord& r, bool moveRun, std::string& reason);

  struct Volumes;
  class Folders;
  struct Seen;

 private:
  // The same, with what stood at the destination when it was looked at
  // ahead (or null: it is looked at now).
  Outcome undoRecordSeen(const JournalRecord& r, bool moveRun, std::string& reason, const Seen* seen);

  EngineHost& m_host;
  // Set by the last record when it was undone by one rename from its
  // destination to its source and nothing else.
  bool m_renamedBack = false;
  // Made at the first record, kept for the pass.
  std::unique_ptr<fs::CopyControl> m_control;
  std::unique_ptr<Volumes> m_volumes;
  std::unique_ptr<Folders> m_folders;
  std::unique_ptr<Folders> m_sourceFolders;
};

// Removes the temporary files that copies of the run journalled at
// `journalPath` may have left behind when it was killed.
void removeLeftTemporaries(const std::string& journalPath);

// The closing message of an Undo: "Undo done." and, when anything was left,
// how many and why.
std::string undoSummaryText(const UndoPass::Summary& summary);

}  // namespace orvella
