// An exchange printed on a custom receipt: the printer reads the exchange
// window's layout, payer and new lines, records and prints the receipt, and
// the window stamps the replaced receipts with its number; a print given up,
// a marked invoice that would need a red invoice, and a receipt voided while
// printing leave the replaced receipts unstamped.
#include <QApplication>
#include <QPointer>

#include "invoicing/exchange_window.h"
#include "invoicing/invoicing.h"
#include "invoicing/tax_invoice_window.h"
#include "invoicing/tests/exchange_fixture.h"
#include "invoicing/tests/exchange_window_fixture.h"
#include "receipts/receipt_printer_window.h"
#include "receipts/receipts.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace receipts;

namespace {

// Each test lists receipts in the exchange window, scripts the message boxes and calls
// Command5_Click. The window passes its printer to the hook installed in SetUp, which activates
// it, copies the data it loaded and lets the test's `drive` press the printer's buttons. The
// outcome is then read from the 票据 table and the window's list. Boxes and `drive` have to be set
// beforehand, because the checks expect the whole exchange, printing included, to be over when
// Command5_Click returns.
const QString CRLF = "\r\n";
const QString kPrinter = "请确认增票打印是否已经准备好，一旦开始打印增票，其进程无法中止的。" + CRLF + CRLF + "是否继续？";

class ExchangeCustomReceipt : public exchange_fixture::ExchangeFixture {
 protected:
  void SetUp() override {
    ExchangeFixture::SetUp();
    登录测试用户();
    数据库连接 = db();
    // The registry is shared by the whole process, so an earlier test may have registered these
    // windows already.
    if (!windowRegistry().has(k票据打印窗口)) receipts::register_windows(windowRegistry());
    if (!windowRegistry().has(k百旺增值税发票打印窗口)) invoicing::register_windows(windowRegistry());
    const QString month = Clock::today().toString("yyyy-MM");
    // Only the month is taken from the shifted date, so a short month does no harm: 31 March gives
    // 28 or 29 February, still last month. Day 20 exists in every month.
    const QString earlier = Clock::today().addMonths(-1).toString("yyyy-MM");
    issued("FP1", "0001", earlier + "-20 10:00:00");  // an invoice of last month: marked for a red invoice
    line("FP1", "0001", {"物业费", "01", "202601,", 1, "106", "106", "0.06", "6", "100"});
    issued("FP1", "0002", month + "-01 10:00:00");  // an invoice of this month
    line("FP1", "0002", {"物业费", "01", "202602,", 1, "106", "106", "0.06", "6", "100"});
    issued("SJ1", "0003", month + "-01 11:00:00");  // a receipt
    line("SJ1", "0003", {"停车费", "02", "", 2, "109", "218", "0.09", "18", "200"});
    // Only the stock format gets a book with blank numbers; the other one numbers its receipts
    // under its own key, starting at 00000001.
    format("自编收据", "ZB", false);
    format("库存收据", "ZK", true);
    book("ZK1", "ZK");
    blank("ZK1", "K0001");
    blank("ZK1", "K0002");
    w = std::make_unique<frm内部凭证换税控发票处理>();
    w->显示票据打印窗口 = [this](ChildWindow* cw) {
      auto* p = dynamic_cast<frm自定义票据打印*>(cw);
      ASSERT_NE(p, nullptr);
      // The test creates the exchange window itself instead of opening it through the registry, so
      // the printer's lookup by name is answered here; any other name finds nothing.
      p->查找窗口 = [this](const QString& name) -> QWidget* { return name == k内部凭证换票窗口 ? w.get() : nullptr; };
      // Reports every page as printed, so no real printer is needed.
      p->打印输出 = [](const 票据页&) { return true; };
      // `drive` may close and destroy the printer. The QPointer then turns null, and closeWindow
      // is called only on a window that still exists.
      QPointer<frm自定义票据打印> alive(p);
      p->激活();
      // Copied before `drive` runs, since the printer may be gone afterwards.
      printed = p->数据;
      ++shown;
      if (drive) drive(p);
      if (!alive.isNull()) alive->closeWindow();
    };
    w->Form_Load();
  }
  void TearDown() override {
    // The window goes first, while the registry and the connection still exist.
    w.reset();
    windowRegistry().closeAll();
    数据库连接 = Database();
    清空会话();
  }
  void format(const QString& name, const QString& key, bool stock) {
    票据格式 f;
    f.部门编号 = "D01";
    f.格式名称 = name;
    f.高 = 100;
    f.宽 = 200;
    f.编号字 = key;
    f.票据管理 = stock;
    // Three line rows, at 40, 48 and 56, leave room for the two lines of the largest exchange
    // here.
    for (int i = 1; i <= 3; ++i) {
      f.内容.push_back({0, "项目", 12, 32.0 + 8 * i, 50, i, "宋体", 9, false});
      f.内容.push_back({0, "金额", 150, 32.0 + 8 * i, 30, i, "宋体", 9, false});
    }
    f.内容.push_back({0, "付款人", 30, 20, 80, 1, "宋体", 9, false});
    f.内容.push_back({0, "票据编号", 150, 20, 40, 1, "宋体", 9, false});
    保存格式(db(), f);
  }
  // The type chosen, then the receipts searched and listed in this order.
  void list(const QString& type, const QStringList& numbers) {
    w->Combo2->setCurrentIndex(w->Combo2->findText(type));
    // An unknown format name gives index -1. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    ASSERT_GE(w->Combo2->currentIndex(), 0);
    exchange_fixture::添加到换票列表(*w, numbers);
    ASSERT_TRUE(w->Command5->isEnabled());
  }
  // Joins the three stamp columns with slashes: "ZB/00000001/00000001" once stamped, "//" while
  // they are empty, "none" without such a receipt. It searches by number alone, so numbers must
  // not repeat across books.
  QString stamp(const QString& no) {
    Query q = db().query("SELECT 对应调换票据入库单, 对应调换票据编号, 内换票据编号 FROM 票据 WHERE 票据编号 = ?", {no});
    return q.next() ? q.text(0) + "/" + q.text(1) + "/" + q.text(2) : QString("none");
  }

