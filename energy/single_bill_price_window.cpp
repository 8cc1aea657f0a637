/*
 * Shows the master meters of an office and month in a grid and lets the chosen meter's bill be
 * filled in, priced and saved. Command1_Click fills the grid; MSFlexGrid1_Click loads the row's
 * bill, or proposes prices from an earlier one, into the boxes. 账单() gathers the boxes again for
 * each calculation and for the save, whose rules lie in the functions of single_bill_price. Hidden
 * grid columns carry the meter number, bill ID and mode between these steps, so the list has to be
 * loaded before a bill can be saved.
 */
#include "energy/single_bill_price_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/error_message_and_centring.h"
#include "common/office_list.h"
#include "common/session.h"
#include "energy/electricity_price.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {

const QString kTitle = QStringLiteral("系统提示");

// Column positions in MSFlexGrid1. Command1_Click adds its cells in this same order, and 模式(), the
// row click and the save read them back by it.
enum 列 { 序 = 0, 表具 = 1, 单价 = 2, 编号 = 3, 库号 = 4, 账单号 = 5, 方式 = 6 };

}  // namespace

frm电费单价测算::frm电费单价测算() : ChildWindow("frm电费单价测算") {
  setCaption("电费单价测算");
  buildLayout();
  设置表具列表();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  // An office chosen from the list, also the one already chosen, lists again.
  onComboClick(Combo1, this, [this] { Command1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(comAvgSum, &QPushButton::clicked, this, [this](bool) { comAvgSum_Click(); });
  on(comSum, &QPushButton::clicked, this, [this](bool) { comSum_Click(); });
  on(comQi, &QPushButton::clicked, this, [this](bool) { comQi_Click(); });
  on(comOK, &QPushButton::clicked, this, [this](bool) { comOK_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  // Amounts follow usage × price (a typed usage gives two decimals, a typed
  // price the plain product); the subtotal and the usage follow them.
  for (int line = 0; line < 4; ++line) {
    // textChanged also fires when code sets the text, so loading a bill runs these handlers as
    // typing does. An emptied box returns at once, and the amount keeps its last value.
    on(线框[size_t(line)][0], &QLineEdit::textChanged, this, [this, line](const QString& t) {
      if (t.isEmpty()) return;
      auto& bx = 线框[size_t(line)];
      bx[2]->setText(单账单用量金额(bx[0]->text(), bx[1]->text()));
      if (line > 0) Label3->setText(单账单总耗量(账单()));
    });
    on(线框[size_t(line)][1], &QLineEdit::textChanged, this, [this, line](const QString& t) {
      if (t.isEmpty()) return;
      auto& bx = 线框[size_t(line)];
      bx[2]->setText(单账单单价金额(bx[0]->text(), bx[1]->text()));
    });
    on(线框[size_t(line)][2], &QLineEdit::textChanged, this, [this](const QString& t) {
      if (!t.isEmpty()) Label2->setText(单账单小计(账单()));
    });
  }
  // The event filter casts its target to QLineEdit, so it may be installed on line edits only.
  for (QLineEdit* e : {Text2, Text3, Txtavg}) e->installEventFilter(this);
  // Enter in the periods' usage and price boxes moves on as Tab does.
  for (int line = 1; line < 4; ++line)
    for (int part = 0; part < 2; ++part) 线框[size_t(line)][size_t(part)]->installEventFilter(this);
  // This order sets the Tab path, peak, valley, then flat period, and so also where Enter leads,
  // since the filter calls focusNextChild.
  QWidget* order[] = {线框[1][0], 线框[1][1],  线框[3][0], 线框[3][1], 线框[2][0], 线框[2][1], comSum,
                      Combo1,     comOK,       线框[0][1], 线框[0][2], 线框[0][0], 线框[1][2], 线框[3][2],
                      线框[2][2], MSFlexGrid1, Text1,      Command1,   txtLV,      labCS,      Text3,
                      Txtavg,     comAvgSum,   Check1,     Text2,      Command2};
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void frm电费单价测算::buildLayout() {
  auto* root = new QVBoxLayout(body());
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("区域"));
  Combo1 = withName(new QComboBox, "Combo1");
  Combo1->setMinimumWidth(180);
  top->addWidget(Combo1);
  top->addWidget(new QLabel("上级表测算年月"));
  Text1 = withName(new QLineEdit, "Text1");
  Text1->setMaximumWidth(80);
  top->addWidget(Text1);
  top->addWidget(new QLabel("[YYYYMM]"));
  Command1 = withName(new QPushButton("表具显示"), "Command1");
  top->addWidget(Command1);
  top->addStretch();
  root->addLayout(top);

  auto* middle = new QHBoxLayout;
  MSFlexGrid1 = withName(new FlexGrid, "MSFlexGrid1");
  MSFlexGrid1->setMinimumWidth(330);
  middle->addWidget(MSFlexGrid1);
  auto* right = new QVBoxLayout;
  Frame1 = withName(new QGroupBox("帐单信息"), "Frame1");
  auto* g = new QGridLayout(Frame1);
  labShow = withName(new QLabel, "labShow");
  g->addWidget(labShow, 0, 3, 1, 3, Qt::AlignRight);
  const char* rows[4] = {"基本电费(契约电费)", "峰时电费", "平时电费", "谷时电费"};
  const QStringList names[4] = {{"txtJB1", "txtJB2", "txtJB3"},
                                {"txtFS1", "txtFS2", "txtFS3"},
                                {"txtPS1", "txtPS2", "txtPS3"},
                                {"txtGS1", "txtGS2", "txtGS3"}};
  const char* parts[3] = {"千瓦时", "单 价", "金 额"};
  // The index of a box row has to agree with the line index in 单账单.线, because 账单() and the loading
  // of a bill copy by index alone. Line n takes grid rows 1 + 2n and 2 + 2n, so the last ends at
  // row 8, above the totals in row 10.
  for (int line = 0; line < 4; ++line) {
    g->addWidget(new QLabel(rows[line]), 1 + line * 2, 0, 1, 3);
    for (int part = 0; part < 3; ++part) {
      auto* e = withName(new QLineEdit, names[line][part]);
      e->setAlignment(Qt::AlignRight);
      线框[size_t(line)][size_t(part)] = e;
      g->addWidget(new QLabel(parts[part]), 2 + line * 2, part * 2);
      g->addWidget(e, 2 + line * 2, part * 2 + 1);
    }
  }
  int r = 10;
  g->addWidget(new QLabel("峰平谷总耗量："), r, 0);
  Label3 = withName(new QLabel("0"), "Label3");
  g->addWidget(Label3, r, 1);
  g->addWidget(new QLabel("金额小计："), r, 2);
  Label2 = withName(new QLabel("0"), "Label2");
  g->addWidget(Label2, r, 3);
  ++r;
  g->addWidget(new QLabel("力率调整金额"), r, 0);
  txtLV = withName(new QLineEdit, "txtLV");
  g->addWidget(txtLV, r, 1);
  g->addWidget(new QLabel("财务补贴折扣"), r, 2);
  Text2 = withName(new QLineEdit, "Text2");
  g->addWidget(Text2, r, 3);
  g->addWidget(new QLabel("%"), r, 4);
  ++r;
  // The average mode's controls lie inside a drawn box.
  auto* avgBox = new QFrame;
  avgBox->setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* avg = new QHBoxLayout(avgBox);
  Check1 = withName(new QCheckBox("平均单价测算"), "Check1");
  avg->addWidget(Check1);
  comAvgSum = withName(new QPushButton("测算"), "comAvgSum");
  avg->addWidget(comAvgSum);
  avg->addWidget(new QLabel("当月平均单价"));
  Txtavg = withName(new QLineEdit, "Txtavg");
  avg->addWidget(Txtavg);
  avg->addWidget(new QLabel("度/元"));
  g->addWidget(avgBox, r, 0, 1, 5);
  ++r;
  g->addWidget(new QLabel("损耗率"), r, 0);
  auto* loss = new QHBoxLayout;
  Text3 = withName(new QLineEdit, "Text3");
  Text3->setStyleSheet("color: red; font-weight: bold;");
  Text3->setMaximumWidth(60);
  loss->addWidget(Text3);
  loss->addWidget(new QLabel("%"));
  loss->addStretch();
  g->addLayout(loss, r, 1);
  g->addWidget(new QLabel("当月测算单价"), r, 2);
  labCS = withName(new QLineEdit, "labCS");
  // Read-only, so the price to be saved comes from a calculation or a loaded bill; the save
  // refuses it while it is blank.
  labCS->setReadOnly(true);
  g->addWidget(labCS, r, 3);
  g->addWidget(new QLabel("度/元"), r, 4);
  right->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  comSum = withName(new QPushButton("测算单价"), "comSum");
  comOK = withName(new QPushButton("保 存"), "comOK");
  Command2 = withName(new QPushButton("退 出"), "Command2");
  for (QPushButton* b : {comSum, comOK, Command2}) buttons->addWidget(b);
  // Laid out but never shown: nothing in the window shows these two.
  comQi = withName(new QPushButton("契约电费按建筑面积分摊", this), "comQi");
  comQi->hide();
  labQYFY = withName(new QLabel(this), "labQYFY");
  labQYFY->hide();
  right->addLayout(buttons);
  right->addStretch();
  middle->addLayout(right, 1);
  root->addLayout(middle, 1);
  // The controls keep their places when the window is resized.
  body()->setFixedSize(body()->sizeHint().expandedTo(QSize(1000, 530)));
}

void frm电费单价测算::Form_Load() {
  // An error ends the opening where it happened; the window opens with what
  // was set up until then.
  try {
    labQYFY->clear();
    Frame1->setEnabled(false);
    comOK->setEnabled(false);
    comAvgSum->setEnabled(false);
    窗体居中(*this);
    Text1->setText(Clock::today().toString("yyyyMM"));
    Text3->clear();
    {
      // Blocked so that filling the list does not raise the combo's signals as if an office had
      // been chosen. Index -1 then leaves none chosen, and Command1_Click asks for one.
      const QSignalBlocker b(Combo1);
      Combo1->clear();
      for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, false)) Combo1->addItem(o.列表文本());
      Combo1->setCurrentIndex(-1);
    }
    设置表具列表();
  } catch (...) {
    int number = 0;
    currentExceptionText(&number);
    显示错误信息(number, "Form_Load", Caption());
  }
}

void frm电费单价测算::设置表具列表() {
  MSFlexGrid1->setCols(7);
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setFixedRows(1);
  MSFlexGrid1->setFixedCols(1);
  const char* heads[3] = {"序", "表具编号", "单价"};
  // Width 0 hides the last four columns, which hold the meter number, DB_ID, bill ID and mode for
  // the handlers.
  const int widths[7] = {500, 2600, 1000, 0, 0, 0, 0};
  for (int c = 0; c < 7; ++c) {
    MSFlexGrid1->setTextMatrix(0, c, c < 3 ? heads[c] : "");
    MSFlexGrid1->setColWidth(c, widths[c]);
    MSFlexGrid1->setFixedAlignment(c, c == 0 ? FlexGrid::flexAlignLeftCenter : FlexGrid::flexAlignCenterCenter);
    MSFlexGrid1->setColAlignment(c, c == 单价 ? FlexGrid::flexAlignRightCenter : FlexGrid::flexAlignLeftCenter);
  }
}

// Gives 0 without a chosen data row, and -1 for a cell that is no number, as for a meter whose
// mode is not set. The save treats -1 as an error but 0 as an ordinary mode, so the two have to
// stay apart.
int frm电费单价测算::模式() const {
  const int r = MSFlexGrid1->Row();
  if (r < 1 || r >= MSFlexGrid1->Rows()) return 0;
  bool ok = false;
  const int mode = MSFlexGrid1->TextMatrix(r, 方式).trimmed().toInt(&ok);
  return ok ? mode : -1;  // an empty cell is no number
}

单账单 frm电费单价测算::账单() const {
  单账单 b;
  for (int line = 0; line < 4; ++line)
    for (int part = 0; part < 3; ++part) b.线[size_t(line)][size_t(part)] = 线框[size_t(line)][size_t(part)]->text();
  b.力率调整金额 = txtLV->text();
  b.财务补贴折扣 = Text2->text();
  b.损耗率 = Text3->text();
  b.当月平均单价 = Txtavg->text();
  b.当月测算单价 = labCS->text();
  b.平均模式 = Check1->isChecked();
  return b;
}

void frm电费单价测算::Command1_Click() {
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择小区信息！", vbInformation, kTitle);
    return;
  }
  const QString month = Text1->text();
  if (month.isEmpty()) {
    MsgBox("未输入总表安装年月！", vbInformation, kTitle);
    return;
  }
  if (!单账单月份有效(month)) {
    MsgBox("日期输入格式错误,请重新输入！ 格式[yyyymm]！", vbInformation, kTitle);
    return;
  }
  // The hourglass until the list and the first meter's bill are shown, on
  // every way out.
  WaitCursor wait;
  const std::vector<单账单总表> meters = 读取单账单总表(数据库连接, Combo1->currentText().section(' ', 0, 0), month);
  MSFlexGrid1->setRows(1);
  // Rows() counts the heading, so it is 1 before the first meter is added and serves as that
  // meter's serial number. A missing bill or mode leaves an empty cell, later read as ID 0 or mode
  // -1.
  for (const 单账单总表& m : meters)
    MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), m.列表文本(), m.测算单价, m.电表编号, m.DB_ID,
                          m.账单ID > 0 ? QString::number(m.账单ID) : QString(),
                          m.单价测算 ? QString::number(*m.单价测算) : QString()});
  if (MSFlexGrid1->Rows() > 1) {
    MSFlexGrid1->setRow(1);
    MSFlexGrid1_Click();
  }
}

