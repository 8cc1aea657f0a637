// The payment terms of a contract without the window: the item list, the
// checks of an entry, the start-date rule of a new term, two
// workstations adding at once, the proposed end date and the lease-term line.
#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QElapsedTimer>
#include <array>
#include <atomic>
#include <thread>

#include "tests/support/books_check.h"
#include "contracts/payment_terms.h"
#include "contracts/tests/contract_fixture.h"
#include "demo/demo_data.h"
#include "tests/support/concurrent.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

// Fixture with two contracts, so that a test can tell whether an operation stays within the
// contract it was given. Entries normally pass through term(), which runs the same text checks as
// a user's entry; the resulting value then goes to the add and change functions.
class PaymentTerms : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    Database& db = t.db();
    合同 = contract("H01", 未提交, {});
    另一合同 = contract("H02", 未提交, {});
    // B is named 物业管理费 here but 物业费 in the charge standards below. The difference shows which
    // table a name was read from: the item list takes it from the charge standards, the term list
    // from SetupSFXM.
    for (auto [dh, xm] : {std::pair{"A", "租金"}, {"B", "物业管理费"}, {"C", "电费"}})
      db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES (?, ?)", {QString(dh), QString(xm)});
    // H01 gets B before A, and A twice, so the item list passes only if it sorts by code and drops
    // duplicates. C belongs to H02 alone.
    for (auto [no, dh, name] : {std::tuple{"H01", "B", "物业费"}, {"H01", "A", "租金"}, {"H01", "A", "租金"},
                                {"H02", "C", "电费"}})
      db.exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称) VALUES (?, ?, ?)",
              {QString(no), QString(dh), QString(name)});
  }

  // A checked entry; fails the test when the checks refuse it.
  支付方式值 term(const QString& item, const QString& start, const QString& end, const QString& months = "3",
                  bool 含本月 = false, const QString& 备注 = {}) {
    // A refusal is recorded with EXPECT because ASSERT cannot be used in a function that returns a
    // value. The test then goes on with a default-constructed value, so look at the first failure
    // reported.
    const 支付方式检查结果 c = 检查支付方式({item, start, end, months, 含本月, 备注});
    EXPECT_TRUE(c.值.has_value()) << c.错误.toStdString();
    return c.值.value_or(支付方式值{});
  }
  // Counts the terms of both contracts together, so a write to the wrong contract shows up too.
  qint64 rows() { return count("SELECT COUNT(*) FROM 合同支付方式设置"); }

  qint64 合同 = 0, 另一合同 = 0;
};

TEST_F(PaymentTerms, TheItemListHoldsEachChargeItemOfTheContractOnceByCode) {
  QStringList texts;
  for (const 收费项目条目& e : 读取合同收费项目(t.db(), "H01")) texts << e.文本();
  EXPECT_EQ(texts, QStringList({"A 租金", "B 物业费"}));
  EXPECT_TRUE(读取合同收费项目(t.db(), "H09").empty());  // no charge standards
  // The code is the part before the blank; a text without a blank is taken whole as the code.
  EXPECT_EQ(收费项目代号("B 物业费"), "B");
  EXPECT_EQ(收费项目代号("B"), "B");
}

