/*
 * Runs the list checks, the split and the merge of units, and checks the rows they leave in a test
 * database. A database test sets up buildings, units and, where needed, owners and holdings with
 * the fixture helpers, fills a 单元拆分 or 单元合并, passes it to 执行单元拆分 or 执行单元合并 and reads the tables
 * back. Refusals are told apart by the text of 单元写入拒绝, and equal snapshots before and after show
 * that nothing was written. Each database test opens its own TestDatabase, so they share no rows.
 */
#include <gtest/gtest.h>

#include "property/tests/unit_fixture.h"
#include "property/unit_split_merge.h"
#include "tests/support/test_database.h"

using namespace property;
using namespace unit_fixture;

namespace {

// Takes a query that yields a single number; the values of p fill the question marks in order.
qint64 count(Database& db, const QString& sql, const QVariantList& p = {}) {
  return dbvalue::integer(db.scalar(sql, p));
}

// The content of the tables a split or merge writes, to compare before and after.
QStringList snapshot(Database& db) {
  QStringList out;
  // The ORDER BY on the key makes two snapshots of unchanged tables equal as lists. Only the
  // columns named here are compared, besides rows that appear or vanish.
  for (const QString& sql : {QString("SELECT S_ID, 室, 结束日期 FROM 室表 ORDER BY S_ID"),
                             QString("SELECT ID, 单元ID FROM 单元出租状态 ORDER BY ID"),
                             QString("SELECT ID, S_ID, 中止日期, 备注 FROM 业主产业 ORDER BY ID"),
                             QString("SELECT ID, 单元ID FROM 单元设施设备 ORDER BY ID")}) {
    Query q = db.query(sql);
    while (q.next()) {
      QStringList row;
      for (int i = 0; i < q.columnCount(); ++i) row << q.text(i);
      out << row.join('|');
    }
  }
  return out;
}

}  // namespace

// The last row of a list is the blank entry row and is no unit, so two units need three rows. A
// list that is too short is reported first, then a last row that is partly filled, then the first
// row without a usable number and area, counted from 1: with "50" lacking its number in row 1 and
// B lacking its area in row 2, row 1 is named.
TEST(UnitSplit, ChecksOfTheList) {
  struct Case {
    std::vector<拆分列表行> rows;
    QString message;
  };
  const std::vector<Case> cases = {
      {{{"", ""}}, "拆分至少有两个单元"},
      {{{"A", "50"}, {"", ""}}, "拆分至少有两个单元"},
      {{{"A", "50"}, {"B", "50"}, {"C", ""}}, "请输入完整数据，并在输入单元编号后按回车键"},
      {{{"A", "50"}, {"B", "50"}, {"", "3"}}, "请输入完整数据，并在输入单元编号后按回车键"},
      {{{"A", "50"}, {"B", ""}, {"", ""}}, "请输入单元编号及面积，出现在第2行"},
      {{{"", "50"}, {"B", ""}, {"", ""}}, "请输入单元编号及面积，出现在第1行"},
      // What the key filter lets through but is no number.
      {{{"A", "50"}, {"B", "."}, {"", ""}}, "请输入单元编号及面积，出现在第2行"},
      {{{"A", "-"}, {"B", "1"}, {"", ""}}, "请输入单元编号及面积，出现在第1行"},
      // A number of blanks is a number; areas the column cannot hold are no area.
      {{{"A", "50"}, {"  ", "50"}, {"", ""}}, ""},
      {{{"A", "-5"}, {"B", "50"}, {"", ""}}, "请输入单元编号及面积，出现在第1行"},
      {{{"A", "50"}, {"B", "9999999999999999"}, {"", ""}}, "请输入单元编号及面积，出现在第2行"},
      // The same new number twice passes: each row becomes a unit.
      {{{"A", "50"}, {"B", "20"}, {"A", "50.5"}, {"", ""}}, ""},
      {{{"A", "50"}, {"B", "50.5"}, {"", ""}}, ""},
  };
  for (const Case& c : cases) {
    QStringList numbers;
    EXPECT_EQ(检查拆分列表(c.rows, &numbers), c.message) << c.rows.size();
    // The collected numbers are checked only for accepted lists; what a refused list leaves in
    // them is left open here.
    if (c.message.isEmpty()) {
      QStringList expected;
      // Leaves out the blank last row: A, B, A and the blank row give the numbers A, B, A, with
      // the repeat kept. Comparing i + 1 avoids subtracting from an unsigned size.
      for (size_t i = 0; i + 1 < c.rows.size(); ++i) expected << c.rows[i].室;
      EXPECT_EQ(numbers, expected);
    }
  }
}

