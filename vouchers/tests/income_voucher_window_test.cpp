// The voucher window as a clerk uses it: method and cut-off, build, save,
// the list, a clicked voucher, hand-in, voiding and the exports.
#include <QApplication>
#include <QTemporaryDir>

#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"
#include "vouchers/income_voucher_window.h"
#include "vouchers/voucher_print_window.h"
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
  // A stored voucher of department D01 generated on 16 March 2024.
  qint64 storedVoucher(const QString& number, const QString& method, const QString& summary, int amount,
                       const QVariant& debit, int serial, const QVariant& transfer, const QString& maker = "张明") {
    return db.insert(
        "INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额, 制单人, 流水号, 转帐) "
        "VALUES (?, 'D01', ?, ?, ?, ?, ?, ?, ?, ?)",
        {number, dt("2024-03-16"), method, summary, amount, debit, maker, serial, transfer}, "ID");
  }
  // C202403000007: 300.00 moved from 预收租金 (debit) to 租金收入 (credit).
  void storedTransferVoucher() {
    const qint64 id = storedVoucher("C202403000007", "", "历年预收租金款", 300, 300, 7, 1);
    db.exec(
        "INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES "
        "(?, '历年预收租金款', '2203', '预收租金', NULL, 300), (?, '收入租金', '6001', '租金收入', 300, NULL)",
        {id, id});
  }
  // 业主甲's March row of 60.00, collected in February: the owner-based
  // transfer's one row. Returns its ZJ_ID.
  qint64 业主甲预收行() {
    const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A1')", {}, "L_ID");
    const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
    const qint64 owner = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '业主甲')", {unit}, "ZH_ID");
    return db.insert(
        "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, '01', '202403', 60, '2024-02-01 09:00:00')",
        {owner}, "ZJ_ID");
  }
  frm收入凭证* open() {
    auto* w = dynamic_cast<frm收入凭证*>(windowRegistry().get("frm收入凭证"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    w->DTPicker1->setDate(cutoff);
    return w;
  }
  // The window with its list read and the first voucher clicked.
  frm收入凭证* openAndClickFirst() {
    frm收入凭证* w = open();
    w->ShouDataToGrid1();
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1_Click();
    return w;
  }
};

// An empty transfer build: no line, no debit, the credit boxes and their
// total showing `credit`, both page totals 0.00, nothing to save.
void expectEmptyTransferSheet(frm收入凭证* w, const QString& credit) {
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(w->Text5[size_t(i)]->text(), credit) << i;
    EXPECT_EQ(w->Text4[size_t(i)]->text(), "") << i;
    EXPECT_EQ(w->Text1[size_t(i)]->text(), "") << i;
  }
  EXPECT_EQ(w->Text5[7]->text(), credit);
  EXPECT_EQ(w->Text4[7]->text(), "");
  EXPECT_EQ(w->Label6[0]->text(), "贷方总计：0.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：0.00");
  EXPECT_EQ(w->Label3->text(), "第 0 张 共 0 张");
  EXPECT_FALSE(w->Command3->isEnabled());
}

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

  // A switch of mode no longer belongs to the build.
  w->Option1[1]->setChecked(true);
  EXPECT_FALSE(w->Command3->isEnabled());
  w->Command3->click();
  EXPECT_EQ(count("收入凭证"), 0);
  w->Option1[0]->setChecked(true);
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
  // A stored voucher shows both sides' totals from its lines; an income
  // line has no debit amount and shows 0.00 there, a position no line
  // fills stays blank.
  EXPECT_EQ(w->Label6[0]->text(), "贷方总计：4500.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：0.00");
  EXPECT_EQ(w->Text4[0]->text(), "0.00");
  EXPECT_EQ(w->Text4[7]->text(), "0.00");
  w->Command1[3]->click();
  EXPECT_EQ(w->Label5[0]->text(), number + "-02");
  EXPECT_EQ(w->Text4[6]->text(), "");
  EXPECT_EQ(w->Text5[6]->text(), "");

  boxes.expect("是否确认要作废 " + number + " ？", vbYes);
  w->Command5->click();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 9), "已作废");
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NOT NULL")), 0);
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AStoredTransferVoucherCountsTheReceiptsThatCarryItsNumber) {
  MsgBoxScript boxes;
  storedTransferVoucher();
  // Two receipts carry the number (as refund and exchange voucher); one
  // carries another voucher's number.
  db.exec("UPDATE 票据 SET 退票凭证编号 = 'C202403000007' WHERE 票据编号 = 'W1'");
  db.exec("UPDATE 票据 SET 内换凭证编号 = 'C202403000007' WHERE 票据编号 = 'W2'");
  db.exec("UPDATE 票据 SET 收款凭证编号 = 'I202403000001' WHERE 票据编号 = 'W3'");
  frm收入凭证* w = open();
  w->ShouDataToGrid1();
  int row = 0;
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
    if (w->MSFlexGrid1->TextMatrix(r, 1) == "C202403000007") row = r;
  ASSERT_GT(row, 0);
  w->MSFlexGrid1->setRow(row);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->Label5[5]->text(), "2");
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);  // no attachment list for a transfer voucher
  EXPECT_EQ(w->Label6[0]->text(), "贷方总计：300.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：300.00");
  EXPECT_EQ(w->Text5[0]->text(), "0.00");
  EXPECT_EQ(w->Text4[0]->text(), "300.00");
  EXPECT_EQ(w->Label5[0]->text(), "C202403000007-01");
}

TEST_F(VoucherWindow, AnIncomeBuildLeavesTheDebitTotalAsShown) {
  MsgBoxScript boxes;
  storedTransferVoucher();
  frm收入凭证* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->Label6[1]->text(), "借方总计：300.00");
  // An income voucher has no debit total of its own: the label keeps its
  // text, with lines and without.
  user::choose(w->ImageCombo1, "现金");
  user::click(w->Command2);
  EXPECT_EQ(w->Label6[0]->text(), "总计：4500.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：300.00");
  user::type(w->DTPicker1, QDate(2024, 3, 1));  // before every receipt
  user::click(w->Command2);
  EXPECT_EQ(w->Label6[0]->text(), "总计：0.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：300.00");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The payment-method list: one entry per method in the table's order and
