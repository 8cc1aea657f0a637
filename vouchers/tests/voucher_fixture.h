// A department D01 with office 01, accounts, the four natures of item 01
// (物业费), payment methods with and without fee, and helpers that store
// receipts, their printed lines and receivable rows directly.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/support/test_database.h"
#include "vouchers/voucher_book.h"

// Gives each test a fresh database, filled by SetUp, into which the helpers write receipts and
// receivable rows straight through SQL. A test stores its rows, builds an input around the shared
// cutoff day, hands it to the voucher code and compares the draft through lines() or the stored
// voucher numbers through stampsOf(). A receipt and its receivable rows are tied by book and
// number alone, so both helpers must be given the same pair. The static overloads take the
// connection as a parameter, which lets a second one write the same kinds of rows.
class VoucherFixture : public ::testing::Test {
 protected:
  TestDatabase tdb;
  // Refers into tdb, which must stay declared first because members are initialised in declaration
  // order.
  Database& db = tdb.db();
  const QDate cutoff{2024, 3, 15};

  void SetUp() override {
    // The account codes used below and in receipt() all come from this list.
    for (auto [code, name] : std::vector<std::pair<QString, QString>>{
             {"6001", "物业费收入"}, {"6002", "历年物业费收入"}, {"2203", "预收物业费"}, {"2204", "预收明年物业费"},
             {"2221", "应交增值税"}, {"6051", "其他业务收入"}, {"6603", "财务费用-手续费"}})
      db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)", {code, name});
    // Each nature has its own account, so the account on a voucher line tells which nature was
    // applied.
    for (auto [nature, code] : std::vector<std::pair<QString, QString>>{
             {"收历年", "6002"}, {"收当年", "6001"}, {"预收当年", "2203"}, {"预收明年", "2204"}})
      db.exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '物业费', ?, ?)",
              {nature, code});
    db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目, 应税科目) VALUES ('01', '物业费', '6001', '2221')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目, 应税科目) VALUES ('02', '停车费', '6051', '2221')");
    db.exec("INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('现金', 0, NULL, NULL)");
    db.exec("INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('POS', 1, 0.006, '6603')");
    // Charges a fee but has no stored rate, unlike 现金, which charges none.
    db.exec("INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('代扣', 1, NULL, '6603')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('01', '晴廊中心', 'D01')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('02', '晴廊西区', 'D02')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('SJ', '收据', 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('DE', '定额票', 1)");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'SJ')");
    // The numbers run past 0999 to 1000, so the leading zero is lost inside the range.
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 起始编号, 终止编号) VALUES ('Q1', 'DE', '0990', '1010')");
    // The fully digital e-invoices' book, and a custom format that numbers
    // its receipts itself under 编号字 ZD.
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('QD', '全电发票', 0)");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('全电发票', 'QD')");
    db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '自编收据', 'ZD', 0)");
  }

  // Empty text becomes NULL and a bare day gets a time: "2024-03-15" is stored as "2024-03-15
  // 09:00:00". Longer text passes unchanged, so a test can choose its own time of day.
  static QVariant dt(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s.size() == 10 ? s + " 09:00:00" : s); }

