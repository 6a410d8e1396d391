/*
 * Drives the main window as a user would and compares what it then shows, stores and hands to the
 * engine. Controls are found by object name, clicked or typed into, and the outcome is read from
 * the widgets, from the shared state and from the options snapshot. The fixture supplies a window
 * before each test; open() replaces it, so fonts and stored settings are prepared before that
 * call. start() takes the window through start-up, and showWindow() comes first where visibility
 * or geometry counts. Answers and folders are queued in the desktop object before the click that
 * asks for them, and its boxes are read afterwards.
 */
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
#include "window_fixture.h"

namespace orvella::test {
namespace {

// Tries a button first, then a label. Another kind of widget gives an empty string, which is why
// the type filter's edit has an empty caption in the table below.
QString caption(const QObject* o) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
  if (const auto* l = qobject_cast<const QLabel*>(o)) return l->text();
  return {};
}

// Pixels near the design's purple in the lower part of a toolbar button, where
// its caption is drawn under the picture.
int purpleCaptionPixels(QWidget* button) {
  // grab() renders the widget into a picture, whose size is in device pixels. The loops therefore
  // take their bounds from the image and not from the widget, which keeps the halving right on a
  // scaled screen.
  const QImage image = button->grab().toImage();
  int count = 0;
  for (int y = image.height() / 2; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Red and blue must lie within 89 to 167 and green below 60, so the softened edges of purple
      // letters still count. A mid grey such as (120, 120, 120) fails on its green.
      if (std::abs(c.red() - 128) < 40 && c.green() < 60 && std::abs(c.blue() - 128) < 40) ++count;
    }
  }
  // How many pixels match depends on the font and the scale, so callers compare the result with
  // zero and not with a fixed number.
  return count;
}

// Any leaves the tick unexamined and is the value for labels and edits. On and Off belong to rows
// whose control is a button, because the test casts the control to one without a null check.
enum class Check { Any, On, Off };

// What one control must look like in a window that has been built but neither started nor shown.
struct ControlCase {
  const char* name;
  const char* caption;
  // Compared exactly, so an empty string demands that the control has no tooltip.
  const char* hint;
  bool enabled;
  // False for a control that is hidden itself; one that merely lies in a hidden panel still counts
  // as shown.
  bool shown;
  Check check;
};

// Texts are compared letter for letter, trailing spaces included, and are decoded as Latin-1. A
// caption changed in the window has to be changed here in the same spelling.
const ControlCase kControls[] = {
    // Toolbar, in order from left to right.
    {kRunButton, "Run", "Classify Now (Ctrl+R)", true, true, Check::Any},
    {kStopButton, "Stop", "Stop (Esc)", false, true, Check::Any},
    {kPreviewButton, "Preview", "Preview result (F5)", true, true, Check::Any},
    {kAddFolderButton, "Folder", "Add a folder (Ctrl+O)", true, true, Check::Any},
    {kAddFilesButton, "Files", "Add files (Ctrl+Shift+O)", true, true, Check::Any},
    {kRemoveButton, "Remove", "Delete (Del)", false, true, Check::Any},
    {kUndoButton, "Undo", "Undo the last operation (Ctrl+Z)", false, true, Check::Any},
    {kHelpButton, "Help", "Read help (F1)", true, true, Check::Any},
    {kCloseButton, "Close", "Exit (Ctrl+Q)", true, true, Check::Any},
    // Source list and result row.
    {kSourceNotice, "Add folder or files here", "", true, true, Check::Any},
    {kLoadLastListButton, "Load last list", "", true, false, Check::Any},
    {kResultLabel, "Result Location: ", "", true, true, Check::Any},
    {kBrowseButton, "", "Select a folder (Ctrl+L)", true, true, Check::Any},
    {kOpenResultButton, "", "Open the folder (Ctrl+Shift+L)", true, true, Check::Any},
    {kPreviewNotice, "Preview results here", "", true, true, Check::Any},
    // By file name.
    {kHeadLettersButton, "by head letters of name", "", true, true, Check::On},
    {kLetterCountLabel, "Number of letters: ", "", true, true, Check::Any},
    {kWordListButton, "by word of the below list ", "", true, true, Check::Off},
    {kWordListLabel, "[one line as one subfolder] ", "", true, true, Check::Any},
    {kSaveWordsButton, "Save as", "", false, true, Check::Any},
    {kLoadWordsButton, "Load", "", false, true, Check::Any},
    // By file type: the list of a category is its hint.
    {kMusicBox, "Music files", "mp3;wma;wav;mid;midi;ac3;ape;ram;ogg;flac;m4a;opus;aac", true, true,
     Check::Off},
    {kImageBox, "Image files",
     "bmp;jpg;jpeg;gif;tif;tiff;png;psd;ico;heic;heif;webp;avif;cr2;cr3;nef;arw;dng;orf;rw2;raf", true, true,
     Check::Off},
    {kVideoBox, "Vedio files", "avi;mpg;mpeg;asf;wmv;rm;rmvb;mkv;vob;mp4;mov;m4v;webm;3gp", true, true,
     Check::Off},
    {kProgramBox, "Program files", "exe;rar;zip;iso;chm;7z;tar;gz;xz;bz2;zst;deb", true, true, Check::Off},
    {kDocumentBox, "Document file",
     "txt;doc;pdf;xls;ppt;pps;htm;html;mht;docx;xlsx;pptx;odt;ods;odp;csv;md;rtf;epub", true, true,
     Check::Off},
    {kChangeMusicButton, "Change", "", true, true, Check::Any},
    {kChangeDocumentButton, "Change", "", true, true, Check::Any},
    {kOther1Box, "Other:", "", true, true, Check::Off},
    {kOther1ListLabel, "Type:", "", true, true, Check::Any},
    {kOther2Box, "Other:", "", true, true, Check::Off},
    {kOther2ListLabel, "Type:", "", true, true, Check::Any},
    {kEveryTypeBox, "Classify to every type ", "Use extension part as its folder name", true, true,
     Check::Off},
    // By file size and by file number.
    {kSizeStepLabel, "Specify step of file size: ", "", true, true, Check::Any},
    {kFilesPerFolderLabel, "Specify Max. files number in each subfolder: ", "", true, true, Check::Any},
    {kNumberFolderNameLabel, "Specify a subfolder name: ", "", true, true, Check::Any},
    // By file date.
    {kByYearBox, "by year", "by file date", true, true, Check::On},
    {kByMonthBox, "by month", "from Jan. to Dec.", true, true, Check::On},
    {kByWeekBox, "by week", "from Mon. to Sun.", true, true, Check::Off},
    {kByDayBox, "by day", "from 1st to 31st", true, true, Check::On},
    {kByHourBox, "by hour", "from 1st to 24th", true, true, Check::Off},
    {kWithMinuteBox, "include minute", "", true, false, Check::Off},
    {kWithSecondBox, "include second", "", true, false, Check::Off},
    {kTimeKindLabel, "Select a file time type: ", "", true, true, Check::Any},
    {kGroupedBox, "Grouped subfolders", "", true, true, Check::Off},
    {kNumberMonthBox, "Use number Month", "Use number of month and weekday", true, true, Check::On},
    {kAbbrMonthBox, "Use Abbr. Month", "Abbr. name of month and weekday", true, true, Check::Off},
    // More options.
    {kOptionsHeading, "[More Options]", "", true, true, Check::Any},
    {kMoveBox, "Move source files", "or Copy if dont select Move", true, true, Check::On},
    {kCompanionsBox, "Take companions along",
     "A photo's sidecars (.xmp, .aae, .thm, .lrv, .srt), its export .json, a Live photo's movie and a RAW "
     "beside its JPEG go where the photo goes",
     true, true, Check::On},
    {kIncludeSubfoldersBox, "Include subfolders", "", true, true, Check::Off},
    {kIncludeFolderNameBox, "Include folder name", "", true, true, Check::Off},
    {kOnlySubfoldersBox, "Only classify subfolder", "", true, true, Check::Off},
    {kExcludeShortcutBox, "Exclude shortcut", "", true, true, Check::On},
    {kExcludeFolderInfoBox, "Exclude folder info file", "The file is used for folder configure", true, true,
     Check::On},
    {kExcludeThumbsBox, "Exclude pic thumb file", "", true, true, Check::On},
    {kLimitPreviewBox, "Limit Preview number", "", true, true, Check::Off},
    {kTypeFilterBox, "File type filter:", "", true, true, Check::Off},
    {kTypeFilterEdit, "", "Seperate each with ';'", true, true, Check::Any},
};

