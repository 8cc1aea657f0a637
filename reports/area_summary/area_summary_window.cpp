#include "reports/area_summary/area_summary_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <algorithm>
#include <functional>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/session.h"
#include "reports/area_summary/summary_detail.h"
#include "reports/area_summary/summary_run.h"
#include "reports/area_summary/summary_workbook.h"
#include "reports/charge_item_tree.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace reports::area_summary;
using twips::px;

namespace {

// The strip's label toggles the panel on a click.
class 条件标签 : public QLabel {
 public:
  条件标签(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) runGuarded(objectName(), [&] { click_(); });
  }

 private:
  std::function<void()> click_;
};

}  // namespace

区域汇总窗口::区域汇总窗口(报表 kind, const QString& name, const QString& caption)
    : ChildWindow(name), kind_(kind) {
  setCaption(caption);
  QWidget* b = body();
  // The strip, the condition panel, the title, the grid and the progress bar
  // are placed by Form_Resize and Label6_Click; the panels' insides by their
  // own resize handling.
  Picture3 = named<QWidget>(b, "Picture3");
  Picture3->setGeometry(0, 0, px(315), 400);
  Picture3->setAutoFillBackground(true);
  QPalette grey = Picture3->palette();
  grey.setColor(QPalette::Window, QColor(215, 215, 215));
  Picture3->setPalette(grey);
  auto* strip = new QVBoxLayout(Picture3);
  strip->setContentsMargins(1, 8, 1, 8);
  Label6 = withName(new 条件标签(Picture3, [this] { Label6_Click(); }), "Label6");
  Label6->setFrameShape(QFrame::Box);
  Label6->setAlignment(Qt::AlignCenter);
  // The strip holds one character a line: the caption runs down it.
  Label6->setWordWrap(true);
  Label6->setText("显示条件");
  Label6->setCursor(Qt::PointingHandCursor);
  strip->addWidget(Label6);
  strip->addStretch(1);

  Picture6 = named<QWidget>(b, "Picture6");
  Picture6->setGeometry(Picture3->width(), 0, 260, 400);
  Frame5 = named<QGroupBox>(Picture6, "Frame5", "选择区域");
  Frame5->setGeometry(4, 0, Picture6->width() - 8, 190);
  auto* f5 = new QVBoxLayout(Frame5);
  Check3 = named<QCheckBox>(Frame5, "Check3", "全部");
  Combo1 = named<QListWidget>(Frame5, "Combo1");
  f5->addWidget(Check3);
  f5->addWidget(Combo1);
  Frame4 = named<QGroupBox>(Picture6, "Frame4", "选择收费项目");
  Frame4->setGeometry(4, 190, Picture6->width() - 8, 140);
  Check6 = named<QCheckBox>(Frame4, "Check6", "全部");
  Check6->adjustSize();
  Check6->move(Frame4->width() - Check6->width() - 8, 0);
  TreeView2 = named<QTreeWidget>(Frame4, "TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->setGeometry(6, px(300), Frame4->width() - 12, 100);
  Picture1 = named<QWidget>(Picture6, "Picture1");
  Picture1->setGeometry(4, 330, Picture6->width() - 8, 72);
  auto* p1 = new QGridLayout(Picture1);
  p1->setContentsMargins(0, 4, 0, 6);
  Label1[2] = named<QLabel>(Picture1, "Label1(2)", "统计年月");
  DTPicker1 = named<QDateEdit>(Picture1, "DTPicker1");
  DTPicker1->setDisplayFormat("yyyyMM");
  DTPicker1->setCalendarPopup(true);
  Command1 = named<QPushButton>(Picture1, "Command1", "统计");
  Command13 = named<QPushButton>(Picture1, "Command13", "输出");
  Command4 = named<QPushButton>(Picture1, "Command4", "退出");
  p1->addWidget(Label1[2], 0, 0);
  p1->addWidget(DTPicker1, 0, 1, 1, 2);
  p1->addWidget(Command1, 1, 0);
  p1->addWidget(Command13, 1, 1);
  p1->addWidget(Command4, 1, 2);
  Picture6->hide();
  Picture6->installEventFilter(this);

  // The title over the grid (and the date line under it); in the monthly
  // collection summary the title keeps its design width until the panel is
  // shown or hidden.
  const int gridTop = px(kind_ == 报表::综合月明细 ? 480 : 720);
  Label1[0] = reports::报表标题(b, caption);
  Label1[0]->setObjectName("Label1(0)");
  if (kind_ == 报表::明细汇总) {
    Label1[0]->setGeometry(Picture3->width(), 2, 600, 22);
    Label2 = named<QLabel>(b, "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(Picture3->width(), 25, 600, 20);
  } else {
    Label1[0]->setGeometry(Picture3->width(), 3, 600, 26);
  }
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeFree);
  MSFlexGrid1->setGeometry(Picture3->width(), gridTop, 600, 300);
  ProgressBar1 = named<QProgressBar>(b, "ProgressBar1");
  ProgressBar1->setGeometry(Picture3->width(), gridTop + 300, 600, px(165));
  ProgressBar1->setTextVisible(false);

  // Floating over the grid: the drill-down button, the detail panel and the
  // output panel.
  Command2 = named<QPushButton>(b, "Command2", "…");
  Command2->hide();

  Picture2 = named<QWidget>(b, "Picture2");
  Picture2->setAutoFillBackground(true);
  明细标题栏 = new QWidget(Picture2);
  auto* p2top = new QHBoxLayout(明细标题栏);
  p2top->setContentsMargins(6, 2, 6, 2);
  Label1[1] = named<QLabel>(明细标题栏, "Label1(1)", "统计详细信息");
  Option5[0] = named<QRadioButton>(明细标题栏, "Option5(0)", "按年月排序");
  Option5[1] = named<QRadioButton>(明细标题栏, "Option5(1)", "按项目排序");
  Option5[1]->setChecked(true);
  Command11 = named<QPushButton>(明细标题栏, "Command11", kind_ == 报表::综合月明细 ? "输出Excel" : "输出EXCEL");
  Command12 = named<QPushButton>(明细标题栏, "Command12", "关闭");
  p2top->addWidget(Label1[1]);
  p2top->addStretch(1);
  p2top->addWidget(Option5[0]);
  p2top->addWidget(Option5[1]);
  p2top->addWidget(Command11);
  p2top->addWidget(Command12);
  MSFlexGrid2 = named<FlexGrid>(Picture2, "MSFlexGrid2");
  MSFlexGrid2->setMergeCells(FlexGrid::flexMergeFree);
  MSFlexGrid2->setFormatString(明细表格式());
  MSFlexGrid2->setFixedCols(1);
  MSFlexGrid2->move(px(50), kind_ == 报表::综合月明细 ? 30 : 42);
  Picture2->hide();
  Picture2->installEventFilter(this);

  Frame3 = named<QGroupBox>(b, "Frame3", "输出至Excel");
  Frame3->setAutoFillBackground(true);
  Frame3->resize(px(6435), px(2625));
  Label1[3] = named<QLabel>(Frame3, "Label1(3)", "输出Excel路径文件名");
  Text2 = named<QLineEdit>(Frame3, "Text2");
  Command3 = named<QPushButton>(Frame3, "Command3", "浏览");
  Label1[4] = named<QLabel>(Frame3, "Label1(4)", "用户名（标题）");
  Text1 = named<QLineEdit>(Frame3, "Text1");
  Check1 = named<QCheckBox>(Frame3, "Check1", "启动Excel");
  Command8 = named<QPushButton>(Frame3, "Command8", "确定");
  Command7 = named<QPushButton>(Frame3, "Command7", "取消");
  // The two windows' designs place the panel's controls apart; a caption
  // lower than its text in the program's font keeps its top and grows.
  const bool a = kind_ == 报表::综合月明细;
  const auto at = [](QWidget* w, const QRect& r) {
    w->setGeometry(r.x(), r.y(), r.width(), std::max(r.height(), w->sizeHint().height()));
  };
  at(Label1[3], a ? twips::rect(150, 360, 1710, 180) : twips::rect(150, 525, 1695, 255));
  Text2->setGeometry(a ? twips::rect(2220, 300, 3360, 300) : twips::rect(1935, 465, 3645, 375));
  Command3->setGeometry(a ? twips::rect(5610, 300, 540, 315) : twips::rect(5565, 465, 630, 345));
  at(Label1[4], a ? twips::rect(150, 855, 1260, 180) : twips::rect(660, 1005, 1260, 255));
  Text1->setGeometry(a ? twips::rect(2220, 750, 3360, 300) : twips::rect(1935, 975, 3645, 375));
  at(Check1, a ? twips::rect(180, 1770, 1320, 180) : twips::rect(360, 1800, 1320, 180));
  Command8->setGeometry(a ? twips::rect(3420, 1710, 1320, 375) : twips::rect(3420, 1710, 1320, 345));
  Command7->setGeometry(a ? twips::rect(4830, 1710, 1320, 375) : twips::rect(4830, 1710, 1320, 345));
  Frame3->hide();

  on(Check3, &QCheckBox::toggled, this, [this](bool t) {
    for (int i = 0; i < Combo1->count(); ++i) Combo1->item(i)->setCheckState(t ? Qt::Checked : Qt::Unchecked);
  });
  reports::连接收费项目树(TreeView2, Check6);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  resize(1100, 680);
}

void 区域汇总窗口::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void 区域汇总窗口::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

bool 区域汇总窗口::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == Picture6) Picture6_Resize();
    else if (o == Picture2) Picture2_Resize();
  }
  return ChildWindow::eventFilter(o, e);
}

