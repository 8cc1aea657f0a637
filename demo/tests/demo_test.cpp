#include <gtest/gtest.h>

#include "app/login.h"
#include "app/passwords.h"
#include "demo/demo_data.h"
#include "tests/support/test_database.h"

TEST(DemoData, LoadsOnceIntoAnEmptyDatabase) {
  TestDatabase t;
  Database& db = t.db();
  EXPECT_TRUE(demo::loadIfEmpty(db));
  EXPECT_FALSE(demo::loadIfEmpty(db));
  // Three employees, passwords stored as hashes only, each equal to the user code.
  Query q = db.query("SELECT 工号, 帐号密码 FROM 员工档案 ORDER BY 工号");
  int n = 0;
  while (q.next()) {
    ++n;
    EXPECT_TRUE(passwords::isHash(q.text("帐号密码")));
    EXPECT_TRUE(passwords::verify(q.text("工号"), q.text("帐号密码")));
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(读取岗位(db, "1001").size(), 2u);
  EXPECT_EQ(读取岗位(db, "1002").size(), 1u);
  EXPECT_EQ(读取岗位(db, "1003").size(), 0u);
  // Ten current charge items; every menu control named for the manager's group.
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM SetupSFXM WHERE 终止日期 IS NULL")), 10);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM GroupPrivilege WHERE GroupID = 'G01' AND Memo = 'qinglang'")), 107);
}

TEST(DemoData, StatementsSkipCommentsAndJoinLines) {
  EXPECT_EQ(demo::statements("-- note\nINSERT INTO a\n VALUES (1);\n\nINSERT INTO b VALUES ('x;y');\n"),
            QStringList({"INSERT INTO a\n VALUES (1)", "INSERT INTO b VALUES ('x;y')"}));
}
