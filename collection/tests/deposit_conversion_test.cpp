// Deposit conversion: paid deposits pay the contract's open receivables of
// the same total in one transaction (claim of the category "押金", deposits
// stamped, receivables collected with their receipt); totals differing by a
// cent, a failure at any step, or a second workstation leave nothing.
#include <QMutex>
#include <QRegularExpression>

#include "tests/support/books_check.h"
#include "collection/deposit.h"
#include "collection/deposit_claims.h"
#include "collection/deposit_collection.h"
#include "collection/tests/deposit_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"

using namespace collection;
using deposit_fixture::DepositFixture;

namespace {

// Exercises the conversion at two levels: direct calls of 押金转换确定 with a claim and a collection
// built by hand, and clicks through the frm押金处理 window. SetUp stores two paid deposits and two
// open rents, and refund() and collection() describe those same rows, so both sides come to
// 5000.00 until a test bends one of them. Outcomes are read back from the tables with COUNT
// queries, not taken from the returned status alone. Tests that loop share one database between
// rounds and must therefore restore rows and receipts before each attempt.
class DepositConversion : public DepositFixture {
 protected:
  // The amounts are chosen to balance: 2500 + 2500 of deposits against 3000 + 2000 of rent. d2
  // lies on the predecessor HT0, so a conversion has to reach across the renewal. oldRent is open
  // too but belongs to HT0, and shows that the window does not offer it. The base SetUp must run
  // first, because it creates the contracts and the connection used here.
  void SetUp() override {
    DepositFixture::SetUp();
    d1 = paidDeposit("HT1", "31", "202601", "2500.00");
    d2 = paidDeposit("HT0", "32", "202601", "2500.00");
    rent = deposit("HT1", "01", "202603", "3000.00");
    rent2 = deposit("HT1", "01", "202604", "2000.00");
    oldRent = deposit("HT0", "01", "202512", "10.00");
  }
  // Inserts an open row and marks it paid by filling date, collector and payment method directly.
  // No receipt number is set, so the row is paid without being tied to a receipt.
  qint64 paidDeposit(const QString& no, const QString& item, const QString& month, const QString& amount) {
    const qint64 id = deposit(no, item, month, amount);
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-05 00:00:00', 收款人 = '张明', 收款方式 = '现金' WHERE ZJ_ID = ?", {id});
    return id;
  }
  // The claim side as a window would hand it over. Amounts and months are literals and are not
  // read from the rows, so a change in SetUp must be repeated here. The two accounts differ, which
  // is why the saved claim is expected to have two detail lines.
  押金报销 refund() {
    押金报销 in;
    in.部门编号 = "D01";
    in.姓名 = "张明";
    in.工号 = "1001";
    in.报销日期 = QDate(2026, 3, 2);
    in.现在 = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
    in.押金 = {{d1, "租赁押金", "2241", "202601", Money::parseOrZero("2500")},
               {d2, "装修押金", "2242", "202601", Money::parseOrZero("2500")}};
    return in;
  }
  // The collecting side, matching refund() to the cent. It is rebuilt on every call, so a test may
  // alter its copy without touching the next one.
  押金收款 collection() {
    押金收款 s;
    s.部门编号 = "D01";
    s.收款日期 = QDate(2026, 3, 2);
    s.收款方式 = "现金";
    s.当前姓名 = "张明";
    s.付款人 = "星河公司";
    s.入库单编号 = "YJ1";
    s.票据编号 = "0001";
    // receipt is a std::map: a number the fixture did not store would quietly yield ID 0 here
    // instead of failing.
    s.票据ID = receipt["0001"];
    s.应收 = {rent, rent2};
    // One call for each receivable, in the order of 应收. The refusal cases rely on that order when
    // they drop the last line together with rent2.
    押金票据明细(s.行, {rent, "租金", "202603", "3000.00", "6001", "01"}, true, 0);
    押金票据明细(s.行, {rent2, "租金", "202604", "2000.00", "6001", "01"}, true, 0);
    // Set by hand, not summed from 应收 or 行. A test that changes the receivables must change this
    // total too, or it provokes a different refusal than intended.
    s.合计 = Money::parseOrZero("5000.00");
    return s;
  }
  // Adds up every trace a conversion leaves: claim header, lines, attachments, refunded deposits,
  // collected rents, receipt data and issued receipts. It is 0 after SetUp. Comparing it before
  // and after a call shows whether a partial write stayed behind, whichever table it hit.
  qint64 written() {
    return count("SELECT COUNT(*) FROM 报销单表") + count("SELECT COUNT(*) FROM 报销单明细") +
           count("SELECT COUNT(*) FROM 报销附件") + count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_TKRQ IS NOT NULL") +
           count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '01' AND ZJ_SKRQ IS NOT NULL") +
           count("SELECT COUNT(*) FROM 票据开票数据") + count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL");
  }
  // The same instant as 现在 in refund(). It is handed to the conversion as an argument and is
  // independent of the fixture's fixed clock.
  const QDateTime now{QDate(2026, 3, 9), QTime(10, 0)};
  qint64 d1 = 0, d2 = 0, rent = 0, rent2 = 0, oldRent = 0;
};

}  // namespace

