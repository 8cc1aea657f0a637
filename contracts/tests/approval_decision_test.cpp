// Answers to approval steps: how single-level and sequential flows end, which
// rows an answer writes, the inbox of a department and post, and two
// approvers answering the last steps of one contract at once.
#include <gtest/gtest.h>

#include <QMutex>
#include <barrier>
#include <map>

#include "tests/support/books_check.h"
#include "contracts/approval_decision.h"
#include "contracts/contract_approval.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/concurrent.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 30, 15));
// The same moment as kNow in the form the tests read it back from the database; the two must be
// changed together.
const QString kNowText = "2024-05-06 09:30:15";

// Posts: P1 (D01, 张明), P2 (D01, 李华), P3 (D02).
const 审批岗位 经理{"D01", "P1", "张明"};
const 审批岗位 助理{"D01", "P2", "李华"};
const 审批岗位 财务{"D02", "P3", "王芳"};

// Gives the tests two departments and three posts, a way to submit a contract along a chosen path,
// and readers for its steps and status. The tests then answer steps through the contracts
// functions and compare the stored rows.
class ApprovalDecision : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    Database& db = t.db();
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D01', '商管一部')");
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D02', '财务部')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P1', '部门经理', '1001')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P2', '助理', '1002')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称) VALUES ('P3', '会计')");
  }
  // One row of the approval path. 决策权 says whether a refusal at this step can fail the contract;
  // without it the refusal is only recorded.
  struct PathStep {
    int 序号;
    审批岗位 岗位;
    bool 决策权;
  };
  // The lease type's path; the contract is then submitted along it.
  void submit(const QString& number, bool single, const std::vector<PathStep>& path) {
    // Tests submit several contracts in turn under the same contract type, so the path of the
    // previous one has to go first or its steps would be mixed in.
    t.db().exec("DELETE FROM 合同类型流转路径设置");
    // The kind of flow is written twice, on the contract type here and on each path row below, and
    // both come from the same argument.
    t.db().exec("UPDATE 合同类型 SET 单级流转 = ? WHERE 合同类型编号 = '01'", {single ? 1 : 0});
    for (const PathStep& s : path)
      t.db().exec(
          "INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) "
          "VALUES ('01', ?, ?, ?, ?, ?)",
          {s.序号, s.岗位.部门编号, s.岗位.岗位编号, s.决策权 ? 1 : 0, single ? 1 : 0});
    contract(number, 未提交, {});
    // A fatal assertion returns from this helper only, not from the test that called it, and it
    // compiles only because the helper returns void.
    ASSERT_EQ(提交合同(t.db(), number, QDate(2024, 5, 1)).状态, 提交状态::已提交);
  }
  // The step rows: "step dept/post answer", answer 1, 0 or - while open.
  QStringList steps(const QString& number) {
    QStringList out;
    // In a single-level flow the steps share number 0, so the ID decides their order there; in a
    // sequential flow the step number does.
    Query q = t.db().query(
        "SELECT 环节序号, 部门编号, 岗位编号, 同意, 日期 FROM 合同流转信息表 WHERE 合同编号 = ? ORDER BY 环节序号, ID",
        {number});
    // An open step is told by its empty date, not by its answer. An approved first step reads "1
    // D01/P1 1", a refused one "1 D01/P1 0" and one still waiting "1 D01/P1 -".
    while (q.next())
      out << QString("%1 %2/%3 %4")
                 .arg(q.integer("环节序号"))
                 .arg(q.text("部门编号"), q.text("岗位编号"),
                      q.isNull("日期") ? QString("-") : QString::number(q.boolean("同意") ? 1 : 0));
    return out;
  }
  QString status(const QString& number) {
    return dbvalue::text(t.db().scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {number}));
  }
};

struct Answer {
  const 审批岗位* 岗位;
  bool 同意;
  const char* 之后状态;  // the contract's status after this answer
};

// 无路径 is submitted like a sequential flow; the test then deletes the contract's own path rows
// before the first answer.
enum Flow { 单级, 顺序, 无路径 };

// One flow from submission to end: the path as step number, post and decision right, the answers
// in the order given, and the step rows expected afterwards in the form that steps() returns.
struct FlowCase {
  const char* name;
  Flow flow;
  std::vector<std::tuple<int, const 审批岗位*, bool>> path;
  std::vector<Answer> answers;
  int 流转通过;  // -1: still null
  std::vector<const char*> 环节;
};

