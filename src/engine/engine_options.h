// Every option the engine reads, as one plain snapshot. The window keeps it
// current as its controls change; the engine asks for it at each item.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvella {

struct TypeCategory {
  bool checked = false;
  std::string name;  // the folder name (caption, or the "Other:" name field)
  std::string list;  // ExtensionList: "mp3;wma"
};

// Category order in which a file's extension is tried.
enum TypeCategoryIndex { Music, Image, Video, Program, Document, Other1, Other2, TypeCategoryCount };

struct EngineOptions {
  // Walk
  bool includeSubfolders = false;  // CheckBox4
  bool includeFolderName = false;  // CheckBox5
  bool onlySubfolders = false;     // CheckBox1
  // Exclusion filters
  bool excludeFolderInfo = true;  // CheckBox25: "desktop.ini"
  bool excludeShortcut = true;    // CheckBox2: ".lnk"
  bool excludeThumbs = true;      // CheckBox26: "Thumbs.db"
  // File type filter
  bool typeFilter = false;     // CheckBox28
  std::string typeFilterList;  // Edit1
  // Name mode
  bool byHeadLetters = true;       // RadioButton6
  bool byWordList = false;         // RadioButton8
  int letterCount = 1;             // UpDown1
  std::vector<std::string> words;  // Memo1 lines
  // Type mode
  std::array<TypeCategory, TypeCategoryCount> categories{};
  bool everyType = false;  // CheckBox13
  // Size mode
  int sizeStep = 100;           // UpDown2
  std::string sizeUnit = "KB";  // ComboBox2 text
  // Date mode
  int fileTimeKind = 2;  // ComboBox3: 0 creation, 1 access, 2 write,
                         // 3 taken (a photo's or video's own time, else write)
  bool byYear = true, byMonth = true, byWeek = false, byDay = true;
  bool byHour = false, withMinute = false, withSecond = false;
  bool grouped = false;     // CheckBox14
  bool numberMonth = true;  // CheckBox22
  bool abbrMonth = false;   // CheckBox23
  // Number mode
  int filesPerFolder = 100;      // UpDown3
  std::string numberFolderName;  // Edit9
  // Preview
  bool limitPreview = false;  // CheckBox27
  int previewLimit = 1000;    // UpDown4
  // Transfer
  bool moveFiles = true;  // CheckBox3
  // A photo's or video's companions (sidecars, a Live pair's movie, the RAW
  // beside a JPEG, an export's .json) go where their main file goes.
  bool keepCompanions = true;
  // What a name clash with a file of the very same bytes does: numbered as
  // any clash, left where it is, or put into a "Duplicates" subfolder of
  // its category.
  enum class Identical : std::uint8_t { Number, Skip, Folder };
  Identical identical = Identical::Number;
};

class OptionsSource {
 public:
  virtual ~OptionsSource() = default;
  // Cheap: returns the cached snapshot, refreshed only after a control changed.
  virtual const EngineOptions& options() = 0;
};

}  // namespace orvella
