/*
 * Takes the month's meter readings into one of two editable grids and turns saved readings into
 * receivables. Check2 picks the grid: tenant meters of a building in MSFlexGrid1, or upper-level
 * and non-tenant meters in MSFlexGrid2, and loading, saving, deleting and exporting branch on it.
 * The grids are the working store: rows are read out of the cells as text, passed to the energy
 * functions and written back, with hidden columns carrying keys. One floating editor per grid
 * takes the typing, and its Enter handler stores, recalculates and moves on. The order of work is
 * load, edit, save, generate, push; a tenant row's row data holds its new receivable's key until
 * the next load or save.
 */
#include "energy/meter_reading_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTime>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/input_filters.h"
#include "common/office_list.h"
#include "common/report_printer.h"
#include "common/session.h"
#include "energy/meter_reading_push.h"
#include "energy/reading_sheet.h"
#include "energy/selection_strip.h"
#include "platform/platform_lookups.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace energy;
namespace C = 分表列;
namespace U = 总表列;

namespace {

const QString kTitle = QStringLiteral("系统提示");
// A bar separates the columns and the sign before a heading gives its alignment. The order has to
// agree with the constants of 分表列, by which the cells are addressed; the bars at the end add
// columns without a heading.
const QString kFormat1 =
    "<序 |<座落   |<客户    |<表具编号    |>上月见抄数    |>本月见抄数    |<抄表日期    |>耗量    |>倍率  |>单价    |>固定补额  "
    "|<对应项目    |>应收金额    |>附加费率  |>附加费  |对应附加费项目  |<应收生成||||||";
const QString kFormat2 =
    "<序 |<表具编号|>上月见抄数     |>本月见抄数     |<抄表日期      |>倍率   |>耗量        |>金额          |>帐单金额       "
    "   |^分摊||";

}  // namespace

