/*
 * Builds a statistics window in code, collects its ticked conditions into one 应收统计条件 and shows the
 * resulting rows in a grid. The constructor creates the widgets and connects their signals, then
 * Form_Load fills the trees and lists from the database. Command1_Click reads the widgets, stops
 * at the first missing choice, and otherwise runs 应收帐款统计 and refills MSFlexGrid1, which
 * Command5_Click exports. 联动中_ is raised while code itself changes the office tree, so that 节点勾选
 * reacts to the user's ticks alone. Form_Resize does the layout after loading, resizing and hiding
 * the conditions.
 */
#include "reports/receivable_analysis/receivable_totals_window.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <functional>
#include <utility>

#include "common/payment_methods.h"
#include "common/session.h"
#include "property/house_natures.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "reports/charge_item_tree.h"
#include "reports/receivable_analysis/receivable_totals.h"
#include "reports/report_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace reports::receivable_analysis;

namespace {
// Integer division drops the remainder: px(200) is 13, px(20) is 1 and px(10) is 0.
constexpr int px(int twips) { return twips / 15; }
// Item data role under which an office tree node keeps the check state last seen, for 节点勾选 to
// compare with.
constexpr int kLastTick = Qt::UserRole + 21;
}  // namespace

frm应收帐款统计::frm应收帐款统计() : ChildWindow("frm应收帐款统计") {
  setCaption("应收帐款综合统计");
  QWidget* b = body();
  Picture2 = named<QWidget>(b, "Picture2");
  Picture2->setGeometry(0, 0, 1000, 250);
  Frame2 = named<QGroupBox>(Picture2, "Frame2", "统计方式");
  // The grouping modes and the cascade switch sit over the office tree, so
  // that 条件 beside the tree keeps its whole width on a resize.
  Frame2->setGeometry(4, 2, 230, 50);
  // The position in this list becomes the 统计方式 value by a cast in Command1_Click, so the order
  // must match that enum.
  const char* modes[] = {"按区域", "按楼号", "按合同"};
  auto* group1 = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    Option1[i] = named<QRadioButton>(Frame2, QString("Option1(%1)").arg(i), modes[i]);
    Option1[i]->setGeometry(6 + i * 74, 20, 72, 24);
    group1->addButton(Option1[i]);
  }
  Check7 = named<QCheckBox>(Picture2, "Check7", "节点联动");
  Check7->setGeometry(4, 54, 120, 22);
  TreeView1 = named<QTreeWidget>(Picture2, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(4, 78, 230, 166);
  Frame1 = named<QGroupBox>(Picture2, "Frame1", "条件");
  Frame1->setGeometry(240, 2, 660, 244);
  Check5 = named<QCheckBox>(Frame1, "Check5", "收费项目");
  Check5->setGeometry(8, 20, 80, 22);
  Check2 = named<QCheckBox>(Frame1, "Check2", "全选");
  Check2->setGeometry(120, 20, 60, 22);
  TreeView2 = named<QTreeWidget>(Frame1, "TreeView2");
  TreeView2->setGeometry(8, 44, 180, 192);
  Check1 = named<QCheckBox>(Frame1, "Check1", "物业类型");
  Check1->setGeometry(196, 20, 90, 22);
  List1 = named<QListWidget>(Frame1, "List1");
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  List1->setGeometry(196, 44, 130, 192);
  Check3 = named<QCheckBox>(Frame1, "Check3", "付款方式");
  Check3->setGeometry(334, 20, 80, 22);
  Check6 = named<QCheckBox>(Frame1, "Check6", "全选");
  Check6->setGeometry(416, 20, 60, 22);
  List2 = named<QListWidget>(Frame1, "List2");
  List2->setSelectionMode(QAbstractItemView::MultiSelection);
  List2->setGeometry(334, 44, 130, 192);
  auto* group2 = new QButtonGroup(this);
  Option2[0] = named<QRadioButton>(Frame1, "Option2(0)", "统计应收");
  Option2[1] = named<QRadioButton>(Frame1, "Option2(1)", "统计实收");
  for (int i = 0; i < 2; ++i) {
    Option2[i]->setGeometry(474, 44 + i * 26, 100, 24);
    group2->addButton(Option2[i]);
  }
  Frame3 = named<QGroupBox>(Frame1, "Frame3");
  Frame3->setGeometry(474, 104, 178, 132);
  Label1 = named<QLabel>(Frame3, "Label1", "年月范围");
  Label1->setGeometry(8, 8, 100, 20);
  Label2 = named<QLabel>(Frame3, "Label2", "从\n\n至");
  Label2->setGeometry(8, 34, 20, 70);
  DTPicker1 = named<QDateEdit>(Frame3, "DTPicker1");
  DTPicker2 = named<QDateEdit>(Frame3, "DTPicker2");
  for (int i = 0; i < 2; ++i) {
    QDateEdit* p = i == 0 ? DTPicker1 : DTPicker2;
    p->setDisplayFormat("yyyyMM");
    p->setCalendarPopup(true);
    p->setGeometry(32, 34 + i * 44, 120, 24);
  }
  Picture4 = named<QWidget>(b, "Picture4");
  Picture4->setGeometry(0, 500, 1000, 36);
  Command6 = named<QPushButton>(Picture4, "Command6", "隐藏条件");
  Command1 = named<QPushButton>(Picture4, "Command1", "统计");
  Command5 = named<QPushButton>(Picture4, "Command5", "输出至Excel");
  Command4 = named<QPushButton>(Picture4, "Command4", "退出");
  int x = 8;
  for (QPushButton* p : {Command6, Command1, Command5, Command4}) {
    p->setGeometry(x, 4, 96, 28);
    x += 102;
  }
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  MSFlexGrid1->setFormatString(应收统计表头(统计方式::按区域));
  MSFlexGrid1->setRows(1);

  // toggled also fires for the button being switched off; the test of `on` lets just the newly
  // chosen one act.
  for (int i = 0; i < 3; ++i)
    on(Option1[i], &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
  for (int i = 0; i < 2; ++i)
    on(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option2_Click(i); });
  // These three handlers run on a change of the tick only, so Form_Load sets the starting state of
  // List1 and List2 itself.
  on(Check1, &QCheckBox::toggled, this, [this](bool on) { List1->setEnabled(on); });
  on(Check3, &QCheckBox::toggled, this, [this](bool on) { List2->setEnabled(on); });
  on(Check5, &QCheckBox::toggled, this, [this](bool on) { TreeView2->setEnabled(on); });
  on(Check6, &QCheckBox::toggled, this, [this](bool on) {
    if (on) List2->selectAll(); else List2->clearSelection();
  });
  reports::连接收费项目树(TreeView2, Check2);
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { 节点勾选(item); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  resize(1000, 640);
}

void frm应收帐款统计::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm应收帐款统计::Form_Load() {
  // The status bar stays blank: this window writes nothing into it.
  addStatusBarPanels({""});
  Command6->setText("隐藏条件");
  Check7->setChecked(true);
  TreeView1->setEnabled(false);
  List1->setEnabled(false);
  List2->setEnabled(false);
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  // One try covers all four fills in order: a failure leaves the later lists unfilled, shows one
  // message, and the layout below still runs.
  try {
    // The department's own offices, with the buildings of the user's scope.
    property::管理处楼宇树选项 o;
    o.来源 = property::管理处来源::部门管理项目;
    o.部门编号 = 当前部门编号;
    o.限楼域范围 = true;
    o.楼域范围列表 = property::楼域范围列表(数据库连接, 当前工号);
    // Filling may raise itemChanged for nodes. With the flag up no state is recorded, so a node's
    // first change by the user finds no stored value and counts as new.
    联动中_ = true;
    property::填充管理处楼宇树(TreeView1, 数据库连接, o);
    联动中_ = false;
    List1->clear();
    for (const property::房屋性质信息& n : property::读取房屋性质(数据库连接, property::房屋性质顺序::按代号长度))
      List1->addItem(n.列表文本());
    List2->clear();
    for (const 收款方式信息& m : 读取收款方式(数据库连接, 收款方式顺序::读取顺序)) List2->addItem(m.收款方式);
    reports::填充收费项目树(TreeView2, 数据库连接);
  } catch (...) {
    // An exception skips the reset above; a flag left true would silence 节点勾选 for as long as the
    // window lives.
    联动中_ = false;
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly);
  }
  Form_Resize();
}

