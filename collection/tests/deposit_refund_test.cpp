// Deposit refunds as approved expense claims: claim and voucher numbering
// (first claim, taken numbers, the serial shared with settlement requests,
// the voucher serial over a year end), the claim's lines grouped by account
// with one attachment each, the deposits stamped, refusals that leave
// nothing, two workstations refunding at once, and the window's list.
#include <QMutex>

#include "tests/support/books_check.h"
#include "collection/deposit_claims.h"
#include "collection/deposit_status.h"
#include "collection/tests/deposit_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"

using namespace collection;
using deposit_fixture::DepositFixture;

namespace {

// Shared set-up for the refund tests: three collected deposits, the rows a user would tick for
// them, and helpers that store earlier claims and count refunded deposits. Each test changes the
// stored rows first and then calls 押金退款, so the ticked rows can be out of step with the database
// on purpose.
class DepositRefund : public DepositFixture {
 protected:
  void SetUp() override {
    DepositFixture::SetUp();
    // Two deposits are item 31 at 1000.00 and one is item 32 at 300.50, so a refund of all three
    // must merge two rows under account 2241 and keep one under 2242. feb sits on another contract
    // number, HT0, yet still goes into the same claim.
    jan = paidDeposit("HT1", "31", "202601", "1000.00");
    fit = paidDeposit("HT1", "32", "202601", "300.50");
    feb = paidDeposit("HT0", "31", "202602", "1000.00");
  }
  qint64 paidDeposit(const QString& no, const QString& item, const QString& month, const QString& amount) {
    const qint64 id = deposit(no, item, month, amount);
    // The receipt date ZJ_SKRQ is what makes a deposit refundable: with it NULL the refund is
    // refused with 押金已变, and the window leaves the deposit out.
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-05 00:00:00', 收款方式 = '现金', 收款人 = '张明' WHERE ZJ_ID = ?", {id});
    return id;
  }
  押金报销 refund(std::vector<已收押金> rows) {
    押金报销 in;
    in.部门编号 = "D01";
    in.岗位类别编号 = "G1";
    in.姓名 = "张明";
    in.工号 = "1001";
    // The claim date and the clock are a week apart so that the tests can tell which of them each
    // stored date was taken from.
    in.报销日期 = QDate(2026, 3, 2);
    in.现在 = QDateTime(QDate(2026, 3, 9), QTime(10, 11, 12));
    in.押金 = std::move(rows);
    return in;
  }
  // A ticked row carries its own copy of account, month and amount. The amount must match what jan
  // was stored with, because a refund is refused when the two differ.
  已收押金 rowJan() { return {jan, "租赁押金", "2241", "202601", Money::parseOrZero("1000.00")}; }
  已收押金 rowFeb() { return {feb, "租赁押金", "2241", "202602", Money::parseOrZero("1000.00")}; }
  已收押金 rowFit() { return {fit, "装修押金", "2242", "202601", Money::parseOrZero("300.50")}; }
  // Stores an earlier claim. Number and serial are passed separately so a case can make them
  // disagree; without a voucher both voucher columns get a typed NULL.
  void claim(const QString& number, qint64 serial, const QVariant& voucher = {}, const QVariant& voucherSerial = {}) {
    t.db().exec("INSERT INTO 报销单表 (报销单编号, 流水号, 凭证编号, 凭证流水号) VALUES (?, ?, ?, ?)",
                {number, serial, voucher.isValid() ? voucher : QVariant(QMetaType::fromType<QString>()),
                 voucherSerial.isValid() ? voucherSerial : QVariant(QMetaType::fromType<qint64>())});
  }
  // Counts over the whole table, so deposits a test stamped directly are included as well as those
  // 押金退款 stamped.
  qint64 refunded() { return count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_TKRQ IS NOT NULL"); }
  qint64 jan = 0, fit = 0, feb = 0;
};

}  // namespace

TEST_F(DepositRefund, NumberingFollowsTheSharedSerials) {
  struct Case {
    const char* name;
    std::function<void()> stored;
    QString number;
    qint64 serial;
    QString voucher;
  };
  const std::vector<Case> cases = {
      {"first claim", [] {}, "D01-00000001", 1, "TK-202600000001"},
      {"serial shared with settlements and other departments",
       [&] {
         // The highest serial counts whatever the department or number format: 42 belongs to D07,
         // and D01 still goes on with 43.
         claim("2026-D01-000041", 41);
         claim("D07-00000042", 42);
       },
       "D01-00000043", 43, "TK-202600000001"},
      {"a taken number is skipped",
       [&] {
         // The highest serial is 4, so 5 is tried first; 5 and 6 are taken as numbers, which
         // leaves 7. The stored serial moves to 7 as well, keeping it in step with the number.
         claim("D01-00000005", 4);
         claim("D01-00000006", 2);
       },
       "D01-00000007", 7, "TK-202600000001"},
      {"the voucher serial goes on over a year end", [&] { claim("D01-00000009", 9, "TK-202300000120", 120); },
       "D01-00000010", 10, "TK-202600000121"},
      {"a taken voucher number is skipped",
       [&] {
         // Voucher serial 1 leads to 2, but TK-202600000002 already exists, so the result is 3.
         // The claim number is worked out independently and is simply 2.
         claim("D01-00000001", 1, "TK-202600000002", 1);
       },
       "D01-00000002", 2, "TK-202600000003"},
      {"nine digits are written whole", [&] { claim("D01-099999999", 99999999, "TK-202599999999", 99999999); },
       "D01-100000000", 100000000, "TK-2026100000000"},
  };
  for (const Case& c : cases) {
    // Attachments refer to lines and lines to claims, so the rows are deleted from the bottom up.
    t.db().exec("DELETE FROM 报销附件");
    t.db().exec("DELETE FROM 报销单明细");
    t.db().exec("DELETE FROM 报销单表");
    // The case before has refunded jan; without clearing the stamp this refund would be refused as
    // already made.
    t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = NULL");
    c.stored();
    const 报销结果 r = 押金退款(t.db(), refund({rowJan()}));
    ASSERT_EQ(r.状态, 报销状态::已保存) << c.name << r.消息.toStdString();
    EXPECT_EQ(r.报销单编号, c.number) << c.name;
    EXPECT_EQ(r.凭证编号, c.voucher) << c.name;
    EXPECT_EQ(count("SELECT 流水号 FROM 报销单表 WHERE 报销单ID = ?", {r.报销单ID}), c.serial) << c.name;
    EXPECT_EQ(t.db().scalar("SELECT 凭证编号 FROM 报销单表 WHERE 报销单ID = ?", {r.报销单ID}).toString(), c.voucher)
        << c.name;
  }
}

TEST_F(DepositRefund, ARefundIsOneApprovedClaimWithALinePerAccount) {
  // The 2242 row stands between the two 2241 rows, so the grouping can't rely on equal accounts
  // being adjacent.
  const 报销结果 r = 押金退款(t.db(), refund({rowJan(), rowFit(), rowFeb()}));
  ASSERT_EQ(r.状态, 报销状态::已保存) << r.消息.toStdString();
  Query h = t.db().query("SELECT * FROM 报销单表 WHERE 报销单ID = ?", {r.报销单ID});
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.text("部门类别编号"), "G1");
  EXPECT_EQ(h.text("部门代号"), "D01");
  EXPECT_EQ(h.text("报销费用类别"), "租赁押金");
  EXPECT_EQ(h.text("报销类型"), "非预算");
  EXPECT_EQ(h.text("付款方式"), "现金");
  EXPECT_EQ(h.date("报销日期"), QDate(2026, 3, 2));
  EXPECT_EQ(h.date("报批日期"), QDate(2026, 3, 2));
  // Approval and payment confirmation take the day of 现在, 9 March, while the claim and submission
  // dates above take the entered 2 March.
  EXPECT_EQ(h.date("审批日期"), QDate(2026, 3, 9));
  EXPECT_EQ(h.date("财务支付确认日期"), QDate(2026, 3, 9));
  EXPECT_EQ(h.text("报销单类型"), "押金退款");
  EXPECT_EQ(h.integer("审批通过"), 1);
  EXPECT_EQ(h.integer("一事一报"), 0);
  EXPECT_EQ(h.text("备注"), "押金退款");
  EXPECT_EQ(h.text("制单人"), "张明");
  EXPECT_EQ(h.text("报销人"), "张明");
  Query l = t.db().query(
      "SELECT D.科目代号, D.摘要, D.金额, A.附件类型, A.项目, A.金额 AS 附件金额, A.附件数量, A.CzyDH FROM 报销单明细 D "
      "JOIN 报销附件 A ON A.报销单明细ID = D.ID WHERE D.报销单ID = ? ORDER BY D.ID",
      {r.报销单ID});
  QStringList lines;
  while (l.next())
    lines << QStringList{l.text("科目代号"), l.text("摘要"), l.money("金额").toString2(), l.text("附件类型"),
                         l.text("项目"), l.money("附件金额").toString2(), QString::number(l.integer("附件数量")),
                         l.text("CzyDH")}
                 .join("|");
  // The 2241 line joins both months and adds 1000.00 and 1000.00. Each attachment repeats its
  // line's full amount, with a count of 1.
  EXPECT_EQ(lines, (QStringList{"2241|202601,202602 租赁押金|2000.00|租赁押金 退款|租赁押金|2000.00|1|1001",
                                "2242|202601 装修押金|300.50|装修押金 退款|装修押金|300.50|1|1001"}));
  // All three deposits carry the claim's voucher number, and their refund date is the entered
  // claim date, not the day of approval.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_TKRQ = ? AND 退款凭证编号 = ? AND 退款说明 = '退押金'",
                  {deposit_fixture::day(QDate(2026, 3, 2)), r.凭证编号}),
            3);
}

