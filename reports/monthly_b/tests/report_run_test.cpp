#include <gtest/gtest.h>

#include <set>

#include "common/session.h"
#include "reports/monthly_b/accumulation.h"
#include "reports/monthly_b/report_run.h"
#include "reports/monthly_b/tests/report_b_fixture.h"
#include "toolkit/ui/msgbox.h"

using namespace reports::monthly_b;
using report_b_fixture::day;
using report_b_fixture::daily;
using report_b_fixture::parking;

TEST(MonthlyBSelection, ChecksInOrder) {
  struct Case {
    const char* what;
    报表选择 s;
    std::optional<QString> message;
  };
  auto with = [](报表选择 s, auto change) {
    change(s);
    return s;
  };
  const 报表选择 ok = daily(报表分组::管理处);
  const std::vector<Case> cases{
      {"nothing ticked", with(ok, [](报表选择& s) { s.管理处.clear(); s.收费项目.clear(); s.统计年月 = "x"; }),
       "请确定小区（项目）"},
      {"a category only", with(ok, [](报表选择& s) { s.收费项目.clear(); s.统计年月 = "x"; }), "请选择收费项目!"},
      {"month 13", with(ok, [](报表选择& s) { s.统计年月 = "202413"; }), "统计年月非法"},
      {"month 00", with(ok, [](报表选择& s) { s.统计年月 = "202400"; }), "统计年月非法"},
      {"four digits", with(ok, [](报表选择& s) { s.统计年月 = "2024"; }), "统计年月非法"},
      {"not digits", with(ok, [](报表选择& s) { s.统计年月 = "2024０3"; }), "统计年月非法"},
      {"empty month", with(ok, [](报表选择& s) { s.统计年月.clear(); }), "统计年月非法"},
      {"no building", daily(报表分组::楼), "请选择要统计的门牌号"},
      {"a building", with(daily(报表分组::楼), [](报表选择& s) { s.楼室 = {"1"}; }), std::nullopt},
      {"no unit", daily(报表分组::单元), "请选择要统计的室号"},
      {"no garage", parking(停车分组::车主, 统计方式::业主和租用户), "请选择车库"},
      {"garage by office needs none", parking(停车分组::管理处, 统计方式::业主和租用户), std::nullopt},
      {"complete", ok, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto problem = 检查选择(c.s);
    if (!c.message) {
      EXPECT_FALSE(problem) << c.what;
      continue;
    }
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(problem->消息, *c.message) << c.what;
  }
  // The boxes' icons and titles.
  EXPECT_EQ(检查选择(with(ok, [](报表选择& s) { s.管理处.clear(); }))->按钮, vbInformation);
  const auto items = 检查选择(with(ok, [](报表选择& s) { s.收费项目.clear(); }));
  EXPECT_EQ(items->按钮, vbInformation);
  EXPECT_EQ(items->标题, "提示");
  const auto month = 检查选择(with(ok, [](报表选择& s) { s.统计年月 = "2024"; }));
  EXPECT_EQ(month->按钮, vbOKOnly);
  EXPECT_EQ(month->标题, 程序名());
}

TEST(MonthlyBSelection, GroupingNames) {
  EXPECT_EQ(分组名(daily(报表分组::性质)), "按小区统计");
  EXPECT_EQ(分组名(daily(报表分组::街坊)), "按街坊统计");
  EXPECT_EQ(分组名(daily(报表分组::楼)), "按门牌统计");
  EXPECT_EQ(分组名(daily(报表分组::单元)), "按室号统计");
  EXPECT_EQ(分组名(daily(std::nullopt)), "");
  EXPECT_EQ(分组名(parking(停车分组::管理处, 统计方式::业主)), "按小区统计_车位");
  EXPECT_EQ(分组名(parking(停车分组::车库, 统计方式::业主)), "按车库_车位");
  EXPECT_EQ(分组名(parking(停车分组::车主, 统计方式::业主)), "按车主_车位");
}

// The candidates of March 2024 (the year starts in January 2024).
TEST(MonthlyBMonthFilter, MarchCases) {
  TestDatabase t;
  Database& db = t.db();
  struct Case {
    const char* what;
    const char* cny;
    QVariant paid, settled, adjusted, refunded, corrected;
    bool passes;
  };
  const std::vector<Case> cases{
      {"billed February", "202402", day(2023, 1, 1), {}, {}, {}, {}, true},
      {"billed May, paid March", "202405", day(2024, 3, 9), {}, {}, {}, {}, true},
      {"billed May, paid in advance last year", "202405", day(2023, 10, 1), {}, {}, {}, {}, true},
      {"unpaid of any month", "201801", {}, {}, {}, {}, {}, true},
      {"billed and paid December 2023", "202312", day(2023, 12, 10), {}, {}, {}, {}, false},
      {"paid last year, refunded February", "202312", day(2023, 12, 10), {}, {}, day(2024, 2, 1), {}, true},
      {"paid last year, adjusted this year", "202312", day(2023, 12, 10), {}, day(2024, 1, 5), {}, {}, true},
      {"paid last year, corrected in March", "202312", day(2023, 12, 10), {}, {}, {}, day(2024, 3, 1), true},
      {"paid last year, corrected in April", "202312", day(2023, 12, 10), {}, {}, {}, day(2024, 4, 1), false},
      {"settled before its month, adjusted last year", "202312", day(2023, 12, 10), day(2023, 11, 1),
       day(2023, 11, 1), {}, {}, true},
      {"settled in its month, adjusted last year", "202312", day(2023, 12, 10), day(2023, 12, 1), day(2023, 12, 1),
       {}, {}, true},
      {"settled later, adjusted and refunded last year", "202311", day(2023, 12, 10), day(2023, 12, 1),
       day(2023, 12, 1), day(2023, 12, 20), {}, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    db.exec("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ) "
            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?)",
            {c.cny, qint64(i + 1), c.paid, c.settled, c.adjusted, c.refunded, c.corrected});
  }
  QVariantList params;
  const QString filter = 月份条件(db.dialect(), *报表月份::of("202403"), params);
  Query q = db.query("SELECT w.ZJ_JE FROM WYZJ w WHERE " + filter, params);
  std::set<qint64> passed;
  while (q.next()) passed.insert(q.money("ZJ_JE").rounded(0).raw() / 10000);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(passed.count(qint64(i + 1)) == 1, cases[i].passes) << cases[i].what;
}

class MonthlyBRun : public ::testing::Test {
 protected:
  void SetUp() override { ids = report_b_fixture::建立(t.db()); }

  报表结果 run(const 报表选择& s) {
    EXPECT_FALSE(检查选择(s));
    return 运行报表(t.db(), s);
  }
  static QStringList keys(const 报表结果& r) {
    QStringList k;
    for (const 报表行& l : r.表格.全部()) k << l.键;
    return k;
  }
  static QStringList names(const 报表结果& r) {
    QStringList k;
    for (const 报表行& l : r.表格.全部()) k << l.名称;
    return k;
  }
  // Every summed column of the 合计 is the sum of the lines as shown.
  static void expectTotalIsSum(const 报表结果& r, const char* what) {
    for (int c = 2; c < kReportColumns; ++c) {
      if (c >= 17 && c <= 23) continue;
      Money sum;
      for (const 报表行& l : r.表格.全部()) sum += l.金额(c).rounded(2);
      EXPECT_EQ(r.合计.金额(c), sum) << what << " column " << c;
    }
  }
  QString id(qint64 v) const { return QString::number(v); }

  TestDatabase t;
  report_b_fixture::Ids ids;
};

TEST_F(MonthlyBRun, ByOfficeWithOpeningBalances) {
  const 报表结果 r = run(daily(报表分组::管理处, {"01", "02"}));
  ASSERT_EQ(keys(r), (QStringList{"01", "02"}));
  EXPECT_EQ(names(r), (QStringList{"[01] 晴廊中心", "[02] 晴廊广场"}));
  const 报表行& a = r.表格.行(0);
  EXPECT_EQ(a.文本(2), "300.00");   // HT1 100 + HT2 200
  EXPECT_EQ(a.文本(4), "340.00");   // and HT1's February 40
  EXPECT_EQ(a.文本(5), "90.00");    // HT3's December 30 and the opening 60
  EXPECT_EQ(a.文本(8), "40.00");
  EXPECT_EQ(a.文本(9), "10.00");    // received against the opening item
  EXPECT_EQ(r.表格.行(1).文本(2), "7.00");
  EXPECT_EQ(r.合计.文本(2), "307.00");
  EXPECT_FALSE(r.合计各行一次);
  expectTotalIsSum(r, "offices");
}

TEST_F(MonthlyBRun, EachDailyGroupingKeysItsLines) {
  {
    const 报表结果 r = run(daily(报表分组::性质));
    ASSERT_EQ(keys(r), (QStringList{"SY", "ZZ"}));
    EXPECT_EQ(names(r), (QStringList{"[SY] 商业", "[ZZ] 住宅"}));
    EXPECT_EQ(r.表格.行(0).文本(2), "200.00");
    EXPECT_EQ(r.表格.行(1).文本(2), "100.00");
    EXPECT_EQ(r.表格.行(1).文本(5), "90.00");
    expectTotalIsSum(r, "natures");
  }
  {
    const 报表结果 r = run(daily(报表分组::项目));
    ASSERT_EQ(keys(r), (QStringList{"01", "02"}));
    EXPECT_EQ(names(r), (QStringList{"管理费", "租金"}));
    EXPECT_EQ(r.表格.行(0).文本(2), "300.00");
    EXPECT_EQ(r.表格.行(1).文本(8), "40.00");
    expectTotalIsSum(r, "items");
  }
  {
    报表选择 s = daily(报表分组::楼);
    s.楼室 = {id(ids.b2), id(ids.b1)};
    const 报表结果 r = run(s);
    ASSERT_EQ(keys(r), (QStringList{id(ids.b1), id(ids.b2)}));  // address order
    EXPECT_EQ(names(r), (QStringList{"中山路1号", "中山路3号"}));
    EXPECT_EQ(r.表格.行(0).文本(2), "300.00");
    EXPECT_EQ(r.表格.行(1).文本(5), "90.00");
    expectTotalIsSum(r, "buildings");
  }
}

// A unit that is the first unit of two contracts keeps two lines, each with
// its own contract's rows; a unit that is no contract's first unit has none;
// the opening items of the unit's owner go into its first line.
TEST_F(MonthlyBRun, UnitsOfTwoContracts) {
  报表选择 s = daily(报表分组::单元);
  s.楼室 = {id(ids.u101), id(ids.u102), id(ids.u201)};
  const 报表结果 r = run(s);
  ASSERT_EQ(keys(r), (QStringList{id(ids.u101) + "/" + id(ids.ht1), id(ids.u101) + "/" + id(ids.ht2),
                                  id(ids.u201) + "/" + id(ids.ht3)}));
  EXPECT_EQ(names(r), (QStringList{"中山路1号101 甲公司", "中山路1号101 乙公司", "中山路3号201 丙公司"}));
  EXPECT_EQ(r.表格.行(0).文本(2), "100.00");
  EXPECT_EQ(r.表格.行(0).文本(8), "40.00");
  EXPECT_EQ(r.表格.行(1).文本(2), "200.00");
  EXPECT_EQ(r.表格.行(1).文本(8), "0.00");
  EXPECT_EQ(r.表格.行(2).文本(5), "90.00");
  EXPECT_EQ(r.表格.行(2).文本(9), "10.00");
  expectTotalIsSum(r, "units");
}

// By unit the opening items of an owner account go into the unit's first
// line as into any line: a line that no receivable row reached keeps [24]
// empty for an item without receipts that year, while a unit without a line
// gets one of its own that shows 0.00 there.
TEST_F(MonthlyBRun, UnitOpeningItemsWithoutReceiptsThisYear) {
  using report_fixture::contract;
  using report_fixture::unit;
  const qint64 u202 = unit(t.db(), ids.b2, "202");
  contract(t.db(), "HT5", "戊公司", "01", {u202});  // no receivable rows
  auto account = [&](qint64 u) {
    return t.db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '业主')", {u}, "ZH_ID");
  };
  auto opening = [&](qint64 account, const QString& amount) {
    t.db().exec("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, ?, '01', 'ZZ')", {account, amount});
  };
  opening(account(u202), "20");
  opening(account(ids.u102), "8");
  报表选择 s = daily(报表分组::单元);
  s.楼室 = {id(ids.u101), id(ids.u102), id(ids.u201), id(u202)};
  const 报表结果 r = run(s);
  ASSERT_EQ(r.表格.行数(), 5);
  const 报表行& fifth = r.表格.行(3);
  EXPECT_EQ(fifth.名称, "中山路3号202 戊公司");
  EXPECT_EQ(fifth.文本(5), "20.00");
  EXPECT_EQ(fifth.文本(6), "20.00");
  EXPECT_EQ(fifth.文本(9), "0.00");
  EXPECT_EQ(fifth.文本(24), "");
  EXPECT_EQ(fifth.文本(19), "0.00%");
  const 报表行& own = r.表格.行(4);
  EXPECT_EQ(own.键, id(ids.u102));
  EXPECT_EQ(own.文本(5), "8.00");
  EXPECT_EQ(own.文本(24), "0.00");
  expectTotalIsSum(r, "units with opening items");
}

