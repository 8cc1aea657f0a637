// frm大业主收款处理: "收款确定" and the mismatch options, the matching of the
// receipt amount with the list, the three roads of the receipt (a number the
// cashier names, the tax-control window, the custom receipt printer), the
// recording with the postings, and the export of the list.
#include <QApplication>

#include "collection/large_owner_export.h"
#include "collection/large_owner_window.h"
#include "collection/receipt_lines.h"
#include "common/month_closing_check.h"
#include "common/session.h"
#include "invoicing/model_text.h"
#include "invoicing/tax_invoice_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

const QString kTitle = QStringLiteral("系统提示");
const QString CRLF = QStringLiteral("\r\n");
const QString k票据打印窗口 = QStringLiteral("frm自定义票据打印");

QString 首段(const QString& text) { return text.section(' ', 0, 0, QString::SectionSkipEmpty); }

// The error trap of 收款确定 and of the options' 确定: what was done before
// the error stays done.
void 陷阱提示() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("错误代码：%1 错误描述：%2", number, text), vbInformation, kTitle);
}

}  // namespace

void frm大业主收款处理::Command1_Click() {
  try {
    if (MSFlexGrid2->Rows() <= 1) {
      MsgBox("没有选择任何收费项目，请至少选择一个收费项目!", vbInformation, kTitle);
      return;
    }
    if (!封帐日期检查(数据库连接, 当前部门编号, DTPicker1->date())) {
      MsgBox("该月已封帐,不能收款!", vbInformation, kTitle);
      return;
    }
    if (Combo1->currentIndex() < 0) {
      MsgBox("请选择收款方式!", vbInformation, kTitle);
      return;
    }
    if (Text5[0]->text().isEmpty()) {
      MsgBox("请输入付款人名称！", vbInformation, kTitle);
      Text5[0]->setFocus();
      return;
    }
    const QString type = Combo2->currentText();
    if (type.contains("增值税")) {
      if (type.contains("专用发票")) {
        const char* messages[4] = {"增值税专用发票必须填写购货人名称！", "增值税专用发票必须填写购货人纳税识别号！",
                                   "增值税专用发票必须填写购货人地址电话！", "增值税专用发票必须填写购货人银行及账号！"};
        for (int i = 0; i < 4; ++i) {
          if (!Text5[size_t(i)]->text().trimmed().isEmpty()) continue;
          MsgBox(messages[i], vbInformation, kTitle);
          Text5[size_t(i)]->setFocus();
          return;
        }
      } else if (type.contains("普通发票") && Text5[0]->text().trimmed().isEmpty()) {
        MsgBox("增值税普通发票必须填写购货人名称！", vbInformation, kTitle);
        Text5[0]->setFocus();
        return;
      }
    }
    const bool same = 前导数值(Label1[2]->text()) == 前导数值(Text1[1]->text());
    if (same) {
      Option1[0]->setChecked(true);
      Picture4->setEnabled(false);
    } else {
      for (QRadioButton* o : Option2) o->setEnabled(false);
      全不选(Option2[0]);
      全不选(Option1[0]);
      for (QWidget* x : std::initializer_list<QWidget*>{Picture4, Picture2, Command2, Command17}) x->setEnabled(false);
    }
    Picture5->show();
    Picture5->raise();
  } catch (...) {
    陷阱提示();
  }
}

void frm大业主收款处理::Command8_Click() {
  Picture5->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Picture4, Picture2, Command2, Command17}) w->setEnabled(true);
}

void frm大业主收款处理::Image5_Click() {
  Picture5->hide();
  Picture4->setEnabled(true);
}

不符处理方式 frm大业主收款处理::当前处理方式(bool* chosen) const {
  *chosen = true;
  if (Option1[0]->isChecked()) return 不符处理方式::按清单金额;
  if (Option1[1]->isChecked()) return Option2[0]->isChecked() ? 不符处理方式::平均修正 : 不符处理方式::局部调整;
  if (Option1[2]->isChecked()) return 不符处理方式::自动匹配;
  *chosen = false;
  return 不符处理方式::按清单金额;
}

