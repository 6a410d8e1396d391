// The "by file date" condition: which parts of the date make the levels,
// which of the file's times is read, and how months are written.
#pragma once

#include <QFrame>

#include "engine/engine_options.h"

class QCheckBox;
class QLabel;

namespace orvella {

class FixedListBox;

class DateConditionPanel : public QFrame {
  Q_OBJECT

 public:
  explicit DateConditionPanel(QWidget* parent);

  void writeOptions(EngineOptions& options) const;
  void readOptions(const EngineOptions& options);
  // Which time the levels are made from: the entry of the time type list,
  // kept between uses of the program.
  int fileTimeKind() const;
  void setFileTimeKind(int kind);

 Q_SIGNALS:
  void optionsChanged();

 private:
  // Minute and second only mean something under the hour: they show under
  // it and hide with it, keeping their ticks.
  void onByHourToggled(bool on);
  void onWithMinuteToggled(bool on);
  // A month is written as a number or abbreviated, never both.
  void onNumberMonthToggled(bool on);
  void onAbbrMonthToggled(bool on);

  QCheckBox* m_byYearBox = nullptr;
  QCheckBox* m_byMonthBox = nullptr;
  QCheckBox* m_byWeekBox = nullptr;
  QCheckBox* m_byDayBox = nullptr;
  QCheckBox* m_byHourBox = nullptr;
  QCheckBox* m_withMinuteBox = nullptr;
  QCheckBox* m_withSecondBox = nullptr;
  QLabel* m_timeKindLabel = nullptr;
  FixedListBox* m_timeKindList = nullptr;
  QCheckBox* m_groupedBox = nullptr;
  QCheckBox* m_numberMonthBox = nullptr;
  QCheckBox* m_abbrMonthBox = nullptr;
};

}  // namespace orvella
