// Saving, numbering and deleting contracts that have not been submitted,
// and the texts built from the unit list and the lease term.
#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QThread>

#include "tests/support/books_check.h"
#include "tests/support/concurrent.h"
#include "contracts/contract_entry.h"
#include "contracts/tests/contract_fixture.h"
#include "property/unit_records.h"
#include "toolkit/settings/settings.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

// Calls the saving and deleting functions directly, without a window, and checks both the returned
// state and the rows left behind. Most tests build an input with entry(), pass it to saveNew() for
// a new contract or to 保存合同 with an ID for a change, and put competing contracts in place with
// contract(). Refusals come back as states that 保存拒绝信息 and 删除拒绝信息 turn into messages, while a
// failing statement throws DbError. Later tests run two connections at once to show that the
// checks and writes hold together, and the last ones cover plain text functions.
class ContractEntry : public ContractFixture {
 protected:
  // Automatic numbers are built from this row: the prefix HT, then the year, as in HT2024-000001.
  void SetUp() override {
    ContractFixture::SetUp();
    t.db().exec("INSERT INTO Temp_Type (TypeName, Character, Value) VALUES ('租赁合同', 'HT', '年份')");
  }
  // The spaces around the name and customer are there to show that saving trims them. The typed
  // number matters only when a save is not automatic. An empty unit list gives a contract that
  // lets nothing, which leaves the unit checks out of a test.
  static 合同录入 entry(std::vector<qint64> units) {
    合同录入 r;
    r.合同名称 = "  商铺租赁合同 ";
    r.合同编号 = "HT-手工-1";
    r.对方单位 = " 晴廊贸易 ";
    r.客户编号 = "K1";
    r.座落 = "[晴廊路88号A座]101";
    r.面积 = Money::parse("30.5");
    r.起租日期 = QDate(2024, 1, 1);
    r.终止日期 = QDate(2024, 12, 31);
    r.管理处代号 = "01";
    r.新单元 = std::move(units);
    return r;
  }
  // std::nullopt in place of an ID means a new contract. The date is fixed so that results do not
  // depend on the day the tests run.
  合同保存结果 saveNew(const 合同录入& r, bool automatic = true) {
    return 保存合同(t.db(), r, std::nullopt, automatic, QDate(2024, 3, 1));
  }
};

TEST_F(ContractEntry, AutomaticNumbersCountOverEveryContractAndStepOverTakenOnes) {
  const 合同保存结果 a = saveNew(entry({室A101}));
  ASSERT_EQ(a.状态, 合同保存状态::已保存);
  EXPECT_EQ(a.合同编号, "HT2024-000001");
  EXPECT_EQ(a.流水号, 1);
  // A typed contract holds the next number: it is stepped over.
  contract("HT2024-000002", 未提交, {});
  // Serials of other offices count too.
  合同录入 other = entry({室C101});
  other.管理处代号 = "02";
  const 合同保存结果 b = saveNew(other);
  EXPECT_EQ(b.合同编号, "HT2024-000003");
  // The stored serial follows the number actually given, 3, not the 2 that was stepped over.
  EXPECT_EQ(count("SELECT 流水号 FROM 合同信息 WHERE ID = ?", {b.ID}), 3);
  // Deleting the contract with the largest serial frees its number.
  ASSERT_EQ(删除合同(t.db(), b.ID, b.合同编号), 合同删除状态::已删除);
  // 室C101 can be let again because deleting b also removed its unit row.
  EXPECT_EQ(saveNew(entry({室C101})).合同编号, "HT2024-000003");
}