// Wires the controls once buildLayout has made them. The lists are still empty here; Form_Load
// fills them and sets the starting choices.
frm表具抄见数输入::frm表具抄见数输入() : ChildWindow("frm表具抄见数输入") {
  setCaption("抄见数输入");
  buildLayout();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  onComboClick(CbLou, this, [this] {
    // Index -1 means no building is chosen, so there is nothing to load.
    if (CbLou->currentIndex() >= 0) 重新载入();
  });
  onComboClick(Combo2, this, [this] {
    if (Combo2->currentIndex() >= 0) Combo2_Click();
  });
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  for (int i = 0; i < 2; ++i) on(Command7[size_t(i)], &QToolButton::clicked, this, [this, i](bool) { Command7_Click(i); });
  on(Text1, &QLineEdit::returnPressed, this, [this] { 重新载入(false); });
  for (QRadioButton* o : Option1)
    on(o, &QRadioButton::toggled, this, [this](bool checked) {
      // A change of precision toggles two buttons, one off and one on; acting on the one switched
      // on recalculates the amounts once.
      if (checked) Option1_Click();
    });
  for (QRadioButton* o : Option2)
    on(o, &QRadioButton::toggled, this, [this](bool checked) {
      // Gives the focus back to an open tenant editor, so that typing can go on after a change of
      // direction.
      if (checked && Text2->isVisible()) Text2->setFocus();
    });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  // Scrolling closes the editor, and text not yet confirmed with Enter does not reach the cell.
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { Text2->hide(); });
  on(MSFlexGrid2, &FlexGrid::Scroll, this, [this] { Text3->hide(); });
  on(Text2, &QLineEdit::returnPressed, this, [this] { Text2_Enter(); });
  on(Text3, &QLineEdit::returnPressed, this, [this] { Text3_Enter(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  // The office found is chosen, and its choice runs the office change, also
  // when it is the office already chosen.
  locator_ = new property::管理处定位器(
      Text13, Command27,
      property::管理处定位器::列表接口{[this] { return Combo1->count(); }, [this](int i) { return Combo1->itemText(i); },
                                       [this](int i) {
                                         // setCurrentIndex emits no change signal for the index
                                         // already set, so the handler is called directly in that
                                         // case.
                                         if (i == Combo1->currentIndex()) Combo1_Click();
                                         else Combo1->setCurrentIndex(i);
                                       }},
      "定位");
  // As a child of the window the locator is deleted with it.
  locator_->setParent(this);
  Text2->installEventFilter(this);
  Text3->installEventFilter(this);
}

void frm表具抄见数输入::buildLayout() {
  // The selection row on top and the strip Picture1 at the bottom are laid
  // out; the two grids between them lie on top of each other and are placed
  // by Form_Resize.
  auto* root = new QVBoxLayout(body());
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  topStrip_ = new QWidget;
  auto* top = new QHBoxLayout(topStrip_);
  top->setContentsMargins(4, 4, 4, 2);
  const 区域楼域年月条 strip = 添加区域楼域年月条(top, 180, "表具", 90);
  Combo1 = strip.Combo1;
  CbLou = strip.CbLou;
  Combo2 = strip.Combo2;
  Text1 = strip.Text1;
  Command7 = strip.Command7;
  Check2 = withName(new QCheckBox("上级表及非租户表抄见数"), "Check2");
  top->addWidget(Check2);
  top->addStretch();
  root->addWidget(topStrip_);
  // Room for the grids: what the window keeps between the two strips.
  auto* gridRoom = new QWidget;
  gridRoom->setMinimumHeight(120);
  root->addWidget(gridRoom, 1);

  MSFlexGrid1 = withName(new FlexGrid(body()), "MSFlexGrid1");
  MSFlexGrid2 = withName(new FlexGrid(body()), "MSFlexGrid2");
  // The editors are children of the grids' viewports, so a cell rectangle in viewport coordinates
  // serves directly as their geometry.
  Text2 = withName(new QLineEdit(MSFlexGrid1->viewport()), "Text2");
  Text3 = withName(new QLineEdit(MSFlexGrid2->viewport()), "Text3");
  Text2->hide();
  Text3->hide();

  Picture1 = withName(new QWidget, "Picture1");
  auto* bottom = new QHBoxLayout(Picture1);
  bottom->setContentsMargins(4, 2, 4, 4);
  bottom->addWidget(new QLabel("区域关键字"));
  Text13 = withName(new QLineEdit, "Text13");
  Text13->setMaximumWidth(100);
  bottom->addWidget(Text13);
  Command27 = withName(new QPushButton("定位"), "Command27");
  bottom->addWidget(Command27);
  auto* options = new QVBoxLayout;
  auto* f1 = new QGroupBox("精度");
  auto* l1 = new QHBoxLayout(f1);
  const char* p[] = {"元", "角", "分"};
  for (int i = 0; i < 3; ++i) {
    Option1[size_t(i)] = withName(new QRadioButton(p[i]), QString("Option1(%1)").arg(i));
    l1->addWidget(Option1[size_t(i)]);
  }
  auto* f2 = new QGroupBox("输入方式");
  auto* l2 = new QHBoxLayout(f2);
  Option2[0] = withName(new QRadioButton("横向"), "Option2(0)");
  Option2[1] = withName(new QRadioButton("纵向"), "Option2(1)");
  l2->addWidget(Option2[0]);
  l2->addWidget(Option2[1]);
  options->addWidget(f1);
  options->addWidget(f2);
  bottom->addLayout(options);
  Command1 = withName(new QPushButton("存盘"), "Command1");
  Command4 = withName(new QPushButton("生成应收帐"), "Command4");
  Command5 = withName(new QPushButton("删除"), "Command5");
  Command2 = withName(new QPushButton("打印"), "Command2");
  Command3 = withName(new QPushButton("导出Excel"), "Command3");
  Command8 = withName(new QPushButton("抄表数导入"), "Command8");
  Command9 = withName(new QPushButton("数据重新推送"), "Command9");
  Command6 = withName(new QPushButton("退出"), "Command6");
  // The buttons in two rows beside the two option frames, so that 退出
  // stays in view on a 1024-wide screen.
  auto* buttons = new QGridLayout;
  int n = 0;
  for (QPushButton* b : {Command1, Command4, Command5, Command2, Command3, Command8, Command9, Command6}) {
    // n / 4 is the row and n % 4 the column: Command8, with n = 5, goes to row 1, column 1.
    buttons->addWidget(b, n / 4, n % 4);
    ++n;
  }
  bottom->addLayout(buttons);
  ProgressBar1 = withName(new QProgressBar, "ProgressBar1");
  ProgressBar1->hide();
  bottom->addWidget(ProgressBar1);
  bottom->addStretch();
  root->addWidget(Picture1);
  // The notice of an import, hidden until one runs.
  Picture2 = withName(new QFrame(body()), "Picture2");
  Picture2->setFrameShape(QFrame::Box);
  Picture2->setAutoFillBackground(true);
  Picture2->resize(320, 60);
  Label4 = withName(new QLabel("正在导入数据，请稍等......", Picture2), "Label4");
  Label4->setAlignment(Qt::AlignCenter);
  Label4->setGeometry(Picture2->rect());
  Picture2->hide();
  // The resizing of the body reaches eventFilter this way, and from there Form_Resize.
  body()->installEventFilter(this);
  resize(1100, 620);
}

// The grids fill the window between the two strips: 60 twips narrower than
// the window, 45 twips above the bottom strip; their left and top stay put.
// A size that comes out negative is not set.
void frm表具抄见数输入::Form_Resize() {
  const int bar = statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0;
  const int innerW = body()->width(), innerH = body()->height() + bar;
  const int left = twips::px(30), top = topStrip_->sizeHint().height();
  const int stripH = Picture1->sizeHint().height();
  const int w = innerW - twips::px(60);
  // The status bar's height was added to innerH and drops out again here. With a body 560 pixels
  // high, strips of 40 and 90, and 45 twips as 3 pixels, the grids get 560 - 90 - 3 - 40 = 427.
  const int h = innerH - bar - stripH - twips::px(45) - top;
  for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
    g->move(left, top);
    if (w > 0) g->resize(w, g->height());
    if (h > 0) g->resize(g->width(), h);
  }
}

// Fills the office and kind lists without choosing anything in them, with signals blocked so that
// no handler starts a load meanwhile. Grid rows appear only after the user has made the choices.
void frm表具抄见数输入::Form_Load() {
  Text13->clear();
  Command9->setEnabled(false);
  const QSignalBlocker b1(Combo1), b2(Combo2), b3(CbLou);
  Combo2->clear();
  Query k = 数据库连接.query("SELECT 表具类型 FROM 表具类型列表 ORDER BY ID");
  while (k.next()) Combo2->addItem(k.text("表具类型"));
  Combo2->setCurrentIndex(-1);
  Combo1->clear();
  for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
    Combo1->addItem(o.列表文本());
  Combo1->setCurrentIndex(-1);
  // The building scope is read once per load of the window; Combo1_Click tests and uses this copy.
  scope_ = property::楼域范围列表(数据库连接, 当前工号);
  for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
    g->setFormatString(g == MSFlexGrid1 ? kFormat1 : kFormat2);
    // Row 0 holds the headings, so data rows count from 1 in both grids and a grid with fewer than
    // 2 rows has no data.
    g->setRows(1);
    for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  for (int c = C::合同编号; c < C::列数; ++c) MSFlexGrid1->setColWidth(c, 0);
  MSFlexGrid2->setColWidth(U::空, 0);
  // A column of width 0 still holds its text: saving and deleting take the reading's key from this
  // cell.
  MSFlexGrid2->setColWidth(U::读数ID, 0);
  MSFlexGrid2->hide();
  MSFlexGrid1->show();
  Check2->setChecked(false);
  Text1->setText(Clock::today().toString("yyyyMM"));
  // The default reading date, offered by the tenant editor when a date cell is empty.
  Text2->setProperty("Tag", Clock::today());
  Option2[0]->setChecked(true);
  // Switching this on runs Option1_Click, which returns at once while the grid has just its
  // heading row.
  Option1[2]->setChecked(true);
}

// The index of the checked button is the number of decimals: 元 0, 角 1, 分 2. With none checked it
// is 2.
int frm表具抄见数输入::小数() const {
  for (int i = 0; i < 3; ++i)
    if (Option1[size_t(i)]->isChecked()) return i;
  return 2;
}

// Takes the choices as they stand now. What is not chosen comes back as an empty text or as
// building 0, which the callers test. The office code is the part of the entry before the first
// blank: "A01 东区" gives "A01".
抄表选择 frm表具抄见数输入::选择() const {
  抄表选择 s;
  s.管理处 = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText().section(' ', 0, 0);
  s.L_ID = CbLou->currentIndex() < 0 ? 0 : CbLou->currentData().toLongLong();
  s.楼文本 = CbLou->currentIndex() < 0 ? QString() : CbLou->currentText();
  s.种类 = Combo2->currentIndex() < 0 ? QString() : Combo2->currentText();
  s.月份 = Text1->text();
  s.小数 = 小数();
  return s;
}

// Choosing an office reads its push switch and lists its buildings within the user's scope, but
// loads no readings: the building is left unchosen. Without a scope the office choice is taken
// back, with signals blocked so that this handler does not run again.
void frm表具抄见数输入::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  if (scope_.isEmpty()) {
    MsgBox("账号【" + 当前工号 + "】未设置楼域范围！\n请先去进行楼域范围设置！", vbInformation, kTitle);
    const QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(-1);
    return;
  }
  const QString office = Combo1->currentText().section(' ', 0, 0);
  push_ = 读取中台推送开关(数据库连接, office);
  WaitCursor wait;
  const QSignalBlocker quiet(CbLou);
  CbLou->clear();
  const property::Condition in = property::楼域范围条件("L_ID", scope_);
  // The office comes first because its placeholder stands before those of the scope condition.
  QVariantList params{office};
  params.append(in.params);
  const Dialect& d = 数据库连接.dialect();
  // Sorting each address part by length before text puts numbers in their natural order: 2 before
  // 10, where text order alone would put 10 first.
  Query q = 数据库连接.query("SELECT L_ID, " + property::楼宇地址SQL() + " AS 地址 FROM 楼表 WHERE 管理处 = ? AND " +
                                 in.sql + " ORDER BY " + d.length("地址1") + ", 地址1, " + d.length("地址2") +
                                 ", 地址2, " + d.length("地址3") + ", 地址3, " + d.length("地址4") + ", 地址4",
                             params);
  while (q.next()) CbLou->addItem(q.text("地址"), q.integer("L_ID"));
  CbLou->setCurrentIndex(-1);
}

