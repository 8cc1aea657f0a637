// The demo's charge standards: every contract in effect has segments with
// receivable rows, and the stored rows of a segment are exactly the rows the
// generator gives it, so the list check agrees on every one of them.
#include <gtest/gtest.h>

#include "billing/charge_standards.h"
#include "billing/receivable_generation.h"
#include "app/catalog.h"
#include "demo/demo_data.h"
#include "platform/bill_push.h"
#include "platform/platform_lookups.h"
#include "tests/support/test_database.h"

using namespace billing;

TEST(ChargeStandardsDemo, SegmentsOfEveryContractInEffectAndRowsAsGenerated) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  // The occupancy, area-summary, renewal, large-payer, notice-printing and
  // arrears demos lay hand-made rows (or none) on their contracts to show
  // particular cases (the notice printer's HT2026-T05 has this month's rows
  // only, the arrears demo's HT2023-0901 the months of its story); they are
  // left out here.
  const QString 手工合同 =
      "('HT2026-OC01', 'HT2026-OC02', 'HT2026-OC03', 'HT2026-OC04', 'HT2026-4501', 'HT2026-4502', 'HT2026-4503', "
      "'HT2026-0482', 'HT2026-0483', 'HT2026-5501', 'HT2025-5001', 'HT2025-5002', 'HT2026-T05', 'HT2023-0901')";
  db.exec("DELETE FROM 合同信息 WHERE 合同编号 IN " + 手工合同);
  EXPECT_EQ(dbvalue::integer(db.scalar(
                "SELECT COUNT(*) FROM 合同信息 c WHERE c.合同状态 IN ('履行中', '中止提交') AND NOT EXISTS "
                "(SELECT 1 FROM 合同收费标准设置 s WHERE s.合同编号 = c.合同编号)")),
            0);
  // Each way of charging that is priced here appears.
  for (const char* where : {"按天计费 = 0 AND 按面积 = 0 AND 按数量 = 0 AND 按抄见数 = 0",
                            "按天计费 = 1 AND 按面积 = 0 AND 按数量 = 0 AND 按抄见数 = 0", "按天计费 = 1 AND 按面积 = 1"})
    EXPECT_GT(dbvalue::integer(db.scalar(QString("SELECT COUNT(*) FROM 合同收费标准设置 WHERE ") + where)), 0) << where;

  std::vector<qint64> segments;
  Query q = db.query("SELECT DISTINCT w.收费时段ID FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
                     "WHERE w.收费时段ID IS NOT NULL AND c.合同状态 IN ('履行中', '中止提交') ORDER BY w.收费时段ID");
  while (q.next()) segments.push_back(dbvalue::integer(q.value(0)));
  int rows2026 = 0;  // of the contracts with fixed dates
  for (qint64 id : segments) {
    const std::optional<收费时段> s = 读取收费时段(db, id);
    ASSERT_TRUE(s) << id;
    const Money area = Money::fromVariant(db.scalar("SELECT 面积 FROM 合同信息 WHERE 合同编号 = ?", {s->合同编号}));
    const std::vector<应收行> expected = 时段应收行(*s, area, 2);
    const std::vector<应收列表行> stored = 读取时段应收(db, id);
    ASSERT_EQ(stored.size(), expected.size()) << s->合同编号.toStdString() << " " << s->收费项目代号.toStdString();
    for (size_t i = 0; i < stored.size(); ++i) {
      EXPECT_EQ(stored[i].ZJ_CNY, expected[i].收费年月);
      EXPECT_EQ(stored[i].日期范围, expected[i].日期范围);
      EXPECT_EQ(stored[i].金额, expected[i].金额) << stored[i].ZJ_CNY.toStdString();
      EXPECT_EQ(Money::fromVariant(stored[i].实耗数), Money::fromInt(expected[i].区间.计费天数));
      EXPECT_EQ(stored[i].费用说明, expected[i].费用说明);
      if (stored[i].ZJ_CNY.startsWith("2026") && (s->合同编号 == "HT2025-0001" || s->合同编号 == "HT2025-0002"))
        ++rows2026;
    }
    EXPECT_TRUE(核对应收(stored, 时段金额(*s, area, 2).金额).相符) << id;
  }
  // Every segment of a contract in effect that the window generates has its rows.
  EXPECT_EQ(qint64(segments.size()),
            dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 合同收费标准设置 s INNER JOIN 合同信息 c ON c.合同编号 = "
                                       "s.合同编号 WHERE c.合同状态 IN ('履行中', '中止提交') AND s.按抄见数 = 0 AND "
                                       "s.按数量 = 0 AND (s.按面积 = 0 OR s.按天计费 = 1)")));
  EXPECT_GE(segments.size(), 7u);
  EXPECT_EQ(rows2026, 12 + 4 + 12 + 11);
}

// Office 02 pushes to the middle platform: its switch is on, and a push of a
// demo contract's rows carries the platform's project, building and customer
// code from the demo dictionary.
TEST(ChargeStandardsDemo, Office02PushesWithItsPlatformCodes) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(demo::loadIfEmpty(db));
  EXPECT_TRUE(读取中台推送开关(db, "02"));
  EXPECT_FALSE(读取中台推送开关(db, "01"));
  const qint64 contractId = dbvalue::integer(db.scalar("SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0002'"));
  const std::vector<qint64> ids = {
      dbvalue::integer(db.scalar("SELECT MIN(ZJ_ID) FROM WYZJ WHERE 合同编号 = 'HT2025-0002' AND ZJ_LX = '01'"))};
  const std::vector<账单推送对象> objects =
      应收推送对象(db, "", 读取推送应收行(db, ids), {"01", "HT2025-0002", contractId});
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].projectId, "P-QLGC");
  EXPECT_EQ(objects[0].projectName, "晴廊广场");
  EXPECT_EQ(objects[0].buildingCode, "LY-B1");
  EXPECT_EQ(objects[0].companyId,
            "ZT-" + db.scalar("SELECT 客户编号 FROM 合同信息 WHERE 合同编号 = 'HT2025-0002'").toString());
  EXPECT_EQ(objects[0].billMonth, "202601");
}
