/*
 * Lists the unpaid amounts per office, contract and charge item billed before each item's cut-off
 * month, and opens the billed rows behind one line in a pane over the list. Form_Load keeps the
 * building scope and the reminder records; Command1_Click matches the records with the ticked
 * items by name, runs the query and fills the grid. A click in the last column puts a button
 * there, and that button opens the pane. 列表行 holds the queried lines in grid order, so grid row n
 * stands for 列表行[n - 1], and the two must be refilled together.
 */
#include "reports/reminders/overdue_receivables_window.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/session.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "reports/charge_item_tree.h"
#include "reports/report_common.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/clock/clock.h"

using namespace reports;

namespace {

// A column narrower than a row's text takes the text and 95 twips; a column
// given width 0 before comes back the same way.
void 按行加宽(FlexGrid& grid, int row) {
  const QFontMetrics fm(grid.font());
  for (int c = 0; c < grid.Cols(); ++c) {
    const int w = fm.horizontalAdvance(grid.TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel;
    if (w > grid.ColWidth(c)) grid.setColWidth(c, w + 95);
  }
}

}  // namespace

frm应收帐款到期提醒::frm应收帐款到期提醒() : ChildWindow("frm应收帐款到期提醒") {
  setCaption("应收帐款到期提醒");
  // The tree 80 twips under its caption and 全选, the button panel right
  // below it; beside them the list's caption and the
  // list fill the rest down to the status bar.
  auto* h = new QHBoxLayout(body());
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  auto* leftBox = new QWidget(body());
  leftBox->setFixedWidth(240);
  auto* left = new QVBoxLayout(leftBox);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  auto* head = new QHBoxLayout;
  auto* Label1 = new QLabel("收费项目", leftBox);
  Label1->setObjectName("Label1");
  head->addWidget(Label1);
  head->addStretch(1);
  Check3 = new QCheckBox("全选", leftBox);
  Check3->setObjectName("Check3");
  Check3->setChecked(true);
  head->addWidget(Check3);
  left->addLayout(head);
  left->addSpacing(twips::px(80));
  TreeView1 = new QTreeWidget(leftBox);
  TreeView1->setObjectName("TreeView1");
  left->addWidget(TreeView1, 1);
  auto* Picture1 = new QWidget(leftBox);
  Picture1->setObjectName("Picture1");
  auto* buttons = new QHBoxLayout(Picture1);
  buttons->setContentsMargins(0, 0, 0, 0);
  Command1 = new QPushButton("统计", Picture1);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("输出EXCEL", Picture1);
  Command2->setObjectName("Command2");
  Command3 = new QPushButton("退出", Picture1);
  Command3->setObjectName("Command3");
  for (QPushButton* p : {Command1, Command2, Command3}) buttons->addWidget(p);
  left->addWidget(Picture1);
  h->addWidget(leftBox);

  auto* rightBox = new QWidget(body());
  auto* right = new QVBoxLayout(rightBox);
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(0);
  Label5 = new QLabel("应收帐款到期提醒清单", rightBox);
  Label5->setObjectName("Label5");
  right->addWidget(Label5);
  MSFlexGrid1 = new FlexGrid(rightBox);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setFormatString("<序|<区域名称|<合同编号|<客户名称|<座落|<收费项目|<欠费时段|>欠费金额|^详细 ");
  MSFlexGrid1->setRows(1);
  right->addWidget(MSFlexGrid1, 1);
  h->addWidget(rightBox, 1);

  // Kept out of the layout and given the grid's own parent, so MSFlexGrid1_Click can lay it over
  // any cell.
  Command4 = new QPushButton("…", rightBox);
  Command4->setObjectName("Command4");
  Command4->hide();
  // The detail pane covers the list while it is shown.
  Picture2 = new QFrame(rightBox);
  Picture2->setObjectName("Picture2");
  Picture2->setAutoFillBackground(true);
  // Placed when the pane is shown: the button one button's width in from
  // the right edge, the grid filling the pane below it.
  Command5 = new QPushButton("关闭", Picture2);
  Command5->setObjectName("Command5");
  Command5->resize(Command5->sizeHint());
  MSFlexGrid2 = new FlexGrid(Picture2);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  MSFlexGrid2->setFormatString("<序|<合同编号|<客户名称|<收费项目|<欠费年月|>欠费金额 ");
  MSFlexGrid2->setRows(1);
  Picture2->hide();

  连接收费项目树(TreeView1, Check3);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  resize(900, 560);
}

void frm应收帐款到期提醒::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
  activation_.已显示(this, [this] { Form_Activate(); });
}