// Text that is no real day gives no date: 2024 is a leap year, so 29 February parses and 30
// February does not. Slashes and single digits are accepted too, and the text written by 日期文本
// reads back as the same day.
TEST(UnitSplit, DatesOfTheBoxes) {
  EXPECT_FALSE(解析日期(""));
  EXPECT_FALSE(解析日期("2024-02-30"));
  EXPECT_FALSE(解析日期("明天"));
  EXPECT_EQ(解析日期("2024-02-29"), QDate(2024, 2, 29));
  EXPECT_EQ(解析日期("2024/3/5"), QDate(2024, 3, 5));
  EXPECT_EQ(日期文本(QDate(2025, 11, 9)), "2025-11-09");
  EXPECT_EQ(解析日期(日期文本(QDate(2025, 11, 9))), QDate(2025, 11, 9));
}

// A number is taken only by a current unit of the same building. The result is the taken number
// itself, or an empty string when all are free.
TEST(UnitSplit, NumbersTakenByCurrentUnitsOnly) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  const qint32 other = building(db, "01", "A2", "二号楼");
  unit(db, b, "101", "1", "10");
  unit(db, b, "102", "1", "10", day(-100), day(-1));  // ended
  unit(db, other, "103", "1", "10");
  EXPECT_EQ(已有当前单元(db, b, {"X", "101"}), "101");
  // 102 ended yesterday and 103 stands in the other building, so both are free here.
  EXPECT_EQ(已有当前单元(db, b, {"102", "103"}), "");
  EXPECT_EQ(已有当前单元(db, b, {}), "");
}

TEST(UnitSplit, WritesUnitsStatusHoldingsAndEndsTheOldUnit) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  owner(db, "Y1", "业主甲");
  const qint32 old = unit(db, b, "101", "3", "100.5");
  // The open holding goes in first; the checks at the end read the holdings by ID and rely on this
  // order.
  holding(db, old, "Y1", none(), "100.5");
  holding(db, old, "Y1", day(-50), "100.5");  // an ended holding stays as it is
  // A fixed day, so that a date taken from the clock instead of 拆分日期 would fail the checks below.
  const QDate D(2030, 6, 1);

  单元拆分 s;
  s.楼域 = b;
  s.旧单元ID = old;
  s.旧室 = "101";
  s.业主编号 = "Y1";
  s.层次 = "3";
  s.拆分日期 = D;
  // The two areas add up to the 100.5 of the old unit.
  s.新单元 = {{"101A", *Money::parse("50")}, {"101B", *Money::parse("50.5")}};
  const std::vector<qint32> ids = 执行单元拆分(db, s);
  // The loop below indexes ids, which come back in the order of 新单元, so a wrong size has to stop
  // the test here.
  ASSERT_EQ(ids.size(), 2u);

  for (size_t i = 0; i < 2; ++i) {
    Query u = db.query("SELECT * FROM 室表 WHERE S_ID = ?", {ids[i]});
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.integer("L_ID"), b);
    EXPECT_EQ(u.text("室"), i == 0 ? "101A" : "101B");
    EXPECT_EQ(u.text("层次"), "3");
    EXPECT_EQ(u.money("建筑面积"), s.新单元[i].second);
    EXPECT_EQ(u.date("开始日期"), D);
    EXPECT_TRUE(u.isNull("结束日期"));
    EXPECT_EQ(u.text("业主编号"), "Y1");
    Query st = db.query("SELECT * FROM 单元出租状态 WHERE 单元ID = ?", {ids[i]});
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text("状态"), "可出租");
    EXPECT_EQ(st.date("设置日期"), D);
    EXPECT_TRUE(st.isNull("终止日期"));
    // The new holding takes its area from the new unit, not from the old holding, and its remark
    // names the old unit.
    Query h = db.query("SELECT * FROM 业主产业 WHERE S_ID = ?", {ids[i]});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.text("业主编号"), "Y1");
    EXPECT_EQ(h.money("面积"), s.新单元[i].second);
    EXPECT_EQ(h.date("起始日期"), D);
    EXPECT_EQ(h.date("起始分摊日期"), D);
    EXPECT_EQ(h.text("备注"), "拆分自 101");
    EXPECT_TRUE(h.isNull("中止日期"));
  }
  // Only the open holding is closed by the split. The second one keeps its own end day of 50 days
  // ago and its remark.
  Query h = db.query("SELECT * FROM 业主产业 WHERE S_ID = ? ORDER BY ID", {old});
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.date("中止日期"), D);
  EXPECT_EQ(h.date("停止分摊日期"), D);
  EXPECT_EQ(h.text("备注"), "拆分撤销");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.date("中止日期"), today().addDays(-50));
  EXPECT_EQ(h.text("备注"), "");
  // The old unit ends on the same day the new ones start.
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 结束日期 FROM 室表 WHERE S_ID = ?", {old})), D);
}

