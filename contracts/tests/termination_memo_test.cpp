// The termination memo: its number, subject, the first step of the office's
// termination flow or its approval at once, and two workstations writing
// memos at the same moment.
#include <gtest/gtest.h>

#include <QMutex>
#include <QThread>

#include "tests/support/books_check.h"
#include "tests/support/concurrent.h"
#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "contracts/termination_memo.h"
#include "contracts/tests/contract_fixture.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

// Every memo but the window's is written at this one moment. Its year opens the expected numbers,
// its day decides which flows are valid, and the full time is read back from the date columns, so
// a stored value cut to the day would fail the comparison.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 20, 30));

// Prepares memos and flows by inserting rows straight into their tables, so a test can set up
// states that the memo code would not produce itself, such as a number without a serial. The
// contracts come from the base fixture.
class TerminationMemo : public ContractFixture {
 protected:
  // Department 0105 becomes the middle part of the number. The tests expect the memo under office
  // 01, so their flows count only when given that office.
  中止签报录入 input(const QString& number, const QString& reason = "提前退租") {
    return 中止录入(number, reason, "晴廊贸易", "0105");
  }
  // The type is 其他, not 合同中止, so the serial tests also show that memos of other types are counted.
  // The serial is a variant because it may be NULL.
  void memo(const QString& number, const QVariant& serial) {
    t.db().exec("INSERT INTO 签报情况表 (文号字, 流水号, 签报类型) VALUES (?, ?, '其他')", {number, serial});
  }
  // A termination flow of the office with its steps (post, order).
  void flow(const QString& code, const QString& office, const QVariant& from, const QVariant& until,
            std::vector<std::pair<QString, int>> steps, const QString& type = "合同中止签报") {
    // The flow holds the office and the period of validity; its steps are tied to it by the code
    // alone. The step type 合同中止签报 differs from the type 合同中止 stored on the memo itself, and the
    // two must not be mixed up.
    t.db().exec("INSERT INTO 签报流程 (流程代号, 流程名称, 管理处代号, 设置日期, 终止日期) VALUES (?, ?, ?, ?, ?)",
                {code, "中止流程" + code, office, from, until});
    // Each step gets department D09, which is not the writer's 0105, so a test can tell that the
    // opened step takes its department from the flow and not from the memo.
    for (const auto& [post, order] : steps)
      t.db().exec("INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) VALUES (?, ?, 'D09', ?, ?)",
                  {code, type, post, order});
  }
  QString status(const QString& number) {
    return dbvalue::text(t.db().scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {number}));
  }
  // A null that still carries the text type, used as the end date of a flow without an end.
  QVariant none() const { return QVariant(QMetaType::fromType<QString>()); }
};

TEST(TerminationMemoNumber, YearDepartmentAndSixDigitSerial) {
  EXPECT_EQ(签报文号(2024, "0105", 37), QString("2024-0105-000037"));
  EXPECT_EQ(签报文号(2024, "D01", 1), QString("2024-D01-000001"));
  // Six digits are a minimum width: a serial of seven digits is written in full, not cut.
  EXPECT_EQ(签报文号(2025, "D01", 1234567), QString("2025-D01-1234567"));
}

// With no flow set up there is no step to wait for: one call writes the memo, fills its approval
// date and moves the contract from 中止提交 to 已中止.
TEST_F(TerminationMemo, WithoutAFlowTheMemoIsApprovedAndTheContractEnds) {
  contract("H01", 中止提交, {室A101});
  const 中止签报结果 r = 生成中止签报(t.db(), input("H01", "  提前退租  "), kNow);
  EXPECT_EQ(r.状态, 中止签报状态::已审批);
  EXPECT_EQ(r.文号字, QString("2024-0105-000001"));
  EXPECT_EQ(r.流水号, 1);
  Query q = t.db().query("SELECT * FROM 签报情况表");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("文号字"), QString("2024-0105-000001"));
  EXPECT_EQ(q.integer("流水号"), 1);
  EXPECT_EQ(q.text("签报标题"), QString("承租方【晴廊贸易】合同中止"));
  EXPECT_EQ(q.text("签报事由"), QString("提前退租"));
  EXPECT_EQ(q.text("签报类型"), QString("合同中止"));
  EXPECT_EQ(q.text("管理处"), QString("01"));
  EXPECT_EQ(q.text("部门编号"), QString("0105"));
  EXPECT_EQ(q.text("拟稿人"), QString("张明"));
  EXPECT_EQ(q.text("用户代号"), QString("1001"));
  // This column carries the contract's number; the serial test below finds its memo by it.
  EXPECT_EQ(q.text("房屋性质"), QString("H01"));
  EXPECT_EQ(q.dateTime("拟稿日期"), kNow);
  EXPECT_EQ(q.dateTime("提交日期"), kNow);
  EXPECT_EQ(q.dateTime("审批日期"), kNow);
  EXPECT_TRUE(q.boolean("同意修改"));
  EXPECT_FALSE(q.next());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报流转情况表"), 0);
  EXPECT_EQ(status("H01"), QString("已中止"));
}

