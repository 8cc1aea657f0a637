#include <gtest/gtest.h>

#include <QDateTime>

#include "reports/monthly_b/accumulation.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/test_database.h"

using namespace reports::monthly_b;

namespace {

QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Office 01 (a line before the run) with one account in 中山路12弄3号101室;
// office 02 (no line) with one account in a building whose road is unknown.
class OpeningBalances : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    report_fixture::office(db, "01", "晴廊中心");
    report_fixture::office(db, "02", "晴廊广场");
    report_fixture::item(db, "01", "管理费", "物业");
    report_fixture::item(db, "02", "租金", "租赁");
    report_fixture::item(db, "03", "空调费", "物业");
    const qint64 b1 = db.insert("INSERT INTO 楼表 (管理处, 路, 弄, 号) VALUES ('01', '中山路', '12', '3')", {}, "L_ID");
    const qint64 b2 = db.insert("INSERT INTO 楼表 (管理处, 弄) VALUES ('02', '5')", {}, "L_ID");
    u1 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {b1}, "S_ID");
    u2 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')", {b2}, "S_ID");
    const qint64 a1 = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '甲')", {u1}, "ZH_ID");
    a2 = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '乙')", {u2}, "ZH_ID");
    // receipts before the year, in the month, between, after
    const qint64 q1 = item(a1, "01", "1000");
    receipt(q1, "100", day(2023, 12, 10));
    receipt(q1, "200", day(2024, 3, 5));
    receipt(q1, "50", day(2024, 2, 1));
    receipt(q1, "70", day(2024, 4, 2));
    // fully paid before the year
    receipt(item(a1, "01", "300"), "300", day(2023, 6, 1));
    // an item of another charge item, out of scope
    receipt(item(a1, "02", "999"), "9", day(2024, 3, 1));
    item(a2, "01", "500");
    receipt(item(a2, "01", "100"), "20", day(2024, 3, 1));
  }
  qint64 item(qint64 account, const QString& lx, const QString& amount) {
    return t.db().insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, ?, ?, 'ZZ')",
                         {account, amount, lx}, "QC_ID");
  }
  void receipt(qint64 qc, const QString& amount, const QVariant& when) {
    t.db().exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, ?, ?)", {qc, amount, when});
  }
  TestDatabase t;
  qint64 u1 = 0, u2 = 0, a2 = 0;
  报表范围 byOffice{报表分组::管理处, {"01", "02"}, {"01"}, {}};
};

TEST_F(OpeningBalances, AddedIntoLinesAndAppended) {
  报表表格 grid;
  const int l1 = grid.添加("01", "01 晴廊中心");
  grid.行(l1).加(4, Money::fromInt(100));
  grid.行(l1).加(6, Money::fromInt(100));
  期初统计(t.db(), byOffice, *报表月份::of("202403"), grid);
  ASSERT_EQ(grid.行数(), 2);
  const 报表行& a = grid.行(0);
  EXPECT_EQ(a.文本(5), "900.00");
  EXPECT_EQ(a.文本(6), "1000.00");
  EXPECT_EQ(a.文本(9), "200.00");
  EXPECT_EQ(a.文本(11), "200.00");
  EXPECT_EQ(a.文本(15), "250.00");
  EXPECT_EQ(a.文本(24), "250.00");
  EXPECT_EQ(a.文本(17), "—");
  EXPECT_EQ(a.文本(18), "0.00%");
  EXPECT_EQ(a.文本(19), "27.78%");
  EXPECT_EQ(a.文本(20), "25.00%");
  EXPECT_EQ(a.文本(21), "100.00");
  EXPECT_EQ(a.文本(22), "650.00");
  EXPECT_EQ(a.文本(23), "750.00");
  EXPECT_EQ(a.文本(26), "");  // not an opening-balance column
  const 报表行& b = grid.行(1);
  EXPECT_EQ(b.键, "02");
  EXPECT_EQ(b.名称, "02 晴廊广场");
  EXPECT_EQ(b.文本(5), "600.00");
  EXPECT_EQ(b.文本(6), "600.00");
  EXPECT_EQ(b.文本(9), "20.00");
  EXPECT_EQ(b.文本(15), "20.00");
  EXPECT_EQ(b.文本(24), "20.00");
  EXPECT_EQ(b.文本(19), "3.33%");
  EXPECT_EQ(b.文本(23), "580.00");
}