TEST_F(DepositRefund, ARefusalLeavesNoClaimAndNoStamp) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    std::vector<已收押金> rows;
    报销状态 expected;
  };
  const std::vector<Case> cases = {
      {"nothing ticked", [] {}, {}, 报销状态::无记录},
      {"refunded meanwhile", [&] { t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {fit}); },
       {rowJan(), rowFit()}, 报销状态::押金已变},
      {"settled meanwhile", [&] { t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {jan}); },
       {rowJan(), rowFit()}, 报销状态::押金已变},
      {"collection undone meanwhile", [&] { t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {jan}); },
       {rowJan()}, 报销状态::押金已变},
      {"amount changed: never more than was received",
       [&] { t.db().exec("UPDATE WYZJ SET ZJ_JE = 999.99 WHERE ZJ_ID = ?", {jan}); }, {rowJan()}, 报销状态::押金已变},
  };
  for (const Case& c : cases) {
    // Puts back the columns the cases alter. The claim tables are not cleared, since every case
    // must leave them empty.
    t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = NULL, ZJ_JZRQ = NULL, ZJ_SKRQ = '2026-01-05 00:00:00', ZJ_JE = 1000 "
                "WHERE ZJ_LX = '31'");
    t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = NULL, ZJ_JE = 300.5 WHERE ZJ_LX = '32'");
    c.meanwhile();
    // Taken after the change, because the case that stamps fit itself starts from 1 and not 0.
    const qint64 before = refunded();
    const 报销结果 r = 押金退款(t.db(), refund(c.rows));
    EXPECT_EQ(r.状态, c.expected) << c.name;
    EXPECT_FALSE(r.消息.isEmpty()) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单明细"), 0) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销附件"), 0) << c.name;
    EXPECT_EQ(refunded(), before) << c.name;
  }
}

