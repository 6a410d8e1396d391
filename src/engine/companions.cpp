#include "engine/companions.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace orvella::companions {

namespace {

// A JPEG or HEIC still leads before any other picture.
constexpr std::array<std::string_view, 5> kFirstStills = {"jpg", "jpeg", "heic", "heif", "hif"};
constexpr std::array<std::string_view, 7> kStills = {"png", "tif", "tiff", "webp", "avif", "jpe", "gif"};
constexpr std::array<std::string_view, 28> kRaws = {
    "3fr", "ari", "arw", "bay", "cr2", "cr3", "crw", "dcr", "dng", "erf", "fff", "iiq", "k25", "kdc",
    "mef", "mos", "mrw", "nef", "nrw", "orf", "pef", "raf", "raw", "rw2", "rwl", "sr2", "srf", "srw"};
constexpr std::array<std::string_view, 8> kMovies = {"mov", "mp4",  "m4v", "3gp",
                                                     "mts", "m2ts", "avi", "insv"};
constexpr std::array<std::string_view, 6> kSidecars = {"xmp", "aae", "thm", "lrv", "srt", "json"};
constexpr std::string_view kSupplemental = "supplemental-metadata";
// Exports cut a long name short so that it ends near this length.
constexpr std::size_t kShortenedFrom = 40;

template <std::size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view ext) {
  return std::find(list.begin(), list.end(), ext) != list.end();
}

// The extension in lower case without its dot; empty when there is none.
std::string_view lastExtension(std::string_view lower) {
  const std::size_t dot = lower.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return lower.substr(dot + 1);
}

// 0: a JPEG or HEIC still, 1: another still, 2: a RAW, 3: a movie, 4: none.
int rankOf(std::string_view ext) {
  if (among(kFirstStills, ext)) return 0;
  if (among(kStills, ext)) return 1;
  if (among(kRaws, ext)) return 2;
  if (among(kMovies, ext)) return 3;
  return 4;
}

bool isMediaExtension(std::string_view ext) { return rankOf(ext) < 4; }

std::string_view withoutExtension(std::string_view lower) {
  const std::string_view ext = lastExtension(lower);
  return ext.empty() ? lower : lower.substr(0, lower.size() - ext.size() - 1);
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stem an edited version stands beside: "img_e1234" and "img_o1234"
// beside "img_1234", "x_e" and "x_o" beside "x"; empty for any other stem.
std::string baseOfVariant(std::string_view stem) {
  if (stem.size() > 2 && stem[stem.size() - 2] == '_' && (stem.back() == 'e' || stem.back() == 'o'))
    return std::string(stem.substr(0, stem.size() - 2));
  const std::size_t underscore = stem.rfind('_');
  if (underscore == std::string_view::npos || underscore + 2 >= stem.size()) return {};
  const char letter = stem[underscore + 1];
  if ((letter != 'e' && letter != 'o') || !allDigits(stem.substr(underscore + 2))) return {};
  std::string base(stem.substr(0, underscore + 1));
  base.append(stem.substr(underscore + 2));
  return base;
}

// What an export's .json names, in lower case: "img_1.jpg.json",
// "img_1.jpg.supplemental-metadata.json", "img_1.jpg.supplem.json" give
// "img_1.jpg"; "img_1.jpg(1).json" gives "img_1(1).jpg".
std::string describedByJson(std::string_view lower) {
  std::string_view rest = lower.substr(0, lower.size() - 5);  // ".json"
  std::string counter;
  if (!rest.empty() && rest.back() == ')') {
    const std::size_t open = rest.rfind('(');
    if (open != std::string_view::npos && allDigits(rest.substr(open + 1, rest.size() - open - 2))) {
      counter.assign(rest.substr(open));
      rest = rest.substr(0, open);
    }
  }
  const std::size_t dot = rest.rfind('.');
  if (dot != std::string_view::npos && dot > 0) {
    const std::string_view tail = rest.substr(dot + 1);
    if (!tail.empty() && !isMediaExtension(tail) && kSupplemental.substr(0, tail.size()) == tail)
      rest = rest.substr(0, dot);
  }
  if (counter.empty()) return std::string(rest);
  const std::string_view ext = lastExtension(rest);
  std::string named(rest.substr(0, rest.size() - (ext.empty() ? 0 : ext.size() + 1)));
  named += counter;
  if (!ext.empty()) {
    named += '.';
    named.append(ext);
  }
  return named;
}

}  // namespace

