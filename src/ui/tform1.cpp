/*
 * Builds the main window by hand and runs it: the person picks a sorting condition in TreeView1,
 * sets options under Panel8 and fills ListView1, and the toolbar hands the work to m_commands.
 * That object calls back into this window for sources, options, status text and preview updates.
 * Option controls only raise a dirty flag, and options() re-reads them when asked. During a pass
 * checkpoint() shows pending texts and lets events in, so clicks and a close can arrive while a
 * command is still on the stack. Settings load once, 300 ms after construction, and are saved once
 * at closing.
 */
#include "ui/tform1.h"

#include <limits.h>
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/file_system.h"
#include "platform/icons.h"
#include "platform/line_file.h"
#include "platform/qt_text.h"
#include "ui/preview_model.h"
#include "ui/tform6.h"

#ifndef ORVELLA_HELP_FILE
#define ORVELLA_HELP_FILE ""
#endif
#ifndef ORVELLA_SOURCE_HELP_FILE
#define ORVELLA_SOURCE_HELP_FILE ""
#endif

namespace orvella {

namespace {

// Meant for literals in this code, whose bytes it reads as Latin-1. Text from files, settings or
// paths goes through toQString() instead, since its multi-byte letters would come out here as
// several wrong ones.
QString str(const char* latin1) { return QString::fromLatin1(latin1); }

// An edit with up-down buttons; the edit field carries a name of its own.
// It takes digits only. A number past either end of the range may be typed
// and is brought to the nearer end when the edit is left (or when a command
// starts); an emptied edit gets its last value back.
class UpDownBox : public QSpinBox {
 public:
  UpDownBox(QWidget* parent, const char* name, const char* editName, int min, int max, int value)
      : QSpinBox(parent) {
    setObjectName(str(name));
    // The inner edit is a QLineEdit child of the box, so connectOptionControls() finds it as well
    // and has to tell it from the stand-alone edits by its parent.
    lineEdit()->setObjectName(str(editName));
    // The range has to come before the value. A new QSpinBox runs from 0 to 99, so setting
    // UpDown4's 1000 first would leave 99.
    setRange(min, max);
    setValue(value);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  }

  // Intermediate lets the text stand while it is typed but not yet become the value. With a range
  // of 1 to 100, "250" stays in the edit until fixup() turns it into 100, while the letter in
  // "12a" makes digitsOf() return nothing and the key is refused.
  QValidator::State validate(QString& text, int& pos) const override {
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Invalid) return state;
    // The base refuses a number above the maximum as it is typed; here it
    // waits for fixup(), like one below the minimum.
    return digitsOf(text).isEmpty() ? QValidator::Invalid : QValidator::Intermediate;
  }

  // Receives text that validate() left unfinished. With a range of 1 to 100 and a last value of 7,
  // "250" becomes "100", "0" becomes "1" and an emptied edit shows "7" again.
  void fixup(QString& text) const override {
    const QString digits = digitsOf(text);
    if (digits.isEmpty()) {
      text = textFromValue(value());
      return;
    }
    bool ok = false;
    // More than 12 digits are not converted at all: ok stays false and the maximum is taken. Up to
    // 12 digits fit a 64-bit number, and the clamp comes before the cast to int, so a number such
    // as 999999999999 cannot overflow on its way to the maximum.
    const qlonglong typed = digits.size() > 12 ? 0 : digits.toLongLong(&ok);
    const int nearest = ok ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : maximum();
    text = textFromValue(nearest);
  }

 private:
  // The text without group separators when it is a plain decimal number, else empty.
  QString digitsOf(QString text) const {
    // A box that shows group separators hands them back in its text: "1,500" in UpDown4 has to
    // become "1500", or the comma would fail the digit test below.
    text.remove(locale().groupSeparator());
    text = text.trimmed();
    for (const QChar c : text) {
      // Compared with the plain range '0' to '9' on purpose: QChar::isDigit() would also let the
      // digits of other scripts through.
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    }
    return text;
  }
};

// The source list: its click handler runs once the view has settled the
// selection that the click made (a click below the rows clears it).
class SourceListView : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  // Empty until createWorkArea() sets it. The test before the call is needed because calling an
  // empty std::function throws.
  std::function<void()> clicked;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && clicked) clicked();
  }
};

// The mode tree lines its captions up: every picture is drawn on a square of
// the tree's icon size, whatever sizes the theme or the style offers.
QIcon onSquare(const QIcon& icon, int side) {
  // The icon may give back a smaller picture than asked for, which is why it is centred on a
  // canvas and not used directly. A 16-pixel picture on a side of 24 is drawn at (24 - 16) / 2 = 4
  // from the left and the top.
  const QPixmap picture = icon.pixmap(QSize(side, side));
  QPixmap canvas(side, side);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  // On a high-resolution screen the picture can hold more pixels than it covers: 48 pixels at a
  // ratio of 2 measure 24 here. Centring by raw pixels would give (24 - 48) / 2 = -12 and push it
  // off the canvas.
  const QSize drawn = picture.deviceIndependentSize().toSize();
  painter.drawPixmap((side - drawn.width()) / 2, (side - drawn.height()) / 2, picture);
  // Painting ends before the canvas is copied into the icon, as a pixmap should not be copied
  // while a painter is still active on it.
  painter.end();
  return QIcon(canvas);
}

// A source list entry. The path's own bytes are kept, so a name that is not
// valid UTF-8 reaches the commands unchanged; the caption is for showing.
class SourceItem : public QTreeWidgetItem {
 public:
  explicit SourceItem(std::string path) : QTreeWidgetItem(UserType), m_path(std::move(path)) {
    // Reads m_path and not the parameter, which has been moved from by now. The flags below leave
    // out dragging, dropping and editing, so an entry can be selected but not moved about inside
    // the list.
    setText(0, toQString(m_path));
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  const std::string& path() const { return m_path; }

  // The tree sorts with this, so it decides the row of an entry and with it the index that
  // sourceAt() answers to. It compares captions, not bytes; two different paths may therefore rank
  // as equal.
  bool operator<(const QTreeWidgetItem& other) const override {
    return QString::localeAwareCompare(text(0), other.text(0)) < 0;
  }
  // The icon is looked up on disk when the entry is first drawn, not when added.
  QVariant data(int column, int role) const override {
    if (column == 0 && role == Qt::DecorationRole) {
      // data() is const, hence the mutable members. The separate flag makes the lookup happen once
      // even when the icon comes back empty. Calling text(0) here does not recurse without end: it
      // asks for another role, which falls through to the base class.
      if (!m_iconResolved) {
        m_icon = iconForPath(text(0));
        m_iconResolved = true;
      }
      return m_icon;
    }
    return QTreeWidgetItem::data(column, role);
  }

 private:
  std::string m_path;
  mutable QIcon m_icon;
  mutable bool m_iconResolved = false;
};

// The parent owns the new box, as with the other builders below, so nobody deletes the returned
// pointer. The tick is set before a signal is connected, so building a panel runs no click
// handler. A null hint leaves the tooltip empty; for the category boxes the hint is data and not
// just help.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, const char* hint, bool checked,
                    int x, int y, int w) {
  auto* box = new QCheckBox(str(caption), parent);
  box->setObjectName(str(name));
  if (hint) box->setToolTip(str(hint));
  box->setChecked(checked);
  box->setGeometry(x, y, w, 20);
  return box;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h = 17) {
  auto* l = new QLabel(str(caption), parent);
  l->setObjectName(str(name));
  l->setGeometry(x, y, w, h);
  return l;
}

QLineEdit* edit(QWidget* parent, const char* name, const QString& accessibleName, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(str(name));
  e->setAccessibleName(accessibleName);
  e->setGeometry(x, y, w, 22);
  return e;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
  auto* b = new QPushButton(str(caption), parent);
  b->setObjectName(str(name));
  b->setAutoDefault(false);
  b->setGeometry(x, y, w, 23);
  return b;
}

// Returned as a QSpinBox, yet validate() and fixup() are virtual, so the rules of UpDownBox still
// apply wherever the pointer is used.
QSpinBox* upDown(QWidget* parent, const char* name, const char* editName, int min, int max, int value,
                 const QString& accessibleName, int x, int y, int w) {
  auto* s = new UpDownBox(parent, name, editName, min, max, value);
  s->setAccessibleName(accessibleName);
  s->setGeometry(x, y, w, 22);
  return s;
}

// The order of the items is part of their meaning. options() passes the position in ComboBox3 on
// as the file time kind, and ComboBox1's positions 0 to 4 pick a category box while 5 stands for
// the custom list. Inserting an item in the middle would shift those meanings.
QComboBox* fixedList(QWidget* parent, const char* name, std::initializer_list<const char*> items, int current,
                     const QString& accessibleName, int x, int y, int w) {
  auto* c = new QComboBox(parent);
  c->setObjectName(str(name));
  for (const char* item : items) c->addItem(str(item));
  c->setCurrentIndex(current);
  c->setAccessibleName(accessibleName);
  c->setGeometry(x, y, w, 22);
  return c;
}

QFrame* panel(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent);
  p->setObjectName(str(name));
  return p;
}

// The geometry is the design's, the font the desktop's: a caption that
// would be cut off gets a smaller size of the same font instead.
void shrinkToFit(QWidget* w) {
  // A toolbar caption needs only its text's width; the style's margins may
  // overlap the button's flat edge.
  const auto* tool = qobject_cast<const QToolButton*>(w);
  // Measured afresh at each call, because the font changes between the rounds of the loop below.
  // The widget must already have its final geometry, since its width is the limit.
  const auto needed = [w, tool] {
    return tool ? w->fontMetrics().horizontalAdvance(tool->text()) + 2 : w->sizeHint().width();
  };
  QFont f = w->font();
  // Goes down one pixel a round until the caption fits or 8 pixels are reached. From 13, a caption
  // that fits at 11 is set to 12, then to 11, and the loop ends. QFontInfo supplies the start
  // because QFont::pixelSize() gives -1 for a font defined in points.
  for (int px = QFontInfo(f).pixelSize(); px > 8 && needed() > w->width(); --px) {
    f.setPixelSize(px - 1);
    w->setFont(f);
  }
}

QFont pixelFont(int pixels, bool bold) {
  QFont f = QApplication::font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// Labels, buttons and text fields draw with different palette roles, so one colour goes into all
// three. No colour group is named, so the disabled state gets the colour too.
void setTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  p.setColor(QPalette::Text, colour);
  w->setPalette(p);
}

