#include "ui/date_condition_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/fixed_list_box.h"

namespace orvella {

DateConditionPanel::DateConditionPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(latin("Panel12"));
  //: A level of subfolders for each year of the file's date
  m_byYearBox = makeCheckBox(this, "CheckBox15", tr("by year"), tr("by file date"), true);
  m_byMonthBox = makeCheckBox(this, "CheckBox16", tr("by month"), tr("from Jan. to Dec."), true);
  m_byWeekBox = makeCheckBox(this, "CheckBox17", tr("by week"), tr("from Mon. to Sun."));
  m_byDayBox = makeCheckBox(this, "CheckBox18", tr("by day"), tr("from 1st to 31st"), true);
  //: The hint of "by hour": the hours of a day
  m_byHourBox = makeCheckBox(this, "CheckBox19", tr("by hour"), tr("from 1st to 24th"));
  //: Under "by hour": the hour's folder names also hold the minute
  m_withMinuteBox = makeCheckBox(this, "CheckBox20", tr("include minute"));
  m_withMinuteBox->hide();
  //: Under "include minute": the folder names also hold the second
  m_withSecondBox = makeCheckBox(this, "CheckBox21", tr("include second"));
  m_withSecondBox->hide();
  m_timeKindLabel = makeLabel(this, "Label8", tr("Select a file time type: "));
  // In the order of EngineOptions::fileTimeKind.
  m_timeKindList = new FixedListBox(this, "ComboBox3",
                                    {tr("Creation Time"), tr("Last Access Time"), tr("Last Write Time"),
                                     //: When a photo or film was taken, as its camera wrote it
                                     tr("Date Taken")},
                                    2, m_timeKindLabel, m_timeKindLabel->text());
  //: The levels nest: month folders inside year folders, and so on
  m_groupedBox = makeCheckBox(this, "CheckBox14", tr("Grouped subfolders"));
  //: Folder names write the month as a number ("7")
  m_numberMonthBox =
      makeCheckBox(this, "CheckBox22", tr("Use number Month"), tr("Use number of month and weekday"), true);
  //: Folder names write the month abbreviated ("Jul")
  m_abbrMonthBox =
      makeCheckBox(this, "CheckBox23", tr("Use Abbr. Month"), tr("Abbr. name of month and weekday"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 6, 2, 4);
  column->setSpacing(2);
  for (QCheckBox* box : {m_byYearBox, m_byMonthBox, m_byWeekBox, m_byDayBox, m_byHourBox})
    column->addWidget(box);
  // Indented one indicator's width per level, as the design shows them.
  const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
  auto addIndented = [column](QWidget* box, int by) {
    auto* row = new QHBoxLayout;
    row->addSpacing(by);
    row->addWidget(box, 1);
    column->addLayout(row);
  };
  addIndented(m_withMinuteBox, indent);
  addIndented(m_withSecondBox, 2 * indent);
  column->addSpacing(4);
  column->addWidget(m_timeKindLabel);
  column->addWidget(m_timeKindList);
  column->addSpacing(4);
  for (QCheckBox* box : {m_groupedBox, m_numberMonthBox, m_abbrMonthBox}) column->addWidget(box);
  column->addStretch(1);

  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    connect(box, &QCheckBox::toggled, this, &DateConditionPanel::optionsChanged);
  }
  connect(m_timeKindList, &QComboBox::currentIndexChanged, this, &DateConditionPanel::optionsChanged);
  connect(m_byHourBox, &QCheckBox::toggled, this, &DateConditionPanel::onByHourToggled);
  connect(m_withMinuteBox, &QCheckBox::toggled, this, &DateConditionPanel::onWithMinuteToggled);
  connect(m_numberMonthBox, &QCheckBox::toggled, this, &DateConditionPanel::onNumberMonthToggled);
  connect(m_abbrMonthBox, &QCheckBox::toggled, this, &DateConditionPanel::onAbbrMonthToggled);
}

void DateConditionPanel::writeOptions(EngineOptions& options) const {
  options.fileTimeKind = m_timeKindList->currentIndex();
  options.byYear = m_byYearBox->isChecked();
  options.byMonth = m_byMonthBox->isChecked();
  options.byWeek = m_byWeekBox->isChecked();
  options.byDay = m_byDayBox->isChecked();
  options.byHour = m_byHourBox->isChecked();
  options.withMinute = m_withMinuteBox->isChecked();
  options.withSecond = m_withSecondBox->isChecked();
  options.grouped = m_groupedBox->isChecked();
  options.numberMonth = m_numberMonthBox->isChecked();
  options.abbrMonth = m_abbrMonthBox->isChecked();
}

void DateConditionPanel::readOptions(const EngineOptions& options) {
  setFileTimeKind(options.fileTimeKind);
  m_byYearBox->setChecked(options.byYear);
  m_byMonthBox->setChecked(options.byMonth);
  m_byWeekBox->setChecked(options.byWeek);
  m_byDayBox->setChecked(options.byDay);
  m_byHourBox->setChecked(options.byHour);
  m_withMinuteBox->setChecked(options.withMinute);
  m_withSecondBox->setChecked(options.withSecond);
  m_groupedBox->setChecked(options.grouped);
  // Each clears the other as it is ticked: the one ticked last stays.
  m_numberMonthBox->setChecked(options.numberMonth);
  m_abbrMonthBox->setChecked(options.abbrMonth);
}

int DateConditionPanel::fileTimeKind() const { return m_timeKindList->currentIndex(); }

void DateConditionPanel::setFileTimeKind(int kind) {
  if (kind >= 0 && kind < m_timeKindList->count()) m_timeKindList->setCurrentIndex(kind);
}

void DateConditionPanel::onByHourToggled(bool on) {
  if (on) {
    m_withMinuteBox->show();
  } else {
    m_withMinuteBox->hide();
    m_withSecondBox->hide();
  }
}

void DateConditionPanel::onWithMinuteToggled(bool on) { m_withSecondBox->setVisible(on); }

void DateConditionPanel::onNumberMonthToggled(bool on) {
  if (on) m_abbrMonthBox->setChecked(false);
}

void DateConditionPanel::onAbbrMonthToggled(bool on) {
  if (on) m_numberMonthBox->setChecked(false);
}

}  // namespace orvella