// The order of the checks is part of what is tested: item, start, end, end against start, then
// months. Rows with several bad fields pin it down. The first row is wrong in all four texts, yet
// only the item message may appear.
TEST(PaymentTermChecks, EachCheckInTurnWithItsMessage) {
  struct Case {
    支付方式录入 in;
    const char* message;  // "" when accepted
  } cases[] = {
      {{"", "x", "y", "z"}, "请选择收费项目！"},
      {{"A 租金", "", "2024-06-30", "3"}, "请输入正确的开始日期！"},
      {{"A 租金", "2024-02-30", "2024-06-30", "3"}, "请输入正确的开始日期！"},
      {{"A 租金", "2024-01-01", "六月底", "abc"}, "请输入正确的结束日期！"},
      {{"A 租金", "2024-01-01", "", "3"}, "请输入正确的结束日期！"},
      {{"A 租金", "2024-07-01", "2024-06-30", "abc"}, "结束日期不能小于开始日期，请重新输入！"},
      // The texts are compared: "2024-9-30" sorts after "2024-10-01".
      {{"A 租金", "2024-9-30", "2024-10-01", "3"}, "结束日期不能小于开始日期，请重新输入！"},
      {{"A 租金", "2024-09-30", "2024-10-01", "3"}, ""},
      // Only the texts decide: "2024-10-01" sorts before "2024-9-30".
      {{"A 租金", "2024-10-01", "2024-9-30", "3"}, ""},
      {{"A 租金", "2024-01-01", "2024-01-01", "3"}, ""},
      {{"A 租金", "2024-01-01", "2024-06-30", ""}, "支付月份数只能输入数字，请核对！"},
      {{"A 租金", "2024-01-01", "2024-06-30", "   "}, "支付月份数只能输入数字，请核对！"},
      {{"A 租金", "2024-01-01", "2024-06-30", "三"}, "支付月份数只能输入数字，请核对！"},
      {{"A 租金", "2024-01-01", "2024-06-30", "1.5.1"}, "支付月份数只能输入数字，请核对！"},
      {{"A 租金", "2024-01-01", "2024-06-30", "3个月"}, "支付月份数只能输入数字，请核对！"},
      {{"A 租金", "2024-01-01", "2024-06-30", "1.5"}, ""},
      {{"A 租金", "2024-01-01", "2024-06-30", " 6 "}, ""},
      {{"A 租金", "2024-01-01", "2024-06-30", "1.23456"}, "支付月份数最多四位小数，请核对！"},
      {{"A 租金", "2024-01-01", "2024-06-30", "99999999999999999999"}, "支付月份数超出范围，请核对！"},
  };
  for (const Case& c : cases) {
    const 支付方式检查结果 r = 检查支付方式(c.in);
    // The label for a failing row leaves out the item, so the first row reads "x|y|z".
    const std::string at = (c.in.开始日期 + "|" + c.in.结束日期 + "|" + c.in.支付月份数).toStdString();
    EXPECT_EQ(r.错误.toStdString(), c.message) << at;
    // Message and value exclude each other: an accepted entry has a value and an empty message, a
    // refused one has a message and no value.
    EXPECT_EQ(r.值.has_value(), QString(c.message).isEmpty()) << at;
  }
}

TEST(PaymentTermChecks, TheValuesOfAnAcceptedEntry) {
  // The two dates use different separators on purpose. Both are parsed, and the comparison of the
  // texts still passes because '-' sorts before '/' at the fifth character.
  const 支付方式检查结果 r = 检查支付方式({"B 物业费", "2024-9-30", "2024/12/31", "1.5", true, "  按季预付 \n"});
  ASSERT_TRUE(r.值);
  EXPECT_EQ(r.值->收费项目代号, "B");
  EXPECT_EQ(r.值->开始日期, QDate(2024, 9, 30));
  EXPECT_EQ(r.值->结束日期, QDate(2024, 12, 31));
  EXPECT_EQ(r.值->支付月份数.toPlainString(), "1.5");
  EXPECT_TRUE(r.值->含本月);
  // Blanks go; the line break that ends the text keeps the blank before it.
  EXPECT_EQ(r.值->备注, "按季预付 \n");
  // Only ordinary blanks at the two ends are removed. Tabs, line feeds and full-width blanks stay,
  // and they also protect the blanks behind them; a remark of nothing but blanks becomes empty.
  struct Case {
    const char *typed, *stored;
  } remarks[] = {
      {"  按季预付  ", "按季预付"}, {"\t按季\n预付\n", "\t按季\n预付\n"}, {"　按季预付　", "　按季预付　"}, {"   ", ""}};
  for (const Case& c : remarks) {
    const 支付方式检查结果 k = 检查支付方式({"B 物业费", "2024-01-01", "2024-12-31", "3", false, c.typed});
    ASSERT_TRUE(k.值) << c.typed;
    EXPECT_EQ(k.值->备注, c.stored) << c.typed;
  }
}

