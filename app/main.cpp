#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_main.h"
#include "engine/run_state.h"
#include "platform/add_socket.h"
#include "platform/qt_desktop.h"
#include "platform/qt_settings_backend.h"
#include "ui/language.h"
#include "ui/main_window.h"

namespace {

// `orvella --add PATH...` or `orvella PATH...`: the paths from `first` on,
// made absolute against the working folder.
std::vector<std::string> addedPaths(int first, int argc, char* argv[]) {
  std::vector<std::string> paths;
  char cwd[PATH_MAX];
  const std::string here = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
  for (int i = first; i < argc; ++i) {
    std::string p = argv[i];
    if (p.empty()) continue;
    if (p.front() != '/' && !here.empty()) p = here + (here.back() == '/' ? "" : "/") + p;
    paths.push_back(std::move(p));
  }
  return paths;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int firstPath = orvella::cli::firstAddedPath(argc, argv);
  const bool adding = firstPath > 0;
  // A command runs without a window, and without a display.
  if (orvella::cli::wantsCommandLine(argc, argv) && !adding) return orvella::cli::runCommandLine(argc, argv);
  const std::string socketPath = orvella::fs::addSocketPath();
  std::vector<std::string> toAdd;
  if (adding) {
    toAdd = addedPaths(firstPath, argc, argv);
    // A window that runs already takes them; otherwise this one opens with them.
    if (orvella::fs::sendAddedPaths(socketPath, toAdd)) return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orvella"));
  QApplication::setOrganizationName(QStringLiteral("Quenbrook"));
  // Wayland matches the window to its desktop entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.orvella.Orvella"));
  QApplication::setWindowIcon(
      QIcon::fromTheme(QStringLiteral("io.github.orvella.Orvella"), QIcon(QStringLiteral(":/orvella.svg"))));

  orvella::useLanguage(QLocale::system());

  orvella::RunState state;
  orvella::QtDesktop desktop;
  orvella::QtSettingsBackend settings;
  orvella::MainWindow window(state, desktop, settings, orvella::appDataHome());
  window.listenForAddedPaths(socketPath);
  window.show();
  if (!toAdd.empty()) window.addSources(toAdd);
  return QApplication::exec();
}
