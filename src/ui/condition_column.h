// The middle column: the panel of the chosen condition above the options
// panel. One condition panel shows at a time; a panel taller than the room
// left scrolls instead of being cut off.
#pragma once

#include <string>

#include "engine/engine_options.h"
#include "platform/desktop.h"
#include "ui/condition.h"
#include "ui/controls.h"

class QScrollArea;

namespace orvella {

class ChangeTypesDialog;
class DateConditionPanel;
class NameConditionPanel;
class NumberConditionPanel;
class OptionsPanel;
class SettingsStore;
class SizeConditionPanel;
class TypeConditionPanel;

class ConditionColumn : public Region {
  Q_OBJECT

 public:
  ConditionColumn(QWidget* parent, Desktop& desktop, SettingsStore& store, ChangeTypesDialog& dialog);

  // Shows the panel of `condition` and returns its mode ("name", "type",
  // "size", "date", "number"); None hides every panel and returns "".
  std::string showCondition(Condition condition);

  NameConditionPanel& namePanel() const { return *m_namePanel; }
  TypeConditionPanel& typePanel() const { return *m_typePanel; }
  SizeConditionPanel& sizePanel() const { return *m_sizePanel; }
  DateConditionPanel& datePanel() const { return *m_datePanel; }
  NumberConditionPanel& numberPanel() const { return *m_numberPanel; }
  OptionsPanel& optionsPanel() const { return *m_optionsPanel; }
  void writeOptions(EngineOptions& options) const;
  // Every panel shows its part of `options`.
  void readOptions(const EngineOptions& options);
  // A number still being typed into an up-down is taken, brought into range.
  void settleTypedNumbers();

  // As wide as the widest panel needs, at least the design width.
  QSize sizeHint() const override;

 Q_SIGNALS:
  void optionsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the scroll bar when the shown panel is taller than the room for it.
  void fitScrollBar();

  QScrollArea* m_scroller = nullptr;
  QWidget* m_panels = nullptr;
  bool m_scrollBarShown = false;
  NameConditionPanel* m_namePanel = nullptr;
  TypeConditionPanel* m_typePanel = nullptr;
  SizeConditionPanel* m_sizePanel = nullptr;
  DateConditionPanel* m_datePanel = nullptr;
  NumberConditionPanel* m_numberPanel = nullptr;
  OptionsPanel* m_optionsPanel = nullptr;
};

}  // namespace orvella