// With 节点联动 ticked, an office passes its tick to all its buildings.
void frm应收帐款统计::节点勾选(QTreeWidgetItem* item) {
  // itemChanged fires for any data of a node, including the setData on kLastTick below, which
  // would otherwise call this method again.
  if (联动中_ || !item) return;
  const int now = int(item->checkState(0));
  // Read before it is overwritten, since itemChanged does not tell what changed. A stored 2
  // (ticked) against a current 2 means something other than the tick changed, and nothing is
  // passed on.
  const QVariant last = item->data(0, kLastTick);
  联动中_ = true;
  item->setData(0, kLastTick, now);
  联动中_ = false;
  if ((!last.isValid() || last.toInt() != now) && Check7->isChecked() && item->childCount() > 0) 子节点联动(item);
}

void frm应收帐款统计::子节点联动(QTreeWidgetItem* node) {
  if (!node) return;
  // The former value is kept and put back, so the flag stays up if the caller had already raised
  // it.
  const bool was = std::exchange(联动中_, true);
  property::子节点联动全部下级(node);
  // The ticks set here are known, so that they pass nothing on themselves.
  std::function<void(QTreeWidgetItem*)> remember = [&](QTreeWidgetItem* n) {
    for (int i = 0; i < n->childCount(); ++i) {
      n->child(i)->setData(0, kLastTick, int(n->child(i)->checkState(0)));
      remember(n->child(i));
    }
  };
  // Records the descendants only; 节点勾选 has stored the node's own state. Without this, a child
  // stored as 0, ticked here to 2 and then unticked by hand would compare 0 with 0, and its own
  // children would keep their ticks.
  remember(node);
  联动中_ = was;
}