void frm电费单价测算::MSFlexGrid1_Click() {
  // The boxes are emptied first because a proposal fills prices but no usage, and the previous
  // meter's usage would otherwise stay beside them.
  for (auto& line : 线框)
    for (QLineEdit* e : line) e->clear();
  Label3->clear();
  txtLV->clear();
  labCS->clear();
  Txtavg->clear();
  Label2->clear();
  if (MSFlexGrid1->Rows() <= 1) return;
  const int r = MSFlexGrid1->Row();
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
  const qint64 id = MSFlexGrid1->TextMatrix(r, 账单号).toLongLong();
  auto fill = [this](const 单账单& b, bool prices) {
    // The amount has to come last in each line: setting usage and price makes their handlers write
    // a product into it, and the stored amount, which may differ, then replaces that. With prices
    // only, the usage is still empty and the amount becomes 0.
    for (int line = 0; line < 4; ++line)
      for (int part = 0; part < 3; ++part)
        if (!prices || part == 1) 线框[size_t(line)][size_t(part)]->setText(b.线[size_t(line)][size_t(part)]);
    if (!prices) labCS->setText(b.当月测算单价);
    Text2->setText(b.财务补贴折扣);
    Text3->setText(b.损耗率);
    if (!prices) Txtavg->setText(b.当月平均单价);
    Check1->setChecked(b.平均模式);
    if (!prices) txtLV->setText(b.力率调整金额);
  };
  if (id > 0) {
    if (const std::optional<单账单> b = 读取单账单(数据库连接, id)) fill(*b, false);
  } else if (const std::optional<单账单> b =
                 最近单账单价格(数据库连接, MSFlexGrid1->TextMatrix(r, 编号), Text1->text())) {
    fill(*b, true);
  }
  // The boxes of a stopped meter are shown but locked; the test relies on the mark 已停用 that 列表文本
  // puts into the cell.
  Frame1->setEnabled(!MSFlexGrid1->TextMatrix(r, 表具).contains("已停用"));
  const int mode = 模式();
  labShow->setText(mode == 1 ? "不计契约电费测算" : mode == 2 ? "计契约电费测算" : "");
  const bool priced = mode == 1 || mode == 2;
  for (QLineEdit* e : 线框[0]) {
    e->setEnabled(priced);
    // This has to follow setChecked above, whose handler sets read-only by the tick alone. In mode
    // 2 the contract fee counts, so its line is open here even without the tick.
    e->setReadOnly(mode == 1 && !Check1->isChecked());
  }
  comOK->setEnabled(priced);
  comQi->setEnabled(priced);
  txtLV->setEnabled(priced);
  if (!priced) comSum->setEnabled(false);
}

