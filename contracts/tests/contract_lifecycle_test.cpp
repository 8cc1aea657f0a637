// Signing, taking effect and the termination request: which stage each
// step accepts, what it writes, its memo approved at once or waiting at the
// office's flow, a failure undoing the whole step, and two workstations
// taking the same step at once.
#include <gtest/gtest.h>

#include <QMutex>

#include "tests/support/books_check.h"
#include "contracts/contract_lifecycle.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/concurrent.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 20, 30));
const 操作人 kWho{"D01", "1001"};

class ContractLifecycle : public ContractFixture {
 protected:
  QString text(const QString& sql, const QVariantList& p = {}) { return dbvalue::text(t.db().scalar(sql, p)); }
  QString status(const QString& number) { return text("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {number}); }
  QString date(const QString& column, const QString& number) {
    return text("SELECT " + column + " FROM 合同信息 WHERE 合同编号 = ?", {number}).left(10);
  }
  中止签报录入 memoInput(const QString& number, const QString& reason = QString()) {
    return 中止录入(number, reason, "租户" + number, "D01");
  }
  // The office's termination flow with its posts in order.
  void flow(const QStringList& posts) {
    t.db().exec("INSERT INTO 签报流程 (流程代号, 流程名称, 管理处代号, 设置日期) VALUES ('F1', '中止', '01', "
                "'2020-01-01 00:00:00')");
    int order = 0;
    for (const QString& post : posts)
      t.db().exec("INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) VALUES "
                  "('F1', '合同中止签报', 'D01', ?, ?)",
                  {post, ++order * 10});
  }
  void binding(const QString& number, qint64 unit, const QVariant& ended) {
    t.db().exec("INSERT INTO 单元表具设置 (合同编号, 单元ID, 表具种类, 表具编号, 起始年月, 终止日期) "
                "VALUES (?, ?, '电表', ?, '202401', ?)",
                {number, unit, QString("M%1").arg(unit), ended});
  }
  QVariant none() const { return QVariant(QMetaType::fromType<QString>()); }
};

enum class Step { 签订, 签订生效, 生效, 中止 };

生命周期状态 run(const Database& db, Step step, const QString& number) {
  switch (step) {
    case Step::签订: return 签订合同(db, number, QDate(2024, 2, 1), "ZS-1", false, kWho).状态;
    case Step::签订生效: return 签订合同(db, number, QDate(2024, 2, 1), "ZS-1", true, kWho).状态;
    case Step::生效: return 合同生效(db, number, QDate(2024, 2, 5), "ZS-1", kWho).状态;
    case Step::中止: {
      中止签报录入 r;
      r.合同编号 = number;
      r.管理处代号 = "01";
      r.部门编号 = "D01";
      return 合同中止提交(db, r, QDate(2024, 3, 31), kNow).状态;
    }
  }
  return 生命周期状态::合同状态已变;
}

// Each step lands only in the stage the window offers it for; anywhere else
// it writes nothing.
TEST_F(ContractLifecycle, EachStepWritesOnlyInTheStageItIsOfferedFor) {
  const std::vector<std::pair<const char*, Stage>> stages{
      {"未提交", 未提交},     {"审批中", 审批中}, {"审批通过", 审批通过}, {"审批不通过", 审批不通过},
      {"签约完成", 签约完成}, {"履行中", 履行中}, {"中止提交", 中止提交}, {"已中止", 已中止}};
  const std::vector<std::pair<Step, const char*>> accepted{
      {Step::签订, "审批通过"}, {Step::签订生效, "审批通过"}, {Step::生效, "签约完成"}, {Step::中止, "履行中"}};
  int n = 0;
  for (const auto& [step, where] : accepted)
    for (const auto& [name, stage] : stages) {
      const QString number = QString("S%1").arg(++n);
      contract(number, stage, {});
      const QString before = status(number);
      const bool ok = run(t.db(), step, number) == 生命周期状态::成功;
      EXPECT_EQ(ok, QString(name) == where) << name << " step " << int(step);
      if (!ok) { EXPECT_EQ(status(number), before) << name; }
    }
  // A contract whose renewal waits to take effect is not terminated.
  contract("R1", 履行中, {});
  t.db().exec("UPDATE 合同信息 SET 对应续约合同编号 = 'R2' WHERE 合同编号 = 'R1'");
  EXPECT_EQ(run(t.db(), Step::中止, "R1"), 生命周期状态::合同状态已变);
  EXPECT_EQ(status("R1"), QString("履行中"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报情况表"), 1);  // only the one of the 履行中 contract above
  EXPECT_EQ(run(t.db(), Step::签订, "无此合同"), 生命周期状态::合同状态已变);
}

TEST_F(ContractLifecycle, SigningAloneOrWithEffect) {
  contract("H1", 审批通过, {});
  contract("H2", 审批通过, {});
  ASSERT_EQ(签订合同(t.db(), "H1", QDate(2024, 2, 1), "ZS-001", false, kWho).状态, 生命周期状态::成功);
  EXPECT_EQ(status("H1"), QString("签约完成"));
  EXPECT_EQ(date("合同签订日期", "H1"), QString("2024-02-01"));
  EXPECT_TRUE(date("合同生效日期", "H1").isEmpty());
  EXPECT_EQ(text("SELECT 存档合同编号 FROM 合同信息 WHERE 合同编号 = 'H1'"), QString("ZS-001"));

  ASSERT_EQ(签订合同(t.db(), "H2", QDate(2024, 2, 3), "ZS-002", true, kWho).状态, 生命周期状态::成功);
  EXPECT_EQ(status("H2"), QString("履行中"));
  EXPECT_EQ(date("合同签订日期", "H2"), QString("2024-02-03"));
  EXPECT_EQ(date("合同生效日期", "H2"), QString("2024-02-03"));

  // Taking effect later writes the archive number as typed, also empty:
  // an empty box is stored as empty text, not as NULL.
  ASSERT_EQ(合同生效(t.db(), "H1", QDate(2024, 2, 10), QString(), kWho).状态, 生命周期状态::成功);
  EXPECT_EQ(status("H1"), QString("履行中"));
  EXPECT_EQ(date("合同生效日期", "H1"), QString("2024-02-10"));
  EXPECT_EQ(text("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H1' AND 存档合同编号 = ''"), QString("1"));
}

// A renewal hands its predecessor over when it takes effect, not when it is
// only signed.
TEST_F(ContractLifecycle, ARenewalTakesOverItsPredecessorWhenItTakesEffect) {
  contract("OLD", 履行中, {室A101});
  contract("NEW", 审批通过, {});
  t.db().exec("UPDATE 合同信息 SET 续签原合同编号 = 'OLD', 起租日期 = '2024-04-01 00:00:00' WHERE 合同编号 = 'NEW'");
  t.db().exec("UPDATE 合同信息 SET 对应续约合同编号 = 'NEW' WHERE 合同编号 = 'OLD'");
  binding("OLD", 室A101, none());

  EXPECT_FALSE(签订合同(t.db(), "NEW", QDate(2024, 3, 20), "ZS-9", false, kWho).续签交接);
  EXPECT_EQ(status("OLD"), QString("履行中"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'NEW'"), 0);

  const 生效结果 r = 合同生效(t.db(), "NEW", QDate(2024, 4, 1), "ZS-9", kWho, {"OLD", QDate(2024, 4, 1)});
  ASSERT_EQ(r.状态, 生命周期状态::成功);
  EXPECT_TRUE(r.续签交接);
  EXPECT_EQ(status("NEW"), QString("履行中"));
  EXPECT_EQ(status("OLD"), QString("已中止"));
  EXPECT_EQ(text("SELECT 中止原因 FROM 合同信息 WHERE 合同编号 = 'OLD'"), QString("合同续签"));
  EXPECT_EQ(date("合同中止日期", "OLD"), QString("2024-04-01"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'NEW' AND 起始年月 = '202404'"), 1);
}

// When the hand-over fails, the renewal does not take effect either.
TEST_F(ContractLifecycle, AFailingHandOverLeavesTheRenewalUnchanged) {
  contract("OLD", 履行中, {室A101});
  contract("NEW", 审批通过, {});
  t.db().exec("UPDATE 合同信息 SET 续签原合同编号 = 'OLD' WHERE 合同编号 = 'NEW'");
  binding("OLD", 室A101, none());
  t.db().exec("ALTER TABLE WYZJ RENAME TO WYZJ_停用");
  EXPECT_THROW(签订合同(t.db(), "NEW", QDate(2024, 3, 20), "ZS-9", true, kWho, false, {"OLD", QDate(2024, 3, 20)}),
               DbError);
  t.db().exec("ALTER TABLE WYZJ_停用 RENAME TO WYZJ");
  EXPECT_EQ(status("NEW"), QString("审批通过"));
  EXPECT_TRUE(date("合同签订日期", "NEW").isEmpty());
  EXPECT_EQ(status("OLD"), QString("履行中"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 终止日期 IS NULL AND 合同编号 = 'OLD'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'NEW'"), 0);
}

// The request ends the current unit rows and bindings on the date, keeps
// earlier ends, stores an empty reason as NULL, and without a memo flow
// the memo is approved and the contract ends at once.
TEST_F(ContractLifecycle, TheTerminationRequestEndsUnitsAndBindingsAndWritesTheMemo) {
  const qint64 id = contract("H1", 履行中, {室A101, 室A102});
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = '2024-01-15 00:00:00' WHERE 合同ID = ? AND 单元ID = ?", {id, 室A102});
  binding("H1", 室A101, none());
  binding("H1", 室A102, QVariant("2024-01-15 00:00:00"));
  binding("H2", 室B101, none());  // another contract's binding

  const 中止提交结果 r = 合同中止提交(t.db(), memoInput("H1"), QDate(2024, 3, 31), kNow);
  ASSERT_EQ(r.状态, 生命周期状态::成功);
  EXPECT_EQ(r.签报.状态, 中止签报状态::已审批);
  EXPECT_EQ(status("H1"), QString("已中止"));
  EXPECT_EQ(date("合同中止日期", "H1"), QString("2024-03-31"));
  EXPECT_TRUE(t.db().scalar("SELECT 中止原因 FROM 合同信息 WHERE 合同编号 = 'H1'").isNull());
  EXPECT_EQ(text("SELECT 终止日期 FROM 合同单元信息 WHERE 单元ID = ?", {室A101}).left(10), QString("2024-03-31"));
  EXPECT_EQ(text("SELECT 终止日期 FROM 合同单元信息 WHERE 单元ID = ?", {室A102}).left(10), QString("2024-01-15"));
  EXPECT_EQ(text("SELECT 终止日期 FROM 单元表具设置 WHERE 单元ID = ?", {室A101}).left(10), QString("2024-03-31"));
  EXPECT_EQ(text("SELECT 终止日期 FROM 单元表具设置 WHERE 单元ID = ?", {室A102}).left(10), QString("2024-01-15"));
  EXPECT_TRUE(t.db().scalar("SELECT 终止日期 FROM 单元表具设置 WHERE 合同编号 = 'H2'").isNull());
  // The subject is built from the contract when no reason was given.
  EXPECT_EQ(text("SELECT 签报事由 FROM 签报情况表 WHERE 房屋性质 = 'H1'"),
            QString("承租方【租户H1】合同：H1 房屋租赁合同中止，中止日期：2024-03-31"));
}

// When the memo cannot be written, nothing of the request stays.
TEST_F(ContractLifecycle, AFailingMemoUndoesTheWholeRequest) {
  contract("H1", 履行中, {室A101});
  binding("H1", 室A101, none());
  t.db().exec("ALTER TABLE 签报流转情况表 RENAME TO 签报流转情况表_停用");
  flow({"P1"});
  EXPECT_THROW(合同中止提交(t.db(), memoInput("H1", "退租"), QDate(2024, 3, 31), kNow), DbError);
  t.db().exec("ALTER TABLE 签报流转情况表_停用 RENAME TO 签报流转情况表");
  EXPECT_EQ(status("H1"), QString("履行中"));
  EXPECT_TRUE(date("合同中止日期", "H1").isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 终止日期 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 终止日期 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报情况表"), 0);
}

// With a memo flow for the office the memo waits at the flow's first step
// and the contract stays "中止提交", its units and bindings ended already.
TEST_F(ContractLifecycle, WithAFlowTheRequestWaitsAtTheFirstStep) {
  flow({"P1", "P2"});
  contract("H1", 履行中, {室A101});
  binding("H1", 室A101, none());
  const 中止提交结果 r = 合同中止提交(t.db(), memoInput("H1", "退租"), QDate(2024, 3, 31), kNow);
  ASSERT_EQ(r.状态, 生命周期状态::成功);
  EXPECT_EQ(r.签报.状态, 中止签报状态::已送审);
  EXPECT_EQ(status("H1"), QString("中止提交"));
  EXPECT_EQ(date("合同中止日期", "H1"), QString("2024-03-31"));
  EXPECT_EQ(text("SELECT 中止原因 FROM 合同信息 WHERE 合同编号 = 'H1'"), QString("退租"));
  EXPECT_EQ(text("SELECT 终止日期 FROM 合同单元信息 WHERE 单元ID = ?", {室A101}).left(10), QString("2024-03-31"));
  EXPECT_EQ(text("SELECT 终止日期 FROM 单元表具设置 WHERE 单元ID = ?", {室A101}).left(10), QString("2024-03-31"));
  Query memo = t.db().query("SELECT 提交日期, 审批日期, 同意修改 FROM 签报情况表 WHERE 文号字 = ?", {r.签报.文号字});
  ASSERT_TRUE(memo.next());
  EXPECT_FALSE(memo.isNull("提交日期"));
  EXPECT_TRUE(memo.isNull("审批日期"));
  EXPECT_TRUE(memo.isNull("同意修改"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报流转情况表 WHERE 签报文号 = ? AND 岗位编号 = 'P1' AND 顺序 = 1 AND 日期 IS NULL",
                  {r.签报.文号字}),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报流转情况表"), 1);
}

// Two workstations take the same step on one contract at the same moment:
// exactly one gets through, and a termination writes exactly one memo.
TEST_F(ContractLifecycle, TwoWorkstationsTakingTheSameStepAtOnce) {
  constexpr int kContracts = 6;
  for (int i = 0; i < kContracts; ++i) {
    contract(QString("S%1").arg(i), 审批通过, {});
    contract(QString("T%1").arg(i), 履行中, {});
  }
  QMutex lock;
  QStringList errors;
  int signedOk = 0, terminatedOk = 0;
  errors << 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    for (int i = 0; i < kContracts; ++i) {
      const bool s = run(db, Step::签订生效, QString("S%1").arg(i)) == 生命周期状态::成功;
      const bool e = run(db, Step::中止, QString("T%1").arg(i)) == 生命周期状态::成功;
      QMutexLocker l(&lock);
      signedOk += s;
      terminatedOk += e;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(signedOk, kContracts);
  EXPECT_EQ(terminatedOk, kContracts);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报情况表"), kContracts);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 房屋性质) FROM 签报情况表"), kContracts);
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
