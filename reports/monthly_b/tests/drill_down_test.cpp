#include <gtest/gtest.h>

#include "reports/monthly_b/drill_down.h"
#include "reports/monthly_b/report_run.h"
#include "reports/monthly_b/tests/report_b_fixture.h"

using namespace reports::monthly_b;
using report_b_fixture::day;

namespace {

// The estate of the report tests with rows of every kind in March 2024:
// refunds, corrections, settled and adjusted rows, advances and old arrears,
// on a contract, an owner account, a registration and an owned space.
class MonthlyBDrillDown : public ::testing::Test {
 protected:
  void SetUp() override {
    ids = report_b_fixture::建立(t.db());
    row("合同编号", "HT1", "01", "202403", "25", day(2024, 2, 10), {}, {}, day(2024, 3, 15), {});
    row("合同编号", "HT1", "02", "202401", "50", day(2024, 1, 5), {}, {}, day(2024, 3, 20), {});
    row("合同编号", "HT1", "01", "202305", "60", day(2023, 6, 1), {}, {}, day(2024, 2, 1), {});
    row("合同编号", "HT1", "01", "202212", "70", day(2024, 3, 3), {}, {}, {}, {});
    row("合同编号", "HT1", "01", "202405", "80", day(2024, 3, 4), {}, {}, {}, {});
    row("合同编号", "HT1", "02", "202402", "90", {}, {}, {}, {}, day(2024, 3, 2));
    row("合同编号", "HT1", "01", "202402", "33", day(2024, 2, 2), day(2024, 1, 1), day(2024, 3, 1), {}, {});
    row("合同编号", "HT3", "02", "202311", "15", day(2024, 3, 6), {}, {}, {}, {});
    row("Zh_ID", ids.a101, "01", "202402", "17", day(2024, 3, 8), {}, {}, {}, {});
    row("Zh_ID", ids.a201, "01", "202305", "19", day(2024, 2, 8), {}, {}, {}, {});
    row("DJ_ID", ids.reg1, "06", "202401", "44", day(2024, 1, 5), {}, {}, day(2024, 3, 1), {});
    row("DJ_ID", ids.reg2, "06", "202312", "21", day(2024, 3, 11), {}, {}, {}, {});
    row("CW_ID", ids.owned, "06", "202312", "12", day(2024, 3, 2), {}, {}, {}, {});
    t.db().exec("UPDATE 室表 SET 建筑面积 = 50 WHERE S_ID = ?", {ids.u101});
    t.db().exec("UPDATE 室表 SET 建筑面积 = 30 WHERE S_ID = ?", {ids.u102});
    // The opening item of 201 also received 5 in February.
    t.db().exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) SELECT MIN(QC_ID), '5', ? FROM WYZQ", {day(2024, 2, 14)});
  }
  void row(const QString& keyColumn, const QVariant& key, const QString& item, const QString& month,
           const QString& amount, const QVariant& paid, const QVariant& settled, const QVariant& adjusted,
           const QVariant& refunded, const QVariant& corrected) {
    t.db().exec(QString("INSERT INTO WYZJ (%1, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ, "
                        "FWXZ_DH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'ZZ')")
                    .arg(keyColumn),
                {key, item, month, amount, paid, settled, adjusted, refunded, corrected});
  }
  QString id(qint64 v) const { return QString::number(v); }

  // The window's choices at a click on a line of a March 2024 run of
  // offices 01 and items 01, 02 (parking: item 06), with the month box as
  // given.
  明细选择 daily(报表分组 g, QStringList scope = {}, const QString& month = "202403") const {
    明细选择 s;
    s.种类 = 收费种类::日常;
    s.日常分组 = g;
    s.统计年月 = month;
    s.管理处 = {"01"};
    s.收费项目 = {"01", "02"};
    s.楼室 = scope;
    s.首选管理处 = "01";
    return s;
  }
  明细选择 parking(停车分组 g, const QString& first = "01") const {
    明细选择 s;
    s.种类 = 收费种类::停车;
    s.车位分组 = g;
    s.统计年月 = "202403";
    s.管理处 = {"01"};
    s.收费项目 = {"06"};
    s.首选管理处 = first;
    return s;
  }
  单元格明细 list(const 明细选择& s, const QString& key, int column, 明细排序 o = 明细排序::按项目,
                  const QString& text = {}, const QString& opening = {}) {
    return 列出明细(t.db(), s, key, text, opening, column, o);
  }
  static QStringList amounts(const 单元格明细& m) {
    QStringList out;
    for (const 明细行& l : m.行) out << l.金额.toString2();
    return out;
  }

