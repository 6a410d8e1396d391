#include "ui/source_list_pane.h"

#include <limits.h>

#include <QAction>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "platform/file_system.h"
#include "platform/icons.h"
#include "platform/qt_text.h"
#include "platform/translate.h"
#include "settings/settings_store.h"
#include "ui/controls.h"
#include "ui/notice_label.h"
#include "ui/widget_names.h"

namespace orvella {

namespace {

// The click handler runs once the view has settled the selection that the
// click made (a click below the rows clears it).
class SourceListView : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  std::function<void()> clicked;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && clicked) clicked();
  }
};

// A source list entry. The path's own bytes are kept, so a name that is not
// valid UTF-8 reaches the commands unchanged; the caption is for showing.
class SourceItem : public QTreeWidgetItem {
 public:
  explicit SourceItem(std::string path) : QTreeWidgetItem(UserType), m_path(std::move(path)) {
    setText(0, toQString(m_path));
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  const std::string& path() const { return m_path; }

  bool operator<(const QTreeWidgetItem& other) const override {
    return QString::localeAwareCompare(text(0), other.text(0)) < 0;
  }
  // The icon is looked up on disk when the entry is first drawn, not when
  // added. A path that is gone gets the folder picture, so every caption
  // starts at the same place.
  QVariant data(int column, int role) const override {
    if (column == 0 && role == Qt::DecorationRole) {
      if (!m_iconResolved) {
        m_icon = iconForPath(text(0));
        if (m_icon.isNull()) m_icon = QFileIconProvider().icon(QFileIconProvider::Folder);
        m_iconResolved = true;
      }
      return m_icon;
    }
    return QTreeWidgetItem::data(column, role);
  }

 private:
  std::string m_path;
  mutable QIcon m_icon;
  mutable bool m_iconResolved = false;
};

// The list only reads the dropped paths, so a drag is taken as a copy (or a
// link), never as a move: the program it came from must not delete its files.
bool acceptAsCopy(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) {
    event->ignore();
    return false;
  }
  if (event->possibleActions() & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
  } else if (event->possibleActions() & Qt::LinkAction) {
    event->setDropAction(Qt::LinkAction);
  } else {
    event->ignore();
    return false;
  }
  event->accept();
  return true;
}

// One line telling how many lines of the saved source list were left out and why.
QString skippedLinesText(std::size_t notAbsolute, std::size_t tooLong, bool lastLineCut) {
  const std::size_t total = notAbsolute + tooLong + (lastLineCut ? 1 : 0);
  if (total == 0) return {};
  if (total == 1) {
    if (notAbsolute == 1)
      return SourceListPane::tr("1 line of the saved source list was skipped: it is not an absolute path.");
    if (tooLong == 1)
      return SourceListPane::tr("1 line of the saved source list was skipped: it is too long for a path.");
    return SourceListPane::tr(
        "1 line of the saved source list was skipped: the file ends in the middle of it.");
  }
  if (notAbsolute == total) {
    return SourceListPane::tr("%1 lines of the saved source list were skipped: they are not absolute paths.")
        .arg(total);
  }
  if (tooLong == total) {
    return SourceListPane::tr("%1 lines of the saved source list were skipped: they are too long for a path.")
        .arg(total);
  }
  QStringList parts;
  //: One of the reasons listed after "... lines of the saved source list were skipped: "
  if (notAbsolute > 0) parts << SourceListPane::tr("%1 not absolute").arg(notAbsolute);
  //: One of the reasons listed after "... lines of the saved source list were skipped: "
  if (tooLong > 0) parts << SourceListPane::tr("%1 too long for a path").arg(tooLong);
  //: One of the reasons listed after "... lines of the saved source list were skipped: "
  if (lastLineCut) parts << SourceListPane::tr("the last one cut short");
  //: %2 lists the reasons, parted by commas
  return SourceListPane::tr("%1 lines of the saved source list were skipped: %2.")
      .arg(total)
      .arg(parts.join(SourceListPane::tr(", ")));
}

const SourceItem* entry(const QTreeWidgetItem* item) { return static_cast<const SourceItem*>(item); }

}  // namespace

SourceListPane::SourceListPane(QWidget* parent, Desktop& desktop) : QWidget(parent), m_desktop(desktop) {
  auto* view = new SourceListView(this);
  view->clicked = [this] { onListClicked(); };
  m_list = view;
  m_list->setObjectName(latin(names::kSourceList));
  //: The source list's column header
  const QString heading = tr("Add folder and file to be classified");
  m_list->setAccessibleName(heading);
  m_list->setColumnCount(1);
  m_list->setHeaderLabels({heading});
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setUniformRowHeights(true);
  m_list->setSortingEnabled(true);
  m_list->sortItems(0, Qt::AscendingOrder);
  m_list->header()->setSectionsClickable(false);
  m_list->header()->setSortIndicatorShown(false);
  m_list->header()->setStretchLastSection(true);
  keepCaptionFont(m_list, 13, false);
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  m_list->viewport()->setAcceptDrops(true);
  // Room for the header and a few entries at the smallest window.
  m_list->setMinimumHeight(m_list->header()->sizeHint().height() + 3 * m_list->fontMetrics().height() + 8);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_list);

  m_menu = new QMenu(m_list);
  m_menu->setObjectName(latin(names::kSourceMenu));
  connect(m_list, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { m_menu->popup(m_list->viewport()->mapToGlobal(pos)); });
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, &SourceListPane::onSelectionChanged);

  //: Over the empty source list, in large letters
  m_notice = new NoticeLabel(this, names::kSourceNotice, tr("Add folder or files here"), QSize(230, 88));
  m_notice->setAcceptDrops(true);
  //: Brings back the source list of the last use
  m_loadLastListButton = makePushButton(m_notice, names::kLoadLastListButton, tr("Load last list"));
  m_loadLastListButton->hide();
  m_notice->setButton(m_loadLastListButton);
  m_notice->centreOver(m_list);
  connect(m_loadLastListButton, &QPushButton::clicked, this, &SourceListPane::loadLastList);

  // Drops.
  m_list->viewport()->installEventFilter(this);
  m_notice->installEventFilter(this);
}

