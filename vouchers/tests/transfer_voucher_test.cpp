// Transfer vouchers, hand-in, voiding and the voucher list.
#include <mutex>

#include "tests/support/books_check.h"
#include "tests/support/concurrent.h"
#include "vouchers/tests/voucher_fixture.h"

using namespace vouchers;

namespace {

// Base data for the tests here: contract HT1 lies in area 01 and HT9 in area 02, while the drafts
// are built for department D01. Rows hung on HT9 or on office 02 are therefore the ones expected
// to stay out.
class Transfer : public VoucherFixture {
 protected:
  void SetUp() override {
    VoucherFixture::SetUp();
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('HT1', '01')");
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('HT9', '02')");
  }
  // Owner and customer are QVariant so that a case can store NULL with {} or a blank customer
  // number with "", two inputs the tests try separately. The office defaults to 01, the one D01 is
  // expected to take.
  qint64 parking(const QVariant& owner, const QVariant& customer, const QString& office = "01") {
    return db.insert("INSERT INTO 车位申请登记表 (管理处, ZH_ID, 客户编号) VALUES (?, ?, ?)", {office, owner, customer},
                     "登记ID");
  }
  // The row is tied to its registration by DJ_ID alone and carries no contract or owner number, so
  // office, owner and customer can only be found through the registration. The item is fixed at
  // 01.
  qint64 parkingRow(qint64 registration, const QString& month, const QString& amount, const QString& paid) {
    return db.insert("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, '01', ?, ?, ?)",
                     {registration, month, amount, dt(paid)}, "ZJ_ID");
  }
  // Flattens all pages into one list of "summary|account|side and amount". Line order is compared
  // but page breaks are not. A side is printed when it is present, whatever its value, so a zero
  // debit shows as 借0.00 and an absent one as nothing.
  static std::vector<QString> texts(const 转帐凭证草稿& v) {
    std::vector<QString> out;
    for (const auto& p : v.页)
      for (const auto& l : p)
        out.push_back(l.摘要 + "|" + l.科目代号 + "|" + (l.借方 ? "借" + l.借方->toString2() : "") +
                      (l.贷方 ? "贷" + l.贷方->toString2() : ""));
    return out;
  }
};

}  // namespace

