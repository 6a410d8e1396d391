// The pure key functions with options and item names taken from the fuzz
// input: the parts of a run that turn what the user typed and what the disk
// holds into folder names.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "engine/category_keys.h"
#include "platform/file_system.h"
#include "platform/text.h"

namespace orvella {
namespace {

bool inside(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

std::string smallText(FuzzedDataProvider& in) { return in.ConsumeRandomLengthString(24); }

EngineOptions optionsFrom(FuzzedDataProvider& in) {
  EngineOptions o;
  o.excludeFolderInfo = in.ConsumeBool();
  o.excludeShortcut = in.ConsumeBool();
  o.excludeThumbs = in.ConsumeBool();
  o.typeFilter = in.ConsumeBool();
  o.typeFilterList = smallText(in);
  o.byHeadLetters = in.ConsumeBool();
  o.byWordList = in.ConsumeBool();
  // The window's up-down controls keep these within their ranges.
  o.letterCount = in.ConsumeIntegralInRange(1, 255);
  for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) o.words.push_back(smallText(in));
  for (TypeCategory& c : o.categories) {
    c.checked = in.ConsumeBool();
    c.name = smallText(in);
    c.list = smallText(in);
  }
  o.everyType = in.ConsumeBool();
  o.sizeStep = in.ConsumeIntegralInRange(1, 32767);
  o.sizeUnit = in.PickValueInArray({"byte", "KB", "MB", "GB"});
  o.byYear = in.ConsumeBool();
  o.byMonth = in.ConsumeBool();
  o.byWeek = in.ConsumeBool();
  o.byDay = in.ConsumeBool();
  o.byHour = in.ConsumeBool();
  o.withMinute = in.ConsumeBool();
  o.withSecond = in.ConsumeBool();
  o.grouped = in.ConsumeBool();
  o.numberMonth = in.ConsumeBool();
  o.abbrMonth = in.ConsumeBool();
  return o;
}

}  // namespace
}  // namespace orvella

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  FuzzedDataProvider in(data, size);
  const EngineOptions o = optionsFrom(in);
  const std::string mode = in.PickValueInArray({"name", "type", "size", "date", "number"});
  const bool isFile = in.ConsumeBool();
  // A file's size as stat reports it (an off_t), and the size step as a run
  // sets it: the up-down position times the unit; the up-down may have been
  // moved since the run began.
  const auto fileSize = static_cast<std::uint64_t>(in.ConsumeIntegralInRange<std::int64_t>(0, std::numeric_limits<std::int64_t>::max()));
  static constexpr std::int64_t kFactors[] = {1, 1024, 1048576, 1073741824};
  const std::int64_t sizeStep = in.ConsumeIntegralInRange(1, 32767) * in.PickValueInArray(kFactors);
  // Any file time a file system can hold.
  const auto seconds = in.ConsumeIntegral<std::int64_t>();
  const std::string path = in.ConsumeRemainingBytesAsString();
  const std::string_view name = text::fileName(path);

  const std::string_view part = NamePart(path, isFile);
  FUZZ_CHECK(inside(part, path));

  std::string scratch;
  const std::string filterList = text::asciiLower(o.typeFilterList);
  FUZZ_CHECK(isExcludedName(o, filterList, mode, name, isFile, scratch) == isExcluded(o, mode, path, isFile));

  const std::string byName = nameKey(o, path, isFile);
  if (o.byHeadLetters) {
    FUZZ_CHECK(text::charCount(byName) <= static_cast<std::size_t>(o.letterCount));
  } else if (!byName.empty()) {
    bool listed = false;
    for (const std::string& word : o.words) listed = listed || word == byName;
    FUZZ_CHECK(listed);
  }
  isSafeKey(byName);

  // The per-snapshot table must give what the plain lookup gives.
  TypeKeys keys;
  keys.build(o);
  const std::string byType = typeKey(o, path);
  FUZZ_CHECK(keys.key(name, scratch) == byType);
  isSafeKey(byType);

  const std::string bySize = sizeKey(fileSize, sizeStep, o.sizeStep, o.sizeUnit);
  FUZZ_CHECK(!bySize.empty());

  const std::string byDate = dateKey(o, fs::toLocalTime(seconds));
  isSafeKey(byDate);
  for (int m = 0; m <= 13; ++m) MonthText(o, m);
  for (int d = 0; d <= 8; ++d) WeekdayText(o, d);

  // A level "." or ".." always makes a key unsafe.
  bool dotLevel = false;
  for (const std::string_view level : text::split(path, '/')) dotLevel = dotLevel || level == "." || level == "..";
  if (dotLevel) FUZZ_CHECK(!isSafeKey(path));
  return 0;
}
