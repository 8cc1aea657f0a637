#include <gtest/gtest.h>

#include "reports/monthly_c/report_c.h"
#include "reports/monthly_c/tests/fixture.h"
#include "toolkit/db/database.h"

using namespace reports::monthly_c;
using namespace monthly_c_test;

namespace {

using Cells = std::vector<std::pair<int, const char*>>;

void expectCells(const 报表行& l, const Cells& cells, const std::string& what) {
  for (const auto& [c, text] : cells) EXPECT_EQ(l.文本(c), QString::fromUtf8(text)) << what << " [" << c << "]";
}

// The figures of the six rows in one group, worked by hand.
const Cells kSixRows = {
    {2, "1469.00"},   {3, "0.00"},     {4, "2034.00"},  {5, "1272.00"},  {6, "3306.00"},  {7, "1000.00"},
    {8, "0.00"},      {9, "200.00"},   {10, "0.00"},    {11, "207.00"},  {12, "1407.00"}, {13, "339.00"},
    {14, "1130.00"},  {15, "1300.00"}, {16, "311.00"},  {17, "200.00"},  {18, "0.00"},    {19, "91.15%"},
    {20, "63.91%"},   {21, "15.72%"},  {22, "39.32%"},  {23, "6.05%"},   {24, "45.37%"},  {25, "734.00"},
    {26, "1072.00"},  {27, "1806.00"}, {28, "2500.00"}, {29, "311.00"},  {30, "2811.00"}, {31, "0.00"},
    {32, "200.00"},   {33, "130.00"},
};

TEST(MonthlyCAccumulation, OneGroupEveryColumn) {
  TestDatabase t;
  insertRows(t.db(), sixRows("G", "G"));
  报表表格 grid;
  grid.添加("G", "一组");
  统计New(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 1);
  expectCells(grid.行(0), kSixRows, "one group");
  EXPECT_EQ(grid.行(0).文本(1), "一组");
  EXPECT_EQ(grid.行(0).文本(34), "G");
}

// Split over two groups, each total cell is the sum of the rows' cells and
// the rates come from those sums: the same figures as in one group.
TEST(MonthlyCAccumulation, TotalOfTwoGroupsIsTheSumOfTheirRows) {
  TestDatabase t;
  insertRows(t.db(), sixRows("G1", "G2"));
  报表表格 grid;
  grid.添加("G1", "一组");
  grid.添加("G2", "二组");
  统计New(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 2);
  expectCells(grid.行(0), {{2, "1130.00"}, {4, "1695.00"}, {5, "1060.00"}, {12, "1195.00"}, {19, "88.50%"}}, "G1");
  expectCells(grid.行(1), {{2, "339.00"}, {5, "212.00"}, {12, "212.00"}, {14, "1130.00"}, {19, "100.00%"}}, "G2");
  const 报表行 total = 合计行(grid);
  expectCells(total, kSixRows, "total");
  for (int c : {2, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 28, 29, 30, 32, 33})
    EXPECT_EQ(total.金额(c), grid.行(0).金额(c).rounded(2) + grid.行(1).金额(c).rounded(2)) << c;
}

// An advance paid in the month: its gross amount in [10], its tax in [11],
// and [12] grows by the gross amount once.
TEST(MonthlyCAccumulation, AdvanceTaxCountedOnceInTheMonthsTotal) {
  TestDatabase t;
  auto rows = sixRows("G", "G");
  rows.push_back({"G", "202609", "1130", "1000", "2026-06-12"});  // G
  insertRows(t.db(), rows);
  报表表格 grid;
  统计New(t.db(), kByContract, june(), grid);
  expectCells(grid.行(0), {{10, "1130.00"}, {11, "337.00"}, {12, "2537.00"}, {14, "2260.00"}}, "with an advance");
}

// Three rows of 0.004 leave 0.00 (the cell is rounded to the 分 after every
// row, so each 0.004 is lost); a Null net counts 0 in the net columns and
// its whole amount as tax.
TEST(MonthlyCAccumulation, EveryRowRoundedAndNullNet) {
  TestDatabase t;
  insertRows(t.db(), {{"S", "202606", "0.004", "0.004", "2026-06-01"},
                      {"S", "202606", "0.004", "0.004", "2026-06-02"},
                      {"S", "202606", "0.004", "0.004", "2026-06-03"},
                      {"N", "202606", "113", nullptr, "2026-06-03"}});
  报表表格 grid;
  统计New(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 2);
  expectCells(grid.行(grid.查找("S")), {{2, "0.00"}, {7, "0.00"}, {11, "0.00"}, {15, "0.00"}, {28, "0.00"}}, "S");
  expectCells(grid.行(grid.查找("N")),
              {{2, "113.00"}, {7, "0.00"}, {11, "113.00"}, {12, "113.00"}, {15, "0.00"}, {16, "113.00"},
               {28, "0.00"}, {29, "113.00"}, {30, "113.00"}},
              "N");
}

// Each row is added and the cell rounded in the order of billing month and
// amounts, whatever order the statement gives: -0.01 first, then two halves
// that each round back to -0.01 (the exact sum, 0.00, never shows); halves
// alone carry.
TEST(MonthlyCAccumulation, EveryRowIsRoundedInAFixedOrder) {
  TestDatabase t;
  insertRows(t.db(), {{"M", "202606", "0.005", "0.005"},
                      {"M", "202606", "-0.01", "-0.01"},
                      {"M", "202606", "0.005", "0.005"},
                      {"H", "202606", "0.005", "0.005"},
                      {"H", "202606", "0.005", "0.005"},
                      {"H", "202606", "0.005", "0.005"}});
  报表表格 grid;
  统计New(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 2);
  expectCells(grid.行(grid.查找("M")), {{2, "-0.01"}, {33, "-0.01"}, {19, "0.00%"}}, "M");
  expectCells(grid.行(grid.查找("H")), {{2, "0.03"}, {6, "0.03"}, {33, "0.03"}}, "H");  // exact 0.015 shows 0.02
}

// Rows of one key in two runs fill one line; a key without a line gets its
// own, named by its DZ; a key listed twice fills only its first line; of the
// lines without rows only the grid's last (current when the pass begins)
// gets its rates.
TEST(MonthlyCAccumulation, LinesFoundByKey) {
  TestDatabase t;
  insertRows(t.db(), {{"K1", "202606", "100", "100"},
                      {"K2", "202606", "200", "200"},
                      {"K1", "202606", "300", "300"},
                      {"K9", "202606", "50", "50"}});
  报表表格 grid;
  grid.添加("K1", "一");
  grid.添加("K2", "二");
  grid.添加("K1", "一(重)");
  grid.添加("K3", "三");
  统计New(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 5);
  EXPECT_EQ(grid.行(0).文本(2), "400.00");
  EXPECT_EQ(grid.行(1).文本(2), "200.00");
  EXPECT_EQ(grid.行(2).文本(2), "");
  EXPECT_EQ(grid.行(2).文本(19), "");
  EXPECT_EQ(grid.行(2).文本(27), "");
  EXPECT_EQ(grid.行(3).文本(2), "");
  EXPECT_EQ(grid.行(3).文本(19), "—");
  EXPECT_EQ(grid.行(3).文本(27), "0.00");
  EXPECT_EQ(grid.行(4).键, "K9");
  EXPECT_EQ(grid.行(4).名称, "名K9");
  EXPECT_EQ(grid.行(4).文本(2), "50.00");
  EXPECT_EQ(grid.行(4).文本(19), "0.00%");
  EXPECT_EQ(合计行(grid).文本(2), "650.00");
}

// The 合计 line: with lines but no amounts its sums read 0.00; without
// lines they stay empty; its rates are "—" and its arrears 0.00 either way.
TEST(MonthlyCAccumulation, TotalLineOfEmptyLines) {
  报表表格 grid;
  grid.添加("A", "甲");
  grid.添加("B", "乙");
  const 报表行 some = 合计行(grid);
  const 报表行 none = 合计行(报表表格());
  for (int c : {2, 7, 12, 18, 28, 33}) {
    EXPECT_EQ(some.文本(c), "0.00") << c;
    EXPECT_EQ(none.文本(c), "") << c;
  }
  for (const 报表行* l : {&some, &none}) {
    EXPECT_EQ(l->文本(19), "—");
    EXPECT_EQ(l->文本(27), "0.00");
  }
}

QStringList texts(const 报表表格& grid) {
  QStringList out;
  for (const 报表行& l : grid.全部())
    for (int c = 1; c < kColumns; ++c) out << l.文本(c);
  return out;
}

// A row the report cannot read, or a failing statement: an exception, and
// the grid as it was before the run (no partial figures).
TEST(MonthlyCAccumulation, FailureLeavesTheGridAsItWas) {
  TestDatabase t;
  insertRows(t.db(), sixRows("G", "G"));
  const struct {
    const char* what;
    QString sql;
    bool readError;
  } cases[] = {
      {"Null billing month",
       QString(kByContract.sql).replace("ZJ_CNY,", "CASE WHEN ZJ_JE > 1000 THEN NULL ELSE ZJ_CNY END AS ZJ_CNY,"),
       true},
      {"Null amount", QString(kByContract.sql).replace("ZJ_JE,", "CASE WHEN ZJ_JE > 1000 THEN NULL ELSE ZJ_JE END AS ZJ_JE,"),
       true},
      {"bad statement", "SELECT BZ FROM 无此表", false},
  };
  for (const auto& c : cases) {
    报表表格 grid;
    grid.添加("G", "一组");
    统计New(t.db(), kByContract, june(), grid);
    const QStringList before = texts(grid);
    if (c.readError)
      EXPECT_THROW(统计New(t.db(), {c.sql, {}}, june(), grid), 报表错误) << c.what;
    else
      EXPECT_THROW(统计New(t.db(), {c.sql, {}}, june(), grid), DbError) << c.what;
    EXPECT_EQ(texts(grid), before) << c.what;
    EXPECT_EQ(grid.行数(), 1) << c.what;
  }
}

// No limit on the number of lines (the old grid stopped at 32,767).
TEST(MonthlyCAccumulation, MoreLinesThanASixteenBitRowNumber) {
  TestDatabase t;
  t.db().exec(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, GYD) "
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
      "SELECT 'K' || CAST(i AS VARCHAR(10)), '01', '202606', 2, 1, '01' FROM n");
  报表表格 grid;
  统计New(t.db(), kByContract, june(), grid);
  ASSERT_EQ(grid.行数(), 33000);
  EXPECT_EQ(合计行(grid).文本(2), "66000.00");
  EXPECT_EQ(grid.行(grid.查找("K32999")).文本(19), "0.00%");
}

// The statement runs without a time-out; the connection's own is put back.
TEST(MonthlyCAccumulation, TimeOutRestoredAndProgressReported) {
  TestDatabase t;
  insertRows(t.db(), sixRows("G", "G"));
  t.db().setStatementTimeout(17);
  报表表格 grid;
  QStringList statuses;
  统计New(t.db(), kByContract, june(), grid, [&](const QString& s, int, int) {
    if (statuses.isEmpty() || statuses.last() != s) statuses << s;
  });
  EXPECT_EQ(t.db().statementTimeout(), 17);
  EXPECT_EQ(statuses, QStringList({"正在从数据库获得数据,稍等...", "正在统计,稍等..."}));
  statuses.clear();
  报表表格 empty;
  统计New(t.db(), {"SELECT * FROM (" + kByContract.sql + ") t WHERE 1 = 0", {}}, june(), empty,
        [&](const QString& s, int, int) { statuses << s; });
  EXPECT_EQ(statuses.last(), "统计完成");
  EXPECT_EQ(empty.行数(), 0);
}

}  // namespace
