// The income voucher: which receipts it takes by which road, its lines,
// attachment rows and stamps, its pages and fee, and its save.
#include <mutex>

#include "tests/support/books_check.h"
#include "tests/support/concurrent.h"
#include "vouchers/tests/voucher_fixture.h"

using namespace vouchers;

// The year decides first, then the month. Against a cut-off in 2024-03, 202312 is of an earlier
// year, 202401 up to and including 202403 is current, 202404 to 202412 is received ahead within
// the year, and a later year, 202612 as well as 202501, is 预收明年.
TEST(ReceiptMonthNature, AroundTheCutOffMonth) {
  const QDate cut(2024, 3, 15);
  const std::vector<std::pair<QString, QString>> cases{
      {"202312", "收历年"},   {"202001", "收历年"},   {"202401", "收当年"}, {"202403", "收当年"},
      {"202404", "预收当年"}, {"202412", "预收当年"}, {"202501", "预收明年"}, {"202612", "预收明年"}};
  for (const auto& [month, nature] : cases) EXPECT_EQ(收款年月性质(month, cut), nature) << month.toStdString();
  // January as the cut-off month: December before it is an earlier year.
  EXPECT_EQ(收款年月性质("202312", QDate(2024, 1, 31)), "收历年");
  // The cut-off's own month still counts as current, so with January as the cut-off the current
  // range is that one month and 202402 is already an advance.
  EXPECT_EQ(收款年月性质("202401", QDate(2024, 1, 31)), "收当年");
  EXPECT_EQ(收款年月性质("202402", QDate(2024, 1, 31)), "预收当年");
}

namespace {

// One receipt with everything the build and the save should make of it. Amounts are kept as
// two-decimal text, so a comparison also fixes the number of decimals and the sign.
struct RoadCase {
  const char* name;
  VoucherFixture::R r;
  // The key joins the summary and the account code, so the same summary on two accounts would
  // stand as two entries.
  std::map<QString, QString> lines;  // 摘要@科目 -> credit
  QString number, book, amount, tax, income;  // attachment row; empty number: no row
  std::set<QString> stamps;  // roads stamped with the new number
};

// The tables that carry a 凭证ID or a 票据ID are emptied before the ones they point at, so no detail
// row is left without its owner on the way.
class Roads : public VoucherFixture {
 protected:
  // No voucher and no receipt: each case of a table starts from here.
  void emptyVouchersAndReceipts() {
    for (const char* t : {"收入凭证明细", "收入凭证附件清单", "收入凭证", "票据开票数据", "票据"})
      db.exec(QString("DELETE FROM ") + t);
  }
};

}  // namespace

