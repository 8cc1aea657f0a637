#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/catalog.h"
#include "demo/demo_data.h"
#include "output/excel_export_window.h"
#include "toolkit/ui/window_registry.h"
#include "common/session.h"
#include "reports/arrears/year_bucket_window.h"
#include "reports/arrears/year_buckets.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/flex_grid.h"

using namespace reports::arrears;
using namespace report_fixture;

namespace {

QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

void row(Database& db, const QString& contract, const QString& item, const QString& month, const QString& amount,
         const QVariant& paid = {}, const QVariant& adjusted = {}, const QVariant& refunded = {}) {
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TZRQ, ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {contract, item, month, amount, paid, adjusted, refunded});
}

Money m(const char* s) { return Money::parseOrZero(s); }

const QDate kCutOff(2026, 6, 15);

// Office 01 with contract HT1 (item 01) holding the rows of every arrears
// case; office 02 with HT2 and HT3 whose rows cancel out.
class Arrears : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场");
    item(db, "01", "物业费", "物业类");
    item(db, "02", "停车费", "停车类");
    contract(db, "HT1", "甲公司", "01", {});
    contract(db, "HT2", "乙公司", "02", {});
    contract(db, "HT3", "丙公司", "02", {});
    row(db, "HT1", "01", "202312", "1000.00");                                 // unpaid, before 2024
    row(db, "HT1", "01", "202405", "500.00", at(2026, 6, 20));                 // paid after D
    row(db, "HT1", "01", "202511", "300.00", {}, at(2026, 6, 10));             // adjusted before D
    row(db, "HT1", "01", "202606", "200.00", at(2026, 6, 15, 15));             // paid on D at 15:00
    row(db, "HT1", "01", "202601", "150.00");                                  // unpaid this year
    row(db, "HT1", "01", "202607", "100.00");                                  // after D's month
    row(db, "HT1", "02", "202606", "80.00", {}, at(2026, 6, 15, 23));          // adjusted late on D
    row(db, "HT2", "01", "202401", "100.00");
    row(db, "HT2", "01", "202501", "-100.00");
    row(db, "HT3", "01", "202502", "0.00");
    db.exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 固定金额) VALUES "
            "('HT1', '01', ?, '800'), ('HT1', '01', ?, '900.5'), ('HT1', '02', ?, '0')",
            {at(2024, 1, 1), at(2025, 3, 1), at(2026, 1, 1)});
  }
  欠费条件 all() const { return {kCutOff, {"01", "02", "01"}, {"01", "02"}}; }
  const QStringList offices{"01 晴廊中心", "02 晴廊广场"};
  const QStringList items{"01 物业费", "02 停车费"};
  mutable TestDatabase t;
};

}  // namespace

TEST(ArrearsHeadings, FollowTheCutOffYearOnItsFirstAndLastDay) {
  for (const QDate& d : {QDate(2024, 1, 1), QDate(2024, 12, 31)})
    EXPECT_EQ(欠费年度标题(d.year()), (QStringList{"2022年前欠费", "2022年欠费", "2023年欠费", "2024年欠费"}));
  EXPECT_EQ(欠费年度标题(2009).first(), "2007年前欠费");
}

TEST_F(Arrears, SummaryBucketsCountWholeDaysAndContracts) {
  const auto rows = 项目欠费汇总(t.db(), all());
  ASSERT_EQ(rows.size(), 2u);  // 01/01 and 02/01; HT1's item 02 was adjusted on D
  const 欠费汇总行& a = rows[0];
  EXPECT_EQ(a.GYD_DH, "01");
  EXPECT_EQ(a.ZJ_LX, "01");
  EXPECT_EQ(a.JinE, (std::array<Money, 4>{m("1000"), m("500"), m("0"), m("150")}));
  EXPECT_EQ(a.合计(), m("1650"));
  EXPECT_EQ(a.客户数, 1);
  // HT2 cancels out, HT3 holds zero: both are contracts of the line.
  EXPECT_EQ(rows[1].GYD_DH, "02");
  EXPECT_EQ(rows[1].客户数, 2);
  EXPECT_EQ(rows[1].合计(), Money());
}

TEST_F(Arrears, CutOffDayPaymentsAtAnyHourAreSettled) {
  // One day earlier the 15:00 payment and the late adjustment are still open.
  欠费条件 c = all();
  c.截止日期 = kCutOff.addDays(-1);
  const auto rows = 项目欠费汇总(t.db(), c);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].JinE[3], m("350"));
  EXPECT_EQ(rows[1].ZJ_LX, "02");
  EXPECT_EQ(rows[1].合计(), m("80"));
}

