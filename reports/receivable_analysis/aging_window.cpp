/*
 * Shows the receivables and receipts of one office and month in lines by days overdue, and lists
 * the records behind a chosen figure. Command1 opens the conditions panel, Command5 reads it and
 * fills Grid1, a click on a figure puts Command6 on that cell, and Command6 fills Grid2 with the
 * cell's records. Lines and trailing columns are recognised by their distance from the table's
 * end, so the layout, the click rules and the detail lookup must change together. Both grids are
 * exported through the window registered as frmToExcel.
 */
#include "reports/receivable_analysis/aging_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

#include "common/authorised_offices.h"
#include "common/grid_procedures.h"
#include "common/office_list.h"
#include "toolkit/ui/grid_fit.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "reports/charge_item_tree.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::receivable_analysis;

namespace {

// 15 twips make a pixel, and the division drops the remainder: px(20) is 1 and px(10) is 0.
constexpr int px(int twips) { return twips / 15; }

// The headings and line labels stand as their column's format aligns it.
void 表头随列对齐(FlexGrid* g) {
  // Copies the alignment as it is now, so it has to run again after a new format string or a
  // changed column alignment.
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, g->ColAlignment(c));
}

// Padding for format strings: a column takes its width from its heading there, blanks included.
const QString kBlanks11 = QString(11, ' ');

// The mouse pointer is the hourglass while the object lives.
struct 沙漏 {
  // Qt stacks override cursors, so each set needs exactly one restore. The destructor gives it on
  // early returns and exceptions as well; a copy of the object would restore twice.
  沙漏() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~沙漏() { QApplication::restoreOverrideCursor(); }
};

// The order is that of the computed lines: line n stands in grid row n + 2, below the two heading
// rows. Command6_Click turns the same order back into a line, so an entry added or moved here
// changes what is listed there.
const QStringList kLines{"逾期181天以上(6个月以上)", "逾期90-180天(3-6个月)", "逾期61-90天(2-3个月)",
                         "逾期31-60天(1-2个月)",      "逾期1-30天(逾期1个月及以下)", "逾期小计",
                         "正常小计",                   "应收账款总计"};

}  // namespace

