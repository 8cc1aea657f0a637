/*
 * Supplies the charge items with their tax settings, the VAT arithmetic and the lists of receipt
 * books and free numbers, and records a collection in the database. 记录收款 first works out which
 * receivable rows to post and the income of each, using 税额分摊New for receipt lines. It then writes
 * the receipt, its lines and the row updates in one transaction. A refusal inside that transaction
 * returns before the commit, so receipt and receivables change together or not at all. Money and
 * rates are computed in whole ten-thousandths, which keeps the rounding exact.
 */
#include "collection/posting.h"

#include <algorithm>
#include <map>
#include <optional>

#include "billing/receivable_rules.h"
#include "common/month_closing_check.h"
#include "invoicing/receipt_books.h"
#include "toolkit/db/database.h"

namespace collection {

namespace {

// A null that still carries a type, for binding SQL NULL to a text column.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant textOrNull(const QString& s) { return s.isEmpty() ? nullText() : QVariant(s); }
QVariant moneyOrNull(const std::optional<Money>& m) {
  return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}

// The leading number of a net unit price cell as exact text of ten
// decimals, to bind; 0 when the cell is empty or holds none.
QVariant 不含税单价值(const QString& cell) { return decimal::text(decimal::leading(cell, 10), 10); }

// a × b / c in ten-thousandths, rounded to `unit` ten-thousandths, halves
// away from zero (Money's exact rounding).
Money mulDivRound(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t unit) {
  // The product and the scaled divisor are formed in 128 bits, since two 64-bit factors can exceed
  // 64 bits before the division.
  const __int128 q = Money::roundedQuotient(__int128(a) * b, __int128(c) * unit, Rounding::HalfAwayFromZero);
  return Money::fromWide(q * unit);
}

}  // namespace

// ---- charge items ---------------------------------------------------------------------

std::vector<收费项目税控信息> 收费项目税控列表(const Database& db, const QString& 管理处, bool 含押金) {
  // The office is tested in the join condition, not in WHERE, so an item without tax settings for
  // this office still appears, with those columns NULL. The deposit filter names NULL separately,
  // because a NULL category compared with <> would drop the row.
  Query q = db.query(
      "SELECT i.DH, i.XM, i.对应科目, i.收费类别, s.税率, s.应税科目, s.SKDH, s.SKXM, s.增值税特殊管理, "
      "s.特定约束类型代码, s.零税率标识, s.收费项目显示 "
      "FROM SetupSFXM i LEFT JOIN 税控盘收费项目设置 s ON s.DH = i.DH AND s.管理处 = ? "
      "WHERE i.终止日期 IS NULL" +
          QString(含押金 ? "" : " AND (i.收费类别 IS NULL OR i.收费类别 <> '押金')") + " ORDER BY i.收费类别, i.DH",
      {管理处});
  std::vector<收费项目税控信息> out;
  while (q.next()) {
    收费项目税控信息 e;
    e.DH = q.text("DH");
    e.XM = q.text("XM");
    e.对应科目 = q.text("对应科目");
    e.收费类别 = q.text("收费类别");
    // A missing rate becomes zero, and 含税额 then yields no tax for the item.
    e.税率 = q.isNull("税率") ? Money() : q.money("税率");
    e.应税科目 = q.text("应税科目");
    e.税控商品编码 = q.text("SKDH");
    e.税控项目名称 = q.text("SKXM");
    e.增值税特殊管理 = q.text("增值税特殊管理");
    e.特定约束类型代码 = q.text("特定约束类型代码");
    e.零税率标识 = q.text("零税率标识");
    // Only the value 1 shows the item; NULL counts as hidden.
    e.显示 = !q.isNull("收费项目显示") && q.integer("收费项目显示") == 1;
    out.push_back(std::move(e));
  }
  return out;
}

收费项目税控信息 查找税控信息(const std::vector<收费项目税控信息>& 列表, const QString& DH) {
  for (const 收费项目税控信息& e : 列表)
    if (e.DH == DH) return e;
  // An unknown code is no error: the caller gets an entry that carries the code alone, with the
  // other fields at their defaults.
  收费项目税控信息 none;
  none.DH = DH;
  return none;
}

// Turns a percentage into the fraction the VAT functions expect: 6 becomes 0.0600 and 1.5 becomes
// 0.0150.
Money 税率分数(const Money& 百分比税率) { return 百分比税率.div(100).rounded(4); }

// ---- VAT ------------------------------------------------------------------------------

Money 含税额(const Money& 金额, const Money& 税率) {
  // A × R / (1 + R), all in ten-thousandths: A·r / (10000 + r).
  const std::int64_t r = 税率.raw();
  if (r == 0) return Money();
  // The amount includes the tax. For 100.00 at 0.06: 1000000 × 600 / 10600 = 56603.77, rounded to
  // a multiple of 100 gives 56600, which is 5.66.
  return mulDivRound(金额.raw(), r, 10000 + r, 100);
}

// Returns the net income of each row in the order of the amounts. Rows before the last are taxed
// by the rate and the last takes what is left, so the sum matches the line to the fen. With tax
// 1.70, rate 0.06 and three rows of 10.00, the first two carry 0.57 each and give 9.43; the last
// carries 0.56 and gives 9.44, in total 28.30.
std::vector<Money> 税额分摊New(const Money& 行税额, const Money& 行税率, const std::vector<Money>& 行金额) {
  std::vector<Money> incomes;
  if (行金额.empty()) return incomes;
  Money left = 行税额.rounded(2);
  // The rate counts to two decimals here, so 0.013 splits as 0.01. This only shifts tax between
  // the rows; their total remains the line's tax.
  const Money rate = 行税率.rounded(2);
  // A single row bears the whole tax of the line, and the rate plays no part.
  if (行金额.size() == 1) {
    incomes.push_back((行金额.front() - left).rounded(2));
    return incomes;
  }
  for (size_t i = 0; i + 1 < 行金额.size(); ++i) {
    const Money a = 行金额[i].rounded(2);
    const Money t = 含税额(a, rate);
    incomes.push_back(a - t);
    left = left - t;
  }
  incomes.push_back(行金额.back().rounded(2) - left);
  return incomes;
}

namespace {

// A cell as the split reads it: its number to fen; nullopt when it is empty
// or not a number.
std::optional<Money> 分摊读数(const QString& cell) {
  // Empty or non-numeric text gives nullopt instead of zero, so the callers can tell a missing
  // number from a real 0.
  const std::optional<Money> v = Money::parse(cell.trimmed());
  if (!v) return std::nullopt;
  return v->rounded(2);
}

分摊结果 分摊失败() { return {{}, QStringLiteral("税额分摊出错！\n错误代码：13错误描述：类型不匹配")}; }

}  // namespace

// The text form of the split: one unreadable cell fails the whole of it, and no partial incomes
// are returned. An empty list of amounts is not a failure and gives an empty result without a
// message.
分摊结果 税额分摊New(const QString& 行税额, const QString& 行税率, const QStringList& 行金额) {
  const std::optional<Money> vat = 分摊读数(行税额), rate = 分摊读数(行税率);
  if (!vat || !rate) return 分摊失败();
  std::vector<Money> amounts;
  for (const QString& cell : 行金额) {
    const std::optional<Money> a = 分摊读数(cell);
    if (!a) return 分摊失败();
    amounts.push_back(*a);
  }
  return {税额分摊New(*vat, *rate, amounts), QString()};
}

// Splits the net amount evenly, without a rate. For 100.00 with tax 5.66 over 3 rows the net is
// 94.34 and the share 31.45; three shares make 94.35, so the last row is corrected by -0.01 to
// 31.44.
分摊结果 税额分摊(const QString& 行金额, const QString& 行税额, int 行数) {
  const std::optional<Money> amount = 分摊读数(行金额), vat = 分摊读数(行税额);
  if (!amount || !vat) return 分摊失败();
  分摊结果 out;
  // No rows to fill gives an empty list without an error text.
  if (行数 <= 0) return out;
  const Money net = *amount - *vat;
  const Money share = net.div(行数).rounded(2);
  for (int i = 0; i + 1 < 行数; ++i) out.收入.push_back(share);
  out.收入.push_back((share + (net - share.mul(行数))).rounded(2));
  return out;
}

QString 不含税单价文本(const Money& 单价, const Money& 税率) {
  // 单价 / (1 + R) to ten decimals: both in ten-thousandths, so the quotient
  // is 单价·10000 / (10000 + r), scaled to 10^10.
  const __int128 num = __int128(单价.raw()) * 10000 * 1000000;  // price in 10^-10 units × 10000
  // For a price of 1.06 at 0.06: 10600 × 10^10 / 10600 = 10^10 units of 10^-10, printed as
  // 1.0000000000.
  const __int128 q = Money::roundedQuotient(num, 10000 + __int128(税率.raw()), Rounding::HalfAwayFromZero);
  // The sign is split off first: the remainder of a negative number would be negative too, and a
  // value between -1 and 0 has a whole part of 0 that cannot show it.
  const __int128 a = q < 0 ? -q : q;
  const std::int64_t whole = std::int64_t(a / 10000000000LL);
  const std::int64_t frac = std::int64_t(a % 10000000000LL);
  // The fraction is padded to ten digits on the left; without that, 1.05 would lose the zero after
  // the point.
  return QString("%1%2.%3").arg(q < 0 ? "-" : "").arg(whole).arg(frac, 10, 10, QChar('0'));
}

// ---- receipt books --------------------------------------------------------------------

namespace {

// Runs `each` for the department itself, then for every department that
// shares its books with it, in the order the database returns the sharing
// rows, blanks trimmed.
template <typename F>
void 逐票据部门(const Database& db, const QString& 部门, F each) {
  each(部门);
  // The lending departments are read to the end before `each` runs queries of its own, so no two
  // result sets are read interleaved.
  QStringList lenders;
  Query q = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?", {部门});
  while (q.next()) lenders << q.text(0).trimmed();
  for (const QString& d : lenders) each(d);
}

}  // namespace

// Lists the books of one type without a fixed face value that are handed out to the department or
// a lender and neither written off nor returned. The item text starts with the book number,
// followed by a blank and the type name.
std::vector<列表项> 可用票据簿(const Database& db, const QString& 部门编号, const QString& 票据类型代号) {
  std::vector<列表项> out;
  逐票据部门(db, 部门编号, [&](const QString& d) {
    Query q = db.query(
        "SELECT b.入库单编号, t.票据类型 FROM 票据领用记录 r "
        "INNER JOIN 票据领用清单 l ON r.票据领用记录编号 = l.领用记录编号 "
        "INNER JOIN 票据入库单 b ON l.入库单编号 = b.入库单编号 "
        "INNER JOIN 票据类型 t ON b.票据类型编号 = t.票据类型代号 "
        "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND t.定额 = 0 AND r.领用部门代号 = ? "
        "AND t.票据类型代号 = ? ORDER BY b.入库单编号, l.ID",
        {d, 票据类型代号});
    while (q.next()) out.push_back({q.text(0) + " " + q.text(1), 0});
  });
  return out;
}

// Appends to `out` without clearing it, so a caller can add these books to a list it already
// holds.
void 可用定额票据簿(const Database& db, const QString& 部门编号, std::vector<列表项>& out) {
  逐票据部门(db, 部门编号, [&](const QString& d) {
    Query q = db.query(
        "SELECT b.入库单编号, t.票据类型, t.面值 FROM 票据入库单 b "
        "INNER JOIN 票据领用清单 l ON b.入库单编号 = l.入库单编号 "
        "INNER JOIN 票据领用记录 r ON l.领用记录编号 = r.票据领用记录编号 "
        "INNER JOIN 票据类型 t ON b.票据类型编号 = t.票据类型代号 "
        "WHERE t.定额 = 1 AND l.核销日期 IS NULL AND l.归还日期 IS NULL AND r.领用部门代号 = ? "
        "ORDER BY b.入库单编号, l.ID",
        {d});
    // The item data is the face value in whole units: 5.00 is 50000 ten-thousandths and becomes 5.
    // A missing face value becomes 0.
    while (q.next())
      out.push_back({q.text(0) + " " + q.text(1), q.isNull("面值") ? 0 : q.money("面值").rounded(0).raw() / 10000});
  });
}

std::vector<列表项> 可用定额票据簿(const Database& db, const QString& 部门编号) {
  std::vector<列表项> out;
  可用定额票据簿(db, 部门编号, out);
  return out;
}

// A number is free while it has neither an issue date nor a void date. 记录收款 repeats this test in
// its UPDATE, since another workstation can take the number after the list was read.
std::vector<列表项> 可用票据号(const Database& db, const QString& 入库单编号) {
  std::vector<列表项> out;
  Query q = db.query(
      "SELECT 票据编号, ID FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL "
      "ORDER BY 票据编号",
      {入库单编号});
  while (q.next()) out.push_back({q.text(0), q.value(1).toLongLong()});
  return out;
}

// Gives the number of lines a receipt can hold: 200 where the department has no printing program
// for the type, 12 where the program's row has no count or 0. With several rows the lowest ID
// decides. The last argument may be null.
int 票据类型行数(const Database& db, const QString& 票据类型代号, const QString& 部门编号, bool* 有打印程序) {
  Query q = db.query("SELECT 行数 FROM 票据税控机 WHERE 对应票据类型 = ? AND 使用单位 = ? ORDER BY ID",
                     {票据类型代号, 部门编号});
  const bool found = q.next();
  if (有打印程序) *有打印程序 = found;
  if (!found) return 200;
  const qint64 n = q.isNull("行数") ? 0 : q.integer("行数");
  return n == 0 ? 12 : int(n);
}

// ---- recording -------------------------------------------------------------------------

namespace {

过账结果 refused(过账状态 s, const QString& text) { return {s, text, 0}; }

// Marks one row paid (or, pre-issued, only put on the receipt) while it is
// still open; false when it no longer is.
// Marks one row paid while it is still open and, where the screen showed its
// amount, still of that amount (a row split or adjusted meanwhile would
// otherwise be paid at its new amount on lines written for the old one).
bool markRow(const Database& db, const 收款记录& c, qint64 id, const Money& income, const std::optional<Money>& shown,
             bool withReceipt, const QDateTime& now) {
  // The placeholders bind by position, so each fragment added to `sets` needs its values added to
  // `params` at the same step; the values of the WHERE clause come last.
  QStringList sets;
  QVariantList params;
  // A pre-issued receipt leaves the payment date, method and collector of the row unwritten; the
  // row only receives the receipt's number and its income.
  if (!(withReceipt && c.预开)) {
    sets << "ZJ_SKRQ = ?" << "收款方式 = ?" << "收款人 = ?";
    params << QVariant(c.收款日期) << c.收款方式 << c.当前姓名.trimmed();
  }
  if (withReceipt) {
    sets << "发票号码 = ?" << "票据入库单编号 = ?";
    params << c.票据编号 << c.入库单编号;
  }
  using 写法 = 收款记录::修改日期写法;
  if (c.修改日期 != 写法::不写) {
    sets << "updatedate = ?";
    // The default mode with a receipt stores the time to the second, milliseconds cut off;
    // otherwise the date is stored at midnight.
    const bool moment = c.修改日期 == 写法::默认 && withReceipt;
    params << QVariant(moment ? QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))
                              : QDateTime(now.date(), QTime(0, 0)));
  }
  sets << "收入 = ?";
  params << income.toVariant();
  params << id;
  QString where = " WHERE ZJ_ID = ? AND " + billing::应收未收条件();
  if (shown) {
    where += " AND ZJ_JE = ?";
    params << shown->toVariant();
  }
  // The conditions stand in the UPDATE itself, so no other workstation can slip in between a check
  // and the write. A row already paid or of another amount matches nothing, and the result is
  // false.
  return db.exec("UPDATE WYZJ SET " + sets.join(", ") + where, params) == 1;
}

}  // namespace