TEST_F(Arrears, SummaryGridHidesCancellingLineAndTotalsTheShownRows) {
  FlexGrid g;
  g.setCols(10);
  填充欠费汇总网格(g, 项目欠费汇总(t.db(), all()), offices, items, Qt::white, Qt::cyan);
  ASSERT_EQ(g.Rows(), 3);  // heading, one line, total
  EXPECT_EQ(g.TextMatrix(1, 1), "01 晴廊中心");
  EXPECT_EQ(g.TextMatrix(1, 2), "01 物业费");
  EXPECT_EQ(g.TextMatrix(1, 7), "1650.00");
  EXPECT_EQ(g.TextMatrix(1, 8), "1");
  EXPECT_EQ(g.TextMatrix(2, 1), "合计");
  for (int col = 3; col <= 9; ++col) EXPECT_EQ(g.TextMatrix(2, col), g.TextMatrix(1, col)) << col;
}

TEST_F(Arrears, DetailShowsZeroTotalLineAndTheLatestFixedCharge) {
  const auto rows = 项目欠费明细(t.db(), all());
  FlexGrid g;
  g.setCols(14);
  填充欠费明细网格(g, rows, offices, items, Qt::white, Qt::cyan, Qt::yellow);
  // HT1/01 and HT2/01 (cancelling, total 0); HT3 is all zero and left out.
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, 3), "乙公司");
  EXPECT_EQ(g.TextMatrix(1, 11), "0");
  EXPECT_TRUE(g.TextMatrix(1, 5).isEmpty());
  EXPECT_EQ(g.TextMatrix(2, 3), "甲公司");
  EXPECT_EQ(g.TextMatrix(2, 5), "900.50");
  EXPECT_EQ(g.TextMatrix(2, 6), "2025-03-01");
  EXPECT_EQ(g.TextMatrix(2, 11), "1650");
  EXPECT_EQ(g.TextMatrix(3, 11), "1650.00");
  // Column totals over both shown rows: HT2's +100 (2024) and −100 (2025).
  const QStringList totals{"1000.00", "600.00", "-100.00", "150.00"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.TextMatrix(3, 7 + i), totals[i]) << i;
}

// The charge columns of one detail row: written from a line with a
// standard, left as they are by a line without one.
TEST(ArrearsCharge, WritesBothColumnsOrNothing) {
  FlexGrid g;
  g.setCols(14);
  g.setRows(2);
  g.setTextMatrix(1, 5, "x");
  g.setTextMatrix(1, 6, "y");
  欠费明细行 none;
  填写收费标准(g, 1, none);
  EXPECT_EQ(g.TextMatrix(1, 5), "x");
  EXPECT_EQ(g.TextMatrix(1, 6), "y");
  欠费明细行 line;
  line.有收费标准 = true;
  line.收费标准 = Money::parseOrZero("1200.5");
  line.起始时间 = QDate(2025, 3, 1);
  填写收费标准(g, 1, line);
  EXPECT_EQ(g.TextMatrix(1, 5), "1200.50");
  EXPECT_EQ(g.TextMatrix(1, 6), "2025-03-01");
  line.起始时间 = QDate();  // a segment without a start
  填写收费标准(g, 1, line);
  EXPECT_EQ(g.TextMatrix(1, 6), "");
}

namespace {
class ArrearsWindows : public Arrears {
 protected:
  void SetUp() override {
    Arrears::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    // Every office is both the department's and granted to the clerk: each
    // is listed twice.
    t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D01'");
    t.db().exec("INSERT INTO 授权部门 (工号, 应用名称, 部门代号) VALUES ('1001', 'dede', 'D01')");
  }
  void TearDown() override { 数据库连接 = Database(); }
};
}  // namespace

