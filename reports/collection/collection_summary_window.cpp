/*
 * Lets the user choose offices, charge items, payment method and dates, runs the collection
 * summary and opens the collections behind one of its rows. The constructor builds and wires the
 * widgets, and Form_Load fills the choices. The 统计 button leads through 汇总数据获取, which turns the
 * widgets into a 汇总条件, fills MSFlexGrid1 and keeps that condition in 上次条件_. A click on a 明细 cell
 * then goes through 打开明细 to 明细数据获取, which combines the row's hidden key with 上次条件_, so a summary
 * has to be run before there is a detail list.
 */
#include "reports/collection/collection_summary_window.h"
#include "reports/collection/report_panels.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/grid_printer.h"
#include "common/office_list.h"
#include "common/session.h"
#include "reports/charge_item_tree.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace reports;
using namespace reports::collection;

namespace {

// Every column widens to its texts plus `margin` twips; never narrows.
void 加宽列(FlexGrid* g, int margin) {
  const QFontMetrics fm(g->font());
  for (int c = 0; c < g->Cols(); ++c)
    for (int r = 1; r < g->Rows(); ++r) {
      // The measuring starts at row 1, so header texts count only through the width the column
      // already has. Pixels become twips before the margin is added, because ColWidth is compared
      // and set in twips.
      const int w = fm.horizontalAdvance(g->TextMatrix(r, c)) * FlexGrid::kTwipsPerPixel + margin;
      if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
}

QString 日期文本(const QDate& d) { return d.toString("yyyy年MM月dd日"); }
}  // namespace

frm收款汇总表::frm收款汇总表() : ChildWindow("frm收款汇总表") {
  setCaption("收款汇总表");
  QWidget* b = body();
  auto* v = new QVBoxLayout(b);
  v->setContentsMargins(2, 2, 2, 2);
  auto* h = new QHBoxLayout;
  v->addLayout(h, 1);

  auto* left = new QVBoxLayout;
  Frame1 = named<QGroupBox>(b, "Frame1", "管理项目");
  Frame1->setFixedWidth(260);
  auto* fv = new QVBoxLayout(Frame1);
  Check1 = named<QCheckBox>(Frame1, "Check1", "全选");
  fv->addWidget(Check1);
  List1 = named<QListWidget>(Frame1, "List1");
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  fv->addWidget(List1, 1);
  // Check2 and TreeView1 get their widgets from this call, so it has to come before 连接收费项目树 below.
  添加收费项目面板(Frame1, fv, "Label1", 2, Check2, TreeView1);
  left->addWidget(Frame1, 1);
  auto* Picture1 = named<QWidget>(b, "Picture1");
  Picture1->setFixedWidth(260);
  auto* crit = new QGridLayout(Picture1);
  crit->setContentsMargins(0, 0, 0, 0);
  Combo4 = named<QComboBox>(Picture1, "Combo4");
  Combo2 = named<QComboBox>(Picture1, "Combo2");
  DTPicker1 = named<QDateEdit>(Picture1, "DTPicker1");
  DTPicker2 = named<QDateEdit>(Picture1, "DTPicker2");
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
  }
  crit->addWidget(named<QLabel>(Picture1, "Label6", "统计方式"), 0, 0);
  crit->addWidget(Combo4, 0, 1);
  crit->addWidget(named<QLabel>(Picture1, "Label4", "收款方式"), 1, 0);
  crit->addWidget(Combo2, 1, 1);
  crit->addWidget(named<QLabel>(Picture1, "Label2", "收款日期"), 2, 0);
  crit->addWidget(DTPicker1, 2, 1);
  crit->addWidget(named<QLabel>(Picture1, "Label3", "至"), 3, 0, Qt::AlignRight);
  crit->addWidget(DTPicker2, 3, 1);
  left->addWidget(Picture1);
  h->addLayout(left);