// The list only reads the dropped paths, so a drag is taken as a copy (or a
// link), never as a move: the program it came from must not delete its files.
bool acceptAsCopy(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) {
    event->ignore();
    return false;
  }
  // Copy is preferred and a link is second best. A source that offers nothing but a move is
  // refused, because accepting would tell it that its files had been taken over.
  if (event->possibleActions() & Qt::CopyAction) {
    event->setDropAction(Qt::CopyAction);
  } else if (event->possibleActions() & Qt::LinkAction) {
    event->setDropAction(Qt::LinkAction);
  } else {
    event->ignore();
    return false;
  }
  // accept() keeps the action chosen above, whereas acceptProposedAction() would put the source's
  // own proposal back, which may be a move. The result tells the drop branch of eventFilter()
  // whether to read the paths.
  event->accept();
  return true;
}

// One line telling how many lines of the saved source list were left out and why.
std::string skippedLinesText(std::size_t notAbsolute, std::size_t tooLong, bool lastLineCut) {
  // A cut last line counts as one more skipped line. Two lines that are not absolute give "2 lines
  // of the saved source list were skipped: they are not absolute paths."
  const std::size_t total = notAbsolute + tooLong + (lastLineCut ? 1 : 0);
  if (total == 0) return {};
  const bool one = total == 1;
  std::string text = std::to_string(total) + (one ? " line of the saved source list was skipped: "
                                                  : " lines of the saved source list were skipped: ");
  if (notAbsolute == total) {
    return text + (one ? "it is not an absolute path." : "they are not absolute paths.");
  }
  if (tooLong == total) return text + (one ? "it is" : "they are") + " too long for a path.";
  // With one skipped line and neither cause above matching, the cut is the remaining cause. From
  // here on the causes are mixed: 1, 1 and a cut line give "3 lines of the saved source list were
  // skipped: 1 not absolute, 1 too long for a path, the last one cut short."
  if (one) return text + "the file ends in the middle of it.";
  std::vector<std::string> parts;
  if (notAbsolute > 0) parts.push_back(std::to_string(notAbsolute) + " not absolute");
  if (tooLong > 0) parts.push_back(std::to_string(tooLong) + " too long for a path");
  if (lastLineCut) parts.push_back("the last one cut short");
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text + ".";
}

const QColor kPurple(128, 0, 128);
const QColor kBlue(0, 0, 255);

// kMiddleWidth less the margin of one pixel that createConditionPanels() sets on either side: 175
// - 2 = 173. The two have to change together.
constexpr int kColumnWidth = 173;       // the inside of Panel7
constexpr int kOptionsHeight = 296;     // Panel4
constexpr int kTreeWidth = 174;         // TreeView1
constexpr int kMiddleWidth = 175;       // Panel7
constexpr int kResultRowHeight = 38;    // Panel9
constexpr int kToolbarHeight = 53;      // Panel3
constexpr int kSourcePaneHeight = 219;  // Panel5
constexpr int kStatusHeight = 19;       // StatusBar1

}  // namespace

// m_commands gets this window in three roles while none of its controls exist yet. Calls back into
// the window can work only after the create functions below have run.
TForm1::TForm1(RunState& state, Desktop& desktop, SettingsBackend& settings, std::string appDataHome,
               QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_desktop(desktop),
      m_settings(settings),
      m_appDataHome(std::move(appDataHome)),
      m_store(settings),
      m_commands(state, *this, desktop, *this, *this) {
  setObjectName(str("Form1"));
  setWindowTitle(str("Orvella [ classify many files automatically ]"));
  setBackgroundRole(QPalette::Button);

  // Made before createWorkArea(), which hands it to TreeView2. It works on the preview tree inside
  // m_state, the same one that ComboBox4Change() edits.
  m_previewModel = std::make_unique<PreviewModel>(m_state.Preview);

  createModeTree();
  createConditionPanels();
  createWorkArea();
  createStatusBar();

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(TreeView1);
  body->addWidget(Panel7);
  body->addWidget(Panel2, 1);
  top->addLayout(body, 1);
  top->addWidget(StatusBar1);

  // These three need the finished controls: the first finds the option controls by searching
  // Panel8, so one added later would not mark the options stale, and fitCaptions() measures
  // against geometry that is already set.
  connectOptionControls();
  installFilters();
  fitCaptions();

  resize(904, 604);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(904 / 2, 604 / 2));
  }

  // The "Change file type" dialog lives as long as the window, hidden until used.
  m_form6 = std::make_unique<TForm6>();

  // Start-up waits for a timer, so it runs from the event loop and not inside the constructor. Its
  // message boxes then have a window to belong to, and closing before it fires skips loading
  // altogether.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(str("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();
}

TForm1::~TForm1() {
  // m_previewModel is a member and goes before the child widgets do, so the view lets go of it
  // while both still exist.
  TreeView2->setModel(nullptr);
  // The wait cursor belongs to the whole application and would outlast the window if it were still
  // set.
  setHourglass(false);
}

// ---------------------------------------------------------------------------
// Construction

void TForm1::createModeTree() {
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(str("TreeView1"));
  TreeView1->setAccessibleName(str("Classification conditions"));
  TreeView1->setFixedWidth(kTreeWidth);
  TreeView1->setHeaderHidden(true);
  TreeView1->setIndentation(27);
  TreeView1->setIconSize(QSize(24, 24));
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setExpandsOnDoubleClick(false);
  TreeView1->setRootIsDecorated(false);  // nodes open when selected; the room goes to the captions

  auto* root = new QTreeWidgetItem(TreeView1, {str("Auto-Classify Files")});
  root->setIcon(0, onSquare(themedIcon("system-file-manager", QStyle::SP_DirIcon), 24));
  struct Node {
    const char* caption;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  // SelectCondition() recognises a node by words in its caption: "type", "file name", "size",
  // "date" or "number". A new wording has to keep its word. The date node has to stay first too,
  // since start-up selects the first child and Panel12 is the panel left visible until then.
  static const Node nodes[] = {
      {"by file date", "x-office-calendar", QStyle::SP_FileDialogDetailedView},
      {"by file name", "accessories-text-editor", QStyle::SP_FileDialogListView},
      {"by file number", "format-justify-fill", QStyle::SP_FileDialogInfoView},
      {"by file type", "text-x-generic", QStyle::SP_FileIcon},
      {"by file size", "drive-harddisk", QStyle::SP_DriveHDIcon},
  };
  for (const Node& n : nodes) {
    auto* item = new QTreeWidgetItem(root, {str(n.caption)});
    item->setIcon(0, onSquare(themedIcon(n.theme, n.fallback), 24));
  }

  // Also fires when start-up sets the current node, which is how the first condition is chosen
  // without a click. The node can be null when nothing is current any more.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    // Nodes open by themselves when selected.
    if (current) current->setExpanded(true);
    TreeView1Change();
  });
  // A double click on the node that is already current changes no current item, so it needs its
  // own way to apply the condition again.
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1DblClick(); });
}

void TForm1::createConditionPanels() {
  Panel7 = panel(this, "Panel7");
  Panel7->setFixedWidth(kMiddleWidth);
  Panel7->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* column = new QVBoxLayout(Panel7);
  column->setContentsMargins(1, 1, 1, 1);
  Panel8 = panel(Panel7, "Panel8");
  column->addWidget(Panel8);

  createNamePanel();
  createTypePanel();
  createSizePanel();
  createDatePanel();
  createNumberPanel();
  createOptionsPanel();

  // Panel12, the date panel, stays visible to match the node that Timer1Timer() selects. The five
  // condition panels lie on the same spot, so showing a second one would cover the first.
  Panel1->hide();
  Panel10->hide();
  Panel11->hide();
  Panel13->hide();
}

void TForm1::createNamePanel() {
  Panel1 = panel(Panel8, "Panel1");
  RadioButton6 = new QRadioButton(str("by head letters of name"), Panel1);
  RadioButton6->setObjectName(str("RadioButton6"));
  RadioButton6->setGeometry(6, 8, 164, 20);
  RadioButton6->setChecked(true);
  Label4 = label(Panel1, "Label4", "Number of letters: ", 6, 34, 112);
  UpDown1 = upDown(Panel1, "UpDown1", "Edit2", 1, 100, 1, Label4->text(), 120, 31, 48);
  RadioButton8 = new QRadioButton(str("by word of the below list "), Panel1);
  RadioButton8->setObjectName(str("RadioButton8"));
  RadioButton8->setGeometry(6, 58, 164, 20);
  Label5 = label(Panel1, "Label5", "[one line as one subfolder] ", 6, 80, 164);

  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setObjectName(str("Memo1"));
  Memo1->setAccessibleName(Label5->text());
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Written out here to match RadioButton6, which is ticked before its signal is connected, so
  // RadioButton6Click() does not run for this first state.
  Memo1->setEnabled(false);
  // The zero is a placeholder for the height: the Panel1 branch of eventFilter() places both
  // buttons at the foot of the panel and gives Memo1 its whole geometry.
  Button2 = pushButton(Panel1, "Button2", "Save as", 6, 0, 78);
  Button2->setEnabled(false);
  Button3 = pushButton(Panel1, "Button3", "Load", 90, 0, 78);
  Button3->setEnabled(false);

  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  // toggled reports both the button that goes on and the one that goes off. The test lets one of
  // the two handlers act per change, also when code and not a click makes it.
  connect(RadioButton6, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton6Click();
  });
  connect(RadioButton8, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton8Click();
  });
}

