// The command line's words, read into one request. Reading never touches a
// file: what the words name is checked when the request is carried out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/option_set.h"

namespace orvella::cli {

enum class Command {
  Window,
  Run,
  Preview,
  Undo,
  History,
  ProfilesList,
  ProfilesShow,
  ProfilesCheck,
  Add,
  Help,
  Version
};
enum class Output { Text, Jsonl };
enum class Progress { Auto, Always, Never };

// Exit codes, as --help and the manual page list them.
enum Exit : int {
  kDone = 0,
  kSomeFailed = 1,
  kUsage = 2,
  kMissing = 3,
  kBusy = 4,
  kUndoRefused = 5,
  kInterrupted = 130,
  kTerminated = 143,
};

struct Request {
  Command command = Command::Window;
  // Help: the subcommand it is about ("" for the program).
  std::string helpTopic;
  // The choices the words change; what is not given keeps the saved ones.
  std::vector<std::string> sources;
  std::optional<std::string> to, by, time, types, profile;
  std::optional<bool> move, nested, subfolders, companions;
  std::optional<EngineOptions::Identical> identical;
  bool dryRun = false;
  Output output = Output::Text;
  bool quiet = false;
  double waitSeconds = 0;
  Progress progress = Progress::Auto;
  // profiles show NAME / check FILE; --add PATH...
  std::string argument;
  std::vector<std::string> paths;
};

// A first word that names a path (it holds a '/' and is no option), as a
// desktop entry's %F or a file manager hands folders over.
bool isAddedPath(std::string_view word);
// Where the paths for the window's source list begin: 2 for
// `orvella --add PATH...`, 1 for `orvella PATH...`, 0 when none are given.
int firstAddedPath(int argc, char** argv);
// True when the words ask for the command line rather than the window.
bool wantsCommandLine(int argc, char** argv);
// False with `error` (one sentence) for words it cannot take.
bool parseArguments(const std::vector<std::string>& words, Request& out, std::string& error);
// Changes `set` by what the request gives. False with `error` for a value
// the option set cannot take.
bool applyRequest(const Request& request, OptionSet& set, std::string& error);

// The text --help prints for a subcommand ("" for the program).
std::string helpText(const std::string& topic);

}  // namespace orvella::cli