  auto* stackHost = new QWidget(b);
  auto* stack = new QStackedLayout(stackHost);
  // StackAll keeps both pages visible at once, which lets Frame3 lie over the summary instead of
  // replacing it. Frame3 fills its own background so that the summary does not show through.
  stack->setStackingMode(QStackedLayout::StackAll);
  Frame2 = named<QGroupBox>(stackHost, "Frame2", "收款汇总统计表");
  auto* gv = new QVBoxLayout(Frame2);
  MSFlexGrid1 = named<FlexGrid>(Frame2, "MSFlexGrid1");
  MSFlexGrid1->setFormatString(汇总网格格式());
  MSFlexGrid1->setFixedCols(1);
  MSFlexGrid1->setRows(1);
  gv->addWidget(MSFlexGrid1);
  Frame3 = named<QGroupBox>(stackHost, "Frame3", "收费明细清单");
  Frame3->setAutoFillBackground(true);
  auto* dv = new QVBoxLayout(Frame3);
  MSFlexGrid2 = named<FlexGrid>(Frame3, "MSFlexGrid2");
  MSFlexGrid2->setFormatString(明细网格格式());
  MSFlexGrid2->setFixedCols(1);
  MSFlexGrid2->setRows(1);
  dv->addWidget(MSFlexGrid2, 1);
  auto* db = new QHBoxLayout;
  db->addStretch(1);
  Command4 = named<QPushButton>(Frame3, "Command4", "输出EXCEL");
  Command3 = named<QPushButton>(Frame3, "Command3", "关闭");
  db->addWidget(Command4);
  db->addWidget(Command3);
  dv->addLayout(db);
  stack->addWidget(Frame2);
  stack->addWidget(Frame3);
  Frame3->hide();
  h->addWidget(stackHost, 1);

  Picture2 = named<QWidget>(b, "Picture2");
  auto* bar = new QHBoxLayout(Picture2);
  bar->setContentsMargins(0, 0, 20, 0);
  bar->addStretch(1);
  const char* captions[] = {"统计", "输出EXCEL", "退出", "打印"};
  // The buttons stand in the order 统计, 输出EXCEL, 打印, 退出, but each keeps its own index, which is
  // what Command1_Click switches on: 打印 is third in the bar and still number 3.
  for (int i : {0, 1, 3, 2}) {
    Command1[i] = named<QPushButton>(Picture2, QString("Command1(%1)").arg(i), captions[i]);
    bar->addWidget(Command1[i]);
  }
  v->addWidget(Picture2);

  for (int i = 0; i < 4; ++i) on(Command1[i], &QPushButton::clicked, this, [this, i](bool) { Command1_Click(i); });
  // This works one way only: ticking selects the whole list and unticking clears it, while
  // selecting offices by hand leaves the tick as it is.
  on(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
    if (ticked)
      List1->selectAll();
    else
      List1->clearSelection();
  });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  连接收费项目树(TreeView1, Check2);
  resize(1000, 620);
}

void frm收款汇总表::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm收款汇总表::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  // Each after a blank.
  setPanelText(1, " " + 当前姓名);
  setPanelText(3, " " + 当前部门名称);
  setPanelText(5, " " + 当前岗位名称);
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  // 0 means that no row is highlighted, since row 0 is the header.
  汇总选中行_ = 0;
  明细选中行_ = 0;
  for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
    g->setRows(1);
    for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  // Column 8 holds "office code item code", which 明细数据获取 reads from the clicked row. Zero width
  // hides it without removing its text.
  MSFlexGrid1->setColWidth(8, 0);
  try {
    List1->clear();
    // An entry's text has to begin with the office code and a blank, because 汇总管理处列表 takes the
    // code from the text before the first blank.
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) List1->addItem(o.列表文本());
    if (!专项审核权限) 追加授权管理处();
    填充现行收费项目树(TreeView1, 数据库连接);
    填充收款方式(Combo2, 数据库连接);
    Combo4->clear();
    // The order must match the values of 汇总方式, because 当前条件 casts the index: entry 2, 按管理项目统计,
    // becomes 按管理项目 = 2.
    Combo4->addItems({"不分部门统计", "按部门统计", "按管理项目统计"});
    Combo4->setCurrentIndex(0);
    DTPicker1->setDate(Clock::today());
    DTPicker2->setDate(Clock::today());
    MSFlexGrid1->setColWidth(8, 0);
  } catch (...) {
    // A failed read leaves the window open with whatever was filled before it; the later lists
    // stay as they were.
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
  }
}

