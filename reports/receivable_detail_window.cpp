/*
 * Builds a receivable report for chosen buildings, charge items and billing months, and lets the
 * user drill down from a contract to its unpaid rows. The conditions panel supplies the ticks and
 * months, 统计 turns them into one query and fills the main grid with a row per contract and a total
 * row. A click in the grid's last column lays a small button over that cell, and pressing it opens
 * the arrears panel for the grid's current row. The trees, the two month pickers and that current
 * row are the state these steps share, so Form_Load must fill the trees before a run can find
 * anything ticked. Layout is driven by resize events caught in one event filter.
 */
#include "reports/receivable_detail_window.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/session.h"
#include "reports/charge_item_tree.h"
#include "reports/receivable_detail.h"
#include "reports/report_common.h"
#include "property/office_building_tree.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace reports;

namespace {
// Integer division at 15 twips to the pixel, fractions dropped: px(120) is 8, px(60) is 4, px(50)
// is 3, px(20) is 1 and px(10) is 0.
constexpr int px(int twips) { return twips / 15; }

// A missing amount gives an empty cell, which keeps "no row or no rate for this item" apart from
// an amount of zero.
QString cell(const std::optional<Money>& m) { return m ? m->toString2() : QString(); }

// Widens the columns of one row to its texts plus a margin; never shrinks.
void widenRow(FlexGrid* g, int row, int fromCol, int toCol, int marginTwips) {
  const QFontMetrics fm(g->font());
  for (int c = fromCol; c <= toCol && c < g->Cols(); ++c) {
    // Font metrics answer in pixels while column widths are held in twips, so the text width is
    // converted before the margin, already in twips, is added.
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + marginTwips;
    if (w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}

// A failed statement shows the box every window of the program shows for one.
void reportFailure() {
  // Call it only from inside a catch block, because the text is taken from the exception being
  // handled. The number stays -1 if the call does not set one.
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation, "提示");
}
}  // namespace

// Creates the three layers that share the body: the report, the conditions panel and the arrears
// panel, the last two hidden until asked for. Most positions given here are provisional, since the
// resize handlers set the final ones.
frm应收明细::frm应收明细() : ChildWindow("frm应收明细") {
  setCaption("应收明细表");
  QWidget* b = body();
  // Title, report grid and button strip are placed by Form_Resize.
  Label5 = 报表标题(b, "应收明细统计表");
  Label5->setGeometry(0, 0, 600, Label5->sizeHint().height());
  MSFlexGrid1 = new FlexGrid(b);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setFormatString("<序 |");
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->move(0, Label5->height());
  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  cmdTJ = new QPushButton("统计", Picture1);
  cmdTJ->setObjectName("cmdTJ");
  cmdExcel = new QPushButton("输出", Picture1);
  cmdExcel->setObjectName("cmdExcel");
  cmdExit = new QPushButton("退出", Picture1);
  cmdExit->setObjectName("cmdExit");
  // Only the size and the height within the strip are settled here; the horizontal places come
  // from Picture1_Resize. The strip is then made 8 pixels taller than a button, 4 above and 4
  // below.
  for (QPushButton* p : {cmdTJ, cmdExcel, cmdExit}) {
    p->resize(p->sizeHint());
    p->move(0, px(60));
  }
  Picture1->resize(600, cmdTJ->height() + 2 * px(60));

  // The conditions panel, laid over the report when 统计 is pressed.
  Picture3 = new QFrame(b);
  Picture3->setObjectName("Picture3");
  Picture3->setFrameShape(QFrame::Panel);
  Picture3->setFrameShadow(QFrame::Raised);
  Picture3->setAutoFillBackground(true);
  Picture3->resize(640, 470);
  auto* pv = new QVBoxLayout(Picture3);
  auto* Label6 = new QLabel("统计条件", Picture3);
  Label6->setObjectName("Label6");
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setStyleSheet("background: #000080; color: white; padding: 3px;");
  pv->addWidget(Label6);
  auto* trees = new QHBoxLayout;
  // Box and tree are references to pointers, so each call fills in the member variables passed to
  // it. Both columns get the same stretch and share the panel's width equally.
  auto column = [&](const QString& caption, const QString& labelName, QCheckBox*& box, const QString& boxName,
                    QTreeWidget*& tree, const QString& treeName) {
    auto* c = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    auto* l = new QLabel(caption, Picture3);
    l->setObjectName(labelName);
    box = new QCheckBox("全选", Picture3);
    box->setObjectName(boxName);
    head->addWidget(l);
    head->addStretch(1);
    head->addWidget(box);
    c->addLayout(head);
    tree = new QTreeWidget(Picture3);
    tree->setObjectName(treeName);
    tree->setHeaderHidden(true);
    c->addWidget(tree, 1);
    trees->addLayout(c, 1);
  };
  column("区域", "Label1", Check2, "Check2", TreeView2, "TreeView2");
  column("收费项目", "Label3", Check3, "Check3", TreeView1, "TreeView1");
  pv->addLayout(trees, 1);
  auto* months = new QHBoxLayout;
  auto* Label2 = new QLabel("统计年月", Picture3);
  Label2->setObjectName("Label2");
  DTPicker1 = new QDateEdit(Picture3);
  DTPicker1->setObjectName("DTPicker1");
  auto* Label4 = new QLabel("至", Picture3);
  Label4->setObjectName("Label4");
  DTPicker2 = new QDateEdit(Picture3);
  DTPicker2->setObjectName("DTPicker2");
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy年MM月");
    d->setCalendarPopup(true);
  }
  months->addWidget(Label2);
  months->addWidget(DTPicker1);
  months->addWidget(Label4);
  months->addWidget(DTPicker2);
  months->addStretch(1);
  // The indexes 1 and 2 are the same numbers that Command2_Click receives from the connections
  // below.
  Command2[1] = new QPushButton("统计", Picture3);
  Command2[1]->setObjectName("Command2(1)");
  Command2[2] = new QPushButton("退出", Picture3);
  Command2[2]->setObjectName("Command2(2)");
  months->addWidget(Command2[1]);
  months->addWidget(Command2[2]);
  pv->addLayout(months);
  Picture3->hide();

