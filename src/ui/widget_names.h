// The object names of the window's controls and commands, as the manual and
// the tests know them. A control keeps its name from the first version on
// ("SpeedButton1" is the Run button); here each name gets a word for what
// the control is.
#pragma once

namespace orvella::names {

// The window and its frame.
inline constexpr char kMainWindow[] = "Form1";
// The constants are inline, so every source file that includes this header shares one array for
// each name. They are plain char arrays and fit parameters of type const char*, such as those of
// UpDownBox.
inline constexpr char kWorkArea[] = "Panel2";
inline constexpr char kSourcePane[] = "Panel5";
inline constexpr char kSplitter[] = "Splitter1";

// Toolbar, left to right.
inline constexpr char kToolbar[] = "Panel3";
// The numbers do not follow the places in the row: SpeedButton1 is followed by SpeedButton11 and
// SpeedButton12. Go by the constant, not by counting.
inline constexpr char kRunButton[] = "SpeedButton1";
inline constexpr char kStopButton[] = "SpeedButton11";
inline constexpr char kPreviewButton[] = "SpeedButton12";
inline constexpr char kAddFolderButton[] = "SpeedButton4";
inline constexpr char kAddFilesButton[] = "SpeedButton7";
inline constexpr char kRemoveButton[] = "SpeedButton2";
inline constexpr char kUndoButton[] = "SpeedButton10";
inline constexpr char kProfilesButton[] = "SpeedButton14";
inline constexpr char kProfilesMenu[] = "PopupMenu3";
inline constexpr char kSaveProfileEntry[] = "SaveProfile1";
inline constexpr char kNoProfilesEntry[] = "NoProfiles1";
inline constexpr char kHelpButton[] = "SpeedButton13";
inline constexpr char kCloseButton[] = "SpeedButton8";

// The commands, each one action that its button, its menu entry and its
// shortcut share.
inline constexpr char kRunAction[] = "RunAction";
// A command and its button are separate objects with separate names: PreviewAction here,
// SpeedButton12 on the toolbar. A search for one does not find the other.
inline constexpr char kPreviewAction[] = "PreviewAction";
inline constexpr char kStopAction[] = "StopAction";
inline constexpr char kAddFolderAction[] = "AddFolderAction";
inline constexpr char kAddFilesAction[] = "AddFilesAction";
inline constexpr char kRemoveAction[] = "RemoveAction";
inline constexpr char kUndoAction[] = "UndoAction";
inline constexpr char kHelpAction[] = "HelpAction";
inline constexpr char kCloseAction[] = "CloseAction";
// The toolbar names have no button for this command or the next; the result row has
// kOpenResultButton and kBrowseButton.
inline constexpr char kOpenLocationAction[] = "OpenLocationAction";
inline constexpr char kBrowseLocationAction[] = "BrowseLocationAction";

// Condition tree and column.
inline constexpr char kConditionTree[] = "TreeView1";
inline constexpr char kConditionColumn[] = "Panel7";
inline constexpr char kConditionColumnInside[] = "Panel8";

// By file name.
inline constexpr char kNamePanel[] = "Panel1";
inline constexpr char kHeadLettersButton[] = "RadioButton6";
inline constexpr char kLetterCountLabel[] = "Label4";
// UpDownBox takes two names, one for the box and one for the edit inside it. The UpDown and Edit
// constants pair up for this, with unequal numbers: UpDown1 with Edit2, UpDown2 with Edit7,
// UpDown3 with Edit8 and UpDown4 with Edit10.
inline constexpr char kLetterCountUpDown[] = "UpDown1";
inline constexpr char kLetterCountEdit[] = "Edit2";
inline constexpr char kWordListButton[] = "RadioButton8";
inline constexpr char kWordListLabel[] = "Label5";
inline constexpr char kWordList[] = "Memo1";
inline constexpr char kSaveWordsButton[] = "Button2";
inline constexpr char kLoadWordsButton[] = "Button3";

// By file type.
inline constexpr char kTypePanel[] = "Panel10";
// TypeConditionPanel spells the names of this group as literals of its own, so a change here must
// be made there too; the compiler does not notice a mismatch.
inline constexpr char kMusicBox[] = "CheckBox10";
inline constexpr char kImageBox[] = "CheckBox7";
inline constexpr char kVideoBox[] = "CheckBox6";
inline constexpr char kProgramBox[] = "CheckBox9";
inline constexpr char kDocumentBox[] = "CheckBox8";
// Counted from 0, row i has Button 4 + i, so image in row 1 has Button5. The check boxes follow no
// such rule.
inline constexpr char kChangeMusicButton[] = "Button4";
inline constexpr char kChangeImageButton[] = "Button5";
inline constexpr char kChangeVideoButton[] = "Button6";
inline constexpr char kChangeProgramButton[] = "Button7";
inline constexpr char kChangeDocumentButton[] = "Button8";
// Each "Other:" group is listed in the order createOtherRow() takes its names: box, name field,
// label, list field.
inline constexpr char kOther1Box[] = "CheckBox11";
inline constexpr char kOther1Name[] = "Edit3";
inline constexpr char kOther1ListLabel[] = "Label7";
inline constexpr char kOther1List[] = "Edit4";
inline constexpr char kOther2Box[] = "CheckBox12";
inline constexpr char kOther2Name[] = "Edit5";
// Label9 follows Label7 because Label8 belongs to kTimeKindLabel.
inline constexpr char kOther2ListLabel[] = "Label9";
inline constexpr char kOther2List[] = "Edit6";
inline constexpr char kEveryTypeBox[] = "CheckBox13";

// By file size.
inline constexpr char kSizePanel[] = "Panel11";
inline constexpr char kSizeStepLabel[] = "Label6";
inline constexpr char kSizeStepUpDown[] = "UpDown2";
inline constexpr char kSizeStepEdit[] = "Edit7";
inline constexpr char kSizeUnitList[] = "ComboBox2";

// By file date.
inline constexpr char kDatePanel[] = "Panel12";
inline constexpr char kByYearBox[] = "CheckBox15";
inline constexpr char kByMonthBox[] = "CheckBox16";
inline constexpr char kByWeekBox[] = "CheckBox17";
inline constexpr char kByDayBox[] = "CheckBox18";
inline constexpr char kByHourBox[] = "CheckBox19";
inline constexpr char kWithMinuteBox[] = "CheckBox20";
inline constexpr char kWithSecondBox[] = "CheckBox21";
inline constexpr char kTimeKindLabel[] = "Label8";
inline constexpr char kTimeKindList[] = "ComboBox3";
inline constexpr char kGroupedBox[] = "CheckBox14";
inline constexpr char kNumberMonthBox[] = "CheckBox22";
inline constexpr char kAbbrMonthBox[] = "CheckBox23";

// By file number.
inline constexpr char kNumberPanel[] = "Panel13";
inline constexpr char kFilesPerFolderLabel[] = "Label10";
inline constexpr char kFilesPerFolderUpDown[] = "UpDown3";
inline constexpr char kFilesPerFolderEdit[] = "Edit8";
inline constexpr char kNumberFolderNameLabel[] = "Label11";
inline constexpr char kNumberFolderName[] = "Edit9";

// [More Options].
inline constexpr char kOptionsPanel[] = "Panel4";
inline constexpr char kOptionsHeading[] = "Label3";
inline constexpr char kMoveBox[] = "CheckBox3";
// This name and the next two describe the control instead of numbering it, so code must not expect
// a class name and a number everywhere.
inline constexpr char kCompanionsBox[] = "CompanionsBox";
inline constexpr char kIdenticalLabel[] = "IdenticalLabel";
inline constexpr char kIdenticalChoice[] = "IdenticalChoice";
inline constexpr char kIncludeSubfoldersBox[] = "CheckBox4";
inline constexpr char kIncludeFolderNameBox[] = "CheckBox5";
inline constexpr char kOnlySubfoldersBox[] = "CheckBox1";
inline constexpr char kExcludeShortcutBox[] = "CheckBox2";
inline constexpr char kExcludeFolderInfoBox[] = "CheckBox25";
inline constexpr char kExcludeThumbsBox[] = "CheckBox26";
inline constexpr char kLimitPreviewBox[] = "CheckBox27";
inline constexpr char kPreviewLimitUpDown[] = "UpDown4";
inline constexpr char kPreviewLimitEdit[] = "Edit10";
// Check box numbers 1 to 28 are taken except 24; a new box needs a name outside them to stay
// unique in the window.
inline constexpr char kTypeFilterBox[] = "CheckBox28";
inline constexpr char kTypeFilterPresets[] = "ComboBox1";
inline constexpr char kTypeFilterEdit[] = "Edit1";

// Source list.
inline constexpr char kSourceList[] = "ListView1";
inline constexpr char kSourceNotice[] = "Panel14";
inline constexpr char kLoadLastListButton[] = "Button1";
inline constexpr char kSourceMenu[] = "PopupMenu2";

// Result location.
inline constexpr char kResultRow[] = "Panel9";
inline constexpr char kResultLabel[] = "Label1";
inline constexpr char kResultLocation[] = "ComboBox4";
// This button and the next share the SpeedButton numbering with the toolbar though they belong to
// the result row, so a search by that prefix would find them too.
inline constexpr char kBrowseButton[] = "SpeedButton6";
inline constexpr char kOpenResultButton[] = "SpeedButton9";

// Preview.
inline constexpr char kPreviewTree[] = "TreeView2";
inline constexpr char kPreviewNotice[] = "Panel15";

// Status bar.
inline constexpr char kStatusBar[] = "StatusBar1";
// The digits match the panel index of WindowEngineHost: setStatus() accepts 0 and 1 and ignores
// other values, and setCounts() fills panel 1.
inline constexpr char kStatusText[] = "StatusPanel0";
inline constexpr char kStatusCounts[] = "StatusPanel1";
inline constexpr char kProgressBar[] = "ProgressBar1";
inline constexpr char kProgressText[] = "ProgressText1";

// The "Change file type" dialog, a window of its own.
inline constexpr char kChangeTypesDialog[] = "Form6";
// Label1, Edit1, Button1 and Button2 also name controls of the main window: kResultLabel,
// kTypeFilterEdit, kLoadLastListButton and kSaveWordsButton. Names are unique only within one
// window, so look these up from the dialog itself. A recursive findChild() from a common ancestor
// could return the wrong control.
inline constexpr char kChangeTypesLabel[] = "Label1";
inline constexpr char kChangeTypesList[] = "Edit1";
inline constexpr char kChangeTypesOk[] = "Button1";
inline constexpr char kChangeTypesCancel[] = "Button2";

}  // namespace orvella::names