// The condition panel down the left beside the strip; the grid right of the
// strip or of the panel, down to its bottom margin (500 twips in the monthly
// collection summary, 800 in the contract position summary, less the
// progress bar's height while the panel is shown); the progress bar under
// the grid. A toggle of the panel gives the grid its height without the
// progress bar's. Each step that would come out negative is skipped.
void 区域汇总窗口::排列(bool toggling) {
  const int W = body()->width(), H = body()->height();  // the status bar below
  const int w3 = Picture3->width(), x3 = Picture3->x();
  const int P = ProgressBar1->height();
  const bool shown = !Picture6->isHidden();
  const bool monthly = kind_ == 报表::综合月明细;
  if (H >= 0) Picture3->resize(w3, H);
  if (H >= 0) Picture6->setGeometry(x3 + w3, 0, Picture6->width(), H);
  const int w6 = Picture6->width(), x6 = Picture6->x();
  const int bottom = px(monthly ? 500 : 800);
  int left = w3, width = W - w3, height = H - bottom;
  if (shown) {
    left = monthly ? w3 + w6 : w3 + w6 - px(toggling ? 80 : 100);
    width = monthly ? W - w3 - w6 : W - w3 - w6 + px(80);
    if (!toggling) height -= P;
  }
  MSFlexGrid1->move(left, MSFlexGrid1->y());
  if (width >= 0) MSFlexGrid1->resize(width, MSFlexGrid1->height());
  if (height >= 0) MSFlexGrid1->resize(MSFlexGrid1->width(), height);
  const QRect g = MSFlexGrid1->geometry();
  ProgressBar1->move(shown ? x6 + w6 : x3 + w3, g.y() + g.height());
  if (!monthly) ProgressBar1->resize(g.width(), ProgressBar1->height());
  // Below the grid's margin the bar lies under the status bar.
  ProgressBar1->setVisible(ProgressBar1->geometry().bottom() < H);
  if (toggling || !monthly)
    for (QLabel* l : {Label1[0], Label2})
      if (l) l->setGeometry(g.x(), l->y(), g.width(), l->height());
}

