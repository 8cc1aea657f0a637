// The read-only browse of a contract's charge standards: the segment list
// and its totals per way of charging, the segment shown by default, the
// notice lines of a segment and their edit box, and a failed load.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

#include "billing/billing.h"
#include "billing/tests/date_line_caption.h"
#include "billing/tests/enter_moves_on.h"
#include "billing/charge_standard_browse_window.h"
#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

struct 时段 {
  QDate from, to;
  bool 按天计费 = false, 按数量 = false, 按面积 = false, 按抄见数 = false;
  QString 单价 = "0", 固定金额 = "0";
  QString 减免月份, 减免天数;
  QString 项目 = "01";
};

class ChargeStandardBrowse : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    登录测试用户();
    收费项目数组 = {{"租金", "01", 1}, {"管理费", "02", 2}, {"水费", "03", 3}};
    计量单位数组 = {"平方米", "吨"};
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(billing::k收费标准浏览窗口)) billing::register_windows(reg);
    w = dynamic_cast<frm收费标准设置浏览*>(reg.get(billing::k收费标准浏览窗口));
    ASSERT_NE(w, nullptr);
    w->Text2->setText("租户甲   租赁面积：120");
    w->Text2_Tag = "H1";
    w->MSFlexGrid1_Tag = "120";
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  qint64 add(const 时段& s) {
    t.db().exec(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
        "按抄见数, 单价, 固定金额, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率) "
        "VALUES ('H1', ?, '租金', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 10, NULL)",
        {s.项目, dbvalue::stored(s.from), dbvalue::stored(s.to), int(s.按天计费), int(s.按数量), int(s.按面积),
         int(s.按抄见数), s.单价, s.固定金额, s.减免月份.isEmpty() ? QVariant() : QVariant(s.减免月份),
         s.减免天数.isEmpty() ? QVariant() : QVariant(s.减免天数)});
    return dbvalue::integer(t.db().scalar("SELECT MAX(ID) FROM 合同收费标准设置"));
  }
  void line(qint64 segment, const QString& month, const QString& amount, const QString& note = {}) {
    t.db().exec(
        "INSERT INTO 收费通知单清单信息 (收费通知ID, 收费时段ID, 合同编号, 收费项目代号, 收费年月, 日期范围, 本月应收, "
        "单价, 实耗数, 说明) VALUES (1, ?, 'H1', '01', ?, ?, ?, ?, 1, ?)",
        {segment, month, "从" + month + "01", amount, amount, note});
  }
  void pick(int index) {
    w->Combo3->setCurrentIndex(index);
    w->Combo3_Click();
  }
  void click(int row, int col) {
    w->MSFlexGrid2->setRow(row);
    w->MSFlexGrid2->setCol(col);
    w->MSFlexGrid2_Click();
  }
  void key(QLineEdit* box, QChar c) {
    const int code = c == u'.' ? int(Qt::Key_Period) : int(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }

  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
  frm收费标准设置浏览* w = nullptr;
};

TEST_F(ChargeStandardBrowse, OpensWithTheCachedListsAndEmptyGrids) {
  EXPECT_EQ(w->Caption(), "收费设置浏览");
  EXPECT_EQ(w->Text2->text(), "租户甲   租赁面积：120");
  ASSERT_EQ(w->Combo3->count(), 3);
  EXPECT_EQ(w->Combo3->itemText(2), "03 水费");
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  ASSERT_EQ(w->Combo2->count(), 4);
  EXPECT_EQ(w->Combo2->itemText(0), "无");
  EXPECT_EQ(w->Combo2->itemText(3), "03 水费");
  EXPECT_EQ(w->Combo2->itemData(3).toInt(), 3);
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(1), "吨");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid1->Cols(), 11);
  EXPECT_EQ(w->MSFlexGrid2->Cols(), 8);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(10), 0);
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(7), 0);
  EXPECT_FALSE(w->Frame4->isEnabled());
  EXPECT_FALSE(w->Text7->isVisible());
  EXPECT_FALSE(w->MonthView1->isVisible());
}