汇总条件 frm收款汇总表::当前条件(int* 停在) const {
  汇总条件 c;
  QStringList chosen;
  // The offices are taken in list order, not in the order of clicking, and that order becomes the
  // order of the summary's blocks.
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->isSelected()) chosen << List1->item(i)->text();
  c.管理处 = 汇总管理处列表(数据库连接, chosen, 停在);
  // With nothing selected the index is -1, which is raised to 0, the grouping 不分部门.
  c.方式 = 汇总方式(std::max(0, Combo4->currentIndex()));
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  c.收费项目 = 读取勾选收费项目(TreeView1).代号;
  // Entry 0 stands for all methods and is not a method itself, so the condition gets the names of
  // the others: with entry 0 and three methods, three names are passed.
  if (Combo2->currentIndex() == 0)
    for (int i = 1; i < Combo2->count(); ++i) c.收款方式 << Combo2->itemText(i);
  else
    c.收款方式 << Combo2->currentText();
  return c;
}

void frm收款汇总表::Command1_Click(int index) {
  switch (index) {
    case 0:
      Frame2->setTitle(公司名称 + "收款汇总统计表");
      汇总数据获取();
      break;
    case 1:
      网格配置输出到Excel(*MSFlexGrid1, " 收款汇总统计表", "收款汇总统计表",
                      "日期范围:" + 日期文本(DTPicker1->date()) + "至" + 日期文本(DTPicker2->date()));
      break;
    case 2:
      closeWindow();
      break;
    case 3: {
      // A grid with only its header has nothing to print.
      if (MSFlexGrid1->Rows() <= 1) return;
      const QString title = "(" + Frame2->title() + ")" + "收款汇总统计表";
      const QString subtitle = "日期范围:" + 日期文本(DTPicker1->date()) + "-" + 日期文本(DTPicker2->date());
      if (打印器)
        打印器(*MSFlexGrid1, title, subtitle);
      else
        网格打印(*MSFlexGrid1, 1, title, subtitle, false, 0, QString());
      break;
    }
  }
}

void frm收款汇总表::汇总数据获取() {
  // An index below 0 means the payment methods were not loaded, and without them no condition can
  // be formed.
  if (Combo2->currentIndex() < 0) return;
  // Equal dates pass, which gives a summary of a single day.
  if (DTPicker1->date() > DTPicker2->date()) {
    MsgBox("收款日期起始日期不能大于终止日期，请重新选择！", vbOKOnly | vbInformation | vbCritical, 程序名());
    return;
  }
  if (读取勾选收费项目(TreeView1).代号.isEmpty()) {
    MsgBox("请选择收费项目！", vbInformation, "提示");
    return;
  }
  setPanelText(6, " 请稍候，正在进行统计...");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The old rows go first, so a run that fails while reading leaves an empty grid and not the
  // figures of an earlier condition.
  MSFlexGrid1->setRows(1);
  // The grid is hidden while it is filled and drawn once, when it is shown again.
  MSFlexGrid1->hide();
  try {
    // The offices' departments are read in the run: a failure is the run's.
    // An office stored without a department code stops the run there: the
    // blocks of the offices before it stay, without a total.
    int stop = -1;
    const 汇总条件 c = 当前条件(&stop);
    // If the second of three chosen offices has no department code, stop is 1: the first office's
    // block is filled and the total row is left out, as it would cover only part of the choice.
    填充汇总网格(*MSFlexGrid1, 收款汇总统计(数据库连接, c), stop < 0);
    // Kept only once the grid is filled, so it describes the rows on show, and before the throw
    // below, so that the blocks of a stopped run can still open their details.
    上次条件_ = c;
    if (stop >= 0) throw DbError("无效使用 Null", "94", {}, false);
  } catch (...) {
    // The grid and the cursor are restored before the error is reported. Each setOverrideCursor
    // needs its own restore, on this path as on the normal one.
    MSFlexGrid1->show();
    QApplication::restoreOverrideCursor();
    setPanelText(6, QString());
    报告统计错误();
    return;
  }
  MSFlexGrid1->show();
  QApplication::restoreOverrideCursor();
  setPanelText(6, QString());
}

