/*
 * Drives the window that counts arrears on one tab and collections on the other, with a detail
 * panel behind each result line. The shared boxes and item list feed 统计, which checks them, runs
 * the summary and fills Grid1 or Grid2; Grid4 is a subtotal view built from Grid1. A click on a
 * "明细" cell sets the grid's current row and calls the handler of a hidden button, which reads that
 * row and lets 明细 query and open the panel. The export buttons send whichever grid the check box
 * and the open panels point to. Form_Load has to fill the lists and boxes before a count can pass
 * its checks.
 */
#include "reports/arrears/contract_arrears_window.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "common/error_message_and_centring.h"
#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace reports::arrears;

namespace {

// Bars separate the columns, and the sign before a text aligns it: < left, ^ centred, > right. The
// closing bar adds an eleventh column without a heading, index 10, which holds the item code that
// 明细 reads.
const QString k欠费格式 = "<序|<合同编号|<客户名称|<座落|<面积|<收费项目|<欠费时段|>欠费月份数|>欠费金额|^查看 |";
const QString k收费格式 = "<序|<合同编号|<客户名称|<座落|<面积|<收费项目|<收费时段|>收费月份数|>收费金额|^查看 |";
const QString k欠费明细格式 = "<序  |<合同编号|<客户名称|<座落|<收费项目                 |<应收年月        |>金额       ";
// The eighth column is what makes 填充欠收明细网格 write collection dates; the arrears format above stops
// at seven.
const QString k收费明细格式 =
    "<序  |<合同编号|<客户名称|<座落|<收费项目                 |<应收年月        |>金额       |>收款日期       ";
const QColor k高亮色(208, 255, 253);

// A building's list text: each address part with its suffix; a missing
// address leaves out its suffix too.
QString 楼号文本(const Query& q) {
  QString t;
  for (int i = 1; i <= 4; ++i) {
    const QString n = QString::number(i);
    if (q.isNull("地址" + n)) continue;
    t += q.text("地址" + n) + q.text("字" + n);
  }
  return t;
}

// Taking the tick away clears the whole selection, entries picked by hand included.
void 全选(QListWidget* list, bool on) { on ? list->selectAll() : list->clearSelection(); }

// The box of an error that ended a step: the error's number and the
// procedure's name.
void 报告错误(const QString& procedure) {
  // Must be called from within a catch block, since it asks for the exception being handled. The
  // number stays -1 unless that call sets it.
  int number = -1;
  currentExceptionText(&number);
  显示错误信息(number, procedure, QString());
}

}  // namespace