  TestDatabase t;
  report_b_fixture::Ids ids;
};

}  // namespace

TEST(MonthlyBDrillDownColumns, TheEighteenColumns) {
  std::vector<int> with;
  for (int c = 0; c <= 28; ++c)
    if (有明细(c)) with.push_back(c);
  EXPECT_EQ(with, (std::vector<int>{2, 3, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 21, 22, 24, 25, 26, 27}));
}

// Each column lists the rows its own condition selects, with their amounts:
// office 01's contract rows of March 2024 (the owner rows are no contract's).
TEST_F(MonthlyBDrillDown, EachColumnListsTheRowsOfItsCondition) {
  const 明细选择 s = daily(报表分组::管理处);
  struct Case {
    int column;
    QStringList amounts;
  };
  const std::vector<Case> cases{
      {2, {"100.00", "200.00", "25.00"}},  // billed in March, paid or not
      {3, {"90.00"}},                      // corrected in March
      {7, {"25.00"}},                      // billed in March and refunded (not paid) in it
      {8, {"50.00", "40.00"}},             // billed this year before March, paid or refunded in it
      {9, {"70.00", "15.00"}},             // billed before the year, paid in March
      {10, {"80.00"}},                     // billed later, paid in March
      {12, {"25.00"}},                     // billed in March, paid before it
      {13, {"80.00"}},                     // billed later, paid by March
      {14, {"50.00", "33.00", "40.00", "25.00"}},
      {16, {"60.00", "50.00", "25.00"}},  // refunded this year, whatever the billing month
      {21, {"90.00", "100.00", "200.00"}},
      {22, {"30.00"}},
      {24, {"70.00", "50.00", "33.00", "40.00", "25.00", "80.00", "15.00"}},
      {25, {"33.00"}},                    // paid, settled at its billing month, adjusted by March
      {26, {"70.00", "40.00", "15.00"}},  // billed before March, paid in it
      {27, {"100.00", "200.00"}},         // billed in March, unpaid
  };
  for (const Case& c : cases) {
    const 单元格明细 m = list(s, "01", c.column, 明细排序::按年月);
    EXPECT_EQ(amounts(m), c.amounts) << "[" << c.column << "]";
    Money sum;
    for (const 明细行& l : m.行) sum += l.金额;
    EXPECT_EQ(m.金额合计, sum) << "[" << c.column << "]";
  }
  // [8]: the dates and the date totals of the rows listed.
  const 单元格明细 m = list(s, "01", 8);
  ASSERT_EQ(m.行.size(), 2u);
  EXPECT_EQ(m.行[0].日期[0], "2024-01-05");
  EXPECT_EQ(m.行[0].日期[4], "2024-03-20");
  EXPECT_EQ(m.行[0].日期[1], "");
  EXPECT_EQ(m.行[0].地址, "甲公司座落 甲公司");
  EXPECT_EQ(m.行[0].项目, "租金");
  EXPECT_EQ(m.行[0].年月, "202401");
  EXPECT_EQ(m.行[0].面积, "50.00");  // HT1's one unit
  EXPECT_EQ(m.金额合计.toString2(), "90.00");
  EXPECT_EQ(m.日期合计[0].toString2(), "90.00");
  EXPECT_EQ(m.日期合计[4].toString2(), "50.00");
  // HT2's area is that of both its units.
  const 单元格明细 unpaid = list(s, "01", 27);
  ASSERT_EQ(unpaid.行.size(), 2u);
  EXPECT_EQ(unpaid.行[1].地址.toStdString(), "乙公司座落 乙公司");
  EXPECT_EQ(unpaid.行[1].面积.toStdString(), "80.00");
  // Office 02's line lists its own contract's row alone.
  EXPECT_EQ(amounts(list(s, "02", 2)), (QStringList{"7.00"}));
}

