/*
 * Runs a yearly breakdown of collected money and shows it in two layers: a grid by office and
 * year, and a detail panel laid over it for one cell. The constructor builds the controls,
 * Form_Load fills the office list and the charge item tree, and Command1_Click turns the
 * selections into a 年度条件 whose result fills MSFlexGrid1. A click on a data cell puts Command4 on
 * it; pressing that button reads the office and year back from the grid's own texts and queries
 * the units. Positions follow the resize events of the body and of Picture2, caught in
 * eventFilter.
 */
#include "reports/collection/yearly_breakdown_window.h"
#include "reports/collection/report_panels.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "common/session.h"
#include "reports/charge_item_tree.h"
#include "reports/collection/yearly_breakdown.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace reports;
using namespace reports::collection;

namespace {
// Called from catch blocks only, while the exception it describes is still being handled.
void 报告错误() { MsgBox(currentExceptionText(), vbInformation, 程序名()); }
QString 范围(const QDate& a, const QDate& b) {
  return "收款日期范围：" + a.toString("yyyy年MM月dd日") + "至" + b.toString("yyyy年MM月dd日");
}
}  // namespace

frm项目实收年度汇总统计::frm项目实收年度汇总统计() : ChildWindow("frm项目实收年度汇总统计") {
  setCaption("项目实收年度汇总统计");
  QWidget* b = body();
  // The left panel's upper part (the offices and the tree's heading) keeps a
  // layout of its own; the tree, the box under it, the title and the grid are
  // placed by Form_Resize from the window's size.
  Frame1 = named<QGroupBox>(b, "Frame1", "管理项目");
  auto* fv = new QVBoxLayout(Frame1);
  // Kept as a member because Form_Resize needs this layout's margins, spacing and activate().
  fv_ = fv;
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  Check1 = named<QCheckBox>(Frame1, "Check1", "全选");
  top->addWidget(Check1);
  fv->addLayout(top);
  List1 = named<QListWidget>(Frame1, "List1");
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  List1->setFixedHeight(twips::px(3000));
  fv->addWidget(List1);
  添加收费项目面板(Frame1, fv, "Label3", 2, Check2, TreeView1);
  // Takes the tree out of the layout but leaves it a child of Frame1. If it stayed in, each layout
  // pass would overwrite the geometry Form_Resize gives it.
  fv->removeWidget(TreeView1);
  // The stretch takes up the spare height, so the list and the tree's heading stay packed at the
  // top and Check2's lower edge marks where the tree begins.
  fv->addStretch(1);
  Picture1 = named<QWidget>(Frame1, "Picture1");
  auto* pg = new QVBoxLayout(Picture1);
  pg->setContentsMargins(0, 0, 0, 0);
  pg->addWidget(named<QLabel>(Picture1, "Label1", "收款日期范围"));
  DTPicker1 = named<QDateEdit>(Picture1, "DTPicker1");
  DTPicker2 = named<QDateEdit>(Picture1, "DTPicker2");
  auto* dates = new QHBoxLayout;
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
  }
  dates->addWidget(DTPicker1, 1);
  dates->addWidget(named<QLabel>(Picture1, "Label4", "至"));
  dates->addWidget(DTPicker2, 1);
  pg->addLayout(dates);
  auto* buttons = new QHBoxLayout;
  Command1 = named<QPushButton>(Picture1, "Command1", "统计");
  Command2 = named<QPushButton>(Picture1, "Command2", "导出EXCEL");
  Command3 = named<QPushButton>(Picture1, "Command3", "退出");
  for (QPushButton* p : {Command1, Command2, Command3}) buttons->addWidget(p);
  pg->addLayout(buttons);
  // No layout holds Picture1, so it gets its height here; Form_Resize changes only its width and
  // subtracts this height from the tree's.
  Picture1->resize(Picture1->sizeHint());
  Frame1->setGeometry(0, 0, twips::px(4500), twips::px(9000));

  Label2 = 报表标题(b, "项目实收年度汇总表");
  Label2->setObjectName("Label2");
  Label2->resize(Label2->width(), Label2->sizeHint().height());
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  // Columns 0 and 1 are the row number and the office. Amounts start at column 2, which is why the
  // click handlers turn away Col() < 2.
  MSFlexGrid1->setFormatString("^序 |<管理处                ");
  MSFlexGrid1->setRows(1);
  // Installed after the controls that Form_Resize dereferences have been created, since a resize
  // of the body may call it from here on.
  b->installEventFilter(this);

  // The detail panel, laid over the title and the grid when a detail run
  // shows it; Picture2_Resize places what it holds.
  Picture2 = named<QWidget>(b, "Picture2");
  // A plain child widget does not paint a background of its own; without this the title and grid
  // beneath would show through the panel.
  Picture2->setAutoFillBackground(true);
  Label5 = 报表标题(Picture2, "项目实收年度汇总明细表");
  Label5->setObjectName("Label5");
  Label5->setGeometry(twips::px(10), twips::px(10), twips::px(9000), Label5->sizeHint().height());
  MSFlexGrid2 = named<FlexGrid>(Picture2, "MSFlexGrid2");
  MSFlexGrid2->setFormatString(
      "<序 |<地址                                |<对方单位                      |>建筑面积   |>实收金额       ");
  MSFlexGrid2->setRows(1);
  Command6 = named<QPushButton>(Picture2, "Command6", "导出明细");
  Command5 = named<QPushButton>(Picture2, "Command5", "关闭");
  for (QPushButton* p : {Command5, Command6}) p->resize(twips::px(1095), twips::px(345));
  Picture2->installEventFilter(this);
  Picture2->hide();
  // A child of the viewport, so the rectangle from viewportCellRect can be used as its position
  // without conversion.
  Command4 = named<QPushButton>(MSFlexGrid1->viewport(), "Command4", "…");
  Command4->setFixedWidth(22);
  Command4->hide();

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  // Works one way: the box drives the list, while selecting or clearing single offices leaves the
  // box as it is.
  on(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
    if (ticked)
      List1->selectAll();
    else
      List1->clearSelection();
  });
  连接收费项目树(TreeView1, Check2);
  resize(1000, 620);
}

