// Refund in the deposit window: the paid deposits of the contract and its
// renewal chain, ticked ones paid back as one approved expense claim.
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>

#include "collection/deposit_status.h"
#include "collection/deposit_window.h"
#include "collection/receipt_lines.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

const QColor k已退(255, 224, 192);
enum { 列退 = 2, 列项目 = 3, 列科目 = 4, 列年月 = 5, 列金额 = 6, 列ID = 14 };

}  // namespace

void frm押金处理::建立退款面板() {
  Frame1 = named<QGroupBox>(body(), "Frame1", "押金收退款情况列表");
  MSFlexGrid4 = named<FlexGrid>(Frame1, "MSFlexGrid4");
  MSFlexGrid4->setFormatString(
      "<序  |^收  |^退 |<项目|科目代号|<应收年月|>应收金额|<收款日期  |<收款方式|收款人  |<票据号码  |<票据入库单编号 "
      "|<换票信息|<备注    |");
  Label合计 = new QLabel("合计金额", Frame1);
  Text3 = named<QLineEdit>(Frame1, "Text3");
  Text3->setReadOnly(true);
  Command5 = named<QPushButton>(Frame1, "Command5", "押金转换");
  Command4 = named<QPushButton>(Frame1, "Command4", "退款确定");
  Command3 = named<QPushButton>(Frame1, "Command3", "关闭");
  建立转换面板();
  Frame1->hide();
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(MSFlexGrid4, &FlexGrid::Click, this, [this] { MSFlexGrid4_Click(); });
}

void frm押金处理::Command2_Click() {
  if (Text2[10]->text().isEmpty()) {
    MsgBox("尚未选择客户,请选择客户!", vbOKOnly, "提示");
    return;
  }
  const std::vector<押金退款列表行> rows =
      读取已收押金(数据库连接, Text2[10]->text(), Text2[4]->text().isEmpty() ? QStringList() : 原合同列表);
  Text3->clear();
  押金科目汇总.clear();
  FlexGrid* g = MSFlexGrid4;
  g->setVisible(false);
  g->setRows(1);
  const QFontMetrics fm(g->font());
  for (const 押金退款列表行& r : rows) {
    const int row = g->Rows();
    g->setRows(row + 1);
    const QStringList texts = QStringList{QString()} + r.列 + QStringList{QString::number(r.ZJ_ID)};
    g->setRowTexts(row, texts);
    for (int c = 2; c <= 14; ++c) {
      const int need = fm.horizontalAdvance(texts[c]) * FlexGrid::kTwipsPerPixel + 90;
      if (g->ColWidth(c) < need) g->setColWidth(c, need);
    }
    if (r.已退) {
      for (int c = 1; c <= 14; ++c) g->setCellBackColor(row, c, k已退);
    } else {
      g->setCellPicture(row, 0, 勾选.图(false));
      g->setCellPictureAlignment(row, 0, FlexGrid::flexAlignCenterCenter);
    }
  }
  g->setColWidth(14, 0);
  g->setVisible(true);
  Frame1->show();
  Frame1->raise();
}

bool frm押金处理::退款勾选(int row) const {
  return row > 0 && row < MSFlexGrid4->Rows() &&
         勾选.是勾选图(MSFlexGrid4->CellPicture(row, 0));
}

std::vector<已收押金> frm押金处理::勾选已收押金() const {
  std::vector<已收押金> out;
  FlexGrid* g = MSFlexGrid4;
  for (int r = 1; r < g->Rows(); ++r) {
    if (!退款勾选(r)) continue;
    out.push_back({g->TextMatrix(r, 列ID).toLongLong(), g->TextMatrix(r, 列项目), g->TextMatrix(r, 列科目),
                   g->TextMatrix(r, 列年月), 前导数值(g->TextMatrix(r, 列金额))});
  }
  return out;
}

押金报销 frm押金处理::退款内容() const {
  押金报销 in;
  in.押金 = 勾选已收押金();
  in.部门编号 = 当前部门编号;
  in.岗位类别编号 = 当前岗位类别编号;
  in.姓名 = 当前姓名;
  in.工号 = 当前工号;
  in.报销日期 = DTPicker1->date();
  in.现在 = Clock::now();
  return in;
}

void frm押金处理::MSFlexGrid4_Click() {
  FlexGrid* g = MSFlexGrid4;
  const int row = g->Row();
  if (g->Rows() <= 1 || row < 1) return;
  // Wherever in the row the click fell, it is the tick cell that answers.
  g->setCol(0);
  const QPixmap p = g->CellPicture(row, 0);
  if (p.isNull()) return;  // refunded
  // A conversion waiting to be printed and written is confirmed again; one
  // already written keeps its print.
  if (待打印转换 && 已收待打印.empty()) Command16->setEnabled(false);
  const bool add = !退款勾选(row);
  g->setCellPicture(row, 0, 勾选.图(add));
  const Money amount = 前导数值(g->TextMatrix(row, 列金额));
  const Money total = 前导数值(Text3->text());
  Text3->setText((add ? total + amount : total - amount).toString2());
  押金科目汇总 = collection::押金科目汇总(勾选已收押金());
}

void frm押金处理::Command4_Click() {
  FlexGrid* g = MSFlexGrid4;
  if (g->Rows() <= 1) return;
  if (勾选已收押金().empty()) {
    MsgBox("未选择要进行退款的记录，请核对！");
    return;
  }
  if (MsgBox("确定要进行退款处理吗？", vbYesNo, "提醒") != vbYes) return;
  const 报销结果 r = 押金退款(数据库连接, 退款内容());
  if (r.状态 != 报销状态::已保存) {
    MsgBox(r.消息, vbExclamation);
    return;
  }
  标记已退行();
  MsgBox("退款成功！");
}

// The ticked paid deposits become refunded rows: "已退", no tick box, the
// refunded colour; the total is emptied.
void frm押金处理::标记已退行() {
  FlexGrid* g = MSFlexGrid4;
  for (int row = 1; row < g->Rows(); ++row) {
    if (!退款勾选(row)) continue;
    g->setTextMatrix(row, 列退, "已退");
    g->setCellPicture(row, 0, QPixmap());
    for (int c = 1; c <= 14; ++c) g->setCellBackColor(row, c, k已退);
  }
  Text3->clear();
  押金科目汇总.clear();
}

// Closing the panel also ends the conversion, so no button stays disabled.
void frm押金处理::Command3_Click() {
  // A conversion being prepared ends with the panel: the deposit list and
  // 收款确定 come back, and the receivables ticked for it must not be
  // collected as a receipt for the deposits ticked there.
  if (转换模式()) Command5_Click();
  Command1->setEnabled(true);
  Command2->setEnabled(true);
  Frame1->hide();
  Text3->clear();
}
