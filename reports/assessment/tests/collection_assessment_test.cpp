/*
 * Checks the advance matrix and the item view against a seeded database, comparing the displayed
 * texts. The fixture seeds receivables paid from November 2025 to April 2026, and single tests add
 * rows for their own edge case before calculating. Matrix tests map the filled cells, let totals
 * write the total row and pass the map to expectMatrix. The texts tell three cases apart: "" where
 * nothing was read, "0.00" for a null sum or an empty 以后年度 cell, ".00" for a calculated zero.
 */
#include <gtest/gtest.h>

#include <map>

#include "reports/assessment/collection_assessment.h"
#include "reports/assessment/tests/assessment_fixture.h"
#include "tests/support/test_database.h"

using namespace reports::assessment;
using assessment_fixture::at;
using report_fixture::receivable;

namespace {

using Cells = std::map<std::pair<int, int>, QString>;

// Compares the whole matrix with the cells given; every other cell must be
// empty.
void expectMatrix(const 预收矩阵& m, const Cells& cells) {
  for (int r = 0; r < k矩阵行数; ++r)
    for (int c = 0; c < k矩阵列数; ++c) {
      const auto it = cells.find({r, c});
      EXPECT_EQ(m.文本[size_t(r)][size_t(c)], it == cells.end() ? QString() : it->second) << "(" << r << ", " << c << ")";
    }
}

// The total row of a matrix: the given cells, ".00" elsewhere.
void totals(Cells& cells, const Cells& nonZero) {
  // The ".00" fill must come first, since the given cells then overwrite it.
  for (int c = 0; c < k矩阵列数; ++c) cells[{k合计行, c}] = ".00";
  for (const auto& [at, text] : nonZero) cells[at] = text;
}

class Assessment : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    assessment_fixture::建立(db);
    // HT1, item 01: the rows of the example.
    receivable(db, "HT1", "01", "202605", "1000", at(2026, 2, 10));
    // Paid in its own billing month, so the matrix drops it while the item view counts it.
    receivable(db, "HT1", "01", "202603", "500", at(2026, 3, 1));
    receivable(db, "HT1", "01", "202701", "300", at(2026, 1, 15));
    // Both prior-year payments show in row 0, but for 202603 only billing months up to March enter
    // its total: the 200 counts, the 400 for June does not.
    receivable(db, "HT1", "01", "202602", "200", at(2025, 11, 20));
    receivable(db, "HT1", "01", "202606", "400", at(2025, 12, 1));
    receivable(db, "HT1", "01", "202604", "700", at(2026, 4, 2));
    // Counted nowhere for D01: unpaid, another department's contract (by
    // its first unit), a contract without units, an item not chosen.
    receivable(db, "HT1", "01", "202607", "9000");
    receivable(db, "HT3", "01", "202605", "9000", at(2026, 2, 10));
    receivable(db, "HT4", "01", "202605", "9000", at(2026, 2, 10));
    receivable(db, "HT1", "09", "202605", "9000", at(2026, 2, 10));
  }
  TestDatabase t;
};

}  // namespace

TEST_F(Assessment, MatrixRowsHoldWhatEachPeriodCollectedForLaterMonths) {
  const 预收矩阵 m = 计算预收矩阵(t.db(), {"D01", "202603", {"01"}});
  Cells cells{{{0, 1}, "200.00"},  {{0, 5}, "400.00"},   {{0, 12}, "0.00"},  {{0, 13}, "200.00"},
              {{1, 12}, "300.00"}, {{1, 13}, "300.00"},  {{2, 4}, "1000.00"}, {{2, 12}, "0.00"},
              {{2, 13}, "1000.00"}, {{3, 12}, "0.00"},   {{3, 13}, ".00"}};
  // Row 0 stays out of the total row: 1000 + 300 = 1300, without its 200.
  totals(cells, {{{13, 4}, "1000.00"}, {{13, 12}, "300.00"}, {{13, 13}, "1300.00"}});
  expectMatrix(m, cells);
}

