/*
 * Builds and drives the window in which a building's units are added, changed and deleted, with
 * equipment, status history and detail panels that share one place. Clicking a tree node sets what
 * the other handlers work from: the current unit id (0 for none) and the building id. The caption
 * of Command1 doubles as the mode: saving inserts while it reads 取消新增 and updates otherwise. The
 * equipment and detail grids are each edited through one floating line edit, and their lines stay
 * in the grid until a save button hands them on. The two tags must be set before the tree is
 * built.
 */
#include "property/unit_editor_window.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/error_message_and_centring.h"
#include "common/input_filters.h"
#include "common/session.h"
#include "property/property_common.h"
#include "property/unit_parts.h"
#include "property/unit_records.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace property;

namespace {
// The equipment list's columns.
constexpr int kSeq = 0, kNo = 1, kName = 2, kSpec = 3, kModel = 4, kQty = 5, kRemark = 6, kEquipId = 7;
// The detail list's columns.
constexpr int kDName = 1, kDValue = 2, kDRemark = 3, kDId = 4;
// The status list's columns.
constexpr int kSId = 5;

// The column each editable cell of the equipment and detail lists fills.
QString equipmentColumn(int col) {
  // The quantity and sequence columns fall to the default; the empty name tells 放置编辑框 that no
  // column length applies.
  switch (col) {
    case kNo: return "编号";
    case kName: return "名称";
    case kSpec: return "规格";
    case kModel: return "型号";
    case kRemark: return "备注";
    default: return {};
  }
}
QString detailColumn(int col) {
  switch (col) {
    case kDName: return "名称";
    case kDValue: return "大小";
    case kDRemark: return "备注";
    default: return {};
  }
}

QButtonGroup* groupOf(QRadioButton* b) { return b->group(); }

// The detail panel's handlers show a failure as "<number> <description>"
// under the program's name (导入模板: OK button only, the application title).
template <class F>
void 陷错(F handler, bool plainBox = false) {
  // Runs the handler and turns whatever it throws into a message box, so the exception does not
  // leave the slot. The text is fetched inside the catch block, because the exception is current
  // only there.
  try {
    handler();
  } catch (...) {
    int number = 0;
    const QString text = currentExceptionText(&number);
    const QString shown = errorBoxText("%1 %2", number, text);
    if (plainBox) MsgBox(shown);
    else MsgBox(shown, vbInformation, 程序名());
  }
}
}  // namespace

void 打开单元信息编辑(const QString& officeCode, const QString& scopeList) {
  auto* w = dynamic_cast<frm单元信息编辑*>(windowRegistry().get("frm单元信息编辑"));
  if (!w) return;
  // Both tags go in before the window is shown, since 建立树 reads them; an empty scope list leaves
  // the tree empty.
  w->TreeView1Tag = officeCode;
  w->Tag = scopeList;
  windowRegistry().show(w, OpenHow::Modal);
}