void frm项目实收年度汇总统计::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm项目实收年度汇总统计::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  // A failing step shows its error and skips the rest.
  try {
    加载管理处与收费项目();
    // Must follow the load above, which clears List1 first. The granted offices may repeat some of
    // the department's, hence the removal of duplicates in Command1_Click.
    if (!专项审核权限) 追加授权管理处();
    DTPicker1->setDate(Clock::today());
    DTPicker2->setDate(Clock::today());
  } catch (...) {
    报告错误();
  }
}

void frm项目实收年度汇总统计::加载管理处与收费项目() {
  List1->clear();
  for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) List1->addItem(o.列表文本());
  填充现行收费项目树(TreeView1, 数据库连接);
}

void frm项目实收年度汇总统计::追加授权管理处() { List1->addItems(授权管理处条目()); }

void frm项目实收年度汇总统计::Command1_Click() {
  // The run's status stands from its start, refusals included; the pointer
  // waits until the run ends, whichever way.
  setPanelText(4, "请稍候，正在进行统计！");
  WaitCursor wait;
  年度条件 c;
  // The office code is the entry's text before its first space: "012 东区" gives "012".
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->isSelected()) c.管理处 << List1->item(i)->text().section(' ', 0, 0).trimmed();
  c.管理处 = 去重管理处代号(c.管理处);  // an office selected under both its entries counts once
  if (c.管理处.isEmpty()) {
    MsgBox("您没有选择管理项目，无法进行统计！");
    return;
  }
  c.收费项目 = 读取勾选收费项目(TreeView1).代号;
  if (c.收费项目.isEmpty()) {
    MsgBox("您没有选择收费项目，无法进行统计！");
    return;
  }
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  try {
    const 年度结果 r = 项目实收年度汇总(数据库连接, c);
    // Leaves before the grid is filled, so the result of an earlier run stays on show.
    if (r.年度.empty()) {
      MsgBox("未找到相应记录，无法统计！");
      return;
    }
    填充年度网格(*MSFlexGrid1, r);
    setPanelText(4, "统计完成！");
  } catch (...) {
    报告错误();
  }
}