void TForm1::createTypePanel() {
  Panel10 = panel(Panel8, "Panel10");
  struct Row {
    const char* box;
    const char* caption;
    const char* change;
  };
  // The row number is the category number throughout: it indexes the default lists, the stored
  // value names, m_categoryBoxes, the engine's categories and the first five presets of ComboBox1.
  // The object names do not follow that order, so go by position.
  static const Row rows[] = {{"CheckBox10", "Music files", "Button4"},
                             {"CheckBox7", "Image files", "Button5"},
                             {"CheckBox6", "Vedio files", "Button6"},
                             {"CheckBox9", "Program files", "Button7"},
                             {"CheckBox8", "Document file", "Button8"}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const int y = 6 + static_cast<int>(i) * 25;
    // The category's extension list is its check box's hint.
    m_categoryBoxes[i] =
        checkBox(Panel10, rows[i].box, rows[i].caption, kCategoryDefaultLists[i], false, 6, y, 110);
    m_changeButtons[i] = pushButton(Panel10, rows[i].change, "Change", 116, y - 1, 52);
    // Five buttons all read "Change"; the description tells assistive technology which category
    // each one belongs to.
    m_changeButtons[i]->setAccessibleDescription(str(rows[i].caption));
    connect(m_changeButtons[i], &QPushButton::clicked, this,
            [this, i] { ChangeCategoryList(static_cast<int>(i)); });
  }
  CheckBox11 = checkBox(Panel10, "CheckBox11", "Other:", nullptr, false, 6, 134, 60);
  Edit3 = edit(Panel10, "Edit3", str("Other:"), 68, 133, 100);
  Label7 = label(Panel10, "Label7", "Type:", 22, 162, 44);
  Edit4 = edit(Panel10, "Edit4", Label7->text(), 68, 159, 100);
  CheckBox12 = checkBox(Panel10, "CheckBox12", "Other:", nullptr, false, 6, 190, 60);
  Edit5 = edit(Panel10, "Edit5", str("Other:"), 68, 189, 100);
  Label9 = label(Panel10, "Label9", "Type:", 22, 218, 44);
  Edit6 = edit(Panel10, "Edit6", Label9->text(), 68, 215, 100);
  // Only the two name fields are checked for forbidden characters, because a name may become a
  // folder. The "Type:" fields hold lists and take what is typed.
  connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
  connect(Edit5, &QLineEdit::textChanged, this, &TForm1::Edit5Change);
  CheckBox13 = checkBox(Panel10, "CheckBox13", "Classify to every type ",
                        "Use extension part as its folder name", false, 6, 246, 164);
}

void TForm1::createSizePanel() {
  Panel11 = panel(Panel8, "Panel11");
  Label6 = label(Panel11, "Label6", "Specify step of file size: ", 6, 10, 164);
  UpDown2 = upDown(Panel11, "UpDown2", "Edit7", 1, 32767, 100, Label6->text(), 6, 32, 80);
  ComboBox2 = fixedList(Panel11, "ComboBox2", {"byte", "KB", "MB", "GB"}, 1, Label6->text(), 92, 32, 76);
}

void TForm1::createDatePanel() {
  Panel12 = panel(Panel8, "Panel12");
  CheckBox15 = checkBox(Panel12, "CheckBox15", "by year", "by file date", true, 6, 6, 164);
  CheckBox16 = checkBox(Panel12, "CheckBox16", "by month", "from Jan. to Dec.", true, 6, 28, 164);
  CheckBox17 = checkBox(Panel12, "CheckBox17", "by week", "from Mon. to Sun.", false, 6, 50, 164);
  CheckBox18 = checkBox(Panel12, "CheckBox18", "by day", "from 1st to 31st", true, 6, 72, 164);
  CheckBox19 = checkBox(Panel12, "CheckBox19", "by hour", "from 1st to 24th", false, 6, 94, 164);
  CheckBox20 = checkBox(Panel12, "CheckBox20", "include minute", nullptr, false, 22, 116, 148);
  CheckBox20->hide();
  CheckBox21 = checkBox(Panel12, "CheckBox21", "include second", nullptr, false, 38, 138, 132);
  CheckBox21->hide();
  Label8 = label(Panel12, "Label8", "Select a file time type: ", 6, 162, 164);
  ComboBox3 = fixedList(Panel12, "ComboBox3", {"Creation Time", "Last Access Time", "Last Write Time"}, 2,
                        Label8->text(), 6, 180, 162);
  CheckBox14 = checkBox(Panel12, "CheckBox14", "Grouped subfolders", nullptr, false, 6, 208, 164);
  CheckBox22 = checkBox(Panel12, "CheckBox22", "Use number Month", "Use number of month and weekday", true, 6,
                        230, 164);
  CheckBox23 = checkBox(Panel12, "CheckBox23", "Use Abbr. Month", "Abbr. name of month and weekday", false, 6,
                        252, 164);

  connect(CheckBox19, &QCheckBox::toggled, this, &TForm1::CheckBox19Click);
  connect(CheckBox20, &QCheckBox::toggled, this, &TForm1::CheckBox20Click);
  connect(CheckBox22, &QCheckBox::toggled, this, &TForm1::CheckBox22Click);
  connect(CheckBox23, &QCheckBox::toggled, this, &TForm1::CheckBox23Click);
}

void TForm1::createNumberPanel() {
  Panel13 = panel(Panel8, "Panel13");
  Label10 = label(Panel13, "Label10", "Specify Max. files number in each subfolder: ", 6, 8, 162, 36);
  Label10->setWordWrap(true);
  UpDown3 = upDown(Panel13, "UpDown3", "Edit8", 1, 32767, 100, Label10->text(), 6, 48, 80);
  Label11 = label(Panel13, "Label11", "Specify a subfolder name: ", 6, 80, 162);
  Edit9 = edit(Panel13, "Edit9", Label11->text(), 6, 98, 162);
  connect(Edit9, &QLineEdit::textChanged, this, &TForm1::Edit9Change);
}

void TForm1::createOptionsPanel() {
  Panel4 = panel(Panel8, "Panel4");
  Panel4->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  Label3 = label(Panel4, "Label3", "[More Options]", 0, 4, kColumnWidth);
  Label3->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  CheckBox3 =
      checkBox(Panel4, "CheckBox3", "Move source files", "or Copy if dont select Move", true, 6, 22, 164);
  CheckBox4 = checkBox(Panel4, "CheckBox4", "Include subfolders", nullptr, false, 6, 43, 164);
  CheckBox5 = checkBox(Panel4, "CheckBox5", "Include folder name", nullptr, false, 6, 64, 164);
  CheckBox1 = checkBox(Panel4, "CheckBox1", "Only classify subfolder", nullptr, false, 6, 85, 164);
  CheckBox2 = checkBox(Panel4, "CheckBox2", "Exclude shortcut", nullptr, true, 6, 106, 164);
  CheckBox25 = checkBox(Panel4, "CheckBox25", "Exclude folder info file",
                        "The file is used for folder configure", true, 6, 127, 164);
  CheckBox26 = checkBox(Panel4, "CheckBox26", "Exclude pic thumb file", nullptr, true, 6, 148, 164);
  CheckBox27 = checkBox(Panel4, "CheckBox27", "Limit Preview number", nullptr, false, 6, 169, 164);
  UpDown4 = upDown(Panel4, "UpDown4", "Edit10", 1, 32767, 1000, CheckBox27->text(), 24, 190, 90);
  // Shown as "1,000" whatever the desktop's language.
  UpDown4->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  UpDown4->setGroupSeparatorShown(true);
  CheckBox28 = checkBox(Panel4, "CheckBox28", "File type filter:", nullptr, false, 6, 218, 164);
  ComboBox1 = fixedList(
      Panel4, "ComboBox1",
      {"Music Files", "Image Files", "Vedio Files", "Program Files", "Document Files", "Custom Files"}, 0,
      CheckBox28->text(), 6, 240, 162);
  ComboBox1->hide();  // until the first condition is chosen
  Edit1 = edit(Panel4, "Edit1", CheckBox28->text(), 6, 266, 162);
  Edit1->setToolTip(str("Seperate each with ';'"));

  connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  connect(CheckBox5, &QCheckBox::toggled, this, &TForm1::CheckBox5Click);
  // activated is sent for a choice made by the person, not for an index set by code. Choosing
  // position 1 copies the image list out of that category box's tooltip; choosing 5 puts
  // m_customTypeList back.
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
    // A preset copies its list; "Custom Files" brings the custom list back.
    Edit1->setText(index >= 0 && index < 5 ? m_categoryBoxes[static_cast<std::size_t>(index)]->toolTip()
                                           : m_customTypeList);
    Edit1->setCursorPosition(0);  // a long list shows from its start
  });
  // Only text shown under "Custom Files" is remembered as the custom list. By the time a preset is
  // copied in, the index has already moved to that preset, so the copy does not overwrite the
  // custom list. Changes typed over a preset last until the next choice.
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (ComboBox1->currentIndex() == 5) m_customTypeList = text;
  });
}

void TForm1::createWorkArea() {
  Panel2 = panel(this, "Panel2");
  auto* area = new QVBoxLayout(Panel2);
  area->setContentsMargins(0, 0, 0, 0);
  area->setSpacing(0);

  Splitter1 = new QSplitter(Qt::Vertical, Panel2);
  Splitter1->setObjectName(str("Splitter1"));
  Splitter1->setHandleWidth(3);
  Splitter1->setChildrenCollapsible(false);
  area->addWidget(Splitter1);

  // A splitter numbers its children in the order they are made: Panel5 is 0 and TreeView2, made
  // further down, is 1. The stretch factors and sizes at the end rely on that.
  Panel5 = panel(Splitter1, "Panel5");
  auto* pane = new QVBoxLayout(Panel5);
  pane->setContentsMargins(0, 0, 0, 0);
  pane->setSpacing(0);

  createToolbar();
  pane->addWidget(Panel3);

  auto* sourceList = new SourceListView(Panel5);
  sourceList->clicked = [this] { ListView1Click(); };
  ListView1 = sourceList;
  ListView1->setObjectName(str("ListView1"));
  ListView1->setAccessibleName(str("Add folder and file to be classified"));
  ListView1->setColumnCount(1);
  ListView1->setHeaderLabels({str("Add folder and file to be classified")});
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setUniformRowHeights(true);
  // With sorting on, a new entry goes where its caption belongs and not to the end, so an index is
  // valid only until the list next changes.
  ListView1->setSortingEnabled(true);
  ListView1->sortItems(0, Qt::AscendingOrder);
  // Clicking a header would otherwise let the person reverse the order, and the saved list and the
  // order of the pass follow the rows.
  ListView1->header()->setSectionsClickable(false);
  ListView1->header()->setSortIndicatorShown(false);
  ListView1->header()->setStretchLastSection(true);
  ListView1->setFont(pixelFont(13, false));
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // Drag events of a list reach its viewport, and a widget gets none unless it accepts drops.
  // Panel14 lies on top of the list and needs the same switch, or dropping on the notice would do
  // nothing.
  ListView1->viewport()->setAcceptDrops(true);
  pane->addWidget(ListView1, 1);

  PopupMenu2 = new QMenu(ListView1);
  PopupMenu2->setObjectName(str("PopupMenu2"));
  AddFolder1 = PopupMenu2->addAction(str("Add Folder"));
  AddFolder1->setObjectName(str("AddFolder1"));
  Delete1 = PopupMenu2->addAction(str("Delete"));
  Delete1->setObjectName(str("Delete1"));
  Delete1->setEnabled(false);
  AddFiles1 = PopupMenu2->addAction(str("Add Files"));
  AddFiles1->setObjectName(str("AddFiles1"));
  connect(AddFolder1, &QAction::triggered, this, &TForm1::SpeedButton4Click);
  connect(Delete1, &QAction::triggered, this, &TForm1::SpeedButton2Click);
  connect(AddFiles1, &QAction::triggered, this, &TForm1::SpeedButton7Click);
  // A scrolling view reports the position relative to its viewport. Mapping it through ListView1
  // itself would shift the menu up by the height of the header.
  connect(ListView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(ListView1->viewport()->mapToGlobal(pos)); });
  // Remove and the menu's Delete are switched together here, in ListView1Click() and in
  // SpeedButton2Click(). Code that changes one has to change the other.
  connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TForm1::ListView1SelectItem);

  Panel14 = new QLabel(str("Add folder or files here"), ListView1);
  Panel14->setObjectName(str("Panel14"));
  Panel14->setFont(pixelFont(16, true));
  setTextColour(Panel14, kBlue);
  Panel14->setAlignment(Qt::AlignCenter);
  Panel14->setAutoFillBackground(true);
  Panel14->setFixedSize(230, 88);
  Panel14->setAcceptDrops(true);
  Button1 = pushButton(Panel14, "Button1", "Load last list", 65, 60, 100);
  setTextColour(Button1, kBlue);
  Button1->hide();
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

  createResultRow();
  pane->addWidget(Panel9);

  TreeView2 = new QTreeView(Splitter1);
  TreeView2->setObjectName(str("TreeView2"));
  TreeView2->setAccessibleName(str("Preview results here"));
  TreeView2->setHeaderHidden(true);
  TreeView2->setIndentation(27);
  TreeView2->setUniformRowHeights(true);
  TreeView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView2->setModel(m_previewModel.get());

  Panel15 = new QLabel(str("Preview results here"), TreeView2);
  Panel15->setObjectName(str("Panel15"));
  Panel15->setFont(pixelFont(16, true));
  setTextColour(Panel15, kBlue);
  Panel15->setAlignment(Qt::AlignCenter);
  Panel15->setAutoFillBackground(true);
  Panel15->setFixedSize(231, 54);

  // The source pane keeps its height as the window grows; the preview takes the rest.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  // The preview gets what the default window height leaves: 604 - 19 - 219 - 3 = 363, the 3 being
  // the splitter's handle.
  Splitter1->setSizes({kSourcePaneHeight, 604 - kStatusHeight - kSourcePaneHeight - 3});
}

