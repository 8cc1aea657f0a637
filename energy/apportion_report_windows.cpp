/*
 * Builds two report windows on apportioned energy costs, both queried by office, meter kind and
 * month. The usage report lists the master meters of an office and, on a click, the sub-meters
 * below the chosen one; it places its controls by hand in Form_Resize. The summary lists the areas
 * of each master meter with subtotals and a grand total, and a click on a "…" cell swaps that grid
 * for the tenants of the area until 关闭明细 is pressed. Helpers shared by both fill the combo boxes
 * and size the grids. Clicks find their keys in the grid cells, so column positions matter
 * throughout.
 */
#include "energy/apportion_report_windows.h"

#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/session.h"
#include "energy/apportion_reports.h"
#include "energy/apportionment.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {

// A failure while loading: the usage report shows the number and the
// description, the summary "出现一个错误：(number)description"; both under the
// application title.
void dbFailure(const DbError& e) {
  MsgBox("出现一个错误：(" + QString::number(e.number()) + ")" + 用户可读说明(e), vbOKOnly);
}
void usageFailure(const DbError& e) { MsgBox(QString::number(e.number()) + " " + 用户可读说明(e), vbOKOnly); }

// Gives the widget back with its own type, so that creating, naming and storing it in a typed
// member fits in one expression.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// The heading row and the line-number column are fixed, every fixed cell
// centred.
void heading(FlexGrid* g, const QString& format) {
  // Dropping to one row removes all data rows. Widths are set up anew with the format, which is
  // why callers hide their key columns after this call and not before.
  g->setRows(1);
  g->setFormatString(format);
  g->setFixedCols(1);
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
}

// Grows columns to fit the text of one row and never narrows them. Widths are in twips, 15 to a
// pixel at 96 dpi: a text 60 pixels wide with a pad of 90 needs 60 * 15 + 90 = 990. A hidden
// column in the range has width 0 and is opened by this, so callers must hide it again afterwards.
void widen(FlexGrid* g, int row, int from, int to, int pad) {
  const QFontMetrics fm(g->font());
  for (int c = from; c <= to && c < g->Cols(); ++c) {
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * 15 + pad;
    if (w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}

// Takes the code before the first blank of "code name". With nothing chosen the text is empty, and
// so is the code.
QString 办事处代码(const QComboBox* c) {
  const QString t = c->currentText();
  const int b = t.indexOf(' ');
  return b < 0 ? t : t.left(b);
}
QString 办事处名称(const QComboBox* c) {
  const QString t = c->currentText();
  const int b = t.indexOf(' ');
  // A text without a blank serves as both code and name.
  return b < 0 ? t : t.mid(b + 1);
}

// The department's offices, or every commercial office with the special-audit
// right; none chosen.
void 填入部门管理处(QComboBox* offices) {
  const QSignalBlocker quiet(offices);
  offices->clear();
  for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) offices->addItem(o.列表文本());
  // Adding to an empty combo box selects its first item; the choice is cleared while signals are
  // still blocked, so no handler sees it.
  offices->setCurrentIndex(-1);
}

// The commercial offices granted to the user, appended to what the list
// holds: an office that is also the department's comes twice.
void 追加授权管理处(QComboBox* offices) {
  const QSignalBlocker quiet(offices);
  // The choice is kept and put back because adding to an empty list would select the first item,
  // for a user whose department has no offices of its own.
  const int chosen = offices->currentIndex();
  读取授权管理处(数据库连接, 当前工号);
  // 授权管理处列表 is shared state that the call above loads for the user. It is read from index 1 up to
  // and including the upper bound; entry 0 is not used here.
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) offices->addItem(o.GYD_DH + " " + o.Gyd_name);
  }
  offices->setCurrentIndex(chosen);
}

