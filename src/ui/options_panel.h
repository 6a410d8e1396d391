// "[More Options]" under the condition panels: move or copy, whether a
// photo's companions go with it, what becomes of a file whose name is taken
// by one of the same bytes, what the walk takes and leaves, the preview
// limit, and the file-type filter row with its presets and the person's
// own "Custom Files" list.
#pragma once

#include <functional>

#include "engine/engine_options.h"
#include "platform/desktop.h"
#include "ui/controls.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace orvella {

class FixedListBox;

class OptionsPanel : public Region {
  Q_OBJECT

 public:
  // `categoryList` gives a built-in category's current list for its preset.
  OptionsPanel(QWidget* parent, Desktop& desktop, std::function<QString(int)> categoryList);

  bool moveSelected() const;
  // Under the size condition folders cannot be classified: both folder
  // options are cleared and ticking one is refused with a message.
  void refuseFolderOptions(bool refused);
  // The filter row is hidden under the type condition; its presets show
  // from the first chosen condition on.
  void setFilterRowShown(bool shown);

  const QString& customTypeList() const { return m_customTypeList; }
  void setCustomTypeList(const QString& list) { m_customTypeList = list; }
  // The filter's list as start-up sets it, shown from its start.
  void setFilterText(const QString& list);
  bool customPresetShown() const;
  bool filterChecked() const;
  QString filterText() const;
  // The person emptied the "Custom Files" list: the stored one goes at shutdown.
  bool customListEmptiedByUser() const { return m_customEmptiedByUser && m_customTypeList.isEmpty(); }
  void writeOptions(EngineOptions& options) const;
  // Shows `options`; under the size condition the folder options stay
  // cleared, without the message a click gets.
  void readOptions(const EngineOptions& options);

 Q_SIGNALS:
  void optionsChanged();

 private:
  void onFolderOptionToggled(QCheckBox* box, bool on);
  void onPresetActivated(int index);
  void onFilterTextChanged(const QString& text);
  void onFilterTextEdited(const QString& text);

  Desktop& m_desktop;
  std::function<QString(int)> m_categoryList;
  QString m_customTypeList;
  bool m_folderOptionsRefused = false;
  bool m_customEmptiedByUser = false;

  QLabel* m_heading = nullptr;
  QCheckBox* m_moveBox = nullptr;
  QCheckBox* m_companionsBox = nullptr;
  QLabel* m_identicalLabel = nullptr;
  FixedListBox* m_identicalChoice = nullptr;
  QCheckBox* m_includeSubfoldersBox = nullptr;
  QCheckBox* m_includeFolderNameBox = nullptr;
  QCheckBox* m_onlySubfoldersBox = nullptr;
  QCheckBox* m_excludeShortcutBox = nullptr;
  QCheckBox* m_excludeFolderInfoBox = nullptr;
  QCheckBox* m_excludeThumbsBox = nullptr;
  QCheckBox* m_limitPreviewBox = nullptr;
  QSpinBox* m_previewLimitBox = nullptr;
  QCheckBox* m_filterBox = nullptr;
  FixedListBox* m_presetList = nullptr;
  QLineEdit* m_filterEdit = nullptr;
};

}  // namespace orvella
