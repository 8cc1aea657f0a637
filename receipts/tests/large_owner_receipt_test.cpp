// A large-owner collection printed on a custom receipt: the printer reads the
// collection window's receipt line, records and prints the receipt, and the
// window posts the ticked rows on the printed number; leaving the printer
// without printing posts nothing.
#include <QApplication>

#include "collection/large_owner_window.h"
#include "collection/tests/posting_fixture.h"
#include "receipts/receipt_printer_window.h"
#include "receipts/tests/custom_format_fixture.h"
#include "receipts/receipts.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace receipts;

namespace {

const QString CRLF = "\r\n";

class LargeOwnerCustomReceipt : public posting_fixture::PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    collection::register_windows(registry);
    if (!windowRegistry().has(k票据打印窗口)) receipts::register_windows(windowRegistry());
    票据格式 f = custom_format_fixture::自编格式("自编收据", "QLSJ", 2, {"项目", "金额"});
    保存格式(t.db(), f);
    a = row("合同编号", "HT1", "02", "202501", "1000");
    b = row("合同编号", "HT1", "02", "202502", "600");
  }
  void TearDown() override {
    delete w;
    w = nullptr;
    PostingFixture::TearDown();
  }
  // Steps 1 and 2 on the format, the printer driven by `drive`.
  void collect(const std::function<void(frm自定义票据打印*)>& drive) {
    w = dynamic_cast<frm大业主收款处理*>(registry.get("frm大业主收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    w->Form_Load();
    w->show();
    w->Combo3->setCurrentIndex(w->Combo3->findText("01 ", Qt::MatchStartsWith));
    w->Command2_Click();
    w->Option3[0]->setChecked(true);
    w->Text2[3]->setText("02 物业管理费");
    w->Command12_Click();
    w->Command17_Click();
    w->Combo2->setCurrentIndex(w->Combo2->findText("QLSJ 自编收据"));
    ASSERT_GE(w->Combo2->currentIndex(), 0);
    w->显示票据打印窗口 = [this, drive](ChildWindow* cw) {
      auto* p = dynamic_cast<frm自定义票据打印*>(cw);
      ASSERT_NE(p, nullptr);
      p->查找窗口 = [this](const QString& name) -> QWidget* { return name == "frm大业主收款处理" ? w : nullptr; };
      p->打印输出 = [](const 票据页&) { return true; };
      QPointer<frm自定义票据打印> alive(p);
      p->激活();
      printedLines = p->数据.行.size();
      drive(p);
      if (!alive.isNull()) alive->closeWindow();
    };
    w->Command1_Click();
  }
  QString paid(qint64 id) {
    Query q = t.db().query("SELECT 发票号码, 票据入库单编号 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL", {id});
    return q.next() ? q.text(0) + "/" + q.text(1) : QString("open");
  }

  WindowRegistry registry;
  frm大业主收款处理* w = nullptr;
  qint64 a = 0, b = 0;
  size_t printedLines = 0;
};

}  // namespace

TEST_F(LargeOwnerCustomReceipt, PrintedReceiptPostsTheRows) {
  MsgBoxScript boxes;
  boxes.expect("【提醒】" + CRLF + "是否已经导出清单，如果没有导出，建议导出清单 " + CRLF + CRLF + "是否继续？", vbYes)
      .expect("是否要开始打印票据？", vbYes)
      .expect("是否正常打印票据了？", vbYes)
      .expect("处理完成", vbOK, "系统提示");
  collect([](frm自定义票据打印* p) { p->Command1_Click(); });
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(printedLines, 1u);
  EXPECT_EQ(paid(a), "00000001/QLSJ");
  EXPECT_EQ(paid(b), "00000001/QLSJ");
  // The printer recorded the receipt once, with its one line; the window
  // wrote no second header.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ' AND 票据编号 = '00000001'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'QLSJ' AND 项目 = '物业管理费' AND 金额 = 1600"), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Label1[2]->text(), "0.00");
}

