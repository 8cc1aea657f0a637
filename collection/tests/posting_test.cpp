// Recording a collection: VAT extraction and its split over the rows, the
// office's charge items with their tax settings, the receipt books a
// department may use, and the recording itself (rows, receipt, lines) with
// its refusals, its month closing and two workstations at once.
#include <QMutex>

#include "tests/support/books_check.h"
#include "collection/posting.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"

using namespace collection;
using posting_fixture::PostingFixture;

namespace {

Money m(const char* s) { return Money::parseOrZero(QString::fromUtf8(s)); }

// ---- VAT --------------------------------------------------------------------------------

struct SplitCase {
  const char* name;
  const char* rate;  // fraction
  std::vector<const char*> rows;
  const char* lineVat;
  std::vector<const char*> incomes;
};

TEST(VatExtraction, LineVatAndItsSplitOverTheRows) {
  const std::vector<SplitCase> cases = {
      {"three equal rows at 6 %", "0.06", {"1000.00", "1000.00", "1000.00"}, "169.81", {"943.40", "943.40", "943.39"}},
      {"merged item at 9 %", "0.09", {"1200.00", "800.00"}, "165.14", {"1100.92", "733.94"}},
      {"single row at 6 %", "0.06", {"500.00"}, "28.30", {"471.70"}},
      {"rate 0", "0", {"300.00", "200.00"}, "0.00", {"300.00", "200.00"}},
      {"negative line", "0.06", {"-1000.00", "-1000.00"}, "-113.21", {"-943.40", "-943.39"}},
      {"remainder over many rows", "0.06",
       {"0.10", "0.10", "0.10", "0.10", "0.10", "0.10", "0.10", "0.10", "0.10", "0.10"}, "0.06",
       {"0.09", "0.09", "0.09", "0.09", "0.09", "0.09", "0.09", "0.09", "0.09", "0.13"}},
  };
  for (const SplitCase& c : cases) {
    Money total;
    std::vector<Money> rows;
    for (const char* r : c.rows) {
      rows.push_back(m(r));
      total += m(r);
    }
    const Money vat = 含税额(total, m(c.rate));
    EXPECT_EQ(vat.toString2(), c.lineVat) << c.name;
    const std::vector<Money> incomes = 税额分摊New(vat, m(c.rate), rows);
    ASSERT_EQ(incomes.size(), c.incomes.size()) << c.name;
    Money sum;
    for (size_t i = 0; i < incomes.size(); ++i) {
      EXPECT_EQ(incomes[i].toString2(), c.incomes[i]) << c.name << " row " << i;
      sum += incomes[i];
    }
    EXPECT_EQ((sum + vat).toString2(), total.toString2()) << c.name << ": income and VAT make the amount";
  }
}

// A 1.5 % rate shows as 0.02: the line VAT comes from 0.015, the split from
// 0.02, and the last row absorbs the difference.
TEST(VatExtraction, OnePointFivePercentIsSplitAtItsShownRate) {
  const Money rate = 税率分数(m("1.5"));
  EXPECT_EQ(rate.toString4(), "0.0150");
  EXPECT_EQ(rate.toString2(), "0.02");
  const Money vat = 含税额(m("1000.00"), rate);
  EXPECT_EQ(vat.toString2(), "14.78");
  const std::vector<Money> incomes = 税额分摊New(vat, rate, {m("500.00"), m("500.00")});
  ASSERT_EQ(incomes.size(), 2u);
  EXPECT_EQ(incomes[0].toString2(), "490.20");  // 0.02 × 500 / 1.02 = 9.80
  EXPECT_EQ(incomes[1].toString2(), "495.02");  // 14.78 − 9.80 = 4.98
}

TEST(VatExtraction, TheSplitFromCellsFailsOnACellThatIsNotANumber) {
  const QString failed = "税额分摊出错！\n错误代码：13错误描述：类型不匹配";
  struct Case {
    const char* name;
    const char* vat;
    const char* rate;
    QStringList rows;
    std::vector<const char*> incomes;  // empty: the split fails
  };
  const std::vector<Case> cases = {
      {"cells as shown", "169.81", "0.06", {"1000.00", "1000.00", "1000.00"}, {"943.40", "943.40", "943.39"}},
      {"cells re-read to fen", "165.144", "0.0900", {"1200", "800.00"}, {"1100.92", "733.94"}},
      {"VAT 0.00 gives the amounts", "0.00", "0.00", {"300.00", "200.00"}, {"300.00", "200.00"}},
      {"empty VAT", "", "0.06", {"1000.00"}, {}},
      {"blank rate", "56.60", " ", {"1000.00"}, {}},
      {"rate not a number", "56.60", "6%", {"1000.00"}, {}},
      {"row amount not a number", "113.21", "0.06", {"1000.00", "一千"}, {}},
      {"empty row amount", "113.21", "0.06", {"1000.00", ""}, {}},
  };
  for (const Case& c : cases) {
    const 分摊结果 r = 税额分摊New(QString::fromUtf8(c.vat), QString::fromUtf8(c.rate), c.rows);
    QStringList got;
    for (const Money& v : r.收入) got << v.toString2();
    QStringList want;
    for (const char* v : c.incomes) want << v;
    EXPECT_EQ(got, want) << c.name;
    EXPECT_EQ(r.错误, c.incomes.empty() ? failed : QString()) << c.name;
  }
}

TEST(VatExtraction, TheOlderSplitSharesTheNetAmountEqually) {
  struct Case {
    const char* amount;
    const char* vat;
    int rows;
    std::vector<const char*> incomes;
  };
  const std::vector<Case> cases = {
      {"3000.00", "169.81", 3, {"943.40", "943.40", "943.39"}},   // net 2830.19: the last takes 0.01 less
      {"2000.00", "165.14", 2, {"917.43", "917.43"}},             // the rows' own amounts (1200, 800) play no part
      {"100.00", "0.00", 3, {"33.33", "33.33", "33.34"}},
      {"0.05", "0.00", 2, {"0.03", "0.02"}},                      // share 0.025 → 0.03, the last 0.03 − 0.01
      {"500.00", "28.30", 1, {"471.70"}},
      {"500.00", "28.30", 0, {}},
  };
  for (const Case& c : cases) {
    const 分摊结果 r = 税额分摊(c.amount, c.vat, c.rows);
    EXPECT_TRUE(r.错误.isEmpty()) << c.amount;
    QStringList got;
    for (const Money& v : r.收入) got << v.toString2();
    QStringList want;
    for (const char* v : c.incomes) want << v;
    EXPECT_EQ(got, want) << c.amount << " over " << c.rows;
  }
  EXPECT_EQ(税额分摊("", "28.30", 2).错误, "税额分摊出错！\n错误代码：13错误描述：类型不匹配");
  EXPECT_EQ(税额分摊("500.00", "税额", 2).错误, "税额分摊出错！\n错误代码：13错误描述：类型不匹配");
  EXPECT_TRUE(税额分摊("500.00", "", 2).收入.empty());
}

TEST(VatExtraction, NetUnitPriceHasTenDecimals) {
  EXPECT_EQ(不含税单价文本(m("1000"), m("0.06")), "943.3962264151");
  EXPECT_EQ(不含税单价文本(m("100"), Money()), "100.0000000000");
  EXPECT_EQ(不含税单价文本(m("-1000"), m("0.06")), "-943.3962264151");
}

// Both texts round once, exactly, half away from zero (worked in decimal by
// hand): a half at the last place, negatives, and amounts at the top of the
// range, where the price text is wider than an amount.
TEST(VatExtraction, RoundingOfTaxAndNetPriceAtHalvesSignsAndTheRange) {
  struct TaxCase { const char* amount; const char* rate; const char* tax; };
  const TaxCase taxes[] = {
      {"1000", "0.06", "56.60"},         {"-1000", "0.06", "-56.60"},
      {"12345.67", "0.09", "1019.37"},   {"-12345.67", "0.09", "-1019.37"},
      {"0.025", "0.25", "0.01"},         {"-0.025", "0.25", "-0.01"},   // 0.005 exactly: away from zero
      {"0.0249", "0.25", "0.00"},        {"100", "0", "0.00"},
      {"900000000000", "0.06", "50943396226.42"},
      {"922337203685477.5807", "1", "461168601842738.79"}, {"-922337203685477.5807", "1", "-461168601842738.79"},
  };
  for (const TaxCase& c : taxes) EXPECT_EQ(含税额(m(c.amount), m(c.rate)).toString4(), QString(c.tax) + "00") << c.amount;

  struct PriceCase { const char* price; const char* rate; const char* net; };
  const PriceCase prices[] = {
      {"0.0001", "0.024", "0.0000976563"},  {"-0.0001", "0.024", "-0.0000976563"},  // ...5625: a half at 10^-10
      {"0.0003", "0.024", "0.0002929688"},  {"0.0001", "0", "0.0001000000"},
      {"922337203685477.5807", "0.06", "870129437439129.7931132075"},
      {"-922337203685477.5807", "0.13", "-816227613880953.6112389381"},
  };
  for (const PriceCase& c : prices) EXPECT_EQ(不含税单价文本(m(c.price), m(c.rate)), c.net) << c.price;
}

// ---- charge items -------------------------------------------------------------------------

class Posting : public PostingFixture {};

TEST_F(Posting, ChargeItemsCarryTheOfficesTaxSettingsAndUnknownItemsGetNoCodes) {
  Database& db = t.db();
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('07', '押金', '押金')");
  db.exec("INSERT INTO SetupSFXM (DH, XM, 终止日期) VALUES ('11', '旧费', '2020-01-01 00:00:00')");
  const std::vector<收费项目税控信息> list = 收费项目税控列表(db, "01");
  QStringList codes;
  for (const auto& e : list) codes << e.DH;
  EXPECT_EQ(codes, QStringList({"01", "02", "04", "06"}));
  const 收费项目税控信息 rent = 查找税控信息(list, "01");
  EXPECT_EQ(rent.税率.toString2(), "9.00");
  EXPECT_EQ(rent.税控商品编码, "304050");
  EXPECT_EQ(rent.特定约束类型代码, "06");
  EXPECT_TRUE(rent.显示);
  const 收费项目税控信息 power = 查找税控信息(list, "04");
  EXPECT_TRUE(power.税率.isZero());
  EXPECT_FALSE(power.显示);
  // Looking up a deposit item after rent must not carry rent's codes over.
  const 收费项目税控信息 deposit = 查找税控信息(list, "07");
  EXPECT_TRUE(deposit.税率.isZero());
  EXPECT_TRUE(deposit.税控商品编码.isEmpty());
  EXPECT_TRUE(deposit.应税科目.isEmpty());
  EXPECT_TRUE(deposit.特定约束类型代码.isEmpty());
  // Another office has no settings: every item at rate 0.
  for (const auto& e : 收费项目税控列表(db, "02")) EXPECT_TRUE(e.税率.isZero()) << e.DH.toStdString();
}

// ---- receipt books --------------------------------------------------------------------------

TEST_F(Posting, BooksOfADepartmentAreItsOwnThenSharedOnesNeverWrittenOffOrReturned) {
  Database& db = t.db();
  std::vector<列表项> books = 可用票据簿(db, "D01", "03");
  QStringList texts;
  for (const auto& b : books) texts << b.文本;
  EXPECT_EQ(texts, QStringList({"RK1 收据", "RK9 收据"}));
  EXPECT_TRUE(可用票据簿(db, "D09", "03").size() == 1);
  EXPECT_TRUE(可用票据簿(db, "D01", "01").empty());
  const std::vector<列表项> fixed = 可用定额票据簿(db, "D01");
  ASSERT_EQ(fixed.size(), 1u);
  EXPECT_EQ(fixed[0].文本, "DE1 定额票");
  EXPECT_EQ(fixed[0].数据, 10);
  // Issued and voided numbers are not offered.
  const std::vector<列表项> numbers = 可用票据号(db, "RK1");
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].文本, "0001");
  EXPECT_EQ(numbers[0].数据, db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'").toLongLong());
}

