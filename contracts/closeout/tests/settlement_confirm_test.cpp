// Confirming a settlement: the rewrite of a segment's receivable rows, the
// receipt and the refund claim, all in one transaction that a refusal leaves
// untouched, the rows captured for the deletion push, and the claim serial
// that settlement and deposit claims share, also from two workstations.
#include <QMutex>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

#include "collection/posting.h"
#include "tests/support/books_check.h"
#include "contracts/closeout/closeout.h"
#include "invoicing/register_operations.h"
#include "platform/settlement_push.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

namespace {

using namespace closeout;

// Two weeks after the contracts' termination on 2023-02-24. It is the day of both the confirmation
// and the claim unless a test sets another, and the 结账日期 a settled contract is expected to carry.
const QDate kToday(2023, 3, 10);

// Fixture for confirming one segment's settlement. The usual order is row() for the receivables,
// then line() and input() for what the screen would hold, then 结账确定. Because line() and input()
// read the database when called, anything changed after them plays the part of another user's
// change.
class SettlementConfirm : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D01', '商管一部', 'C1')");
    addContract("HT-1");
  }
  // Adds a terminated contract with one rent segment and makes that segment the current one. Later
  // calls of row() and line() work on the newest contract's segment, so a test with two contracts
  // must finish the first one's lines, or save its segment, before adding the second.
  qint64 addContract(const QString& no) {
    Database& db = t.db();
    db.exec("INSERT INTO 合同信息 (合同编号, 合同名称, 对方单位, 区域代号, 起租日期, 合同生效日期, 合同中止日期, 面积, "
            "合同状态) VALUES (?, '租赁合同', '晴廊贸易', '01', '2023-01-01 00:00:00', '2023-01-01 00:00:00', "
            "'2023-02-24 00:00:00', 100, '已中止')",
            {no});
    // A fixed 1000 per month. The segment runs to 2023-12-31 although the contract ends on
    // 2023-02-24, so rows for 202303 and later can exist and have to be deleted or refunded.
    segment = db.insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
        "按抄见数, 单价, 固定金额, 计费间隔, 计费日期) VALUES (?, '01', '租金', '2023-01-01 00:00:00', "
        "'2023-12-31 00:00:00', 0, 0, 0, 0, 0, 1000, 1, 1)",
        {no}, "ID");
    return segment;
  }
  // Inserts one receivable of the current segment and returns its key. The segment comes from the
  // member, not from the contract argument, so the two must belong together. A paid row differs by
  // its collection date ZJ_SKRQ, collector and method; it carries no receipt number.
  qint64 row(const QString& contract, const QString& month, const QString& amount, bool paid) {
    std::map<QString, QVariant> c{{"合同编号", contract}, {"ZJ_JE", amount}, {"收费时段ID", segment}};
    if (paid) {
      c["ZJ_SKRQ"] = "2023-01-05 00:00:00";
      c["收款人"] = "张明";
      c["收款方式"] = "现金";
    }
    return 插入测试应收行(t.db(), month, c);
  }
  // The settlement line of the segment as the screen shows it, with the
  // amount due given.
  结账行 line(const QString& due) {
    结账行 l;
    l.时段ID = segment;
    l.项目代号 = "01";
    l.项目名称 = "租金";
    l.起始日期 = QDate(2023, 1, 1);
    l.截至日期 = QDate(2023, 2, 24);
    // The due amount is given by the test, not computed from the charge settings. It must be text
    // that Money can parse, because the result is dereferenced unchecked.
    l.应收 = *Money::parse(due);
    // The billed and collected totals are read now, so every row() must come before line(). A row
    // changed afterwards makes these totals stale, which is what the 应收已变 test relies on.
    const 收付合计 s = 读取时段收付(t.db(), segment);
    l.生成应收 = s.生成应收;
    l.实收 = s.实收;
    return l;
  }
  // Builds a complete input with neither receipt nor claim; tests add 票据 or 报销 as they need. 制单人
  // and 姓名 are different people on purpose, so that a test can tell which of them a column was
  // filled from.
  结账确定录入 input(const QString& contract, std::vector<结账行> lines) {
    结账确定录入 in;
    // A snapshot of the contract as it is now. If 结账日期 is set after this call, the confirmation
    // answers 合同已变. The contract must exist, since the result is dereferenced.
    in.合同 = *读取结账合同(t.db(), contract);
    in.部门编号 = "D01";
    in.部门类别代号 = "C1";
    in.行 = std::move(lines);
    in.收款方式 = "现金";
    in.退款方式 = "银行转账";
    in.制单人 = "李会计";
    in.姓名 = "张明";
    in.工号 = "1001";
    in.今天 = kToday;
    in.报销日期 = kToday;
    in.现在 = QDateTime(kToday, QTime(9, 30));
    return in;
  }
  // A receipt with nothing but its batch and number. With no 开票日期 it still counts as unused;
  // setting that date is how a test makes it used.
  qint64 freeReceipt(const QString& no) {
    return t.db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK-1', ?)", {no}, "ID");
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }
  QString text(const QString& sql, const QVariantList& p = {}) { return dbvalue::text(t.db().scalar(sql, p)); }
  // Every receivable row as "month amount paid? note", by key.
  QStringList rows() {
    QStringList out;
    // Ordered by key, so rows the settlement inserts come last and two lists can be compared
    // directly. A refunded row reads for example "202303 1000.00 已收 已退 结账退款". Receipt numbers are
    // not in the text, so tests that care about them query them separately.
    Query q = t.db().query("SELECT ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, ZJ_BZ FROM WYZJ ORDER BY ZJ_ID");
    while (q.next())
      out << q.text("ZJ_CNY") + " " + q.money("ZJ_JE").toString2() + (q.isNull("ZJ_SKRQ") ? " 未收" : " 已收") +
                 (q.isNull("ZJ_TKRQ") ? "" : " 已退") + (q.text("ZJ_BZ").isEmpty() ? "" : " " + q.text("ZJ_BZ"));
    return out;
  }

  // GoogleTest constructs a new fixture for each test, so a database is shared only between the
  // passes of a loop inside one test. Such loops clear the tables they depend on themselves.
  TestDatabase t;
  qint64 segment = 0;
};

