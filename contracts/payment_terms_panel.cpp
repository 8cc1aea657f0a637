/*
 * Builds the panel's grid and entry form and turns clicks into calls on the contracts functions. A
 * click on a row copies it into the boxes, and Command32 sends the boxes through 检查支付方式 before an
 * add or a change is written. Which of the two it is depends on the caption of Command31, "取消"
 * meaning an add. Apart from the contract source, the widgets hold all the state: a row's ID sits
 * in a zero-width grid column, and after a completed write the list is read again from the
 * database.
 */
#include "contracts/payment_terms_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "common/session.h"
#include "contracts/payment_terms.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"

using namespace contracts;

namespace {

// Position of the row ID in the header texts, the width table and the rows added by 支付方式列表.
// Changes and deletions read the ID back from this column, so all of them must stay in step.
constexpr int kID列 = 7;

// The parent owns the widget and deletes it, so no caller frees it; the same holds for the two
// helpers below.
QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

QLineEdit* box(QWidget* parent, const char* name) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  return t;
}

}  // namespace

支付方式面板::支付方式面板(QWidget* parent) : QFrame(parent) {
  setObjectName("Picture12");
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  resize(860, 290);

  Grid4 = new FlexGrid(this);
  Grid4->setObjectName("Grid4");
  Grid4->setCols(8);
  Grid4->setRows(1);
  Grid4->setFixedRows(1);
  Grid4->setFixedCols(0);
  Grid4->setRowTexts(0, {"序", "收费项目", "开始日期", "结束日期", "支付月份数", "含本月", "备注", "ID"});
  // Both tables need one entry per column, eight as in setCols, because the loop indexes them
  // without a check. Width 0 keeps the ID column out of sight.
  const int widths[] = {450, 1800, 1200, 1200, 1050, 750, 1800, 0};
  const FlexGrid::Align aligns[] = {FlexGrid::flexAlignLeftCenter,   FlexGrid::flexAlignLeftCenter,
                                    FlexGrid::flexAlignLeftCenter,   FlexGrid::flexAlignLeftCenter,
                                    FlexGrid::flexAlignRightCenter,  FlexGrid::flexAlignCenterCenter,
                                    FlexGrid::flexAlignLeftCenter,   FlexGrid::flexAlignLeftCenter};
  for (int c = 0; c < 8; ++c) {
    Grid4->setColWidth(c, widths[c]);
    Grid4->setColAlignment(c, aligns[c]);
    Grid4->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }

  Frame4 = new QGroupBox("支付方式设置", this);
  Frame4->setObjectName("Frame4");
  Frame4->setFixedWidth(250);
  Label2 = label(Frame4, "Label2", "收费项目");
  Combo2 = new QComboBox(Frame4);
  Combo2->setObjectName("Combo2");
  Label4 = label(Frame4, "Label4", "开始日期");
  Text3 = box(Frame4, "Text3");
  Label5 = label(Frame4, "Label5", "结束日期");
  Text4 = box(Frame4, "Text4");
  Label6 = label(Frame4, "Label6", "支付月份数");
  Text5 = box(Frame4, "Text5");
  Check3 = new QCheckBox("含本月", Frame4);
  Check3->setObjectName("Check3");
  Label8 = label(Frame4, "Label8", "备 注");
  Text6 = new QPlainTextEdit(Frame4);
  Text6->setObjectName("Text6");
  Command31 = button(Frame4, "Command31", "新增");
  Command32 = button(Frame4, "Command32", "确定");
  Command33 = button(Frame4, "Command33", "删除");
  Command34 = button(Frame4, "Command34", "关闭");

  auto* g = new QGridLayout(Frame4);
  g->setContentsMargins(8, 6, 8, 6);
  g->setVerticalSpacing(4);
  g->addWidget(Label2, 0, 0);
  g->addWidget(Combo2, 0, 1, 1, 3);
  g->addWidget(Label4, 1, 0);
  g->addWidget(Text3, 1, 1, 1, 3);
  g->addWidget(Label5, 2, 0);
  g->addWidget(Text4, 2, 1, 1, 3);
  g->addWidget(Label6, 3, 0);
  g->addWidget(Text5, 3, 1);
  g->addWidget(Check3, 3, 2, 1, 2);
  g->addWidget(Label8, 4, 0, Qt::AlignTop);
  g->addWidget(Text6, 4, 1, 1, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command31, Command32, Command33, Command34}) buttons->addWidget(b);
  g->addLayout(buttons, 5, 0, 1, 4);
  g->setRowStretch(4, 1);

  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(4, 4, 4, 4);
  h->addWidget(Grid4, 1);
  h->addWidget(Frame4);

  on(Grid4, &FlexGrid::Click, this, [this] { Grid4_Click(); });
  on(Command31, &QPushButton::clicked, this, [this](bool) { Command31_Click(); });
  on(Command32, &QPushButton::clicked, this, [this](bool) { Command32_Click(); });
  on(Command33, &QPushButton::clicked, this, [this](bool) { Command33_Click(); });
  on(Command34, &QPushButton::clicked, this, [this](bool) { Command34_Click(); });
  // textChanged also fires when code sets the text, so 清空文本 and Grid4_Click can run Text5_Change
  // as well as the clerk's typing.
  on(Text5, &QLineEdit::textChanged, this, [this](const QString&) { Text5_Change(); });
  hide();
}

void 支付方式面板::填充收费项目() {
  Combo2->clear();
  for (const 收费项目条目& item : 读取合同收费项目(数据库连接, 合同().合同编号)) Combo2->addItem(item.文本());
  // QComboBox makes the first item added to an empty list current. Going back to -1 leaves the
  // choice to the clerk, and until then Command32_Click sends an empty item.
  Combo2->setCurrentIndex(-1);
}

