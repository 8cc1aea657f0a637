// The voucher window as a clerk uses it: method and cut-off, build, save,
// the list, a clicked voucher, hand-in, voiding and the exports.
#include <QTemporaryDir>

#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_session.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"
#include "vouchers/income_voucher_window.h"
#include "vouchers/tests/voucher_fixture.h"
#include "vouchers/vouchers.h"

using namespace vouchers;

namespace {

class VoucherWindow : public VoucherFixture {
 protected:
  void SetUp() override {
    VoucherFixture::SetUp();
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm收入凭证")) vouchers::register_windows(reg);
    R x;
    for (int i = 0; i < 9; ++i) {
      x.no = QString("W%1").arg(i);
      x.issued = x.collected = "2024-03-10";
      x.amount = QString::number(100 * (i + 1));
      x.tax = "0";
      const qint64 id = receipt(x);
      // A distinct account per receipt: nine lines, two pages.
      const QString code = QString("60%1").arg(70 + i);
      db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)", {code, "收入" + code});
      db.exec("UPDATE 票据开票数据 SET 科目代号 = ?, 项目 = ? WHERE 票据ID = ?", {code, "项目" + QString::number(i), id});
    }
  }
  void TearDown() override {
    windowRegistry().closeAll();
    filedialog::setRunner(nullptr);
    数据库连接 = Database();
    VoucherFixture::TearDown();
  }
  frm收入凭证* open() {
    auto* w = dynamic_cast<frm收入凭证*>(windowRegistry().get("frm收入凭证"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    w->DTPicker1->setDate(cutoff);
    return w;
  }
};

}  // namespace

TEST_F(VoucherWindow, BuildSaveListAndVoid) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  EXPECT_EQ(w->Caption(), "收入凭证");
  // 现金, POS, 代扣 and the closing entry.
  ASSERT_EQ(w->ImageCombo1->count(), 4);
  EXPECT_EQ(w->ImageCombo1->itemText(3), "全部无手续费方式");
  boxes.expect("请选择收款方式！", vbOK, "系统提示");
  w->Command2->click();

  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  EXPECT_EQ(w->页().size(), 2u);
  EXPECT_EQ(w->Label3->text(), "第 1 张 共 2 张");
  EXPECT_EQ(w->Text1[0]->text(), "增值税额");
  EXPECT_EQ(w->Label6[0]->text(), "总计：4500.00");
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 11);  // heading, nine receipts, 合计
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(10, 1), "合计");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(10, 5), "4500.00");
  EXPECT_EQ(w->Label5[5]->text(), "9");
  EXPECT_TRUE(w->Command3->isEnabled());
  w->Command1[2]->click();
  EXPECT_EQ(w->Label3->text(), "第 2 张 共 2 张");
  EXPECT_EQ(w->Label5[0]->text(), "-02");
  saveScreenshot(w, "income_voucher_built");

  // A changed cut-off day no longer belongs to the build.
  w->DTPicker1->setDate(cutoff.addDays(-1));
  EXPECT_FALSE(w->Command3->isEnabled());
  w->DTPicker1->setDate(cutoff);
  w->Command2->click();
  // Nor does a switch of mode or of payment method.
  w->Option1[1]->setChecked(true);
  EXPECT_FALSE(w->Command3->isEnabled());
  w->Command3->click();
  EXPECT_EQ(count("收入凭证"), 0);
  w->Option1[0]->setChecked(true);
  w->Command2->click();
  w->ImageCombo1->setCurrentIndex(0);
  EXPECT_FALSE(w->Command3->isEnabled());
  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_TRUE(w->Command5->isEnabled());
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证"));
  EXPECT_EQ(number, "I202403000001");
  const int row = w->MSFlexGrid1->Rows() - 1;
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 1), number);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 9), "未提交");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 6), "4500.00");
  EXPECT_TRUE(w->Label5[0]->text().startsWith(number + "-"));
  // A second 确定 stores nothing more.
  w->Command3->click();
  EXPECT_EQ(count("收入凭证"), 1);

  // Reloaded and clicked, the stored voucher shows its pages and list.
  w->ShouDataToGrid1();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->页().size(), 2u);
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 11);
  EXPECT_EQ(w->Label5[5]->text(), "9");
  EXPECT_TRUE(w->Command5->isEnabled());

  boxes.expect("是否确认要作废 " + number + " ？", vbYes);
  w->Command5->click();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 9), "已作废");
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NOT NULL")), 0);
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, FeeMethodAsksForItsFee) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(1);  // POS with a stored rate
  EXPECT_EQ(w->Text6->text(), "0.006");
  EXPECT_TRUE(w->Text6->isReadOnly());
  w->ImageCombo1->setCurrentIndex(2);  // 代扣: a fee amount to type
  EXPECT_EQ(w->Text6->text(), "");
  EXPECT_FALSE(w->Text6->isReadOnly());
  EXPECT_EQ(w->Label1_7->text(), "手续费费用");
  boxes.expect("请输入【代扣】的手续费率！\n【提醒】本次不计算手续费，请输入0！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, TheDateBoxesDropDownOneSharedCalendar) {
  frm收入凭证* w = open();
  ASSERT_FALSE(w->MonthView1->isVisible());
  w->Text11[0]->setText("2024-03-05");
  w->Command10[0]->click();
  ASSERT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1->selectedDate(), QDate(2024, 3, 5));
  // Its right edge under the box's right edge, just below the box.
  const QRect box(w->Text11[0]->mapTo(w->MonthView1->parentWidget(), QPoint(0, 0)), w->Text11[0]->size());
  EXPECT_EQ(w->MonthView1->geometry().right() + 1, box.right() + 1);
  EXPECT_GT(w->MonthView1->geometry().top(), box.bottom());
  w->MonthView1_DateClick(QDate(2024, 3, 18));
  EXPECT_EQ(w->Text11[0]->text(), "2024-03-18");
  EXPECT_FALSE(w->MonthView1->isVisible());
  // The other box's button serves that box; pressing it again closes it.
  w->Text11[1]->setText("不是日期");
  w->Command10[1]->click();
  ASSERT_TRUE(w->MonthView1->isVisible());
  w->Command10[1]->click();
  EXPECT_FALSE(w->MonthView1->isVisible());
  w->Command10[1]->click();
  w->MonthView1_DateClick(QDate(2024, 4, 1));
  EXPECT_EQ(w->Text11[1]->text(), "2024-04-01");
  EXPECT_EQ(w->Text11[0]->text(), "2024-03-18");
}

