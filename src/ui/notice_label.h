// A notice in large bold blue over the middle of a list ("Add folder or
// files here"), optionally with a button under its caption. It is a sibling
// of the list it covers, not its child, so assistive technology finds it
// and its button among the window's controls.
#pragma once

#include <QLabel>

class QPushButton;

namespace orvella {

class NoticeLabel : public QLabel {
 public:
  NoticeLabel(QWidget* parent, const char* name, const QString& caption, QSize designSize);

  // The button shows under the caption while it is visible itself.
  void setButton(QPushButton* button);
  // Keeps the notice centred over `area`, a sibling.
  void centreOver(QWidget* area);

  // The design size unless the caption or the button needs more.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void recentre();
  void placeButton();

  QSize m_designSize;
  QPushButton* m_button = nullptr;
  QWidget* m_area = nullptr;
};

}  // namespace orvella
