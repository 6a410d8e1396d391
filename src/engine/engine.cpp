#include "engine/engine.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "engine/category_keys.h"
#include "engine/run_aside.h"
#include "platform/file_system.h"
#include "platform/taken_time.h"
#include "platform/text.h"

namespace orvella {

namespace {

// Names tried for one item before it is left alone: far more than any
// folder holds, and each try passes through the checkpoint now and then.
constexpr int kMaxNameTries = 100000;

// A saved web page's companion folder: "X.files" or "X_files" (any case).
bool isCompanionFolderName(std::string_view name) {
  if (text::equalsAsciiLower(text::extension(name), ".files")) return true;
  return name.size() >= 6 && text::equalsAsciiLower(name.substr(name.size() - 6), "_files");
}

bool isWebPage(std::string_view path) {
  const std::string_view ext = text::extension(text::fileName(path));
  return text::equalsAsciiLower(ext, ".htm") || text::equalsAsciiLower(ext, ".html");
}

}  // namespace

void Engine::ScanFolder(const std::string& folder) {
  m_optionsStale = true;
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  scan(path);
}

void Engine::scan(std::string& path) {
  const std::size_t base = path.size();
  fs::DirReader reader(path);
  if (!reader.isOpen()) return;
  fs::ItemStat folder;
  ItemRef item;
  if (reader.folderStat(folder)) {
    item.folderDev = folder.dev;
    item.folderIno = folder.ino;
  }

  std::string_view name;
  fs::EntryType type{};
  while (reader.next(name, type, item.ino)) {
    checkpoint();
    if (m_state.StopRequested) return;
    const EngineOptions& o = itemOptions();
    const bool onlySubfolders = o.onlySubfolders;
    const bool offerFolders = o.includeFolderName || onlySubfolders;
    const bool walk = o.includeSubfolders && !onlySubfolders;
    path.resize(base);
    path.append(name);
    const std::string_view own = std::string_view(path).substr(base);
    switch (type) {
      case fs::EntryType::File:
      case fs::EntryType::FileLink:
        item.type = type == fs::EntryType::File ? fs::ItemType::File : fs::ItemType::Link;
        if (!onlySubfolders) classify(path, own, true, item);
        break;
      case fs::EntryType::Directory:
      case fs::EntryType::DirectoryLink:
        item.type = type == fs::EntryType::Directory ? fs::ItemType::Directory : fs::ItemType::Link;
        if (offerFolders) classify(path, own, false, item);
        // A folder link is offered like a folder but never walked into, so
        // every walk ends; a companion folder travels with its page instead.
        if (walk && type == fs::EntryType::Directory && !isCompanionFolderName(name)) {
          path += '/';
          scan(path);
          if (m_state.StopRequested) return;
        }
        break;
      case fs::EntryType::Other:
        break;  // pipes, sockets and devices are no files to sort
    }
  }
}

const EngineOptions& Engine::itemOptions() {
  const EngineOptions& o = m_options.options();
  if (m_optionsStale) {
    m_optionsStale = false;
    m_typeKeys.build(o);
    m_filterList = text::asciiLower(o.typeFilterList);
  }
  return o;
}

void Engine::ClassifyItem(const std::string& path, bool isFile) {
  m_optionsStale = true;
  ItemRef item;
  fs::ItemStat st;
  if (fs::statItem(path, st)) {
    item.ino = st.ino;
    item.type = st.type;
  }
  if (fs::statFollow(std::string(text::folderPart(path)), st)) {
    item.folderDev = st.dev;
    item.folderIno = st.ino;
  }
  classify(path, isFile ? text::fileName(path) : NamePart(path, false), isFile, item);
  checkpoint();
}

void Engine::classify(const std::string& path, std::string_view name, bool isFile, const ItemRef& item) {
  m_lookedAt.clear();
  if (m_state.StopRequested) return;
  const EngineOptions& o = itemOptions();
  const std::string& mode = m_state.ClassificationMode;
  // Every test below looks only at the item's own name.
  if (isExcludedName(o, m_filterList, mode, name, isFile, m_scratch)) return;

  m_host.setStatus(0, "File: ", path);

  std::string_view key;
  if (mode == "name") {
    m_key = nameKey(o, name, isFile);
    key = m_key;
  } else if (mode == "type") {
    if (isFile) key = m_typeKeys.key(name, m_key);
  } else if (mode == "size") {
    std::uint64_t size = 0;
    // An item that vanished since it was listed is left alone.
    if (isFile && fs::querySize(path, size)) {
      m_key = sizeKey(size, m_state.SizeStep, o.sizeStep, o.sizeUnit);
      key = m_key;
    }
  } else if (mode == "date") {
    m_key = DateCategoryKey(path);
    key = m_key;
  } else if (mode == "number") {
    m_key = NumberCategoryKey();
    key = m_key;
  }
  // A level "." or ".." would lead out of the result location.
  if (key.empty() || !isSafeKey(key)) return;

  ++m_state.ItemCount;
  if (m_state.PreviewMode) {
    if (o.limitPreview && o.previewLimit < m_state.ItemCount) {
      m_state.StopRequested = true;
      --m_state.ItemCount;
      return;
    }
    addToPreview(name, key);
    m_host.setCounts(m_state.ItemCount, "Categories: ",
                     static_cast<std::int64_t>(m_state.Preview.childCount(m_state.Preview.root())));
    return;
  }

  std::string folder = m_state.ResultRoot;
  folder.append(key);
  const RunState::FolderId* target = ensureCategoryFolder(folder);
  if (!target) return;
  if (target->ino == 0) return;  // no category folder: left alone, counted
  // Already in its category folder, however the result location is written
  // (doubled "/", a link on the way): the folder is the very one it lies in.
  if (target->dev == item.folderDev && target->ino == item.folderIno) return;
  folder += '/';
  folder.append(name);
  m_categoryFolder = target;
  TransferItem(path, folder, isFile ? ItemKind::File : ItemKind::Folder, item);
  m_host.setCounts(m_state.ItemCount, "New Categories: ", m_state.NewCategoryCount);
}

// nullptr when the pass is to end: the folder could not be made and the user said No.
const RunState::FolderId* Engine::ensureCategoryFolder(const std::string& folder) {
  auto known = m_state.KnownFolders.find(folder);
  if (known != m_state.KnownFolders.end()) return &known->second;
  fs::ItemStat st;
  if (fs::statFollow(folder, st) && st.type == fs::ItemType::Directory) {
    return &(m_state.KnownFolders[folder] = {st.dev, st.ino});
  }
  if (fs::createFolderPath(folder)) {
    ++m_state.NewCategoryCount;
    fs::statFollow(folder, st);
    return &(m_state.KnownFolders[folder] = {st.dev, st.ino});
  }
  const int why = errno;
  const bool goOn =
      m_host.askContinueAfterFolderError("Can not create new folder: " + folder + ", continue?");
  m_optionsStale = true;  // the question let events run
  if (!goOn) {
    m_state.StopRequested = true;
    return nullptr;
  }
  // The item stays where it is, counted with the reason the folder failed.
  failed(why == 0 || why == ENOENT || why == EEXIST ? ENOTDIR : why, folder);
  static const RunState::FolderId kNone;
  return &kNone;
}

// "song.mp3" -> "song(n).mp3", "README" -> "README(n)", "a.tar.gz" -> "a.tar(n).gz".
std::string Engine::collisionName(const std::string& first, int n) {
  if (n == 0) return first;
  const std::string_view ext = text::extension(text::fileName(first));
  std::string name(first, 0, first.size() - ext.size());
  name += '(';
  text::appendDecimal(n, name);
  name += ')';
  name.append(ext);
  return name;
}

std::string Engine::numberedName(const std::string& base, int n) {
  if (n <= 1) return base;
  std::string name = base;
  name += " (";
  text::appendDecimal(n, name);
  name += ')';
  return name;
}

bool Engine::failed(int err, const std::string& source) {
  // An item that vanished since the walk met it was not left behind.
  if (err == ENOENT && !fs::fileExists(source) && !fs::directoryExists(source)) return false;
  ++m_state.FailedCount;
  if (m_state.FirstFailure.empty()) {
    char buf[256];
    m_state.FirstFailure = ::strerror_r(err, buf, sizeof buf);
  }
  return false;
}

void Engine::syncAndRemoveSources(const std::vector<PendingMove>& moves, std::vector<int>& removed) {
  // One sync per file system makes the whole batch durable; only then do
  // the sources go. Removing a large source can take as long as the sync
  // (the file system frees its blocks), so both are done here.
  std::vector<std::pair<std::uint64_t, int>> synced;  // device, result
  removed.assign(moves.size(), 0);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const PendingMove& p = moves[i];
    int rc = -1;
    for (const auto& [dev, syncRc] : synced) {
      if (dev == p.copyDev) rc = syncRc;
    }
    if (rc < 0) {
      rc = fs::syncFileSystem(std::string(text::folderPart(p.destination)));
      synced.emplace_back(p.copyDev, rc);
    }
    removed[i] = rc != 0 ? rc : fs::removeIfSame(p.source, p.sourceIno, p.sourceSize);
  }
}

