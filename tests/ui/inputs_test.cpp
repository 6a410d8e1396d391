#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "settings/settings_store.h"
#include "ui/tform6.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

const std::string kNameMessage =
    "You should remove one of following nine characters from input text, because they are prohibited in "
    "Windows "
    "filenames:  \\ / : * ? \" < > |";

TEST_F(WindowTest, NameFieldsRefuseForbiddenCharacters) {
  struct Case {
    const char* field;
    const char* before;  // last accepted text ("" = untouched)
    const char* typed;
    const char* after;
  };
  const Case cases[] = {
      {"Edit9", "", "?", ""},          // one character refused: empty
      {"Edit9", "ab", "ab*", "ab"},    // back to the last accepted text
      {"Edit3", "abc", "?", ""},       // all selected, one character typed
      {"Edit5", "abc", "a:b", "abc"},  // pasted over
      {"Edit3", "", "x:y", ""},        // pasted into an untouched field
      {"Edit9", "", " My.Folder ", " My.Folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
    open();
    auto* field = child<QLineEdit>(c.field);
    field->setText(QString::fromLatin1(c.before));
    desktop.boxes.clear();
    field->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
    const bool refused = std::string(c.typed) != c.after;
    ASSERT_EQ(desktop.boxes.size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_EQ(desktop.boxes[0].text, kNameMessage);
      EXPECT_EQ(desktop.boxes[0].caption, "Information");
      EXPECT_EQ(field->cursorPosition(), field->text().size());
    }
  }
}

TEST_F(WindowTest, ChangeButtonEditsAndStoresACategoryList) {
  struct Case {
    const char* typed;
    bool ok;
    const char* list;
  };
  const Case cases[] = {
      {".MP3;.WMA", true, "mp3;wma"},
      {"mp3; wma", true, "mp3; wma"},  // blanks stay as typed
      {"", true, ""},
      {"ogg", false, "mp3;wma;wav;mid;midi;ac3;ape;ram"},  // cancelled
  };
  start();
  auto* music = child<QCheckBox>("CheckBox10");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    music->setToolTip(QString::fromLatin1(kCategoryDefaultLists[0]));
    settings->deleteValue("Music");
    TForm6& dialog = window->form6();
    QTimer::singleShot(0, &dialog, [&dialog, &c] {
      EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Music files:"));
      EXPECT_EQ(dialog.Edit1->text(), QString::fromLatin1(kCategoryDefaultLists[0]));
      dialog.Edit1->setText(QString::fromLatin1(c.typed));
      (c.ok ? dialog.Button1 : dialog.Button2)->click();
    });
    child<QPushButton>("Button4")->click();
    EXPECT_EQ(music->toolTip(), QString::fromLatin1(c.list));
    EXPECT_EQ(window->options().categories[Music].list, c.list);
    EXPECT_EQ(settings->valueExists("Music"), c.ok);
    if (c.ok) {
      EXPECT_EQ(settings->readString("Music"), c.list);
    }
  }
}

TEST_F(WindowTest, WordListIsSavedAndLoadedThroughFileDialogs) {
  start();
  child<QPlainTextEdit>("Memo1")->setPlainText(QString());
  desktop.files = {home / "unused.txt"};
  window->Button2Click();  // nothing to save: no dialog
  EXPECT_EQ(desktop.files.size(), 1u);

  desktop.files = {home / "words.txt", home / "words.txt"};
  child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("sea\n\nsky"));
  window->Button2Click();
  EXPECT_EQ(readFile(home / "words.txt"), "sea\r\n\r\nsky\r\n");

  child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("other"));
  window->Button3Click();
  EXPECT_EQ(window->wordLines(), (std::vector<std::string>{"sea", "", "sky"}));
}

}  // namespace
}  // namespace orvella::test
