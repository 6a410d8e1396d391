// What the engine needs from whoever shows it: status texts, a checkpoint
// where pending window events may run, and the one question it asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvella {

class EngineHost {
 public:
  virtual ~EngineHost() = default;
  // The item or phase: head + tail ("File: " and a path), joined by the
  // host. Cheap to call per item: the window keeps the last text and paints
  // it at its next repaint.
  virtual void setStatus(int panel, std::string_view head, std::string_view tail) = 0;
  void setStatus(int panel, std::string_view text) { setStatus(panel, text, {}); }
  // Panel 1, the running counts: "Files: <items>, <label><categories>". The
  // window keeps the numbers and makes the text only when it paints.
  virtual void setCounts(std::int64_t items, std::string_view label, std::int64_t categories) = 0;
  // Called between items. The window processes pending events here, at most
  // every ~16 ms, and only looks at the clock otherwise. True when events
  // ran, so options may have changed since the last item.
  virtual bool checkpoint() = 0;
  // "Can not create new folder: <folder>, continue?" titled "Error". Yes = true.
  // The question may let events run, as a checkpoint does.
  virtual bool askContinueAfterFolderError(const std::string& text) = 0;
  // The preview tree got new nodes (the view refreshes at its next checkpoint).
  virtual void previewChanged() {}
  // Shows now what was handed over for the next checkpoint: before a
  // closing message, the window is in its final state.
  virtual void flush() {}
  // A pass starts: the running counts of setCounts() go towards `total`
  // items, or towards no known total when it is negative.
  virtual void beginProgress(std::int64_t /*total*/) {}
  virtual void endProgress() {}

  // Items one by one as each ends, for a host that lists them (the command
  // line's output); others say no and the engine builds nothing for them.
  // A move to another file system ends when its batch is durable.
  enum class ItemAction : std::uint8_t { Moved, Copied, Skipped, Failed, Planned };
  virtual bool listsItems() const { return false; }
  virtual void itemDone(ItemAction /*action*/, std::string_view /*source*/, std::string_view /*destination*/,
                        std::string_view /*reason*/) {}
};

}  // namespace orvella
