/*
 * Binds meters to contract units: a tree of the meters of one kind and office leads to a panel of
 * billing values that can be saved, ended or deleted. Changing the kind, the office or the view
 * option ends in Combo2_Click, which rebuilds the tree. A click on a node fills contract_,
 * building_, unit_, binding_ and meterTag_, loads the panel and enables the buttons that fit the
 * node's state; saving, ending and deleting then work from these members. For a meter without a
 * binding, the unit selection in Picture1 supplies unit_ and contract_ before the save. A binding
 * that was added, ended or deleted reloads the tree.
 */
#include "energy/meter_binding_window.h"

#include <QApplication>
#include <functional>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>

#include "common/error_message_and_centring.h"
#include "common/input_filters.h"
#include "common/office_list.h"
#include "common/session.h"
#include "energy/meter_kind_window.h"
#include "energy/meter_register.h"
#include "energy/meter_tree_pictures.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"
#include "toolkit/money/money.h"

using namespace energy;

namespace {

// Tree node data: the key, the Tag, and what the node stands for.
constexpr int kKeyRole = Qt::UserRole;
// The Tag depends on the node: "1" or "0" (in use or not) on a meter node of the first view, the
// meter number on a unit node, and unset on a meter node of the ended view.
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kBindingRole = Qt::UserRole + 2;   // 设置ID
constexpr int kContractRole = Qt::UserRole + 3;  // 合同编号
constexpr int kContractTextRole = Qt::UserRole + 4;
constexpr int kBuildingRole = Qt::UserRole + 5;  // L_ID
constexpr int kUnitRole = Qt::UserRole + 6;      // S_ID
// The order in which nodes were added: a node's index, as the locator and
// the highlight count them (a unit node loaded on a click comes last).
constexpr int kIndexRole = Qt::UserRole + 7;
// Runs on through reloads and through the trees of the unit selection and is not reset, so only
// the order of two indexes means something, not their value.
qint64 nextIndex = 0;
const QString kTitle = QStringLiteral("系统提示");
const QColor kSelected(0, 192, 192);

void at(QWidget* w, int left, int top, int width, int height = 24) { w->setGeometry(left, top, width, height); }

// The parent owns the label. The object name is set only when one is given.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, const QString& name = {}) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  at(l, left, top, width);
  return l;
}

// The code that leads a list entry: "0101 电费" gives "0101". A text without a space comes back
// whole, so the lists have to be filled as code, space, name.
QString codeOf(const QString& entry) { return entry.section(' ', 0, 0); }

// Appends the node to its parent, which owns it, and stamps it with the next index; 节点() sorts by
// that stamp.
QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image) {
  auto* n = new QTreeWidgetItem(parent, {text});
  n->setData(0, kKeyRole, key);
  n->setData(0, kIndexRole, ++nextIndex);
  n->setIcon(0, 表具树图片(表具树::绑定, image));
  return n;
}

}  // namespace

// buildLayout has to run first, because it creates the widgets that the connections below refer
// to. The texts in braces hold the places that Form_Load fills by position: 1, 3 and 5.
frm单元对应表具设置::frm单元对应表具设置() : ChildWindow("frm单元对应表具设置") {
  setCaption("对应表具设置");
  buildLayout();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});

  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  // Switching the option toggles two buttons, one off and one on. Acting on the checked one alone
  // reloads the tree once per switch.
  for (QRadioButton* o : Option1)
    on(o, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) Option1_Click();
    });
  for (QRadioButton* o : Option2)
    on(o, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) Option2_Click();
    });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView2_NodeClick(n); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QToolButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command6, &QToolButton::clicked, this, [this](bool) { Command6_Click(); });
  onListClick(List1, this, [this] { List1_Click(); });
  // A day can be picked with the mouse or with Enter. When one action raises both signals, the
  // second call writes the same day again and hides the calendar again.
  on(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { MonthView1_DateClick(d); });
  on(MonthView1, &QCalendarWidget::activated, this, [this](QDate d) { MonthView1_DateClick(d); });
}

// Builds a hidden, draggable panel on the body with a title bar and a close mark. The caller gets
// the title label through titleLabel. closeIndex is the slot in Image2 and also decides in
// eventFilter what the mark does: 0 hides Picture1, 1 runs Command11_Click.
QFrame* frm单元对应表具设置::floatingPanel(const QString& name, const QString& title, int width, int height,
                                           QLabel** titleLabel, int closeIndex) {
  auto* p = withName(new QFrame(body()), name);
  p->setFrameShape(QFrame::Box);
  p->setAutoFillBackground(true);
  p->resize(width, height);
  auto* bar = new QLabel(p);
  bar->setGeometry(1, 1, width - 2, 24);
  bar->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0a246a, stop:1 #a6caf0);");
  // The bar and the title let the mouse through, so a press on them reaches the frame, whose event
  // filter does the dragging.
  bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* t = new QLabel(title, p);
  t->setGeometry(8, 1, width - 40, 24);
  t->setStyleSheet("color: white; font-weight: bold;");
  t->setAttribute(Qt::WA_TransparentForMouseEvents);
  *titleLabel = t;
  auto* close = withName(new QLabel("×", p), QString("Image2(%1)").arg(closeIndex));
  close->setGeometry(width - 24, 3, 20, 20);
  close->setAlignment(Qt::AlignCenter);
  close->setStyleSheet("background: #d4d0c8; color: black; font-weight: bold;");
  close->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the mark works through eventFilter.
  close->installEventFilter(this);
  Image2[size_t(closeIndex)] = close;
  p->installEventFilter(this);
  p->hide();
  return p;
}

