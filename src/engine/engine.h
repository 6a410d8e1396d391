// The classification engine: the folder walk, the classification of one
// item, the transfer of one item and the preview insertion.
#pragma once

#include <fcntl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/category_keys.h"
#include "engine/companions.h"
#include "engine/engine_host.h"
#include "engine/engine_options.h"
#include "engine/move_batch.h"
#include "engine/moved_looks.h"
#include "engine/name_set.h"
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
  // The walk's descriptor of that folder while it reads it; -1: none.
  int folderFd = -1;
};

class Engine {
 public:
  Engine(RunState& state, OptionsSource& options, EngineHost& host)
      : m_state(state), m_options(options), m_host(host) {
    readTexts();
  }
  // No checkpoint here: the window may be gone already.
  ~Engine() {
    m_grouped = 0;  // nothing waits outside a walk; and nothing moves now
    collectLeftBatch(false);
    finishPendingMoves(false);
    closeHeldFolders();
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Offers the entries of one source folder to ClassifyItem.
  void ScanFolder(const std::string& folder);
  // Filters, keys and then transfers (run) or inserts into the preview.
  void ClassifyItem(const std::string& path, bool isFile);
  // After the last item of a pass given by ClassifyItem: a companion given
  // on its own waited there, in case its main file came too; one whose main
  // file was not given goes as an ordinary file.
  void finishItems();
  // Moves or copies one item; collisions, companion folders, counters and
  // the journal. `kind` spares a look-up when the caller knows the item.
  bool TransferItem(const std::string& source, const std::string& destination,
                    ItemKind kind = ItemKind::Unknown, ItemRef item = {});
  void AddToPreview(std::string_view path, std::string_view key);

  // Moves to another file system copy first and remove their sources in
  // batches, after one sync; this ends the batch now, and lets go of the
  // category folders the pass held open. The Run command calls it when the
  // pass ends, before the journal is closed.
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

  // Takes the status texts said for every item in the person's language as
  // it is now; the Run and Preview commands call it as a pass begins.
  void readTexts();

 private:
  // The heads of the texts said for every item ("File: " and a path), read
  // once rather than looked up item by item.
  struct Texts {
    std::string file, moving, copying, categories, newCategories;
  };
  Texts m_texts;

  // Names tried for one item before it is left alone: far more than any
  // folder holds, and each try passes through the checkpoint now and then.
  static constexpr int kMaxNameTries = 100000;

  // `path` ends in "/" and is the walk's one path buffer.
  void scan(std::string& path);
  void scanEntries(std::string& path, fs::DirReader& reader);
  // A companion going with the main file classify() handles.
  struct CarriedFile {
    std::string source;
    std::size_t nameAt = 0;   // where its own name begins in `source`
    std::size_t stemEnd = 0;  // where a clash number goes into its name
    fs::ItemType type = fs::ItemType::Missing;
    std::uint64_t ino = 0;
    std::string_view name() const { return std::string_view(source).substr(nameAt); }
  };
  // `name` is the item's own name, the end of `path`; `companions` go
  // where it goes.
  void classify(const std::string& path, std::string_view name, bool isFile, const ItemRef& item,
                const std::vector<CarriedFile>* companions = nullptr);
  // Files that may lead or follow a group wait until their folder's walk
  // ends; then each group goes with its main file, the rest on their own.
  // Their names stand one after the other in one string, so that a folder
  // of many thousand photos costs little more than their names.
  struct WaitingFile {
    std::uint32_t at = 0, size = 0;  // the name in the names string
    fs::ItemType type = fs::ItemType::Missing;
    std::uint64_t ino = 0;
  };
  void classifyWaiting(std::string& path, std::size_t base, const std::vector<WaitingFile>& waiting,
                       const std::string& waitingNames, const ItemRef& folder);
  // The companions of the main file just placed follow it, numbered as it was.
  void carryCompanions(const std::vector<CarriedFile>& companions, const RunState::FolderId& target,
                       const ItemRef& folder);
  // An item given on its own that may lead or follow a group.
  void classifySingle(const std::string& path, std::string_view name, const ItemRef& item);

  // Whether a name a transfer may try is free. A run asks the disk; a
  // preview asks what the category folder held when the pass first looked
  // into it, and what the preview has given out since.
  class NameCheck {
   public:
    // Unknown: the system could not say (no search permission, a name too long).
    enum class Answer : std::uint8_t { Free, Taken, Unknown };
    virtual Answer at(const std::string& path) = 0;

   protected:
    ~NameCheck() = default;
  };
  class DiskNames final : public NameCheck {
   public:
    Answer at(const std::string& path) override;
  };
  class PreviewNames;
  DiskNames m_disk;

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
  // Moves `names` on to the first name `check` finds free, for the item
  // and, with the same clash number, for each member of `group`; a group
  // takes a name the system cannot say is free as taken. False when no
  // name is left.
  bool firstFreeName(NameProbe& names, const std::vector<CarriedFile>* group, NameCheck& check);
  // Whether any member of the group would meet a name not free with clash number `n`.
  static bool groupNameTaken(const std::vector<CarriedFile>& companions, std::string_view folder, int n,
                             NameCheck& check);
  // The first number from `n` on whose folder-like name (numberedName) is
  // not taken; 0 when no name is left or the pass stops.
  int freeFolderNumber(const std::string& destination, int n, NameCheck& check);
  // A saved web page ("x.htm", "x.html") and the ending of the companion
  // folder beside it in its source ("x.files" or "x_files"), or null.
  static bool isWebPage(std::string_view path);
  static const char* companionFolderOf(const std::string& page);
  // The companion folder that goes with a page at `page`: its path without
  // the extension, and the folder's ending.
  static std::string companionFolderFor(std::string_view page, const char* suffix);
  // The transfer strategies. Each journals ahead, never replaces anything,
  // and removes a source only once its copy is durable and only while the
  // source is still the item copied.
  enum class Step : std::uint8_t { Done, NotDone, OtherVolume };
  // A file or a link given whole; `folderStyle` names a taken link like a
  // folder ("Name (2)") rather than like a file ("name(1).ext").
  bool transferFile(const std::string& source, const std::string& requested, bool isLink, bool folderStyle,
                    const fs::ItemStat& item, const RunState::FolderId& target);
  // A file of the same bytes as `source` under `requested` or one of its
  // clash names; empty when there is none.
  std::string identicalAt(const std::string& source, const std::string& requested);
  // A saved web page's companion folder goes first and takes the page's final name.
  bool carryCompanion(const std::string& page, NameProbe& names);
  Step moveByRename(const std::string& source, NameProbe& names, char kind, const fs::ItemStat& item);
  bool transferLink(const std::string& source, NameProbe& names);
  bool transferByCopy(const std::string& source, NameProbe& names, const RunState::FolderId& target);
  bool transferFolder(const std::string& source, const std::string& destination, const fs::ItemStat& item);
  // Checks what a rename moved (the entry `name` of `dir`, or the path
  // `destination` with AT_FDCWD) against the item the walk offered; puts
  // anything else back (to `fromName` of `fromDir`), and gives a moved
  // file its owner's write permission.
  Step checkMoved(int fromDir, const char* fromName, int dir, const char* name, const std::string& source,
                  const std::string& destination, std::uint64_t id, const fs::ItemStat& item);
  // The same, from a look at the destination taken after the rename
  // (`moved`; nullptr when nothing stood there).
  Step checkMovedAs(int fromDir, const char* fromName, int dir, const char* name, const std::string& source,
                    const std::string& destination, std::uint64_t id, const fs::ItemStat& item,
                    const fs::ItemStat* moved);
  // After one transfer: the counts, the item's line, the window's turn.
  void transferred(bool ok, ItemKind kind, const std::string& source, const std::string& destination);

  // Files the walk offers for a move by rename on one file system wait in
  // a group. The group's records go out in one write ahead of all its
  // renames, then each file is renamed by its name within its folder,
  // which the walk holds open, into its category folder, held open too;
  // a record whose rename did not happen is cancelled, and a file whose
  // first name was taken (or that has to be copied after all) goes the way
  // of any other after the group, journalled after it. The group goes
  // before anything else is transferred, and before the walk closes a
  // folder; a Stop ends the walk, and the files it had taken still move.
  struct GroupedMove {
    std::string source, destination;  // destination: the name requested
    std::string placed;               // the name tried first
    std::size_t sourceName = 0;       // where the item's own name begins in `source`
    int sourceDir = -1;               // the walk's descriptor of the source's folder, or -1
    std::uint64_t sourceFolderDev = 0, sourceFolderIno = 0;
    int targetDir = -1;  // the category folder held open, or -1
    fs::ItemStat item;
    RunState::FolderId target;
    // Moved: renamed and checked; NotMoved: something else stood in its
    // place and went back; OnItsOwn: to go by its paths after the group.
    enum class Outcome : std::uint8_t { Moved, NotMoved, OnItsOwn } outcome = Outcome::OnItsOwn;

    int fromDir() const { return sourceDir >= 0 ? sourceDir : AT_FDCWD; }
    const char* fromName() const { return sourceDir >= 0 ? source.c_str() + sourceName : source.c_str(); }
    int toDir() const { return targetDir >= 0 ? targetDir : AT_FDCWD; }
    const char* toName() const {
      return targetDir >= 0 ? placed.c_str() + placed.rfind('/') + 1 : placed.c_str();
    }
  };
  static constexpr std::size_t kGroup = 256;
  // False when the item has to go on its own.
  bool groupMove(const std::string& source, const std::string& destination, const ItemRef& ref,
                 const RunState::FolderId& target);
  void moveGroup();
  void takeBackFromMovedFolders(std::size_t count);
  // Whether `st` is a file the first `count` entries of the group renamed.
  bool movedByThisGroup(const fs::ItemStat& st, std::size_t count) const;
  std::vector<GroupedMove> m_group;
  std::size_t m_grouped = 0;  // entries of m_group in use; the others keep their storage
  std::vector<std::uint64_t> m_groupIds;
  std::unique_ptr<MovedLooks> m_movedLooks;  // made by the first group
  // Category folders held open for the pass, known by their device and
  // inode. Each is checked to be still at its path when opened, before a
  // group's first move into it and after the group: a folder renamed or
  // replaced meanwhile is let go (fd -1) and paths serve, so the journal
  // says where every file went. At most kHeldFolders: beyond them, paths
  // serve too.
  struct HeldFolder {
    std::uint64_t dev = 0, ino = 0;
    int fd = -1;
    std::string path;
    std::uint64_t usedInGroup = 0;
    bool lost = false;  // found elsewhere after a group moved into it
  };
  static constexpr std::size_t kHeldFolders = 16;
  std::vector<HeldFolder> m_heldFolders;
  std::uint64_t m_groupSerial = 0;
  // The walk's descriptors of source folders found away from their paths,
  // each forgotten when the walk closes that folder.
  std::vector<int> m_lostSourceDirs;
  bool lostSourceFolder(int fd) const {
    for (const int lost : m_lostSourceDirs) {
      if (lost == fd) return true;
    }
    return false;
  }
  int heldFolder(const RunState::FolderId& id, std::string_view path);
  void closeHeldFolders();

  // The item could not be transferred: counted with the first reason.
  bool failed(int err, const std::string& source);
  bool failedBecause(const std::string& reason, std::string_view source);
  // The journal could not be written ahead of a transfer: the run stops.
  bool journalFailed();
  // An item this run has copied already (a folder and a file inside it
  // both listed): it is transferred once.
  bool firstMeeting(const fs::ItemStat& st);
  void addToPreview(std::string_view name, std::string_view key);

  // A category folder as a preview sees it, looked at once in a pass:
  // whether it stands already, and then the names in it.
  struct PreviewFolder {
    PreviewTree::NodeId node = PreviewTree::kNone;
    std::string path;  // the result location and the key, no "/" at the end
    bool exists = false;
    std::uint64_t dev = 0, ino = 0;
    // Its volume takes names that differ only in case for one (FAT, exFAT).
    bool foldsCase = false;
    // Its entries when the pass first looked, and the companion folders the
    // preview sends there; the rest of what it sends are the node's
    // children. Where case does not count, in lower case, and every name
    // the preview gives out with them.
    NameSet names;
    // Where a clash with the same bytes counts: the source of each file
    // the preview sends there, by the name it gets.
    bool keepSources = false;
    std::unordered_map<std::string, std::string> sources;
    // A name the preview gives out; `source`: a file's, empty for a folder.
    void given(std::string_view name, std::string_view source = {});
    const std::string* sourceOf(std::string_view name) const;
  };
  // The preview of one item: under the name the run will give it, with its
  // companions, and a saved page with its folder.
  void previewItem(const std::string& path, std::string_view name, bool isFile, std::string_view key,
                   const ItemRef& item, const std::vector<CarriedFile>* companions);
  PreviewFolder& previewFolder(std::string_view key);
  // The name in `folder` under which a file of the very bytes of `source`
  // will stand when the run comes to it, as identicalAt finds it; empty
  // when there is none.
  std::string identicalPreviewed(const std::string& source, const PreviewFolder& folder,
                                 std::string_view name);
  // Names an item of `folder` as the run will, from its own name, and adds
  // its leaf; the name given is then in m_given. kNone when no name is
  // left or the pass stops.
  PreviewTree::NodeId namePreviewed(PreviewFolder& folder, std::string_view name, bool isFile,
                                    bool wholeFolder, const std::vector<CarriedFile>* group,
                                    int& groupNumber);
  // The item whose leaf was added last without waiting to learn whether
  // its name was free: named again where it was not. Done before the next
  // item is named and when a pass's calls end.
  struct PreviewLeaf {
    PreviewFolder* folder = nullptr;  // null: none waits
    std::string name;
    bool isFile = true, wholeFolder = false;
  };
  PreviewLeaf m_previewLeaf;
  void settlePreviewLeaf();
  std::unordered_map<PreviewTree::NodeId, PreviewFolder> m_previewFolders;
  std::uint64_t m_previewTree = 0;  // the preview tree's resets() they were read for
  bool m_previewRootExists = false;
  std::string m_requested, m_given;  // reused per previewed item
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
  // The companions of the main file transferred now, the clash number it
  // was given and where it went; set while companions are carried, so that
  // number mode counts a group as one item.
  const std::vector<CarriedFile>* m_companions = nullptr;
  int m_groupNumber = 0;
  std::string m_groupPlaced;
  // The companions of the item whose date key is read now.
  const std::vector<CarriedFile>* m_keyCompanions = nullptr;
  bool m_carrying = false;
  // Items given on their own: the groups of the folder last looked at,
  // companions waiting for the end of the items, and the companions of
  // main files given, which went or stayed with them and are not taken
  // again when given too.
  std::string m_singlesFolder;
  std::vector<std::string> m_singlesNames;  // in order
  std::vector<companions::Group> m_singlesGroups;
  // Per name: the group it leads, -2 when it follows one, -1 when in none.
  std::vector<std::int32_t> m_singlesRole;
  std::vector<std::string> m_waitingSingles;
  std::unordered_set<std::string> m_settledSingles;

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
  // The first of them: its reason is said once the thread is collected.
  MoveBatch::Result m_lateResult;
};

}  // namespace orvella