// The cases fix two rules. A refusal fails the contract only with decision right, and a
// single-level flow ends only when nobody is left to answer, while a sequential one ends at a
// deciding refusal. In the second case 经理 refuses first with decision right, yet the status stays
// "审批中" through the answer of 助理 and turns to "审批不通过" with that of 财务. The same refusal at step 1
// of a sequential path ends it at once.
const std::vector<FlowCase> kFlows = {
    {"single-level, everyone approves",
     单级,
     {{1, &经理, true}, {2, &助理, false}, {3, &财务, true}},
     {{&经理, true, "审批中"}, {&助理, true, "审批中"}, {&财务, true, "审批通过"}},
     1,
     {"0 D01/P1 1", "0 D01/P2 1", "0 D02/P3 1"}},
    {"single-level, a deciding refusal first waits for the others",
     单级,
     {{1, &经理, true}, {2, &助理, false}, {3, &财务, true}},
     {{&经理, false, "审批中"}, {&助理, true, "审批中"}, {&财务, true, "审批不通过"}},
     0,
     {"0 D01/P1 0", "0 D01/P2 1", "0 D02/P3 1"}},
    {"single-level, the deciding refusal comes last",
     单级,
     {{1, &经理, true}, {2, &助理, false}},
     {{&助理, true, "审批中"}, {&经理, false, "审批不通过"}},
     0,
     {"0 D01/P1 0", "0 D01/P2 1"}},
    {"single-level, only a step without decision right refuses, last",
     单级,
     {{1, &经理, true}, {2, &助理, false}, {3, &财务, true}},
     {{&经理, true, "审批中"}, {&财务, true, "审批中"}, {&助理, false, "审批通过"}},
     1,
     {"0 D01/P1 1", "0 D01/P2 0", "0 D02/P3 1"}},
    {"sequential, through every step",
     顺序,
     {{1, &经理, true}, {2, &助理, false}, {3, &财务, true}},
     {{&经理, true, "审批中"}, {&助理, true, "审批中"}, {&财务, true, "审批通过"}},
     1,
     {"1 D01/P1 1", "2 D01/P2 1", "3 D02/P3 1"}},
    {"sequential, a deciding step refuses and nothing follows",
     顺序,
     {{1, &经理, true}, {2, &助理, false}, {3, &财务, true}},
     {{&经理, true, "审批中"}, {&助理, true, "审批中"}, {&财务, false, "审批不通过"}},
     0,
     {"1 D01/P1 1", "2 D01/P2 1", "3 D02/P3 0"}},
    {"sequential, the first step decides and refuses",
     顺序,
     {{1, &经理, true}, {2, &财务, true}},
     {{&经理, false, "审批不通过"}},
     0,
     {"1 D01/P1 0"}},
    {"sequential, a refusal without decision right goes on to the next step",
     顺序,
     {{1, &经理, true}, {2, &助理, false}, {3, &财务, true}},
     {{&经理, true, "审批中"}, {&助理, false, "审批中"}, {&财务, true, "审批通过"}},
     1,
     {"1 D01/P1 1", "2 D01/P2 0", "3 D02/P3 1"}},
    {"sequential, a refusal without decision right at the path's end passes",
     顺序,
     {{1, &经理, true}, {2, &助理, false}},
     {{&经理, true, "审批中"}, {&助理, false, "审批通过"}},
     1,
     {"1 D01/P1 1", "2 D01/P2 0"}},
    {"sequential path with gaps: each path step is asked once",
     顺序,
     {{1, &经理, true}, {3, &助理, false}, {7, &财务, true}},
     {{&经理, true, "审批中"}, {&助理, true, "审批中"}, {&财务, true, "审批通过"}},
     1,
     {"1 D01/P1 1", "3 D01/P2 1", "7 D02/P3 1"}},
    {"no path rows, a deciding refusal is stored and the contract stays",
     无路径,
     {{1, &经理, true}, {2, &助理, false}},
     {{&经理, false, "审批中"}},
     -1,
     {"1 D01/P1 0"}},
    {"no path rows, an approval is stored and the contract stays",
     无路径,
     {{1, &经理, true}, {2, &助理, false}},
     {{&经理, true, "审批中"}},
     -1,
     {"1 D01/P1 1"}},
};