// A unit line shows its text alone when the counterparty is empty text, and
// its text and a blank when the counterparty is NULL.
TEST_F(MonthlyBRun, UnitLinesWithEmptyAndNullCounterparty) {
  t.db().exec("UPDATE 合同信息 SET 对方单位 = '' WHERE ID = ?", {ids.ht2});
  t.db().exec("UPDATE 合同信息 SET 对方单位 = NULL WHERE ID = ?", {ids.ht3});
  报表选择 s = daily(报表分组::单元);
  s.楼室 = {id(ids.u101), id(ids.u201)};
  const 报表结果 r = run(s);
  EXPECT_EQ(names(r), (QStringList{"中山路1号101 甲公司", "中山路1号101", "中山路3号201 "}));
}

// A building under two committees counts in both lines, once in the 合计.
TEST_F(MonthlyBRun, CommitteesShareABuildingOnceInTheTotal) {
  const 报表结果 r = run(daily(报表分组::街坊));
  ASSERT_EQ(keys(r), (QStringList{id(ids.east), id(ids.west)}));
  EXPECT_EQ(names(r), (QStringList{"东街坊", "西街坊"}));
  const 报表行& east = r.表格.行(0);
  const 报表行& west = r.表格.行(1);
  EXPECT_EQ(east.文本(2), "24.00");
  EXPECT_EQ(east.文本(5), "60.00");
  EXPECT_EQ(east.文本(7), "13.00");
  EXPECT_EQ(west.文本(2), "13.00");
  EXPECT_EQ(west.文本(5), "60.00");
  EXPECT_TRUE(r.合计各行一次);
  EXPECT_EQ(r.合计.文本(2), "24.00");
  EXPECT_EQ(r.合计.文本(5), "60.00");
  EXPECT_EQ(r.合计.文本(7), "13.00");
  EXPECT_EQ(r.合计.文本(9), "10.00");
  EXPECT_EQ(r.合计.文本(17), "54.17%");  // 13 / 24
}