TEST_F(ArrearsWindows, SummaryWindowChecksSelectionRunsAndClearsOnDateChange) {
  frm项目欠费汇总统计 w;
  w.Form_Load();
  ASSERT_EQ(w.List1->count(), 4);
  EXPECT_EQ(w.List1->item(1)->text(), "02 晴廊广场");
  EXPECT_EQ(w.List1->item(3)->text(), "02 晴廊广场");
  EXPECT_EQ(w.List2->count(), 2);
  EXPECT_TRUE(w.List1->selectedItems().isEmpty());
  w.DTPicker1->setDate(kCutOff);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 3), "2024年前欠费");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 8), "欠费户数");
  {
    MsgBoxScript boxes;
    boxes.expect("请选择管理处！");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Check1->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目！");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Check2->setChecked(true);
  // Every entry selected, both of each office: each office is reported once.
  ASSERT_EQ(w.List1->selectedItems().size(), 4);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 7), "1650.00");
  EXPECT_EQ(w.panelText(6), "统计完成！");
  w.DTPicker1->setDate(QDate(2027, 12, 31));
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 6), "2027年欠费");
  EXPECT_EQ(w.List1->selectedItems().size(), 4);
}

// 全部 selects every entry of its list and, unticked, unselects every entry,
// also those the user selected by hand; a hand selection leaves the box as it
// is.
TEST_F(ArrearsWindows, TheAllBoxesSelectAndUnselectWholeLists) {
  frm项目溢收统计 w;
  w.Form_Load();
  w.resize(1000, 620);
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.List1->count(), 4);
  EXPECT_FALSE(w.Check1->isChecked());
  EXPECT_FALSE(w.Check2->isChecked());
  user::clickRow(w.List1, 1);
  EXPECT_EQ(w.List1->selectedItems().size(), 1);
  EXPECT_FALSE(w.Check1->isChecked());
  user::click(w.Check1);
  EXPECT_EQ(w.List1->selectedItems().size(), 4);
  user::clickRow(w.List1, 2);  // unselected by hand
  EXPECT_EQ(w.List1->selectedItems().size(), 3);
  EXPECT_TRUE(w.Check1->isChecked());
  user::click(w.Check1);
  EXPECT_TRUE(w.List1->selectedItems().isEmpty());
  user::clickRow(w.List2, 0);
  user::click(w.Check2);
  user::click(w.Check2);
  EXPECT_TRUE(w.List2->selectedItems().isEmpty());
  EXPECT_TRUE(w.List1->selectedItems().isEmpty());
}

// The lists and the grid stand 45 twips apart and clear of the strip, which
// spans the window at its foot; 退出 stands 150 twips in from its right
// edge; a taller window gives its height to the office list and the grid.
TEST_F(ArrearsWindows, ListsGridAndStripKeepTheirGaps) {
  frm项目欠费汇总统计 w;
  w.Form_Load();
  w.resize(1000, 620);
  w.show();
  QApplication::processEvents();
  const int gap = 45 / 15;
  const QRect strip = w.Picture1->geometry(), grid = w.MSFlexGrid1->geometry();
  const QRect offices = w.Frame1->geometry(), items = w.Frame2->geometry();
  EXPECT_EQ(strip.left(), 0);
  EXPECT_EQ(strip.width(), w.body()->width());
  EXPECT_EQ(strip.bottom() + 1, w.body()->height());
  EXPECT_EQ(grid.bottom() + 1 + gap, strip.top());
  EXPECT_EQ(items.bottom() + 1 + gap, strip.top());
  EXPECT_EQ(offices.bottom() + 1 + gap, items.top());
  EXPECT_EQ(grid.right() + 1 + gap, w.body()->width());
  EXPECT_EQ(w.Command3->geometry().right() + 1 + 150 / 15, strip.width());
  // The office list ends 90 twips above its frame's lower edge.
  EXPECT_EQ(w.List1->geometry().bottom() + 1 + 90 / 15, offices.height());
  w.resize(1000, 720);
  QApplication::processEvents();
  EXPECT_EQ(w.Frame2->height(), items.height());
  EXPECT_EQ(w.Frame1->height(), offices.height() + 100);
  EXPECT_EQ(w.List1->geometry().bottom() + 1 + 90 / 15, w.Frame1->height());
  EXPECT_EQ(w.MSFlexGrid1->height(), grid.height() + 100);
}