// Places everything by fixed coordinates in a body of 850 by 560. The object names repeat the
// member names, with the index in brackets for array elements. The values written by code start
// later, in Form_Load.
void frm单元对应表具设置::buildLayout() {
  QWidget* b = body();
  b->setFixedSize(850, 560);
  label(b, "表具类别", 8, 10, 64, "Label1(0)");
  Combo1 = withName(new QComboBox(b), "Combo1");
  at(Combo1, 74, 10, 150);
  Image1 = withName(new QLabel(b), "Image1");
  Image1->setFrameShape(QFrame::Box);
  Image1->setAlignment(Qt::AlignCenter);
  at(Image1, 232, 4, 50, 38);
  label(b, "项目定位", 8, 48, 64, "Label1(1)");
  Text13 = withName(new QLineEdit(b), "Text13");
  at(Text13, 74, 48, 80);
  Command27 = withName(new QPushButton("查找", b), "Command27");
  at(Command27, 158, 47, 60, 26);
  Combo2 = withName(new QComboBox(b), "Combo2");
  at(Combo2, 222, 48, 200);
  Command1 = withName(new QPushButton("合同设置", b), "Command1");
  at(Command1, 440, 8, 86, 28);
  Command2 = withName(new QPushButton("终止关联", b), "Command2");
  at(Command2, 532, 8, 86, 28);
  Command3 = withName(new QPushButton("退出", b), "Command3");
  at(Command3, 752, 8, 86, 28);
  Text6 = withName(new QPlainTextEdit(b), "Text6");
  Text6->setReadOnly(true);
  Text6->setStyleSheet("background: rgb(192,192,255);");
  at(Text6, 440, 40, 398, 48);
  TreeView1 = withName(new QTreeWidget(b), "TreeView1");
  TreeView1->setHeaderHidden(true);
  at(TreeView1, 8, 82, 414, 410);
  label(b, "表具或合同定位", 8, 500, 100, "Label1(23)");
  Text5 = withName(new QLineEdit(b), "Text5");
  at(Text5, 110, 500, 180);
  Command7 = withName(new QPushButton("查找", b), "Command7");
  at(Command7, 296, 499, 60, 26);
  Option1[0] = withName(new QRadioButton("显示已关联及未关联表具", b), "Option1(0)");
  at(Option1[0], 8, 530, 200);
  Option1[1] = withName(new QRadioButton("显示已终止关联表具", b), "Option1(1)");
  at(Option1[1], 214, 530, 200);

  Frame1 = withName(new QGroupBox("表具初始数据设置", b), "Frame1");
  at(Frame1, 440, 90, 398, 436);
  QWidget* f = Frame1;
  const int L = 10, W = 98, X = 110;
  // Top of a panel row inside Frame1, 30 pixels apart: row(2) is 84 and row(11) is 354. The remark
  // box there is 40 high and ends at 394, just above the buttons at 400.
  auto row = [](int i) { return 24 + i * 30; };
  label(f, "表具编号", L, row(0), W, "Label1(3)");
  Text4 = withName(new QLineEdit(f), "Text4");
  Text4->setReadOnly(true);
  at(Text4, X, row(0), 170);
  Check3 = withName(new QCheckBox("分摊", f), "Check3");
  at(Check3, 300, row(0), 80);
  label(f, "表具属性", L, row(1), W, "Label1(4)");
  Text3 = withName(new QLineEdit(f), "Text3");
  Text3->setReadOnly(true);
  at(Text3, X, row(1), 170);
  Command12 = withName(new QToolButton(f), "Command12");
  Command12->setArrowType(Qt::DownArrow);
  at(Command12, X + 170, row(1), 20);
  Command13 = withName(new QPushButton("编辑属性", f), "Command13");
  at(Command13, 306, row(1) - 1, 80, 26);
  // Slot 7 of Text1 gets no line edit, because the remark needs several lines and is the separate
  // Text1_7. Loops over Text1 therefore test for null, and code that indexes it must avoid 7.
  for (int i = 0; i < 9; ++i) {
    if (i == 7) continue;
    Text1[size_t(i)] = withName(new QLineEdit(f), QString("Text1(%1)").arg(i));
  }
  Text1_7 = withName(new QPlainTextEdit(f), "Text1(7)");
  label(f, "初始抄见数  平时", L, row(2), 112, "Label1(5)");
  at(Text1[0], 124, row(2), 100);
  label(f, "谷时", 232, row(2), 34, "Label1(6)");
  at(Text1[8], 268, row(2), 118);
  label(f, "起始年月", L, row(3), W, "Label1(7)");
  at(Text1[1], X, row(3), 100);
  label(f, "格式:YYYYMM", 218, row(3), 120, "Label1(8)");
  label(f, "对应收费项目", L, row(4), W, "Label1(9)");
  Combo3 = withName(new QComboBox(f), "Combo3");
  at(Combo3, X, row(4), 276);
  label(f, "计费方式", L, row(5), W, "Label1(10)");
  Combo4 = withName(new QComboBox(f), "Combo4");
  at(Combo4, X, row(5), 276);
  label(f, "固定单价", L, row(6), W, "Label1(11)");
  at(Text1[2], X, row(6), 100);
  label(f, "固定补贴额", L, row(7), W, "Label1(12)");
  at(Text1[3], X, row(7), 100);
  Check1 = withName(new QCheckBox("固定补贴", f), "Check1");
  at(Check1, 222, row(7), 120);
  label(f, "附加费费率", L, row(8), W, "Label1(13)");
  at(Text1[4], X, row(8), 100);
  Check2 = withName(new QCheckBox("收取附加费", f), "Check2");
  at(Check2, 222, row(8), 120);
  label(f, "附加费对应项目", L, row(9), W, "Label1(18)");
  Combo5 = withName(new QComboBox(f), "Combo5");
  at(Combo5, X, row(9), 276);
  // The end date on the left, so that its calendar opens above it within
  // the window.
  label(f, "终止日期", L, row(10), W, "Label1(20)");
  at(Text1[6], X, row(10), 108);
  Command6 = withName(new QToolButton(f), "Command6");
  Command6->setArrowType(Qt::DownArrow);
  at(Command6, X + 108, row(10), 20);
  label(f, "倍率", 258, row(10), 40, "Label1(19)");
  at(Text1[5], 300, row(10), 86);
  label(f, "备注", L, row(11), W, "Label1(21)");
  at(Text1_7, X, row(11), 276, 40);
  Command8 = withName(new QPushButton("保存关联", f), "Command8");
  at(Command8, 110, 400, 100, 28);
  Command9 = withName(new QPushButton("删除关联", f), "Command9");
  at(Command9, 230, 400, 100, 28);
  // List1 is a child of Frame1 and floats over the rows below the attribute box; Command12_Click
  // places it and shows it.
  List1 = withName(new QListWidget(f), "List1");
  List1->setStyleSheet("background: rgb(192,255,255);");
  List1->hide();
  auto* hint = label(b, "提示：对应收费项目只显示按抄见数收费的项目", 440, 532, 398, "Label1(14)");
  hint->setStyleSheet("color: rgb(128,0,0);");

  boundToColumn(Text1[1], "单元表具设置", "起始年月");
  // These are the numeric boxes. Left out are 1 (起始年月), 6 (终止日期) and 7, the remark.
  for (int i : {0, 2, 3, 4, 5, 8}) {
    设置金额输入过滤(Text1[size_t(i)], 4);
    Text1[size_t(i)]->setAlignment(Qt::AlignRight);
  }
  // The filter gives the boxes their Enter key order; see eventFilter.
  for (QLineEdit* box : Text1)
    if (box) box->installEventFilter(this);
  Text1_7->installEventFilter(this);
  // Tab moves on to the next field instead of putting a tab character into the remark.
  Text1_7->setTabChangesFocus(true);
  // The office locator: a click in the keyword box starts the search over.
  officeLocator_ = new property::管理处定位器(
      Text13, Command27,
      property::管理处定位器::列表接口{[this] { return Combo2->count(); }, [this](int i) { return Combo2->itemText(i); },
                                      [this](int i) {
                                        // Setting the index a combo box already has changes
                                        // nothing and raises no signal, so a hit on the office
                                        // already chosen reloads the tree directly.
                                        if (Combo2->currentIndex() == i) Combo2_Click();
                                        else Combo2->setCurrentIndex(i);
                                      }},
      "查找");
  Text5->installEventFilter(this);

  // The calendar is a child of the body, not of Frame1, so it can open over the frame's edge. Its
  // fixed height of 180 is what Command6_Click subtracts to put it above the date box.
  MonthView1 = withName(new QCalendarWidget(b), "MonthView1");
  MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthView1->setFixedSize(250, 180);
  MonthView1->hide();

  QLabel* title = nullptr;
  Picture1 = floatingPanel("Picture1", "选择单元", 460, 400, &Label1_2, 0);
  Label1_2->setObjectName("Label1(2)");
  TreeView3 = withName(new QTreeWidget(Picture1), "TreeView3");
  TreeView3->setHeaderHidden(true);
  TreeView2 = withName(new QTreeWidget(Picture1), "TreeView2");
  TreeView2->setHeaderHidden(true);
  // TreeView2 and TreeView3 share one place in the panel. Whoever fills one has to hide the other
  // or raise its own.
  at(TreeView2, 6, 33, 448, 316);
  TreeView3->setGeometry(TreeView2->geometry());
  TreeView3->hide();
  // Radio buttons exclude each other within one parent. Since these sit in Picture1 and the
  // Option1 pair sits in the body, the two choices are independent.
  Option2[0] = withName(new QRadioButton("显示履行中", Picture1), "Option2(0)");
  at(Option2[0], 8, 362, 100);
  Option2[1] = withName(new QRadioButton("显示已中止合同单元", Picture1), "Option2(1)");
  at(Option2[1], 110, 362, 160);
  Command4 = withName(new QPushButton("确定", Picture1), "Command4");
  at(Command4, 300, 358, 70, 28);
  Command5 = withName(new QPushButton("关闭", Picture1), "Command5");
  at(Command5, 380, 358, 70, 28);

  Picture2 = floatingPanel("Picture2", "表具终止合同单元关联操作", 380, 210, &title, 1);
  title->setObjectName("Label1(15)");
  Text2 = withName(new QPlainTextEdit(Picture2), "Text2");
  Text2->setReadOnly(true);
  Text2->setStyleSheet("background: white; color: rgb(0,0,128);");
  at(Text2, 8, 32, 364, 76);
  auto* stop = label(Picture2, "终止", 14, 122, 40, "Label1(17)");
  stop->setStyleSheet("color: rgb(128,0,0); font-weight: bold;");
  label(Picture2, "终止日期", 60, 122, 64, "Label1(16)");
  DTPicker1 = withName(new QDateEdit(Picture2), "DTPicker1");
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  at(DTPicker1, 128, 120, 140);
  Command10 = withName(new QPushButton("确定终止", Picture2), "Command10");
  at(Command10, 90, 166, 96, 28);
  Command11 = withName(new QPushButton("关闭", Picture2), "Command11");
  at(Command11, 200, 166, 96, 28);

  Picture3 = withName(new QFrame(b), "Picture3");
  Picture3->setFrameShape(QFrame::Box);
  Picture3->setStyleSheet("QFrame#Picture3 { background: rgb(255,192,192); }");
  Picture3->resize(260, 50);
  auto* wait = new QLabel("正在收集表具，请稍等...", Picture3);
  wait->setObjectName("Label2");
  wait->setGeometry(0, 0, 260, 50);
  wait->setAlignment(Qt::AlignCenter);
  Picture3->hide();
}

