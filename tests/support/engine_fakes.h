// Plain stand-ins for the window's two engine seams.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_host.h"
#include "engine/engine_options.h"

namespace orvella::test {

struct FixedOptions : OptionsSource {
  EngineOptions value;
  FixedOptions() {
    const char* names[] = {"Music files", "Image files", "Vedio files", "Program files", "Document file"};
    const char* lists[] = {"mp3;wma;wav;mid;midi;ac3;ape;ram", "bmp;jpg;jpeg;gif;tif;tiff;png;psd;ico",
                           "avi;mpg;mpeg;asf;wmv;rm;rmvb;mkv;vob", "exe;rar;zip;iso;chm",
                           "txt;doc;pdf;xls;ppt;pps;htm;html;mht"};
    for (int i = 0; i < 5; ++i) value.categories[i] = {false, names[i], lists[i]};
  }
  const EngineOptions& options() override { return value; }
};

struct RecordingHost : EngineHost {
  std::string status[2];
  std::vector<std::string> questions;
  bool answer = true;
  int checkpoints = 0;
  // Runs at a checkpoint, as a button pressed while a pass runs would.
  std::function<void()> onCheckpoint;

  void setStatus(int panel, std::string_view head, std::string_view tail) override {
    status[panel].assign(head);
    status[panel].append(tail);
  }
  void setCounts(std::int64_t items, std::string_view label, std::int64_t categories) override {
    status[1] = "Files: " + std::to_string(items) + ", ";
    status[1].append(label);
    status[1] += std::to_string(categories);
  }
  // Reports that events ran each time: the engine must then take options
  // changed by a test (here or between calls) from the next item on.
  bool checkpoint() override {
    ++checkpoints;
    if (onCheckpoint) onCheckpoint();
    return true;
  }
  bool askContinueAfterFolderError(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
};

}  // namespace orvella::test
