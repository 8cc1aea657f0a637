/*
 * Reads receipts, their invoice lines and the receivable rows into memory once, then runs five
 * groups of checks and gathers one line of text per breach. Books::load() has to come first: it
 * fills the vectors, the maps pointing into them and the have flags that the checks test. Further
 * tables are probed with holds(), so a check whose tables are absent is left out. The checks leave
 * the loaded data unchanged and only append to out, so one breach does not stop the rest.
 * booksCheck() returns that list and booksBalance() turns it into a test result.
 */
#include "tests/support/books_check.h"

#include <QDate>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "toolkit/money/money.h"

namespace {

// Whether the database holds the table with these columns (a test with a
// schema of its own may not).
bool holds(const Database& db, const QString& table, const QString& columns) {
  // The condition 1 = 0 fetches no rows, so the query only proves that the table and column names
  // resolve. An empty table is therefore still held.
  try {
    db.query("SELECT " + columns + " FROM " + table + " WHERE 1 = 0");
    return true;
  } catch (const DbError&) {
    return false;
  }
}

bool differ(const Money& a, const Money& b) { return a.rounded(2) != b.rounded(2); }
QString cents(const Money& m) { return m.rounded(2).toString2(); }

using Key = std::pair<QString, QString>;  // (book, number)
QString shown(const Key& k) { return k.first + "/" + k.second; }

// The two dates 开票日期 and 作废日期 put a receipt in exactly one state: voided, issued or free. A voided
// one is neither issued nor free, whatever its issue date says.
struct Receipt {
  qint64 id = 0;
  Key key;
  QString stamp[4];  // 收款, 税额, 退票, 内换
  QDate 开票日期, 收款日期, 作废日期;
  bool live() const { return !作废日期.isValid(); }
  bool issued() const { return 开票日期.isValid() && live(); }
  bool free() const { return !开票日期.isValid() && live(); }
};
// The order is shared with Receipt::stamp, which load() fills by index, and with the road numbers
// in vouchers(): 0 books the collection, 1 the VAT alone, 2 and 3 book reversals. Reordering one
// means reordering all.
const char* const kStampColumns[4] = {"收款凭证编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"};

struct Line {
  QString 项目, 科目代号, 应税科目;
  bool routine = true;  // 非日常 0 or missing
  Money 金额, 税额;
};

struct Row {
  qint64 id = 0;
  QString 合同编号, 月份, 项目, 收款人, 收款方式, 备注;
  qint64 时段 = 0;
  // 时段 is 0 when the column is null, so this flag has to be tested before the segment number is
  // used.
  bool hasSegment = false;
  Money 金额, 收入;
  bool 收入空 = true;
  QDate 收款日期, 退款日期;
  Key receipt;
  // One filled half is enough: a row with a number but no book still claims a receipt, and the
  // lookup by the full pair then decides whether that receipt exists.
  bool onReceipt() const { return !receipt.first.isEmpty() || !receipt.second.isEmpty(); }
  bool paid() const { return 收款日期.isValid(); }
};

// The marks the settlement writes into a segment's rows.
bool settlementRow(const QString& 备注) {
  // The whole remark has to match. A remark with extra text around one of these marks makes an
  // ordinary row.
  return 备注 == "结账补收" || 备注 == "结账补收差额" || 备注 == "结账退款" || 备注 == "结账退款差额";
}

// byKey and rowsOf hold pointers into receipts and rows. Once load() has built them, neither
// vector may grow or be reordered, or the pointers go stale.
struct Books {
  const Database& db;
  QStringList out;
  std::vector<Receipt> receipts;
  std::map<Key, const Receipt*> byKey;
  std::map<Key, std::vector<Line>> lines;
  std::vector<Row> rows;
  std::map<Key, std::vector<const Row*>> rowsOf;
  bool haveReceipts = false, haveLines = false, haveRows = false;

  void breach(const QString& tag, const QString& text) { out << "[" + tag + "] " + text; }

