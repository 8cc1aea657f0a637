#include <gtest/gtest.h>

#include "tests/support/test_database.h"
#include "toolkit/db/schema.h"

namespace {
const Schema& v1() {
  static Schema s = [] {
    Schema s;
    s.table("设置表").identity().text("名称", 20).unique({"名称"});
    return s;
  }();
  return s;
}
}  // namespace

TEST(Schema, AddsMissingTablesColumnsAndIndexes) {
  TestDatabase t(v1());
  Database& db = t.db();
  db.exec("INSERT INTO 设置表 (名称) VALUES ('甲')");

  Schema v2;
  v2.table("设置表").identity().text("名称", 20).integer("顺序").defaultValue("0").notNull().unique({"名称"});
  v2.table("新表").identity().text("代号", 10).index({"代号"});
  QStringList warnings;
  const QStringList created = v2.ensure(db, &warnings);
  EXPECT_EQ(created, QStringList({"新表"}));
  EXPECT_TRUE(warnings.isEmpty());
  // The old row is kept and the new column has its default.
  Query q = db.query("SELECT 名称, 顺序 FROM 设置表");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("名称"), "甲");
  EXPECT_EQ(q.integer("顺序"), 0);
  db.exec("INSERT INTO 新表 (代号) VALUES ('x')");
  // Running it again changes nothing.
  EXPECT_TRUE(v2.ensure(db).isEmpty());
  // The unique index refuses a duplicate and says so.
  try {
    db.exec("INSERT INTO 设置表 (名称) VALUES ('甲')");
    FAIL() << "duplicate accepted";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isUniqueViolation());
  }
}

TEST(Schema, DescribingATableTwiceIsRefused) {
  Schema s;
  s.table("甲");
  EXPECT_THROW(s.table("甲"), std::logic_error);
}
