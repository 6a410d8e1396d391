// The tree of classification conditions at the window's left edge: a root
// "Auto-Classify Files" with one node per condition, each node carrying its
// Condition as data (kConditionRole). The root stays open: its nodes are the
// only way to a condition, so neither keys nor the mouse may fold them away.
#pragma once

#include <QTreeWidget>
#include <string>

#include "ui/condition.h"

namespace orvella {

class ModeTree : public QTreeWidget {
  Q_OBJECT

 public:
  // The role under which a node keeps its condition (an int of Condition).
  static constexpr int kConditionRole = Qt::UserRole;

  explicit ModeTree(QWidget* parent);

  // What start-up chooses: the "by file date" node.
  void selectDateNode();
  // The node of a condition's mode ("name", "type", "size", "date",
  // "number"); the root for "" or a mode no node has.
  void selectCondition(const std::string& mode);

  // Wide enough for its captions, at least the design width.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 Q_SIGNALS:
  // A node became current, or the current node was double-clicked: its
  // condition applies (again). The root chooses None.
  void conditionChosen(orvella::Condition condition);

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void onCurrentNodeChanged(QTreeWidgetItem* current);
  void onNodeDoubleClicked();
  static Condition conditionOf(const QTreeWidgetItem* node);

  QTreeWidgetItem* m_root = nullptr;
};

}  // namespace orvella