// the closing entry, each keyed by its kind; nothing chosen after the load.
TEST_F(VoucherWindow, ThePaymentMethodListKeysEachMethodByItsKind) {
  db.exec("DELETE FROM 收款方式列表");
  const qint64 cash = db.insert(
      "INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('现金', NULL, 0.01, '6603')", {}, "ID");
  const qint64 pos = db.insert(
      "INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('POS', 1, 0.006, '6603')", {}, "ID");
  const qint64 debit = db.insert(
      "INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('代扣', 1, NULL, '9999')", {}, "ID");
  const qint64 transfer = db.insert(
      "INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('转账', 1, 0.002, NULL)", {}, "ID");
  frm收入凭证* w = open();
  ASSERT_EQ(w->ImageCombo1->count(), 5);
  const QStringList keys{QString("%1***0").arg(cash), QString("%1*6603*财务费用-手续费*1").arg(pos),
                         QString("%1*9999**1").arg(debit), QString("%1***1").arg(transfer), "***2"};
  const QStringList texts{"现金", "POS", "代扣", "转账", "全部无手续费方式"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w->ImageCombo1->itemText(i), texts[i]) << i;
    EXPECT_EQ(w->ImageCombo1->itemData(i).toString(), keys[i]) << i;
  }
  EXPECT_EQ(w->ImageCombo1->currentIndex(), -1);
  user::choose(w->ImageCombo1, "转账");
  EXPECT_EQ(w->Text6->text(), "0.002");
  EXPECT_TRUE(w->Text6->isReadOnly());
  EXPECT_EQ(w->ImageCombo1->property("Tag").toString(), "*");
  user::choose(w->ImageCombo1, "代扣");
  EXPECT_EQ(w->Text6->text(), "");
  EXPECT_EQ(w->Text6->property("Tag").toString(), "0");
  EXPECT_EQ(w->ImageCombo1->property("Tag").toString(), "9999*");
  user::choose(w->ImageCombo1, "现金");
  EXPECT_EQ(w->ImageCombo1->property("Tag").toString(), "");
  EXPECT_FALSE(w->Text6->isEnabled());
  user::choose(w->ImageCombo1, "全部无手续费方式");
  EXPECT_EQ(w->ImageCombo1->property("Tag").toString(), "全部");
  windowRegistry().closeAll();

  // Without methods the closing entry stands alone.
  db.exec("DELETE FROM 收款方式列表");
  w = open();
  ASSERT_EQ(w->ImageCombo1->count(), 1);
  EXPECT_EQ(w->ImageCombo1->itemText(0), "全部无手续费方式");
  EXPECT_EQ(w->ImageCombo1->itemData(0).toString(), "***2");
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
  // An empty list: the voucher export does nothing and asks nothing.
  w->MSFlexGrid1->setRows(1);
  w->Command12_Click();
  w->ShouDataToGrid1();
  w->ImageCombo1->setCurrentIndex(0);
  w->Command2->click();
  w->Command3->click();
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证"));
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(w->MSFlexGrid1->Row(), 1), number);
  const int lines = int(db.scalar("SELECT COUNT(*) FROM 收入凭证明细").toLongLong());
  ASSERT_GT(lines, 7);  // more than the sheet's one page

  QString offered;
  bool asksBeforeReplacing = true;
  QString chosen = dir.filePath("v.xls");
  filedialog::setRunner([&](const filedialog::Request& r) {
    offered = r.folder;
    asksBeforeReplacing = r.confirmOverwrite;
    return chosen;
  });
  boxes.expect("您确定要导出凭证吗？", vbNo, "系统提示");
  w->Command12->click();
  EXPECT_TRUE(offered.isEmpty());
  boxes.expect("您确定要导出凭证吗？", vbYes, "系统提示").expect("凭证导出成功！", vbOK, "系统提示");
  w->Command12->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(offered.endsWith("收入凭证_" + number)) << offered.toStdString();
  EXPECT_FALSE(asksBeforeReplacing);  // an existing workbook is replaced without a question
  office::SheetReader r;
  ASSERT_TRUE(r.open(dir.filePath("v.xlsx")));  // the chosen name without its extension, as a workbook
  const auto* s = r.sheet("收入凭证");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->text(0, 0), "收入凭证");
  EXPECT_EQ(s->text(1, 0), "凭证编号:" + number);
  EXPECT_EQ(s->text(1, 2), "生成日期:" + w->Label5[1]->text());
  EXPECT_EQ(s->text(2, 2), "交审日期:" + w->Label5[4]->text());
  EXPECT_EQ(s->text(2, 4), "附件数量:" + w->Label5[5]->text());
  EXPECT_EQ(s->text(3, 0), "序");
  EXPECT_EQ(s->text(3, 2), "科目代码");
  // Every stored line, numbered, in order; the total row numbers on.
  Query q = db.query("SELECT 摘要, 科目代号 FROM 收入凭证明细 ORDER BY ID");
  int k = 0;
  while (q.next()) {
    ++k;
    EXPECT_EQ(s->number(3 + k, 0).value_or(0), double(k));
    EXPECT_EQ(s->text(3 + k, 1), q.text("摘要")) << k;
    EXPECT_EQ(s->text(3 + k, 2), q.text("科目代号")) << k;
  }
  EXPECT_EQ(k, lines);
  EXPECT_EQ(s->number(4 + lines, 0).value_or(0), double(lines + 1));
  EXPECT_EQ(s->text(4 + lines, 1), "合计");
  EXPECT_EQ(s->number(4 + lines, 5).value_or(0), 4500.0);

  chosen = dir.filePath("a.xlsx");
  boxes.expect("凭证附件清单导出成功!", vbOK, "系统提示");
  w->Command9->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(offered.endsWith("凭证附件清单_" + number));
  office::SheetReader a;
  ASSERT_TRUE(a.open(chosen));
  const auto* list = a.sheet("凭证附件清单");
  ASSERT_NE(list, nullptr);
  const FlexGrid* g = w->MSFlexGrid3;
  EXPECT_EQ(list->text(0, 0), "凭证附件清单");
  EXPECT_EQ(list->text(2, 0), " 凭证编号：" + number);
  EXPECT_EQ(list->text(2, 4), "生成日期：" + w->MSFlexGrid1->TextMatrix(w->MSFlexGrid1->Row(), 2));
  for (int c = 0; c < g->Cols() - 4; ++c) EXPECT_EQ(list->text(3, c), g->TextMatrix(0, c)) << c;
  EXPECT_EQ(list->text(4, 1), "B1");
  const int total = g->Rows() - 1;
  EXPECT_EQ(list->text(3 + total, 1), g->TextMatrix(total, 1));
  EXPECT_EQ(list->number(3 + total, 5).value_or(0), 4500.0);
  EXPECT_TRUE(list->text(3, g->Cols() - 4).isEmpty());  // the hidden columns are not written

  // Cancelling the dialog, and a target that cannot be written.
  chosen.clear();
  boxes.expect("您确定要导出凭证吗？", vbYes, "系统提示").expect("您取消了导出操作！", vbOK, "系统提示");
  w->Command12->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  chosen = dir.filePath("missing/folder/x.xlsx");
  boxes.expect("您确定要导出凭证吗？", vbYes, "系统提示");
  boxes.allowUnexpected();
  const size_t before = boxes.calls().size();
  w->Command12->click();
  EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder/x.xlsx")));
  ASSERT_EQ(boxes.calls().size(), before + 2);
  EXPECT_NE(boxes.calls().back().text, "凭证导出成功！");
  EXPECT_FALSE(boxes.calls().back().text.isEmpty());
}

TEST_F(VoucherWindow, ASaveOverChangedReceiptsIsRefusedUntilBuiltAgain) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(0);  // 现金
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  EXPECT_EQ(w->Label6[0]->text(), "总计：4500.00");
  // Another workstation corrects a receipt the sheet shows.
  Database other = tdb.openSecond();
  other.exec("UPDATE 票据开票数据 SET 金额 = 150 WHERE 票据编号 = 'W0'");
  other.exec("UPDATE 票据 SET 金额 = 150 WHERE 票据编号 = 'W0'");
  boxes.expect("票据数据已改变，请重新获取数据。", vbOK, "系统提示");
  w->Command3->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("收入凭证"), 0);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NOT NULL OR 税额凭证编号 IS NOT NULL")), 0);
  EXPECT_FALSE(w->Command5->isEnabled());
  // Built again, it saves what the receipts now hold.
  w->Command2->click();
  EXPECT_EQ(w->Label6[0]->text(), "总计：4550.00");
  w->Command3->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证"));
  ASSERT_FALSE(number.isEmpty());
  EXPECT_EQ(收入凭证差异(db, number), QStringList());
}

TEST_F(VoucherWindow, AnEmptyTransferBuildLeavesTheLinesAndPageTotalsEmpty) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->Option1[1]->setChecked(true);
  w->DTPicker2->setDate(QDate(1990, 1, 1));  // a month nothing qualifies in
  w->Command2->click();
  expectEmptyTransferSheet(w, "");
}