void frm项目实收年度汇总统计::Command2_Click() {
  网格配置输出到Excel(*MSFlexGrid1, "项目实收年度汇总统计", "项目实收年度汇总统计",
                  范围(DTPicker1->date(), DTPicker2->date()), OpenHow::Modal);
}

void frm项目实收年度汇总统计::MSFlexGrid1_Click() {
  Command4->hide();
  FlexGrid* g = MSFlexGrid1;
  // No button without data rows, on the first two columns, on the heading or on the last row. In a
  // grid of 5 rows, rows 1 to 3 can open a detail, rows 0 and 4 cannot.
  if (g->Rows() <= 1 || g->Col() < 2 || g->Row() < 1 || g->Row() == g->Rows() - 1) return;
  const QRect cell = g->viewportCellRect(g->Row(), g->Col());
  Command4->setGeometry(cell.x(), cell.y(), Command4->width(), cell.height());
  Command4->show();
}

void frm项目实收年度汇总统计::Command4_Click() {
  FlexGrid* g = MSFlexGrid1;
  setPanelText(4, "请稍候，正在进行统计！");
  WaitCursor wait;
  年度条件 c;
  // c.管理处 stays empty here; the single office goes to 年度单元明细 as an argument of its own.
  c.收费项目 = 读取勾选收费项目(TreeView1).代号;
  if (c.收费项目.isEmpty()) {
    MsgBox("您没有选择收费项目，无法进行统计！");
    return;
  }
  // The limits of MSFlexGrid1_Click are tested again, as the grid may have been refilled since the
  // button was placed.
  if (g->Rows() <= 1 || g->Row() < 1 || g->Row() == g->Rows() - 1 || g->Col() < 2) return;
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  const QString office = g->TextMatrix(g->Row(), 1).section(' ', 0, 0);
  std::optional<int> year;
  // A heading that begins with "2023" gives the year 2023. In the last column year stays empty,
  // and the detail is requested without one.
  if (g->Col() < g->Cols() - 1) year = g->TextMatrix(0, g->Col()).left(4).toInt();
  // Filled hidden and without height, so that the rows are drawn once; its
  // height comes back however the run ends.
  const int height = MSFlexGrid2->height();
  MSFlexGrid2->hide();
  MSFlexGrid2->resize(MSFlexGrid2->width(), 0);
  try {
    填充年度明细网格(*MSFlexGrid2, 年度单元明细(数据库连接, c, office, year));
  } catch (...) {
    MSFlexGrid2->resize(MSFlexGrid2->width(), height);
    // If Picture2 is still hidden, this only clears the grid's own hidden flag; the grid then
    // appears together with the panel.
    MSFlexGrid2->show();
    报告错误();
    return;
  }
  // When the panel comes back at its former size no resize event follows, so Picture2_Resize will
  // not repair the height; it has to be restored here.
  MSFlexGrid2->resize(MSFlexGrid2->width(), height);
  MSFlexGrid2->show();
  setPanelText(4, "统计完成！");
  // Over the title and the grid, down to 20 twips above the status bar.
  const QPoint at(MSFlexGrid1->mapTo(body(), QPoint(0, 0)).x(), Label2->mapTo(body(), QPoint(0, 0)).y());
  Picture2->setGeometry(at.x(), at.y(), MSFlexGrid1->width(), body()->height() - twips::px(20));
  Picture2->show();
  Picture2->raise();
}