// With January as the report month, row 0 totals column 0 and 以后年度 only, so the 200 for February
// is shown, yet the row total is ".00".
TEST_F(Assessment, JanuaryFillsTwoRowsAndTheEarlierRowCountsJanuaryAndLaterYearsOnly) {
  const 预收矩阵 m = 计算预收矩阵(t.db(), {"D01", "202601", {"01"}});
  Cells cells{{{0, 1}, "200.00"}, {{0, 5}, "400.00"}, {{0, 12}, "0.00"}, {{0, 13}, ".00"},
              {{1, 12}, "300.00"}, {{1, 13}, "300.00"}};
  totals(cells, {{{13, 12}, "300.00"}, {{13, 13}, "300.00"}});
  expectMatrix(m, cells);
}

TEST_F(Assessment, TheContractCountsUnderTheOfficeOfItsFirstUnit) {
  const 预收矩阵 m = 计算预收矩阵(t.db(), {"D02", "202603", {"01"}});
  EXPECT_EQ(m.文本[2][4], "9000.00");
  EXPECT_EQ(m.文本[k合计行][k合计列], "9000.00");
  // A department without receivables still shows its filled rows.
  const 预收矩阵 none = 计算预收矩阵(t.db(), {"D03", "202602", {"01"}});
  Cells cells{{{0, 12}, "0.00"}, {{0, 13}, ".00"}, {{1, 12}, "0.00"}, {{1, 13}, ".00"},
              {{2, 12}, "0.00"}, {{2, 13}, ".00"}};
  totals(cells, {});
  expectMatrix(none, cells);
}

TEST_F(Assessment, DecemberRunsToTheEndOfTheLastDay) {
  Database& db = t.db();
  // 15:00 on the last day counts because the cutoff is midnight of 1 January, exclusive; the 99
  // paid at that midnight falls outside.
  receivable(db, "HT2", "02", "202701", "250.50", at(2026, 12, 31, 15));
  receivable(db, "HT2", "02", "202702", "99", at(2027, 1, 1));
  receivable(db, "HT2", "02", "202612", "40", at(2026, 12, 1));  // billed for its own month
  const 预收矩阵 m = 计算预收矩阵(db, {"D01", "202612", {"02"}});
  EXPECT_EQ(m.文本[12][k以后年度列], "250.50");
  EXPECT_EQ(m.文本[12][k合计列], "250.50");
  EXPECT_EQ(m.文本[12][11], "");
  EXPECT_EQ(m.文本[k合计行][k以后年度列], "250.50");
  EXPECT_EQ(m.文本[k合计行][k合计列], "250.50");
  const std::vector<实收行> lines = 计算项目实收(db, {"D01", "202612", {"02"}}, {"物业费"});
  ASSERT_EQ(lines.size(), 2u);
  // The 40 billed for December counts here, giving 40 + 250.50 = 290.50. Period cells have no
  // fixed decimals, hence "250.5", while the line total shows two.
  EXPECT_EQ(lines[0].文本, (std::array<QString, 5>{"290.50", "", "40", "", "250.5"}));
}

