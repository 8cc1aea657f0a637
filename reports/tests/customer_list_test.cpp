#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "output/excel_export_window.h"
#include "output/output.h"

#include "property/office_building_tree.h"
#include "reports/customer_list.h"
#include "reports/customer_list_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"

using namespace reports;
using namespace report_fixture;

namespace {

void standard(Database& db, const QString& contract, const QString& item, const QVariant& price,
              const QVariant& fixed, const QString& mode = QString()) {
  db.exec(QString("INSERT INTO 合同收费标准设置 (合同编号, 收费项目名称, 单价, 固定金额, 起始日期%1) VALUES (?, ?, ?, ?, "
                  "'2024-01-01 00:00:00'%2)")
              .arg(mode.isEmpty() ? "" : ", " + mode, mode.isEmpty() ? "" : ", 1"),
          {contract, item, price, fixed});
}

class CustomerList : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    a = building(db, "01", "A", "中心A座");
    b = building(db, "01", "B", "中心B座");
    const qint64 ua = unit(db, a, "101", "1");
    const qint64 ub = unit(db, b, "201", "2");
    const QDateTime march(QDate(2024, 3, 31), QTime(0, 0));
    // HT1: first unit in A, a second in B.
    contract(db, "HT1", "甲公司", "01", {ua, ub}, march);
    // HT2: only in B, starts on the first of April (the month after).
    contract(db, "HT2", "乙公司", "01", {unit(db, b, "202", "2")}, QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    // HT3: in A, terminated, without a charge standard.
    contract(db, "HT3", "丙公司", "01", {unit(db, a, "102", "1")}, QDateTime(QDate(2023, 1, 1), QTime(0, 0)),
             QVariant(), QDateTime(QDate(2023, 6, 1), QTime(0, 0)));
    // HT4: no start date, never listed.
    contract(db, "HT4", "丁公司", "01", {unit(db, a, "103", "1")});
    standard(db, "HT1", "租金", "100", "5000");
    standard(db, "HT1", "租金", "90", "4500");
    standard(db, "HT1", "物业费", "12.5", QVariant(), "按面积");
    standard(db, "HT1", "物业费", "12.5", QVariant(), "按面积");
    standard(db, "HT1", "电费", "0", QVariant(), "按抄见数");
    standard(db, "HT1", "电费", "1.2", QVariant(), "按抄见数");
    standard(db, "HT1", "车位", "200", "300", "按天计费");
  }
  TestDatabase t;
  qint64 a = 0, b = 0;
};

}  // namespace

TEST(PriceChange, RatioAgainstThePreviousPrice) {
  struct Case { const char* from; const char* to; const char* ratio; };
  for (const Case& k : {Case{"100", "90", "-10.00%"}, Case{"100", "110", "10.00%"}, Case{"100", "100", "0.00%"},
                        Case{"0", "50", "50.00%"}, Case{"0", "-5", "0.00%"},
                        Case{"0", "1.234", "1.23%"}, Case{"0", "0", "0.00%"}, Case{"3", "1", "-66.67%"}, Case{"3", "4", "33.33%"}})
    EXPECT_EQ(变动比例(Money::parseOrZero(k.from), Money::parseOrZero(k.to)), k.ratio) << k.from << "→" << k.to;
}

TEST_F(CustomerList, RowsModesRatiosAndBounds) {
  const auto rows = 统计客户信息(t.db(), {QString::number(a), QString::number(b)}, "202403");
  QStringList got;
  for (const 客户信息行& r : rows)
    got << r.合同编号 + "|" + r.收费项目 + "|" + r.收费方式 + "|" + r.标准金额 + "|" + r.变动比例 + "|" +
               r.计入合计.toString2();
  // HT3 started 2023 (terminated, listed); HT2 starts in April; HT4 has no
  // start. Level 1 (HT1, HT3) comes before level 2.
  EXPECT_EQ(got, QStringList({
                     "HT1|租金|按固定金额|5000.00||5000.00",
                     "HT1|租金|按固定金额|4500.00|-10.00%|4500.00",
                     "HT1|物业费|租赁面积×单价×数量|12.5||0.00",
                     "HT1|物业费|租赁面积×单价×数量|12.5|0.00%|0.00",
                     "HT1|电费|按抄见数×单价|0||0.00",
                     "HT1|电费|按抄见数×单价|1.2|1.20%|0.00",  // from a price of 0: the new price
                     "HT1|车位|按天计费|300.00||300.00",
                     "HT3||按固定金额|||0.00",
                 }));
  EXPECT_TRUE(rows.back().合同起始日期.isValid());
  EXPECT_FALSE(rows.back().有标准);
  // A contract is listed under its first unit's building only.
  auto only = [&](qint64 building, const QString& month) {
    QStringList out;
    for (const 客户信息行& r : 统计客户信息(t.db(), {QString::number(building)}, month))
      if (!out.contains(r.合同编号)) out << r.合同编号;
    return out.join(",");
  };
  EXPECT_EQ(only(b, "202403"), "");
  EXPECT_EQ(only(b, "202404"), "HT2");
  EXPECT_EQ(only(a, "202302"), "HT3");
  EXPECT_EQ(only(a, "202212"), "");
  EXPECT_TRUE(统计客户信息(t.db(), {}, "202403").empty());
}

// A contract whose first unit has no level comes before those of every
// level, on each engine.
TEST_F(CustomerList, AUnitWithoutALevelComesFirst) {
  Database& db = t.db();
  const qint64 bare = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '104')", {a}, "S_ID");
  contract(db, "HT9", "戊公司", "01", {bare}, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
  QStringList order;
  for (const 客户信息行& r : 统计客户信息(db, {QString::number(a), QString::number(b)}, "202403"))
    if (!order.contains(r.合同编号)) order << r.合同编号;
  EXPECT_EQ(order, (QStringList{"HT9", "HT1", "HT3"}));
}

