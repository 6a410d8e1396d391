#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/qt_settings_backend.h"
#include "settings/settings_store.h"
#include "ui/change_types_dialog.h"
#include "ui/widget_names.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

QString caption(const QObject* o) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
  if (const auto* l = qobject_cast<const QLabel*>(o)) return l->text();
  return {};
}

// Pixels near the design's purple in the lower part of a toolbar button, where
// its caption is drawn under the picture.
int purpleCaptionPixels(QWidget* button) {
  const QImage image = button->grab().toImage();
  int count = 0;
  for (int y = image.height() / 2; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - 128) < 40 && c.green() < 60 && std::abs(c.blue() - 128) < 40) ++count;
    }
  }
  return count;
}

enum class Check { Any, On, Off };

struct ControlCase {
  const char* name;
  const char* caption;
  const char* hint;
  bool enabled;
  bool shown;
  Check check;
};

const ControlCase kControls[] = {
    // Toolbar, in order from left to right.
    {"SpeedButton1", "Run", "Classify Now (Ctrl+R)", true, true, Check::Any},
    {"SpeedButton11", "Stop", "Stop (Esc)", false, true, Check::Any},
    {"SpeedButton12", "Preview", "Preview result (F5)", true, true, Check::Any},
    {"SpeedButton4", "Folder", "Add a folder (Ctrl+O)", true, true, Check::Any},
    {"SpeedButton7", "Files", "Add files (Ctrl+Shift+O)", true, true, Check::Any},
    {"SpeedButton2", "Remove", "Delete (Del)", false, true, Check::Any},
    {"SpeedButton10", "Undo", "Undo the last operation (Ctrl+Z)", false, true, Check::Any},
    {"SpeedButton13", "Help", "Read help (F1)", true, true, Check::Any},
    {"SpeedButton8", "Close", "Exit (Ctrl+Q)", true, true, Check::Any},
    // Source list and result row.
    {"Panel14", "Add folder or files here", "", true, true, Check::Any},
    {"Button1", "Load last list", "", true, false, Check::Any},
    {"Label1", "Result Location: ", "", true, true, Check::Any},
    {"SpeedButton6", "", "Select a folder (Ctrl+L)", true, true, Check::Any},
    {"SpeedButton9", "", "Open the folder (Ctrl+Shift+L)", true, true, Check::Any},
    {"Panel15", "Preview results here", "", true, true, Check::Any},
    // By file name.
    {"RadioButton6", "by head letters of name", "", true, true, Check::On},
    {"Label4", "Number of letters: ", "", true, true, Check::Any},
    {"RadioButton8", "by word of the below list ", "", true, true, Check::Off},
    {"Label5", "[one line as one subfolder] ", "", true, true, Check::Any},
    {"Button2", "Save as", "", false, true, Check::Any},
    {"Button3", "Load", "", false, true, Check::Any},
    // By file type: the list of a category is its hint.
    {"CheckBox10", "Music files", "mp3;wma;wav;mid;midi;ac3;ape;ram", true, true, Check::Off},
    {"CheckBox7", "Image files", "bmp;jpg;jpeg;gif;tif;tiff;png;psd;ico", true, true, Check::Off},
    {"CheckBox6", "Vedio files", "avi;mpg;mpeg;asf;wmv;rm;rmvb;mkv;vob", true, true, Check::Off},
    {"CheckBox9", "Program files", "exe;rar;zip;iso;chm", true, true, Check::Off},
    {"CheckBox8", "Document file", "txt;doc;pdf;xls;ppt;pps;htm;html;mht", true, true, Check::Off},
    {"Button4", "Change", "", true, true, Check::Any},
    {"Button8", "Change", "", true, true, Check::Any},
    {"CheckBox11", "Other:", "", true, true, Check::Off},
    {"Label7", "Type:", "", true, true, Check::Any},
    {"CheckBox12", "Other:", "", true, true, Check::Off},
    {"Label9", "Type:", "", true, true, Check::Any},
    {"CheckBox13", "Classify to every type ", "Use extension part as its folder name", true, true,
     Check::Off},
    // By file size and by file number.
    {"Label6", "Specify step of file size: ", "", true, true, Check::Any},
    {"Label10", "Specify Max. files number in each subfolder: ", "", true, true, Check::Any},
    {"Label11", "Specify a subfolder name: ", "", true, true, Check::Any},
    // By file date.
    {"CheckBox15", "by year", "by file date", true, true, Check::On},
    {"CheckBox16", "by month", "from Jan. to Dec.", true, true, Check::On},
    {"CheckBox17", "by week", "from Mon. to Sun.", true, true, Check::Off},
    {"CheckBox18", "by day", "from 1st to 31st", true, true, Check::On},
    {"CheckBox19", "by hour", "from 1st to 24th", true, true, Check::Off},
    {"CheckBox20", "include minute", "", true, false, Check::Off},
    {"CheckBox21", "include second", "", true, false, Check::Off},
    {"Label8", "Select a file time type: ", "", true, true, Check::Any},
    {"CheckBox14", "Grouped subfolders", "", true, true, Check::Off},
    {"CheckBox22", "Use number Month", "Use number of month and weekday", true, true, Check::On},
    {"CheckBox23", "Use Abbr. Month", "Abbr. name of month and weekday", true, true, Check::Off},
    // More options.
    {"Label3", "[More Options]", "", true, true, Check::Any},
    {"CheckBox3", "Move source files", "or Copy if dont select Move", true, true, Check::On},
    {"CompanionsBox", "Take companions along",
     "A photo's sidecars (.xmp, .aae, .thm, .lrv, .srt), its export .json, a Live photo's movie and a RAW "
     "beside its JPEG go where the photo goes",
     true, true, Check::On},
    {"CheckBox4", "Include subfolders", "", true, true, Check::Off},
    {"CheckBox5", "Include folder name", "", true, true, Check::Off},
    {"CheckBox1", "Only classify subfolder", "", true, true, Check::Off},
    {"CheckBox2", "Exclude shortcut", "", true, true, Check::On},
    {"CheckBox25", "Exclude folder info file", "The file is used for folder configure", true, true,
     Check::On},
    {"CheckBox26", "Exclude pic thumb file", "", true, true, Check::On},
    {"CheckBox27", "Limit Preview number", "", true, true, Check::Off},
    {"CheckBox28", "File type filter:", "", true, true, Check::Off},
    {"Edit1", "", "Seperate each with ';'", true, true, Check::Any},
};