TEST_F(VoucherWindow, AnIncomeBuildShowsNoDebitSide) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  ASSERT_EQ(w->页().size(), 2u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(w->Text4[size_t(i)]->text(), "") << i;
  EXPECT_EQ(w->Text5[7]->text(), "2100.00");  // the VAT line and 100 to 600 on page 1
  // A page button shows the page with its debit total.
  w->Command1[2]->click();
  EXPECT_EQ(w->Text4[7]->text(), "0.00");
  // Nothing in scope: every credit box 0.00, the debit boxes empty, and the
  // number label as it stood.
  w->Label5[0]->setText("I202403000009-01");
  w->DTPicker1->setDate(QDate(1990, 1, 1));
  w->Command2->click();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(w->Text5[size_t(i)]->text(), "0.00") << i;
    EXPECT_EQ(w->Text4[size_t(i)]->text(), "") << i;
    EXPECT_EQ(w->Text1[size_t(i)]->text(), "") << i;
  }
  EXPECT_EQ(w->Text5[7]->text(), "0.00");
  EXPECT_EQ(w->Text4[7]->text(), "");
  EXPECT_EQ(w->Label6[0]->text(), "总计：0.00");
  EXPECT_EQ(w->Label3->text(), "第 0 张 共 0 张");
  EXPECT_EQ(w->Label5[0]->text(), "I202403000009-01");
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_FALSE(w->Command1[0]->isEnabled());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(VoucherWindow, AnEmptyOwnerTransferBuildShowsZeroCredits) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->DTPicker2->setDate(QDate(1990, 1, 1));  // a month nothing qualifies in
  w->转帐凭证数据获取();
  expectEmptyTransferSheet(w, "0.00");
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, TheClosingEntryWithoutAMethodWithoutFeeEndsTheBuild) {
  MsgBoxScript boxes;
  db.exec("UPDATE 收款方式列表 SET 手续费 = 1");
  frm收入凭证* w = open();
  w->收费方式刷新();
  ASSERT_EQ(w->ImageCombo1->count(), 4);
  w->ImageCombo1->setCurrentIndex(3);
  boxes.expect("没有无手续费的收款方式，无法获取数据");
  w->Command2->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls().back().icon(), 0);
  EXPECT_TRUE(w->页().empty());
  EXPECT_FALSE(w->Command3->isEnabled());
}

TEST_F(VoucherWindow, AStoredVoucherWithoutLinesShowsZerosUnderItsOwnNumber) {
  MsgBoxScript boxes;
  storedVoucher("C202403000008", "", "历年预收租金款", 0, 0, 8, 1);
  frm收入凭证* w = open();
  // An empty transfer build first leaves the sheet blank.
  w->Option1[1]->setChecked(true);
  w->DTPicker2->setDate(QDate(1990, 1, 1));
  w->Command2->click();
  ASSERT_EQ(w->Text4[0]->text(), "");
  w->ShouDataToGrid1();
  const int row = w->MSFlexGrid1->Rows() - 1;
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(row, 1), "C202403000008");
  // Handed in elsewhere after the list was read: the sheet shows the list row.
  db.exec("UPDATE 收入凭证 SET 交审日期 = ? WHERE 凭证编号 = 'C202403000008'", {dt("2024-03-18")});
  w->MSFlexGrid1->setRow(row);
  w->MSFlexGrid1_Click();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w->Text4[size_t(i)]->text(), "0.00") << i;
    EXPECT_EQ(w->Text5[size_t(i)]->text(), "0.00") << i;
  }
  EXPECT_EQ(w->Text1[0]->text(), "");
  EXPECT_EQ(w->Label3->text(), "第 0 张 共 0 张");
  EXPECT_FALSE(w->Command1[0]->isEnabled());
  EXPECT_EQ(w->Label5[0]->text(), "C202403000008");
  EXPECT_EQ(w->Label5[4]->text(), "");
  EXPECT_EQ(w->Label4->text(), "制单人：张明");
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AClickOnAnEmptyListOnlyEmptiesTheAttachmentList) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 1);
  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 11);
  const QString first = w->Text1[0]->text();
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  // The sheet and the build stay.
  EXPECT_EQ(w->Text1[0]->text(), first);
  EXPECT_EQ(w->Label3->text(), "第 1 张 共 2 张");
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AFailedLoadNamesTheErrorUnderTheApplicationTitle) {
  MsgBoxScript boxes;
  storedVoucher("I202403000009", "现金", "收入", 10, {}, 9, {});
  frm收入凭证* w = open();
  w->ShouDataToGrid1();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  db.exec("DROP TABLE 收入凭证明细");
  boxes.expectStartingWith("", vbOK, msgbox::applicationTitle());
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  // The description alone, with an OK button.
  EXPECT_FALSE(boxes.calls()[0].text.startsWith("错误号"));
  EXPECT_TRUE(boxes.calls()[0].text.contains("收入凭证明细")) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
  EXPECT_FALSE(w->Command6->isEnabled());
}

TEST_F(VoucherWindow, AFailedAttachmentReadKeepsTheSheetHeaderAndCountAlreadyLoaded) {
  MsgBoxScript boxes;
  const qint64 id = storedVoucher("I202403000009", "现金", "收入", 150, {}, 9, {}, "赵会计");
  db.exec(
      "INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额) VALUES "
      "(?, '物业费收入', '6001', '物业费收入', 100), (?, '停车费收入', '6051', '其他业务收入', 50)",
      {id, id});
  db.exec("UPDATE 票据 SET 收款凭证编号 = 'I202403000009' WHERE 票据编号 IN ('W1', 'W2')");
  frm收入凭证* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  db.exec("DROP TABLE 收入凭证附件清单");
  boxes.expectStartingWith("", vbOK, msgbox::applicationTitle());
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_TRUE(boxes.done());
  // Lines, totals, header, the receipts' count and the state's buttons were
  // set before the attachment list was read; they stay.
  EXPECT_EQ(w->Text1[0]->text(), "物业费收入");
  EXPECT_EQ(w->Text5[1]->text(), "50.00");
  EXPECT_EQ(w->Text5[7]->text(), "150.00");
  EXPECT_EQ(w->Label6[0]->text(), "贷方总计：150.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：0.00");
  EXPECT_EQ(w->Label3->text(), "第 1 张 共 1 张");
  EXPECT_EQ(w->Label5[0]->text(), "I202403000009-01");
  EXPECT_EQ(w->Label5[3]->text(), "现金");
  EXPECT_EQ(w->Label4->text(), "制单人：赵会计");
  EXPECT_EQ(w->Label5[5]->text(), "2");
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_TRUE(w->Command5->isEnabled());
  // The buttons of the load's last step keep what they were.
  EXPECT_FALSE(w->Command6->isEnabled());
  EXPECT_FALSE(w->Command8->isEnabled());
  EXPECT_FALSE(w->Command9->isEnabled());
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
}

TEST_F(VoucherWindow, AFailingIncomeBuildShowsTheDescriptionAloneAndKeepsTheSheet) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  ASSERT_EQ(w->Label3->text(), "第 1 张 共 2 张");
  const QString first = w->Text1[0]->text();
  db.exec("DROP TABLE 收款年月性质对应科目设置");
  boxes.expectStartingWith("", vbOK, msgbox::applicationTitle());
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  // A plain box: the description, an OK button, no icon.
  EXPECT_FALSE(boxes.calls()[0].text.startsWith("错误号"));
  EXPECT_TRUE(boxes.calls()[0].text.contains("收款年月性质对应科目设置")) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
  EXPECT_EQ(boxes.calls()[0].icon(), 0);
  EXPECT_EQ(w->Label3->text(), "第 1 张 共 2 张");
  EXPECT_EQ(w->Text1[0]->text(), first);
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 11);
}

