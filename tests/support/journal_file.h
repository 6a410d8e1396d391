// Reads a run's journal the plain way, front to back, for tests: the
// transfers it records, cancelled ones left out, with what is known of each.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/undo_journal.h"
#include "platform/line_file.h"
#include "support/temp_dir.h"

namespace orvella::test {

struct JournalFile {
  std::string modeLine;
  std::vector<JournalRecord> transfers;
  std::vector<std::string> temporaries;
  std::size_t badLines = 0;
};

inline JournalFile readJournal(const std::string& path) {
  JournalFile out;
  std::vector<std::string> lines;
  lines::splitText(readFile(path), lines);
  if (lines.empty()) return out;
  out.modeLine = lines[0];
  for (std::size_t i = 2; i < lines.size(); ++i) {
    JournalRecord r;
    if (!journal::decode(lines[i], r)) {
      ++out.badLines;
      continue;
    }
    auto byId = [&](std::uint64_t id) {
      return std::find_if(out.transfers.begin(), out.transfers.end(),
                          [&](const JournalRecord& t) { return t.id == id; });
    };
    switch (r.type) {
      case JournalRecord::Type::Transfer:
        out.transfers.push_back(std::move(r));
        break;
      case JournalRecord::Type::Cancel:
        if (auto it = byId(r.id); it != out.transfers.end()) out.transfers.erase(it);
        break;
      case JournalRecord::Type::Result:
        if (auto it = byId(r.id); it != out.transfers.end()) {
          it->hasResult = true;
          it->result = r.result;
        }
        break;
      case JournalRecord::Type::Temp:
        out.temporaries.push_back(r.source);
        break;
    }
  }
  return out;
}

// (source, destination) of every transfer, in the order they were written.
inline std::vector<std::pair<std::string, std::string>> journalPairs(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const JournalRecord& r : readJournal(path).transfers) pairs.emplace_back(r.source, r.destination);
  return pairs;
}

// Writes a journal of transfers the way a run does.
inline void writeJournal(const std::string& path, bool moveRun, const std::vector<JournalRecord>& records) {
  std::string text(moveRun ? journal::kMoveMode : journal::kCopyMode);
  text += '\n';
  text.append(journal::kFormatLine);
  text += '\n';
  for (const JournalRecord& r : records) journal::encode(r, text);
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace orvella::test
