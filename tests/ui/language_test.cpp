// The window in German and in French: its captions, its questions with
// counts written as the language writes numbers, and its closing texts.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QTreeWidget>

#include "ui/language.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

using namespace names;

// One row of expected texts per language. The captions hold letters such as ü and é, so the test
// decodes them with fromUtf8, while the plain locale name goes through fromLatin1.
struct Language {
  // Ends up in the name of the generated test, where GoogleTest takes just letters, digits and
  // underscores.
  const char* name;
  const char* locale;
  const char* runCaption;
  const char* byTypeNode;
  const char* planLine;  // %1: the result location
  const char* runDone;
  const char* cancel;  // Qt's own button
};

// The plan line groups the digits of 1500 as the language does ("1.500", or a narrow no-break
// space in French); the closing text writes it ungrouped.
const Language kLanguages[] = {
    {"German", "de_DE", "Ausführen", "nach Dateityp", "1.500 Elemente werden nach %1 verschoben.",
     "Sortieren fertig. 1500 Dateien wurden einsortiert!", "Abbrechen"},
    {"French", "fr_FR", "Lancer", "par type de fichier", "1\u202f500 éléments seront déplacés vers %1.",
     "Classement terminé. 1500 fichiers ont été classés\u00a0!", "Annuler"},
};

class LanguageTest : public WindowTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    // Set before the fixture builds the window, whose captions are read here. A failure ends
    // SetUp, and the test body is skipped.
    ASSERT_TRUE(useLanguage(QLocale(QString::fromLatin1(GetParam().locale))));
    WindowTest::SetUp();
  }
  void TearDown() override { useLanguage(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_P(LanguageTest, TheWindowSpeaksTheLanguageOfTheLocale) {
  const Language& language = GetParam();
  start();
  // 1500 is above 999, so the count in the question needs a group separator.
  for (int i = 0; i < 1500; ++i) home.write("in/s" + std::to_string(i) + ".mp3", "m");
  const std::string result = home / "sorted";
  desktop.folders = {home / "in"};
  child<QAbstractButton>(kAddFolderButton)->click();
  auto* tree = child<QTreeWidget>(kConditionTree);
  const auto byType =
      tree->findItems(QString::fromUtf8(language.byTypeNode), Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(byType.size(), 1) << "no condition reads " << language.byTypeNode;
  tree->setCurrentItem(byType.front());
  child<QCheckBox>(kMusicBox)->click();
  child<QComboBox>(kResultLocation)->setEditText(QString::fromStdString(result));
  EXPECT_EQ(child<QAbstractButton>(kRunButton)->text(), QString::fromUtf8(language.runCaption));
  // The message boxes' standard buttons, as Qt names them.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(language.cancel));

  child<QAbstractButton>(kPreviewButton)->click();
  // Dropped so that boxes[0] is the run's question and not something the preview showed.
  desktop.boxes.clear();
  desktop.answers = {MsgResult::Yes, MsgResult::No};
  child<QAbstractButton>(kRunButton)->click();

  ASSERT_EQ(desktop.boxes.size(), 2u);
  const std::string& question = desktop.boxes[0].text;
  const QString planLine = QString::fromUtf8(language.planLine).arg(QString::fromStdString(result));
  // The plan line must be the last line, on its own; what stands before it is not compared.
  EXPECT_TRUE(question.ends_with("\n" + planLine.toStdString())) << question;
  EXPECT_EQ(window->statusText(0), QString::fromUtf8(language.runDone));
  // Of the closing box, just the absence of the English wording is checked.
  EXPECT_EQ(desktop.boxes[1].text.find("Classify done"), std::string::npos) << desktop.boxes[1].text;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvella::test