void TForm1::createToolbar() {
  Panel3 = panel(Panel5, "Panel3");
  Panel3->setFixedHeight(kToolbarHeight);

  enum class Look { Bold11, Purple15, PurpleBold15, Window, Small9 };
  struct ToolButton {
    // A pointer to member names the field of the window that receives the button. It holds no
    // window of its own, which is why the table can be static.
    QToolButton* TForm1::*button;
    const char* name;
    const char* caption;
    const char* hint;
    bool enabled;
    int width;
    Look look;
    const char* theme;
    QStyle::StandardPixmap fallback;
    void (TForm1::*handler)();
  };
  // Stop, Remove and Undo start disabled: Stop waits for setStopEnabled(), Remove for a selection
  // and Undo for setUndoEnabled() or a journal found at start-up. The order of the rows is the
  // order on the toolbar.
  static const ToolButton buttons[] = {
      {&TForm1::SpeedButton1, "SpeedButton1", "Run", "Classify Now", true, 48, Look::Bold11,
       "media-playback-start", QStyle::SP_MediaPlay, &TForm1::SpeedButton1Click},
      {&TForm1::SpeedButton11, "SpeedButton11", "Stop", "Stop", false, 48, Look::Purple15, "process-stop",
       QStyle::SP_BrowserStop, &TForm1::SpeedButton11Click},
      {&TForm1::SpeedButton12, "SpeedButton12", "Preview", "Preview result", true, 47, Look::Window,
       "edit-find", QStyle::SP_FileDialogContentsView, &TForm1::SpeedButton12Click},
      {&TForm1::SpeedButton4, "SpeedButton4", "Folder", "Add a folder", true, 48, Look::Bold11, "folder-new",
       QStyle::SP_FileDialogNewFolder, &TForm1::SpeedButton4Click},
      {&TForm1::SpeedButton7, "SpeedButton7", "Files", "Add files", true, 48, Look::Small9, "document-open",
       QStyle::SP_DialogOpenButton, &TForm1::SpeedButton7Click},
      {&TForm1::SpeedButton2, "SpeedButton2", "Remove", "Delete", false, 47, Look::Small9, "list-remove",
       QStyle::SP_TrashIcon, &TForm1::SpeedButton2Click},
      {&TForm1::SpeedButton10, "SpeedButton10", "Undo", "Undo the last operation", false, 48,
       Look::PurpleBold15, "edit-undo", QStyle::SP_ArrowBack, &TForm1::SpeedButton10Click},
      {&TForm1::SpeedButton13, "SpeedButton13", "Help", "Read help ", true, 48, Look::Purple15,
       "help-contents", QStyle::SP_DialogHelpButton, &TForm1::SpeedButton13Click},
      {&TForm1::SpeedButton8, "SpeedButton8", "Close", "Exit", true, 48, Look::Window, "application-exit",
       QStyle::SP_DialogCloseButton, &TForm1::SpeedButton8Click},
  };
  // Each button starts where the one before it ends, so the nine widths put them at 0, 48, 96,
  // 143, 191, 239, 286, 334 and 382, and the row ends at 430.
  int x = 0;
  for (const ToolButton& s : buttons) {
    auto* b = new QToolButton(Panel3);
    this->*(s.button) = b;
    b->setObjectName(str(s.name));
    b->setText(str(s.caption));
    b->setToolTip(str(s.hint));
    b->setEnabled(s.enabled);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(themedIcon(s.theme, s.fallback));
    b->setIconSize(QSize(24, 24));
    b->setGeometry(x, 0, s.width, kToolbarHeight);
    switch (s.look) {
      case Look::Bold11:
        b->setFont(pixelFont(11, true));
        break;
      case Look::Purple15:
        b->setFont(pixelFont(15, false));
        setTextColour(b, kPurple);
        break;
      case Look::PurpleBold15:
        b->setFont(pixelFont(15, true));
        setTextColour(b, kPurple);
        break;
      case Look::Small9:
        b->setFont(pixelFont(9, false));
        break;
      case Look::Window:
        break;  // shrinkToFit keeps "Preview" whole
    }
    connect(b, &QToolButton::clicked, this, s.handler);
    x += s.width;
  }
}

void TForm1::createResultRow() {
  Panel9 = panel(Panel5, "Panel9");
  Panel9->setFixedHeight(kResultRowHeight);
  // Absolute positions: FormResize keeps the buttons at the right end.
  Label1 = label(Panel9, "Label1", "Result Location: ", 2, 11, 95);
  Label1->setFont(pixelFont(QFontInfo(QApplication::font()).pixelSize(), true));

  ComboBox4 = new QComboBox(Panel9);
  ComboBox4->setObjectName(str("ComboBox4"));
  ComboBox4->setAccessibleName(Label1->text());
  ComboBox4->setEditable(true);
  ComboBox4->setCompleter(nullptr);  // typing never completes from the history
  // Pressing Enter in the field adds nothing to the history. Entries come from the stored settings
  // and from addToLocationHistory().
  ComboBox4->setInsertPolicy(QComboBox::NoInsert);
  ComboBox4->setGeometry(98, 7, 300, 24);
  Label1->setBuddy(ComboBox4);
  // Sent for each change of the text, whether typed or set by code. Code that sets the location
  // without wanting ComboBox4Change() blocks the signals first and has to see to the tooltip
  // itself.
  connect(ComboBox4, &QComboBox::editTextChanged, this, &TForm1::ComboBox4Change);

  SpeedButton6 = new QToolButton(Panel9);
  SpeedButton6->setObjectName(str("SpeedButton6"));
  SpeedButton6->setToolTip(str("Select a folder"));
  SpeedButton6->setAccessibleName(SpeedButton6->toolTip());
  SpeedButton6->setAutoRaise(true);
  SpeedButton6->setIcon(themedIcon("folder-open", QStyle::SP_DirOpenIcon));
  SpeedButton6->setGeometry(410, 5, 28, 27);
  connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);

  SpeedButton9 = new QToolButton(Panel9);
  SpeedButton9->setObjectName(str("SpeedButton9"));
  SpeedButton9->setToolTip(str("Open the folder"));
  SpeedButton9->setAccessibleName(SpeedButton9->toolTip());
  SpeedButton9->setAutoRaise(true);
  SpeedButton9->setIcon(themedIcon("system-file-manager", QStyle::SP_DirLinkIcon));
  SpeedButton9->setGeometry(445, 6, 27, 26);
  connect(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
}

void TForm1::createStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(str("StatusBar1"));
  StatusBar1->setFixedHeight(kStatusHeight);
  StatusBar1->setSizeGripEnabled(false);
  // The panels are placed by hand: their widths follow FormResize, not a layout.
  for (std::size_t i = 0; i < m_statusLabels.size(); ++i) {
    auto* l = new QLabel(StatusBar1);
    l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setAccessibleName(i == 0 ? str("Status") : str("Counts"));
    m_statusLabels[i] = l;
  }
  layoutStatusPanels();
}

void TForm1::connectOptionControls() {
  // Any change of an option control makes the engine's snapshot stale.
  for (QAbstractButton* b : Panel8->findChildren<QAbstractButton*>()) {
    // Plain push buttons such as "Change" have no state to read and are passed over. The lists
    // they edit sit in tooltips and are watched through ToolTipChange in eventFilter().
    if (b->isCheckable()) connect(b, &QAbstractButton::toggled, this, &TForm1::markOptionsDirty);
  }
  for (QSpinBox* s : Panel8->findChildren<QSpinBox*>()) {
    connect(s, &QSpinBox::valueChanged, this, &TForm1::markOptionsDirty);
  }
  for (QComboBox* c : Panel8->findChildren<QComboBox*>()) {
    connect(c, &QComboBox::currentIndexChanged, this, &TForm1::markOptionsDirty);
  }
  for (QLineEdit* e : Panel8->findChildren<QLineEdit*>()) {
    // The edit inside a spin box is left out: its text changes with each key while the value may
    // not, and valueChanged above already reports the value.
    if (!qobject_cast<QAbstractSpinBox*>(e->parentWidget())) {
      connect(e, &QLineEdit::textChanged, this, &TForm1::markOptionsDirty);
    }
  }
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm1::markOptionsDirty);
}

