/*
 * Follows an exchange of receipts from its parts to the stored rows. The plain tests feed made-up
 * lines to the functions that shorten month texts, merge lines into new rows and negate lines for
 * a red invoice. The fixture tests then read settings, search for open receipts, and record red
 * invoices, exchanges and cancelled numbers, comparing the returned status with what the tables
 * hold. On the full path a key comes from the search, the lines from the stored receipt, and an
 * original marked for a red invoice must have one before the exchange is recorded.
 */
#include "tests/support/books_check.h"
#include "invoicing/exchange.h"

#include <QMutex>
#include <gtest/gtest.h>

#include "invoicing/tests/exchange_fixture.h"
#include "tests/support/concurrent.h"

using namespace exchange;
using exchange_fixture::ExchangeFixture;

namespace {

// Rates are whole percents here, while the rows built from them carry fractions: 6 becomes 0.06.
// Item 03 has neither rate nor codes and stands for an item without tax-control settings.
std::vector<收费项目税控信息> settings() {
  return {{"01", "物业费", "", "A", Money::fromInt(6), "6001", "1001", "物业服务"},
          {"02", "停车费", "", "A", Money::fromInt(9), "6002", "1002", "停车服务"},
          {"03", "水费", "", "B", Money(), "", "", ""}};
}

Money m(const char* s) { return Money::parseOrZero(s); }

// A null qty leaves the quantity unset, which differs from zero: a red line made from such a line
// counts it as one.
原票行 src(const QString& item, const QString& code, const char* qty, const char* price, const char* amount,
          const QString& summary = {}) {
  原票行 l;
  l.项目 = item;
  l.收费项目代号 = code;
  l.摘要 = summary;
  if (qty) l.数量 = m(qty);
  l.单价 = m(price);
  l.金额 = m(amount);
  l.应税科目 = code == "03" ? "" : "600" + code.right(1);
  return l;
}

// One row as text: item, summary, quantity, price, amount, rate, tax, net amount, net price, SKDH.
QString show(const 新票行& r) {
  // The net price is already text and is shown as it stands, so its six decimals are compared too;
  // the amounts are shown with two.
  return QStringList{r.项目, r.摘要, r.数量.toPlainString(), r.单价.toString2(), r.金额.toString2(),
                     r.税率.toString2(), r.税额.toString2(), r.不含税金额.toString2(), r.不含税单价, r.SKDH}
      .join('|');
}

}  // namespace