TEST_F(WindowTest, ControlsHaveTheirCaptionsHintsAndStatesAtCreation) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvella [ classify many files automatically ]"));
  EXPECT_EQ(window->size(), QSize(904, 604));
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* w = child<QWidget>(c.name);
    // Skipping a control that was not found lets the loop go on to the remaining rows instead of
    // dereferencing null.
    if (!w) continue;
    EXPECT_EQ(caption(w), QString::fromLatin1(c.caption));
    EXPECT_EQ(w->toolTip(), QString::fromLatin1(c.hint));
    EXPECT_EQ(w->isEnabled(), c.enabled);
    // isVisible() would be false for each control here, as the window is not on the screen yet.
    // isHidden() tells whether the control itself was hidden.
    EXPECT_EQ(!w->isHidden(), c.shown);
    if (c.check != Check::Any) {
      EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->isChecked(), c.check == Check::On);
    }
    // Assistive technology reads a control by its caption, or else its hint.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text().isEmpty()) {
      // The browse button, for example, has no caption, so its accessible name must equal its
      // hint, "Select a folder (Ctrl+L)".
      EXPECT_EQ(w->accessibleName(), w->toolTip());
    }
  }
}

TEST_F(WindowTest, ToolbarButtonsRunLeftToRightWithTheirLook) {
  auto buttons = child<QFrame>(kToolbar)->findChildren<QToolButton*>();
  // findChildren() returns the buttons in the order of the object tree, not of the screen. Sorting
  // by x alone gives the reading order as long as the toolbar is a single row.
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  QStringList names;
  for (QToolButton* b : buttons) {
    names << b->objectName();
    // The one with a menu (Profiles) is a picture with the menu's arrow.
    EXPECT_EQ(b->toolButtonStyle(), b->menu() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    // Auto-raise draws the button flat until the pointer is over it.
    EXPECT_TRUE(b->autoRaise());
    EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
  }
  QStringList leftToRight;
  for (const char* name : {kRunButton, kStopButton, kPreviewButton, kAddFolderButton, kAddFilesButton,
                           kRemoveButton, kUndoButton, kProfilesButton, kHelpButton, kCloseButton}) {
    leftToRight << QString::fromLatin1(name);
  }
  // Comparing the whole lists catches a missing, an additional and a swapped button alike.
  EXPECT_EQ(names, leftToRight);
  EXPECT_TRUE(child<QToolButton>(kRunButton)->font().bold());
  // This is the colour of the enabled caption; DisabledToolbarCaptionsLookDisabled checks the
  // disabled one.
  EXPECT_EQ(child<QToolButton>(kUndoButton)->palette().color(QPalette::Active, QPalette::ButtonText),
            QColor(128, 0, 128));
}

TEST_F(WindowTest, UpDownsAndListsHaveTheirRangesAndDefaults) {
  // The number and its text are separate fields because the preview limit groups its digits: the
  // value 1000 is shown as "1,000", while the other edits show plain digits.
  struct Case {
    const char* upDown;
    const char* edit;
    int min, max, value;
    const char* shown;
  };
  for (const Case& c : {Case{kLetterCountUpDown, kLetterCountEdit, 1, 100, 1, "1"},
                        Case{kSizeStepUpDown, kSizeStepEdit, 1, 32767, 100, "100"},
                        Case{kFilesPerFolderUpDown, kFilesPerFolderEdit, 1, 32767, 100, "100"},
                        Case{kPreviewLimitUpDown, kPreviewLimitEdit, 1, 32767, 1000, "1,000"}}) {
    SCOPED_TRACE(c.upDown);
    auto* spin = child<QSpinBox>(c.upDown);
    EXPECT_EQ(spin->minimum(), c.min);
    EXPECT_EQ(spin->maximum(), c.max);
    EXPECT_EQ(spin->value(), c.value);
    // The edit is looked up by its own object name, so this also shows that the up-down's inner
    // edit has been given one.
    EXPECT_EQ(child<QLineEdit>(c.edit)->text(), QString::fromLatin1(c.shown));
    EXPECT_FALSE(spin->accessibleName().isEmpty());
  }
  // The entries are joined with '|' into one string, which checks their number and order together.
  // The order matters, since other tests choose entries by index: 2 is "MB" among the units and 3
  // is "Date Taken" among the file times.
  struct ListCase {
    const char* name;
    const char* items;
    const char* current;
    bool editable;
  };
  for (const ListCase& c :
       {ListCase{kSizeUnitList, "byte|KB|MB|GB", "KB", false},
        ListCase{kTimeKindList, "Creation Time|Last Access Time|Last Write Time|Date Taken",
                 "Last Write Time", false},
        ListCase{kTypeFilterPresets,
                 "Music Files|Image Files|Vedio Files|Program Files|Document Files|Custom Files",
                 "Music Files", false},
        ListCase{kResultLocation, "", "", true}}) {
    SCOPED_TRACE(c.name);
    auto* combo = child<QComboBox>(c.name);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items.join(QLatin1Char('|')), QString::fromLatin1(c.items));
    EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.current));
    EXPECT_EQ(combo->isEditable(), c.editable);
  }
  // Qt gives an editable combo box a completer by default, which would fill in a typed path from
  // earlier entries. The window must have taken it away.
  EXPECT_EQ(child<QComboBox>(kResultLocation)->completer(), nullptr);
  EXPECT_TRUE(child<QComboBox>(kTypeFilterPresets)->isHidden());  // until a condition is chosen
  auto* memo = child<QPlainTextEdit>(kWordList);
  // The words belong to the other choice of the pair: at creation "by head letters of name" is the
  // one selected.
  EXPECT_FALSE(memo->isEnabled());
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// A disabled caption is drawn in the style's disabled colour, not in the
// purple that marks the enabled button.
TEST_F(WindowTest, DisabledToolbarCaptionsLookDisabled) {
  // The journal exists from here on, yet Undo stays disabled until start() has looked for it.
  home.write("Quenbrook/Orvella/undo.udo", "Move Mode\r\n");
  showWindow();
  auto* stop = child<QToolButton>(kStopButton);
  auto* undo = child<QToolButton>(kUndoButton);
  auto* help = child<QToolButton>(kHelpButton);
  ASSERT_FALSE(stop->isEnabled());
  ASSERT_FALSE(undo->isEnabled());
  EXPECT_EQ(purpleCaptionPixels(stop), 0);
  EXPECT_EQ(purpleCaptionPixels(undo), 0);
  // Help is enabled and serves as the counter-check: it proves that purple text is found by this
  // count, so the zeros above mean something.
  EXPECT_GT(purpleCaptionPixels(help), 0);
  for (QToolButton* b : {stop, undo}) {
    // QApplication::palette(b) is the default palette for this class of widget. Equal colours mean
    // that the purple was not set for the disabled group too.
    EXPECT_EQ(b->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QApplication::palette(b).color(QPalette::Disabled, QPalette::ButtonText))
        << b->objectName().toStdString();
  }

  start();  // a journal is there: Undo can act, and says so in purple
  ASSERT_TRUE(undo->isEnabled());
  EXPECT_GT(purpleCaptionPixels(undo), 0);
  // Enables Stop directly, so its colour can be checked without a run in progress.
  window->runView().setStopEnabled(true);
  EXPECT_GT(purpleCaptionPixels(stop), 0);
}

