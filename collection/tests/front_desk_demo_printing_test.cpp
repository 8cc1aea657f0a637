// The two printing roads of the front desk on the demo database, as the
// demo cashier 李华 (1002, 收银员 of 商管一部) walks them in office 01: a rent
// row of HT2025-0101 collected on 01 增值税普通发票 through the tax-control
// window (on the simulator), and the next one on the custom layout
// 晴廊前台收据 through the receipt printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "collection/collection.h"
#include "common/session.h"
#include "collection/front_desk_window.h"
#include "collection/tests/other_charges_line.h"
#include "collection/tests/tax_print_boxes.h"
#include "demo/demo_data.h"
#include "invoicing/invoicing.h"
#include "invoicing/tax_invoice_window.h"
#include "receipts/receipt_printer_window.h"
#include "receipts/receipts.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "tests/support/test_database.h"
#include "toolkit/taxclient/simulated_tax_client.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

const QString CRLF = "\r\n";

class FrontDeskDemoPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    ASSERT_TRUE(demo::loadIfEmpty(t.db()));
    清空会话();
    当前工号 = "1002";
    当前姓名 = "李华";
    当前部门编号 = "D01";
    当前部门名称 = "商管一部";
    当前岗位代号 = "P0102";
    当前岗位名称 = "收银员";
    WindowRegistry& r = windowRegistry();
    if (!r.has("frm前台收款处理")) collection::register_windows(r);
    if (!r.has(k百旺增值税发票打印窗口)) invoicing::register_windows(r);
    if (!r.has(receipts::k票据打印窗口)) receipts::register_windows(r);
    sim = std::make_shared<taxclient::SimulatedTaxClient>();
    taxclient::install(sim);
    // The printer finds the front desk among the open windows.
    w = dynamic_cast<Frm前台收款处理*>(r.get("frm前台收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    ASSERT_NE(r.show(w), nullptr);
    for (int i = 0; i < w->Combo3->count(); ++i)
      if (w->Combo3->itemText(i).startsWith("01 ")) w->Combo3->setCurrentIndex(i);
    QApplication::processEvents();
  }
  void TearDown() override {
    windowRegistry().closeAll();
    taxclient::install(nullptr);
    数据库连接 = Database();
    清空会话();
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }

  // Clicks the contract in the tree and ticks its receivable of the item and
  // month; returns the row's ZJ_ID.
  qint64 choose(const QString& contract, const QString& item, const QString& month) {
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItem* n : w->节点顺序(w->TreeView4))
      if (n->data(0, Qt::UserRole).toString().startsWith("H" + contract + "L")) node = n;
    if (!node) {
      ADD_FAILURE() << "no node of " << contract.toStdString();
      return 0;
    }
    w->TreeView4->setCurrentItem(node);
    w->TreeView4_NodeClick(node);
    const qint64 id = count(
        "SELECT ZJ_ID FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = ? AND ZJ_CNY = ? AND ZJ_SKRQ IS NULL ORDER BY ZJ_ID",
        {contract, item, month});
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, 10).toLongLong() == id) {
        w->MSFlexGrid1->setRow(r);
        w->MSFlexGrid1->setCol(2);
        w->MSFlexGrid1_Click();
        w->Command27_Click();
        w->Option2[1]->setChecked(true);  // it opens on 全电发票: paper
        return id;
      }
    ADD_FAILURE() << "row " << id << " not listed";
    return 0;
  }
  void chooseType(const QString& text) {
    const int i = w->Combo2->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    w->Combo2->setCurrentIndex(i);
    w->Check6->setChecked(false);
    w->DTPicker2->setDate(w->DTPicker1->date());
  }
  // The paid row carries the receipt it names, and its 收入 is its amount less
  // its share of the line's VAT.
  void expectPaidOn(qint64 id, const QString& book, const QString& number, const QString& income) {
    Query q = t.db().query("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.isNull("ZJ_SKRQ"));
    EXPECT_EQ(q.text("收款人"), "李华");
    EXPECT_EQ(q.text("票据入库单编号"), book);
    EXPECT_EQ(q.text("发票号码"), number);
    EXPECT_EQ(Money::fromVariant(q.value("收入")).toString2(), income);
  }

  // The demo and the tests run on a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
  std::shared_ptr<taxclient::SimulatedTaxClient> sim;
  Frm前台收款处理* w = nullptr;
};

}  // namespace