// A book with two open issues to the department is offered once per issue,
// ordinary and fixed-value alike; its written-off issue adds nothing.
TEST_F(Posting, ABookIssuedTwiceIsOfferedOncePerOpenIssue) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2', 'D01')");
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY3', 'D01')");
  for (const char* book : {"RK1", "DE1"}) {
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2', ?)", {book});
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期) VALUES ('LY3', ?, '2026-01-01 00:00:00')",
            {book});
  }
  QStringList texts;
  for (const auto& b : 可用票据簿(db, "D01", "03")) texts << b.文本;
  EXPECT_EQ(texts, QStringList({"RK1 收据", "RK1 收据", "RK9 收据"}));
  QStringList fixed;
  for (const auto& b : 可用定额票据簿(db, "D01")) fixed << b.文本;
  EXPECT_EQ(fixed, QStringList({"DE1 定额票", "DE1 定额票"}));
}

// Each sharing row brings its department's books, as read: a department
// named twice brings them twice, a department sharing with itself brings its
// own books again after them.
TEST_F(Posting, EverySharingRowBringsItsDepartmentsBooks) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('DE9', '09')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY9', 'DE9')");
  db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D09', 'D01')");
  db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D01', 'D01')");
  auto texts = [](const std::vector<列表项>& list) {
    QStringList out;
    for (const auto& b : list) out << b.文本;
    return out;
  };
  EXPECT_EQ(texts(可用票据簿(db, "D01", "03")), QStringList({"RK1 收据", "RK9 收据", "RK9 收据", "RK1 收据"}));
  EXPECT_EQ(texts(可用定额票据簿(db, "D01")), QStringList({"DE1 定额票", "DE9 定额票", "DE9 定额票", "DE1 定额票"}));
}

