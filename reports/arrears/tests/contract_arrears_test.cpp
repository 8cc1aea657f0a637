#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>
#include <algorithm>
#include <functional>

#include "app/catalog.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "output/excel_export_window.h"
#include "reports/arrears/contract_arrears.h"
#include "reports/arrears/contract_arrears_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/print/canvas.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::arrears;
using namespace report_fixture;

namespace {

QDateTime at(int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

void row(Database& db, const QString& contract, const QString& item, const QString& month, const QVariant& amount,
         const QVariant& paid = {}, const QVariant& settled = {}, const QVariant& refunded = {}) {
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {contract, item, month, amount, paid, settled, refunded});
}

// Office 01 with buildings A and B. HT1 (in effect) has a unit in each,
// HT2 (ended) and HT3 (in effect) share a unit of A. Collection cut-off
// 2026-06-15, cut-off month 202606.
class PerContract : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    item(db, "01", "物业费", "物业类");
    item(db, "02", "停车费", "停车类");
    a = building(db, "01", "A", "中心A座");
    b = building(db, "01", "B", "中心B座");
    const qint64 u1 = unit(db, a, "101"), u2 = unit(db, b, "201"), u3 = unit(db, a, "102");
    contract(db, "HT1", "甲公司", "01", {u1, u2});
    contract(db, "HT2", "乙公司", "01", {u3});
    contract(db, "HT3", "丙公司", "01", {u3});
    db.exec("UPDATE 合同信息 SET 合同状态 = '履行中'");
    db.exec("UPDATE 合同信息 SET 合同状态 = '已中止' WHERE 合同编号 = 'HT2'");
    row(db, "HT1", "01", "202604", "100.00");                              // unpaid
    row(db, "HT1", "01", "202605", "200.00", at(2026, 6, 15, 15));         // paid on D at 15:00
    row(db, "HT1", "01", "202606", "300.00", at(2026, 6, 16));             // paid after D
    row(db, "HT1", "01", "202603", "50.00", {}, at(2026, 3, 10));          // settled in its month
    row(db, "HT1", "01", "202602", "60.00", {}, at(2026, 1, 20));          // settled before it
    row(db, "HT1", "01", "202601", "70.00", {}, at(2026, 2, 1));           // settled a month later
    row(db, "HT1", "01", "202607", "400.00", at(2026, 6, 15, 10));         // advance paid on D
    row(db, "HT1", "01", "202608", "500.00", at(2026, 6, 1), {}, at(2026, 6, 10));  // refunded by D
    row(db, "HT1", "01", "202609", "600.00", at(2026, 6, 1), {}, at(2026, 6, 20));  // refunded after D
    row(db, "HT1", "01", "202610", "700.00", at(2026, 6, 16));             // paid after D
    row(db, "HT1", "02", "202605", "80.00");
    row(db, "HT2", "01", "202606", "90.00");
    row(db, "HT3", "01", "202512", "10.00");
  }
  欠收条件 cutOff(const QStringList& items = {"01", "02"}) const {
    欠收条件 c;
    c.截止年月 = "202606";
    c.收款截止日期 = QDate(2026, 6, 15);
    c.楼号 = {a, b};
    c.收费项目 = items;
    return c;
  }
  欠收条件 range(const QString& from, const QString& to) const {
    欠收条件 c = cutOff();
    c.范围 = true;
    c.起始年月 = from;
    c.终止年月 = to;
    return c;
  }
  static QStringList lines(const std::vector<欠收汇总行>& rows) {
    QStringList out;
    for (const 欠收汇总行& r : rows)
      out << QString("%1/%2 %3-%4 %5 %6").arg(r.合同编号, r.DH, r.最小年月, r.最大年月).arg(r.月份数).arg(r.金额.toString2());
    return out;
  }
  qint64 a = 0, b = 0;
  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  mutable TestDatabase t;
};

}  // namespace

