/*
 * Drives the form on which a user picks an office and a meter kind, sees the meters as a tree, and
 * adds, edits, stops, re-parents or deletes one. One class serves two layouts: second_ selects
 * captions, geometry and how a parent is chosen, by clicking a node in the first and by ticking
 * one in the second. A change of kind or office refills the tree, a node click loads that row into
 * the panel, and a save turns the panel into a record for 保存表具 and reloads the tree. Modes live
 * partly in button captions (Command1, Command10, Command11) and partly in adding_or_adjusting_,
 * so changing a caption changes behaviour.
 */
#include "energy/meter_register_window.h"

#include <QKeyEvent>

#include "common/error_message_and_centring.h"
#include "common/office_list.h"
#include "common/session.h"
#include "energy/meter_tree_pictures.h"
#include "property/office_building_tree.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {

// The one-letter prefix keeps a meter whose number is itself "Root" apart from the root node: its
// key is "DRoot". Code that needs the number strips the prefix with mid(1).
constexpr int kKeyRole = Qt::UserRole;      // "Root" or "D" + 电表编号
// Empty text when the stored row has no level; TreeView1_NodeClick then counts the meter as level
// 1.
constexpr int kTagRole = Qt::UserRole + 1;  // the meter's level as text
const QString kTitle = QStringLiteral("系统提示");
const QColor kSelected(0, 192, 192);

// Positions in twips, as the windows were drawn (15 twips a pixel).
void at(QWidget* w, int left, int top, int width, int height = 300) {
  // Integer division drops the remainder: 270 twips become 18 pixels and 1400 become 93. A
  // distance below 15 twips would vanish altogether.
  w->setGeometry(left / 15, top / 15, width / 15, height / 15);
}

// The Qt parent owns the label, so callers may ignore the returned pointer. The object name is set
// only when one is given.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, const QString& name = {}) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  at(l, left, top, width);
  return l;
}

// Without a focus policy a click on the arrow leaves the focus in the edit box, and Tab passes the
// button by.
QToolButton* pickButton(QWidget* parent, const QString& name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setArrowType(Qt::DownArrow);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A null date becomes empty text, which the save reads back as no date, so an empty column
// survives loading and saving unchanged.
QString dateText(const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); }
QString numberText(const Money& m) { return m.toPlainString(); }

}  // namespace

