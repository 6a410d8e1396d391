// The command line as a whole process: the built orvella binary started by
// fork and exec with a home, data and settings folder of its own, standard
// output to /dev/null or a file, and waited for with wait4, whose resource
// use gives its CPU time and its peak resident set.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_common.h"

#ifndef ORVELLA_BINARY
#error "ORVELLA_BINARY names the built orvella binary (bench/CMakeLists.txt sets it)"
#endif

namespace orvella::bench {

struct ProcessRun {
  int exitCode = -1;  // -1: it could not start, or a signal ended it
  double wall = 0;    // from fork to its end
  double cpu = 0;     // its user and kernel time
  // Its peak resident set (ru_maxrss). The system counts the pages of the
  // forked benchmark until the exec too, so the benchmark hands its freed
  // heap back first and keeps its own resident set, `forkedKb`, to tell.
  long peakKb = 0;
  long forkedKb = 0;
};

// Runs `orvella ARGS...` as a person would, but with HOME, XDG_DATA_HOME
// and XDG_CONFIG_HOME inside `home`, so its choices, journals and history
// are its own. Its standard output goes to the file `output`.
inline ProcessRun runOrvella(const std::string& home, const std::vector<std::string>& args,
                             const std::string& output = "/dev/null") {
  std::filesystem::create_directories(home);
  std::vector<std::string> env;
  for (char** e = ::environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("HOME=") || v.starts_with("XDG_DATA_HOME=") || v.starts_with("XDG_CONFIG_HOME="))
      continue;
    env.emplace_back(v);
  }
  env.push_back("HOME=" + home);
  env.push_back("XDG_DATA_HOME=" + home + "/share");
  env.push_back("XDG_CONFIG_HOME=" + home + "/config");
  std::vector<std::string> words = {ORVELLA_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  ProcessRun run;
  ::malloc_trim(0);
  run.forkedKb = procStatusKb("VmRSS");
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) ::dup2(out, STDOUT_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage use {};
  if (::wait4(pid, &status, 0, &use) != pid) return run;
  run.wall = seconds(t0, std::chrono::steady_clock::now());
  const auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  run.cpu = secs(use.ru_utime) + secs(use.ru_stime);
  run.peakKb = use.ru_maxrss;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (run.forkedKb >= run.peakKb)
    std::printf("  (its peak resident set is the benchmark's own, %.1f MB, at most)\n",
                static_cast<double>(run.forkedKb) / 1024.0);
  return run;
}

// The same, stopping the benchmark when the command did not succeed: a
// time of a command that failed means nothing.
inline ProcessRun runOrvellaOrStop(const std::string& home, const std::vector<std::string>& args,
                                   const std::string& output = "/dev/null") {
  const ProcessRun run = runOrvella(home, args, output);
  if (run.exitCode != 0) {
    std::fprintf(stderr, "orvella %s ended with %d\n", args.empty() ? "" : args[0].c_str(), run.exitCode);
    std::exit(1);
  }
  return run;
}

// A command's figures as the other sides' are kept.
inline void addRun(Samples& samples, const ProcessRun& run) {
  samples.wall.push_back(run.wall);
  samples.cpu.push_back(run.cpu);
}

// The arguments of a move by type of `sources` into `out`, every built-in
// category ticked, printing nothing.
inline std::vector<std::string> runByTypeArgs(const std::vector<std::string>& sources,
                                              const std::string& out) {
  std::vector<std::string> args = {"run"};
  args.insert(args.end(), sources.begin(), sources.end());
  for (const char* a : {"--by", "type", "--types", "music,image,video,program,document", "--move", "--to"})
    args.emplace_back(a);
  args.push_back(out);
  args.emplace_back("-q");
  return args;
}

}  // namespace orvella::bench
