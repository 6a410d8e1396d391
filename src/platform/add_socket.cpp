/*
 * Passes a list of paths to another process over a local stream socket. addSocketPath() gives an
 * address only in a folder that passes the owner and mode check; sendAddedPaths() connects to the
 * address it is given, writes the encoded list and waits for a one-byte answer. The encoding marks
 * its own end, so a receiver can collect bytes and retry decodeAddedPaths() until it returns true.
 * No state is kept between calls.
 */
#include "platform/add_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/fd.h"

namespace orvella::fs {

namespace {

// A folder of this user's own that no one else may enter or write.
bool privateFolder(const std::string& folder) {
  struct stat st {};
  // lstat() looks at a link itself, so a link to a folder fails S_ISDIR below.
  if (::lstat(folder.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
         (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::string addSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    const std::string folder(runtime);
    if (privateFolder(folder)) return folder + (folder.back() == '/' ? "" : "/") + "orvella-add";
  }
  const std::string folder = "/tmp/orvella-" + std::to_string(::getuid());
  // EEXIST is no failure here: the folder may be left from an earlier call, and privateFolder()
  // judges it either way.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return privateFolder(folder) ? folder + "/add" : std::string();
}

std::string encodeAddedPaths(const std::vector<std::string>& paths) {
  std::string out;
  for (const std::string& p : paths) {
    // An empty path would encode as a lone NUL and end the list early. {"/a", "/b"} becomes "/a",
    // NUL, "/b", NUL, NUL.
    if (p.empty() || p.find('\0') != std::string::npos) continue;
    out += p;
    out += '\0';
  }
  out += '\0';
  return out;
}

bool decodeAddedPaths(const std::string& bytes, std::vector<std::string>& paths) {
  paths.clear();
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
    if (end == start) return true;
    paths.push_back(bytes.substr(start, end - start));
  }
  // The end was not seen, so the paths found so far are dropped.
  paths.clear();
  return false;
}

namespace {

// A descriptor connected to `socketPath`, or -1.
int connectTo(const std::string& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for its NUL, which the copy includes.
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  Fd sock(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!sock.ok() || ::connect(sock.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return -1;
  return sock.release();
}

}  // namespace

bool someoneListensAt(const std::string& socketPath) { return Fd(connectTo(socketPath)).ok(); }

bool sendAddedPaths(const std::string& socketPath, const std::vector<std::string>& paths) {
  Fd sock(connectTo(socketPath));
  if (!sock.ok()) return false;
  // A window that hangs is not waited for without end.
  const timeval limit{5, 0};
  ::setsockopt(sock.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(sock.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  const std::string data = encodeAddedPaths(paths);
  for (std::size_t done = 0; done < data.size();) {
    // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that could end the
    // process.
    const ssize_t n = ::send(sock.get(), data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  // The window answers with one byte once it has the paths.
  char ack = 0;
  ssize_t n;
  do {
    n = ::recv(sock.get(), &ack, 1, 0);
  } while (n < 0 && errno == EINTR);
  // 0 means the peer closed without answering; a timeout gives -1.
  return n == 1;
}

}  // namespace orvella::fs
