/*
 * Runs the window where an operator picks a scenario and an employee and then adds or removes that
 * employee's departments. The employee comes from the quick search grid or from the member panel,
 * and both end in 选择员工, which writes the user code and name into Text1 and fills the lists. From
 * then on Text1 carries the choice: the add and remove handlers cut the user code from its text
 * and treat a text without a blank as nobody chosen. While checking_ is set, tick changes made by
 * code are not passed down the tree again.
 */
#include "toolkit/ui/twips.h"
#include "common/department_grants_window.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/combo_click.h"

namespace {

constexpr int kTwips = twips::kPerPixel;
const QString kTitle = QStringLiteral("系统提示");
const QString kNoScenario = QStringLiteral("请选择授权部门应用场景！");

using twips::place;
QRect tw(int left, int top, int width, int height) { return twips::rect(left, top, width, height); }

// The text of a trapped error: "错误号: … 错误描述: …", or the description
// alone when the error has no number of its own.
QString errorText() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  return errorBoxText("错误号: %1 错误描述: %2", number, text);
}

// The message of a grant or removal that could not be written.
QString saveErrorText(const QString& what) {
  // Rethrows the exception being handled to sort it by type, so this may be called only from
  // within a catch block; with no exception in flight the bare throw ends the program.
  try {
    throw;
  } catch (const DbError& e) {
    if (e.isRetryable()) return "其他用户正在同时修改该员工的授权部门，本次" + what + "未能完成，请稍后再试！";
    return what + "未能完成：" + e.description();
  } catch (...) {
    return what + "未能完成：" + currentExceptionText();
  }
}

// Applies a grid format string: "|" separates columns, "^" centres and "<"
// left-aligns a column's cells, and the heading with its blanks gives the
// column's width. Headings are centred.
void applyFormat(FlexGrid* g, const QString& format) {
  const QStringList cols = format.split('|');
  // One row leaves just the heading; members and search hits are appended below it.
  g->setRows(1);
  g->setCols(int(cols.size()));
  for (int c = 0; c < cols.size(); ++c) {
    QString h = cols[c];
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
    if (h.startsWith('^')) { a = Qt::AlignCenter; h.remove(0, 1); }
    else if (h.startsWith('<')) { h.remove(0, 1); }
    else if (h.startsWith('>')) { a = Qt::AlignRight | Qt::AlignVCenter; h.remove(0, 1); }
    g->setColAlignment(c, a);
    g->setTextMatrix(0, c, h.trimmed());
    // The heading cell gets its own alignment, which would otherwise follow that of the column.
    g->setCellAlignment(0, c, FlexGrid::flexAlignCenterCenter);
    // Measured on the heading before trimming, as its trailing blanks set the width. The sum is in
    // pixels, 8 of them as margin, and is multiplied into twips for the grid.
    g->setColWidth(c, (g->fontMetrics().horizontalAdvance(h) + 8) * kTwips);
  }
}

// The two node pictures: a building for top-level departments, a folder for
// the lower ones.
QIcon nodePicture(int which) {
  QPixmap pix(16, 16);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  if (which == 0) {
    p.setPen(QColor(20, 60, 120));
    p.setBrush(QColor(60, 120, 190));
    p.drawRect(3, 2, 10, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // y takes 4, 7 and 10 and x takes 5, 8 and 11, which gives nine windows.
    for (int y = 4; y < 12; y += 3)
      for (int x = 5; x < 12; x += 3) p.drawRect(x, y, 1, 1);
  } else {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 90));
    QPainterPath path;
    path.moveTo(1, 4);
    path.lineTo(6, 4);
    path.lineTo(7, 6);
    path.lineTo(14, 6);
    path.lineTo(14, 13);
    path.lineTo(1, 13);
    path.closeSubpath();
    p.drawPath(path);
  }
  return QIcon(pix);
}

// The downward triangle of the member panel button.
QIcon trianglePicture() {
  QPixmap pix(9, 6);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(9, 0), QPoint(4, 5)}));
  return QIcon(pix);
}

// Visits a node before its children, in display order. The walk reads the child counts as it goes,
// so the callback may change nodes but must not add or remove them.
void forEachNode(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*)>& fn) {
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    fn(n);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
}

int nodeCount(QTreeWidget* tree) {
  int n = 0;
  forEachNode(tree, [&](QTreeWidgetItem*) { ++n; });
  return n;
}

}  // namespace

