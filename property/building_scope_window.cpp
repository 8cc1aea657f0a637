/*
 * Lets the user pick an employee in the left tree and replaces that employee's stored buildings
 * with the ones ticked in the middle tree. Clicking a department loads its posts on first use;
 * clicking a post remembers its employee in 工号_ and 姓名_ and lists the stored rows in the grid.
 * Saving reads the ticks and those two fields, then repeats the click on the current node to
 * refresh the grid. The first character of a node's key tells its kind, the rest is its code or
 * ID.
 */
#include "property/building_scope_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>

#include "common/session.h"
#include "common/error_message_and_centring.h"
#include "property/building_register.h"
#include "property/building_scope.h"
#include "property/office_building_tree.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/clock/clock.h"

using namespace property;

namespace {

constexpr int kKeyRole = Qt::UserRole;  // the key, as the office tree keeps it
// Non-empty on a department whose posts are already in the tree. The two roles below are filled on
// post nodes only.
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kCodeRole = Qt::UserRole + 3;
constexpr int kNameRole = Qt::UserRole + 4;

QIcon image(int n) {
  // ImageList1 / ImageList2: 1 a folder (department, office), 2 a leaf (post, building).
  return QApplication::style()->standardIcon(n == 1 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text,
                         int picture) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  item->setText(0, text);
  item->setData(0, kKeyRole, key);
  item->setIcon(0, image(picture));
  return item;
}

}  // namespace