TEST_F(ContractEntry, ANewContractIsWrittenWithItsUnitsAndNullsForEmptyBoxes) {
  const 合同保存结果 s = saveNew(entry({室A101, 室A102}));
  ASSERT_EQ(s.状态, 合同保存状态::已保存);
  Query q = t.db().query("SELECT * FROM 合同信息 WHERE ID = ?", {s.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同名称"), "商铺租赁合同");
  EXPECT_EQ(q.text("对方单位"), "晴廊贸易");
  EXPECT_EQ(q.text("合同类型"), "01");
  EXPECT_EQ(q.text("区域代号"), "01");
  EXPECT_EQ(q.text("合同状态"), "未提交");
  EXPECT_EQ(Money::fromVariant(q.value("面积")).toString2(), "30.50");
  EXPECT_EQ(q.date("起租日期"), QDate(2024, 1, 1));
  EXPECT_EQ(q.date("终止日期"), QDate(2024, 12, 31));
  // Boxes that entry() leaves unset must be stored as NULL, not as empty text or zero, and a new
  // contract has no submission or signing date yet.
  for (const char* c : {"合同金额", "主要条款", "对方签约人", "签约人", "提交日期", "合同签订日期"})
    EXPECT_TRUE(q.isNull(QString::fromUtf8(c))) << c;
  ASSERT_EQ(s.单元行ID.size(), 2u);
  // Sorted by ID so that row i can be compared with the i-th unit passed in and with 单元行ID[i].
  Query u = t.db().query("SELECT ID, 单元ID, 起始日期, 终止日期 FROM 合同单元信息 WHERE 合同ID = ? ORDER BY ID", {s.ID});
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.integer("ID"), s.单元行ID[i]);
    EXPECT_EQ(u.integer("单元ID"), i == 0 ? 室A101 : 室A102);
    EXPECT_EQ(u.date("起始日期"), QDate(2024, 1, 1));
    // The end of the lease, 2024-12-31, is not copied to the unit row. An empty end date means the
    // unit stays held.
    EXPECT_TRUE(u.isNull("终止日期"));
  }
}

TEST_F(ContractEntry, RefusalsWriteNothing) {
  // This contract's unit row is the single one expected after each refusal. The second contract
  // holds the typed number and lets no unit, so each case meets one obstacle: the automatic save
  // ignores the typed number and gets as far as the unit check.
  contract("H-占用", 履行中, {室A102});
  contract("HT-手工-1", 审批中, {});
  struct Case {
    const char* what;
    合同录入 r;
    bool automatic;
    合同保存状态 expected;
    const char* message;
  } cases[] = {
      {"typed number taken", entry({室A101}), false, 合同保存状态::编号重复,
       "HT-手工-1编号的合同已经存在，请输入其他的合同编号"},
      {"unit let under another contract", entry({室A101, 室A102}), true, 合同保存状态::单元已出租,
       "您所选择的租赁单元中存在已经被租赁掉的单元，请核对！\r\n"
       "您重新进入房源选择，重新选择后再按确定按钮保存"},
  };
  const qint64 before = count("SELECT COUNT(*) FROM 合同信息");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const 合同保存结果 s = saveNew(c.r, c.automatic);
    EXPECT_EQ(s.状态, c.expected);
    EXPECT_EQ(保存拒绝信息(s), QString::fromUtf8(c.message));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), before);
    // In the second case 室A101 is free and comes first in the list, yet it must not be left behind
    // either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 1);
  }
  // A unit given back before the new lease starts can be let again.
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 单元ID = ?", {day(QDate(2023, 12, 31)), 室A102});
  EXPECT_EQ(saveNew(entry({室A101, 室A102})).状态, 合同保存状态::已保存);

  t.db().exec("DELETE FROM 合同类型 WHERE 合同类型 = '租赁合同'");
  // 室A103 is free and the number is automatic, so the missing type is the one thing left to
  // refuse.
  const 合同保存结果 s = saveNew(entry({室A103}));
  EXPECT_EQ(s.状态, 合同保存状态::无合同类型);
  EXPECT_EQ(保存拒绝信息(s), "合同类型设置中尚未设置“租赁合同”，无法新增合同！");
}

