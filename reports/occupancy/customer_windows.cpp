/*
 * Shows the customer list and the customers by industry in two windows built on one shared base.
 * The base owns the grid, the button bar and a floating condition panel; 统计 merely opens that
 * panel, and 确定 in it runs the query of the derived window and fills the grid. Toggling Check1
 * swaps the column layout and empties the grid, so the layout and the office flag passed to the
 * query stay in step. Layout positions are written in twips and converted to pixels when applied,
 * while column widths are handed to the grid in twips. 输出 passes the grid as it stands to the
 * export window.
 */
#include "reports/occupancy/customer_windows.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QEvent>
#include <cmath>

#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/occupancy/customer_statistics.h"
#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace reports::occupancy {

namespace {

// Twips per pixel. The divisions are integer ones and drop the remainder.
constexpr int kTwips = 15;
const QColor kShade(239, 239, 239);

// Takes twips: a button of 1065 by 345 becomes 71 by 23 pixels.
void 放置(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

QString 今日() { return Clock::today().toString("yyyy年MM月dd日"); }

// The picture of every office node: a closed red book.
QIcon 红书图标() {
  QPixmap pm(16, 16);
  // A new pixmap has undefined contents, so it is cleared before drawing.
  pm.fill(Qt::transparent);
  QPainter g(&pm);
  g.setPen(QColor(120, 0, 0));
  g.setBrush(QColor(200, 30, 30));
  g.drawRect(3, 1, 10, 13);
  g.setPen(QColor(255, 235, 235));
  g.drawLine(5, 2, 5, 13);  // the spine
  g.fillRect(QRect(6, 13, 7, 2), QColor(245, 240, 225));  // the pages' edge
  return QIcon(pm);
}

}  // namespace

// Builds what both windows share. Check1, Command5 and cmdsubExit are created here without a
// position; the derived constructors place them, since the two panels are laid out differently.
客户统计窗口::客户统计窗口(const QString& name, const QString& caption) : ChildWindow(name) {
  setCaption(caption);
  QWidget* b = body();
  QFont font(installedFontFamily(QStringLiteral("微软雅黑")));
  font.setPointSize(9);
  b->setFont(font);
  GridKH = named<FlexGrid>(b, "GridKH");
  GridKH->setFixedCols(1);  // the row numbers
  Picture1 = named<QWidget>(b, "Picture1");
  cmdTJ = named<QPushButton>(Picture1, "cmdTJ", "统计");
  cmdExcel = named<QPushButton>(Picture1, "cmdExcel", "输出");
  cmdExit = named<QPushButton>(Picture1, "cmdExit", "退出");
  for (QPushButton* p : {cmdTJ, cmdExcel, cmdExit}) p->resize(1065 / kTwips, 345 / kTwips);
  // The filters let eventFilter follow the size of the body and of the button bar, which are plain
  // widgets without a resize handler of their own here.
  b->installEventFilter(this);
  Picture1->installEventFilter(this);

  // The condition panel is a child of the body that floats over the grid. It stays hidden until
  // cmdTJ_Click, and a completed run hides it again.
  showPic = named<QFrame>(b, "showPic");
  showPic->setFrameStyle(QFrame::Panel | QFrame::Raised);
  showPic->setAutoFillBackground(true);
  showPic->resize(7605 / kTwips, 6075 / kTwips);
  showPic->hide();
  Picture3 = named<QWidget>(showPic, "Picture3");
  Picture3->setStyleSheet("background: rgb(58,84,158);");
  放置(Picture3, 0, 0, 8085, 315);
  Label2 = named<QLabel>(Picture3, "Label2", "统计条件");
  Label2->setStyleSheet("color: white;");
  放置(Label2, 90, 30, 2000, 255);
  Label1[5] = named<QLabel>(showPic, "Label1(5)", "区域");
  放置(Label1[5], 45, 360, 1000, 255);
  TreeView1 = named<QTreeWidget>(showPic, "TreeView1");
  TreeView1->setHeaderHidden(true);
  放置(TreeView1, 30, 630, 3795, 5175);
  Check1 = named<QCheckBox>(showPic, "Check1", "按区域分类统计");
  Command5 = named<QPushButton>(showPic, "Command5", "确定");
  cmdsubExit = named<QPushButton>(showPic, "cmdsubExit", "取消");

  on(cmdTJ, &QPushButton::clicked, this, [this](bool) { cmdTJ_Click(); });
  on(cmdExcel, &QPushButton::clicked, this, [this](bool) { cmdExcel_Click(); });
  on(cmdExit, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(cmdsubExit, &QPushButton::clicked, this, [this](bool) { cmdsubExit_Click(); });
  // The handlers for Command5, Check1 and cmdExcel are written in the derived windows; the call
  // finds the right one at the time of the click.
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  resize(13200 / kTwips, 9210 / kTwips);
}

// Fills the office tree. A failure while reading the offices ends in a message box and leaves the
// window open with the nodes added so far.
void 客户统计窗口::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  GridKH->setRows(1);
  for (int c = 0; c < GridKH->Cols(); ++c) GridKH->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  try {
    TreeView1->clear();
    auto add = [this](const 管理处信息& o) {
      auto* node = new QTreeWidgetItem(TreeView1, QStringList{o.Gyd_name});
      // The code is stored behind a leading "X", which 选中管理处 strips again; change both together.
      node->setData(0, Qt::UserRole, "X" + o.GYD_DH);
      node->setIcon(0, 红书图标());
      node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
      node->setCheckState(0, Qt::Unchecked);
    };
    // The department's offices go in first, then the granted ones (an office
    // that is both comes twice): when the grants cannot be read, the
    // department's offices stay listed.
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) add(o);
    // With 专项审核权限 set, the first list is the whole tree and the grants are not read.
    if (!专项审核权限)
      for (const 管理处信息& o : 读取授权商用管理处(数据库连接, 当前工号)) add(o);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text));
  }
}

