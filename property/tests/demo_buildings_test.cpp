/*
 * Loads the demo data into a fresh test database and reads it back through the property functions,
 * so changed demo buildings or scopes must still agree with the texts and counts expected here.
 */
#include <gtest/gtest.h>

#include "demo/demo_data.h"
#include "property/building_register.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "tests/support/test_database.h"

using namespace property;

TEST(DemoBuildings, OfficesBuildingsAndScopes) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(demo::loadIfEmpty(db));
  管理处楼宇树选项 o;
  o.部门编号 = "D01";
  o.显示楼编号 = true;
  QStringList tree;
  for (const 管理处行& office : 读取管理处楼宇(db, o)) {
    // Each office code goes in ahead of its own buildings, so the one flat list checks grouping
    // and order as well as the texts.
    tree << office.GYD_DH;
    for (const 楼宇行& b : office.楼宇) tree << b.楼编号 + " " + b.楼宇地址;
  }
  EXPECT_EQ(tree, QStringList({"01", "A1 晴廊路88号A座", "A2 晴廊路88号B座", "A3 晴廊路90号", "A4 晴廊路92号", "02",
                               "B1 晴廊路99号1号楼", "B2 晴廊路99号2号楼", "B3 广场南街6号", "B4 广场南街8号", "B8 广场南街10号3号楼"}));
  // A4 is terminated: the editor's list of current buildings leaves it out.
  QStringList current;
  for (const 楼域项& b : 读取楼域列表(db, "01", {}, false)) current << b.地址;
  EXPECT_EQ(current, QStringList({"晴廊路88号A座", "晴廊路88号B座", "晴廊路90号"}));
  // Both users have a scope, neither covers every building.
  for (const char* user : {"1001", "1002"}) {
    const QString scope = 楼域范围列表(db, user);
    EXPECT_FALSE(scope.isEmpty()) << user;
    // Splitting an empty string still gives one piece, which is why emptiness is checked
    // separately above.
    EXPECT_LT(scope.split(',').size(), dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 楼表"))) << user;
  }
  // NULL equals no L_ID in SQL, so such a row could never be matched to a building.
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 楼域范围设置 WHERE L_ID IS NULL")), 0);
}