void 填入表具种类(QComboBox* kinds) {
  const QSignalBlocker quiet(kinds);
  kinds->clear();
  Query q = 数据库连接.query("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY ID");
  while (q.next()) kinds->addItem(q.text("表具类型"));
  // Unlike the offices, the first kind is chosen at once, so a query needs only an office to be
  // picked. An empty table leaves no choice.
  kinds->setCurrentIndex(kinds->count() > 0 ? 0 : -1);
}

// A missing amount shows as an empty cell, which keeps it apart from an amount of zero.
QString 可空文本(const std::optional<Money>& m) { return m ? m->toString2() : QString(); }

// The two bars at the end make columns 4 and 5, both without a heading: 4 takes the "√" of a
// generated bill, 5 the ID of the reading.
const QString kUsageMasters = "<序|<总表编号|>分摊金额|>帐单金额||";
// Seventeen columns, 0 to 16, the last without a heading. The rows and the total row in
// MSFlexGrid1_Click are written in this order.
const QString kUsageDetail =
    "<序 |<分表编号      |<合同编号    |<客户信息    |<座落    |>自用耗量  |>倍率  |>单价    |>自用金额    |>固定补额    "
    "|>分摊金额    |>附加费    |>附加费费率  |>应收金额    |>实收金额    |>余额    |";
// The handlers address these columns by number: 1 is the meter, 3 the area, 6 the "…" cell that
// opens the detail and 7 the hidden L_ID.
const QString kSummary = "序号|<总表编号|>帐单金额|>楼域|>分摊金额|>支付或溢收|^明细|<L_ID";
const QString kSummaryDetail = "序|<公司名称|<楼域|<应收金额";
const QColor kShade(224, 224, 224);
const QColor kTotal(135, 161, 135);

}  // namespace

// ---- 能耗分摊情况表 -----------------------------------------------------------

frm能耗分摊情况表::frm能耗分摊情况表() : ChildWindow("frm能耗分摊情况表") {
  setCaption("能耗分摊情况表");
  QWidget* b = body();
  Picture2 = named(new QWidget(b), "Picture2");
  Picture2->setFixedWidth(20);
  Label6 = named(new QLabel("<a href=\"#\">隐藏条件</a>", Picture2), "Label6");
  Label6->setWordWrap(true);
  auto* strip = new QVBoxLayout(Picture2);
  strip->setContentsMargins(0, 4, 0, 0);
  strip->addWidget(Label6);
  strip->addStretch(1);
  Picture3 = named(new QWidget(b), "Picture3");
  Picture3->setFixedWidth(340);
  keywordLabel_ = new QLabel("项目关键字", Picture3);
  Text13 = named(new QLineEdit(Picture3), "Text13");
  Command27 = named(new QPushButton("定位", Picture3), "Command27");
  Combo1 = named(new QComboBox(Picture3), "Combo1");
  MSFlexGrid1 = named(new FlexGrid(Picture3), "MSFlexGrid1");
  Picture1 = named(new QWidget(Picture3), "Picture1");
  Combo2 = named(new QComboBox(Picture1), "Combo2");
  DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
  DTPicker1->setDisplayFormat("yyyyMM");
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDate(QDate(2010, 10, 1));
  Command1 = named(new QPushButton("统计", Picture1), "Command1");
  Command4 = named(new QPushButton("输出EXCEL", Picture1), "Command4");
  Command3 = named(new QPushButton("退出", Picture1), "Command3");
  Label5 = named(new QLabel("能耗分摊使用情况表", b), "Label5");
  Label5->setAlignment(Qt::AlignCenter);
  MSFlexGrid2 = named(new FlexGrid(b), "MSFlexGrid2");
  heading(MSFlexGrid1, kUsageMasters);
  heading(MSFlexGrid2, kUsageDetail);

  auto* inBar = new QVBoxLayout(Picture1);
  inBar->setContentsMargins(0, 2, 0, 2);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("表具种类", Picture1));
  bar->addWidget(Combo2);
  bar->addWidget(new QLabel("统计年月", Picture1));
  bar->addWidget(DTPicker1);
  inBar->addLayout(bar);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command4);
  buttons->addWidget(Command3);
  inBar->addLayout(buttons);
  // The body has no layout of its own, so its resize events are what drives Form_Resize.
  body()->installEventFilter(this);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  resize(1150, 640);

  // A hit chooses the office as a pick by hand does: the master list is
  // emptied also when the office found is the one already chosen.
  locator_ = new property::管理处定位器(
      Text13, Command27,
      property::管理处定位器::列表接口{[this] { return Combo1->count(); }, [this](int i) { return Combo1->itemText(i); },
                                      [this](int i) {
                                        // A combo box emits no change signal when it is set to the
                                        // index it already has, so the list is emptied here
                                        // directly.
                                        if (Combo1->currentIndex() == i) MSFlexGrid1->setRows(1);
                                        else Combo1->setCurrentIndex(i);
                                      }});
  // Choosing an office empties the master list; its columns, the hidden
  // ones included, keep their widths.
  onComboClick(Combo1, this, [this] { MSFlexGrid1->setRows(1); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Label6, &QLabel::linkActivated, this, [this](const QString&) { Label6_Click(); });
}