// The title across the window less 10 twips (0 px), the grid as wide and
// down to the button strip; 退出 100 twips (6 px) from the strip's right
// edge, each button 20 twips (1 px) left of the next.
TEST_F(CustomerList, WindowPartsFollowTheResizeSteps) {
  登录测试用户();
  数据库连接 = t.db();
  Frm客户信息一览表 w;
  w.Form_Load();
  w.show();
  for (const QSize size : {QSize(900, 600), QSize(1300, 760)}) {
    w.resize(size);
    QApplication::processEvents();
    const QWidget* b = w.Grid1->parentWidget();
    EXPECT_EQ(w.Label5->width(), b->width());
    EXPECT_EQ(w.Grid1->width(), w.Label5->width());
    EXPECT_EQ(w.Grid1->y(), w.Label5->height());
    EXPECT_EQ(w.Grid1->height(), b->height() - w.Label5->height() - w.Picture2->height());
    EXPECT_EQ(w.Picture2->geometry().bottom(), b->height() - 1);
    EXPECT_EQ(w.cmdExit->geometry().right() + 1, w.Picture2->width() - 6);
    EXPECT_EQ(w.cmdExcelMX->geometry().right() + 1, w.cmdExit->x() - 1);
    EXPECT_EQ(w.cmdExcel->geometry().right() + 1, w.cmdExcelMX->x() - 1);
    EXPECT_EQ(w.cmdTJ->geometry().right() + 1, w.cmdExcel->x() - 1);
  }
  数据库连接 = Database();
}

TEST_F(CustomerList, WindowTotalFilterNeverCopiesTheTotal) {
  登录测试用户();
  数据库连接 = t.db();
  Frm客户信息一览表 w;
  w.Form_Load();
  EXPECT_TRUE(w.DTPicker1->calendarPopup());
  {
    MsgBoxScript boxes;
    boxes.expect("请选择统计楼域！", vbOK, "提示");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Check2->setChecked(true);
  w.DTPicker1->setDate(QDate(2024, 3, 1));
  {
    // A failing statement: the program's own error box, and the report
    // stays as it was.
    t.db().exec("ALTER TABLE 合同收费标准设置 RENAME TO 合同收费标准设置_off");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w.Command1_Click();
    t.db().exec("ALTER TABLE 合同收费标准设置_off RENAME TO 合同收费标准设置");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, "提示");
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    EXPECT_TRUE(boxes.calls()[0].text.contains("合同收费标准设置")) << boxes.calls()[0].text.toStdString();
    EXPECT_EQ(w.Grid1->Rows(), 1);
  }
  w.Command1_Click();
  FlexGrid* g = w.Grid1;
  ASSERT_EQ(g->Rows(), 1 + 8 + 1);
  EXPECT_EQ(g->TextMatrix(9, 1), "合计");
  EXPECT_EQ(g->TextMatrix(9, 13), "9800.00");  // fixed and daily amounts only
  EXPECT_EQ(g->TextMatrix(1, 6), "2024-03-31");
  EXPECT_EQ(g->ColWidth(2), 3000);

  w.Command7_Click();
  w.Text1->setText("  甲  ");
  w.Command6_Click();
  FlexGrid* f = w.Grid2;
  ASSERT_EQ(f->Rows(), 1 + 7 + 1);
  for (int r = 1; r < f->Rows() - 1; ++r) EXPECT_EQ(f->TextMatrix(r, 1), "HT1");
  EXPECT_EQ(f->TextMatrix(8, 1), "合计");
  EXPECT_EQ(f->TextMatrix(8, 13), "9800.00");
  // The filtered view lies in front of everything, the conditions panel
  // too; 统计 brings the panel back to the front.
  auto above = [](QWidget* a, QWidget* b) {
    const QObjectList& order = a->parentWidget()->children();
    return order.indexOf(a) > order.indexOf(b);
  };
  EXPECT_FALSE(f->isHidden());
  EXPECT_TRUE(above(f, w.Picture3));
  w.cmdTJ_Click();
  EXPECT_TRUE(above(w.Picture3, f));
  // A text in no customer name: the filtered grid is emptied, and the
  // report's total row is never taken even though it reads "合计".
  w.Text1->setText("合计");
  w.Command6_Click();
  EXPECT_EQ(f->Rows(), 1);
  w.Command4_Click();
  EXPECT_TRUE(f->isHidden());
  // The outputs go to the export dialog modally: the report whole, the
  // filtered view under the customer text in parentheses.
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  bool modal = false;
  QString title, sheet, tag;
  const FlexGrid* grid = nullptr;
  auto look = [&] {
    QTimer::singleShot(0, [&] {
      auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
      if (!x) return;
      modal = QApplication::activeModalWidget() != nullptr;
      title = x->Text1[1]->text();
      sheet = x->Text1[2]->text();
      tag = x->Tag;
      grid = x->Grid;
      x->close();
    });
  };
  look();
  w.cmdExcel->click();
  EXPECT_TRUE(modal);
  EXPECT_EQ(title, "客户信息一览表");
  EXPECT_EQ(sheet, "客户信息一览表");
  EXPECT_EQ(tag, "统计时段：2024-03-01");
  EXPECT_EQ(grid, w.Grid1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed dialog goes
  modal = false;
  look();
  w.Text1->setText(" 甲 ");
  w.cmdExcelMX->click();
  EXPECT_TRUE(modal);
  EXPECT_EQ(title, "(甲)客户信息一览表");
  EXPECT_EQ(sheet, "(甲)客户信息一览表");
  EXPECT_EQ(grid, w.Grid2);
  windowRegistry().closeAll();
  数据库连接 = Database();
}