// The runs take their cell colours from the swatch labels as they stand at
// the run: the first row from Label1(2), the second row's item cells from
// Label1(3); the summary windows have no third swatch.
TEST_F(ArrearsWindows, RunsColourCellsFromTheSwatchLabels) {
  frm项目欠费汇总统计 summary;
  EXPECT_EQ(summary.Label1[3], nullptr);
  ASSERT_NE(summary.Label1[1], nullptr);
  EXPECT_TRUE(summary.Label1[1]->isHidden());
  EXPECT_EQ(summary.Label1[1]->palette().color(QPalette::Window), QColor(231, 249, 254));

  frm项目欠费统计 w;
  w.Form_Load();
  w.DTPicker1->setDate(kCutOff);
  ASSERT_NE(w.Label1[3], nullptr);
  EXPECT_EQ(w.Label1[3]->palette().color(QPalette::Window), QColor(254, 247, 231));
  const QColor first(10, 20, 30), second(40, 50, 60);
  for (auto [index, colour] : {std::pair{2, first}, std::pair{3, second}}) {
    QPalette p = w.Label1[size_t(index)]->palette();
    p.setColor(QPalette::Window, colour);
    w.Label1[size_t(index)]->setPalette(p);
  }
  w.Check1->setChecked(true);
  w.Check2->setChecked(true);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w.MSFlexGrid1->CellBackColor(1, 4), first);
  EXPECT_EQ(w.MSFlexGrid1->CellBackColor(1, 1), first);
  EXPECT_EQ(w.MSFlexGrid1->CellBackColor(2, 4), second);
}

TEST_F(ArrearsWindows, HeadingsKeepTheWindowsColumnWidths) {
  // The widths are the window's own, whatever the heading texts measure;
  // only a run widens a column, to its cells. The grid holds whole pixels
  // (15 twips each).
  const auto held = [](int twips) { return twips / 15 * 15; };
  frm项目欠费汇总统计 summary;
  summary.Form_Load();
  summary.DTPicker1->setDate(kCutOff);
  const int summaryWidths[] = {450, 2500, 2000, 1200, 1200, 1200, 1200, 1200, 1200, 1200};
  for (int col = 0; col < 10; ++col) EXPECT_EQ(summary.MSFlexGrid1->ColWidth(col), held(summaryWidths[col])) << col;
  frm项目溢收统计 detail;
  detail.Form_Load();
  const int designWidth = detail.MSFlexGrid1->ColWidth(5);
  detail.DTPicker1->setDate(kCutOff.addYears(1));
  for (int col = 7; col <= 10; ++col) EXPECT_EQ(detail.MSFlexGrid1->ColWidth(col), held(1100)) << col;
  EXPECT_EQ(detail.MSFlexGrid1->ColWidth(5), designWidth);
  EXPECT_EQ(detail.MSFlexGrid1->ColWidth(13), 0);
}

TEST_F(ArrearsWindows, DetailWindowRunsAndHidesItsLastColumn) {
  frm项目欠费统计 w;
  w.Form_Load();
  w.DTPicker1->setDate(kCutOff);
  EXPECT_EQ(w.MSFlexGrid1->ColWidth(13), 0);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 10), "2026年欠费");
  w.Check1->setChecked(true);
  w.Check2->setChecked(true);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(3, 11), "1650.00");

  // 导出EXCEL: the caption names the sheet and the title; the hidden last
  // column, which has no heading, is neither offered nor ticked.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
    ASSERT_NE(x, nullptr);
    seen = true;
    EXPECT_EQ(x->Grid.data(), w.MSFlexGrid1);
    EXPECT_EQ(x->Text1[1]->text(), "项目欠费统计");
    EXPECT_EQ(x->Text1[2]->text(), "项目欠费统计");
    EXPECT_TRUE(x->Tag.isEmpty());
    ASSERT_EQ(x->Grid1->Cols(), 14);
    EXPECT_EQ(x->Grid1->TextMatrix(0, 12), "说明");
    EXPECT_EQ(x->Grid1->TextMatrix(1, 12), "√");
    EXPECT_EQ(x->Grid1->TextMatrix(1, 13), "");
    EXPECT_EQ(x->Grid1->ColWidth(13), 0);
    x->close();
  });
  w.Command2->click();
  EXPECT_TRUE(seen);
}

namespace {

void ownerRow(Database& db, qint64 owner, const QString& item, const QString& month, const QString& amount,
              const QVariant& paid, const QVariant& adjusted = {}, const QVariant& refunded = {}) {
  db.exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TZRQ, ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {owner, item, month, amount, paid, adjusted, refunded});
}

