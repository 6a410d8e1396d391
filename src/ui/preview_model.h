// The preview tree view's model: a thin view over PreviewTree, which may
// hold a million nodes, so nothing is copied into Qt items. The engine adds
// nodes between checkpoints; the view learns of them only through refresh(),
// which announces the new rows, so expanded nodes stay expanded while a
// preview fills. Children come in the tree's order (PreviewTree::
// shownChildren), except that folders (the categories) come first, by
// name: a new one goes in where its name belongs.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/preview_tree.h"

namespace orvella {

class PreviewModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit PreviewModel(PreviewTree& tree, QObject* parent = nullptr);

  // Announces the nodes added since the last refresh. True when there were any.
  bool refresh();
  // Shows the tree afresh (a new preview began).
  void reset();
  // After a node's text or icon changed in place: repaints it.
  void nodeChanged(PreviewTree::NodeId node, std::uint64_t generationBefore = 0);

  QModelIndex indexOf(PreviewTree::NodeId node) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  bool valid(PreviewTree::NodeId node) const { return node < m_known; }
  int shownRows(PreviewTree::NodeId node) const {
    const auto it = m_shown.find(node);
    return it == m_shown.end() ? 0 : static_cast<int>(it->second);
  }
  QIcon iconOf(PreviewTree::NodeId node) const;
  // The node's row, and the node at a row, as shown.
  int rowOf(PreviewTree::NodeId node) const;
  PreviewTree::NodeId childAt(PreviewTree::NodeId parent, int row) const;
  // Announces the children of `parent` from its `have`-th in the tree's order on.
  void announce(PreviewTree::NodeId parent, int have, int now);

  PreviewTree& m_tree;
  std::uint64_t m_shownGeneration = 0;
  std::uint64_t m_shownResets = 0;
  // Nodes below this id are known to the view.
  std::size_t m_known = 0;
  // Children the view knows of, for the nodes that have any.
  std::unordered_map<PreviewTree::NodeId, std::uint32_t> m_shown;
  // The rows of parents with folders among their children: the folders in
  // their order, then the others as they came. Other parents show the
  // tree's own rows.
  struct Ordered {
    std::vector<PreviewTree::NodeId> folders, others;
  };
  std::unordered_map<PreviewTree::NodeId, Ordered> m_ordered;
  bool m_rootShown = false;
  QIcon m_folder;
  QIcon m_newFolder;
};

}  // namespace orvella