// All shared controls are created first, since the layout functions only position them; the second
// layout adds its own drop-down panel. Signals are connected last, so nothing done during
// construction reaches the handlers. The lists are filled later, in Form_Load.
表具设置窗口::表具设置窗口(const QString& windowName, bool second) : ChildWindow(windowName), second_(second) {
  setCaption("表具设置");
  QWidget* b = body();

  Combo4 = new QComboBox(b);
  Combo4->setObjectName("Combo4");
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Label4 = new QLabel(second_ ? "编辑" : "编 辑", b);
  Label4->setObjectName("Label4");
  Text13 = new QLineEdit(b);
  Text13->setObjectName("Text13");
  Command27 = new QPushButton("查找", b);
  Command27->setObjectName("Command27");
  TreeView1 = new QTreeWidget(b);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  Text3 = new QLineEdit(b);
  Text3->setObjectName("Text3");
  Command11 = new QPushButton("查找", b);
  Command11->setObjectName("Command11");
  Command1 = new QPushButton(addCaption(), b);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("保存", b);
  Command2->setObjectName("Command2");
  Command4 = new QPushButton("删除", b);
  Command4->setObjectName("Command4");
  Command5 = new QPushButton("退出", b);
  Command5->setObjectName("Command5");

  Frame1 = new QGroupBox(second_ ? "表具信息" : QString(), b);
  Frame1->setObjectName("Frame1");
  for (int i = 0; i < 13; ++i) {
    // Slot 11 gets no line edit because the stop reason needs several lines and lives in Text1_11.
    // Loops over Text1 have to skip that slot.
    if (i == 11) continue;
    Text1[size_t(i)] = new QLineEdit(Frame1);
    Text1[size_t(i)]->setObjectName(QString("Text1(%1)").arg(i));
  }
  Text1_11 = new QPlainTextEdit(Frame1);
  Text1_11->setObjectName("Text1(11)");
  Text2 = new QLineEdit(Frame1);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  Label1_10 = new QLabel(second_ ? "上级表具" : "上级表具号", Frame1);
  Label1_10->setObjectName("Label1(10)");
  Label5 = new QLabel(second_ ? "编辑" : "编 辑", Frame1);
  Label5->setObjectName("Label5");
  for (QLabel* l : {Label4, Label5}) {
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns the mouse press on these two into
    // Label4_Click and Label5_Click.
    l->installEventFilter(this);
  }
  Option1[0] = new QRadioButton("普通计量", Frame1);
  Option1[0]->setObjectName("Option1(0)");
  Option1[1] = new QRadioButton("分时计量", Frame1);
  Option1[1]->setObjectName("Option1(1)");
  Check1 = new QCheckBox("按耗量分摊补贴", Frame1);
  Check1->setObjectName("Check1");
  // Hidden, yet still part of the record: showMeter loads 按耗量 into it and 保存 writes its state
  // back, so the stored value is carried through an edit.
  Check1->setVisible(false);
  Combo5 = new QComboBox(Frame1);
  Combo5->setObjectName("Combo5");
  Command10 = new QPushButton("调整上级表具", Frame1);
  Command10->setObjectName("Command10");
  Command7 = new QPushButton("停用处理", Frame1);
  Command7->setObjectName("Command7");
  Command8 = new QPushButton("重新启用", Frame1);
  Command8->setObjectName("Command8");
  Command3 = pickButton(Frame1, "Command3");
  Command9 = pickButton(Frame1, "Command9");
  Command6 = pickButton(Frame1, "Command6");
  Command12 = pickButton(Frame1, "Command12");
  // A child of the window body and not of Frame1, so that the frame does not clip it.
  // placeCalendar therefore has to add the frame's position to that of the boxes inside it.
  MonthView1 = new QCalendarWidget(b);
  MonthView1->setObjectName("MonthView1");
  MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthView1->setFixedSize(250, 180);
  MonthView1->hide();
  List1 = new QListWidget(Frame1);
  List1->setObjectName("List1");
  List1->hide();

  for (QLineEdit* box : {Text1[5], Text1[6], Text1[7], Text1[12]}) box->setAlignment(Qt::AlignRight);
  if (second_)
    for (QLineEdit* box : {Text1[5], Text1[6], Text1[7], Text1[12]}) box->setAlignment(Qt::AlignLeft);
  // The attribute, the start date and the state are not typed: they come from List1, from the
  // calendar and from the stop and restart handling. Command8_Click opens the start date for
  // typing.
  for (int i : {3, 8, 9}) Text1[size_t(i)]->setReadOnly(true);
  boundToColumn(Text1[0], "电表设置", "电表编号");
  boundToColumn(Text1[1], "电表设置", "器具名称");
  boundToColumn(Text1[2], "电表设置", "规格");
  for (int i : {5, 6, 7}) Text1[size_t(i)]->installEventFilter(this);
  enterMovesFocus({Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1[5], Text1[6], Text1[7], Text1[8], Text1[9],
                   Text1[10], Text1[12]});
  // The reason box too: Enter moves on, it starts no new line.
  onEnter(Text1_11, [this] {
    if (QWidget* next = nextTabStop(Text1_11)) next->setFocus(Qt::TabFocusReason);
  });
  Text3->installEventFilter(this);
  // The office locator: a click in the keyword box starts the search over.
  officeLocator_ = new property::管理处定位器(
      Text13, Command27,
      property::管理处定位器::列表接口{[this] { return Combo1->count(); }, [this](int i) { return Combo1->itemText(i); },
                                      [this](int i) {
                                        // Setting a combo box to the index it already has signals
                                        // no change, so the reload is called directly in that
                                        // case.
                                        if (Combo1->currentIndex() == i) Combo1_Click();
                                        else Combo1->setCurrentIndex(i);
                                      }},
      "查找");

  if (second_) buildSecondLayout();
  else buildFirstLayout();
  // The positions matter: setStatus writes messages to the empty panel, number 6 in the second
  // window and 0 in the first, and Form_Load fills panels 1, 3 and 5 with the user's name,
  // department and post. Inserting a panel shifts these numbers.
  if (second_) addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  else addStatusBarPanels({"", "", "{日期}", "{时间}"});

  onComboClick(Combo4, this, [this] { Combo4_Click(); });
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  // itemChanged fires for any change to an item's data, its background included, and not just for
  // ticks. That is why highlight, setChecksShown and Combo1_Click block the tree's signals while
  // they work.
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeCheck(n); });
  // Only ticking acts. Unticking leaves the subsidy amount as it stands.
  on(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
    if (ticked) Check1_Click();
  });
  // Also on the arrow keys and on the entry already current; refilling the
  // list (no entry current) picks nothing.
  onListClick(List1, this, [this] {
    if (List1->currentRow() >= 0) List1_Click();
  });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command3, &QToolButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command9, &QToolButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command6, &QToolButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command12, &QToolButton::clicked, this, [this](bool) { Command12_Click(); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { MonthView1_DateClick(d); });
  // activated covers Enter on the keyboard, where clicked reports the mouse. Both lead to the same
  // handler.
  on(MonthView1, &QCalendarWidget::activated, this, [this](QDate d) { MonthView1_DateClick(d); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
}

// Controls inside Frame1 are placed relative to the frame, the others relative to the body, so
// equal coordinates in the two groups mean different places. The body comes out at 652 by 450
// pixels.
void 表具设置窗口::buildFirstLayout() {
  QWidget* b = body();
  // The client area less the status bar (345 twips) along its bottom.
  b->setFixedSize(9780 / 15, (7095 - 345) / 15);
  label(b, "表具类型", 360, 135, 795, "Label1(8)");
  at(Combo4, 1155, 90, 2670);
  at(Label4, 3990, 150, 600);
  label(b, "项目定位", 30, 585, 780, "Label1(0)");
  at(Text13, 810, 525, 1035);
  at(Command27, 1845, 540, 795, 330);
  at(Combo1, 2715, 540, 2055);
  at(TreeView1, 60, 975, 4710, 5145);
  label(b, "表具定位", 135, 6300, 795, "Label1(17)");
  at(Text3, 930, 6240, 2925);
  at(Command11, 3930, 6270, 795, 330);
  at(Command1, 4920, 6330, 1050, 360);
  at(Command2, 6075, 6330, 1050, 360);
  at(Command4, 7245, 6330, 1050, 360);
  at(Command5, 8595, 6330, 1050, 360);
  at(Frame1, 4860, 0, 4815, 6225);
  QWidget* fr = Frame1;
  const int labelLeft = 90, labelWidth = 900;
  label(fr, "表具编号", labelLeft, 255, labelWidth, "Label1(1)");
  at(Text1[0], 1020, 255, 1245);
  at(Label1_10, 2280, 255, 990);
  at(Text2, 3270, 240, 1395);
  label(fr, "表具名称", labelLeft, 675, labelWidth, "Label1(4)");
  at(Text1[1], 1020, 675, 3645);
  label(fr, "型号规格", labelLeft, 1095, labelWidth, "Label1(2)");
  at(Text1[2], 1020, 1095, 3645);
  label(fr, "表具属性", labelLeft, 1515, labelWidth, "Label1(3)");
  at(Text1[3], 1020, 1515, 2775);
  // The arrow button covers the right end of its box: 1020 + 2775 = 3795 = 3540 + 255. The date
  // buttons below follow the same sum, so moving or widening a box means moving its button too.
  at(Command3, 3540, 1515, 255, 270);
  at(Label5, 3960, 1515, 690, 285);
  label(fr, "安装日期", labelLeft, 1935, labelWidth, "Label1(7)");
  at(Text1[4], 1020, 1935, 1395);
  at(Command9, 2160, 1935, 255, 270);
  label(fr, "启用日期", 2460, 1935, 810, "Label1(12)");
  at(Text1[8], 3270, 1950, 1395);
  at(Command6, 4410, 1935, 255, 270);
  label(fr, "计量方式", labelLeft, 2430, labelWidth, "Label1(13)");
  at(Option1[0], 1140, 2430, 1400);
  at(Option1[1], 2685, 2430, 1400);
  label(fr, "初始抄见数  平时", labelLeft, 2805, 1560, "Label1(6)");
  at(Text1[5], 1680, 2805, 1245);
  label(fr, "谷时", 3000, 2805, 420, "Label1(11)");
  at(Text1[7], 3420, 2805, 1245);
  label(fr, "固定补贴数", labelLeft, 3240, 1440, "Label1(9)");
  at(Text1[6], 1560, 3240, 1365);
  at(Check1, 3015, 3240, 1600);
  label(fr, "每月单价测算方式", labelLeft, 3675, 1620, "Label1(16)");
  at(Combo5, 1725, 3675, 2955);
  label(fr, "倍率", labelLeft, 4110, labelWidth, "Label1(19)");
  at(Text1[12], 1020, 4110, 720);
  label(fr, "器具状态", 1860, 4110, 810, "Label1(5)");
  at(Text1[9], 2685, 4110, 1980);
  label(fr, "停用日期", labelLeft, 4530, labelWidth, "Label1(15)");
  at(Text1[10], 1020, 4530, 1395);
  at(Command12, 2160, 4530, 255, 270);
  label(fr, "停用原因", labelLeft, 4950, labelWidth, "Label1(14)");
  at(Text1_11, 1020, 4950, 3645, 705);
  at(Command10, 510, 5760, 1800, 360);
  at(Command7, 2445, 5760, 1050, 360);
  at(Command8, 3540, 5760, 1050, 360);
  // Fixed in this layout, because a click picks the parent here. The second window sets its own
  // hint in setChecksShown, for as long as the tick boxes are shown.
  TreeView1->setToolTip("点击根节点取消上级表具");
}

// Besides placing the shared controls (855 by 534 pixels in all), this creates the ones only the
// second window has. Methods that both windows run, such as TreeView1_NodeClick, must therefore
// test Picture1 before using it.
void 表具设置窗口::buildSecondLayout() {
  QWidget* b = body();
  b->setFixedSize(12825 / 15, 8010 / 15);
  label(b, "表具类型", 180, 135, 780, "Label1(8)");
  at(Combo4, 960, 90, 4155);
  at(Label4, 5325, 135, 525);
  label(b, "管理处", 330, 585, 630, "Label1(0)");
  at(Combo1, 960, 540, 2985);
  at(Text13, 4005, 555, 1095);
  at(Command27, 5175, 570, 795, 330);
  at(TreeView1, 60, 975, 5955, 6405);
  label(b, "表具定位", 180, 7605, 795, "Label1(17)");
  at(Text3, 975, 7545, 3810);
  at(Command11, 4860, 7575, 885, 330);
  at(Command1, 6480, 7575, 1125, 360);
  at(Command2, 7980, 7575, 1050, 360);
  at(Command4, 9390, 7575, 1050, 360);
  at(Command5, 11340, 7575, 1050, 360);
  at(Frame1, 6135, 30, 6585, 7350);
  QWidget* fr = Frame1;
  const int labelLeft = 90, labelWidth = 900;
  label(fr, "表具编号", labelLeft, 285, labelWidth, "Label1(1)");
  at(Text1[0], 1020, 270, 5340);
  at(Label1_10, labelLeft, 765, labelWidth);
  at(Text2, 1020, 750, 5340);
  label(fr, "表具名称", labelLeft, 1245, labelWidth, "Label1(4)");
  at(Text1[1], 1020, 1230, 5340);
  label(fr, "型号规格", labelLeft, 1725, labelWidth, "Label1(2)");
  at(Text1[2], 1020, 1710, 5340);
  label(fr, "表具属性", labelLeft, 2205, labelWidth, "Label1(3)");
  at(Text1[3], 1020, 2190, 4650);
  at(Command3, 5385, 2205, 255, 270);
  at(Label5, 5790, 2205, 570, 285);
  label(fr, "安装日期", labelLeft, 2700, labelWidth, "Label1(7)");
  at(Text1[4], 1020, 2685, 2055);
  at(Command9, 2790, 2700, 255, 270);
  label(fr, "启用日期", 3420, 2700, 900, "Label1(12)");
  at(Text1[8], 4320, 2670, 2055);
  at(Command6, 6090, 2685, 255, 270);
  label(fr, "计量方式", labelLeft, 3195, labelWidth, "Label1(13)");
  at(Option1[0], 1140, 3180, 1400);
  at(Option1[1], 2685, 3180, 1400);
  label(fr, "初始抄见数  平时", labelLeft, 3600, 1560, "Label1(6)");
  at(Text1[5], 1680, 3585, 1245);
  label(fr, "谷时", 3000, 3600, 420, "Label1(11)");
  at(Text1[7], 3420, 3585, 1245);
  label(fr, "固定补贴数", labelLeft, 4095, 1170, "Label1(9)");
  at(Text1[6], 1260, 4080, 1365);
  at(Check1, 2805, 4080, 1600);
  label(fr, "每月单价测算方式", labelLeft, 4560, 1680, "Label1(16)");
  at(Combo5, 1785, 4545, 4545);
  label(fr, "倍率", labelLeft, 5055, labelWidth, "Label1(19)");
  at(Text1[12], 1020, 5040, 1335);
  label(fr, "器具状态", 2490, 5055, 900, "Label1(5)");
  at(Text1[9], 3405, 5040, 2910);
  label(fr, "停用日期", labelLeft, 5535, labelWidth, "Label1(15)");
  at(Text1[10], 1020, 5520, 2055);
  at(Command12, 2790, 5535, 255, 270);
  label(fr, "停用原因", labelLeft, 6000, labelWidth, "Label1(14)");
  at(Text1_11, 1020, 5985, 5295, 705);
  at(Command10, 240, 6885, 1800, 360);
  at(Command7, 2880, 6885, 1350, 360);
  at(Command8, 5220, 6885, 1200, 360);

  // The top-level meter list: a button at the right end of the parent field
  // that nothing shows, and its drop-down panel.
  Command13 = pickButton(fr, "Command13");
  at(Command13, 6075, 780, 255, 270);
  Command13->hide();
  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setAutoFillBackground(true);
  // Only the size counts here, 413 by 456 pixels. Command13_Click works out the position each time
  // the panel opens.
  at(Picture1, 0, 0, 6195, 6840);
  Label2 = label(Picture1, "上级表具", 90, 45, 2000, "Label2");
  Image2 = new QLabel(QStringLiteral("×"), Picture1);
  Image2->setObjectName("Image2");
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setCursor(Qt::PointingHandCursor);
  // The cross is a label too; eventFilter makes a press on it do the same as Command15.
  Image2->installEventFilter(this);
  at(Image2, 5655, 30, 465, 270);
  List2 = new QListWidget(Picture1);
  List2->setObjectName("List2");
  at(List2, 60, 375, 6030, 6045);
  Command14 = new QPushButton("确定", Picture1);
  Command14->setObjectName("Command14");
  at(Command14, 330, 6405, 1050, 360);
  Command15 = new QPushButton("关闭", Picture1);
  Command15->setObjectName("Command15");
  at(Command15, 4725, 6405, 1050, 360);
  Picture1->hide();
  on(Command13, &QToolButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command15, &QPushButton::clicked, this, [this](bool) { Command15_Click(); });
}

void 表具设置窗口::Command13_Click() {
  // The panel and its list exist in the second layout only.
  if (!Picture1) return;
  // Refilled at each opening, so the list matches the office and kind chosen at that moment.
  List2->clear();
  List2->addItems(顶层表具列表(数据库连接, 管理处代号(), Combo4->currentText()));
  // Under the parent field: right edges level, 10 twips below it.
  const QPoint field = Text2->mapTo(body(), QPoint(0, 0));
  // Text2 sits in the frame and the panel in the body, hence the mapping above. With the built
  // layout the field's right edge is at 409 + 68 + 356 = 833, so the panel starts at 833 - 413 =
  // 420; its top is 2 + 50 + 20 + 1 = 73.
  Picture1->move(field.x() + Text2->width() - Picture1->width(), field.y() + Text2->height() + 1);
  Picture1->show();
  Picture1->raise();
}

// The flag has the opposite sense to setVisible: true hides the parent's caption and field
// together.
void 表具设置窗口::显示上级表具(bool hide) {
  Label1_10->setVisible(!hide);
  Text2->setVisible(!hide);
}

void 表具设置窗口::Command15_Click() {
  if (Picture1) Picture1->hide();
}

// ------------------------------------------------------------ loading

void 表具设置窗口::Form_Load() {
  // Brings the window to its starting state: no metering option, no office, no meter, and the edit
  // buttons off. The offices come before the kinds, because loading the kinds already draws the
  // tree.
  窗体居中(*this);
  if (second_) {
    setPanelText(1, 当前姓名);
    setPanelText(3, 当前部门名称);
    setPanelText(5, 当前岗位名称);
  }
  // An exclusive radio button cannot be unchecked while it is the chosen one of its group.
  // Exclusivity is lifted on both, both are cleared, and then it is restored.
  Option1[0]->setAutoExclusive(false);
  Option1[1]->setAutoExclusive(false);
  Option1[0]->setChecked(false);
  Option1[1]->setChecked(false);
  Option1[0]->setAutoExclusive(true);
  Option1[1]->setAutoExclusive(true);
  Text2->clear();
  Text13->clear();
  MonthView1->setSelectedDate(Clock::today());
  // These stay off until there is something to act on: choosing an office enables Command1, and
  // showing a meter enables the rest.
  for (QPushButton* c : {Command1, Command2, Command4, Command7, Command8, Command10}) c->setEnabled(false);
  Command12->hide();
  Command6->hide();
  {
    // Adding the first entry makes a combo box select it, which would load a tree for an office
    // nobody chose. The block lasts until the index is back at -1.
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
      Combo1->addItem(o.列表文本());
    Combo1->setCurrentIndex(-1);
  }
  // Selects the first kind and runs Combo4_Click. As no office is chosen yet, the tree then holds
  // just its root.
  装入表具类型();
  Combo5->clear();
  // The order is part of the stored data: 保存 writes the index as 单价测算, so 0, 1 and 2 are these
  // entries and -1 is none chosen. showMeter uses the stored value as index again.
  Combo5->addItems({"不需要进行测算", "不计契约电费测算", "计契约电费测算"});
  Combo5->setCurrentIndex(-1);
  if (second_) {
    clearPanel();
    // Has to follow clearPanel, which empties this box along with the others.
    Text1[12]->setText("1");
  }
}

// Reloads the kinds by name and selects the first, whatever was selected before; Label4_Click puts
// the former choice back itself. With no kinds at all the tree and the attribute list stay
// untouched.
void 表具设置窗口::装入表具类型() {
  const QSignalBlocker block(Combo4);
  Combo4->clear();
  for (const 表具类型行& k : 读取表具类型(数据库连接, true)) Combo4->addItem(k.表具类型, k.ID);
  Combo4->setCurrentIndex(-1);
  if (Combo4->count() > 0) {
    Combo4->setCurrentIndex(0);
    // The combo box's signals are blocked here, so the handler is called by hand, and runs once.
    Combo4_Click();
  }
}

void 表具设置窗口::装入表具属性() {
  List1->clear();
  for (const 表具属性行& a : 读取表具属性(数据库连接, Combo4->currentText())) {
    // Each line starts with the attribute's number and a space. showMeter finds a meter's
    // attribute by that first part, and 保存 cuts it out again to store it.
    auto* item = new QListWidgetItem(a.显示(), List1);
    item->setData(Qt::UserRole, a.ID);
  }
}

// The tree is rebuilt first, with the new kind as its root text, then the attribute list, since
// attributes belong to a kind. A database failure in either ends in a message here.
void 表具设置窗口::Combo4_Click() {
  try {
    Command12->hide();
    Command6->hide();
    Command11->setText("查找");
    Combo1_Click();
    装入表具属性();
  } catch (...) {
    int number = 0;
    const QString text = currentExceptionText(&number);
    MsgBox("错误编号: " + QString::number(number) + " 错误描述: " + text, vbInformation, kTitle);
  }
}

// The office code is whatever stands before the first space of the list entry: "01 东区" gives "01".
// Without a chosen office the result is empty.
QString 表具设置窗口::管理处代号() const {
  if (Combo1->currentIndex() < 0) return {};
  return Combo1->currentText().section(' ', 0, 0);
}

// Rebuilds the tree for the chosen office and kind. It serves as the reload after a change of kind
// and after a save as well, so any item pointer held from before is dead once it returns.
void 表具设置窗口::Combo1_Click() {
  Command12->hide();
  Command6->hide();
  Command11->setText("查找");
  for (int i : {4, 8, 10}) Text1[size_t(i)]->clear();
  // Keeps the removal and filling of items from reaching the click and tick handlers while the
  // tree is half built.
  const QSignalBlocker block(TreeView1);
  TreeView1->clear();
  locate_ = 0;  // a position in the tree just removed names nothing
  auto* root = new QTreeWidgetItem(TreeView1);
  root->setText(0, Combo4->currentText());
  root->setData(0, kKeyRole, "Root");
  root->setIcon(0, 表具树图片(表具树::登记, 4));
  // Without an office the root stands alone and the buttons keep the state they had.
  if (Combo1->currentIndex() < 0) return;
  // The meters hang directly under the root whatever their level, in the order of level, then
  // number. The other methods rely on this flat shape: they walk the root's children and go no
  // deeper.
  for (const energy::表具节点& m : 读取表具树(数据库连接, 管理处代号(), Combo4->currentText())) {
    auto* n = new QTreeWidgetItem(root);
    n->setText(0, m.显示());
    n->setData(0, kKeyRole, "D" + m.电表编号);
    n->setData(0, kTagRole, m.类型 ? QString::number(*m.类型) : QString());
    n->setIcon(0, 表具树图片(表具树::登记, m.图片()));
  }
  root->setExpanded(true);
  // Tick boxes belong to the items, and these are new. If a parent adjustment is still on, they
  // have to be given again.
  if (second_ && Command10->text() == "取消调整") setChecksShown(true);
  Command1->setEnabled(true);
  Command1->setText(addCaption());
  Command2->setEnabled(false);
  Command4->setEnabled(false);
}

// Compares whole keys, so "12" does not find "120". Gives null when the number is not in the tree
// at present, for instance when it belongs to another office or kind.
QTreeWidgetItem* 表具设置窗口::表具节点(const QString& no) const {
  QTreeWidgetItem* root = TreeView1->topLevelItem(0);
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->data(0, kKeyRole).toString() == "D" + no) return root->child(i);
  return nullptr;
}

