// What a preview shows of one item: the name the run will give it, found
// as the run finds it (transfer.cpp: the same names tried in the same order,
// a group's one clash number, a saved page's folder named after the page),
// asked of what the category folder held when the pass first looked into it
// and of what the preview has given out since. Nothing on disk is changed:
// a category folder is looked for once, and one that stands is read once.
#include <algorithm>

#include "engine/engine.h"
#include "platform/file_system.h"
#include "platform/item_identity.h"
#include "platform/text.h"
#include "platform/translate.h"

namespace orvella {

namespace {

// Whether the volume of the folder at `path` (which stands) takes names that
// differ only in case for one, as FAT and exFAT do: asked of the first level
// from there up whose name holds a letter, by looking that name up with its
// letters' case turned. A level that is a mount point belongs to the volume
// above and ends the search: the volume cannot tell then, and is taken to
// tell case apart.
bool foldsCase(std::string path) {
  fs::ItemStat here;
  if (!fs::statFollow(path, here)) return false;
  while (path.size() > 1 && path.back() != '/') {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    fs::ItemStat up;
    if (!fs::statFollow(parent, up) || up.dev != here.dev) return false;
    std::string turned = path.substr(slash + 1);
    bool letters = false;
    for (char& c : turned) {
      if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - ('a' - 'A'));
        letters = true;
      } else if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c + ('a' - 'A'));
        letters = true;
      }
    }
    if (letters) {
      // The same folder under the other name: its number where the volume
      // keeps them, else its kind and time (FUSE numbers names, not items).
      fs::ItemStat other;
      return fs::statFollow(parent + (parent == "/" ? "" : "/") + turned, other) && other.dev == here.dev &&
             other.type == here.type && (other.ino == here.ino || other.mtimeNs == here.mtimeNs);
    }
    path = parent;
    here = up;
  }
  return false;
}

}  // namespace

class Engine::PreviewNames final : public NameCheck {
 public:
  PreviewNames(const PreviewTree& tree, const PreviewFolder& folder) : m_tree(tree), m_folder(folder) {}
  // Every name tried lies in the category folder itself.
  Answer at(const std::string& path) override {
    return taken(text::fileName(path)) ? Answer::Taken : Answer::Free;
  }
  bool taken(std::string_view name) const {
    // Where case does not count, every name given out is among the names too.
    if (m_folder.foldsCase) return m_folder.names.contains(text::fullLower(name));
    return m_folder.names.contains(name) || m_tree.findChild(m_folder.node, name) != PreviewTree::kNone;
  }

 private:
  const PreviewTree& m_tree;
  const PreviewFolder& m_folder;
};

void Engine::PreviewFolder::given(std::string_view name, std::string_view source) {
  if (foldsCase) {
    const std::string lower = text::fullLower(name);
    names.insert(lower);
    if (keepSources && !source.empty()) sources[lower] = source;
    return;
  }
  // Names the tree holds need no second place.
  if (source.empty()) names.insert(name);
  if (keepSources && !source.empty()) sources[std::string(name)] = source;
}

const std::string* Engine::PreviewFolder::sourceOf(std::string_view name) const {
  if (sources.empty()) return nullptr;
  const auto at = sources.find(foldsCase ? text::fullLower(name) : std::string(name));
  return at == sources.end() ? nullptr : &at->second;
}

