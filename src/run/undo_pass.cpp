#include "run/undo_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/run_aside.h"
#include "platform/file_system.h"
#include "platform/item_identity.h"
#include "platform/line_file.h"
#include "platform/text.h"
#include "platform/translate.h"

namespace orvella {

namespace {

// Why a transfer stays in the journal: listed under the closing message of
// an Undo ("2: the copy was changed since the run."), translated when given.
constexpr const char* kTaken = ORVELLA_TRANSLATE_NOOP("Undo", "the original place is taken by another item");
constexpr const char* kGone = ORVELLA_TRANSLATE_NOOP("Undo", "it is no longer where the run put it");
constexpr const char* kReplaced =
    ORVELLA_TRANSLATE_NOOP("Undo", "the item at its destination is not the one the run put there");
constexpr const char* kChanged = ORVELLA_TRANSLATE_NOOP("Undo", "the copy was changed since the run");
constexpr const char* kPartly = ORVELLA_TRANSLATE_NOOP("Undo", "some of its items could not be put back");
constexpr const char* kChangedMeanwhile =
    ORVELLA_TRANSLATE_NOOP("Undo", "it changed while it was put back, so it stays where the run put it");
constexpr const char* kUnread = ORVELLA_TRANSLATE_NOOP("Undo", "the undo journal could not be read further");
constexpr const char* kNotProven = ORVELLA_TRANSLATE_NOOP(
    "Undo", "the item at the original place is not proven to be the one copied, so the copy stays");

std::string said(const char* reason) { return text::translate("Undo", reason); }

std::string reasonOf(int err) {
  if (err == EEXIST || err == ENOTEMPTY) return said(kTaken);
  if (err == ESTALE) return said(kChangedMeanwhile);
  char buf[256];
  return ::strerror_r(err, buf, sizeof buf);
}

fs::ItemType typeOfKind(char kind) {
  return kind == 'd' ? fs::ItemType::Directory : kind == 'l' ? fs::ItemType::Link : fs::ItemType::File;
}

bool folderIsEmpty(const std::string& folder) {
  fs::DirReader reader(folder);
  std::string_view name;
  fs::EntryType type{};
  return reader.isOpen() && !reader.next(name, type);
}

// The folder a path lies in, without its closing "/".
std::string_view folderOf(std::string_view path) {
  const std::string_view folder = text::folderPart(path);
  return folder.substr(0, folder.empty() ? 0 : folder.size() - 1);
}

// The very inode recorded (on the device recorded, born when recorded):
// enough to move an item back, which loses nothing; never enough to
// delete one.
bool sameInode(const fs::Identity& recorded, const fs::Identity& now, const fs::VolumeTraits& volume) {
  if (!recorded.has(fs::Identity::Ino) || recorded.ino != now.ino) return false;
  const auto near = [&](std::int64_t a, std::int64_t b) {
    const std::int64_t diff = a - b;
    return diff == 0 || (volume.timeStepNs > 0 && diff <= volume.timeStepNs && -diff <= volume.timeStepNs);
  };
  const bool bothBorn = recorded.has(fs::Identity::Btime) && now.has(fs::Identity::Btime);
  if (bothBorn && !near(recorded.btimeNs, now.btimeNs)) return false;
  if (recorded.has(fs::Identity::Dev) && recorded.dev != now.dev) {
    // A disk plugged in again may get another device number: then the
    // inode must be borne out by its birth time, or by size and time.
    if (bothBorn) return true;
    return recorded.has(fs::Identity::Size) && recorded.has(fs::Identity::Mtime) &&
           recorded.size == now.size && near(recorded.mtimeNs, now.mtimeNs);
  }
  return true;
}

// A copy on a volume whose inode numbers change from mount to mount (a
// FUSE stick plugged in again) is known by its size and time instead:
// again enough to move it back, not to delete it.
bool sameCopyStamp(const fs::Identity& recorded, const fs::Identity& now, const fs::VolumeTraits& volume) {
  if (volume.stableInodes || !recorded.has(fs::Identity::Size) || !recorded.has(fs::Identity::Mtime))
    return false;
  const std::int64_t diff = recorded.mtimeNs - now.mtimeNs;
  const std::int64_t step = volume.timeStepNs;
  return recorded.size == now.size && (diff == 0 || (step > 0 && diff <= step && -diff <= step));
}

// What stands at a path now, with the traits of its volume.
struct Found {
  bool exists = false;
  int error = 0;
  fs::ItemStat st;
  fs::Identity id;
  fs::VolumeTraits volume;
};

}  // namespace

// The traits of the volumes met, by device number: one look per volume
// rather than one per item. Kept for one pass, while no volume takes
// another's number.
struct UndoPass::Volumes {
  struct Known {
    std::uint64_t dev;
    fs::VolumeTraits traits;
  };
  std::vector<Known> known;
  const fs::VolumeTraits& of(std::uint64_t dev, const std::string& path) {
    for (const Known& k : known) {
      if (k.dev == dev) return k.traits;
    }
    // Many volumes (a journal of a run over many sticks) are asked each time.
    if (known.size() >= 64) known.erase(known.begin());
    return known.emplace_back(Known{dev, fs::volumeTraitsAt(path)}).traits;
  }
};

// Folders held open, so that an item is looked at and moved back by its
// name within its folder rather than by its whole path: the destination
// folders, and the source folders items go back into. A folder is opened
// once a second record within the last few leads into it, so that records
// spread over many folders open none; the folders are let go whenever
// Undo moves a folder, which may be one of them.
class UndoPass::Folders {
 public:
  ~Folders() { clear(); }
  // The folder's descriptor, or -1: then paths serve.
  int at(std::string_view folder) {
    for (Held& h : m_held) {
      if (h.path != folder) continue;
      if (h.fd < 0 && !h.tried) {
        h.tried = true;
        h.fd = ::open(h.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      }
      return h.fd;
    }
    Held* h = nullptr;
    if (m_held.size() < kHeld) {
      h = &m_held.emplace_back();
    } else {
      h = &m_held[m_next];
      m_next = (m_next + 1) % kHeld;
      if (h->fd >= 0) ::close(h->fd);
    }
    h->path.assign(folder);
    h->fd = -1;
    h->tried = false;
    return -1;
  }
  // Lets the folder at `folder` go: it is opened again when next met.
  void forget(std::string_view folder) {
    for (Held& h : m_held) {
      if (h.path != folder) continue;
      if (h.fd >= 0) ::close(h.fd);
      h.fd = -1;
      h.tried = false;
    }
  }
  void clear() {
    for (const Held& h : m_held) {
      if (h.fd >= 0) ::close(h.fd);
    }
    m_held.clear();
    m_next = 0;
  }

 private:
  static constexpr std::size_t kHeld = 16;
  struct Held {
    std::string path;
    int fd = -1;
    bool tried = false;
  };
  std::vector<Held> m_held;
  std::size_t m_next = 0;
};

namespace {

// A path by itself, or an entry of a folder held open.
struct Place {
  const std::string& path;
  int dir = AT_FDCWD;
  const char* name = path.c_str();
};

Found look(const Place& at, UndoPass::Volumes& volumes) {
  Found f;
  f.exists = at.dir == AT_FDCWD ? fs::identityAt(at.path, f.id, &f.st)
                                : fs::identityAt(at.dir, at.name, f.id, &f.st);
  if (!f.exists) {
    f.error = errno;
    return f;
  }
  f.volume = volumes.of(f.st.dev, at.path);
  return f;
}

// Removing the copy at `copy` loses nothing: the original stands at
// `original` as it was copied and the copy as it was made (every fact
// recorded, on volumes that can vouch for them). Where that cannot be
// proven but nothing recorded differs either (a stick mounted again, a
// journal of the earlier layout), the two must hold the very same bytes.
bool copyIsRedundant(const JournalRecord& r, const Found& copy, const Found& original,
                     const std::function<bool()>& goOn) {
  if (copy.st.type != original.st.type || !r.hasResult) return false;
  // One item reached by both paths (a link or a mount swapped in) is no copy of itself.
  if (copy.st.dev == original.st.dev && copy.st.ino == original.st.ino) return false;
  const fs::Match source = fs::compareIdentity(r.item, original.id, original.volume);
  const fs::Match made = fs::compareIdentity(r.result, copy.id, copy.volume);
  if (source == fs::Match::Different || made == fs::Match::Different) return false;
  if (source == fs::Match::Same && made == fs::Match::Same) return true;
  return fs::sameContent(r.destination, r.source, goOn);
}

// Removes from a copied folder what holds the same as its source; anything
// changed or added since the copy stays, with the folders that hold it.
void removeUnchangedCopy(const std::string& copy, const std::string& source,
                         const std::function<bool()>& goOn) {
  {
    fs::DirReader reader(copy);
    std::string_view name;
    fs::EntryType type{};
    while (reader.isOpen() && reader.next(name, type)) {
      const std::string c = copy + "/" + std::string(name);
      const std::string s = source + "/" + std::string(name);
      fs::Identity ci;
      fs::ItemStat cs, ss;
      if (!fs::identityAt(c, ci, &cs) || !fs::statItem(s, ss)) continue;
      if (cs.type == fs::ItemType::Directory) {
        if (ss.type == fs::ItemType::Directory) removeUnchangedCopy(c, s, goOn);
      } else if (cs.ino != ss.ino && fs::sameContent(c, s, goOn) && fs::syncFile(s) == 0) {
        fs::removeIfUnchanged(c, ci);
      }
    }
  }
  fs::removeDir(copy);
}

// Moves an item back to a free source path, making its folder again if
// needed. Across file systems the copy back is durable before the run's
// copy goes, and the window keeps its turn meanwhile.
//
// A file may go into its source folder held open (`sourceFolders`). Should
// that folder have been removed since it was opened, or its volume gone,
// the rename fails and the path decides; should it have been moved
// elsewhere, the file follows it there, next to the items it came from.
// `renamed` tells whether one rename did it, with no folder made.
int putBack(const Place& destination, const Place& source, bool isFolder, const fs::CopyControl& control,
            UndoPass::Folders* sourceFolders = nullptr, bool* renamed = nullptr) {
  const std::string& to = source.path;
  if (isFolder) {
    fs::createFolderPath(std::string(text::folderPart(to)));
    fs::FolderMoveReport report;
    const int rc = fs::moveFolderTo(destination.path, to, nullptr, &report, control);
    return rc == 0 && (report.left > 0 || report.stuck > 0) ? EAGAIN : rc;
  }
  const auto rename = [&](const Place& into) {
    return fs::renameNoReplaceAt(destination.dir, destination.name, into.dir, into.name, destination.path,
                                 into.path);
  };
  int rc = rename(source);
  if (rc != 0 && rc != EEXIST && source.dir != AT_FDCWD) {
    if (sourceFolders) sourceFolders->forget(folderOf(to));
    rc = rename(Place{to});
  }
  if (renamed) *renamed = rc == 0;
  // The folder it came from is made again only when it is gone; then it
  // may be held open for the items that follow.
  if (rc == ENOENT && fs::createFolderPath(std::string(text::folderPart(to)))) {
    if (sourceFolders) sourceFolders->forget(folderOf(to));
    rc = rename(Place{to});
  }
  return rc == EXDEV ? fs::moveAcrossVolumes(destination.path, to, control) : rc;
}

int putBack(const std::string& destination, const std::string& source, bool isFolder,
            const fs::CopyControl& control) {
  return putBack(Place{destination}, Place{source}, isFolder, control);
}

// Puts the entries of a moved folder back into its source folder, which
// exists again (files were saved into it during the move, some could not
// leave it, or the move was cut short). Nothing is replaced: an entry
// whose place is taken by one holding the same bytes (the source half of
// an unfinished move) goes; any other stays where it is. True when the
// moved folder is gone at the end.
bool mergeBack(const std::string& moved, const std::string& source, const fs::CopyControl& control) {
  {
    fs::DirReader reader(moved);
    std::string_view name;
    fs::EntryType type{};
    while (reader.isOpen() && reader.next(name, type)) {
      const std::string m = moved + "/" + std::string(name);
      const std::string s = source + "/" + std::string(name);
      fs::Identity mi;
      fs::ItemStat ms, ss;
      if (!fs::identityAt(m, mi, &ms)) continue;
      if (!fs::statItem(s, ss)) {
        putBack(m, s, ms.type == fs::ItemType::Directory, control);
      } else if (ms.type == fs::ItemType::Directory && ss.type == fs::ItemType::Directory) {
        mergeBack(m, s, control);
      } else if (ms.type != fs::ItemType::Directory && ms.ino != ss.ino &&
                 fs::sameContent(m, s, control.goOn) && fs::syncFile(s) == 0) {
        fs::removeIfUnchanged(m, mi);
      }
    }
  }
  return fs::removeDir(moved);
}

// A copy's temporary that a kill may have left: ours by its name.
void removeTemporary(const std::string& path) {
  fs::ItemStat st;
  if (journal::isPlainAbsolutePath(path) && text::contains(text::fileName(path), ".orvella-") &&
      fs::statItem(path, st) && st.type == fs::ItemType::File)
    fs::deleteFile(path);
}

UndoPass::Outcome fail(std::string& reason, std::string text) {
  reason = std::move(text);
  return UndoPass::Outcome::Failed;
}
// One of the reasons above, in the person's language.
UndoPass::Outcome fail(std::string& reason, const char* source) { return fail(reason, said(source)); }

// Writes records to a file of their own (the transfers that stay).
class RecordFile {
 public:
  ~RecordFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  bool create(const std::string& path, bool moveRun) {
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) return false;
    m_buf.assign(moveRun ? journal::kMoveMode : journal::kCopyMode);
    m_buf += '\n';
    m_buf.append(journal::kFormatLine);
    m_buf += '\n';
    return true;
  }
  bool add(const JournalRecord& r) {
    journal::encode(r, m_buf);
    return m_buf.size() < (1 << 20) || flush();
  }
  bool flush() {
    if (m_fd < 0 || lines::writeAll(m_fd, m_buf.data(), m_buf.size()) != 0) return false;
    m_buf.clear();
    return true;
  }
  bool close() {
    const bool ok = flush() && ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return ok && closed;
  }