TEST_F(Roads, EachRoadGivesLinesAttachmentAndStamps) {
  // Every case sets only what makes it special and takes the rest from the fixture's R. That rest
  // comes to 1060.00 with 60.00 VAT inside it, on book B1, which is why a plain collection gives
  // 1000.00 and 60.00.
  auto r = [](const QString& no) {
    R x;
    x.no = no;
    return x;
  };
  std::vector<RoadCase> cases;
  {
    R x = r("0001");
    // Neither stamp is set and both dates lie before the cut-off, so this voucher takes the
    // collection and the VAT together and stamps both roads.
    x.issued = x.collected = "2024-03-10";
    cases.push_back({"collected", x, {{"场地费@6051", "1000.00"}, {"增值税额@2221", "60.00"}}, "0001", "B1", "1060.00",
                     "60.00", "1000.00", {"收款", "税额"}});
  }
  {
    R x = r("0002");
    x.issued = x.collected = "2024-02-10";
    // The earlier stamps keep the collection and the VAT from being taken a second time, so only
    // the refund is left. Its lines are negative, while the attachment row shows a positive
    // 1000.00: the 1060.00 less the 60.00 VAT that is already booked.
    x.collectStamp = x.taxStamp = "I202402000001";
    x.refunded = "2024-03-12";
    cases.push_back({"refunded", x, {{"场地费@6051", "-1000.00"}, {"增值税额@2221", "-60.00"}}, "0002(退票)", "B1",
                     "1000.00", "0.00", "1000.00", {"退票"}});
  }
  {
    R x = r("0003");
    x.issued = x.collected = "2024-03-10";
    // The lines cancel to 0.00 but stay in the draft, and the attachment row keeps the full
    // 1060.00. All three roads need the stamp, or a later build would take up the one left open.
    x.refunded = "2024-03-11";
    // Collected and refunded before the cut-off: each counted once, net nil.
    cases.push_back({"collected and refunded", x, {{"场地费@6051", "0.00"}, {"增值税额@2221", "0.00"}}, "0003(退票)", "B1",
                     "1060.00", "60.00", "1000.00", {"收款", "税额", "退票"}});
  }
  {
    R x = r("0004");
    x.issued = x.collected = "2024-02-10";
    // As with the refund, only the last road is open, but an exchange lists its row negated and
    // with the VAT in it: -1060.00 and -60.00, where the refund lists 1000.00 and 0.00.
    x.collectStamp = x.taxStamp = "I202402000001";
    x.exchanged = "2024-03-12";
    cases.push_back({"exchanged with collection voucher", x, {{"场地费@6051", "-1000.00"}, {"增值税额@2221", "-60.00"}},
                     "0004(换票)", "B1", "-1060.00", "-60.00", "-1000.00", {"内换"}});
  }
  {
    R x = r("0005");
    x.issued = x.collected = "2024-03-10";
    // With no earlier stamp, the collection and its reversal by the exchange fall on one voucher.
    // The attachment row nets to 0.00 here, unlike the receipt collected and refunded on one
    // voucher, which still lists 1060.00.
    x.exchanged = "2024-03-12";
    cases.push_back({"exchanged without collection voucher", x, {{"场地费@6051", "0.00"}, {"增值税额@2221", "0.00"}},
                     "0005(换票)", "B1", "0.00", "0.00", "0.00", {"收款", "税额", "内换"}});
  }
  {
    R x = r("0006");
    x.issued = "2024-03-05";
    // No money has come in yet, so the VAT is all there is to book: the row lists 60.00 as amount
    // and as tax, which leaves an income of 0.00, and the number carries the mark (预开).
    x.preIssued = true;
    x.method = "POS";  // not a chosen method: a pre-issued invoice's VAT is booked anyway
    cases.push_back({"pre-issued", x, {{"增值税额@2221", "60.00"}}, "0006(预开)", "B1", "60.00", "60.00", "0.00", {"税额"}});
  }
  {
    R x = r("0007");
    x.issued = "2024-02-05";
    x.preIssued = true;
    // The VAT went on the earlier voucher when the invoice was issued. The collection therefore
    // brings 1060.00 − 60.00 = 1000.00, no VAT line and no second VAT stamp, and the number has
    // lost its (预开) mark.
    x.taxStamp = "I202402000001";
    x.collected = "2024-03-10";
    cases.push_back({"pre-issued then collected", x, {{"场地费@6051", "1000.00"}}, "0007", "B1", "1000.00", "0.00",
                     "1000.00", {"收款"}});
  }
  {
    R x = r("0016");
    x.issued = x.collected = "2024-03-10";
    x.collectStamp = "I202403000001";
    // Collected by the cut-off and booked without its VAT: not taken again
    // for the VAT alone, which goes alone only while uncollected.
    cases.push_back({"collected and booked before, its VAT not", x, {}, "", "", "", "", "", {}});
  }
  {
    R x = r("0017");
    x.issued = "2024-03-05";
    // The collection is dated after the cut-off and is left for a later voucher, so only the VAT
    // is booked and stamped. The row still lists the whole 1060.00, where a pre-issued receipt
    // would list just its 60.00.
    x.collected = "2024-03-20";
    cases.push_back({"issued by the cut-off day, collected after it",
                     x,
                     {{"增值税额@2221", "60.00"}},
                     "0017",
                     "B1",
                     "1060.00",
                     "60.00",
                     "1000.00",
                     {"税额"}});
  }
  {
    R x = r("0018");
    x.issued = "2024-03-05";
    x.exchanged = "2024-03-20";
    // Exchanged for another receipt: its VAT waits for the exchange.
    cases.push_back({"issued, not collected, exchanged after the cut-off day", x, {}, "", "", "", "", "", {}});
  }
  {
    R x = r("0019");
    x.issued = x.collected = "2024-03-10";
    x.refunded = "2024-03-12";
    // The number shows both marks, although the exchange is not booked: the marks follow the dates
    // on the receipt, the stamps follow what this voucher took.
    x.exchanged = "2024-03-20";
    // Its refund brings its collection and VAT along, the exchange waits.
    cases.push_back({"collected and refunded, exchanged after the cut-off day",
                     x,
                     {{"场地费@6051", "0.00"}, {"增值税额@2221", "0.00"}},
                     "0019(退票)(换票)",
                     "B1",
                     "1060.00",
                     "60.00",
                     "1000.00",
                     {"收款", "税额", "退票"}});
  }
  {
    R x = r("0008");
    x.issued = x.collected = "2024-03-10";
    // Voiding outweighs the collection and VAT dates, which would otherwise both qualify.
    x.voided = "2024-03-11";
    cases.push_back({"voided", x, {}, "", "", "", "", "", {}});
  }
  {
    R x = r("0009");
    // The cut-off takes in its whole day. Comparing the moment with midnight at the start of 15
    // March would drop this receipt.
    x.issued = x.collected = "2024-03-15 15:00:00";
    cases.push_back({"VAT at 15:00 on the cut-off day", x, {{"场地费@6051", "1000.00"}, {"增值税额@2221", "60.00"}}, "0009",
                     "B1", "1060.00", "60.00", "1000.00", {"收款", "税额"}});
  }
  {
    R x = r("0010");
    x.issued = x.collected = "2024-02-10";
    x.collectStamp = x.taxStamp = "I202402000001";
    // The same whole-day rule has to hold on the exchange road, which looks at a date of its own.
    x.exchanged = "2024-03-15 15:00:00";
    cases.push_back({"exchange at 15:00 on the cut-off day", x, {{"场地费@6051", "-1000.00"}, {"增值税额@2221", "-60.00"}},
                     "0010(换票)", "B1", "-1060.00", "-60.00", "-1000.00", {"内换"}});
  }
  {
    R x = r("0011");
    // One day past the cut-off, the first day that must stay out.
    x.issued = x.collected = "2024-03-16";
    cases.push_back({"after the cut-off day", x, {}, "", "", "", "", "", {}});
  }
  {
    R x = r("E0012");
    x.book = "全电发票";
    // The invoice code picks the marker shown behind the book's name: "01" gives (专票) here, and
    // "02" gives (普票) in the attachment list test further down.
    x.invoiceCode = "01";
    x.issued = x.collected = "2024-03-10";
    cases.push_back({"fully digital e-invoice", x, {{"场地费@6051", "1000.00"}, {"增值税额@2221", "60.00"}}, "E0012",
                     "全电发票(专票)", "1060.00", "60.00", "1000.00", {"收款", "税额"}});
  }
  {
    R x = r("ZD0013");
    x.book = "ZD";
    x.issued = x.collected = "2024-03-10";
    // The amount includes the VAT, so with a tax of 0 the whole 1060.00 becomes income. The VAT
    // line stays at 0.00 and its road is stamped too, which closes it for later builds.
    x.tax = "0";
    cases.push_back({"custom format", x, {{"场地费@6051", "1060.00"}, {"增值税额@2221", "0.00"}}, "ZD0013", "ZD", "1060.00",
                     "0.00", "1060.00", {"收款", "税额"}});
  }
  {
    R x = r("ZD0020");
    x.book = "ZD";
    x.issued = "2024-03-05";
    x.preIssued = true;
    // A self-numbering custom format's receipt comes on a voucher with its
    // collection, its VAT along.
    cases.push_back({"pre-issued on a self-numbering custom format", x, {}, "", "", "", "", "", {}});
  }
  {
    R x = r("ZD0021");
    x.book = "ZD";
    x.issued = x.collected = "2024-02-10";
    // Once its collection is booked, such a receipt is refunded like any other: the amounts are
    // those of the plain refund above, with only the book differing.
    x.collectStamp = x.taxStamp = "I202402000001";
    x.refunded = "2024-03-12";
    cases.push_back({"self-numbering custom format refunded after its collection was booked",
                     x,
                     {{"场地费@6051", "-1000.00"}, {"增值税额@2221", "-60.00"}},
                     "ZD0021(退票)",
                     "ZD",
                     "1000.00",
                     "0.00",
                     "1000.00",
                     {"退票"}});
  }
  {
    R x = r("0022");
    x.book = "X9";
    x.issued = x.collected = "2024-03-10";
    cases.push_back({"filed under no book", x, {}, "", "", "", "", "", {}});
  }
  {
    R x = r("0014");
    x.issued = x.collected = "2024-03-10";
    // The build is asked for one department; everything else about this receipt would qualify.
    x.dept = "D02";
    cases.push_back({"another department", x, {}, "", "", "", "", "", {}});
  }
  {
    R x = r("0015");
    x.issued = x.collected = "2024-03-10";
    // The collection is held back by its method, and so is the VAT, since this receipt is not
    // pre-issued. Compare case 0006, where the same method does not stop the VAT.
    x.method = "POS";
    cases.push_back({"another method", x, {}, "", "", "", "", "", {}});
  }

  // Each receipt goes through the whole path alone: build a draft, compare it, save it, compare
  // the stamps, build again. Clearing the tables first matters because a receipt left over from
  // the last case would enter the next draft.
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("DELETE FROM 票据");
    db.exec("DELETE FROM 票据开票数据");
    db.exec("DELETE FROM 收入凭证");
    const qint64 id = receipt(c.r);
    const 收入凭证草稿 v = 生成收入凭证(db, input());
    EXPECT_EQ(lines(v), c.lines);
    // A case with no number expects nothing at all. It leaves before the save, since there is no
    // draft worth saving, and the lines have already been compared with an empty map.
    if (c.number.isEmpty()) {
      EXPECT_TRUE(v.附件.empty());
      EXPECT_TRUE(v.印记.empty());
      continue;
    }
    ASSERT_EQ(v.附件.size(), 1u);
    const 附件行& a = v.附件[0];
    EXPECT_EQ(a.票据, c.number);
    EXPECT_EQ(a.票据簿, c.book);
    EXPECT_EQ(a.ID, QString::number(id));
    EXPECT_EQ(a.金额.toString2(), c.amount);
    EXPECT_EQ(a.税额.toString2(), c.tax);
    EXPECT_EQ(a.收入().toString2(), c.income);
    ASSERT_FALSE(v.空());
    const 保存结果 saved = 保存收入凭证(db, v, "现金", clerk());
    std::set<QString> expected;
    for (const QString& road : c.stamps) expected.insert(road + "=" + saved.凭证编号);
    std::set<QString> got;
    // Stamps from earlier vouchers are left out by matching the new number at the end. The
    // refunded case carries three stamps after the save, but only 退票 ends with the new number.
    for (const QString& s : stampsOf(id))
      if (s.endsWith(saved.凭证编号)) got.insert(s);
    EXPECT_EQ(got, expected);
    // A second build finds nothing left of it.
    EXPECT_TRUE(生成收入凭证(db, input()).印记.empty());
  }
}