  // A child of the body, not of the grid, so its place must be given in body coordinates.
  Command1 = new QPushButton("…", b);
  Command1->setObjectName("Command1");
  Command1->hide();

  // The arrears panel: the open rows of one contract, over the whole window.
  Picture4 = new QFrame(b);
  Picture4->setObjectName("Picture4");
  Picture4->setAutoFillBackground(true);
  Label7 = new QLabel("应收欠费明细统计表", Picture4);
  Label7->setObjectName("Label7");
  Label7->setAlignment(Qt::AlignCenter);
  Label7->setFont(Label5->font());
  Label7->setGeometry(0, 0, 600, Label7->sizeHint().height());
  mxGrid = new FlexGrid(Picture4);
  mxGrid->setObjectName("mxGrid");
  mxGrid->setFormatString(
      "<序 |<合同编号                            |<客户名称                                     |<收费项目名称      "
      "|<欠费年月     |>欠费金额      ");
  mxGrid->setRows(1);
  mxGrid->move(0, Label7->height());
  Picture5 = new QFrame(Picture4);
  Picture5->setObjectName("Picture5");
  Command4 = new QPushButton("输出", Picture5);
  Command4->setObjectName("Command4");
  Command5 = new QPushButton("退出", Picture5);
  Command5->setObjectName("Command5");
  for (QPushButton* p : {Command4, Command5}) {
    p->resize(p->sizeHint());
    p->move(0, px(60));
  }
  Picture5->resize(600, Command4->height() + 2 * px(60));
  Picture4->hide();

  on(cmdTJ, &QPushButton::clicked, this, [this](bool) { cmdTJ_Click(); });
  on(cmdExcel, &QPushButton::clicked, this, [this](bool) { cmdExcel_Click(); });
  on(cmdExit, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command2[1], &QPushButton::clicked, this, [this](bool) { Command2_Click(1); });
  on(Command2[2], &QPushButton::clicked, this, [this](bool) { Command2_Click(2); });
  on(Check2, &QCheckBox::toggled, this, [this](bool on) { property::全部勾选(TreeView2, on); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  property::启用子节点联动(TreeView2);
  连接收费项目树(TreeView1, Check3);
  // Installed once all the controls exist, because the handlers behind the filter use them without
  // checking. Qt holds back the resize event of a hidden widget until it is shown, so the arrears
  // panel is laid out when it first opens.
  for (QWidget* w : std::initializer_list<QWidget*>{b, Picture1, Picture4, Picture5}) w->installEventFilter(this);
  resize(900, 600);
}

// Sends the resize of each watched widget to its own layout method. The event is then passed on to
// the base class, so the widget still gets its normal handling unless the base filters it.
bool frm应收明细::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == body()) Form_Resize();
    else if (o == Picture1) Picture1_Resize();
    else if (o == Picture4) Picture4_Resize();
    else if (o == Picture5) Picture5_Resize();
  }
  return ChildWindow::eventFilter(o, e);
}