void frm收款汇总表::MSFlexGrid1_Click() {
  FlexGrid* g = MSFlexGrid1;
  if (g->Rows() <= 1) return;
  const int row = g->Row();
  if (row < 1) return;
  const QString caption = g->TextMatrix(row, 1);
  // Column 7 is 查看. A click there only opens details and never moves the highlight; subtotal and
  // total rows have no 明细 text in it.
  if (g->Col() == 7) {
    if (caption != "小计" && g->TextMatrix(row, 7) == "明细") 打开明细();
    return;
  }
  if (caption == "合计" || caption == "小计") return;
  // The remembered row can outlive the rows it was set on: after a highlight on row 9, a new run
  // may leave only 5 rows, and the old index must then not be used.
  if (汇总选中行_ > 0 && 汇总选中行_ < g->Rows())
    for (int c = 1; c < g->Cols(); ++c) g->setCellBackColor(汇总选中行_, c, QColor());
  for (int c = 1; c < g->Cols(); ++c) g->setCellBackColor(row, c, QColor(0xD0, 0xFF, 0xFD));
  汇总选中行_ = row;
}

void frm收款汇总表::MSFlexGrid2_Click() {
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() <= 1) return;
  const int row = g->Row();
  // The sum row has its caption in column 1, where the other rows show the receipt book number.
  if (row < 1 || g->TextMatrix(row, 1) == "合计") return;
  if (明细选中行_ > 0 && 明细选中行_ < g->Rows())
    for (int c = 1; c < g->Cols(); ++c) g->setCellBackColor(明细选中行_, c, QColor());
  for (int c = 1; c < g->Cols(); ++c) g->setCellBackColor(row, c, QColor(0xD0, 0xFF, 0xFD));
  明细选中行_ = row;
}

void frm收款汇总表::追加授权管理处() { List1->addItems(授权管理处条目()); }

void frm收款汇总表::打开明细() {
  MSFlexGrid2->setRows(1);
  Frame3->show();
  Frame3->raise();
  // The summary's buttons stay disabled while the details are open, so no new run can replace the
  // rows beneath them. Command3_Click enables them again, also after a failed read, which leaves
  // the frame open.
  Picture2->setEnabled(false);
  // Lets the frame be painted before the query blocks the event loop.
  QApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    明细数据获取();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    报告统计错误();
    return;
  }
  QApplication::restoreOverrideCursor();
}

void frm收款汇总表::明细数据获取() {
  // The office and item of the summary's current row.
  const QString key = MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), MSFlexGrid1->Cols() - 1);
  // Subtotal and total rows carry no key.
  if (key.isEmpty()) return;
  // The offices must be those of the run that filled the grid: 收款汇总明细 keeps only rows of offices
  // in the condition, and the list selection may have changed since. It sets the item and the
  // grouping itself.
  汇总条件 c = 上次条件_;
  // The dates and payment method as they stand now.
  const 汇总条件 now = 当前条件();
  c.起始 = now.起始;
  c.终止 = now.终止;
  c.收款方式 = now.收款方式;
  // The progress text stays until the next run writes the panel.
  setPanelText(6, " 请稍候，正在统计明细...");
  MSFlexGrid2->setRows(1);
  // The key is split at its first blank only: "01 1203" gives office "01" and item "1203", and an
  // item code containing a blank stays whole.
  填充明细网格(*MSFlexGrid2, 收款汇总明细(数据库连接, c, key.section(' ', 0, 0), key.section(' ', 1)));
  加宽列(MSFlexGrid2, 90);
}

void frm收款汇总表::Command3_Click() {
  MSFlexGrid2->setRows(1);
  Frame3->hide();
  Picture2->setEnabled(true);
}

void frm收款汇总表::Command4_Click() {
  // The summary keeps its current row beneath the details, so column 1 still names the office they
  // belong to.
  const QString office = MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1);
  网格配置输出到Excel(*MSFlexGrid2, office + "收款汇总明细统计", "收款汇总明细统计",
                  "日期范围:" + 日期文本(DTPicker1->date()) + "至" + 日期文本(DTPicker2->date()));
}
