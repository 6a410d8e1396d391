// 20 files of 50 MiB moved by type from a tmpfs to the disk, against
// `mv -n` of the same files.
#include "across_fs.h"

int main(int argc, char** argv) {
  using namespace orvella;
  bench::prepareQtEnvironment(bench::benchRoot("move_across_fs_large"));
  QApplication app(argc, argv);
  bench::compareWithMv("move_across_fs_large", bench::envInt("ORVELLA_BENCH_FILES", 20), 50 << 20,
                       std::max(1, bench::envInt("ORVELLA_BENCH_ROUNDS", 3)));
  return 0;
}
