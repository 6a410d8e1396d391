/*
 * Shows a PreviewTree to Qt's views as a one-column model in which folders come before the other
 * children of a parent. The tree grows by itself; refresh() notices this by its generation number
 * and either rebuilds everything in reset() or lets announce() insert the new rows parent by
 * parent. Until then the views see only the rows counted in m_shown. Parents with folder children
 * have an entry in m_ordered, which gives their display order; for other parents the tree's own
 * order serves. Each index carries its node's id, from which the remaining methods find their way
 * back to the tree.
 */
#include "ui/preview_model.h"

#include <QFile>
#include <algorithm>
#include <string_view>

#include "platform/icons.h"

namespace orvella {

namespace {

// Node texts are native bytes, viewed in place.
QString qText(std::string_view bytes) {
  // The size is passed along because a string_view need not end in a null byte.
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

// Takes the tree's present generation as already seen, so refresh() does nothing until that number
// changes.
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
  // Rows can only be added below a root the view knows. A tree that has gained its first node, or
  // lost its last, therefore needs a full reset, as does one whose reset count has moved.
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
    if (now > have) announce(p, have, now);
  }
  return true;
}

// Announces the children from `have` up to `now`, where `have` must be the number of rows the view
// already knows. Example: a parent shows files a and b, then gains folder f and files c and d, so
// have is 2 and now is 5. The folder goes in at row 0 and the count becomes 3; c and d then go in
// together as rows 3 to 4, giving f, a, b, c, d.
void PreviewModel::announce(PreviewTree::NodeId parent, int have, int now) {
  auto ordered = m_ordered.find(parent);
  if (ordered == m_ordered.end() && !m_tree.hasFolderChildren(parent)) {
    // Files only, as most parents: appended in the tree's order, unlooked at.
    beginInsertRows(indexOf(parent), have, now - 1);
    // The count changes between the begin and end calls, so that rowCount() agrees with the
    // announced rows once the insertion ends.
    m_shown[parent] = static_cast<std::uint32_t>(now);
    endInsertRows();
    return;
  }
  // The first `have` children are files without exception: a folder among them would have created
  // the entry earlier. Their rows stay the same when they move into `others`.
  if (ordered == m_ordered.end()) {
    // Its first folder: what is shown so far stays, after it.
    ordered = m_ordered.emplace(parent, Ordered{}).first;
    for (int r = 0; r < have; ++r)
      ordered->second.others.push_back(m_tree.child(parent, static_cast<std::size_t>(r)));
  }
  Ordered& o = ordered->second;
  const QModelIndex at = indexOf(parent);
  for (int r = have; r < now;) {
    const PreviewTree::NodeId c = m_tree.child(parent, static_cast<std::size_t>(r));
    if (m_tree.isFolder(c)) {
      // Keeps `folders` sorted by shownBefore(), the comparison rowOf() searches with; another
      // order here would make it return wrong rows.
      const auto pos = std::lower_bound(o.folders.begin(), o.folders.end(), c,
                                        [this](PreviewTree::NodeId a, PreviewTree::NodeId b) {
                                          return PreviewTree::shownBefore(m_tree, a, b);
                                        });
      const auto row = static_cast<int>(pos - o.folders.begin());
      beginInsertRows(at, row, row);
      o.folders.insert(pos, c);
      m_shown[parent] = static_cast<std::uint32_t>(++r);
      endInsertRows();
      continue;
    }
    // The files that came together go in as one block after the rest.
    int end = r + 1;
    while (end < now && !m_tree.isFolder(m_tree.child(parent, static_cast<std::size_t>(end)))) ++end;
    const auto first = static_cast<int>(o.folders.size() + o.others.size());
    beginInsertRows(at, first, first + (end - r) - 1);
    for (; r < end; ++r) o.others.push_back(m_tree.child(parent, static_cast<std::size_t>(r)));
    m_shown[parent] = static_cast<std::uint32_t>(end);
    endInsertRows();
  }
}

void PreviewModel::reset() {
  beginResetModel();
  m_shownGeneration = m_tree.generation();
  m_shownResets = m_tree.resets();
  // The result is dropped on purpose: the loop below reads the whole tree, and growth left in the
  // list would be gone through again by the next refresh().
  m_tree.takeGrown();
  m_rootShown = !m_tree.empty();
  m_known = m_tree.nodeCount();
  m_shown.clear();
  m_ordered.clear();
  for (std::size_t n = 0; n < m_known; ++n) {
    const auto node = static_cast<PreviewTree::NodeId>(n);
    const std::size_t rows = m_tree.childCount(node);
    if (rows == 0) continue;
    m_shown[node] = static_cast<std::uint32_t>(rows);
    if (!m_tree.hasFolderChildren(node)) continue;
    std::vector<PreviewTree::NodeId> children = m_tree.shownChildren(node);
    // Relies on shownChildren() giving the folders first, so that the first other node splits the
    // list in two.
    const auto files = std::find_if(children.begin(), children.end(),
                                    [this](PreviewTree::NodeId c) { return !m_tree.isFolder(c); });
    Ordered& o = m_ordered[node];
    // The files are copied out before the erase, which invalidates the iterator `files`.
    o.others.assign(files, children.end());
    children.erase(files, children.end());
    o.folders = std::move(children);
  }
  endResetModel();
}

// The inverse of childAt(). With two folders and three files, the second file is at position 1 in
// `others` and so in row 3; childAt() takes 3 - 2 = 1 to get back to it. The files can be searched
// by their tree row because they were added in that order.
int PreviewModel::rowOf(PreviewTree::NodeId node) const {
  const PreviewTree::NodeId parent = m_tree.parent(node);
  if (parent == PreviewTree::kNone) return 0;
  const auto ordered = m_ordered.find(parent);
  if (ordered == m_ordered.end()) return static_cast<int>(m_tree.row(node));
  const Ordered& o = ordered->second;
  if (m_tree.isFolder(node)) {
    const auto pos = std::lower_bound(o.folders.begin(), o.folders.end(), node,
                                      [this](PreviewTree::NodeId a, PreviewTree::NodeId b) {
                                        return PreviewTree::shownBefore(m_tree, a, b);
                                      });
    return static_cast<int>(pos - o.folders.begin());
  }
  const auto pos = std::lower_bound(
      o.others.begin(), o.others.end(), node,
      [this](PreviewTree::NodeId a, PreviewTree::NodeId b) { return m_tree.row(a) < m_tree.row(b); });
  return static_cast<int>(o.folders.size() + static_cast<std::size_t>(pos - o.others.begin()));
}

PreviewTree::NodeId PreviewModel::childAt(PreviewTree::NodeId parent, int row) const {
  const auto ordered = m_ordered.find(parent);
  if (ordered == m_ordered.end()) return m_tree.child(parent, static_cast<std::size_t>(row));
  const Ordered& o = ordered->second;
  const auto r = static_cast<std::size_t>(row);
  return r < o.folders.size() ? o.folders[r] : o.others[r - o.folders.size()];
}

// A node the model does not know yet gives an invalid index and sends nothing.
void PreviewModel::nodeChanged(PreviewTree::NodeId node, std::uint64_t) {
  const QModelIndex i = indexOf(node);
  if (i.isValid()) Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole});
}

