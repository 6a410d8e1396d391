#include "ui/preview_model.h"

#include "platform/icons.h"
#include "platform/qt_text.h"

namespace orvella {

PreviewModel::PreviewModel(const PreviewTree& tree, QObject* parent)
    : QAbstractItemModel(parent),
      m_tree(tree),
      m_shownGeneration(tree.generation()),
      m_folder(themedIcon("folder", QStyle::SP_DirIcon)),
      m_newFolder(themedIcon("folder-new", QStyle::SP_FileDialogNewFolder)) {}

bool PreviewModel::refresh() {
  if (m_tree.generation() == m_shownGeneration) return false;
  reset();
  return true;
}

void PreviewModel::reset() {
  beginResetModel();
  m_shownGeneration = m_tree.generation();
  endResetModel();
}

void PreviewModel::nodeChanged(PreviewTree::NodeId node, std::uint64_t generationBefore) {
  // Nodes the engine added meanwhile still wait for the next refresh; only a
  // view that was current stays current.
  if (generationBefore == m_shownGeneration) m_shownGeneration = m_tree.generation();
  const QModelIndex i = indexOf(node);
  if (i.isValid()) Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole});
}

QModelIndex PreviewModel::indexOf(PreviewTree::NodeId node) const {
  if (!valid(node)) return {};
  const int row = m_tree.parent(node) == PreviewTree::kNone ? 0 : static_cast<int>(m_tree.row(node));
  return createIndex(row, 0, static_cast<quintptr>(node));
}

QModelIndex PreviewModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0) return {};
  if (!parent.isValid()) {
    if (row != 0 || m_tree.empty()) return {};
    return createIndex(0, 0, static_cast<quintptr>(m_tree.root()));
  }
  const auto p = static_cast<PreviewTree::NodeId>(parent.internalId());
  if (!valid(p) || static_cast<std::size_t>(row) >= m_tree.childCount(p)) return {};
  return createIndex(row, 0, static_cast<quintptr>(m_tree.child(p, static_cast<std::size_t>(row))));
}

QModelIndex PreviewModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const auto n = static_cast<PreviewTree::NodeId>(child.internalId());
  if (!valid(n)) return {};
  return indexOf(m_tree.parent(n));
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_tree.empty() ? 0 : 1;
  if (parent.column() != 0) return 0;
  const auto n = static_cast<PreviewTree::NodeId>(parent.internalId());
  return valid(n) ? static_cast<int>(m_tree.childCount(n)) : 0;
}

int PreviewModel::columnCount(const QModelIndex&) const { return 1; }

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto n = static_cast<PreviewTree::NodeId>(index.internalId());
  if (!valid(n)) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return toQString(m_tree.text(n));
    case Qt::DecorationRole:
      return iconOf(n);
    default:
      return {};
  }
}

QIcon PreviewModel::iconOf(PreviewTree::NodeId node) const {
  // The root and the categories under it are folders; the root shows a new
  // folder while the result location does not exist yet. Deeper nodes take
  // the icon of their name's type, without touching the disk.
  const PreviewTree::NodeId parent = m_tree.parent(node);
  if (parent == PreviewTree::kNone || m_tree.parent(parent) == PreviewTree::kNone) {
    return m_tree.icon(node) == 1 ? m_newFolder : m_folder;
  }
  return iconForFileName(toQString(m_tree.text(node)));
}

}  // namespace orvella