Engine::PreviewFolder& Engine::previewFolder(std::string_view key) {
  PreviewTree& tree = m_state.Preview;
  //: The top of the preview while no result location is given
  if (tree.empty()) tree.reset(text::translate("Preview", "[Target Folder]"));
  if (m_previewTree != tree.resets()) {
    // A new preview: what was seen for the last one may have changed since.
    m_previewTree = tree.resets();
    m_previewFolders.clear();
    m_previewRootExists = m_state.ResultRoot.starts_with('/') && fs::directoryExists(m_state.ResultRoot);
  }
  // Each level of the key is a folder below the one before.
  PreviewTree::NodeId node = tree.root();
  std::size_t pos = 0;
  for (std::size_t slash; (slash = key.find('/', pos)) != std::string_view::npos; pos = slash + 1) {
    node = tree.FindOrAddChild(node, key.substr(pos, slash - pos));
  }
  node = tree.FindOrAddChild(node, key.substr(pos));
  const auto [at, fresh] = m_previewFolders.try_emplace(node);
  PreviewFolder& folder = at->second;
  if (!fresh) return folder;

  folder.node = node;
  folder.path.assign(m_state.ResultRoot).append(key);
  fs::ItemStat st;
  // Where the result location is no folder yet, no folder below it is.
  folder.exists =
      m_previewRootExists && fs::statFollow(folder.path, st) && st.type == fs::ItemType::Directory;
  // The levels' pictures, from the last one up: a folder that stands, or
  // one the run will make. Given before the window may look at the tree.
  std::size_t end = key.size();
  for (PreviewTree::NodeId level = node;; level = tree.parent(level)) {
    if (tree.icon(level) == PreviewTree::kByName) {
      const bool stands =
          folder.exists || (level != node && m_previewRootExists &&
                            fs::directoryExists(m_state.ResultRoot + std::string(key.substr(0, end))));
      tree.setIcon(level, stands ? PreviewTree::kFolder : PreviewTree::kNewFolder);
    }
    const std::size_t slash = end == 0 ? std::string_view::npos : key.rfind('/', end - 1);
    if (slash == std::string_view::npos) break;
    end = slash;
  }
  if (m_previewRootExists) {
    // Asked of the folder, or of the nearest level above it that stands.
    std::string standing = folder.path;
    while (!fs::directoryExists(standing) && standing.size() > m_state.ResultRoot.size())
      standing.resize(standing.rfind('/'));
    folder.foldsCase = !fs::volumeTraitsAt(standing).stableInodes && foldsCase(standing);
  }
  folder.keepSources = m_options.options().identical != EngineOptions::Identical::Number;
  if (folder.exists) {
    folder.dev = st.dev;
    folder.ino = st.ino;
    // A folder's size grows with its entries: some 32 bytes a name on ext4.
    const std::size_t guess = std::min<std::uint64_t>(st.size, std::uint64_t{1} << 30);
    folder.names.reserve(guess / 32, guess / 2);
    fs::DirReader reader(folder.path);
    std::string_view entry;
    fs::EntryType type{};
    for (std::size_t n = 1; reader.next(entry, type); ++n) {
      folder.given(entry);
      if (n % 4096 == 0) checkpoint();
    }
  }
  return folder;
}

void Engine::previewItem(const std::string& path, std::string_view name, bool isFile, std::string_view key,
                         const ItemRef& item, const std::vector<CarriedFile>* companions) {
  settlePreviewLeaf();
  PreviewTree& tree = m_state.Preview;
  PreviewFolder& folder = previewFolder(key);
  // An item already in its category folder stays there, under its own name.
  const bool inPlace = folder.exists && folder.dev == item.folderDev && folder.ino == item.folderIno;
  // A folder goes whole and is numbered like one; a link offered as a
  // folder is named like one too, but numbered on from the last clash.
  const bool wholeFolder = !isFile && item.type != fs::ItemType::Link;
  const char* pageFolder = isFile && !inPlace ? companionFolderOf(path) : nullptr;
  const EngineOptions::Identical identical = m_options.options().identical;
  ++m_state.NumberFolderFill;
  // Shown at the next checkpoint: the walk's, before the next item.
  m_host.previewChanged();

  // Most names are free: an item on its own whose name nothing in the
  // folder holds is added at once. Whether an earlier item of the preview
  // took it is seen when the leaf settles, before the next item is named;
  // meanwhile its place in the index comes from memory.
  const bool plain = !inPlace && !companions && !pageFolder && !folder.foldsCase &&
                     identical == EngineOptions::Identical::Number &&
                     (wholeFolder || m_state.CollisionMemo.empty()) &&
                     (folder.names.empty() || !folder.names.contains(name));
  if (plain && !m_listItems) {
    tree.AddChildIfMissing(folder.node, name);
    m_previewLeaf.folder = &folder;
    m_previewLeaf.name.assign(name);
    m_previewLeaf.isFile = isFile;
    m_previewLeaf.wholeFolder = wholeFolder;
    return;
  }

  // A clash with the very same bytes may leave the item where it is, or
  // send it to the category's "Duplicates" folder: then it is named there.
  PreviewFolder* into = &folder;
  if (!inPlace && isFile && item.type != fs::ItemType::Link &&
      identical != EngineOptions::Identical::Number) {
    std::string same = identicalPreviewed(path, folder, name);
    if (!same.empty() && identical == EngineOptions::Identical::Folder) {
      into = &previewFolder(std::string(key) + "/Duplicates");
      same = identicalPreviewed(path, *into, name);
    }
    if (!same.empty()) {
      // Left where it is, with its companions: shown where its bytes stand.
      tree.FindOrAddChild(into->node, same);
      report(EngineHost::ItemAction::Skipped, path, into->path + "/" + same, "identical");
      if (companions) {
        for (const CarriedFile& c : *companions) {
          ++m_state.ItemCount;
          tree.FindOrAddChild(into->node, c.name());
          report(EngineHost::ItemAction::Skipped, c.source, {}, "stays with its main file");
        }
      }
      return;
    }
  }

  PreviewFolder& target = *into;
  PreviewTree::NodeId leaf = PreviewTree::kNone;
  bool added = false;
  if ((plain && into == &folder) || inPlace) leaf = tree.FindOrAddChild(target.node, name, &added);
  int groupNumber = 0;
  if (inPlace || added) {
    m_given.assign(target.path).append("/").append(name);
  } else {
    leaf = namePreviewed(target, name, isFile, wholeFolder, companions, groupNumber);
    if (leaf == PreviewTree::kNone) return;  // stopped
  }
  target.given(text::fileName(m_given), path);
  report(EngineHost::ItemAction::Planned, path, m_given);

  PreviewNames check(tree, target);
  if (pageFolder) {
    // The page's folder takes the page's name, numbered like a folder
    // where that is taken, and goes under the page.
    m_requested = companionFolderFor(m_given, pageFolder);
    if (const int n = freeFolderNumber(m_requested, 1, check); n != 0) {
      const std::string placed = numberedName(m_requested, n);
      const std::string_view placedName = text::fileName(placed);
      target.given(placedName);
      tree.setIcon(tree.FindOrAddChild(leaf, placedName), PreviewTree::kFolder);
      report(EngineHost::ItemAction::Planned, companionFolderFor(path, pageFolder), placed);
    }
  }
  if (companions) {
    // Each with the group's clash number, as it is carried after its main file.
    for (const CarriedFile& c : *companions) {
      ++m_state.ItemCount;
      m_requested.assign(target.path).append("/");
      if (inPlace) {
        m_requested.append(c.name());
      } else {
        m_requested.append(companions::numberedName(c.name(), c.stemEnd, groupNumber));
        NameProbe names(*this, m_requested, false);
        if (!firstFreeName(names, nullptr, check)) continue;
        names.remember();
        m_requested = names.dest;
      }
      tree.FindOrAddChild(target.node, text::fileName(m_requested));
      target.given(text::fileName(m_requested), c.source);
      report(EngineHost::ItemAction::Planned, c.source, m_requested);
    }
  }
}

