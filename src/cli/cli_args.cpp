/*
 * Turns the words after the program name into changes to an option set, in steps that stay apart.
 * The first word alone decides whether the window or the command line answers. For the command
 * line, parseArguments fills a Request, checking the grammar and those values that have a field of
 * their own kind. The values of --by, --time and --types are kept as text, and applyRequest checks
 * them when it lays the request over a set already filled with saved choices. Both report a
 * refusal as false plus one sentence in the error string.
 */
#include "cli/cli_args.h"

#include <charconv>
#include <cmath>

namespace orvella::cli {

namespace {

const char* const kSubcommands[] = {"run", "preview", "undo", "history", "profiles", "help"};

bool isSubcommand(std::string_view word) {
  for (const char* s : kSubcommands) {
    if (word == s) return true;
  }
  return false;
}

// "--to=DIR" or "--to DIR": the value, taken from the next word when needed.
bool takeValue(const std::vector<std::string>& words, std::size_t& i, std::string_view flag,
               std::string& value, std::string& error) {
  const std::string& w = words[i];
  // This relies on flagIs having matched the word first, as only the character after the flag is
  // looked at. "--to=" is accepted and gives an empty value.
  if (w.size() > flag.size() && w[flag.size()] == '=') {
    value = w.substr(flag.size() + 1);
    return true;
  }
  if (i + 1 >= words.size()) {
    error = std::string(flag) + " needs a value.";
    return false;
  }
  // Moving the caller's index keeps its loop from reading the value again as a source. The word is
  // taken whatever it looks like, so "--to --copy" makes "--copy" the value.
  value = words[++i];
  return true;
}

// The character after the flag must be '=', so "--too" is not taken for "--to" and the order in
// which flags are tried does not matter between similar names.
bool flagIs(const std::string& word, std::string_view flag) {
  return word == flag || (word.size() > flag.size() && word.starts_with(flag) && word[flag.size()] == '=');
}

// A name's place here is its index into the option set's categories, so the order must follow
// theirs and there must be a name for each index below TypeCategoryCount.
constexpr const char* kTypeNames[] = {"music", "image", "video", "program", "document", "other1", "other2"};

}  // namespace

// The slash is what tells a folder from a command: "photos" is read as a command word, "./photos"
// or "photos/" as a path.
bool isAddedPath(std::string_view word) {
  return !word.empty() && word[0] != '-' && word.find('/') != std::string_view::npos;
}

// The result may equal argc, as for a bare "--add", so a caller has to compare it with argc before
// reading a path. 0 is free to mean none because argv[0] is the program.
int firstAddedPath(int argc, char** argv) {
  if (argc < 2) return 0;
  const std::string_view first = argv[1];
  if (first == "--add") return 2;
  return isAddedPath(first) ? 1 : 0;
}

bool wantsCommandLine(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  // A first word that is no option is a command, known or not: the window
  // takes only options (its toolkit's, such as -platform). Paths go to the
  // window, as --add hands them.
  if (isAddedPath(first)) return false;
  return isSubcommand(first) || (!first.empty() && first[0] != '-') || first == "--help" || first == "-h" ||
         first == "--version" || first == "--add";
}

// The words come without the program's name. The first one picks the command and sets i to where
// its options begin; the loop then reads the rest from left to right. After a false return the
// request may be half filled.
bool parseArguments(const std::vector<std::string>& words, Request& out, std::string& error) {
  out = Request{};
  if (words.empty()) return true;
  std::size_t i = 0;
  const std::string first = words[0];
  if (first == "--help" || first == "-h" || first == "help") {
    out.command = Command::Help;
    if (first == "help" && words.size() > 1) out.helpTopic = words[1];
    return true;
  }
  if (first == "--version") {
    out.command = Command::Version;
    return true;
  }
  if (first == "--add" || isAddedPath(first)) {
    out.command = Command::Add;
    // Everything that follows is a path, options included: "/a --to /b" gives three paths.
    for (i = first == "--add" ? 1 : 0; i < words.size(); ++i) out.paths.push_back(words[i]);
    if (out.paths.empty()) {
      error = "--add needs at least one path.";
      return false;
    }
    return true;
  }
  if (first == "run") {
    out.command = Command::Run;
  } else if (first == "preview") {
    out.command = Command::Preview;
  } else if (first == "undo") {
    out.command = Command::Undo;
  } else if (first == "history") {
    out.command = Command::History;
  } else if (first == "profiles") {
    if (words.size() > 1 && (words[1] == "--help" || words[1] == "-h")) {
      out.command = Command::Help;
      out.helpTopic = "profiles";
      return true;
    }
    const std::string what = words.size() > 1 ? words[1] : "";
    if (what == "list") {
      out.command = Command::ProfilesList;
      i = 2;
    } else if (what == "show" || what == "check") {
      out.command = what == "show" ? Command::ProfilesShow : Command::ProfilesCheck;
      if (words.size() < 3) {
        error = "profiles " + what + " needs a " + (what == "show" ? "profile name." : "file.");
        return false;
      }
      out.argument = words[2];
      i = 3;
    } else {
      error = "profiles needs one of: list, show NAME, check FILE.";
      return false;
    }
  } else {
    error = "Unknown command \"" + first + "\". Try \"orvella --help\".";
    return false;
  }
  // The profiles branch has already stepped past its own words, to 2 for list and 3 for show or
  // check. The other commands are one word long.
  if (first != "profiles") i = 1;

  const bool takesChoices = out.command == Command::Run || out.command == Command::Preview;
  bool onlyPaths = false;
  for (; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A lone "-" and an empty word count as sources, and after "--" so does a name that begins
    // with a dash.
    if (onlyPaths || w.empty() || w[0] != '-' || w == "-") {
      if (!takesChoices) {
        error = "Unexpected word \"" + w + "\".";
        return false;
      }
      out.sources.push_back(w);
      continue;
    }
    std::string value;
    if (w == "--") {
      onlyPaths = true;
    } else if (w == "--help" || w == "-h") {
      // Help ends the reading at once, so a bad word after it is not reported, while one before it
      // already was.
      out.command = Command::Help;
      out.helpTopic = first;
      return true;
    } else if (flagIs(w, "--output")) {
      if (!takeValue(words, i, "--output", value, error)) return false;
      if (value == "text") {
        out.output = Output::Text;
      } else if (value == "jsonl") {
        out.output = Output::Jsonl;
      } else {
        error = "--output takes text or jsonl, not \"" + value + "\".";
        return false;
      }
    } else if (w == "-q" || w == "--quiet") {
      out.quiet = true;
    } else if (flagIs(w, "--wait") && out.command != Command::History) {
      if (!takeValue(words, i, "--wait", value, error)) return false;
      double seconds = -1;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      // The number must use up the whole value: "5s" stops at the 's' and is refused. from_chars
      // also reads "inf" and "nan", hence the finite test. The upper bound is 365 days, 31536000
      // seconds.
      if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) || seconds < 0 ||
          seconds > 86400 * 365) {
        error = "--wait takes a number of seconds, not \"" + value + "\".";
        return false;
      }
      out.waitSeconds = seconds;
    } else if (w == "--dry-run" && (takesChoices || out.command == Command::Undo)) {
      out.dryRun = true;
    } else if (flagIs(w, "--progress") && (takesChoices || out.command == Command::Undo)) {
      if (!takeValue(words, i, "--progress", value, error)) return false;
      if (value == "auto") {
        out.progress = Progress::Auto;
      } else if (value == "always") {
        out.progress = Progress::Always;
      } else if (value == "never") {
        out.progress = Progress::Never;
      } else {
        error = "--progress takes auto, always or never, not \"" + value + "\".";
        return false;
      }
    } else if (!takesChoices) {
      error = "Unknown option \"" + w + "\" for " + first + ".";
      return false;
    } else if (flagIs(w, "--to")) {
      if (!takeValue(words, i, "--to", value, error)) return false;
      out.to = value;
    } else if (flagIs(w, "--by")) {
      if (!takeValue(words, i, "--by", value, error)) return false;
      out.by = value;
    } else if (flagIs(w, "--time")) {
      if (!takeValue(words, i, "--time", value, error)) return false;
      out.time = value;
    } else if (flagIs(w, "--types")) {
      if (!takeValue(words, i, "--types", value, error)) return false;
      out.types = value;
    } else if (flagIs(w, "--profile")) {
      if (!takeValue(words, i, "--profile", value, error)) return false;
      out.profile = value;
    } else if (flagIs(w, "--companions")) {
      if (!takeValue(words, i, "--companions", value, error)) return false;
      if (value == "on" || value == "off") {
        out.companions = value == "on";
      } else {
        error = "--companions takes on or off, not \"" + value + "\".";
        return false;
      }
    } else if (flagIs(w, "--identical")) {
      if (!takeValue(words, i, "--identical", value, error)) return false;
      if (value == "number") {
        out.identical = EngineOptions::Identical::Number;
      } else if (value == "skip") {
        out.identical = EngineOptions::Identical::Skip;
      } else if (value == "folder") {
        out.identical = EngineOptions::Identical::Folder;
      } else {
        error = "--identical takes number, skip or folder, not \"" + value + "\".";
        return false;
      }
    } else if (w == "--copy") {
      // Paired switches write the same field, so the last one given wins: "--copy --move" moves.
      out.move = false;
    } else if (w == "--move") {
      out.move = true;
    } else if (w == "--nested") {
      out.nested = true;
    } else if (w == "--no-nested") {
      out.nested = false;
    } else if (w == "--subfolders") {
      out.subfolders = true;
    } else if (w == "--no-subfolders") {
      out.subfolders = false;
    } else {
      error = "Unknown option \"" + w + "\". Try \"orvella " + first + " --help\".";
      return false;
    }
  }
  // Done after the loop because --dry-run may stand anywhere among the words. Undo has no preview
  // command and keeps the flag instead.
  if (out.command == Command::Run && out.dryRun) out.command = Command::Preview;
  return true;
}