// The tenant view needs a building. When it is missing the chosen kind stays, so choosing the
// building afterwards loads the rows.
void frm表具抄见数输入::Combo2_Click() {
  if (!Check2->isChecked() && CbLou->currentIndex() < 0) {
    MsgBox("请选择小区或者楼号！", vbOKOnly, 程序名());
    return;
  }
  重新载入();
}

void frm表具抄见数输入::Check2_Click() {
  CbLou->setEnabled(!Check2->isChecked());
  Command8->setEnabled(!Check2->isChecked());
  // Emptied first because 重新载入 appends the elapsed time to whatever this panel holds.
  setPanelText(6, QString());
  重新载入();
}

// Index 0 goes back one month, any other index forward. An empty result means the text could not
// be read as a month, and the box is left alone.
void frm表具抄见数输入::Command7_Click(int index) {
  const QString next = 月份移动(Text1->text(), index == 0 ? -1 : 1);
  if (next.isEmpty()) {
    MsgBox("日期输入格式错误,请重新输入! 格式[yyyymm]", vbOKOnly, 程序名());
    return;
  }
  Text1->setText(next);
  // Resending depends on the keys in the row data, which filling the tenant grid resets to 0.
  Command9->setEnabled(false);
  重新载入();
}

// Shows the grid that Check2 asks for, then fills it. Database errors and values that cannot be
// shown are reported here, so a caller goes on as after a successful load; the elapsed time is
// added in either case.
void frm表具抄见数输入::重新载入(bool 隐藏编辑框) {
  if (隐藏编辑框) {
    Text2->hide();
    Text3->hide();
  }
  WaitCursor wait;
  QElapsedTimer timer;
  timer.start();
  MSFlexGrid2->setVisible(Check2->isChecked());
  MSFlexGrid1->setVisible(!Check2->isChecked());
  // Receivables are generated from the tenant grid alone.
  Command4->setEnabled(!Check2->isChecked());
  try {
    if (Check2->isChecked()) 总表显示();
    else 分表显示();
  } catch (const DbError& e) {
    MsgBox(QString::number(e.number()) + " " + e.description(), vbOKOnly, 程序名());
  } catch (const std::exception&) {
    // A value that cannot be shown (a stored number out of range, say).
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly, 程序名());
  }
  setPanelText(6, panelText(6) + " 耗时" + QString::number(timer.elapsed() / 1000.0) + "秒");
}

// With the office, kind or building missing it returns before touching the grid, so rows shown
// earlier stay. The count is set to 0 ahead of the reading and to the number of rows after it.
void frm表具抄见数输入::分表显示() {
  Text2->hide();
  Text3->hide();
  const 抄表选择 s = 选择();
  if (s.管理处.isEmpty() || s.种类.isEmpty() || s.L_ID == 0) return;
  setPanelText(6, "记录数0");
  const 分表数据 g = 读取分表(数据库连接, s);
  // Entry i belongs to grid row i + 1. It has to be set before the rows are shown, because showing
  // them also colours them from this list.
  lastMonthUse_ = g.上月耗量;
  显示分表行(g.行);
  setPanelText(6, "记录数" + QString::number(g.行.size()));
}

void frm表具抄见数输入::显示分表行(const std::vector<energy::分表行>& rows) {
  MSFlexGrid1->setUpdatesEnabled(false);
  MSFlexGrid1->setRows(int(rows.size()) + 1);
  const QFontMetrics fm(font());
  for (size_t i = 0; i < rows.size(); ++i) {
    写回分表行(int(i) + 1, rows[i]);
    // A freshly filled row has no new receivable to push.
    MSFlexGrid1->setRowData(int(i) + 1, 0);
    for (int c = 0; c <= C::应收生成; ++c) {
      // Pixels times 15 gives twips, plus 90 twips of margin: a text 40 pixels wide needs 40 * 15
      // + 90 = 690. Columns grow here but do not shrink.
      const int w = fm.horizontalAdvance(rows[i][size_t(c)]) * 15 + 90;
      if (w > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, w);
    }
  }
  MSFlexGrid1->setUpdatesEnabled(true);
  标色();
  if (!rows.empty()) {
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
  }
}

// Needs an office and a kind, but no building. The rows are not collected first: the last callback
// adds each one to the grid as it is read.
void frm表具抄见数输入::总表显示() {
  Text2->hide();
  Text3->hide();
  const 抄表选择 s = 选择();
  if (s.管理处.isEmpty() || s.种类.isEmpty()) return;
  // A month whose year or month is not a number cannot be queried: the
  // grid keeps what it shows.
  if (!总表月后首日(s.月份)) {
    MsgBox("13 类型不匹配", vbOKOnly, 程序名());
    return;
  }
  // Emptied once the query has opened; a failure while the rows are read
  // leaves those added, and the count reached.
  读取总表(
      数据库连接, s,
      [this] {
        setPanelText(6, "记录数0");
        MSFlexGrid2->setRows(1);
      },
      [this](const 总表行& r) { 添加总表行(r); });
}