// Only neighbouring, ascending months join, also across a year end: 201912,202001,202002 gives
// 201912-202002. A repeated month counts once, a descending pair stays apart, and 201913 is no
// month, so it passes through as text. A trailing comma is dropped.
TEST(ExchangeTexts, MonthRunsOfASummary) {
  const std::pair<const char*, const char*> cases[] = {
      {"201901,201902,201903,201906,", "201901-201903,201906"},
      {"201901,201902,物业费,", "201901-201902,物业费"},
      {"201901", "201901"},
      {"201901,201901,201902,", "201901-201902"},
      {"201905,201903,", "201905,201903"},
      {"201901,x,", "201901,x"},
      {"201912,202001,202002", "201912-202002"},
      {"201901,201903", "201901,201903"},
      {"201913,201914,", "201913,201914"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(月份区间合并(in), out) << in;
}

// A Han character counts as two, so 21 of them are 42 wide and 20 remain. The three month lists
// that get shortened are 55, 48 and 41 wide. Their runs repeat only the month digits and break at
// the year end, as in 202010-12,202101-03. The last list is 39 wide and stays whole.
TEST(ExchangeTexts, ModelTextIsAtMostFortyWide) {
  const QString ascii41(41, 'a');
  const QString han21(21, QChar(0x4E2D));
  const std::pair<QString, QString> cases[] = {
      {"202001,202002,202003,202005,202007,202008,202009,202010", "202001-03,202005,202007-10"},
      {"202001,202002,202003,202004,202005,202006,202009", "202001-06,202009"},
      {"202010,202011,202012,202101,202102,202103", "202010-12,202101-03"},
      {QString(40, 'a'), QString(40, 'a')},
      {ascii41, QString(40, 'a')},
      {han21, QString(20, QChar(0x4E2D))},
      {"202001,202002,202003,202004,202005,2020", "202001,202002,202003,202004,202005,2020"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(规格型号处理(in), out) << in.toStdString();
}

TEST(ExchangeLines, MergedByItemAndUnitPrice) {
  struct Case {
    const char* name;
    std::vector<原票行> lines;
    std::vector<QString> rows;
    bool accepted;
  };
  // In the third case the net price is 5.93 / 1.06 = 5.594340, times 250 is 1398.585, rounded to
  // 1398.59, and 6 % of that is 83.92. Net and tax add up to 1482.51 against an amount of 1482.50,
  // and the rows keep that difference. In the first case two lines of 1060 become quantity 2, and
  // their summaries are joined by a blank.
  const Case cases[] = {
      {"same item and price",
       {src("物业费", "01", "1", "1060", "1060", "202601"), src("物业费", "01", "1", "1060", "1060", "202602")},
       {"物业费|202601 202602|2|1060.00|2120.00|0.06|120.00|2000.00|1000.000000|1001"},
       true},
      {"other price",
       {src("物业费", "01", "1", "106", "106"), src("物业费", "01", "1", "212", "212")},
       {"物业费||1|106.00|106.00|0.06|6.00|100.00|100.000000|1001",
        "物业费||1|212.00|212.00|0.06|12.00|200.00|200.000000|1001"},
       true},
      {"net and tax from the six-decimal net price, a fen beside the amount",
       {src("物业费", "01", "250", "5.93", "1482.5")},
       {"物业费||250|5.93|1482.50|0.06|83.92|1398.59|5.594340|1001"},
       true},
      {"quantity 2.5 kept",
       {src("停车费", "02", "2.5", "109", "272.5")},
       {"停车费||2.5|109.00|272.50|0.09|22.50|250.00|100.000000|1002"},
       true},
      {"middle line without settings is not judged",
       {src("物业费", "01", "1", "106", "106"), src("水费", "03", "3", "5", "15"), src("停车费", "02", "1", "109", "109")},
       {"物业费||1|106.00|106.00|0.06|6.00|100.00|100.000000|1001", "水费||3|5.00|15.00|0.00|0.00|15.00|5.000000|",
        "停车费||1|109.00|109.00|0.09|9.00|100.00|100.000000|1002"},
       true},  // the last line's row has its settings
      {"item names differ in case",
       {src("Rent", "01", "1", "106", "106"), src("rent", "01", "1", "106", "106")},
       {"Rent||1|106.00|106.00|0.06|6.00|100.00|100.000000|1001",
        "rent||1|106.00|106.00|0.06|6.00|100.00|100.000000|1001"},
       true},
  };
  for (const Case& c : cases) {
    // Starts empty for each case, because the merge adds to the rows it is given.
    std::vector<新票行> rows;
    const 并入结果 r = 并入明细行(c.lines, settings(), rows);
    EXPECT_EQ(r.接受, c.accepted) << c.name;
    // An ASSERT, because the loop below indexes both lists with one counter.
    ASSERT_EQ(rows.size(), c.rows.size()) << c.name;
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(show(rows[i]), c.rows[i]) << c.name;
  }
}

TEST(ExchangeLines, RefusalNamesTheLineWithoutSettingsAndTotalsFollowTheRows) {
  std::vector<新票行> rows;
  // Only the row that takes the receipt's last line decides.
  const 并入结果 r = 并入明细行({src("物业费", "01", "1", "106", "106"), src("水费", "03", "1", "5", "5")}, settings(), rows);
  // 水费 comes last here and has no settings, so the merge is refused although 物业费 has them.
  EXPECT_FALSE(r.接受);
  EXPECT_EQ(r.消息, "未设置水费03对应增值税税率或对应开票项目等信息，暂时不能换票");
  // A refusal does not take back rows already merged, so a caller that goes on with the same
  // vector still has them.
  EXPECT_EQ(rows.size(), 2u);  // the lines stay
  // Without the clear, the next merge would build on the two rows above.
  rows.clear();
  // The same two items in the other order are accepted, since 物业费 now comes last.
  EXPECT_TRUE(并入明细行({src("水费", "03", "1", "5", "5"), src("物业费", "01", "1", "106", "106")}, settings(), rows).接受);
  rows.clear();
  ASSERT_TRUE(并入明细行({src("物业费", "01", "1", "106", "106")}, settings(), rows).接受);
  // The row was built from a gross 106.00, and the totals split it again into 6.00 tax and 100.00
  // net.
  const 合计 t = 新票合计(rows);
  EXPECT_EQ(t.价税合计.toString2() + "|" + t.税额合计.toString2() + "|" + t.收入合计.toString2(), "106.00|6.00|100.00");
}

// A red line reverses what was issued and does not work it out again at today's rate. Quantity,
// amount, tax and net amount change sign; the unit prices and the rate do not.
TEST(ExchangeLines, RedLinesNegateTheStoredLines) {
  原票行 a = src("物业费", "01", "2", "106", "212", "202601,202602");
  // With 0.05 stored, the net price is 106 / 1.05 = 100.952381; today's 6 % would give 100.000000.
  a.税率 = m("0.05");  // the rate it was issued at, not today's 6 %
  a.税额 = m("10.10");
  a.不含税金额 = m("201.90");
  // No quantity and no net amount are set here. The quantity counts as 1 and becomes -1, and the
  // net amount comes out as -100.00, that is 109 less 9 tax, negated.
  原票行 b = src("停车费", "02", nullptr, "109", "109");
  b.税额 = m("9");
  b.税率 = m("0.09");
  const auto red = 负票明细({a, b}, settings());
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(show(red[0]), "物业费|202601,202602|-2|106.00|-212.00|0.05|-10.10|-201.90|100.952381|1001");
  EXPECT_EQ(show(red[1]), "停车费||-1|109.00|-109.00|0.09|-9.00|-100.00|100.000000|1002");
  const 合计 t = 新票合计(red);
  // 212 and 109 make 321, and 10.10 and 9 make 19.10, both negative.
  EXPECT_EQ(t.价税合计, -m("321"));
  EXPECT_EQ(t.税额合计, -m("19.10"));

  // An item without tax-control settings: rate 0, no codes, the net price the price.
  const auto water = 负票明细({src("水费", "03", "1", "5", "5")}, settings());
  ASSERT_EQ(water.size(), 1u);
  EXPECT_EQ(show(water[0]), "水费||-1|5.00|-5.00|0.00|0.00|-5.00|5.000000|");
}

// ---- database ------------------------------------------------------------------------------

TEST_F(ExchangeFixture, SettingsOfTheOfficeForEveryCurrentItem) {
  // This item ended in 2020, before the fixture's fixed day in 2027, so it must be missing from
  // the three returned.
  db().exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('09', '旧项目', 'A', '2020-01-01 00:00:00')");
  const auto s = 收费项目设置刷新(db(), "01");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].DH, "01");
  EXPECT_EQ(s[0].税率, Money::fromInt(6));
  EXPECT_EQ(s[1].SKDH, "1002");
  EXPECT_EQ(s[2].DH, "03");
  // An item without a settings row for the office is still listed, with empty codes, and does not
  // drop out.
  EXPECT_TRUE(s[2].SKDH.isEmpty());
  // Office 02 has no tax-control rows, so the settings of office 01 must not leak into its list.
  for (const auto& r : 收费项目设置刷新(db(), "02")) EXPECT_TRUE(r.税率.isZero() && r.SKDH.isEmpty()) << r.DH.toStdString();
}

// The end date covers its whole day: 16:30 on the 5th is found and midnight of the 6th is not.
// Receipts 0007 to 0010 each carry one mark that closes a receipt: exchanged, cancelled, refunded
// or linked to a replacement.
TEST_F(ExchangeFixture, SearchFindsOnlyOpenReceiptsOfTheDepartment) {
  issued("FP1", "0001", "2026-03-05 16:30:00");
  issued("FP1", "0002", "2026-03-05 08:00:00", "乙公司");
  issued("SJ1", "0003", "2026-03-05 09:00:00");
  issued("XX9", "0004", "2026-03-05 09:00:00");  // its book is not in stock
  issued("FP1", "0005", "2026-03-05 10:00:00", "甲公司", "D02");
  issued("FP1", "0006", "2026-03-06 00:00:00");
  const qint64 x = issued("FP1", "0007", "2026-03-05 11:00:00");
  const qint64 v = issued("FP1", "0008", "2026-03-05 11:00:00");
  const qint64 rf = issued("FP1", "0009", "2026-03-05 11:00:00");
  const qint64 sw = issued("FP1", "0010", "2026-03-05 11:00:00");
  db().exec("UPDATE 票据 SET 内换日期 = '2026-03-05 00:00:00' WHERE ID = ?", {x});
  db().exec("UPDATE 票据 SET 作废日期 = '2026-03-05 00:00:00' WHERE ID = ?", {v});
  db().exec("UPDATE 票据 SET 退票日期 = '2026-03-05 00:00:00' WHERE ID = ?", {rf});
  db().exec("UPDATE 票据 SET 对应调换票据入库单 = 'FP1' WHERE ID = ?", {sw});
  auto numbers = [&](const 检索条件& c) {
    QStringList out;
    for (const 票据键& k : 检索票据(db(), "D01", c)) out << k.票据编号;
    // Sorted, so the test does not depend on the order in which the search returns its rows.
    out.sort();
    return out.join(',');
  };
  检索条件 c;
  c.起 = c.止 = QDate(2026, 3, 5);
  EXPECT_EQ(numbers(c), "0001,0002,0003,0004");
  // A type filter needs the book's type, so 0004, whose book is not in stock, drops out together
  // with the receipt of type 01.
  c.类型代号 = "04";
  EXPECT_EQ(numbers(c), "0001,0002");
  c.类型代号.clear();
  c.方式 = 检索方式::付款人;
  // Part of the payer's name is enough: 乙 finds 乙公司.
  c.文本 = "乙";
  EXPECT_EQ(numbers(c), "0002");
  // A lone % acts as a wildcard and matches the payers of all four open receipts.
  c.文本 = "%";
  EXPECT_EQ(numbers(c), "0001,0002,0003,0004");
  c.方式 = 检索方式::无;
  // The start now lies after the end, which gives an empty result and no error.
  c.起 = QDate(2026, 3, 6);
  EXPECT_EQ(numbers(c), "");
}

// The receipts reach these names only through their links: DJ_ID to a registration, CW_ID to an
// ownership row. Receipt 0003 has neither, so no mode here may find it.
TEST_F(ExchangeFixture, SearchByPlateAndBySpaceOwnerBindsTheirValues) {
  const qint64 dj = db().insert("INSERT INTO 车位申请登记表 (管理处, 牌照号, 车主姓名) VALUES ('01', '沪A12345', '王五')",
                                {}, "登记ID");
  db().insert("INSERT INTO 车位申请登记表 (管理处, 牌照号, 车主姓名) VALUES ('02', '沪A12399', '王五')", {}, "登记ID");
  // The owner hangs two steps away: the receipt points to the ownership row, and that row points
  // to the space.
  const qint64 space = db().insert("INSERT INTO 车位说明表 (管理处, 车位编号) VALUES ('01', 'B1-01')", {});
  const qint64 cw = db().insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '赵六')", {space});
  const qint64 a = issued("SJ1", "0001", "2026-03-05 10:00:00");
  const qint64 b = issued("SJ1", "0002", "2026-03-05 10:00:00");
  issued("SJ1", "0003", "2026-03-05 10:00:00");
  db().exec("UPDATE 票据 SET DJ_ID = ? WHERE ID = ?", {dj, a});
  db().exec("UPDATE 票据 SET CW_ID = ? WHERE ID = ?", {cw, b});
  struct Case {
    检索方式 how;
    const char* text;
    const char* found;
  };
  // The mode chooses the column: 王 finds the car owner 王五, but nothing as a plate and nothing as a
  // space owner, who is 赵六.
  const Case cases[] = {{检索方式::车牌号, "A123", "0001"}, {检索方式::车主姓名, "王", "0001"},
                        {检索方式::车牌号, "王", ""},      {检索方式::车位产权人, "赵", "0002"},
                        {检索方式::车位产权人, "王", ""}};
  for (const Case& c : cases) {
    检索条件 k;
    k.起 = k.止 = QDate(2026, 3, 5);
    k.方式 = c.how;
    k.文本 = c.text;
    QStringList got;
    for (const 票据键& r : 检索票据(db(), "D01", k)) got << r.票据编号;
    EXPECT_EQ(got.join(','), c.found) << c.text;
  }
}

// The registration sub-query matches the plate only in the plate mode; any
// other mode, an empty one or the list's design text included, matches the
// car owner's name; both only for the offices of the department.
TEST_F(ExchangeFixture, RegistrationSubQueryMatchesThePlateOnlyInThePlateMode) {
  // Here 王 stands in the plate and the owner is 李四; in the next row it is the other way round.
  // Each mode can therefore match just one of the two.
  const qint64 plate = db().insert(
      "INSERT INTO 车位申请登记表 (管理处, 牌照号, 车主姓名) VALUES ('01', '沪A王12', '李四')", {}, "登记ID");
  const qint64 owner = db().insert(
      "INSERT INTO 车位申请登记表 (管理处, 牌照号, 车主姓名) VALUES ('01', '沪B00001', '王五')", {}, "登记ID");
  // This row holds 王 in both columns but belongs to office 02 of department D02, so neither mode
  // may return it.
  db().insert("INSERT INTO 车位申请登记表 (管理处, 牌照号, 车主姓名) VALUES ('02', '沪A王99', '王六')", {}, "登记ID");
  struct Case {
    const char* mode;
    qint64 found;
  };
  for (const Case& c : {Case{"按车牌号", plate}, Case{"按车主姓名", owner}, Case{"", owner}, Case{"Combo4", owner}}) {
    const 子查询 q = 获取DJID("D01", "王", c.mode);
    QList<qint64> ids;
    Query r = db().query(q.sql, q.params);
    while (r.next()) ids << r.value(0).toLongLong();
    // Comparing the whole list also catches an extra row, not just a missing one.
    EXPECT_EQ(ids, QList<qint64>{c.found}) << c.mode;
  }
}

// Payer and contract contain stars, and each field must come back unsplit. A link that is NULL in
// the table comes back without a value, as DJ_ID does here, and does not turn into 0.
TEST_F(ExchangeFixture, KeyKeepsValuesWithStarsWhole) {
  issued("FP1", "0001", "2026-03-05 10:07:09", "星*号*公司");
  db().exec("UPDATE 票据 SET 合同编号 = 'HT*9', ZH_ID = 12 WHERE 票据编号 = '0001'");
  检索条件 c;
  c.起 = c.止 = QDate(2026, 3, 5);
  const auto found = 检索票据(db(), "D01", c);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].付款人, "星*号*公司");
  EXPECT_EQ(found[0].合同编号, "HT*9");
  EXPECT_EQ(found[0].ZH_ID.value_or(0), 12);
  EXPECT_FALSE(found[0].DJ_ID.has_value());
  EXPECT_EQ(found[0].管理处, "01");
  // The type is not stored on the receipt; it comes from its book FP1, which the fixture files
  // under 04.
  EXPECT_EQ(found[0].类型编号, "04");
  EXPECT_EQ(found[0].开票日期, QDate(2026, 3, 5));
  EXPECT_EQ(found[0].开票时间, QTime(10, 7, 9));
  // The node shows the issue date as stored, its time of day included.
  EXPECT_EQ(found[0].节点文本(), "0001 开票日期：2026-03-05 10:07:09 付款人：星*号*公司");
  // A date stored without a time of day shows the day alone.
  db().exec("UPDATE 票据 SET 开票日期 = '2026-03-05 00:00:00' WHERE 票据编号 = '0001'");
  const auto midnight = 检索票据(db(), "D01", c);
  ASSERT_EQ(midnight.size(), 1u);
  EXPECT_EQ(midnight[0].节点文本(), "0001 开票日期：2026-03-05 付款人：星*号*公司");
  EXPECT_EQ(midnight[0].开票日期文本(), "2026-03-05");
}

