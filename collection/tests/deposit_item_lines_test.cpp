// What Enter in the quantity, unit-price and amount cells of a deposit item
// line works out, and the lines' total.
#include <gtest/gtest.h>

#include "collection/deposit_item_lines.h"

using namespace collection;

TEST(DepositItemLines, EnterWorksOutAmountOrUnitPrice) {
  enum Cell { 数量, 单价, 金额 };
  struct Case {
    const char* name;
    押金金额格 before;
    Cell cell;
    押金金额格 after;
  };
  const Case cases[] = {
      {"amount with empty quantity", {"", "", "100"}, 金额, {"1", "100.00", "100.00"}},
      {"amount over a quantity of 3", {"3", "", "100"}, 金额, {"3", "33.33", "100.00"}},
      {"price times quantity", {"2", "12.5", ""}, 单价, {"2", "12.50", "25.00"}},
      {"price with empty quantity", {"", "12.5", "7.00"}, 单价, {"", "12.50", "0.00"}},
      {"quantity after the price", {"2", "12.50", ""}, 数量, {"2", "12.50", "25.00"}},
      {"quantity without a price leaves the amount", {"2", "", "9.00"}, 数量, {"2", "", "9.00"}},
      {"text that is no number counts 0", {"abc", "", "50元"}, 金额, {"1", "50.00", "50.00"}},
      {"a negative amount is kept", {"", "", "-20"}, 金额, {"1", "-20.00", "-20.00"}},
      {"a third of five cents rounds to two", {"3", "", "0.05"}, 金额, {"3", "0.02", "0.05"}},
      // Rounded once, to two decimals: 5000 ÷ 101 = 49.50495…, 0.99 × 0.005 = 0.00495.
      {"a quotient just under a half cent", {"101", "", "5000"}, 金额, {"101", "49.50", "5000.00"}},
      {"a product just under a half cent", {"0.005", "0.99", ""}, 数量, {"0.005", "0.99", "0.00"}},
      {"a quantity of five decimals is not read as 0", {"0.00004", "", "1"}, 金额, {"0.00004", "25000.00", "1.00"}},
      // Each step works with the cell as the step before wrote it.
      {"the amount from the written price", {"2", "12.345", ""}, 单价, {"2", "12.35", "24.70"}},
      {"the price from the written amount", {"2", "", "99.005"}, 金额, {"2", "49.51", "99.01"}},
  };
  for (const Case& c : cases) {
    押金金额格 cell = c.before;
    if (c.cell == 数量) 数量回车(cell);
    else if (c.cell == 单价) 单价回车(cell);
    else 金额回车(cell);
    EXPECT_EQ(cell, c.after) << c.name << ": " << cell.数量.toStdString() << "|" << cell.单价.toStdString() << "|"
                             << cell.金额.toStdString();
  }
}

TEST(DepositItemLines, TheTotalCountsEveryLine) {
  EXPECT_EQ(押金合计({"100.00", "", "-20.00", "0.50"}), "80.50");
  EXPECT_EQ(押金合计({"", "", "", ""}), "0.00");
  // Each line is added to the total as shown, two decimals, before the next:
  // 1.00, then 2.004 shown 2.00, then 3.004 shown 3.00 (not 3.008, 3.01).
  EXPECT_EQ(押金合计({"1.00", "1.004", "1.004", ""}), "3.00");
  EXPECT_EQ(押金合计({"0.005", "0.005", "", ""}), "0.02");
}
