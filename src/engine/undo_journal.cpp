#include "engine/undo_journal.h"

namespace orvella {

void UndoJournal::begin(const std::string& filePath, std::string_view modeLine) {
  clear();
  m_path = filePath;
  m_lines.emplace_back(modeLine);
  m_active = true;
  m_streamFailed = !m_file.create(filePath) || !m_file.append(modeLine);
}

void UndoJournal::addPair(std::string_view source, std::string_view destination) {
  m_lines.emplace_back(source);
  m_lines.emplace_back(destination);
  if (m_active && !m_streamFailed) m_streamFailed = !m_file.appendPair(source, destination);
}

bool UndoJournal::finish() {
  bool ok = true;
  if (m_active) {
    m_file.close();
    // The stream broke off (or never started): try the whole file once more.
    if (m_streamFailed) ok = lines::save(m_path, m_lines);
  }
  clear();
  return ok;
}

void UndoJournal::clear() {
  m_file.close();
  m_lines.clear();
  m_path.clear();
  m_active = false;
  m_streamFailed = false;
}

}  // namespace orvella
