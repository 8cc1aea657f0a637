// Conversion in the deposit window: ticked paid deposits pay the contract's
// open receivables of the same total. The deposits are refunded through a
// claim and the receivables collected with their receipt in one transaction.
#include <QDateTime>
#include <QLabel>

#include "collection/deposit.h"
#include "collection/deposit_layout.h"
#include "collection/deposit_window.h"
#include "common/month_closing_check.h"
#include "common/session.h"
#include "collection/receipt_lines.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"

using namespace collection;

namespace {
const QString kTitle = QStringLiteral("系统提示");
}  // namespace

void frm押金处理::建立转换面板() {
  Picture1 = named<QWidget>(Frame1, "Picture1");
  Label请选择 = new QLabel("请选择对应应收帐款", Picture1);
  Command7 = named<QPushButton>(Picture1, "Command7", "转换确定");
  MSFlexGrid5 = named<FlexGrid>(Picture1, "MSFlexGrid5");
  MSFlexGrid5->setFormatString(
      "<序|<收|<项目               |<应收年月|>应收金额|<对应科目       |拆分|备注                                        ||");
  MSFlexGrid5->setColWidth(8, 0);
  MSFlexGrid5->setColWidth(9, 0);
  Picture1->hide();
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(MSFlexGrid5, &FlexGrid::Click, this, [this] { MSFlexGrid5_Click(); });
  MSFlexGrid5->setSpaceTicks(1);
}

void frm押金处理::Command5_Click() {
  using namespace deposit_layout;
  const bool opening = !转换模式();
  for (QPushButton* b : {Command1, Command2, Command4, Command18}) b->setEnabled(!opening);
  if (!opening) {
    Command5->setText("押金转换");
    // The panel reaches down to the foot again, over the collection frame.
    置高(Frame1, Frame8->height());
    Picture1->hide();
    置高(MSFlexGrid4, MSFlexGrid3->height());
    return;
  }
  Command5->setText("取消转换");
  Text1[0]->clear();
  票据行.clear();
  MSFlexGrid2->setRows(1);
  转换面板布置(twips::px(280));
  Picture1->show();
  // The grid is hidden while it fills, then takes its height beside its
  // heading.
  填充应收表(MSFlexGrid5, 读取可转换应收(数据库连接, Text2[10]->text()));
  置高(MSFlexGrid5, Picture1->height() - twips::px(400));
  限于父控件(MSFlexGrid5);
}

// The refund panel over the deposit list only, so that the collection frame
// below it stays in view; the paid deposits above, the receivables to pay
// below them. The receivables' grid is `gridMargin` shorter than its panel.
void frm押金处理::转换面板布置(int gridMargin) {
  using namespace deposit_layout;
  using twips::px;
  置高(Frame1, Frame3->height());
  置高(MSFlexGrid4, (Frame1->height() - Command3->height()) / 2 - px(500));
  const int below = MSFlexGrid4->y() + MSFlexGrid4->height();
  Picture1->move(MSFlexGrid4->x(), below);
  置高(Picture1, Frame1->height() - below - px(100));
  置宽(Picture1, MSFlexGrid4->width());
  限于父控件(Picture1);
  置宽(MSFlexGrid5, Picture1->width() - MSFlexGrid5->x());
  置高(MSFlexGrid5, Picture1->height() - gridMargin);
  限于父控件(MSFlexGrid5);
}

void frm押金处理::Command7_Click() {
  try {
    转换确定();
  } catch (...) {
    报告收款错误();
  }
}

void frm押金处理::转换确定() {
  if (MSFlexGrid4->Rows() <= 1) return;
  押金报销 refund;
  refund.押金 = 勾选已收押金();
  if (refund.押金.empty()) {
    MsgBox("未选择要进行退款的记录，请核对！", vbOKOnly);
    return;
  }
  // Both totals are sums kept to the cent; compared exactly.
  if (前导数值(Text3->text()) != 前导数值(Text1[0]->text())) {
    MsgBox("需要转换的押金合计金额与选择的应收帐款合计金额不一致，请核对！", vbOKOnly);
    return;
  }
  if (!收款条件检查()) return;
  const bool direct = Check6->isChecked();
  const std::vector<qint64> ids = 勾选应收ID(MSFlexGrid5);
  if (ids.empty()) {
    MsgBox("您没有选择任何应收，不需要做收费！", vbOKOnly);
    return;
  }
  已收待打印.clear();
  const bool printed = !direct && !选定不记录票据();
  if (printed && !选定自定义格式()) {
    // The receivables are recorded only together with their receipt.
    MsgBox("打印票据请在票据类型中选择自定义票据格式；不打印请勾选【无需打印票据】并选择票据号码（或选择不记录票据信息）后再收款！",
           vbInformation, kTitle);
    return;
  }
  if (MsgBox("确定要进行转换吗？", vbInformation | vbYesNo, "提醒") != vbYes) return;
  if (printed) {
    // The claim and the collection are written once the receipt is printed.
    待打印转换 = true;
    Command16->setEnabled(true);
    Command4->setEnabled(false);
    if (MsgBox("是否要开始打印票据", vbInformation | vbYesNo) == vbYes) Command16_Click();
    return;
  }
  refund = 退款内容();
  const 押金收款 s = 收款内容(ids);
  const 报销结果 r = 押金转换确定(数据库连接, refund, s, refund.现在);
  if (r.状态 == 报销状态::数据库错误) return 收款错误框(r.错误号, r.消息);
  if (r.状态 != 报销状态::已保存) {
    MsgBox(r.消息, vbExclamation, kTitle);
    return;
  }
  标记已退行();
  if (!direct) return 等待补打(ids, true);
  if (选定不记录票据()) {
    清除勾选行(MSFlexGrid5);
    return;
  }
  // The converted rows leave the grid before anything is said.
  清除勾选行(MSFlexGrid5);
  Combo8->removeItem(Combo8->currentIndex());
  if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
  MsgBox("收款记录处理完成！", vbInformation);
  收款完成复位(MSFlexGrid5);
}
