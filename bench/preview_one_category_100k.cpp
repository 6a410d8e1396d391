// A preview of 100,000 items that all fall into one category, so a single
// node gets 100,000 children, against a plain readdir walk of the same tree.
#include "preview_bench.h"

int main(int argc, char** argv) {
  return orvella::bench::runPreviewBench(argc, argv, {"preview_one_category_100k", 100000, 4, {"mp3"}});
}
