// Runs a piece of a test under another local time zone and puts the one
// before back afterwards, so the rest of the process keeps its zone.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace orvella::test {

class ScopedTimeZone {
 public:
  // `tz` in POSIX form: "<+01>-1" is one hour ahead of UTC, "<-05>+5" five behind.
  explicit ScopedTimeZone(const std::string& tz) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    ::setenv("TZ", tz.c_str(), 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (m_old)
      ::setenv("TZ", m_old->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> m_old;
};

}  // namespace orvella::test