 private:
  int m_fd = -1;
  std::string m_buf;
};

}  // namespace

// What stood at a record's destination when it was looked at ahead, and
// the folder descriptor it was looked at through: the record is moved back
// through the same one.
struct UndoPass::Seen {
  std::uint64_t epoch = 0;  // of the pass when the look began
  std::int64_t began = 0;   // the monotonic clock then, in nanoseconds
  int dir = AT_FDCWD;
  bool exists = false;
  int error = 0;
  fs::ItemStat st;
  fs::Identity id;
};

namespace {

// The records of a moved run come in batches. While one batch is undone, a
// thread of its own looks at the destinations of the next: each look costs
// a good part of what moving the item back does. A look is used only where
// nothing could have changed its answer since it began: no rename of the
// pass from or to that path, nothing else done by the pass, and no more
// than a few milliseconds gone (no question left waiting, no pass held
// up: others may act meanwhile). Otherwise the record is looked at again
// when its turn comes.
class LookAhead {
 public:
  struct Entry {
    JournalRecord record;
    bool wanted = false;  // a file moved by the run, to be looked at
    UndoPass::Seen seen;
  };
  // The destination folders a batch is looked at and undone through, held
  // open by the batch itself for as long as it lasts.
  struct Batch {
    std::vector<Entry> entries;
    std::vector<std::pair<std::string, int>> folders;
    void clear() {
      entries.clear();
      for (const auto& [path, fd] : folders) ::close(fd);
      folders.clear();
    }
    ~Batch() { clear(); }
  };