// Two workstations refund the same deposit: one claim, one stamp. Two
// workstations refund different deposits: two claims with their own numbers.
TEST_F(DepositRefund, TwoWorkstationsRefundingAtOnce) {
  for (const bool same : {true, false}) {
    // Several rounds, since a clash depends on how the two runs happen to interleave.
    for (int round = 0; round < 4; ++round) {
      t.db().exec("DELETE FROM 报销附件");
      t.db().exec("DELETE FROM 报销单明细");
      t.db().exec("DELETE FROM 报销单表");
      t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = NULL, 退款凭证编号 = NULL");
      QMutex lock;
      int saved = 0;
      const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
        const 报销结果 r = 押金退款(db, refund({same || side == "A" ? rowJan() : rowFit()}));
        // Locked only after the refund has returned: the mutex protects the counter and must not
        // make the refunds take turns.
        QMutexLocker l(&lock);
        if (r.状态 == 报销状态::已保存) ++saved;
      });
      // The workstation that loses the race has to come back with a status other than 已保存, not
      // with an error.
      ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
      EXPECT_EQ(saved, same ? 1 : 2) << same << round;
      EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), same ? 1 : 2);
      // Both sides start from empty claim tables, so without coordination each would work out
      // serial 1 and the numbers would coincide.
      EXPECT_EQ(count("SELECT COUNT(DISTINCT 报销单编号) FROM 报销单表"), same ? 1 : 2);
      EXPECT_EQ(count("SELECT COUNT(DISTINCT 凭证编号) FROM 报销单表"), same ? 1 : 2);
      EXPECT_EQ(refunded(), same ? 1 : 2);
      // No stamped deposit may name a voucher that has no claim, as a half-finished refund would
      // leave behind.
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ W WHERE ZJ_TKRQ IS NOT NULL AND NOT EXISTS "
                      "(SELECT 1 FROM 报销单表 B WHERE B.凭证编号 = W.退款凭证编号)"),
                0);
    }
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(DepositRefund, GroupingByAccountKeepsFirstItemAndOrder) {
  const std::vector<已收押金> ticked = {
      {1, "租赁押金", "2241", "202601", Money::parseOrZero("10")},
      {2, "装修押金", "2242", "202601", Money::parseOrZero("5")},
      {3, "水电押金", "2241", "202602", Money::parseOrZero("2.5")},
      {4, "其他押金", "2243", "202603", Money::parseOrZero("1")}};
  const auto s = 押金科目汇总(ticked);
  ASSERT_EQ(s.size(), 3u);
  // Rows 1 and 3 share account 2241: 10 + 2.5 = 12.5. The group keeps the first row's item, so
  // 水电押金 doesn't appear, and groups stand in order of first appearance.
  EXPECT_EQ(s[0], (押金科目汇总信息{"2241", "租赁押金", "202601,202602", Money::parseOrZero("12.5")}));
  EXPECT_EQ(s[1], (押金科目汇总信息{"2242", "装修押金", "202601", Money::parseOrZero("5")}));
  EXPECT_EQ(s[2], (押金科目汇总信息{"2243", "其他押金", "202603", Money::parseOrZero("1")}));
}