fs::CopyControl Engine::copyControl() {
  fs::CopyControl control;
  control.goOn = m_goOn;
  control.runLarge = [this](const fs::CopyControl::Fill& fill) { return copyLargeAside(fill); };
  return control;
}

int Engine::copyLargeAside(const fs::CopyControl::Fill& fill) {
  // A disk that stalls (a busy one, a slow stick) can hold a single write
  // of a chunk for a tenth of a second or more: the data goes on a thread
  // of its own, the window keeps its turn, and Stop reaches the copy
  // through a flag it reads between chunks.
  std::atomic<bool> stop{false};
  int rc = 0;
  fs::CopyControl control;
  control.goOn = [&stop] { return !stop.load(std::memory_order_relaxed); };
  AsideTask task;
  task.start([&] { rc = fill(control); });
  task.wait(&m_host, [&] {
    if (m_state.StopRequested) stop.store(true, std::memory_order_relaxed);
  });
  m_optionsStale = true;  // events have run
  return rc;
}

void Engine::settleRemovals(const std::vector<PendingMove>& moves, const std::vector<int>& removed) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const PendingMove& p = moves[i];
    const int rc = removed[i];
    if (rc == 0 || rc == ENOENT) continue;
    // The source stays (not durable, changed since the copy, or not ours to
    // remove): take the copy back rather than leave two.
    fs::removeIfSame(p.destination, p.copyIno, p.copySize);
    m_state.Journal.cancel(p.id);
    --m_state.ClassifiedCount;
    failed(rc, p.source);
  }
}

