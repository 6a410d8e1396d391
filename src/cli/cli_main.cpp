/*
 * Parses the typed words into a request, carries it out and returns the process's exit code. Help
 * and version are answered at once; work such as a run, an undo or a profile listing goes to one
 * Session, which owns the state, the counts, the host and the desktop that the engine's Commands
 * work with. A run or preview first merges the choices, then checks the places, and only then lets
 * Commands act; the exit code is worked out afterwards from what the signal, the desktop and the
 * state recorded. A session's results go to standard output through one buffer, its complaints to
 * standard error.
 */
#include "cli/cli_main.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <memory>

#include "cli/cli_args.h"
#include "cli/cli_output.h"
#include "cli/cli_session.h"
#include "engine/run_state.h"
#include "platform/file_system.h"
#include "platform/plain_path.h"
#include "platform/qt_desktop.h"
#include "platform/qt_settings_backend.h"
#include "platform/text.h"
#include "run/commands.h"
#include "run/run_history.h"
#include "run/undo_pass.h"
#include "settings/settings_store.h"

#ifndef ORVELLA_VERSION
// Used when the build defines no version; "orvella --version" then prints "orvella 0".
#define ORVELLA_VERSION "0"
#endif

namespace orvella::cli {

namespace {

// Goes to standard error and past the OutputLines buffer, so a script that reads JSON lines from
// standard output never finds a message among them. It does not look at the quiet flag: callers
// that want silence must test it themselves.
void say(const std::string& text) { std::fprintf(stderr, "orvella: %s\n", text.c_str()); }

// The per-user data folder, as the window has it; not made here.
std::string dataFolderPath() {
  // The separator is added only where it is lacking, so "/home/a" and "/home/a/" both give
  // "/home/a/Quenbrook/Orvella/".
  std::string home = appDataHome();
  if (!home.empty() && home.back() != '/') home += '/';
  return home + "Quenbrook/Orvella/";
}

// An absolute path for what was typed relative to the working folder.
std::string absolute(const std::string& typed) {
  // An empty text stays empty, so a caller can still tell "not given" from a path. With the
  // working folder "/home/a", "in" becomes "/home/a/in"; with "/" the slash is not doubled and it
  // becomes "/in".
  if (typed.empty() || typed.front() == '/') return typed;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return typed;
  std::string out(cwd);
  if (out.back() != '/') out += '/';
  return out + typed;
}

// "a/b" lies in "a" (or is "a"), by levels.
bool within(const std::string& path, const std::string& folder) {
  // The root needs its own case: for "/a" the test below would look for a slash at index 1 and
  // find "a".
  if (folder == "/") return true;
  // The slash test keeps names with a shared beginning apart: "/a/bc" starts with "/a/b", but its
  // character at index 4 is "c", so it is not within. Both paths must be in plain form, without a
  // slash at the end.
  return path == folder ||
         (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

// Call it only once stopSignal() is not 0: anything but SIGTERM, 0 included, counts as an
// interrupt here.
int exitForSignal() { return stopSignal() == SIGTERM ? kTerminated : kInterrupted; }

// One command's working parts; runCommandLine calls one of the public methods once. The order of
// the fields matters, as they are built from top to bottom: m_host takes references to m_state,
// m_out and m_counts, and m_desktop takes m_host, so these must stay declared in this order.
class Session {
 public:
  explicit Session(const Request& request)
      : m_request(request),
        m_out(stdout),
        m_host(m_state.StopRequested, request, m_out, m_counts),
        m_desktop(m_host, request.waitSeconds) {}

  int run();
  int undo();
  int undoDryRun();
  int history();
  int profiles();

 private:
  // The choices a run starts from: saved, or a profile's, changed by the flags.
  bool prepareChoices(int& exitCode);
  // With forRun false, as for a preview, the result location may be missing and is not tested for
  // being a writable folder.
  bool checkPlaces(bool forRun, int& exitCode);
  void startLine(const char* command);
  // Text in extra is put into the JSON object as it stands, so it must start with a comma, as in
  // ",\"undone\":3".
  void endLine(int exitCode, const std::string& extra = {});
  void printPreviewTree();

  // Only a reference: the request must outlive the session.
  const Request& m_request;
  OutputLines m_out;
  RunState m_state;
  // Shared with m_host, which counts each finished item here; endLine and the closing text of a
  // run read it.
  ItemCounts m_counts;
  CliHost m_host;
  CliDesktop m_desktop;
  // Filled by prepareChoices, thus only for a run or preview; an undo leaves it as constructed.
  OptionSet m_set;
  QtSettingsBackend m_backend;
};

// Builds m_set in layers: the saved choices, then a named profile loaded over them, then the
// flags, so that a flag wins over both. On false the reason has been told and exitCode holds what
// to return; exitCode is kUsage even on true, so the caller must set it anew.
bool Session::prepareChoices(int& exitCode) {
  exitCode = kUsage;
  SettingsStore store(m_backend);
  std::vector<OptionProblem> problems;
  m_set = store.loadChoices(dataFolderPath(), problems);
  // Problems in the saved choices are only told and the run goes on, while problems in a profile
  // named for this run stop it below.
  for (const OptionProblem& p : problems) say("saved choices: " + p.text);
  if (m_request.profile) {
    std::string why;
    if (!validProfileName(*m_request.profile, why)) {
      say("\"" + shownName(*m_request.profile) + "\" is no profile name: " + why);
      return false;
    }
    const std::string path = profilePath(m_backend.folder(), *m_request.profile);
    if (!fs::fileExists(path)) {
      say("There is no profile \"" + shownName(*m_request.profile) + "\" (" + shownName(path) + ").");
      return false;
    }
    // Loaded into a set of its own, so m_set is replaced only after the profile has passed without
    // a single problem.
    OptionSet loaded;
    std::vector<OptionProblem> passed;
    std::string error;
    if (!loadProfile(path, m_set, loaded, passed, error)) {
      say("The profile \"" + shownName(*m_request.profile) + "\" cannot be used: " + error);
      return false;
    }
    if (!passed.empty()) {
      // A run from a damaged profile might do what was not meant: nothing moves.
      for (const OptionProblem& p : passed)
        say("profile \"" + shownName(*m_request.profile) + "\": " + p.text);
      say("Nothing was done; mend the profile or save it again from the window.");
      return false;
    }
    m_set = std::move(loaded);
  }
  std::string error;
  // The flags come last, and the tests for a missing condition or source come after them, since a
  // flag may supply what the saved choices lack.
  if (!applyRequest(m_request, m_set, error)) {
    say(error);
    return false;
  }
  // Paths that start with a slash stay as they are, so this changes only those typed relative to
  // the working folder.
  for (std::string& s : m_set.sources) s = absolute(s);
  if (!m_set.location.empty()) m_set.location = absolute(m_set.location);
  if (m_set.condition.empty()) {
    say("No condition was chosen: give one with --by (date, name, words, number, type or size).");
    return false;
  }
  if (m_set.sources.empty()) {
    say("No source was given: name the folders to sort.");
    return false;
  }
  return true;
}

// Tests the sources first, then the result location, and stops at the first fault, which it tells.
// It starts from kMissing and changes that to kUsage only for a location inside a source, since
// there the places exist but were badly chosen. On true exitCode still holds kMissing, so the
// caller must set it anew.
bool Session::checkPlaces(bool forRun, int& exitCode) {
  exitCode = kMissing;
  std::vector<std::string> plainSources;
  for (const std::string& source : m_set.sources) {
    std::string plain;
    fs::ItemStat st;
    if (!fs::plainPath(source, plain) || !fs::statFollow(plain, st)) {
      say("The source \"" + shownName(source) + "\" does not exist.");
      return false;
    }
    if (st.type != fs::ItemType::Directory) {
      say("The source \"" + shownName(source) + "\" is not a folder.");
      return false;
    }
    // The plain forms are kept because within() compares text: two spellings of one folder would
    // not match.
    plainSources.push_back(plain);
  }
  // A preview can do without a location, but one that was given is still tested against the
  // sources.
  if (!forRun && m_set.location.empty()) return true;
  if (m_set.location.empty()) {
    say("No result location was given: name it with --to.");
    return false;
  }
  std::string location;
  if (!fs::plainPath(m_set.location, location)) {
    say("The result location \"" + shownName(m_set.location) + "\" cannot be reached.");
    return false;
  }
  for (const std::string& source : plainSources) {
    // A result folder equal to a source counts as inside it too. With the source "/p" the location
    // "/p/out" is refused and "/pq" is accepted.
    if (within(location, source)) {
      exitCode = kUsage;
      say("The result location \"" + shownName(m_set.location) + "\" lies inside the source \"" +
          shownName(source) + "\": choose one outside it.");
      return false;
    }
  }
  if (!forRun) return true;
  // From here on the location is either there and must be a writable folder, or not there, and
  // then the folder above it must exist and be writable. Only one missing level is accepted: for
  // "/r/new/out" the folder "/r/new" must already be there.
  fs::ItemStat st;
  if (fs::statFollow(location, st)) {
    if (st.type != fs::ItemType::Directory) {
      say("The result location \"" + shownName(m_set.location) + "\" is not a folder.");
      return false;
    }
    // Making entries in a folder takes both the write and the search permission, hence the two
    // flags.
    if (::access(location.c_str(), W_OK | X_OK) != 0) {
      say("The result location \"" + shownName(m_set.location) + "\" is not writable.");
      return false;
    }
  } else {
    const std::string parent(text::folderPart(location));
    if (parent.empty() || !fs::directoryExists(parent)) {
      say("The folder that would hold the result location \"" + shownName(m_set.location) +
          "\" does not exist.");
      return false;
    }
    if (::access(parent.c_str(), W_OK | X_OK) != 0) {
      say("The result location \"" + shownName(m_set.location) +
          "\" cannot be made: its folder is not writable.");
      return false;
    }
  }
  return true;
}

void Session::startLine(const char* command) {
  if (m_request.output != Output::Jsonl || m_request.quiet) return;
  std::string line = "{\"type\":\"start\",\"command\":\"";
  line += command;
  line += '"';
  // An undo has loaded no choices, so the fields that describe them are left out.
  if (std::string_view(command) != "undo") {
    line += ",\"mode\":\"";
    line += m_set.engine.moveFiles ? "move" : "copy";
    line += "\",\"by\":\"" + m_set.condition + "\",";
    appendJsonPath("to", m_set.location, line);
    line += ",\"companions\":";
    line += m_set.engine.keepCompanions ? "true" : "false";
    line += ",\"identical\":\"" + optionText(m_set, "Options.Identical") + '"';
  }
  line += '}';
  m_out.line(line);
}

// Writes the closing JSON object; in text or quiet mode it does nothing. The fields of extra stand
// between the counts and "exit", which comes last.
void Session::endLine(int exitCode, const std::string& extra) {
  if (m_request.output != Output::Jsonl || m_request.quiet) return;
  std::string line = "{\"type\":\"end\"";
  const auto count = [&](const char* key, std::int64_t n) {
    line += ",\"";
    line += key;
    line += "\":";
    text::appendDecimal(n, line);
  };
  count("moved", m_counts.moved);
  count("copied", m_counts.copied);
  count("skipped", m_counts.skipped);
  count("failed", m_counts.failed);
  if (m_request.command == Command::Preview) count("planned", m_counts.planned);
  line += extra;
  count("exit", exitCode);
  line += '}';
  m_out.line(line);
}

void Session::printPreviewTree() {
  if (m_request.quiet || m_request.output != Output::Text) return;
  const PreviewTree& tree = m_state.Preview;
  std::string line;
  // Depth first, children in the order the window shows them; an explicit
  // stack, as trees can be deep.
  std::vector<std::pair<std::vector<PreviewTree::NodeId>, std::size_t>> stack;
  stack.emplace_back(tree.shownChildren(tree.root()), 0);
  m_out.line(shownName(tree.textView(tree.root())));
  while (!stack.empty()) {
    auto& [children, next] = stack.back();
    if (next >= children.size()) {
      stack.pop_back();
      continue;
    }
    const PreviewTree::NodeId child = children[next++];
    // The depth is the stack's size: children of the root are printed with the stack at 1 and get
    // two spaces, their children four. The root itself is printed above without any.
    line.assign(2 * stack.size(), ' ');
    line += shownName(tree.textView(child));
    if (tree.isFolder(child)) line += '/';  // not a saved page with its folder under it
    m_out.line(line);
    // This may move the stack's storage and leave the references children and next dangling. That
    // is harmless only because the index was advanced before, and both are bound again at the top
    // of the loop; do not use them after this line.
    if (tree.childCount(child) > 0) stack.emplace_back(tree.shownChildren(child), 0);
  }
}

int Session::run() {
  int code = kDone;
  const bool preview = m_request.command == Command::Preview;
  // The order counts: checkPlaces reads the sources and the location that prepareChoices puts into
  // m_set.
  if (!prepareChoices(code) || !checkPlaces(!preview, code)) return code;
  // Both checks leave their failure code behind even when they succeed.
  code = kDone;
  const std::string data = dataFolderPath();
  if (preview) {
    // A preview writes nothing: no data folder is made for it.
    m_state.DataFolder = fs::directoryExists(data) ? data : std::string();
  } else {
    m_state.DataFolder = SettingsStore::prepareDataFolder(appDataHome());
  }
  m_state.ClassificationMode = m_set.condition;
  // Holds a reference to m_set, not a copy, so the engine and the view below work from the same
  // choices.
  struct Options : OptionsSource {
    OptionSet& set;
    explicit Options(OptionSet& s) : set(s) {}
    const EngineOptions& options() override { return set.engine; }
  } options(m_set);
  CliView view(m_set, m_host);
  Commands commands(m_state, view, m_desktop, options, m_host);
  startLine(preview ? "preview" : "run");
  if (preview)
    commands.PreviewCommand();
  else
    commands.RunCommand();
  // Clears the progress line before other text is written, or the messages below would be joined
  // to it on a terminal.
  m_host.endProgress();

  // The first match wins: a stop signal outranks a refused lock, that outranks a result folder
  // that could not be made, and single failed items come last. So a run that was interrupted after
  // some failures reports the signal.
  if (stopSignal() != 0) {
    code = exitForSignal();
  } else if (m_desktop.lockRefused()) {
    code = kBusy;
  } else if (m_desktop.resultFolderFailed()) {
    code = kMissing;
  } else if (m_state.JournalFailed || m_state.FailedCount > 0) {
    code = kSomeFailed;
  }
  // Told in quiet mode too: these are the boxes a window would have shown.
  for (const std::string& message : m_desktop.messages()) say(message);
  if (code == kBusy) say("Another run or Undo is in progress; try again later, or wait with --wait SECONDS.");
  if (preview) {
    printPreviewTree();
  } else if (!m_request.quiet && m_request.output == Output::Text && code != kBusy) {
    // Puts together one sentence, such as "12 moved into /r, 2 left alone, 1 could not be
    // transferred (reason); 3 identical files were already there." Parts with a count of 0 are
    // left out.
    std::string line;
    text::appendDecimal(m_counts.moved + m_counts.copied, line);
    line += m_set.engine.moveFiles ? " moved" : " copied";
    const std::string& root = m_state.ResultRoot;
    // Drops a slash at the end, so "/r/" is shown as "/r"; the size test keeps the root "/" from
    // becoming empty.
    line +=
        " into " + shownName(root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root);
    if (m_counts.skipped > 0) {
      line += ", ";
      text::appendDecimal(m_counts.skipped, line);
      line += " left alone";
    }
    if (m_state.FailedCount > 0) {
      line += ", ";
      text::appendDecimal(m_state.FailedCount, line);
      line += " could not be transferred (" + m_state.FirstFailure + ")";
    }
    if (m_state.IdenticalCount > 0) {
      line += "; ";
      text::appendDecimal(m_state.IdenticalCount, line);
      line += m_state.IdenticalCount == 1 ? " identical file was already there"
                                          : " identical files were already there";
    }
    line += '.';
    if (stopSignal() != 0) line += " Stopped; \"orvella undo\" takes back what was done.";
    m_out.line(line);
  }
  endLine(code);
  m_out.flush();
  return code;
}

// Takes back the newest run by way of Commands, or only lists it for a dry run. The journal is
// looked for first, so with nothing to take back no "start" line is written and no lock is asked
// for.
int Session::undo() {
  const std::string data = dataFolderPath();
  if (!fs::directoryExists(data) || history::newestJournal(data).empty()) {
    say("There is no run left to take back.");
    return kUndoRefused;
  }
  if (m_request.dryRun) return undoDryRun();
  m_state.DataFolder = data;
  // An undo reads no saved choices; the engine gets default options because Commands needs a
  // source for them.
  struct NoOptions : OptionsSource {
    EngineOptions value;
    const EngineOptions& options() override { return value; }
  } options;
  CliView view(m_set, m_host);
  Commands commands(m_state, view, m_desktop, options, m_host);
  startLine("undo");
  commands.UndoCommand();
  m_host.endProgress();
  int code = kDone;
  const UndoPass::Summary& s = commands.lastUndo();
  if (m_desktop.lockRefused()) {
    code = kBusy;
    // A refused lock is tested before lastUndoRan(), since an undo that got no lock did not run
    // either and would otherwise be reported as refused for good.
    say("Another run or Undo is in progress; try again later, or wait with --wait SECONDS.");
  } else if (!commands.lastUndoRan()) {
    code = kUndoRefused;
    for (const std::string& message : m_desktop.messages()) say(message);
  } else {
    // Items that were kept make the exit code kSomeFailed. In quiet mode the summary is then
    // written to standard error, so that this is not lost.
    if (s.kept > 0) code = kSomeFailed;
    if (!m_request.quiet && m_request.output == Output::Text) m_out.line(undoSummaryText(s));
    if (s.kept > 0 && m_request.quiet) say(undoSummaryText(s));
  }
  // Set after all other codes, so a stop signal wins here as it does in run().
  if (stopSignal() != 0) code = exitForSignal();
  std::string extra;
  // Only an undo that ran has a summary; otherwise the three fields are missing rather than 0.
  if (commands.lastUndoRan()) {
    extra += ",\"undone\":";
    text::appendDecimal(static_cast<std::int64_t>(s.undone), extra);
    extra += ",\"kept\":";
    text::appendDecimal(static_cast<std::int64_t>(s.kept), extra);
    extra += ",\"damaged\":";
    text::appendDecimal(static_cast<std::int64_t>(s.damaged), extra);
  }
  endLine(code, extra);
  m_out.flush();
  return code;
}

// Lists what an undo would do by reading the newest journal from its end, without calling
// Commands. undo() has already made sure that there is a journal.
int Session::undoDryRun() {
  const std::string journal = history::newestJournal(dataFolderPath());
  history::RunInfo info;
  std::string error;
  JournalReader reader;
  if (!history::describe(journal, info, error) ||
      reader.open(journal, &error) != JournalReader::Format::Current) {
    say("The undo journal could not be used: " + error);
    return kUndoRefused;
  }
  const bool text = m_request.output == Output::Text && !m_request.quiet;
  if (text) m_out.line("Undo would take back the run of " + history::describeLine(info) + ", last first:");
  startLine("undo");
  std::vector<std::uint64_t> cancelled;
  JournalRecord r;
  std::string line;
  while (reader.previous(r)) {
    // Read backwards, a cancel record written after its transfer is met first. With transfer 7
    // followed by cancel 7, the id 7 is on the list before the transfer comes up, and the transfer
    // is passed over. Reading forwards would list it.
    if (r.type == JournalRecord::Type::Cancel) cancelled.push_back(r.id);
    if (r.type != JournalRecord::Type::Transfer ||
        std::find(cancelled.begin(), cancelled.end(), r.id) != cancelled.end())
      continue;
    ++m_counts.planned;
    if (text) {
      m_out.line(info.moveRun ? "  back: " + shownName(r.destination) + " -> " + shownName(r.source)
                              : "  remove the copy: " + shownName(r.destination));
    } else if (m_request.output == Output::Jsonl && !m_request.quiet) {
      line = "{\"type\":\"item\",";
      // Source and destination trade places: an undo starts from where the run put the item and
      // ends where it came from.
      appendJsonPath("src", r.destination, line);
      line += ',';
      appendJsonPath("dst", r.source, line);
      line +=
          info.moveRun ? ",\"action\":\"planned\"}" : ",\"action\":\"planned\",\"reason\":\"copy removed\"}";
      m_out.line(line);
    }
  }
  endLine(kDone);
  m_out.flush();
  return kDone;
}

int Session::history() {
  const std::string data = dataFolderPath();
  const auto journals = fs::directoryExists(data) ? history::journals(data) : std::vector<std::string>();
  if (journals.empty() && m_request.output == Output::Text && !m_request.quiet)
    m_out.line("No run can be taken back.");
  int index = 0;
  for (const std::string& journal : journals) {
    // Counted before the journal is read, so an unreadable one keeps its number: with three
    // journals and the second damaged, the list shows 1 and 3.
    ++index;
    history::RunInfo info;
    std::string error;
    if (!history::describe(journal, info, error)) {
      say(shownName(journal) + ": " + error);
      continue;
    }
    // Tested only after the journal was read, so quiet mode still tells of journals that cannot be
    // read.
    if (m_request.quiet) continue;
    if (m_request.output == Output::Jsonl) {
      std::string line = "{\"type\":\"run\",\"index\":";
      text::appendDecimal(index, line);
      line += ",\"when\":";
      text::appendDecimal(info.when, line);
      line += ",\"mode\":\"";
      line += info.moveRun ? "move" : "copy";
      line += "\",\"items\":";
      text::appendDecimal(static_cast<std::int64_t>(info.items), line);
      line += ',';
      appendJsonPath("where", info.where, line);
      line += ',';
      appendJsonPath("journal", journal, line);
      line += '}';
      m_out.line(line);
    } else {
      std::string line;
      text::appendDecimal(index, line);
      line += ". " + shownName(history::describeLine(info));
      m_out.line(line);
    }
  }
  m_out.flush();
  return kDone;
}

// Handles the profile commands. A list prints the names; a show takes a profile's name and looks
// it up in the settings folder; the remaining one takes its argument as a path and only tests that
// file.
int Session::profiles() {
  const std::string folder = m_backend.folder();
  if (m_request.command == Command::ProfilesList) {
    if (!m_request.quiet) {
      for (const std::string& name : profileNames(folder)) m_out.line(shownName(name));
    }
    m_out.flush();
    return kDone;
  }
  std::string path;
  if (m_request.command == Command::ProfilesShow) {
    std::string why;
    if (!validProfileName(m_request.argument, why)) {
      say("\"" + shownName(m_request.argument) + "\" is no profile name: " + why);
      return kUsage;
    }
    path = profilePath(folder, m_request.argument);
    if (!fs::fileExists(path)) {
      say("There is no profile \"" + shownName(m_request.argument) + "\".");
      return kUsage;
    }
  } else {
    path = m_request.argument;
  }
  OptionSet loaded;
  std::vector<OptionProblem> problems;
  std::string error;
  // Starts from the defaults, where a run starts from the saved choices, so what is shown here
  // does not depend on this user's settings.
  if (!loadProfile(path, OptionSet::defaults(), loaded, problems, error)) {
    say(shownName(path) + ": " + error);
    return kUsage;
  }
  for (const OptionProblem& p : problems) say(shownName(path) + ": " + p.text);
  if (m_request.command == Command::ProfilesShow) {
    if (!m_request.quiet) {
      const std::string text = profileText(loaded);
      std::string_view rest = text;
      // Hands the text over line by line, as line() adds its own line end. "a\nb\n" gives "a" and
      // "b" without an empty third line, and a last line without a line end is still printed,
      // since substr() with npos takes the rest.
      while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        m_out.line(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      }
    }
  } else if (problems.empty() && !m_request.quiet) {
    m_out.line(shownName(path) + ": a valid profile.");
  }
  m_out.flush();
  // A profile that loads with problems is still printed for a show, but the exit code tells a
  // script that it is not sound.
  return problems.empty() ? kDone : kUsage;
}

}  // namespace

// Help and version return before any signal handler is set or settings are opened. A Session is
// built only for the commands that need one.
int runCommandLine(int argc, char** argv) {
  std::vector<std::string> words;
  // Starts at 1, as argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  Request request;
  std::string error;
  if (!parseArguments(words, request, error)) {
    say(error);
    return kUsage;
  }
  switch (request.command) {
    case Command::Help: {
      const std::string text = helpText(request.helpTopic);
      if (text.empty()) {
        say("No help for \"" + shownName(request.helpTopic) + "\". Try \"orvella --help\".");
        return kUsage;
      }
      std::fputs(text.c_str(), stdout);
      return kDone;
    }
    case Command::Version:
      std::printf("orvella %s\n", ORVELLA_VERSION);
      return kDone;
    case Command::Window:
    case Command::Add:
      return kUsage;  // the window's own start handles these
    default:
      break;
  }
  // Done before the session starts its work, so a stop that comes early is recorded rather than
  // ending the process.
  listenForStopSignals();
  auto session = std::make_unique<Session>(request);
  switch (request.command) {
    case Command::Run:
    case Command::Preview:
      return session->run();
    case Command::Undo:
      return session->undo();
    case Command::History:
      return session->history();
    default:
      return session->profiles();
  }
}

}  // namespace orvella::cli
