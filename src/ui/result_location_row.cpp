/*
 * Lays out the row by hand instead of with a QLayout, and keeps the history as the items of the
 * editable combo box, with no second copy. Typing or picking an entry passes through
 * onEditTextChanged(), which emits locationEdited. Methods that change the box from code block its
 * signals first, so they stay silent and must do themselves whatever that slot would have done.
 * Size hints and arrange() share locationLeft() and the constants below, and have to agree for the
 * location to keep its least width.
 */
#include "ui/result_location_row.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "platform/file_system.h"
#include "platform/icons.h"
#include "platform/qt_text.h"
#include "ui/command_actions.h"
#include "ui/controls.h"
#include "ui/widget_names.h"

namespace orvella {

namespace {

// The design's row: 38 high, the location starting at 98, the open button
// 35 from the right end and the browse button 35 before it, the location
// ending 5 before the browse button.
constexpr int kDesignHeight = 38;
constexpr int kLabelLeft = 2;
constexpr int kDesignLocationLeft = 98;
// From one button's left edge to the next, and from the open button's left edge to the row's end.
constexpr int kButtonPitch = 35;
constexpr int kGapBeforeButtons = 5;
constexpr int kLeastLocationWidth = 120;

QToolButton* rowButton(QWidget* parent, const char* name, const char* theme,
                       QStyle::StandardPixmap fallback) {
  auto* button = new QToolButton(parent);
  button->setObjectName(latin(name));
  button->setAutoRaise(true);
  button->setIcon(themedIcon(theme, fallback));
  return button;
}

}  // namespace

ResultLocationRow::ResultLocationRow(QWidget* parent, Desktop& desktop)
    : QWidget(parent), m_desktop(desktop) {
  setObjectName(latin(names::kResultRow));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  //: Before the folder where the category folders go
  m_label = makeLabel(this, names::kResultLabel, tr("Result Location: "));
  keepCaptionFont(m_label, 0, true);

  m_locationBox = new QComboBox(this);
  m_locationBox->setObjectName(latin(names::kResultLocation));
  m_locationBox->setAccessibleName(m_label->text());
  m_locationBox->setEditable(true);
  m_locationBox->setCompleter(nullptr);  // typing never completes from the history
  // Enter does not put typed text into the list; entries come only from setHistory() and
  // addToHistory().
  m_locationBox->setInsertPolicy(QComboBox::NoInsert);
  m_label->setBuddy(m_locationBox);
  showToolTipAsPlainText(m_locationBox);
  connect(m_locationBox, &QComboBox::editTextChanged, this, &ResultLocationRow::onEditTextChanged);

  m_browseButton = rowButton(this, names::kBrowseButton, "folder-open", QStyle::SP_DirOpenIcon);
  m_openButton = rowButton(this, names::kOpenResultButton, "system-file-manager", QStyle::SP_DirLinkIcon);

  // Delete in the open drop-down list takes the highlighted entry out of
  // the history; in the edit field it only edits the text.
  m_locationBox->view()->installEventFilter(this);
}

void ResultLocationRow::useCommands(QAction* browse, QAction* open) {
  for (const auto& [button, command] : {std::pair{m_browseButton, browse}, std::pair{m_openButton, open}}) {
    standFor(button, command);
    // A picture without a caption: assistive technology reads its hint.
    button->setAccessibleName(button->toolTip());
  }
}

QString ResultLocationRow::text() const { return m_locationBox->currentText(); }

void ResultLocationRow::setText(const QString& text) {
  const QSignalBlocker block(m_locationBox);
  m_locationBox->setEditText(text);
  // The blocked signal would have updated the tooltip through onEditTextChanged().
  m_locationBox->setToolTip(m_locationBox->currentText());
}

void ResultLocationRow::focusLocation() { m_locationBox->setFocus(); }

QStringList ResultLocationRow::history() const {
  QStringList entries;
  for (int i = 0; i < m_locationBox->count(); ++i) entries << m_locationBox->itemText(i);
  return entries;
}

void ResultLocationRow::setHistory(const QStringList& entries) {
  const QSignalBlocker block(m_locationBox);
  m_locationBox->clear();
  m_locationBox->addItems(entries);
  // Filling an empty combo box selects its first entry, which would then show as the location;
  // this and the next line undo that.
  m_locationBox->setCurrentIndex(-1);
  m_locationBox->setEditText(QString());
}

void ResultLocationRow::addToHistory(const QString& location) {
  const QSignalBlocker block(m_locationBox);
  const int listed = m_locationBox->findText(location, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // With "/a", "/b", "/c" listed, adding "/c" removes row 2 and inserts at row 0, giving "/c",
  // "/a", "/b". Removing first keeps the row found by findText() valid.
  if (listed >= 0) m_locationBox->removeItem(listed);
  m_locationBox->insertItem(0, location);
  m_locationBox->setCurrentIndex(0);
  // Removing and inserting entries can change the edit text, so it is set last.
  m_locationBox->setEditText(location);
}

QSize ResultLocationRow::sizeHint() const {
  const int content = std::max({m_locationBox->sizeHint().height(), m_label->sizeHint().height(),
                                m_browseButton->sizeHint().height()});
  const int location = std::max(kLeastLocationWidth, m_locationBox->minimumSizeHint().width());
  // With a short label and a combo box content with 120, the width is 98 + 120 + 5 + 70 = 293.
  // Content 30 high gives a height of 40, while anything up to 28 stays at 38.
  return {locationLeft() + location + kGapBeforeButtons + 2 * kButtonPitch,
          std::max(kDesignHeight, content + 10)};
}

// A layout that honours this cannot squeeze the location below its least width.
QSize ResultLocationRow::minimumSizeHint() const { return sizeHint(); }

int ResultLocationRow::locationLeft() const {
  // A label 60 wide would end at 63, so the location stays at 98; one 110 wide, as in a longer
  // translation or larger font, moves it to 113.
  return std::max(kDesignLocationLeft, kLabelLeft + m_label->sizeHint().width() + 1);
}

void ResultLocationRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

void ResultLocationRow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    updateGeometry();
    // A new font or style changes the children's size hints, but updateGeometry() leads to a
    // resizeEvent() only if the row's size changes, so the children are placed here as well.
    arrange();
  }
}

