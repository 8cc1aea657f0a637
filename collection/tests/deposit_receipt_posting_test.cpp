// Posting a new deposit: paid receivable rows, receipt lines and header in
// one transaction for a contract or an owner payer, a closed month or not; a
// line without item code, a number taken meanwhile or a second workstation on
// the same number leave nothing behind.
#include <QMutex>

#include "tests/support/books_check.h"
#include "collection/deposit_receipt_posting.h"
#include "collection/tests/deposit_fixture.h"
#include "tests/support/concurrent.h"

using namespace collection;
using deposit_fixture::DepositFixture;

namespace {

// Each test starts from the valid input of deposit(), changes what it is about and posts it. The
// blank receipt 0001 and its ID in receipt come from the base fixture.
class DepositReceiptPosting : public DepositFixture {
 protected:
  // The receipt date, the collection date and today are three different days, with the collection
  // in the previous year, so a date written from the wrong field shows up in the checks.
  新押金收款 deposit() {
    新押金收款 in;
    in.管理处 = "01";
    in.部门编号 = "D01";
    in.合同编号 = "HT1";
    in.入库单编号 = "YJ1";
    in.票据编号 = "0001";
    in.开票日期 = QDate(2024, 1, 2);
    in.收款日期 = QDate(2023, 12, 31);
    in.付款人 = "星河公司";
    in.收款方式 = "转账";
    in.开票人 = "张明";
    in.收款人 = "李华";
    in.今天 = QDate(2024, 1, 3);
    // The total is handed over separately from the lines and has to be kept equal to their sum
    // here: 1000.00 + 300.00.
    in.合计 = Money::parseOrZero("1300.00");
    // The second line leaves summary, unit, quantity and unit price empty on purpose, to show how
    // empty cells are stored.
    in.行 = {{"租赁押金", "A座", "项", "2", "500.00", "1000.00", "", "", "2241", "31"},
             {"装修押金", "", "", "", "", "300.00", "", "", "2242", "32"}};
    return in;
  }
  // Sums up traces in all three tables a posting touches, so an equal figure before and after
  // shows nothing half written. Receipt rows exist before they are used, hence only dated ones
  // count. A posted sample deposit adds 2 + 2 + 1 = 5.
  qint64 written() {
    return count("SELECT COUNT(*) FROM WYZJ") + count("SELECT COUNT(*) FROM 票据开票数据") +
           count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL");
  }
};

}  // namespace

TEST_F(DepositReceiptPosting, AContractDepositIsPostedWhole) {
  const 押金过账结果 r = 押金收款保存(t.db(), deposit());
  ASSERT_EQ(r.状态, 押金过账状态::已记录) << r.消息.toStdString();
  Query w = t.db().query("SELECT * FROM WYZJ ORDER BY ZJ_ID");
  QStringList rows;
  while (w.next())
    rows << QStringList{w.text("ZJ_LX"), w.text("ZJ_CNY"), w.money("ZJ_JE").toString2(), w.money("收入").toString2(),
                        w.date("ZJ_SKRQ").toString("yyyy-MM-dd"), w.text("发票号码"), w.text("票据入库单编号"),
                        w.text("合同编号"), w.isNull("ZH_ID") ? "null" : "id", w.isNull("FWXZ_DH") ? "null" : "nature",
                        w.text("GYD"), w.text("收款人"), w.text("收款方式"), w.text("备注"),
                        w.date("updatedate").toString("yyyy-MM-dd")}
                .join("|");
  // The month 202312 follows the collection date 2023-12-31, not the receipt date in January,
  // while updatedate takes 今天. A contract payer leaves the owner and the property kind null.
  EXPECT_EQ(rows, (QStringList{
                      "31|202312|1000.00|1000.00|2023-12-31|0001|YJ1|HT1|null|null|01|李华|转账|押金收款|2024-01-03",
                      "32|202312|300.00|300.00|2023-12-31|0001|YJ1|HT1|null|null|01|李华|转账|押金收款|2024-01-03"}));
  Query l = t.db().query("SELECT 项目, 摘要, 单位, 数量, 单价, 金额, 科目代号, 收费项目代号, 非日常, 票据ID FROM 票据开票数据 "
                         "ORDER BY ID");
  ASSERT_TRUE(l.next());
  EXPECT_EQ(l.text("摘要"), "A座");
  EXPECT_EQ(l.money("数量").toString2(), "2.00");
  // The lines are tied to the header by the ID of the existing receipt row, not just by its
  // number.
  EXPECT_EQ(l.integer("票据ID"), receipt["0001"]);
  ASSERT_TRUE(l.next());
  // Empty cells of a line are stored as NULL, unlike an empty payer or list choice, which is
  // stored as empty text.
  EXPECT_TRUE(l.isNull("摘要"));
  EXPECT_TRUE(l.isNull("数量"));
  EXPECT_TRUE(l.isNull("单价"));
  EXPECT_EQ(l.text("收费项目代号"), "32");
  Query h = t.db().query("SELECT * FROM 票据 WHERE 票据编号 = '0001'");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.date("开票日期"), QDate(2024, 1, 2));
  EXPECT_EQ(h.date("收款日期"), QDate(2023, 12, 31));
  EXPECT_EQ(h.text("备注"), "押金收款");
  EXPECT_EQ(h.money("金额").toString2(), "1300.00");
  EXPECT_EQ(h.text("开票部门编号"), "D01");
  EXPECT_EQ(h.text("合同编号"), "HT1");
  EXPECT_TRUE(h.isNull("ZH_ID"));
  EXPECT_TRUE(h.isNull("税号"));
}