// Runs on each change of the tick, also when a loaded bill causes it. The average price includes
// the contract fee, whose boxes open with the tick.
void frm电费单价测算::Check1_Click() {
  const bool on = Check1->isChecked();
  for (QLineEdit* e : 线框[0]) e->setReadOnly(!on);
  comAvgSum->setEnabled(on);
}

void frm电费单价测算::comAvgSum_Click() {
  const 单价测算结果 r = 平均单价测算(账单());
  if (!r.消息.isEmpty()) {
    MsgBox(r.消息, vbInformation, r.错误() ? 程序名() : kTitle);
    return;
  }
  // Both prices are set together because a save in the average mode needs Txtavg as well as labCS.
  Txtavg->setText(r.平均单价);
  labCS->setText(r.测算单价);
}

void frm电费单价测算::comSum_Click() {
  comOK->setEnabled(true);
  const 单账单 b = 账单();
  if (!b.平均模式 && MSFlexGrid1->Rows() <= 1) {
    // The box checks come first; without a meter nothing more happens.
    const 单价测算结果 r = 测算单价(b, 0);
    if (r.消息 != "表具设置为不需要进行测算！") MsgBox(r.消息, vbInformation, kTitle);
    return;
  }
  const 单价测算结果 r = 测算单价(b, 模式());
  if (!r.消息.isEmpty()) {
    MsgBox(r.消息, vbInformation, r.错误() ? 程序名() : kTitle);
    if (r.焦点 == 1) Text3->setFocus();
    if (r.焦点 == 2) Txtavg->setFocus();
    return;
  }
  labCS->setText(r.测算单价);
}

