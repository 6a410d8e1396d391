// The "by file size" condition: a step and its unit make the size bands.
#pragma once

#include <QFrame>

#include "engine/engine_options.h"

class QLabel;
class QSpinBox;

namespace orvella {

class FixedListBox;

class SizeConditionPanel : public QFrame {
  Q_OBJECT

 public:
  explicit SizeConditionPanel(QWidget* parent);

  int stepPosition() const;
  int unitIndex() const;
  void writeOptions(EngineOptions& options) const;
  void readOptions(const EngineOptions& options);

 Q_SIGNALS:
  void optionsChanged();

 private:
  QLabel* m_stepLabel = nullptr;
  QSpinBox* m_stepBox = nullptr;
  FixedListBox* m_unitList = nullptr;
};

}  // namespace orvella
