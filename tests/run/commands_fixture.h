#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/line_file.h"
#include "run/commands.h"
#include "support/engine_fakes.h"
#include "support/fake_run_view.h"
#include "support/journal_file.h"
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
  // A run, answered "run it now" and "do not open the result"; an Undo, answered Yes.
  void runNow() {
    desktop.answers = {MsgResult::Yes, MsgResult::No};
    commands.RunCommand();
  }
  void undoNow() {
    desktop.answers = {MsgResult::Yes};
    commands.UndoCommand();
  }
  void copyMode() { view.move = opts.value.moveFiles = false; }
  // Every file below `top` with its content.
  std::map<std::string, std::string> filesIn(const std::string& top) const {
    std::map<std::string, std::string> out;
    for (const std::string& rel : listTree(top)) {
      if (rel.back() != '/') out[rel] = readFile(top + "/" + rel);
    }
    return out;
  }
  test::JournalFile journal() const { return test::readJournal(state.DataFolder + "undo.udo"); }
  // The journal on disk as (source, destination) pairs, in the order written.
  std::vector<std::pair<std::string, std::string>> journalPairs() const {
    return test::journalPairs(state.DataFolder + "undo.udo");
  }
  // Every leaf of the preview as a path below its root ("Part (1)/a.txt"), sorted.
  std::vector<std::string> previewLeaves() const {
    std::vector<std::string> out;
    const PreviewTree& t = state.Preview;
    for (PreviewTree::NodeId n = 1; n < t.nodeCount(); ++n) {
      if (t.childCount(n) != 0) continue;
      std::string path = t.text(n);
      for (PreviewTree::NodeId p = t.parent(n); p != t.root(); p = t.parent(p)) path = t.text(p) + "/" + path;
      out.push_back(std::move(path));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& b : desktop.boxes) t.push_back(b.text);
    return t;
  }
};

}  // namespace orvella::test