QString 收款已记录说明(const NumberedTransaction& tx, const QString& receipt) {
  // Empty after an ordinary commit. Text appears only when the transaction was recovered, and 入账
  // shows a box only for a non-empty message.
  if (!tx.recovered()) return QString();
  return kConnectionReopenedCommitted + "收款已记录" + (receipt.isEmpty() ? QString("。") : "：" + receipt + "。");
}

过账结果 收款失败(const DbError& e, 过账状态 conflict) {
  // An unknown outcome is tested first, because the text below says that nothing was recorded,
  // which cannot be claimed here. Of the rest, retryable errors and timeouts get the status the
  // caller chose for conflicts.
  if (e.isOutcomeUnknown()) return {过账状态::结果不明, e.description(), 0};
  return {e.isRetryable() || e.isTimeout() ? conflict : 过账状态::数据库错误, "收款未记录：" + 用户可读说明(e), 0};
}

// Records one collection, with or without a receipt. The row list is built before the transaction
// opens, so a call with nothing to post is refused without touching the database.
过账结果 记录收款(const Database& db, const 收款记录& c, const QDateTime& now) {
  const bool withReceipt = !c.入库单编号.isEmpty() || !c.票据编号.isEmpty();
  // What to post: (row, income) in the order the lines list them.
  std::vector<std::pair<qint64, Money>> rows;
  std::map<qint64, Money> shown;  // the amounts the lines were written for
  if (withReceipt && !c.其他收费) {
    // Lines that are not 日常 or have no item post no receivable. A 日常 line without receivables
    // refuses the whole collection, not just that line.
    for (const 过账开票行& l : c.行) {
      if (!l.日常 || l.项目.isEmpty()) continue;
      if (l.应收.empty()) return refused(过账状态::无应收, "您没有选择任何应收，不需要做收费！");
      std::vector<Money> amounts;
      for (const 过账应收& r : l.应收) amounts.push_back(r.金额);
      // The incomes come back in the order of the line's receivables, which is what lets the loop
      // below pair them by index.
      const std::vector<Money> incomes = 税额分摊New(l.税额, l.税率, amounts);
      for (size_t i = 0; i < l.应收.size(); ++i) {
        rows.push_back({l.应收[i].ZJ_ID, incomes[i]});
        shown[l.应收[i].ZJ_ID] = l.应收[i].金额;
      }
    }
  } else if (!withReceipt) {
    // Without a receipt there is no tax to split: the income is written as zero, and `shown` stays
    // empty, so markRow checks only that the row is still open.
    for (qint64 id : c.应收) rows.push_back({id, Money()});
  }
  // A receipt for 其他收费 may pass without any row; it is then recorded with its lines alone.
  if (rows.empty() && !(withReceipt && c.其他收费)) return refused(过账状态::无应收, "您还没有选择应收数据！");
  // Rows in ascending id order, so two workstations lock them in one order.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const QString receipt = withReceipt ? "票据【" + c.入库单编号 + "】" + c.票据编号 : QString();
  try {
    NumberedTransaction tx(db);
    tx.describe("收款", receipt, withReceipt ? "已开票据查询" : "前台收款的应收列表");
    if (!封帐日期检查(db, c.部门编号, c.收款日期)) return refused(过账状态::已封帐, "该月已封帐,不能收款！");
    if (withReceipt && c.新票据) {
      // A receipt added with the collection: its book is created when
      // missing, the receipt row inserted (a number already in the book is
      // refused by the book-and-number unique index).
      const 新增票据& n = *c.新票据;
      invoicing::创建票据入库单(db, c.入库单编号, n.票据类型编号, n.今天);
      // This query gives a readable refusal in the usual case. If two workstations pass it
      // together, the unique index stops the second insert, and the error goes to the handler at
      // the end.
      if (db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {c.入库单编号, c.票据编号}))
        return refused(过账状态::票据号已使用,
                       "票据【" + c.入库单编号 + "】" + c.票据编号 + "已有记录，本次收款未记录！");
      // An absent value becomes NULL, while a present but empty text is stored as an empty text.
      auto opt = [](const std::optional<QString>& v) { return v ? QVariant(*v) : nullText(); };
      const QString link = c.付款人 == 付款人种类::合同     ? "合同编号"
                           : c.付款人 == 付款人种类::业户     ? "ZH_ID"
                           : c.付款人 == 付款人种类::车位登记 ? "DJ_ID"
                           : c.付款人 == 付款人种类::车位产权 ? "CW_ID"
                                                              : QString();
      // The contract number is text and the other three keys are integers, so their nulls carry
      // different types. At most one of the four gets a value, and none does when the payer's ID
      // is empty.
      QVariant 合同 = nullText(), ZH = QVariant(QMetaType::fromType<qint64>()), DJ = ZH, CW = ZH;
      if (!link.isEmpty() && !c.付款人ID.isEmpty()) {
        if (link == "合同编号") 合同 = c.付款人ID;
        else if (link == "ZH_ID") ZH = c.付款人ID.toLongLong();
        else if (link == "DJ_ID") DJ = c.付款人ID.toLongLong();
        else CW = c.付款人ID.toLongLong();
      }
      db.exec(
          "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 金额, 预开, 收款日期, 开票人, "
          "收款人, 收款方式, 管理处, 地址, DJ_ID, ZH_ID, 合同编号, CW_ID, 无需打印票据, 税额, 税号, 账号, PDFURL, "
          "SPURL, 备注, 不动产租赁起止日期, 发票代码, 发票流水号, 手机号码, 邮箱地址) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {c.入库单编号,
           c.票据编号,
           c.部门编号,
           QVariant(n.开票日期),
           c.付款人名称,
           c.金额.toVariant(),
           c.预开 ? 1 : 0,
           n.收款日期 ? QVariant(*n.收款日期) : nullText(),
           c.开票人,
           opt(n.收款人),
           opt(n.收款方式),
           n.管理处,
           c.地址,
           DJ,
           ZH,
           合同,
           CW,
           n.无需打印票据 ? 1 : 0,
           c.税额.toVariant(),
           n.税号账号照录 ? QVariant(c.税号) : textOrNull(c.税号),
           n.税号账号照录 ? QVariant(c.账号) : textOrNull(c.账号),
           opt(n.PDFURL),
           opt(n.SPURL),
           opt(n.备注),
           opt(n.不动产租赁起止日期),
           opt(n.发票代码),
           opt(n.发票流水号),
           opt(n.手机号码),
           opt(n.邮箱地址)});
      if (n.建筑服务) invoicing::记录建筑服务(db, c.入库单编号, c.票据编号, *n.建筑服务);
    } else if (withReceipt && !c.票据已记录) {
      // The receipt's row already exists in the book, so issuing it means filling that row in. As
      // in markRow, the order of `params` has to follow the order of the fragments.
      QStringList sets{"开票部门编号 = ?"};
      QVariantList params{c.部门编号};
      const QString link = c.付款人 == 付款人种类::合同     ? "合同编号"
                           : c.付款人 == 付款人种类::业户     ? "ZH_ID"
                           : c.付款人 == 付款人种类::车位登记 ? "DJ_ID"
                           : c.付款人 == 付款人种类::车位产权 ? "CW_ID"
                                                              : QString();
      // A known payer sets only its own link column and leaves the other three as they are.
      // Without one, the links are emptied only if 清除付款人关联 asks for it.
      if (!link.isEmpty() && !c.付款人ID.isEmpty()) {
        sets << link + " = ?";
        params << (link == "合同编号" ? QVariant(c.付款人ID) : QVariant(c.付款人ID.toLongLong()));
      } else if (c.清除付款人关联) {
        sets << "合同编号 = NULL" << "ZH_ID = NULL" << "DJ_ID = NULL" << "CW_ID = NULL";
      }
      sets << "开票日期 = ?" << "付款人 = ?" << "开票人 = ?" << "税号 = ?" << "地址 = ?" << "账号 = ?" << "备注 = ?";
      if (c.无需打印票据) sets << "无需打印票据 = 1";
      sets << "金额 = ?" << "税额 = ?";
      params << QVariant(c.开票日期) << (c.空付款人为NULL ? textOrNull(c.付款人名称) : QVariant(c.付款人名称)) << c.开票人 << textOrNull(c.税号) << textOrNull(c.地址)
             << textOrNull(c.账号) << textOrNull(c.备注) << c.金额.toVariant() << c.税额.toVariant();
      // A pre-issued receipt gets no collection date, collector or method, since no money has been
      // received for it yet.
      if (c.预开) {
        sets << "预开 = 1";
      } else {
        sets << "收款日期 = ?" << "预开 = 0" << "收款人 = ?" << "收款方式 = ?";
        params << QVariant(c.收款日期) << c.收款人 << c.收款方式;
      }
      params << c.入库单编号 << c.票据编号;
      // The number is taken only while it is still free.
      const int taken = db.exec("UPDATE 票据 SET " + sets.join(", ") +
                                    " WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
                                params);
      // The UPDATE cannot tell a used number from one that is not in the book, so a second query
      // picks the message. Either way the collection is refused.
      if (taken != 1) {
        const bool exists =
            db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {c.入库单编号, c.票据编号});
        return exists ? refused(过账状态::票据号已使用, "票据号码【" + c.票据编号 +
                                                          "】已被使用或作废，本次收款未记录，请重新选择票据号码！")
                      : refused(过账状态::票据号不存在, "票据簿【" + c.入库单编号 + "】中没有票据号码【" +
                                                          c.票据编号 + "】，本次收款未记录！");
      }
    }
    // Skipped when 票据已记录 is set and no new receipt is added: the receipt and its lines are then on
    // file already, and only the receivables remain to be posted.
    if (withReceipt && (c.新票据 || !c.票据已记录)) {
      // The ID is read back by book and number because both the insert and the update lead here,
      // and each line stores it.
      const qint64 receiptId = db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
                                         {c.入库单编号, c.票据编号})
                                   .toLongLong();
      for (const 过账开票行& l : c.行) {
        if (l.项目.isEmpty()) continue;
        db.exec(
            "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
            "不含税单价, 不含税金额, 科目代号, 收费项目代号, 应税科目, 非日常) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.票据编号, c.入库单编号, receiptId, l.项目, textOrNull(l.摘要), textOrNull(l.单位), moneyOrNull(l.数量),
             moneyOrNull(l.单价), moneyOrNull(l.金额), l.税率.toVariant(), l.税额.toVariant(),
             不含税单价值(l.不含税单价), l.不含税金额.toVariant(), textOrNull(l.科目代号), textOrNull(l.收费项目代号),
             textOrNull(l.应税科目), l.日常 ? 0 : 1});
      }
    }
    int marked = 0;
    for (const auto& [id, income] : rows) {
      const auto amount = shown.find(id);
      // One row that no longer matches refuses everything: the return comes before the commit, so
      // the receipt, its lines and the rows already marked are not kept.
      if (!markRow(db, c, id, income, amount == shown.end() ? std::nullopt : std::optional<Money>(amount->second),
                   withReceipt, now))
        return refused(过账状态::应收已变,
                       "所选应收中有已被收款或已变动的数据，本次收款未记录，请重新选择收款对象刷新应收列表！");
      ++marked;
    }
    tx.commit();
    return {过账状态::已记录, 收款已记录说明(tx, receipt), marked};
  } catch (const DbError& e) {
    // With 错误号提示 the caller gets the raw number and description, but lost connections, timeouts
    // and retryable errors still go through 收款失败, which separates an unknown outcome from a failed
    // one.
    if (c.错误号提示 && !e.isConnectionLost() && !e.isTimeout() && !e.isRetryable())
      return {过账状态::数据库错误, "错误代码：" + QString::number(e.number()) + " 错误描述：" + e.description(), 0};
    return 收款失败(e, 过账状态::票据号已使用);
  }
}

}  // namespace collection
