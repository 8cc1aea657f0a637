/*
 * Supplies the building blocks of the report windows: bound SQL conditions, exact money
 * arithmetic, the office tree, the hand-over to the export dialog and common control rows. Some
 * pieces depend on each other: a sum written by 精确合计 has to be read by 合计值 on the same engine.
 * Both export functions take the frmToExcel dialog from the window registry, fill it and only then
 * show it. The layout helpers create controls and store them through references in the caller's
 * own pointers.
 */
#include "reports/report_common.h"
#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"

namespace reports {

绑定条件 文本列表条件(const QString& column, const QStringList& values) {
  绑定条件 c;
  QStringList marks;
  for (const QString& v : values) {
    marks << "?";
    c.params << v;
  }
  // An empty selection must match no row; leaving the condition out would list everything instead.
  // The column goes into the SQL as text, only the values are bound.
  c.sql = marks.isEmpty() ? QString("1 = 0") : QString("%1 IN (%2)").arg(column, marks.join(", "));
  return c;
}

绑定条件 编号列表条件(const QString& column, const QStringList& ids) {
  绑定条件 c;
  QStringList marks;
  for (const QString& id : ids) {
    bool ok = false;
    const qint64 v = id.trimmed().toLongLong(&ok);
    // " 12 " binds 12 while "x" is skipped; if no id is left, the condition becomes "1 = 0" as for
    // an empty list.
    if (!ok) continue;
    marks << "?";
    c.params << v;
  }
  c.sql = marks.isEmpty() ? QString("1 = 0") : QString("%1 IN (%2)").arg(column, marks.join(", "));
  return c;
}

Money 含税价税额(Money amount, Money ratePercent) {
  // In ten-thousandths: amount × rate ÷ (100 + rate), rounded once to 分 (100
  // raw units) half away from zero.
  const __int128 den = __int128(100) * Money::kScale + ratePercent.raw();
  // The divisor is zero at a rate of -100 percent; the share is then given as 0.
  if (den == 0) return Money();
  // The product of two raw amounts can pass 64 bits, hence the wide type. For 106.00 at 6 percent:
  // 1060000 × 60000 ÷ (1060000 × 100) = 600 分, and × 100 gives raw 60000, which is 6.00.
  const __int128 num = __int128(amount.raw()) * ratePercent.raw();
  return Money::fromWide(Money::roundedQuotient(num, den * 100, Rounding::HalfAwayFromZero) * 100);
}

QString 精确合计(const Database& db, const QString& column) {
  // On SQLite each row is rounded to a whole number of ten-thousandths before summing, so binary
  // fractions cannot add up to an error. The result is scaled: 12.5 comes back as 125000.
  return db.engine() == Engine::SQLite ? "SUM(CAST(ROUND((" + column + ") * 10000) AS INTEGER))" : "SUM(" + column + ")";
}

Money 合计值(const Database& db, const Query& q, const QString& field) {
  if (q.isNull(field)) return Money();
  // The engine test must mirror the one in 精确合计: the SQLite integer is already raw, so 125000 is
  // 12.5, while PostgreSQL returns the amount itself.
  return db.engine() == Engine::SQLite ? Money::fromRaw(q.integer(field)) : q.money(field);
}

void 填充用户楼宇树(QTreeWidget* tree, const Database& db, const QString& 部门编号, const QString& 工号,
                    bool 专项审核权限) {
  property::管理处楼宇树选项 o;
  o.来源 = property::管理处来源::授权列表;
  for (const 管理处信息& office : 读取用户管理处(db, 部门编号, 工号, 专项审核权限)) o.授权管理处 << office.GYD_DH;
  // A tree holds each office's key once, however often the list names it.
  o.授权管理处 = 去重管理处代号(o.授权管理处);
  o.限楼域范围 = true;
  o.楼域范围列表 = property::楼域范围列表(db, 工号);
  tree->setHeaderHidden(true);
  property::填充管理处楼宇树(tree, db, o);
}

void 网格输出到Excel(FlexGrid& grid, const QString& title, const QString& sheet, const QString& subtitle, OpenHow how) {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  // Filled before it is shown: a modal dialog holds the caller until it closes.
  w->Grid1->setRows(2);
  w->Grid1->setCols(2);
  w->Grid1->setCols(grid.Cols());
  for (int c = 0; c < grid.Cols(); ++c) {
    // Row 0 of the dialog's grid takes the heading of each column, row 1 the tick that selects it
    // for output.
    w->Grid1->setTextMatrix(0, c, grid.TextMatrix(0, c));
    w->Grid1->setFixedAlignment(c, grid.FixedAlignment(c));
    w->Grid1->setTextMatrix(1, c, "√");
    w->Grid1->setColWidth(c, grid.ColWidth(c));
  }
  // The dialog gets the address of the caller's grid, not a copy. The grid must stay alive while
  // the dialog uses it, which in a modeless opening is longer than this call.
  w->Grid = &grid;
  w->Text1[1]->setText(title);
  w->Text1[2]->setText(sheet);
  w->Tag = subtitle;
  windowRegistry().show(w, how);
}

void 网格配置输出到Excel(FlexGrid& grid, const QString& title, const QString& sheet, const QString& subtitle,
                         OpenHow how) {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag = subtitle;
  w->Config(grid, sheet, title);
  windowRegistry().show(w, how);
}

qint64 开头数字(const QString& text) {
  int i = 0;
  bool negative = false;
  // Unlike 开头数值, blanks at the start are not passed over: " 15" gives 0, "-3天" gives -3.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  qint64 v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i].unicode() - '0');
    // Stopping here also keeps v from overflowing. Digits after the one that passes the bound are
    // not read, so twelve nines come back as ten.
    if (v > 1000000000LL) break;  // far beyond any count of days or months
  }
  return negative ? -v : v;
}

