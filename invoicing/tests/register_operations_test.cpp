/*
 * Exercises the button rules of the receipt register and its four write operations (collecting a
 * pre-issued receipt, reopening, voiding, changing the payment method) against a test database. A
 * typical test seeds receipts and receivable rows through the fixture's helpers, calls an
 * operation, checks its success flag and message, and reads the tables back. Refusals are proved
 * by comparing a text snapshot taken before and after the call. Two separate barriers are in play:
 * month closings stored in 封帐 and the session's lock date, a global that must be emptied again
 * after use. Two tests run competing operations at the same time and accept either order, but not
 * a mixture.
 */
#include "tests/support/books_check.h"
#include "invoicing/register_operations.h"

#include <gtest/gtest.h>

#include <QMutex>

#include "common/month_closing_check.h"
#include "invoicing/register_detail.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

using namespace invoicing;

namespace {

// Serves as the default issue date and often as the collection date too. It lies before 15
// November, the day used below for the lock date and for several closings, so a receipt made with
// it falls inside the barred period.
const char* kIssued = "2026-11-10 00:00:00";

// GoogleTest constructs this fixture anew for each test, so the database member and the three
// books seeded in SetUp belong to one test only.
struct Operations : ::testing::Test {
  TestDatabase t;
  Database& db() { return t.db(); }
  void SetUp() override {
    // The type flags drive later expectations: the fixed-value type (定额 1) keeps its amount when a
    // number is reopened, and the tax-control type (税控 1) is refused when voided.
    db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控) VALUES ('FP', '手工发票', 0, 0, 0)");
    db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控) VALUES ('DE', '定额票', 1, 10, 0)");
    db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控) VALUES ('SK', '增值税普通发票', 0, 0, 1)");
    // Only B1, D1 and S1 get a book row. Tests that use 全电发票 or R1 pass those names directly, and
    // the operations read the kind from the text in 【】.
    db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'FP'), ('D1', 'DE'), ('S1', 'SK')");
  }
  // Leaving out paid makes a pre-issued receipt: collection date, payee and method are null and 预开
  // is 1. With paid, the receipt is collected by 张明 in 现金 and 预开 is 0. A null issued gives a
  // number without an issue date. The amount is 100 in either case.
  qint64 receipt(const QString& book, const QString& no, const char* issued, const char* paid = nullptr) {
    return db().insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 金额, 付款人, 收款人, 收款方式, 预开) "
        "VALUES (?, ?, 'D01', ?, ?, 100, '甲', ?, ?, ?)",
        {book, no, issued ? QVariant(issued) : QVariant(), paid ? QVariant(paid) : QVariant(),
         paid ? QVariant("张明") : QVariant(), paid ? QVariant("现金") : QVariant(), paid ? 0 : 1});
  }
  // Copies its keys from the receipt row, so receipt() must run first; without a matching receipt
  // the SELECT is empty and no line is inserted.
  void line(const QString& book, const QString& no) {
    db().exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额) "
              "SELECT ID, 入库单编号, 票据编号, '物业费', 100 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
              {book, no});
  }
  // Tied to a receipt by book and number alone, so a receivable row can also be made for a number
  // that has no receipt row. Without paid the row is open: ZJ_SKRQ, method and payee are null.
  void receivable(const QString& book, const QString& no, const char* paid = nullptr) {
    db().exec("INSERT INTO WYZJ (GYD, ZJ_LX, ZJ_CNY, ZJ_JE, 票据入库单编号, 发票号码, ZJ_SKRQ, 收款方式, 收款人) "
              "VALUES ('01', '02', '202611', 100, ?, ?, ?, ?, ?)",
              {book, no, paid ? QVariant(paid) : QVariant(), paid ? QVariant("现金") : QVariant(),
               paid ? QVariant("张明") : QVariant()});
  }
  // Runs the step with the session's lock date on the closing day, and
  // empties it again.
  template <typename F>
  操作结果 锁定内(F step) {
    // The global must be set before the step and emptied after it, so that neighbouring cases in
    // the same table run without a lock date.
    封帐检查日期 = "2026-11-15 00:00:00";
    const 操作结果 r = step();
    封帐检查日期.clear();
    return r;
  }
  // GoogleTest also calls this when a fatal assertion ends the test early, so a lock date set
  // directly in a test body does not leak into the next one.
  void TearDown() override { 封帐检查日期.clear(); }
  // Closes the month for D01, the department that receipt() writes on its rows.
  void closeMonth(const char* day) {
    db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {QString(day)});
  }
  int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
  QString field(const QString& col, const QString& book, const QString& no) {
    return db().query("SELECT " + col + " FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, no}).next()
               ? db().scalar("SELECT " + col + " FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, no}).toString()
               : QStringLiteral("<none>");
  }
  // A snapshot of what the operations may write.
  QString snapshot() {
    // Joins the cells in a fixed row order, so equal data gives equal text. Receipts and
    // receivables enter with their values, the invoice lines and contract collections only with
    // their row counts.
    QString s;
    Query q = db().query(
        "SELECT 入库单编号, 票据编号, 开票日期, 收款日期, 收款人, 收款方式, 作废日期, 作废原因, 内换日期, 金额 FROM 票据 "
        "ORDER BY 入库单编号, 票据编号");
    while (q.next())
      for (int c = 0; c < q.columnCount(); ++c) s += q.text(c) + "|";
    Query w = db().query("SELECT 票据入库单编号, 发票号码, ZJ_SKRQ, 收款方式, 收款人 FROM WYZJ ORDER BY ZJ_ID");
    while (w.next())
      for (int c = 0; c < w.columnCount(); ++c) s += w.text(c) + "|";
    s += QString::number(count("SELECT COUNT(*) FROM 票据开票数据"));
    s += QString::number(count("SELECT COUNT(*) FROM 合同收款记录"));
    return s;
  }
};

}  // namespace

