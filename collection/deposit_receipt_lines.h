// The receipt lines of the deposit window: ticked deposit rows of one charge
// item and one amount share a line whose 摘要 lists their months in the
// order they were ticked; unticking takes a month out again. Plain values,
// so the window only shows them.
#pragma once

#include <QString>
#include <vector>

#include "toolkit/money/money.h"

namespace collection {

// A deposit row as the deposit grid shows it.
struct 押金勾选行 {
  qint64 ZJ_ID = 0;
  QString 项目;       // the item text as the grid shows it
  QString 应收年月;   // "YYYYMM"
  QString 金额文本;   // the amount as the grid shows it ("#0.00")
  QString 对应科目;
  QString 项目代号;
};

// One receipt line.
struct 押金开票行 {
  QString 项目, 摘要, 单位;
  int 数量 = 0;
  QString 单价;  // the amount text of its rows
  Money 金额;
  QString 对应科目, 项目代号;
  std::vector<qint64> 应收;  // the rows on the line, in tick order
};

enum class 明细结果 { 已完成, 行数已满 };

// The most lines a printed receipt takes: 3 on a tax-control invoice, 4 on
// any other; 0 (no limit) when the receipt is recorded without printing.
int 押金票据行数上限(bool 税控, bool 无需打印);

// The text refusing a further line under that limit.
QString 行数已满提示(bool 税控);

// Adds the row to its line (add) or takes it out. A row of a new item or
// amount opens a line unless `上限` lines (0: no limit) are there already;
// merging into a line is never refused. Taking out a row whose line is gone
// leaves the lines as they are.
明细结果 押金票据明细(std::vector<押金开票行>& 行, const 押金勾选行& row, bool add, int 上限);

// The month cut out of a comma-separated 摘要 at its first occurrence, with
// the comma that joined it; the rest keeps its order.
QString 摘要去除年月(const QString& 摘要, const QString& 年月);

// The sum of the lines' amounts.
Money 票据合计(const std::vector<押金开票行>& 行);

}  // namespace collection
