#include "reports/assessment/assessment_window.h"

#include <QDate>
#include <QPoint>
#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "reports/assessment/collection_assessment.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::assessment;

namespace {

constexpr int px(int twips) { return twips / 15; }

void 报告错误() { MsgBox(currentExceptionText(), vbInformation, 程序名()); }

// The code before the first blank of a list entry ("D01 商管一部").
QString 代号(const QString& entry) { return entry.section(' ', 0, 0); }

}  // namespace

frm考核统计::frm考核统计() : ChildWindow("frm考核统计") {
  setCaption("考核统计");
  QWidget* b = body();
  Label1 = named<QLabel>(b, "Label1", "部门关键字");
  Label1->setGeometry(px(135), px(135), px(900), px(255));
  // The caption shows whole in the screen's font; the keyword box follows.
  Label1->adjustSize();
  const int shift = std::max(0, Label1->x() + Label1->width() + 4 - px(1095));
  Text13 = named<QLineEdit>(b, "Text13");
  Text13->setGeometry(px(1095) + shift, px(75), px(1545), px(375));
  Command27 = named<QPushButton>(b, "Command27", "定位");
  Command27->setGeometry(px(2655) + shift, px(90), px(825), px(345));
  Combo1 = named<QComboBox>(b, "Combo1");
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setGeometry(px(3555) + shift, px(75), px(3390), px(375));

  SSTab1 = named<QTabWidget>(b, "SSTab1");
  SSTab1->setGeometry(px(75), px(510), px(8040), px(4500));
  auto page = [this](const QString& caption, const QString& gridName) {
    auto* p = new QWidget;
    auto* g = named<FlexGrid>(p, gridName);
    g->setGeometry(0, 0, px(7845), px(3945));
    SSTab1->addTab(p, caption);
    // The page moves as the tab lays itself out: the grid keeps its place
    // in the tab control.
    p->installEventFilter(this);
    return g;
  };
  MSFlexGrid2 = page("预收", "MSFlexGrid2");
  MSFlexGrid1 = page("实收", "MSFlexGrid1");

  FlexGrid& m = *MSFlexGrid2;
  QStringList format{"^业户" + QString(11, ' ')};
  for (int i = 0; i < 14; ++i) format << "^预收月份" + QString(5, ' ');
  m.setFormatString(format.join('|'));
  m.setCols(16);
  m.setRows(16);
  m.setFixedRows(2);
  m.setFixedCols(1);
  QPalette white = m.palette();
  white.setColor(QPalette::Base, Qt::white);
  m.setPalette(white);

  FlexGrid& g = *MSFlexGrid1;
  g.setFormatString("^收费类别             |>合计                  |>以前年度             |>年初至当前月          |"
                    ">当前次月至年末         |>以后年度            ");
  g.setRows(2);
  g.setFixedRows(1);
  g.setFixedCols(1);

  Frame1[1] = named<QGroupBox>(b, "Frame1(1)", "收费项目");
  Frame1[1]->setGeometry(px(8130), px(480), px(3045), px(3120));
  Check3 = named<QCheckBox>(Frame1[1], "Check3", "全选");
  Check3->setGeometry(px(2250) - 10, px(15), px(705) + 10, 18);
  Combo2 = named<QListWidget>(Frame1[1], "Combo2");
  Combo2->setSelectionMode(QAbstractItemView::MultiSelection);
  Combo2->setGeometry(px(60), px(285), px(2880), px(2625));

  Picture1 = named<QWidget>(b, "Picture1");
  Picture1->setGeometry(px(8130), px(3645), px(3045), px(1350));
  Frame1[0] = named<QGroupBox>(Picture1, "Frame1(0)", "统计年月范围");
  Frame1[0]->setGeometry(px(105), px(90), px(2820), px(765));
  Text1 = named<QLineEdit>(Frame1[0], "Text1");
  Text1->setGeometry(px(105), px(285), px(2625), px(375));
  Command1 = named<QPushButton>(Picture1, "Command1", "统计");
  Command1->setGeometry(px(45), px(915), px(840), px(345));
  Command2 = named<QPushButton>(Picture1, "Command2", "输出Excel");
  Command2->setGeometry(px(960), px(915), px(1125), px(345));
  Command3 = named<QPushButton>(Picture1, "Command3", "退出");
  Command3->setGeometry(px(2175), px(915), px(780), px(345));

  定位器_ = new property::管理处定位器(Text13, Command27, Combo1);
  定位器_->设置空关键字提示("请输入部门关键字！");
  Text1->installEventFilter(this);

  on(Check3, &QCheckBox::toggled, this, [this](bool t) { t ? Combo2->selectAll() : Combo2->clearSelection(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  resize(px(14775), px(7620));
}

void frm考核统计::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm考核统计::Form_Load() {
  // Sizable, with a maximise button and without a minimise button.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->setWindowFlags((sub->windowFlags() & ~Qt::WindowMinimizeButtonHint) | Qt::WindowMaximizeButtonHint);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  Text13->clear();
  Text1->setText(Clock::today().toString("yyyyMM"));
  SSTab1->setCurrentIndex(0);
  try {
    // One entry per commercial office a current department runs.
    Combo1->clear();
    Query q = 数据库连接.query(
        "SELECT D.职能部门编号, D.职能部门名称 FROM 职能部门new D INNER JOIN 设置管理处 G"
        " ON G.对应部门代号 = D.职能部门编号 WHERE D.终止日期 IS NULL AND G.商用物业 = 1"
        " ORDER BY D.职能部门编号, G.GYD_DH");
    while (q.next()) Combo1->addItem(q.text(0) + " " + q.text(1));
    Combo1->setCurrentIndex(-1);
    Combo2->clear();
    Query items = 数据库连接.query("SELECT DH, XM FROM SetupSFXM ORDER BY DH");
    while (items.next()) Combo2->addItem(items.text("DH") + " " + items.text("XM"));
  } catch (...) {
    报告错误();
  }
  标注矩阵();
  Form_Resize();
}

void frm考核统计::标注矩阵() {
  FlexGrid& m = *MSFlexGrid2;
  const QString year = Text1->text().trimmed().left(4);
  // Figures of another year would stand under the new months.
  if (矩阵年份_ && year != *矩阵年份_) 清空网格单元(m, 2, 1);
  矩阵年份_ = year;
  m.setTextMatrix(0, 0, "业户");
  m.setTextMatrix(1, 0, "业户");
  // One heading over the fourteen figure columns.
  for (int c = 1; c <= 14; ++c) m.setTextMatrix(0, c, "预收月份");
  for (int k = 1; k <= 12; ++k) {
    const QString month = year + QString("%1").arg(k, 2, 10, QChar('0'));
    m.setTextMatrix(1, k, month);
    m.setTextMatrix(k + 2, 0, month);
  }
  m.setTextMatrix(1, 13, "以后年度");
  m.setTextMatrix(1, 14, "合计");
  m.setTextMatrix(2, 0, "以前年度");
  m.setTextMatrix(15, 0, "合计");
  m.setMergeCells(FlexGrid::flexMergeFree);
  m.setMergeRow(0, true);
  m.setMergeCol(0, true);
  m.setColWidth(m.Cols() - 1, 0);
}

void frm考核统计::Text1_LostFocus() { 标注矩阵(); }

void frm考核统计::清空网格单元(FlexGrid& grid, int row, int col) {
  const int rows = grid.Rows();
  for (int r = row; r < rows; ++r)
    for (int c = col; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, QString());
}

void frm考核统计::Command1_Click() {
  // The hourglass from the press to the end of the run, on every way out.
  WaitCursor wait;
  // The department chosen, or typed as its entry reads.
  const int chosen = Combo1->findText(Combo1->currentText(), Qt::MatchExactly);
  if (chosen < 0) {
    MsgBox("请选择考核统计部门！", vbInformation, 程序名());
    return;
  }
  const QString ym = Text1->text().trimmed();
  if (!年月合法(Text1->text())) {
    MsgBox("年月非法", vbInformation, 程序名());
    Text1->setFocus();
    return;
  }
  const QString department = 代号(Combo1->itemText(chosen));
  if (SSTab1->currentIndex() == 0)
    统计矩阵(department, ym);
  else if (SSTab1->currentIndex() == 1)
    统计项目(department, ym);
}

void frm考核统计::统计矩阵(const QString& department, const QString& ym) {
  FlexGrid& m = *MSFlexGrid2;
  考核条件 c{department, ym, {}};
  for (int i = 0; i < Combo2->count(); ++i)
    if (Combo2->item(i)->isSelected()) c.项目代号 << 代号(Combo2->item(i)->text());
  // The figures go first, whatever follows.
  清空网格单元(m, 2, 1);
  if (c.项目代号.isEmpty()) {
    MsgBox("请选择收费项目！", vbInformation, 程序名());
    return;
  }
  // The headings follow the year computed.
  if (!矩阵年份_ || ym.left(4) != *矩阵年份_) 标注矩阵();
  预收矩阵 result;
  try {
    result = 计算预收矩阵(数据库连接, c);
  } catch (...) {
    报告错误();
    return;
  }
  for (int r = 0; r < k矩阵行数; ++r)
    for (int col = 0; col < k矩阵列数; ++col) m.setTextMatrix(r + 2, col + 1, result.文本[size_t(r)][size_t(col)]);
}

void frm考核统计::统计项目(const QString& department, const QString& ym) {
  FlexGrid& g = *MSFlexGrid1;
  考核条件 c{department, ym, {}};
  QStringList names;
  for (int i = 0; i < Combo2->count(); ++i) {
    if (!Combo2->item(i)->isSelected()) continue;
    const QString entry = Combo2->item(i)->text();
    c.项目代号 << 代号(entry);
    names << entry.section(' ', 1);
  }
  // One line per chosen item and the total line, before the figures: a
  // failure leaves them with what was read.
  g.setRows(1);
  if (c.项目代号.isEmpty()) {
    MsgBox("请选择收费项目！", vbInformation, 程序名());
    return;
  }
  const QFontMetrics fm(font());
  for (const QString& name : names + QStringList{"合计"}) {
    // Each line added becomes the current one: the total line ends current.
    g.setRow(g.AddItem({name}));
    // The item's name shows whole.
    const int width = fm.horizontalAdvance(name) * FlexGrid::kTwipsPerPixel + 90;
    if (width > g.ColWidth(0)) g.setColWidth(0, width);
  }
  std::vector<实收行> lines;
  try {
    lines = 计算项目实收(数据库连接, c, names);
  } catch (...) {
    报告错误();
    return;
  }
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t col = 0; col < lines[i].文本.size(); ++col)
      g.setTextMatrix(int(i) + 1, int(col) + 1, lines[i].文本[col]);
}

void frm考核统计::Command2_Click() {
  auto* w = static_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag.clear();
  if (SSTab1->currentIndex() == 0)
    w->Config(*MSFlexGrid2, "预收考核统计", "预收考核统计");
  else
    w->Config(*MSFlexGrid1, "实收考核统计", "实收考核统计");
  windowRegistry().show(w, OpenHow::Front);
}

bool frm考核统计::eventFilter(QObject* o, QEvent* e) {
  if (o == Text1 && e->type() == QEvent::FocusOut) Text1_LostFocus();
  if (e->type() == QEvent::Resize && (o == MSFlexGrid1->parentWidget() || o == MSFlexGrid2->parentWidget()))
    放置网格();
  return ChildWindow::eventFilter(o, e);
}

void frm考核统计::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// The tab takes the window's outer size (frame and caption included) less
// the right-hand column, the top row and the status bar; there the item
// frame grows downwards, 40 twips shorter than the tab less the button panel,
// and the panel follows it 40 twips below. A size that would come out
// negative is skipped.
void frm考核统计::Form_Resize() {
  const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
  const QSize outer = sub ? sub->frameGeometry().size() : frameGeometry().size();
  const int S = statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0;
  const int tabW = outer.width() - Frame1[1]->width() - px(300);
  const int tabH = outer.height() - Combo1->height() - S - px(700);
  if (tabW > 0) SSTab1->resize(tabW, SSTab1->height());
  if (tabH > 0) SSTab1->resize(SSTab1->width(), tabH);
  Frame1[1]->move(SSTab1->x() + SSTab1->width() + px(40), Frame1[1]->y());
  const int frameH = SSTab1->height() - Picture1->height() - px(40);
  if (frameH > 0) Frame1[1]->resize(Frame1[1]->width(), frameH);
  Picture1->move(Frame1[1]->x(), Frame1[1]->y() + Frame1[1]->height() + px(40));
  放置网格();
}

// Both grids 105 twips in and 435 down from the tab control's corner, as wide
// as the tab less 200 twips and as high as it less 560; a size that would
// come out negative is skipped.
void frm考核统计::放置网格() {
  const int w = SSTab1->width() - px(200), h = SSTab1->height() - px(560);
  for (FlexGrid* g : {MSFlexGrid2, MSFlexGrid1}) {
    const QPoint page = g->parentWidget()->mapTo(SSTab1, QPoint(0, 0));
    g->move(std::max(0, px(105) - page.x()), std::max(0, px(435) - page.y()));
    if (w > 0) g->resize(w, g->height());
    if (h > 0) g->resize(g->width(), h);
  }
}