  std::unique_ptr<frm内部凭证换税控发票处理> w;
  std::function<void(frm自定义票据打印*)> drive;
  装载结果 printed;
  int shown = 0;
};

}  // namespace

TEST_F(ExchangeCustomReceipt, PrintedReceiptIsTheNewInvoiceOfTheStamps) {
  list("自编收据", {"0002", "0003"});
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(kPrinter, vbYes).expect("是否正常打印票据了？", vbYes);
  drive = [](frm自定义票据打印* p) { p->Command1_Click(); };
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(printed.行.size(), 2u);
  // Lines follow the order of the list, so index 1 is the line of receipt 0003.
  EXPECT_EQ(printed.行[1].项目, "停车费");
  EXPECT_EQ(printed.行[1].数量, Money::fromInt(2));
  EXPECT_EQ(printed.行[1].金额.toString2(), "218.00");
  EXPECT_EQ(printed.行[1].收费项目代号, "02");
  // The printer recorded the receipt once, as the new lines show it, paid in cash.
  Query h = db().query("SELECT 付款人, 收款方式, 金额, 税额, 合同编号 FROM 票据 WHERE 入库单编号 = 'ZB' AND 票据编号 = '00000001'");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.text(0), "甲公司");
  EXPECT_EQ(h.text(1), "现金");
  // The sums of both replaced receipts: 106 + 218 = 324, with tax 6 + 18 = 24.
  EXPECT_EQ(h.money("金额").toString2(), "324.00");
  EXPECT_EQ(h.money("税额").toString2(), "24.00");
  EXPECT_EQ(h.text(4), "HT-1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZB' AND 非日常 = 1"), 2);
  // The window wrote no second header and no lines of its own.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZB'"), 1);
  EXPECT_EQ(stamp("0002"), "ZB/00000001/00000001");
  EXPECT_EQ(stamp("0003"), "ZB/00000001/00000001");
  // Only the heading row is left.
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Command5->isEnabled());
}

TEST_F(ExchangeCustomReceipt, FormatWithStockPrintsOnANumberOfItsBook) {
  list("库存收据", {"0003"});
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(kPrinter, vbYes).expect("是否正常打印票据了？", vbYes);
  drive = [](frm自定义票据打印* p) {
    // These checks run before any button is pressed, so they show what the printer offers by
    // itself: the format's only book and its first blank number.
    EXPECT_EQ(p->Combo1->currentText(), "ZK1 库存收据");
    EXPECT_EQ(p->Combo2->currentText(), "K0001");
    p->Command5_Click();
    p->Command1_Click();
  };
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(stamp("0003"), "ZK1/K0001/K0001");
  // The row of K0001 existed as a blank; printing fills in its issue date and the amount, 2 × 109
  // = 218.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = 'K0001' AND 开票日期 IS NOT NULL AND 金额 = 218"), 1);
}

TEST_F(ExchangeCustomReceipt, PrintGivenUpStampsNothing) {
  list("自编收据", {"0003"});
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect("您取消了本次换票票据的打印！", vbOK, "系统提示");
  // Leaving this way never asks whether the print went well, and no receipt is recorded under ZB.
  drive = [](frm自定义票据打印* p) { p->Command2_Click(); };
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(stamp("0003"), "//");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZB'"), 0);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);  // the list stays for another try
}

TEST_F(ExchangeCustomReceipt, MarkedInvoiceStopsBeforeThePrint) {
  list("自编收据", {"0001", "0003"});
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect("票据【FP1 0001】需要负票红冲，自定义格式票据不能开具负票！" + CRLF +
                  "请取消该票据的负票红冲标记，或选择增值税票据类型。",
              vbOK, "系统提示");
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // The refusal comes after both confirmations but before the printer is shown, so `drive` is not
  // needed. One marked invoice stops the whole exchange, 0003 included.
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(stamp("0001"), "//");
  EXPECT_EQ(stamp("0003"), "//");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 退款原因 IS NOT NULL"), 0);
}

TEST_F(ExchangeCustomReceipt, ReceiptVoidedWhilePrintingIsNotStamped) {
  list("自编收据", {"0002", "0003"});
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(kPrinter, vbYes).expect("是否正常打印票据了？", vbYes);
  boxes.expect("票据【ZB 00000001】已打印，但换票记录没有保存！" + CRLF + "票据【SJ1 0003】已经换票、作废或退票，不能再换票！" +
                   CRLF + "请记下发票号码并与系统管理员联系！",
               vbOK, "系统提示");
  drive = [this](frm自定义票据打印* p) {
    // Runs once the window has accepted the list and the printer has loaded its lines, so the
    // voiding can only be noticed when the stamps are written.
    db().exec("UPDATE 票据 SET 作废日期 = 开票日期 WHERE 票据编号 = '0003'");
    p->Command1_Click();
  };
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // Neither receipt is stamped: the stamps go in together or not at all.
  EXPECT_EQ(stamp("0002"), "//");
  EXPECT_EQ(stamp("0003"), "//");
  // The printed receipt stays on record as issued although nothing points to it, which is why the
  // message asks the user to note its number.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZB' AND 开票日期 IS NOT NULL"), 1);
}
