#include "ui/options_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt_text.h"
#include "ui/fixed_list_box.h"
#include "ui/up_down_box.h"

namespace orvella {

namespace {
// The design's 296 and the rows of companions and identical files.
constexpr int kDesignHeight = 325;
constexpr int kCustomPreset = 5;
}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent, Desktop& desktop, std::function<QString(int)> categoryList)
    : Region(parent, "Panel4", QSize(0, kDesignHeight)),
      m_desktop(desktop),
      m_categoryList(std::move(categoryList)) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  //: The heading over the options under the condition panels
  m_heading = makeLabel(this, "Label3", tr("[More Options]"));
  m_heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  m_moveBox =
      makeCheckBox(this, "CheckBox3", tr("Move source files"), tr("or Copy if dont select Move"), true);
  //: Files that belong to a photo and go with it
  m_companionsBox =
      makeCheckBox(this, "CompanionsBox", tr("Take companions along"),
                   tr("A photo's sidecars (.xmp, .aae, .thm, .lrv, .srt), its export .json, a Live "
                      "photo's movie and a RAW beside its JPEG go where the photo goes"),
                   true);
  //: Above the list of what becomes of a file whose twin of the same bytes is in the category folder
  m_identicalLabel = makeLabel(this, "IdenticalLabel", tr("Identical file already there:"));
  // Entries in the order of EngineOptions::Identical.
  m_identicalChoice = new FixedListBox(this, "IdenticalChoice",
                                       {tr("Number it"), tr("Leave it where it is"),
                                        //: "Duplicates" is the name of the subfolder, which stays English
                                        tr("Put it in Duplicates")},
                                       0, m_identicalLabel, m_identicalLabel->text());
  m_identicalLabel->setBuddy(m_identicalChoice);
  //: "Duplicates" is the name of the subfolder, which stays English
  const QString identicalHint =
      tr("When a file of the very same bytes already has its name in the category folder: number it as any "
         "other name clash, leave it where it is, or put it into a \"Duplicates\" subfolder of the category");
  m_identicalLabel->setToolTip(identicalHint);
  m_identicalChoice->setToolTip(identicalHint);
  m_includeSubfoldersBox = makeCheckBox(this, "CheckBox4", tr("Include subfolders"));
  //: Folders of the sources are sorted too, by their own names
  m_includeFolderNameBox = makeCheckBox(this, "CheckBox5", tr("Include folder name"));
  m_onlySubfoldersBox = makeCheckBox(this, "CheckBox1", tr("Only classify subfolder"));
  //: Leaves links to other files where they are
  m_excludeShortcutBox = makeCheckBox(this, "CheckBox2", tr("Exclude shortcut"), QString(), true);
  //: A file a file manager keeps in a folder for its look, such as desktop.ini
  m_excludeFolderInfoBox = makeCheckBox(this, "CheckBox25", tr("Exclude folder info file"),
                                        tr("The file is used for folder configure"), true);
  //: Thumbnail cache files such as Thumbs.db
  m_excludeThumbsBox = makeCheckBox(this, "CheckBox26", tr("Exclude pic thumb file"), QString(), true);
  //: The preview lists at most the number under it
  m_limitPreviewBox = makeCheckBox(this, "CheckBox27", tr("Limit Preview number"));
  auto* limit = new UpDownBox(this, "UpDown4", "Edit10", 1, 32767, 1000, m_limitPreviewBox->text());
  // Grouped as the window's language writes numbers: "1,000", "1.000".
  limit->setGroupSeparatorShown(true);
  m_previewLimitBox = limit;
  m_filterBox = makeCheckBox(this, "CheckBox28", tr("File type filter:"));
  // In the order of the type condition's categories, then the person's own list.
  m_presetList = new FixedListBox(this, "ComboBox1",
                                  {tr("Music Files"), tr("Image Files"),
                                   //: Video files
                                   tr("Vedio Files"), tr("Program Files"), tr("Document Files"),
                                   //: The filter's list of extensions typed by the person
                                   tr("Custom Files")},
                                  0, m_filterBox, m_filterBox->text());
  m_presetList->hide();  // until the first condition is chosen
  m_filterEdit = new QLineEdit(this);
  m_filterEdit->setObjectName(latin("Edit1"));
  m_filterEdit->setAccessibleName(m_filterBox->text());
  //: The extensions of the filter's list are parted by ";"
  m_filterEdit->setToolTip(tr("Seperate each with ';'"));

  // The filter row keeps its room while hidden: the panel has one height
  // under every condition.
  for (QWidget* w : {static_cast<QWidget*>(m_filterBox), static_cast<QWidget*>(m_presetList),
                     static_cast<QWidget*>(m_filterEdit)}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 3, 4, 6);
  column->setSpacing(1);
  column->addWidget(m_heading);
  column->addWidget(m_moveBox);
  column->addWidget(m_companionsBox);
  column->addWidget(m_identicalLabel);
  column->addWidget(m_identicalChoice);
  column->addSpacing(2);
  for (QCheckBox* box :
       {m_includeSubfoldersBox, m_includeFolderNameBox, m_onlySubfoldersBox, m_excludeShortcutBox,
        m_excludeFolderInfoBox, m_excludeThumbsBox, m_limitPreviewBox}) {
    column->addWidget(box);
  }
  auto* limitRow = new QHBoxLayout;
  limitRow->addSpacing(style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4);
  limitRow->addWidget(m_previewLimitBox, 1);
  limitRow->addStretch(1);
  column->addLayout(limitRow);
  column->addSpacing(4);
  column->addWidget(m_filterBox);
  column->addWidget(m_presetList);
  column->addWidget(m_filterEdit);
  column->addStretch(1);

  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    connect(box, &QCheckBox::toggled, this, &OptionsPanel::optionsChanged);
  }
  connect(m_previewLimitBox, &QSpinBox::valueChanged, this, &OptionsPanel::optionsChanged);
  connect(m_identicalChoice, &QComboBox::currentIndexChanged, this, &OptionsPanel::optionsChanged);
  connect(m_filterEdit, &QLineEdit::textChanged, this, &OptionsPanel::optionsChanged);
  connect(m_onlySubfoldersBox, &QCheckBox::toggled, this,
          [this](bool on) { onFolderOptionToggled(m_onlySubfoldersBox, on); });
  connect(m_includeFolderNameBox, &QCheckBox::toggled, this,
          [this](bool on) { onFolderOptionToggled(m_includeFolderNameBox, on); });
  connect(m_presetList, &QComboBox::activated, this, &OptionsPanel::onPresetActivated);
  connect(m_filterEdit, &QLineEdit::textChanged, this, &OptionsPanel::onFilterTextChanged);
  connect(m_filterEdit, &QLineEdit::textEdited, this, &OptionsPanel::onFilterTextEdited);
}

