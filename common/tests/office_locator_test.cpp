/*
 * Searches a list of offices by keyword, one press at a time, and checks the index each call
 * returns. The button's caption carries the state: the starting caption means search from the top,
 * "下一个" means go on after the last hit, so the calls within a test depend on their order.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/office_locator.h"
#include "tests/support/msgbox_script.h"

namespace {

struct Locator {
  QComboBox offices;
  QPushButton button;
  QLineEdit key;
  explicit Locator(const QString& caption) : button(caption) {
    offices.addItems({"01 晴廊一期", "02 东湖", "03 晴廊二期", "04 晴廊三期"});
  }
};

// Each press of the button with the same key, and the office it finds.
TEST(OfficeLocator, GoesOnAfterTheLastFoundAndStartsOverPastTheEnd) {
  for (const QString& caption : {QStringLiteral("定位"), QStringLiteral("查询")}) {
    Locator l(caption);
    l.key.setText("晴廊");
    MsgBoxScript boxes;
    EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题", caption), 0);
    EXPECT_EQ(l.button.text(), "下一个");
    EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题", caption), 2);
    EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题", caption), 3);
    boxes.expect("定位结束！", vbOK, "标题");
    // The key is found at 0, 2 and 3; nothing follows 3, so this call returns -1 and puts back the
    // caption passed in.
    EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题", caption), -1);
    EXPECT_EQ(l.button.text(), caption);
    // The next press starts from the top again.
    EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题", caption), 0);
  }
}

TEST(OfficeLocator, ANewKeyAfterTheButtonWasResetSearchesFromTheTop) {
  Locator l("定位");
  MsgBoxScript boxes;
  l.key.setText("三期");
  EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题"), 3);
  l.button.setText("定位");  // what a window does when the key is edited
  l.key.setText("东湖");
  // 东湖 is at 1, before the last hit at 3, so it is found only if the search starts over.
  EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题"), 1);
}

TEST(OfficeLocator, AnEmptyKeyIsAskedForAndNothingMoves) {
  Locator l("定位");
  MsgBoxScript boxes;
  boxes.expect("请输入项目关键字！", vbOK, "标题");
  EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题"), -1);
  EXPECT_EQ(l.button.text(), "定位");
}

TEST(OfficeLocator, AKeyFoundNowhereEndsAtOnce) {
  Locator l("查询");
  l.key.setText("西湖");
  MsgBoxScript boxes;
  boxes.expect("定位结束！", vbOK, "标题");
  EXPECT_EQ(定位下一个管理处(&l.offices, &l.button, &l.key, "标题", "查询"), -1);
  EXPECT_EQ(l.button.text(), "查询");
}

}  // namespace