// Reacts to the resize and still hands the event on to the base class. Form_Resize changes the
// bar's geometry, which in turn brings a resize of Picture1 and moves the buttons.
bool 客户统计窗口::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == body()) Form_Resize();
    else if (o == Picture1) Picture1_Resize();
  }
  return ChildWindow::eventFilter(o, e);
}

void 客户统计窗口::Form_Resize() {
  // The button bar lies along the bottom, 405 high; the grid keeps its left
  // and top and fills the width but 30 and the height above the bar but 60.
  const QSize client = body()->size();
  const int bar = 405 / kTwips;
  Picture1->setGeometry(0, client.height() - bar, client.width(), bar);
  // Keeps the bar above the grid where the two would overlap.
  Picture1->raise();
  // 30 twips short of the client width, but no further right than its edge.
  const int width = std::min(client.width() - 30 / kTwips, client.width() - gridLeft_);
  // The bar and its margin take 465 twips, or 31 pixels, off the height. In a very small window
  // the width or height drops to zero or below, and the grid then keeps its last geometry.
  const int height = client.height() - (405 + 60) / kTwips;
  if (width > 0 && height > 0) GridKH->setGeometry(gridLeft_, gridTop_, width, height);
}

// Places the buttons from right to left, with 120 twips at the edge and 20 between them. The sums
// stay in twips and are rounded once per button, because 20 twips is no whole number of pixels. A
// bar 880 pixels wide is 13200 twips: 退出 goes to 12015 (801 pixels), 输出 to 10930 (729) and 统计 to
// 9845 (656).
void 客户统计窗口::Picture1_Resize() {
  const int top = (405 - 345) / 2 / kTwips;
  const int exitLeft = Picture1->width() * kTwips - cmdExit->width() * kTwips - 120;
  const int excelLeft = exitLeft - cmdExcel->width() * kTwips - 20;
  const int tjLeft = excelLeft - cmdTJ->width() * kTwips - 20;
  cmdExit->move(int(std::lround(exitLeft / double(kTwips))), top);
  cmdExcel->move(int(std::lround(excelLeft / double(kTwips))), top);
  cmdTJ->move(int(std::lround(tjLeft / double(kTwips))), top);
}