// The date line has one caption; its words stand clear of the boxes: "从"
// before the first date box, "至" after its calendar button and before the
// second date box.
TEST_F(ChargeStandardBrowse, TheDateLineHasOneCaptionBesideTheBoxes) {
  const QLabel* l = w->labSetup[4];
  const QString caption = "时段  从" + QString(29, u' ') + "至";
  日期行标题在框旁(l, caption, "时段  从", w->Text4[0], w->Command3[0], w->Text4[1]);
  const QFontMetrics fm(l->font());
  EXPECT_LE(l->x() + l->contentsRect().left() + fm.horizontalAdvance(caption), l->geometry().right() + 1);
  EXPECT_EQ(w->Text4[0]->y(), w->Text4[1]->y());
}

// Each way of charging adds to the amount total what its generated rows
// come to (at the charge-standard window's default precision), and every
// segment adds its calendar days.
TEST_F(ChargeStandardBrowse, TotalsCountEachSegmentAsItsRowsAreGenerated) {
  struct Case {
    const char* name;
    时段 s;
    QString area;
    QString mode, price, free, amount, days;
  };
  const QDate jan1(2024, 1, 1), dec31(2024, 12, 31);
  const std::vector<Case> cases = {
      // Twelve monthly rows of 1000 (a count of month boundaries would give 11).
      {"monthly year", {jan1, dec31, false, false, false, false, "0", "1000"}, "120", "每月按固定标准收费", "1000.000",
       "默认", "12000.00", "366"},
      // 366 days less the 6 waived in March, at 10 a day.
      {"per day with waived days", {jan1, dec31, true, false, false, false, "0", "10", "3", "6"}, "120",
       "每一个计费间隔按固定标准×实际天数收费", "10.000", "6", "3600.00", "366"},
      // One month on its own is one row (a count of boundaries would give 0).
      {"monthly one month", {QDate(2024, 3, 1), QDate(2024, 3, 31), false, false, false, false, "0", "1000"}, "120",
       "每月按固定标准收费", "1000.000", "默认", "1000.00", "31"},
      {"area per day", {QDate(2024, 2, 1), QDate(2024, 2, 29), true, false, true, false, "2.5", "0"}, "120",
       "每一个计费间隔按单价×租赁面积×实际天数收费", "2.500", "默认", "8700.00", "29"},
      {"area per day, no area", {QDate(2024, 2, 1), QDate(2024, 2, 29), true, false, true, false, "2.5", "0"}, "",
       "每一个计费间隔按单价×租赁面积×实际天数收费", "2.500", "默认", "0.00", "29"},
      {"readings", {jan1, dec31, false, false, false, true, "1.2", "0"}, "120", "按抄见数×单价收费", "1.200", "默认",
       "0.00", "366"},
      {"quantity", {jan1, dec31, false, true, false, false, "3", "0"}, "120", "按实际发生数×单价收费", "3.000", "默认",
       "0.00", "366"},
      {"area, not per day", {jan1, dec31, false, false, true, false, "3", "0"}, "120", "按租赁面积×单价×数量收费",
       "3.000", "默认", "0.00", "366"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM 合同收费标准设置");
    add(c.s);
    w->MSFlexGrid1_Tag = c.area;
    pick(0);
    ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 0), "1");
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), c.s.from.toString("yyyy-MM-dd"));
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), c.s.to.toString("yyyy-MM-dd"));
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), c.mode);
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), c.price);
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), c.free);
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), "1月");
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 8), "10天");
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 9), "0");
    EXPECT_EQ(w->Text6->text(), c.amount);
    EXPECT_EQ(w->Label3->text(), c.days);
    // Every segment has ended: nothing is chosen.
    EXPECT_EQ(w->Text4[0]->text(), "");
    EXPECT_FALSE(w->Frame4->isEnabled());
  }
}

