// Stored settings as another version, a hand edit or a damaged disk may have
// left them: every value and the word list come from the fuzz input, go
// through SettingsStore::load and on into the options the engine reads.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/category_keys.h"
#include "fuzz_check.h"
#include "platform/settings_backend.h"
#include "platform/text.h"
#include "settings/settings_store.h"

namespace orvella {
namespace {

const std::string& dataFolder();

struct MapBackend : SettingsBackend {
  std::map<std::string, std::string> values;
  bool valueExists(const std::string& name) override { return values.count(name) != 0; }
  std::string readString(const std::string& name) override { return values.at(name); }
  void writeString(const std::string& name, const std::string& value) override { values[name] = value; }
  void deleteValue(const std::string& name) override { values.erase(name); }
  void sync() override {}
  std::string folder() override { return dataFolder(); }
};

// The per-user data folder, made once per process. libFuzzer ends with
// exit(), so the folder goes at exit rather than in a destructor.
std::string g_base;

const std::string& dataFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    g_base = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvella-fuzz-XXXXXX";
    if (!::mkdtemp(g_base.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(g_base, ec);
    });
    return SettingsStore::prepareDataFolder(g_base);
  }();
  return folder;
}

std::string historyName(int n) { return "Folder" + std::to_string(n); }

void putFile(const std::string& path, bool present, const std::string& content) {
  if (!present) {
    ::unlink(path.c_str());
    return;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  if (!content.empty() && ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
    std::abort();
  ::close(fd);
}

}  // namespace
}  // namespace orvella

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  FuzzedDataProvider in(data, size);
  MapBackend backend;
  for (const char* name : kCategoryValueNames) {
    if (in.ConsumeBool()) backend.values[name] = in.ConsumeRandomLengthString(64);
  }
  for (const char* name : {"Othertype1", "Othertype2"}) {
    if (!in.ConsumeBool()) continue;
    // Any text, or the form a name with blanks is written in.
    backend.values[name] =
        in.ConsumeBool() ? in.ConsumeRandomLengthString(64)
                         : "\"" + in.ConsumeRandomLengthString(32) + "\" " + in.ConsumeRandomLengthString(32);
  }
  for (const char* name : {"Customtype", "Timetype"}) {
    if (in.ConsumeBool()) backend.values[name] = in.ConsumeRandomLengthString(64);
  }
  // A history with gaps, and more entries than are kept.
  for (int n = 0; n < 13; ++n) {
    if (in.ConsumeBool()) backend.values[historyName(n)] = in.ConsumeRandomLengthString(64);
  }
  const std::string& folder = dataFolder();
  putFile(folder + "undo.udo", in.ConsumeBool(), {});
  putFile(folder + "Folderlist.txt", in.ConsumeBool(), {});
  const bool hasWords = in.ConsumeBool();
  const std::string nameProbe = in.ConsumeRandomLengthString(32);
  const std::string wordContent = in.ConsumeRemainingBytesAsString();
  putFile(folder + "Wordfilter.txt", hasWords, wordContent);

  const std::map<std::string, std::string> stored = backend.values;
  SettingsStore store(backend);
  const StartupValues v = store.load(folder);

  // One sentence names every settings value that was left out as damaged.
  std::vector<std::string> damaged;
  for (const std::string& problem : v.problems) {
    static const std::string kHead = "Some values in the settings file are damaged and were not used: ";
    if (!problem.starts_with(kHead)) continue;
    FUZZ_CHECK(damaged.empty() && problem.back() == '.');
    const std::string names = problem.substr(kHead.size(), problem.size() - kHead.size() - 1);
    for (std::size_t at = 0, end; at <= names.size(); at = end + 2) {
      end = std::min(names.find(", ", at), names.size());
      damaged.push_back(names.substr(at, end - at));
    }
  }
  const auto isDamaged = [&](const std::string& name) {
    return std::find(damaged.begin(), damaged.end(), name) != damaged.end();
  };

  // The history is Folder0, Folder1, ... up to the first gap, at most ten;
  // one that can be no path (a NUL in it) is left out, named as damaged,
  // and the rest keep their order. Values past the tenth are gone from the
  // store, the first ten stay as they were.
  std::vector<std::string> history;
  int n = 0;
  for (; stored.count(historyName(n)); ++n) {
    const std::string& entry = stored.at(historyName(n));
    if (n >= 10) {
      FUZZ_CHECK(!backend.valueExists(historyName(n)));
      continue;
    }
    FUZZ_CHECK(backend.values.at(historyName(n)) == entry);
    const bool usable = entry.find('\0') == std::string::npos;
    FUZZ_CHECK(isDamaged(historyName(n)) == !usable);
    if (usable) history.push_back(entry);
  }
  FUZZ_CHECK(v.history == history);

  // The word list comes back line for line, unless it is no list of words
  // (a NUL, a line longer than a folder name): then it is left out and the
  // person told, never cut or changed.
  bool wordsRefused = false;
  for (const std::string& problem : v.problems) wordsRefused |= problem.starts_with("The saved word list");
  FUZZ_CHECK(!wordsRefused || hasWords);
  FUZZ_CHECK(v.words.has_value() == (hasWords && !wordsRefused));
  if (v.words && wordContent.find('\r') == std::string::npos && !wordContent.starts_with("\xEF\xBB\xBF") &&
      !wordContent.starts_with("\xFF\xFE") && !wordContent.starts_with("\xFE\xFF")) {
    std::string joined;
    for (const std::string& word : *v.words) joined += word + "\n";
    FUZZ_CHECK(joined == wordContent || joined == wordContent + "\n");
  }
  if (v.words) {
    for (const std::string& word : *v.words)
      FUZZ_CHECK(word.find('\0') == std::string::npos && word.size() <= NAME_MAX);
  }

  // An "Other:" value is a name and a list: split at the first blank, or
  // "\"a name\" list" when the name holds blanks; without a blank it is a
  // list alone. No byte of it is lost, and saved again it reads back the same.
  for (const auto* other : {&v.other1, &v.other2}) {
    if (!*other) continue;
    const OtherType& t = **other;
    const std::string& raw = stored.at(other == &v.other1 ? "Othertype1" : "Othertype2");
    if (raw.find(' ') == std::string::npos) {
      FUZZ_CHECK(t.name.empty() && t.list == raw);
    } else {
      FUZZ_CHECK(raw == t.name + " " + t.list || raw == "\"" + t.name + "\" " + t.list);
    }
    FUZZ_CHECK(t.name.find(' ') == std::string::npos || t.name.find('"') == std::string::npos);
    const OtherType again = SettingsStore::splitOtherType(SettingsStore::joinOtherType(t));
    FUZZ_CHECK(again.name == t.name && again.list == t.list);
  }

  // The date condition's time kind is one digit, 0 to 3; anything else is named as damaged.
  if (const auto kind = stored.find("Timetype"); kind != stored.end()) {
    const bool digit = kind->second.size() == 1 && kind->second[0] >= '0' && kind->second[0] <= '3';
    FUZZ_CHECK(v.fileTimeKind == (digit ? std::optional<int>(kind->second[0] - '0') : std::nullopt));
    FUZZ_CHECK(isDamaged("Timetype") == !digit);
  } else {
    FUZZ_CHECK(!v.fileTimeKind);
  }

  // On into the options, as the window hands them to the engine.
  EngineOptions o;
  for (std::size_t i = 0; i < v.categoryLists.size(); ++i) {
    o.categories[i] = {true, kCategoryValueNames[i], v.categoryLists[i].value_or(kCategoryDefaultLists[i])};
  }
  if (v.other1) o.categories[Other1] = {true, v.other1->name, v.other1->list};
  if (v.other2) o.categories[Other2] = {true, v.other2->name, v.other2->list};
  o.everyType = !nameProbe.empty() && (nameProbe.front() & 1) != 0;
  o.typeFilter = true;
  o.typeFilterList = v.customType.value_or(std::string());
  o.byHeadLetters = false;
  o.byWordList = true;
  if (v.words) o.words = *v.words;

  TypeKeys keys;
  keys.build(o);
  std::string scratch;
  FUZZ_CHECK(keys.key(text::fileName(nameProbe), scratch) == typeKey(o, nameProbe));
  nameKey(o, nameProbe, true);
  isExcludedName(o, text::asciiLower(o.typeFilterList), "name", nameProbe, true, scratch);
  for (const std::string& entry : v.history) text::fileName(entry);
  return 0;
}
