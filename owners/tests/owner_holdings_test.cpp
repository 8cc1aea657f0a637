// Holdings: new holdings with their account and letting status, units held
// or let, changes, transfers and the end of charging, two workstations
// giving one unit to two owners at once.
#include <QMutex>

#include "tests/support/books_check.h"
#include "owners/owner_holdings.h"
#include "owners/owner_record.h"
#include "owners/tests/owner_fixture.h"
#include "property/unit_records.h"
#include "tests/support/concurrent.h"
#include "toolkit/clock/clock.h"

using namespace owners;
using namespace owner_fixture;

namespace {

class OwnerHoldings : public OwnerFixture {
 protected:
  void SetUp() override {
    OwnerFixture::SetUp();
    owner("Y-1", "甲");
    owner("Y-2", "乙");
  }
  // Input for a new holding: ID and ZH_ID are left at their defaults, and a test that changes a
  // stored holding sets both. The purchase, sharing and charging dates all differ, so a date
  // written to the wrong column shows up.
  产业输入 fresh(qint64 unit, bool letting, const QString& code = "Y-1") {
    产业输入 in;
    in.S_ID = unit;
    in.业主编号 = code;
    in.业主姓名 = code == "Y-1" ? "甲" : "乙";
    in.联系人 = "联系人";
    in.面积 = Money::parseOrZero("30.5");
    in.购买日期 = QDate(2024, 5, 1);
    in.起始分摊日期 = QDate(2024, 6, 1);
    in.起始日期 = QDate(2024, 7, 1);
    in.可出租 = letting;
    return in;
  }
  // The unit's status rows in the order written, each as status@start-end. A closed row reads
  // 可出租@20240101-20270201; one still open ends in the dash.
  QStringList statuses(qint64 unit) {
    QStringList out;
    Query q = t.db().query("SELECT 状态, 设置日期, 终止日期 FROM 单元出租状态 WHERE 单元ID = ? ORDER BY ID", {unit});
    while (q.next())
      out << q.text("状态") + "@" + q.date("设置日期").toString("yyyyMMdd") + "-" +
                 (q.isNull("终止日期") ? QString() : q.date("终止日期").toString("yyyyMMdd"));
    return out;
  }
};

TEST_F(OwnerHoldings, NewHoldingCases) {
  const QString t0 = today.toString("yyyyMMdd");
  const QString before = QDate(2024, 1, 1).toString("yyyyMMdd");
  struct Case {
    const char* what;
    bool letting;
    const char* tenant;      // a tenant's line over the unit today, or nullptr
    int tenantUntil;         // days from today; 9999: open
    const char* otherAccount;  // another owner's account of the unit: its 说明, or nullptr
    int otherUntil;          // that owner's holding ends (days from today; 9999 open)
    产业保存状态 expected;
    bool statusSwitched;
  } cases[] = {
      {"withdrawn from letting", false, nullptr, 0, nullptr, 0, 产业保存状态::已保存, true},
      {"kept for letting", true, nullptr, 0, nullptr, 0, 产业保存状态::已保存, true},
      {"tenant today", false, "晴廊贸易", 9999, nullptr, 0, 产业保存状态::已保存, false},
      {"tenant's line ended today", false, "晴廊贸易", 0, nullptr, 0, 产业保存状态::已保存, true},
      {"unit held: account still 新进户", true, nullptr, 0, "新进户", -1, 产业保存状态::已有业主, false},
      {"unit held: open holding, account moved out", true, nullptr, 0, "迁出", 9999, 产业保存状态::已有产权人, false},
      {"previous owner moved out and ended", true, nullptr, 0, "迁出", -1, 产业保存状态::已保存, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The owners in 业主信息 stay, because the refusal for an open holding reports the other owner's
    // name from there.
    for (const char* table : {"业主产业", "业主表", "单元出租状态", "合同单元信息", "合同信息", "客户信息"})
      t.db().exec(QString("DELETE FROM %1").arg(table));
    // Every case starts from one open 可出租 row, so the check at the end can tell a switched status
    // from an untouched one.
    status(室A101, "可出租", QDate(2024, 1, 1));
    // An end date is the first day no longer covered: with tenantUntil 0 the line ends on
    // 2027-02-01, which is today, and the unit counts as having no tenant.
    if (c.tenant) tenant(c.tenant, 室A101, today.addDays(-100), c.tenantUntil == 9999 ? QDate() : today.addDays(c.tenantUntil));
    // Either the account or the holding can keep the unit. With otherUntil -1 the holding ended on
    // 2027-01-31, yet the save is refused while the account says 新进户 and accepted once it says 迁出.
    // An account that moved out does not help while the holding is open.
    if (c.otherAccount)
      holding("Y-2", 室A101, "30.5", QDate(2023, 1, 1), c.otherUntil == 9999 ? QDate() : today.addDays(c.otherUntil),
              c.otherAccount);
    const 产业保存结果 r = 保存产业(t.db(), fresh(室A101, c.letting), today);
    EXPECT_EQ(r.状态, c.expected);
    EXPECT_EQ(r.状态已切换, c.statusSwitched);
    // A tenant is reported only when the line still runs today. The save itself goes through, but
    // the letting status is left alone.
    EXPECT_EQ(r.租户, c.tenant && c.tenantUntil == 9999 ? QString(c.tenant) : QString());
    const bool saved = c.expected == 产业保存状态::已保存;
    // A refused save must leave neither a holding nor an account behind, and a successful one
    // writes exactly one of each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 业主产业 WHERE 业主编号 = 'Y-1'"), saved ? 1 : 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE 业主编号 = 'Y-1'"), saved ? 1 : 0);
    if (c.expected == 产业保存状态::已有业主) { EXPECT_EQ(r.原业主, "Y-2"); }  // the account's 姓名
    if (c.expected == 产业保存状态::已有产权人) { EXPECT_EQ(r.原业主, "乙"); }
    if (saved) {
      Query h = t.db().query("SELECT * FROM 业主产业 WHERE ID = ?", {r.ID});
      ASSERT_TRUE(h.next());
      EXPECT_EQ(h.money("面积"), Money::parseOrZero("30.5"));
      EXPECT_EQ(h.date("起始日期"), QDate(2024, 7, 1));
      EXPECT_TRUE(h.isNull("中止日期"));
      Query a = t.db().query("SELECT * FROM 业主表 WHERE ZH_ID = ?", {r.ZH_ID});
      ASSERT_TRUE(a.next());
      EXPECT_EQ(a.integer("S_ID"), 室A101);
      EXPECT_EQ(a.text("姓名"), "甲");
      EXPECT_EQ(a.text("联系方式"), "联系人");
      EXPECT_EQ(a.text("说明"), "新进户");
      EXPECT_EQ(a.date("进户日期"), QDate(2024, 5, 1));
      EXPECT_EQ(a.date("开始收费日期"), QDate(2024, 7, 1));
    }
    // A switch closes the old row today and opens a new one the same day, even when the status
    // stays 可出租: the kept-for-letting case gives 可出租@20240101-20270201 and then 可出租@20270201-.
    if (c.statusSwitched)
      EXPECT_EQ(statuses(室A101), QStringList({"可出租@" + before + "-" + t0,
                                               QString(c.letting ? "可出租@" : "业主自用@") + t0 + "-"}));
    else
      EXPECT_EQ(statuses(室A101), QStringList({"可出租@" + before + "-"}));
  }
}

// The owner account takes the owner list's name and contact cells as they
// stand: an owner without a contact gives an account with an empty contact,
// not a missing one.
TEST_F(OwnerHoldings, AnEmptyContactIsStoredAsEmptyText) {
  产业输入 in = fresh(室A101, true);
  in.联系人 = QString();
  const 产业保存结果 r = 保存产业(t.db(), in, today);
  ASSERT_EQ(r.状态, 产业保存状态::已保存);
  // In SQL a NULL never equals '', so a count of 1 shows that empty text was stored.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE ZH_ID = ? AND 联系方式 = ''", {r.ZH_ID}), 1);
}

TEST_F(OwnerHoldings, ChangeWritesStatusOnlyWhenWithdrawingFromLetting) {
  status(室A101, "可出租", QDate(2024, 1, 1));
  const 产业保存结果 added = 保存产业(t.db(), fresh(室A101, true), today);
  ASSERT_EQ(added.状态, 产业保存状态::已保存);
  // The baseline is taken after the first save, which has itself added a row: the one set up here
  // and the new one make 2.
  const int rows = int(count("SELECT COUNT(*) FROM 单元出租状态"));
  struct Case {
    const char* what;
    bool loaded, now;
    bool tenant;
    产业保存状态 expected;
    bool switched;
  } cases[] = {
      {"dates only, still letting", true, true, false, 产业保存状态::已保存, false},
      {"ticked on a 业主自用 unit", false, true, false, 产业保存状态::已保存, false},
      {"unticked with a tenant today", true, false, true, 产业保存状态::有租户, false},
      {"unticked without a tenant", true, false, false, 产业保存状态::已保存, true},
  };
  // All cases change the same stored holding. The switching case has to stay last, since it adds a
  // status row and the others compare the table with the earlier count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tenant) tenant("晴廊贸易", 室A101, today.addDays(-5));
    产业输入 in = fresh(室A101, c.now);
    in.ID = added.ID;
    in.ZH_ID = added.ZH_ID;
    // The tick as loaded is compared with the tick now: only going from ticked to unticked writes
    // a status. Ticking a unit that was loaded unticked saves the holding but writes none.
    in.原可出租 = c.loaded;
    // The purchase date serves as a marker: it reads 2024-04-01 afterwards only if the change was
    // stored, and the end of the loop puts it back to 2024-05-01.
    in.购买日期 = QDate(2024, 4, 1);
    const 产业保存结果 r = 保存产业(t.db(), in, today);
    EXPECT_EQ(r.状态, c.expected);
    EXPECT_EQ(r.状态已切换, c.switched);
    const bool saved = c.expected == 产业保存状态::已保存;
    EXPECT_EQ(t.db().query("SELECT 购买日期 FROM 业主产业 WHERE ID = ?", {added.ID}).next(), true);
    Query q = t.db().query("SELECT 购买日期 FROM 业主产业 WHERE ID = ?", {added.ID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.date("购买日期") == QDate(2024, 4, 1), saved);
    if (c.switched) EXPECT_EQ(property::单元状态在日(t.db(), 室A101, today), QStringList{"业主自用"});
    else EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态"), rows);
    // Without this the tenant of the third case would also block the fourth, which expects a unit
    // without one.
    t.db().exec("DELETE FROM 合同单元信息");
    t.db().exec("UPDATE 业主产业 SET 购买日期 = ?", {day(QDate(2024, 5, 1))});
  }
}

// An open holding keeps the unit from a new owner even when its owner has no
// name or no owner row, and the unit has no "新进户" account (a holding the
// unit merge wrote, or one entered outside the system).
TEST_F(OwnerHoldings, AnOpenHoldingOfANamelessOwnerKeepsTheUnit) {
  struct Case {
    const char* what;
    bool ownerRow;
    QVariant name;
  } const cases[] = {
      {"NULL name", true, QVariant(QMetaType::fromType<QString>())},
      {"empty name", true, QVariant(QString())},
      {"no owner row", false, QVariant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.db().exec("DELETE FROM 业主产业");
    t.db().exec("DELETE FROM 业主表");
    t.db().exec("DELETE FROM 业主信息 WHERE 业主编号 = 'Y-3'");
    if (c.ownerRow)
      t.db().exec("INSERT INTO 业主信息 (区域, 业主编号, 流水号, 业主姓名) VALUES ('01', 'Y-3', 0, ?)", {c.name});
    // Inserted directly and not through holding(), which would add an account too. Here the open
    // holding must be the only thing that keeps the unit.
    t.db().exec("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 起始日期) VALUES ('Y-3', ?, 30.5, ?)",
                {室A101, day(QDate(2024, 1, 1))});
    // A held unit gives a value even if the name is empty; only a free unit gives none. Callers
    // must therefore test for a value and not for an empty name.
    const std::optional<QString> holder = 单元目前产权人(t.db(), 室A101);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(*holder, QString());
    const 产业保存结果 r = 保存产业(t.db(), fresh(室A101, true), today);
    EXPECT_EQ(r.状态, 产业保存状态::已有产权人);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 业主产业 WHERE S_ID = ?", {室A101}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?", {室A101}), 0);
  }
  // Ended, it frees the unit.
  t.db().exec("UPDATE 业主产业 SET 中止日期 = ?", {day(QDate(2024, 6, 1))});
  // The holding left by the last case now ends before today, and there is no account, so nothing
  // keeps the unit any more.
  EXPECT_FALSE(单元目前产权人(t.db(), 室A101).has_value());
  EXPECT_EQ(保存产业(t.db(), fresh(室A101, true), today).状态, 产业保存状态::已保存);
}

TEST_F(OwnerHoldings, TransferMarksTheAccountAndEndsTheHolding) {
  const 产业保存结果 added = 保存产业(t.db(), fresh(室A101, true), today);
  产业输入 in = fresh(室A101, true);
  in.ID = added.ID;
  in.ZH_ID = added.ZH_ID;
  in.原可出租 = true;
  // A transfer is an ordinary change with the transfer date filled in. The input also carries the
  // end of sharing and of charging; the account is marked 迁出 with the transfer date as its note
  // date.
  in.转让日期 = QDate(2025, 3, 15);
  in.停止分摊日期 = in.转让日期;
  in.中止日期 = in.转让日期;
  ASSERT_EQ(保存产业(t.db(), in, today).状态, 产业保存状态::已保存);
  Query a = t.db().query("SELECT 说明, 迁出注记日期 FROM 业主表 WHERE ZH_ID = ?", {added.ZH_ID});
  ASSERT_TRUE(a.next());
  EXPECT_EQ(a.text("说明"), "迁出");
  EXPECT_EQ(a.date("迁出注记日期"), QDate(2025, 3, 15));
  const auto h = 读取产业(t.db(), added.ID);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->中止日期, QDate(2025, 3, 15));
  EXPECT_EQ(h->停止分摊日期, QDate(2025, 3, 15));
  // The unit is free for the next owner.
  EXPECT_FALSE(单元目前产权人(t.db(), 室A101).has_value());
  // This needs both effects of the transfer: the account no longer 新进户 and the holding ended.
  EXPECT_EQ(保存产业(t.db(), fresh(室A101, true, "Y-2"), today).状态, 产业保存状态::已保存);
  // Both holdings listed, each with its own account.
  const auto mine = 读取业主产业(t.db(), "Y-1");
  // The unit now has two accounts, one for each owner. A list that matched accounts by unit alone
  // would show this holding twice.
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].转让日期, QDate(2025, 3, 15));
  EXPECT_EQ(读取业主产业(t.db(), "Y-2").size(), 1u);
}

