// The deposit item lines of the deposit receipt window: what an Enter in the
// quantity, unit-price or amount cell of a line works out, and the total of
// the lines. Cells hold text; a cell's value is the number its text begins
// with (0 for none).
#pragma once

#include <QString>
#include <vector>

#include "toolkit/money/money.h"

namespace collection {

// The number cells of one line.
struct 押金金额格 {
  QString 数量, 单价, 金额;
  bool operator==(const 押金金额格&) const = default;
};

// After Enter in the quantity cell: with quantity and unit price both other
// than 0 the amount becomes their product ("#0.00"); true when it did.
bool 数量回车(押金金额格& c);
// After Enter in the unit-price cell: the price written "0.00", the amount
// the written price × quantity ("0.00" for an empty or zero quantity).
void 单价回车(押金金额格& c);
// After Enter in the amount cell: the amount written "0.00"; a zero quantity
// becomes "1"; the unit price the written amount ÷ quantity ("0.00").
// Products and quotients are exact and rounded once, to the two decimals.
void 金额回车(押金金额格& c);

// The sum of the lines' amounts, "0.00", rounded after each line is added
// (an amount stored with more decimals counts as the box rounds it).
QString 押金合计(const std::vector<QString>& 金额);

}  // namespace collection
