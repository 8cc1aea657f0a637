// The income voucher is built from one set of receipts: receipts recorded
// while it is built or saved belong to the next voucher, a save over
// receipts changed since the build writes nothing, and a saved voucher is
// what its stamped receipts give.
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <mutex>
#include <optional>

#include "tests/support/concurrent.h"
#include "vouchers/tests/voucher_fixture.h"

using namespace vouchers;

namespace {

// Receipts recorded the way the front desk records them: the receipt, its
// printed lines and the paid rows behind a routine line in one commit.
class OneSet : public VoucherFixture {
 protected:
  // A collected receipt of 1060 with 60 VAT, recorded on `c`: 物业费 paid
  // for two months (500 of income each) or another charge.
  static qint64 collect(const Database& c, const QString& no, bool routine, const QString& day = "2024-03-10") {
    Transaction tx(c);
    R x;
    x.no = no;
    x.issued = x.collected = day;
    x.routine = routine;
    const qint64 id = receipt(x, c);
    if (routine) {
      for (const char* month : {"202402", "202404"}) {
        const qint64 row = receivable(c, month, "530", "B1", no, day);
        c.exec("UPDATE WYZJ SET 收入 = 500 WHERE ZJ_ID = ?", {row});
      }
    }
    tx.commit();
    return id;
  }
  // Four collections of the department, then the voucher built while
  // another workstation records one more, on or before the cut-off day,
  // between every two statements of the build (`arrived` counts them);
  // inside a transaction of the caller's when `inCallersTransaction`.
  收入凭证草稿 buildWhileTheDeskCollects(int& arrived, bool inCallersTransaction = false) {
    for (int i = 0; i < 4; ++i) collect(db, QString("A%1").arg(i), i % 2 == 0);
    Database desk = tdb.openSecond();
    std::optional<Transaction> outer;
    if (inCallersTransaction) outer.emplace(db);
    return 生成收入凭证(db, input(), [&] {
      collect(desk, QString("N%1").arg(arrived), arrived % 2 == 0, "2024-03-14");
      ++arrived;
    });
  }
  // What voucher `number` booked against what the receipts it stamps hold:
  // each of them is a collected receipt whose collection and VAT it takes.
  void expectBooksOwnReceipts(const QString& number) {
    SCOPED_TRACE(number.toStdString());
    const QVariantList key{number};
    const Money booked = Money::fromVariant(db.scalar(
        "SELECT SUM(d.贷方金额) FROM 收入凭证明细 d INNER JOIN 收入凭证 x ON x.ID = d.凭证ID WHERE x.凭证编号 = ?", key));
    const Money stamped = Money::fromVariant(
        db.scalar("SELECT SUM(金额) FROM 票据 WHERE 收款凭证编号 = ? AND 税额凭证编号 = ?", {number, number}));
    EXPECT_EQ(booked.toString2(), stamped.toString2());
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE (收款凭证编号 = ?) <> (税额凭证编号 = ?) "
                                         "OR (收款凭证编号 IS NULL) <> (税额凭证编号 IS NULL)",
                                         {number, number})),
              0);
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 收入凭证附件清单 a INNER JOIN 收入凭证 x ON x.ID = a.凭证ID "
                                         "WHERE x.凭证编号 = ?",
                                         key)),
              dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 = ?", key)));
    EXPECT_EQ(收入凭证差异(db, number), QStringList());
  }
};

}  // namespace

TEST_F(OneSet, ReceiptsRecordedWhileTheBuildReadsGoToTheNextVoucher) {
  int arrived = 0;
  const 收入凭证草稿 v = buildWhileTheDeskCollects(arrived);
  ASSERT_GE(arrived, 5);
  EXPECT_EQ(v.附件.size(), 4u);
  EXPECT_EQ(v.合计.toString2(), "4240.00");
  const 保存结果 first = 保存收入凭证(db, v, "现金", clerk());
  expectBooksOwnReceipts(first.凭证编号);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 票据编号 LIKE 'N%' AND 收款凭证编号 IS NULL")), arrived);
  // The next voucher takes every one of them, once.
  const 收入凭证草稿 next = 生成收入凭证(db, input());
  EXPECT_EQ(next.合计, Money::fromInt(1060 * arrived));
  const 保存结果 second = 保存收入凭证(db, next, "现金", clerk());
  expectBooksOwnReceipts(second.凭证编号);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NULL")), 0);
}

TEST_F(OneSet, ABuildInsideACallersTransactionTotalsOnlyTheReceiptsItLists) {
  // On SQLite a caller's transaction holds the database's write lock: no
  // other workstation records anything meanwhile.
  if (db.engine() != Engine::Postgres) GTEST_SKIP() << "另一连接在事务期间不能写入";
  // The caller's transaction reads what others commit statement by
  // statement; the build still totals the receipts it listed first.
  int arrived = 0;
  const 收入凭证草稿 v = buildWhileTheDeskCollects(arrived, true);
  ASSERT_GE(arrived, 5);
  EXPECT_EQ(v.附件.size(), 4u);
  EXPECT_EQ(v.合计.toString2(), "4240.00");
  EXPECT_EQ(v.印记.size(), 8u);
}