// An area or amount that is no number stops the save where the row would be
// written: a taken number or a let unit is named first, and nothing of a
// new or changed contract is written.
TEST_F(ContractEntry, AnAreaOrAmountThatIsNoNumberIsRefusedAfterTheOtherChecks) {
  contract("H-占用", 履行中, {室A102});
  contract("HT-手工-1", 审批中, {});
  // Works on a copy. A bad area loses its value as well as being flagged; for the amount the flag
  // is enough, since entry() sets no amount.
  const auto spoilt = [](合同录入 r, bool area) {
    if (area) {
      r.面积.reset();
      r.面积无效 = true;
    } else {
      r.合同金额无效 = true;
    }
    return r;
  };
  // The first two cases have two faults each and show which is reported: number or unit before
  // area or amount. The last two have a free unit and an automatic number, so the bad value itself
  // is reached.
  struct Case {
    const char* what;
    合同录入 r;
    bool automatic;
    合同保存状态 expected;
  } cases[] = {
      {"taken number before a bad amount", spoilt(entry({室A101}), false), false, 合同保存状态::编号重复},
      {"let unit before a bad area", spoilt(entry({室A102}), true), true, 合同保存状态::单元已出租},
      {"bad area", spoilt(entry({室A101}), true), true, 合同保存状态::面积无效},
      {"bad amount", spoilt(entry({室A101}), false), true, 合同保存状态::合同金额无效},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(saveNew(c.r, c.automatic).状态, c.expected);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 1);
  }
  EXPECT_EQ(保存拒绝信息({合同保存状态::面积无效}), "租赁面积不是有效的数值，请核对！");
  EXPECT_EQ(保存拒绝信息({合同保存状态::合同金额无效}), "合同金额不是有效的金额，请核对！");
  // A change with a bad amount leaves the stored contract as it was.
  const qint64 id = contract("H01", 未提交, {室A103});
  EXPECT_EQ(保存合同(t.db(), spoilt(entry({}), false), id, false, QDate(2024, 3, 1)).状态, 合同保存状态::合同金额无效);
  // The stored name is still the one contract() wrote; a save that went through would have made it
  // 商铺租赁合同.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE ID = ? AND 合同名称 = '房屋租赁合同'", {id}), 1);
}

// A unit row holds day D while its 起始日期 is empty or on or before D and
// its 终止日期 is empty or after D; a new lease from 2024-01-01 is refused
// while any day from then on is held.
TEST_F(ContractEntry, AUnitHeldOnADayFromTheLeaseStartOnIsNotLetAgain) {
  const qint64 other = contract("H-占用", 履行中, {});
  // The end date is the first day no longer held. A row ending 2024-01-02 still holds 2024-01-01
  // and blocks the lease, one ending 2024-01-01 last holds 2023-12-31 and does not, and one from
  // 2024-05-01 to 2024-05-01 holds nothing. A default QDate() stands for an empty column.
  struct Case {
    const char* what;
    QDate 起始, 终止;
    bool refused;
  } cases[] = {
      {"row with an empty end date", QDate(2023, 1, 1), QDate(), true},
      {"row ending after the new start", QDate(2023, 1, 1), QDate(2024, 1, 2), true},
      {"row ending long after the new start", QDate(2023, 1, 1), QDate(2025, 6, 30), true},
      {"row starting after the new start, no end", QDate(2024, 6, 1), QDate(), true},
      {"row without a start, ending after the new start", QDate(), QDate(2024, 3, 1), true},
      {"row ending the day before the new start", QDate(2023, 1, 1), QDate(2023, 12, 31), false},
      {"row ending on the new start (held only up to the day before)", QDate(2023, 1, 1), QDate(2024, 1, 1), false},
      {"row that holds no day at all", QDate(2024, 5, 1), QDate(2024, 5, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.db().exec("DELETE FROM 合同单元信息");
    // Contracts saved by earlier cases are removed, so a refused case can expect exactly one
    // contract, the other one.
    t.db().exec("DELETE FROM 合同信息 WHERE ID <> ?", {other});
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)",
                {other, 室A102, day(c.起始), day(c.终止)});
    // 室A101 is free in every case, so the outcome depends on the row of 室A102 alone, and a refusal
    // must hold back both units.
    const 合同保存结果 s = saveNew(entry({室A101, 室A102}));
    if (c.refused) {
      EXPECT_EQ(s.状态, 合同保存状态::单元已出租);
      EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 1);
      EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 1);
    } else {
      EXPECT_EQ(s.状态, 合同保存状态::已保存);
      EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {s.ID}), 2);
    }
  }
}