TEST_F(WindowTest, ControlsHaveTheirCaptionsHintsAndStatesAtCreation) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvella [ classify many files automatically ]"));
  EXPECT_EQ(window->size(), QSize(904, 604));
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* w = child<QWidget>(c.name);
    if (!w) continue;
    EXPECT_EQ(caption(w), QString::fromLatin1(c.caption));
    EXPECT_EQ(w->toolTip(), QString::fromLatin1(c.hint));
    EXPECT_EQ(w->isEnabled(), c.enabled);
    EXPECT_EQ(!w->isHidden(), c.shown);
    if (c.check != Check::Any) {
      EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->isChecked(), c.check == Check::On);
    }
    // Assistive technology reads a control by its caption, or else its hint.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text().isEmpty()) {
      EXPECT_EQ(w->accessibleName(), w->toolTip());
    }
  }
}

TEST_F(WindowTest, ToolbarButtonsRunLeftToRightWithTheirLook) {
  auto buttons = child<QFrame>("Panel3")->findChildren<QToolButton*>();
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  QStringList names;
  for (QToolButton* b : buttons) {
    names << b->objectName();
    // The one with a menu (Profiles) is a picture with the menu's arrow.
    EXPECT_EQ(b->toolButtonStyle(), b->menu() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(b->autoRaise());
    EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
  }
  EXPECT_EQ(names.join(QLatin1Char(' ')),
            QStringLiteral("SpeedButton1 SpeedButton11 SpeedButton12 SpeedButton4 SpeedButton7 SpeedButton2 "
                           "SpeedButton10 SpeedButton14 SpeedButton13 SpeedButton8"));
  EXPECT_TRUE(child<QToolButton>("SpeedButton1")->font().bold());
  EXPECT_EQ(child<QToolButton>("SpeedButton10")->palette().color(QPalette::Active, QPalette::ButtonText),
            QColor(128, 0, 128));
}

TEST_F(WindowTest, UpDownsAndListsHaveTheirRangesAndDefaults) {
  struct Case {
    const char* upDown;
    const char* edit;
    int min, max, value;
    const char* shown;
  };
  for (const Case& c :
       {Case{"UpDown1", "Edit2", 1, 100, 1, "1"}, Case{"UpDown2", "Edit7", 1, 32767, 100, "100"},
        Case{"UpDown3", "Edit8", 1, 32767, 100, "100"}, Case{"UpDown4", "Edit10", 1, 32767, 1000, "1,000"}}) {
    SCOPED_TRACE(c.upDown);
    auto* spin = child<QSpinBox>(c.upDown);
    EXPECT_EQ(spin->minimum(), c.min);
    EXPECT_EQ(spin->maximum(), c.max);
    EXPECT_EQ(spin->value(), c.value);
    EXPECT_EQ(child<QLineEdit>(c.edit)->text(), QString::fromLatin1(c.shown));
    EXPECT_FALSE(spin->accessibleName().isEmpty());
  }
  struct ListCase {
    const char* name;
    const char* items;
    const char* current;
    bool editable;
  };
  for (const ListCase& c :
       {ListCase{"ComboBox2", "byte|KB|MB|GB", "KB", false},
        ListCase{"ComboBox3", "Creation Time|Last Access Time|Last Write Time|Date Taken", "Last Write Time",
                 false},
        ListCase{"ComboBox1", "Music Files|Image Files|Vedio Files|Program Files|Document Files|Custom Files",
                 "Music Files", false},
        ListCase{"ComboBox4", "", "", true}}) {
    SCOPED_TRACE(c.name);
    auto* combo = child<QComboBox>(c.name);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items.join(QLatin1Char('|')), QString::fromLatin1(c.items));
    EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.current));
    EXPECT_EQ(combo->isEditable(), c.editable);
  }
  EXPECT_EQ(child<QComboBox>("ComboBox4")->completer(), nullptr);
  EXPECT_TRUE(child<QComboBox>("ComboBox1")->isHidden());  // until a condition is chosen
  auto* memo = child<QPlainTextEdit>("Memo1");
  EXPECT_FALSE(memo->isEnabled());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// A disabled caption is drawn in the style's disabled colour, not in the