// ------------------------------------------------------------ loading

void frm单元对应表具设置::Form_Load() {
  // Sets the starting state in an order that matters: the options first, then the lists, then the
  // cleared panel, and last the tree, which reads the kind, the office and the option.
  窗体居中(*this);
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称 + " " + 当前姓名);
  DTPicker1->setDate(Clock::today());
  MonthView1->setSelectedDate(Clock::today());
  Text13->clear();
  {
    // Without the blockers, checking the defaults would run Option1_Click and Option2_Click before
    // the lists are filled, and the second of these leads to the unit selection.
    const QSignalBlocker b0(Option1[0]), b1(Option1[1]), c0(Option2[0]), c1(Option2[1]);
    Option1[0]->setChecked(true);
    Option2[0]->setChecked(true);
  }
  装入表具类型();
  装入管理处();
  装入收费项目();
  清空关联面板();
  Text6->clear();
  // 装入管理处 leaves no office chosen, so this call just puts up the root node. Meters appear once the
  // user picks an office.
  Combo2_Click();
}

void frm单元对应表具设置::装入表具类型() {
  try {
    {
      // Adding the first item to an empty combo box makes it current. The blocker keeps that
      // quiet, and the index is put back to -1 so that the choice of entry 0 below is a real
      // change made with signals on. The item data is the ID by which Combo1_Click reads the
      // picture.
      const QSignalBlocker block(Combo1);
      Combo1->clear();
      for (const 表具类型行& k : 读取表具类型(数据库连接, true)) Combo1->addItem(k.表具类型, k.ID);
      Combo1->setCurrentIndex(-1);
    }
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  } catch (...) {
    reportError();
  }
}

void frm单元对应表具设置::装入管理处() {
  // Blocked to the end of the method, so filling the list loads no tree. The index goes back to -1
  // because the first item added would otherwise stay selected.
  const QSignalBlocker block(Combo2);
  Combo2->clear();
  for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
    Combo2->addItem(o.列表文本());
  Combo2->setCurrentIndex(-1);
  // Read once here and used for the ended view, the units of a node and the unit selection. When
  // it is empty, Command1_Click refuses to open the selection.
  scope_ = property::楼域范围列表(数据库连接, 当前工号);
}

void frm单元对应表具设置::装入收费项目() {
  try {
    Combo3->clear();
    Combo5->clear();
    for (const 收费项目行& item : 读取抄表收费项目(数据库连接)) {
      Combo3->addItem(item.DH + " " + item.XM);
      Combo5->addItem(item.DH + " " + item.XM);
    }
    Combo4->clear();
    // The position in this list is the value of 处理流程: panelInput passes the index and showValues
    // sets it. "实耗数*每月测算单价" is 2, so reordering the entries would change the formula of stored
    // bindings.
    Combo4->addItems({"实耗数*固定单价", "实耗数*每月测算单价+契约电费分摊数", "实耗数*每月测算单价"});
  } catch (...) {
    // The procedure ends at its error box: the lists hold what was read.
    reportError();
  }
  // Runs after an error as well. The first item added to each list became current, and a
  // preselected entry would be saved as if the user had chosen it.
  for (QComboBox* c : {Combo3, Combo4, Combo5}) c->setCurrentIndex(-1);
}

void frm单元对应表具设置::reportError() {
  // To be called from within a catch block, as it describes the exception being handled there.
  int number = 0;
  const QString text = currentExceptionText(&number);
  MsgBox("错误编号: " + QString::number(number) + " 错误描述: " + text, vbInformation, kTitle);
}