void frm能耗分摊情况表::Form_Load() {
  Text13->clear();
  // A failure ends the load where it came: what was filled before stays, the
  // rest is left as the window was built.
  try {
    填入部门管理处(Combo1);
    // Users with the special-audit right already have every commercial office in the list, so the
    // granted ones are added only for the others.
    if (!专项审核权限) 授权管理处添加();
    填入表具种类(Combo2);
  } catch (const DbError& e) {
    usageFailure(e);
    return;
  }
  // The headings are set again so that a load starts from empty lists with fresh widths, and the
  // key columns are hidden after that.
  heading(MSFlexGrid1, kUsageMasters);
  MSFlexGrid1->setColWidth(4, 0);
  MSFlexGrid1->setColWidth(5, 0);
  heading(MSFlexGrid2, kUsageDetail);
  MSFlexGrid2->setColWidth(16, 0);
  DTPicker1->setDate(QDate(2010, 10, 1));
  DTPicker1->setDate(QDate(Clock::today().year(), Clock::today().month(), 1));
}

void frm能耗分摊情况表::授权管理处添加() { 追加授权管理处(Combo1); }

QString frm能耗分摊情况表::月份() const { return DTPicker1->date().toString("yyyyMM"); }

void frm能耗分摊情况表::Label6_Click() {
  Picture3->setHidden(!Picture3->isHidden());
  Label6->setText(QString("<a href=\"#\">%1</a>").arg(Picture3->isHidden() ? "显示条件" : "隐藏条件"));
  // Hiding the panel does not change the size of the body, so no resize event follows and the
  // placing has to be started by hand.
  Form_Resize();
}

bool frm能耗分摊情况表::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) Form_Resize();
  return ChildWindow::eventFilter(watched, event);
}