// ------------------------------------------------------------ the panel

void 表具设置窗口::setStatus(const QString& text) {
  if (second_) setPanelText(6, text);
  else setPanelText(0, text);
}

QString 表具设置窗口::状态信息() const { return panelText(second_ ? 6 : 0); }

QString 表具设置窗口::停用原因() const { return Text1_11->toPlainText(); }

// Empties texts only. The Tag properties, the metering option, the calculation method and the
// hidden check box keep their values, so a caller that needs those reset must do it itself.
void 表具设置窗口::clearPanel() {
  for (QLineEdit* box : Text1)
    if (box) box->clear();
  Text1_11->clear();
  Text2->clear();
}

// Clears the background of all nodes before painting the current one, so no record of the
// previously painted node is needed. Signals are blocked because each change of background would
// otherwise arrive in TreeView1_NodeCheck.
void 表具设置窗口::highlight() {
  QTreeWidgetItem* root = TreeView1->topLevelItem(0);
  if (!root) return;
  const QSignalBlocker block(TreeView1);
  root->setBackground(0, QBrush());
  for (int i = 0; i < root->childCount(); ++i) root->child(i)->setBackground(0, QBrush());
  if (QTreeWidgetItem* s = TreeView1->currentItem()) s->setBackground(0, kSelected);
}