// 业主编号 and 层次 stay unset in the request. Without an owner no holding is written, the owner column
// becomes NULL, and the missing floor is stored as empty text.
TEST(UnitSplit, UnitWithoutOwnerAndEmptyFloor) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  const qint32 old = unit(db, b, "101", none(), "10");
  单元拆分 s;
  s.楼域 = b;
  s.旧单元ID = old;
  s.旧室 = "101";
  s.拆分日期 = today();
  s.新单元 = {{"X1", Money::fromInt(5)}, {"X2", Money::fromInt(5)}};
  const auto ids = 执行单元拆分(db, s);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 业主产业"), 0);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE 室 IN ('X1', 'X2') AND 业主编号 IS NULL AND 层次 = ''"), 2);
}

// Two rows of the list with the same number each become a unit.
TEST(UnitSplit, ANumberNamedTwiceGivesTwoUnits) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  owner(db, "Y1", "业主甲");
  const qint32 old = unit(db, b, "101", "1", "100");
  holding(db, old, "Y1");
  单元拆分 s;
  s.楼域 = b;
  s.旧单元ID = old;
  s.旧室 = "101";
  s.业主编号 = "Y1";
  s.层次 = "1";
  s.拆分日期 = today();
  s.新单元 = {{"A", Money::fromInt(60)}, {"A", Money::fromInt(40)}};
  const auto ids = 执行单元拆分(db, s);
  ASSERT_EQ(ids.size(), 2u);
  // Different keys show that two rows were inserted, not one row reported twice.
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 室 = 'A' AND 结束日期 IS NULL", {b}), 2);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 业主产业 WHERE 业主编号 = 'Y1' AND 中止日期 IS NULL AND 备注 = '拆分自 101'"), 2);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE S_ID = ? AND 结束日期 IS NOT NULL", {old}), 1);
}

TEST(UnitSplit, AFailedWriteLeavesNothing) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  owner(db, "Y1", "业主甲");
  const qint32 old = unit(db, b, "101", "1", "20");
  holding(db, old, "Y1");
  // Taken after the setup and before the failing split, so it holds exactly the state a rollback
  // has to restore.
  const QStringList before = snapshot(db);
  单元拆分 s;
  s.楼域 = b;
  s.旧单元ID = old;
  s.旧室 = "101";
  s.业主编号 = "Y1";
  s.拆分日期 = today();
  s.新单元 = {{"A", Money::fromInt(10)}, {"B", Money::fromInt(10)}};
  {
    // Inserts into 业主产业 fail as long as this object lives. The inner block ends it before the
    // retry below, which would otherwise throw as well.
    FailingInserts fail(db, "业主产业");
    EXPECT_THROW(执行单元拆分(db, s), DbError);
  }
  EXPECT_EQ(snapshot(db), before);
  EXPECT_FALSE(db.inTransaction());
  // Nothing is left half done: the same split goes through afterwards.
  EXPECT_EQ(执行单元拆分(db, s).size(), 2u);
}

