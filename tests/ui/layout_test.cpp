// The window at the desktop fonts people use, 9 to 12 points, on a screen
// of this run's scale: the test program runs once per scale (100 %, 150 %,
// 200 %), each on an offscreen screen of that device pixel ratio, and on a
// small screen of 800 x 500 (see CMakeLists.txt). No caption may be cut off,
// no font made smaller than the desktop's, no control lie over another, no
// picture be drawn at fewer pixels than the screen has, and the smallest
// window must fit the small screen and leave every toolbar button, the
// result row and both lists usable.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "window_fixture.h"

namespace orvella::test {
namespace {

// What a control's caption needs, or an empty size when it has none to check.
QSize captionNeeds(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty()) return {};
    if (label->wordWrap()) return {label->width(), label->heightForWidth(label->width())};
    const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
    return text + QSize(2 * label->margin() + std::max(0, label->indent()), 2 * label->margin()) +
           (label->size() - label->contentsRect().size());
  }
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    // The style's margin and frame around the caption, as it draws them.
    const QStyle* style = button->style();
    const int edges = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return {button->fontMetrics().horizontalAdvance(button->text()) + edges, button->sizeHint().height()};
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
      qobject_cast<const QToolButton*>(w)) {
    return w->sizeHint();
  }
  if (const auto* list = qobject_cast<const QComboBox*>(w); list && !list->isEditable()) {
    return list->sizeHint();  // its longest entry
  }
  return {};
}

// The scroll area of the condition panels a control lies in, if any: there
// it may lie below the visible part, but must fit across it.
const QAbstractScrollArea* scrollerOf(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(p);
    if (area && !qobject_cast<const QAbstractItemView*>(p)) return area;
  }
  return nullptr;
}

// Where a control can be seen in the window: its rectangle, cut to the part
// its scroll area shows (empty when scrolled away).
QRect seenInWindow(const QWidget* w, const QWidget* window) {
  QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
  if (const QAbstractScrollArea* area = scrollerOf(w, window)) {
    const QWidget* viewport = area->viewport();
    at &= QRect(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
  }
  return at;
}

// The controls a person reads or works, each once: an edit inside an up-down
// or a list is part of it, and a notice lies over its list by design.
bool isControl(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (p->objectName() == QLatin1String(kSourceNotice) || p->objectName() == QLatin1String(kPreviewNotice)) {
      return false;
    }
  }
  if (qobject_cast<const QLineEdit*>(w)) {
    return !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) &&
           !qobject_cast<const QComboBox*>(w->parentWidget());
  }
  if (qobject_cast<const QAbstractItemView*>(w->parentWidget())) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Lets the window settle as the event loop would: a layout change may ask
// for another.
void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class LayoutTest : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The desktop's font is set before the program starts, as a desktop does.
    m_font = std::make_unique<DesktopFont>(DesktopFont::points(GetParam()));
    home.write("Quenbrook/Orvella/Folderlist.txt", "/srv\r\n");
    WindowTest::SetUp();
    start();
    showWindow();
  }
  void TearDown() override {
    window.reset();
    m_font.reset();
  }

  // Every visible control of the window as drawn now.
  void checkCaptionsAndFonts() {
    const QPixmap drawn = window->grab();
    EXPECT_DOUBLE_EQ(drawn.devicePixelRatio(), window->devicePixelRatioF());
    const int desktopPixels = QFontInfo(QApplication::font()).pixelSize();
    const QRect whole = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      const std::string name = w->objectName().toStdString();
      SCOPED_TRACE(name.empty() ? std::string(w->metaObject()->className()) : name);
      EXPECT_GE(QFontInfo(w->font()).pixelSize(), desktopPixels) << "font smaller than the desktop's";
      if (name.starts_with("StatusPanel")) continue;  // a status, not a caption
      const QSize needs = captionNeeds(w);
      if (needs.isEmpty()) continue;
      EXPECT_LE(needs.width(), w->width()) << "caption wider than its control";
      EXPECT_LE(needs.height(), w->height()) << "caption taller than its control";
      const QRect at(w->mapTo(window.get(), QPoint(0, 0)), w->size());
      EXPECT_LE(at.right(), whole.right()) << "past the window's right edge";
      EXPECT_GE(at.left(), 0);
      if (const QAbstractScrollArea* area = scrollerOf(w, window.get())) {
        const QWidget* viewport = area->viewport();
        const QRect seen(viewport->mapTo(window.get(), QPoint(0, 0)), viewport->size());
        EXPECT_GE(at.left(), seen.left()) << "cut off by the scroll area";
        EXPECT_LE(at.right(), seen.right()) << "cut off by the scroll area";
      } else {
        EXPECT_LE(at.bottom(), whole.bottom()) << "below the window's bottom edge";
      }
    }
  }

 private:
  std::unique_ptr<DesktopFont> m_font;
};