void frm应收帐款统计::Option1_Click() { TreeView1->setEnabled(true); }

void frm应收帐款统计::Option2_Click(int index) {
  // Index 1 is 统计实收. Changing the tick also enables or disables List2 through the toggled handler
  // of Check3.
  Check3->setEnabled(index == 1);
  Check3->setChecked(index == 1);
}

void frm应收帐款统计::Command1_Click() {
  应收统计条件 c;
  int mode = -1;
  // mode stays -1 when no button is chosen; neither the constructor nor Form_Load checks one.
  for (int i = 0; i < 3; ++i)
    if (Option1[i]->isChecked()) mode = i;
  // Without a grouping mode there is nothing to select by; the items are
  // still checked, and then nothing is counted.
  if (mode < 0) {
    if (reports::读取勾选收费项目(TreeView2).isEmpty()) MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  c.方式 = 统计方式(mode);
  if (c.方式 == 统计方式::按区域) {
    c.管理处 = property::勾选管理处(TreeView1);
    if (c.管理处.isEmpty()) {
      MsgBox("请选择区域！", vbOKOnly);
      return;
    }
  } else {
    for (const QString& id : property::勾选楼宇(TreeView1)) c.楼.push_back(id.toLongLong());
    if (c.楼.empty()) {
      MsgBox("请选择楼域！", vbOKOnly);
      return;
    }
  }
  c.项目代号 = reports::读取勾选收费项目(TreeView2).代号;
  if (c.项目代号.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  // The code is the text before the first blank: "A1 xyz" gives "A1". Selecting nothing is
  // accepted here and leaves the list empty.
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->isSelected()) c.物业类型 << List1->item(i)->text().section(' ', 0, 0);
  // Payment methods narrow the rows only for 统计实收 with 付款方式 ticked.
  if (Option2[1]->isChecked() && Check3->isChecked()) {
    QStringList methods;
    for (int i = 0; i < List2->count(); ++i)
      if (List2->item(i)->isSelected()) methods << List2->item(i)->text();
    if (methods.isEmpty()) {
      MsgBox("请选择付款方式！", vbOKOnly);
      return;
    }
    c.付款方式 = methods;
  }
  // The day is dropped: 31 January 2026 becomes "202601".
  c.起始年月 = DTPicker1->date().toString("yyyyMM");
  c.结束年月 = DTPicker2->date().toString("yyyyMM");
  try {
    // Runs before the grid is touched, so a failing query leaves the former table standing.
    const std::vector<应收统计行> rows = 应收帐款统计(数据库连接, c);
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    // Fixed columns are released while the rows and heading are replaced, then set again to suit
    // the new mode.
    g->setFixedCols(0);
    g->setRows(1);
    g->setFormatString(应收统计表头(c.方式));
    g->setFixedCols(c.方式 == 统计方式::按合同 ? 4 : 2);
    if (c.方式 != 统计方式::按区域) {
      g->setMergeCells(FlexGrid::flexMergeRestrictColumns);
      g->setMergeCol(1, true);
    }
    const QFontMetrics fm(font());
    int n = 0;
    for (const 应收统计行& r : rows) {
      const QStringList cells = 应收统计行文本(r, ++n, c.方式);
      g->AddItem(cells);
      // value() yields an empty text for a column beyond the row's cells, which asks for 95 twips.
      // Here columns are only widened, and headings are not measured.
      for (int col = 0; col < g->Cols(); ++col) {
        const int w = fm.horizontalAdvance(cells.value(col)) * FlexGrid::kTwipsPerPixel + 95;
        if (w > g->ColWidth(col)) g->setColWidth(col, w);
      }
    }
    g->setRedraw(true);
  } catch (...) {
    // Drawing must be switched on again on this path too, or the grid would stay frozen after a
    // failure while filling.
    MSFlexGrid1->setRedraw(true);
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly);
  }
}

