// 确定收款 of the deposit receipt window: the checks, then the new deposit
// posted with its receipt in one transaction.
#include <QApplication>

#include "collection/deposit_receipt_window.h"
#include "collection/receipt_lines.h"
#include "common/session.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {
const QString kTitle = QStringLiteral("系统提示");
QString 首段(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  return blank < 0 ? text : text.left(blank);
}
}  // namespace

新押金收款 frm押金收款处理::收款内容() const {
  新押金收款 in;
  in.管理处 = 首段(Combo1->currentText());
  in.部门编号 = 管理处部门代号;
  in.合同编号 = 选定合同编号;
  in.ZH_ID = 选定业户ID;
  in.房屋性质 = 选定房屋性质;
  in.入库单编号 = 首段(Combo5->currentText());
  in.票据编号 = Combo8->currentText();
  in.开票日期 = DTPicker1->date();
  in.收款日期 = DTPicker2->date();
  in.付款人 = Text5.at(0)->text();
  in.税号 = Text5.at(1)->text();
  in.地址 = Text5.at(2)->text();
  in.账号 = Text5.at(3)->text();
  in.备注 = Text5.at(4)->text();
  in.收款方式 = Combo2->currentText();
  in.开票人 = Combo6->currentText();
  in.收款人 = Combo7->currentText();
  in.今天 = Clock::today();
  in.合计 = 前导数值(Text1_1->text());
  const FlexGrid* g = MSFlexGrid2;
  for (int r = 1; r < g->Rows(); ++r) {
    if (g->TextMatrix(r, 0).isEmpty()) continue;
    in.行.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2), g->TextMatrix(r, 3),
                     g->TextMatrix(r, 4), g->TextMatrix(r, 5), g->TextMatrix(r, 6), g->TextMatrix(r, 7),
                     g->TextMatrix(r, 10), g->TextMatrix(r, 11)});
  }
  return in;
}

void frm押金收款处理::Command4_Click() {
  // An office chosen without a department leaves the previous office's payer
  // in place: nothing is posted under the new office's name.
  if (管理处部门代号.isEmpty()) {
    MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, kTitle);
    return;
  }
  if (付款人标记().isEmpty()) {
    MsgBox(Label12->text() == "住宅物业" ? "您没有选择押金收款的业户！" : "您没有选择押金收款的合同！", vbInformation, kTitle);
    return;
  }
  const std::pair<QComboBox*, const char*> lists[] = {
      {Combo3, "请选择票据类型！"}, {Combo5, "请选择票据簿！"}, {Combo8, "请选择票据编号！"}};
  for (const auto& [list, text] : lists) {
    if (!list->currentText().isEmpty()) continue;
    MsgBox(text, vbInformation, kTitle);
    list->setFocus();
    return;
  }
  const Money total = 前导数值(Text1_1->text());
  if (total == Money()) {
    MsgBox("请添加押金项目！", vbInformation, kTitle);
    return;
  }
  if (total < Money()) {
    MsgBox("押金收款金额不能小于零！请重新输入押金数据！", vbInformation, kTitle);
    return;
  }
  // A line the posting cannot record is refused before anything is asked or
  // printed: a receipt printed for it would carry a number that stays blank.
  if (const QString missing = 押金行缺科目(收款内容().行); !missing.isEmpty()) {
    MsgBox(missing, vbExclamation, kTitle);
    return;
  }
  if (!Check6->isChecked()) {
    // Nothing is posted here: the receipt's print button posts the deposit
    // once the print is confirmed.
    if (MsgBox("您确定要打印押金收据吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
    if (Option1->isChecked()) 填写押金收据();
    return;
  }
  if (MsgBox("您确定不需要打印押金收据吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  押金过账(false);
}

// Posts the deposit and resets the lines for the next one; after a printed
// receipt the preview closes and the panel waits for a payer.
void frm押金收款处理::押金过账(bool printed) {
  押金过账结果 r;
  {
    WaitCursor wait;
    QApplication::processEvents();
    r = 押金收款保存(数据库连接, 收款内容());
  }
  if (r.状态 == 押金过账状态::数据库错误) {
    MsgBox(r.消息, vbInformation, QCoreApplication::applicationName());
    return;
  }
  if (r.状态 != 押金过账状态::已记录) {
    MsgBox(r.消息, vbExclamation, kTitle);
    return;
  }
  if (!r.消息.isEmpty()) MsgBox(r.消息, vbInformation, kTitle);
  Combo5->setCurrentIndex(-1);
  Combo8->clear();
  Text1_1->clear();
  for (int row = 1; row < MSFlexGrid2->Rows(); ++row)
    for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setTextMatrix(row, c, QString());
  if (!printed) {
    MsgBox("押金收款处理完成！", vbInformation, kTitle);
    return;
  }
  MsgBox("押金收据打印完成！", vbInformation, kTitle);
  Picture6->hide();
  Picture4->setEnabled(false);
}
