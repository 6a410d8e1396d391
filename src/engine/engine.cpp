#include "engine/engine.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "engine/category_keys.h"
#include "engine/run_aside.h"
#include "platform/export_json.h"
#include "platform/file_system.h"
#include "platform/item_identity.h"
#include "platform/taken_time.h"
#include "platform/text.h"
#include "platform/translate.h"

namespace orvella {

namespace {

// A saved web page's companion folder: "X.files" or "X_files" (any case).
bool isCompanionFolderName(std::string_view name) {
  if (text::equalsAsciiLower(text::extension(name), ".files")) return true;
  return name.size() >= 6 && text::equalsAsciiLower(name.substr(name.size() - 6), "_files");
}

}  // namespace

void Engine::readTexts() {
  //: Status bar head before the path of the item being sorted
  m_texts.file = text::translate("Engine", "File: ");
  //: Status bar head before the path of the item being moved
  m_texts.moving = text::translate("Engine", "Moving ");
  //: Status bar head before the path of the item being copied
  m_texts.copying = text::translate("Engine", "Copying ");
  //: Running counts in the status bar: "Files: 12, Categories: 3" (a preview)
  m_texts.categories = text::translate("Engine", "Categories: ");
  //: Running counts in the status bar: "Files: 12, New Categories: 3" (a run)
  m_texts.newCategories = text::translate("Engine", "New Categories: ");
}

void Engine::ScanFolder(const std::string& folder) {
  m_optionsStale = true;
  m_listItems = m_host.listsItems();
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  scan(path);
  settlePreviewLeaf();
}

void Engine::scan(std::string& path) {
  fs::DirReader reader(path);
  if (!reader.isOpen()) return;
  scanEntries(path, reader);
  // The moves still waiting name their files within this folder.
  moveGroup();
  std::erase(m_lostSourceDirs, reader.fd());
}

void Engine::scanEntries(std::string& path, fs::DirReader& reader) {
  const std::size_t base = path.size();
  fs::ItemStat folder;
  ItemRef item;
  if (reader.folderStat(folder)) {
    item.folderDev = folder.dev;
    item.folderIno = folder.ino;
    item.folderFd = reader.fd();
  }

  std::string_view name;
  fs::EntryType type{};
  const bool inodesTrusted = reader.inodesTrusted();
  std::vector<WaitingFile> waiting;
  std::string waitingNames;
  while (reader.next(name, type, item.ino)) {
    if (!inodesTrusted) item.ino = 0;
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
        if (onlySubfolders) break;
        if (o.keepCompanions && companions::kindOf(own) != companions::Kind::None) {
          waiting.push_back({static_cast<std::uint32_t>(waitingNames.size()),
                             static_cast<std::uint32_t>(own.size()), item.type, item.ino});
          waitingNames.append(own);
          break;
        }
        classify(path, own, true, item);
        break;
      case fs::EntryType::Directory:
      case fs::EntryType::DirectoryLink:
        item.type = type == fs::EntryType::Directory ? fs::ItemType::Directory : fs::ItemType::Link;
        if (offerFolders) classify(path, own, false, item);
        // A folder link is offered like a folder but never walked into, so
        // every walk ends; a companion folder travels with its page instead.
        if (type == fs::EntryType::Directory && !isCompanionFolderName(name)) {
          if (walk) {
            path += '/';
            scan(path);
            if (m_state.StopRequested) return;
          } else if (!offerFolders) {
            ++m_state.SkippedSubfolders;
          }
        }
        break;
      case fs::EntryType::Other:
        break;  // pipes, sockets and devices are no files to sort
    }
  }
  if (!waiting.empty()) classifyWaiting(path, base, waiting, waitingNames, item);
}