TEST(RegisterButtons, StateAndBookDecideTheButtons) {
  // In these rows the reopen button is in sight exactly when noPrint is true, while whether it is
  // enabled follows the state. So "1 (预开)" with noPrint false expects reopenShown false but
  // reopenOn true: visible and enabled are separate answers.
  struct Case {
    const char* book;
    const char* number;
    bool found, noPrint, manual;
    // expected: void visible/enabled, collect, reopen visible/enabled, method shown, pdf
    bool voidShown, voidOn, collect, reopenShown, reopenOn, method, pdf;
  };
  const Case cases[] = {
      {"B1【手工发票】", "1 (已生成凭证[V1])", true, true, false, true, false, false, true, false, false, false},
      {"B1【手工发票】", "1 (已作废)", true, true, false, true, false, false, true, false, false, false},
      {"B1【手工发票】", "1 (预开)", true, true, false, true, true, true, true, true, true, false},
      {"B1【手工发票】", "1 (预开)", true, false, false, true, true, true, false, true, true, false},
      {"B1【手工发票】", "1 (已使用)", true, true, false, true, true, false, true, true, true, false},
      {"B1【手工发票】", "1 (已使用 换票)", true, true, false, true, true, false, true, false, true, false},
      {"B1【手工发票】", "1 (已核销)", true, true, false, true, true, false, true, false, true, false},
      {"B1【手工发票】", "1 (未使用)", false, false, false, true, true, false, false, false, true, false},
      // A tax-control book follows the same rules: voiding is in sight.
      {"S1【增值税普通发票】", "1 (已使用)", true, false, false, true, true, false, false, true, true, false},
      {"S1【增值税普通发票】", "1 (预开)", true, true, false, true, true, true, true, true, true, false},
      {"PC小票【PC小票】", "1 (已使用 换票)", true, false, false, true, false, false, false, false, true, false},
      {"PC小票【PC小票】", "1 (已使用)", true, false, false, true, true, false, false, true, true, false},
      // An e-invoice: never voided nor collected here; a manual write-off reopens.
      {"全电发票【全电发票】", "1 (已使用)", true, true, false, true, false, false, true, false, true, true},
      {"全电发票【全电发票】", "1 (预开)", true, true, true, true, false, false, true, true, true, true},
      {"全电发票【全电发票】", "1 (已生成凭证[V])", true, true, true, true, false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    // The rule works on the two displayed texts and three flags alone, which is why this test
    // needs no database. The state is taken from the brackets after the number, the kind of book
    // from those after the book number.
    按钮条件 in;
    in.票据簿文本 = c.book;
    in.票据号文本 = c.number;
    in.找到 = c.found;
    in.无需打印票据 = c.noPrint;
    in.人工销账 = c.manual;
    const 按钮状态 s = 按钮规则(in);
    // Names the table row in a failure message, since the checks all share the same source lines.
    const QString what = QString(c.book) + " " + c.number;
    EXPECT_EQ(s.作废可见, c.voidShown) << what.toStdString();
    EXPECT_EQ(s.作废可用, c.voidOn) << what.toStdString();
    EXPECT_EQ(s.收款确认可用, c.collect) << what.toStdString();
    EXPECT_EQ(s.重开可见, c.reopenShown) << what.toStdString();
    EXPECT_EQ(s.重开可用, c.reopenOn) << what.toStdString();
    EXPECT_EQ(s.更改方式可见, c.method) << what.toStdString();
    EXPECT_EQ(s.查看PDF可用, c.pdf) << what.toStdString();
  }
}

TEST_F(Operations, CollectionPaysTheReceiptItsRowsAndItsExchangeReceipt) {
  receipt("B1", "0001", kIssued);
  receivable("B1", "0001");
  receipt("B1", "0009", kIssued);
  // Makes 0009 the receipt that was issued in exchange for 0001; this link is what lets the
  // collection of 0001 reach it.
  db().exec("UPDATE 票据 SET 被换票入库单编号 = 'B1', 被换票票据编号 = '0001' WHERE 票据编号 = '0009'");
  receivable("B1", "0009");
  closeMonth("2026-11-29 00:00:00");  // the day before the collection: open
  const 操作结果 r = 预开收款确认(db(), "D01", "B1【手工发票】", "0001", QDate(2026, 11, 30), "张明", "银行转账");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.消息, "预开票据【0001】收款处理完毕！");
  // Two rows: the receipt collected and the one that replaced it, both with the payee and method
  // of this call.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 收款日期 IS NOT NULL AND 收款人 = '张明' AND 收款方式 = '银行转账'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND ZJ_SKRQ IS NOT NULL AND 收款方式 = '银行转账'"), 1);
  // The exchange receipt is marked as paid, but its own receivable row stays open; only rows
  // carrying the collected number are paid.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0009' AND ZJ_SKRQ IS NULL"), 1);
  // Collected once: a second try finds no pre-issued receipt any more.
  const 操作结果 again = 预开收款确认(db(), "D01", "B1【手工发票】", "0001", QDate(2026, 11, 30), "张明", "现金");
  EXPECT_FALSE(again.成功);
  // The second try passes another method than the first, so a write by it would show up here.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 收款方式 = '现金'"), 0);
}