frm授权部门设置::frm授权部门设置(QWidget* parent) : ChildWindow("frm授权部门设置", parent) {
  setCaption("员工授权部门设置");
  // 9 points in the program's face: the places below are laid out for it.
  QFont f = font();
  f.setPointSize(9);
  setFont(f);
  QWidget* b = body();
  b->setFixedSize(13050 / kTwips, 8625 / kTwips);

  Label2 = place(new QLabel("授权部门应用场景", b), "Label2", tw(240, 105, 1440, 255));
  Combo1 = place(new QComboBox(b), "Combo1", tw(1725, 60, 2490, 345));
  Label1[1] = place(new QLabel("选择授权员工", b), "Label1(1)", tw(600, 540, 1080, 255));
  Text1 = place(new QLineEdit(b), "Text1", tw(1725, 495, 2505, 375));
  Command4 = place(new QPushButton(b), "Command4", tw(3930, 525, 270, 375));
  Command4->setIcon(trianglePicture());
  Command4->setFlat(true);
  Command7 = place(new QPushButton("快速查找", b), "Command7", tw(4230, 510, 1050, 345));
  Label1[2] = place(new QLabel("已授权处部门列表", b), "Label1(2)", tw(150, 885, 1440, 255));
  Check2 = place(new QCheckBox("全选", b), "Check2", tw(4980, 900, 750, 255));
  List2 = place(new QListWidget(b), "List2", tw(45, 1170, 5775, 6300));
  Label1[3] = place(new QLabel("人事系统已设置部门", b), "Label1(3)", tw(210, 7500, 1620, 255));
  List3 = place(new QListWidget(b), "List3", tw(45, 7770, 5775, 795));
  Command1 = place(new QPushButton("<< 添加", b), "Command1", tw(5955, 2145, 1095, 345));
  Command2 = place(new QPushButton("移除 >>", b), "Command2", tw(5955, 3435, 1095, 345));
  Command3 = place(new QPushButton("退出", b), "Command3", tw(5955, 7185, 1095, 345));
  Label1[0] = place(new QLabel("部门列表", b), "Label1(0)", tw(7335, 75, 720, 255));
  Check1 = place(new QCheckBox("全选", b), "Check1", tw(12090, 75, 720, 255));
  // The box and its caption a little closer, so that the caption is read
  // whole at the designed width.
  Check1->setStyleSheet("QCheckBox { spacing: 2px; }");
  TreeView2 = place(new QTreeWidget(b), "TreeView2", tw(7185, 345, 5775, 8205));

  // This grid and Picture1 lie over the lists and start hidden; their buttons move them below
  // Text1 and raise them when they are opened.
  MSFlexGrid2 = place(new FlexGrid(b), "MSFlexGrid2", tw(375, 2145, 4800, 1920));
  MSFlexGrid2->setToolTip("双击选中");
  MSFlexGrid2->hide();

  Picture1 = place(new QFrame(b), "Picture1", tw(1095, 1155, 4815, 7050));
  Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Without a filled background the controls underneath would show through the panel.
  Picture1->setAutoFillBackground(true);
  Picture1->hide();
  // Label3 and the controls after it are children of Picture1: their places count from the panel's
  // corner, and they appear and vanish with it.
  Label3 = place(new QLabel("选择部门", Picture1), "Label3", tw(90, 60, 720, 255));
  TreeView1 = place(new QTreeWidget(Picture1), "TreeView1", tw(45, 360, 4650, 3855));
  MSFlexGrid1 = place(new FlexGrid(Picture1), "MSFlexGrid1", tw(45, 4230, 4695, 2340));
  MSFlexGrid1->setToolTip("双击选中");
  Command5 = place(new QPushButton("确定", Picture1), "Command5", tw(285, 6630, 1005, 345));
  Command6 = place(new QPushButton("关闭", Picture1), "Command6", tw(3360, 6645, 1005, 345));

  for (QTreeWidget* t : {TreeView1, TreeView2}) {
    t->setHeaderHidden(true);
    t->setColumnCount(1);
  }
  图片[0] = nodePicture(0);
  图片[1] = nodePicture(1);

  // Status bar: 操作员, name, 部门, department, 岗位, post, an empty panel,
  // date and time.
  addStatusBarPanels({"操作员", "", "部门", "", "岗位", "", "", "{日期}", "{时间}"});

  // Choosing an entry empties the employee, also when it is the entry
  // already chosen.
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(Text1, &QLineEdit::returnPressed, this, [this] { Command7_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(TreeView2, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { TreeView2_NodeCheck(n); });
  // Row 0 is the heading. A double click there leaves the grid's current row as it was, and 选择员工
  // falls back to the first entry when that row is not a valid one.
  on(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
    if (r >= 1) MSFlexGrid1->setRow(r);
    MSFlexGrid1_DblClick();
  });
  on(MSFlexGrid2, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
    if (r >= 1) MSFlexGrid2->setRow(r);
    MSFlexGrid2_DblClick();
  });
}