  LookAhead() : m_thread([this] { work(); }) {}
  ~LookAhead() {
    {
      const std::lock_guard lock(m_mutex);
      m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
  }
  LookAhead(const LookAhead&) = delete;
  LookAhead& operator=(const LookAhead&) = delete;

  // Looks at `batch`, which is not touched until wait() returns.
  void start(Batch& batch) {
    {
      const std::lock_guard lock(m_mutex);
      m_batch = &batch;
    }
    m_wake.notify_all();
  }
  void wait() {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return m_batch == nullptr; });
  }
  // Marks every look begun so far as old.
  void outdate() { m_epoch.fetch_add(1, std::memory_order_acq_rel); }
  bool current(const UndoPass::Seen& seen) const {
    return seen.epoch == m_epoch.load(std::memory_order_acquire) && now() - seen.began < kFreshNs;
  }
  static std::int64_t now() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
  }

 private:
  void work() {
    for (;;) {
      Batch* batch = nullptr;
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_quit || m_batch != nullptr; });
        if (m_quit) return;
        batch = m_batch;
      }
      for (Entry& e : batch->entries) {
        if (!e.wanted) continue;
        UndoPass::Seen& seen = e.seen;
        seen.epoch = m_epoch.load(std::memory_order_acquire);
        seen.began = now();
        const std::string& path = e.record.destination;
        seen.exists = seen.dir == AT_FDCWD
                          ? fs::identityAt(path, seen.id, &seen.st)
                          : fs::identityAt(seen.dir, path.c_str() + path.rfind('/') + 1, seen.id, &seen.st);
        seen.error = seen.exists ? 0 : errno;
      }
      {
        const std::lock_guard lock(m_mutex);
        m_batch = nullptr;
      }
      m_wake.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  Batch* m_batch = nullptr;
  std::atomic<std::uint64_t> m_epoch{0};
  // How long a look stays good: about two batches' work.
  static constexpr std::int64_t kFreshNs = 10'000'000;
  bool m_quit = false;
  std::thread m_thread;  // last: it starts once the rest is ready
};

}  // namespace

