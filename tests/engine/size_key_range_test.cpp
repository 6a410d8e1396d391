// Size bands at the far end of what stat reports: a sparse file can be as
// large as off_t allows, and the step and unit may change while a run goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/category_keys.h"

namespace orvella {
namespace {

constexpr auto kLargestFile = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// A band's bounds as the digits between the unit texts, lower first.
bool wellFormedBand(const std::string& key, const std::string& unit) {
  const std::size_t split = key.find(unit + "-");
  if (split == std::string::npos || !key.ends_with(unit)) return false;
  const std::string lo = key.substr(0, split);
  const std::string hi = key.substr(split + unit.size() + 1, key.size() - split - 2 * unit.size() - 1);
  const auto digits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(lo) || !digits(hi)) return false;
  return lo.size() != hi.size() ? lo.size() < hi.size() : lo < hi;
}

TEST(SizeKeyRange, LargestFileGetsItsBand) {
  EXPECT_EQ(sizeKey(kLargestFile, 2, 2, "byte"), "9223372036854775806byte-9223372036854775808byte");
}

// Found by fuzz/category_keys_fuzz: a 2.6 EiB file with a one-byte step set
// at Run and the up-down moved to 512 since.
TEST(SizeKeyRange, StepChangedDuringARunOnAHugeFile) {
  const std::string key = sizeKey(2980437370578646435u, 1, 512, "GB");
  EXPECT_TRUE(wellFormedBand(key, "GB")) << key;
}

}  // namespace
}  // namespace orvella
