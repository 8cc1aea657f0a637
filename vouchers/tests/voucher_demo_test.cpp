// The demo's vouchers: 商管一部's receipts on every road up to today, a fee
// method without a stored rate, and this month's advance-paid rows.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "vouchers/voucher_book.h"
#include "toolkit/clock/clock.h"

using namespace vouchers;

TEST(VoucherDemo, EveryRoadIsThereToBook) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  收入凭证输入 in;
  in.部门编号 = "D01";
  in.截止日期 = Clock::today();
  for (const 收款方式项& m : 读取收款方式(db))
    if (!m.手续费) in.收款方式 << m.名称;
  const 收入凭证草稿 v = 生成收入凭证(db, in);
  QStringList listed, withBook;
  for (const 附件行& a : v.附件) {
    listed << a.票据;
    withBook << a.票据簿 + "/" + a.票据;
  }
  for (const QString n : {"00000001", "00000002", "00000003(退票)", "00000004(换票)", "00000005(预开)", "00000001-00000003"})
    EXPECT_TRUE(listed.contains(n)) << n.toStdString() << " in " << listed.join(", ").toStdString();
  EXPECT_FALSE(withBook.contains("SJ2026-V1/00000006"));  // voided
  // Booked whole on I…000901 (collection and VAT): on no second voucher.
  EXPECT_FALSE(withBook.contains("SJ2026-58/00000001")) << withBook.join(", ").toStdString();
  QStringList lines;
  for (const auto& p : v.页)
    for (const auto& l : p) lines << l.摘要;
  EXPECT_TRUE(lines.contains("收当年租金"));
  EXPECT_TRUE(lines.contains("收历年租金"));
  EXPECT_TRUE(lines.contains("增值税额"));
  // The e-invoice paid by card, with a typed fee.
  收入凭证输入 card = in;
  card.收款方式 = QStringList{"POS刷卡"};
  card.计手续费 = true;
  card.方式名称 = "POS刷卡";
  card.手续费科目代号 = "6603";
  card.手续费 = Money::fromInt(15);
  card.按金额 = true;
  const 收入凭证草稿 c = 生成收入凭证(db, card);
  // The card-paid e-invoice, and the pre-issued invoices whose VAT comes
  // with whichever method is chosen; nothing else.
  QStringList attached;
  for (const 附件行& a : c.附件) {
    attached << a.票据簿 + "/" + a.票据;
    EXPECT_TRUE(a.票据簿 == "全电发票(普票)" || a.票据.endsWith("(预开)")) << a.票据.toStdString();
  }
  EXPECT_EQ(attached.filter("全电发票(普票)/").size(), 1) << attached.join(", ").toStdString();
  EXPECT_TRUE(attached.contains("SJ2026-V1/00000005(预开)")) << attached.join(", ").toStdString();
  EXPECT_EQ(c.页.back().back().摘要, "POS刷卡手续费");
  EXPECT_EQ(c.页.back().back().贷方->toString2(), "-15.00");
  // With the output-VAT accounts in the chart and every receipt line naming
  // its tax account, the VAT of the pre-issued invoices is credited too;
  // not that of the one exchanged for another receipt (SG2026-01/00000002,
  // 4.53), whose VAT the new receipt carries.
  EXPECT_FALSE(attached.contains("SG2026-01/00000002(换票)(预开)")) << attached.join(", ").toStdString();
  EXPECT_EQ(c.合计.toString2(), "11237.84");
  // This month's advance-paid rows move into income.
  const 转帐凭证草稿 tr = 生成转帐凭证(db, "D01", Clock::today());
  QStringList summaries;
  for (const auto& p : tr.页)
    for (const auto& l : p) summaries << l.摘要;
  EXPECT_TRUE(summaries.contains("收入物业管理费")) << summaries.join(", ").toStdString();
  EXPECT_TRUE(summaries.contains("历年预收租金款")) << summaries.join(", ").toStdString();
  EXPECT_GE(tr.合计, Money::parseOrZero("11356.25"));
}