// Parking: paid in March only, not refunded; and from January on for [14].
TEST_F(MonthlyBDrillDown, ParkingColumnsTakeNoRefunds) {
  const 明细选择 s = parking(停车分组::管理处);
  EXPECT_EQ(amounts(list(s, "01", 7)), (QStringList{"300.00"}));
  EXPECT_EQ(amounts(list(s, "01", 8)), QStringList());  // reg1's January row only refunded in March
  const 明细选择 daily管理处 = daily(报表分组::管理处);
  EXPECT_EQ(amounts(list(daily管理处, "01", 8)), (QStringList{"50.00", "40.00"}));
  EXPECT_EQ(amounts(list(s, "01", 16)), (QStringList{"44.00"}));
}

// The month box at the click decides: a month typed after the run lists
// that month's rows.
TEST_F(MonthlyBDrillDown, TheMonthAsTheBoxShowsIt) {
  EXPECT_EQ(amounts(list(daily(报表分组::管理处, {}, "202402"), "01", 2)), (QStringList{"33.00", "40.00", "90.00"}));
}

// Opening items stand after the rows, marked 期初, in [5], [9], [15] and
// [24] only; by unit a unit's line under one contract lists that
// contract's rows.
TEST_F(MonthlyBDrillDown, OpeningItemsOfTheLine) {
  const 明细选择 s = daily(报表分组::管理处);
  const 单元格明细 old = list(s, "01", 5, 明细排序::按项目, {}, "01");
  EXPECT_EQ(amounts(old), (QStringList{"70.00", "30.00", "15.00", "60.00"}));
  EXPECT_EQ(old.行.back().年月, "期初");
  EXPECT_EQ(old.行.back().项目, "管理费");
  EXPECT_EQ(old.金额合计.toString2(), "175.00");
  EXPECT_EQ(amounts(list(s, "01", 9, 明细排序::按项目, {}, "01")), (QStringList{"70.00", "15.00", "10.00"}));
  EXPECT_EQ(amounts(list(s, "01", 22, 明细排序::按项目, {}, "01")), (QStringList{"30.00"}));  // no opening items

  const 明细选择 u = daily(报表分组::单元, {id(ids.u101), id(ids.u102), id(ids.u201)});
  const QStringList k{id(ids.u101) + "/" + id(ids.ht1), id(ids.u101) + "/" + id(ids.ht2),
                      id(ids.u201) + "/" + id(ids.ht3)};
  报表选择 run = report_b_fixture::daily(报表分组::单元);
  EXPECT_EQ(期初键(run, k, 0), id(ids.u101));
  EXPECT_EQ(期初键(run, k, 1), "");  // 101's second contract
  EXPECT_EQ(期初键(run, k, 2), id(ids.u201));
  const 单元格明细 unit201 = list(u, k[2], 9, 明细排序::按项目, {}, 期初键(run, k, 2));
  EXPECT_EQ(amounts(unit201), (QStringList{"15.00", "10.00"}));
  EXPECT_EQ(unit201.行[1].年月, "期初");
  EXPECT_EQ(amounts(list(u, k[0], 27)), (QStringList{"100.00"}));  // HT1's
  EXPECT_EQ(amounts(list(u, k[1], 27)), (QStringList{"200.00"}));  // HT2's
  // After a parking run the line's key stands; daily charges chosen at the
  // click list the office's opening items under it.
  const QString afterParking = 期初键(report_b_fixture::parking(停车分组::管理处, 统计方式::业主), {"01"}, 0);
  EXPECT_EQ(afterParking, "01");
  EXPECT_EQ(amounts(list(s, "01", 9, 明细排序::按项目, {}, afterParking)), (QStringList{"70.00", "15.00", "10.00"}));
}

// A committee line lists the contract rows of its buildings, under the
// first unit's area, though its cell counts owner rows.
TEST_F(MonthlyBDrillDown, CommitteeLinesListContractRowsOfTheirBuildings) {
  const 单元格明细 east = list(daily(报表分组::街坊), id(ids.east), 2);
  EXPECT_EQ(amounts(east), (QStringList{"100.00", "200.00", "25.00"}));
  EXPECT_EQ(east.行[1].地址, "乙公司座落 乙公司");
  EXPECT_EQ(east.行[1].面积, "50.00");  // HT2's first unit alone
  // 西街坊 has only the building of 201, whose contract bills nothing in March.
  EXPECT_TRUE(list(daily(报表分组::街坊), id(ids.west), 2).行.empty());
}