TEST_F(VoucherWindow, TheHourglassIsDownWhenABuildShowsABox) {
  // The pointer each box of the build comes up under.
  QStringList texts;
  std::vector<bool> hourglass;
  msgbox::setResponder([&](const MsgBoxCall& c) {
    texts << c.text;
    const QCursor* cursor = QApplication::overrideCursor();
    hourglass.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    return vbOK;
  });
  frm收入凭证* w = open();
  user::choose(w->ImageCombo1, "现金");
  // A receipt whose line names an account the chart lacks: refused.
  db.exec("UPDATE 票据开票数据 SET 科目代号 = '9999' WHERE 项目 = '项目0'");
  user::click(w->Command2);
  // A statement that fails.
  db.exec("DROP TABLE 收款年月性质对应科目设置");
  user::click(w->Command2);
  msgbox::setResponder(nullptr);
  ASSERT_EQ(texts.size(), 2) << texts.join("|").toStdString();
  EXPECT_TRUE(texts[0].startsWith("以下票据有金额找不到凭证科目")) << texts[0].toStdString();
  EXPECT_TRUE(texts[1].contains("收款年月性质对应科目设置")) << texts[1].toStdString();
  EXPECT_EQ(hourglass, (std::vector<bool>{false, false}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(VoucherWindow, ATransferBuildShowsZeroOnTheOtherSideUntilPagedAndItsSaveKeepsTheHeader) {
  MsgBoxScript boxes;
  db.exec("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('HT1', '01')");
  // Four items' rows paid last month: eight lines on two pages.
  for (int i = 0; i < 4; ++i) {
    const QString item = i == 0 ? QString("01") : QString("1%1").arg(i);
    if (i > 0) {
      db.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES (?, ?, '6001')", {item, "项" + item});
      db.exec(
          "INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES (?, ?, "
          "'预收当年', '2203')",
          {item, "项" + item});
    }
    receivable("202403", QString::number(10 * (i + 1)), {}, {}, "2024-02-10", item);
  }
  // A stored voucher clicked first puts its method and preparer on the sheet.
  storedVoucher("I202403000005", "现金", "收入", 10, {}, 5, {}, "赵会计");
  frm收入凭证* w = openAndClickFirst();
  ASSERT_EQ(w->Label4->text(), "制单人：赵会计");

  w->Option1[1]->setChecked(true);
  w->DTPicker2->setDate(QDate(2024, 3, 1));
  w->Command2->click();
  ASSERT_EQ(w->Label3->text(), "第 1 张 共 2 张");
  // A debit line first: its credit side reads 0.00; the credit line the reverse.
  EXPECT_FALSE(w->Text4[0]->text().isEmpty());
  EXPECT_EQ(w->Text5[0]->text(), "0.00");
  EXPECT_EQ(w->Text4[1]->text(), "0.00");
  EXPECT_EQ(w->Label5[0]->text(), "-01");
  // The page buffer: a row per page, no number yet; a debit line holds its
  // amount in the debit cell only, its credit line the reverse.
  const FlexGrid* buffer = w->MSFlexGrid2;
  ASSERT_EQ(buffer->Rows(), 3);
  EXPECT_FALSE(buffer->isVisible());
  EXPECT_EQ(buffer->TextMatrix(1, 0), "");
  EXPECT_EQ(buffer->TextMatrix(1, 1), w->Text1[0]->text());
  EXPECT_EQ(buffer->TextMatrix(1, 8), w->Text2[0]->text());
  EXPECT_EQ(buffer->TextMatrix(1, 29), w->Text4[0]->text().chopped(3));  // 10, not 10.00
  EXPECT_EQ(buffer->TextMatrix(1, 22), "");
  EXPECT_EQ(buffer->TextMatrix(1, 23), buffer->TextMatrix(1, 29));
  EXPECT_EQ(buffer->TextMatrix(1, 30), "");
  EXPECT_EQ(buffer->TextMatrix(2, 1), w->页()[1][0].摘要);
  EXPECT_EQ(buffer->TextMatrix(2, 2), "");  // page 2 holds the last line alone
  EXPECT_EQ(w->Label6[0]->property("Tag").toString(), "100");
  EXPECT_EQ(w->Label6[1]->property("Tag").toString(), "100");
  EXPECT_EQ(w->Command1[2]->property("Tag").toString(), "2");
  w->Command1[3]->click();
  EXPECT_EQ(w->Command1[1]->property("Tag").toString(), "2");
  EXPECT_EQ(buffer->Row(), 2);
  w->Command1[0]->click();
  EXPECT_EQ(w->Command1[1]->property("Tag").toString(), "1");
  EXPECT_EQ(buffer->Row(), 1);
  EXPECT_EQ(w->Text5[0]->text(), "");
  EXPECT_EQ(w->Text4[1]->text(), "");
  w->Command1[2]->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证 WHERE 转帐 = 1"));
  EXPECT_EQ(number, "C202403000006");
  EXPECT_EQ(w->Label5[0]->text(), number + "-02");
  // The save writes the number into every page of the buffer.
  EXPECT_EQ(buffer->TextMatrix(1, 0), number);
  EXPECT_EQ(buffer->TextMatrix(2, 0), number);
  EXPECT_EQ(w->Label5[3]->text(), "现金");
  EXPECT_EQ(w->Label4->text(), "制单人：赵会计");
  EXPECT_EQ(w->Label5[4]->text(), "");
  EXPECT_TRUE(boxes.done());
}

// A transfer voucher belongs to the month it was built for: 转帐年月 moved
// on after the build drops it, and only a build for the new month saves.
TEST_F(VoucherWindow, ATransferSaveIsTheMonthOfItsBuild) {
  MsgBoxScript boxes;
  db.exec("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('HT1', '01')");
  const qint64 march = receivable("202403", "10", {}, {}, "2024-02-10");
  const qint64 may = receivable("202405", "20", {}, {}, "2024-02-10");
  frm收入凭证* w = open();
  w->Option1[1]->setChecked(true);
  w->DTPicker2->setDate(QDate(2024, 3, 1));
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  w->DTPicker2->setDate(QDate(2024, 5, 1));
  EXPECT_FALSE(w->Command3->isEnabled());
  w->Command3->click();
  EXPECT_EQ(count("收入凭证"), 0);
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证 WHERE 转帐 = 1"));
  EXPECT_EQ(number, "C202405000001");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {may})), number);
  EXPECT_TRUE(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {march}).isNull());
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 金额 FROM 收入凭证")).toString2(), "20.00");
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AnEmptyTransferBuildKeepsTheNumberFieldAndAFailedOneOffersNoSave) {
  MsgBoxScript boxes;
  db.exec("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('HT1', '01')");
  receivable("202403", "10", {}, {}, "2024-02-10");
  frm收入凭证* w = open();
  w->Option1[1]->setChecked(true);
  w->DTPicker2->setDate(QDate(2024, 3, 1));
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  ASSERT_EQ(w->Label5[0]->text(), "-01");
  ASSERT_EQ(w->Label6[0]->property("Tag").toString(), "10");
  w->DTPicker2->setDate(QDate(1990, 1, 1));
  w->Command2->click();
  EXPECT_EQ(w->Label5[0]->text(), "-01");
  EXPECT_FALSE(w->Command3->isEnabled());
  // The totals show 0.00; their tags keep the totals of the build before.
  EXPECT_EQ(w->Label6[0]->text(), "贷方总计：0.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：0.00");
  EXPECT_EQ(w->Label6[0]->property("Tag").toString(), "10");
  EXPECT_EQ(w->Label6[1]->property("Tag").toString(), "10");

  w->DTPicker2->setDate(QDate(2024, 3, 1));
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  db.exec("DROP TABLE 收款年月性质对应科目设置");
  boxes.allowUnexpected();
  w->Command2->click();
  EXPECT_FALSE(boxes.calls().empty());
  EXPECT_FALSE(w->Command3->isEnabled());
  w->Command3->click();
  EXPECT_EQ(count("收入凭证"), 0);
}

