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
#include "million_files.h"

using namespace orvella;
using Clock = std::chrono::steady_clock;
using namespace orvella::bench::million;

namespace {

constexpr int kTickMs = 5;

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
  const long peak =
      hwm ? bench::procStatusKb("VmHWM") : std::max(probe.peakResidentKb(), bench::procStatusKb("VmRSS"));
  const double growthMb = static_cast<double>(peak - before) / 1024.0;
  worst.peakMb = std::max(worst.peakMb, growthMb);
  worst.waitMs = std::max(worst.waitMs, probe.longestWaitMs());
  worst.sampled = worst.sampled || !hwm;
  std::printf(
      "  program %s: %.3f s (CPU %.3f s), peak memory growth %.1f MB%s (resident before %.1f MB), "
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

void printCommand(const char* what, const Worst& worst) {
  std::printf(
      "%s: peak memory growth %.1f MB%s (target under 32 MB), longest event wait %.1f ms (target under 50 "
      "ms)\n",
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

  if (!enoughRoom(root, files)) return 1;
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
