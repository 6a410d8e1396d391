// A drop-down list of fixed entries: nothing can be typed. Assistive
// technology reads it by the control that labels it, with the chosen entry
// as its value; the platform's own combo box would give the entry as its
// name, so "KB" would be all a screen reader says.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

namespace orvella {

class FixedListBox : public QComboBox {
  Q_OBJECT

 public:
  // `label` is the control beside it whose caption says what the list is for.
  // The entries are shown only: their order is what the program reads.
  FixedListBox(QWidget* parent, const char* name, const QStringList& entries, int current, QWidget* label,
               const QString& labelText);

  QWidget* label() const { return m_label; }

 private:
  QPointer<QWidget> m_label;
};

}  // namespace orvella