void 区域汇总窗口::Form_Resize() { 排列(false); }

// 选择区域 at the top, 选择收费项目 under it down to the month and the
// buttons, which follow it.
void 区域汇总窗口::Picture6_Resize() {
  const int h4 = Picture6->height() - Frame5->height() - Picture1->height();
  Frame4->move(Frame4->x(), Frame5->y() + Frame5->height() + px(10));
  if (h4 >= 0) Frame4->resize(Frame4->width(), h4);
  TreeView2->move(TreeView2->x(), px(300));
  if (const int h = Frame4->height() - px(400); h >= 0) TreeView2->resize(TreeView2->width(), h);
  Picture1->move(Frame4->x(), Frame4->y() + Frame4->height() + px(40));
}

// The detail grid 100 twips narrower than its panel and 500 (700) lower.
void 区域汇总窗口::Picture2_Resize() {
  明细标题栏->setGeometry(0, 0, Picture2->width(), MSFlexGrid2->y());
  if (const int w = Picture2->width() - px(100); w >= 0) MSFlexGrid2->resize(w, MSFlexGrid2->height());
  if (const int h = Picture2->height() - px(kind_ == 报表::综合月明细 ? 500 : 700); h >= 0)
    MSFlexGrid2->resize(MSFlexGrid2->width(), h);
}