TEST_F(Operations, RefusalsWriteNothing) {
  receipt("B1", "0001", kIssued);  // pre-issued
  receivable("B1", "0001");
  receipt("B1", "0002", kIssued);
  db().exec("UPDATE 票据 SET 收款凭证编号 = 'V9' WHERE 票据编号 = '0002'");
  receipt("B1", "0003", kIssued, kIssued);  // used
  db().exec("UPDATE 票据 SET 作废日期 = ? WHERE 票据编号 = '0003'", {QString(kIssued)});
  receipt("B1", "0004", kIssued, kIssued);
  db().exec("UPDATE 票据 SET 核销日期 = ? WHERE 票据编号 = '0004'", {QString(kIssued)});
  receipt("S1", "0005", kIssued, kIssued);
  receipt("全电发票", "0006", kIssued, kIssued);
  receipt("全电发票", "0007", kIssued);
  // The text in 发票流水号 marks a manual write-off. It takes 0007 past the general refusal for
  // e-invoices, so its voucher is what stops the reopening; 0006 lacks the mark and is refused for
  // its kind.
  db().exec("UPDATE 票据 SET 发票流水号 = '人工全电发票销账', 收款凭证编号 = 'V7' WHERE 票据编号 = '0007'");
  line("全电发票", "0007");
  db().exec("INSERT INTO 合同收款记录 (入库单编号, 票据编号) VALUES ('全电发票', '0007')");
  closeMonth("2026-11-15 00:00:00");
  // A closing covers its own day: collecting on the 15th is refused for the closing. The cases
  // meant to reach a later check use the 16th, otherwise the closing message would come first.
  const QDate on(2026, 11, 15), after(2026, 11, 16);
  struct Case {
    const char* name;
    // Held as a callable so that the operation runs inside the loop below, after the snapshot, and
    // not while the table is being built.
    std::function<操作结果()> run;
    const char* message;
  };
  const Case cases[] = {
      {"collection on the closing day",
       [&] { return 预开收款确认(db(), "D01", "B1【手工发票】", "0001", on, "张明", "现金"); }, "该月已封帐,不能收款!"},
      {"collection of a vouchered receipt",
       [&] { return 预开收款确认(db(), "D01", "B1【手工发票】", "0002", after, "张明", "现金"); },
       "票据已生成凭证，不能收款！"},
      {"reopening within the session's lock date", [&] { return 锁定内([&] { return 票据重开(db(), "B1【手工发票】", "0001"); }); },
       "开票日期小于封帐日期，不能重开票据！"},
      {"reopening a vouchered receipt", [&] { return 票据重开(db(), "B1【手工发票】", "0002"); },
       "票据已生成凭证，不能重开！"},
      {"reopening a void receipt", [&] { return 票据重开(db(), "B1【手工发票】", "0003"); },
       "票据已作废，不能重开！"},
      {"reopening a written-off receipt", [&] { return 票据重开(db(), "B1【手工发票】", "0004"); },
       "票据已核销，不能重开！"},
      {"reopening an e-invoice", [&] { return 票据重开(db(), "全电发票【全电发票】", "0006"); },
       "全电发票不允许重开！"},
      {"reopening a vouchered manual write-off", [&] { return 票据重开(db(), "全电发票【全电发票】", "0007"); },
       "票据已生成凭证，不能重开！"},
      {"voiding within the session's lock date",
       [&] { return 锁定内([&] { return 票据作废(db(), "B1【手工发票】", "0001", after, "数据错误", "张明"); }); },
       "开票日期小于封帐日期，不能作废！"},
      {"voiding a vouchered receipt",
       [&] { return 票据作废(db(), "B1【手工发票】", "0002", after, "数据错误", "张明"); },
       "票据已生成凭证，不能作废！"},
      {"voiding a tax-control invoice",
       [&] { return 票据作废(db(), "S1【增值税普通发票】", "0005", after, "数据错误", "张明"); },
       "税控发票须在税控开票中作废！"},
      {"voiding an e-invoice",
       [&] { return 票据作废(db(), "全电发票【全电发票】", "0006", after, "数据错误", "张明"); },
       "全电发票不允许在此作废！"},
      {"voiding a receipt", [&] { return 票据作废(db(), "R1【收据】", "0001", after, "", "张明"); },
       "收据类票据不允许作废！"},
      {"method of a vouchered receipt", [&] { return 更改收款方式(db(), "B1【手工发票】", "0002", "微信支付"); },
       "票据已生成凭证，不能修改收款方式！"},
      {"method of a void receipt", [&] { return 更改收款方式(db(), "B1【手工发票】", "0003", "微信支付"); },
       "票据已作废，不能修改收款方式！"},
  };
  // One snapshot serves the whole table because no case may write; a write by one case would also
  // fail those after it.
  const QString before = snapshot();
  for (const Case& c : cases) {
    const 操作结果 r = c.run();
    EXPECT_FALSE(r.成功) << c.name;
    // Comparing the exact message shows which check refused, not merely that something did.
    EXPECT_EQ(r.消息, QString(c.message)) << c.name;
    EXPECT_EQ(snapshot(), before) << c.name;
  }
}