TEST_F(ContractEntry, AFailureHalfwayLeavesNoContractWithoutItsUnits) {
  // Only a unit row that cannot be written: the contract row written before
  // it in the same save must not stay.
  t.db().exec("CREATE UNIQUE INDEX test_one_row_per_unit ON 合同单元信息 (单元ID)");
  // The test database may outlive this test (PostgreSQL): the index goes.
  struct DropIndex {
    Database db;
    // Dropping the index in a destructor also covers a test that ends early.
    ~DropIndex() { db.exec("DROP INDEX test_one_row_per_unit"); }
  } drop{t.db()};
  // The first unit row fits the index and the second breaks it. By then the contract row and one
  // unit row are written, and both must be rolled back.
  EXPECT_THROW(saveNew(entry({室A101, 室A101})), DbError);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 0);
}

TEST_F(ContractEntry, AChangeRewritesTheEntryColumnsAndAddsOnlyNewUnits) {
  const qint64 id = contract("H01", 未提交, {室A101});
  t.db().exec("UPDATE 合同信息 SET 流水号 = 7 WHERE ID = ?", {id});
  合同录入 r = entry({室A102});
  // The number, office and serial are fixed when a contract is created.
  r.合同编号 = "H99";  // a changed number is not written
  r.管理处代号 = "02";
  r.合同金额 = Money::parse("1000");
  // Automatic numbering is switched on here, yet a change keeps H01 and serial 7: numbers are
  // given to new contracts only.
  const 合同保存结果 s = 保存合同(t.db(), r, id, true, QDate(2024, 3, 1));
  ASSERT_EQ(s.状态, 合同保存状态::已保存);
  EXPECT_EQ(s.ID, id);
  Query q = t.db().query("SELECT * FROM 合同信息 WHERE ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同编号"), "H01");
  EXPECT_EQ(q.text("区域代号"), "01");
  EXPECT_EQ(q.integer("流水号"), 7);
  EXPECT_EQ(q.text("合同状态"), "未提交");
  EXPECT_EQ(q.text("合同名称"), "商铺租赁合同");
  EXPECT_EQ(Money::fromVariant(q.value("合同金额")).toString2(), "1000.00");
  // 新单元 holds the units to add, not the full list: 室A101 is absent from it and keeps its row, and
  // 室A102 is added.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 2);
  // Saving again with no new unit writes no unit row and checks none.
  contract("H-占用", 履行中, {室A103});
  合同录入 again = entry({});
  EXPECT_EQ(保存合同(t.db(), again, id, false, QDate(2024, 3, 1)).状态, 合同保存状态::已保存);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 2);
}

