// The demo's renovations: 张明 sees the tenant's and the owner's in progress
// and the one finished within the last month, each with its units, and the
// units of the open ones are marked as under renovation.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "property/property_common.h"
#include "renovation/registration_records.h"
#include "tests/support/test_database.h"

using namespace renovation;

TEST(RenovationDemo, RegistrationsUnitsAndMarks) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  const QDate today = QDate::currentDate();
  const auto nodes = 读取登记树(db, "01", property::楼域范围列表(db, "1001"),
                                property::日期文本(today.addMonths(-1)), property::日期文本(today));
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_TRUE(nodes[0].key.startsWith("K"));  // registered earlier
  EXPECT_TRUE(nodes[1].key.startsWith("Y"));
  EXPECT_TRUE(nodes[2].key.startsWith("J"));
  for (const 登记节点& n : nodes) {
    const auto units = 读取登记单元(db, n.ID);
    ASSERT_FALSE(units.empty()) << n.text.toStdString();
    for (const 单元行& u : units) {
      EXPECT_EQ(u.完工日期.isValid(), n.结束) << n.text.toStdString();
      // Open units carry the registration date as their renovation mark.
      const QVariant mark = db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {u.单元ID});
      if (!n.结束) {
        EXPECT_EQ(dbvalue::date(mark), n.登记日期) << u.单元号.toStdString();
      }
    }
    // Every payer exists: the contract or the owner the registration names.
    const auto r = 读取登记(db, n.ID);
    ASSERT_TRUE(r);
    const qint64 payer = db.scalar("SELECT ZH_ID FROM 装修登记 WHERE ID = ?", {n.ID}).toLongLong();
    EXPECT_TRUE(r->业主 ? db.exists("SELECT 1 FROM 业主信息 WHERE 业主ID = ?", {payer})
                        : db.exists("SELECT 1 FROM 合同信息 WHERE ID = ?", {payer}));
  }
  const auto files = 读取附件(db, nodes[1].ID);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(db.scalar("SELECT 内容 FROM 装修附件情况 WHERE ID = ?", {files[0].ID}).toByteArray().startsWith("装修须知"));
}