void frm表具抄见数输入::添加总表行(const energy::总表行& row) {
  // The row count before growing is the new row's index and, with row 0 as the heading, also the
  // number of data rows afterwards: the first meter goes into row 1 and the panel shows 1.
  const int r = MSFlexGrid2->Rows();
  MSFlexGrid2->setRows(r + 1);
  const QFontMetrics fm(font());
  for (int c = 0; c < U::列数; ++c) {
    MSFlexGrid2->setTextMatrix(r, c, row[size_t(c)]);
    // Stops before U::空, so that this hidden column keeps its width of 0.
    if (c < U::空) {
      const int w = fm.horizontalAdvance(row[size_t(c)]) * 15 + 90;
      if (w > MSFlexGrid2->ColWidth(c)) MSFlexGrid2->setColWidth(c, w);
    }
  }
  setPanelText(6, "记录数" + QString::number(r));
}

// Copies all columns of a grid row as text, the hidden ones included, so that 写回分表行 can put the
// whole row back after a calculation.
energy::分表行 frm表具抄见数输入::分表行(int row) const {
  energy::分表行 r;
  for (int c = 0; c < C::列数; ++c) r[size_t(c)] = MSFlexGrid1->TextMatrix(row, c);
  return r;
}

void frm表具抄见数输入::写回分表行(int row, const energy::分表行& r) {
  for (int c = 0; c < C::列数; ++c) MSFlexGrid1->setTextMatrix(row, c, r[size_t(c)]);
}

// Entry i is grid row i + 1, since the headings are left out. Saving and importing rely on this
// when they write results back by index.
std::vector<energy::分表行> frm表具抄见数输入::分表行集() const {
  std::vector<energy::分表行> rows;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) rows.push_back(分表行(r));
  return rows;
}

std::vector<energy::总表行> frm表具抄见数输入::总表行集() const {
  std::vector<energy::总表行> rows;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
    energy::总表行 x;
    for (int c = 0; c < U::列数; ++c) x[size_t(c)] = MSFlexGrid2->TextMatrix(r, c);
    rows.push_back(x);
  }
  return rows;
}

// The order matters: the first pass colours whole rows, the second just the consumption cells. The
// other way round, the first pass would wipe out the red.
void frm表具抄见数输入::标色() {
  读数倒退标色();
  耗量突增标色();
}

void frm表具抄见数输入::读数倒退标色() {
  if (MSFlexGrid1->Rows() < 2) return;
  const QColor blue(0, 0, 255), normal = MSFlexGrid1->palette().color(QPalette::Text);
  MSFlexGrid1->setUpdatesEnabled(false);
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    // Rows that pass the test get the normal colour explicitly, which removes the blue of a
    // reading corrected since the last pass.
    const QColor c = 读数倒退(分表行(r)) ? blue : normal;
    for (int col = 0; col < MSFlexGrid1->Cols(); ++col) MSFlexGrid1->setCellForeColor(r, col, c);
  }
  MSFlexGrid1->setUpdatesEnabled(true);
}

void frm表具抄见数输入::耗量突增标色() {
  const QColor red(255, 0, 0), normal = MSFlexGrid1->palette().color(QPalette::Text);
  MSFlexGrid1->setUpdatesEnabled(false);
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    const energy::分表行 row = 分表行(r);
    // The meter's consumption of the month before, read with the listing.
    const Money prev = size_t(r - 1) < lastMonthUse_.size() ? lastMonthUse_[size_t(r - 1)] : Money();
    // Judged only when this month and the month before both have consumption above zero. A judged
    // cell turns red or normal whatever the first pass gave it; otherwise it keeps that colour. A
    // row beyond the end of lastMonthUse_ counts as having none.
    if (单元格值(row[C::耗量]) > Money() && prev > Money())
      MSFlexGrid1->setCellForeColor(r, C::耗量, 耗量突增(row, prev) ? red : normal);
  }
  MSFlexGrid1->setUpdatesEnabled(true);
}

// Recalculates the amounts on screen for the newly chosen decimals; nothing is stored until the
// next save. The calculation works on a copy of the row, from which just 应收金额 goes back.
void frm表具抄见数输入::Option1_Click() {
  if (MSFlexGrid1->Rows() < 2 || Check2->isChecked()) return;
  WaitCursor wait;
  MSFlexGrid1->setUpdatesEnabled(false);
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    energy::分表行 row = 分表行(r);
    精度重算(row, 小数());
    MSFlexGrid1->setTextMatrix(r, C::应收金额, row[C::应收金额]);
  }
  MSFlexGrid1->setUpdatesEnabled(true);
}

// --- cell editors ---------------------------------------------------------

void frm表具抄见数输入::MSFlexGrid1_Click() { 打开分表编辑(MSFlexGrid1->Row(), MSFlexGrid1->Col()); }

// Places the editor over a tenant cell. It stays hidden for the headings, for a row outside the
// grid, for a row whose receivable is generated, and for columns other than the six that are
// typed.
void frm表具抄见数输入::打开分表编辑(int row, int col) {
  Text2->hide();
  if (MSFlexGrid1->Rows() < 2 || row < 1 || row >= MSFlexGrid1->Rows()) return;
  // The cell is the grid's current one, also where no editor opens (a
  // walk that reaches a billed row ends on it).
  MSFlexGrid1->setRow(row);
  MSFlexGrid1->setCol(col);
  if (MSFlexGrid1->TextMatrix(row, C::应收生成) == "是") return;
  if (col != C::上月 && col != C::本月 && col != C::抄表日期 && col != C::耗量 && col != C::单价 && col != C::固定补额)
    return;
  QString text = MSFlexGrid1->TextMatrix(row, col);
  // The offered date reaches the cell only when Enter confirms it.
  if (col == C::抄表日期 && text.isEmpty()) text = Text2->property("Tag").toDate().toString("yyyy-MM-dd");
  // Scrolling comes before the cell's rectangle is read, because it can move the cell, and before
  // the editor is shown, because the Scroll handler hides it.
  static_cast<QAbstractItemView*>(MSFlexGrid1)->scrollTo(MSFlexGrid1->model()->index(row, col));
  const QRect cell = MSFlexGrid1->viewportCellRect(row, col);
  Text2->setGeometry(cell);
  Text2->setText(text);
  Text2->raise();
  Text2->show();
  Text2->setFocus();
  Text2->selectAll();
}

