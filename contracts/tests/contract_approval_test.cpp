// Submitting contracts into approval along the lease contract type's path,
// passing them at once when there is no usable path, the approval trail,
// and two workstations submitting the same contract at once.
#include <gtest/gtest.h>

#include <QMutex>
#include <QThread>
#include <atomic>
#include <functional>

#include "contracts/contract_approval.h"
#include "contracts/tests/contract_fixture.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

// Adds departments, posts and employees to the base fixture. P1 and P2 carry the 工号 of an
// employee, while P3 is inserted without one, so the trail test has both held posts and a vacant
// one.
class ContractApproval : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    Database& db = t.db();
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D01', '商管一部')");
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D02', '财务部')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P1', '部门经理', '1001')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P2', '会计', '1002')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称) VALUES ('P3', '总经理')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1002', '李华')");
  }
  // Sets the flag on type 01 only. 单级流转 is also stored on each path step, so a test passes the
  // same mode here and to step.
  void flowMode(bool single) { t.db().exec("UPDATE 合同类型 SET 单级流转 = ? WHERE 合同类型编号 = '01'", {single ? 1 : 0}); }
  void step(int no, const QString& dept, const QString& post, bool decides, bool single, const QString& type = "01") {
    t.db().exec(
        "INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) VALUES (?, ?, ?, ?, ?, ?)",
        {type, no, dept, post, decides ? 1 : 0, single ? 1 : 0});
  }
  // The table name is concatenated because SQL placeholders bind values, not identifiers; the
  // contract number is still bound.
  qint64 rowsOf(const QString& table, const QString& number) {
    return count("SELECT COUNT(*) FROM " + table + " WHERE 合同编号 = ?", {number});
  }
  // A fixed date keeps the stored 提交日期 and 流转结束日期 comparable without reading the clock.
  QDate today = QDate(2024, 5, 6);
};

TEST_F(ContractApproval, ASingleLevelFlowOpensEveryStepAtOnce) {
  flowMode(true);
  // Gives D01/P1 deciding, D01/P2 not deciding and D02/P3 deciding, so department and 决策权 can each
  // be checked on a particular row.
  for (int i : {1, 2, 3}) step(i, i == 3 ? "D02" : "D01", QString("P%1").arg(i), i != 2, true);
  step(1, "D01", "P1", true, true, "02");  // another type's path is not taken
  contract("H01", 未提交, {室A101});
  const 提交结果 r = 提交合同(t.db(), "H01", today);
  EXPECT_EQ(r.状态, 提交状态::已提交);
  EXPECT_EQ(r.开启环节数, 3);
  EXPECT_EQ(r.路径环节数, 3);
  // Steps opened together all carry 环节序号 0 in the working table, and a null 日期 marks them as
  // unanswered.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 环节序号 = 0 AND 日期 IS NULL"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 岗位编号 = 'P2' AND 决策权 = 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 岗位编号 = 'P3' AND 部门编号 = 'D02' "
                  "AND 决策权 = 1"),
            1);
  // Unlike the working rows, the copied path keeps its own step numbers: 1 + 2 + 3 = 6.
  EXPECT_EQ(count("SELECT SUM(环节序号) FROM 合同实际流转路径设置 WHERE 合同编号 = 'H01' AND 单级流转 = 1"), 6);
  EXPECT_EQ(rowsOf("合同实际流转路径设置", "H01"), 3);
  Query q = t.db().query("SELECT 合同状态, 提交日期, 流转结束日期, 流转通过 FROM 合同信息 WHERE 合同编号 = 'H01'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同状态"), QString("审批中"));
  EXPECT_EQ(q.date("提交日期"), today);
  EXPECT_TRUE(q.isNull("流转结束日期"));
  EXPECT_TRUE(q.isNull("流转通过"));
}

