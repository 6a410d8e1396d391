// The preview: the tree of what a Preview would create and move, under the
// source pane, with a notice over it until the first preview.
#pragma once

#include <QWidget>
#include <memory>

#include "engine/preview_tree.h"

class QTreeView;

namespace orvella {

class NoticeLabel;
class PreviewModel;

class PreviewPane : public QWidget {
  Q_OBJECT

 public:
  PreviewPane(QWidget* parent, PreviewTree& tree);
  ~PreviewPane() override;

  PreviewModel& model() const { return *m_model; }
  void hideNotice();
  // A new preview began: the view follows the tree afresh, the root with
  // the picture of a result location that stands or one a run will make.
  void reset();
  // Shows the nodes added since the last refresh.
  void refresh();
  // The location was edited while a preview shows: the root takes its text
  // as it stands, with the picture of an existing folder or a new one.
  void renameRoot(const QString& location);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PreviewTree& m_tree;
  std::unique_ptr<PreviewModel> m_model;
  QTreeView* m_view = nullptr;
  NoticeLabel* m_notice = nullptr;
};

}  // namespace orvella
