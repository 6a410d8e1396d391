// The status bar: the first panel names the item or phase, the second holds
// the running counts. The second keeps 250 pixels; the first takes the
// window's width but 226.
#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

namespace orvella {

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent);

  QString text(int panel) const;
  // Shown as it stands: a path with "<" in it is no markup.
  void setText(int panel, const QString& text);
  int panelWidth(int panel) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();

  std::array<QLabel*, 2> m_panels{};
  std::array<int, 2> m_widths{750, 250};
};

}  // namespace orvella