TEST_F(VoucherWindow, ExportsReadBack) {
  MsgBoxScript boxes;
  QTemporaryDir dir;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(0);
  w->Command2->click();
  w->Command3->click();
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证"));
  QString target = dir.filePath("v.xlsx");
  filedialog::setRunner([&](const filedialog::Request&) { return target; });
  boxes.expect("凭证已导出到 " + target, vbOK, "系统提示");
  w->Command12->click();
  office::SheetReader r;
  ASSERT_TRUE(r.open(target));
  const auto& s = r.sheet(0);
  EXPECT_EQ(s.text(1, 0), "凭证编号：" + number);
  EXPECT_EQ(s.text(5, 0), "增值税额");
  EXPECT_EQ(s.text(15, 0), "合计");
  EXPECT_EQ(s.number(15, 4).value_or(0), 4500.0);

  target = dir.filePath("a.xlsx");
  boxes.expect("附件已导出到 " + target, vbOK, "系统提示");
  w->Command9->click();
  office::SheetReader a;
  ASSERT_TRUE(a.open(target));
  EXPECT_EQ(a.sheet(0).text(2, 1), "B1");
  EXPECT_EQ(a.sheet(0).text(11, 1), "合计");
  EXPECT_EQ(a.sheet(0).number(11, 5).value_or(0), 4500.0);

  // A target that cannot be written is a failure, not a cancel, and leaves
  // no file.
  target = dir.filePath("missing/folder/x.xlsx");
  boxes.allowUnexpected();
  w->Command12->click();
  EXPECT_FALSE(QFile::exists(target));
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_TRUE(boxes.calls().back().text.startsWith("导出失败："));
}
