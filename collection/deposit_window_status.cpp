// 收款情况查询 of the deposit window: the panel over the deposit list that
// shows the contract's deposits coloured by due and collected.
#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

#include "collection/deposit_status.h"
#include "collection/deposit_window.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace collection;

void frm押金处理::建立收款情况面板() {
  Frame8 = named<QGroupBox>(body(), "Frame8", "收款情况列表");
  Option3[3] = named<QRadioButton>(Frame8, "Option3(3)", "按年月排序");
  Option3[2] = named<QRadioButton>(Frame8, "Option3(2)", "按项目排序");
  // Checked before the handlers are connected below, so building the panel runs no query.
  Option3[3]->setChecked(true);
  // The label number is 20 + 2 for due + 1 for collected, so 22 is due but not collected.
  // Command20_Click reads the row colours back from these labels, so a colour is changed here
  // alone.
  const std::pair<int, std::pair<const char*, QColor>> legend[] = {
      {23, {"到期已收", QColor(255, 224, 192)}},
      {22, {"到期未收", QColor(255, 192, 192)}},
      {21, {"未到期已收", QColor(192, 255, 255)}},
      {20, {"未到期未收", QColor(255, 255, 255)}}};
  for (const auto& [i, l] : legend) {
    auto* label = named<QLabel>(Frame8, QString("Label1(%1)").arg(i), l.first);
    // A label does not paint its palette's Window colour unless it fills its own background.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, l.second);
    label->setPalette(p);
    label->setMargin(3);
    Label1[i] = label;
  }
  Command19 = named<QPushButton>(Frame8, "Command19", "关闭");
  MSFlexGrid3 = named<FlexGrid>(Frame8, "MSFlexGrid3");
  MSFlexGrid3->setFormatString(
      "<序  |^收  |<项目|<应收年月|>应收金额|<收款日期  |<收款方式|收款人  |<发票号码  |<票据入库单编号 |<换票信息|<备注  ");
  Frame8->hide();
  on(Command20, &QPushButton::clicked, this, [this](bool) { Command20_Click(); });
  on(Command19, &QPushButton::clicked, this, [this](bool) { Command19_Click(); });
  // Switching the order toggles both buttons, one off and one on; reacting to the one turned on
  // reloads the list once.
  for (int i : {2, 3})
    on(Option3[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) Command20_Click();
    });
}

void frm押金处理::Command20_Click() {
  if (Text2[10]->text().isEmpty()) {
    MsgBox("尚未选择客户,请选择客户!", vbOKOnly, "提示");
    return;
  }
  const std::vector<押金收款情况> rows =
      读取押金收款情况(数据库连接, Text2[10]->text(), Text2[4]->text().isEmpty() ? QStringList() : 原合同列表,
                       Option3[3]->isChecked());
  const QString month = Clock::today().toString("yyyyMM");
  const QColor legend[2][2] = {{Label1[20]->palette().color(QPalette::Window), Label1[21]->palette().color(QPalette::Window)},
                               {Label1[22]->palette().color(QPalette::Window), Label1[23]->palette().color(QPalette::Window)}};
  FlexGrid* g = MSFlexGrid3;
  g->setVisible(false);
  g->setRows(1);
  const QFontMetrics fm(g->font());
  for (const 押金收款情况& r : rows) {
    // Row 0 is the heading, so the old row count is both the new row's index and its printed
    // number, starting at 1.
    const int row = g->Rows();
    g->setRows(row + 1);
    // r.列() has to supply at least ten texts, because the width loop reads up to texts[11].
    const QStringList texts = QStringList{QString::number(row)} + r.列() + QStringList{QString()};
    g->setRowTexts(row, texts);
    for (int c = 2; c <= 11; ++c) {
      // Widths only grow, also from one reload to the next.
      const int need = fm.horizontalAdvance(texts[c]) * FlexGrid::kTwipsPerPixel + 90;
      if (g->ColWidth(c) < need) g->setColWidth(c, need);
    }
    // Both sides are yyyyMM text, so text order is month order: in 202405, the months 202405 and
    // earlier are due and 202406 is not.
    const bool due = r.应收年月 <= month, paid = !r.已收.isEmpty();
    for (int c = 1; c <= 11; ++c) g->setCellBackColor(row, c, legend[due][paid]);
  }
  g->setVisible(true);
  Frame8->show();
  Frame8->raise();
}

void frm押金处理::Command19_Click() {
  Frame8->hide();
}
