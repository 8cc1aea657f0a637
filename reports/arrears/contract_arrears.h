// Arrears and collections per lease contract and charge item: the receivable
// rows of the contracts with a unit in the chosen buildings, for one cut-off
// month (arrears: that month and before; collections: the months after it)
// or a month range, against a collection cut-off date counted in whole days
// (a payment at any hour of that day is a payment by that day). A row settled
// in its own billing month or earlier never counts; a refund does not undo a
// collection.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class FlexGrid;
class QColor;
class QWidget;

namespace reports::arrears {

enum class 欠收类别 { 欠费, 收费 };

struct 欠收条件 {
  bool 范围 = false;  // false: the single cut-off month
  QString 截止年月, 起始年月, 终止年月;  // "YYYYMM"; 截止年月 may be empty
  QDate 收款截止日期;  // null: no collection date
  std::vector<qint64> 楼号;  // building ids (楼表.L_ID)
  QStringList 收费项目;      // item codes
  bool 履行中 = false, 已中止 = false;  // neither: every contract state
};

// A month text as "YYYYMM": its first four characters (a year, ASCII digits)
// and its last two (a month), so "YYYYMM", "YYYY-MM" and "YYYY/MM" alike; an
// empty optional for anything else, the empty text included.
std::optional<QString> 规范年月(const QString& text);
// "YYYY-MM-DD", "YYYY/MM/DD" or "YYYYMMDD" (month and day may have one
// digit with a separator) as a date; an empty optional otherwise.
std::optional<QDate> 解析日期(const QString& text);

// The texts of the window as typed; the check and the values a run uses.
struct 欠收输入 {
  bool 范围 = false;
  QString Text1, Text2, Text3, Text4;
  std::vector<qint64> 楼号;
  QStringList 收费项目;
  bool 履行中 = false, 已中止 = false;
};
struct 欠收检查 {
  bool ok = false;
  QString 提示, 标题;
  int 按钮 = 0;          // MsgBox buttons and icon
  QString 焦点;          // object name of the box to focus; empty: leave the focus
  欠收条件 条件;         // when ok: the normalised values
};
// Checks the month boxes of both modes (the cut-off month and the collection
// date may be empty; the range months may not), then the range order, the
// buildings and the items. `程序名` titles the item message.
欠收检查 检查欠收输入(const 欠收输入& in, const QString& 程序名);

struct 欠收汇总行 {
  QString 合同编号, 对方单位, 座落, 面积, XM, DH, 最小年月, 最大年月;
  int 月份数 = 0;
  Money 金额;
  bool 金额为空 = false;  // no row of the line has an amount
};
// One line per contract and item, ordered by contract number, location,
// customer, item name.
std::vector<欠收汇总行> 欠收汇总(const Database& db, 欠收类别 kind, const 欠收条件& c);

struct 欠收明细行 {
  QString 合同编号, 对方单位, 座落, XM, ZJ_CNY;
  std::optional<Money> 金额;  // empty for a row without an amount
  QDate 收款日期;
};
// The rows behind one line of 欠收汇总 (the same conditions, one contract and
// one item), in billing-month order.
std::vector<欠收明细行> 欠收明细(const Database& db, 欠收类别 kind, const 欠收条件& c, const QString& 合同编号,
                              const QString& 项目);

// Grid fills. The summary: one line per row and a "合计" line (the sum of the
// shown amounts) when there is at least one; column 9 "明细" in blue, column
// 10 the item code at width 0. Widths only grow.
void 填充欠收汇总网格(FlexGrid& grid, const std::vector<欠收汇总行>& rows);
// The detail: one line per row and a "合计：" line when there is one; the
// eighth column (collection date) only when the grid has it.
void 填充欠收明细网格(FlexGrid& grid, const std::vector<欠收明细行>& rows);
// The subtotal view of a filled summary grid: its result rows (the run's own
// total row left out) with a "小计" row after each contract and a "合计" row
// over all of them (only when there is a result row), numbered 1, 2, 3 … in
// column 0. Widths fit the texts as measured in the font of `测量窗口`.
void 构建小计网格(const FlexGrid& source, FlexGrid& view, const QWidget& 测量窗口);

}  // namespace reports::arrears