void 支付方式面板::支付方式列表(const QString& 合同ID) {
  // A contract not yet saved has no ID to read terms by; the grid is then left as it was.
  if (合同ID.isEmpty()) return;
  // Read before the grid is hidden, so a query that throws leaves the old list visible.
  const std::vector<支付方式行> rows = 读取支付方式(数据库连接, 合同ID.toLongLong());
  Grid4->hide();
  // Cutting back to the header drops the old rows; n then numbers the new ones from 1.
  Grid4->setRows(1);
  int n = 0;
  for (const 支付方式行& r : rows)
    Grid4->AddItem({QString::number(++n), r.收费项目(), property::日期文本(r.开始日期), property::日期文本(r.结束日期),
                    r.支付月份数.toPlainString(), r.含本月 ? "是" : "否", r.备注, QString::number(r.ID)});
  Grid4->setColWidth(kID列, 0);
  Grid4->show();
}

void 支付方式面板::清空文本() {
  // The start date first: emptying the months box then finds no start date
  // to complain about.
  Text3->clear();
  Text4->clear();
  Text5->clear();
  Text6->clear();
}

void 支付方式面板::Grid4_Click() {
  if (Grid4->Rows() <= 1 || Grid4->Row() < 1) return;
  const int r = Grid4->Row();
  // The grid and the item list both join code, one blank and name, so an item found in both
  // matches as a whole text.
  const int item = Combo2->findText(Grid4->TextMatrix(r, 1));
  if (item >= 0) Combo2->setCurrentIndex(item);
  // The start date goes in before the months, because setting Text5 can fire Text5_Change, which
  // reads Text3.
  Text3->setText(Grid4->TextMatrix(r, 2));
  Text4->setText(Grid4->TextMatrix(r, 3));
  Text5->setText(Grid4->TextMatrix(r, 4));
  Check3->setChecked(Grid4->TextMatrix(r, 5) == "是");
  Text6->setPlainText(Grid4->TextMatrix(r, 6));
}

void 支付方式面板::Command31_Click() {
  // The caption is the mode. From "新增" the form is emptied and the caption becomes "取消"; from "取消"
  // only the caption goes back and the boxes keep their contents.
  if (Command31->text() == "新增") {
    清空文本();
    Check3->setChecked(false);
    Combo2->setCurrentIndex(-1);
    Command31->setText("取消");
  } else {
    Command31->setText("新增");
  }
}

void 支付方式面板::Command32_Click() {
  支付方式录入 in;
  in.收费项目 = Combo2->currentIndex() < 0 ? QString() : Combo2->currentText();
  in.开始日期 = Text3->text();
  in.结束日期 = Text4->text();
  in.支付月份数 = Text5->text();
  in.含本月 = Check3->isChecked();
  in.备注 = Text6->toPlainText();
  const 支付方式检查结果 checked = 检查支付方式(in);
  if (!checked.值) {
    MsgBox(checked.错误);
    return;
  }
  // Measures the trimmed note from the check, not the raw text of the box; a non-empty answer
  // stops the save.
  if (const QString tooLong = property::超长提示(checked.值->备注, "合同支付方式设置", "备注", "备注");
      !tooLong.isEmpty()) {
    MsgBox(tooLong);
    return;
  }
  const 支付方式合同 c = 合同();
  const bool 新增模式 = Command31->text() == "取消";
  qint64 id = 0;
  if (!新增模式) {
    // A change needs a selected row below the header, since its ID says which term to write.
    if (Grid4->Rows() <= 1 || Grid4->Row() < 1) return;
    const QString cell = Grid4->TextMatrix(Grid4->Row(), kID列);
    if (cell.isEmpty()) return;
    id = cell.toLongLong();
  }
  const 支付方式操作结果 r = 新增模式 ? 添加支付方式(数据库连接, c.合同ID.toLongLong(), *checked.值)
                                      : 修改支付方式(数据库连接, c.合同ID.toLongLong(), id, *checked.值);
  if (r.结果 != 支付方式操作结果::完成) {
    MsgBox(r.说明);
    // A term another workstation deleted leaves the list: show what is stored.
    if (r.结果 == 支付方式操作结果::记录不存在) 支付方式列表(c.合同ID);
    return;
  }
  // Add mode ends only after a completed write. After an overlap, for example, the caption is
  // still "取消", so the clerk can correct the dates and press 确定 again.
  if (新增模式) Command31->setText("新增");
  支付方式列表(c.合同ID);
}

void 支付方式面板::Command33_Click() {
  if (Grid4->Rows() <= 1 || Grid4->Row() < 1) return;
  // Taken before the question appears, so the term deleted is the one selected at the click.
  const QString cell = Grid4->TextMatrix(Grid4->Row(), kID列);
  if (cell.isEmpty()) return;
  if (MsgBox("确定要删除选择的项目支付方式吗？", vbYesNo + vbInformation, "删除提示") != vbYes) return;
  const 支付方式合同 c = 合同();
  // A term deleted meanwhile elsewhere simply leaves the list.
  const 支付方式操作结果 r = 删除支付方式(数据库连接, c.合同ID.toLongLong(), cell.toLongLong());
  if (r.结果 == 支付方式操作结果::合同不存在) MsgBox(r.说明);
  支付方式列表(c.合同ID);
}

void 支付方式面板::Command34_Click() { hide(); }

void 支付方式面板::Text5_Change() {
  const 结束日期推算 d = 推算结束日期(Text3->text(), Text5->text(), 合同().终止日期);
  if (!d.错误.isEmpty()) {
    MsgBox(d.错误);
    return;
  }
  // An unset value leaves the box alone; a set one replaces what was typed there.
  if (d.结束日期) Text4->setText(*d.结束日期);
}