void frm应收帐款到期提醒::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  try {
    // Without a building scope the load ends here, with the item tree unfilled and no reminder
    // records read.
    楼域范围列表_ = property::楼域范围列表(数据库连接, 当前工号);
    if (楼域范围列表_.isEmpty()) {
      MsgBox("未设置楼域范围,请先设置。", vbOKOnly);
      return;
    }
    填充收费项目树(TreeView1, 数据库连接);
    // A missing file passes silently at load; Command1_Click reports it when a list is asked for.
    if (!QFile::exists(提醒设置文件路径())) return;
    const 提醒设置文件 file = 解析提醒设置(textfile::readText(提醒设置文件路径()));
    // Stored before the error is shown, so the records ahead of an unreadable one stay usable.
    // Command1_Click works from this copy and looks at the file itself only for its existence and
    // size.
    欠费提醒项目 = file.项目;
    if (file.错误号) MsgBox(errorBoxText("%1 %2", file.错误号, file.错误描述), vbInformation, 程序名());
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
  }
}

// Opened at login (tag "1"): at every activation every node takes the state
// of 全选 and the list is made anew (the tag is kept).
void frm应收帐款到期提醒::Form_Activate() {
  // Without a tag, activation does nothing and the list waits for 统计.
  if (Tag.isEmpty() || !isLoaded()) return;
  收费项目全选(TreeView1, Check3->isChecked());
  Command1_Click();
}

void frm应收帐款到期提醒::Command1_Click() {
  const QString path = 提醒设置文件路径();
  if (!QFile::exists(path)) {
    MsgBox("未找到应收帐款提醒设置的配置文件，请设置配置文件！", vbInformation, 程序名());
    return;
  }
  if (QFile(path).size() == 0) {
    MsgBox("配置文件[应收帐款提醒设置.INI]中未设置对应收费项目！", vbInformation, 程序名());
    return;
  }
  const 勾选收费项目 ticked = 读取勾选收费项目(TreeView1);
  if (ticked.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  const QDate today = Clock::today();
  std::vector<欠费条件项> conditions;
  // 代号 and 名称 run in parallel, and a ticked item without a record of exactly its name is left out.
  // For a record with boundary day 15 and offsets -1 and 0, 10 March 2024 gives 202402, so rows up
  // to 202401 count; 20 March gives 202403.
  for (int i = 0; i < ticked.代号.size(); ++i)
    if (const auto* item = 查找提醒项目(欠费提醒项目, ticked.名称[i]))
      conditions.push_back({ticked.代号[i], 截止年月(*item, today)});
  // Returns before the grid is cleared, so an earlier list and its 列表行 stay as they were.
  if (conditions.empty()) return;

  QStringList buildings = 楼域范围列表_.split(',', Qt::SkipEmptyParts);
  MSFlexGrid1->setRows(1);
  // Hidden while it is filled; the error path has to show it again as well, or the list would stay
  // invisible.
  MSFlexGrid1->hide();
  try {
    列表行 = 查询欠费提醒(数据库连接, buildings, conditions);
  } catch (...) {
    // The grid is already empty, so the old lines must go too, to keep rows and lines in step.
    列表行.clear();
    MSFlexGrid1->show();
    throw;
  }
  Money total;
  for (const 欠费提醒行& r : 列表行) {
    // The header is row 0, so Rows() before the insert is both the new row's index and its running
    // number: the first line gets 1.
    const int row = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), r.区域名称, r.合同编号, r.客户名称,
                                          r.座落, r.收费项目, r.最小年月 + "-" + r.最大年月,
                                          r.无金额 ? QString() : r.欠费金额.toString2(), QString()});
    // Adds amounts already rounded to two decimals, so the total agrees with the figures shown.
    total += r.欠费金额;
    if (row % 2 == 0) MSFlexGrid1->setRowBackColor(row, QColor(0xE0, 0xE0, 0xE0), 5);
    按行加宽(*MSFlexGrid1, row);
  }
  // Summed in twips before the total row is added, so the fit is judged on the widths the header
  // and lines need.
  int widths = 0;
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) widths += MSFlexGrid1->ColWidth(c);
  const int totalRow = MSFlexGrid1->AddItem({QString(), "合计金额：", QString(), QString(), QString(), QString(),
                                             QString(), total.toString2(), QString()});
  按行加宽(*MSFlexGrid1, totalRow);
  // When the columns do not fit, 座落 gives up its width. On the next run 按行加宽 opens it again at the
  // first row that has text there.
  if (MSFlexGrid1->width() * FlexGrid::kTwipsPerPixel < widths) MSFlexGrid1->setColWidth(4, 0);
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  // The query sorts by office and contract first, which puts the equal cells to be merged next to
  // each other.
  for (int c = 1; c <= 4; ++c) MSFlexGrid1->setMergeCol(c, true);
  MSFlexGrid1->show();
}

