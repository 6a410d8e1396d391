// How one item gets to its category folder: a rename on one file system, a
// copy (and, for a move, the source's removal once the copy is durable)
// across file systems or in copy mode, a link as a link, a folder whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/engine.h"
#include "engine/run_aside.h"
#include "platform/file_system.h"
#include "platform/item_identity.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "platform/translate.h"

namespace orvella {

namespace {

// Why a moved file stayed in its source: said after "N files could not be
// transferred: ", translated where it is said.
constexpr const char* kChangedWhileMoved =
    ORVELLA_TRANSLATE_NOOP("Engine", "it was changed while it was moved");
constexpr const char* kRenamedWhileMoved =
    ORVELLA_TRANSLATE_NOOP("Engine", "it was renamed or moved away by another program while it was moved");
constexpr const char* kLeftItsPlace = ORVELLA_TRANSLATE_NOOP(
    "Engine",
    "it left its place while it was moved, and nothing shows where to: its copy stays in the result");

std::string said(const char* reason) { return text::translate("Engine", reason); }

char kindOf(fs::ItemType type) {
  return type == fs::ItemType::Directory ? 'd' : type == fs::ItemType::Link ? 'l' : 'f';
}

std::string reasonOf(int err) {
  char buf[256];
  return ::strerror_r(err, buf, sizeof buf);
}

}  // namespace

Engine::NameProbe::NameProbe(Engine& e, const std::string& requestedName, bool folderLike)
    : engine(e), requested(requestedName), folderStyle(folderLike) {
  const auto memo = e.m_state.CollisionMemo.find(requested);
  if (memo != e.m_state.CollisionMemo.end()) n = memo->second;
  dest = folderStyle ? numberedName(requested, n + 1) : collisionName(requested, n);
}

bool Engine::NameProbe::next() {
  ++n;
  dest = folderStyle ? numberedName(requested, n + 1) : collisionName(requested, n);
  if (++tries % 64 == 0) engine.checkpoint();
  return tries < kMaxNameTries && !engine.m_state.StopRequested;
}

void Engine::NameProbe::remember() {
  if (n > 0) engine.m_state.CollisionMemo[requested] = n;
}

Engine::NameCheck::Answer Engine::DiskNames::at(const std::string& path) {
  fs::ItemStat st;
  if (fs::statItem(path, st)) return Answer::Taken;
  return errno == ENOENT ? Answer::Free : Answer::Unknown;
}

bool Engine::firstFreeName(NameProbe& names, const std::vector<CarriedFile>* group, NameCheck& check) {
  const std::string folder = group ? std::string(text::folderPart(names.dest)) : std::string();
  for (;;) {
    const NameCheck::Answer answer = check.at(names.dest);
    const bool taken =
        answer == NameCheck::Answer::Taken ||
        (group && (answer == NameCheck::Answer::Unknown || groupNameTaken(*group, folder, names.n, check)));
    if (!taken) return true;
    if (!names.next()) return false;
  }
}

bool Engine::groupNameTaken(const std::vector<CarriedFile>& companions, std::string_view folder, int n,
                            NameCheck& check) {
  std::string name;
  for (const CarriedFile& c : companions) {
    name.assign(folder).append(companions::numberedName(c.name(), c.stemEnd, n));
    if (check.at(name) != NameCheck::Answer::Free) return true;
  }
  return false;
}

int Engine::freeFolderNumber(const std::string& destination, int n, NameCheck& check) {
  for (;; ++n) {
    if (n > kMaxNameTries || m_state.StopRequested) return 0;
    if (n % 64 == 0) checkpoint();
    if (check.at(numberedName(destination, n)) != NameCheck::Answer::Taken) return n;
  }
}

bool Engine::isWebPage(std::string_view path) {
  const std::string_view ext = text::extension(text::fileName(path));
  return text::equalsAsciiLower(ext, ".htm") || text::equalsAsciiLower(ext, ".html");
}

const char* Engine::companionFolderOf(const std::string& page) {
  if (!isWebPage(page)) return nullptr;
  for (const char* suffix : {".files", "_files"}) {
    if (fs::isRealDirectory(companionFolderFor(page, suffix))) return suffix;
  }
  return nullptr;
}

std::string Engine::companionFolderFor(std::string_view page, const char* suffix) {
  const std::string_view ext = text::extension(text::fileName(page));
  return std::string(page.substr(0, page.size() - ext.size())).append(suffix);
}

bool Engine::failed(int err, const std::string& source) {
  // An item that vanished since the walk met it was not left behind.
  if (err == ENOENT && !fs::fileExists(source) && !fs::directoryExists(source)) return false;
  return failedBecause(reasonOf(err), source);
}

bool Engine::failedBecause(const std::string& reason, std::string_view source) {
  ++m_state.FailedCount;
  if (m_state.FirstFailure.empty()) m_state.FirstFailure = reason;
  report(EngineHost::ItemAction::Failed, source, {}, reason);
  return false;
}

bool Engine::journalFailed() {
  m_state.JournalFailed = true;
  m_state.StopRequested = true;
  return false;
}

bool Engine::firstMeeting(const fs::ItemStat& st) {
  return m_state.TransferredItems.insert({st.dev, st.ino}).second;
}

fs::CopyControl Engine::copyControl() {
  return turnKeepingCopy(
      m_host, [this] { return !m_state.StopRequested; }, [this] { m_optionsStale = true; });
}

// ---------------------------------------------------------------------------
// Moves across file systems, settled a batch at a time.

namespace {

// While the window waits for the disk, it says what for.
void sayMakingSafe(EngineHost& host, std::size_t files) {
  const auto n = static_cast<std::int64_t>(files);
  host.setStatus(
      0, n == 1 ? text::translate("Engine", "Making 1 moved file safe on the destination…")
                : text::translate("Engine", "Making %Ln moved files safe on the destination…", nullptr, n));
}

// Where the journal goes durable from the settling thread: a descriptor of
// its own, or why there is none.
std::pair<int, int> journalHandle(const UndoJournal& journal) {
  if (!journal.isActive()) return {-1, 0};
  const int fd = journal.durableHandle();
  return {fd, fd < 0 ? errno : 0};
}

}  // namespace

void Engine::applyOutcomes(const MoveBatch& batch) {
  const auto& moves = batch.moves();
  const auto& results = batch.results();
  for (std::size_t i = 0; i < moves.size() && i < results.size(); ++i) {
    const MoveBatch::Move& m = moves[i];
    std::string reason;
    switch (results[i].outcome) {
      case MoveBatch::Outcome::Moved:
        report(EngineHost::ItemAction::Moved, m.source, m.destination);
        continue;
      case MoveBatch::Outcome::Unknown:
        // Nothing proves that the source lives on: the copy stays, and the
        // journal keeps the move, so Undo can still put it back.
        --m_state.ClassifiedCount;
        failedBecause(said(kLeftItsPlace), m.source);
        continue;
      case MoveBatch::Outcome::NotDurable:
      case MoveBatch::Outcome::RemoveFailed:
        reason = reasonOf(results[i].err);
        break;
      case MoveBatch::Outcome::Changed:
        reason = said(kChangedWhileMoved);
        break;
      case MoveBatch::Outcome::Elsewhere:
        reason = said(kRenamedWhileMoved);
        break;
    }
    // The source lives on: the copy is taken back rather than leave two.
    // A copy changed meanwhile stays, and so does its journal record.
    if (fs::removeIfUnchanged(m.destination, m.copy) == 0) m_state.Journal.cancel(m.id);
    --m_state.ClassifiedCount;
    failedBecause(reason, m.source);
  }
}

// What a batch left aside could not move, once the run's journal is closed:
// copies taken back, and their records cancelled through `journalFd`.
namespace {

std::string outcomeReason(const MoveBatch::Result& r) {
  switch (r.outcome) {
    case MoveBatch::Outcome::Changed:
      return said(kChangedWhileMoved);
    case MoveBatch::Outcome::Elsewhere:
      return said(kRenamedWhileMoved);
    case MoveBatch::Outcome::Unknown:
      return said(kLeftItsPlace);
    default:
      return reasonOf(r.err);
  }
}

}  // namespace

bool Engine::leaveSettlingAside(int journalFd, int lockFd) {
  if (!canLeaveSettlingAside()) {
    if (journalFd >= 0) ::close(journalFd);
    return false;
  }
  m_finisherDone.store(false, std::memory_order_relaxed);
  m_lateFailures = 0;
  m_lateResult = {};
  // Until it is collected, the task, the batch and the counts above belong
  // to this thread alone.
  m_finisher = std::thread([this, journalFd, lockFd] {
    std::string record;
    const auto takeBack = [&](const MoveBatch& batch) {
      const auto& moves = batch.moves();
      const auto& results = batch.results();
      for (std::size_t i = 0; i < moves.size() && i < results.size(); ++i) {
        if (results[i].outcome == MoveBatch::Outcome::Moved) continue;
        ++m_lateFailures;
        if (m_lateFailures == 1) m_lateResult = results[i];
        if (results[i].outcome == MoveBatch::Outcome::Unknown) continue;
        if (fs::removeIfUnchanged(moves[i].destination, moves[i].copy) == 0 && journalFd >= 0) {
          JournalRecord cancel;
          cancel.type = JournalRecord::Type::Cancel;
          cancel.id = moves[i].id;
          record.clear();
          journal::encode(cancel, record);
          // One write a record: the journal's own writes never split it.
          if (::write(journalFd, record.data(), record.size()) < 0) {
            // The record stays; Undo finds the source there and no copy.
          }
        }
      }
    };
    // The batch being synced, then the one that waited for it.
    if (m_settleTask.started()) {
      m_settleTask.wait(nullptr);
      takeBack(m_settlingMoves);
      m_settlingMoves.clear();
    }
    if (!m_pendingMoves.empty()) {
      const int own = journalFd >= 0 ? ::fcntl(journalFd, F_DUPFD_CLOEXEC, 0) : -1;
      m_pendingMoves.settle(own, journalFd >= 0 && own < 0 ? errno : 0);
      takeBack(m_pendingMoves);
      m_pendingMoves.clear();
    }
    if (journalFd >= 0) {
      ::fdatasync(journalFd);
      ::close(journalFd);
    }
    if (lockFd >= 0) ::close(lockFd);
    m_finisherDone.store(true, std::memory_order_release);
  });
  return true;
}

void Engine::collectLeftBatch(bool letEventsRun) {
  if (!m_finisher.joinable()) return;
  if (letEventsRun && !m_finisherDone.load(std::memory_order_acquire)) {
    m_host.setStatus(
        0, text::translate("Engine", "Making the moved files of the stopped run safe on the destination…"));
  }
  while (letEventsRun && !m_finisherDone.load(std::memory_order_acquire)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    checkpoint();
  }
  m_finisher.join();
  if (m_lateFailures > 0) {
    m_state.FailedCount += m_lateFailures;
    const std::string pattern =
        m_lateFailures == 1
            ? text::translate("Engine", "1 file of the stopped run stayed in its source: %1")
            : text::translate("Engine", "%n files of the stopped run stayed in their source: %1", nullptr,
                              m_lateFailures);
    m_host.setStatus(0, text::arg(pattern, {outcomeReason(m_lateResult)}));
  }
  m_lateFailures = 0;
}

void Engine::collectSettledBatch(bool letEventsRun) {
  if (m_finisher.joinable()) return;
  if (m_settleTask.started()) {
    if (letEventsRun && !m_settleTask.finished()) sayMakingSafe(m_host, m_settlingMoves.moves().size());
    m_settleTask.wait(letEventsRun ? &m_host : nullptr);
    if (letEventsRun) m_optionsStale = true;  // events may have run
  }
  // Settled, whether waited for here or before.
  if (m_settlingMoves.empty()) return;
  applyOutcomes(m_settlingMoves);
  m_settlingMoves.clear();
}

void Engine::startBatchSettle() {
  // The batch before is waited for, unless a Stop comes meanwhile: then
  // both are left to the end of the run, which need not wait for them.
  if (m_settleTask.started()) {
    if (!m_settleTask.finished()) sayMakingSafe(m_host, m_settlingMoves.moves().size());
    m_settleTask.waitUnless(&m_host, [this] { return m_state.StopRequested; });
    m_optionsStale = true;  // events may have run
    if (!m_settleTask.finished()) return;
  }
  collectSettledBatch(false);
  m_settlingMoves.swap(m_pendingMoves);
  const auto [fd, err] = journalHandle(m_state.Journal);
  // Until it is collected, the batch belongs to the task alone.
  m_settleTask.start([this, fd = fd, err = err] { m_settlingMoves.settle(fd, err); });
}

void Engine::finishPendingMoves(bool letEventsRun) {
  moveGroup();
  closeHeldFolders();
  if (m_finisher.joinable()) return;  // the batch left aside is all there is
  collectSettledBatch(letEventsRun);
  if (m_pendingMoves.empty()) return;
  m_settlingMoves.swap(m_pendingMoves);
  const auto [fd, err] = journalHandle(m_state.Journal);
  if (letEventsRun) {
    sayMakingSafe(m_host, m_settlingMoves.moves().size());
    runAside(m_host, [&, fd = fd, err = err] { m_settlingMoves.settle(fd, err); });
    m_optionsStale = true;  // events may have run
  } else {
    m_settlingMoves.settle(fd, err);
  }
  applyOutcomes(m_settlingMoves);
  m_settlingMoves.clear();
}

// ---------------------------------------------------------------------------

bool Engine::TransferItem(const std::string& source, const std::string& destination, ItemKind kind,
                          ItemRef ref) {
  const RunState::FolderId* categoryFolder = std::exchange(m_categoryFolder, nullptr);
  if (source == destination) {
    report(EngineHost::ItemAction::Skipped, source, destination, "already in place");
    return true;
  }
  // Only what the walk offered moves: a file only while it is a file (or a
  // link), a folder only while it is a folder. What the walk or the date key
  // saw is taken as it is; what was moved is checked afterwards.
  fs::ItemStat item;
  bool seenByWalk = false;
  if (m_lookedAt == source) {
    item = m_lookedAtStat;
  } else if (ref.ino != 0 && ref.type != fs::ItemType::Missing) {
    item.type = ref.type;
    item.ino = ref.ino;
    item.dev = ref.folderDev;
    seenByWalk = true;
  } else if (!fs::statItem(source, item)) {
    return failed(errno, source);
  }
  m_lookedAt.clear();
  if (kind == ItemKind::Unknown)
    kind = item.type == fs::ItemType::Directory ? ItemKind::Folder : ItemKind::File;
  if ((kind == ItemKind::Folder) !=
      (item.type == fs::ItemType::Directory || item.type == fs::ItemType::Link)) {
    // A link to a file offered as a file is a file here.
    if (!(kind == ItemKind::File && item.type == fs::ItemType::Link)) return false;
  }
  if (item.type == fs::ItemType::Other || item.type == fs::ItemType::Missing)
    return false;  // a pipe or a device
  if (item.type == fs::ItemType::Directory && seenByWalk && !fs::statItem(source, item))
    return failed(errno, source);

  RunState::FolderId target;
  if (categoryFolder) {
    target = *categoryFolder;  // the pass knows it already
  } else {
    const std::string_view folder = text::folderPart(destination);
    auto known = m_state.KnownFolders.find(std::string(folder.substr(0, folder.size() - 1)));
    if (known != m_state.KnownFolders.end()) target = known->second;
  }

  bool ok;
  m_placedAt.clear();
  m_placedInBatch = false;
  if (item.type == fs::ItemType::Directory) {
    ok = transferFolder(source, destination, item);
  } else {
    ok = transferFile(source, destination, item.type == fs::ItemType::Link, kind == ItemKind::Folder, item,
                      target);
  }
  transferred(ok, kind, source, destination);
  return ok;
}

void Engine::transferred(bool ok, ItemKind kind, const std::string& source, const std::string& destination) {
  if (ok) {
    ++m_state.ClassifiedCount;
    // A group counts once, by its main file.
    if (!m_carrying) ++m_state.NumberFolderFill;
    if (!m_placedInBatch)
      report(m_state.MoveRun ? EngineHost::ItemAction::Moved : EngineHost::ItemAction::Copied, source,
             m_placedAt.empty() ? std::string_view(destination) : std::string_view(m_placedAt));
  }
  if (kind == ItemKind::File) checkpoint();
}

bool Engine::groupMove(const std::string& source, const std::string& destination, const ItemRef& ref,
                       const RunState::FolderId& target) {
  // A number key counts the items moved so far: each waits for the one before.
  if (!m_state.MoveRun || m_state.ClassificationMode == "number") return false;
  fs::ItemStat item;
  if (m_lookedAt == source) {
    item = m_lookedAtStat;
  } else if (ref.ino != 0) {
    item.type = ref.type;
    item.ino = ref.ino;
    item.dev = ref.folderDev;
  } else {
    return false;
  }
  // A link offered as a file moves as the link itself, as on its own.
  if (item.type != fs::ItemType::File && item.type != fs::ItemType::Link) return false;
  if (target.dev == 0 || target.dev != item.dev || source == destination || isWebPage(source)) return false;
  // Files of a folder that left its path while the walk read it go by paths.
  if (ref.folderFd >= 0 && lostSourceFolder(ref.folderFd)) return false;
  m_lookedAt.clear();
  if (m_group.size() <= m_grouped) m_group.resize(m_grouped + 1);
  GroupedMove& g = m_group[m_grouped++];
  g.source = source;
  g.destination = destination;
  g.sourceName = source.size() - text::fileName(source).size();
  g.sourceDir = ref.folderFd;
  g.sourceFolderDev = ref.folderDev;
  g.sourceFolderIno = ref.folderIno;
  g.item = item;
  g.target = target;
  if (m_grouped == kGroup) moveGroup();
  return true;
}

void Engine::moveGroup() {
  // The walk took them before any Stop: they move, as the item in hand would.
  const std::size_t count = std::exchange(m_grouped, 0);
  if (count == 0) return;
  UndoJournal& journal = m_state.Journal;
  // Made before any record goes out, so that nothing can fail between.
  if (!m_movedLooks) m_movedLooks = std::make_unique<MovedLooks>();
  m_groupIds.clear();
  for (std::size_t i = 0; i < count; ++i) {
    GroupedMove& g = m_group[i];
    // The first name to try, from where the last item with this name ended.
    g.placed = NameProbe(*this, g.destination, false).dest;
    g.outcome = GroupedMove::Outcome::OnItsOwn;
    g.targetDir = -1;
    fs::Identity was;
    was.dev = g.item.dev;
    was.ino = g.item.ino;
    was.known = fs::Identity::Dev | fs::Identity::Ino;
    m_groupIds.push_back(journal.stage(kindOf(g.item.type), was, g.source, g.placed));
  }
  // Every record reaches the kernel before the first rename.
  if (!journal.sendStaged()) {
    journalFailed();
    return;
  }
  ++m_groupSerial;
  // Each file renamed is looked at while the next one is: what the looks
  // find is weighed once the group is renamed. The folders they look in
  // stay open until then: heldFolder() lets go of one only before its first
  // move of a group.
  static_assert(kGroup <= MovedLooks::kCapacity);
  MovedLooks& looks = *m_movedLooks;
  looks.begin();
  for (std::size_t i = 0; i < count; ++i) {
    GroupedMove& g = m_group[i];
    m_host.setStatus(0, m_texts.moving, g.source);
    const std::size_t placedName = g.placed.rfind('/') + 1;
    g.targetDir = heldFolder(g.target, std::string_view(g.placed).substr(0, placedName - 1));
    const int rc =
        fs::renameNoReplaceAt(g.fromDir(), g.fromName(), g.toDir(), g.toName(), g.source, g.placed);
    if (rc == 0) {
      g.outcome = GroupedMove::Outcome::Moved;  // until its look says otherwise
      looks.post(g.toDir(), g.toName());
    } else {
      // A name taken, another file system, a folder gone meanwhile, an
      // error: the file goes the way of any other, by its paths, once the
      // group is done, so that it is journalled after every file moved
      // before it.
      journal.cancel(m_groupIds[i]);
    }
    checkpoint();
  }
  looks.finish();
  for (std::size_t i = 0, k = 0; i < count; ++i) {
    GroupedMove& g = m_group[i];
    if (g.outcome != GroupedMove::Outcome::Moved) continue;
    const MovedLooks::Look& look = looks.result(k++);
    const fs::ItemStat* seen = look.found ? &look.st : nullptr;
    // A look taken late may find a file of this very group, renamed to the
    // same name once this one had moved on (or to a name the volume holds
    // to be the same): this one's place says nothing of this one then.
    if (seen && (seen->type != g.item.type || seen->ino != g.item.ino) && movedByThisGroup(*seen, count))
      seen = nullptr;
    const bool done = checkMovedAs(g.fromDir(), g.fromName(), g.toDir(), g.toName(), g.source, g.placed,
                                   m_groupIds[i], g.item, seen) == Step::Done;
    g.outcome = done ? GroupedMove::Outcome::Moved : GroupedMove::Outcome::NotMoved;
  }
  takeBackFromMovedFolders(count);
  for (std::size_t i = 0; i < count; ++i) {
    const GroupedMove& g = m_group[i];
    m_placedAt.clear();
    m_placedInBatch = false;
    bool ok = g.outcome == GroupedMove::Outcome::Moved;
    if (ok && m_listItems) m_placedAt = g.placed;
    if (g.outcome == GroupedMove::Outcome::OnItsOwn)
      ok = transferFile(g.source, g.destination, g.item.type == fs::ItemType::Link, false, g.item, g.target);
    transferred(ok, ItemKind::File, g.source, g.placed);
    m_host.setCounts(m_state.ItemCount, m_texts.newCategories, m_state.NewCategoryCount);
  }
}

bool Engine::movedByThisGroup(const fs::ItemStat& st, std::size_t count) const {
  for (std::size_t j = 0; j < count; ++j) {
    const GroupedMove& other = m_group[j];
    if (other.outcome != GroupedMove::Outcome::OnItsOwn && other.item.ino == st.ino && other.item.dev == st.dev &&
        other.item.type == st.type)
      return true;
  }
  return false;
}

void Engine::takeBackFromMovedFolders(std::size_t count) {
  // A folder renamed or replaced while the group moved took the group's
  // files by its descriptor, while their records name its old path: those
  // files go back where they were and then go by their paths, as if the
  // folder had left before them.
  fs::ItemStat st;
  bool sourceLost = false;
  for (std::size_t i = 0; i < count; ++i) {
    const GroupedMove& g = m_group[i];
    if (g.sourceDir < 0 || lostSourceFolder(g.sourceDir)) continue;
    if (i > 0 && g.sourceDir == m_group[i - 1].sourceDir) continue;
    if (!fs::statFollow(std::string(text::folderPart(g.source)), st) || st.dev != g.sourceFolderDev ||
        st.ino != g.sourceFolderIno) {
      m_lostSourceDirs.push_back(g.sourceDir);
      sourceLost = true;
    }
  }
  bool targetLost = false;
  for (HeldFolder& h : m_heldFolders) {
    if (h.fd < 0 || h.usedInGroup != m_groupSerial) continue;
    if (fs::statFollow(h.path, st) && st.dev == h.dev && st.ino == h.ino) continue;
    h.lost = true;
    targetLost = true;
  }
  if (!targetLost && !sourceLost) return;
  for (std::size_t i = count; i-- > 0;) {
    GroupedMove& g = m_group[i];
    if (g.outcome != GroupedMove::Outcome::Moved) continue;
    const bool fromLost = g.sourceDir >= 0 && lostSourceFolder(g.sourceDir);
    bool toLost = false;
    for (const HeldFolder& h : m_heldFolders) toLost |= h.fd >= 0 && h.fd == g.targetDir && h.lost;
    if (!fromLost && !toLost) continue;
    if (fs::renameNoReplaceAt(g.toDir(), g.toName(), g.fromDir(), g.fromName(), g.placed, g.source) != 0)
      continue;  // it stays where its folder went, named by its record as it was
    m_state.Journal.cancel(m_groupIds[i]);
    g.outcome = GroupedMove::Outcome::OnItsOwn;
  }
  for (HeldFolder& h : m_heldFolders) {
    if (!h.lost) continue;
    if (h.fd >= 0) ::close(h.fd);
    h.fd = -1;
    h.lost = false;
  }
}

int Engine::heldFolder(const RunState::FolderId& id, std::string_view path) {
  fs::ItemStat st;
  for (HeldFolder& h : m_heldFolders) {
    if (h.dev != id.dev || h.ino != id.ino) continue;
    if (h.fd >= 0 && h.usedInGroup != m_groupSerial) {
      h.usedInGroup = m_groupSerial;
      if (!fs::statFollow(h.path, st) || st.dev != h.dev || st.ino != h.ino) {
        ::close(h.fd);
        h.fd = -1;
      }
    }
    return h.fd;
  }
  if (m_heldFolders.size() >= kHeldFolders) return -1;
  HeldFolder& h = m_heldFolders.emplace_back();
  h.dev = id.dev;
  h.ino = id.ino;
  h.path.assign(path);
  h.usedInGroup = m_groupSerial;
  if (h.path.find('\0') != std::string::npos) return -1;
  const int fd = ::open(h.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Only the very folder the pass found there.
  if (fd >= 0 && fs::statOpen(fd, st) && st.dev == id.dev && st.ino == id.ino) {
    h.fd = fd;
  } else if (fd >= 0) {
    ::close(fd);
  }
  return h.fd;
}

void Engine::closeHeldFolders() {
  for (const HeldFolder& h : m_heldFolders) {
    if (h.fd >= 0) ::close(h.fd);
  }
  m_heldFolders.clear();
}

std::string Engine::identicalAt(const std::string& source, const std::string& requested) {
  // The first clash names are looked at each time. A name taken more often
  // keeps its later ones by size for the pass, so a file meeting thousands
  // of namesakes reads only those of its own size, and each of them is
  // looked at once rather than once for every file of that name.
  constexpr int kLookedAtEachTime = 16;
  fs::ItemStat src, st;
  int sourceIs = 0;  // 1: a regular file of src.size; -1: anything else; 0: not looked at yet
  const auto sourceIsFile = [&] {
    if (sourceIs == 0) sourceIs = fs::statItem(source, src) && src.type == fs::ItemType::File ? 1 : -1;
    return sourceIs > 0;
  };
  const auto sameAs = [&](const std::string& name) {
    bool same = false;
    return fs::sameContents(source, name, same) == 0 && same;
  };
  for (int n = 0; n < kLookedAtEachTime; ++n) {
    const std::string name = collisionName(requested, n);
    if (!fs::statItem(name, st)) {
      if (errno == ENOENT) return {};
      continue;
    }
    if (st.type != fs::ItemType::File) continue;
    if (!sourceIsFile()) return {};
    if (st.size == src.size && sameAs(name)) return name;
  }
  if (!sourceIsFile()) return {};
  RunState::ClashNames& kept = m_state.ClashSizes[requested];
  const auto [from, to] = kept.bySize.equal_range(src.size);
  for (auto it = from; it != to; ++it) {
    const std::string name = collisionName(requested, it->second);
    if (sameAs(name)) return name;
  }
  // The names taken since they were last looked at.
  for (int tries = 0; tries < kMaxNameTries && !m_state.StopRequested; ++tries) {
    if (tries % 64 == 63) checkpoint();
    const int n = kLookedAtEachTime + kept.lookedAt;
    const std::string name = collisionName(requested, n);
    if (!fs::statItem(name, st)) {
      if (errno == ENOENT) return {};
      ++kept.lookedAt;
      continue;
    }
    ++kept.lookedAt;
    if (st.type != fs::ItemType::File) continue;
    kept.bySize.emplace(st.size, n);
    if (st.size == src.size && sameAs(name)) return name;
  }
  return {};
}

bool Engine::transferFile(const std::string& source, const std::string& requested, bool isLink,
                          bool folderStyle, const fs::ItemStat& item, const RunState::FolderId& target) {
  // A clash with the very same bytes, under the name or one of its clash
  // names, may leave the item where it is, or send it to "Duplicates".
  const EngineOptions::Identical identical = m_options.options().identical;
  std::string duplicates;
  if (identical != EngineOptions::Identical::Number && !folderStyle && !isLink) {
    std::string same = identicalAt(source, requested);
    if (!same.empty() && identical == EngineOptions::Identical::Folder) {
      const std::string_view folder = text::folderPart(requested);
      duplicates.assign(folder).append("Duplicates");
      if (!fs::directoryExists(duplicates) && !fs::createFolderPath(duplicates)) return failed(errno, source);
      duplicates += '/';
      duplicates.append(text::fileName(requested));
      // Met there before: nothing new to keep.
      same = identicalAt(source, duplicates);
    }
    if (!same.empty()) {
      ++m_state.IdenticalCount;
      report(EngineHost::ItemAction::Skipped, source, same, "identical");
      return false;
    }
  }
  const std::string& destination = duplicates.empty() ? requested : duplicates;
  NameProbe names(*this, destination, folderStyle);
  if (!folderStyle && isWebPage(source) && !carryCompanion(source, names)) return false;
  // A photo's companions take its clash number: one free for all of them.
  const std::vector<CarriedFile>* group = std::exchange(m_companions, nullptr);
  m_groupPlaced.clear();
  if (group && !folderStyle && !firstFreeName(names, group, m_disk)) return failed(EEXIST, source);
  const auto placedGroup = [&] {
    if (!group) return;
    m_groupNumber = names.n;
    m_groupPlaced = names.dest;
  };

  const bool move = m_state.MoveRun;
  m_host.setStatus(0, move ? m_texts.moving : m_texts.copying, source);
  const bool otherVolume = target.dev != 0 && target.dev != item.dev;
  bool ok = false;
  if (move && !otherVolume) {
    const Step step = moveByRename(source, names, isLink ? 'l' : 'f', item);
    if (step != Step::OtherVolume) {
      if (step == Step::Done) {
        names.remember();
        if (m_listItems) m_placedAt = names.dest;
        placedGroup();
      }
      return step == Step::Done;
    }
  }
  ok = isLink ? transferLink(source, names) : transferByCopy(source, names, target);
  if (ok) {
    names.remember();
    if (m_listItems) m_placedAt = names.dest;
    placedGroup();
  }
  return ok;
}

bool Engine::carryCompanion(const std::string& page, NameProbe& names) {
  const char* suffix = companionFolderOf(page);
  if (!suffix) return true;
  // The page's name first: anything standing there, a folder too, moves
  // both on, so the folder is named after the name the page gets.
  if (!firstFreeName(names, nullptr, m_disk)) return failed(EEXIST, page);
  TransferItem(companionFolderFor(page, suffix), companionFolderFor(names.dest, suffix), ItemKind::Folder);
  return true;
}

Engine::Step Engine::moveByRename(const std::string& source, NameProbe& names, char kind,
                                  const fs::ItemStat& item) {
  UndoJournal& journal = m_state.Journal;
  fs::Identity was;
  was.dev = item.dev;
  was.ino = item.ino;
  was.known = fs::Identity::Dev | fs::Identity::Ino;
  std::uint64_t id = 0;
  for (;;) {
    id = journal.announce(kind, was, source, names.dest);
    if (id == 0) {
      journalFailed();
      return Step::NotDone;
    }
    const int rc = fs::renameNoReplace(source, names.dest);
    if (rc == 0) break;
    journal.cancel(id);
    if (rc == EXDEV) return Step::OtherVolume;
    if (rc != EEXIST || !names.next()) {
      failed(rc, source);
      return Step::NotDone;
    }
  }
  return checkMoved(AT_FDCWD, source.c_str(), AT_FDCWD, names.dest.c_str(), source, names.dest, id, item);
}

Engine::Step Engine::checkMoved(int fromDir, const char* fromName, int dir, const char* name,
                                const std::string& source, const std::string& destination, std::uint64_t id,
                                const fs::ItemStat& item) {
  fs::ItemStat moved;
  const bool found = fs::statItemAt(dir, name, moved);
  return checkMovedAs(fromDir, fromName, dir, name, source, destination, id, item, found ? &moved : nullptr);
}

Engine::Step Engine::checkMovedAs(int fromDir, const char* fromName, int dir, const char* name,
                                  const std::string& source, const std::string& destination, std::uint64_t id,
                                  const fs::ItemStat& item, const fs::ItemStat* seen) {
  UndoJournal& journal = m_state.Journal;
  // What was moved is compared with what the walk saw, every time: another
  // program may have put something else in the item's place just before.
  if (!seen) return Step::Done;  // moved on already: the journal says from where
  const fs::ItemStat& moved = *seen;
  if (moved.type != item.type || moved.ino != item.ino) {
    // Put back only while it is what was seen there: a look taken a while
    // ago may no longer tell what stands there now.
    fs::ItemStat now;
    if (!fs::statItemAt(dir, name, now) || now.type != moved.type || now.dev != moved.dev || now.ino != moved.ino)
      return Step::Done;
    journal.cancel(id);
    if (fs::renameNoReplaceAt(dir, name, fromDir, fromName, destination, source) == 0) return Step::NotDone;
    // It cannot go back: the journal says what it is, so Undo can.
    if (journal.announce(kindOf(moved.type), fs::identityOf(moved, false), source, destination) == 0)
      journalFailed();
    return Step::NotDone;
  }
  // A moved file ends up writable by its owner.
  if (moved.type == fs::ItemType::File) fs::makeOwnerWritableAt(dir, name, moved);
  return Step::Done;
}

bool Engine::transferLink(const std::string& source, NameProbe& names) {
  UndoJournal& journal = m_state.Journal;
  // A link is copied as a link, never what it points to.
  fs::Identity was;
  fs::ItemStat link;
  if (!fs::identityAt(source, was, &link)) return failed(errno, source);
  if (link.type != fs::ItemType::Link) return false;  // no longer what the walk offered
  if (!firstMeeting(link)) return false;
  std::uint64_t id = 0;
  for (;;) {
    id = journal.announce('l', was, source, names.dest);
    if (id == 0) return journalFailed();
    const int rc = fs::copyFileExclusive(source, names.dest);
    if (rc == 0) break;
    journal.cancel(id);
    if (rc != EEXIST) return failed(rc, source);
    if (!names.next()) return failed(EEXIST, source);
  }
  fs::Identity made;
  if (fs::identityAt(names.dest, made)) {
    made.clear(fs::Identity::Ctime);
    journal.setResult(id, made);
  }
  if (!m_state.MoveRun) return true;
  // The source goes once the new link and the journal are durable, and only
  // while it is the link copied.
  int rc = fs::syncFolderOf(names.dest);
  if (!rc && !journal.flush()) return journalFailed();
  if (!rc) rc = journal.sync();
  if (!rc) rc = fs::removeIfUnchanged(source, was);
  if (rc == ENOENT) return true;  // removed by someone else meanwhile: ours is the one left
  if (rc) {
    if (fs::removeIfUnchanged(names.dest, made) == 0) journal.cancel(id);
    return rc == ESTALE ? failedBecause(said(kChangedWhileMoved), source) : failed(rc, source);
  }
  return true;
}

bool Engine::transferByCopy(const std::string& source, NameProbe& names, const RunState::FolderId& target) {
  UndoJournal& journal = m_state.Journal;
  const bool move = m_state.MoveRun;
  // One copy, made before it has a name, serves every name tried.
  fs::PendingCopy copy;
  bool journalBroke = false;
  fs::PendingCopy::Options options;
  options.forMove = move;
  options.keepSource = move;
  // Where the volume's whole sync reaches no disk, a moved file is synced
  // on its own, data and name, before its source may go.
  options.flush = move && !target.wholeSync;
  options.tempNamed = [&](const std::string& tmp) {
    journalBroke = !journal.tempFile(tmp);
    return !journalBroke;
  };
  options.accept = [this](const fs::ItemStat& st) { return firstMeeting(st); };
  options.control = copyControl();
  const int rc = copy.prepare(source, std::string(text::folderPart(names.dest)), options);
  if (journalBroke) return journalFailed();
  if (rc == EALREADY) return false;  // reached before in this run
  if (rc == ECANCELED) {
    // Stopped: nothing is left of the copy, and the run does not wait
    // while the file system frees what it had written.
    copy.discardInBackground();
    return false;
  }
  if (rc != 0) return failed(rc, source);
  const fs::Identity copied = fs::identityOf(copy.source(), true);
  // Naming the copy changes its change time: recorded once it is named.
  fs::Identity made = fs::identityOf(copy.copy(), false);
  std::uint64_t id = 0;
  for (;;) {
    id = journal.announce('f', copied, source, names.dest, &made);
    if (id == 0) return journalFailed();
    const int placed = copy.place(names.dest);
    if (placed == 0) break;
    journal.cancel(id);
    if (placed != EEXIST) return failed(placed, source);
    if (!names.next()) return failed(EEXIST, source);
  }
  fs::ItemStat placed;
  if (fs::statItem(names.dest, placed) && placed.ino == made.ino) {
    made = fs::identityOf(placed, true);
    journal.setResult(id, made);
  }
  if (!move) return true;
  if (options.flush) {
    if (const int err = fs::syncFolderOf(names.dest)) {
      if (fs::removeIfUnchanged(names.dest, made) == 0) journal.cancel(id);
      return failed(err, source);
    }
  }
  MoveBatch::Move pending;
  pending.source = source;
  pending.destination = names.dest;
  pending.sourceFd = copy.takeSource();
  pending.copied = copied;
  pending.copy = made;
  pending.id = id;
  m_pendingMoves.add(std::move(pending), made.dev);
  m_placedInBatch = true;
  if (m_pendingMoves.full()) startBatchSettle();
  return true;
}

bool Engine::transferFolder(const std::string& source, const std::string& destination,
                            const fs::ItemStat& item) {
  UndoJournal& journal = m_state.Journal;
  const bool move = m_state.MoveRun;
  if (!move && !firstMeeting(item)) return false;
  m_host.setStatus(0, move ? m_texts.moving : m_texts.copying, source);
  bool journalBroke = false;
  bool copiedTree = false;
  std::uint64_t id = 0;
  const fs::FolderMade made = [&](const fs::ItemStat& st) {
    // Written before anything is copied, so Undo knows the copy as ours.
    fs::Identity folder;
    folder.dev = st.dev;
    folder.ino = st.ino;
    folder.known = fs::Identity::Dev | fs::Identity::Ino;
    journal.setResult(id, folder);
    // Durable before any of the source goes, as the folder's own sources
    // are removed as soon as its copy is.
    journalBroke = !journal.flush() || (move && journal.sync() != 0);
    copiedTree = true;
    return !journalBroke;
  };
  fs::Identity was;
  was.dev = item.dev;
  was.ino = item.ino;
  was.known = fs::Identity::Dev | fs::Identity::Ino;
  for (int n = 1;; ++n) {
    n = freeFolderNumber(destination, n, m_disk);
    if (n == 0) return failed(EEXIST, source);
    const std::string target = numberedName(destination, n);
    id = journal.announce('d', was, source, target);
    if (id == 0) return journalFailed();
    const fs::CopyControl control = copyControl();
    fs::FolderMoveReport report;
    copiedTree = false;
    const int rc = move ? fs::moveFolderTo(source, target, made, &report, control)
                        : fs::copyFolderTo(source, target, made, control);
    if (rc == 0) {
      if (m_listItems) m_placedAt = target;
      if (!move) return true;
      fs::ItemStat moved;
      // A rename moved whatever stood at the source just then: it must be
      // the folder the walk offered.
      if (fs::statItem(target, moved) &&
          (moved.type != fs::ItemType::Directory || (!copiedTree && moved.ino != item.ino))) {
        journal.cancel(id);
        if (fs::renameNoReplace(target, source) != 0 &&
            journal.announce(kindOf(moved.type), fs::identityOf(moved, false), source, target) == 0)
          journalFailed();
        return false;
      }
      // Part of it could not leave the source: those items stay there
      // alone (their copies went), and the folder counts as not moved.
      if (report.stuck > 0) return failed(report.firstError ? report.firstError : EPERM, source);
      return true;
    }
    journal.cancel(id);
    if (journalBroke) return journalFailed();
    if (rc == ECANCELED) return false;  // stopped: the partial copy is gone
    if (rc != EEXIST) return failed(rc, source);
  }
}

}  // namespace orvella
