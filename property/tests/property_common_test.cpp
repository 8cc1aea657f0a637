#include <gtest/gtest.h>

#include "property/property_common.h"
#include "tests/support/test_database.h"

using namespace property;

namespace {
int countWhere(Database& db, const QString& table, const Condition& c) {
  return int(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + c.sql, c.params)));
}
}  // namespace

TEST(PropertyCommon, AddressJoinsTheEightPartsWithEmptyNulls) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 地址3) VALUES ('01', 'A', '晴廊路', '88号', 'B座')");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT " + 楼宇地址SQL() + " FROM 楼表")), "晴廊路88号B座");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT " + 楼宇地址SQL("b") + " FROM 楼表 b")), "晴廊路88号B座");
}

TEST(PropertyCommon, ScopeListAndItsCondition) {
  TestDatabase t;
  Database& db = t.db();
  EXPECT_EQ(楼域范围列表(db, "1001"), "");
  for (int id : {7, 3, 12}) db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {id});
  db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1002', 5)");
  EXPECT_EQ(楼域范围列表(db, "1001"), "7,3,12");
  for (int i = 0; i < 15; ++i) db.exec("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', ?)", {QString::number(i)});
  EXPECT_EQ(countWhere(db, "楼表", 楼域范围条件("L_ID", "7,3,12")), 3);
  EXPECT_EQ(countWhere(db, "楼表", 楼域范围条件("L_ID", "")), 0);
  // Anything but ids is dropped, never pasted into the statement.
  const Condition bad = 楼域范围条件("L_ID", "1) OR (1=1,2");
  EXPECT_EQ(bad.params, QVariantList({qint64(2)}));
  EXPECT_EQ(countWhere(db, "楼表", bad), 1);
}

TEST(PropertyCommon, UnitAndStatusOnADay) {
  TestDatabase t;
  Database& db = t.db();
  struct Row { const char* from; const char* to; };
  // Units: (开始日期, 结束日期); statuses: (设置日期, 终止日期).
  const Row rows[] = {{nullptr, nullptr}, {"2024-03-01 00:00:00", nullptr}, {"2024-01-01 00:00:00", "2024-03-01 00:00:00"},
                      {"2024-03-02 00:00:00", nullptr}, {"2024-03-01 15:30:00", "2024-03-02 00:00:00"}};
  for (const Row& r : rows) {
    db.exec("INSERT INTO 室表 (L_ID, 室, 开始日期, 结束日期) VALUES (1, 'x', ?, ?)",
            {r.from ? QVariant(QString(r.from)) : QVariant(), r.to ? QVariant(QString(r.to)) : QVariant()});
    if (r.from)
      db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES (1, ?, ?, '可出租')",
              {QString(r.from), r.to ? QVariant(QString(r.to)) : QVariant()});
  }
  struct Case { QDate day; int units; int statuses; };
  const Case cases[] = {
      {QDate(2023, 12, 31), 1, 0},  // only the unit without dates
      {QDate(2024, 1, 1), 2, 1},
      {QDate(2024, 2, 29), 2, 1},
      {QDate(2024, 3, 1), 3, 2},    // the period ending on 3-1 no longer counts; the one set at 15:30 does
      {QDate(2024, 3, 2), 3, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countWhere(db, "室表", 单元在日条件(db.dialect(), "室表", c.day)), c.units) << c.day.toString().toStdString();
    EXPECT_EQ(countWhere(db, "单元出租状态", 状态在日条件(db.dialect(), "单元出租状态", c.day)), c.statuses)
        << c.day.toString().toStdString();
  }
}