// The receipts of a year that has not begun: only the receipt after March
// falls into the month of April; January has nothing between.
// Every item adds into the cells as they show: the sum is rounded to the 分
// after each item, so two items open at 30.005 make 60.02 (30.01, then
// 60.015), not the exact 60.01.
TEST_F(OpeningBalances, EachItemAddsIntoTheRoundedCell) {
  Database& db = t.db();
  report_fixture::office(db, "03", "晴廊东苑");
  const qint64 b = db.insert("INSERT INTO 楼表 (管理处, 路) VALUES ('03', '东路')", {}, "L_ID");
  const qint64 u = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {b}, "S_ID");
  const qint64 a = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '丙')", {u}, "ZH_ID");
  for (int i = 0; i < 2; ++i) receipt(item(a, "01", "30.005"), "20", day(2024, 3, 1));
  报表表格 grid;
  grid.添加("03", "03 晴廊东苑");
  期初统计(t.db(), 报表范围{报表分组::管理处, {"03"}, {"01"}, {}}, *报表月份::of("202403"), grid);
  ASSERT_EQ(grid.行数(), 1);
  const 报表行& l = grid.行(0);
  EXPECT_EQ(l.文本(5), "60.02");
  EXPECT_EQ(l.文本(6), "60.02");
  EXPECT_EQ(l.文本(9), "40.00");
  EXPECT_EQ(l.文本(22), "20.02");  // [5] less [15], from the cells
}

TEST_F(OpeningBalances, OtherReportMonths) {
  报表表格 grid;
  期初统计(t.db(), byOffice, *报表月份::of("202404"), grid);
  ASSERT_GE(grid.行数(), 1);
  const int l = grid.查找("01");
  ASSERT_GE(l, 0);
  EXPECT_EQ(grid.行(l).文本(5), "900.00");
  EXPECT_EQ(grid.行(l).文本(9), "70.00");
  EXPECT_EQ(grid.行(l).文本(15), "320.00");
  报表表格 jan;
  期初统计(t.db(), byOffice, *报表月份::of("202401"), jan);
  EXPECT_EQ(jan.行(jan.查找("01")).文本(15), "0.00");
  EXPECT_EQ(jan.行(jan.查找("01")).文本(9), "0.00");
}

// Every listed cell's detail adds up to the cell, for every grouping.
TEST_F(OpeningBalances, DetailListsEqualTheirCells) {
  const 报表月份 m = *报表月份::of("202403");
  t.db().exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('ZZ', '住宅')");
  const std::vector<报表范围> scopes = {
      byOffice,
      {报表分组::性质, {"01", "02"}, {"01"}, {}},
      {报表分组::项目, {"01", "02"}, {"01", "02"}, {}},
      {报表分组::楼, {"01", "02"}, {"01"}, {}},
      {报表分组::单元, {"01", "02"}, {"01"}, {QString::number(u1), QString::number(u2)}},
  };
  for (const 报表范围& s : scopes) {
    报表范围 scope = s;
    if (scope.分组 == 报表分组::楼)
      scope.楼室 = {t.db().scalar("SELECT L_ID FROM 室表 WHERE S_ID = ?", {u1}).toString(),
                  t.db().scalar("SELECT L_ID FROM 室表 WHERE S_ID = ?", {u2}).toString()};
    报表表格 grid;
    期初统计(t.db(), scope, m, grid);
    ASSERT_GT(grid.行数(), 0) << int(scope.分组);
    Money all5;
    for (int i = 0; i < grid.行数(); ++i) {
      const 报表行& line = grid.行(i);
      for (int col : {5, 9, 15, 24}) {
        Money total = Money::fromInt(7);  // the receivable lines' total before
        const auto items = 期初详细(t.db(), scope, m, line.键, col, &total);
        Money sum;
        for (const auto& it : items) {
          EXPECT_FALSE(it.金额.isZero());
          sum += it.金额;
        }
        EXPECT_EQ(sum, line.金额(col)) << int(scope.分组) << " " << line.名称.toStdString() << " [" << col << "]";
        EXPECT_EQ(total, Money::fromInt(7) + sum);
      }
      all5 += line.金额(5);
      // The other columns list no opening item, [22] (old arrears) included.
      for (int col : {7, 22}) {
        Money unchanged;
        EXPECT_TRUE(期初详细(t.db(), scope, m, line.键, col, &unchanged).empty()) << col;
        EXPECT_TRUE(unchanged.isZero());
      }
    }
    const Money expected5 = Money::fromInt(scope.收费项目.contains("02") ? 900 + 600 + 999 : 900 + 600);
    EXPECT_EQ(all5, expected5) << int(scope.分组);
  }
}