TEST_F(VoucherWindow, TheAttachmentExportShowsItsProgressAndLocksTheWindowUntilItEnds) {
  QTemporaryDir dir;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(0);
  w->Command2->click();
  w->Command3->click();
  ASSERT_TRUE(w->Command9->isEnabled());
  ASSERT_FALSE(w->ProgressBar1->isVisible());
  QString chosen = dir.filePath("a.xlsx");
  filedialog::setRunner([&](const filedialog::Request&) { return chosen; });
  struct Seen {
    QString text;
    bool progress, frame, list, sheet;
    int value, maximum;
  };
  std::vector<Seen> seen;
  msgbox::setResponder([&](const MsgBoxCall& c) {
    seen.push_back({c.text, w->ProgressBar1->isVisible(), w->Frame1->isEnabled(), w->MSFlexGrid1->isEnabled(),
                    w->Picture1->isEnabled(), w->ProgressBar1->value(), w->ProgressBar1->maximum()});
    return vbOK;
  });
  w->Command9->click();
  // A target that cannot be written: the failure is named the same way.
  chosen = dir.filePath("missing/folder/x.xlsx");
  w->Command9->click();
  msgbox::setResponder(nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "凭证附件清单导出成功!");
  EXPECT_NE(seen[1].text, "凭证附件清单导出成功!");
  EXPECT_FALSE(QFile::exists(chosen));
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.progress);
    EXPECT_FALSE(s.frame);
    EXPECT_FALSE(s.list);
    EXPECT_FALSE(s.sheet);
    EXPECT_EQ(s.maximum, w->MSFlexGrid3->Rows());
    EXPECT_EQ(s.value, w->MSFlexGrid3->Rows() - 1);
  }
  EXPECT_FALSE(w->ProgressBar1->isVisible());
  EXPECT_TRUE(w->Frame1->isEnabled());
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_TRUE(w->Picture1->isEnabled());
  EXPECT_TRUE(w->MSFlexGrid3->isEnabled());
  EXPECT_TRUE(w->Command9->isEnabled());
  // The running numbers are numbers on the sheet; books stay text.
  office::SheetReader a;
  ASSERT_TRUE(a.open(dir.filePath("a.xlsx")));
  const auto* list = a.sheet("凭证附件清单");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->number(4, 0).value_or(0), 1.0);
  EXPECT_EQ(list->text(4, 1), "B1");
}

TEST_F(VoucherWindow, TheDateRangeIsCheckedAsTyped) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;  // empty: the list loads
  };
  const std::vector<Case> cases{
      {"", "", "起始日期不能为空！"},
      {"2024-03-01", "", "结束日期不能为空！"},
      // A box of blanks is not empty, and no date.
      {"   ", "2024-03-01", "日期格式输入不正确！"},
      {"2024-03-01", " ", "日期格式输入不正确！"},
      {"   ", "", "结束日期不能为空！"},
      {"2024-03-01", "不是日期", "日期格式输入不正确！"},
      // A day written without its leading zeros, or with slashes, is a day.
      {"2024-3-1", "2024/03/01", ""},
      {"2024-02-30", "2024-03-01", "日期格式输入不正确！"},
      {"2024-03-02", "2024-03-01", "结束日期不能小于起始日期！"},
      {"2024-03-01", "2024-03-01", ""},
  };
  frm收入凭证* w = open();
  for (int filter : {3, 4}) {
    w->Option4[size_t(filter)]->setChecked(true);
    for (const Case& c : cases) {
      MsgBoxScript boxes;
      if (*c.message) boxes.expect(c.message, vbOK, "系统提示");
      w->Text11[0]->setText(c.from);
      w->Text11[1]->setText(c.to);
      w->Command7->click();
      EXPECT_TRUE(boxes.done()) << filter << " " << c.from << "|" << c.to;
    }
  }
}