TEST_F(OwnerHoldings, ListIsOrderedByAddressThenUnitNumberLength) {
  // Saved in an order other than the expected one, so the list cannot pass by returning rows as
  // they were entered.
  for (qint64 u : {室A1001, 室B101, 室A102, 室A101}) ASSERT_EQ(保存产业(t.db(), fresh(u, true), today).状态, 产业保存状态::已保存);
  QStringList order;
  for (const 产业行& r : 读取业主产业(t.db(), "Y-1")) order << r.楼 + "/" + r.室;
  // Plain text order would put 1001 between 101 and 102; sorting by length first puts it after
  // both.
  EXPECT_EQ(order, QStringList({"晴廊路88号A座/101", "晴廊路88号A座/102", "晴廊路88号A座/1001", "晴廊路90号/101"}));
  // An area stored as NULL reads as a zero amount.
  EXPECT_EQ(单元建筑面积(t.db(), 室A1001), Money());
  EXPECT_EQ(单元建筑面积(t.db(), 室A102), Money::parseOrZero("42"));
}

TEST_F(OwnerHoldings, TwoWorkstationsGivingOneUnitToTwoOwnersStoreOne) {
  const ConnectionSpec target = t.connection();
  QList<产业保存状态> results;
  QMutex lock;
  // The saves run outside the mutex so that they can overlap; it guards only the shared result
  // list.
  const QStringList errors = 同时运行(target, {"Y-1", "Y-2"}, [&](const Database& db, const QString& code) {
    const 产业保存状态 s = 保存产业(db, fresh(室A101, false, code), Clock::today()).状态;
    QMutexLocker l(&lock);
    results << s;
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(results.count(产业保存状态::已保存), 1);
  // The loser must be refused by the winner's 新进户 account, not fail with a database error, which
  // would show up in errors.
  EXPECT_EQ(results.count(产业保存状态::已有业主), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主产业 WHERE S_ID = ?", {室A101}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE S_ID = ? AND 说明 = '新进户'", {室A101}), 1);
  // The unit starts with no status row, so the single open one is the winner's.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL", {室A101}), 1);
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