TEST_F(OpeningBalances, NamesAndAddresses) {
  const 报表月份 m = *报表月份::of("202403");
  报表表格 units;
  期初统计(t.db(), {报表分组::单元, {}, {"01"}, {QString::number(u1), QString::number(u2)}}, m, units);
  ASSERT_EQ(units.行数(), 2);
  QStringList names{units.行(0).名称, units.行(1).名称};
  names.sort();
  // a building without road: the null parts add nothing
  EXPECT_EQ(names, (QStringList{"5弄201室", "中山路12弄3号101室"}));
  报表表格 items;
  期初统计(t.db(), {报表分组::项目, {"01", "02"}, {"01", "02"}, {}}, m, items);
  QStringList itemNames;
  for (const auto& l : items.全部()) itemNames << l.名称;
  itemNames.sort();
  EXPECT_EQ(itemNames, (QStringList{"[01] 管理费", "[02] 租金"}));
  Money total;
  const auto list = 期初详细(t.db(), {报表分组::单元, {"02"}, {"01"}, {QString::number(u2)}}, m, QString::number(u2), 5, &total);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].地址, "5弄201室");
  EXPECT_EQ(list[0].项目, "管理费");
  EXPECT_EQ(total, Money::fromInt(600));
}

// An item without receipts this year leaves [24] of an existing line as it
// was; a line it appends shows 0.00 there.
TEST_F(OpeningBalances, YearReceiptsOfExistingAndNewLines) {
  receipt(item(a2, "03", "80"), "5", day(2023, 10, 1));
  const 报表范围 scope{报表分组::管理处, {"02"}, {"03"}, {}};
  报表表格 existing;
  existing.添加("02", "02 晴廊广场");
  期初统计(t.db(), scope, *报表月份::of("202403"), existing);
  ASSERT_EQ(existing.行数(), 1);
  EXPECT_EQ(existing.行(0).文本(5), "75.00");
  EXPECT_EQ(existing.行(0).文本(15), "0.00");
  EXPECT_EQ(existing.行(0).文本(24), "");
  报表表格 fresh;
  期初统计(t.db(), scope, *报表月份::of("202403"), fresh);
  ASSERT_EQ(fresh.行数(), 1);
  EXPECT_EQ(fresh.行(0).文本(24), "0.00");
}

// The units of one cell have their receipts summed item by item, a wide
// choice of units all at once: both give every unit the same figures, a
// receipt-less year included ([24] of an existing line stays unwritten).
TEST_F(OpeningBalances, FewAndManyUnitsAlike) {
  receipt(item(a2, "03", "80"), "5", day(2023, 10, 1));
  const 报表月份 m = *报表月份::of("202403");
  const QStringList two{QString::number(u1), QString::number(u2)};
  QStringList many = two;
  for (int i = 0; i < 300; ++i) many << QString::number(900000 + i);  // units that do not exist
  auto run = [&](const QStringList& units) {
    报表表格 grid;
    grid.添加(QString::number(u2), "乙");
    期初统计(t.db(), {报表分组::单元, {}, {"01", "03"}, units}, m, grid);
    return grid;
  };
  const 报表表格 few = run(two), wide = run(many);
  ASSERT_EQ(few.行数(), 2);
  ASSERT_EQ(wide.行数(), 2);
  for (const QString& key : two) {
    const 报表行& a = few.行(few.查找(key));
    const 报表行& b = wide.行(wide.查找(key));
    for (int col : {5, 6, 9, 11, 15, 24}) {
      EXPECT_EQ(a.文本(col), b.文本(col)) << key.toStdString() << " [" << col << "]";
      EXPECT_EQ(a.已写.test(size_t(col)), b.已写.test(size_t(col))) << key.toStdString() << " [" << col << "]";
    }
  }
  const 报表行& first = few.行(few.查找(QString::number(u1)));
  EXPECT_EQ(first.文本(5), "900.00");
  EXPECT_EQ(first.文本(9), "200.00");
  EXPECT_EQ(first.文本(15), "250.00");
  const 报表行& second = few.行(few.查找(QString::number(u2)));
  EXPECT_EQ(second.文本(5), "675.00");
  EXPECT_EQ(second.文本(15), "20.00");
  Money listed;
  for (const auto& e : 期初详细(t.db(), {报表分组::单元, {"02"}, {"01", "03"}, many}, m, QString::number(u2), 5, &listed))
    EXPECT_FALSE(e.金额.isZero());
  EXPECT_EQ(listed, Money::fromInt(675));
}