TEST_F(VoucherWindow, ASaveTakesTheMethodAndTheCutOffMonthShownWhenItIsMade) {
  MsgBoxScript boxes;
  FixedClock clock(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
  frm收入凭证* w = open();
  user::choose(w->ImageCombo1, "全部无手续费方式");
  user::click(w->Command2);
  ASSERT_TRUE(w->Command3->isEnabled());
  // Another method and another cut-off month after the build: the build stays.
  user::choose(w->ImageCombo1, "现金");
  user::type(w->DTPicker1, QDate(2024, 4, 2));
  ASSERT_TRUE(w->Command3->isEnabled());
  user::click(w->Command3);
  ASSERT_EQ(count("收入凭证"), 1);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证")), "I202404000001");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 收款方式 FROM 收入凭证")), "现金");
  // The voucher itself is the build's: every receipt's lines, the total.
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 金额 FROM 收入凭证")).toString2(), "4500.00");
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 = 'I202404000001'")), 9);
  const int row = w->MSFlexGrid1->Rows() - 1;
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 1), "I202404000001");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 4), "现金");
  EXPECT_EQ(w->Label5[3]->text(), "现金");
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AFeeRetypedAfterTheBuildLeavesTheBuildToSave) {
  MsgBoxScript boxes;
  db.exec("UPDATE 票据 SET 收款方式 = '代扣'");
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(2);  // 代扣: the fee typed as an amount
  w->Text6->setText("5");
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Text6->setText("6");
  EXPECT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  EXPECT_EQ(count("收入凭证"), 1);
  // The voucher is the build's, the fee of 5 included.
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 金额 FROM 收入凭证")),
            dbvalue::text(db.scalar("SELECT SUM(贷方金额) FROM 收入凭证明细")));
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 贷方金额 FROM 收入凭证明细 WHERE 摘要 = '代扣手续费'")).toString2(),
            "-5.00");
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, ATransferBuildLeavesTheHeaderAndTheAttachmentCountAsShown) {
  MsgBoxScript boxes;
  const qint64 id = storedVoucher("I202403000005", "现金", "收入", 10, {}, 5, {}, "赵会计");
  const qint64 single = db.insert(
      "INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号, 付款人, 金额, 税额) VALUES (?, 'B1', "
      "'0007', '甲', 4, 0)",
      {id}, "ID");
  db.exec(
      "INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号, 付款人, 金额, 税额) VALUES (?, 'B2', "
      "'101-103', '乙', 6, 0)",
      {id});
  frm收入凭证* w = open();
  w->ShouDataToGrid1();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  ASSERT_EQ(w->Label5[5]->text(), "4");
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 4);
  // The hidden last column holds each listed row's key.
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 11), QString::number(single));
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(3, 11), "");  // the total row
  const QString made = w->Label5[1]->text();
  // Each voucher's list starts from the grid's own widths: a long payer
  // widens its column for that voucher only.
  const int payerWidth = w->MSFlexGrid3->ColWidth(3);
  db.exec("UPDATE 收入凭证附件清单 SET 付款人 = '晴廊路八十八号甲座一千零一室的一位付款人' WHERE ID = ?", {single});
  w->MSFlexGrid1_Click();
  ASSERT_GT(w->MSFlexGrid3->ColWidth(3), payerWidth);
  db.exec("UPDATE 收入凭证附件清单 SET 付款人 = '甲' WHERE ID = ?", {single});
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->MSFlexGrid3->ColWidth(3), payerWidth);
  EXPECT_EQ(w->MSFlexGrid3->ColWidth(11), 0);

  w->Option1[1]->setChecked(true);
  w->DTPicker2->setDate(QDate(2024, 3, 1));
  w->Command2->click();
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  EXPECT_EQ(w->Label5[5]->text(), "4");
  EXPECT_EQ(w->Label5[1]->text(), made);
  EXPECT_EQ(w->Label5[3]->text(), "现金");
  EXPECT_EQ(w->Label4->text(), "制单人：赵会计");
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AnIncomeSaveLeavesThePreparerAsShownUntilTheVoucherIsClicked) {
  MsgBoxScript boxes;
  storedVoucher("I202403000005", "现金", "收入", 10, {}, 5, {}, "赵会计");
  frm收入凭证* w = openAndClickFirst();
  ASSERT_EQ(w->Label4->text(), "制单人：赵会计");
  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  const int row = w->MSFlexGrid1->Rows() - 1;
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(row, 1), "I202403000006");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 10), "张明");
  EXPECT_EQ(w->Label5[3]->text(), "全部无手续费方式");
  EXPECT_EQ(w->Label4->text(), "制单人：赵会计");
  // Printing waits for a click on the voucher, which shows its own preparer.
  EXPECT_FALSE(w->Command6->isEnabled());
  w->MSFlexGrid1->setRow(row);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->Label4->text(), "制单人：张明");
  EXPECT_TRUE(w->Command6->isEnabled());
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AnOwnerTransferKeepsTheAttachmentListAndShowsTheDayOfItsSave) {
  MsgBoxScript boxes;
  FixedClock today(QDateTime(QDate(2024, 3, 20), QTime(11, 0)));
  const qint64 row = 业主甲预收行();
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 11);
  ASSERT_EQ(w->Label5[5]->text(), "9");
  w->DTPicker2->setDate(QDate(2024, 3, 10));
  w->转帐凭证数据获取();
  // The build leaves the attachment list and its count as they were shown.
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 11);
  EXPECT_EQ(w->Label5[5]->text(), "9");
  ASSERT_EQ(w->Text1[0]->text(), "今年预收物业费款");
  ASSERT_FALSE(w->Command9->isEnabled());
  w->转帐凭证确定();
  // Called from no button, the save leaves the export button off.
  EXPECT_FALSE(w->Command9->isEnabled());
  const QString number = dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {row}));
  ASSERT_EQ(number, "C202403000001");
  // Dated by the transfer day, shown on the sheet as saved today.
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(w->MSFlexGrid1->Rows() - 1, 2), "2024-03-10");
  EXPECT_EQ(w->Label5[1]->text(), "2024-03-20");
  EXPECT_EQ(w->Label5[0]->text(), number + "-01");
  // A later build that finds nothing shows zero totals; their tags keep the
  // totals of the build before.
  w->DTPicker2->setDate(QDate(1990, 1, 1));
  w->转帐凭证数据获取();
  EXPECT_EQ(w->Label6[0]->text(), "贷方总计：0.00");
  EXPECT_EQ(w->Label6[1]->text(), "借方总计：0.00");
  EXPECT_EQ(w->Label6[0]->property("Tag").toString(), "60");
  EXPECT_EQ(w->Label6[1]->property("Tag").toString(), "60");
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, AnOwnerTransferSavedAfterTheDateChangedTakesTheNewDate) {
  MsgBoxScript boxes;
  FixedClock today(QDateTime(QDate(2024, 4, 20), QTime(11, 0)));
  const qint64 row = 业主甲预收行();
  frm收入凭证* w = open();
  w->DTPicker2->setDate(QDate(2024, 3, 10));
  w->转帐凭证数据获取();
  ASSERT_EQ(w->Text1[0]->text(), "今年预收物业费款");
  w->DTPicker2->setDate(QDate(2024, 4, 5));
  w->转帐凭证确定();
  const QString number = dbvalue::text(db.scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {row}));
  EXPECT_EQ(number, "C202404000001");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证 WHERE 转帐 = 1")), "C202404000001");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(w->MSFlexGrid1->Rows() - 1, 2), "2024-04-05");
  // The lines and totals stay those of the build.
  EXPECT_EQ(w->Label6[0]->text(), "贷方总计：60.00");
  EXPECT_TRUE(boxes.done());
}

TEST_F(VoucherWindow, EachIncomeBuildListsItsReceiptsFromTheGridsOwnWidths) {
  MsgBoxScript boxes;
  const qint64 id = storedVoucher("I202403000005", "现金", "收入", 10, {}, 5, {});
  db.exec(
      "INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号, 付款人, 金额, 税额) VALUES (?, 'B1', '0007', "
      "'晴廊路八十八号甲座一千零一室的一位付款人', 4, 0)",
      {id});
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(3);
  w->Command2->click();
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 11);
  const int payerWidth = w->MSFlexGrid3->ColWidth(3);
  // A stored voucher with a long payer widens the column ...
  w->ShouDataToGrid1();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  ASSERT_GT(w->MSFlexGrid3->ColWidth(3), payerWidth);
  // ... for that voucher only: the next build starts from the grid's widths.
  w->Command2->click();
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 11);
  EXPECT_EQ(w->MSFlexGrid3->ColWidth(3), payerWidth);
  EXPECT_EQ(w->MSFlexGrid3->ColWidth(8), 0);
  EXPECT_TRUE(boxes.done());
}

// Made taller, the window gives the list what it gains: the sheet and the
// command frame keep their height at the foot, the frame at the right edge.
TEST_F(VoucherWindow, AResizeStretchesTheListAndKeepsTheSheetsHeight) {
  auto* w = new frm收入凭证;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->Form_Load();
  w->resize(1400, 900);
  w->show();
  QApplication::processEvents();
  const int frame = w->Frame1->height(), list = w->MSFlexGrid1->height(), sheet = w->MSFlexGrid3->height();
  w->resize(1400, 1100);
  QApplication::processEvents();
  EXPECT_EQ(w->Frame1->height(), frame);
  EXPECT_EQ(w->MSFlexGrid3->height(), sheet);
  EXPECT_NEAR(w->MSFlexGrid1->height(), list + 200, 4);
  const QPoint right = w->Frame1->mapTo(w, QPoint(w->Frame1->width(), 0));
  EXPECT_NEAR(right.x(), w->width(), 12);
  // 45 twips (3 px) between the list and the sheet, between the sheet and the
  // frame, and from the frame and the list to the window's right edge; the
  // sheet and the frame share their top and stand on the status bar.
  const QRect list1 = w->MSFlexGrid1->geometry(), sheet1 = w->Picture1->geometry(), frame1 = w->Frame1->geometry();
  EXPECT_EQ(sheet1.top() - list1.bottom() - 1, 3);
  EXPECT_EQ(frame1.left() - sheet1.right() - 1, 3);
  EXPECT_EQ(frame1.top(), sheet1.top());
  const int inner = w->MSFlexGrid1->parentWidget()->width();
  EXPECT_EQ(inner - frame1.right() - 1, 3);
  EXPECT_EQ(inner - list1.right() - 1, 3);
  EXPECT_EQ(w->MSFlexGrid1->parentWidget()->height() - sheet1.bottom() - 1, 0);
  // The attachment list ends 30 twips (2 px) inside the sheet.
  EXPECT_EQ(sheet1.width() - w->MSFlexGrid3->geometry().right() - 1, 2);
  // The list's first column, 序, is fixed.
  EXPECT_EQ(w->MSFlexGrid1->FixedCols(), 1);
  w->close();
}