frm欠收与溢收汇总::frm欠收与溢收汇总() : ChildWindow("frm欠收与溢收汇总") {
  setCaption("欠收与溢收");
  QWidget* b = body();
  // The window's font; the grids take it, and their columns are fitted to
  // texts measured in it.
  QFont font(installedFontFamily(QStringLiteral("微软雅黑")));
  font.setPointSize(9);
  setFont(font);
  auto* v = new QVBoxLayout(b);
  v->setContentsMargins(2, 2, 2, 2);

  // Selection strip.
  auto* top = new QHBoxLayout;
  top->addWidget(named<QLabel>(b, "Label2", "管理项目"));
  Combo1 = named<QComboBox>(b, "Combo1");
  // The office list takes the row's spare width; on a 1024-wide screen it
  // keeps 140 px so that the conditions to its right stay in view.
  Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Combo1->setMinimumContentsLength(8);
  Combo1->setMinimumWidth(140);
  top->addWidget(Combo1, 1);
  // The two buttons share one parent, so Qt keeps them exclusive without a button group.
  Option1[0] = named<QRadioButton>(b, "Option1(0)", "应收截止年月");
  Option1[1] = named<QRadioButton>(b, "Option1(1)", "应收年月范围");
  const auto monthBox = [&](const QString& name) {
    auto* t = named<QLineEdit>(b, name);
    t->setFixedWidth(70);
    return t;
  };
  Text1 = monthBox("Text1");
  Text3 = monthBox("Text3");
  Text4 = monthBox("Text4");
  Text2 = named<QLineEdit>(b, "Text2");
  Text2->setFixedWidth(90);
  top->addWidget(Option1[0]);
  top->addWidget(Text1);
  top->addWidget(Option1[1]);
  top->addWidget(Text3);
  top->addWidget(named<QLabel>(b, "Label3", "至"));
  top->addWidget(Text4);
  top->addWidget(named<QLabel>(b, "Label6", "收款截止日期"));
  top->addWidget(Text2);
  Check8 = named<QCheckBox>(b, "Check8", "履行中合同");
  Check3 = named<QCheckBox>(b, "Check3", "已中止合同");
  top->addWidget(Check8);
  top->addWidget(Check3);
  v->addLayout(top);

  SSTab1 = named<QTabWidget>(b, "SSTab1");
  v->addWidget(SSTab1, 1);
  // There is one item list for both tabs, so a selection made on one page also holds for the
  // other.
  List3 = named<QListWidget>(b, "List3");
  List3->setSelectionMode(QAbstractItemView::MultiSelection);

  // One page: the building list with its 全选, the item heading with its
  // 全选 (List3 joins the page shown), and the grid area with its strip.
  struct Page {
    QWidget* page;
    QVBoxLayout* left;
    QGridLayout* area;
    QHBoxLayout* strip;
    QVBoxLayout* right;
  };
  // The list and check-box pointers are references to the window's members and are set here; the
  // layouts come back in Page because the rest of the constructor still adds to them.
  const auto makePage = [&](const QString& caption, const QString& listName, const QString& checkName,
                            const QString& itemCheckName, QListWidget*& list, QCheckBox*& check,
                            QCheckBox*& itemCheck) {
    Page p;
    p.page = new QWidget;
    auto* h = new QHBoxLayout(p.page);
    h->setContentsMargins(2, 2, 2, 2);
    p.left = new QVBoxLayout;
    auto* lh = new QHBoxLayout;
    lh->addWidget(named<QLabel>(p.page, listName + "Label", "楼号"));
    lh->addStretch(1);
    check = named<QCheckBox>(p.page, checkName, "全选");
    lh->addWidget(check);
    p.left->addLayout(lh);
    list = named<QListWidget>(p.page, listName);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setFixedWidth(220);
    // The building list keeps its height; the item list below it reaches
    // down to the page's bottom.
    list->setFixedHeight(twips::px(3600));
    p.left->addWidget(list, 0);
    auto* ih = new QHBoxLayout;
    ih->addWidget(named<QLabel>(p.page, itemCheckName + "Label", "收费项目"));
    ih->addStretch(1);
    itemCheck = named<QCheckBox>(p.page, itemCheckName, "全选");
    ih->addWidget(itemCheck);
    p.left->addLayout(ih);
    h->addLayout(p.left);
    p.right = new QVBoxLayout;
    p.area = new QGridLayout;
    p.right->addLayout(p.area, 1);
    p.strip = new QHBoxLayout;
    p.right->addLayout(p.strip);
    h->addLayout(p.right, 1);
    SSTab1->addTab(p.page, caption);
    return p;
  };
  // The arrears page must be added first: the tab handler and Form_Load take index 0 for it. That
  // handler is connected only further down, so List3 is placed on the first page by hand.
  Page arrears = makePage("欠收统计", "List1", "Check1", "Check4", List1, Check1, Check4);
  Page coll = makePage("溢收统计", "List2", "Check2", "Check5", List2, Check2, Check5);
  // Both grids are as high; the arrears strip stands 300 twips below its
  // grid, the collections strip 50 twips below its own.
  arrears.right->setSpacing(twips::px(300));
  coll.right->setSpacing(twips::px(50));
  arrears.left->addWidget(List3, 1);
  List3->setFixedWidth(220);

  Grid1 = named<FlexGrid>(arrears.page, "Grid1");
  Grid4 = named<FlexGrid>(arrears.page, "Grid4");
  Grid2 = named<FlexGrid>(coll.page, "Grid2");
  for (FlexGrid* g : {Grid1, Grid4}) g->setFormatString(k欠费格式);
  Grid2->setFormatString(k收费格式);
  Command8 = Command13 = Command14 = nullptr;
  // The last two arguments are filled by the call. The object names matter, as the resize handlers
  // find the title label by its name.
  Picture3 = 明细面板("Picture3", "欠费明细", "Grid3", k欠费明细格式, "Command8", Grid3, Command8);
  Picture4 = 明细面板("Picture4", "欠费明细", "Grid5", k欠费明细格式, "Command13", Grid5, Command13);
  Picture5 = 明细面板("Picture5", "收费明细", "Grid6", k收费明细格式, "Command14", Grid6, Command14);
  // The subtotal view lies over the result grid; a detail panel is put over
  // its grid when it opens and stays there whatever the window does.
  arrears.area->addWidget(Grid1, 0, 0);
  arrears.area->addWidget(Grid4, 0, 0);
  coll.area->addWidget(Grid2, 0, 0);
  // The panels were created on the window's body. They move to the page of their grid because 明细
  // gives them the grid's geometry, which counts from the page's corner. They belong to no layout,
  // so nothing else places them.
  for (QWidget* p : {Picture3, Picture4}) p->setParent(arrears.page);
  Picture5->setParent(coll.page);
  Grid4->hide();
  Picture3->hide();
  Picture4->hide();
  Picture5->hide();

  // These controls share one container so that the whole strip can be locked with a single
  // setEnabled while the arrears detail is open. The keyword search stands in its own container
  // and stays usable.
  Picture1 = named<QWidget>(arrears.page, "Picture1");
  auto* s1 = new QHBoxLayout(Picture1);
  s1->setContentsMargins(0, 0, 0, 0);
  Check6 = named<QCheckBox>(Picture1, "Check6", " 显示欠费小计");
  Command1 = named<QPushButton>(Picture1, "Command1", "统计确定");
  Command5 = named<QPushButton>(Picture1, "Command5", "输出EXCEL");
  Command6 = named<QPushButton>(Picture1, "Command6", "退出");
  s1->addWidget(Check6);
  s1->addWidget(Command1);
  s1->addWidget(Command5);
  s1->addWidget(Command6);
  arrears.strip->addWidget(Picture1);
  arrears.strip->addStretch(1);
  auto* picture6 = named<QWidget>(arrears.page, "Picture6");
  auto* s6 = new QHBoxLayout(picture6);
  s6->setContentsMargins(0, 0, 0, 0);
  s6->addWidget(named<QLabel>(picture6, "Label13", "项目关键字"));
  Text13 = named<QLineEdit>(picture6, "Text13");
  Text13->setFixedWidth(120);
  Command27 = named<QPushButton>(picture6, "Command27", "定位");
  s6->addWidget(Text13);
  s6->addWidget(Command27);
  arrears.strip->addWidget(picture6);

  Picture2 = named<QWidget>(coll.page, "Picture2");
  auto* s2 = new QHBoxLayout(Picture2);
  s2->setContentsMargins(0, 0, 0, 0);
  Command3 = named<QPushButton>(Picture2, "Command3", "统计确定");
  Command11 = named<QPushButton>(Picture2, "Command11", "输出EXCEL");
  Command10 = named<QPushButton>(Picture2, "Command10", "退出");
  s2->addWidget(Command3);
  s2->addWidget(Command11);
  s2->addWidget(Command10);
  coll.strip->addWidget(Picture2);
  coll.strip->addStretch(1);
  // Makes up for the smaller gap above this strip: 50 + 250 twips equals the 300 of the arrears
  // page, which keeps the two grids equally high.
  coll.right->addSpacing(twips::px(300) - twips::px(50));
  // The buttons behind the details, never shown: the grid clicks call their
  // handlers.
  Command7 = named<QPushButton>(arrears.page, "Command7");
  Command12 = named<QPushButton>(arrears.page, "Command12");
  Command9 = named<QPushButton>(coll.page, "Command9");
  for (QPushButton* hidden : {Command7, Command12, Command9}) hidden->hide();

  // Both pages share one item list: it moves to the page shown.
  on(SSTab1, &QTabWidget::currentChanged, this, [this, arrears, coll](int index) {
    (index == 0 ? arrears.left : coll.left)->addWidget(List3, 1);
  });
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  for (int i = 0; i < 2; ++i)
    on(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // toggled fires for the button going off as well as for the one going on; only the latter
      // sets the mode.
      if (on) Option1_Click(i);
    });
  on(Check1, &QCheckBox::toggled, this, [this](bool t) { 全选(List1, t); });
  on(Check2, &QCheckBox::toggled, this, [this](bool t) { 全选(List2, t); });
  // Check4 and Check5 both act on the one List3 and do not follow each other, so a tick shows what
  // was last done on that page, not what is selected now.
  on(Check4, &QCheckBox::toggled, this, [this](bool t) { 全选(List3, t); });
  on(Check5, &QCheckBox::toggled, this, [this](bool t) { 全选(List3, t); });
  on(Check6, &QCheckBox::toggled, this, [this](bool) { Check6_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Command14_Click(); });
  on(Grid1, &FlexGrid::Click, this, [this] { Grid1_Click(Grid1->Row(), Grid1->Col()); });
  on(Grid2, &FlexGrid::Click, this, [this] { Grid2_Click(Grid2->Row(), Grid2->Col()); });
  on(Grid3, &FlexGrid::Click, this, [this] { Grid3_Click(Grid3->Row(), Grid3->Col()); });
  on(Grid4, &FlexGrid::Click, this, [this] { Grid4_Click(Grid4->Row(), Grid4->Col()); });
  定位器_ = new property::管理处定位器(Text13, Command27, Combo1);
  // As a child of the window, the object is deleted together with it.
  定位器_->setParent(this);
  resize(1200, 700);
}

