// The two reports on the demo data: a month of 商管一部's receipts and the
// scan-to-pay collections of HT2025-0001 (two units).
#include <gtest/gtest.h>

#include "demo/demo_data.h"
#include "reports/invoicing/invoice_detail.h"
#include "reports/invoicing/online_payments.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace reports::invoicing;

namespace {

TEST(InvoicingReportsDemo, TheMonthsInvoiceLinesOfOffice01) {
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  开票条件 c;
  c.管理处 = "01";
  c.终止 = Clock::today();
  c.起始 = c.终止.addMonths(-1);
  for (const char* item : {"01", "02", "03", "06"}) c.收费项目 << item;
  c.票据类型 = {"01", "03", "10", "QLSJ"};
  Query m = t.db().query("SELECT 收款方式 FROM 收款方式列表 ORDER BY ID");
  while (m.next()) c.收款方式 << m.text("收款方式");

  const std::vector<开票明细行> lines = 开票统计(t.db(), c);
  QStringList mine;
  for (const 开票明细行& l : lines)
    if (l.票据号码.contains("6201") || l.票据号码.contains("6202") || l.票据号码.contains("6203") ||
        l.票据号码.contains("6204"))
      mine << l.票据簿编号 + "/" + l.票据号码 + " " + l.收费项目 + " " + l.金额.toString2() + "/" + l.税额.toString2();
  // Books by issue date, then the custom format; voided, refunded,
  // exchanged and unpaid receipts are left out.
  EXPECT_EQ(mine, QStringList({"KP2026-62/00006201 租金 8000.00/660.55", "KP2026-62/00006201 物业管理费 1200.00/67.92",
                               "KP2026-62/00006202 物业管理费 900.00/50.94", "SJ2026-62/00006201 停车费 300.00/0.00",
                               "全电发票(专票)/26330000000000006201 租金 6000.00/495.41",
                               "全电发票(普票)/26330000000000006202 物业管理费 600.00/33.96",
                               "全电发票/26330000000000006203 停车费 200.00/11.32",
                               "QLSJ/00006201 空调费 200.00/11.32"}));
  EXPECT_EQ(lines.back().票据簿编号, "QLSJ");

  c.仅未收款 = true;
  const auto unpaid = 开票统计(t.db(), c);
  ASSERT_EQ(unpaid.size(), 1u);
  EXPECT_EQ(unpaid[0].付款人, "晴廊金桥投资咨询有限公司");
}

TEST(InvoicingReportsDemo, ScanToPayRowsOfAContractWithTwoUnits) {
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  线上收费条件 c;
  c.终止 = Clock::today();
  c.起始 = c.终止.addMonths(-1);
  c.管理处 = {"01", "02"};
  const auto rows = 查询线上收费(t.db(), c);
  ASSERT_EQ(rows.size(), 2u);
  Money total;
  for (const auto& r : rows) {
    EXPECT_TRUE(r.地址.endsWith(" 101室")) << r.地址.toStdString();
    EXPECT_FALSE(r.姓名.isEmpty());
    total += r.缴费金额;
  }
  EXPECT_EQ(total.toString2(), "630.00");
}

}  // namespace