// Creates the controls at fixed pixel positions and connects their handlers; the tree is filled
// later, by Form_Load. The indexes of Text1 are used all over this code: 0 building, 1 unit name,
// 2 floor, 3 area, 4 set date, 5 cancel date, 7 owner. Slot 6 gets no line edit, because the
// remark is the separate Text1_6, so code that walks the slots must name them.
frm单元信息编辑::frm单元信息编辑(QWidget* parent) : ChildWindow("frm单元信息编辑", parent) {
  setCaption("单元信息编辑");
  // 微软雅黑, 9 points; where the workstation lacks that face the program's
  // own font stands in.
  QFont f = font();
  f.setFamilies({QStringLiteral("微软雅黑"), f.family()});
  f.setPointSize(9);
  setFont(f);
  QWidget* b = body();
  b->setFixedSize(730, 539);

  auto label = [&](int i, const QString& text, QRect r, QWidget* parent) {
    Label1[i] = new QLabel(text, parent);
    Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
    Label1[i]->setGeometry(r);
    return Label1[i];
  };
  // Makes one line edit in its slot. The event filter gives it select-on-focus, and Enter moves on
  // to the next field.
  auto edit = [&](int i, QRect r) {
    Text1[i] = new QLineEdit(b);
    Text1[i]->setObjectName(QString("Text1(%1)").arg(i));
    Text1[i]->setGeometry(r);
    Text1[i]->installEventFilter(this);
    on(Text1[i], &QLineEdit::returnPressed, this, [this](auto&&...) { focusNextChild(); });
    return Text1[i];
  };
  auto button = [](QWidget* parent, const QString& name, const QString& caption, QRect r) {
    auto* c = new QPushButton(caption, parent);
    c->setObjectName(name);
    c->setGeometry(r);
    return c;
  };

  label(0, "单元列表", QRect(2, 2, 120, 18), b);
  TreeView1 = new QTreeWidget(b);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(2, 21, 275, 517);

  label(1, "所处楼域", QRect(290, 6, 56, 22), b);
  edit(0, QRect(350, 6, 372, 22))->setReadOnly(true);
  auto* line = new QFrame(b);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(290, 33, 432, 3);

  label(2, "单元名", QRect(290, 42, 56, 22), b);
  edit(1, QRect(350, 42, 150, 22));
  label(3, "所处楼层", QRect(512, 42, 56, 22), b);
  edit(2, QRect(570, 42, 152, 22));

  label(11, "单元属性", QRect(290, 72, 56, 22), b);
  Frame2 = new QGroupBox(b);
  Frame2->setObjectName("Frame2");
  Frame2->setGeometry(350, 66, 372, 32);
  auto* group = new QButtonGroup(Frame2);
  for (int i = 0; i < 3; ++i) {
    Option1[i] = new QRadioButton(单元属性列表()[i], Frame2);
    Option1[i]->setObjectName(QString("Option1(%1)").arg(i));
    Option1[i]->setGeometry(8 + i * 92, 4, 90, 24);
    group->addButton(Option1[i], i);
    // toggled fires for the button switched off as well as the one switched on, so only the
    // checked one is passed on. It also fires when code sets the option, which Option1_Click has
    // to allow for.
    on(Option1[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) Option1_Click(i);
    });
  }

  label(4, "面    积", QRect(290, 102, 56, 22), b);
  edit(3, QRect(350, 102, 130, 22));
  label(5, "M", QRect(483, 104, 12, 18), b);
  QFont small = font();
  small.setPointSize(6);
  label(6, "2", QRect(495, 100, 8, 12), b)->setFont(small);
  label(8, "业主名称", QRect(512, 102, 56, 22), b);
  edit(7, QRect(570, 102, 152, 22))->setReadOnly(true);

  label(7, "设置日期", QRect(290, 130, 56, 22), b);
  edit(4, QRect(350, 130, 150, 22));
  Command13 = button(b, "Command13", "…", QRect(478, 131, 21, 20));
  // The button lies over the right end of Text1(4), which spans 350 to 500, and stays hidden until
  // that box gets the focus.
  Command13->hide();
  label(9, "取消日期", QRect(512, 130, 56, 22), b);
  edit(5, QRect(570, 130, 152, 22));

  label(10, "备    注", QRect(290, 158, 56, 22), b);
  Text1_6 = new QPlainTextEdit(b);
  Text1_6->setObjectName("Text1(6)");
  Text1_6->setGeometry(350, 158, 372, 38);
  Text1_6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_6->installEventFilter(this);

  Label2 = new QLabel("提醒：修改单元属性时请不要忘记修改设置日期", b);
  Label2->setObjectName("Label2");
  Label2->setGeometry(290, 200, 432, 18);
  Label2->setStyleSheet("color: rgb(192, 0, 0);");

  // The button row under the fields, each wide enough for its caption
  // ("新增单元" / "取消新增" on Command1).
  const int by = 223;
  Command1 = button(b, "Command1", "新增", QRect(290, by, 68, 24));
  Command2 = button(b, "Command2", "确定", QRect(366, by, 56, 24));
  Command3 = button(b, "Command3", "删除", QRect(430, by, 56, 24));
  Command11 = button(b, "Command11", "单元详细", QRect(494, by, 68, 24));
  Command7 = button(b, "Command7", "单元变更记录", QRect(570, by, 88, 24));
  Command6 = button(b, "Command6", "退出", QRect(666, by, 56, 24));

  // Equipment list.
  const QRect panel(283, 250, 447, 275);
  Frame1 = new QGroupBox("单元设施设备清单", b);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(panel);
  MSFlexGrid1 = new FlexGrid(Frame1);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setGeometry(6, 20, 435, 220);
  // The order of the headings must match kSeq to kRemark. The closing bar adds column 7
  // (kEquipId), where each line carries its record id.
  MSFlexGrid1->setFormatString("<序 |<编号    |<名称               |<规格     |<型号       |>数量 |备注         |");
  MSFlexGrid1->setFixedCols(1);
  Text2 = new QLineEdit(Frame1);
  Text2->setObjectName("Text2");
  Text2->hide();
  Text2->installEventFilter(this);
  Command4 = button(Frame1, "Command4", "保存清单", QRect(250, 246, 90, 24));
  Command5 = button(Frame1, "Command5", "删除设施设备", QRect(346, 246, 95, 24));

  // Status history.
  Frame3 = new QGroupBox("单元变更记录", b);
  Frame3->setObjectName("Frame3");
  Frame3->setGeometry(panel);
  Grid2 = new FlexGrid(Frame3);
  Grid2->setObjectName("Grid2");
  Grid2->setGeometry(6, 20, 435, 185);
  Grid2->setFormatString("<序 |<单元名称          |<单元状态    |<设置日期  |<终止日期  |ID");
  // The id column is needed by the save and delete handlers but not by the user, so it gets no
  // width.
  Grid2->setColWidth(kSId, 0);
  new QLabel("单元状态", Frame3);
  // last() finds the label made just above, as it is the frame's newest child; another label
  // created in between would be moved instead.
  Frame3->findChildren<QLabel*>().last()->setGeometry(6, 212, 56, 22);
  Combo1 = new QComboBox(Frame3);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(62, 212, 92, 22);
  (new QLabel("设置日期", Frame3))->setGeometry(160, 212, 56, 22);
  Text3 = new QLineEdit(Frame3);
  Text3->setObjectName("Text3");
  Text3->setGeometry(214, 212, 92, 22);
  (new QLabel("取消日期", Frame3))->setGeometry(312, 212, 56, 22);
  Text4 = new QLineEdit(Frame3);
  Text4->setObjectName("Text4");
  Text4->setGeometry(366, 212, 75, 22);
  Command9 = button(Frame3, "Command9", "保存", QRect(220, 244, 70, 24));
  Command8 = button(Frame3, "Command8", "删除", QRect(296, 244, 70, 24));
  Command10 = button(Frame3, "Command10", "关闭", QRect(372, 244, 70, 24));
  Frame3->hide();

  // Details.
  Frame4 = new QGroupBox("单元详细信息", b);
  Frame4->setObjectName("Frame4");
  Frame4->setGeometry(panel);
  MSFlexGrid2 = new FlexGrid(Frame4);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  MSFlexGrid2->setGeometry(6, 20, 435, 220);
  // As in the equipment list, the closing bar adds a column without a heading: column 4 (kDId),
  // from which saving and deleting read the record id.
  MSFlexGrid2->setFormatString("<序|<名称                        |<值                     |<备注        |");
  MSFlexGrid2->setFixedCols(1);
  MSFlexGrid2->setColWidth(kDId, 1);
  Text5 = new QLineEdit(Frame4);
  Text5->setObjectName("Text5");
  Text5->hide();
  Text5->installEventFilter(this);
  const QStringList captions = {"新增", "保存", "删除", "关闭", "保存为模板", "导入模板"};
  const QStringList names = {"Command12", "Command14", "Command15", "Command16", "Command17", "Command18"};
  std::array<QPushButton*, 6> detailButtons{};
  const int widths[] = {56, 56, 56, 56, 80, 68};
  // Each step adds the current button's width before i moves on, so the order in the loop header
  // matters. The left edges come out as 6, 72, 138, 204, 270 and 360.
  for (int i = 0, x = 6; i < 6; x += widths[i] + 10, ++i)
    detailButtons[i] = button(Frame4, names[i], captions[i], QRect(x, 246, widths[i], 24));
  Command12 = detailButtons[0];
  Command14 = detailButtons[1];
  Command15 = detailButtons[2];
  Command16 = detailButtons[3];
  Command17 = detailButtons[4];
  Command18 = detailButtons[5];
  Frame4->hide();

  MonthView1 = new QCalendarWidget(b);
  MonthView1->setObjectName("MonthView1");
  MonthView1->setGeometry(350, 152, 280, 190);
  MonthView1->hide();

  // Nothing can be added, saved or deleted until a tree node has been chosen; TreeView1_NodeClick
  // enables what fits the node.
  for (QPushButton* c : {Command1, Command2, Command3, Command4, Command5}) c->setEnabled(false);

  // Input bounds: names take at most their column's length, the area only
  // digits and one point.
  boundToColumn(Text1[1], "室表", "室");
  boundToColumn(Text1[2], "室表", "层次");
  设置数字小数输入过滤(Text1[3]);

  // Handlers.
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(Command1, &QPushButton::clicked, this, [this](auto&&...) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](auto&&...) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](auto&&...) { Command3_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](auto&&...) { closeWindow(); });
  on(Command13, &QPushButton::clicked, this, [this](auto&&...) { Command13_Click(); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
  // textChanged also fires when code fills the box, so loading a unit runs the floor proposal too.
  on(Text1[1], &QLineEdit::textChanged, this, [this](auto&&...) { Text1_Change(1); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this](auto&&...) { MSFlexGrid1_Click(); });
  // textEdited fires for typing only. Filling the editor from a cell therefore does not write back
  // to the grid.
  on(Text2, &QLineEdit::textEdited, this, [this](auto&&...) { Text2_Change(); });
  on(Text2, &QLineEdit::returnPressed, this, [this](auto&&...) { Text2_Enter(); });
  on(Command4, &QPushButton::clicked, this, [this](auto&&...) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](auto&&...) { Command5_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](auto&&...) { Command7_Click(); });
  on(Grid2, &FlexGrid::Click, this, [this](auto&&...) { Grid2_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](auto&&...) { Command9_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](auto&&...) { Command8_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](auto&&...) { Frame3->hide(); });
  on(Command11, &QPushButton::clicked, this, [this](auto&&...) { Command11_Click(); });
  // The detail panel's handlers run inside 陷错, which shows a failure as number and description;
  // import passes true for the plain box.
  on(Command12, &QPushButton::clicked, this, [this](auto&&...) { 陷错([this] { Command12_Click(); }); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this](auto&&...) { 陷错([this] { MSFlexGrid2_Click(); }); });
  on(Text5, &QLineEdit::returnPressed, this, [this](auto&&...) { 陷错([this] { Text5_Enter(); }); });
  on(Command14, &QPushButton::clicked, this, [this](auto&&...) { 陷错([this] { Command14_Click(); }); });
  on(Command15, &QPushButton::clicked, this, [this](auto&&...) { 陷错([this] { Command15_Click(); }); });
  on(Command16, &QPushButton::clicked, this, [this](auto&&...) { Frame4->hide(); });
  on(Command17, &QPushButton::clicked, this, [this](auto&&...) { Command17_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](auto&&...) { 陷错([this] { Command18_Click(); }, true); });
}