// purple that marks the enabled button.
TEST_F(WindowTest, DisabledToolbarCaptionsLookDisabled) {
  home.write("Quenbrook/Orvella/undo.udo", "Move Mode\r\n");
  showWindow();
  auto* stop = child<QToolButton>("SpeedButton11");
  auto* undo = child<QToolButton>("SpeedButton10");
  auto* help = child<QToolButton>("SpeedButton13");
  ASSERT_FALSE(stop->isEnabled());
  ASSERT_FALSE(undo->isEnabled());
  EXPECT_EQ(purpleCaptionPixels(stop), 0);
  EXPECT_EQ(purpleCaptionPixels(undo), 0);
  EXPECT_GT(purpleCaptionPixels(help), 0);
  for (QToolButton* b : {stop, undo}) {
    EXPECT_EQ(b->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QApplication::palette(b).color(QPalette::Disabled, QPalette::ButtonText))
        << b->objectName().toStdString();
  }

  start();  // a journal is there: Undo can act, and says so in purple
  ASSERT_TRUE(undo->isEnabled());
  EXPECT_GT(purpleCaptionPixels(undo), 0);
  window->runView().setStopEnabled(true);
  EXPECT_GT(purpleCaptionPixels(stop), 0);
}

TEST_F(WindowTest, ModeTreeHoldsTheConditionsAndOnlyTheDatePanelShowsAtCreation) {
  auto* tree = child<QTreeWidget>("TreeView1");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), QStringLiteral("Auto-Classify Files"));
  QStringList nodes;
  for (int i = 0; i < root->childCount(); ++i) nodes << root->child(i)->text(0);
  EXPECT_EQ(nodes.join(QLatin1Char('|')),
            QStringLiteral("by file date|by file name|by file number|by file type|by file size"));
  EXPECT_EQ(tree->indentation(), 27);
  EXPECT_EQ(tree->iconSize(), QSize(24, 24));
  EXPECT_EQ(tree->currentItem(), nullptr);
  EXPECT_TRUE(state->ClassificationMode.empty());
  for (const char* p : {"Panel1", "Panel10", "Panel11", "Panel13"})
    EXPECT_TRUE(child<QFrame>(p)->isHidden()) << p;
  EXPECT_FALSE(child<QFrame>("Panel12")->isHidden());
  EXPECT_FALSE(child<QFrame>("Panel4")->isHidden());
}

// The design's sizes hold at the font they were made for; a larger desktop
// font makes a region larger where its captions need it (LayoutTest).
TEST_F(WindowTest, RegionsHaveTheirSizes) {
  const DesktopFont font(DesktopFont::design());
  open();
  showWindow();
  EXPECT_EQ(child<QWidget>("TreeView1")->width(), 174);
  EXPECT_EQ(child<QWidget>("Panel7")->width(), 175);
  EXPECT_EQ(child<QWidget>("Panel4")->height(), 325);
  EXPECT_EQ(child<QWidget>("Panel3")->height(), 53);
  EXPECT_EQ(child<QWidget>("Panel9")->height(), 38);
  EXPECT_EQ(child<QWidget>("Panel5")->height(), 219);
  EXPECT_EQ(child<QWidget>("StatusBar1")->height(), 19);
  EXPECT_EQ(child<QWidget>("Panel14")->size(), QSize(230, 88));
  EXPECT_EQ(child<QWidget>("Panel15")->size(), QSize(231, 54));
  // The condition panel fills the column above the options panel.
  EXPECT_EQ(child<QWidget>("Panel12")->height() + 325, child<QWidget>("Panel8")->height());
}