TEST(PerContractChecks, EveryMonthBoxIsCheckedAndMonthsNormalised) {
  struct Case {
    const char* name;
    bool range;
    QString t1, t2, t3, t4;
    QString message, focus;  // empty message: passes
    QString from, to;        // the normalised months of a pass
  };
  const Case cases[] = {
      {"cut-off month", false, "202606", "2026-06-15", "202601", "202606", "", "", "202606", ""},
      {"dashed month", false, "2026-06", "2026-06-15", "202601", "202606", "", "", "202606", ""},
      {"empty month passes", false, "", "2026-06-15", "202601", "202606", "", "", "", ""},
      {"month 13", false, "202613", "2026-06-15", "202601", "202606", "请输入统计年月！", "Text1", "", ""},
      {"full-width digits", false, "２０２６０６", "2026-06-15", "202601", "202606", "请输入统计年月！", "Text1", "",
       ""},
      {"empty date passes", false, "202606", "", "202601", "202606", "", "", "202606", ""},
      // Blanks are not an empty box.
      {"blank month", false, "  ", "2026-06-15", "202601", "202606", "请输入统计年月！", "Text1", "", ""},
      {"blank date", false, "202606", "   ", "202601", "202606", "请输入收款截止日期！", "Text2", "", ""},
      {"31 June", false, "202606", "2026-06-31", "202601", "202606", "请输入收款截止日期！", "Text2", "", ""},
      // The boxes of the mode not chosen are checked as well.
      {"bad range start in cut-off mode", false, "202606", "2026-06-15", "x", "202606", "请输入统计年月！", "Text3",
       "", ""},
      {"empty range end in cut-off mode", false, "202606", "2026-06-15", "202601", "", "请输入统计年月！", "Text4", "",
       ""},
      {"reversed range in cut-off mode", false, "202606", "2026-06-15", "202607", "202606",
       "起始年月不能大于截止年月，请重新输入！", "", "", ""},
      {"bad cut-off month in range mode", true, "bad", "2026/6/15", "202606", "202606", "请输入统计年月！", "Text1",
       "", ""},
      {"range", true, "", "20260615", "2026-01", "2026-06", "", "", "202601", "202606"},
      // A month is its first four and last two characters.
      {"slashed month", false, "2026/06", "2026-06-15", "202601", "202606", "", "", "202606", ""},
      {"slashed range", true, "", "2026-06-15", "2026/01", "2026年06", "", "", "202601", "202606"},
      {"five characters", false, "20266", "2026-06-15", "202601", "202606", "请输入统计年月！", "Text1", "", ""},
      // The order goes by the numbers the texts begin with: 2026 of
      // "2026-06" is less than 202601.
      {"range of mixed forms", true, "", "2026-06-15", "202601", "2026-06", "起始年月不能大于截止年月，请重新输入！", "",
       "", ""},
      {"same leading numbers pass", true, "", "2026-06-15", "2026-07", "2026-06", "", "", "202607", "202606"},
      {"one-month range", true, "202606", "2026/6/15", "202606", "202606", "", "", "202606", "202606"},
      {"empty range start", true, "202606", "2026-06-15", "", "202606", "请输入统计年月！", "Text3", "", ""},
      {"range end 13", true, "202606", "2026-06-15", "202601", "202613", "请输入统计年月！", "Text4", "", ""},
      {"reversed range", true, "202606", "2026-06-15", "202607", "2026-06", "起始年月不能大于截止年月，请重新输入！", "",
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    欠收输入 in;
    in.范围 = c.range;
    in.Text1 = c.t1;
    in.Text2 = c.t2;
    in.Text3 = c.t3;
    in.Text4 = c.t4;
    in.楼号 = {1};
    in.收费项目 = {"01"};
    const 欠收检查 r = 检查欠收输入(in, "qinglang");
    EXPECT_EQ(r.ok, c.message.isEmpty());
    EXPECT_EQ(r.提示, c.message);
    EXPECT_EQ(r.焦点, c.focus);
    if (!r.ok) continue;
    EXPECT_EQ(r.条件.范围, c.range);
    EXPECT_EQ(c.range ? r.条件.起始年月 : r.条件.截止年月, c.from);
    if (c.range) { EXPECT_EQ(r.条件.终止年月, c.to); }
    EXPECT_EQ(r.条件.收款截止日期.isValid(), !c.t2.isEmpty());
  }
}

TEST(PerContractChecks, BuildingsThenItemsAreRequired) {
  欠收输入 in;
  in.Text1 = "202606";
  in.Text2 = "2026-06-15";
  in.Text3 = "202601";
  in.Text4 = "202606";
  欠收检查 r = 检查欠收输入(in, "qinglang");
  EXPECT_EQ(r.提示, "请选择门牌号");
  EXPECT_EQ(r.标题, "提醒");
  in.楼号 = {7};
  r = 检查欠收输入(in, "qinglang");
  EXPECT_EQ(r.提示, "请选择统计项目");
  EXPECT_EQ(r.标题, "qinglang");
  in.收费项目 = {"01"};
  in.履行中 = true;
  r = 检查欠收输入(in, "qinglang");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.条件.楼号, std::vector<qint64>{7});
  EXPECT_TRUE(r.条件.履行中);
  EXPECT_FALSE(r.条件.已中止);
}

TEST_F(PerContract, ArrearsCountWholeDaysSettlementAndOneLinePerContract) {
  // HT1 has units in both buildings and still gives one line per item; the
  // 15:00 payment on D is a payment by D; the rows settled in or before
  // their billing month drop out, the one settled a month later stays.
  EXPECT_EQ(lines(欠收汇总(t.db(), 欠收类别::欠费, cutOff())),
            (QStringList{"HT1/02 202605-202605 1 80.00", "HT1/01 202601-202606 3 470.00",
                         "HT2/01 202606-202606 1 90.00", "HT3/01 202512-202512 1 10.00"}));
}

TEST_F(PerContract, CollectionsCountRefundedRowsAndLeaveOutTheCutOffMonth) {
  // Refund dates play no part: the rows refunded on the 10th and the 20th
  // were collected by the day and count.
  EXPECT_EQ(lines(欠收汇总(t.db(), 欠收类别::收费, cutOff())), (QStringList{"HT1/01 202607-202609 3 1500.00"}));
  // One day later the payments of the 16th count too.
  欠收条件 c = cutOff();
  c.收款截止日期 = QDate(2026, 6, 16);
  EXPECT_EQ(lines(欠收汇总(t.db(), 欠收类别::收费, c)), (QStringList{"HT1/01 202607-202610 4 2200.00"}));
}

TEST_F(PerContract, AnEmptyCollectionDateOrCutOffMonth) {
  // No collection date: every row of the months is owed, paid or not, and
  // nothing counts as collected.
  欠收条件 c = cutOff();
  c.收款截止日期 = QDate();
  EXPECT_EQ(lines(欠收汇总(t.db(), 欠收类别::欠费, c)),
            (QStringList{"HT1/02 202605-202605 1 80.00", "HT1/01 202601-202606 4 670.00",
                         "HT2/01 202606-202606 1 90.00", "HT3/01 202512-202512 1 10.00"}));
  EXPECT_TRUE(欠收汇总(t.db(), 欠收类别::收费, c).empty());
  // No cut-off month: nothing is owed, and every month collected by the
  // date counts.
  c = cutOff();
  c.截止年月.clear();
  EXPECT_TRUE(欠收汇总(t.db(), 欠收类别::欠费, c).empty());
  EXPECT_EQ(lines(欠收汇总(t.db(), 欠收类别::收费, c)), (QStringList{"HT1/01 202605-202609 4 1700.00"}));
}

