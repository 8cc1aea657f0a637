// A deposit collection or conversion printed on a custom receipt: the
// printer reads the deposit window's receipt lines, records and prints the
// receipt, and the window records the ticked rows (and the conversion's
// claim) on the printed number only then. Leaving the printer writes
// nothing; rows that changed before the print stop it before anything is
// printed; rows that changed while it printed leave the printed receipt named.
#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>

#include "collection/tests/deposit_fixture.h"
#include "receipts/receipt_printer_window.h"
#include "receipts/tests/custom_format_fixture.h"
#include "receipts/receipts.h"
#include "tests/support/books_check.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

using namespace receipts;
using deposit_fixture::DepositFixture;

namespace {

// The invoice sheet as a test drives it: it counts its showings and may put
// a result into the deposit window's 票据打印 button.
class InvoiceSheetStandIn : public ChildWindow {
 public:
  InvoiceSheetStandIn() : ChildWindow("frm票据打印") {}
};

class DepositPrintedReceipt : public DepositFixture {
 protected:
  void SetUp() override {
    DepositFixture::SetUp();
    if (!windowRegistry().has(k票据打印窗口)) receipts::register_windows(windowRegistry());
    票据格式 f = custom_format_fixture::自编格式("押金收据", "QLYJ", 3, {"项目", "摘要", "金额"});
    保存格式(t.db(), f);
    windowRegistry().add("frm票据打印", [] { return new InvoiceSheetStandIn; });
    jan = deposit("HT1", "31", "202601", "1000.00");
    feb = deposit("HT1", "31", "202602", "1000.00");
    fit = deposit("HT0", "32", "202601", "300.50");
  }
  // The window on HT1 with the custom format chosen; the printer is driven
  // by `drive` whenever the window shows it.
  frm押金处理* window(const std::function<void(frm自定义票据打印*)>& drive) {
    frm押金处理* w = openContract();
    chooseType(w, "QLYJ 押金收据");
    w->显示票据打印窗口 = [this, w, drive](ChildWindow* cw) {
      if (cw->windowName() == "frm票据打印") {
        ++invoiceSheets;
        w->Command16->setProperty("Tag", invoiceSheetResult);
        cw->closeWindow();
        return;
      }
      auto* p = dynamic_cast<frm自定义票据打印*>(cw);
      ASSERT_NE(p, nullptr);
      ++shown;
      EXPECT_EQ(p->Tag, "押金处理");
      p->查找窗口 = [w](const QString& name) -> QWidget* { return name == "frm押金处理" ? w : nullptr; };
      p->打印输出 = [this](const 票据页& page) {
        for (const 页面框& b : page.框)
          if (!b.文本.isEmpty()) printedTexts << b.文本;
        return true;
      };
      QPointer<frm自定义票据打印> alive(p);
      p->激活();
      drive(p);
      if (!alive.isNull()) alive->closeWindow();
    };
    return w;
  }
  QString state(qint64 id) {
    Query q = t.db().query("SELECT 发票号码, 票据入库单编号, ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {id});
    if (!q.next() || q.isNull("ZJ_SKRQ")) return "open";
    return q.text("发票号码") + "/" + q.text("票据入库单编号");
  }
  // HT0's fitting-out deposit paid, HT1's rent of the same amount open, and
  // the window with the conversion open and both ticked.
  frm押金处理* conversionTicked() {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-05 00:00:00', 收款人 = '张明', 收款方式 = '现金' WHERE ZJ_ID = ?",
                {fit});
    rent = deposit("HT1", "01", "202603", "300.50");
    frm押金处理* w = window(print);
    w->Command2_Click();
    w->Command5_Click();
    EXPECT_EQ(w->MSFlexGrid4->Rows(), 2);
    w->MSFlexGrid4->setRow(1);
    w->MSFlexGrid4_Click();
    EXPECT_EQ(w->MSFlexGrid5->Rows(), 2);
    w->MSFlexGrid5->setRow(1);
    w->MSFlexGrid5_Click();  // the custom format builds the line
    return w;
  }
  static void print(frm自定义票据打印* p) { p->Command1_Click(); }
  qint64 jan = 0, feb = 0, fit = 0, rent = 0;
  int shown = 0;
  int invoiceSheets = 0;
  QString invoiceSheetResult;  // what the invoice sheet leaves in 票据打印's tag
  QStringList printedTexts;
};

}  // namespace

