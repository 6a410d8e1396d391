// 10,000 files of 1 KiB moved by type from a tmpfs to the disk, against
// `mv -n` of the same files.
#include "across_fs.h"

int main(int argc, char** argv) {
  using namespace orvella;
  bench::prepareQtEnvironment(bench::benchRoot("move_across_fs_10k"));
  QApplication app(argc, argv);
  bench::compareWithMv("move_across_fs_10k", bench::envInt("ORVELLA_BENCH_FILES", 10000), 1024,
                       std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 3)));
  return 0;
}