// Both exports report their outcome with the ordinary pointer: the voucher
// export's hourglass ends with the workbook, the attachment export sets none.
TEST_F(VoucherWindow, TheExportsShowTheirOutcomeWithTheOrdinaryPointer) {
  QTemporaryDir dir;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(0);
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command2->click();
    w->Command3->click();
  }
  ASSERT_GT(w->MSFlexGrid3->Rows(), 1);
  QString chosen = dir.filePath("v.xlsx");
  filedialog::setRunner([&](const filedialog::Request&) { return chosen; });
  QStringList shownWithHourglass, seen;
  msgbox::setResponder([&](const MsgBoxCall& c) {
    seen << c.text;
    if (QApplication::overrideCursor()) shownWithHourglass << c.text;
    return c.text == "您确定要导出凭证吗？" ? vbYes : vbOK;
  });
  w->Command12->click();
  chosen = dir.filePath("a.xlsx");
  w->Command9->click();
  // A target that cannot be written: the error box too.
  chosen = dir.filePath("missing/folder/x.xlsx");
  w->Command9->click();
  msgbox::setResponder(nullptr);
  ASSERT_EQ(seen.size(), 4) << seen.join("|").toStdString();
  EXPECT_EQ(seen[1], "凭证导出成功！");
  EXPECT_EQ(seen[2], "凭证附件清单导出成功!");
  EXPECT_TRUE(shownWithHourglass.isEmpty()) << shownWithHourglass.join("|").toStdString();
}

// A stored voucher of nine lines fills the page buffer with two pages, its
// empty debit amounts as 0; the totals stand in the labels' tags unformatted.
TEST_F(VoucherWindow, AClickedVoucherFillsThePageBufferPageByPage) {
  const qint64 id = storedVoucher("I202403000005", "现金", "收入", 4500, {}, 5, {});
  for (int i = 1; i <= 9; ++i)
    db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额, 借方金额) VALUES (?, ?, ?, ?, ?, NULL)",
            {id, QString("收入%1").arg(i), QString("60%1").arg(i), QString("科目%1").arg(i), QString("%1.5").arg(i * 100)});
  frm收入凭证* w = open();
  user::click(w->Command7);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  const FlexGrid* buffer = w->MSFlexGrid2;
  ASSERT_EQ(buffer->Rows(), 3);  // no empty page after them
  for (int page = 1; page <= 2; ++page) EXPECT_EQ(buffer->TextMatrix(page, 0), "I202403000005") << page;
  EXPECT_EQ(buffer->TextMatrix(1, 1), "收入1");
  EXPECT_EQ(buffer->TextMatrix(1, 7), "收入7");
  EXPECT_EQ(buffer->TextMatrix(1, 14), "607");
  EXPECT_EQ(buffer->TextMatrix(1, 21), "科目7");
  EXPECT_EQ(buffer->TextMatrix(1, 22), "100.5");
  EXPECT_EQ(buffer->TextMatrix(1, 29), "0");
  EXPECT_EQ(buffer->TextMatrix(2, 1), "收入8");
  EXPECT_EQ(buffer->TextMatrix(2, 23), "900.5");
  EXPECT_EQ(buffer->TextMatrix(2, 3), "");
  EXPECT_EQ(buffer->TextMatrix(2, 24), "");
  EXPECT_EQ(w->Label6[0]->property("Tag").toString(), "4504.5");
  EXPECT_EQ(w->Label6[1]->property("Tag").toString(), "0");
  EXPECT_EQ(w->Command1[1]->property("Tag").toString(), "1");
  EXPECT_EQ(w->Command1[2]->property("Tag").toString(), "2");
  user::click(w->Command1[2]);
  EXPECT_EQ(buffer->Row(), 2);
  EXPECT_EQ(w->Command1[1]->property("Tag").toString(), "2");
  EXPECT_EQ(w->Text1[0]->text(), "收入8");
  EXPECT_EQ(w->Label5[0]->text(), "I202403000005-02");
}

// A stored voucher's pages by its number of lines: seven a page, no empty
// page after a full one, the last page's free rows blank; the page buttons
// stop at either end and the number carries the page in two digits or more.
TEST_F(VoucherWindow, AStoredVoucherIsPagedSevenLinesAPage) {
  struct Case {
    int lines, pages;
    QString lastFirst;  // line 1 of the last page
  };
  const Case cases[] = {{7, 1, "收入1"}, {8, 2, "收入8"}, {14, 2, "收入8"}, {64, 10, "收入64"}};
  int serial = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const QString number = QString("I2024030000%1").arg(serial);
    const qint64 id = storedVoucher(number, "现金", "收入", c.lines, {}, serial++, {});
    for (int i = 1; i <= c.lines; ++i)
      db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额) VALUES (?, ?, '6001', '物业费收入', ?)",
              {id, QString("收入%1").arg(i), i});
    frm收入凭证* w = open();
    user::click(w->Command7);
    int row = 0;
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, 1) == number) row = r;
    ASSERT_GT(row, 0);
    user::clickCell(w->MSFlexGrid1, row, 1);
    EXPECT_EQ(w->Label3->text(), QString("第 1 张 共 %1 张").arg(c.pages));
    EXPECT_EQ(w->Label5[0]->text(), number + "-01");
    user::click(w->Command1[1]);  // "<" on page 1 stays there
    EXPECT_EQ(w->Label5[0]->text(), number + "-01");
    user::click(w->Command1[3]);
    const QString last = number + "-" + QString::number(c.pages).rightJustified(2, '0');
    EXPECT_EQ(w->Label5[0]->text(), last);
    EXPECT_EQ(w->Label3->text(), QString("第 %1 张 共 %1 张").arg(c.pages));
    EXPECT_EQ(w->Text1[0]->text(), c.lastFirst);
    user::click(w->Command1[2]);  // ">" on the last page stays there
    EXPECT_EQ(w->Label5[0]->text(), last);
    // The page's own lines and total; the rows no line fills stay blank.
    const int onLast = c.lines - (c.pages - 1) * 7;
    int total = 0;
    for (int i = 0; i < 7; ++i) {
      if (i < onLast) {
        const int line = (c.pages - 1) * 7 + i + 1;
        total += line;
        EXPECT_EQ(w->Text5[size_t(i)]->text(), QString::number(line) + ".00") << i;
        EXPECT_EQ(w->Text4[size_t(i)]->text(), "0.00") << i;
      } else {
        EXPECT_EQ(w->Text5[size_t(i)]->text(), "") << i;
        EXPECT_EQ(w->Text4[size_t(i)]->text(), "") << i;
      }
    }
    EXPECT_EQ(w->Text5[7]->text(), QString::number(total) + ".00");
    EXPECT_EQ(w->Label6[0]->text(), QString("贷方总计：%1.00").arg(c.lines * (c.lines + 1) / 2));
    user::click(w->Command1[0]);
    EXPECT_EQ(w->Label5[0]->text(), number + "-01");
    EXPECT_EQ(w->Text1[0]->text(), "收入1");
    windowRegistry().closeAll();
  }
}

// Each load of the window opens its connection anew, with the time-out the
// connection had; the list is read through the new one.
TEST_F(VoucherWindow, TheWindowOpensTheConnectionAnewWhenItLoads) {
  storedVoucher("I202403000005", "现金", "收入", 10, {}, 5, {});
  数据库连接.setStatementTimeout(7);
  const QString before = 数据库连接.qt().connectionName();
  frm收入凭证* w = open();
  EXPECT_NE(数据库连接.qt().connectionName(), before);
  EXPECT_TRUE(数据库连接.isOpen());
  EXPECT_EQ(数据库连接.statementTimeout(), 7);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "I202403000005");
}

