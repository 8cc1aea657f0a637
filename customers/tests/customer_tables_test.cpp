// The codes other tables refer to are unique in the database itself, so that
// two workstations saving at the same moment cannot both store one code.
#include <gtest/gtest.h>

#include "tests/support/test_database.h"

namespace {

struct UniqueCase {
  const char* table;
  const char* column;
  const char* insert;  // one bound parameter: the code
};

const UniqueCase kCases[] = {
    {"客户信息", "客户编号", "INSERT INTO 客户信息 (客户编号, 客户名称, 客户类别, 合同) VALUES (?, '甲公司', '单位', 0)"},
    {"客户属性", "编号", "INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES (?, '重点', 255, 1)"},
};

TEST(CustomerTables, CodesAreUnique) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.table);
    TestDatabase t;
    Database& db = t.db();
    db.exec(c.insert, {"S-0001"});
    db.exec(c.insert, {"S-0002"});
    EXPECT_THROW(db.exec(c.insert, {"S-0001"}), DbError);
    EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM %1").arg(c.table)).toInt(), 2);
  }
}

}  // namespace