TEST_F(PaymentTerms, ATermIsStoredWithDatesNumbersAndTheRemarkTrimmed) {
  const 支付方式操作结果 r =
      添加支付方式(t.db(), 合同, term("A 租金", "2024-09-30", "2024-10-01", "1.5", true, "  按月支付  "));
  ASSERT_EQ(r.结果, 支付方式操作结果::完成) << r.说明.toStdString();
  // Read straight from the table, so the stored columns are checked without relying on 读取支付方式.
  Query q = t.db().query("SELECT * FROM 合同支付方式设置 WHERE ID = ?", {r.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("合同ID"), 合同);
  EXPECT_EQ(q.text("收费项目代号"), "A");
  EXPECT_EQ(q.date("开始日期"), QDate(2024, 9, 30));
  EXPECT_EQ(q.date("结束日期"), QDate(2024, 10, 1));
  EXPECT_EQ(q.money("支付月份数").toPlainString(), "1.5");
  EXPECT_EQ(q.integer("含本月"), 1);
  EXPECT_EQ(q.text("备注"), "按月支付");
  // Stored as dates: the engine orders and compares them as dates.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同支付方式设置 WHERE 开始日期 < 结束日期"), 1);

  // The terms are added as A from September, B, then A from January, while the list must give A
  // January, A September, B. Insertion order alone would therefore fail.
  ASSERT_EQ(添加支付方式(t.db(), 合同, term("B 物业费", "2024-01-01", "2024-12-31", "3", false, "   ")).结果,
            支付方式操作结果::完成);
  ASSERT_EQ(添加支付方式(t.db(), 合同, term("A 租金", "2024-01-01", "2024-06-30", "6")).结果,
            支付方式操作结果::完成);
  const std::vector<支付方式行> list = 读取支付方式(t.db(), 合同);
  ASSERT_EQ(list.size(), 3u);
  // By item code, then start date.
  EXPECT_EQ(list[0].收费项目(), "A 租金");
  EXPECT_EQ(list[0].开始日期, QDate(2024, 1, 1));
  EXPECT_EQ(list[1].开始日期, QDate(2024, 9, 30));
  EXPECT_EQ(list[1].支付月份数.toPlainString(), "1.5");
  EXPECT_TRUE(list[1].含本月);
  EXPECT_EQ(list[2].收费项目(), "B 物业管理费");  // the name of SetupSFXM
  EXPECT_FALSE(list[2].含本月);
  EXPECT_EQ(list[2].备注, "");
  EXPECT_TRUE(读取支付方式(t.db(), 另一合同).empty());
}

// An existing term of item A from 2024-01-01 to 2024-06-30; a new term is
// refused when its start date lies in that period, both ends included.
TEST_F(PaymentTerms, ANewTermStartingInAnExistingPeriodOfTheSameItemIsRefused) {
  struct Case {
    const char* item;
    const char* start;
    const char* end;
    // False adds the term to 另一合同, which has no term of its own at that point.
    bool sameContract;
    bool accepted;
  } cases[] = {
      {"A 租金", "2024-06-30", "2024-12-31", true, false},  // starts on its last day
      {"A 租金", "2024-01-01", "2024-01-31", true, false},  // starts on its first day
      {"A 租金", "2024-02-01", "2024-03-31", true, false},  // inside it
      {"A 租金", "2024-07-01", "2024-12-31", true, true},
      {"A 租金", "2023-12-01", "2024-12-31", true, true},    // starts before and reaches over it
      {"A 租金", "2023-12-01", "2024-01-01", true, true},    // starts before and reaches into it
      {"A 租金", "2023-01-01", "2023-12-31", true, true},    // ends the day before
      {"B 物业费", "2024-03-01", "2024-12-31", true, true},  // another item
      {"A 租金", "2024-03-01", "2024-12-31", false, true},   // another contract
  };
  // This term stays in place through all the cases; each one is judged against it.
  const 支付方式操作结果 first = 添加支付方式(t.db(), 合同, term("A 租金", "2024-01-01", "2024-06-30"));
  ASSERT_EQ(first.结果, 支付方式操作结果::完成);
  for (const Case& c : cases) {
    const std::string at = std::string(c.item) + " " + c.start + "~" + c.end;
    const qint64 before = rows();
    const 支付方式操作结果 r = 添加支付方式(t.db(), c.sameContract ? 合同 : 另一合同, term(c.item, c.start, c.end));
    if (c.accepted) {
      EXPECT_EQ(r.结果, 支付方式操作结果::完成) << at;
      EXPECT_EQ(rows(), before + 1) << at;
      // Without this delete an accepted term would affect later cases: the one from 2023-12-01 to
      // 2024-12-31 would cause the next, which also starts on 2023-12-01, to be refused.
      t.db().exec("DELETE FROM 合同支付方式设置 WHERE ID = ?", {r.ID});
    } else {
      EXPECT_EQ(r.结果, 支付方式操作结果::时段重叠) << at;
      EXPECT_EQ(r.说明, "设置的开始日期不能在已经设置的支付方式的时段中，请核对！") << at;
      EXPECT_EQ(rows(), before) << at;
    }
  }
}

TEST_F(PaymentTerms, AChangeIsNotTestedAgainstTheOtherTerms) {
  // Only the ID is kept, not the result code, so the two checks for a positive ID below stand in
  // for checking that both adds went through.
  const qint64 first = 添加支付方式(t.db(), 合同, term("A 租金", "2024-01-01", "2024-06-30")).ID;
  const qint64 second = 添加支付方式(t.db(), 合同, term("A 租金", "2024-07-01", "2024-12-31")).ID;
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  // The new start, 2024-02-01, lies within the row's own stored period. A start check that was
  // applied to changes and counted the row itself would refuse this.
  支付方式操作结果 r = 修改支付方式(t.db(), 合同, first, term("A 租金", "2024-02-01", "2024-06-30", "1", true, " 改 "));
  EXPECT_EQ(r.结果, 支付方式操作结果::完成) << r.说明.toStdString();
  Query q = t.db().query("SELECT 开始日期, 支付月份数, 含本月, 备注 FROM 合同支付方式设置 WHERE ID = ?", {first});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.date("开始日期"), QDate(2024, 2, 1));
  EXPECT_EQ(q.money("支付月份数").toPlainString(), "1");
  EXPECT_EQ(q.integer("含本月"), 1);
  EXPECT_EQ(q.text("备注"), "改");
  // Moved into the other term, even to its own start: written as it stands.
  r = 修改支付方式(t.db(), 合同, first, term("A 租金", "2024-07-01", "2024-09-30"));
  EXPECT_EQ(r.结果, 支付方式操作结果::完成) << r.说明.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同支付方式设置 WHERE ID = ? AND 开始日期 = ? AND 结束日期 = ?",
                  {first, QDate(2024, 7, 1), QDate(2024, 9, 30)}),
            1);
  // Still two rows: a change rewrites the row in place, even when both terms now start on
  // 2024-07-01.
  EXPECT_EQ(rows(), 2);
}

