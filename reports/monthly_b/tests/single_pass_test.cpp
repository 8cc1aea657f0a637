/*
 * Runs the single pass 统计 and the calculator pass 统计New over the same rows and holds their cells
 * to each other, or to expected texts where the two part ways. The database tests insert rows,
 * read them through kRows into a 报表表格 and check the finished lines; Entries needs no database and
 * hands one row at a time to 单遍累加. The remaining tests fix what depends on row order: runs of a
 * key, a line left open before the pass, and rounding after each entry.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <map>

#include "reports/monthly_b/accumulation.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_b;

namespace {

// An empty string gives an invalid QVariant, so a case can leave a date out; otherwise the value
// is midnight of that day.
QVariant day(const char* d) {
  if (!*d) return {};
  return QDateTime(QDate::fromString(QString::fromLatin1(d), "yyyy-MM-dd"), QTime(0, 0));
}

// Filled by position, and every member is a string, so two swapped dates still compile. cny is a
// yyyyMM month; the five after it are yyyy-MM-dd dates or empty.
struct Row {
  const char* key;
  const char* cny;
  const char* sk;
  const char* tk;
  const char* jz;
  const char* tz;
  const char* bd;
};

// A cell as a number would read it: an amount never written reads 0.00.
QString cell(const 报表行& l, int col) { return col >= 17 && col <= 20 ? l.文本(col) : l.金额(col).toString2(); }

// Ordered by ZJ_ID, not by key, so equal keys stay apart when another key lies between them, which
// KeyInTwoRuns needs. 合同编号 serves as both BZ and DZ, so 键 and 名称 match there.
const 报表语句 kRows{
    "SELECT 合同编号 AS BZ, 合同编号 AS DZ, ZJ_CNY, ZJ_JE, ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_SKRQ, ZJ_TKRQ "
    "FROM WYZJ ORDER BY ZJ_ID",
    {}};

// One row of 100.00 per case, March 2024: the cells where the single pass
// and the calculator pass differ; every other summed column must agree.
struct Case {
  const char* what;
  Row row;
  // Column index to expected text. A column in neither map must agree between the passes; a listed
  // one is held to its text even where both passes give the same, as with -100.00 in column 3 of
  // the adjusted case.
  std::map<int, const char*> single;  // 统计
  std::map<int, const char*> byCalc;  // 统计New
};

const std::vector<Case> kCases = {
    {"plain, billed and paid in the month", {"P", "202403", "2024-03-10", "", "", "", ""}, {}, {}},
    {"plain, billed later, paid in the month", {"P", "202405", "2024-03-10", "", "", "", ""}, {}, {}},
    {"plain, billed in the month, paid before", {"P", "202403", "2024-02-10", "", "", "", ""}, {}, {}},
    {"adjusted in the month, settled in its billing month",
     {"A", "202402", "", "", "2024-02-10", "2024-03-05", ""},
     {{3, "-100.00"}, {4, "-100.00"}, {6, "-100.00"}, {18, "0.00%"}, {20, "0.00%"}, {21, "-100.00"}, {23, "-100.00"}},
     {{3, "-100.00"}, {4, "0.00"}, {6, "0.00"}, {18, "—"}, {20, "—"}, {21, "0.00"}, {23, "0.00"}}},
    {"correction in the month, billed for the month", {"R", "202403", "", "", "", "", "2024-03-08"},
     {{2, "0.00"}, {3, "100.00"}, {17, "—"}},
     {{2, "100.00"}, {3, "0.00"}, {17, "0.00%"}}},
    {"correction in the month, billed later", {"R", "202405", "", "", "", "", "2024-03-08"},
     {{6, "100.00"}, {20, "0.00%"}},
     {{6, "0.00"}, {20, "—"}}},
    {"other row: only a settlement date, paid in the month", {"O", "202403", "2024-03-10", "", "2024-02-01", "", ""},
     {{7, "0.00"}, {11, "0.00"}, {14, "0.00"}, {17, "—"}, {21, "0.00"}, {23, "0.00"}},
     {{7, "100.00"}, {11, "100.00"}, {14, "100.00"}, {17, "—"}, {21, "-100.00"}, {23, "-100.00"}}},
    {"old row paid last year, refunded in the month", {"T", "202310", "2023-12-05", "2024-03-03", "", "", ""},
     {{11, "0.00"}}, {{11, "-100.00"}}},
    {"old row paid this year, refunded in the month", {"T", "202310", "2024-01-05", "2024-03-03", "", "", ""},
     {{11, "0.00"}, {15, "100.00"}, {16, "100.00"}, {19, "100.00%"}, {20, "100.00%"}, {22, "0.00"}, {23, "0.00"}},
     {{11, "-100.00"}, {15, "0.00"}, {16, "0.00"}, {19, "0.00%"}, {20, "0.00%"}, {22, "100.00"}, {23, "100.00"}}},
};

TEST(MonthlyBSinglePass, AgainstTheCalculatorPass) {
  const 报表月份 m = *报表月份::of("202403");
  for (const Case& c : kCases) {
    TestDatabase t;
    const Row& r = c.row;
    插入测试应收行(t.db(), r.cny,
                   {{"合同编号", r.key}, {"ZJ_JE", "100"}, {"ZJ_SKRQ", day(r.sk)}, {"ZJ_TKRQ", day(r.tk)},
                    {"ZJ_JZRQ", day(r.jz)}, {"ZJ_TZRQ", day(r.tz)}, {"ZJ_BDRQ", day(r.bd)}});
    报表表格 single, calc;
    统计(t.db(), kRows, m, single);
    统计New(t.db(), kRows, m, calc);
    // ASSERT, not EXPECT, because 行(0) below needs a line to refer to. A failure ends the whole
    // test, later cases included.
    ASSERT_EQ(single.行数(), 1) << c.what;
    ASSERT_EQ(calc.行数(), 1) << c.what;
    const 报表行& s = single.行(0);
    const 报表行& n = calc.行(0);
    for (int col = 2; col <= 25; ++col) {
      const auto si = c.single.find(col);
      const auto ni = c.byCalc.find(col);
      if (si != c.single.end()) { EXPECT_EQ(cell(s, col), QString::fromUtf8(si->second)) << c.what << " 统计 [" << col << "]"; }
      if (ni != c.byCalc.end()) { EXPECT_EQ(cell(n, col), QString::fromUtf8(ni->second)) << c.what << " 统计New [" << col << "]"; }
      if (si == c.single.end() && ni == c.byCalc.end()) {
        // Through cell, an amount that one pass never wrote equals a 0.00 from the other; columns
        // 17 to 20 are compared as plain text, where blank and — differ.
        EXPECT_EQ(cell(s, col), cell(n, col)) << c.what << " [" << col << "]";
      }
    }
    EXPECT_EQ(s.文本(26), "") << c.what;
    EXPECT_EQ(s.文本(27), "") << c.what;
  }
}

// The direct entries of some rows, against the hand-worked cells.
TEST(MonthlyBSinglePass, Entries) {
  // plus and minus list the columns that gain or lose the amount; a summed column in neither must
  // stay zero. The refunded old row expects 12.34 in 16 and -12.34 in 9 and 24.
  struct E {
    const char* what;
    Row row;
    std::vector<int> plus, minus;
  };
  const std::vector<E> cases = {
      {"plain billed and paid in the month", {"k", "202403", "2024-03-10", "", "", "", ""}, {2, 4, 6, 7, 11, 14, 24}, {}},
      {"plain billed in the month, paid before", {"k", "202403", "2024-02-10", "", "", "", ""}, {2, 4, 6, 12, 14, 24}, {}},
      {"plain billed later, paid in the month", {"k", "202405", "2024-03-10", "", "", "", ""}, {10, 11, 13, 24}, {}},
      {"plain billed and paid before the year", {"k", "202310", "2023-11-10", "", "", "", ""}, {}, {}},
      {"adjusted in the month", {"k", "202402", "", "", "2024-02-10", "2024-03-05", ""}, {}, {3, 4, 6}},
      {"correction in the month", {"k", "202403", "", "", "", "", "2024-03-08"}, {3, 4, 6}, {}},
      {"correction of a later month", {"k", "202405", "", "", "", "", "2024-03-08"}, {6}, {}},
      {"only settled, paid in the year", {"k", "202402", "2024-02-10", "", "2024-02-01", "", ""}, {24}, {}},
      {"old row refunded in the month", {"k", "202310", "2023-12-05", "2024-03-03", "", "", ""}, {16}, {9, 24}},
      {"adjusted, settled in its month, paid: overpaid", {"k", "202403", "2024-03-10", "", "2024-03-01", "2024-04-05", ""},
       {2, 4, 6, 7, 11, 14, 24, 25}, {}},
  };
  const 报表月份 m = *报表月份::of("202403");
  // 17 to 23 are left out: 单遍累加 runs alone here, and derived cells such as 18 and 21 are filled
  // when a line is completed.
  const QList<int> summed{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 24, 25};
  for (const E& e : cases) {
    应收参数 r;
    r.CNY = e.row.cny;
    r.ZJ_Je = Money::parseOrZero("12.34");
    r.P = 日期月(e.row.sk);
    r.K = 日期月(e.row.tk);
    r.S = 日期月(e.row.jz);
    r.A = 日期月(e.row.tz);
    r.R = 日期月(e.row.bd);
    报表行 l;
    单遍累加(l, r, m);
    for (int col : summed) {
      Money want;
      if (std::count(e.plus.begin(), e.plus.end(), col)) want += r.ZJ_Je;
      if (std::count(e.minus.begin(), e.minus.end(), col)) want -= r.ZJ_Je;
      EXPECT_EQ(l.金额(col), want) << e.what << " [" << col << "]";
    }
  }
}

// A key in two runs of rows gets two lines in the single pass, one by the
// calculators; serial numbers follow the lines.
TEST(MonthlyBSinglePass, KeyInTwoRuns) {
  TestDatabase t;
  for (const char* k : {"K1", "K2", "K1"}) 插入测试应收行(t.db(), "202403", {{"合同编号", k}, {"ZJ_JE", "10"}});
  const 报表月份 m = *报表月份::of("202403");
  报表表格 single, calc;
  统计(t.db(), kRows, m, single);
  统计New(t.db(), kRows, m, calc);
  ASSERT_EQ(single.行数(), 3);
  EXPECT_EQ(single.行(0).键, "K1");
  EXPECT_EQ(single.行(2).键, "K1");
  EXPECT_EQ(single.行(2).名称, "K1");
  // 序号 takes the zero-based line index, so the third line is numbered 3.
  EXPECT_EQ(报表表格::序号(2), "3");
  EXPECT_EQ(single.行(0).文本(2), "10.00");
  EXPECT_EQ(single.行(2).文本(2), "10.00");
  EXPECT_EQ(single.行(0).文本(17), "0.00%");
  ASSERT_EQ(calc.行数(), 2);
  EXPECT_EQ(calc.行(calc.查找("K1")).文本(2), "20.00");
  报表表格 none;
  QString last;
  // The wrapped statement keeps the columns but yields no rows; the closing message must still
  // arrive.
  统计(t.db(), {"SELECT * FROM (" + kRows.sql + ") x WHERE 1 = 0", {}}, m, none,
       [&](const QString& s, int, int) { last = s; });
  EXPECT_EQ(none.行数(), 0);
  EXPECT_EQ(last, "统计完成");
}

// A pass with rows completes the line that was current when it began, as
// its first change of key does; a pass without rows leaves it alone.
TEST(MonthlyBSinglePass, FirstChangeCompletesTheLineBefore) {
  TestDatabase t;
  插入测试应收行(t.db(), "202403", {{"合同编号", "K1"}, {"ZJ_JE", "10"}});
  const 报表月份 m = *报表月份::of("202403");
  // Columns 4 and 14 are set but the derived cells are not, so text in 18 or 21 shows that a pass
  // completed the line.
  auto gridWithOpenLine = [] {
    报表表格 g;
    const int i = g.添加("OLD", "OLD");
    g.行(i).置(4, Money::parseOrZero("50"));
    g.行(i).置(14, Money::parseOrZero("20"));
    return g;
  };
  报表表格 none = gridWithOpenLine();
  统计(t.db(), {"SELECT * FROM (" + kRows.sql + ") x WHERE 1 = 0", {}}, m, none);
  EXPECT_EQ(none.行(0).文本(18), "");
  EXPECT_EQ(none.行(0).文本(21), "");

  报表表格 grid = gridWithOpenLine();
  统计(t.db(), kRows, m, grid);
  ASSERT_EQ(grid.行数(), 2);
  // Column 2 was never written, so the ratio in 17 has no divisor; 18 is 20 / 50 and 21 is 50 -
  // 20.
  EXPECT_EQ(grid.行(0).文本(17), "—");
  EXPECT_EQ(grid.行(0).文本(18), "40.00%");
  EXPECT_EQ(grid.行(0).文本(21), "30.00");
  EXPECT_EQ(grid.行(0).文本(23), "30.00");
  EXPECT_EQ(grid.行(0).文本(2), "");
  EXPECT_EQ(grid.行(1).键, "K1");
  EXPECT_EQ(grid.行(1).文本(2), "10.00");
}

}  // namespace

// Every entry rounds its cell to the 分 at once, in the statement's order:
// three halves give 0.03 (their exact sum 0.015 would show 0.02), and 0.005
// after -0.01 leaves -0.01 where the other order gives 0.00.
TEST(MonthlyBSinglePass, EveryEntryIsRoundedInTheStatementOrder) {
  TestDatabase t;
  // Halves go away from zero: H runs 0.005 to 0.01, 0.015 to 0.02, 0.025 to 0.03. The M rows give
  // -0.01, then -0.005 to -0.01; the N rows give 0.01, then 0.00.
  for (const char* je : {"0.005", "0.005", "0.005"}) 插入测试应收行(t.db(), "202403", {{"合同编号", "H"}, {"ZJ_JE", je}});
  for (const char* je : {"-0.01", "0.005"}) 插入测试应收行(t.db(), "202403", {{"合同编号", "M"}, {"ZJ_JE", je}});
  for (const char* je : {"0.005", "-0.01"}) 插入测试应收行(t.db(), "202403", {{"合同编号", "N"}, {"ZJ_JE", je}});
  报表表格 grid;
  统计(t.db(), kRows, *报表月份::of("202403"), grid);
  ASSERT_EQ(grid.行数(), 3);
  EXPECT_EQ(grid.行(0).文本(2), "0.03");
  EXPECT_EQ(grid.行(1).文本(2), "-0.01");
  EXPECT_EQ(grid.行(2).文本(2), "0.00");
}