TEST_P(LayoutTest, ScreenHasThisRunsScale) {
  const QByteArray expected = qgetenv("ORVELLA_TEST_SCALE");
  if (expected.isEmpty()) GTEST_SKIP() << "run through ctest to choose the scale";
  EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), expected.toDouble());
  EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), expected.toDouble());
}

TEST_P(LayoutTest, NoCaptionIsCutAndNoFontIsShrunk) {
  child<QAbstractButton>(kByHourBox)->click();      // "include minute" shows
  child<QAbstractButton>(kWithMinuteBox)->click();  // and "include second"
  for (const char* node : {"by file date", "by file name", "by file number", "by file type", "by file size",
                           "Auto-Classify Files"}) {
    SCOPED_TRACE(node);
    selectNode(node);
    settle();
    checkCaptionsAndFonts();
  }
}

TEST_P(LayoutTest, RegionsKeepAtLeastTheirDesignSizes) {
  struct Case {
    const char* region;
    int width, height;  // 0: not fixed by the design
  };
  for (const Case& c :
       {Case{kConditionTree, 174, 0}, Case{kConditionColumn, 175, 0}, Case{kOptionsPanel, 0, 325},
        Case{kToolbar, 0, 53}, Case{kResultRow, 0, 38}, Case{kStatusBar, 0, 19}, Case{kSourceNotice, 230, 88},
        Case{kPreviewNotice, 231, 54}}) {
    SCOPED_TRACE(c.region);
    const QWidget* region = child<QWidget>(c.region);
    EXPECT_GE(region->width(), c.width);
    EXPECT_GE(region->height(), c.height);
  }
  EXPECT_GE(window->width(), 904);
  EXPECT_GE(window->height(), 604);
}

// "Load last list" reads in the window's own font, not its notice's large
// bold one, and fits.
TEST_P(LayoutTest, LoadLastListReadsInTheWindowsFont) {
  auto* button = child<QPushButton>(kLoadLastListButton);
  ASSERT_TRUE(button->isVisible());
  EXPECT_FALSE(button->font().bold());
  EXPECT_EQ(QFontInfo(button->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
  EXPECT_LE(captionNeeds(button).width(), button->width());
  const QRect notice = child<QWidget>(kSourceNotice)->rect();
  EXPECT_TRUE(notice.contains(button->geometry()));
}

TEST_P(LayoutTest, SmallestWindowKeepsToolbarResultRowAndListsUsable) {
  window->resize(1, 1);
  settle();
  ASSERT_EQ(window->size(), window->minimumSize());
  const QRect whole = window->rect();
  const auto inWindow = [this](const QWidget* w) {
    return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
  };

  // Every toolbar button whole, in its order: side by side, going on in the
  // next row where the window is too narrow for one, none over another.
  const auto buttons = child<QWidget>(kToolbar)->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 10);
  for (int i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i]->objectName().toStdString());
    EXPECT_TRUE(buttons[i]->isVisible());
    EXPECT_TRUE(whole.contains(inWindow(buttons[i])));
    EXPECT_GE(buttons[i]->width(), buttons[i]->sizeHint().width());
    if (i > 0) {
      const QRect before = buttons[i - 1]->geometry(), at = buttons[i]->geometry();
      EXPECT_TRUE(at.top() > before.top() ? at.top() > before.bottom() : at.left() > before.right());
    }
    for (int j = 0; j < i; ++j) EXPECT_FALSE(inWindow(buttons[i]).intersects(inWindow(buttons[j])));
  }

  // The result row: label, a location wide enough to type in, both buttons.
  auto* label = child<QWidget>(kResultLabel);
  auto* location = child<QComboBox>(kResultLocation);
  auto* browse = child<QWidget>(kBrowseButton);
  auto* open = child<QWidget>(kOpenResultButton);
  for (QWidget* w : {label, static_cast<QWidget*>(location), browse, open}) {
    EXPECT_TRUE(whole.contains(inWindow(w))) << w->objectName().toStdString();
  }
  EXPECT_GE(location->x(), label->geometry().right());
  EXPECT_GE(location->width(), 100);
  EXPECT_LT(location->geometry().right(), browse->x());
  EXPECT_LT(browse->geometry().right(), open->x());

  // Both lists show a few rows.
  for (const char* name : {kSourceList, kPreviewTree}) {
    SCOPED_TRACE(name);
    auto* list = child<QAbstractItemView>(name);
    EXPECT_TRUE(whole.contains(inWindow(list)));
    EXPECT_GE(list->viewport()->height(), 2 * list->fontMetrics().height());
  }
}