// Builds a panel whose parts are placed by hand, without a layout. Positions that depend on the
// panel's size are set later by the resize handlers; only the tops and the grid's left edge are
// final here.
QWidget* frm欠收与溢收汇总::明细面板(const QString& name, const QString& title, const QString& gridName,
                                 const QString& format, const QString& closeName, FlexGrid*& grid,
                                 QPushButton*& close) {
  auto* p = named<QWidget>(body(), name);
  p->setAutoFillBackground(true);
  auto* label = named<QLabel>(p, name == "Picture5" ? "Label5" : name == "Picture4" ? "Label4" : "Label1", title);
  label->setAlignment(Qt::AlignCenter);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  close = named<QPushButton>(p, closeName, "关闭");
  // Without a layout the button gets no size from its text unless it is asked for one.
  close->resize(close->sizeHint());
  close->move(close->x(), twips::px(90));
  label->setGeometry(0, close->y(), label->width(), close->height());
  grid = named<FlexGrid>(p, gridName);
  grid->setFormatString(format);
  grid->setFixedCols(1);
  grid->move(twips::px(60), twips::px(495));
  // The title is later stretched over the full panel width and would otherwise cover the button
  // and take its clicks.
  close->raise();
  // The panels are plain widgets, so their resizing is watched through eventFilter. Qt holds back
  // the resize event of a hidden panel until it is shown, so the parts are arranged when the panel
  // opens.
  p->installEventFilter(this);
  return p;
}