// The strip and the condition panel stand at the left edge over the whole
// height above the status bar; the title and the detail list take the rest
// of the width. Each step is skipped where its size would come out negative.
void frm能耗分摊情况表::Form_Resize() {
  using twips::px;
  const int W = body()->width(), H = body()->height();
  const int bar = statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0;
  const int inner = H + bar;  // the window's inner height, the status bar's included
  Picture2->setGeometry(0, 0, Picture2->width(), H);
  Picture3->setGeometry(Picture2->width(), 0, Picture3->width(), H);

  // The condition panel's own controls: the locator, the office list, the
  // master list and, directly under it, the bar.
  const int pw = Picture3->width() - 8;
  const int lineH =
      std::max({Text13->sizeHint().height(), Command27->sizeHint().height(), keywordLabel_->sizeHint().height()});
  const int labelW = keywordLabel_->sizeHint().width(), buttonW = Command27->sizeHint().width();
  keywordLabel_->setGeometry(4, 4, labelW, lineH);
  Text13->setGeometry(4 + labelW + 4, 4, std::max(0, pw - labelW - buttonW - 8), lineH);
  Command27->setGeometry(4 + pw - buttonW, 4, buttonW, lineH);
  Combo1->setGeometry(4, 4 + lineH + 4, pw, Combo1->sizeHint().height());
  const int listTop = Combo1->y() + Combo1->height() + 4;
  const int barH = Picture1->sizeHint().height();
  // The bar keeps inside the panel where the status bar is taller than the
  // room left under it.
  const int listH = std::min(inner - listTop - barH - px(400), H - listTop - barH);
  // When there is no room, the list keeps its last geometry. The bar below is placed from the
  // list, so it follows either way.
  if (listH >= 0) MSFlexGrid1->setGeometry(4, listTop, pw, listH);
  Picture1->setGeometry(MSFlexGrid1->x(), MSFlexGrid1->y() + MSFlexGrid1->height(), MSFlexGrid1->width(), barH);

  const bool panel = !Picture3->isHidden();
  // With the panel hidden, the title and the detail list start at the strip instead and gain the
  // panel's width.
  const QWidget* leftOf = panel ? Picture3 : Picture2;
  const int left = leftOf->x() + leftOf->width();
  const int width = W - Picture2->width() - (panel ? Picture3->width() : 0);
  if (width < 0) return;
  Label5->setGeometry(left, px(10), width, Label5->sizeHint().height());
  const int gridH = inner - Label5->height() - bar;
  if (gridH >= 0) MSFlexGrid2->setGeometry(left, Label5->y() + Label5->height(), width, gridH);
}

void frm能耗分摊情况表::Command1_Click() {
  if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
  // Both lists are emptied to their heading rows; their columns keep the
  // widths they have grown to.
  MSFlexGrid2->setRows(1);
  // The master list is emptied once its meters are read: a failed read
  // leaves the list shown before. The pointer is back before the error shows.
  std::vector<上级表读数> masters;
  std::optional<DbError> failed;
  {
    WaitCursor wait;
    try {
      masters = 读取上级表读数(数据库连接, {办事处代码(Combo1), Combo2->currentText(), 月份()});
    } catch (const DbError& e) {
      failed = e;
    }
  }
  if (failed) {
    dbFailure(*failed);
    return;
  }
  WaitCursor wait;
  MSFlexGrid1->setRows(1);
  for (const 上级表读数& x : masters) {
    // Rows() still counts without the new row and includes the heading, so it is the line number:
    // 1 for the first meter. Missing amounts stay empty.
    const int row = MSFlexGrid1->AddItem(
        {QString::number(MSFlexGrid1->Rows()), x.表具编号, x.应收 ? 金额简写(*x.应收) : QString(),
         x.帐单金额 ? 金额简写(*x.帐单金额) : QString(), x.单据生成 ? "√" : "", QString::number(x.ID)});
    widen(MSFlexGrid1, row, 0, 5, 120);
    if (row % 2 == 0) MSFlexGrid1->setRowBackColor(row, kShade, 1);
  }
  // widen ran over columns 0 to 5 and has opened both hidden ones, so they are closed again once
  // the rows are in.
  MSFlexGrid1->setColWidth(4, 0);
  MSFlexGrid1->setColWidth(5, 0);
}