大业主收款记录 frm大业主收款处理::收款记录() const {
  大业主收款记录 c;
  c.部门编号 = 当前部门编号;
  c.管理处 = 选定管理处();
  c.收款日期 = DTPicker1->date();
  c.开票日期 = DTPicker2->date();
  c.收款方式 = Combo1->currentText();
  c.当前姓名 = 当前姓名;
  c.付款人 = Text5[0]->text();
  c.税号 = Text5[1]->text();
  c.地址 = Text5[2]->text();
  c.账号 = Text5[3]->text();
  c.备注 = Text5[4]->text();
  c.开票人 = Combo6->currentText();
  c.收款人 = Combo7->currentText();
  FlexGrid* g = MSFlexGrid2;
  收费项目税控信息 item;
  item.DH = g->TextMatrix(1, 10);
  item.XM = g->TextMatrix(1, 0);
  for (const 收费项目税控信息& i : 收费项目税控数组)
    if (i.DH == item.DH) {
      item = i;
      item.XM = g->TextMatrix(1, 0);
      break;
    }
  过账开票行 line = 大业主开票行(前导数值(g->TextMatrix(1, 5)), item);
  line.单价 = 前导数值(g->TextMatrix(1, 4));  // as typed, more decimals than the amount's two included
  line.金额 = 前导数值(g->TextMatrix(1, 5));  // likewise: the amount the matching settled
  line.摘要 = g->TextMatrix(1, 1);
  // The tax and the net values as the line shows them.
  line.税额 = 前导数值(g->TextMatrix(1, 7));
  line.不含税单价 = g->TextMatrix(1, 14);
  line.不含税金额 = 前导数值(g->TextMatrix(1, 15));
  // The receipt's own amount and tax are its totals as shown.
  c.金额 = 前导数值(Text1[1]->text());
  c.税额 = 前导数值(Text1[3]->text());
  c.行 = {line};
  c.应收 = 匹配应收数组;
  return c;
}

void frm大业主收款处理::Command7_Click() {
  try {
    if (MsgBox("【提醒】" + CRLF + "是否已经导出清单，如果没有导出，建议导出清单 " + CRLF + CRLF + "是否继续？", vbYesNo) !=
        vbYes)
      return;
    bool chosen = false;
    const 不符处理方式 way = 当前处理方式(&chosen);
    if (!chosen) {
      MsgBox("请选择处理方式！", vbInformation, kTitle);
      return;
    }
    if (way == 不符处理方式::按清单金额) 开票行生成();
    金额分组数组.assign(1, 金额分组信息{});
    FlexGrid* g = MSFlexGrid2;
    for (size_t i = 0; i < 清单.size() && int(i) + 1 < MSFlexGrid1->Rows(); ++i) 清单[i].勾选 = 已勾选(int(i) + 1);
    // The line's own rate (the shown 0.02 of 1.5 % is only its display).
    const Money rate = 查找当前税率(g->TextMatrix(1, 10));
    const 匹配结果 m =
        匹配应收(清单, way, 前导数值(g->TextMatrix(1, 5)), 前导数值(g->TextMatrix(1, 7)), rate);
    if (!m.成功) {
      MsgBox(m.消息);
      return;
    }
    匹配应收数组 = m.行;
    if (Check6->isChecked()) {
      if (MsgBox("您确定要无需打印发票吗？", vbYesNo) != vbYes) return;
      if (Combo8->currentIndex() < 0) {
        MsgBox("请选择票据编号！", vbInformation, kTitle);
        Image5_Click();
        return;
      }
      开票结果数组 = {Combo5->currentText().section(' ', 0, 0).trimmed(), Combo8->currentText(),
                    QString::number(Combo8->currentData().toLongLong())};
      if (!收款票据保存(false)) return;
      Combo8->removeItem(Combo8->currentIndex());
      if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
      MsgBox("收款记录处理完成！", vbInformation, kTitle);
      setPanelText(4, QString());  // panel 5 of the bar
      return;
    }
    if (MsgBox("是否要开始打印票据？", vbInformation + vbYesNo) != vbYes) return;
    票据开具处理();
  } catch (...) {
    陷阱提示();
  }
}

