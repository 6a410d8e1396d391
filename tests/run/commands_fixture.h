#pragma once

#include <gtest/gtest.h>

#include "platform/line_file.h"
#include "run/commands.h"
#include "support/engine_fakes.h"
#include "support/fake_run_view.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace orvella::test {

struct CommandsFixture : ::testing::Test {
  TempDir dir;
  RunState state;
  FakeRunView view;
  ScriptedDesktop desktop;
  FixedOptions opts;
  RecordingHost host;
  Commands commands{state, view, desktop, opts, host};

  CommandsFixture() {
    state.DataFolder = dir.mkdir("data") + "/";
    state.ClassificationMode = "type";
    opts.value.categories[Music].checked = true;
    opts.value.categories[Image].checked = true;
    dir.mkdir("in");
    view.location = dir / "out";
  }
  std::vector<std::string> journal() const {
    std::vector<std::string> l;
    lines::load(state.DataFolder + "undo.udo", l);
    return l;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& b : desktop.boxes) t.push_back(b.text);
    return t;
  }
};

}  // namespace orvella::test