TEST_F(DepositReceiptPosting, AnOwnerDepositCarriesTheOwnerAndTheRemark) {
  新押金收款 in = deposit();
  // An owner payer has no contract number, and the cleared text must reach both tables as NULL:
  // the counts below ask for IS NULL, which '' would not meet.
  in.合同编号.clear();
  in.ZH_ID = 77;
  in.房屋性质 = "住宅";
  in.备注 = "钥匙";
  in.税号 = "TAX9";
  ASSERT_EQ(押金收款保存(t.db(), in).状态, 押金过账状态::已记录);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = 77 AND FWXZ_DH = '住宅' AND 合同编号 IS NULL"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE ZH_ID = 77 AND 合同编号 IS NULL AND 备注 = '押金收款，钥匙' "
                  "AND 税号 = 'TAX9'"),
            1);
  // With no remark the fixed text stands alone, without the comma that joins 钥匙 to it above.
  EXPECT_EQ(押金收据备注(""), "押金收款");
}

// A payment method, drawer or payee list with nothing chosen, and an empty
// payer, are written as empty text on the rows and the receipt.
TEST_F(DepositReceiptPosting, EmptyListsAreWrittenAsEmptyText) {
  // QString() is a null string, not just an empty one. The queries compare with '', which is not
  // true for NULL in SQL, so a NULL written in any of these columns would fail the counts.
  新押金收款 in = deposit();
  in.付款人 = QString();
  in.收款方式 = QString();
  in.开票人 = QString();
  in.收款人 = QString();
  ASSERT_EQ(押金收款保存(t.db(), in).状态, 押金过账状态::已记录);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收款方式 = '' AND 收款人 = ''"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 付款人 = '' AND 开票人 = '' AND 收款人 = '' "
                  "AND 收款方式 = ''"),
            1);
}

TEST_F(DepositReceiptPosting, ARefusalLeavesNothing) {
  // change alters the input and meanwhile alters the database before the posting; either may be
  // null, and the loop then skips it.
  struct Case {
    const char* name;
    std::function<void(新押金收款&)> change;
    std::function<void()> meanwhile;
    押金过账状态 expected;
  };
  const std::vector<Case> cases = {
      {"a line without item code", [](新押金收款& in) { in.行[1].项目代号.clear(); }, nullptr, 押金过账状态::无项目代号},
      {"a line without account", [](新押金收款& in) { in.行[0].科目代号.clear(); }, nullptr, 押金过账状态::无项目代号},
      {"the number issued meanwhile", nullptr,
       [&] { t.db().exec("UPDATE 票据 SET 开票日期 = '2023-12-30 00:00:00' WHERE ID = ?", {receipt["0001"]}); },
       押金过账状态::票据号已使用},
      {"the number voided meanwhile", nullptr,
       [&] { t.db().exec("UPDATE 票据 SET 作废日期 = '2023-12-30 00:00:00' WHERE ID = ?", {receipt["0001"]}); },
       押金过账状态::票据号已使用},
  };
  for (const Case& c : cases) {
    // Frees the number again, since the date set by one case would otherwise make the next one
    // fail for the wrong reason.
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 作废日期 = NULL");
    t.db().exec("DELETE FROM 封帐");
    if (c.meanwhile) c.meanwhile();
    // Taken after meanwhile, because that step may itself date the receipt: for the number issued
    // meanwhile the count is already 1 before the posting, and must still be 1 after it.
    const qint64 before = written();
    新押金收款 in = deposit();
    if (c.change) c.change(in);
    const 押金过账结果 r = 押金收款保存(t.db(), in);
    EXPECT_EQ(r.状态, c.expected) << c.name;
    EXPECT_FALSE(r.消息.isEmpty()) << c.name;
    EXPECT_EQ(written(), before) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0) << c.name;
  }
}