// Confirms the tenant editor: the text goes into the row, dependent values are recalculated,
// colours are renewed and the editor moves on. An invalid date stops this before anything is
// written, and the editor stays open.
void frm表具抄见数输入::Text2_Enter() {
  const int r = MSFlexGrid1->Row(), c = MSFlexGrid1->Col();
  if (c == C::抄表日期 && !读取日期(Text2->text()).isValid()) {
    MsgBox("输入日期格式不正确！", vbInformation, kTitle);
    Text2->setFocus();
    return;
  }
  // The text goes into the cell as typed; a cell's value is the number
  // its text begins with.
  energy::分表行 row = 分表行(r);
  row[size_t(c)] = Text2->text();
  // The typed column decides which calculation runs: the readings, a consumption entered by hand,
  // or a price or subsidy. A date changes no amount.
  if (c == C::上月 || c == C::本月) 读数录入重算(row, 小数());
  else if (c == C::耗量) 耗量录入重算(row, 小数());
  else if (c == C::单价 || c == C::固定补额) 单价录入重算(row, 小数());
  写回分表行(r, row);
  int nr = r, nc = c;
  // Across, the walk goes 上月, 本月, 抄表日期, 耗量, 单价, 固定补额, then 本月 of the next row; 倍率 is jumped
  // because no editor opens there. From 固定补额 in row 3 it goes to 本月 in row 4. Down, it keeps the
  // column and takes the next row.
  if (Option2[0]->isChecked()) {
    if (c == C::抄表日期) nc = C::耗量;
    else if (c == C::耗量) nc = C::单价;
    else if (c == C::固定补额) {
      nr = r + 1;
      nc = C::本月;
    } else nc = c + 1;
  } else {
    nr = r + 1;
  }
  标色();
  // Past the last row the editor closes. When working across, the focus goes to 存盘, so the next
  // key can save.
  if (nr >= MSFlexGrid1->Rows()) {
    Text2->hide();
    if (Option2[0]->isChecked()) Command1->setFocus();
  } else {
    打开分表编辑(nr, nc);
  }
  加宽列(MSFlexGrid1, MSFlexGrid1->Row(), C::应收生成);
}

// Widens the columns 0 to last - 1 that the texts of the row no longer fit.
void frm表具抄见数输入::加宽列(FlexGrid* g, int row, int last) {
  if (row < 1 || row >= g->Rows()) return;
  const QFontMetrics fm(font());
  for (int c = 0; c < last; ++c) {
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * 15 + 90;
    if (w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}

void frm表具抄见数输入::MSFlexGrid2_Click() {
  // Text3_Enter and the key filter take the edited column from here, not from the grid's current
  // cell.
  upperCol_ = MSFlexGrid2->Col();
  打开总表编辑(MSFlexGrid2->Row(), upperCol_);
}

// Opens the editor on the columns from 上月 to 帐单金额 and stays closed elsewhere.
void frm表具抄见数输入::打开总表编辑(int row, int col) {
  Text3->hide();
  if (MSFlexGrid2->Rows() < 2 || row < 1 || col < U::上月 || col > U::帐单金额) return;
  // Any text in 分摊 marks the meter as apportioned: its values can be walked through but not typed
  // over.
  Text3->setReadOnly(!MSFlexGrid2->TextMatrix(row, U::分摊).isEmpty());
  QString text = MSFlexGrid2->TextMatrix(row, col);
  if (col == U::抄表日期) text = Clock::today().toString("yyyy-MM-dd");
  MSFlexGrid2->setRow(row);
  MSFlexGrid2->setCol(col);
  upperCol_ = col;
  static_cast<QAbstractItemView*>(MSFlexGrid2)->scrollTo(MSFlexGrid2->model()->index(row, col));
  Text3->setGeometry(MSFlexGrid2->viewportCellRect(row, col));
  Text3->setText(text);
  Text3->raise();
  Text3->show();
  Text3->setFocus();
  Text3->selectAll();
}

void frm表具抄见数输入::Text3_Enter() {
  const int r = MSFlexGrid2->Row(), k = upperCol_;
  if (k == U::抄表日期 && !读取日期(Text3->text()).isValid()) {
    MsgBox("输入非法的抄表日期", vbOKOnly, 程序名());
    Text3->setFocus();
    return;
  }
  // A locked editor (an apportioned meter) writes back the text it was
  // given: the cell's own, or today's date in 抄表日期.
  MSFlexGrid2->setTextMatrix(r, k, Text3->text());
  // After any column but 耗量 the consumption is worked out as (本月 - 上月) * 倍率, for example (150 -
  // 120) * 40 = 1200. A consumption typed by hand therefore stands until another cell of its row
  // is confirmed.
  if (k != U::耗量) {
    MSFlexGrid2->setTextMatrix(
        r, U::耗量,
        乘积文本(单元格值(MSFlexGrid2->TextMatrix(r, U::本月)) - 单元格值(MSFlexGrid2->TextMatrix(r, U::上月)),
                 单元格值(MSFlexGrid2->TextMatrix(r, U::倍率))));
  }
  加宽列(MSFlexGrid2, r, U::空);
  // Enter moves one column to the right, whatever the input direction. 倍率 jumps over the
  // calculated 耗量 to 金额, and 帐单金额 goes to 本月 of the next row.
  int nr = r, nc = k + 1;
  if (k == U::帐单金额) {
    nr = r + 1;
    nc = U::本月;
  } else if (k == U::倍率) {
    nc = U::金额;
  }
  if (nr >= MSFlexGrid2->Rows()) {
    Text3->hide();
    Command1->setFocus();
    return;
  }
  打开总表编辑(nr, nc);
}

// Handles the body's resizing and the keys of both editors; returning true swallows an event. The
// selecting of the text is queued so that it runs after the editor has dealt with its own focus
// event.
bool frm表具抄见数输入::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) Form_Resize();
  // The tenant editor offers its whole text to be typed over whenever it
  // gets the focus back (after a click on the input direction, say).
  if (watched == Text2 && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
    QMetaObject::invokeMethod(Text2, &QLineEdit::selectAll, Qt::QueuedConnection);
  if ((watched == Text2 || watched == Text3) && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Tab is no refused character: the focus goes on to the editor's grid.
    // The editor stays where it is, its text not in the cell until Enter.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      (watched == Text2 ? MSFlexGrid1 : MSFlexGrid2)->setFocus(Qt::TabFocusReason);
      return true;
    }
    const QString t = k->text();
    // Only single typed characters are filtered; Enter, Backspace, Delete and keys without text go
    // on to the editor.
    if (t.size() != 1 || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Backspace ||
        k->key() == Qt::Key_Delete)
      return ChildWindow::eventFilter(watched, event);
    const bool dateColumn = watched == Text2 ? MSFlexGrid1->Col() == C::抄表日期 : upperCol_ == U::抄表日期;
    // A date may contain digits, / and -, which therefore bypass the number filter.
    if (dateColumn && (t == "/" || t == "-" || t.at(0).isDigit())) return false;
    // A result of 0 refuses the character, and the editor does not see the key.
    if (数字小数输入过滤(t.at(0).unicode(), static_cast<QLineEdit*>(watched)) == 0) return true;
  }
  return ChildWindow::eventFilter(watched, event);
}