// All the rows stand in the table together before a single build, so each excluded row is tested
// beside the taken ones. Every row that must stay out is worth 7, an amount no taken row has, so
// one slipping in would also shift the totals.
TEST_F(Transfer, WhichRowsAMonthMovesIntoIncome) {
  struct Case {
    const char* name;
    // The insert is deferred: building the case table writes nothing, and each row comes into
    // being when the loop below calls make().
    std::function<qint64()> make;
    bool taken;
  };
  const std::vector<Case> cases{
      {"paid in an earlier month of the year", [&] { return receivable("202403", "100", {}, {}, "2024-02-10"); }, true},
      {"paid in an earlier year", [&] { return receivable("202403", "40", {}, {}, "2023-12-31"); }, true},
      {"paid in the month itself", [&] { return receivable("202403", "7", {}, {}, "2024-03-01"); }, false},
      {"unpaid", [&] { return receivable("202403", "7", {}, {}, ""); }, false},
      {"billed for another month", [&] { return receivable("202404", "7", {}, {}, "2024-02-10"); }, false},
      {"already stamped",
       [&] {
         // The row qualifies in every other respect, so the existing stamp is the only reason it
         // can be left out.
         const qint64 id = receivable("202403", "7", {}, {}, "2024-02-10");
         db.exec("UPDATE WYZJ SET 凭证号码 = 'C202402000001' WHERE ZJ_ID = ?", {id});
         return id;
       },
       false},
      {"an item not booked in advance", [&] { return receivable("202403", "7", {}, {}, "2024-02-10", "02"); }, false},
      {"another office's contract", [&] { return receivable("202403", "7", {}, {}, "2024-02-10", "01", "HT9"); },
       false},
      {"parking of nobody's", [&] { return parkingRow(parking({}, {}), "202403", "30", "2024-01-05"); }, true},
      {"parking of an owner", [&] { return parkingRow(parking(7, {}), "202403", "7", "2024-01-05"); }, false},
      {"parking of a customer", [&] { return parkingRow(parking({}, "KH1"), "202403", "7", "2024-01-05"); }, false},
      {"parking whose customer number is blank",
       [&] { return parkingRow(parking({}, ""), "202403", "5", "2024-01-05"); }, true},
      {"parking of another office", [&] { return parkingRow(parking({}, {}, "02"), "202403", "7", "2024-01-05"); },
       false},
  };
  std::set<qint64> expected;
  std::vector<qint64> all;
  for (const Case& c : cases) {
    // IDs are kept in case order, so all[i] belongs to cases[i] when the stamps are checked after
    // the save.
    const qint64 id = c.make();
    all.push_back(id);
    if (c.taken) expected.insert(id);
  }
  // The date only picks the month. The row paid on 1 March stays out although that is before the
  // 20th, because a payment must fall before the month being moved.
  const 转帐凭证草稿 v = 生成转帐凭证(db, "D01", QDate(2024, 3, 20));
  EXPECT_EQ(std::set<qint64>(v.应收ID.begin(), v.应收ID.end()), expected);
  // Earlier years come first, as a pair of their own: 40 paid in 2023. This year's pair sums the
  // contract row and the two parking rows, 100 + 30 + 5 = 135.
  EXPECT_EQ(texts(v), (std::vector<QString>{"历年预收物业费款|2203|借40.00", "收入物业费|6001|贷40.00",
                                            "今年预收物业费款|2203|借135.00", "收入物业费|6001|贷135.00"}));
  EXPECT_EQ(v.合计.toString2(), "175.00");

  const 保存结果 s = 保存转帐凭证(db, v, clerk());
  EXPECT_EQ(s.凭证编号, "C202403000001");
  // The row stamped beforehand still holds C202402000001, which differs from the new number and so
  // counts as not taken.
  for (size_t i = 0; i < cases.size(); ++i) {
    const QString stamp = dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {all[i]}));
    EXPECT_EQ(stamp == s.凭证编号, cases[i].taken) << cases[i].name;
  }
  Query h = db.query("SELECT 收款方式, 金额, 借方金额, 转帐, 预算转账 FROM 收入凭证 WHERE ID = ?", {s.ID});
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.text("收款方式"), "");
  // The payment method has to be stored as a blank string and not as NULL, since a voucher whose
  // method is NULL is left out of the voucher list (see I8 in ListFiltersAndStates).
  EXPECT_FALSE(h.isNull("收款方式"));
  EXPECT_EQ(h.money("借方金额").toString2(), "175.00");
  EXPECT_EQ(h.integer("转帐"), 1);
  EXPECT_EQ(h.integer("预算转账"), 0);
  EXPECT_EQ(count("收入凭证明细"), 4);
  // Nothing is left for the month.
  EXPECT_TRUE(生成转帐凭证(db, "D01", QDate(2024, 3, 1)).空());
}

// The split between this year and earlier years follows the calendar year of the payment, not its
// distance from the month: twelve days before January is already an earlier year. With nothing
// paid this year, no second pair appears.
TEST_F(Transfer, JanuaryTakesDecemberAsAnEarlierYear) {
  receivable("202401", "25", {}, {}, "2023-12-20");
  const 转帐凭证草稿 v = 生成转帐凭证(db, "D01", QDate(2024, 1, 5));
  EXPECT_EQ(texts(v), (std::vector<QString>{"历年预收物业费款|2203|借25.00", "收入物业费|6001|贷25.00"}));
}