void Engine::classifyWaiting(std::string& path, std::size_t base, const std::vector<WaitingFile>& waiting,
                             const std::string& waitingNames, const ItemRef& folder) {
  std::vector<std::string_view> names;
  names.reserve(waiting.size());
  for (const WaitingFile& w : waiting) names.push_back(std::string_view(waitingNames).substr(w.at, w.size));
  const std::vector<companions::Group> groups = companions::findGroups(names);
  // -1: on its own; -2: a companion; else the group it leads.
  std::vector<int> role(names.size(), -1);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    role[groups[g].main.entry] = static_cast<int>(g);
    for (const companions::Member& m : groups[g].companions) role[m.entry] = -2;
  }
  std::vector<CarriedFile> carried;
  for (std::size_t i = 0; i < names.size(); ++i) {
    checkpoint();
    if (m_state.StopRequested) return;
    if (role[i] == -2) continue;
    path.resize(base);
    path.append(names[i]);
    ItemRef item = folder;
    item.type = waiting[i].type;
    item.ino = waiting[i].ino;
    if (role[i] == -1) {
      classify(path, names[i], true, item);
      continue;
    }
    carried.clear();
    for (const companions::Member& m : groups[static_cast<std::size_t>(role[i])].companions) {
      CarriedFile& c = carried.emplace_back();
      c.source.assign(path, 0, base).append(names[m.entry]);
      c.nameAt = base;
      c.stemEnd = m.stemEnd;
      c.type = waiting[m.entry].type;
      c.ino = waiting[m.entry].ino;
    }
    classify(path, names[i], true, item, &carried);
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
  m_listItems = m_host.listsItems();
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
  const std::string_view name = isFile ? text::fileName(path) : NamePart(path, false);
  if (!isFile || !itemOptions().keepCompanions || companions::kindOf(name) == companions::Kind::None) {
    classify(path, name, isFile, item);
  } else {
    classifySingle(path, name, item);
  }
  moveGroup();
  settlePreviewLeaf();
  checkpoint();
}

void Engine::classifySingle(const std::string& path, std::string_view name, const ItemRef& item) {
  // The groups of its folder, looked for once while the items given come
  // from one folder.
  const std::string_view folder = text::folderPart(path);
  if (m_singlesFolder != folder) {
    m_singlesFolder.assign(folder);
    m_singlesNames.clear();
    fs::DirReader reader(m_singlesFolder);
    std::string_view entry;
    fs::EntryType type{};
    while (reader.next(entry, type)) {
      if ((type == fs::EntryType::File || type == fs::EntryType::FileLink) &&
          companions::kindOf(entry) != companions::Kind::None)
        m_singlesNames.emplace_back(entry);
    }
    // In order, so that each item given finds its name and its group at
    // once, however many photos the folder holds.
    std::sort(m_singlesNames.begin(), m_singlesNames.end());
    m_singlesGroups = companions::findGroups(m_singlesNames);
    m_singlesRole.assign(m_singlesNames.size(), -1);
    for (std::size_t g = 0; g < m_singlesGroups.size(); ++g) {
      m_singlesRole[m_singlesGroups[g].main.entry] = static_cast<std::int32_t>(g);
      for (const companions::Member& m : m_singlesGroups[g].companions) m_singlesRole[m.entry] = -2;
    }
  }
  const auto at = std::lower_bound(m_singlesNames.begin(), m_singlesNames.end(), name);
  const std::int32_t role = at != m_singlesNames.end() && *at == name
                                ? m_singlesRole[static_cast<std::size_t>(at - m_singlesNames.begin())]
                                : -1;
  if (role >= 0) {
    std::vector<CarriedFile> carried;
    for (const companions::Member& m : m_singlesGroups[static_cast<std::size_t>(role)].companions) {
      CarriedFile& c = carried.emplace_back();
      c.source.assign(folder).append(m_singlesNames[m.entry]);
      c.nameAt = folder.size();
      c.stemEnd = m.stemEnd;
      m_settledSingles.insert(c.source);
    }
    classify(path, name, true, item, &carried);
    return;
  }
  if (role == -2) {
    // Its main file may come later among the items: then it goes with it.
    // Given before, it decided for this one too, whether it went or stayed.
    if (!m_settledSingles.count(path)) m_waitingSingles.push_back(path);
    return;
  }
  classify(path, name, true, item);
}