// Builds the controls and connects them; the office list and the item tree are filled later, in
// Form_Load. Both panels start hidden.
frmRpt月应收帐款分析::frmRpt月应收帐款分析() : ChildWindow("frmRpt月应收帐款分析") {
  setCaption("月应收帐款分析");
  QWidget* b = body();
  Label1[0] = named<QLabel>(b, "Label1(0)", "月应收帐款分析");
  Label1[0]->setAlignment(Qt::AlignCenter);
  QFont big = Label1[0]->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  Label1[0]->setFont(big);
  Label1[0]->setGeometry(px(10), px(60), 900, 36);

  Grid1 = named<FlexGrid>(b, "Grid1");
  Grid1->setGeometry(px(60), 48, 820, 400);
  // A placeholder until the first run; 布置分析表格 replaces it with columns for the ticked items.
  Grid1->setFormatString("<序|<内容|<应收|<实收");
  表头随列对齐(Grid1);
  Grid1->setRows(3);
  Grid1->setFixedRows(2);
  Grid1->setFixedCols(2);

  Picture1 = named<QWidget>(b, "Picture1");
  Picture1->setGeometry(Grid1->x(), 450, 820, 34);
  // The buttons are placed from the right edge, in eventFilter, whenever the bar changes size; the
  // zero x given below is only a start.
  Picture1->installEventFilter(this);
  Command1 = named<QPushButton>(Picture1, "Command1", "统计");
  Command2 = named<QPushButton>(Picture1, "Command2", "输出");
  Command3 = named<QPushButton>(Picture1, "Command3", "退出");
  for (QPushButton* p : {Command1, Command2, Command3}) p->setGeometry(0, 4, 80, 26);

  Command6 = named<QPushButton>(b, "Command6", "…");
  Command6->resize(px(315), 20);
  Command6->hide();

  // The conditions panel.
  Picture2 = named<QWidget>(b, "Picture2");
  // A plain child widget paints no background of its own, so without this the table would show
  // through the panel.
  Picture2->setAutoFillBackground(true);
  Picture2->setGeometry(0, 0, 420, 420);
  auto* Picture3 = named<QWidget>(Picture2, "Picture3");
  Picture3->setGeometry(0, 0, 420, 26);
  Picture3->setAutoFillBackground(true);
  QPalette strip = Picture3->palette();
  strip.setColor(QPalette::Window, QColor(0, 0, 128));
  strip.setColor(QPalette::WindowText, Qt::white);
  Picture3->setPalette(strip);
  Label2 = named<QLabel>(Picture3, "Label2", "统计条件");
  Label2->setGeometry(8, 3, 200, 20);
  Label1[5] = named<QLabel>(Picture2, "Label1(5)", "项目关键字");
  Label1[5]->setGeometry(10, 36, 70, 22);
  Text13 = named<QLineEdit>(Picture2, "Text13");
  Text13->setGeometry(82, 34, 220, 24);
  Command27 = named<QPushButton>(Picture2, "Command27", "定位");
  Command27->setGeometry(308, 33, 100, 26);
  Combo1 = named<QComboBox>(Picture2, "Combo1");
  Combo1->setGeometry(10, 64, 398, 24);
  Label1[2] = named<QLabel>(Picture2, "Label1(2)", "应收年月");
  Label1[2]->setGeometry(10, 96, 70, 22);
  DTPicker1 = named<QDateEdit>(Picture2, "DTPicker1");
  DTPicker1->setDisplayFormat("yyyyMM");
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setGeometry(82, 94, 120, 24);
  Label1[4] = named<QLabel>(Picture2, "Label1(4)", "收费项目");
  Label1[4]->setGeometry(10, 124, 70, 22);
  TreeView1 = named<QTreeWidget>(Picture2, "TreeView1");
  TreeView1->setGeometry(10, 148, 398, 224);
  Check1 = named<QCheckBox>(Picture2, "Check1", "全选");
  Check1->setGeometry(10, 382, 80, 24);
  Command5 = named<QPushButton>(Picture2, "Command5", "确定");
  Command5->setGeometry(240, 380, 80, 28);
  Command4 = named<QPushButton>(Picture2, "Command4", "取消");
  Command4->setGeometry(328, 380, 80, 28);
  Picture2->hide();

  // The detail panel.
  Picture4 = named<QWidget>(b, "Picture4");
  Picture4->setAutoFillBackground(true);
  Picture4->installEventFilter(this);
  Label3 = named<QLabel>(Picture4, "Label3", "明细清单");
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setGeometry(0, 0, 600, 26);
  Grid2 = named<FlexGrid>(Picture4, "Grid2");
  Grid2->setGeometry(px(100), 28, 580, 300);
  Grid2->setFormatString(
      "<序 |<合同编号           |<客户名称              |<座落                 |<收费项目名称   |应收年月|<收费年月|"
      ">应收金额    |<收款日期");
  Grid2->setRows(1);
  Grid2->setFixedCols(2);
  Picture5 = named<QWidget>(Picture4, "Picture5");
  Picture5->setGeometry(0, 330, 600, 34);
  Picture5->installEventFilter(this);
  Command7 = named<QPushButton>(Picture5, "Command7", "输出");
  Command8 = named<QPushButton>(Picture5, "Command8", "关闭");
  for (QPushButton* p : {Command7, Command8}) p->setGeometry(0, 4, 80, 26);
  Picture4->hide();

  reports::连接收费项目树(TreeView1, Check1);
  定位器_ = new property::管理处定位器(Text13, Command27, Combo1);

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Grid1, &FlexGrid::Click, this, [this] { Grid1_Click(); });
  // Comes after the controls are created, because resizeEvent leads to Form_Resize, which uses the
  // title, Grid1 and Picture1.
  resize(960, 600);
}

void frmRpt月应收帐款分析::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frmRpt月应收帐款分析::Form_Load() {
  // Counted from 0, the empty panel is number 6, the number given to setPanelText for the progress
  // messages.
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  Text13->clear();
  try {
    // The department's offices (every commercial one with the special audit
    // right), then those granted to the user; a failure while reading the
    // granted ones keeps the department's.
    Combo1->clear();
    // 读取条件 takes the text before the first blank as the office code, so each entry must begin with
    // the code and a blank.
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
    if (!专项审核权限) 添加授权管理处();
    // Qt selects the first entry by itself when an empty combo box is filled; resetting it makes
    // the user choose an office.
    Combo1->setCurrentIndex(-1);
    reports::填充收费项目树(TreeView1, 数据库连接);
    DTPicker1->setDate(Clock::today());
  } catch (...) {
    // Entries added before the failure leave nothing chosen.
    Combo1->setCurrentIndex(-1);
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
  }
  // Runs after a failed load too, so the window is laid out in either case.
  Form_Resize();
}