bool frm欠收与溢收汇总::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == Picture3) Picture3_Resize();
    else if (o == Picture4) Picture4_Resize();
    else if (o == Picture5) Picture5_Resize();
  }
  // Passed on in every case: the filter only reacts to the new size and does not consume the
  // event.
  return ChildWindow::eventFilter(o, e);
}

namespace {
// A detail panel's title across the panel, its close button 200 twips in
// from the right edge, and its grid down and across to 50 and 40 twips from
// the edges; a size that would come out negative is skipped.
void 排列明细面板(QWidget* panel, QLabel* label, QPushButton* close, FlexGrid* grid) {
  const int W = panel->width(), H = panel->height();
  label->setGeometry(0, label->y(), W, label->height());
  close->move(W - close->width() - twips::px(200), close->y());
  if (const int h = H - grid->y() - twips::px(50); h >= 0) grid->resize(grid->width(), h);
  // The 100 twips are the 60 at which the grid starts on the left plus the 40 left free on the
  // right.
  if (const int w = W - twips::px(100); w >= 0) grid->resize(w, grid->height());
}
}  // namespace

void frm欠收与溢收汇总::Picture3_Resize() {
  // The label is looked up by the name 明细面板 gave it, so the two places must change together.
  排列明细面板(Picture3, Picture3->findChild<QLabel*>("Label1"), Command8, Grid3);
}

