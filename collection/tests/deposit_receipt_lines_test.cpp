// Receipt lines of the deposit window: ticks of the same item and amount
// share a line with their months in tick order, unticks cut months out at
// the start, middle or end, and a new line beyond the limit is refused.
#include <gtest/gtest.h>

#include "collection/deposit_receipt_lines.h"

using namespace collection;

namespace {

// The account is 2241 for either item; the item code is 31 for 租赁押金 and 32 for anything else, so
// 装修押金 rows carry 32.
押金勾选行 row(qint64 id, const QString& item, const QString& month, const QString& amount) {
  return {id, item, month, amount, "2241", item == "租赁押金" ? "31" : "32"};
}

// One click on a receivable row: add true ticks it, false unticks it. An untick repeats the item,
// month and amount of the row it takes back.
struct Step {
  qint64 id;
  QString item, month, amount;
  bool add;
};

// The expected lines and total hold after the last step only; states in between are checked just
// by the result each call returns.
struct LineCase {
  const char* name;
  std::vector<Step> steps;
  QStringList lines;  // 项目|摘要|数量|单价|金额|ids
  QString total;
};

// Flattens a line into one text so that a failed comparison shows every field at once. The ids
// keep the order stored in 应收, which is how "2 1" proves that tick order, not id order, is kept.
QString describe(const 押金开票行& l) {
  QStringList ids;
  for (qint64 id : l.应收) ids << QString::number(id);
  return QStringList{l.项目, l.摘要, QString::number(l.数量), l.单价, l.金额.toString2(), ids.join(" ")}.join("|");
}

}  // namespace

TEST(DepositReceiptLines, TicksAndUnticksMergeAndCutMonths) {
  const std::vector<LineCase> cases = {
      {"same item and amount share a line, months in tick order",
       {{1, "租赁押金", "202601", "100.00", true}, {2, "租赁押金", "202602", "100.00", true}},
       {"租赁押金|202601,202602|2|100.00|200.00|1 2"}, "200.00"},
      {"ticked out of month order keeps the tick order",
       {{2, "租赁押金", "202602", "100.00", true}, {1, "租赁押金", "202601", "100.00", true}},
       {"租赁押金|202602,202601|2|100.00|200.00|2 1"}, "200.00"},
      {"untick the first month",
       {{1, "租赁押金", "202601", "100.00", true}, {2, "租赁押金", "202602", "100.00", true},
        {1, "租赁押金", "202601", "100.00", false}},
       {"租赁押金|202602|1|100.00|100.00|2"}, "100.00"},
      {"untick the middle month",
       {{1, "租赁押金", "202601", "100.00", true}, {2, "租赁押金", "202602", "100.00", true},
        {3, "租赁押金", "202603", "100.00", true}, {2, "租赁押金", "202602", "100.00", false}},
       {"租赁押金|202601,202603|2|100.00|200.00|1 3"}, "200.00"},
      {"untick the last month",
       {{1, "租赁押金", "202601", "100.00", true}, {2, "租赁押金", "202602", "100.00", true},
        {3, "租赁押金", "202603", "100.00", true}, {3, "租赁押金", "202603", "100.00", false}},
       {"租赁押金|202601,202602|2|100.00|200.00|1 2"}, "200.00"},
      {"same item, different amounts: two lines",
       {{1, "租赁押金", "202601", "100.00", true}, {2, "租赁押金", "202601", "250.50", true}},
       {"租赁押金|202601|1|100.00|100.00|1", "租赁押金|202601|1|250.50|250.50|2"}, "350.50"},
      {"different items, same amount: two lines",
       {{1, "租赁押金", "202601", "100.00", true}, {2, "装修押金", "202601", "100.00", true}},
       {"租赁押金|202601|1|100.00|100.00|1", "装修押金|202601|1|100.00|100.00|2"}, "200.00"},
      {"unticking the only row of a line deletes it and the others close up",
       {{1, "租赁押金", "202601", "100.00", true}, {2, "装修押金", "202601", "80.00", true},
        {3, "租赁押金", "202601", "90.00", true}, {2, "装修押金", "202601", "80.00", false}},
       {"租赁押金|202601|1|100.00|100.00|1", "租赁押金|202601|1|90.00|90.00|3"}, "190.00"},
      {"unticking everything leaves no line",
       {{1, "租赁押金", "202601", "100.00", true}, {1, "租赁押金", "202601", "100.00", false}}, {}, "0.00"},
      {"untick of a row without a line changes nothing",
       {{1, "租赁押金", "202601", "100.00", true}, {9, "装修押金", "202601", "5.00", false}},
       {"租赁押金|202601|1|100.00|100.00|1"}, "100.00"},
  };
  for (const LineCase& c : cases) {
    std::vector<押金开票行> lines;
    // One list goes through all steps, so each call works on what the earlier ones left. Every
    // step must return 已完成, even the untick of row 9, which no line holds. The limit of 4 plays no
    // part here, since no case has more than three lines at once.
    for (const Step& s : c.steps)
      EXPECT_EQ(押金票据明细(lines, row(s.id, s.item, s.month, s.amount), s.add, 4), 明细结果::已完成) << c.name;
    QStringList got;
    for (const 押金开票行& l : lines) got << describe(l);
    EXPECT_EQ(got, c.lines) << c.name;
    EXPECT_EQ(票据合计(lines).toString2(), c.total) << c.name;
  }
}

