/*
 * Checks moves and copies of files and folders, directory reading, small path and time helpers and
 * item identity, mostly against real files in temporary folders. A typical test lays out files,
 * runs one operation and then looks at the disk, largely through helpers that do not use the code
 * under test. A move can be a rename or a copy followed by removal of the source;
 * ForcedCrossDevice brings about the second on one file system, and SmallTmpfs supplies a real
 * second one that can also run full. That setting and the folder-copy hook outlive a single call,
 * so each test must switch them off again.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/item_identity.h"
#include "small_tmpfs.h"
#include "support/temp_dir.h"

namespace orvella::fs {
namespace {

using test::exists;
using test::readFile;
using test::TempDir;

// Sorted names in a folder, read without the code under test.
std::vector<std::string> names(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  // Directory order is not fixed, so sorting is what lets a listing be compared with a literal
  // list. Dot files are listed too, so a hidden temporary left behind would show.
  std::sort(out.begin(), out.end());
  return out;
}

struct stat lstatOf(const std::string& p) {
  // Zeroed first, so a path that cannot be read gives a mode, size and inode of 0 and not leftover
  // stack bytes.
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st;
}

mode_t modeOf(const std::string& p) { return lstatOf(p).st_mode & 07777; }

std::string linkTarget(const std::string& p) {
  std::error_code ec;
  // With an error code the call does not throw on a missing path or a plain file; it gives an
  // empty string, which matches no target expected here.
  return std::filesystem::read_symlink(p, ec).string();
}

// Runs the cross-device code paths on one file system while alive.
class ForcedCrossDevice {
 public:
  explicit ForcedCrossDevice(bool on) { forceCrossDeviceForTesting(on); }
  // Runs also when an ASSERT leaves the test early, so the setting cannot reach the next test. It
  // puts back false, not an earlier value, so two of these must not be nested.
  ~ForcedCrossDevice() { forceCrossDeviceForTesting(false); }
  ForcedCrossDevice(const ForcedCrossDevice&) = delete;
  ForcedCrossDevice& operator=(const ForcedCrossDevice&) = delete;
};

// --- moving and copying single files ---

TEST(MoveNoReplace, NeverReplacesWhatIsThere) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&, const std::string&)> occupy;
    std::function<void(const std::string&)> check;
  };
  // The dangling link is the case that a check following links would get wrong: its target is
  // missing, so the name looks free although the entry is there.
  const std::vector<Case> cases = {
      {"file", [](const TempDir&, const std::string& t) { std::ofstream(t) << "old"; },
       [](const std::string& t) { EXPECT_EQ(readFile(t), "old"); }},
      {"folder", [](const TempDir&, const std::string& t) { ::mkdir(t.c_str(), 0755); },
       [](const std::string& t) { EXPECT_TRUE(isRealDirectory(t)); }},
      {"dangling link", [](const TempDir&, const std::string& t) { ::symlink("nowhere", t.c_str()); },
       [](const std::string& t) { EXPECT_EQ(linkTarget(t), "nowhere"); }},
  };
  for (const bool forced : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (forced ? " (cross-device)" : ""));
      TempDir tmp;
      const std::string from = tmp.write("src.txt", "new");
      const std::string to = tmp / "dst.txt";
      c.occupy(tmp, to);
      ForcedCrossDevice force(forced);
      EXPECT_EQ(moveNoReplace(from, to), EEXIST);
      EXPECT_EQ(readFile(from), "new");
      c.check(to);
      // The exact listing also shows that the refused copy left no temporary beside the target.
      EXPECT_EQ(names(tmp.path()), (std::vector<std::string>{"dst.txt", "src.txt"}));
    }
  }
}

TEST(MoveNoReplace, CrossDeviceCopyKeepsContentModeAndTime) {
  TempDir tmp;
  const std::string content(300000, 'q');
  const std::string from = tmp.write("in/photo.jpg", content);
  ::chmod(from.c_str(), 0640);
  test::setTimes(from, 1000000000, 1200000000);
  const std::string out = tmp.mkdir("out");
  ForcedCrossDevice force(true);

  ASSERT_EQ(moveNoReplace(from, out + "/photo.jpg"), 0);
  EXPECT_EQ(readFile(out + "/photo.jpg"), content);
  EXPECT_EQ(modeOf(out + "/photo.jpg"), 0640u);
  EXPECT_EQ(lstatOf(out + "/photo.jpg").st_mtim.tv_sec, 1200000000);
  EXPECT_FALSE(exists(from));
  EXPECT_EQ(names(out), std::vector<std::string>{"photo.jpg"});  // no temporary left
}

TEST(MoveNoReplace, CrossDeviceRecreatesLinks) {
  TempDir tmp;
  const std::string from = tmp / "link";
  // The target does not exist, so the move can only succeed by carrying over the text of the link
  // and not by opening what it points to.
  ASSERT_EQ(::symlink("../somewhere/else", from.c_str()), 0);
  tmp.mkdir("out");
  ForcedCrossDevice force(true);

  ASSERT_EQ(moveNoReplace(from, tmp / "out/link"), 0);
  EXPECT_EQ(linkTarget(tmp / "out/link"), "../somewhere/else");
  EXPECT_FALSE(exists(from));
}

TEST(MoveNoReplace, NamesThatAreNotUtf8RoundTrip) {
  TempDir tmp;
  // \xe9 followed by a dot is no valid UTF-8. Names are plain bytes, and a conversion to text on
  // the way could change or reject this one.
  const std::string name = "caf\xe9.txt";
  const std::string from = tmp.write("in/" + name, "bytes");
  tmp.mkdir("out");
  ASSERT_EQ(moveNoReplace(from, tmp / ("out/" + name)), 0);

  DirReader reader(tmp / "out");
  std::string_view seen;
  EntryType type{};
  ASSERT_TRUE(reader.next(seen, type));
  EXPECT_EQ(seen, name);
  EXPECT_EQ(readFile(tmp / "out/" + std::string(seen)), "bytes");
  EXPECT_FALSE(reader.next(seen, type));
}

TEST(CopyFileExclusive, KeepsModeAndTimeAndNeverReplaces) {
  TempDir tmp;
  const std::string from = tmp.write("a.txt", "content");
  ::chmod(from.c_str(), 0444);
  test::setTimes(from, 1100000000, 1300000000);

  ASSERT_EQ(copyFileExclusive(from, tmp / "b.txt"), 0);
  EXPECT_EQ(readFile(tmp / "b.txt"), "content");
  EXPECT_EQ(modeOf(tmp / "b.txt"), 0444u);
  EXPECT_EQ(lstatOf(tmp / "b.txt").st_mtim.tv_sec, 1300000000);
  EXPECT_EQ(readFile(from), "content");

  const std::string taken = tmp.write("c.txt", "keep");
  EXPECT_EQ(copyFileExclusive(from, taken), EEXIST);
  EXPECT_EQ(readFile(taken), "keep");
}

TEST(CopyFileExclusive, CopiesALinkAsALink) {
  TempDir tmp;
  tmp.write("real.txt");
  ASSERT_EQ(::symlink("real.txt", (tmp / "link").c_str()), 0);
  ASSERT_EQ(copyFileExclusive(tmp / "link", tmp / "copy"), 0);
  EXPECT_EQ(linkTarget(tmp / "copy"), "real.txt");
}

// --- a real second file system ---

TEST(RealFileSystems, MoveAcrossKeepsEverything) {
  TempDir tmp;
  test::SmallTmpfs small(tmp);
  ORVELLA_REQUIRE_TMPFS(small);
  const std::string from = tmp.write("in/doc.txt", std::string(50000, 'd'));
  ::chmod(from.c_str(), 0600);
  test::setTimes(from, 1000000000, 1234567890);

  // No forcing here: the kernel itself refuses a rename between two file systems, so the file has
  // to be copied for real.
  ASSERT_EQ(moveNoReplace(from, small / "doc.txt"), 0);
  EXPECT_EQ(readFile(small / "doc.txt"), std::string(50000, 'd'));
  EXPECT_EQ(modeOf(small / "doc.txt"), 0600u);
  EXPECT_EQ(lstatOf(small / "doc.txt").st_mtim.tv_sec, 1234567890);
  EXPECT_FALSE(exists(from));

  tmp.write("tree/sub/x.txt", "x");
  ASSERT_EQ(moveFolderTo(tmp / "tree", small / "tree", nullptr), 0);
  EXPECT_EQ(readFile(small / "tree/sub/x.txt"), "x");
  EXPECT_FALSE(exists(tmp / "tree"));
}

TEST(RealFileSystems, FullDiskLeavesNoPartialFileAndKeepsTheSource) {
  TempDir tmp;
  test::SmallTmpfs small(tmp);
  ORVELLA_REQUIRE_TMPFS(small);
  const std::string big(1 << 20, 'b');
  const std::string from = tmp.write("in/big.bin", big);
  tmp.write("tree/big.bin", big);

  EXPECT_EQ(copyFileExclusive(from, small / "big.bin"), ENOSPC);
  EXPECT_EQ(moveNoReplace(from, small / "big.bin"), ENOSPC);
  EXPECT_EQ(moveFolderTo(tmp / "tree", small / "tree", nullptr), ENOSPC);
  PendingCopy copy;
  EXPECT_EQ(copy.prepare(from, small.path(), {}), ENOSPC);

  // The PendingCopy is still alive here, so its failed prepare must have cleaned up by itself,
  // without waiting for the destructor.
  EXPECT_EQ(names(small.path()), std::vector<std::string>{});  // neither partial file nor temporary
  EXPECT_EQ(readFile(from), big);
  EXPECT_EQ(readFile(tmp / "tree/big.bin"), big);
}

// --- folders ---

TEST(FolderTransfer, ATakenNameIsRefusedAndNeverMerged) {
  struct Op {
    const char* what;
    bool copy;
    bool forced;
  };
  for (const Op& op :
       {Op{"move", false, false}, Op{"move (cross-device)", false, true}, Op{"copy", true, false}}) {
    SCOPED_TRACE(op.what);
    TempDir tmp;
    tmp.write("dst/Name/keep.txt", "keep");
    tmp.mkdir("dst/Empty");
    tmp.write("one/Name/a/b.txt", "1");
    ForcedCrossDevice force(op.forced);
    const auto run = [&](const std::string& to) {
      return op.copy ? copyFolderTo(tmp / "one/Name", to, nullptr)
                     : moveFolderTo(tmp / "one/Name", to, nullptr);
    };

    EXPECT_EQ(run(tmp / "dst/Name"), EEXIST);
    // A plain rename puts a folder over an empty one without complaint, so this case fails unless
    // the transfer rules out replacement. The trailing slash must not hide the taken name either.
    EXPECT_EQ(run(tmp / "dst/Empty/"), EEXIST) << "not even into an empty folder";
    EXPECT_EQ(names(tmp / "dst/Name"), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(names(tmp / "dst/Empty"), std::vector<std::string>{});
    // The two refusals must have left the source whole, as the same folder now has to arrive
    // complete under a free name.
    ASSERT_EQ(run(tmp / "dst/Name (2)"), 0);
    EXPECT_EQ(readFile(tmp / "dst/Name (2)/a/b.txt"), "1");
    EXPECT_EQ(exists(tmp / "one/Name"), op.copy);
  }
}

TEST(FolderTransfer, MoveAcrossDevicesRemovesOnlyWhatItCopied) {
  TempDir tmp;
  tmp.write("src/keep/a.txt", "a");
  tmp.write("src/grows.txt", "short");
  tmp.write("src/b.txt", "b");
  ForcedCrossDevice force(true);
  // Another program goes on working in the folder while it is copied.
  afterFolderCopyForTesting([&] {
    // late.txt has no copy, so it must stay; grows.txt has one, but the copied text "short" is out
    // of date, so the source must be kept and the copy dropped.
    tmp.write("src/keep/late.txt", "late");
    tmp.write("src/grows.txt", "longer now");
  });
  std::uint64_t madeIno = 0;
  FolderMoveReport report;
  const int rc = moveFolderTo(
      tmp / "src", tmp / "dst",
      [&](const ItemStat& made) {
        madeIno = made.ino;
        return true;
      },
      &report);
  // The hook holds references to this test's locals, so it is cleared before the ASSERT, which
  // could otherwise return with the hook still set.
  afterFolderCopyForTesting(nullptr);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(madeIno, lstatOf(tmp / "dst").st_ino);
  EXPECT_EQ(readFile(tmp / "src/keep/late.txt"), "late");
  EXPECT_EQ(readFile(tmp / "src/grows.txt"), "longer now");
  EXPECT_FALSE(exists(tmp / "dst/grows.txt")) << "the stale copy of a file changed meanwhile goes";
  EXPECT_EQ(readFile(tmp / "dst/keep/a.txt"), "a");
  EXPECT_FALSE(exists(tmp / "src/b.txt"));
  EXPECT_FALSE(exists(tmp / "src/keep/a.txt"));
  EXPECT_EQ(report.left, 1u) << "late.txt";
  EXPECT_EQ(report.stuck, 1u) << "grows.txt";
  // The move itself returned 0, so the return value alone does not tell a caller that something
  // stayed behind; the report does.
  EXPECT_EQ(report.firstError, ESTALE);
}

TEST(FolderTransfer, CopyKeepsTheTreeAsItIs) {
  TempDir tmp;
  tmp.write("outside/secret.txt", "not copied");
  tmp.write("src/top.txt", "top");
  const std::string deep = tmp.write("src/sub/deep/d.txt", "deep");
  test::setTimes(deep, 1000000000, 1111111111);
  ASSERT_EQ(::symlink("sub/deep/d.txt", (tmp / "src/file-link").c_str()), 0);
  // Followed as a folder, this link would lead to outside and bring secret.txt into the copy.
  ASSERT_EQ(::symlink("../outside", (tmp / "src/folder-link").c_str()), 0);
  ::chmod((tmp / "src/sub/deep").c_str(), 0555);

  ASSERT_EQ(copyFolderTo(tmp / "src", tmp / "copy", nullptr), 0);
  EXPECT_EQ(names(tmp / "copy"), (std::vector<std::string>{"file-link", "folder-link", "sub", "top.txt"}));
  EXPECT_EQ(readFile(tmp / "copy/sub/deep/d.txt"), "deep");
  EXPECT_EQ(lstatOf(tmp / "copy/sub/deep/d.txt").st_mtim.tv_sec, 1111111111);
  // Mode 0555 lets an ordinary user add nothing to a folder, so a copy can take it on only after
  // d.txt is inside.
  EXPECT_EQ(modeOf(tmp / "copy/sub/deep"), 0555u);
  EXPECT_EQ(linkTarget(tmp / "copy/file-link"), "sub/deep/d.txt");
  EXPECT_EQ(linkTarget(tmp / "copy/folder-link"), "../outside");  // a link, not the folder behind it
}

TEST(FolderTransfer, RefusesACopyIntoItself) {
  TempDir tmp;
  tmp.write("src/a.txt");
  // A copy that lists the source while adding to it could meet its own output again. The listing
  // below shows that the refusal leaves no inner folder behind.
  EXPECT_EQ(copyFolderTo(tmp / "src", tmp / "src/inner", nullptr), EINVAL);
  EXPECT_EQ(names(tmp / "src"), std::vector<std::string>{"a.txt"});
}

TEST(PendingCopy, OneCopyServesEveryNameTriedAndLeavesNothingWhenDropped) {
  TempDir tmp;
  const std::string from = tmp.write("in/song.mp3", std::string(300000, 's'));
  test::setTimes(from, 1000000000, 1234567890);
  tmp.write("out/song.mp3", "taken");
  {
    PendingCopy copy;
    PendingCopy::Options options;
    options.tempNamed = [](const std::string&) {
      ADD_FAILURE() << "this file system has unnamed files";
      return false;
    };
    ASSERT_EQ(copy.prepare(from, tmp / "out", options), 0);
    EXPECT_EQ(names(tmp / "out"), std::vector<std::string>{"song.mp3"})
        << "nothing named before it is placed";
    EXPECT_EQ(copy.place(tmp / "out/song.mp3"), EEXIST);
    // The refusal before this does not use up the copy: the same prepared file can be placed under
    // the next name, and the equal inode numbers below show that it is that very file and not a
    // second copy.
    ASSERT_EQ(copy.place(tmp / "out/song(1).mp3"), 0);
    EXPECT_EQ(lstatOf(tmp / "out/song(1).mp3").st_ino, copy.copy().ino);
    EXPECT_EQ(copy.copy().size, 300000u);
    EXPECT_EQ(lstatOf(tmp / "out/song(1).mp3").st_mtim.tv_sec, 1234567890);
  }
  EXPECT_EQ(readFile(tmp / "out/song.mp3"), "taken");
  {
    PendingCopy dropped;
    ASSERT_EQ(dropped.prepare(from, tmp / "out", {}), 0);
  }
  // The placed file outlives the object that made it, while the one never placed vanishes with its
  // object. The list has song(1).mp3 first because ( sorts before the dot.
  EXPECT_EQ(names(tmp / "out"), (std::vector<std::string>{"song(1).mp3", "song.mp3"}));
}

TEST(PendingCopy, ALargeCopyStopsBetweenChunksAndLeavesNothing) {
  TempDir tmp;
  const std::string from = tmp.write("in/big.bin", std::string(40 << 20, 'b'));
  tmp.mkdir("out");
  int asked = 0;
  PendingCopy copy;
  PendingCopy::Options options;
  options.forMove = true;
  // The first question gets 1 < 2, go on; the second 2 < 2, stop. The count of exactly 2 below
  // also shows that nothing is asked after the refusal.
  options.control.goOn = [&] { return ++asked < 2; };
  EXPECT_EQ(copy.prepare(from, tmp / "out", options), ECANCELED);
  EXPECT_EQ(asked, 2) << "asked between chunks, not only at the end";
  EXPECT_EQ(names(tmp / "out"), std::vector<std::string>{});
  // 40 << 20 is 41943040 bytes. Even with forMove set, a cancelled copy leaves the source at full
  // size.
  EXPECT_EQ(lstatOf(from).st_size, 40 << 20);
}

TEST(PathsWithANul, AreRefusedNotCut) {
  TempDir tmp;
  const std::string real = tmp.write("Pa", "x");
  // Cut at the NUL, this path would end in Pa, which exists, so a call that passed it on unchecked
  // would act on the wrong file.
  const std::string withNul = real + std::string(1, '\0') + "rt";
  EXPECT_FALSE(fileExists(withNul));
  EXPECT_EQ(renameNoReplace(withNul, tmp / "other"), EINVAL);
  // Here the target would be cut to x, a free name, and the rename would succeed.
  EXPECT_EQ(renameNoReplace(real, tmp / ("x" + std::string(1, '\0'))), EINVAL);
  EXPECT_EQ(copyFileExclusive(withNul, tmp / "copy"), EINVAL);
  EXPECT_FALSE(createFolderPath(tmp / ("d" + std::string(1, '\0') + "e")));
  EXPECT_TRUE(exists(real));
  EXPECT_EQ(names(tmp.path()), std::vector<std::string>{"Pa"});
}

// --- reading folders and items ---

TEST(DirReader, ReportsEachKindOfEntry) {
  TempDir tmp;
  tmp.write("d/file.txt");
  tmp.mkdir("d/folder");
  tmp.mkdir("elsewhere");
  tmp.write("target.txt");
  ::symlink("../elsewhere", (tmp / "d/folder-link").c_str());
  ::symlink("../target.txt", (tmp / "d/file-link").c_str());
  ::symlink("../missing", (tmp / "d/dangling").c_str());
  ::mkfifo((tmp / "d/pipe").c_str(), 0644);

  std::map<std::string, EntryType> seen;
  DirReader reader(tmp / "d");
  ASSERT_TRUE(reader.isOpen());
  std::string_view name;
  EntryType type{};
  while (reader.next(name, type)) seen.emplace(name, type);

  // Links are sorted by what they lead to, and one that leads nowhere counts as FileLink. The pipe
  // is Other, so a caller can tell it from a file without opening it.
  const std::map<std::string, EntryType> expected = {
      {"file.txt", EntryType::File},
      {"folder", EntryType::Directory},
      {"folder-link", EntryType::DirectoryLink},
      {"file-link", EntryType::FileLink},
      {"dangling", EntryType::FileLink},
      {"pipe", EntryType::Other},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(DirReader(tmp / "missing").isOpen());
}

TEST(QueryItem, ReadsTheItemItself) {
  TempDir tmp;
  const std::string file = tmp.write("f.txt", "12345");
  test::setTimes(file, 1000000000, 1200000000);
  ::symlink("f.txt", (tmp / "link").c_str());

  ItemInfo info;
  ASSERT_TRUE(queryItem(file, info));
  EXPECT_FALSE(info.isDirectory);
  EXPECT_EQ(info.size, 5u);
  EXPECT_EQ(info.accessTime, 1000000000);
  EXPECT_EQ(info.writeTime, 1200000000);
  EXPECT_GT(info.creationTime, 0);

  std::uint64_t size = 0;
  ASSERT_TRUE(querySize(tmp / "link", size));
  EXPECT_EQ(size, 5u);  // the link's own size: the length of "f.txt"
  ASSERT_TRUE(queryItem(tmp.path(), info));
  EXPECT_TRUE(info.isDirectory);
  EXPECT_FALSE(queryItem(tmp / "missing", info));
}

// --- small helpers ---

TEST(FolderHelpers, CreateAndCheck) {
  TempDir tmp;
  EXPECT_TRUE(createFolderPath(tmp / "a/b/c"));
  EXPECT_TRUE(isRealDirectory(tmp / "a/b/c"));
  EXPECT_TRUE(createFolderPath(tmp / "a/b/c/"));  // already there
  const std::string file = tmp.write("f");
  // A file in the place of a folder, as parent or as the last part, makes the call fail, while a
  // folder already there counts as success.
  EXPECT_FALSE(createFolderPath(file + "/x"));
  EXPECT_FALSE(createFolderPath(file));

  ::symlink("a", (tmp / "link").c_str());
  // The link leads to the folder a. directoryExists follows it and isRealDirectory does not, and
  // fileExists accepts the link but not the folder itself.
  EXPECT_TRUE(directoryExists(tmp / "link"));
  EXPECT_FALSE(isRealDirectory(tmp / "link"));
  EXPECT_TRUE(fileExists(tmp / "link"));
  EXPECT_FALSE(fileExists(tmp / "a"));
}

TEST(FolderHelpers, MakeOwnerWritable) {
  TempDir tmp;
  const std::string file = tmp.write("f");
  ::chmod(file.c_str(), 0444);
  makeOwnerWritable(file);
  // 0444 | 0200 is 0644: only the owner gains the write bit.
  EXPECT_EQ(modeOf(file), 0644u);
}

TEST(LocalTime, BreaksDownUtc) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  struct Case {
    std::int64_t t;
    LocalTime want;
  };
  // Fields run year, month, day of week, day, hour, minute, second, with months from 1 and Sunday
  // as 0. So 0 is Thursday (4), 1 January 1970, and 951782400 is Tuesday (2), 29 February 2000, a
  // leap day in a century year.
  for (const Case& c : {Case{0, {1970, 1, 4, 1, 0, 0, 0}}, Case{951782400, {2000, 2, 2, 29, 0, 0, 0}},
                        Case{1700000000, {2023, 11, 2, 14, 22, 13, 20}}}) {
    const auto fields = [](const LocalTime& t) {
      return std::vector<int>{t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second};
    };
    EXPECT_EQ(fields(toLocalTime(c.t)), fields(c.want)) << c.t;
  }
}

TEST(ItemIdentity, EveryRecordedFactMustMatchAndOnlyStableVolumesProve) {
  const std::int64_t t = 1'700'000'000'123'456'789;
  Identity recorded;
  recorded.dev = 8;
  recorded.ino = 100;
  recorded.size = 5;
  recorded.mtimeNs = recorded.ctimeNs = recorded.btimeNs = t;
  // The bits say which values are filled in. Clearing one, as the row without a birth time does,
  // makes that fact unknown, and the answer falls from Same to Unprovable.
  recorded.known =
      Identity::Dev | Identity::Ino | Identity::Size | Identity::Mtime | Identity::Ctime | Identity::Btime;
  VolumeTraits ext4;
  ext4.stableInodes = ext4.wholeSyncReachesDisk = true;
  VolumeTraits stick;
  stick.timeStepNs = 2'000'000'000;
  struct Case {
    const char* label;
    std::function<void(Identity&)> change;
    VolumeTraits volume;
    Match want;
  };
  // In the rounding row (t / 2 s + 1) * 2 s gives 1'700'000'002'000'000'000, the next even second,
  // and still counts as the same item, while a birth time only 1 ns later does not. So a rounded
  // time is told apart from a merely close one.
  const Case cases[] = {
      {"the same item", [](Identity&) {}, ext4, Match::Same},
      {"a reused inode number, born later", [](Identity& n) { n.btimeNs += 1; }, ext4, Match::Different},
      {"rewritten at the same size", [](Identity& n) { n.ctimeNs += 1; }, ext4, Match::Different},
      {"another size", [](Identity& n) { n.size = 6; }, ext4, Match::Different},
      {"another device number (a disk plugged in again)", [](Identity& n) { n.dev = 9; }, ext4,
       Match::Unprovable},
      {"another device number and another size",
       [](Identity& n) {
         n.dev = 9;
         n.size = 1;
       },
       ext4, Match::Different},
      {"a time rounded to 2 s on the way to disk",
       [t](Identity& n) { n.mtimeNs = n.ctimeNs = n.btimeNs = (t / 2'000'000'000 + 1) * 2'000'000'000; },
       ext4, Match::Same},
      {"no birth time now", [](Identity& n) { n.clear(Identity::Btime); }, ext4, Match::Unprovable},
      {"a stick's new numbers after a mount",
       [](Identity& n) {
         n.ino = 7;
         n.dev = 40;
       },
       stick, Match::Unprovable},
      {"a stick's file of another size",
       [](Identity& n) {
         n.ino = 7;
         n.size = 9;
       },
       stick, Match::Different},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Identity now = recorded;
    c.change(now);
    EXPECT_EQ(compareIdentity(recorded, now, c.volume), c.want);
  }
  Identity inodeOnly;
  inodeOnly.ino = 100;
  inodeOnly.known = Identity::Ino;
  EXPECT_EQ(compareIdentity(inodeOnly, recorded, ext4), Match::Unprovable)
      << "an inode number alone proves nothing";
}

TEST(ItemIdentity, OnlyVolumesThatCanVouchForThemselvesAreTrusted) {
  TempDir tmp;
  EXPECT_TRUE(volumeTraitsAt(tmp.path()).stableInodes) << "ext4, xfs, btrfs or tmpfs under the test folder";
  test::SmallTmpfs small(tmp);
  ORVELLA_REQUIRE_TMPFS(small);
  const VolumeTraits t = volumeTraitsAt(small.path());
  EXPECT_TRUE(t.stableInodes && t.wholeSyncReachesDisk);
  EXPECT_EQ(t.timeStepNs, 0);
}

TEST(ItemIdentity, ASourceIsRemovedOnlyWhileItIsWhereAndWhatWasCopied) {
  struct Case {
    const char* label;
    std::function<void(const std::string& path)> meanwhile;
    SourceFate want;
  };
  const Case cases[] = {
      {"untouched", [](const std::string&) {}, SourceFate::Removed},
      {"rewritten at the same size",
       [](const std::string& p) {
         // Opened without O_TRUNC and written in place, so abc becomes Xbc with the same inode and
         // size, and neither of those can give the change away.
         const int fd = ::open(p.c_str(), O_WRONLY);
         ASSERT_EQ(::pwrite(fd, "X", 1, 0), 1);
         ::close(fd);
       },
       SourceFate::Changed},
      {"renamed", [](const std::string& p) { ::rename(p.c_str(), (p + ".2").c_str()); },
       SourceFate::Elsewhere},
      {"replaced by another file",
       [](const std::string& p) {
         ::rename(p.c_str(), (p + ".2").c_str());
         // The path now names a stranger. Removing by path without comparing it with the open file
         // would delete it.
         std::ofstream(p) << "other";
       },
       SourceFate::Elsewhere},
      {"removed", [](const std::string& p) { ::unlink(p.c_str()); }, SourceFate::Vanished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir tmp;
    const std::string p = tmp.write("a.txt", "abc"), copy = tmp.write("copy.txt", "abc");
    // Opened before anything changes, so fd stays with the original file even when its name is
    // moved, taken over or removed. The identity is read through it before meanwhile runs and so
    // describes the file as it was copied.
    const int fd = ::open(p.c_str(), O_RDONLY);
    ItemStat st;
    ASSERT_TRUE(statOpen(fd, st));
    c.meanwhile(p);
    const SourceRemoval r = removeMovedSource(p, fd, identityOf(st, true), copy);
    ::close(fd);
    EXPECT_EQ(static_cast<int>(r.fate), static_cast<int>(c.want));
    const bool keptBytes = c.want != SourceFate::Removed && c.want != SourceFate::Vanished;
    if (keptBytes) {
      EXPECT_TRUE(exists(p) || exists(p + ".2"));
    }
  }
}

}  // namespace
}  // namespace orvella::fs