// One table entry: the segment's rows before the confirmation, the amount due, and the exact text
// of rows() expected afterwards.
struct RewriteCase {
  const char* name;
  std::vector<std::tuple<const char*, const char*, bool>> before;  // month, amount, paid
  const char* due;
  QStringList after;
};

// In the first case 1000 is collected and 2500 due, a difference of 1500: marking 202302 takes
// 1000 and a new row takes the other 500. In the second 3000 is collected and 1500 due: refunding
// 202303 returns 1000, so the difference row holds -500. In the third 1000 too much is collected;
// marking the open 500 adds to that and refunding 202303 takes off 1000, which leaves -500.
TEST_F(SettlementConfirm, RewritesTheSegmentsRows) {
  // Termination month 202302.
  const RewriteCase cases[] = {
      {"back-charge: open row up to the end marked, later open row deleted, difference written",
       {{"202301", "1000", true}, {"202302", "1000", false}, {"202303", "1000", false}},
       "2500",
       {"202301 1000.00 已收", "202302 1000.00 已收 结账补收", "202302 500.00 已收 结账补收差额"}},
      {"refund: collected row after the end refunded, open one deleted, negative difference",
       {{"202301", "1000", true}, {"202302", "1000", true}, {"202303", "1000", true}, {"202304", "1000", false}},
       "1500",
       {"202301 1000.00 已收", "202302 1000.00 已收", "202303 1000.00 已收 已退 结账退款",
        "202302 -500.00 已收 结账退款差额"}},
      {"refund with an open row up to the end: marked collected, its amount taken off",
       {{"202301", "1000", true}, {"202302", "500", false}, {"202303", "1000", true}},
       "1000",
       {"202301 1000.00 已收", "202302 500.00 已收 结账补收", "202303 1000.00 已收 已退 结账退款",
        "202302 -500.00 已收 结账退款差额"}},
      {"the rows carry the difference exactly: no difference row",
       {{"202301", "1000", true}, {"202302", "1000", false}},
       "2000",
       {"202301 1000.00 已收", "202302 1000.00 已收 结账补收"}},
      {"nothing to settle but rows billed beyond what is due: the open later rows go",
       {{"202301", "1000", true}, {"202302", "1000", true}, {"202303", "1000", false}},
       "2000",
       {"202301 1000.00 已收", "202302 1000.00 已收"}},
  };
  // In each case the rows left collected and not refunded add up to the amount due, for example
  // 1000 + 1000 - 500 = 1500 in the first refund case. A new case should keep to this sum.
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM WYZJ");
    // The previous case settled the contract, so its date is cleared before input() reads the
    // contract again.
    t.db().exec("UPDATE 合同信息 SET 结账日期 = NULL");
    for (const auto& [m, a, paid] : c.before) row("HT-1", m, a, paid);
    结账确定录入 in = input("HT-1", {line(c.due)});
    // A claim is attached only to a refund. The back-charge cases run with neither receipt nor
    // claim, and settle all the same.
    if (in.行[0].处理() == 处理方式::退款)
      in.报销 = 结账报销{false, "晴廊贸易", "工商银行", "6222", {{"退款", "2203", -in.行[0].差额()}}};
    const 结账结果 r = 结账确定(t.db(), in);
    ASSERT_EQ(r.状态, 结账状态::已结账);
    EXPECT_EQ(rows(), c.after);
    EXPECT_EQ(text("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = 'HT-1'").left(10), "2023-03-10");
  }
}

// The deletion of a line: the segment's rows after the termination month
// that are not collected, and no others.
TEST_F(SettlementConfirm, TheDeletionTakesTheSegmentsUncollectedRowsAfterTheMonth) {
  // Saved before addContract("HT-2") replaces the member, because the deletion below is meant for
  // the first contract's segment.
  const qint64 first = segment;
  const qint64 upTo = row("HT-1", "202302", "1000", false);
  const qint64 after = row("HT-1", "202303", "1000", false);
  const qint64 paidAfter = row("HT-1", "202304", "1000", true);
  addContract("HT-2");
  const qint64 other = row("HT-2", "202303", "1000", false);
  // One of four rows goes. 202302 is the termination month itself and not after it, 202304 is
  // collected, and the HT-2 row belongs to another segment although its month and state would
  // match.
  EXPECT_EQ(应收帐删除(t.db(), first, "202302"), 1);
  auto exists = [&](qint64 id) {
    return t.db().exists("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ?", {id});
  };
  EXPECT_TRUE(exists(upTo));
  EXPECT_FALSE(exists(after));
  EXPECT_TRUE(exists(paidAfter));
  EXPECT_TRUE(exists(other));
  // A second run finds nothing left to delete and returns 0, so the return value is the number of
  // rows really removed.
  EXPECT_EQ(应收帐删除(t.db(), first, "202302"), 0);
}

