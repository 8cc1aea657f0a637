/*
 * Lists online payments of the ticked offices in a range of dates and exports the list to a
 * workbook. Form_Load fills the office tree and prepares an empty grid. The query button and the
 * sort options both go through Command3_Click, which checks the dates, to 查询线上收费, which collects
 * the conditions and fills MSFlexGrid1. The export reads the grid and not the database, so it
 * writes what the last successful query left there. The children are placed by hand: resize events
 * of the body and of Picture1 reach eventFilter, which runs the matching layout method.
 */
#include "reports/invoicing/online_payment_window.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QStyle>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace reports::invoicing;

namespace {
const QString kTitle = "系统提示";

// The program's face at the size and weight a control asks for.
QFont 字体(double points, bool bold = false) {
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}
}  // namespace

frm线上收费查询::frm线上收费查询() : ChildWindow("frm线上收费查询") {
  setCaption("线上收费查询");
  QWidget* b = body();

  // The sort bar along the top; its contents keep their order from the left.
  Picture5 = named<QWidget>(b, "Picture5");
  auto* top = new QHBoxLayout(Picture5);
  // The labels keep the numbers in their names, with gaps: this constructor sets 0, 1, 2, 5, 7 and
  // 9, so a loop over the whole of Label1 would meet entries that are not set here.
  Label1[9] = named<QLabel>(Picture5, "Label1(9)", "线上收费查询");
  Label1[9]->setFont(字体(12, true));
  top->addWidget(Label1[9]);
  top->addStretch(1);
  Label1[5] = named<QLabel>(Picture5, "Label1(5)", "查询列表排序方式");
  top->addWidget(Label1[5]);
  // The position of a caption is the number that 查询线上收费 casts to 线上排序, so the captions must stay
  // in the order of that type's values.
  const char* orders[] = {"按收费日期升序", "按收费日期降序", "按收费项目", "按地址"};
  for (int i = 0; i < 4; ++i) {
    Option1[size_t(i)] = named<QRadioButton>(Picture5, QString("Option1(%1)").arg(i), orders[i]);
    top->addWidget(Option1[size_t(i)]);
  }
  // Checked before toggled is connected further down, so setting the default order does not start
  // a query while the window is being built.
  Option1[3]->setChecked(true);

  // The condition panel along the left: the paid-date range, then the offices.
  Picture1 = named<QWidget>(b, "Picture1");
  Label1[0] = named<QLabel>(Picture1, "Label1(0)", "收费日期范围");
  DTPicker1 = named<QDateEdit>(Picture1, "DTPicker1");
  DTPicker2 = named<QDateEdit>(Picture1, "DTPicker2");
  Label1[1] = named<QLabel>(Picture1, "Label1(1)", "至");
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
  }
  Label1[2] = named<QLabel>(Picture1, "Label1(2)", "选择管理项目");
  Check1 = named<QCheckBox>(Picture1, "Check1", "全选");
  TreeView1 = named<QTreeWidget>(Picture1, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  {
    const int dateH = DTPicker1->sizeHint().height();
    const int labelH = Label1[0]->sizeHint().height();
    int y = twips::px(120);
    Label1[0]->setGeometry(twips::px(120), y, Label1[0]->sizeHint().width(), labelH);
    y += labelH + 4;
    // Two date boxes of 1740 twips in a panel of 3960 with margins of 60 leave 3960 - 120 - 3480 =
    // 360 twips for the 至 between them.
    const int dateW = twips::px(1740);
    DTPicker1->setGeometry(twips::px(60), y, dateW, dateH);
    Label1[1]->setGeometry(twips::px(60) + dateW, y, twips::px(3960) - 2 * twips::px(60) - 2 * dateW, dateH);
    Label1[1]->setAlignment(Qt::AlignCenter);
    DTPicker2->setGeometry(twips::px(3960) - twips::px(60) - dateW, y, dateW, dateH);
    y += dateH + 8;
    const int headH = std::max(labelH, Check1->sizeHint().height());
    Label1[2]->setGeometry(twips::px(120), y, Label1[2]->sizeHint().width(), headH);
    Check1->setGeometry(twips::px(3960) - twips::px(120) - Check1->sizeHint().width(), y,
                        Check1->sizeHint().width(), headH);
    y += headH + 4;
    // Height 0 for now; Picture1_Resize gives the tree its height once the panel has one.
    TreeView1->setGeometry(twips::px(60), y, twips::px(3960) - 2 * twips::px(60), 0);
  }

  // The grid panel: the title box and the grid below it.
  Picture2 = named<QWidget>(b, "Picture2");
  Picture4 = named<QWidget>(Picture2, "Picture4");
  Label1[7] = named<QLabel>(Picture4, "Label1(7)", "线上收费查询");
  Label1[7]->setFont(字体(10.5, true));
  Label1[7]->setAlignment(Qt::AlignCenter);
  Picture4->resize(Label1[7]->sizeHint().width() + twips::px(480), Label1[7]->sizeHint().height() + 8);
  Label1[7]->setGeometry(Picture4->rect());
  MSFlexGrid1 = named<FlexGrid>(Picture2, "MSFlexGrid1");
  MSFlexGrid1->setFont(字体(9));
  MSFlexGrid1->move(twips::px(60), Picture4->height());

  // The button bar below the grid panel; the progress bar runs across it, in
  // the buttons' place while they are hidden.
  Picture3 = named<QWidget>(b, "Picture3");
  Command3 = named<QPushButton>(Picture3, "Command3", "查询");
  Command2 = named<QPushButton>(Picture3, "Command2", "导出Excel");
  Command1 = named<QPushButton>(Picture3, "Command1", "退出");
  const int buttonH = Command3->sizeHint().height();
  const int buttonW = std::max({twips::px(1200), Command2->sizeHint().width(), Command3->sizeHint().width()});
  Picture3->resize(0, buttonH + twips::px(120));
  Command3->setGeometry(twips::px(120), twips::px(60), buttonW, buttonH);
  Command2->setGeometry(Command3->x() + buttonW + twips::px(120), twips::px(60), buttonW, buttonH);
  Command1->setGeometry(0, twips::px(60), buttonW, buttonH);
  ProgressBar1 = named<QProgressBar>(Picture3, "ProgressBar1");
  ProgressBar1->setGeometry(twips::px(120), twips::px(60), 0, buttonH);
  ProgressBar1->hide();

  b->installEventFilter(this);
  Picture1->installEventFilter(this);

  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  // A change of order toggles two buttons, the old one off and the new one on. Reacting only to
  // the one that became checked runs the query once.
  for (QRadioButton* o : Option1)
    on(o, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) Option1_Click();
    });
  QObject::connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  // Wide enough to keep the exit button clear of the export button: at this width Form_Resize
  // leaves 240 - 30 - 120 = 90 twips between them.
  b->setMinimumSize(twips::px(3960) + Command2->x() + 2 * buttonW + twips::px(240),
                    twips::px(630) + twips::px(3000) + Picture3->height());
  resize(1100, 650);
}