// What the screen showed no longer holds, or the list clashes: the split
// refuses inside its transaction and writes nothing.
TEST(UnitSplit, AStaleUnitOrATakenNumberWritesNothing) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  owner(db, "Y1", "业主甲");
  const qint32 old = unit(db, b, "101", "1", "100");
  holding(db, old, "Y1", none(), "100");
  unit(db, b, "105", "1", "10");
  单元拆分 s;
  s.楼域 = b;
  s.旧单元ID = old;
  s.旧室 = "101";
  s.业主编号 = "Y1";
  s.层次 = "1";
  s.拆分日期 = today();
  // Turns the outcome into text: the message of the refusal, or "written" when the split went
  // through, so that a missing refusal shows up as a plain mismatch. Any other exception, such as
  // DbError, leaves the lambda and fails the test.
  auto refusal = [&](const 单元拆分& x) {
    try {
      执行单元拆分(db, x);
    } catch (const 单元写入拒绝& e) {
      return e.提示();
    }
    return QString("written");
  };
  struct Case {
    std::vector<std::pair<QString, Money>> units;
    QString message;
  };
  // The second case names the old unit's own number: 101 is still current when the numbers are
  // checked, so a new unit cannot take it over.
  const Case cases[] = {
      {{{"A", Money::fromInt(50)}, {"105", Money::fromInt(50)}}, "105编号已经存在，请输入其他的单元编号"},
      {{{"101", Money::fromInt(50)}, {"B", Money::fromInt(50)}}, "101编号已经存在，请输入其他的单元编号"},
  };
  const QStringList before = snapshot(db);
  for (const Case& c : cases) {
    // Changes a copy, because s is used again for the split that has to succeed.
    单元拆分 x = s;
    x.新单元 = c.units;
    EXPECT_EQ(refusal(x), c.message);
    EXPECT_EQ(snapshot(db), before);
  }
  // Split once, then again from the stale screen: the area stays 100 in two
  // current units.
  s.新单元 = {{"A", Money::fromInt(50)}, {"B", Money::fromInt(50)}};
  ASSERT_EQ(执行单元拆分(db, s).size(), 2u);
  const QStringList after = snapshot(db);
  单元拆分 again = s;
  again.新单元 = {{"C", Money::fromInt(50)}, {"D", Money::fromInt(50)}};
  // C and D are free numbers, so only the ended unit 101 can cause this refusal.
  EXPECT_EQ(refusal(again), "101单元已经被拆分、合并或删除，请重新选择单元");
  // Here A and B are taken as well, yet the message is about the old unit: that check comes before
  // the one of the numbers.
  EXPECT_EQ(refusal(s), "101单元已经被拆分、合并或删除，请重新选择单元");
  EXPECT_EQ(snapshot(db), after);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL AND 室 <> '105'", {b}), 2);
  // 50 + 50 gives 100; a second split that got through would raise the sum to 200.
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(建筑面积) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL AND 室 <> '105'",
                                         {b})),
            Money::fromInt(100));
  EXPECT_FALSE(db.inTransaction());
}

// Covers three refusals: a number in use, one unit listed twice, and units already ended by an
// earlier merge. No owner is set, so holdings play no part.
TEST(UnitMerge, StaleUnitsOrATakenNumberWriteNothing) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  const qint32 u1 = unit(db, b, "101", "1", "30");
  const qint32 u2 = unit(db, b, "102", "1", "20");
  unit(db, b, "105", "1", "10");
  单元合并 m;
  m.楼域 = b;
  m.新室 = "N";
  m.面积 = Money::fromInt(50);
  m.合并日期 = today();
  m.旧单元 = {{u1, "101"}, {u2, "102"}};
  m.今天 = today();
  // Works as in the split test: the text of the refusal, or "written" if the merge was carried
  // out.
  auto refusal = [&](const 单元合并& x) {
    try {
      执行单元合并(db, x);
    } catch (const 单元写入拒绝& e) {
      return e.提示();
    }
    return QString("written");
  };
  const QStringList before = snapshot(db);
  单元合并 taken = m;
  taken.新室 = "105";
  EXPECT_EQ(refusal(taken), "105编号已经存在，请输入其他的单元编号");
  单元合并 twice = m;
  twice.旧单元 = {{u1, "101"}, {u1, "101"}};
  EXPECT_EQ(refusal(twice), "101编号在列表中重复出现，每个单元编号只能出现一次");
  EXPECT_EQ(snapshot(db), before);
  ASSERT_GT(执行单元合并(db, m), 0);
  const QStringList after = snapshot(db);
  单元合并 again = m;
  // N is taken after the first merge, so a fresh number leaves the ended units as the only reason.
  // The message names the first of them, 101.
  again.新室 = "N2";
  EXPECT_EQ(refusal(again), "101单元已经被拆分、合并或删除，请重新选择单元");
  EXPECT_EQ(snapshot(db), after);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL", {b}), 2);  // N and 105
}

