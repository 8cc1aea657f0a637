// Collection in the deposit window: ticking deposit rows builds the receipt
// lines; 收款确定 records the ticked rows together with their receipt (or,
// with "不记录票据信息", without one) in one transaction, so a row is never
// left paid without its receipt.
#include <QDateTime>

#include "collection/deposit_collection.h"
#include "collection/deposit_window.h"
#include "collection/receipt_lines.h"
#include "common/grid_procedures.h"
#include "common/month_closing_check.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

const QString kTitle = QStringLiteral("系统提示");
const QColor k科目底色(253, 254, 205);
const QString k需记录票据 =
    QStringLiteral("打印票据请在票据类型中选择自定义票据格式；不打印请勾选【无需打印票据】并选择票据号码（或选择不记录票据信息）后再收款！");
enum { 列项目 = 2, 列年月 = 3, 列金额 = 4, 列科目 = 5, 列代号 = 8, 列ID = 9 };

QString 收款进度文本(int 行) { return QStringLiteral("正在执行收款处理,请稍候...  第%1张").arg(行); }

}  // namespace

bool frm押金处理::已勾选(const FlexGrid* g, int row) const {
  return row > 0 && row < g->Rows() && 勾选.是勾选图(g->CellPicture(row, 1));
}

std::vector<qint64> frm押金处理::勾选应收ID(const FlexGrid* g) const {
  std::vector<qint64> ids;
  for (int r = 1; r < g->Rows(); ++r)
    if (已勾选(g, r)) ids.push_back(g->TextMatrix(r, 列ID).toLongLong());
  return ids;
}

bool frm押金处理::选定不记录票据() const {
  return Combo2->currentIndex() >= 0 && Combo2->currentData().toString() == "N";
}

// The first entry of the type list stands for the tax-control invoice.
bool frm押金处理::选定税控票据() const { return Combo2->currentIndex() == 0; }

void frm押金处理::MSFlexGrid1_Click() { 勾选应收(MSFlexGrid1); }
void frm押金处理::MSFlexGrid5_Click() { 勾选应收(MSFlexGrid5); }

// A click anywhere on a data row ticks or unticks it; the receipt lines
// follow unless no receipt is recorded.
void frm押金处理::勾选应收(FlexGrid* g) {
  const int row = g->Row();
  if (g->Rows() <= 1 || row < 1) return;
  Frame5->hide();
  Command17->setText("票据信息");
  // A print waiting for the ticks as they were is confirmed again.
  Command16->setEnabled(false);
  const bool add = !已勾选(g, row);
  if (!选定不记录票据() && !(g == MSFlexGrid5 ? 生成转换票据明细(row, add) : 生成票据明细(g, row, add))) return;
  g->setCellPicture(row, 1, 勾选.图(add));
  const Money amount = 前导数值(g->TextMatrix(row, 列金额));
  const Money total = 前导数值(Text1[0]->text());
  Text1[0]->setText((add ? total + amount : total - amount).toString2());
}

bool frm押金处理::生成票据明细(FlexGrid* g, int row, bool add) {
  押金勾选行 r;
  r.ZJ_ID = g->TextMatrix(row, 列ID).toLongLong();
  r.项目 = g->TextMatrix(row, 列项目);
  r.应收年月 = g->TextMatrix(row, 列年月);
  r.金额文本 = g->TextMatrix(row, 列金额);
  r.对应科目 = g->TextMatrix(row, 列科目);
  r.项目代号 = g->TextMatrix(row, 列代号);
  const bool 税控 = 选定税控票据();
  const size_t before = 票据行.size();
  if (押金票据明细(票据行, r, add, 押金票据行数上限(税控, Check6->isChecked())) == 明细结果::行数已满) {
    MsgBox(行数已满提示(税控), vbOKOnly);
    return false;
  }
  显示票据明细();
  // A line just added becomes the current one.
  if (票据行.size() > before) MSFlexGrid2->setRow(MSFlexGrid2->Rows() - 1);
  return true;
}

void frm押金处理::显示票据明细() {
  FlexGrid* g = MSFlexGrid2;
  g->setRows(1);
  for (const 押金开票行& l : 票据行) {
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setRowTexts(row, {l.项目, l.摘要, l.单位, QString::number(l.数量), l.单价, l.金额.toString2(), QString(),
                         l.对应科目, l.项目代号});
    g->setCellBackColor(row, 7, k科目底色);
    g->setRowData(row, 1);
  }
  Text1[1]->setText(票据行.empty() ? QStringLiteral("0") : 票据合计(票据行).toString2());
}

void frm押金处理::清除勾选行(FlexGrid* g) {
  g->setVisible(false);
  删除勾选行(*g, [this, g](int r) { return 已勾选(g, r); });
  g->setVisible(true);
}