TEST_F(DepositConversion, EqualTotalsConvertInOneGo) {
  const 报销结果 r = 押金转换确定(t.db(), refund(), collection(), now);
  // Stops here on a refusal, with the message shown, since the reads below would only repeat the
  // failure.
  ASSERT_EQ(r.状态, 报销状态::已保存) << r.消息.toStdString();
  Query h = t.db().query("SELECT 报销费用类别, 报销单类型, 备注, 审批通过, 凭证编号 FROM 报销单表");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.text("报销费用类别"), "押金");
  EXPECT_EQ(h.text("报销单类型"), "押金退款");
  EXPECT_EQ(h.text("备注"), "押金退款");
  EXPECT_EQ(h.integer("审批通过"), 1);
  // The number carries 2026, the year of the dates handed in, although the fixture's clock stands
  // in 2028. It is the first number given in this fresh database.
  EXPECT_EQ(h.text("凭证编号"), "TK-202600000001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单明细"), 2);  // one line per account
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销附件"), 2);
  // Both deposits carry the claim's own number, which is what links a refunded deposit to its
  // claim. The row on HT0 counts as well as the one on HT1.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 退款凭证编号 = 'TK-202600000001' AND ZJ_TKRQ IS NOT NULL"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '01' AND ZJ_SKRQ IS NOT NULL AND 发票号码 = '0001'"), 2);
  // Two amounts of one item: two receipt lines.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 2);
  // Compared as a double because 5000 is exactly representable; a fractional amount would need a
  // tolerance or a Money comparison.
  EXPECT_EQ(t.db().scalar("SELECT 金额 FROM 票据 WHERE 票据编号 = '0001'").toString().toDouble(), 5000.0);
}

