#include "notices/payment_notices.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "billing/notice_stamp.h"
#include "billing/receivable_rules.h"
#include "common/amount_in_words.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"

namespace notices {

namespace {

QString marks(qsizetype n) {
  QStringList m;
  for (qsizetype i = 0; i < n; ++i) m << "?";
  return m.join(",");
}

// "<column> IN (?,…)" for the format's items, with the values appended to p;
// a format without items matches nothing.
QString 项目条件(const 项目筛选& items, const QString& alias, QVariantList& p) {
  if (items.值.isEmpty()) return "1 = 0";
  for (const QString& v : items.值) p << v;
  return alias + (items.按显示名 ? ".显示名称" : ".DH") + " IN (" + marks(items.值.size()) + ")";
}

// Open for a notice: unpaid (a row on a pre-issued receipt still is) and on no
// notice. The rows are read through their payer's index (a contract, a
// registration, the office's registrations): the payment date and the notice
// column stay off theirs (nearly every open row shares their empty value, and
// SQLite without statistics would walk one of them instead).
QString 可通知(const Dialect& d, const QString& alias) {
  return billing::单户应收未付条件(d, alias) + " AND " + d.noIndex(alias + ".收费通知ID") + " IS NULL";
}

// Offered for a notice by the payment date alone: unpaid and on no notice,
// whatever the settlement and adjustment dates say.
QString 未收款未通知(const Dialect& d, const QString& alias) {
  return d.noIndex(alias + ".ZJ_SKRQ") + " IS NULL AND " + d.noIndex(alias + ".收费通知ID") + " IS NULL";
}

// A notice and its stamps in one transaction, read again when another
// workstation took one of the rows first.
class 冲突 {};

// One notice over `rows`, inside the caller's transaction: the sum inserted
// by `insert` and exactly these rows stamped; 冲突 when one of them was
// taken meanwhile. Nothing without rows, or (零额不写) for a zero sum.
template <class Insert>
std::optional<生成结果> 写入一张(const Database& db, const std::vector<应收行>& rows, Insert insert, bool 零额不写) {
  if (rows.empty()) return std::nullopt;
  生成结果 r;
  std::vector<qint64> ids;
  ids.reserve(rows.size());
  for (const 应收行& row : rows) {
    r.合计 += row.ZJ_JE;
    ids.push_back(row.ZJ_ID);
  }
  if (零额不写 && r.合计.isZero()) return std::nullopt;
  r.行数 = int(rows.size());
  r.ID = insert(r.合计);
  if (billing::标记收费通知(db, ids, r.ID) != r.行数) throw 冲突{};
  return r;
}

template <class Select, class Insert>
std::optional<生成结果> 写入通知(const Database& db, Select select, Insert insert, bool 零额不写) {
  for (int attempt = 0;; ++attempt) {
    try {
      NumberedTransaction t(db);
      t.describe("生成付款通知单", QString(), "付款通知单打印");
      const std::optional<生成结果> r = 写入一张(db, select(), insert, 零额不写);
      if (!r) return std::nullopt;
      t.commit();
      return r;
    } catch (const 冲突&) {
      if (attempt >= 4) throw DbError("另一工作站正在为同一客户生成付款通知单，请稍后再试。", {}, {}, false);
    } catch (const DbError& e) {
      if (!e.isRetryable() || attempt >= 4) throw;
    }
  }
}

std::vector<应收行> 读取应收行(const Database& db, const QString& sql, const QVariantList& p) {
  std::vector<应收行> out;
  Query q = db.query(sql, p);
  while (q.next()) out.push_back({q.integer("ZJ_ID"), q.money("ZJ_JE")});
  return out;
}

const QStringList& 通知列() {
  static const QStringList columns = {"合同编号", "单据年月", "本月应收", "合计金额", "大写", "生成日期", "格式", "通用格式"};
  return columns;
}

// The stored values of a contract's notice of month P summing `sum`, in the
// order of 通知列().
QVariantList 通知值(const QString& contract, const Money& sum, const QString& P, const 通知格式& f, const QDate& today) {
  return {contract, P, sum.toVariant(), sum.toVariant(), 通知大写(sum), today, f.名称,
          f.写通用格式 ? QVariant(f.名称) : QVariant()};
}

// The notices of many contracts inside the caller's transaction: one over
// each contract's rows (in the order given; none without rows or, with
// 零额不写, for a zero sum), written by multi-row inserts so their IDs follow
// that order, and every row stamped with its contract's notice by set-based
// statements; 冲突 when one of the rows was taken meanwhile.
std::vector<std::pair<QString, 生成结果>> 写入多张(const Database& db, const QStringList& order,
                                                  const std::map<QString, std::vector<应收行>>& rows,
                                                  const QString& P, const 通知格式& f, const QDate& today,
                                                  bool 零额不写) {
  std::vector<std::pair<QString, 生成结果>> out;
  std::vector<QVariantList> values;
  for (const QString& c : order) {
    const auto at = rows.find(c);
    if (at == rows.end() || at->second.empty()) continue;
    生成结果 r;
    for (const 应收行& row : at->second) r.合计 += row.ZJ_JE;
    if (零额不写 && r.合计.isZero()) continue;
    r.行数 = int(at->second.size());
    values.push_back(通知值(c, r.合计, P, f, today));
    out.push_back({c, r});
  }
  if (out.empty()) return out;
  // Each contract once in a run, so its number tells the notices apart.
  const std::vector<qint64> ids = insertRowsReturningKeys(db, "收费通知单信息", 通知列(), values, "ID", {0});
  std::vector<std::pair<qint64, qint64>> stamps;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i].second.ID = ids[i];
    for (const 应收行& row : rows.at(out[i].first)) stamps.emplace_back(row.ZJ_ID, ids[i]);
  }
  if (billing::标记收费通知(db, stamps) != int(stamps.size())) throw 冲突{};
  return out;
}

}  // namespace

