// Export companion JSON on any bytes: as text, and as a real file read by
// path. Nothing may crash or read outside the input, a time given lies in
// the plausible range, and the file gives what its text gives.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "platform/export_json.h"

namespace {

// A real file (the reader refuses links) in a memory-backed folder.
const std::string& inputPath() {
  static const std::string path = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  std::string("/orvella-export-fuzz-") + std::to_string(::getpid()) + ".json";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int64_t fromText = 0;
  const bool parsed = fs::parseExportTakenTime(text, fromText);
  if (parsed) FUZZ_CHECK(fromText >= 86400 && fromText < 4102444800);

  orvella::fuzz::writeRealFile(inputPath(), data, size);
  std::int64_t fromFile = 0;
  const bool read = fs::exportTakenTime(inputPath(), fromFile);
  FUZZ_CHECK(read == (parsed && size <= fs::kMaxExportJsonBytes));
  if (read) FUZZ_CHECK(fromFile == fromText);
  return 0;
}
