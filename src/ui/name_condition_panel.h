// The "by file name" condition: head letters of the name, or the words of a
// list (one line, one subfolder) that can be saved and loaded.
#pragma once

#include <QFrame>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "platform/desktop.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orvella {

class NameConditionPanel : public QFrame {
  Q_OBJECT

 public:
  NameConditionPanel(QWidget* parent, Desktop& desktop);

  bool wordListSelected() const;
  std::vector<std::string> wordLines() const;
  // From code (start-up, a loaded file, the commands): not the person's edit.
  void setWordLines(const std::vector<std::string>& lines);
  // The person emptied the word list: the stored one goes at shutdown.
  bool wordListEmptiedByUser() const { return m_emptiedByUser; }
  void focusWordList();
  void writeOptions(EngineOptions& options) const;
  // Shows `options` (the way, the number of letters, the words) as code
  // does: not as the person's edit.
  void readOptions(const EngineOptions& options);

 Q_SIGNALS:
  void optionsChanged();

 private:
  void onHeadLettersToggled(bool on);
  void onWordListToggled(bool on);
  void onWordsChanged();
  void onSaveWordsClicked();
  void onLoadWordsClicked();

  Desktop& m_desktop;
  bool m_settingWords = false;
  bool m_readingOptions = false;
  bool m_emptiedByUser = false;

  QRadioButton* m_headLettersButton = nullptr;
  QLabel* m_letterCountLabel = nullptr;
  QSpinBox* m_letterCountBox = nullptr;
  QRadioButton* m_wordListButton = nullptr;
  QLabel* m_wordListLabel = nullptr;
  QPlainTextEdit* m_wordListEdit = nullptr;
  QPushButton* m_saveWordsButton = nullptr;
  QPushButton* m_loadWordsButton = nullptr;
};

}  // namespace orvella