// The title and the grid across the window less 20 twips, the grid down to
// the button strip, the strip along the foot. A size that would come out
// negative is skipped.
void frm应收明细::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  const int w = W - px(20);
  if (w > 0) {
    Label5->resize(w, Label5->height());
    MSFlexGrid1->resize(w, MSFlexGrid1->height());
  }
  // px(10) is 0, so the grid gets all the height between title and strip. With a body of 600, a
  // strip of 33 and a title of 20 it is 547 high.
  const int h = H - Picture1->height() - Label5->height() - px(10);
  if (h > 0) MSFlexGrid1->resize(MSFlexGrid1->width(), h);
  // The strip stays at the top edge when the body is shorter than the strip. A change of its width
  // raises its own resize event, which moves the buttons.
  Picture1->setGeometry(0, std::max(0, H - Picture1->height()), W, Picture1->height());
}

// 退出 120 twips from the strip's right edge, 输出 and 统计 each 20 twips
// to the left of the one after it.
void frm应收明细::Picture1_Resize() {
  // Works from right to left, as each button is placed from the one just moved; another order
  // would use stale positions. In a strip 900 wide with buttons of 80, the left edges become 812,
  // 731 and 650.
  cmdExit->move(Picture1->width() - px(120) - cmdExit->width(), cmdExit->y());
  cmdExcel->move(cmdExit->x() - px(20) - cmdExcel->width(), cmdExcel->y());
  cmdTJ->move(cmdExcel->x() - px(20) - cmdTJ->width(), cmdTJ->y());
}

// Title first, because the grid takes its width from it, then the strip, which sits directly under
// the grid's new height. Where no height is left the grid keeps the one it had. Resizing the strip
// in turn triggers Picture5_Resize.
void frm应收明细::Picture4_Resize() {
  const int W = Picture4->width(), H = Picture4->height();
  if (W - px(10) > 0) Label7->resize(W - px(10), Label7->height());
  const int h = H - Label7->height() - Picture5->height() - px(50);
  mxGrid->resize(Label7->width(), h > 0 ? h : mxGrid->height());
  Picture5->move(Picture5->x(), mxGrid->y() + mxGrid->height());
  if (W - px(20) > 0) Picture5->resize(W - px(20), Picture5->height());
}

// 退出 60 twips from the strip's right edge, 输出 20 twips to its left.
void frm应收明细::Picture5_Resize() {
  Command5->move(Picture5->width() - px(60) - Command5->width(), Command5->y());
  Command4->move(Command5->x() - px(20) - Command4->width(), Command4->y());
}

void frm应收明细::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm应收明细::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  // Both pickers start at the current month, so the default range is that single month. Day 1
  // exists in every month, so stepping the month never has to adjust the hidden day.
  const QDate month(Clock::today().year(), Clock::today().month(), 1);
  DTPicker1->setDate(month);
  DTPicker2->setDate(month);
  // A failure leaves the window open with whatever the trees hold by then. The cursor object is
  // destroyed before the handler runs, so the message box does not appear under the hourglass.
  try {
    // The hourglass while the trees fill.
    WaitCursor busy;
    填充用户楼宇树(TreeView2, 数据库连接, 当前部门编号, 当前工号, 专项审核权限);
    填充收费项目树(TreeView1, 数据库连接);
  } catch (...) {
    reportFailure();
  }
}

// Year and month as six digits, such as "202403" for March 2024. The fixed width makes text order
// equal calendar order, which the queries' >= and <= on the month column rely on.
QString frm应收明细::年月(const QDateEdit* d) const { return d->date().toString("yyyyMM"); }

