/*
 * Lists contracts with their charge standards in Grid1 and lets the user narrow that list to one
 * customer in Grid2. cmdTJ_Click opens the conditions panel, Command1_Click queries the ticked
 * buildings and fills Grid1, and Command6_Click copies the matching rows from there without going
 * back to the database. The two steps are tied by what Grid1 holds: each data row carries its raw
 * amount as row data, and the last row is the total. A refilled Grid1 does not refresh Grid2; the
 * filter has to be run again.
 */
#include "reports/customer_list_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <algorithm>
#include <QVBoxLayout>

#include "common/session.h"
#include "property/office_building_tree.h"
#include "reports/customer_list.h"
#include "reports/report_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/clock/clock.h"

using namespace reports;

namespace {
// The 16 columns are addressed by number elsewhere: 2 is 客户名称, which the filter searches, and 13
// is 标准金额, which takes the total. Both formats must keep the same order, since the filter copies
// whole rows from one grid to the other.
const char* kFormat =
    "序|<合同编号            |<客户名称                   |<座落              |>租赁面积|>合同金额|<合同起始日期|"
    "<合同终止日期|<收费项目|<起始日期|<终止日期|<收费方式|>单价|>标准金额|>变动比例|<主营范围";
// The filtered view: the same columns, without the report's extra blanks.
const char* kFilterFormat =
    "序|<合同编号|<客户名称|<座落|>租赁面积|>合同金额|<合同起始日期|<合同终止日期|<收费项目|<起始日期|<终止日期|"
    "<收费方式|>单价|>标准金额|>变动比例|<主营范围";

// An invalid date gives an empty cell.
QString dateText(const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); }

// A failed statement shows the box every window of the program shows for one.
void 报告语句错误() {
  // Starts at -1 so that the box has a defined number even if none is filled in.
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation, "提示");
}