TEST_F(ApprovalDecision, FlowsEndAsTheirKindSays) {
  int n = 0;
  for (const FlowCase& c : kFlows) {
    SCOPED_TRACE(c.name);
    // Gives each case its own contract, F01, F02 and so on, padded to two digits, so that all
    // cases can share one database.
    const QString number = QString("F%1").arg(++n, 2, 10, QChar('0'));
    std::vector<PathStep> path;
    for (auto [no, post, decides] : c.path) path.push_back({no, *post, decides});
    submit(number, c.flow == 单级, path);
    // Submission has already opened the first step, so that step can still be answered; what is
    // missing is the path that would say what follows. The answer is stored, and the contract
    // neither moves on nor ends.
    if (c.flow == 无路径) t.db().exec("DELETE FROM 合同实际流转路径设置 WHERE 合同编号 = ?", {number});
    // The status is checked after each answer, not just at the end, so a flow that ends one answer
    // too early or too late is caught at that answer.
    for (const Answer& a : c.answers) {
      const 审批结果 r = a.同意 ? 同意合同(t.db(), number, *a.岗位, "", kNow)
                                : 不同意合同(t.db(), number, *a.岗位, "不同意的理由", kNow);
      EXPECT_EQ(r.结果, 审批结果::完成) << a.岗位->岗位编号.toStdString();
      EXPECT_EQ(r.答复环节数, 1);
      EXPECT_EQ(status(number), QString(a.之后状态)) << a.岗位->岗位编号.toStdString();
      // 结束状态 is filled only by the answer that ends the approval; while the contract stays "审批中"
      // it must be empty.
      EXPECT_EQ(r.结束状态, QString(a.之后状态) == "审批中" ? QString() : QString(a.之后状态));
    }
    Query q = t.db().query("SELECT 流转通过, 流转结束日期 FROM 合同信息 WHERE 合同编号 = ?", {number});
    ASSERT_TRUE(q.next());
    // An approval that has not ended must have neither an outcome nor an end date, which is
    // different from an outcome of 0.
    if (c.流转通过 < 0) {
      EXPECT_TRUE(q.isNull("流转通过"));
      EXPECT_TRUE(q.isNull("流转结束日期"));
    } else {
      EXPECT_FALSE(q.isNull("流转通过"));
      EXPECT_EQ(q.boolean("流转通过"), c.流转通过 == 1);
      EXPECT_EQ(q.text("流转结束日期"), kNowText);
    }
    QStringList expected;
    for (const char* s : c.环节) expected << QString(s);
    // Comparing the whole list also proves that no further step was opened: after a deciding
    // refusal at step 1 the list holds "1 D01/P1 0" and nothing for step 2.
    EXPECT_EQ(steps(number), expected);
  }
}

TEST_F(ApprovalDecision, ASequentialStepOpensWithThePathRowsDepartmentPostAndDecisionRight) {
  submit("H01", false, {{1, 经理, true}, {2, 财务, false}});
  const 审批结果 r = 同意合同(t.db(), "H01", 经理, "", kNow);
  // The result names the step that the answer opened, here 2, the next row of the path.
  EXPECT_EQ(r.新开环节序号, 2);
  Query q = t.db().query(
      "SELECT 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人 FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND "
      "环节序号 = 2");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("部门编号"), QString("D02"));
  EXPECT_EQ(q.text("岗位编号"), QString("P3"));
  EXPECT_FALSE(q.boolean("决策权"));
  // The new step must be empty in each of these columns; a date in particular would make it count
  // as answered.
  for (const char* c : {"意见", "日期", "同意", "审批人"}) EXPECT_TRUE(q.isNull(c)) << c;
  // Exactly one row may be opened for the step.
  EXPECT_FALSE(q.next());
}

TEST_F(ApprovalDecision, AnOpinionIsTrimmedAndAnEmptyApprovalSaysAgreed) {
  struct Case {
    const char* typed;
    bool 同意;
    const char* stored;  // nullptr: refused, nothing written
  };
  // A blank approval is stored as "同意", while a blank refusal is turned down. The tab in " \t "
  // counts as blank too, and inner text such as "可以" keeps only what stands between the outer
  // blanks.
  const Case cases[] = {{"", true, "同意"},          {"   ", true, "同意"},         {"  可以  ", true, "可以"},
                        {"", false, nullptr},         {" \t ", false, nullptr},      {" 租金偏低 ", false, "租金偏低"}};
  int n = 0;
  for (const Case& c : cases) {
    const QString number = QString("O%1").arg(++n);
    SCOPED_TRACE(number.toStdString());
    submit(number, true, {{1, 经理, true}, {2, 财务, true}});
    const 审批结果 r = c.同意 ? 同意合同(t.db(), number, 经理, c.typed, kNow)
                              : 不同意合同(t.db(), number, 经理, c.typed, kNow);
    // Both posts have a row in a single-level flow, so the query picks that of P1, the one
    // answering here.
    Query q = t.db().query("SELECT 意见, 日期, 同意, 审批人 FROM 合同流转信息表 WHERE 合同编号 = ? AND 岗位编号 = 'P1'",
                           {number});
    ASSERT_TRUE(q.next());
    if (!c.stored) {
      EXPECT_EQ(r.结果, 审批结果::缺少意见);
      EXPECT_TRUE(q.isNull("日期"));
      EXPECT_TRUE(q.isNull("意见"));
      // A refused entry has written nothing, so the checks of stored values below do not apply to
      // it.
      continue;
    }
    EXPECT_EQ(r.结果, 审批结果::完成);
    EXPECT_EQ(q.text("意见"), QString(c.stored));
    EXPECT_EQ(q.text("日期"), kNowText);
    EXPECT_EQ(q.boolean("同意"), c.同意);
    EXPECT_EQ(q.text("审批人"), QString("张明"));
  }
}

