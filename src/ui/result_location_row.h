// The result location row under the source list: its label, the editable
// location with the history of locations used, a button that picks a folder
// and one that opens the location in the file browser. The buttons keep to
// the right end and the location takes the width between.
#pragma once

#include <QStringList>
#include <QWidget>

#include "platform/desktop.h"

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

namespace orvella {

class ResultLocationRow : public QWidget {
  Q_OBJECT

 public:
  ResultLocationRow(QWidget* parent, Desktop& desktop);

  // The buttons stand for these commands: picking a folder for the
  // location, and opening the location in the file browser.
  void useCommands(QAction* browse, QAction* open);
  // What the commands do.
  void browse();
  void openLocation();

  QString text() const;
  // From code (the browse button, the Run command's trimming): announces nothing.
  void setText(const QString& text);
  void focusLocation();

  // Most recent first, without a limit while the program runs.
  QStringList history() const;
  // Start-up: the stored history; the location itself starts empty.
  void setHistory(const QStringList& entries);
  // The location a run used goes on top; one already listed (exactly: on
  // this system "/a/Photos" and "/a/photos" are two folders) moves there.
  void addToHistory(const QString& location);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  // The person typed or picked another location.
  void locationEdited(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void arrange();
  // Where the location starts: after the label, at the design's place or later.
  int locationLeft() const;
  void onEditTextChanged(const QString& text);

  Desktop& m_desktop;
  QLabel* m_label = nullptr;
  QComboBox* m_locationBox = nullptr;
  QToolButton* m_browseButton = nullptr;
  QToolButton* m_openButton = nullptr;
};

}  // namespace orvella
