// The books check on a small set of books that balance, and on each breach
// that one change to them makes: every rule names the breach it exists for,
// and none flags what the program rightly writes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/support/books_check.h"
#include "tests/support/test_database.h"

namespace {

// Seeds one balanced set of books in a fresh database, applies a single change and compares the
// tags of the breaches booksCheck reports with the exact set the case expects. The cases sit in
// one list, which the parameterised test reaches by index. The seed has to run before the change,
// since many changes are UPDATEs without a WHERE that count on the few seeded rows being the ones
// they hit. Cases with an empty set guard against false alarms.
const char* const kVoucher = "I202612000001";

// One receipt B1/00000001 of 106.00 (VAT 6.00) over one rent row of December,
// booked by income voucher I202612000001 on its collection and VAT roads;
// a free number B1/00000002; contract HT-1 approved and letting unit 7; one
// reading of meter M1.
void balancedBooks(const Database& db) {
  db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6001', '租金收入'), ('2221', '应交税费'), ('6603', '手续费')");
  // Both natures lead to account 6001. When a case moves the row to 202511, in the year before the
  // December 2026 collection, account and amount stay right and only the nature in the line's
  // summary, 收当年 against 收历年, can differ.
  db.exec(
      "INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES "
      "('01', '租金', '收当年', '6001'), ('01', '租金', '收历年', '6001')");
  db.exec("INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('现金', 0, NULL, NULL), ('POS', 1, 0.006, '6603')");
  // Collection and VAT carry a stamp each. Here both name the same voucher; the cases on VAT
  // booked apart give one of them to a second voucher.
  db.exec(
      "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 收款人, 收款方式, 金额, 税额, 预开, "
      "收款凭证编号, 税额凭证编号) VALUES ('B1', '00000001', 'D01', '2026-12-05 00:00:00', '2026-12-05 00:00:00', "
      "'张明', '现金', 106, 6, 0, ?, ?)",
      {kVoucher, kVoucher});
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '00000002')");
  // The line is gross: 106 less 6 of tax leaves 100, the 收入 of the receivable row below. Change
  // one side alone and the receipt no longer agrees with its rows.
  db.exec(
      "INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 科目代号, 应税科目, 非日常, 金额, 税额) "
      "VALUES ('B1', '00000001', '租金', '6001', '2221', 0, 106, 6)");
  插入测试应收行(db, "202612",
            {{"ZJ_JE", "106"}, {"收入", "100"}, {"ZJ_SKRQ", "2026-12-05 00:00:00"}, {"收款人", "张明"},
             {"收款方式", "现金"}, {"票据入库单编号", "B1"}, {"发票号码", "00000001"}});
  const qint64 v = db.insert(
      "INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 金额, 流水号) "
      "VALUES (?, 'D01', '2026-12-31 10:00:00', '现金', 106, 1)",
      {kVoucher});
  db.exec(
      "INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 科目名称, 贷方金额) VALUES (?, '收当年租金', '6001', '租金收入', 100), "
      "(?, '增值税额', '2221', '应交税费', 6)",
      {v, v});
  db.exec("INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号, 金额, 税额) VALUES (?, 'B1', '00000001', 106, 6)", {v});
  const qint64 h = db.insert(
      "INSERT INTO 合同信息 (合同编号, 起租日期, 终止日期, 流转通过) VALUES ('HT-1', '2026-01-01 00:00:00', "
      "'2027-12-31 00:00:00', 1)",
      {});
  db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, 7, '2026-01-01 00:00:00')", {h});
  // 设置ID makes this the tenant's row of the meter; an upper row has none. The reading cases tell
  // the two kinds apart by it.
  db.exec("INSERT INTO 单元抄表信息 (表具编号, 管理处, 年月, 表具种类, 设置ID) VALUES ('M1', '01', '202612', '电表', 3)");
}

// The ID is assigned on insert, so changes look the voucher up by its number. This needs
// balancedBooks to have run first.
qint64 voucherId(const Database& db) {
  return dbvalue::integer(db.scalar("SELECT ID FROM 收入凭证 WHERE 凭证编号 = ?", {kVoucher}));
}