TEST_F(MonthlyBRun, ParkingByOfficeAndGarageEachWay) {
  struct Case {
    停车分组 g;
    统计方式 way;
    QStringList keys;
    QStringList col2;
    QStringList col4;
  };
  const QString A = id(ids.garageA), B = id(ids.garageB);
  const std::vector<Case> cases{
      {停车分组::管理处, 统计方式::业主和租用户, {"01"}, {"530.00"}, {"650.00"}},
      {停车分组::管理处, 统计方式::业主, {"01"}, {"80.00"}, {"80.00"}},
      {停车分组::管理处, 统计方式::租用户, {"01"}, {"450.00"}, {"570.00"}},
      {停车分组::车库, 统计方式::业主和租用户, {A, B}, {"450.00", "80.00"}, {"450.00", "200.00"}},
      {停车分组::车库, 统计方式::业主, {A, B}, {"", "80.00"}, {"", "80.00"}},
      {停车分组::车库, 统计方式::租用户, {A, B}, {"450.00", "0.00"}, {"450.00", "120.00"}},
  };
  for (const Case& c : cases) {
    const 报表结果 r = run(parking(c.g, c.way));
    ASSERT_EQ(keys(r), c.keys);
    for (int i = 0; i < r.表格.行数(); ++i) {
      EXPECT_EQ(r.表格.行(i).文本(2), c.col2[i]) << int(c.way) << " line " << i;
      EXPECT_EQ(r.表格.行(i).文本(4), c.col4[i]) << int(c.way) << " line " << i;
    }
    expectTotalIsSum(r, "parking");
  }
}