void frm应收帐款统计::Command5_Click() {
  // The months are read from the pickers at the moment of export.
  reports::网格输出到Excel(*MSFlexGrid1, "应收帐款综合统计", "应收帐款综合统计",
                          "年月范围：" + DTPicker1->date().toString("yyyyMM") + "至" +
                              DTPicker2->date().toString("yyyyMM"));
}

void frm应收帐款统计::Command6_Click() {
  // The button's caption serves as the state of the toggle.
  if (Command6->text() == "隐藏条件") {
    Picture2->hide();
    Command6->setText("显示条件");
  } else {
    Command6->setText("隐藏条件");
    Picture2->show();
  }
  // Hiding a child does not resize the window, so no resizeEvent would move the grid.
  Form_Resize();
}

void frm应收帐款统计::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// The conditions across the top (when shown), the button bar at the bottom
// and the grid between them. Sizes that would come out negative are skipped.
void frm应收帐款统计::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  Picture2->resize(W, Picture2->height());
  // With the tree 230 wide, a body of 1000 leaves 1000 - 230 - 13 = 757; below 243 the old width
  // stays.
  if (const int w = W - TreeView1->width() - px(200); w >= 0) Frame1->resize(w, Frame1->height());
  Picture4->setGeometry(0, H - Picture4->height(), W, Picture4->height());
  if (const int w = W - px(20); w >= 0) MSFlexGrid1->resize(w, MSFlexGrid1->height());
  // isVisible would also be false before the window is first shown, when Form_Load already lays it
  // out.
  const bool shown = !Picture2->isHidden();
  const int top = shown ? Picture2->height() : px(10);
  MSFlexGrid1->move(MSFlexGrid1->x(), top);
  // A body 640 high gives the grid 640 - 250 - 36 = 354 with the conditions shown, 604 without.
  if (const int h = H - top - Picture4->height(); h >= 0) MSFlexGrid1->resize(MSFlexGrid1->width(), h);
}
