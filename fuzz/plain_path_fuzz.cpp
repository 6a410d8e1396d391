// Any bytes as a path below a small tree with links: the plain form is
// refused or truly plain, and bringing it to its plain form again changes
// nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/undo_journal.h"
#include "fuzz_check.h"
#include "platform/plain_path.h"

namespace {

// Made once, removed at exit: "a/b" folders, a file, and links of each kind
// ".." can meet, so inputs that name them reach every branch.
class Tree {
 public:
  Tree() {
    m_root = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/orvella-plain-XXXXXX");
    if (!::mkdtemp(m_root.data())) std::abort();
    ::mkdir((m_root + "/a").c_str(), 0700);
    ::mkdir((m_root + "/a/b").c_str(), 0700);
    ::close(::creat((m_root + "/f").c_str(), 0600));
    ::symlink((m_root + "/a/b").c_str(), (m_root + "/l").c_str());
    for (const auto& [name, target] : kRelativeLinks) ::symlink(target, (m_root + "/" + name).c_str());
  }
  ~Tree() {
    ::unlink((m_root + "/l").c_str());
    for (const auto& [name, target] : kRelativeLinks) ::unlink((m_root + "/" + name).c_str());
    ::unlink((m_root + "/f").c_str());
    ::rmdir((m_root + "/a/b").c_str());
    ::rmdir((m_root + "/a").c_str());
    ::rmdir(m_root.c_str());
  }
  const std::string& root() const { return m_root; }

 private:
  static constexpr std::pair<const char*, const char*> kRelativeLinks[] = {
      {"r", "a/b"}, {"s", "/"}, {"g", "f"}, {"d", "none"}, {"o", "o"}};
  std::string m_root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string out;
  static const Tree tree;
  // A relative path has no plain form.
  if (input.empty() || input.front() != '/') FUZZ_CHECK(!fs::plainPath(input, out));
  const std::string path = tree.root() + "/" + input;
  if (!fs::plainPath(path, out)) return 0;
  FUZZ_CHECK(input.find('\0') == std::string::npos);
  FUZZ_CHECK(out == "/" || journal::isPlainAbsolutePath(out));
  std::string again;
  FUZZ_CHECK(fs::plainPath(out, again) && again == out);
  return 0;
}