TEST_F(OneSet, VouchersSavedWhileTheDeskCollectsBookExactlyWhatTheyStamp) {
  // One workstation builds and saves vouchers for as long as another
  // collects.
  constexpr int kCollections = 80;
  std::atomic<bool> collecting{true};
  std::atomic<int> saved{0};
  std::mutex m;
  QStringList numbers;
  int refused = 0;
  const QStringList errors = 同时运行(tdb.connection(), {"desk", "voucher"}, [&](const Database& c, const QString& side) {
    if (side == "desk") {
      int seen = 0;
      for (int i = 0; i < kCollections; ++i) {
        collect(c, QString("R%1").arg(i, 3, 10, QChar('0')), i % 3 != 0);
        // Every twenty collections the desk lets a voucher land before it
        // goes on, so that the two really overlap.
        if (i % 20 == 19) {
          QElapsedTimer waited;
          waited.start();
          while (saved.load() == seen && waited.elapsed() < 5000) QThread::msleep(1);
          seen = saved.load();
        }
      }
      collecting = false;
      return;
    }
    for (int i = 0; collecting && i < 10000; ++i) {
      const 收入凭证草稿 v = 生成收入凭证(c, input());
      if (v.空()) continue;
      try {
        const 保存结果 s = 保存收入凭证(c, v, "现金", clerk());
        std::lock_guard<std::mutex> lock(m);
        numbers << s.凭证编号;
        ++saved;
      } catch (const 已被占用&) {
        std::lock_guard<std::mutex> lock(m);
        ++refused;
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Nothing changed a receipt a voucher was built from.
  EXPECT_EQ(refused, 0);
  EXPECT_GE(numbers.size(), 4) << "the vouchers were saved while the desk collected";
  const 收入凭证草稿 rest = 生成收入凭证(db, input());
  if (!rest.空()) numbers << 保存收入凭证(db, rest, "现金", clerk()).凭证编号;
  for (const QString& n : numbers) expectBooksOwnReceipts(n);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NULL OR 税额凭证编号 IS NULL")), 0);
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(金额) FROM 收入凭证")), Money::fromInt(1060 * kCollections));
}

TEST_F(OneSet, ASaveFindsTheReceiptsChangedSinceTheBuildAndWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(const Database&)> change;
  };
  const std::vector<Case> cases{
      {"a paid row's income changed",
       [](const Database& d) { d.exec("UPDATE WYZJ SET 收入 = 400 WHERE ZJ_CNY = '202404'"); }},
      {"another paid row on the receipt",
       [](const Database& d) {
         receivable(d, "202403", "0", "B1", "C0", "2024-03-10");
         d.exec("UPDATE WYZJ SET 收入 = 100 WHERE ZJ_CNY = '202403'");
       }},
      {"a receipt's lines and amount changed",
       [](const Database& d) {
         d.exec("UPDATE 票据开票数据 SET 金额 = 2120, 税额 = 120 WHERE 票据编号 = 'C1'");
         d.exec("UPDATE 票据 SET 金额 = 2120, 税额 = 120 WHERE 票据编号 = 'C1'");
       }},
      {"a printed line's VAT changed, its income and its receipt not",
       [](const Database& d) { d.exec("UPDATE 票据开票数据 SET 金额 = 1160, 税额 = 160 WHERE 票据编号 = 'C1'"); }},
      {"a printed line moved to another account",
       [](const Database& d) { d.exec("UPDATE 票据开票数据 SET 科目代号 = '6001' WHERE 票据编号 = 'C1'"); }},
      {"a printed line's VAT moved to another account",
       [](const Database& d) { d.exec("UPDATE 票据开票数据 SET 应税科目 = '2203' WHERE 票据编号 = 'C1'"); }},
      {"a receipt voided",
       [](const Database& d) { d.exec("UPDATE 票据 SET 作废日期 = '2024-03-15 10:00:00' WHERE 票据编号 = 'C1'"); }},
      {"a stamp written by another voucher",
       [](const Database& d) { d.exec("UPDATE 票据 SET 税额凭证编号 = 'I202403000077' WHERE 票据编号 = 'C1'"); }},
      {"a pre-issued invoice collected",
       [](const Database& d) { d.exec("UPDATE 票据 SET 收款日期 = '2024-03-12 10:00:00' WHERE 票据编号 = 'P2'"); }},
      {"a receipt's amount changed, its lines not",
       [](const Database& d) { d.exec("UPDATE 票据 SET 金额 = 1000, 税额 = 50 WHERE 票据编号 = 'C1'"); }},
      {"a receipt's method changed",
       [](const Database& d) { d.exec("UPDATE 票据 SET 收款方式 = '支票' WHERE 票据编号 = 'C1'"); }},
      {"a refund recorded after the cut-off day",
       [](const Database& d) { d.exec("UPDATE 票据 SET 退票日期 = '2024-03-20 10:00:00' WHERE 票据编号 = 'C1'"); }},
      {"a paid row moved to another billing month",
       [](const Database& d) { d.exec("UPDATE WYZJ SET ZJ_CNY = '202312' WHERE ZJ_CNY = '202402'"); }},
      {"an account renamed",
       [](const Database& d) {
         d.exec("UPDATE 财务科目 SET 科目名称 = 科目名称 || '（新）' WHERE 科目代号 = '6051'");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"票据", "票据开票数据", "WYZJ", "收入凭证", "收入凭证明细", "收入凭证附件清单"})
      db.exec(QString("DELETE FROM ") + table);
    collect(db, "C0", true);
    collect(db, "C1", false);
    R pre;
    pre.no = "P2";
    pre.issued = "2024-03-05";
    pre.preIssued = true;
    receipt(pre);
    const 收入凭证草稿 v = 生成收入凭证(db, input());
    ASSERT_EQ(v.附件.size(), 3u);
    c.change(db);
    try {
      保存收入凭证(db, v, "现金", clerk());
      ADD_FAILURE() << "saved";
    } catch (const 已被占用& e) {
      EXPECT_EQ(QString::fromUtf8(e.what()), "票据数据已改变，请重新获取数据。");
    }
    EXPECT_EQ(count("收入凭证"), 0);
    EXPECT_EQ(count("收入凭证明细"), 0);
    EXPECT_EQ(count("收入凭证附件清单"), 0);
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NOT NULL OR 退票凭证编号 IS NOT NULL "
                                         "OR 内换凭证编号 IS NOT NULL OR (税额凭证编号 IS NOT NULL AND 税额凭证编号 <> 'I202403000077')")),
              0);
    // Built again, it is saved as it now stands.
    const 收入凭证草稿 again = 生成收入凭证(db, input());
    const 保存结果 s = 保存收入凭证(db, again, "现金", clerk());
    EXPECT_EQ(收入凭证差异(db, s.凭证编号), QStringList());
  }
}

