// The demo's meter register: kinds with pictures, attributes with and
// without the tenants' mark, and per commercial office a time-of-use master
// meter with sub-meters below it, public meters and a stopped meter.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "energy/meter_register.h"
#include "tests/support/test_database.h"

using namespace energy;

TEST(MeterDemo, KindsPicturesAndLevelsOfTheDemo) {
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
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 对应总表 IS NULL AND 类型 <> 1"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 m INNER JOIN 电表设置 p ON p.电表编号 = m.对应总表 "
                  "WHERE m.类型 <> p.类型 + 1 OR m.管理处 <> p.管理处 OR m.种类 <> p.种类"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 m WHERE m.属性 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                  "表具属性设置 a WHERE a.编号 = m.属性 AND a.表具种类 = m.种类)"),
            0);
  // One newly installed meter has no attribute yet (it cannot be bound).
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 属性 IS NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 b WHERE NOT EXISTS (SELECT 1 FROM 电表设置 m "
                  "WHERE m.电表编号 = b.表具编号 AND m.种类 = b.表具种类)"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 r WHERE NOT EXISTS (SELECT 1 FROM 电表设置 m "
                  "WHERE m.电表编号 = r.表具编号)"),
            0);
}