std::string Engine::identicalPreviewed(const std::string& source, const PreviewFolder& folder,
                                       std::string_view name) {
  // As the run looks (identicalAt): the name, then its clash names, up to
  // the first that is free; a file standing there, or an earlier item of
  // the preview that will, with the very same bytes.
  PreviewNames check(m_state.Preview, folder);
  fs::ItemStat src, st;
  bool sourceSeen = false;
  const std::string requested = folder.path + "/" + std::string(name);
  for (int n = 0; n < kMaxNameTries && !m_state.StopRequested; ++n) {
    if (n % 64 == 63) checkpoint();
    const std::string candidate = collisionName(requested, n);
    const std::string_view candidateName = text::fileName(candidate);
    if (!check.taken(candidateName)) return {};
    const std::string* planned = folder.sourceOf(candidateName);
    const std::string& holder = planned ? *planned : candidate;
    if (!planned && !folder.names.contains(folder.foldsCase ? text::fullLower(candidateName)
                                                            : std::string(candidateName)))
      continue;  // a folder the preview sends there, or a name with no file behind it
    if (!fs::statItem(holder, st) || st.type != fs::ItemType::File) continue;
    if (!sourceSeen) {
      if (!fs::statItem(source, src) || src.type != fs::ItemType::File) return {};
      sourceSeen = true;
    }
    if (st.size != src.size) continue;
    bool same = false;
    if (fs::sameContents(source, holder, same) == 0 && same) return std::string(candidateName);
  }
  return {};
}

PreviewTree::NodeId Engine::namePreviewed(PreviewFolder& folder, std::string_view name, bool isFile,
                                          bool wholeFolder, const std::vector<CarriedFile>* group,
                                          int& groupNumber) {
  PreviewNames check(m_state.Preview, folder);
  m_requested.assign(folder.path).append("/").append(name);
  if (wholeFolder) {
    const int n = freeFolderNumber(m_requested, 1, check);
    if (n == 0) return PreviewTree::kNone;
    m_given = numberedName(m_requested, n);
  } else {
    NameProbe names(*this, m_requested, !isFile);
    if (!firstFreeName(names, group, check)) return PreviewTree::kNone;
    names.remember();
    groupNumber = names.n;
    m_given = names.dest;
  }
  return m_state.Preview.FindOrAddChild(folder.node, text::fileName(m_given));
}

void Engine::settlePreviewLeaf() {
  if (!m_previewLeaf.folder) return;
  PreviewFolder& folder = *std::exchange(m_previewLeaf.folder, nullptr);
  // Taken by an earlier item after all: named now, as it would have been then.
  if (!m_state.Preview.takeLeafFound()) return;
  int groupNumber = 0;
  namePreviewed(folder, m_previewLeaf.name, m_previewLeaf.isFile, m_previewLeaf.wholeFolder, nullptr,
                groupNumber);
}

}  // namespace orvella