// Columns only ever grow here, so calling this for each added row leaves every column in the range
// as wide as its widest text needs. Widths are in twips: a text of 100 pixels asks for 100 ×
// kTwipsPerPixel + 90, the 90 being padding.
void widenRow(FlexGrid* g, int row, int fromCol, int toCol) {
  const QFontMetrics fm(g->font());
  for (int c = fromCol; c <= toCol && c < g->Cols(); ++c) {
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + 90;
    if (w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}
}  // namespace

Frm客户信息一览表::Frm客户信息一览表() : ChildWindow("Frm客户信息一览表") {
  setCaption("客户信息一览表");
  QWidget* b = body();
  // Title, report grid and button strip are placed by Form_Resize.
  Label5 = 报表标题(b, "客户信息一览表");
  // The width is provisional, but the height stays: it fixes the grid's top edge just below, which
  // Form_Resize never moves.
  Label5->setGeometry(0, 0, 600, Label5->sizeHint().height());
  Grid1 = new FlexGrid(b);
  Grid1->setObjectName("Grid1");
  设置网格(Grid1);
  Grid1->move(0, Label5->height());
  Picture2 = new QFrame(b);
  Picture2->setObjectName("Picture2");
  cmdTJ = new QPushButton("统计", Picture2);
  cmdTJ->setObjectName("cmdTJ");
  cmdExcel = new QPushButton("输出", Picture2);
  cmdExcel->setObjectName("cmdExcel");
  cmdExcelMX = new QPushButton("按客户输出", Picture2);
  cmdExcelMX->setObjectName("cmdExcelMX");
  cmdExit = new QPushButton("退出", Picture2);
  cmdExit->setObjectName("cmdExit");
  // Only the y of 4 is final; Picture2_Resize sets each x and keeps y. The strip's height of
  // button plus 8 leaves 4 pixels above and 4 below.
  for (QPushButton* p : {cmdTJ, cmdExcel, cmdExcelMX, cmdExit}) {
    p->resize(p->sizeHint());
    p->move(0, 4);
  }
  Picture2->resize(600, cmdTJ->height() + 8);

  // The filtered view, laid exactly over the report when a filter finds rows.
  Grid2 = new FlexGrid(b);
  Grid2->setObjectName("Grid2");
  设置网格(Grid2, true);
  Grid2->setRows(2);
  Grid2->hide();

  Picture3 = new QFrame(b);
  Picture3->setObjectName("Picture3");
  Picture3->setFrameShape(QFrame::Panel);
  Picture3->setFrameShadow(QFrame::Raised);
  // The panel floats over the grid, which would otherwise show through between its controls.
  Picture3->setAutoFillBackground(true);
  Picture3->resize(520, 420);
  auto* pv = new QVBoxLayout(Picture3);
  auto* Label3 = new QLabel("统计条件", Picture3);
  Label3->setObjectName("Label3");
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setStyleSheet("background: #000080; color: white; padding: 3px;");
  pv->addWidget(Label3);
  auto* body2 = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* head = new QHBoxLayout;
  auto* Label1 = new QLabel("区域", Picture3);
  Label1->setObjectName("Label1");
  Check2 = new QCheckBox("全选", Picture3);
  Check2->setObjectName("Check2");
  head->addWidget(Label1);
  head->addStretch(1);
  head->addWidget(Check2);
  left->addLayout(head);
  TreeView2 = new QTreeWidget(Picture3);
  TreeView2->setObjectName("TreeView2");
  TreeView2->setHeaderHidden(true);
  left->addWidget(TreeView2, 1);
  body2->addLayout(left, 3);

  auto* right = new QWidget(Picture3);
  auto* rv = new QVBoxLayout(right);
  rv->setContentsMargins(0, 0, 0, 0);
  Picture1 = new QFrame(right);
  Picture1->setObjectName("Picture1");
  auto* p1 = new QVBoxLayout(Picture1);
  auto* Label2 = new QLabel("统计年月", Picture1);
  Label2->setObjectName("Label2");
  DTPicker1 = new QDateEdit(Picture1);
  DTPicker1->setObjectName("DTPicker1");
  DTPicker1->setDisplayFormat("yyyy年MM月");
  DTPicker1->setCalendarPopup(true);
  Command1 = new QPushButton("统计", Picture1);
  Command1->setObjectName("Command1");
  Command7 = new QPushButton("筛选", Picture1);
  Command7->setObjectName("Command7");
  Command3 = new QPushButton("关闭", Picture1);
  Command3->setObjectName("Command3");
  // The element type is spelled out because the list mixes label, date and button pointers, from
  // which no common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, DTPicker1, Command1, Command7, Command3}) p1->addWidget(w);
  p1->addStretch(1);
  rv->addWidget(Picture1);
  Picture4 = new QFrame(right);
  Picture4->setObjectName("Picture4");
  auto* p4 = new QVBoxLayout(Picture4);
  auto* Label7 = new QLabel("输入客户", Picture4);
  Label7->setObjectName("Label7");
  Text1 = new QLineEdit(Picture4);
  Text1->setObjectName("Text1");
  Command6 = new QPushButton("确定", Picture4);
  Command6->setObjectName("Command6");
  Command4 = new QPushButton("关闭", Picture4);
  Command4->setObjectName("Command4");
  for (QWidget* w : std::initializer_list<QWidget*>{Label7, Text1, Command6, Command4}) p4->addWidget(w);
  p4->addStretch(1);
  rv->addWidget(Picture4);
  // Picture1 and Picture4 share the right-hand column and take turns: Command7_Click brings up the
  // filter, Command4_Click the conditions.
  Picture4->hide();
  body2->addWidget(right, 2);
  pv->addLayout(body2, 1);
  Picture3->hide();

  on(cmdTJ, &QPushButton::clicked, this, [this](bool) { cmdTJ_Click(); });
  on(cmdExcel, &QPushButton::clicked, this, [this](bool) { cmdExcel_Click(); });
  on(cmdExcelMX, &QPushButton::clicked, this, [this](bool) { cmdExcelMX_Click(); });
  on(cmdExit, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool on) { property::全部勾选(TreeView2, on); });
  property::启用子节点联动(TreeView2);
  b->installEventFilter(this);
  Picture2->installEventFilter(this);
  // Comes after both filters are installed, so the resize it causes reaches Form_Resize; that sets
  // the strip's width, whose own resize event then places the buttons.
  resize(900, 600);
}

