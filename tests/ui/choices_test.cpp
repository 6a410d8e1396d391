// Every choice of the window kept from one use to the next, and saved and
// loaded as profiles: through the real window, its real settings file and
// real profile files in a temporary home.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

#include "settings/settings_store.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

using Keys = std::vector<std::string>;

// The tests compare whole option sets: differingOptions() gives the keys that differ, so Keys{}
// means two sets agree and a failure names the lost choice. Window, settings file and profile
// files are read separately, which tells a choice kept in memory from one that reached the disk.
class ChoicesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    start();
    showWindow();
  }

  // A choice changed in every region, as the person makes it.
  void changeEverything() {
    // The node picked last, "by file number", becomes the condition in force, and the restart test
    // expects the tree to come back to it.
    selectNode("by file name");
    child<QAbstractButton>(kWordListButton)->click();
    child<QSpinBox>(kLetterCountUpDown)->setValue(3);
    child<QPlainTextEdit>(kWordList)->setPlainText(QStringLiteral("alpha\n\nbeta"));
    selectNode("by file type");
    // click() toggles, so this method counts on a window still at its defaults; a second call
    // would turn check boxes back.
    for (const char* box : {kVideoBox, kEveryTypeBox, kOther2Box}) child<QAbstractButton>(box)->click();
    child<QLineEdit>(kOther2Name)->setText(QStringLiteral("My Raw"));
    child<QLineEdit>(kOther2List)->setText(QStringLiteral("nef;cr2"));
    selectNode("by file size");
    child<QSpinBox>(kSizeStepUpDown)->setValue(250);
    child<QComboBox>(kSizeUnitList)->setCurrentIndex(3);
    selectNode("by file date");
    for (const char* box : {kByWeekBox, kByHourBox, kWithMinuteBox, kAbbrMonthBox, kGroupedBox}) {
      child<QAbstractButton>(box)->click();
    }
    child<QComboBox>(kTimeKindList)->setCurrentIndex(0);
    selectNode("by file number");
    child<QSpinBox>(kFilesPerFolderUpDown)->setValue(7);
    child<QLineEdit>(kNumberFolderName)->setText(QStringLiteral("Batch"));
    for (const char* box : {kMoveBox, kCompanionsBox, kIncludeSubfoldersBox, kOnlySubfoldersBox,
                            kExcludeShortcutBox, kLimitPreviewBox, kTypeFilterBox}) {
      child<QAbstractButton>(box)->click();
    }
    child<QComboBox>(kIdenticalChoice)->setCurrentIndex(2);
    child<QSpinBox>(kPreviewLimitUpDown)->setValue(20);
    child<QLineEdit>(kTypeFilterEdit)->setText(QStringLiteral("jpg;png"));
    // The scripted desktop answers the folder dialog from this list, so it is filled before the
    // click that asks.
    desktop.folders = {home.mkdir("in")};
    child<QAbstractButton>(kAddFolderButton)->click();
    child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(home / "sorted"));
  }

  // An entry of the Profiles menu as it is when the menu opens.
  QAction* profilesEntry(const char* name) {
    // Sending aboutToShow by hand stands in for opening the menu. Profiles written while the
    // window is already up are found this way, so look an entry up again after the files change
    // instead of keeping an older pointer.
    auto* menu = child<QMenu>(kProfilesMenu);
    Q_EMIT menu->aboutToShow();
    auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  // Queue the names in desktop.typed first: a single trigger goes on asking after a refused name.
  void saveProfile() { profilesEntry(kSaveProfileEntry)->trigger(); }
  std::string profileFile(const std::string& name) const { return home / ("profiles/" + name + ".ini"); }

  // What a run from the command line would start from.
  OptionSet storedChoices() {
    // A second backend on the settings file sees what was written there, not what the window
    // holds. A problem met while reading fails the test as well.
    QtSettingsBackend backend(home / "orvella.conf");
    std::vector<OptionProblem> problems;
    const OptionSet set = SettingsStore(backend).loadChoices(dataFolder(), problems);
    EXPECT_TRUE(problems.empty());
    return set;
  }
};