bool frm线上收费查询::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == body()) Form_Resize();
    else if (o == Picture1) Picture1_Resize();
  }
  return ChildWindow::eventFilter(o, e);
}

int frm线上收费查询::状态栏高() const {
  return statusBar() && !statusBar()->isHidden() ? statusBar()->sizeHint().height() : 0;
}

void frm线上收费查询::Form_Resize() {
  // Each step on its own: one whose size comes out negative is skipped. The
  // inner height counts the status bar, which lies below the body.
  const int W = body()->width();
  const int H = body()->height() + 状态栏高();
  const int top = twips::px(630), left = twips::px(3960);
  Picture5->setGeometry(0, 0, W, top);
  if (body()->height() - top > 0) Picture1->setGeometry(0, top, left, body()->height() - top);
  // H holds the status bar's height, which is taken off again here. The grid panel thus gets the
  // body's height less the sort bar and the button bar, and Picture3 ends at the bottom of the
  // body.
  const int p2h = H - top - Picture3->height() - 状态栏高();
  const int p2w = W - left - twips::px(30);
  if (p2h > 0 && p2w > 0) Picture2->setGeometry(left, top, p2w, p2h);
  if (Picture2->width() > 0) Picture3->setGeometry(left, top + Picture2->height(), Picture2->width(), Picture3->height());
  Picture4->move((Picture2->width() - Picture4->width()) / 2, 0);
  const int barW = Picture3->width() - 2 * ProgressBar1->x();
  if (barW > 0) ProgressBar1->resize(barW, ProgressBar1->height());
  const int gridW = Picture2->width() - MSFlexGrid1->x() - twips::px(60);
  const int gridH = Picture2->height() - MSFlexGrid1->y() - twips::px(60);
  if (gridW > 0 && gridH > 0) MSFlexGrid1->resize(gridW, gridH);
  // Gives Command1 the same margin on the right as Command3 has on the left: in a bar 600 pixels
  // wide, with a margin of 8 and a button of 80, it moves to 512.
  const int exitLeft = Picture3->width() - Command3->x() - Command1->width();
  if (exitLeft > 0) Command1->move(exitLeft, Command1->y());
}