void Engine::finishItems() {
  std::vector<std::string> waiting = std::move(m_waitingSingles);
  const std::unordered_set<std::string> settled = std::move(m_settledSingles);
  m_waitingSingles.clear();
  m_settledSingles.clear();
  m_singlesFolder.clear();
  m_singlesNames.clear();
  m_singlesGroups.clear();
  m_singlesRole.clear();
  for (const std::string& path : waiting) {
    if (m_state.StopRequested) break;
    if (settled.count(path)) continue;  // its main file came after it
    ItemRef item;
    fs::ItemStat st;
    if (!fs::statItem(path, st)) continue;  // gone with its main file
    item.ino = st.ino;
    item.type = st.type;
    if (fs::statFollow(std::string(text::folderPart(path)), st)) {
      item.folderDev = st.dev;
      item.folderIno = st.ino;
    }
    classify(path, text::fileName(path), true, item);
    moveGroup();
    checkpoint();
  }
  settlePreviewLeaf();
  // What the pass read of the category folders goes with it.
  m_previewFolders.clear();
  m_previewTree = 0;
}

void Engine::classify(const std::string& path, std::string_view name, bool isFile, const ItemRef& item,
                      const std::vector<CarriedFile>* companions) {
  m_lookedAt.clear();
  if (m_state.StopRequested) return;
  const EngineOptions& o = itemOptions();
  const std::string& mode = m_state.ClassificationMode;
  // What stays of a group stays whole: its companions with it.
  const auto leaveGroup = [&](std::string_view reason) {
    report(EngineHost::ItemAction::Skipped, path, {}, reason);
    if (companions) {
      for (const CarriedFile& c : *companions) report(EngineHost::ItemAction::Skipped, c.source, {}, reason);
    }
  };
  // Every test below looks only at the item's own name: a group's at its main file's.
  if (isExcludedName(o, m_filterList, mode, name, isFile, m_scratch)) {
    if (isFile) leaveGroup("left out by the filters");
    return;
  }

  m_host.setStatus(0, m_texts.file, path);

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
    m_keyCompanions = companions;
    m_key = DateCategoryKey(path);
    m_keyCompanions = nullptr;
    key = m_key;
  } else if (mode == "number") {
    m_key = NumberCategoryKey();
    key = m_key;
  }
  // A level "." or ".." would lead out of the result location.
  if (key.empty() || !isSafeKey(key)) {
    if (isFile) leaveGroup(key.empty() ? "no category" : "no folder name");
    return;
  }

  ++m_state.ItemCount;
  if (m_state.PreviewMode) {
    if (o.limitPreview && o.previewLimit < m_state.ItemCount) {
      m_state.StopRequested = true;
      --m_state.ItemCount;
      return;
    }
    previewItem(path, name, isFile, key, item, companions);
    m_host.setCounts(m_state.ItemCount, m_texts.categories,
                     static_cast<std::int64_t>(m_state.Preview.childCount(m_state.Preview.root())));
    return;
  }

  std::string folder = m_state.ResultRoot;
  folder.append(key);
  const RunState::FolderId* target = ensureCategoryFolder(folder, path);
  if (!target) return;
  if (target->ino == 0) return;  // no category folder: left alone, counted
  // Already in its category folder, however the result location is written
  // (doubled "/", a link on the way): the folder is the very one it lies in.
  if (target->dev == item.folderDev && target->ino == item.folderIno) {
    leaveGroup("already in its category folder");
    return;
  }
  folder += '/';
  folder.append(name);
  if (isFile && !companions && groupMove(path, folder, item, *target)) return;
  // What goes on its own goes after the moves waiting before it.
  moveGroup();
  const RunState::FolderId categoryFolder = *target;
  m_categoryFolder = target;
  m_companions = companions;
  m_groupPlaced.clear();
  const bool placed = TransferItem(path, folder, isFile ? ItemKind::File : ItemKind::Folder, item);
  m_companions = nullptr;
  if (placed && companions && !m_groupPlaced.empty()) {
    carryCompanions(*companions, categoryFolder, item);
  } else if (companions) {
    for (const CarriedFile& c : *companions)
      report(EngineHost::ItemAction::Skipped, c.source, {}, "stays with its main file");
  }
  m_host.setCounts(m_state.ItemCount, m_texts.newCategories, m_state.NewCategoryCount);
}

