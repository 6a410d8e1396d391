// The preview tree view's model: a thin view over PreviewTree, which may
// hold a million nodes, so nothing is copied into Qt items.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <cstdint>
#include <string>

#include "engine/preview_tree.h"

namespace orvella {

class PreviewModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit PreviewModel(const PreviewTree& tree, QObject* parent = nullptr);

  // Resets the view when the tree changed since it was last shown. True when it did.
  bool refresh();
  // Resets the view whatever changed (a new preview began).
  void reset();
  // After a node's text or icon changed in place: repaints it without a reset.
  // `generationBefore` is the tree's generation before the change.
  void nodeChanged(PreviewTree::NodeId node, std::uint64_t generationBefore);

  QModelIndex indexOf(PreviewTree::NodeId node) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  bool valid(PreviewTree::NodeId node) const { return node < m_tree.nodeCount(); }
  QIcon iconOf(PreviewTree::NodeId node) const;

  const PreviewTree& m_tree;
  std::uint64_t m_shownGeneration = 0;
  QIcon m_folder;
  QIcon m_newFolder;
};

}  // namespace orvella
