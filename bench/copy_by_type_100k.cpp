// A copy by type of 100,000 files of 1 KiB through the Run button ("Move
// source files" unticked), against a plain loop of exclusive copies that
// keep each file's mode and times, into the same category folders.
#include <sys/stat.h>

#include "across_fs.h"

using namespace orvella;

namespace {

// Walks each source folder with readdir, not descending into subfolders, and picks the category
// folder by extension. A file that can't be opened or whose name is already taken is passed over
// without a message.
void plainLoop(const std::vector<std::string>& sources, const std::string& out, bench::Samples& samples) {
  // Made before the watch starts, so the loop's time covers only listing and copying.
  for (const auto& [ext, folder] : bench::categoryFolders()) std::filesystem::create_directories(out + "/" + folder);
  bench::settle(out);
  const bench::Stopwatch watch;
  char from[4096], to[4096];
  std::vector<char> buffer(1 << 20);
  for (const std::string& dir : sources) {
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = ::readdir(d)) {
      if (e->d_type != DT_REG) continue;
      const char* dot = std::strrchr(e->d_name, '.');
      if (!dot) continue;
      // Looks up the text after the last dot: "a.b.mp3" is looked up as "mp3".
      const auto folder = bench::categoryFolders().find(dot + 1);
      if (folder == bench::categoryFolders().end()) continue;
      std::snprintf(from, sizeof from, "%s/%s", dir.c_str(), e->d_name);
      std::snprintf(to, sizeof to, "%s/%s/%s", out.c_str(), folder->second.c_str(), e->d_name);
      const int in = ::open(from, O_RDONLY | O_CLOEXEC);
      struct stat st {};
      if (in < 0 || ::fstat(in, &st) != 0) {
        if (in >= 0) ::close(in);
        continue;
      }
      // The mask drops the file type bits: 0100644 becomes 0644. The umask may still clear bits
      // here, 0664 becoming 0644 under 022, hence the fchmod below.
      const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
      if (fd >= 0) {
        ssize_t n = ::copy_file_range(in, nullptr, fd, nullptr, static_cast<std::size_t>(st.st_size), 0);
        // The read and write fallback runs only when the kernel refuses the copy.
        if (n < 0) {
          while ((n = ::read(in, buffer.data(), buffer.size())) > 0) (void)!::write(fd, buffer.data(), n);
        }
        ::fchmod(fd, st.st_mode & 07777);
        // Set after the last write, which would otherwise renew the modification time. The access
        // time was taken before the source was read.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(fd, times);
        ::close(fd);
      }
      ::close(in);
    }
    ::closedir(d);
  }
  samples.add(watch);
}

void programCopy(const std::string& root, const std::vector<std::string>& sources, const std::string& out,
                 bench::Samples& samples) {
  bench::BenchWindow w(root);
  w.selectCondition("by file type");
  w.checkAllTypeCategories();
  w.check({"CheckBox3"}, false);  // copy: the sources stay
  w.addSourceFolders(sources);
  w.setLocation(out);
  bench::settle(root);
  // Started once the window is set up and the disk has settled, so only the run itself is timed.
  const bench::Stopwatch watch;
  w.run();
  samples.add(watch);
  std::printf("  program: %d files copied\n", w.state.ClassifiedCount);
}

}  // namespace

int main(int argc, char** argv) {
  const auto [root, files, rounds] = bench::startBench("copy_by_type_100k", 100000, true);
  QApplication app(argc, argv);

  const std::string out = root + "/out";
  // Made once for all rounds, since both sides copy and leave the sources in place.
  const auto sources = bench::makeFilledFiles(root + "/in", files, 4, 1024);
  bench::Samples program, loop;
  for (int r = 0; r < rounds; ++r) {
    std::filesystem::remove_all(out);
    programCopy(root, sources, out, program);
    // The loop's O_EXCL would fail on every name the program's copy left here.
    std::filesystem::remove_all(out);
    plainLoop(sources, out, loop);
    bench::printRound(r + 1, program, loop);
  }
  std::filesystem::remove_all(root);
  bench::printSummary("copy_by_type_100k", files, "files", program, loop);
  return 0;
}
