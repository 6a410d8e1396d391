/*
 * Shows a PreviewTree in a QTreeView by way of a PreviewModel. Nothing here adds nodes: reset()
 * and refresh() have the model catch up with the tree and then open the root. renameRoot() instead
 * writes to the tree itself and must tell the model afterwards. The tree is held by reference, so
 * it has to outlive the pane.
 */
#include "ui/preview_pane.h"

#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/file_system.h"
#include "platform/qt_text.h"
#include "ui/controls.h"
#include "ui/notice_label.h"
#include "ui/preview_model.h"

namespace orvella {

PreviewPane::PreviewPane(QWidget* parent, PreviewTree& tree)
    : QWidget(parent), m_tree(tree), m_model(std::make_unique<PreviewModel>(tree)) {
  m_view = new QTreeView(this);
  m_view->setObjectName(latin("TreeView2"));
  //: Over the empty preview, in large letters; also the preview's name for assistive technology
  const QString notice = tr("Preview results here");
  m_view->setAccessibleName(notice);
  m_view->setHeaderHidden(true);
  m_view->setIndentation(27);
  m_view->setUniformRowHeights(true);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setModel(m_model.get());
  m_view->setMinimumHeight(4 * m_view->fontMetrics().height() + 8);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);

  m_notice = new NoticeLabel(this, "Panel15", notice, QSize(231, 54));
  m_notice->centreOver(m_view);
  // A right click selects the node under the pointer.
  m_view->viewport()->installEventFilter(this);
}

// The view is a child widget, deleted only in ~QWidget, after m_model has gone; detaching it here
// keeps it from outliving a model it still uses.
PreviewPane::~PreviewPane() { m_view->setModel(nullptr); }

void PreviewPane::hideNotice() { m_notice->hide(); }

namespace {

// The picture of the root: a result location that stands, or one a run will make.
void showRootPicture(PreviewTree& tree, const std::string& location) {
  // A relative location such as "Photos" counts as a new folder, without a look into the working
  // folder.
  const bool stands = location.starts_with('/') && fs::directoryExists(location);
  tree.setIcon(tree.root(), stands ? PreviewTree::kFolder : PreviewTree::kNewFolder);
}

}  // namespace

void PreviewPane::reset() {
  // Set before the model starts over, so no nodeChanged() is needed.
  if (!m_tree.empty()) showRootPicture(m_tree, m_tree.text(m_tree.root()));
  m_model->reset();
  m_view->expand(m_model->index(0, 0));
}

void PreviewPane::refresh() {
  // A root the person collapsed opens again when nodes arrive.
  if (m_model->refresh()) m_view->expand(m_model->index(0, 0));
}

void PreviewPane::renameRoot(const QString& location) {
  if (m_tree.empty()) return;
  const PreviewTree::NodeId root = m_tree.root();
  // Read before setText() and setIcon(), because nodeChanged() takes the generation from before
  // the edits.
  const std::uint64_t before = m_tree.generation();
  const std::string path = fromQString(location);
  m_tree.setText(root, path);
  showRootPicture(m_tree, path);
  m_model->nodeChanged(root, before);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      const QModelIndex node = m_view->indexAt(mouse->position().toPoint());
      // A click below the rows leaves the current node as it was.
      if (node.isValid()) m_view->setCurrentIndex(node);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvella
