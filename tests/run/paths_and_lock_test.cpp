// Locations and sources written in any form a person might type.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "platform/file_system.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::exists;
using test::readFile;

struct PathsFixture : CommandsFixture {
  // Three files to sort; all come back after Undo.
  std::vector<std::string> writeInputs() {
    return {dir.write("in/a.mp3", "a"), dir.write("in/b.jpg", "b"), dir.write("in/c.mp3", "c")};
  }
  void runNow() {
    desktop.answers = {MsgResult::Yes, MsgResult::No};
    commands.RunCommand();
  }
  void undoNow() {
    desktop.answers = {MsgResult::Yes};
    commands.UndoCommand();
  }
  // A run and its Undo: everything moved, journalled plainly, and back.
  void runAndUndo(const std::vector<std::string>& files) {
    runNow();
    for (const std::string& f : files) EXPECT_FALSE(exists(f)) << f << " was not moved";
    EXPECT_EQ(readFile(dir / "out/Music files/a.mp3"), "a");
    EXPECT_EQ(readFile(dir / "out/Image files/b.jpg"), "b");
    const auto pairs = journalPairs();
    EXPECT_EQ(pairs.size(), files.size());
    for (const auto& [source, destination] : pairs) {
      EXPECT_TRUE(journal::isPlainAbsolutePath(source)) << source;
      EXPECT_TRUE(journal::isPlainAbsolutePath(destination)) << destination;
    }
    undoNow();
    for (const std::string& f : files) EXPECT_TRUE(exists(f)) << f << " did not come back";
    EXPECT_EQ(readFile(dir / "in/a.mp3"), "a");
    EXPECT_EQ(desktop.lastText(), "Undo done.");
    EXPECT_FALSE(exists(dir / "out/Music files"));
  }
};

TEST_F(PathsFixture, ResultLocationInAnyWrittenFormIsUndone) {
  dir.mkdir("out");
  for (const std::string& written : {dir.path() + "//out", dir.path() + "/./out", dir.path() + "/in/../out",
                                     dir.path() + "/out/", dir.path() + "/out/."}) {
    SCOPED_TRACE(written);
    const auto files = writeInputs();
    view.sources = {dir / "in"};
    view.location = written;
    runAndUndo(files);
    EXPECT_EQ(view.location, written) << "the window keeps what the person typed";
  }
}

TEST_F(PathsFixture, ResultLocationMadeThroughItsPlainForm) {
  // The location does not exist yet: it is made where the kernel says.
  const auto files = writeInputs();
  view.sources = {dir / "in"};
  view.location = dir.path() + "/in/..//./out";
  runAndUndo(files);
  EXPECT_TRUE(fs::isRealDirectory(dir / "out"));
  EXPECT_EQ(test::listTree(dir / "in"), (std::vector<std::string>{"a.mp3", "b.jpg", "c.mp3"}));
}

TEST_F(PathsFixture, SourcesInAnyWrittenFormAreUndone) {
  dir.mkdir("x");
  dir.mkdir("in/deep");
  // A link whose ".." leads back into "in", where the kernel takes it.
  ::symlink((dir / "in/deep").c_str(), (dir / "intodeep").c_str());
  struct Case {
    const char* what;
    std::vector<std::string> sources;
  };
  const std::vector<Case> cases = {
      {"folder after ..", {dir.path() + "/x/../in"}},
      {"folder with // and ./", {dir.path() + "//./in/"}},
      {"folder through a link's ..", {dir.path() + "/intodeep/.."}},
      {"files one by one",
       {dir.path() + "/x/../in/a.mp3", dir.path() + "/in/./b.jpg", dir.path() + "//in//c.mp3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto files = writeInputs();
    view.sources = c.sources;
    view.location = dir / "out";
    runAndUndo(files);
  }
}

TEST_F(PathsFixture, SourceWithoutAPlainFormIsSkipped) {
  writeInputs();
  view.sources = {dir.path() + "/in/a.mp3/..", "in", dir / "in/b.jpg"};
  view.location = dir / "out";
  runNow();
  EXPECT_TRUE(exists(dir / "in/a.mp3"));
  EXPECT_TRUE(exists(dir / "in/c.mp3"));
  EXPECT_EQ(journalPairs().size(), 1u);
  EXPECT_EQ(readFile(dir / "out/Image files/b.jpg"), "b");
}

}  // namespace
}  // namespace orvella
