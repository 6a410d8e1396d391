#include "ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/file_system.h"
#include "platform/qt_text.h"
#include "platform/translate.h"
#include "run/run_history.h"
#include "ui/add_server.h"
#include "ui/change_types_dialog.h"
#include "ui/command_actions.h"
#include "ui/condition_column.h"
#include "ui/controls.h"
#include "ui/date_condition_panel.h"
#include "ui/mode_tree.h"
#include "ui/name_condition_panel.h"
#include "ui/options_panel.h"
#include "ui/preview_pane.h"
#include "ui/result_location_row.h"
#include "ui/source_list_pane.h"
#include "ui/status_bar.h"
#include "ui/toolbar.h"
#include "ui/type_condition_panel.h"
#include "ui/widget_names.h"
#include "ui/window_engine_host.h"
#include "ui/window_options.h"
#include "ui/window_run_view.h"

#ifndef ORVELLA_HELP_FILE
#define ORVELLA_HELP_FILE ""
#endif
#ifndef ORVELLA_SOURCE_HELP_FILE
#define ORVELLA_SOURCE_HELP_FILE ""
#endif

namespace orvella {

namespace {
const QSize kDesignSize(904, 604);
constexpr int kSourcePaneHeight = 219;
// A message lists at most so many passed-over lines; a count stands for the rest.
constexpr std::size_t kProblemsShown = 12;

// One message for everything that was passed over.
std::string problemsText(std::string heading, const std::vector<OptionProblem>& problems) {
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) heading += "\n" + problems[i].text;
  if (problems.size() > kProblemsShown) {
    //: The last line of a list of passed-over choices that shows only the first few
    heading += "\n" + QCoreApplication::translate("orvella::MainWindow", "... and %1 more.")
                          .arg(problems.size() - kProblemsShown)
                          .toStdString();
  }
  return heading;
}

std::string trimmedBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

MainWindow::MainWindow(RunState& state, Desktop& desktop, SettingsBackend& settings, std::string appDataHome,
                       QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_desktop(desktop),
      m_settings(settings),
      m_appDataHome(std::move(appDataHome)),
      m_store(settings),
      // Lives as long as the window, hidden until used.
      m_changeTypesDialog(std::make_unique<ChangeTypesDialog>()) {
  setObjectName(latin("Form1"));
  //: The window's title; %1 is the program's name
  setWindowTitle(tr("%1 [ classify many files automatically ]").arg(latin("Orvella")));
  setBackgroundRole(QPalette::Button);

  m_actions = std::make_unique<CommandActions>(this);
  m_modeTree = new ModeTree(this);
  m_conditions = new ConditionColumn(this, m_desktop, m_store, *m_changeTypesDialog);
  QWidget* workArea = createWorkArea();
  m_statusBar = new StatusBar(this);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  body->addWidget(m_modeTree);
  body->addWidget(m_conditions);
  body->addWidget(workArea, 1);
  top->addLayout(body, 1);
  top->addWidget(m_statusBar);

  m_engineHost = std::make_unique<WindowEngineHost>(*m_statusBar, *m_preview, m_desktop);
  m_options = std::make_unique<WindowOptions>(*m_conditions);
  m_runView = std::make_unique<WindowRunView>(
      WindowRunView::Regions{*m_sources, *m_location, *m_conditions, *m_actions, *m_preview, *m_engineHost});
  m_runView->answerPreviewedCount([this]() -> std::optional<std::int64_t> {
    if (!m_previewed || !differingOptions(m_previewed->choices, currentChoices()).empty())
      return std::nullopt;
    return m_previewed->items;
  });
  m_commands = std::make_unique<Commands>(m_state, *m_runView, m_desktop, *m_options, *m_engineHost);
  connectRegions();

  // The design's size, or what a larger desktop font needs: the toolbar in
  // one row, and tall enough to show the date panel, which the window opens
  // with, without scrolling; as far as the screen allows, and on it.
  ensurePolished();  // the style's sizes, as they will be when shown
  QSize size = kDesignSize.expandedTo(QSize(sizeHint().width(), minimumSizeHint().height()));
  const int columnHeight = m_conditions->sizeHint().height() + m_statusBar->sizeHint().height();
  size.setHeight(std::max(size.height(), columnHeight));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    size = size.boundedTo(area.size()).expandedTo(minimumSizeHint());
    resize(size);
    // The frame's corner; its width is known once shown (keepOnScreen).
    move(area.topLeft() + QPoint(std::max(0, area.width() - size.width()) / 2,
                                 std::max(0, area.height() - size.height()) / 2));
  } else {
    resize(size);
  }

  m_startTimer = new QTimer(this);
  m_startTimer->setObjectName(latin("Timer1"));
  m_startTimer->setSingleShot(true);
  m_startTimer->setInterval(300);
  connect(m_startTimer, &QTimer::timeout, this, &MainWindow::startUp);
  m_startTimer->start();
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::createWorkArea() {
  auto* area = new QFrame(this);
  area->setObjectName(latin("Panel2"));
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  m_splitter = new QSplitter(Qt::Vertical, area);
  m_splitter->setObjectName(latin("Splitter1"));
  m_splitter->setHandleWidth(3);
  m_splitter->setChildrenCollapsible(false);
  column->addWidget(m_splitter);

  auto* sourcePane = new QFrame(m_splitter);
  sourcePane->setObjectName(latin("Panel5"));
  auto* pane = new QVBoxLayout(sourcePane);
  pane->setContentsMargins(0, 0, 0, 0);
  pane->setSpacing(0);
  m_toolbar = new Toolbar(sourcePane, *m_actions);
  m_sources = new SourceListPane(sourcePane, m_desktop);
  m_location = new ResultLocationRow(sourcePane, m_desktop);
  pane->addWidget(m_toolbar);
  pane->addWidget(m_sources, 1);
  pane->addWidget(m_location);

  m_preview = new PreviewPane(m_splitter, m_state.Preview);
  // The source pane keeps its height as the window grows; the preview takes the rest.
  m_splitter->setStretchFactor(0, 0);
  m_splitter->setStretchFactor(1, 1);
  const int sourceHeight = std::max(kSourcePaneHeight, sourcePane->minimumSizeHint().height());
  m_splitter->setSizes({sourceHeight, kDesignSize.height() - sourceHeight});
  return area;
}

void MainWindow::connectRegions() {
  connect(m_modeTree, &ModeTree::conditionChosen, this, &MainWindow::onConditionChosen);
  connect(m_conditions, &ConditionColumn::optionsChanged, this, [this] { m_options->markDirty(); });

  // What each command does; the toolbar, the source list's menu, the
  // result row and the shortcuts all trigger these actions.
  const CommandActions& a = *m_actions;
  connect(a.run(), &QAction::triggered, this, &MainWindow::onRunTriggered);
  connect(a.stop(), &QAction::triggered, this, &MainWindow::onStopTriggered);
  connect(a.preview(), &QAction::triggered, this, &MainWindow::onPreviewTriggered);
  connect(a.addFolder(), &QAction::triggered, m_sources, &SourceListPane::addFolder);
  connect(a.addFiles(), &QAction::triggered, m_sources, &SourceListPane::addFiles);
  connect(a.remove(), &QAction::triggered, m_sources, &SourceListPane::removeSelected);
  connect(a.undo(), &QAction::triggered, this, &MainWindow::onUndoTriggered);
  connect(a.help(), &QAction::triggered, this, &MainWindow::onHelpTriggered);
  connect(a.close(), &QAction::triggered, this, &QWidget::close);
  connect(a.browseLocation(), &QAction::triggered, m_location, &ResultLocationRow::browse);
  connect(a.openLocation(), &QAction::triggered, m_location, &ResultLocationRow::openLocation);
  m_sources->useCommands(a.addFolder(), a.remove(), a.addFiles());
  m_location->useCommands(a.browseLocation(), a.openLocation());
  connect(m_toolbar->profilesMenu(), &QMenu::aboutToShow, this, &MainWindow::onProfilesMenuShown);

  connect(m_sources, &SourceListPane::canRemoveChanged, this,
          [this](bool chosen) { m_actions->setSourcesChosen(chosen); });
  connect(m_location, &ResultLocationRow::locationEdited, m_preview, &PreviewPane::renameRoot);
}

RunView& MainWindow::runView() { return *m_runView; }

OptionsSource& MainWindow::optionsSource() { return *m_options; }

EngineHost& MainWindow::engineHost() { return *m_engineHost; }

PreviewModel& MainWindow::previewModel() { return m_preview->model(); }

QString MainWindow::statusText(int panel) const { return m_statusBar->text(panel); }

int MainWindow::statusPanelWidth(int panel) const { return m_statusBar->panelWidth(panel); }

const QString& MainWindow::customTypeList() const { return m_conditions->optionsPanel().customTypeList(); }

// ---------------------------------------------------------------------------
// Start-up and shutdown

void MainWindow::startUp() {
  m_startTimer->stop();
  if (m_started) return;
  m_started = true;

  m_modeTree->selectDateNode();
  m_state.DataFolder = SettingsStore::prepareDataFolder(m_appDataHome);
  m_sources->setDataFolder(m_state.DataFolder);
  const StartupValues v = m_store.load(m_state.DataFolder);

  TypeConditionPanel& types = m_conditions->typePanel();
  for (std::size_t i = 0; i < v.categoryLists.size(); ++i) {
    if (v.categoryLists[i]) types.setCategoryList(static_cast<int>(i), toQString(*v.categoryLists[i]));
  }
  for (const auto& [which, other] : {std::pair{1, &v.other1}, std::pair{2, &v.other2}}) {
    if (*other) types.setStoredOther(which, toQString((*other)->name), toQString((*other)->list));
  }
  OptionsPanel& options = m_conditions->optionsPanel();
  if (v.customType) options.setCustomTypeList(toQString(*v.customType));
  options.setFilterText(types.categoryList(0));
  if (v.words) m_conditions->namePanel().setWordLines(*v.words);
  if (v.fileTimeKind) m_conditions->datePanel().setFileTimeKind(*v.fileTimeKind);
  QStringList history;
  for (const std::string& entry : v.history) history << toQString(entry);
  m_location->setHistory(history);
  // Undo is on while a run is left to take back, its hint saying which.
  showUndoTarget();
  if (v.folderListExists) m_sources->offerLastList();
  for (const std::string& problem : v.problems) {
    m_desktop.messageBox(problem, informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
  }

  // The other choices of the last use, over what the values above gave.
  // The source list stays as it was: the saved one is offered, as ever.
  std::vector<OptionProblem> choiceProblems;
  applyChoices(m_store.readChoiceGroup(currentChoices(), choiceProblems));
  if (!choiceProblems.empty()) {
    m_desktop.messageBox(
        problemsText(tr("Some choices kept from the last use could not be used:").toStdString(),
                     choiceProblems),
        informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
  }
}

void MainWindow::addSources(const std::vector<std::string>& paths) {
  m_sources->addPaths(paths);
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

bool MainWindow::listenForAddedPaths(const std::string& socketPath) {
  auto* server = new AddServer(this);
  connect(server, &AddServer::pathsAdded, this, &MainWindow::addSources);
  return server->listen(socketPath);
}

OptionSet MainWindow::currentChoices() {
  m_conditions->settleTypedNumbers();
  OptionSet set;
  set.condition = m_state.ClassificationMode;
  m_conditions->writeOptions(set.engine);
  set.sources = m_sources->paths();
  set.location = fromQString(m_location->text());
  return set;
}

void MainWindow::applyChoices(const OptionSet& set) {
  // The condition first: under the size condition the options panel then
  // keeps the folder options cleared.
  m_modeTree->selectCondition(set.condition);
  m_conditions->readOptions(set.engine);
  if (set.sources != m_sources->paths()) m_sources->setPaths(set.sources);
  const QString location = toQString(set.location);
  if (location != m_location->text()) {
    m_location->setText(location);
    m_preview->renameRoot(location);
  }
}

void MainWindow::saveSettings() {
  // Nothing was loaded before start-up ran, so nothing is saved over the
  // stored values either; and a window closes only once.
  if (!m_started || m_closed) return;
  m_closed = true;

  const TypeConditionPanel& types = m_conditions->typePanel();
  const OptionsPanel& options = m_conditions->optionsPanel();
  const NameConditionPanel& names = m_conditions->namePanel();
  ShutdownValues v;
  v.other1 = {fromQString(types.otherName(1)), fromQString(types.otherList(1))};
  v.other2 = {fromQString(types.otherName(2)), fromQString(types.otherList(2))};
  v.other1Cleared = types.otherNameEmptiedByUser(1);
  v.other2Cleared = types.otherNameEmptiedByUser(2);
  v.customPresetShown = options.customPresetShown();
  v.filterChecked = options.filterChecked();
  v.filterText = fromQString(options.filterText());
  v.customTypeCleared = options.customListEmptiedByUser();
  v.words = names.wordLines();
  v.wordsCleared = v.words.empty() && names.wordListEmptiedByUser();
  v.fileTimeKind = m_conditions->datePanel().fileTimeKind();
  v.sources = m_sources->paths();
  for (const QString& entry : m_location->history()) v.history.push_back(fromQString(entry));
  m_store.save(v, m_state.DataFolder);
  m_store.saveChoices(currentChoices(), m_state.DataFolder);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_placedOnScreen) {
    m_placedOnScreen = true;
    keepOnScreen();
  }
}

void MainWindow::keepOnScreen() {
  const QScreen* shownOn = screen();
  if (!shownOn) return;
  const QRect area = shownOn->availableGeometry();
  const QRect frame = frameGeometry();
  const QRect inside = geometry();
  const QMargins edges(inside.left() - frame.left(), inside.top() - frame.top(),
                       frame.right() - inside.right(), frame.bottom() - inside.bottom());
  const QSize size = this->size().boundedTo(area.size().shrunkBy(edges)).expandedTo(minimumSize());
  if (size != this->size()) resize(size);
  // The frame within the area where it fits; its top left corner in it where not.
  const QSize framed = size.grownBy(edges);
  const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - framed.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - framed.height()));
  if (QPoint(x, y) != frame.topLeft()) move(x, y);
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) showUndoTarget();
}

void MainWindow::showUndoTarget() {
  // A command sets Undo itself as it ends; before start-up there is no data folder.
  if (!m_started || m_closed || m_commands->commandRunning()) return;
  UndoStamp stamp;
  stamp.journal = history::newestJournal(m_state.DataFolder);
  fs::ItemStat st;
  if (!stamp.journal.empty() && fs::statItem(stamp.journal, st)) {
    stamp.ino = st.ino;
    stamp.size = st.size;
    stamp.ctimeNs = st.ctimeNs;
  }
  if (m_undoShown == stamp) return;
  m_undoShown = stamp;
  m_commands->showUndoTarget();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!m_closed && !m_commands->FormCloseQuery(m_actions->state().stoppable)) {
    event->ignore();
    return;
  }
  if (m_commands->commandRunning()) {
    // The command stops at its next checkpoint; its journal and the history
    // are finished before the settings are saved and the window goes.
    m_closeWhenDone = true;
    event->ignore();
    return;
  }
  m_startTimer->stop();  // a window closed this early loads nothing any more
  saveSettings();
  m_changeTypesDialog->close();
  event->accept();
}

