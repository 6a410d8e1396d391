#include "settings/settings_store.h"

#include "platform/file_system.h"
#include "platform/line_file.h"

namespace orvella {

namespace {

std::string historyName(std::size_t n) { return "Folder" + std::to_string(n); }

constexpr const char* kWordFile = "Wordfilter.txt";
constexpr const char* kSourceFile = "Folderlist.txt";
constexpr const char* kJournalFile = "undo.udo";

}  // namespace

std::string SettingsStore::prepareDataFolder(std::string appDataHome) {
  if (!appDataHome.empty() && appDataHome.back() != '/') appDataHome += '/';
  for (const char* level : {"Quenbrook/", "Orvella/"}) {
    appDataHome += level;
    // The data home itself may be missing on a fresh account.
    if (!fs::directoryExists(appDataHome)) fs::createFolderPath(appDataHome);
  }
  return appDataHome;
}

OtherType SettingsStore::splitOtherType(const std::string& stored) {
  const std::size_t blank = stored.find(' ');
  if (blank == std::string::npos) return {std::string(), stored};
  return {stored.substr(0, blank), stored.substr(blank + 1)};
}

StartupValues SettingsStore::load(const std::string& dataFolder) {
  StartupValues v;
  for (std::size_t i = 0; i < kCategoryValueNames.size(); ++i) {
    if (m_backend.valueExists(kCategoryValueNames[i])) v.categoryLists[i] = m_backend.readString(kCategoryValueNames[i]);
  }
  if (m_backend.valueExists("Othertype1")) v.other1 = splitOtherType(m_backend.readString("Othertype1"));
  if (m_backend.valueExists("Othertype2")) v.other2 = splitOtherType(m_backend.readString("Othertype2"));
  if (m_backend.valueExists("Customtype")) v.customType = m_backend.readString("Customtype");

  std::vector<std::string> words;
  if (fs::fileExists(dataFolder + kWordFile) && lines::load(dataFolder + kWordFile, words)) v.words = std::move(words);

  bool deleted = false;
  for (std::size_t n = 0; m_backend.valueExists(historyName(n)); ++n) {
    if (n <= 9) {
      v.history.push_back(m_backend.readString(historyName(n)));
    } else {
      m_backend.deleteValue(historyName(n));
      deleted = true;
    }
  }
  if (deleted) m_backend.sync();

  v.undoExists = fs::fileExists(dataFolder + kJournalFile);
  v.folderListExists = fs::fileExists(dataFolder + kSourceFile);
  return v;
}

void SettingsStore::save(const ShutdownValues& values, const std::string& dataFolder) {
  // Empty input never overwrites what was stored before.
  if (!values.other1.name.empty()) m_backend.writeString("Othertype1", values.other1.name + " " + values.other1.list);
  if (!values.other2.name.empty()) m_backend.writeString("Othertype2", values.other2.name + " " + values.other2.list);
  if (values.customPresetShown && values.filterChecked && !values.filterText.empty()) {
    m_backend.writeString("Customtype", values.filterText);
  }
  if (!values.words.empty()) lines::save(dataFolder + kWordFile, values.words);
  if (!values.sources.empty()) lines::save(dataFolder + kSourceFile, values.sources);

  const std::size_t k = values.history.size() < 10 ? values.history.size() : 10;
  for (std::size_t j = 0; j < k; ++j) m_backend.writeString(historyName(j), values.history[j]);
  for (std::size_t n = k; m_backend.valueExists(historyName(n)); ++n) m_backend.deleteValue(historyName(n));
  m_backend.sync();
}

void SettingsStore::WriteSetting(const std::string& name, const std::string& value) {
  m_backend.writeString(name, value);
  m_backend.sync();
}

}  // namespace orvella