TEST_F(WindowTest, ModeTreeHoldsTheConditionsAndOnlyTheDatePanelShowsAtCreation) {
  auto* tree = child<QTreeWidget>(kConditionTree);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), QStringLiteral("Auto-Classify Files"));
  QStringList nodes;
  // The children are read in tree order, which the joined string then fixes along with their
  // captions.
  for (int i = 0; i < root->childCount(); ++i) nodes << root->child(i)->text(0);
  EXPECT_EQ(nodes.join(QLatin1Char('|')),
            QStringLiteral("by file date|by file name|by file number|by file type|by file size"));
  EXPECT_EQ(tree->indentation(), 27);
  EXPECT_EQ(tree->iconSize(), QSize(24, 24));
  // Nothing is selected and the mode is empty, although the date panel already shows. The
  // selection comes with the focus or with start-up.
  EXPECT_EQ(tree->currentItem(), nullptr);
  EXPECT_TRUE(state->ClassificationMode.empty());
  for (const char* p : {kNamePanel, kTypePanel, kSizePanel, kNumberPanel})
    EXPECT_TRUE(child<QFrame>(p)->isHidden()) << p;
  EXPECT_FALSE(child<QFrame>(kDatePanel)->isHidden());
  EXPECT_FALSE(child<QFrame>(kOptionsPanel)->isHidden());
}

// The design's sizes hold at the font they were made for; a larger desktop
// font makes a region larger where its captions need it (LayoutTest).
TEST_F(WindowTest, RegionsHaveTheirSizes) {
  // The font has to be in place before open(), because the window lays itself out for the font it
  // finds; the one built by the fixture may have used another.
  const DesktopFont font(DesktopFont::design());
  open();
  showWindow();
  EXPECT_EQ(child<QWidget>(kConditionTree)->width(), 174);
  EXPECT_EQ(child<QWidget>(kConditionColumn)->width(), 175);
  EXPECT_EQ(child<QWidget>(kOptionsPanel)->height(), 325);
  EXPECT_EQ(child<QWidget>(kToolbar)->height(), 53);
  EXPECT_EQ(child<QWidget>(kResultRow)->height(), 38);
  EXPECT_EQ(child<QWidget>(kSourcePane)->height(), 219);
  EXPECT_EQ(child<QWidget>(kStatusBar)->height(), 19);
  EXPECT_EQ(child<QWidget>(kSourceNotice)->size(), QSize(230, 88));
  EXPECT_EQ(child<QWidget>(kPreviewNotice)->size(), QSize(231, 54));
  // The condition panel fills the column above the options panel.
  EXPECT_EQ(child<QWidget>(kDatePanel)->height() + 325, child<QWidget>(kConditionColumnInside)->height());
}