namespace {

// Adds to the base fixture one issued invoice, FP1 0001, and one issued receipt, SJ1 0002, each
// with a line of 1060 (1000 net and 60 tax), and three free numbers to record on.
struct Recording : ExchangeFixture {
  // Fetches the key through the search, which lists open receipts only. A key must therefore be
  // taken before its receipt is exchanged; afterwards it can no longer be found here.
  票据键 key(const QString& bookNo, const QString& no) {
    检索条件 c;
    c.起 = QDate(2000, 1, 1);
    c.止 = QDate(2100, 1, 1);
    for (const 票据键& k : 检索票据(db(), "D01", c))
      if (k.入库单编号 == bookNo && k.票据编号 == no) return k;
    // Marks the test as failed but lets it run on with an empty key, because a function that
    // returns a value cannot use a fatal assertion.
    ADD_FAILURE() << "not found " << no.toStdString();
    return {};
  }
  开票人信息 who() { return {"D01", "张三", "现金", QDate(2026, 3, 10), true}; }
  void SetUp() override {
    // Must run first: it files the books and items that the rows below refer to.
    ExchangeFixture::SetUp();
    issued("FP1", "0001", "2026-02-10 10:00:00");
    line("FP1", "0001", {"物业费", "01", "202602,", 1, "1060", "1060", "0.06", "60", "1000"});
    issued("SJ1", "0002", "2026-03-01 10:00:00");
    line("SJ1", "0002", {"物业费", "01", "202603,", 1, "1060", "1060", "0.06", "60", "1000"});
    for (const char* n : {"0101", "0102", "0103"}) blank("FP1", n);
  }
  // Merges the lines of the originals one after another into the same rows, so equal items at
  // equal prices from different receipts end up in one row.
  换票记录 exchangeOf(std::vector<换票原票> originals, const QString& no) {
    换票记录 r;
    r.来源 = 新票来源::选定号码;
    r.入库单编号 = "FP1";
    r.票据编号 = no;
    r.人 = who();
    r.付款人 = "甲公司";
    for (const 换票原票& o : originals) {
      并入明细行(读取票据明细(db(), o.键.入库单编号, o.键.票据编号).行, 收费项目设置刷新(db(), "01"), r.行);
    }
    // Moved last, because the loop above still reads the originals.
    r.原票 = std::move(originals);
    return r;
  }
};

}  // namespace

