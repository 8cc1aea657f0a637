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

  报表选择 daily(报表分组 g, QStringList scope = {}) const {
    报表选择 s = report_b_fixture::daily(g);
    s.楼室 = scope;
    return s;
  }
  报表选择 parking(停车分组 g, 统计方式 way) const { return report_b_fixture::parking(g, way, {"A", "B"}); }
  static QStringList keys(const 报表结果& r) {
    QStringList k;
    for (const 报表行& l : r.表格.全部()) k << l.键;
    return k;
  }
  单元格明细 list(const 报表选择& s, const 报表结果& r, int line, int column, 明细排序 o = 明细排序::按项目) {
    return 列出明细(t.db(), s, r.表格.行(line).键, 期初键(s, keys(r), line), column, o);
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

// In every grouping, each line's list of each drill-down column adds up to
// the line's cell, opening items included, and its lines to its 合计.
TEST_F(MonthlyBDrillDown, EveryListAddsUpToItsCell) {
  const std::vector<std::pair<const char*, 报表选择>> selections{
      {"offices", daily(报表分组::管理处)},
      {"natures", daily(报表分组::性质)},
      {"items", daily(报表分组::项目)},
      {"committees", daily(报表分组::街坊)},
      {"buildings", daily(报表分组::楼, {id(ids.b1), id(ids.b2)})},
      {"units", daily(报表分组::单元, {id(ids.u101), id(ids.u102), id(ids.u201)})},
      {"parking offices, both", parking(停车分组::管理处, 统计方式::业主和租用户)},
      {"parking offices, owners", parking(停车分组::管理处, 统计方式::业主)},
      {"parking garages, both", parking(停车分组::车库, 统计方式::业主和租用户)},
      {"parking garages, tenants", parking(停车分组::车库, 统计方式::租用户)},
      {"car owners, both", parking(停车分组::车主, 统计方式::业主和租用户)},
  };
  int nonZero = 0;
  for (const auto& [what, s] : selections) {
    const 报表结果 r = 运行报表(t.db(), s);
    ASSERT_GT(r.表格.行数(), 0) << what;
    for (int i = 0; i < r.表格.行数(); ++i) {
      for (int c = 2; c <= 27; ++c) {
        if (!有明细(c)) continue;
        const 单元格明细 m = list(s, r, i, c);
        EXPECT_EQ(m.金额合计, r.表格.行(i).金额(c)) << what << " line " << i << " [" << c << "]";
        Money sum;
        for (const 明细行& l : m.行) {
          EXPECT_FALSE(l.金额.isZero()) << what;
          sum += l.金额;
        }
        EXPECT_EQ(sum, m.金额合计) << what << " line " << i << " [" << c << "]";
        if (!m.金额合计.isZero()) ++nonZero;
      }
    }
  }
  EXPECT_GT(nonZero, 100);  // the fixture feeds most cells
}

// A refund in the month takes the row off what it adds to: it is listed
// with its amount negative, and its dates are shown.
TEST_F(MonthlyBDrillDown, RefundsListedNegative) {
  const 报表选择 s = daily(报表分组::管理处);
  const 报表结果 r = 运行报表(t.db(), s);
  const 单元格明细 m = list(s, r, 0, 8);
  EXPECT_EQ(amounts(m), (QStringList{"-50.00", "40.00"}));  // item 02: January, then February
  EXPECT_EQ(m.行[0].日期[0], "2024-01-05");
  EXPECT_EQ(m.行[0].日期[4], "2024-03-20");
  EXPECT_EQ(m.行[0].日期[1], "");
  EXPECT_EQ(m.行[0].地址, "甲公司座落 甲公司");
  EXPECT_EQ(m.行[0].项目, "租金");
  EXPECT_EQ(m.行[0].年月, "202401");
  EXPECT_EQ(m.行[0].面积, "50.00");  // HT1's one unit
  // HT2's area is that of both its units.
  const 单元格明细 month = list(s, r, 0, 2);
  ASSERT_EQ(amounts(month), (QStringList{"100.00", "200.00", "25.00"}));  // one unit: item, month, then as written
  EXPECT_EQ(month.行[1].面积, "80.00");
  EXPECT_EQ(m.金额合计.toString2(), "-10.00");
  // The date columns total the amounts of the rows whose date is set.
  EXPECT_EQ(m.日期合计[0].toString2(), "90.00");
  EXPECT_EQ(m.日期合计[4].toString2(), "50.00");
  // Parking: a registration paid in January and refunded in March.
  const 报表选择 p = parking(停车分组::车主, 统计方式::业主和租用户);
  const 报表结果 pr = 运行报表(t.db(), p);
  const int reg1 = pr.表格.查找(id(ids.reg1));
  EXPECT_EQ(amounts(list(p, pr, reg1, 8)), (QStringList{"-44.00"}));
}

// Opening items stand after the rows, marked 期初; by unit only the unit's
// first contract line has them.
TEST_F(MonthlyBDrillDown, OpeningItemsOfTheLine) {
  const 报表选择 s = daily(报表分组::管理处);
  const 报表结果 r = 运行报表(t.db(), s);
  const 单元格明细 old = list(s, r, 0, 5);
  ASSERT_FALSE(old.行.empty());
  EXPECT_EQ(old.行.back().年月, "期初");
  EXPECT_EQ(old.行.back().金额.toString2(), "60.00");
  EXPECT_EQ(old.行.back().项目, "管理费");
  // [22] = [5] - [15]: the item's 60 less the 15 received this year.
  EXPECT_EQ(list(s, r, 0, 22).行.back().金额.toString2(), "45.00");

  const 报表选择 u = daily(报表分组::单元, {id(ids.u101), id(ids.u102), id(ids.u201)});
  const 报表结果 ur = 运行报表(t.db(), u);
  const QStringList k = keys(ur);
  EXPECT_EQ(期初键(u, k, 0), id(ids.u101));
  EXPECT_EQ(期初键(u, k, 1), "");  // 101's second contract
  EXPECT_EQ(期初键(u, k, 2), id(ids.u201));
  const 单元格明细 unit201 = list(u, ur, 2, 9);
  EXPECT_EQ(amounts(unit201), (QStringList{"15.00", "10.00"}));
  EXPECT_EQ(unit201.行[1].年月, "期初");
  EXPECT_EQ(期初键(parking(停车分组::管理处, 统计方式::业主), {"01"}, 0), "");
}

// A committee line lists the owner rows it counts, under the unit address.
TEST_F(MonthlyBDrillDown, CommitteeLinesListTheirOwnerRows) {
  const 报表选择 s = daily(报表分组::街坊);
  const 报表结果 r = 运行报表(t.db(), s);
  const 单元格明细 east = list(s, r, 0, 2);
  ASSERT_EQ(east.行.size(), 2u);
  EXPECT_EQ(east.行[0].地址, "中山路1号101");
  EXPECT_EQ(east.行[1].地址, "中山路3号201");
  EXPECT_EQ(east.行[0].面积, "50.00");
  EXPECT_EQ(east.行[1].面积, "");
  EXPECT_EQ(east.金额合计.toString2(), "24.00");
  // 西街坊 has only the building of 201.
  EXPECT_EQ(amounts(list(s, r, 1, 2)), (QStringList{"13.00"}));
}

TEST_F(MonthlyBDrillDown, ParkingTexts) {
  const 报表选择 s = parking(停车分组::管理处, 统计方式::业主和租用户);
  const 报表结果 r = 运行报表(t.db(), s);
  const 单元格明细 m = list(s, r, 0, 2, 明细排序::按年月);
  QStringList places;
  for (const 明细行& l : m.行) places << l.地址;
  EXPECT_EQ(places, (QStringList{"[A] 非固定" + (id(ids.reg2) + QString(29, ' ')).left(30) + " 李二",
                                 "[A] A-01 中山路1号101室 王一 |沪A1",
                                 "[B] B-09 赵九 |沪C9 [产权人]"}));
  EXPECT_EQ(m.行[0].面积, "");
  EXPECT_EQ(m.金额合计.toString2(), "530.00");
}

// By month then item, or by item then month, within one address.
TEST_F(MonthlyBDrillDown, SortChoice) {
  const 报表选择 s = daily(报表分组::单元, {id(ids.u101)});
  const 报表结果 r = 运行报表(t.db(), s);
  ASSERT_EQ(r.表格.行(0).键, id(ids.u101) + "/" + id(ids.ht1));
  EXPECT_EQ(amounts(list(s, r, 0, 21, 明细排序::按年月)),
            (QStringList{"50.00", "-33.00", "90.00", "100.00", "25.00"}));
  EXPECT_EQ(amounts(list(s, r, 0, 21, 明细排序::按项目)),
            (QStringList{"-33.00", "100.00", "25.00", "50.00", "90.00"}));
}

TEST_F(MonthlyBDrillDown, RowWithoutAmountEndsTheList) {
  const 报表选择 s = daily(报表分组::管理处);
  const 报表结果 r = 运行报表(t.db(), s);
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_JE = 25");
  EXPECT_THROW(list(s, r, 0, 2), 报表错误);
}