TEST_F(PerContract, RangeModeAndContractStates) {
  EXPECT_EQ(lines(欠收汇总(t.db(), 欠收类别::欠费, range("202605", "202606"))),
            (QStringList{"HT1/02 202605-202605 1 80.00", "HT1/01 202606-202606 1 300.00",
                         "HT2/01 202606-202606 1 90.00"}));
  EXPECT_EQ(lines(欠收汇总(t.db(), 欠收类别::收费, range("202605", "202605"))),
            (QStringList{"HT1/01 202605-202605 1 200.00"}));
  struct Case { bool running, ended; QStringList contracts; };
  const Case cases[] = {
      {false, false, {"HT1", "HT1", "HT2", "HT3"}},
      {true, false, {"HT1", "HT1", "HT3"}},
      {false, true, {"HT2"}},
      {true, true, {"HT1", "HT1", "HT2", "HT3"}},
  };
  for (const Case& k : cases) {
    欠收条件 c = cutOff();
    c.履行中 = k.running;
    c.已中止 = k.ended;
    QStringList got;
    for (const 欠收汇总行& r : 欠收汇总(t.db(), 欠收类别::欠费, c)) got << r.合同编号;
    EXPECT_EQ(got, k.contracts) << k.running << k.ended;
  }
  // Only building B: HT1 alone.
  欠收条件 c = cutOff();
  c.楼号 = {b};
  EXPECT_EQ(欠收汇总(t.db(), 欠收类别::欠费, c).size(), 2u);
}

TEST_F(PerContract, EveryDetailTotalEqualsItsLine) {
  for (欠收类别 kind : {欠收类别::欠费, 欠收类别::收费})
    for (const 欠收条件& c : {cutOff(), range("202601", "202612")}) {
      const auto rows = 欠收汇总(t.db(), kind, c);
      ASSERT_FALSE(rows.empty());
      for (const 欠收汇总行& l : rows) {
        FlexGrid g;
        g.setCols(kind == 欠收类别::收费 ? 8 : 7);
        const auto detail = 欠收明细(t.db(), kind, c, l.合同编号, l.DH);
        填充欠收明细网格(g, detail);
        ASSERT_EQ(g.Rows(), l.月份数 + 2) << l.合同编号.toStdString();
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), "合计：");
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 6), l.金额.toString2());
        EXPECT_EQ(g.TextMatrix(1, 5), l.最小年月);
        EXPECT_EQ(g.TextMatrix(g.Rows() - 2, 5), l.最大年月);
      }
    }
  // The collection date of the collections detail, whole day.
  FlexGrid g;
  g.setCols(8);
  填充欠收明细网格(g, 欠收明细(t.db(), 欠收类别::收费, cutOff(), "HT1", "01"));
  EXPECT_EQ(g.TextMatrix(1, 7), "2026-06-15");
}

TEST_F(PerContract, DetailRowWithoutAmountShowsEmptyAndAddsNothing) {
  row(t.db(), "HT3", "01", "202601", QVariant());
  FlexGrid g;
  g.setCols(7);
  填充欠收明细网格(g, 欠收明细(t.db(), 欠收类别::欠费, cutOff(), "HT3", "01"));
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, 5), "202512");
  EXPECT_EQ(g.TextMatrix(2, 6), "");
  EXPECT_EQ(g.TextMatrix(3, 6), "10.00");
  // Nothing found: headings only.
  填充欠收明细网格(g, 欠收明细(t.db(), 欠收类别::欠费, cutOff(), "HT9", "01"));
  EXPECT_EQ(g.Rows(), 1);
}

namespace {
FlexGrid& summaryGrid(FlexGrid& g) {
  g.setFormatString("<序|<合同编号|<客户名称|<座落|<面积|<收费项目|<欠费时段|>欠费月份数|>欠费金额|^查看 |");
  return g;
}
}  // namespace

// A line whose rows carry no amount shows an empty 欠费金额 and adds nothing
// to the total; a line with one amount among its rows shows that amount.
TEST_F(PerContract, SummaryLineWithoutAnyAmountShowsEmpty) {
  row(t.db(), "HT3", "02", "202601", QVariant());
  row(t.db(), "HT3", "02", "202602", QVariant());
  row(t.db(), "HT2", "01", "202605", QVariant());
  FlexGrid g;
  填充欠收汇总网格(summaryGrid(g), 欠收汇总(t.db(), 欠收类别::欠费, cutOff()));
  QStringList lines;
  for (int r = 1; r < g.Rows() - 1; ++r) lines << g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 10) + ":" + g.TextMatrix(r, 8);
  EXPECT_EQ(lines, (QStringList{"HT1/02:80.00", "HT1/01:470.00", "HT2/01:90.00", "HT3/02:", "HT3/01:10.00"}));
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 8), "650.00");
}