// Registrations and space owners never share a line, even where a
// registration's id equals an ownership's (both are the first of their
// tables on a fresh database).
TEST_F(MonthlyBRun, CarOwnersAndSpaceOwnersOnLinesOfTheirOwn) {
  const 报表结果 r = run(parking(停车分组::车主, 统计方式::业主和租用户, {"A", "B"}));
  ASSERT_EQ(keys(r), (QStringList{id(ids.reg2), id(ids.reg1), id(ids.reg3), k产权键前缀 + id(ids.owned)}));
  EXPECT_EQ(names(r), (QStringList{"[A] 非固定" + (id(ids.reg2) + QString(29, ' ')).left(30) + " 李二",
                                   "[A] A-01 中山路1号101室 王一 |沪A1", "[B] B-07 |沪B7",
                                   "[B] B-09 赵九 |沪C9 [产权人]"}));
  EXPECT_EQ(r.表格.行(1).文本(2), "300.00");
  EXPECT_EQ(r.表格.行(3).文本(2), "80.00");
  EXPECT_EQ(r.合计.文本(2), "530.00");
  expectTotalIsSum(r, "car owners");
  // Only garage B: its registration and its space owner.
  const 报表结果 b = run(parking(停车分组::车主, 统计方式::业主和租用户, {"B"}));
  EXPECT_EQ(keys(b), (QStringList{id(ids.reg3), k产权键前缀 + id(ids.owned)}));
}