// The commercial offices granted to the user, after those listed; an office
// of the department that is also granted stands twice.
void frmRpt月应收帐款分析::添加授权管理处() {
  // Fills the shared list 授权管理处列表, whose entries are read from 1 up to and including the upper
  // bound; a bound of 0 adds nothing.
  读取授权管理处(数据库连接, 当前工号);
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) Combo1->addItem(o.GYD_DH + " " + o.Gyd_name);
  }
}

// "01 晴廊中心" gives "晴廊中心". Later blanks stay in the name, a text without a blank is returned whole,
// and no choice gives an empty name.
QString frmRpt月应收帐款分析::管理处名称() const {
  const QString text = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
  return text.contains(' ') ? text.section(' ', 1) : text;
}

// 202603 becomes "统计年月:2026年03月".
QString frmRpt月应收帐款分析::统计年月文本() const {
  const QString m = DTPicker1->date().toString("yyyyMM");
  return "统计年月:" + m.left(4) + "年" + m.mid(4, 2) + "月";
}

// Reads the controls at the moment of the call, whether or not the panel is visible. When
// something is missing it shows the message itself and returns nullopt, so callers just stop.
std::optional<账龄条件> frmRpt月应收帐款分析::读取条件() {
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择管理项目！", vbOKOnly);
    return std::nullopt;
  }
  const QString office = Combo1->currentText().section(' ', 0, 0);
  const reports::勾选收费项目 items = reports::读取勾选收费项目(TreeView1);
  if (items.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return std::nullopt;
  }
  // Codes and names run in parallel: Command6_Click uses one index for both.
  return 账龄条件{office, DTPicker1->date().toString("yyyyMM"), items.代号, items.名称};
}

void frmRpt月应收帐款分析::Command1_Click() {
  Command6->hide();
  // Centred in the client area, the status bar's strip included.
  const QWidget* b = body();
  // The panel lies in the body but is centred over body and status bar: with 500 and 20 pixels and
  // a panel of 420, it starts at 50.
  const int clientH = b->height() + (statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0);
  Picture2->move((b->width() - Picture2->width()) / 2, (clientH - Picture2->height()) / 2);
  Picture2->show();
  Picture2->raise();
}

void frmRpt月应收帐款分析::Command4_Click() { Picture2->hide(); }

// Lays out the headings and the eight labelled lines without figures. With nothing ticked it
// returns false and leaves the grid as it was. Two items give nine columns: three leading ones,
// the two items, 合计, and three trailing ones.
bool frmRpt月应收帐款分析::布置分析表格() {
  const reports::勾选收费项目 items = reports::读取勾选收费项目(TreeView1);
  if (items.isEmpty()) return false;
  QStringList format{"序", "<内容" + QString(25, ' '), ">应收" + kBlanks11};
  // One pass more than there are items, for the 合计 column that also stands under 实收.
  for (int i = 0; i <= items.代号.size(); ++i) format << "^实收" + kBlanks11;
  format << ">上月预收" + kBlanks11 << ">未收账款" + kBlanks11 << ">回款率" + QString(4, ' ');
  // Cutting back to the heading rows drops the lines of an earlier run; AddItem below would
  // otherwise append to them.
  Grid1->setRows(2);
  Grid1->setFormatString(format.join('|'));
  Grid1->setColAlignment(0, FlexGrid::flexAlignGeneral);  // 序 takes no alignment of its own
  // Follows both the format string and the change to column 0, so the headings take the final
  // alignments.
  表头随列对齐(Grid1);
  Grid1->setFixedRows(2);
  Grid1->setFixedCols(2);
  QStringList heading{"序", "内容", "应收"};
  // The heading may be shorter than the item's name; Command6_Click compares with 项目标题 again to
  // find the item.
  for (const QString& name : items.名称) heading << 项目标题(name);
  heading << "合计" << "上月预收" << "未收账款" << "回款率";
  Grid1->setRowTexts(1, heading);
  Grid1->setMergeCells(FlexGrid::flexMergeFree);
  // Joins the neighbouring 实收 cells into one heading over the item columns. The columns merged
  // below carry the same text in both heading rows and so become one tall heading.
  Grid1->setMergeRow(0, true);
  const int cols = Grid1->Cols();
  for (int c : {0, 1, 2, cols - 3, cols - 2, cols - 1}) Grid1->setMergeCol(c, true);
  for (int i = 0; i < kLines.size(); ++i) Grid1->AddItem({QString::number(i + 1), kLines[i]});
  return true;
}

