// The list files and the settings file as a damaged disk, a careless edit or
// someone with a grudge might leave them: the program starts, lists and
// runs without crashing or hanging, uses nothing it cannot trust, says so
// where it matters, and leaves a file it could not use as it was.
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <random>

#include "settings/settings_store.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

using namespace std::string_literals;

// Bytes of every value, NULs included, the same on every run. The first
// byte is no byte-order mark.
std::string junk(std::size_t size) {
  // A fixed seed and a generator whose output the C++ standard defines give the same bytes on any
  // platform. The size must be at least 1, because the first byte is overwritten at the end.
  std::mt19937 random(20240611);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  bytes[0] = 'j';
  return bytes;
}

// Good for ASCII only: a character becomes its own byte and then a zero, so "/" is 2F 00. With the
// mark, FF FE goes first.
std::string utf16le(std::string_view ascii, bool mark) {
  std::string out = mark ? "\xFF\xFE" : "";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// Puts the damaged file in place.
using Make = std::function<void(const std::string& path)>;

// The content moves into the returned function, so a case table can hold it until its turn. The
// stream is a temporary that closes at the end of its statement, so the file is complete before
// the program opens it.
Make bytes(std::string content) {
  return [content = std::move(content)](const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  };
}

// Nobody writes to this pipe, so a plain open for reading would wait for ever: a program that did
// not look at the kind of file first would hang here.
Make pipe() {
  return [](const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  };
}

// The target need not exist, which allows a dangling link or one that points to itself.
Make linkTo(std::string target) {
  return [target = std::move(target)](const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::create_symlink(target, path);
  };
}

// The tests put a damaged file in place, start the program over it and compare what was loaded and
// what the person was told. startWith() does the first half for the tests built on case tables;
// sources() and told() read the outcome.
class DamagedFilesTest : public WindowTest {
 protected:
  std::string listFile() const { return dataFolder() + "Folderlist.txt"; }
  std::string wordFile() const { return dataFolder() + "Wordfilter.txt"; }
  std::string confFile() const { return home / "orvella.conf"; }

  // A program start over `make`'s file in place of `path`.
  void startWith(const std::string& path, const Make& make) {
    // Window and settings go first, so nothing left from the previous case can write over the
    // damaged file once it is in place.
    window.reset();
    settings.reset();
    std::error_code ec;
    // remove() takes away a link itself and not its target, so the cases that link to /dev/zero or
    // to a folder leave those alone.
    std::filesystem::remove(path, ec);
    make(path);
    desktop.boxes.clear();
    open();
    start();
  }
  std::vector<std::string> sources() const {
    std::vector<std::string> r;
    for (int i = 0; i < window->runView().sourceCount(); ++i) r.push_back(window->runView().sourceAt(i));
    return r;
  }
  // The only box shown, or "" when none was.
  std::string told() const {
    EXPECT_LE(desktop.boxes.size(), 1u);
    return desktop.boxes.empty() ? std::string() : desktop.boxes.front().text;
  }
};

TEST_F(DamagedFilesTest, LoadLastListUsesOnlyWhatADamagedListFileStillHolds) {
  const std::string photos = home.mkdir("src/photos/2014");
  const std::string above = home / "src";
  std::string lines = junk(64 << 10);
  std::replace(lines.begin(), lines.end(), '/', '.');  // no junk line is an absolute path
  lines += "\r\n";
  // The appended line end completes the last junk line, so none counts as cut short and the number
  // of newlines is the number of lines the message has to give.
  const auto junkLines = std::count(lines.begin(), lines.end(), '\n');
  // PATH_MAX includes the terminating NUL, so the longest path is one byte shorter: the slash and
  // PATH_MAX - 2 letters. On Linux, where it is 4096, that makes 4095 bytes, and the "b" added in
  // a case below is one too many.
  const std::string longest = "/" + std::string(PATH_MAX - 2, 'a');
  const std::string unreadable = "The saved source list could not be read: ";

  struct Case {
    const char* what;
    Make make;
    std::vector<std::string> listed;
    std::string told;
  };
  // Unmarked UTF-16 turns one line into two skipped ones: its newline is 0A 00, so the first piece
  // ends at 0A and, full of zero bytes, counts as not absolute, while the zero left over forms a
  // last line without an end. With every reason at once, "rel" is not absolute, the second line is
  // two bytes too long and "/cut" has no line end, so three are skipped and the one good folder is
  // listed.
  const Case cases[] = {
      // Cut in the middle of a line that named a folder below an existing one.
      {"cut short",
       bytes(photos + "\r\n" + above),
       {photos},
       "1 line of the saved source list was skipped: the file ends in the middle of it."},
      {"binary junk",
       bytes(lines),
       {},
       std::to_string(junkLines) +
           " lines of the saved source list were skipped: they are not absolute paths."},
      {"UTF-16 with its mark", bytes(utf16le(photos + "\r\n", true)), {photos}, ""},
      {"UTF-16 without a mark",
       bytes(utf16le(photos + "\r\n", false)),
       {},
       "2 lines of the saved source list were skipped: 1 not absolute, the last one cut short."},
      {"an 8 MB line",
       bytes("/" + std::string(8 << 20, 'a') + "\r\n" + photos + "\r\n"),
       {photos},
       "1 line of the saved source list was skipped: it is too long for a path."},
      {"longest path and one byte more",
       bytes(longest + "\r\n" + longest + "b\r\n"),
       {longest},
       "1 line of the saved source list was skipped: it is too long for a path."},
      {"every reason at once",
       bytes("rel\r\n" + longest + "bb\r\n" + photos + "\r\n/cut"),
       {photos},
       "3 lines of the saved source list were skipped: 1 not absolute, 1 too long for a path, the last one "
       "cut short."},
      // Listed as written: the person sees where it leads.
      {"dots inside", bytes(photos + "/../2014\r\n"), {photos + "/../2014"}, ""},
      {"a pipe", pipe(), {}, unreadable + "\"" + listFile() + "\" is not a regular file."},
      {"a device", linkTo("/dev/zero"), {}, unreadable + "\"" + listFile() + "\" is not a regular file."},
      {"a folder behind a link",
       linkTo(photos),
       {},
       unreadable + "\"" + listFile() + "\" is not a regular file."},
      {"a dangling link",
       linkTo(home / "gone"),
       {},
       unreadable + "Cannot open file \"" + listFile() + "\". No such file or directory"},
      // The system's own words for why it cannot be read.
      {"a link to itself",
       linkTo(listFile()),
       {},
       unreadable + "Cannot open file \"" + listFile() + "\". Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(listFile(), c.make);
    // Nothing is said about the list file until it is asked for, so even an unreadable one leaves
    // the start quiet and the button on offer.
    ASSERT_TRUE(desktop.boxes.empty());
    ASSERT_FALSE(child<QPushButton>(kLoadLastListButton)->isHidden());
    child<QPushButton>(kLoadLastListButton)->click();
    EXPECT_EQ(sources(), c.listed);
    EXPECT_EQ(told(), c.told);
  }
}

TEST_F(DamagedFilesTest, AHundredMegabyteLineIsSkippedQuickly) {
  const std::string photos = home.mkdir("photos");
  home.write("Quenbrook/Orvella/Folderlist.txt",
             "/" + std::string(100 << 20, 'a') + "\r\n" + photos + "\r\n");
  open();
  start();
  // Timing starts once the file is written and the program is up, so the limit covers the load
  // alone. A steady clock does not jump when the system time is set.
  const auto begun = std::chrono::steady_clock::now();
  child<QPushButton>(kLoadLastListButton)->click();
  QApplication::processEvents();
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
  EXPECT_EQ(sources(), (std::vector<std::string>{photos}));
  EXPECT_EQ(told(), "1 line of the saved source list was skipped: it is too long for a path.");
}

// The word list is one folder name a line. One that cannot be that is not
// loaded, and not saved over at the close either.
TEST_F(DamagedFilesTest, StartUpLoadsOnlyAWordListThatIsOne) {
  const std::string notText =
      "The saved word list \"" + wordFile() + "\" was not loaded: it is not a text file.";
  const std::string unreadable = "The saved word list could not be read: ";
  struct Case {
    const char* what;
    Make make;
    std::vector<std::string> words;
    std::string told;
  };
  const Case cases[] = {
      {"cut short", bytes("tree\r\nsto"), {"tree", "sto"}, ""},
      {"binary junk", bytes(junk(64 << 10)), {}, notText},
      {"UTF-16 with its mark", bytes(utf16le("tree\r\nstone\r\n", true)), {"tree", "stone"}, ""},
      {"UTF-16 without a mark", bytes(utf16le("tree\r\nstone\r\n", false)), {}, notText},
      {"an 8 MB line",
       bytes("tree\r\n" + std::string(8 << 20, 'a') + "\r\n"),
       {},
       "The saved word list \"" + wordFile() +
           "\" was not loaded: line 2 is longer than a folder name can be."},
      {"longest name", bytes(std::string(NAME_MAX, 'a') + "\r\n"), {std::string(NAME_MAX, 'a')}, ""},
      {"one byte more",
       bytes(std::string(NAME_MAX + 1, 'a') + "\r\n"),
       {},
       "The saved word list \"" + wordFile() +
           "\" was not loaded: line 1 is longer than a folder name can be."},
      {"a pipe", pipe(), {}, unreadable + "\"" + wordFile() + "\" is not a regular file."},
      {"a device", linkTo("/dev/zero"), {}, unreadable + "\"" + wordFile() + "\" is not a regular file."},
      {"a dangling link",
       linkTo(home / "gone"),
       {},
       unreadable + "Cannot open file \"" + wordFile() + "\". No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(wordFile(), c.make);
    EXPECT_EQ(window->runView().wordLines(), c.words);
    EXPECT_EQ(told(), c.told);
    if (!desktop.boxes.empty()) {
      EXPECT_EQ(desktop.boxes[0].caption, "Information");
      EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Warning);
    }
    // Only refused lists go on from here; one that was loaded may be saved again at the close, so
    // its file is not held to staying the same.
    if (c.told.empty()) continue;
    struct stat before {};
    // lstat() describes a link itself, so a dangling link can be compared before and after like
    // any other entry.
    ASSERT_EQ(::lstat(wordFile().c_str(), &before), 0);
    // Reading the pipe would block and /dev/zero never ends, so only a regular file has its
    // content kept for the comparison.
    const std::string content = S_ISREG(before.st_mode) ? readFile(wordFile()) : std::string();
    ASSERT_TRUE(closeWindow());
    struct stat after {};
    ASSERT_EQ(::lstat(wordFile().c_str(), &after), 0);
    // A new file renamed over the old one would have another inode number, while one rewritten in
    // place would keep the number and change its content, so both are compared.
    EXPECT_EQ(after.st_ino, before.st_ino) << "left as it was";
    if (S_ISREG(after.st_mode)) {
      EXPECT_EQ(readFile(wordFile()), content);
    }
  }
}

TEST_F(DamagedFilesTest, StartUpUsesWhatADamagedSettingsFileStillHolds) {
  const QString music = QString::fromLatin1(kCategoryDefaultLists[0]);
  const std::string damaged = "Some values in the settings file are damaged and were not used: ";
  struct Case {
    const char* what;
    std::string conf;
    const char* otherName;
    const char* otherList;
    QString musicList;
    std::vector<std::string> history;
    std::string told;
  };
  // A file cut inside a value looks like a whole one, so "Music=mp" is used as it stands. Where no
  // known key can be made out the defaults apply without a message; a known key with an unusable
  // value is named. "Archives zip" splits at the space into name and list. Folder0 is longer than
  // PATH_MAX allows and Folder2 holds an escaped NUL, so the history closes up to Folder1 and
  // Folder3.
  const Case cases[] = {
      {"cut short",
       "[General]\nFolder0=/srv/a\nOthertype1=Archives zip\nMusic=mp",
       "Archives",
       "zip",
       QStringLiteral("mp"),
       {"/srv/a"},
       ""},
      {"cut in a section name", "[Gen\nOthertype1=Archives zip\n", "", "", music, {}, ""},
      {"binary junk", junk(64 << 10), "", "", music, {}, ""},
      {"UTF-16 with its mark", utf16le("[General]\nOthertype1=Archives zip\n", true), "", "", music, {}, ""},
      {"UTF-16 without a mark",
       utf16le("[General]\nOthertype1=Archives zip\n", false),
       "",
       "",
       music,
       {},
       ""},
      {"an 8 MB list",
       "[General]\nOthertype1=Archives zip\nMusic=" + std::string(8 << 20, 'a') + "\n",
       "Archives",
       "zip",
       music,
       {},
       damaged + "Music."},
      {"an 8 MB other type",
       "[General]\nOthertype2=Big zip\nOthertype1=Big " + std::string(8 << 20, 'a') + "\n",
       "",
       "",
       music,
       {},
       damaged + "Othertype1."},
      {"a time type no list has",
       "[General]\nTimetype=Date Taken\nOthertype1=Archives zip\n",
       "Archives",
       "zip",
       music,
       {},
       damaged + "Timetype."},
      {"locations no path can be",
       "[General]\nFolder0=/" + std::string(PATH_MAX, 'a') +
           "\nFolder1=/srv/a\nFolder2=/srv\\0/b\nFolder3=/srv/c\n",
       "",
       "",
       music,
       {"/srv/a", "/srv/c"},
       damaged + "Folder0, Folder2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startWith(confFile(), bytes(c.conf));
    EXPECT_EQ(child<QLineEdit>(kOther1Name)->text(), QString::fromLatin1(c.otherName));
    EXPECT_EQ(child<QLineEdit>(kOther1List)->text(), QString::fromLatin1(c.otherList));
    EXPECT_EQ(child<QCheckBox>(kMusicBox)->toolTip(), c.musicList);
    std::vector<std::string> history;
    auto* location = child<QComboBox>(kResultLocation);
    for (int i = 0; i < location->count(); ++i) history.push_back(location->itemText(i).toStdString());
    EXPECT_EQ(history, c.history);
    EXPECT_EQ(child<QComboBox>(kTimeKindList)->currentText(), QStringLiteral("Last Write Time"));
    EXPECT_EQ(told(), c.told);
  }
}

TEST_F(DamagedFilesTest, AnOversizedStoredValueIsLeftInTheFileAtTheClose) {
  const std::string big = "Big " + std::string(1 << 20, 'a');
  settings->writeString("Othertype1", big);
  settings->writeString("Music", std::string(1 << 20, 'b'));
  settings->sync();
  open();
  start();
  EXPECT_EQ(told(), "Some values in the settings file are damaged and were not used: Music, Othertype1.");
  // Another choice is changed so that the close has something to save: the huge value then stays
  // because it is left alone, not because nothing was written.
  child<QLineEdit>(kOther2Name)->setText(QStringLiteral("Raw"));
  child<QLineEdit>(kOther2List)->setText(QStringLiteral("nef"));
  ASSERT_TRUE(closeWindow());
  EXPECT_EQ(settings->readString("Othertype1"), big);
  EXPECT_EQ(settings->readString("Othertype2"), "Raw nef");
}

// Only the category captions and the "Other:" names become folders; what a
// stored list holds only decides which files go there.
TEST_F(DamagedFilesTest, JunkInStoredListsNeverBecomesAFolderName) {
  // The s suffix keeps the NUL at the end; made from a plain literal the string would stop before
  // it.
  settings->writeString("Music", "mp3;\x01\x02;a/b;..;\x7f;\0"s);
  settings->writeString("Othertype1", "Junk \x01;a/b;..;OGG;\0"s);
  settings->sync();
  const std::string song = home.write("in/song.mp3", "music");
  const std::string tune = home.write("in/tune.ogg", "tune");
  open();
  start();
  EXPECT_TRUE(desktop.boxes.empty());
  selectNode("by file type");
  // The every-type box adds the folder level by extension, hence "Music files/mp3/song.mp3" and
  // not "Music files/song.mp3".
  for (const char* box : {kMusicBox, kOther1Box, kEveryTypeBox}) child<QCheckBox>(box)->click();
  desktop.folders = {home / "in"};
  child<QAbstractButton>(kAddFolderButton)->click();
  window->runView().setLocationText(home / "sorted");
  desktop.answers = {MsgResult::Yes, MsgResult::No};  // run now; do not open the result
  child<QAbstractButton>(kRunButton)->click();
  // The whole tree is compared, folders included, so one made from a stored "a/b" would show up.
  // "OGG" in the stored list still matches tune.ogg.
  EXPECT_EQ(listTree(home / "sorted"),
            (std::vector<std::string>{"Junk/", "Junk/ogg/", "Junk/ogg/tune.ogg", "Music files/",
                                      "Music files/mp3/", "Music files/mp3/song.mp3"}));
}

}  // namespace
}  // namespace orvella::test