TEST_F(PerContract, SummaryGridLinesAndTotal) {
  FlexGrid g;
  填充欠收汇总网格(summaryGrid(g), 欠收汇总(t.db(), 欠收类别::欠费, cutOff()));
  ASSERT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.RowTexts(2), (QStringList{"2", "HT1", "甲公司", "甲公司座落", "100.5", "物业费", "202601-202606", "3",
                                        "470.00", "明细", "01"}));
  EXPECT_EQ(g.CellForeColor(2, 9), QColor(0, 0, 255));
  EXPECT_EQ(g.TextMatrix(5, 1), "合计");
  EXPECT_EQ(g.TextMatrix(5, 8), "650.00");
  EXPECT_TRUE(g.TextMatrix(5, 9).isEmpty());
  EXPECT_TRUE(g.TextMatrix(5, 10).isEmpty());
  EXPECT_EQ(g.ColWidth(10), 0);
  // Nothing found: the heading row alone, no total.
  填充欠收汇总网格(g, {});
  EXPECT_EQ(g.Rows(), 1);
}

TEST_F(PerContract, SubtotalViewOfThreeOneLineContractsHasSevenRows) {
  FlexGrid source, view;
  summaryGrid(view);
  填充欠收汇总网格(summaryGrid(source), 欠收汇总(t.db(), 欠收类别::欠费, cutOff({"01"})));
  构建小计网格(source, view, view);
  ASSERT_EQ(view.Rows(), 8);
  QStringList col1, col8;
  for (int r = 1; r < view.Rows(); ++r) {
    EXPECT_EQ(view.TextMatrix(r, 0), QString::number(r));
    col1 << view.TextMatrix(r, 1);
    col8 << view.TextMatrix(r, 8);
  }
  EXPECT_EQ(col1, (QStringList{"HT1", "小计", "HT2", "小计", "HT3", "小计", "合计"}));
  EXPECT_EQ(col8, (QStringList{"470.00", "470.00", "90.00", "90.00", "10.00", "10.00", "570.00"}));
  EXPECT_TRUE(view.TextMatrix(2, 9).isEmpty());
  EXPECT_TRUE(view.CellFontBold(7, 8));
  EXPECT_EQ(view.CellBackColor(2, 10), QColor(243, 243, 243));
  EXPECT_EQ(view.TextMatrix(1, 9), "明细");
  EXPECT_EQ(view.TextMatrix(1, 10), "01");
  EXPECT_EQ(view.ColWidth(10), 0);
}

// A contract starts its group when no contract number is kept yet: a first
// row without a number joins the group of the row after it.
TEST(PerContractSubtotals, ARowWithoutContractNumberJoinsTheNextGroup) {
  FlexGrid source, view;
  summaryGrid(source);
  summaryGrid(view);
  source.setRows(5);
  const QStringList numbers{"", "HT1", "HT2"}, amounts{"1.00", "2.00", "4.00"};
  for (int r = 1; r <= 3; ++r) {
    source.setTextMatrix(r, 1, numbers[r - 1]);
    source.setTextMatrix(r, 8, amounts[r - 1]);
    source.setTextMatrix(r, 9, "明细");
  }
  source.setTextMatrix(4, 1, "合计");
  source.setTextMatrix(4, 8, "7.00");
  构建小计网格(source, view, view);
  QStringList got;
  for (int r = 1; r < view.Rows(); ++r) got << view.TextMatrix(r, 1) + ":" + view.TextMatrix(r, 8);
  EXPECT_EQ(got, (QStringList{":1.00", "HT1:2.00", "小计:3.00", "HT2:4.00", "小计:4.00", "合计:7.00"}));
}

TEST_F(PerContract, SubtotalViewGroupsTheItemsOfAContract) {
  FlexGrid source, view;
  summaryGrid(view);
  填充欠收汇总网格(summaryGrid(source), 欠收汇总(t.db(), 欠收类别::欠费, cutOff()));
  构建小计网格(source, view, view);
  ASSERT_EQ(view.Rows(), 9);
  EXPECT_EQ(view.TextMatrix(3, 1), "小计");
  EXPECT_EQ(view.TextMatrix(3, 8), "550.00");
  Money subtotals;
  for (int r = 1; r < view.Rows() - 1; ++r)
    if (view.TextMatrix(r, 1) == "小计") subtotals += Money::parseOrZero(view.TextMatrix(r, 8));
  EXPECT_EQ(view.TextMatrix(8, 1), "合计");
  EXPECT_EQ(view.TextMatrix(8, 8), subtotals.toString2());
  EXPECT_EQ(view.TextMatrix(8, 8), source.TextMatrix(source.Rows() - 1, 8));
  // An empty result: headings only.
  填充欠收汇总网格(source, {});
  构建小计网格(source, view, view);
  EXPECT_EQ(view.Rows(), 1);
}

namespace {
class PerContractWindow : public PerContract {
 protected:
  void SetUp() override {
    PerContract::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    // Office 01 is both the department's and granted to the clerk: it is
    // listed twice.
    t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D01'");
    t.db().exec("INSERT INTO 授权部门 (工号, 应用名称, 部门代号) VALUES ('1001', 'dede', 'D01')");
    t.db().exec("UPDATE SetupSFXM SET 终止日期 = ? WHERE DH = '02'", {at(2025, 12, 31)});
    w.Form_Load();
  }
  void TearDown() override { 数据库连接 = Database(); }
  // Office chosen, every building and item, D = 2026-06-15, month 202606.
  void choose() {
    w.Combo1->setCurrentIndex(0);
    w.Check1->setChecked(true);
    w.Check2->setChecked(true);
    w.Check4->setChecked(true);
    w.Text1->setText("202606");
    w.Text2->setText("2026-06-15");
  }
  int rowOf(FlexGrid* g, const QString& contract, const QString& item) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 1) == contract && g->TextMatrix(r, 10) == item) return r;
    return -1;
  }
  frm欠收与溢收汇总 w;
};
}  // namespace

TEST_F(PerContractWindow, LoadsAGrantedOfficeTwiceBuildingsItemsAndModes) {
  ASSERT_EQ(w.Combo1->count(), 2);
  EXPECT_EQ(w.Combo1->itemText(0), "01 晴廊中心");
  EXPECT_EQ(w.Combo1->itemText(1), "01 晴廊中心");
  EXPECT_EQ(w.Combo1->currentIndex(), -1);
  // The user's name, department and post each stand after a blank.
  EXPECT_EQ(w.panelText(0), "操作员");
  EXPECT_EQ(w.panelText(1), " " + 当前姓名);
  EXPECT_EQ(w.panelText(3), " " + 当前部门名称);
  EXPECT_EQ(w.panelText(5), " " + 当前岗位名称);
  EXPECT_EQ(w.List1->count(), 0);
  ASSERT_EQ(w.List3->count(), 2);
  EXPECT_EQ(w.List3->item(1)->text(), "02 停车费【2025-12-31】");
  EXPECT_EQ(w.Text1->text(), Clock::today().toString("yyyyMM"));
  EXPECT_TRUE(w.Text1->isEnabled());
  EXPECT_FALSE(w.Text3->isEnabled());
  w.Option1[1]->setChecked(true);
  EXPECT_FALSE(w.Text1->isEnabled());
  EXPECT_TRUE(w.Text4->isEnabled());
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.List1->count(), 2);
  EXPECT_EQ(w.List2->item(1)->text(), "中心B座");
  EXPECT_EQ(w.List2->item(1)->data(Qt::UserRole).toLongLong(), b);
  w.Check5->setChecked(true);
  EXPECT_EQ(w.List3->selectedItems().size(), 2);
  // The details' buttons are there and never shown.
  for (const char* name : {"Command7", "Command12", "Command9"}) {
    const auto* button = w.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isHidden()) << name;
  }
}

// Both result grids are as high; the arrears strip stands 300 twips below
// its grid, the collections strip 50 twips below its own.
TEST_F(PerContractWindow, StripsStandTheirGapsBelowGridsOfOneHeight) {
  w.resize(1200, 700);
  w.show();
  QApplication::processEvents();
  const QRect arrears = w.Grid1->geometry();
  EXPECT_EQ(arrears.bottom() + 1 + 300 / 15, w.Picture1->y());
  w.SSTab1->setCurrentIndex(1);
  QApplication::processEvents();
  const QRect coll = w.Grid2->geometry();
  EXPECT_EQ(coll.bottom() + 1 + 50 / 15, w.Picture2->y());
  EXPECT_EQ(coll.height(), arrears.height());
  EXPECT_EQ(coll.top(), arrears.top());
  // A taller window leaves the building list as it is; the item list takes
  // the height down to the page's bottom.
  const int buildings = w.List2->height();
  const int items = w.List3->height();
  w.resize(1200, 800);
  QApplication::processEvents();
  EXPECT_EQ(w.List2->height(), buildings);
  EXPECT_EQ(w.List3->height(), items + 100);
}

// The window draws in 微软雅黑 9 pt and fits the columns to texts measured
// in it: the run's lines, the subtotal view's widest text.
TEST_F(PerContractWindow, ColumnsAreFittedInTheWindowsFont) {
  EXPECT_EQ(w.font().family(), installedFontFamily("微软雅黑"));
  EXPECT_EQ(w.font().pointSize(), 9);
  EXPECT_EQ(w.Grid1->font(), w.font());
  choose();
  w.Command1_Click();
  ASSERT_GT(w.Grid1->Rows(), 2);
  const QFontMetrics fm(w.font());
  int widest = 0;
  for (int r = 0; r < w.Grid1->Rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(w.Grid1->TextMatrix(r, 2)));
  EXPECT_GE(w.Grid1->ColWidth(2), widest * 15 + 120);
  w.Check6->setChecked(true);
  const QFontMetricsF fmf(w.font());
  double widestInView = 0;
  for (int r = 0; r < w.Grid4->Rows(); ++r)
    widestInView = std::max(widestInView, fmf.horizontalAdvance(w.Grid4->TextMatrix(r, 2)));
  EXPECT_EQ(w.Grid4->ColWidth(2), int(std::lround(widestInView * 15 + 90)));
}

TEST_F(PerContractWindow, RunChecksFocusThenFillsBothPages) {
  choose();
  w.Text1->setText("2026-13");
  {
    MsgBoxScript boxes;
    boxes.expect("请输入统计年月！", vbOK, "提醒");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Grid1->Rows(), 1);
  w.Text1->setText("2026-06");
  w.Command1_Click();
  ASSERT_EQ(w.Grid1->Rows(), 6);
  EXPECT_EQ(w.Grid1->TextMatrix(5, 8), "650.00");
  EXPECT_EQ(w.panelText(6), "统计结束，请核对数据！");
  w.Command3_Click();
  ASSERT_EQ(w.Grid2->Rows(), 3);
  EXPECT_EQ(w.Grid2->TextMatrix(1, 8), "1500.00");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PerContractWindow, DetailListsThePeriodOfTheBoxesAndLocksTheArrearsStrip) {
  choose();
  w.Command1->click();
  const int r = rowOf(w.Grid1, "HT1", "01");
  ASSERT_GT(r, 0);
  w.Grid1_Click(r, 9);
  EXPECT_FALSE(w.Picture3->isHidden());
  EXPECT_FALSE(w.Picture1->isEnabled());
  EXPECT_EQ(w.Grid3->Rows(), 5);
  EXPECT_EQ(w.Grid3->TextMatrix(4, 6), w.Grid1->TextMatrix(r, 8));
  EXPECT_EQ(w.高亮行(0), r);
  EXPECT_EQ(w.Grid1->CellBackColor(r, 1), QColor(208, 255, 253));
  w.Command8->click();
  EXPECT_TRUE(w.Picture3->isHidden());
  EXPECT_TRUE(w.Picture1->isEnabled());
  // Boxes changed after the run: the detail lists the period they hold now,
  // January alone, owed at the new collection date.
  w.Text1->setText("202601");
  w.Text2->setText("2027-01-01");
  w.Grid1_Click(r, 9);
  ASSERT_EQ(w.Grid3->Rows(), 3);
  EXPECT_EQ(w.Grid3->TextMatrix(1, 5), "202601");
  EXPECT_EQ(w.Grid3->TextMatrix(2, 1), "合计：");
  EXPECT_EQ(w.Grid3->TextMatrix(2, 6), "70.00");
  w.Command8->click();
  // The total row and a click off the 明细 cell open nothing.
  w.Grid1_Click(w.Grid1->Rows() - 1, 9);
  w.Grid1_Click(r, 2);
  EXPECT_TRUE(w.Picture3->isHidden());
  EXPECT_EQ(w.高亮行(0), r);
}