TEST_F(DepositConversion, ARefusalAtAnyStepLeavesNothing) {
  // change edits the request, meanwhile edits the database behind its back. Since refund() and
  // collection() are built from constants, a meanwhile case sends a request that still describes
  // the old state, as a window filled earlier would.
  struct Case {
    const char* name;
    std::function<void(押金报销&, 押金收款&)> change;
    std::function<void()> meanwhile;
    报销状态 expected;
  };
  // Totals are checked against the stored rows as well as the request: with rent2 raised to
  // 2000.01 the receivables come to 5000.01 while the request still says 5000.00, and the answer
  // is 合计不等. Interference with a deposit gives 押金已变, with a receivable, receipt or closed month
  // 收款被拒.
  const std::vector<Case> cases = {
      {"one cent less collected",
       [](押金报销&, 押金收款& s) { s.合计 = Money::parseOrZero("4999.99"); }, nullptr, 报销状态::合计不等},
      {"only one receivable",
       [&](押金报销&, 押金收款& s) {
         // Receivables, receipt lines and total shrink together to 3000, so the collection agrees
         // with itself and only the comparison with the 5000 of deposits can refuse it.
         s.应收 = {rent};
         s.行.pop_back();
         s.合计 = Money::parseOrZero("3000");
       },
       nullptr, 报销状态::合计不等},
      {"a receivable's amount changed meanwhile", nullptr,
       [&] { t.db().exec("UPDATE WYZJ SET ZJ_JE = 2000.01 WHERE ZJ_ID = ?", {rent2}); }, 报销状态::合计不等},
      {"a deposit refunded meanwhile", nullptr,
       [&] { t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {d2}); },
       报销状态::押金已变},
      {"a receivable collected meanwhile", nullptr,
       [&] { t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {rent2}); },
       报销状态::收款被拒},
      {"the receipt number issued meanwhile", nullptr,
       [&] { t.db().exec("UPDATE 票据 SET 开票日期 = '2026-03-01 00:00:00' WHERE ID = ?", {receipt["0001"]}); },
       报销状态::收款被拒},
      {"a closed month", nullptr,
       [&] { t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-03-02 00:00:00')"); },
       报销状态::收款被拒},
      {"no deposit", [](押金报销& r, 押金收款&) { r.押金.clear(); }, nullptr, 报销状态::无记录},
  };
  for (const Case& c : cases) {
    // The cases share one database, so these five statements undo whatever the previous case's
    // meanwhile did: collection and refund marks, rent2's amount, the issued receipt and the
    // closed month. A new case that touches another column needs its own reset here.
    t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = NULL, ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL WHERE ZJ_LX = '01'");
    t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = NULL WHERE ZJ_LX <> '01'");
    t.db().exec("UPDATE WYZJ SET ZJ_JE = 2000 WHERE ZJ_ID = ?", {rent2});
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL");
    t.db().exec("DELETE FROM 封帐");
    if (c.meanwhile) c.meanwhile();
    // Taken after the interference, which may itself count: with d2 refunded meanwhile, written()
    // is already 1. Hence the check is for an unchanged sum, not for zero.
    const qint64 before = written();
    押金报销 r = refund();
    押金收款 s = collection();
    if (c.change) c.change(r, s);
    const 报销结果 result = 押金转换确定(t.db(), r, s, now);
    EXPECT_EQ(result.状态, c.expected) << c.name;
    EXPECT_FALSE(result.消息.isEmpty()) << c.name;
    EXPECT_EQ(written(), before) << c.name;
    // No case inserts a claim itself, so this count can be held to zero outright.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0) << c.name;
  }
}