void frm电费单价测算::comQi_Click() {
  const 契约电费结果 r = 契约电费金额(账单());
  if (!r.消息.isEmpty()) {
    MsgBox(r.消息, vbInformation, kTitle);
    return;
  }
  线框[0][2]->setText(r.金额);
  comSum->setEnabled(true);
}

void frm电费单价测算::comOK_Click() {
  if (labCS->text().trimmed().isEmpty()) {
    MsgBox("单价未测算,请先测算在保存!");
    return;
  }
  const int r = MSFlexGrid1->Row();
  if (MSFlexGrid1->Rows() <= 1 || r < 1) return;
  const 单账单保存结果 s = 保存单账单(数据库连接, MSFlexGrid1->TextMatrix(r, 编号), Text1->text(),
                                 MSFlexGrid1->TextMatrix(r, 账单号).toLongLong(), 账单(), 模式(), 当前工号);
  // The coefficient once worked out stays in its hidden label, also when the
  // bill's row turned out to be gone.
  if (!s.系数.isEmpty()) labQYFY->setText(s.系数);
  if (!s.成功) {
    if (s.消息.isEmpty()) return;  // the bill's row is gone: nothing to say
    // The save's own checks come without an icon; an error with it.
    MsgBox(s.消息, s.错误 ? vbInformation : vbOKOnly, s.错误 ? 程序名() : kTitle);
    // The box to correct is recognised by the message, so these words have to agree with those in
    // 保存单账单.
    if (s.消息 == "请填写损耗率！") Text3->setFocus();
    if (s.消息.startsWith("你勾选了")) Txtavg->setFocus();
    return;
  }
  // The ID goes back into the hidden column, so saving the same row again updates the bill instead
  // of inserting a second one.
  MSFlexGrid1->setTextMatrix(r, 账单号, QString::number(s.ID));
  MSFlexGrid1->setTextMatrix(r, 单价, labCS->text());
  // A new bill's message carries the window's title, an update's the
  // program's own.
  MsgBox(s.消息, vbInformation, s.消息 == "保存成功！" ? kTitle : QString());
}

