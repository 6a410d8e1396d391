// Texts the window shows that come from the person or the disk (a result
// location, a path) are shown as they stand: "<u>" in a folder's name is
// three characters, not an underline. Checked by what assistive technology
// reads, which is the text as drawn.
#include <QAccessible>
#include <QComboBox>
#include <QHelpEvent>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <vector>

#include "platform/qt_desktop.h"
#include "window_fixture.h"

namespace orvella::test {
namespace {

const QString kMarkedUp = QStringLiteral("/proc/<u>under");

QString readAloud(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(QAccessible::Name) : QString();
}

// Answers the real message boxes one after another, keeping what each said.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(std::vector<QMessageBox::StandardButton> answers) : m_answers(std::move(answers)) {
    connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
    m_timer.start(10);
  }
  const std::vector<QString>& said() const { return m_said; }

 private:
  void poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || m_answers.empty()) return;
    m_said.push_back(readAloud(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))));
    QAbstractButton* answer = box->button(m_answers.front());
    m_answers.erase(m_answers.begin());
    if (answer) answer->click();
  }

  std::vector<QMessageBox::StandardButton> m_answers;
  std::vector<QString> m_said;
  QTimer m_timer;
};

TEST_F(WindowTest, StatusTextsAreShownAsTheyStand) {
  start();
  showWindow();
  window->runView().setStatus(0, kMarkedUp.toStdString());
  window->runView().setStatus(1, "a < b & c");
  EXPECT_EQ(readAloud(child<QWidget>(kStatusText)), kMarkedUp);
  EXPECT_EQ(readAloud(child<QWidget>(kStatusCounts)), QStringLiteral("a < b & c"));
}

TEST_F(WindowTest, LocationHintIsShownAsItStands) {
  start();
  showWindow();
  auto* location = child<QComboBox>(kResultLocation);
  location->setEditText(kMarkedUp);
  ASSERT_EQ(location->toolTip(), kMarkedUp);
  QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), location->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(location, &hover);
  QWidget* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(readAloud(tip), kMarkedUp);
  QToolTip::hideText();
}

// The message boxes of the real desktop, as a run to such a location shows them.
TEST_F(WindowTest, MessageBoxesShowTheirTextAsItStands) {
  home.write("Quenbrook/Orvella/Folderlist.txt", home.mkdir("in") + "\r\n");
  QtDesktop realDesktop;
  MainWindow realWindow(*state, realDesktop, *settings, home.path() + "/");
  realWindow.startUp();
  realWindow.show();
  realWindow.findChild<QPushButton*>(QString::fromLatin1(kLoadLastListButton))->click();  // Load last list
  realWindow.findChild<QComboBox*>(QString::fromLatin1(kResultLocation))->setEditText(kMarkedUp);

  // "Run it now?" Yes; the folder cannot be made under /proc: Abort.
  BoxAnswerer answerer({QMessageBox::Yes, QMessageBox::Abort});
  realWindow.findChild<QToolButton*>(QString::fromLatin1(kRunButton))->click();
  ASSERT_EQ(answerer.said().size(), 2u);
  EXPECT_EQ(answerer.said()[0],
            QStringLiteral("Do you run it now? or click 'No' to preview.\nThe items will be moved to ") + kMarkedUp +
                QStringLiteral("."));
  EXPECT_EQ(answerer.said()[1], QStringLiteral("Can not create result folder:") + kMarkedUp);
}

}  // namespace
}  // namespace orvella::test