// A settled contract HT-9 (terminated 2026-02-24, settled 2026-03-01): its
// segment 5 of 1,000.00 a month had January paid; February was on the
// pre-issued receipt P/0001 when the settlement wrote a paid difference row.
void settledOverPreIssued(const Database& db) {
  db.exec(
      "INSERT INTO 合同信息 (合同编号, 合同中止日期, 结账日期) VALUES ('HT-9', '2026-02-24 00:00:00', '2026-03-01 00:00:00')");
  db.exec(
      "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 金额, 税额, 预开) "
      "VALUES ('P', '0001', 'D01', '2026-01-20 00:00:00', 1000, 0, 1)");
  db.exec(
      "INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 科目代号, 非日常, 金额, 税额) "
      "VALUES ('P', '0001', '租金', '6001', 0, 1000, 0)");
  auto row = [&](const QString& month, std::map<QString, QVariant> cols) {
    cols["合同编号"] = "HT-9";
    cols["收费时段ID"] = 5;
    cols["ZJ_JE"] = "1000";
    插入测试应收行(db, month, cols);
  };
  row("202601", {{"ZJ_SKRQ", "2026-01-05 00:00:00"}, {"收款人", "张明"}, {"收款方式", "现金"}, {"收入", "0"}});
  row("202602", {{"收入", "1000"}, {"票据入库单编号", "P"}, {"发票号码", "0001"}});
  // This second February row of the same segment is already paid, so the month is charged twice:
  // once here and once on the receipt still awaiting payment.
  row("202602", {{"ZJ_SKRQ", "2026-03-01 00:00:00"}, {"收款人", "张明"}, {"收款方式", "现金"}, {"ZJ_BZ", "结账补收差额"}});
}

// Fixed-value receipts Q1/001-003 whose VAT road voucher I202612000001
// stamps, listed as the run `run`.
void quotaRun(const Database& db, const QString& run) {
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('09', '定额票', 1)");
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('Q1', '09')");
  // No VAT and no collection stamp, so the voucher's lines and its total of 106 stay right and the
  // run cases turn on the attachment list alone.
  for (const char* n : {"001", "002", "003"})
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 金额, 税额, 预开, 税额凭证编号) "
            "VALUES ('Q1', ?, 'D01', '2026-12-05 00:00:00', 10, 0, 1, ?)",
            {QString(n), kVoucher});
  // One attachment row stands for several receipts. The run 001-003(预开) covers all three; 001-002
  // leaves 003 stamped but unlisted.
  db.exec("INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号) VALUES (?, 'Q1', ?)", {voucherId(db), run});
}

struct Case {
  const char* name;
  std::function<void(const Database&)> change;
  std::set<QString> tags;  // the rules that must name a breach, and no other
};

// Takes the text between the brackets at the head of each breach: "[a.stamp] ..." is cut at the
// first ] to "[a.stamp", and mid(1) drops the [. The result is a set, so several breaches of one
// rule count once and their number is not tested.
std::set<QString> tagsOf(const QStringList& breaches) {
  std::set<QString> out;
  for (const QString& b : breaches) out.insert(b.section(']', 0, 0).mid(1));
  return out;
}

