/*
 * Draws a caption centred over another widget, with an optional button beneath it. setButton() and
 * centreOver() each hand over a widget that the label then watches through eventFilter(). When the
 * covered widget moves or resizes, or the label's own font changes, recentre() sizes the label
 * from sizeHint() and centres it again; a change of size reaches placeButton() through
 * resizeEvent().
 */
#include "ui/notice_label.h"

#include <QEvent>
#include <QPushButton>
#include <algorithm>

#include "ui/controls.h"

namespace orvella {

namespace {
constexpr int kPadding = 6;
}

NoticeLabel::NoticeLabel(QWidget* parent, const char* name, const QString& caption, QSize designSize)
    : QLabel(caption, parent), m_designSize(designSize) {
  setObjectName(latin(name));
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  keepCaptionFont(this, 15, true, 125);
  setCaptionColour(this, kBlue);
}

void NoticeLabel::setButton(QPushButton* button) {
  m_button = button;
  button->setParent(this);
  // The button reads in the window's own font, not the notice's large one.
  keepCaptionFont(button, 0, false);
  setCaptionColour(button, kBlue);
  button->installEventFilter(this);
  // Places the button only; the notice itself takes its new sizeHint() at the next recentre().
  placeButton();
}

void NoticeLabel::centreOver(QWidget* area) {
  m_area = area;
  area->installEventFilter(this);
  recentre();
}

void NoticeLabel::recentre() {
  resize(sizeHint());
  move(m_area->geometry().center() - QPoint(width() / 2, height() / 2));
  raise();
}

// A caption of 200 x 24 needs 212 x 36 with its padding; a button of 80 x 30 makes that 212 x 72,
// before the design size is applied as a minimum. The button counts even while hidden.
QSize NoticeLabel::sizeHint() const {
  const QSize caption = fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2 * kPadding, 2 * kPadding);
  QSize needed = caption;
  if (m_button) {
    const QSize button = m_button->sizeHint();
    needed = {std::max(caption.width(), button.width() + 2 * kPadding),
              caption.height() + button.height() + kPadding};
  }
  return needed.expandedTo(m_designSize);
}

bool NoticeLabel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == m_area && (type == QEvent::Resize || type == QEvent::Move)) {
    recentre();
  } else if (watched == m_button &&
             (type == QEvent::Show || type == QEvent::Hide || type == QEvent::FontChange)) {
    placeButton();
  }
  return QLabel::eventFilter(watched, event);
}

void NoticeLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Before centreOver() there is no area, and recentre() would use a null pointer.
  if (event->type() == QEvent::FontChange && m_area) recentre();
}

void NoticeLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  placeButton();
}

void NoticeLabel::placeButton() {
  if (!m_button) return;
  const QSize button = m_button->sizeHint();
  m_button->setGeometry((width() - button.width()) / 2, height() - kPadding - button.height(), button.width(),
                        button.height());
  // The caption centres in the room above the button while the button shows.
  setContentsMargins(0, 0, 0, m_button->isHidden() ? 0 : button.height() + kPadding);
}

}  // namespace orvella