TEST_F(Transfer, ANumberAlreadyTakenMovesTheSerialOnInTheTransferMonth) {
  receivable("202403", "100", {}, {}, "2024-02-10");
  // The highest stored serial is 41, on a voucher of another department, month and letter. The
  // next would be 42, but C202403000042 exists without a 流水号, so the save has to step on to 43.
  db.exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 收款方式, 流水号) VALUES ('I202402000041', 'D09', '', 41)");
  db.exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 收款方式) VALUES ('C202403000042', 'D09', '')");
  const 转帐凭证草稿 v = 生成转帐凭证(db, "D01", QDate(2024, 3, 1));
  // The clerk's clock says 2 April while the draft is for March. The number still carries 202403,
  // so its month comes from the draft and not from the time of saving.
  const 保存结果 s = 保存转帐凭证(db, v, {"D01", "张明", QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
  EXPECT_EQ(s.凭证编号, "C202403000043");
  // The serial stored is the one finally used, so that the next voucher counts on from 43.
  EXPECT_EQ(db.scalar("SELECT 流水号 FROM 收入凭证 WHERE ID = ?", {s.ID}).toLongLong(), 43);
}

// The draft carries the IDs of the rows it summed, and the save stamps exactly those. Had it
// selected the rows again, the late one would be marked as moved while its 55 stood in no line.
TEST_F(Transfer, ASaveStampsOnlyTheRowsBehindItsLines) {
  const qint64 a = receivable("202403", "100", {}, {}, "2024-02-10");
  const 转帐凭证草稿 v = 生成转帐凭证(db, "D01", QDate(2024, 3, 1));
  // A row that qualifies only after the build is not taken by the save.
  const qint64 late = receivable("202403", "55", {}, {}, "2024-02-11");
  const 保存结果 s = 保存转帐凭证(db, v, clerk());
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {a})), s.凭证编号);
  EXPECT_TRUE(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {late}).isNull());
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 金额 FROM 收入凭证 WHERE ID = ?", {s.ID})).toDouble(), 100.0);
}

// One row lost to another voucher is enough to refuse the save with 已被占用. Neither a head nor lines
// may remain, as the amounts of the draft no longer match the rows that are free.
TEST_F(Transfer, ARowTakenMeanwhileRefusesTheWholeSave) {
  const qint64 a = receivable("202403", "100", {}, {}, "2024-02-10");
  const 转帐凭证草稿 v = 生成转帐凭证(db, "D01", QDate(2024, 3, 1));
  db.exec("UPDATE WYZJ SET 凭证号码 = 'C202403000009' WHERE ZJ_ID = ?", {a});
  EXPECT_THROW(保存转帐凭证(db, v, clerk()), 已被占用);
  EXPECT_EQ(count("收入凭证"), 0);
  EXPECT_EQ(count("收入凭证明细"), 0);
}

TEST_F(Transfer, VoidingEachKindFreesItsStampsOnly) {
  const qint64 row = receivable("202403", "100", {}, {}, "2024-02-10");
  const 保存结果 t = 保存转帐凭证(db, 生成转帐凭证(db, "D01", QDate(2024, 3, 1)), clerk());
  R x;
  x.no = "0500";
  x.issued = x.collected = "2024-03-10";
  // The refund gives this receipt a third stamp; a receipt that is only issued and collected gets
  // two, as in AVoucherHandedInElsewhereIsNotVoided.
  x.refunded = "2024-03-11";
  const qint64 rc = receipt(x);
  x.no = "0501";
  x.refunded.clear();
  const qint64 other = receipt(x);
  // The other receipt is on an earlier voucher that stays.
  db.exec("UPDATE 票据 SET 收款凭证编号 = 'I202402000003', 税额凭证编号 = 'I202402000003' WHERE ID = ?", {other});
  const 保存结果 i = 保存收入凭证(db, 生成收入凭证(db, input()), "现金", clerk());
  ASSERT_EQ(stampsOf(rc).size(), 3u);

  // The income voucher is voided first, while the transfer voucher still stands, so the check on
  // the receivable can show that its stamp survives the voiding of the other kind.
  EXPECT_TRUE(作废凭证(db, i.ID, QDate(2024, 3, 20)));
  EXPECT_TRUE(stampsOf(rc).empty());
  EXPECT_EQ(stampsOf(other).size(), 2u);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {row})), t.凭证编号);
  EXPECT_TRUE(作废凭证(db, t.ID, QDate(2024, 3, 20)));
  EXPECT_TRUE(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {row}).isNull());
  // Lines and attachment rows stay with the voided voucher.
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 收入凭证明细 WHERE 凭证ID = ?", {i.ID})), 2);
  // A voided voucher is neither voided again nor handed in.
  EXPECT_FALSE(作废凭证(db, i.ID, QDate(2024, 3, 21)));
  EXPECT_FALSE(提交审核(db, i.ID, QDate(2024, 3, 21)));
  // The freed receipts are built again.
  EXPECT_EQ(生成收入凭证(db, input()).印记.size(), 3u);
}