void 区域汇总窗口::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  // The fixed captions are their panels' tooltips as well.
  const QList<QLabel*> panels = statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (int i : {0, 2, 4})
    if (i < panels.size()) panels[i]->setToolTip(panels[i]->text());
  // The department's offices, or every commercial office with the special
  // audit right; without it the offices granted to the user follow.
  Combo1->clear();
  for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) 添加管理处(o.列表文本());
  if (!专项审核权限) 添加授权管理处();
  reports::填充收费项目树(TreeView2, 数据库连接);
  const QDate today = Clock::today();
  DTPicker1->setDate(QDate(today.year(), today.month(), 1));
  // Three empty rows until the first run lays out the headings.
  MSFlexGrid1->setRows(3);
  if (Label2) Label2->setText(today.toString("yyyy年MM月dd日"));
}

void 区域汇总窗口::添加管理处(const QString& text) {
  auto* item = new QListWidgetItem(text, Combo1);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
}

// The commercial offices granted to the user, after the department's: an
// office that is both is listed twice.
void 区域汇总窗口::添加授权管理处() {
  读取授权管理处(数据库连接, 当前工号);
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) 添加管理处(o.GYD_DH + " " + o.Gyd_name);
  }
}

void 区域汇总窗口::Label6_Click() {
  const bool show = Picture6->isHidden();
  if (show) {
    Label6->setText("隐藏条件");
    Picture6->setGeometry(Picture3->x() + Picture3->width(), 0, Picture6->width(), body()->height());
    Picture6->show();
    Command2->hide();
    Picture6_Resize();
    Picture2_Resize();
  } else {
    Label6->setText("显示条件");
    Command2->hide();
    Picture6->hide();
    Picture2->hide();
  }
  排列(true);
}

QStringList 区域汇总窗口::勾选管理处() const {
  QStringList codes;
  for (int i = 0; i < Combo1->count(); ++i)
    if (Combo1->item(i)->checkState() == Qt::Checked) codes << Combo1->item(i)->text().section(' ', 0, 0);
  return 去重管理处代号(codes);  // an office ticked under both its entries counts once
}

QStringList 区域汇总窗口::查询语句A() {
  const QStringList offices = 勾选管理处();
  if (offices.isEmpty()) {
    MsgBox("请确定小区（项目）", vbInformation);
    return {};
  }
  选定收费项目.clear();
  选定收费项目名称.clear();
  const reports::勾选收费项目 items = reports::读取勾选收费项目(TreeView2);
  if (items.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return {};
  }
  选定收费项目 = items.代号;
  选定收费项目名称 = items.名称.join("、");
  return offices;
}

QStringList 区域汇总窗口::查询语句() { return 查询语句A(); }

// The grid's headings, widths and merging for the year of the month the
// picker shows, over one empty line; "按小区统计" (by project) is the one
// layout there is.
void 区域汇总窗口::BT(const QString& 方式) {
  Q_UNUSED(方式);
  布置表头(kind_, *MSFlexGrid1, 统计月份::of(DTPicker1->date()));
}