// A statement the database refuses leaves nothing written; what the window
// shows is the error's number, a blank and its description.
TEST_F(DepositReceiptPosting, ADatabaseErrorIsToldByItsNumberAndDescription) {
  Database& db = t.db();
  // SQLite takes the refusal in the trigger's own body, whereas PostgreSQL needs a trigger
  // function created first.
  if (db.engine() == Engine::SQLite) {
    db.exec("CREATE TRIGGER 拒绝押金 BEFORE INSERT ON 票据开票数据 BEGIN SELECT RAISE(ABORT, '拒绝写入'); END");
  } else {
    db.exec("CREATE FUNCTION 拒绝押金() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '拒绝写入'; END $$ LANGUAGE plpgsql");
    db.exec("CREATE TRIGGER 拒绝押金 BEFORE INSERT ON 票据开票数据 FOR EACH ROW EXECUTE FUNCTION 拒绝押金()");
  }
  // The same refusal met directly gives the number and description to expect.
  int number = -1;
  QString description;
  try {
    db.exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号) VALUES ('X', 'X')");
  } catch (const DbError& e) {
    number = e.number();
    description = e.description();
  }
  // Makes sure the trigger really refused the direct insert; otherwise number and description
  // would be no measure for the posting's message.
  ASSERT_TRUE(description.contains("拒绝写入"));
  const qint64 before = written();
  const 押金过账结果 r = 押金收款保存(db, deposit());
  EXPECT_EQ(r.状态, 押金过账状态::数据库错误);
  // A number above 0 goes in front of the description with a blank; with any other the description
  // stands alone.
  EXPECT_EQ(r.消息, number > 0 ? QString::number(number) + " " + description : description);
  if (db.engine() == Engine::SQLite) {
    EXPECT_GT(number, 0) << "SQLite's refusal has a number to show";
  }
  EXPECT_EQ(written(), before);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  // The server's database outlives the test: the refusal goes with it.
  if (db.engine() == Engine::SQLite) {
    db.exec("DROP TRIGGER 拒绝押金");
  } else {
    // The trigger uses the function, so it has to be dropped first; PostgreSQL refuses to drop a
    // function still in use.
    db.exec("DROP TRIGGER 拒绝押金 ON 票据开票数据");
    db.exec("DROP FUNCTION 拒绝押金()");
  }
}

// A new deposit takes no notice of the month closing: a closed month (on and
// after the collection date) is posted all the same.
TEST_F(DepositReceiptPosting, AClosedMonthIsPostedAllTheSame) {
  for (const char* closed : {"2023-12-31 00:00:00", "2024-01-31 00:00:00"}) {
    // Clears the round before and frees number 0001, so that the counts of 2 rows and 1 receipt
    // belong to this closing date alone.
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL");
    t.db().exec("DELETE FROM 封帐");
    t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {QString(closed)});
    const 押金过账结果 r = 押金收款保存(t.db(), deposit());
    EXPECT_EQ(r.状态, 押金过账状态::已记录) << closed << r.消息.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 2) << closed;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND 开票日期 IS NOT NULL", {receipt["0001"]}), 1) << closed;
  }
}

TEST_F(DepositReceiptPosting, TwoWorkstationsOnOneNumber) {
  // The race may fall out differently each time, so it is run four times, each from empty tables
  // and a free number.
  for (int round = 0; round < 4; ++round) {
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL");
    QMutex lock;
    int saved = 0;
    // Both workstations post the same deposit on the database handed to them. The lock is taken
    // only after the posting and guards just the counter, so it does not put the two postings in
    // sequence.
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
      const 押金过账结果 r = 押金收款保存(db, deposit());
      QMutexLocker l(&lock);
      if (r.状态 == 押金过账状态::已记录) ++saved;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(saved, 1) << round;
    // Two rows are one deposit's two lines; four would mean that both workstations had posted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 2) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 2) << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}