TEST_F(ContractEntry, ChangesAndDeletesOfAContractNoLongerUnsubmittedAreRefused) {
  const Stage* stages[] = {&审批中, &审批通过, &履行中, &已中止};
  for (const Stage* stage : stages) {
    SCOPED_TRACE(stage->状态);
    // The screen showed it unsubmitted; another workstation moved it on.
    const qint64 id = contract(QString("S-") + stage->状态, 未提交, {室B101});
    // Status and dates are changed directly behind the caller's back; the ID and the unit row stay
    // as the screen knew them.
    t.db().exec("UPDATE 合同信息 SET 合同状态 = ?, 提交日期 = ?, 合同中止日期 = ? WHERE ID = ?",
                {QString(stage->状态), day(QDate(2024, 2, 1)), stage->中止 ? day(QDate(2024, 2, 2)) : day(QDate()),
                 id});
    const qint64 row = count("SELECT ID FROM 合同单元信息 WHERE 合同ID = ?", {id});
    const 合同保存结果 s = 保存合同(t.db(), entry({室A101}), id, false, QDate(2024, 3, 1));
    EXPECT_EQ(s.状态, 合同保存状态::合同状态已变);
    EXPECT_EQ(保存拒绝信息(s), "该合同已提交、中止、作废或已被删除，不能再修改！");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE ID = ? AND 合同名称 = '房屋租赁合同'", {id}), 1);
    // A save that went through would have added 室A101 as a second row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 1);
    const 合同删除状态 d = 删除合同(t.db(), id, QString("S-") + stage->状态);
    EXPECT_EQ(d, 合同删除状态::合同状态已变);
    EXPECT_EQ(删除拒绝信息(d), "该合同已提交、中止、作废或已被删除，不能删除！");
    // False means the contract is no longer a draft, so the caller must keep the row in its list.
    EXPECT_FALSE(删除合同单元行(t.db(), id, row));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 1);
    // The contract stays, as its delete was refused. Removing its unit row frees 室B101 for the
    // next stage.
    t.db().exec("DELETE FROM 合同单元信息 WHERE 合同ID = ?", {id});
  }
  // A voided draft, and one deleted meanwhile.
  const qint64 voided = contract("V1", 未提交, {});
  // The status text still reads 未提交, so the check has to look at 作废日期 as well.
  t.db().exec("UPDATE 合同信息 SET 作废日期 = ? WHERE ID = ?", {day(QDate(2024, 2, 1)), voided});
  EXPECT_EQ(保存合同(t.db(), entry({}), voided, false, QDate(2024, 3, 1)).状态, 合同保存状态::合同状态已变);
  // An ID that does not exist gives the same state as a contract that has moved on; the message
  // covers both.
  EXPECT_EQ(保存合同(t.db(), entry({}), 999999, false, QDate(2024, 3, 1)).状态, 合同保存状态::合同状态已变);
}

TEST_F(ContractEntry, DeleteTakesTheUnitRowsAndKeepsAttachmentsUnlessChargesAreSet) {
  const qint64 id = contract("H01", 未提交, {室A101, 室A102});
  const qint64 other = contract("H02", 未提交, {室A103});
  t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, 'a.pdf', ?, '文件')", {id, QByteArray("x")});
  // Charge standards refer to the contract by its number, not its ID, so this row blocks H02 and
  // leaves H01 free to go.
  t.db().exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号) VALUES ('H02', '01')");
  const 合同删除状态 refused = 删除合同(t.db(), other, "H02");
  EXPECT_EQ(refused, 合同删除状态::有收费标准);
  EXPECT_EQ(删除拒绝信息(refused), "已设置合同对应的收费标准。如需删除合同信息，请先删除对应的收费标准和应收帐款！");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {other}), 1);

  EXPECT_EQ(删除合同(t.db(), id, "H01"), 合同删除状态::已删除);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE ID = ?", {id}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 0);
  // The attachment row outlives its contract on purpose of the rule tested here: a delete takes
  // the contract and its unit rows.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 1);
}

TEST_F(ContractEntry, ASavedUnitRowOfADraftIsDeletedAtOnce) {
  const qint64 id = contract("H01", 未提交, {室A101, 室A102});
  const qint64 row = count("SELECT MIN(ID) FROM 合同单元信息 WHERE 合同ID = ?", {id});
  const qint64 other = contract("H02", 未提交, {室A103});
  // Not a row of that contract: nothing of either contract goes.
  EXPECT_TRUE(删除合同单元行(t.db(), other, row));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {other}), 1);
  EXPECT_TRUE(删除合同单元行(t.db(), id, row));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 1);
  // Gone already: nothing more to delete, and the draft may drop it.
  EXPECT_TRUE(删除合同单元行(t.db(), id, row));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 1);
}