void frm大业主收款处理::票据开具处理() {
  if (Combo2->currentIndex() < 0) {
    MsgBox("请选择打印票据类型！", vbInformation, kTitle);
    return;
  }
  const int kind = Combo2->currentData().toInt();
  const bool last = Combo2->currentIndex() == Combo2->count() - 1;
  const QString type = Combo2->currentText();
  const bool vat = kind == 1 && !last;
  if (vat && !type.contains("增值税")) {
    MsgBox("请选择增值税票据类型！", vbInformation, kTitle);
    return;
  }
  if (!vat && (kind != 2 || last)) {
    MsgBox("票据类型选择有误");
    return;
  }
  // Everything that would make the recording fail is checked before the
  // receipt is issued: an issued receipt that cannot be recorded is the one
  // thing this window must not produce.
  {
    大业主收款记录 check = 收款记录();
    check.票据已记录 = true;  // the number is known only after the issue
    const QString why = 大业主收款预检(数据库连接, check);
    if (!why.isEmpty()) {
      MsgBox(why, vbInformation, kTitle);
      return;
    }
  }
  Command1->setProperty("Tag", QString());
  开票结果数组 = {QString()};
  if (vat) {
    auto* w = dynamic_cast<frm百旺增值税发票打印*>(windowRegistry().get(k百旺增值税发票打印窗口));
    if (!w) return;
    if (!w->isLoaded()) {
      w->markLoaded();
      w->Form_Load();
    }
    FlexGrid* lines = MSFlexGrid2;
    w->Text1[0]->setText(type.section(' ', 1, 1, QString::SectionSkipEmpty));
    w->Text1_Tag[0] = 首段(type);
    w->Text1[7]->setText(Text5[4]->text());
    w->Text1[3]->setText(DTPicker2->date().toString("yyyy-MM-dd"));
    w->Text1[4]->setText(Combo7->currentText());
    w->Text1[5]->clear();
    w->Text1[6]->setText(Combo6->currentText());
    w->Text1[9]->setText("正数票开具");
    w->Text1_Tag[9].clear();
    w->MSFlexGrid3_Tag = 选定管理处();
    for (int i = 0; i < 4; ++i) w->MSFlexGrid1->setTextMatrix(i, 2, Text5[size_t(i)]->text());
    FlexGrid* g = w->MSFlexGrid2;
    for (int r = 1; r < g->Rows(); ++r)
      for (int k = 0; k < g->Cols(); ++k) g->setTextMatrix(r, k, {});
    for (int r = 1; r < lines->Rows(); ++r)
      g->setRowTexts(r, {lines->TextMatrix(r, 0), invoicing::规格型号处理(lines->TextMatrix(r, 1)),
                         lines->TextMatrix(r, 2), lines->TextMatrix(r, 3), lines->TextMatrix(r, 14),
                         lines->TextMatrix(r, 15), lines->TextMatrix(r, 6), lines->TextMatrix(r, 7),
                         lines->TextMatrix(r, 12)});
    g->setTextMatrix(6, 0, "合计");
    g->setTextMatrix(6, 5, 前导数值(Text1[2]->text()).toString2());
    g->setTextMatrix(6, 7, 前导数值(Text1[3]->text()).toString2());
    w->Text1[8]->setText(前导数值(Text1[1]->text()).toString2());
    w->Tag = "大业主收款";
    if (显示增值税发票窗口) 显示增值税发票窗口(w);
    else windowRegistry().show(w, OpenHow::Modal);
    QApplication::processEvents();
    const QString result = Command1->property("Tag").toString();
    if (result.isEmpty()) return;  // cancelled or not issued: the options stay open
    开票结果数组 = result.split(',');
    if (开票结果数组.value(3) == "发票作废") {
      MsgBox("本次票据打印失败，请重新做【收款确定】操作！", vbExclamation, kTitle);
      Picture5->hide();
      for (QWidget* x : std::initializer_list<QWidget*>{Picture4, Picture2, Command2, Command17}) x->setEnabled(true);
      return;
    }
    if (开票结果数组.value(0).isEmpty()) return;
    if (!收款票据保存(true)) return;
    MsgBox("本次大业主收费处理完成！", vbInformation, kTitle);
    return;
  }
  ChildWindow* printer = windowRegistry().get(k票据打印窗口);
  if (!printer) return;
  printer->Tag = "大业主收款";
  if (显示票据打印窗口) 显示票据打印窗口(printer);
  else windowRegistry().show(printer, OpenHow::Modal);
  QApplication::processEvents();
  const QString result = Command1->property("Tag").toString();
  if (result.isEmpty()) return;  // printing given up: nothing written
  开票结果数组 = result.split(',');
  if (开票结果数组.value(0).isEmpty()) return;
  if (!自定义票据应收处理()) return;
  收款完成复位();
  MsgBox("处理完成", vbInformation, kTitle);
}

// The receipt on 开票结果数组 with its lines, and the postings; then the
// panels close and the list empties. `已开具`: the receipt exists on paper.
bool frm大业主收款处理::收款票据保存(bool 已开具) {
  大业主收款记录 c = 收款记录();
  c.入库单编号 = 开票结果数组.value(0);
  c.票据编号 = 开票结果数组.value(1);
  c.票据已记录 = false;
  if (!入账(c, 已开具)) return false;
  收款完成复位();
  return true;
}

// The postings alone: the receipt printer recorded the receipt and its lines.
bool frm大业主收款处理::自定义票据应收处理() {
  大业主收款记录 c = 收款记录();
  c.入库单编号 = 开票结果数组.value(0);
  c.票据编号 = 开票结果数组.value(1);
  c.票据已记录 = true;
  return 入账(c, true);
}

