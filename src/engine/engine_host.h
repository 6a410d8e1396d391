// What the engine needs from whoever shows it: status texts, a checkpoint
// where pending window events may run, and the one question it asks.
#pragma once

#include <string>
#include <string_view>

namespace orvella {

class EngineHost {
 public:
  virtual ~EngineHost() = default;
  // panel 0: the item or phase; panel 1: the running counts. Cheap to call
  // per item: the window applies the last text at its next repaint.
  virtual void setStatus(int panel, std::string_view text) = 0;
  // Called between items. The window processes pending events here, at most
  // every ~16 ms, and only looks at the clock otherwise.
  virtual void checkpoint() = 0;
  // "Can not create new folder: <folder>, continue?" titled "Error". Yes = true.
  virtual bool askContinueAfterFolderError(const std::string& text) = 0;
  // The preview tree got new nodes (the view refreshes at its next checkpoint).
  virtual void previewChanged() {}
};

}  // namespace orvella
