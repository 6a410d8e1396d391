// The date mode on real files: time stamps set on disk, a real run through
// the walk, and the folders it makes, also under local zones other than UTC.
#include <functional>
#include <set>

#include "engine_fixture.h"
#include "support/time_zone.h"

namespace orvella {
namespace {

using test::FixedOptions;
using test::listTree;
using test::RecordingHost;
using test::setTimes;
using test::TempDir;

constexpr long kLastSecond = 1420070399;  // Wed 2014-12-31 23:59:59 UTC
constexpr long kMorning = 1420072200;     // Thu 2015-01-01 00:30:00 UTC
constexpr long kMarch = 1394028429;       // Wed 2014-03-05 14:07:09 UTC
constexpr long kAccess = 1000000000;      // Sun 2001-09-09 01:46:40 UTC, every item's last access

// A source folder with three files and one folder item, each with its own
// write time, moved by date into "out/".
struct DatedRun {
  TempDir dir;
  RunState state;
  FixedOptions opts;
  RecordingHost host;
  Engine engine{state, opts, host};

  DatedRun() {
    state.ClassificationMode = "date";
    state.ResultRoot = dir.mkdir("out") + "/";
    opts.value.includeFolderName = true;  // "album" goes as one item, by its own time
    state.Journal.begin(dir / "undo.udo", true);
    stamp(dir.write("in/last.txt"), kLastSecond);
    stamp(dir.write("in/morning.txt"), kMorning);
    stamp(dir.write("in/march.txt"), kMarch);
    stamp(dir.write("in/album/inside.txt"), kMarch);
    stamp(dir / "in/album", kLastSecond);  // after its content, which changed it
  }
  static void stamp(const std::string& path, long writeTime) {
    EXPECT_TRUE(setTimes(path, kAccess, writeTime)) << path;
  }
};

// What "out/" must hold when each item went to the folder of its key.
std::vector<std::string> expectedTree(const std::string& last, const std::string& morning,
                                      const std::string& march) {
  std::set<std::string> out;
  auto place = [&](const std::string& key, const std::string& item) {
    for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1)) {
      out.insert(key.substr(0, slash + 1));
    }
    out.insert(key + "/");
    out.insert(key + "/" + item);
  };
  place(last, "last.txt");
  place(morning, "morning.txt");
  place(march, "march.txt");
  place(last, "album/");
  out.insert(last + "/album/inside.txt");
  return {out.begin(), out.end()};
}

TEST(DateFolders, RealTimesUnderLocalZones) {
  struct Case {
    const char* zone;
    std::function<void(EngineOptions&)> set;
    const char* last;  // also the folder item's key: it has the same write time
    const char* morning;
    const char* march;
  };
  const auto none = [](EngineOptions&) {};
  const auto hms = [](EngineOptions& o) { o.byHour = o.withMinute = o.withSecond = true; };
  const Case cases[] = {
      {"UTC0", none, "2014-12-31", "2015-1-1", "2014-3-5"},
      // One hour ahead: the last second of 2014 is already in 2015.
      {"<+01>-1", none, "2015-1-1", "2015-1-1", "2014-3-5"},
      // Five hours behind: half past midnight UTC is still the evening before.
      {"<-05>+5", none, "2014-12-31", "2014-12-31", "2014-3-5"},
      {"<+01>-1", [](EngineOptions& o) { o.grouped = true; }, "2015/1/1", "2015/1/1", "2014/3/5"},
      {"<+01>-1",
       [](EngineOptions& o) {
         o.numberMonth = false;
         o.abbrMonth = true;
       },
       "2015-Jan-1", "2015-Jan-1", "2014-Mar-5"},
      {"<+01>-1",
       [](EngineOptions& o) {
         o.byMonth = o.byDay = false;
         o.byWeek = true;
       },
       "2015-5", "2015-5", "2014-4"},
      {"<+0530>-5:30",
       [](EngineOptions& o) {
         o.byMonth = o.byDay = o.numberMonth = false;
         o.byWeek = true;
       },
       "2015-Thursday", "2015-Thursday", "2014-Wednesday"},
      {"<+0530>-5:30", hms, "2015-1-1-5-29-59", "2015-1-1-6-0-0", "2014-3-5-19-37-9"},
      {"<-05>+5",
       [&](EngineOptions& o) {
         hms(o);
         o.grouped = true;
       },
       "2014/12/31/18/59/59", "2014/12/31/19/30/0", "2014/3/5/9/7/9"},
      {"<-05>+5", [](EngineOptions& o) { o.byYear = o.byDay = o.numberMonth = false; }, "December",
       "December", "March"},
      // Last access instead of last write; Sunday is weekday 1, Saturday 7.
      {"UTC0",
       [](EngineOptions& o) {
         o.fileTimeKind = 1;
         o.byWeek = true;
       },
       "2001-9-1-9", "2001-9-1-9", "2001-9-1-9"},
      {"<-05>+5",
       [](EngineOptions& o) {
         o.fileTimeKind = 1;
         o.byWeek = true;
       },
       "2001-9-7-8", "2001-9-7-8", "2001-9-7-8"},
  };
  for (const Case& c : cases) {
    DatedRun run;
    c.set(run.opts.value);
    SCOPED_TRACE(std::string(c.zone) + " -> " + c.last);
    {
      const test::ScopedTimeZone zone(c.zone);
      run.engine.ScanFolder(run.dir / "in");
    }
    EXPECT_EQ(listTree(run.dir / "out"), expectedTree(c.last, c.morning, c.march));
    EXPECT_EQ(listTree(run.dir / "in"), std::vector<std::string>{});
    const std::set<std::string> keys{c.last, c.morning, c.march};
    EXPECT_EQ(run.state.NewCategoryCount, static_cast<int>(keys.size()));
    EXPECT_EQ(run.state.ClassifiedCount, 4);
  }
}

}  // namespace
}  // namespace orvella