TEST_F(WindowTest, ResizingKeepsTheResultRowAndStatusBarInShape) {
  // As in RegionsHaveTheirSizes, the design font comes first and the window is then built anew, so
  // that the pixel numbers below hold.
  const DesktopFont font(DesktopFont::design());
  open();
  showWindow();
  // The panel widths that follow are derived from this width, so the test stops here if it
  // differs.
  ASSERT_EQ(window->width(), 904);
  // The first panel takes the window's width less 226: 904 - 226 = 678. With the second panel's
  // fixed 250 that makes 928, so the second one runs 24 pixels past the window's edge.
  EXPECT_EQ(window->statusPanelWidth(0), 678);
  EXPECT_EQ(window->statusPanelWidth(1), 250);

  auto* row = child<QWidget>(kResultRow);
  // Resizing the row alone tests its own arithmetic: the open button stands at 551 - 35 = 516, the
  // browse button at 551 - 70 = 481, and the location starts at 98 and is 481 - 98 - 5 = 378 wide.
  row->resize(551, 38);
  EXPECT_EQ(child<QWidget>(kResultLocation)->x(), 98);
  EXPECT_EQ(child<QWidget>(kOpenResultButton)->x(), 516);
  EXPECT_EQ(child<QWidget>(kBrowseButton)->x(), 481);
  EXPECT_EQ(child<QWidget>(kResultLocation)->width(), 378);

  // A wider window moves the buttons with the right edge; the second panel keeps its width.
  window->resize(1200, 700);
  // Layout changes caused by the resize may still be waiting as posted events; they have to be
  // handled before the positions are read.
  QApplication::processEvents();
  // Measured from the row's actual width, since the row shares the window with the condition
  // column and is narrower than 1200.
  EXPECT_EQ(child<QWidget>(kOpenResultButton)->x(), row->width() - 35);
  EXPECT_EQ(child<QWidget>(kBrowseButton)->x(), row->width() - 70);
  EXPECT_EQ(child<QWidget>(kResultLocation)->width(), row->width() - 70 - 98 - 5);
  // The same rule at the new width: 1200 - 226 = 974.
  EXPECT_EQ(window->statusPanelWidth(0), 1200 - 226);
  EXPECT_EQ(window->statusPanelWidth(1), 250);
  EXPECT_EQ(child<QWidget>(kStatusText)->width(), 1200 - 226);
}

// Each selection follows another one, so a panel left over from the previous condition would be
// noticed as well.
TEST_F(WindowTest, SelectConditionShowsOnePanelAndSetsTheMode) {
  struct Case {
    const char* node;
    const char* mode;
    const char* panel;  // nullptr: none
    // Whether the type filter's box, presets and edit show. They go away under "by file type" and
    // come back for the others, the root included.
    bool filterRow;
  };
  const Case cases[] = {
      {"by file name", "name", kNamePanel, true},       {"by file type", "type", kTypePanel, false},
      {"by file size", "size", kSizePanel, true},       {"by file date", "date", kDatePanel, true},
      {"by file number", "number", kNumberPanel, true}, {"Auto-Classify Files", "", nullptr, true},
  };
  // isVisible() is true just when the ancestors are visible too, so the window must be on the
  // screen.
  showWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    selectNode(c.node);
    EXPECT_EQ(state->ClassificationMode, c.mode);
    for (const char* p : {kNamePanel, kTypePanel, kSizePanel, kDatePanel, kNumberPanel}) {
      // c.panel is tested first because comparing a std::string with a null pointer is undefined;
      // for the root the expected value is then false for each panel.
      EXPECT_EQ(child<QWidget>(p)->isVisible(), c.panel && std::string(p) == c.panel) << p;
    }
    for (const char* f : {kTypeFilterBox, kTypeFilterPresets, kTypeFilterEdit})
      EXPECT_EQ(child<QWidget>(f)->isVisible(), c.filterRow) << f;
  }
}

// What a node, a category or a unit does is kept as data: another caption
// or hint shown (another language, a renamed category) changes nothing.
TEST_F(WindowTest, ConditionsCategoriesAndUnitsActByTheirDataNotTheirCaptions) {
  showWindow();
  auto* tree = child<QTreeWidget>(kConditionTree);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  // Each caption now names another condition than its node's.
  const char* misleading[] = {"by file type", "by file size", "by file date", "by file name",
                              "by file number"};
  // The modes in the order of the tree's children. Child 0, for example, now reads "by file type"
  // and must still set "date".
  const char* modes[] = {"date", "name", "number", "type", "size"};
  ASSERT_EQ(root->childCount(), 5);
  root->setText(0, QStringLiteral("by file date"));
  for (int i = 0; i < 5; ++i) root->child(i)->setText(0, QString::fromLatin1(misleading[i]));
  // The date node at index 0 may already be current once the window shows. Going from the last
  // node to the first makes each call a real change of the current item.
  for (int i = 4; i >= 0; --i) {
    SCOPED_TRACE(modes[i]);
    tree->setCurrentItem(root->child(i));
    EXPECT_EQ(state->ClassificationMode, modes[i]);
  }
  tree->setCurrentItem(root);
  EXPECT_EQ(state->ClassificationMode, "");

  auto* music = child<QCheckBox>(kMusicBox);
  music->setText(QStringLiteral("Sounds"));
  // If the hint were taken as the category's list, "xyz" would turn up in the options below.
  music->setToolTip(QStringLiteral("xyz"));
  music->click();  // the options are taken anew
  // The snapshot is read after the click, so it was taken while the altered caption and hint were
  // in place.
  const TypeCategory& category = window->optionsSource().options().categories[Music];
  EXPECT_TRUE(category.checked);
  EXPECT_EQ(category.name, kCategoryCaptions[0]);
  EXPECT_EQ(category.list, kCategoryDefaultLists[0]);

  auto* units = child<QComboBox>(kSizeUnitList);
  units->setItemText(2, QStringLiteral("Megabytes"));
  // Index 2 is the unit "MB" in the list; the entry's text is now "Megabytes", but the option must
  // keep the short form.
  units->setCurrentIndex(2);
  EXPECT_EQ(window->optionsSource().options().sizeUnit, "MB");
}

TEST_F(WindowTest, SizeConditionRefusesFolderOptions) {
  auto* onlySubfolders = child<QCheckBox>(kOnlySubfoldersBox);
  auto* folderName = child<QCheckBox>(kIncludeFolderNameBox);
  // Another condition first, to show that both boxes can be ticked there and that the refusal
  // belongs to the size condition.
  selectNode("by file date");
  onlySubfolders->click();
  folderName->click();
  EXPECT_TRUE(onlySubfolders->isChecked());
  EXPECT_TRUE(folderName->isChecked());
  EXPECT_TRUE(desktop.boxes.empty());

  // Changing the condition clears the ticks silently; the message is kept for a click made while
  // the size condition is in force.
  selectNode("by file size");  // unchecks both without a word
  EXPECT_FALSE(onlySubfolders->isChecked());
  EXPECT_FALSE(folderName->isChecked());
  EXPECT_TRUE(desktop.boxes.empty());

  for (QCheckBox* box : {onlySubfolders, folderName}) {
    // Emptied for each box, so that the count of one below means one message per click.
    desktop.boxes.clear();
    box->click();
    // The click ticks the box for a moment, and the window takes the tick back.
    EXPECT_FALSE(box->isChecked());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "Do not support folder size.");
    EXPECT_EQ(desktop.boxes[0].caption, "Information");
    EXPECT_EQ(desktop.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(desktop.boxes[0].icon, MsgIcon::Information);
  }
}

