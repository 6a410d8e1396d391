// Plain stand-ins for the window's two engine seams.
#pragma once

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

  void setStatus(int panel, std::string_view text) override { status[panel].assign(text); }
  void checkpoint() override {
    ++checkpoints;
    if (onCheckpoint) onCheckpoint();
  }
  bool askContinueAfterFolderError(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
};

}  // namespace orvella::test