void frmRpt月应收帐款分析::Command5_Click() {
  setPanelText(6, "正在统计，请稍候...");
  沙漏 hourglass;
  // Checked before the grid is touched: a refused run keeps the earlier table and leaves the panel
  // open.
  const std::optional<账龄条件> c = 读取条件();
  if (!c) return;
  try {
    // The table is laid out first: a failure leaves it without figures.
    布置分析表格();
    const 账龄表 t = 计算账龄(数据库连接, *c);
    for (int line = 0; line < 账龄行数; ++line) {
      const QStringList cells = 账龄行文本(t, line);
      // Cell 0 of a line goes to column 2, 应收, since the first two columns hold the number and the
      // label.
      for (int i = 0; i < cells.size(); ++i) Grid1->setTextMatrix(line + 2, i + 2, cells[i]);
    }
    widenColumnsToText(*Grid1, 2);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly);
    return;
  }
  setPanelText(6, "统计完成，请核对！");
  // Reached only on success; after an error the panel stays open with its conditions.
  Picture2->hide();
}

void frmRpt月应收帐款分析::Grid1_Click() {
  const int r = Grid1->Row(), c = Grid1->Col();
  const int rows = Grid1->Rows(), cols = Grid1->Cols();
  // Leaves out the headings, the labels, the rate column, the grand total and the overdue
  // subtotal. In a table of ten rows the last two are rows 9 and 7, the lines for which
  // Command6_Click has no case.
  if (r < 2 || c < 2 || c == cols - 1 || r == rows - 1 || r == rows - 3) {
    Command6->hide();
    return;
  }
  const QColor background = palette().color(QPalette::Base);
  const QColor marked(0xC0, 0xC0, 0xFF);
  if (高亮行_ > 0) {
    for (int col = 2; col < cols; ++col) {
      // The old row is cleared before the new one is marked, so a second click on the same row
      // leaves it marked. The comparison skips a remembered row beyond the end of a smaller table.
      if (高亮行_ < rows) Grid1->setCellBackColor(高亮行_, col, background);
      Grid1->setCellBackColor(r, col, marked);
    }
  } else {
    // The first highlight of the window leaves the rate cell as it is.
    for (int col = 2; col < cols - 1; ++col) Grid1->setCellBackColor(r, col, marked);
  }
  高亮行_ = r;
  Grid1->setRow(r);
  Grid1->setCol(c);
  const QRect cell = Grid1->viewportCellRect(r, c);
  // The cell's rectangle is in viewport coordinates, while Command6 is a child of the body.
  const QPoint at = Grid1->viewport()->mapTo(body(), cell.topLeft());
  Command6->setGeometry(at.x(), at.y(), px(315), cell.height());
  Command6->show();
  Command6->raise();
}

