// The payer panel of the registration window and the save of a new
// registration (新登记 / 登记确定).
#include <QDate>

#include "common/session.h"
#include "property/property_common.h"
#include "renovation/new_registration.h"
#include "renovation/registration_window.h"
#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

void frm装修登记::buildPayerPanel() {
  Picture4 = named<QFrame>(body(), "Picture4");
  Picture4->setFrameShape(QFrame::Box);
  Picture4->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(Picture4);
  Check2 = named<QCheckBox>(Picture4, "Check2", "业主方");
  v->addWidget(Check2);
  Label1_27 = named<QLabel>(Picture4, "Label1(27)", "客户选择");
  v->addWidget(Label1_27);
  MSFlexGrid2 = named<FlexGrid>(Picture4, "MSFlexGrid2");
  MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(MSFlexGrid2, 3);
  v->addWidget(named<QLabel>(Picture4, "Label1(28)", "对应单元"));
  MSFlexGrid3 = named<FlexGrid>(Picture4, "MSFlexGrid3");
  MSFlexGrid3->setFormatString("<序 |^选|<楼号                            |<单元号            |");
  MSFlexGrid3->setColWidth(4, 0);
  MSFlexGrid2->setRows(1);
  MSFlexGrid3->setRows(1);
  v->addWidget(MSFlexGrid3, 2);
  auto* row = new QHBoxLayout;
  row->addWidget(named<QLabel>(Picture4, "Label1(29)", "装修户名"));
  Text7[0] = named<QLineEdit>(Picture4, "Text7(0)");
  row->addWidget(Text7[0], 1);
  row->addWidget(named<QLabel>(Picture4, "Label1(30)", "装修地址"));
  Text7[1] = named<QLineEdit>(Picture4, "Text7(1)");
  row->addWidget(Text7[1], 2);
  Command19 = named<QPushButton>(Picture4, "Command19", "确定");
  Command18 = named<QPushButton>(Picture4, "Command18", "取消");
  row->addWidget(Command19);
  row->addWidget(Command18);
  v->addLayout(row);
  Picture4->hide();

  on(Command17, &QPushButton::clicked, this, [this](bool) { Command17_Click(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(MSFlexGrid3, &FlexGrid::Click, this, [this] { MSFlexGrid3_Click(); });
  on(Command19, &QPushButton::clicked, this, [this](bool) { Command19_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](bool) { Command18_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  offered_ << Command17 << Command1;
  // The typed fields take at most what their columns hold.
  const struct {
    int index;
    const char* column;
  } bound[] = {{3, "业主联系方法"}, {5, "装修单位"}, {6, "装修负责人"}, {7, "装修负责人联系方法"}};
  for (const auto& b : bound)
    if (const int n = columnLength("装修登记", b.column); n > 0) Text1[size_t(b.index)]->setMaxLength(n);
}

void frm装修登记::结束新登记() {
  Command17->setText("新登记");
  Command1->setEnabled(false);
  Picture4->hide();
}

void frm装修登记::Command17_Click() {
  if (Command17->text() == "新登记") {
    开关(Command1, true);
    Command17->setText("取消登记");
    for (QLineEdit* t : Text7) t->clear();
    for (int i = 0; i <= 7; ++i) Text1[size_t(i)]->clear();
    MSFlexGrid1->setEnabled(false);
    MSFlexGrid1->setRows(1);
    Picture1->hide();
    隐藏编辑();
    const QString today = property::日期文本(Clock::today());
    Text1[4]->setText(today);
    Text1[0]->setText(today);
    MSFlexGrid3->setRows(1);
    chosenPayer_.reset();
    if (Check2->isChecked())
      Check2->setChecked(false);  // runs the customer list
    else
      Check2_Click();
    ListView1->clear();
    Picture4->setGeometry(6, 6, body()->width() - 12, body()->height() - 12);
    Picture4->show();
    Picture4->raise();
    return;
  }
  MSFlexGrid1->setEnabled(false);
  MSFlexGrid1->setRows(1);
  for (int i = 0; i <= 7; ++i) Text1[size_t(i)]->clear();
  for (QPushButton* p : {Command1, Command3, Command16, Command4, Command5, Command8, Command9, Command10})
    p->setEnabled(false);
  Picture2->hide();
  Picture4->hide();
  Picture1->hide();
  Command17->setText("新登记");
  隐藏编辑();
  ListView1->clear();
}

void frm装修登记::Check2_Click() {
  // A payer of the other mode is another payer: what was taken from the
  // previous one goes.
  chosenPayer_.reset();
  for (QLineEdit* t : Text7) t->clear();
  if (Check2->isChecked()) {
    业主列表();
    Label1_27->setText("业主选择");
  } else {
    客户列表();
    Label1_27->setText("客户选择");
  }
}

void frm装修登记::客户列表() {
  MSFlexGrid3->setRows(1);
  if (楼域列表.isEmpty()) {
    MsgBox(k无楼域提示, vbInformation + vbExclamation, 程序名());
    return;
  }
  payers_ = renovation::客户列表(数据库连接, Combo1->currentText().section(' ', 0, 0), 楼域列表);
  FlexGrid* g = MSFlexGrid2;
  g->setFormatString(
      "<序|<合同编号                           |<客户名称                                                |<坐落                                                    |");
  g->setColWidth(4, 0);
  g->setRows(1);
  for (const 付款方& p : payers_)
    g->AddItem({QString::number(g->Rows()), p.编号, p.名称, p.座落, QString::number(p.ID)});
}

void frm装修登记::业主列表() {
  MSFlexGrid2->setRows(1);
  MSFlexGrid3->setRows(1);
  payers_.clear();
  if (楼域列表.isEmpty()) {
    MsgBox(k无楼域提示, vbInformation + vbExclamation, 程序名());
    return;
  }
  payers_ = renovation::业主列表(数据库连接, Combo1->currentText().section(' ', 0, 0), 楼域列表);
  FlexGrid* g = MSFlexGrid2;
  g->setFormatString("<序|<业主编号                           |<业主姓名                                                |");
  g->setColWidth(3, 0);
  g->setRows(1);
  for (const 付款方& p : payers_) g->AddItem({QString::number(g->Rows()), p.编号, p.名称, QString::number(p.ID)});
}

void frm装修登记::MSFlexGrid2_Click() {
  MSFlexGrid3->setRows(1);
  for (QLineEdit* t : Text7) t->clear();
  chosenPayer_.reset();
  const int row = MSFlexGrid2->Row();
  if (MSFlexGrid2->Rows() <= 1 || row < 1 || size_t(row) > payers_.size()) return;
  const 付款方& p = payers_[size_t(row - 1)];
  chosenPayer_ = p;
  Text7[0]->setText(p.名称);
  MSFlexGrid2->setCol(0);
  MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
  FlexGrid* g = MSFlexGrid3;
  payerUnits_ = 付款方单元(数据库连接, Check2->isChecked(), p);
  for (const 可选单元& u : payerUnits_) {
    const int r = g->AddItem({QString::number(g->Rows()), QString(), u.楼号, u.单元号, QString::number(u.S_ID)});
    g->setCellPicture(r, 1, Image[4]);
    g->setCellPictureAlignment(r, 1, FlexGrid::flexAlignCenterCenter);
  }
}

void frm装修登记::MSFlexGrid3_Click() {
  FlexGrid* g = MSFlexGrid3;
  const int row = g->Row();
  if (g->Rows() <= 1 || row < 1) return;
  g->setCellPicture(row, 1, 勾选图(g, row, 1) == 4 ? Image[2] : Image[4]);
  g->setCellPictureAlignment(row, 1, FlexGrid::flexAlignCenterCenter);
  std::vector<std::pair<QString, QString>> ticked;
  for (int r = 1; r < g->Rows(); ++r)
    if (勾选图(g, r, 1) == 2) ticked.emplace_back(g->TextMatrix(r, 2), g->TextMatrix(r, 3));
  Text7[1]->setText(组成地址(ticked));
}

void frm装修登记::Command19_Click() {
  if (!Text7[1]->text().isEmpty() && !Text7[0]->text().isEmpty()) {
    Text1[1]->setText(Text7[1]->text());
    Text1[2]->setText(Text7[0]->text());
    Picture4->hide();
    return;
  }
  MsgBox(Check2->isChecked() ? "请选择业主和装修单元" : "请选择客户和装修的单元");
}

void frm装修登记::Command18_Click() {
  Command17->setText("新登记");
  Command1->setEnabled(false);
  Picture4->hide();
}

void frm装修登记::入口行(int row) {
  // The entry line is an empty line: only its print cell shows a picture.
  FlexGrid* g = MSFlexGrid1;
  g->setCellPicture(row, 7, Image[1]);
  g->setCellPictureAlignment(row, 7, FlexGrid::flexAlignCenterCenter);
}

void frm装修登记::Command1_Click() {
  新登记 r;
  r.业主 = Check2->isChecked();
  // The payer whose units the panel listed; the address and name came from it.
  r.ZH_ID = chosenPayer_ ? chosenPayer_->ID : 0;
  r.区域代号 = Combo1->currentText().section(' ', 0, 0);
  r.地址 = Text1[1]->text();
  r.业主姓名 = Text1[2]->text();
  r.业主联系方法 = Text1[3]->text();
  r.开工日期 = Text1[4]->text();
  r.装修单位 = Text1[5]->text();
  r.装修负责人 = Text1[6]->text();
  r.装修负责人联系方法 = Text1[7]->text();
  r.设计图 = Check1[0]->isChecked();
  r.领取须知 = Check1[1]->isChecked();
  r.认可 = Check1[2]->isChecked();
  r.办理人 = 当前姓名;
  // Only a confirmed panel counts: the address on the window must be the ticked units'.
  if (!Text1[1]->text().isEmpty() && Text1[1]->text() == Text7[1]->text())
    for (int row = 1; row < MSFlexGrid3->Rows(); ++row)
      if (勾选图(MSFlexGrid3, row, 1) == 2) r.单元.push_back(MSFlexGrid3->TextMatrix(row, 4).toLongLong());
  if (const QString why = 检查新登记(r); !why.isEmpty()) {
    MsgBox(why);
    return;
  }
  WaitCursor busy;
  const QDate today = Clock::today();
  const qint64 id = 保存新登记(数据库连接, r, today);
  Text1[0]->setText(property::日期文本(today));
  Text1[0]->setProperty("tag", QString::number(id));
  if (QTreeWidgetItem* group = 节点("装修中")) {
    auto* item = new QTreeWidgetItem(group, {r.地址 + " [" + r.业主姓名 + "]"});
    item->setData(0, Qt::UserRole, QString(r.业主 ? "Y" : "K") + QString::number(id));
    设节点图(item, 1);
    if (r.业主) item->setBackground(0, QColor(255, 224, 192));
    // Selecting the node opens its group, as a selection in a tree does.
    TreeView1->setCurrentItem(item);
    group->setExpanded(true);
  }
  开关(Command16, true);
  开关(Command3, true);
  开关(Command9, true);
  Command1->setEnabled(false);
  // The completion panel lists the new registration's units, not those of
  // the registration shown before.
  加载单元(id);
  FlexGrid* g = MSFlexGrid1;
  g->setEnabled(true);
  g->setRows(2);
  for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(1, c, QString());
  入口行(1);
  g->setRow(1);
  行已打印.assign(2, false);
  行税控.assign(2, false);
  行票据ID.assign(2, 0);
  行项目代号.resize(2);
  指向行(1, true);
}