TEST_F(ChargeStandardBrowse, TheSegmentRunningTodayIsShownWithItsNoticeLines) {
  const QDate today = Clock::today();
  add({today.addMonths(-3), today.addDays(-1), false, false, false, false, "0", "800"});
  const qint64 current = add({today, today, false, false, true, false, "2.5", "0"});
  add({today.addDays(1), today.addMonths(1), false, false, false, false, "0", "900"});
  t.db().exec("UPDATE 合同收费标准设置 SET 按天计费 = 1, 计量单位 = '平方米', 说明 = '按面积', 附加费项目代号 = '02', "
              "附加费费率 = 5 WHERE ID = ?",
              {current});
  line(current, "202403", "300", "三月");
  line(current, "202401", "100.5");
  pick(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(w->Text4[0]->text(), today.toString("yyyy-MM-dd"));
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_TRUE(w->Check1->isEnabled());
  EXPECT_EQ(w->Text3[0]->text(), "2.5");
  EXPECT_EQ(w->Text3[1]->text(), "按面积");
  EXPECT_EQ(w->Combo1->currentText(), "平方米");
  EXPECT_EQ(w->Combo2->currentText(), "02 管理费");
  EXPECT_EQ(w->Text3[2]->text(), "5.00");
  EXPECT_EQ(w->Text5[1]->text(), "1");
  EXPECT_EQ(w->Text5[3]->text(), "10");
  EXPECT_TRUE(w->Frame4->isEnabled());
  EXPECT_FALSE(w->Frame2_2->isEnabled());
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "2024-01");  // by month
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 3), "100.5");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 1), "2024-03");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 2), "从20240301");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "1");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 6), "三月");

  // A fixed monthly segment: its frame, the caption of its free units.
  w->MSFlexGrid1->setRow(3);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_EQ(w->Text1[0]->text(), "900.00");
  EXPECT_FALSE(w->Check2->isChecked());
  EXPECT_EQ(w->labSetup[5]->text(), "减免月数");
  EXPECT_TRUE(w->Frame2_2->isEnabled());
  EXPECT_FALSE(w->Frame2_1->isEnabled());
  EXPECT_EQ(w->Combo2->currentIndex(), 0);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);  // no notice lines for it
  saveScreenshot(w, "charge_standard_browse");
}

TEST_F(ChargeStandardBrowse, NothingIsChosenWhenEverySegmentHasEnded) {
  const QDate today = Clock::today();
  const qint64 id = add({today.addMonths(-2), today.addDays(-1), false, false, false, false, "0", "800"});
  line(id, "202401", "800");
  pick(0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->Text4[0]->text(), "");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Frame4->isEnabled());

  // An item without segments.
  pick(1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Text6->text(), "0.00");
  EXPECT_EQ(w->Label3->text(), "0");
  EXPECT_FALSE(w->Frame4->isEnabled());
}

TEST_F(ChargeStandardBrowse, NoticeLinesCanBeTypedOverButNothingIsStored) {
  const QDate today = Clock::today();
  const qint64 id = add({today, today.addMonths(2), false, false, false, false, "0", "800"});
  line(id, "202401", "800");
  line(id, "202402", "800");
  pick(0);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);

  click(1, 0);  // the edit box opens on column 2
  EXPECT_EQ(w->MSFlexGrid2->Col(), 2);
  EXPECT_TRUE(w->Text7->isVisible());
  EXPECT_EQ(w->Text7->text(), "从20240101");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), ">");
  key(w->Text7, u'x');  // any key on column 2
  EXPECT_TRUE(w->Text7->text().endsWith("x"));
  w->Text7_Enter();
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 2), "从20240101x");
  EXPECT_EQ(w->MSFlexGrid2->Col(), 3);

  // The amount columns take digits and one point.
  w->Text7->setText("12.5");
  {
    MsgBoxScript boxes;
    boxes.expect("小数点已经存在", vbOK);
    key(w->Text7, u'.');
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text7->text(), "12.5");
  for (int col = 3; col <= 5; ++col) w->Text7_Enter();
  EXPECT_EQ(w->MSFlexGrid2->Col(), 6);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 3), "12.5");
  key(w->Text7, u'y');  // 说明 takes any key
  w->Text7_Enter();
  EXPECT_FALSE(w->Text7->isVisible());

  click(2, 1);  // the mark moves to the next row
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), "1");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 0), ">");

  // Picking the item again shows the stored lines.
  pick(0);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 2), "从20240101");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 3), "800");
  EXPECT_EQ(w->标记行(), 0);
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 收费通知单清单信息 WHERE 本月应收 = 800")), 2);
}

TEST_F(ChargeStandardBrowse, CalendarWritesTheDateIntoItsBox) {
  w->Command3[1]->click();
  EXPECT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1->x() + w->MonthView1->width(), w->Text4[1]->x() + w->Text4[1]->width());
  w->MonthView1_DateClick(QDate(2025, 3, 9));
  EXPECT_EQ(w->Text4[1]->text(), "2025-03-09");
  EXPECT_FALSE(w->MonthView1->isVisible());
  w->Command3[0]->click();
  w->Command3[0]->click();  // a second press shows it again
  EXPECT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1->x(), w->Text4[0]->x());
}