void TForm1::fitCaptions() {
  for (QWidget* column : {static_cast<QWidget*>(Panel8), static_cast<QWidget*>(Panel3)}) {
    for (QAbstractButton* b : column->findChildren<QAbstractButton*>()) {
      // Push buttons keep their font. Labels that wrap are skipped below as well, since they use
      // more lines and not a smaller font when the text is long.
      if (!qobject_cast<QPushButton*>(b)) shrinkToFit(b);
    }
    for (QLabel* l : column->findChildren<QLabel*>()) {
      if (!l->wordWrap()) shrinkToFit(l);
    }
  }
  shrinkToFit(Label1);
}

// Installed once every control exists: the filters look at many of them.
void TForm1::installFilters() {
  // The condition panel takes the height above the options panel, and the
  // word list whatever height its panel has; done by hand so a tall panel
  // never forces a minimum size on the window.
  Panel8->installEventFilter(this);
  // The word list and its two buttons are laid out from this panel's resize event and have no
  // usable geometry before it.
  Panel1->installEventFilter(this);
  // The result row and the status bar follow FormResize.
  Panel9->installEventFilter(this);
  StatusBar1->installEventFilter(this);
  // Source list: Delete key, drops; the notices stay centred.
  ListView1->installEventFilter(this);
  ListView1->viewport()->installEventFilter(this);
  Panel14->installEventFilter(this);
  // Preview tree: a right click selects.
  TreeView2->installEventFilter(this);
  TreeView2->viewport()->installEventFilter(this);
  // A category's list is its check box's hint.
  for (QCheckBox* box : m_categoryBoxes) box->installEventFilter(this);
  // Result location: the Delete key edits the history.
  ComboBox4->installEventFilter(this);
  // While the drop-down is open its view receives the keys, so Delete on a highlighted entry would
  // never be seen by a filter on ComboBox4 alone.
  ComboBox4->view()->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// Geometry

void TForm1::FormResize() {
  // Works from the right end inwards, each step using the position set just before, so the order
  // matters. With Panel9 555 wide, SpeedButton9 lands at 520 and SpeedButton6 at 485, and
  // ComboBox4, which starts at 98, gets 485 - 98 - 5 = 382.
  SpeedButton9->move(Panel9->width() - 35, SpeedButton9->y());
  SpeedButton6->move(SpeedButton9->x() - 35, SpeedButton6->y());
  ComboBox4->resize(std::max(0, SpeedButton6->x() - ComboBox4->x() - 5), ComboBox4->height());
  // At the default window width of 904 the first panel gets 904 - 226 = 678. A bar narrower than
  // 226 gives 0 and not a negative width.
  m_statusWidths[0] = std::max(0, StatusBar1->width() - 226);
  layoutStatusPanels();
}

void TForm1::layoutStatusPanels() {
  m_statusLabels[0]->setGeometry(0, 0, m_statusWidths[0], kStatusHeight);
  m_statusLabels[1]->setGeometry(m_statusWidths[0], 0, m_statusWidths[1], kStatusHeight);
}

void TForm1::layoutConditionColumn() {
  const int w = Panel8->width();
  // The options keep their fixed height and the condition panel gets the rest: a column 583 high
  // leaves 583 - 296 = 287. In a column lower than 296 the rest is 0, and the options start at the
  // top and are cut off at the bottom.
  const int top = std::max(0, Panel8->height() - kOptionsHeight);
  for (QFrame* p : {Panel1, Panel10, Panel11, Panel12, Panel13}) p->setGeometry(0, 0, w, top);
  Panel4->setGeometry(0, top, w, kOptionsHeight);
}

void TForm1::placeNotices() {
  const QRect list = ListView1->rect();
  Panel14->move(list.center() - QPoint(Panel14->width() / 2, Panel14->height() / 2));
  const QRect tree = TreeView2->rect();
  Panel15->move(tree.center() - QPoint(Panel15->width() / 2, Panel15->height() / 2));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

// The layouts may have given the children their sizes only now, so the hand-placed controls and
// the notices are positioned once more.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormResize();
  placeNotices();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the event here; returning false lets the watched widget handle it as
  // usual. A resize event comes after the size has changed, so the width() and height() read below
  // are the new ones.
  const QEvent::Type type = event->type();
  if (type == QEvent::Resize) {
    if (watched == Panel8) {
      layoutConditionColumn();
    } else if (watched == Panel9 || watched == StatusBar1) {
      FormResize();
    } else if (watched == ListView1 || watched == TreeView2) {
      placeNotices();
    } else if (watched == Panel1) {
      const int memoTop = 98;
      // With Panel1 287 high the buttons go to 287 - 28 = 259 and Memo1 gets 259 - 98 - 4 = 157.
      // In a low panel the buttons stop at 128, which leaves Memo1 26 pixels, and the lower part
      // is cut off.
      const int buttonsTop = std::max(memoTop + 30, Panel1->height() - 28);
      Memo1->setGeometry(6, memoTop, Panel1->width() - 10, buttonsTop - memoTop - 4);
      Button2->move(Button2->x(), buttonsTop);
      Button3->move(Button3->x(), buttonsTop);
    }
    return false;
  }

  // A category's extension list lives in its tooltip, so a new tooltip means new options. The test
  // does not ask which widget changed: ComboBox4's tooltip follows the location and sets the flag
  // as well, at the cost of one extra read in options().
  if (type == QEvent::ToolTipChange) {
    markOptionsDirty();
    return false;
  }
  if (watched == ListView1 && type == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    SpeedButton2Click();
    return true;
  }
  if (watched == ListView1->viewport() || watched == Panel14) {
    if (type == QEvent::DragEnter || type == QEvent::DragMove) {
      // Enter and move events are both kinds of QDropEvent, so one cast serves them. Returning
      // true matters: the tree's own handling, which would run next, judges a drag by its own
      // rules and could refuse it.
      acceptAsCopy(static_cast<QDropEvent*>(event));
      return true;
    }
    if (type == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (acceptAsCopy(drop)) addDroppedPaths(drop->mimeData());
      return true;
    }
  }
  if (watched == TreeView2->viewport() && type == QEvent::MouseButtonPress) {
    // A right click selects the node under the pointer.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      const QModelIndex i = TreeView2->indexAt(mouse->position().toPoint());
      if (i.isValid()) TreeView2->setCurrentIndex(i);
    }
    return false;
  }
  if ((watched == ComboBox4 || watched == ComboBox4->view()) && type == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // Delete takes the current (or, in the open list, the highlighted) entry
    // out of the history; the key still edits the text as usual.
    const int index =
        watched == ComboBox4 ? ComboBox4->currentIndex() : ComboBox4->view()->currentIndex().row();
    if (index >= 0 && index < ComboBox4->count()) {
      QLineEdit* field = ComboBox4->lineEdit();
      // The field's state is noted before the entry goes, because removing the current entry and
      // setting the index to -1 both rewrite the text, and setEditText() moves the caret to the
      // end.
      const QString text = field->text();
      const int caret = field->cursorPosition();
      const int selStart = field->selectionStart();
      const int selLength = static_cast<int>(field->selectedText().size());
      {
        // Keeps ComboBox4Change() from running for the texts in between, which would reach the
        // preview's root node. The text ends as it began, so there is nothing to report.
        const QSignalBlocker block(ComboBox4);
        ComboBox4->removeItem(index);
        ComboBox4->setCurrentIndex(-1);
        ComboBox4->setEditText(text);
      }
      // The key goes on to the edit field, which deletes at the caret or the
      // selection it had before the entry went.
      if (selStart >= 0 && selLength > 0) {
        // A selection made from right to left has its caret at the start, and a negative length
        // restores that. For "/data/out" with "out" selected and the caret at 6, setSelection(9,
        // -3) marks the same letters and leaves the caret at 6.
        if (caret == selStart) {
          field->setSelection(selStart + selLength, -selLength);
        } else {
          field->setSelection(selStart, selLength);
        }
      } else {
        field->setCursorPosition(caret);
      }
    }
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Start-up and shutdown

void TForm1::Timer1Timer() {
  Timer1->stop();
  if (m_started) return;
  // Set before the message boxes below, which let events in. From here on FormClose() will save,
  // and a second call of this function does nothing.
  m_started = true;

  QTreeWidgetItem* root = TreeView1->topLevelItem(0);
  root->setExpanded(true);
  // Makes the node current, which runs SelectCondition() through the tree's signal and sets the
  // classification mode. Until then no condition has been chosen.
  TreeView1->setCurrentItem(root->child(0));

  // The data folder comes first: the store reads from it here, and Button1Click() and FormClose()
  // use it later.
  m_state.DataFolder = SettingsStore::prepareDataFolder(m_appDataHome);
  const StartupValues v = m_store.load(m_state.DataFolder);

  // A value that was never stored is absent and leaves the built-in list that createTypePanel()
  // put in place.
  for (std::size_t i = 0; i < v.categoryLists.size(); ++i) {
    if (v.categoryLists[i]) setCategoryList(static_cast<int>(i), toQString(*v.categoryLists[i]));
  }
  if (v.other1) {
    // Setting a name runs the same check as typing it, so a stored name with a forbidden character
    // brings up the message and does not stay in the field.
    Edit3->setText(toQString(v.other1->name));
    Edit4->setText(toQString(v.other1->list));
  }
  if (v.other2) {
    Edit5->setText(toQString(v.other2->name));
    Edit6->setText(toQString(v.other2->list));
  }
  if (v.customType) m_customTypeList = toQString(*v.customType);
  // Has to follow the loop that loads the category lists, or the filter would show the built-in
  // music list and not the stored one. ComboBox1 stands at 0 here, so this text is not taken for
  // the custom list.
  Edit1->setText(m_categoryBoxes[0]->toolTip());
  // Lists set here show from their start, not scrolled to their end.
  for (QLineEdit* list : {Edit1, Edit4, Edit6}) list->setCursorPosition(0);
  if (v.words) setWordLines(*v.words);
  {
    // The history fills the list; the location itself starts empty.
    const QSignalBlocker block(ComboBox4);
    for (const std::string& entry : v.history) ComboBox4->addItem(toQString(entry));
    // The first entry added to an empty combo box becomes current and fills the field, so both are
    // cleared again after the loop.
    ComboBox4->setCurrentIndex(-1);
    ComboBox4->setEditText(QString());
  }
  if (v.undoExists) SpeedButton10->setEnabled(true);
  if (v.folderListExists) Button1->show();
  // Shown last, when the stored values are already in place: each message waits for an answer.
  for (const std::string& problem : v.problems) {
    m_desktop.messageBox(problem, "Information", MsgButtons::Ok, MsgIcon::Warning);
  }
}

void TForm1::FormClose() {
  // Nothing was loaded before start-up ran, so nothing is saved over the
  // stored values either; and a window closes only once.
  if (!m_started || m_closed) return;
  // Set before the saving begins, so a further close event neither asks nor saves again.
  m_closed = true;

  ShutdownValues v;
  v.other1 = {fromQString(Edit3->text()), fromQString(Edit4->text())};
  v.other2 = {fromQString(Edit5->text()), fromQString(Edit6->text())};
  v.customPresetShown = ComboBox1->currentIndex() == 5;
  v.filterChecked = CheckBox28->isChecked();
  v.filterText = fromQString(Edit1->text());
  v.words = wordLines();
  // Sources are saved as their own bytes, so a name that is not valid UTF-8 comes back unchanged.
  // The history is saved from the captions, topmost entry first.
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) v.sources.push_back(sourceAt(i));
  for (int i = 0; i < ComboBox4->count(); ++i) v.history.push_back(fromQString(ComboBox4->itemText(i)));
  m_store.save(v, m_state.DataFolder);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The Stop button's state is passed on as the sign that a pass can be interrupted. A refusal
  // keeps the window open. Once the values have been saved the question is skipped.
  if (!m_closed && !m_commands.FormCloseQuery(SpeedButton11->isEnabled())) {
    event->ignore();
    return;
  }
  // The command is further down the call stack, since this event came in through its
  // processEvents(). The window must outlive it, so the close is only noted; afterCommand() calls
  // close() again, which passes through here from the top.
  if (m_commands.commandRunning()) {
    // The command stops at its next checkpoint; its journal and the history
    // are finished before the settings are saved and the window goes.
    m_closeWhenDone = true;
    event->ignore();
    return;
  }
  Timer1->stop();  // a window closed this early loads nothing any more
  FormClose();
  m_form6->close();
  event->accept();
}

// ---------------------------------------------------------------------------
// Mode tree and condition panels

void TForm1::SelectCondition(const QString& caption) {
  // Hides every panel and empties the mode first, so a caption that matches no test, such as the
  // root's "Auto-Classify Files", leaves no panel open and no mode set.
  for (QFrame* p : {Panel1, Panel10, Panel11, Panel12, Panel13}) p->hide();
  m_state.ClassificationMode.clear();

  const auto has = [&caption](const char* part) { return caption.contains(QLatin1String(part)); };
  if (has("type")) {
    Panel10->show();
    m_state.ClassificationMode = "type";
    // The type condition has its own lists, so the filter controls are taken away while it is
    // chosen and come back for the other captions.
    CheckBox28->hide();
    ComboBox1->hide();
    Edit1->hide();
    return;
  }
  CheckBox28->show();
  ComboBox1->show();
  Edit1->show();
  if (has("file name")) {
    Panel1->show();
    m_state.ClassificationMode = "name";
  } else if (has("size")) {
    Panel11->show();
    m_state.ClassificationMode = "size";
    // Size cannot sort whole folders, so both folder options are taken back without a message:
    // their handlers speak up only when a box is being ticked. Ticking one later, in this mode,
    // does bring the message.
    CheckBox1->setChecked(false);
    CheckBox5->setChecked(false);
  } else if (has("date")) {
    Panel12->show();
    m_state.ClassificationMode = "date";
  } else if (has("number")) {
    Panel13->show();
    m_state.ClassificationMode = "number";
  }
}

void TForm1::TreeView1Change() {
  if (QTreeWidgetItem* item = TreeView1->currentItem()) SelectCondition(item->text(0));
}

void TForm1::TreeView1DblClick() {
  if (QTreeWidgetItem* item = TreeView1->currentItem()) SelectCondition(item->text(0));
}

void TForm1::CheckBox19Click() {
  if (CheckBox19->isChecked()) {
    CheckBox20->show();
  } else {
    CheckBox20->hide();
    CheckBox21->hide();
  }
}

void TForm1::CheckBox20Click() { CheckBox21->setVisible(CheckBox20->isChecked()); }

void TForm1::CheckBox22Click() {
  // Unticking the other box runs its handler, which finds it unticked and does nothing, so the two
  // do not call each other in a circle. Both may be off, but ticking one clears the other.
  if (CheckBox22->isChecked()) CheckBox23->setChecked(false);
}

void TForm1::CheckBox23Click() {
  if (CheckBox23->isChecked()) CheckBox22->setChecked(false);
}

void TForm1::CheckBox1Click() {
  if (CheckBox1->isChecked() && m_state.ClassificationMode == "size") {
    m_desktop.messageBox("Do not support folder size.", "Information", MsgButtons::Ok, MsgIcon::Information);
    // This runs the handler a second time; the box is unticked by then, so the message does not
    // repeat.
    CheckBox1->setChecked(false);
  }
}

void TForm1::CheckBox5Click() {
  if (CheckBox5->isChecked() && m_state.ClassificationMode == "size") {
    m_desktop.messageBox("Do not support folder size.", "Information", MsgButtons::Ok, MsgIcon::Information);
    CheckBox5->setChecked(false);
  }
}

void TForm1::RadioButton6Click() {
  Memo1->setEnabled(false);
  Button2->setEnabled(false);
  Button3->setEnabled(false);
}

void TForm1::RadioButton8Click() {
  Memo1->setEnabled(true);
  // Has to follow the enabling, as a disabled widget takes no focus.
  Memo1->setFocus();
  Button2->setEnabled(true);
  Button3->setEnabled(true);
}

void TForm1::Button2Click() {
  const std::vector<std::string> lines = wordLines();
  // An empty word list asks for no file name. After the dialog, an empty name means that no file
  // was chosen, here as in the other file and folder pickers.
  if (lines.empty()) return;
  const std::string file = m_desktop.saveFile("Save As", "Text File (*.txt)", "txt");
  if (file.empty()) return;
  std::string error;
  // lines:: still means the namespace although a local variable has the same name: a name in front
  // of :: is looked up among namespaces and types only.
  if (!lines::save(file, lines, &error))
    m_desktop.messageBox(error, "Orvella", MsgButtons::Ok, MsgIcon::Error);
}

void TForm1::Button3Click() {
  const std::string file = m_desktop.openFile("Open", "Text Files (*.txt);;All Files (*)");
  if (file.empty()) return;
  std::vector<std::string> lines;
  std::string error;
  // Reads into a local list, so a file that cannot be read leaves the words in Memo1 as they were.
  if (!lines::load(file, lines, &error)) {
    m_desktop.messageBox(error, "Orvella", MsgButtons::Ok, MsgIcon::Error);
    return;
  }
  setWordLines(lines);
}

// ---------------------------------------------------------------------------
// File type categories and name checks

void TForm1::ChangeCategoryList(int category) {
  QCheckBox* box = m_categoryBoxes.at(static_cast<std::size_t>(category));
  m_form6->Label1->setText(box->text() + QLatin1Char(':'));
  m_form6->Edit1->setAccessibleName(m_form6->Label1->text());
  m_form6->Edit1->setText(box->toolTip());
  m_form6->exec();
  // exec() returns when the dialog closes, however that happened, so OkPressed decides whether the
  // text counts.
  if (!m_form6->OkPressed) return;
  // One leading dot per entry goes; anything else is kept as typed.
  QString list = m_form6->Edit1->text();
  // ".MP3;.Wav" loses its first dot, then the dot after the semicolon, and ends as "mp3;wav". An
  // entry typed as "..x" keeps one of its dots.
  if (list.startsWith(QLatin1Char('.'))) list.remove(0, 1);
  list.replace(QLatin1String(";."), QLatin1String(";"));
  list = QLocale().toLower(list);
  // The new tooltip marks the options stale. The value is stored right away and not only at
  // closing. Edit1 keeps the copy it took before until that preset is chosen again.
  setCategoryList(category, list);
  m_store.WriteSetting(kCategoryValueNames.at(static_cast<std::size_t>(category)), fromQString(list));
}

bool TForm1::CheckFileNameChars(const QString& text) {
  // Written as single characters, so there is no closing NUL and sizeof is exactly the nine
  // characters searched. The message lists them from the same array and cannot drift from the
  // check.
  static constexpr char kForbidden[] = {'\\', '/', ':', '*', '?', '"', '<', '>', '|'};
  // Control characters arrive pasted or from the settings file; the field
  // shows them as blanks, so a line break or a tab would go unseen into a
  // folder name.
  const auto refused = [](QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F) return true;
    // The test for ASCII has to come first: memchr() looks at the low byte only, so the letter
    // U+013A would be taken for 0x3A, the colon, and refused.
    return u < 0x80 && std::memchr(kForbidden, u, sizeof kForbidden) != nullptr;
  };
  if (std::any_of(text.begin(), text.end(), refused)) {
    std::string message =
        "You should remove one of following nine characters from input text, because they are prohibited in "
        "Windows filenames: ";
    for (const char f : kForbidden) {
      message += ' ';
      message += f;
    }
    m_desktop.messageBox(message, "Information", MsgButtons::Ok, MsgIcon::Information);
    return false;
  }
  return true;
}

