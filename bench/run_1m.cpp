// A move by type of 1,000,000 files of 1 KiB from four source folders and
// then its Undo, each through the window's own Run and Undo buttons, against
// a plain loop doing the same renames: readdir plus one no-replace rename
// per file, then every file renamed back. For each command of the program
// also the peak growth of the resident set and the longest time a window
// event waited. One round by default: a round takes minutes.
//
// The fixture is made once and every side leaves it back in its sources, so
// nothing is deleted between the timed parts: on a disk mounted with discard
// every deleted file waits for its discard, and a million of them take long.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QTimer>
#include <QToolButton>
#include <thread>

#include "bench_common.h"
#include "bench_window.h"

using namespace orvella;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFolders = 4;
constexpr int kFileBytes = 1024;
constexpr int kTickMs = 5;

// Every extension belongs to a built-in category, so every file moves.
const std::vector<std::string> kExts = {"mp3", "jpg", "avi", "exe", "txt", "png", "doc", "wav", "zip"};
const char* const kCategories[] = {"Music files", "Image files", "Vedio files", "Program files",
                                   "Document file"};

int categoryOf(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (!dot) return -1;
  static const std::pair<const char*, int> table[] = {{"mp3", 0}, {"wav", 0}, {"jpg", 1}, {"png", 1}, {"avi", 2},
                                                      {"exe", 3}, {"zip", 3}, {"txt", 4}, {"doc", 4}};
  for (const auto& [ext, cat] : table) {
    if (std::strcmp(dot + 1, ext) == 0) return cat;
  }
  return -1;
}

std::vector<std::string> sourceFolders(const std::string& in) {
  std::vector<std::string> dirs;
  for (int d = 0; d < kFolders; ++d) dirs.push_back(in + "/src" + std::to_string(d));
  return dirs;
}

// Deletes a tree with several threads: each deleted file waits for its
// discard, and the disk takes many at once.
void removeTree(const std::string& root) {
  if (!std::filesystem::exists(root)) return;
  const bench::Stopwatch removing;
  std::vector<std::string> dirs = {root};
  for (std::size_t k = 0; k < dirs.size(); ++k) {
    const int fd = ::open(dirs[k].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dirs[k].c_str())) {
      while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        if (e->d_type == DT_DIR)
          dirs.push_back(dirs[k] + "/" + n);
        else
          names.emplace_back(n);
      }
      ::closedir(d);
    }
    constexpr std::size_t kThreads = 8;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (std::size_t i = t; i < names.size(); i += kThreads) ::unlinkat(fd, names[i].c_str(), 0);
      });
    }
    for (std::thread& t : threads) t.join();
    ::close(fd);
  }
  std::filesystem::remove_all(root);
  std::printf("  removed %s in %.1f s\n", root.c_str(), removing.wall());
}

// `files` files of 1 KiB spread over the source folders.
void makeFixture(const std::string& in, int files) {
  const bench::Stopwatch making;
  std::vector<int> fds;
  for (const std::string& dir : sourceFolders(in)) {
    std::filesystem::create_directories(dir);
    fds.push_back(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  char data[kFileBytes];
  std::memset(data, 'x', sizeof data);
  for (int i = 0; i < files; ++i) {
    // Longer than a short string's inline buffer, as real names mostly are.
    char name[64];
    std::snprintf(name, sizeof name, "file_%07d.%s", i, kExts[static_cast<std::size_t>(i) % kExts.size()].c_str());
    const int fd = ::openat(fds[static_cast<std::size_t>(i % kFolders)], name,
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    (void)!::write(fd, data, sizeof data);
    ::close(fd);
  }
  for (const int fd : fds) ::close(fd);
  std::printf("  made %d files of %d bytes in %d folders in %.1f s\n", files, kFileBytes, kFolders, making.wall());
}

// A file the loop moved: its source folder, its category and its name.
struct Moved {
  std::uint8_t folder, category;
  char name[30];
};

// The plain run: readdir and one no-replace rename per file into its
// category folder, made first. Notes what it moved, in order.
void loopMove(const std::string& in, const std::string& out, std::vector<Moved>& moved) {
  const std::vector<std::string> sources = sourceFolders(in);
  char from[4096], to[4096];
  ::mkdir(out.c_str(), 0777);
  for (const char* c : kCategories) {
    std::snprintf(to, sizeof to, "%s/%s", out.c_str(), c);
    ::mkdir(to, 0777);
  }
  for (std::size_t f = 0; f < sources.size(); ++f) {
    DIR* d = ::opendir(sources[f].c_str());
    if (!d) continue;
    while (const dirent* e = ::readdir(d)) {
      if (e->d_type != DT_REG) continue;
      const int cat = categoryOf(e->d_name);
      if (cat < 0 || std::strlen(e->d_name) >= sizeof Moved::name) continue;
      std::snprintf(from, sizeof from, "%s/%s", sources[f].c_str(), e->d_name);
      std::snprintf(to, sizeof to, "%s/%s/%s", out.c_str(), kCategories[cat], e->d_name);
      if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) != 0) continue;
      Moved& m = moved.emplace_back();
      m.folder = static_cast<std::uint8_t>(f);
      m.category = static_cast<std::uint8_t>(cat);
      std::memcpy(m.name, e->d_name, std::strlen(e->d_name) + 1);
    }
    ::closedir(d);
  }
}

// The plain undo: last moved first, as Undo goes, then the emptied category folders.
void loopBack(const std::string& in, const std::string& out, const std::vector<Moved>& moved) {
  const std::vector<std::string> sources = sourceFolders(in);
  char from[4096], to[4096];
  for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
    std::snprintf(from, sizeof from, "%s/%s/%s", out.c_str(), kCategories[m->category], m->name);
    std::snprintf(to, sizeof to, "%s/%s", sources[m->folder].c_str(), m->name);
    ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  }
  for (const char* c : kCategories) {
    std::snprintf(to, sizeof to, "%s/%s", out.c_str(), c);
    ::rmdir(to);
  }
}