  void load() {
    haveReceipts = holds(db, "票据",
                         "ID, 入库单编号, 票据编号, 开票日期, 收款日期, 作废日期, 收款凭证编号, 税额凭证编号, 退票凭证编号, "
                         "内换凭证编号");
    if (haveReceipts) {
      Query q = db.query(
          "SELECT ID, 入库单编号, 票据编号, 开票日期, 收款日期, 作废日期, 收款凭证编号, 税额凭证编号, 退票凭证编号, "
          "内换凭证编号 FROM 票据 ORDER BY ID");
      while (q.next()) {
        Receipt r;
        r.id = q.integer("ID");
        r.key = {q.text("入库单编号"), q.text("票据编号")};
        r.开票日期 = q.date("开票日期");
        r.收款日期 = q.date("收款日期");
        r.作废日期 = q.date("作废日期");
        for (int i = 0; i < 4; ++i) r.stamp[i] = q.text(kStampColumns[i]);
        receipts.push_back(r);
      }
      // The index is built in a second pass because push_back may move the receipts while they are
      // being read. emplace keeps the first entry, so of two receipts with one key the lower ID is
      // found; numbers() counts the duplicates from the vector itself.
      for (const Receipt& r : receipts) byKey.emplace(r.key, &r);
    }
    haveLines = holds(db, "票据开票数据", "入库单编号, 票据编号, 项目, 科目代号, 应税科目, 非日常, 金额, 税额");
    if (haveLines) {
      Query q = db.query("SELECT 入库单编号, 票据编号, 项目, 科目代号, 应税科目, 非日常, 金额, 税额 FROM 票据开票数据 ORDER BY ID");
      while (q.next()) {
        Line l;
        l.项目 = q.text("项目");
        l.科目代号 = q.text("科目代号");
        l.应税科目 = q.text("应税科目");
        // The null test comes first, so a line without a value counts as routine and the boolean
        // is read only when there is one.
        l.routine = q.isNull("非日常") || !q.boolean("非日常");
        l.金额 = Money::fromVariant(q.value("金额"));
        l.税额 = Money::fromVariant(q.value("税额"));
        lines[{q.text("入库单编号"), q.text("票据编号")}].push_back(l);
      }
    }
    haveRows = holds(db, "WYZJ",
                     "ZJ_ID, 合同编号, 收费时段ID, ZJ_CNY, ZJ_LX, ZJ_JE, 收入, ZJ_SKRQ, ZJ_TKRQ, 收款人, 收款方式, 发票号码, "
                     "票据入库单编号, ZJ_BZ");
    if (haveRows) {
      Query q = db.query(
          "SELECT ZJ_ID, 合同编号, 收费时段ID, ZJ_CNY, ZJ_LX, ZJ_JE, 收入, ZJ_SKRQ, ZJ_TKRQ, 收款人, 收款方式, 发票号码, "
          "票据入库单编号, ZJ_BZ FROM WYZJ ORDER BY ZJ_ID");
      while (q.next()) {
        Row r;
        r.id = q.integer("ZJ_ID");
        r.合同编号 = q.text("合同编号");
        r.hasSegment = !q.isNull("收费时段ID");
        r.时段 = r.hasSegment ? q.integer("收费时段ID") : 0;
        r.月份 = q.text("ZJ_CNY");
        r.项目 = q.text("ZJ_LX");
        r.金额 = Money::fromVariant(q.value("ZJ_JE"));
        r.收入空 = q.isNull("收入");
        r.收入 = Money::fromVariant(q.value("收入"));
        r.收款日期 = q.date("ZJ_SKRQ");
        r.退款日期 = q.date("ZJ_TKRQ");
        // Trimming makes a collector or method of blanks only count as empty in the b.collector
        // rule.
        r.收款人 = q.text("收款人").trimmed();
        r.收款方式 = q.text("收款方式").trimmed();
        r.receipt = {q.text("票据入库单编号"), q.text("发票号码")};
        r.备注 = q.text("ZJ_BZ");
        rows.push_back(r);
      }
      // Like byKey, this waits until rows has stopped growing. Rows that name no receipt stay out,
      // so they do not gather under an empty key.
      for (const Row& r : rows)
        if (r.onReceipt()) rowsOf[r.receipt].push_back(&r);
    }
  }

  // ---- (a) income vouchers --------------------------------------------------------

  // What the income voucher build books for one (receipt, road) pair, by
  // (account, description): the same rules as vouchers/voucher_book.cpp's
  // 生成收入凭证, with the voucher's month standing for the cut-off day.
  struct Rules {
    std::set<QString> accounts;
    std::map<std::pair<QString, QString>, std::pair<QString, QString>> nature;  // (item, nature) -> (account, name)
    std::map<QString, QString> feeAccount;  // method with fee -> its account
  };