TEST_F(WindowTest, ResizingKeepsTheResultRowAndStatusBarInShape) {
  const DesktopFont font(DesktopFont::design());
  open();
  showWindow();
  ASSERT_EQ(window->width(), 904);
  EXPECT_EQ(window->statusPanelWidth(0), 678);
  EXPECT_EQ(window->statusPanelWidth(1), 250);

  auto* row = child<QWidget>("Panel9");
  row->resize(551, 38);
  EXPECT_EQ(child<QWidget>("ComboBox4")->x(), 98);
  EXPECT_EQ(child<QWidget>("SpeedButton9")->x(), 516);
  EXPECT_EQ(child<QWidget>("SpeedButton6")->x(), 481);
  EXPECT_EQ(child<QWidget>("ComboBox4")->width(), 378);

  // A wider window moves the buttons with the right edge; the second panel keeps its width.
  window->resize(1200, 700);
  QApplication::processEvents();
  EXPECT_EQ(child<QWidget>("SpeedButton9")->x(), row->width() - 35);
  EXPECT_EQ(child<QWidget>("SpeedButton6")->x(), row->width() - 70);
  EXPECT_EQ(child<QWidget>("ComboBox4")->width(), row->width() - 70 - 98 - 5);
  EXPECT_EQ(window->statusPanelWidth(0), 1200 - 226);
  EXPECT_EQ(window->statusPanelWidth(1), 250);
  EXPECT_EQ(child<QWidget>("StatusPanel0")->width(), 1200 - 226);
}

TEST_F(WindowTest, SelectConditionShowsOnePanelAndSetsTheMode) {
  struct Case {
    const char* node;
    const char* mode;
    const char* panel;  // nullptr: none
    bool filterRow;
  };
  const Case cases[] = {
      {"by file name", "name", "Panel1", true},      {"by file type", "type", "Panel10", false},
      {"by file size", "size", "Panel11", true},     {"by file date", "date", "Panel12", true},
      {"by file number", "number", "Panel13", true}, {"Auto-Classify Files", "", nullptr, true},
  };
  showWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    selectNode(c.node);
    EXPECT_EQ(state->ClassificationMode, c.mode);
    for (const char* p : {"Panel1", "Panel10", "Panel11", "Panel12", "Panel13"}) {
      EXPECT_EQ(child<QWidget>(p)->isVisible(), c.panel && std::string(p) == c.panel) << p;
    }
    for (const char* f : {"CheckBox28", "ComboBox1", "Edit1"})
      EXPECT_EQ(child<QWidget>(f)->isVisible(), c.filterRow) << f;
  }
}

// What a node, a category or a unit does is kept as data: another caption
// or hint shown (another language, a renamed category) changes nothing.
TEST_F(WindowTest, ConditionsCategoriesAndUnitsActByTheirDataNotTheirCaptions) {
  showWindow();
  auto* tree = child<QTreeWidget>(names::kConditionTree);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  // Each caption now names another condition than its node's.
  const char* misleading[] = {"by file type", "by file size", "by file date", "by file name",
                              "by file number"};
  const char* modes[] = {"date", "name", "number", "type", "size"};
  ASSERT_EQ(root->childCount(), 5);
  root->setText(0, QStringLiteral("by file date"));
  for (int i = 0; i < 5; ++i) root->child(i)->setText(0, QString::fromLatin1(misleading[i]));
  for (int i = 4; i >= 0; --i) {
    SCOPED_TRACE(modes[i]);
    tree->setCurrentItem(root->child(i));
    EXPECT_EQ(state->ClassificationMode, modes[i]);
  }
  tree->setCurrentItem(root);
  EXPECT_EQ(state->ClassificationMode, "");

  auto* music = child<QCheckBox>(names::kMusicBox);
  music->setText(QStringLiteral("Sounds"));
  music->setToolTip(QStringLiteral("xyz"));
  music->click();  // the options are taken anew
  const TypeCategory& category = window->optionsSource().options().categories[Music];
  EXPECT_TRUE(category.checked);
  EXPECT_EQ(category.name, kCategoryCaptions[0]);
  EXPECT_EQ(category.list, kCategoryDefaultLists[0]);

  auto* units = child<QComboBox>(names::kSizeUnitList);
  units->setItemText(2, QStringLiteral("Megabytes"));
  units->setCurrentIndex(2);
  EXPECT_EQ(window->optionsSource().options().sizeUnit, "MB");
}

TEST_F(WindowTest, SizeConditionRefusesFolderOptions) {
  auto* onlySubfolders = child<QCheckBox>("CheckBox1");
  auto* folderName = child<QCheckBox>("CheckBox5");
  selectNode("by file date");
  onlySubfolders->click();
  folderName->click();
  EXPECT_TRUE(onlySubfolders->isChecked());
  EXPECT_TRUE(folderName->isChecked());
  EXPECT_TRUE(desktop.boxes.empty());

  selectNode("by file size");  // unchecks both without a word
  EXPECT_FALSE(onlySubfolders->isChecked());
  EXPECT_FALSE(folderName->isChecked());
  EXPECT_TRUE(desktop.boxes.empty());

  for (QCheckBox* box : {onlySubfolders, folderName}) {
    desktop.boxes.clear();
    box->click();
    EXPECT_FALSE(box->isChecked());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "Do not support folder size.");
    EXPECT_EQ(desktop.boxes[0].caption, "Information");
    EXPECT_EQ(desktop.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Information);
  }
}