void TForm1::nameFieldChanged(QLineEdit* field, QString& lastAccepted) {
  const QString text = field->text();
  // Typing "a" is accepted and remembered; "a:" then brings up the message and "a" returns. A
  // refused text of a single character empties the field instead of bringing back an older name
  // that it may have replaced.
  if (CheckFileNameChars(text)) {
    lastAccepted = text;
    return;
  }
  // Setting the text runs this handler again; the restored text passes.
  field->setText(text.size() < 2 ? QString() : lastAccepted);
  // At start-up the field's panel may be hidden, and the focus is then left where it is.
  if (field->isVisible()) field->setFocus();
  field->setCursorPosition(static_cast<int>(field->text().size()));
}

void TForm1::Edit3Change() { nameFieldChanged(Edit3, m_lastAcceptedEdit3); }

void TForm1::Edit5Change() { nameFieldChanged(Edit5, m_lastAcceptedEdit5); }

void TForm1::Edit9Change() { nameFieldChanged(Edit9, m_lastAcceptedEdit9); }

void TForm1::setCategoryList(int category, const QString& list) {
  // The tooltip is the one place where a category's list is kept: options(), the presets and the
  // "Change" dialog all read it from there.
  m_categoryBoxes.at(static_cast<std::size_t>(category))->setToolTip(list);
}