// An income voucher stamps 票据 and a transfer voucher stamps WYZJ. Voiding clears the number only
// in the table of its own kind, even where the same number is found in the other.
TEST_F(Transfer, VoidingTouchesOnlyTheTableItsKindStamps) {
  const qint64 row = receivable("202403", "100", {}, {}, "2024-02-10");
  const 保存结果 t = 保存转帐凭证(db, 生成转帐凭证(db, "D01", QDate(2024, 3, 1)), clerk());
  R x;
  x.no = "0550";
  x.issued = x.collected = "2024-03-10";
  const qint64 rc = receipt(x);
  const 保存结果 i = 保存收入凭证(db, 生成收入凭证(db, input()), "现金", clerk());
  // Each number also stands, by some other hand, in the table of the other kind.
  db.exec("UPDATE 票据 SET 退票凭证编号 = ? WHERE ID = ?", {t.凭证编号, rc});
  // Unpaid and billed for May, this row has no part in the March transfer; it only serves to hold
  // the income voucher's number.
  const qint64 stray = receivable("202405", "9", {}, {}, "");
  db.exec("UPDATE WYZJ SET 凭证号码 = ? WHERE ZJ_ID = ?", {i.凭证编号, stray});

  ASSERT_TRUE(作废凭证(db, i.ID, QDate(2024, 3, 20)));
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {stray})), i.凭证编号);
  // The voucher's own stamp is gone, which shows that the voiding did its work and that the number
  // in WYZJ was left alone on purpose.
  EXPECT_TRUE(db.scalar("SELECT 收款凭证编号 FROM 票据 WHERE ID = ?", {rc}).isNull());
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 退票凭证编号 FROM 票据 WHERE ID = ?", {rc})), t.凭证编号);

  ASSERT_TRUE(作废凭证(db, t.ID, QDate(2024, 3, 20)));
  EXPECT_TRUE(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {row}).isNull());
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 退票凭证编号 FROM 票据 WHERE ID = ?", {rc})), t.凭证编号);
}

// Hand-in goes through a second connection, so the first one has to judge by what the database
// holds now. A refused voiding returns false without throwing, and leaves both stamps and the
// empty 作废日期 as they were.
TEST_F(Transfer, AVoucherHandedInElsewhereIsNotVoided) {
  R x;
  x.no = "0600";
  x.issued = x.collected = "2024-03-10";
  const qint64 rc = receipt(x);
  const 保存结果 s = 保存收入凭证(db, 生成收入凭证(db, input()), "现金", clerk());
  Database other = tdb.openSecond();
  EXPECT_TRUE(提交审核(other, s.ID, QDate(2024, 3, 20)));
  EXPECT_FALSE(作废凭证(db, s.ID, QDate(2024, 3, 20)));
  EXPECT_FALSE(提交审核(db, s.ID, QDate(2024, 3, 20)));
  EXPECT_EQ(stampsOf(rc).size(), 2u);
  EXPECT_TRUE(db.scalar("SELECT 作废日期 FROM 收入凭证 WHERE ID = ?", {s.ID}).isNull());
  EXPECT_BOOKS_BALANCE(tdb.db());
}