void 表具设置窗口::showMeter(const 表具记录& r) {
  clearPanel();
  // Kept as the stored state, from which Command10_Click restores parent and level when an
  // adjustment is cancelled.
  shown_ = r;
  Text1[0]->setText(r.电表编号);
  Text1[1]->setText(r.器具名称);
  Text1[2]->setText(r.规格);
  // The row holds just the attribute's number, while the box shows the whole list line. A number
  // missing from the list leaves the box empty, and 保存 then asks for an attribute before it
  // writes.
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->text().section(' ', 0, 0) == r.属性) {
      Text1[3]->setText(List1->item(i)->text());
      break;
    }
  Text1[4]->setText(dateText(r.安装日期));
  Text1[5]->setText(r.初始数 ? numberText(*r.初始数) : QString());
  Text1[6]->setText(r.固定补贴数 ? r.固定补贴数->toString2() : QString());
  Check1->setChecked(r.按耗量.value_or(false));
  Text1[7]->setText(r.谷时初始数 ? numberText(*r.谷时初始数) : QString());
  Text1[8]->setText(dateText(r.启用日期));
  Text1[9]->setText(r.状态 ? "正在使用" : "停止使用");
  Text1[10]->setText(dateText(r.停用日期));
  Text1[10]->setReadOnly(true);
  Text1_11->setPlainText(r.停用原因);
  Text1[12]->setText(numberText(r.倍率));
  Text2->setText(r.对应总表);
  // The Tag carries the level that goes with the parent in this field: the meter's own stored
  // level here, the chosen parent's level + 1 after a pick in the first window.
  Text2->setProperty("Tag", r.类型 ? QString::number(*r.类型) : QString());
  if (second_) {
    // The second window keeps the stored level and parent of the meter shown
    // on its number and name boxes.
    Text1[0]->setProperty("Tag", r.类型 ? QString::number(*r.类型) : QString());
    Text1[1]->setProperty("Tag", r.对应总表);
  }
  // Only a top-level meter has a choice of metering; 计量方式值 gives 0/0 for a sub-meter.
  Option1[0]->setEnabled(r.对应总表.isEmpty());
  Option1[1]->setEnabled(r.对应总表.isEmpty());
  // Anything outside 0 to 2, or no value, selects no entry. That includes -1, which stands for no
  // method chosen.
  Combo5->setCurrentIndex(r.单价测算 && *r.单价测算 >= 0 && *r.单价测算 <= 2 ? *r.单价测算 : -1);
  if (r.分时电表.value_or(false)) Option1[1]->setChecked(true);
  else Option1[0]->setChecked(true);
  for (QPushButton* c : {Command2, Command4, Command7, Command8, Command10}) c->setEnabled(true);
  Command1->setText(addCaption());
  // The number identifies the row to update, so it is locked for a stored meter. Command1_Click
  // unlocks it for a new one.
  Text1[0]->setReadOnly(true);
}