// What a voucher or a settlement has booked stays booked: reopening and
// voiding refuse a receipt with any voucher stamp and one whose rows belong
// to a settled contract, and write nothing.
TEST_F(Operations, ReopeningAndVoidingLeaveWhatIsBooked) {
  const char* stamps[] = {"收款凭证编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"};
  // Gives one receipt to each voucher column: 0010 to 0013 carry V0 to V3. For i = 2 the update
  // sets 退票凭证编号 = 'V2' on 0012.
  for (int i = 0; i < 4; ++i) {
    const QString no = QString("001%1").arg(i);
    receipt("B1", no, kIssued, i == 1 ? nullptr : kIssued);  // the VAT one is pre-issued
    receivable("B1", no, i == 1 ? nullptr : kIssued);
    line("B1", no);
    db().exec(QString("UPDATE 票据 SET %1 = 'V%2' WHERE 票据编号 = ?").arg(stamps[i]).arg(i), {no});
  }
  receipt("全电发票", "0020", kIssued);
  db().exec("UPDATE 票据 SET 发票流水号 = '人工全电发票销账', 税额凭证编号 = 'V5' WHERE 票据编号 = '0020'");
  // A settled contract reached through the row's contract, another through its charge segment.
  db().exec("INSERT INTO 合同信息 (合同编号, 合同中止日期, 结账日期) VALUES ('HT1', '2026-10-20 00:00:00', '2026-12-15 00:00:00'), "
            "('HT2', '2026-10-20 00:00:00', '2026-12-15 00:00:00'), ('HT3', NULL, NULL)");
  // The key of the new charge segment is needed to tie receipt 0032 to contract HT2 below.
  const qint64 segment = db().insert("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号) VALUES ('HT2', '02')", {}, "ID");
  receipt("B1", "0031", kIssued, kIssued);
  receivable("B1", "0031", kIssued);
  db().exec("UPDATE WYZJ SET 合同编号 = 'HT1' WHERE 发票号码 = '0031'");
  receipt("B1", "0032", kIssued, kIssued);
  receivable("B1", "0032", kIssued);
  // The row's own contract number stays null, so the settled contract HT2 can be found only by way
  // of the segment.
  db().exec("UPDATE WYZJ SET 收费时段ID = ? WHERE 发票号码 = '0032'", {segment});
  receipt("全电发票", "0033", kIssued, kIssued);
  db().exec("UPDATE 票据 SET 发票流水号 = '人工全电发票销账' WHERE 票据编号 = '0033'");
  receivable("全电发票", "0033", kIssued);
  db().exec("UPDATE WYZJ SET 合同编号 = 'HT1' WHERE 发票号码 = '0033'");
  // A number without its row still clears its rows when voided: not a settled one.
  receivable("B1", "0099", kIssued);
  db().exec("UPDATE WYZJ SET 合同编号 = 'HT1' WHERE 发票号码 = '0099'");

  struct Case {
    const char* book;
    const char* number;
    const char* reopening;  // the refusal of reopening, or null when it is not tried
    // Null for the manual write-offs of e-invoices, where only reopening is tried.
    const char* voiding;
  };
  const Case cases[] = {
      {"B1【手工发票】", "0010", "票据已生成凭证，不能重开！", "票据已生成凭证，不能作废！"},
      {"B1【手工发票】", "0011", "票据已生成凭证，不能重开！", "票据已生成凭证，不能作废！"},
      {"B1【手工发票】", "0012", "票据已生成凭证，不能重开！", "票据已生成凭证，不能作废！"},
      {"B1【手工发票】", "0013", "票据已生成凭证，不能重开！", "票据已生成凭证，不能作废！"},
      {"全电发票【全电发票】", "0020", "票据已生成凭证，不能重开！", nullptr},
      {"B1【手工发票】", "0031", "该票据的应收已结账，不能重开！", "该票据的应收已结账，不能作废！"},
      {"B1【手工发票】", "0032", "该票据的应收已结账，不能重开！", "该票据的应收已结账，不能作废！"},
      {"全电发票【全电发票】", "0033", "该票据的应收已结账，不能重开！", nullptr},
      {"B1【手工发票】", "0099", nullptr, "该票据的应收已结账，不能作废！"},
  };
  // Taken after the last seeding step; anything added later would make the comparisons differ.
  const QString before = snapshot();
  for (const Case& c : cases) {
    const QString name = QString("%1/%2").arg(c.book, c.number);
    if (c.reopening) {
      const 操作结果 r = 票据重开(db(), c.book, c.number);
      EXPECT_FALSE(r.成功) << name.toStdString();
      EXPECT_EQ(r.消息, QString(c.reopening)) << name.toStdString();
      EXPECT_EQ(snapshot(), before) << name.toStdString();
    }
    if (c.voiding) {
      const 操作结果 r = 票据作废(db(), c.book, c.number, QDate(2026, 11, 20), "数据错误", "张明");
      EXPECT_FALSE(r.成功) << name.toStdString();
      EXPECT_EQ(r.消息, QString(c.voiding)) << name.toStdString();
      EXPECT_EQ(snapshot(), before) << name.toStdString();
    }
  }
  // Reopening a manual write-off deletes the receipt itself, so finding both 0020 and 0033 shows
  // that neither refusal came after the delete.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = '全电发票'"), 2);

  // A contract that is terminated but not settled holds nothing back, and
  // a pre-issued receipt whose VAT is booked is still collected.
  receipt("B1", "0041", kIssued, kIssued);
  receivable("B1", "0041", kIssued);
  db().exec("UPDATE WYZJ SET 合同编号 = 'HT3' WHERE 发票号码 = '0041'");
  EXPECT_TRUE(票据重开(db(), "B1【手工发票】", "0041").成功);
  // 0011 is still pre-issued because the refusals above wrote nothing. A number in 税额凭证编号 does not
  // bar collection, whereas one in 收款凭证编号 does.
  EXPECT_TRUE(预开收款确认(db(), "D01", "B1【手工发票】", "0011", QDate(2026, 11, 20), "张明", "现金").成功);
}