// Hand-in and voiding exclude each other, so of two simultaneous calls exactly one may return
// true. The race is repeated with a new receipt and voucher each round. A receipt freed by a
// voiding is free to be built again in the next round, so the checks look only at the current
// round's receipt.
TEST_F(Transfer, HandInAndVoidAtOnceGiveOneResult) {
  R x;
  x.issued = x.collected = "2024-03-10";
  std::vector<qint64> ids;
  for (int round = 0; round < 4; ++round) {
    x.no = QString("07%1").arg(round);
    const qint64 rc = receipt(x);
    const 保存结果 s = 保存收入凭证(db, 生成收入凭证(db, input()), "现金", clerk());
    std::mutex m;
    int won = 0;
    const QStringList errors = 同时运行(tdb.connection(), {"交审", "作废"}, [&](const Database& c, const QString& side) {
      // The call under test runs outside the lock, so the two sides can really overlap; the mutex
      // guards only the shared counter.
      const bool ok = side == "交审" ? 提交审核(c, s.ID, QDate(2024, 3, 20)) : 作废凭证(c, s.ID, QDate(2024, 3, 20));
      std::lock_guard<std::mutex> lock(m);
      won += ok ? 1 : 0;
    });
    // The losing side has to report false. An error from either connection fails the test even if
    // the other side won.
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(won, 1);
    const bool voided = !db.scalar("SELECT 作废日期 FROM 收入凭证 WHERE ID = ?", {s.ID}).isNull();
    const bool handedIn = !db.scalar("SELECT 交审日期 FROM 收入凭证 WHERE ID = ?", {s.ID}).isNull();
    // The stored dates must agree with the count: exactly one of them is set, and the receipt's
    // stamps are gone if and only if voiding won.
    EXPECT_NE(voided, handedIn);
    EXPECT_EQ(stampsOf(rc).empty(), voided);
  }
  EXPECT_BOOKS_BALANCE(tdb.db());
}

TEST_F(Transfer, ListFiltersAndStates) {
  // Writes the head straight into the table, so that any mix of dates and decision flag can be set
  // up without going through save, hand-in and approval. The static counter gives each voucher its
  // own serial.
  auto voucher = [&](const QString& no, const QString& date, const QVariant& handed, const QVariant& decided,
                     const QVariant& yes, const QVariant& voided, const QVariant& method = "现金") {
    static int serial = 0;
    db.exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 金额, 流水号, 交审日期, 审批日期, 审批同意, "
            "作废日期) VALUES (?, 'D01', ?, ?, 10, ?, ?, ?, ?, ?)",
            {no, dt(date), method, ++serial, dt(handed.toString()), dt(decided.toString()), yes, dt(voided.toString())});
  };
  voucher("I1", "2024-03-02", {}, {}, {}, {});                                  // 未提交, this month
  voucher("I2", "2024-01-02", {}, {}, {}, "2024-01-03");                        // 已作废, earlier month
  voucher("I3", "2024-01-05", "2024-01-06", {}, {}, {});                        // 审核中
  voucher("I4", "2024-01-07", "2024-01-08", "2024-01-09", 1, {});               // 审核通过
  voucher("I5", "2024-01-07", "2024-01-08", "2024-01-09", 0, {});               // 审核未通过
  voucher("I6", "2024-01-07", "2024-01-08", "2024-01-09", QVariant(), {});      // 未通过 (no decision flag)
  voucher("I7", "2024-03-03", {}, {}, {}, "2024-03-04");                        // voided this month
  voucher("I8", "2024-03-05", {}, {}, {}, {}, QVariant());                      // no method: never listed
  // Every filter is asked with 20 March as today and 1 to 7 January as the range, so a result
  // shows which of the two the filter obeys.
  auto numbers = [&](列表条件 f) {
    QStringList out;
    for (const 凭证状态行& r : 读取凭证列表(db, "D01", f, QDate(2024, 3, 20), QDate(2024, 1, 1), QDate(2024, 1, 7)))
      out << r.凭证编号 + ":" + r.状态;
    return out;
  };
  // The default list ignores the range: I1 and I7 date from March. Voided vouchers show only if
  // voided in the current month, so I7 is in and I2 is not, while I3 stays in view from January
  // because it is still undecided.
  EXPECT_EQ(numbers(列表条件::默认), (QStringList{"I3:审核中", "I1:未提交", "I7:已作废"}));
  EXPECT_EQ(numbers(列表条件::未提交审批), (QStringList{"I1:未提交"}));
  EXPECT_EQ(numbers(列表条件::审批中), (QStringList{"I3:审核中"}));
  // The end day counts whole: I4 was generated on 2024-01-07 09:00.
  EXPECT_EQ(numbers(列表条件::审批通过), (QStringList{"I4:审核通过"}));
  // I6 has a decision date but no flag, and it turns up under neither the passed nor the rejected
  // filter.
  EXPECT_EQ(numbers(列表条件::审批未通过), (QStringList{"I5:审核未通过"}));
}