void ResultLocationRow::arrange() {
  const int h = height();
  const auto centred = [h](QWidget* w, int x, int width, int height) {
    w->setGeometry(x, (h - height) / 2, width, height);
  };
  const QSize label = m_label->sizeHint();
  centred(m_label, kLabelLeft, label.width(), label.height());
  // The sizes given are lower bounds; a style that asks for larger buttons gets them.
  const QSize browse = m_browseButton->sizeHint().expandedTo(QSize(28, 27));
  const QSize open = m_openButton->sizeHint().expandedTo(QSize(27, 26));
  const int openLeft = width() - kButtonPitch;
  const int browseLeft = openLeft - kButtonPitch;
  centred(m_openButton, openLeft, open.width(), open.height());
  centred(m_browseButton, browseLeft, browse.width(), browse.height());
  const int left = locationLeft();
  const int locationHeight = std::max(24, m_locationBox->sizeHint().height());
  // At the hinted width of 293 the browse button starts at 223, leaving 223 - 98 - 5 = 120. The
  // lower bound of 0 prevents a negative width when the row is made narrower than its hint.
  centred(m_locationBox, left, std::max(0, browseLeft - left - kGapBeforeButtons), locationHeight);
}

void ResultLocationRow::onEditTextChanged(const QString& text) {
  m_locationBox->setToolTip(text);
  Q_EMIT locationEdited(text);
}

void ResultLocationRow::browse() {
  //: Title of the folder picker for the result location
  const std::string path = m_desktop.browseForFolder(tr("Select a folder to Save result").toStdString());
  // An empty path leaves the location as it was. A picked one goes in through setText(), so
  // locationEdited is not emitted.
  if (!path.empty()) setText(toQString(path));
}

void ResultLocationRow::openLocation() {
  const std::string path = fromQString(text());
  // An empty location gets the same message as a folder that does not exist.
  if (!path.empty() && fs::directoryExists(path)) {
    if (!m_desktop.openFolder(path)) {
      m_desktop.messageBox(noFileManagerText(path), informationTitle(), MsgButtons::Ok, MsgIcon::Warning);
    }
  } else {
    m_desktop.messageBox(tr("The result folder does not exist!").toStdString(), informationTitle(),
                         MsgButtons::Ok, MsgIcon::Information);
  }
}

bool ResultLocationRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_locationBox->view() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // The view's current index is the highlighted entry, which can differ from the combo box's own
    // current entry; it is -1 when nothing is highlighted.
    const int row = m_locationBox->view()->currentIndex().row();
    if (row >= 0 && row < m_locationBox->count()) {
      // The text in the edit field stays as it is.
      const QString text = m_locationBox->currentText();
      // The edit text changes for a moment while the entry goes, and without the block each change
      // would be announced as an edit.
      const QSignalBlocker block(m_locationBox);
      m_locationBox->removeItem(row);
      // Leaves no entry selected, so a neighbour of the removed one does not become the location.
      // This clears the edit field, hence the saved text is put back next.
      m_locationBox->setCurrentIndex(-1);
      m_locationBox->setEditText(text);
    }
    // Delete is consumed even when no entry was removed, so the list view does not handle it too.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvella
