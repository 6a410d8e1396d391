// The journal of one run ("undo.udo"): what the run is about to move or
// copy, written before it happens, so that a run killed at any instant
// leaves a journal from which Undo brings back everything it moved.
//
// The file is text, one record a line ended by LF:
//
//   Move Mode                       (or "Copy Mode")
//   orvella-journal 3
//   + <id> <kind> <item> <result> <source> <destination>
//   x <id>                          the transfer <id> did not happen
//   i <id> <result>                 what transfer <id> made, learnt after it
//   t <path>                        a temporary file a copy may leave behind
//
// <kind> is f (file), d (folder) or l (link). <item> is what the item was
// before the transfer, <result> what the transfer made or placed, each
// "-" or the seven facts "dev,ino,size,mtime,ctime,btime,target" (times in
// nanoseconds, a link's target as a hash), any of them "-" where unknown.
// Ids go up by one per "+" record. Paths are bytes with "%XX" for every
// byte below 0x21, 0x7F and "%", so any name a file system can hold (line
// breaks, blanks, invalid UTF-8) stays on its line.
//
// Journals of the layout before ("orvella-journal 2": an inode for the
// item, and inode, size and time for the result) are still read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/item_identity.h"

namespace orvella {

struct JournalRecord {
  enum class Type : char { Transfer = '+', Cancel = 'x', Result = 'i', Temp = 't' };
  Type type = Type::Transfer;
  std::uint64_t id = 0;
  char kind = 'f';    // 'f', 'd' or 'l'
  fs::Identity item;  // what was there before the transfer
  bool hasResult = false;
  fs::Identity result;      // what the transfer made or placed
  std::string source;       // Transfer; the path of Temp
  std::string destination;  // Transfer
};

namespace journal {

inline constexpr std::string_view kMoveMode = "Move Mode";
inline constexpr std::string_view kCopyMode = "Copy Mode";
inline constexpr std::string_view kFormatLine = "orvella-journal 3";
inline constexpr std::string_view kFormatLine2 = "orvella-journal 2";
// Longer lines are damage: two escaped paths of PATH_MAX bytes fit easily.
inline constexpr std::size_t kMaxLine = 64 * 1024;

void appendEscaped(std::string_view path, std::string& out);
// False on a bad escape or a NUL byte.
bool unescape(std::string_view text, std::string& out);
void encode(const JournalRecord& r, std::string& out);  // with its line end
// The same with the paths given apart (a transfer's or a temporary file's).
void encodeWithPaths(const JournalRecord& r, std::string_view source, std::string_view destination,
                     std::string& out);
// False when the line is no record this program writes (in the layout of
// `version`, 2 or 3).
bool decode(std::string_view line, JournalRecord& r, int version = 3);
// An absolute path without empty, "." or ".." levels and without NUL: the
// only kind the program writes, so the only kind Undo acts on.
bool isPlainAbsolutePath(std::string_view path);

}  // namespace journal

// Writes the journal of a run. Every record reaches the kernel with the
// write that carries it; records that only add to what is known (a cancel,
// a result) may wait for the next write, which the next transfer makes.
class UndoJournal {
 public:
  static constexpr std::string_view kMoveMode = journal::kMoveMode;
  static constexpr std::string_view kCopyMode = journal::kCopyMode;

  UndoJournal() = default;
  ~UndoJournal();
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  // Starts `filePath` afresh. False with `error` set when it cannot be
  // written: a run without a journal must not move anything.
  bool begin(const std::string& filePath, bool moveRun, std::string* error = nullptr);
  bool isActive() const { return m_fd >= 0; }
  bool moveRun() const { return m_moveRun; }

  // Writes a transfer ahead of it, with any records waiting. The id, or 0
  // when it could not be written (then lastError() says why).
  std::uint64_t announce(char kind, const fs::Identity& item, std::string_view source,
                         std::string_view destination, const fs::Identity* result = nullptr);
  // Several transfers written ahead of them in one write: each is staged,
  // then all go out with sendStaged() before the first of them begins. A
  // staged id counts only once sendStaged() returned true; a failed write
  // drops them all. While records are staged, announce() refuses (0).
  std::uint64_t stage(char kind, const fs::Identity& item, std::string_view source,
                      std::string_view destination);
  bool sendStaged();
  // Wait for the next write.
  void cancel(std::uint64_t id);
  void setResult(std::uint64_t id, const fs::Identity& result);
  // Written at once: the temporary file must be known before it exists.
  bool tempFile(std::string_view path);
  // Sends what waits. False when it could not be written.
  bool flush();
  // Makes everything written durable (what waits is not written). 0 or an errno value.
  int sync();
  // A descriptor of its own for making the journal durable from another
  // thread (fdatasync, then close it); -1 when there is none.
  int durableHandle() const;
  // Flushes and closes. False when something could not be written.
  bool finish();

  std::uint64_t transfers() const { return m_lastId; }
  const std::string& lastError() const { return m_error; }

 private:
  bool write(std::string_view data);

  int m_fd = -1;
  bool m_moveRun = true;
  bool m_broken = false;       // a write failed: nothing more is written
  std::int64_t m_written = 0;  // bytes of whole records in the file
  std::uint64_t m_lastId = 0;
  std::string m_pending;  // records waiting for the next write
  std::string m_staged;   // transfers waiting for sendStaged()
  std::uint64_t m_stagedCount = 0;
  std::string m_buf;
  std::string m_error;
};

// Reads a journal file from its end to its start, one record at a time,
// in pieces, so a journal of millions of transfers never sits in memory.
class JournalReader {
 public:
  enum class Format { Unreadable, NotAJournal, Legacy, Current };

  JournalReader() = default;
  ~JournalReader();
  JournalReader(const JournalReader&) = delete;
  JournalReader& operator=(const JournalReader&) = delete;

  // Opens a regular file only (a pipe or a device would block), reads the
  // mode line and the format line. `error` says why it cannot be used.
  Format open(const std::string& path, std::string* error);
  bool moveRun() const { return m_moveRun; }
  int version() const { return m_version; }

  // The next record from the end. False at the start of the records.
  // Lines that are no record are counted in damagedLines() and passed
  // over; a last line without its line end (a write cut by a kill, whose
  // transfer never began) is dropped silently.
  bool previous(JournalRecord& r);
  std::size_t damagedLines() const { return m_damaged; }
  // The file could not be read (a disk error): the records before went unread.
  bool readFailed() const { return m_readFailed; }
  // The next line from the end, undecoded (damage reads as "\x01"). The
  // view holds until the next call.
  bool previousLine(std::string_view& line);
  bool previousLine(std::string& line);

  // Calls `found` with each whole line that starts with `prefix`, reading
  // front to back by a byte search: fast over millions of other records.
  void findLines(std::string_view prefix, const std::function<void(std::string_view)>& found);

  // For a journal of the older layout (a mode line, then a source and a
  // destination line per transfer): its lines after the mode line.
  bool legacyLines(std::vector<std::string>& lines, std::string* error);

 private:
  std::int64_t skipBackToLineEnd(std::int64_t end);

  int m_fd = -1;
  bool m_moveRun = true;
  int m_version = 3;
  std::int64_t m_recordsStart = 0;  // offset of the first record
  std::int64_t m_pos = 0;           // the end of what is still to be read
  std::string m_chunk;              // unread bytes just before m_pos, then the line handed out
  std::size_t m_unread = 0;         // how many of m_chunk's bytes are unread
  std::string m_more;               // the piece read before them
  std::size_t m_damaged = 0;
  bool m_readFailed = false;
};

}  // namespace orvella
