/*
 * Builds the invoicing report window, gathers a selection from its trees, combos and dates, and
 * shows the matching lines in a grid. The constructor creates the controls, Form_Load fills them
 * from the database, and Form_Resize places what depends on the window's size. 开票统计 turns the
 * selection into a 开票条件, keeps the result in 明细_ and writes it to MSFlexGrid1. The payer panel
 * filters that kept result into MSFlexGrid2, which lies over the first grid, without another
 * query, so it finds lines only after a successful 统计.
 */
#include "reports/invoicing/invoice_report_window.h"

#include <QEvent>
#include <QFrame>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

#include "common/office_list.h"
#include "common/payment_methods.h"
#include "common/session.h"
#include "property/office_building_tree.h"
#include "reports/charge_item_tree.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace reports;
using namespace reports::invoicing;

namespace {
const QString kTitle = "系统提示";

// Belongs inside a catch block, as in both callers: it takes no argument and describes the
// exception being handled. The number stays -1 unless currentExceptionText sets one.
void 报告错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
}

}  // namespace

frm开票数据统计::frm开票数据统计() : ChildWindow("frm开票数据统计") {
  setCaption("开票数据统计");
  QWidget* b = body();

  // The strip along the left edge with the toggle, and the selection panel.
  Picture4 = named<QWidget>(b, "Picture4");
  // The toggle: a rectangle (Shape1) with the caption inside it.
  Shape1 = named<QFrame>(Picture4, "Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setStyleSheet("color: gray;");
  Label6 = named<QLabel>(Picture4, "Label6", "隐藏");
  Label6->setStyleSheet("padding: 1px;");
  Label6->setCursor(Qt::PointingHandCursor);
  Label6->setWordWrap(true);
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setGeometry(0, 0, twips::px(285), Label6->heightForWidth(twips::px(285)) + 4);
  Shape1->setGeometry(Label6->geometry());
  Shape1->lower();
  Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Picture2 = named<QWidget>(b, "Picture2");
  Frame1 = named<QGroupBox>(Picture2, "Frame1", "选择管理处");
  // In twips, 4500 - 2 * 60 - 2 * 120 = 4140: the panel less the margins outside and inside the
  // frame. Form_Resize gives Frame1 the same outer margins, so the two must change together.
  const int inner = twips::px(kPanelWidth) - 2 * twips::px(60) - 2 * twips::px(120);  // the frame's column
  const int x0 = twips::px(120);
  // y runs down the frame: each row is placed at y, then y moves past its height and a gap. Where
  // it stops becomes the top of TreeView1, from which Form_Resize derives the rest of the column.
  int y = twips::px(300);
  auto* keywordLabel = named<QLabel>(Frame1, "Label1(0)", "项目关键字");
  keywordLabel->setGeometry(x0, y, inner, keywordLabel->sizeHint().height());
  y += keywordLabel->height() + 2;
  Text13 = named<QLineEdit>(Frame1, "Text13");
  Command27 = named<QPushButton>(Frame1, "Command27", "定位");
  const int locateW = std::max(twips::px(900), Command27->sizeHint().width());
  const int rowH = std::max(Text13->sizeHint().height(), Command27->sizeHint().height());
  Text13->setGeometry(x0, y, inner - locateW - 4, rowH);
  Command27->setGeometry(x0 + inner - locateW, y, locateW, rowH);
  y += rowH + 4;
  Combo1 = named<QComboBox>(Frame1, "Combo1");
  Combo1->setGeometry(x0, y, inner, Combo1->sizeHint().height());
  y += Combo1->height() + 6;
  auto* itemsLabel = named<QLabel>(Frame1, "Label1(2)", "收费项目");
  Check2 = named<QCheckBox>(Frame1, "Check2", "全选");
  const int headH = std::max(itemsLabel->sizeHint().height(), Check2->sizeHint().height());
  itemsLabel->setGeometry(x0, y, itemsLabel->sizeHint().width(), headH);
  Check2->setGeometry(x0 + inner - Check2->sizeHint().width(), y, Check2->sizeHint().width(), headH);
  y += headH + 2;
  TreeView1 = named<QTreeWidget>(Frame1, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(x0, y, inner, 0);
  Label1_1 = named<QLabel>(Frame1, "Label1(1)", "票据类型");
  Check1 = named<QCheckBox>(Frame1, "Check1", "全选");
  // The caption row of the receipt types stands in the 300 twips above their list.
  const int typesH = std::min(headH, twips::px(300));
  Label1_1->setGeometry(x0, 0, Label1_1->sizeHint().width(), typesH);
  Check1->setGeometry(x0 + inner - Check1->sizeHint().width(), 0, Check1->sizeHint().width(), typesH);
  TreeView2 = named<QTreeWidget>(Frame1, "TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->setRootIsDecorated(false);
  TreeView2->setGeometry(x0, 0, inner, twips::px(2000));

  // The statistics panel at the foot of the frame and, over it while it is
  // open, the payer panel.
  Picture1 = named<QWidget>(Frame1, "Picture1");
  auto* grid = new QGridLayout(Picture1);
  grid->setContentsMargins(0, 0, 0, 0);
  添加日期方式行(Picture1, grid, "开票日期", DTPicker1, DTPicker2, Combo2);
  Check3 = named<QCheckBox>(Picture1, "Check3", "仅显示未收款票据");
  grid->addWidget(Check3, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  // The position in this array is the index that Command1_Click switches on; the loop below alone
  // sets the order on screen, which is 统计, 筛选, 输出, 退出. Reordering the captions would change what
  // each button does.
  const char* captions[] = {"统计", "输出", "退出", "筛选"};
  for (int i = 0; i < 4; ++i)
    Command1[size_t(i)] = named<QPushButton>(Picture1, QString("Command1(%1)").arg(i), captions[i]);
  for (int i : {0, 3, 1, 2}) buttons->addWidget(Command1[size_t(i)]);
  grid->addLayout(buttons, 4, 0, 1, 2);
  Picture1->setGeometry(x0, 0, inner, Picture1->sizeHint().height());

  Picture3 = named<QWidget>(Frame1, "Picture3");
  auto* filter = new QGridLayout(Picture3);
  filter->setContentsMargins(0, 0, 0, 0);
  filter->addWidget(named<QLabel>(Picture3, "Label7", "输入付款人"), 0, 0);
  Text1 = named<QLineEdit>(Picture3, "Text1");
  filter->addWidget(Text1, 1, 0, 1, 3);
  Command2 = named<QPushButton>(Picture3, "Command2", "确定");
  Command3 = named<QPushButton>(Picture3, "Command3", "输出");
  Command4 = named<QPushButton>(Picture3, "Command4", "关闭");
  filter->addWidget(Command2, 2, 0);
  filter->addWidget(Command3, 2, 1);
  filter->addWidget(Command4, 2, 2);
  filter->setRowStretch(3, 1);
  Picture3->setGeometry(Picture1->geometry());
  // Opaque, so that it covers the statistics panel under it.
  Picture3->setAutoFillBackground(true);
  Picture3->hide();

  // The title above the grid area and the frame around the two grids.
  Label5 = 报表标题(b, "开票数据明细表");
  Label5->setObjectName("Label5");
  Label5->setGeometry(0, 0, 0, Label5->sizeHint().height() + 8);
  Frame2 = named<QGroupBox>(b, "Frame2", "开票数据清单");
  MSFlexGrid1 = named<FlexGrid>(Frame2, "MSFlexGrid1");
  MSFlexGrid2 = named<FlexGrid>(Frame2, "MSFlexGrid2");
  for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
    g->setFormatString(开票网格格式());
    g->setRows(1);
    // 150 twips below the frame's top, or below its caption where the
    // program's font makes the caption taller.
    g->move(twips::px(50), std::max(twips::px(150), Frame2->fontMetrics().height() + 1));
  }
  MSFlexGrid2->hide();

  定位器_ = new property::管理处定位器(Text13, Command27, Combo1);
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  for (int i = 0; i < 4; ++i)
    on(Command1[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { Command1_Click(i); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  // A QLabel has no clicked signal, so its mouse release is watched instead. The body is watched
  // because its children are placed by hand and not by a layout.
  Label6->installEventFilter(this);
  b->installEventFilter(this);
  连接收费项目树(TreeView1, Check2);
  // Room for the frame's fixed parts and a few rows of each tree.
  b->setMinimumSize(twips::px(285) + twips::px(kPanelWidth) + 320,
                    TreeView1->y() + twips::px(900) + twips::px(400) + TreeView2->height() + Picture1->height() +
                        twips::px(500) + 8);
  resize(1100, 680);
}

void frm开票数据统计::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

bool frm开票数据统计::eventFilter(QObject* o, QEvent* e) {
  if (o == Label6 && e->type() == QEvent::MouseButtonRelease) Label6_Click();
  if (o == body() && e->type() == QEvent::Resize) Form_Resize();
  return ChildWindow::eventFilter(o, e);
}

int frm开票数据统计::状态栏高() const {
  return statusBar() && !statusBar()->isHidden() ? statusBar()->sizeHint().height() : 0;
}

// Lays out the selection panel from top to bottom, then the title and the grids. The order
// matters: TreeView1 is sized before TreeView2 is moved below it, and the caption row, Picture1
// and Picture3 take their places from TreeView2.
void frm开票数据统计::Form_Resize() {
  // Each step on its own: one whose size comes out negative is skipped. The
  // inner height counts the status bar, which lies below the body.
  const int H = body()->height() + 状态栏高();
  const int strip = twips::px(285), panel = twips::px(kPanelWidth);
  Picture4->setGeometry(0, 0, strip, body()->height());
  Picture2->setGeometry(strip, 0, panel, body()->height());
  const int frameH = H - 状态栏高() - twips::px(60);
  if (frameH > 0) Frame1->setGeometry(twips::px(60), 0, panel - 2 * twips::px(60), frameH);
  // The 500 twips are the 400 between the two trees, where the 票据类型 row stands, and 100 left free
  // below Picture1. At the body's minimum height this tree still gets 900 + 400 + 500 - 60 - 500 =
  // 1240 twips and a few pixels.
  const int tree1H = Frame1->height() - TreeView1->y() - TreeView2->height() - Picture1->height() - twips::px(500);
  if (tree1H > 0) TreeView1->resize(TreeView1->width(), tree1H);
  TreeView2->move(TreeView2->x(), TreeView1->y() + TreeView1->height() + twips::px(400));
  Label1_1->move(Label1_1->x(), TreeView2->y() - twips::px(300));
  Check1->move(Check1->x(), Label1_1->y());
  Picture1->move(Picture1->x(), TreeView2->y() + TreeView2->height());
  Picture3->move(Picture1->pos());
  // Beside the strip and the selection panel, by the panel's width whether
  // it shows or not.
  放置标题(strip + Picture2->width());
}

// Works from the title downwards: Frame2 takes the title's left edge and width, and the grids take
// their size from Frame2. Label6_Click passes a smaller `left` when it hides the panel, so the
// grids grow into the free space.
void frm开票数据统计::放置标题(int left) {
  Label5->move(left, Label5->y());
  const int titleW = body()->width() - left - twips::px(20);
  if (titleW > 0) Label5->resize(titleW, Label5->height());
  const int H = body()->height() + 状态栏高();
  Frame2->move(Label5->x(), Label5->y() + Label5->height());
  Frame2->resize(Label5->width(), Frame2->height());
  const int frameH = H - Label5->height() - 状态栏高() - twips::px(50);
  if (frameH > 0) Frame2->resize(Frame2->width(), frameH);
  const int gridW = Frame2->width() - twips::px(100);
  // The last term takes off what a tall caption pushed the grid below 150 twips, so the grid ends
  // 50 twips above the frame's bottom in either case: 150 + (height - 200) = height - 50.
  const int gridH = Frame2->height() - twips::px(200) - (MSFlexGrid1->y() - twips::px(150));
  if (gridW > 0) MSFlexGrid1->resize(gridW, MSFlexGrid1->height());
  if (gridH > 0) MSFlexGrid1->resize(MSFlexGrid1->width(), gridH);
  MSFlexGrid2->setGeometry(MSFlexGrid1->geometry());
}

void frm开票数据统计::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  Text13->clear();
  Form_Resize();
  // The lists, then the dates, then the grids: a failure stops the loading
  // where it happens, and what comes after it stays as designed.
  try {
    // Holds back the combo's signals until the end of the try block, so that filling it does not
    // pass for a choice by the user.
    QSignalBlocker block(Combo1);
    Combo1->clear();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
    // The first entry added to an empty combo becomes the current one, so that choice is taken
    // back here; 开票统计 does nothing until an office has been picked.
    Combo1->setCurrentIndex(-1);
    填充收费项目树(TreeView1, 数据库连接);
    Combo2->clear();
    // Must stay the first entry: 条件 reads index 0 as all methods and collects the names from index
    // 1 on.
    Combo2->addItem("选择全部");
    for (const 收款方式信息& m : 读取收款方式(数据库连接)) Combo2->addItem(m.收款方式);
    Combo2->setCurrentIndex(0);
    TreeView2->clear();
    // The window's two node pictures: the first (a category's) for a plain
    // type, the second (an item's) for a tax-control one.
    const QIcon plain = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon taxControl = style()->standardIcon(QStyle::SP_FileIcon);
    Query t = 数据库连接.query("SELECT 票据类型代号, 票据类型, 税控 FROM 票据类型 ORDER BY 票据类型代号");
    while (t.next()) {
      auto* node = new QTreeWidgetItem(TreeView2, QStringList{t.text("票据类型代号") + " " + t.text("票据类型")});
      // The key is the code with a P after it, so code 03 is kept as 03P; 条件 cuts the last
      // character off again.
      node->setData(0, Qt::UserRole, t.text("票据类型代号") + "P");
      node->setIcon(0, t.boolean("税控") ? taxControl : plain);
      node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
      // Qt draws a check box only for an item that has a check state, so the flag alone would not
      // be enough.
      node->setCheckState(0, Qt::Unchecked);
    }
    DTPicker1->setDate(Clock::today());
    DTPicker2->setDate(Clock::today());
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
      g->setRows(1);
      for (int c = 0; c < g->Cols(); ++c) {
        g->setTextMatrix(0, c, g->TextMatrix(0, c).trimmed());
        g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
      }
      // The format string ends with a bar, which makes one more, empty column; width 0 hides it.
      g->setColWidth(g->Cols() - 1, 0);
    }
  } catch (...) {
    报告错误();
  }
}

// The caption names what the next click does and doubles as the state: 隐藏 means that the panel
// shows now. With the panel hidden, the title starts right beside the strip.
void frm开票数据统计::Label6_Click() {
  const bool hide = Label6->text() == "隐藏";
  Label6->setText(hide ? "显示" : "隐藏");
  Picture2->setVisible(!hide);
  放置标题(Picture4->width() + (hide ? 0 : Picture2->width()));
}

void frm开票数据统计::Check1_Click() {
  for (int i = 0; i < TreeView2->topLevelItemCount(); ++i)
    TreeView2->topLevelItem(i)->setCheckState(0, Check1->isChecked() ? Qt::Checked : Qt::Unchecked);
}

QString frm开票数据统计::日期范围() const {
  return "日期范围:" + DTPicker1->date().toString("yyyy年MM月dd日") + "至" + DTPicker2->date().toString("yyyy年MM月dd日");
}

void frm开票数据统计::Command1_Click(int index) {
  switch (index) {
    case 0: {
      WaitCursor wait;
      开票统计();
      break;
    }
    case 1:
      // An export needs an office, whose name without its code goes into the title: "01 东区" gives
      // "(东区) 开票明细表". Taking all that follows the first space keeps a name with spaces of its own
      // whole.
      if (Combo1->currentText().isEmpty()) return;
      网格配置输出到Excel(*MSFlexGrid1, "(" + Combo1->currentText().section(' ', 1) + ")" + " 开票明细表", "开票明细表",
                      日期范围());
      break;
    case 2:
      closeWindow();
      break;
    case 3:
      // The payer panel over the statistics panel.
      Picture3->move(Picture1->pos());
      Picture3->show();
      Picture3->raise();
      break;
  }
}

开票条件 frm开票数据统计::条件() const {
  开票条件 c;
  // The code is the entry's text up to the first space, so "01 东区" gives "01". With no office
  // chosen it is empty, which 开票统计 rules out beforehand.
  c.管理处 = Combo1->currentText().section(' ', 0, 0);
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  c.收费项目 = 读取勾选收费项目(TreeView1).代号;
  for (int i = 0; i < TreeView2->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* n = TreeView2->topLevelItem(i);
    if (n->checkState(0) == Qt::Checked) c.票据类型 << n->data(0, Qt::UserRole).toString().chopped(1);
  }
  // One chosen method gives a list of one. 选择全部 gives the names of all the listed methods, so it
  // too is a list to match and not the absence of a condition.
  if (Combo2->currentIndex() > 0)
    c.收款方式 << Combo2->currentText();
  else
    for (int i = 1; i < Combo2->count(); ++i) c.收款方式 << Combo2->itemText(i);
  c.仅未收款 = Check3->isChecked();
  return c;
}

void frm开票数据统计::开票统计() {
  if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
  // Equal dates pass and give a report of one day.
  if (DTPicker1->date() > DTPicker2->date()) {
    MsgBox("收款日期起始日期不能大于终止日期，请重新选择！", vbInformation, kTitle);
    return;
  }
  const 开票条件 c = 条件();
  if (c.收费项目.isEmpty()) {
    MsgBox("请选择收费项目！", vbInformation, kTitle);
    return;
  }
  if (c.票据类型.isEmpty()) {
    MsgBox("请选择票据类型！", vbInformation, kTitle);
    return;
  }
  try {
    // Qualified, because the plain name would find this member function. 明细_ is replaced only when
    // the query succeeds; after an error both it and the grid keep the former report.
    明细_ = reports::invoicing::开票统计(数据库连接, c);
  } catch (...) {
    报告错误();
    return;
  }
  // These point into 明细_ and are not copies, so they hold only until 明细_ is assigned again and
  // must not be kept beyond this call.
  std::vector<const 开票明细行*> lines;
  lines.reserve(明细_.size());
  for (const 开票明细行& l : 明细_) lines.push_back(&l);
  const QFontMetrics fm(MSFlexGrid1->font());
  填充开票网格(*MSFlexGrid1, lines, &fm);
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int col = 0; col < MSFlexGrid1->Cols(); ++col) MSFlexGrid1->setMergeCol(col, col <= 2);
  MSFlexGrid1->setColWidth(MSFlexGrid1->Cols() - 1, 0);
}

// Searches the lines of the last successful 统计, whatever the controls say now. Without a match the
// payer grid is emptied to its heading row, and whether it shows is left as it was.
void frm开票数据统计::Command2_Click() {
  const QString text = Text1->text().trimmed();
  if (text.isEmpty()) return;
  const std::vector<const 开票明细行*> lines = 付款人筛选(明细_, text);
  // The payer grid keeps its own column widths.
  填充开票网格(*MSFlexGrid2, lines, nullptr, false);
  if (!lines.empty()) {
    MSFlexGrid2->setGeometry(MSFlexGrid1->geometry());
    MSFlexGrid2->show();
    MSFlexGrid2->raise();
  }
}

void frm开票数据统计::Command3_Click() {
  const QString text = Text1->text().trimmed();
  if (text.isEmpty()) return;
  网格配置输出到Excel(*MSFlexGrid2, "(" + text + ")" + " 开票明细表", text + "开票明细表", 日期范围());
}

// Uncovers the report underneath. 明细_ is kept, so the payer panel can be opened and used again
// without a new 统计.
void frm开票数据统计::Command4_Click() {
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->hide();
  Picture3->hide();
}