// A click has two meanings. While adding or adjusting, in the first window, it picks the parent
// and leaves the rest of the panel alone; otherwise it loads the meter clicked, or empties the
// panel for the root. Other methods call it directly to reload the panel after a save, a search
// hit or a cancelled add.
void 表具设置窗口::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (!node || Combo1->currentIndex() < 0) return;
  Command12->hide();
  Command6->hide();
  if (Picture1) Picture1->hide();
  const QString key = node->data(0, kKeyRole).toString();
  if (adding_or_adjusting_) {
    // The second window chooses the parent by ticks; a click only moves the
    // highlight there.
    if (!second_) {
      if (key == "Root") {
        Text2->clear();
        Text2->setProperty("Tag", "1");
        setStatus("无上级表");
      } else {
        const QString parent = key.mid(1);
        const bool adding = Command1->text() == cancelAddCaption();
        const QString me = Text1[0]->text().trimmed();
        // The typed number is compared first, because a meter being added is passed to 上级表具检查 as
        // an empty number: it is not stored yet and so has nothing below it.
        QString why = parent == me ? QStringLiteral("上级表具号非法,请重新选择表具!")
                                   : 上级表具检查(数据库连接, adding ? QString() : me, parent);
        if (!why.isEmpty()) {
          // The field is emptied; the level in its tag stays.
          MsgBox(why, vbInformation, kTitle);
          Text2->clear();
          return;
        }
        Text2->setText(parent);
        const QString level = node->data(0, kTagRole).toString();
        // One level below the parent: a parent on level 2 gives "3", a parent without a level
        // counts as 1 and gives "2". The save works the level out again inside its transaction.
        Text2->setProperty("Tag", QString::number((level.isEmpty() ? 1 : level.toInt()) + 1));
        setStatus("上级表：" + node->text(0));
      }
    }
    highlight();
    return;
  }
  if (key == "Root") {
    setStatus("就绪");
    clearPanel();
    shown_.reset();
    Text2->setProperty("Tag", QString());
    if (second_) Text1[0]->setProperty("Tag", "0");
    for (QPushButton* c : {Command7, Command8, Command10, Command2, Command4}) c->setEnabled(false);
  } else {
    setStatus("就绪");
    // The row is read afresh at each click, since the node holds just key, level and caption and
    // another workstation may have changed the meter since the tree was filled.
    const std::optional<表具记录> r = 读取表具(数据库连接, key.mid(1));
    if (!r) {
      // Another workstation deleted it meanwhile.
      clearPanel();
      shown_.reset();
      for (QPushButton* c : {Command7, Command8, Command10, Command2, Command4}) c->setEnabled(false);
      setStatus("表具【" + key.mid(1) + "】已不存在，请重新选择");
    } else {
      showMeter(*r);
    }
  }
  highlight();
}

void 表具设置窗口::setChecksShown(bool shown) {
  QTreeWidgetItem* root = TreeView1->topLevelItem(0);
  if (!root) return;
  const QSignalBlocker block(TreeView1);
  auto set = [&](QTreeWidgetItem* n) {
    if (shown) {
      n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
      // All boxes start unticked, the present parent's included, and Text2 is not touched. A save
      // without any tick thus writes the parent already shown.
      n->setCheckState(0, Qt::Unchecked);
    } else {
      // An item shows a tick box as long as it holds a check state, so removing the flag alone
      // would not be enough; the state itself is cleared.
      n->setData(0, Qt::CheckStateRole, QVariant());
      n->setFlags(n->flags() & ~Qt::ItemIsUserCheckable);
    }
  };
  set(root);
  for (int i = 0; i < root->childCount(); ++i) set(root->child(i));
  TreeView1->setToolTip(shown ? "勾选根节点取消上级表具" : QString());
}