TEST_F(FrontDeskDemoPrinting, OfficeOnePrintsOnTheTaxControlWindowAndOnTheCustomLayout) {
  ASSERT_GT(w->TreeView4->topLevelItemCount(), 0);
  EXPECT_EQ(w->panelText(6), QString());
  const QString month = Clock::today().toString("yyyyMM");

  // 01 增值税普通发票: the department has a printing program for it, so the
  // note that only 无需打印票据 works stays away.
  const qint64 rent = choose("HT2025-0101", "01", month);
  ASSERT_GT(rent, 0);
  const QString amount = Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {rent})).toString2();
  // A note once shown stays until another replaces it: start without one.
  w->Label1_25->clear();
  w->Label1_25->hide();
  chooseType("01 增值税普通发票");
  EXPECT_TRUE(w->Label1_25->isHidden());
  EXPECT_EQ(w->Label1_25->text(), QString());
  ASSERT_FALSE(w->Text5[0]->text().trimmed().isEmpty());
  QString handedRate;
  w->显示增值税发票窗口 = [&](ChildWindow* cw) {
    QPointer<frm百旺增值税发票打印> tw(dynamic_cast<frm百旺增值税发票打印*>(cw));
    ASSERT_FALSE(tw.isNull());
    handedRate = tw->MSFlexGrid2->TextMatrix(1, 6);
    tw->查找窗口 = [this](const QString& name) -> QWidget* { return name == "frm前台收款处理" ? w : nullptr; };
    tw->Form_Activate();
    if (!tw.isNull()) tw->Command2_Click();
    if (!tw.isNull()) tw->closeWindow();
  };
  {
    MsgBoxScript boxes;
    boxes.expect("是否要开始打印票据？", vbYes);
    tax_print_boxes::确认打印(boxes, "00000001");
    tax_print_boxes::确认打印正确(boxes);
    boxes.expect("收款处理完成！" + CRLF + "增值税发票打印完成！");
    w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(sim->issued().size(), 1u);
  const QString book = dbvalue::text(t.db().scalar(
      "SELECT b.入库单编号 FROM 票据 b INNER JOIN 票据入库单 k ON k.入库单编号 = b.入库单编号 "
      "WHERE k.票据类型编号 = '01' AND b.票据编号 = '00000001' AND b.开票日期 IS NOT NULL"));
  EXPECT_FALSE(book.isEmpty());
  // Rent carries 9 % VAT in office 01.
  EXPECT_EQ(handedRate, "0.09");
  const Money vat = Money::parse(amount)->mul(9).div(109).rounded(2);
  expectPaidOn(rent, book, "00000001", (*Money::parse(amount) - vat).toString2());

  // The custom layout 晴廊前台收据 numbers its receipts itself (under QLSJ) and
  // prints through the receipt printer.
  const QString next = Clock::today().addMonths(-1).toString("yyyyMM");
  const qint64 fee = choose("HT2025-0101", "02", next);
  ASSERT_GT(fee, 0);
  chooseType("晴廊前台收据");
  ASSERT_EQ(w->Combo2->currentData().toInt(), 2);
  int pages = 0;
  QTimer::singleShot(0, [&] {
    QPointer<frm自定义票据打印> p(dynamic_cast<frm自定义票据打印*>(windowRegistry().instance(receipts::k票据打印窗口)));
    ASSERT_FALSE(p.isNull());
    p->打印输出 = [&](const receipts::票据页&) { return ++pages > 0; };
    p->激活();
    p->Command1_Click();
    if (!p.isNull()) p->closeWindow();
  });
  {
    MsgBoxScript boxes;
    boxes.expect("是否要开始打印票据？", vbYes);
    // The custom receipt road tells nothing more when the office does not push.
    boxes.expect("是否正常打印票据了？", vbYes);
    w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(pages, 1);
  Query q = t.db().query("SELECT 票据入库单编号, 发票号码, 收入, ZJ_JE, 收款人 FROM WYZJ WHERE ZJ_ID = ?", {fee});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("票据入库单编号"), "QLSJ");
  EXPECT_EQ(q.text("发票号码"), "00000001");
  EXPECT_EQ(q.text("收款人"), "李华");
  // Property management carries 6 % VAT.
  const Money je = Money::fromVariant(q.value("ZJ_JE"));
  EXPECT_EQ(Money::fromVariant(q.value("收入")).toString2(),
            (je - je.mul(6).div(106).rounded(2)).toString2());
}

