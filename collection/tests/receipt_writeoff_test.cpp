// Fixed-value receipts written off to a payer, and the book that holds a
// typed receipt number.
#include <QMutex>
#include <gtest/gtest.h>

#include "tests/support/books_check.h"
#include "collection/receipt_writeoff.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/concurrent.h"

using namespace collection;
using posting_fixture::PostingFixture;

namespace {

// Runs the write-off of fixed-value receipts and the search for a typed receipt number against
// database rows that the fixtures prepare. A write-off test builds a request, which reads the free
// receipts of book DE1 at that moment, hands it to 定额票据销账 and then reads 票据 and 票据开票数据 back to
// compare them with the reported state. Because the request keeps the list it was built with, some
// tests change the rows between building and writing off to make that list stale. The locator
// tests further down add books of two types and ask 定位票据 which of the offered ones holds a number
// and whether it is free there.
class FixedValue : public PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    // ids follows the order of the numbers, so D0001 is ids[0] and D0005 is ids[4]; the tests
    // index it on that basis.
    for (const char* n : {"D0001", "D0002", "D0003", "D0004", "D0005"}) ids << number("DE1", n);
    t.db().exec("UPDATE 票据 SET 金额 = 10 WHERE 入库单编号 = 'DE1'");
    // D0003 was issued before.
    t.db().exec("UPDATE 票据 SET 开票日期 = '2026-01-02 00:00:00' WHERE 入库单编号 = 'DE1' AND 票据编号 = 'D0003'");
  }
  // The list of free receipts is read here, not at the write-off, so any change to the rows that a
  // test wants listed must come before this call. The count is text, which lets tests pass input
  // that is no number. Inside this method the parameter hides the fixture's count() query helper.
  定额销账请求 request(const QString& count) {
    定额销账请求 r;
    r.部门编号 = "D01";
    r.管理处 = "01";
    r.入库单编号 = "DE1";
    r.面值 = 10;
    r.张数 = count;
    QString unit;
    r.票据 = 定额票据号(t.db(), "DE1", &unit);
    收费项目税控信息 item;
    item.DH = "02";
    item.XM = "物业管理费";
    item.对应科目 = "6002";
    // The rate is given in percent; the written line is expected to hold it as a fraction, 0.06.
    item.税率 = Money::fromInt(6);
    item.应税科目 = "222102";
    r.项目 = item;
    r.收款日期 = QDate(2026, 3, 10);
    // One day before 收款日期, so that a mix-up of the two date columns shows in the read-back.
    r.开票日期 = QDate(2026, 3, 9);
    r.付款人 = "星河公司";
    r.开票人 = "张明";
    r.收款人 = "赵敏";
    r.收款方式 = "现金";
    r.付款人链接 = 付款人种类::合同;
    r.付款人ID = "HT1";
    return r;
  }
  // D0003 is issued in SetUp, so the count is 1 before any write-off. Voided receipts count too if
  // they carry a 开票日期.
  qint64 issued() { return count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DE1' AND 开票日期 IS NOT NULL"); }
  QList<qint64> ids;
};

TEST_F(FixedValue, TheListHoldsTheBooksReceiptsNotYetIssued) {
  QString unit;
  const std::vector<列表项> list = 定额票据号(t.db(), "DE1", &unit);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], (列表项{"D0001", ids[0]}));
  // With D0003 left out, the fourth entry is the fifth receipt, hence list[3] against ids[4].
  EXPECT_EQ(list[3], (列表项{"D0005", ids[4]}));
  EXPECT_EQ(Money::parseOrZero(unit).toString2(), "10.00");
  EXPECT_TRUE(定额票据号(t.db(), "NOPE", &unit).empty());
  // The same variable held the face value of DE1 from the call above, so this also shows that an
  // unknown book overwrites it.
  EXPECT_EQ(unit, "0");
}