TEST_F(ChargeStandardBrowse, AFailedLoadIsReportedAndTheWindowStaysOpen) {
  const QDate today = Clock::today();
  add({today, today.addMonths(2), false, false, false, false, "0", "800"});
  t.db().exec("DROP TABLE 收费通知单清单信息");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    pick(0);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(boxes.calls()[0].text.isEmpty());
  }
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// Both lists are filled hidden and shown once full.
TEST_F(ChargeStandardBrowse, TheListsAreFilledHidden) {
  const QDate today = Clock::today();
  const qint64 current = add({today, today.addMonths(2), false, false, false, false, "0", "800"});
  line(current, "202401", "100");
  struct Watch : QObject {
    QStringList seen;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Hide || e->type() == QEvent::Show)
        seen << o->objectName() + (e->type() == QEvent::Hide ? " hidden" : " shown");
      return false;
    }
  } watch;
  w->MSFlexGrid1->installEventFilter(&watch);
  w->MSFlexGrid2->installEventFilter(&watch);
  pick(0);
  EXPECT_EQ(watch.seen, QStringList({"MSFlexGrid1 hidden", "MSFlexGrid1 shown", "MSFlexGrid2 hidden", "MSFlexGrid2 shown"}));
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_TRUE(w->MSFlexGrid1->isVisible());
  EXPECT_TRUE(w->MSFlexGrid2->isVisible());
}

// A segment deleted after the list was read is an error of the display:
// its number and description in an information box under the program's
// name, nothing of it shown.
TEST_F(ChargeStandardBrowse, ASegmentDeletedMeanwhileIsReportedAsAnError) {
  const QDate today = Clock::today();
  add({today.addMonths(-3), today.addDays(-1), false, false, false, false, "0", "800"});
  const qint64 gone = add({today.addMonths(-2), today.addDays(-2), false, false, false, false, "0", "700"});
  pick(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  t.db().exec("DELETE FROM 合同收费标准设置 WHERE ID = ?", {gone});
  MsgBoxScript boxes;
  boxes.expect("3021 BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所要求的操作要求一个当前记录。", vbOK, 程序名());
  user::clickCell(w->MSFlexGrid1, 2, 1);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_EQ(w->Text4[0]->text(), "");
  EXPECT_EQ(w->Text1[0]->text(), "");
}

// A resize moves 退出 to the lower right corner, stretches the two frames
// down to it and the notice frame and its list to the right edge; the list
// keeps its height.
TEST_F(ChargeStandardBrowse, AResizeFollowsTheWindowsEdges) {
  using twips::px;
  const int listHeight = w->MSFlexGrid2->height();
  for (const QSize size : {QSize(1300, 760), QSize(1100, 640)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::processEvents();
    const int W = w->body()->width(), H = w->body()->height();
    EXPECT_EQ(w->Command5->pos(), QPoint(W - w->Command5->width() - px(300), H - w->Command5->height() - px(90)));
    EXPECT_EQ(w->Frame1->height(), w->Command5->y() - w->Frame1->y() - px(90));
    EXPECT_EQ(w->Frame2_0->y(), w->Frame1->height() - w->Frame2_0->height() - px(45));
    EXPECT_EQ(w->MSFlexGrid1->height(), w->Frame2_0->y() - w->MSFlexGrid1->y() - px(45));
    EXPECT_EQ(w->Frame4->height(), w->Command5->y() - w->Frame4->y() - px(90));
    EXPECT_EQ(w->Frame4->width(), W - w->Frame4->x() - px(45));
    EXPECT_EQ(w->MSFlexGrid2->width(), w->Frame4->width() - w->MSFlexGrid2->x() - px(45));
    EXPECT_EQ(w->MSFlexGrid2->height(), listHeight);
  }
}

}  // namespace

TEST_F(ChargeStandardBrowse, AnEmptyAmountOrPriceShowsEmpty) {
  const qint64 fixed = add({QDate(2024, 1, 1), QDate(2024, 6, 30), false, false, false, false, "0", "0"});
  const qint64 area = add({QDate(2024, 7, 1), QDate(2024, 12, 31), false, false, true, false, "0", "0"});
  t.db().exec("UPDATE 合同收费标准设置 SET 固定金额 = NULL WHERE ID = ?", {fixed});
  t.db().exec("UPDATE 合同收费标准设置 SET 单价 = NULL WHERE ID = ?", {area});
  pick(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "");
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_EQ(w->Text1[0]->text(), "");
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->Text3[0]->text(), "");
  // A stored zero still shows as a number.
  t.db().exec("UPDATE 合同收费标准设置 SET 单价 = 0 WHERE ID = ?", {area});
  pick(0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "0.000");
}

