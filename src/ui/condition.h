// The classification conditions the mode tree offers. A tree node carries
// its condition as data; its caption is only shown. Each condition stands
// for a mode word, the form RunState and the profiles keep.
#pragma once

#include <string_view>

namespace orvella {

enum class Condition { None, Date, Name, Number, Type, Size };

// "date", "name", "number", "type", "size"; "" for None.
std::string_view modeOf(Condition condition);
// The condition of a mode word; None for "" and any other word.
Condition conditionOfMode(std::string_view mode);

}  // namespace orvella