UndoPass::UndoPass(EngineHost& host) : m_host(host) {}
UndoPass::~UndoPass() = default;

UndoPass::Outcome UndoPass::undoRecord(const JournalRecord& r, bool moveRun, std::string& reason) {
  return undoRecordSeen(r, moveRun, reason, nullptr);
}

UndoPass::Outcome UndoPass::undoRecordSeen(const JournalRecord& r, bool moveRun, std::string& reason,
                                           const Seen* seen) {
  m_renamedBack = false;
  const fs::ItemType want = typeOfKind(r.kind);
  const bool isFolder = want == fs::ItemType::Directory;
  if (!m_control) m_control = std::make_unique<fs::CopyControl>(turnKeepingCopy(m_host, {}));
  if (!m_volumes) m_volumes = std::make_unique<Volumes>();
  if (!m_folders) m_folders = std::make_unique<Folders>();
  const fs::CopyControl& control = *m_control;
  const std::function<bool()>& goOn = control.goOn;
  Place at{r.destination};
  if (isFolder) {
    m_folders->clear();
    if (m_sourceFolders) m_sourceFolders->clear();
  } else if (const int dir = seen ? seen->dir : m_folders->at(folderOf(r.destination)); dir >= 0) {
    at.dir = dir;
    at.name = r.destination.c_str() + r.destination.rfind('/') + 1;
  }
  Found d;
  if (seen) {
    d.exists = seen->exists;
    d.error = seen->error;
    d.st = seen->st;
    d.id = seen->id;
    if (d.exists) d.volume = m_volumes->of(d.st.dev, r.destination);
  } else {
    d = look(at, *m_volumes);
  }

  if (!moveRun) {
    if (!d.exists) {
      if (d.error == ENOENT || d.error == ENOTDIR) return Outcome::Settled;  // the copy is gone
      return fail(reason, reasonOf(d.error));
    }
    // A link copied without its result noted: the run was killed before it
    // knew the copy, so nothing proves it ours.
    if (!r.hasResult) return Outcome::Settled;
    const bool ours = d.st.type == want && (sameInode(r.result, d.id, d.volume) ||
                                            (!isFolder && sameCopyStamp(r.result, d.id, d.volume)));
    if (!ours) return fail(reason, kChanged);
    const Found s = look(Place{r.source}, *m_volumes);
    if (!s.exists) {
      const int rc = putBack(at, Place{r.source}, isFolder, control);
      return rc == 0 ? Outcome::Undone : fail(reason, rc == EAGAIN ? said(kPartly) : reasonOf(rc));
    }
    if (isFolder) {
      if (s.st.type != fs::ItemType::Directory) return fail(reason, kTaken);
      removeUnchangedCopy(r.destination, r.source, goOn);
      return fs::fileExists(r.destination) || fs::isRealDirectory(r.destination) ? fail(reason, kChanged)
                                                                                 : Outcome::Undone;
    }
    // The copy goes only where the original is proven to be there, and
    // durable.
    if (!copyIsRedundant(r, d, s, goOn)) return fail(reason, kNotProven);
    if (const int err = fs::syncFile(r.source)) return fail(reason, reasonOf(err));
    const int rc = fs::removeIfUnchanged(r.destination, d.id);
    return rc == 0 || rc == ENOENT ? Outcome::Undone : fail(reason, reasonOf(rc));
  }

  // The item the run placed: the moved item itself, or the copy a move to
  // another file system made.
  const bool ours =
      d.exists && d.st.type == want &&
      (sameInode(r.item, d.id, d.volume) || (r.hasResult && sameInode(r.result, d.id, d.volume)) ||
       (r.hasResult && !isFolder && sameCopyStamp(r.result, d.id, d.volume)));
  if (ours && !isFolder) {
    // Usually one rename does it; it reports a taken source place itself.
    if (!m_sourceFolders) m_sourceFolders = std::make_unique<Folders>();
    Place back{r.source};
    if (const int dir = m_sourceFolders->at(folderOf(r.source)); dir >= 0) {
      back.dir = dir;
      back.name = r.source.c_str() + r.source.rfind('/') + 1;
    }
    const int rc = putBack(at, back, false, control, m_sourceFolders.get(), &m_renamedBack);
    if (rc == 0) return Outcome::Undone;
    if (rc != EEXIST) return fail(reason, reasonOf(rc));
  }
  const Found s = look(Place{r.source}, *m_volumes);
  if (!ours) {
    // The original still where it was: the move never happened. Nothing
    // is touched, so its inode is enough to say so.
    if (s.exists && s.st.type == want && sameInode(r.item, s.id, s.volume)) return Outcome::Settled;
    if (!d.exists) {
      if (d.error != ENOENT && d.error != ENOTDIR) return fail(reason, reasonOf(d.error));
      return s.exists ? Outcome::Settled : fail(reason, kGone);
    }
    return fail(reason, kReplaced);
  }
  if (!s.exists) {
    const int rc = putBack(at, Place{r.source}, isFolder, control);
    return rc == 0 ? Outcome::Undone : fail(reason, rc == EAGAIN ? said(kPartly) : reasonOf(rc));
  }
  if (isFolder) {
    if (s.st.type != fs::ItemType::Directory) return fail(reason, kTaken);
    // Files were saved into the source folder while it was moved, some
    // could not leave it, or the move stopped before its source went: the
    // moved part joins what is there.
    return mergeBack(r.destination, r.source, control) ? Outcome::Undone : fail(reason, kPartly);
  }
  // The source place is taken. Where it holds the original as it was
  // copied, the move stopped before the original went: the copy goes.
  // Anything else (a new file under the old name, on a card filled again)
  // keeps both.
  if (r.hasResult && copyIsRedundant(r, d, s, goOn)) {
    if (const int err = fs::syncFile(r.source)) return fail(reason, reasonOf(err));
    const int rc = fs::removeIfUnchanged(r.destination, d.id);
    return rc == 0 || rc == ENOENT ? Outcome::Undone : fail(reason, reasonOf(rc));
  }
  return fail(reason, kTaken);
}