TEST_F(DepositPrintedReceipt, ThePrintedReceiptCarriesTheTickedRows) {
  frm押金处理* w = window([](frm自定义票据打印* p) {
    p->resize(1100, 600);
    saveScreenshot(p, "deposit_printed_receipt");
    p->Command1_Click();
  });
  tick(w, jan);
  tick(w, fit);
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据", vbYes, msgbox::applicationTitle()).expect("是否正常打印票据了？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(printedTexts.contains("星河公司"));
  EXPECT_TRUE(printedTexts.contains("租赁押金"));
  EXPECT_EQ(state(jan), "00000001/QLYJ");
  EXPECT_EQ(state(fit), "00000001/QLYJ");
  EXPECT_EQ(state(feb), "open");
  // One receipt with its two lines, written by the printer alone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLYJ' AND 票据编号 = '00000001' AND 合同编号 = 'HT1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'QLYJ'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'QLYJ' AND 项目 = '装修押金' AND 金额 = 300.5 "
                  "AND 科目代号 = '2242' AND 收费项目代号 = '32'"),
            1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->Text1[0]->text(), "0");
  EXPECT_EQ(w->Text1[1]->text(), "0");
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());
  // The printed receipt leaves the status text of the collection's walk.
  EXPECT_EQ(w->panelText(6), "正在执行收款处理,请稍候...  第3张");
}

TEST_F(DepositPrintedReceipt, LeavingThePrinterWritesNothingAndThePrintCanBeRepeated) {
  bool leave = true;
  frm押金处理* w = window([&](frm自定义票据打印* p) {
    if (leave) p->Command2_Click();
    else p->Command1_Click();
  });
  tick(w, feb);
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据", vbYes, msgbox::applicationTitle());
  w->Command1_Click();
  EXPECT_EQ(state(feb), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLYJ'"), 0);
  EXPECT_TRUE(w->Command16->isEnabled());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);  // lines and ticks wait for the print
  leave = false;
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command16_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(state(feb), "00000001/QLYJ");
  EXPECT_EQ(shown, 2);
}

TEST_F(DepositPrintedReceipt, RowsChangedBeforeOrWhilePrintingAreNotRecorded) {
  // Collected elsewhere before the print: nothing is printed.
  frm押金处理* w = window(print);
  tick(w, jan);
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {jan});
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据", vbYes, msgbox::applicationTitle())
      .expect("所选应收中有已被收款或已变动的数据，请重新选择合同刷新应收列表！", vbOK, "系统提示");
  w->Command1_Click();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLYJ'"), 0);
  // Collected elsewhere while the receipt was printing: the printed receipt
  // is named and no row is marked with it.
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {jan});
  w->显示票据打印窗口 = [old = w->显示票据打印窗口, this](ChildWindow* p) {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {jan});
    old(p);
  };
  boxes.expect("是否正常打印票据了？", vbYes)
      .expect("票据【QLYJ】00000001已打印，但收款记录没有保存：所选应收中有已被收款或已变动的数据，本次收款未记录，"
              "请重新选择收款对象刷新应收列表！\r\n请作废该票据后重新收款！",
              vbOK, "系统提示");
  w->Command16_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL"), 0);
  EXPECT_FALSE(w->Command16->isEnabled());
}

TEST_F(DepositPrintedReceipt, APrintedConversionWritesClaimAndCollectionAfterThePrint) {
  frm押金处理* w = conversionTicked();
  MsgBoxScript boxes;
  boxes.expect("确定要进行转换吗？", vbYes, "提醒").expect("是否要开始打印票据", vbNo, msgbox::applicationTitle());
  w->Command7_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0);  // nothing before the print
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command16_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(state(rent), "00000001/QLYJ");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表 WHERE 报销费用类别 = '押金'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ W JOIN 报销单表 B ON B.凭证编号 = W.退款凭证编号 WHERE W.ZJ_ID = ?", {fit}), 1);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 2), "已退");
  EXPECT_EQ(w->MSFlexGrid5->Rows(), 1);
  EXPECT_TRUE(w->Command4->isEnabled());  // the print gives 退款确定 back, conversion panel open or not
  EXPECT_BOOKS_BALANCE(t.db());
}