// One red invoice per original and one use per number. The two limits are told apart by status:
// 已红冲 for the original, 号码不可用 for the number.
TEST_F(Recording, RedInvoiceRecordedOnAFreeNumberOnce) {
  负票记录 r;
  r.原票 = key("FP1", "0001");
  r.入库单编号 = "FP1";
  r.票据编号 = "0101";
  r.人 = who();
  r.行 = 负票明细(读取票据明细(db(), "FP1", "0001").行, 收费项目设置刷新(db(), "01"));
  const 记录结果 done = 记录负票(db(), r);
  ASSERT_EQ(done.状态, 记录状态::已记录) << done.消息.toStdString();
  // The original is looked up by book and number, and the lookup gives back the ID of its red
  // invoice.
  EXPECT_EQ(已有负票(db(), "FP1", "0001"), done.ID);
  EXPECT_EQ(cell("SELECT 金额 FROM 票据 WHERE ID = ?", {done.ID}).toString().toDouble(), -1060.0);
  EXPECT_EQ(cell("SELECT 退款原因 FROM 票据 WHERE ID = ?", {done.ID}).toString(), "红冲 FP1 0001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 数量 = -1", {done.ID}), 1);

  // a second red invoice for the same invoice, and a number that is not free
  r.票据编号 = "0102";
  EXPECT_EQ(记录负票(db(), r).状态, 记录状态::已红冲);
  // Switches to a receipt without a red invoice, so that the refusal can only come from the
  // number: 0101 was used above, and 9999 was never filed.
  r.原票 = key("SJ1", "0002");
  r.票据编号 = "0101";
  EXPECT_EQ(记录负票(db(), r).状态, 记录状态::号码不可用);
  r.票据编号 = "9999";
  EXPECT_EQ(记录负票(db(), r).状态, 记录状态::号码不可用);
  // A refused call must leave no lines behind under the number it asked for.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 IN ('0102', '9999')"), 0);
}