void frm线上收费查询::Picture1_Resize() {
  const int h = Picture1->height() - TreeView1->y() - 状态栏高();
  if (h > 0) TreeView1->resize(TreeView1->width(), h);
}

// The format string comes first, because it creates the columns that the later steps go through.
// Only the heading row remains, which is how Command2_Click recognises an empty grid.
void frm线上收费查询::网格初始化() {
  FlexGrid& g = *MSFlexGrid1;
  g.setFormatString(线上收费网格格式());
  g.setRows(1);
  g.setFixedCols(1);
  // The blanks after a heading widen its column; they are not part of it.
  for (int c = 0; c < g.Cols(); ++c) {
    g.setTextMatrix(0, c, g.TextMatrix(0, c).trimmed());
    g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  g.setColWidth(g.Cols() - 1, 0);
  g.setMergeCells(FlexGrid::flexMergeFree);
  for (int c = 0; c < g.Cols(); ++c) g.setMergeCol(c, c == 1 || c == 2 || c == 3 || c == 7);
}

void frm线上收费查询::Form_Load() {
  WaitCursor wait;
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "线上收费查询", "{日期}", "{时间}"});
  Form_Resize();
  // Called directly as well, because Qt holds back the resize event of a widget that is not yet
  // visible until it is shown.
  Picture1_Resize();
  // Where the month before is shorter, Qt takes its last day, so 31 May gives 30 April.
  DTPicker1->setDate(Clock::today().addMonths(-1));
  DTPicker2->setDate(Clock::today());
  // Must come before 追加授权管理处, since it clears the tree. The department's offices thus stand first,
  // and their texts win over those of the authorised list.
  填充管理处();
  if (!专项审核权限) 追加授权管理处();
  网格初始化();
}

namespace {
void 报告读取错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("错误码: %1 错误描述: %2", number, text), vbInformation, kTitle);
}
}  // namespace

// The tree holds each office once, where it first comes.
void frm线上收费查询::添加管理处节点(const QString& code, const QString& text) {
  // The key decides whether an office is already listed, not its text. 选中管理处 cuts the L off again
  // to get the code back.
  const QString key = "L" + code;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    if (TreeView1->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) return;
  auto* node = new QTreeWidgetItem(TreeView1, QStringList{text});
  node->setData(0, Qt::UserRole, key);
  node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));  // the office picture
  node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
  node->setCheckState(0, Qt::Unchecked);
}

void frm线上收费查询::填充管理处() {
  TreeView1->clear();
  try {
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限))
      添加管理处节点(o.GYD_DH, o.列表文本());
  } catch (...) {
    报告读取错误();
  }
}

void frm线上收费查询::追加授权管理处() {
  try {
    读取授权管理处(数据库连接, 当前工号);
  } catch (...) {
    // The department's offices stay listed.
    报告读取错误();
    return;
  }
  // Entries run from 1 to the upper bound inclusive and entry 0 is passed over; a bound of 0 adds
  // nothing.
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) 添加管理处节点(o.GYD_DH, o.GYD_DH + " " + o.Gyd_name);
  }
}

// Overwrites ticks set by hand, in either direction; ticking offices one by one does not change
// 全选.
void frm线上收费查询::Check1_Click() {
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    TreeView1->topLevelItem(i)->setCheckState(0, Check1->isChecked() ? Qt::Checked : Qt::Unchecked);
}

