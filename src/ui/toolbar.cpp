#include "ui/toolbar.h"

#include <QLayout>
#include <QList>
#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>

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

// The buttons left to right, each at its own size, a new row starting where
// the next would pass the right edge: a narrow window keeps every button
// whole, in two rows or more, instead of being held wider by the toolbar.
class WrappingRows : public QLayout {
 public:
  explicit WrappingRows(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
  }
  ~WrappingRows() override {
    while (QLayoutItem* item = WrappingRows::takeAt(0)) delete item;
  }

  void addItem(QLayoutItem* item) override { m_items.append(item); }
  int count() const override { return static_cast<int>(m_items.size()); }
  QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  // All in one row.
  QSize sizeHint() const override {
    QSize row;
    for (const QLayoutItem* item : m_items) {
      if (item->isEmpty()) continue;
      row = {row.width() + item->sizeHint().width(), std::max(row.height(), item->sizeHint().height())};
    }
    return row;
  }
  // As wide as the widest button.
  QSize minimumSize() const override {
    QSize widest;
    for (const QLayoutItem* item : m_items) {
      if (!item->isEmpty()) widest = widest.expandedTo(item->sizeHint());
    }
    return widest;
  }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    arrange(rect, true);
  }

 private:
  // Places the items in `area` when `place`; returns the height they take.
  int arrange(const QRect& area, bool place) const {
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem* item : m_items) {
      if (item->isEmpty()) continue;
      const QSize size = item->sizeHint();
      if (x > area.x() && x + size.width() > area.x() + area.width()) {
        x = area.x();
        y += rowHeight;
        rowHeight = 0;
      }
      if (place) item->setGeometry(QRect(QPoint(x, y), size));
      x += size.width();
      rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight - area.y();
  }

  QList<QLayoutItem*> m_items;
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
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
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
  // The captions stand under 24-pixel pictures on buttons about 48 pixels wide.
  static const Button buttons[] = {
      {&Toolbar::m_runButton, names::kRunButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Run"),
       &CommandActions::run, 48, Look::Bold11, "media-playback-start", QStyle::SP_MediaPlay},
      {&Toolbar::m_stopButton, names::kStopButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Stop"),
       &CommandActions::stop, 48, Look::Purple15, "process-stop", QStyle::SP_BrowserStop},
      {&Toolbar::m_previewButton, names::kPreviewButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Preview"),
       &CommandActions::preview, 47, Look::Window, "edit-find", QStyle::SP_FileDialogContentsView},
      //: A toolbar button that adds a folder to the sources; short
      {&Toolbar::m_addFolderButton, names::kAddFolderButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Folder"),
       &CommandActions::addFolder, 48, Look::Bold11, "folder-new", QStyle::SP_FileDialogNewFolder},
      //: A toolbar button that adds files to the sources; short
      {&Toolbar::m_addFilesButton, names::kAddFilesButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Files"),
       &CommandActions::addFiles, 48, Look::Small9, "document-open", QStyle::SP_DialogOpenButton},
      //: A toolbar button that takes the chosen entries out of the source list; short
      {&Toolbar::m_removeButton, names::kRemoveButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Remove"),
       &CommandActions::remove, 47, Look::Small9, "list-remove", QStyle::SP_TrashIcon},
      {&Toolbar::m_undoButton, names::kUndoButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Undo"),
       &CommandActions::undo, 48, Look::PurpleBold15, "edit-undo", QStyle::SP_ArrowBack},
      //: Read by assistive technology only: the button shows a picture
      {&Toolbar::m_profilesButton, names::kProfilesButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Profiles"),
       nullptr, 0, Look::Window, "document-properties", QStyle::SP_FileDialogInfoView},
      {&Toolbar::m_helpButton, names::kHelpButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Help"),
       &CommandActions::help, 48, Look::Purple15, "help-contents", QStyle::SP_DialogHelpButton},
      //: A toolbar button that ends the program; short
      {&Toolbar::m_closeButton, names::kCloseButton, QT_TRANSLATE_NOOP("orvella::Toolbar", "Close"),
       &CommandActions::close, 48, Look::Window, "application-exit", QStyle::SP_DialogCloseButton},
  };
  auto* row = new WrappingRows(this);
  for (const Button& b : buttons) {
    auto* button = new ToolbarButton(this, QSize(b.width, kDesignHeight));
    this->*(b.member) = button;
    button->setObjectName(latin(b.name));
    button->setText(tr(b.caption));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(themedIcon(b.theme, b.fallback));
    button->setIconSize(QSize(24, 24));
    applyLook(button, b.look);
    if (b.command) standFor(button, (commands.*(b.command))());
    row->addWidget(button);
  }

  // Opens at a click, and from the keyboard with Space once Tab reached it.
  m_profilesMenu = new QMenu(m_profilesButton);
  m_profilesMenu->setObjectName(latin(names::kProfilesMenu));
  m_profilesButton->setToolTip(tr("Profiles: save the choices, or load them"));
  m_profilesButton->setMenu(m_profilesMenu);
  m_profilesButton->setPopupMode(QToolButton::InstantPopup);
  // A picture with the menu's arrow: the window keeps its design width.
  m_profilesButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_profilesButton->setFocusPolicy(Qt::TabFocus);
}

int Toolbar::heightForWidth(int width) const {
  return std::max(kDesignHeight, layout()->heightForWidth(width));
}

QSize Toolbar::sizeHint() const {
  // All buttons in one row where there is room; else the rows the width
  // laid out last needs.
  return {layout()->sizeHint().width(), m_laidOutWidth > 0 ? heightForWidth(m_laidOutWidth) : kDesignHeight};
}

QSize Toolbar::minimumSizeHint() const { return {layout()->minimumSize().width(), sizeHint().height()}; }

void Toolbar::resizeEvent(QResizeEvent* event) {
  Region::resizeEvent(event);
  const int rowsBefore = m_laidOutWidth > 0 ? heightForWidth(m_laidOutWidth) : kDesignHeight;
  m_laidOutWidth = event->size().width();
  // The rows changed: the toolbar's pane makes room for them, and tells the
  // splitter it lies in (which has no layout to hear it from the toolbar).
  if (heightForWidth(m_laidOutWidth) != rowsBefore) {
    updateGeometry();
    if (QWidget* pane = parentWidget()) pane->updateGeometry();
  }
}

}  // namespace orvella
