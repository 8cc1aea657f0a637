// The deviation-rate window as a clerk uses it: nothing chosen, a kind
// listed, rates typed (copied down), a row saved, a zero refused by the
// save of all rows, and all rows saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "common/session.h"
#include "energy/app_reading_rates_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"

namespace {

class RatesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
            "('01', '晴廊中心', 1, 'D01'), ('02', '晴廊广场', 1, 'D01'), ('03', '晴廊东区', 1, 'D01'), "
            "('04', '晴廊北区', 1, 'D02')");
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('电表'), ('水表')");
    w = std::make_unique<frm抄表数据差异率设置>();
    w->show();
    w->Form_Load();
  }
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
    清空会话();
  }
  void type(const QString& text) {
    ASSERT_TRUE(w->txtGRD->isVisible());
    w->txtGRD->clear();
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w->txtGRD, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w->txtGRD, &enter);
  }
  void click(int row, int col) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1->setCol(col);
    w->MSFlexGrid1_Click();
  }
  QString rate(int row) { return w->MSFlexGrid1->TextMatrix(row, 3); }
  int rateRows() { return db.scalar("SELECT COUNT(*) FROM 能耗差异率设置").toInt(); }
  TestDatabase tdb;
  Database db = tdb.db();
  std::unique_ptr<frm抄表数据差异率设置> w;
};

}  // namespace

// Opened in the main window's work area, the window stands centred across
// it, as high as the area.
TEST_F(RatesWindow, OpensCentredAndAsHighAsTheWorkArea) {
  QMdiArea area;
  area.resize(1400, 900);
  area.show();
  auto* win = new frm抄表数据差异率设置;
  QMdiSubWindow* sub = area.addSubWindow(win);
  win->Form_Load();
  win->placeInWorkArea();
  sub->show();
  QApplication::processEvents();
  const QRect v = area.viewport()->rect();
  EXPECT_EQ(sub->geometry().top(), 0);
  EXPECT_EQ(sub->geometry().height(), v.height());
  EXPECT_LE(std::abs(sub->geometry().left() - (v.width() - sub->width()) / 2), 1);
  EXPECT_LT(sub->width(), v.width());
}

TEST_F(RatesWindow, NothingChosenYet) {
  MsgBoxScript boxes;
  boxes.expect("请选择考核项目!").expect("请选择表具种类!");
  EXPECT_EQ(w->Caption(), "能耗比较差异率设置");
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->Combo1->count(), 2);
  w->Command1_Click();
  w->Command2_Click();
  w->Command4_Click();  // nothing listed: no dialog, no message
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(boxes.done());
}

TEST_F(RatesWindow, TypingCopyingAndSaving) {
  MsgBoxScript boxes;
  w->Combo1->setCurrentIndex(w->Combo1->findText("电表"));
  w->Combo1_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "02 晴廊广场");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 2), "电表");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "保存");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 5), "D01");
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(5), 0);

  // A letter, a minus and a second point do nothing; Enter moves on.
  click(1, 3);
  type("7a-.5.");
  EXPECT_EQ(rate(1), "7.50");
  EXPECT_TRUE(w->txtGRD->isVisible());  // now on row 2
  w->Check1->setChecked(true);
  type("12");
  EXPECT_EQ(rate(1), "7.50");
  EXPECT_EQ(rate(2), "12.00");
  EXPECT_EQ(rate(3), "12.00");
  // Enter on the last row closes the editor.
  type("");
  EXPECT_EQ(rate(3), "");
  EXPECT_FALSE(w->txtGRD->isVisible());

  boxes.expect("【01 晴廊中心】能耗差异率已保存!");
  click(1, 4);
  EXPECT_EQ(rateRows(), 1);
  EXPECT_NE(w->MSFlexGrid1->RowData(1), 0);

  // Row 3 is empty: nothing is saved, the editor opens on it.
  boxes.expect("【03 晴廊东区】能耗差异率不能为 0 !");
  w->Command2_Click();
  EXPECT_EQ(rateRows(), 1);
  EXPECT_TRUE(w->txtGRD->isVisible());
  EXPECT_EQ(w->MSFlexGrid1->Row(), 3);
  w->Check1->setChecked(false);
  type("3");
  boxes.expect("全部管理处的能耗差异率已保存!");
  w->Command2_Click();
  EXPECT_EQ(rateRows(), 3);
  EXPECT_TRUE(boxes.done());

  // Listed again, the saved rates come back.
  w->Command1_Click();
  EXPECT_EQ(rate(1), "7.50");
  EXPECT_EQ(rate(2), "12.00");
  EXPECT_EQ(rate(3), "3.00");
}

// Picking a kind from the list lists its offices again, also the kind
// already chosen: typed rates that were not saved are dropped, and so is an
// editor left open.
TEST_F(RatesWindow, PickingTheKindAgainDropsUnsavedRates) {
  user::choose(w->Combo1, "电表");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  click(1, 3);
  type("7.5");
  EXPECT_EQ(rate(1), "7.50");
  ASSERT_TRUE(w->txtGRD->isVisible());  // open on row 2
  user::choose(w->Combo1, "电表");
  EXPECT_FALSE(w->txtGRD->isVisible());
  EXPECT_EQ(rate(1), "");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(rateRows(), 0);
}

// Listing again reads the offices before it touches the grid: when the read
// fails, the rows shown stay.
TEST_F(RatesWindow, AFailedListingKeepsTheRowsShown) {
  user::choose(w->Combo1, "电表");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  db.exec("DROP TABLE 能耗差异率设置");
  MsgBoxScript boxes;
  boxes.expectStartingWith("错误号: ", vbOK, "系统提示");
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 1), "03 晴廊东区");
}