// Translates the current cell of Grid1 into a line and a kind of column, reads the matching
// records and shows them with a total in Picture4.
void frmRpt月应收帐款分析::Command6_Click() {
  setPanelText(6, "正在统计，请稍候...");
  std::vector<明细行> rows;
  明细列 kind = 明细列::应收;
  // The hourglass stays until the list is complete; every way out restores
  // the pointer.
  std::optional<沙漏> hourglass;
  hourglass.emplace();
  {
    // The conditions as the panel holds them now.
    const std::optional<账龄条件> c = 读取条件();
    if (!c) return;
    // The cell is placed by its distance from the table's end.
    const int r = Grid1->Row(), col = Grid1->Col();
    // With ten rows, row 2 is 8 from the end and so the oldest bucket, row 6 is 4 and the
    // youngest, and row 8 is 2, the normal subtotal. Distances 1 and 3 keep line at -1 and end the
    // call below.
    const int fromEnd = Grid1->Rows() - r, colFromEnd = Grid1->Cols() - col;
    int line = -1;
    switch (fromEnd) {
      case 2: line = 正常小计; break;
      case 4: line = 逾期1月; break;
      case 5: line = 逾期2月; break;
      case 6: line = 逾期3月; break;
      case 7: line = 逾期4到6月; break;
      case 8: line = 逾期6月以上; break;
      default: break;
    }
    if (line < 0 || r < 2 || col < 2 || colFromEnd < 2) return;
    QString heading, ownCode;
    // Trailing columns are counted from the end because the number of items varies. With two items
    // and nine columns, column 5 is 合计, 6 is 上月预收, 7 is 未收, and columns 3 and 4 are the items.
    if (col == 2) {
      kind = 明细列::应收;
    } else if (colFromEnd == 2) {
      kind = 明细列::未收;
    } else if (colFromEnd == 3) {
      kind = 明细列::上月预收;
    } else if (colFromEnd == 4) {
      kind = 明细列::合计;
    } else {
      kind = 明细列::项目实收;
      heading = Grid1->TextMatrix(1, col);
      // An item named with a blank is headed by the part after it: its own
      // rows are listed with those of the heading's name.
      const int i = col - 3;
      // Item i stands in column i + 3. The bound matters when fewer items are ticked now than the
      // table has columns.
      if (i < c->项目名称.size() && c->项目名称[i] != 项目标题(c->项目名称[i]) && 项目标题(c->项目名称[i]) == heading)
        ownCode = c->项目代号[i];
    }
    rows = 读取账龄明细(数据库连接, *c, line, kind, heading, ownCode);
  }
  Grid2->setRows(1);
  Grid2->setMergeCells(FlexGrid::flexMergeNever);
  // With no records the call ends with only the heading left in Grid2: no total line is added and
  // the panel is not brought up.
  if (rows.empty()) return;
  // The total adds the amounts as shown, line by line, at two decimals.
  Money total;
  int number = 0;
  for (const 明细行& row : rows) {
    QString amount;
    if (row.金额) {
      amount = kind == 明细列::上月预收 ? row.金额->toPlainString() : row.金额->toString2();
      // Rounding at each step matters for 上月预收, whose amounts are shown unrounded: 0.004 twice
      // totals 0.00, where rounding only the sum would give 0.01. A row without an amount leaves
      // its cell empty and adds nothing.
      total = (total + Money::parseOrZero(amount)).rounded(2);
    }
    QString paid;
    // A time of exactly midnight is taken as a date without a time and shown as the date alone.
    if (row.收款日期.isValid())
      paid = row.收款日期.time() == QTime(0, 0) ? row.收款日期.toString("yyyy-MM-dd")
                                               : row.收款日期.toString("yyyy-MM-dd HH:mm:ss");
    Grid2->AddItem({QString::number(++number), row.合同编号, row.对方单位, row.座落, row.项目名称, row.应收年月,
                    row.收费年月, amount, paid});
  }
  Grid2->AddItem({QString(), "合计", QString(), QString(), QString(), QString(), QString(), total.toString2(), QString()});
  Grid2->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int col = 1; col <= 4; ++col) Grid2->setMergeCol(col, true);
  // The columns keep their headings' widths; a number, month or date wider
  // than its heading widens its column (the total, a time of day).
  for (int col : {0, 5, 6, 7, 8}) widenColumnToText(*Grid2, col);
  setPanelText(6, "统计完成！");
  hourglass.reset();
  // 10 twips in from the left and top: the window's outer width and its
  // inner height above the status bar, each less 20 twips.
  Picture4->setGeometry(px(10), px(10), std::max(1, width() - px(20)), std::max(1, body()->height() - px(20)));
  Picture4->show();
  Picture4->raise();
  // Called directly too, because showing the panel at an unchanged size need not bring a resize
  // event.
  Picture4_Resize();
}

// Fills Grid2 with its own layout of eleven columns and keeps the records in 明细记录表; it does not
// show Picture4.
void frmRpt月应收帐款分析::支付月明细统计(const QString& office, const QStringList& items, int passes) {
  Grid2->setMergeCells(FlexGrid::flexMergeNever);
  Grid2->setRows(1);
  Grid2->setFixedCols(0);
  Grid2->setFormatString("<序 |<合同编号           |<客户名称              |<座落                 |<收费项目       |"
                         "<开始日期  |>支付月份数|^含本月|<收费年月|>应收金额    |<收款日期");
  Grid2->setFixedCols(2);
  // The line the table stands on, counted from its end as the buckets are.
  const int fromEnd = Grid1->Rows() - Grid1->Row();
  // Only the five overdue buckets have a line here: distance 8 gives 0 and distance 4 gives 4. The
  // subtotals and the total give -1.
  const int line = fromEnd >= 4 && fromEnd <= 8 ? 8 - fromEnd : -1;
  明细记录表.clear();
  明细记录表 = 支付月明细(数据库连接, office, items, DTPicker1->date(), line, passes);
  // The rows and their total line only when something was listed; the
  // merging and the widths in any case.
  if (!明细记录表.empty()) {
    Money total;
    int n = 0;
    for (const 支付月记录& r : 明细记录表) {
      const QString paid = r.收款日期.isValid() ? r.收款日期.toString("yyyy-MM-dd") : QString();
      Grid2->AddItem({QString::number(++n), r.合同编号, r.对方单位, r.座落, r.项目代号 + " " + r.项目名称,
                      r.开始日期.toString("yyyy-MM-dd"), QString::number(r.支付月份数), r.含本月 ? "是" : "否",
                      r.收费年月, r.金额.toString2(), paid});
      // Rounded before adding, so the total equals the sum of the amounts as listed.
      total += r.金额.rounded(2);
    }
    Grid2->AddItem({QString(), "合计", QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                    total.toString2(), QString()});
  }
  // The contract's number, counterparty and location merge, nothing else
  // (the detail list merges its item column too).
  Grid2->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int col = 0; col < Grid2->Cols(); ++col) Grid2->setMergeCol(col, col >= 1 && col <= 3);
  自动列宽(*Grid2, *this);
}