// Runs after a box has changed, so a refused tick has to be taken back rather than prevented.
void 表具设置窗口::TreeView1_NodeCheck(QTreeWidgetItem* node) {
  if (!second_ || checking_ || !node || Command10->text() != "取消调整") return;
  QTreeWidgetItem* root = TreeView1->topLevelItem(0);
  if (!root) return;
  const bool adding = Command1->text() == cancelAddCaption();
  const QString me = Text1[0]->text().trimmed();
  auto untick = [&](QTreeWidgetItem* n) {
    // Unticking fires itemChanged again and would re-enter this handler; checking_ makes that
    // inner call return at once.
    checking_ = true;
    n->setCheckState(0, Qt::Unchecked);
    checking_ = false;
  };
  if (node != root && node->checkState(0) == Qt::Checked) {
    const QString parent = node->data(0, kKeyRole).toString().mid(1);
    // One parent only, never the meter itself nor one below it.
    int ticked = 0;
    // The node just ticked is counted too, so a second parent gives 2 and is refused, and the
    // first tick stays.
    for (int i = 0; i < root->childCount(); ++i) ticked += root->child(i)->checkState(0) == Qt::Checked;
    QString why;
    if (ticked > 1) why = QStringLiteral("一个表具只能有一个上级表具，请只勾选一个表具！");
    else if (parent == me) why = QStringLiteral("上级表具号非法,请重新选择表具!");
    else why = 上级表具检查(数据库连接, adding ? QString() : me, parent);
    if (!why.isEmpty()) {
      untick(node);
      MsgBox(why, vbInformation, kTitle);
    }
  }
  // The field is derived from the ticks and not from the node that changed. With A ticked and B
  // refused it still reads A; unticking A empties it.
  QString parent;
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->checkState(0) == Qt::Checked) {
      parent = root->child(i)->data(0, kKeyRole).toString().mid(1);
      break;
    }
  Text2->setText(parent);
}

void 表具设置窗口::Check1_Click() {
  // A subsidy apportioned by consumption has no fixed amount.
  Text1[6]->setText("0");
}

void 表具设置窗口::List1_Click() {
  if (QListWidgetItem* item = List1->currentItem()) Text1[3]->setText(item->text());
  List1->hide();
}

// ------------------------------------------------------------ editing

void 表具设置窗口::Command1_Click() {
  // The button toggles between adding and cancelling, and its caption is the mode the other
  // methods test. Both calendar buttons appear; on cancelling, TreeView1_NodeClick below hides
  // them again.
  Command6->show();
  Command12->show();
  if (Command1->text() == cancelAddCaption()) {
    // Ends adding only: a parent adjustment begun meanwhile stays on.
    Command1->setText(addCaption());
    // Must be cleared before the node click below, which would otherwise pick a parent in the
    // first window instead of reloading the meter and dropping what was typed.
    adding_or_adjusting_ = false;
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) node = TreeView1->topLevelItem(0);
    if (node) {
      TreeView1->setCurrentItem(node);
      TreeView1->scrollToItem(node);
      TreeView1_NodeClick(node);
    }
    return;
  }
  Command1->setText(cancelAddCaption());
  setStatus(second_ ? "默认新增同级表具！" : "默认添加同级表具，如要修改上级表，请在表具列表中点击对应表具");
  if (!TreeView1->currentItem() && TreeView1->topLevelItem(0)) TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
  clearPanel();
  shown_.reset();
  Text2->setProperty("Tag", "1");
  Text1[12]->setText("1");
  Text1[0]->setReadOnly(false);
  Text1[4]->setText(dateText(Clock::today()));
  Text1[8]->setText(dateText(Clock::today()));
  Text1[9]->setText("正在使用");
  // The metering option, the calculation method and the hidden 按耗量 box
  // keep what the meter shown before held.
  Text1[0]->setFocus();
  Command2->setEnabled(true);
  Command4->setEnabled(false);
  // From here a tree click in the first window picks the parent of the new meter and no longer
  // loads a row.
  adding_or_adjusting_ = true;
}

// True means the number is taken and the user has been told. The query has no office or kind in
// it, as a number may occur once in the whole table. 保存表具 checks again inside its transaction, for
// a number taken in between.
bool 表具设置窗口::核对表具编号(const QString& no) {
  if (!数据库连接.exists("SELECT 1 FROM 电表设置 WHERE 电表编号 = ?", {no})) return false;
  MsgBox(second_ ? "【" + no + "】编号已经存在，请输入新的编号。" : "[" + no + "] 编号已经存在，请输入新的编号。",
         vbInformation, kTitle);
  return true;
}

// Turns whatever 保存 throws, its own type errors included, into a message and a status text. Panel
// and modes stay as they were, so the user can correct the input and save again.
void 表具设置窗口::Command2_Click() {
  if (second_) {
    const QString q = Command10->text() == "取消调整" ? "您确定要保存调整的上级表具吗？" : "您确定要保存表具信息吗？";
    if (MsgBox(q, vbQuestion | vbYesNo, kTitle) != vbYes) return;
  }
  try {
    保存();
  } catch (...) {
    // 保存 sets the wait cursor before it calls the database, and an exception skips the line that
    // resets it.
    setCursor(Qt::ArrowCursor);
    int number = 0;
    const QString text = currentExceptionText(&number);
    MsgBox("错误编号: " + QString::number(number) + " 错误描述:" + text, vbInformation, kTitle);
    setStatus("存在错误！");
  }
}