TEST(UnitMerge, WritesUnitHoldingEquipmentAndEndsTheOldUnits) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  owner(db, "Y1", "业主甲");
  const qint32 u1 = unit(db, b, "101", "1", "30");
  const qint32 u2 = unit(db, b, "102", "1", "25.5");
  // This unit is not in the merge; its holding, equipment and open end have to stay untouched.
  const qint32 keep = unit(db, b, "103", "1", "10");
  holding(db, u1, "Y1", none(), "30");
  holding(db, u2, "Y1", none(), "25.5");
  holding(db, keep, "Y1", none(), "10");
  // The number is built from the name, so a copied row can be checked against itself without
  // knowing which source row it came from.
  auto equipment = [&](qint32 u, const QString& name) {
    db.exec("INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 数量, 规格, 型号, 品牌, 日期, 报废日期, 备注) "
            "VALUES (?, ?, ?, 2.5, '规', '型', '牌', '2024-01-02 00:00:00', NULL, '注')",
            {u, name + "-no", name});
  };
  equipment(u1, "空调1");
  equipment(u1, "空调2");
  for (const char* n : {"灯1", "灯2", "灯3"}) equipment(u2, n);
  equipment(keep, "别的");

  单元合并 m;
  m.楼域 = b;
  m.新室 = "101-102";
  m.面积 = *Money::parse("55.50");
  m.合并日期 = QDate(2031, 1, 15);
  m.层次 = "1";
  m.备注 = "打通为一间";
  m.业主编号 = "Y1";
  m.业主姓名 = "业主甲";
  m.旧单元 = {{u1, "101"}, {u2, "102"}};
  m.合并设备 = true;
  // Differs from 合并日期 on purpose of the checks: the closed holdings end on the merge day,
  // 2031-01-15, while their remark carries this day, 2030-12-31.
  m.今天 = QDate(2030, 12, 31);
  // The old numbers are joined in the order of 旧单元; the new holding carries the same text as its
  // remark.
  EXPECT_EQ(合并备注(m), "原101、102 合并而成");
  const qint32 id = 执行单元合并(db, m);

  Query u = db.query("SELECT * FROM 室表 WHERE S_ID = ?", {id});
  ASSERT_TRUE(u.next());
  EXPECT_EQ(u.text("室"), "101-102");
  EXPECT_EQ(u.text("层次"), "1");
  EXPECT_EQ(u.money("建筑面积"), m.面积);
  EXPECT_EQ(u.date("开始日期"), m.合并日期);
  EXPECT_EQ(u.text("业主编号"), "Y1");
  EXPECT_EQ(u.text("备注"), "打通为一间");
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 状态 = '可出租' AND 终止日期 IS NULL",
                  {id}),
            1);
  Query h = db.query("SELECT * FROM 业主产业 WHERE S_ID = ?", {id});
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.money("面积"), m.面积);
  EXPECT_EQ(h.text("备注"), "原101、102 合并而成");
  EXPECT_EQ(h.date("起始分摊日期"), m.合并日期);
  // Two holdings were open before, but the merged unit gets a single one over the whole area.
  EXPECT_FALSE(h.next());
  Query ended = db.query("SELECT * FROM 业主产业 WHERE S_ID IN (?, ?)", {u1, u2});
  int n = 0;
  while (ended.next()) {
    ++n;
    EXPECT_EQ(ended.date("中止日期"), m.合并日期);
    EXPECT_EQ(ended.date("停止分摊日期"), m.合并日期);
    EXPECT_EQ(ended.text("备注"), "2030-12-31 合并单元撤销");
  }
  // Without this count the loop would also pass if no row came back.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 业主产业 WHERE S_ID = ? AND 中止日期 IS NULL", {keep}), 1);

  // Five copies with the same fields; the old units keep theirs.
  Query e = db.query("SELECT * FROM 单元设施设备 WHERE 单元ID = ? ORDER BY ID", {id});
  QStringList names;
  while (e.next()) {
    names << e.text("名称");
    EXPECT_EQ(e.text("编号"), e.text("名称") + "-no");
    EXPECT_EQ(e.money("数量"), *Money::parse("2.5"));
    EXPECT_EQ(e.text("规格") + e.text("型号") + e.text("品牌") + e.text("备注"), "规型牌注");
    EXPECT_EQ(e.date("日期"), QDate(2024, 1, 2));
    EXPECT_TRUE(e.isNull("报废日期"));
  }
  // The copies follow the order of 旧单元 and, within a unit, the order in which the equipment was
  // entered.
  EXPECT_EQ(names, QStringList({"空调1", "空调2", "灯1", "灯2", "灯3"}));
  // 2 + 3 + 1 source rows stay and 5 copies are added, which makes 11.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 单元设施设备"), 11);

  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE S_ID IN (?, ?) AND 结束日期 = ?", {u1, u2, QVariant(m.合并日期)}),
            2);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE S_ID = ? AND 结束日期 IS NULL", {keep}), 1);
}