// Takes twips but stores pixels, then lays the grid out at once.
void 客户统计窗口::设置表格位置(int left, int top) {
  gridLeft_ = left / kTwips;
  gridTop_ = top / kTwips;
  Form_Resize();
}

// Opens the condition panel; no query runs here. A panel larger than the window is held at the top
// left corner, so its title stays in view.
void 客户统计窗口::cmdTJ_Click() {
  // The middle of the client area, the status bar's height included.
  const QSize client = body()->size();
  const int bar = statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0;
  showPic->move(std::max(0, (client.width() - showPic->width()) / 2),
                std::max(0, (client.height() + bar - showPic->height()) / 2));
  showPic->show();
  showPic->raise();
}

void 客户统计窗口::cmdsubExit_Click() { showPic->hide(); }

// Returns the codes in tree order; mid(1) removes the "X" added by Form_Load.
QStringList 客户统计窗口::选中管理处() const {
  QStringList codes;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* node = TreeView1->topLevelItem(i);
    if (node->checkState(0) == Qt::Checked) codes << node->data(0, Qt::UserRole).toString().mid(1);
  }
  return 去重管理处代号(codes);  // an office ticked under both its entries counts once
}

// Applies a column layout and drops all data rows, which belonged to the previous columns. The
// headings are padded with blanks in the layout strings; they are trimmed afterwards, and the
// search for 企业简介 by exact text depends on that.
void 客户统计窗口::设置格式(const QString& format) {
  GridKH->setFormatString(format);
  GridKH->setRows(1);
  for (int c = 0; c < GridKH->Cols(); ++c) {
    GridKH->setTextMatrix(0, c, GridKH->TextMatrix(0, c).trimmed());
    GridKH->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
}

// Shades the even-numbered rows from column 1 on, leaving the row number column alone. The row
// must already exist in the grid.
void 客户统计窗口::隔行着色(int row, int number) {
  if (number % 2 != 0) return;
  for (int c = 1; c < GridKH->Cols(); ++c) GridKH->setCellBackColor(row, c, kShade);
}

// Does nothing when the registry has no export window under that name or holds one of another
// type.
void 客户统计窗口::输出(const QString& title) {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag = "统计日期:" + 今日();
  w->Config(*GridKH, title, title);
  windowRegistry().show(w, OpenHow::Front);
}

// ---- the customer list ----

const QString frmrpt客户信息统计::kLayoutDesign =
    "<序号 |<客户编号       |<客户名称                           |<客户类别|<行业                  |<坐落                "
    "                           |>租赁面积|<联系人  |<联系电话         |注册地址                |<企业法人|>注册资金|<企业简介"
    "                      |>公司人数|<办公时间|<备注";
// Has 17 columns: the row number and the 16 values of a row queried with the office name.
const QString frmrpt客户信息统计::kLayoutWithOffice =
    "序 |<区域名称|<客户编号   |<客户名称                            |<客户类别|<行业        |<坐落                     |<租赁面积"
    "|<联系人  |<联系电话        |<注册地址                |<企业法人|>注册资金  |<企业简介              |<公司人数|<办公时间|<备注";
// Has 16 columns, one fewer than with the office, and the same sequence otherwise.
const QString frmrpt客户信息统计::kLayoutWithoutOffice =
    "序 |<客户编号   |<客户名称                            |<客户类别|<行业        |<坐落                     |<租赁面积|<联系人  "
    "|<联系电话        |<注册地址                |<企业法人|>注册资金  |<企业简介              |<公司人数|<办公时间|<备注";

frmrpt客户信息统计::frmrpt客户信息统计() : 客户统计窗口("frmrpt客户信息统计", "客户信息统计") {
  Label3 = named<QLabel>(showPic, "Label3", "合同条件");
  放置(Label3, 3990, 360, 1500, 255);
  List1 = named<QListWidget>(showPic, "List1");
  放置(List1, 3930, 660, 3525, 915);
  // Command5_Click reads these entries by position: 0 is with a live contract, 1 without.
  for (const char* text : {"合同在履行客户", "无在履行合同客户"}) {
    auto* it = new QListWidgetItem(QString::fromUtf8(text), List1);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  Check2 = named<QCheckBox>(showPic, "Check2", "全选");
  放置(Check2, 6780, 420, 700, 255);
  Frame2 = named<QGroupBox>(showPic, "Frame2", "排序");
  放置(Frame2, 3930, 1860, 3555, 1755);
  // The position of a caption is its 客户排序 value, since the index of the checked button is cast to
  // that type. Reordering one means reordering the other.
  const char* captions[6] = {"按客户编号", "按客户名称", "按所属行业", "按租赁面积", "按坐落", "按公司人数"};
  for (int i = 0; i < 6; ++i) {
    Option1[i] = named<QRadioButton>(Frame2, QString("Option1(%1)").arg(i), QString::fromUtf8(captions[i]));
    // Two columns of three, filled row by row: button 3 lands at left 1860, top 330 + 450 = 780.
    放置(Option1[i], i % 2 == 0 ? 150 : 1860, 330 + (i / 2) * 450, 1650, 300);
  }
  Option1[0]->setChecked(true);
  放置(Check1, 3960, 3870, 2500, 255);
  放置(Command5, 4140, 5460, 1065, 345);
  放置(cmdsubExit, 6210, 5460, 1065, 345);
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  // The first layout has the same column sequence as the one without the office, so it fits a run
  // made before Check1 is ever toggled.
  设置格式(kLayoutDesign);
}

// Emptying the grid through 设置格式 keeps old rows from standing under headings they were not queried
// for.
void frmrpt客户信息统计::Check1_Click() { 设置格式(Check1->isChecked() ? kLayoutWithOffice : kLayoutWithoutOffice); }

// Works one way: ticking the entries by hand does not change Check2.
void frmrpt客户信息统计::Check2_Click() {
  for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(Check2->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void frmrpt客户信息统计::Command5_Click() {
  const bool withLive = List1->item(0)->checkState() == Qt::Checked;
  const bool withoutLive = List1->item(1)->checkState() == Qt::Checked;
  const QStringList offices = 选中管理处();
  if (offices.isEmpty()) {
    MsgBox("请选择区域!", vbInformation, "提示");
    return;
  }
  // Both entries ticked or neither leaves 全部; one alone narrows the list.
  合同条件 which = 合同条件::全部;
  if (withLive && !withoutLive) which = 合同条件::在履行;
  if (withoutLive && !withLive) which = 合同条件::无在履行;
  int order = 0;
  for (int i = 0; i < 6; ++i)
    if (Option1[i]->isChecked()) order = i;
  const bool withOffice = Check1->isChecked();
  // The query runs before the grid is touched, so if it throws, the earlier result and the open
  // panel remain.
  const std::vector<QStringList> rows = 查询客户信息(数据库连接, offices, which, 客户排序(order), withOffice);

  FlexGrid& g = *GridKH;
  g.setRows(1);
  // Merging stays off while the rows go in and is switched on again after the last one.
  g.setMergeCells(FlexGrid::flexMergeNever);
  g.hide();
  const QFontMetrics fm(body()->font());  // the window's own font, nine points
  // Looked up by heading because its index depends on the layout: 13 with the office column, 12
  // without.
  int scopeCol = -1;
  for (int c = 0; c < g.Cols(); ++c)
    if (g.TextMatrix(0, c) == "企业简介") scopeCol = c;
  int number = 0;
  for (const QStringList& row : rows) {
    const int r = g.Rows();
    g.setRows(r + 1);
    ++number;
    g.setTextMatrix(r, 0, QString::number(number));
    // Column 0 holds the row number, so value k belongs in column k + 1.
    for (int k = 0; k < row.size() && k + 1 < g.Cols(); ++k) {
      const int c = k + 1;
      g.setTextMatrix(r, c, row[k]);
      // 企业简介 keeps the width from its layout, however long the text is.
      if (c == scopeCol) continue;
      // Columns only grow, to the widest text plus a margin.
      const int width = fm.horizontalAdvance(row[k]) * kTwips + 150;
      // Widths are in twips: a text of 100 pixels asks for 100 × 15 + 150 = 1650.
      if (width > g.ColWidth(c)) g.setColWidth(c, width);
    }
    隔行着色(r, number);
  }
  g.show();
  g.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  // Column 1 alone may merge: the office name with Check1 ticked, otherwise the customer number,
  // which repeats when a customer has several live contracts.
  for (int c = 0; c < g.Cols(); ++c) g.setMergeCol(c, c == 1);
  showPic->hide();
}

void frmrpt客户信息统计::cmdExcel_Click() { 输出("客户信息统计表"); }

// ---- customers by industry ----

const QString frmrpt客户分类统计::kLayoutDesign =
    "<序号 |<所属行业                      |>数量          |>数量百分比|>面积             |>面积百分比";
// The office column shifts everything after it by one, so the share columns are 4 and 6 here but 3
// and 5 without it. Command5_Click uses these numbers directly.
const QString frmrpt客户分类统计::kLayoutWithOffice = "序号 |<区域名称|<所属行业     |<数量     |<数量百分比|<面积|<面积百分比";
const QString frmrpt客户分类统计::kLayoutWithoutOffice = "<序号 |<所属行业     |<数量     |<数量百分比|<面积|<面积百分比";

// Moves the shared controls to this window's own positions; the tree's placement here replaces the
// one made by the base constructor.
frmrpt客户分类统计::frmrpt客户分类统计() : 客户统计窗口("frmrpt客户分类统计", "客户分类统计") {
  resize(13395 / kTwips, 9120 / kTwips);
  设置表格位置(30, 0);
  Label3 = named<QLabel>(showPic, "Label3", "其它条件");
  放置(Label3, 4005, 390, 1500, 255);
  Check3 = named<QCheckBox>(showPic, "Check3", "含无合同客户");
  放置(Check3, 4020, 1020, 1700, 255);
  放置(Check1, 5760, 1020, 1800, 255);
  放置(TreeView1, 45, 660, 3795, 5085);
  放置(Command5, 4200, 5400, 1065, 345);
  放置(cmdsubExit, 6270, 5400, 1065, 345);
  设置格式(kLayoutDesign);
}

void frmrpt客户分类统计::Check1_Click() { 设置格式(Check1->isChecked() ? kLayoutWithOffice : kLayoutWithoutOffice); }

// Fills the grid in one of two ways: one block over all offices with a closing total row, or one
// block per office with shares inside that office and no total row.
void frmrpt客户分类统计::Command5_Click() {
  const QStringList offices = 选中管理处();
  if (offices.isEmpty()) {
    MsgBox("请选择区域!", vbInformation, "提示");
    return;
  }
  const bool byOffice = Check1->isChecked();
  const std::vector<行业统计行> rows = 查询行业统计(数据库连接, offices, Check3->isChecked(), byOffice);
  FlexGrid& g = *GridKH;
  g.setRows(1);
  g.setMergeCells(FlexGrid::flexMergeNever);
  // An industry without any leased area shows a blank cell, not a zero.
  auto area = [](const 行业统计行& r) { return r.面积 ? r.面积->toPlainString() : QString(); };
  int number = 0;
  if (!byOffice) {
    // The totals are known after all rows are in, so the shares need a second pass.
    int countTotal = 0;
    Money areaTotal;
    for (const 行业统计行& row : rows) {
      const int r = g.Rows();
      g.setRows(r + 1);
      ++number;
      g.setTextMatrix(r, 0, QString::number(number));
      // Tells the two groups apart: a missing industry reads 无, one stored empty stays blank.
      g.setTextMatrix(r, 1, row.无行业 ? "无" : row.行业);
      g.setTextMatrix(r, 2, QString::number(row.数量));
      g.setTextMatrix(r, 4, area(row));
      countTotal += row.数量;
      areaTotal += row.面积.value_or(Money());
      隔行着色(r, number);
    }
    for (int r = 1; r < g.Rows(); ++r) {
      // Grid row 0 is the heading, so grid row r shows rows[r - 1].
      const auto& row = rows[std::size_t(r - 1)];
      // A share needs a total other than zero, as 占比文本 divides by it; without one the cell stays
      // blank.
      if (countTotal != 0) g.setTextMatrix(r, 3, 占比文本(Money::fromInt(row.数量), Money::fromInt(countTotal)));
      if (!areaTotal.isZero() && row.面积) g.setTextMatrix(r, 5, 占比文本(*row.面积, areaTotal));
    }
    // The total row is added after the shares are written; any earlier, the loop above would read
    // one element past the end of the rows. An empty result gets no total row.
    if (number > 0) {
      const int r = g.Rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, "序");
      g.setTextMatrix(r, 2, QString::number(countTotal));
      g.setTextMatrix(r, 4, areaTotal.toString2());
    }
  } else {
    // Shares within each office: the rows of one office are finished together.
    std::size_t first = 0;
    // Totals the rows from `from` up to but not including `to`, then writes their shares. Those
    // rows must already be in the grid, where rows[i] sits at i + 1.
    auto finish = [&](std::size_t from, std::size_t to) {
      int countTotal = 0;
      Money areaTotal;
      for (std::size_t i = from; i < to; ++i) {
        countTotal += rows[i].数量;
        areaTotal += rows[i].面积.value_or(Money());
      }
      for (std::size_t i = from; i < to; ++i) {
        const int r = int(i) + 1;
        if (countTotal != 0) g.setTextMatrix(r, 4, 占比文本(Money::fromInt(rows[i].数量), Money::fromInt(countTotal)));
        // A row without an area counts as zero here and shows 0.00% when its office has an area at
        // all.
        if (!areaTotal.isZero()) g.setTextMatrix(r, 6, 占比文本(rows[i].面积.value_or(Money()), areaTotal));
      }
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const 行业统计行& row = rows[i];
      // A change of code closes the office before. This needs the rows of an office to be
      // adjacent, which the query's ordering by office code gives. For offices A, A, B the change
      // at i = 2 calls finish(0, 2).
      if (i > 0 && row.管理处 != rows[i - 1].管理处) {
        finish(first, i);
        first = i;
      }
      const int r = g.Rows();
      g.setRows(r + 1);
      ++number;
      g.setTextMatrix(r, 0, QString::number(number));
      g.setTextMatrix(r, 1, row.管理处 + " " + row.管理处名称);
      g.setTextMatrix(r, 2, row.行业);
      g.setTextMatrix(r, 3, QString::number(row.数量));
      g.setTextMatrix(r, 5, area(row));
      隔行着色(r, number);
    }
    // No change of code follows the last office, so it is closed here. With no rows this is
    // finish(0, 0), which writes nothing.
    finish(first, rows.size());
    g.setMergeCells(FlexGrid::flexMergeRestrictColumns);
    // Lets the repeated office name in column 1 merge into one cell; the figures stay separate
    // even when neighbours are equal.
    for (int c = 0; c < g.Cols(); ++c) g.setMergeCol(c, c == 1);
  }
  showPic->hide();
}

void frmrpt客户分类统计::cmdExcel_Click() { 输出("客户分类信息统计表"); }

}  // namespace reports::occupancy