void 表具设置窗口::保存() {
  // Both modes are read once at the start, because the captions they come from are reset after the
  // write. They can be on together. The checks then run in turn, and the first that fails ends the
  // save before anything is written.
  const bool adding = Command1->text() == cancelAddCaption();
  const bool adjusting = Command10->text() == "取消调整";
  // The number is stored as typed less its trailing blanks.
  QString no = Text1[0]->text();
  while (no.endsWith(' ')) no.chop(1);
  // Blanks alone are refused, but leading blanks count: " 12 " is stored as " 12".
  if (no.trimmed().isEmpty()) {
    MsgBox("表具编号不能为空，请输入！", vbExclamation, kTitle);
    Text1[0]->setFocus();
    return;
  }
  // Asked for a new meter only; a stored meter's number is bound to exist.
  if (adding && 核对表具编号(no)) return;
  if (Text1[3]->text().isEmpty()) {
    MsgBox("请选择表具属性!", vbInformation, kTitle);
    return;
  }
  表具记录 r;
  struct DateBox { int index; const char* message; QDate* into; };
  // Ties each date box to its message and to the record field it fills. A field whose box is empty
  // keeps its null date.
  const DateBox dates[] = {{4, "安装日期设置非法，请重新设定！", &r.安装日期},
                           {8, "启用日期设置非法，请重新设定！", &r.启用日期},
                           {10, "停用日期设置非法，请重新设定！", &r.停用日期}};
  for (const DateBox& d : dates) {
    // Only an empty box means no date; blanks alone are no date either.
    const QString text = Text1[size_t(d.index)]->text();
    if (text.isEmpty()) continue;
    const std::optional<QDate> day = 日期值(text);
    if (!day) {
      MsgBox(QString::fromUtf8(d.message), vbInformation, kTitle);
      if (d.index == 4) Text1[4]->setFocus();
      return;
    }
    *d.into = *day;
  }
  // The first window reads empty text or 0 as 1; the second refuses both. A negative multiplier is
  // refused in either.
  const std::optional<Money> multiplier = 倍率值(Text1[12]->text(), second_);
  if (!multiplier) {
    MsgBox(second_ ? "倍率必须大于0，默认值为1 ！" : "倍率必须大于0，默认值为1 !", vbInformation, kTitle);
    Text1[12]->setFocus();
    return;
  }
  // A reading or subsidy that is not a number cannot be written into its
  // column: the save fails as a failed write does, with nothing written.
  struct NumberBox {
    int index;
    const char* column;
  };
  const NumberBox numbers[] = {{5, "初始数"}, {7, "谷时初始数"}, {6, "固定补贴数"}};
  // Indexed by box number, hence 13 slots of which 5, 6 and 7 are used. A slot left empty means an
  // empty box.
  std::array<std::optional<Money>, 13> value{};
  for (const NumberBox& n : numbers) {
    const QString text = Text1[size_t(n.index)]->text().trimmed();
    if (text.isEmpty()) continue;
    value[size_t(n.index)] = Money::parse(text);
    if (!value[size_t(n.index)])
      throw DbError("类型不匹配：" + QString::fromUtf8(n.column) + "不能取值“" + text + "”", "13", {}, false);
  }
  r.电表编号 = no;
  r.管理处 = 管理处代号();
  r.种类 = Combo4->currentText();
  r.属性 = Text1[3]->text().section(' ', 0, 0);
  r.器具名称 = Text1[1]->text().trimmed();
  r.规格 = Text1[2]->text().trimmed();
  // An empty reading is stored as 0, whereas an empty fixed subsidy stays without a value.
  r.初始数 = value[5].value_or(Money());
  r.谷时初始数 = value[7].value_or(Money());
  r.固定补贴数 = value[6];
  // The state is read back from the text shown. The literal must match the one that showMeter,
  // Command1_Click and MonthView1_DateClick put there, or a meter in use would be saved as
  // stopped.
  r.状态 = Text1[9]->text() == "正在使用";
  r.按耗量 = Check1->isChecked();
  r.对应总表 = Text2->text().trimmed();
  r.停用原因 = 停用原因().trimmed();
  r.倍率 = *multiplier;
  r.分时电表 = Option1[1]->isChecked();
  r.单价测算 = Combo5->currentIndex();
  // The text the mode box shows: the empty text, not NULL, when no mode is chosen.
  r.单价测算方式 = Combo5->currentIndex() < 0 ? QStringLiteral("") : Combo5->currentText();
  setCursor(Qt::WaitCursor);
  // The flags are positional: new meter, write the parent, write the method's text. With neither
  // mode on, the parent and level in the database stay, whatever Text2 shows.
  const 表具保存结果 done =
      保存表具(数据库连接, {r, adding, adding || adjusting, second_});
  setCursor(Qt::ArrowCursor);
  switch (done.结果) {
    // Reached when the number was taken after the earlier check, before the transaction got to it.
    case 表具保存结果::编号已存在:
      MsgBox(second_ ? "【" + no + "】编号已经存在，请输入新的编号。" : "[" + no + "] 编号已经存在，请输入新的编号。",
             vbInformation, kTitle);
      return;
    case 表具保存结果::表具不存在:
      // Another workstation deleted the row meanwhile: the update finds none.
      throw DbError("找不到表具【" + no + "】的记录，它可能已被删除", "3021", {}, false);
    case 表具保存结果::上级非法:
      MsgBox(done.说明, vbInformation, kTitle);
      return;
    case 表具保存结果::完成:
      break;
  }
  Text2->setProperty("Tag", QString::number(done.类型));
  if (second_ && adjusting) setChecksShown(false);
  // Flag and caption are reset before the reload. Otherwise Combo1_Click would give the new nodes
  // tick boxes in the second window, and the node click would pick a parent in the first instead
  // of showing the saved row.
  adding_or_adjusting_ = false;
  Command10->setText("调整上级表具");
  // The whole tree is reloaded, since a new parent can also move the levels of the meters below,
  // and with them their order and pictures.
  Combo1_Click();
  if (QTreeWidgetItem* node = 表具节点(no)) {
    TreeView1->setCurrentItem(node);
    TreeView1->scrollToItem(node);
    TreeView1_NodeClick(node);
  }
  Command1->setText(addCaption());
}

// Toggles the parent adjustment. The caption is the state that TreeView1_NodeCheck, Combo1_Click
// and 保存 test, so its text must stay identical in all of them. Nothing is written until the user
// saves.
void 表具设置窗口::Command10_Click() {
  if (Command10->text() == "调整上级表具") {
    Command10->setText("取消调整");
    adding_or_adjusting_ = true;
    if (second_) {
      setStatus("请在表具列表中勾选上级表具");
      setChecksShown(true);
    } else {
      setStatus("请在表具列表中单击其调整的上级表具");
    }
    return;
  }
  Command10->setText("调整上级表具");
  adding_or_adjusting_ = false;
  // The parent goes back to what is stored: a save after cancelling keeps it.
  Text2->setText(shown_ ? shown_->对应总表 : QString());
  // With no meter shown, or none that has a level, the level falls back to 1.
  Text2->setProperty("Tag", shown_ && shown_->类型 ? QString::number(*shown_->类型) : QString("1"));
  setStatus(QString());
  if (second_) setChecksShown(false);
}

void 表具设置窗口::Command4_Click() {
  const QString no = Text1[0]->text().trimmed();
  if (no.isEmpty()) return;
  const QString question = second_ ? "是否删除编号为【 " + no + "】的表具吗？" : "是否删除编号为【 " + no + "】的计量器具?";
  if (MsgBox(question, (second_ ? vbQuestion : vbInformation) | vbYesNo, kTitle) != vbYes) return;
  try {
    // An empty result means the meter is gone, whether deleted now or earlier; other text is the
    // reason for the refusal, and then the panel stays as it is.
    QString refused = 删除表具(数据库连接, no);
    // The second window replaces the sub-meter refusal by its own wording and recognises it by its
    // opening words. A change to that message in 删除表具 has to be repeated here.
    if (second_ && refused.startsWith("编号为【" + no + "】的计量器具有下级计量器具"))
      refused = "编号为【" + no + "】的表具有下级表，\r\n请先删除全部下级表具，然后再删除上级表具！";
    if (!refused.isEmpty()) {
      MsgBox(refused, vbInformation, kTitle);
      return;
    }
    // Deleting a tree item also takes it out of its tree, so no reload is needed.
    if (QTreeWidgetItem* node = 表具节点(no)) delete node;
    clearPanel();
    shown_.reset();
    Command2->setEnabled(false);
    Command4->setEnabled(false);
  } catch (...) {
    int number = 0;
    const QString text = currentExceptionText(&number);
    MsgBox("错误编号: " + QString::number(number) + " 错误描述: " + text, vbInformation, kTitle);
    setStatus("存在错误！");
  }
}

void 表具设置窗口::Command5_Click() { closeWindow(); }

// Only offers the calendar button. The meter becomes stopped on screen when a date is picked in
// MonthView1_DateClick, and in the database when it is saved.
void 表具设置窗口::Command7_Click() {
  Command12->show();
  Command12->raise();
}

// The counterpart of Command7_Click: picking a start date then sets the meter back in use.
void 表具设置窗口::Command8_Click() {
  Command6->show();
  Command6->raise();
  Text1[8]->setReadOnly(false);
}

// Opens or closes the attribute list below its box. Both are children of Frame1, so the box's
// geometry can be used without mapping.
void 表具设置窗口::Command3_Click() {
  const QRect box = Text1[3]->geometry();
  List1->setGeometry(box.left(), box.bottom() + 2, box.width(), 150);
  List1->setVisible(!List1->isVisible());
  List1->raise();
}

