// A second copy of 10,000 photos of 1 MiB by type into a result that holds
// them already: `orvella run --by type --types image --copy --identical
// skip` as a whole process, each photo meeting its own bytes under its name
// and left where it is. Against `cmp -s` of the same 10,000 pairs, one cmp a
// pair started by xargs, and a plain loop reading both files of a pair in
// 1 MiB blocks with memcmp. The first copy is made once, by the program,
// untimed. Before each side the pairs' data is dropped from the page cache
// (written back, then posix_fadvise per file), so every side reads from the
// disk; with ORVELLA_BENCH_WARM=1 each side reads them once first instead.
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "bench_common.h"
#include "cli_process.h"

using namespace orvella;

namespace {

constexpr std::size_t kFileBytes = 1 << 20;
constexpr int kFolders = 4;

struct Pair {
  std::string source, copy;
};

// `files` photos of 1 MiB of pseudo-random bytes, each its own, over
// kFolders folders; their paths.
std::vector<std::string> makePhotos(const std::string& in, int files) {
  std::filesystem::remove_all(in);
  for (int d = 0; d < kFolders; ++d) std::filesystem::create_directories(in + "/src" + std::to_string(d));
  std::vector<std::uint64_t> block(kFileBytes / sizeof(std::uint64_t));
  std::vector<std::string> paths;
  for (int i = 0; i < files; ++i) {
    std::uint64_t x = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(i + 1);
    for (std::uint64_t& word : block) {  // splitmix64
      std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      word = z ^ (z >> 31);
    }
    char name[32];
    std::snprintf(name, sizeof name, "/IMG_%05d.jpg", i);
    paths.push_back(in + "/src" + std::to_string(i % kFolders) + name);
    const int fd = ::open(paths.back().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, block.data(), kFileBytes) != static_cast<ssize_t>(kFileBytes)) {
      std::fprintf(stderr, "cannot write %s\n", paths.back().c_str());
      std::exit(1);
    }
    ::close(fd);
  }
  return paths;
}

std::vector<std::string> runArgs(const std::string& in, const std::string& out, const char* identical) {
  std::vector<std::string> args = {"run"};
  for (int d = 0; d < kFolders; ++d) args.push_back(in + "/src" + std::to_string(d));
  for (const char* a : {"--by", "type", "--types", "image", "--copy", "--identical", identical, "--to"})
    args.emplace_back(a);
  args.push_back(out);
  return args;
}

// The only folder of the result after the first copy, and each photo's
// pair in it. Stops when the first copy is not what it should be.
std::vector<Pair> pairsIn(const std::vector<std::string>& sources, const std::string& out) {
  std::vector<std::string> folders;
  for (const auto& e : std::filesystem::directory_iterator(out)) folders.push_back(e.path().string());
  if (folders.size() != 1 || bench::readdirWalk(out) != static_cast<long>(sources.size())) {
    std::fprintf(stderr, "the first copy left %zu folders and %ld files in %s\n", folders.size(),
                 bench::readdirWalk(out), out.c_str());
    std::exit(1);
  }
  std::vector<Pair> pairs;
  for (const std::string& s : sources) pairs.push_back({s, folders[0] + s.substr(s.rfind('/'))});
  return pairs;
}

// Files in `folder` whose name is no photo's name: a clash number given.
long numberedNames(const std::string& folder) {
  long n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    n += e.path().filename().string().find('(') != std::string::npos;
  return n;
}

// The plain side: both files of each pair read in 1 MiB blocks side by
// side, compared with memcmp. The number of pairs found the same.
long comparePairs(const std::vector<Pair>& pairs) {
  std::vector<char> a(kFileBytes), b(kFileBytes);
  long same = 0;
  for (const Pair& p : pairs) {
    const int fa = ::open(p.source.c_str(), O_RDONLY | O_CLOEXEC);
    const int fb = ::open(p.copy.c_str(), O_RDONLY | O_CLOEXEC);
    bool equal = fa >= 0 && fb >= 0;
    while (equal) {
      const ssize_t na = ::read(fa, a.data(), a.size());
      const ssize_t nb = ::read(fb, b.data(), b.size());
      equal = na == nb && na >= 0 && std::memcmp(a.data(), b.data(), static_cast<std::size_t>(na)) == 0;
      if (na <= 0) break;
    }
    same += equal;
    if (fa >= 0) ::close(fa);
    if (fb >= 0) ::close(fb);
  }
  return same;
}

