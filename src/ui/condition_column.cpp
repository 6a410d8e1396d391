#include "ui/condition_column.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/date_condition_panel.h"
#include "ui/name_condition_panel.h"
#include "ui/number_condition_panel.h"
#include "ui/options_panel.h"
#include "ui/size_condition_panel.h"
#include "ui/type_condition_panel.h"

namespace orvella {

namespace {
constexpr int kDesignWidth = 175;
}

ConditionColumn::ConditionColumn(QWidget* parent, Desktop& desktop, SettingsStore& store,
                                 ChangeTypesDialog& dialog)
    : Region(parent, "Panel7", QSize(kDesignWidth, 0)) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(1, 1, 1, 1);
  m_columnScroller = new QScrollArea(this);
  m_columnScroller->setFrameShape(QFrame::NoFrame);
  m_columnScroller->setWidgetResizable(true);
  m_columnScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_columnScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_columnScroller->viewport()->setAutoFillBackground(false);
  m_inside = new QFrame(m_columnScroller);
  QFrame* inner = m_inside;
  inner->setObjectName(latin("Panel8"));
  inner->setAutoFillBackground(false);
  m_columnScroller->setWidget(inner);
  outer->addWidget(m_columnScroller);

  m_scroller = new QScrollArea(inner);
  m_scroller->setFrameShape(QFrame::NoFrame);
  m_scroller->setWidgetResizable(true);
  m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroller->viewport()->setAutoFillBackground(false);
  m_panels = new QWidget(m_scroller);
  QWidget* panels = m_panels;
  panels->setAutoFillBackground(false);
  auto* stack = new QVBoxLayout(panels);
  stack->setContentsMargins(0, 0, 0, 0);

  m_namePanel = new NameConditionPanel(panels, desktop);
  m_typePanel = new TypeConditionPanel(panels, desktop, store, dialog);
  m_sizePanel = new SizeConditionPanel(panels);
  m_datePanel = new DateConditionPanel(panels);
  m_numberPanel = new NumberConditionPanel(panels, desktop);
  for (QFrame* panel : {static_cast<QFrame*>(m_namePanel), static_cast<QFrame*>(m_typePanel),
                        static_cast<QFrame*>(m_sizePanel), static_cast<QFrame*>(m_datePanel),
                        static_cast<QFrame*>(m_numberPanel)}) {
    stack->addWidget(panel);
    // Until the first condition is chosen the date panel shows.
    if (panel != m_datePanel) panel->hide();
  }
  m_scroller->setWidget(panels);

  m_optionsPanel =
      new OptionsPanel(inner, desktop, [this](int category) { return m_typePanel->categoryList(category); });
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_scroller, 1);
  column->addWidget(m_optionsPanel);

  // The scroll bars are decided here from the heights alone, so the
  // column's width (which makes room for a bar) never feeds back into them.
  m_columnScroller->installEventFilter(this);
  m_panels->installEventFilter(this);
  m_optionsPanel->installEventFilter(this);

  connect(m_namePanel, &NameConditionPanel::optionsChanged, this, &ConditionColumn::optionsChanged);
  connect(m_typePanel, &TypeConditionPanel::optionsChanged, this, &ConditionColumn::optionsChanged);
  connect(m_sizePanel, &SizeConditionPanel::optionsChanged, this, &ConditionColumn::optionsChanged);
  connect(m_datePanel, &DateConditionPanel::optionsChanged, this, &ConditionColumn::optionsChanged);
  connect(m_numberPanel, &NumberConditionPanel::optionsChanged, this, &ConditionColumn::optionsChanged);
  connect(m_optionsPanel, &OptionsPanel::optionsChanged, this, &ConditionColumn::optionsChanged);
}