// --- buttons --------------------------------------------------------------

bool frm表具抄见数输入::检查选择(bool needBuilding, const QString& monthMessage) {
  // Stops at the first missing choice, in the order office, building, kind, month, so one message
  // appears at a time. The building is asked for only where the caller needs one.
  const 抄表选择 s = 选择();
  if (s.管理处.isEmpty()) {
    MsgBox("请选择小区！", vbInformation, kTitle);
    return false;
  }
  if (needBuilding && s.L_ID == 0) {
    MsgBox("请选择楼号！", vbInformation, kTitle);
    return false;
  }
  if (s.种类.isEmpty()) {
    MsgBox("请选择表具类型！", vbInformation, kTitle);
    return false;
  }
  if (!月份有效(s.月份)) {
    MsgBox(monthMessage, vbInformation, kTitle);
    return false;
  }
  return true;
}

// Saves all rows of the grid in view, not just the edited ones, after the choices are checked and
// the question is answered. A database error is reported and leaves the grid as it is, so the save
// can be repeated.
void frm表具抄见数输入::Command1_Click() {
  // The save is timed from the click, the checks and the question included.
  const QTime start = Clock::time();
  if (!检查选择(!Check2->isChecked(), "日期输入格式错误,请重新输入！格式[yyyymm]！")) return;
  if (MsgBox("您确定要存盘当前的抄表数据吗？", vbYesNo | vbQuestion, kTitle) != vbYes) return;
  操作结果 r;
  try {
    WaitCursor wait;
    if (Check2->isChecked()) {
      std::vector<总表行> rows = 总表行集();
      r = 保存总表(数据库连接, 选择(), rows);
      // The save puts the readings' keys into the copied rows; they go back to the hidden cells so
      // that a later save or delete refers to the stored readings.
      if (r.成功)
        for (size_t i = 0; i < rows.size(); ++i) MSFlexGrid2->setTextMatrix(int(i) + 1, U::读数ID, rows[i][U::读数ID]);
    } else {
      std::vector<energy::分表行> rows = 分表行集();
      r = 保存分表(数据库连接, 选择(), 当前姓名, rows);
      if (r.成功)
        for (size_t i = 0; i < rows.size(); ++i) {
          MSFlexGrid1->setTextMatrix(int(i) + 1, C::读数ID, rows[i][C::读数ID]);
          // Saving drops the receivable keys, so a later resend leaves these rows out.
          MSFlexGrid1->setRowData(int(i) + 1, 0);
        }
    }
  } catch (const DbError& e) {
    MsgBox("存盘失败，没有保存任何数据：" + e.description(), vbInformation, kTitle);
    return;
  }
  if (!r.成功) {
    // A missing or wrong reading date: the editor opens on the first such
    // cell, offering the default date when it is empty.
    const bool date = !Check2->isChecked() && r.列 == C::抄表日期;
    MsgBox(date ? QStringLiteral("抄表日期格式错误或为空,请重新输入") : r.消息, vbInformation, kTitle);
    if (!Check2->isChecked() && r.行号 > 0) 打开分表编辑(r.行号, C::抄表日期);
    return;
  }
  Text3->hide();
  setPanelText(6, "数据保存完成! 耗时" + QString::number(start.msecsTo(Clock::time()) / 1000.0, 'g', 15) + "秒");
  MsgBox(r.消息.isEmpty() ? "抄见数存盘完毕，可以生成应收账！" : "抄见数存盘完毕，可以生成应收账！\n" + r.消息, vbInformation,
         kTitle);
}

// Deletes the stored reading of the current row and empties its cells; the meter's row stays in
// the grid for a new entry. Apportioned upper meters and tenant rows with a generated receivable
// are refused.
void frm表具抄见数输入::Command5_Click() {
  if (Check2->isChecked()) {
    const int r = MSFlexGrid2->Row();
    if (r < 1 || r >= MSFlexGrid2->Rows()) return;
    if (MsgBox("是否要删除总表编号为【" + MSFlexGrid2->TextMatrix(r, U::表具编号) + "】的抄表数据？", vbYesNo | vbQuestion,
               kTitle) != vbYes)
      return;
    if (!MSFlexGrid2->TextMatrix(r, U::分摊).isEmpty()) {
      MsgBox("已经进行过分摊，不能删除！", vbInformation, kTitle);
      return;
    }
    const QString key = MSFlexGrid2->TextMatrix(r, U::读数ID);
    // Without a key there is no stored reading known for the row, and just the cells are emptied.
    if (!key.isEmpty()) {
      const 操作结果 d = 删除读数(数据库连接, key.toLongLong());
      if (!d.成功) {
        MsgBox(d.消息, vbInformation, kTitle);
        return;
      }
    }
    // The key stays: a save before the next fill finds its row gone and
    // writes nothing for the meter.
    for (int c = U::本月; c <= U::帐单金额; ++c) MSFlexGrid2->setTextMatrix(r, c, QString());
    return;
  }
  const int r = MSFlexGrid1->Row();
  if (r < 1 || r >= MSFlexGrid1->Rows()) return;
  const QString meter = MSFlexGrid1->TextMatrix(r, C::表具编号);
  if (MsgBox("您确定要删除表具【" + meter + "】的数据吗？", vbYesNo | vbQuestion, kTitle) != vbYes) return;
  if (MSFlexGrid1->TextMatrix(r, C::应收生成) == "是") {
    MsgBox("该表具【" + meter + "】应收已经生成，不能删除！", vbInformation, kTitle);
    return;
  }
  const QString key = MSFlexGrid1->TextMatrix(r, C::读数ID);
  if (!key.isEmpty()) {
    const 操作结果 d = 删除读数(数据库连接, key.toLongLong());
    // The 应收生成 cell shows the state when the grid was filled, so the outcome of the delete is
    // checked too, and a refusal is told in the same words.
    if (!d.成功) {
      MsgBox("该表具【" + meter + "】应收已经生成，不能删除！", vbInformation, kTitle);
      return;
    }
  }
  // 读数ID is emptied as well, so the row no longer points to the deleted reading. 上月, 倍率 and 单价
  // stay for a new entry.
  for (int c : {C::本月, C::抄表日期, C::耗量, C::应收金额, C::附加费, C::读数ID}) MSFlexGrid1->setTextMatrix(r, c, QString());
}

