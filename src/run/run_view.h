// What the Run, Preview, Stop and Undo commands read and change in the main
// window. The window implements it over its controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvella {

// The fields the commands give the keyboard focus to.
enum class FocusField {
  ResultLocation,
  WordList,
  Other1Name,
  Other1List,
  Other2Name,
  Other2List,
  NumberName
};

class RunView {
 public:
  virtual ~RunView() = default;

  // Source list (ListView1), read anew at every step.
  virtual int sourceCount() = 0;
  virtual std::string sourceAt(int index) = 0;

  // Result location (ComboBox4).
  virtual std::string locationText() = 0;
  virtual void setLocationText(const std::string& text) = 0;
  virtual void addToLocationHistory(const std::string& text) = 0;

  // Name mode by word list (RadioButton8, Memo1).
  virtual bool wordListSelected() = 0;
  virtual std::vector<std::string> wordLines() = 0;
  virtual void setWordLines(const std::vector<std::string>& lines) = 0;

  // "Other:" categories and the number mode name: texts written back.
  virtual bool otherChecked(int which) = 0;  // 1: CheckBox11, 2: CheckBox12
  virtual std::string otherName(int which) = 0;
  virtual void setOtherName(int which, const std::string& text) = 0;
  virtual std::string otherList(int which) = 0;
  virtual void setOtherList(int which, const std::string& text) = 0;
  virtual bool anyBuiltInTypeChecked() = 0;  // CheckBox6..10 or CheckBox13
  virtual std::string numberFolderName() = 0;
  virtual void setNumberFolderName(const std::string& text) = 0;
  virtual int sizeStepPosition() = 0;  // UpDown2
  virtual int sizeUnitIndex() = 0;     // ComboBox2
  virtual bool moveSelected() = 0;     // CheckBox3
  // How many items the last preview counted, when it saw every item and
  // the choices (sources and location among them) are still the same.
  virtual std::optional<std::int64_t> previewedCount() { return std::nullopt; }

  virtual void focus(FocusField field) = 0;

  // Busy state and buttons.
  virtual bool hourglassShown() = 0;
  virtual void setHourglass(bool on) = 0;
  virtual void setStopEnabled(bool on) = 0;
  virtual void setUndoEnabled(bool on) = 0;
  // The command has done its work and only says so now: the buttons show
  // what can be done next while its closing box is open.
  virtual void showCommandEnded() {}
  // Which run Undo takes back next ("2026-12-16 20:41, 3 items moved to
  // /home/me/out"), empty when none.
  virtual void setUndoTip(const std::string& /*text*/) {}

  // Preview area.
  virtual void hidePreviewNotice() = 0;  // Panel15
  virtual void previewReset() = 0;       // the tree view follows the preview tree anew

  virtual void setStatus(int panel, const std::string& text) = 0;
  // Let pending window events run once, now.
  virtual void processEvents() = 0;
};

}  // namespace orvella