TEST_F(WindowTest, HourMinuteAndSecondBoxesShowUnderOneAnother) {
  auto* hour = child<QCheckBox>("CheckBox19");
  auto* minute = child<QCheckBox>("CheckBox20");
  auto* second = child<QCheckBox>("CheckBox21");
  hour->click();
  EXPECT_FALSE(minute->isHidden());
  EXPECT_TRUE(second->isHidden());
  minute->click();
  second->click();
  EXPECT_FALSE(second->isHidden());

  hour->click();  // hides both, keeps their ticks
  EXPECT_TRUE(minute->isHidden());
  EXPECT_TRUE(second->isHidden());
  EXPECT_TRUE(minute->isChecked());
  EXPECT_TRUE(second->isChecked());

  hour->click();
  EXPECT_FALSE(minute->isHidden());
  EXPECT_TRUE(second->isHidden());
}

TEST_F(WindowTest, NumberAndAbbreviatedMonthExcludeEachOther) {
  auto* number = child<QCheckBox>("CheckBox22");
  auto* abbr = child<QCheckBox>("CheckBox23");
  abbr->click();
  EXPECT_TRUE(abbr->isChecked());
  EXPECT_FALSE(number->isChecked());
  abbr->click();
  EXPECT_FALSE(abbr->isChecked());
  EXPECT_FALSE(number->isChecked());
  number->click();
  abbr->click();
  EXPECT_FALSE(number->isChecked());
}

// What the user types into an up-down's edit, and what the edit and the
// up-down hold once the edit has lost the focus.
TEST_F(WindowTest, UpDownEditsTakeNumbersAndBringThemIntoRange) {
  struct Case {
    const char* upDown;
    const char* edit;
    const char* typed;  // replaces the whole text; "" clears it
    const char* whileTyping;
    const char* shown;
    int value;
  };
  const Case cases[] = {
      {"UpDown1", "Edit2", "42", "42", "42", 42},
      {"UpDown1", "Edit2", "0", "0", "1", 1},          // below the range: the nearer end
      {"UpDown1", "Edit2", "250", "250", "100", 100},  // above it
      {"UpDown2", "Edit7", "99999", "99999", "32767", 32767},
      {"UpDown2", "Edit7", "123456789012345", "123456789012345", "32767", 32767},
      {"UpDown2", "Edit7", "", "", "100", 100},     // emptied: the last value comes back
      {"UpDown2", "Edit7", "4x2", "42", "42", 42},  // letters are not taken
      {"UpDown3", "Edit8", "-5", "5", "5", 5},      // nor a sign
      {"UpDown3", "Edit8", "00", "00", "1", 1},
      {"UpDown4", "Edit10", "50000", "50000", "32,767", 32767},
      {"UpDown4", "Edit10", "2500", "2500", "2,500", 2500},
      {"UpDown4", "Edit10", "0", "0", "1", 1},
  };
  showWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.upDown) + " <- \"" + c.typed + "\"");
    auto* spin = child<QSpinBox>(c.upDown);
    auto* field = child<QLineEdit>(c.edit);
    const int before = spin->value();
    field->selectAll();
    if (*c.typed) {
      QTest::keyClicks(spin, QString::fromLatin1(c.typed));
    } else {
      QTest::keyClick(spin, Qt::Key_Backspace);
    }
    EXPECT_EQ(field->text(), QString::fromLatin1(c.whileTyping));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &out);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(spin->value(), c.value);
    spin->setValue(before);
  }
}

// The toolbar buttons take no focus: a number still in the edit is what a
// command gets, brought into range.
TEST_F(WindowTest, CommandsTakeTheNumberStillBeingTyped) {
  start();
  showWindow();
  selectNode("by file number");
  auto* spin = child<QSpinBox>("UpDown3");
  child<QLineEdit>("Edit8")->selectAll();
  QTest::keyClicks(spin, QStringLiteral("0"));
  ASSERT_EQ(spin->value(), 100);
  child<QToolButton>("SpeedButton12")->click();  // Preview (refuses: no source)
  EXPECT_EQ(spin->value(), 1);
  EXPECT_EQ(child<QLineEdit>("Edit8")->text(), QStringLiteral("1"));
  EXPECT_EQ(window->optionsSource().options().filesPerFolder, 1);
}

// The root cannot be folded away, from the keyboard or the mouse, so every
// condition stays a click away.
TEST_F(WindowTest, ConditionsStayReachableWithTheMouse) {
  start();
  showWindow();
  auto* tree = child<QTreeWidget>("TreeView1");
  QTreeWidgetItem* root = tree->topLevelItem(0);
  tree->setCurrentItem(root);
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Minus}) {
    QTest::keyClick(tree, key);
    EXPECT_TRUE(root->isExpanded()) << key;
  }
  const QPoint rootAt = tree->visualItemRect(root).center();
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rootAt);
  EXPECT_TRUE(root->isExpanded());

  struct Case {
    const char* node;
    const char* mode;
  };
  for (const Case& c :
       {Case{"by file size", "size"}, Case{"by file name", "name"}, Case{"by file type", "type"},
        Case{"by file number", "number"}, Case{"by file date", "date"}}) {
    SCOPED_TRACE(c.node);
    const auto found = tree->findItems(QString::fromLatin1(c.node), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    const QRect at = tree->visualItemRect(found.front());
    ASSERT_TRUE(tree->viewport()->rect().contains(at.center()));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(state->ClassificationMode, c.mode);
  }
}

