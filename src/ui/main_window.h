// The main window: the mode tree, the condition column, the toolbar, the
// source list, the result location row, the preview and the status bar,
// each a region of its own. The window wires them to the commands, runs
// start-up and shutdown, and owns no region's insides. Every choice it
// shows is one OptionSet: kept from one use to the next, and saved and
// loaded as profiles. The commands and the
// engine read the regions through the adapters RunView, OptionsSource and
// EngineHost when they need a value.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/run_state.h"
#include "platform/desktop.h"
#include "platform/settings_backend.h"
#include "run/commands.h"
#include "settings/option_set.h"
#include "settings/settings_store.h"
#include "ui/condition.h"

class QSplitter;
class QTimer;

namespace orvella {

class ChangeTypesDialog;
class CommandActions;
class ConditionColumn;
class ModeTree;
class PreviewModel;
class PreviewPane;
class ResultLocationRow;
class SourceListPane;
class StatusBar;
class Toolbar;
class WindowEngineHost;
class WindowOptions;
class WindowRunView;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow(RunState& state, Desktop& desktop, SettingsBackend& settings, std::string appDataHome,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up: loads what was stored into the regions. The timer runs it
  // 300 ms after creation; it runs once.
  void startUp();

  Commands& commands() { return *m_commands; }
  SettingsStore& store() { return m_store; }
  RunView& runView();
  OptionsSource& optionsSource();
  EngineHost& engineHost();
  PreviewModel& previewModel();
  ChangeTypesDialog& changeTypesDialog() { return *m_changeTypesDialog; }
  // Every choice the window shows, as one set; a number still being typed
  // into an up-down is taken first.
  OptionSet currentChoices();
  // Shows `set` in every region: the condition's node and panel, the
  // panels' options, the source list and the result location.
  void applyChoices(const OptionSet& set);

  // Paths handed over by `orvella --add` (a file manager's action): added
  // to the source list, and the window comes to the front.
  void addSources(const std::vector<std::string>& paths);
  // Listens for them at `socketPath`; false when another window does.
  bool listenForAddedPaths(const std::string& socketPath);

  QString statusText(int panel) const;
  int statusPanelWidth(int panel) const;
  const QString& customTypeList() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* createWorkArea();
  void connectRegions();
  // Shown the first time, the window and its frame are fitted into the
  // screen's free area, as far as the window's smallest size lets them.
  void keepOnScreen();
  // Saves the settings and lists, once the close has been allowed.
  void saveSettings();

  void onConditionChosen(Condition condition);
  void onRunTriggered();
  void onStopTriggered();
  void onPreviewTriggered();
  void onUndoTriggered();
  void onHelpTriggered();
  // The Profiles menu lists the saved profiles each time it opens.
  void onProfilesMenuShown();
  void onSaveProfileClicked();
  void loadProfileNamed(const std::string& name);
  // The absolute folder of the settings file, or empty when it is not known.
  std::string settingsFolder() const;
  void afterCommand();
  // Shows what Undo takes back next. A run or an Undo of the command line
  // may change it while the window is open, so the window looks again each
  // time it comes to the front; the journal is read only when it changed.
  void showUndoTarget();

  RunState& m_state;
  Desktop& m_desktop;
  SettingsBackend& m_settings;
  std::string m_appDataHome;
  SettingsStore m_store;
  std::unique_ptr<ChangeTypesDialog> m_changeTypesDialog;
  std::unique_ptr<CommandActions> m_actions;  // the commands, each one action

  ModeTree* m_modeTree = nullptr;
  ConditionColumn* m_conditions = nullptr;
  Toolbar* m_toolbar = nullptr;
  SourceListPane* m_sources = nullptr;
  ResultLocationRow* m_location = nullptr;
  QSplitter* m_splitter = nullptr;
  PreviewPane* m_preview = nullptr;
  StatusBar* m_statusBar = nullptr;
  QTimer* m_startTimer = nullptr;

  std::unique_ptr<WindowEngineHost> m_engineHost;
  std::unique_ptr<WindowOptions> m_options;
  std::unique_ptr<WindowRunView> m_runView;
  std::unique_ptr<Commands> m_commands;

  struct UndoStamp {
    std::string journal;
    std::uint64_t ino = 0, size = 0;
    std::int64_t ctimeNs = 0;
    bool operator==(const UndoStamp&) const = default;
  };
  std::optional<UndoStamp> m_undoShown;  // the newest journal as Undo last showed it

  struct Previewed {
    OptionSet choices;
    std::int64_t items = 0;
  };
  std::optional<Previewed> m_previewed;  // what the last complete preview counted

  std::string m_lastProfileName;  // offered when the next profile is saved
  bool m_placedOnScreen = false;
  bool m_started = false;
  bool m_closed = false;
  bool m_closeWhenDone = false;  // closing was asked for while a command ran
};

}  // namespace orvella