TEST_F(FixedValue, RefusedCountsWriteNothing) {
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D09', '2026-12-31 00:00:00')");  // not ours
  struct Case {
    const char* count;
    定额销账状态 state;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"0", 定额销账状态::张数无效, "请输入核销的票据数量"},
      {"", 定额销账状态::张数无效, "请输入核销的票据数量"},
      {"张", 定额销账状态::张数无效, "请输入核销的票据数量"},
      {"-2", 定额销账状态::张数无效, "请输入核销的票据数量"},
      {"1.5", 定额销账状态::张数无效, "请输入核销的票据数量"},
      {"5", 定额销账状态::票据不够, "票据剩余不够，不能核销"},
  };
  // Four receipts are free, so 5 is the case that runs short; 1.5 is refused rather than cut to 1.
  for (const Case& c : cases) {
    const 定额销账结果 r = 定额票据销账(t.db(), request(c.count));
    EXPECT_EQ(r.状态, c.state) << c.count;
    EXPECT_EQ(r.消息, c.message) << c.count;
  }
  定额销账请求 noItem = request("1");
  noItem.项目.reset();
  EXPECT_EQ(定额票据销账(t.db(), noItem).消息, "没有选择项目");
  // This closing is for D01, the department of the request. It comes last because it would stand
  // in the way of the cases above.
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-03-10 00:00:00')");
  const 定额销账结果 closed = 定额票据销账(t.db(), request("2"));
  EXPECT_EQ(closed.状态, 定额销账状态::已封帐);
  EXPECT_EQ(closed.消息, "该月已封帐,不能收款!");
  // The one issued receipt is D0003 from SetUp.
  EXPECT_EQ(issued(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

TEST_F(FixedValue, TheFirstFreeReceiptsAreWrittenOffWithTaxPerReceipt) {
  // The count is taken from the number the text begins with, so the unit typed after it does no
  // harm.
  const 定额销账结果 r = 定额票据销账(t.db(), request("2 张"));
  ASSERT_EQ(r.状态, 定额销账状态::已销账) << r.消息.toStdString();
  EXPECT_EQ(r.张数, 2);
  Query q = t.db().query(
      "SELECT 票据编号, 开票部门编号, 管理处, 开票日期, 收款日期, 付款人, 开票人, 收款人, 收款方式, 金额, 税额, 合同编号 "
      "FROM 票据 WHERE 入库单编号 = 'DE1' AND 开票日期 >= '2026-03-01' ORDER BY 票据编号");
  QStringList numbers;
  while (q.next()) {
    numbers << q.text("票据编号");
    EXPECT_EQ(q.text("开票部门编号"), "D01");
    EXPECT_EQ(q.text("管理处"), "01");
    EXPECT_EQ(q.date("开票日期"), QDate(2026, 3, 9));
    EXPECT_EQ(q.date("收款日期"), QDate(2026, 3, 10));
    EXPECT_EQ(q.text("付款人"), "星河公司");
    EXPECT_EQ(q.text("开票人"), "张明");
    EXPECT_EQ(q.text("收款人"), "赵敏");
    EXPECT_EQ(q.text("收款方式"), "现金");
    EXPECT_EQ(q.money("金额").toString2(), "10.00");
    EXPECT_EQ(q.money("税额").toString2(), "0.57");  // 10 × 0.06 / 1.06
    EXPECT_EQ(q.text("合同编号"), "HT1");
  }
  EXPECT_EQ(numbers, QStringList({"D0001", "D0002"}));
  Query l = t.db().query(
      "SELECT 票据编号, 入库单编号, 票据ID, 项目, 摘要, 金额, 税率, 税额, 科目代号, 收费项目代号, 应税科目, 非日常, 数量 "
      "FROM 票据开票数据 ORDER BY 票据编号");
  int lines = 0;
  while (l.next()) {
    // Both the rows and ids are in number order, and the two receipts written are the first two of
    // the book, so the line counter serves as the index.
    EXPECT_EQ(l.value("票据ID").toLongLong(), ids[lines]);
    EXPECT_EQ(l.text("入库单编号"), "DE1");
    EXPECT_EQ(l.text("项目"), "物业管理费");
    EXPECT_TRUE(l.isNull("摘要"));
    EXPECT_EQ(l.money("金额").toString2(), "10.00");
    EXPECT_EQ(l.money("税率").toString2(), "0.06");
    EXPECT_EQ(l.money("税额").toString2(), "0.57");
    EXPECT_EQ(l.text("科目代号"), "6002");
    EXPECT_EQ(l.text("收费项目代号"), "02");
    EXPECT_EQ(l.text("应税科目"), "222102");
    EXPECT_EQ(l.integer("非日常"), 1);
    EXPECT_TRUE(l.isNull("数量"));
    ++lines;
  }
  EXPECT_EQ(lines, 2);
  // An empty payer is written as no payer; no office leaves 管理处 alone.
  定额销账请求 next = request("2");
  next.付款人.clear();
  next.管理处.clear();
  next.摘要 = "押金条";
  // This request was built after the first run, so its list holds only D0004 and D0005. With D0003
  // from SetUp and the two of the first run, all five are then issued.
  ASSERT_EQ(定额票据销账(t.db(), next).状态, 定额销账状态::已销账);
  EXPECT_TRUE(t.db().scalar("SELECT 付款人 FROM 票据 WHERE 入库单编号 = 'DE1' AND 票据编号 = 'D0004'").isNull());
  EXPECT_TRUE(t.db().scalar("SELECT 管理处 FROM 票据 WHERE 入库单编号 = 'DE1' AND 票据编号 = 'D0004'").isNull());
  EXPECT_EQ(t.db().scalar("SELECT 摘要 FROM 票据开票数据 WHERE 票据编号 = 'D0005'").toString(), "押金条");
  EXPECT_EQ(issued(), 5);
}

TEST_F(FixedValue, AnItemWithoutTaxSettingsAndEmptyStaffListsWriteEmptyTexts) {
  // Office 02 keeps no invoice-item settings: the item has rate 0 and no tax
  // account; neither staff list has an entry.
  const std::vector<收费项目税控信息> items = 收费项目税控列表(t.db(), "02");
  // The "02" here is the code of the item; the one in the line above is the office.
  const 收费项目税控信息 item = 查找税控信息(items, "02");
  ASSERT_EQ(item.XM, "物业管理费");
  定额销账请求 r = request("1");
  r.项目 = item;
  // Null strings on purpose: the staff columns must receive empty text, unlike an empty payer,
  // which is stored as NULL.
  r.开票人 = QString();
  r.收款人 = QString();
  ASSERT_EQ(定额票据销账(t.db(), r).状态, 定额销账状态::已销账);
  Query l = t.db().query("SELECT 税率, 税额, 应税科目, 收费项目代号 FROM 票据开票数据 WHERE 票据编号 = 'D0001'");
  ASSERT_TRUE(l.next());
  EXPECT_EQ(l.money("税率").toString2(), "0.00");
  EXPECT_EQ(l.money("税额").toString2(), "0.00");
  EXPECT_FALSE(l.isNull("应税科目"));  // empty text, not NULL
  EXPECT_EQ(l.text("应税科目"), "");
  EXPECT_EQ(l.text("收费项目代号"), "02");
  Query p = t.db().query("SELECT 开票人, 收款人, 税额 FROM 票据 WHERE 入库单编号 = 'DE1' AND 票据编号 = 'D0001'");
  ASSERT_TRUE(p.next());
  EXPECT_FALSE(p.isNull("开票人"));
  EXPECT_FALSE(p.isNull("收款人"));
  EXPECT_EQ(p.money("税额").toString2(), "0.00");
}

TEST_F(FixedValue, AReceiptIssuedMeanwhileRefusesTheWholeRun) {
  const 定额销账请求 r = request("3");  // D0001, D0002, D0004 as listed
  t.db().exec("UPDATE 票据 SET 开票日期 = '2026-03-01 00:00:00' WHERE 入库单编号 = 'DE1' AND 票据编号 = 'D0004'");
  const 定额销账结果 done = 定额票据销账(t.db(), r);
  EXPECT_EQ(done.状态, 定额销账状态::票据已使用);
  EXPECT_EQ(done.消息, "票据【D0004】已被使用，本次核销未记录，请重新选择票据簿！");
  // D0001 and D0002 were still free when the run was refused, so their staying blank shows that no
  // part of a refused run is kept.
  EXPECT_EQ(issued(), 2);  // D0003 and D0004, nothing of this run
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

TEST_F(FixedValue, AVoidedBlankReceiptIsNeitherListedNorWrittenOff) {
  // The register voids blank D0002 (it stays without 开票日期, with 作废日期).
  t.db().exec("UPDATE 票据 SET 作废日期 = '2026-03-01 00:00:00', 作废人 = '张明' "
              "WHERE 入库单编号 = 'DE1' AND 票据编号 = 'D0002'");
  QString unit;
  QStringList listed;
  for (const 列表项& e : 定额票据号(t.db(), "DE1", &unit)) listed << e.文本;
  EXPECT_EQ(listed, QStringList({"D0001", "D0004", "D0005"}));
  // With D0002 voided, the two receipts taken are D0001 and D0004.
  const 定额销账结果 r = 定额票据销账(t.db(), request("2"));
  ASSERT_EQ(r.状态, 定额销账状态::已销账) << r.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DE1' AND 开票日期 IS NOT NULL AND 作废日期 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = 'D0002'"), 0);

  // Listed while blank, voided before the write-off: the run is refused whole.
  t.db().exec("UPDATE 票据 SET 开票日期 = NULL WHERE 入库单编号 = 'DE1' AND 票据编号 <> 'D0003'");
  // Clears the lines of the first half, so that the zero count at the end speaks for the refused
  // run alone.
  t.db().exec("DELETE FROM 票据开票数据");
  t.db().exec("UPDATE 票据 SET 作废日期 = NULL WHERE 入库单编号 = 'DE1'");
  // Must follow the reset above and precede the voiding below; otherwise D0002 would not be in the
  // list.
  const 定额销账请求 listedFirst = request("2");  // D0001, D0002
  t.db().exec("UPDATE 票据 SET 作废日期 = '2026-03-01 00:00:00' WHERE 入库单编号 = 'DE1' AND 票据编号 = 'D0002'");
  const 定额销账结果 late = 定额票据销账(t.db(), listedFirst);
  EXPECT_EQ(late.状态, 定额销账状态::票据已使用);
  EXPECT_EQ(late.消息, "票据【D0002】已被使用，本次核销未记录，请重新选择票据簿！");
  EXPECT_EQ(issued(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

TEST_F(FixedValue, TwoWorkstationsWritingOffTheSameReceipts) {
  for (int round = 0; round < 3; ++round) {
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL WHERE 入库单编号 = 'DE1' AND 票据编号 <> 'D0003'");
    t.db().exec("DELETE FROM 票据开票数据");
    // Built once per round after the reset and shared by both workstations, so that both go for
    // D0001 and D0002.
    const 定额销账请求 r = request("2");
    // The lambda runs for both workstations at once, so the counters are changed only under this
    // lock.
    QMutex lock;
    int written = 0, refused = 0;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
      const 定额销账结果 done = 定额票据销账(db, r);
      QMutexLocker l(&lock);
      if (done.状态 == 定额销账状态::已销账) ++written;
      else if (done.状态 == 定额销账状态::票据已使用) ++refused;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // One run must win and the other must be told the receipts are used. Any other state raises
    // neither counter and so fails one of these two checks.
    EXPECT_EQ(written, 1) << round;
    EXPECT_EQ(refused, 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 2) << round;
    // Two lines with two different ids: each receipt was written once, not one of them twice.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT 票据ID) FROM 票据开票数据"), 2) << round;
    EXPECT_EQ(issued(), 3) << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

// ---- the locator ----------------------------------------------------------------------------

class Locator : public PostingFixture {
 protected:
  // Type 04 is inserted before book FP1, which uses it. Number 0001 is put in a second offered
  // book on purpose, to test which book is chosen.
  void SetUp() override {
    PostingFixture::SetUp();
    db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('04', '发票', 0)");
    book("RK4", "03", "LY1", "D01", {}, {});
    book("FP1", "04", "LY1", "D01", {}, {});
    number("RK9", "0007");
    number("RK4", "0001");  // also in RK1 and RK9
    number("FP1", "0008");
  }
  Database& db() { return t.db(); }
  // The order matters: among books where the number is free, the first one here is expected. FP1
  // is left out so that a number can exist in a book that is not offered.
  const QStringList offered{"RK1", "RK4", "RK9"};
};

TEST_F(Locator, FindsTheBookOfATypedNumber) {
  struct Case {
    const char* number;
    const char* type;
    // No value means that no offered book of the type holds the number; a value with 可用 false
    // means that it was found but is issued or voided.
    std::optional<票据位置> want;
  };
  const std::vector<Case> cases = {
      {"0001", "03", 票据位置{"RK1", true}},   // free in several books: the first offered
      {" 0007 ", "03", 票据位置{"RK9", true}},  // a book shared with the department, blanks dropped
      {"0002", "03", 票据位置{"RK1", false}},  // issued
      {"0003", "03", 票据位置{"RK1", false}},  // voided
      {"0008", "03", std::nullopt},            // only in a book of another type
      {"0008", "04", std::nullopt},            // its book is not offered
      {"9999", "03", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<票据位置> got = 定位票据(db(), c.number, c.type, offered);
    // An ASSERT, because the lines below read c.want whenever got has a value.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.number;
    if (!got) continue;
    EXPECT_EQ(got->入库单编号, c.want->入库单编号) << c.number;
    EXPECT_EQ(got->可用, c.want->可用) << c.number;
  }
  // No book offered: none holds it.
  EXPECT_FALSE(定位票据(db(), "0001", "03", {}));
  // Issued in the first offered book, free in another: the free one.
  db().exec("UPDATE 票据 SET 开票日期 = '2026-01-05 00:00:00' WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  // A used number in RK1 must not end the search: RK4 comes next in the offered order and still
  // has 0001 free.
  const std::optional<票据位置> other = 定位票据(db(), "0001", "03", offered);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->入库单编号, "RK4");
  EXPECT_TRUE(other->可用);
}

}  // namespace