TEST_F(Transfer, OwnerBasedVariantTakesOwnersOfTheDepartmentsBuildings) {
  // The office is reached step by step: the row names the owner by ZH_ID, the owner a unit by
  // S_ID, the unit a building by L_ID, and the building its 管理处. The two chains differ in that
  // office, 01 against 02.
  const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A1')", {}, "L_ID");
  const qint64 other = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('02', 'W1')", {}, "L_ID");
  const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
  const qint64 far = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {other}, "S_ID");
  const qint64 owner = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '业主甲')", {unit}, "ZH_ID");
  const qint64 farOwner = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '业主乙')", {far}, "ZH_ID");
  auto ownerRow = [&](qint64 zh, const QString& amount) {
    return db.insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, '01', '202403', ?, '2024-02-01 09:00:00')",
                     {zh, amount}, "ZJ_ID");
  };
  const qint64 mine = ownerRow(owner, "60");
  const qint64 theirs = ownerRow(farOwner, "70");
  const qint64 contractRow = receivable("202403", "80", {}, {}, "2024-02-10");  // contracts are the other variant's
  const 转帐凭证草稿 v = 生成业主转帐凭证(db, "D01", QDate(2024, 3, 10));
  EXPECT_EQ(v.应收ID, std::vector<qint64>{mine});
  EXPECT_EQ(v.合计.toString2(), "60.00");
  // Its credit line names the item before 收入.
  EXPECT_EQ(texts(v), (std::vector<QString>{"今年预收物业费款|2203|借60.00", "物业费收入|6001|贷60.00"}));
  const 保存结果 s = 保存转帐凭证(db, v, clerk(), true);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {mine})), s.凭证编号);
  EXPECT_TRUE(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {theirs}).isNull());
  EXPECT_TRUE(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {contractRow}).isNull());
  // The owner-based save dates the voucher by the transfer date and leaves
  // 预算转账 unwritten.
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 凭证日期 FROM 收入凭证 WHERE ID = ?", {s.ID})), QDate(2024, 3, 10));
  EXPECT_TRUE(db.scalar("SELECT 预算转账 FROM 收入凭证 WHERE ID = ?", {s.ID}).isNull());
  // 转帐 is 1 for both variants; 预算转账 tells them apart, being 0 after a contract-based save and NULL
  // here.
  EXPECT_EQ(db.scalar("SELECT 转帐 FROM 收入凭证 WHERE ID = ?", {s.ID}).toInt(), 1);
}

