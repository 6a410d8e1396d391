#include "ui/mode_tree.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/icons.h"
#include "ui/controls.h"

namespace orvella {

namespace {

constexpr int kDesignWidth = 174;
constexpr int kIconSide = 24;

// The captions line up: every picture is drawn on a square of the tree's
// icon size, whatever sizes the theme or the style offers.
QIcon onSquare(const QIcon& icon, int side) {
  const QPixmap picture = icon.pixmap(QSize(side, side));
  QPixmap canvas(side, side);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  const QSize drawn = picture.deviceIndependentSize().toSize();
  painter.drawPixmap((side - drawn.width()) / 2, (side - drawn.height()) / 2, picture);
  painter.end();
  return QIcon(canvas);
}

}  // namespace

ModeTree::ModeTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(latin("TreeView1"));
  setAccessibleName(latin("Classification conditions"));
  setHeaderHidden(true);
  setIndentation(27);
  setIconSize(QSize(kIconSide, kIconSide));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(false);
  // No expander to click, and Left or "-" on the root fold nothing: the
  // conditions can always be reached with the mouse.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

  m_root = new QTreeWidgetItem(this, {latin("Auto-Classify Files")});
  m_root->setIcon(0, onSquare(themedIcon("system-file-manager", QStyle::SP_DirIcon), kIconSide));
  struct Node {
    const char* caption;
    const char* mode;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  static const Node nodes[] = {
      {"by file date", "date", "x-office-calendar", QStyle::SP_FileDialogDetailedView},
      {"by file name", "name", "accessories-text-editor", QStyle::SP_FileDialogListView},
      {"by file number", "number", "format-justify-fill", QStyle::SP_FileDialogInfoView},
      {"by file type", "type", "text-x-generic", QStyle::SP_FileIcon},
      {"by file size", "size", "drive-harddisk", QStyle::SP_DriveHDIcon},
  };
  for (const Node& n : nodes) {
    auto* item = new QTreeWidgetItem(m_root, {latin(n.caption)});
    item->setIcon(0, onSquare(themedIcon(n.theme, n.fallback), kIconSide));
    m_modeNodes.emplace_back(n.mode, item);
  }
  m_dateNode = m_root->child(0);
  m_root->setExpanded(true);

  connect(this, &QTreeWidget::currentItemChanged, this, &ModeTree::onCurrentNodeChanged);
  connect(this, &QTreeWidget::itemDoubleClicked, this, &ModeTree::onNodeDoubleClicked);
}

void ModeTree::selectDateNode() {
  m_root->setExpanded(true);
  setCurrentItem(m_dateNode);
}

void ModeTree::selectCondition(const std::string& mode) {
  m_root->setExpanded(true);
  QTreeWidgetItem* node = m_root;
  for (const auto& [nodeMode, item] : m_modeNodes) {
    if (nodeMode == mode) node = item;
  }
  setCurrentItem(node);
}

QSize ModeTree::sizeHint() const {
  // Room for the widest caption and a scroll bar, should the window be
  // made too short for all nodes.
  const int content = sizeHintForColumn(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  return {std::max(kDesignWidth, content), QTreeWidget::sizeHint().height()};
}

void ModeTree::focusInEvent(QFocusEvent* event) {
  // With no node current yet, the view would make the root current as it
  // takes the focus, and the root chooses no condition. The window opens on
  // the date condition instead, as start-up will choose it.
  if (!currentItem()) selectDateNode();
  QTreeWidget::focusInEvent(event);
}

void ModeTree::onCurrentNodeChanged(QTreeWidgetItem* current) {
  if (!current) return;
  current->setExpanded(true);  // a node opens when it is selected
  Q_EMIT conditionChosen(current->text(0));
}

void ModeTree::onNodeDoubleClicked() {
  if (QTreeWidgetItem* item = currentItem()) Q_EMIT conditionChosen(item->text(0));
}

}  // namespace orvella
