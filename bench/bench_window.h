// The main window on the offscreen platform, driven the way a user drives it:
// a condition from the mode tree, check boxes, source folders through the
// folder button, the result location, then the toolbar buttons. Questions are
// answered by the scripted desktop of the tests.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench_common.h"
#include "engine/run_state.h"
#include "platform/qt_settings_backend.h"
#include "support/scripted_desktop.h"
#include "ui/main_window.h"

namespace orvella::bench {

// Points the program's settings and data folder into `root` and picks the
// offscreen platform unless another one was asked for. Call before QApplication.
inline void prepareQtEnvironment(const std::string& root) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root + "/config"));
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(root + "/share"));
}

// What a window benchmark starts from: its folder, the Qt environment
// pointed into it, and the figures ORVELLA_BENCH_FILES and
// ORVELLA_BENCH_ROUNDS may change. Call before QApplication.
struct BenchStart {
  std::string root;  // kept from an earlier run unless `fresh`
  int files;
  int rounds;
};
inline BenchStart startBench(const char* name, int defaultFiles, bool fresh = false) {
  BenchStart start{benchRoot(name), envInt("ORVELLA_BENCH_FILES", defaultFiles),
                   std::max(1, envInt("ORVELLA_BENCH_ROUNDS", 3))};
  if (fresh) std::filesystem::remove_all(start.root);
  std::filesystem::create_directories(start.root);
  prepareQtEnvironment(start.root);
  return start;
}

struct BenchWindow {
  RunState state;
  test::ScriptedDesktop desktop;
  QtSettingsBackend settings;
  MainWindow window;

  explicit BenchWindow(const std::string& root)
      : settings(root + "/orvella.conf"), window(state, desktop, settings, root + "/share") {
    window.show();
    window.startUp();
  }

  // Clicks a toolbar button.
  void click(const char* button) { window.findChild<QToolButton*>(QString::fromLatin1(button))->click(); }
  // Clicks a node of the mode tree ("by file type", "by file date", ...).
  void selectCondition(const char* caption) {
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    const auto items = tree->findItems(QString::fromLatin1(caption), Qt::MatchExactly | Qt::MatchRecursive);
    tree->setCurrentItem(items.front());
  }
  void check(std::initializer_list<const char*> boxes, bool on = true) {
    for (const char* box : boxes) window.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(on);
  }
  void addSourceFolders(const std::vector<std::string>& folders) {
    for (const std::string& f : folders) {
      desktop.folders.push_back(f);
      click("SpeedButton4");  // Folder
    }
  }
  void setLocation(const std::string& location) {
    window.findChild<QComboBox*>(QStringLiteral("ComboBox4"))->setEditText(QString::fromStdString(location));
  }
  // By date into "year/month/day" folders with months as numbers, from the
  // file time `timeKind` (ComboBox3's entry).
  void selectDateByDay(int timeKind) {
    selectCondition("by file date");
    check({"CheckBox15", "CheckBox16", "CheckBox18", "CheckBox22"});  // year, month, day; months as numbers
    check({"CheckBox17", "CheckBox19", "CheckBox14", "CheckBox23"}, false);  // no weekday, hour, nesting, names
    window.findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setCurrentIndex(timeKind);
  }
  // The five built-in type categories, each with its stored extension list.
  void checkAllTypeCategories() { check({"CheckBox10", "CheckBox7", "CheckBox6", "CheckBox9", "CheckBox8"}); }

  // The sources and the location given, write-back settled, one timed Run.
  void timedRun(const std::vector<std::string>& sources, const std::string& location, Samples& samples) {
    addSourceFolders(sources);
    setLocation(location);
    settle();
    const Stopwatch watch;
    run();
    samples.add(watch);
  }
  void run() {  // Run button: "run it now" Yes, "open the result" No
    desktop.answers = {MsgResult::Yes, MsgResult::No};
    click("SpeedButton1");
  }
  void preview() { click("SpeedButton12"); }
  void undo() {  // Undo button: "UNDO the last operation?" Yes
    desktop.answers = {MsgResult::Yes};
    click("SpeedButton10");
  }
};

}  // namespace orvella::bench