void frm电费单价测算::Command2_Click() { closeWindow(); }

// Two groups of boxes pass through here. In the usage and price boxes only Enter is changed; the
// subsidy, loss rate and average price boxes also have their characters filtered. Returning true
// swallows the key, false lets the box have it.
bool frm电费单价测算::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    auto* box = static_cast<QLineEdit*>(watched);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched != Text2 && watched != Text3 && watched != Txtavg) {
      if (enter) {
        focusNextChild();
        return true;
      }
      return ChildWindow::eventFilter(watched, event);
    }
    // Enter in the loss rate moves to the subsidy. In Text2 and Txtavg it runs on to the end and
    // is dropped, its text being neither digit nor point.
    if (watched == Text3 && enter) {
      Text2->setFocus();
      return true;
    }
    const QString t = k->text();
    // Backspace, Delete and Tab can carry a control character as their text, so they are let
    // through by key before the character test.
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
        k->key() == Qt::Key_Right || k->key() == Qt::Key_Tab)
      return ChildWindow::eventFilter(watched, event);
    const QChar c = t[0];
    // A minus may be typed for the subsidy and the loss rate, not for the average price. Its place
    // is not tested here; the save's number pattern accepts it only in front.
    const bool minus = c == '-' && watched != Txtavg;
    // isDigit also accepts digits of other scripts, such as full-width ones; the limit of 128
    // keeps to 0 to 9, the digits the save's pattern takes.
    if (c.isDigit() && c.unicode() < 128) return false;
    if (c == '.' && !box->text().contains('.')) return false;
    if (minus) return false;
    return true;  // dropped
  }
  return ChildWindow::eventFilter(watched, event);
}