// Before the start-up tick the tree takes the focus as the window opens;
// the window shows the date condition then, as it does after the tick.
TEST_F(WindowTest, WindowOpensOnTheDateCondition) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QApplication::processEvents();
  auto* tree = child<QTreeWidget>("TreeView1");
  ASSERT_TRUE(tree->hasFocus());
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("by file date"));
  EXPECT_TRUE(child<QWidget>("Panel12")->isVisible());
  EXPECT_EQ(state->ClassificationMode, "date");
  start();
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("by file date"));
  EXPECT_TRUE(child<QWidget>("Panel12")->isVisible());
}

TEST_F(WindowTest, DoubleClickAppliesTheSelectedConditionAgain) {
  start();
  showWindow();
  selectNode("by file size");
  auto* folderName = child<QCheckBox>("CheckBox5");
  {
    const QSignalBlocker quiet(folderName);  // as if ticked behind the panel's back
    folderName->setChecked(true);
  }
  auto* tree = child<QTreeWidget>("TreeView1");
  const QRect node = tree->visualItemRect(tree->currentItem());
  // A double-click reaches a widget as press, release, double-click, release.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, node.center());
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, node.center());
  EXPECT_EQ(state->ClassificationMode, "size");
  EXPECT_FALSE(folderName->isChecked());
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(WindowTest, WordListIsEditableOnlyUnderTheWordCondition) {
  auto* memo = child<QPlainTextEdit>("Memo1");
  memo->setPlainText(QStringLiteral("holiday"));
  child<QAbstractButton>("RadioButton8")->click();
  for (QWidget* w : {static_cast<QWidget*>(memo), child<QWidget>("Button2"), child<QWidget>("Button3")}) {
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }
  child<QAbstractButton>("RadioButton6")->click();
  for (QWidget* w : {static_cast<QWidget*>(memo), child<QWidget>("Button2"), child<QWidget>("Button3")}) {
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("holiday"));
}

TEST_F(WindowTest, PopupMenuOffersFolderDeleteAndFiles) {
  auto* menu = child<QMenu>("PopupMenu2");
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  for (const QAction* a : menu->actions()) entries << a->objectName() + QLatin1Char('=') + a->text();
  EXPECT_EQ(entries.join(QLatin1Char('|')),
            QStringLiteral("AddFolderAction=Add &Folder|RemoveAction=&Delete|AddFilesAction=Add F&iles"));
  EXPECT_FALSE(menu->actions()[1]->isEnabled());

  const std::string folder = home.mkdir("photos");
  desktop.folders.push_back(folder);
  menu->actions()[0]->trigger();
  ASSERT_EQ(window->runView().sourceCount(), 1);
  EXPECT_EQ(window->runView().sourceAt(0), folder);
}

TEST_F(WindowTest, ClosingAsksOnlyWhileACommandRuns) {
  start();
  showWindow();
  EXPECT_TRUE(closeWindow());
  EXPECT_TRUE(desktop.boxes.empty());

  open();
  start();
  showWindow();
  window->runView().setStopEnabled(true);  // as while a run walks its list
  desktop.answers = {MsgResult::No};
  EXPECT_FALSE(closeWindow());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "Do you want to STOP and EXIT?");
  EXPECT_EQ(desktop.boxes[0].caption, "Confirmation");
  EXPECT_FALSE(state->StopRequested);

  desktop.answers = {MsgResult::Yes};
  child<QAbstractButton>("SpeedButton8")->click();  // Close goes the same way
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(state->StopRequested);
}

TEST_F(WindowTest, StartUpOnACleanHomeSelectsTheDateConditionAndLoadsNothing) {
  ASSERT_FALSE(exists(home / "orvella.conf"));
  start();
  EXPECT_TRUE(exists(home / "orvella.conf")) << "the settings key is made, empty";
  auto* tree = child<QTreeWidget>("TreeView1");
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("by file date"));
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_EQ(state->ClassificationMode, "date");
  EXPECT_EQ(state->DataFolder, dataFolder());
  EXPECT_TRUE(exists(dataFolder()));

  EXPECT_FALSE(child<QWidget>("SpeedButton10")->isEnabled());
  EXPECT_TRUE(child<QWidget>("Button1")->isHidden());
  EXPECT_EQ(child<QComboBox>("ComboBox4")->count(), 0);
  EXPECT_TRUE(child<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
  EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QString::fromLatin1(kCategoryDefaultLists[0]));
  EXPECT_FALSE(child<QComboBox>("ComboBox1")->isHidden());

  // The timer's later tick changes nothing.
  selectNode("by file size");
  window->startUp();
  EXPECT_EQ(state->ClassificationMode, "size");
}

