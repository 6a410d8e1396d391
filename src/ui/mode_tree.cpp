#include "ui/mode_tree.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/icons.h"
#include "ui/controls.h"
#include "ui/widget_names.h"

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
  setObjectName(latin(names::kConditionTree));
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
  m_root->setData(0, kConditionRole, static_cast<int>(Condition::None));
  struct Node {
    const char* caption;
    Condition condition;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  static const Node nodes[] = {
      {"by file date", Condition::Date, "x-office-calendar", QStyle::SP_FileDialogDetailedView},
      {"by file name", Condition::Name, "accessories-text-editor", QStyle::SP_FileDialogListView},
      {"by file number", Condition::Number, "format-justify-fill", QStyle::SP_FileDialogInfoView},
      {"by file type", Condition::Type, "text-x-generic", QStyle::SP_FileIcon},
      {"by file size", Condition::Size, "drive-harddisk", QStyle::SP_DriveHDIcon},
  };
  for (const Node& n : nodes) {
    auto* item = new QTreeWidgetItem(m_root, {latin(n.caption)});
    item->setIcon(0, onSquare(themedIcon(n.theme, n.fallback), kIconSide));
    item->setData(0, kConditionRole, static_cast<int>(n.condition));
  }
  m_root->setExpanded(true);

  connect(this, &QTreeWidget::currentItemChanged, this, &ModeTree::onCurrentNodeChanged);
  connect(this, &QTreeWidget::itemDoubleClicked, this, &ModeTree::onNodeDoubleClicked);
}

void ModeTree::selectDateNode() { selectCondition(std::string(modeOf(Condition::Date))); }

void ModeTree::selectCondition(const std::string& mode) {
  m_root->setExpanded(true);
  const Condition wanted = conditionOfMode(mode);
  QTreeWidgetItem* node = m_root;
  for (int i = 0; i < m_root->childCount(); ++i) {
    if (conditionOf(m_root->child(i)) == wanted) node = m_root->child(i);
  }
  setCurrentItem(node);
}

Condition ModeTree::conditionOf(const QTreeWidgetItem* node) {
  return static_cast<Condition>(node->data(0, kConditionRole).toInt());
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
  Q_EMIT conditionChosen(conditionOf(current));
}

void ModeTree::onNodeDoubleClicked() {
  if (QTreeWidgetItem* item = currentItem()) Q_EMIT conditionChosen(conditionOf(item));
}

}  // namespace orvella
