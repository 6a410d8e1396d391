// An edit with up-down buttons whose edit field carries a name of its own.
// It takes digits only. A number past either end of the range may be typed
// and is brought to the nearer end when the edit is left (or when a command
// starts); an emptied edit gets its last value back.
#pragma once

#include <QSpinBox>

namespace orvella {

class UpDownBox : public QSpinBox {
 public:
  // `accessibleName` is the label's text, which assistive technology reads.
  UpDownBox(QWidget* parent, const char* name, const char* editName, int min, int max, int value,
            const QString& accessibleName);

  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;

 private:
  // The text without group separators when it is a plain decimal number, else empty.
  QString digitsOf(QString text) const;
};

}  // namespace orvella