void SourceListPane::useCommands(QAction* addFolder, QAction* remove, QAction* addFiles) {
  m_menu->addAction(addFolder);
  m_menu->addAction(remove);
  m_menu->addAction(addFiles);
  // Delete removes while the list has the focus, and nowhere else.
  m_list->addAction(remove);
}

int SourceListPane::count() const { return m_list->topLevelItemCount(); }

std::string SourceListPane::pathAt(int index) const {
  const QTreeWidgetItem* item = m_list->topLevelItem(index);
  return item ? entry(item)->path() : std::string();
}

std::vector<std::string> SourceListPane::paths() const {
  std::vector<std::string> all;
  for (int i = 0; i < count(); ++i) all.push_back(pathAt(i));
  return all;
}

void SourceListPane::offerLastList() { m_loadLastListButton->show(); }

bool SourceListPane::isSourcePath(std::string_view path) {
  return path.starts_with('/') && path.size() < PATH_MAX && path.find('\0') == std::string_view::npos;
}

bool SourceListPane::addSource(const std::string& path, bool skipDuplicate) {
  if (!isSourcePath(path)) return false;
  if (skipDuplicate) {
    for (int i = 0; i < count(); ++i) {
      if (entry(m_list->topLevelItem(i))->path() == path) return true;
    }
  }
  m_list->addTopLevelItem(new SourceItem(path));
  return true;
}

void SourceListPane::setPaths(const std::vector<std::string>& paths) {
  m_list->clear();
  setCanRemove(false);
  for (const std::string& path : paths) addSource(path, true);
  if (count() > 0) m_notice->hide();
}

void SourceListPane::addFolder() {
  //: Title of the folder picker
  const std::string path = m_desktop.browseForFolder(tr("Add a folder to list").toStdString());
  if (path.empty()) return;
  if (addSource(path, true)) m_notice->hide();
}

void SourceListPane::addFiles() {
  //: Title of the file dialog that adds files to the source list
  const QString title = tr("Add files");
  //: A file dialog's filter: the pattern in parentheses stays as it is
  const QString filter = tr("All Files (*)");
  const std::vector<std::string> files = m_desktop.openFiles(title.toStdString(), filter.toStdString());
  bool added = false;
  for (const std::string& f : files) added |= addSource(f, true);
  if (added) m_notice->hide();
}

void SourceListPane::removeSelected() {
  qDeleteAll(m_list->selectedItems());
  setCanRemove(false);
}

void SourceListPane::setCanRemove(bool on) { Q_EMIT canRemoveChanged(on); }

void SourceListPane::onSelectionChanged() {
  // Also when the selection shrank: Remove then removes what is left selected.
  setCanRemove(true);
}

void SourceListPane::onListClicked() {
  if (m_list->selectedItems().isEmpty()) setCanRemove(false);
}

void SourceListPane::addDroppedPaths(const QMimeData* mime) {
  std::vector<std::string> paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths.push_back(fromQString(url.toLocalFile()));
  }
  addPaths(paths);
}

void SourceListPane::addPaths(const std::vector<std::string>& paths) {
  bool added = false;
  for (std::string path : paths) {
    // Folders are listed as the picker gives them: no trailing "/".
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // A "file:name" address is a relative path.
    if (!isSourcePath(path) || !(fs::directoryExists(path) || fs::fileExists(path))) continue;
    added |= addSource(path, true);
  }
  if (added) m_notice->hide();
}

void SourceListPane::loadLastList() {
  m_list->clear();
  const std::string file = m_dataFolder + "Folderlist.txt";
  if (!fs::fileExists(file)) return;
  std::vector<std::string> lines;
  std::string error;
  bool lastLineCut = false;
  if (!SettingsStore::loadListFile(file, lines, error, &lastLineCut)) {
    //: %1 says why
    m_desktop.messageBox(text::arg(tr("The saved source list could not be read: %1").toStdString(), {error}),
                         informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  // The list is saved whole, every line with its end: a last line without
  // one was cut short and may name a folder above the one meant.
  if (lastLineCut) lines.pop_back();
  // A line that is not an absolute path would name something in the
  // program's working folder: it is left out, and the person told.
  std::size_t notAbsolute = 0, tooLong = 0;
  for (const std::string& line : lines) {
    if (addSource(line, false)) continue;
    if (line.starts_with('/') && line.size() >= PATH_MAX) {
      ++tooLong;
    } else {
      ++notAbsolute;
    }
  }
  if (count() > 0) m_notice->hide();
  const QString told = skippedLinesText(notAbsolute, tooLong, lastLineCut);
  if (!told.isEmpty())
    m_desktop.messageBox(told.toStdString(), informationTitle(), MsgButtons::Ok, MsgIcon::Information);
}

bool SourceListPane::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((watched == m_list->viewport() || watched == m_notice) &&
      (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (acceptAsCopy(drop) && type == QEvent::Drop) addDroppedPaths(drop->mimeData());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvella
