#include <algorithm>
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/session.h"
#include "reports/area_summary/area_summary_window.h"
#include "reports/area_summary/summary_detail.h"
#include "reports/area_summary/summary_run.h"
#include "reports/area_summary/summary_workbook.h"
#include "reports/area_summary/tests/area_fixture.h"
#include "reports/report_common.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/ui/flex_grid.h"

using namespace reports::area_summary;

namespace {

const 汇总范围 kRange{{"02", "01", "03", "01"}, {"01", "02"}};

QStringList 金额行(const FlexGrid& g, int row, 报表 k) {
  QStringList texts;
  for (int c = 首金额列(k); c <= 末金额列(k); ++c) texts << g.TextMatrix(row, c);
  return texts;
}

class AreaSummary : public ::testing::Test {
 protected:
  void SetUp() override { area_fixture::建立(t.db()); }
  std::unique_ptr<FlexGrid> run(报表 k, const 统计月份& m) {
    auto g = std::make_unique<FlexGrid>();
    布置表头(k, *g, m);
    填充汇总网格(k, *g, 计算汇总(k, t.db(), kRange, m));
    return g;
  }
  TestDatabase t;
};

}  // namespace

TEST_F(AreaSummary, MonthlyCollectionCellsInJune2024) {
  FlexGrid g;
  布置表头(报表::综合月明细, g, 统计月份::of(2024, 6));
  填充汇总网格(报表::综合月明细, g, 计算汇总(报表::综合月明细, t.db(), kRange, 统计月份::of(2024, 6)));
  ASSERT_EQ(g.Rows(), 7);  // three headings, three offices, totals
  EXPECT_EQ(g.RowTexts(3).mid(0, 2), (QStringList{"1", "[01] 中心 "}));
  EXPECT_EQ(g.TextMatrix(3, 23), "01");
  EXPECT_EQ(g.TextMatrix(4, 1), "[02] 广场 ");
  EXPECT_EQ(g.TextMatrix(5, 23), "03");
  EXPECT_EQ(金额行(g, 3, 报表::综合月明细),
            (QStringList{"800.00", "600.00", "200.00", "0.00", "0.00", "500.12", "0.00", "0.00", "0.00", "0.00",
                         "150.00", "800.00", "0.00", "0.00", "0.00", "500.12", "800.00", "600.00", "400.00",
                         "3050.12", "500.12"}));
  // Each row is added and the cell rounded: two rows of 0.0049 leave 0.00,
  // and 250.50 + 333.3333 + 210 gives 583.83 before 793.83.
  EXPECT_EQ(金额行(g, 4, 报表::综合月明细),
            (QStringList{"0.00", "0.00", "700.00", "250.50", "0.00", "0.00", "0.00", "0.00", "333.33", "210.00",
                         "0.00", "0.00", "0.00", "0.00", "0.00", "583.83", "210.00", "0.00", "120.00", "793.83",
                         "543.33"}));
  EXPECT_EQ(金额行(g, 5, 报表::综合月明细), QStringList(21, QString()));  // no receivable rows
  EXPECT_EQ(g.RowTexts(6).mid(0, 2), (QStringList{"4", "合计"}));
  EXPECT_EQ(g.TextMatrix(6, 23), "");
  EXPECT_EQ(金额行(g, 6, 报表::综合月明细),
            (QStringList{"800.00", "600.00", "900.00", "250.50", "0.00", "500.12", "0.00", "0.00", "333.33",
                         "210.00", "150.00", "800.00", "0.00", "0.00", "0.00", "1083.95", "1010.00", "600.00",
                         "520.00", "3843.95", "1043.45"}));
}

TEST_F(AreaSummary, ContractPositionCellsInJune2024) {
  const auto gRun = run(报表::明细汇总, 统计月份::of(2024, 6));
  const FlexGrid& g = *gRun;
  ASSERT_EQ(g.Rows(), 7);
  EXPECT_EQ(g.TextMatrix(3, 18), "01");
  EXPECT_EQ(金额行(g, 3, 报表::明细汇总),
            (QStringList{"1200.00", "1000.00", "200.00", "0.00", "1450.12", "0.00", "1200.13", "800.13", "300.01",
                         "400.00", "950.00", "2150.13", "400.00", "600.00", "0.00", "600.00"}));
  EXPECT_EQ(金额行(g, 4, 报表::明细汇总),
            (QStringList{"700.00", "0.00", "700.00", "250.50", "543.33", "0.00", "583.83", "583.83", "0.00", "0.00",
                         "210.00", "913.83", "0.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(金额行(g, 5, 报表::明细汇总), QStringList(16, QString()));
  EXPECT_EQ(金额行(g, 6, 报表::明细汇总),
            (QStringList{"1900.00", "1000.00", "900.00", "250.50", "1993.45", "0.00", "1783.96", "1383.96",
                         "300.01", "400.00", "1160.00", "3063.96", "400.00", "600.00", "0.00", "600.00"}));
}

// Each row is added and the cell rounded to the 分 at once, in the order of
// billing month, dates and amount: halves carry, and a negative row ahead of
// two halves keeps the cell at -0.01 where the exact sum is 0.
TEST(AreaSummaryRounding, EveryAdditionIsRounded) {
  const 统计月份 m = 统计月份::of(2024, 6);
  struct Case {
    std::vector<std::pair<const char*, int>> rows;  // amount, count, in the statement's order
    const char* cell;
  };
  const std::vector<Case> cases{
      {{{"0.005", 2}}, "0.02"},                    // 0.01, then 0.015 -> 0.02 (once: 0.01)
      {{{"-0.01", 1}, {"0.005", 2}}, "-0.01"},     // -0.005 -> -0.01 twice (once: 0.00)
      {{{"-0.005", 1}, {"0.005", 1}}, "-0.01"},    // -0.01, then -0.005 -> -0.01 (once: 0.00)
      {{{"0.0049", 3}}, "0.00"},                   // never reaches half a 分 (once: 0.01)
      {{{"100.005", 1}, {"-100", 1}}, "0.01"},     // 100.01 - 100
  };
  for (const Case& c : cases) {
    std::vector<Money> cells(size_t(列数(报表::综合月明细)), Money());
    for (const auto& [amount, count] : c.rows) {
      应收值 v;
      v.CNY = "202406";  // billed and not paid: 本年度欠收合计 (col 20) takes it
      v.ZJ_Je = Money::parseOrZero(amount);
      累加(报表::综合月明细, cells, v, count, m);
    }
    EXPECT_EQ(cells[20].toString2(), c.cell) << c.rows.front().first;
  }
}

// Many alike rows are added in runs; the result is that of adding them one
// at a time, whatever the signs and the crossing of zero.
TEST(AreaSummaryRounding, RunsOfAlikeRowsMatchOneAtATime) {
  for (const char* start : {"0", "1.23", "-1.23", "0.01", "-0.01", "5000"}) {
    for (const char* share : {"0.005", "-0.005", "0.0049", "-0.0051", "1.2345", "-1.2345", "-0.015", "333.3333"}) {
      for (int count : {1, 2, 3, 7, 250, 5000}) {
        Money one = Money::parseOrZero(start);
        for (int i = 0; i < count; ++i) one = (one + Money::parseOrZero(share)).rounded(2);
        EXPECT_EQ(reports::逐行累加(Money::parseOrZero(start), Money::parseOrZero(share), count), one)
            << start << " + " << count << " x " << share;
      }
    }
  }
}

// The run takes the rows in that order on either engine: the negative row
// first, then the two halves, alike rows counted together.
TEST_F(AreaSummary, RunRoundsEveryRowInTheStatementOrder) {
  using namespace report_fixture;
  const qint64 b = building(t.db(), "03", "3", "空楼3号");
  contract(t.db(), "HT9", "戊公司", "03", {unit(t.db(), b, "301")});
  area_fixture::应收(t.db(), "HT9", "01", "202406", "0.005");
  area_fixture::应收(t.db(), "HT9", "01", "202406", "-0.01");
  area_fixture::应收(t.db(), "HT9", "02", "202406", "0.005");
  for (报表 k : {报表::综合月明细, 报表::明细汇总}) {
    const auto g = run(k, 统计月份::of(2024, 6));
    ASSERT_EQ(g->TextMatrix(5, 列数(k) - 1), "03");
    // 本年度欠收合计; 截止日合同应收 and 当年合同可收.
    for (int c : k == 报表::综合月明细 ? std::vector<int>{20} : std::vector<int>{8, 13})
      EXPECT_EQ(g->TextMatrix(5, c), "-0.01") << c;
  }
}

// Whatever the month, the totals line adds the project cells as they show,
// and the split columns hold on every line.
TEST_F(AreaSummary, TotalsAddTheShownCellsInEveryMonth) {
  for (const 统计月份& m : {统计月份::of(2024, 1), 统计月份::of(2024, 6), 统计月份::of(2024, 12), 统计月份::of(2025, 1)}) {
    for (报表 k : {报表::综合月明细, 报表::明细汇总}) {
      const auto gRun = run(k, m);
  const FlexGrid& g = *gRun;
      const int totals = g.Rows() - 1;
      for (int c = 首金额列(k); c <= 末金额列(k); ++c) {
        Money sum;
        for (int r = 3; r < totals; ++r) sum += Money::parseOrZero(g.TextMatrix(r, c));
        EXPECT_EQ(g.TextMatrix(totals, c), sum.toString2()) << m.S.toStdString() << " col " << c;
      }
      if (k == 报表::明细汇总)
        for (int r = 3; r <= totals; ++r) {
          if (g.TextMatrix(r, 2).isEmpty()) continue;
          const auto v = [&](int c) { return Money::parseOrZero(g.TextMatrix(r, c)); };
          EXPECT_EQ(v(4), v(2) - v(3)) << m.S.toStdString() << " row " << r;
          EXPECT_EQ(v(11), v(8) - v(9)) << m.S.toStdString() << " row " << r;
        }
    }
  }
}

TEST(AreaSummaryHeadings, FollowTheReportMonth) {
  struct Case {
    int year, month;
    QString prior, months0, ytd, rest, later, owed, total, thisMonth;
  } cases[] = {
      {2024, 6, "2023年", " 2024年月收入", "2024年1-6月实收合计", "2024年7-12月实收合计", "2025年及以后年度已预收合计",
       "2024年欠收合计", "至2024年收入总计", "2024年06月实收"},
      {2024, 12, "2023年", " 2024年月收入", "2024年1-12月实收合计", "2024年实收合计", "2025年及以后年度已预收合计",
       "2024年欠收合计", "至2024年收入总计", "2024年12月实收"},
      {2025, 1, "2024年", " 2025年月收入", "2025年1-1月实收合计", "2025年2-12月实收合计", "2026年及以后年度已预收合计",
       "2025年欠收合计", "至2025年收入总计", "2025年01月实收"},
  };
  for (const Case& c : cases) {
    FlexGrid g;
    布置表头(报表::综合月明细, g, 统计月份::of(c.year, c.month));
    ASSERT_EQ(g.Cols(), 24);
    EXPECT_EQ(g.FixedRows(), 3);
    EXPECT_EQ(g.FixedCols(), 2);
    for (int col : {2, 3, 4}) EXPECT_EQ(g.TextMatrix(0, col), c.prior);
    EXPECT_EQ(QStringList({g.TextMatrix(1, 2), g.TextMatrix(1, 3), g.TextMatrix(1, 4)}),
              (QStringList{"实收", "预收", "欠收"}));
    EXPECT_EQ(g.TextMatrix(0, 5), c.months0);
    EXPECT_EQ(g.TextMatrix(0, 6), c.months0.mid(1));
    EXPECT_EQ(g.TextMatrix(1, 5), "1月");
    EXPECT_EQ(g.TextMatrix(1, 16), "12月");
    const QStringList tail{c.ytd, c.rest, c.later, c.owed, c.total};
    for (int i = 0; i < tail.size(); ++i) {
      EXPECT_EQ(g.TextMatrix(0, 17 + i), tail[i]);
      EXPECT_EQ(g.TextMatrix(1, 17 + i), tail[i]);
    }
    EXPECT_EQ(g.TextMatrix(0, 22), " " + c.thisMonth);
    EXPECT_EQ(g.TextMatrix(1, 22), c.thisMonth);
    EXPECT_EQ(g.TextMatrix(2, 22), "[22]");
    EXPECT_EQ(g.ColWidth(23), 0);
    // One width for every amount column, long headings or not.
    for (int col = 3; col <= 22; ++col) EXPECT_EQ(g.ColWidth(col), g.ColWidth(2)) << col;

    FlexGrid b;
    布置表头(报表::明细汇总, b, 统计月份::of(c.year, c.month));
    const QString y = QString::number(c.year), ny = QString::number(c.year + 1);
    ASSERT_EQ(b.Cols(), 19);
    EXPECT_EQ(b.TextMatrix(1, 5), "预收" + y + "年度");
    EXPECT_EQ(b.TextMatrix(0, 6), " " + y + "年");
    EXPECT_EQ(b.TextMatrix(0, 7), y + "年");
    EXPECT_EQ(b.TextMatrix(0, 14), y + "年");
    EXPECT_EQ(b.TextMatrix(1, 15), "预收" + ny + "年度");
    EXPECT_EQ(b.TextMatrix(1, 17), ny + "合同预计可收");
    // The number row labels four columns with their formulas.
    EXPECT_EQ(b.TextMatrix(2, 4), "[4]=[2]-[3]");
    EXPECT_EQ(b.TextMatrix(2, 5), "[5]");
    EXPECT_EQ(b.TextMatrix(2, 6), "[6]=[7]+[9]+[12]+[15]-[5]-[10]");
    EXPECT_EQ(b.TextMatrix(2, 11), "[11]=[8]-[9]");
    EXPECT_EQ(b.TextMatrix(2, 14), "[14]=[13]-[9]-[12]");
    EXPECT_GT(b.ColWidth(6), b.ColWidth(7));  // wide enough for its formula
    for (int col = 3; col <= 17; ++col) {
      if (col == 6) continue;
      EXPECT_EQ(b.ColWidth(col), b.ColWidth(2)) << col;
    }
    EXPECT_EQ(b.ColWidth(18), 0);
  }
}

namespace {

// The amount a detail list totals to: its first totals line; for the cash
// column, which lists payments and then refunds, the balance of the two
// (no balance line when there was no refund).
QString 列表合计(const FlexGrid& g, bool cash) {
  for (int r = 1; cash && r < g.Rows(); ++r)
    if (g.TextMatrix(r, 1) == "余额") return g.TextMatrix(r, 5);
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 1) == "合计") return g.TextMatrix(r, 5);
  return "none";
}

}  // namespace

// A list takes its rows by the billing and paid months alone; where the
// column's calculator asks nothing more, the list adds up to its cell.
TEST_F(AreaSummary, ListsOfColumnsThatAskNothingMoreAddUpToTheirCells) {
  const std::map<报表, std::vector<int>> shared{{报表::综合月明细, {3, 4, 20}},
                                               {报表::明细汇总, {2, 3, 4, 6, 8, 9, 11, 13, 17}}};
  for (const 统计月份& m : {统计月份::of(2024, 6), 统计月份::of(2024, 12), 统计月份::of(2025, 1)}) {
    for (报表 k : {报表::综合月明细, 报表::明细汇总}) {
      const auto gRun = run(k, m);
      const FlexGrid& g = *gRun;
      for (int r = 3; r < g.Rows() - 1; ++r) {
        const QString office = g.TextMatrix(r, 列数(k) - 1);
        for (int c : shared.at(k)) {
          FlexGrid list;
          list.setFormatString(明细表格式());
          const 明细列表 rows = 读取明细(k, t.db(), office, kRange.收费项目, c, m, false);
          填充明细网格(k, list, rows);
          const QString cell = g.TextMatrix(r, c).isEmpty() ? "0.00" : g.TextMatrix(r, c);
          // The list adds the exact amounts and rounds once; the cell rounds
          // at every row, so the two agree unless a listed amount has
          // fractions of a 分, each of which may move the cell by up to 0.01.
          const Money listed = Money::parseOrZero(列表合计(list, k == 报表::明细汇总 && c == 6));
          const Money shown = Money::parseOrZero(cell);
          const auto 有厘 = [](const std::vector<明细行>& rows) {
            int n = 0;
            for (const 明细行& row : rows) n += row.金额.rounded(2) != row.金额;
            return n;
          };
          const int fractions = 有厘(rows.主行) + 有厘(rows.退款行);
          EXPECT_LE((listed - shown).abs(), Money::fromRaw(100).mul(fractions))
              << m.S.toStdString() << " office " << office.toStdString() << " col " << c;
          if (fractions == 0) {
            EXPECT_EQ(listed, shown) << m.S.toStdString() << " office " << office.toStdString() << " col " << c;
          }
        }
      }
    }
  }
}

// Rows a cell leaves out for a refund, a settlement or a missing payment are
// listed when their billing and paid (or refund) months are in the period;
// every row shows its own amount.
TEST_F(AreaSummary, ListsTakeRowsByTheirBillingAndPaidMonthsOnly) {
  struct Case {
    const char* name;
    报表 kind;
    const char* office;
    int year, month, col;
    QStringList months;  // billing months listed, in list order (by item, then month)
  };
  const Case cases[] = {
      {"paid by the year end; a refund alone lists nothing", 报表::综合月明细, "01", 2024, 6, 2, {"202312"}},
      {"collected by S, the refunded row too", 报表::综合月明细, "01", 2024, 6, 21,
       {"202312", "202403", "202409", "202404", "202408", "202502"}},
      {"prepaid this year, the settled row too", 报表::综合月明细, "01", 2024, 6, 18, {"202409", "202408"}},
      {"April paid, refunded since", 报表::综合月明细, "01", 2024, 6, 8, {"202404"}},
      {"refunded in the year without a payment", 报表::明细汇总, "01", 2023, 12, 10, {"202311"}},
      {"unpaid this year, the settled row too", 报表::明细汇总, "02", 2024, 6, 14, {"202412"}},
      {"paid before the year", 报表::明细汇总, "02", 2024, 6, 5, {"202401"}},
  };
  for (const Case& c : cases) {
    const 明细列表 list = 读取明细(c.kind, t.db(), c.office, {"01", "02"}, c.col, 统计月份::of(c.year, c.month), false);
    QStringList months;
    for (const 明细行& r : list.主行) {
      months << r.CNY;
      EXPECT_FALSE(r.金额.isNegative()) << c.name;
    }
    EXPECT_EQ(months, c.months) << c.name;
  }
}

TEST_F(AreaSummary, CashColumnListsPaymentsThenRefundsWithTheBalance) {
  FlexGrid g;
  g.setFormatString(明细表格式());
  填充明细网格(报表::明细汇总, g, 读取明细(报表::明细汇总, t.db(), "01", {"01", "02"}, 6, 统计月份::of(2024, 6), true));
  // Payments of 2024 to June by month: 202403, 202404 (refunded), 202408, 202409.
  ASSERT_EQ(g.Rows(), 1 + 4 + 1 + 1 + 1 + 1);
  EXPECT_EQ(g.ColTexts(3).mid(1, 4), (QStringList{"202403", "202404", "202408", "202409"}));
  EXPECT_EQ(g.TextMatrix(2, 6), "2024-04-10");
  EXPECT_EQ(g.TextMatrix(2, 10), "");  // a payment line shows no refund
  EXPECT_EQ(g.RowTexts(5).mid(0, 7),
            (QStringList{"5", "合计", "合计", "合计", "合计", "1750.13", "1750.13"}));
  EXPECT_EQ(g.TextMatrix(5, 10), "0.00");
  EXPECT_EQ(g.TextMatrix(6, 3), "202404");
  EXPECT_EQ(g.TextMatrix(6, 6), "");
  EXPECT_EQ(g.TextMatrix(6, 10), "2024-06-15");
  EXPECT_EQ(g.RowTexts(7).mid(5), (QStringList{"300.01", "0.00", "0.00", "0.00", "0.00", "300.01"}));
  EXPECT_EQ(g.RowTexts(8).mid(0, 7), (QStringList{"8", "余额", "余额", "余额", "余额", "1450.12", "1450.12"}));
  EXPECT_EQ(g.CellBackColor(2, 3), QColor(224, 224, 224));
  EXPECT_NE(g.CellBackColor(5, 3), QColor(224, 224, 224));

  // Without refunds: an empty refund part and no balance.
  填充明细网格(报表::明细汇总, g, 读取明细(报表::明细汇总, t.db(), "02", {"01", "02"}, 6, 统计月份::of(2024, 6), true));
  ASSERT_EQ(g.Rows(), 1 + 4 + 1 + 1);
  EXPECT_EQ(g.TextMatrix(5, 5), "543.34");
  EXPECT_EQ(g.RowTexts(6).mid(1), (QStringList{"合计", "合计", "合计", "合计", "0.00", "0.00", "0.00", "0.00",
                                                "0.00", "0.00"}));
}

// A new list starts from the heading row: a row at the place of the
// previous list's totals row does not merge its equal cells across.
TEST_F(AreaSummary, ANewDetailListKeepsNoMergingOfThePreviousTotalsRows) {
  FlexGrid g;
  g.setFormatString(明细表格式());
  填充明细网格(报表::明细汇总, g, 读取明细(报表::明细汇总, t.db(), "02", {"01", "02"}, 6, 统计月份::of(2024, 6), true));
  ASSERT_EQ(g.TextMatrix(6, 1), "合计");
  ASSERT_TRUE(g.MergeRow(6));
  填充明细网格(报表::明细汇总, g, 读取明细(报表::明细汇总, t.db(), "01", {"01", "02"}, 6, 统计月份::of(2024, 6), true));
  ASSERT_EQ(g.TextMatrix(6, 3), "202404");  // a refund line now
  EXPECT_FALSE(g.MergeRow(6));
  for (int r : {5, 7, 8}) EXPECT_TRUE(g.MergeRow(r)) << r;
  for (int r : {1, 2, 3, 4}) EXPECT_FALSE(g.MergeRow(r)) << r;
}

TEST_F(AreaSummary, DetailLinesShowTheContractAndFollowTheOrder) {
  // Office 02 in the order of item, then month: HT2 (unit 201) before HT3 (unit 202).
  const 明细列表 byItem =
      读取明细(报表::明细汇总, t.db(), "02", {"01", "02"}, 13, 统计月份::of(2024, 6), false);
  QStringList seen;
  for (const 明细行& r : byItem.主行) seen << r.对方单位 + r.CNY + r.XM;
  EXPECT_EQ(seen, (QStringList{"乙公司202401租金", "乙公司202412租金", "乙公司202406物业费", "丙公司202405租金",
                               "丙公司202407租金", "丙公司202405物业费"}));
  EXPECT_EQ(byItem.主行[3].建筑面积, "50.00");  // both units of the contract
  EXPECT_EQ(byItem.主行[0].座落, "乙公司座落");
  const 明细列表 byMonth = 读取明细(报表::明细汇总, t.db(), "02", {"01", "02"}, 13, 统计月份::of(2024, 6), true);
  seen.clear();
  for (const 明细行& r : byMonth.主行) seen << r.CNY + r.XM;
  EXPECT_EQ(seen, (QStringList{"202401租金", "202406物业费", "202412租金", "202405租金", "202405物业费", "202407租金"}));
  // December: nothing is billed after the report month within the year.
  EXPECT_TRUE(读取明细(报表::综合月明细, t.db(), "01", {"01", "02"}, 18, 统计月份::of(2024, 12), false).主行.empty());
}

TEST_F(AreaSummary, DetailDatesShowTheirTimeOfDayOnlyWhenTheyHaveOne) {
  area_fixture::应收(t.db(), "HT2", "01", "202001", "10", QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30)),
                     area_fixture::on(2024, 4, 1));
  const 明细列表 all = 读取明细(报表::综合月明细, t.db(), "02", {"01", "02"}, 0, 统计月份::of(2024, 6), false);
  const auto it = std::find_if(all.主行.begin(), all.主行.end(), [](const 明细行& r) { return r.CNY == "202001"; });
  ASSERT_NE(it, all.主行.end());
  EXPECT_EQ(it->收款日期, "2024-03-05 10:15:30");
  EXPECT_EQ(it->退款日期, "2024-04-01");
}