// The settings file where the program keeps it, under the configuration
// folder of a home that has none yet.
TEST_F(WindowTest, StartUpMakesTheSettingsFileOfAFreshAccount) {
  const std::filesystem::path config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  ASSERT_FALSE(config.empty());
  std::filesystem::remove_all(config / "Quenbrook");
  QtSettingsBackend userSettings;
  {
    MainWindow fresh(*state, desktop, userSettings, home.path() + "/");
    EXPECT_FALSE(exists(config / "Quenbrook/orvella.conf"));
    fresh.startUp();
    EXPECT_TRUE(exists(config / "Quenbrook/orvella.conf"));
  }
  EXPECT_EQ(readFile(config / "Quenbrook/orvella.conf"), "");
  std::filesystem::remove_all(config / "Quenbrook");
}

TEST_F(WindowTest, StartUpLoadsStoredListsHistoryAndOffers) {
  settings->writeString("Music", "mp3;ogg");
  settings->writeString("Vedio", "");
  settings->writeString("Othertype1", "Archives zip;7z");
  settings->writeString("Othertype2", "nolist");
  settings->writeString("Customtype", "raw;nef");
  settings->writeString("Folder0", "/srv/sorted");
  settings->writeString("Folder1", "/srv/other");
  settings->sync();
  home.write("Quenbrook/Orvella/undo.udo", "Move Mode\r\n");
  home.write("Quenbrook/Orvella/Folderlist.txt", "/b\r\n/a\r\n/a\r\n");
  home.write("Quenbrook/Orvella/Wordfilter.txt", "tree\r\n\r\nstone\r\n");
  open();
  start();

  EXPECT_EQ(child<QWidget>("CheckBox10")->toolTip(), QStringLiteral("mp3;ogg"));
  EXPECT_EQ(child<QWidget>("CheckBox6")->toolTip(), QString());
  EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QStringLiteral("mp3;ogg"));
  EXPECT_EQ(child<QLineEdit>("Edit3")->text(), QStringLiteral("Archives"));
  EXPECT_EQ(child<QLineEdit>("Edit4")->text(), QStringLiteral("zip;7z"));
  EXPECT_EQ(child<QLineEdit>("Edit5")->text(), QString());
  EXPECT_EQ(child<QLineEdit>("Edit6")->text(), QStringLiteral("nolist"));
  EXPECT_EQ(window->customTypeList(), QStringLiteral("raw;nef"));
  EXPECT_EQ(window->runView().wordLines(), (std::vector<std::string>{"tree", "", "stone"}));
  auto* location = child<QComboBox>("ComboBox4");
  ASSERT_EQ(location->count(), 2);
  EXPECT_EQ(location->itemText(0), QStringLiteral("/srv/sorted"));
  EXPECT_EQ(location->currentText(), QString());
  EXPECT_TRUE(child<QWidget>("SpeedButton10")->isEnabled());
  ASSERT_FALSE(child<QWidget>("Button1")->isHidden());

  // The engine sees the loaded lists.
  EXPECT_EQ(window->optionsSource().options().categories[Music].list, "mp3;ogg");
  EXPECT_EQ(window->optionsSource().options().categories[Other1].name, "Archives");

  // "Load last list" brings the stored list back as it was stored.
  child<QPushButton>("Button1")->click();
  ASSERT_EQ(window->runView().sourceCount(), 3);
  EXPECT_EQ(window->runView().sourceAt(0), "/a");
  EXPECT_EQ(window->runView().sourceAt(2), "/b");
  EXPECT_TRUE(child<QWidget>("Panel14")->isHidden());
}

TEST_F(WindowTest, ShutdownStoresWhatStartUpLoadsAgain) {
  start();
  child<QLineEdit>("Edit3")->setText(QStringLiteral("Raw"));
  child<QLineEdit>("Edit4")->setText(QStringLiteral("nef;cr2"));
  child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("alpha\nbeta"));
  const std::string folder = home.mkdir("in");
  desktop.folders.push_back(folder);
  child<QAbstractButton>("SpeedButton4")->click();
  window->runView().addToLocationHistory("/srv/one");
  child<QComboBox>("ComboBox3")->setCurrentIndex(3);
  ASSERT_TRUE(closeWindow());

  open();
  start();
  EXPECT_EQ(child<QComboBox>("ComboBox3")->currentText(), QStringLiteral("Date Taken"));
  EXPECT_EQ(window->optionsSource().options().fileTimeKind, 3);
  EXPECT_EQ(child<QLineEdit>("Edit3")->text(), QStringLiteral("Raw"));
  EXPECT_EQ(child<QLineEdit>("Edit4")->text(), QStringLiteral("nef;cr2"));
  EXPECT_EQ(window->runView().wordLines(), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(child<QComboBox>("ComboBox4")->itemText(0), QStringLiteral("/srv/one"));
  EXPECT_FALSE(child<QWidget>("Button1")->isHidden());
  EXPECT_EQ(readFile(dataFolder() + "Folderlist.txt"), folder + "\r\n");
}