void Engine::carryCompanions(const std::vector<CarriedFile>& companions, const RunState::FolderId& target,
                             const ItemRef& folder) {
  const std::string placedFolder(text::folderPart(m_groupPlaced));
  m_carrying = true;
  for (const CarriedFile& c : companions) {
    ItemRef item = folder;
    item.type = c.type;
    item.ino = c.ino;
    ++m_state.ItemCount;
    m_categoryFolder = &target;
    TransferItem(c.source, placedFolder + companions::numberedName(c.name(), c.stemEnd, m_groupNumber),
                 ItemKind::File, item);
  }
  m_carrying = false;
}

// nullptr when the pass is to end: the folder could not be made and the user said No.
const RunState::FolderId* Engine::ensureCategoryFolder(const std::string& folder, const std::string& item) {
  auto known = m_state.KnownFolders.find(folder);
  if (known != m_state.KnownFolders.end()) return &known->second;
  fs::ItemStat st;
  if (fs::statFollow(folder, st) && st.type == fs::ItemType::Directory) {
    return &(
        m_state.KnownFolders[folder] = {st.dev, st.ino, fs::volumeTraitsAt(folder).wholeSyncReachesDisk});
  }
  if (fs::createFolderPath(folder)) {
    ++m_state.NewCategoryCount;
    fs::statFollow(folder, st);
    return &(
        m_state.KnownFolders[folder] = {st.dev, st.ino, fs::volumeTraitsAt(folder).wholeSyncReachesDisk});
  }
  const int why = errno;
  const bool goOn = m_host.askContinueAfterFolderError(
      text::arg(text::translate("Engine", "Can not create new folder: %1, continue?"), {folder}));
  m_optionsStale = true;  // the question let events run
  if (!goOn) {
    m_state.StopRequested = true;
    return nullptr;
  }
  // The item stays where it is, counted with the reason the folder failed.
  failed(why == 0 || why == ENOENT || why == EEXIST ? ENOTDIR : why, item);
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

void Engine::AddToPreview(std::string_view path, std::string_view key) {
  // A path met by the walk is a file or a folder without trailing "/".
  addToPreview(NamePart(path, false), key);
}

void Engine::addToPreview(std::string_view name, std::string_view key) {
  PreviewTree& tree = m_state.Preview;
  //: The top of the preview while no result location is given
  if (tree.empty()) tree.reset(text::translate("Preview", "[Target Folder]"));
  PreviewTree::NodeId node = tree.root();
  std::size_t pos = 0;
  for (std::size_t slash; (slash = key.find('/', pos)) != std::string_view::npos; pos = slash + 1) {
    node = tree.FindOrAddChild(node, key.substr(pos, slash - pos));
  }
  node = tree.FindOrAddChild(node, key.substr(pos));
  tree.AddChildIfMissing(node, name);
  if (!m_carrying) ++m_state.NumberFolderFill;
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
  bool taken = o.fileTimeKind == 3 && info.type == fs::ItemType::File && fs::takenTime(path, local);
  // Without a time of its own, a photo of an export has it in its .json.
  if (!taken && o.fileTimeKind == 3 && m_keyCompanions) {
    for (const CarriedFile& c : *m_keyCompanions) {
      std::int64_t seconds = 0;
      if (!text::equalsAsciiLower(text::extension(c.name()), ".json") ||
          !fs::exportTakenTime(c.source, seconds))
        continue;
      local = fs::toLocalTime(seconds);
      taken = local.month != 0;
      break;
    }
  }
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
        m_host.setStatus(0, text::arg(text::translate("Engine", "No free name for a new subfolder: %1"),
                                      {o.numberFolderName}));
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
