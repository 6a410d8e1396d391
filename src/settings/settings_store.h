// What the program keeps between uses: string values under its settings key
// and three files in the per-user data folder. The choices of the last use
// (an OptionSet) are kept there too: those earlier versions stored keep
// their names and forms, the others are "Choices/<key>" values in the text
// form of a profile.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_backend.h"
#include "settings/option_set.h"

namespace orvella {

// The names of the five built-in category lists, in category order
// (music, image, video, program, document).
inline constexpr std::array<const char*, 5> kCategoryValueNames = {"Music", "Image", "Vedio", "Program",
                                                                   "Document"};
// Their captions in the window, which are also their folder names.
inline constexpr std::array<const char*, 5> kCategoryCaptions = {"Music files", "Image files", "Vedio files",
                                                                 "Program files", "Document file"};
// The lists of a first start; a list the settings file holds is used as it is.
inline constexpr std::array<const char*, 5> kCategoryDefaultLists = {
    "mp3;wma;wav;mid;midi;ac3;ape;ram;ogg;flac;m4a;opus;aac",
    "bmp;jpg;jpeg;gif;tif;tiff;png;psd;ico;heic;heif;webp;avif;cr2;cr3;nef;arw;dng;orf;rw2;raf",
    "avi;mpg;mpeg;asf;wmv;rm;rmvb;mkv;vob;mp4;mov;m4v;webm;3gp",
    "exe;rar;zip;iso;chm;7z;tar;gz;xz;bz2;zst;deb",
    "txt;doc;pdf;xls;ppt;pps;htm;html;mht;docx;xlsx;pptx;odt;ods;odp;csv;md;rtf;epub"};

struct OtherType {
  std::string name;
  std::string list;
};

// Read at start-up; a missing value stays unset and the control keeps its default.
struct StartupValues {
  std::array<std::optional<std::string>, 5> categoryLists;
  std::optional<OtherType> other1, other2;
  std::optional<std::string> customType;
  std::optional<std::vector<std::string>> words;
  std::optional<int> fileTimeKind;  // the entry of the date condition's time list
  std::vector<std::string> history;
  bool undoExists = false;
  bool folderListExists = false;
  // What could not be used and why, one sentence each, for the person.
  std::vector<std::string> problems;
};

// Gathered from the window as it closes. An empty field leaves what was
// stored, unless the person emptied it (the "Cleared" flags): then the
// stored value goes too.
struct ShutdownValues {
  OtherType other1, other2;
  bool other1Cleared = false, other2Cleared = false;
  bool customPresetShown = false;  // ComboBox1 shows "Custom Files"
  bool filterChecked = false;      // CheckBox28
  std::string filterText;          // Edit1
  bool customTypeCleared = false;  // the "Custom Files" list was emptied
  std::vector<std::string> words;  // Memo1 lines
  bool wordsCleared = false;
  int fileTimeKind = 2;              // ComboBox3's entry, 0 to 3
  std::vector<std::string> sources;  // ListView1 captions in list order
  std::vector<std::string> history;  // ComboBox4 items
};

class SettingsStore {
 public:
  explicit SettingsStore(SettingsBackend& backend) : m_backend(backend) {}

  // `appDataHome` + "Quenbrook/" + "Orvella/", both levels created when missing.
  static std::string prepareDataFolder(std::string appDataHome);
  // "Archives zip;7z" -> {"Archives", "zip;7z"}; no blank -> {"", whole}.
  // A name with a blank is stored quoted, "\"My Music\" mp3": a name never
  // holds a quote (it is refused in folder names), so the form cannot be
  // mistaken for a name and a list.
  static OtherType splitOtherType(const std::string& stored);
  static std::string joinOtherType(const OtherType& type);
  // Reads a list file of the data folder. Only a regular file is read: a
  // pipe would block and a device might never end. False with `error` set.
  static bool loadListFile(const std::string& path, std::vector<std::string>& lines, std::string& error,
                           bool* lastLineCut = nullptr);

  StartupValues load(const std::string& dataFolder);
  void save(const ShutdownValues& values, const std::string& dataFolder);

  // The choices of the last use, for a run that starts from them: what
  // load() would give the window, the saved source list, and the
  // "Choices/" values over it; OptionSet::defaults() where nothing is
  // stored. Only reads (nothing is made or tidied), and needs no window.
  // What could not be used is in `problems`.
  OptionSet loadChoices(const std::string& dataFolder, std::vector<OptionProblem>& problems);
  // Keeps `set` for the next use. The values of earlier versions keep their
  // rules: an empty "Other:" name, word list or source list never
  // overwrites what was stored, and a category list is written only when it
  // differs from what a start would read.
  void saveChoices(const OptionSet& set, const std::string& dataFolder);
  // The "Choices/" values read over `base`, which holds what the values of
  // earlier versions gave (the window's start-up reads those through load()).
  OptionSet readChoiceGroup(OptionSet base, std::vector<OptionProblem>& problems);
  // One value, written and synced at once.
  void WriteSetting(const std::string& name, const std::string& value);

 private:
  // `tidy`: values past the tenth history entry are removed.
  StartupValues readStored(const std::string& dataFolder, bool tidy);

  SettingsBackend& m_backend;
};

}  // namespace orvella
