// The classification engine: the folder walk, the classification of one
// item, the transfer of one item and the preview insertion.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/category_keys.h"
#include "engine/engine_host.h"
#include "engine/engine_options.h"
#include "engine/run_aside.h"
#include "engine/run_state.h"

namespace orvella {

enum class ItemKind : std::uint8_t { Unknown, File, Folder };

// An item as the walk met it: its inode (0 when not known) and the folder
// it lies in, so a transfer can tell an item already in place and a move to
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
  ~Engine() { finishPendingMoves(false); }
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

  std::string DateCategoryKey(const std::string& path);
  std::string NumberCategoryKey();

 private:
  // `path` ends in "/" and is the walk's one path buffer.
  void scan(std::string& path);
  // `name` is the item's own name, the end of `path`.
  void classify(const std::string& path, std::string_view name, bool isFile, const ItemRef& item);
  // A file or a link given whole; `folderStyle` names a taken link like a
  // folder ("Name (2)") rather than like a file ("name(1).ext").
  bool transferFile(const std::string& source, const std::string& destination, bool isLink, bool folderStyle,
                    const fs::ItemStat& item, const RunState::FolderId& target, bool fresh);
  bool transferFolder(const std::string& source, const std::string& destination, const fs::ItemStat& item);
  // The item could not be transferred: counted with the first reason.
  bool failed(int err, const std::string& source);
  // The journal could not be written ahead of a transfer: the run stops.
  bool journalFailed();
  void addToPreview(std::string_view name, std::string_view key);
  // The options for the next item. What the engine derives from them is
  // made again only when they may have changed: on each call from outside,
  // and after the host let events run.
  const EngineOptions& itemOptions();
  void checkpoint() {
    if (m_host.checkpoint()) m_optionsStale = true;
  }
  // The folder's identity, or nullptr when the pass is to leave the item.
  const RunState::FolderId* ensureCategoryFolder(const std::string& folder);
  static std::string collisionName(const std::string& first, int n);
  static std::string numberedName(const std::string& base, int n);

  RunState& m_state;
  OptionsSource& m_options;
  EngineHost& m_host;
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

  // A long copy goes on only while the pass does; the window gets its turn
  // between chunks.
  std::function<bool()> m_goOn = [this] {
    checkpoint();
    return !m_state.StopRequested;
  };
  // How copies go on: the window's turn between chunks, and a large file's
  // data copied on a thread of its own while the window keeps its turn.
  fs::CopyControl copyControl();
  int copyLargeAside(const fs::CopyControl::Fill& fill);
  // Moves to another file system whose copies are placed and whose sources
  // go after the next sync.
  struct PendingMove {
    std::string source;
    std::uint64_t sourceIno = 0, sourceSize = 0;
    std::string destination;
    std::uint64_t copyIno = 0, copySize = 0;
    std::uint64_t id = 0;
    std::uint64_t copyDev = 0;
  };
  static constexpr std::size_t kMoveBatchFiles = 256;
  static constexpr std::uint64_t kMoveBatchBytes = std::uint64_t{64} << 20;
  std::vector<PendingMove> m_pendingMoves;
  std::uint64_t m_pendingBytes = 0;
  // A full batch is synced, and its sources removed, aside while the next
  // batch is copied; it is settled before the next one goes aside.
  std::vector<PendingMove> m_syncingMoves;
  std::vector<int> m_syncingRemoved;  // per move: 0, or why its source stays
  AsideTask m_syncTask;
  void startBatchSync();
  void settleSyncedBatch(bool letEventsRun);
  // Syncs the file systems the copies went to, then removes each source
  // whose copy is durable; plain system calls only, for any thread.
  static void syncAndRemoveSources(const std::vector<PendingMove>& moves, std::vector<int>& removed);
  // A source that stays: its copy is taken back, and the item counted as failed.
  void settleRemovals(const std::vector<PendingMove>& moves, const std::vector<int>& removed);
};

}  // namespace orvella