TEST_F(OneSet, TheCheckOfASavedVoucherNamesWhatDiffers) {
  collect(db, "K0", true);
  collect(db, "K1", false);
  R x;
  x.no = "K2";
  x.issued = x.collected = "2024-03-11";
  x.method = "代扣";  // a fee method without a stored rate: the fee is typed
  receipt(x);
  收入凭证输入 in = input({"代扣"});
  in.计手续费 = true;
  in.方式名称 = "代扣";
  in.手续费科目代号 = "6603";
  in.手续费科目名称 = "财务费用-手续费";
  in.手续费 = Money::fromInt(12);
  in.按金额 = true;
  const 保存结果 fee = 保存收入凭证(db, 生成收入凭证(db, in), "代扣", clerk());
  const 保存结果 cash = 保存收入凭证(db, 生成收入凭证(db, input()), "现金", clerk());
  EXPECT_EQ(收入凭证差异(db, fee.凭证编号), QStringList());
  EXPECT_EQ(收入凭证差异(db, cash.凭证编号), QStringList());
  const 收入凭证草稿 again = 按印记重算收入凭证(db, fee.凭证编号);
  EXPECT_EQ(lines(again), (std::map<QString, QString>{
                              {"场地费@6051", "1000.00"}, {"增值税额@2221", "60.00"}, {"代扣手续费@6603", "-12.00"}}));
  // A receivable row added to a stamped receipt afterwards, a line stored
  // with another amount, a debit written on the header: each is named.
  receivable("202403", "0", "B1", "K0");
  db.exec("UPDATE WYZJ SET 收入 = 1 WHERE ZJ_CNY = '202403'");
  EXPECT_EQ(收入凭证差异(db, cash.凭证编号).size(), 2);  // the lines and the total
  db.exec("UPDATE 收入凭证明细 SET 贷方金额 = 1001 WHERE 摘要 = '场地费' AND 凭证ID = ?", {fee.ID});
  db.exec("UPDATE 收入凭证 SET 借方金额 = 0 WHERE ID = ?", {fee.ID});
  const QStringList diff = 收入凭证差异(db, fee.凭证编号);
  ASSERT_EQ(diff.size(), 2);
  EXPECT_EQ(diff[0], "借方金额应为空，实为0.00");
  EXPECT_TRUE(diff[1].contains("场地费 6051 其他业务收入 1001.00")) << diff[1].toStdString();
  // A voided voucher stamps nothing and has nothing to differ.
  ASSERT_TRUE(作废凭证(db, cash.ID, QDate(2024, 3, 20)));
  EXPECT_EQ(收入凭证差异(db, cash.凭证编号), QStringList());
}