// A text the replaced line does not hold goes into the red line as empty
// text, not as NULL.
TEST_F(Recording, RedLineTextsMissingFromTheReplacedLineAreEmptyText) {
  // The base fixture fills these columns, so they are emptied here to reach the NULL case.
  db().exec("UPDATE 票据开票数据 SET 项目 = NULL, 摘要 = NULL, 单位 = NULL, 科目代号 = NULL, 应税科目 = NULL "
            "WHERE 入库单编号 = 'FP1' AND 票据编号 = '0001'");
  负票记录 r;
  r.原票 = key("FP1", "0001");
  r.入库单编号 = "FP1";
  r.票据编号 = "0101";
  r.人 = who();
  // an item without tax-control settings of the office
  r.行 = 负票明细(读取票据明细(db(), "FP1", "0001").行, 收费项目设置刷新(db(), "02"));
  const 记录结果 done = 记录负票(db(), r);
  ASSERT_EQ(done.状态, 记录状态::已记录) << done.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {done.ID}), 1);
  // In SQL a comparison of NULL with '' is not true, so this count reaches 1 only if all five
  // texts were stored as empty text.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 项目 = '' AND 摘要 = '' AND 单位 = '' "
                  "AND 科目代号 = '' AND 应税科目 = ''",
                  {done.ID}),
            1);
}