void frm授权部门设置::Form_Load() {
  centreInMainWindow();
  // Panels 1, 3 and 5 are the blank ones after the captions 操作员, 部门 and 岗位.
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称);
  Text1->clear();
  List3->clear();
  applyFormat(MSFlexGrid2, "^序 |<工号          |<姓名            |<部门                        |");
  // The format ends in "|", which makes a fifth column without a heading. Its width of 0 hides the
  // department code that the search puts there.
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 1, 0);
  applyFormat(MSFlexGrid1, "^序 |<工号              |<姓名            |<岗位                  ");
  {
    // Adding the first entry to an empty combo box selects it. The signals are held meanwhile, and
    // the index is set back to -1 so that the operator has to choose a scenario himself.
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    for (const 授权应用场景& s : 授权应用场景列表()) Combo1->addItem(s.text());
    Combo1->setCurrentIndex(-1);
  }
  加载部门树();
}

// These two take apart the "code name" texts used throughout the window: "0101 a b" gives "0101"
// and "a b". Without a blank the whole text is the code and the name is empty.
QString frm授权部门设置::代号(const QString& text) { return text.section(' ', 0, 0); }
QString frm授权部门设置::名称(const QString& text) {
  const int blank = text.indexOf(' ');
  return blank < 0 ? QString() : text.mid(blank + 1);
}

// Walks the whole tree and gives the first node with the key, or null. Keys are "$" and the
// department code, as 添加节点 sets them.
QTreeWidgetItem* frm授权部门设置::node(QTreeWidget* tree, const QString& key) {
  QTreeWidgetItem* found = nullptr;
  forEachNode(tree, [&](QTreeWidgetItem* n) {
    if (!found && n->data(0, Qt::UserRole).toString() == key) found = n;
  });
  return found;
}

bool frm授权部门设置::场景已选择() {
  if (Combo1->currentIndex() >= 0) return true;
  MsgBox(kNoScenario, vbInformation, kTitle);
  Combo1->setFocus();
  return false;
}

授权应用场景 frm授权部门设置::当前场景() const { return 授权应用场景::fromText(Combo1->currentText()); }

void frm授权部门设置::设置操作按钮(bool enabled) {
  Command1->setEnabled(enabled);
  Command2->setEnabled(enabled);
}

void frm授权部门设置::放到Text1下方(QWidget* w) {
  w->move(Text1->x(), Text1->geometry().bottom() + 1 + 1);  // 15 twips below Text1
}

// Department trees ----------------------------------------------------------

QTreeWidgetItem* frm授权部门设置::添加节点(QTreeWidget* tree, const 部门信息& d, QTreeWidgetItem* parent) {
  const QString key = "$" + d.职能部门编号;
  // A key can be used once per tree: a department listed under a second
  // current parent (or in a loop of parents) stays where it was first added.
  if (node(tree, key)) return nullptr;
  auto* n = new QTreeWidgetItem;
  n->setText(0, d.职能部门编号 + " " + d.职能部门名称);
  n->setData(0, Qt::UserRole, key);
  n->setIcon(0, 图片[parent ? 1 : 0]);
  // Only TreeView2 is for ticking departments to grant; TreeView1 just chooses the department
  // whose members are listed.
  if (tree == TreeView2) {
    n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
    n->setCheckState(0, Qt::Unchecked);
  }
  if (parent) parent->addChild(n);
  else tree->addTopLevelItem(n);
  return n;
}

