// The window's side of the commands as plain fields, for tests without a window.
#pragma once

#include <string>
#include <vector>

#include "run/run_view.h"

namespace orvella::test {

// Getters return the fields a test has set, and setters store into them or count the call, so a
// test prepares the state first and looks at the fields afterwards. Nothing is checked or limited
// here.
struct FakeRunView : RunView {
  std::vector<std::string> sources;
  std::string location;
  std::vector<std::string> history;
  bool wordList = false;
  std::vector<std::string> words;
  // The index w of the "other" methods goes straight into these arrays, so it must be 0 to 2.
  bool other[3] = {false, false, false};
  std::string otherNames[3], otherLists[3];
  bool builtInTypeChecked = true;
  std::string numberName;
  int sizeStep = 100, sizeUnit = 1;
  bool move = true;
  // Keeps the focus calls in order, so a test can see repeats as well as the last target.
  std::vector<FocusField> focused;
  // The notice starts as shown so that hiding it is visible; no method here shows it again.
  bool hourglass = false, stopEnabled = false, undoEnabled = false, noticeShown = true;
  std::string undoTip;
  int previewResets = 0;
  std::string status[2];

  int sourceCount() override { return static_cast<int>(sources.size()); }
  // The index must be below sourceCount(); operator[] does not check it.
  std::string sourceAt(int i) override { return sources[static_cast<std::size_t>(i)]; }
  std::string locationText() override { return location; }
  void setLocationText(const std::string& t) override { location = t; }
  // The newest entry goes to the front: adding /a and then /b gives /b, /a. Duplicates stay and
  // there is no limit.
  void addToLocationHistory(const std::string& t) override { history.insert(history.begin(), t); }
  bool wordListSelected() override { return wordList; }
  std::vector<std::string> wordLines() override { return words; }
  void setWordLines(const std::vector<std::string>& l) override { words = l; }
  bool otherChecked(int w) override { return other[w]; }
  std::string otherName(int w) override { return otherNames[w]; }
  void setOtherName(int w, const std::string& t) override { otherNames[w] = t; }
  std::string otherList(int w) override { return otherLists[w]; }
  void setOtherList(int w, const std::string& t) override { otherLists[w] = t; }
  bool anyBuiltInTypeChecked() override { return builtInTypeChecked; }
  std::string numberFolderName() override { return numberName; }
  void setNumberFolderName(const std::string& t) override { numberName = t; }
  int sizeStepPosition() override { return sizeStep; }
  int sizeUnitIndex() override { return sizeUnit; }
  bool moveSelected() override { return move; }
  void focus(FocusField f) override { focused.push_back(f); }
  bool hourglassShown() override { return hourglass; }
  void setHourglass(bool on) override { hourglass = on; }
  void setStopEnabled(bool on) override { stopEnabled = on; }
  void setUndoEnabled(bool on) override { undoEnabled = on; }
  void setUndoTip(const std::string& text) override { undoTip = text; }
  void hidePreviewNotice() override { noticeShown = false; }
  void previewReset() override { ++previewResets; }
  void setStatus(int panel, const std::string& t) override { status[panel] = t; }
  // Does nothing, so no input arrives while a command runs.
  void processEvents() override {}
};

}  // namespace orvella::test
