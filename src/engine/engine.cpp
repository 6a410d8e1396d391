#include "engine/engine.h"

#include <cerrno>
#include <charconv>

#include "engine/category_keys.h"
#include "platform/file_system.h"
#include "platform/text.h"

namespace orvella {

namespace {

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

  std::string_view name;
  fs::EntryType type{};
  while (reader.next(name, type)) {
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
        if (!onlySubfolders) classify(path, own, true);
        break;
      case fs::EntryType::Directory:
      case fs::EntryType::DirectoryLink:
        if (offerFolders) classify(path, own, false);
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
  classify(path, isFile ? text::fileName(path) : NamePart(path, false), isFile);
}

void Engine::classify(const std::string& path, std::string_view name, bool isFile) {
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
    if (isFile && fs::querySize(path, size, &m_queriedWritable)) {
      m_queried = path;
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
  if (!ensureCategoryFolder(folder)) return;
  folder += '/';
  folder.append(name);
  TransferItem(path, folder, isFile ? ItemKind::File : ItemKind::Folder);
  m_host.setCounts(m_state.ItemCount, "New Categories: ", m_state.NewCategoryCount);
}

// False when the pass is to end: the folder could not be made and the user said No.
bool Engine::ensureCategoryFolder(const std::string& folder) {
  if (m_state.KnownFolders.count(folder)) return true;
  if (fs::directoryExists(folder)) {
    m_state.KnownFolders.insert(folder);
    return true;
  }
  if (fs::createFolderPath(folder)) {
    ++m_state.NewCategoryCount;
    m_state.KnownFolders.insert(folder);
    return true;
  }
  const bool goOn =
      m_host.askContinueAfterFolderError("Can not create new folder: " + folder + ", continue?");
  m_optionsStale = true;  // the question let events run
  if (!goOn) {
    m_state.StopRequested = true;
    return false;
  }
  return true;  // the transfer then fails quietly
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

bool Engine::TransferItem(const std::string& source, const std::string& destination, ItemKind kind) {
  if (source == destination) return true;
  const bool move = m_options.options().moveFiles;

  if (kind == ItemKind::Unknown) {
    if (fs::isRealDirectory(source)) kind = ItemKind::Folder;
    else if (fs::fileExists(source)) kind = ItemKind::File;
    else return false;
  }

  std::string finalDestination;
  bool ok = false;
  if (kind == ItemKind::File) {
    // Start where the last item with this requested name ended; every name is still checked.
    int n = 0;
    auto memo = m_state.CollisionMemo.find(destination);
    if (memo != m_state.CollisionMemo.end()) n = memo->second;
    std::string dest = collisionName(destination, n);

    if (isWebPage(source)) {
      const std::string_view ext = text::extension(text::fileName(source));
      const std::string base = source.substr(0, source.size() - ext.size());
      const char* suffix = nullptr;
      if (fs::isRealDirectory(base + ".files")) suffix = ".files";
      else if (fs::isRealDirectory(base + "_files")) suffix = "_files";
      if (suffix) {
        // The companion travels first and takes the page's final name.
        while (fs::fileExists(dest)) dest = collisionName(destination, ++n);
        const std::string_view destExt = text::extension(text::fileName(dest));
        TransferItem(base + suffix, dest.substr(0, dest.size() - destExt.size()) + suffix, ItemKind::Folder);
      }
    }

    m_host.setStatus(0, move ? "Moving " : "Copying ", source);
    // A moved file ends up writable by its owner, also when the move fails.
    // The date and size keys read the item's mode already; otherwise the mode
    // is read after the move, where the new name is fresh in the kernel's
    // cache, rather than by a lookup in a large source folder before it.
    const bool knownWritable = m_queriedWritable && m_queried == source;
    m_queried.clear();
    for (;;) {
      // The no-replace move or exclusive copy is itself the collision test, so
      // a file that appears between a check and the move is never replaced.
      const int rc = move ? fs::moveNoReplace(source, dest) : fs::copyFileExclusive(source, dest);
      if (rc == EEXIST) {
        dest = collisionName(destination, ++n);
        continue;
      }
      ok = rc == 0;
      break;
    }
    if (move && !knownWritable) fs::makeOwnerWritable(ok ? dest : source);
    if (n > 0) m_state.CollisionMemo[destination] = n;
    finalDestination = std::move(dest);
  } else {
    m_host.setStatus(0, move ? "Moving " : "Copying ", source);
    const int rc = move ? fs::moveFolder(source, destination, finalDestination)
                        : fs::copyFolder(source, destination, finalDestination);
    // A complete copy whose source could not be removed whole still holds
    // every file: it is journalled, so Undo can find it.
    ok = rc == 0 || !finalDestination.empty();
  }

  if (ok) {
    ++m_state.ClassifiedCount;
    ++m_state.NumberFolderFill;
    m_state.Journal.addPair(source, finalDestination);
  }
  // The window gets its turn only once the move is in the journal: whatever
  // runs there (the Stop question may stay open for long) can end with the
  // process killed, and Undo must still know of this file.
  if (kind == ItemKind::File) checkpoint();
  return ok;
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
  m_host.previewChanged();
  checkpoint();
}

std::string Engine::DateCategoryKey(const std::string& path) {
  const EngineOptions& o = m_options.options();
  fs::ItemInfo info;
  if (!fs::queryItem(path, info)) return {};  // vanished: left alone
  m_queried = path;
  m_queriedWritable = info.ownerWritable;
  const std::int64_t t = o.fileTimeKind == 0 ? info.creationTime
                         : o.fileTimeKind == 1 ? info.accessTime
                                               : info.writeTime;
  return dateKey(o, fs::toLocalTime(t));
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
    for (;;) {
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
