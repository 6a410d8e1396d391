#include "ui/preview_model.h"

#include <QFile>
#include <algorithm>
#include <string_view>

#include "platform/icons.h"

namespace orvella {

namespace {

// Node texts are native bytes, viewed in place.
QString qText(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

PreviewModel::PreviewModel(PreviewTree& tree, QObject* parent)
    : QAbstractItemModel(parent),
      m_tree(tree),
      m_shownGeneration(tree.generation()),
      m_shownResets(tree.resets()),
      m_folder(themedIcon("folder", QStyle::SP_DirIcon)),
      m_newFolder(themedIcon("folder-new", QStyle::SP_FileDialogNewFolder)) {}

bool PreviewModel::refresh() {
  if (m_tree.generation() == m_shownGeneration) return false;
  m_shownGeneration = m_tree.generation();
  if (m_tree.resets() != m_shownResets || m_tree.empty() != !m_rootShown) {
    reset();
    return true;
  }
  std::vector<PreviewTree::NodeId> grown = m_tree.takeGrown();
  if (grown.empty()) return false;
  // A parent is older than its children, so in id order every parent is
  // already known to the view when its new rows are announced.
  std::sort(grown.begin(), grown.end());
  m_known = m_tree.nodeCount();
  for (PreviewTree::NodeId p : grown) {
    const int have = shownRows(p);
    const auto now = static_cast<int>(m_tree.childCount(p));
    if (now <= have) continue;
    beginInsertRows(indexOf(p), have, now - 1);
    m_shown[p] = static_cast<std::uint32_t>(now);
    endInsertRows();
  }
  return true;
}

void PreviewModel::reset() {
  beginResetModel();
  m_shownGeneration = m_tree.generation();
  m_shownResets = m_tree.resets();
  m_tree.takeGrown();
  m_rootShown = !m_tree.empty();
  m_known = m_tree.nodeCount();
  m_shown.clear();
  for (std::size_t n = 0; n < m_known; ++n) {
    const std::size_t rows = m_tree.childCount(static_cast<PreviewTree::NodeId>(n));
    if (rows > 0) m_shown[static_cast<PreviewTree::NodeId>(n)] = static_cast<std::uint32_t>(rows);
  }
  endResetModel();
}

void PreviewModel::nodeChanged(PreviewTree::NodeId node, std::uint64_t) {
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
    if (row != 0 || !m_rootShown) return {};
    return createIndex(0, 0, static_cast<quintptr>(m_tree.root()));
  }
  const auto p = static_cast<PreviewTree::NodeId>(parent.internalId());
  if (row >= shownRows(p)) return {};
  return createIndex(row, 0, static_cast<quintptr>(m_tree.child(p, static_cast<std::size_t>(row))));
}

QModelIndex PreviewModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const auto n = static_cast<PreviewTree::NodeId>(child.internalId());
  if (!valid(n)) return {};
  return indexOf(m_tree.parent(n));
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_rootShown ? 1 : 0;
  if (parent.column() != 0) return 0;
  return shownRows(static_cast<PreviewTree::NodeId>(parent.internalId()));
}

int PreviewModel::columnCount(const QModelIndex&) const { return 1; }

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto n = static_cast<PreviewTree::NodeId>(index.internalId());
  if (!valid(n)) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return qText(m_tree.textView(n));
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
  return iconForFileName(qText(m_tree.textView(node)));
}

}  // namespace orvella
