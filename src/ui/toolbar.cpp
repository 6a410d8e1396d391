#include "ui/toolbar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "platform/icons.h"
#include "ui/command_actions.h"
#include "ui/widget_names.h"

namespace orvella {

namespace {

constexpr int kDesignHeight = 53;

// A toolbar button keeps its design size unless its caption needs more.
class ToolbarButton : public QToolButton {
 public:
  ToolbarButton(QWidget* parent, QSize designSize) : QToolButton(parent), m_designSize(designSize) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return QToolButton::sizeHint().expandedTo(m_designSize); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  QSize m_designSize;
};

// The design's caption fonts. Those the design made smaller than the
// window's font take the desktop's size instead (keepCaptionFont), so
// every caption stays readable at any desktop font.
enum class Look { Bold11, Purple15, PurpleBold15, Window, Small9 };

void applyLook(QToolButton* button, Look look) {
  switch (look) {
    case Look::Bold11:
      keepCaptionFont(button, 11, true);
      break;
    case Look::Purple15:
      keepCaptionFont(button, 15, false);
      setCaptionColour(button, kPurple);
      break;
    case Look::PurpleBold15:
      keepCaptionFont(button, 15, true);
      setCaptionColour(button, kPurple);
      break;
    case Look::Small9:
      keepCaptionFont(button, 9, false);
      break;
    case Look::Window:
      break;
  }
}

}  // namespace

Toolbar::Toolbar(QWidget* parent, const CommandActions& commands)
    : Region(parent, names::kToolbar, QSize(0, kDesignHeight)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Every button but Profiles stands for a command: its hint and enabled
  // state are the command's.
  struct Button {
    QToolButton* Toolbar::*member;
    const char* name;
    const char* caption;
    QAction* (CommandActions::*command)() const;
    int width;
    Look look;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  static const Button buttons[] = {
      {&Toolbar::m_runButton, names::kRunButton, "Run", &CommandActions::run, 48, Look::Bold11,
       "media-playback-start", QStyle::SP_MediaPlay},
      {&Toolbar::m_stopButton, names::kStopButton, "Stop", &CommandActions::stop, 48, Look::Purple15,
       "process-stop", QStyle::SP_BrowserStop},
      {&Toolbar::m_previewButton, names::kPreviewButton, "Preview", &CommandActions::preview, 47,
       Look::Window, "edit-find", QStyle::SP_FileDialogContentsView},
      {&Toolbar::m_addFolderButton, names::kAddFolderButton, "Folder", &CommandActions::addFolder, 48,
       Look::Bold11, "folder-new", QStyle::SP_FileDialogNewFolder},
      {&Toolbar::m_addFilesButton, names::kAddFilesButton, "Files", &CommandActions::addFiles, 48,
       Look::Small9, "document-open", QStyle::SP_DialogOpenButton},
      {&Toolbar::m_removeButton, names::kRemoveButton, "Remove", &CommandActions::remove, 47, Look::Small9,
       "list-remove", QStyle::SP_TrashIcon},
      {&Toolbar::m_undoButton, names::kUndoButton, "Undo", &CommandActions::undo, 48, Look::PurpleBold15,
       "edit-undo", QStyle::SP_ArrowBack},
      {&Toolbar::m_profilesButton, names::kProfilesButton, "Profiles", nullptr, 0, Look::Window,
       "document-properties", QStyle::SP_FileDialogInfoView},
      {&Toolbar::m_helpButton, names::kHelpButton, "Help", &CommandActions::help, 48, Look::Purple15,
       "help-contents", QStyle::SP_DialogHelpButton},
      {&Toolbar::m_closeButton, names::kCloseButton, "Close", &CommandActions::close, 48, Look::Window,
       "application-exit", QStyle::SP_DialogCloseButton},
  };
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const Button& b : buttons) {
    auto* button = new ToolbarButton(this, QSize(b.width, kDesignHeight));
    this->*(b.member) = button;
    button->setObjectName(latin(b.name));
    button->setText(latin(b.caption));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(themedIcon(b.theme, b.fallback));
    button->setIconSize(QSize(24, 24));
    applyLook(button, b.look);
    if (b.command) standFor(button, (commands.*(b.command))());
    row->addWidget(button);
  }
  row->addStretch(1);

  // Opens at a click, and from the keyboard with Space once Tab reached it.
  m_profilesMenu = new QMenu(m_profilesButton);
  m_profilesMenu->setObjectName(latin(names::kProfilesMenu));
  m_profilesButton->setToolTip(latin("Profiles: save the choices, or load them"));
  m_profilesButton->setMenu(m_profilesMenu);
  m_profilesButton->setPopupMode(QToolButton::InstantPopup);
  // A picture with the menu's arrow: the window keeps its design width.
  m_profilesButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_profilesButton->setFocusPolicy(Qt::TabFocus);
}

}  // namespace orvella