public:
  struct R {
    QString book = "B1", no, dept = "D01", issued, collected, method = "现金";
    QString amount = "1060", tax = "60";
    bool preIssued = false;
    QString refunded, exchanged, voided;
    // Voucher numbers the receipt already carries when stored; empty ones go in as NULL.
    QString collectStamp, taxStamp;
    QString invoiceCode;
    bool routine = false;  // the printed line comes from receivable rows of item 01
  };

 protected:

  // Stores a receipt with one printed line (non-routine on account 6051
  // unless `routine`); returns its ID.
  qint64 receipt(const R& r) { return receipt(r, db); }
  // The same on another workstation's connection.
  static qint64 receipt(const R& r, const Database& db) {
    const qint64 id = db.insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 收款方式, 金额, 税额, 预开, 退票日期, "
        "内换日期, 作废日期, 收款凭证编号, 税额凭证编号, 付款人, 地址, 发票代码, 开票人, 收款人) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '李开', '王收')",
        {r.book, r.no, r.dept, dt(r.issued), dt(r.collected), r.method, r.amount, r.tax, r.preIssued ? 1 : 0,
         dt(r.refunded), dt(r.exchanged), dt(r.voided), r.collectStamp.isEmpty() ? QVariant() : QVariant(r.collectStamp),
         r.taxStamp.isEmpty() ? QVariant() : QVariant(r.taxStamp), "晴廊咖啡", "A座101",
         r.invoiceCode.isEmpty() ? QVariant() : QVariant(r.invoiceCode)});
    // The single line carries the receipt's full amount and tax, so the two agree. With `routine`
    // no receivable rows are created here; the test adds them with receivable().
    db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 应税科目, 收费项目代号, 非日常) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, '2221', ?, ?)",
            {id, r.book, r.no, r.routine ? "物业费" : "场地费", r.amount, r.tax, r.routine ? "6001" : "6051",
             r.routine ? "01" : "", r.routine ? 0 : 1});
    return id;
  }

  // A receivable row of item `item` billed for `month`, paid on `paid`,
  // written on the receipt (book, number).
  qint64 receivable(const QString& month, const QString& amount, const QString& book = {}, const QString& no = {},
                    const QString& paid = "2024-03-10", const QString& item = "01", const QString& contract = "HT1") {
    return receivable(db, month, amount, book, no, paid, item, contract);
  }
  static qint64 receivable(const Database& db, const QString& month, const QString& amount, const QString& book,
                           const QString& no, const QString& paid = "2024-03-10", const QString& item = "01",
                           const QString& contract = "HT1") {
    // An empty `paid` leaves the payment date NULL, and an empty book or number is likewise stored
    // as NULL.
    return db.insert(
        "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 票据入库单编号, 发票号码) VALUES (?, ?, ?, ?, 0, ?, ?, ?)",
        {contract, item, month, amount, dt(paid), book.isEmpty() ? QVariant() : QVariant(book),
         no.isEmpty() ? QVariant() : QVariant(no)},
        "ZJ_ID");
  }

  vouchers::收入凭证输入 input(const QStringList& methods = {"现金"}, const QString& dept = "D01") const {
    vouchers::收入凭证输入 in;
    in.部门编号 = dept;
    in.截止日期 = cutoff;
    in.收款方式 = methods;
    return in;
  }

  // Keys are summary@account, so a credit of 60 for 增值税额 on 2221 reads "增值税额@2221" = "60.00", and
  // a line without a credit gives "-". Lines sharing both summary and account overwrite one
  // another, so the map's size may be below the number of lines.
  static std::map<QString, QString> lines(const vouchers::收入凭证草稿& v) {
    std::map<QString, QString> out;
    for (const auto& p : v.页)
      for (const auto& l : p) out[l.摘要 + "@" + l.科目代号] = l.贷方 ? l.贷方->toString2() : "-";
    return out;
  }

  // An unknown ID gives the same empty set as a receipt without voucher numbers.
  std::set<QString> stampsOf(qint64 id) {
    std::set<QString> out;
    Query q = db.query("SELECT 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号 FROM 票据 WHERE ID = ?", {id});
    if (q.next()) {
      // Must keep the order of the selected columns, as both are read by the same index.
      const QStringList names{"收款", "税额", "退票", "内换"};
      for (int i = 0; i < 4; ++i)
        if (!q.text(i).isEmpty()) out.insert(names[i] + "=" + q.text(i));
    }
    return out;
  }

  // The text is appended as it stands, so a WHERE clause may follow the table name.
  qint64 count(const QString& table) { return dbvalue::integer(db.scalar("SELECT COUNT(*) FROM " + table)); }

  vouchers::制单信息 clerk(const QString& dept = "D01") const {
    // The name has a space on each side, so it equals 张明 only once trimmed; the time is the day
    // after the cutoff.
    return {dept, " 张明 ", QDateTime(QDate(2024, 3, 16), QTime(10, 0))};
  }
};