bool 有效月份(const QString& P) {
  if (P.size() != 6) return false;
  for (QChar c : P)
    if (c < '0' || c > '9') return false;
  return QDate(P.left(4).toInt(), P.mid(4, 2).toInt(), 1).isValid();
}

namespace {
// The whole number a stored text begins with, as a number box reads it:
// leading blanks skipped, a sign, digits and one point, 0 when it begins with
// none ("6月" reads 6); a half goes to the even neighbour.
qint64 起始数值(const QString& t) {
  qsizetype i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  qsizetype j = i;
  if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
  bool point = false;
  while (j < t.size() && ((t[j] >= '0' && t[j] <= '9') || (!point && t[j] == '.'))) {
    if (t[j] == '.') point = true;
    ++j;
  }
  bool ok = false;
  const double v = t.mid(i, j - i).toDouble(&ok);
  return ok ? qint64(std::nearbyint(v)) : 0;
}
}  // namespace

bool 应打印(qint64 QSYF, qint64 yfs, const QString& P) {
  const qint64 s = QString::number(QSYF).right(2).toLongLong();
  // The month box's whole text: its year and the month of year, nothing more.
  for (qint64 i = 0; i <= 12; ++i) {
    qint64 m = s + i * yfs;
    if (m > 12) m = (m - 1) % 12 + 1;
    if (P.left(4) + QString::number(m).rightJustified(2, '0') == P) return true;
  }
  return false;
}

QString 通知截止月(const QString& P, int 月数) {
  const int n = std::max(月数, 1);
  const int index = P.left(4).toInt() * 12 + P.mid(4, 2).toInt() - 1 + n - 1;
  return QString::number(index / 12).rightJustified(4, '0') + QString::number(index % 12 + 1).rightJustified(2, '0');
}