// ---------------------------------------------------------------------------
// Condition and commands

void MainWindow::onConditionChosen(Condition condition) {
  m_state.ClassificationMode = m_conditions->showCondition(condition);
}

// The toolbar buttons take no focus, nor does a shortcut move it, so a
// number still being typed into an up-down has not been taken yet: the
// commands get what the edit shows.
void MainWindow::onRunTriggered() {
  m_conditions->settleTypedNumbers();
  m_actions->setRunning(true);
  m_commands->RunCommand();
  afterCommand();
}

void MainWindow::onStopTriggered() { m_commands->StopCommand(); }

void MainWindow::onPreviewTriggered() {
  m_conditions->settleTypedNumbers();
  m_actions->setRunning(true);
  m_commands->PreviewCommand();
  // A preview that saw every item (no Stop, no limit) counted what a run of
  // the same choices will go through.
  if (const std::optional<std::int64_t> items = m_commands->previewCounted()) {
    m_previewed = Previewed{currentChoices(), *items};
  } else {
    m_previewed.reset();
  }
  afterCommand();
}

void MainWindow::onUndoTriggered() {
  m_actions->setRunning(true);
  m_commands->UndoCommand();
  afterCommand();
}

void MainWindow::onHelpTriggered() {
  std::string address;
  if (m_settings.valueExists("HelpAddress")) address = m_settings.readString("HelpAddress");
  if (address.empty()) {
    QString file = QString::fromUtf8(ORVELLA_HELP_FILE);
    if (file.isEmpty() || !QFileInfo::exists(file)) file = QString::fromUtf8(ORVELLA_SOURCE_HELP_FILE);
    address = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).toStdString();
  }
  if (!m_desktop.openUrl(address)) {
    m_desktop.messageBox(
        text::arg(tr("There is no web browser here to open the help:\n%1").toStdString(), {address}),
        informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
  }
}

