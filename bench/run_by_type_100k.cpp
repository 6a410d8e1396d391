// A real move by type of 100,000 small files through the same code the Run
// button uses, against a plain loop of readdir plus one no-replace rename
// per file doing the same moves.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QTreeWidget>

#include "bench_common.h"
#include "platform/qt_settings_backend.h"
#include "support/scripted_desktop.h"
#include "type_loop.h"
#include "ui/main_window.h"

using namespace orvella;
using Clock = std::chrono::steady_clock;

namespace {

int kFiles = 100000;  // ORVELLA_BENCH_FILES overrides, for quick looks
// The 0.9 in the rates that main prints goes with this list: nine extensions have a type category
// and "xyz" stands for files without one. Change both together.
const std::vector<std::string> kExts = {"mp3", "jpg", "avi", "exe", "txt", "png", "doc", "wav", "zip", "xyz"};

// Builds a fresh window for each round and drives it through its widgets. The returned wall
// seconds cover the Run click alone, not the setup.
double programRun(const std::vector<std::string>& sources, const std::string& root, const std::string& out) {
  // Declared before the window that uses them, so these objects are destroyed after it.
  RunState state;
  test::ScriptedDesktop desktop;
  QtSettingsBackend settings(root + "/orvella.conf");
  MainWindow window(state, desktop, settings, root + "/share");
  window.show();
  window.startUp();
  auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
  // The search must be recursive to reach items below the top level, and front() needs at least
  // one exact match.
  const auto byType = tree->findItems(QStringLiteral("by file type"), Qt::MatchExactly | Qt::MatchRecursive);
  tree->setCurrentItem(byType.front());
  for (const char* box : {"CheckBox10", "CheckBox7", "CheckBox6", "CheckBox9", "CheckBox8"}) {
    window.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
  }
  for (const std::string& s : sources) {
    // The folder is queued before the click, because the handler asks the scripted desktop for it
    // during click().
    desktop.folders.push_back(s);
    window.findChild<QToolButton*>(QStringLiteral("SpeedButton4"))->click();  // Folder
  }
  window.findChild<QComboBox*>(QStringLiteral("ComboBox4"))->setEditText(QString::fromStdString(out));
  desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
  // click() returns only after its handler has run, so the two clock readings enclose the command.
  const auto t0 = Clock::now();
  window.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();  // Run
  const double t = bench::seconds(t0, Clock::now());
  std::printf("  program: %d files classified\n", state.ClassifiedCount);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  // A platform already set in the environment wins. This has to come before QApplication, which
  // picks its platform plugin when constructed.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  const std::string root = bench::benchRoot("run_by_type_100k");
  std::filesystem::create_directories(root);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root + "/config"));
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(root + "/share"));
  QApplication app(argc, argv);

  if (const char* n = std::getenv("ORVELLA_BENCH_FILES")) kFiles = std::atoi(n);
  int rounds = 3;
  if (const char* r = std::getenv("ORVELLA_BENCH_ROUNDS")) rounds = std::atoi(r);
  std::vector<double> program, loop;
  for (int r = 0; r < rounds; ++r) {
    // The previous run moved the files away, so each side gets a new set and an empty destination,
    // made outside the timed part.
    auto sources = bench::makeSources(root + "/in", kFiles, 4, kExts);
    std::filesystem::remove_all(root + "/out");
    bench::settle();
    program.push_back(programRun(sources, root, root + "/out"));
    sources = bench::makeSources(root + "/in", kFiles, 4, kExts);
    std::filesystem::remove_all(root + "/out");
    bench::settle();
    loop.push_back(bench::typeLoop(sources, root + "/out"));
    std::printf("round %d: program %.3f s, loop %.3f s\n", r + 1, program.back(), loop.back());
  }
  std::filesystem::remove_all(root);
  const double p = bench::median(program), l = bench::median(loop);
  // With 100,000 files the rates count 90,000, so 0.5 s gives 180,000 files/s.
  std::printf("files %d, program median %.3f s (%.0f files/s), loop median %.3f s (%.0f files/s)\n", kFiles,
              p, kFiles * 0.9 / p, l, kFiles * 0.9 / l);
  // Above 1 the program is slower than the loop: 0.6 s against 0.4 s gives 1.500.
  std::printf("ratio run_by_type_100k %.3f\n", p / l);
  return 0;
}
