// The status bar: the first panel names the item or phase, the second holds
// the running counts. The second keeps 250 pixels; the first takes the
// window's width but 226. While a pass runs, the first panel's right part
// shows its progress: a bar when the total is known, a line of text when not.
#pragma once

#include <QStatusBar>
#include <array>

class QLabel;
class QProgressBar;

namespace orvella {

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent);

  QString text(int panel) const;
  // Shown as it stands: a path with "<" in it is no markup.
  void setText(int panel, const QString& text);
  int panelWidth(int panel) const;

  // `permille` of the way done, said by `text`; a negative `permille` has
  // no bar, only the text.
  void showProgress(int permille, const QString& text);
  void hideProgress();
  bool progressShown() const { return m_progressShown; }
  // The bar's or the line's text.
  QString progressText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();

  std::array<QLabel*, 2> m_panels{};
  QProgressBar* m_progressBar = nullptr;
  QLabel* m_progressLine = nullptr;
  bool m_progressShown = false;
  bool m_progressHasBar = false;
  std::array<int, 2> m_widths{750, 250};
};

}  // namespace orvella
