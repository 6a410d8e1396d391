#include "engine/companions.h"

#include <algorithm>
#include <array>
#include <unordered_map>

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

std::vector<Group> findGroups(const std::vector<std::string>& names) {
  std::vector<std::string> lower(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) lower[i] = text::asciiLower(names[i]);

  // The pictures and movies by stem, and by whole name.
  std::unordered_map<std::string_view, std::vector<std::size_t>> byStem;
  std::unordered_map<std::string_view, std::size_t> byName;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view ext = lastExtension(lower[i]);
    if (ext.empty() || !isMediaExtension(ext)) continue;
    byStem[withoutExtension(lower[i])].push_back(i);
    byName.emplace(lower[i], i);
  }
  if (byStem.empty()) return {};

  // An edited version's pictures join the stem it stands beside.
  std::unordered_map<std::string_view, std::string_view> joins;  // stem -> the stem it joins
  for (const auto& [stem, entries] : byStem) {
    std::string base = baseOfVariant(stem);
    if (base.empty() || base == stem) continue;
    const auto found = byStem.find(base);
    if (found == byStem.end()) continue;
    joins.emplace(stem, found->first);
  }
  const auto groupStemOf = [&](std::string_view stem) -> std::string_view {
    const auto joined = joins.find(stem);
    return joined == joins.end() ? stem : joined->second;
  };

  // The members of each group, by its stem.
  std::unordered_map<std::string_view, std::vector<std::size_t>> members;
  for (const auto& [stem, entries] : byStem) {
    std::vector<std::size_t>& m = members[groupStemOf(stem)];
    m.insert(m.end(), entries.begin(), entries.end());
  }

  // Sidecars and exports find their stem.
  std::vector<std::string_view> stemOfSidecar(names.size());
  const auto knownStem = [&](std::string_view stem) -> std::string_view {
    if (byStem.count(stem)) return groupStemOf(byStem.find(stem)->first);
    const std::string base = baseOfVariant(stem);
    if (!base.empty()) {
      const auto found = byStem.find(base);
      if (found != byStem.end()) return groupStemOf(found->first);
    }
    return {};
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view l = lower[i];
    const std::string_view ext = lastExtension(l);
    if (ext.empty() || !among(kSidecars, ext)) continue;
    std::string_view stem;
    if (ext == "json") {
      const std::string described = describedByJson(l);
      if (const auto named = byName.find(described); named != byName.end()) {
        stem = groupStemOf(withoutExtension(lower[named->second]));
      } else {
        stem = knownStem(described);
      }
      if (stem.empty() && l.size() >= kShortenedFrom && described.size() >= 8) {
        // A long name cut short: the one picture or movie it begins.
        std::size_t matches = 0;
        std::size_t match = 0;
        for (const auto& [name, entry] : byName) {
          if (name.size() > described.size() && name.substr(0, described.size()) == described) {
            ++matches;
            match = entry;
          }
        }
        if (matches == 1) stem = groupStemOf(withoutExtension(lower[match]));
      }
    } else {
      const std::string_view rest = withoutExtension(l);
      stem = knownStem(rest);
      if (stem.empty() && isMediaExtension(lastExtension(rest))) stem = knownStem(withoutExtension(rest));
    }
    if (stem.empty()) continue;
    stemOfSidecar[i] = stem;
    members[stem].push_back(i);
  }

  std::vector<Group> groups;
  for (auto& [stem, entries] : members) {
    if (entries.size() < 2) continue;
    // The main file: the best ranked picture or movie, the lesser name first.
    std::size_t main = names.size();
    int mainRank = 5;
    for (const std::size_t e : entries) {
      if (!stemOfSidecar[e].empty()) continue;
      const int rank = rankOf(lastExtension(lower[e]));
      const bool ownStem = withoutExtension(lower[e]) == stem;
      // A picture of the stem itself leads before an edited version.
      const int order = rank * 2 + (ownStem ? 0 : 1);
      if (main == names.size() || order < mainRank || (order == mainRank && names[e] < names[main])) {
        main = e;
        mainRank = order;
      }
    }
    if (main == names.size()) continue;
    Group g;
    g.main.entry = main;
    g.main.stemEnd = names[main].size() - text::extension(names[main]).size();
    std::sort(entries.begin(), entries.end());
    for (const std::size_t e : entries) {
      if (e == main) continue;
      Member m;
      m.entry = e;
      const std::string_view l = lower[e];
      if (l.size() > stem.size() && l.substr(0, stem.size()) == stem && l[stem.size()] == '.') {
        m.stemEnd = stem.size();
      } else {
        const std::size_t dot = l.find('.', 1);
        m.stemEnd = dot == std::string_view::npos ? l.size() : dot;
      }
      g.companions.push_back(m);
    }
    groups.push_back(std::move(g));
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