TEST_F(WindowTest, HourMinuteAndSecondBoxesShowUnderOneAnother) {
  auto* hour = child<QCheckBox>(kByHourBox);
  auto* minute = child<QCheckBox>(kWithMinuteBox);
  auto* second = child<QCheckBox>(kWithSecondBox);
  // The hour box starts unticked, so this click ticks it and brings up the minute box but not yet
  // the second box.
  hour->click();
  EXPECT_FALSE(minute->isHidden());
  EXPECT_TRUE(second->isHidden());
  minute->click();
  // The second box is ticked too, so that the next step can show that hiding does not lose a tick.
  second->click();
  EXPECT_FALSE(second->isHidden());

  hour->click();  // hides both, keeps their ticks
  EXPECT_TRUE(minute->isHidden());
  EXPECT_TRUE(second->isHidden());
  EXPECT_TRUE(minute->isChecked());
  EXPECT_TRUE(second->isChecked());

  hour->click();
  EXPECT_FALSE(minute->isHidden());
  // The second box stays hidden although the minute box is still ticked: ticking the hour box
  // brings back just the level directly below it.
  EXPECT_TRUE(second->isHidden());
}

TEST_F(WindowTest, NumberAndAbbreviatedMonthExcludeEachOther) {
  auto* number = child<QCheckBox>(kNumberMonthBox);
  auto* abbr = child<QCheckBox>(kAbbrMonthBox);
  // The number box is ticked at creation, so this one click has to change both boxes.
  abbr->click();
  EXPECT_TRUE(abbr->isChecked());
  EXPECT_FALSE(number->isChecked());
  // Clicking the ticked box again leaves both unticked. The pair excludes each other but, unlike
  // radio buttons, allows neither to be chosen.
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
  // One row is one visit to an edit: whileTyping is compared before the focus leaves, shown and
  // value after it has left.
  struct Case {
    const char* upDown;
    const char* edit;
    const char* typed;  // replaces the whole text; "" clears it
    const char* whileTyping;
    const char* shown;
    int value;
  };
  // Typing is limited to digits, and the range is applied on leaving: 250 stays "250" while typed
  // and becomes 100. Fifteen digits exceed a 32-bit int and must still end at 32767 instead of
  // wrapping. The preview limit regains its grouping on leaving, so 50000 ends as "32,767".
  const Case cases[] = {
      {kLetterCountUpDown, kLetterCountEdit, "42", "42", "42", 42},
      {kLetterCountUpDown, kLetterCountEdit, "0", "0", "1", 1},          // below the range: the nearer end
      {kLetterCountUpDown, kLetterCountEdit, "250", "250", "100", 100},  // above it
      {kSizeStepUpDown, kSizeStepEdit, "99999", "99999", "32767", 32767},
      {kSizeStepUpDown, kSizeStepEdit, "123456789012345", "123456789012345", "32767", 32767},
      {kSizeStepUpDown, kSizeStepEdit, "", "", "100", 100},             // emptied: the last value comes back
      {kSizeStepUpDown, kSizeStepEdit, "4x2", "42", "42", 42},          // letters are not taken
      {kFilesPerFolderUpDown, kFilesPerFolderEdit, "-5", "5", "5", 5},  // nor a sign
      {kFilesPerFolderUpDown, kFilesPerFolderEdit, "00", "00", "1", 1},
      {kPreviewLimitUpDown, kPreviewLimitEdit, "50000", "50000", "32,767", 32767},
      {kPreviewLimitUpDown, kPreviewLimitEdit, "2500", "2500", "2,500", 2500},
      {kPreviewLimitUpDown, kPreviewLimitEdit, "0", "0", "1", 1},
  };
  showWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.upDown) + " <- \"" + c.typed + "\"");
    auto* spin = child<QSpinBox>(c.upDown);
    auto* field = child<QLineEdit>(c.edit);
    // Kept and put back at the end of the row, so each row starts from the default. The emptied
    // edit depends on it: it expects 100 although the two rows before it ended at 32767.
    const int before = spin->value();
    // With everything selected, the first key replaces the old number instead of being added to
    // it.
    field->selectAll();
    if (*c.typed) {
      QTest::keyClicks(spin, QString::fromLatin1(c.typed));
    } else {
      // An empty string would send no key at all, so the text is cleared with Backspace on the
      // selection.
      QTest::keyClick(spin, Qt::Key_Backspace);
    }
    EXPECT_EQ(field->text(), QString::fromLatin1(c.whileTyping));
    // The event is sent directly, so the result does not depend on which window the desktop has
    // made active.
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
  auto* spin = child<QSpinBox>(kFilesPerFolderUpDown);
  child<QLineEdit>(kFilesPerFolderEdit)->selectAll();
  QTest::keyClicks(spin, QStringLiteral("0"));
  // 0 lies below the minimum of 1, so the up-down still holds its old value while the edit already
  // shows the typed digit.
  ASSERT_EQ(spin->value(), 100);
  child<QToolButton>(kPreviewButton)->click();  // Preview (refuses: no source)
  EXPECT_EQ(spin->value(), 1);
  EXPECT_EQ(child<QLineEdit>(kFilesPerFolderEdit)->text(), QStringLiteral("1"));
  // The snapshot must have been taken after the correction; otherwise it would hold the old 100.
  EXPECT_EQ(window->optionsSource().options().filesPerFolder, 1);
}

