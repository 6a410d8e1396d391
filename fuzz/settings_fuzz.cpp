// Stored settings as another version, a hand edit or a damaged disk may have
// left them: every value and the word list come from the fuzz input, go
// through SettingsStore::load and on into the options the engine reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "fuzz_check.h"
#include "engine/category_keys.h"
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

void putFile(const std::string& path, bool present, const std::string& content) {
  if (!present) {
    ::unlink(path.c_str());
    return;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  if (!content.empty() && ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) std::abort();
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
  for (const char* name : {"Othertype1", "Othertype2", "Customtype"}) {
    if (in.ConsumeBool()) backend.values[name] = in.ConsumeRandomLengthString(64);
  }
  // A history with gaps, and more entries than are kept.
  for (int n = 0; n < 13; ++n) {
    if (in.ConsumeBool()) backend.values["Folder" + std::to_string(n)] = in.ConsumeRandomLengthString(64);
  }
  const std::string& folder = dataFolder();
  putFile(folder + "undo.udo", in.ConsumeBool(), {});
  putFile(folder + "Folderlist.txt", in.ConsumeBool(), {});
  const bool hasWords = in.ConsumeBool();
  const std::string nameProbe = in.ConsumeRandomLengthString(32);
  putFile(folder + "Wordfilter.txt", hasWords, in.ConsumeRemainingBytesAsString());

  const std::map<std::string, std::string> stored = backend.values;
  SettingsStore store(backend);
  const StartupValues v = store.load(folder);

  // The history is Folder0, Folder1, ... up to the first gap, at most ten;
  // values past the tenth are gone from the store.
  FUZZ_CHECK(v.history.size() <= 10);
  for (std::size_t n = 0; n < v.history.size(); ++n) FUZZ_CHECK(v.history[n] == stored.at("Folder" + std::to_string(n)));
  FUZZ_CHECK(v.history.size() == 10 || !backend.valueExists("Folder" + std::to_string(v.history.size())));
  if (v.history.size() == 10) {
    for (int n = 10; stored.count("Folder" + std::to_string(n)); ++n) FUZZ_CHECK(!backend.valueExists("Folder" + std::to_string(n)));
  }
  FUZZ_CHECK(v.words.has_value() == hasWords);

  // An "Other:" value splits at its first blank, and the two halves put back
  // together give the stored text.
  for (const auto* other : {&v.other1, &v.other2}) {
    if (!*other) continue;
    const OtherType& t = **other;
    FUZZ_CHECK(t.name.find(' ') == std::string::npos);
    const std::string& raw = stored.at(other == &v.other1 ? "Othertype1" : "Othertype2");
    if (raw.find(' ') == std::string::npos) {
      FUZZ_CHECK(t.name.empty() && t.list == raw);
    } else {
      FUZZ_CHECK(t.name + " " + t.list == raw);
    }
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