TEST_F(SettlementConfirm, BackChargeRowsCarryTheReceiptAndTheReceiptIsIssued) {
  row("HT-1", "202301", "1000", true);
  row("HT-1", "202302", "1000", false);
  const qint64 receipt = freeReceipt("0001");
  结账确定录入 in = input("HT-1", {line("2500")});
  // The receipt line is the whole difference, 2500 due less 1000 collected. It covers both the
  // open row of 1000 and the difference row of 500.
  in.票据 = 结账票据{"RK-1", "0001", receipt, {{"租金", "补收租金", "6001", "01", *Money::parse("1500")}}};
  ASSERT_EQ(结账确定(t.db(), in).状态, 结账状态::已结账);
  // The two rows are 202302, now collected, and the new difference row. 202301 was paid earlier
  // without a receipt number and must not be given this one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND 票据入库单编号 = 'RK-1'"), 2);
  // The payer is not part of the receipt input; the expected name is the contract's 对方单位. The
  // amount checked next equals the sum of the receipt lines.
  EXPECT_EQ(text("SELECT 付款人 FROM 票据 WHERE ID = ?", {receipt}), "晴廊贸易");
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 金额 FROM 票据 WHERE ID = ?", {receipt})).toString2(), "1500.00");
  EXPECT_EQ(count("SELECT 无需打印票据 FROM 票据 WHERE ID = ?", {receipt}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 1 AND 科目代号 = '6001'", {receipt}), 1);
}

// A receipt line keeps NULL where its cell is empty (unit, quantity, unit
// price, an account the item has none of), but an item code the line has
// none of is stored as empty text.
TEST_F(SettlementConfirm, EmptyReceiptCellsAreNullButAnEmptyItemCodeIsEmptyText) {
  row("HT-1", "202301", "1000", true);
  row("HT-1", "202302", "1000", false);
  const qint64 receipt = freeReceipt("0001");
  结账确定录入 in = input("HT-1", {line("2500")});
  // Account and item code are both passed as null strings, yet they are stored differently: the
  // account as NULL, the item code as empty text. Binding both in the same way would break one of
  // the two expectations.
  in.票据 = 结账票据{"RK-1", "0001", receipt, {{"租金", "补收租金", QString(), QString(), *Money::parse("1500")}}};
  ASSERT_EQ(结账确定(t.db(), in).状态, 结账状态::已结账);
  Query q = t.db().query("SELECT 单位, 数量, 单价, 科目代号, 收费项目代号, 项目, 摘要 FROM 票据开票数据 WHERE 票据ID = ?",
                         {receipt});
  ASSERT_TRUE(q.next());
  for (const char* c : {"单位", "数量", "单价", "科目代号"}) EXPECT_TRUE(q.isNull(c)) << c;
  EXPECT_FALSE(q.isNull("收费项目代号"));
  EXPECT_EQ(q.text("收费项目代号"), "");
  EXPECT_EQ(q.text("项目"), "租金");
  EXPECT_EQ(q.text("摘要"), "补收租金");
  // One input line gives exactly one stored line.
  EXPECT_FALSE(q.next());
}

// Each pass starts from an input that is complete and adds a single fault, so the expected state
// can only come from that fault. No pass clears the claim or receipt line tables, so anything a
// refusal left there would also fail the passes after it.
TEST_F(SettlementConfirm, ARefusalWritesNothing) {
  enum class Fault { 封帐, 票据已用, 报销无明细, 已结账 };
  for (Fault f : {Fault::封帐, Fault::票据已用, Fault::报销无明细, Fault::已结账}) {
    SCOPED_TRACE(int(f));
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 封帐");
    t.db().exec("DELETE FROM 票据");
    t.db().exec("UPDATE 合同信息 SET 结账日期 = NULL");
    row("HT-1", "202301", "1000", true);
    row("HT-1", "202302", "1000", false);
    row("HT-1", "202303", "1000", false);
    const qint64 receipt = freeReceipt("0001");
    结账确定录入 in = input("HT-1", {line("2500")});
    // Receipt and claim are both attached, although the line is a back-charge, so that each of the
    // receipt and claim faults has something to refuse.
    in.票据 = 结账票据{"RK-1", "0001", receipt, {{"租金", "补收", "6001", "01", *Money::parse("1500")}}};
    in.报销 = 结账报销{false, "晴廊贸易", "工商银行", "6222", {{"退款", "2203", Money::fromInt(1)}}};
    结账状态 expected = 结账状态::已结账;
    switch (f) {
      case Fault::封帐:
        // The closing date 2023-03-31 lies after the day of the settlement, 2023-03-10, so that
        // month counts as closed for department D01.
        t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2023-03-31 00:00:00')");
        expected = 结账状态::月份已封帐;
        break;
      case Fault::票据已用:
        t.db().exec("UPDATE 票据 SET 开票日期 = '2023-03-01 00:00:00' WHERE ID = ?", {receipt});
        expected = 结账状态::票据已用;
        break;
      case Fault::报销无明细:
        // The claim stays present but has no lines, which is a different case from having no claim
        // at all.
        in.报销->行.clear();
        expected = 结账状态::报销无明细;
        break;
      case Fault::已结账:
        // The input already holds the contract as unsettled. The date written here stands for a
        // settlement by someone else in between, hence 合同已变 and not a state of its own.
        t.db().exec("UPDATE 合同信息 SET 结账日期 = '2023-03-01 00:00:00'");
        expected = 结账状态::合同已变;
        break;
    }
    // Taken after the fault is in place and just before the confirmation, so a difference can only
    // come from the confirmation.
    const QStringList before = rows();
    const 结账结果 r = 结账确定(t.db(), in);
    EXPECT_EQ(r.状态, expected);
    EXPECT_FALSE(结账状态文本(r.状态).isEmpty());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 付款人 IS NOT NULL"), 0);
    // In the 已结账 pass the test itself has set the date, so its presence says nothing about the
    // confirmation.
    if (f != Fault::已结账) {
      EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 0);
    }
  }
}

// A closed month refuses the receipt only: a back-charge recorded without
// receipt and a refund settle in it as in any other month.
TEST_F(SettlementConfirm, AClosedMonthRefusesOnlyASettlementThatRecordsAReceipt) {
  struct Case {
    const char* name;
    const char* due;
    bool receipt;
    结账状态 expected;
  };
  // With 1000 collected, 2500 due is a back-charge and 500 due a refund. The month is closed in
  // all three passes; what decides is whether the input carries a receipt.
  for (const Case& c : {Case{"back-charge on a receipt", "2500", true, 结账状态::月份已封帐},
                        Case{"back-charge without receipt", "2500", false, 结账状态::已结账},
                        Case{"refund", "500", false, 结账状态::已结账}}) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 票据");
    t.db().exec("DELETE FROM 报销单明细");
    t.db().exec("DELETE FROM 报销单表");
    t.db().exec("UPDATE 合同信息 SET 结账日期 = NULL");
    t.db().exec("DELETE FROM 封帐");
    t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2023-03-31 00:00:00')");
    row("HT-1", "202301", "1000", true);
    row("HT-1", "202302", "1000", false);
    const qint64 receipt = freeReceipt("0001");
    结账确定录入 in = input("HT-1", {line(c.due)});
    // The free receipt exists in every pass but is handed over only here. Without it the
    // back-charge still marks its rows collected, just without a receipt number.
    if (c.receipt) in.票据 = 结账票据{"RK-1", "0001", receipt, {{"租金", "补收", "6001", "01", *Money::parse("1500")}}};
    if (in.行.front().处理() == 处理方式::退款)
      in.报销 = 结账报销{false, "晴廊贸易", "工商银行", "6222", {{"退款", "6001", *Money::parse("-500")}}};
    const QStringList before = rows();
    EXPECT_EQ(结账确定(t.db(), in).状态, c.expected);
    const bool settled = c.expected == 结账状态::已结账;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), settled ? 1 : 0);
    // Rows must change exactly when the settlement succeeds, which checks both directions at once:
    // a refusal that writes and a success that does nothing each fail here.
    EXPECT_EQ(rows() != before, settled);
    // Zero in every pass: the one settlement with a receipt is refused, and the two that succeed
    // record none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  }
  EXPECT_EQ(结账状态文本(结账状态::月份已封帐), "该月已封帐,不能收款！");
}