TEST_F(MonthlyBDrillDown, ParkingLinesAndTexts) {
  // The registration without a fixed space has an empty space number here:
  // its row text keeps the number as it stands.
  t.db().exec("UPDATE 车位申请登记表 SET 车位编号 = '' WHERE 登记ID = ?", {ids.reg2});
  const 明细选择 owners = parking(停车分组::车主);
  const 单元格明细 reg2 = list(owners, id(ids.reg2), 2);
  ASSERT_EQ(amounts(reg2), (QStringList{"150.00"}));
  EXPECT_EQ(reg2.行[0].地址, "[A]  李二");
  EXPECT_EQ(list(owners, id(ids.reg1), 7).行.at(0).地址, "[A] A-01 中山路1号101室 王一 |沪A1");
  EXPECT_EQ(reg2.行[0].面积, "");
  // A line whose text names the owner lists the owned space's rows.
  const 单元格明细 owned =
      list(owners, k产权键前缀 + id(ids.owned), 2, 明细排序::按项目, "[B] B-09 赵九 |沪C9 [产权人]");
  ASSERT_EQ(amounts(owned), (QStringList{"80.00"}));
  EXPECT_EQ(owned.行[0].地址, "[B] B-09 赵九 |沪C9 [产权人]");
  // By office the office's line lists its registrations only.
  EXPECT_EQ(amounts(list(parking(停车分组::管理处), "01", 2)), (QStringList{"150.00", "300.00"}));
  // By garage: within the first office ticked at the click.
  EXPECT_EQ(amounts(list(parking(停车分组::车库), id(ids.garageA), 2)), (QStringList{"150.00", "300.00"}));
  EXPECT_TRUE(list(parking(停车分组::车库, "02"), id(ids.garageA), 2).行.empty());
}

// An owned space without number has no text: its list ends with the error;
// before it, with its number, it lists.
TEST_F(MonthlyBDrillDown, OwnedSpaceWithoutNumberEndsTheList) {
  const 明细选择 owners = parking(停车分组::车主);
  const QString key = k产权键前缀 + id(ids.owned);
  const QString text = "[B] B-09 赵九 |沪C9 [产权人]";
  EXPECT_EQ(amounts(list(owners, key, 2, 明细排序::按项目, text)), (QStringList{"80.00"}));
  t.db().exec("UPDATE 车位说明表 SET 车位编号 = NULL WHERE 车位编号 = 'B-09'");
  EXPECT_THROW(list(owners, key, 2, 明细排序::按项目, text), 报表错误);
}

// A registration whose space number is not set has no text of its row:
// every list that meets one of its rows ends with the error, whatever line
// was clicked; a list without such a row is not touched.
TEST_F(MonthlyBDrillDown, RegistrationWithoutNumberEndsTheList) {
  const 明细选择 owners = parking(停车分组::车主);
  EXPECT_THROW(list(owners, id(ids.reg2), 2), 报表错误);
  EXPECT_THROW(list(parking(停车分组::管理处), "01", 2), 报表错误);
  EXPECT_THROW(list(parking(停车分组::车库), id(ids.garageA), 2), 报表错误);
  EXPECT_EQ(amounts(list(owners, id(ids.reg1), 2)), (QStringList{"300.00"}));
  // [7] of the office: paid in March, so reg2's open row is not met.
  EXPECT_EQ(amounts(list(parking(停车分组::管理处), "01", 7)), (QStringList{"300.00"}));
}

// By month then item, or by item then month, within one address.
TEST_F(MonthlyBDrillDown, SortChoice) {
  const 明细选择 s = daily(报表分组::单元, {id(ids.u101)});
  const QString key = id(ids.u101) + "/" + id(ids.ht1);
  EXPECT_EQ(amounts(list(s, key, 21, 明细排序::按年月)), (QStringList{"90.00", "100.00"}));
  EXPECT_EQ(amounts(list(s, key, 21, 明细排序::按项目)), (QStringList{"100.00", "90.00"}));
}

TEST_F(MonthlyBDrillDown, RowWithoutAmountEndsTheList) {
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_JE = 25");
  EXPECT_THROW(list(daily(报表分组::管理处), "01", 2), 报表错误);
}