Frm楼域范围设置::Frm楼域范围设置() : ChildWindow("Frm楼域范围设置") {
  setCaption("楼域范围设置");
  QWidget* b = body();
  const char* titles[3] = {"人员选择", "区域及楼域信息", "管理人员对应楼域"};
  for (int i = 0; i < 3; ++i) {
    Label2[size_t(i)] = new QLabel(titles[i], b);
    Label2[size_t(i)]->setObjectName(QString("Label2(%1)").arg(i));
  }
  TreeView2 = new QTreeWidget(b);
  TreeView2->setObjectName("TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView1 = new QTreeWidget(b);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  // Names are shown whole: a name wider than its pane scrolls, never ends in "…".
  for (QTreeWidget* tree : {TreeView2, TreeView1}) {
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With a single column, stretching the last section would override the content width set
    // above.
    tree->header()->setStretchLastSection(false);
  }
  Check1 = new QCheckBox("全选 ", b);
  Check1->setObjectName("Check1");
  MSFlexGrid1 = new FlexGrid(b);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setFormatString("^序|<区域名称             |<楼域名称              |<设置日期  |");
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setMinimumWidth(360);
  Command2 = new QPushButton("保存", b);
  Command2->setObjectName("Command2");
  Command1 = new QPushButton("退出", b);
  Command1->setObjectName("Command1");

  auto* grid = new QGridLayout(b);
  grid->addWidget(Label2[0], 0, 0);
  grid->addWidget(Label2[1], 0, 1);
  auto* tick = new QHBoxLayout;
  tick->addWidget(Label2[2]);
  grid->addLayout(tick, 0, 2);
  grid->addWidget(TreeView2, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addWidget(TreeView1, 1);
  middle->addWidget(Check1);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(MSFlexGrid1, 1, 2);
  // The stored rows (with the building names) get the widest pane.
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 5);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  grid->addLayout(buttons, 2, 0, 1, 3);

  // Counted from 0, panels 1, 3 and 5 are the placeholders behind their captions; Form_Load writes
  // the user's name, department and post into them.
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  on(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView2_NodeClick(n); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  启用子节点联动(TreeView1);
  resize(1180, 620);
}

// Must be called from a catch block, as 当前错误文本 rethrows the exception being handled.
void Frm楼域范围设置::showError() { MsgBox(当前错误文本(), vbInformation, 程序名()); }

void Frm楼域范围设置::Form_Load() {
  try {
    窗体居中(*this);
    setPanelText(1, 当前姓名);
    setPanelText(3, 当前部门名称);
    setPanelText(5, 当前岗位名称);
    // With 专项审核权限 the whole department tree is offered, otherwise just the user's own department
    // as a single root with the same form of key.
    if (专项审核权限) {
      显示部门树();
    } else {
      TreeView2->clear();
      addNode(TreeView2, nullptr, "$" + 当前部门编号, 当前部门编号 + " " + 当前部门名称, 1);
    }
    显示管理处楼宇();
  } catch (...) {
    showError();
  }
}

void Frm楼域范围设置::显示部门树() {
  TreeView2->clear();
  生成部门树();
  // Making a node current does not emit itemClicked, so no posts are loaded until the user clicks.
  if (TreeView2->topLevelItemCount() > 0) TreeView2->setCurrentItem(TreeView2->topLevelItem(0));
}

void Frm楼域范围设置::生成部门树() {
  for (const 部门树行& r : 部门树顺序(读取部门(数据库连接))) {
    // 部门树顺序 lists a parent before its sub-departments, so the lookup finds a node already added:
    // $01 is in the tree when a department under 01 arrives.
    QTreeWidgetItem* parent = r.深度 == 0 ? nullptr : 查找节点(TreeView2, "$" + r.部门.上级);
    addNode(TreeView2, parent, "$" + r.部门.编号, r.部门.编号 + " " + r.部门.名称, 1);
  }
}

// Does not look at the tag itself, and a second call would add the posts twice;
// TreeView2_NodeClick tests it first.
void Frm楼域范围设置::添加岗位信息(const QString& key) {
  QTreeWidgetItem* dept = 查找节点(TreeView2, key);
  if (!dept) return;
  for (const 岗位行信息& p : 读取部门岗位(数据库连接, key.mid(1))) {
    QTreeWidgetItem* n = addNode(TreeView2, dept, "G" + p.岗位代号, p.显示(), 2);
    n->setData(0, kCodeRole, p.工号);
    n->setData(0, kNameRole, p.姓名);
  }
  // The posts wait under their department, collapsed, until the user opens it.
  dept->setData(0, kTagRole, "OK");
}

void Frm楼域范围设置::显示管理处楼宇() {
  管理处楼宇树选项 o;
  o.来源 = 管理处来源::对应部门代号;
  o.部门编号 = 当前部门编号;
  o.专项审核权限 = 专项审核权限;
  o.按代号排序 = true;
  o.显示楼编号 = true;
  o.管理处图标 = image(1);
  o.楼宇图标 = image(2);
  try {
    填充管理处楼宇树(TreeView1, 数据库连接, o);
  } catch (...) {
    showError();
  }
}

void Frm楼域范围设置::DispBCYR(const QString& code) {
  // Read before the grid is touched, so a failed read leaves the old list standing.
  const auto rows = 读取员工楼域范围(数据库连接, code);
  MSFlexGrid1->setRedraw(false);
  MSFlexGrid1->setRows(1);
  int n = 0;
  for (const 楼域范围行& r : rows) {
    ++n;
    MSFlexGrid1->AddItem({QString::number(n), r.区域代号 + " " + r.区域名称, r.楼域名称, r.设置日期});
  }
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  // Neighbouring rows of one office share a merged cell, which relies on the rows being read in
  // order of 区域代号.
  MSFlexGrid1->setMergeCol(1, true);
  MSFlexGrid1->setRedraw(true);
}

void Frm楼域范围设置::TreeView2_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  try {
    const QString key = 节点键(node);
    if (key.startsWith('$')) {
      if (node->data(0, kTagRole).toString().isEmpty()) 添加岗位信息(key);
    } else if (key.startsWith('G')) {
      // Kept for Command2_Click; a click on a department leaves both fields as they are.
      工号_ = node->data(0, kCodeRole).toString();
      姓名_ = node->data(0, kNameRole).toString();
      DispBCYR(工号_);
    }
  } catch (...) {
    showError();
  }
}

void Frm楼域范围设置::Check1_Click() { 全部勾选(TreeView1, Check1->isChecked()); }

void Frm楼域范围设置::Command2_Click() {
  if (!TreeView2->currentItem()) return;
  try {
    if (MsgBox("确定要保存所选择的信息吗？", vbYesNo + vbInformation, "保存提示") != vbYes) return;
    // Before a post was clicked, or for a post without an employee, the code
    // is empty: the rows without an employee are replaced.
    std::vector<楼域勾选> ticks;
    for (QTreeWidgetItem* n : 全部节点(TreeView1)) {
      const QString key = 节点键(n);
      if (!key.startsWith('L') || n->checkState(0) != Qt::Checked) continue;
      const QString text = n->text(0);
      // The stored name is what follows the first blank: "12 东街3号" is saved as "东街3号", and later
      // blanks are kept. Text without a blank gives an empty name.
      const int blank = text.indexOf(' ');
      ticks.push_back(
          {key.mid(1).toLongLong(), 所属管理处代号(n), 所属管理处名称(n), blank < 0 ? QString() : text.mid(blank + 1)});
    }
    // An empty tick list is passed on as well and clears the employee's scope.
    保存员工楼域范围(数据库连接, 工号_, 姓名_, ticks, Clock::today());
  } catch (const DbError& e) {
    // Another workstation kept saving the same employee's scope through
    // every retry: nothing of this save was stored.
    if (e.isRetryable()) MsgBox("其他工作站正在同时保存这位人员的楼域范围，本次保存没有完成，请稍后再保存。", vbInformation, "保存提示");
    else showError();
    return;
  } catch (...) {
    showError();
    return;
  }
  // Reached only after a successful save; on a post node it reloads the grid with the rows just
  // stored.
  TreeView2_NodeClick(TreeView2->currentItem());
}

void Frm楼域范围设置::Command1_Click() { closeWindow(); }