// One receipt of 600.00 is split by the months of the receivables it paid: 100 + 200 + 250 + 50.
// Each nature has an account of its own, so a month put in the wrong class moves money between
// accounts while the total still agrees.
TEST_F(Roads, RoutineLinesGoByTheNatureOfEachReceivableMonth) {
  R x;
  x.no = "0100";
  x.issued = x.collected = "2024-03-10";
  x.amount = "600";
  x.tax = "0";
  // Marks the printed line as a routine charge. Only then do the receivable rows written on the
  // receipt decide its lines.
  x.routine = true;
  receipt(x);
  receivable("202312", "100", "B1", "0100");
  receivable("202402", "200", "B1", "0100");
  receivable("202405", "250", "B1", "0100");
  receivable("202502", "50", "B1", "0100");
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  EXPECT_EQ(lines(v), (std::map<QString, QString>{{"收历年物业费@6002", "100.00"},
                                                  {"收当年物业费@6001", "200.00"},
                                                  {"预收当年物业费@2203", "250.00"},
                                                  {"预收明年物业费@2204", "50.00"},
                                                  {"增值税额@2221", "0.00"}}));
  EXPECT_EQ(v.合计.toString2(), "600.00");
}

// Receivable rows written on a receipt whose printed lines are all of other
// charges stand behind no line: the build leaves them out, the save's
// re-check too, and the saved voucher agrees with its stamps.
TEST_F(Roads, PaidRowsBehindAReceiptWithoutARoutineLineAreNoLines) {
  R other;
  other.no = "0110";
  other.issued = other.collected = "2024-03-10";
  receipt(other);
  // This row would qualify by month and receipt number. If it were counted, the total would be
  // 1860.00, not 1000.00 + 300.00 + 60.00 = 1360.00.
  receivable("202403", "500", "B1", "0110");
  R routine;
  routine.no = "0111";
  routine.issued = routine.collected = "2024-03-11";
  routine.amount = "300";
  routine.tax = "0";
  routine.routine = true;
  receipt(routine);
  receivable("202403", "300", "B1", "0111");
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  EXPECT_EQ(lines(v), (std::map<QString, QString>{
                          {"场地费@6051", "1000.00"}, {"收当年物业费@6001", "300.00"}, {"增值税额@2221", "60.00"}}));
  EXPECT_EQ(v.合计.toString2(), "1360.00");
  const 保存结果 s = 保存收入凭证(db, v, "现金", clerk());
  // Only the first four characters are compared, so the check does not depend on how many decimals
  // the database returns for the sum.
  EXPECT_EQ(db.scalar("SELECT SUM(贷方金额) FROM 收入凭证明细 WHERE 凭证ID = ?", {s.ID}).toString().left(4), "1360");
  EXPECT_EQ(收入凭证差异(db, s.凭证编号), QStringList());
}