TEST_F(PaymentTerms, AChangeOrDeleteOfATermThatIsGoneWritesNothing) {
  const qint64 id = 添加支付方式(t.db(), 合同, term("A 租金", "2024-01-01", "2024-06-30")).ID;
  // Belongs to H02. It must survive every call below, and it is the single row that the later
  // counts of 1 refer to.
  const qint64 foreign = 添加支付方式(t.db(), 另一合同, term("C 电费", "2024-01-01", "2024-06-30")).ID;
  // A term of another contract is not this contract's to change or delete.
  EXPECT_EQ(修改支付方式(t.db(), 合同, foreign, term("A 租金", "2025-01-01", "2025-06-30")).结果,
            支付方式操作结果::记录不存在);
  EXPECT_EQ(删除支付方式(t.db(), 合同, foreign).结果, 支付方式操作结果::记录不存在);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同支付方式设置 WHERE ID = ? AND 合同ID = ?", {foreign, 另一合同}), 1);

  EXPECT_EQ(删除支付方式(t.db(), 合同, id).结果, 支付方式操作结果::完成);
  EXPECT_EQ(rows(), 1);
  // Deleting a second time is reported as 记录不存在 with a text to show, so the caller learns that the
  // row had already gone.
  const 支付方式操作结果 again = 删除支付方式(t.db(), 合同, id);
  EXPECT_EQ(again.结果, 支付方式操作结果::记录不存在);
  EXPECT_FALSE(again.说明.isEmpty());
  const 支付方式操作结果 edit = 修改支付方式(t.db(), 合同, id, term("A 租金", "2025-01-01", "2025-06-30"));
  EXPECT_EQ(edit.结果, 支付方式操作结果::记录不存在);
  EXPECT_EQ(rows(), 1);

  // A contract that is gone takes no terms.
  t.db().exec("DELETE FROM 合同信息 WHERE ID = ?", {合同});
  const 支付方式操作结果 add = 添加支付方式(t.db(), 合同, term("A 租金", "2025-01-01", "2025-06-30"));
  EXPECT_EQ(add.结果, 支付方式操作结果::合同不存在);
  EXPECT_FALSE(add.说明.isEmpty());
  EXPECT_EQ(rows(), 1);
}

