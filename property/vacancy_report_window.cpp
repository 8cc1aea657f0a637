/*
 * Lets the user pick offices, a date and a number of days, runs the vacancy query and shows the
 * result in a grid that can be exported. The constructor builds the controls; Form_Load then fills
 * the office list and the headings and sets loaded_, without which Form_Resize does nothing.
 * Command1_Click turns the selection into a query and writes one grid row per unit, and
 * Command2_Click hands that same grid to the Excel window. 单元详细名称 ties headings and query
 * together: it names the columns after the sixth and is passed to the query, so both must use the
 * same list.
 */
#include "property/vacancy_report_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/unit_parts.h"
#include "property/vacancy_report.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/grid_fit.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace property;

namespace {
// Fifteen twips make one pixel, and the division drops the remainder: px(3435) is 229, while
// px(10) is 0.
constexpr int px(int twips) { return twips / 15; }

// The label takes its size from its text, so a caller gives only the position.
QLabel* label(QWidget* parent, const QString& text, int x, int y, const QString& name) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->move(x, y);
  l->adjustSize();
  return l;
}
}  // namespace

frmRpt空置单元明细表::frmRpt空置单元明细表() : ChildWindow("frmRpt空置单元明细表") {
  setCaption("空置单元明细表");
  QFont face = font();  // the program's face, at nine points
  face.setPointSize(9);
  setFont(face);
  QWidget* b = body();
  // The layout follows the body's size, not the window's, so the resize events are caught there;
  // those arriving before Form_Load ends are ignored by Form_Resize.
  b->installEventFilter(this);
  Frame1 = new QGroupBox("选择管理项目", b);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(0, px(60), px(3435), 400);
  Check1 = new QCheckBox("全选", Frame1);
  Check1->setObjectName("Check1");
  Check1->setGeometry(px(2625) - 20, 2, 70, 20);
  List1 = new QListWidget(Frame1);
  List1->setObjectName("List1");
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  List1->setGeometry(px(60), px(330), px(3285), 200);
  Picture1 = new QFrame(Frame1);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(px(90), 300, px(3285), px(1380));
  label(Picture1, "截止日期", px(495) - 14, px(180), "Label1(0)");
  DTPicker1 = new QDateEdit(Picture1);
  DTPicker1->setObjectName("DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  // The width hint depends on the display format and the popup button, so both are set before it
  // is asked for; the field is 96 pixels wide or more if the font needs it.
  DTPicker1->setGeometry(px(1290), px(150) - 2, std::max(px(1440), DTPicker1->minimumSizeHint().width()), 25);
  label(Picture1, "天    数", px(585) - 14, px(600), "Label1(3)");
  Text1 = new QLineEdit(Picture1);
  Text1->setObjectName("Text1");
  Text1->setGeometry(px(1290), px(540), px(1275), 25);
  label(Picture1, "天", px(2640), px(600), "Label1(4)");
  Command1 = new QPushButton("统计", Picture1);
  Command1->setObjectName("Command1");
  Command1->setGeometry(px(150) - 6, px(960), 62, 27);
  Command2 = new QPushButton("导出EXCEL", Picture1);
  Command2->setObjectName("Command2");
  Command2->setGeometry(px(1110) - 4, px(960), 78, 27);  // side by side, none over its neighbour
  Command3 = new QPushButton("退出", Picture1);
  Command3->setObjectName("Command3");
  Command3->setGeometry(px(2190) + 6, px(960), 62, 27);
  Label2 = new QLabel("空置单元明细表", b);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignCenter);
  QFont title = Label2->font();
  title.setPointSize(11);
  title.setBold(true);
  Label2->setFont(title);
  Label2->setGeometry(px(3480), px(60), 400, px(240));
  Grid1 = new FlexGrid(b);
  Grid1->setObjectName("Grid1");
  // This short heading stays when no detail names are found, and its few columns make
  // Command1_Click stop before the query.
  Grid1->setFormatString("<序|<管理处         |");
  Grid1->setFixedCols(1);
  Grid1->move(px(3450), px(300));
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  resize(px(15000), px(8000));
}

// The resize goes through runGuarded, and the event is still passed on to the base class
// afterwards.
bool frmRpt空置单元明细表::eventFilter(QObject* o, QEvent* e) {
  if (o == body() && e->type() == QEvent::Resize) runGuarded("Form_Resize", [this] { Form_Resize(); });
  return ChildWindow::eventFilter(o, e);
}

void frmRpt空置单元明细表::Form_Load() {
  // The texts at positions 1, 3 and 5 are replaced in 列出管理项目; position 6, empty here, takes the
  // progress messages of Command1_Click.
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
    on(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
      if (active == sub) Form_Activate();
    });
  // A failure here is shown but does not keep the window from opening. The steps after the failing
  // one are skipped, so an error in the office list also leaves the headings and the date unset.
  try {
    列出管理项目();
    设置明细表头();
    DTPicker1->setDate(Clock::today());
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%2 %1", number, text));
  }
  // Set before the call below, which would otherwise return at once and leave the controls at
  // their design sizes.
  loaded_ = true;
  Form_Resize();
}

// Maximises the window again each time it is activated in a restored state; outside an MDI area
// there is no subwindow and nothing happens.
void frmRpt空置单元明细表::Form_Activate() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    if (!sub->isMaximized()) sub->showMaximized();
}

// Command1_Click reads the office code back as the text before the first blank of an entry, so the
// list text has to begin with the code.
void frmRpt空置单元明细表::列出管理项目() {
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称);
  List1->clear();
  for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
    List1->addItem(o.列表文本());
}