// The root cannot be folded away, from the keyboard or the mouse, so every
// condition stays a click away.
TEST_F(WindowTest, ConditionsStayReachableWithTheMouse) {
  start();
  showWindow();
  auto* tree = child<QTreeWidget>(kConditionTree);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  // The keys act on the current item, so the root has to be current for Left and Minus to try to
  // fold it.
  tree->setCurrentItem(root);
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Minus}) {
    QTest::keyClick(tree, key);
    EXPECT_TRUE(root->isExpanded()) << key;
  }
  // visualItemRect() is in the viewport's coordinates, which is why the mouse events go to the
  // viewport and not to the tree.
  const QPoint rootAt = tree->visualItemRect(root).center();
  // By default a tree view folds or unfolds an item on a double-click, so this would hide the
  // conditions if the window allowed it.
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, rootAt);
  EXPECT_TRUE(root->isExpanded());

  struct Case {
    const char* node;
    const char* mode;
  };
  // The date node comes last because start-up has already selected it; in this order each click
  // moves to a different node.
  for (const Case& c :
       {Case{"by file size", "size"}, Case{"by file name", "name"}, Case{"by file type", "type"},
        Case{"by file number", "number"}, Case{"by file date", "date"}}) {
    SCOPED_TRACE(c.node);
    const auto found = tree->findItems(QString::fromLatin1(c.node), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    const QRect at = tree->visualItemRect(found.front());
    // The node must be in view without scrolling, or the click would land on something else.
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
  // A widget gets the keyboard focus just while its window is active, so the check of the tree's
  // focus has to wait for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QApplication::processEvents();
  auto* tree = child<QTreeWidget>(kConditionTree);
  ASSERT_TRUE(tree->hasFocus());
  ASSERT_NE(tree->currentItem(), nullptr);
  // The root stands first in the tree, yet the date node must be the current one when the focus
  // arrives.
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("by file date"));
  EXPECT_TRUE(child<QWidget>(kDatePanel)->isVisible());
  EXPECT_EQ(state->ClassificationMode, "date");
  // Start-up finds the date condition already chosen and must leave both the node and its panel as
  // they are.
  start();
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("by file date"));
  EXPECT_TRUE(child<QWidget>(kDatePanel)->isVisible());
}

TEST_F(WindowTest, DoubleClickAppliesTheSelectedConditionAgain) {
  start();
  showWindow();
  selectNode("by file size");
  auto* folderName = child<QCheckBox>(kIncludeFolderNameBox);
  {
    // The blocker keeps the window from hearing of the tick, so the box stays ticked under a
    // condition that refuses it.
    const QSignalBlocker quiet(folderName);  // as if ticked behind the panel's back
    folderName->setChecked(true);
  }
  auto* tree = child<QTreeWidget>(kConditionTree);
  const QRect node = tree->visualItemRect(tree->currentItem());
  // A double-click reaches a widget as press, release, double-click, release.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
  // The node is already current, so no change of selection takes place. The double-click itself
  // has to apply the condition again.
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, node.center());
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, node.center());
  EXPECT_EQ(state->ClassificationMode, "size");
  // Applying the size condition anew clears the tick, and does so without a message, as a change
  // of condition does.
  EXPECT_FALSE(folderName->isChecked());
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(WindowTest, WordListIsEditableOnlyUnderTheWordCondition) {
  auto* memo = child<QPlainTextEdit>(kWordList);
  // Setting the text from the program works although the list is still disabled; that state stops
  // just the user.
  memo->setPlainText(QStringLiteral("holiday"));
  child<QAbstractButton>(kWordListButton)->click();
  for (QWidget* w :
       {static_cast<QWidget*>(memo), child<QWidget>(kSaveWordsButton), child<QWidget>(kLoadWordsButton)}) {
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }
  child<QAbstractButton>(kHeadLettersButton)->click();
  for (QWidget* w :
       {static_cast<QWidget*>(memo), child<QWidget>(kSaveWordsButton), child<QWidget>(kLoadWordsButton)}) {
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  // Turning to the other condition disables the list but must not empty it.
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("holiday"));
}

TEST_F(WindowTest, PopupMenuOffersFolderDeleteAndFiles) {
  auto* menu = child<QMenu>(kSourceMenu);
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  // Name and text are joined per entry, so one comparison covers the order, the object names and
  // the access keys marked with '&'.
  for (const QAction* a : menu->actions()) entries << a->objectName() + QLatin1Char('=') + a->text();
  EXPECT_EQ(entries.join(QLatin1Char('|')),
            QStringLiteral("AddFolderAction=Add &Folder|RemoveAction=&Delete|AddFilesAction=Add F&iles"));
  // Delete has nothing to act on while the source list is empty.
  EXPECT_FALSE(menu->actions()[1]->isEnabled());

  const std::string folder = home.mkdir("photos");
  // Queued before the trigger, since the action asks the desktop for a folder at once.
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

  // The first window has been closed, so a new one is needed to try the other case.
  open();
  start();
  showWindow();
  window->runView().setStopEnabled(true);  // as while a run walks its list
  desktop.answers = {MsgResult::No};
  // closeWindow() tells whether the close was accepted; after a No the window stays open.
  EXPECT_FALSE(closeWindow());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes[0].text, "Do you want to STOP and EXIT?");
  EXPECT_EQ(desktop.boxes[0].caption, "Confirmation");
  // Declining must leave the running command alone, so no stop may have been requested.
  EXPECT_FALSE(state->StopRequested);

  desktop.answers = {MsgResult::Yes};
  child<QAbstractButton>(kCloseButton)->click();  // Close goes the same way
  // Lets a close that was posted to the event loop take effect before the window is looked at.
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  // After a Yes the flag is set as well, which is how the running command learns that it should
  // end.
  EXPECT_TRUE(state->StopRequested);
}

TEST_F(WindowTest, StartUpOnACleanHomeSelectsTheDateConditionAndLoadsNothing) {
  // Makes sure that the file found after start() was made by start() and was not there before.
  ASSERT_FALSE(exists(home / "orvella.conf"));
  start();
  EXPECT_TRUE(exists(home / "orvella.conf")) << "the settings key is made, empty";
  auto* tree = child<QTreeWidget>(kConditionTree);
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("by file date"));
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_EQ(state->ClassificationMode, "date");
  EXPECT_EQ(state->DataFolder, dataFolder());
  EXPECT_TRUE(exists(dataFolder()));

  EXPECT_FALSE(child<QWidget>(kUndoButton)->isEnabled());
  // The offer depends on a stored source list, and a clean home has none.
  EXPECT_TRUE(child<QWidget>(kLoadLastListButton)->isHidden());
  EXPECT_EQ(child<QComboBox>(kResultLocation)->count(), 0);
  EXPECT_TRUE(child<QPlainTextEdit>(kWordList)->toPlainText().isEmpty());
  // The type filter starts with the music list because "Music Files" is the preset selected at
  // creation.
  EXPECT_EQ(child<QLineEdit>(kTypeFilterEdit)->text(), QString::fromLatin1(kCategoryDefaultLists[0]));
  EXPECT_FALSE(child<QComboBox>(kTypeFilterPresets)->isHidden());

  // The timer's later tick changes nothing.
  selectNode("by file size");
  // A second call must not select the date condition again, or it would override what the user
  // chose in the meantime.
  window->startUp();
  EXPECT_EQ(state->ClassificationMode, "size");
}

