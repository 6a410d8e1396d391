#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fakes.h"
#include "support/journal_file.h"
#include "support/temp_dir.h"

namespace orvella::test {

// A real folder tree with "in/" and "out/", and an engine in a real run by
// type (music and documents ticked) or by whatever a test sets.
struct EngineFixture : ::testing::Test {
  TempDir dir;
  RunState state;
  FixedOptions opts;
  RecordingHost host;
  Engine engine{state, opts, host};

  EngineFixture() {
    dir.mkdir("in");
    dir.mkdir("out");
    state.ClassificationMode = "type";
    state.ResultRoot = dir / "out/";
    opts.value.categories[Music].checked = true;
    opts.value.categories[Document].checked = true;
    state.Journal.begin(dir / "undo.udo", true);
  }
  // Source, destination, source, ... of the transfers in the journal on disk.
  std::vector<std::string> journalPairs() {
    state.Journal.flush();
    std::vector<std::string> flat;
    for (const auto& [source, destination] : test::journalPairs(dir / "undo.udo")) {
      flat.push_back(source);
      flat.push_back(destination);
    }
    return flat;
  }
};

}  // namespace orvella::test