bool Frm客户信息一览表::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == body()) Form_Resize();
    else if (o == Picture2) Picture2_Resize();
  }
  return ChildWindow::eventFilter(o, e);
}

// The title across the window less 10 twips, the grid as wide and down to
// the button strip, the strip along the foot. A size that would come out
// negative is skipped.
void Frm客户信息一览表::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  const int w = W - twips::px(10);
  if (w > 0) {
    Label5->resize(w, Label5->height());
    // Takes the title's width after it has just been set, so the two stay equal.
    Grid1->resize(Label5->width(), Grid1->height());
  }
  const int h = H - Label5->height() - Picture2->height() - twips::px(10);
  if (h > 0) Grid1->resize(Grid1->width(), h);
  // In a body lower than the strip the strip starts at 0: with a height of 20 and a strip of 32, y
  // is 0 and not -12.
  Picture2->setGeometry(0, std::max(0, H - Picture2->height()), W, Picture2->height());
}

// 退出 100 twips from the strip's right edge, each button before it 20
// twips to the left of the next.
void Frm客户信息一览表::Picture2_Resize() {
  // Placed from right to left, since each button is positioned from the x of the one before;
  // another order would use outdated positions.
  cmdExit->move(Picture2->width() - twips::px(100) - cmdExit->width(), cmdExit->y());
  cmdExcelMX->move(cmdExit->x() - twips::px(20) - cmdExcelMX->width(), cmdExcelMX->y());
  cmdExcel->move(cmdExcelMX->x() - twips::px(20) - cmdExcel->width(), cmdExcel->y());
  cmdTJ->move(cmdExcel->x() - twips::px(20) - cmdTJ->width(), cmdTJ->y());
}

void Frm客户信息一览表::设置网格(FlexGrid* g, bool filtered) {
  g->setFormatString(filtered ? kFilterFormat : kFormat);
  g->setRows(1);
  // The fixed columns are the row number, contract number, customer and location.
  g->setFixedCols(4);
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
}

void Frm客户信息一览表::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void Frm客户信息一览表::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  // Stands outside the try, so the month is set even when the tree cannot be loaded. The picker
  // shows year and month only, but the exports print the full date, such as 2024-05-01.
  DTPicker1->setDate(QDate(Clock::today().year(), Clock::today().month(), 1));
  try {
    填充用户楼宇树(TreeView2, 数据库连接, 当前部门编号, 当前工号, 专项审核权限);
  } catch (...) {
    报告语句错误();
  }
}

void Frm客户信息一览表::cmdTJ_Click() {
  const QRect inner = body()->rect();
  // Centred in the body, but never beyond its top left corner: in a body 400 wide the 520 wide
  // panel would start at -60 and is put at 0.
  Picture3->move(std::max(0, (inner.width() - Picture3->width()) / 2),
                 std::max(0, (inner.height() - Picture3->height()) / 2));
  Picture3->show();
  // Needed because a filter run raises Grid2 above its siblings, this panel included.
  Picture3->raise();
}

// Called once the rows are in. Columns 1 to 3 get set widths here, while widenRow looks after 4 to
// 15; merging lets a contract with several standards show its number, customer and location once.
void Frm客户信息一览表::收尾(FlexGrid* g) {
  g->setColWidth(1, 1500);
  g->setColWidth(2, 3000);
  g->setColWidth(3, 4000);
  g->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int c = 1; c <= 3; ++c) g->setMergeCol(c, true);
}

