/*
 * Answers the run commands by passing each call on to the window region that owns the control,
 * converting between std::string and QString on the way. The getters read the controls at the
 * moment of the call, so two calls may differ if the person edits in between. Only the hourglass
 * flag is state that these functions change in the object itself. The regions are held by
 * reference and must outlive the view, whose destructor takes back a wait cursor still showing.
 */
#include "ui/window_run_view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>

#include "platform/qt_text.h"
#include "ui/command_actions.h"
#include "ui/condition_column.h"
#include "ui/name_condition_panel.h"
#include "ui/number_condition_panel.h"
#include "ui/options_panel.h"
#include "ui/preview_pane.h"
#include "ui/result_location_row.h"
#include "ui/size_condition_panel.h"
#include "ui/source_list_pane.h"
#include "ui/type_condition_panel.h"
#include "ui/window_engine_host.h"

namespace orvella {

// The override cursor belongs to the whole application, so one left on here would outlast the
// view. If the hourglass is already off, the call does nothing.
WindowRunView::~WindowRunView() { setHourglass(false); }

int WindowRunView::sourceCount() { return m_regions.sources.count(); }

std::string WindowRunView::sourceAt(int index) { return m_regions.sources.pathAt(index); }

std::string WindowRunView::locationText() { return fromQString(m_regions.location.text()); }

void WindowRunView::setLocationText(const std::string& text) { m_regions.location.setText(toQString(text)); }

void WindowRunView::addToLocationHistory(const std::string& text) {
  m_regions.location.addToHistory(toQString(text));
}

bool WindowRunView::wordListSelected() { return m_regions.conditions.namePanel().wordListSelected(); }

std::vector<std::string> WindowRunView::wordLines() { return m_regions.conditions.namePanel().wordLines(); }

void WindowRunView::setWordLines(const std::vector<std::string>& lines) {
  m_regions.conditions.namePanel().setWordLines(lines);
}

bool WindowRunView::otherChecked(int which) { return m_regions.conditions.typePanel().otherChecked(which); }

// The number goes to the panel unchanged; focus() uses 1 and 2 for the two pairs of fields.
std::string WindowRunView::otherName(int which) {
  return fromQString(m_regions.conditions.typePanel().otherName(which));
}

void WindowRunView::setOtherName(int which, const std::string& text) {
  m_regions.conditions.typePanel().setOtherName(which, toQString(text));
}

std::string WindowRunView::otherList(int which) {
  return fromQString(m_regions.conditions.typePanel().otherList(which));
}

void WindowRunView::setOtherList(int which, const std::string& text) {
  m_regions.conditions.typePanel().setOtherList(which, toQString(text));
}

bool WindowRunView::anyBuiltInTypeChecked() {
  return m_regions.conditions.typePanel().anyBuiltInTypeChecked();
}

std::string WindowRunView::numberFolderName() {
  return fromQString(m_regions.conditions.numberPanel().folderNameField()->text());
}

void WindowRunView::setNumberFolderName(const std::string& text) {
  m_regions.conditions.numberPanel().folderNameField()->setText(toQString(text));
}

int WindowRunView::sizeStepPosition() { return m_regions.conditions.sizePanel().stepPosition(); }

int WindowRunView::sizeUnitIndex() { return m_regions.conditions.sizePanel().unitIndex(); }

bool WindowRunView::moveSelected() { return m_regions.conditions.optionsPanel().moveSelected(); }

// Each field has its own case and there is no default, so a value added to FocusField moves no
// focus until it gets a case here.
void WindowRunView::focus(FocusField field) {
  TypeConditionPanel& types = m_regions.conditions.typePanel();
  switch (field) {
    case FocusField::ResultLocation:
      m_regions.location.focusLocation();
      break;
    case FocusField::WordList:
      m_regions.conditions.namePanel().focusWordList();
      break;
    case FocusField::Other1Name:
      types.otherNameField(1)->setFocus();
      break;
    case FocusField::Other1List:
      types.otherListField(1)->setFocus();
      break;
    case FocusField::Other2Name:
      types.otherNameField(2)->setFocus();
      break;
    case FocusField::Other2List:
      types.otherListField(2)->setFocus();
      break;
    case FocusField::NumberName:
      m_regions.conditions.numberPanel().folderNameField()->setFocus();
      break;
  }
}

void WindowRunView::setHourglass(bool on) {
  // Qt keeps override cursors on a stack. Without this check, two calls with true would push
  // twice, and a single call with false would leave the wait cursor showing.
  if (on == m_hourglass) return;
  m_hourglass = on;
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void WindowRunView::setStopEnabled(bool on) { m_regions.commands.setStoppable(on); }

void WindowRunView::setUndoEnabled(bool on) { m_regions.commands.setUndoTarget(on); }

// Only ends the running state; nothing in this class sets it to true.
void WindowRunView::showCommandEnded() { m_regions.commands.setRunning(false); }

void WindowRunView::setUndoTip(const std::string& text) {
  m_regions.commands.setUndoTargetText(toQString(text));
}

void WindowRunView::hidePreviewNotice() { m_regions.preview.hideNotice(); }

void WindowRunView::previewReset() { m_regions.preview.reset(); }

void WindowRunView::setStatus(int panel, const std::string& text) { m_regions.host.showNow(panel, text); }

// Handlers of waiting clicks and key presses run before this returns, so a caller must expect
// controls, and whatever those handlers change, to differ afterwards.
void WindowRunView::processEvents() { QCoreApplication::processEvents(); }

}  // namespace orvella