QString 通知窗口截止月(const QString& P, int 月数) {
  const int index = P.left(4).toInt() * 12 + P.mid(4, 2).toInt() - 1 + 月数 - 1;
  const int year = index >= 0 ? index / 12 : (index - 11) / 12;
  return QString::number(year).rightJustified(4, '0') + QString::number(index - year * 12 + 1).rightJustified(2, '0');
}

QString 租赁通知截止月(const QString& P, int 月数) {
  qint64 e = P.toLongLong() + 月数 - 1;
  if (e % 100 >= 13) e += 88;
  return QString::number(e);
}

项目筛选 项目筛选::从列表(bool 按显示名, const QStringList& entries) {
  项目筛选 f;
  f.按显示名 = 按显示名;
  for (const QString& e : entries) f.值 << (按显示名 ? e : e.section(' ', 0, 0));
  return f;
}

std::vector<应打印标准信息> 应打印合同(const Database& db, const QString& 管理处, const 项目筛选& items,
                                       const QString& P) {
  std::vector<应打印标准信息> out;
  if (items.值.isEmpty()) return out;
  const Dialect& d = db.dialect();
  QVariantList p{管理处};
  QString itemCond;
  if (items.按显示名) {
    itemCond = "s.收费项目代号 IN (SELECT x.DH FROM SetupSFXM x WHERE " + 项目条件(items, "x", p) + ")";
  } else {
    for (const QString& v : items.值) p << v;
    itemCond = "s.收费项目代号 IN (" + marks(items.值.size()) + ")";
  }
  p << P << P;
  Query q = db.query("SELECT s.ID, s.收费项目代号, s.合同编号, s.通知单打印起始月份, s.通知单打印月份数 "
                     "FROM 合同收费标准设置 s JOIN 合同信息 h ON h.合同编号 = s.合同编号 "
                     "WHERE h.区域代号 = ? AND " + itemCond + " AND " + d.month6("s.起始日期") + " <= ? AND " +
                         d.month6("s.终止日期") + " >= ? ORDER BY s.ID",
                     p);
  while (q.next()) {
    应打印标准信息 e;
    e.合同编号 = q.text("合同编号");
    e.ID = qint32(q.integer("ID"));
    e.收费项目代号 = q.text("收费项目代号");
    // Only an empty start month is none: one of blanks reads as month 0.
    const QString start = q.text("通知单打印起始月份");
    const qint64 months = q.isNull("通知单打印月份数") ? 1 : q.integer("通知单打印月份数");
    e.通知单打印月份数 = qint16(months);
    if (start.isEmpty()) {
      e.通知单打印起始月份 = P;
    } else {
      if (!应打印(起始数值(start), months, P)) continue;
      e.通知单打印起始月份 = start;
    }
    out.push_back(e);
  }
  return out;
}

std::vector<待通知合同> 读取待通知合同(const Database& db, qint64 L_ID, const 项目筛选& items, const QString& P,
                                       const QStringList* due, bool 只看收款日期) {
  std::vector<待通知合同> out;
  QVariantList p{L_ID};
  QString sql =
      "SELECT DISTINCT h.合同编号, h.对方单位, h.座落, h.终止日期, h.合同中止日期 FROM 合同信息 h "
      "JOIN 合同单元信息 u ON u.合同ID = h.ID JOIN 室表 r ON r.S_ID = u.单元ID WHERE r.L_ID = ? AND EXISTS ("
      "SELECT 1 FROM WYZJ w JOIN SetupSFXM x ON x.DH = w.ZJ_LX WHERE w.合同编号 = h.合同编号 AND ";
  sql += 项目条件(items, "x", p) + " AND " +
         (只看收款日期 ? 未收款未通知(db.dialect(), "w") : 可通知(db.dialect(), "w")) + " AND w.ZJ_CNY <= ?)";
  p << P;
  if (due) {
    if (due->isEmpty()) return out;
    sql += " AND h.合同编号 IN (" + marks(due->size()) + ")";
    for (const QString& c : *due) p << c;
  }
  Query q = db.query(sql + " ORDER BY h.合同编号", p);
  while (q.next())
    out.push_back({q.text("合同编号"), q.text("对方单位"), q.text("座落"), q.date("终止日期"),
                   !q.isNull("合同中止日期")});
  return out;
}

