// The "by file type" condition: five built-in categories whose extension
// lists are edited in the "Change file type" dialog and stored at once, two
// "Other:" categories with a typed folder name and list, and "Classify to
// every type ".
#pragma once

#include <QFrame>
#include <array>
#include <string>

#include "engine/engine_options.h"
#include "platform/desktop.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella {

class ChangeTypesDialog;
class SettingsStore;

class TypeConditionPanel : public QFrame {
  Q_OBJECT

 public:
  TypeConditionPanel(QWidget* parent, Desktop& desktop, SettingsStore& store, ChangeTypesDialog& dialog);

  // A built-in category's list (0 music .. 4 document), shown as its check
  // box's hint.
  QString categoryList(int category) const;
  void setCategoryList(int category, const QString& list);

  // The "Other:" categories, `which` 1 or 2.
  bool otherChecked(int which) const;
  QString otherName(int which) const;
  void setOtherName(int which, const QString& text);
  QString otherList(int which) const;
  void setOtherList(int which, const QString& text);
  // Start-up: the stored category, its list shown from its start.
  void setStoredOther(int which, const QString& name, const QString& list);
  // The person emptied the name: the stored category goes at shutdown.
  bool otherNameEmptiedByUser(int which) const;
  QLineEdit* otherNameField(int which) const;
  QLineEdit* otherListField(int which) const;

  bool anyBuiltInTypeChecked() const;
  void writeOptions(EngineOptions& options) const;
  // Shows every category of `options`: ticks, captions, names and lists.
  void readOptions(const EngineOptions& options);

 Q_SIGNALS:
  void optionsChanged();

 private:
  // A built-in category as the engine takes it: the folder name its check
  // box shows as caption and the extensions it shows as hint. Both are
  // read from here, never back from the box.
  struct Category {
    QString name;
    QString list;
  };
  struct OtherRow {
    QCheckBox* box = nullptr;
    QLineEdit* name = nullptr;
    QLabel* listLabel = nullptr;
    QLineEdit* list = nullptr;
    bool emptiedByUser = false;
  };
  void createOtherRow(OtherRow& row, const char* boxName, const char* nameName, const char* labelName,
                      const char* listName);
  void setCategoryName(int category, const QString& name);
  void onChangeClicked(int category);
  const OtherRow& other(int which) const { return which == 1 ? m_other1 : m_other2; }

  Desktop& m_desktop;
  SettingsStore& m_store;
  ChangeTypesDialog& m_dialog;

  std::array<Category, 5> m_categories;           // music, image, video, program, document
  std::array<QCheckBox*, 5> m_categoryBoxes{};    // the same order
  std::array<QPushButton*, 5> m_changeButtons{};  // "Change" beside each
  OtherRow m_other1, m_other2;
  QCheckBox* m_everyTypeBox = nullptr;
};

}  // namespace orvella