// A choice that was not given leaves the set's own value alone. Changes are made as the checks go,
// so after a false return the set may already hold some of them. The request's profile is not
// looked at here.
bool applyRequest(const Request& r, OptionSet& set, std::string& error) {
  if (!r.sources.empty()) set.sources = r.sources;
  if (r.to) set.location = *r.to;
  if (r.by) {
    const std::string& by = *r.by;
    if (by == "date" || by == "number" || by == "type" || by == "size") {
      set.condition = by;
    } else if (by == "name" || by == "words") {
      set.condition = "name";
      set.engine.byHeadLetters = by == "name";
      set.engine.byWordList = by == "words";
    } else {
      error = "--by takes date, name, words, number, type or size, not \"" + by + "\".";
      return false;
    }
  }
  if (r.time) {
    static const std::pair<const char*, int> kKinds[] = {
        {"created", 0}, {"accessed", 1}, {"modified", 2}, {"taken", 3}};
    bool known = false;
    for (const auto& [name, kind] : kKinds) {
      if (*r.time == name) {
        set.engine.fileTimeKind = kind;
        known = true;
      }
    }
    if (!known) {
      error = "--time takes taken, modified, created or accessed, not \"" + *r.time + "\".";
      return false;
    }
  }
  if (r.nested) set.engine.grouped = *r.nested;
  if (r.subfolders) set.engine.includeSubfolders = *r.subfolders;
  if (r.move) set.engine.moveFiles = *r.move;
  if (r.companions) set.engine.keepCompanions = *r.companions;
  if (r.identical) set.engine.identical = *r.identical;
  if (r.types) {
    // All categories start as off, so the list replaces the saved ticks and does not add to them.
    // Empty names are skipped: "music,,video" ticks two categories, and an empty list ticks none.
    std::array<bool, TypeCategoryCount> on{};
    std::string_view rest = *r.types;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view name = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (name.empty()) continue;
      bool known = false;
      for (int k = 0; k < TypeCategoryCount; ++k) {
        if (name == kTypeNames[k]) {
          on[static_cast<std::size_t>(k)] = true;
          known = true;
        }
      }
      if (!known) {
        error = "--types takes music, image, video, program, document, other1 and other2, not \"" +
                std::string(name) + "\".";
        return false;
      }
    }
    // Reached only when every name was known, so a misspelt one leaves the saved ticks as they
    // were.
    for (std::size_t k = 0; k < on.size(); ++k) set.engine.categories[k].checked = on[k];
    set.engine.everyType = false;
  }
  // The test is on the resulting condition, not on --by, so a saved "type" is covered too. Ticks
  // named with --types are left as given, even when there are none.
  if (set.condition == "type" && !r.types) {
    // An account that never ticked a category sorts by the five built-in ones.
    bool any = set.engine.everyType;
    for (const TypeCategory& c : set.engine.categories) any = any || c.checked;
    if (!any) {
      for (int k = Music; k <= Document; ++k)
        set.engine.categories[static_cast<std::size_t>(k)].checked = true;
    }
  }
  return true;
}

}  // namespace orvella::cli