TEST_F(ChargeStandardBrowse, EnterInTheUnitBoxMovesOn) {
  w->Option1[1]->setChecked(true);
  回车后焦点离开(w->Combo1);
}

// A stored interval or billing day of 0 is shown as stored (only an empty
// field shows empty), in the list and in the segment's boxes.
TEST_F(ChargeStandardBrowse, AStoredZeroIntervalOrBillingDayShowsAsStored) {
  const QDate today = Clock::today();
  const qint64 zero = add({today, today.addMonths(1), false, false, false, false, "0", "800"});
  const qint64 empty = add({today.addMonths(2), today.addMonths(3), false, false, false, false, "0", "900"});
  t.db().exec("UPDATE 合同收费标准设置 SET 计费间隔 = 0, 计费日期 = 0 WHERE ID = ?", {zero});
  t.db().exec("UPDATE 合同收费标准设置 SET 计费间隔 = NULL, 计费日期 = NULL WHERE ID = ?", {empty});
  pick(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), "0月");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 7), "0");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 6), "");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 7), "");
  // The segment running today is shown.
  EXPECT_EQ(w->Text5[1]->text(), "0");
  EXPECT_EQ(w->Text5[2]->text(), "0");
  user::clickCell(w->MSFlexGrid1, 2, 3);
  EXPECT_EQ(w->Text4[0]->text(), today.addMonths(2).toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Text5[1]->text(), "");
  EXPECT_EQ(w->Text5[2]->text(), "");
}

// A notice line without a billing month shows "-" in its month column.
TEST_F(ChargeStandardBrowse, ANoticeLineWithoutMonthShowsTheDashAlone) {
  const QDate today = Clock::today();
  const qint64 id = add({today, today.addMonths(2), false, false, false, false, "0", "800"});
  line(id, "202403", "800");
  t.db().exec(
      "INSERT INTO 收费通知单清单信息 (收费通知ID, 收费时段ID, 合同编号, 收费项目代号, 收费年月, 本月应收) "
      "VALUES (1, ?, 'H1', '01', NULL, 5)",
      {id});
  pick(0);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  QStringList months{w->MSFlexGrid2->TextMatrix(1, 1), w->MSFlexGrid2->TextMatrix(2, 1)};
  months.sort();
  EXPECT_EQ(months, QStringList({"-", "2024-03"}));
}

// In the amount columns of the edit box the paste shortcut is a key like any
// other that is no digit: refused with the filter's message, nothing pasted.
// In the other columns it pastes.
TEST_F(ChargeStandardBrowse, ThePasteShortcutIsRefusedInTheAmountColumns) {
  const QDate today = Clock::today();
  const qint64 id = add({today, today.addMonths(2), false, false, false, false, "0", "800"});
  line(id, "202401", "800");
  pick(0);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  QApplication::clipboard()->setText("99");
  user::clickCell(w->MSFlexGrid2, 1, 3);
  ASSERT_TRUE(w->Text7->isVisible());
  ASSERT_EQ(w->MSFlexGrid2->Col(), 3);
  w->Text7->setFocus();
  w->Text7->setCursorPosition(w->Text7->text().size());
  {
    MsgBoxScript boxes;
    boxes.expect("只能输入数字和小数点", vbOK);
    user::press(Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text7->text(), "800");
  user::clickCell(w->MSFlexGrid2, 1, 6);
  ASSERT_TRUE(w->Text7->isVisible());
  w->Text7->setFocus();
  w->Text7->setCursorPosition(w->Text7->text().size());
  user::press(Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
  EXPECT_EQ(w->Text7->text(), "99");
}
