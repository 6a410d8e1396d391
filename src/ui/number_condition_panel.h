// The "by file number" condition: at most so many files in each numbered
// subfolder, with an optional subfolder name.
#pragma once

#include <QFrame>

#include "engine/engine_options.h"
#include "platform/desktop.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace orvella {

class NumberConditionPanel : public QFrame {
  Q_OBJECT

 public:
  NumberConditionPanel(QWidget* parent, Desktop& desktop);

  QLineEdit* folderNameField() const { return m_folderNameEdit; }
  void writeOptions(EngineOptions& options) const;
  void readOptions(const EngineOptions& options);

 Q_SIGNALS:
  void optionsChanged();

 private:
  QLabel* m_filesPerFolderLabel = nullptr;
  QSpinBox* m_filesPerFolderBox = nullptr;
  QLabel* m_folderNameLabel = nullptr;
  QLineEdit* m_folderNameEdit = nullptr;
};

}  // namespace orvella