// Built on the first call and kept, so the references handed out stay valid and an index means the
// same case each time.
const std::vector<Case>& cases() {
  static const std::vector<Case> list = {
      {"balanced books", [](const Database&) {}, {}},
      // ---- (a)
      {"a voucher booking a receipt it does not stamp",
       [](const Database& db) {
         // Another collection of 53.00 (VAT 3.00) committed between the
         // build's statements: counted in the lines, never stamped.
         db.exec(
             "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 收款人, 收款方式, 金额, 税额) VALUES "
             "('B1', '00000003', 'D01', '2026-12-06 00:00:00', '2026-12-06 00:00:00', '张明', '现金', 53, 3)");
         db.exec(
             "INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 科目代号, 应税科目, 非日常, 金额, 税额) "
             "VALUES ('B1', '00000003', '租金', '6001', '2221', 0, 53, 3)");
         插入测试应收行(db, "202612",
                   {{"ZJ_JE", "53"}, {"收入", "50"}, {"ZJ_SKRQ", "2026-12-06 00:00:00"}, {"收款人", "张明"},
                    {"收款方式", "现金"}, {"票据入库单编号", "B1"}, {"发票号码", "00000003"}});
         // The voucher is raised to include the newcomer: 100 + 50 = 150, 6 + 3 = 9, and 150 + 9 =
         // 159 in the head. It agrees with itself, so the breach shows only when the lines are
         // held against the stamped receipt, which still comes to 106.
         db.exec("UPDATE 收入凭证明细 SET 贷方金额 = 150 WHERE 摘要 = '收当年租金'");
         db.exec("UPDATE 收入凭证明细 SET 贷方金额 = 9 WHERE 摘要 = '增值税额'");
         db.exec("UPDATE 收入凭证 SET 金额 = 159");
       },
       {"a.lines"}},
      {"a voucher whose total is not its lines",
       [](const Database& db) { db.exec("UPDATE 收入凭证 SET 金额 = 100"); }, {"a.lines"}},
      {"a voucher booking a month by the wrong nature",
       [](const Database& db) { db.exec("UPDATE WYZJ SET ZJ_CNY = '202511'"); }, {"a.lines"}},
      {"a fee line of a method with fee is the user's figure",
       [](const Database& db) {
         // The fee is 106 × 0.006 = 0.636, rounded to 0.64. The head has to take it in as well,
         // 106 − 0.64 = 105.36, or the total would no longer be that of the lines.
         db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 贷方金额) VALUES (?, 'POS手续费', '6603', -0.64)",
                 {voucherId(db)});
         db.exec("UPDATE 收入凭证 SET 金额 = 105.36");
       },
       {}},
      {"a second voucher listing a receipt another voucher stamps",
       [](const Database& db) {
         const qint64 w = db.insert(
             "INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 金额, 流水号) VALUES ('I202612000002', 'D01', 100, 2)", {});
         db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 贷方金额) VALUES (?, '收当年租金', '6001', 100)", {w});
         // Both stamps of B1/00000001 still name the first voucher, so this listing and the line
         // of 100 above have no stamped receipt behind them.
         db.exec("INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号) VALUES (?, 'B1', '00000001(退票)')", {w});
       },
       {"a.stamp", "a.lines"}},
      {"a collected receipt's VAT booked again by a later voucher",
       [](const Database& db) {
         // I202612000001 booked the collection alone; I202612000002, saved
         // after it, took the VAT of the same receipt.
         db.exec("DELETE FROM 收入凭证明细 WHERE 摘要 = '增值税额'");
         db.exec("UPDATE 收入凭证 SET 金额 = 100");
         const qint64 w = db.insert(
             "INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 金额, 流水号) VALUES ('I202612000002', 'D01', 6, 2)", {});
         db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 贷方金额) VALUES (?, '增值税额', '2221', 6)", {w});
         db.exec("INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号) VALUES (?, 'B1', '00000001')", {w});
         // Only the VAT stamp moves; the collection stamp stays with the first voucher. The two
         // vouchers still add up to 106, so totals cannot show the breach: it lies in the VAT
         // being stamped by a voucher later than the one that booked the collection.
         db.exec("UPDATE 票据 SET 税额凭证编号 = 'I202612000002' WHERE 票据编号 = '00000001'");
       },
       {"a.twice"}},
      {"a pre-issued receipt's VAT booked before its collection",
       [](const Database& db) {
         // The other way round: I202612000001 took the VAT alone while the
         // receipt was pre-issued, I202612000002 its collection later.
         db.exec("DELETE FROM 收入凭证明细 WHERE 摘要 = '收当年租金'");
         db.exec("UPDATE 收入凭证 SET 金额 = 6");
         db.exec("UPDATE 收入凭证附件清单 SET 票据编号 = '00000001(预开)'");
         const qint64 w = db.insert(
             "INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 金额, 流水号) VALUES ('I202612000002', 'D01', 100, 2)", {});
         db.exec("INSERT INTO 收入凭证明细 (凭证ID, 摘要, 科目代号, 贷方金额) VALUES (?, '收当年租金', '6001', 100)",
                 {w});
         db.exec("INSERT INTO 收入凭证附件清单 (凭证ID, 票据本编号, 票据编号) VALUES (?, 'B1', '00000001')", {w});
         // The stamps now stand the other way round, VAT on the first voucher and collection on
         // the second, and 预开 marks the receipt as issued ahead of its payment.
         db.exec("UPDATE 票据 SET 收款凭证编号 = 'I202612000002', 预开 = 1 WHERE 票据编号 = '00000001'");
       },
       {}},
      {"a stamp of a voided voucher",
       [](const Database& db) { db.exec("UPDATE 收入凭证 SET 作废日期 = '2026-12-31 00:00:00'"); }, {"a.stamp"}},
      {"a stamped receipt missing from the attachments",
       [](const Database& db) { db.exec("DELETE FROM 收入凭证附件清单"); }, {"a.stamp"}},
      {"fixed-value receipts listed as one run",
       [](const Database& db) { quotaRun(db, "001-003(预开)"); }, {}},
      {"a fixed-value receipt stamped beyond the run listed",
       [](const Database& db) { quotaRun(db, "001-002"); }, {"a.stamp"}},
      // ---- (b)
      {"a receipt whose routine lines are not its rows",
       [](const Database& db) { db.exec("UPDATE 票据开票数据 SET 金额 = 116"); }, {"b.lines"}},
      {"a receipt whose rows' income is not its lines net of VAT",
       [](const Database& db) { db.exec("UPDATE WYZJ SET 收入 = 106"); }, {"b.income", "a.lines"}},
      {"a receipt with rows and no lines",
       [](const Database& db) { db.exec("DELETE FROM 票据开票数据"); }, {"b.nolines", "a.lines"}},
      {"a paid row without collector",
       [](const Database& db) { db.exec("UPDATE WYZJ SET 收款人 = NULL"); }, {"b.collector"}},
      {"a row paid with no receipt and no collector",
       [](const Database& db) { 插入测试应收行(db, "202611", {{"ZJ_SKRQ", "2026-11-05 00:00:00"}}); }, {"b.collector"}},
      {"the road without a receipt",
       [](const Database& db) {
         // No receipt is named, yet no rule may speak: with 收入 at 0 and a collector given, the row
         // claims no income that a receipt would have to prove.
         插入测试应收行(db, "202611",
                   {{"ZJ_SKRQ", "2026-11-05 00:00:00"}, {"收款人", "张明"}, {"收款方式", "现金"}, {"收入", "0"}});
       },
       {}},
      {"a settlement refund row",
       [](const Database& db) {
         插入测试应收行(db, "202611",
                   {{"ZJ_SKRQ", "2026-11-05 00:00:00"}, {"收款人", "张明"}, {"ZJ_JE", "-300"}, {"ZJ_BZ", "结账退款差额"}});
       },
       {}},
      {"a paid row with income and no receipt",
       [](const Database& db) {
         // The same row as in the road without a receipt but for its income, which is now above
         // zero and so calls for a receipt.
         插入测试应收行(db, "202611",
                   {{"ZJ_SKRQ", "2026-11-05 00:00:00"}, {"收款人", "张明"}, {"收款方式", "现金"}, {"收入", "94.34"}});
       },
       {"b.receipt"}},
      {"a row naming a receipt that does not exist",
       [](const Database& db) { 插入测试应收行(db, "202612", {{"票据入库单编号", "B9"}, {"发票号码", "00000123"}}); },
       {"b.receipt"}},
      {"a paid row on a voided receipt",
       [](const Database& db) {
         // The stamps are cleared and the voucher is deleted along with the void, so that the (a)
         // rules have no voucher to judge and b.receipt stands alone.
         db.exec("UPDATE 票据 SET 作废日期 = '2026-12-20 00:00:00', 收款凭证编号 = NULL, 税额凭证编号 = NULL");
         db.exec("DELETE FROM 收入凭证");
       },
       {"b.receipt"}},
      // ---- (c)
      {"a pre-issued receipt's row before its payment",
       [](const Database& db) {
         db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 金额, 税额, 预开) "
                 "VALUES ('P', '0002', 'D01', '2026-12-01 00:00:00', 100, 0, 1)");
         db.exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 非日常, 金额, 税额) VALUES ('P', '0002', '租金', 0, 100, 0)");
         插入测试应收行(db, "202612", {{"收入", "100"}, {"票据入库单编号", "P"}, {"发票号码", "0002"}});
       },
       {}},
      {"a row paid while its receipt is pre-issued and uncollected",
       [](const Database& db) {
         db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 金额, 税额, 预开) "
                 "VALUES ('P', '0002', 'D01', '2026-12-01 00:00:00', 100, 0, 1)");
         db.exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 非日常, 金额, 税额) VALUES ('P', '0002', '租金', 0, 100, 0)");
         // The row has a payment date while receipt P/0002 has no 收款日期. A confirmed payment dates
         // both, as the confirmation case below does.
         插入测试应收行(db, "202612",
                   {{"收入", "100"}, {"票据入库单编号", "P"}, {"发票号码", "0002"}, {"ZJ_SKRQ", "2026-12-02 00:00:00"},
                    {"收款人", "张明"}, {"收款方式", "现金"}});
       },
       {"c.preissued"}},
      {"a settlement over a pre-issued row", [](const Database& db) { settledOverPreIssued(db); }, {"c.settled"}},
      {"the pre-issued receipt confirmed after the settlement",
       [](const Database& db) {
         settledOverPreIssued(db);
         db.exec("UPDATE 票据 SET 收款日期 = '2026-03-05 00:00:00', 收款人 = '张明', 收款方式 = '现金' WHERE 入库单编号 = 'P'");
         // Receipt and row are both dated now, so c.preissued has no ground. February is still
         // paid twice, 1,000.00 by the settlement on 1 March and 1,000.00 by the receipt on 5
         // March.
         db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-05 00:00:00', 收款人 = '张明', 收款方式 = '现金' "
                 "WHERE 票据入库单编号 = 'P'");
       },
       {"c.settled"}},
      {"a settlement that took every open row",
       [](const Database& db) {
         settledOverPreIssued(db);
         // The open row itself is paid by the settlement and let go from its receipt. It is marked
         // 结账补收, not 结账补收差额, so the DELETE below removes the difference row and spares this one.
         db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-01 00:00:00', 收款人 = '张明', 收款方式 = '现金', ZJ_BZ = '结账补收', "
                 "票据入库单编号 = NULL, 发票号码 = NULL, 收入 = NULL WHERE 票据入库单编号 = 'P'");
         db.exec("DELETE FROM WYZJ WHERE ZJ_BZ = '结账补收差额'");
         db.exec("DELETE FROM 票据开票数据 WHERE 入库单编号 = 'P'");
         db.exec("DELETE FROM 票据 WHERE 入库单编号 = 'P'");
       },
       {}},
      // ---- (d)
      {"a number issued twice by the invoice requests",
       [](const Database& db) {
         db.exec("INSERT INTO 发票请求流水号 (发票请求流水号, 入库单编号, 发票号码) VALUES ('R1', 'B1', '00000001'), "
                 "('R2', 'B1', '00000001')");
       },
       {"d.twice"}},
      {"a number offered free that an invoice request issued",
       [](const Database& db) {
         db.exec("INSERT INTO 发票请求流水号 (发票请求流水号, 入库单编号, 发票号码) VALUES ('R1', 'B1', '00000002')");
       },
       {"d.free"}},
      {"a voided invoice request does not hold its number",
       [](const Database& db) {
         db.exec("INSERT INTO 发票请求流水号 (发票请求流水号, 入库单编号, 发票号码, 发票作废日期) "
                 "VALUES ('R1', 'B1', '00000002', '2026-12-03 00:00:00')");
       },
       {}},
      {"a number offered free that rows name",
       [](const Database& db) { 插入测试应收行(db, "202612", {{"票据入库单编号", "B1"}, {"发票号码", "00000002"}}); },
       {"d.free"}},
      {"a reopened receipt still stamped by a voucher",
       [](const Database& db) {
         db.exec("UPDATE 票据 SET 开票日期 = NULL, 收款日期 = NULL WHERE 票据编号 = '00000001'");
         db.exec("DELETE FROM 票据开票数据");
         // The row is unpaid and cut loose from the receipt, so the (b) rules stay quiet. What
         // remains is a voucher of 106 with nothing behind it, hence a.lines.
         db.exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 票据入库单编号 = NULL, 发票号码 = NULL");
       },
       {"d.free", "a.lines"}},
      // ---- (e)
      {"a unit let by two contracts at once",
       [](const Database& db) {
         const qint64 h = db.insert("INSERT INTO 合同信息 (合同编号, 起租日期, 流转通过) VALUES ('HT-2', '2026-06-01 00:00:00', 1)", {});
         db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, 7, '2026-06-01 00:00:00')", {h});
       },
       {"e.unit"}},
      {"a unit handed over on the day one lease ends",
       [](const Database& db) {
         // Runs before HT-2 is inserted, since it has no WHERE and would end that unit row too.
         // The end date equals the new start, and a shared day of handover is no overlap.
         db.exec("UPDATE 合同单元信息 SET 终止日期 = '2026-06-01 00:00:00'");
         const qint64 h = db.insert("INSERT INTO 合同信息 (合同编号, 起租日期, 流转通过) VALUES ('HT-2', '2026-06-01 00:00:00', 1)", {});
         db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, 7, '2026-06-01 00:00:00')", {h});
       },
       {}},
      {"a unit let on by a terminated contract until its termination",
       [](const Database& db) {
         // Termination on 31 August shortens HT-1 but comes after HT-2's start, leaving June to
         // August let twice.
         db.exec("UPDATE 合同信息 SET 合同中止日期 = '2026-08-31 00:00:00'");
         const qint64 h = db.insert("INSERT INTO 合同信息 (合同编号, 起租日期, 流转通过) VALUES ('HT-2', '2026-06-01 00:00:00', 1)", {});
         db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, 7, '2026-06-01 00:00:00')", {h});
       },
       {"e.unit"}},
      {"a renewal signed beside the lease it renews",
       [](const Database& db) {
         // 续签原合同编号 names HT-1. Dates and unit clash just as in the double letting above; the link
         // alone makes it legitimate.
         const qint64 h = db.insert("INSERT INTO 合同信息 (合同编号, 起租日期, 流转通过, 续签原合同编号) "
                                    "VALUES ('HT-2', '2026-06-01 00:00:00', 1, 'HT-1')", {});
         db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, 7, '2026-06-01 00:00:00')", {h});
       },
       {}},
      {"a unit row of a lease without any start",
       [](const Database& db) {
         const qint64 h = db.insert("INSERT INTO 合同信息 (合同编号, 流转通过) VALUES ('HT-2', 1)", {});
         db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, 7)", {h});
       },
       {}},
      {"a unit row without start let from the lease's start",
       [](const Database& db) {
         const qint64 h = db.insert("INSERT INTO 合同信息 (合同编号, 起租日期, 流转通过) VALUES ('HT-2', '2026-06-01 00:00:00', 1)", {});
         // With no 起始日期 on the unit row, the lease's 起租日期 of 2026-06-01 stands in, and the overlap
         // with HT-1 is found.
         db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, 7)", {h});
       },
       {"e.unit"}},
      {"a unit of a contract not approved",
       [](const Database& db) {
         const qint64 h = db.insert("INSERT INTO 合同信息 (合同编号, 起租日期) VALUES ('HT-2', '2026-06-01 00:00:00')", {});
         db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, 7, '2026-06-01 00:00:00')", {h});
       },
       {}},
      {"a meter read twice in a month",
       [](const Database& db) {
         db.exec("INSERT INTO 单元抄表信息 (表具编号, 管理处, 年月, 表具种类, 设置ID) VALUES ('M1', '01', '202612', '电表', 3)");
       },
       {"e.reading"}},
      {"a master meter's upper row read twice",
       [](const Database& db) {
         // Two upper rows, without 设置ID, repeat each other. The seeded tenant row is not part of
         // the clash, as the next case shows with one upper row beside it.
         db.exec("INSERT INTO 单元抄表信息 (表具编号, 管理处, 年月, 表具种类) VALUES ('M1', '01', '202612', '电表'), "
                 "('M1', '01', '202612', '电表')");
       },
       {"e.reading"}},
      {"a meter's upper row beside its tenant row",
       [](const Database& db) {
         db.exec("INSERT INTO 单元抄表信息 (表具编号, 管理处, 年月, 表具种类) VALUES ('M1', '01', '202612', '电表')");
       },
       {}},
  };
  return list;
}

class BooksCheck : public ::testing::TestWithParam<size_t> {};

TEST_P(BooksCheck, NamesTheBreachOfEachRule) {
  const Case& c = cases()[GetParam()];
  SCOPED_TRACE(c.name);
  TestDatabase t;
  balancedBooks(t.db());
  c.change(t.db());
  const QStringList found = booksCheck(t.db());
  // Equality of the two sets fails on a missing tag and on an extra one. The full breach texts are
  // printed because the tags name only the rule.
  EXPECT_EQ(tagsOf(found), c.tags) << found.join("\n").toStdString();
}

// The range excludes its end, so the indices run from 0 to size − 1 and a case added to the list
// is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, BooksCheck, ::testing::Range<size_t>(0, cases().size()));

// A database whose schema holds none of the books' tables has nothing to check.
TEST(BooksCheckSchema, ASchemaWithoutTheBooksHasNoBreach) {
  static Schema schema = [] {
    Schema s;
    s.table("其他").identity("ID").text("名称", 20);
    return s;
  }();
  TestDatabase t(schema);
  EXPECT_TRUE(booksCheck(t.db()).isEmpty());
}

}  // namespace
