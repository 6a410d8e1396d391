// The window tests run on the offscreen platform, in a home folder of their
// own, so they never touch the user's settings or desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"
#include "ui/language.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);

  const orvella::test::TempDir home;
  const std::string runtime = home.mkdir("runtime");
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", home.mkdir(".config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", home.mkdir(".local/share").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", home.mkdir(".cache").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // Run by hand: a desktop's screen, as ctest gives (tests/ui/CMakeLists.txt).
  const std::string screen = home.write(
      "screen.json", R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1200, )"
                     R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 0);

  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  QApplication::setApplicationName(QStringLiteral("orvella"));
  QApplication::setOrganizationName(QStringLiteral("Quenbrook"));
  // English whatever the machine's locale, unless a run asks for another
  // language (the layout tests run once in each).
  const char* language = std::getenv("ORVELLA_TEST_LANGUAGE");
  if (!orvella::useLanguage(language && *language ? QLocale(QString::fromLatin1(language))
                                                  : QLocale(QLocale::English, QLocale::UnitedStates))) {
    return 1;
  }
  return RUN_ALL_TESTS();
}