std::vector<待通知车位> 读取待通知车位(const Database& db, const QString& 管理处, const 项目筛选& items,
                                       const QString& P, bool 只看收款日期) {
  std::vector<待通知车位> out;
  QVariantList p;
  const QString itemCond = 项目条件(items, "x", p);
  p << P << 管理处;
  Query q = db.query(
      "SELECT DISTINCT g.车库编号, k.车库名, g.登记ID, g.车位编号, g.车主姓名, g.牌照号, g.客户编号 "
      "FROM WYZJ w JOIN 车位申请登记表 g ON g.登记ID = w.DJ_ID "
      "JOIN 车库名 k ON k.管理处 = g.管理处 AND k.车库编号 = g.车库编号 JOIN SetupSFXM x ON x.DH = w.ZJ_LX WHERE " +
          itemCond + " AND " + (只看收款日期 ? 未收款未通知(db.dialect(), "w") : 可通知(db.dialect(), "w")) +
          " AND w.ZJ_CNY <= ? AND g.管理处 = ? ORDER BY g.车库编号, g.车位编号, g.登记ID",
      p);
  std::set<qint64> seen;
  while (q.next()) {
    const qint64 id = q.integer("登记ID");
    if (!seen.insert(id).second) continue;
    out.push_back({q.text("车库编号"), q.text("车库名"), id, q.text("车位编号"), q.text("车主姓名"), q.text("牌照号"),
                   q.text("客户编号")});
  }
  return out;
}

QString 通知大写(const Money& total) { return 金额大写Var(total.toString2()); }

std::vector<std::pair<QString, 生成结果>> 生成租赁通知(const Database& db, const QStringList& contracts,
                                                      const std::vector<应打印标准信息>& due, const QString& P,
                                                      const 通知格式& f, const QDate& today) {
  // Each contract once, in the order given, with its segments' windows.
  QStringList order;
  std::map<QString, std::vector<std::pair<QString, QString>>> windows;  // item, end month
  QString last = P;
  {
    QSet<QString> wanted(contracts.begin(), contracts.end());
    for (const 应打印标准信息& e : due) {
      if (!wanted.contains(e.合同编号)) continue;
      if (f.无月数不取 && e.通知单打印月份数 < 1) continue;  // its window ends before it starts
      const QString end = f.日历截止月 ? 通知截止月(P, e.通知单打印月份数) : 租赁通知截止月(P, e.通知单打印月份数);
      windows[e.合同编号].push_back({e.收费项目代号, end});
      last = std::max(last, end);
    }
    QSet<QString> seen;
    for (const QString& c : contracts)
      if (windows.count(c) && !seen.contains(c)) {
        seen.insert(c);
        order << c;
      }
  }
  for (int attempt = 0;; ++attempt) {
    try {
      NumberedTransaction t(db);
      t.describe("生成付款通知单", QString(), "付款通知单打印");
      std::map<QString, std::vector<应收行>> rows;
      std::set<QString> priced;  // contracts with an amount on one of their rows
      constexpr qsizetype kChunk = 400;
      for (qsizetype from = 0; from < order.size(); from += kChunk) {
        const QStringList chunk = order.mid(from, kChunk);
        QVariantList p;
        for (const QString& c : chunk) p << c;
        p << P << last;
        Query q = db.query("SELECT DISTINCT w.ZJ_ID, w.合同编号, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE FROM WYZJ w "
                           "JOIN SetupSFXM x ON x.DH = w.ZJ_LX WHERE w.合同编号 IN (" + marks(chunk.size()) +
                               ") AND w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? AND " + 可通知(db.dialect(), "w") + " ORDER BY w.ZJ_ID",
                           p);
        while (q.next()) {
          const QString c = q.text("合同编号"), item = q.text("ZJ_LX"), month = q.text("ZJ_CNY");
          // A row inside the windows of two segments is billed once.
          for (const auto& [wItem, wEnd] : windows[c])
            if (wItem == item && month <= wEnd) {
              rows[c].push_back({q.integer("ZJ_ID"), q.money("ZJ_JE")});
              if (!q.isNull("ZJ_JE")) priced.insert(c);
              break;
            }
        }
      }
      // Rows without any amount sum to nothing: no notice, and they stay open.
      for (auto it = rows.begin(); it != rows.end();) it = priced.count(it->first) ? std::next(it) : rows.erase(it);
      std::vector<std::pair<QString, 生成结果>> out = 写入多张(db, order, rows, P, f, today, false);
      t.commit();
      return out;
    } catch (const 冲突&) {
      if (attempt >= 4) throw DbError("另一工作站正在为同一客户生成付款通知单，请稍后再试。", {}, {}, false);
    } catch (const DbError& e) {
      if (!e.isRetryable() || attempt >= 4) throw;
    }
  }
}

