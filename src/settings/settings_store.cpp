#include "settings/settings_store.h"

#include <limits.h>

#include <algorithm>
#include <iterator>

#include "platform/file_system.h"
#include "platform/line_file.h"
#include "platform/text.h"
#include "platform/translate.h"
#include "run/run_history.h"

namespace orvella {

namespace {

std::string historyName(std::size_t n) { return "Folder" + std::to_string(n); }

constexpr const char* kWordFile = "Wordfilter.txt";
constexpr const char* kSourceFile = "Folderlist.txt";
// The date condition's time type, its entry number "0" to "3".
constexpr const char* kTimeKindValue = "Timetype";
// The group of the choices earlier versions did not keep.
constexpr const char* kChoiceGroup = "Choices/";
// Choices kept in the values and files of earlier versions, not in the group.
constexpr const char* kStoredElsewhere[] = {"Type.Music.List",   "Type.Image.List",    "Type.Video.List",
                                            "Type.Program.List", "Type.Document.List", "Type.Other1.Name",
                                            "Type.Other1.List",  "Type.Other2.Name",   "Type.Other2.List",
                                            "Date.TimeKind",     "Name.Words",         "Sources"};

bool inChoiceGroup(const std::string& key) {
  return std::none_of(std::begin(kStoredElsewhere), std::end(kStoredElsewhere),
                      [&key](const char* other) { return key == other; });
}

// The most an input field holds: a longer stored value was not written by
// this program.
constexpr std::size_t kFieldChars = 32767;

bool fitsField(const std::string& value) {
  return value.size() <= kFieldChars || text::charCount(value) <= kFieldChars;
}

// A result location the system could be given at all.
bool usableLocation(const std::string& value) {
  return value.size() < PATH_MAX && value.find('\0') == std::string::npos;
}

// Why a saved word list is no list of words, or empty. Each line is one
// folder name; a NUL means a binary file (or UTF-16 without its mark).
std::string wordListFault(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].find('\0') != std::string::npos) return text::translate("Settings", "it is not a text file");
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].size() > NAME_MAX) {
      return text::arg(text::translate("Settings", "line %1 is longer than a folder name can be"),
                       {std::to_string(i + 1)});
    }
  }
  return {};
}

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
  if (stored.starts_with('"')) {
    const std::size_t quote = stored.find('"', 1);
    if (quote != std::string::npos && quote + 1 < stored.size() && stored[quote + 1] == ' ') {
      return {stored.substr(1, quote - 1), stored.substr(quote + 2)};
    }
  }
  const std::size_t blank = stored.find(' ');
  if (blank == std::string::npos) return {std::string(), stored};
  return {stored.substr(0, blank), stored.substr(blank + 1)};
}

std::string SettingsStore::joinOtherType(const OtherType& type) {
  // Names without a blank keep the form every earlier version wrote.
  if (type.name.find(' ') == std::string::npos) return type.name + " " + type.list;
  return "\"" + type.name + "\" " + type.list;
}

bool SettingsStore::loadListFile(const std::string& path, std::vector<std::string>& lines, std::string& error,
                                 bool* lastLineCut) {
  lines.clear();
  fs::ItemStat st;
  if (fs::statFollow(path, st) && st.type != fs::ItemType::File) {
    error = text::arg(text::translate("Files", "\"%1\" is not a regular file."), {path});
    return false;
  }
  return lines::load(path, lines, &error, lastLineCut);
}

StartupValues SettingsStore::load(const std::string& dataFolder) {
  m_backend.createKey();
  return readStored(dataFolder, true);
}