void frmRpt月应收帐款分析::Command8_Click() { Picture4->hide(); }

void frmRpt月应收帐款分析::Command2_Click() {
  auto* w = static_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  // The window is fetched first and shown last, so that it opens with the month, the grid and the
  // title already set.
  w->Tag = 统计年月文本();
  w->Config(*Grid1, "应收帐款分析", "(" + 管理处名称() + ")应收帐款分析");
  windowRegistry().show(w, OpenHow::Front);
}

void frmRpt月应收帐款分析::Command7_Click() {
  auto* w = static_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag = 统计年月文本();
  // Exports whatever Grid2 holds at this moment; the office in the title comes from the current
  // choice in Combo1.
  w->Config(*Grid2, "应收帐款明细清单", "(" + 管理处名称() + ")应收帐款明细清单");
  windowRegistry().show(w, OpenHow::Front);
}

// Only places buttons and then passes the event on, so the watched widgets still handle their own
// resizing.
bool frmRpt月应收帐款分析::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == Picture1) {
      const int W = Picture1->width();
      // Placed from right to left, each button from the one before it: a bar of 820 puts Command3
      // at 727, Command2 at 647 and Command1 at 567.
      Command3->move(W - px(1400), Command3->y());
      Command2->move(Command3->x() - Command2->width(), Command2->y());
      Command1->move(Command2->x() - Command1->width(), Command1->y());
    } else if (o == Picture4) {
      Picture4_Resize();
    } else if (o == Picture5) {
      const int W = Picture5->width();
      // Command7 is placed from Command8, so Command8 moves first: at a width of 600 they stand at
      // 516 and 435.
      Command8->move(W - Command8->width() - px(60), Command8->y());
      Command7->move(Command8->x() - Command7->width() - px(20), Command7->y());
    }
  }
  return ChildWindow::eventFilter(o, e);
}

void frmRpt月应收帐款分析::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// The title across the window, the table below it down to the button bar,
// the bar under the table. A size that would come out negative is skipped.
void frmRpt月应收帐款分析::Form_Resize() {
  // A body of 960 by 572 gives a title 959 wide, a table of 951 by 490 and the bar at y 538. The
  // bar is moved after the table is resized because it is placed from the table's new height.
  const int W = body()->width(), H = body()->height();
  const int labelW = W - px(20);
  if (labelW > 0) Label1[0]->resize(labelW, Label1[0]->height());
  const int gridW = labelW - px(125), gridH = H - Grid1->y() - Picture1->height();
  if (gridW > 0) Grid1->resize(gridW, Grid1->height());
  if (gridH > 0) Grid1->resize(Grid1->width(), gridH);
  Picture1->move(Picture1->x(), Grid1->y() + Grid1->height());
  if (gridW > 0) Picture1->resize(gridW, Picture1->height());
}

void frmRpt月应收帐款分析::Picture4_Resize() {
  const int W = Picture4->width(), H = Picture4->height();
  Label3->resize(W, Label3->height());
  // A panel of 960 by 571 gives a list of 947 by 508; the bar then starts at 536 and ends one
  // pixel above the panel's edge.
  const int gridW = W - px(200), gridH = H - Grid2->y() - Picture5->height() - px(20);
  if (gridW > 0) Grid2->resize(gridW, Grid2->height());
  if (gridH > 0) Grid2->resize(Grid2->width(), gridH);
  Picture5->move(Picture5->x(), Grid2->y() + Grid2->height());
}