void frm单元对应表具设置::装入表具属性() {
  // The attributes belong to the chosen kind, so the list is refilled when the kind changes.
  // setAttributeText looks codes up in this list; it has to be filled before a node's values are
  // shown.
  List1->clear();
  for (const 表具属性行& a : 读取表具属性(数据库连接, Combo1->currentText())) {
    auto* item = new QListWidgetItem(a.显示(), List1);
    item->setData(Qt::UserRole, a.ID);
  }
}

void frm单元对应表具设置::Combo1_Click() {
  // The index is -1 while the list has no choice, and then there is no kind to load a picture or
  // attributes for.
  if (Combo1->currentIndex() < 0) return;
  显示计量器具图片(Image1, 读取表具类型图片(数据库连接, Combo1->currentData().toLongLong()));
  装入表具属性();
  TreeView1->clear();
  Combo2_Click();
}

QString frm单元对应表具设置::office() const {
  // Empty when no office is chosen.
  return Combo2->currentIndex() < 0 ? QString() : codeOf(Combo2->currentText());
}

void frm单元对应表具设置::Option1_Click() { Combo2_Click(); }

void frm单元对应表具设置::Combo2_Click() {
  // The meter locator keeps its place: only a click in its box or the end
  // of a search starts it over.
  TreeView1->clear();
  // The common reload, also called after a change of kind or view and after a binding was added,
  // ended or deleted. The root is put up even without a kind or an office, since the two loaders
  // hang their nodes on it and return when it is missing.
  const bool ended = Option1[1]->isChecked();
  auto* root = new QTreeWidgetItem(TreeView1, {ended ? "已终止关联" + Combo1->currentText() : Combo1->currentText()});
  root->setData(0, kKeyRole, "Root");
  root->setData(0, kIndexRole, ++nextIndex);
  root->setIcon(0, 表具树图片(表具树::绑定, 4));
  if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
  // Remembered for later node clicks, which load a meter's unit with the office the tree was built
  // for.
  office_ = office();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Picture3->move((body()->width() - Picture3->width()) / 2, (body()->height() - Picture3->height()) / 2);
  Picture3->show();
  Picture3->raise();
  // The queries below block the event loop, so the notice is painted at once; otherwise it would
  // not appear before the load is over.
  Picture3->repaint();
  // The destructor hides the notice and takes back the wait cursor on every way out, also when a
  // query throws. An override cursor left on the stack would stay for the whole application.
  struct Restore {
    QFrame* notice;
    ~Restore() {
      notice->hide();
      QApplication::restoreOverrideCursor();
    }
  } restore{Picture3};
  if (!ended) 装入表具关联树(office_);
  else 装入终止关联树(office_);
}

void frm单元对应表具设置::装入表具关联树(const QString& officeCode) {
  QTreeWidgetItem* root = TreeView1->topLevelItem(0);
  if (!root) return;
  // Units are not loaded here; TreeView1_NodeClick fetches a binding's unit when its node is first
  // clicked.
  for (const 关联表具行& r : 读取表具关联树(数据库连接, officeCode, Combo1->currentText())) {
    QString text = r.电表编号;
    // An unbound meter's node shows the number alone, for instance "1001", and a bound one "1001→"
    // with the contract text. TreeView1_NodeClick reads the meter number back from this text, so
    // the form and the arrow must stay.
    if (r.设置ID != 0) text += "→" + r.合同文本();
    // The binding is part of the key because a meter stands once per current binding: meter 1001
    // unbound is "D1001S0", with binding 57 "D1001S57". The leading "D" marks a meter node for the
    // click handler.
    QTreeWidgetItem* n = addNode(root, "D" + r.电表编号 + "S" + QString::number(r.设置ID), text, r.在用 ? 1 : 3);
    n->setData(0, kTagRole, r.在用 ? "1" : "0");
    n->setData(0, kBindingRole, r.设置ID);
    n->setData(0, kContractRole, r.合同编号);
    n->setData(0, kContractTextRole, r.设置ID != 0 ? r.合同文本() : QString());
  }
  root->setExpanded(true);
}

void frm单元对应表具设置::装入终止关联树(const QString& officeCode) {
  QTreeWidgetItem* root = TreeView1->topLevelItem(0);
  if (!root) return;
  for (const 终止关联行& r : 读取终止关联树(数据库连接, officeCode, Combo1->currentText(), scope_)) {
    // Text6 shows the text after the arrow whole, 合同已中止 and all.
    const QString contractText = r.合同文本() + (r.合同已中止 ? "合同已中止" : "");
    // No Tag is set on these nodes, so the click handler sees an empty state and does not take the
    // meter for one out of use.
    QTreeWidgetItem* n =
        addNode(root, "D" + r.表具编号 + "S" + QString::number(r.设置ID), r.表具编号 + "→" + contractText, 1);
    n->setData(0, kBindingRole, r.设置ID);
    n->setData(0, kContractRole, r.合同编号);
    n->setData(0, kContractTextRole, contractText);
  }
  root->setExpanded(true);
}

void frm单元对应表具设置::装入关联单元(QTreeWidgetItem* node, const QString& meter, qint64 record,
                                       const QString& officeCode) {
  // Reads the binding's unit, with the last argument true in the view of current bindings. When
  // there is none the node stays without a child, and the next click on it asks again.
  const auto u = 读取关联单元(数据库连接, meter, record, officeCode, scope_, !Option1[1]->isChecked());
  if (!u) return;
  // Building 12, unit 345 and binding 57 give "12L345L57". The key begins with a digit, by which
  // TreeView1_NodeClick tells it from a "D" node, and Command9_Click goes by its "L".
  QTreeWidgetItem* child = addNode(node, QString("%1L%2L%3").arg(u->L_ID).arg(u->S_ID).arg(record), u->文本(), 2);
  child->setData(0, kTagRole, meter);
  child->setData(0, kBindingRole, record);
  child->setData(0, kBuildingRole, u->L_ID);
  child->setData(0, kUnitRole, u->S_ID);
}

// ------------------------------------------------------------ locators


std::vector<QTreeWidgetItem*> frm单元对应表具设置::节点() const {
  // The root and its nodes in the order they were added, not as displayed. With the root first and
  // three meters after it, a unit loaded under the first meter comes fifth, after the third meter.
  // Positions of nodes already counted therefore hold when a click loads a unit.
  std::vector<QTreeWidgetItem*> out;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    out.push_back(n);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) walk(TreeView1->topLevelItem(i));
  std::stable_sort(out.begin(), out.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return a->data(0, kIndexRole).toLongLong() < b->data(0, kIndexRole).toLongLong();
  });
  return out;
}

bool frm单元对应表具设置::查找表具节点() const {
  for (QTreeWidgetItem* n : 节点())
    if (n->data(0, kTagRole).toString() == meterTag_) return true;
  return false;
}