StartupValues SettingsStore::readStored(const std::string& dataFolder, bool tidy) {
  StartupValues v;
  // A value longer than its field can hold, or a location no path can be,
  // was not written by this program: it is left out, and the person told.
  std::string damaged;
  const auto read = [&](const char* name, auto&& fits) -> std::optional<std::string> {
    if (!m_backend.valueExists(name)) return std::nullopt;
    std::string value = m_backend.readString(name);
    if (fits(value)) return value;
    damaged += damaged.empty() ? "" : ", ";
    damaged += name;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < kCategoryValueNames.size(); ++i) {
    v.categoryLists[i] = read(kCategoryValueNames[i], fitsField);
  }
  const auto fitsOther = [](const std::string& value) {
    const OtherType t = splitOtherType(value);
    return fitsField(t.name) && fitsField(t.list);
  };
  if (const auto other = read("Othertype1", fitsOther)) v.other1 = splitOtherType(*other);
  if (const auto other = read("Othertype2", fitsOther)) v.other2 = splitOtherType(*other);
  v.customType = read("Customtype", fitsField);
  const auto fitsTimeKind = [](const std::string& value) {
    return value.size() == 1 && value[0] >= '0' && value[0] <= '3';
  };
  if (const auto kind = read(kTimeKindValue, fitsTimeKind)) v.fileTimeKind = (*kind)[0] - '0';

  const std::string wordFile = dataFolder + kWordFile;
  if (fs::fileExists(wordFile)) {
    std::vector<std::string> words;
    std::string error;
    if (!loadListFile(wordFile, words, error)) {
      //: %1 says why
      v.problems.push_back(
          text::arg(text::translate("Settings", "The saved word list could not be read: %1"), {error}));
    } else if (const std::string fault = wordListFault(words); !fault.empty()) {
      //: %2 says why
      v.problems.push_back(text::arg(
          text::translate("Settings", "The saved word list \"%1\" was not loaded: %2."), {wordFile, fault}));
    } else {
      v.words = std::move(words);
    }
  }

  bool deleted = false;
  for (std::size_t n = 0; m_backend.valueExists(historyName(n)); ++n) {
    if (n <= 9) {
      if (auto entry = read(historyName(n).c_str(), usableLocation)) v.history.push_back(std::move(*entry));
    } else if (!tidy) {
      break;
    } else {
      m_backend.deleteValue(historyName(n));
      deleted = true;
    }
  }
  if (deleted) m_backend.sync();
  if (!damaged.empty()) {
    //: %1 lists the names of the values in the settings file
    v.problems.push_back(text::arg(
        text::translate("Settings", "Some values in the settings file are damaged and were not used: %1."),
        {damaged}));
  }

  v.undoExists = !history::newestJournal(dataFolder).empty();
  v.folderListExists = fs::fileExists(dataFolder + kSourceFile);
  return v;
}

void SettingsStore::save(const ShutdownValues& values, const std::string& dataFolder) {
  // Empty input never overwrites what was stored before; what the person
  // emptied is removed.
  const auto saveOther = [this](const char* name, const OtherType& type, bool cleared) {
    if (!type.name.empty()) {
      m_backend.writeString(name, joinOtherType(type));
    } else if (cleared && m_backend.valueExists(name)) {
      m_backend.deleteValue(name);
    }
  };
  saveOther("Othertype1", values.other1, values.other1Cleared);
  saveOther("Othertype2", values.other2, values.other2Cleared);
  if (values.customPresetShown && values.filterChecked && !values.filterText.empty()) {
    m_backend.writeString("Customtype", values.filterText);
  } else if (values.customTypeCleared && m_backend.valueExists("Customtype")) {
    m_backend.deleteValue("Customtype");
  }
  if (!values.words.empty()) {
    lines::save(dataFolder + kWordFile, values.words);
  } else if (values.wordsCleared) {
    fs::deleteFile(dataFolder + kWordFile);
  }
  if (values.fileTimeKind >= 0 && values.fileTimeKind <= 3) {
    m_backend.writeString(kTimeKindValue, std::string(1, static_cast<char>('0' + values.fileTimeKind)));
  }
  if (!values.sources.empty()) lines::save(dataFolder + kSourceFile, values.sources);

  const std::size_t k = values.history.size() < 10 ? values.history.size() : 10;
  for (std::size_t j = 0; j < k; ++j) m_backend.writeString(historyName(j), values.history[j]);
  for (std::size_t n = k; m_backend.valueExists(historyName(n)); ++n) m_backend.deleteValue(historyName(n));
  m_backend.sync();
}

