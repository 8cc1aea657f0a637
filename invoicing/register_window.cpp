/*
 * Builds and drives the window of the receipt register, where a book leads to its numbers and a
 * number to the receipt's details and permitted buttons. Form_Activate sets the department and
 * reads the books, 显示票据簿组 puts one group of them into Combo4, Combo4_Click fills List1 and
 * List1_Click shows the receipt. The fills block widget signals and call the next handler
 * themselves. The operation buttons ask the cashier first, leave the database work to the
 * functions of register_operations.h and show the result in a message box. 查询部门编号, 票据簿列表 and 当前组号
 * are shared along this path.
 */
#include "invoicing/register_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QUrl>
#include <QEvent>
#include <QMouseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "common/payment_methods.h"
#include "common/session.h"
#include "invoicing/register_operations.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace invoicing;

namespace {
const QString kTitle = QStringLiteral("系统提示");
const QString CRLF = QStringLiteral("\r\n");

// Runs one operation of the register; a failure (a statement the database
// refuses) is shown in the operation's own box and ends it.
std::optional<操作结果> 运行操作(const std::function<操作结果()>& op, int buttons, const QString& title) {
  // An empty result means the error has been shown already, so the callers just return. A refusal
  // is different: it comes back as a 操作结果 with 成功 false, and the caller shows its 消息.
  try {
    return op();
  } catch (...) {
    MsgBox(currentExceptionText(), buttons, title);
    return std::nullopt;
  }
}
}  // namespace