// An other-charges receipt on the custom layout: the printer records the
// receipt with its line and no receivable is posted on it. The line leaves
// the grid, so leaving the mode asks nothing and records nothing twice.
TEST_F(FrontDeskDemoPrinting, AnOtherChargesReceiptPrintsOnTheCustomLayout) {
  const QString month = Clock::today().toString("yyyyMM");
  ASSERT_GT(choose("HT2025-0101", "01", month), 0);
  const qint64 open = count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL");
  chooseType("晴廊前台收据");
  {
    MsgBoxScript boxes;
    boxes.expect("您正在处理日常收费，是否要终止日常收费处理？", vbYes);
    user::click(w->Command4);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  ASSERT_TRUE(w->Command16->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("您没有输入金额！", vbOK, "系统提示");
    user::click(w->Command16);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  // The line: item 02 at 1 × 50.
  FlexGrid* g = w->MSFlexGrid2;
  other_charges::输入行(w, 1, "X02", "1", "50");
  ASSERT_EQ(w->Text1[1]->text(), "50.00");
  // A chosen item turns printing off; 无需打印票据 ticked and unticked
  // offers it again.
  EXPECT_FALSE(w->Command16->isEnabled());
  user::click(w->Check6);
  user::click(w->Check6);
  ASSERT_TRUE(w->Command16->isEnabled());
  const qint64 before = count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ'");
  QTimer::singleShot(0, [&] {
    QPointer<frm自定义票据打印> p(dynamic_cast<frm自定义票据打印*>(windowRegistry().instance(receipts::k票据打印窗口)));
    ASSERT_FALSE(p.isNull());
    p->打印输出 = [](const receipts::票据页&) { return true; };
    p->激活();
    p->Command1_Click();
    if (!p.isNull()) p->closeWindow();
  });
  {
    MsgBoxScript boxes;
    boxes.expect("是否正常打印票据了？", vbYes);
    user::click(w->Command16);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ'"), before + 1);
  Query q = t.db().query(
      "SELECT b.金额, b.收款方式, k.收费项目代号, k.金额 AS 行金额 FROM 票据 b INNER JOIN 票据开票数据 k ON k.票据ID = b.ID "
      "WHERE b.入库单编号 = 'QLSJ' AND b.票据编号 = '00000001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromVariant(q.value("金额")).toString2(), "50.00");
  EXPECT_EQ(q.text("收费项目代号"), "02");
  EXPECT_EQ(Money::fromVariant(q.value("行金额")).toString2(), "50.00");
  EXPECT_FALSE(q.next());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL"), open);
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_EQ(g->Rows(), 1);
  // The contract's node is read again, which leaves the mode; nothing is
  // asked, as no line is left to save.
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ'"), before + 1);
}

// The cashier issues a tax invoice in office 01 and then in office 02: each
// office's key draws from its own run of numbers, and each run has its book
// stocked and handed out to the department, so both invoices are recorded on
// their own paper invoice.
TEST_F(FrontDeskDemoPrinting, EachOfficeIssuesATaxInvoiceOnItsOwnKeyAndBook) {
  const QString month = Clock::today().toString("yyyyMM");
  // Office 02 pushes its collections to the middle platform: a stand-in takes them.
  FakeHttpServer platform;
  platform.respond("/push", {.status = 200, .body = R"({"code":"200"})"});
  t.db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = 'TORVANE推送中间接口'", {platform.url("/push")});
  struct Office {
    QString code, contract, key, number, book, done;
  };
  const Office offices[] = {
      {"01", "HT2025-0101", "661900000001", "00000001", "PP2026-01", "收款处理完成！" + CRLF + "增值税发票打印完成！"},
      {"02", "HT2025-0102", "661900000002", "00000501", "PP2026-02", "收款处理完成！" + CRLF + "收款数据推送成功！"}};
  for (const Office& o : offices) {
    SCOPED_TRACE(o.code.toStdString());
    const int office = w->Combo3->findText(o.code + " ", Qt::MatchStartsWith);
    ASSERT_GE(office, 0);
    w->Combo3->setCurrentIndex(office);
    QApplication::processEvents();
    const qint64 rent = choose(o.contract, "01", month);
    ASSERT_GT(rent, 0);
    chooseType("01 增值税普通发票");
    w->显示增值税发票窗口 = [&](ChildWindow* cw) {
      QPointer<frm百旺增值税发票打印> tw(dynamic_cast<frm百旺增值税发票打印*>(cw));
      ASSERT_FALSE(tw.isNull());
      tw->查找窗口 = [this](const QString& name) -> QWidget* { return name == "frm前台收款处理" ? w : nullptr; };
      tw->Form_Activate();
      if (!tw.isNull()) tw->Command2_Click();
      if (!tw.isNull()) tw->closeWindow();
    };
    MsgBoxScript boxes;
    boxes.expect("是否要开始打印票据？", vbYes);
    tax_print_boxes::确认打印(boxes, o.number);
    tax_print_boxes::确认打印正确(boxes);
    boxes.expect(o.done);
    w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    ASSERT_FALSE(sim->issued().empty());
    EXPECT_EQ(sim->issued().back().key, o.key);
    EXPECT_EQ(sim->issued().back().number, o.number);
    Query q = t.db().query("SELECT 票据入库单编号, 发票号码, ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {rent});
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.isNull("ZJ_SKRQ"));
    EXPECT_EQ(q.text("票据入库单编号"), o.book);
    EXPECT_EQ(q.text("发票号码"), o.number);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NOT NULL",
                    {o.book, o.number}),
              1);
    // The closed tax-control window goes once the event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(sim->issued().size(), 2u);
}
