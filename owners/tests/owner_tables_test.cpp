// The owner code and the attribute code are unique in the database itself,
// over all offices, so that two workstations cannot both store one code.
#include <gtest/gtest.h>

#include "tests/support/test_database.h"

namespace {

struct UniqueCase {
  const char* table;
  const char* insert;  // bound parameters: the code, the office or name
};

const UniqueCase kCases[] = {
    {"业主信息", "INSERT INTO 业主信息 (业主编号, 区域, 业主姓名, 流水号) VALUES (?, ?, '张三', 0)"},
    {"业主属性", "INSERT INTO 业主属性 (编号, 性质, 颜色, LSH) VALUES (?, ?, 255, 1)"},
};

TEST(OwnerTables, CodesAreUniqueOverAllOffices) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.table);
    TestDatabase t;
    Database& db = t.db();
    db.exec(c.insert, {"C-00001", "01"});
    db.exec(c.insert, {"C-00002", "01"});
    EXPECT_THROW(db.exec(c.insert, {"C-00001", "02"}), DbError);
    EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM %1").arg(c.table)).toInt(), 2);
  }
}

}  // namespace