// The built-in superuser has no department: its memo is numbered with an
// empty department and stores the empty values as empty text, not NULL.
TEST_F(TerminationMemo, EmptyWindowAndSessionValuesAreStoredAsEmptyText) {
  contract("H01", 中止提交, {});
  中止签报录入 in = 中止录入("H01", "提前退租", "晴廊贸易", QString());
  in.拟稿人 = QString();
  const 中止签报结果 r = 生成中止签报(t.db(), in, kNow);
  EXPECT_EQ(r.文号字, QString("2024--000001"));
  Query q = t.db().query("SELECT 部门编号, 拟稿人, 用户代号 FROM 签报情况表");
  ASSERT_TRUE(q.next());
  // Qt compares a null string and an empty one as equal, so the text comparison alone could pass
  // on a NULL.
  EXPECT_FALSE(q.isNull("部门编号"));
  EXPECT_EQ(q.text("部门编号"), QString(""));
  EXPECT_FALSE(q.isNull("拟稿人"));
  EXPECT_EQ(q.text("拟稿人"), QString(""));
  EXPECT_EQ(q.text("用户代号"), QString("1001"));
}

// The next serial is the largest one stored, whatever the department or year, plus one; it then
// moves up while the number built from it is already taken.
TEST_F(TerminationMemo, TheSerialRunsOverEveryMemoAndStepsOverTakenNumbers) {
  struct Case {
    const char* name;
    std::vector<std::pair<QString, QVariant>> existing;
    const char* want;
  };
  // In the second case the largest serial is 3, so 4 is tried first. 000004 and 000005 are taken,
  // and 000006X is a different text from 000006, so 6 is free. In the third, 7 leads to 8, and 8
  // and 9 are taken, which gives 10.
  const std::vector<Case> cases = {
      {"another department holds the largest serial", {{"2024-D02-000036", 36}, {"2023-0105-000012", 12}},
       "2024-0105-000037"},
      {"numbers taken by memos without a serial",
       {{"2024-0105-000004", 3}, {"2024-0105-000005", QVariant()}, {"2024-0105-000006X", QVariant()}},
       "2024-0105-000006"},
      {"the next two numbers taken", {{"2024-D02-000007", 7}, {"2024-0105-000008", QVariant()},
                                      {"2024-0105-000009", QVariant()}}, "2024-0105-000010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM 签报情况表");
    t.db().exec("DELETE FROM 合同信息");
    // A variant without a type stands for "no serial" in the table above; it is turned into a null
    // of integer type before it is bound.
    for (const auto& [number, serial] : c.existing)
      memo(number, serial.isValid() ? serial : QVariant(QMetaType::fromType<int>()));
    contract("H01", 中止提交, {});
    const 中止签报结果 r = 生成中止签报(t.db(), input("H01"), kNow);
    EXPECT_EQ(r.文号字, QString(c.want));
    // The stored serial must follow the number when taken ones are stepped over. Reading it from
    // the last six digits works because the expected serials are all below a million.
    EXPECT_EQ(r.流水号, QString(c.want).right(6).toLongLong());
    // Here the helper reads a single integer, the serial itself, and counts nothing.
    EXPECT_EQ(count("SELECT 流水号 FROM 签报情况表 WHERE 房屋性质 = 'H01'"), r.流水号);
  }
}

TEST_F(TerminationMemo, ABlankReasonGivesASubjectBuiltFromTheContract) {
  // A missing reason and one of blanks only must end the same way. The contract's number is
  // reused, so both tables are emptied in each pass.
  for (const QString& reason : {QString(), QString("   ")}) {
    t.db().exec("DELETE FROM 合同信息");
    t.db().exec("DELETE FROM 签报情况表");
    contract("H01", 中止提交, {});
    生成中止签报(t.db(), input("H01", reason), kNow);
    // The date in the subject is the contract's termination date, not the day of the memo, which
    // is 2024-03-05.
    EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 签报事由 FROM 签报情况表")),
              QString("承租方【晴廊贸易】合同：H01 房屋租赁合同中止，中止日期：2024-03-31"));
  }
}

