#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <QApplication>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "cli/cli_process.h"
#include "platform/add_socket.h"
#include "ui/source_list_pane.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

struct AddPathsTest : WindowTest {
  // The running program's home: its runtime folder is "<home>/run".
  TempDir other;
  std::string runtime() const { return other / "home/run"; }
  std::vector<std::string> listed() const { return window->findChild<SourceListPane*>()->paths(); }
};

TEST_F(AddPathsTest, PathsHandedToTheRunningWindowJoinItsSourceList) {
  start();
  std::filesystem::create_directories(runtime());
  ::chmod(runtime().c_str(), 0700);
  ASSERT_TRUE(window->listenForAddedPaths(runtime() + "/orvella-add"));
  // Paths go over with --add, or as the only words when the first one holds
  // a '/' (as a desktop entry's %F gives them); a relative path is taken
  // from the working folder either way.
  struct Case {
    const char* what;
    std::vector<std::string> before;
  };
  const std::filesystem::path kept = std::filesystem::current_path();
  std::filesystem::current_path(other.path());
  std::vector<std::string> want;
  for (const Case& c : {Case{"--add", {"--add"}}, Case{"paths alone", {}}}) {
    SCOPED_TRACE(c.what);
    const std::string name = c.before.empty() ? "alone" : "added";
    const std::string folder = other.mkdir(name + "/photos"), lined = other.write(name + "/two\nlines.jpg");
    const std::string odd = other.write(name + "/bad\xff.mp3");
    std::vector<std::string> args = c.before;
    args.insert(args.end(), {folder + "/", lined, name + "/bad\xff.mp3", other / "missing", folder});
    Program orvella(other / "home");
    const ProcessResult r = orvella.run(args, [](pid_t) {
      QApplication::processEvents();
      return true;
    });
    EXPECT_EQ(r.exit, 0) << r.err;
    // Each existing item once, as given (a folder without its trailing "/").
    want.insert(want.end(), {folder, lined, odd});
    std::vector<std::string> got = listed();
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
  std::filesystem::current_path(kept);
}

TEST_F(AddPathsTest, ASecondWindowLeavesTheSocketToTheFirstAndAStaleOneIsTakenOver) {
  std::filesystem::create_directories(runtime());
  ::chmod(runtime().c_str(), 0700);
  const std::string socket = runtime() + "/orvella-add";
  ASSERT_TRUE(window->listenForAddedPaths(socket));
  MainWindow second(*state, desktop, *settings, home.path() + "/");
  EXPECT_FALSE(second.listenForAddedPaths(socket));
  window.reset();
  // A window that was killed leaves its socket file behind, refusing all.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(stale);
  ASSERT_TRUE(exists(socket));
  MainWindow third(*state, desktop, *settings, home.path() + "/");
  EXPECT_TRUE(third.listenForAddedPaths(socket));
}

TEST(AddSocket, OnlyAFolderOfThisUsersOwnIsUsed) {
  TempDir dir;
  const std::string open = dir.mkdir("open");
  ::chmod(open.c_str(), 0777);
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string kept = before ? before : "";
  ::setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
  // Not the open folder: the one under /tmp that belongs to this user.
  EXPECT_EQ(fs::addSocketPath(), "/tmp/orvella-" + std::to_string(::getuid()) + "/add");
  ::chmod(open.c_str(), 0700);
  EXPECT_EQ(fs::addSocketPath(), open + "/orvella-add");
  if (before)
    ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
  std::vector<std::string> paths;
  EXPECT_TRUE(fs::decodeAddedPaths(fs::encodeAddedPaths({"a", "b\nc", ""}) + "after the end", paths));
  EXPECT_EQ(paths, (std::vector<std::string>{"a", "b\nc"}));
  EXPECT_FALSE(fs::decodeAddedPaths(std::string("a\0b", 3), paths)) << "not whole yet";
}

}  // namespace
}  // namespace orvella::test