void Engine::settleSyncedBatch(bool letEventsRun) {
  if (!m_syncTask.started()) return;
  m_syncTask.wait(letEventsRun ? &m_host : nullptr);
  if (letEventsRun) m_optionsStale = true;  // events may have run
  settleRemovals(m_syncingMoves, m_syncingRemoved);
  m_syncingMoves.clear();
  m_syncingRemoved.clear();
}

void Engine::startBatchSync() {
  settleSyncedBatch(true);
  m_syncingMoves.swap(m_pendingMoves);
  m_pendingMoves.clear();
  m_pendingBytes = 0;
  // Until it is settled, the batch belongs to the task alone.
  m_syncTask.start([this] { syncAndRemoveSources(m_syncingMoves, m_syncingRemoved); });
}

void Engine::finishPendingMoves(bool letEventsRun) {
  settleSyncedBatch(letEventsRun);
  if (m_pendingMoves.empty()) return;
  std::vector<int> removed;
  if (letEventsRun) {
    runAside(m_host, [&] { syncAndRemoveSources(m_pendingMoves, removed); });
    m_optionsStale = true;  // events may have run
  } else {
    syncAndRemoveSources(m_pendingMoves, removed);
  }
  settleRemovals(m_pendingMoves, removed);
  m_pendingMoves.clear();
  m_pendingBytes = 0;
}

bool Engine::journalFailed() {
  m_state.JournalFailed = true;
  m_state.StopRequested = true;
  return false;
}

