#include <gtest/gtest.h>

#include "property/property_common.h"
#include "property/unit_map.h"
#include "property/tests/unit_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace property;
using namespace unit_fixture;

namespace {

单元地图行 row(const QString& status, bool tenant, bool owner, bool renovation) {
  单元地图行 r;
  r.有单元 = true;
  r.单元ID = 1;
  r.有状态 = !status.isEmpty();
  r.状态 = status;
  r.有租户 = tenant;
  r.有业主 = owner;
  r.有装修日期 = renovation;
  return r;
}

// The cell of a unit number on a laid-out map, with its row.
struct Found {
  int row = -1;
  const 地图格* cell = nullptr;
};
Found find(const 单元地图& m, const QString& number, int nth = 0) {
  for (size_t r = 0; r < m.行().size(); ++r)
    for (const 地图格& c : m.行()[r].格)
      if (!m.行()[r].楼宇标题 && c.文本 == number && nth-- == 0) return {int(r), &c};
  return {};
}

}  // namespace

TEST(UnitMapColour, PrecedenceOfTheSituations) {
  struct Case {
    const char* status;
    bool tenant, owner, renovation;
    单元状况 expected;
    bool lettable;
  };
  const Case cases[] = {
      {"", false, false, false, 单元状况::保留用房, false},
      {"保留用房", false, false, false, 单元状况::保留用房, false},
      {"自用", false, false, false, 单元状况::业主自用, false},
      {"可出租", false, false, false, 单元状况::未出租, true},
      {"可出租", true, false, false, 单元状况::已出租, true},
      {"可出租", false, true, false, 单元状况::未出租, true},
      {"可出租", true, true, false, 单元状况::已出租, true},
      {"业主自用", true, true, false, 单元状况::业主自用, false},
      {"业主自用", true, false, false, 单元状况::已出租, false},
      {"保留用房", true, false, false, 单元状况::已出租, false},
      {"", false, true, false, 单元状况::业主自用, false},
      {"", true, false, false, 单元状况::已出租, false},
      {"可出租", false, false, true, 单元状况::装修中, true},
      {"保留用房", true, true, true, 单元状况::装修中, false},
  };
  for (const Case& c : cases) {
    const 单元着色 k = 单元状况判定(row(c.status, c.tenant, c.owner, c.renovation));
    EXPECT_EQ(k.状况, c.expected) << c.status << " tenant " << c.tenant << " owner " << c.owner << " renovation "
                                  << c.renovation;
    EXPECT_EQ(k.可出租标志, c.lettable) << c.status;
  }
}