// A stamp that lands while the register is reopening or voiding: either the
// stamp finds the receipt gone or the register finds it stamped.
TEST_F(Operations, AStampLandingMeanwhileIsNeverUnbooked) {
  for (const bool voiding : {false, true}) {
    // The first round leaves the receipt stamped or reopened, so both tables are emptied before
    // the second.
    db().exec("DELETE FROM 票据");
    db().exec("DELETE FROM WYZJ");
    receipt("B1", "0001", kIssued);
    receivable("B1", "0001");
    const QStringList errors = 同时运行(t.connection(), {"register", "voucher"}, [&](const Database& c, const QString& side) {
      // The stamp's own conditions are half of the protection: once the register has cleared the
      // issue date or set the void date, this update matches no row.
      if (side == "voucher")
        c.exec("UPDATE 票据 SET 税额凭证编号 = 'V1' WHERE 入库单编号 = 'B1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL "
               "AND 作废日期 IS NULL");
      else if (voiding)
        票据作废(c, "B1【手工发票】", "0001", QDate(2026, 11, 20), "", "张明");
      else
        票据重开(c, "B1【手工发票】", "0001");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    const bool stamped = field("税额凭证编号", "B1", "0001") == "V1";
    const bool taken = count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND (开票日期 IS NULL OR 作废日期 IS NOT NULL)");
    // Exactly one side may win. Both true would mean a booked receipt was undone, both false that
    // neither side took effect.
    EXPECT_NE(stamped, taken) << (voiding ? "voiding" : "reopening");
    // If the stamp won, the receivable row still carries the number; if the register won, the
    // number has been cleared from it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'"), stamped ? 1 : 0);
  }
}

// A written-off receipt offers 更改收款方式 as any used one, and a written-off
// pre-issued one is collected from the pre-issued list: the receipt and its
// receivable rows change.
TEST_F(Operations, AWrittenOffReceiptTakesANewMethodAndIsCollected) {
  receipt("B1", "0004", kIssued, kIssued);
  db().exec("UPDATE 票据 SET 核销日期 = ? WHERE 票据编号 = '0004'", {QString(kIssued)});
  receivable("B1", "0004", kIssued);
  const 操作结果 r = 更改收款方式(db(), "B1【手工发票】", "0004", "微信支付");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(field("收款方式", "B1", "0004"), "微信支付");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0004' AND 收款方式 = '微信支付'"), 1);

  receipt("B1", "0008", kIssued);  // pre-issued
  db().exec("UPDATE 票据 SET 核销日期 = ? WHERE 票据编号 = '0008'", {QString(kIssued)});
  receivable("B1", "0008");
  // The button rules switch collection off for a number shown as 已核销, yet the operation itself
  // accepts it, since the receipt has no collection date.
  const 操作结果 c = 预开收款确认(db(), "D01", "B1【手工发票】", "0008", QDate(2026, 11, 20), "张明", "现金");
  ASSERT_TRUE(c.成功) << c.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0008' AND ZJ_SKRQ IS NOT NULL AND 收款人 = '张明'"), 1);
  EXPECT_EQ(field("收款人", "B1", "0008"), "张明");
}

TEST_F(Operations, MethodChangeMakesNoClosingTest) {
  // Collected on 10 November, the same day the month is closed through. A closing bars a
  // collection on such a day, but not a change of method.
  receipt("B1", "0001", kIssued, kIssued);
  receivable("B1", "0001", kIssued);
  closeMonth("2026-11-10 00:00:00");  // after the collection date
  const 操作结果 r = 更改收款方式(db(), "B1【手工发票】", "0001", "微信支付");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.消息, "收款方式修改成功！");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收款方式 = '微信支付'"), 1);
  EXPECT_EQ(field("收款方式", "B1", "0001"), "微信支付");
}

// Reopening and voiding meet a receipt's issue and collection dates with
// the session's lock date alone: the department's month closings do not
// refuse them, a lock date on or after either date does, and the manual
// write-off of an e-invoice is reopened whatever its dates.
TEST_F(Operations, ReopeningAndVoidingMeetTheLockDateNotTheClosings) {
  receipt("全电发票", "0001", kIssued, kIssued);
  // The mark is needed here as well: without it the reopening at the end would be refused because
  // the receipt is an e-invoice.
  db().exec("UPDATE 票据 SET 发票流水号 = '人工全电发票销账' WHERE 入库单编号 = '全电发票'");
  line("全电发票", "0001");
  receipt("B1", "0002", kIssued, kIssued);
  receivable("B1", "0002", kIssued);
  receipt("B1", "0003", kIssued, kIssued);
  receivable("B1", "0003", kIssued);
  receipt("B1", "0004", kIssued, kIssued);
  receipt("B1", "0005", "2026-11-20 00:00:00", "2026-11-12 00:00:00");  // issued after the lock, paid before it
  closeMonth("2026-11-25 00:00:00");  // every date above lies in the closed month

  // The closings alone refuse nothing.
  const 操作结果 voided = 票据作废(db(), "B1【手工发票】", "0002", QDate(2026, 11, 20), "数据错误", "张明");
  ASSERT_TRUE(voided.成功) << voided.消息.toStdString();
  EXPECT_EQ(field("作废原因", "B1", "0002"), "数据错误");
  // The freed row no longer carries a receipt number, so it is found by its null number. Voiding
  // leaves the payee on it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NULL AND ZJ_SKRQ IS NULL AND 收款人 = '张明'"), 1);
  const 操作结果 reopened = 票据重开(db(), "B1【手工发票】", "0003");
  ASSERT_TRUE(reopened.成功) << reopened.消息.toStdString();
  EXPECT_EQ(field("开票日期", "B1", "0003"), "");
  // Two open rows by now: the one freed by voiding 0002 and the one freed by reopening 0003.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NULL AND ZJ_SKRQ IS NULL"), 2);

  // The session's lock date refuses by either date and writes nothing.
  封帐检查日期 = "2026-11-15 00:00:00";
  // The lock date stays set from here to the end of the test, and the snapshot already includes
  // the two successful operations.
  const QString before = snapshot();
  struct Case {
    const char* number;
    bool reopen;
    const char* message;
  };
  // 0004 has both dates before the lock of the 15th and gets the issue-date message, so that date
  // is tested first. 0005, issued on the 20th, passes that test and is stopped by its collection
  // date, the 12th.
  const Case cases[] = {
      {"0004", true, "开票日期小于封帐日期，不能重开票据！"},
      {"0004", false, "开票日期小于封帐日期，不能作废！"},
      {"0005", true, "收款日期小于封帐日期，不能重开票据！"},
      {"0005", false, "收款日期小于封帐日期，不能作废！"},
  };
  for (const Case& c : cases) {
    const 操作结果 r = c.reopen ? 票据重开(db(), "B1【手工发票】", c.number)
                                : 票据作废(db(), "B1【手工发票】", c.number, QDate(2026, 11, 20), "数据错误", "张明");
    EXPECT_FALSE(r.成功) << c.number;
    EXPECT_EQ(r.消息, QString(c.message)) << c.number;
    EXPECT_EQ(snapshot(), before) << c.number;
  }
  // Runs under the same lock date with both dates on the 10th, and still succeeds by deleting the
  // receipt.
  const 操作结果 writtenOff = 票据重开(db(), "全电发票【全电发票】", "0001");
  ASSERT_TRUE(writtenOff.成功) << writtenOff.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = '全电发票'"), 0);
}

// Only the payee is required: a collection without a method writes the
// method as empty text.
TEST_F(Operations, CollectionWithoutMethodWritesEmptyText) {
  receipt("B1", "0001", kIssued);
  receivable("B1", "0001");
  // Passes a null QString. The checks below compare with '', which in SQL does not match NULL, so
  // they hold only if real empty text was stored.
  const 操作结果 r = 预开收款确认(db(), "D01", "B1【手工发票】", "0001", QDate(2026, 11, 30), "张明", QString());
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 收款方式 = '' AND 收款人 = '张明'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND 收款方式 = '' AND ZJ_SKRQ IS NOT NULL"), 1);
}

// The payee is taken as chosen: a staff name of blanks is written as it stands.
TEST_F(Operations, CollectionWritesThePayeeAsChosen) {
  receipt("B1", "0001", kIssued);
  receivable("B1", "0001");
  const 操作结果 r = 预开收款确认(db(), "D01", "B1【手工发票】", "0001", QDate(2026, 11, 30), " ", "现金");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 收款人 = ' ' AND 收款日期 IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND 收款人 = ' ' AND ZJ_SKRQ IS NOT NULL"), 1);
}

// A number without an issue date cannot be reopened: the step ends as an
// error, before any closing is looked at, and nothing is written.
TEST_F(Operations, ReopeningANumberNeverIssuedIsAnErrorBeforeTheClosingTest) {
  receipt("B1", "0001", nullptr, kIssued);
  line("B1", "0001");
  closeMonth("2026-11-15 00:00:00");
  const QString before = snapshot();
  const 操作结果 r = 票据重开(db(), "B1【手工发票】", "0001");
  EXPECT_FALSE(r.成功);
  // 出错 sets this apart from an ordinary refusal, where 成功 being false is what the other tests look
  // at.
  EXPECT_TRUE(r.出错);
  EXPECT_EQ(r.消息, "票据【0001】尚未使用，不能重开！");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Operations, ReopeningFreesTheNumberAndItsRows) {
  receipt("D1", "0001", kIssued, kIssued);  // fixed value keeps its amount
  receipt("B1", "0002", kIssued, kIssued);
  receipt("B1", "0003", kIssued, kIssued);
  db().exec("UPDATE 票据 SET 内换日期 = ? WHERE 票据编号 = '0002'", {QString(kIssued)});
  // 0003 was issued in exchange for 0002, and 0002 carries the exchange date. Reopening 0003 has
  // to undo that date on the other receipt.
  db().exec("UPDATE 票据 SET 被换票入库单编号 = 'B1', 被换票票据编号 = '0002' WHERE 票据编号 = '0003'");
  // The fourth character picks the book: '1' in "0001" gives D1, '3' in "0003" gives B1.
  for (const char* n : {"0001", "0003"}) line(n[3] == '1' ? "D1" : "B1", n);
  receivable("B1", "0003", kIssued);
  db().exec("INSERT INTO 合同收款记录 (入库单编号, 票据编号) VALUES ('B1', '0003'), ('B1', '0002')");
  ASSERT_TRUE(票据重开(db(), "D1【定额票】", "0001").成功);
  // The fixed-value number keeps its amount of 100, while the ordinary receipt 0003 below loses
  // its own.
  EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'D1'")), Money::fromInt(100));
  const 操作结果 r = 票据重开(db(), "B1【手工发票】", "0003");
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(r.消息, "票据重开处理成功！");
  // The number is blank again except for its link to 0002, which stays on the row.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0003' AND 开票日期 IS NULL AND 金额 IS NULL AND 收款日期 "
                  "IS NULL AND 开票部门编号 IS NULL AND 被换票票据编号 = '0002'"),
            1);
  // With the exchange date gone, 0002 no longer counts as exchanged.
  EXPECT_EQ(field("内换日期", "B1", "0002"), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  // Reopening clears the method on the receivable row along with its number and date; voiding
  // leaves the method in place.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NULL AND ZJ_SKRQ IS NULL AND 收款方式 IS NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收款记录"), 1);  // the other receipt's row stays
}