// A detail panel covers its grid, 50 twips narrower, and keeps its place and
// size while the window is resized.
TEST_F(PerContractWindow, ADetailPanelCoversItsGridAndStaysOnAResize) {
  w.resize(1200, 700);
  w.show();
  QApplication::processEvents();
  choose();
  w.Command1->click();
  w.Grid1_Click(rowOf(w.Grid1, "HT1", "01"), 9);
  ASSERT_TRUE(w.Picture3->isVisible());
  const QRect grid = w.Grid1->geometry();
  EXPECT_EQ(w.Picture3->geometry(), QRect(grid.x(), grid.y(), grid.width() - 3, grid.height()));
  // Inside the panel: the grid 60 twips in and 495 down, to 40 twips from
  // the right edge and 50 from the bottom; 关闭 200 twips in from the right.
  EXPECT_EQ(w.Grid3->geometry(), QRect(4, 33, w.Picture3->width() - 6, w.Picture3->height() - 33 - 3));
  EXPECT_EQ(w.Command8->geometry().right() + 1, w.Picture3->width() - 13);
  const QRect placed = w.Picture3->geometry();
  w.resize(1300, 760);
  QApplication::processEvents();
  ASSERT_NE(w.Grid1->geometry(), grid) << "the grid follows the window";
  EXPECT_EQ(w.Picture3->geometry(), placed);
  EXPECT_TRUE(w.Picture3->isVisible());

  w.SSTab1->setCurrentIndex(1);
  QApplication::processEvents();
  w.Command3->click();
  w.Grid2_Click(rowOf(w.Grid2, "HT1", "01"), 9);
  ASSERT_TRUE(w.Picture5->isVisible());
  const QRect grid2 = w.Grid2->geometry();
  EXPECT_EQ(w.Picture5->geometry(), QRect(grid2.x(), grid2.y(), grid2.width() - 3, grid2.height()));
}

TEST_F(PerContractWindow, FailedDetailIsReportedAndFreesTheButtons) {
  choose();
  w.Command1_Click();
  const int r = rowOf(w.Grid1, "HT1", "01");
  数据库连接 = Database();  // the connection is gone
  {
    // The detail of the summary ends without a word and opens nothing.
    MsgBoxScript boxes;
    w.Grid1_Click(r, 9);
  }
  EXPECT_TRUE(w.Picture3->isHidden());
  EXPECT_TRUE(w.Picture1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A failed run: the error and the handler's name under the application
  // title; the earlier result is gone, the headings stay.
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w.Command1->click();
    ASSERT_EQ(boxes.texts().size(), 1);
    // The error's number and the handler's name, nothing else.
    const QString text = boxes.texts()[0];
    bool number = false;
    text.section(' ', 0, 0).toInt(&number);
    EXPECT_TRUE(number) << text.toStdString();
    EXPECT_EQ(text.section(' ', 1), "Command1_Click");
    EXPECT_EQ(boxes.calls()[0].title, msgbox::applicationTitle());
  }
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 8), "欠费金额");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A failed check leaves the grid as it was.
  数据库连接 = t.db();
  w.Command1->click();
  ASSERT_EQ(w.Grid1->Rows(), 6);
  w.Text3->setText("x");
  {
    MsgBoxScript boxes;
    boxes.expect("请输入统计年月！", vbOK, "提醒");
    w.Command1->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Grid1->Rows(), 6);
}

TEST_F(PerContractWindow, SubtotalViewKeepsItsRunUntilClickedAgainAndOpensItsDetail) {
  choose();
  w.Command1->click();
  w.Check6->click();
  EXPECT_FALSE(w.Grid4->isHidden());
  ASSERT_EQ(w.Grid4->Rows(), 9);
  EXPECT_EQ(w.Grid4->TextMatrix(8, 8), "650.00");
  // A new run refills the result underneath; the view stays as it was.
  row(t.db(), "HT3", "01", "202606", "5.00");
  w.Command1->click();
  EXPECT_EQ(w.Grid1->TextMatrix(w.Grid1->Rows() - 1, 8), "655.00");
  EXPECT_FALSE(w.Grid4->isHidden());
  EXPECT_EQ(w.Grid4->TextMatrix(8, 8), "650.00");
  // Clicked off and on again, it shows the new result.
  w.Check6->click();
  w.Check6->click();
  ASSERT_EQ(w.Grid4->Rows(), 9);
  EXPECT_EQ(w.Grid4->TextMatrix(8, 8), "655.00");
  EXPECT_EQ(w.Grid4->TextMatrix(7, 8), "15.00");
  // The view's detail leaves the strip usable.
  w.Grid4_Click(6, 9);
  EXPECT_FALSE(w.Picture4->isHidden());
  EXPECT_TRUE(w.Picture1->isEnabled());
  EXPECT_EQ(w.Grid5->TextMatrix(w.Grid5->Rows() - 1, 6), "15.00");
  // A 小计 row opens nothing and is not highlighted.
  w.Command13_Click();
  w.Grid4_Click(7, 9);
  EXPECT_TRUE(w.Picture4->isHidden());
  EXPECT_EQ(w.高亮行(3), 6);
  w.Check6->setChecked(false);
  EXPECT_TRUE(w.Grid4->isHidden());
  EXPECT_EQ(w.Grid4->Rows(), 1);
}