TEST_F(DepositRefund, TheWindowListsTicksAndRefunds) {
  t.db().exec("UPDATE WYZJ SET ZJ_TKRQ = '2026-02-01 00:00:00' WHERE ZJ_ID = ?", {fit});
  deposit("HT1", "31", "202605", "50.00");  // unpaid: not listed
  frm押金处理* w = openContract();
  ASSERT_FALSE(w->Text2[4]->text().isEmpty());
  w->Command2_Click();
  EXPECT_TRUE(w->Frame1->isVisibleTo(w));
  FlexGrid* g = w->MSFlexGrid4;
  // One heading row and three collected deposits; the refunded one is still listed.
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->Cols(), 15);
  // The zero-width last column holds the deposit's ID, which ties a grid row to its record.
  EXPECT_EQ(g->ColWidth(14), 0);
  // By month, then item: 202601 租赁押金, 202601 装修押金 (refunded), 202602.
  EXPECT_EQ(g->TextMatrix(1, 14), QString::number(jan));
  EXPECT_EQ(g->TextMatrix(2, 2), "已退");
  EXPECT_TRUE(g->CellPicture(2, 0).isNull());
  EXPECT_EQ(g->CellBackColor(2, 5), QColor(255, 224, 192));
  EXPECT_EQ(g->TextMatrix(3, 14), QString::number(feb));
  auto click = [&](int r) {
    g->setRow(r);
    // Column 7 is an arbitrary cell: a click anywhere in the row toggles its tick.
    g->setCol(7);
    w->MSFlexGrid4_Click();
  };
  click(2);  // refunded: nothing changes
  EXPECT_EQ(w->Text3->text(), "");
  click(1);
  EXPECT_EQ(g->Col(), 0);  // the click answers in the tick cell
  click(3);
  EXPECT_EQ(w->Text3->text(), "2000.00");
  ASSERT_EQ(w->押金科目汇总.size(), 1u);
  EXPECT_EQ(w->押金科目汇总[0].应收年月, "202601,202602");
  // A second click takes the tick off again, so the total falls back to jan's 1000.00; the third
  // click restores it for the refund below.
  click(3);
  EXPECT_EQ(w->Text3->text(), "1000.00");
  click(3);
  MsgBoxScript boxes;
  boxes.expect("确定要进行退款处理吗？", vbNo, "提醒");
  w->Command4_Click();
  // Answering No stamps nothing; the 1 is fit, refunded at the start of the test.
  EXPECT_EQ(refunded(), 1);
  boxes.expect("确定要进行退款处理吗？", vbYes, "提醒").expect("退款成功！");
  w->Command4_Click();
  EXPECT_EQ(refunded(), 3);
  EXPECT_EQ(w->Text3->text(), "");
  EXPECT_EQ(g->TextMatrix(1, 2), "已退");
  EXPECT_TRUE(g->CellPicture(1, 0).isNull());
  // The refund cleared the ticks, so a further attempt stops at this message without asking for
  // confirmation.
  boxes.expect("未选择要进行退款的记录，请核对！");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // Both deposits went into a single claim, and neither the declined nor the empty attempt added
  // one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 1);
}