// The replaced line's net unit price is read as stored, ten decimals, and
// the red line keeps it whole (a double read to six decimals lost four).
TEST_F(Recording, ARedLineKeepsTheNetUnitPriceOfItsLineExactly) {
  // SQLite keeps a decimal as a binary REAL, exact to fifteen significant
  // digits; PostgreSQL keeps the decimal itself.
  const QString net = db().engine() == Engine::Postgres ? "1092537.9557522124" : "917.4770642202";
  // The value has ten decimals, so a path that rounds to six would change it and fail the
  // comparisons below.
  db().exec("UPDATE 票据开票数据 SET 不含税单价 = ? WHERE 入库单编号 = 'FP1' AND 票据编号 = '0001'", {net});
  const 原票明细 original = 读取票据明细(db(), "FP1", "0001");
  ASSERT_EQ(original.行.size(), 1u);
  EXPECT_EQ(original.行[0].不含税单价.value_or("null"), net);
  负票记录 r;
  r.原票 = key("FP1", "0001");
  r.入库单编号 = "FP1";
  r.票据编号 = "0101";
  r.人 = who();
  r.行 = 负票明细(original.行, 收费项目设置刷新(db(), "01"));
  const 记录结果 done = 记录负票(db(), r);
  ASSERT_EQ(done.状态, 记录状态::已记录) << done.消息.toStdString();
  // Read back with ten decimals and compared as text, so the check adds no rounding of its own.
  const auto stored = decimal::fromVariant(cell("SELECT 不含税单价 FROM 票据开票数据 WHERE 票据ID = ?", {done.ID}), 10);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(decimal::text(*stored, 10), net);
}

// Walks the required order: the exchange is refused while the marked invoice has no red one, the
// red invoice is recorded, and the same request then succeeds.
TEST_F(Recording, ExchangeRecordsTheNewInvoiceAndStampsTheReceipts) {
  负票记录 red;
  red.原票 = key("FP1", "0001");
  red.入库单编号 = "FP1";
  red.票据编号 = "0101";
  red.人 = who();
  red.行 = 负票明细(读取票据明细(db(), "FP1", "0001").行, 收费项目设置刷新(db(), "01"));
  // The flag beside each key says whether that original needs a red invoice first: 0001 does, 0002
  // does not.
  换票记录 r = exchangeOf({{key("FP1", "0001"), true}, {key("SJ1", "0002"), false}}, "0102");
  // without its red invoice the marked one stops the exchange
  EXPECT_EQ(记录换票(db(), r).状态, 记录状态::未红冲);
  // The refusal must not have issued the number, so the retry below can still use it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL AND 票据编号 = '0102'"), 0);
  ASSERT_EQ(记录负票(db(), red).状态, 记录状态::已记录);
  const 记录结果 done = 记录换票(db(), r);
  ASSERT_EQ(done.状态, 记录状态::已记录) << done.消息.toStdString();
  Query q = db().query("SELECT 付款人, 金额, 税额, 合同编号, 管理处, 无需打印票据, 开票人 FROM 票据 WHERE ID = ?", {done.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text(0), "甲公司");
  // Both originals carry 1060 with 60 tax at one price, so the new invoice totals 2120 and 120.
  EXPECT_EQ(q.money("金额").toString2(), "2120.00");
  EXPECT_EQ(q.money("税额").toString2(), "120.00");
  // Contract and office were not set on the request; they carry over from the originals.
  EXPECT_EQ(q.text(3), "HT-1");
  EXPECT_EQ(q.text(4), "01");
  EXPECT_EQ(q.value(5).toInt(), 1);
  EXPECT_EQ(q.text(6), "张三");
  // One merged line: quantity 2, the two months joined by a blank, their trailing commas gone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 数量 = 2 AND 摘要 = '202602 202603'", {done.ID}),
            1);
  // the marked invoice carries only the link; the other one the exchange date too
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 对应调换票据编号 = '0102' AND 对应调换票据入库单 = 'FP1'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 内换票据编号 = '0102' AND 内换日期 IS NOT NULL"), 1);
  EXPECT_EQ(cell("SELECT 内换日期 FROM 票据 WHERE 票据编号 = '0001'").isNull(), true);
  // exchanged once
  换票记录 again = r;
  // Reuses the key fetched earlier, because the search no longer lists this receipt. The refusal
  // thus comes from the check made while recording.
  again.原票 = {r.原票[1]};  // the receipt as the screen listed it
  again.票据编号 = "0103";
  EXPECT_EQ(记录换票(db(), again).状态, 记录状态::原票已换);
  // The refused exchange leaves 0103 free for another use.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0103' AND 开票日期 IS NULL"), 1);
}

// A filed number is free as long as its 开票日期 is NULL. The request is built while 0101 is free, and
// the date set afterwards stands in for another user taking it.
TEST_F(Recording, NumberTakenMeanwhileWritesNothing) {
  换票记录 r = exchangeOf({{key("SJ1", "0002"), false}}, "0101");
  db().exec("UPDATE 票据 SET 开票日期 = '2026-03-09 00:00:00' WHERE 票据编号 = '0101'");
  EXPECT_EQ(记录换票(db(), r).状态, 记录状态::号码不可用);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0101'"), 0);
  // The receipt must stay open too, or it would be closed without a new invoice to replace it.
  EXPECT_TRUE(cell("SELECT 内换日期 FROM 票据 WHERE 票据编号 = '0002'").isNull());
}