std::optional<生成结果> 生成租赁通知(const Database& db, const QString& 合同编号,
                                     const std::vector<应打印标准信息>& due, const QString& P, const 通知格式& f,
                                     const QDate& today) {
  const auto out = 生成租赁通知(db, QStringList{合同编号}, due, P, f, today);
  if (out.empty()) return std::nullopt;
  return out.front().second;
}

std::vector<std::pair<QString, 生成结果>> 生成格式项目通知(const Database& db, const QStringList& contracts,
                                                          const std::vector<应打印标准信息>& due,
                                                          const 项目筛选& items, const QString& P,
                                                          const 通知格式& f, const QDate& today) {
  // Each contract once (a contract under two buildings is ticked twice), with
  // the end of its print window.
  QStringList order;
  std::map<QString, QString> ends;
  QString last = P;
  QHash<QString, int> monthsOf;  // each contract's first segment's months
  for (const 应打印标准信息& e : due)
    if (!monthsOf.contains(e.合同编号)) monthsOf.insert(e.合同编号, e.通知单打印月份数);
  for (const QString& c : contracts) {
    if (ends.count(c)) continue;
    const int months = monthsOf.value(c, 1);
    ends[c] = 通知窗口截止月(P, months);
    last = std::max(last, ends[c]);
    order << c;
  }
  auto select = [&](const QStringList& chunk, const QString& upTo) {
    QVariantList p;
    for (const QString& c : chunk) p << c;
    const QString itemCond = 项目条件(items, "x", p);
    p << upTo;
    return std::pair<QString, QVariantList>(
        "SELECT DISTINCT w.ZJ_ID, w.合同编号, w.ZJ_CNY, w.ZJ_JE FROM WYZJ w JOIN SetupSFXM x ON x.DH = w.ZJ_LX "
        "WHERE w.合同编号 IN (" + marks(chunk.size()) + ") AND " + itemCond + " AND w.ZJ_CNY <= ? AND " + 可通知(db.dialect(), "w") +
            " ORDER BY w.ZJ_ID",
        p);
  };
  auto insert = [&](const QString& c, const Money& sum) {
    return db.insert("INSERT INTO 收费通知单信息 (" + 通知列().join(", ") + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     通知值(c, sum, P, f, today), "ID");
  };
  // The rows are read for many contracts at once and their notices written
  // together, each notice stamping exactly the rows it summed (the stamp
  // re-checks every row). When a row was taken meanwhile the batch is rolled
  // back and its contracts are written one by one, each notice in its own
  // transaction that reads its rows again.
  auto oneByOne = [&](const QStringList& chunk) {
    std::vector<std::pair<QString, 生成结果>> batch;
    for (const QString& c : chunk) {
      const auto one = 写入通知(
          db,
          [&] {
            const auto [sql, p] = select({c}, ends[c]);
            return 读取应收行(db, sql, p);
          },
          [&](const Money& sum) { return insert(c, sum); }, true);
      if (one) batch.push_back({c, *one});
    }
    return batch;
  };
  std::vector<std::pair<QString, 生成结果>> out;
  constexpr qsizetype kChunk = 400;
  for (qsizetype from = 0; from < order.size(); from += kChunk) {
    const QStringList chunk = order.mid(from, kChunk);
    std::vector<std::pair<QString, 生成结果>> batch;
    try {
      NumberedTransaction t(db);
      t.describe("生成付款通知单", QString(), "付款通知单打印");
      std::map<QString, std::vector<应收行>> found;
      {
        const auto [sql, p] = select(chunk, last);
        Query q = db.query(sql, p);
        while (q.next()) {
          const QString c = q.text("合同编号");
          if (q.text("ZJ_CNY") <= ends[c]) found[c].push_back({q.integer("ZJ_ID"), q.money("ZJ_JE")});
        }
      }
      batch = 写入多张(db, chunk, found, P, f, today, true);
      t.commit();
    } catch (const 冲突&) {
      batch = oneByOne(chunk);
    } catch (const DbError& e) {
      if (!e.isRetryable()) throw;
      batch = oneByOne(chunk);
    }
    out.insert(out.end(), batch.begin(), batch.end());
  }
  return out;
}

