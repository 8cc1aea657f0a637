#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "property/property_common.h"
#include "property/status_map.h"
#include "property/tests/unit_fixture.h"
#include "tests/support/test_database.h"

using property::单元地图行;
using namespace property::状态图;
using namespace unit_fixture;

namespace {

单元地图行 unitRow(const QString& status, bool owner, bool tenant, bool renovation, qint32 id = 1,
                  const QString& area = "10") {
  单元地图行 r;
  r.DZ = "晴廊路88号";
  r.L_ID = 7;
  r.有单元 = true;
  r.单元ID = id;
  r.室 = QString::number(100 + id);
  r.有层次 = true;
  r.层次 = "1";
  r.建筑面积 = *Money::parse(area);
  r.有状态 = !status.isNull();
  r.状态 = status;
  r.有装修日期 = renovation;
  if (owner) {
    r.有业主 = true;
    r.业主编号 = "Y1";
    r.业主姓名 = "业主甲";
    r.业主属性 = "S-1";
  }
  if (tenant) {
    r.有租户 = true;
    r.客户编号 = "K1";
    r.客户名称 = "晴廊贸易";
    r.客户属性 = "S-0001";
  }
  return r;
}

struct Case {
  const char* status;  // nullptr: no status row
  bool owner, tenant, renovation;
  int box;  // -1: the floor row's white stays
  bool lettable, keepsOwner, keepsTenant;
  const char* classes;  // 可 (lettable) 租 (let) 保 (reserved) 自 (own use) 售 (sold)
};

QString classesOf(const 单元判定& k) {
  QString s;
  if (k.计可出租) s += "可";
  if (k.计已出租) s += "租";
  if (k.计保留用房) s += "保";
  if (k.计自用) s += "自";
  if (k.计出售) s += "售";
  return s;
}

void checkCases(const std::vector<Case>& cases, 单元判定 (*judge)(const 单元地图行&)) {
  for (const Case& c : cases) {
    const QString status = c.status ? QString::fromUtf8(c.status) : QString();
    const 单元判定 k = judge(unitRow(status, c.owner, c.tenant, c.renovation));
    const QString what = QString("%1 owner=%2 tenant=%3 renovation=%4")
                             .arg(c.status ? c.status : "(none)")
                             .arg(c.owner)
                             .arg(c.tenant)
                             .arg(c.renovation);
    EXPECT_EQ(k.颜色框, c.box) << what.toStdString();
    EXPECT_EQ(k.可出租, c.lettable) << what.toStdString();
    EXPECT_EQ(k.记业主, c.keepsOwner) << what.toStdString();
    EXPECT_EQ(k.记租户, c.keepsTenant) << what.toStdString();
    EXPECT_EQ(k.装修中, c.renovation) << what.toStdString();
    EXPECT_EQ(classesOf(k), QString::fromUtf8(c.classes)) << what.toStdString();
  }
}

}  // namespace

TEST(StatusMapRules, StatusWindowClassifiesByStatusOwnerContractAndRenovation) {
  checkCases(
      {
          {nullptr, false, false, false, -1, false, false, false, ""},
          {nullptr, true, true, false, -1, false, false, false, ""},
          {"保留用房", true, true, false, 0, false, false, false, "保"},
          {"自用", false, true, false, 5, false, false, false, "自"},
          {"业主自用", true, false, false, 6, false, false, false, "售"},
          {"不可出租", false, true, false, -1, false, false, false, ""},
          {"可出租", true, true, false, 6, false, true, false, "售"},
          {"可出租", false, true, false, 2, true, false, true, "可租"},
          {"可出租", false, false, false, 1, true, false, false, "可"},
          {"可出租", false, false, true, 3, true, false, false, "可租"},
          {"可出租", false, true, true, 3, true, false, true, "可租"},
          {"自用", false, false, true, 3, false, false, false, "自"},
          {"业主自用", false, false, true, 3, false, false, false, "售"},
      },
      房产状态判定);
}

TEST(StatusMapRules, UnitListClassifiesByItsOwnRules) {
  checkCases(
      {
          {nullptr, false, false, false, 0, false, false, false, ""},
          {"保留用房", false, false, false, 0, false, false, false, "保"},
          {"保留用房", true, false, false, 5, false, true, false, "保"},
          {"可出租", false, false, false, 1, true, false, false, "可"},
          {"可出租", true, false, false, 1, true, true, false, "可"},
          {"可出租", true, true, false, 2, true, true, true, "可租"},
          {"可出租", false, true, true, 3, true, false, true, "可租"},
          {"自用", false, true, false, 2, false, false, true, "租自"},
          {"业主自用", false, false, false, 5, false, false, false, "自"},
          {"不可出租", true, true, false, 5, false, true, true, "租自"},
          {nullptr, true, false, false, 5, false, true, false, ""},
      },
      房源一览表判定);
}

