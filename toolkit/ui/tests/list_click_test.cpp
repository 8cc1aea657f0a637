#include <QApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "toolkit/ui/list_click.h"

namespace {

// A shown list of three entries whose click handling counts its runs and
// notes the entry current at each run.
struct CountedList {
  QListWidget list;
  int clicks = 0;
  std::vector<int> rows;

  CountedList() {
    list.addItems({"甲", "乙", "丙"});
    onListClick(&list, &list, [this] {
      ++clicks;
      rows.push_back(list.currentRow());
    });
    list.resize(200, 150);
    list.show();
    list.setFocus();  // the focus makes the first entry current
    QApplication::processEvents();
    clicks = 0;
    rows.clear();
  }
  QPoint centreOf(int row) { return list.visualItemRect(list.item(row)).center(); }
  void clickRow(int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(row));
    QApplication::processEvents();
  }
  // As the platform sends a double-click: a click, then a second press
  // followed by the double-click and the release.
  void doubleClickRow(int row) {
    const QPoint at = centreOf(row);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  void pressKey(Qt::Key key) {
    QTest::keyClick(&list, key);
    QApplication::processEvents();
  }
};

}  // namespace

TEST(ListClick, AClickOnAnotherEntryRunsOnce) {
  CountedList l;
  ASSERT_EQ(l.list.currentRow(), 0);
  l.clickRow(2);
  EXPECT_EQ(l.list.currentRow(), 2);
  EXPECT_EQ(l.clicks, 1);
  EXPECT_EQ(l.rows, std::vector<int>{2});
}

TEST(ListClick, AClickOnTheCurrentEntryRunsOnce) {
  CountedList l;
  l.clickRow(1);
  ASSERT_EQ(l.clicks, 1);
  l.clickRow(1);  // the entry already current
  EXPECT_EQ(l.clicks, 2);
  l.clickRow(1);
  EXPECT_EQ(l.clicks, 3);
  EXPECT_EQ(l.rows, (std::vector<int>{1, 1, 1}));
}

TEST(ListClick, EachArrowKeyMoveRunsOnce) {
  CountedList l;
  ASSERT_EQ(l.list.currentRow(), 0);
  l.pressKey(Qt::Key_Down);
  l.pressKey(Qt::Key_Down);
  l.pressKey(Qt::Key_Down);  // at the last entry: nothing moves
  l.pressKey(Qt::Key_Up);
  EXPECT_EQ(l.clicks, 3);
  EXPECT_EQ(l.rows, (std::vector<int>{1, 2, 1}));
}

TEST(ListClick, SettingTheEntryInCodeRunsOnceAndSettingTheSameRunsNothing) {
  CountedList l;
  l.list.setCurrentRow(2);
  EXPECT_EQ(l.clicks, 1);
  l.list.setCurrentRow(2);
  QApplication::processEvents();
  EXPECT_EQ(l.clicks, 1);
  // A user's click right after code chose the entry is a click of the
  // current entry.
  l.clickRow(2);
  EXPECT_EQ(l.clicks, 2);
  EXPECT_EQ(l.rows, (std::vector<int>{2, 2}));
}

// A double-click selects as its first click does; its second half is the
// double-click's own, not another click.
TEST(ListClick, ADoubleClickRunsAsOneClick) {
  CountedList l;
  ASSERT_EQ(l.list.currentRow(), 0);
  l.doubleClickRow(1);  // another entry
  EXPECT_EQ(l.clicks, 1);
  l.doubleClickRow(1);  // the current one
  EXPECT_EQ(l.clicks, 2);
  l.clickRow(1);  // a single click after it counts again
  EXPECT_EQ(l.clicks, 3);
}

// A press on the current entry let go off the entries is no click.
TEST(ListClick, APressLetGoOffTheEntriesIsNoClick) {
  CountedList l;
  ASSERT_EQ(l.list.currentRow(), 0);
  QTest::mousePress(l.list.viewport(), Qt::LeftButton, Qt::NoModifier, l.centreOf(0));
  QTest::mouseRelease(l.list.viewport(), Qt::LeftButton, Qt::NoModifier, l.centreOf(0));
  EXPECT_EQ(l.clicks, 1);  // a click of the current entry
  QTest::mousePress(l.list.viewport(), Qt::LeftButton, Qt::NoModifier, l.centreOf(0));
  QTest::mouseRelease(l.list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, l.list.viewport()->height() - 2));
  QApplication::processEvents();
  EXPECT_EQ(l.clicks, 1);  // let go off the entry: no click
  l.clickRow(0);
  EXPECT_EQ(l.clicks, 2);
}

// A handler that rebuilds the list (and sets the entry again without its
// signals) still runs once per click.
TEST(ListClick, AHandlerThatRebuildsTheListRunsOncePerClick) {
  QListWidget list;
  list.addItems({"甲", "乙"});
  int clicks = 0;
  onListClick(&list, &list, [&] {
    ++clicks;
    const int row = list.currentRow();
    const QSignalBlocker block(&list);
    list.clear();
    list.addItems({"甲", "乙"});
    list.setCurrentRow(row);
    QApplication::processEvents();
  });
  list.resize(200, 150);
  list.show();  // shown, the list takes the focus and its first entry
  QApplication::processEvents();
  ASSERT_EQ(list.currentRow(), 0);
  clicks = 0;
  const QPoint second = list.visualItemRect(list.item(1)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.currentRow(), 1);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 2);
}
