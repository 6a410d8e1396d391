// File times at the far end of what the system converts: some file systems
// keep 64-bit seconds, so a file may carry any time localtime_r accepts.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/file_system.h"

namespace orvella {
namespace {

TEST(LocalTimeRange, LastSecondTheSystemConvertsIsNoWrappedYear) {
  // 31 Dec of the year INT_MAX + 1900, 23:59:59 UTC (the tests run in UTC).
  const fs::LocalTime t = fs::toLocalTime(67768036191676799);
  EXPECT_GE(t.year, 0);
}

}  // namespace
}  // namespace orvella