// The attachment list as a build leaves it: the twelve columns with their
// centred headings and four hidden ones, each receipt with its payer as
// address and name, its issue day, the highlighted number and its income,
// then the 合计 row and the count of receipts.
TEST_F(VoucherWindow, TheAttachmentListAsBuilt) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(3);
  user::click(w->Command2);
  const FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Cols(), 12);
  ASSERT_EQ(g->Rows(), 11);
  const QStringList headings{"序", "票据簿", "票据", "付款人", "开票日期", "金额", "税额", "收入"};
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(g->TextMatrix(0, c).trimmed(), c < 8 ? headings[c] : QString()) << c;
    EXPECT_EQ(g->FixedAlignment(c), FlexGrid::flexAlignCenterCenter) << c;
    if (c >= 8) {
      EXPECT_EQ(g->ColWidth(c), 0) << c;
    }
  }
  for (int r = 1; r <= 9; ++r) {
    EXPECT_EQ(g->TextMatrix(r, 0), QString::number(r));
    EXPECT_EQ(g->TextMatrix(r, 1), "B1");
    EXPECT_EQ(g->TextMatrix(r, 3), "A座101 晴廊咖啡");
    EXPECT_EQ(g->TextMatrix(r, 4), "2024-03-10");
    EXPECT_EQ(g->TextMatrix(r, 5), QString::number(100 * r) + ".00");
    EXPECT_EQ(g->TextMatrix(r, 6), "0.00");
    EXPECT_EQ(g->TextMatrix(r, 7), QString::number(100 * r) + ".00");
    EXPECT_EQ(g->TextMatrix(r, 8), "李开");
    EXPECT_EQ(g->TextMatrix(r, 9), "王收");
    EXPECT_EQ(g->CellBackColor(r, 2), QColor(240, 240, 200)) << r;
  }
  EXPECT_EQ(g->TextMatrix(1, 2), "W0");
  EXPECT_EQ(g->TextMatrix(10, 0), "");
  EXPECT_EQ(g->TextMatrix(10, 1), "合计");
  EXPECT_EQ(g->TextMatrix(10, 5), "4500.00");
  EXPECT_EQ(g->TextMatrix(10, 6), "0.00");
  EXPECT_EQ(g->TextMatrix(10, 7), "4500.00");
  EXPECT_EQ(w->Label5[5]->text(), "9");
}

namespace {

// The list marks a transfer voucher's number in the legend colour and a
// voided voucher's state in red; a filter or date range chosen takes effect
// only with 刷新, and a range without vouchers leaves the heading row alone.
TEST_F(VoucherWindow, TheListMarksItsVouchersAndFollowsTheFilterOnRefresh) {
  FixedClock today(QDateTime(QDate(2024, 3, 20), QTime(11, 0)));
  const qint64 transfer = storedVoucher("C202403000001", "", "历年预收租金款", 300, 300, 1, 1);
  db.exec("UPDATE 收入凭证 SET 作废日期 = ? WHERE ID = ?", {dt("2024-03-17"), transfer});
  db.exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 制单人, 流水号, 交审日期, 审批日期, "
          "审批同意) VALUES ('I202401000002', 'D01', ?, '现金', '收入', 100, '张明', 2, ?, ?, 1)",
          {dt("2024-01-10"), dt("2024-01-11"), dt("2024-01-12")});
  frm收入凭证* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "C202403000001");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 9), "已作废");
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 1), QColor(255, 255, 128));
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(1, 9), QColor(255, 200, 200));
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);

  user::click(w->Option4[3]);
  user::type(w->Text11[0], "2024-01-01");
  user::type(w->Text11[1], "2024-01-31");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "C202403000001");
  user::click(w->Command7);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "I202401000002");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 9), "审核通过");
  EXPECT_NE(w->MSFlexGrid1->CellBackColor(1, 1), QColor(255, 255, 128));

  user::type(w->Text11[0], "2024-02-01");
  user::type(w->Text11[1], "2024-02-29");
  user::click(w->Command7);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// The fee field takes digits and one decimal point and drops every other key
// without a word; the one calendar belongs to the box whose button was
// pressed last, so the other box's button first closes it.
TEST_F(VoucherWindow, TheFeeFieldTakesOnePointAndTheCalendarFollowsItsButton) {
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  user::choose(w->ImageCombo1, "代扣");
  ASSERT_FALSE(w->Text6->isReadOnly());
  user::type(w->Text6, "1.2.3");
  EXPECT_EQ(w->Text6->text(), "1.23");
  user::type(w->Text6, "4a-5 ");
  EXPECT_EQ(w->Text6->text(), "45");

  user::click(w->Command10[0]);
  ASSERT_TRUE(w->MonthView1->isVisible());
  user::click(w->Command10[1]);
  EXPECT_FALSE(w->MonthView1->isVisible());
  user::click(w->Command10[1]);
  ASSERT_TRUE(w->MonthView1->isVisible());
  const QPoint end = w->Text11[1]->mapTo(w->MonthView1->parentWidget(), QPoint(w->Text11[1]->width(), 0));
  EXPECT_EQ(w->MonthView1->geometry().right() + 1, end.x());
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

}  // namespace

// Hand-in: the list row shows 审核中 and today's date, hand-in and voiding
// go off and the voucher is stamped with today. Printing from page 2 hands
// the printer window the bare voucher number, the sheet's header, the
// voucher's ID and its transfer mark ("0" for an income voucher, not "0" for
// a transfer voucher).
TEST_F(VoucherWindow, HandInMarksTheRowAndPrintingHandsTheBareNumberAndTheTransferMark) {
  FixedClock today(QDateTime(QDate(2024, 3, 20), QTime(11, 0)));
  MsgBoxScript boxes;
  frm收入凭证* w = open();
  w->ImageCombo1->setCurrentIndex(3);
  user::click(w->Command2);
  ASSERT_EQ(w->页().size(), 2u);
  user::click(w->Command3);
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证"));
  const qint64 id = dbvalue::integer(db.scalar("SELECT ID FROM 收入凭证"));
  storedTransferVoucher();
  w->ShouDataToGrid1();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  int income = 0, transfer = 0;
  for (int r = 1; r < 3; ++r) (w->MSFlexGrid1->TextMatrix(r, 1) == number ? income : transfer) = r;
  ASSERT_GT(income, 0);
  ASSERT_GT(transfer, 0);

  user::clickCell(w->MSFlexGrid1, income, 1);
  ASSERT_TRUE(w->Command6->isEnabled());
  user::click(w->Command1[3]);
  ASSERT_EQ(w->Label5[0]->text(), number + "-02");
  user::click(w->Command6);
  auto* p = dynamic_cast<frm收款凭证打印New*>(windowRegistry().instance("frm收款凭证打印New"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Label5[0]->text(), number);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(p->Label5[i]->text(), w->Label5[i]->text()) << i;
  EXPECT_EQ(p->Label4->text(), w->Label4->text());
  EXPECT_EQ(p->Label6[0]->text(), w->Label6[0]->text());
  EXPECT_EQ(p->Tag, QString::number(id));
  EXPECT_EQ(p->Label6_1_Tag, "0");

  w->activateWindow();
  user::clickCell(w->MSFlexGrid1, transfer, 1);
  user::click(w->Command6);
  EXPECT_EQ(p->Label5[0]->text(), "C202403000007");
  EXPECT_NE(p->Label6_1_Tag, "0");
  EXPECT_FALSE(p->Label6_1_Tag.isEmpty());

  w->activateWindow();
  user::clickCell(w->MSFlexGrid1, income, 1);
  ASSERT_TRUE(w->Command4->isEnabled());
  user::click(w->Command4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(income, 9), "审核中");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(income, 7), "2024-03-20");
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 交审日期 FROM 收入凭证 WHERE ID = ?", {id})), QDate(2024, 3, 20));
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 收入凭证 WHERE ID = ? AND 作废日期 IS NULL", {id})), 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}