TEST_F(Recording, GeneratedNumberSkipsNumbersAlreadyFiled) {
  db().exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZDY', '00000041', 41)");
  db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('ZDY', '00000042')");
  // The largest serial is 41, so 42 is tried first; that number is already filed without a serial,
  // and 43 is taken.
  const 记录结果 filed = 登记无管理收据编号(db(), "ZDY");
  ASSERT_EQ(filed.状态, 记录状态::已记录) << filed.消息.toStdString();
  EXPECT_EQ(filed.票据编号, "00000043");
  // Filing only reserves the number: the row has neither an issue date nor a serial until
  // something is recorded on it.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZDY' AND 票据编号 = '00000043' AND 开票日期 IS NULL "
                  "AND 流水号 IS NULL"),
            1);
  // The receipt is recorded on the filed row.
  换票记录 r = exchangeOf({{key("SJ1", "0002"), false}}, "00000043");
  r.入库单编号 = "ZDY";
  // Ties the exchange to the row filed above, so it is filled in and no second one is made.
  r.票据ID = filed.ID;
  const 记录结果 done = 记录换票(db(), r);
  ASSERT_EQ(done.状态, 记录状态::已记录) << done.消息.toStdString();
  EXPECT_EQ(done.ID, filed.ID);
  EXPECT_EQ(cell("SELECT 内换票据编号 FROM 票据 WHERE 票据编号 = '0002'").toString(), "00000043");
  // A filed number left unrecorded is passed over too; a new key starts at 1.
  EXPECT_EQ(登记无管理收据编号(db(), "ZDY").票据编号, "00000044");
  EXPECT_EQ(登记无管理收据编号(db(), "NEW").票据编号, "00000001");
  EXPECT_EQ(八位编号(1), "00000001");
}