TEST_F(ApprovalDecision, AnAnswerWritesOnlyTheOpenStepNotOneAnsweredBefore) {
  // The manager answers step 1 and, later, step 3 of the same path.
  submit("H01", false, {{1, 经理, true}, {2, 财务, false}, {3, 经理, true}});
  // Asserted rather than expected, because the last answer makes sense only once steps 2 and 3
  // have been opened in turn.
  ASSERT_EQ(同意合同(t.db(), "H01", 经理, "首次同意", kNow).新开环节序号, 2);
  ASSERT_EQ(同意合同(t.db(), "H01", 财务, "", kNow).新开环节序号, 3);
  // A date one day later tells the two answers of the same post apart; had the second answer also
  // hit step 1, its date would differ from kNowText.
  const QDateTime later = kNow.addDays(1);
  const 审批结果 r = 不同意合同(t.db(), "H01", 经理, "复核不同意", later);
  EXPECT_EQ(r.答复环节数, 1);
  EXPECT_EQ(r.结束状态, QString("审批不通过"));
  Query q = t.db().query("SELECT 环节序号, 意见, 同意, 日期 FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 岗位编号 = 'P1' "
                         "ORDER BY 环节序号");
  ASSERT_TRUE(q.next());
  // Step 1 keeps its opinion, its approval and its date, although post and department match those
  // of the later answer.
  EXPECT_EQ(q.text("意见"), QString("首次同意"));
  EXPECT_TRUE(q.boolean("同意"));
  EXPECT_EQ(q.text("日期"), kNowText);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("环节序号"), 3);
  EXPECT_EQ(q.text("意见"), QString("复核不同意"));
  EXPECT_FALSE(q.boolean("同意"));
}

TEST_F(ApprovalDecision, AnAnswerWithoutAnOpenStepOrOnAContractNoLongerInApprovalWritesNothing) {
  submit("H01", true, {{1, 经理, true}, {2, 财务, true}});
  // The accountant has not answered, so the contract stays in approval and the refusals that
  // follow are due to the missing open step, not to the status.
  ASSERT_EQ(同意合同(t.db(), "H01", 经理, "", kNow).结果, 审批结果::完成);
  // Answered already (on another workstation, say): nothing is overwritten.
  EXPECT_EQ(不同意合同(t.db(), "H01", 经理, "改主意", kNow.addDays(1)).结果, 审批结果::无待审环节);
  EXPECT_EQ(保存审批意见(t.db(), "H01", 经理, "改主意").结果, 审批结果::无待审环节);
  // The first approval was given without an opinion and so was stored as "同意"; finding it
  // unchanged shows that neither the refusal nor the saved opinion got through.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 意见 = '同意' AND 同意 = 1"), 1);
  // Not the approver's contract at all.
  EXPECT_EQ(同意合同(t.db(), "H01", 助理, "", kNow).结果, 审批结果::无待审环节);
  // The contract left approval meanwhile: the open step stays open.
  t.db().exec("UPDATE 合同信息 SET 合同状态 = '已中止' WHERE 合同编号 = 'H01'");
  // The accountant does have an open step here, so only the changed status can turn this answer
  // down.
  EXPECT_EQ(同意合同(t.db(), "H01", 财务, "", kNow).结果, 审批结果::合同状态已变);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 日期 IS NULL"), 1);
  EXPECT_EQ(status("H01"), QString("已中止"));
  // No contract shown.
  for (const QString& none : {QString(), QString("  ")}) {
    // A null number and one of blanks alone both count as no contract chosen, for each of the
    // three calls.
    EXPECT_EQ(同意合同(t.db(), none, 财务, "", kNow).结果, 审批结果::未选合同);
    EXPECT_EQ(不同意合同(t.db(), none, 财务, "理由", kNow).结果, 审批结果::未选合同);
    EXPECT_EQ(保存审批意见(t.db(), none, 财务, "意见").结果, 审批结果::未选合同);
  }
}