TEST(StatusMapLayout, AUnitWithSeveralCurrentRowsTakesOneCellAndCountsOnce) {
  // Unit 1 has two status rows, unit 2 two owners, unit 3 two contract lines.
  std::vector<单元地图行> rows;
  rows.push_back(unitRow("保留用房", false, false, false, 1, "10"));
  rows.push_back(unitRow("可出租", false, false, false, 1, "10"));
  单元地图行 o1 = unitRow("可出租", true, false, false, 2, "20");
  单元地图行 o2 = o1;
  o2.业主编号 = "Y2";
  o2.业主姓名 = "业主乙";
  rows.push_back(o1);
  rows.push_back(o2);
  单元地图行 t1 = unitRow("可出租", false, true, false, 3, "30");
  单元地图行 t2 = t1;
  t2.客户编号 = "K2";
  t2.客户名称 = "后来的租户";
  rows.push_back(t1);
  rows.push_back(t2);
  for (地图窗口 kind : {地图窗口::房产状态, 地图窗口::房源一览表}) {
    const 状态地图 m = 布置(rows, 10, kind);
    EXPECT_EQ(m.单元数, 3);
    ASSERT_EQ(m.行.size(), 2u);
    ASSERT_EQ(m.行[1].格.size(), 3u);
    // The last recorded row of each kind stands for the unit.
    const 单元格信息& u1 = m.单元格数组[10 + 0];
    EXPECT_EQ(u1.单元ID, 1);
    EXPECT_TRUE(u1.可出租);
    const 单元格信息& u3 = m.单元格数组[10 + 2];
    EXPECT_EQ(u3.客户编号, "K2");
    EXPECT_EQ(u3.客户名称, "后来的租户");
    if (kind == 地图窗口::房产状态) {
      const 楼栋统计信息& b = m.楼栋统计数组[0];
      EXPECT_DOUBLE_EQ(b.总面积, 60);
      EXPECT_DOUBLE_EQ(b.出售比例, 20 * 100.0 / 60);
      EXPECT_DOUBLE_EQ(b.已出租比例, 30 * 100.0 / 60);
      EXPECT_DOUBLE_EQ(b.未出租比例, 10 * 100.0 / 60);
      EXPECT_DOUBLE_EQ(b.可出租面积, 40);
      EXPECT_EQ(m.单元格数组[11].业主编号, "Y2");
    } else {
      const 房源楼栋统计信息& b = m.房源楼栋统计数组[0];
      EXPECT_DOUBLE_EQ(b.总面积, 60);
      EXPECT_DOUBLE_EQ(b.可出租面积, 60);
      EXPECT_DOUBLE_EQ(b.已出租比例, 50);
      EXPECT_DOUBLE_EQ(b.未出租比例, 50);
    }
  }
}

TEST(StatusMapLayout, FloorsWrapAndEmptyFloorsStayOnTheirRow) {
  std::vector<单元地图行> rows;
  for (int i = 1; i <= 3; ++i) rows.push_back(unitRow("可出租", false, false, false, i));
  单元地图行 noFloor = unitRow("可出租", false, false, false, 4);
  noFloor.有层次 = false;
  noFloor.层次.clear();
  rows.push_back(noFloor);
  单元地图行 second = unitRow("可出租", false, false, false, 5);
  second.层次 = "2";
  rows.push_back(second);
  单元地图行 empty;
  empty.L_ID = 8;
  empty.DZ = "空楼";
  rows.push_back(empty);
  const 状态地图 m = 布置(rows, 2, 地图窗口::房产状态);
  // Building 7: header, floor 1 (2 cells), continuation (unit 3 and the unit
  // without floor), floor 2; building 8: header and one empty floor row.
  ASSERT_EQ(m.行.size(), 6u);
  EXPECT_TRUE(m.行[0].楼宇标题);
  EXPECT_EQ(m.行[1].格.size(), 2u);
  EXPECT_EQ(m.行[2].格.size(), 2u);
  EXPECT_EQ(m.行[2].格[1].文本, "104");
  EXPECT_EQ(m.行[3].格.size(), 1u);
  EXPECT_TRUE(m.行[4].楼宇标题);
  EXPECT_EQ(m.行[5].格.size(), 0u);
  ASSERT_EQ(m.楼栋统计数组.size(), 2u);
  EXPECT_EQ(m.楼栋统计数组[1].楼宇地址, "空楼");
  EXPECT_EQ(m.楼栋统计数组[1].总面积, 0);
  EXPECT_EQ(m.单元格数组[size_t(2 * 2 + 1)].单元ID, 4);
}