void frm项目实收年度汇总统计::Picture2_Resize() {
  using twips::px;
  // A size that would be negative is not set; the next control is still placed.
  const int W = Picture2->width(), H = Picture2->height();
  if (W - px(10) >= 0) Label5->setGeometry(px(10), Label5->y(), W - px(10), Label5->height());
  const int top = Label5->y() + Label5->height() + px(10);
  MSFlexGrid2->move(px(10), top);
  if (W - px(10) >= 0) MSFlexGrid2->resize(W - px(10), MSFlexGrid2->height());
  // Of the 100 twips kept free besides the button's height, 40 are the gap between grid and
  // buttons, which leaves about 60 below them.
  const int gridHeight = H - top - Command5->height() - px(100);
  if (gridHeight >= 0) MSFlexGrid2->resize(MSFlexGrid2->width(), gridHeight);
  // Reads the grid's final position and height, so it comes after the grid's resizing; Command6 in
  // turn is placed from Command5.
  Command5->move(W - Command5->width() - px(100), MSFlexGrid2->y() + MSFlexGrid2->height() + px(40));
  Command6->move(Command5->x() - Command6->width() - px(40), Command5->y());
}

bool frm项目实收年度汇总统计::eventFilter(QObject* o, QEvent* e) {
  // The widget already has its new size when its resize event arrives, so the layout methods can
  // read width() and height() directly.
  if (o == Picture2 && e->type() == QEvent::Resize) Picture2_Resize();
  if (o == body() && e->type() == QEvent::Resize) Form_Resize();
  return ChildWindow::eventFilter(o, e);
}

// In twips of the window above the status bar. A size that would come out
// negative in a very small window is not set; the rest is still placed.
void frm项目实收年度汇总统计::Form_Resize() {
  using twips::px;
  const auto tw = [](int pixels) { return pixels * twips::kPerPixel; };
  const int W = tw(body()->width()), H = tw(body()->height());
  if (const int h = H - 20; h >= 0) Frame1->resize(Frame1->width(), px(h));
  // Forces the pending layout pass now; otherwise Check2's geometry below could still be the one
  // from before the frame was resized.
  fv_->activate();
  const QMargins m = fv_->contentsMargins();
  const int width = Frame1->width() - m.left() - m.right();
  // QRect::bottom() is the last row inside the rectangle, so 1 is added: with Check2 at y 300 and
  // 20 high, bottom() is 319 and the tree starts at 320 plus the spacing.
  const int treeTop = Check2->geometry().bottom() + 1 + fv_->spacing();
  TreeView1->move(m.left(), treeTop);
  if (width >= 0) TreeView1->resize(width, TreeView1->height());
  // The tree takes what Picture1 leaves. Of the 10 twips held back, 5 separate the two and about 5
  // remain under Picture1.
  if (const int h = tw(Frame1->height()) - tw(treeTop) - tw(Picture1->height()) - 10; h >= 0)
    TreeView1->resize(TreeView1->width(), px(h));
  Picture1->move(m.left(), px(tw(TreeView1->y() + TreeView1->height()) + 5));
  if (width >= 0) Picture1->resize(width, Picture1->height());
  // The title and the grid right of the panel.
  const int right = tw(Frame1->x() + Frame1->width());
  Label2->move(Frame1->x() + Frame1->width(), 0);
  if (const int w = W - right; w >= 0) Label2->resize(px(w), Label2->height());
  // Frame1 stands at x 0, so its width alone is also its right edge.
  MSFlexGrid1->move(Frame1->width(), Label2->y() + Label2->height());
  if (const int w = W - tw(Frame1->width()); w >= 0) MSFlexGrid1->resize(px(w), MSFlexGrid1->height());
  if (const int h = H - tw(Label2->height()); h >= 0) MSFlexGrid1->resize(MSFlexGrid1->width(), px(h));
}

// Only hides the panel; its rows stay in MSFlexGrid2 until the next detail run refills it.
void frm项目实收年度汇总统计::Command5_Click() { Picture2->hide(); }

void frm项目实收年度汇总统计::Command6_Click() {
  网格配置输出到Excel(*MSFlexGrid2, "项目实收年度汇总统计", "项目实收年度汇总统计",
                  范围(DTPicker1->date(), DTPicker2->date()), OpenHow::Modal);
}