// Generates receivables from the tenant rows, then pushes them when the office has pushing
// switched on. A closed month ends the run before any question is asked; the precision is
// confirmed separately because it decides the rounding of the amounts.
void frm表具抄见数输入::Command4_Click() {
  // The run is timed from the click, the checks and the questions included.
  const QTime start = Clock::time();
  if (!检查选择(true, "日期输入格式错误,请重新输入，格式[yyyymm]！")) return;
  const 抄表选择 s = 选择();
  if (月份已封帐(数据库连接, s.管理处, s.月份)) {
    MsgBox(s.月份 + "已经封帐,不能再生成该月份的单据！", vbInformation, kTitle);
    return;
  }
  const char* p[] = {"元", "角", "分"};
  if (MsgBox(QString("请确认金额精度为[") + p[s.小数] + "]\n是否要继续？", vbYesNo | vbQuestion, kTitle) != vbYes) return;
  if (MsgBox("您确定要生成应收账吗？", vbYesNo | vbQuestion, kTitle) != vbYes) return;
  生成结果 r;
  {
    WaitCursor wait;
    // Disabled while the run lasts, so that it cannot be started a second time.
    Command4->setEnabled(false);
    try {
      const std::vector<energy::分表行> rows = 分表行集();
      const int 行数 = MSFlexGrid1->Rows();
      r = 生成抄表应收(数据库连接, s, rows, [&](int row) { setPanelText(6, 生成单据进度文本(row, 行数)); });
    } catch (const DbError& e) {
      // The error becomes the result's message, and the branch for an unsuccessful result below
      // reports it.
      r.消息 = "生成应收失败，没有写入任何数据：" + e.description();
    }
    Command4->setEnabled(true);
  }
  if (!r.成功) {
    MsgBox(r.消息, vbInformation, kTitle);
    // The readings have to be saved first, so the focus goes to 存盘.
    if (r.未保存) Command1->setFocus();
    return;
  }
  // The two lists run in parallel: 已生成行 {2, 5} with 新应收 {801, 802} marks rows 2 and 5 and gives
  // row 5 the key 802. The mark 是 closes the row to editing and deleting; the key is what the push
  // collects.
  for (size_t i = 0; i < r.已生成行.size(); ++i) {
    MSFlexGrid1->setTextMatrix(r.已生成行[i], C::应收生成, "是");
    MSFlexGrid1->setRowData(r.已生成行[i], int(r.新应收[i]));
  }
  setPanelText(6, "生成单据完成!耗时" + QString::number(start.msecsTo(Clock::time()) / 1000.0, 'g', 15) + "秒");
  // With no new receivable there is nothing to push or announce, and the resend button stays as it
  // was.
  if (r.新应收.empty()) return;
  if (!push_) {
    MsgBox("应收账生成完毕！", vbInformation, kTitle);
    Command9->setEnabled(false);
    return;
  }
  const bool ok = 应收数据推送(1, MSFlexGrid1->Rows() - 1);
  // Resending is offered only after a failed push.
  Command9->setEnabled(!ok);
  MsgBox(ok ? "应收账生成完毕！\n数据推送成功！" : "应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！",
         vbInformation, kTitle);
}

std::vector<qint64> frm表具抄见数输入::待推送() const { return 待推送(1, MSFlexGrid1->Rows() - 1); }

// The range is cut to the data rows: 0 to 10 in a grid of 4 rows visits rows 1 to 3. Rows with row
// data 0 have no new receivable and are skipped.
std::vector<qint64> frm表具抄见数输入::待推送(int 首行, int 末行) const {
  std::vector<qint64> ids;
  for (int r = std::max(首行, 1); r <= 末行 && r < MSFlexGrid1->Rows(); ++r)
    if (const qint64 id = MSFlexGrid1->RowData(r); id != 0) ids.push_back(id);
  return ids;
}

// Shows the sending error or the hint itself and leaves the overall result to the caller. The
// inner block ends the wait cursor before a message box opens.
bool frm表具抄见数输入::应收数据推送(int 首行, int 末行) {
  账单推送结果 r;
  {
    WaitCursor wait;
    r = 抄表应收推送(数据库连接, 待推送(首行, 末行), pushTimeout_, &pushOffice_);
  }
  if (r.成功()) return true;
  if (!r.发送错误().isEmpty()) MsgBox(r.发送错误());
  // No address to push to: said by the push, before the caller's report.
  if (!r.提示().isEmpty()) MsgBox(r.提示(), vbInformation, kTitle);
  return false;
}

// Sends what the row data still holds, the same keys as the first push unless a load or a save has
// reset them.
void frm表具抄见数输入::Command9_Click() {
  const bool ok = 应收数据推送(1, MSFlexGrid1->Rows() - 1);
  Command9->setEnabled(!ok);
  MsgBox(ok ? "数据重新推送成功！" : "数据重新推送失败！\n请点击【数据重新推送】按钮！", vbInformation, kTitle);
}

// The office name: all of the office entry after its first blank, the
// whole entry when it has none.
QString frm表具抄见数输入::管理处名称() const {
  const QString entry = Combo1->currentText();
  // The counterpart of the code taken in 选择: "A01 东区 一期" gives "东区 一期".
  return entry.contains(' ') ? entry.mid(entry.indexOf(' ') + 1) : entry;
}