Kind kindOf(std::string_view name) {
  // Asked of every file a walk meets: the extension is lowered in place.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name.size() - dot - 1 > 5) return Kind::None;
  char buf[5];
  const std::size_t n = name.size() - dot - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = name[dot + 1 + i];
    buf[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view ext(buf, n);
  if (ext.empty()) return Kind::None;
  switch (rankOf(ext)) {
    case 0:
    case 1:
      return Kind::Still;
    case 2:
      return Kind::Raw;
    case 3:
      return Kind::Movie;
    default:
      return among(kSidecars, ext) ? Kind::Sidecar : Kind::None;
  }
}

namespace {

// Names are matched by a 64-bit hash of their lower case form: a folder of
// many thousand photos is grouped with a few vectors of numbers, not with
// a copy of every name.
std::uint64_t hashLower(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

using Keyed = std::pair<std::uint64_t, std::uint32_t>;  // a hash and an entry

bool hasKey(const std::vector<Keyed>& sorted, std::uint64_t key) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), Keyed{key, 0});
  return it != sorted.end() && it->first == key;
}

}  // namespace

std::vector<Group> findGroups(const std::vector<std::string>& names) {
  std::vector<std::string_view> views(names.begin(), names.end());
  return findGroups(views);
}

std::vector<Group> findGroups(const std::vector<std::string_view>& names) {
  const auto count = static_cast<std::uint32_t>(names.size());
  std::string lower;  // one name in lower case at a time
  const auto lowered = [&](std::uint32_t i) -> std::string_view {
    lower = text::asciiLower(names[i]);
    return lower;
  };

  // The pictures and movies by the hash of their stem.
  std::vector<Keyed> media;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Kind k = kindOf(names[i]);
    if (k == Kind::Still || k == Kind::Raw || k == Kind::Movie)
      media.emplace_back(hashLower(names[i].substr(0, names[i].rfind('.'))), i);
  }
  if (media.empty()) return {};
  std::sort(media.begin(), media.end());

  // An edited version's stem joins the stem it stands beside.
  std::vector<Keyed> joins;  // (variant stem, index into `bases`)
  std::vector<std::uint64_t> bases;
  for (const auto& [stem, entry] : media) {
    const std::string base = baseOfVariant(withoutExtension(lowered(entry)));
    if (base.empty()) continue;
    const std::uint64_t b = hashLower(base);
    if (b == stem || !hasKey(media, b)) continue;
    joins.emplace_back(stem, static_cast<std::uint32_t>(bases.size()));
    bases.push_back(b);
  }
  std::sort(joins.begin(), joins.end());
  const auto groupOf = [&](std::uint64_t stem) {
    const auto it = std::lower_bound(joins.begin(), joins.end(), Keyed{stem, 0});
    return it != joins.end() && it->first == stem ? bases[it->second] : stem;
  };
  // The group of a stem some picture or movie has, or of the stem it is an
  // edited version of; 0 for none.
  const auto knownStem = [&](std::string_view stemLower) -> std::uint64_t {
    const std::uint64_t h = hashLower(stemLower);
    if (hasKey(media, h)) return groupOf(h);
    const std::string base = baseOfVariant(stemLower);
    if (!base.empty() && hasKey(media, hashLower(base))) return groupOf(hashLower(base));
    return 0;
  };

  // Every picture, movie and matched sidecar with the group it would join.
  std::vector<Keyed> members;
  members.reserve(media.size());
  for (const auto& [stem, entry] : media) members.emplace_back(groupOf(stem), entry);
  std::vector<Keyed> fullNames;                                    // made at the first export .json
  std::vector<std::pair<std::string, std::uint32_t>> sortedNames;  // at the first shortened one
  for (std::uint32_t i = 0; i < count; ++i) {
    if (kindOf(names[i]) != Kind::Sidecar) continue;
    const std::string l(lowered(i));
    const std::string_view ext = lastExtension(l);
    std::uint64_t group = 0;
    if (ext == "json") {
      const std::string described = describedByJson(l);
      if (fullNames.empty()) {
        for (const auto& [stem, entry] : media) fullNames.emplace_back(hashLower(names[entry]), entry);
        std::sort(fullNames.begin(), fullNames.end());
      }
      const auto named = std::lower_bound(fullNames.begin(), fullNames.end(), Keyed{hashLower(described), 0});
      if (named != fullNames.end() && named->first == hashLower(described)) {
        const std::string_view n = names[named->second];
        group = groupOf(hashLower(n.substr(0, n.rfind('.'))));
      } else {
        group = knownStem(described);
      }
      if (group == 0 && l.size() >= kShortenedFrom && described.size() >= 8) {
        // A long name cut short: the one picture or movie it begins.
        if (sortedNames.empty()) {
          for (const auto& [stem, entry] : media)
            sortedNames.emplace_back(text::asciiLower(names[entry]), entry);
          std::sort(sortedNames.begin(), sortedNames.end());
        }
        auto it = std::lower_bound(sortedNames.begin(), sortedNames.end(), std::make_pair(described, 0u));
        const auto begins = [&](const auto& e) {
          return e.first.size() > described.size() && e.first.compare(0, described.size(), described) == 0;
        };
        if (it != sortedNames.end() && begins(*it) &&
            (std::next(it) == sortedNames.end() || !begins(*std::next(it)))) {
          const std::string_view n = names[it->second];
          group = groupOf(hashLower(n.substr(0, n.rfind('.'))));
        }
      }
    } else {
      const std::string_view rest = withoutExtension(l);
      group = knownStem(rest);
      if (group == 0 && isMediaExtension(lastExtension(rest))) group = knownStem(withoutExtension(rest));
    }
    if (group != 0) members.emplace_back(group, i);
  }
  std::sort(members.begin(), members.end());

  std::vector<Group> groups;
  for (std::size_t from = 0; from < members.size();) {
    std::size_t to = from + 1;
    while (to < members.size() && members[to].first == members[from].first) ++to;
    const std::uint64_t stem = members[from].first;
    if (to - from >= 2) {
      // The main file: the best ranked picture or movie, the lesser name first.
      std::uint32_t main = count;
      int mainOrder = 0;
      for (std::size_t k = from; k < to; ++k) {
        const std::uint32_t e = members[k].second;
        if (kindOf(names[e]) == Kind::Sidecar) continue;
        const int rank = rankOf(lastExtension(lowered(e)));
        // A picture of the stem itself leads before an edited version.
        const bool ownStem = hashLower(names[e].substr(0, names[e].rfind('.'))) == stem;
        const int order = rank * 2 + (ownStem ? 0 : 1);
        if (main == count || order < mainOrder || (order == mainOrder && names[e] < names[main])) {
          main = e;
          mainOrder = order;
        }
      }
      if (main != count) {
        Group g;
        g.main.entry = main;
        g.main.stemEnd = names[main].size() - text::extension(names[main]).size();
        const std::string mainStem = text::asciiLower(names[main].substr(0, g.main.stemEnd));
        for (std::size_t k = from; k < to; ++k) {
          const std::uint32_t e = members[k].second;
          if (e == main) continue;
          Member m;
          m.entry = e;
          const std::string_view l = lowered(e);
          if (l.size() > mainStem.size() && l.compare(0, mainStem.size(), mainStem) == 0 &&
              l[mainStem.size()] == '.') {
            m.stemEnd = mainStem.size();
          } else {
            const std::size_t dot = l.find('.', 1);
            m.stemEnd = dot == std::string_view::npos ? l.size() : dot;
          }
          g.companions.push_back(m);
        }
        std::sort(g.companions.begin(), g.companions.end(),
                  [](const Member& a, const Member& b) { return a.entry < b.entry; });
        groups.push_back(std::move(g));
      }
    }
    from = to;
  }
  std::sort(groups.begin(), groups.end(),
            [](const Group& a, const Group& b) { return a.main.entry < b.main.entry; });
  return groups;
}

std::string numberedName(std::string_view name, std::size_t stemEnd, int n) {
  std::string out(name);
  if (n == 0) return out;
  std::string mark = "(";
  text::appendDecimal(n, mark);
  mark += ')';
  out.insert(std::min(stemEnd, out.size()), mark);
  return out;
}

}  // namespace orvella::companions
