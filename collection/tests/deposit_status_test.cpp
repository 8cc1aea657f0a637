// 收款情况查询: a contract's deposits and those of the contracts it renewed,
// settled and adjusted rows left out, coloured by due and collected, sorted by
// month or item, exchange information of the paying receipt.
#include "collection/deposit_status.h"
#include "collection/tests/deposit_fixture.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/clock/clock.h"

using namespace collection;
using deposit_fixture::DepositFixture;

namespace {

class DepositStatus : public DepositFixture {
 protected:
  // Counts from the clock's day. QDate::addMonths falls back to the last day of a shorter month,
  // so -1 from 2027-03-31 gives 202702.
  QString month(int offset) { return Clock::today().addMonths(offset).toString("yyyyMM"); }
  // Marks one row collected and names the receipt by number and book; a row never passed here
  // keeps counting as unpaid.
  void pay(qint64 id, const QString& number) {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-02-03 00:00:00', 收款方式 = '现金', 收款人 = '张明', 发票号码 = ?, "
                "票据入库单编号 = 'YJ1' WHERE ZJ_ID = ?",
                {number, id});
  }
  // Column 0, the row number, is included, so callers cut it off with mid(1, ...).
  static QStringList rowTexts(FlexGrid* g, int r) {
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
    return out;
  }
};

}  // namespace

TEST_F(DepositStatus, ListsDepositsWithStateAndExchangeAndLeavesOutSettledRows) {
  const qint64 a = deposit("HT1", "31", "202601", "1000.00");
  // Entered second but due a month earlier, so sorting by month has to bring it to the front.
  deposit("HT1", "32", "202512", "300.50");
  const qint64 settled = deposit("HT1", "31", "202602", "5.00");
  const qint64 adjusted = deposit("HT1", "31", "202603", "6.00");
  deposit("HT1", "01", "202601", "7.00");  // rent, no deposit
  t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2026-01-01 00:00:00' WHERE ZJ_ID = ?", {settled});
  t.db().exec("UPDATE WYZJ SET ZJ_TZRQ = '2026-01-01 00:00:00' WHERE ZJ_ID = ?", {adjusted});
  pay(a, "0001");
  // The exchange text is made from the 票据 row of the paying receipt, found by what pay() wrote,
  // and not from the deposit row.
  t.db().exec("UPDATE 票据 SET 内换日期 = '2026-02-09 00:00:00', 内换票据编号 = 'FP88' WHERE 票据编号 = '0001'");
  const auto rows = 读取押金收款情况(t.db(), "HT1", {}, true);
  ASSERT_EQ(rows.size(), 2u);
  // An uncollected row has an empty state, and amounts lose their trailing zeros: 300.50 reads
  // 300.5.
  EXPECT_EQ(rows[0].列(), (QStringList{"", "装修押金", "202512", "300.5", "", "", "", "", "", ""}));
  EXPECT_EQ(rows[1].列(), (QStringList{"已收", "租赁押金", "202601", "1000", "2026-02-03", "现金", "张明", "0001", "YJ1",
                                        "换票日期：2026/02/09 发票号码：FP88"}));
  // One of the two exchange values alone shows nothing.
  t.db().exec("UPDATE 票据 SET 内换票据编号 = NULL WHERE 票据编号 = '0001'");
  EXPECT_EQ(读取押金收款情况(t.db(), "HT1", {}, true)[1].换票信息, "");
  // By item, then month.
  const auto byItem = 读取押金收款情况(t.db(), "HT1", {}, false);
  // Item 31 comes before 32 here although its month, 202601, is later than 202512.
  EXPECT_EQ(byItem[0].项目, "租赁押金");
}

TEST_F(DepositStatus, ARenewalChainAddsItsRowsAndEqualRowsShowOnce) {
  deposit("HT1", "31", "202601", "1000.00");
  deposit("HT1", "31", "202601", "1000.00");  // the same twice in HT1
  deposit("HT0", "31", "202601", "1000.00");
  deposit("HT0", "32", "202509", "200.00");
  EXPECT_EQ(读取押金收款情况(t.db(), "HT1", {}, true).size(), 2u);  // no chain: every row
  // Four rows go in. The three equal ones, two of HT1 and one of HT0, become one, which leaves
  // 202509 and 202601.
  const auto rows = 读取押金收款情况(t.db(), "HT1", {"HT0"}, true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].应收年月, "202509");
  EXPECT_EQ(rows[1].应收年月, "202601");
}

// The four deposits cover each pairing of due or not yet due with collected or not; the dates are
// relative to today because the colour depends on it.
TEST_F(DepositStatus, TheWindowColoursRowsByDueAndCollected) {
  const qint64 paidDue = deposit("HT1", "31", month(0), "10.00");
  deposit("HT1", "31", month(-1), "20.00");
  const qint64 paidLater = deposit("HT1", "31", month(1), "30.00");
  deposit("HT1", "31", month(2), "40.00");
  pay(paidDue, "0001");
  pay(paidLater, "0002");
  frm押金处理* w = open();
  MsgBoxScript boxes;
  boxes.expect("尚未选择客户,请选择客户!", vbOK, "提示");
  w->Command20_Click();
  EXPECT_FALSE(w->Frame8->isVisibleTo(w));
  w = openContract();
  w->Command20_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Frame8->isVisibleTo(w));
  FlexGrid* g = w->MSFlexGrid3;
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(g->Cols(), 12);
  // By month the rows are overdue and unpaid, due and paid, paid ahead of time, and neither due
  // nor paid.
  const QColor expected[] = {QColor(255, 192, 192), QColor(255, 224, 192), QColor(192, 255, 255), QColor(255, 255, 255)};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(g->TextMatrix(r, 0), QString::number(r));
    // Row 1 is last month: r - 2 = -1. Row 4 is two months ahead.
    EXPECT_EQ(g->TextMatrix(r, 3), month(r - 2));
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(g->CellBackColor(r, c), expected[r - 1]) << r << "," << c;
  }
  EXPECT_EQ(rowTexts(g, 2).mid(1, 4), (QStringList{"已收", "租赁押金", month(0), "10"}));
  // Another contract choice closes the panel.
  w->Command19_Click();
  // The status panel belongs to the contract shown, so it must not stay open over the choice of
  // another one.
  EXPECT_FALSE(w->Frame8->isVisibleTo(w));
  EXPECT_TRUE(w->Frame3->isVisibleTo(w));
}