TEST_F(AreaSummary, WorkbookSheetsAreReplacedOrAppended) {
  QTemporaryDir dir;
  const QString path = dir.filePath("汇总.xlsx");
  const 统计月份 june = 统计月份::of(2024, 6);
  const auto gRun = run(报表::综合月明细, june);
  const FlexGrid& g = *gRun;
  QString error;
  ASSERT_TRUE(写入汇总工作簿(报表::综合月明细, path, g, june, "租金、物业费", &error)) << error.toStdString();
  const auto read = [&] {
    office::SheetReader r;
    EXPECT_TRUE(r.open(path, &error)) << error.toStdString();
    return r;
  };
  {
    const office::SheetReader r = read();
    // A new workbook holds the spreadsheet's default sheet before the report's.
    ASSERT_EQ(r.sheetNames(), (QStringList{"Sheet1", "2024年06月汇总表"}));
    const office::ReadSheet& s = r.sheet(1);
    EXPECT_EQ(s.text(1, 0), "明细汇总表");
    EXPECT_EQ(s.text(2, 0), "(收费类别：租金、物业费)");
    EXPECT_EQ(s.text(3, 0), "2024年06月");
    EXPECT_EQ(s.text(5, 18), "2024年7月-12月已预收合计");
    EXPECT_EQ(s.text(5, 20), "2024 年欠收合计");
    EXPECT_EQ(s.text(6, 5), "1月");
    EXPECT_EQ(s.text(7, 22), "[22]");
    EXPECT_EQ(s.number(8, 0).value_or(-1), 1.0);
    EXPECT_EQ(s.text(8, 1), "[01] 中心 ");
    EXPECT_EQ(s.number(8, 21).value_or(-1), 3050.12);
    // Numbers in the general format: no decimals of their own.
    EXPECT_EQ(QStringList({s.text(8, 0), s.text(8, 2), s.text(8, 5)}), (QStringList{"1", "800", "0"}));
    EXPECT_EQ(s.text(11, 1), "合计");
    EXPECT_EQ(s.number(11, 22).value_or(-1), 1043.45);
    EXPECT_EQ(s.text(12, 0), "说明： ");
    ASSERT_TRUE(s.mergeAt(12, 5).has_value());
    EXPECT_EQ(s.mergeAt(12, 5)->lastCol, 22);
    EXPECT_EQ(s.text(13, 1), "经理：");
    EXPECT_EQ(s.text(13, 11), "审核：");
    EXPECT_EQ(s.text(13, 18), "制表：");
    // Font sizes: the title 18, the headings and the lines 9, the explanation
    // 7.5 and the sign-off 10.5.
    const auto size = [&](int row, int col) {
      const office::ReadCell* c = s.cell(row, col);
      return c ? c->style.fontSize.value_or(0) : 0.0;
    };
    EXPECT_EQ(size(1, 0), 18);
    EXPECT_EQ(size(5, 0), 9);
    EXPECT_EQ(size(7, 22), 9);
    EXPECT_EQ(size(9, 21), 9);
    EXPECT_EQ(size(12, 0), 7.5);
    EXPECT_EQ(size(13, 1), 10.5);
  }
  // December names the column as the grid does; the same month replaces its
  // sheet, another report's sheet is appended.
  const 统计月份 december = 统计月份::of(2024, 12);
  const auto dRun = run(报表::综合月明细, december);
  const FlexGrid& d = *dRun;
  ASSERT_TRUE(写入汇总工作簿(报表::综合月明细, path, d, december, "租金", &error)) << error.toStdString();
  ASSERT_TRUE(写入汇总工作簿(报表::综合月明细, path, d, december, "租金", &error)) << error.toStdString();
  const auto bRun = run(报表::明细汇总, june);
  const FlexGrid& b = *bRun;
  ASSERT_TRUE(写入汇总工作簿(报表::明细汇总, path, b, june, "租金", &error)) << error.toStdString();
  {
    const office::SheetReader r = read();
    EXPECT_EQ(r.sheetNames(), (QStringList{"Sheet1", "2024年06月汇总表", "2024年12月汇总表", "2024年06月明细汇总表"}));
    EXPECT_EQ(r.sheet(1).text(2, 0), "(收费类别：租金、物业费)");  // untouched
    EXPECT_EQ(r.sheet(2).text(5, 18), "2024年实收合计");
    const office::ReadSheet& s = r.sheet(3);
    EXPECT_EQ(s.text(5, 2), "以前年度");
    EXPECT_EQ(s.text(6, 5), "预收2024年");
    EXPECT_EQ(s.text(7, 6), "[6]=[7]+[9]+[12]+[15]-[5]-[10]");
    EXPECT_EQ(s.text(7, 13), "[13]");
    EXPECT_EQ(s.text(7, 14), "[14]=[13]-[9]-[12]");
    // Every number goes in as a number shown with two decimals, the serial
    // too; names and the totals row's caption as they are.
    EXPECT_EQ(s.number(8, 6).value_or(-1), 1450.12);
    EXPECT_EQ(s.number(8, 0).value_or(-1), 1);
    EXPECT_EQ(s.text(8, 1), b.TextMatrix(3, 1));
    EXPECT_EQ(s.text(11, 1), "合计");
    EXPECT_EQ(s.text(13, 2), "经理：");
    EXPECT_EQ(s.text(13, 7), "审核：");
    EXPECT_EQ(s.text(13, 13), "制表：");
  }
  // A grid without lines below its headings: the explanation right under
  // the column numbers, the sign-off below it.
  {
    FlexGrid empty;
    empty.setCols(19);
    empty.setRows(3);
    const QString emptyPath = dir.filePath("空.xlsx");
    ASSERT_TRUE(写入汇总工作簿(报表::明细汇总, emptyPath, empty, june, QString(), &error)) << error.toStdString();
    office::SheetReader r;
    ASSERT_TRUE(r.open(emptyPath, &error)) << error.toStdString();
    const office::ReadSheet& s = r.sheet(1);
    EXPECT_EQ(s.text(2, 0), "(收费类别：)");
    EXPECT_EQ(s.text(7, 17), "[17]");
    EXPECT_EQ(s.text(8, 0), "说明： ");
    EXPECT_EQ(s.text(9, 2), "经理：");
    EXPECT_EQ(s.text(9, 13), "制表：");
    EXPECT_TRUE(s.text(10, 2).isEmpty());
  }
  // A file that is not a workbook is reported and left as it is.
  const QString bad = dir.filePath("坏.xlsx");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
  }
  EXPECT_FALSE(写入汇总工作簿(报表::综合月明细, bad, g, june, "租金", &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("not a workbook"));
}

TEST_F(AreaSummary, ARowWithoutBillingMonthIsListedOnlyWhereThePaidMonthAloneDecides) {
  // Office 01, paid in 2023, no billing month.
  area_fixture::应收(t.db(), "HT1", "01", QString(), "77", area_fixture::on(2023, 5, 2));
  t.db().exec("UPDATE WYZJ SET ZJ_CNY = NULL WHERE ZJ_JE = 77");
  const 统计月份 june = 统计月份::of(2024, 6);
  auto listed = [&](报表 k, int col) {
    int n = 0;
    for (const 明细行& r : 读取明细(k, t.db(), "01", {"01", "02"}, col, june, false).主行) n += r.金额 == Money::parseOrZero("77");
    return n;
  };
  EXPECT_EQ(listed(报表::综合月明细, 2), 0);   // billed by the year before: unknown
  EXPECT_EQ(listed(报表::综合月明细, 21), 1);  // collected by June, any billing month
  EXPECT_EQ(listed(报表::综合月明细, 0), 1);   // no period at all
  EXPECT_EQ(listed(报表::明细汇总, 2), 0);
  EXPECT_EQ(listed(报表::明细汇总, 3), 0);
}