TEST_F(ApprovalDecision, ASavedOpinionLeavesTheStepOpenAndIsNotSavedWithoutAContract) {
  submit("H01", false, {{1, 经理, true}, {2, 财务, true}});
  // The blanks around the number are ignored just as those around the opinion are.
  const 审批结果 r = 保存审批意见(t.db(), " H01 ", 经理, "  再看看租金  ");
  EXPECT_EQ(r.结果, 审批结果::完成);
  // The count covers rows written, so it is 1 even though the step is still waiting for its
  // answer.
  EXPECT_EQ(r.答复环节数, 1);
  Query q = t.db().query("SELECT 意见, 日期, 同意, 审批人 FROM 合同流转信息表 WHERE 合同编号 = 'H01'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("意见"), QString("再看看租金"));
  // Date, answer and approver stay null, which keeps the step open for a later approval or
  // refusal.
  EXPECT_TRUE(q.isNull("日期"));
  EXPECT_TRUE(q.isNull("同意"));
  EXPECT_TRUE(q.isNull("审批人"));
  EXPECT_EQ(status("H01"), QString("审批中"));
  // An empty opinion, blanks alone or none typed, is saved as an empty text.
  for (const QString& empty : {QString("   "), QString()}) {
    ASSERT_EQ(保存审批意见(t.db(), "H01", 经理, empty).结果, 审批结果::完成);
    Query e = t.db().query("SELECT 意见 FROM 合同流转信息表 WHERE 合同编号 = 'H01'");
    ASSERT_TRUE(e.next());
    // Tells an empty text from a null, which text() alone might not show; it matters most for the
    // QString() case.
    EXPECT_FALSE(e.isNull("意见"));
    EXPECT_EQ(e.text("意见"), QString());
  }
  // Counting over all contracts would also reveal an opinion written to some other contract's row.
  const qint64 before = count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 意见 IS NOT NULL");
  EXPECT_EQ(保存审批意见(t.db(), "", 经理, "无合同").结果, 审批结果::未选合同);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 意见 IS NOT NULL"), before);
}

TEST_F(ApprovalDecision, TheRefusalRoutineChangesOnlyAContractInApproval) {
  contract("H01", 审批中, {});
  contract("H02", 审批通过, {});
  // The routine answers true only when it changed a contract; one already approved and an empty
  // number both give false.
  EXPECT_TRUE(procContractNoPass(t.db(), "H01", kNow));
  EXPECT_FALSE(procContractNoPass(t.db(), "H02", kNow));
  EXPECT_FALSE(procContractNoPass(t.db(), "", kNow));
  Query q = t.db().query("SELECT 合同编号, 合同状态, 流转通过, 流转结束日期 FROM 合同信息 ORDER BY 合同编号");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同状态"), QString("审批不通过"));
  EXPECT_FALSE(q.boolean("流转通过"));
  EXPECT_EQ(q.text("流转结束日期"), kNowText);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同状态"), QString("审批通过"));
  EXPECT_TRUE(q.boolean("流转通过"));
  // An approved contract keeps its earlier end date, so the call did not even touch the row.
  EXPECT_NE(q.text("流转结束日期"), kNowText);
}

TEST_F(ApprovalDecision, TheInboxListsEachStepOfThePostWaitingOrAnswered) {
  Database& db = t.db();
  // Created out of number order, so that the expected lists cannot come from the order of
  // insertion.
  contract("H03", 审批中, {});
  contract("H01", 审批中, {});
  contract("H02", 审批中, {});
  contract("H04", 审批中, {});
  contract("H05", 审批中, {});
  db.exec("UPDATE 合同信息 SET 对应部门 = 'D02' WHERE 合同编号 IN ('H01', 'H03')");
  db.exec("UPDATE 合同信息 SET 对应部门 = 'D01' WHERE 合同编号 = 'H02'");
  db.exec("UPDATE 合同信息 SET 对应部门 = 'D99' WHERE 合同编号 = 'H04'");  // names no department
  db.exec("UPDATE 合同信息 SET 区域代号 = NULL WHERE 合同编号 = 'H05'");   // never listed
  // Writes a waiting step directly, without date or answer. The decision right is a QVariant so
  // that a null can be stored as well, which the inbox must show as 0.
  auto open = [&](const char* number, const 审批岗位& p, QVariant decides) {
    db.exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES (?, 0, ?, ?, ?)",
            {QString(number), p.部门编号, p.岗位编号, decides});
  };
  open("H01", 经理, 0);
  open("H01", 经理, 1);  // a second open row of the post: listed again, right after the first
  open("H02", 经理, QVariant(QMetaType::fromType<int>()));
  open("H03", 经理, 1);
  open("H04", 经理, 0);
  open("H05", 经理, 1);
  open("H02", 财务, 1);  // another post's step
  // H03 now has an answered row beside its waiting one for the same post, so it must appear in
  // both lists.
  db.exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) "
          "VALUES ('H03', 0, 'D01', 'P1', 1, '同意', '2024-05-01 10:00:00', 1, '张明')");
  auto listed = [&](const 审批岗位& p, bool answered) {
    QStringList out;
    for (const 审批箱合同& c : 读取审批箱(db, p, answered))
      out << QString("%1 %2 %3 %4 %5").arg(c.合同编号, c.部门编号, c.部门名称, c.对方单位).arg(c.决策权 ? 1 : 0);
    return out;
  };
  // The order is by department and then by contract number. H04 comes first because D99 matches no
  // department: its code and name are both empty, which leaves three blanks in the text. H05 is
  // absent for want of an area code.
  EXPECT_EQ(listed(经理, false), QStringList({"H04   租户H04 0", "H02 D01 商管一部 租户H02 0", "H01 D02 财务部 租户H01 0",
                                              "H01 D02 财务部 租户H01 1", "H03 D02 财务部 租户H03 1"}));
  EXPECT_EQ(listed(经理, true), QStringList({"H03 D02 财务部 租户H03 1"}));
  EXPECT_EQ(listed(财务, false), QStringList({"H02 D01 商管一部 租户H02 1"}));
  EXPECT_TRUE(listed(助理, false).isEmpty());
}

