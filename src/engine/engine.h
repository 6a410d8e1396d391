// The classification engine: the folder walk, the classification of one
// item, the transfer of one item and the preview insertion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/category_keys.h"
#include "engine/engine_host.h"
#include "engine/engine_options.h"
#include "engine/run_state.h"

namespace orvella {

enum class ItemKind : std::uint8_t { Unknown, File, Folder };

class Engine {
 public:
  Engine(RunState& state, OptionsSource& options, EngineHost& host)
      : m_state(state), m_options(options), m_host(host) {}

  // Offers the entries of one source folder to ClassifyItem.
  void ScanFolder(const std::string& folder);
  // Filters, keys and then transfers (run) or inserts into the preview.
  void ClassifyItem(const std::string& path, bool isFile);
  // Moves or copies one item; collisions, companion folders, counters and
  // the journal. `kind` spares a look-up when the caller knows the item.
  bool TransferItem(const std::string& source, const std::string& destination,
                    ItemKind kind = ItemKind::Unknown);
  void AddToPreview(std::string_view path, std::string_view key);

  std::string DateCategoryKey(const std::string& path);
  std::string NumberCategoryKey();

 private:
  // `path` ends in "/" and is the walk's one path buffer.
  void scan(std::string& path);
  // `name` is the item's own name, the end of `path`.
  void classify(const std::string& path, std::string_view name, bool isFile);
  void addToPreview(std::string_view name, std::string_view key);
  // The options for the next item. What the engine derives from them is
  // made again only when they may have changed: on each call from outside,
  // and after the host let events run.
  const EngineOptions& itemOptions();
  void checkpoint() {
    if (m_host.checkpoint()) m_optionsStale = true;
  }
  bool ensureCategoryFolder(const std::string& folder);
  static std::string collisionName(const std::string& first, int n);

  RunState& m_state;
  OptionsSource& m_options;
  EngineHost& m_host;
  bool m_optionsStale = true;
  TypeKeys m_typeKeys;
  std::string m_filterList;  // the type filter's list in ASCII lower case
  // Reused per item: an item by type allocates nothing once these have grown.
  std::string m_key;
  std::string m_scratch;
  // The item whose mode the date or size key just read, and whether its
  // owner may write it.
  std::string m_queried;
  bool m_queriedWritable = false;
};

}  // namespace orvella