TEST_F(LargeOwnerCustomReceipt, LeavingThePrinterPostsNothing) {
  MsgBoxScript boxes;
  boxes.expect("【提醒】" + CRLF + "是否已经导出清单，如果没有导出，建议导出清单 " + CRLF + CRLF + "是否继续？", vbYes)
      .expect("是否要开始打印票据？", vbYes);
  collect([](frm自定义票据打印* p) { p->Command2_Click(); });
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(a), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ'"), 0);
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
}

// A number filed under the layout's key meanwhile is passed over: the receipt
// takes the next one and the rows are posted on it.
TEST_F(LargeOwnerCustomReceipt, NumberTakenMeanwhileGoesToTheNext) {
  MsgBoxScript boxes;
  boxes.expect("【提醒】" + CRLF + "是否已经导出清单，如果没有导出，建议导出清单 " + CRLF + CRLF + "是否继续？", vbYes)
      .expect("是否要开始打印票据？", vbYes)
      .expect("是否正常打印票据了？", vbYes)
      .expect("处理完成", vbOK, "系统提示");
  collect([this](frm自定义票据打印* p) {
    t.db().exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 开票日期) VALUES ('QLSJ', '00000001', 1, ?)",
                {dbvalue::stored(Clock::today())});
    p->Command1_Click();
  });
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(a), "00000002/QLSJ");
  EXPECT_EQ(paid(b), "00000002/QLSJ");
}

// Rows collected elsewhere while the receipt was printing: the printed
// receipt is named and kept pending; once it is voided, 重新入账 lets it go
// and posts nothing.
TEST_F(LargeOwnerCustomReceipt, RowsCollectedWhilePrintingKeepTheReceiptPendingUntilVoided) {
  MsgBoxScript boxes;
  boxes.expect("【提醒】" + CRLF + "是否已经导出清单，如果没有导出，建议导出清单 " + CRLF + CRLF + "是否继续？", vbYes)
      .expect("是否要开始打印票据？", vbYes)
      .expect("是否正常打印票据了？", vbYes)
      .expect("票据【QLSJ，00000001】已开具，但收款记录没有保存！" + CRLF +
                  "所选应收中有已被收款或已变动的数据，本次收款未记录，请重新刷新应收列表！" + CRLF +
                  "请处理后按【重新入账】，或将该票据作废。",
              vbOK, "系统提示");
  collect([this](frm自定义票据打印* p) {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = ?, 发票号码 = 'X9' WHERE ZJ_ID = ?",
                {dbvalue::stored(Clock::today()), b});
    p->Command1_Click();
  });
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(a), "open");
  ASSERT_TRUE(w->待入账.has_value());
  EXPECT_FALSE(w->Label8->isHidden());
  // Still refused while the row stays collected elsewhere.
  boxes.expect("票据【QLSJ，00000001】已开具，但收款记录没有保存！" + CRLF +
                   "所选应收中有已被收款或已变动的数据，本次收款未记录，请重新刷新应收列表！" + CRLF +
                   "请处理后按【重新入账】，或将该票据作废。",
               vbOK, "系统提示");
  w->Command9->click();
  EXPECT_TRUE(w->待入账.has_value());
  // Closing the window asks first.
  boxes.expect("票据【QLSJ，00000001】已开具，但收款记录还没有保存！" + CRLF + "退出后本窗口不再提示该票据，确定要退出吗？",
               vbNo, "系统提示");
  bool cancel = false;
  w->QueryUnload(cancel);
  EXPECT_TRUE(cancel);
  t.db().exec("UPDATE 票据 SET 作废日期 = 开票日期 WHERE 入库单编号 = 'QLSJ' AND 票据编号 = '00000001'");
  boxes.expect("票据【QLSJ，00000001】已作废，本次收款不再入账。", vbOK, "系统提示");
  w->Command9->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->待入账.has_value());
  EXPECT_TRUE(w->Label8->isHidden());
  EXPECT_EQ(paid(a), "open");
  cancel = false;
  w->QueryUnload(cancel);
  EXPECT_FALSE(cancel);
}