OptionSet SettingsStore::loadChoices(const std::string& dataFolder, std::vector<OptionProblem>& problems) {
  const StartupValues v = readStored(dataFolder, false);
  for (const std::string& problem : v.problems) problems.push_back({0, problem});

  // What the window's start-up makes of the stored values.
  OptionSet set = OptionSet::defaults();
  for (std::size_t i = 0; i < v.categoryLists.size(); ++i) {
    if (v.categoryLists[i]) set.engine.categories[i].list = *v.categoryLists[i];
  }
  set.engine.typeFilterList = set.engine.categories[Music].list;
  for (const auto& [index, other] : {std::pair{Other1, &v.other1}, std::pair{Other2, &v.other2}}) {
    if (!*other) continue;
    set.engine.categories[index].list = (*other)->list;
    // A name the window's name field refuses comes up empty there too.
    const std::string key = index == Other1 ? "Type.Other1.Name" : "Type.Other2.Name";
    std::string why;
    if (!setOption(set, key, valueText((*other)->name), why)) {
      std::string pattern;
      if (index == Other1) {
        //: "Other:" is the label of the two types of one's own; %1 says why
        pattern =
            text::translate("Settings", "The stored name of the first \"Other:\" type was not used: %1.");
      } else {
        //: "Other:" is the label of the two types of one's own; %1 says why
        pattern =
            text::translate("Settings", "The stored name of the second \"Other:\" type was not used: %1.");
      }
      problems.push_back({0, text::arg(pattern, {why})});
    }
  }
  if (v.fileTimeKind) set.engine.fileTimeKind = *v.fileTimeKind;
  if (v.words) set.engine.words = *v.words;

  // The source list as "Load last list" takes it: whole lines that are
  // absolute paths.
  const std::string sourceFile = dataFolder + kSourceFile;
  if (fs::fileExists(sourceFile)) {
    std::vector<std::string> lines;
    std::string error;
    bool lastLineCut = false;
    if (!loadListFile(sourceFile, lines, error, &lastLineCut)) {
      //: %1 says why
      problems.push_back(
          {0,
           text::arg(text::translate("Settings", "The saved source list could not be read: %1"), {error})});
    } else {
      if (lastLineCut) lines.pop_back();
      std::size_t skipped = lastLineCut ? 1 : 0;
      for (std::string& line : lines) {
        if (line.starts_with('/') && usableLocation(line)) {
          set.sources.push_back(std::move(line));
        } else {
          ++skipped;
        }
      }
      if (skipped > 0) {
        const auto n = static_cast<std::int64_t>(skipped);
        problems.push_back(
            {0, n == 1 ? text::translate(
                             "Settings",
                             "1 line of the saved source list was skipped: it is no whole absolute path.")
                       : text::translate(
                             "Settings",
                             "%n lines of the saved source list were skipped: they are no whole absolute "
                             "path.",
                             nullptr, n)});
      }
    }
  }
  return readChoiceGroup(std::move(set), problems);
}

OptionSet SettingsStore::readChoiceGroup(OptionSet base, std::vector<OptionProblem>& problems) {
  for (const std::string& key : optionKeys()) {
    const std::string name = kChoiceGroup + key;
    if (!inChoiceGroup(key) || !m_backend.valueExists(name)) continue;
    std::string why;
    if (!setOption(base, key, m_backend.readString(name), why)) {
      //: %1 is the choice's key, %2 says why
      problems.push_back(
          {0, text::arg(text::translate("Settings",
                                        "The kept choice \"%1\" in the settings file was not used: %2."),
                        {key, why})});
    }
  }
  return base;
}

void SettingsStore::saveChoices(const OptionSet& set, const std::string& dataFolder) {
  for (std::size_t i = 0; i < kCategoryValueNames.size(); ++i) {
    // A list start-up could not use (too long) stays unless another replaces it.
    std::string read = kCategoryDefaultLists[i];
    if (m_backend.valueExists(kCategoryValueNames[i])) {
      std::string stored = m_backend.readString(kCategoryValueNames[i]);
      if (fitsField(stored)) read = std::move(stored);
    }
    if (set.engine.categories[i].list != read)
      m_backend.writeString(kCategoryValueNames[i], set.engine.categories[i].list);
  }
  for (const auto& [index, value] : {std::pair{Other1, "Othertype1"}, std::pair{Other2, "Othertype2"}}) {
    const TypeCategory& other = set.engine.categories[index];
    if (!other.name.empty()) m_backend.writeString(value, joinOtherType({other.name, other.list}));
  }
  if (set.engine.fileTimeKind >= 0 && set.engine.fileTimeKind <= 3) {
    m_backend.writeString(kTimeKindValue, std::string(1, static_cast<char>('0' + set.engine.fileTimeKind)));
  }
  if (!set.engine.words.empty()) lines::save(dataFolder + kWordFile, set.engine.words);
  if (!set.sources.empty()) lines::save(dataFolder + kSourceFile, set.sources);
  for (const std::string& key : optionKeys()) {
    if (inChoiceGroup(key)) m_backend.writeString(kChoiceGroup + key, optionText(set, key));
  }
  m_backend.sync();
}

void SettingsStore::WriteSetting(const std::string& name, const std::string& value) {
  m_backend.writeString(name, value);
  m_backend.sync();
}

}  // namespace orvella
