#include "ui/size_condition_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/qt_text.h"
#include "ui/controls.h"
#include "ui/fixed_list_box.h"
#include "ui/up_down_box.h"

namespace orvella {

namespace {
// The units the list offers, in its order: the engine takes the word, the
// list shows it in the person's language.
constexpr const char* kUnits[] = {"byte", "KB", "MB", "GB"};
constexpr const char* kShownUnits[] = {
    //: A unit of file size in the size condition's list
    QT_TRANSLATE_NOOP("orvella::SizeConditionPanel", "byte"),
    //: Kilobytes
    QT_TRANSLATE_NOOP("orvella::SizeConditionPanel", "KB"),
    //: Megabytes
    QT_TRANSLATE_NOOP("orvella::SizeConditionPanel", "MB"),
    //: Gigabytes
    QT_TRANSLATE_NOOP("orvella::SizeConditionPanel", "GB"),
};
static_assert(std::size(kShownUnits) == std::size(kUnits));
}  // namespace

SizeConditionPanel::SizeConditionPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(latin("Panel11"));
  m_stepLabel = makeLabel(this, "Label6", tr("Specify step of file size: "));
  m_stepBox = new UpDownBox(this, "UpDown2", "Edit7", 1, 32767, 100, m_stepLabel->text());
  m_stepLabel->setBuddy(m_stepBox);
  // The label says what both are for: the step and its unit.
  QStringList units;
  for (const char* unit : kShownUnits) units << tr(unit);
  m_unitList = new FixedListBox(this, "ComboBox2", units, 1, m_stepLabel, m_stepLabel->text());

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