void frm能耗分摊情况表::MSFlexGrid1_Click() {
  // A click with no meter under it clears the detail, so that no sub-meters stand there without a
  // chosen master.
  if (MSFlexGrid1->Rows() < 2 || MSFlexGrid1->Row() < 1) {
    MSFlexGrid2->setRows(1);
    return;
  }
  const QString master = MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1);
  // The detail list is emptied once the sub-meters' rows are read: a failed
  // read leaves the list shown before.
  分摊情况表 t;
  try {
    t = 读取分摊情况表(数据库连接, Combo2->currentText(), 月份(), master);
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  MSFlexGrid2->setRows(1);
  // Painting is held back while the rows are added and widened one by one, and is switched on
  // again after the total row.
  MSFlexGrid2->setUpdatesEnabled(false);
  int n = 0;
  for (const 分摊情况行& x : t.行) {
    const int row = MSFlexGrid2->AddItem(
        {QString::number(++n), x.表具编号, x.合同编号, x.客户信息, x.座落, x.耗量, x.倍率, x.单价, 可空文本(x.自用金额),
         可空文本(x.固定补额), 可空文本(x.分摊金额), 可空文本(x.附加费), x.附加费率, 可空文本(x.应收金额), "", "", ""});
    widen(MSFlexGrid2, row, 0, 16, 90);
    if (row % 2 == 0) MSFlexGrid2->setRowBackColor(row, kShade, 5);
  }
  // The total row appears only under actual rows. It has no line number, and its label stands in
  // the meter column.
  if (!t.行.empty()) {
    const int row = MSFlexGrid2->AddItem({"", "合计", "", "", "", "", "", "", t.自用金额合计.toString2(),
                                          t.固定补额合计.toString2(), t.分摊金额合计.toString2(), "", "",
                                          t.应收金额合计.toString2(), "", "", ""});
    widen(MSFlexGrid2, row, 0, 16, 90);
  }
  MSFlexGrid2->setUpdatesEnabled(true);
  // Column 16 holds only empty texts, but widen gave it the bare pad of 0 * 15 + 90 = 90, so it is
  // shrunk again to a single twip.
  MSFlexGrid2->setColWidth(16, 1);
}

void frm能耗分摊情况表::Command4_Click() {
  // The export window comes from the registry by name; when it is not there or is of another type,
  // the button does nothing.
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  const QString month = DTPicker1->date().toString("yyyy年MM月");
  // Every column goes over ticked, the hidden last one included.
  w->ConfigAllColumns(*MSFlexGrid2, 办事处名称(Combo1) + month + "能耗分摊使用情况表", "能耗分摊使用情况表");
  w->Tag = "表具种类：" + Combo2->currentText() + " 年月：" + month;
  windowRegistry().show(w, OpenHow::Front);
}

// ---- 能耗分摊汇总统计 ---------------------------------------------------------

frm能耗分摊汇总统计::frm能耗分摊汇总统计() : ChildWindow("frm能耗分摊汇总统计") {
  setCaption("能耗分摊汇总统计");
  QWidget* b = body();
  Text13 = named(new QLineEdit(b), "Text13");
  Command27 = named(new QPushButton("定位", b), "Command27");
  Combo1 = named(new QComboBox(b), "Combo1");
  Combo2 = named(new QComboBox(b), "Combo2");
  DTPicker1 = named(new QDateEdit(b), "DTPicker1");
  DTPicker1->setDisplayFormat("yyyy年MM月");
  DTPicker1->setCalendarPopup(true);
  Command1 = named(new QPushButton("统计", b), "Command1");
  Command4 = named(new QPushButton("输出EXCEL", b), "Command4");
  Command3 = named(new QPushButton("关闭明细", b), "Command3");
  Command2 = named(new QPushButton("退出", b), "Command2");
  Label5 = named(new QLabel("能耗分摊汇总", b), "Label5");
  Label5->setAlignment(Qt::AlignCenter);
  MSFlexGrid1 = named(new FlexGrid(b), "MSFlexGrid1");
  MSFlexGrid2 = named(new FlexGrid(b), "MSFlexGrid2");

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("项目关键字", b));
  top->addWidget(Text13);
  top->addWidget(Command27);
  top->addWidget(Combo1, 1);
  top->addWidget(new QLabel("表具种类", b));
  top->addWidget(Combo2);
  top->addStretch();
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("统计年月", b));
  bar->addWidget(DTPicker1);
  bar->addWidget(Command1);
  bar->addWidget(Command4);
  bar->addWidget(Command3);
  bar->addWidget(Command2);
  bar->addStretch();
  // The grid across the window's inner width, the bar straight under it.
  auto* outer = new QVBoxLayout(b);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  top->setContentsMargins(4, 4, 4, 4);
  bar->setContentsMargins(4, 4, 4, 4);
  outer->addLayout(top);
  outer->addWidget(Label5);
  outer->addSpacing(3);
  outer->addWidget(MSFlexGrid1, 1);
  // Both grids have the same stretch, but a hidden widget takes no room in a layout. As one of the
  // two is hidden at any time after loading, the other fills the whole space.
  outer->addWidget(MSFlexGrid2, 1);
  outer->addLayout(bar);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", ""});
  resize(1100, 640);

  locator_ = new property::管理处定位器(Text13, Command27, Combo1);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
}