// The same overpayment cases on contract HT1 (summary) and on owner 张三's
// account (detail), with two current standards of the owner for item 01.
class Overpayment : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    item(db, "01", "物业费", "物业类");
    contract(db, "HT1", "甲公司", "01", {});
    const qint64 b = building(db, "01", "A", "中心A座");
    const qint64 u = unit(db, b, "101");
    owner = db.insert("INSERT INTO 业主表 (S_ID, 姓名, 开始收费日期) VALUES (?, '张三', ?)", {u, at(2020, 1, 1)},
                      "ZH_ID");
    db.exec("INSERT INTO WYDJ (ZH_ID, DH, JE, StDate, Histroy) VALUES (?, '01', '2.5', ?, 0), (?, '01', '3.5', ?, 0), "
            "(?, '01', '9', ?, 1)",
            {owner, at(2024, 1, 1), owner, at(2025, 1, 1), owner, at(2026, 1, 1)});
    struct R { const char* month; const char* amount; QVariant paid, adjusted, refunded; };
    const R rows[] = {
        {"202607", "200.00", at(2026, 5, 1), {}, {}},
        {"202612", "100.00", at(2026, 5, 1), at(2026, 6, 16), {}},
        {"202701", "300.00", at(2026, 6, 15, 10), {}, {}},
        {"202801", "400.00", at(2026, 6, 1), {}, at(2026, 6, 5)},
        {"202901", "500.00", at(2026, 6, 1), {}, {}},
        {"202606", "700.00", at(2026, 5, 1), {}, {}},            // the cut-off month itself
        {"202608", "800.00", at(2026, 6, 16), {}, {}},           // paid after D
        {"202609", "900.00", at(2026, 5, 1), at(2026, 6, 15, 9), {}},  // adjusted on D
    };
    for (const R& r : rows) {
      row(db, "HT1", "01", r.month, r.amount, r.paid, r.adjusted, r.refunded);
      ownerRow(db, owner, "01", r.month, r.amount, r.paid, r.adjusted, r.refunded);
    }
  }
  欠费条件 all() const { return {kCutOff, {"01"}, {"01"}}; }
  qint64 owner = 0;
  mutable TestDatabase t;
};

}  // namespace

TEST(OverpaymentHeadings, FollowTheCutOffYear) {
  EXPECT_EQ(溢收年度标题(2024), (QStringList{"2024年溢收", "2025年溢收", "2026年溢收", "2026年后溢收"}));
}

// Paid on or before D at 00:00 and not adjusted by D at 00:00: the row paid
// at 10:00 on D is left out, the refunded row and the one adjusted at 09:00
// on D count.
TEST_F(Overpayment, SummaryBucketsCutOffAtTheStartOfTheDayAndIgnoreRefunds) {
  const auto rows = 项目溢收汇总(t.db(), all());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].JinE, (std::array<Money, 4>{m("1200"), m("0"), m("400"), m("500")}));
  EXPECT_EQ(rows[0].合计(), m("2100"));
  EXPECT_EQ(rows[0].客户数, 1);
}

// One row at a time, on both roads (the contract's office for the summary,
// the owner's building for the detail).
TEST_F(Overpayment, EachCutOffCaseCountsOrNotOnBothWindows) {
  struct Case {
    const char* what;
    QVariant paid, adjusted, refunded;
    bool counts;
  };
  const Case cases[] = {
      {"paid on D at 00:00", at(2026, 6, 15), {}, {}, true},
      {"paid on D at 10:00", at(2026, 6, 15, 10), {}, {}, false},
      {"paid the day after", at(2026, 6, 16), {}, {}, false},
      {"adjusted on D at 00:00", at(2026, 6, 1), at(2026, 6, 15), {}, false},
      {"adjusted before D", at(2026, 6, 1), at(2026, 6, 14, 12), {}, false},
      {"adjusted on D at 09:00", at(2026, 6, 1), at(2026, 6, 15, 9), {}, true},
      {"refunded before D", at(2026, 6, 1), {}, at(2026, 6, 2), true},
      {"not paid", {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.db().exec("DELETE FROM WYZJ");
    row(t.db(), "HT1", "01", "202701", "300.00", c.paid, c.adjusted, c.refunded);
    ownerRow(t.db(), owner, "01", "202701", "300.00", c.paid, c.adjusted, c.refunded);
    const auto sum = 项目溢收汇总(t.db(), all());
    const auto detail = 项目溢收明细(t.db(), all());
    ASSERT_EQ(sum.size(), c.counts ? 1u : 0u);
    ASSERT_EQ(detail.size(), c.counts ? 1u : 0u);
    if (c.counts) {
      EXPECT_EQ(sum[0].JinE[1], m("300"));
      EXPECT_EQ(detail[0].JinE[1], m("300"));
    }
  }
}

TEST_F(Overpayment, OwnerDetailSumsOnceWithOneStandard) {
  const auto rows = 项目溢收明细(t.db(), all());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].JinE, (std::array<Money, 4>{m("1200"), m("0"), m("400"), m("500")}));
  EXPECT_EQ(rows[0].收费标准, m("3.5"));
  EXPECT_EQ(rows[0].对方单位, "张三");
  EXPECT_EQ(rows[0].座落, "中心A座101");
  FlexGrid g;
  g.setCols(14);
  填充欠费明细网格(g, rows, {"01 晴廊中心"}, {"01 物业费"}, Qt::white, Qt::cyan, Qt::yellow);
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, 5), "3.50");
  EXPECT_EQ(g.TextMatrix(1, 6), "2020-01-01");
  EXPECT_EQ(g.TextMatrix(1, 11), "2100");
  EXPECT_EQ(g.TextMatrix(2, 11), "2100.00");
}

