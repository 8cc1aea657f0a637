// Pieces the report windows of this folder share: bound value lists, the VAT
// share of a tax-inclusive amount, the office-and-building tree of a user's
// scope, and handing a grid to the Excel export dialog with every column
// offered.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "toolkit/money/money.h"
#include "toolkit/ui/window_registry.h"

class Database;
class Query;
class FlexGrid;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QTreeWidget;
class QWidget;

namespace reports {

// "<column> IN (?, ?, …)" with each value bound; no values give "1 = 0".
struct 绑定条件 {
  QString sql;
  QVariantList params;
};
绑定条件 文本列表条件(const QString& column, const QStringList& values);
// The same for whole-number ids (building ids); texts that are not whole
// numbers are left out.
绑定条件 编号列表条件(const QString& column, const QStringList& ids);

// The VAT share of a tax-inclusive amount at a rate in percent:
// amount × rate ÷ (100 + rate), rounded to 分 half away from zero.
Money 含税价税额(Money amount, Money ratePercent);

// An exact SUM of a money column or expression, for a sum that can pass the
// bound of a database sum (database.h): on SQLite the whole ten-thousandths
// summed as integers, on PostgreSQL the NUMERIC sum. Read it with 合计值.
QString 精确合计(const Database& db, const QString& column);
// The value of a 精确合计 field (null as zero).
Money 合计值(const Database& db, const Query& q, const QString& field);

// Fills the tree with the offices the user works for (the department's and,
// without the special-audit right, the granted ones, each office once) and
// under each the buildings of the user's building scope. An empty scope
// gives offices without buildings.
void 填充用户楼宇树(QTreeWidget* tree, const Database& db, const QString& 部门编号, const QString& 工号,
                    bool 专项审核权限);

// Opens the export dialog for `grid` with every column offered ticked, the
// headings, alignments and widths of the grid, the title, the sheet name and
// the subtitle; in front of the caller (modeless) or, with OpenHow::Modal,
// modally: the caller waits until the dialog is closed.
void 网格输出到Excel(FlexGrid& grid, const QString& title, const QString& sheet, const QString& subtitle,
                     OpenHow how = OpenHow::Front);
// The same through the dialog's own Config: the columns offered ticked,
// their widths fitted to the headings, and a column without a heading
// hidden and left unticked.
void 网格配置输出到Excel(FlexGrid& grid, const QString& title, const QString& sheet, const QString& subtitle,
                         OpenHow how = OpenHow::Front);

// The leading number of a text ("15天" gives 15, "abc" gives 0); only
// ASCII digits after an optional sign count.
qint64 开头数字(const QString& text);

// The report's centred bold title (Label5) above its grid.
QLabel* 报表标题(QWidget* parent, const QString& text);

// The left side of the one-office report windows: the strip Picture4 with
// the toggle label Label6, and the selection panel Picture2 holding the frame
// Frame1 "选择管理处" with "项目关键字", the keyword box Text13, the locate
// button Command27 "定位" and the office list Combo1 (without `含定位` the
// keyword box and the button are left out, and Text13 and Command27 are not
// set). Both are added to `row`; the window adds its own controls to the
// frame's column, which is returned.
struct 管理处选择控件 {
  QWidget *&Picture4, *&Picture2;
  QLabel*& Label6;
  QGroupBox*& Frame1;
  QLineEdit*& Text13;
  QPushButton*& Command27;
  QComboBox*& Combo1;
};
QVBoxLayout* 添加管理处选择面板(QWidget* parent, QHBoxLayout* row, const QString& 切换文字, int 面板宽度,
                                const 管理处选择控件& 控件, bool 含定位 = true);

// Rows 0 to 2 of a statistics panel: the date caption (Label2) with
// DTPicker1, "至" (Label3) with DTPicker2, both "yyyy-MM-dd" with a calendar,
// and "收款方式" (Label4) with Combo2.
void 添加日期方式行(QWidget* parent, QGridLayout* grid, const QString& 日期标题, QDateEdit*& DTPicker1,
                    QDateEdit*& DTPicker2, QComboBox*& Combo2);

// `count` additions of `share` to a cell in whole 分, the cell rounded to the
// 分 (half away from zero) after each, as a report whose cells are its
// accumulators adds alike rows one at a time.
Money 逐行累加(Money cell, const Money& share, std::int64_t count);

}  // namespace reports