// Proposes a file name from the choices and hands the chosen path to the export. A tenant grid
// without data rows is not exported; an upper grid is, with its headings alone.
void frm表具抄见数输入::Command3_Click() {
  const bool upper = Check2->isChecked();
  if (!upper && MSFlexGrid1->Rows() < 2) return;
  const 抄表选择 s = 选择();
  const QString office = 管理处名称();
  const QString proposed = upper ? s.种类 + "上级表抄见数【" + office + "】_" + s.月份
                                 : s.种类 + "抄见数【" + office + " " + s.楼文本 + "】_" + s.月份;
  // 导出Excel, 退出, 抄表数导入 and 数据重新推送 are out of the way until
  // the export ends, however it ends.
  const std::array<QPushButton*, 4> hidden{Command3, Command6, Command8, Command9};
  for (QPushButton* b : hidden) b->hide();
  const auto showAgain = qScopeGuard([hidden] {
    for (QPushButton* b : hidden) b->show();
  });
  const QString path = filedialog::getSaveFileName(this, "导出Excel", proposed, "电子表 (*.xls *.xlsx)");
  if (path.isEmpty()) {
    MsgBox("您取消了导出操作！", vbInformation, kTitle);
    return;
  }
  if (upper) 上级表抄见数导出(path);
  else 分表抄见数导出(path);
}

void frm表具抄见数输入::分表抄见数导出(const QString& path) { 抄见数导出(false, path); }

void frm表具抄见数输入::上级表抄见数导出(const QString& path) { 抄见数导出(true, path); }

void frm表具抄见数输入::抄见数导出(bool upper, const QString& chosenPath) {
  const 抄表选择 s = 选择();
  const QString office = 管理处名称();
  // The workbook is written in the one format there is, under the chosen
  // name less its extension.
  const QFileInfo chosen(chosenPath);
  // Just the last extension is replaced: "a.b.xls" becomes "a.b.xlsx".
  const QString path = chosen.dir().filePath(chosen.completeBaseName() + ".xlsx");
  抄见数表抬头 head{s.种类, s.月份, upper ? office : office + " " + s.楼文本, Clock::today()};
  QString error;
  bool ok;
  {
    WaitCursor wait;
    FlexGrid* g = upper ? MSFlexGrid2 : MSFlexGrid1;
    QStringList headings;
    // Headings and widths are taken for all columns, the hidden ones included, so their positions
    // agree with those in the rows.
    for (int c = 0; c < g->Cols(); ++c) {
      headings << g->TextMatrix(0, c);
      head.列宽.push_back(g->ColWidth(c));
    }
    ProgressBar1->setRange(0, g->Rows());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // Lets the progress bar paint before the writing occupies the thread.
    QApplication::processEvents();
    const auto hideBar = qScopeGuard([this] { ProgressBar1->hide(); });
    const auto step = [this](int row) { ProgressBar1->setValue(row); };
    ok = upper ? 写总表抄见数表(path, head, headings, 总表行集(), &error, step)
               : 写分表抄见数表(path, head, headings, 分表行集(), &error, step);
    // The grid's current cell is the last one written out: the last exported
    // column of the last row (of the headings when there is no data row).
    g->setRow(g->Rows() - 1);
    // Of the 23 tenant columns this is number 16, 应收生成; of the 12 upper columns number 9, 分摊, both
    // counted from 0.
    g->setCol(g->Cols() - (upper ? 3 : 7));
  }
  if (!ok) {
    MsgBox("错误码: 0 错误描述: " + error, vbInformation, kTitle);
    return;
  }
  MsgBox(upper ? "上级表抄见数导出成功!" : "分表抄见数导出成功!", vbInformation, kTitle);
}

void frm表具抄见数输入::Command8_Click() {
  // An import fills meters already listed, so without data rows no file is asked for.
  if ((Check2->isChecked() ? MSFlexGrid2 : MSFlexGrid1)->Rows() < 2) return;
  const QString path = filedialog::getOpenFileName(this, "抄表数导入", QString(), "电子表 (*.xls *.xlsx)");
  if (path.isEmpty()) {
    MsgBox("您没有选择要导入的抄表数据Excel文件！", vbInformation, kTitle);
    return;
  }
  // Only the tenant sheet is read back; with the upper grid shown the file is left alone.
  if (Check2->isChecked()) return;
  抄见数Excel导入(path);
  // The import itself renews just the colours for readings that went backwards; this adds those
  // for the jump in consumption.
  标色();
}

// The reader works on a copy of the rows, which goes back into the grid only on success, so a
// failed import leaves the cells as they were. Imported values are stored by the next save.
void frm表具抄见数输入::抄见数Excel导入(const QString& path) {
  const 抄表选择 s = 选择();
  std::vector<energy::分表行> rows = 分表行集();
  导入结果 r;
  {
    WaitCursor wait;
    Label4->setText("正在导入数据，请稍等......");
    // Centres the notice: in a body of 1100 by 560 its 320 by 60 go to x = 390, y = 250.
    Picture2->move((body()->width() - Picture2->width()) / 2, (body()->height() - Picture2->height()) / 2);
    Picture2->show();
    Picture2->raise();
    QApplication::processEvents();
    const auto hide = qScopeGuard([this] { Picture2->hide(); });  // also when the reading fails
    r = 读分表抄见数表(path, s.月份, s.小数, Clock::today(), rows);
  }
  if (!r.成功) {
    MsgBox(r.消息, vbInformation, kTitle);
    return;
  }
  for (size_t i = 0; i < rows.size(); ++i) 写回分表行(int(i) + 1, rows[i]);
  // A column from 上月见抄数 to 附加费项目 grows to the widest text a taken
  // row brought in.
  const QFontMetrics fm(font());
  for (const energy::分表行& t : r.取入行)
    for (int c = C::上月; c <= C::附加费项目; ++c) {
      const int w = fm.horizontalAdvance(t[size_t(c)]) * 15 + 90;
      if (w > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, w);
    }
  读数倒退标色();
  QString text = s.月份 + "月份 " + s.种类 + " 抄表数据导入成功!";
  // Meters already billed are named to the user, as their values in the sheet were not taken.
  if (!r.已生成.isEmpty()) text += "\n以下表具已生成应收，没有导入：\n" + r.已生成.join("\n");
  MsgBox(text, vbInformation, kTitle);
}

void frm表具抄见数输入::Command2_Click() {
  if (MSFlexGrid1->Rows() < 2) {
    MsgBox("没有打印信息,不能设置打印！", vbInformation, kTitle);
    return;
  }
  const QFontMetrics fm(font());
  // The width of a sample text turned into twips: 60 pixels give 900, and sample / 9 below then
  // passes 100.
  const float sample = float(fm.horizontalAdvance("测试123") * 15);
  int rows = 22;
  报表打印(*MSFlexGrid1, "抄见数一览表",
           "区域：" + Combo1->currentText() + "表具种类：" + Combo2->currentText() + "月份：" + Text1->text(),
           font().family(), float(font().pointSizeF()), sample, rows, true, sample / 9, true);
}

void frm表具抄见数输入::Command6_Click() { closeWindow(); }