TEST(StatusMapBoards, FiguresPerClassAndTheSlicesDrawn) {
  楼栋统计信息 b;
  b.楼宇地址 = "A座";
  b.总面积 = 1234.5;
  b.已出租比例 = 37.5;
  b.未出租比例 = 0;
  b.保留用房比例 = 12.5;
  b.自用比例 = 25;
  b.出售比例 = 25;
  const 统计板 s = 统计板数据(b);
  EXPECT_EQ(s.标题, "A座 总面积：1234.5");
  ASSERT_EQ(s.分类.size(), 5u);
  EXPECT_EQ(分类面积文本(s, s.分类[0]), "462.94");  // 1234.5 × 37.5 % = 462.9375
  EXPECT_EQ(分类比例文本(s.分类[0]), "37.50%");
  EXPECT_EQ(分类面积文本(s, s.分类[1]), "0.00");
  const auto slices = 饼图切片(s);
  ASSERT_EQ(slices.size(), 4u);  // the 0 share draws nothing
  EXPECT_EQ(slices[1].分类, 2);
  EXPECT_NEAR(slices[1].a0, 0.375 * 2 * 3.14159265, 1e-9);  // not moved by the empty class
  EXPECT_NEAR(slices.back().a1, 2 * 3.14159265, 1e-9);

  // A zero-area building: zeros everywhere and no slice.
  const 统计板 empty = 统计板数据(楼栋统计信息{0, 0, 0, 0, 0, "空楼", 0, 0});
  EXPECT_EQ(empty.标题, "空楼 总面积：0");
  EXPECT_EQ(分类面积文本(empty, empty.分类[2]), "0.00");
  EXPECT_EQ(分类比例文本(empty.分类[2]), "0.00%");
  EXPECT_TRUE(饼图切片(empty).empty());

  // The unit list: a negative vacant share shows in its row and draws no
  // slice; the slices after it start that much earlier.
  房源楼栋统计信息 l;
  l.楼宇地址 = "B座";
  l.总面积 = 100;
  l.已出租比例 = 60;
  l.未出租比例 = -20;
  l.保留用房比例 = 10;
  l.业主自用比例 = 50;
  const 统计板 ls = 统计板数据(l);
  EXPECT_EQ(ls.标题, "B座总面积：100");
  ASSERT_EQ(ls.分类.size(), 4u);
  EXPECT_EQ(ls.分类[3].名称, "业主自用");
  EXPECT_EQ(分类面积文本(ls, ls.分类[1]), "-20.00");
  EXPECT_EQ(分类比例文本(ls.分类[1]), "-20.00%");
  const auto ll = 饼图切片(ls);
  ASSERT_EQ(ll.size(), 3u);
  EXPECT_EQ(ll[1].分类, 2);
  EXPECT_NEAR(ll[1].a0, 0.4 * 2 * 3.14159265, 1e-9);
}

// Areas and shares are doubles shown "#0.00": rounded once, from their
// decimal text, halves away from zero (not first to four decimals).
TEST(StatusMapBoards, FiguresRoundOnceToTwoDecimals) {
  struct Case {
    double 总面积, 比例;
    const char* 面积;
    const char* 比例文本;
  };
  const Case cases[] = {
      {100, 37.124996, "37.12", "37.12%"},    // just under a half: down
      {100, 37.125, "37.13", "37.13%"},       // a half: away from zero
      {100, -12.344996, "-12.34", "-12.34%"}, // negative, just under a half
      {1000, 0.0004, "0.00", "0.00%"},        // 0.004 of area: nothing
      {297, 100.0 * 111.37 / 297, "111.37", "37.50%"},
      {12345678.9, 100, "12345678.90", "100.00%"},
  };
  for (const Case& c : cases) {
    统计板 s;
    s.总面积 = c.总面积;
    s.分类 = {{"已出租", c.比例, 2}};
    EXPECT_EQ(分类面积文本(s, s.分类[0]), c.面积) << c.总面积 << " " << c.比例;
    EXPECT_EQ(分类比例文本(s.分类[0]), c.比例文本) << c.比例;
  }
}

