// The built program run as a process, as a script or a timer runs it: no
// display, a home of the test's own, standard output and error read whole,
// the exit code checked.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace orvella::test {

struct ProcessResult {
  int exit = -1;  // 128 + signal for a process a signal ended
  std::string out, err;
  // The JSON lines of standard output.
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
      v.push_back(out.substr(start, end - start));
    return v;
  }
};

class Program {
 public:
  explicit Program(std::string home) : m_home(std::move(home)) {}

  // Starts the program; `meanwhile` is called every few milliseconds with
  // its pid until it ends (to send it signals) and says whether standard
  // output is read this turn: a program whose output is not read stops in
  // its next large write, at a known point of its run.
  ProcessResult run(const std::vector<std::string>& args,
                    const std::function<bool(pid_t)>& meanwhile = {}) const {
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    std::vector<std::string> env = {"HOME=" + m_home,
                                    "XDG_CONFIG_HOME=" + m_home + "/.config",
                                    "XDG_DATA_HOME=" + m_home + "/.local/share",
                                    "XDG_RUNTIME_DIR=" + m_home + "/run",
                                    "PATH=/usr/bin:/bin",
                                    "TZ=UTC",
                                    "LANG=C.UTF-8"};
    std::vector<std::string> argv = {ORVELLA_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(outPipe[1], 1);
      ::dup2(errPipe[1], 2);
      std::vector<char*> a, e;
      for (auto& s : argv) a.push_back(s.data());
      for (auto& s : env) e.push_back(s.data());
      a.push_back(nullptr);
      e.push_back(nullptr);
      ::execve(a[0], a.data(), e.data());
      ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ProcessResult r;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* into[2] = {&r.out, &r.err};
    int open = 2;
    char buf[65536];
    bool readOut = true;
    while (open > 0) {
      const int outFd = fds[0].fd;
      if (!readOut) fds[0].fd = -1;
      const int ready = ::poll(fds, 2, 2);
      fds[0].fd = outFd;
      if (ready > 0) {
        for (int i = 0; i < 2; ++i) {
          if (fds[i].fd < 0 || (i == 0 && !readOut) || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
          const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
          if (n > 0) {
            into[i]->append(buf, static_cast<std::size_t>(n));
          } else {
            ::close(fds[i].fd);
            fds[i].fd = -1;
            --open;
          }
        }
      }
      if (meanwhile && open > 0) readOut = meanwhile(pid);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
  }

 private:
  std::string m_home;
};

}  // namespace orvella::test