// Four receipts of 10.00 on quota book Q1 collapse into one attachment row. The gap at 1000 does
// not break the run, so its text covers five numbers, while the amount and the count speak for the
// four that were issued.
TEST_F(Roads, QuotaRunIsOneRowAndStampsOnlyTheReceiptsBuilt) {
  std::vector<qint64> ids;
  for (const char* no : {"0998", "0999", "1001", "1002"}) {
    R x;
    x.book = "Q1";
    x.no = no;
    x.issued = x.collected = "2024-03-10";
    x.amount = "10";
    x.tax = "0";
    ids.push_back(receipt(x));
  }
  // 1000 of the same book was never issued.
  const qint64 blank = db.insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号) VALUES ('Q1', '1000', 'D01')", {});
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  ASSERT_EQ(v.附件.size(), 1u);
  EXPECT_EQ(v.附件[0].票据, "0998-1002");
  EXPECT_EQ(v.附件[0].ID, "0");  // a run names no single receipt
  EXPECT_EQ(v.附件[0].付款人, "晴廊咖啡");
  EXPECT_EQ(v.附件[0].金额.toString2(), "40.00");
  EXPECT_EQ(v.附件张数, 4);
  const 保存结果 s = 保存收入凭证(db, v, "现金", clerk());
  // The single row must not hide its members from the save: every receipt of the run gets its own
  // two stamps.
  for (qint64 id : ids) EXPECT_EQ(stampsOf(id), (std::set<QString>{"收款=" + s.凭证编号, "税额=" + s.凭证编号}));
  EXPECT_TRUE(stampsOf(blank).empty());
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 票据编号 FROM 收入凭证附件清单")), "0998-1002");
}

// Receipts of one quota book that differ in a moment the list keeps (here
// the hour of issue, or the day of a refund) or in being pre-issued stand in
// runs of their own.
TEST_F(Roads, QuotaRunsSplitWhereAMomentDiffers) {
  // Each row from 0103 on differs in one respect from the plain pair 0101 and 0102, which alone
  // may share a run. 0104 and 0105 are both refunded, but on different days, so they do not join
  // each other either.
  const struct {
    const char* no;
    const char* issued;
    const char* refunded;
    bool preIssued;
  } rows[] = {
      {"0101", "2024-03-10 09:00:00", "", false},           {"0102", "2024-03-10 09:00:00", "", false},
      {"0103", "2024-03-10 15:00:00", "", false},           {"0104", "2024-03-10 09:00:00", "2024-03-12", false},
      {"0105", "2024-03-10 09:00:00", "2024-03-13", false}, {"0106", "2024-03-10 09:00:00", "", true}};
  for (const auto& row : rows) {
    R x;
    x.book = "Q1";
    x.no = row.no;
    x.issued = row.issued;
    x.collected = "2024-03-10";
    x.refunded = row.refunded;
    x.preIssued = row.preIssued;
    x.amount = "10";
    x.tax = "0";
    receipt(x);
  }
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  // A run of one is still written as a range, such as 0103-0103. Amounts are in the key, so a
  // receipt that slipped into a neighbouring run would show up as a doubled figure.
  std::set<QString> listed;
  for (const 附件行& a : v.附件) listed.insert(a.票据 + "=" + a.金额.toString2());
  // 0106, pre-issued and collected by the cut-off day, carries no mark.
  EXPECT_EQ(listed, (std::set<QString>{"0101-0102=20.00", "0103-0103=10.00", "0104-0104(退票)=10.00",
                                       "0105-0105(退票)=10.00", "0106-0106=10.00"}));
  // The count is of receipts, not rows: six receipts stand in five rows.
  EXPECT_EQ(v.附件张数, 6);
}

// Receipts of one quota book whose VAT went on different earlier vouchers,
// or whose write-off differs, stand in runs of their own.
TEST_F(Roads, QuotaRunsSplitByEarlierVoucherAndWriteOff) {
  // The first three had their VAT booked earlier, the last two did not. Neighbouring numbers would
  // otherwise form one run, so every split here comes from the VAT stamp or from 核销人.
  const struct {
    const char* no;
    const char* taxStamp;
    const char* writtenOffBy;
  } rows[] = {{"0201", "I202402000001", ""},
              {"0202", "I202402000001", ""},
              {"0203", "I202402000002", ""},
              {"0204", "", ""},
              {"0205", "", "赵核"}};
  for (const auto& row : rows) {
    R x;
    x.book = "Q1";
    x.no = row.no;
    x.issued = "2024-02-10";
    x.collected = "2024-03-10";
    x.taxStamp = row.taxStamp;
    x.amount = "10";
    x.tax = "1";
    const qint64 id = receipt(x);
    // The first character is tested, so an empty text skips the update and leaves both write-off
    // columns as the receipt was inserted.
    if (*row.writtenOffBy)
      db.exec("UPDATE 票据 SET 核销人 = ?, 核销日期 = '2024-03-11 09:00:00' WHERE ID = ?", {row.writtenOffBy, id});
  }
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  // Two receipts of 10.00 with 1.00 tax each, already booked, list as 2 × (10.00 − 1.00) = 18.00
  // with 0.00 tax. 0204 has its VAT still open and lists the full 10.00 with 1.00.
  std::set<QString> listed;
  for (const 附件行& a : v.附件) listed.insert(a.票据 + "=" + a.金额.toString2() + "/" + a.税额.toString2());
  // A run whose VAT is already booked lists its amount less the tax.
  EXPECT_EQ(listed, (std::set<QString>{"0201-0202=18.00/0.00", "0203-0203=9.00/0.00", "0204-0204=10.00/1.00",
                                       "0205-0205=10.00/1.00"}));
  EXPECT_EQ(v.附件张数, 5);
}