// 显示欠费小计 before any run shows the headings alone, without total row;
// after a run the view lies over the result with its row colours, and
// unticking it shows the result again as it was.
TEST_F(PerContractWindow, SubtotalViewWithoutResultAndOverTheResult) {
  w.resize(1200, 700);
  w.show();
  QApplication::processEvents();
  user::click(w.Check6);
  EXPECT_TRUE(w.Grid4->isVisible());
  EXPECT_EQ(w.Grid4->Rows(), 1);
  user::click(w.Check6);
  EXPECT_FALSE(w.Grid4->isVisible());
  EXPECT_TRUE(w.Grid1->isVisible());

  choose();
  user::click(w.Command1);
  ASSERT_EQ(w.Grid1->Rows(), 6);
  std::vector<QStringList> before;
  for (int r = 0; r < w.Grid1->Rows(); ++r) before.push_back(w.Grid1->RowTexts(r));
  user::click(w.Check6);
  QApplication::processEvents();
  ASSERT_TRUE(w.Grid4->isVisible());
  EXPECT_EQ(w.Grid4->geometry(), w.Grid1->geometry());
  ASSERT_EQ(w.Grid4->Rows(), 9);
  const int last = w.Grid4->Rows() - 1;
  EXPECT_EQ(w.Grid4->TextMatrix(last, 0), QString::number(last));
  EXPECT_EQ(w.Grid4->TextMatrix(last, 1), "合计");
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(w.Grid4->CellBackColor(last, c), QColor(216, 221, 232)) << c;
  EXPECT_NE(w.Grid4->CellBackColor(last, 9), QColor(216, 221, 232));
  EXPECT_TRUE(w.Grid4->CellFontBold(last, 1));
  EXPECT_TRUE(w.Grid4->TextMatrix(last, 9).isEmpty());
  for (int r = 1; r < last; ++r) {
    if (w.Grid4->TextMatrix(r, 1) == "小计") {
      EXPECT_TRUE(w.Grid4->CellFontBold(r, 1)) << r;
      EXPECT_TRUE(w.Grid4->CellFontBold(r, 8)) << r;
      EXPECT_TRUE(w.Grid4->TextMatrix(r, 9).isEmpty()) << r;
      for (int c = 1; c <= 10; ++c) EXPECT_EQ(w.Grid4->CellBackColor(r, c), QColor(243, 243, 243)) << r << "," << c;
    } else {
      EXPECT_EQ(w.Grid4->CellForeColor(r, 9), QColor(0, 0, 255)) << r;
    }
  }
  user::click(w.Check6);
  EXPECT_FALSE(w.Grid4->isVisible());
  EXPECT_EQ(w.Grid4->Rows(), 1);
  ASSERT_EQ(w.Grid1->Rows(), int(before.size()));
  for (int r = 0; r < w.Grid1->Rows(); ++r) EXPECT_EQ(w.Grid1->RowTexts(r), before[size_t(r)]) << r;
}

TEST_F(PerContractWindow, ExportHandsOverTheGridOnScreen) {
  choose();
  w.Command1_Click();
  w.Command3_Click();
  struct Case { std::function<void()> setUp; std::function<void()> press; FlexGrid* grid; QString sheet, title; };
  const QString office = "01 晴廊中心";
  const Case cases[] = {
      {[] {}, [&] { w.Command5_Click(); }, w.Grid1, office + "欠费汇总清单", "表一"},
      {[&] { w.Check6->setChecked(true); }, [&] { w.Command5_Click(); }, w.Grid4, office + "欠费汇总清单", "表二"},
      {[&] { w.Grid4_Click(1, 9); }, [&] { w.Command5_Click(); }, w.Grid5, office + "欠费明细清单", "表二"},
      {[&] { w.Check6->setChecked(false); }, [&] { w.Command5_Click(); }, w.Grid1, office + "欠费汇总清单", "表一"},
      {[] {}, [&] { w.Command11_Click(); }, w.Grid2, office + "溢收情况汇总", "表一"},
      {[&] { w.Grid2_Click(1, 9); }, [&] { w.Command11_Click(); }, w.Grid6, office + "溢收明细清单", "表二"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    c.setUp();
    c.press();
    auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Grid.data(), c.grid);
    EXPECT_EQ(x->Text1[2]->text(), c.sheet);
    EXPECT_EQ(x->Text1[1]->text(), c.title);
    x->close();
  }
  // No office chosen: the list name alone.
  w.Combo1->setCurrentIndex(-1);
  w.Command11_Click();
  auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Text1[2]->text(), "溢收明细清单");
  x->close();
}