QModelIndex PreviewModel::indexOf(PreviewTree::NodeId node) const {
  if (!valid(node)) return {};
  return createIndex(rowOf(node), 0, static_cast<quintptr>(node));
}

QModelIndex PreviewModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0) return {};
  if (!parent.isValid()) {
    if (row != 0 || !m_rootShown) return {};
    return createIndex(0, 0, static_cast<quintptr>(m_tree.root()));
  }
  const auto p = static_cast<PreviewTree::NodeId>(parent.internalId());
  // Checked against the announced rows, not the tree's child count, which may already be ahead of
  // the view.
  if (row >= shownRows(p)) return {};
  return createIndex(row, 0, static_cast<quintptr>(childAt(p, row)));
}

QModelIndex PreviewModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const auto n = static_cast<PreviewTree::NodeId>(child.internalId());
  if (!valid(n)) return {};
  // The root's parent is kNone, which has to come back as the invalid index: to Qt that means top
  // level.
  return indexOf(m_tree.parent(n));
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_rootShown ? 1 : 0;
  // By Qt's convention only column 0 has children.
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
  // Folders show whether they stand already or a run will make them (the
  // root: the result location); the root and the categories under it are
  // folders in any case. Other nodes take the icon of their name's type,
  // without touching the disk.
  switch (m_tree.icon(node)) {
    case PreviewTree::kNewFolder:
      return m_newFolder;
    case PreviewTree::kFolder:
      return m_folder;
    default:
      break;
  }
  const PreviewTree::NodeId parent = m_tree.parent(node);
  // kNone is tested first, so the tree is not asked for the parent of a node that does not exist.
  if (parent == PreviewTree::kNone || m_tree.parent(parent) == PreviewTree::kNone) return m_folder;
  return iconForFileName(qText(m_tree.textView(node)));
}

}  // namespace orvella