void frm单元对应表具设置::Command7_Click() {
  const QString keyword = Text5->text().trimmed();
  if (keyword.isEmpty()) {
    MsgBox("请输入定位关键字！", vbInformation, kTitle);
    Text5->setFocus();
    return;
  }
  const std::vector<QTreeWidgetItem*> nodes = 节点();
  // The button's caption carries the state: "查找" starts at the first node, "下一个" goes on behind
  // the last hit. locate_ counts from 1, so after a hit at 5 the search resumes at 6, which is
  // index 5 of the vector.
  const int from = Command7->text() == "查找" ? 1 : locate_ + 1;
  for (int i = from; i <= int(nodes.size()); ++i) {
    QTreeWidgetItem* n = nodes[size_t(i - 1)];
    if (!n->text(0).contains(keyword)) continue;
    TreeView1->setCurrentItem(n);
    Command7->setText("下一个");
    locate_ = i;
    // Shows the hit as a click would. This can append a unit node at the end of the order, which a
    // later "下一个" then also searches.
    TreeView1_NodeClick(n);
    return;
  }
  // A locate_ other than 0 means there were hits before: the search is over and starts again from
  // the top. With 0 nothing matched at all, and the message says so.
  if (locate_ != 0) {
    for (QTreeWidgetItem* n : nodes)
      if (n->text(0).contains(keyword)) n->setBackground(0, QColor(255, 255, 255));
    // The tree may have been reloaded with fewer nodes since the last hit, as a reload leaves
    // locate_ alone, so the position is checked before it is used.
    if (locate_ <= int(nodes.size())) nodes[size_t(locate_ - 1)]->setSelected(false);
    locate_ = 0;
    Command7->setText("查找");
    MsgBox("表具或合同定位结束！", vbInformation, kTitle);
  } else {
    MsgBox("未能定位到您所查询的表具或合同信息！", vbInformation, kTitle);
  }
  Text5->setFocus();
}

void frm单元对应表具设置::Text5_Click() {
  // Run on a mouse press in the box. Typing another keyword without that press keeps locate_, and
  // the search goes on from the last hit.
  Text5->clear();
  Command7->setText("查找");
  locate_ = 0;
}

// ------------------------------------------------------------ the tree

void frm单元对应表具设置::TreeView1_NodeClick(QTreeWidgetItem* node) {
  // Drops the previous selection before anything else, so a click on the root ends with an empty
  // panel and the action buttons disabled.
  if (!node) return;
  contract_.clear();
  building_ = 0;
  unit_ = 0;
  binding_ = 0;
  清空关联面板();
  Picture1->hide();
  Text6->clear();
  const QString key = node->data(0, kKeyRole).toString();
  if (key == "Root") return;
  QString meter, state;
  if (key.startsWith('D')) {
    state = node->data(0, kTagRole).toString();
    binding_ = node->data(0, kBindingRole).toLongLong();
    const QString text = node->text(0);
    // Without a binding the node's text is the meter number itself, and contract_ and unit_ stay
    // empty until Command4_Click sets them.
    if (binding_ == 0) {
      meter = text;
    } else {
      // The part before the first arrow: "1001→A7【某单位】" gives "1001".
      meter = text.section("→", 0, 0);
      // Loaded once; later clicks find the child in place. If no unit was found, building_ and
      // unit_ remain 0 and Text6 shows the contract alone.
      if (node->childCount() == 0) 装入关联单元(node, meter, binding_, office_);
      contract_ = node->data(0, kContractRole).toString();
      const QString contractText = node->data(0, kContractTextRole).toString();
      if (node->childCount() > 0) {
        QTreeWidgetItem* child = node->child(0);
        building_ = child->data(0, kBuildingRole).toLongLong();
        unit_ = child->data(0, kUnitRole).toLongLong();
        Text6->setPlainText("→" + contractText + "\r\n" + child->text(0));
      } else {
        Text6->setPlainText("→" + contractText);
      }
    }
  } else {
    // A unit node carries its own building, unit, binding and meter number, but the contract is
    // kept on the meter node above it.
    QTreeWidgetItem* parent = node->parent();
    meter = node->data(0, kTagRole).toString();
    binding_ = node->data(0, kBindingRole).toLongLong();
    building_ = node->data(0, kBuildingRole).toLongLong();
    unit_ = node->data(0, kUnitRole).toLongLong();
    contract_ = parent ? parent->data(0, kContractRole).toString() : QString();
    Text6->setPlainText("→" + (parent ? parent->data(0, kContractTextRole).toString() : QString()) + "\r\n" +
                        node->text(0));
  }
  // The save and the ending of a binding take the meter from here, not from Text4.
  meterTag_ = meter;
  显示表具关联(meter);
  const bool ended = Option1[1]->isChecked();
  // A meter out of use has its values shown and nothing more: the buttons stay disabled, and the
  // highlight stays on the node that had it.
  if (state == "0") return;
  // An ended binding can only be deleted, a current one ended or saved, and an unbound meter first
  // needs a unit. Command4_Click enables the save for the last case.
  if (ended) {
    Command9->setEnabled(true);
  } else if (binding_ != 0) {
    Command2->setEnabled(true);
    Command8->setEnabled(true);
  } else {
    Command1->setEnabled(true);
  }
  // Puts the normal background back on every node before the clicked one is coloured, so one node
  // at most is highlighted.
  for (QTreeWidgetItem* n : 节点()) n->setBackground(0, palette().color(QPalette::Base));
  node->setBackground(0, kSelected);
}

// ------------------------------------------------------------ the panel

void frm单元对应表具设置::清空关联面板() {
  // Also takes away the four action buttons; callers that show a node's values enable the fitting
  // ones afterwards. The null test is for slot 7.
  for (QLineEdit* box : Text1)
    if (box) box->clear();
  Text1_7->clear();
  Text3->clear();
  Text4->clear();
  // A multiplier of 1 leaves the reading as it is, so that is the default rather than an empty
  // box.
  Text1[5]->setText("1");
  for (QCheckBox* c : {Check1, Check2, Check3}) c->setChecked(false);
  for (QComboBox* c : {Combo3, Combo4, Combo5}) c->setCurrentIndex(-1);
  for (QPushButton* c : {Command1, Command2, Command8, Command9}) c->setEnabled(false);
}

void frm单元对应表具设置::显示表具关联(const QString& meter) {
  // An unbound meter gets the starting values of the meter register. When nothing is found, the
  // panel stays as 清空关联面板 left it.
  const std::optional<关联面板值> v = binding_ != 0 ? 读取关联(数据库连接, binding_) : 读取表具初值(数据库连接, meter);
  if (v) showValues(*v, Option1[1]->isChecked());
}