std::string ConditionColumn::showCondition(Condition condition) {
  for (QFrame* panel : {static_cast<QFrame*>(m_namePanel), static_cast<QFrame*>(m_typePanel),
                        static_cast<QFrame*>(m_sizePanel), static_cast<QFrame*>(m_datePanel),
                        static_cast<QFrame*>(m_numberPanel)}) {
    panel->hide();
  }
  // The type condition has its own lists, so the filter row goes with it;
  // the size condition cannot weigh folders.
  m_optionsPanel->refuseFolderOptions(condition == Condition::Size);
  m_optionsPanel->setFilterRowShown(condition != Condition::Type);
  switch (condition) {
    case Condition::Name:
      m_namePanel->show();
      break;
    case Condition::Type:
      m_typePanel->show();
      break;
    case Condition::Size:
      m_sizePanel->show();
      break;
    case Condition::Date:
      m_datePanel->show();
      break;
    case Condition::Number:
      m_numberPanel->show();
      break;
    case Condition::None:
      break;
  }
  return std::string(modeOf(condition));
}

bool ConditionColumn::eventFilter(QObject* watched, QEvent* event) {
  const bool resized = watched == m_columnScroller && event->type() == QEvent::Resize;
  const bool contentChanged =
      (watched == m_panels || watched == m_optionsPanel) && event->type() == QEvent::LayoutRequest;
  if (resized || contentChanged) fitScrollBars();
  return Region::eventFilter(watched, event);
}

void ConditionColumn::fitScrollBars() {
  // The options panel keeps its place under the condition panel, which
  // scrolls in the room left above it, as long as that room holds a few
  // lines. A column shorter than that (a small screen, a large font)
  // scrolls as a whole instead, the condition panel at its full height:
  // one scroll bar at a time, and every control within reach.
  const int room = m_columnScroller->height();
  const int options = m_optionsPanel->sizeHint().height();
  const int panels = m_panels->minimumSizeHint().height();
  const bool wholeColumn = room < options + m_scroller->minimumSizeHint().height();
  const bool conditionPanel = !wholeColumn && panels > room - options;
  m_inside->setMinimumHeight(wholeColumn ? options + panels : 0);
  if (wholeColumn == m_columnScrolls && conditionPanel == m_scrollBarShown) return;
  m_columnScrolls = wholeColumn;
  m_scrollBarShown = conditionPanel;
  m_columnScroller->setVerticalScrollBarPolicy(wholeColumn ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  m_scroller->setVerticalScrollBarPolicy(conditionPanel ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  updateGeometry();
}

void ConditionColumn::settleTypedNumbers() {
  for (QSpinBox* box : findChildren<QSpinBox*>()) box->interpretText();
}

void ConditionColumn::writeOptions(EngineOptions& options) const {
  m_namePanel->writeOptions(options);
  m_typePanel->writeOptions(options);
  m_sizePanel->writeOptions(options);
  m_datePanel->writeOptions(options);
  m_numberPanel->writeOptions(options);
  m_optionsPanel->writeOptions(options);
}

void ConditionColumn::readOptions(const EngineOptions& options) {
  m_namePanel->readOptions(options);
  m_typePanel->readOptions(options);
  m_sizePanel->readOptions(options);
  m_datePanel->readOptions(options);
  m_numberPanel->readOptions(options);
  m_optionsPanel->readOptions(options);
}

QSize ConditionColumn::sizeHint() const {
  // Hidden panels count too, so the column keeps its width from one
  // condition to the next; a panel taller than the room left gets a scroll
  // bar, or the whole column does, and the column widens by it.
  const int scrollBar = m_scroller->verticalScrollBar()->sizeHint().width();
  int widest = m_optionsPanel->minimumSizeHint().width();
  for (const QWidget* panel :
       {static_cast<const QWidget*>(m_namePanel), static_cast<const QWidget*>(m_typePanel),
        static_cast<const QWidget*>(m_sizePanel), static_cast<const QWidget*>(m_datePanel),
        static_cast<const QWidget*>(m_numberPanel)}) {
    widest = std::max(widest, panel->minimumSizeHint().width() + (m_scrollBarShown ? scrollBar : 0));
  }
  if (m_columnScrolls) widest += scrollBar;
  const int edges = 2 * frameWidth() + 2;
  // The condition panel above the options panel, as the column shows them
  // when it is tall enough.
  const int height = m_scroller->sizeHint().height() + m_optionsPanel->sizeHint().height() + edges;
  return {std::max(kDesignWidth, widest + edges), height};
}

}  // namespace orvella