TEST_F(PaymentTerms, ATermOfARemovedChargeItemIsNotListedButStillCountsForOverlap) {
  // H01 has no charge standard for C, and the add still succeeds: 添加支付方式 does not require the item
  // to be in the contract's item list.
  ASSERT_EQ(添加支付方式(t.db(), 合同, term("C 电费", "2024-01-01", "2024-06-30")).结果, 支付方式操作结果::完成);
  ASSERT_EQ(添加支付方式(t.db(), 合同, term("A 租金", "2024-01-01", "2024-06-30")).结果, 支付方式操作结果::完成);
  t.db().exec("DELETE FROM SetupSFXM WHERE DH = 'C'");
  const std::vector<支付方式行> list = 读取支付方式(t.db(), 合同);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].收费项目代号, "A");
  // The start lies in the stored C term of January to June. The refusal comes from a row the list
  // no longer shows, so the list cannot be used to predict it.
  EXPECT_EQ(添加支付方式(t.db(), 合同, term("C 电费", "2024-03-01", "2024-12-31")).结果, 支付方式操作结果::时段重叠);
  EXPECT_EQ(rows(), 2);
}

// Two workstations add terms of one contract and item at once, each round
// starting on the same day: one of them lands, never both.
TEST_F(PaymentTerms, TwoWorkstationsAddingOverlappingTermsAtOnceLandOneOfThem) {
  // Each round uses the first day of its own month, so 24 rounds run from January 2024 to December
  // 2025.
  constexpr int kRounds = 24;
  std::atomic<int> added{0}, refused{0};
  // Both sides start each round together (a side that does not come within
  // a few seconds is not waited for).
  std::array<std::atomic<int>, kRounds> arrived{};
  // Each side counts itself in and then spins until the other has arrived. The time limit keeps
  // one side from hanging if the other has stopped.
  auto meet = [&](int round) {
    arrived[size_t(round)]++;
    QElapsedTimer clock;
    clock.start();
    while (arrived[size_t(round)].load() < 2 && clock.elapsed() < 5000) std::this_thread::yield();
  };
  QStringList errors;
  // Guards errors, which both sides append to; the counters are atomic and need no lock.
  QMutex lock;
  errors << 同时运行(t.connection(), {"early", "late"}, [&](const Database& db, const QString& side) {
    for (int i = 0; i < kRounds; ++i) {
      meet(i);
      // Round 13, for example, gives year 2024 + 1 and month 1 + 1, so 2025-02-01.
      const QDate month(2024 + i / 12, i % 12 + 1, 1);
      // The early side ends on the 15th and the late side on the 21st. Both stay within the month,
      // so a term can only collide with the other side's term of the same round. The side's name
      // is kept as the remark.
      支付方式值 v{"A", month, month.addDays(side == "early" ? 14 : 20), Money::fromInt(1), false, side};
      try {
        const 支付方式操作结果 r = 添加支付方式(db, 合同, v);
        (r.结果 == 支付方式操作结果::完成 ? added : refused)++;
        // The refused counter takes every outcome other than 完成, so an unexpected one is also
        // recorded here as an error and cannot pass for an overlap.
        if (r.结果 != 支付方式操作结果::完成 && r.结果 != 支付方式操作结果::时段重叠) {
          QMutexLocker l(&lock);
          errors << r.说明;
        }
      } catch (const DbError& e) {
        // Caught inside the loop, so a database error costs this side one round and it still turns
        // up for the next.
        QMutexLocker l(&lock);
        errors << e.description();
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(added.load(), kRounds);
  EXPECT_EQ(refused.load(), kRounds);
  EXPECT_EQ(rows(), kRounds);
  // Joining on a.ID < b.ID looks at each pair of terms once. A pair counts when either start lies
  // in the other's period, whichever of the two was added first.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同支付方式设置 a INNER JOIN 合同支付方式设置 b ON a.合同ID = b.合同ID "
                  "AND a.收费项目代号 = b.收费项目代号 AND a.ID < b.ID "
                  "WHERE (b.开始日期 >= a.开始日期 AND b.开始日期 <= a.结束日期) "
                  "OR (a.开始日期 >= b.开始日期 AND a.开始日期 <= b.结束日期)"),
            0);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST(PaymentTermsDemo, TheDemoContractWithChargeStandardsHasATerm) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  const qint64 id = dbvalue::integer(t.db().scalar("SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2025-0001'"));
  const std::vector<支付方式行> terms = 读取支付方式(t.db(), id);
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0].收费项目(), "01 租金");
  EXPECT_EQ(terms[0].开始日期, QDate(2025, 1, 1));
  EXPECT_EQ(terms[0].支付月份数.toPlainString(), "3");
  QStringList items;
  // Compared by code and with contains, so the demo contract may carry further charge items.
  for (const 收费项目条目& e : 读取合同收费项目(t.db(), "HT2025-0001")) items << 收费项目代号(e.文本());
  EXPECT_TRUE(items.contains("01"));
}