// A cell's list of a building's or unit's line takes the opening items of
// the chosen offices on that building or unit, whichever buildings or units
// the lists hold since: none of an office not chosen, and those of the line
// after a run refused before it named its buildings or units.
TEST_F(OpeningBalances, DetailOfABuildingOrUnitLineTakesTheChosenOffices) {
  const 报表月份 m = *报表月份::of("202403");
  const QString b2 = t.db().scalar("SELECT L_ID FROM 室表 WHERE S_ID = ?", {u2}).toString();
  const QString unit2 = QString::number(u2);
  struct Case {
    const char* name;
    报表范围 scope;
    QString key;
    int listed;
    int total;
  };
  const std::vector<Case> cases = {
      {"building, its office chosen", {报表分组::楼, {"02"}, {"01"}, {b2}}, b2, 2, 600},
      {"building, another office chosen", {报表分组::楼, {"01"}, {"01"}, {b2}}, b2, 0, 0},
      {"building, no building listed", {报表分组::楼, {"01", "02"}, {"01"}, {}}, b2, 2, 600},
      {"unit, its office chosen", {报表分组::单元, {"02"}, {"01"}, {unit2}}, unit2, 2, 600},
      {"unit, another office chosen", {报表分组::单元, {"01"}, {"01"}, {unit2}}, unit2, 0, 0},
      {"unit, no unit listed", {报表分组::单元, {"02"}, {"01"}, {}}, unit2, 2, 600},
      {"unit, no office chosen", {报表分组::单元, {}, {"01"}, {unit2}}, unit2, 0, 0},
  };
  for (const Case& c : cases) {
    Money total;
    const auto list = 期初详细(t.db(), c.scope, m, c.key, 5, &total);
    EXPECT_EQ(int(list.size()), c.listed) << c.name;
    EXPECT_EQ(total, Money::fromInt(c.total)) << c.name;
  }
}

// A cell's list by house nature takes the items of the line's nature code
// whether or not the code stands in the house-nature register.
TEST_F(OpeningBalances, DetailByNatureTakesTheItemsCode) {
  const 报表月份 m = *报表月份::of("202403");
  Money total;
  const auto list = 期初详细(t.db(), {报表分组::性质, {"01", "02"}, {"01"}, {}}, m, "ZZ", 5, &total);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(total, Money::fromInt(1500));
  Money none;
  EXPECT_TRUE(期初详细(t.db(), {报表分组::性质, {"01", "02"}, {"01"}, {}}, m, "QQ", 5, &none).empty());
  EXPECT_TRUE(none.isZero());
}

// An item without a receivable amount counts as 0 in the run, so a receipt
// before the year lowers [5]; the list of [5] leaves it out, the receipts of
// the year still list it in [15].
TEST_F(OpeningBalances, ItemWithoutAmount) {
  const qint64 q =
      t.db().insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, NULL, '03', 'ZZ')", {a2}, "QC_ID");
  receipt(q, "30", day(2023, 11, 1));
  receipt(q, "12", day(2024, 2, 1));
  const 报表月份 m = *报表月份::of("202403");
  const 报表范围 scope{报表分组::管理处, {"02"}, {"03"}, {}};
  报表表格 grid;
  期初统计(t.db(), scope, m, grid);
  ASSERT_EQ(grid.行数(), 1);
  EXPECT_EQ(grid.行(0).文本(5), "-30.00");
  EXPECT_EQ(grid.行(0).文本(15), "12.00");
  Money total5;
  EXPECT_TRUE(期初详细(t.db(), scope, m, "02", 5, &total5).empty());
  EXPECT_TRUE(total5.isZero());
  Money total15;
  const auto year = 期初详细(t.db(), scope, m, "02", 15, &total15);
  ASSERT_EQ(year.size(), 1u);
  EXPECT_EQ(year[0].金额, Money::fromInt(12));
  EXPECT_EQ(total15, Money::fromInt(12));
}

TEST_F(OpeningBalances, NothingInScope) {
  报表表格 grid;
  QString last;
  期初统计(t.db(), {报表分组::管理处, {"99"}, {"01"}, {}}, *报表月份::of("202403"), grid,
        [&](const QString& s, int, int) { last = s; });
  EXPECT_EQ(grid.行数(), 0);
  EXPECT_EQ(last, "统计完成");
}

}  // namespace