void Frm客户信息一览表::Command1_Click() {
  const QStringList buildings = property::勾选楼宇(TreeView2);
  if (buildings.isEmpty()) {
    MsgBox("请选择统计楼域！", vbInformation, "提示");
    return;
  }
  std::vector<客户信息行> rows;
  try {
    // The query sees only the month, 2024-05-01 becoming "202405". It runs before Grid1 is
    // touched, so a failure leaves the earlier report standing.
    rows = 统计客户信息(数据库连接, buildings, DTPicker1->date().toString("yyyyMM"));
  } catch (...) {
    报告语句错误();
    return;
  }
  Grid1->setRedraw(false);
  Grid1->setRows(1);
  Money total;
  for (const 客户信息行& r : rows) {
    // Rows() is read before the row is added and still counts the heading, so the first data row
    // gets number 1.
    const int row = Grid1->AddItem(
        {QString::number(Grid1->Rows()), r.合同编号, r.客户名称, r.座落, r.面积.toString2(), r.合同金额.toString2(),
         dateText(r.合同起始日期), dateText(r.合同终止日期), r.收费项目, dateText(r.起始日期), dateText(r.终止日期),
         r.收费方式, r.单价 ? r.单价->toString2() : QString(), r.标准金额, r.变动比例, r.主营范围});
    // What the row adds to the total, kept with the row for the filter.
    Grid1->setRowData(row, r.计入合计.raw());
    // Sums the amounts and not the shown texts: a fixed 500.00, a daily 20.00 and a unit price of
    // 3.50 give 520.00, because the unit price carries a zero 计入合计.
    total += r.计入合计;
    widenRow(Grid1, row, 4, 15);
  }
  // The total row exists exactly when there are data rows. Command6_Click relies on this when it
  // leaves out the last row.
  if (!rows.empty()) {
    QStringList cells;
    for (int c = 0; c < 16; ++c) cells << QString();
    cells[1] = "合计";
    cells[13] = total.toString2();
    Grid1->AddItem(cells);
  }
  收尾(Grid1);
  Grid1->setRedraw(true);
  Picture3->hide();
}

void Frm客户信息一览表::Command3_Click() { Picture3->hide(); }

void Frm客户信息一览表::Command7_Click() {
  Picture4->show();
  Picture1->hide();
}

void Frm客户信息一览表::Command6_Click() {
  const QString text = Text1->text().trimmed();
  // An empty text is contained in every name and would match the whole report.
  if (text.isEmpty()) return;
  Grid2->setRedraw(false);
  Grid2->setRows(1);
  Money total;
  // The report's data rows only: its last row is the total row.
  for (int r = 1; r < Grid1->Rows() - 1; ++r) {
    // Finds the text anywhere in the customer name, with upper and lower case kept apart. With 5
    // rows in Grid1, rows 1 to 3 are tested and row 4, the total, is not.
    if (!Grid1->TextMatrix(r, 2).contains(text)) continue;
    QStringList cells = Grid1->RowTexts(r);
    // Matches are numbered afresh: report rows 4 and 9 become 1 and 2.
    cells[0] = QString::number(Grid2->Rows());
    const int row = Grid2->AddItem(cells);
    Grid2->setRowData(row, Grid1->RowData(r));
    // Taken from the row data because the text in column 13 may be a unit price, which must not
    // enter the total.
    total += Money::fromRaw(Grid1->RowData(r));
    widenRow(Grid2, row, 4, 15);
  }
  // Without a match Grid2 keeps just its heading, and whether it is visible does not change.
  if (Grid2->Rows() > 1) {
    QStringList cells;
    for (int c = 0; c < 16; ++c) cells << QString();
    cells[1] = "合计";
    cells[13] = total.toString2();
    Grid2->AddItem(cells);
    收尾(Grid2);
    Grid2->setGeometry(Grid1->geometry());
    Grid2->show();
    Grid2->raise();
  }
  // Reached with or without matches, so the redraw switched off above is always switched on again.
  Grid2->setRedraw(true);
}

void Frm客户信息一览表::Command4_Click() {
  // Drops the filtered rows and uncovers Grid1; the text in Text1 is kept for the next filter.
  Grid2->setRows(1);
  Grid2->hide();
  Picture4->hide();
  Picture1->show();
}

void Frm客户信息一览表::cmdExcel_Click() {
  网格输出到Excel(*Grid1, "客户信息一览表", "客户信息一览表", "统计时段：" + DTPicker1->date().toString("yyyy-MM-dd"),
                  OpenHow::Modal);
}

void Frm客户信息一览表::cmdExcelMX_Click() {
  const QString text = Text1->text().trimmed();
  // The customer text forms the title and file heading, so without one nothing is exported.
  if (text.isEmpty()) return;
  const QString title = "(" + text + ")客户信息一览表";
  网格输出到Excel(*Grid2, title, title, "统计时段：" + DTPicker1->date().toString("yyyy-MM-dd"), OpenHow::Modal);
}