void frm欠收与溢收汇总::Picture4_Resize() {
  排列明细面板(Picture4, Picture4->findChild<QLabel*>("Label4"), Command13, Grid5);
}

void frm欠收与溢收汇总::Picture5_Resize() {
  排列明细面板(Picture5, Picture5->findChild<QLabel*>("Label5"), Command14, Grid6);
}

void frm欠收与溢收汇总::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm欠收与溢收汇总::准备汇总网格(FlexGrid* g) {
  g->setRows(1);
  for (int col = 0; col < g->Cols(); ++col) g->setFixedAlignment(col, FlexGrid::flexAlignCenterCenter);
}

void frm欠收与溢收汇总::Form_Load() {
  // The user's name, department and post each after a blank.
  addStatusBarPanels(
      {"操作员", " " + 当前姓名, "部门", " " + 当前部门名称, "岗位", " " + 当前岗位名称, "", "{日期}", "{时间}"});
  // An error ends the loading at the step it happened in.
  try {
    Text13->clear();
    // Row 0 is the heading, so 0 stands for no highlighted row.
    highlighted_ = {};
    {
      // The department's offices, then the granted ones (an office that is
      // both is listed twice).
      const QSignalBlocker block(Combo1);
      // Signals stay blocked to the end of this scope, so neither filling the list nor clearing
      // the choice sets off a read of buildings.
      Combo1->clear();
      for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
        Combo1->addItem(o.列表文本());
      Combo1->setCurrentIndex(-1);
    }
    List3->clear();
    const Dialect& d = 数据库连接.dialect();
    // Ordering by length first puts code 2 before code 10, which plain text order would reverse.
    Query q = 数据库连接.query("SELECT DH, XM, 终止日期 FROM SetupSFXM ORDER BY " + d.length("DH") + ", DH");
    while (q.next()) {
      // 统计 takes the code back from this text as everything before the first blank, so the code
      // must stay in front with a blank after it.
      QString t = q.text("DH") + " " + q.text("XM");
      if (!q.isNull("终止日期")) t += "【" + q.date("终止日期").toString("yyyy-MM-dd") + "】";
      List3->addItem(t);
    }
    const QDate today = Clock::today();
    for (QLineEdit* t : {Text1, Text3, Text4}) t->setText(today.toString("yyyyMM"));
    Text2->setText(today.toString("yyyy-MM-dd"));
    SSTab1->setCurrentIndex(0);
    for (FlexGrid* g : {Grid1, Grid2, Grid3, Grid4}) 准备汇总网格(g);
    // Both columns start closed. The first fill opens column 9 through 加宽, while column 10 is set
    // back to 0 each time.
    Grid1->setColWidth(9, 0);
    Grid1->setColWidth(10, 0);
    Option1[0]->setChecked(true);
    // setChecked sends no signal when the button is already on, so the boxes are set here
    // explicitly. Running it twice does no harm.
    Option1_Click(0);
  } catch (...) {
    报告错误("Form_Load");
  }
}

void frm欠收与溢收汇总::Combo1_Click() {
  // The office code is the part of the list text before the first blank.
  const QString office = Combo1->currentText().section(' ', 0, 0);
  try {
    const Dialect& d = 数据库连接.dialect();
    QStringList order;
    // Each address part is sorted by length and then by text, so building 9 comes before building
    // 10.
    for (int i = 1; i <= 4; ++i) order << d.length("地址" + QString::number(i)) << "地址" + QString::number(i);
    Query q = 数据库连接.query(
        "SELECT L_ID, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE 管理处 = ? ORDER BY " +
            order.join(", "),
        {office});
    // The lists are emptied once the office's buildings have been read: a
    // read that fails leaves the buildings shown before.
    List1->clear();
    List2->clear();
    while (q.next()) {
      const QString text = 楼号文本(q);
      // Both pages offer the same buildings but keep separate selections, so each list needs items
      // of its own.
      for (QListWidget* list : {List1, List2}) {
        // Constructed with the list as its parent, the item appends itself and is owned by the
        // list.
        auto* item = new QListWidgetItem(text, list);
        // The id travels with the item: 统计 reads it back from UserRole, as the shown text need not
        // be unique.
        item->setData(Qt::UserRole, q.integer("L_ID"));
      }
    }
  } catch (...) {
    报告错误("Combo1_Click");
  }
}