long entriesIn(const std::string& dir) {
  long n = 0;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++n;
    }
    ::closedir(d);
  }
  return n;
}

void report(const char* when, const std::string& in, const std::string& out) {
  std::printf("  %s: %ld files in the sources, %ld in the result (%ld entries at its top)\n", when,
              bench::readdirWalk(in), bench::readdirWalk(out), entriesIn(out));
}

// Makes the fixture unless every file is in its source folder and the
// result location is gone. A new fixture is moved and put back once by the
// plain loop, untimed, so the program and the loop both start from sources
// that were emptied and filled again before.
void ensureFixture(const std::string& root, const std::string& in, const std::string& out, int files) {
  if (bench::readdirWalk(in) == files && !std::filesystem::exists(out)) return;
  removeTree(in);
  removeTree(out);
  makeFixture(in, files);
  bench::settle(root);
  std::vector<Moved> moved;
  moved.reserve(static_cast<std::size_t>(files));
  const bench::Stopwatch lap;
  loopMove(in, out, moved);
  loopBack(in, out, moved);
  ::rmdir(out.c_str());
  std::printf("  preparing lap: %zu files moved and put back in %.1f s\n", moved.size(), lap.wall());
}

// A timer every 5 ms on the window's thread while a command runs: the
// longest gap between two timeouts, less the interval, is the longest an
// event posted to the window waited. The start and the end of the command
// count as timeouts, so a stretch without events at either end counts too.
// Optionally samples the resident set at each timeout.
class EventProbe {
 public:
  explicit EventProbe(bool sampleResident) : m_sample(sampleResident) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
  }
  void start() {
    m_start = m_last = Clock::now();
    m_timer.start();
  }
  void stop() {
    tick();
    m_timer.stop();
    --m_events;
  }
  double longestWaitMs() const { return std::max(0.0, m_longestGap * 1e3 - kTickMs); }
  // Seconds into the command where the longest wait began.
  double longestWaitAt() const { return m_longestAt; }
  long events() const { return m_events; }
  long peakResidentKb() const { return m_peakKb; }

 private:
  void tick() {
    const auto now = Clock::now();
    if (const double gap = bench::seconds(m_last, now); gap > m_longestGap) {
      m_longestGap = gap;
      m_longestAt = bench::seconds(m_start, m_last);
    }
    m_last = now;
    ++m_events;
    if (m_sample) m_peakKb = std::max(m_peakKb, bench::procStatusKb("VmRSS"));
  }

  QTimer m_timer;
  bool m_sample;
  Clock::time_point m_start, m_last;
  double m_longestGap = 0, m_longestAt = 0;
  long m_events = 0;
  long m_peakKb = 0;
};

// The worst of one command over the rounds.
struct Worst {
  double peakMb = 0, waitMs = 0;
  bool sampled = false;  // the peak came from sampling, not from VmHWM
};

// Clicks a toolbar button of the window and measures the command it starts.
// The peak is restarted just before, so making the fixture and the plain
// loop never count.
void clickMeasured(bench::BenchWindow& w, const char* button, bench::Samples& samples, Worst& worst,
                   const char* what) {
  auto* b = w.window.findChild<QToolButton*>(QString::fromLatin1(button));
  if (!b || !b->isEnabled()) {
    std::fprintf(stderr, "%s: button %s missing or disabled\n", what, button);
    std::exit(1);
  }
  const bool hwm = bench::restartPeakMemory();
  EventProbe probe(!hwm);
  const long before = bench::procStatusKb("VmRSS");
  probe.start();
  const bench::Stopwatch watch;
  b->click();
  samples.add(watch);
  probe.stop();
  const long peak = hwm ? bench::procStatusKb("VmHWM")
                        : std::max(probe.peakResidentKb(), bench::procStatusKb("VmRSS"));
  const double growthMb = static_cast<double>(peak - before) / 1024.0;
  worst.peakMb = std::max(worst.peakMb, growthMb);
  worst.waitMs = std::max(worst.waitMs, probe.longestWaitMs());
  worst.sampled = worst.sampled || !hwm;
  std::printf("  program %s: %.3f s (CPU %.3f s), peak memory growth %.1f MB%s (resident before %.1f MB), "
              "longest event wait %.1f ms (from %.3f s on) over %ld timer events\n",
              what, samples.wall.back(), samples.cpu.back(), growthMb, hwm ? "" : " (sampled every 5 ms)",
              static_cast<double>(before) / 1024.0, probe.longestWaitMs(), probe.longestWaitAt(), probe.events());
}

