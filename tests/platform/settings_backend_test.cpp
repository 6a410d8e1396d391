/*
 * Writes settings through one backend, then reads them through a second on the same file, to show
 * that values and deletions persist.
 */
#include "platform/qt_settings_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace orvella {
namespace {

TEST(QtSettingsBackend, ValuesRoundTripAndPersist) {
  test::TempDir tmp;
  const std::string file = tmp / "settings.ini";
  {
    QtSettingsBackend settings(file);
    EXPECT_FALSE(settings.valueExists("Target"));
    EXPECT_EQ(settings.readString("Target"), "");
    settings.writeString("Target", "/home/u/Sorted é");
    settings.writeString("Options/Mode", "copy");
    settings.writeString("Gone", "x");
    settings.deleteValue("Gone");
    settings.sync();
    // Checked while the backend is still alive, so its destructor cannot be what created the file.
    EXPECT_TRUE(test::exists(file));
  }
  QtSettingsBackend again(file);
  EXPECT_TRUE(again.valueExists("Target"));
  EXPECT_EQ(again.readString("Target"), "/home/u/Sorted é");
  EXPECT_EQ(again.readString("Options/Mode"), "copy");
  EXPECT_FALSE(again.valueExists("Gone"));
}

}  // namespace
}  // namespace orvella