TEST_F(SettlementConfirm, ReceivablesChangedSinceTheSettlementWasComputedAreRefused) {
  row("HT-1", "202301", "1000", true);
  const qint64 open = row("HT-1", "202302", "1000", false);
  结账确定录入 in = input("HT-1", {line("2500")});
  // The input was computed with 1000 collected; this raises the segment's total to 2000. Settling
  // with the old figures would charge the tenant again for 202302, so the confirmation must notice
  // that the totals no longer match.
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2023-03-09 00:00:00' WHERE ZJ_ID = ?", {open});  // collected meanwhile
  EXPECT_EQ(结账确定(t.db(), in).状态, 结账状态::应收已变);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 0);
}

TEST_F(SettlementConfirm, TheDeletionPushCarriesTheDeletedRowsAndTheDifferencePushTheNewOnes) {
  row("HT-1", "202301", "1000", true);
  row("HT-1", "202302", "1000", false);
  const qint64 later1 = row("HT-1", "202303", "1000", false);
  const qint64 later2 = row("HT-1", "202304", "1000", false);
  // Optional third argument, filled during the confirmation. The deleted rows have to be copied
  // into it before they are deleted, because afterwards the table can no longer supply them.
  结账推送 push;
  const 结账结果 r = 结账确定(t.db(), input("HT-1", {line("2500")}), &push);
  ASSERT_EQ(r.状态, 结账状态::已结账);
  // Both open rows after 202302, in key order. The query further down shows that they are gone
  // from the table while the push still holds them.
  ASSERT_EQ(push.删除行().size(), 2u);
  EXPECT_EQ(push.删除行()[0].ZJ_ID, later1);
  EXPECT_EQ(push.删除行()[1].ZJ_ID, later2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?)", {later1, later2}), 0);
  ASSERT_EQ(push.差额行().size(), 1u);
  // The pushed difference row is the one whose key the result reports, so it was captured after
  // its insert. Its 500 is 2500 due less 1000 collected and less the 1000 of 202302.
  EXPECT_EQ(push.差额行()[0].ZJ_ID, r.差额行ID.at(0));
  EXPECT_EQ(push.差额行()[0].ZJ_JE->toString2(), "500.00");
}

TEST_F(SettlementConfirm, TheClaimKeepsTheLinesSignAndTakesTheSharedSerial) {
  // A deposit claim of another department holds serial 41; the number this
  // settlement would take next is already stored.
  t.db().exec("INSERT INTO 报销单表 (报销单编号, 流水号, 部门代号) VALUES ('D02-00000041', 41, 'D02')");
  // This claim has a number but no 流水号, so it does not raise the highest serial. The next serial
  // is 41 + 1 = 42, but 2023-D01-000042 is taken, so both number and serial move on to 43. Looking
  // at the highest serial alone would produce a duplicate number.
  t.db().exec("INSERT INTO 报销单表 (报销单编号, 部门代号) VALUES ('2023-D01-000042', 'D01')");
  row("HT-1", "202301", "1000", true);
  row("HT-1", "202302", "1000", true);
  结账确定录入 in = input("HT-1", {line("1500")});
  in.报销 = 结账报销{true, "晴廊贸易", "工商银行", "6222", {{"退多收租金", "2203", *Money::parse("-500")}}};
  const 结账结果 r = 结账确定(t.db(), in);
  ASSERT_EQ(r.状态, 结账状态::已结账);
  EXPECT_EQ(r.报销单编号, "2023-D01-000043");
  // The serial follows the number that was finally used, so the two cannot drift apart.
  EXPECT_EQ(r.流水号, 43);
  Query q = t.db().query("SELECT * FROM 报销单表 WHERE 报销单ID = ?", {r.报销单ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("报销费用类别"), "合同结账退款");
  EXPECT_EQ(q.text("部门类别编号"), "C1");
  EXPECT_EQ(q.text("申请付款理由"), "退多收租金\r\n");
  EXPECT_EQ(q.money("本次请款金额").toString2(), "-500.00");
  EXPECT_EQ(q.integer("一事一报"), 1);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 金额 FROM 报销单明细 WHERE 报销单ID = ?", {r.报销单ID})).toString2(),
            "-500.00");
}

