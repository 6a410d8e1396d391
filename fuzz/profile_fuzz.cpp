// Any bytes as a profile, as a profile name and as the values of a profile.
// Reading takes what it can and names each line it passed over; what it
// took is written out and read back the same, without a word; values of
// any bytes come back byte for byte; a name is refused or stays one file in
// the profiles folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_file.h"
#include "settings/option_set.h"

namespace {

using orvella::OptionProblem;
using orvella::OptionSet;

int lineCount(const std::string& text) {
  int lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The set written as a profile and read back over the defaults: nothing
// passed over, and the same choices.
void checkRoundTrip(const OptionSet& set) {
  std::vector<OptionProblem> problems;
  const OptionSet again =
      orvella::readProfileText(orvella::profileText(set), OptionSet::defaults(), problems);
  FUZZ_CHECK(problems.empty());
  FUZZ_CHECK(orvella::differingOptions(set, again).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvella;
  const std::string input(reinterpret_cast<const char*>(data), size);

  // As a profile, over a base that differs from the defaults in every way
  // the input might not mention.
  OptionSet base = OptionSet::defaults();
  base.condition = "number";
  base.engine.letterCount = 7;
  base.location = "/base";
  std::vector<OptionProblem> problems;
  const OptionSet read = readProfileText(input, base, problems);
  const int lines = lineCount(input);
  for (const OptionProblem& p : problems) FUZZ_CHECK(p.line >= 1 && p.line <= lines && !p.text.empty());
  if (input.find('=') == std::string::npos) FUZZ_CHECK(differingOptions(base, read).empty());
  checkRoundTrip(read);
  for (const std::string& key : optionKeys()) {
    OptionSet copy = read;
    std::string why;
    const std::string text = optionText(read, key);
    FUZZ_CHECK(setOption(copy, key, text, why));
    FUZZ_CHECK(optionText(copy, key) == text);
  }

  // The same bytes through a file.
  static fuzz::InputFile file;
  file.write(data, size);
  OptionSet loaded;
  std::vector<OptionProblem> loadProblems;
  std::string error;
  if (loadProfile(file.path(), base, loaded, loadProblems, error)) {
    FUZZ_CHECK(input.find('\0') == std::string::npos);
    FUZZ_CHECK(differingOptions(loaded, read).empty() && loadProblems.size() == problems.size());
  } else {
    FUZZ_CHECK(!error.empty());
  }

  // As values: a text, a folder name where it may be one, a path, a list.
  OptionSet values = OptionSet::defaults();
  std::string why;
  const std::string textForm = valueText(input);
  if (input.find('\0') == std::string::npos) {
    // Shorter than the system's longest path, so also within a field.
    if (input.size() + 2 < 4096) {
      FUZZ_CHECK(setOption(values, "Filter.List", textForm, why));
      FUZZ_CHECK(values.engine.typeFilterList == input);
      FUZZ_CHECK(setOption(values, "Location", valueText("/" + input), why));
      FUZZ_CHECK(values.location == "/" + input);
      values.sources = {"/" + input, "/" + input + "\n"};
    }
  } else {
    FUZZ_CHECK(!setOption(values, "Filter.List", textForm, why) && !why.empty());
  }
  if (setOption(values, "Type.Other1.Name", textForm, why))
    FUZZ_CHECK(values.engine.categories[Other1].name == input);
  checkRoundTrip(values);

  // As a profile name.
  if (validProfileName(input, why)) {
    FUZZ_CHECK(!input.empty() && input.size() <= 100 && input.front() != '.');
    FUZZ_CHECK(input.find('/') == std::string::npos && input.find('\0') == std::string::npos);
    FUZZ_CHECK(profilePath("/settings", input) == "/settings/profiles/" + input + ".ini");
  } else {
    FUZZ_CHECK(!why.empty());
  }
  return 0;
}
