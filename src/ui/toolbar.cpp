#include "ui/toolbar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "platform/icons.h"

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

Toolbar::Toolbar(QWidget* parent) : Region(parent, "Panel3", QSize(0, kDesignHeight)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  struct Button {
    QToolButton* Toolbar::*member;
    const char* name;
    const char* caption;
    const char* hint;
    bool enabled;
    int width;
    Look look;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  static const Button buttons[] = {
      {&Toolbar::m_runButton, "SpeedButton1", "Run", "Classify Now", true, 48, Look::Bold11,
       "media-playback-start", QStyle::SP_MediaPlay},
      {&Toolbar::m_stopButton, "SpeedButton11", "Stop", "Stop", false, 48, Look::Purple15, "process-stop",
       QStyle::SP_BrowserStop},
      {&Toolbar::m_previewButton, "SpeedButton12", "Preview", "Preview result", true, 47, Look::Window,
       "edit-find", QStyle::SP_FileDialogContentsView},
      {&Toolbar::m_addFolderButton, "SpeedButton4", "Folder", "Add a folder", true, 48, Look::Bold11,
       "folder-new", QStyle::SP_FileDialogNewFolder},
      {&Toolbar::m_addFilesButton, "SpeedButton7", "Files", "Add files", true, 48, Look::Small9,
       "document-open", QStyle::SP_DialogOpenButton},
      {&Toolbar::m_removeButton, "SpeedButton2", "Remove", "Delete", false, 47, Look::Small9, "list-remove",
       QStyle::SP_TrashIcon},
      {&Toolbar::m_undoButton, "SpeedButton10", "Undo", "Undo the last operation", false, 48,
       Look::PurpleBold15, "edit-undo", QStyle::SP_ArrowBack},
      {&Toolbar::m_profilesButton, "SpeedButton14", "Profiles", "Profiles: save the choices, or load them",
       true, 0, Look::Window, "document-properties", QStyle::SP_FileDialogInfoView},
      {&Toolbar::m_helpButton, "SpeedButton13", "Help", "Read help ", true, 48, Look::Purple15,
       "help-contents", QStyle::SP_DialogHelpButton},
      {&Toolbar::m_closeButton, "SpeedButton8", "Close", "Exit", true, 48, Look::Window, "application-exit",
       QStyle::SP_DialogCloseButton},
  };
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const Button& b : buttons) {
    auto* button = new ToolbarButton(this, QSize(b.width, kDesignHeight));
    this->*(b.member) = button;
    button->setObjectName(latin(b.name));
    button->setText(latin(b.caption));
    button->setToolTip(latin(b.hint));
    button->setEnabled(b.enabled);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(themedIcon(b.theme, b.fallback));
    button->setIconSize(QSize(24, 24));
    applyLook(button, b.look);
    row->addWidget(button);
  }
  row->addStretch(1);

  // Opens at a click, and from the keyboard with Space once Tab reached it.
  m_profilesMenu = new QMenu(m_profilesButton);
  m_profilesMenu->setObjectName(latin("PopupMenu3"));
  m_profilesButton->setMenu(m_profilesMenu);
  m_profilesButton->setPopupMode(QToolButton::InstantPopup);
  // A picture with the menu's arrow: the window keeps its design width.
  m_profilesButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_profilesButton->setFocusPolicy(Qt::TabFocus);
}

}  // namespace orvella