// The blanks around the reason go, and nothing else: a line break or a tab
// is part of what was typed, and a reason of one line break is a reason.
TEST_F(TerminationMemo, OnlyBlanksAroundTheReasonAreRemoved) {
  struct Case { QString reason, subject; };
  // In the second case the leading blank goes but the line break at the end stays. The last one is
  // not blank in this sense, so it must not fall back to the subject built from the contract. A
  // general whitespace trim would fail three of the four.
  for (const Case& c : {Case{"  提前退租  ", "提前退租"}, Case{" 提前退租\n", "提前退租\n"},
                        Case{"\t经营调整 ", "\t经营调整"},
                        Case{"\n", "\n"}}) {
    t.db().exec("DELETE FROM 合同信息");
    t.db().exec("DELETE FROM 签报情况表");
    contract("H01", 中止提交, {});
    生成中止签报(t.db(), input("H01", c.reason), kNow);
    EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 签报事由 FROM 签报情况表")), c.subject) << c.reason.toStdString();
  }
}

TEST_F(TerminationMemo, TheFirstStepOfAValidFlowOfTheOfficeIsOpened) {
  struct Case {
    const char* name;
    // Kept as a function because the flows may be inserted only after the loop has emptied the
    // tables for this case.
    std::function<void()> arrange;
    const char* post;  // the step opened; nullptr: approved at once
  };
  // A flow is valid from its start day inclusive to its end day exclusive, so on 5 March one
  // starting that day counts and one ending that day does not.
  const QVariant today("2024-03-05 00:00:00"), yesterday("2024-03-04 00:00:00"), tomorrow("2024-03-06 00:00:00");
  // In the first case both flows are valid, and the order is compared across them: P21 with order
  // 1 in F2 wins over P12 with order 2, although F1 has the first code.
  const std::vector<Case> cases = {
      {"the smallest order among two valid flows",
       [&] {
         flow("F1", "01", yesterday, none(), {{"P12", 2}, {"P13", 3}});
         flow("F2", "01", yesterday, tomorrow, {{"P21", 1}, {"P22", 2}});
       },
       "P21"},
      {"a flow starting today counts", [&] { flow("F1", "01", today, none(), {{"P11", 1}}); }, "P11"},
      {"a flow ending today no longer counts", [&] { flow("F1", "01", yesterday, today, {{"P11", 1}}); }, nullptr},
      {"a flow starting tomorrow does not count yet", [&] { flow("F1", "01", tomorrow, none(), {{"P11", 1}}); },
       nullptr},
      {"another office's flow", [&] { flow("F1", "02", yesterday, none(), {{"P11", 1}}); }, nullptr},
      {"steps of another memo type", [&] { flow("F1", "01", yesterday, none(), {{"P11", 1}}, "退租签报"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"签报流程", "签报流程设置", "签报流转情况表", "签报情况表", "合同信息"})
      t.db().exec(QString("DELETE FROM ") + table);
    c.arrange();
    contract("H01", 中止提交, {});
    const 中止签报结果 r = 生成中止签报(t.db(), input("H01"), kNow);
    Query m = t.db().query("SELECT 提交日期, 审批日期, 同意修改 FROM 签报情况表");
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.dateTime("提交日期"), kNow);
    // A submitted memo has its submission date but neither approval date nor consent, and only one
    // step is open, itself without date or consent. The contract stays at 中止提交 meanwhile.
    if (c.post) {
      EXPECT_EQ(r.状态, 中止签报状态::已送审);
      EXPECT_TRUE(m.isNull("审批日期"));
      EXPECT_TRUE(m.isNull("同意修改"));
      Query s = t.db().query("SELECT 签报文号, 部门编号, 岗位编号, 顺序, 流程序, 附加流程, 日期, 同意 FROM 签报流转情况表");
      ASSERT_TRUE(s.next());
      EXPECT_EQ(s.text("签报文号"), r.文号字);
      EXPECT_EQ(s.text("部门编号"), QString("D09"));
      EXPECT_EQ(s.text("岗位编号"), QString(c.post));
      EXPECT_EQ(s.integer("顺序"), 1);
      EXPECT_EQ(s.integer("流程序"), 1);
      EXPECT_FALSE(s.boolean("附加流程"));
      EXPECT_TRUE(s.isNull("日期"));
      EXPECT_TRUE(s.isNull("同意"));
      EXPECT_FALSE(s.next());
      EXPECT_EQ(status("H01"), QString("中止提交"));
    } else {
      EXPECT_EQ(r.状态, 中止签报状态::已审批);
      EXPECT_EQ(count("SELECT COUNT(*) FROM 签报流转情况表"), 0);
      EXPECT_EQ(status("H01"), QString("已中止"));
    }
  }
}

