/*
 * Builds captioned controls, keeps caption fonts in step with the desktop, and sizes regions by
 * design and content. The make functions return children of the parent passed in, which owns them.
 * The font and tooltip helpers each hang an event filter on the widget and make the widget its
 * parent, so callers have nothing to delete. Region takes a design dimension above 0 as a lower
 * bound on its size hints.
 */
#include "ui/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

namespace orvella {

namespace {

class CaptionFont : public QObject {
 public:
  CaptionFont(QWidget* widget, int designPixels, bool bold, int percent)
      : QObject(widget), m_widget(widget), m_designPixels(designPixels), m_bold(bold), m_percent(percent) {
    apply();
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ApplicationFontChange) apply();
    // False lets the widget handle the event as well.
    return false;
  }

 private:
  void apply() {
    // Starts from the application's font, not the widget's current one: enlarging an already
    // enlarged font would grow it at each change, at 150 percent from 12 to 18 to 27 pixels.
    QFont font = QApplication::font(m_widget);
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() is -1.
    const int desktop = QFontInfo(font).pixelSize();
    // With a design size of 16 and 150 percent, a 10 pixel desktop font gives max(16, 15, 10) =
    // 16, and a 12 pixel one max(16, 18, 12) = 18. The last term counts when percent is below 100.
    font.setPixelSize(std::max({m_designPixels, desktop * m_percent / 100, desktop}));
    font.setBold(m_bold);
    m_widget->setFont(font);
  }

  QWidget* m_widget;
  int m_designPixels;
  bool m_bold;
  int m_percent;
};

class PlainToolTip : public QObject {
 public:
  explicit PlainToolTip(QWidget* widget) : QObject(widget), m_widget(widget) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    const QString tip = m_widget->toolTip();
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      // Escaped inside a paragraph that keeps blanks: the tip shows every
      // character as typed, "<" included.
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                         Qt::convertFromPlainText(tip, Qt::WhiteSpaceNoWrap), m_widget);
    }
    // True ends the event here; otherwise the widget would go on to show its own tip, where text
    // that looks like markup is rendered as markup.
    return true;
  }

 private:
  QWidget* m_widget;
};

class CompactButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // Margin and frame count once for each side: a 40 pixel caption with a margin of 6 and a frame
  // of 2 gives 40 + 2 * (6 + 2) = 56. The height stays the style's.
  QSize sizeHint() const override {
    const int edges = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) +
                           style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    return {fontMetrics().horizontalAdvance(text()) + edges, QPushButton::sizeHint().height()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        bool checked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(latin(name));
  if (!hint.isEmpty()) box->setToolTip(hint);
  box->setChecked(checked);
  return box;
}

QRadioButton* makeRadioButton(QWidget* parent, const char* name, const QString& caption, bool checked) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(latin(name));
  button->setChecked(checked);
  return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(latin(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption, bool compact) {
  auto* button = compact ? new CompactButton(caption, parent) : new QPushButton(caption, parent);
  button->setObjectName(latin(name));
  button->setAutoDefault(false);
  return button;
}

QLineEdit* makeLineEdit(QWidget* parent, const char* name, QLabel* label) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(latin(name));
  // The name is the label's text at this moment; changing the label later does not change it.
  edit->setAccessibleName(label->text());
  label->setBuddy(edit);
  return edit;
}

std::string informationTitle() {
  //: Title of a message box that tells something
  return QCoreApplication::translate("Message", "Information").toStdString();
}

std::string confirmationTitle() {
  //: Title of a message box that asks before going on
  return QCoreApplication::translate("Message", "Confirmation").toStdString();
}

std::string errorTitle() {
  //: Title of a message box that tells of a failure
  return QCoreApplication::translate("Message", "Error").toStdString();
}

// Meant for one call per widget: an earlier filter stays installed and would set its own font
// again at the next font change.
void keepCaptionFont(QWidget* widget, int designPixels, bool bold, int percent) {
  new CaptionFont(widget, designPixels, bold, percent);
}

void setCaptionColour(QWidget* widget, const QColor& colour) {
  // Only the groups of an enabled control: the disabled group stays unset,
  // so the style greys the caption out as it does everywhere else.
  QPalette palette;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      palette.setColor(group, role, colour);
    }
  }
  widget->setPalette(palette);
}

void showToolTipAsPlainText(QWidget* widget) { new PlainToolTip(widget); }

Region::Region(QWidget* parent, const char* name, QSize designSize)
    : QFrame(parent), m_designSize(designSize) {
  setObjectName(latin(name));
  setSizePolicy(designSize.width() > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                designSize.height() > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
}

QSize Region::sizeHint() const {
  QSize size = QFrame::sizeHint();
  // A design width of 200 stays 200 for content that needs 150, and becomes 230 for content that
  // needs 230.
  if (m_designSize.width() > 0) size.setWidth(std::max(size.width(), m_designSize.width()));
  if (m_designSize.height() > 0) size.setHeight(std::max(size.height(), m_designSize.height()));
  return size;
}

QSize Region::minimumSizeHint() const {
  QSize size = QFrame::minimumSizeHint();
  const QSize hint = sizeHint();
  // Raised to the hint so that a layout short of room cannot squeeze a designed dimension.
  // sizeHint() is virtual, so a subclass's own hint counts here too.
  if (m_designSize.width() > 0) size.setWidth(hint.width());
  if (m_designSize.height() > 0) size.setHeight(hint.height());
  return size;
}

}  // namespace orvella