void frm能耗分摊汇总统计::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm能耗分摊汇总统计::Form_Load() {
  Text13->clear();
  // Only the rows are reset; the columns of the summary are set up by the first 统计. The handlers
  // that read column 6 or 7 therefore check for at least 8 columns first.
  MSFlexGrid1->setRows(1);
  heading(MSFlexGrid2, kSummaryDetail);
  MSFlexGrid2->hide();
  Command3->hide();
  DTPicker1->setDate(Clock::today());
  try {
    填入部门管理处(Combo1);
    if (!专项审核权限) 授权管理处添加();
    填入表具种类(Combo2);
  } catch (const DbError& e) {
    dbFailure(e);
    setPanelText(6, "存在错误！");
  }
}

void frm能耗分摊汇总统计::授权管理处添加() { 追加授权管理处(Combo1); }

QString frm能耗分摊汇总统计::月份() const { return DTPicker1->date().toString("yyyyMM"); }

void frm能耗分摊汇总统计::Command1_Click() {
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择管理处！", vbInformation);
    return;
  }
  if (Combo2->currentIndex() < 0) {
    MsgBox("请选择表具类型！", vbInformation);
    return;
  }
  // The old summary is cleared before the read, so a failed read leaves only the headings, unlike
  // the master list of the usage report.
  heading(MSFlexGrid1, kSummary);
  分摊汇总 s;
  {
    WaitCursor wait;
    try {
      s = 读取分摊汇总(数据库连接, {办事处代码(Combo1), Combo2->currentText(), 月份()});
    } catch (const DbError& e) {
      dbFailure(e);
      return;
    }
  }
  for (const 分摊汇总总表& m : s.总表) {
    const QString bill = 可空文本(m.帐单金额);
    for (const 分摊楼域& x : m.楼域) {
      // One row per area. The meter number is repeated on each row because a click reads it from
      // the clicked row; the "…" marks the row as one that can be opened, and L_ID is its key.
      const int row = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), m.总表编号, bill, x.地址,
                                            可空文本(x.金额), "0", "…", QString::number(x.L_ID)});
      widen(MSFlexGrid1, row, 0, 5, 90);
    }
    // The subtotal also takes a line number: a meter with two areas uses 1 and 2, its subtotal 3,
    // and the next meter starts at 4. Its "…" and L_ID cells stay empty, so it cannot be opened.
    const int sub = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), m.总表编号, bill, "小计：",
                                          m.小计.toString2(), m.支付或溢收().toString2(), "", ""});
    MSFlexGrid1->setRowBackColor(sub, kShade, 3);
  }
  if (MSFlexGrid1->Rows() > 1) {
    // The last amount is what the bills exceed the apportioned sum by: 1000.00 billed and 950.00
    // apportioned give 50.00, and a negative value means more was apportioned than billed.
    const int row = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), "合计：", 金额简写(s.帐单合计), "",
                                          金额简写(s.分摊合计), (s.帐单合计 - s.分摊合计).toString2(), "", ""});
    MSFlexGrid1->setRowBackColor(row, kTotal, 1);
    widen(MSFlexGrid1, row, 0, 5, 90);
    // Selecting the total row also affects the export title, which takes the area from the
    // selected row: here that cell is empty, so the title has no area until another row is chosen.
    MSFlexGrid1->setRow(row);
  }
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int c = 0; c < 3; ++c) MSFlexGrid1->setMergeCol(c, true);
  // Setting the headings above gave L_ID a width again, so it is hidden after each query. widen
  // stops at column 5 and does not touch it.
  MSFlexGrid1->setColWidth(7, 0);
}

