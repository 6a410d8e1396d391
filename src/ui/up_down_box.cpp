/*
 * Lets an out-of-range number stand while it is typed: validate() rates it Intermediate instead of
 * Invalid and fixup() later clamps it, both reading the digits through digitsOf().
 */
#include "ui/up_down_box.h"

#include <QLineEdit>
#include <algorithm>

#include "ui/controls.h"

namespace orvella {

UpDownBox::UpDownBox(QWidget* parent, const char* name, const char* editName, int min, int max, int value,
                     const QString& accessibleName)
    : QSpinBox(parent) {
  setObjectName(latin(name));
  lineEdit()->setObjectName(latin(editName));
  setAccessibleName(accessibleName);
  setRange(min, max);
  setValue(value);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State UpDownBox::validate(QString& text, int& pos) const {
  const QValidator::State state = QSpinBox::validate(text, pos);
  if (state != QValidator::Invalid) return state;
  // The base refuses a number above the maximum as it is typed; here it
  // waits for fixup(), like one below the minimum.
  return digitsOf(text).isEmpty() ? QValidator::Invalid : QValidator::Intermediate;
}

void UpDownBox::fixup(QString& text) const {
  const QString digits = digitsOf(text);
  if (digits.isEmpty()) {
    text = textFromValue(value());
    return;
  }
  bool ok = false;
  // Past 12 digits the conversion is skipped, ok stays false and the maximum is taken. With a
  // range of 1 to 100, "0" becomes 1 and "250" becomes 100.
  const qlonglong typed = digits.size() > 12 ? 0 : digits.toLongLong(&ok);
  const int nearest = ok ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : maximum();
  text = textFromValue(nearest);
}

QString UpDownBox::digitsOf(QString text) const {
  // Separators go first, so "1,000" counts as 1000 where the comma groups digits; a sign or letter
  // gives an empty result.
  text.remove(locale().groupSeparator());
  text = text.trimmed();
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
  }
  return text;
}

}  // namespace orvella