bool UndoPass::run(const std::string& journalPath, Summary& summary, std::string& error) {
  summary = Summary{};
  JournalReader reader;
  switch (reader.open(journalPath, &error)) {
    case JournalReader::Format::Current:
      break;
    case JournalReader::Format::Legacy: {
      // The earlier layout: a mode line, then a path a line. With no path
      // in it there is nothing to take back; otherwise its lines cannot be
      // told apart from file names holding line breaks.
      std::vector<std::string> lines;
      if (!reader.legacyLines(lines, &error)) return false;
      for (const std::string& line : lines) {
        if (!line.empty()) {
          //: Of an undo journal that cannot be used
          error =
              text::translate("Undo",
                              "It was written by an earlier version, whose journal cannot tell every file "
                              "name apart.");
          return false;
        }
      }
      fs::deleteFile(journalPath);
      return true;
    }
    default:
      return false;
  }
  const bool moveRun = reader.moveRun();

  // A run numbers its transfers 1, 2, 3, ...: any other order means the
  // journal was changed by hand, and then none of it is trusted.
  std::uint64_t total = 0;
  {
    // Only the ids are read here: a line that is no record is passed over in
    // the pass that follows, and every record starts "+ <id> ".
    JournalReader check;
    check.open(journalPath, &error);
    std::uint64_t expected = 0, id = 0;
    std::string_view line;
    while (check.previousLine(line)) {
      if (line.size() < 4 || line[0] != '+' || line[1] != ' ') continue;
      const std::size_t end = line.find(' ', 2);
      const auto res = std::from_chars(line.data() + 2, line.data() + std::min(end, line.size()), id);
      if (res.ec != std::errc() || id == 0) continue;
      if (total == 0) total = expected = id;
      if (id != expected || expected == 0) {
        //: Of an undo journal that cannot be used
        error =
            text::translate("Undo", "Its transfers are out of order: it was changed since the run wrote it.");
        return false;
      }
      --expected;
      if ((total - expected) % 4096 == 0) m_host.checkpoint();
    }
    if (expected != 0) {
      //: Of an undo journal that cannot be used
      error =
          text::translate("Undo", "Its first transfers are missing: it was changed since the run wrote it.");
      return false;
    }
  }

  const std::string keepPath = journalPath + ".keep";
  ::unlink(keepPath.c_str());
  RecordFile keep;
  bool keepOk = true;
  std::unordered_set<std::uint64_t> cancelled;
  std::unordered_map<std::uint64_t, JournalRecord> results;
  // Destination folders that lost an item; tested once at the end, so a
  // folder is removed when the run's items were its only content.
  std::unordered_set<std::string> touched;
  std::string lastTouched;
  std::string reason;
  // Said for every record: looked up once.
  //: Progress of an Undo in the status bar: "Undo 12 of 40"
  const std::string progressPattern = text::translate("Undo", "Undo %1 of %2");
  const std::string totalText = std::to_string(total);
  std::string progress, done;

  const auto addReason = [&](const std::string& why) {
    for (auto& [text, count] : summary.reasons) {
      if (text == why) {
        ++count;
        return;
      }
    }
    summary.reasons.emplace_back(why, 1);
  };

  // Undoes one record, seen ahead or not, and tells what that changed.
  enum class Changed { Nothing, Renamed, Other };
  std::uint64_t lastId = 0;  // of the last transfer read
  const auto undoOne = [&](JournalRecord& r, const Seen* seen) {
    switch (r.type) {
      case JournalRecord::Type::Cancel:
        cancelled.insert(r.id);
        return Changed::Nothing;
      case JournalRecord::Type::Result:
        results[r.id] = r;
        return Changed::Nothing;
      case JournalRecord::Type::Temp:
        removeTemporary(r.source);
        return Changed::Other;
      case JournalRecord::Type::Transfer:
        break;
    }
    lastId = r.id;
    if (cancelled.erase(r.id)) return Changed::Nothing;
    Changed changed = Changed::Nothing;
    if (auto it = results.find(r.id); it != results.end()) {
      r.hasResult = true;
      r.result = it->second.result;
      results.erase(it);
    }
    if (!journal::isPlainAbsolutePath(r.source) || !journal::isPlainAbsolutePath(r.destination)) {
      ++summary.damaged;
    } else {
      const Outcome outcome = undoRecordSeen(r, moveRun, reason, seen);
      changed = m_renamedBack ? Changed::Renamed : Changed::Other;
      switch (outcome) {
        case Outcome::Undone:
          ++summary.undone;
          if (const std::string_view folder = folderOf(r.destination); folder != lastTouched) {
            lastTouched.assign(folder);
            touched.insert(lastTouched);
          }
          break;
        case Outcome::Settled:
          break;
        case Outcome::Failed:
          if (summary.kept == 0) keepOk = keep.create(keepPath, moveRun);
          if (keepOk) keepOk = keep.add(r);
          ++summary.kept;
          addReason(reason);
          break;
      }
    }
    done.clear();
    text::appendDecimal(static_cast<std::int64_t>(total - r.id + 1), done);
    text::argInto(progress, progressPattern, {done, totalText});
    m_host.setStatus(1, progress);
    m_host.checkpoint();
    return changed;
  };

  if (!moveRun) {
    // Copies are undone one by one: most of their time goes to proving the
    // original there, not to looking at the copy.
    JournalRecord r;
    while (reader.previous(r)) undoOne(r, nullptr);
  } else {
    if (!m_folders) m_folders = std::make_unique<Folders>();
    // Declared first, gone last: the looking thread has ended before them.
    LookAhead::Batch batches[2];
    LookAhead ahead;
    // Reads the next records into `batch`, with their folders held for it.
    const auto fill = [&](LookAhead::Batch& batch, std::size_t size) {
      batch.clear();
      while (batch.entries.size() < size) {
        LookAhead::Entry& e = batch.entries.emplace_back();
        if (!reader.previous(e.record)) {
          batch.entries.pop_back();
          break;
        }
        const JournalRecord& r = e.record;
        e.wanted = r.type == JournalRecord::Type::Transfer && r.kind != 'd' &&
                   journal::isPlainAbsolutePath(r.destination);
        if (!e.wanted) continue;
        const std::string_view folder = folderOf(r.destination);
        const int held = m_folders->at(folder);
        if (held < 0) continue;
        auto it = std::find_if(batch.folders.begin(), batch.folders.end(),
                               [&](const auto& f) { return f.first == folder; });
        if (it == batch.folders.end()) {
          const int fd = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
          if (fd < 0) continue;
          it = batch.folders.insert(batch.folders.end(), {std::string(folder), fd});
        }
        e.seen.dir = it->second;
      }
    };
    // The paths the pass renamed from and to while a batch was looked at,
    // as bits of a filter (a clash only costs a look), with letters in one
    // case for volumes that ignore it. Anything else the pass does outdates
    // every look.
    struct PathFilter {
      std::array<std::uint64_t, 1024> bits{};
      static std::uint32_t slot(std::string_view path) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull ^ path.size();
        const auto mix = [&](std::uint64_t w) {
          h = (h ^ (w | 0x2020202020202020ull)) * 0xff51afd7ed558ccdull;
          h ^= h >> 29;
        };
        std::size_t i = 0;
        for (; i + 8 <= path.size(); i += 8) {
          std::uint64_t w;
          std::memcpy(&w, path.data() + i, 8);
          mix(w);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, path.data() + i, path.size() - i);
        mix(tail);
        return static_cast<std::uint32_t>(h >> 48);
      }
      void add(std::string_view path) {
        const std::uint32_t k = slot(path);
        bits[k >> 6] |= std::uint64_t{1} << (k & 63);
      }
      bool has(std::string_view path) const {
        const std::uint32_t k = slot(path);
        return (bits[k >> 6] >> (k & 63)) & 1;
      }
    };
    PathFilter changedBefore, changedNow;

    LookAhead::Batch* current = &batches[0];
    LookAhead::Batch* next = &batches[1];
    // A small first batch, looked at before anything moves.
    fill(*current, 16);
    ahead.start(*current);
    ahead.wait();
    while (!current->entries.empty()) {
      fill(*next, 256);
      ahead.start(*next);
      for (LookAhead::Entry& e : current->entries) {
        const bool fresh = e.wanted && ahead.current(e.seen) && !changedBefore.has(e.record.destination) &&
                           !changedNow.has(e.record.destination);
        switch (undoOne(e.record, fresh ? &e.seen : nullptr)) {
          case Changed::Nothing:
            break;
          case Changed::Renamed:
            changedNow.add(e.record.destination);
            changedNow.add(e.record.source);
            break;
          case Changed::Other:
            ahead.outdate();
            break;
        }
      }
      ahead.wait();
      changedBefore = changedNow;
      changedNow.bits.fill(0);
      current->clear();
      std::swap(current, next);
    }
  }
  summary.damaged += reader.damagedLines();
  // A disk error cut the journal short: the transfers before the last one
  // read stay untried, and the journal stays whole for the next Undo, which
  // passes over what is back already.
  const std::uint64_t unread = !reader.readFailed() ? 0 : lastId == 0 ? total : lastId - 1;
  m_folders.reset();
  m_sourceFolders.reset();

  // Removing a large emptied folder can take seconds on some disks.
  runAside(m_host, [&] {
    for (const std::string& folder : touched) {
      if (folder.size() > 1 && folderIsEmpty(folder)) fs::removeDir(folder);
    }
  });

  if (unread > 0) {
    summary.kept += unread;
    summary.reasons.emplace_back(said(kUnread), unread);
    ::unlink(keepPath.c_str());
    return true;
  }
  if (summary.kept == 0) {
    fs::deleteFile(journalPath);
    return true;
  }
  // The kept transfers were written last first; read back from their end
  // they come first first, and become the new journal with fresh ids.
  if (keepOk) keepOk = keep.close();
  if (keepOk) {
    JournalReader back;
    std::string ignored;
    keepOk = back.open(keepPath, &ignored) == JournalReader::Format::Current;
    const std::string newPath = journalPath + ".new";
    ::unlink(newPath.c_str());
    RecordFile out;
    keepOk = keepOk && out.create(newPath, moveRun);
    std::uint64_t id = 0;
    JournalRecord r;
    while (keepOk && back.previous(r)) {
      r.id = ++id;
      keepOk = out.add(r);
    }
    keepOk = keepOk && out.close() && ::rename(newPath.c_str(), journalPath.c_str()) == 0;
    if (!keepOk) ::unlink(newPath.c_str());
  }
  ::unlink(keepPath.c_str());
  // Should the rewrite fail, the old journal stays: a second Undo passes
  // over what is back already and tries the rest again.
  return true;
}