// Each unit of one building stands for one situation set up in the tables,
// dated around today.
TEST(UnitMapColour, SituationsReadFromTheTables) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "晴廊路88号");
  scope(db, "1001", b);
  owner(db, "Y1", "业主甲");
  customer(db, "K1", "租户甲");
  struct Case {
    const char* number;
    std::function<void(qint32)> setUp;
    单元状况 expected;
  };
  const std::vector<Case> cases = {
      {"101", [&](qint32 u) { status(db, u, "可出租"); }, 单元状况::未出租},
      {"102", [&](qint32) {}, 单元状况::保留用房},
      {"103", [&](qint32 u) { status(db, u, "可出租", day(-30), day(0)); }, 单元状况::保留用房},  // ended today
      {"104", [&](qint32 u) { status(db, u, "可出租", day(1)); }, 单元状况::保留用房},           // starts tomorrow
      {"105", [&](qint32 u) { status(db, u, "可出租", day(-30), day(1)); }, 单元状况::未出租},    // ends tomorrow
      {"106", [&](qint32 u) { status(db, u, "自用"); }, 单元状况::业主自用},
      {"107", [&](qint32 u) { status(db, u, "保留用房"); }, 单元状况::保留用房},
      {"108", [&](qint32 u) { status(db, u, "可出租"); tenant(db, u, "K1"); }, 单元状况::已出租},
      {"109", [&](qint32 u) { status(db, u, "可出租"); tenant(db, u, "K1", day(-30), day(0)); }, 单元状况::未出租},
      {"110", [&](qint32 u) { status(db, u, "可出租"); tenant(db, u, "K1", day(1)); }, 单元状况::未出租},
      // A contract line without a start date holds from the beginning.
      {"118", [&](qint32 u) { status(db, u, "可出租"); tenant(db, u, "K1", QVariant()); }, 单元状况::已出租},
      // Without a start date it still ends on its end date.
      {"119", [&](qint32 u) { status(db, u, "可出租"); tenant(db, u, "K1", QVariant(), day(0)); }, 单元状况::未出租},
      // A contract of a customer missing from the register names no tenant.
      {"111", [&](qint32 u) { status(db, u, "可出租"); tenant(db, u, "K9"); }, 单元状况::未出租},
      {"112", [&](qint32 u) { status(db, u, "业主自用"); tenant(db, u, "K1"); holding(db, u, "Y1"); }, 单元状况::业主自用},
      {"113", [&](qint32 u) { status(db, u, "业主自用"); tenant(db, u, "K1"); }, 单元状况::已出租},
      // A holding ending today no longer counts; one ending tomorrow does.
      {"114", [&](qint32 u) { status(db, u, "业主自用"); tenant(db, u, "K1"); holding(db, u, "Y1", day(0)); }, 单元状况::已出租},
      {"115", [&](qint32 u) { status(db, u, "业主自用"); tenant(db, u, "K1"); holding(db, u, "Y1", day(1)); }, 单元状况::业主自用},
      {"116", [&](qint32 u) { status(db, u, "可出租"); holding(db, u, "Y1"); }, 单元状况::未出租},
  };
  for (const Case& c : cases) c.setUp(unit(db, b, c.number, "1", "10"));
  // A renovation date of any value wins over everything.
  const qint32 r = unit(db, b, "117", "1", "10", {}, {}, QVariant("1900-01-01 00:00:00"));
  status(db, r, "可出租");
  tenant(db, r, "K1");

  const 单元地图 m = 单元地图::生成(db, "01", QString::number(b), Clock::now(), 30, false);
  for (const Case& c : cases) {
    const Found f = find(m, c.number);
    ASSERT_NE(f.cell, nullptr) << c.number;
    EXPECT_EQ(f.cell->状况, c.expected) << c.number;
    EXPECT_EQ(f.cell->有背景, c.expected != 单元状况::保留用房) << c.number;
  }
  const Found f = find(m, "117");
  ASSERT_NE(f.cell, nullptr);
  EXPECT_EQ(f.cell->状况, 单元状况::装修中);
  const 单元格信息& info = m.单元格数组()[size_t(f.row) * 30 + size_t(f.cell->列)];
  EXPECT_TRUE(info.装修标志);
  EXPECT_TRUE(info.可出租标志);
  EXPECT_EQ(info.客户编号, "K1");
  EXPECT_EQ(info.客户名称, "租户甲");
}

TEST(UnitMapModel, CellsPerBuildingAndFloor) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  // Buildings come by the length of 楼编号, then 楼编号: A2 before A10.
  const qint32 a10 = building(db, "01", "A10", "十号楼");
  const qint32 a2 = building(db, "01", "A2", "二号楼");
  const qint32 empty = building(db, "01", "A3", "三号楼");
  const qint32 ended = building(db, "01", "A4", "旧楼", day(-100), day(0));
  const qint32 other = building(db, "02", "B1", "广场楼");
  const qint32 outside = building(db, "01", "A5", "不在范围");
  for (qint32 b : {a10, a2, empty, ended, other}) scope(db, "1001", b);
  // Floor 1 has five units for a map of three columns; floor 10 after floor 2.
  for (const char* n : {"105", "101", "103", "102", "104"}) unit(db, a2, n, "1", "20.555");
  unit(db, a2, "1001", "10", "30");
  unit(db, a2, "201", "2", "25");
  unit(db, a2, "199", "2", "25", day(-100), day(0));  // ended today: gone
  unit(db, a2, "299", "2", "25", day(1));             // starts tomorrow: not yet
  unit(db, a10, "X1", none(), "5");                   // no floor reads "0"
  unit(db, a10, "X2", "0", "5");
  unit(db, ended, "E1", "1", "5");
  unit(db, other, "B101", "1", "5");
  unit(db, outside, "Z1", "1", "5");

  const QString scopeList = 楼域范围列表(db, "1001");
  const 单元地图 m = 单元地图::生成(db, "01", scopeList, Clock::now(), 3, false);

  struct Expected {
    bool header;
    qint32 building;
    QStringList cells;
  };
  const std::vector<Expected> expected = {
      {true, a2, {}},          {false, a2, {"101", "102", "103"}}, {false, a2, {"104", "105"}},
      {false, a2, {"201"}},    {false, a2, {"1001"}},              {true, empty, {}},
      {false, empty, {}},      {true, a10, {}},                    {false, a10, {"X1", "X2"}},
  };
  ASSERT_EQ(m.行().size(), expected.size());
  for (size_t r = 0; r < expected.size(); ++r) {
    const 地图网格行& row = m.行()[r];
    EXPECT_EQ(row.楼宇标题, expected[r].header) << r;
    EXPECT_EQ(row.L_ID, expected[r].building) << r;
    QStringList texts;
    for (size_t c = 0; c < row.格.size(); ++c) {
      EXPECT_EQ(row.格[c].列, int(c)) << r;
      texts << row.格[c].文本;
    }
    EXPECT_EQ(texts, expected[r].cells) << r;
  }
  EXPECT_EQ(m.行()[0].DZ, "二号楼");
  EXPECT_EQ(m.单元数(), 9);

  ASSERT_EQ(m.楼宇数组().size(), 3u);
  EXPECT_EQ(m.楼宇数组()[0].L_ID, a2);
  EXPECT_EQ(m.楼宇数组()[1].DZ, "三号楼");
  EXPECT_EQ(m.楼宇数组()[2].L_ID, a10);

  // 单元格数组: entry row × 3 + column, up to the last unit cell.
  const auto& cells = m.单元格数组();
  ASSERT_EQ(cells.size(), 8u * 3 + 1 + 1);
  EXPECT_EQ(cells[3].室, "101");
  EXPECT_EQ(cells[3].建筑面积, Money::parse("20.56"));
  EXPECT_EQ(cells[3].层次, "1");
  EXPECT_EQ(cells[7].室, "105");
  EXPECT_EQ(cells[8].S_ID, 0);  // an empty cell
  EXPECT_EQ(cells[0].S_ID, 0);  // a header
  EXPECT_EQ(cells[18].S_ID, 0);  // the empty row of the building without units
  EXPECT_EQ(cells[25].室, "X2");
  EXPECT_EQ(cells[24].层次, "");
}