TEST_F(Overpayment, SummaryShowsAZeroLineWithItsContracts) {
  t.db().exec("DELETE FROM WYZJ");
  row(t.db(), "HT1", "01", "202701", "0.00", at(2026, 6, 1));
  FlexGrid g;
  g.setCols(10);
  填充欠费汇总网格(g, 项目溢收汇总(t.db(), all()), {"01 晴廊中心"}, {"01 物业费"}, Qt::white, Qt::cyan, true);
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, 7), "0.00");
  EXPECT_EQ(g.TextMatrix(1, 8), "1");
}

namespace {
class OverpaymentWindows : public Overpayment {
 protected:
  void SetUp() override {
    Overpayment::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
  }
  void TearDown() override { 数据库连接 = Database(); }
};
}  // namespace

TEST_F(OverpaymentWindows, AFailedLoadingIsReportedAndStopsThere) {
  FixedClock day(QDate(2026, 6, 15));
  数据库连接 = Database();  // the lists cannot be read
  frm项目溢收汇总统计 w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Form_Load();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(boxes.calls()[0].title, 程序名());
  EXPECT_EQ(w.List1->count(), 0);
  // Loading ended there: the year headings were not written.
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 3), "当年溢费");
  EXPECT_NE(w.MSFlexGrid1->TextMatrix(0, 3), "2026年溢收");
}

// The grants are read after both lists are filled: when they cannot be
// read, the department's offices and the charge items stay listed.
TEST_F(OverpaymentWindows, AFailedReadOfTheGrantsKeepsBothLists) {
  FixedClock day(QDate(2026, 6, 15));
  int offices = 0, items = 0;
  {
    frm项目溢收统计 w;
    w.Form_Load();
    offices = w.List1->count();
    items = w.List2->count();
  }
  ASSERT_GT(offices, 0);
  ASSERT_GT(items, 0);
  t.db().exec("DROP TABLE 授权部门");
  frm项目溢收统计 w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Form_Load();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(w.List1->count(), offices);
  EXPECT_EQ(w.List2->count(), items);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 7), "当年溢费");
}

