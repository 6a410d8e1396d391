/*
 * Builds a combo box of fixed entries and the interface through which assistive technology reads
 * it. The first box constructed installs a factory with Qt, which asks it for an interface when
 * one is needed; it answers for FixedListBox objects and declines others. The interface keeps no
 * copies: name, chosen entry, popup state and label are read from the box at each call.
 */
#include "ui/fixed_list_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include "ui/controls.h"

namespace orvella {

namespace {

class FixedListAccessible : public QAccessibleWidget {
 public:
  explicit FixedListAccessible(FixedListBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return box()->accessibleName();
    if (kind == QAccessible::Value) return box()->currentText();
    return QAccessibleWidget::text(kind);
  }

  // The entries are the drop-down list, as with the platform's combo box.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == box()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    // The box holds its label in a QPointer, which turns null when the label is destroyed; the
    // relation is then left out.
    if ((match & QAccessible::Label) && box()->label()) {
      found.append({QAccessible::queryAccessibleInterface(box()->label()), QAccessible::Label});
    }
    return found;
  }

  QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      box()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  FixedListBox* box() const { return static_cast<FixedListBox*>(widget()); }
};

QAccessibleInterface* fixedListFactory(const QString& className, QObject* object) {
  // The class name check is what makes the cast below valid. Qt also asks with the names of an
  // object's base classes, so a subclass is matched here too; null leaves the object to other
  // factories.
  if (className == QLatin1String(FixedListBox::staticMetaObject.className()) && object &&
      object->isWidgetType()) {
    return new FixedListAccessible(static_cast<FixedListBox*>(object));
  }
  return nullptr;
}

}  // namespace

FixedListBox::FixedListBox(QWidget* parent, const char* name, const QStringList& entries, int current,
                           QWidget* label, const QString& labelText)
    : QComboBox(parent), m_label(label) {
  // The comma expression gives the static a value to hold, so the factory is installed once,
  // however many boxes are made.
  static const bool factoryInstalled = (QAccessible::installFactory(fixedListFactory), true);
  (void)factoryInstalled;
  setObjectName(latin(name));
  addItems(entries);
  setCurrentIndex(current);
  setAccessibleName(labelText);
}

}  // namespace orvella