TEST_F(MonthlyBRun, NullTextsShowEmptyAndNullKeysStop) {
  t.db().exec("UPDATE SetupSFXM SET XM = NULL WHERE DH = '02'");
  const 报表结果 r = run(daily(报表分组::项目));
  EXPECT_EQ(names(r), (QStringList{"管理费", ""}));
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE 合同编号 = 'HT3'");
  EXPECT_THROW(运行报表(t.db(), daily(报表分组::管理处)), 报表错误);
}

// Lines without a figure: every summed column of the 合计 shows 0.00, the
// rates "—" and the arrears 0.00; the lines themselves stay empty.
TEST_F(MonthlyBRun, LinesWithoutFiguresGiveATotalOfZeros) {
  const 报表结果 r = run(daily(报表分组::项目, {"01"}, {"06"}));
  ASSERT_EQ(r.表格.行数(), 1);
  EXPECT_EQ(r.表格.行(0).文本(2), "");
  for (int c : {2, 3, 6, 11, 16, 24, 26, 27}) EXPECT_EQ(r.合计.文本(c), "0.00") << c;
  EXPECT_EQ(r.合计.文本(17), "—");
  EXPECT_EQ(r.合计.文本(23), "0.00");
}

TEST_F(MonthlyBRun, EmptyScopeGivesOnlyTheTotal) {
  报表选择 s = daily(报表分组::管理处, {"09"});
  const 报表结果 r = run(s);
  EXPECT_EQ(r.表格.行数(), 0);
  EXPECT_EQ(r.合计.文本(2), "");
  EXPECT_EQ(r.合计.文本(17), "—");
  EXPECT_EQ(r.合计.文本(21), "0.00");
}

