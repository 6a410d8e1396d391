// What the Run, Preview, Stop and Undo commands read and change in the
// window, answered from its regions.
#pragma once

#include <functional>

#include "run/run_view.h"

namespace orvella {

class ConditionColumn;
class PreviewPane;
class CommandActions;
class ResultLocationRow;
class SourceListPane;
class WindowEngineHost;

class WindowRunView : public RunView {
 public:
  struct Regions {
    SourceListPane& sources;
    ResultLocationRow& location;
    ConditionColumn& conditions;
    CommandActions& commands;  // Stop and Undo: whether they can act, and Undo's hint
    PreviewPane& preview;
    WindowEngineHost& host;  // the status bar, through the engine's pending texts
  };
  explicit WindowRunView(Regions regions) : m_regions(regions) {}
  ~WindowRunView() override;

  int sourceCount() override;
  std::string sourceAt(int index) override;
  std::string locationText() override;
  void setLocationText(const std::string& text) override;
  void addToLocationHistory(const std::string& text) override;
  bool wordListSelected() override;
  std::vector<std::string> wordLines() override;
  void setWordLines(const std::vector<std::string>& lines) override;
  bool otherChecked(int which) override;
  std::string otherName(int which) override;
  void setOtherName(int which, const std::string& text) override;
  std::string otherList(int which) override;
  void setOtherList(int which, const std::string& text) override;
  bool anyBuiltInTypeChecked() override;
  std::string numberFolderName() override;
  void setNumberFolderName(const std::string& text) override;
  int sizeStepPosition() override;
  int sizeUnitIndex() override;
  bool moveSelected() override;
  std::optional<std::int64_t> previewedCount() override {
    return m_previewedCount ? m_previewedCount() : std::nullopt;
  }
  // The window knows what its last preview counted, and for which choices.
  void answerPreviewedCount(std::function<std::optional<std::int64_t>()> answer) {
    m_previewedCount = std::move(answer);
  }
  void focus(FocusField field) override;
  bool hourglassShown() override { return m_hourglass; }
  void setHourglass(bool on) override;
  void setStopEnabled(bool on) override;
  void setUndoEnabled(bool on) override;
  void showCommandEnded() override;
  void setUndoTip(const std::string& text) override;
  void hidePreviewNotice() override;
  void previewReset() override;
  void setStatus(int panel, const std::string& text) override;
  void processEvents() override;

 private:
  Regions m_regions;
  bool m_hourglass = false;
  std::function<std::optional<std::int64_t>()> m_previewedCount;
};

}  // namespace orvella
