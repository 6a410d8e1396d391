// The date mode by the time a photo or video was taken: a preview and a run
// over the same files put each one under the same key, and files without
// a taken time go by their last write time.
#include <algorithm>
#include <map>

#include "engine_fixture.h"
#include "support/taken_time_files.h"
#include "support/time_zone.h"

namespace orvella {
namespace {

using test::FixedOptions;
using test::RecordingHost;
using test::TempDir;

constexpr long kMarch = 1394028429;        // Wed 2014-03-05 14:07:09 UTC, every file's last write
constexpr long kNewYearsEve = 1420056000;  // Wed 2014-12-31 20:00:00 UTC, when the clip was made

constexpr int kTaken = 3;
constexpr int kWrite = 2;

struct Pass {
  TempDir dir;
  RunState state;
  FixedOptions opts;
  RecordingHost host;
  Engine engine{state, opts, host};

  Pass(bool preview, int fileTimeKind) {
    state.ClassificationMode = "date";
    state.PreviewMode = preview;
    state.ResultRoot = dir.mkdir("out") + "/";
    state.Journal.begin(dir / "undo.udo", true);
    opts.value.fileTimeKind = fileTimeKind;
    opts.value.byHour = true;
    dir.mkdir("in");
    // Taken in Tokyo early on 7 June: the camera's clock, not this computer's zone.
    test::writeJpeg(dir / "in/tokyo.jpg", {{"Exif.Photo.DateTimeOriginal", "2014:06:07 01:30:00"},
                                           {"Exif.Photo.OffsetTimeOriginal", "+09:00"}});
    test::writeHeif(dir / "in/phone.HEIC", {{"Exif.Photo.DateTimeOriginal", "2013:08:09 10:11:12"}});
    test::writeMovie(dir / "in/clip.mp4", test::movieTime(kNewYearsEve));
    test::writeJpeg(dir / "in/nodate.jpg", {{"Exif.Image.Make", "Camera"}});
    test::writeFileAt(dir / "in/broken.mov", "not a movie at all");
    test::writeFileAt(dir / "in/notes.txt", "2014:06:07 01:30:00");
    for (const char* name :
         {"tokyo.jpg", "phone.HEIC", "clip.mp4", "nodate.jpg", "broken.mov", "notes.txt"}) {
      EXPECT_TRUE(test::setTimes(dir / ("in/" + std::string(name)), kMarch, kMarch)) << name;
    }
  }

  // Key and name of every item placed, from the preview tree or the result folder.
  std::map<std::string, std::string> placed() const {
    std::map<std::string, std::string> out;
    if (state.PreviewMode) {
      const PreviewTree& t = state.Preview;
      for (std::size_t i = 1; i < t.nodeCount(); ++i) {
        auto node = static_cast<PreviewTree::NodeId>(i);
        if (t.childCount(node) != 0) continue;
        std::string key;
        for (auto p = t.parent(node); p != t.root(); p = t.parent(p))
          key = t.text(p) + (key.empty() ? "" : "/") + key;
        out[t.text(node)] = key;
      }
    } else {
      for (const std::string& rel : test::listTree(dir / "out")) {
        if (rel.back() == '/') continue;
        const std::size_t slash = rel.rfind('/');
        out[rel.substr(slash + 1)] = rel.substr(0, slash);
      }
    }
    return out;
  }
};

TEST(TakenDateFolders, PreviewAndRunAgree) {
  struct Case {
    int kind;
    const char* zone;
    std::map<std::string, std::string> expected;
  };
  const Case cases[] = {
      {kTaken,
       "<+0530>-5:30",
       {{"tokyo.jpg", "2014-6-7-1"},
        {"phone.HEIC", "2013-8-9-10"},
        {"clip.mp4", "2015-1-1-1"},
        {"nodate.jpg", "2014-3-5-19"},
        {"broken.mov", "2014-3-5-19"},
        {"notes.txt", "2014-3-5-19"}}},
      {kTaken,
       "<-10>+10",
       {{"tokyo.jpg", "2014-6-7-1"},
        {"phone.HEIC", "2013-8-9-10"},
        {"clip.mp4", "2014-12-31-10"},
        {"nodate.jpg", "2014-3-5-4"},
        {"broken.mov", "2014-3-5-4"},
        {"notes.txt", "2014-3-5-4"}}},
      {kWrite,
       "<+0530>-5:30",
       {{"tokyo.jpg", "2014-3-5-19"},
        {"phone.HEIC", "2014-3-5-19"},
        {"clip.mp4", "2014-3-5-19"},
        {"nodate.jpg", "2014-3-5-19"},
        {"broken.mov", "2014-3-5-19"},
        {"notes.txt", "2014-3-5-19"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " kind " + std::to_string(c.kind));
    const test::ScopedTimeZone zone(c.zone);
    Pass preview(true, c.kind);
    preview.engine.ScanFolder(preview.dir / "in");
    Pass run(false, c.kind);
    run.engine.ScanFolder(run.dir / "in");
    EXPECT_EQ(preview.placed(), c.expected);
    EXPECT_EQ(run.placed(), c.expected);
    EXPECT_EQ(run.state.ClassifiedCount, 6);
    EXPECT_EQ(test::listTree(run.dir / "in"), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace orvella