// 收入 is the shown amount less the shown tax, each at two decimals, halves
// away from zero; not the exact difference rounded.
TEST(AttachmentRow, IncomeIsTheShownAmountLessTheShownTax) {
  // Rounding each side first is what keeps the row consistent on paper: the income printed always
  // equals the two printed figures subtracted. The negative case rounds to -1.01 and 0.00, the
  // mirror image of the first.
  struct Case {
    const char *amount, *tax, *income;
  } cases[] = {
      {"1.005", "0.004", "1.01"},     // 1.01 − 0.00; exactly 1.001
      {"1.004", "0.005", "0.99"},     // 1.00 − 0.01; exactly 0.999
      {"-1.005", "-0.004", "-1.01"},  // an exchange's negated amounts
      {"1060", "60", "1000.00"},
  };
  for (const Case& c : cases) {
    附件行 a;
    a.金额 = *Money::parse(c.amount);
    a.税额 = *Money::parse(c.tax);
    EXPECT_EQ(a.收入().toString2(), c.income) << c.amount << " " << c.tax;
  }
}

// A page holds seven lines, but the fee may not take the seventh place. Five lines and the fee
// share a page of six, whereas six lines push the fee to a page of its own, giving 6 and 1
// although seven would fit.
TEST(VoucherPages, SevenAPageAndTheFeeNeverSeventh) {
  auto lines = [](int n) {
    std::vector<凭证行> v;
    for (int i = 0; i < n; ++i) v.push_back({QString("L%1").arg(i), "1", "a", Money::fromInt(1), std::nullopt});
    return v;
  };
  const 凭证行 fee{"POS手续费", "6603", "x", Money::fromInt(-1), std::nullopt};
  struct Case {
    int lines;
    bool fee;
    std::vector<size_t> pages;
  };
  for (const Case& c : std::vector<Case>{{6, true, {6, 1}}, {5, true, {6}}, {7, false, {7}}, {7, true, {7, 1}},
                                         {14, false, {7, 7}}, {15, false, {7, 7, 1}}, {0, false, {}}}) {
    const auto pages = 分页(lines(c.lines), c.fee ? std::optional<凭证行>(fee) : std::nullopt);
    std::vector<size_t> sizes;
    for (const auto& p : pages) sizes.push_back(p.size());
    EXPECT_EQ(sizes, c.pages) << c.lines << (c.fee ? " + fee" : "");
    // The last page can be read here because every case with a fee has lines. The case with no
    // lines gives no pages at all, and calling back() on that would be undefined.
    if (c.fee) {
      EXPECT_EQ(pages.back().back().摘要, "POS手续费");
    }
  }
}

TEST_F(Roads, FeeByRateOrAmountInExactMoney) {
  R x;
  x.no = "0200";
  x.issued = x.collected = "2024-03-10";
  x.method = "POS";
  x.amount = "10000.00";
  x.tax = "0";
  receipt(x);
  struct Case {
    QString fee;
    bool byAmount;
    QString line, total;
  };
  // One receipt serves all four cases because building a draft writes no stamps. Only a save would
  // use it up.
  for (const Case& c : std::vector<Case>{{"0.006", false, "-60.00", "9940.00"},
                                         {"15", true, "-15.00", "9985.00"},
                                         {"0", true, "", "10000.00"},
                                         {"0.0033", false, "-33.00", "9967.00"}}) {
    // The receipt was collected by POS, so the method has to be asked for by name; the default
    // input would leave it out.
    收入凭证输入 in = input({"POS"});
    in.计手续费 = true;
    in.方式名称 = "POS";
    in.手续费科目代号 = "6603";
    in.手续费科目名称 = "财务费用-手续费";
    in.手续费 = Money::parseOrZero(c.fee);
    in.按金额 = c.byAmount;
    const 收入凭证草稿 v = 生成收入凭证(db, in);
    const auto l = lines(v);
    // A zero fee gives no line, unlike a zero VAT, which keeps its line at 0.00.
    if (c.line.isEmpty()) {
      EXPECT_EQ(l.count("POS手续费@6603"), 0u) << c.fee.toStdString();
    } else {
      ASSERT_EQ(l.count("POS手续费@6603"), 1u) << c.fee.toStdString();
      EXPECT_EQ(l.at("POS手续费@6603"), c.line) << c.fee.toStdString();
    }
    EXPECT_EQ(v.合计.toString2(), c.total) << c.fee.toStdString();
  }
}

// 0.0045 × 27.77 is 0.124965: 0.12, not the 0.13 that rounding to four
// decimals first would give.
TEST_F(Roads, AFeeRateRoundsTheExactProductOnce) {
  R x;
  x.no = "0201";
  x.issued = x.collected = "2024-03-10";
  x.method = "POS";
  x.amount = "27.77";
  x.tax = "0";
  receipt(x);
  // The fee is entered as a rate because 按金额 is not set here, as in the by-rate cases above.
  收入凭证输入 in = input({"POS"});
  in.计手续费 = true;
  in.方式名称 = "POS";
  in.手续费科目代号 = "6603";
  in.手续费科目名称 = "财务费用-手续费";
  in.手续费 = Money::parseOrZero("0.0045");
  const 收入凭证草稿 v = 生成收入凭证(db, in);
  const auto l = lines(v);
  ASSERT_EQ(l.count("POS手续费@6603"), 1u);
  EXPECT_EQ(l.at("POS手续费@6603"), "-0.12");
  // The total takes off the rounded fee, 27.77 − 0.12, so the stored lines add up to it exactly.
  EXPECT_EQ(v.合计.toString2(), "27.65");
}