// Every picture of a button, a condition and a source is drawn from as many
// pixels as the screen has: a pixmap of the screen's ratio, never a 1x one
// the painter stretches.
TEST_P(LayoutTest, PicturesAreDrawnAtTheScreensPixelRatio) {
  child<QPushButton>(kLoadLastListButton)->click();  // a source with its picture
  settle();
  const qreal ratio = window->devicePixelRatioF();
  const auto check = [ratio](const QIcon& icon, QSize size) {
    const QPixmap drawn = icon.pixmap(size, ratio);
    EXPECT_DOUBLE_EQ(drawn.devicePixelRatio(), ratio);
    EXPECT_EQ(drawn.size(), (QSizeF(size) * ratio).toSize());
  };
  int pictures = 0;
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->icon().isNull()) continue;
    SCOPED_TRACE(button->objectName().toStdString());
    check(button->icon(), button->iconSize());
    ++pictures;
  }
  for (const char* name : {kConditionTree, kSourceList}) {
    auto* view = child<QTreeWidget>(name);
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
      SCOPED_TRACE((*it)->text(0).toStdString());
      const auto icon = (*it)->data(0, Qt::DecorationRole).value<QIcon>();
      ASSERT_FALSE(icon.isNull());
      check(icon, view->iconSize().isValid() ? view->iconSize() : QSize(16, 16));
      ++pictures;
    }
  }
  EXPECT_GE(pictures, 10 + 2 + 6 + 1);  // toolbar, result row, conditions, the source
}

// The window opens on the screen, its frame within the free area, and so
// does its smallest size on a screen of 800 x 500; there, opened and at its
// smallest, no control lies over another or is cut off.
using SmallScreenTest = LayoutTest;

TEST_P(SmallScreenTest, WindowFitsTheScreenWithNothingOverlapping) {
  const QRect area = window->screen()->availableGeometry();
  if (window->screen()->name().startsWith(QLatin1String("small"))) {
    ASSERT_EQ(area.size(), QSize(800, 500));
  }
  EXPECT_LE(window->minimumSize().width(), 800 - 4);  // with a frame of 2 pixels
  EXPECT_LE(window->minimumSize().height(), 500 - 4);
  const auto checkNothingOverlaps = [this] {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // The status panels keep the design's widths, the last running on
      // under the window's edge (ResizingKeepsTheResultRowAndStatusBarInShape).
      if (w->objectName().startsWith(QLatin1String("StatusPanel"))) continue;
      if (w->isVisible() && isControl(w) && !seenInWindow(w, window.get()).isEmpty()) controls << w;
    }
    for (int i = 0; i < controls.size(); ++i) {
      const QRect at = seenInWindow(controls[i], window.get());
      EXPECT_TRUE(window->rect().contains(at)) << controls[i]->objectName().toStdString() << " cut off";
      for (int j = 0; j < i; ++j) {
        if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i])) continue;
        EXPECT_FALSE(at.intersects(seenInWindow(controls[j], window.get())))
            << controls[i]->objectName().toStdString() << " over " << controls[j]->objectName().toStdString();
      }
    }
  };
  for (const bool smallest : {false, true}) {
    SCOPED_TRACE(smallest ? "smallest" : "opened");
    if (smallest) window->resize(1, 1);
    for (const char* node : {"by file date", "by file type", "by file name"}) {
      SCOPED_TRACE(node);
      selectNode(node);
      settle();
      EXPECT_TRUE(area.contains(window->frameGeometry()))
          << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
          << window->frameGeometry().width() << "x" << window->frameGeometry().height();
      checkNothingOverlaps();
      checkCaptionsAndFonts();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, SmallScreenTest, ::testing::Values(9, 10, 11, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "pt";
                         });

INSTANTIATE_TEST_SUITE_P(DesktopFonts, LayoutTest, ::testing::Values(9, 10, 11, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "pt";
                         });

}  // namespace
}  // namespace orvella::test
