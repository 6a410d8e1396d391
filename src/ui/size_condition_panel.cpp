#include "ui/size_condition_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/qt_text.h"
#include "ui/controls.h"
#include "ui/fixed_list_box.h"
#include "ui/up_down_box.h"

namespace orvella {

namespace {
// The units the list offers, in its order: the engine takes the word.
constexpr const char* kUnits[] = {"byte", "KB", "MB", "GB"};
}  // namespace

SizeConditionPanel::SizeConditionPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(latin("Panel11"));
  m_stepLabel = makeLabel(this, "Label6", "Specify step of file size: ");
  m_stepBox = new UpDownBox(this, "UpDown2", "Edit7", 1, 32767, 100, m_stepLabel->text());
  m_stepLabel->setBuddy(m_stepBox);
  // The label says what both are for: the step and its unit.
  m_unitList = new FixedListBox(this, "ComboBox2", {kUnits[0], kUnits[1], kUnits[2], kUnits[3]}, 1,
                                m_stepLabel, m_stepLabel->text());

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 10, 2, 4);
  grid->addWidget(m_stepLabel, 0, 0, 1, 2);
  grid->addWidget(m_stepBox, 1, 0);
  grid->addWidget(m_unitList, 1, 1);
  grid->setRowStretch(2, 1);

  connect(m_stepBox, &QSpinBox::valueChanged, this, &SizeConditionPanel::optionsChanged);
  connect(m_unitList, &QComboBox::currentIndexChanged, this, &SizeConditionPanel::optionsChanged);
}

int SizeConditionPanel::stepPosition() const { return m_stepBox->value(); }

int SizeConditionPanel::unitIndex() const { return m_unitList->currentIndex(); }

void SizeConditionPanel::writeOptions(EngineOptions& options) const {
  options.sizeStep = m_stepBox->value();
  const int unit = m_unitList->currentIndex();
  if (unit >= 0 && unit < static_cast<int>(std::size(kUnits))) options.sizeUnit = kUnits[unit];
}

void SizeConditionPanel::readOptions(const EngineOptions& options) {
  m_stepBox->setValue(options.sizeStep);
  for (std::size_t unit = 0; unit < std::size(kUnits); ++unit) {
    if (QString::fromLatin1(kUnits[unit]).compare(toQString(options.sizeUnit), Qt::CaseInsensitive) == 0) {
      m_unitList->setCurrentIndex(static_cast<int>(unit));
    }
  }
}

}  // namespace orvella
