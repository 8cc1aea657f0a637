// A small office for the deposit tests: office 01 of department D01 with a
// contract HT1 (星河公司) that renewed HT0, deposit items 租赁押金 (31) and
// 装修押金 (32), a receipt book YJ1 of type YJ (收据) issued to D01 with free
// numbers 0001-0003, and a tax-control type SK.
#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include "collection/collection.h"
#include "collection/deposit_window.h"
#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace deposit_fixture {

// Prepares a database, a logged-in session and a fixed day for the deposit tests, and supplies the
// helpers that add rows and drive the window. SetUp publishes the connection, then inserts the
// master data, the building, the contracts and the receipts in the order in which later rows need
// earlier IDs. Tests add their own charges with deposit() and reach them in the window through
// openContract(), gridRow() and tick(), which identify rows by record ID. An invalid date passed
// to day() is stored as NULL.
inline QVariant day(const QDate& d) {
  return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(QMetaType::fromType<QString>());
}

// Derive from it and call its SetUp first in an override: 楼, receipt and both contracts exist only
// afterwards.
class DepositFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    登录测试用户();
    设置程序名("qinglang");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P02', 'D01', '1001')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('转账')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('01', '租金', '日常收费', '6001')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('31', '租赁押金', '押金', '2241')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('32', '装修押金', '押金', '2242')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    // The ID is kept in 楼 because contract() places its unit in this building and the next
    // statement ties the building to employee 1001. It must therefore precede both.
    楼 = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'A', '晴廊路88号')", {}, "L_ID");
    db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {楼});
    // With the day fixed at 2028-02-29, HT0 ended on 2028-02-28. HT1 runs to 2029-02-28, as
    // addYears falls back to the last valid day when the target year has no 29 February.
    contract("HT0", Clock::today().addDays(-1), {});
    contract("HT1", Clock::today().addYears(1), "HT0");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 税控, 类别, 摘要, 项目, 单价, 数量) "
            "VALUES ('YJ', '收据', 0, 0, '收据', 1, 1, 1, 1)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 税控, 类别, 摘要, 项目, 单价, 数量) "
            "VALUES ('SK', '增值税普通发票', 0, 1, '发票', 1, 1, 1, 1)");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('YJ1', 'YJ')");
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY1', 'D01')");
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY1', 'YJ1')");
    for (const char* n : {"0001", "0002", "0003"})
      receipt[n] = db.insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('YJ1', ?)", {QString(n)}, "ID");
  }
  void TearDown() override {
    // Open windows are closed before the global connection is cleared, so none is left running on
    // an empty one.
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  // Inserts a contract with one unit of its own, named after the contract number. An empty renewed
  // is stored as NULL, marking a contract that continues no other.
  void contract(const QString& no, const QDate& end, const QString& renewed) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, "
        "续签原合同编号) VALUES (?, '01', '01', '星河公司', '晴廊路88号', 88.5, 12000, ?, ?, ?)",
        {no, day(QDate(2025, 1, 1)), day(end),
         renewed.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(renewed)});
    const qint64 s = t.db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {楼, no}, "S_ID");
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, s});
  }
  // Despite its name it inserts any kind of charge: item 31 or 32 gives a deposit, 01 a rent. The
  // row has no collection date, so it starts out open. The one month fills both period columns.
  qint64 deposit(const QString& no, const QString& item, const QString& month, const QString& amount) {
    return t.db().insert(
        "INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE) VALUES (?, 'KH1', '01', ?, ?, ?, ?)",
        {no, item, month, month, Money::parseOrZero(amount).toVariant()}, "ZJ_ID");
  }
  // toLongLong turns a NULL result into 0, so this suits COUNT queries.
  qint64 count(const QString& sql, const QVariantList& params = {}) { return t.db().scalar(sql, params).toLongLong(); }

  frm押金处理* open() {
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm押金处理")) collection::register_windows(reg);
    auto* w = dynamic_cast<frm押金处理*>(reg.get("frm押金处理"));
    EXPECT_NE(w, nullptr);
    reg.show(w, OpenHow::Front);
    return w;
  }
  // Opens the window on HT1.
  frm押金处理* openContract() {
    frm押金处理* w = open();
    w->Combo3->setCurrentIndex(0);
    // The blank after HT1 keeps a number such as HT10 from matching. If no node fits, nothing is
    // clicked and the window comes back without a contract.
    for (QTreeWidgetItem* n : w->树节点())
      if (n->text(0).startsWith("HT1 ")) w->TreeView4_NodeClick(n);
    return w;
  }
  // Searches column 9 for the record ID, starting below the header; -1 when it is not listed.
  static int gridRow(frm押金处理* w, qint64 id) {
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, 9) == QString::number(id)) return r;
    return -1;
  }
  // Sets row and column before the handler, which reads the current cell. A failed ASSERT leaves
  // only this helper, and the calling test goes on.
  static void tick(frm押金处理* w, qint64 id, int col = 2) {
    const int r = gridRow(w, id);
    ASSERT_GT(r, 0) << id;
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(col);
    w->MSFlexGrid1_Click();
  }
  static void chooseType(frm押金处理* w, const QString& text) {
    const int i = w->Combo2->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    w->Combo2->setCurrentIndex(i);
  }

  // The tests run on a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  qint64 楼 = 0;
  // Receipt number to record ID. Reading an unknown number with [] adds it with ID 0.
  std::map<QString, qint64> receipt;
};

}  // namespace deposit_fixture
