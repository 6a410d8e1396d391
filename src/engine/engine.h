// The classification engine: the folder walk, the classification of one
// item, the transfer of one item and the preview insertion.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/category_keys.h"
#include "engine/engine_host.h"
#include "engine/engine_options.h"
#include "engine/move_batch.h"
#include "engine/run_aside.h"
#include "engine/run_state.h"

namespace orvella {

enum class ItemKind : std::uint8_t { Unknown, File, Folder };

// An item as the walk met it: its inode (0 when not known, or where the
// volume's listing gives no true one, as FUSE sticks do) and the folder it
// lies in, so a transfer can tell an item already in place and a move to
// another file system without asking the system again.
struct ItemRef {
  std::uint64_t ino = 0;
  fs::ItemType type = fs::ItemType::Missing;  // Missing: not known
  std::uint64_t folderDev = 0, folderIno = 0;
};

class Engine {
 public:
  Engine(RunState& state, OptionsSource& options, EngineHost& host)
      : m_state(state), m_options(options), m_host(host) {}
  // No checkpoint here: the window may be gone already.
  ~Engine() {
    collectLeftBatch(false);
    finishPendingMoves(false);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Offers the entries of one source folder to ClassifyItem.
  void ScanFolder(const std::string& folder);
  // Filters, keys and then transfers (run) or inserts into the preview.
  void ClassifyItem(const std::string& path, bool isFile);
  // Moves or copies one item; collisions, companion folders, counters and
  // the journal. `kind` spares a look-up when the caller knows the item.
  bool TransferItem(const std::string& source, const std::string& destination,
                    ItemKind kind = ItemKind::Unknown, ItemRef item = {});
  void AddToPreview(std::string_view path, std::string_view key);

  // Moves to another file system copy first and remove their sources in
  // batches, after one sync; this ends the batch now. The Run command calls
  // it when the pass ends, before the journal is closed.
  void finishPendingMoves(bool letEventsRun = true);
  // After a Stop the command need not wait while the batch in hand is made
  // durable (a large file's sync takes a disk a good part of a second): a
  // thread of its own finishes it, removes its sources, takes back the
  // copies of sources that stay and cancels their records through
  // `journalFd`, then closes `journalFd` and `lockFd` (the run's lock, held
  // until then so no other command starts meanwhile). False, and nothing
  // taken, when no batch is being settled or waits to be.
  bool leaveSettlingAside(int journalFd, int lockFd);
  bool canLeaveSettlingAside() const {
    return !m_finisher.joinable() && (m_settleTask.started() || !m_pendingMoves.empty());
  }
  // Waits for a batch left aside by the last run; what it could not move is
  // counted into FailedCount and said in the status bar.
  void collectLeftBatch(bool letEventsRun = true);

  std::string DateCategoryKey(const std::string& path);
  std::string NumberCategoryKey();

 private:
  // Names tried for one item before it is left alone: far more than any
  // folder holds, and each try passes through the checkpoint now and then.
  static constexpr int kMaxNameTries = 100000;

  // `path` ends in "/" and is the walk's one path buffer.
  void scan(std::string& path);
  // `name` is the item's own name, the end of `path`.
  void classify(const std::string& path, std::string_view name, bool isFile, const ItemRef& item);

  // The names one transfer tries: the requested one, then the collision
  // rule's ("a(1).txt", or "Name (2)" for a folder-like item), starting
  // where the last item with this requested name ended.
  struct NameProbe {
    Engine& engine;
    const std::string& requested;
    bool folderStyle;
    int n = 0, tries = 0;
    std::string dest;
    NameProbe(Engine& e, const std::string& requested, bool folderStyle);
    bool next();      // false: no name left to try (or the pass stops)
    void remember();  // the next item with this requested name starts here
  };
  // The transfer strategies. Each journals ahead, never replaces anything,
  // and removes a source only once its copy is durable and only while the
  // source is still the item copied.
  enum class Step : std::uint8_t { Done, NotDone, OtherVolume };
  // A file or a link given whole; `folderStyle` names a taken link like a
  // folder ("Name (2)") rather than like a file ("name(1).ext").
  bool transferFile(const std::string& source, const std::string& destination, bool isLink, bool folderStyle,
                    const fs::ItemStat& item, const RunState::FolderId& target);
  // A saved web page's companion folder goes first and takes the page's final name.
  bool carryCompanion(const std::string& page, NameProbe& names);
  Step moveByRename(const std::string& source, NameProbe& names, char kind, const fs::ItemStat& item);
  bool transferLink(const std::string& source, NameProbe& names);
  bool transferByCopy(const std::string& source, NameProbe& names, const RunState::FolderId& target);
  bool transferFolder(const std::string& source, const std::string& destination, const fs::ItemStat& item);
  // The item could not be transferred: counted with the first reason.
  bool failed(int err, const std::string& source);
  bool failedBecause(const std::string& reason, std::string_view source);
  // The journal could not be written ahead of a transfer: the run stops.
  bool journalFailed();
  // An item this run has copied already (a folder and a file inside it
  // both listed): it is transferred once.
  bool firstMeeting(const fs::ItemStat& st);
  void addToPreview(std::string_view name, std::string_view key);
  // The options for the next item. What the engine derives from them is
  // made again only when they may have changed: on each call from outside,
  // and after the host let events run.
  const EngineOptions& itemOptions();
  void checkpoint() {
    if (m_host.checkpoint()) m_optionsStale = true;
  }
  // The folder's identity, or nullptr when the pass is to leave the item.
  const RunState::FolderId* ensureCategoryFolder(const std::string& folder, const std::string& item);
  static std::string collisionName(const std::string& first, int n);
  static std::string numberedName(const std::string& base, int n);

  // Tells a host that lists items how one ended.
  void report(EngineHost::ItemAction action, std::string_view source, std::string_view destination,
              std::string_view reason = {}) {
    if (m_listItems) m_host.itemDone(action, source, destination, reason);
  }

  RunState& m_state;
  OptionsSource& m_options;
  EngineHost& m_host;
  bool m_listItems = false;
  // Where the item just transferred went, and whether its move ends only
  // when its batch settles (reported then).
  std::string m_placedAt;
  bool m_placedInBatch = false;
  bool m_optionsStale = true;
  TypeKeys m_typeKeys;
  std::string m_filterList;  // the type filter's list in ASCII lower case
  // Reused per item: an item by type allocates nothing once these have grown.
  std::string m_key;
  std::string m_scratch;
  // The item the date key has just looked at: what the transfer may trust
  // without asking again.
  std::string m_lookedAt;
  fs::ItemStat m_lookedAtStat;
  // The category folder of the item classify() hands to TransferItem now.
  const RunState::FolderId* m_categoryFolder = nullptr;

  // How copies go on: only while the pass does, the window's turn between
  // chunks, and a large file's data on a thread of its own.
  fs::CopyControl copyControl();

  // Moves to another file system whose copies are placed and whose sources
  // go once a batch is durable. A full batch is settled aside while the
  // next one fills; it is collected before the next one goes aside.
  MoveBatch m_pendingMoves;
  MoveBatch m_settlingMoves;
  AsideTask m_settleTask;
  void startBatchSettle();
  void collectSettledBatch(bool letEventsRun);
  // A source that stays: its copy is taken back, and the item counted as failed.
  void applyOutcomes(const MoveBatch& batch);
  // A batch left aside after a Stop and the thread that finishes it.
  std::thread m_finisher;
  std::atomic<bool> m_finisherDone{true};
  int m_lateFailures = 0;
  std::string m_lateReason;
};

}  // namespace orvella