// 合并设备 and 业主姓名 are left at their defaults, so the merge writes neither an owner nor copies of the
// equipment.
TEST(UnitMerge, WithoutOwnerNameOrEquipment) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  const qint32 u1 = unit(db, b, "101", "1", "30");
  const qint32 u2 = unit(db, b, "102", "1", "25.5");
  holding(db, u1, "Y1");
  db.exec("INSERT INTO 单元设施设备 (单元ID, 名称) VALUES (?, '空调')", {u1});
  单元合并 m;
  m.楼域 = b;
  m.新室 = "N";
  m.层次 = "2";
  m.面积 = Money::fromInt(50);
  m.合并日期 = today();
  m.业主编号 = "Y1";  // an owner code whose owner has no name counts as no owner
  m.旧单元 = {{u1, "101"}, {u2, "102"}};
  m.今天 = today();
  const qint32 id = 执行单元合并(db, m);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 室表 WHERE S_ID = ? AND 业主编号 IS NULL AND 层次 = '2' AND 备注 IS NULL",
                  {id}),
            1);
  // The number of open holdings stays at the one set up above.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 业主产业 WHERE 中止日期 IS NULL"), 1);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 单元设施设备 WHERE 单元ID = ?", {id}), 0);
}

TEST(UnitMerge, AFailedWriteLeavesNothing) {
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  owner(db, "Y1", "业主甲");
  const qint32 u1 = unit(db, b, "101", "1", "30");
  const qint32 u2 = unit(db, b, "102", "1", "25.5");
  holding(db, u1, "Y1");
  holding(db, u2, "Y1");
  // The failure is placed on the equipment inserts, so a merged unit must have equipment to copy.
  db.exec("INSERT INTO 单元设施设备 (单元ID, 名称) VALUES (?, '空调')", {u2});
  const QStringList before = snapshot(db);
  单元合并 m;
  m.楼域 = b;
  m.新室 = "N";
  m.面积 = Money::fromInt(50);
  m.合并日期 = today();
  m.业主编号 = "Y1";
  m.业主姓名 = "业主甲";
  m.旧单元 = {{u1, "101"}, {u2, "102"}};
  // Needed for the test: without it no equipment row would be inserted and nothing would throw.
  m.合并设备 = true;
  m.今天 = today();
  {
    FailingInserts fail(db, "单元设施设备");
    EXPECT_THROW(执行单元合并(db, m), DbError);
  }
  EXPECT_EQ(snapshot(db), before);
  EXPECT_FALSE(db.inTransaction());
}
