// Every choice that shapes a run, as one typed value: the condition and all
// its panel options, the type lists, move or copy, the sources and the
// result location. The window shows it and reads it back, profiles and the
// command line read and write it, and the engine's options are made from it.
//
// Each kept option is one line of the key table in option_set.cpp: its key,
// the field it stands for, and the values it may take.
#pragma once

#include <string>
#include <vector>

#include "engine/engine_options.h"

namespace orvella {

struct OptionSet {
  // "name", "type", "size", "date", "number", or empty: no condition chosen.
  std::string condition;
  EngineOptions engine;
  std::vector<std::string> sources;
  std::string location;

  // The defaults of a first start on a fresh account: the five built-in
  // type categories with their names and lists, "Other:" rows empty.
  static OptionSet defaults();
};

// One thing a reader passed over: which line (0 when none), and why, as a
// sentence for the person ("Unknown key \"Foo\" on line 7 was ignored.").
struct OptionProblem {
  int line = 0;
  std::string text;
};

// The keys of the option set, in the order a profile file lists them.
std::vector<std::string> optionKeys();

// Sets one option from its text form as a profile holds it. False (and
// `why`) when the key is unknown or the value is of a wrong type or out of
// range; the set is then unchanged.
bool setOption(OptionSet& set, const std::string& key, const std::string& value, std::string& why);
// The text form of one option; empty for an unknown key.
std::string optionText(const OptionSet& set, const std::string& key);
// The text form of a single value (not a list), escaped as a profile holds it.
std::string valueText(const std::string& value);
// The keys whose text forms differ between two sets, in table order: empty
// when both make the same choices.
std::vector<std::string> differingOptions(const OptionSet& a, const OptionSet& b);

// A profile file: INI text, one "key=value" a line, readable by a person.
// Values escape backslash, control characters and bytes that are not UTF-8
// ("\\", "\n", "\t", "\xHH"); a list (sources, words) is its items joined
// by "\n", a line break inside an item being "\x0A". A blank at either end
// of a value is "\x20", so that blanks around "=" may be trimmed. Reading
// starts from `base` and takes what it can: unknown keys, wrong types and
// values out of range are passed over and reported, and change nothing
// else.
std::string profileText(const OptionSet& set);
OptionSet readProfileText(const std::string& text, const OptionSet& base,
                          std::vector<OptionProblem>& problems);

// Profiles are files "<name>.ini" in the folder "profiles" beside the
// settings file. A name is refused (false, `why`) when it is empty, longer
// than 100 bytes, starts with a dot, or holds a slash, a backslash, a
// control character or bytes that are not UTF-8: it becomes a file name.
bool validProfileName(const std::string& name, std::string& why);
std::string profilePath(const std::string& settingsFolder, const std::string& name);
// The names of the saved profiles, sorted.
std::vector<std::string> profileNames(const std::string& settingsFolder);
// Written whole or not at all (a temporary beside it, synced, renamed over).
bool saveProfile(const std::string& path, const OptionSet& set, std::string& error);
// False (`error`) when the file cannot be read or is not a profile at all
// (not a regular file, binary, larger than 1 MiB); otherwise true, with
// what was passed over in `problems`.
bool loadProfile(const std::string& path, const OptionSet& base, OptionSet& out,
                 std::vector<OptionProblem>& problems, std::string& error);

}  // namespace orvella