  // Months compare as text, which follows the calendar because they are written yyyyMM. For YM
  // 202405, month 202312 gives 收历年, 202403 gives 收当年, 202409 gives 预收当年 and 202501 gives 预收明年.
  static QString natureOf(const QString& month, const QString& YM) {
    const QString Y = YM.left(4);
    if (month < Y + "01") return "收历年";
    if (month <= YM) return "收当年";
    if (month <= Y + "12") return "预收当年";
    return "预收明年";
  }

  // Works from both ends: expected is rebuilt from the receipts' stamps, actual is read from the
  // voucher lines, and the two are compared per voucher. Stamps are checked for a live voucher
  // whatever their number, but amounts and attachments are compared only for numbers that start
  // with I.
  void vouchers() {
    if (!haveReceipts || !haveLines || !haveRows ||
        !holds(db, "收入凭证", "ID, 凭证编号, 金额, 作废日期") || !holds(db, "收入凭证明细", "凭证ID, 摘要, 科目代号, 贷方金额"))
      return;
    struct Voucher {
      qint64 id = 0;
      QString number;
      Money 金额;
      bool live = true;
    };
    std::map<QString, Voucher> vouchers;  // by number
    {
      Query q = db.query("SELECT ID, 凭证编号, 金额, 作废日期 FROM 收入凭证");
      while (q.next()) {
        Voucher v{q.integer("ID"), q.text("凭证编号"), Money::fromVariant(q.value("金额")), q.isNull("作废日期")};
        vouchers[v.number] = v;
      }
    }
    // Every stamp names a live voucher.
    for (const Receipt& r : receipts)
      for (int i = 0; i < 4; ++i) {
        if (r.stamp[i].isEmpty()) continue;
        const auto v = vouchers.find(r.stamp[i]);
        if (v == vouchers.end() || !v->second.live)
          breach("a.stamp", QString("票据 %1 的%2为 %3，该凭证%4").arg(shown(r.key), kStampColumns[i], r.stamp[i],
                                                                 v == vouchers.end() ? "不存在" : "已作废"));
      }

    // A receipt on two income vouchers: its VAT goes alone only while it is
    // not collected, so a voucher booking it alone comes before the one that
    // books its collection; a later one booked the receipt a second time.
    for (const Receipt& r : receipts) {
      // The ID stands for the order of saving. With the collection on voucher ID 10, a VAT voucher
      // with ID 7 is accepted and one with ID 12 is a breach; one voucher holding both stamps is
      // fine. The tests against end() must stay ahead of the dereferences.
      const auto c = vouchers.find(r.stamp[0]), t = vouchers.find(r.stamp[1]);
      if (c == vouchers.end() || t == vouchers.end() || c == t || !c->second.live || !t->second.live ||
          !c->first.startsWith('I') || !t->first.startsWith('I'))
        continue;
      if (t->second.id > c->second.id)
        breach("a.twice",
               QString("票据 %1 的收款记在凭证 %2，其后的凭证 %3 又单记其税额").arg(shown(r.key), c->first, t->first));
    }

    Rules rules;
    if (holds(db, "财务科目", "科目代号")) {
      Query q = db.query("SELECT 科目代号 FROM 财务科目");
      while (q.next()) rules.accounts.insert(q.text(0));
    }
    if (holds(db, "收款年月性质对应科目设置", "收费项目代号, 收费项目名称, 性质, 对应科目代号")) {
      Query q = db.query("SELECT 收费项目代号, 收费项目名称, 性质, 对应科目代号 FROM 收款年月性质对应科目设置");
      while (q.next()) rules.nature[{q.text(0), q.text(2)}] = {q.text(3), q.text(1)};
    }
    if (holds(db, "收款方式列表", "收款方式, 手续费, 对应科目")) {
      Query q = db.query("SELECT 收款方式, 手续费, 对应科目 FROM 收款方式列表");
      // Only methods that carry a fee are kept; the comparison below uses them to recognise fee
      // lines.
      while (q.next())
        if (q.boolean("手续费")) rules.feeAccount[q.text(0)] = q.text(2);
    }

    using Booked = std::map<std::pair<QString, QString>, Money>;  // (account, description) -> credit
    // Keyed by voucher first, so receipts sharing a voucher, account and description add up: 60
    // and 40 are expected as a single 100.
    std::map<QString, Booked> expected, actual;
    std::map<QString, std::set<qint64>> stampedBy;  // voucher -> receipts holding its number
    for (const Receipt& r : receipts) {
      const auto ls = lines.find(r.key);
      const std::vector<Line> none;
      const std::vector<Line>& L = ls == lines.end() ? none : ls->second;
      for (int road = 0; road < 4; ++road) {
        const QString& V = r.stamp[road];
        if (V.isEmpty() || !V.startsWith('I')) continue;
        // Filled for every stamp that starts with I, even when the voucher does not exist. The
        // attachment check reads it in both directions.
        stampedBy[V].insert(r.id);
        Booked& b = expected[V];
        const QString YM = V.mid(1, 6);
        // An amount whose account is not in the chart of accounts is dropped, not expected. Others
        // accumulate under their account and description.
        auto add = [&](const QString& account, const QString& text, const Money& m) {
          if (rules.accounts.count(account)) b[{account, text}] += m;
        };
        // The collection road books amounts net of VAT and leaves the VAT to road 1. A non-routine
        // line of 106 with 6 VAT gives 100 here; if the VAT stamp names the same voucher, road 1
        // adds the other 6.
        if (road == 0) {
          bool routine = false;
          for (const Line& l : L) {
            if (l.routine) routine = true;
            else add(l.科目代号, l.项目, l.金额 - l.税额);
          }
          // Routine lines are booked through the rows behind the receipt,
          // by the nature of their month.
          const auto rs = rowsOf.find(r.key);
          if (routine && rs != rowsOf.end())
            for (const Row* w : rs->second) {
              const auto s = rules.nature.find({w->项目, natureOf(w->月份, YM)});
              // An item with no account set for this nature adds nothing to the expected side.
              if (s == rules.nature.end()) continue;
              // The description is the nature followed by the item's name. A row of 金额 106 and 收入
              // 100 is booked at 100; with 收入 null or zero it is booked at 106.
              add(s->second.first, natureOf(w->月份, YM) + s->second.second,
                  w->收入空 || w->收入.isZero() ? w->金额 : w->收入);
            }
        } else if (road == 1) {
          for (const Line& l : L) add(l.应税科目, "增值税额", l.税额);
        } else {
          // The last two roads take back net amount and VAT together, for routine and non-routine
          // lines alike: 106 with 6 VAT gives -100 and -6.
          for (const Line& l : L) {
            add(l.科目代号, l.项目, -(l.金额 - l.税额));
            add(l.应税科目, "增值税额", -l.税额);
          }
        }
      }
    }
    std::map<QString, Money> lineTotal;
    {
      std::map<qint64, QString> numberOf;
      // Voucher lines point to their voucher by ID while the maps here go by number, so this
      // translates. Lines of an unknown voucher, or of one whose number does not start with I, are
      // passed over.
      for (const auto& [n, v] : vouchers) numberOf[v.id] = n;
      Query q = db.query("SELECT 凭证ID, 摘要, 科目代号, 贷方金额 FROM 收入凭证明细 ORDER BY ID");
      while (q.next()) {
        const auto n = numberOf.find(q.integer("凭证ID"));
        if (n == numberOf.end() || !n->second.startsWith('I')) continue;
        const Money m = Money::fromVariant(q.value("贷方金额"));
        lineTotal[n->second] += m;
        actual[n->second][{q.text("科目代号"), q.text("摘要")}] += m;
      }
    }
    for (const auto& [number, v] : vouchers) {
      if (!v.live || !number.startsWith('I')) continue;
      // The total is taken with the fee lines still in it, because the voucher's own amount is
      // compared with all its lines.
      if (differ(lineTotal[number], v.金额))
        breach("a.lines", QString("凭证 %1 金额 %2，明细合计 %3").arg(number, cents(v.金额), cents(lineTotal[number])));
      // A copy, so erasing the fee lines below leaves actual untouched.
      Booked have = actual[number];
      // The fee line of a method with fee is the user's figure, not a receipt's.
      for (auto it = have.begin(); it != have.end();) {
        bool fee = false;
        // A line is a fee only if both description and account fit the same method; the right text
        // on another account stays in and is compared.
        for (const auto& [method, account] : rules.feeAccount)
          if (it->first.second == method + "手续费" && it->first.first == account) fee = true;
        // erase returns the next element, which is why the loop header has no step of its own.
        it = fee ? have.erase(it) : std::next(it);
      }
      Booked want = expected[number];
      // The union of both sides' keys catches a line that is only booked as well as one that is
      // only expected. The absent side counts as zero, so a pair whose only amount is 0.00 is no
      // breach.
      std::set<std::pair<QString, QString>> keys;
      for (const auto& [k, m] : have) keys.insert(k);
      for (const auto& [k, m] : want) keys.insert(k);
      for (const auto& k : keys) {
        const Money a = have.count(k) ? have[k] : Money(), e = want.count(k) ? want[k] : Money();
        if (differ(a, e))
          breach("a.lines", QString("凭证 %1 科目 %2【%3】记 %4，所盖印记的票据应记 %5")
                                .arg(number, k.first, k.second, cents(a), cents(e)));
      }
    }

    // The attachment list names exactly the receipts holding the voucher's number.
    if (!holds(db, "收入凭证附件清单", "凭证ID, 票据本编号, 票据编号")) return;
    // Books of fixed-value receipts. Only in these may one attachment entry name a range of
    // numbers.
    std::set<QString> quotaBooks;
    if (holds(db, "票据入库单", "入库单编号, 票据类型编号") && holds(db, "票据类型", "票据类型代号, 定额")) {
      Query q = db.query(
          "SELECT DISTINCT b.入库单编号 FROM 票据入库单 b INNER JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
          "WHERE t.定额 = 1");
      while (q.next()) quotaBooks.insert(q.text(0));
    }
    std::map<qint64, const Voucher*> byId;
    for (const auto& [n, v] : vouchers) byId[v.id] = &v;
    std::map<QString, std::set<qint64>> attached;
    Query q = db.query("SELECT 凭证ID, 票据本编号, 票据编号 FROM 收入凭证附件清单 ORDER BY ID");
    while (q.next()) {
      const auto v = byId.find(q.integer("凭证ID"));
      if (v == byId.end() || !v->second->live || !v->second->number.startsWith('I')) continue;
      const QString V = v->second->number, book = q.text("票据本编号");
      QString number = q.text("票据编号");
      // Everything from the first bracket on is cut off, so 0012(2) is looked up as 0012.
      if (const int paren = number.indexOf('('); paren >= 0) number = number.left(paren);
      std::vector<const Receipt*> named;
      if (quotaBooks.count(book) && number.contains('-')) {
        // An entry 0001-0005 splits at the first dash. The bounds compare as text, which follows
        // the numeric order when the numbers have equal width. Receipts inside the range without
        // this voucher's stamp are skipped, so the entry is a breach only if none of them has it.
        const QString first = number.section('-', 0, 0), last = number.section('-', 1);
        for (const Receipt& r : receipts)
          if (r.key.first == book && r.key.second >= first && r.key.second <= last &&
              stampedBy[V].count(r.id))
            named.push_back(&r);
      } else if (const auto r = byKey.find({book, number}); r != byKey.end() && stampedBy[V].count(r->second->id)) {
        named.push_back(r->second);
      }
      // A receipt listed by a voucher whose number none of its stamp
      // columns holds: another voucher wrote the column, or none did.
      if (named.empty())
        breach("a.stamp", QString("凭证 %1 附件列出票据 %2/%3，该票据没有该凭证的印记").arg(V, book, number));
      for (const Receipt* r : named) attached[V].insert(r->id);
    }
    for (const auto& [V, ids] : stampedBy) {
      const auto v = vouchers.find(V);
      // Stamps on a missing or voided voucher were already reported above, so they are not
      // reported again for their attachments.
      if (v == vouchers.end() || !v->second.live) continue;
      for (const Receipt& r : receipts)
        if (ids.count(r.id) && !attached[V].count(r.id))
          breach("a.stamp", QString("票据 %1 有凭证 %2 的印记，却不在其附件中").arg(shown(r.key), V));
    }
  }