TEST_F(Roads, SaveWritesHeaderLinesAndAttachmentsUnderTheNextNumber) {
  R x;
  x.no = "0300";
  x.issued = x.collected = "2024-03-10";
  receipt(x);
  // The last serial stands on a voucher of another letter, month and department, and the new
  // voucher still gets 125. The serial runs on across all of them and does not restart.
  db.exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 收款方式, 流水号, 转帐) VALUES ('C202402000124', 'D09', '', 124, 1)");
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  const 保存结果 s = 保存收入凭证(db, v, "全部无手续费方式", clerk());
  EXPECT_EQ(s.凭证编号, "I202403000125");
  Query h = db.query("SELECT 收款部门编号, 收款方式, 摘要, 金额, 借方金额, 制单人, 流水号, 转帐 FROM 收入凭证 WHERE ID = ?", {s.ID});
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.text("收款部门编号"), "D01");
  EXPECT_EQ(h.text("收款方式"), "全部无手续费方式");
  // 2221 sorts before 6051, so the VAT line leads and lends its summary to the header.
  EXPECT_EQ(h.text("摘要"), "增值税额");  // the first line: accounts in code order
  EXPECT_EQ(h.money("金额").toString2(), "1060.00");
  EXPECT_EQ(h.text("制单人"), "张明");
  EXPECT_TRUE(h.isNull("借方金额"));  // an income voucher has no debit total
  EXPECT_EQ(h.integer("流水号"), 125);
  EXPECT_TRUE(h.isNull("转帐"));
  Query l = db.query("SELECT 摘要, 贷方金额, 借方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID", {s.ID});
  QStringList got;
  while (l.next()) got << l.text(0) + "=" + l.money("贷方金额").toString2() + (l.isNull("借方金额") ? "" : "!");
  EXPECT_EQ(got, (QStringList{"增值税额=60.00", "场地费=1000.00"}));
  Query a = db.query("SELECT 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额 FROM 收入凭证附件清单 WHERE 凭证ID = ?", {s.ID});
  ASSERT_TRUE(a.next());
  EXPECT_EQ(a.text(0), "B1");
  EXPECT_EQ(a.text(2), "A座101 晴廊咖啡");
  EXPECT_EQ(a.text(3), "2024-03-10");
  EXPECT_EQ(a.money("金额").toString2(), "1060.00");
  // Serials are padded to six digits but never cut. The seventh digit of 1000000 lengthens the
  // number instead of wrapping round to one already used.
  EXPECT_EQ(凭证编号文本('I', QDate(2024, 3, 1), 1000000), "I2024031000000");
}

// A printed line without an item gives a line without a summary: it is
// stored like any other, so that the stored lines carry the whole total the
// header states and the stamped receipt's money; its summary is stored as
// the sheet shows it, an empty text.
TEST_F(Roads, ALineWithoutASummaryIsStoredWithTheOthers) {
  // An empty item and a NULL item have to end up the same, in the draft and in the stored line.
  for (const QVariant& item : {QVariant(QString("")), QVariant()}) {
    SCOPED_TRACE(item.isNull() ? "NULL item" : "empty item");
    emptyVouchersAndReceipts();
    R x;
    x.no = "0310";
    x.issued = x.collected = "2024-03-10";
    x.amount = "530";
    x.tax = "30";
    const qint64 id = receipt(x);
    db.exec("UPDATE 票据开票数据 SET 项目 = ? WHERE 票据ID = ?", {item, id});
    const 收入凭证草稿 v = 生成收入凭证(db, input());
    ASSERT_EQ(lines(v), (std::map<QString, QString>{{"@6051", "500.00"}, {"增值税额@2221", "30.00"}}));
    const 保存结果 s = 保存收入凭证(db, v, "现金", clerk());
    Query l = db.query("SELECT 摘要, 科目代号, 贷方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID", {s.ID});
    QStringList got;
    while (l.next()) got << l.text(0) + "@" + l.text(1) + "=" + l.money("贷方金额").toString2();
    EXPECT_EQ(got, (QStringList{"增值税额@2221=30.00", "@6051=500.00"}));
    // In SQL a NULL summary would not match = '', so a count of one shows that an empty text was
    // stored. The comparison above reads the value as text and need not tell the two apart.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 收入凭证明细 WHERE 凭证ID = ? AND 摘要 = ''", {s.ID}).toInt(), 1);
    Query h = db.query("SELECT 金额 FROM 收入凭证 WHERE ID = ?", {s.ID});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.money("金额").toString2(), "530.00");
    EXPECT_EQ(stampsOf(id), (std::set<QString>{"收款=" + s.凭证编号, "税额=" + s.凭证编号}));
  }
}

// A receipt without its own tax or amount is listed with 0.00 there; its
// lines and stamps are those of its printed lines.
TEST_F(Roads, AReceiptWithoutAnAmountIsListedWithZero) {
  // The receipt row and its printed lines hold their amounts separately. Clearing one column on
  // the receipt must change the attachment row alone, while the voucher's lines keep 1000.00 and
  // 60.00.
  for (const char* column : {"税额", "金额"}) {
    SCOPED_TRACE(column);
    emptyVouchersAndReceipts();
    R x;
    x.no = "0330";
    x.issued = x.collected = "2024-03-10";
    const qint64 id = receipt(x);
    // A column name cannot be bound as a parameter, so it is put into the text; the row's ID is
    // still bound.
    db.exec(QString("UPDATE 票据 SET %1 = NULL WHERE ID = ?").arg(column), {id});
    const 收入凭证草稿 v = 生成收入凭证(db, input());
    EXPECT_EQ(lines(v), (std::map<QString, QString>{{"场地费@6051", "1000.00"}, {"增值税额@2221", "60.00"}}));
    ASSERT_EQ(v.附件.size(), 1u);
    EXPECT_EQ(v.附件[0].金额.toString2(), QString(column) == "金额" ? "0.00" : "1060.00");
    EXPECT_EQ(v.附件[0].税额.toString2(), QString(column) == "税额" ? "0.00" : "60.00");
    const 保存结果 s = 保存收入凭证(db, v, "现金", clerk());
    EXPECT_EQ(stampsOf(id), (std::set<QString>{"收款=" + s.凭证编号, "税额=" + s.凭证编号}));
  }
}