// The settings file where the program keeps it, under the configuration
// folder of a home that has none yet.
TEST_F(WindowTest, StartUpMakesTheSettingsFileOfAFreshAccount) {
  const std::filesystem::path config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  // With an empty path the removal below would apply to a folder relative to the working
  // directory, so the test stops first.
  ASSERT_FALSE(config.empty());
  std::filesystem::remove_all(config / "Quenbrook");
  // This backend keeps its file under the configuration folder, unlike the settings the fixture
  // hands to its own window.
  QtSettingsBackend userSettings;
  {
    // The inner block ends the window's life before the file is read and its folder removed.
    MainWindow fresh(*state, desktop, userSettings, home.path() + "/");
    // Building the window must not touch the settings; the file appears with startUp().
    EXPECT_FALSE(exists(config / "Quenbrook/orvella.conf"));
    fresh.startUp();
    EXPECT_TRUE(exists(config / "Quenbrook/orvella.conf"));
  }
  EXPECT_EQ(readFile(config / "Quenbrook/orvella.conf"), "");
  // Leaves the configuration folder without settings, as the test needs to find it the next time.
  std::filesystem::remove_all(config / "Quenbrook");
}

TEST_F(WindowTest, StartUpLoadsStoredListsHistoryAndOffers) {
  settings->writeString("Music", "mp3;ogg");
  // A stored empty string differs from a missing entry: the category ends with an empty list and
  // hint, not with the default list.
  settings->writeString("Vedio", "");
  // The name and the list share one string and are split at the blank: "Archives" is the name,
  // "zip;7z" the list.
  settings->writeString("Othertype1", "Archives zip;7z");
  // Without a blank the whole string is taken as the list, and the name stays empty.
  settings->writeString("Othertype2", "nolist");
  settings->writeString("Customtype", "raw;nef");
  settings->writeString("Folder0", "/srv/sorted");
  settings->writeString("Folder1", "/srv/other");
  settings->sync();
  home.write("Quenbrook/Orvella/undo.udo", "Move Mode\r\n");
  // Out of order and with a repeated line, to see what loading makes of both.
  home.write("Quenbrook/Orvella/Folderlist.txt", "/b\r\n/a\r\n/a\r\n");
  // The blank line in the middle must survive loading as an empty word line.
  home.write("Quenbrook/Orvella/Wordfilter.txt", "tree\r\n\r\nstone\r\n");
  // The settings were written after the fixture built its window, so a new window is opened to
  // take them up.
  open();
  start();

  EXPECT_EQ(child<QWidget>(kMusicBox)->toolTip(), QStringLiteral("mp3;ogg"));
  EXPECT_EQ(child<QWidget>(kVideoBox)->toolTip(), QString());
  // The filter's edit follows the loaded music list, not the built-in one, as the music preset is
  // selected.
  EXPECT_EQ(child<QLineEdit>(kTypeFilterEdit)->text(), QStringLiteral("mp3;ogg"));
  EXPECT_EQ(child<QLineEdit>(kOther1Name)->text(), QStringLiteral("Archives"));
  EXPECT_EQ(child<QLineEdit>(kOther1List)->text(), QStringLiteral("zip;7z"));
  EXPECT_EQ(child<QLineEdit>(kOther2Name)->text(), QString());
  EXPECT_EQ(child<QLineEdit>(kOther2List)->text(), QStringLiteral("nolist"));
  EXPECT_EQ(window->customTypeList(), QStringLiteral("raw;nef"));
  EXPECT_EQ(window->runView().wordLines(), (std::vector<std::string>{"tree", "", "stone"}));
  auto* location = child<QComboBox>(kResultLocation);
  ASSERT_EQ(location->count(), 2);
  EXPECT_EQ(location->itemText(0), QStringLiteral("/srv/sorted"));
  // The history fills the drop-down list but does not choose a location for the user.
  EXPECT_EQ(location->currentText(), QString());
  EXPECT_TRUE(child<QWidget>(kUndoButton)->isEnabled());
  ASSERT_FALSE(child<QWidget>(kLoadLastListButton)->isHidden());

  // The engine sees the loaded lists.
  EXPECT_EQ(window->optionsSource().options().categories[Music].list, "mp3;ogg");
  EXPECT_EQ(window->optionsSource().options().categories[Other1].name, "Archives");

  // "Load last list" brings the stored list back as it was stored.
  child<QPushButton>(kLoadLastListButton)->click();
  // The repeated "/a" is kept, giving three sources, and the list is in order: "/a" comes first
  // and "/b" last.
  ASSERT_EQ(window->runView().sourceCount(), 3);
  EXPECT_EQ(window->runView().sourceAt(0), "/a");
  EXPECT_EQ(window->runView().sourceAt(2), "/b");
  EXPECT_TRUE(child<QWidget>(kSourceNotice)->isHidden());
}

