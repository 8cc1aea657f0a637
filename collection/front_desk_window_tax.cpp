// The front desk's VAT road of 票据打印: the receipt type is a VAT invoice
// type of the receipt stock; the tax-control window issues and prints it and
// reports book, number and receipt id, on which the collection is recorded.
#include <QApplication>

#include "collection/front_desk_window.h"
#include "collection/receipt_lines.h"
#include "common/session.h"
#include "invoicing/model_text.h"
#include "invoicing/tax_invoice_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"

using namespace collection;

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString 两位小数(const QString& text) { return Money::parseOrZero(text.trimmed()).toString2(); }

}  // namespace

// Records the printed invoice with its lines and, in the daily mode, the
// ticked rows it collects; then the collected rows leave the list and the
// receipt panel is reset. False when nothing was recorded.
bool Frm前台收款处理::税控发票最终处理(const 收款记录& c) {
  // A refusal or an error has been said; the grids stay as they are.
  if (!提交收款(c)) return false;
  // In the other-charges mode no receivable was ticked; the reset empties the
  // lines just recorded, and leaving the mode asks nothing.
  if (!其他收费模式()) 清除已收应收行();
  收款后复位();
  return true;
}

void Frm前台收款处理::增值税发票打印() {
  const QString entry = Combo2->currentText();
  const QString typeCode = entry.section(' ', 0, 0, QString::SectionSkipEmpty);
  const QString typeName = entry.section(' ', 1, 1, QString::SectionSkipEmpty);
  if (!typeName.contains("增值税")) {
    MsgBox("【" + typeName + "】不是增值税票据类型！" + CRLF + "请选择增值税票据类型！", vbInformation, "系统提示");
    Combo2->setFocus();
    return;
  }
  auto blank = [this](int i) { return Text5[size_t(i)]->text().trimmed().isEmpty(); };
  if (typeName.contains("专用发票")) {
    const char* messages[4] = {"增值税专用发票必须填写购货人名称！", "增值税专用发票必须填写购货人纳税识别号！",
                               "增值税专用发票必须填写购货人地址电话！", "增值税专用发票必须填写购货人银行及账号！"};
    for (int i = 0; i < 4; ++i) {
      if (!blank(i)) continue;
      MsgBox(messages[i], vbInformation, "系统提示");
      Text5[size_t(i)]->setFocus();
      return;
    }
  } else if (typeName.contains("普通发票") && blank(0)) {
    MsgBox("增值税普通发票必须填写购货人名称！", vbInformation, "系统提示");
    Text5[0]->setFocus();
    return;
  }
  // The catalogue is asked for the table; its rows are the tax window's.
  bool settings = false;
  for (Query q = 数据库连接.query(数据库连接.dialect().listTablesSql()); q.next() && !settings;)
    settings = q.text(0) == QStringLiteral("开票服务器及纳税人设置");
  if (!settings) {
    MsgBox("开票服务器及纳税人信息没有设置！" + CRLF + "请先去进行【开票服务器及纳税人设置】！", vbInformation,
           "系统提示");
    return;
  }
  FlexGrid* lines = MSFlexGrid2;
  for (int r = 1; r < lines->Rows(); ++r) {
    if (!lines->TextMatrix(r, 12).isEmpty()) continue;
    MsgBox("项目【" + lines->TextMatrix(r, 0) + "】税控商品编码没有设置！" + CRLF + "请点击【开票项目设置】按钮进行设置！",
           vbInformation, "系统提示");
    return;
  }
  // The tax-control window holds seven lines above its total row.
  if (lines->Rows() - 1 > 7) {
    MsgBox("增值税发票最多只能打印【7】行商品项目！", vbInformation, "系统提示");
    return;
  }
  收款记录 c;
  if (!票据打印前准备(&c)) return;

  auto* w = dynamic_cast<frm百旺增值税发票打印*>(windowRegistry().get(k百旺增值税发票打印窗口));
  if (!w) return;
  if (!w->isLoaded()) {
    w->markLoaded();
    w->Form_Load();
  }
  w->Text1[0]->setText(typeName);
  w->Text1_Tag[0] = typeCode;
  w->Text1[3]->setText(DTPicker2->date().toString("yyyy-MM-dd"));
  w->Text1[4]->setText(Combo7->currentText());
  w->Text1[5]->clear();
  w->Text1[6]->setText(Combo6->currentText());
  w->Text1[7]->setText(Text5[4]->text());
  w->Text1[8]->setText(两位小数(Text1[1]->text()));
  w->Text1[9]->setText("正数票开具");
  w->Text1_Tag[9].clear();
  w->MSFlexGrid3_Tag = 选定管理处();
  for (int i = 0; i < 4; ++i) w->MSFlexGrid1->setTextMatrix(i, 2, QString(Text5[size_t(i)]->text()).remove("\r\n"));
  FlexGrid* g = w->MSFlexGrid2;
  for (int r = 1; r < g->Rows(); ++r)
    for (int k = 0; k < g->Cols(); ++k) g->setTextMatrix(r, k, {});
  for (int r = 1; r < lines->Rows(); ++r) {
    const QString 规格型号 = invoicing::规格型号处理(lines->TextMatrix(r, 1));
    g->setRowTexts(r, {lines->TextMatrix(r, 0), 规格型号, lines->TextMatrix(r, 2), lines->TextMatrix(r, 3),
                       lines->TextMatrix(r, 14), lines->TextMatrix(r, 15), lines->TextMatrix(r, 6), lines->TextMatrix(r, 7),
                       lines->TextMatrix(r, 12)});
  }
  g->setTextMatrix(8, 0, "合计");
  g->setTextMatrix(8, 5, 两位小数(Text1[2]->text()));
  g->setTextMatrix(8, 7, 两位小数(Text1[3]->text()));
  w->Tag = "前台收款";
  Command16->setProperty("Tag", QString());
  if (显示增值税发票窗口) 显示增值税发票窗口(w);
  else windowRegistry().show(w, OpenHow::Modal);
  QApplication::processEvents();
  const QString result = Command16->property("Tag").toString();
  if (result.isEmpty()) {
    MsgBox("您取消了增值税发票打印操作！", vbInformation, "系统提示");
    return;
  }
  const QStringList 打印结果 = result.split(',');
  if (打印结果.value(3) == "发票作废") {
    MsgBox("本次票据打印失败，请重新做【收款确定】操作！", vbExclamation, "系统提示");
    Command16->setEnabled(false);
    Command1->setEnabled(true);
    return;
  }
  c.入库单编号 = 打印结果.value(0);
  c.票据编号 = 打印结果.value(1);
  c.票据ID = 打印结果.value(2).toLongLong();
  c.票据已记录 = false;
  c.错误号提示 = true;
  c.空付款人为NULL = true;
  if (!数据库连接.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {c.入库单编号, c.票据编号})) {
    MsgBox("打印的发票未做票据入库及领用处理！" + CRLF + "请先去做发票入库及领用操作！", vbInformation, "系统提示");
    Command1->setEnabled(false);
    Command16->setEnabled(false);
    return;
  }
  if (c.入库单编号.isEmpty()) return;
  if (!税控发票最终处理(c)) return;
  Command16->setEnabled(false);
  const bool other = 其他收费模式();
  未推送提示 = "收款处理完成！" + CRLF + "增值税发票打印完成！";
  收款后推送(c.入库单编号, c.票据编号, 推送提示方式::票据打印);
  if (other) {
    Command4_Click();
    return;
  }
  重读付款人应收();
  Command4->setEnabled(true);
}