// The attachment rows are stored in the list's order (their keys rising
// with it), the book without its e-invoice marker, each text as the list
// shows it: a payer or collector the receipt lacks is an empty text, not NULL.
TEST_F(Roads, SaveStoresTheAttachmentListInItsOrder) {
  std::vector<qint64> ids;
  for (auto [book, no] : std::vector<std::pair<QString, QString>>{{"B1", "0412"}, {"全电发票", "0410"}, {"Q1", "0998"}}) {
    R x;
    x.book = book;
    x.no = no;
    x.issued = x.collected = "2024-03-10";
    // The amount follows the number, 0412 giving 1412 and 0998 giving 1998, so rows stored in the
    // wrong order or with mixed fields cannot look alike.
    x.amount = QString::number(1000 + no.toInt());
    if (book == "全电发票") x.invoiceCode = "02";
    ids.push_back(receipt(x));
  }
  // ids follows the insertion order, so this takes the payer from the Q1 receipt and the next
  // statement takes the collector from the e-invoice.
  db.exec("UPDATE 票据 SET 付款人 = NULL WHERE ID = ?", {ids[2]});
  db.exec("UPDATE 票据 SET 收款人 = NULL WHERE ID = ?", {ids[1]});
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  ASSERT_EQ(v.附件.size(), 3u);
  EXPECT_EQ(v.附件[1].票据簿, "全电发票(普票)");
  const 保存结果 s = 保存收入凭证(db, v, "现金", clerk());
  Query a = db.query("SELECT 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额, 开票人, 收款人, 收款日期 "
                     "FROM 收入凭证附件清单 WHERE 凭证ID = ? ORDER BY ID", {s.ID});
  QStringList got, want;
  std::vector<std::pair<bool, bool>> nulls;  // 付款人, 收款人
  while (a.next()) {
    got << QStringList{a.text("票据本编号"), a.text("票据编号"), a.text("付款人"), a.text("开票日期"),
                       a.money("金额").toString2(), a.money("税额").toString2(), a.text("开票人"), a.text("收款人"),
                       a.text("收款日期")}.join('|');
    // NULL is recorded separately, because the joined text need not show whether an empty field
    // was NULL.
    nulls.emplace_back(a.isNull("付款人"), a.isNull("收款人"));
  }
  for (const 附件行& r : v.附件) {
    // The expected book name is cut at the first parenthesis: 全电发票(普票) is shown in the list and
    // stored as 全电发票. A name without one is taken whole.
    const int paren = r.票据簿.indexOf('(');
    want << QStringList{paren < 0 ? r.票据簿 : r.票据簿.left(paren), r.票据, r.付款人, r.开票日期, r.金额.toString2(),
                        r.税额.toString2(), r.开票人, r.收款人, r.收款日期}.join('|');
  }
  EXPECT_EQ(got, want);
  ASSERT_EQ(got.size(), 3);
  EXPECT_TRUE(got[0].startsWith("B1|0412|A座101 晴廊咖啡|2024-03-10|1412.00|60.00|李开|王收|"));
  EXPECT_TRUE(got[1].startsWith("全电发票|0410|"));
  EXPECT_TRUE(got[2].startsWith("Q1|0998-0998|"));
  EXPECT_TRUE(got[1].contains("|李开||"));
  EXPECT_TRUE(got[2].startsWith("Q1|0998-0998||"));
  EXPECT_EQ(nulls, (std::vector<std::pair<bool, bool>>(3, {false, false})));
}

TEST_F(Roads, ANumberAlreadyTakenMovesTheSerialOnInTheMonthOfTheSave) {
  R x;
  x.no = "0301";
  x.issued = x.collected = "2024-03-10";
  receipt(x);
  db.exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 收款方式, 流水号) VALUES ('I202402000124', 'D09', '', 124)");
  // A number whose serial was never recorded: the next serial's number is taken.
  db.exec("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 收款方式) VALUES ('I202403000125', 'D09', '')");
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  // The clerk saves on 2 April a draft whose receipts are of March. The number takes its month
  // from the time of the save, not from the receipts.
  const 保存结果 s = 保存收入凭证(db, v, "全部无手续费方式", {"D01", "张明", QDateTime(QDate(2024, 4, 2), QTime(9, 0))});
  // 124 is the highest serial recorded, so 125 would come next. It is passed over even though the
  // row holding it is numbered for March and the new one for April.
  EXPECT_EQ(s.凭证编号, "I202404000126");
  EXPECT_EQ(db.scalar("SELECT 流水号 FROM 收入凭证 WHERE ID = ?", {s.ID}).toLongLong(), 126);
}

TEST_F(Roads, AStampTakenElsewhereLeavesNothingWritten) {
  R x;
  x.no = "0400";
  x.issued = x.collected = "2024-03-10";
  const qint64 first = receipt(x);
  x.no = "0401";
  const qint64 second = receipt(x);
  // The draft is built while both receipts are free, so the clash can only come to light at the
  // save.
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  // Another voucher booked the second receipt's collection meanwhile.
  db.exec("UPDATE 票据 SET 收款凭证编号 = 'I202403000077' WHERE ID = ?", {second});
  // The save is all or nothing. The first receipt was free and could have been stamped, yet
  // neither its stamps nor the header, lines or attachments may remain once the second is refused.
  EXPECT_THROW(保存收入凭证(db, v, "现金", clerk()), 已被占用);
  EXPECT_EQ(count("收入凭证"), 0);
  EXPECT_EQ(count("收入凭证明细"), 0);
  EXPECT_EQ(count("收入凭证附件清单"), 0);
  EXPECT_TRUE(stampsOf(first).empty());
  // Only the other voucher's stamp is there; the VAT road, which was still open, has not been
  // touched.
  EXPECT_EQ(stampsOf(second), (std::set<QString>{"收款=I202403000077"}));
}