void frm应收明细::cmdTJ_Click() {
  const QRect inner = body()->rect();
  // Centred, but never past the top or left edge: in a body 900 wide the panel of 640 starts at
  // 130, in a narrower one than itself at 0.
  Picture3->move(std::max(0, (inner.width() - Picture3->width()) / 2),
                 std::max(0, (inner.height() - Picture3->height()) / 2));
  Picture3->show();
  Picture3->raise();
}

// Shared by the panel's two buttons. Index 1 runs the statistics first, and the panel is hidden
// only after the run has returned.
void frm应收明细::Command2_Click(int index) {
  if (index == 1) 统计();
  Picture3->hide();
}

// Collects the conditions, rebuilds the headings for the ticked items, runs the query and writes
// the rows. Nothing in the grid is touched until both selections have been found non-empty, so a
// refused run keeps the previous report.
void frm应收明细::统计() {
  QElapsedTimer clock;
  clock.start();
  setPanelText(6, "正在统计，稍等......");
  应收明细条件 c;
  c.楼宇 = property::勾选楼宇(TreeView2);
  if (c.楼宇.isEmpty()) {
    MsgBox("请选择统计区域！", vbInformation, "提示");
    return;
  }
  // Codes and names run in parallel: name i heads the column pair that shows 应收[i] and 税额[i] of
  // each row.
  const 勾选收费项目 items = 读取勾选收费项目(TreeView1);
  if (items.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  c.项目代号 = items.代号;
  c.起始年月 = 年月(DTPicker1);
  c.截止年月 = 年月(DTPicker2);
  项目名称 = items.名称;
  const int n = int(items.代号.size());
  // Five leading columns, a pair per item and six closing ones, so two items give 15 columns with
  // 明细 at index 14. The cells added below must keep this order and count. "<" aligns left and ">"
  // right.
  QString format = "<序|<合同编号 |<客户名称 |<座落 |>面积 ";
  for (const QString& name : items.名称) format += "|>" + name + "|>" + name + "税额";
  format += "|>应收合计|>应收合计税额|>已收合计|>已收合计税额|>欠收合计|明细";
  // The button belongs to a cell of the old report, whose rows are about to go.
  Command1->hide();
  MSFlexGrid1->setRedraw(false);
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setFormatString(format);
  MSFlexGrid1->setRows(1);
  // Override cursors are stacked in Qt, so each way out from here restores exactly one, and also
  // turns the grid's redraw back on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<应收明细行> rows;
  try {
    // Called once per contract read; with 450 contracts events are processed at 200 and 400. User
    // input is excluded there, so a click cannot start another run or close the window in the
    // middle of the query.
    rows = 统计应收明细(数据库连接, c, [this](int count) {
      setPanelText(6, QString("正在统计，稍等......已读取%1条记录").arg(count));
      // Drawn now and then, so a long run does not spend its time painting.
      if (count % 200 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
  } catch (...) {
    // Redraw and cursor are put back before the message box opens, as the box waits for the user.
    MSFlexGrid1->setRedraw(true);
    QApplication::restoreOverrideCursor();
    setPanelText(6, QString());
    reportFailure();
    return;
  }
  // Read after the headings are set, because the number of columns depends on the ticked items.
  const int last = MSFlexGrid1->Cols() - 1;
  for (const 应收明细行& r : rows) {
    // Rows() still counts only the heading and the rows before this one, so the first contract is
    // numbered 1.
    QStringList cells{QString::number(MSFlexGrid1->Rows()), r.合同编号, r.客户名称, r.座落, r.面积.toString2()};
    for (int i = 0; i < n; ++i) cells << cell(r.应收[i]) << cell(r.税额[i]);
    cells << r.应收合计.toString2() << r.应收合计税额.toString2() << r.已收合计.toString2()
          << r.已收合计税额.toString2() << r.欠收合计.toString2() << QString();
    const int row = MSFlexGrid1->AddItem(cells);
    widenRow(MSFlexGrid1, row, 1, last, 200);
  }
  // With no contracts the grid shows its headings alone, without a total row.
  if (!rows.empty()) {
    const 应收明细合计 t = 合计应收明细(rows, n);
    // The totals as plain number text without fixed decimals (1234.5, an
    // all-zero column 0, so the drill-down column reads 0).
    QStringList cells{QString(), "合计", QString(), QString(), t.面积.toPlainString()};
    for (int i = 0; i < n; ++i) cells << t.应收[i].toPlainString() << t.税额[i].toPlainString();
    cells << t.应收合计.toPlainString() << t.应收合计税额.toPlainString() << t.已收合计.toPlainString()
          << t.已收合计税额.toPlainString() << t.欠收合计.toPlainString() << QStringLiteral("0");
    const int row = MSFlexGrid1->AddItem(cells);
    // Unlike the contract rows, this one also fits column 0 and leaves the 明细 column at its width.
    widenRow(MSFlexGrid1, row, 0, last - 1, 200);
  }
  MSFlexGrid1->setRedraw(true);
  QApplication::restoreOverrideCursor();
  // The timer counts milliseconds; 1530 is shown as 1.53 seconds.
  setPanelText(6, QString("统计完成！耗时%1秒").arg(clock.elapsed() / 1000.0));
}

// Offers the drill-down button only for a data row's last column. A click elsewhere, on the
// heading row or in an empty report takes it away again.
void frm应收明细::MSFlexGrid1_Click() {
  const int last = MSFlexGrid1->Cols() - 1;
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Col() != last || MSFlexGrid1->Row() < 1 || last < 1) {
    Command1->hide();
    return;
  }
  const QRect r = MSFlexGrid1->viewportCellRect(MSFlexGrid1->Row(), last);
  // The cell's rectangle is relative to the grid's viewport, so it is mapped to the body, the
  // button's parent. Without this the button would be off by the grid's own offset.
  const QPoint topLeft = MSFlexGrid1->viewport()->mapTo(body(), r.topLeft());
  Command1->setGeometry(QRect(topLeft, r.size()));
  Command1->show();
  Command1->raise();
}

void frm应收明细::Command1_Click() {
  Command1->hide();
  // Sized to the body before it is shown, so its layout runs for the full area, and raised above
  // the report and the conditions panel.
  Picture4->setGeometry(body()->rect());
  Picture4->show();
  Picture4->raise();
  欠费明细统计();
}

// Lists the unpaid rows of the contract in the main grid's current row, using the ticked items and
// the months in the pickers. The total row is added only when something is owed.
void frm应收明细::欠费明细统计() {
  QElapsedTimer clock;
  clock.start();
  const 勾选收费项目 items = 读取勾选收费项目(TreeView1);
  if (items.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  // Column 1 holds the contract number. The current row is still the clicked one, since the
  // drill-down button lies outside the grid.
  const QString contract = MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1);
  if (contract.isEmpty()) return;
  std::vector<欠费明细行> rows;
  try {
    // The namespace must be spelt out: inside this method the plain name finds the member of the
    // same name, not the query function.
    rows = reports::欠费明细统计(数据库连接, contract, items.代号, 年月(DTPicker1), 年月(DTPicker2));
  } catch (...) {
    reportFailure();
    return;
  }
  // Redraw is turned off only after the query has succeeded, so the failure path above has nothing
  // to restore.
  mxGrid->setRedraw(false);
  mxGrid->setRows(1);
  Money total;
  for (const 欠费明细行& r : rows) {
    mxGrid->AddItem({QString::number(mxGrid->Rows()), r.合同编号, r.客户名称, r.项目名称, r.年月, r.金额.toString2()});
    // The amounts are already at two decimals, so the total equals the sum of the figures on
    // screen.
    total += r.金额;
  }
  if (!rows.empty()) mxGrid->AddItem({QString(), "合计", QString(), QString(), QString(), total.toString2()});
  mxGrid->setRedraw(true);
  setPanelText(6, QString("统计完成！耗时%1秒").arg(clock.elapsed() / 1000.0));
}

void frm应收明细::Command5_Click() { Picture4->hide(); }

// Exports the grid as it stands, with the month range as a line of text, such as
// "统计年月：202401--202403".
void frm应收明细::cmdExcel_Click() {
  网格输出到Excel(*MSFlexGrid1, "应收款明细表", "应收明细", "统计年月：" + 年月(DTPicker1) + "--" + 年月(DTPicker2),
                  OpenHow::Modal);
}

// The same export for the arrears grid, total row included.
void frm应收明细::Command4_Click() {
  网格输出到Excel(*mxGrid, "应收款欠费明细表", "应收款欠费明细表",
                  "统计年月：" + 年月(DTPicker1) + "-" + 年月(DTPicker2), OpenHow::Modal);
}
