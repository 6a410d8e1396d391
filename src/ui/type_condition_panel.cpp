/*
 * Builds the grid of file type choices and carries its state to and from EngineOptions. The five
 * category rows keep name and list in m_categories and mirror them into caption and tooltip; the
 * two "Other:" rows have no such copy, their fields hold the text. Ticks, typed text and the
 * setters lead to optionsChanged(), after which writeOptions() gives the whole state. Only a list
 * accepted in the dialog is also written to the settings store.
 */
#include "ui/type_condition_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/category_keys.h"
#include "platform/qt_text.h"
#include "settings/settings_store.h"
#include "ui/change_types_dialog.h"
#include "ui/controls.h"
#include "ui/folder_name_guard.h"

namespace orvella {

TypeConditionPanel::TypeConditionPanel(QWidget* parent, Desktop& desktop, SettingsStore& store,
                                       ChangeTypesDialog& dialog)
    : QFrame(parent), m_desktop(desktop), m_store(store), m_dialog(dialog) {
  setObjectName(latin("Panel10"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 6, 2, 4);
  grid->setColumnStretch(1, 1);

  struct Row {
    const char* box;
    const char* change;
  };
  // A row's index also picks its entry in the category key tables, the member arrays and
  // EngineOptions::categories, so the order must match theirs. Row 1 ties CheckBox7 and Button5 to
  // the second caption and list. A sixth row would run past the five-element arrays.
  static const Row rows[] = {{"CheckBox10", "Button4"},
                             {"CheckBox7", "Button5"},
                             {"CheckBox6", "Button6"},
                             {"CheckBox9", "Button7"},
                             {"CheckBox8", "Button8"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // A category's caption is the name of its folder, which a run creates:
    // it stays as stored, in every language, as do the extensions.
    m_categories[i] = {latin(kCategoryCaptions[i]), latin(kCategoryDefaultLists[i])};
    m_categoryBoxes[i] = makeCheckBox(this, rows[i].box, m_categories[i].name, m_categories[i].list);
    showToolTipAsPlainText(m_categoryBoxes[i]);
    //: Beside each file type category: edits its list of extensions; a narrow button
    m_changeButtons[i] = makePushButton(this, rows[i].change, tr("Change"), true);
    // All five buttons read "Change"; the description tells a screen reader which category each
    // belongs to.
    m_changeButtons[i]->setAccessibleDescription(latin(kCategoryCaptions[i]));
    const int row = static_cast<int>(i);
    grid->addWidget(m_categoryBoxes[i], row, 0, 1, 2);
    grid->addWidget(m_changeButtons[i], row, 2);
    // row is captured by value, because the click comes long after the loop variable is gone.
    connect(m_changeButtons[i], &QPushButton::clicked, this, [this, row] { onChangeClicked(row); });
    connect(m_categoryBoxes[i], &QCheckBox::toggled, this, &TypeConditionPanel::optionsChanged);
  }

  createOtherRow(m_other1, "CheckBox11", "Edit3", "Label7", "Edit4");
  createOtherRow(m_other2, "CheckBox12", "Edit5", "Label9", "Edit6");
  // Grid rows continue after the five categories, two for each "Other:" block: 5 and 6, then 7 and
  // 8. The every-type box gets row 9.
  int row = static_cast<int>(std::size(rows));
  for (const OtherRow* other : {&m_other1, &m_other2}) {
    grid->addWidget(other->box, row, 0);
    grid->addWidget(other->name, row++, 1, 1, 2);
    // The list's label sits under the check box's caption, not its tick.
    grid->addWidget(other->listLabel, row, 0);
    grid->addWidget(other->list, row++, 1, 1, 2);
  }
  m_everyTypeBox = makeCheckBox(this, "CheckBox13", tr("Classify to every type "),
                                tr("Use extension part as its folder name"));
  connect(m_everyTypeBox, &QCheckBox::toggled, this, &TypeConditionPanel::optionsChanged);
  grid->addWidget(m_everyTypeBox, row++, 0, 1, 3);
  // Empty row 10 takes the spare height, which keeps the rows above packed at the top.
  grid->setRowStretch(row, 1);
}

void TypeConditionPanel::createOtherRow(OtherRow& row, const char* boxName, const char* nameName,
                                        const char* labelName, const char* listName) {
  //: A check box before a field where a folder name of one's own is typed, as in "Other: Scans"; short
  row.box = makeCheckBox(this, boxName, tr("Other:"));
  row.name = new QLineEdit(this);
  row.name->setObjectName(latin(nameName));
  row.name->setAccessibleName(row.box->text());
  //: Before the field of extensions that go into the "Other:" folder; short
  row.listLabel = makeLabel(this, labelName, tr("Type:"));
  row.listLabel->setIndent(16);
  row.list = makeLineEdit(this, listName, row.listLabel);

  new FolderNameGuard(row.name, m_desktop);
  // The lambdas keep this address, so row must be a member of the panel, never a local.
  OtherRow* self = &row;
  // textEdited comes only from the person's own editing, not from setText(), so clearing the field
  // in code does not raise the flag.
  connect(row.name, &QLineEdit::textEdited, this,
          [self](const QString& text) { self->emptiedByUser = text.isEmpty(); });
  // Any text, typed or set, lowers the flag: after the person deletes "Scans" and a profile fills
  // in "Photos", a later setText("") no longer counts as the person's doing.
  connect(row.name, &QLineEdit::textChanged, this, [this, self](const QString& text) {
    if (!text.isEmpty()) self->emptiedByUser = false;
    Q_EMIT optionsChanged();
  });
  connect(row.box, &QCheckBox::toggled, this, &TypeConditionPanel::optionsChanged);
  connect(row.list, &QLineEdit::textChanged, this, &TypeConditionPanel::optionsChanged);
}

QString TypeConditionPanel::categoryList(int category) const {
  return m_categories.at(static_cast<std::size_t>(category)).list;
}

// at() throws on an index outside 0 to 4, a negative one included, before the unchecked access to
// the box. The signal goes out even when the list is unchanged, and the store is left alone.
void TypeConditionPanel::setCategoryList(int category, const QString& list) {
  const auto i = static_cast<std::size_t>(category);
  m_categories.at(i).list = list;
  m_categoryBoxes[i]->setToolTip(list);
  Q_EMIT optionsChanged();
}

void TypeConditionPanel::setCategoryName(int category, const QString& name) {
  const auto i = static_cast<std::size_t>(category);
  m_categories.at(i).name = name;
  m_categoryBoxes[i]->setText(name);
  Q_EMIT optionsChanged();
}

bool TypeConditionPanel::otherChecked(int which) const { return other(which).box->isChecked(); }

QString TypeConditionPanel::otherName(int which) const { return other(which).name->text(); }

void TypeConditionPanel::setOtherName(int which, const QString& text) { other(which).name->setText(text); }

QString TypeConditionPanel::otherList(int which) const { return other(which).list->text(); }

void TypeConditionPanel::setOtherList(int which, const QString& text) { other(which).list->setText(text); }

// setText() leaves the cursor at the end, which would scroll a long list to its tail; position 0
// brings its start into view. The tick is not touched.
void TypeConditionPanel::setStoredOther(int which, const QString& name, const QString& list) {
  const OtherRow& row = other(which);
  row.name->setText(name);
  row.list->setText(list);
  row.list->setCursorPosition(0);
}

bool TypeConditionPanel::otherNameEmptiedByUser(int which) const {
  const OtherRow& row = other(which);
  return row.emptiedByUser && row.name->text().isEmpty();
}

QLineEdit* TypeConditionPanel::otherNameField(int which) const { return other(which).name; }

QLineEdit* TypeConditionPanel::otherListField(int which) const { return other(which).list; }

// The every-type box counts here as well, but the "Other:" rows do not; those are asked through
// otherChecked().
bool TypeConditionPanel::anyBuiltInTypeChecked() const {
  for (const QCheckBox* box : m_categoryBoxes) {
    if (box->isChecked()) return true;
  }
  return m_everyTypeBox->isChecked();
}

void TypeConditionPanel::writeOptions(EngineOptions& options) const {
  for (std::size_t i = 0; i < m_categoryBoxes.size(); ++i) {
    options.categories[i] = {m_categoryBoxes[i]->isChecked(), fromQString(m_categories[i].name),
                             fromQString(m_categories[i].list)};
  }
  for (const int which : {1, 2}) {
    const OtherRow& row = other(which);
    options.categories[which == 1 ? Other1 : Other2] = {row.box->isChecked(), fromQString(row.name->text()),
                                                        fromQString(row.list->text())};
  }
  options.everyType = m_everyTypeBox->isChecked();
}

// optionsChanged() fires many times on the way, at least twice for each built-in category, so a
// listener may see a panel that is only partly updated.
void TypeConditionPanel::readOptions(const EngineOptions& options) {
  for (std::size_t i = 0; i < m_categoryBoxes.size(); ++i) {
    const TypeCategory& category = options.categories[i];
    m_categoryBoxes[i]->setChecked(category.checked);
    setCategoryName(static_cast<int>(i), toQString(category.name));
    setCategoryList(static_cast<int>(i), toQString(category.list));
  }
  for (const int which : {1, 2}) {
    const TypeCategory& category = options.categories[which == 1 ? Other1 : Other2];
    other(which).box->setChecked(category.checked);
    // Equal text is not set again, since setText() would move the cursor and drop the field's undo
    // history.
    if (otherName(which) != toQString(category.name)) setOtherName(which, toQString(category.name));
    if (otherList(which) != toQString(category.list)) {
      setOtherList(which, toQString(category.list));
      other(which).list->setCursorPosition(0);
    }
  }
  m_everyTypeBox->setChecked(options.everyType);
}

void TypeConditionPanel::onChangeClicked(int category) {
  const auto i = static_cast<std::size_t>(category);
  std::optional<QString> edited = m_dialog.editList(m_categories[i].name, m_categories[i].list);
  // No value means the lists on screen and in the store both stay as they are; an empty string is
  // a value and would go on.
  if (!edited) return;
  // Kept as the category keeps it, however it was parted and dotted.
  const std::string list = typeListFromTyped(fromQString(*edited));
  setCategoryList(category, toQString(list));
  m_store.WriteSetting(kCategoryValueNames[i], list);
}

}  // namespace orvella