TEST(UnitMapModel, EmptyScopeAndOfficeWithoutBuildings) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  unit(db, b, "101", "1", "10");
  for (const auto& [office, scopeList] : std::vector<std::pair<QString, QString>>{
           {"01", ""}, {"02", QString::number(b)}, {"01", QString::number(b + 100)}}) {
    const 单元地图 m = 单元地图::生成(db, office, scopeList, Clock::now(), 5, false);
    EXPECT_TRUE(m.行().empty()) << office.toStdString() << scopeList.toStdString();
    ASSERT_EQ(m.楼宇数组().size(), 1u);
    EXPECT_EQ(m.楼宇数组()[0].L_ID, 0);
    EXPECT_EQ(m.楼宇数组()[0].DZ, "");
    EXPECT_EQ(m.单元格数组().size(), 1u);
  }
}

TEST(UnitMapModel, OneCellPerTenantAndOwnerAttributeColouring) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "一号楼");
  customer(db, "K1", "租户甲");
  customer(db, "K2", "租户乙");
  owner(db, "Y1", "业主甲", "S-1");
  owner(db, "Y2", "业主乙");
  const qint32 u1 = unit(db, b, "101", "1", "10");
  status(db, u1, "可出租");
  tenant(db, u1, "K1");
  tenant(db, u1, "K2");  // overlapping contract lines
  holding(db, u1, "Y1");
  const qint32 u2 = unit(db, b, "102", "1", "10");
  holding(db, u2, "Y2");
  unit(db, b, "103", "1", "10");

  const 单元地图 m = 单元地图::生成(db, "01", QString::number(b), Clock::now(), 10, false);
  ASSERT_EQ(m.行().size(), 2u);
  ASSERT_EQ(m.行()[1].格.size(), 4u);
  const auto& cells = m.单元格数组();
  EXPECT_EQ(cells[10].S_ID, u1);
  EXPECT_EQ(cells[11].S_ID, u1);
  EXPECT_NE(cells[10].客户编号, cells[11].客户编号);
  EXPECT_EQ(cells[10].业主编号, "Y1");
  EXPECT_EQ(cells[10].业主姓名, "业主甲");
  EXPECT_EQ(cells[12].业主编号, "Y2");
  EXPECT_EQ(cells[12].客户编号, "");

  const 单元地图 byOwner = 单元地图::生成(db, "01", QString::number(b), Clock::now(), 10, true);
  EXPECT_EQ(byOwner.单元格数组().size(), 1u);
  ASSERT_EQ(byOwner.行()[1].格.size(), 4u);
  EXPECT_EQ(byOwner.行()[1].格[0].业主属性, "S-1");
  EXPECT_TRUE(byOwner.行()[1].格[0].有背景);
  EXPECT_FALSE(byOwner.行()[1].格[2].有背景);  // owner without attribute: white
  EXPECT_FALSE(byOwner.行()[1].格[3].有背景);  // no owner: white
}