TEST_F(ContractEntry, TwoWorkstationsNumberingAtOnceNeverShareANumber) {
  const ConnectionSpec target = t.connection();
  constexpr int kEach = 12;
  QStringList numbers, errors;
  QMutex lock;
  // Each side works on its own connection. The results are collected under the mutex, but the save
  // runs outside it, since holding the lock there would make the saves take turns and hide a
  // clash.
  errors << 同时运行(target, {"01", "02"}, [&](const Database& db, const QString& office) {
    for (int i = 0; i < kEach; ++i) {
      // Without units the two sides compete for numbers alone.
      合同录入 r = entry({});
      r.管理处代号 = office;
      const 合同保存结果 s = 保存合同(db, r, std::nullopt, true, QDate(2024, 3, 1));
      QMutexLocker l(&lock);
      if (s.状态 != 合同保存状态::已保存) errors << 保存拒绝信息(s);
      numbers << s.合同编号;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  numbers.removeDuplicates();
  EXPECT_EQ(numbers.size(), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 合同编号) FROM 合同信息"), 2 * kEach);
  // With 24 contracts and 24 different numbers, a largest serial of 24 shows that none was
  // skipped.
  EXPECT_EQ(count("SELECT MAX(流水号) FROM 合同信息"), 2 * kEach);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(ContractEntry, TwoWorkstationsLettingOneUnitAtOnceLetItOnce) {
  const ConnectionSpec target = t.connection();
  constexpr int kRounds = 6;
  // One unit per round. Both sides go through the list in the same order, so they meet at the same
  // unit.
  const std::vector<qint64> units = {室A101, 室A102, 室A103, 室B101, 室C101, unit(楼A, "104", "10")};
  std::atomic<int> saved{0}, refused{0};
  QStringList errors;
  QMutex lock;
  errors << 同时运行(target, {"01", "02"}, [&](const Database& db, const QString& office) {
    for (int i = 0; i < kRounds; ++i) {
      合同录入 r = entry({units[size_t(i)]});
      r.管理处代号 = office;
      const 合同保存结果 s = 保存合同(db, r, std::nullopt, true, QDate(2024, 3, 1));
      (s.状态 == 合同保存状态::已保存 ? saved : refused)++;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Which side wins a round is left open. Of the 12 attempts each unit must give one save and one
  // refusal, hence 6 and 6.
  EXPECT_EQ(saved.load(), kRounds);
  EXPECT_EQ(refused.load(), kRounds);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), kRounds);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 单元ID) FROM 合同单元信息"), kRounds);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(ContractEntry, AUnitEndedOrDeletedMeanwhileIsRefusedAndNothingIsWritten) {
  const qint64 ended = unit(楼A, "105", "10");
  // The unit ends on the very day the lease starts, which is already too early for the lease.
  t.db().exec("UPDATE 室表 SET 结束日期 = '2024-01-01 00:00:00' WHERE S_ID = ?", {ended});
  const qint64 gone = unit(楼A, "106", "10");
  // An empty text means the unit was deleted; otherwise the result would not equal "".
  ASSERT_EQ(property::删除单元(t.db(), gone), "");
  for (const qint64 u : {ended, gone}) {
    // The usable 室A101 comes first, so the zero counts below also show that it was not written on
    // its own.
    const 合同保存结果 s = 保存合同(t.db(), entry({室A101, u}), std::nullopt, true, QDate(2024, 3, 1));
    EXPECT_EQ(s.状态, 合同保存状态::单元已变更);
    EXPECT_FALSE(保存拒绝信息(s).isEmpty());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 0);
}

TEST_F(ContractEntry, AUnitDeletedWhileAContractLetsItIsEitherLetOrGone) {
  const ConnectionSpec target = t.connection();
  constexpr int kRounds = 8;
  std::vector<qint64> units;
  // New units that no contract has let yet, so a delete can succeed if it comes first.
  for (int i = 0; i < kRounds; ++i) units.push_back(unit(楼A, QString("9%1").arg(i), "10"));
  QStringList errors;
  errors << 同时运行(target, {"save", "delete"}, [&](const Database& db, const QString& side) {
    for (const qint64 u : units) {
      if (side == "save") {
        合同录入 r = entry({u});
        r.管理处代号 = "01";
        // The result is ignored because being saved and being refused are both valid here; the
        // rows are judged afterwards.
        保存合同(db, r, std::nullopt, true, QDate(2024, 3, 1));
      } else {
        property::删除单元(db, u);
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Every unit is either let under one contract line, or deleted without any.
  for (const qint64 u : units) {
    const qint64 kept = count("SELECT COUNT(*) FROM 室表 WHERE S_ID = ?", {u});
    const qint64 lines = count("SELECT COUNT(*) FROM 合同单元信息 WHERE 单元ID = ?", {u});
    // If the save came first, the unit and its line both remain, 1 and 1. If the delete came
    // first, both are gone, 0 and 0. A line without its unit or a unit with neither outcome shows
    // as a difference.
    EXPECT_EQ(lines, kept) << u;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 l WHERE NOT EXISTS (SELECT 1 FROM 室表 s WHERE s.S_ID = l.单元ID)"),
            0);
  EXPECT_BOOKS_BALANCE(t.db());
}

// The building is written in brackets where it differs from the row before, so A, B, A gives [A]
// twice, and an empty building gets no brackets. For the area the number at the start of each text
// is added: 12.5平方米 counts 12.5, while 约 and an empty text count 0.
TEST(ContractEntryTexts, SituationAndAreaFromTheUnitList) {
  struct Case {
    std::vector<单元列表项> rows;
    const char* situation;
    const char* area;
  } cases[] = {
      {{{"A", "101", "50"}, {"A", "102", "60.5"}, {"B", "201", "30"}}, "[A]101，102，[B]201", "140.5"},
      {{{"A", "101", "1"}, {"B", "201", "2"}, {"A", "102", "3"}}, "[A]101，[B]201，[A]102", "6"},
      {{{"", "101", "12.5平方米"}, {"", "102", "约"}, {"C", "1", ""}}, "101，102，[C]1", "12.5"},
      {{}, "", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(座落文本(c.rows), QString::fromUtf8(c.situation));
    EXPECT_EQ(面积合计(c.rows).toPlainString(), QString::fromUtf8(c.area));
  }
}

// Both end days count, so the result is the difference plus one: the same day gives 1, and 05-05
// to 05-01 gives -4 + 1 = -3. Several ways of writing a date are read, but an empty one or a day
// that does not exist, such as 2024-02-30, gives no label at all.
TEST(ContractEntryTexts, DaysOfTheLeaseTerm) {
  struct Case {
    const char *from, *to;
    std::optional<QString> label;
  } cases[] = {
      {"2024-01-01", "2024-12-31", QString("共承租 366 天")},
      {"2024-05-05", "2024-05-05", QString("共承租 1 天")},
      {"2024-05-05", "2024-05-04", QString("共承租 0 天")},
      {"2024-05-05", "2024-05-01", QString("共承租 -3 天")},
      {"2024/1/1", "20240131", QString("共承租 31 天")},
      {"2024-02-30", "2024-12-31", std::nullopt},
      {"", "2024-12-31", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(承租天数文本(c.from, c.to), c.label) << c.from << " " << c.to;
}

// Six digits is a minimum width: 1 is padded with zeros, and 1234567 keeps all seven digits.
TEST(ContractEntryTexts, AutomaticNumberHasSixDigitsOrMore) {
  EXPECT_EQ(合同自动编号("HT2024", 1), "HT2024-000001");
  EXPECT_EQ(合同自动编号("HT", 1234567), "HT-1234567");
}

TEST(ContractClauseTemplate, SavedTextComesBackLineByLine) {
  // Starts without a template, because a missing file must read as empty text.
  QFile::remove(settings::dataPath("主要条款.TXT"));
  EXPECT_EQ(读取条款模板(), "");
  ASSERT_TRUE(保存条款模板("第一条 租期\n第二条 租金"));
  EXPECT_EQ(读取条款模板(), "第一条 租期\n第二条 租金");
  // A template written on the older workstations: GBK with CR LF.
  QFile f(settings::dataPath("主要条款.TXT"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(textfile::encodeGbk("一、押金\r\n二、物业费\r\n"));
  f.close();
  // CR LF becomes a plain line feed, and the line end after the last line is dropped.
  EXPECT_EQ(读取条款模板(), "一、押金\n二、物业费");
  // The file lies in the shared data folder, so it is removed for the tests that follow.
  QFile::remove(settings::dataPath("主要条款.TXT"));
}

}  // namespace