void frm单元对应表具设置::显示单元关联(qint64 unit, const QString& meter, const QString& contract) {
  try {
    // The namespace is needed: the method of the same name would otherwise hide the free function.
    const std::optional<单元关联面板值> v = energy::显示单元关联(数据库连接, Combo1->currentText(), unit, meter, contract);
    if (!v) return;
    Text4->setText(v->电表编号);
    Text3->setText(v->属性文本);
    Text3->setProperty("Tag", v->属性编号);
    if (v->合同设置) Command1->setText("合同设置");
    Text1[0]->setText(v->起始抄见数);
    Text1[8]->setText(v->谷时起始抄见数);
    Text1[1]->setText(v->起始年月);
    selectByCode(Combo3, v->项目ID);
    Combo4->setCurrentIndex(v->处理流程);
    Text1[2]->setText(v->固定单价);
    if (v->固定补贴金额) {
      Text1[3]->setText(*v->固定补贴金额);
    } else if (const std::optional<Money> own = Money::parse(Text1[3]->text().trimmed())) {
      Text1[3]->setText(own->toString2());  // the box's own amount, formatted
    }
    Check1->setChecked(v->固定补贴);
    Text1[4]->setText(v->附加费费率);
    Check2->setChecked(v->收附加费);
    selectByCode(Combo5, v->附加费项目ID);
    Check3->setChecked(v->分摊);
    Text1[5]->setText(v->倍率);
    Text1[6]->setText(v->终止日期);
    Text1_7->setPlainText(v->备注);
  } catch (...) {
    int number = 0;
    const QString text = currentExceptionText(&number);
    MsgBox("错误编号: " + QString::number(number) + " , 错误描述: " + text, vbInformation, kTitle);
  }
}

void frm单元对应表具设置::setAttributeText(const QString& code) {
  // Shows the list entry for a code. If the code is empty or not among the attributes of the
  // current kind, the box stays empty; Command1_Click then refuses the unit selection, and a save
  // passes no attribute.
  Text3->clear();
  if (code.isEmpty()) return;
  for (int i = 0; i < List1->count(); ++i)
    if (codeOf(List1->item(i)->text()) == code) {
      Text3->setText(List1->item(i)->text());
      return;
    }
}

void frm单元对应表具设置::selectByCode(QComboBox* box, const QString& code) {
  // Selects the first entry whose leading code equals the given one. A code the list no longer has
  // leaves nothing selected, and panelInput then passes an empty code.
  box->setCurrentIndex(-1);
  if (code.isEmpty()) return;
  for (int i = 0; i < box->count(); ++i)
    if (codeOf(box->itemText(i)) == code) {
      box->setCurrentIndex(i);
      return;
    }
}

void frm单元对应表具设置::showValues(const 关联面板值& v, bool ended) {
  Text4->setText(v.电表编号);
  setAttributeText(v.属性编号);
  Text1[0]->setText(v.起始抄见数);
  Text1[8]->setText(v.谷时起始抄见数);
  Text1[1]->setText(v.起始年月);
  selectByCode(Combo3, v.项目ID);
  // The list has entries 0 to 2; any other stored value shows as no choice.
  Combo4->setCurrentIndex(v.处理流程 >= 0 && v.处理流程 <= 2 ? v.处理流程 : -1);
  Text1[2]->setText(v.固定单价);
  Text1[3]->setText(v.固定补贴金额);
  Check1->setChecked(v.固定补贴);
  Text1[4]->setText(v.附加费费率);
  Check2->setChecked(v.收附加费);
  selectByCode(Combo5, v.附加费项目ID);
  Check3->setChecked(v.分摊);
  Text1[5]->setText(v.倍率);
  // The end date is shown in the ended view only; for a current binding or a new one the box is
  // emptied.
  Text1[6]->setText(ended ? v.终止日期 : QString());
  Text1_7->setPlainText(v.备注);
}

关联输入 frm单元对应表具设置::panelInput() const {
  // Takes the texts as typed, leaving their checking to 检查关联. The end date box is not among them:
  // a binding is ended through Command10_Click, not by a save.
  关联输入 in;
  in.起始抄见数 = Text1[0]->text();
  in.起始年月 = Text1[1]->text();
  in.固定单价 = Text1[2]->text();
  in.固定补贴金额 = Text1[3]->text();
  in.附加费费率 = Text1[4]->text();
  in.倍率 = Text1[5]->text();
  in.谷时起始抄见数 = Text1[8]->text();
  in.备注 = Text1_7->toPlainText();
  in.处理流程 = Combo4->currentIndex();
  in.项目ID = Combo3->currentIndex() < 0 ? QString() : codeOf(Combo3->currentText());
  in.附加费项目ID = Combo5->currentIndex() < 0 ? QString() : codeOf(Combo5->currentText());
  in.收附加费 = Check2->isChecked();
  in.固定补贴 = Check1->isChecked();
  in.分摊 = Check3->isChecked();
  // Text3 holds code and name, of which the code is passed on.
  in.属性编号 = Text3->text().trimmed().isEmpty() ? QString() : codeOf(Text3->text());
  return in;
}

void frm单元对应表具设置::Command8_Click() {
  List1->hide();
  // Works on one snapshot of the panel, so the values checked are the values saved.
  const 关联输入 in = panelInput();
  const 关联检查 check = 检查关联(in);
  if (!check.消息.isEmpty()) {
    MsgBox(check.消息, vbInformation, kTitle);
    if (check.倍率置1) Text1[5]->setText("1");
    // For 倍率, as for 无, the focus stays where it is.
    switch (check.焦点框) {
      case 关联检查::初始抄见数: Text1[0]->setFocus(); break;
      case 关联检查::起始年月: Text1[1]->setFocus(); break;
      case 关联检查::固定单价: Text1[2]->setFocus(); break;
      case 关联检查::附加费费率: Text1[4]->setFocus(); break;
      default: break;
    }
    return;
  }
  // The length counts UTF-16 units, line breaks included: 200 pass, 201 are refused.
  if (in.备注.size() > 200) {
    MsgBox("备注不能超过200个字！", vbInformation, kTitle);
    Text1_7->setFocus();
    return;
  }
  关联保存结果 r;
  try {
    // With binding_ set the binding shown is changed; with 0 a binding is looked up by meter and
    // unit or added.
    r = 保存关联(数据库连接, meterTag_, Combo1->currentText(), unit_, contract_, binding_, in);
  } catch (const DbError& e) {
    MsgBox("错误编号: " + QString::number(e.number()) + " 错误描述: " + 用户可读说明(e), vbInformation, kTitle);
    return;
  }
  switch (r.结果) {
    case 关联保存结果::表具不存在:
      MsgBox("表具【" + meterTag_ + "】已不在表具设置中，不能保存关联！", vbInformation, kTitle);
      return;
    case 关联保存结果::单元已不可用:
      MsgBox("所选合同单元已不在履行中，或该关联已终止，请重新选择！", vbInformation, kTitle);
      return;
    case 关联保存结果::新增:
      // Kept so that another save changes the new binding. The tree is reloaded because the meter
      // now has to appear under its contract.
      binding_ = r.设置ID;
      Combo2_Click();
      return;
    // No reload: a change in place keeps the unit and the contract, so the node's text still
    // holds.
    case 关联保存结果::修改:
      return;
  }
}

// ------------------------------------------------------------ unit selection

void frm单元对应表具设置::placePanel(QFrame* panel) {
  // Centred, 6 pixels higher, and never above the top edge. Picture1 with 460 by 400 in the body
  // of 850 by 560 lands at 195, 74.
  panel->move((body()->width() - panel->width()) / 2, std::max(0, (body()->height() - panel->height()) / 2 - 6));
}

