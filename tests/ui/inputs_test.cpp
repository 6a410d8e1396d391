/*
 * Drives the main window's text inputs through keys, clicks, the clipboard and direct setText
 * calls, then checks what the window made of them. Outcomes are read from four places: the
 * widgets, the message boxes recorded in desktop.boxes, the window's options and the settings
 * store. Restart tests write and sync the settings first, then call open() and start(), and after
 * closeWindow() do the same again to see what came back. Many tests walk a table of cases in one
 * test body, so each round has to put back the state the last one changed. Change dialogs are
 * answered by a timer queued before the click that opens them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "settings/settings_store.h"
#include "ui/change_types_dialog.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

// Compared as a whole with the recorded box text, so wording and spacing count, including the two
// blanks after "filenames:" and the blanks between the characters.
const std::string kNameMessage =
    "You should remove one of following nine characters from input text, because they are prohibited in "
    "Windows "
    "filenames:  \\ / : * ? \" < > |";
// In the order they are looked for.
const char* const kForbidden = "\\/:*?\"<>|";

TEST_F(WindowTest, NameFieldsRefuseForbiddenCharacters) {
  // The outcome depends on the length of the refused text as well as on its characters. Over
  // "abc", the single "?" leaves the field empty, while "a:b" brings "abc" back.
  struct Case {
    const char* field;
    const char* before;  // last accepted text ("" = untouched)
    const char* typed;
    const char* after;
  };
  const Case cases[] = {
      {kNumberFolderName, "", "?", ""},        // one character refused: empty
      {kNumberFolderName, "ab", "ab*", "ab"},  // back to the last accepted text
      {kOther1Name, "abc", "?", ""},           // all selected, one character typed
      {kOther2Name, "abc", "a:b", "abc"},      // pasted over
      {kOther1Name, "", "x:y", ""},            // pasted into an untouched field
      {kNumberFolderName, "", " My.Folder ", " My.Folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
    open();
    auto* field = child<QLineEdit>(c.field);
    field->setText(QString::fromLatin1(c.before));
    // Cleared after the starting text is set, so that the count below covers the second setText
    // alone.
    desktop.boxes.clear();
    field->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
    // Accepted text stays exactly as given, blanks and dots included, so any difference between
    // typed and after marks a refused case. " My.Folder " equals its result, hence no box is
    // expected.
    const bool refused = std::string(c.typed) != c.after;
    // An assertion that stops the test, because boxes[0] is read next and would be out of range on
    // an empty list.
    ASSERT_EQ(desktop.boxes.size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_EQ(desktop.boxes[0].text, kNameMessage);
      EXPECT_EQ(desktop.boxes[0].caption, "Information");
      EXPECT_EQ(field->cursorPosition(), field->text().size());
    }
  }
}

TEST_F(WindowTest, EachForbiddenCharacterIsRefusedInEachNameField) {
  const QString forbidden = QString::fromLatin1(kForbidden);
  // Ties the character list to the "nine characters" the message speaks of; adding one to
  // kForbidden without rewording the message stops the test here.
  ASSERT_EQ(forbidden.size(), 9);
  for (const char* name : {kOther1Name, kOther2Name, kNumberFolderName}) {
    auto* field = child<QLineEdit>(name);
    for (const QChar c : forbidden) {
      SCOPED_TRACE(std::string(name) + " <- " + QString(c).toStdString());
      // Setting the text to empty also makes empty the last accepted text, so the "ab" expected
      // below can come only from the keys of this round and not from the previous character's.
      field->clear();
      desktop.boxes.clear();
      // The keys arrive one at a time: "a" and "ab" are accepted, then for example "ab?" is
      // refused as a whole. It is three characters long, so the field goes back to "ab" and not to
      // empty.
      QTest::keyClicks(field, QStringLiteral("ab") + c);
      EXPECT_EQ(field->text(), QStringLiteral("ab"));
      EXPECT_EQ(field->cursorPosition(), 2);
      ASSERT_EQ(desktop.boxes.size(), 1u);
      EXPECT_EQ(desktop.boxes[0].text, kNameMessage);
      EXPECT_EQ(desktop.boxes[0].caption, "Information");
      EXPECT_EQ(desktop.boxes[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Information);
      // Typing goes on from the restored text.
      QTest::keyClicks(field, QStringLiteral("c"));
      EXPECT_EQ(field->text(), QStringLiteral("abc"));
      // Still the one box from the refused key: the restored text and the "c" after it must not
      // raise another.
      EXPECT_EQ(desktop.boxes.size(), 1u);
    }
  }
}

// Pasting goes through the clipboard into the real field.
TEST_F(WindowTest, PastedNamesAreCheckedAsAWhole) {
  struct Case {
    const char* field;
    const char* before;  // typed first ("" = untouched)
    bool clearFirst;     // emptied after typing, so the last accepted text is empty
    bool selectAll;
    const char* pasted;
    const char* after;
  };
  // The fourth case shows that deleting text counts as an accepted change. "abc" is typed and
  // removed, so refusing "q?r" brings back the empty text and not "abc".
  const Case cases[] = {
      {kOther1Name, "abc", false, true, "a:b", "abc"},     // over a selection: back to abc
      {kOther2Name, "abc", false, false, "/", "abc"},      // appended: abc/ goes back to abc
      {kNumberFolderName, "", false, false, "x*y", ""},    // untouched: stays empty
      {kNumberFolderName, "abc", true, false, "q?r", ""},  // emptied before: the empty text comes back
      {kOther1Name, "abc", false, true, "?", ""},          // one character refused: empty
      {kOther2Name, "ab", false, false, " My.Folder", "ab My.Folder"},  // blanks and dots pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.pasted);
    open();
    auto* field = child<QLineEdit>(c.field);
    QTest::keyClicks(field, QString::fromLatin1(c.before));
    if (c.clearFirst) {
      // Emptied by selection and key, as a user would do it, before the paste is tried.
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Delete);
      ASSERT_TRUE(field->text().isEmpty());
    }
    // With a selection the paste replaces the text. Without one it goes in at the cursor, which
    // typing has left at the end, so "/" after "abc" is judged as "abc/".
    if (c.selectAll) field->selectAll();
    QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
    desktop.boxes.clear();
    field->paste();
    EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
    EXPECT_EQ(field->cursorPosition(), field->text().size());
    // Worked out from the pasted text, since after also holds what was in the field before. "
    // My.Folder" ends as "ab My.Folder", which differs from the pasted text although nothing was
    // refused.
    const bool refused = std::string(c.pasted).find_first_of(kForbidden) != std::string::npos;
    EXPECT_EQ(desktop.boxes.size(), refused ? 1u : 0u);
  }
}

// Control characters come in by pasting (typed ones never reach the field)
// and show as blanks, so a line break or a tab would slip into a folder name
// unseen. They get the same answer as the nine characters.
TEST_F(WindowTest, NameFieldsRefuseControlCharacters) {
  struct Case {
    char16_t c;
    bool refused;
  };
  // The values sit at the edges of the refused range: 0x1f is refused and the blank at 0x20
  // passes, "~" at 0x7e passes and 0x7f is refused. The no-break space at 0xa0 passes too.
  const Case cases[] = {
      {u'\0', true},   {u'\x01', true}, {u'\t', true}, {u'\n', true}, {u'\r', true},
      {u'\x1f', true}, {u'\x7f', true}, {u' ', false}, {u'~', false}, {u'\xa0', false},
  };
  for (const char* name : {kOther1Name, kOther2Name, kNumberFolderName}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " <- U+" + QString::number(c.c, 16).toStdString());
      open();
      auto* field = child<QLineEdit>(name);
      QTest::keyClicks(field, QStringLiteral("abc"));
      // The letters on both sides make the paste longer than one character, so a refusal has to
      // bring back "abc". The lone character, which empties the field, is tried further down.
      const QString pasted = QStringLiteral("x") + QChar(c.c) + QStringLiteral("y");
      QApplication::clipboard()->setText(pasted);
      desktop.boxes.clear();
      field->paste();
      EXPECT_EQ(field->text(), c.refused ? QStringLiteral("abc") : QStringLiteral("abc") + pasted);
      EXPECT_EQ(field->cursorPosition(), field->text().size());
      ASSERT_EQ(desktop.boxes.size(), c.refused ? 1u : 0u);
      if (c.refused) {
        EXPECT_EQ(desktop.boxes[0].text, kNameMessage);
        EXPECT_EQ(desktop.boxes[0].caption, "Information");
        EXPECT_EQ(desktop.boxes[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Information);
      }
      // A lone control character set over the text leaves the field empty, as a lone "?" does.
      desktop.boxes.clear();
      // Replaces the whole text with one character. A refused one leaves nothing even though "abc"
      // was accepted before; an accepted one, such as a blank, stays as the full text.
      field->setText(QString(QChar(c.c)));
      EXPECT_EQ(field->text(), c.refused ? QString() : QString(QChar(c.c)));
      EXPECT_EQ(desktop.boxes.size(), c.refused ? 1u : 0u);
    }
  }
}

TEST_F(WindowTest, RefusedNameGetsTheFocusBackWhenItsPanelShows) {
  showWindow();
  selectNode("by file number");
  auto* field = child<QLineEdit>(kNumberFolderName);
  // The focus is put on another field first; otherwise finding it on the name field afterwards
  // would prove nothing.
  child<QWidget>(kFilesPerFolderEdit)->setFocus();
  // The field has not been touched, so its last accepted text is empty and "in|out" falls back to
  // that.
  field->setText(QStringLiteral("in|out"));
  EXPECT_TRUE(field->text().isEmpty());
  // QWidget::focusWidget() names the child that last had setFocus() called on it, so the check
  // does not depend on the window being the active one on the desktop.
  EXPECT_EQ(window->focusWidget(), field);

  // A field on a hidden panel is only restored.
  child<QWidget>(kFilesPerFolderEdit)->setFocus();
  child<QLineEdit>(kOther1Name)->setText(QStringLiteral("a<b"));
  EXPECT_TRUE(child<QLineEdit>(kOther1Name)->text().isEmpty());
  EXPECT_NE(window->focusWidget(), child<QWidget>(kOther1Name));
}

TEST_F(WindowTest, ChangeButtonEditsAndStoresACategoryList) {
  // ok chooses the button that ends the dialog, and list is what the category must hold
  // afterwards. For the cancelled case that is the default list, since "ogg" has to be dropped.
  struct Case {
    const char* typed;
    bool ok;
    const char* list;
  };
  const Case cases[] = {
      {".MP3;.WMA", true, "mp3;wma"},
      {"mp3; wma", true, "mp3;wma"},  // blanks part entries
      {"*.flac, .Opus m4a", true, "flac;opus;m4a"},
      {"", true, ""},
      {"ogg", false, kCategoryDefaultLists[0]},  // cancelled
  };
  start();
  auto* music = child<QCheckBox>(kMusicBox);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // All cases share one window, so each round puts the default list back and deletes the stored
    // value. Without this, the cancelled case would find the empty list that the case before it
    // confirmed.
    OptionSet shown = window->currentChoices();
    shown.engine.categories[Music].list = kCategoryDefaultLists[0];
    window->applyChoices(shown);
    settings->deleteValue("Music");
    ChangeTypesDialog& dialog = window->changeTypesDialog();
    // Queued before the click because the checks right after click() expect the dialog to be
    // finished. The zero timer fires once an event loop runs, at which point the dialog is on
    // screen. The references to dialog and c stay good since the round does not end before then.
    QTimer::singleShot(0, &dialog, [&dialog, &c] {
      EXPECT_EQ(named<QLabel>(dialog, kChangeTypesLabel)->text(), QStringLiteral("Music files:"));
      EXPECT_EQ(named<QLineEdit>(dialog, kChangeTypesList)->text(),
                QString::fromLatin1(kCategoryDefaultLists[0]));
      named<QLineEdit>(dialog, kChangeTypesList)->setText(QString::fromLatin1(c.typed));
      named<QPushButton>(dialog, c.ok ? kChangeTypesOk : kChangeTypesCancel)->click();
    });
    child<QPushButton>(kChangeMusicButton)->click();
    EXPECT_EQ(music->toolTip(), QString::fromLatin1(c.list));
    EXPECT_EQ(window->optionsSource().options().categories[Music].list, c.list);
    // The empty list confirmed with OK must exist as a stored value too. An empty value and a
    // missing one mean different things at the next start.
    EXPECT_EQ(settings->valueExists("Music"), c.ok);
    if (c.ok) {
      EXPECT_EQ(settings->readString("Music"), c.list);
    }
  }
}

// Scripts the real dialog: called while it is shown.
void answerDialog(ChangeTypesDialog& dialog, std::function<void(ChangeTypesDialog&)> answer) {
  // The answer is moved into the lambda, so it outlives this call, but whatever it captured by
  // reference must live until the dialog closes. With the dialog as context object, the timer's
  // call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, &dialog, [&dialog, answer = std::move(answer)] { answer(dialog); });
}

TEST_F(WindowTest, EachChangeButtonEditsItsOwnCategory) {
  struct Case {
    const char* button;
    const char* box;
    const char* label;
    const char* value;
    int category;
  };
  // Labels and value names are compared letter for letter, "Vedio" included. The value name is
  // also the key a list is stored under, so another spelling would no longer find lists stored
  // earlier.
  const Case cases[] = {
      {kChangeMusicButton, kMusicBox, "Music files:", "Music", 0},
      {kChangeImageButton, kImageBox, "Image files:", "Image", 1},
      {kChangeVideoButton, kVideoBox, "Vedio files:", "Vedio", 2},
      {kChangeProgramButton, kProgramBox, "Program files:", "Program", 3},
      {kChangeDocumentButton, kDocumentBox, "Document file:", "Document", 4},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Copied out while the dialog is shown and compared after it has closed, when the fields may
    // already hold something else.
    QString label, shown;
    answerDialog(window->changeTypesDialog(), [&](ChangeTypesDialog& d) {
      label = named<QLabel>(d, kChangeTypesLabel)->text();
      shown = named<QLineEdit>(d, kChangeTypesList)->text();
      // One text with each kind of clutter. "..x" loses both dots, ";;" and the comma followed by
      // a blank add no empty entries, "*.Y" loses its star and dot, and "g.h" keeps the dot inside
      // it.
      named<QLineEdit>(d, kChangeTypesList)->setText(QStringLiteral(".ABC;.Def;..x;;g.h, *.Y"));
      named<QPushButton>(d, kChangeTypesOk)->click();
    });
    child<QPushButton>(c.button)->click();
    EXPECT_EQ(label, QString::fromLatin1(c.label));
    EXPECT_EQ(shown, QString::fromLatin1(kCategoryDefaultLists[static_cast<std::size_t>(c.category)]));
    // Kept parted by ";", without leading dots or empty entries, lowercased.
    EXPECT_EQ(child<QCheckBox>(c.box)->toolTip(), QStringLiteral("abc;def;x;g.h;y"));
    EXPECT_EQ(settings->readString(c.value), "abc;def;x;g.h;y");
    EXPECT_FALSE(child<QCheckBox>(c.box)->isChecked()) << "the tick does not change";
  }
}

TEST_F(WindowTest, ChangedListsSurviveARestartAndCancelKeepsThem) {
  start();
  // Music emptied, image changed, video cancelled after editing, program closed by its close box.
  answerDialog(window->changeTypesDialog(), [](ChangeTypesDialog& d) {
    named<QLineEdit>(d, kChangeTypesList)->clear();
    named<QPushButton>(d, kChangeTypesOk)->click();
  });
  child<QPushButton>(kChangeMusicButton)->click();
  answerDialog(window->changeTypesDialog(), [](ChangeTypesDialog& d) {
    named<QLineEdit>(d, kChangeTypesList)->setText(QStringLiteral(".PNG;.JPG"));
    named<QPushButton>(d, kChangeTypesOk)->click();
  });
  child<QPushButton>(kChangeImageButton)->click();
  answerDialog(window->changeTypesDialog(), [](ChangeTypesDialog& d) {
    named<QLineEdit>(d, kChangeTypesList)->setText(QStringLiteral("ogv"));
    named<QPushButton>(d, kChangeTypesCancel)->click();
  });
  child<QPushButton>(kChangeVideoButton)->click();
  answerDialog(window->changeTypesDialog(), [](ChangeTypesDialog& d) {
    named<QLineEdit>(d, kChangeTypesList)->setText(QStringLiteral("deb"));
    d.close();
  });
  child<QPushButton>(kChangeProgramButton)->click();
  // Neither Cancel nor the close box may write a value, even though both dialogs had been edited.
  EXPECT_FALSE(settings->valueExists("Vedio"));
  EXPECT_FALSE(settings->valueExists("Program"));
  // Read from the disk while the window is still open, which shows that OK writes the list out
  // without waiting for a shutdown.
  const std::string onDisk = readFile(home / "orvella.conf");
  EXPECT_NE(onDisk.find("png;jpg"), std::string::npos) << onDisk;

  // Stored at once: the restart comes without a clean close.
  open();
  start();
  // Music has a stored value that is empty, so the default must not step in. Video and program
  // below have no stored value and therefore do show their defaults.
  EXPECT_EQ(child<QCheckBox>(kMusicBox)->toolTip(), QString()) << "empty stays empty, not the default";
  EXPECT_EQ(child<QLineEdit>(kTypeFilterEdit)->text(), QString()) << "the filter starts with the music list";
  EXPECT_EQ(window->optionsSource().options().categories[Music].list, "");
  EXPECT_EQ(child<QCheckBox>(kImageBox)->toolTip(), QStringLiteral("png;jpg"));
  EXPECT_EQ(child<QCheckBox>(kVideoBox)->toolTip(), QString::fromLatin1(kCategoryDefaultLists[2]));
  EXPECT_EQ(child<QCheckBox>(kProgramBox)->toolTip(), QString::fromLatin1(kCategoryDefaultLists[3]));
}

TEST_F(WindowTest, EnterAndEscDoNothingSpecialInTheChangeDialog) {
  start();
  bool stayedOpen = false;
  // Return must not press OK and Escape must not cancel, so the dialog has to be visible after
  // both keys. The Cancel click then ends it; without that, the click on the change button would
  // not come back.
  answerDialog(window->changeTypesDialog(), [&stayedOpen](ChangeTypesDialog& d) {
    named<QLineEdit>(d, kChangeTypesList)->setText(QStringLiteral("ogg"));
    QTest::keyClick(named<QLineEdit>(d, kChangeTypesList), Qt::Key_Return);
    QTest::keyClick(named<QLineEdit>(d, kChangeTypesList), Qt::Key_Escape);
    stayedOpen = d.isVisible();
    named<QPushButton>(d, kChangeTypesCancel)->click();
  });
  child<QPushButton>(kChangeMusicButton)->click();
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(window->changeTypesDialog().okPressed());
  EXPECT_EQ(child<QCheckBox>(kMusicBox)->toolTip(), QString::fromLatin1(kCategoryDefaultLists[0]));
}

class FilterPresetTest : public WindowTest {
 protected:
  // Picks a preset as the user does, with the keyboard on the closed list.
  void pick(int index) {
    auto* presets = child<QComboBox>(kTypeFilterPresets);
    // Choosing the entry already shown would send no key and so copy no list. Stepping to a
    // neighbour and back makes it a fresh pick: pick(0) on 0 goes Down to 1 and Up to 0, and
    // pick(5) on 5 goes Up to 4 and Down to 5. The presets passed on the way are picked as well
    // and replace the filter text.
    if (presets->currentIndex() == index) QTest::keyClick(presets, index > 0 ? Qt::Key_Up : Qt::Key_Down);
    while (presets->currentIndex() < index) QTest::keyClick(presets, Qt::Key_Down);
    while (presets->currentIndex() > index) QTest::keyClick(presets, Qt::Key_Up);
  }
  QLineEdit* filter() const { return child<QLineEdit>(kTypeFilterEdit); }
  // The first key replaces the selection. An empty text sends no keys and would leave the old list
  // standing, so callers that want an empty filter use clear() instead.
  void type(const char* text) {
    filter()->selectAll();
    QTest::keyClicks(filter(), QString::fromLatin1(text));
  }
};

TEST_F(FilterPresetTest, PresetsCopyTheCategoryListsAndCustomFilesKeepsItsOwn) {
  start();
  showWindow();
  // Presets 0 to 4 stand in the same order as the category default lists; preset 5 is the custom
  // list, which has no default and starts empty.
  for (int i = 0; i < 5; ++i) {
    pick(i);
    EXPECT_EQ(filter()->text(), QString::fromLatin1(kCategoryDefaultLists[static_cast<std::size_t>(i)])) << i;
  }
  pick(5);
  EXPECT_EQ(filter()->text(), QString());
  type("raw;nef");
  EXPECT_EQ(window->customTypeList(), QStringLiteral("raw;nef"));

  // Edited under another preset: serves the filter, stored nowhere.
  pick(1);
  type("jpg");
  EXPECT_EQ(window->optionsSource().options().typeFilterList, "jpg");
  EXPECT_EQ(child<QCheckBox>(kImageBox)->toolTip(), QString::fromLatin1(kCategoryDefaultLists[1]));
  EXPECT_EQ(window->customTypeList(), QStringLiteral("raw;nef"));
  // The walk from 1 to 5 passes presets 2, 3 and 4, which overwrite the filter text, so "raw;nef"
  // can come back only from the separately kept custom list.
  pick(5);
  EXPECT_EQ(filter()->text(), QStringLiteral("raw;nef"));

  // A changed category list reaches the filter only when its preset is picked again.
  pick(0);
  answerDialog(window->changeTypesDialog(), [](ChangeTypesDialog& d) {
    named<QLineEdit>(d, kChangeTypesList)->setText(QStringLiteral("flac"));
    named<QPushButton>(d, kChangeTypesOk)->click();
  });
  child<QPushButton>(kChangeMusicButton)->click();
  EXPECT_EQ(filter()->text(), QString::fromLatin1(kCategoryDefaultLists[0]));
  // Preset 0 is already shown, so this steps to 1 and back. That second pick is what copies the
  // new "flac" list into the filter.
  pick(0);
  EXPECT_EQ(filter()->text(), QStringLiteral("flac"));
}

TEST_F(FilterPresetTest, CustomListIsStoredOnlyWhenShownTickedAndNotEmpty) {
  struct Case {
    const char* what;
    int presetAtClose;
    bool ticked;
    const char* typed;
    const char* afterRestart;
  };
  // The first case meets all three conditions and each of the others breaks exactly one, so an
  // "old" after the restart points to the condition that kept the new list from being stored.
  const Case cases[] = {
      {"stored", 5, true, "raw;nef", "raw;nef"},
      {"filter not ticked", 5, false, "raw;nef", "old"},
      {"another preset shown", 2, true, "raw;nef", "old"},
      {"empty list", 5, true, "", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts from a known stored list, synced before open() so that the new window
    // finds it. "old" afterwards therefore means that the close left the value alone.
    settings->writeString("Customtype", "old");
    settings->sync();
    open();
    start();
    showWindow();
    EXPECT_EQ(window->customTypeList(), QStringLiteral("old"));
    pick(5);
    EXPECT_EQ(filter()->text(), QStringLiteral("old"));
    if (*c.typed) {
      type(c.typed);
    } else {
      // Emptied without key events, which does not count as the person's doing, so "old" survives.
      // Erasing the same list by keys removes the value, as WhatThePersonEmptiesIsNotBroughtBack
      // checks.
      filter()->clear();
    }
    child<QCheckBox>(kTypeFilterBox)->setChecked(c.ticked);  // the last use's tick is kept
    // Comes last because the preset shown at the close decides. For 5 this steps to preset 4 and
    // back, so the typed list also has to survive that round trip.
    pick(c.presetAtClose);
    ASSERT_TRUE(closeWindow());

    open();
    start();
    showWindow();
    EXPECT_EQ(window->customTypeList(), QString::fromLatin1(c.afterRestart));
    pick(5);
    EXPECT_EQ(filter()->text(), QString::fromLatin1(c.afterRestart));
    EXPECT_EQ(child<QComboBox>(kTypeFilterPresets)->currentIndex(), 5);
    ASSERT_TRUE(closeWindow());
  }
}

TEST_F(WindowTest, OtherCategoriesAreStoredAsNameBlankListAtShutdown) {
  struct Case {
    const char* what;
    const char* stored;  // before this use; nullptr = nothing
    const char* name;
    const char* list;
    const char* storedAfter;  // nullptr = nothing
    const char* nameAfter;
    const char* listAfter;
  };
  // The first blank outside quotes parts name from list: "Archives zip;7z" gives "Archives" and
  // "zip;7z". The blank is written even when the list is empty, hence "Raw ". A list without a
  // name is not stored at all, so "abc" is gone after the restart.
  const Case cases[] = {
      {"name and list", nullptr, "Archives", "zip;7z", "Archives zip;7z", "Archives", "zip;7z"},
      // A name with a blank is quoted, so it comes back whole.
      {"blank in the name", nullptr, "My Music", "mp3", "\"My Music\" mp3", "My Music", "mp3"},
      {"blank in the name, empty list", nullptr, "My Docs", "", "\"My Docs\" ", "My Docs", ""},
      {"leading blank", nullptr, " Raw", "nef", "\" Raw\" nef", " Raw", "nef"},
      {"empty list", nullptr, "Raw", "", "Raw ", "Raw", ""},
      {"list without a name", nullptr, "", "abc", nullptr, "", ""},
      // Emptied from code, not by the person: what was stored stays.
      {"name set empty", "Old zip", "", "new", "Old zip", "Old", "zip"},
  };
  struct Fields {
    const char* name;
    const char* list;
    const char* value;
  };
  for (const Fields f :
       {Fields{kOther1Name, kOther1List, "Othertype1"}, Fields{kOther2Name, kOther2List, "Othertype2"}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.value) + ": " + c.what);
      // Removes what the previous case stored; otherwise a case that expects no value would find
      // the old one.
      settings->deleteValue(f.value);
      if (c.stored) settings->writeString(f.value, c.stored);
      settings->sync();
      open();
      start();
      child<QLineEdit>(f.name)->setText(QString::fromLatin1(c.name));
      child<QLineEdit>(f.list)->setText(QString::fromLatin1(c.list));
      ASSERT_TRUE(closeWindow());
      // Has to hold before the value is read: for a case that stores nothing there is no text to
      // compare.
      ASSERT_EQ(settings->valueExists(f.value), c.storedAfter != nullptr);
      if (c.storedAfter) {
        EXPECT_EQ(settings->readString(f.value), c.storedAfter);
      }
      open();
      start();
      EXPECT_EQ(child<QLineEdit>(f.name)->text(), QString::fromLatin1(c.nameAfter));
      EXPECT_EQ(child<QLineEdit>(f.list)->text(), QString::fromLatin1(c.listAfter));
    }
  }
  // None of the names used here is a forbidden one, blanks included, so no round may have raised a
  // box.
  EXPECT_TRUE(desktop.boxes.empty());
}

// What the person empties on purpose is gone at the next start; a field
// that is empty because nothing was typed leaves what was stored (above).
TEST_F(WindowTest, WhatThePersonEmptiesIsNotBroughtBack) {
  // Each case brings its own three steps, which take the fixture as an argument because the
  // widgets, the settings and the window are replaced at every open().
  struct Case {
    const char* what;
    std::function<void(WindowTest&)> empty;
    std::function<bool(WindowTest&)> stored;  // after the close
    std::function<bool(WindowTest&)> emptyAfterRestart;
  };
  // Uses a key on purpose. Setting the text to empty from code keeps the stored value, as the
  // "name set empty" case above shows, while erasing by key must delete it.
  const auto eraseLine = [](QLineEdit* field) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
  };
  const Case cases[] = {
      {"first Other: name", [&](WindowTest& t) { eraseLine(t.child<QLineEdit>(kOther1Name)); },
       [](WindowTest& t) { return t.settings->valueExists("Othertype1"); },
       [](WindowTest& t) {
         // Only the name was erased, yet the list must be gone too: both live in the one value
         // "Old zip", which is deleted as a whole.
         return t.child<QLineEdit>(kOther1Name)->text().isEmpty() &&
                t.child<QLineEdit>(kOther1List)->text().isEmpty();
       }},
      {"second Other: name", [&](WindowTest& t) { eraseLine(t.child<QLineEdit>(kOther2Name)); },
       [](WindowTest& t) { return t.settings->valueExists("Othertype2"); },
       [](WindowTest& t) { return t.child<QLineEdit>(kOther2Name)->text().isEmpty(); }},
      {"word list",
       [](WindowTest& t) {
         // The word list takes input only after this button has been pressed, so the click has to
         // come before the keys.
         t.child<QAbstractButton>(kWordListButton)->click();
         auto* words = t.child<QPlainTextEdit>(kWordList);
         words->selectAll();
         QTest::keyClick(words, Qt::Key_Delete);
       },
       [](WindowTest& t) { return exists(t.dataFolder() + "Wordfilter.txt"); },
       [](WindowTest& t) { return t.child<QPlainTextEdit>(kWordList)->toPlainText().isEmpty(); }},
      {"Custom Files list",
       [&](WindowTest& t) {
         auto* presets = t.child<QComboBox>(kTypeFilterPresets);
         while (presets->currentIndex() < 5) QTest::keyClick(presets, Qt::Key_Down);
         eraseLine(t.child<QLineEdit>(kTypeFilterEdit));
       },
       [](WindowTest& t) { return t.settings->valueExists("Customtype"); },
       [](WindowTest& t) { return t.window->customTypeList().isEmpty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous window goes before the values are written, so that it cannot put its own state
    // over them. All four stores are filled in each round, which means a missing entry after the
    // close was removed by this case.
    window.reset();
    settings->writeString("Othertype1", "Old zip");
    settings->writeString("Othertype2", "Older rar");
    settings->writeString("Customtype", "raw;nef");
    settings->sync();
    home.write("Quenbrook/Orvella/Wordfilter.txt", "tree\r\nstone\r\n");
    open();
    start();
    showWindow();
    c.empty(*this);
    ASSERT_TRUE(closeWindow());
    EXPECT_FALSE(c.stored(*this));
    open();
    start();
    EXPECT_TRUE(c.emptyAfterRestart(*this));
    ASSERT_TRUE(closeWindow());
  }
  EXPECT_TRUE(desktop.boxes.empty());
}

// Also when the settings file holds it: the field comes up empty, the stored
// value stays as it was, and the person is told once.
TEST_F(WindowTest, StoredNameWithAForbiddenCharacterComesUpEmpty) {
  struct Case {
    const char* value;
    std::string stored;
    const char* list;
  };
  // The lengths are given because a C string would end at the zero in "ab\0 zip"; the count of 7
  // keeps all of it. The name runs up to the blank, so each entry has a bad name and the good list
  // "zip", which must still be loaded.
  const Case cases[] = {
      {"Othertype1", "a:b zip", "zip"},
      {"Othertype2", std::string("a\nb zip", 7), "zip"},
      {"Othertype1", std::string("a\tb zip", 7), "zip"},  // a tab is no blank: it stays in the name
      {"Othertype2", std::string("\x01 zip", 5), "zip"},
      {"Othertype1", std::string("ab\0 zip", 7), "zip"},
      {"Othertype2", std::string("x\x7f zip", 6), "zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both values are removed so that a single bad name is left. The one box expected below then
    // belongs to the value under test.
    settings->deleteValue("Othertype1");
    settings->deleteValue("Othertype2");
    settings->writeString(c.value, c.stored);
    settings->sync();
    open();
    start();
    const bool first = std::string(c.value) == "Othertype1";
    EXPECT_EQ(child<QLineEdit>(first ? kOther1Name : kOther2Name)->text(), QString());
    EXPECT_EQ(child<QLineEdit>(first ? kOther1List : kOther2List)->text(), QString::fromLatin1(c.list));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, kNameMessage);
    desktop.boxes.clear();
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(settings->readString(c.value), c.stored) << "an empty name never overwrites";
  }
}

// A settings file edited by hand: QSettings' own escapes and raw control bytes.
TEST_F(WindowTest, HandWrittenSettingsWithControlCharactersInANameAreRefused) {
  // The doubled backslashes put QSettings escapes such as \n and \x1b into the file as text, while
  // the last two lines carry the raw bytes. The third literal is split because "\x01b" would be
  // read as one longer hex escape that swallows the "b".
  for (const char* line : {"Othertype1=a\\nb zip", "Othertype1=a\\x1b zip",
                           "Othertype1=a\x01"
                           "b zip",
                           "Othertype1=a\x7f zip"}) {
    SCOPED_TRACE(line);
    // Window and settings are both let go before the file is replaced, so that no values held in
    // memory are written over it and open() reads the new contents.
    window.reset();
    settings.reset();
    // QSettings keeps values without a group under [General] in its INI format, so the line has to
    // stand below that heading to be found.
    home.write("orvella.conf", std::string("[General]\n") + line + "\n");
    open();
    start();
    EXPECT_EQ(child<QLineEdit>(kOther1Name)->text(), QString());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, kNameMessage);
    desktop.boxes.clear();
  }
}

TEST_F(WindowTest, WordListIsSavedAndLoadedThroughFileDialogs) {
  start();
  child<QAbstractButton>(kWordListButton)->click();  // the list and its buttons take input
  child<QPlainTextEdit>(kWordList)->setPlainText(QString());
  // Holds the answers for the file dialogs, and a dialog that opens takes one. The entry still
  // being there after the click shows that none was opened.
  desktop.files = {home / "unused.txt"};
  child<QAbstractButton>(kSaveWordsButton)->click();  // nothing to save: no dialog
  EXPECT_EQ(desktop.files.size(), 1u);

  // Two entries for the same path: the save takes the first and the load further down takes the
  // second.
  desktop.files = {home / "words.txt", home / "words.txt"};
  child<QPlainTextEdit>(kWordList)->setPlainText(QStringLiteral("sea\n\nsky"));
  child<QAbstractButton>(kSaveWordsButton)->click();
  // Each line ends in CR LF, the last one too, and the empty middle line is kept. Loading must
  // give back three entries, with no fourth one after the final line end.
  EXPECT_EQ(readFile(home / "words.txt"), "sea\r\n\r\nsky\r\n");

  // Replaced before the load, so that the words checked below can come only from the file.
  child<QPlainTextEdit>(kWordList)->setPlainText(QStringLiteral("other"));
  child<QAbstractButton>(kLoadWordsButton)->click();
  EXPECT_EQ(window->runView().wordLines(), (std::vector<std::string>{"sea", "", "sky"}));
}

// An "Other:" list typed with commas, blanks and dots sorts what the person
// meant, and shows and stays in the form the category lists are kept in.
TEST_F(WindowTest, AnOtherListMeansWhatWasTyped) {
  start();
  // Three files match the list and d.txt does not. b.XLSX also checks that letter case makes no
  // difference when an ending is compared with the list.
  for (const char* name : {"a.csv", "b.XLSX", "c.tsv", "d.txt"}) home.write(std::string("in/") + name);
  desktop.folders = {home / "in"};
  child<QAbstractButton>(kAddFolderButton)->click();
  selectNode("by file type");
  child<QCheckBox>(kMusicBox)->setChecked(true);
  child<QCheckBox>(kOther1Box)->setChecked(true);
  child<QLineEdit>(kOther1Name)->setText(QStringLiteral("Tables"));
  // Parted by a comma, blanks and a semicolon, with a leading blank, dots and a star. The entries
  // left are csv, xlsx and tsv, in the order typed.
  child<QLineEdit>(kOther1List)->setText(QStringLiteral(" csv, .XLSX *.tsv;"));
  child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(home / "out"));
  child<QAbstractButton>(kPreviewButton)->click();  // Preview
  // Checked after the preview click, by which time the field itself must show the tidied list and
  // not what was typed.
  EXPECT_EQ(child<QLineEdit>(kOther1List)->text(), QStringLiteral("csv;xlsx;tsv"));
  EXPECT_EQ(window->optionsSource().options().categories[Other1].list, "csv;xlsx;tsv");
  const PreviewTree& tree = state->Preview;
  const PreviewTree::NodeId tables = tree.findChild(tree.root(), "Tables");
  // The folder named after the category must exist before its children can be counted, so a
  // missing one stops the test.
  ASSERT_NE(tables, PreviewTree::kNone);
  EXPECT_EQ(tree.childCount(tables), 3u) << "a.csv, b.XLSX and c.tsv";
  ASSERT_TRUE(closeWindow());
  EXPECT_EQ(settings->readString("Othertype1"), "Tables csv;xlsx;tsv");
}

}  // namespace
}  // namespace orvella::test
