#include "ui/status_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "ui/controls.h"

namespace orvella {

namespace {
constexpr int kDesignHeight = 19;
constexpr int kSecondPanelWidth = 250;
// The first panel ends where the second would start if the bar were 24
// pixels wider: the second runs past the bar's end, as designed.
constexpr int kFirstPanelShortfall = 226;
// The progress takes this much of the first panel's right part, at most
// half of it.
constexpr int kProgressWidth = 240;
}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(latin("StatusBar1"));
  setSizeGripEnabled(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Placed by hand: their widths follow the window, not a layout. Their
  // texts are what assistive technology reads, so they carry no name of
  // their own; the description says which panel it is.
  //: Read by assistive technology: the status bar's panel that names the item or phase
  const QString status = tr("Status");
  //: Read by assistive technology: the status bar's panel of counts
  const QString counts = tr("Counts");
  for (std::size_t i = 0; i < m_panels.size(); ++i) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setAccessibleDescription(i == 0 ? status : counts);
    m_panels[i] = panel;
  }
  m_widths[1] = kSecondPanelWidth;

  m_progressBar = new QProgressBar(this);
  m_progressBar->setObjectName(latin("ProgressBar1"));
  m_progressBar->setRange(0, 1000);
  m_progressBar->setTextVisible(true);
  //: Read by assistive technology: the progress of a pass in the status bar
  const QString progress = tr("Progress");
  m_progressBar->setAccessibleName(progress);
  m_progressBar->hide();
  m_progressLine = new QLabel(this);
  m_progressLine->setObjectName(latin("ProgressText1"));
  m_progressLine->setTextFormat(Qt::PlainText);
  m_progressLine->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  m_progressLine->setAccessibleDescription(progress);
  m_progressLine->hide();
}

void StatusBar::showProgress(int permille, const QString& text) {
  const bool bar = permille >= 0;
  if (bar) {
    m_progressBar->setValue(std::min(permille, 1000));
    // The bar reads "%" as a placeholder.
    QString format = text;
    m_progressBar->setFormat(format.replace(QLatin1Char('%'), latin("%%")));
  } else {
    m_progressLine->setText(text);
  }
  if (!m_progressShown || m_progressHasBar != bar) {
    m_progressShown = true;
    m_progressHasBar = bar;
    m_progressBar->setVisible(bar);
    m_progressLine->setVisible(!bar);
    arrange();
  }
}

void StatusBar::hideProgress() {
  if (!m_progressShown) return;
  m_progressShown = false;
  m_progressBar->hide();
  m_progressLine->hide();
  arrange();
}

QString StatusBar::progressText() const {
  if (!m_progressShown) return {};
  return m_progressHasBar ? m_progressBar->text() : m_progressLine->text();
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
  const int progress = m_progressShown ? std::min(kProgressWidth, m_widths[0] / 2) : 0;
  m_panels[0]->setGeometry(0, 0, m_widths[0] - progress, height());
  if (m_progressShown) {
    QWidget* shown = m_progressHasBar ? static_cast<QWidget*>(m_progressBar) : m_progressLine;
    shown->setGeometry(m_widths[0] - progress, 0, progress, height());
  }
  m_panels[1]->setGeometry(m_widths[0], 0, m_widths[1], height());
}

}  // namespace orvella
