// A preview of 1,000,000 items by type, from 400 folders of empty files,
// through the same code the Preview button uses, without a preview limit,
// against a plain readdir walk of the same tree; with the memory per item.
#include "preview_bench.h"

int main(int argc, char** argv) {
  return orvella::bench::runPreviewBench(
      argc, argv,
      {"preview_1m", 1000000, 400, {"mp3", "jpg", "avi", "exe", "txt", "png", "doc", "wav", "zip"}});
}