// Both sides bring a free number of their own, so the one thing they compete for is the receipt.
// Exactly one may record, and the other must be told 原票已换.
TEST_F(Recording, TwoWorkstationsExchangeOneReceiptOneWins) {
  for (int round = 0; round < 3; ++round) {
    const QString a = QString("A%1").arg(round), b = QString("B%1").arg(round);
    blank("FP1", a);
    blank("FP1", b);
    // Clears the stamps of the previous round, which reopens the receipt. This has to happen
    // before the key is fetched below, since the search skips closed receipts.
    db().exec("UPDATE 票据 SET 内换日期 = NULL, 内换票据编号 = NULL, 对应调换票据入库单 = NULL, 对应调换票据编号 = NULL "
              "WHERE 票据编号 = '0002'");
    const 换票记录 base = exchangeOf({{key("SJ1", "0002"), false}}, {});
    QMutex lock;
    int won = 0, refused = 0;
    const QStringList errors = 同时运行(t.connection(), {a, b}, [&](const Database& conn, const QString& side) {
      换票记录 r = base;
      r.票据编号 = side;
      const 记录结果 done = 记录换票(conn, r);
      // Taken after the exchange, so the lock guards the counters without making the two exchanges
      // wait for each other.
      QMutexLocker l(&lock);
      // A different status raises neither counter, so an unexpected outcome fails the checks
      // below.
      if (done.状态 == 记录状态::已记录) ++won;
      else if (done.状态 == 记录状态::原票已换) ++refused;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(won, 1) << round;
    EXPECT_EQ(refused, 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 IN (?, ?) AND 开票日期 IS NOT NULL", {a, b}), 1) << round;
    // The base request has one line, so a single line across both numbers means the losing side
    // wrote none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 IN (?, ?)", {a, b}), 1) << round;
    // The receipt must name the number that was really issued, not that of the losing side.
    EXPECT_EQ(cell("SELECT 内换票据编号 FROM 票据 WHERE 票据编号 = '0002'").toString(),
              cell("SELECT 票据编号 FROM 票据 WHERE 票据编号 IN (?, ?) AND 开票日期 IS NOT NULL", {a, b}).toString())
        << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

namespace {

// Gives invoice 0001 a second line, so that copying more than one line can be checked. Its total
// is now 1060 + 218 = 1278, the amount used in the request.
struct CancelledNumber : Recording {
  void SetUp() override {
    Recording::SetUp();
    line("FP1", "0001", {"停车费", "02", "202602,", 2, "109", "218", "0.09", "18", "200"});
    // The line helper does not fill these two columns, so they are set here to show that they are
    // copied as well.
    db().exec("UPDATE 票据开票数据 SET 品名 = '服务', 规格 = '月' WHERE 入库单编号 = 'FP1' AND 票据编号 = '0001'");
    // The book's largest serial is 3; number 00000004 is filed without one.
    db().exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZF1', '00000003', 3)");
    db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('ZF1', '00000004')");
  }
  负票编号请求 request() {
    负票编号请求 q;
    q.入库单编号 = "ZF1";
    q.原入库单编号 = "FP1";
    q.原票据编号 = "0001";
    // Given as a positive amount; the recording negates it.
    q.金额 = m("1278.00");
    q.付款人 = "甲公司";
    q.人 = who();
    return q;
  }
};

}  // namespace

// The number follows the book's largest serial past the numbers filed; the
// new row is a cancelled one of the user and date with the amount negated,
// and carries the replaced invoice's lines with their amounts negated.
TEST_F(CancelledNumber, TakesTheNextFreeNumberAndCopiesTheLinesNegated) {
  // Serial 3 leads to 00000004, which is filed already, so 00000005 is taken.
  const 记录结果 done = 获取负票编号(db(), request());
  ASSERT_EQ(done.状态, 记录状态::已记录) << done.消息.toStdString();
  EXPECT_EQ(done.票据编号, "00000005");
  Query q = db().query(
      "SELECT 入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 退票日期, 作废日期, 开票人, 收款人, 作废人, 付款人, "
      "金额, 收款方式, 作废原因, 流水号 FROM 票据 WHERE ID = ?",
      {done.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("入库单编号"), "ZF1");
  EXPECT_EQ(q.text("票据编号"), "00000005");
  EXPECT_EQ(q.text("开票部门编号"), "D01");
  for (const char* c : {"开票日期", "收款日期", "退票日期", "作废日期"}) EXPECT_EQ(q.date(c), QDate(2026, 3, 10)) << c;
  for (const char* c : {"开票人", "收款人", "作废人"}) EXPECT_EQ(q.text(c), "张三") << c;
  EXPECT_EQ(q.text("付款人"), "甲公司");
  EXPECT_EQ(q.money("金额").toString2(), "-1278.00");
  EXPECT_EQ(q.text("收款方式"), "现金");
  EXPECT_EQ(q.text("作废原因"), "内部换票");
  // The new row gets no serial, so the next search starts from 3 again and steps over the numbers
  // filed since.
  EXPECT_TRUE(q.isNull("流水号"));
  Query l = db().query("SELECT 项目, 数量, 单价, 金额, 品名, 规格, 单位, 摘要, 科目代号, 收费项目代号, 非日常, 票据ID "
                       "FROM 票据开票数据 WHERE 入库单编号 = 'ZF1' AND 票据编号 = '00000005' ORDER BY 项目");
  QStringList lines;
  while (l.next())
    lines << QStringList{l.text("项目"), l.money("数量").toPlainString(), l.money("单价").toString2(),
                         l.money("金额").toString2(), l.text("品名"), l.text("规格"), l.text("单位"), l.text("摘要"),
                         l.text("科目代号"), l.text("收费项目代号"), QString::number(l.integer("非日常")),
                         QString::number(l.integer("票据ID") == done.ID)}
                 .join('|');
  // Only the amount is negated: quantity and price stay positive, unlike the lines of a red
  // invoice, where the quantity turns negative. The last field is 1 when the line points to the
  // new row's ID.
  EXPECT_EQ(lines, QStringList({"停车费|2|109.00|-218.00|服务|月|月|202602,|1122|02|1|1",
                                "物业费|1|1060.00|-1060.00|服务|月|月|202602,|1122|01|1|1"}));
  // The replaced invoice itself is left as it was.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'FP1' AND 票据编号 = '0001' AND 金额 > 0"), 2);
  EXPECT_TRUE(cell("SELECT 作废日期 FROM 票据 WHERE 入库单编号 = 'FP1' AND 票据编号 = '0001'").isNull());

  // The next one skips the number just filed; a book left empty is refused.
  EXPECT_EQ(获取负票编号(db(), request()).票据编号, "00000006");
  负票编号请求 none = request();
  // A blank book name counts as none chosen.
  none.入库单编号 = " ";
  const 记录结果 refused = 获取负票编号(db(), none);
  EXPECT_EQ(refused.状态, 记录状态::号码不可用);
  EXPECT_EQ(refused.消息, "请选择票据簿");
  // The two rows from SetUp and the two numbers taken here make four, so the refused call added
  // none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZF1'"), 4);
}

// Two workstations taking a number of one book at once get two numbers,
// each with its own lines.
TEST_F(CancelledNumber, TwoWorkstationsGetTwoNumbers) {
  // Each round goes on from the numbers left by the one before, so the search has more filed
  // numbers to step over each time.
  for (int round = 0; round < 3; ++round) {
    QMutex lock;
    QStringList numbers;
    const 负票编号请求 q = request();
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& conn, const QString&) {
      const 记录结果 done = 获取负票编号(conn, q);
      QMutexLocker l(&lock);
      // A refusal goes into the list as text, so the size check still holds and the failure shows
      // the reason.
      numbers << (done.状态 == 记录状态::已记录 ? done.票据编号 : "refused: " + done.消息);
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    numbers.sort();
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_NE(numbers[0], numbers[1]) << round;
    for (const QString& n : numbers) {
      EXPECT_FALSE(n.startsWith("refused")) << n.toStdString();
      // Two lines for each number, as on the original: neither side lost its copy or wrote it
      // under the other's number.
      EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZF1' AND 票据编号 = ?", {n}), 2) << round;
    }
  }
  // Three rounds of two numbers make six; the rows from SetUp have no such reason and are not
  // counted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZF1' AND 作废原因 = '内部换票'"), 6);
  EXPECT_BOOKS_BALANCE(t.db());
}