TEST_F(ApprovalDecision, TwoApproversAnsweringTheLastStepsAtOnceEndTheApprovalOnce) {
  constexpr int kContracts = 30;
  QStringList numbers;
  for (int i = 0; i < kContracts; ++i) {
    numbers << QString("C%1").arg(i, 2, 10, QChar('0'));
    submit(numbers.last(), true, {{1, 经理, true}, {2, 财务, true}});
  }
  // Both threads write to this map and to the error list, so each access inside them holds the
  // lock.
  std::map<QString, int> ended;
  QStringList errors;
  QMutex lock;
  // Both sides start on each contract together, so their answers overlap.
  std::barrier together(2);
  errors << 同时运行(t.connection(), {"P1", "P3"}, [&](const Database& db, const QString& side) {
    for (const QString& number : numbers) {
      // Waits until the other side has reached the same contract. The barrier needs both sides in
      // each round, so leaving the loop early would block the other for good.
      together.arrive_and_wait();
      // The manager approves, the accountant refuses: both decide. A side
      // that fails goes on, so the other never waits for it in vain.
      try {
        const 审批结果 r =
            side == "P1" ? 同意合同(db, number, 经理, "", kNow) : 不同意合同(db, number, 财务, "不同意", kNow);
        QMutexLocker l(&lock);
        if (r.结果 != 审批结果::完成) errors << number + " " + side + ": " + 审批结果说明(r.结果);
        // Counts the answers that reported an end. Exactly one per contract is right: 0 would mean
        // that each side saw the other's step still open, 2 that both ended the approval.
        if (!r.结束状态.isEmpty()) ++ended[number];
      } catch (const std::exception& e) {
        // The lock taken in the try block is released before this handler runs; QMutex is not
        // recursive, so holding it still would hang here.
        QMutexLocker l(&lock);
        errors << number + " " + side + ": " + QString::fromUtf8(e.what());
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  for (const QString& number : numbers) EXPECT_EQ(ended[number], 1) << number.toStdString();
  // Whichever side comes last, the result is a refusal, because the accountant refuses with
  // decision right.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同状态 = '审批不通过' AND 流转通过 = 0 AND 流转结束日期 IS NOT NULL"),
            kContracts);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 日期 IS NULL"), 0);
  // Two steps per contract, 60 in all: the overlapping answers have neither added a row nor lost
  // one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表"), 2 * kContracts);
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
