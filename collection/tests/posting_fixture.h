// The front-desk office with a receipt stock: receipt type 03 (收据) with
// book RK1 issued to department D01 (numbers 0001-0003, 0002 already issued,
// 0003 voided), book RK2 written off, book RK3 returned, book RK9 issued to
// D09 which shares its books with D01, a fixed-value book DE1, and tax
// settings of office 01 (租金 9 %, 物业管理费 6 %, shown in the picker).
#pragma once

#include <QApplication>
#include <QTreeWidgetItem>

#include "collection/collection.h"
#include "collection/front_desk_window.h"
#include "collection/tests/front_desk_fixture.h"
#include "collection/tests/front_desk_user.h"
#include "toolkit/ui/window_registry.h"

namespace posting_fixture {

using front_desk_fixture::day;
using front_desk_fixture::null;

class PostingFixture : public front_desk_fixture::FrontDeskFixture {
 protected:
  void SetUp() override {
    FrontDeskFixture::SetUp();
    Database& db = t.db();
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('03', '收据', 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('09', '定额票', 1, 10)");
    book("RK1", "03", "LY1", "D01", {}, {});
    book("RK2", "03", "LY1", "D01", QDate(2026, 1, 1), {});
    book("RK3", "03", "LY1", "D01", {}, QDate(2026, 1, 1));
    book("RK9", "03", "LY9", "D09", {}, {});
    book("DE1", "09", "LY1", "D01", {}, {});
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY1', 'D01')");
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY9', 'D09')");
    db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D09 ', 'D01')");
    for (const char* n : {"0001", "0002", "0003"}) number("RK1", n);
    for (const char* n : {"0001"}) number("RK9", n);
    db.exec("UPDATE 票据 SET 开票日期 = '2026-01-02 00:00:00' WHERE 入库单编号 = 'RK1' AND 票据编号 = '0002'");
    db.exec("UPDATE 票据 SET 作废日期 = '2026-01-02 00:00:00' WHERE 入库单编号 = 'RK1' AND 票据编号 = '0003'");
    db.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) "
            "VALUES ('01', '01', '304050', '租赁服务', 9, '222101', 1, '06')");
    db.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示) "
            "VALUES ('01', '02', '304060', '物业服务', 6, '222102', 1)");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('微信支付')");
  }

  void book(const QString& no, const QString& type, const QString& issue, const QString& dept, const QDate& writtenOff,
            const QDate& returned) {
    Database& db = t.db();
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {no, type});
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES (?, ?, ?, ?)",
            {issue, no, day(writtenOff), day(returned)});
    (void)dept;
  }
  qint64 number(const QString& book, const QString& no) {
    return t.db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, no}, "ID");
  }
  qint64 count(const QString& sql, const QVariantList& params = {}) {
    return t.db().scalar(sql, params).toLongLong();
  }
};

// The front-desk window opened on this stock, the receipt book of type 01
// chosen and building A's contract HT1 selected.
class FrontDeskWindowFixture : public PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    collection::register_windows(registry);
  }
  void TearDown() override {
    delete w;
    w = nullptr;
    PostingFixture::TearDown();
  }
  void open() {
    w = dynamic_cast<Frm前台收款处理*>(registry.get("frm前台收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    w->Form_Load();
    w->show();
    for (int i = 0; i < w->Combo3->count(); ++i)
      if (w->Combo3->itemText(i).startsWith("01 ")) w->Combo3->setCurrentIndex(i);
    for (QTreeWidgetItem* n : w->节点顺序(w->TreeView4))
      if (n->data(0, Qt::UserRole).toString() == "HHT1L" + QString::number(楼A)) w->TreeView4_NodeClick(n);
    QApplication::processEvents();
  }
  // The window opened as a cashier opens it: office 01 chosen in the list
  // and building A's contract HT1 clicked in the tree.
  void openByHand() {
    w = dynamic_cast<Frm前台收款处理*>(registry.get("frm前台收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    front_desk_user::choose(w->Combo3, "01 ");
    clickContract("HT1");
  }
  void clickContract(const QString& number) {
    for (QTreeWidgetItem* n : w->节点顺序(w->TreeView4))
      if (n->data(0, Qt::UserRole).toString() == "H" + number + "L" + QString::number(楼A)) {
        front_desk_user::clickNode(w->TreeView4, n);
        return;
      }
    FAIL() << "contract " << number.toStdString() << " is not in the tree";
  }
  // Receivable `id` ticked with a click on its item cell.
  void tickByHand(qint64 id) {
    const int r = gridRow(id);
    ASSERT_GT(r, 0) << id;
    front_desk_user::clickCell(w->MSFlexGrid1, r, 2);
  }
  // The row of MSFlexGrid1 showing receivable `id`; -1 when none does.
  int gridRow(qint64 id) {
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, 10).toLongLong() == id) return r;
    return -1;
  }

  WindowRegistry registry;
  Frm前台收款处理* w = nullptr;
};

}  // namespace posting_fixture
