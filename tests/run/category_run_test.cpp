// Number and date categories through the Run and Preview commands: the
// preview plans exactly the folders the run then makes.
#include <cstdio>
#include <ostream>

#include "commands_fixture.h"
#include "support/time_zone.h"

namespace orvella {
namespace {

using test::CommandsFixture;
using test::listTree;
using test::readFile;

using FolderRuns = std::vector<std::pair<std::string, int>>;

// Files "in/f01.txt", ... and the result location's files, without the
// folders that stood there before the run.
struct CategoryRun : CommandsFixture {
  void makeFiles(int count, const std::string& folder = "in") {
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%02d.txt", i);
      dir.write(folder + "/" + name, name);
    }
  }
  std::vector<std::string> filesInResult(const std::vector<std::string>& skip = {}) const {
    std::vector<std::string> files;
    for (const std::string& p : listTree(dir / "out")) {
      if (p.back() == '/') continue;
      if (std::find(skip.begin(), skip.end(), p.substr(0, p.find('/'))) != skip.end()) continue;
      files.push_back(p);
    }
    return files;
  }
  // The category folders of the preview, in their order, with their leaf counts.
  FolderRuns previewFolders() const {
    FolderRuns out;
    const PreviewTree& t = state.Preview;
    for (std::size_t i = 0; i < t.childCount(t.root()); ++i) {
      const auto c = t.child(t.root(), i);
      out.emplace_back(t.text(c), static_cast<int>(t.childCount(c)));
    }
    return out;
  }
  // The destination folders of the journal, consecutive equal ones folded.
  FolderRuns journalFolders() const {
    FolderRuns out;
    const std::string root = dir / "out/";
    for (const auto& [source, destination] : journalPairs()) {
      const std::string rel = destination.substr(root.size());
      const std::string folder = rel.substr(0, rel.rfind('/'));
      if (out.empty() || out.back().first != folder) out.emplace_back(folder, 0);
      ++out.back().second;
    }
    return out;
  }
  void previewNow() { commands.PreviewCommand(); }
  void runNow() {
    desktop.answers = {MsgResult::Yes, MsgResult::No};
    commands.RunCommand();
  }
};

struct NumberCase {
  const char* label;
  int perFolder;
  int items;
  std::vector<std::string> existing;    // folders in the result location before the run
  FolderRuns folders;                   // the subfolders filled, in order, with their counts
  std::vector<std::string> blockers{};  // files standing there under a subfolder's name
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.label; }

struct NumberMode : CategoryRun, ::testing::WithParamInterface<NumberCase> {
  NumberMode() {
    state.ClassificationMode = "number";
    view.numberName = opts.value.numberFolderName = "Part";
    view.sources = {dir / "in"};
  }
};

TEST_P(NumberMode, PreviewPlansWhatTheRunMakes) {
  const NumberCase& c = GetParam();
  opts.value.filesPerFolder = c.perFolder;
  makeFiles(c.items);
  for (const std::string& e : c.existing) dir.write("out/" + e + "/keep.txt", "kept");
  for (const std::string& f : c.blockers) dir.write("out/" + f, "a file");
  std::vector<std::string> before = c.existing;
  before.insert(before.end(), c.blockers.begin(), c.blockers.end());

  previewNow();
  EXPECT_EQ(previewFolders(), c.folders);
  const std::vector<std::string> planned = previewLeaves();

  runNow();
  EXPECT_EQ(view.status[0], "Classify done. " + std::to_string(c.items) + " files were classified!");
  EXPECT_EQ(filesInResult(before), planned);
  // Each subfolder is filled by one unbroken stretch of items, and the
  // numbers only go up from one stretch to the next.
  EXPECT_EQ(journalFolders(), c.folders);
  for (const std::string& e : c.existing) {
    EXPECT_EQ(listTree(dir / ("out/" + e)), std::vector<std::string>{"keep.txt"}) << e << " got nothing new";
  }
  for (const std::string& f : c.blockers) EXPECT_EQ(readFile(dir / ("out/" + f)), "a file");
  EXPECT_EQ(host.questions, std::vector<std::string>{}) << "every subfolder could be made";
  EXPECT_EQ(listTree(dir / "in"), std::vector<std::string>{});
}

const NumberCase kNumberCases[] = {
    {"OnePerFolder", 1, 4, {}, {{"Part", 1}, {"Part (1)", 1}, {"Part (2)", 1}, {"Part (3)", 1}}},
    {"OnePerFolderPastExisting",
     1,
     5,
     {"Part (1)", "Part (3)"},
     {{"Part", 1}, {"Part (2)", 1}, {"Part (4)", 1}, {"Part (5)", 1}, {"Part (6)", 1}}},
    {"ThreePerFolder", 3, 7, {}, {{"Part", 3}, {"Part (1)", 3}, {"Part (2)", 1}}},
    {"ThreePerFolderPastExisting",
     3,
     7,
     {"Part", "Part (2)"},
     {{"Part (1)", 3}, {"Part (3)", 3}, {"Part (4)", 1}}},
    {"ThreePerFolderPastARow", 3, 6, {"Part (1)", "Part (2)", "Part (3)"}, {{"Part", 3}, {"Part (4)", 3}}},
    // A file holds the name "Part (1)": no folder can be made there, so the
    // number is passed over like that of a folder.
    {"ThreePerFolderPastAFile",
     3,
     7,
     {"Part (2)"},
     {{"Part", 3}, {"Part (3)", 3}, {"Part (4)", 1}},
     {"Part (1)"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumberMode, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& i) {
                           return std::string(i.param.label);
                         });

TEST_F(CategoryRun, ASecondRunGoesOnPastTheFoldersOfTheFirst) {
  state.ClassificationMode = "number";
  view.numberName = opts.value.numberFolderName = "Part";
  opts.value.filesPerFolder = 3;
  makeFiles(4, "in1");
  view.sources = {dir / "in1"};
  runNow();
  EXPECT_EQ(journalFolders(), (FolderRuns{{"Part", 3}, {"Part (1)", 1}}));
  const std::vector<std::string> halfFull = listTree(dir / "out/Part (1)");

  makeFiles(4, "in2");
  view.sources = {dir / "in2"};
  previewNow();
  EXPECT_EQ(previewFolders(), (FolderRuns{{"Part (2)", 3}, {"Part (3)", 1}}));
  runNow();
  EXPECT_EQ(journalFolders(), (FolderRuns{{"Part (2)", 3}, {"Part (3)", 1}}));
  EXPECT_EQ(listTree(dir / "out/Part (1)"), halfFull) << "a half-full folder stays as it was";
}

TEST_F(CategoryRun, DatePreviewAndRunAgreeUnderAnotherZone) {
  state.ClassificationMode = "date";
  opts.value.grouped = true;
  opts.value.byHour = true;
  view.sources = {dir / "in"};
  struct Stamp {
    const char* name;
    long writeTime;
  };
  for (const Stamp& s :
       {Stamp{"last.txt", 1420070399}, Stamp{"morning.txt", 1420072200}, Stamp{"march.txt", 1394028429}}) {
    ASSERT_TRUE(test::setTimes(dir.write(std::string("in/") + s.name), s.writeTime, s.writeTime));
  }
  const test::ScopedTimeZone zone("<-05>+5");  // five hours behind UTC
  previewNow();
  const std::vector<std::string> expected{"2014/12/31/18/last.txt", "2014/12/31/19/morning.txt",
                                          "2014/3/5/9/march.txt"};
  EXPECT_EQ(previewLeaves(), expected);
  runNow();
  EXPECT_EQ(filesInResult(), expected);
}

}  // namespace
}  // namespace orvella