TEST_F(DepositConversion, TwoWorkstationsConvertingTheSameDeposits) {
  // Which side gets ahead depends on thread timing, so the race is repeated, each round starting
  // from the same unpaid, unrefunded state.
  for (int round = 0; round < 4; ++round) {
    t.db().exec("DELETE FROM 报销附件");
    t.db().exec("DELETE FROM 报销单明细");
    t.db().exec("DELETE FROM 报销单表");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = NULL, 退款凭证编号 = NULL WHERE ZJ_LX <> '01'");
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL WHERE ZJ_LX = '01'");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 收款日期 = NULL");
    // Guards saved, which both workstations' threads increment.
    QMutex lock;
    int saved = 0;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
      押金收款 s = collection();
      // B prints on its own receipt, so the sides do not compete for a receipt number. What they
      // contend for is the same deposits and rents, and the loser must be stopped there.
      if (side == "B") {
        s.票据编号 = "0002";
        s.票据ID = receipt["0002"];
      }
      const 报销结果 r = 押金转换确定(db, refund(), s, now);
      QMutexLocker l(&lock);
      if (r.状态 == 报销状态::已保存) ++saved;
    });
    // Losing must come back as an ordinary status: a database error on either side fails the
    // round.
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(saved, 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 1) << round;
    // One issued receipt, though two different numbers were requested: the loser's receipt stays
    // free.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '01' AND ZJ_SKRQ IS NOT NULL"), 2) << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(DepositConversion, TheWindowOffersOwnOpenReceivablesAndConverts) {
  const qint64 issued = deposit("HT1", "01", "202605", "1.00");
  t.db().exec("UPDATE WYZJ SET 发票号码 = '9' WHERE ZJ_ID = ?", {issued});  // on a receipt: not open
  frm押金处理* w = openContract();
  // The order matters: Command2 fills the refund grid MSFlexGrid4 with the paid deposits, then
  // Command5 switches to conversion and fills MSFlexGrid5 with the open receivables.
  w->Command2_Click();
  w->Command5_Click();
  EXPECT_EQ(w->Command5->text(), "取消转换");
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command18->isEnabled());
  FlexGrid* g5 = w->MSFlexGrid5;
  // Three rows are the header plus rent and rent2. Left out are the row with a receipt number,
  // oldRent on HT0 and the deposits.
  ASSERT_EQ(g5->Rows(), 3);  // HT1's own open rent only, no deposits, not HT0's
  EXPECT_EQ(g5->TextMatrix(1, 9), QString::number(rent));
  EXPECT_EQ(g5->TextMatrix(2, 9), QString::number(rent2));
  FlexGrid* g4 = w->MSFlexGrid4;
  for (int r = 1; r < g4->Rows(); ++r) {
    // The click handler acts on the grid's current row, so the row has to be set before each call.
    g4->setRow(r);
    w->MSFlexGrid4_Click();
  }
  EXPECT_EQ(w->Text3->text(), "5000.00");
  chooseType(w, "不记录票据信息");
  MsgBoxScript boxes;
  // Only rent is ticked at first, 3000.00 against 5000.00 of deposits. The refusal comes before
  // the confirming question, so the script expects a single box.
  g5->setRow(1);
  w->MSFlexGrid5_Click();
  boxes.expect("需要转换的押金合计金额与选择的应收帐款合计金额不一致，请核对！");
  w->Command7_Click();
  g5->setRow(2);
  w->MSFlexGrid5_Click();
  EXPECT_EQ(w->Text1[0]->text(), "5000.00");
  // Answering no must leave the ticks as they are, since the next attempt converts without ticking
  // anything again.
  boxes.expect("确定要进行转换吗？", vbNo, "提醒");
  w->Command7_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0);
  // Without 无需打印票据 the conversion is written at once, before any print;
  // the window then waits for a receipt to be printed.
  ASSERT_FALSE(w->Check6->isChecked());
  boxes.expect("确定要进行转换吗？", vbYes, "提醒")
      .expect("收款记录处理完成！是否要开始打印票据", vbNo, msgbox::applicationTitle());
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表 WHERE 报销费用类别 = '押金'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_TKRQ IS NOT NULL AND 退款凭证编号 LIKE 'TK-%'"), 2);
  // Collected but without a receipt number: this is the state in which a receipt can still be
  // printed for the rows.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '01' AND ZJ_SKRQ IS NOT NULL AND 发票号码 IS NULL"), 2);
  // The row on a receipt was written by hand without the receipt itself;
  // it only shows what is not offered.
  t.db().exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {issued});
  EXPECT_BOOKS_BALANCE(t.db());
  ASSERT_EQ(g5->Rows(), 3);  // the converted rows stay ticked
  EXPECT_TRUE(w->已勾选(g5, 1));
  EXPECT_TRUE(w->已勾选(g5, 2));
  EXPECT_EQ(w->Text1[0]->text(), "5000.00");
  EXPECT_TRUE(w->Command16->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_EQ(g4->TextMatrix(1, 2), "已退");
  // Confirming again books nothing twice: the deposits are refunded.
  boxes.expect("未选择要进行退款的记录，请核对！");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 1);
  // The same button leaves conversion mode and gives the other commands back.
  w->Command5_Click();
  EXPECT_EQ(w->Command5->text(), "押金转换");
  EXPECT_TRUE(w->Command1->isEnabled());
}

