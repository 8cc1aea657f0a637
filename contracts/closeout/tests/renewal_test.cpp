// Renewing a lease: the reconciliation decision against the office's
// tolerance, the checks of the successor's fields in the window's order,
// the successor with the old contract's current units, and the refusals
// that leave everything as it was, also when two workstations race.
#include <QMutex>
#include <gtest/gtest.h>
#include <set>

#include "tests/support/books_check.h"
#include "contracts/closeout/closeout.h"
#include "contracts/closeout/renewal.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

namespace {

using namespace closeout;

TEST(RenewalCheck, TheDifferenceAgainstTheTolerance) {
  struct Case {
    const char* base;
    const char* collected;
    const char* decision;
  } cases[] = {
      {"1", "5999.50", "√"}, {"1", "5998", "补收"}, {"1", "6001.50", "退款"}, {"1", "6001", "√"},
      {"0", "6000", "√"},    {"0", "5999.99", "补收"}, {"0", "6000.01", "退款"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.collected);
    核对行 r;
    r.应收 = Money::fromInt(6000);
    r.实收 = *Money::parse(c.collected);
    EXPECT_EQ(r.处理(*Money::parse(c.base)), QString::fromUtf8(c.decision));
  }
}

TEST(RenewalCheck, FieldsAreCheckedInOrder) {
  const 续签录入 good{"HT-OLD", "HT-NEW", "2024-10-01", "2025-09-30", "120000", "2024-09-20", "", "", QDate(2024, 9, 30), "ZL"};
  struct Case {
    const char* name;
    std::function<void(续签录入&)> change;
    续签检查 expected;
  } cases[] = {
      {"complete", [](续签录入&) {}, 续签检查::通过},
      {"blank number", [](续签录入& i) { i.续签合同编号 = "  "; i.起租日期 = ""; }, 续签检查::编号为空},
      {"number too long", [](续签录入& i) { i.续签合同编号 = QString(31, 'A'); }, 续签检查::编号过长},
      {"start not a date", [](续签录入& i) { i.起租日期 = "2024-13-01"; i.终止日期 = ""; }, 续签检查::起租日期无效},
      {"no end", [](续签录入& i) { i.终止日期 = " "; i.合同金额 = ""; }, 续签检查::终止日期无效},
      {"end before start", [](续签录入& i) { i.终止日期 = "2024-9-30"; }, 续签检查::终止早于起始},
      {"same day", [](续签录入& i) { i.终止日期 = "2024-10-01"; }, 续签检查::通过},
      {"slashed dates", [](续签录入& i) { i.起租日期 = "2024/10/01"; i.终止日期 = " 2025/9/30 "; }, 续签检查::通过},
      {"slashed end before start", [](续签录入& i) { i.终止日期 = "2024/9/30"; }, 续签检查::终止早于起始},
      {"no amount", [](续签录入& i) { i.合同金额 = " "; }, 续签检查::金额为空},
      // Neither the amount nor the renewal date is tested beyond being there:
      // the creation fails on one it cannot store.
      {"amount 12a", [](续签录入& i) { i.合同金额 = "12a"; }, 续签检查::通过},
      {"renewal date", [](续签录入& i) { i.续签日期 = "2024-02-30"; }, 续签检查::通过},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    续签录入 in = good;
    c.change(in);
    EXPECT_EQ(检查续签录入(in), c.expected);
  }
}

class Renewal : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 结帐差额基数) VALUES ('01', '晴廊中心', 1, 2.5)");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('ZL', '租赁合同')");
    building = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A')", {}, "L_ID");
    unit1 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
    unit2 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '102')", {building}, "S_ID");
    unit3 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '103')", {building}, "S_ID");
    addLease("HT-OLD", {unit1, unit2}, unit3);
  }
  void addLease(const QString& no, const std::vector<qint64>& current, qint64 ended = 0) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 合同名称, 对方单位, 客户编号, 区域代号, 座落, 面积, 合同类型, 合同状态, 起租日期, "
        "终止日期, 主要条款) VALUES (?, '租赁合同', '晴廊贸易', 'KH-1', '01', 'A座101', 120.5, 'ZL', '履行中', "
        "'2023-10-01 00:00:00', '2024-09-30 00:00:00', '条款')",
        {no}, "ID");
    for (qint64 u : current)
      t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, '2023-10-01 00:00:00')", {id, u});
    if (ended)
      t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, '2023-10-01 00:00:00', "
                  "'2024-01-31 00:00:00')",
                  {id, ended});
  }
  续签录入 input(const QString& old = "HT-OLD", const QString& no = "HT-NEW") {
    return {old, no, "2024-10-01", "2025-09-30", "120000.50", "2024-09-20", "王经理", "", QDate(2024, 9, 30), "ZL"};
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }
  QString snapshot() {
    QStringList out;
    Query q = t.db().query("SELECT 合同编号, 合同状态, 对应续约合同编号, 结账日期 FROM 合同信息 ORDER BY ID");
    while (q.next()) out << q.text(0) + "|" + q.text(1) + "|" + q.text(2) + "|" + q.text(3);
    out << QString::number(count("SELECT COUNT(*) FROM 合同单元信息"));
    return out.join(";");
  }

  TestDatabase t;
  qint64 building = 0, unit1 = 0, unit2 = 0, unit3 = 0;
};

