/*
 * Runs SettingsStore against a settings file and a data folder in a temporary home, and checks
 * what one start of the program leaves for the next. Most tests write through the store, the raw
 * backend or plain files, call restart, and compare what the new store reads. Two pairs of calls
 * are covered: save and load carry the shutdown and startup values, saveChoices and loadChoices a
 * whole OptionSet. Both pairs share stored places such as Othertype1, Wordfilter.txt and
 * Folderlist.txt, so a change to one form can break the other pair.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/line_file.h"
#include "platform/qt_settings_backend.h"
#include "support/temp_dir.h"

namespace orvella {
namespace {

using test::exists;

// Members are initialised in the order they stand, and the later ones need the earlier: the paths
// need home, the store needs the backend. Destruction runs backwards, so the store goes before its
// backend and the folder goes last. GoogleTest builds a new fixture for each test, so nothing
// carries over.
struct StoreFixture : ::testing::Test {
  test::TempDir home;
  std::string settingsFile = home / "orvella.conf";
  std::unique_ptr<QtSettingsBackend> backend = std::make_unique<QtSettingsBackend>(settingsFile);
  std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(*backend);
  std::string data = SettingsStore::prepareDataFolder(home / "share");

  // A new start of the program on the same home.
  void restart() {
    // The store was built on *backend, so it has to go before that object is replaced.
    store.reset();
    backend = std::make_unique<QtSettingsBackend>(settingsFile);
    store = std::make_unique<SettingsStore>(*backend);
  }
  // Writes past the store, straight to the backend, so a test can leave more entries than save
  // would keep, or a gap. The default skip of -1 matches no n, since n starts at 0.
  void storeHistory(int count, int skip = -1) {
    for (int n = 0; n < count; ++n) {
      if (n != skip) backend->writeString("Folder" + std::to_string(n), "/loc" + std::to_string(n));
    }
    backend->sync();
  }
};

TEST_F(StoreFixture, FirstStartLoadsNothingAndMakesBothFolderLevels) {
  // The path comes back with a closing slash; other tests rely on it when they append a file name,
  // as in data + "undo.udo".
  EXPECT_EQ(data, home / "share/Quenbrook/Orvella/");
  EXPECT_TRUE(exists(home / "share/Quenbrook/Orvella"));
  EXPECT_EQ(SettingsStore::prepareDataFolder(home / "share/"), data) << "no second slash";
  // Has to be checked before load, which makes the file; constructing the backend and the store
  // has not made it.
  ASSERT_FALSE(exists(settingsFile));
  const StartupValues v = store->load(data);
  EXPECT_TRUE(exists(settingsFile)) << "the key is made, empty";
  EXPECT_EQ(test::readFile(settingsFile), "");
  // No value means nothing is stored, which differs from a stored empty list.
  for (const auto& list : v.categoryLists) EXPECT_FALSE(list.has_value());
  EXPECT_FALSE(v.other1 || v.other2 || v.customType || v.words);
  EXPECT_TRUE(v.history.empty());
  EXPECT_FALSE(v.undoExists);
  EXPECT_FALSE(v.folderListExists);
}

TEST_F(StoreFixture, HistoryRules) {
  storeHistory(12);
  StartupValues v = store->load(data);
  ASSERT_EQ(v.history.size(), 10u);
  EXPECT_EQ(v.history.front(), "/loc0");
  // load also tidies: of Folder0 to Folder11 it returns the first ten and deletes the two beyond
  // them from the backend.
  EXPECT_FALSE(backend->valueExists("Folder10"));
  EXPECT_FALSE(backend->valueExists("Folder11"));

  // Fifteen at shutdown: the first ten are kept.
  ShutdownValues s;
  for (int i = 0; i < 15; ++i) s.history.push_back("/new" + std::to_string(i));
  store->save(s, data);
  restart();
  v = store->load(data);
  ASSERT_EQ(v.history.size(), 10u);
  // Index 9 shows which end was cut: had the last ten been kept, /new14 would stand here.
  EXPECT_EQ(v.history[9], "/new9");

  // Emptied by the user: every value goes.
  store->save(ShutdownValues{}, data);
  restart();
  EXPECT_TRUE(store->load(data).history.empty());
  EXPECT_FALSE(backend->valueExists("Folder0"));
}

TEST_F(StoreFixture, HistoryWithAGapStopsAtTheGap) {
  storeHistory(4, 2);  // Folder0, 1, 3
  StartupValues v = store->load(data);
  EXPECT_EQ(v.history, (std::vector<std::string>{"/loc0", "/loc1"}));
  ShutdownValues s;
  // Only the two entries that were read are saved back. Folder2 is still missing when the save
  // clears old values, so Folder3, which load did not return, stays stored.
  s.history = v.history;
  store->save(s, data);
  restart();
  EXPECT_TRUE(backend->valueExists("Folder3")) << "the deletion stops at the missing Folder2";
}

TEST_F(StoreFixture, OtherTypesSplitAtTheFirstBlank) {
  struct Case {
    const char* stored;
    const char* name;
    const char* list;
  };
  // Text without a blank is all list and has no name. With several blanks only the first one
  // splits, so "My Docs abc" gives "My" and "Docs abc".
  for (const Case& c : {Case{"Archives zip;7z", "Archives", "zip;7z"}, Case{"zip;7z", "", "zip;7z"},
                        Case{"My Docs abc", "My", "Docs abc"}, Case{"Name ", "Name", ""}}) {
    const OtherType t = SettingsStore::splitOtherType(c.stored);
    EXPECT_EQ(t.name, c.name) << c.stored;
    EXPECT_EQ(t.list, c.list) << c.stored;
  }
}

// Names without a blank keep the form earlier versions wrote and read; a
// name with one is quoted, which no earlier name could be (a quote is refused
// in folder names), so every name comes back whole.
TEST_F(StoreFixture, OtherTypesComeBackWholeWhateverTheirBlanks) {
  struct Case {
    const char* name;
    const char* list;
    const char* stored;
  };
  // The blank after the name is written even when the list is empty. Without it "Raw" would be
  // read back as a list with no name, just as "zip;7z" is.
  const Case cases[] = {
      {"Archives", "zip;7z", "Archives zip;7z"}, {"Raw", "", "Raw "},
      {"My Music", "mp3", "\"My Music\" mp3"},   {"My Docs", "", "\"My Docs\" "},
      {" Raw", "nef", "\" Raw\" nef"},           {"a  b ", "x y", "\"a  b \" x y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(SettingsStore::joinOtherType({c.name, c.list}), c.stored);
    ShutdownValues s;
    s.other2 = {c.name, c.list};
    store->save(s, data);
    restart();
    const StartupValues v = store->load(data);
    // Stops the test here, because the next lines dereference the optional.
    ASSERT_TRUE(v.other2.has_value());
    EXPECT_EQ(v.other2->name, c.name);
    EXPECT_EQ(v.other2->list, c.list);
  }
  // What looks half like the quoted form is read the earlier way.
  struct Legacy {
    const char* stored;
    const char* name;
    const char* list;
  };
  // The quoted form needs a closing quote followed by a blank. The first case has no blank after
  // it, the second no closing quote, and the third has b right after the quote, so each falls back
  // to the split at the first blank.
  for (const Legacy& c :
       {Legacy{"\"abc\"", "", "\"abc\""}, Legacy{"\"a b", "\"a", "b"}, Legacy{"\"a\"b c", "\"a\"b", "c"}}) {
    const OtherType t = SettingsStore::splitOtherType(c.stored);
    EXPECT_EQ(t.name, c.name) << c.stored;
    EXPECT_EQ(t.list, c.list) << c.stored;
  }
}

TEST_F(StoreFixture, WhatThePersonEmptiedIsRemoved) {
  ShutdownValues s;
  s.other1 = {"Archives", "zip;7z"};
  s.other2 = {"Raw", "nef"};
  s.words = {"Trip"};
  s.customPresetShown = true;
  s.filterChecked = true;
  s.filterText = "abc;def";
  store->save(s, data);
  restart();

  // The Cleared flags are what remove a stored value; an empty field by itself does not.
  ShutdownValues emptied;
  emptied.other1Cleared = true;
  emptied.wordsCleared = true;
  emptied.customTypeCleared = true;
  emptied.other2 = {"", "kept"};  // an empty name that was not emptied by the person
  store->save(emptied, data);
  restart();
  const StartupValues v = store->load(data);
  EXPECT_FALSE(v.other1.has_value());
  EXPECT_FALSE(v.words.has_value());
  // Clearing the words removes the file itself instead of leaving an empty one.
  EXPECT_FALSE(exists(data + "Wordfilter.txt"));
  EXPECT_FALSE(v.customType.has_value());
  ASSERT_TRUE(v.other2.has_value());
  // Without its flag the empty name makes save skip the whole entry, so the new list "kept" is
  // dropped along with it and the old pair stays.
  EXPECT_EQ(v.other2->name, "Raw");
  EXPECT_EQ(v.other2->list, "nef");
}

TEST_F(StoreFixture, EmptyInputNeverOverwritesWhatWasStored) {
  ShutdownValues s;
  s.other1 = {"Archives", "zip;7z"};
  // The empty word in the middle must come back as a line of its own, and the sources below are
  // out of order so that sorting would show.
  s.words = {"Trip", "", "2014"};
  s.sources = {"/b", "/a"};
  s.customPresetShown = true;
  s.filterChecked = true;
  s.filterText = "abc;def";
  store->save(s, data);
  restart();
  // No Cleared flag is set here, so the stored values stay. The history follows another rule: an
  // empty one deletes its values, as HistoryRules shows.
  store->save(ShutdownValues{}, data);  // everything empty now
  restart();
  const StartupValues v = store->load(data);
  ASSERT_TRUE(v.other1.has_value());
  EXPECT_EQ(v.other1->name, "Archives");
  EXPECT_EQ(v.other1->list, "zip;7z");
  EXPECT_EQ(v.words, (std::vector<std::string>{"Trip", "", "2014"}));
  EXPECT_EQ(v.customType, "abc;def");
  EXPECT_TRUE(v.folderListExists);
  std::vector<std::string> sources;
  ASSERT_TRUE(lines::load(data + "Folderlist.txt", sources));
  EXPECT_EQ(sources, (std::vector<std::string>{"/b", "/a"}));
}

TEST_F(StoreFixture, CustomTypeNeedsPresetFilterAndText) {
  ShutdownValues s;
  // Preset and text are both given, so the unchecked filter alone must keep the value from being
  // written.
  s.customPresetShown = true;
  s.filterChecked = false;
  s.filterText = "abc";
  store->save(s, data);
  EXPECT_FALSE(backend->valueExists("Customtype"));
}

// A changed category list must survive a crash: it is in the file before
// the next value is written.
TEST_F(StoreFixture, WriteSettingReachesTheFileAtOnce) {
  store->WriteSetting("Vedio", "mkv;webm");
  // The file is read with the backend still open and no sync from the test, so WriteSetting has to
  // flush by itself; QSettings may otherwise hold a change back for a while.
  EXPECT_NE(test::readFile(settingsFile).find("mkv;webm"), std::string::npos);
}

TEST_F(StoreFixture, CategoryListsAndJournalPresence) {
  store->WriteSetting("Music", "");
  store->WriteSetting("Image", "jpg");
  restart();
  lines::save(data + "undo.udo", {"Move Mode"});
  const StartupValues v = store->load(data);
  // Compared with an empty string and not with a missing value: load must keep the two apart, or a
  // list the user emptied would turn back into the default.
  EXPECT_EQ(v.categoryLists[0], std::string()) << "an empty stored list stays empty";
  EXPECT_EQ(v.categoryLists[1], "jpg");
  EXPECT_FALSE(v.categoryLists[2].has_value());
  EXPECT_TRUE(v.undoExists);
}

// A first start offers today's common extensions; a list the settings file
// holds, however short or old, is used and kept exactly as it is.
TEST_F(StoreFixture, StoredListsStayAsTheyAreAndMissingOnesAreTodays) {
  {
    // The inner block closes the stream before restart opens the file. QSettings keeps keys
    // without a group under [General], and the quotes around the list are not part of its value.
    std::ofstream file(settingsFile);
    file << "[General]\nMusic=\"mp3;wma;wav\"\nVedio=avi\nDocument=\n";
  }
  restart();
  std::vector<OptionProblem> problems;
  OptionSet set = store->loadChoices(data, problems);
  EXPECT_TRUE(problems.empty());
  struct Case {
    TypeCategoryIndex category;
    std::string list;
  };
  for (const Case& c :
       {Case{Music, "mp3;wma;wav"}, Case{Video, "avi"}, Case{Document, ""},
        Case{Image, kCategoryDefaultLists[Image]}, Case{Program, kCategoryDefaultLists[Program]}}) {
    EXPECT_EQ(set.engine.categories[c.category].list, c.list) << c.category;
  }
  // Semicolons around both the list and the extension make only whole entries match, the first and
  // last included.
  for (const char* ext : {"heic", "webp", "cr3", "dng", "raf"})
    EXPECT_NE((";" + set.engine.categories[Image].list + ";").find(std::string(";") + ext + ";"),
              std::string::npos)
        << ext;
  for (const char* ext : {"7z", "zst", "deb"})
    EXPECT_NE((";" + set.engine.categories[Program].list + ";").find(std::string(";") + ext + ";"),
              std::string::npos)
        << ext;

  // Kept again, nothing of them changes, and no list is written for them.
  const std::string before = test::readFile(settingsFile);
  store->saveChoices(set, data);
  restart();
  // Defaults that were merely in use must not be written, or they would count as stored lists from
  // then on.
  for (const char* name : {"Image", "Program"}) EXPECT_FALSE(backend->valueExists(name)) << name;
  EXPECT_EQ(backend->readString("Music"), "mp3;wma;wav");
  EXPECT_EQ(backend->readString("Vedio"), "avi");
  EXPECT_EQ(backend->readString("Document"), "");
  EXPECT_NE(test::readFile(settingsFile), before) << "the other choices were kept beside them";
}

// The choices of the last use, as a command line run reads them: no window,
// no application object.
TEST_F(StoreFixture, AFreshAccountHasTheDefaultChoicesAndIsLeftAsItWas) {
  std::vector<OptionProblem> problems;
  const OptionSet set = store->loadChoices(data, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(differingOptions(set, OptionSet::defaults()), std::vector<std::string>{});
  // Here loadChoices differs from load, which creates the file on a first start.
  EXPECT_FALSE(exists(settingsFile)) << "reading makes nothing";
}

TEST_F(StoreFixture, ChoicesComeBackAndEarlierValuesKeepTheirNamesAndForms) {
  OptionSet set = OptionSet::defaults();
  set.condition = "type";
  set.engine.categories[Image].list = "jpg;heic";
  set.engine.categories[Other1] = {true, "My Raw", "nef;cr2"};
  set.engine.fileTimeKind = 3;
  set.engine.words = {"Trip", "", "2014"};
  set.engine.byWeek = true;
  set.engine.sizeUnit = "MB";
  set.engine.keepCompanions = false;
  set.engine.identical = EngineOptions::Identical::Skip;
  // A backslash and a line break, to test the escaping: the five characters are stored as seven,
  // with the backslash doubled and the break written as a backslash and n.
  set.engine.typeFilterList = "a\\b\nc";
  // The byte FF is not valid UTF-8, yet the path must come back byte for byte.
  set.sources = {"/srv/b", "/srv/\xFF"};
  set.location = "/srv/sorted";
  store->saveChoices(set, data);

  // Where earlier versions look for them, in their forms.
  EXPECT_EQ(backend->readString("Image"), "jpg;heic");
  EXPECT_FALSE(backend->valueExists("Music")) << "an unchanged list is not written";
  EXPECT_EQ(backend->readString("Othertype1"), "\"My Raw\" nef;cr2");
  EXPECT_EQ(backend->readString("Timetype"), "3");
  // Each line ends in CR LF, the last one too, so the empty word is a bare CR LF.
  EXPECT_EQ(test::readFile(data + "Wordfilter.txt"), "Trip\r\n\r\n2014\r\n");
  EXPECT_EQ(test::readFile(data + "Folderlist.txt"), "/srv/b\r\n/srv/\xFF\r\n");
  // The rest beside them, in the profile's text forms.
  EXPECT_EQ(backend->readString("Choices/Condition"), "type");
  EXPECT_EQ(backend->readString("Choices/Date.ByWeek"), "true");
  EXPECT_EQ(backend->readString("Choices/Options.Companions"), "false");
  EXPECT_EQ(backend->readString("Choices/Options.Identical"), "skip");
  EXPECT_EQ(backend->readString("Choices/Filter.List"), "a\\\\b\\nc");
  // Lists and sources have their own places above; a second copy under Choices could disagree with
  // them.
  EXPECT_FALSE(backend->valueExists("Choices/Type.Image.List"));
  EXPECT_FALSE(backend->valueExists("Choices/Sources"));

  restart();
  std::vector<OptionProblem> problems;
  const OptionSet back = store->loadChoices(data, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(differingOptions(set, back), std::vector<std::string>{});
  EXPECT_EQ(back.sources, set.sources);

  // Empty input never overwrites a stored "Other:" type, word list or source list.
  OptionSet emptied = back;
  emptied.engine.categories[Other1] = {false, "", ""};
  emptied.engine.words.clear();
  emptied.sources.clear();
  store->saveChoices(emptied, data);
  restart();
  const OptionSet kept = store->loadChoices(data, problems);
  // The emptied name, list, words and sources were all skipped by the save, so only the check
  // mark, which is always a real choice, has changed.
  EXPECT_EQ(differingOptions(back, kept), (std::vector<std::string>{"Type.Other1.Checked"}));
}

// Values that were not written by this program: each passed over and
// named, the others used, nothing in the file changed by reading.
TEST_F(StoreFixture, DamagedStoredChoicesArePassedOverOneByOne) {
  backend->writeString("Choices/Size.Step", "250");
  backend->writeString("Choices/Date.ByWeek", "sometimes");
  backend->writeString("Choices/Location", "/a\\x00b");
  backend->writeString("Choices/Options.Identical", "overwrite");
  // An unknown key is passed over silently: it is not among the six problems counted below.
  backend->writeString("Choices/Cloud.Account", "me");  // a later version's
  // The name is refused but the list after it is still used, so only Type.Other2.List differs from
  // the defaults.
  backend->writeString("Othertype2", "a:b zip");
  backend->writeString("Music", std::string(1 << 20, 'b'));
  backend->writeString("Folder0", "/kept");
  backend->sync();
  // "relative" is not a full path and "/cut" lacks its line end, so both are dropped and reported
  // together as one problem.
  home.write("share/Quenbrook/Orvella/Folderlist.txt", "/a\r\nrelative\r\n/b\r\n/cut");
  restart();
  std::vector<OptionProblem> problems;
  const OptionSet set = store->loadChoices(data, problems);
  EXPECT_EQ(set.engine.sizeStep, 250);
  EXPECT_EQ(set.engine.categories[Other2].list, "zip");
  EXPECT_EQ(differingOptions(OptionSet::defaults(), set),
            (std::vector<std::string>{"Type.Other2.List", "Size.Step", "Sources"}));
  EXPECT_EQ(set.sources, (std::vector<std::string>{"/a", "/b"}));
  std::string told;
  for (const OptionProblem& p : problems) told += p.text + "\n";
  for (const char* part : {"Music", "\"Other:\"", "Date.ByWeek", "Location", "Options.Identical",
                           "2 lines of the saved source list"}) {
    EXPECT_NE(told.find(part), std::string::npos) << part << " in:\n" << told;
  }
  EXPECT_EQ(problems.size(), 6u) << told;
  // The refused list of 1,048,576 characters is still stored in full; reading does not repair or
  // delete it.
  EXPECT_EQ(backend->readString("Music").size(), 1u << 20);
  EXPECT_EQ(backend->readString("Folder0"), "/kept");
}

}  // namespace
}  // namespace orvella