// The receivable rows come in the order of their lines, so a reader that
// opens a line at each change of key (the single pass) meets each line once,
// also where the rows were entered interleaved.
TEST_F(MonthlyBRun, ReceivableRowsComeTogetherByLine) {
  report_b_fixture::应收(t.db(), "合同编号", "HT1", "02", "202403", "5", {}, "SY");
  report_b_fixture::应收(t.db(), "合同编号", "HT3", "02", "202403", "6", {}, "SY");
  report_b_fixture::应收(t.db(), "DJ_ID", ids.reg1, "06", "202403", "9");
  report_b_fixture::应收(t.db(), "DJ_ID", ids.reg2, "06", "202403", "4");
  报表选择 byBuilding = daily(报表分组::楼);
  byBuilding.楼室 = {id(ids.b1), id(ids.b2)};
  报表选择 byUnit = daily(报表分组::单元);
  byUnit.楼室 = {id(ids.u101), id(ids.u201)};
  struct Case {
    const char* what;
    报表选择 s;
    QStringList keys;
  };
  const std::vector<Case> cases{
      {"offices", daily(报表分组::管理处, {"01", "02"}), {"01", "02"}},
      {"natures", daily(报表分组::性质), {"SY", "ZZ"}},
      {"items", daily(报表分组::项目), {"01", "02"}},
      {"committees", daily(报表分组::街坊), {id(ids.east), id(ids.west)}},
      {"buildings", byBuilding, {id(ids.b1), id(ids.b2)}},
      {"units",
       byUnit,
       {id(ids.u101) + "/" + id(ids.ht1), id(ids.u101) + "/" + id(ids.ht2), id(ids.u201) + "/" + id(ids.ht3)}},
      {"garages", parking(停车分组::车库, 统计方式::租用户), {id(ids.garageA), id(ids.garageB)}},
      {"car owners",
       parking(停车分组::车主, 统计方式::租用户, {"A", "B"}),
       {id(ids.reg2), id(ids.reg1), id(ids.reg3)}},
  };
  const 报表月份 march = *报表月份::of("202403");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    报表表格 grid;
    统计(t.db(), 应收语句(t.db().dialect(), c.s), march, grid);
    QStringList got;
    for (const 报表行& l : grid.全部()) got << l.键;
    EXPECT_EQ(got, c.keys);
  }
  // The space owners' rows by car owner likewise, after the garage and space.
  报表表格 owners;
  统计(t.db(), 产权人语句(t.db().dialect(), parking(停车分组::车主, 统计方式::业主, {"A", "B"})), march, owners);
  ASSERT_EQ(owners.行数(), 1);
  EXPECT_EQ(owners.行(0).键, k产权键前缀 + id(ids.owned));
}

// The receivable rows by car owner title their line with the registration's
// space number as it stands: a registration without one gives the single
// pass a line without a name; the key list still names it "非固定".
TEST_F(MonthlyBRun, RowTextOfARegistrationWithoutSpaceIsUnset) {
  const 报表选择 s = parking(停车分组::车主, 统计方式::租用户, {"A", "B"});
  报表表格 grid;
  统计(t.db(), 应收语句(t.db().dialect(), s), *报表月份::of("202403"), grid);
  ASSERT_EQ(grid.行数(), 3);
  EXPECT_EQ(grid.行(0).键, id(ids.reg2));
  EXPECT_EQ(grid.行(0).名称, "");
  EXPECT_EQ(grid.行(1).名称, "[A] A-01 中山路1号101室 王一 |沪A1");
  EXPECT_EQ(grid.行(2).名称, "[B] B-07 |沪B7");
  EXPECT_EQ(run(s).表格.行(0).名称, "[A] 非固定" + (id(ids.reg2) + QString(29, ' ')).left(30) + " 李二");
}
