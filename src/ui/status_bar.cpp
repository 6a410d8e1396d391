#include "ui/status_bar.h"

#include <QLabel>
#include <algorithm>

#include "ui/controls.h"

namespace orvella {

namespace {
constexpr int kDesignHeight = 19;
constexpr int kSecondPanelWidth = 250;
// The first panel ends where the second would start if the bar were 24
// pixels wider: the second runs past the bar's end, as designed.
constexpr int kFirstPanelShortfall = 226;
}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(latin("StatusBar1"));
  setSizeGripEnabled(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Placed by hand: their widths follow the window, not a layout. Their
  // texts are what assistive technology reads, so they carry no name of
  // their own; the description says which panel it is.
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setAccessibleDescription(i == 0 ? latin("Status") : latin("Counts"));
    m_panels[i] = panel;
  }
  m_widths[1] = kSecondPanelWidth;
}

QString StatusBar::text(int panel) const {
  return panel >= 0 && panel <= 1 ? m_panels[static_cast<std::size_t>(panel)]->text() : QString();
}

void StatusBar::setText(int panel, const QString& text) {
  if (panel < 0 || panel > 1) return;
  m_panels[static_cast<std::size_t>(panel)]->setText(text);
}

int StatusBar::panelWidth(int panel) const { return m_widths.at(static_cast<std::size_t>(panel)); }

QSize StatusBar::sizeHint() const {
  const QLabel* panel = m_panels[0];
  const int line = panel->fontMetrics().height() + 2 * panel->frameWidth() + 2;
  return {QStatusBar::sizeHint().width(), std::max(kDesignHeight, line)};
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  m_widths[0] = std::max(0, width() - kFirstPanelShortfall);
  arrange();
}

void StatusBar::arrange() {
  m_panels[0]->setGeometry(0, 0, m_widths[0], height());
  m_panels[1]->setGeometry(m_widths[0], 0, m_widths[1], height());
}

}  // namespace orvella