std::vector<停车通知组> 停车分组(const std::vector<车位节点>& nodes, bool 合并) {
  std::vector<停车通知组> out;
  std::vector<bool> taken(nodes.size(), false);
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (taken[i] || !nodes[i].勾选) continue;
    停车通知组 g;
    g.车主 = nodes[i].车主;
    g.客户编号 = nodes[i].客户编号;
    g.登记ID.push_back(nodes[i].登记ID);
    g.节点.push_back(int(i));
    taken[i] = true;
    if (合并) {
      for (size_t j = i + 1; j < nodes.size(); ++j) {
        if (taken[j]) continue;
        // The same payer: the same owner's name and the same customer code
        // (none equals none). A name alone would bill another customer's
        // rows on this notice under this customer's code; a code alone would
        // put another owner's car on it.
        const bool same = nodes[j].车主 == g.车主 && nodes[j].客户编号 == g.客户编号;
        if (!same) continue;
        g.登记ID.push_back(nodes[j].登记ID);
        g.节点.push_back(int(j));
        taken[j] = true;
      }
    }
    out.push_back(g);
  }
  return out;
}

std::optional<生成结果> 生成停车通知(const Database& db, const 停车通知组& g, const QString& 管理处,
                                     const 项目筛选& items, const QString& P, const 通知格式& f,
                                     const QDate& today) {
  return 写入通知(
      db,
      [&] {
        QVariantList p;
        for (qint64 id : g.登记ID) p << id;
        const QString ids = marks(qsizetype(g.登记ID.size()));
        const QString itemCond = 项目条件(items, "x", p);
        p << P;
        return 读取应收行(db,
                          "SELECT DISTINCT w.ZJ_ID, w.ZJ_JE FROM WYZJ w JOIN SetupSFXM x ON x.DH = w.ZJ_LX "
                          "WHERE w.DJ_ID IN (" + ids + ") AND " + itemCond + " AND w.ZJ_CNY <= ? AND " + 可通知(db.dialect(), "w") +
                              " ORDER BY w.ZJ_ID",
                          p);
      },
      [&](const Money& sum) {
        return db.insert(
            "INSERT INTO 收费通知单信息 (客户编号, 车主, 车库区域, 单据年月, 本月应收, 合计金额, 大写, 生成日期, 格式, 通用格式) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {g.客户编号.isEmpty() ? QVariant() : QVariant(g.客户编号), g.车主, 管理处, P, sum.toVariant(),
             sum.toVariant(), 通知大写(sum), today, f.名称, f.写通用格式 ? QVariant(f.名称) : QVariant()},
            "ID");
      },
      true);
}

