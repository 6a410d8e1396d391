// The undo journal's reader and record checks on any bytes: read from the
// end in pieces, every record it hands out survives being written again,
// and no path it calls plain could lead anywhere but where it says.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/undo_journal.h"
#include "fuzz_check.h"
#include "fuzz_file.h"

namespace {

// The reader opens a regular file only, never through a link: a real file
// in a memory-backed folder it is.
const std::string& journalPath() {
  static const std::string path = [] {
    std::string p = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                    std::string("/orvella-journal-fuzz-") + std::to_string(::getpid());
    return p;
  }();
  return path;
}

bool sameRecord(const orvella::JournalRecord& a, const orvella::JournalRecord& b) {
  const auto same = [](const orvella::fs::Identity& x, const orvella::fs::Identity& y) {
    return x.known == y.known && x.dev == y.dev && x.ino == y.ino && x.size == y.size && x.mtimeNs == y.mtimeNs &&
           x.ctimeNs == y.ctimeNs && x.btimeNs == y.btimeNs && x.targetHash == y.targetHash;
  };
  return a.type == b.type && a.id == b.id && a.kind == b.kind && same(a.item, b.item) &&
         a.hasResult == b.hasResult && (!a.hasResult || same(a.result, b.result)) && a.source == b.source &&
         a.destination == b.destination;
}

void checkRecord(const orvella::JournalRecord& r) {
  using namespace orvella;
  FUZZ_CHECK(r.source.find('\0') == std::string::npos);
  FUZZ_CHECK(r.destination.find('\0') == std::string::npos);
  if (r.type != JournalRecord::Type::Temp) FUZZ_CHECK(r.id != 0);
  std::string line;
  journal::encode(r, line);
  FUZZ_CHECK(!line.empty() && line.back() == '\n');
  FUZZ_CHECK(line.find('\n') == line.size() - 1);
  JournalRecord again;
  FUZZ_CHECK(journal::decode(std::string_view(line).substr(0, line.size() - 1), again));
  FUZZ_CHECK(sameRecord(r, again));
  for (const std::string* path : {&r.source, &r.destination}) {
    if (!journal::isPlainAbsolutePath(*path)) continue;
    FUZZ_CHECK(path->front() == '/' && path->back() != '/');
    FUZZ_CHECK(path->find("//") == std::string::npos);
    FUZZ_CHECK(path->find("/./") == std::string::npos && path->find("/../") == std::string::npos);
    FUZZ_CHECK(!path->ends_with("/.") && !path->ends_with("/.."));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Any bytes as one record line.
  JournalRecord r;
  if (journal::decode(bytes, r)) checkRecord(r);

  // Any bytes as a path: escaping keeps it on one line and brings it back.
  if (bytes.find('\0') == std::string_view::npos) {
    std::string escaped, back;
    journal::appendEscaped(bytes, escaped);
    FUZZ_CHECK(escaped.find_first_of(std::string_view("\n\r \t", 4)) == std::string::npos);
    FUZZ_CHECK(journal::unescape(escaped, back) && back == bytes);
  }

  // Any bytes as a whole journal, read from its end.
  orvella::fuzz::writeRealFile(journalPath(), data, size);
  JournalReader reader;
  std::string error;
  if (reader.open(journalPath(), &error) == JournalReader::Format::Current) {
    std::size_t records = 0;
    while (reader.previous(r)) {
      checkRecord(r);
      FUZZ_CHECK(++records <= size);  // each record takes bytes of its own
    }
  }
  JournalReader again;
  if (again.open(journalPath(), &error) == JournalReader::Format::Current) {
    again.findLines("t ", [&](std::string_view line) {
      FUZZ_CHECK(line.starts_with("t ") && line.find('\n') == std::string_view::npos);
      FUZZ_CHECK(line.size() <= size);
    });
  }
  return 0;
}
