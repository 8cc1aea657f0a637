// The demo's meter register: kinds with pictures, attributes with and
// without the tenants' mark, and per commercial office a time-of-use master
// meter with sub-meters below it, public meters and a stopped meter.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "energy/meter_readings.h"
#include "energy/meter_register.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace energy;

TEST(MeterDemo, KindsPicturesAndLevelsOfTheDemo) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  auto count = [&](const char* sql) { return dbvalue::integer(db.scalar(QString::fromUtf8(sql))); };
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表 WHERE 图片 IS NOT NULL"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表"), 2);
  for (const 表具类型行& k : 读取表具类型(db, true)) {
    const std::optional<QByteArray> p = 读取表具类型图片(db, k.ID);
    ASSERT_TRUE(p) << k.表具类型.toStdString();
    EXPECT_TRUE(p->startsWith("\xFF\xD8")) << k.表具类型.toStdString();  // a JPEG
  }
  EXPECT_GT(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 业户表 = 1"), 0);
  EXPECT_GT(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 业户表 = 0"), 0);
  // Per commercial office a time-of-use master with sub-meters on levels 2 and 3, and a stopped meter.
  for (const char* office : {"01", "02"}) {
    auto n = [&](const QString& where) {
      return dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 电表设置 WHERE 管理处 = ? AND " + where, {QString(office)}));
    };
    EXPECT_EQ(n("分时电表 = 1 AND 单价测算 = 2 AND 对应总表 IS NULL AND 类型 = 1"), 1) << office;
    EXPECT_GT(n("类型 = 3"), 0) << office;
    EXPECT_GT(n("状态 = 0 AND 停用日期 IS NOT NULL"), 0) << office;
  }
  // The level rule holds, every attribute a meter carries is one of its kind, and
  // every binding and reading names a meter.
  // The two masters of the month's apportionment keep level 0, the level
  // the apportionment takes its masters from; every other meter without a
  // master is on level 1.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 对应总表 IS NULL AND 类型 <> 1 AND 电表编号 NOT IN "
                  "('DB-01-FT1', 'DB-01-FT2')"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 类型 = 0 AND 对应总表 IS NULL AND 电表编号 IN "
                  "('DB-01-FT1', 'DB-01-FT2')"),
            2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 m INNER JOIN 电表设置 p ON p.电表编号 = m.对应总表 "
                  "WHERE m.类型 <> p.类型 + 1 OR m.管理处 <> p.管理处 OR m.种类 <> p.种类"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 m WHERE m.属性 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                  "表具属性设置 a WHERE a.编号 = m.属性 AND a.表具种类 = m.种类)"),
            0);
  // A newly installed meter has no attribute yet (it cannot be bound), nor
  // has the lift meter of the energy charts.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 属性 IS NULL"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 b WHERE NOT EXISTS (SELECT 1 FROM 电表设置 m "
                  "WHERE m.电表编号 = b.表具编号 AND m.种类 = b.表具种类)"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 r WHERE NOT EXISTS (SELECT 1 FROM 电表设置 m "
                  "WHERE m.电表编号 = r.表具编号)"),
            0);
}

TEST(MeterDemo, ReadingsOfTheDemo) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  const QString month = Clock::today().toString("yyyyMM");
  const qint64 a1 = dbvalue::integer(db.scalar("SELECT L_ID FROM 楼表 WHERE 管理处 = '01' AND 楼编号 = 'A1'"));
  const 抄表选择 now{"01", a1, "A1", "电表", month, 2};
  const 分表数据 g = 读取分表(db, now);
  const 分表行* lowered = nullptr;
  const 分表行* priced = nullptr;
  for (const 分表行& r : g.行) {
    if (r[分表列::表具编号] == "DB-A1-101") lowered = &r;
    if (r[分表列::表具编号] == "DB-A1-201") priced = &r;
  }
  ASSERT_NE(lowered, nullptr);
  ASSERT_NE(priced, nullptr);
  EXPECT_TRUE(读数倒退(*lowered));
  EXPECT_FALSE((*lowered)[分表列::读数ID].isEmpty());
  EXPECT_EQ((*priced)[分表列::单价], "0.9881");  // the month's weighted price of DB-01-A1's two bills
  EXPECT_TRUE((*priced)[分表列::本月].isEmpty());
  // The oldest month is billed and closed.
  const QString billed = dbvalue::text(db.scalar(
      "SELECT r.年月 FROM 单元抄表信息 r JOIN WYZJ w ON w.ZJ_ID = r.单据ID WHERE r.表具编号 = 'DB-A1-101' AND r.单据生成 = 1"));
  ASSERT_FALSE(billed.isEmpty());
  EXPECT_TRUE(月份已封帐(db, "01", billed));
  EXPECT_GT(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID IS NULL AND 帐单金额 IS NOT NULL")), 0);
}
