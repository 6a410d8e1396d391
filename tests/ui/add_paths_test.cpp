#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <QApplication>
#include <cstring>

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
  const std::string folder = other.mkdir("photos"), lined = other.write("two\nlines.jpg");
  const std::string odd = other.write(std::string("bad\xff") + ".mp3");
  Program orvella(other / "home");
  const ProcessResult r =
      orvella.run({"--add", folder + "/", lined, odd, other / "missing", folder}, [](pid_t) {
        QApplication::processEvents();
        return true;
      });
  EXPECT_EQ(r.exit, 0) << r.err;
  // Each existing item once, as given (a folder without its trailing "/").
  std::vector<std::string> got = listed(), want = {folder, lined, odd};
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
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