// Selects the whole text when a watched box gets the focus, the two in-cell editors included. It
// only observes: the event goes on to the base class.
bool frm单元信息编辑::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == Text1_6) QTimer::singleShot(0, Text1_6, [e = Text1_6] { e->selectAll(); });
    if (auto* e = qobject_cast<QLineEdit*>(watched)) {
      // The selection waits for the next turn of the event loop, because the mouse press that
      // brought the focus is handled afterwards and would clear it. With the box as context
      // object, the call is dropped if the box is gone by then.
      QTimer::singleShot(0, e, [e] { e->selectAll(); });
      if (e == Text1[4]) Command13->setVisible(true);
    }
  }
  return ChildWindow::eventFilter(watched, event);
}

// ---- loading and the tree ----------------------------------------------------------

void frm单元信息编辑::Form_Load() {
  窗体居中(*this);
  Frame1->move(283, 250);
  Frame4->move(283, 250);
  建立树();
}

// Rebuilds the tree from the scope in Tag. Nodes carry a key in their user data: "L" plus the
// building id or "D" plus the unit id. Clicks, lookups and saves depend on that form.
void frm单元信息编辑::建立树() {
  TreeView1->clear();
  if (Tag.isEmpty()) return;
  Frame2Tag.clear();
  const QIcon buildingIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon unitIcon = style()->standardIcon(QStyle::SP_FileIcon);
  QTreeWidgetItem* building = nullptr;
  qint64 lastBuilding = 0;
  // A new building node starts whenever the id differs from the row before, so the rows of one
  // building have to arrive together. Rows (1, 10), (1, 11), (2, 0) give L1 with D10 and D11, and
  // L2 without children.
  for (const 单元树行& r : 读取单元树(数据库连接, TreeView1Tag, Tag)) {
    // Buildings are told apart by their id, so two buildings with the same
    // address keep their own nodes.
    if (!building || r.L_ID != lastBuilding) {
      building = new QTreeWidgetItem(TreeView1, {r.楼宇地址});
      building->setData(0, Qt::UserRole, "L" + QString::number(r.L_ID));
      building->setIcon(0, buildingIcon);
      lastBuilding = r.L_ID;
    }
    // A unit id of 0 marks a building without units; the building still gets its node, so a first
    // unit can be added to it.
    if (r.S_ID != 0) {
      auto* unit = new QTreeWidgetItem(building, {r.室});
      unit->setData(0, Qt::UserRole, "D" + QString::number(r.S_ID));
      unit->setIcon(0, unitIcon);
    }
  }
}

QString frm单元信息编辑::节点键(const QTreeWidgetItem* node) {
  return node ? node->data(0, Qt::UserRole).toString() : QString();
}