// ---------------------------------------------------------------------------
// Profiles

std::string MainWindow::settingsFolder() const {
  std::string folder = m_settings.folder();
  return folder.starts_with('/') ? folder : std::string();
}

void MainWindow::onProfilesMenuShown() {
  QMenu* menu = m_toolbar->profilesMenu();
  menu->clear();
  QAction* save = menu->addAction(tr("Save as profile\u2026"));
  save->setObjectName(latin("SaveProfile1"));
  connect(save, &QAction::triggered, this, &MainWindow::onSaveProfileClicked);
  menu->addSeparator();
  const std::string folder = settingsFolder();
  const std::vector<std::string> names = folder.empty() ? std::vector<std::string>() : profileNames(folder);
  if (names.empty()) {
    QAction* none = menu->addAction(tr("No saved profiles"));
    none->setObjectName(latin("NoProfiles1"));
    none->setEnabled(false);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // "&" in a name is shown, not taken as a shortcut mark.
    QAction* load = menu->addAction(toQString(names[i]).replace(QLatin1Char('&'), latin("&&")));
    load->setObjectName(latin("LoadProfile") + QString::number(i + 1));
    connect(load, &QAction::triggered, this, [this, name = names[i]] { loadProfileNamed(name); });
  }
}

void MainWindow::onSaveProfileClicked() {
  const std::string folder = settingsFolder();
  if (folder.empty()) {
    m_desktop.messageBox(
        tr("The folder of the settings file is not known, so no profile can be saved.").toStdString(),
        "Orvella", MsgButtons::Ok, MsgIcon::Error);
    return;
  }
  const OptionSet set = currentChoices();
  std::string name = m_lastProfileName;
  for (;;) {
    const std::optional<std::string> typed = m_desktop.askText(tr("Name of the profile:").toStdString(),
                                                               tr("Save as profile").toStdString(), name);
    if (!typed) return;
    name = trimmedBlanks(*typed);
    std::string why;
    if (validProfileName(name, why)) break;
    //: %1 says what is wrong with the typed profile name
    m_desktop.messageBox(text::arg(tr("%1 Please choose another name.").toStdString(), {why}),
                         informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
  }
  const std::string path = profilePath(folder, name);
  if (fs::fileExists(path) || fs::directoryExists(path)) {
    const MsgResult replace = m_desktop.messageBox(
        text::arg(tr("A profile named \"%1\" exists already. Replace it?").toStdString(), {name}),
        confirmationTitle(), MsgButtons::YesNo, MsgIcon::Question, MsgResult::No);
    if (replace != MsgResult::Yes) return;
  }
  std::string error;
  if (!saveProfile(path, set, error)) {
    m_desktop.messageBox(error, "Orvella", MsgButtons::Ok, MsgIcon::Error);
    return;
  }
  m_lastProfileName = name;
}

void MainWindow::loadProfileNamed(const std::string& name) {
  if (m_commands->commandRunning()) {
    m_desktop.messageBox(tr("A profile can be loaded once the command under way has finished.").toStdString(),
                         informationTitle(), MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  OptionSet loaded;
  std::vector<OptionProblem> problems;
  std::string error;
  const std::string folder = settingsFolder();
  if (folder.empty()) {
    //: Ends "The profile "..." could not be loaded: "
    error = tr("the folder of the settings file is not known.").toStdString();
  } else if (loadProfile(profilePath(folder, name), currentChoices(), loaded, problems, error)) {
    error.clear();
  } else if (error.empty()) {
    //: Ends "The profile "..." could not be loaded: "
    error = tr("it could not be read.").toStdString();
  }
  if (!error.empty()) {
    //: %1 is the profile's name, %2 says why
    m_desktop.messageBox(
        text::arg(tr("The profile \"%1\" could not be loaded: %2").toStdString(), {name, error}),
        informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  applyChoices(loaded);
  m_lastProfileName = name;
  if (!problems.empty()) {
    m_desktop.messageBox(
        problemsText(
            text::arg(
                tr("The profile \"%1\" was loaded. What could not be used was passed over:").toStdString(),
                {name}),
            problems),
        informationTitle(), MsgButtons::Ok, MsgIcon::Information);
  }
}

void MainWindow::afterCommand() {
  m_actions->setRunning(m_commands->commandRunning());
  m_engineHost->flush();
  m_undoShown.reset();  // the command has set Undo itself
  if (m_closeWhenDone && !m_commands->commandRunning()) {
    m_closeWhenDone = false;
    close();
  }
}

}  // namespace orvella