// Adds the receivable rows of the range into the project lines through the
// column calculators, showing its progress in the status bar and the bar.
std::vector<项目汇总> 区域汇总窗口::统计New(const 汇总范围& range, const 统计月份& month) {
  WaitCursor wait;
  setPanelText(6, "正在从数据库获得数据,稍等...");
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The bar counts the receivable rows on a fixed scale (5000 rows in the
  // monthly collection summary, 10000 in the contract position summary) and
  // starts again from 0 after it; a run without rows leaves it as it was.
  const int scale = kind_ == 报表::综合月明细 ? 5000 : 10000;
  bool counting = false;
  std::vector<项目汇总> lines = 计算汇总(kind_, 数据库连接, range, month, [&](int rows) {
    if (!counting) {
      ProgressBar1->setRange(0, scale);
      setPanelText(6, "正在统计,稍等...");
      counting = true;
    }
    ProgressBar1->setValue(rows % (scale + 1));
  });
  // Without a single receivable row the accumulation stops at its first look.
  const bool any = std::any_of(lines.begin(), lines.end(), [](const 项目汇总& p) { return p.有应收; });
  setPanelText(6, any ? "统计完成！" : "统计完成");
  return lines;
}

void 区域汇总窗口::Command1_Click() {
  const QString mode = "按小区统计";
  const 统计月份 month = 统计月份::of(DTPicker1->date());
  // The drill-down button and the detail panel stay as they are. A selection
  // that will be refused gets the month's headings, over no project, before
  // its message shows.
  const bool refused = 勾选管理处().isEmpty() || reports::读取勾选收费项目(TreeView2).isEmpty();
  if (refused) BT(mode);
  const QStringList offices = 查询语句A();
  if (offices.isEmpty()) {
    // Refused at the offices, the items of the selection before stay; refused
    // at the items, none is left.
    runItems_ = 选定收费项目;
    选中行 = 0;
    return;
  }
  std::vector<项目汇总> lines;
  try {
    lines = 统计New(汇总范围{offices, 选定收费项目}, month);
  } catch (...) {
    // The grid keeps the last run; the window stays usable. Reported as the
    // window reports its errors: the number, a blank and the description.
    setPanelText(6, QString());
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbCritical, 程序名());
    return;
  }
  MSFlexGrid1->setUpdatesEnabled(false);
  BT(mode);
  填充汇总网格(kind_, *MSFlexGrid1, lines);
  MSFlexGrid1->setUpdatesEnabled(true);
  选中行 = 0;
  runItems_ = 选定收费项目;
}

void 区域汇总窗口::MSFlexGrid1_Click() {
  FlexGrid& g = *MSFlexGrid1;
  Command2->hide();
  if (g.Rows() <= 3) return;
  const int row = g.Row(), col = g.Col();
  if (row < 3 || row == g.Rows() - 1) return;
  const int first = 首金额列(kind_), last = 末金额列(kind_);
  const QColor highlight(192, 192, 255);
  const QColor background = g.palette().color(QPalette::Base);
  if (选中行 > 0 && 选中行 < g.Rows())
    for (int c = first; c <= last; ++c) g.setCellBackColor(选中行, c, background);
  for (int c = first; c <= last; ++c) g.setCellBackColor(row, c, highlight);
  选中行 = row;
  g.setRow(row);
  g.setCol(col);
  if (col < first || col > last) return;
  const QRect cell = g.viewportCellRect(row, col);
  if (!cell.isValid()) return;
  const QPoint topLeft = g.viewport()->mapTo(body(), cell.topLeft());
  const int w = 19;  // 285 twips
  const int x = kind_ == 报表::综合月明细 ? topLeft.x() + cell.width() - w : topLeft.x();
  Command2->setGeometry(x, topLeft.y(), w, cell.height());
  Command2->show();
  Command2->raise();
}