// A conversion without 无需打印票据 and without receipt information is
// written at once; a receipt printed for it afterwards puts only its number
// on the converted rows, and the conversion is not written again.
TEST_F(DepositPrintedReceipt, AConversionWrittenAtOnceGetsTheReceiptPrintedLater) {
  frm押金处理* w = conversionTicked();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  chooseType(w, "不记录票据信息");
  MsgBoxScript boxes;
  boxes.expect("确定要进行转换吗？", vbYes, "提醒")
      .expect("收款记录处理完成！是否要开始打印票据", vbYes, msgbox::applicationTitle());
  w->Command7_Click();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(invoiceSheets, 1);  // the invoice sheet, which records nothing
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表 WHERE 报销费用类别 = '押金'"), 1);
  EXPECT_EQ(state(rent), "/");  // paid, on no receipt
  EXPECT_BOOKS_BALANCE(t.db());
  EXPECT_TRUE(w->Command16->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  chooseType(w, "QLYJ 押金收据");
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command16_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state(rent), "00000001/QLYJ");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'QLYJ' AND 金额 = 300.5"), 1);
  EXPECT_BOOKS_BALANCE(t.db());
  EXPECT_EQ(w->MSFlexGrid5->Rows(), 1);
  EXPECT_FALSE(w->Command16->isEnabled());
}

// A collection without 无需打印票据 and without receipt information is
// written at once and waits, its rows ticked, for a receipt printed later.
TEST_F(DepositPrintedReceipt, ACollectionWrittenAtOnceGetsTheReceiptPrintedLater) {
  frm押金处理* w = window(print);
  tick(w, jan);
  tick(w, fit);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  chooseType(w, "不记录票据信息");
  ASSERT_FALSE(w->Check6->isChecked());
  MsgBoxScript boxes;
  boxes.expect("收款记录处理完成！是否要开始打印票据", vbNo, msgbox::applicationTitle());
  w->Command1->click();
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(state(jan), "/");  // paid, on no receipt
  EXPECT_EQ(state(fit), "/");
  EXPECT_EQ(state(feb), "open");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 4);  // the collected rows stay ticked
  EXPECT_TRUE(w->已勾选(w->MSFlexGrid1, gridRow(w, jan)));
  EXPECT_EQ(w->Text1[0]->text(), "1300.50");
  EXPECT_TRUE(w->Command16->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  chooseType(w, "QLYJ 押金收据");
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command16->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state(jan), "00000001/QLYJ");
  EXPECT_EQ(state(fit), "00000001/QLYJ");
  EXPECT_EQ(state(feb), "open");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->Text1[0]->text(), "0");
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());
  // The receipt is completed as a printed one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLYJ' AND 票据编号 = '00000001' AND 预开 = 0 "
                  "AND 金额 = 1300.5 AND 收款方式 = '现金' AND 付款人 = '星河公司'"),
            1);
  EXPECT_BOOKS_BALANCE(t.db());
}