void programRound(const std::string& root, const std::string& in, const std::string& out, bench::Samples& run,
                  bench::Samples& undo, Worst& runWorst, Worst& undoWorst) {
  bench::BenchWindow w(root);
  w.selectCondition("by file type");
  w.checkAllTypeCategories();
  w.addSourceFolders(sourceFolders(in));
  w.setLocation(out);

  w.desktop.answers = {MsgResult::Yes, MsgResult::No};  // run it now; do not open the result
  bench::settle(root);
  clickMeasured(w, "SpeedButton1", run, runWorst, "run");
  std::printf("  program: %d files classified, %d failed, %d new category folders\n", w.state.ClassifiedCount,
              w.state.FailedCount, w.state.NewCategoryCount);
  report("after the program's run", in, out);

  w.desktop.answers = {MsgResult::Yes};  // UNDO the last operation
  bench::settle(root);
  clickMeasured(w, "SpeedButton10", undo, undoWorst, "undo");
  std::string said = w.desktop.lastText();
  std::replace(said.begin(), said.end(), '\n', ' ');
  std::printf("  program: \"%s\"\n", said.c_str());
  report("after the program's undo", in, out);
  ::rmdir(out.c_str());  // Undo empties the result location but leaves it
}

void loopRound(const std::string& root, const std::string& in, const std::string& out, int files,
               bench::Samples& run, bench::Samples& undo) {
  std::vector<Moved> moved;
  moved.reserve(static_cast<std::size_t>(files));

  bench::settle(root);
  bench::Stopwatch watch;
  loopMove(in, out, moved);
  run.add(watch);
  std::printf("  loop run: %.3f s (CPU %.3f s), %zu files moved\n", run.wall.back(), run.cpu.back(), moved.size());
  report("after the loop's run", in, out);

  bench::settle(root);
  watch = bench::Stopwatch();
  loopBack(in, out, moved);
  undo.add(watch);
  std::printf("  loop undo: %.3f s (CPU %.3f s)\n", undo.wall.back(), undo.cpu.back());
  report("after the loop's undo", in, out);
  ::rmdir(out.c_str());
}

void printCommand(const char* what, const Worst& worst) {
  std::printf("%s: peak memory growth %.1f MB%s (target under 32 MB), longest event wait %.1f ms (target under 50 ms)\n",
              what, worst.peakMb, worst.sampled ? " (sampled every 5 ms)" : "", worst.waitMs);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows while a round takes minutes
  const std::string root = bench::benchRoot("run_1m");
  removeTree(root);
  std::filesystem::create_directories(root);
  bench::prepareQtEnvironment(root);
  QApplication app(argc, argv);

  const int files = bench::envInt("ORVELLA_BENCH_FILES", 1000000);
  const int rounds = std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 1));
  const std::string in = root + "/in", out = root + "/out";

  // Room for the fixture's blocks and inodes and the journal's hundred-odd bytes a file.
  struct statvfs fsInfo {};
  if (::statvfs(root.c_str(), &fsInfo) == 0) {
    const double freeGb = static_cast<double>(fsInfo.f_bavail) * static_cast<double>(fsInfo.f_frsize) / 1e9;
    const double needGb = files * (4096.0 + 512.0) / 1e9;
    std::printf("fixture under %s: %.1f GB free, about %.1f GB needed, %lu inodes free\n", root.c_str(), freeGb,
                needGb, static_cast<unsigned long>(fsInfo.f_favail));
    if (freeGb < needGb * 1.5 || fsInfo.f_favail < static_cast<unsigned long>(files) * 2) {
      std::fprintf(stderr, "not enough room for the fixture; set ORVELLA_BENCH_DIR elsewhere\n");
      return 1;
    }
  }
  std::printf("peak memory from %s\n",
              bench::restartPeakMemory() ? "VmHWM, reset before each command" : "VmRSS sampled every 5 ms");

  bench::Samples programRun, programUndo, loopRun, loopUndo;
  Worst runWorst, undoWorst;
  for (int r = 0; r < rounds; ++r) {
    std::printf("round %d:\n", r + 1);
    ensureFixture(root, in, out, files);
    programRound(root, in, out, programRun, programUndo, runWorst, undoWorst);
    ensureFixture(root, in, out, files);
    loopRound(root, in, out, files, loopRun, loopUndo);
    std::printf("round %d: run: program %.3f s, loop %.3f s; undo: program %.3f s, loop %.3f s\n", r + 1,
                programRun.wall.back(), loopRun.wall.back(), programUndo.wall.back(), loopUndo.wall.back());
  }
  removeTree(root);

  printCommand("undo", undoWorst);
  bench::printSummary("run_1m_undo", files, "files", programUndo, loopUndo);
  printCommand("run", runWorst);
  bench::printSummary("run_1m", files, "files", programRun, loopRun);
  return 0;
}