bool OptionsPanel::moveSelected() const { return m_moveBox->isChecked(); }

void OptionsPanel::refuseFolderOptions(bool refused) {
  m_folderOptionsRefused = refused;
  if (!refused) return;
  m_onlySubfoldersBox->setChecked(false);
  m_includeFolderNameBox->setChecked(false);
}

void OptionsPanel::setFilterRowShown(bool shown) {
  // The boxes keep their states while hidden.
  m_filterBox->setVisible(shown);
  m_presetList->setVisible(shown);
  m_filterEdit->setVisible(shown);
}

void OptionsPanel::setFilterText(const QString& list) {
  m_filterEdit->setText(list);
  m_filterEdit->setCursorPosition(0);
}

bool OptionsPanel::customPresetShown() const { return m_presetList->currentIndex() == kCustomPreset; }

bool OptionsPanel::filterChecked() const { return m_filterBox->isChecked(); }

QString OptionsPanel::filterText() const { return m_filterEdit->text(); }

void OptionsPanel::writeOptions(EngineOptions& options) const {
  options.includeSubfolders = m_includeSubfoldersBox->isChecked();
  options.includeFolderName = m_includeFolderNameBox->isChecked();
  options.onlySubfolders = m_onlySubfoldersBox->isChecked();
  options.excludeFolderInfo = m_excludeFolderInfoBox->isChecked();
  options.excludeShortcut = m_excludeShortcutBox->isChecked();
  options.excludeThumbs = m_excludeThumbsBox->isChecked();
  options.typeFilter = m_filterBox->isChecked();
  options.typeFilterList = fromQString(m_filterEdit->text());
  options.limitPreview = m_limitPreviewBox->isChecked();
  options.previewLimit = m_previewLimitBox->value();
  options.moveFiles = m_moveBox->isChecked();
  options.keepCompanions = m_companionsBox->isChecked();
  options.identical = static_cast<EngineOptions::Identical>(m_identicalChoice->currentIndex());
}

void OptionsPanel::readOptions(const EngineOptions& options) {
  m_moveBox->setChecked(options.moveFiles);
  m_companionsBox->setChecked(options.keepCompanions);
  m_identicalChoice->setCurrentIndex(static_cast<int>(options.identical));
  m_includeSubfoldersBox->setChecked(options.includeSubfolders);
  m_includeFolderNameBox->setChecked(options.includeFolderName && !m_folderOptionsRefused);
  m_onlySubfoldersBox->setChecked(options.onlySubfolders && !m_folderOptionsRefused);
  m_excludeShortcutBox->setChecked(options.excludeShortcut);
  m_excludeFolderInfoBox->setChecked(options.excludeFolderInfo);
  m_excludeThumbsBox->setChecked(options.excludeThumbs);
  m_limitPreviewBox->setChecked(options.limitPreview);
  m_previewLimitBox->setValue(options.previewLimit);
  m_filterBox->setChecked(options.typeFilter);
  if (m_filterEdit->text() != toQString(options.typeFilterList))
    setFilterText(toQString(options.typeFilterList));
}

void OptionsPanel::onFolderOptionToggled(QCheckBox* box, bool on) {
  if (!on || !m_folderOptionsRefused) return;
  //: Said when a folder option is ticked under the "by file size" condition
  m_desktop.messageBox(tr("Do not support folder size.").toStdString(), informationTitle(), MsgButtons::Ok,
                       MsgIcon::Information);
  box->setChecked(false);
}

void OptionsPanel::onPresetActivated(int index) {
  // A preset copies its category's list; "Custom Files" brings the custom list back.
  setFilterText(index >= 0 && index < kCustomPreset ? m_categoryList(index) : m_customTypeList);
}

void OptionsPanel::onFilterTextChanged(const QString& text) {
  if (customPresetShown()) m_customTypeList = text;
}

void OptionsPanel::onFilterTextEdited(const QString& text) {
  if (customPresetShown()) m_customEmptiedByUser = text.isEmpty();
}

}  // namespace orvella