bool Engine::TransferItem(const std::string& source, const std::string& destination, ItemKind kind,
                          ItemRef ref) {
  const RunState::FolderId* categoryFolder = std::exchange(m_categoryFolder, nullptr);
  if (source == destination) return true;
  // Only what the walk offered moves: a file only while it is a file (or a
  // link), a folder only while it is a folder. What the walk or the date key
  // saw is taken as it is; a move checks the item it moved afterwards.
  fs::ItemStat item;
  bool fresh = false;
  if (m_lookedAt == source) {
    item = m_lookedAtStat;
    fresh = true;
  } else if (ref.ino != 0 && ref.type != fs::ItemType::Missing) {
    item.type = ref.type;
    item.ino = ref.ino;
    item.dev = ref.folderDev;
  } else if (!fs::statItem(source, item)) {
    return failed(errno, source);
  } else {
    fresh = true;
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
  if (item.type == fs::ItemType::Directory && !fresh && !fs::statItem(source, item))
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
  if (item.type == fs::ItemType::Directory) {
    ok = transferFolder(source, destination, item);
  } else {
    ok = transferFile(source, destination, item.type == fs::ItemType::Link, kind == ItemKind::Folder, item,
                      target, fresh);
  }
  if (ok) {
    ++m_state.ClassifiedCount;
    ++m_state.NumberFolderFill;
  }
  if (kind == ItemKind::File) checkpoint();
  return ok;
}

bool Engine::transferFile(const std::string& source, const std::string& destination, bool isLink,
                          bool folderStyle, const fs::ItemStat& item, const RunState::FolderId& target,
                          bool fresh) {
  UndoJournal& journal = m_state.Journal;
  const bool move = m_state.MoveRun;
  const char kind = isLink ? 'l' : 'f';
  const auto nameFor = [&](int n) {
    return folderStyle ? numberedName(destination, n + 1) : collisionName(destination, n);
  };

  // Start where the last item with this requested name ended; every name is still checked.
  int n = 0;
  auto memo = m_state.CollisionMemo.find(destination);
  if (memo != m_state.CollisionMemo.end()) n = memo->second;
  std::string dest = nameFor(n);
  int tries = 0;
  const auto nextName = [&]() {
    dest = nameFor(++n);
    if (++tries % 64 == 0) checkpoint();
    return tries < kMaxNameTries && !m_state.StopRequested;
  };

  if (!folderStyle && isWebPage(source)) {
    const std::string_view ext = text::extension(text::fileName(source));
    const std::string base = source.substr(0, source.size() - ext.size());
    const char* suffix = nullptr;
    if (fs::isRealDirectory(base + ".files"))
      suffix = ".files";
    else if (fs::isRealDirectory(base + "_files"))
      suffix = "_files";
    if (suffix) {
      // The companion travels first and takes the page's final name.
      while (fs::fileExists(dest)) {
        if (!nextName()) return failed(EEXIST, source);
      }
      const std::string_view destExt = text::extension(text::fileName(dest));
      TransferItem(base + suffix, dest.substr(0, dest.size() - destExt.size()) + suffix, ItemKind::Folder);
    }
  }

  m_host.setStatus(0, move ? "Moving " : "Copying ", source);
  const bool otherDevice = target.dev != 0 && target.dev != item.dev;
  std::uint64_t id = 0;
  bool placed = false;
  if (move && !otherDevice) {
    for (;;) {
      id = journal.announce(kind, item.ino, source, dest);
      if (id == 0) return journalFailed();
      const int rc = fs::renameNoReplace(source, dest);
      if (rc == 0) {
        placed = true;
        break;
      }
      journal.cancel(id);
      if (rc == EXDEV) break;
      if (rc != EEXIST) return failed(rc, source);
      if (!nextName()) return failed(EEXIST, source);
    }
    if (placed && fresh) {
      // Looked at just before the move: only the owner's write permission is left to give.
      if (item.type == fs::ItemType::File && !(item.mode & S_IWUSR)) fs::makeOwnerWritable(dest);
    } else if (placed) {
      fs::ItemStat moved;
      if (fs::statItem(dest, moved)) {
        if (moved.type == fs::ItemType::Directory) {
          // A folder took the file's place just before the move: it goes back.
          journal.cancel(id);
          if (fs::renameNoReplace(dest, source) != 0)
            journal.setResult(id, moved.ino, moved.size, moved.mtimeNs);
          return false;
        }
        if (moved.ino != item.ino) journal.setResult(id, moved.ino, moved.size, moved.mtimeNs);
        // A moved file ends up writable by its owner.
        if (moved.type == fs::ItemType::File && !(moved.mode & S_IWUSR)) fs::makeOwnerWritable(dest);
      }
    }
  }

  if (!placed && isLink) {
    // A link is copied as a link, never what it points to.
    fs::ItemStat link;
    if (!fs::statItem(source, link) || link.type != fs::ItemType::Link) return failed(errno, source);
    for (;;) {
      id = journal.announce(kind, item.ino, source, dest);
      if (id == 0) return journalFailed();
      const int rc = fs::copyFileExclusive(source, dest);
      if (rc == 0) break;
      journal.cancel(id);
      if (rc != EEXIST) return failed(rc, source);
      if (!nextName()) return failed(EEXIST, source);
    }
    fs::ItemStat made;
    if (fs::statItem(dest, made)) journal.setResult(id, made.ino, made.size, made.mtimeNs);
    if (move) {
      if (!journal.flush()) return journalFailed();
      if (const int rc = fs::removeIfSame(source, link.ino, link.size); rc != 0 && rc != ENOENT) {
        fs::removeIfSame(dest, made.ino, made.size);  // the source stays: no second link
        journal.cancel(id);
        return failed(rc, source);
      }
    }
    placed = true;
  }

  if (!placed) {
    // One copy, made before it has a name, serves every name tried.
    fs::PendingCopy copy;
    bool journalBroke = false;
    fs::PendingCopy::Options options;
    options.forMove = move;
    options.tempNamed = [&](const std::string& tmp) {
      journalBroke = !journal.tempFile(tmp);
      return !journalBroke;
    };
    options.control = copyControl();
    const int rc = copy.prepare(source, std::string(text::folderPart(dest)), options);
    if (journalBroke) return journalFailed();
    if (rc == ECANCELED) {
      // Stopped: nothing is left of the copy, and the run does not wait
      // while the file system frees what it had written.
      copy.discardInBackground();
      return false;
    }
    if (rc != 0) return failed(rc, source);
    JournalRecord result;
    result.hasResult = true;
    result.resultIno = copy.copy().ino;
    result.resultSize = copy.copy().size;
    result.resultMtimeNs = copy.copy().mtimeNs;
    for (;;) {
      id = journal.announce(kind, item.ino, source, dest, &result);
      if (id == 0) return journalFailed();
      const int placedRc = copy.place(dest);
      if (placedRc == 0) break;
      journal.cancel(id);
      if (placedRc != EEXIST) return failed(placedRc, source);
      if (!nextName()) return failed(EEXIST, source);
    }
    if (move) {
      // The source goes once its copy is durable: copies are synced in batches.
      m_pendingMoves.push_back({source, copy.source().ino, copy.source().size, dest, copy.copy().ino,
                                copy.copy().size, id, copy.copy().dev});
      m_pendingBytes += copy.copy().size;
      if (m_pendingMoves.size() >= kMoveBatchFiles || m_pendingBytes >= kMoveBatchBytes) startBatchSync();
    }
  }
  if (n > 0) m_state.CollisionMemo[destination] = n;
  return true;
}

bool Engine::transferFolder(const std::string& source, const std::string& destination,
                            const fs::ItemStat& item) {
  UndoJournal& journal = m_state.Journal;
  const bool move = m_state.MoveRun;
  m_host.setStatus(0, move ? "Moving " : "Copying ", source);
  bool journalBroke = false;
  std::uint64_t id = 0;
  const fs::FolderMade made = [&](const fs::ItemStat& st) {
    // Written before anything is copied, so Undo knows the copy as ours.
    journal.setResult(id, st.ino, 0, st.mtimeNs);
    journalBroke = !journal.flush();
    return !journalBroke;
  };
  for (int n = 1;; ++n) {
    if (n > kMaxNameTries || m_state.StopRequested) return failed(EEXIST, source);
    if (n % 64 == 0) checkpoint();
    const std::string target = numberedName(destination, n);
    if (fs::fileExists(target) || fs::isRealDirectory(target)) continue;
    id = journal.announce('d', item.ino, source, target);
    if (id == 0) return journalFailed();
    const fs::CopyControl control = copyControl();
    const int rc = move ? fs::moveFolderTo(source, target, made, nullptr, control)
                        : fs::copyFolderTo(source, target, made, control);
    if (rc == 0) {
      fs::ItemStat moved;
      if (move && fs::statItem(target, moved) && moved.type != fs::ItemType::Directory) {
        // A file took the folder's place just before the move: it goes back.
        journal.cancel(id);
        if (fs::renameNoReplace(target, source) != 0)
          journal.setResult(id, moved.ino, moved.size, moved.mtimeNs);
        return false;
      }
      return true;
    }
    journal.cancel(id);
    if (journalBroke) return journalFailed();
    if (rc == ECANCELED) return false;  // stopped: the partial copy is gone
    if (rc != EEXIST) return failed(rc, source);
  }
}

void Engine::AddToPreview(std::string_view path, std::string_view key) {
  // A path met by the walk is a file or a folder without trailing "/".
  addToPreview(NamePart(path, false), key);
}

void Engine::addToPreview(std::string_view name, std::string_view key) {
  PreviewTree& tree = m_state.Preview;
  if (tree.empty()) tree.reset("[Target Folder]");
  PreviewTree::NodeId node = tree.root();
  std::size_t pos = 0;
  for (std::size_t slash; (slash = key.find('/', pos)) != std::string_view::npos; pos = slash + 1) {
    node = tree.FindOrAddChild(node, key.substr(pos, slash - pos));
  }
  node = tree.FindOrAddChild(node, key.substr(pos));
  tree.AddChildIfMissing(node, name);
  ++m_state.NumberFolderFill;
  // Shown at the next checkpoint: the walk's, before the next item.
  m_host.previewChanged();
}

std::string Engine::DateCategoryKey(const std::string& path) {
  const EngineOptions& o = m_options.options();
  fs::ItemInfo info;
  if (!fs::queryItem(path, info)) return {};  // vanished: left alone
  m_lookedAt = path;
  m_lookedAtStat.type = info.type;
  m_lookedAtStat.dev = info.dev;
  m_lookedAtStat.ino = info.ino;
  m_lookedAtStat.size = info.size;
  m_lookedAtStat.mode = info.mode;
  fs::LocalTime local;
  // "Date Taken" reads a photo's or video's own time; without one the item
  // goes by its last write time, as with the default choice.
  const bool taken = o.fileTimeKind == 3 && info.type == fs::ItemType::File && fs::takenTime(path, local);
  if (!taken) {
    const std::int64_t t = o.fileTimeKind == 0   ? info.creationTime
                           : o.fileTimeKind == 1 ? info.accessTime
                                                 : info.writeTime;
    local = fs::toLocalTime(t);
  }
  if (local.month == 0) return {};  // a time no calendar here can show: left alone
  return dateKey(o, local);
}

std::string Engine::NumberCategoryKey() {
  const EngineOptions& o = m_options.options();
  const int perFolder = o.filesPerFolder < 1 ? 1 : o.filesPerFolder;
  if (perFolder <= m_state.NumberFolderFill) {
    m_state.NumberFolderFill = 0;
    ++m_state.NumberFolderIndex;
    m_state.NumberFolderKey.clear();
  }
  if (m_state.NumberFolderKey.empty() || m_state.NumberFolderBase != o.numberFolderName) {
    // A subfolder begins: pass over names that already stand in the result
    // location, so a pass never pours into a folder it did not start. A file
    // of that name counts too: no folder could be made there, and every item
    // of the subfolder would fail.
    m_state.NumberFolderBase = o.numberFolderName;
    // A name no folder can have (a NUL in it) is never free: it is refused
    // rather than probed without end.
    if (o.numberFolderName.find('\0') != std::string::npos) return {};
    for (int tries = 0;; ++tries) {
      if (tries == kMaxNameTries || m_state.StopRequested) {
        m_host.setStatus(0, "No free name for a new subfolder: ", o.numberFolderName);
        return {};
      }
      if (tries % 64 == 63) checkpoint();
      std::string key = o.numberFolderName;
      if (m_state.NumberFolderIndex > 0) {
        key += " (";
        text::appendDecimal(m_state.NumberFolderIndex, key);
        key += ')';
      }
      const std::string folder = m_state.ResultRoot + key;
      if (m_state.ResultRoot.empty() || m_state.KnownFolders.count(folder) ||
          (!fs::directoryExists(folder) && !fs::fileExists(folder))) {
        m_state.NumberFolderKey = std::move(key);
        break;
      }
      ++m_state.NumberFolderIndex;
    }
  }
  return m_state.NumberFolderKey;
}

}  // namespace orvella