// Walks the whole tree and returns the first node with the key, or null. Callers must allow for
// null.
QTreeWidgetItem* frm单元信息编辑::节点(const QString& key) const {
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
    if (节点键(*it) == key) return *it;
  return nullptr;
}

// Empties the unit's fields and makes no unit current. The building name and 所处楼ID stay, so a new
// unit lands in the building chosen last; the option buttons stay as well.
void frm单元信息编辑::ClearControl() {
  for (int i : {1, 2, 3, 5, 7}) Text1[i]->clear();
  Text1_6->clear();
  业主编号.clear();
  // The set date starts as today rather than empty, ready for a new unit.
  Text1[4]->setText(日期文本(Clock::today()));
  当前单元ID = 0;
}

void frm单元信息编辑::清空设备列表() {
  // One row is the heading alone. Row 0 in 编辑行 means that no cell is being edited, which works
  // because the heading is never editable.
  MSFlexGrid1->setRows(1);
  Text2->hide();
  编辑行 = 编辑列 = 0;
}

// Checks the option with the given caption, or clears them all for an empty one. A caption that
// matches none leaves the choice as it is.
void frm单元信息编辑::设置状态选项(const QString& caption) {
  QButtonGroup* g = groupOf(Option1[0]);
  if (caption.isEmpty()) {
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // while the buttons are cleared.
    g->setExclusive(false);
    for (QRadioButton* o : Option1) o->setChecked(false);
    g->setExclusive(true);
    return;
  }
  for (QRadioButton* o : Option1)
    if (o->text() == caption) o->setChecked(true);
}

QString frm单元信息编辑::选中状态() const {
  for (QRadioButton* o : Option1)
    if (o->isChecked()) return o->text();
  return {};
}

// Resets all panels and fields first and then fills them for the node. A building node puts the
// window into adding mode; a unit node loads the unit for changing.
void frm单元信息编辑::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  // Cleared before any option is touched: with an empty tag Option1_Click leaves the set date
  // alone.
  Frame2Tag.clear();
  清空设备列表();
  Frame3->hide();
  Frame4->hide();
  ClearControl();
  设置状态选项({});
  Text5->hide();

  const QString key = 节点键(node);
  if (key.startsWith('L')) {
    Command12->setText("新增");
    详细新增中 = false;
    Frame1->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    Command3->setEnabled(false);
    Command1->setEnabled(true);
    // This caption is what makes Command2 insert a unit instead of updating one.
    Command1->setText("取消新增");
    Command2->setEnabled(true);
    Text1[0]->setText(node->text(0));
    // Drops the letter of the key: "L12" gives 12.
    所处楼ID = key.mid(1).toLongLong();
    return;
  }
  if (QTreeWidgetItem* parent = node->parent()) {
    Text1[0]->setText(parent->text(0));
    所处楼ID = 节点键(parent).mid(1).toLongLong();
  }
  const auto u = 读取单元(数据库连接, key.mid(1).toLongLong(), Clock::today());
  // If the unit cannot be found, the fields stay cleared and 当前单元ID stays 0.
  if (!u) return;
  Text1[1]->setText(u->室);
  当前单元ID = u->S_ID;
  // Must come after the unit name. Setting the name lets Text1_Change propose a floor, and the
  // stored floor has to replace that proposal.
  Text1[2]->setText(u->层次);
  Text1[3]->setText(u->建筑面积 ? u->建筑面积->toPlainString() : QString());
  Text1[4]->setText(日期文本(u->开始日期));
  Text1[5]->setText(日期文本(u->结束日期));
  Text1_6->setPlainText(u->备注);
  Text1[7]->setText(u->业主姓名);
  业主编号 = u->业主编号;
  if (单元属性列表().contains(u->状态)) {
    // The option is set before the tag. The toggle it causes still finds the tag empty and so
    // keeps the set date filled in above; from then on the user's choices are compared with the
    // stored status.
    设置状态选项(u->状态);
    Frame2Tag = u->状态;
  }
  Command3->setEnabled(true);
  Command1->setEnabled(true);
  Command1->setText("新增单元");
  Command12->setText("新增");
  详细新增中 = false;
  Command2->setEnabled(true);
  // Reads by 当前单元ID, so it has to follow the assignment of that id above.
  填充设施设备();
  Frame1->setEnabled(true);
  Command4->setEnabled(true);
  Command5->setEnabled(false);
}

// Switches between adding and changing by the button's own caption, so the two texts here must
// match those set elsewhere. Both directions clear the fields and leave no unit current; after
// cancelling, saving is disabled until a node is clicked.
void frm单元信息编辑::Command1_Click() {
  if (Command1->text() == "新增单元") {
    Command1->setText("取消新增");
    ClearControl();
    清空设备列表();
    Text1[5]->setReadOnly(true);
    Text1[1]->setFocus();
    Command3->setEnabled(false);
    Command2->setEnabled(true);
    Frame1->setEnabled(false);
  } else if (Command1->text() == "取消新增") {
    Command1->setText("新增单元");
    ClearControl();
    清空设备列表();
    Text1[5]->setReadOnly(false);
    Command2->setEnabled(false);
  }
}

void frm单元信息编辑::Option1_Click(int index) {
  // An empty tag means that no stored status was loaded, so there is nothing to compare with.
  if (Frame2Tag.isEmpty()) return;
  // A status other than the stored one blanks the set date. Command2_Click refuses an empty date,
  // so the user has to give one for the change. Returning to the stored status does not bring the
  // old date back.
  if (Option1[index]->text() != Frame2Tag) Text1[4]->clear();
}

void frm单元信息编辑::Command13_Click() {
  const QRect r = Text1[4]->geometry();
  // Opens the calendar directly under the date box: top 130 plus height 22 gives 152.
  MonthView1->move(r.left(), r.top() + r.height());
  MonthView1->setSelectedDate(Clock::today());
  // The Text1 slot that MonthView1_DateClick fills.
  MonthView1Tag = 4;
  // A second press on the button closes the calendar again.
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
}

void frm单元信息编辑::MonthView1_DateClick(const QDate& d) {
  if (QLineEdit* e = Text1[MonthView1Tag]) e->setText(日期文本(d));
  MonthView1->hide();
}