TEST_F(Renewal, ListsRunningLeasesAndTheTolerance) {
  addLease("HT-SETTLED", {unit3});
  t.db().exec("UPDATE 合同信息 SET 结账日期 = '2024-01-01 00:00:00' WHERE 合同编号 = 'HT-SETTLED'");
  const std::vector<续签合同项> list = 可续签合同列表(t.db(), "01", {building});
  ASSERT_EQ(list.size(), 1u);  // two units in scope, listed once; the settled one not at all
  EXPECT_EQ(list[0].合同编号, "HT-OLD");
  EXPECT_TRUE(可续签合同列表(t.db(), "01", {}).empty());
  EXPECT_EQ(读取差额基数(t.db(), "01").toString2(), "2.50");
  EXPECT_EQ(读取差额基数(t.db(), "99").toString2(), "0.00");
  EXPECT_EQ(读取租赁合同类型编号(t.db()), "ZL");
}

TEST_F(Renewal, CreatesTheSuccessorWithTheCurrentUnits) {
  const 续签结果 r = 生成续签合同(t.db(), input());
  ASSERT_EQ(r.状态, 续签状态::已续签);
  EXPECT_EQ(r.单元数, 2);
  Query q = t.db().query("SELECT * FROM 合同信息 WHERE 合同编号 = 'HT-NEW'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("ID"), r.新合同ID);
  EXPECT_EQ(q.text("合同状态"), "未提交");
  EXPECT_EQ(q.text("续签原合同编号"), "HT-OLD");
  EXPECT_EQ(q.text("对方单位"), "晴廊贸易");
  EXPECT_EQ(q.text("客户编号"), "KH-1");
  EXPECT_EQ(q.text("合同类型"), "ZL");
  EXPECT_EQ(q.text("主要条款"), "条款");
  EXPECT_EQ(q.money("合同金额").toString2(), "120000.50");
  EXPECT_EQ(q.date("起租日期"), QDate(2024, 10, 1));
  EXPECT_EQ(q.date("终止日期"), QDate(2025, 9, 30));
  EXPECT_EQ(q.text("签约人"), "王经理");
  EXPECT_TRUE(q.isNull("对方签约人"));
  EXPECT_TRUE(q.isNull("合同中止日期"));
  std::set<qint64> units;
  Query u = t.db().query("SELECT 单元ID, 起始日期, 终止日期 FROM 合同单元信息 WHERE 合同ID = ?", {r.新合同ID});
  while (u.next()) {
    units.insert(u.integer("单元ID"));
    EXPECT_EQ(u.date("起始日期"), QDate(2024, 10, 1));
    EXPECT_TRUE(u.isNull("终止日期"));
  }
  EXPECT_EQ(units, (std::set<qint64>{unit1, unit2}));
  Query old = t.db().query("SELECT 合同状态, 对应续约合同编号, 结账日期 FROM 合同信息 WHERE 合同编号 = 'HT-OLD'");
  ASSERT_TRUE(old.next());
  EXPECT_EQ(old.text(0), "履行中");
  EXPECT_EQ(old.text(1), "HT-NEW");
  EXPECT_EQ(old.date("结账日期"), QDate(2024, 9, 30));
}

TEST_F(Renewal, RefusalsWriteNothing) {
  addLease("HT-TAKEN", {});
  struct Case {
    const char* name;
    续签录入 in;
    续签状态 expected;
  } cases[] = {
      {"number taken", input("HT-OLD", "HT-TAKEN"), 续签状态::编号已存在},
      {"old contract gone", input("HT-GONE", "HT-NEW"), 续签状态::原合同不存在},
      {"number blank", input("HT-OLD", " "), 续签状态::录入无效},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = snapshot();
    const 续签结果 r = 生成续签合同(t.db(), c.in);
    EXPECT_EQ(r.状态, c.expected);
    EXPECT_EQ(snapshot(), before);
  }
  // Renewed once, the old contract is not renewed again.
  ASSERT_EQ(生成续签合同(t.db(), input()).状态, 续签状态::已续签);
  const QString before = snapshot();
  EXPECT_EQ(生成续签合同(t.db(), input("HT-OLD", "HT-NEW2")).状态, 续签状态::原合同已变);
  EXPECT_EQ(snapshot(), before);
}

// An amount or a renewal date the contract row cannot hold fails the
// creation like a failed conversion: an error, and nothing written.
TEST_F(Renewal, AnAmountOrRenewalDateThatCannotBeStoredFailsTheCreation) {
  struct Case {
    const char* name;
    const char* amount;
    const char* renewed;
    const char* description;
  };
  for (const Case& c : {Case{"amount 12a", "12a", "2024-09-20", "类型不匹配：合同金额不能取值“12a”"},
                        Case{"renewal date", "120000", "2024-02-30", "类型不匹配：续签日期不能取值“2024-02-30”"}}) {
    SCOPED_TRACE(c.name);
    续签录入 in = input();
    in.合同金额 = c.amount;
    in.续签日期 = c.renewed;
    const QString before = snapshot();
    try {
      生成续签合同(t.db(), in);
      ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
      EXPECT_EQ(e.number(), 13);
      EXPECT_EQ(e.description(), QString::fromUtf8(c.description));
    }
    EXPECT_EQ(snapshot(), before);
  }
  // A blank renewal date is none.
  续签录入 in = input();
  in.续签日期 = " ";
  ASSERT_EQ(生成续签合同(t.db(), in).状态, 续签状态::已续签);
  EXPECT_TRUE(t.db().scalar("SELECT 续签日期 FROM 合同信息 WHERE 合同编号 = 'HT-NEW'").isNull());
}

TEST_F(Renewal, TwoWorkstationsTakingOneNumberGetItOnce) {
  addLease("HT-OLD2", {unit3});
  QMutex lock;
  std::multiset<int> states;
  const QStringList errors = 同时运行(t.connection(), {"HT-OLD", "HT-OLD2"}, [&](const Database& db, const QString& old) {
    const 续签结果 r = 生成续签合同(db, input(old, "HT-NEW"));
    QMutexLocker l(&lock);
    states.insert(int(r.状态));
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(states, (std::multiset<int>{int(续签状态::已续签), int(续签状态::编号已存在)}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'HT-NEW'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 对应续约合同编号 = 'HT-NEW'"), 1);
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
