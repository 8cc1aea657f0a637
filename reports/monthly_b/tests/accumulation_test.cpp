#include <gtest/gtest.h>

#include <QDateTime>

#include "reports/monthly_b/accumulation.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_b;

namespace {

QVariant day(const char* d) {
  if (!*d) return {};
  return QDateTime(QDate::fromString(QString::fromLatin1(d), "yyyy-MM-dd"), QTime(0, 0));
}

struct Row {
  const char* key;
  const char* cny;
  const char* je;
  const char* sk = "";
  const char* tk = "";
  const char* jz = "";
  const char* tz = "";
  const char* bd = "";
};

void insertRows(Database& db, const std::vector<Row>& rows) {
  for (const Row& r : rows)
    插入测试应收行(db, r.cny,
                   {{"合同编号", r.key}, {"ZJ_JE", r.je}, {"ZJ_SKRQ", day(r.sk)}, {"ZJ_TKRQ", day(r.tk)},
                    {"ZJ_JZRQ", day(r.jz)}, {"ZJ_TZRQ", day(r.tz)}, {"ZJ_BDRQ", day(r.bd)}});
}

// The receivable rows of the fixture keyed by contract, in the order written.
const 报表语句 kByContract{
    "SELECT 合同编号 AS BZ, '名' || 合同编号 AS DZ, ZJ_CNY, ZJ_JE, ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_SKRQ, ZJ_TKRQ "
    "FROM WYZJ ORDER BY ZJ_ID",
    {}};

报表月份 march() { return *报表月份::of("202403"); }

// Expected texts of columns [2]..[27].
using Texts = std::array<const char*, 26>;

void expectLine(const 报表行& l, const Texts& t, const std::string& what) {
  for (int c = 2; c <= 27; ++c)
    EXPECT_EQ(l.文本(c), QString::fromUtf8(t[size_t(c - 2)])) << what << " [" << c << "]";
}

// Three groups, every cell worked by hand for March 2024. G1 and G2 have
// lines before the pass; G3 has none and gets its own. Each cell is rounded
// to the 分 after every row: G1's three rows of 0.3333 give 0.33, 0.66 and
// 0.99 (not their exact sum 0.9999 shown 1.00).
TEST(MonthlyBAccumulation, LinesWithDerivedColumnsAndRates) {
  TestDatabase t;
  insertRows(t.db(), {
                         {"G1", "202403", "0.3333"},
                         {"G2", "202402", "100", "2024-01-10", "2024-03-05"},
                         {"G1", "202403", "0.3333"},
                         {"G1", "202403", "0.3333", "2024-03-10"},
                         {"G1", "202402", "200", "2024-03-05"},
                         {"G3", "202403", "100"},
                         {"G1", "202311", "300"},
                         {"G1", "202405", "50", "2024-03-02"},
                         {"G2", "202403", "80", "2024-02-20"},
                         {"G2", "202310", "40", "2023-12-05", "2024-02-03"},
                         {"G2", "202401", "30", "2024-03-01"},
                         {"G3", "202403", "150", "2024-03-10", "", "2024-02-01"},
                     });
  报表表格 grid;
  grid.添加("G1", "一组");
  grid.添加("G2", "二组");
  统计New(t.db(), kByContract, march(), grid);
  ASSERT_EQ(grid.行数(), 3);
  expectLine(grid.行(0),
             {"0.99", "0.00", "200.99", "300.00", "500.99", "0.33", "200.00", "0.00", "50.00", "250.33", "0.00",
              "50.00", "200.33", "0.00", "0.00", "33.33%", "99.67%", "0.00%", "39.99%", "0.66", "300.00", "300.66",
              "250.33", "0.00", "200.00", "0.66"},
             "G1");
  expectLine(grid.行(1),
             {"80.00", "0.00", "210.00", "0.00", "210.00", "0.00", "-70.00", "0.00", "0.00", "-70.00", "80.00",
              "0.00", "110.00", "0.00", "40.00", "100.00%", "52.38%", "—", "52.38%", "100.00", "0.00", "100.00",
              "70.00", "0.00", "-70.00", "0.00"},
             "G2");
  EXPECT_EQ(grid.行(2).键, "G3");
  EXPECT_EQ(grid.行(2).名称, "名G3");
  expectLine(grid.行(2),
             {"100.00", "0.00", "100.00", "0.00", "100.00", "150.00", "0.00", "0.00", "0.00", "150.00", "0.00",
              "0.00", "150.00", "0.00", "0.00", "150.00%", "150.00%", "—", "150.00%", "-50.00", "0.00", "-50.00",
              "150.00", "0.00", "0.00", "-50.00"},
             "G3");
}

// The 合计 line sums the lines as shown; its rates are the ratios of the totals.
TEST(MonthlyBAccumulation, TotalLine) {
  TestDatabase t;
  insertRows(t.db(), {{"A", "202403", "0.3333", "2024-03-10"},
                      {"A", "202403", "0.3333"},
                      {"B", "202403", "0.3333"},
                      {"B", "202403", "0.3333"},
                      {"B", "202402", "10", "2024-03-05"},
                      {"C", "202311", "7.005", "2024-03-01"}});
  报表表格 grid;
  统计New(t.db(), kByContract, march(), grid);
  const 报表行 total = 合计行(grid);
  EXPECT_EQ(total.名称, "合计");
  for (int c = 2; c <= 27; ++c) {
    if (c >= 17 && c <= 23) continue;  // rates and arrears come from the totals
    Money sum;
    for (const auto& l : grid.全部()) sum += Money::parseOrZero(l.文本(c));
    EXPECT_EQ(total.文本(c), sum.toString2()) << c;
  }
  // 0.66 + 0.66 as shown (each line rounds at every row), not 1.3332 rounded
  EXPECT_EQ(total.文本(2), "1.32");
  EXPECT_EQ(total.文本(9), "7.01");
  auto shown = [&](int c) { return Money::parseOrZero(total.文本(c)); };
  EXPECT_EQ(total.文本(17), 比率文本(shown(7) + shown(12), shown(2)));
  EXPECT_EQ(total.文本(18), 比率文本(shown(14), shown(4)));
  EXPECT_EQ(total.文本(19), 比率文本(shown(15), shown(5)));
  EXPECT_EQ(total.文本(20), 比率文本(shown(14) + shown(15), shown(6)));
  EXPECT_EQ(total.文本(21), (shown(4) - shown(14)).toString2());
  EXPECT_EQ(total.文本(22), (shown(5) - shown(15)).toString2());
  EXPECT_EQ(total.文本(23), (shown(21) + shown(22)).toString2());
}

// A line of a key no row has keeps its cells empty and gets no rates, except
// the grid's last line (the one current when a pass begins), which the first
// change of key completes: "—" rates and 0.00 arrears. A second pass adds
// into the same lines; the keys compare exactly.
TEST(MonthlyBAccumulation, SecondPassAddsAndKeysAreExact) {
  TestDatabase t;
  insertRows(t.db(), {{"K", "202403", "10"}, {"k", "202403", "1"}});
  报表表格 grid;
  grid.添加("none", "无");
  grid.添加("K", "大");
  grid.添加("stray", "末");
  统计New(t.db(), kByContract, march(), grid);
  统计New(t.db(), kByContract, march(), grid);
  ASSERT_EQ(grid.行数(), 4);
  EXPECT_EQ(grid.行(1).文本(2), "20.00");
  EXPECT_EQ(grid.行(3).键, "k");
  EXPECT_EQ(grid.行(3).文本(2), "2.00");
  for (int c = 2; c <= 27; ++c) EXPECT_EQ(grid.行(0).文本(c), "") << c;
  for (int c = 2; c <= 27; ++c) {
    const char* want = c >= 17 && c <= 20 ? "—" : (c >= 21 && c <= 23 ? "0.00" : "");
    EXPECT_EQ(grid.行(2).文本(c), QString::fromUtf8(want)) << c;
  }
  // A statement without rows completes nothing.
  报表表格 empty;
  empty.添加("stray", "末");
  统计New(t.db(), {"SELECT * FROM (" + kByContract.sql + ") t WHERE 1 = 0", {}}, march(), empty);
  EXPECT_EQ(empty.行(0).文本(17), "");
}

// Each row is added and the cell rounded in the order of billing month and
// amount, whatever order the statement gives: -0.01 first, then two halves
// that each round back to -0.01 (the exact sum, 0.00, never shows); halves
// alone carry.
TEST(MonthlyBAccumulation, EveryRowIsRoundedInAFixedOrder) {
  TestDatabase t;
  insertRows(t.db(), {{"M", "202403", "0.005"}, {"M", "202403", "-0.01"}, {"M", "202403", "0.005"},
                      {"H", "202403", "0.005"}, {"H", "202403", "0.005"}, {"H", "202403", "0.005"},
                      {"W", "202402", "0.005"}, {"W", "202402", "0.005"}, {"W", "202403", "-0.01"}});
  报表表格 grid;
  统计New(t.db(), kByContract, march(), grid);
  ASSERT_EQ(grid.行数(), 3);
  // Rows in whole 分 come first in a key, whatever their month: -0.01, then
  // the two halves of February (by month first it would read 0.01).
  EXPECT_EQ(grid.行(grid.查找("W")).文本(4), "-0.01");
  const 报表行& m = grid.行(grid.查找("M"));
  EXPECT_EQ(m.文本(2), "-0.01");   // 当月应收
  EXPECT_EQ(m.文本(27), "-0.01");  // 当月欠收 = [2] − [7] − [12]
  EXPECT_EQ(m.文本(17), "0.00%");
  const 报表行& h = grid.行(grid.查找("H"));
  EXPECT_EQ(h.文本(2), "0.03");  // 0.01, 0.02, 0.03 (exact: 0.015 shown 0.02)
}

// The bar runs over the report's lines, one step per line reached, the
// line a key without one gets included; it ends full.
// The bar counts receivable rows out of 5000, alike rows read together
// counting each.
TEST(MonthlyBAccumulation, ProgressOverTheRows) {
  TestDatabase t;
  insertRows(t.db(), {{"K2", "202403", "1"},
                      {"K9", "202403", "1"},
                      {"K1", "202403", "1"},
                      {"K2", "202402", "1"},
                      {"K1", "202401", "1"},
                      {"K1", "202403", "1"}});
  报表表格 grid;
  grid.添加("K1", "一");
  grid.添加("K2", "二");
  grid.添加("K3", "三");
  std::vector<std::pair<int, int>> steps;
  统计New(t.db(), kByContract, march(), grid, [&](const QString& s, int value, int maximum) {
    if (s == "正在统计,稍等...") steps.emplace_back(value, maximum);
  });
  EXPECT_EQ(steps,
            (std::vector<std::pair<int, int>>{{0, 5000}, {1, 5000}, {3, 5000}, {4, 5000}, {5, 5000}, {6, 5000}}));
}

TEST(MonthlyBAccumulation, EmptyStatementChangesNothing) {
  TestDatabase t;
  报表表格 grid;
  grid.添加("G1", "一组");
  QStringList statuses;
  统计New(t.db(), kByContract, march(), grid, [&](const QString& s, int, int) { statuses << s; });
  EXPECT_EQ(statuses.last(), "统计完成");
  EXPECT_EQ(grid.行数(), 1);
  EXPECT_EQ(grid.行(0).文本(2), "");
  EXPECT_EQ(grid.行(0).文本(17), "");
}

TEST(MonthlyBAccumulation, RowWithoutAmountEndsThePass) {
  TestDatabase t;
  insertRows(t.db(), {{"G1", "202403", "10"}});
  const 报表语句 st{
      "SELECT 合同编号 AS BZ, 合同编号 AS DZ, ZJ_CNY, CASE WHEN ZJ_JE > 0 THEN NULL ELSE ZJ_JE END AS ZJ_JE, "
      "ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_SKRQ, ZJ_TKRQ FROM WYZJ",
      {}};
  报表表格 grid;
  EXPECT_THROW(统计New(t.db(), st, march(), grid), 报表错误);
  EXPECT_THROW(统计(t.db(), st, march(), grid), 报表错误);
}

TEST(MonthlyBAccumulation, Rates) {
  struct R {
    const char* num;
    const char* base;
    const char* text;
  };
  for (const R& r : {R{"1", "3", "33.33%"}, R{"2", "3", "66.67%"}, R{"0.12345", "1", "12.35%"}, R{"3", "2", "150.00%"},
                     R{"-1", "4", "-25.00%"}, R{"1", "-8", "-12.50%"}, R{"5", "0", "—"}, R{"0", "5", "0.00%"},
                     R{"0.0001", "0.0003", "33.33%"}})
    EXPECT_EQ(比率文本(Money::parseOrZero(r.num), Money::parseOrZero(r.base)), QString::fromUtf8(r.text))
        << r.num << "/" << r.base;
}

}  // namespace
