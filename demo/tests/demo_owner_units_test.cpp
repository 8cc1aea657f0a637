// The demo units and their owners: every unit with a current holding names
// in 室表 the owner of its first current holding, so the owner side of the
// windows that pick owners through their units finds them.
#include <gtest/gtest.h>

#include "demo/demo_data.h"
#include "renovation/new_registration.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

namespace {

TEST(DemoOwnerUnits, EveryHeldUnitNamesTheOwnerOfItsFirstCurrentHolding) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(demo::loadIfEmpty(db));
  const QString today = Clock::today().toString("yyyy-MM-dd 00:00:00");
  // The first current holding of each unit, read in holding order.
  std::map<qint64, QString> first;
  Query h = db.query(
      "SELECT p.S_ID, p.业主编号 FROM 业主产业 p INNER JOIN 业主信息 o ON o.业主编号 = p.业主编号 "
      "WHERE p.中止日期 IS NULL OR p.中止日期 > ? ORDER BY p.ID",
      {today});
  while (h.next()) first.try_emplace(h.integer("S_ID"), h.text("业主编号"));
  ASSERT_FALSE(first.empty());
  for (const auto& [unit, owner] : first) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(dbvalue::text(db.scalar("SELECT 业主编号 FROM 室表 WHERE S_ID = ?", {unit})), owner);
  }
  // A unit without a current holding names no owner.
  Query u = db.query("SELECT S_ID, 业主编号 FROM 室表 WHERE 业主编号 IS NOT NULL AND 业主编号 <> ''");
  while (u.next()) EXPECT_TRUE(first.count(u.integer("S_ID"))) << u.text("业主编号").toStdString();
  // So a renovation paid by an owner can start: 1001 finds owners in office 01.
  QStringList scope;
  Query l = db.query("SELECT L_ID FROM 楼域范围设置 WHERE 工号 = '1001' ORDER BY ID");
  while (l.next()) scope << l.text(0);
  EXPECT_FALSE(renovation::业主列表(db, "01", scope.join(",")).empty());
}

}  // namespace