// Only 中止提交 allows a memo. A contract in force, one already ended and a number that does not exist
// all give the same result, and no row is written.
TEST_F(TerminationMemo, NoMemoForAContractNotAwaitingTermination) {
  contract("H1", 履行中, {});
  contract("H2", 已中止, {});
  for (const char* number : {"H1", "H2", "gone"}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(生成中止签报(t.db(), input(number), kNow).状态, 中止签报状态::合同状态已变);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报情况表"), 0);
  EXPECT_EQ(status("H1"), QString("履行中"));
}

// Two workstations of the same department write memos at the same moment:
// every memo gets a number and a serial of its own.
TEST_F(TerminationMemo, TwoWorkstationsWritingMemosAtOnceNeverShareANumber) {
  // With a valid flow each memo is submitted and not approved at once, so the run also covers
  // concurrent writing of the first steps.
  flow("F1", "01", QVariant("2024-01-01 00:00:00"), none(), {{"P11", 1}});
  constexpr int kEach = 10;
  for (const char* side : {"A", "B"})
    for (int i = 0; i < kEach; ++i) contract(QString("%1%2").arg(side).arg(i), 中止提交, {});
  const ConnectionSpec target = t.connection();
  QStringList numbers, errors;
  QMutex lock;
  errors << 同时运行(target, {"A", "B"}, [&](const Database& db, const QString& side) {
    for (int i = 0; i < kEach; ++i) {
      const 中止签报结果 r = 生成中止签报(db, input(QString("%1%2").arg(side).arg(i)), kNow);
      // Taken only after the memo is written: it guards the two lists shared by the threads.
      // Holding it during the call would run the workstations one after the other and the test
      // would prove nothing.
      QMutexLocker l(&lock);
      if (r.状态 != 中止签报状态::已送审) errors << "not submitted: " + r.文号字;
      numbers << r.文号字;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // If two memos had shared a number, fewer than 20 would be left.
  numbers.removeDuplicates();
  EXPECT_EQ(numbers.size(), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报情况表"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 文号字) FROM 签报情况表"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 流水号) FROM 签报情况表"), 2 * kEach);
  // Together with the 20 distinct serials this means they run from 1 to 20 without a gap.
  EXPECT_EQ(count("SELECT MAX(流水号) FROM 签报情况表"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 签报文号) FROM 签报流转情况表"), 2 * kEach);
  EXPECT_BOOKS_BALANCE(t.db());
}

// The window writes the memo of the contract it shows, under the chosen
// office and the user's department.
TEST_F(TerminationMemo, TheWindowWritesTheMemoOfTheContractShown) {
  contract("H01", 中止提交, {室A101});
  // The reason is set on the contract before the window opens, as the memo's subject is expected
  // to come from there.
  t.db().exec("UPDATE 合同信息 SET 中止原因 = '经营调整' WHERE 合同编号 = 'H01'");
  WindowRegistry& reg = windowRegistry();
  // The registry is shared, so the windows are registered only if no one has done so before.
  if (!reg.has("Frm合同信息")) contracts::register_windows(reg);
  auto* w = dynamic_cast<Frm合同信息*>(reg.open("Frm合同信息"));
  ASSERT_NE(w, nullptr);
  w->Combo1->setCurrentIndex(0);
  w->Option2[1]->setChecked(true);  // 已中止 lists those awaiting termination too
  // Must hold before going on, since the next line takes the first item of the tree.
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
  w->TreeView1_NodeClick(w->TreeView1->topLevelItem(0));
  // The input is read from the window while it is open; the window is not used after closeAll. The
  // real clock is used here, so the expected year comes from it too.
  const 中止签报结果 r = 生成中止签报(t.db(), w->中止签报录入值(), Clock::now());
  reg.closeAll();
  EXPECT_EQ(r.状态, 中止签报状态::已审批);
  EXPECT_EQ(r.文号字, 签报文号(Clock::today().year(), "D01", 1));
  Query q = t.db().query("SELECT 签报标题, 签报事由, 管理处, 部门编号, 拟稿人, 用户代号, 房屋性质 FROM 签报情况表");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("签报标题"), QString("承租方【租户H01】合同中止"));
  EXPECT_EQ(q.text("签报事由"), QString("经营调整"));
  EXPECT_EQ(q.text("管理处"), QString("01"));
  EXPECT_EQ(q.text("部门编号"), QString("D01"));
  EXPECT_EQ(q.text("拟稿人"), QString("张明"));
  EXPECT_EQ(q.text("用户代号"), QString("1001"));
  EXPECT_EQ(q.text("房屋性质"), QString("H01"));
}

}  // namespace