void frm单元信息编辑::Text1_Change(int index) {
  if (index != 1) return;
  const QString name = Text1[1]->text();
  bool number = false;
  const double value = name.trimmed().toDouble(&number);
  // "inf" and "nan" read as numbers here, but are names, not numbers.
  if (!number || !std::isfinite(value)) return;
  // Proposes the floor from a numeric unit name: up to three characters give the first one, longer
  // names the first two. "302" gives "3" and "1203" gives "12", while "12-A" is no number and
  // leaves the floor alone.
  Text1[2]->setText(name.left(name.size() <= 3 ? 1 : 2));
}

// ---- save and delete ------------------------------------------------------------

void frm单元信息编辑::Command2_Click() {
  // The checks up to the date hold for both modes. After them the mode decides between inserting
  // under 所处楼ID and updating 当前单元ID.
  const QString mode = Command1->text();
  const QString 状态 = 选中状态();
  if (状态.isEmpty()) {
    MsgBox("尚未确定单元的属性，请选择单元属性！", vbInformation, "提示");
    return;
  }
  if (Text1[3]->text().trimmed().isEmpty()) {
    MsgBox("请输入单元面积！", vbInformation, "提示");
    return;
  }
  const 数值输入 area = 读取数值(Text1[3]->text(), "单元面积");
  // An empty value means the text could not be read as a number; 错误 then holds the message to
  // show.
  if (!area.值) {
    MsgBox(area.错误, vbInformation, "提示");
    return;
  }
  const QDate day = 解析日期(Text1[4]->text()).value_or(QDate());
  if (!day.isValid()) {
    MsgBox("请输入设置日期！", vbInformation, "提示");
    return;
  }
  // After a delete no unit is current: a change has nothing to write.
  if (mode != "取消新增" && 当前单元ID == 0) return;
  单元输入 u;
  u.L_ID = 所处楼ID;
  u.室 = Text1[1]->text();
  u.层次 = Text1[2]->text();
  u.建筑面积 = *area.值;
  u.设置日期 = day;
  u.备注 = Text1_6->toPlainText();
  // A remark the column cannot hold is said where its write would fail:
  // after the checks and the question, before anything is written.
  const auto remarkTooLong = [&] {
    const QString why = 超长提示(u.备注, "室表", "备注", "备注");
    if (why.isEmpty()) return false;
    MsgBox(why, vbInformation, "提示");
    return true;
  };
  // The owner's number is passed on only while an owner's name is shown. The name box is
  // read-only, so the two are filled and cleared together by code.
  u.业主编号 = Text1[7]->text().isEmpty() ? QString() : 业主编号;
  u.状态 = 状态;
  const QString building = Text1[0]->text();

  const QString taken = "在" + building + "已经存在" + u.室 + "编号的单元，请输入不同的单元编号";
  if (mode == "取消新增") {
    if (u.室.isEmpty()) {
      MsgBox("请输入单元名！");
      return;
    }
    if (MsgBox("确认该单元是" + building + "中的单元？", vbYesNo) != vbYes) return;
    if (u.层次.isEmpty()) {
      MsgBox("请输入层次！");
      return;
    }
    // The check here only chooses the message; the save checks again under
    // the unit lock, so two workstations never both add the number.
    if (新单元名重复(数据库连接, u.L_ID, u.室)) {
      MsgBox(taken);
      return;
    }
    if (remarkTooLong()) return;
    qint64 id = 0;
    try {
      // A refusal at this point means that the number was taken after the check above, so the same
      // message fits. Nothing in the window has been changed yet.
      id = 新增单元(数据库连接, u);
    } catch (const 单元写入拒绝&) {
      MsgBox(taken);
      return;
    }
    // The node is added by hand instead of rebuilding the tree, which keeps the open branches as
    // they are. Without a building node in the tree this step is skipped, though the unit is
    // already stored.
    if (QTreeWidgetItem* parent = 节点("L" + QString::number(u.L_ID))) {
      auto* unit = new QTreeWidgetItem(parent, {u.室});
      unit->setData(0, Qt::UserRole, "D" + QString::number(id));
      unit->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
      TreeView1->setCurrentItem(unit);
    }
    // setCurrentItem does not raise itemClicked, so TreeView1_NodeClick does not run. The lines
    // from here on bring the window into changing mode themselves.
    Command1->setText("新增单元");
    当前单元ID = id;
    Command3->setEnabled(true);
    Frame1->setEnabled(true);
    填充设施设备();
    Command4->setEnabled(true);
    Command5->setEnabled(true);
    return;
  }

  const QString otherTaken = "在" + building + "已经存在" + u.室 + "编号的其它单元，请输入不同的单元编号";
  // The unit's own id is passed along so that keeping its name unchanged does not count as a
  // duplicate.
  if (其它单元名重复(数据库连接, u.L_ID, u.室, 当前单元ID)) {
    MsgBox(otherTaken);
    return;
  }
  if (remarkTooLong()) return;
  try {
    修改单元(数据库连接, 当前单元ID, u);
  } catch (const 单元写入拒绝& e) {
    // The update has two kinds of refusal: the name was taken meanwhile, or the unit itself can no
    // longer be changed.
    MsgBox(e.why() == 单元写入拒绝::编号已存在 ? otherTaken : "该单元已经被拆分、合并或删除，请重新选择单元！");
    return;
  }
  if (QTreeWidgetItem* n = 节点("D" + QString::number(当前单元ID))) n->setText(0, u.室);
}