// 票据打印 with any type but a custom format opens the invoice sheet, with
// no message; the sheet records nothing, also when a result stands in the
// button's tag: the rows stay collected and ticked, the lines and totals
// stay, and the button stays enabled.
TEST_F(DepositPrintedReceipt, AnotherTypeOpensTheInvoiceSheetAndChangesNothing) {
  frm押金处理* w = window(print);
  tick(w, jan);
  chooseType(w, "不记录票据信息");
  MsgBoxScript boxes;
  boxes.expect("收款记录处理完成！是否要开始打印票据", vbNo, msgbox::applicationTitle());
  w->Command1->click();
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_TRUE(w->Command16->isEnabled());
  const int lines = w->MSFlexGrid2->Rows();
  const QString total = w->Text1[0]->text();
  for (const QString& result : {QString(), QStringLiteral("QLYJ,00000001,1")}) {
    SCOPED_TRACE(result.toStdString());
    invoiceSheetResult = result;
    const int before = invoiceSheets;
    w->Command16->click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(invoiceSheets, before + 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(state(jan), "/");  // paid, on no receipt
    EXPECT_TRUE(w->已勾选(w->MSFlexGrid1, gridRow(w, jan)));
    EXPECT_EQ(w->MSFlexGrid2->Rows(), lines);
    EXPECT_EQ(w->Text1[0]->text(), total);
    EXPECT_TRUE(w->Command16->isEnabled());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

// A row changed after the conversion was written is not stamped, and nothing
// is printed for it.
TEST_F(DepositPrintedReceipt, ALaterPrintForARowChangedMeanwhilePrintsNothing) {
  frm押金处理* w = conversionTicked();
  chooseType(w, "不记录票据信息");
  MsgBoxScript boxes;
  boxes.expect("确定要进行转换吗？", vbYes, "提醒")
      .expect("收款记录处理完成！是否要开始打印票据", vbNo, msgbox::applicationTitle());
  w->Command7_Click();
  t.db().exec("UPDATE WYZJ SET 发票号码 = '77', 票据入库单编号 = 'YJ1' WHERE ZJ_ID = ?", {rent});
  chooseType(w, "QLYJ 押金收据");
  boxes.expect("所选应收已变动（未收款或已记录票据），请重新选择合同刷新应收列表！", vbOK, "系统提示");
  w->Command16_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(state(rent), "77/YJ1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLYJ'"), 0);
}

// Only a custom format has a print sheet here: any other type collects only
// with 无需打印票据 and a number (or without receipt information).
TEST_F(DepositPrintedReceipt, AnotherTypeIsNotPrintedAndWritesNothing) {
  frm押金处理* w = window(print);
  chooseType(w, "YJ 收据");
  tick(w, jan);
  MsgBoxScript boxes;
  boxes.expect("打印票据请在票据类型中选择自定义票据格式；不打印请勾选【无需打印票据】并选择票据号码（或选择不记录票据信息）后再收款！",
               vbOK, "系统提示");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(state(jan), "open");
  EXPECT_FALSE(w->Command16->isEnabled());
}

// A database error of 票据打印, pressed after the collection's question:
// its number, a blank and its description under the program's name; nothing
// is printed or written, and the print can be pressed again.
TEST_F(DepositPrintedReceipt, ADatabaseErrorOfThePrintIsSaidWithItsNumber) {
  frm押金处理* w = window(print);
  tick(w, feb);
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据", vbNo, msgbox::applicationTitle());
  w->Command1->click();
  ASSERT_TRUE(w->Command16->isEnabled());
  {
    const 表暂时不可读 gone(t.db(), "封帐");
    boxes.expectStartingWith("", vbOK, "qinglang");
    w->Command16->click();
  }
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const QString text = boxes.calls().back().text;
  EXPECT_TRUE(QRegularExpression("^\\d+ \\S").match(text).hasMatch()) << text.toStdString();
  EXPECT_TRUE(text.contains("封帐")) << text.toStdString();
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(state(feb), "open");
  EXPECT_TRUE(w->Command16->isEnabled());
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command16->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(state(feb), "00000001/QLYJ");
}

// The printed receipt is completed with the window's values once its rows
// are recorded: today as issue and payment day (the rows keep the
// collection date as paid date), the chosen 开票人 and 收款人, the payer,
// the total and the payment method, not pre-issued, under the cashier's
// department.
TEST_F(DepositPrintedReceipt, ThePrintedReceiptIsCompletedWithTodayAndTheChosenStaff) {
  t.db().exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1002', '李华')");
  t.db().exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P03', 'D01', '1002')");
  frm押金处理* w = window(print);
  const QDate collected(2028, 2, 2);  // the fixed day is 2028-02-29
  user::type(w->DTPicker1, collected);
  user::choose(w->Combo1, "转账");
  user::click(w->Command17);  // 票据信息
  user::choose(w->Combo6, "李华");
  user::choose(w->Combo7, "张明");
  tick(w, jan);
  tick(w, fit);
  ASSERT_EQ(w->DTPicker1->date(), collected);
  ASSERT_EQ(w->Combo6->currentText(), "李华");
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据", vbYes, msgbox::applicationTitle()).expect("是否正常打印票据了？", vbYes);
  user::click(w->Command1);
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query(
      "SELECT 开票部门编号, 开票日期, 收款日期, 付款人, 开票人, 收款人, 金额, 预开, 收款方式 FROM 票据 "
      "WHERE 入库单编号 = 'QLYJ' AND 票据编号 = '00000001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("开票部门编号"), 当前部门编号);
  EXPECT_EQ(q.date("开票日期"), Clock::today());
  EXPECT_EQ(q.date("收款日期"), Clock::today());
  EXPECT_EQ(q.text("付款人"), "星河公司");
  EXPECT_EQ(q.text("开票人"), "李华");
  EXPECT_EQ(q.text("收款人"), "张明");
  EXPECT_EQ(q.money("金额"), Money::parseOrZero("1300.50"));
  EXPECT_EQ(q.integer("预开"), 0);
  EXPECT_EQ(q.text("收款方式"), "转账");
  for (qint64 id : {jan, fit}) {
    Query r = t.db().query("SELECT ZJ_SKRQ, updatedate FROM WYZJ WHERE ZJ_ID = ?", {id});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.date("ZJ_SKRQ"), collected) << id;
    EXPECT_EQ(r.dateTime("updatedate"), QDateTime(Clock::today(), QTime(0, 0))) << id;
  }
}