TEST_F(WindowTest, ShutdownStoresWhatStartUpLoadsAgain) {
  start();
  child<QLineEdit>(kOther1Name)->setText(QStringLiteral("Raw"));
  child<QLineEdit>(kOther1List)->setText(QStringLiteral("nef;cr2"));
  child<QPlainTextEdit>(kWordList)->setPlainText(QStringLiteral("alpha\nbeta"));
  const std::string folder = home.mkdir("in");
  desktop.folders.push_back(folder);
  child<QAbstractButton>(kAddFolderButton)->click();
  // Puts a location into the history without the need for a run.
  window->runView().addToLocationHistory("/srv/one");
  child<QComboBox>(kTimeKindList)->setCurrentIndex(3);
  // Closing is what writes the lists, the history and the options, so it must succeed before a
  // second window can read them.
  ASSERT_TRUE(closeWindow());

  open();
  start();
  EXPECT_EQ(child<QComboBox>(kTimeKindList)->currentText(), QStringLiteral("Date Taken"));
  // The stored choice must reach the engine's options too, not just the drop-down list.
  EXPECT_EQ(window->optionsSource().options().fileTimeKind, 3);
  EXPECT_EQ(child<QLineEdit>(kOther1Name)->text(), QStringLiteral("Raw"));
  EXPECT_EQ(child<QLineEdit>(kOther1List)->text(), QStringLiteral("nef;cr2"));
  EXPECT_EQ(window->runView().wordLines(), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(child<QComboBox>(kResultLocation)->itemText(0), QStringLiteral("/srv/one"));
  EXPECT_FALSE(child<QWidget>(kLoadLastListButton)->isHidden());
  // The file holds one full path per line, each ended by a carriage return and a line feed.
  EXPECT_EQ(readFile(dataFolder() + "Folderlist.txt"), folder + "\r\n");
}

// The changes add up, since nothing is reset between the rows. Each row therefore checks just the
// option it has touched, and the file time is set twice, to 0 and then to 3.
TEST_F(WindowTest, OptionsSnapshotFollowsTheControls) {
  struct Case {
    const char* what;
    // Takes the fixture as an argument, because these lambdas capture nothing and need it to find
    // the controls.
    std::function<void(WindowTest&)> change;
    std::function<bool(const EngineOptions&)> holds;
  };
  const Case cases[] = {
      {"copy instead of move", [](WindowTest& t) { t.child<QCheckBox>(kMoveBox)->click(); },
       [](const EngineOptions& o) { return !o.moveFiles; }},
      {"size step", [](WindowTest& t) { t.child<QSpinBox>(kSizeStepUpDown)->setValue(250); },
       [](const EngineOptions& o) { return o.sizeStep == 250; }},
      {"size unit", [](WindowTest& t) { t.child<QComboBox>(kSizeUnitList)->setCurrentIndex(2); },
       [](const EngineOptions& o) { return o.sizeUnit == "MB"; }},
      {"file time", [](WindowTest& t) { t.child<QComboBox>(kTimeKindList)->setCurrentIndex(0); },
       [](const EngineOptions& o) { return o.fileTimeKind == 0; }},
      {"date taken", [](WindowTest& t) { t.child<QComboBox>(kTimeKindList)->setCurrentIndex(3); },
       [](const EngineOptions& o) { return o.fileTimeKind == 3; }},
      {"word list",
       [](WindowTest& t) { t.child<QPlainTextEdit>(kWordList)->setPlainText(QStringLiteral("a\nb\n")); },
       [](const EngineOptions& o) {
         // The text "a\nb\n" ends with a line break, which must not produce a third, empty word.
         return o.words == std::vector<std::string>{"a", "b"};
       }},
      {"second other type",
       [](WindowTest& t) {
         t.child<QCheckBox>(kOther2Box)->click();
         // The name and the list are typed after the tick, so edits to the text have to renew the
         // snapshot as well as clicks.
         t.child<QLineEdit>(kOther2Name)->setText(QStringLiteral("Raw"));
         t.child<QLineEdit>(kOther2List)->setText(QStringLiteral("nef"));
       },
       [](const EngineOptions& o) {
         return o.categories[Other2].checked && o.categories[Other2].name == "Raw" &&
                o.categories[Other2].list == "nef";
       }},
      {"preview limit", [](WindowTest& t) { t.child<QSpinBox>(kPreviewLimitUpDown)->setValue(20); },
       [](const EngineOptions& o) { return o.previewLimit == 20; }},
      {"type filter",
       [](WindowTest& t) {
         t.child<QCheckBox>(kTypeFilterBox)->click();
         t.child<QLineEdit>(kTypeFilterEdit)->setText(QStringLiteral("jpg"));
       },
       [](const EngineOptions& o) { return o.typeFilter && o.typeFilterList == "jpg"; }},
  };
  // Checked before any change, so that the rows below start from known values; moving is on here,
  // and the first row turns it off.
  const EngineOptions& first = window->optionsSource().options();
  EXPECT_TRUE(first.moveFiles);
  EXPECT_EQ(first.categories[Image].name, "Image files");
  EXPECT_EQ(first.categories[Image].list, kCategoryDefaultLists[1]);
  EXPECT_EQ(first.previewLimit, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*this);
    // options() is asked again after each change, so the check sees the current snapshot.
    EXPECT_TRUE(c.holds(window->optionsSource().options()));
  }
}

TEST_F(WindowTest, HelpOpensTheManualOrTheConfiguredAddress) {
  child<QAbstractButton>(kHelpButton)->click();
  ASSERT_EQ(desktop.openedUrls.size(), 1u);
  EXPECT_EQ(desktop.openedUrls[0].rfind("file:///", 0), 0u) << desktop.openedUrls[0];
  EXPECT_NE(desktop.openedUrls[0].find("help.html"), std::string::npos);

  // Written while the window is open: the address must be looked up at each click and not once at
  // start-up.
  settings->writeString("HelpAddress", "https://example.org/orvella/help");
  child<QAbstractButton>(kHelpButton)->click();
  ASSERT_EQ(desktop.openedUrls.size(), 2u);
  EXPECT_EQ(desktop.openedUrls[1], "https://example.org/orvella/help");
  EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(WindowTest, ChangeFileTypeDialogReportsWhetherOkClosedIt) {
  // The window holds one dialog and shows it repeatedly, so the result of an earlier use could
  // linger in it.
  ChangeTypesDialog& dialog = window->changeTypesDialog();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change file type"));
  EXPECT_TRUE(dialog.isHidden());
  EXPECT_EQ(named<QLabel>(dialog, kChangeTypesLabel)->text(), QStringLiteral("File Type:"));
  EXPECT_EQ(named<QPushButton>(dialog, kChangeTypesOk)->text(), QStringLiteral("OK"));
  EXPECT_EQ(named<QPushButton>(dialog, kChangeTypesCancel)->text(), QStringLiteral("Cancel"));

  dialog.show();
  named<QPushButton>(dialog, kChangeTypesOk)->click();
  EXPECT_TRUE(dialog.okPressed());
  EXPECT_TRUE(dialog.isHidden());

  dialog.show();  // showing clears the flag again
  EXPECT_FALSE(dialog.okPressed());
  // The previous use ended with OK. The flag stays false here because showing the dialog cleared
  // it and Cancel does not set it.
  named<QPushButton>(dialog, kChangeTypesCancel)->click();
  EXPECT_FALSE(dialog.okPressed());
  EXPECT_TRUE(dialog.isHidden());
}

}  // namespace
}  // namespace orvella::test
