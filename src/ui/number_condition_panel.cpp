/*
 * Builds the fields for the number of files per subfolder and the subfolder name, and carries both
 * values to and from EngineOptions. The widgets themselves hold the values; the panel keeps no
 * copy. A change in either field goes out as optionsChanged(), whether it was typed or set by
 * readOptions().
 */
#include "ui/number_condition_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt_text.h"
#include "ui/controls.h"
#include "ui/folder_name_guard.h"
#include "ui/up_down_box.h"

namespace orvella {

NumberConditionPanel::NumberConditionPanel(QWidget* parent, Desktop& desktop) : QFrame(parent) {
  setObjectName(latin("Panel13"));
  m_filesPerFolderLabel = makeLabel(this, "Label10", tr("Specify Max. files number in each subfolder: "));
  m_filesPerFolderLabel->setWordWrap(true);
  m_filesPerFolderBox = new UpDownBox(this, "UpDown3", "Edit8", 1, 32767, 100, m_filesPerFolderLabel->text());
  m_filesPerFolderLabel->setBuddy(m_filesPerFolderBox);
  //: The numbered subfolders are named after it
  m_folderNameLabel = makeLabel(this, "Label11", tr("Specify a subfolder name: "));
  m_folderNameEdit = makeLineEdit(this, "Edit9", m_folderNameLabel);
  new FolderNameGuard(m_folderNameEdit, desktop);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 8, 2, 4);
  column->addWidget(m_filesPerFolderLabel);
  // Created without a parent because the panel already has its layout; addLayout() makes it a
  // child of the column.
  auto* number = new QHBoxLayout;
  number->addWidget(m_filesPerFolderBox);
  number->addStretch(1);
  column->addLayout(number);
  column->addSpacing(6);
  column->addWidget(m_folderNameLabel);
  column->addWidget(m_folderNameEdit);
  column->addStretch(1);

  // Connected after the fields are built, so their starting values send no signal.
  connect(m_filesPerFolderBox, &QSpinBox::valueChanged, this, &NumberConditionPanel::optionsChanged);
  connect(m_folderNameEdit, &QLineEdit::textChanged, this, &NumberConditionPanel::optionsChanged);
}

void NumberConditionPanel::writeOptions(EngineOptions& options) const {
  options.filesPerFolder = m_filesPerFolderBox->value();
  options.numberFolderName = fromQString(m_folderNameEdit->text());
}

void NumberConditionPanel::readOptions(const EngineOptions& options) {
  // The box clamps to its range, so a later writeOptions() can give back a different number.
  m_filesPerFolderBox->setValue(options.filesPerFolder);
  const QString name = toQString(options.numberFolderName);
  // setText() would move the cursor and drop the undo history, so an equal name is left alone.
  if (m_folderNameEdit->text() != name) m_folderNameEdit->setText(name);
}

}  // namespace orvella