void frm授权部门设置::加载部门树() {
  // itemChanged reports changes to items in general, not just ticks by the user, so the tree is
  // filled with its signals held.
  const QSignalBlocker block(TreeView2);
  TreeView1->clear();
  TreeView2->clear();
  部门数组.clear();
  try {
    部门数组 = 读取部门数组(数据库连接);
  } catch (...) {
    MsgBox(errorText(), vbInformation, kTitle);
    return;
  }
  for (const 部门信息& d : 部门数组) {
    // Only departments without a parent start a branch; the rest are reached through their
    // parents, so one whose parent is not in the array does not appear.
    if (!d.上级部门编号.isEmpty()) continue;
    // Both results are stored before they are combined: with the calls written inside the ||, a
    // success in TreeView1 would skip TreeView2.
    const bool added1 = 添加节点(TreeView1, d, nullptr) != nullptr;
    const bool added2 = 添加节点(TreeView2, d, nullptr) != nullptr;
    if (added1 || added2) 添加下级部门(d.职能部门编号);
  }
  for (QTreeWidget* t : {TreeView1, TreeView2})
    if (nodeCount(t) > 1) t->topLevelItem(0)->setExpanded(true);
}

void frm授权部门设置::添加下级部门(const QString& code) {
  for (const 部门信息& d : 部门数组) {
    if (d.上级部门编号 != code) continue;
    bool added = false;
    for (QTreeWidget* t : {TreeView1, TreeView2})
      if (QTreeWidgetItem* parent = node(t, "$" + code)) added = 添加节点(t, d, parent) != nullptr || added;
    // Goes deeper only after a node was really added, which ends loops of parents. With A under
    // both R and B, and B under A, the walk goes R, A, B and stops at the second A.
    if (added) 添加下级部门(d.职能部门编号);
  }
}

void frm授权部门设置::加载可授权部门树() {
  const QSignalBlocker block(TreeView2);
  TreeView2->clear();
  QStringList own;
  // List3 must already show this employee's departments, which is why 选择员工 calls 显示员工岗位部门 first.
  for (int i = 0; i < List3->count(); ++i) own << 代号(List3->item(i)->text());
  // Replaces the array that 添加可授权下级部门 walks. A department left out here is no node to hang others
  // on, so its lower departments appear only if they have another parent in the tree.
  部门数组 = 读取部门数组(数据库连接, own);
  for (const 部门信息& d : 部门数组) {
    if (!d.上级部门编号.isEmpty()) continue;
    if (添加节点(TreeView2, d, nullptr)) 添加可授权下级部门(d.职能部门编号);
  }
  if (nodeCount(TreeView2) > 1) TreeView2->topLevelItem(0)->setExpanded(true);
}

void frm授权部门设置::添加可授权下级部门(const QString& code) {
  for (const 部门信息& d : 部门数组) {
    if (d.上级部门编号 != code) continue;
    if (QTreeWidgetItem* parent = node(TreeView2, "$" + code))
      if (添加节点(TreeView2, d, parent)) 添加可授权下级部门(d.职能部门编号);
  }
}

// Lists ---------------------------------------------------------------------

void frm授权部门设置::显示部门员工(const QString& code) {
  // Read before the grid is emptied, so a failing query leaves the earlier members on show. The
  // two list fillers below keep the same order.
  const std::vector<部门员工信息> rows = 读取部门员工(数据库连接, code);
  MSFlexGrid1->setRows(1);
  int n = 0;
  for (const 部门员工信息& r : rows) MSFlexGrid1->AddItem({QString::number(++n), r.工号, r.姓名, r.岗位名称});
  if (MSFlexGrid1->Rows() > 1) {
    // Selecting the first member lets Command5 work at once, without a click in the grid.
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->selectRow(1);
  }
}

void frm授权部门设置::显示员工岗位部门(const QString& userCode) {
  const std::vector<部门代号名称> rows = 读取员工岗位部门(数据库连接, userCode);
  List3->clear();
  if (rows.empty()) {
    MsgBox("员工【" + Text1->text() + "】没有岗位，不能授权部门！", vbOKOnly);
    // An employee without a post can be given nothing, so adding and removing are switched off.
    // This has to come after 选择员工 has switched them on.
    设置操作按钮(false);
    return;
  }
  for (const 部门代号名称& r : rows) List3->addItem(r.text());
}

