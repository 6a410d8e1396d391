// Which files of one folder travel together: a photo or a video (the main
// file) and the files that belong to it by name, compared without regard
// to case:
// - sidecars "STEM.xmp" and "STEM.EXT.xmp", "STEM.aae", "STEM.thm",
//   "STEM.lrv", "STEM.srt";
// - an export's "STEM.EXT.json", "STEM.EXT.supplemental-metadata.json" and
//   the shortened forms of long names ("STEM.EXT.supplemen.json", a name cut
//   short before ".json"), and "STEM.EXT(1).json" beside "STEM(1).EXT";
// - a second picture or movie with the same stem: a Live pair's movie, the
//   RAW beside a JPEG;
// - the edited versions a phone writes beside "IMG_1234": "IMG_E1234",
//   "IMG_O1234", "IMG_1234_E", "IMG_1234_O", with their own sidecars.
// The main file of a group is its first picture or movie in this order: a
// JPEG or HEIC still, another still, a RAW, a movie; between two of one rank
// the lesser name. A companion whose main file is not in the folder is an
// ordinary file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::companions {

enum class Kind : std::uint8_t { None, Still, Raw, Movie, Sidecar };
// By the extension alone: None for a file that neither leads nor follows a group.
Kind kindOf(std::string_view name);

struct Member {
  std::size_t entry = 0;    // index into the names given
  std::size_t stemEnd = 0;  // where a clash number goes into its name
};
struct Group {
  Member main;
  std::vector<Member> companions;
};

// The groups among `names` (one folder's file names; only those kindOf
// does not call None need be given). A name in no group is an ordinary
// file. Groups come in the order of their main files.
std::vector<Group> findGroups(const std::vector<std::string_view>& names);
std::vector<Group> findGroups(const std::vector<std::string>& names);

// `name` numbered for a clash: "(n)" put in at `stemEnd`; n == 0 gives
// `name` itself. "IMG_1.JPG.xmp" with stemEnd 5 and n 1: "IMG_1(1).JPG.xmp".
std::string numberedName(std::string_view name, std::size_t stemEnd, int n);

}  // namespace orvella::companions