// The owner-based voucher takes the parking rows of registrations of no owner
// account and no customer; a blank customer number names no customer there
// either, as no other owner-based build would ever move those advances.
TEST_F(Transfer, OwnerBasedVariantTakesParkingOfNoOwnerAndNoCustomer) {
  const qint64 none = parkingRow(parking({}, {}), "202403", "30", "2024-01-05");
  const qint64 blank = parkingRow(parking({}, ""), "202403", "5", "2024-01-05");
  const qint64 owned = parkingRow(parking(7, {}), "202403", "7", "2024-01-05");
  const qint64 customer = parkingRow(parking({}, "KH1"), "202403", "9", "2024-01-05");
  const qint64 elsewhere = parkingRow(parking({}, {}, "02"), "202403", "11", "2024-01-05");
  const 转帐凭证草稿 v = 生成业主转帐凭证(db, "D01", QDate(2024, 3, 10));
  EXPECT_EQ(std::set<qint64>(v.应收ID.begin(), v.应收ID.end()), (std::set<qint64>{none, blank}));
  // 30 + 5 = 35. The rows left out have amounts of their own, so a wrong total points to the
  // culprit: 42 would mean that the owner's parking got in.
  EXPECT_EQ(v.合计.toString2(), "35.00");
  const 保存结果 s = 保存转帐凭证(db, v, clerk(), true);
  for (qint64 id : {none, blank})
    EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {id})), s.凭证编号) << id;
  for (qint64 id : {owned, customer, elsewhere})
    EXPECT_TRUE(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {id}).isNull()) << id;
}

// A line pair needs the item's income account and its "预收当年" account, both
// in 财务科目; items of the same name and the same two accounts give one pair
// with their sum; a row without amount gives its pair at 0.00.
TEST_F(Transfer, LinePairsNeedBothAccountsAndMergeByNameAndAccounts) {
  db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2205', '预收绿化费')");
  // Sets up an item in two places: SetupSFXM gives its income account, and the settings table
  // gives the advance account for one nature.
  auto item = [&](const QString& code, const QString& name, const QString& income, const QString& nature,
                  const QString& advance) {
    db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目, 应税科目) VALUES (?, ?, ?, '2221')", {code, name, income});
    db.exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES (?, ?, ?, ?)",
            {code, name, nature, advance});
  };
  item("03", "物业费", "6001", "预收当年", "2203");      // same name and accounts as 01
  item("04", "车位费", "6051", "预收明年", "2204");      // no "预收当年" row
  item("05", "广告费", "9999", "预收当年", "2203");      // income account not in 财务科目
  item("06", "租金", "6051", "预收当年", "2999");        // advance account not in 财务科目
  item("07", "绿化费", "6051", "预收当年", "2205");
  const qint64 a = receivable("202403", "100", {}, {}, "2024-02-10", "01");
  const qint64 b = receivable("202403", "50", {}, {}, "2024-02-11", "03");
  // Items 04, 05 and 06 each lack one of the accounts needed, so their 30, 20 and 10 give no
  // lines, and the total stays at 100 + 50 = 150 instead of 210.
  receivable("202403", "30", {}, {}, "2024-02-10", "04");
  receivable("202403", "20", {}, {}, "2024-02-10", "05");
  receivable("202403", "10", {}, {}, "2024-02-10", "06");
  // Inserted directly so that ZJ_JE can be NULL.
  const qint64 empty = db.insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ) VALUES ('HT1', '07', '202403', ?, 0, ?)",
      {QVariant(), dt("2024-02-12")}, "ZJ_ID");
  const 转帐凭证草稿 v = 生成转帐凭证(db, "D01", QDate(2024, 3, 5));
  EXPECT_EQ(texts(v), (std::vector<QString>{"今年预收物业费款|2203|借150.00", "收入物业费|6001|贷150.00",
                                            "今年预收绿化费款|2205|借0.00", "收入绿化费|6051|贷0.00"}));
  EXPECT_EQ(v.合计.toString2(), "150.00");
  // The row without amount must be among the draft's IDs even though it adds nothing to the total,
  // because the save stamps by ID.
  const std::set<qint64> behind(v.应收ID.begin(), v.应收ID.end());
  EXPECT_TRUE(behind.count(a) && behind.count(b) && behind.count(empty));
}
