// The data folder's lock: one Run, Preview or Undo at a time across every
// window of the program, since all of them share one journal.
#pragma once

#include <string>

namespace orvella::fs {

// An advisory lock (flock, exclusive) on "orvella.lock" in the data folder,
// held from a successful tryLock until release() or destruction. The lock
// belongs to this object's open file, so it also keeps out a second
// RunLock in the same process.
class RunLock {
 public:
  enum class Result {
    Taken,        // held now
    Busy,         // another holder has it
    Unavailable,  // the lock file cannot be opened or locked at all
  };

  static constexpr const char* kFileName = "orvella.lock";

  RunLock() = default;
  ~RunLock() { release(); }
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Tries once and never blocks. The file is made when missing; a link, a
  // pipe or anything else that is not a regular file is refused
  // (Unavailable). Taken at once when this object holds the lock already.
  Result tryLock(const std::string& folder);
  bool held() const { return m_fd >= 0; }
  void release();
  // Hands the lock over: it stays held until the descriptor returned is
  // closed (by work that outlives the command), -1 when none is held.
  int takeDescriptor() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }

 private:
  int m_fd = -1;
};

}  // namespace orvella::fs