// Payments fall every so many months from the start, and the last one not after the contract end
// is proposed. From 2024-01-01 with 5 months they fall on 01-01, 06-01 and 11-01; the next would
// be in 2025. With 12 months from 2024-03-15 and an end of 2025-03-14, the second payment is one
// day late, so the start itself is proposed. Half months round to the even number.
TEST(PaymentTermEndDate, TheLastPaymentOnOrBeforeTheContractEnd) {
  struct Case {
    const char* start;
    const char* months;
    const char* contractEnd;
    std::optional<QString> end;  // unset: the end-date box stays as it is
    const char* message;
  } cases[] = {
      {"2024-01-01", "3", "2024-12-31", "2024-10-01", ""},
      {"2024-03-15", "12", "2025-03-14", "2024-03-15", ""},
      {"2024-01-01", "5", "2024-12-31", "2024-11-01", ""},
      {"2024-01-01", "1", "2024-12-31", "2024-12-01", ""},
      {"2024-1-1", "12", "2024-12-31", "2024-01-01", ""},
      {"2024-01-31", "1", "2024-03-30", "2024-02-29", ""},  // month ends follow the calendar
      {"2024-01-01", "2.5", "2024-12-31", "2024-11-01", ""},  // 2.5 rounds to 2
      {"2024-01-01", "3.5", "2024-12-31", "2024-09-01", ""},  // 3.5 rounds to 4
      {"2024-01-01", "1.5abc", "2024-12-31", "2024-11-01", ""},  // the leading number
      {"2024-01-01", " 6", "2024-12-31", "2024-07-01", ""},
      {"2025-3-1", "3", "2024-12-31", "2025-3-1", ""},  // contract ends before: the start as typed
      {"2024-1-1", "-3", "2024-12-31", "2024-1-1", ""},  // negative months: the start as typed
      {"2024-01-01", "", "2024-12-31", std::nullopt, ""},
      {"2024-01-01", "0", "2024-12-31", std::nullopt, ""},
      {"2024-01-01", "13", "2024-12-31", std::nullopt, ""},
      {"2024-01-01", "abc", "2024-12-31", std::nullopt, ""},
      {"2024-01-01", "0.4", "2024-12-31", std::nullopt, ""},  // rounds to no months
      {"2024-01-01", "3", "", std::nullopt, ""},
      {"", "3", "2024-12-31", std::nullopt, ""},
      {"2024-13-01", "3", "2024-12-31", std::nullopt, "开始日期格式设置不正确，请核对！"},
      {"2024-13-01", "", "2024-12-31", std::nullopt, "开始日期格式设置不正确，请核对！"},
      {"  ", "3", "2024-12-31", std::nullopt, "开始日期格式设置不正确，请核对！"},  // blanks are no date
  };
  for (const Case& c : cases) {
    const 结束日期推算 r = 推算结束日期(c.start, c.months, c.contractEnd);
    const std::string at = std::string(c.start) + "|" + c.months + "|" + c.contractEnd;
    // The optionals are compared whole, so an unset end date is not confused with an empty text.
    EXPECT_EQ(r.结束日期, c.end) << at << " got " << r.结束日期.value_or("<none>").toStdString();
    EXPECT_EQ(r.错误.toStdString(), c.message) << at;
  }
}