TEST_F(ContractApproval, ASequentialFlowOpensStepOneAndCopiesTheWholePath) {
  flowMode(false);
  // Step 2 goes in before step 1, so opening whichever row was inserted first would fail. Both
  // steps name post P2, which leaves the number, department and 决策权 to tell them apart.
  step(2, "D01", "P2", false, false);
  step(1, "D02", "P2", true, false);
  step(3, "D01", "P3", true, false);
  contract("H01", 未提交, {室A101});
  EXPECT_EQ(提交合同(t.db(), "H01", today).状态, 提交状态::已提交);
  Query q = t.db().query("SELECT 环节序号, 部门编号, 岗位编号, 决策权, 日期 FROM 合同流转信息表 WHERE 合同编号 = 'H01'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("环节序号"), 1);
  EXPECT_EQ(q.text("部门编号"), QString("D02"));
  EXPECT_EQ(q.text("岗位编号"), QString("P2"));
  EXPECT_TRUE(q.boolean("决策权"));
  EXPECT_TRUE(q.isNull("日期"));
  // Together with the first next(), this proves that exactly one step is open; steps 2 and 3 exist
  // only in the copied path.
  EXPECT_FALSE(q.next());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同实际流转路径设置 WHERE 合同编号 = 'H01' AND 单级流转 = 0"), 3);
  // Here count reads the flag itself, not a number of rows: step 2 was set up without 决策权, so the
  // value is 0.
  EXPECT_EQ(count("SELECT 决策权 FROM 合同实际流转路径设置 WHERE 合同编号 = 'H01' AND 环节序号 = 2"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01' AND 合同状态 = '审批中'"), 1);
}

// Types without a usable path: nothing is written until the user agrees to
// pass the contract at once.
TEST_F(ContractApproval, WithoutAUsablePathNothingIsWrittenUntilPassedAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"sequential path without a step 1",
       [this] {
         flowMode(false);
         step(2, "D01", "P1", true, false);
         step(3, "D01", "P2", true, false);
       }},
      {"single-level type without steps", [this] { flowMode(true); }},
      {"path only for another type", [this] { step(1, "D01", "P1", true, false, "02"); }},
      {"no type named 租赁合同",
       [this] {
         // The path for type 01 is complete, but the rename leaves no type called 租赁合同, so the
         // contract still ends up without a path.
         step(1, "D01", "P1", true, false);
         t.db().exec("UPDATE 合同类型 SET 合同类型 = '旧租赁合同' WHERE 合同类型编号 = '01'");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so each starts by clearing the steps and contracts and undoing
    // the rename. This must run before arrange. 单级流转 goes back to NULL, and the last two cases
    // leave it so.
    t.db().exec("DELETE FROM 合同类型流转路径设置");
    t.db().exec("DELETE FROM 合同信息");
    t.db().exec("UPDATE 合同类型 SET 合同类型 = '租赁合同', 单级流转 = NULL WHERE 合同类型编号 = '01'");
    c.arrange();
    contract("H01", 未提交, {});
    // The refusal has to leave the contract 未提交, because 默认审批通过 below accepts it only in that
    // state.
    EXPECT_EQ(提交合同(t.db(), "H01", today).状态, 提交状态::无流转路径);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同状态 = '未提交' AND 提交日期 IS NULL"), 1);
    EXPECT_EQ(默认审批通过(t.db(), "H01", today).状态, 提交状态::已通过);
    Query q = t.db().query("SELECT 合同状态, 提交日期, 流转结束日期, 流转通过 FROM 合同信息 WHERE 合同编号 = 'H01'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("合同状态"), QString("审批通过"));
    EXPECT_EQ(q.date("提交日期"), today);
    // Passing at once submits and finishes on the same day, so both dates are equal, and no steps
    // or path copy are written.
    EXPECT_EQ(q.date("流转结束日期"), today);
    EXPECT_TRUE(q.boolean("流转通过"));
    EXPECT_EQ(rowsOf("合同流转信息表", "H01"), 0);
    EXPECT_EQ(rowsOf("合同实际流转路径设置", "H01"), 0);
  }
}

TEST_F(ContractApproval, AContractNoLongerUnsubmittedIsNeitherSubmittedNorPassed) {
  // The type gets a usable path, so a refusal below can only come from the contract's own state
  // and not from 无流转路径.
  flowMode(true);
  step(1, "D01", "P1", true, true);
  const std::vector<std::pair<const char*, Stage>> stages = {
      {"H1", 审批中}, {"H2", 审批通过}, {"H3", 审批不通过}, {"H4", 履行中}, {"H5", 中止提交}};
  for (const auto& [number, stage] : stages) contract(number, stage, {});
  // H6 is still 未提交 and is refused only because 作废日期 is set. The number "gone" in the loop has no
  // contract row at all and gets the same status.
  const qint64 voided = contract("H6", 未提交, {});
  t.db().exec("UPDATE 合同信息 SET 作废日期 = ? WHERE ID = ?", {day(today), voided});
  for (const char* number : {"H1", "H2", "H3", "H4", "H5", "H6", "gone"}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(提交合同(t.db(), number, today).状态, 提交状态::合同状态已变);
    EXPECT_EQ(默认审批通过(t.db(), number, today).状态, 提交状态::合同状态已变);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同实际流转路径设置"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 提交日期 = ?", {day(today)}), 0);
  // The one match is H2, created in that stage; passing any other contract would raise the count.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同状态 = '审批通过'"), 1);
}

TEST_F(ContractApproval, TheTrailNamesWhoAnsweredOrWhoHoldsThePost) {
  Database& db = t.db();
  // Writes trail rows directly, without submitting a contract, so answered, refused and open steps
  // can be mixed freely.
  const auto add = [&](int no, const char* dept, const char* post, const QVariant& when, const QVariant& agreed,
                       const QVariant& who, const QVariant& opinion) {
    db.exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 日期, 同意, 审批人, 意见) "
            "VALUES ('H01', ?, ?, ?, 1, ?, ?, ?, ?)",
            {no, QString(dept), QString(post), when, agreed, who, opinion});
  };
  const QVariant none(QMetaType::fromType<QString>());
  // Step 3 is inserted first, yet the expected rows run 1, 2, 3, 6, so the result must be ordered
  // by 环节序号.
  add(3, "D01", "P3", none, none, none, none);                                        // open, nobody holds P3
  // P1 is held by 张明, but the recorded 审批人 wins once a step is answered. Step 6, the same post
  // unanswered, shows the holder instead.
  add(1, "D01", "P1", "2024-05-07 09:15:00", 1, "王芳", "同意");                       // answered by a deputy
  add(2, "D02", "P2", "2024-05-08 16:40:05", 0, "李华", "租金偏低");                   // refused
  // D09 here and P9 in the next row are not seeded, and such steps drop out of the trail: six rows
  // go in for H01 and four come back.
  add(4, "D09", "P1", none, none, none, none);                                        // department gone
  add(5, "D01", "P9", none, none, none, none);                                        // post gone
  add(6, "D01", "P1", none, none, none, none);                                        // open, held by 1001
  db.exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号) VALUES ('H02', 1, 'D01', 'P1')");
  const std::vector<流转记录> rows = 读取流转情况(db, "H01");
  // Must be an ASSERT: the loop below indexes want by the size of rows, and extra rows would read
  // past its four entries.
  ASSERT_EQ(rows.size(), 4u);
  struct Want {
    const char *部门, *审批人, *日期, *意见, *同意;
  };
  // 部门 joins department and post names with a space. 同意 turns 1 into 同意, 0 into 不同意 and null into
  // an empty text.
  const Want want[] = {{"商管一部 部门经理", "王芳", "2024-05-07 09:15:00", "同意", "同意"},
                       {"财务部 会计", "李华", "2024-05-08 16:40:05", "租金偏低", "不同意"},
                       {"商管一部 总经理", "", "", "", ""},
                       {"商管一部 部门经理", "张明", "", "", ""}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].部门, QString(want[i].部门));
    EXPECT_EQ(rows[i].审批人, QString(want[i].审批人));
    EXPECT_EQ(rows[i].日期, QString(want[i].日期));
    EXPECT_EQ(rows[i].意见, QString(want[i].意见));
    EXPECT_EQ(rows[i].同意, QString(want[i].同意));
  }
  EXPECT_TRUE(读取流转情况(db, "H03").empty());
}