void frm能耗分摊汇总统计::MSFlexGrid1_Click() {
  if (MSFlexGrid1->Rows() < 2 || MSFlexGrid1->Cols() < 8) return;
  const int row = MSFlexGrid1->Row();
  // The test for "…" keeps subtotals and the grand total out, as they have no L_ID to look up.
  if (row < 1 || MSFlexGrid1->Col() != 6 || MSFlexGrid1->TextMatrix(row, 6) != "…") return;
  std::vector<分摊租户行> tenants;
  try {
    tenants = 读取分摊租户明细(数据库连接, {办事处代码(Combo1), Combo2->currentText(), 月份()},
                               MSFlexGrid1->TextMatrix(row, 1), MSFlexGrid1->TextMatrix(row, 7).toLongLong());
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  MSFlexGrid2->setRows(1);
  Money total;
  int n = 0;
  for (const 分摊租户行& t : tenants) {
    const int r = MSFlexGrid2->AddItem({QString::number(++n), t.公司名称, t.楼域, 可空文本(t.金额)});
    // Each amount is rounded before it is added, so the total matches the cells above it: three
    // amounts of 0.333 show as 0.33 each and add up to 0.99, not 1.00. A missing amount counts as
    // zero.
    total += t.金额.value_or(Money()).rounded(2);
    widen(MSFlexGrid2, r, 1, 3, 1000);
  }
  if (!tenants.empty()) {
    const int r = MSFlexGrid2->AddItem({"", "合计：", "", total.toString2()});
    MSFlexGrid2->setRowBackColor(r, kTotal, 1);
  }
  // Switches to the detail. The summary is only hidden and keeps its rows and selection; 统计 and 退出
  // stay disabled until Command3_Click brings it back.
  MSFlexGrid1->hide();
  MSFlexGrid2->show();
  Command3->show();
  Command1->setEnabled(false);
  Command2->setEnabled(false);
}

// Undoes the switch made by MSFlexGrid1_Click without reading anything again, so both must handle
// the same widgets.
void frm能耗分摊汇总统计::Command3_Click() {
  MSFlexGrid2->hide();
  MSFlexGrid1->show();
  Command3->hide();
  Command1->setEnabled(true);
  Command2->setEnabled(true);
}

void frm能耗分摊汇总统计::Command4_Click() {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  // The 关闭明细 button is shown exactly while the detail is open, so its visibility tells which grid
  // is to be exported.
  const bool detail = Command3->isVisible();
  FlexGrid* source = detail ? MSFlexGrid2 : MSFlexGrid1;
  const QString title = detail ? "能耗分摊明细表" : "能耗分摊汇总表";
  // The area is taken from the selected summary row, also while the detail is shown, since the
  // hidden grid keeps its selection. An area "A座" gives the title "A座能耗分摊明细表".
  const QString place = MSFlexGrid1->Cols() >= 8 && MSFlexGrid1->Row() >= 1 ? MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 3)
                                                                           : QString();
  // Every column goes over ticked, the hidden L_ID too; the dialog is modal.
  w->ConfigAllColumns(*source, place + title, title);
  w->Tag = "管理处：" + 办事处名称(Combo1);
  windowRegistry().show(w, OpenHow::Modal);
}
