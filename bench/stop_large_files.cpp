// Stop during copies and moves of large files from a tmpfs to the disk:
// four files of 400 MiB, Stop clicked at a random moment of each run. For
// each round, the time from the click to the end of the Run command, and
// the longest any window event waited (a 2 ms timer's late ticks) while the
// command ran. Last line: the largest click-to-end time / 50 ms.
#include <QTimer>
#include <random>

#include "across_fs.h"

using namespace orvella;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kTargetSeconds = 0.050;

struct Round {
  bool stopped = false;  // the click came before the command ended
  double clickToEnd = 0;
  double longestWait = 0;
};

// Makes the large files again where a run moved or stopped them away.
std::vector<std::string> ensureSources(const std::string& card, int files, std::size_t bytes) {
  bool whole = std::filesystem::is_directory(card + "/in/src0");
  for (int i = 0; whole && i < files; ++i) {
    std::error_code ec;
    whole = std::filesystem::file_size(card + "/in/src0/file" + std::to_string(i) + ".avi", ec) == bytes;
  }
  if (!whole) {
    // One folder, every file an .avi: all of them go to "Vedio files".
    std::filesystem::remove_all(card + "/in");
    std::filesystem::create_directories(card + "/in/src0");
    const std::string block(8 << 20, 'v');
    for (int i = 0; i < files; ++i) {
      const std::string p = card + "/in/src0/file" + std::to_string(i) + ".avi";
      const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      for (std::size_t done = 0; fd >= 0 && done < bytes; done += block.size()) {
        if (::write(fd, block.data(), std::min(block.size(), bytes - done)) < 0) break;
      }
      if (fd >= 0) ::close(fd);
    }
  }
  return {card + "/in/src0"};
}

Round stopOnce(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
               bool move, int stopAfterMs) {
  bench::BenchWindow w(root);
  w.selectCondition("by file type");
  w.checkAllTypeCategories();
  w.check({"CheckBox3"}, move);
  w.addSourceFolders(sources);
  w.setLocation(out);

  Round round;
  bool running = false;
  Clock::time_point lastTick, clicked;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(2);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const auto now = Clock::now();
    if (running) round.longestWait = std::max(round.longestWait, bench::seconds(lastTick, now) - 0.002);
    lastTick = now;
  });
  QTimer stopper;
  stopper.setSingleShot(true);
  stopper.setTimerType(Qt::PreciseTimer);
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (!running) return;
    round.stopped = true;
    clicked = Clock::now();
    w.desktop.answers.push_front(MsgResult::Yes);  // "Do you want to STOP the operation?"
    w.click("SpeedButton11");                       // Stop
  });
  // Both timers start from the moment Run is clicked, inside its first turn.
  const auto runClicked = Clock::now();
  Clock::time_point started;
  QTimer::singleShot(0, [&] {
    started = Clock::now();
    running = true;
    lastTick = Clock::now();
    ticker.start();
    stopper.start(stopAfterMs);
  });
  w.run();
  const auto ended = Clock::now();
  running = false;
  ticker.stop();
  stopper.stop();
  if (round.stopped) round.clickToEnd = bench::seconds(clicked, ended);
  if (std::getenv("ORVELLA_BENCH_VERBOSE")) {
    std::printf("  first turn after %.1f ms, Stop clicked after %.1f ms, ended after %.1f ms\n",
                bench::seconds(runClicked, started) * 1000,
                round.stopped ? bench::seconds(runClicked, clicked) * 1000 : -1.0,
                bench::seconds(runClicked, ended) * 1000);
  }
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  const char* name = "stop_large_files";
  const std::string disk = bench::benchRoot(name);
  std::filesystem::remove_all(disk);
  std::filesystem::create_directories(disk);
  bench::prepareQtEnvironment(disk);
  QApplication app(argc, argv);
  const std::string card = bench::tmpfsRoot(name, disk);
  const std::string out = disk + "/out";

  const int files = bench::envInt("ORVELLA_BENCH_FILES", 4);
  const std::size_t bytes = static_cast<std::size_t>(bench::envInt("ORVELLA_BENCH_MIB", 400)) << 20;
  const int rounds = std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 8));
  std::mt19937 random(static_cast<unsigned>(bench::envInt("ORVELLA_BENCH_SEED", 20261216)));
  std::uniform_int_distribution<int> moment(20, 900);

  std::vector<double> clickToEnd, waits;
  int missed = 0;
  for (int r = 0; r < 2 * rounds; ++r) {
    const bool move = r % 2 == 1;
    const auto sources = ensureSources(card, files, bytes);
    std::filesystem::remove_all(out);
    bench::settle(disk);
    const int after = moment(random);
    const Round round = stopOnce(disk, sources, out, move, after);
    // Every file is whole in its source folder or in the result, or both.
    for (int i = 0; i < files; ++i) {
      const std::string name = "file" + std::to_string(i) + ".avi";
      std::error_code a, b;
      if (std::filesystem::file_size(sources.front() + "/" + name, a) != bytes &&
          std::filesystem::file_size(out + "/Vedio files/" + name, b) != bytes) {
        std::printf("LOST: %s after round %d\n", name.c_str(), r + 1);
        return 1;
      }
    }
    waits.push_back(round.longestWait);
    if (round.stopped) {
      clickToEnd.push_back(round.clickToEnd);
    } else {
      ++missed;
    }
    std::printf("round %d (%s, Stop after %d ms): %s, longest event wait %.1f ms\n", r + 1,
                move ? "move" : "copy", after,
                round.stopped ? ("click to end " + std::to_string(round.clickToEnd * 1000).substr(0, 6) + " ms").c_str()
                              : "ended before the click",
                round.longestWait * 1000);
  }
  std::filesystem::remove_all(disk);
  std::filesystem::remove_all(card);
  if (clickToEnd.empty()) {
    std::printf("no run was stopped\n");
    return 1;
  }
  const double largest = *std::max_element(clickToEnd.begin(), clickToEnd.end());
  std::printf("%d files of %zu MiB, %zu stops (%d runs ended first): click to end median %.1f ms, largest "
              "%.1f ms; longest event wait median %.1f ms, largest %.1f ms\n",
              files, bytes >> 20, clickToEnd.size(), missed, bench::median(clickToEnd) * 1000, largest * 1000,
              bench::median(waits) * 1000, *std::max_element(waits.begin(), waits.end()) * 1000);
  std::printf("ratio %s %.3f\n", name, largest / kTargetSeconds);
  return 0;
}