TEST_F(Assessment, ItemViewSplitsTheYearsCollectionsByBillingPeriod) {
  Database& db = t.db();
  receivable(db, "HT1", "01", "202512", "150", at(2026, 1, 5));
  // Item 03 bears the name of item 01; item 02's only row has no amount.
  receivable(db, "HT2", "03", "202602", "80.25", at(2026, 2, 5));
  // ZJ_JE is left out so that SUM returns null: the period cell reads "0.00", but the line total,
  // formatted from a zero, reads ".00".
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_SKRQ) VALUES ('HT1', '02', '202601', ?)", {at(2026, 1, 10)});
  struct Case {
    const char* month;
    std::array<QString, 5> rent, fee, rent2, total;
  };
  // In March, 580.25 is 500 + 80.25, the latter from item 03. In December the 1000 for May and the
  // 700 paid in April join it: 2280.25. The 2025 payments lie before the window in both cases.
  const Case cases[] = {
      // The two items named 租金 share the first line of that name.
      {"202603",
       {"2030.25", "150", "580.25", "1000", "300"},
       {".00", "", "0.00", "", ""},
       {},
       {"2030.25", "150.00", "580.25", "1000.00", "300.00"}},
      // The whole year: nothing is left between the report month and December.
      {"202612",
       {"2730.25", "150", "2280.25", "", "300"},
       {".00", "", "0.00", "", ""},
       {},
       {"2730.25", "150.00", "2280.25", ".00", "300.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    const std::vector<实收行> lines = 计算项目实收(db, {"D01", c.month, {"01", "02", "03"}}, {"租金", "物业费", "租金"});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].名称, "租金");
    EXPECT_EQ(lines[0].文本, c.rent);
    EXPECT_EQ(lines[1].文本, c.fee);
    EXPECT_EQ(lines[2].名称, "租金");
    EXPECT_EQ(lines[2].文本, c.rent2);
    EXPECT_EQ(lines[3].名称, "合计");
    EXPECT_EQ(lines[3].文本, c.total);
  }
}

// The query returns no group for the item, so its cells are never written, while the total line
// still formats a zero in each column.
TEST_F(Assessment, AnItemWithoutCollectionsKeepsEmptyCells) {
  const std::vector<实收行> lines = 计算项目实收(t.db(), {"D01", "202603", {"02"}}, {"物业费"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].文本, (std::array<QString, 5>{}));
  EXPECT_EQ(lines[1].文本, (std::array<QString, 5>{".00", ".00", ".00", ".00", ".00"}));
}

TEST(AssessmentMonth, OnlySixDigitsWithAMonthOfTheYear) {
  for (const char* good : {"202601", "202612", "199912", "099906", "000101", "999912"})
    EXPECT_TRUE(年月合法(good)) << good;
  // The full-width digits fail since only '0' to '9' pass; "000006" fails on year 0 and "9999012"
  // on its length.
  for (const char* bad : {"202613", "202600", "000006", "20263", "2026-3", " 202603", "２０２６０３", "", "9999012"})
    EXPECT_FALSE(年月合法(QString::fromUtf8(bad))) << bad;
  TestDatabase t;
  EXPECT_THROW(计算预收矩阵(t.db(), {"D01", "202613", {"01"}}), std::invalid_argument);
  EXPECT_THROW(计算项目实收(t.db(), {"D01", "2026", {"01"}}, {"租金"}), std::invalid_argument);
}

// Any year of four digits is a report year. December 9999 still gives its
// matrix; the year's item view, which runs up to the first day of the next
// year, fails instead of counting nothing.
TEST_F(Assessment, AnyYearOfFourDigitsUpToDecember9999) {
  Database& db = t.db();
  receivable(db, "HT2", "02", "099907", "12.50", at(999, 6, 30, 9));
  receivable(db, "HT2", "02", "099906", "7", at(999, 6, 2));
  // Billed after "099912", so the 3 goes to 以后年度: 12.50 + 3 = 15.50 in the matrix, while the item
  // view also adds the 7 for June, giving 22.50.
  receivable(db, "HT2", "02", "100001", "3", at(999, 6, 3));
  const 预收矩阵 early = 计算预收矩阵(db, {"D01", "099906", {"02"}});
  EXPECT_EQ(early.文本[6][6], "12.50");
  EXPECT_EQ(early.文本[6][5], "");
  EXPECT_EQ(early.文本[6][k以后年度列], "3.00");
  EXPECT_EQ(early.文本[6][k合计列], "15.50");
  EXPECT_EQ(early.文本[k合计行][k合计列], "15.50");
  const std::vector<实收行> lines = 计算项目实收(db, {"D01", "099906", {"02"}}, {"物业费"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].文本, (std::array<QString, 5>{"22.50", "", "7", "12.5", "3"}));

  receivable(db, "HT2", "02", "999912", "5", at(9999, 11, 30, 18));
  const 预收矩阵 last = 计算预收矩阵(db, {"D01", "999912", {"02"}});
  EXPECT_EQ(last.文本[11][11], "5.00");
  EXPECT_EQ(last.文本[12][k以后年度列], "0.00");
  EXPECT_EQ(last.文本[k合计行][k合计列], "5.00");
  // The matrix can omit its upper date bound for this month, but the item view needs one and
  // throws once an item is chosen.
  EXPECT_THROW(计算项目实收(db, {"D01", "999912", {"02"}}, {"物业费"}), std::out_of_range);
}