  // ---- (b) receipts, their lines and rows ------------------------------------------------

  void receiptsAndRows() {
    // Two passes: first each issued receipt against its lines and rows, then each paid row against
    // its receipt. The first needs all three tables, the second can do part of its work with the
    // rows alone.
    if (!haveRows) return;
    if (haveReceipts && haveLines) {
      for (const Receipt& r : receipts) {
        if (!r.issued()) continue;
        const auto rs = rowsOf.find(r.key);
        const auto ls = lines.find(r.key);
        if (rs != rowsOf.end() && ls == lines.end()) {
          breach("b.nolines", QString("票据 %1 有 %2 条应收，没有开票明细").arg(shown(r.key)).arg(rs->second.size()));
          continue;
        }
        // With neither lines nor rows there is nothing to compare. A receipt with lines but no
        // rows goes on, so its routine lines are held against a total of zero.
        if (ls == lines.end()) continue;
        Money routine, routineNet;
        bool any = false;
        for (const Line& l : ls->second)
          if (l.routine) {
            any = true;
            routine += l.金额;
            routineNet += l.金额 - l.税额;
          }
        // Non-routine lines have no part in these sums, so a receipt made up only of them is not
        // compared with rows.
        if (!any) continue;
        Money amounts, income;
        if (rs != rowsOf.end())
          for (const Row* w : rs->second) {
            amounts += w->金额;
            income += w->收入;
          }
        // A routine line of 106 with 6 VAT needs rows adding up to 106 in 金额 and 100 in 收入. Income
        // is compared only when the amounts agree, so a receipt yields one of the two breaches at
        // most.
        if (differ(routine, amounts))
          breach("b.lines", QString("票据 %1 日常明细 %2，所列应收 %3").arg(shown(r.key), cents(routine), cents(amounts)));
        else if (differ(routineNet, income))
          breach("b.income", QString("票据 %1 应收收入合计 %2，日常明细不含税 %3").arg(shown(r.key), cents(income), cents(routineNet)));
      }
    }
    for (const Row& w : rows) {
      if (!w.paid()) continue;
      const bool settlement = settlementRow(w.备注);
      // A collector is required on every paid row. The method may be missing only on a 结账退款差额 row.
      if (w.收款人.isEmpty() || (w.收款方式.isEmpty() && w.备注 != "结账退款差额"))
        breach("b.collector", QString("应收 %1 已收款（%2），收款人“%3”，收款方式“%4”")
                                  .arg(w.id).arg(w.收款日期.toString("yyyy-MM-dd"), w.收款人, w.收款方式));
      if (w.onReceipt()) {
        if (!haveReceipts) continue;
        const auto r = byKey.find(w.receipt);
        // Settlement rows are not excused here: once a paid row names a receipt, that receipt must
        // be issued and live. Unpaid rows naming a missing receipt are left to numbers().
        if (r == byKey.end() || !r->second->issued())
          breach("b.receipt", QString("应收 %1 已收款，所记票据 %2 %3").arg(w.id).arg(shown(w.receipt),
                                                                          r == byKey.end() ? "不存在" : "未开或已作废"));
      } else if (!settlement && !w.收入.isZero()) {
        // The road without a receipt writes 收入 0; a row that carries
        // income came off a receipt it no longer names.
        breach("b.receipt", QString("应收 %1 已收款、收入 %2，却没有票据").arg(w.id).arg(cents(w.收入)));
      }
    }
  }