// Checked before and after a close, so that closing an untouched window is also shown to store
// nothing that reads back as a change.
TEST_F(ChoicesTest, AFreshHomeShowsTheDefaults) {
  EXPECT_EQ(differingOptions(window->currentChoices(), OptionSet::defaults()), Keys{});
  EXPECT_EQ(differingOptions(storedChoices(), OptionSet::defaults()), Keys{});
  ASSERT_TRUE(closeWindow());
  open();
  start();
  EXPECT_EQ(differingOptions(window->currentChoices(), OptionSet::defaults()), Keys{});
  EXPECT_EQ(differingOptions(storedChoices(), OptionSet::defaults()), Keys{});
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(ChoicesTest, ChoicesInEveryRegionComeBackAfterARestart) {
  changeEverything();
  const OptionSet before = window->currentChoices();
  // Without this check the comparisons after the restart could pass on choices that never left
  // their defaults.
  const Keys everyRegion = differingOptions(OptionSet::defaults(), before);
  for (const char* key :
       {"Condition", "Name.Words", "Type.Other2.Name", "Size.Unit", "Date.ByWeek", "Number.FolderName",
        "Options.Move", "Options.Companions", "Options.Identical", "Filter.List", "Sources", "Location"}) {
    // Looked up one by one, since more keys differ than the twelve listed; Size.Step is one of
    // them.
    EXPECT_NE(std::find(everyRegion.begin(), everyRegion.end(), key), everyRegion.end()) << key;
  }
  ASSERT_TRUE(closeWindow());

  open();
  start();
  // The panels show them, the mode tree has the condition's node.
  EXPECT_EQ(child<QTreeWidget>(kConditionTree)->currentItem()->text(0), QStringLiteral("by file number"));
  // isHidden() asks about the panel itself; isVisible() would depend on the whole window being
  // shown, and the reopened one gets no showWindow().
  EXPECT_FALSE(child<QWidget>(kNumberPanel)->isHidden());
  EXPECT_TRUE(child<QCheckBox>(kByWeekBox)->isChecked());
  EXPECT_FALSE(child<QCheckBox>(kNumberMonthBox)->isChecked());
  EXPECT_EQ(child<QComboBox>(kSizeUnitList)->currentText(), QStringLiteral("GB"));
  EXPECT_EQ(child<QLineEdit>(kNumberFolderName)->text(), QStringLiteral("Batch"));
  EXPECT_EQ(child<QComboBox>(kResultLocation)->currentText(), QString::fromStdString(home / "sorted"));
  // The source list is offered, as ever.
  EXPECT_EQ(window->runView().sourceCount(), 0);
  // Sources is among the compared keys, so the last list has to be loaded before the comparison.
  child<QAbstractButton>(kLoadLastListButton)->click();
  EXPECT_EQ(differingOptions(before, window->currentChoices()), Keys{});
  EXPECT_TRUE(desktop.boxes.empty());

  // A run from the command line starts from the same choices.
  const OptionSet stored = storedChoices();
  EXPECT_EQ(differingOptions(before, stored), Keys{});
  EXPECT_EQ(stored.sources, before.sources);
}

// What the engine is handed: each entry of the identical-file list in its
// place, and both choices as they were after a restart.
TEST_F(ChoicesTest, CompanionsAndIdenticalFilesReachTheEngineAndComeBack) {
  using Identical = EngineOptions::Identical;
  OptionsSource& engine = window->optionsSource();
  EXPECT_TRUE(engine.options().keepCompanions);
  EXPECT_EQ(engine.options().identical, Identical::Number);

  auto* companions = child<QCheckBox>(kCompanionsBox);
  auto* identical = child<QComboBox>(kIdenticalChoice);
  companions->click();
  EXPECT_FALSE(engine.options().keepCompanions);
  // The last one stays for the restart.
  const std::pair<const char*, Identical> entries[] = {
      {"Put it in Duplicates", Identical::Folder},
      {"Number it", Identical::Number},
      {"Leave it where it is", Identical::Skip},
  };
  // Entries are found by their text, so the wording is held to its engine value whatever the order
  // in the list. From the default Number the choice goes to Folder, back to Number and on to Skip,
  // so each pass makes a real change.
  for (const auto& [entry, value] : entries) {
    SCOPED_TRACE(entry);
    identical->setCurrentIndex(identical->findText(QString::fromLatin1(entry)));
    EXPECT_EQ(engine.options().identical, value);
  }
  ASSERT_TRUE(closeWindow());

  open();
  start();
  EXPECT_FALSE(child<QCheckBox>(kCompanionsBox)->isChecked());
  EXPECT_EQ(child<QComboBox>(kIdenticalChoice)->currentText(), QStringLiteral("Leave it where it is"));
  EXPECT_FALSE(window->optionsSource().options().keepCompanions);
  EXPECT_EQ(window->optionsSource().options().identical, Identical::Skip);
  const OptionSet stored = storedChoices();
  EXPECT_FALSE(stored.engine.keepCompanions);
  EXPECT_EQ(stored.engine.identical, Identical::Skip);
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(ChoicesTest, AProfileSavedInOneWindowLoadsIntoAnother) {
  auto* button = child<QToolButton>(kProfilesButton);
  EXPECT_EQ(button->text(), QStringLiteral("Profiles"));
  EXPECT_EQ(button->menu(), child<QMenu>(kProfilesMenu));
  EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << "reached with Tab, opened with Space";
  EXPECT_FALSE(profilesEntry(kNoProfilesEntry)->isEnabled());

  changeEverything();
  const OptionSet saved = window->currentChoices();
  desktop.typed = {"Weekly sort"};
  saveProfile();
  EXPECT_TRUE(exists(profileFile("Weekly sort")));
  EXPECT_TRUE(desktop.boxes.empty());
  window.reset();  // gone without its close: nothing of it is kept

  open();
  start();
  // Back at the defaults, so what matches after the load can have come only from the profile.
  EXPECT_EQ(differingOptions(window->currentChoices(), OptionSet::defaults()), Keys{});
  QAction* entry = profilesEntry("LoadProfile1");
  EXPECT_EQ(entry->text(), QStringLiteral("Weekly sort"));
  entry->trigger();
  // Nothing is clicked to load the last list here: a profile brings its sources with it, unlike a
  // restart.
  EXPECT_EQ(differingOptions(saved, window->currentChoices()), Keys{});
  EXPECT_FALSE(child<QWidget>(kNumberPanel)->isHidden());
  EXPECT_TRUE(child<QWidget>(kSourceNotice)->isHidden()) << "the loaded sources hide the notice";
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(ChoicesTest, SaveAsProfileRefusesBadNamesAndAsksBeforeReplacing) {
  // One save uses up all six names. The first five are refused with a box each, in this order,
  // which fixes the indexes below: boxes[2] is for "a/b" and boxes[3] for ".hidden". The sixth is
  // accepted once trimmed.
  desktop.typed = {"", "  ", "a/b", ".hidden", "tab\there", "  Good  "};
  saveProfile();
  ASSERT_EQ(desktop.boxes.size(), 5u);
  for (const ShownBox& box : desktop.boxes) {
    EXPECT_NE(box.text.find("Please choose another name."), std::string::npos) << box.text;
    EXPECT_EQ(box.icon, MsgIcon::Warning);
  }
  EXPECT_NE(desktop.boxes[2].text.find("slash"), std::string::npos);
  EXPECT_NE(desktop.boxes[3].text.find("dot"), std::string::npos);
  EXPECT_EQ(desktop.asked.size(), 6u);
  EXPECT_EQ(test::listTree(home / "profiles"), Keys{"Good.ini"}) << "the name without its blanks";
  const std::string first = readFile(profileFile("Good"));

  // A changed value makes the next file differ from the first, so the comparisons below can tell
  // whether it was replaced.
  child<QSpinBox>(kSizeStepUpDown)->setValue(300);
  desktop.boxes.clear();
  desktop.typed = {"Good"};
  desktop.answers = {MsgResult::No};
  saveProfile();
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "A profile named \"Good\" exists already. Replace it?");
  EXPECT_EQ(desktop.boxes[0].defaultButton, MsgResult::No);
  EXPECT_EQ(readFile(profileFile("Good")), first);

  desktop.typed = {"Good"};
  desktop.answers = {MsgResult::Yes};
  saveProfile();
  // The newlines on both sides tie the match to a whole line; a value such as 3000 would not pass.
  EXPECT_NE(readFile(profileFile("Good")).find("\nSize.Step=300\n"), std::string::npos);

  desktop.typed = {std::nullopt};  // cancelled
  saveProfile();
  EXPECT_EQ(test::listTree(home / "profiles"), Keys{"Good.ini"});
}

TEST_F(ChoicesTest, LoadingADamagedProfileSaysOnceWhatWasPassedOver) {
  home.write("profiles/Old.ini",
             "# Orvella profile\nCondition=size\nSize.Step=250\nDate.ByDecade=true\nSize.Unit=TB\n"
             "Options.OnlySubfolders=true\nsome words\n");
  // The length is given because a plain C string would end at the NUL: 11 characters, the newline,
  // the NUL and 0xFF make 14. The well-formed first line shows that such a file is refused whole.
  home.write("profiles/Junk.ini", std::string("Size.Step=9\n\0\xFF", 14));
  child<QSpinBox>(kPreviewLimitUpDown)->setValue(20);
  const OptionSet mine = window->currentChoices();

  // Entries are numbered from 1 by name, not by when the files were written, so Junk comes before
  // Old.
  QAction* junk = profilesEntry("LoadProfile1");
  ASSERT_EQ(junk->text(), QStringLiteral("Junk"));
  junk->trigger();
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_NE(desktop.boxes[0].text.find("could not be loaded"), std::string::npos);
  EXPECT_NE(desktop.boxes[0].text.find("not a text file"), std::string::npos);
  EXPECT_EQ(differingOptions(mine, window->currentChoices()), Keys{});

  desktop.boxes.clear();
  profilesEntry("LoadProfile2")->trigger();
  ASSERT_EQ(desktop.boxes.size(), 1u) << "one message, and no refusal of the folder options";
  const std::string& told = desktop.boxes[0].text;
  for (const char* part : {"\"Old\" was loaded", "line 4", "line 5", "Line 7"}) {
    EXPECT_NE(told.find(part), std::string::npos) << part << " in: " << told;
  }
  EXPECT_EQ(told.find("line 6"), std::string::npos) << "only-subfolders is a choice, cleared under size";
  // The bad unit leaves Size.Unit as it was, and the cleared only-subfolders choice equals the
  // current one, so just two keys differ.
  EXPECT_EQ(differingOptions(mine, window->currentChoices()), (Keys{"Condition", "Size.Step"}));
  EXPECT_FALSE(child<QCheckBox>(kOnlySubfoldersBox)->isChecked());
  EXPECT_EQ(child<QSpinBox>(kPreviewLimitUpDown)->value(), 20) << "what the profile does not name stays";
}

}  // namespace
}  // namespace orvella::test