TEST_F(Operations, ReopeningAManualWriteOffDeletesIt) {
  receipt("全电发票", "0001", kIssued);
  db().exec("UPDATE 票据 SET 发票流水号 = '人工全电发票销账'");
  line("全电发票", "0001");
  receivable("全电发票", "0001");
  db().exec("INSERT INTO 合同收款记录 (入库单编号, 票据编号) VALUES ('全电发票', '0001')");
  ASSERT_TRUE(票据重开(db(), "全电发票【全电发票】", "0001").成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收款记录"), 0);
  // The receivable row outlives the deleted receipt, with both book and number cleared so that it
  // points at nothing.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NULL AND 票据入库单编号 IS NULL"), 1);
}

TEST_F(Operations, VoidingMarksTheReceiptAndFreesItsRows) {
  receipt("B1", "0001", kIssued, kIssued);
  receivable("B1", "0001", kIssued);
  db().exec("INSERT INTO 合同收款记录 (入库单编号, 票据编号) VALUES ('B1', '0001')");
  // A bare number, without department, issue date or amount, for the voiding of an unused number
  // below.
  db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0002')");
  const 操作结果 r = 票据作废(db(), "B1【手工发票】", "0001", QDate(2026, 11, 20), "", "张明");
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(r.消息, "票据作废处理成功！");
  // The empty reason passed in is stored as null, not as empty text.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 作废日期 IS NOT NULL AND 作废原因 IS NULL AND 作废人 = "
                  "'张明'"),
            1);
  // The rows are unpaid again but keep their method and payee.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NULL AND ZJ_SKRQ IS NULL AND 收款方式 = '现金' AND 收款人 = '张明'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收款记录"), 0);
  // A free number is voided too; voiding twice is refused.
  ASSERT_TRUE(票据作废(db(), "B1【手工发票】", "0002", QDate(2026, 11, 20), "数据错误", "张明").成功);
  EXPECT_EQ(field("作废原因", "B1", "0002"), "数据错误");
  EXPECT_FALSE(票据作废(db(), "B1【手工发票】", "0002", QDate(2026, 11, 21), "数据错误", "张明").成功);
}