TEST_F(Posting, LineCountOfAReceiptTypeFollowsItsPrintingProgram) {
  Database& db = t.db();
  bool program = true;
  EXPECT_EQ(票据类型行数(db, "03", "D01", &program), 200);
  EXPECT_FALSE(program);
  db.exec("INSERT INTO 票据税控机 (对应票据类型, 使用单位, 行数) VALUES ('03', 'D01', 0)");
  EXPECT_EQ(票据类型行数(db, "03", "D01", &program), 12);
  EXPECT_TRUE(program);
  db.exec("INSERT INTO 票据税控机 (对应票据类型, 使用单位, 行数) VALUES ('01', 'D01', 5)");
  EXPECT_EQ(票据类型行数(db, "01", "D01"), 5);
}

// ---- recording --------------------------------------------------------------------------------

class Recording : public PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    r1 = row("合同编号", "HT1", "01", "202601", "1000.00");
    r2 = row("合同编号", "HT1", "01", "202602", "1000.00");
    r3 = row("合同编号", "HT1", "01", "202603", "1000.00");
    r4 = row("合同编号", "HT1", "02", "202601", "500.00");
  }
  // A receipt of RK1 0001 for rows 1-3 (rent, 9 %) and row 4 (fee, 6 %).
  收款记录 receipt() {
    收款记录 c;
    c.部门编号 = "D01";
    c.收款日期 = QDate(2026, 2, 10);
    c.开票日期 = QDate(2026, 2, 9);
    c.收款方式 = "现金";
    c.当前姓名 = " 张明 ";
    c.入库单编号 = "RK1";
    c.票据编号 = "0001";
    c.付款人 = 付款人种类::合同;
    c.付款人ID = "HT1";
    c.付款人名称 = "星河公司";
    c.税号 = "TAX1";
    c.开票人 = "张明";
    c.收款人 = "赵敏";
    c.无需打印票据 = true;  // 收款确定 on the road without printing
    c.行.push_back(line("租金", "0.09", {{r1, m("1000")}, {r2, m("1000")}, {r3, m("1000")}}));
    c.行.push_back(line("物业管理费", "0.06", {{r4, m("500")}}));
    for (const auto& l : c.行) {
      c.金额 += *l.金额;
      c.税额 += l.税额;
    }
    return c;
  }
  过账开票行 line(const QString& item, const char* rate, std::vector<过账应收> rows) {
    过账开票行 l;
    l.项目 = item;
    l.摘要 = "202601-03";
    Money total;
    for (const auto& r : rows) total += r.金额;
    l.数量 = Money::fromInt(qint64(rows.size()));
    l.单价 = rows.front().金额;
    l.金额 = total;
    l.税率 = m(rate);
    l.税额 = 含税额(total, l.税率);
    l.不含税金额 = total - l.税额;
    l.不含税单价 = 不含税单价文本(*l.单价, l.税率);
    l.收费项目代号 = item == "租金" ? "01" : "02";
    l.日常 = true;
    l.应收 = std::move(rows);
    return l;
  }
  收款记录 noReceipt(std::vector<qint64> rows) {
    收款记录 c;
    c.部门编号 = "D01";
    c.收款日期 = QDate(2026, 2, 10);
    c.开票日期 = c.收款日期;
    c.收款方式 = "现金";
    c.当前姓名 = "张明";
    c.应收 = std::move(rows);
    return c;
  }
  qint64 paidRows() { return count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 合同编号 = 'HT1'"); }
  qint64 r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  const QDateTime now{QDate(2026, 2, 10), QTime(9, 30, 15)};
};

