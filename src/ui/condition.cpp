/*
 * Turns conditions into mode words and back by searching one table, so both directions agree.
 */
#include "ui/condition.h"

#include <utility>

namespace orvella {

namespace {
// None has no row, so modeOf falls through to its empty result.
constexpr std::pair<Condition, std::string_view> kModes[] = {
    {Condition::Date, "date"}, {Condition::Name, "name"}, {Condition::Number, "number"},
    {Condition::Type, "type"}, {Condition::Size, "size"},
};
}  // namespace

std::string_view modeOf(Condition condition) {
  for (const auto& [c, mode] : kModes) {
    if (c == condition) return mode;
  }
  return {};
}

Condition conditionOfMode(std::string_view mode) {
  for (const auto& [c, word] : kModes) {
    if (word == mode) return c;
  }
  // Matching is exact, so "Date" ends here too.
  return Condition::None;
}

}  // namespace orvella
