// The one record that the Run, Preview and Undo commands and the engine
// share. The application owns it and passes it by reference.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/preview_tree.h"
#include "engine/undo_journal.h"

namespace orvella {

struct RunState {
  // "name", "type", "size", "date", "number", or empty: no condition chosen.
  std::string ClassificationMode;

  bool PreviewMode = false;
  bool StopRequested = false;
  std::int32_t ClassifiedCount = 0;
  std::int32_t ItemCount = 0;
  std::int32_t NewCategoryCount = 0;
  std::int32_t NumberFolderFill = 0;
  std::int32_t NumberFolderIndex = 0;
  // Folders in the sources that the pass did not walk into, since
  // "Include subfolders" was off.
  std::int32_t SkippedSubfolders = 0;
  std::int64_t SizeStep = 0;
  std::string ResultRoot;  // always ends in "/"
  std::string DataFolder;  // the per-user data folder, ends in "/"; set at start-up
  UndoJournal Journal;
  PreviewTree Preview;
  // Fixed when a run starts: a box ticked during the run changes nothing,
  // since the journal already says what kind of run it is.
  bool MoveRun = true;
  // Items that could not be moved or copied, and the first reason.
  std::int32_t FailedCount = 0;
  std::string FirstFailure;
  // Items left where they were since the same bytes stood under their name.
  std::int32_t IdenticalCount = 0;
  // The journal could not be written ahead of a transfer: the run stopped.
  bool JournalFailed = false;

  // Set while a Run, Preview or Undo is in progress; a second one does nothing.
  bool CommandRunning = false;

  // Per pass: category folders known to exist (with the device and inode
  // they lead to), and for each requested destination the last collision
  // number given, so the next probe starts there.
  struct FolderId {
    std::uint64_t dev = 0, ino = 0;
    // Its volume's whole sync reaches the disk, so moves into it are made
    // durable a batch at a time; otherwise every copy is synced on its own.
    bool wholeSync = false;
  };
  std::unordered_map<std::string, FolderId> KnownFolders;
  std::unordered_map<std::string, int> CollisionMemo;
  // Per pass, for a requested destination taken by many files: the regular
  // files among its later clash names by their size, and how many of those
  // names were looked at, so a file looking for its very bytes there reads
  // only its namesakes of its own size.
  struct ClashNames {
    int lookedAt = 0;
    std::unordered_multimap<std::uint64_t, int> bySize;  // size -> clash number
  };
  std::unordered_map<std::string, ClashNames> ClashSizes;
  // Per run: items copied so far (device, inode), so an item reached twice
  // (a folder and a file in it both listed) is transferred once.
  struct ItemKey {
    std::uint64_t dev = 0, ino = 0;
    bool operator==(const ItemKey&) const = default;
  };
  struct ItemKeyHash {
    std::size_t operator()(const ItemKey& k) const {
      return std::hash<std::uint64_t>()(k.ino * 0x9E3779B97F4A7C15ull ^ k.dev);
    }
  };
  std::unordered_set<ItemKey, ItemKeyHash> TransferredItems;
  // Number mode: the subfolder now being filled, and the name it was made from.
  std::string NumberFolderKey;
  std::string NumberFolderBase;

  // Step 5 of a command: flags and counters back to the start of a pass.
  void resetPass() {
    StopRequested = false;
    ClassifiedCount = ItemCount = NewCategoryCount = 0;
    FailedCount = IdenticalCount = 0;
    SkippedSubfolders = 0;
    FirstFailure.clear();
    JournalFailed = false;
    NumberFolderFill = NumberFolderIndex = 0;
    KnownFolders.clear();
    CollisionMemo.clear();
    ClashSizes.clear();
    TransferredItems.clear();
    NumberFolderKey.clear();
    NumberFolderBase.clear();
  }
};

}  // namespace orvella