// Creates the controls, lays them out and connects them. Combo4 and Check1 are connected near the
// end, after the widgets their handlers touch exist.
Frm票据查询New::Frm票据查询New() : ChildWindow("frm票据查询New") {
  setCaption("票据查询");
  QWidget* b = body();
  Label1[3] = named<QLabel>(b, "Label1(3)", "票据簿");
  Combo4 = named<QComboBox>(b, "Combo4");
  Combo4->setMinimumWidth(260);
  Label7 = named<QLabel>(b, "Label7", "每组500个票据簿");
  auto* Picture12 = named<QWidget>(b, "Picture12");
  Label19 = named<QLabel>(Picture12, "Label19", "第 000 组 共 000 组");
  const QStringList tips = {"首页", "上一页", "下一页", "尾页"};
  const QStringList arrows = {"|<", "<", ">", ">|"};
  auto* pager = new QHBoxLayout(Picture12);
  pager->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    Image2[size_t(i)] = named<QPushButton>(Picture12, QString("Image2(%1)").arg(i), arrows[i]);
    Image2[size_t(i)]->setToolTip(tips[i]);
    Image2[size_t(i)]->setFixedWidth(32);
    // i is captured by value because it changes with the loop, while each button keeps its own
    // number: 0 first, 1 previous, 2 next, 3 last, as Image2_Click tests them.
    on(Image2[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { Image2_Click(i); });
  }
  pager->addWidget(Image2[0]);
  pager->addWidget(Image2[1]);
  pager->addWidget(Label19);
  pager->addWidget(Image2[2]);
  pager->addWidget(Image2[3]);
  Label1[10] = named<QLabel>(b, "Label1(10)", "面值：");
  Label1[11] = named<QLabel>(b, "Label1(11)", "元");
  Label1[1] = named<QLabel>(b, "Label1(1)", "票据编号");
  List1 = named<QListWidget>(b, "List1");
  List1->setMinimumWidth(240);
  Picture1 = named<QWidget>(b, "Picture1");
  Text2 = named<QLineEdit>(b, "Text2");
  Text2->setReadOnly(true);
  Label5 = named<QLabel>(b, "Label5");
  {
    auto* g = new QGridLayout(Picture1);
    const char* caps[13] = {"付款人", "开票日期", "开票人", "合计   金额", "纳税人税号", "地址及电话", "开户行及账号",
                            "备注",   "税额",     "收款日期", "收款人",     "作废日期",   "作废人"};
    // Entry k of both arrays belongs to the box Text3(k): caps[3], the total, is named Label1(6)
    // and stands beside Text3(3). The arrays must stay in step, and List1_Click counts on the same
    // order when it fills the boxes.
    const int capIndex[13] = {4, 5, 8, 6, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    for (int i = 0; i < 13; ++i) {
      Text3[size_t(i)] = named<QLineEdit>(Picture1, QString("Text3(%1)").arg(i));
      Text3[size_t(i)]->setReadOnly(true);
    }
    Combo11 = named<QComboBox>(Picture1, "Combo11");
    Combo11->setEditable(true);  // shows the stored buyer type as it stands, an empty one too
    auto* payer = new QHBoxLayout;
    payer->addWidget(Text3[0], 1);
    payer->addWidget(Combo11);
    auto cap = [&](int k) { return named<QLabel>(Picture1, QString("Label1(%1)").arg(capIndex[k]), caps[k]); };
    int r = 0;
    // Decoration: a coloured band without text across the panel's head.
    Label1[14] = named<QLabel>(Picture1, "Label1(14)");
    Label1[14]->setFixedHeight(6);
    Label1[14]->setAutoFillBackground(true);
    Label1[14]->setStyleSheet("background-color: rgb(0, 128, 192);");
    g->addWidget(Label1[14], r++, 0, 1, 4);
    g->addWidget(cap(0), r, 0);
    g->addLayout(payer, r, 1, 1, 3);
    ++r;
    // k = 1 puts caption and box in columns 0 and 1, k = 2 in columns 2 and 3 of the same row.
    for (int k : {1, 2}) g->addWidget(cap(k), r, (k - 1) * 2), g->addWidget(Text3[size_t(k)], r, (k - 1) * 2 + 1);
    ++r;
    for (int k : {4, 5, 6, 7}) {
      g->addWidget(cap(k), r, 0);
      g->addWidget(Text3[size_t(k)], r, 1, 1, 3);
      ++r;
    }
    MSFlexGrid1 = named<FlexGrid>(Picture1, "MSFlexGrid1");
    g->addWidget(MSFlexGrid1, r++, 0, 1, 4);
    // Decoration: a rule under the lines.
    Line1 = named<QFrame>(Picture1, "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    g->addWidget(Line1, r++, 0, 1, 4);
    g->addWidget(cap(3), r, 0), g->addWidget(Text3[3], r, 1), g->addWidget(cap(8), r, 2), g->addWidget(Text3[8], r, 3);
    ++r;
    g->addWidget(cap(9), r, 0), g->addWidget(Text3[9], r, 1), g->addWidget(cap(10), r, 2), g->addWidget(Text3[10], r, 3);
    ++r;
    g->addWidget(cap(11), r, 0), g->addWidget(Text3[11], r, 1), g->addWidget(cap(12), r, 2), g->addWidget(Text3[12], r, 3);
    ++r;
    Combo1 = named<QComboBox>(Picture1, "Combo1");
    Combo1->setEditable(true);
    Combo1->addItems({"无", "数据错误", "预开票据无法收款"});
    Combo1->setEditText("无");
    // lineEdit() is null until setEditable(true) has run, so the length limit must come after it.
    Combo1->lineEdit()->setMaxLength(100);
    g->addWidget(named<QLabel>(Picture1, "Label1(2)", "作废原因"), r, 0), g->addWidget(Combo1, r, 1, 1, 3);
    ++r;
    g->addWidget(named<QLabel>(Picture1, "Label1(13)", "预开票据收款"), r, 0);
    Combo3 = named<QComboBox>(Picture1, "Combo3");
    DTPicker1 = named<QDateEdit>(Picture1, "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    Combo2 = named<QComboBox>(Picture1, "Combo2");
    // Decoration: a box around the inputs of the collection.
    Shape1 = named<QFrame>(Picture1, "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    // These labels and boxes are created under Picture1, but adding them to this layout makes them
    // children of Shape1, so they move and hide with the frame.
    auto* collect = new QHBoxLayout(Shape1);
    collect->setContentsMargins(4, 2, 4, 2);
    collect->addWidget(named<QLabel>(Picture1, "Label1(12)", "收款人"));
    collect->addWidget(Combo3, 1);
    collect->addWidget(named<QLabel>(Picture1, "Label1(9)", "收款日期"));
    collect->addWidget(DTPicker1);
    collect->addWidget(named<QLabel>(Picture1, "Label1(7)", "收款方式"));
    collect->addWidget(Combo2, 1);
    g->addWidget(Shape1, r, 1, 1, 3);
    ++r;
    Command14 = named<QPushButton>(Picture1, "Command14", "查看全电发票PDF");
    Command15 = named<QPushButton>(Picture1, "Command15", "全电发票开具查询");
    auto* links = new QHBoxLayout;
    links->addStretch(1);
    links->addWidget(Command14);
    links->addWidget(Command15);
    g->addLayout(links, r, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  Picture3 = named<QWidget>(b, "Picture3");
  Command2 = named<QPushButton>(Picture3, "Command2", "预开发票收款确认");
  Command3 = named<QPushButton>(Picture3, "Command3", "票据重开");
  Command1 = named<QPushButton>(Picture3, "Command1", "票据作废");
  Command6 = named<QPushButton>(Picture3, "Command6", "更改收款方式");
  Command9 = named<QPushButton>(Picture3, "Command9", "预开票据查询");
  Command13 = named<QPushButton>(Picture3, "Command13", "全电票补开");
  Command4 = named<QPushButton>(Picture3, "Command4", "退出");
  Check1 = named<QCheckBox>(Picture3, "Check1", "只显示已使用票据");
  Label1[15] = named<QLabel>(Picture3, "Label1(15)", "票据定位");
  Text1 = named<QLineEdit>(Picture3, "Text1");
  Command5 = named<QPushButton>(Picture3, "Command5", "查询");
  // Hidden until something is chosen: Combo4_Click shows Command1 and Command3 for a book without
  // 税控, and 设置按钮 then decides for the receipt, Command6 included.
  for (QPushButton* p : {Command1, Command3, Command6}) p->hide();
  Command2->setEnabled(false);
  auto* bar = new QHBoxLayout(Picture3);
  for (QWidget* w : std::initializer_list<QWidget*>{Command2, Command3, Command1, Command6, Command9, Command13, Check1, Label1[15], Text1,
                                              Command5})
    bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(Command4);

  Frame1 = named<QGroupBox>(b, "Frame1", "更改收款方式");
  Label4 = named<QLabel>(Frame1, "Label4");
  Combo5 = named<QComboBox>(Frame1, "Combo5");
  Command7 = named<QPushButton>(Frame1, "Command7", "确定");
  Command8 = named<QPushButton>(Frame1, "Command8", "关闭");
  auto* fg = new QGridLayout(Frame1);
  fg->addWidget(named<QLabel>(Frame1, "Label1(17)", "当前票据编号"), 0, 0);
  fg->addWidget(Label4, 0, 1);
  fg->addWidget(named<QLabel>(Frame1, "Label1(16)", "新收款方式"), 1, 0);
  fg->addWidget(Combo5, 1, 1);
  fg->addWidget(Command7, 2, 0);
  fg->addWidget(Command8, 2, 1);
  // Frame1 belongs to no layout and floats above the other controls, so it needs a size of its
  // own; Command6_Click places it.
  Frame1->setFixedSize(300, 130);
  Frame1->hide();

  // Two narrow labels without text set the pager apart.
  for (QLabel** l : {&Label2, &Label3}) {
    *l = named<QLabel>(b, l == &Label2 ? "Label2" : "Label3");
    (*l)->setFrameShape(QFrame::VLine);
    (*l)->setFrameShadow(QFrame::Sunken);
    (*l)->setFixedWidth(2);
  }
  auto* top = new QHBoxLayout;
  top->addWidget(Label1[3]);
  top->addWidget(Combo4);
  top->addWidget(Label7);
  top->addStretch(1);
  top->addWidget(Label2);
  top->addWidget(Picture12);
  top->addWidget(Label3);
  top->addStretch(1);
  Label1[0] = named<QLabel>(b, "Label1(0)", "票据明细");
  top->addWidget(Label1[0]);
  top->addWidget(Label5);
  top->addWidget(Text2);
  top->addWidget(Label1[10]);
  top->addWidget(Label1[11]);
  auto* left = new QVBoxLayout;
  left->addWidget(Label1[1]);
  left->addWidget(List1, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left);
  middle->addWidget(Picture1, 1);
  auto* v = new QVBoxLayout(b);
  v->addLayout(top);
  v->addLayout(middle, 1);
  v->addWidget(Picture3);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}"});

  onComboClick(Combo4, this, [this] { Combo4_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  // Return in an empty box is ignored, while the button itself searches whatever the box holds.
  on(Text1, &QLineEdit::returnPressed, this, [this] {
    if (!Text1->text().isEmpty()) Command5_Click();
  });
  // Every click of a number loads its view again, also of the number already
  // chosen, putting back what the cashier changed in the boxes.
  onListClick(List1, this, [this] {
    if (List1->currentRow() >= 0) List1_Click();
  });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Command14_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  // QLineEdit has no clicked signal; the filter turns a mouse press in the box into Text1_Click.
  Text1->installEventFilter(this);
  建立跟进控件();
  resize(960, 620);
}

// A replaceable function object: assigning another one changes how an address is opened without
// touching 打开发票下载地址, which calls it after checking the scheme.
std::function<void(const QString&)> Frm票据查询New::打开链接 = [](const QString& address) {
  QDesktopServices::openUrl(QUrl(address));
};

void Frm票据查询New::Form_Load() {
  centreInMainWindow();
  Combo11->clear();
  Combo11->addItems({"单位", "个人"});
  Combo11->setCurrentText("单位");
  Combo11->hide();
  Text2->clear();
  // Zero width keeps the number box out of sight until List1_Click widens it to the chosen text.
  Text2->setFixedWidth(0);
  Command1->setEnabled(false);
  // Bars separate the columns and the leading sign gives the alignment. Counted from 0, column 8
  // is the narrow red divider and column 11 the hidden one for the line's ID. List1_Click passes
  // its twelve values in this order, so a column added here must be added there, and the fixed
  // numbers 1, 8 and 11 checked.
  MSFlexGrid1->setFormatString(
      "<项  目                    |<摘  要                          |^单位|>数量 |>单价   |>金额     |>税率  |>税额   ||<对应科目"
      "         |<应税科目              |");
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  MSFlexGrid1->setColWidth(8, 30);
  MSFlexGrid1->setColWidth(11, 0);
  MSFlexGrid1->setWordWrap(true);  // a long summary takes more lines of its row
  MSFlexGrid1->setCellBackColor(0, 8, QColor(255, 0, 0));
  // One row is the header alone; the receipt's lines are added beneath it.
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setFormatString(
      "<序 |<票据本编号    |<票据编号    |<付款人信息                                        |<项目      |<摘要        |>单价      "
      "|>数量      |>金额      |<税额      |<开票日期      |");
  MSFlexGrid2->setRows(1);
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 1, 0);
  DTPicker1->setDate(Clock::today());
  Combo2->clear();
  for (const 收款方式信息& m : 读取收款方式(数据库连接)) Combo2->addItem(m.收款方式, m.ID);
  if (Combo2->count() > 0) Combo2->setCurrentIndex(0);
}

// Needs 查询部门编号, which Form_Activate sets before the call. The operator is chosen as payee when the
// department's list holds the name, compared without surrounding blanks.
void Frm票据查询New::读取收款人() {
  Combo3->clear();
  Query q = 数据库连接.query(
      "SELECT E.姓名 FROM 员工档案 E JOIN 岗位信息new P ON E.工号 = P.工号 WHERE P.职能部门代号 = ? ORDER BY P.岗位代号",
      {查询部门编号});
  while (q.next()) Combo3->addItem(q.text(0));
  // addItem on an empty box selects the first name by itself. Clearing that keeps an operator who
  // is not on the list from collecting under a colleague's name: Command2_Click then asks for a
  // choice.
  Combo3->setCurrentIndex(-1);
  for (int i = 0; i < Combo3->count(); ++i)
    if (Combo3->itemText(i).trimmed() == 当前姓名.trimmed()) {
      Combo3->setCurrentIndex(i);
      break;
    }
}

void Frm票据查询New::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // Posted to the event loop, so the show event is finished before the queries of Form_Activate
  // begin.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void Frm票据查询New::changeEvent(QEvent* e) {
  ChildWindow::changeEvent(e);
  if (isFormActivation(e))
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void Frm票据查询New::Form_Activate() {
  // processEvents below can deliver another posted activation while this one is at work. The flag
  // turns it away, so the lists are not rebuilt in the middle of being filled.
  if (activating_) return;
  activating_ = true;
  runGuarded(windowName(), [this] {
    WaitCursor busy;
    查询部门编号 = Combo4_Tag;
    QApplication::processEvents();
    // The payees are read for the first activation and then kept, with whatever is chosen in the
    // box; the books are read again each time, which takes the display back to group 1.
    if (!payeesLoaded_) {
      payeesLoaded_ = true;
      读取收款人();
    }
    读取票据簿();
  });
  activating_ = false;
}

void Frm票据查询New::读取票据簿() {
  // The qualifier is needed: inside the class the plain name means this method, which hides the
  // free function. The same holds for 票据簿组数 below and 定位票据簿 in Command5_Click.
  票据簿列表 = invoicing::读取票据簿(数据库连接, 查询部门编号);
  if (票据簿列表.empty()) {
    // Without books both counters are 0. The pager cannot step from there, because Image2_Click
    // stops at a Combo4 with nothing chosen.
    票据簿组数 = 0;
    当前组号 = 0;
    const QSignalBlocker block(Combo4);
    Combo4->clear();
    List1->clear();
    return;
  }
  票据簿组数 = invoicing::票据簿组数(int(票据簿列表.size()));
  当前组号 = 1;
  显示票据簿组(1);
}

// Shows the group 组号, counted from 1, and loads its first book. Callers keep 当前组号 in step
// themselves; it is not set here.
void Frm票据查询New::显示票据簿组(int 组号) {
  {
    const QSignalBlocker block(Combo4);
    Combo4->clear();
  }
  List1->clear();
  {
    const QSignalBlocker block(Combo4);
    // With groups of 500, as Label7 says, group 2 starts at index 500 and ends at 999, or earlier
    // where the list runs out.
    const size_t first = size_t(组号 - 1) * k每组票据簿数;
    // Each entry carries its 序号, the book's place in the whole 票据簿列表, and not its row in the box.
    // Combo4_Click needs that to find the book from a later group.
    for (size_t i = first; i < 票据簿列表.size() && i < first + k每组票据簿数; ++i)
      Combo4->addItem(票据簿条目文本(票据簿列表[i]), 票据簿列表[i].序号);
    Combo4->setCurrentIndex(-1);
  }
  if (Combo4->count() > 0) {
    const QSignalBlocker block(Combo4);
    Combo4->setCurrentIndex(0);
  }
  // The first row was chosen with signals blocked, so the book is loaded by this direct call.
  if (Combo4->count() > 0) Combo4_Click();
  Label19->setText(票据簿组标题(组号, 票据簿组数));
}

void Frm票据查询New::Combo4_Click() {
  List1->clear();
  if (Combo4->currentIndex() < 0) return;
  try {
    const QString item = Combo4->currentText();
    const int pos = Combo4->currentData().toInt();
    // 序号 counts from 1: 501 leads to index 500. An entry without a number reads as 0 and is turned
    // away here, as is one beyond the list.
    if (pos < 1 || size_t(pos) > 票据簿列表.size()) return;
    const 票据簿信息& e = 票据簿列表[size_t(pos - 1)];
    Label1[10]->setText(面值文本(e, item));
    Command14->setEnabled(item.contains("全电发票"));
    // The reissue stays off while 请求中_ is set, even when another book is chosen meanwhile;
    // List1_Click repeats the test for the receipt.
    Command13->setEnabled(!请求中_ && item.contains("PC小票"));
    Command15->setEnabled(item.contains("PC小票"));
    Command1->setVisible(!e.税控);
    Command3->setVisible(!e.税控);
    const QStringList numbers = 读取票据号列表(数据库连接, 条目票据簿编号(item), 查询部门编号, Check1->isChecked());
    // Blocks List1's own signals until the end of the try block, so filling it and choosing row 0
    // set off no handler; the view is loaded by the direct call to List1_Click.
    const QSignalBlocker block(List1);
    List1->addItems(numbers);
    // Clears the lines here as well, since List1_Click does not run for a book without numbers.
    MSFlexGrid1->setRows(1);
    if (List1->count() > 0) {
      List1->setCurrentRow(0);
      List1_Click();
    }
  } catch (...) {
    MsgBox(currentExceptionText(), vbInformation, 程序名());
  }
}

void Frm票据查询New::Check1_Click() {
  if (Combo4->currentIndex() >= 0) Combo4_Click();
}

void Frm票据查询New::Image2_Click(int index) {
  if (Combo4->currentIndex() < 0) return;
  switch (index) {
    case 0: 当前组号 = 1; break;
    // The steps are held within 1 and 票据簿组数: in group 1 of 3 "previous" stays at 1, and in group 3
    // "next" stays at 3. The group is then loaded again all the same.
    case 1: 当前组号 = std::max(1, 当前组号 - 1); break;
    case 2: 当前组号 = std::min(票据簿组数, 当前组号 + 1); break;
    case 3: 当前组号 = 票据簿组数; break;
    default: return;
  }
  Label1[10]->setText("面值：");
  显示票据簿组(当前组号);
}

// A press in the box starts a new search. The caption of Command5 is the state of the search, so
// putting it back to 查询 makes the next press look the number up afresh.
void Frm票据查询New::Text1_Click() {
  Text1->clear();
  Command5->setText("查询");
}

// The first press finds the books that hold the number, and later presses walk through them. With
// two books found, press one shows the first, press two the second, and press three takes 定位序号 to
// 3, reports the end and resets the caption.
void Frm票据查询New::Command5_Click() {
  if (Combo4->currentIndex() < 0) return;
  const QString number = Text1->text();
  if (Command5->text() == "查询") {
    定位票据簿 = invoicing::定位票据簿(数据库连接, 查询部门编号, number);
    if (定位票据簿.isEmpty()) {
      MsgBox("不存在所定位的票据编号！", vbInformation, kTitle);
      Text1->clear();
      return;
    }
    Command5->setText("下一个");
    // Counted from 1, hence the - 1 where the book is taken from the list.
    定位序号 = 1;
  } else {
    ++定位序号;
    if (定位序号 > 定位票据簿.size()) {
      MsgBox("票据定位结束！", vbInformation, kTitle);
      Text1->clear();
      Command5->setText("查询");
      return;
    }
  }
  const QString book = 定位票据簿[定位序号 - 1];
  // The number is read from the box at each press, but the book comes from the list of the first
  // press. The step ends silently when the department has no such number in that book, for
  // instance after it was removed in between.
  if (!数据库连接.exists("SELECT 1 FROM 票据 WHERE 开票部门编号 = ? AND 票据编号 = ? AND 入库单编号 = ?",
                         {查询部门编号, number, book}))
    return;
  // 当前组号 is the group shown, so the pager goes on from the located group.
  for (const 票据簿信息& e : 票据簿列表)
    if (e.入库单编号 == book) {
      当前组号 = 所在组(e.序号);
      显示票据簿组(当前组号);
      break;
    }
  for (int i = 0; i < Combo4->count(); ++i)
    if (条目票据簿编号(Combo4->itemText(i)) == book) {
      // Setting the index a box already has emits no change, so the book that is already current
      // is loaded by a direct call.
      if (Combo4->currentIndex() == i)
        Combo4_Click();
      else
        Combo4->setCurrentIndex(i);
      break;
    }
  QApplication::processEvents();
  for (int i = 0; i < List1->count(); ++i) {
    const QString t = List1->item(i)->text();
    // List entries read like "123 (已作废)": cutting at the bracket and trimming leaves 123. An entry
    // without a bracket gives -1, for which left returns the whole text.
    if (t.left(t.indexOf('(')).trimmed() == number) {
      List1->setCurrentRow(i);
      break;
    }
  }
}

void Frm票据查询New::Command6_Click() {
  Combo5->clear();
  for (const 收款方式信息& m : 读取收款方式(数据库连接)) Combo5->addItem(m.收款方式, m.ID);
  if (Combo5->count() > 0) Combo5->setCurrentIndex(0);
  // The frame works like a dialog: list, details and buttons are off while it is open.
  // Command8_Click turns the same three on again, so the two lists must match.
  for (QWidget* w : std::initializer_list<QWidget*>{List1, Picture1, Picture3}) w->setEnabled(false);
  // Centred in the window's inner area.
  Frame1->move(body()->mapFrom(this, QPoint((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2)));
  Frame1->show();
  // Raised because the frame lies over widgets placed by the layouts and could otherwise be drawn
  // beneath them.
  Frame1->raise();
}

void Frm票据查询New::Command8_Click() {
  Frame1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{List1, Picture1, Picture3}) w->setEnabled(true);
}

void Frm票据查询New::Command4_Click() { closeWindow(); }

bool Frm票据查询New::eventFilter(QObject* o, QEvent* e) {
  if (o == Text1 && e->type() == QEvent::MouseButtonPress) Text1_Click();
  if (o == Picture2 && e->type() == QEvent::Resize) Picture2_Resize();
  if (o == Picture4) {
    // The query panel is dragged by any point of its own surface.
    auto* m = static_cast<QMouseEvent*>(e);
    if (e->type() == QEvent::MouseButtonPress) {
      面板拖动中 = true;
      拖动起点 = m->position().toPoint();
    } else if (e->type() == QEvent::MouseMove && 面板拖动中) {
      // Positions are relative to the panel, which moves along, so 拖动起点 stays valid for the whole
      // drag. Pressed at (10,10) and moved to (15,12), the panel shifts by (5,2) and the pointer
      // is at (10,10) in it again.
      Picture4->move(Picture4->pos() + m->position().toPoint() - 拖动起点);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      面板拖动中 = false;
    }
  }
  // The event is passed on to the base class, so the press in Text1 is not swallowed by the
  // handling above.
  return ChildWindow::eventFilter(o, e);
}

// Applies the rules worked out for the chosen receipt. It runs last in List1_Click and so
// overrides what Combo4_Click set from the book alone. Command13 and Command15 are not handled
// here.
void Frm票据查询New::设置按钮(const 按钮状态& b) {
  Command1->setVisible(b.作废可见);
  Command1->setEnabled(b.作废可用);
  Command2->setEnabled(b.收款确认可用);
  Command3->setVisible(b.重开可见);
  Command3->setEnabled(b.重开可用);
  Command6->setVisible(b.更改方式可见);
  Command6->setEnabled(b.更改方式可见);
  Command14->setEnabled(b.查看PDF可用);
}

// Loads the chosen receipt from the database: header boxes, collection inputs, lines and, at the
// end, the buttons. It reads the current entries of Combo4 and List1, so both must be set before
// it is called.
void Frm票据查询New::List1_Click() {
  try {
    // Emptied before anything can fail, so an error or a missing receipt does not leave the
    // previous receipt's texts under the new number.
    MSFlexGrid1->setRows(1);
    for (QLineEdit* t : Text3) t->clear();
    // Without a chosen book or number the texts are empty and fail the test
    // below, which reports the step as an error.
    QListWidgetItem* chosen = List1->currentItem();
    const QString numberText = chosen ? chosen->text() : QString();
    const QString bookText = Combo4->currentIndex() < 0 ? QString() : Combo4->currentText();
    Text2->setText(numberText);
    // 120 twips for each character, turned into pixels: at 15 twips a pixel, 12 characters give
    // 1440 / 15 = 96.
    Text2->setFixedWidth(int(numberText.size()) * 120 / FlexGrid::kTwipsPerPixel);
    if (!bookText.contains(QStringLiteral("【")) || !numberText.contains(' '))
      throw std::runtime_error("票据簿或票据编号无效");
    const QString book = 条目票据簿编号(bookText).trimmed();
    const QString number = 条目票据编号(numberText);
    const std::optional<票据明细> d = 读取票据明细(数据库连接, book, number);
    // A receipt that is not found is no error: the boxes stay empty, and the button rules below
    // still run, with 找到 false.
    if (d) {
      const QString texts[9] = {d->付款人, d->开票日期, d->开票人, d->金额, d->税号, d->地址, d->账号, d->备注, d->税额};
      for (int i = 0; i < 9; ++i) Text3[size_t(i)]->setText(texts[i]);
      Label5->setText("当前收款方式： " + d->收款方式.value_or(QString()));
      // A receipt without a payee opens the box for choosing one, and the name already in it
      // stands as the proposal. A recorded payee is shown locked. Command2_Click takes the
      // collection's payee from this box.
      if (!d->收款人) {
        Combo3->setEnabled(true);
      } else {
        Combo3->setEnabled(false);
        for (int i = 0; i < Combo3->count(); ++i)
          if (Combo3->itemText(i).trimmed() == d->收款人->trimmed()) {
            Combo3->setCurrentIndex(i);
            Text3[10]->setText(d->收款人->trimmed());
            break;
          }
      }
      // Without a recorded method the choice is emptied and opened, so a method left over from the
      // receipt shown before is not taken for this one. Command2_Click passes an empty choice on
      // as a null text.
      if (!d->收款方式) {
        Combo2->setCurrentIndex(-1);
        Combo2->setEnabled(true);
      } else {
        Combo2->setEnabled(false);
        for (int i = 0; i < Combo2->count(); ++i)
          if (Combo2->itemText(i).trimmed() == d->收款方式->trimmed()) {
            Combo2->setCurrentIndex(i);
            break;
          }
      }
      if (d->收款日期.isValid()) {
        DTPicker1->setDate(d->收款日期);
        Text3[9]->setText(d->收款日期.toString("yyyy-MM-dd"));
      }
      Text3[11]->setText(d->作废日期);
      Text3[12]->setText(d->作废人);
      Combo1->setEditText(d->作废原因.value_or(QString()));
      if (!bookText.contains("PC小票")) {
        Combo11->hide();
        // As wide as the tax-number box under it.
        Text3[0]->setMinimumWidth(0);
        Text3[0]->setMaximumWidth(QWIDGETSIZE_MAX);
        Command13->setEnabled(false);
      } else {
        // For a PC receipt the PDFURL field is shown as the buyer type, with 单位 standing in when
        // it is Null.
        Combo11->setCurrentText(d->PDFURL.value_or(QStringLiteral("单位")));
        Combo11->show();
        Text3[0]->setFixedWidth(4575 / FlexGrid::kTwipsPerPixel);  // room for the buyer type beside it
        // Remembers the PC receipt last shown. These two members are not reset when a receipt of
        // another book is chosen; Command13 is disabled for it instead.
        补开入库单编号 = QStringLiteral("PC小票");
        补开票据编号 = number;
        Command13->setEnabled(!请求中_ && 可补开(numberText));
      }
      // Back to its fixed width, in twips, which the wrapping of the summary below is measured
      // against.
      MSFlexGrid1->setColWidth(1, 2100);
      const QFontMetrics fm(MSFlexGrid1->font());
      // The width a text needs in its cell, in twips, with 90 added as margin: 100 pixels at 15
      // twips a pixel make 1590.
      const auto 宽 = [&fm](const QString& t) { return fm.horizontalAdvance(t) * FlexGrid::kTwipsPerPixel + 90; };
      // The height of a line of text, as the text "的" takes it.
      const int 字高 = fm.size(Qt::TextSingleLine, QStringLiteral("的")).height() * FlexGrid::kTwipsPerPixel;
      for (const 票据明细行& l : d->行) {
        const int r = MSFlexGrid1->AddItem({l.项目, l.摘要, l.单位, l.数量, l.单价, l.金额, l.税率, l.税额, QString(),
                                            l.科目代号, l.应税科目, QString::number(l.ID)});
        MSFlexGrid1->setRow(r);  // the line added is the grid's current row
        MSFlexGrid1->setCellBackColor(r, 8, QColor(255, 0, 0));
        // Columns grow to their widest cell; the summary keeps its width and
        // wraps in a taller row.
        for (int col = 0; col < MSFlexGrid1->Cols() - 1; ++col) {
          if (col == 1 || col == 8) continue;
          if (const int want = 宽(MSFlexGrid1->TextMatrix(r, col)); want > MSFlexGrid1->ColWidth(col))
            MSFlexGrid1->setColWidth(col, want);
        }
        QString summary = MSFlexGrid1->TextMatrix(r, 1);
        if (宽(summary) > MSFlexGrid1->ColWidth(1)) {
          summary.replace(',', QStringLiteral("，"));
          MSFlexGrid1->setTextMatrix(r, 1, summary);
        }
        // Measured again and not taken from the test above, because the full-width commas put in
        // change the width of the text.
        const int lines = 摘要行数(宽(summary), MSFlexGrid1->ColWidth(1));
        // Half a line is added as spacing: with 字高 at 240 twips, two lines give 480 + 120 = 600.
        MSFlexGrid1->setRowHeight(r, lines * 字高 + 字高 / 2);
      }
    }
    // A receipt without lines, or one not found, gets one blank row under the header.
    if (MSFlexGrid1->Rows() == 1) MSFlexGrid1->setRows(2);
    // Command7_Click takes the number from this label, so it must name the receipt whose details
    // are shown.
    Label4->setText(number);
    按钮条件 c;
    c.票据簿文本 = bookText;
    c.票据号文本 = numberText;
    c.找到 = d.has_value();
    c.无需打印票据 = d && d->无需打印票据;
    // The test on the book comes first, which spares the query for other books.
    c.人工销账 = bookText.contains("全电发票") && 是否人工销账(数据库连接, book, number);
    设置按钮(按钮规则(c));
  } catch (...) {
    MsgBox(currentExceptionText(), vbInformation, 程序名());
  }
}

void Frm票据查询New::Command14_Click() {
  if (Combo4->currentIndex() < 0 || !List1->currentItem()) return;
  打开发票下载地址(条目票据簿编号(Combo4->currentText()).trimmed(), 条目票据编号(List1->currentItem()->text()));
}

void Frm票据查询New::打开发票下载地址(const QString& 入库单编号, const QString& 票据编号) {
  try {
    // No value and a text that is not a web address end in the same message, so the cashier need
    // not tell them apart.
    const std::optional<QString> address = 发票下载地址(数据库连接, 入库单编号, 票据编号);
    if (!address) {
      MsgBox("无发票下载地址！", vbInformation, kTitle);
      return;
    }
    // Only web addresses go to the browser: a stored text never starts a program.
    const QUrl url(*address);
    // QUrl turns the scheme to lower case, so an address starting with HTTP passes too. A text
    // without a scheme, or one with file:, is turned away.
    if (url.scheme() != "http" && url.scheme() != "https") {
      MsgBox("无发票下载地址！", vbInformation, kTitle);
      return;
    }
    打开链接(*address);
  } catch (...) {
    int n = -1;
    const QString text = currentExceptionText(&n);
    MsgBox("错误码: " + QString::number(n) + " 错误描述: " + text, vbInformation, kTitle);
  }
}

void Frm票据查询New::Command2_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || Combo4->currentIndex() < 0) return;
  const QString number = 条目票据编号(item->text());
  // Number and date are taken before the question, so what the cashier confirms is what gets
  // booked.
  const QDate day = DTPicker1->date();
  if (MsgBox("您确定要为预开票据" + CRLF + "【" + number + "】做收款确认吗？" + CRLF + "收款日期为：" +
                 day.toString("yyyy-MM-dd"),
             vbQuestion + vbYesNo, kTitle) != vbYes)
    return;
  if (Combo3->currentIndex() < 0) {
    MsgBox("请选择收款人！", vbInformation, kTitle);
    Combo3->setFocus();
    return;
  }
  const std::optional<操作结果> done = 运行操作(
      [&] {
        // With no method chosen a null text is passed; 预开收款确认 turns it into an empty text before
        // storing it.
        return 预开收款确认(数据库连接, 查询部门编号, Combo4->currentText(), number, day, Combo3->currentText(),
                            Combo2->currentIndex() < 0 ? QString() : Combo2->currentText());
      },
      vbOKOnly, QString());
  if (!done) return;
  const 操作结果& r = *done;
  // The refusal for a closed month is recognised by comparing its text with k已封帐不能收款, so both
  // sides must use that constant. It is shown without a title.
  MsgBox(r.消息, vbInformation, r.消息 == k已封帐不能收款 ? QString() : kTitle);
  if (!r.成功) return;
  // The entry is changed in place instead of reading the list again, which would lose the
  // cashier's position. The database has been committed by now.
  item->setText(item->text().replace("预开", "已使用"));
  Command2->setEnabled(false);
}

void Frm票据查询New::Command3_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || Combo4->currentIndex() < 0) return;
  const QString bookText = Combo4->currentText();
  // These tests spare the cashier a pointless question. They rest on texts loaded earlier, so 票据重开
  // tests the state again inside its transaction, and its answer is the one that counts.
  if (item->text().contains("已核销")) {
    MsgBox("票据已核销，不能重开！", vbInformation, kTitle);
    return;
  }
  if (bookText.contains("收据")) {
    MsgBox("收据类票据不允许重开！", vbInformation, kTitle);
    return;
  }
  // Cleaned the same way as in 票据重开, so the question names the number the operation will look for.
  const QString number = 条目票据编号(item->text()).remove('\r').remove('\n').trimmed();
  const QString book = 条目票据簿编号(bookText).trimmed();
  if (!book.contains("全电发票")) {
    if (MsgBox("票据编号【" + number + "】" + CRLF + "您确定要重开这张票据吗？", vbQuestion + vbYesNo, kTitle) != vbYes)
      return;
  } else {
    // An e-invoice can be reopened when it was recorded as a manual write-off. The operation then
    // deletes its row, while another receipt keeps its row with the issue data cleared.
    if (!是否人工销账(数据库连接, book, number)) {
      MsgBox("全电发票不允许重开！", vbInformation, kTitle);
      return;
    }
    if (MsgBox("人工销账的全电发票！" + CRLF + CRLF + "票据编号【" + number + "】" + CRLF + "您确定要重开这张票据吗？",
               vbQuestion + vbYesNo, kTitle) != vbYes)
      return;
  }
  const std::optional<操作结果> done =
      运行操作([&] { return 票据重开(数据库连接, bookText, number); }, vbInformation, 程序名());
  if (!done) return;
  const 操作结果& r = *done;
  if (!r.成功) {
    // 出错 marks a number that does not exist or was never issued; the box then carries the
    // program's name. Other refusals use the usual title.
    MsgBox(r.消息, vbInformation, r.出错 ? 程序名() : kTitle);
    return;
  }
  MSFlexGrid1->setRows(1);
  for (QLineEdit* t : Text3) t->clear();
  Combo2->setCurrentIndex(-1);
  Combo3->setCurrentIndex(-1);
  {
    // takeItem moves the selection to a neighbour, and the blocker keeps that from setting off
    // List1's handlers. It also hands the entry over to the caller, hence the delete; item must
    // not be used afterwards.
    const QSignalBlocker block(List1);
    delete List1->takeItem(List1->row(item));
    // Nothing stays chosen, so the operation buttons return at their first test until the cashier
    // picks a number.
    List1->setCurrentRow(-1);
  }
  if (List1->count() == 0)
    for (QPushButton* p : {Command1, Command2, Command3}) p->setEnabled(false);
  MsgBox(r.消息, vbInformation, kTitle);
}

void Frm票据查询New::Command1_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || Combo4->currentIndex() < 0) return;
  const QString bookText = Combo4->currentText();
  if (item->text().contains("已核销")) {
    MsgBox("票据已核销，不允许作废！", vbInformation, kTitle);
    return;
  }
  if (bookText.contains("收据")) {
    MsgBox("收据类票据不允许作废！", vbInformation, kTitle);
    return;
  }
  // The question shows the whole entry, state included, while the operation gets the bare number
  // cut from it.
  if (MsgBox("您确定要作废【" + item->text() + "】这张票据吗？", vbQuestion + vbYesNo, kTitle) != vbYes) return;
  const QString number = 条目票据编号(item->text());
  const std::optional<操作结果> done = 运行操作(
      [&] {
        // The reason is the text of Combo1 as it stands, typed or chosen; 票据作废 stores an empty one
        // as Null.
        return 票据作废(数据库连接, bookText, number, DTPicker1->date(), Combo1->currentText(), 当前姓名);
      },
      vbInformation, 程序名());
  if (!done) return;
  const 操作结果& r = *done;
  if (!r.成功) {
    MsgBox(r.消息, vbInformation, kTitle);
    return;
  }
  // The blank before the bracket matters: List1_Click rejects an entry without one, and
  // Command5_Click cuts the number off at the bracket.
  item->setText(number + " (已作废)");
  for (QPushButton* p : {Command1, Command2, Command3}) p->setEnabled(false);
  MsgBox(r.消息, vbInformation, kTitle);
}

// Runs from the frame opened by Command6_Click. The book comes from Combo4 and the number from
// Label4, which List1_Click filled for the receipt shown.
void Frm票据查询New::Command7_Click() {
  if (MsgBox("您确定要修改收款方式吗？", vbQuestion + vbYesNo, kTitle) != vbYes) return;
  const std::optional<操作结果> done = 运行操作(
      [&] {
        return 更改收款方式(数据库连接, Combo4->currentText(), Label4->text(),
                            Combo5->currentIndex() < 0 ? QString() : Combo5->currentText());
      },
      vbOKOnly, QString());
  if (!done) return;  // the frame stays open
  const 操作结果& r = *done;
  // A refusal leaves the frame open as well, so another method can be tried or the frame closed by
  // hand.
  if (!r.成功) {
    MsgBox(r.消息, vbInformation, kTitle);
    return;
  }
  // Closes the frame and enables the list, details and buttons again before the success message
  // appears.
  Command8_Click();
  MsgBox(r.消息, vbInformation, kTitle);
}