// Written back, then each file's pages let go: the next side reads them
// from the disk. Folders and inodes stay cached.
void dropFileData(const std::vector<Pair>& pairs, const std::string& root) {
  bench::settle(root);
  for (const Pair& p : pairs) {
    for (const std::string* path : {&p.source, &p.copy}) {
      const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
  }
}

double childrenCpu() {
  struct rusage use {};
  ::getrusage(RUSAGE_CHILDREN, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string root = bench::benchRoot("identical_10k");
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const int files = bench::envInt("ORVELLA_BENCH_FILES", 10000);
  const int rounds = std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 3));
  const bool warm = bench::envInt("ORVELLA_BENCH_WARM", 0) != 0;
  const std::string in = root + "/in", out = root + "/out", home = root + "/home", said = root + "/said";
  if (!bench::haveProgram("cmp") || !bench::haveProgram("xargs")) {
    std::fprintf(stderr, "cmp and xargs are needed\n");
    return 2;
  }

  const auto sources = makePhotos(in, files);
  bench::settle(root);
  bench::runOrvellaOrStop(home, runArgs(in, out, "number"));
  const std::vector<Pair> pairs = pairsIn(sources, out);
  const std::string folder = pairs.front().copy.substr(0, pairs.front().copy.rfind('/'));
  const std::string list = root + "/pairs";
  {
    std::ofstream f(list, std::ios::binary);
    for (const Pair& p : pairs) f << p.source << '\0' << p.copy << '\0';
  }
  std::printf(
      "%d pairs of 1 MiB; %s\n", files,
      warm ? "warm: each side reads every file once before it is timed"
           : "cold: each side starts with the files' data dropped from the page cache (folders cached)");
  const auto prepare = [&] {
    if (warm) {
      comparePairs(pairs);
      bench::settle(root);
    } else {
      dropFileData(pairs, root);
    }
  };

  bench::Samples program, cmp, loop;
  bool ok = true;
  for (int r = 0; r < rounds; ++r) {
    prepare();
    const bench::ProcessRun run = bench::runOrvellaOrStop(home, runArgs(in, out, "skip"), said);
    bench::addRun(program, run);
    std::ifstream f(said);
    std::stringstream text;
    text << f.rdbuf();
    std::string line = text.str();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    line = line.substr(line.rfind('\n') + 1);
    const std::size_t at = line.find(" identical file");
    const long identical =
        at == std::string::npos ? 0 : std::atol(line.c_str() + line.rfind(' ', at - 1) + 1);
    const long inResult = bench::readdirWalk(out), numbered = numberedNames(folder);
    ok = ok && identical == files && inResult == files && numbered == 0;
    std::printf("  program said \"%s\"; %ld files in the result, %ld with a clash number\n", line.c_str(),
                inResult, numbered);

    prepare();
    const double cpu0 = childrenCpu();
    const bench::Stopwatch watch;
    const int rc = bench::runProgram({"xargs", "-0", "-n", "2", "-a", list, "cmp", "-s"});
    cmp.wall.push_back(watch.wall());
    cmp.cpu.push_back(childrenCpu() - cpu0);
    ok = ok && rc == 0;
    std::printf("  cmp: exit %d (0: every pair the same)\n", rc);

    prepare();
    const bench::Stopwatch loopWatch;
    const long same = comparePairs(pairs);
    loop.add(loopWatch);
    ok = ok && same == files;
    std::printf("  loop: %ld pairs the same\n", same);
    std::printf("round %d: program %.3f s (CPU %.3f s), cmp %.3f s (CPU %.3f s), loop %.3f s (CPU %.3f s)\n",
                r + 1, program.wall.back(), program.cpu.back(), cmp.wall.back(), cmp.cpu.back(),
                loop.wall.back(), loop.cpu.back());
  }
  std::filesystem::remove_all(root);
  const double p = bench::median(program.wall), c = bench::median(cmp.wall), l = bench::median(loop.wall);
  const double mb = 2.0 * files * kFileBytes / 1e6;
  std::printf(
      "%d pairs, %s: program median %.3f s (%.0f MB/s, CPU %.3f s), cmp median %.3f s (%.0f MB/s, "
      "CPU %.3f s), loop median %.3f s (%.0f MB/s, CPU %.3f s)\n",
      files, warm ? "warm" : "cold", p, mb / p, bench::median(program.cpu), c, mb / c, bench::median(cmp.cpu),
      l, mb / l, bench::median(loop.cpu));
  std::printf("checks: %s\n", ok ? "every pair found the same, nothing copied" : "FAILED (see the rounds)");
  std::printf("program / loop %.3f\n", p / l);
  std::printf("cpu ratio identical_10k %.3f\n", bench::median(program.cpu) / bench::median(cmp.cpu));
  std::printf("ratio identical_10k %.3f\n", p / c);
  return ok ? 0 : 1;
}