// ---------------------------------------------------------------------------
// Toolbar

void TForm1::SpeedButton1Click() {
  // Must come before the command reads the options. The command lets events in while it works, so
  // other handlers of this window can run before it returns.
  settleUpDowns();
  m_commands.RunCommand();
  afterCommand();
}

// Usually reached from inside a running command, whose checkpoint() has let the click through. It
// only passes the wish on; the handler that started the command finishes in its own time.
void TForm1::SpeedButton11Click() { m_commands.StopCommand(); }

void TForm1::SpeedButton12Click() {
  settleUpDowns();
  m_commands.PreviewCommand();
  afterCommand();
}

void TForm1::SpeedButton10Click() {
  m_commands.UndoCommand();
  afterCommand();
}

void TForm1::SpeedButton13Click() {
  std::string address;
  // A stored address wins. Next comes the first help file, if it is on disk, and the second one
  // otherwise.
  if (m_settings.valueExists("HelpAddress")) address = m_settings.readString("HelpAddress");
  if (address.empty()) {
    QString file = QString::fromUtf8(ORVELLA_HELP_FILE);
    if (file.isEmpty() || !QFileInfo::exists(file)) file = QString::fromUtf8(ORVELLA_SOURCE_HELP_FILE);
    // Fully encoded, so a blank or a special character in the folder name survives as part of the
    // address.
    address = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded).toStdString();
  }
  m_desktop.openUrl(address);
}

void TForm1::SpeedButton8Click() { close(); }

// The toolbar buttons take no focus, so a number still being typed into an
// up-down has not been taken yet: the commands get what the edit shows,
// brought into range.
void TForm1::settleUpDowns() {
  // Reads the typed text as leaving the edit would, fixup() included. If the value changes,
  // valueChanged marks the options stale, so the next options() call sees it.
  for (QSpinBox* s : Panel8->findChildren<QSpinBox*>()) s->interpretText();
}

// The engine's last texts and the preview's last nodes reach the screen even
// when the command ended between two checkpoints.
void TForm1::afterCommand() {
  applyPendingStatus();
  refreshPreview();
  // A click on another command during a pass also ends up here while the first one is still
  // running, and then the close has to go on waiting. The flag is cleared before close(), so if
  // the person refuses the close it does not come back later.
  if (m_closeWhenDone && !m_commands.commandRunning()) {
    m_closeWhenDone = false;
    close();
  }
}

// ---------------------------------------------------------------------------
// Source list

bool TForm1::isSourcePath(std::string_view path) {
  // PATH_MAX counts the closing NUL, so the longest path taken is PATH_MAX - 1 bytes. An empty
  // path fails the first test.
  return path.starts_with('/') && path.size() < PATH_MAX && path.find('\0') == std::string_view::npos;
}

// True means that the path is in the list now, also when it was there before; false means that it
// was refused. Callers use that to decide whether the notice can go.
bool TForm1::addSource(const std::string& path, bool skipDuplicate) {
  if (!isSourcePath(path)) return false;
  if (skipDuplicate) {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
      // The cast holds because this function is the one place that adds entries to ListView1.
      // Bytes are compared and not captions, so two names that look alike stay separate entries.
      if (static_cast<SourceItem*>(ListView1->topLevelItem(i))->path() == path) return true;
    }
  }
  // The tree takes ownership; SpeedButton2Click() and clear() delete the entry.
  ListView1->addTopLevelItem(new SourceItem(path));
  return true;
}

void TForm1::SpeedButton4Click() {
  const std::string path = m_desktop.browseForFolder("Add a folder to list");
  if (path.empty()) return;
  if (addSource(path, true)) Panel14->hide();
}

void TForm1::SpeedButton7Click() {
  const std::vector<std::string> files = m_desktop.openFiles("Add files", "All Files (*)");
  bool added = false;
  // The |= operator calls addSource() for each file, whereas || would stop calling it after the
  // first success.
  for (const std::string& f : files) added |= addSource(f, true);
  if (added) Panel14->hide();
}

void TForm1::SpeedButton2Click() {
  // Deleting an entry takes it out of the tree, and selectedItems() is a list of its own, so it is
  // not disturbed. With nothing selected nothing happens, which matters for the Delete key, as it
  // does not ask whether Remove is enabled.
  qDeleteAll(ListView1->selectedItems());
  // After the deletion and not before: taking selected entries away changes the selection, which
  // runs ListView1SelectItem() and enables both commands again.
  SpeedButton2->setEnabled(false);
  Delete1->setEnabled(false);
}

void TForm1::ListView1SelectItem() {
  // Runs for any change of the selection, also one that empties it. ListView1Click() follows when
  // the mouse is released and turns the commands off again if nothing is left selected.
  SpeedButton2->setEnabled(true);
  Delete1->setEnabled(true);
}

void TForm1::ListView1Click() {
  if (ListView1->selectedItems().isEmpty()) {
    SpeedButton2->setEnabled(false);
    Delete1->setEnabled(false);
  }
}

void TForm1::addDroppedPaths(const QMimeData* mime) {
  bool added = false;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    std::string path = fromQString(url.toLocalFile());
    // Folders are listed as the picker gives them: no trailing "/".
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // A "file:name" address is a relative path.
    if (!isSourcePath(path) || !(fs::directoryExists(path) || fs::fileExists(path))) continue;
    added |= addSource(path, true);
  }
  if (added) Panel14->hide();
}

void TForm1::Button1Click() {
  // The saved list replaces what is shown and is not added to it.
  ListView1->clear();
  // Joined without a separator, so DataFolder has to end with one for the file to be found inside
  // it.
  const std::string file = m_state.DataFolder + "Folderlist.txt";
  if (!fs::fileExists(file)) return;
  std::vector<std::string> lines;
  std::string error;
  bool lastLineCut = false;
  if (!SettingsStore::loadListFile(file, lines, error, &lastLineCut)) {
    m_desktop.messageBox("The saved source list could not be read: " + error, "Information", MsgButtons::Ok,
                         MsgIcon::Warning);
    return;
  }
  // The list is saved whole, every line with its end: a last line without
  // one was cut short and may name a folder above the one meant.
  if (lastLineCut) lines.pop_back();
  // A line that is not an absolute path would name something in the
  // program's working folder: it is left out, and the person told.
  std::size_t notAbsolute = 0, tooLong = 0;
  for (const std::string& line : lines) {
    // No search for duplicates: the list was just emptied and is filled from one file, and
    // comparing each line with all those before it would make a long list slow.
    if (addSource(line, false)) continue;
    if (line.starts_with('/') && line.size() >= PATH_MAX) {
      ++tooLong;
    } else {
      ++notAbsolute;
    }
  }
  if (ListView1->topLevelItemCount() > 0) Panel14->hide();
  const std::string told = skippedLinesText(notAbsolute, tooLong, lastLineCut);
  if (!told.empty()) m_desktop.messageBox(told, "Information", MsgButtons::Ok, MsgIcon::Information);
}

// ---------------------------------------------------------------------------
// Result location

void TForm1::ComboBox4Change() {
  const QString text = ComboBox4->currentText();
  // The top node of a preview shows the result location, so it follows each change of the text.
  // Without a preview only the tooltip is updated.
  if (!m_state.Preview.empty()) {
    const PreviewTree::NodeId root = m_state.Preview.root();
    // Read before the two changes below, so that the model is told which state of the tree came
    // before them.
    const std::uint64_t before = m_state.Preview.generation();
    std::string path = fromQString(text);
    // Has to be worked out before the path is moved into the tree. It decides between icon 2 for a
    // folder that exists and icon 1 for one that does not, or for an empty field.
    const bool exists = !path.empty() && fs::directoryExists(path);
    m_state.Preview.setText(root, std::move(path));
    m_state.Preview.setIcon(root, exists ? 2 : 1);
    m_previewModel->nodeChanged(root, before);
  }
  ComboBox4->setToolTip(text);
}

void TForm1::SpeedButton6Click() {
  const std::string path = m_desktop.browseForFolder("Select a folder to Save result");
  if (path.empty()) return;
  // With the signals blocked ComboBox4Change() does not run, so the tooltip is set by hand and the
  // preview's root keeps the text it had. setLocationText() does the same.
  const QSignalBlocker block(ComboBox4);
  ComboBox4->setEditText(toQString(path));
  ComboBox4->setToolTip(ComboBox4->currentText());
}

void TForm1::SpeedButton9Click() {
  const std::string path = fromQString(ComboBox4->currentText());
  if (!path.empty() && fs::directoryExists(path)) {
    m_desktop.openFolder(path);
  } else {
    m_desktop.messageBox("The result folder does not exist!", "Information", MsgButtons::Ok,
                         MsgIcon::Information);
  }
}

// ---------------------------------------------------------------------------
// RunView

int TForm1::sourceCount() { return ListView1->topLevelItemCount(); }

std::string TForm1::sourceAt(int index) {
  const QTreeWidgetItem* item = ListView1->topLevelItem(index);
  // An index outside the list gives an empty string. Indexes follow the caption order of the
  // moment, so a loop over them relies on the list not changing meanwhile.
  return item ? static_cast<const SourceItem*>(item)->path() : std::string();
}

std::string TForm1::locationText() { return fromQString(ComboBox4->currentText()); }

void TForm1::setLocationText(const std::string& text) {
  const QSignalBlocker block(ComboBox4);
  ComboBox4->setEditText(toQString(text));
  ComboBox4->setToolTip(ComboBox4->currentText());
}

void TForm1::addToLocationHistory(const std::string& text) {
  const QString entry = toQString(text);
  const QSignalBlocker block(ComboBox4);
  if (ComboBox4->count() == 0) {
    ComboBox4->addItem(entry);
  } else {
    for (int i = 0; i < ComboBox4->count(); ++i) {
      const QString item = ComboBox4->itemText(i);
      // Case is ignored when looking for an older entry, and the newest spelling goes on top:
      // adding "/b" to "/a", "/B" leaves "/b", "/a". The loop ends with the removal because the
      // later positions have shifted.
      if (item.size() == entry.size() && item.compare(entry, Qt::CaseInsensitive) == 0) {
        ComboBox4->removeItem(i);
        break;
      }
    }
    ComboBox4->insertItem(0, entry);
  }
  // Comes before setEditText(), as choosing an entry writes its caption into the field.
  ComboBox4->setCurrentIndex(0);
  ComboBox4->setEditText(entry);
}

bool TForm1::wordListSelected() { return RadioButton8->isChecked(); }

