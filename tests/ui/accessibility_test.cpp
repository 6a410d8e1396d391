// What a screen reader finds: every control and every text a person reads
// is reachable from the window and named by its real text; an edit, an
// up-down or a list is named by the label beside it.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QPlainTextEdit>
#include <map>
#include <vector>

#include "window_fixture.h"

namespace orvella::test {
namespace {

// Every interface reachable from the window's own, walked as a screen reader walks it.
std::map<QObject*, QAccessibleInterface*> reachable(QWidget* window) {
  std::map<QObject*, QAccessibleInterface*> found;
  // The vector serves as a stack, so the walk goes depth first, last child before first. Callers
  // look results up by object, so this order does not matter to them.
  std::vector<QAccessibleInterface*> todo{QAccessible::queryAccessibleInterface(window)};
  while (!todo.empty()) {
    QAccessibleInterface* face = todo.back();
    todo.pop_back();
    // A query or a child lookup may give no interface, or one whose object is gone; dropping it
    // here keeps the lines below free of null checks.
    if (!face || !face->isValid()) continue;
    // A failed emplace means the object was already walked, so its children are not queued twice
    // and a loop in the tree ends. An interface with no object behind it cannot be a key: it is
    // left out of the map, but its children are still walked.
    if (face->object() && !found.emplace(face->object(), face).second) continue;
    for (int i = 0; i < face->childCount(); ++i) todo.push_back(face->child(i));
  }
  return found;
}

// Compares the related object itself, not its wording, so another label with the same text does
// not pass.
bool labelledBy(QAccessibleInterface* face, QWidget* label) {
  for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
    if (other && other->object() == label) return true;
  }
  return false;
}

// Opens the window anew for each test and holds the check that is repeated for each selected node.
class AccessibilityTest : public WindowTest {
 protected:
  void SetUp() override {
    home.write("Quenbrook/Orvella/Folderlist.txt", "/srv\r\n");
    WindowTest::SetUp();
    start();
    showWindow();
  }
  // Each visible control, checked against what the walk found.
  void checkEveryVisibleControl() {
    const auto found = reachable(window.get());
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Hidden controls are skipped, so one call covers only what the selected node shows.
      if (!w->isVisible()) continue;
      const std::string name = w->objectName().toStdString();
      SCOPED_TRACE(name.empty() ? std::string(w->metaObject()->className()) : name);
      // The line edit inside a spin box or a combo box is left out, because the box around it is
      // the control that must have a name. Only the direct parent is looked at.
      const bool reader =
          qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
          qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
          qobject_cast<QAbstractItemView*>(w) ||
          (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
           !qobject_cast<QComboBox*>(w->parentWidget()));
      // Direct children of an item view are parts of that view, which is checked as a whole.
      if (!reader || qobject_cast<QAbstractItemView*>(w->parentWidget())) continue;
      const auto it = found.find(w);
      // A failed assertion leaves only this helper: the remaining widgets of this call go
      // unchecked, while the calling test goes on to its next node.
      ASSERT_NE(it, found.end()) << "not reachable";
      const QString spoken = it->second->text(QAccessible::Name);
      if (const auto* label = qobject_cast<QLabel*>(w)) {
        EXPECT_EQ(spoken, label->text());
      } else if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
        EXPECT_EQ(spoken, button->text().isEmpty() ? button->toolTip() : button->text());
      } else {
        // Edits, up-downs and lists have no fixed text of their own to compare with, so here any
        // name will do.
        EXPECT_FALSE(spoken.isEmpty());
      }
    }
  }
};

TEST_F(AccessibilityTest, EveryControlAndTextIsReadByItsRealText) {
  window->runView().setStatus(0, "File: /srv/a.txt");
  window->runView().setStatus(1, "Files: 3, New Categories: 1");
  auto* hour = child<QAbstractButton>(kByHourBox);
  hour->click();
  child<QAbstractButton>(kWithMinuteBox)->click();
  for (const char* node :
       {"by file date", "by file name", "by file number", "by file type", "by file size"}) {
    SCOPED_TRACE(node);
    selectNode(node);
    checkEveryVisibleControl();
  }
}

TEST_F(AccessibilityTest, TextsNamedInTheIssueAreRead) {
  window->runView().setStatus(0, "Preview done.");
  window->runView().setStatus(1, "Files: 12, Categories: 3");
  const auto found = reachable(window.get());
  struct Case {
    const char* name;
    const char* spoken;
  };
  for (const Case& c :
       {Case{kStatusText, "Preview done."}, Case{kStatusCounts, "Files: 12, Categories: 3"},
        Case{kLoadLastListButton, "Load last list"}, Case{kSourceNotice, "Add folder or files here"},
        Case{kPreviewNotice, "Preview results here"}}) {
    SCOPED_TRACE(c.name);
    const auto it = found.find(child<QWidget>(c.name));
    ASSERT_NE(it, found.end());
    EXPECT_EQ(it->second->text(QAccessible::Name), QString::fromLatin1(c.spoken));
  }
}

// A list of fixed entries is named by its label, its entry is its value.
TEST_F(AccessibilityTest, FixedListsAreNamedByTheirLabel) {
  // `label` is the object name of the label widget, while `name` is the text expected to be read,
  // compared exactly, trailing space included.
  struct Case {
    const char* list;
    const char* node;
    const char* label;
    const char* name;
    const char* value;
  };
  for (const Case& c :
       {Case{kTypeFilterPresets, "by file date", kTypeFilterBox, "File type filter:", "Music Files"},
        Case{kSizeUnitList, "by file size", kSizeStepLabel, "Specify step of file size: ", "KB"},
        Case{kTimeKindList, "by file date", kTimeKindLabel, "Select a file time type: ", "Last Write Time"},
        Case{kIdenticalChoice, "by file size", kIdenticalLabel,
             "Identical file already there:", "Number it"}}) {
    SCOPED_TRACE(c.list);
    selectNode(c.node);
    // Walked again after each node is selected, so the lookup reflects the window as it now
    // stands.
    const auto found = reachable(window.get());
    const auto it = found.find(child<QWidget>(c.list));
    ASSERT_NE(it, found.end());
    QAccessibleInterface* face = it->second;
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(c.name));
    EXPECT_EQ(face->text(QAccessible::Value), QString::fromLatin1(c.value));
    EXPECT_TRUE(labelledBy(face, child<QWidget>(c.label)));
    // Its entries are there to be read too.
    ASSERT_EQ(face->childCount(), 1);
    EXPECT_EQ(face->child(0)->object(), child<QComboBox>(c.list)->view());
  }
  // The editable location is named by what was typed, and labelled by its label.
  const auto found = reachable(window.get());
  // at() throws when the location was not reached, which fails the test as an assertion would.
  EXPECT_TRUE(labelledBy(found.at(child<QWidget>(kResultLocation)), child<QWidget>(kResultLabel)));
}

}  // namespace
}  // namespace orvella::test
