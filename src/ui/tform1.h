// The main window: mode tree, condition and option panels, source list,
// result location, preview tree, toolbar and status bar. Its controls are
// the model: the commands and the engine read them through RunView and
// OptionsSource when they need them.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine_host.h"
#include "engine/engine_options.h"
#include "engine/run_state.h"
#include "platform/desktop.h"
#include "platform/settings_backend.h"
#include "run/commands.h"
#include "run/run_view.h"
#include "settings/settings_store.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvella {

class PreviewModel;
class TForm6;

class TForm1 : public QWidget, public RunView, public OptionsSource, public EngineHost {
  Q_OBJECT

 public:
  TForm1(RunState& state, Desktop& desktop, SettingsBackend& settings, std::string appDataHome,
         QWidget* parent = nullptr);
  ~TForm1() override;

  Commands& commands() { return m_commands; }
  SettingsStore& store() { return m_store; }
  PreviewModel& previewModel() { return *m_previewModel; }
  TForm6& form6() { return *m_form6; }
  QString statusText(int panel) const;
  int statusPanelWidth(int panel) const { return m_statusWidths.at(static_cast<std::size_t>(panel)); }
  const QString& customTypeList() const { return m_customTypeList; }

  // Start-up sequence; the timer calls it 300 ms after creation. Runs once.
  void Timer1Timer();
  // Keeps the result row and the status bar in shape; runs on every resize.
  void FormResize();
  // Saves the settings and lists (the close has been allowed).
  void FormClose();

  // Mode tree and condition panels.
  void SelectCondition(const QString& caption);
  void TreeView1Change();
  void TreeView1DblClick();
  void CheckBox19Click();
  void CheckBox20Click();
  void CheckBox22Click();
  void CheckBox23Click();
  void CheckBox1Click();
  void CheckBox5Click();
  void RadioButton6Click();
  void RadioButton8Click();
  void Button2Click();  // Save the word list as
  void Button3Click();  // Load a word list

  // File type categories: the Change buttons (Button4 .. Button8 for
  // category 0 .. 4) edit a category's list in TForm6 and store it at once.
  void ChangeCategoryList(int category);

  // Folder names typed by the user: refused when they hold a character that
  // file names may not hold on Windows or a control character, and the
  // field goes back.
  bool CheckFileNameChars(const QString& text);
  void Edit3Change();
  void Edit5Change();
  void Edit9Change();

  // Toolbar.
  void SpeedButton1Click();   // Run
  void SpeedButton11Click();  // Stop
  void SpeedButton12Click();  // Preview
  void SpeedButton4Click();   // Folder
  void SpeedButton7Click();   // Files
  void SpeedButton2Click();   // Remove
  void SpeedButton10Click();  // Undo
  void SpeedButton13Click();  // Help
  void SpeedButton8Click();   // Close

  // Source list.
  void ListView1SelectItem();
  void ListView1Click();
  void Button1Click();  // Load last list

  // Result location.
  void ComboBox4Change();
  void SpeedButton6Click();
  void SpeedButton9Click();

  // RunView
  int sourceCount() override;
  std::string sourceAt(int index) override;
  std::string locationText() override;
  void setLocationText(const std::string& text) override;
  void addToLocationHistory(const std::string& text) override;
  bool wordListSelected() override;
  std::vector<std::string> wordLines() override;
  void setWordLines(const std::vector<std::string>& lines) override;
  bool otherChecked(int which) override;
  std::string otherName(int which) override;
  void setOtherName(int which, const std::string& text) override;
  std::string otherList(int which) override;
  void setOtherList(int which, const std::string& text) override;
  bool anyBuiltInTypeChecked() override;
  std::string numberFolderName() override;
  void setNumberFolderName(const std::string& text) override;
  int sizeStepPosition() override;
  int sizeUnitIndex() override;
  bool moveSelected() override;
  void focus(FocusField field) override;
  bool hourglassShown() override { return m_hourglass; }
  void setHourglass(bool on) override;
  void setStopEnabled(bool on) override;
  void setUndoEnabled(bool on) override;
  void hidePreviewNotice() override;
  void previewReset() override;
  // Shown at once (the commands' own texts).
  void setStatus(int panel, const std::string& text) override;
  void processEvents() override;

  // OptionsSource
  const EngineOptions& options() override;

  // EngineHost. The engine's status texts wait for the next checkpoint.
  void setStatus(int panel, std::string_view head, std::string_view tail) override;
  void setCounts(std::int64_t items, std::string_view label, std::int64_t categories) override;
  bool checkpoint() override;
  bool askContinueAfterFolderError(const std::string& text) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createModeTree();
  void createConditionPanels();
  void createNamePanel();
  void createTypePanel();
  void createSizePanel();
  void createDatePanel();
  void createNumberPanel();
  void createOptionsPanel();
  void createWorkArea();
  void createToolbar();
  void createResultRow();
  void createStatusBar();
  void connectOptionControls();
  void installFilters();
  void fitCaptions();