bool 删除通知(const Database& db, qint64 ID) {
  Transaction t(db);
  billing::释放收费通知(db, ID);
  const int n = db.exec("DELETE FROM 收费通知单信息 WHERE ID = ?", {ID});
  t.commit();
  return n > 0;
}

namespace {
QString 日期文本(const QVariant& v) {
  const QDate d = dbvalue::date(v);
  return d.isValid() ? d.toString("yyyy-MM-dd") : QString();
}
}  // namespace

std::vector<通知列表行> 读取租赁通知列表(const Database& db, const QString& 管理处, const QString& 月份,
                                         const QString& 格式, const QString& 楼宇地址, std::optional<qint64> 楼宇ID,
                                         bool 只按格式) {
  std::vector<通知列表行> out;
  const Dialect& d = db.dialect();
  QVariantList p{管理处, 月份, 格式};
  if (!只按格式) p << 格式;
  QString building;
  if (楼宇ID) {
    building = "EXISTS (SELECT 1 FROM 合同单元信息 u JOIN 室表 r ON r.S_ID = u.单元ID WHERE u.合同ID = h.ID AND "
               "r.L_ID = ?)";
    p << *楼宇ID;
  } else {
    building = "h.座落 LIKE ?";
    p << "%" + 楼宇地址 + "%";
  }
  Query q = db.query(
      "SELECT n.ID, n.单据年月, n.本月应收, n.生成日期, n.大写, h.合同编号, h.客户编号, h.对方单位, h.座落, h.面积 "
      "FROM 收费通知单信息 n JOIN 合同信息 h ON h.合同编号 = n.合同编号 WHERE h.区域代号 = ? AND n.单据年月 = ? "
      "AND " +
          QString(只按格式 ? "n.格式 = ?" : "(n.通用格式 = ? OR n.格式 = ?)") + " AND " + building + " ORDER BY " +
          d.length("h.座落") + ", h.座落, h.合同编号",
      p);
  while (q.next()) {
    通知列表行 row;
    row.ID = q.integer("ID");
    const QString 座落 = q.text("座落");
    const qsizetype bracket = 座落.indexOf(']');
    row.显示座落 = bracket < 0 ? 座落 : 座落.mid(bracket + 1);
    row.客户姓名 = q.text("对方单位");
    if (!q.isNull("本月应收")) row.本月应收 = q.money("本月应收");
    row.生成日期 = q.date("生成日期");
    row.r.合同编号 = q.text("合同编号");
    row.r.客户编号 = q.text("客户编号");
    row.r.客户名称 = row.客户姓名;
    row.r.座落 = 座落;
    row.r.单据年月 = q.text("单据年月");
    row.r.本月应收 = row.本月应收 ? row.本月应收->toPlainString() : QString();
    row.r.大写 = q.text("大写");
    row.r.生成日期 = 日期文本(q.value("生成日期"));
    row.r.面积 = q.isNull("面积") ? 0 : q.value("面积").toDouble();
    out.push_back(row);
  }
  return out;
}