TEST_F(Operations, AFailingStatementLeavesEverythingAsItWas) {
  if (TestDatabase::postgres()) GTEST_SKIP() << "uses a connection-local SQLite trigger";
  receipt("B1", "0001", kIssued, kIssued);
  line("B1", "0001");
  receivable("B1", "0001", kIssued);
  // The trigger below fires for each row deleted, so this row must exist for the delete to fail.
  db().exec("INSERT INTO 合同收款记录 (入库单编号, 票据编号) VALUES ('B1', '0001')");
  // A temporary trigger exists only on the connection that made it, which is why the operations
  // must be called with db() here.
  db().exec("CREATE TEMP TRIGGER 拒删 BEFORE DELETE ON 合同收款记录 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const QString before = snapshot();
  // A database error leaves the operation as an exception, not as a 操作结果 with a message, so
  // callers must be ready for both.
  EXPECT_ANY_THROW(票据重开(db(), "B1【手工发票】", "0001"));
  // Covers the receipt, its receivable and its lines, so any change made before the failing delete
  // must have been rolled back.
  EXPECT_EQ(snapshot(), before);
  EXPECT_ANY_THROW(票据作废(db(), "B1【手工发票】", "0001", QDate(2026, 11, 20), "", "张明"));
  EXPECT_EQ(snapshot(), before);
  db().exec("DROP TRIGGER 拒删");
}

TEST_F(Operations, TwoWorkstationsCollectingAtOnceCollectOnce) {
  receipt("B1", "0001", kIssued);
  receivable("B1", "0001");
  db().exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 非日常, 金额, 税额) VALUES ('B1', '0001', '物业管理费', 0, 100, 0)");
  db().exec("UPDATE WYZJ SET 收入 = 100");
  // Guards the two counters, which both sides update from the callback.
  QMutex m;
  int done = 0, refused = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& c, const QString& side) {
    // Each side writes its own method, 现金A or 现金B, so the winner can be recognised in the tables.
    const 操作结果 r = 预开收款确认(c, "D01", "B1【手工发票】", "0001", QDate(2026, 11, 30), "张明", "现金" + side);
    // Locked only after the operation has returned; holding the mutex earlier would run the two
    // collections one after the other and test nothing.
    QMutexLocker l(&m);
    (r.成功 ? done : refused)++;
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 1);
  // The method on the receipt names the winner. Finding the same one on the receivable row shows
  // that both writes came from one side.
  const QString method = field("收款方式", "B1", "0001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收款方式 = ?", {method}), 1);
  EXPECT_BOOKS_BALANCE(t.db());
}