void removeLeftTemporaries(const std::string& journalPath) {
  JournalReader reader;
  std::string ignored;
  if (reader.open(journalPath, &ignored) != JournalReader::Format::Current) return;
  JournalRecord r;
  reader.findLines("t ", [&](std::string_view line) {
    if (journal::decode(line, r)) removeTemporary(r.source);
  });
}

std::string undoSummaryText(const UndoPass::Summary& summary) {
  const auto undone = static_cast<std::int64_t>(summary.undone);
  std::string said = undone == 1
                         ? text::translate("Undo", "Undo done. 1 item was put back.")
                         : text::translate("Undo", "Undo done. %Ln items were put back.", nullptr, undone);
  if (const auto kept = static_cast<std::int64_t>(summary.kept); kept > 0) {
    said += '\n';
    said += kept == 1
                ? text::translate("Undo",
                                  "1 item could not be taken back and stay in the undo journal; Undo can "
                                  "try them again:")
                : text::translate("Undo",
                                  "%Ln items could not be taken back and stay in the undo journal; Undo can "
                                  "try them again:",
                                  nullptr, kept);
    //: One reason under the closing message of an Undo: "2: the copy was changed since the run."
    const std::string reasonPattern = text::translate("Undo", "%1: %2.");
    for (const auto& [why, n] : summary.reasons) {
      said += '\n';
      said += text::arg(reasonPattern, {std::to_string(n), why});
    }
  }
  if (const auto damaged = static_cast<std::int64_t>(summary.damaged); damaged > 0) {
    said += '\n';
    said += damaged == 1 ? text::translate("Undo", "1 damaged line of the undo journal was passed over.")
                         : text::translate("Undo", "%Ln damaged lines of the undo journal were passed over.",
                                           nullptr, damaged);
  }
  return said;
}

}  // namespace orvella
