/*
 * Splits one receivable row into several by letting the user divide its amount over grid rows.
 * 设置拆分行 fills grid row 1 with the row to split, and the user then adds rows and types amounts
 * through Text2, an editor laid over the amount cell, while each text change refreshes the totals.
 * Saving passes the amounts to 拆分应收行 and then pushes the affected keys through 推送. Once saved_ is
 * set the grid can no longer be edited, and only the push can be repeated.
 */
#include "billing/receivable_split_window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace billing;

namespace {
const QString kTitle = QStringLiteral("系统提示");
// Column of 金额, counted from 0 with 序 as column 0.
constexpr int kAmount = 3;
}  // namespace

frm应收金额调整::frm应收金额调整() : ChildWindow("frm应收金额调整") {
  setCaption("应收金额调整");
  auto* root = new QVBoxLayout(body());
  MSFlexGrid1 = withName(new FlexGrid, "MSFlexGrid1");
  root->addWidget(MSFlexGrid1, 1);
  // The editor is a child of the grid's viewport, so the rectangle from viewportCellRect can be
  // used for it unchanged.
  Text2 = withName(new QLineEdit(MSFlexGrid1->viewport()), "Text2");
  Text2->setFrame(false);
  Text2->setStyleSheet("background-color: rgb(192, 192, 255);");
  Text2->hide();
  auto* sums = new QGridLayout;
  auto box = [](const QString& n) {
    auto* e = withName(new QLineEdit("0.00"), n);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  Text1 = box("Text1");
  Text3 = box("Text3");
  Text4 = box("Text4");
  sums->addWidget(withName(new QLabel("拆分金额"), "Label1(0)"), 0, 0);
  sums->addWidget(Text1, 0, 1);
  sums->addWidget(withName(new QLabel("拆分合计"), "Label1(1)"), 0, 2);
  sums->addWidget(Text3, 0, 3);
  sums->addWidget(withName(new QLabel("拆分余额"), "Label1(2)"), 0, 4);
  sums->addWidget(Text4, 0, 5);
  root->addLayout(sums);
  auto* buttons = new QHBoxLayout;
  Command1 = withName(new QPushButton("新增"), "Command1");
  Command2 = withName(new QPushButton("删除"), "Command2");
  Command3 = withName(new QPushButton("保存"), "Command3");
  Command5 = withName(new QPushButton("数据重新推送"), "Command5");
  Command4 = withName(new QPushButton("退出"), "Command4");
  for (QPushButton* b : {Command1, Command2, Command3, Command5, Command4}) buttons->addWidget(b);
  root->addLayout(buttons);
  resize(720, 360);
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Text2, &QLineEdit::textChanged, this, [this](const QString&) { Text2_Change(); });
  on(Text2, &QLineEdit::returnPressed, this, [this] { Text2->hide(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
}

void frm应收金额调整::Form_Load() {
  MSFlexGrid1->setFormatString(
      "<序 |<项目                         |<收费年月     |>金额             |<科目                        ||");
  MSFlexGrid1->setRows(2);
  // One fixed row and the fixed 序 column, both centred.
  MSFlexGrid1->setFixedRows(1);
  MSFlexGrid1->setFixedCols(1);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  // Columns 5 and 6 carry ZJ_LX and ZJ_ID at zero width. An empty column 6 marks a row added here
  // and not yet stored.
  MSFlexGrid1->setColWidth(5, 0);
  MSFlexGrid1->setColWidth(6, 0);
  Command5->setEnabled(false);
}

void frm应收金额调整::设置拆分行(const QString& 项目, const QString& 年月, const QString& 金额, const QString& 科目,
                                 const QString& ZJ_LX, qint64 ZJ_ID, const QString& 管理处代号,
                                 const QString& FWXZ_DH) {
  // A caller may fill the row before the form has loaded; the grid then gets its columns and row 1
  // here first.
  if (MSFlexGrid1->Rows() < 2) Form_Load();
  MSFlexGrid1->setRowTexts(1, {"1", 项目, 年月, 金额, 科目, ZJ_LX, QString::number(ZJ_ID)});
  const QFontMetrics fm(font());
  for (int c = 1; c <= 4; ++c) {
    const int w = fm.horizontalAdvance(MSFlexGrid1->TextMatrix(1, c)) * FlexGrid::kTwipsPerPixel + 90;
    if (w > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, w);
  }
  // This text is the amount to be split: 重算 measures the balance against it and the save hands it
  // to 拆分应收行.
  Text1->setText(金额);
  office_ = 管理处代号;
  fwxz_ = FWXZ_DH;
}

void frm应收金额调整::MSFlexGrid1_Click() {
  if (saved_) return;
  const int r = MSFlexGrid1->Row();
  if (r < 1) return;
  MSFlexGrid1->setCol(kAmount);
  Text2->setGeometry(MSFlexGrid1->viewportCellRect(r, kAmount));
  // When this changes the editor's text, Text2_Change runs at once and writes to the grid's
  // current row, so that row must already be the one being edited.
  Text2->setText(MSFlexGrid1->TextMatrix(r, kAmount));
  Text2->show();
  Text2->selectAll();
  Text2->setFocus();
}

// 拆分合计 adds each row's amount (the number its text begins with) to the
// total shown so far, two decimals at each step; 拆分余额 is 拆分金额 less it.
void frm应收金额调整::重算() {
  // The total restarts at zero because the loop adds onto the box's own text. With 拆分金额 100.00 and
  // rows of 60 and 30 it goes 0, 60.00, 90.00, and 拆分余额 becomes 10.00.
  Text3->setText("0");
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    Text3->setText((前导金额(MSFlexGrid1->TextMatrix(r, kAmount)) + 前导金额(Text3->text())).toString2());
  Text4->setText((前导金额(Text1->text()) - 前导金额(Text3->text())).toString2());
}

// Every change of the editor's text, its taking a cell's text included,
// goes into the current amount cell and the totals.
void frm应收金额调整::Text2_Change() {
  // The cell is written first, since 重算 reads the grid and not the editor.
  MSFlexGrid1->setTextMatrix(MSFlexGrid1->Row(), kAmount, Text2->text());
  重算();
}

void frm应收金额调整::Command1_Click() {
  if (saved_) return;
  const int above = MSFlexGrid1->Rows() - 1;
  const int r = MSFlexGrid1->Rows();
  MSFlexGrid1->setRows(r + 1);
  // Item, month, subject and ZJ_LX come from the row above; amount and key stay blank, so the new
  // row can still be deleted.
  for (int c : {1, 2, 4, 5}) MSFlexGrid1->setTextMatrix(r, c, MSFlexGrid1->TextMatrix(above, c));
  // Must precede the click handler, or the editor would open on, and write into, the previously
  // current row.
  MSFlexGrid1->setRow(r);
  MSFlexGrid1_Click();
}

void frm应收金额调整::Command2_Click() {
  if (saved_) return;
  const int r = MSFlexGrid1->Row();
  // Row 1 is the stored receivable itself and is never removed, nor is a row that already has a
  // key.
  if (r > 1 && MSFlexGrid1->TextMatrix(r, 6).isEmpty()) MSFlexGrid1->RemoveItem(r);
  重算();
  Text2->hide();
}

void frm应收金额调整::Command3_Click() {
  // A split is saved once; afterwards only its push can be repeated.
  if (saved_) return;
  if (MsgBox("您确定要保存应收调整的数据吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  QStringList amounts;
  // Amounts go as typed, in grid order, with the original row's share first.
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) amounts << MSFlexGrid1->TextMatrix(r, kAmount);
  const qint64 id = MSFlexGrid1->TextMatrix(1, 6).toLongLong();
  const 拆分结果 r = 拆分应收行(数据库连接, id, 前导金额(Text1->text()), amounts, fwxz_, 当前工号, Clock::now());
  switch (r.状态) {
    case 拆分状态::合计不符:
      MsgBox("拆分后金额合计为：" + r.合计.toString2() + "\n与被拆分金额不符，请核对！", vbInformation, kTitle);
      return;
    case 拆分状态::行已变更:
    case 拆分状态::行不存在: MsgBox("被拆分的应收帐款已被收款、修改或删除，不能拆分！", vbInformation, kTitle); return;
    case 拆分状态::已保存: break;
  }
  // Set before the push, so a failed push cannot lead to a second split of the same row.
  saved_ = true;
  newAmount_ = r.金额.front();
  std::vector<qint64> ids = {id};
  for (size_t i = 0; i < r.新行.size(); ++i) {
    // 新行 leaves out the original row, so its entry 0 belongs to grid row 2: with two new keys,
    // rows 2 and 3 receive them and ids holds three keys.
    MSFlexGrid1->setTextMatrix(int(i) + 2, 6, QString::number(r.新行[i]));
    parts_.push_back({r.新行[i], MSFlexGrid1->TextMatrix(int(i) + 2, kAmount)});  // as typed
    ids.push_back(r.新行[i]);
  }
  for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(false);
  // Runs before the push, so the listener hears of the stored split even if the push fails.
  if (拆分完成) 拆分完成();
  // An empty result means there is no push to report, and the window closes after the plain saved
  // message.
  const auto pushed = 推送.保存后推送(数据库连接, office_, ids, 推送超时);
  if (!pushed) {
    MsgBox("应收拆分数据保存完毕！", vbInformation, kTitle);
    closeWindow();
  } else if (pushed->成功()) {
    MsgBox("应收拆分数据保存完毕！\n数据推送成功！", vbInformation, kTitle);
    Command5->setEnabled(false);
    closeWindow();
  } else {
    if (!pushed->提示().isEmpty()) MsgBox(pushed->提示(), vbInformation, kTitle);
    if (!pushed->发送错误().isEmpty()) MsgBox(pushed->发送错误());
    MsgBox("应收拆分数据保存完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！", vbInformation, kTitle);
    // The window stays open here, because the repeat uses this window's own 推送 object.
    Command5->setEnabled(true);
  }
}

void frm应收金额调整::Command5_Click() {
  // No row keys are passed: the repeat relies on what 推送 kept from the save. On failure the button
  // stays enabled for another try.
  const 账单推送结果 r = 推送.重推(数据库连接, 推送超时);
  if (r.成功()) {
    MsgBox("数据重新推送成功！", vbInformation, kTitle);
    Command5->setEnabled(false);
    closeWindow();
  } else {
    if (!r.提示().isEmpty()) MsgBox(r.提示(), vbInformation, kTitle);
    if (!r.发送错误().isEmpty()) MsgBox(r.发送错误());
    MsgBox("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbInformation, kTitle);
  }
}
