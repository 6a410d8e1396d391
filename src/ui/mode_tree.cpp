#include "ui/mode_tree.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "platform/icons.h"
#include "ui/controls.h"
#include "ui/widget_names.h"

namespace orvella {

namespace {

constexpr int kDesignWidth = 174;
constexpr int kIconSide = 24;

}  // namespace

ModeTree::ModeTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(latin(names::kConditionTree));
  setAccessibleName(tr("Classification conditions"));
  setHeaderHidden(true);
  setIndentation(27);
  // Every picture fills a square of this size (platform/icons.h), so the
  // captions line up.
  setIconSize(QSize(kIconSide, kIconSide));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(false);
  // No expander to click, and Left or "-" on the root fold nothing: the
  // conditions can always be reached with the mouse.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

  //: The root of the tree of conditions, each node under it a way to sort files into subfolders
  m_root = new QTreeWidgetItem(this, {tr("Auto-Classify Files")});
  m_root->setIcon(0, themedIcon("system-file-manager", QStyle::SP_DirIcon));
  m_root->setData(0, kConditionRole, static_cast<int>(Condition::None));
  struct Node {
    const char* caption;
    Condition condition;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  // Each caption reads on from the root's: "Auto-Classify Files" "by file date".
  static const Node nodes[] = {
      {QT_TRANSLATE_NOOP("orvella::ModeTree", "by file date"), Condition::Date, "x-office-calendar",
       QStyle::SP_FileDialogDetailedView},
      {QT_TRANSLATE_NOOP("orvella::ModeTree", "by file name"), Condition::Name, "accessories-text-editor",
       QStyle::SP_FileDialogListView},
      //: Sorts files into numbered subfolders of at most so many files each
      {QT_TRANSLATE_NOOP("orvella::ModeTree", "by file number"), Condition::Number, "format-justify-fill",
       QStyle::SP_FileDialogInfoView},
      {QT_TRANSLATE_NOOP("orvella::ModeTree", "by file type"), Condition::Type, "text-x-generic",
       QStyle::SP_FileIcon},
      {QT_TRANSLATE_NOOP("orvella::ModeTree", "by file size"), Condition::Size, "drive-harddisk",
       QStyle::SP_DriveHDIcon},
  };
  for (const Node& n : nodes) {
    auto* item = new QTreeWidgetItem(m_root, {tr(n.caption)});
    item->setIcon(0, themedIcon(n.theme, n.fallback));
    item->setData(0, kConditionRole, static_cast<int>(n.condition));
  }
  m_root->setExpanded(true);

  // The scroll bar comes and goes with the height alone, so the width it
  // takes never feeds back into it.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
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
  // Room for the widest caption, and for the scroll bar while the window is
  // too short for all nodes.
  const int scrollBar = verticalScrollBar()->maximum() > 0 ? verticalScrollBar()->sizeHint().width() : 0;
  const int content = sizeHintForColumn(0) + 2 * frameWidth() + scrollBar;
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