void frm单元信息编辑::Command3_Click() {
  if (当前单元ID == 0) return;
  // An empty reason means that deleting is allowed. Asking first spares the user a confirmation
  // that could only end in a refusal.
  const QString why = 单元删除阻止原因(数据库连接, 当前单元ID);
  if (!why.isEmpty()) {
    MsgBox(why);
    return;
  }
  if (MsgBox("确定要删除该单元吗？", vbYesNo + vbInformation, "删除提醒") != vbYes) return;
  // Checked again inside the deleting transaction: a contract line may have
  // been added meanwhile.
  if (const QString refused = 删除单元(数据库连接, 当前单元ID); !refused.isEmpty()) {
    MsgBox(refused);
    return;
  }
  MsgBox("单元已经删除！");
  // Deleting a tree item also takes it out of the tree, and deleting null does nothing if the node
  // is not found.
  delete 节点("D" + QString::number(当前单元ID));
  if (QTreeWidgetItem* b = 节点("L" + QString::number(所处楼ID))) TreeView1->setCurrentItem(b);
  // With id 0 a further delete, a change or the status history does nothing until another unit is
  // chosen.
  当前单元ID = 0;
}

// ---- equipment ------------------------------------------------------------------------

void frm单元信息编辑::填充设施设备() {
  // Read first: a read that fails leaves the list as it was.
  const std::vector<设备行> rows = 读取设施设备(数据库连接, 当前单元ID);
  MSFlexGrid1->setRedraw(false);
  MSFlexGrid1->setRows(1);
  int n = 0;
  for (const 设备行& r : rows)
    MSFlexGrid1->AddItem({QString::number(++n), r.编号, r.名称, r.规格, r.型号, r.数量, r.备注, QString::number(r.ID)});
  // The line marked ">" is the entry line for new equipment and always closes a freshly filled
  // list. Three records give five rows: the heading, three lines and the entry line.
  MSFlexGrid1->AddItem({">"});
  MSFlexGrid1->setRedraw(true);
  Text2->hide();
  编辑行 = 编辑列 = 0;
}

// Lays the shared editor over a cell and loads the cell's text. The caller sets the editing row
// and column, and must store the previous cell's text beforehand, because it is overwritten here.
void frm单元信息编辑::放置编辑框(FlexGrid* grid, QLineEdit* editor, int row, int col) {
  // The in-cell editor takes what the cell's column holds.
  editor->setMaxLength(32767);
  // The limit was reset just above because the editor still has that of the cell edited before. A
  // column without a name, such as the quantity, keeps the wide limit.
  if (grid == MSFlexGrid1 && !equipmentColumn(col).isEmpty()) boundToColumn(editor, "单元设施设备", equipmentColumn(col));
  if (grid == MSFlexGrid2 && !detailColumn(col).isEmpty()) boundToColumn(editor, "室详细", detailColumn(col));
  grid->setRow(row);
  grid->setCol(col);
  // Scrolling comes before the rectangle is read, since scrolling moves the cell.
  static_cast<QAbstractItemView*>(grid)->scrollTo(grid->model()->index(row, col));
  const QRect cell = grid->cellRect(row, col);
  // The editor is a child of the frame and not of the grid, so the cell's position is translated
  // into the frame's coordinates.
  const QPoint at = grid->mapTo(editor->parentWidget(), cell.topLeft());
  editor->setGeometry(QRect(at, cell.size()));
  editor->setText(grid->TextMatrix(row, col));
  editor->show();
  editor->raise();
  editor->setFocus();
}

// Closes the cell edited so far and opens the one clicked. The old text is stored and its line
// checked before the editor moves, so an incomplete line can hold the user back.
void frm单元信息编辑::MSFlexGrid1_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row(), col = g->Col();
  Text2->hide();
  if (编辑行 != 0 && g->Rows() > 1 && 编辑行 < g->Rows()) {
    g->setTextMatrix(编辑行, 编辑列, Text2->text());
    const bool hasNo = !g->TextMatrix(编辑行, kNo).isEmpty();
    // Once the last line has a number it is a real entry, so a fresh empty line goes under it.
    if (hasNo && 编辑行 == g->Rows() - 1) g->AddItem({});
    if (!hasNo) {
      // A line with a name, specification, model or quantity needs an equipment number; otherwise
      // the editor returns to the number cell and the click is dropped. A line with only a remark
      // passes.
      for (int c : {kName, kSpec, kModel, kQty})
        if (!g->TextMatrix(编辑行, c).isEmpty()) {
          MsgBox("请输入设备编号");
          编辑列 = kNo;
          放置编辑框(g, Text2, 编辑行, kNo);
          return;
        }
    }
  }
  // A click outside the editable columns just ends the editing.
  if (row < 1 || col < kNo || col > kRemark) {
    if (编辑行 != 0 && 编辑行 < g->Rows()) g->setTextMatrix(编辑行, kSeq, QString::number(编辑行));
    编辑行 = 编辑列 = 0;
    return;
  }
  // Puts the line number back where the ">" marked the line being edited.
  if (编辑行 != 0 && 编辑行 < g->Rows()) g->setTextMatrix(编辑行, kSeq, QString::number(编辑行));
  编辑行 = row;
  编辑列 = col;
  g->setTextMatrix(row, kSeq, ">");
  放置编辑框(g, Text2, row, col);
}

void frm单元信息编辑::Text2_Change() {
  // Each typed character goes into the grid at once, so saving the list also takes in the cell
  // still being edited.
  if (编辑行 != 0) MSFlexGrid1->setTextMatrix(MSFlexGrid1->Row(), MSFlexGrid1->Col(), Text2->text());
}

void frm单元信息编辑::Text2_Enter() {
  FlexGrid* g = MSFlexGrid1;
  if (编辑行 == 0) return;
  // Moves the grid's current cell one column on, for example from 名称 (2) to 规格 (3), and leaves
  // storing and checking to the click handler, which works from that cell.
  if (编辑列 < kRemark) {
    g->setRow(编辑行);
    g->setCol(编辑列 + 1);
  } else {
    // From 备注 to the 编号 cell of the last line as it stands now; the click
    // below may then add an entry line under it.
    g->setRow(g->Rows() - 1);
    g->setCol(kNo);
  }
  MSFlexGrid1_Click();
}