void frm应收帐款到期提醒::MSFlexGrid1_Click() {
  // Column 8 is 详细; a click anywhere else, or on the header, takes the button away.
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Col() != 8 || MSFlexGrid1->Row() < 1) {
    Command4->hide();
    return;
  }
  const QRect r = MSFlexGrid1->viewportCellRect(MSFlexGrid1->Row(), 8);
  // The cell rectangle is in viewport coordinates, while the button is placed in its parent's,
  // hence the mapping.
  Command4->setGeometry(QRect(MSFlexGrid1->viewport()->mapTo(Command4->parentWidget(), r.topLeft()), r.size()));
  Command4->show();
  Command4->raise();
}

void frm应收帐款到期提醒::Command4_Click() {
  const int row = MSFlexGrid1->Row();
  // The total row and rows of an earlier list have no line behind them.
  if (MSFlexGrid1->Rows() <= 1 || row < 1 || row > int(列表行.size())) return;
  // With three lines, grid rows 1 to 3 give indexes 0 to 2, and the total in row 4 has already
  // been turned away.
  const 欠费提醒行& line = 列表行[row - 1];
  // The pane belongs to no layout, so it takes the list's current place each time it opens.
  Picture2->setGeometry(MSFlexGrid1->geometry());
  // In a pane 600 wide, a button 75 wide starts at 450 and leaves 75 free on its right.
  Command5->move(Picture2->width() - 2 * Command5->width(), 0);
  const int below = Command5->y() + Command5->height();
  MSFlexGrid2->setGeometry(0, below, Picture2->width(), std::max(0, Picture2->height() - below));
  MSFlexGrid2->setRows(1);
  // Paid rows within the line's months come back too, so the total here can differ from the line's
  // 欠费金额.
  const std::vector<欠费明细> rows = 查询欠费明细(数据库连接, line);
  Money total;
  for (const 欠费明细& d : rows) {
    const int r = MSFlexGrid2->AddItem({QString::number(MSFlexGrid2->Rows()), d.合同编号, d.客户名称, d.收费项目,
                                        d.年月, d.无金额 ? QString() : d.金额.toString2()});
    total += d.金额;
    if (r % 2 == 0) MSFlexGrid2->setRowBackColor(r, QColor(0xE0, 0xE0, 0xE0), 1);
    按行加宽(*MSFlexGrid2, r);
  }
  // An empty result gets no total row, only the header.
  if (!rows.empty()) MSFlexGrid2->AddItem({QString(), "合计", QString(), QString(), QString(), total.toString2()});
  Picture2->show();
  Picture2->raise();
}

// The list and 列表行 are untouched, so another line can be opened without a new run.
void frm应收帐款到期提醒::Command5_Click() { Picture2->hide(); }

// Hands over the grid as last filled, without a new query; the month in the heading is that of the
// export day.
void frm应收帐款到期提醒::Command2_Click() {
  网格输出到Excel(*MSFlexGrid1, "应收帐款到期提醒清单", "应收帐款到期提醒清单",
                  "统计截止年月：" + Clock::today().toString("yyyyMM"), OpenHow::Modal);
}
