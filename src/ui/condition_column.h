// The middle column: the panel of the chosen condition above the options
// panel. One condition panel shows at a time; a panel taller than the room
// left scrolls instead of being cut off, and a column too short for the
// options panel and a few lines above it scrolls as a whole.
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
  // Shows the condition panel's scroll bar when the panel is taller than the
  // room for it, or the whole column's when even a few lines have no room.
  void fitScrollBars();

  QScrollArea* m_columnScroller = nullptr;  // the whole column, when it is very short
  QFrame* m_inside = nullptr;               // what it scrolls: the condition and options panels
  QScrollArea* m_scroller = nullptr;        // the condition panel
  QWidget* m_panels = nullptr;
  bool m_columnScrolls = false;
  bool m_scrollBarShown = false;  // the condition panel's
  NameConditionPanel* m_namePanel = nullptr;
  TypeConditionPanel* m_typePanel = nullptr;
  SizeConditionPanel* m_sizePanel = nullptr;
  DateConditionPanel* m_datePanel = nullptr;
  NumberConditionPanel* m_numberPanel = nullptr;
  OptionsPanel* m_optionsPanel = nullptr;
};

}  // namespace orvella