  // ---- (c) no receivable collected twice -----------------------------------------------------

  void collectedOnce() {
    if (!haveRows) return;
    if (haveReceipts)
      for (const Row& w : rows) {
        // A receipt that is missing, not issued or voided is passed over here, as
        // receiptsAndRows() already reports paid rows on one.
        if (!w.paid() || !w.onReceipt()) continue;
        const auto r = byKey.find(w.receipt);
        if (r != byKey.end() && r->second->issued() && !r->second->收款日期.isValid())
          breach("c.preissued", QString("应收 %1 已收款，所在票据 %2 尚未收款").arg(w.id).arg(shown(w.receipt)));
      }
    if (!holds(db, "合同信息", "合同编号, 合同中止日期, 结账日期")) return;
    std::map<QString, std::pair<QDate, QDate>> settled;  // contract -> (termination, settlement day)
    {
      Query q = db.query("SELECT 合同编号, 合同中止日期, 结账日期 FROM 合同信息 WHERE 结账日期 IS NOT NULL AND 合同中止日期 IS NOT NULL");
      while (q.next()) settled[q.text(0)] = {q.date("合同中止日期"), q.date("结账日期")};
    }
    std::set<std::pair<QString, qint64>> segments;
    // A segment counts as settled only if it holds a row with a settlement mark, so other segments
    // of a settled contract are not judged.
    for (const Row& w : rows)
      if (w.hasSegment && settlementRow(w.备注) && settled.count(w.合同编号)) segments.insert({w.合同编号, w.时段});
    for (const Row& w : rows) {
      if (!w.hasSegment || !segments.count({w.合同编号, w.时段}) || w.退款日期.isValid()) continue;
      // The subscript inserts nothing, since segments was filled only with contracts found in
      // settled.
      const auto& [end, day] = settled[w.合同编号];
      // Only months up to the termination month are judged: with an end of 2024-05-20, a row for
      // 202405 is checked and one for 202406 is not. Of those, an unpaid row is a breach, and so
      // is one paid after the settlement day; payment on that day passes.
      if (w.月份 > end.toString("yyyyMM")) continue;
      if (!w.paid())
        breach("c.settled", QString("合同 %1 已结账（%2），收费时段 %3 的应收 %4（%5）仍未收")
                                .arg(w.合同编号, day.toString("yyyy-MM-dd")).arg(w.时段).arg(w.id).arg(w.月份));
      else if (w.收款日期 > day)
        breach("c.settled", QString("合同 %1 已结账（%2），收费时段 %3 的应收 %4（%5）于 %6 又收款")
                                .arg(w.合同编号, day.toString("yyyy-MM-dd")).arg(w.时段).arg(w.id)
                                .arg(w.月份, w.收款日期.toString("yyyy-MM-dd")));
    }
  }