bool frm大业主收款处理::入账(大业主收款记录 c, bool 已开具) {
  过账结果 r;
  {
    WaitCursor busy;
    // The batch runs as long as it takes; a wait for another workstation's
    // lock stays bounded.
    StatementTimeoutLift lift(数据库连接);
    r = 大业主收款过账(数据库连接, c, Clock::today());
  }
  if (r.状态 == 过账状态::无应收) {
    // Nothing settled: nothing is written, the box has no icon of its own.
    MsgBox(r.消息);
    return false;
  }
  if (r.状态 == 过账状态::已记录) {
    if (!r.消息.isEmpty()) MsgBox(r.消息, vbInformation, kTitle);  // landed through a broken connection
    if (待入账 && 待入账->入库单编号 == c.入库单编号 && 待入账->票据编号 == c.票据编号) {
      待入账.reset();
      Label8->hide();
      Command9->hide();
    }
    return true;
  }
  if (!已开具) {
    MsgBox(r.消息, vbInformation, kTitle);
    return false;
  }
  // The receipt exists on paper (and with the tax office): name it, and keep
  // it on screen until it is recorded.
  待入账 = c;
  // The options are spent: the receipt exists; what is left is recording it.
  Picture5->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Picture4, Picture2, Command2, Command17}) w->setEnabled(true);
  Label8->setText("已开具未入账票据：" + c.入库单编号 + " " + c.票据编号 + "（" + r.消息 + "）");
  Label8->show();
  Command9->show();
  MsgBox("票据【" + c.入库单编号 + "，" + c.票据编号 + "】已开具，但收款记录没有保存！" + CRLF + r.消息 + CRLF +
             "请处理后按【重新入账】，或将该票据作废。",
         vbExclamation, kTitle);
  return false;
}

void frm大业主收款处理::重新入账() {
  if (!待入账) return;
  try {
    // A receipt voided meanwhile is no longer to be recorded: the rows stay open.
    if (数据库连接.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 作废日期 IS NOT NULL",
                         {待入账->入库单编号, 待入账->票据编号})) {
      MsgBox("票据【" + 待入账->入库单编号 + "，" + 待入账->票据编号 + "】已作废，本次收款不再入账。", vbInformation, kTitle);
      待入账.reset();
      Label8->hide();
      Command9->hide();
      return;
    }
  } catch (const DbError& e) {
    MsgBox(用户可读说明(e), vbInformation, kTitle);
    return;
  }
  if (!入账(*待入账, true)) return;
  MsgBox("收款记录处理完成！", vbInformation, kTitle);
  收款完成复位();
}

void frm大业主收款处理::QueryUnload(bool& cancel) {
  if (!待入账) return;
  cancel = MsgBox("票据【" + 待入账->入库单编号 + "，" + 待入账->票据编号 + "】已开具，但收款记录还没有保存！" + CRLF +
                      "退出后本窗口不再提示该票据，确定要退出吗？",
                  vbYesNo + vbExclamation, kTitle) != vbYes;
}

void frm大业主收款处理::收款完成复位() {
  Picture5->hide();
  Picture4->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Picture4, Picture2, Command2, Command17}) w->setEnabled(true);
  MSFlexGrid1->setRows(1);
  Label1[2]->setText("0.00");
  Label1[9]->setText("0.00");
  清单.clear();
  匹配应收数组.clear();
}

void frm大业主收款处理::Label2_Click(int Index) {
  const QString name = filedialog::getSaveFileName(this, QString(), 导出文件名, "Excel2007 (*.XLSX);;Excel2003 (*.Xls)");
  if (name.isEmpty()) return;
  导出文件名 = name;
  if (Index == 0) 导出勾选清单(name);
  else 导出清单(name);
}

void frm大业主收款处理::导出勾选清单(const QString& 文件名) { 导出(文件名, true); }

void frm大业主收款处理::导出清单(const QString& 文件名) { 导出(文件名, false); }

// No message either way: a written workbook is shown, a failure leaves the
// file as it was.
void frm大业主收款处理::导出(const QString& 文件名, bool 仅勾选) {
  if (MSFlexGrid1->Rows() <= 1) return;
  for (size_t i = 0; i < 清单.size() && int(i) + 1 < MSFlexGrid1->Rows(); ++i) 清单[i].勾选 = 已勾选(int(i) + 1);
  if (仅勾选) {
    MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    MSFlexGrid1->setCol(1);
  }
  if (导出应收清单(文件名, 清单, 仅勾选, nullptr) && 显示工作簿) 显示工作簿(文件名);
}