TEST(DepositReceiptLines, ANewLineBeyondTheLimitIsRefusedButMergingNeverIs) {
  struct Limit {
    bool 税控, 无需打印;
    int expected;
  };
  // A limit of 0 means no limit: it comes back whenever nothing is printed, whatever 税控 says.
  // Otherwise it is 3 with 税控 and 4 without.
  for (const Limit& l : {Limit{true, false, 3}, Limit{false, false, 4}, Limit{true, true, 0}, Limit{false, true, 0}}) {
    const int limit = 押金票据行数上限(l.税控, l.无需打印);
    EXPECT_EQ(limit, l.expected);
    std::vector<押金开票行> lines;
    for (int i = 0; i < 6; ++i) {
      // The amounts run from 100.00 to 105.00, so no tick can merge and each asks for a line of
      // its own. With a limit of 3, i = 0, 1 and 2 are accepted and 3, 4 and 5 are refused.
      const 明细结果 r = 押金票据明细(lines, row(i + 1, "租赁押金", "202601", QString::number(100 + i) + ".00"), true, limit);
      EXPECT_EQ(r, limit > 0 && i >= limit ? 明细结果::行数已满 : 明细结果::已完成) << i;
    }
    // A refused tick must not leave a line behind, so the list stops exactly at the limit; without
    // one all 6 stand.
    EXPECT_EQ(int(lines.size()), limit > 0 ? limit : 6);
    // A further month of an existing line merges even when the lines are full.
    EXPECT_EQ(押金票据明细(lines, row(20, "租赁押金", "202602", "100.00"), true, limit), 明细结果::已完成);
    EXPECT_EQ(lines[0].摘要, "202601,202602");
  }
  // The figures in these texts repeat the limits 3 and 4 expected above; a changed limit needs
  // both changed.
  EXPECT_EQ(行数已满提示(true), "税控发票只能输入3个收费项目");
  EXPECT_EQ(行数已满提示(false), "只能输入4个收费项目");
}

TEST(DepositReceiptLines, AMonthIsCutWithItsComma) {
  EXPECT_EQ(摘要去除年月("202601", "202601"), "");
  EXPECT_EQ(摘要去除年月("202601,202602,202603", "202601"), "202602,202603");
  // Exactly one comma goes with a middle month; taking none would leave "202601,,202603".
  EXPECT_EQ(摘要去除年月("202601,202602,202603", "202602"), "202601,202603");
  // The last month has no comma after it, so the one before it goes.
  EXPECT_EQ(摘要去除年月("202601,202602,202603", "202603"), "202601,202602");
  // Only the first occurrence goes.
  EXPECT_EQ(摘要去除年月("202601,202601", "202601"), "202601");
  // A month that does not occur leaves the text as it was.
  EXPECT_EQ(摘要去除年月("202601", "202612"), "202601");
}