TEST_F(WindowTest, OptionsSnapshotFollowsTheControls) {
  struct Case {
    const char* what;
    std::function<void(WindowTest&)> change;
    std::function<bool(const EngineOptions&)> holds;
  };
  const Case cases[] = {
      {"copy instead of move", [](WindowTest& t) { t.child<QCheckBox>("CheckBox3")->click(); },
       [](const EngineOptions& o) { return !o.moveFiles; }},
      {"size step", [](WindowTest& t) { t.child<QSpinBox>("UpDown2")->setValue(250); },
       [](const EngineOptions& o) { return o.sizeStep == 250; }},
      {"size unit", [](WindowTest& t) { t.child<QComboBox>("ComboBox2")->setCurrentIndex(2); },
       [](const EngineOptions& o) { return o.sizeUnit == "MB"; }},
      {"file time", [](WindowTest& t) { t.child<QComboBox>("ComboBox3")->setCurrentIndex(0); },
       [](const EngineOptions& o) { return o.fileTimeKind == 0; }},
      {"date taken", [](WindowTest& t) { t.child<QComboBox>("ComboBox3")->setCurrentIndex(3); },
       [](const EngineOptions& o) { return o.fileTimeKind == 3; }},
      {"word list",
       [](WindowTest& t) { t.child<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("a\nb\n")); },
       [](const EngineOptions& o) {
         return o.words == std::vector<std::string>{"a", "b"};
       }},
      {"second other type",
       [](WindowTest& t) {
         t.child<QCheckBox>("CheckBox12")->click();
         t.child<QLineEdit>("Edit5")->setText(QStringLiteral("Raw"));
         t.child<QLineEdit>("Edit6")->setText(QStringLiteral("nef"));
       },
       [](const EngineOptions& o) {
         return o.categories[Other2].checked && o.categories[Other2].name == "Raw" &&
                o.categories[Other2].list == "nef";
       }},
      {"preview limit", [](WindowTest& t) { t.child<QSpinBox>("UpDown4")->setValue(20); },
       [](const EngineOptions& o) { return o.previewLimit == 20; }},
      {"type filter",
       [](WindowTest& t) {
         t.child<QCheckBox>("CheckBox28")->click();
         t.child<QLineEdit>("Edit1")->setText(QStringLiteral("jpg"));
       },
       [](const EngineOptions& o) { return o.typeFilter && o.typeFilterList == "jpg"; }},
  };
  const EngineOptions& first = window->optionsSource().options();
  EXPECT_TRUE(first.moveFiles);
  EXPECT_EQ(first.categories[Image].name, "Image files");
  EXPECT_EQ(first.categories[Image].list, kCategoryDefaultLists[1]);
  EXPECT_EQ(first.previewLimit, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*this);
    EXPECT_TRUE(c.holds(window->optionsSource().options()));
  }
}

TEST_F(WindowTest, HelpOpensTheManualOrTheConfiguredAddress) {
  child<QAbstractButton>("SpeedButton13")->click();
  ASSERT_EQ(desktop.openedUrls.size(), 1u);
  EXPECT_EQ(desktop.openedUrls[0].rfind("file:///", 0), 0u) << desktop.openedUrls[0];
  EXPECT_NE(desktop.openedUrls[0].find("help.html"), std::string::npos);

  settings->writeString("HelpAddress", "https://example.org/orvella/help");
  child<QAbstractButton>("SpeedButton13")->click();
  ASSERT_EQ(desktop.openedUrls.size(), 2u);
  EXPECT_EQ(desktop.openedUrls[1], "https://example.org/orvella/help");
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(WindowTest, ChangeFileTypeDialogReportsWhetherOkClosedIt) {
  ChangeTypesDialog& dialog = window->changeTypesDialog();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change file type"));
  EXPECT_TRUE(dialog.isHidden());
  EXPECT_EQ(named<QLabel>(dialog, "Label1")->text(), QStringLiteral("File Type:"));
  EXPECT_EQ(named<QPushButton>(dialog, "Button1")->text(), QStringLiteral("OK"));
  EXPECT_EQ(named<QPushButton>(dialog, "Button2")->text(), QStringLiteral("Cancel"));

  dialog.show();
  named<QPushButton>(dialog, "Button1")->click();
  EXPECT_TRUE(dialog.okPressed());
  EXPECT_TRUE(dialog.isHidden());

  dialog.show();  // showing clears the flag again
  EXPECT_FALSE(dialog.okPressed());
  named<QPushButton>(dialog, "Button2")->click();
  EXPECT_FALSE(dialog.okPressed());
  EXPECT_TRUE(dialog.isHidden());
}

}  // namespace
}  // namespace orvella::test