// These boxes carry the program's title.
bool frm押金处理::收款条件检查() {
  if (!封帐日期检查(数据库连接, 当前部门编号, DTPicker1->date())) {
    MsgBox("该月已封帐,不能收款!", vbInformation | vbYesNo);
    return false;
  }
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择收款方式!", vbInformation | vbYesNo);
    return false;
  }
  if (Check6->isChecked() && !选定不记录票据() && Combo8->currentIndex() < 0) {
    MsgBox("请选择票据", vbInformation | vbYesNo);
    return false;
  }
  return true;
}

void frm押金处理::Command1_Click() {
  try {
    收款确定();
  } catch (...) {
    报告收款错误();
  }
}

void frm押金处理::收款确定() {
  if (MSFlexGrid1->Rows() > 1) {
    // The current row is shown selected across the grid.
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
  }
  if (Text1[0]->text() == "0") {
    MsgBox("没有选择任何收费项目，请至少选择一个收费项目!", vbInformation);
    return;
  }
  if (!收款条件检查()) return;
  const bool direct = Check6->isChecked();
  const bool noReceipt = 选定不记录票据();
  // The walk over the grid's rows, told in the status bar row by row.
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) setPanelText(6, 收款进度文本(r));
  const std::vector<qint64> ids = 勾选应收ID(MSFlexGrid1);
  if (ids.empty()) {
    MsgBox("您没有选择任何应收，不需要做收费！", vbOKOnly);
    return;
  }
  if (!direct && !noReceipt) {
    // Rows are written only together with their receipt: a printed one is
    // recorded by the receipt printer, and the rows with it afterwards.
    if (!选定自定义格式()) {
      MsgBox(k需记录票据, vbInformation, kTitle);
      return;
    }
    待打印转换 = false;
    已收待打印.clear();
    Command16->setEnabled(true);
    Command4->setEnabled(false);
    if (MsgBox("是否要开始打印票据", vbInformation | vbYesNo) == vbYes) Command16_Click();
    return;
  }
  const 押金收款 s = 收款内容(ids);
  const 过账结果 r = 记录押金收款(数据库连接, s, Clock::now());
  if (r.状态 == 过账状态::数据库错误) return void(MsgBox(r.消息, vbInformation, 程序名()));
  if (r.状态 != 过账状态::已记录) {
    MsgBox(r.消息, vbExclamation, kTitle);
    return;
  }
  if (!r.消息.isEmpty()) MsgBox(r.消息, vbInformation, kTitle);  // landed through a broken connection
  if (!direct) return 等待补打(ids, false);
  // The collected rows leave the list before anything is said.
  清除勾选行(MSFlexGrid1);
  if (noReceipt) return;
  Combo8->removeItem(Combo8->currentIndex());
  if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
  MsgBox("收款记录处理完成！", vbInformation);
  收款完成复位(MSFlexGrid1);
}

// Written without a receipt: one may still be printed for the rows, which
// stay ticked with their lines until then.
void frm押金处理::等待补打(const std::vector<qint64>& ids, bool 转换) {
  待打印转换 = 转换;
  已收待打印 = ids;
  Command16->setEnabled(true);
  Command4->setEnabled(false);
  if (MsgBox("收款记录处理完成！是否要开始打印票据", vbInformation | vbYesNo) == vbYes) Command16_Click();
}

void frm押金处理::收款完成复位(FlexGrid* g, bool 清除状态) {
  清除勾选行(g);
  if (清除状态) setPanelText(6, QString());
  票据行.clear();
  MSFlexGrid2->setRows(1);
  Text1[0]->setText("0");
  Text1[1]->setText("0");
}

押金收款 frm押金处理::收款内容(const std::vector<qint64>& ids) const {
  押金收款 s;
  s.部门编号 = 当前部门编号;
  s.收款日期 = DTPicker1->date();
  s.开票日期 = s.收款日期;
  s.收款方式 = Combo1->currentText();
  s.当前姓名 = 当前姓名;
  s.开票人 = Combo6->currentText();
  s.收款人 = Combo7->currentText();
  s.付款人 = 押金付款人(Text2.at(11)->text());
  s.应收 = ids;
  s.合计 = 前导数值(Text1.at(0)->text());
  s.无需打印 = Check6->isChecked();
  // "不记录票据信息" records no book and number, whatever the lists show.
  if (!选定不记录票据()) {
    s.入库单编号 = Combo5->currentText().contains(' ') ? 列表代码(Combo5->currentText()).trimmed() : QString();
    s.票据编号 = Combo8->currentText();
    s.票据ID = Combo8->currentData().toLongLong();
    s.行 = 票据行;
  }
  return s;
}