TEST(StatusMapBoards, ThePieIsPaintedInTheSliceColours) {
  楼栋统计信息 b;
  b.楼宇地址 = "A座";
  b.总面积 = 100;
  b.已出租比例 = 50;  // the upper half: 已出租
  b.自用比例 = 50;    // the lower half: 自用
  QImage image(3405 / 15, 3555 / 15, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.scale(1.0 / 15, 1.0 / 15);
    绘制统计板(p, 统计板数据(b), Qt::black);
  }
  auto at = [&](double xTwips, double yTwips) { return QColor(image.pixel(int(xTwips / 15), int(yTwips / 15))); };
  EXPECT_EQ(at(1300, 600), 图例颜色(2));             // above the centre
  EXPECT_EQ(at(1300, 1150), 图例颜色(5));            // below the centre
  EXPECT_EQ(at(1300, 1620).red(), 图例颜色(5).red() - 60);  // the rim
  EXPECT_EQ(at(3000, 880), QColor(Qt::white));        // outside the ellipse
}

// ---- the map read at a date ---------------------------------------------------

class StatusMapDates : public ::testing::Test {
 protected:
  TestDatabase t;
};

TEST_F(StatusMapDates, StatusRowsAndOwnerHoldingsAtTheBoundaries) {
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "晴廊路88号");
  scope(db, "1001", b);
  const QDate D = today().addDays(-5);
  const qint32 from = unit(db, b, "101", "1", "10");     // status set on D
  const qint32 until = unit(db, b, "102", "1", "10");    // status ends on D
  const qint32 endsOn = unit(db, b, "103", "1", "10");   // holding ends on D
  const qint32 endsAfter = unit(db, b, "104", "1", "10");  // holding ends the day after D
  status(db, from, "保留用房", QVariant(D.addDays(-10)), QVariant(D));
  status(db, from, "可出租", QVariant(D));
  status(db, until, "可出租", QVariant(D.addDays(-10)), QVariant(D));
  for (qint32 u : {endsOn, endsAfter}) status(db, u, "可出租", QVariant(D.addDays(-10)));
  owner(db, "Y1", "业主甲", "S-1");
  holding(db, endsOn, "Y1", QVariant(D));
  holding(db, endsAfter, "Y1", QVariant(D.addDays(1)));
  const QString scopeList = property::楼域范围列表(db, "1001");
  const 状态地图 m = 生成房源一览表(db, "01", scopeList, D, 10);
  ASSERT_EQ(m.单元数, 4);
  const auto& cells = m.单元格数组;
  EXPECT_TRUE(cells[10].可出租);   // the row set on D counts, the one ending on D not
  EXPECT_FALSE(cells[11].可出租);  // no status on D
  EXPECT_EQ(cells[12].业主编号, "");    // ended on D
  EXPECT_EQ(cells[13].业主编号, "Y1");  // still held on D
  EXPECT_EQ(m.行[1].格[1].颜色框, 0);
}

TEST_F(StatusMapDates, AContractLineWithoutAStartDateIsNotCurrentOnTheStatusMaps) {
  Database& db = t.db();
  const qint32 b = building(db, "01", "A1", "晴廊路88号");
  scope(db, "1001", b);
  const qint32 noStart = unit(db, b, "101", "1", "10");
  const qint32 started = unit(db, b, "102", "1", "10");
  for (qint32 u : {noStart, started}) status(db, u, "可出租", QVariant(today().addDays(-30)));
  customer(db, "K1", "租户甲");
  tenant(db, noStart, "K1", QVariant());
  tenant(db, started, "K1", QVariant(today()));
  const QString scopeList = property::楼域范围列表(db, "1001");
  const 状态地图 status = 生成房产状态(db, "01", scopeList, QDateTime(today(), QTime(9, 0)), 10);
  const 状态地图 list = 生成房源一览表(db, "01", scopeList, today(), 10);
  for (const 状态地图* m : {&status, &list}) {
    ASSERT_EQ(m->单元数, 2);
    EXPECT_EQ(m->单元格数组[10].客户编号, "");    // no start date: not let
    EXPECT_EQ(m->单元格数组[11].客户编号, "K1");  // started today
  }
  // The property source map takes the same line as holding from the start.
  int tenants = 0;
  property::读取单元地图(db, "01", scopeList, QDateTime(today(), QTime(9, 0)), [&](const 单元地图行& r) {
    if (r.单元ID == noStart && r.客户编号 == "K1") ++tenants;
  });
  EXPECT_EQ(tenants, 1);
}
