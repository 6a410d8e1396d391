/*
 * Keeps the help as fixed texts and puts one together on request. The topic comes from
 * parseArguments: empty for --help, the word after "help", or the command on which --help was
 * given. helpText picks the usage text for it and ends it with the shared exit codes; it returns
 * the result and prints nothing itself.
 */
#include <string>

#include "cli/cli_args.h"

namespace orvella::cli {

namespace {

// The numbers repeat the Exit enum by hand, so a change there has to be made here as well. 130 and
// 143 follow the shell's custom of 128 plus the signal number: SIGINT is 2 and SIGTERM 15.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0    done (items left alone by the rules are no error)\n"
    "  1    done, but some items could not be transferred (the rest is done and in the journal)\n"
    "  2    usage or profile error; nothing was done\n"
    "  3    a source or the result location is missing or not writable; nothing was done\n"
    "  4    another run or Undo holds the lock (see --wait)\n"
    "  5    Undo refused: no run to take back, or its journal cannot be used\n"
    "  130  stopped by SIGINT after the current item; \"orvella undo\" takes back what was done\n"
    "  143  stopped by SIGTERM, the same way\n";

// The commands are listed by hand, so a new one also needs its place in kSubcommands and a branch
// in parseArguments. The closing blank line, which the other usage texts have too, sets the exit
// codes apart.
constexpr const char* kProgram =
    "Usage: orvella [COMMAND] [OPTIONS]\n"
    "\n"
    "Sorts files into category folders of a result location. Without a command\n"
    "the window opens.\n"
    "\n"
    "Commands:\n"
    "  run [SOURCE...] [--to DIR] [OPTIONS]   sort now, with the last-used choices changed by the options\n"
    "  preview [SOURCE...] [OPTIONS]          print the planned tree; writes nothing (also: run --dry-run)\n"
    "  undo [--dry-run]                       take back the newest run left\n"
    "  history                                the runs that can still be taken back, newest first\n"
    "  profiles list | show NAME | check FILE the saved profiles; touches no file\n"
    "  --add PATH...                          hand paths to the window's source list\n"
    "  PATH...                                the same, when the first path holds a '/'\n"
    "  --help, help [COMMAND]                 this text, or a command's\n"
    "  --version                              the version\n"
    "\n";

// One text serves run and preview, which take the same options. The values offered must match what
// the code accepts: --by, --time and --types are checked in applyRequest, the others in
// parseArguments. The default of 0 for --wait is the starting value of waitSeconds.
constexpr const char* kRun =
    "Usage: orvella run [SOURCE...] [--to DIR] [OPTIONS]\n"
    "       orvella preview [SOURCE...] [OPTIONS]\n"
    "\n"
    "Sorts the files of the SOURCE folders into category folders of DIR, with the\n"
    "choices the window used last (or a profile's), changed by the options given.\n"
    "Without SOURCE the window's last source list is used. A run asks nothing; it\n"
    "writes the same undo journal as the window. A preview (or run --dry-run)\n"
    "prints the planned tree and writes nothing at all.\n"
    "\n"
    "Choices:\n"
    "  --by date|name|words|number|type|size   the condition\n"
    "  --time taken|modified|created|accessed  the date condition's time\n"
    "  --nested, --no-nested                   grouped subfolders (year/month/day)\n"
    "  --types LIST                            type categories, comma-separated: music, image,\n"
    "                                          video, program, document, other1, other2\n"
    "  --copy, --move                          copy, or move\n"
    "  --subfolders, --no-subfolders           include the files of subfolders\n"
    "  --companions on|off                     a photo's sidecars (.xmp, .aae, .thm, .lrv, .srt),\n"
    "                                          export .json, Live photo movie and the RAW beside\n"
    "                                          its JPEG go where the photo goes, or each on its own\n"
    "  --identical number|skip|folder          a file whose name is taken by one of the same bytes:\n"
    "                                          numbered as any clash, left where it is, or put\n"
    "                                          into a Duplicates subfolder\n"
    "  --to DIR                                the result location\n"
    "  --profile NAME                          start from a saved profile\n"
    "Running:\n"
    "  --dry-run                               a preview\n"
    "  --output text|jsonl                     short text (default), or one JSON object a line\n"
    "  -q, --quiet                             print nothing on success\n"
    "  --progress auto|always|never            progress on standard error (auto: on a terminal)\n"
    "  --wait SECONDS                          wait that long for another run or Undo (default 0)\n"
    "\n"
    "JSON lines: {\"type\":\"start\",...}, then one {\"type\":\"item\",\"src\":...,\"dst\":...,\n"
    "\"action\":\"moved|copied|skipped|failed|planned\",\"reason\":...} per item, then\n"
    "{\"type\":\"end\",\"moved\":N,\"copied\":N,\"skipped\":N,\"failed\":N,\"exit\":N}. A path that\n"
    "is not valid UTF-8 is given as src_b64/dst_b64, base64 of its bytes. An item left\n"
    "where it was because the same bytes stood under its name is \"action\":\"skipped\",\n"
    "\"reason\":\"identical\".\n"
    "\n";

constexpr const char* kUndo =
    "Usage: orvella undo [--dry-run] [--output text|jsonl] [-q] [--wait SECONDS]\n"
    "\n"
    "Takes back the newest run that has not been taken back, from its journal, as\n"
    "the window's Undo does; the run before it is next. --dry-run lists what it\n"
    "would do and changes nothing.\n"
    "\n";

// There is no --wait here because parseArguments refuses it for history. The 20 is plain text and
// does not follow any constant.
constexpr const char* kHistory =
    "Usage: orvella history [--output text|jsonl]\n"
    "\n"
    "Lists the runs that can still be taken back, newest first: when, how many\n"
    "items, moved or copied, and where to. The last 20 runs are kept.\n"
    "\n";

// The three forms are the second words parseArguments takes; show and check fail there without a
// third word.
constexpr const char* kProfiles =
    "Usage: orvella profiles list\n"
    "       orvella profiles show NAME\n"
    "       orvella profiles check FILE\n"
    "\n"
    "Lists the saved profiles, prints one, or checks a profile file and says what\n"
    "in it would be passed over. Touches no file.\n"
    "\n";

}  // namespace

// Topics are compared exactly, case included, so "Run" is not found.
std::string helpText(const std::string& topic) {
  std::string text;
  if (topic.empty() || topic == "orvella") {
    text = kProgram;
  } else if (topic == "run" || topic == "preview") {
    text = kRun;
  } else if (topic == "undo") {
    text = kUndo;
  } else if (topic == "history") {
    text = kHistory;
  } else if (topic == "profiles") {
    text = kProfiles;
  } else {
    // An unknown topic returns before the exit codes are added. The empty result is how a caller
    // can tell it, as each known topic gives some text.
    return {};
  }
  return text + kExitCodes;
}

}  // namespace orvella::cli
