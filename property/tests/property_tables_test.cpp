// Building numbers and unit names are checked by the editors, not by the
// database: an edited building may take a number used elsewhere, and a new
// unit may take the name of an ended unit of its building.
#include <gtest/gtest.h>

#include "tests/support/test_database.h"

namespace {

TEST(PropertyTables, EditorRulesAreNotDatabaseConstraints) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 开始日期) VALUES ('01', 'A1', '中山路', '2020-01-01')");
  db.exec("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 开始日期) VALUES ('02', 'B1', '南京路', '2020-01-01')");
  EXPECT_EQ(db.exec("UPDATE 楼表 SET 楼编号 = 'A1' WHERE 楼编号 = 'B1'"), 1);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 楼表 WHERE 楼编号 = 'A1'").toInt(), 2);

  db.exec("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 结束日期) VALUES (1, '305', '3', 80.5, '2023-06-30')");
  db.exec("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积) VALUES (1, '305', '3', 80.5)");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 室表 WHERE L_ID = 1 AND 室 = '305'").toInt(), 2);
}

}  // namespace
