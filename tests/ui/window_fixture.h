// A real main window over a temporary data home and settings file; only the
// modal questions are scripted.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <memory>
#include <ostream>
#include <string>

#include "engine/run_state.h"
#include "platform/qt_settings_backend.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "ui/widget_names.h"

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace orvella::test {

// The controls by the names the manual knows them by (kRunButton is
// "SpeedButton1").
using namespace ::orvella::names;

class WindowTest : public ::testing::Test {
 public:
  void SetUp() override { open(); }

  // A new window, as at a program start, over the same home and settings.
  void open() {
    window.reset();
    state = std::make_unique<RunState>();
    settings = std::make_unique<QtSettingsBackend>(home / "orvella.conf");
    window = std::make_unique<MainWindow>(*state, desktop, *settings, home.path() + "/");
  }
  void start() { window->startUp(); }
  void showWindow() {
    window->show();
    QApplication::processEvents();
  }
  // Closes the window as the close box does; true when it closed.
  bool closeWindow() {
    const bool closed = window->close();
    QApplication::processEvents();
    return closed;
  }

  // Chooses a condition in the mode tree, as a click on its node does.
  void selectNode(const char* caption) {
    auto* tree = child<QTreeWidget>(kConditionTree);
    const auto found = tree->findItems(QString::fromLatin1(caption), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << caption;
    tree->setCurrentItem(found.front());
  }
  std::string dataFolder() const { return home.path() + "/Quenbrook/Orvella/"; }

  template <class T>
  T* child(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  TempDir home;
  std::unique_ptr<RunState> state;
  ScriptedDesktop desktop;
  std::unique_ptr<QtSettingsBackend> settings;
  std::unique_ptr<MainWindow> window;
};

// A control of a window that is not the main window (the "Change file type"
// dialog), found by its name.
template <class T>
T* named(QObject& window, const char* name) {
  T* w = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The desktop's font for as long as it lives; the one before comes back after.
class DesktopFont {
 public:
  explicit DesktopFont(const QFont& font) : m_before(QApplication::font()) { QApplication::setFont(font); }
  ~DesktopFont() { QApplication::setFont(m_before); }
  DesktopFont(const DesktopFont&) = delete;
  DesktopFont& operator=(const DesktopFont&) = delete;

  // The font the window's design sizes were made for: 10 pixels high.
  static QFont design() {
    QFont font = QApplication::font();
    font.setPixelSize(10);
    return font;
  }
  static QFont points(int size) {
    QFont font = QApplication::font();
    font.setPointSize(size);
    return font;
  }

 private:
  QFont m_before;
};

}  // namespace orvella::test