TEST_F(Recording, AReceiptWithoutPrintingWritesRowsReceiptAndLines) {
  const 过账结果 r = 记录收款(t.db(), receipt(), now);
  ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  EXPECT_EQ(r.应收行数, 4);
  Query q = t.db().query("SELECT ZJ_ID, ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号, 收入, updatedate FROM WYZJ "
                         "WHERE 合同编号 = 'HT1' ORDER BY ZJ_ID");
  const QStringList incomes{"917.43", "917.43", "917.43", "471.70"};
  int i = 0;
  while (q.next()) {
    EXPECT_EQ(q.date("ZJ_SKRQ"), QDate(2026, 2, 10));
    EXPECT_EQ(q.text("收款方式"), "现金");
    EXPECT_EQ(q.text("收款人"), "张明");
    EXPECT_EQ(q.text("发票号码"), "0001");
    EXPECT_EQ(q.text("票据入库单编号"), "RK1");
    EXPECT_EQ(q.dateTime("updatedate"), now);
    ASSERT_LT(i, incomes.size());
    // Rent 3000 at 9 %: 247.71 VAT, rows 82.57, 82.57 and the rest 82.57.
    EXPECT_EQ(q.money("收入").toString2(), incomes[i]) << i;
    ++i;
  }
  EXPECT_EQ(i, 4);
  Query h = t.db().query("SELECT * FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.text("开票部门编号"), "D01");
  EXPECT_EQ(h.text("合同编号"), "HT1");
  EXPECT_EQ(h.date("开票日期"), QDate(2026, 2, 9));
  EXPECT_EQ(h.date("收款日期"), QDate(2026, 2, 10));
  EXPECT_EQ(h.text("付款人"), "星河公司");
  EXPECT_EQ(h.text("收款人"), "赵敏");
  EXPECT_EQ(h.money("金额").toString2(), "3500.00");
  EXPECT_EQ(h.money("税额").toString2(), "276.01");
  EXPECT_TRUE(h.isNull("地址"));
  EXPECT_EQ(h.integer("预开"), 0);
  EXPECT_EQ(h.integer("无需打印票据"), 1);
  const qint64 id = h.integer("ID");
  Query l = t.db().query("SELECT 项目, 数量, 金额, 税率, 税额, 票据ID, 非日常 FROM 票据开票数据 ORDER BY ID");
  ASSERT_TRUE(l.next());
  EXPECT_EQ(l.text("项目"), "租金");
  EXPECT_EQ(l.money("数量").toString2(), "3.00");
  EXPECT_EQ(l.money("税额").toString2(), "247.71");
  EXPECT_EQ(l.integer("票据ID"), id);
  EXPECT_EQ(l.integer("非日常"), 0);
  ASSERT_TRUE(l.next());
  EXPECT_EQ(l.text("项目"), "物业管理费");
  EXPECT_FALSE(l.next());
}

// The net unit price goes in as the exact leading number of its cell: ten
// decimals, never through a double (which holds 1092537.9557522124 as
// …123, and reads a cell with a unit after the number as 0).
TEST_F(Recording, TheNetUnitPriceIsStoredAsTheCellsExactNumber) {
  收款记录 c = receipt();
  // SQLite keeps a decimal as a binary REAL: exact to fifteen significant
  // digits, as every amount of that engine is.
  const bool postgres = t.db().engine() == Engine::Postgres;
  const QString large = postgres ? "1092537.9557522124" : "99999.1234567891";
  c.行[0].不含税单价 = large;
  c.行[1].不含税单价 = "471.6981132075元";
  // A line added by hand with its net unit price left empty.
  过账开票行 byHand = c.行[1];
  byHand.项目 = "其他收费";
  byHand.日常 = false;
  byHand.应收.clear();
  byHand.不含税单价.clear();
  c.行.push_back(byHand);
  c.金额 += *byHand.金额;
  c.税额 += byHand.税额;
  const 过账结果 r = 记录收款(t.db(), c, now);
  ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  QStringList stored;
  Query q = t.db().query("SELECT 不含税单价 FROM 票据开票数据 ORDER BY ID");
  while (q.next()) {
    const auto net = decimal::fromVariant(q.value(0), 10);
    stored << (net ? decimal::text(*net, 10) : QString("null"));
  }
  EXPECT_EQ(stored, QStringList({large, "471.6981132075", "0.0000000000"}));
}

// Only the road without printing marks the number 无需打印票据; a printed tax
// invoice or a saved other-charges receipt keeps the flag the row holds (the
// register offers 票据重开 by it).
TEST_F(Recording, OnlyTheRoadWithoutPrintingMarksTheReceiptNotPrinted) {
  struct Case {
    const char* name;
    bool withoutPrinting, otherCharges;
    QVariant stored;
    QVariant expected;
  };
  const QVariant noFlag(QMetaType::fromType<int>());
  const Case cases[] = {
      {"without printing", true, false, 0, 1},
      {"printed tax invoice", false, false, 0, 0},
      {"printed, flag never written", false, false, noFlag, noFlag},
      {"printed, flag already set", false, false, 1, 1},
      {"other charges saved", false, true, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 收款日期 = NULL, 无需打印票据 = ? WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'",
                {k.stored});
    收款记录 c = receipt();
    c.无需打印票据 = k.withoutPrinting;
    c.其他收费 = k.otherCharges;
    const 过账结果 r = 记录收款(t.db(), c, now);
    ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
    const QVariant flag =
        t.db().scalar("SELECT 无需打印票据 FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL");
    EXPECT_EQ(flag.isNull(), k.expected.isNull());
    if (!k.expected.isNull()) { EXPECT_EQ(flag.toInt(), k.expected.toInt()); }
  }
}

TEST_F(Recording, APreIssuedReceiptPutsRowsOnItWithoutPayingThem) {
  收款记录 c = receipt();
  c.预开 = true;
  ASSERT_EQ(记录收款(t.db(), c, now).状态, 过账状态::已记录);
  EXPECT_EQ(paidRows(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'"), 4);
  Query h = t.db().query("SELECT 预开, 收款日期, 收款人, 开票日期 FROM 票据 WHERE 票据编号 = '0001' AND 入库单编号 = 'RK1'");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.integer("预开"), 1);
  EXPECT_TRUE(h.isNull("收款日期"));
  EXPECT_TRUE(h.isNull("收款人"));
  EXPECT_FALSE(h.isNull("开票日期"));
}

TEST_F(Recording, ACollectionWithoutReceiptPaysTheRowsWithNoIncome) {
  const 过账结果 r = 记录收款(t.db(), noReceipt({r1, r4}), now);
  ASSERT_EQ(r.状态, 过账状态::已记录);
  Query q = t.db().query("SELECT ZJ_SKRQ, 收入, 发票号码, updatedate, 收款人 FROM WYZJ WHERE ZJ_ID IN (?, ?)", {r1, r4});
  int n = 0;
  while (q.next()) {
    ++n;
    EXPECT_EQ(q.date("ZJ_SKRQ"), QDate(2026, 2, 10));
    EXPECT_TRUE(q.money("收入").isZero());
    EXPECT_TRUE(q.isNull("发票号码"));
    EXPECT_EQ(q.dateTime("updatedate"), QDateTime(QDate(2026, 2, 10), QTime(0, 0)));
  }
  EXPECT_EQ(n, 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

// Refusals leave everything as it was and say why.
TEST_F(Recording, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(收款记录&)> change;
    过账状态 state;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"number not registered", [](收款记录& c) { c.票据编号 = "0099"; }, 过账状态::票据号不存在, "没有票据号码"},
      {"number already issued", [](收款记录& c) { c.票据编号 = "0002"; }, 过账状态::票据号已使用, "已被使用"},
      {"number voided", [](收款记录& c) { c.票据编号 = "0003"; }, 过账状态::票据号已使用, "已被使用"},
      {"a row collected meanwhile",
       [this](收款记录&) { t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-02-01 00:00:00' WHERE ZJ_ID = ?", {r3}); },
       过账状态::应收已变, "已被收款"},
      {"a row settled meanwhile",
       [this](收款记录&) { t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2026-02-01 00:00:00' WHERE ZJ_ID = ?", {r3}); },
       过账状态::应收已变, "已被收款"},
      // Split or adjusted after the screen read it: the lines were written
      // for the amount shown, so the row is not paid at its new one.
      {"a row's amount changed meanwhile",
       [this](收款记录&) { t.db().exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE - 100 WHERE ZJ_ID = ?", {r3}); },
       过账状态::应收已变, "已变动"},
  };
  for (const Case& k : cases) {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, ZJ_JZRQ = NULL");
    收款记录 c = receipt();
    k.change(c);
    const 过账结果 r = 记录收款(t.db(), c, now);
    EXPECT_EQ(r.状态, k.state) << k.name;
    EXPECT_TRUE(r.消息.contains(QString::fromUtf8(k.says))) << k.name << ": " << r.消息.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL OR 收入 IS NOT NULL"), 0) << k.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0) << k.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 1) << k.name;
  }
}

TEST_F(Recording, TheClosingDayIsClosedAndTheDayAfterIsOpen) {
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-02-10 00:00:00')");
  收款记录 c = receipt();
  c.收款日期 = QDate(2026, 2, 10);
  过账结果 r = 记录收款(t.db(), c, now);
  EXPECT_EQ(r.状态, 过账状态::已封帐);
  EXPECT_EQ(r.消息, "该月已封帐,不能收款！");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL"), 0);
  // Another department's closing does not count.
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D09', '2026-03-31 00:00:00')");
  c.收款日期 = QDate(2026, 2, 11);
  r = 记录收款(t.db(), c, now);
  EXPECT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  EXPECT_EQ(paidRows(), 4);
}

// Two workstations post the same rows on the same receipt number at once:
// exactly one collection lands; the other changes nothing.
TEST_F(Recording, TwoWorkstationsPostingTheSameRowsAndNumberAtOnce) {
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds; ++round) {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 收款日期 = NULL WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
    t.db().exec("DELETE FROM 票据开票数据");
    QMutex lock;
    int recorded = 0, refused = 0;
    const 收款记录 c = receipt();
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
      const 过账结果 r = 记录收款(db, c, now);
      QMutexLocker l(&lock);
      if (r.状态 == 过账状态::已记录) ++recorded;
      else if (r.状态 == 过账状态::票据号已使用 || r.状态 == 过账状态::应收已变) ++refused;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(recorded, 1) << round;
    EXPECT_EQ(refused, 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 2) << round;
    EXPECT_EQ(paidRows(), 4) << round;
    EXPECT_BOOKS_BALANCE(t.db());
  }
}

// Two workstations post different rows on the same number: one number, one
// receipt; the loser's rows stay open.
TEST_F(Recording, TwoWorkstationsTakingTheSameNumberForDifferentRows) {
  QMutex lock;
  int recorded = 0;
  收款记录 a = receipt();
  a.行.pop_back();
  收款记录 b = receipt();
  b.行.erase(b.行.begin());
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
    const 过账结果 r = 记录收款(db, side == "A" ? a : b, now);
    QMutexLocker l(&lock);
    if (r.状态 == 过账状态::已记录) ++recorded;
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(recorded, 1);
  const qint64 rows = count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'");
  EXPECT_TRUE(rows == 3 || rows == 1) << rows;
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 1);
  EXPECT_EQ(paidRows(), rows);
  EXPECT_BOOKS_BALANCE(t.db());
}

// Two workstations record e-invoices (receipts added to the book "PC小票",
// created by the first of them) for the same rows at once: one receipt with
// its lines and rows, the other leaves nothing behind, the book exists once.
TEST_F(Recording, TwoWorkstationsRecordingEInvoicesForTheSameRows) {
  constexpr int kRounds = 6;
  int total = 0;
  for (int round = 0; round < kRounds; ++round) {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL");
    QMutex lock;
    int recorded = 0, refused = 0;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
      收款记录 c = receipt();
      c.入库单编号 = "PC小票";
      c.票据编号 = QString("PC%1%2").arg(side).arg(round);
      新增票据 n;
      n.票据类型编号 = "PC";
      n.今天 = QDate(2026, 2, 10);
      n.开票日期 = n.今天;
      n.收款日期 = n.今天;
      n.管理处 = "01";
      c.新票据 = n;
      const 过账结果 r = 记录收款(db, c, now);
      QMutexLocker l(&lock);
      if (r.状态 == 过账状态::已记录) ++recorded;
      else if (r.状态 == 过账状态::应收已变) ++refused;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(recorded, 1) << round;
    EXPECT_EQ(refused, 1) << round;
    total += recorded;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'PC小票'"), total) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'PC小票'"), 2 * total) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 l LEFT JOIN 票据 p ON p.ID = l.票据ID WHERE p.ID IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单 WHERE 入库单编号 = 'PC小票'"), 1) << round;
    EXPECT_EQ(paidRows(), 4) << round;
    // Each round starts by freeing the rows, not the receipts: only the
    // first round's books are whole.
    if (round == 0) { EXPECT_BOOKS_BALANCE(t.db()); }
  }
}

}  // namespace

// The custom receipt printer records the receipt itself; the collection then
// only marks the rows with its book and number and leaves the receipt as it is.
TEST_F(Recording, AReceiptRecordedByThePrinterOnlyMarksTheRows) {
  收款记录 c = receipt();
  c.入库单编号 = "QLSJ";
  c.票据编号 = "00000001";
  c.票据已记录 = true;
  const 过账结果 r = 记录收款(t.db(), c, now);
  ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  EXPECT_EQ(r.应收行数, 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '00000001' AND 票据入库单编号 = 'QLSJ' "
                  "AND ZJ_SKRQ IS NOT NULL"),
            4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  // RK1 0001, free before, is still free.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NULL"), 1);
}