// Reading stops at the first character that no longer fits a number, and a text without a leading
// number gives 0. A result of 0 therefore does not tell "0" from "abc" or an empty text.
TEST(PaymentTermEndDate, TheLeadingNumberOfAText) {
  const std::pair<const char*, double> cases[] = {{"3", 3},     {" 1.5abc", 1.5}, {"-2", -2}, {".5", 0.5},
                                                  {"abc", 0},   {"", 0},          {"-", 0},   {"12.", 12}};
  for (auto [text, v] : cases) EXPECT_DOUBLE_EQ(前导数值(text), v) << text;
}

// Both end days count: 2024-01-01 to 2024-12-31 is 365 days apart, so 366. An end one day before
// the start gives -1 + 1 = 0. The dates appear in the line as typed, "2023-1-1" included, although
// the days are counted from their date values.
TEST(LeaseTermLine, TheLineHandedToTheChargeStandards) {
  struct Case {
    const char *tenant, *start, *end, *area, *line;
  } cases[] = {
      {"晴廊星辰贸易有限公司", "2024-01-01", "2024-12-31", "120.00",
       "晴廊星辰贸易有限公司   承租期：从2024-01-01 至 2024-12-31,共计366 天     租赁面积：120.00"},
      {"甲", "2024-01-01", "2024-01-01", "5", "甲   承租期：从2024-01-01 至 2024-01-01,共计1 天     租赁面积：5"},
      {"晴廊\r\n星辰", "2023-03-01", "2023-02-28", "", "晴廊星辰   承租期：从2023-03-01 至 2023-02-28,共计0 天     租赁面积："},
      {"晴廊\n星辰", "2023-1-1", "2023-12-31", "8", "晴廊星辰   承租期：从2023-1-1 至 2023-12-31,共计365 天     租赁面积：8"},
      // Only CR LF pairs and line feeds go: a carriage return alone stays.
      {"晴廊\r星辰\n\r", "2024-01-01", "2024-01-31", "9",
       "晴廊\r星辰\r   承租期：从2024-01-01 至 2024-01-31,共计31 天     租赁面积：9"},
  };
  for (const Case& c : cases) EXPECT_EQ(租赁期限说明(c.tenant, c.start, c.end, c.area).toStdString(), c.line);
}

}  // namespace