// The claim of each format: the payee's account, the contract, the user as
// preparer and claimant, the server's day; only the 一事一报 claim carries
// the lines' texts, each ended by a line break, and their signed sum. The
// lines keep their order, account (empty too) and sign. A contract without a
// name gives a claim without one.
TEST_F(SettlementConfirm, EachClaimFormatWritesItsColumns) {
  // Each pass varies two things together: the claim format, and whether the contract has a name.
  // The plain format runs with the nameless contract.
  for (const bool oneMatter : {false, true}) {
    SCOPED_TRACE(oneMatter);
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 报销单明细");
    t.db().exec("DELETE FROM 报销单表");
    // A null QString is bound as SQL NULL, so in the first pass the contract has no name, and the
    // claim is expected to store NULL too, not empty text.
    t.db().exec("UPDATE 合同信息 SET 结账日期 = NULL, 合同名称 = ?",
                {oneMatter ? QVariant("租赁合同") : QVariant(QString())});
    row("HT-1", "202301", "1000", true);
    row("HT-1", "202302", "1000", true);
    结账确定录入 in = input("HT-1", {line("1500")});
    // One day before 今天, so that the check of the claim's date can tell which of the two input
    // dates was stored.
    in.报销日期 = QDate(2023, 3, 9);
    in.报销 = 结账报销{oneMatter, "晴廊贸易有限公司", "工商银行深圳分行", "6222000011112222",
                       {{"退多收租金", "2203", *Money::parse("-300")}, {"退多收押金", "", *Money::parse("-200.5")}}};
    const 结账结果 r = 结账确定(t.db(), in);
    ASSERT_EQ(r.状态, 结账状态::已结账);
    // Serial 1 in both passes, because the claims of the pass before were deleted and the serial
    // is worked out from the claims that are stored.
    EXPECT_EQ(r.报销单编号, "2023-D01-000001");
    Query q = t.db().query("SELECT * FROM 报销单表 WHERE 报销单ID = ?", {r.报销单ID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer("流水号"), 1);
    EXPECT_EQ(q.text("部门代号"), "D01");
    EXPECT_EQ(q.text("部门类别编号"), "C1");
    EXPECT_EQ(q.text("报销类型"), "非预算");
    EXPECT_EQ(q.text("付款方式"), "银行-网上银行");
    EXPECT_EQ(q.date("报销日期"), QDate(2023, 3, 9));
    // The payee's name differs from the contract's 对方单位 by its ending. These two columns take the
    // name from the claim input, while 乙方 below takes the one from the contract.
    EXPECT_EQ(q.text("对方单位名称"), "晴廊贸易有限公司");
    EXPECT_EQ(q.text("出票单位"), "晴廊贸易有限公司");
    EXPECT_EQ(q.text("对方银行"), "工商银行深圳分行");
    EXPECT_EQ(q.text("对方帐号"), "6222000011112222");
    EXPECT_EQ(q.text("合同编号"), "HT-1");
    EXPECT_EQ(q.isNull("合同名称"), !oneMatter);
    if (oneMatter) { EXPECT_EQ(q.text("合同名称"), "租赁合同"); }
    EXPECT_EQ(q.text("乙方"), "晴廊贸易");
    // The input's 姓名 fills preparer and claimant alike; its 制单人, 李会计, does not appear in the
    // claim.
    EXPECT_EQ(q.text("制单人"), "张明");
    EXPECT_EQ(q.text("报销人"), "张明");
    // The remark is stored as empty text, not NULL.
    EXPECT_FALSE(q.isNull("备注"));
    EXPECT_EQ(q.text("备注"), "");
    EXPECT_EQ(q.text("CzyDH"), "1001");
    EXPECT_EQ(q.integer("一事一报"), oneMatter ? 1 : 0);
    EXPECT_EQ(q.isNull("申请付款理由"), !oneMatter);
    EXPECT_EQ(q.isNull("本次请款金额"), !oneMatter);
    if (oneMatter) {
      EXPECT_EQ(q.text("申请付款理由"), "退多收租金\r\n退多收押金\r\n");
      // The signed sum of the lines, -300 + -200.50. The plain format leaves both this amount and
      // the reason NULL.
      EXPECT_EQ(q.money("本次请款金额").toString2(), "-500.50");
    }
    Query l = t.db().query("SELECT ID, 摘要, 科目代号, 金额, CzyDH FROM 报销单明细 WHERE 报销单ID = ? ORDER BY ID",
                           {r.报销单ID});
    QStringList lines;
    std::vector<qint64> ids;
    while (l.next()) {
      lines << l.text("摘要") + "|" + l.text("科目代号") + "|" + l.money("金额").toString2() + "|" + l.text("CzyDH");
      ids.push_back(l.integer("ID"));
    }
    EXPECT_EQ(lines, (QStringList{"退多收租金|2203|-300.00|1001", "退多收押金||-200.50|1001"}));
    // The result lists the keys of the claim lines in the order of the input, so a caller can
    // match each key to its line by position.
    EXPECT_EQ(r.报销明细ID, ids);
  }
}

// A refund line whose charge item has no account in the account table takes
// the account the lookup gives for it, and its claim line stores an empty
// account, not NULL.
TEST_F(SettlementConfirm, AClaimLineWithoutAccountStoresAnEmptyAccount) {
  // The fixture adds no account for item 01, so the lookup comes back empty. The assertion below
  // stops the test if that ever changes, since the rest would then check an ordinary account.
  const QString account = 查找科目(读取科目对照表(t.db()), "01").对应科目;
  ASSERT_TRUE(account.isEmpty());
  for (const bool oneMatter : {false, true}) {
    SCOPED_TRACE(oneMatter);
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 报销单明细");
    t.db().exec("DELETE FROM 报销单表");
    t.db().exec("UPDATE 合同信息 SET 结账日期 = NULL");
    row("HT-1", "202301", "1000", true);
    row("HT-1", "202302", "1000", true);
    结账确定录入 in = input("HT-1", {line("1500")});
    in.报销日期 = QDate(2023, 3, 9);
    in.报销 = 结账报销{oneMatter, "晴廊贸易", "工商银行", "6222", {{"退多收租金", account, *Money::parse("-500")}}};
    const 结账结果 r = 结账确定(t.db(), in);
    ASSERT_EQ(r.状态, 结账状态::已结账);
    Query q = t.db().query("SELECT 摘要, 科目代号 FROM 报销单明细 WHERE 报销单ID = ?", {r.报销单ID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("摘要"), "退多收租金");
    EXPECT_FALSE(q.isNull("科目代号"));
    EXPECT_EQ(q.text("科目代号"), "");
  }
}

TEST_F(SettlementConfirm, TwoWorkstationsClaimingAtOnceGetTwoNumbers) {
  // Two contracts, each with a refund, confirmed at the same moment.
  row("HT-1", "202301", "1000", true);
  row("HT-1", "202302", "1000", true);
  // Built completely before HT-2 is added, because line() reads the current segment and that
  // changes with addContract. The threads later only read the two finished inputs, so they need no
  // lock for them.
  const 结账确定录入 first = [&] {
    结账确定录入 in = input("HT-1", {line("1500")});
    in.报销 = 结账报销{false, "晴廊贸易", "工商银行", "6222", {{"退款", "2203", *Money::parse("500")}}};
    return in;
  }();
  addContract("HT-2");
  row("HT-2", "202301", "1000", true);
  row("HT-2", "202302", "1000", true);
  const 结账确定录入 second = [&] {
    结账确定录入 in = input("HT-2", {line("1500")});
    in.报销 = 结账报销{false, "晴廊贸易", "工商银行", "6222", {{"退款", "2203", *Money::parse("500")}}};
    return in;
  }();
  QMutex lock;
  std::vector<结账状态> states;
  // Each side works through the Database handed to it, not through the fixture's own. The mutex is
  // taken after the confirmation has returned and guards only the shared vector; holding it
  // earlier would make the two confirmations run one after the other.
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
    const 结账结果 r = 结账确定(db, side == "A" ? first : second);
    QMutexLocker l(&lock);
    states.push_back(r.状态);
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(states, (std::vector<结账状态>{结账状态::已结账, 结账状态::已结账}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 2);
  // Numbers and serials are checked separately: two claims sharing a serial could still differ in
  // their number, and the other way round.
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 报销单编号) FROM 报销单表"), 2);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 流水号) FROM 报销单表"), 2);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(SettlementConfirm, TwoWorkstationsSettlingOneContractSettleItOnce) {
  row("HT-1", "202301", "1000", true);
  row("HT-1", "202302", "1000", false);
  // Both sides confirm the same snapshot, in which the contract is still open, so the one that
  // comes second must find out from the database that its input is out of date.
  const 结账确定录入 in = input("HT-1", {line("2500")});
  QMutex lock;
  std::multiset<int> states;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    const 结账结果 r = 结账确定(db, in);
    QMutexLocker l(&lock);
    states.insert(int(r.状态));
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Which state the other side gets is left open. It must be a returned state and not an error,
  // though, as the check before this requires.
  EXPECT_EQ(states.count(int(结账状态::已结账)), 1u);
  // Settling twice would write the difference of 500 (2500 - 1000 - 1000) a second time.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '结账补收差额'"), 1);
  EXPECT_BOOKS_BALANCE(t.db());
}

// ---- rows on a pre-issued receipt -------------------------------------------------

// Segment of 1,000 a month, terminated 2023-02-24: 202301 collected on
// receipt RK-9/P0000, 202302 and 202303 billed. Receipts go through the
// front desk's posting; the settlement's own receipt is RK-1/0001.
class SettlementOverPreIssued : public SettlementConfirm {
 protected:
  void SetUp() override {
    SettlementConfirm::SetUp();
    seed();
  }
  // Puts the segment back to its starting state, also between the passes of a loop. The row keys
  // change each time, so tests must read jan, feb and mar after the call and not keep copies from
  // before.
  void seed() {
    Database& db = t.db();
    for (const char* table : {"WYZJ", "票据", "票据开票数据", "报销单表", "报销单明细"}) db.exec(QString("DELETE FROM ") + table);
    db.exec("UPDATE 合同信息 SET 结账日期 = NULL");
    // Inserted as open, because the posting at the end collects it. That way 202301 names its
    // receipt and collectedReceipts() can find the money.
    jan = row("HT-1", "202301", "1000", false);
    feb = row("HT-1", "202302", "1000", false);
    mar = row("HT-1", "202303", "1000", false);
    for (const char* no : {"P0000", "P0001"}) db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK-9', ?)", {no});
    settlementReceipt = freeReceipt("0001");
    // An ASSERT in a helper leaves only the helper, so a failure here is recorded but the calling
    // test runs on.
    ASSERT_EQ(issue(db, "P0000", {jan}, false), collection::过账状态::已记录);
  }
  // Issues RK-9/<no> for the rows as the front desk does: pre-issued, or
  // collected at once.
  collection::过账状态 issue(const Database& db, const QString& no, const std::vector<qint64>& ids, bool preissued) {
    collection::收款记录 c;
    c.部门编号 = "D01";
    c.收款日期 = c.开票日期 = QDate(2023, 2, 20);
    c.收款方式 = "现金";
    c.当前姓名 = c.开票人 = c.收款人 = "王出纳";
    // With this flag the rows get the receipt number but stay without a collection date. That
    // in-between state is what the settlement has to refuse.
    c.预开 = preissued;
    c.入库单编号 = "RK-9";
    c.票据编号 = no;
    c.付款人 = collection::付款人种类::合同;
    c.付款人ID = "HT-1";
    c.付款人名称 = "晴廊贸易";
    collection::过账开票行 l;
    l.项目 = "租金";
    l.收费项目代号 = "01";
    l.日常 = true;
    Money total;
    for (qint64 id : ids) {
      // Amounts are read at the time of issue, so a row changed by the test, such as 202303 raised
      // to 2500, goes onto the receipt with its new amount.
      const Money je = Money::fromVariant(db.scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id}));
      l.应收.push_back({id, je});
      total += je;
    }
    l.金额 = l.不含税金额 = total;
    c.金额 = *l.金额;
    c.行 = {l};
    return collection::记录收款(db, c, QDateTime(QDate(2023, 2, 20), QTime(10, 0))).状态;
  }
  // The settlement of the segment to its termination as the screen computes
  // it now: 2,000 due.
  结账确定录入 settlement() {
    // 2000 is due for 202301 and 202302, and what is already collected decides the rest: 1000
    // gives a back-charge on receipt 0001, 3500 a refund with a claim, and 2000 neither. Call it
    // again after any change to the rows, since the totals are those of the moment.
    结账确定录入 in = input("HT-1", {line("2000")});
    const 结账行& l = in.行[0];
    if (l.处理() == 处理方式::补收)
      in.票据 = 结账票据{"RK-1", "0001", settlementReceipt, {{"租金", "补收租金", "6001", "01", l.差额()}}};
    if (l.处理() == 处理方式::退款)
      in.报销 = 结账报销{false, "晴廊贸易", "工商银行", "6222", {{"退款", "2203", l.差额()}}};
    return in;
  }
  Money sum(const QString& sql) {
    // SQL SUM over no rows is NULL, which is read as zero here. The statement must have exactly
    // one placeholder, for the segment.
    const QVariant v = t.db().scalar(sql, {segment});
    return v.isNull() ? Money() : Money::fromVariant(v);
  }
  // What the segment's rows hold as paid.
  Money paid() { return sum("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费时段ID = ? AND ZJ_SKRQ IS NOT NULL"); }
  // The lines of the collected, not void receipts that name a row of the
  // segment: the money the segment's receipts book.
  Money collectedReceipts() {
    // EXISTS counts each receipt line once however many rows name the receipt; a join to the rows
    // would multiply the amount. A pre-issued receipt has no 收款日期 and so adds nothing until it is
    // collected.
    return sum(
        "SELECT SUM(D.金额) FROM 票据开票数据 D INNER JOIN 票据 P ON P.入库单编号 = D.入库单编号 AND P.票据编号 = D.票据编号 "
        "WHERE P.收款日期 IS NOT NULL AND P.作废日期 IS NULL AND EXISTS (SELECT 1 FROM WYZJ Z WHERE Z.收费时段ID = ? "
        "AND Z.票据入库单编号 = P.入库单编号 AND Z.发票号码 = P.票据编号)");
  }
  bool settled() { return count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'HT-1' AND 结账日期 IS NOT NULL") == 1; }
  // Nothing of the settlement was written.
  void expectNothingWritten(const QStringList& before) {
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(settled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0);
    // The settlement's own receipt must still be unused, so that it can be issued once the
    // obstacle is cleared.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND 开票日期 IS NULL", {settlementReceipt}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'RK-1'"), 0);
  }

  qint64 jan = 0, feb = 0, mar = 0, settlementReceipt = 0;
};