QLabel* 报表标题(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName("Label5");
  label->setAlignment(Qt::AlignCenter);
  QFont title = label->font();
  title.setPointSize(16);
  title.setBold(true);
  label->setFont(title);
  return label;
}

QVBoxLayout* 添加管理处选择面板(QWidget* parent, QHBoxLayout* row, const QString& 切换文字, int 面板宽度,
                                const 管理处选择控件& c, bool 含定位) {
  // c is const, but its members are references to the window's pointers, so these assignments set
  // the caller's controls.
  c.Picture4 = named<QWidget>(parent, "Picture4");
  auto* strip = new QVBoxLayout(c.Picture4);
  strip->setContentsMargins(0, 0, 0, 0);
  c.Label6 = named<QLabel>(c.Picture4, "Label6", 切换文字);
  c.Label6->setStyleSheet("border: 1px solid gray; padding: 2px;");
  c.Label6->setCursor(Qt::PointingHandCursor);
  strip->addWidget(c.Label6);
  strip->addStretch(1);
  row->addWidget(c.Picture4);

  c.Picture2 = named<QWidget>(parent, "Picture2");
  c.Picture2->setFixedWidth(面板宽度);
  auto* pv = new QVBoxLayout(c.Picture2);
  pv->setContentsMargins(0, 0, 0, 0);
  c.Frame1 = named<QGroupBox>(c.Picture2, "Frame1", "选择管理处");
  pv->addWidget(c.Frame1);
  auto* column = new QVBoxLayout(c.Frame1);
  if (含定位) {
    column->addWidget(named<QLabel>(c.Frame1, "Label1(0)", "项目关键字"));
    auto* locate = new QHBoxLayout;
    c.Text13 = named<QLineEdit>(c.Frame1, "Text13");
    c.Command27 = named<QPushButton>(c.Frame1, "Command27", "定位");
    locate->addWidget(c.Text13, 1);
    locate->addWidget(c.Command27);
    column->addLayout(locate);
  }
  c.Combo1 = named<QComboBox>(c.Frame1, "Combo1");
  column->addWidget(c.Combo1);
  row->addWidget(c.Picture2);
  return column;
}

void 添加日期方式行(QWidget* parent, QGridLayout* grid, const QString& 日期标题, QDateEdit*& DTPicker1,
                    QDateEdit*& DTPicker2, QComboBox*& Combo2) {
  // Only the controls are made here: the caller still has to set the dates and fill Combo2. Rows
  // from 3 on are free for its own controls.
  DTPicker1 = named<QDateEdit>(parent, "DTPicker1");
  DTPicker2 = named<QDateEdit>(parent, "DTPicker2");
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
  }
  grid->addWidget(named<QLabel>(parent, "Label2", 日期标题), 0, 0);
  grid->addWidget(DTPicker1, 0, 1);
  grid->addWidget(named<QLabel>(parent, "Label3", "至"), 1, 0, Qt::AlignRight);
  grid->addWidget(DTPicker2, 1, 1);
  grid->addWidget(named<QLabel>(parent, "Label4", "收款方式"), 2, 0);
  Combo2 = named<QComboBox>(parent, "Combo2");
  grid->addWidget(Combo2, 2, 1);
}

// `count` times: the cell (whole 分) becomes cell + share rounded to the 分,
// half away from zero. While cell + share keeps its sign each step moves the
// cell by the same amount, so the steps are taken a run of them at a time.
Money 逐行累加(Money cell, const Money& share, std::int64_t count) {
  // Rounding after each addition is not the same as rounding the total: 1.00 with a share of 0.006
  // added 5 times gives 1.05, not 1.03. A count of zero or less returns the cell unchanged.
  while (count > 0) {
    const std::int64_t sum = (cell + share).raw();
    const std::int64_t step = (cell + share).rounded(2).raw() - cell.raw();
    // A cell that stands still or moves away from zero keeps its sign, so the whole remaining
    // count is taken at once. Moving towards zero, the run ends where the sign of the sum may
    // change, because half away from zero then rounds the other way. From -0.02 with a share of
    // 0.015 the sum is -50 raw and the step 100, so (50 - 1) / 100 + 1 = 1 step leads to -0.01;
    // the next step is 200 and leads to 0.01.
    std::int64_t steps = count;  // in the same sign for good
    if (sum >= 0 && step < 0)
      steps = std::min(count, sum / -step + 1);
    else if (sum < 0 && step > 0)
      steps = std::min(count, (-sum - 1) / step + 1);
    cell = cell + Money::fromRaw(step).mul(steps);
    count -= steps;
    if (step == 0) break;
  }
  return cell;
}

}  // namespace reports