// Lines the calendar's right edge up with the button, below the box, or above it for the stop date
// low in the frame. For the installation date in the first window the right edge is 324 + 144 + 17
// = 485, so the calendar starts at 485 - 250 = 235; its top is 148 + 2 = 150. Negative positions
// are raised to 0.
void 表具设置窗口::placeCalendar(QToolButton* button, QLineEdit* box, bool upwards, const QString& tag) {
  const QPoint frame = Frame1->pos();
  const int right = frame.x() + button->x() + button->width();
  const int top = upwards ? frame.y() + box->y() - 1 - MonthView1->height() : frame.y() + box->geometry().bottom() + 2;
  MonthView1->move(std::max(0, right - MonthView1->width()), std::max(0, top));
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
  // The part after the dash is the Text1 index that the picked date goes to.
  calendarTag_ = tag;
}

void 表具设置窗口::Command9_Click() { placeCalendar(Command9, Text1[4], false, "1-4"); }

void 表具设置窗口::Command6_Click() {
  placeCalendar(Command6, Text1[8], false, "1-8");
  setStatus("请输入启用日期");
}

void 表具设置窗口::Command12_Click() {
  placeCalendar(Command12, Text1[10], true, "1-10");
  setStatus("请输入停用日期");
}

void 表具设置窗口::MonthView1_DateClick(const QDate& day) {
  // "1-10" gives 10. An empty tag gives 0, which matches no date box.
  const int index = calendarTag_.section('-', 1).toInt();
  if (index == 4 || index == 8 || index == 10) Text1[size_t(index)]->setText(dateText(day));
  // For a new meter the date is merely filled in. For a stored one it also switches the state, and
  // the opposite date is cleared so that a meter does not carry both.
  if (Command1->text() == addCaption()) {
    if (index == 10) {
      Text1[8]->clear();
      Text1[9]->setText("停止使用");
      if (停用原因().isEmpty()) MsgBox("请输入停用原因");
      // Hides the other calendar button, so the choice just made is not overturned by a second
      // date. The restart branch does the same with Command12.
      Command6->hide();
    } else if (index == 8) {
      Text1[10]->clear();
      Text1_11->clear();
      Text1[9]->setText("正在使用");
      Command12->hide();
    }
  }
  MonthView1->hide();
}

// ------------------------------------------------------------ locators

void 表具设置窗口::Command11_Click() {
  const QString keyword = Text3->text().trimmed();
  if (keyword.isEmpty()) {
    MsgBox("请输入定位条件！", vbInformation, kTitle);
    Text3->setFocus();
    return;
  }
  QList<QTreeWidgetItem*> nodes;
  if (QTreeWidgetItem* root = TreeView1->topLevelItem(0)) {
    // The root is searched too and is number 1. Positions are counted from 1 so that 0 in locate_
    // can mean no hit.
    nodes << root;
    for (int i = 0; i < root->childCount(); ++i) nodes << root->child(i);
  }
  // With hits at 3 and 7, the first click starts at 1 and stops at 3, the second starts at 4 and
  // stops at 7, and the third starts at 8, finds nothing and ends the search.
  const int from = Command11->text() == "查找" ? 1 : locate_ + 1;
  for (int i = from; i <= nodes.size(); ++i)
    if (nodes[i - 1]->text(0).contains(keyword)) {
      TreeView1->setCurrentItem(nodes[i - 1]);
      TreeView1->scrollToItem(nodes[i - 1]);
      Command11->setText("下一个");
      locate_ = i;
      // A hit counts as a click: it loads the meter or, while adding or adjusting in the first
      // window, picks it as the parent.
      TreeView1_NodeClick(nodes[i - 1]);
      return;
    }
  if (locate_ != 0) {
    for (QTreeWidgetItem* n : nodes)
      if (n->text(0).contains(keyword)) n->setBackground(0, QColor(255, 255, 255));
    // The tree may have shrunk since the hit, as a delete removes its node, so the position is
    // tested before use.
    if (locate_ <= nodes.size()) nodes[locate_ - 1]->setSelected(false);
    locate_ = 0;
    Command11->setText("查找");
    MsgBox("定位结束！", vbInformation, kTitle);
  } else {
    MsgBox("未能定位到您所查询的信息！", vbInformation, kTitle);
  }
  Text3->setFocus();
}

// Emptying the box and resetting the caption makes the next search begin at the top of the tree.
void 表具设置窗口::Text3_Click() {
  Text3->clear();
  Command11->setText("查找");
}


// ------------------------------------------------------------ kinds, attributes

void 表具设置窗口::Label4_Click() {
  // The kinds may have been renamed, added or deleted in the window opened here, so the former
  // choice is looked up again by name and not by position.
  const QString former = Combo4->currentText();
  windowRegistry().open("frm表具类型设置", OpenHow::Modal);
  装入表具类型();
  const int again = former.isEmpty() ? -1 : Combo4->findText(former, Qt::MatchExactly);
  // Index 0 needs no action, as 装入表具类型 has just selected and loaded it. A kind no longer found
  // gives -1, and the first kind stays.
  if (again > 0) Combo4->setCurrentIndex(again);
}

void 表具设置窗口::Label5_Click() {
  windowRegistry().open("frm表具属性设置", OpenHow::Modal);
  装入表具属性();
}

// A press on one of the labels is used up here. A press in Text3 goes on to the box after the
// handler, so that it still takes the focus and places the cursor.
bool 表具设置窗口::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == Label4) return runGuarded("Label4", [this] { Label4_Click(); }), true;
    if (watched == Label5) return runGuarded("Label5", [this] { Label5_Click(); }), true;
    if (watched == Text3) runGuarded("Text3", [this] { Text3_Click(); });
    if (watched == Image2) return Command15_Click(), true;
  }
  if (event->type() == QEvent::KeyPress && (watched == Text1[5] || watched == Text1[6] || watched == Text1[7])) {
    // Readings and the subsidy take digits and one decimal point.
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    // Keys without a single printable character, such as the arrows, pass. "12.5" can be typed,
    // while a second point or a minus sign is dropped. Only keys are filtered here; Money::parse
    // judges the finished text on saving.
    if (t.size() == 1 && t[0].isPrint()) {
      const bool digit = t[0] >= '0' && t[0] <= '9';
      const bool point = t[0] == '.' && !static_cast<QLineEdit*>(watched)->text().contains('.');
      if (!digit && !point) return true;
    }
    // A control character is a typed character too (Ctrl+V, Ctrl+X …):
    // dropped, except backspace, Tab, Enter and Escape.
    if (t.size() == 1 && t[0].unicode() < 0x20 && !QStringLiteral("\b\t\r\n\x1b").contains(t[0])) return true;
  }
  return ChildWindow::eventFilter(watched, event);
}

// The two concrete windows differ by name and layout flag; all their behaviour is in 表具设置窗口.
frm表具设置::frm表具设置() : 表具设置窗口("frm表具设置", false) {}

frm表具设置New::frm表具设置New() : 表具设置窗口("frm表具设置New", true) {}