  void layoutConditionColumn();
  void layoutStatusPanels();
  void placeNotices();
  // The list takes absolute paths only, short enough for the system and
  // without a NUL (which would end the path early); false for another.
  static bool isSourcePath(std::string_view path);
  bool addSource(const std::string& path, bool skipDuplicate);
  void addDroppedPaths(const QMimeData* mime);
  void setCategoryList(int category, const QString& list);
  void applyPendingStatus();
  void refreshPreview();
  void afterCommand();
  void settleUpDowns();
  void markOptionsDirty() { m_optionsDirty = true; }
  void nameFieldChanged(QLineEdit* field, QString& lastAccepted);

  RunState& m_state;
  Desktop& m_desktop;
  SettingsBackend& m_settings;
  std::string m_appDataHome;
  SettingsStore m_store;
  Commands m_commands;
  std::unique_ptr<PreviewModel> m_previewModel;
  std::unique_ptr<TForm6> m_form6;

  EngineOptions m_options;
  bool m_optionsDirty = true;
  bool m_hourglass = false;
  bool m_started = false;
  bool m_closed = false;
  bool m_closeWhenDone = false;  // closing was asked for while a command ran
  QString m_customTypeList;
  QString m_lastAcceptedEdit3, m_lastAcceptedEdit5, m_lastAcceptedEdit9;

  std::array<int, 2> m_statusWidths{750, 250};
  std::array<std::string, 2> m_pendingStatus;
  std::array<bool, 2> m_statusPending{false, false};
  // Panel 1's pending text as the engine's counts, made into text when shown.
  bool m_countsPending = false;
  std::int64_t m_pendingItems = 0, m_pendingCategories = 0;
  std::string m_pendingCountsLabel;
  std::chrono::steady_clock::time_point m_lastEvents{};

  // Regions.
  QTreeWidget* TreeView1 = nullptr;
  QFrame* Panel7 = nullptr;
  QFrame* Panel8 = nullptr;
  QFrame* Panel1 = nullptr;
  QFrame* Panel10 = nullptr;
  QFrame* Panel11 = nullptr;
  QFrame* Panel12 = nullptr;
  QFrame* Panel13 = nullptr;
  QFrame* Panel4 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel5 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* Panel9 = nullptr;
  QLabel* Panel14 = nullptr;
  QLabel* Panel15 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QTreeView* TreeView2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 2> m_statusLabels{};
  QTimer* Timer1 = nullptr;

  // Toolbar and menu.
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton11 = nullptr;
  QToolButton* SpeedButton12 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* SpeedButton7 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton10 = nullptr;
  QToolButton* SpeedButton13 = nullptr;
  QToolButton* SpeedButton8 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QAction* AddFolder1 = nullptr;
  QAction* Delete1 = nullptr;
  QAction* AddFiles1 = nullptr;
  QPushButton* Button1 = nullptr;

  // Result row.
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox4 = nullptr;
  QToolButton* SpeedButton6 = nullptr;
  QToolButton* SpeedButton9 = nullptr;

  // By file name.
  QRadioButton* RadioButton6 = nullptr;
  QLabel* Label4 = nullptr;
  QSpinBox* UpDown1 = nullptr;
  QRadioButton* RadioButton8 = nullptr;
  QLabel* Label5 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;

  // By file type.
  std::array<QCheckBox*, 5> m_categoryBoxes{};    // CheckBox10, 7, 6, 9, 8
  std::array<QPushButton*, 5> m_changeButtons{};  // Button4 .. Button8
  QCheckBox* CheckBox11 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QCheckBox* CheckBox12 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label9 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QCheckBox* CheckBox13 = nullptr;

  // By file size.
  QLabel* Label6 = nullptr;
  QSpinBox* UpDown2 = nullptr;
  QComboBox* ComboBox2 = nullptr;

  // By file date.
  QCheckBox* CheckBox15 = nullptr;
  QCheckBox* CheckBox16 = nullptr;
  QCheckBox* CheckBox17 = nullptr;
  QCheckBox* CheckBox18 = nullptr;
  QCheckBox* CheckBox19 = nullptr;
  QCheckBox* CheckBox20 = nullptr;
  QCheckBox* CheckBox21 = nullptr;
  QLabel* Label8 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QCheckBox* CheckBox14 = nullptr;
  QCheckBox* CheckBox22 = nullptr;
  QCheckBox* CheckBox23 = nullptr;

  // By file number.
  QLabel* Label10 = nullptr;
  QSpinBox* UpDown3 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit9 = nullptr;

  // More options.
  QLabel* Label3 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox25 = nullptr;
  QCheckBox* CheckBox26 = nullptr;
  QCheckBox* CheckBox27 = nullptr;
  QSpinBox* UpDown4 = nullptr;
  QCheckBox* CheckBox28 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
};

}  // namespace orvella