// Only typing is blocked. The text of a disabled box is still checked by 检查欠收输入, so a bad month
// there stops a run in the other mode too.
void frm欠收与溢收汇总::Option1_Click(int index) {
  Text1->setEnabled(index == 0);
  Text3->setEnabled(index == 1);
  Text4->setEnabled(index == 1);
}

// Runs one count for either tab: collects the inputs, has them checked, then queries and fills the
// given grid. Returns the conditions used, or nothing after a refused input or an error, both
// already reported.
std::optional<欠收条件> frm欠收与溢收汇总::统计(欠收类别 kind, QListWidget* buildings, FlexGrid* grid,
                                               const QString& where) {
  欠收输入 in;
  in.范围 = Option1[1]->isChecked();
  in.Text1 = Text1->text();
  in.Text2 = Text2->text();
  in.Text3 = Text3->text();
  in.Text4 = Text4->text();
  for (int i = 0; i < buildings->count(); ++i)
    if (buildings->item(i)->isSelected()) in.楼号.push_back(buildings->item(i)->data(Qt::UserRole).toLongLong());
  // An entry "03 name【2024-01-01】" gives the code "03"; the name and the end date are for reading
  // only.
  for (int i = 0; i < List3->count(); ++i)
    if (List3->item(i)->isSelected()) in.收费项目 << List3->item(i)->text().section(' ', 0, 0).trimmed();
  in.履行中 = Check8->isChecked();
  in.已中止 = Check3->isChecked();
  const 欠收检查 chk = 检查欠收输入(in, 程序名());
  if (!chk.ok) {
    MsgBox(chk.提示, chk.按钮, chk.标题);
    // The check names the box by its object name, which is why the names given in the constructor
    // must match those in 检查欠收输入.
    if (!chk.焦点.isEmpty())
      if (auto* box = findChild<QLineEdit*>(chk.焦点)) box->setFocus();
    return std::nullopt;
  }
  setPanelText(6, "请稍候，正在进行统计...");
  // The text is painted; the user's input waits until the run has ended.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  try {
    WaitCursor wait;  // back to the arrow before any message
    // The earlier result goes before the statement runs: a run that fails
    // leaves the headings alone.
    grid->setRows(1);
    const auto rows = 欠收汇总(数据库连接, kind, chk.条件);
    填充欠收汇总网格(*grid, rows);
  } catch (...) {
    // Takes the waiting text away before the message box opens, since the run is over.
    setPanelText(6, QString());
    报告错误(where);
    return std::nullopt;
  }
  setPanelText(6, "统计结束，请核对数据！");
  return chk.条件;
}

// A subtotal view on screen keeps the result it was built from until 显示欠费小计
// is clicked again.
void frm欠收与溢收汇总::Command1_Click() { 统计(欠收类别::欠费, List1, Grid1, "Command1_Click"); }

void frm欠收与溢收汇总::Command3_Click() { 统计(欠收类别::收费, List2, Grid2, "Command3_Click"); }

// Each tick builds the view anew from what Grid1 holds at that moment; taking the tick away
// empties and hides it, and Grid1 shows again beneath. The window itself is passed because column
// widths are measured in its font.
void frm欠收与溢收汇总::Check6_Click() {
  Grid4->setRows(1);
  Grid4->hide();
  if (!Check6->isChecked()) return;
  构建小计网格(*Grid1, *Grid4, *this);
  Grid4->show();
  Grid4->raise();
  // An open detail of the view stays above it.
  if (!Picture4->isHidden()) Picture4->raise();
}