TEST_F(Roads, TwoWorkstationsSavingAtOnce) {
  // Two departments save at the same moment: two numbers, one serial each.
  R x;
  x.issued = x.collected = "2024-03-10";
  for (int i = 0; i < 6; ++i) {
    x.no = QString("D1-%1").arg(i);
    x.dept = "D01";
    receipt(x);
    x.no = QString("D2-%1").arg(i);
    x.dept = "D02";
    receipt(x);
  }
  // Both workers append to the same two lists, and QStringList is not made for simultaneous
  // writes, so each append takes the lock.
  std::mutex m;
  QStringList numbers, refused;
  for (int round = 0; round < 3; ++round) {
    // The last round's vouchers are voided, which frees their receipts.
    if (round > 0)
      for (const QString& id : [&] {
             // The IDs are gathered in full before the first voucher is voided, so the query is
             // not still being read while its own condition changes.
             QStringList ids;
             Query q = db.query("SELECT ID FROM 收入凭证 WHERE 作废日期 IS NULL");
             while (q.next()) ids << q.text(0);
             return ids;
           }()) {
        ASSERT_TRUE(作废凭证(db, id.toLongLong(), QDate(2024, 3, 31)));
      }
    const QStringList errors = 同时运行(tdb.connection(), {"D01", "D02"}, [&](const Database& c, const QString& dept) {
      // Each worker builds and saves on its own connection and for its own department, so the two
      // compete for the serial but not for receipts.
      const 收入凭证草稿 v = 生成收入凭证(c, input({"现金"}, dept));
      try {
        const 保存结果 s = 保存收入凭证(c, v, "现金", clerk(dept));
        std::lock_guard<std::mutex> lock(m);
        numbers << s.凭证编号;
      } catch (const 已被占用&) {
        std::lock_guard<std::mutex> lock(m);
        refused << dept;
      }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  }
  // A refusal would mean that one department's save clashed with receipts of the other. With none,
  // three rounds of two saves give six numbers.
  EXPECT_TRUE(refused.isEmpty());
  EXPECT_EQ(numbers.size(), 6);
  EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 6);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(DISTINCT 流水号) FROM 收入凭证")), 6);
  // Six distinct serials with 6 as the highest leave no gap from 1 to 6. Voided vouchers keep
  // their serials, and later rounds go on counting after them.
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT MAX(流水号) FROM 收入凭证")), 6);
  EXPECT_BOOKS_BALANCE(tdb.db());
}

TEST_F(Roads, TheSameReceiptsSavedFromTwoWorkstationsLandOnce) {
  R x;
  x.issued = x.collected = "2024-03-10";
  std::vector<qint64> ids;
  for (int i = 0; i < 5; ++i) {
    x.no = QString("S%1").arg(i);
    ids.push_back(receipt(x));
  }
  // Both workers save this one draft, built before either starts, so each believes all five
  // receipts are free. The stamps have to be checked at the save for one of them to lose.
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  std::mutex m;
  int saved = 0, refused = 0;
  const QStringList errors = 同时运行(tdb.connection(), {"a", "b"}, [&](const Database& c, const QString&) {
    try {
      保存收入凭证(c, v, "现金", clerk());
      std::lock_guard<std::mutex> lock(m);
      ++saved;
    } catch (const 已被占用&) {
      std::lock_guard<std::mutex> lock(m);
      ++refused;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(count("收入凭证"), 1);
  const QString number = dbvalue::text(db.scalar("SELECT 凭证编号 FROM 收入凭证"));
  for (qint64 id : ids) EXPECT_EQ(stampsOf(id), (std::set<QString>{"收款=" + number, "税额=" + number}));
  // One row for each receipt. Ten would mean that the refused save had left its attachments
  // behind.
  EXPECT_EQ(count("收入凭证附件清单"), 5);
  EXPECT_BOOKS_BALANCE(tdb.db());
}

// The check of an internally exchanged receipt: issued before the cut-off
// month, exchanged in it, and stamped on all three roads.
TEST(ExchangedReceiptCheck, IssuedBeforeExchangedInTheMonthAndStampedThrice) {
  TestDatabase tdb;
  Database& db = tdb.db();
  // The stamps here are just texts: what counts is that each of the three is there. N07 shows that
  // an empty text counts as no stamp, like the NULL in N06 and N08.
  struct Case {
    const char* no;
    const char* issued;
    const char* exchanged;
    const char* collect;
    const char* exchange;
    const char* tax;
    bool expected;
  };
  const Case cases[] = {
      {"N01", "2024-02-28 09:00:00", "2024-03-01 09:00:00", "I1", "C1", "I1", true},
      {"N02", "2023-12-05 09:00:00", "2024-03-31 18:00:00", "I1", "C1", "I1", true},    // a year before
      {"N03", "2024-03-01 09:00:00", "2024-03-10 09:00:00", "I1", "C1", "I1", false},   // issued in the month
      {"N04", "2024-02-10 09:00:00", "2024-02-20 09:00:00", "I1", "C1", "I1", false},   // exchanged before it
      {"N05", "2024-02-10 09:00:00", "2024-04-01 09:00:00", "I1", "C1", "I1", false},   // exchanged after it
      {"N06", "2024-02-10 09:00:00", "2024-03-10 09:00:00", nullptr, "C1", "I1", false},
      {"N07", "2024-02-10 09:00:00", "2024-03-10 09:00:00", "I1", "", "I1", false},
      {"N08", "2024-02-10 09:00:00", "2024-03-10 09:00:00", "I1", "C1", nullptr, false},
      {"N09", "2024-02-10 09:00:00", nullptr, "I1", "C1", "I1", false},                 // never exchanged
  };
  // A null pointer becomes a NULL column while "" stays an empty text, which keeps N06 and N07
  // different in the database.
  auto v = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
  for (const Case& c : cases)
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 内换日期, 收款凭证编号, 内换凭证编号, 税额凭证编号) "
            "VALUES ('B1', ?, ?, ?, ?, ?, ?)",
            {QString(c.no), v(c.issued), v(c.exchanged), v(c.collect), v(c.exchange), v(c.tax)});
  for (const Case& c : cases)
    EXPECT_EQ(内换票据检查(db, c.no, QDate(2024, 3, 15)), c.expected) << c.no;
  EXPECT_FALSE(内换票据检查(db, "N99", QDate(2024, 3, 15))) << "no such receipt";
  // The day of the cut-off plays no part, only its month.
  EXPECT_TRUE(内换票据检查(db, "N01", QDate(2024, 3, 1)));
  // N01 was exchanged in March, so it fails for April; N05, exchanged on 1 April, fails for March
  // and passes for April. The same receipt answers differently depending on the month asked about.
  EXPECT_FALSE(内换票据检查(db, "N01", QDate(2024, 4, 1)));
  EXPECT_TRUE(内换票据检查(db, "N05", QDate(2024, 4, 30)));
}