QStringList frm线上收费查询::选中管理处() const {
  QStringList codes;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* n = TreeView1->topLevelItem(i);
    if (n->checkState(0) == Qt::Checked) codes << n->data(0, Qt::UserRole).toString().mid(1);
  }
  return 去重管理处代号(codes);  // an office ticked under both its entries counts once
}

// The sort options come this way too, so a reversed range is refused for them as well. Equal dates
// are allowed.
void frm线上收费查询::Command3_Click() {
  if (DTPicker1->date() > DTPicker2->date()) {
    MsgBox("开始日期不能大于终止日期，请重新选择！", vbInformation, kTitle);
    DTPicker1->setFocus();
    return;
  }
  查询线上收费();
}

// The order is part of the query and not a sorting of the grid, so a new choice reads the database
// again, with the same prompts about dates and offices.
void frm线上收费查询::Option1_Click() { Command3_Click(); }

// Stretches the selection from column 0 to the last column, so that a click on one cell marks the
// row across.
void frm线上收费查询::MSFlexGrid1_Click() {
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
}

void frm线上收费查询::查询线上收费() {
  线上收费条件 c;
  c.管理处 = 选中管理处();
  if (c.管理处.isEmpty()) {
    MsgBox("请选择小区！", vbInformation, kTitle);
    return;
  }
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  for (int i = 0; i < 4; ++i)
    if (Option1[size_t(i)]->isChecked()) c.排序 = 线上排序(i);
  WaitCursor wait;
  std::vector<线上收费行> rows;
  try {
    // Qualified to reach the free function, as the plain name is this member. The rows go into a
    // local first, so after an error the grid still shows the previous result.
    rows = reports::invoicing::查询线上收费(数据库连接, c);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("错误码: %1 错误描述: %2", number, text), vbInformation, kTitle);
    return;
  }
  const QFontMetrics fm(MSFlexGrid1->font());
  填充线上收费网格(*MSFlexGrid1, rows, &fm);
}

// Does nothing when the grid holds only its heading. The buttons are hidden during the dialog and
// the export, which makes room for the progress bar and keeps them from being clicked while events
// are processed. They come back on one path, whether the user cancels, the export works or it
// reports a failure.
void frm线上收费查询::Command2_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  for (QPushButton* p : {Command1, Command2, Command3}) p->hide();
  const QString chosen = filedialog::getSaveFileName(this, "导出Excel",
                                                     "线上收费查询_" + Clock::today().toString("yyyyMMdd"),
                                                     "电子表 (*.xls *.xlsx)");
  if (!chosen.isEmpty()) 导出工作簿(chosen);
  for (QPushButton* p : {Command3, Command2, Command1}) p->show();
}

void frm线上收费查询::导出工作簿(const QString& chosen) {
  const QString path = 线上收费文件名(chosen);
  // Counts the heading row too. It is at least 2, because Command2_Click returns for a grid with
  // the heading alone, so n - 1 below is a valid row with data.
  const int n = MSFlexGrid1->Rows();
  ProgressBar1->setRange(0, n);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  QApplication::processEvents();
  // The grid does not draw while its cells are read.
  const bool redraw = MSFlexGrid1->Redraw();
  MSFlexGrid1->setRedraw(false);
  QString error;
  const bool ok = 导出线上收费工作簿(*MSFlexGrid1, Label1[7]->text(), DTPicker1->date(), DTPicker2->date(), path,
                                    &error, [this](int i) { ProgressBar1->setValue(i); });
  MSFlexGrid1->setRedraw(redraw);
  // The rows are read cell by cell: the current cell ends on the last one read.
  MSFlexGrid1->setRow(n - 1);
  MSFlexGrid1->setCol(7);
  if (ok)
    MsgBox("线上收费查询表导出成功!", vbInformation, kTitle);
  else
    MsgBox("线上收费查询表导出失败：" + error, vbInformation, kTitle);
  // Hidden only after the message has been closed, and before Command2_Click shows the buttons
  // that share its place.
  ProgressBar1->hide();
}