// The detail's period comes from the boxes as they stand at the click, not from the last run.
// Buildings, items and states stay empty because 欠收明细 does not look at them.
欠收条件 frm欠收与溢收汇总::当前期间() const {
  欠收条件 c;
  c.范围 = Option1[1]->isChecked();
  // A month that cannot be read goes on as its trimmed text, without a message; 检查欠收输入 is not part
  // of this path.
  const auto month = [](const QLineEdit* box) { return 规范年月(box->text()).value_or(box->text().trimmed()); };
  c.截止年月 = month(Text1);
  c.起始年月 = month(Text3);
  c.终止年月 = month(Text4);
  // An empty or unreadable date leaves the null date, which 行条件 takes as no collection date: every
  // row is unpaid and none collected.
  if (const auto day = 解析日期(Text2->text())) c.收款截止日期 = *day;
  return c;
}

// Queries and fills the detail of one result row and lays its panel over the source grid. Returns
// true only when the panel is shown, so a caller that locked something can release it on false.
// With an empty reportAs an error is not announced.
bool frm欠收与溢收汇总::明细(欠收类别 kind, FlexGrid* source, int row, FlexGrid* detail, QWidget* panel,
                          const QString& reportAs) {
  const QString contract = source->TextMatrix(row, 1);
  // The last column, closed on screen, carries the item code; the visible column holds only the
  // name.
  const QString item = source->TextMatrix(row, source->Cols() - 1);
  try {
    const auto rows = 欠收明细(数据库连接, kind, 当前期间(), contract, item);
    填充欠收明细网格(*detail, rows);
  } catch (...) {
    if (!reportAs.isEmpty()) 报告错误(reportAs);
    return false;
  }
  // Over the source grid, 50 twips narrower.
  const QRect over = source->geometry();
  panel->setGeometry(over.x(), over.y(), over.width() - 50 / FlexGrid::kTwipsPerPixel, over.height());
  panel->show();
  panel->raise();
  return true;
}

// Each index keeps the marked row of one grid: 0 for Grid1, 1 for Grid2, 2 for Grid3, 3 for Grid4.
void frm欠收与溢收汇总::高亮(FlexGrid* grid, int index, int row) {
  grid->setRedraw(false);
  const int old = highlighted_[index];
  const QColor base = palette().color(QPalette::Base);
  // The remembered row may come from an earlier, longer result, so it is used only while the grid
  // still has it. Clearing comes before marking, so a second click on the same row leaves it
  // marked.
  if (old > 0 && old < grid->Rows())
    for (int col = 1; col < grid->Cols(); ++col) grid->setCellBackColor(old, col, base);
  highlighted_[index] = row;
  for (int col = 1; col < grid->Cols(); ++col) grid->setCellBackColor(row, col, k高亮色);
  grid->setRedraw(true);
}

namespace {
// Leaves out the heading and the last row, which is the total. With a heading, three results and a
// total there are five rows, and 1 to 3 can be clicked.
bool 汇总行可点(const FlexGrid* g, int row) { return g->Rows() > 1 && row >= 1 && row < g->Rows() - 1; }
// The subtotal rows of Grid4 lie between the results, so the row test alone does not catch them.
bool 合计行(const FlexGrid* g, int row) {
  const QString t = g->TextMatrix(row, 1);
  return t == "合计" || t == "小计";
}
}  // namespace

void frm欠收与溢收汇总::Grid1_Click(int row, int col) {
  if (!汇总行可点(Grid1, row)) return;
  if (col == 9 && Grid1->TextMatrix(row, 9) == "明细") {
    // The strip is locked before the query; Command7_Click unlocks it if no panel opens, and
    // Command8_Click when the panel is closed.
    Picture1->setEnabled(false);
    // Command7_Click takes no argument and reads the grid's current row, so the row must be set
    // first.
    Grid1->setRow(row);
    Command7_Click();
  }
  if (合计行(Grid1, row)) return;
  高亮(Grid1, 0, row);
}

void frm欠收与溢收汇总::Grid2_Click(int row, int col) {
  if (!汇总行可点(Grid2, row)) return;
  if (col == 9 && Grid2->TextMatrix(row, 9) == "明细") {
    Grid2->setRow(row);
    Command9_Click();
  }
  // Reached after a click on "明细" too, so the line whose detail is open is also marked.
  if (合计行(Grid2, row)) return;
  高亮(Grid2, 1, row);
}