void frm单元信息编辑::Command4_Click() {
  FlexGrid* g = MSFlexGrid1;
  std::vector<设备行> lines;
  // Stops before the last row, which is the entry line and not yet a piece of equipment.
  for (int r = 1; r < g->Rows() - 1; ++r)
    lines.push_back({g->TextMatrix(r, kEquipId).toLongLong(), g->TextMatrix(r, kNo), g->TextMatrix(r, kName),
                     g->TextMatrix(r, kSpec), g->TextMatrix(r, kModel), g->TextMatrix(r, kQty),
                     g->TextMatrix(r, kRemark)});
  const QString why = 设施设备检查(lines);
  if (!why.isEmpty()) {
    MsgBox(why, vbInformation, "提示");
    return;
  }
  保存设施设备(数据库连接, 当前单元ID, lines);
  // Reads the list back, so lines just added get their record ids; until then theirs read as 0.
  填充设施设备();
}

void frm单元信息编辑::Command5_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row();
  if (row < 1 || row >= g->Rows()) return;
  if (MsgBox("确认删除编号 " + g->TextMatrix(row, kNo) + " 的设备?", vbYesNo) != vbYes) return;
  const qint64 id = g->TextMatrix(row, kEquipId).toLongLong();
  // Id 0 is a line that was never saved and exists only in the grid.
  if (id != 0) 删除设施设备(数据库连接, id);
  Text2->hide();
  编辑行 = 编辑列 = 0;
  // Only the heading and the deleted line were left, so the list starts again with a bare entry
  // line.
  if (g->Rows() <= 2) {
    g->setRows(1);
    g->AddItem({">"});
    return;
  }
  g->RemoveItem(row);
  // The numbers follow the row positions after a removal; the last line then gets its entry mark
  // back, which the renumbering overwrote.
  重排序号(g, 1);
  g->setTextMatrix(g->Rows() - 1, kSeq, ">");
}

void frm单元信息编辑::重排序号(FlexGrid* grid, int fromRow) {
  for (int r = fromRow; r < grid->Rows(); ++r) grid->setTextMatrix(r, 0, QString::number(r));
}

// ---- status history ------------------------------------------------------------------

void frm单元信息编辑::显示面板(QGroupBox* panel) {
  // The panels share the place of Frame1, so the one shown has to be raised above the others.
  // Closing it just hides it again.
  panel->setGeometry(Frame1->geometry());
  panel->show();
  panel->raise();
}

void frm单元信息编辑::Command7_Click() {
  if (当前单元ID == 0) return;
  Combo1->clear();
  Combo1->addItems(单元属性列表());
  // No status is preselected, and Command9_Click does nothing until one is chosen.
  Combo1->setCurrentIndex(-1);
  显示变更记录();
  显示面板(Frame3);
}

void frm单元信息编辑::显示变更记录() {
  // A read that fails keeps the lines shown.
  const std::vector<状态记录> rows = 读取变更记录(数据库连接, 当前单元ID);
  Grid2->setRedraw(false);
  Grid2->setRows(1);
  int n = 0;
  for (const 状态记录& r : rows)
    Grid2->AddItem({QString::number(++n), r.室, r.状态, 日期文本(r.设置日期), 日期文本(r.终止日期),
                    QString::number(r.ID)});
  // The empty last line has no id. Clicking it clears the inputs, and saving then adds a record.
  Grid2->AddItem({});
  Grid2->setColWidth(kSId, 0);
  Grid2->setRedraw(true);
  变更当前行 = 0;
}

void frm单元信息编辑::Grid2_Click() {
  const int row = Grid2->Row();
  if (row < 1) return;
  变更当前行 = row;
  if (!Grid2->TextMatrix(row, kSId).isEmpty()) {
    // Columns 2 to 4 hold status, set date and end date, in the order 显示变更记录 writes them.
    const int i = Combo1->findText(Grid2->TextMatrix(row, 2));
    if (i >= 0) Combo1->setCurrentIndex(i);
    Text3->setText(Grid2->TextMatrix(row, 3));
    Text4->setText(Grid2->TextMatrix(row, 4));
  } else {
    Combo1->setCurrentIndex(-1);
    Text3->clear();
    Text4->clear();
  }
}

void frm单元信息编辑::Command9_Click() {
  if (Combo1->currentIndex() < 0 || 当前单元ID == 0) return;
  const QDate from = 解析日期(Text3->text()).value_or(QDate());
  if (!from.isValid()) {
    MsgBox("请输入设置日期！");
    return;
  }
  // Blanks alone are no date: only an empty box leaves the row open.
  const QString toText = Text4->text();
  const QDate to = 解析日期(toText).value_or(QDate());
  if (!toText.isEmpty() && !to.isValid()) {
    MsgBox("终止日期格式不正确，请输入正确的终止日期！");
    return;
  }
  // The chosen row's id decides between change and insert. No chosen row, or the empty last line,
  // gives 0 and therefore a new record.
  const qint64 id = 变更当前行 > 0 && 变更当前行 < Grid2->Rows() ? Grid2->TextMatrix(变更当前行, kSId).toLongLong() : 0;
  if (id != 0) {
    修改状态记录(数据库连接, id, Combo1->currentText(), from, to);
    MsgBox("修改信息保存成功！");
  } else {
    新增状态记录(数据库连接, 当前单元ID, Combo1->currentText(), from, to);
    MsgBox("新增信息成功！");
  }
  // Reloading also resets 变更当前行 to 0, so a record has to be clicked again before it can be changed
  // or deleted.
  显示变更记录();
}

void frm单元信息编辑::Command8_Click() {
  if (变更当前行 < 1 || 变更当前行 >= Grid2->Rows()) return;
  const qint64 id = Grid2->TextMatrix(变更当前行, kSId).toLongLong();
  // The empty last line has no record behind it.
  if (id == 0) return;
  if (MsgBox("删除变更记录将会影响出租率，确定要删除变更记录吗？", vbYesNo + vbInformation, "提醒") != vbYes) return;
  删除状态记录(数据库连接, id);
  显示变更记录();
}

// ---- details -----------------------------------------------------------------------

void frm单元信息编辑::Command11_Click() {
  // The list is refreshed before the panel appears. Without a current unit the panel still opens,
  // with an empty list.
  显示单元详细();
  显示面板(Frame4);
}

