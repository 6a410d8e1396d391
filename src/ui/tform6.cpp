#include "ui/tform6.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvella {

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(QStringLiteral("Change file type"));
  // Single border, only the system menu: no resizing, no help or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(400, 104);

  Label1 = new QLabel(QStringLiteral("File Type:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(12, 10, 376, 18);

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(12, 30, 376, 24);
  Label1->setBuddy(Edit1);
  Edit1->setAccessibleName(Label1->text());

  // Neither button is a default or cancel button: Enter and Esc do nothing special.
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAutoDefault(false);
  Button1->setGeometry(212, 66, 84, 28);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setAutoDefault(false);
  Button2->setGeometry(304, 66, 84, 28);

  connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
  Label1->setTextFormat(Qt::PlainText);
}

void TForm6::FormShow() { OkPressed = false; }

void TForm6::Button1Click() {
  OkPressed = true;
  close();
}

void TForm6::Button2Click() { close(); }

void TForm6::keyPressEvent(QKeyEvent* event) {
  // Esc is not a cancel key here; only the buttons and the close box close.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm6::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

}  // namespace orvella