void frm欠收与溢收汇总::Grid4_Click(int row, int col) {
  if (!汇总行可点(Grid4, row)) return;
  if (col == 9 && Grid4->TextMatrix(row, 9) == "明细") {
    Grid4->setRow(row);
    Command12_Click();
  }
  if (合计行(Grid4, row)) return;
  高亮(Grid4, 3, row);
}

// The details of the current row of their grid: the arrears of the summary
// (the strip stays locked only while its panel is shown), of the subtotal
// view, and the collections.
void frm欠收与溢收汇总::Command7_Click() {
  const int row = Grid1->Row();
  // The strip is unlocked unless a panel really opens. The first two tests end the condition
  // before 明细 runs when there is no result or the row has no item code, as on the total row.
  if (Grid1->Rows() <= 1 || Grid1->TextMatrix(row, Grid1->Cols() - 1).isEmpty() ||
      !明细(欠收类别::欠费, Grid1, row, Grid3, Picture3, QString()))
    Picture1->setEnabled(true);
}

void frm欠收与溢收汇总::Command12_Click() {
  const int row = Grid4->Row();
  if (Grid4->Rows() <= 1 || Grid4->TextMatrix(row, 1).isEmpty()) return;
  明细(欠收类别::欠费, Grid4, row, Grid5, Picture4, "Command12_Click");
}

void frm欠收与溢收汇总::Command9_Click() {
  const int row = Grid2->Row();
  if (Grid2->Rows() <= 1 || Grid2->TextMatrix(row, 1).isEmpty()) return;
  // The result can be ignored here because the collections strip is never locked.
  明细(欠收类别::收费, Grid2, row, Grid6, Picture5, QString());
}

void frm欠收与溢收汇总::Grid3_Click(int row, int) {
  if (Grid3->Rows() <= 1 || row < 1 || row >= Grid3->Rows()) return;
  const QString t = Grid3->TextMatrix(row, 1);
  // The detail's total reads "合计：" with a colon, unlike the summary's, and it is the last row,
  // which the range test above lets through.
  if (t == "合计" || t == "小计" || t == "合计：") return;
  高亮(Grid3, 2, row);
}

void frm欠收与溢收汇总::Command8_Click() {
  // Undoes the lock set in Grid1_Click; hiding the panel alone would leave the strip disabled.
  Picture1->setEnabled(true);
  Picture3->hide();
}

void frm欠收与溢收汇总::Command13_Click() { Picture4->hide(); }

void frm欠收与溢收汇总::Command14_Click() { Picture5->hide(); }

namespace {
void 输出(FlexGrid* grid, const QString& sheet, const QString& title) {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  // The cast gives null when the registry returns nothing or a window of another type; the export
  // then does not start.
  if (!w) return;
  // The export window receives its grid and texts before it is brought to the front.
  w->Config(*grid, sheet, title);
  windowRegistry().show(w, OpenHow::Front);
}
}  // namespace

void frm欠收与溢收汇总::Command5_Click() {
  // Without a chosen office the name is simply left out of the text.
  const QString office = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
  // The tick decides between Grid1 and the subtotal view, then an open panel puts its detail
  // before the summary: unticked gives Grid3 or Grid1, ticked gives Grid5 or Grid4.
  if (!Check6->isChecked()) {
    if (!Picture3->isHidden()) 输出(Grid3, office + "欠费明细清单", "表一");
    else 输出(Grid1, office + "欠费汇总清单", "表一");
  } else if (!Picture4->isHidden()) {
    输出(Grid5, office + "欠费明细清单", "表二");
  } else {
    输出(Grid4, office + "欠费汇总清单", "表二");
  }
}

void frm欠收与溢收汇总::Command11_Click() {
  const QString office = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
  // isHidden asks only about the panel's own hide and show calls, so the answer does not depend on
  // whether its page or the window is on screen.
  if (!Picture5->isHidden()) 输出(Grid6, office + "溢收明细清单", "表二");
  else 输出(Grid2, office + "溢收情况汇总", "表一");
}