  // ---- (d) numbers ------------------------------------------------------------------------

  void numbers() {
    // Without the receipts table byKey is empty, and the last loop would call every receipt named
    // by an unpaid row missing.
    if (!haveReceipts) return;
    std::map<Key, int> uses;
    // Counted from the vector because byKey holds each key only once.
    for (const Receipt& r : receipts) ++uses[r.key];
    for (const auto& [k, n] : uses)
      if (n > 1) breach("d.twice", QString("票据 %1 有 %2 行").arg(shown(k)).arg(n));
    std::set<Key> requested;
    if (holds(db, "发票请求流水号", "入库单编号, 发票号码, 发票作废日期")) {
      std::map<Key, int> issued;
      Query q = db.query(
          "SELECT 入库单编号, 发票号码 FROM 发票请求流水号 WHERE 发票作废日期 IS NULL AND 发票号码 IS NOT NULL AND 发票号码 <> ''");
      while (q.next()) ++issued[{q.text(0), q.text(1)}];
      for (const auto& [k, n] : issued) {
        // Every number issued by a request is kept, not just the repeated ones; the check of free
        // numbers below needs them all.
        requested.insert(k);
        if (n > 1) breach("d.twice", QString("发票 %1 由 %2 个发票请求开具").arg(shown(k)).arg(n));
      }
    }
    for (const Receipt& r : receipts) {
      if (!r.free()) continue;
      // All the reasons against one number are gathered first, so it gives a single breach however
      // many records contradict it.
      QStringList why;
      if (lines.count(r.key)) why << "有开票明细";
      if (rowsOf.count(r.key)) why << QString("有 %1 条应收").arg(rowsOf[r.key].size());
      for (int i = 0; i < 4; ++i)
        if (!r.stamp[i].isEmpty()) why << QString(kStampColumns[i]) + " " + r.stamp[i];
      if (requested.count(r.key)) why << "发票请求已开具";
      if (!why.isEmpty()) breach("d.free", QString("票据 %1 可选为空白号，却%2").arg(shown(r.key), why.join("、")));
    }
    // A row naming a receipt that does not exist at all.
    for (const auto& [k, ws] : rowsOf)
      if (!byKey.count(k))
        for (const Row* w : ws)
          if (!w->paid()) breach("b.receipt", QString("应收 %1 记票据 %2，该票据不存在").arg(w->id).arg(shown(k)));
  }