// The rows behind the current cell: the run's items, the periods of the
// month the picker shows now (a month chosen after the run lists its own).
void 区域汇总窗口::Command2_Click() {
  FlexGrid& g = *MSFlexGrid1;
  const int row = g.Row(), col = g.Col();
  const QString office = row >= 3 && row < g.Rows() ? g.TextMatrix(row, g.Cols() - 1) : QString();
  try {
    setPanelText(6, "正在从数据库获得数据,稍等...");
    QApplication::processEvents();
    WaitCursor wait;
    const 明细列表 list =
        读取明细(kind_, 数据库连接, office, runItems_, col, 统计月份::of(DTPicker1->date()), Option5[0]->isChecked());
    // The bar is set only when the list's own rows (not its refunds) are there.
    const int count = int(list.主行.size() + list.退款行.size());
    if (!list.主行.empty()) {
      ProgressBar1->setRange(0, count);
      ProgressBar1->setValue(count);
    }
    if (kind_ == 报表::综合月明细) setPanelText(6, "正在列表从数据库获得的数据,稍等...");
    QApplication::processEvents();
    MSFlexGrid2->setUpdatesEnabled(false);
    填充明细网格(kind_, *MSFlexGrid2, list);
    MSFlexGrid2->setUpdatesEnabled(true);
  } catch (...) {
    MSFlexGrid2->setUpdatesEnabled(true);
    MsgBox(currentExceptionText(), vbOKOnly);  // under the application's title
    return;
  }
  // Over the grid as it lies now; the output panel stays above it.
  Picture2->setGeometry(MSFlexGrid1->geometry());
  Picture2->show();
  Picture2->raise();
  Frame3->raise();
  if (kind_ == 报表::明细汇总) setPanelText(6, "数据统计完成！");
}

void 区域汇总窗口::Command11_Click() {
  reports::网格输出到Excel(*MSFlexGrid2, "明细汇总表清单", "明细汇总表清单",
                           "统计年月：" + 统计月份::of(DTPicker1->date()).年月文本(), OpenHow::Modal);
}

void 区域汇总窗口::Command12_Click() { Picture2->hide(); }

void 区域汇总窗口::Command13_Click() {
  // Centred in the window's inner area, the status bar's height included.
  const QSize s = size();
  Frame3->move(std::max(0, (s.width() - Frame3->width()) / 2), std::max(0, (s.height() - Frame3->height()) / 2));
  Frame3->show();
  Frame3->raise();
}

void 区域汇总窗口::Command7_Click() { Frame3->hide(); }

void 区域汇总窗口::Command3_Click() {
  // One entry, "Excel文件 *.XLS", that also offers the workbooks this
  // output writes; an existing workbook is opened to add the month's sheet,
  // a new one is named by typing its path.
  try {
    const QString file = filedialog::getOpenFileName(this, QString(), QCoreApplication::applicationDirPath(),
                                                     QStringLiteral("Excel文件 *.XLS (*.XLS *.xls *.xlsx)"));
    if (!file.isEmpty()) Text2->setText(file);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbCritical, 程序名());
  }
}

void 区域汇总窗口::Command8_Click() {
  const QString path = Text2->text();
  if (path.isEmpty()) {
    MsgBox("请输入输出文件名", vbOKOnly, 程序名());
    return;
  }
  QString error;
  bool ok = false;
  {
    WaitCursor wait;
    // The month the picker shows now names the sheet and its headings; the
    // lines are those of the last run.
    ok = 写入汇总工作簿(kind_, path, *MSFlexGrid1, 统计月份::of(DTPicker1->date()), 选定收费项目名称, &error);
  }
  if (!ok) {
    MsgBox("输出到Excel失败: " + error, vbCritical, 程序名());
    return;
  }
  Frame3->hide();
  if (Check1->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

Frm综合月明细汇总表::Frm综合月明细汇总表() : 区域汇总窗口(报表::综合月明细, "Frm综合月明细汇总表", "综合月明细汇总表") {}

Frm明细汇总表::Frm明细汇总表() : 区域汇总窗口(报表::明细汇总, "Frm明细汇总表", "明细汇总表") {}
