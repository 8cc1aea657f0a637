/*
 * Runs the window in which a clerk picks an office and a master meter, enters the month's bills
 * and saves the resulting unit prices. Choosing an office fills the meter list, choosing a meter
 * loads its bills into the second grid, and a double click there opens the floating input panel.
 * Confirming the panel recalculates the row, the totals and the weighted prices on screen only;
 * the save button then writes them to the database. The grid texts are the working copy of the
 * bills, with grid row r holding bill r - 2 below two heading rows. billMeter_ and billMonth_
 * remember what that grid was loaded for, and the caption of Command3 tells whether a new bill is
 * pending.
 */
#include "energy/electricity_price_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace energy;
namespace L = 账单列;

namespace {

const QString kTitle = QStringLiteral("系统提示");
// These captions also carry state: 新增状态 compares the button's text with kCancelNew, so the button
// must be given its text from these two constants.
const char* const kNew = "新增账单";
const char* const kCancelNew = "取消新增";

QLineEdit* readOnlyBox(const QString& name, int width = 90) {
  auto* e = withName(new QLineEdit, name);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(width);
  return e;
}

}  // namespace

frm电费单价测算New::frm电费单价测算New() : ChildWindow("frm电费单价测算New") {
  setCaption("电费单价测算");
  // Both build steps must come before the connections and event filters below, which use the
  // widgets they create.
  buildLayout();
  buildPanel();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  // A pick from the list, the office already chosen included.
  on(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(MSFlexGrid2, &FlexGrid::DblClick, this, [this] { MSFlexGrid2_DblClick(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(comOK, &QPushButton::clicked, this, [this](bool) { comOK_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  // The cross in the panel's corner takes the same path as the cancel button, including its
  // question.
  on(Image4, &QToolButton::clicked, this, [this](bool) { Command5_Click(); });
  // Clicks into the two search boxes and drags of the panel have no signal connected here;
  // eventFilter picks them up.
  Text8->installEventFilter(this);
  Text9->installEventFilter(this);
  Picture5->installEventFilter(this);
}

void frm电费单价测算New::buildLayout() {
  // The controls stand where the design puts them (twips); Form_Resize and
  // Picture4_Resize size them to the window.
  QWidget* b = body();
  auto* title = twips::place(new QLabel("总表电费单价测算", b), "Picture1", twips::rect(0, 0, 20190, 540));
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 5);
  tf.setBold(true);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);
  Picture1 = title;

  Picture2 = twips::place(new QWidget(b), "Picture2", twips::rect(0, 540, 5040, 10485));
  auto* p2 = Picture2;
  twips::place(new QLabel("电费账单年月", p2), "Label1", twips::rect(90, 90, 2400, 300));
  DTPicker1 = twips::place(new QDateEdit(p2), "DTPicker1", twips::rect(90, 420, 2400, 360));
  DTPicker1->setDisplayFormat("yyyy-MM");
  DTPicker1->setCalendarPopup(true);
  twips::place(new QLabel("管理处", p2), "Label2", twips::rect(90, 870, 2400, 300));
  Combo1 = twips::place(new QComboBox(p2), "Combo1", twips::rect(90, 1200, 4860, 360));
  Text8 = twips::place(new QLineEdit(p2), "Text8", twips::rect(90, 1650, 3810, 360));
  Command6 = twips::place(new QPushButton("定位", p2), "Command6", twips::rect(3990, 1650, 960, 360));
  twips::place(new QLabel("总表表具", p2), "Label3", twips::rect(90, 2100, 2400, 300));
  MSFlexGrid1 = twips::place(new FlexGrid(p2), "MSFlexGrid1", twips::rect(90, 2430, 4860, 7500));
  Picture7 = twips::place(new QWidget(p2), "Picture7", twips::rect(0, 9975, 5040, 510));
  twips::place(new QLabel("表具定位", Picture7), "Label4", twips::rect(90, 90, 1050, 330));
  Text9 = twips::place(new QLineEdit(Picture7), "Text9", twips::rect(1170, 75, 2730, 360));
  Command7 = twips::place(new QPushButton("定位", Picture7), "Command7", twips::rect(3990, 75, 960, 360));

  Picture4 = twips::place(new QWidget(b), "Picture4", twips::rect(5040, 540, 15060, 9765));
  Label6 = twips::place(new QLabel("输入电费账单数据", Picture4), "Label6", twips::rect(6330, 60, 2400, 330));
  Label6->setAlignment(Qt::AlignCenter);
  MSFlexGrid2 = twips::place(new FlexGrid(Picture4), "MSFlexGrid2", twips::rect(30, 420, 14940, 8325));
  MSFlexGrid2->setToolTip("双击输入电费账单");
  Picture6 = twips::place(new QWidget(Picture4), "Picture6", twips::rect(0, 8835, 10200, 930));
  auto* tl = new QGridLayout(Picture6);
  tl->setContentsMargins(0, 4, 0, 4);
  const char* captions[6] = {"尖峰平谷总量", "账单总金额", "力率调整金额", "财政补贴金额", "加权平均单价", "加权测算单价"};
  const char* units[6] = {"千瓦时", "元", "元", "元", "元/千瓦时", "元/千瓦时"};
  for (int i = 0; i < 6; ++i) {
    // The first four boxes are the month totals and the last two the weighted prices. With three
    // to a line, box 4 lands in row 1 at column 3.
    QLineEdit* box = i < 4 ? (Text6[size_t(i)] = readOnlyBox(QString("Text6(%1)").arg(i)))
                           : (Text5[size_t(i - 4)] = readOnlyBox(QString("Text5(%1)").arg(i - 4)));
    const int row = i / 3, col = (i % 3) * 3;
    tl->addWidget(new QLabel(captions[i]), row, col, Qt::AlignRight);
    tl->addWidget(box, row, col + 1);
    tl->addWidget(new QLabel(units[i]), row, col + 2);
  }
  tl->setColumnStretch(9, 1);

  Picture3 = twips::place(new QWidget(b), "Picture3", twips::rect(5040, 10305, 15060, 720));
  auto* buttons = new QHBoxLayout(Picture3);
  buttons->setContentsMargins(0, 4, 0, 4);
  buttons->addStretch();
  Command3 = withName(new QPushButton(kNew), "Command3");
  comOK = withName(new QPushButton("保 存"), "comOK");
  Command2 = withName(new QPushButton("退 出"), "Command2");
  for (QPushButton* btn : {Command3, comOK, Command2}) {
    btn->setMinimumWidth(90);
    buttons->addWidget(btn);
  }
  // Form_Resize and Picture4_Resize are reached through these filters. They are installed once the
  // controls exist, because both functions use the controls without checking them.
  b->installEventFilter(this);
  Picture4->installEventFilter(this);
  resize(1200, 700);
}

// The window's layout; a width or height that would be negative is not
// applied, the other one is.
void frm电费单价测算New::Form_Resize() {
  QWidget* b = body();
  const int SW = b->width();
  const int rest = b->height();  // SH − SB: the status bar stands below the body
  const int title = Picture1->height();
  const int gap = twips::px(90);
  Picture1->setGeometry(0, 0, SW, title);
  if (rest - title >= 0) Picture2->setGeometry(0, title, Picture2->width(), rest - title);
  // Picture7 lies inside Picture2, which starts below the title, so the title's height is taken
  // off to get a position relative to Picture2.
  const int strip = rest - Picture7->height() - title;
  Picture7->move(Picture7->x(), strip);
  const int list = rest - MSFlexGrid1->y() - title - Picture7->height();
  if (list >= 0) MSFlexGrid1->resize(MSFlexGrid1->width(), list);
  const int left = Picture2->width();
  const int width = SW - left - gap;
  if (width >= 0) Picture3->setGeometry(left, rest - Picture3->height(), width, Picture3->height());
  else Picture3->move(left, rest - Picture3->height());
  const int height = rest - title - Picture3->height();
  Picture4->move(left, title);
  // Resizing Picture4 raises its own resize event, and through eventFilter that lays out the bill
  // grid and the totals inside it.
  Picture4->resize(width >= 0 ? width : Picture4->width(), height >= 0 ? height : Picture4->height());
  // Centres on the width just applied, so it has to follow the resize.
  Label6->move((Picture4->width() - Label6->width()) / 2, Label6->y());
}

// The totals strip is pinned to the bottom edge and the bill grid takes the height left above it.
// As in Form_Resize, a negative size leaves the old one in place.
void frm电费单价测算New::Picture4_Resize() {
  Picture6->move(0, Picture4->height() - Picture6->height());
  const int width = Picture4->width() - 4 * MSFlexGrid2->x();
  const int height = Picture4->height() - MSFlexGrid2->y() - Picture6->height() - twips::px(90);
  MSFlexGrid2->resize(width >= 0 ? width : MSFlexGrid2->width(), height >= 0 ? height : MSFlexGrid2->height());
}

void frm电费单价测算New::buildPanel() {
  // The panel is a child of the window and not of Picture2, Picture3 or Picture4, so it stays
  // usable while 面板开关 disables those three.
  Picture5 = withName(new QFrame(this), "Picture5");
  Picture5->setFrameShape(QFrame::Panel);
  Picture5->setFrameShadow(QFrame::Raised);
  Picture5->setAutoFillBackground(true);
  Picture5->setCursor(Qt::SizeAllCursor);
  auto* v = new QVBoxLayout(Picture5);
  auto* head = new QHBoxLayout;
  auto* caption = new QLabel("电费账单数据");
  QFont f = caption->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  caption->setFont(f);
  head->addWidget(caption);
  head->addStretch();
  Image4 = withName(new QToolButton, "Image4");
  Image4->setText("×");
  Image4->setToolTip("关闭");
  head->addWidget(Image4);
  v->addLayout(head);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("总表编号"));
  Text7[0] = readOnlyBox("Text7(0)", 200);
  Text7[0]->setAlignment(Qt::AlignLeft);
  top->addWidget(Text7[0]);
  top->addWidget(new QLabel("电费账单年月"));
  Text7[1] = readOnlyBox("Text7(1)", 80);
  Text7[1]->setAlignment(Qt::AlignLeft);
  top->addWidget(Text7[1]);
  top->addStretch();
  v->addLayout(top);

  const char* frames[线数] = {"基本电费(契约电费)", "尖峰时电费", "峰时电费", "平时电费", "谷时电费"};
  const QStringList names[线数] = {{"txtJB1", "txtJB2", "txtJB3"},
                                   {"Text10(0)", "Text10(1)", "Text10(2)"},
                                   {"txtFS1", "txtFS2", "txtFS3"},
                                   {"txtPS1", "txtPS2", "txtPS3"},
                                   {"txtGS1", "txtGS2", "txtGS3"}};
  const char* parts[3] = {"用量", "单价", "金额"};
  const char* units[3] = {"千瓦时", "元/千瓦时", "元"};
  for (int line = 0; line < 线数; ++line) {
    auto* g = new QGroupBox(frames[line]);
    auto* h = new QHBoxLayout(g);
    h->setContentsMargins(6, 2, 6, 2);
    for (int part = 0; part < 3; ++part) {
      auto* e = withName(new QLineEdit, names[line][part]);
      e->setAlignment(Qt::AlignRight);
      e->setMaximumWidth(110);
      // 线框 is indexed by line and part exactly as 账单输入.线, which lets 面板 and the double click copy
      // the texts by plain loops.
      线框[size_t(line)][size_t(part)] = e;
      h->addWidget(new QLabel(parts[part]));
      h->addWidget(e);
      h->addWidget(new QLabel(units[part]));
    }
    v->addWidget(g);
  }
  auto* rest = new QGridLayout;
  auto add = [&](int row, int col, const QString& caption, QLineEdit* box, const QString& unit) {
    rest->addWidget(new QLabel(caption), row, col, Qt::AlignRight);
    rest->addWidget(box, row, col + 1);
    rest->addWidget(new QLabel(unit), row, col + 2);
  };
  Text4[1] = readOnlyBox("Text4(1)", 110);
  Text4[0] = readOnlyBox("Text4(0)", 110);
  Text11 = withName(new QLineEdit, "Text11");
  Text12 = withName(new QLineEdit, "Text12");
  txtLV = withName(new QLineEdit, "txtLV");
  Text2 = withName(new QLineEdit, "Text2");
  Text3 = withName(new QLineEdit, "Text3");
  for (QLineEdit* e : {Text11, Text12, txtLV, Text2, Text3}) {
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
  }
  add(0, 0, "账单电费小计", Text4[1], "元");
  add(0, 3, "月总耗量", Text4[0], "千瓦时");
  add(1, 0, "其中输配", Text11, "元");
  add(1, 3, "其中代征", Text12, "元");
  add(2, 0, "力率调整比例", txtLV, "%");
  add(2, 3, "财政补贴折扣", Text2, "%");
  add(3, 0, "损耗率", Text3, "%");
  v->addLayout(rest);
  auto* b = new QHBoxLayout;
  b->addStretch();
  Command4 = withName(new QPushButton("确定"), "Command4");
  Command5 = withName(new QPushButton("取消"), "Command5");
  b->addWidget(Command4);
  b->addWidget(Command5);
  v->addLayout(b);
  Picture5->adjustSize();
  Picture5->hide();

  // Amounts follow usage × price; the subtotal and the total usage follow.
  for (int line = 0; line < 线数; ++line) {
    auto& box = 线框[size_t(line)];
    // line is captured by value because the handlers outlive the loop. For usage 1200 and price
    // 0.6543 the amount box becomes "785.16".
    auto amount = [this, line] {
      auto& bx = 线框[size_t(line)];
      bx[2]->setText(线金额文本(bx[0]->text(), bx[1]->text()));
    };
    // A changed usage refreshes the amount and the total consumption; a changed price, handled
    // below, touches only the amount.
    on(box[0], &QLineEdit::textChanged, this, [this, amount](const QString&) {
      amount();
      Text4[0]->setText(月总耗量文本(面板(), false));
    });
    on(box[1], &QLineEdit::textChanged, this, [amount](const QString&) { amount(); });
    // The subtotal hangs on the amount box, which the two handlers above rewrite. The amount only
    // triggers it: 小计文本 multiplies usage and price again, so an amount typed by hand does not
    // alter the subtotal.
    on(box[2], &QLineEdit::textChanged, this, [this](const QString&) { Text4[1]->setText(小计文本(面板())); });
  }
  // Enter moves on through the panel.
  std::vector<QLineEdit*> order;
  for (auto& line : 线框)
    for (QLineEdit* e : line) order.push_back(e);
  for (QLineEdit* e : {Text11, Text12, txtLV, Text2}) order.push_back(e);
  order.push_back(Text3);
  // The loop stops one short of the end, so Enter in the last box, Text3, moves nowhere.
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    QLineEdit* next = order[i + 1];
    on(order[i], &QLineEdit::returnPressed, this, [next] { next->setFocus(); });
  }
}

void frm电费单价测算New::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm电费单价测算New::Form_Load() {
  for (QLineEdit* e : Text6) e->clear();
  for (QLineEdit* e : Text5) e->clear();
  Text3->clear();
  Text8->clear();
  Text9->clear();
  {
    const QSignalBlocker b(DTPicker1);
    DTPicker1->setDate(Clock::today());
  }
  MSFlexGrid1->setCols(4);
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setFixedRows(1);
  MSFlexGrid1->setFixedCols(0);
  const char* heads[4] = {"序", "表具编号", "平均单价", "测算单价"};
  const int widths[4] = {500, 2200, 1000, 1000};
  for (int c = 0; c < 4; ++c) {
    MSFlexGrid1->setTextMatrix(0, c, heads[c]);
    MSFlexGrid1->setColWidth(c, widths[c]);
    MSFlexGrid1->setFixedAlignment(c, c == 0 ? FlexGrid::flexAlignLeftCenter : FlexGrid::flexAlignCenterCenter);
    MSFlexGrid1->setColAlignment(c, c < 2 ? FlexGrid::flexAlignLeftCenter : FlexGrid::flexAlignRightCenter);
  }
  电费账单表头();
  const QSignalBlocker b(Combo1);
  Combo1->clear();
  for (const 管理处信息& o : 读取单价测算管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
  // No office is preselected, so the meter list stays empty until the user picks one.
  Combo1->setCurrentIndex(-1);
  Command3->setText(kNew);
  // An empty billMeter_ means that no bills are loaded; adding a bill and saving both stop on it.
  listMonth_.clear();
  billMeter_.clear();
  billMonth_.clear();
}

// The form of the stored 年月 key, such as "202403". Its fixed width lets the queries compare months
// as text.
QString frm电费单价测算New::选择月份() const { return DTPicker1->date().toString("yyyyMM"); }

bool frm电费单价测算New::新增状态() const { return Command3->text() == kCancelNew; }

// Cutting the grid to two rows also drops any bills in it. A group title is repeated over its
// three columns and a single title over both heading rows, so that the merge settings can join the
// equal neighbours into one heading.
void frm电费单价测算New::电费账单表头() {
  FlexGrid* g = MSFlexGrid2;
  g->setRedraw(false);
  g->setRows(2);
  g->setCols(L::列数);
  g->setFixedRows(2);
  g->setFixedCols(2);
  g->setMergeCells(FlexGrid::flexMergeFree);
  g->setMergeRow(0, true);
  g->setMergeRow(1, false);
  for (int c : {0, 1}) g->setMergeCol(c, true);
  for (int c = L::电费小计; c < L::列数; ++c) g->setMergeCol(c, true);
  const QStringList singles = {"电费小计", "其中输配", "其中代征", "力率调整", "财政补贴", "账单金额",
                               "月总用量", "平均单价", "损耗率%",  "测算单价"};
  const char* groups[线数] = {"基本电费(契约电费)", "尖峰时电费", "峰时电费", "平时电费", "谷时电费"};
  const char* subs[3] = {"千瓦时", "单价", "金额"};
  // The last three widths are 0: the two percentages and the ID travel with the row but stay out
  // of sight.
  const int widths[L::列数] = {500, 2800, 800, 800, 1200, 800, 900, 1200, 800, 900, 1200, 800, 800, 1200, 800,
                               800, 1200, 1200, 900, 900, 1200, 1200, 1200, 900, 900, 800, 900, 0, 0, 0};
  auto head = [&](int c, const QString& top, const QString& bottom) {
    g->setTextMatrix(0, c, top);
    g->setTextMatrix(1, c, bottom);
  };
  head(0, "序", "序");
  head(1, "表具编号", "表具编号");
  for (int line = 0; line < 线数; ++line)
    for (int part = 0; part < 3; ++part) head(L::基本千瓦时 + line * 3 + part, groups[line], subs[part]);
  for (int i = 0; i < singles.size(); ++i) head(L::电费小计 + i, singles[i], singles[i]);
  for (int c = L::力率百分比; c < L::列数; ++c) head(c, {}, {});
  for (int c = 0; c < L::列数; ++c) {
    g->setColWidth(c, widths[c]);
    g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    g->setColAlignment(c, c < 2 ? FlexGrid::flexAlignLeftCenter : FlexGrid::flexAlignRightCenter);
  }
  g->setRedraw(true);
}

// Element i comes from grid row i + 2. Command4_Click and comOK_Click rely on that offset when
// they go back to the grid.
std::vector<账单行> frm电费单价测算New::账单() const {
  std::vector<账单行> rows;
  for (int r = 2; r < MSFlexGrid2->Rows(); ++r) rows.push_back(MSFlexGrid2->RowTexts(r));
  return rows;
}

void frm电费单价测算New::写入行(int row, const 账单行& r) {
  for (int c = 0; c < L::列数 && c < r.size(); ++c) MSFlexGrid2->setTextMatrix(row, c, r[c]);
}

void frm电费单价测算New::左对齐序与表具(int row) {
  MSFlexGrid2->setCellAlignment(row, L::序, FlexGrid::flexAlignLeftCenter);
  MSFlexGrid2->setCellAlignment(row, L::表具编号, FlexGrid::flexAlignLeftCenter);
}

void frm电费单价测算New::显示合计(const 月合计& t) {
  Text6[0]->setText(格式(t.总用量, 0));
  Text6[1]->setText(格式(t.总金额, 2));
  Text6[2]->setText(格式(t.力率调整, 2));
  Text6[3]->setText(格式(t.财政补贴, 2));
}

void frm电费单价测算New::Combo1_Click() {
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择管理处！", vbInformation, kTitle);
    Combo1->setFocus();
    return;
  }
  WaitCursor wait;
  列出总表();
  // The first meter is opened at once, since 列出总表 has already put the cursor on row 1. With no
  // meters the bill grid is left as it was.
  if (MSFlexGrid1->Rows() > 1) 选择总表();
}

void frm电费单价测算New::列出总表() {
  // The office code is the part of the list text before the first blank.
  const QString office = Combo1->currentText().section(' ', 0, 0);
  const QString month = 选择月份();
  const std::vector<分时总表> meters = 读取分时总表(数据库连接, office, month);
  // Remembers which month the listed prices belong to, because the date picker can be moved
  // without the list being read again.
  listMonth_ = month;
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  g->setRows(1);
  for (const 分时总表& m : meters)
    g->AddItem({QString::number(g->Rows()), m.列表文本(), m.加权平均单价, m.加权测算单价});
  g->setRedraw(true);
  if (g->Rows() > 1) {
    g->setRow(1);
    g->setCol(0);
    g->setColSel(3);
  }
}

void frm电费单价测算New::MSFlexGrid1_Click() { 选择总表(); }

// Asks once for each bill not yet stored and stops at the first refusal, returning false with the
// cursor on that bill. When switching meters it also moves the meter list back to the bill's
// meter. Redrawing is off during the search and has to be turned on again on both ways out.
bool frm电费单价测算New::放弃未保存(bool leaving) {
  FlexGrid* g = MSFlexGrid2;
  g->setRedraw(false);
  for (int r = 2; r < g->Rows(); ++r) {
    // An ID that reads as 0 marks a bill without a database row. Stored bills are passed over.
    if (!读数(g->TextMatrix(r, L::ID)).isZero()) continue;
    const QString meter = g->TextMatrix(r, L::表具编号);
    const QString q = leaving ? "当前表具有新增的电费账单没有保存，\n您确定要放弃保存并退出程序吗？"
                              : "表具【" + meter + "】\n有新增的电费账单没有保存，\n您确定要放弃保存并切换表具吗？";
    if (MsgBox(q, vbQuestion | vbYesNo, kTitle) == vbYes) continue;
    g->setRow(r);
    g->setCol(L::基本千瓦时);
    g->setRedraw(true);
    g->setFocus();
    if (!leaving) {
      int found = 0;
      for (int m = 1; m < MSFlexGrid1->Rows(); ++m)
        if (MSFlexGrid1->TextMatrix(m, 1).contains(meter)) found = m;
      if (found > 0) {
        MSFlexGrid1->setRow(found);
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
      }
    }
    return false;
  }
  g->setRedraw(true);
  return true;
}

void frm电费单价测算New::选择总表() {
  if (MSFlexGrid1->Rows() <= 1) return;
  const int row = MSFlexGrid1->Row();
  const QString meter = 总表编号文本(MSFlexGrid1->TextMatrix(row, 1));
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(3);
  // Two rows are just the headings, so there is nothing to ask about. On refusal the function
  // leaves before the button caption and the loaded bills are touched.
  if (MSFlexGrid2->Rows() > 2 && !放弃未保存(false)) return;
  // Loading replaces the grid rows, a pending new one included, so the add mode must end here.
  Command3->setText(kNew);
  电费账单读取(meter);
}

void frm电费单价测算New::电费账单读取(const QString& meter) {
  const QString month = 选择月份();
  const 载入结果 bills = 读取电费账单(数据库连接, meter, month);
  // The save uses these two and not the date picker, so moving the picker later does not shift
  // loaded bills into another month.
  billMeter_ = meter;
  billMonth_ = month;
  FlexGrid* g = MSFlexGrid2;
  g->setRedraw(false);
  // Drops the previous meter's bills and keeps the two heading rows.
  g->setRows(2);
  for (const 账单行& r : bills.行) {
    g->setRows(g->Rows() + 1);
    左对齐序与表具(g->Rows() - 1);
    写入行(g->Rows() - 1, r);
  }
  g->setRedraw(true);
  显示合计(bills.合计);
  // The weighted prices stored for the month, as the meter list shows them;
  // a list read for another month has none for these bills.
  const int cur = MSFlexGrid1->Row();
  const bool sameMonth = listMonth_ == month;
  // Columns 2 and 3 of the meter list hold the average and the calculated price, in the order of
  // the two boxes.
  for (int i = 0; i < 2; ++i) {
    const QString cell =
        sameMonth && cur >= 1 && cur < MSFlexGrid1->Rows() ? MSFlexGrid1->TextMatrix(cur, 2 + i) : QString();
    Text5[size_t(i)]->setText(cell.isEmpty() ? QString() : 格式(读数(cell).rounded(4), 4));
  }
}

void frm电费单价测算New::MSFlexGrid2_Click() {
  if (MSFlexGrid2->Rows() <= 2) return;
  // While a new bill is pending, the cursor is put back on its row, so the double click that
  // follows finds the right bill.
  if (新增状态() && MSFlexGrid2->Row() != 新增账单行号) {
    MsgBox("新增账单状态，不可点击其它行！", vbInformation, kTitle);
    MSFlexGrid2->setRow(新增账单行号);
    MSFlexGrid2->setCol(L::基本千瓦时);
    MSFlexGrid2->setFocus();
  }
}

// One button both adds and cancels. Adding needs an office and a loaded meter, and puts a single
// empty row at the end; the second press takes that row away again.
void frm电费单价测算New::Command3_Click() {
  FlexGrid* g = MSFlexGrid2;
  if (!新增状态()) {
    if (Combo1->currentIndex() < 0) {
      MsgBox("请选择管理处！", vbInformation, kTitle);
      Combo1->setFocus();
      return;
    }
    if (MSFlexGrid1->Rows() <= 1 || billMeter_.isEmpty()) return;
    Command3->setText(kCancelNew);
    g->setRows(g->Rows() + 1);
    新增账单行号 = g->Rows() - 1;
    g->setRow(新增账单行号);
    g->setCol(L::基本千瓦时);
    左对齐序与表具(新增账单行号);
    // Grid row 2 holds the first bill, so the number shown is the row minus 1.
    g->setTextMatrix(新增账单行号, L::序, QString::number(新增账单行号 - 1));
    g->setTextMatrix(新增账单行号, L::表具编号, billMeter_);
    return;
  }
  Command3->setText(kNew);
  // Three rows mean two headings and the new bill alone, so the grid is simply cut back to its
  // headings.
  if (g->Rows() == 3) g->setRows(2);
  else g->RemoveItem(新增账单行号);
}

账单输入 frm电费单价测算New::面板() const {
  账单输入 in;
  for (int line = 0; line < 线数; ++line)
    for (int part = 0; part < 3; ++part) in.线[size_t(line)][size_t(part)] = 线框[size_t(line)][size_t(part)]->text();
  in.其中输配 = Text11->text();
  in.其中代征 = Text12->text();
  in.力率调整比例 = txtLV->text();
  in.财政补贴折扣 = Text2->text();
  in.损耗率 = Text3->text();
  return in;
}

void frm电费单价测算New::面板开关(bool open) {
  // With the grids disabled the current row cannot be changed by the user while the panel is open,
  // and Command4_Click depends on that to write back to the row that was double-clicked.
  Picture2->setEnabled(!open);
  Picture3->setEnabled(!open);
  Picture4->setEnabled(!open);
  if (open) {
    Picture5->adjustSize();
    // The size must be settled before centring. Each opening centres the panel again, wherever it
    // was dragged before.
    Picture5->move((width() - Picture5->width()) / 2, (height() - Picture5->height()) / 2);
    Picture5->show();
    Picture5->raise();
    线框[0][0]->setFocus();
  } else {
    Picture5->hide();
  }
}

void frm电费单价测算New::MSFlexGrid2_DblClick() {
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() <= 2) return;
  const int r = g->Row();
  // Heading rows are refused, which also guarantees that the index r - 2 in Command4_Click is not
  // negative.
  if (r < 2) return;
  if (新增状态() && r != 新增账单行号) return;
  const 账单输入 in = 账单输入自行(g->RowTexts(r));
  Text7[0]->setText(g->TextMatrix(r, L::表具编号));
  Text7[1]->setText(选择月份());
  // Writing the usage and price fires the handlers that recalculate the amount, so part 2 comes
  // last and the amount held in the grid is what stays in the box.
  for (int line = 0; line < 线数; ++line)
    for (int part = 0; part < 3; ++part) 线框[size_t(line)][size_t(part)]->setText(in.线[size_t(line)][size_t(part)]);
  Text11->setText(in.其中输配);
  Text12->setText(in.其中代征);
  txtLV->setText(in.力率调整比例);
  Text2->setText(in.财政补贴折扣);
  Text3->setText(in.损耗率);
  // Set after the boxes, because their handlers have just filled this one with the plain number;
  // the opening view shows whole kWh.
  Text4[0]->setText(月总耗量文本(in, true));
  Text4[1]->setText(小计文本(in));
  面板开关(true);
}

void frm电费单价测算New::Command4_Click() {
  const 账单输入 in = 面板();
  // A failed check leaves the panel open and puts the cursor in the 尖峰 line, on its price or its
  // usage, whichever box is empty.
  const 确认结果 check = 检查账单(in);
  if (!check.消息.isEmpty()) {
    MsgBox(check.消息, vbInformation, kTitle);
    (check.焦点 == 确认检查::单价 ? 线框[1][1] : 线框[1][0])->setFocus();
    return;
  }
  FlexGrid* g = MSFlexGrid2;
  const int r = g->Row();
  std::vector<账单行> rows = 账单();
  // A reference into rows, so that the totals and weighted prices computed next already include
  // the changed bill.
  账单行& row = rows[size_t(r - 2)];
  写入账单(in, row);
  const 月合计 t = 合计账单(rows);
  // A month whose usages add up to 0 (negative bills) has no weighted
  // price: the boxes stay empty, and 保存 asks for one.
  const std::optional<加权单价> w = 计算加权单价(rows, t);
  g->setRedraw(false);
  写入行(r, row);
  g->setRedraw(true);
  显示合计(t);
  Text5[0]->setText(w ? 格式(w->平均, 4) : QString());
  Text5[1]->setText(w ? 格式(w->测算, 4) : QString());
  面板开关(false);
  // The confirmed bill is now an ordinary row and may be saved, but its ID stays empty, so leaving
  // or switching meters still asks about it.
  Command3->setText(kNew);
}

void frm电费单价测算New::Command5_Click() {
  // The question appears only when the total consumption is above 0; an untouched new bill closes
  // at once.
  if (读数(Text4[0]->text()) > Money() &&
      MsgBox("您确定要取消本次输入的电费账单数据吗？", vbQuestion | vbYesNo, kTitle) != vbYes)
    return;
  面板开关(false);
}

void frm电费单价测算New::comOK_Click() {
  FlexGrid* g = MSFlexGrid2;
  // A pending bill has not been through the panel, so its cells are still empty and must not be
  // saved. The user is taken to the row instead.
  if (新增状态()) {
    MsgBox("当前表具有新增电费账单数据没有输入！", vbInformation, kTitle);
    g->setRow(新增账单行号);
    g->setCol(L::基本千瓦时);
    g->setFocus();
    return;
  }
  // The prices are taken from the boxes as shown, whether they came from the meter list or from
  // the last confirmed bill. An empty box reads as 0, and saving is refused only when both are 0.
  const 加权单价 w{读数(Text5[0]->text()), 读数(Text5[1]->text())};
  if (w.平均.isZero() && w.测算.isZero()) {
    MsgBox("请先进行单价测算！", vbInformation, kTitle);
    return;
  }
  if (billMeter_.isEmpty() || g->Rows() <= 2) return;
  if (MsgBox("您确定要保存当前表具的电费单价测算数据吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  std::vector<账单行> rows = 账单();
  const 保存结果 result = 保存电费账单(数据库连接, billMeter_, billMonth_, rows, w, 当前工号);
  if (!result.成功) {
    MsgBox(result.消息, vbInformation, kTitle);
    return;
  }
  g->setRedraw(false);
  // With the IDs in the grid, the next save updates these bills instead of inserting them again,
  // and 放弃未保存 no longer counts them.
  for (size_t i = 0; i < rows.size(); ++i) g->setTextMatrix(int(i) + 2, L::ID, rows[i][L::ID]);
  g->setRedraw(true);
  const int cur = MSFlexGrid1->Row();
  // The list is changed only if its current row is still the saved meter and it was read for the
  // same month; otherwise the prices would land beside the wrong figures.
  if (cur >= 1 && cur < MSFlexGrid1->Rows() && 总表编号文本(MSFlexGrid1->TextMatrix(cur, 1)) == billMeter_ &&
      listMonth_ == billMonth_) {
    MSFlexGrid1->setTextMatrix(cur, 2, Text5[0]->text());
    MSFlexGrid1->setTextMatrix(cur, 3, Text5[1]->text());
  }
  MsgBox(result.消息, vbInformation, kTitle);
}

void frm电费单价测算New::Command2_Click() {
  if (MSFlexGrid2->Rows() > 2 && !放弃未保存(true)) return;
  closeWindow();
}

namespace {

// One press of a locator: the next candidate from `next` that contains the
// keyword; 0 when none is left.
int 定位(QPushButton* button, QLineEdit* box, int& next, const QStringList& candidates) {
  if (box->text().isEmpty()) {
    MsgBox("请输入关键字！", vbInformation, kTitle);
    box->setFocus();
    return 0;
  }
  // The caption holds the search state: "定位" starts from the first candidate, "下一个" goes on from
  // next.
  if (button->text() == "定位") {
    button->setText("下一个");
    next = 1;
  }
  for (int p = next; p <= candidates.size(); ++p)
    if (candidates[p - 1].contains(box->text(), Qt::CaseSensitive)) {
      next = p + 1;
      return p;
    }
  button->setText("定位");
  MsgBox("定位结束！", vbInformation, kTitle);
  return 0;
}

}  // namespace

void frm电费单价测算New::Command6_Click() {
  QStringList items;
  for (int i = 0; i < Combo1->count(); ++i) items << Combo1->itemText(i);
  const int p = 定位(Command6, Text8, next6_, items);
  if (p == 0) return;
  Combo1->setCurrentIndex(p - 1);
  // Setting the index from code does not emit activated, so the office has to be loaded by a
  // direct call.
  Combo1_Click();
}

void frm电费单价测算New::Command7_Click() {
  QStringList items;
  // The heading row is left out, so the position returned by 定位 is at the same time the grid row.
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) items << MSFlexGrid1->TextMatrix(r, 1);
  const int p = 定位(Command7, Text9, next7_, items);
  if (p == 0) return;
  MSFlexGrid1->setRow(p);
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
  选择总表();
}

bool frm电费单价测算New::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == body()) Form_Resize();
    if (watched == Picture4) Picture4_Resize();
  }
  // A click into a search box empties it and resets its button, so the next search begins at the
  // first entry.
  if ((watched == Text8 || watched == Text9) && event->type() == QEvent::MouseButtonPress) {
    static_cast<QLineEdit*>(watched)->clear();
    (watched == Text8 ? Command6 : Command7)->setText("定位");
  }
  if (watched == Picture5) {
    // The cast is only valid for mouse events, so me may be used only in the three mouse cases
    // below.
    auto* me = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        // Only the panel's own surface takes the panel along: a press on
        // one of its captions, frames or boxes is theirs.
        if (Picture5->childAt(me->position().toPoint())) break;
        dragging_ = true;
        press_ = me->position().toPoint();
        return true;
      case QEvent::MouseMove:
        // Positions are relative to the panel: pressed at (10, 10) and now at (15, 12), it moves
        // by (5, 2). Since the panel follows the pointer, press_ stays valid for the whole drag.
        if (dragging_) Picture5->move(Picture5->pos() + me->position().toPoint() - press_);
        return dragging_;
      case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
      default:
        break;
    }
  }
  // Resize events and clicks in the search boxes also arrive here, so the controls still handle
  // them in their normal way.
  return ChildWindow::eventFilter(watched, event);
}