  // ---- (e) units and readings -----------------------------------------------------------------

  void unitsAndReadings() {
    if (holds(db, "合同单元信息", "合同ID, 单元ID, 起始日期, 终止日期") &&
        holds(db, "合同信息", "ID, 合同编号, 合同中止日期, 终止日期, 起租日期, 续签原合同编号, 流转通过, 结账日期, 作废日期")) {
      struct Let {
        QString contract, renews;  // renews: the contract it renews
        QDate from, to;            // to invalid: open-ended
      };
      std::map<qint64, std::vector<Let>> byUnit;
      Query q = db.query(
          "SELECT u.单元ID, u.起始日期, u.终止日期, h.合同编号, h.合同中止日期, h.终止日期 AS 合同终止日期, h.起租日期, h.续签原合同编号 "
          "FROM 合同单元信息 u INNER JOIN 合同信息 h ON h.ID = u.合同ID "
          "WHERE h.流转通过 = 1 AND h.结账日期 IS NULL AND h.作废日期 IS NULL");
      while (q.next()) {
        Let l{q.text("合同编号"), q.text("续签原合同编号"), q.date("起始日期"), q.date("终止日期")};
        // A unit row holds days from its start (the lease's start when the
        // row has none); one with neither says nothing about its days.
        if (!l.from.isValid()) l.from = q.date("起租日期");
        if (!l.from.isValid()) continue;
        // The end falls back from the unit row to the contract's termination date and then to the
        // lease's end. If all three are missing the let stays open-ended.
        if (!l.to.isValid()) l.to = q.date("合同中止日期");
        if (!l.to.isValid()) l.to = q.date("合同终止日期");
        byUnit[q.integer("单元ID")].push_back(l);
      }
      // A unit handed over on a day ends one let and starts the next: the
      // two share a boundary, not a day.
      // A renewal holds its predecessor's units beside it until it takes
      // effect and the predecessor's rows end.
      auto overlap = [](const Let& a, const Let& b) {
        // Tested in both directions because the pair comes in the order read, not in date order.
        // Only the direct predecessor is excused.
        if (a.renews == b.contract || b.renews == a.contract) return false;
        // Two lets overlap when each starts before the other ends. A let ending 31 March and one
        // starting 31 March pass; a start on 30 March is a breach. An invalid end never limits the
        // other side.
        const bool aBeforeBEnds = !b.to.isValid() || a.from < b.to;
        const bool bBeforeAEnds = !a.to.isValid() || b.from < a.to;
        return aBeforeBEnds && bBeforeAEnds;
      };
      for (const auto& [unit, lets] : byUnit)
        for (size_t i = 0; i < lets.size(); ++i)
          for (size_t j = i + 1; j < lets.size(); ++j)
            if (lets[i].contract != lets[j].contract && overlap(lets[i], lets[j]))
              breach("e.unit", QString("单元 %1 同时出租给合同 %2（%3 至 %4）和 %5（%6 至 %7）")
                                   .arg(unit)
                                   .arg(lets[i].contract, lets[i].from.toString("yyyy-MM-dd"), lets[i].to.toString("yyyy-MM-dd"),
                                        lets[j].contract, lets[j].from.toString("yyyy-MM-dd"),
                                        lets[j].to.toString("yyyy-MM-dd")));
    }
    if (holds(db, "单元抄表信息", "表具编号, 管理处, 年月, 表具种类, 设置ID")) {
      // GROUP BY puts nulls into one group, so two readings that both lack a 设置ID count as the
      // same binding, shown as 空.
      Query q = db.query(
          "SELECT 表具编号, 管理处, 年月, 表具种类, 设置ID, COUNT(*) AS n FROM 单元抄表信息 "
          "GROUP BY 表具编号, 管理处, 年月, 表具种类, 设置ID HAVING COUNT(*) > 1");
      while (q.next())
        breach("e.reading", QString("表具 %1 管理处 %2 %3 %4 设置ID %5 有 %6 条抄表记录")
                                .arg(q.text(0), q.text(1), q.text(2), q.text(3),
                                     q.isNull("设置ID") ? QString("空") : q.text(4))
                                .arg(q.integer("n")));
    }
  }
};

}  // namespace

