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