// The cells behind a map are kept only where units stand; every other index
// up to the extent (and beyond it) reads as an empty cell.
TEST(UnitMapModel, CellTableReadsEmptyWhereNoUnitStands) {
  单元格表<单元格信息> cells;
  EXPECT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].S_ID, 0);
  cells.放入(12).S_ID = 5;
  cells.放入(30).S_ID = 7;
  cells.放入(3).S_ID = 2;     // placed out of order
  cells.放入(12).室 = "101";  // the same cell again
  EXPECT_EQ(cells.size(), 31u);
  EXPECT_EQ(cells.单元格数(), 3u);
  EXPECT_EQ(cells[3].S_ID, 2);
  EXPECT_EQ(cells[12].S_ID, 5);
  EXPECT_EQ(cells[12].室, "101");
  EXPECT_EQ(cells[30].S_ID, 7);
  for (size_t empty : {0u, 4u, 13u, 29u, 31u, 1000u}) EXPECT_EQ(cells[empty].S_ID, 0) << empty;
  std::vector<size_t> order;
  for (const auto& [index, cell] : cells) order.push_back(index);
  EXPECT_EQ(order, (std::vector<size_t>{3, 12, 30}));
}

// Laying the map out while it is read gives the map laid out from the rows
// read: the same rows, cells and buildings, also after a building without
// units and a unit with two tenants.
TEST(UnitMapModel, BuildingWhileReadingMatchesTheLayoutOfTheRows) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  const qint32 a = building(db, "01", "A1", "一号楼");
  const qint32 empty = building(db, "01", "A2", "二号楼");
  const qint32 c = building(db, "01", "A3", "三号楼");
  customer(db, "K1", "租户甲");
  customer(db, "K2", "租户乙");
  owner(db, "Y1", "业主甲", "S-1");
  const qint32 u1 = unit(db, a, "101", "1", "10");
  status(db, u1, "可出租");
  tenant(db, u1, "K1");
  tenant(db, u1, "K2");
  holding(db, unit(db, a, "102", "1", "12.5"), "Y1");
  unit(db, c, "301", none(), "8", none(), none(), day(-1));
  status(db, unit(db, c, "302", "3", "9"), "保留用房");
  const QString scopeList = QString("%1,%2,%3").arg(a).arg(empty).arg(c);
  const QDateTime now = Clock::now();
  for (bool byOwner : {false, true}) {
    const 单元地图 built = 单元地图::生成(db, "01", scopeList, now, 3, byOwner);
    const 单元地图 laid = 单元地图::布置(读取单元地图(db, "01", scopeList, now), 3, byOwner);
    ASSERT_EQ(built.行().size(), laid.行().size()) << byOwner;
    EXPECT_EQ(built.单元数(), 5) << byOwner;
    EXPECT_EQ(built.单元数(), laid.单元数()) << byOwner;
    for (size_t r = 0; r < laid.行().size(); ++r) {
      const 地图网格行 &x = built.行()[r], &y = laid.行()[r];
      EXPECT_EQ(x.楼宇标题, y.楼宇标题) << r;
      EXPECT_EQ(x.L_ID, y.L_ID) << r;
      ASSERT_EQ(x.格.size(), y.格.size()) << r;
      for (size_t k = 0; k < y.格.size(); ++k) {
        EXPECT_EQ(x.格[k].列, y.格[k].列);
        EXPECT_EQ(x.格[k].文本, y.格[k].文本);
        EXPECT_EQ(x.格[k].有背景, y.格[k].有背景);
        EXPECT_EQ(x.格[k].状况, y.格[k].状况);
        EXPECT_EQ(x.格[k].业主属性, y.格[k].业主属性);
      }
    }
    ASSERT_EQ(built.单元格数组().size(), laid.单元格数组().size()) << byOwner;
    EXPECT_EQ(built.单元格数组().单元格数(), byOwner ? 0u : 5u);
    for (size_t i = 0; i < laid.单元格数组().size(); ++i) {
      const 单元格信息 &x = built.单元格数组()[i], &y = laid.单元格数组()[i];
      EXPECT_EQ(x.S_ID, y.S_ID) << i;
      EXPECT_EQ(x.客户编号, y.客户编号) << i;
      EXPECT_EQ(x.业主编号, y.业主编号) << i;
      EXPECT_EQ(x.层次, y.层次) << i;
      EXPECT_EQ(x.建筑面积, y.建筑面积) << i;
      EXPECT_EQ(x.装修标志, y.装修标志) << i;
    }
    ASSERT_EQ(built.楼宇数组().size(), 3u);
    EXPECT_EQ(built.楼宇数组()[1].L_ID, empty);
    // The building without units has its header and one empty row.
    ASSERT_GE(built.行().size(), 5u);
    EXPECT_TRUE(built.行()[2].楼宇标题);
    EXPECT_EQ(built.行()[2].DZ, "二号楼");
    EXPECT_FALSE(built.行()[3].楼宇标题);
    EXPECT_EQ(built.行()[3].L_ID, empty);
    EXPECT_TRUE(built.行()[3].格.empty());
    EXPECT_EQ(built.行()[4].DZ, "三号楼");
  }
}