// The settlement refuses while a row it would take up to the termination, or
// delete after it, is on a pre-issued receipt, on a back-charge, a refund or
// a line without processing alike.
TEST_F(SettlementOverPreIssued, ARowOnAnUncollectedReceiptRefusesTheSettlementAndNothingIsWritten) {
  struct Case {
    const char* name;
    // Run after seed(). An ASSERT inside it ends only the lambda, so the check of the processing
    // that follows also catches an arrangement that failed.
    std::function<void()> arrange;
    处理方式 processing;
  };
  // The lambdas reach feb and mar through the fixture and read them when they run, so they see the
  // keys of the latest seed() and not those from the time this table was built.
  const Case cases[] = {
      {"back-charge over 202302 pre-issued", [&] { ASSERT_EQ(issue(t.db(), "P0001", {feb}, true), collection::过账状态::已记录); },
       处理方式::补收},
      {"refund over 202302 pre-issued",
       [&] {
         // 202303 billed 2,500 and collected: 3,500 collected against 2,000 due.
         t.db().exec("UPDATE WYZJ SET ZJ_JE = 2500 WHERE ZJ_ID = ?", {mar});
         // seed() creates only P0000 and P0001; collecting a second row needs a further receipt.
         t.db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK-9', 'P0002')");
         ASSERT_EQ(issue(t.db(), "P0002", {mar}, false), collection::过账状态::已记录);
         ASSERT_EQ(issue(t.db(), "P0001", {feb}, true), collection::过账状态::已记录);
       },
       处理方式::退款},
      {"nothing to settle, 202303 after the termination pre-issued",
       [&] {
         t.db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK-9', 'P0002')");
         ASSERT_EQ(issue(t.db(), "P0002", {feb}, false), collection::过账状态::已记录);
         ASSERT_EQ(issue(t.db(), "P0001", {mar}, true), collection::过账状态::已记录);
       },
       处理方式::无},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed();
    c.arrange();
    const 结账确定录入 in = settlement();
    // Confirms that the arrangement leads to the intended kind of line. Otherwise all three cases
    // could pass while testing the same path.
    ASSERT_EQ(in.行[0].处理(), c.processing);
    const QStringList before = rows();
    const 结账结果 r = 结账确定(t.db(), in);
    EXPECT_EQ(r.状态, 结账状态::预开未收款);
    // The text is made from the whole result, not from the state alone, because it names the
    // receipt that stands in the way.
    EXPECT_EQ(结账结果文本(r), "预开票据【RK-9/P0001】尚未收款，请先做收款确认或重开后再结账！");
    expectNothingWritten(before);
    // The pre-issued receipt keeps its rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = 'P0001' AND ZJ_SKRQ IS NULL"), 1);
  }
}