QStringList booksCheck(const Database& db) {
  Books b{db};
  // The later calls all depend on this one. Their own order only decides the order of the lines
  // returned.
  b.load();
  b.vouchers();
  b.receiptsAndRows();
  b.collectedOnce();
  b.numbers();
  b.unitsAndReadings();
  return b.out;
}

::testing::AssertionResult booksBalance(const Database& db) {
  const QStringList breaches = booksCheck(db);
  if (breaches.isEmpty()) return ::testing::AssertionSuccess();
  // How many of each rule first, then the first breaches themselves.
  std::map<QString, int> perRule;
  // Takes the tag out of the text that breach() wrote: [a.lines] with its message is counted under
  // a.lines.
  for (const QString& b : breaches) ++perRule[b.section(']', 0, 0).mid(1)];
  QStringList counts;
  for (const auto& [rule, n] : perRule) counts << QString("%1 ×%2").arg(rule).arg(n);
  // The counts cover every breach, while the text lists the first 40 and ends in an ellipsis when
  // there are more.
  return ::testing::AssertionFailure() << "the books check found " << breaches.size() << " breach(es) ("
                                       << counts.join(", ").toStdString() << "):\n"
                                       << breaches.mid(0, 40).join("\n").toStdString()
                                       << (breaches.size() > 40 ? "\n…" : "");
}