void frm授权部门设置::显示已授权部门(const QString& userCode) {
  // Only grants of the chosen scenario are listed, while 写入授权部门 also skips departments held under
  // the other one; a ticked department may therefore be skipped without appearing here.
  const std::vector<部门代号名称> rows = 读取已授权部门(数据库连接, userCode, 当前场景().编号);
  List2->clear();
  for (const 部门代号名称& r : rows) {
    auto* it = new QListWidgetItem(r.text(), List2);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  if (List2->count() > 0) List2->setCurrentRow(0);
}

// Handlers ------------------------------------------------------------------

void frm授权部门设置::Combo1_Click() { Text1->clear(); }

void frm授权部门设置::Command7_Click() {
  if (!场景已选择()) return;
  if (Text1->text().isEmpty()) return;
  Picture1->hide();
  List3->clear();
  const std::vector<员工查找结果> rows = 查找员工(数据库连接, Text1->text());
  MSFlexGrid2->setRows(1);
  int n = 0;
  for (const 员工查找结果& r : rows)
    MSFlexGrid2->AddItem({QString::number(++n), r.工号, r.姓名, r.职能部门名称, r.职能部门编号});
  if (rows.empty()) {
    MsgBox("无此员工姓名或工号!", vbInformation, kTitle);
    Text1->clear();
    List2->clear();
    Text1->setFocus();
    return;
  }
  放到Text1下方(MSFlexGrid2);
  // Works as a toggle: a successful search while the grid is open closes it again.
  MSFlexGrid2->setVisible(!MSFlexGrid2->isVisible());
  MSFlexGrid2->raise();
  // Adding and removing rest while the hits are open, since the employee is not settled until one
  // is chosen or the grid is closed.
  设置操作按钮(!MSFlexGrid2->isVisible());
}

void frm授权部门设置::Command4_Click() {
  if (!场景已选择()) return;
  // Off while the panel is open; closing it here, with Command6 or by choosing a member switches
  // the buttons on again.
  设置操作按钮(false);
  放到Text1下方(Picture1);
  Picture1->setVisible(!Picture1->isVisible());
  Picture1->raise();
  if (!Picture1->isVisible()) 设置操作按钮(true);
}

void frm授权部门设置::Command6_Click() {
  Picture1->hide();
  设置操作按钮(true);
}

void frm授权部门设置::TreeView1_NodeClick(QTreeWidgetItem* n) {
  if (!n) return;
  try {
    显示部门员工(代号(n->text(0)));
  } catch (...) {
    MsgBox(errorText(), vbInformation, kTitle);
  }
  // The system colour of window backgrounds (the white of a text box).
  const QColor back = TreeView1->palette().color(QPalette::Base);
  // All nodes are reset before the clicked one is coloured, so just one stays marked. This runs
  // even when the members could not be read.
  forEachNode(TreeView1, [&](QTreeWidgetItem* x) { x->setBackground(0, back); });
  n->setBackground(0, QColor(0, 192, 192));
}

void frm授权部门设置::选择员工(FlexGrid* grid, int row) {
  if (grid->Rows() <= 1) return;
  // Without a usable current row the first entry below the heading is taken.
  if (row < 1 || row >= grid->Rows()) row = 1;
  // Both grids hold the user code in column 1 and the name in column 2, so one method serves them;
  // a change to either layout has to keep this.
  const QString userCode = grid->TextMatrix(row, 1);
  // The blank is what the add and remove handlers look for to tell a chosen employee from typed
  // text.
  Text1->setText(userCode + " " + grid->TextMatrix(row, 2));
  // Comes before the lists are filled, because 显示员工岗位部门 may switch the buttons off again.
  设置操作按钮(true);
  显示已授权部门(userCode);
  显示员工岗位部门(userCode);
  // List3 is empty when the employee has no post; the tree then stays as it was.
  if (List3->count() > 0) {
    TreeView2->clear();
    加载可授权部门树();
  }
  // MSFlexGrid1 sits inside Picture1, so for a member the whole panel is closed.
  if (grid == MSFlexGrid2) MSFlexGrid2->hide();
  else Picture1->hide();
}

void frm授权部门设置::MSFlexGrid1_DblClick() { 选择员工(MSFlexGrid1, MSFlexGrid1->Row()); }
void frm授权部门设置::MSFlexGrid2_DblClick() { 选择员工(MSFlexGrid2, MSFlexGrid2->Row()); }
void frm授权部门设置::Command5_Click() { MSFlexGrid1_DblClick(); }

// Ticks pass downwards only: unticking a lower department leaves the tick of the one above it.
void frm授权部门设置::勾选下级节点(QTreeWidgetItem* n) {
  for (int i = 0; i < n->childCount(); ++i) {
    QTreeWidgetItem* c = n->child(i);
    c->setCheckState(0, n->checkState(0));
    if (c->childCount() > 0) 勾选下级节点(c);
  }
}

void frm授权部门设置::TreeView2_NodeCheck(QTreeWidgetItem* n) {
  // Each setCheckState below raises itemChanged and comes back here; checking_ ends those calls at
  // once, since 勾选下级节点 already covers the whole branch. A node without children has nothing to
  // pass on.
  if (checking_ || !n || n->childCount() == 0) return;
  checking_ = true;
  勾选下级节点(n);
  checking_ = false;
}

void frm授权部门设置::Check1_Click() {
  const Qt::CheckState s = Check1->isChecked() ? Qt::Checked : Qt::Unchecked;
  // Each node is set directly, so the spreading in TreeView2_NodeCheck is held off for the run.
  checking_ = true;
  forEachNode(TreeView2, [&](QTreeWidgetItem* n) { n->setCheckState(0, s); });
  checking_ = false;
}

void frm授权部门设置::Check2_Click() {
  if (List2->count() == 0) {
    // Clearing the tick raises toggled and enters this handler once more; the second call finds
    // the box already clear, raises nothing and returns.
    Check2->setChecked(false);
    return;
  }
  const Qt::CheckState s = Check2->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < List2->count(); ++i) List2->item(i)->setCheckState(s);
}

