// The journal of one run: a mode line, then a source and a destination line
// per transfer. Lines go to the file as they happen, so a run that is killed
// still leaves a journal of everything moved so far.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/line_file.h"

namespace orvella {

class UndoJournal {
 public:
  static constexpr std::string_view kMoveMode = "Move Mode";
  static constexpr std::string_view kCopyMode = "Copy Mode";

  // Empties the journal, adds the mode line and starts `filePath` afresh.
  // The lines are kept in memory too, should the file not be writable.
  void begin(const std::string& filePath, std::string_view modeLine);
  void addPair(std::string_view source, std::string_view destination);
  // Closes the file; writes it whole if streaming was not possible.
  // Afterwards the journal is empty again. False when nothing could be saved.
  bool finish();
  void clear();

  const std::vector<std::string>& lines() const { return m_lines; }
  std::vector<std::string>& lines() { return m_lines; }
  bool isActive() const { return m_active; }

 private:
  std::vector<std::string> m_lines;
  std::string m_path;
  lines::LineAppender m_file;
  bool m_active = false;
  bool m_streamFailed = false;
};

}  // namespace orvella
