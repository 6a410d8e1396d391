#include "ui/name_condition_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "platform/line_file.h"
#include "platform/qt_text.h"
#include "ui/controls.h"
#include "ui/up_down_box.h"

namespace orvella {

NameConditionPanel::NameConditionPanel(QWidget* parent, Desktop& desktop)
    : QFrame(parent), m_desktop(desktop) {
  setObjectName(latin("Panel1"));

  //: A subfolder for each first few letters of the file names
  m_headLettersButton = makeRadioButton(this, "RadioButton6", tr("by head letters of name"), true);
  m_letterCountLabel = makeLabel(this, "Label4", tr("Number of letters: "));
  m_letterCountBox = new UpDownBox(this, "UpDown1", "Edit2", 1, 100, 1, m_letterCountLabel->text());
  m_letterCountLabel->setBuddy(m_letterCountBox);
  //: A subfolder for each word of the list under it that a file name holds
  m_wordListButton = makeRadioButton(this, "RadioButton8", tr("by word of the below list "), false);
  m_wordListLabel = makeLabel(this, "Label5", tr("[one line as one subfolder] "));

  m_wordListEdit = new QPlainTextEdit(this);
  m_wordListEdit->setObjectName(latin("Memo1"));
  m_wordListEdit->setAccessibleName(m_wordListLabel->text());
  m_wordListLabel->setBuddy(m_wordListEdit);
  m_wordListEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_wordListEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_wordListEdit->setEnabled(false);
  //: Saves the word list to a file; a narrow button
  m_saveWordsButton = makePushButton(this, "Button2", tr("Save as"), true);
  m_saveWordsButton->setEnabled(false);
  //: Loads the word list from a file; a narrow button
  m_loadWordsButton = makePushButton(this, "Button3", tr("Load"), true);
  m_loadWordsButton->setEnabled(false);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 6, 2, 4);
  grid->addWidget(m_headLettersButton, 0, 0, 1, 2);
  auto* letters = new QHBoxLayout;
  letters->addWidget(m_letterCountLabel);
  letters->addWidget(m_letterCountBox, 1);
  grid->addLayout(letters, 1, 0, 1, 2);
  grid->addWidget(m_wordListButton, 2, 0, 1, 2);
  grid->addWidget(m_wordListLabel, 3, 0, 1, 2);
  grid->addWidget(m_wordListEdit, 4, 0, 1, 2);
  grid->addWidget(m_saveWordsButton, 5, 0);
  grid->addWidget(m_loadWordsButton, 5, 1);
  grid->setRowStretch(4, 1);

  connect(m_headLettersButton, &QRadioButton::toggled, this, &NameConditionPanel::onHeadLettersToggled);
  connect(m_wordListButton, &QRadioButton::toggled, this, &NameConditionPanel::onWordListToggled);
  connect(m_wordListEdit, &QPlainTextEdit::textChanged, this, &NameConditionPanel::onWordsChanged);
  connect(m_saveWordsButton, &QPushButton::clicked, this, &NameConditionPanel::onSaveWordsClicked);
  connect(m_loadWordsButton, &QPushButton::clicked, this, &NameConditionPanel::onLoadWordsClicked);
  connect(m_letterCountBox, &QSpinBox::valueChanged, this, &NameConditionPanel::optionsChanged);
}

bool NameConditionPanel::wordListSelected() const { return m_wordListButton->isChecked(); }

std::vector<std::string> NameConditionPanel::wordLines() const {
  // Lines as a list box keeps them: a final line break ends the last line
  // rather than starting an empty one.
  std::vector<std::string> lines;
  const QString text = m_wordListEdit->toPlainText();
  if (text.isEmpty()) return lines;
  QStringList parts = text.split(QLatin1Char('\n'));
  if (parts.last().isEmpty()) parts.removeLast();
  lines.reserve(static_cast<std::size_t>(parts.size()));
  for (const QString& p : parts) lines.push_back(fromQString(p));
  return lines;
}

void NameConditionPanel::setWordLines(const std::vector<std::string>& lines) {
  QStringList parts;
  for (const std::string& l : lines) parts.append(toQString(l));
  QString text = parts.join(QLatin1Char('\n'));
  if (!lines.empty() && lines.back().empty()) text += QLatin1Char('\n');
  m_settingWords = true;
  m_wordListEdit->setPlainText(text);
  m_settingWords = false;
}

void NameConditionPanel::focusWordList() { m_wordListEdit->setFocus(); }

void NameConditionPanel::writeOptions(EngineOptions& options) const {
  options.byHeadLetters = m_headLettersButton->isChecked();
  options.byWordList = m_wordListButton->isChecked();
  options.letterCount = m_letterCountBox->value();
  options.words = wordLines();
}

void NameConditionPanel::readOptions(const EngineOptions& options) {
  m_readingOptions = true;
  // The engine tries head letters first.
  if (options.byWordList && !options.byHeadLetters) {
    m_wordListButton->setChecked(true);
  } else {
    m_headLettersButton->setChecked(true);
  }
  m_readingOptions = false;
  m_letterCountBox->setValue(options.letterCount);
  if (options.words != wordLines()) setWordLines(options.words);
}

void NameConditionPanel::onHeadLettersToggled(bool on) {
  if (on) {
    // The lines stay for when the word list is chosen again.
    m_wordListEdit->setEnabled(false);
    m_saveWordsButton->setEnabled(false);
    m_loadWordsButton->setEnabled(false);
  }
  Q_EMIT optionsChanged();
}

void NameConditionPanel::onWordListToggled(bool on) {
  if (on) {
    m_wordListEdit->setEnabled(true);
    if (!m_readingOptions) m_wordListEdit->setFocus();
    m_saveWordsButton->setEnabled(true);
    m_loadWordsButton->setEnabled(true);
  }
  Q_EMIT optionsChanged();
}

void NameConditionPanel::onWordsChanged() {
  if (!m_settingWords) m_emptiedByUser = m_wordListEdit->document()->isEmpty();
  Q_EMIT optionsChanged();
}

void NameConditionPanel::onSaveWordsClicked() {
  const std::vector<std::string> lines = wordLines();
  if (lines.empty()) return;
  //: Title of the dialog that saves the word list
  const QString title = tr("Save As");
  //: A file dialog's filter: the pattern in parentheses stays as it is
  const QString filter = tr("Text File (*.txt)");
  const std::string file = m_desktop.saveFile(title.toStdString(), filter.toStdString(), "txt");
  if (file.empty()) return;
  std::string error;
  if (!lines::save(file, lines, &error))
    m_desktop.messageBox(error, "Orvella", MsgButtons::Ok, MsgIcon::Error);
}

void NameConditionPanel::onLoadWordsClicked() {
  //: Title of the dialog that loads the word list
  const QString title = tr("Open");
  //: A file dialog's filters, parted by ";;": the patterns in parentheses stay as they are
  const QString filter = tr("Text Files (*.txt);;All Files (*)");
  const std::string file = m_desktop.openFile(title.toStdString(), filter.toStdString());
  if (file.empty()) return;
  std::vector<std::string> lines;
  std::string error;
  if (!lines::load(file, lines, &error)) {
    m_desktop.messageBox(error, "Orvella", MsgButtons::Ok, MsgIcon::Error);
    return;
  }
  setWordLines(lines);
}

}  // namespace orvella