TEST_F(OverpaymentWindows, BothWindowsRunFromTheirSelection) {
  frm项目溢收汇总统计 sum;
  sum.Form_Load();
  sum.DTPicker1->setDate(kCutOff);
  EXPECT_EQ(sum.MSFlexGrid1->TextMatrix(0, 6), "2028年后溢收");
  EXPECT_EQ(sum.MSFlexGrid1->TextMatrix(0, 7), "溢收合计金额");
  sum.Check1->setChecked(true);
  sum.Check2->setChecked(true);
  sum.Command1_Click();
  ASSERT_EQ(sum.MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(sum.MSFlexGrid1->TextMatrix(1, 7), "2100.00");

  frm项目溢收统计 detail;
  detail.Form_Load();
  detail.DTPicker1->setDate(kCutOff);
  detail.Check1->setChecked(true);
  detail.Check2->setChecked(true);
  detail.Command1_Click();
  ASSERT_EQ(detail.MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(detail.MSFlexGrid1->TextMatrix(1, 3), "张三");
  EXPECT_EQ(detail.MSFlexGrid1->TextMatrix(2, 11), "2100.00");
}

TEST_F(Arrears, DetailChargeIgnoresASegmentWithoutStart) {
  // An undated positive segment is not the latest: HT1 keeps its 2025 charge.
  t.db().exec(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 固定金额) VALUES ('HT1', '01', NULL, '777')");
  const auto rows = 项目欠费明细(t.db(), all());
  const auto it = std::find_if(rows.begin(), rows.end(), [](const 欠费明细行& r) { return r.合同编号 == "HT1"; });
  ASSERT_NE(it, rows.end());
  EXPECT_EQ(it->收费标准, m("900.5"));
  EXPECT_EQ(it->起始时间, QDate(2025, 3, 1));
  // Only an undated segment: it is the contract's charge, without a start.
  t.db().exec("DELETE FROM 合同收费标准设置 WHERE 起始日期 IS NOT NULL");
  const auto only = 项目欠费明细(t.db(), all());
  const auto u = std::find_if(only.begin(), only.end(), [](const 欠费明细行& r) { return r.合同编号 == "HT1"; });
  ASSERT_NE(u, only.end());
  EXPECT_TRUE(u->有收费标准);
  EXPECT_EQ(u->收费标准, m("777"));
  EXPECT_FALSE(u->起始时间.isValid());
}

TEST(ArrearsDemo, DemoContractShowsItsArrearsAndLatestCharge) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  欠费条件 c{kCutOff, {"01"}, {"01", "02"}};
  const auto rows = 项目欠费明细(t.db(), c);
  const auto it = std::find_if(rows.begin(), rows.end(),
                               [](const 欠费明细行& r) { return r.合同编号 == "HT2023-0901" && r.ZJ_LX == "01"; });
  ASSERT_NE(it, rows.end());
  // 202312, 202405 (paid after the day), 202510 and 202601; not the row
  // adjusted before the day, the one paid on it, nor July.
  EXPECT_EQ(it->JinE, (std::array<Money, 4>{m("9000"), m("9000"), m("9000"), m("10000")}));
  EXPECT_EQ(it->收费标准, m("10000"));
  EXPECT_EQ(it->起始时间, QDate(2026, 1, 1));
  const auto adv = 项目溢收汇总(t.db(), c);
  const auto line = std::find_if(adv.begin(), adv.end(), [](const 欠费汇总行& r) { return r.ZJ_LX == "02"; });
  ASSERT_NE(line, adv.end());
  EXPECT_GE(line->JinE[3], m("1500"));
}

TEST(ArrearsDemo, DetailWindowOnTheDemoData) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  catalog::registerWindows();
  登录测试用户();
  数据库连接 = t.db();
  {
    frm项目欠费统计 w;
    w.Form_Load();
    w.resize(1280, 720);
    w.DTPicker1->setDate(kCutOff);
    w.Check1->setChecked(true);
    w.Check2->setChecked(true);
    w.Command1_Click();
    FlexGrid& g = *w.MSFlexGrid1;
    int found = 0;
    for (int r = 1; r < g.Rows() - 1; ++r)
      if (g.TextMatrix(r, 3) == "晴廊欠费示例商行" && g.TextMatrix(r, 4).startsWith("01 ")) found = r;
    ASSERT_GT(found, 0);
    EXPECT_EQ(g.TextMatrix(found, 11), "37000");
    EXPECT_EQ(g.TextMatrix(found, 6), "2026-01-01");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), "合计");
    saveScreenshot(&w, "arrears_detail");
  }
  数据库连接 = Database();
}

TEST_F(ArrearsWindows, FailedRunIsReportedAndKeepsTheGridAndPointer) {
  frm项目欠费汇总统计 w;
  w.Form_Load();
  w.DTPicker1->setDate(kCutOff);
  w.Check1->setChecked(true);
  w.Check2->setChecked(true);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
  数据库连接 = Database();  // the connection is gone
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command1_Click();
  EXPECT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 7), "1650.00");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(w.panelText(6), "正在从服务器上获取数据，数据量可能比较大，请耐心等待......");
}

TEST_F(OverpaymentWindows, ExportNamesTitleAndSheetAfterTheWindow) {
  frm项目溢收统计 w;
  w.Form_Load();
  // The dialog is modal: the window waits until it is closed.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
    ASSERT_NE(x, nullptr);
    seen = true;
    EXPECT_TRUE(x->isModal());
    EXPECT_EQ(x->Text1[1]->text(), "项目溢收统计");
    EXPECT_EQ(x->Text1[2]->text(), "项目溢收统计");
    x->close();
  });
  w.Command2->click();
  EXPECT_TRUE(seen);
}
