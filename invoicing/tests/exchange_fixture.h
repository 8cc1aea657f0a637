// A department D01 with one commercial office 01, three charge items (物业费
// at 6 %, 停车费 at 9 %, 水费 without tax-control settings), a VAT invoice
// type 04 and a receipt type 01, and helpers for books and issued receipts.
#pragma once

#include <gtest/gtest.h>

#include "invoicing/exchange.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"

namespace exchange_fixture {

struct ExchangeFixture : ::testing::Test {
  // The tests run on a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db() { return t.db(); }

  void SetUp() override {
    db().exec("INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 商用物业, 对应部门代号) VALUES ('01', '一号园区', 1, 'D01')");
    db().exec("INSERT INTO 设置管理处 (GYD_DH, Gyd_name, 商用物业, 对应部门代号) VALUES ('02', '二号园区', 1, 'D02')");
    item("01", "物业费", "A", 6, "6001", "1001", "物业服务");
    item("02", "停车费", "A", 9, "6002", "1002", "停车服务");
    item("03", "水费", "B", std::nullopt, {}, {}, {});
    db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控) VALUES ('04', '增值税普通发票', '发票', 1)");
    db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别) VALUES ('01', '收据', '收据')");
    book("FP1", "04");
    book("SJ1", "01");
  }

  void item(const QString& dh, const QString& xm, const QString& cat, std::optional<int> rate, const QString& taxable,
            const QString& skdh, const QString& skxm) {
    db().exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES (?, ?, ?)", {dh, xm, cat});
    if (rate)
      db().exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, 应税科目, SKDH, SKXM) VALUES ('01', ?, ?, ?, ?, ?)",
                {dh, *rate, taxable, skdh, skxm});
  }
  void book(const QString& bookNo, const QString& type, const QString& dept = "D01") {
    db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {bookNo, type});
    db().exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + bookNo, dept});
    db().exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)", {"L" + bookNo, bookNo});
  }
  // A free number of a book.
  qint64 blank(const QString& bookNo, const QString& no) {
    return db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {bookNo, no});
  }
  // An issued receipt of D01 with its payer.
  qint64 issued(const QString& bookNo, const QString& no, const QString& when, const QString& payer = "甲公司",
                const QString& dept = "D01") {
    return db().insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 税号, 合同编号, 管理处, 收款方式) "
        "VALUES (?, ?, ?, ?, ?, '91310000X', 'HT-1', '01', '现金')",
        {bookNo, no, dept, when, payer});
  }
  struct Line {
    QString item, code, summary;
    QVariant qty;
    QString price, amount, rate, tax;
    QString net;  // 不含税金额
  };
  void line(const QString& bookNo, const QString& no, const Line& l) {
    db().exec(
        "INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 收费项目代号, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
        "不含税金额, 不含税单价, 应税科目, 科目代号, 非日常) VALUES (?, ?, ?, ?, ?, '月', ?, ?, ?, ?, ?, ?, ?, ?, '1122', 1)",
        {bookNo, no, l.item, l.code, l.summary, l.qty, l.price, l.amount, l.rate, l.tax,
         l.net.isEmpty() ? QVariant() : QVariant(l.net), QVariant(), l.code == "03" ? QString() : "600" + l.code.right(1)});
  }
  QVariant cell(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
  int count(const QString& sql, const QVariantList& p = {}) { return cell(sql, p).toInt(); }
};

}  // namespace exchange_fixture