// Builds six fixed headings and one more for each detail name, so two names give eight columns.
// Their order must match the cells that Command1_Click writes. With no names the constructor's
// heading is kept.
void frmRpt空置单元明细表::设置明细表头() {
  单元详细名称 = 读取详细模板(详细模板路径());
  if (单元详细名称.isEmpty()) return;
  QString format = "序|<管理项目|空置|<预警(到期日期)|<室号                    |>面积";
  for (const QString& n : 单元详细名称) format += "|<" + n;
  Grid1->setFormatString(format);
  Grid1->setFixedCols(1);
}

void frmRpt空置单元明细表::Form_Resize() {
  if (!loaded_) return;
  // Each size is set from the window's own, kept inside the window where the
  // design's arithmetic (20 twips short of the status bar, a list as wide as
  // the window less the frame) would take it a few pixels beyond; one that
  // would come out negative (a window made very small) is left as it was.
  QWidget* b = body();
  // With H = 500 the frame becomes 496 high (its top is at 4), the list 496 - 22 - 92 = 382, and
  // the grid 480 (its top is at 20).
  const int H = b->height(), W = b->width();
  if (const int h = std::min(H - px(20), H - Frame1->y()); h > 0) Frame1->resize(Frame1->width(), h);
  if (const int h = Frame1->height() - List1->y() - Picture1->height() - px(10); h > 0)
    List1->resize(List1->width(), h);
  // Placed after the list has its new height, because the button panel hangs directly under it: 22
  // + 382 = 404, and its 92 pixels then end at the frame's 496.
  Picture1->move(Picture1->x(), List1->y() + List1->height() + px(5));
  Label2->move(Frame1->x() + Frame1->width(), Label2->y());
  if (const int w = W - Frame1->x() - Frame1->width(); w > 0) Label2->resize(w, Label2->height());
  if (const int h = std::min(H - Label2->height(), H - Grid1->y()); h > 0) Grid1->resize(Grid1->width(), h);
  if (const int w = std::min(W - Frame1->width(), W - Grid1->x()); w > 0) Grid1->resize(w, Grid1->height());
}

// Works in one direction: the box changes the selection, while selecting entries by hand does not
// change the box.
void frmRpt空置单元明细表::Check1_Click() {
  if (Check1->isChecked()) List1->selectAll();
  else List1->clearSelection();
}

void frmRpt空置单元明细表::Command1_Click() {
  // The hourglass from the start of the run, the normal pointer on every way out.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A destructor does the restoring, so the early returns below need no call of their own.
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restoreCursor;
  setPanelText(6, "正在进行统计，请稍候！");
  QStringList codes;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->isSelected()) codes << List1->item(i)->text().section(' ', 0, 0);
  codes = 去重管理处代号(codes);  // an office selected under both its entries counts once
  if (codes.isEmpty()) {
    MsgBox("您没有选择管理项目，无法进行统计！");
    return;
  }
  // The detail headings were not set up, so there are no columns for the result and the run ends
  // without a message.
  if (Grid1->Cols() <= 6) return;
  // The old result goes before the days are checked, so a refused number leaves an empty grid and
  // not rows of an earlier run.
  Grid1->setRows(1);
  // The number of days: a whole number of the 16-bit range, halves to even;
  // anything else stops the run with the conversion's error.
  bool ok = false;
  // An empty field fails to convert and is refused below like any other text; "inf" and "nan" do
  // convert, which is why the finite test is needed as well.
  const double days = Text1->text().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(days)) {
    MsgBox(errorBoxText("%2 %1", 13, "类型不匹配"));
    return;
  }
  // The range is tested on the rounded value: 32767.4 becomes 32767 and passes, 32767.5 becomes
  // 32768 and is refused. By the same rounding 2.5 days count as 2 and 3.5 as 4.
  if (std::nearbyint(days) < -32768 || std::nearbyint(days) > 32767) {
    MsgBox(errorBoxText("%2 %1", 6, "溢出"));
    return;
  }
  const int N = int(std::nearbyint(days));
  try {
    const auto rows = 读取空置单元明细(数据库连接, codes, DTPicker1->date(), N, 单元详细名称);
    // Drawing is off while rows are added; the normal way and the catch block each have to turn it
    // on again, or the grid would stay frozen.
    Grid1->setRedraw(false);
    int n = 0;
    for (const 空置单元行& r : rows) {
      QStringList cells;
      // The six cells under the fixed headings. A vacant unit gets the tick and no date, the
      // others a date and no tick; an unknown area stays blank and is not shown as 0.
      cells << QString::number(++n) << r.Gyd_name << (r.空置() ? "√" : QString())
            << (r.空置() ? QString() : r.合同到期日期.toString("yyyy-MM-dd")) << r.DZ + " " + r.室
            << (r.有面积 ? r.建筑面积.toPlainString() : QString());
      // Holds a value for each detail name, an empty one included, so the cells stay under their
      // headings.
      cells << r.明细;
      Grid1->AddItem(cells);
    }
    widenColumnsToText(*Grid1);
    Grid1->setRedraw(true);
  } catch (...) {
    Grid1->setRedraw(true);
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%2 %1", number, text));
    return;
  }
  setPanelText(6, "统计完成，请核对！");
}

// Exports the grid as it stands, without a new query. If the registry yields no window of the
// expected type, the click has no effect.
void frmRpt空置单元明细表::Command2_Click() {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag = 空置表副标题(DTPicker1->date(), Text1->text());
  w->Config(*Grid1, "空置单元明细表", "空置单元明细表");
  windowRegistry().show(w, OpenHow::Front);
}

void frmRpt空置单元明细表::Command3_Click() { closeWindow(); }