// Once the pre-issued receipt is collected, or reopened, the settlement goes
// through and the segment books its due amount once: in its paid rows and in
// the collected receipts that name them.
TEST_F(SettlementOverPreIssued, CollectedOrReopenedFirstTheSegmentIsPaidAndReceiptedExactlyWhatIsDue) {
  for (const bool collect : {true, false}) {
    SCOPED_TRACE(collect ? "collected" : "reopened");
    seed();
    ASSERT_EQ(issue(t.db(), "P0001", {feb}, true), collection::过账状态::已记录);
    // The refusal is provoked first, so the test also shows that it leaves the receipt in a state
    // that can still be collected or reopened.
    ASSERT_EQ(结账确定(t.db(), settlement()).状态, 结账状态::预开未收款);
    const invoicing::操作结果 done =
        collect ? invoicing::预开收款确认(t.db(), "D01", "RK-9【普通发票】", "P0001", QDate(2023, 3, 1), "王出纳", "现金")
                : invoicing::票据重开(t.db(), "RK-9【普通发票】", "P0001");
    ASSERT_TRUE(done.成功) << done.消息.toStdString();
    // Computed anew, since collecting changes the totals. Collected, the segment holds 2000 and
    // nothing is left to settle; reopened, it holds 1000 and the other 1000 is charged on receipt
    // 0001.
    const 结账确定录入 in = settlement();
    ASSERT_EQ(结账确定(t.db(), in).状态, 结账状态::已结账);
    EXPECT_EQ(paid().toString2(), "2000.00");
    // Collected, this is P0000 plus P0001; reopened, P0000 plus 0001. Matching the paid rows means
    // that no amount is paid without a receipt or receipted twice.
    EXPECT_EQ(collectedReceipts().toString2(), "2000.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '结账补收差额'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ?", {mar}), 0);
    // Reopened, 202302 is collected on the settlement's receipt.
    if (!collect) { EXPECT_EQ(text("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {feb}), "0001"); }
  }
}

// A row that carries a receipt number but is on no uncollected receipt (the
// number of a receipt voided since) is taken by the settlement like any
// other row not collected: the back-charge books it once.
TEST_F(SettlementOverPreIssued, ARowWithTheNumberOfAVoidReceiptIsTakenOnce) {
  t.db().exec("UPDATE 票据 SET 开票日期 = '2023-02-20 00:00:00', 作废日期 = '2023-02-21 00:00:00' "
              "WHERE 票据编号 = 'P0001'");
  // The row names a receipt but is not collected. The void date set above keeps that receipt from
  // counting as waiting for payment, so the number alone must not block the settlement.
  t.db().exec("UPDATE WYZJ SET 发票号码 = 'P0001', 票据入库单编号 = 'RK-9' WHERE ZJ_ID = ?", {feb});
  const 结账确定录入 in = settlement();
  ASSERT_EQ(in.行[0].差额().toString2(), "1000.00");
  ASSERT_EQ(结账确定(t.db(), in).状态, 结账状态::已结账);
  EXPECT_EQ(paid().toString2(), "2000.00");
  EXPECT_EQ(collectedReceipts().toString2(), "2000.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '结账补收差额'"), 0);
  // The settlement's receipt replaces the void number on the row. If the old number stayed, the
  // 1000 collected on 0001 would not be found through the segment's rows.
  EXPECT_EQ(text("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {feb}), "0001");
}

// One workstation settles what its screen showed while another pre-issues a
// receipt for 202302: either the receipt is issued and the settlement
// refused, or the settlement lands and the receipt is refused; never both.
TEST_F(SettlementOverPreIssued, TwoWorkstationsPreIssuingWhileSettlingBookTheRowOnce) {
  int settledRuns = 0, issuedRuns = 0;
  // Nothing decides which side comes first, so the race is repeated and each round accepts either
  // outcome.
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    seed();
    // Computed before both sides start, like a screen opened earlier. It knows nothing of the
    // receipt that may be issued meanwhile.
    const 结账确定录入 in = settlement();
    QMutex lock;
    // Both states start as success, so a side that never reported its result would leave two
    // successes and fail the check that exactly one went through.
    结账状态 settledState = 结账状态::已结账;
    collection::过账状态 issuedState = collection::过账状态::已记录;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
      if (side == "A") {
        // The confirmation runs outside the lock, which covers only the assignment. Locking around
        // the call would keep the two transactions from overlapping.
        const 结账状态 st = 结账确定(db, in).状态;
        QMutexLocker l(&lock);
        settledState = st;
      } else {
        const collection::过账状态 st = issue(db, "P0001", {feb}, true);
        QMutexLocker l(&lock);
        issuedState = st;
      }
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    const bool didSettle = settledState == 结账状态::已结账;
    const bool didIssue = issuedState == collection::过账状态::已记录;
    EXPECT_NE(didSettle, didIssue);
    if (didSettle) {
      ++settledRuns;
      // The receipt is refused because the settlement has already collected 202302, and P0001
      // stays unused.
      EXPECT_EQ(issuedState, collection::过账状态::应收已变);
      EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = 'P0001' AND 开票日期 IS NULL"), 1);
      EXPECT_EQ(paid().toString2(), "2000.00");
      EXPECT_EQ(collectedReceipts().toString2(), "2000.00");
    } else {
      ++issuedRuns;
      EXPECT_EQ(settledState, 结账状态::预开未收款);
      EXPECT_FALSE(settled());
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = 'P0001' AND ZJ_SKRQ IS NULL", {feb}), 1);
      // Only 202301 is paid: a pre-issued receipt does not count as money received.
      EXPECT_EQ(paid().toString2(), "1000.00");
    }
  }
  // Printed and not asserted, because the split between the two outcomes depends on thread
  // scheduling. It shows whether a run has exercised both orders.
  std::cout << "settled first " << settledRuns << ", pre-issued first " << issuedRuns << "\n";
}

}  // namespace