void frm单元对应表具设置::Command1_Click() {
  List1->hide();
  // Opens the unit selection; Option2_Click runs it again to refill it. The checks go from kind
  // and office through the user's building scope to the meter's attribute, and the first one to
  // fail ends the call.
  if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
  if (scope_.isEmpty()) {
    MsgBox("未设置登陆用户对应楼域范围，请设置对应楼域范围！", vbOKOnly, 程序名());
    return;
  }
  if (Text3->text().trimmed().isEmpty()) {
    QTreeWidgetItem* n = TreeView1->currentItem();
    MsgBox("表具【" + (n ? n->text(0) : meterTag_) + "】的属性未设置，不能与单元关联！\r\n请去进行表具设置!",
           vbInformation, kTitle);
    return;
  }
  office_ = office();
  placePanel(Picture1);
  // The caption is always 合同设置; under 租户设置 the panel would offer the
  // units by building.
  if (Command1->text() == "租户设置") {
    Label1_2->setText("选择单元");
    装入楼宇单元树(office_);
  } else {
    Label1_2->setText("请选择合同对应单元");
    装入合同单元树(office_);
  }
  Text6->clear();
  Picture1->show();
  Picture1->raise();
  TreeView3->setFocus();
}

void frm单元对应表具设置::装入合同单元树(const QString& officeCode) {
  if (Combo1->currentIndex() < 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TreeView2->hide();
  TreeView3->show();
  TreeView3->raise();
  TreeView3->clear();
  try {
    QTreeWidgetItem* contract = nullptr;
    QString previous;
    // Holds the keys of the whole tree, not of one contract.
    QSet<QString> keys;
    for (const 合同单元行& r : 读取合同单元树(数据库连接, officeCode, scope_, Option2[1]->isChecked())) {
      // A new contract node begins when the number changes, so the rows of one contract have to
      // arrive together. If they came apart, the contract would get a second node.
      if (!contract || r.合同编号 != previous) {
        contract = new QTreeWidgetItem(TreeView3, {r.合同文本()});
        contract->setData(0, kKeyRole, "R" + r.合同编号);
        contract->setData(0, kContractRole, r.合同编号);
        contract->setIcon(0, 表具树图片(表具树::绑定, 1));
        contract->setExpanded(true);
        previous = r.合同编号;
      }
      const QString mark = r.表具编号.isEmpty() ? QString("<无关联表具>") : "<" + r.表具编号 + ">";
      // The meter mark is part of the key because a unit has one row per binding: unit 345 of
      // building 12 with meters 1001 and 1002 gives "12L345L<1001>Z…" and "12L345L<1002>Z…". The
      // mark and the date are filled in by one arg call, so a "%" in a meter number is not taken
      // for a placeholder.
      const QString key = QString("%1L%2L%3Z%4").arg(r.L_ID).arg(r.S_ID).arg(mark, property::日期文本(r.合同中止日期));
      // A unit listed twice under its contract (two links of the same unit)
      // would have two nodes of one key: the tree ends there.
      if (keys.contains(key)) throw DbError("关键字在集合中不唯一", "35602", {}, false);
      keys.insert(key);
      QTreeWidgetItem* u = addNode(contract, key, r.单元文本(), 2);
      u->setData(0, kUnitRole, r.S_ID);
    }
  } catch (...) {
    // Restored before the message box, which would otherwise show the wait cursor. The nodes added
    // up to the error stay in the tree.
    QApplication::restoreOverrideCursor();
    int number = 0;
    const QString text = currentExceptionText(&number);
    MsgBox("合同对应单元出错！\r\n错误号：" + QString::number(number) + "，错误描述：" + text, vbInformation, kTitle);
    return;
  }
  QApplication::restoreOverrideCursor();
}

// The by-building trees: building nodes "*" + L_ID; under them the units
// ("$" + S_ID + " " + contract) or the contracts ("$" + contract + "L" +
// L_ID), a terminated contract's in red.
void frm单元对应表具设置::装入楼宇树(QTreeWidget* tree, const QString& officeCode, bool 按合同) {
  tree->show();
  tree->raise();
  tree->clear();
  try {
    const bool ended = Option2[1]->isChecked();
    for (const 楼宇树楼宇& b : 按合同 ? 读取楼宇合同树(数据库连接, officeCode, scope_, ended)
                                      : 读取楼宇单元树(数据库连接, officeCode, scope_, ended)) {
      auto* building = new QTreeWidgetItem(tree, {b.DZ});
      building->setData(0, kKeyRole, "*" + QString::number(b.L_ID));
      building->setIcon(0, 表具树图片(表具树::绑定, 1));
      for (const 楼宇树节点& n : b.节点) {
        const QString key = 按合同 ? "$" + n.合同编号 + "L" + QString::number(b.L_ID)
                                   : "$" + QString::number(n.S_ID) + " " + n.合同编号;
        QTreeWidgetItem* child = addNode(building, key, 按合同 ? n.合同文本() : n.单元文本(), 2);
        child->setData(0, kContractRole, n.合同编号);
        if (n.合同中止日期.isValid()) child->setForeground(0, QColor(Qt::red));
      }
    }
  } catch (...) {
    reportError();
  }
}

void frm单元对应表具设置::装入楼宇单元树(const QString& officeCode) {
  TreeView3->hide();
  装入楼宇树(TreeView2, officeCode, false);
}

void frm单元对应表具设置::装入楼宇合同树(const QString& officeCode) { 装入楼宇树(TreeView3, officeCode, true); }

void frm单元对应表具设置::TreeView2_NodeClick(QTreeWidgetItem* node) {
  const QString key = node ? node->data(0, kKeyRole).toString() : QString();
  if (key.startsWith('$')) {
    // The first space ends the unit number, and later ones stay with the contract: "$345 A 7"
    // gives "345" and "A 7".
    const QString rest = key.mid(1);
    meterTag_ = QString::number(rest.section(' ', 0, 0).toLongLong());
    Command9->setProperty("Tag", rest.section(' ', 1));
  } else {
    meterTag_ = "0";
    Command9->setProperty("Tag", QString());
  }
}

// The reload goes through the same checks as opening the panel.
void frm单元对应表具设置::Option2_Click() { Command1_Click(); }

void frm单元对应表具设置::Command4_Click() {
  // Units of terminated contracts can be looked at but not chosen, since a binding is added only
  // under a running contract.
  if (Option2[1]->isChecked()) {
    MsgBox("您选择的是已中止的合同单元!", vbInformation, kTitle);
    return;
  }
  QTreeWidgetItem* n = TreeView3->currentItem();
  // A contract node has no parent; only a unit below it can be bound.
  if (!n || !n->parent()) {
    MsgBox("请选择合同对应的单元!", vbInformation, kTitle);
    return;
  }
  unit_ = n->data(0, kUnitRole).toLongLong();
  contract_ = n->parent()->data(0, kContractRole).toString();
  // The choice is for a new binding, so no existing one may be passed to the save. meterTag_ still
  // holds the meter clicked in TreeView1.
  binding_ = 0;
  Text6->setPlainText("→" + n->parent()->text(0) + "\r\n" + n->text(0));
  Picture1->hide();
  Command8->setEnabled(true);
  Command9->setEnabled(false);
}

void frm单元对应表具设置::Command5_Click() {
  // Gives up the selection altogether: the meter is forgotten and the cleared panel disables the
  // save. The close mark of the same panel just hides it and keeps both.
  meterTag_ = "0";
  清空关联面板();
  Text6->clear();
  Picture1->hide();
}

// ------------------------------------------------------------ ending, deleting

void frm单元对应表具设置::Command2_Click() {
  List1->hide();
  if (Option1[1]->isChecked()) return;
  placePanel(Picture2);
  Picture2->show();
  Picture2->raise();
  // Blocks saving and editing while the end date is being asked for. Each way out of Picture2 has
  // to enable the frame again: Command10_Click does so on success, Command11_Click on closing, and
  // the close mark calls the latter.
  Frame1->setEnabled(false);
  Text2->setPlainText(Text6->toPlainText());
  DTPicker1->setFocus();
}

void frm单元对应表具设置::Command11_Click() {
  Frame1->setEnabled(true);
  Picture2->hide();
}

void frm单元对应表具设置::Command10_Click() {
  // Goes by contract, meter and kind rather than by binding_, so current bindings of this meter to
  // other units of the contract end with it. On a refusal the panel stays open for another date.
  const QString refusal = 终止关联(数据库连接, contract_, meterTag_, Combo1->currentText(), DTPicker1->date());
  if (!refusal.isEmpty()) {
    MsgBox(refusal, vbInformation, kTitle);
    return;
  }
  Picture2->hide();
  Frame1->setEnabled(true);
  Combo2_Click();
}

void frm单元对应表具设置::Command9_Click() {
  List1->hide();
  if (Combo2->currentIndex() < 0) return;
  QTreeWidgetItem* n = TreeView1->currentItem();
  if (!n) return;
  // A key holding an "L" is taken for a unit node: the question names the
  // node above it.
  const bool unitNode = n->data(0, kKeyRole).toString().contains('L') && n->parent();
  const QString name = unitNode ? n->parent()->text(0) : n->text(0);
  if (MsgBox("您确定删除 " + name + "关联设置?", vbYesNo + vbQuestion, kTitle) == vbNo) return;
  // Nothing is deleted without a stored binding. binding_ comes from the last node click, while
  // the question above took its name from the tree's current node.
  if (meterTag_.isEmpty() || binding_ == 0) return;
  const QString refusal = 删除关联(数据库连接, binding_);
  if (!refusal.isEmpty()) {
    MsgBox(refusal, vbInformation, kTitle);
    return;
  }
  Combo2_Click();
}

// ------------------------------------------------------------ drop-downs

void frm单元对应表具设置::Command12_Click() {
  // List1 and Text3 are both children of Frame1, so the coordinates can be used as they are: the
  // box at 54 with height 24 puts the list at 79.
  List1->setGeometry(Text3->x(), Text3->y() + Text3->height() + 1, Text3->width(), 120);
  List1->setVisible(!List1->isVisible());
  List1->raise();
}

void frm单元对应表具设置::List1_Click() {
  // Takes the whole entry, as panelInput needs the code in front. The choice reaches the database
  // with the next save.
  if (QListWidgetItem* item = List1->currentItem()) Text3->setText(item->text());
  List1->hide();
}

void frm单元对应表具设置::Command13_Click() {
  List1->hide();
  windowRegistry().open("frm表具属性设置", OpenHow::Modal);
  // Read again after the attribute window, where the attributes may have been changed.
  装入表具属性();
}

void frm单元对应表具设置::Command6_Click() {
  // The box lies in Frame1 and the calendar in the body, so the position is converted: 324 in the
  // frame plus the frame's 90 gives 414, and the calendar with its height of 180 starts at 234.
  const QPoint boxAt = Text1[6]->mapTo(body(), QPoint(0, 0));
  MonthView1->move(boxAt.x(), boxAt.y() - MonthView1->height());
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
  // With the focus in the calendar, the arrow keys and Enter can pick the day.
  if (MonthView1->isVisible()) MonthView1->setFocus();
}

void frm单元对应表具设置::MonthView1_DateClick(const QDate& day) {
  Text1[6]->setText(day.toString("yyyy-MM-dd"));
  MonthView1->hide();
}

void frm单元对应表具设置::Command3_Click() { closeWindow(); }

// ------------------------------------------------------------ events

bool frm单元对应表具设置::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress) {
    // The press is not swallowed, so the box still takes the focus and places the cursor.
    if (watched == Text5) runGuarded("Text5", [this] { Text5_Click(); });
  }
  // The close marks come before the panels: returning true keeps a press on a mark from reaching
  // the panel and starting a drag. The action waits for the release.
  for (int i = 0; i < 2; ++i) {
    if (watched != Image2[size_t(i)]) continue;
    if (type == QEvent::MouseButtonPress) Image2[size_t(i)]->setFrameShape(QFrame::Box);
    if (type == QEvent::MouseButtonRelease) {
      Image2[size_t(i)]->setFrameShape(QFrame::NoFrame);
      if (i == 0) Picture1->hide();
      else Command11_Click();
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) return true;
  }
  if (watched == Picture1 || watched == Picture2) {
    auto* panel = static_cast<QWidget*>(watched);
    if (type == QEvent::MouseButtonPress) {
      dragging_ = true;
      // Stored in the panel's own coordinates. Pressed at (50, 10) and moved to (60, 15), the
      // panel shifts by (10, 5), which brings the pointer back to (50, 10) within it; dragFrom_
      // therefore needs no update during the drag.
      dragFrom_ = static_cast<QMouseEvent*>(event)->position().toPoint();
      return true;
    }
    if (type == QEvent::MouseMove && dragging_) {
      panel->move(panel->pos() + static_cast<QMouseEvent*>(event)->position().toPoint() - dragFrom_);
      return true;
    }
    if (type == QEvent::MouseButtonRelease) {
      dragging_ = false;
      return true;
    }
  }
  if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter runs down the boxes: 0 → 1 → … → 6 (which stays), 7 → 8 → save.
      // The remark box takes the key as well: its line break stays.
      if (watched == Text1_7) return Text1[8]->setFocus(), false;
      for (int i = 0; i < 9; ++i) {
        // watched is never null, so the empty slot 7 matches nothing.
        if (watched != Text1[size_t(i)]) continue;
        if (i == 6) return true;
        if (i == 8) return Command8->setFocus(), true;
        Text1[size_t(i + 1)] ? Text1[size_t(i + 1)]->setFocus() : Text1_7->setFocus();
        return true;
      }
    }
  }
  return ChildWindow::eventFilter(watched, event);
}