// A conversion written without a receipt, then printed: the receipt's book
// and number go on every converted row or on none.
TEST_F(DepositConversion, AReceiptPrintedAfterTheWrittenConversionGoesOnEveryRowOrNone) {
  // All receipt fields are emptied together, while 应收 and 合计 stay, so the totals still match at
  // 5000.00 and the conversion is accepted.
  押金收款 plain = collection();
  plain.入库单编号.clear();
  plain.票据编号.clear();
  plain.票据ID = 0;
  plain.行.clear();
  ASSERT_EQ(押金转换确定(t.db(), refund(), plain, now).状态, 报销状态::已保存);
  ASSERT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '01' AND ZJ_SKRQ IS NOT NULL AND 发票号码 IS NULL"), 2);
  // Counts the rows carrying this number within book YJ1, whatever their item.
  const auto stamped = [&](const char* no) {
    return count(QString("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '%1' AND 票据入库单编号 = 'YJ1'").arg(no));
  };

  // Another workstation stamped one of the rows meanwhile: nothing is stamped.
  t.db().exec("UPDATE WYZJ SET 发票号码 = '0009', 票据入库单编号 = 'YJ1' WHERE ZJ_ID = ?", {rent2});
  // The check made before printing and the write itself must both notice the foreign stamp,
  // because a row can change between the two.
  EXPECT_FALSE(押金补打前检查(t.db(), collection()).isEmpty());
  const 过账结果 refused = 记录押金补打票据(t.db(), collection(), QDate(2026, 3, 9));
  EXPECT_EQ(refused.状态, 过账状态::应收已变);
  // rent was still free, so a count of 0 shows that it was not stamped on its own when rent2 was
  // refused.
  EXPECT_EQ(stamped("0001"), 0);
  t.db().exec("UPDATE WYZJ SET 发票号码 = NULL, 票据入库单编号 = NULL WHERE ZJ_ID = ?", {rent2});

  // Two workstations print the same rows at once: one receipt gets them all.
  QMutex lock;
  QStringList won;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
    押金收款 s = collection();
    s.票据编号 = side == "A" ? "0001" : "0002";
    const 过账结果 r = 记录押金补打票据(db, s, QDate(2026, 3, 9));
    // Both threads append to won, so the list is locked.
    QMutexLocker l(&lock);
    if (r.状态 == 过账状态::已记录) won << s.票据编号;
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  ASSERT_EQ(won.size(), 1);
  // Which side wins is not fixed, so the number is taken from won. Two rows under it mean the
  // receipts did not split the rents between them.
  EXPECT_EQ(stamped(won.front().toLatin1().constData()), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '01' AND ZJ_SKRQ IS NOT NULL AND 发票号码 IS NULL"), 0);
  // Stamping must not book income a second time: 收入 stays at 3000 + 2000.
  EXPECT_EQ(t.db().scalar("SELECT SUM(收入) FROM WYZJ WHERE ZJ_ID IN (?, ?)", {rent, rent2}).toString().toDouble(),
            5000.0);
}

// A database error of 转换确定, before its writes or among them: the box gives
// the error's number, a blank and its description, titled with the program's
// name; nothing is written and the deposits stay as they were listed.
TEST_F(DepositConversion, ADatabaseErrorIsSaidWithItsNumberAndWritesNothing) {
  frm押金处理* w = openContract();
  // click() goes through the button, and Qt ignores it while the button is disabled. Unlike a
  // direct call of the handler, it also proves that the button is enabled and connected.
  w->Command2->click();
  w->Command5->click();
  FlexGrid* g4 = w->MSFlexGrid4;
  for (int r = 1; r < g4->Rows(); ++r) {
    g4->setRow(r);
    w->MSFlexGrid4_Click();
  }
  FlexGrid* g5 = w->MSFlexGrid5;
  for (int r = 1; r < g5->Rows(); ++r) {
    g5->setRow(r);
    w->MSFlexGrid5_Click();
  }
  // With equal totals confirmed first, a box that appears later cannot be the refusal for
  // differing amounts.
  ASSERT_EQ(w->Text3->text(), w->Text1[0]->text());
  chooseType(w, "不记录票据信息");
  // With this ticked no question about printing follows, so the successful run at the end expects
  // one box only.
  w->Check6->setChecked(true);
  // Digits, exactly one blank, then text: the number must come first and the description must not
  // be empty.
  const QRegularExpression numbered("^\\d+ \\S");
  // 封帐 is read by the checks, before anything is asked; 报销单明细 is
  // written inside the transaction, after the claim header.
  for (const QString table : {"封帐", "报销单明细"}) {
    SCOPED_TRACE(table.toStdString());
    MsgBoxScript boxes;
    {
      const 表暂时不可读 gone(t.db(), table);
      if (table == "报销单明细") boxes.expect("确定要进行转换吗？", vbYes, "提醒");
      // An empty prefix accepts any text; the actual wording is checked afterwards from the
      // recorded call.
      boxes.expectStartingWith("", vbOK, "qinglang");
      w->Command7->click();
    }
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    const QString text = boxes.calls().back().text;
    EXPECT_TRUE(numbered.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains(table)) << text.toStdString();
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
    EXPECT_EQ(written(), 0);
    // The state cell is still empty and the tick still set, so the user can simply try again, as
    // the end of the test does.
    EXPECT_EQ(g4->TextMatrix(1, 2), QString());
    EXPECT_TRUE(w->退款勾选(1));
  }
  // With the tables back the same ticks convert.
  MsgBoxScript boxes;
  boxes.expect("确定要进行转换吗？", vbYes, "提醒");
  w->Command7->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表 WHERE 报销费用类别 = '押金'"), 1);
  EXPECT_EQ(g4->TextMatrix(1, 2), "已退");
}

// A conversion written at once keeps 票据打印 for its receipt while other
// paid deposits are ticked.
TEST_F(DepositConversion, TickingAnotherDepositKeepsThePrintOfAWrittenConversion) {
  // Equal to d1 alone, so one deposit converts against one receivable and d2 remains paid and
  // tickable.
  const qint64 rent3 = deposit("HT1", "01", "202605", "2500.00");
  frm押金处理* w = openContract();
  w->Command2->click();
  w->Command5->click();
  FlexGrid* g4 = w->MSFlexGrid4;
  FlexGrid* g5 = w->MSFlexGrid5;
  // Finds a row by the record ID kept in a grid column, 14 in the refund grid and 9 in the
  // conversion grid. Row 0 is the header; -1 means the ID is not listed.
  const auto rowOf = [](FlexGrid* g, int col, qint64 id) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, col) == QString::number(id)) return r;
    return -1;
  };
  g4->setRow(rowOf(g4, 14, d1));
  w->MSFlexGrid4_Click();
  g5->setRow(rowOf(g5, 9, rent3));
  w->MSFlexGrid5_Click();
  ASSERT_EQ(w->Text3->text(), "2500.00");
  ASSERT_EQ(w->Text1[0]->text(), "2500.00");
  chooseType(w, "不记录票据信息");
  ASSERT_FALSE(w->Check6->isChecked());
  MsgBoxScript boxes;
  boxes.expect("确定要进行转换吗？", vbYes, "提醒").expect("收款记录处理完成！是否要开始打印票据", vbNo);
  w->Command7->click();
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_TRUE(w->Command16->isEnabled());
  g4->setRow(rowOf(g4, 14, d2));
  w->MSFlexGrid4_Click();
  // Only d2 is counted: with the converted d1 still included the sum would be 5000.00.
  EXPECT_EQ(w->Text3->text(), "2500.00");
  EXPECT_TRUE(w->Command16->isEnabled());
  // Ticking alone writes nothing; d2 is still not refunded in the table.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_TKRQ IS NULL", {d2}), 1);
}

// The conversion grid: an item's name trimmed and followed by two blanks, an
// item without a name as an empty cell; the amount with two decimals.
TEST_F(DepositConversion, TheConversionGridShowsANamelessItemEmpty) {
  // The name is NULL, not an empty string, so the grid has to cope with a missing value from the
  // item table.
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('09', NULL, '日常收费', '6009')");
  const qint64 nameless = deposit("HT1", "09", "202606", "7.5");
  frm押金处理* w = openContract();
  w->Command2->click();
  w->Command5->click();
  FlexGrid* g5 = w->MSFlexGrid5;
  // Header, rent, rent2 and the nameless item, which comes last and is read as row 3 below.
  ASSERT_EQ(g5->Rows(), 4);
  EXPECT_EQ(g5->TextMatrix(1, 2), "租金  ");
  EXPECT_EQ(g5->TextMatrix(3, 9), QString::number(nameless));
  EXPECT_EQ(g5->TextMatrix(3, 2), QString());
  EXPECT_EQ(g5->TextMatrix(3, 4), "7.50");
  EXPECT_EQ(g5->TextMatrix(3, 6), "…");
}
