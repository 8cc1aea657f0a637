#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <utility>

#include "tests/support/mouse.h"
#include "toolkit/ui/node_click.h"

namespace {

// A shown tree of an office with three units whose node click notes the
// text of each node it runs for. With `rebuilds`, each click builds the tree
// anew (as a window that reloads its tree on a click does).
struct CountedTree {
  QTreeWidget tree;
  QStringList chosen;
  bool rebuilds = false;

  CountedTree() {
    tree.setHeaderHidden(true);
    build();
    onNodeClick(&tree, &tree, [this](QTreeWidgetItem* node) {
      chosen << node->text(0);
      if (rebuilds) {
        const QString text = node->text(0);
        build();
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) tree.setCurrentItem(found.front());
      }
    });
    tree.resize(200, 200);
    tree.show();
    tree.setFocus();
    QApplication::processEvents();
    chosen.clear();
  }
  void build() {
    tree.clear();
    auto* office = new QTreeWidgetItem(&tree, {"一处"});
    for (const char* unit : {"101", "102", "103"}) new QTreeWidgetItem(office, {QString::fromUtf8(unit)});
    office->setExpanded(true);
  }
  QTreeWidgetItem* node(const QString& text) {
    return tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
  }
  QPoint centreOf(const QString& text) { return tree.visualItemRect(node(text)).center(); }
  void click(const QString& text) { sendClick(tree.viewport(), centreOf(text)); }
  void doubleClick(const QString& text) { sendDoubleClick(tree.viewport(), centreOf(text)); }
  // As Qt on X11 sends a double-click: a click, then a second press followed
  // by the double-click and the release.
  void doubleClickWithPress(const QString& text) {
    const QPoint at = centreOf(text);
    sendClick(tree.viewport(), at);
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&tree, key, modifiers);
    QApplication::processEvents();
  }
};

}  // namespace

TEST(NodeClick, AClickRunsOnceForTheNodeClicked) {
  CountedTree t;
  t.click("102");
  EXPECT_EQ(t.chosen, QStringList{"102"});
  t.click("102");  // the node already current
  t.click("一处");
  EXPECT_EQ(t.chosen, (QStringList{"102", "102", "一处"}));
}

TEST(NodeClick, ADoubleClickRunsAsOneClick) {
  for (const bool withPress : {false, true}) {
    SCOPED_TRACE(withPress ? "press, double-click, release" : "double-click, release");
    CountedTree t;
    if (withPress) {
      t.doubleClickWithPress("102");
    } else {
      t.doubleClick("102");
    }
    EXPECT_EQ(t.chosen, QStringList{"102"});
    t.click("103");  // a click after it counts again
    EXPECT_EQ(t.chosen, (QStringList{"102", "103"}));
  }
}

// The handler that rebuilds the tree leaves no node pressed first: the
// second press is still no other click.
TEST(NodeClick, ADoubleClickRunsOnceAlsoWhenTheClickRebuildsTheTree) {
  for (const bool withPress : {false, true}) {
    SCOPED_TRACE(withPress ? "press, double-click, release" : "double-click, release");
    CountedTree t;
    t.rebuilds = true;
    if (withPress) {
      t.doubleClickWithPress("102");
    } else {
      t.doubleClick("102");
    }
    EXPECT_EQ(t.chosen, QStringList{"102"});
    t.click("102");
    EXPECT_EQ(t.chosen, (QStringList{"102", "102"}));
  }
}

// A second press quick enough for a double-click but on another node
// chooses that node.
TEST(NodeClick, ASecondPressOnAnotherNodeChoosesIt) {
  CountedTree t;
  t.click("102");
  sendSecondPress(t.tree.viewport(), t.centreOf("103"));
  EXPECT_EQ(t.chosen, (QStringList{"102", "103"}));
  EXPECT_EQ(t.tree.currentItem(), t.node("103"));
}

TEST(NodeClick, EnterChoosesTheCurrentNodeOnce) {
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                       std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "keypad Enter");
    CountedTree t;
    t.tree.setCurrentItem(t.node("101"));
    ASSERT_TRUE(t.chosen.isEmpty());  // making a node current chooses nothing
    t.press(key, modifiers);
    EXPECT_EQ(t.chosen, QStringList{"101"});
    t.press(Qt::Key_Down);
    EXPECT_EQ(t.chosen, QStringList{"101"});  // moving on chooses nothing
    t.press(key, modifiers);
    EXPECT_EQ(t.chosen, (QStringList{"101", "102"}));
  }
}

// Nothing of a double-click is left for the keys: Enter after one, also
// after one beside the nodes, chooses the current node.
TEST(NodeClick, EnterAfterADoubleClickChoosesTheCurrentNode) {
  CountedTree t;
  t.doubleClick("101");
  t.press(Qt::Key_Down);
  t.press(Qt::Key_Return);
  EXPECT_EQ(t.chosen, (QStringList{"101", "102"}));
  const QPoint below(5, t.tree.viewport()->height() - 3);
  ASSERT_EQ(t.tree.itemAt(below), nullptr);
  sendDoubleClick(t.tree.viewport(), below);
  EXPECT_EQ(t.chosen, (QStringList{"101", "102"}));
  t.tree.setCurrentItem(t.node("103"));
  t.press(Qt::Key_Return);
  EXPECT_EQ(t.chosen, (QStringList{"101", "102", "103"}));
}