std::vector<通知列表行> 读取停车通知列表(const Database& db, const QString& 管理处, const QString& 车库编号,
                                         const QString& 月份) {
  std::vector<通知列表行> out;
  const QString cols = "n.ID, n.单据年月, n.本月应收, n.生成日期, n.车主, n.车库区域, n.大写";
  Query q = db.query(
      "SELECT DISTINCT " + cols + ", n.客户编号 FROM 收费通知单信息 n JOIN 车位申请登记表 g ON g.客户编号 = n.客户编号 "
      "WHERE n.客户编号 IS NOT NULL AND n.车库区域 = ? AND g.车库编号 = ? AND n.单据年月 = ? "
      "UNION SELECT DISTINCT " + cols + ", '' AS 客户编号 FROM 收费通知单信息 n JOIN 车位申请登记表 g "
      "ON g.车主姓名 = n.车主 WHERE n.客户编号 IS NULL AND n.车库区域 = ? AND g.车库编号 = ? AND n.单据年月 = ? "
      "ORDER BY 1",
      {管理处, 车库编号, 月份, 管理处, 车库编号, 月份});
  while (q.next()) {
    通知列表行 row;
    row.ID = q.integer("ID");
    row.显示座落 = q.text("车主");
    if (!q.isNull("本月应收")) row.本月应收 = q.money("本月应收");
    row.生成日期 = q.date("生成日期");
    row.r.客户编号 = q.text("客户编号");
    row.r.客户名称 = row.显示座落;
    row.r.单据年月 = q.text("单据年月");
    row.r.本月应收 = row.本月应收 ? row.本月应收->toPlainString() : QString();
    row.r.大写 = q.text("大写");
    row.r.生成日期 = 日期文本(q.value("生成日期"));
    out.push_back(row);
  }
  return out;
}

std::vector<可能缺失> 应收帐可能未生成(const Database& db, const QString& 管理处, const QString& M, bool 按显示名,
                                       const QStringList& entries, bool 按合同排序) {
  std::vector<可能缺失> out;
  const Dialect& d = db.dialect();
  const 项目筛选 keys = 项目筛选::从列表(按显示名, entries);
  const QString keyCol = 按显示名 ? "x.显示名称" : "x.DH";
  const QString covers =
      d.month6("s.起始日期") + " <= ? AND " + d.month6("s.终止日期") + " > ?";
  const QString order = 按合同排序 ? d.length("h.合同编号") + ", h.合同编号" : QString("h.ID");
  for (int i = 0; i < entries.size(); ++i) {
    Query q = db.query(
        "SELECT h.合同编号, h.客户编号, h.对方单位 FROM 合同信息 h WHERE h.区域代号 = ? AND (h.合同中止日期 IS NULL OR " +
            d.month6("h.合同中止日期") + " > ?) AND h.合同编号 NOT IN (SELECT s.合同编号 FROM 合同收费标准设置 s "
            "JOIN SetupSFXM x ON x.DH = s.收费项目代号 WHERE s.合同编号 IS NOT NULL AND " + keyCol + " = ? AND " + covers +
            ") ORDER BY " + order,
        {管理处, M, keys.值[i], M, M});
    while (q.next())
      out.push_back({q.text("合同编号"), q.text("客户编号"), q.text("对方单位"), "收费时段未设置", entries[i]});
  }
  // The item selections are joined and ordered together by contract number.
  if (按合同排序)
    std::stable_sort(out.begin(), out.end(), [](const 可能缺失& a, const 可能缺失& b) {
      if (a.合同编号.size() != b.合同编号.size()) return a.合同编号.size() < b.合同编号.size();
      return a.合同编号 < b.合同编号;
    });
  if (keys.值.isEmpty()) return out;
  QVariantList p{M, M, 管理处};
  for (const QString& k : keys.值) p << k;
  Query q = db.query(
      "SELECT s.合同编号, s.收费项目代号, s.收费项目名称, h.客户编号, h.对方单位 FROM 合同收费标准设置 s "
      "JOIN 合同信息 h ON h.合同编号 = s.合同编号 JOIN SetupSFXM x ON x.DH = s.收费项目代号 "
      "WHERE NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.收费时段ID = s.ID) AND " + covers +
          " AND h.区域代号 = ? AND " + keyCol + " IN (" + marks(keys.值.size()) + ") ORDER BY s.ID",
      p);
  while (q.next())
    out.push_back({q.text("合同编号"), q.text("客户编号"), q.text("对方单位"), "应收帐未生成",
                   q.text("收费项目代号") + " " + q.text("收费项目名称")});
  return out;
}

}  // namespace notices