TEST_F(PerContractWindow, HighlightsOneRowPerGrid) {
  choose();
  w.Command1_Click();
  w.Command3_Click();
  w.Grid1_Click(1, 2);
  w.Grid2_Click(1, 2);
  w.Grid1_Click(3, 2);
  const auto count = [](FlexGrid* g) {
    int n = 0;
    for (int r = 1; r < g->Rows(); ++r) n += g->CellBackColor(r, 1) == QColor(208, 255, 253);
    return n;
  };
  EXPECT_EQ(count(w.Grid1), 1);
  EXPECT_EQ(count(w.Grid2), 1);
  EXPECT_EQ(w.高亮行(0), 3);
}

TEST(PerContractDemo, DemoOfficeShowsArrearsAndAdvances) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  catalog::registerWindows();
  登录测试用户();
  数据库连接 = t.db();
  {
    frm欠收与溢收汇总 w;
    w.Form_Load();
    w.resize(1280, 760);
    const int office = w.Combo1->findText("01 ", Qt::MatchStartsWith);
    ASSERT_GE(office, 0);
    w.Combo1->setCurrentIndex(office);
    w.Check1->setChecked(true);
    w.Check2->setChecked(true);
    w.Check4->setChecked(true);
    w.Text1->setText("202606");
    w.Text2->setText("2026-06-15");
    w.Command1_Click();
    int found = -1;
    for (int r = 1; r < w.Grid1->Rows(); ++r)
      if (w.Grid1->TextMatrix(r, 1) == "HT2023-0901" && w.Grid1->TextMatrix(r, 10) == "01") found = r;
    ASSERT_GT(found, 0);
    // 202312, 202405 (paid after the day), 202510, 202601; the adjusted
    // row of 202511 is no payment and stays owed here.
    EXPECT_EQ(w.Grid1->TextMatrix(found, 6), "202312-202601");
    // The stopped contract alone: its row settled in its own month and the
    // one paid on the day are left out.
    w.Check3->setChecked(true);
    w.Command1_Click();
    int stopped = -1;
    for (int r = 1; r < w.Grid1->Rows(); ++r) {
      EXPECT_NE(w.Grid1->TextMatrix(r, 1), "HT2023-0901");
      if (w.Grid1->TextMatrix(r, 1) == "HT2023-0903") stopped = r;
    }
    ASSERT_GT(stopped, 0);
    EXPECT_EQ(w.Grid1->RowTexts(stopped).mid(1, 9),
              (QStringList{"HT2023-0903", "晴廊中止示例书店", "晴廊路88号A座104", "85.5", "租金", "202602-202604", "3",
                           "9000.00", "明细"}));
    w.Check3->setChecked(false);
    w.Command1_Click();
    w.Command3_Click();
    EXPECT_GT(w.Grid2->Rows(), 2);
    w.Check6->setChecked(true);
    saveScreenshot(&w, "contract_arrears");
  }
  数据库连接 = Database();
}

TEST_F(PerContractWindow, LocatorFindsTheOfficeAndLoadsItsBuildings) {
  {
    MsgBoxScript boxes;
    boxes.expect("请输入项目关键字！");
    w.Command27->click();
    EXPECT_TRUE(boxes.done());
  }
  w.Text13->setText("中心");
  w.Command27->click();
  EXPECT_EQ(w.Combo1->currentIndex(), 0);
  EXPECT_EQ(w.List1->count(), 2);
  EXPECT_EQ(w.Command27->text(), "下一个");
  // The office's second entry is found next, and loads the same buildings.
  w.Command27->click();
  EXPECT_EQ(w.Combo1->currentIndex(), 1);
  EXPECT_EQ(w.List1->count(), 2);
  {
    MsgBoxScript boxes;
    boxes.expect("定位结束！");
    w.Command27->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Command27->text(), "定位");
}

// The building lists are emptied only once the office's buildings are read:
// a read that fails keeps the buildings shown and reports the handler.
TEST_F(PerContractWindow, FailedBuildingReadKeepsTheListsShown) {
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.List1->count(), 2);
  ASSERT_EQ(w.List2->count(), 2);
  w.List1->item(1)->setSelected(true);
  数据库连接 = Database();  // the connection is gone
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w.Combo1->setCurrentIndex(1);  // the office's second entry
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0].section(' ', 1), "Combo1_Click");
  }
  ASSERT_EQ(w.List1->count(), 2);
  EXPECT_EQ(w.List1->item(1)->text(), "中心B座");
  EXPECT_TRUE(w.List1->item(1)->isSelected());
  EXPECT_EQ(w.List2->count(), 2);
  数据库连接 = t.db();
  w.Combo1->setCurrentIndex(0);
  EXPECT_EQ(w.List1->count(), 2);
  EXPECT_TRUE(w.List1->selectedItems().isEmpty());
}

// The month, date and keyword boxes keep every character typed: the runs
// check the texts, the boxes cut nothing off.
TEST_F(PerContractWindow, BoxesKeepLongTexts) {
  w.show();
  QApplication::processEvents();
  user::type(w.Text1, "20260601");
  EXPECT_EQ(w.Text1->text(), "20260601");
  user::click(w.Option1[1]);
  user::type(w.Text3, "2026010");
  user::type(w.Text4, "202606011");
  EXPECT_EQ(w.Text3->text(), "2026010");
  EXPECT_EQ(w.Text4->text(), "202606011");
  user::type(w.Text2, "20260615000");
  EXPECT_EQ(w.Text2->text(), "20260615000");
  const QString keyword(45, QChar('a'));
  user::type(w.Text13, keyword);
  EXPECT_EQ(w.Text13->text(), keyword);
}
