#include "ui/change_types_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/controls.h"

namespace orvella {

namespace {
const QSize kDesignSize(400, 104);
}

ChangeTypesDialog::ChangeTypesDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(latin("Form6"));
  //: Title of the dialog that edits a file type category's list of extensions
  setWindowTitle(tr("Change file type"));
  // Single border, only the system menu: no resizing, no help or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  m_categoryLabel = makeLabel(this, "Label1", tr("File Type:"));
  m_listEdit = makeLineEdit(this, "Edit1", m_categoryLabel);
  // Neither button is a default or cancel button: Enter and Esc do nothing special.
  m_okButton = makePushButton(this, "Button1", tr("OK"));
  m_cancelButton = makePushButton(this, "Button2", tr("Cancel"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->addWidget(m_categoryLabel);
  column->addWidget(m_listEdit);
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_okButton);
  buttons->addWidget(m_cancelButton);
  column->addLayout(buttons);

  connect(m_okButton, &QPushButton::clicked, this, &ChangeTypesDialog::onOkClicked);
  connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

std::optional<QString> ChangeTypesDialog::editList(const QString& category, const QString& list) {
  //: Above the list of extensions: %1 is the category's folder name, as in "Music:"
  m_categoryLabel->setText(tr("%1:").arg(category));
  m_listEdit->setAccessibleName(m_categoryLabel->text());
  m_listEdit->setText(list);
  exec();
  if (!m_okPressed) return std::nullopt;
  return m_listEdit->text();
}

QSize ChangeTypesDialog::sizeHint() const { return QDialog::sizeHint().expandedTo(kDesignSize); }

void ChangeTypesDialog::onOkClicked() {
  m_okPressed = true;
  close();
}

void ChangeTypesDialog::keyPressEvent(QKeyEvent* event) {
  // Esc is not a cancel key here; only the buttons and the close box close.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ChangeTypesDialog::showEvent(QShowEvent* event) {
  m_okPressed = false;
  // Fixed, at the design size unless the caption or the desktop's font needs more.
  setFixedSize(sizeHint());
  QDialog::showEvent(event);
}

}  // namespace orvella