// Two workstations press 提交 on the same drafts at the same moment (one of
// them may be passing it at once): each contract is submitted once, with
// one set of steps and one copy of its path.
TEST_F(ContractApproval, TwoWorkstationsSubmittingOneContractAtOnceSubmitItOnce) {
  flowMode(true);
  // The two steps name different posts because single-level rows all carry 环节序号 0; the duplicate
  // check at the end therefore groups by contract and post.
  step(1, "D01", "P1", true, true);
  step(2, "D02", "P2", false, true);
  constexpr int kContracts = 12;
  QStringList numbers;
  for (int i = 0; i < kContracts; ++i) {
    numbers << QString("H%1").arg(i, 2, 10, QChar('0'));
    contract(numbers.last(), 未提交, {});
  }
  const ConnectionSpec target = t.connection();
  // Both threads update these counters, hence atomics; the error list is guarded by the mutex.
  std::atomic<int> done{0}, refused{0};
  QStringList errors;
  QMutex lock;
  auto worker = [&](bool passAtOnce) {
    QString err;
    // Each thread opens its own connection from the shared spec, so the two act as separate
    // database sessions.
    Database db = Database::open(target, &err);
    try {
      if (!db.isOpen()) throw std::runtime_error(err.toStdString());
      for (int i = 0; i < kContracts; ++i) {
        // The second worker passes contracts 0, 3, 6 and 9 at once and submits the other eight, so
        // both kinds of race occur.
        const bool pass = passAtOnce && i % 3 == 0;
        const 提交结果 r = pass ? 默认审批通过(db, numbers[i], QDate(2024, 5, 6)) : 提交合同(db, numbers[i], QDate(2024, 5, 6));
        (r.状态 == 提交状态::合同状态已变 ? refused : done)++;
      }
    } catch (const std::exception& e) {
      QMutexLocker l(&lock);
      errors << QString::fromUtf8(e.what());
    }
  };
  std::unique_ptr<QThread> a(QThread::create(worker, false));
  std::unique_ptr<QThread> b(QThread::create(worker, true));
  a->start();
  b->start();
  // Both threads must finish before the results are read without the lock, and before the locals
  // that the lambda captured by reference go away.
  a->wait();
  b->wait();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Of the 24 attempts, each contract accepts one and answers the other with 合同状态已变, giving 12 and
  // 12.
  EXPECT_EQ(done.load(), kContracts);
  EXPECT_EQ(refused.load(), kContracts);
  // The split depends on which worker wins the four contested contracts, so 审批中 can be anywhere
  // from 8 to 12. The step and path totals are therefore derived from it, two rows per contract.
  const qint64 inApproval = count("SELECT COUNT(*) FROM 合同信息 WHERE 合同状态 = '审批中'");
  EXPECT_EQ(inApproval + count("SELECT COUNT(*) FROM 合同信息 WHERE 合同状态 = '审批通过'"), kContracts);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表"), 2 * inApproval);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同实际流转路径设置"), 2 * inApproval);
  // No contract holds steps twice, and a contract passed at once holds none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT 合同编号 FROM 合同流转信息表 GROUP BY 合同编号, 岗位编号 "
                  "HAVING COUNT(*) > 1) x"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 INNER JOIN 合同信息 ON 合同信息.合同编号 = "
                  "合同流转信息表.合同编号 WHERE 合同信息.合同状态 <> '审批中'"),
            0);
}

}  // namespace