void frm授权部门设置::Command1_Click() {
  if (!场景已选择()) return;
  if (Text1->text().trimmed().isEmpty()) {
    MsgBox("请选择授权员工！", vbInformation, kTitle);
    Text1->setFocus();
    return;
  }
  std::vector<部门代号名称> leaves;
  bool anyTicked = false;
  forEachNode(TreeView2, [&](QTreeWidgetItem* n) {
    if (n->checkState(0) != Qt::Checked) return;
    anyTicked = true;
    // Only the lowest departments are granted: a ticked parent with the ticked children 0101 and
    // 0102 gives two grants and none for itself. A ticked parent whose children are all unticked
    // counts as a tick but leaves the list empty, and nothing is written.
    if (n->childCount() == 0) leaves.push_back({代号(n->text(0)), 名称(n->text(0))});
  });
  if (!anyTicked) {
    MsgBox("请勾选要授权的部门！", vbInformation, kTitle);
    return;
  }
  // Text typed by hand without a blank did not come from 选择员工, so it is cleared together with the
  // grants on show.
  if (!Text1->text().contains(' ')) {
    Text1->clear();
    List2->clear();
    return;
  }
  const QString userCode = 代号(Text1->text());
  try {
    写入授权部门(数据库连接, userCode, leaves, 当前场景(), 当前工号);
  } catch (...) {
    MsgBox(saveErrorText("授权"), vbExclamation, kTitle);
  }
  // Read again after success and failure alike, so the list shows what the database holds.
  显示已授权部门(userCode);
}

void frm授权部门设置::Command2_Click() {
  QStringList codes;
  for (int i = 0; i < List2->count(); ++i)
    if (List2->item(i)->checkState() == Qt::Checked) codes << 代号(List2->item(i)->text());
  if (codes.isEmpty()) {
    MsgBox("请勾选要移除的部门！", vbInformation, kTitle);
    return;
  }
  if (MsgBox("确认要移除勾选的已授权部门吗？", vbQuestion | vbYesNo, kTitle) == vbNo) return;
  // Choosing another scenario empties Text1 while List2 still shows the grants of the earlier one;
  // this stops those codes from being removed under the new scenario.
  if (Text1->text().trimmed().isEmpty()) {
    MsgBox("请选择员工！", vbInformation, kTitle);
    Text1->setFocus();
    return;
  }
  if (!Text1->text().contains(' ')) {
    Text1->clear();
    List2->clear();
    return;
  }
  const QString userCode = 代号(Text1->text());
  try {
    // Limited to the chosen scenario, the one 显示已授权部门 lists.
    移除授权部门(数据库连接, userCode, codes, 当前场景().编号);
  } catch (...) {
    MsgBox(saveErrorText("移除"), vbExclamation, kTitle);
  }
  显示已授权部门(userCode);
}

void frm授权部门设置::Command3_Click() { closeWindow(); }
