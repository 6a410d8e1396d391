#include <QApplication>
#include <QIcon>
#include <string_view>

#include "cli/cli_args.h"
#include "cli/cli_main.h"
#include "engine/run_state.h"
#include "platform/qt_desktop.h"
#include "platform/qt_settings_backend.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  // A command runs without a window, and without a display.
  if (orvella::cli::wantsCommandLine(argc, argv) && std::string_view(argv[1]) != "--add")
    return orvella::cli::runCommandLine(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvella"));
  QApplication::setOrganizationName(QStringLiteral("Quenbrook"));
  QApplication::setWindowIcon(
      QIcon::fromTheme(QStringLiteral("orvella"), QIcon(QStringLiteral(":/orvella.svg"))));

  orvella::RunState state;
  orvella::QtDesktop desktop;
  orvella::QtSettingsBackend settings;
  orvella::MainWindow window(state, desktop, settings, orvella::appDataHome());
  window.show();
  return QApplication::exec();
}