std::vector<std::string> TForm1::wordLines() {
  // Lines as a list box keeps them: a final line break ends the last line
  // rather than starting an empty one.
  std::vector<std::string> lines;
  const QString text = Memo1->toPlainText();
  if (text.isEmpty()) return lines;
  QStringList parts = text.split(QLatin1Char('\n'));
  // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped; "a\n\n" keeps one empty
  // line after "a". Empty lines in the middle stay.
  if (parts.last().isEmpty()) parts.removeLast();
  lines.reserve(static_cast<std::size_t>(parts.size()));
  for (const QString& p : parts) lines.push_back(fromQString(p));
  return lines;
}

void TForm1::setWordLines(const std::vector<std::string>& lines) {
  QStringList parts;
  for (const std::string& l : lines) parts.append(toQString(l));
  QString text = parts.join(QLatin1Char('\n'));
  // The counterpart to wordLines(), which drops one final line break: "a" followed by an empty
  // line joins to "a\n" and needs a second break, or the empty line would be lost when read back.
  if (!lines.empty() && lines.back().empty()) text += QLatin1Char('\n');
  Memo1->setPlainText(text);
}

// 1 means the first "Other:" row and any other number the second, here and in the four functions
// for names and lists below.
bool TForm1::otherChecked(int which) { return (which == 1 ? CheckBox11 : CheckBox12)->isChecked(); }

std::string TForm1::otherName(int which) { return fromQString((which == 1 ? Edit3 : Edit5)->text()); }

void TForm1::setOtherName(int which, const std::string& text) {
  (which == 1 ? Edit3 : Edit5)->setText(toQString(text));
}

std::string TForm1::otherList(int which) { return fromQString((which == 1 ? Edit4 : Edit6)->text()); }

void TForm1::setOtherList(int which, const std::string& text) {
  (which == 1 ? Edit4 : Edit6)->setText(toQString(text));
}

bool TForm1::anyBuiltInTypeChecked() {
  for (const QCheckBox* box : m_categoryBoxes) {
    if (box->isChecked()) return true;
  }
  // "Classify to every type" counts like a ticked category. The two "Other:" boxes do not count;
  // they are asked for through otherChecked().
  return CheckBox13->isChecked();
}

std::string TForm1::numberFolderName() { return fromQString(Edit9->text()); }

void TForm1::setNumberFolderName(const std::string& text) { Edit9->setText(toQString(text)); }

int TForm1::sizeStepPosition() { return UpDown2->value(); }

int TForm1::sizeUnitIndex() { return ComboBox2->currentIndex(); }

bool TForm1::moveSelected() { return CheckBox3->isChecked(); }

void TForm1::focus(FocusField field) {
  QWidget* target = nullptr;
  switch (field) {
    case FocusField::ResultLocation:
      target = ComboBox4;
      break;
    case FocusField::WordList:
      target = Memo1;
      break;
    case FocusField::Other1Name:
      target = Edit3;
      break;
    case FocusField::Other1List:
      target = Edit4;
      break;
    case FocusField::Other2Name:
      target = Edit5;
      break;
    case FocusField::Other2List:
      target = Edit6;
      break;
    case FocusField::NumberName:
      target = Edit9;
      break;
  }
  if (target) target->setFocus();
}

void TForm1::setHourglass(bool on) {
  // Qt keeps override cursors on a stack. Ignoring a repeated request keeps each set paired with
  // one restore, so the wait cursor cannot stay behind.
  if (on == m_hourglass) return;
  m_hourglass = on;
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void TForm1::setStopEnabled(bool on) { SpeedButton11->setEnabled(on); }

void TForm1::setUndoEnabled(bool on) { SpeedButton10->setEnabled(on); }

void TForm1::hidePreviewNotice() { Panel15->hide(); }

void TForm1::previewReset() {
  m_previewModel->reset();
  // Opens the root alone, so the first level of folders is visible and deeper ones stay closed.
  TreeView2->expand(m_previewModel->index(0, 0));
}

// For the commands' own texts, shown at once. The overload with a head and a tail, further down,
// is for the engine and only stores its text.
void TForm1::setStatus(int panel, const std::string& text) {
  if (panel < 0 || panel > 1) return;
  const auto i = static_cast<std::size_t>(panel);
  m_statusPending[i] = false;  // a command's own text outranks an older engine text
  m_statusLabels[i]->setText(toQString(text));
}

void TForm1::processEvents() { QCoreApplication::processEvents(); }

QString TForm1::statusText(int panel) const {
  return panel >= 0 && panel <= 1 ? m_statusLabels[static_cast<std::size_t>(panel)]->text() : QString();
}

// ---------------------------------------------------------------------------
// OptionsSource

const EngineOptions& TForm1::options() {
  // Re-reads the controls only after one of them has changed. The result refers to a member, so a
  // caller that keeps the reference will see the values change with a later call.
  if (!m_optionsDirty) return m_options;
  m_optionsDirty = false;
  EngineOptions& o = m_options;
  o.includeSubfolders = CheckBox4->isChecked();
  o.includeFolderName = CheckBox5->isChecked();
  o.onlySubfolders = CheckBox1->isChecked();
  o.excludeFolderInfo = CheckBox25->isChecked();
  o.excludeShortcut = CheckBox2->isChecked();
  o.excludeThumbs = CheckBox26->isChecked();
  o.typeFilter = CheckBox28->isChecked();
  o.typeFilterList = fromQString(Edit1->text());
  o.byHeadLetters = RadioButton6->isChecked();
  o.byWordList = RadioButton8->isChecked();
  o.letterCount = UpDown1->value();
  o.words = wordLines();
  for (std::size_t i = 0; i < m_categoryBoxes.size(); ++i) {
    o.categories[i] = {m_categoryBoxes[i]->isChecked(), fromQString(m_categoryBoxes[i]->text()),
                       fromQString(m_categoryBoxes[i]->toolTip())};
  }
  o.categories[Other1] = {CheckBox11->isChecked(), fromQString(Edit3->text()), fromQString(Edit4->text())};
  o.categories[Other2] = {CheckBox12->isChecked(), fromQString(Edit5->text()), fromQString(Edit6->text())};
  o.everyType = CheckBox13->isChecked();
  o.sizeStep = UpDown2->value();
  // The unit goes over as the text of the item, while the file time below goes over as its
  // position. Renaming a unit and reordering the time types therefore both change what the engine
  // gets.
  o.sizeUnit = fromQString(ComboBox2->currentText());
  o.fileTimeKind = ComboBox3->currentIndex();
  o.byYear = CheckBox15->isChecked();
  o.byMonth = CheckBox16->isChecked();
  o.byWeek = CheckBox17->isChecked();
  o.byDay = CheckBox18->isChecked();
  o.byHour = CheckBox19->isChecked();
  o.withMinute = CheckBox20->isChecked();
  o.withSecond = CheckBox21->isChecked();
  o.grouped = CheckBox14->isChecked();
  o.numberMonth = CheckBox22->isChecked();
  o.abbrMonth = CheckBox23->isChecked();
  o.filesPerFolder = UpDown3->value();
  o.numberFolderName = fromQString(Edit9->text());
  o.limitPreview = CheckBox27->isChecked();
  o.previewLimit = UpDown4->value();
  o.moveFiles = CheckBox3->isChecked();
  return m_options;
}

// ---------------------------------------------------------------------------
// EngineHost

void TForm1::setStatus(int panel, std::string_view head, std::string_view tail) {
  // Called per item: only remembered here, shown at the next checkpoint.
  if (panel < 0 || panel > 1) return;
  const auto i = static_cast<std::size_t>(panel);
  // A newer text replaces one that was not shown yet. assign() and append() reuse the string's
  // memory, which helps in a call made for each item.
  m_pendingStatus[i].assign(head);
  m_pendingStatus[i].append(tail);
  m_statusPending[i] = true;
  // A plain text for the second panel cancels counts still waiting, or applyPendingStatus() would
  // write them over it.
  if (i == 1) m_countsPending = false;
}

void TForm1::setCounts(std::int64_t items, std::string_view label, std::int64_t categories) {
  // Called per item: the numbers are kept, the text is made when shown.
  m_pendingItems = items;
  m_pendingCategories = categories;
  m_pendingCountsLabel.assign(label);
  m_countsPending = true;
  // Two flags: this one says that the panel needs an update, m_countsPending that its text has
  // still to be made from the numbers.
  m_statusPending[1] = true;
}

void TForm1::applyPendingStatus() {
  // Both flags are needed: a command's own text clears only the first, and old counts must not
  // come back after it. For 12 items, the label "Folders: " and 3 categories the text is "Files:
  // 12, Folders: 3".
  if (m_statusPending[1] && m_countsPending) {
    m_countsPending = false;
    m_pendingStatus[1] = "Files: " + std::to_string(m_pendingItems) + ", " + m_pendingCountsLabel +
                         std::to_string(m_pendingCategories);
  }
  for (std::size_t i = 0; i < m_statusLabels.size(); ++i) {
    if (!m_statusPending[i]) continue;
    m_statusPending[i] = false;
    m_statusLabels[i]->setText(toQString(m_pendingStatus[i]));
  }
}

void TForm1::refreshPreview() {
  if (m_previewModel->refresh()) TreeView2->expand(m_previewModel->index(0, 0));
}

bool TForm1::checkpoint() {
  // Called twice per item. The coarse clock ticks every few milliseconds
  // and is read without asking the hardware: plenty for a 16 ms rhythm.
  const auto now = [] {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    using std::chrono::nanoseconds, std::chrono::seconds;
    // The readings are compared only with earlier ones from this same lambda, so a coarse clock
    // that lags a little does no harm.
    return std::chrono::steady_clock::time_point(seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec));
  };
  // False means that nothing was shown and no events were let in; the stored texts wait for a
  // later call or for afterCommand().
  if (now() - m_lastEvents < std::chrono::milliseconds(16)) return false;
  applyPendingStatus();
  refreshPreview();
  // Clicks, keys and a close are handled here, in the middle of a pass. The source list and the
  // options can change during this call, and the Stop button works through it.
  QCoreApplication::processEvents();
  // Read again after the events: if they took 30 ms, the time from before them would make the very
  // next call refresh again, and the pass would hardly advance.
  m_lastEvents = now();
  return true;
}

bool TForm1::askContinueAfterFolderError(const std::string& text) {
  // Only an explicit Yes goes on; any other result of the box counts as a no.
  return m_desktop.messageBox(text, "Error", MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

}  // namespace orvella