void frm单元信息编辑::显示单元详细() {
  if (当前单元ID == 0) {
    // Without a unit the list has nothing to show.
    MSFlexGrid2->setRows(1);
    详细新增中 = false;
    Command12->setText("新增");
    return;
  }
  // Read first: a read that fails leaves the list as it was.
  const std::vector<详细行> rows = 读取单元详细(数据库连接, 当前单元ID);
  MSFlexGrid2->setRedraw(false);
  MSFlexGrid2->setRows(1);
  int n = 0;
  for (const 详细行& r : rows)
    MSFlexGrid2->AddItem({QString::number(++n), r.名称, r.大小, r.备注, QString::number(r.ID)});
  MSFlexGrid2->setColWidth(kDId, 1);
  MSFlexGrid2->setRedraw(true);
  详细编辑行 = 详细编辑列 = 0;
}

void frm单元信息编辑::Command12_Click() {
  FlexGrid* g = MSFlexGrid2;
  if (!详细新增中) {
    // The row count before adding equals the new line's index: a heading and two lines give 3,
    // which becomes its number.
    const int row = g->AddItem({QString::number(g->Rows())});
    // Scrolls back to the name column before the editor is placed on it.
    g->setLeftCol(1);
    详细编辑行 = row;
    详细编辑列 = kDName;
    放置编辑框(g, Text5, row, kDName);
    Command12->setText("取消新增");
    详细新增中 = true;
  } else {
    // The line being added is the last one, so cancelling takes away the last row.
    g->RemoveItem(g->Rows() - 1);
    Text5->hide();
    Command12->setText("新增");
    详细新增中 = false;
    详细编辑行 = 详细编辑列 = 0;
  }
}

// Opens the clicked cell for editing, provided it lies in the name, value or remark column.
void frm单元信息编辑::MSFlexGrid2_Click() {
  FlexGrid* g = MSFlexGrid2;
  const int row = g->Row(), col = g->Col();
  if (row < 1 || col < kDName || col > kDRemark) return;
  // Going to a line further up gives up the line being added. A click on the new line itself keeps
  // it.
  if (详细新增中 && row < g->Rows() - 1) {
    g->RemoveItem(g->Rows() - 1);
    Command12->setText("新增");
    详细新增中 = false;
  }
  详细编辑行 = row;
  详细编辑列 = col;
  放置编辑框(g, Text5, row, col);
}

void frm单元信息编辑::Text5_Enter() {
  FlexGrid* g = MSFlexGrid2;
  if (详细编辑行 < 1 || 详细编辑行 >= g->Rows()) return;
  const QString text = Text5->text();
  // Here the typed text reaches the grid on Enter, unlike in the equipment list, where each
  // keystroke does.
  g->setTextMatrix(详细编辑行, 详细编辑列, text);
  // The remark is the last editable column, so the editor closes instead of moving on.
  if (详细编辑列 == kDRemark) {
    Text5->hide();
    return;
  }
  // Column widths are in twips, so the text's pixels are converted and 90 added as margin. The
  // column only ever grows, and it does so before the editor is placed on the next cell.
  const int wide = Text5->fontMetrics().horizontalAdvance(text) * FlexGrid::kTwipsPerPixel + 90;
  if (wide > g->ColWidth(详细编辑列)) g->setColWidth(详细编辑列, wide);
  ++详细编辑列;
  放置编辑框(g, Text5, 详细编辑行, 详细编辑列);
}

void frm单元信息编辑::Command14_Click() {
  if (当前单元ID == 0) return;
  FlexGrid* g = MSFlexGrid2;
  std::vector<详细行> lines;
  // Runs through the last row, since this list has no closing entry line; a line still being added
  // is saved too.
  for (int r = 1; r < g->Rows(); ++r)
    lines.push_back({g->TextMatrix(r, kDId).toLongLong(), g->TextMatrix(r, kDName), g->TextMatrix(r, kDValue),
                     g->TextMatrix(r, kDRemark)});
  保存单元详细(数据库连接, 当前单元ID, lines);
  if (详细新增中) {
    Command12->setText("新增");
    详细新增中 = false;
  }
  Text5->hide();
  // Reading back gives the new lines their ids, as in the equipment list.
  显示单元详细();
}

void frm单元信息编辑::Command15_Click() {
  FlexGrid* g = MSFlexGrid2;
  const int row = g->Row();
  if (row < 1 || row >= g->Rows()) return;
  if (MsgBox("是否要删除" + g->TextMatrix(row, kDName) + "?", vbYesNo + vbExclamation) != vbYes) return;
  const qint64 id = g->TextMatrix(row, kDId).toLongLong();
  if (id != 0) 删除单元详细(数据库连接, id);
  // The deleted line is the one being added, so adding mode ends with it. Deleting another line
  // leaves the mode on.
  if (详细新增中 && row == g->Rows() - 1) {
    Command12->setText("新增");
    详细新增中 = false;
  }
  Text5->hide();
  详细编辑行 = 详细编辑列 = 0;
  if (g->Rows() <= 2) {
    g->setRows(1);
    return;
  }
  g->RemoveItem(row);
  重排序号(g, 1);
}

void frm单元信息编辑::Command17_Click() {
  if (MsgBox("确认要把当前的单元详细保存为模块？", vbYesNo) != vbYes) return;
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() <= 1) return;
  QStringList names;
  // A template holds only the names, not the values or remarks.
  for (int r = 1; r < g->Rows(); ++r) names << g->TextMatrix(r, kDName);
  if (!保存详细模板(详细模板路径(), names)) MsgBox("模板文件" + 详细模板路径() + "无法写入！", vbInformation, "提示");
}

void frm单元信息编辑::Command18_Click() {
  const QStringList names = 读取详细模板(详细模板路径());
  // An empty or unreadable template leaves the list as it is.
  if (names.isEmpty()) return;
  FlexGrid* g = MSFlexGrid2;
  g->setRows(1);
  int n = 0;
  // The lines get a number and a name only. Their id cell stays empty and reads as 0 like that of
  // an unsaved line, and nothing is stored until the list is saved.
  for (const QString& name : names) g->AddItem({QString::number(++n), name});
  Text5->hide();
  详细编辑行 = 详细编辑列 = 0;
}
