/*
 * Saves and loads lists of text lines as whole files. Saving joins the lines in memory, sends them
 * through writeAll to a temporary file and renames that over the target. Loading reads the whole
 * file, decodes it by its byte-order mark and hands the text to splitText. Failing system calls
 * are carried as errno values until setError turns one into a translated sentence, if the caller
 * asked for it.
 */
#include "platform/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/text.h"
#include "platform/translate.h"

namespace orvella::lines {

namespace {

enum class Failed { Open, Read, Write };

std::string describe(Failed what, const std::string& path, int err) {
  char buf[256];
  // GNU strerror_r: thread-safe, returns the text (maybe not in buf).
  const char* reason = ::strerror_r(err, buf, sizeof buf);
  std::string pattern;
  switch (what) {
    case Failed::Open:
      //: %1 is the file's path, %2 the system's reason
      pattern = text::translate("Files", "Cannot open file \"%1\". %2");
      break;
    case Failed::Read:
      //: %1 is the file's path, %2 the system's reason
      pattern = text::translate("Files", "Cannot read file \"%1\". %2");
      break;
    case Failed::Write:
      //: %1 is the file's path, %2 the system's reason
      pattern = text::translate("Files", "Cannot write file \"%1\". %2");
      break;
  }
  return text::arg(pattern, {path, reason});
}

void setError(std::string* error, Failed what, const std::string& path, int err) {
  if (error) *error = describe(what, path, err);
}

// UTF-16 (after its mark) to UTF-8; unpaired surrogates and an odd last
// byte become U+FFFD.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  // Reads two bytes, so i + 1 must lie inside the input; both callers check this first.
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? char32_t((a << 8) | b) : char32_t((b << 8) | a);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Without a low half, i stays
        // put and the following unit is decoded by itself.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
    text::appendUtf8(cp, out);
  }
  if (i < bytes.size()) text::appendUtf8(0xFFFD, out);
  return out;
}

}  // namespace

int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // An interrupted write took nothing, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Appends without clearing. A final LF opens no further line: "a\n" gives one line, "a\n\n" gives
// "a" and an empty one.
void splitText(std::string_view text, std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // Taken before end steps back over a CR: for "a\r\nb" end is 2, next 3, and the line is cut at
    // 1.
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos)
      end = text.size();
    else if (end > start && text[end - 1] == '\r')
      --end;
    lines.emplace_back(text.substr(start, end - start));
    start = next;
  }
}

bool save(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
  std::string data;
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 2;
  data.reserve(total);
  for (const std::string& line : lines) {
    data += line;
    data += "\r\n";
  }

  // Written beside the target and renamed over it: the old file stays whole
  // until the new one is complete on disk.
  const std::size_t slash = path.rfind('/');
  // The same folder keeps the rename within one file system. For "dir/list" the prefix is "dir/";
  // without a slash it is empty, meaning the current folder.
  std::string tmp = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".orvella-save-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    setError(error, Failed::Write, path, errno);
    return false;
  }
  struct stat old {};
  // mkostemp makes the file private to its owner, so the old file's permission bits are carried
  // over, or 0644 used when stat finds none.
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  int err = writeAll(fd, data.data(), data.size());
  if (!err) ::fchmod(fd, mode);
  if (!err && ::fsync(fd) != 0) err = errno;
  // Closes even after a failure, but the first error is the one kept. The rename comes last, once
  // nothing has failed.
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    setError(error, Failed::Write, path, err);
    return false;
  }
  return true;
}

bool load(const std::string& path, std::vector<std::string>& lines, std::string* error, bool* lastLineCut) {
  lines.clear();
  if (lastLineCut) *lastLineCut = false;
  // Without blocking: a pipe or a device put in a list's place is refused,
  // never waited on or read without end.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    setError(error, Failed::Open, path, errno);
    return false;
  }
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    setError(error, Failed::Read, path, EINVAL);
    return false;
  }
  // The size is only a hint for the reservation; the loop reads until the end of the file.
  if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept before close, which may change errno.
      const int err = errno;
      ::close(fd);
      setError(error, Failed::Read, path, err);
      return false;
    }
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);

  std::string_view text = data;
  // Declared out here because text may point into it until the end of the function.
  std::string decoded;
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  } else if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    decoded = fromUtf16(text.substr(2), text[0] == '\xFE');
    text = decoded;
  }
  splitText(text, lines);
  // Looks at the decoded text, so UTF-16 files are judged alike. An empty file is not cut short.
  if (lastLineCut) *lastLineCut = !text.empty() && text.back() != '\n';
  return true;
}

}  // namespace orvella::lines
