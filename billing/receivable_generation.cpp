#include "billing/receivable_generation.h"

#include <algorithm>
#include <map>
#include <set>

#include "billing/receivable_rules.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"

namespace billing {

const char* const k收费时段列 =
    "ID, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 固定金额, 说明, "
    "减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立";

namespace {

// The columns of a generated row.
enum 行列 { 列时段, 列项目, 列合同, 列年月, 列日期, 列帐期, 列费率, 列实耗数, 列单价, 列金额, 列范围, 列说明 };
const std::vector<std::pair<QString, ColumnType>> kRowColumns = {
    {"收费时段ID", ColumnType::BigInt}, {"ZJ_LX", ColumnType::Text},     {"合同编号", ColumnType::Text},
    {"ZJ_CNY", ColumnType::Text},       {"日期", ColumnType::DateTime},  {"帐期", ColumnType::Int},
    {"收滞纳金费率", ColumnType::Decimal}, {"实耗数", ColumnType::Decimal}, {"单价", ColumnType::Decimal},
    {"ZJ_JE", ColumnType::Money},       {"日期范围", ColumnType::Text},  {"费用说明", ColumnType::Text}};

// The writer of generated rows: a segment's values are set once, each row's
// own ones a row.
KeyedRowWriter 行写入器(const Database& db) { return KeyedRowWriter(db, "WYZJ", "ZJ_ID", kRowColumns); }

void 写段(KeyedRowWriter& w, const 收费时段& s, const std::vector<应收行>& rows) {
  const bool priced = 计价(s.类别());
  w.setInteger(列时段, s.ID);
  w.setText(列项目, s.收费项目代号);
  w.setText(列合同, s.合同编号);
  w.set(列帐期, s.账期);
  w.set(列费率, s.滞纳金费率);
  if (!priced) {
    w.setNull(列实耗数);
    w.setNull(列范围);
    w.setNull(列说明);
  }
  // An amount is set again only when it differs from the row before.
  const auto setAmount = [&](int column, const std::optional<Money>& m, const std::optional<Money>* before) {
    if (before && *before == m) return;
    if (m) w.setText(column, m->toPlainString());
    else w.setNull(column);
  };
  const 应收行* previous = nullptr;
  for (const 应收行& r : rows) {
    w.setText(列年月, r.收费年月);
    w.setText(列日期, dbvalue::stored(r.区间.起));
    if (priced) {
      w.setInteger(列实耗数, r.区间.计费天数);
      w.setText(列范围, r.日期范围);
      w.setText(列说明, r.费用说明);
    }
    setAmount(列单价, r.单价, previous ? &previous->单价 : nullptr);
    setAmount(列金额, r.金额, previous ? &previous->金额 : nullptr);
    w.add();
    previous = &r;
  }
}

// Whether the segment's values stop its generation. A segment that ends
// before it starts has no interval to bill: it is generated as one without
// rows (its earlier rows go as in any regeneration).
bool 不能生成(时段问题 p) { return p != 时段问题::无 && p != 时段问题::终止早于起始; }

// "?, ?, …" for n values.
QString placeholders(size_t n) {
  QString out;
  for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
  return out;
}

}  // namespace

收费时段 读取时段列(const Query& q) {
  // By position (k收费时段列), without looking each name up.
  const auto whole = [&](int i) { return q.value(i).isNull() ? 0 : int(dbvalue::integer(q.value(i))); };
  收费时段 s;
  s.ID = dbvalue::integer(q.value(0));
  s.合同编号 = q.text(1);
  s.收费项目代号 = q.text(2);
  s.收费项目名称 = q.text(3);
  s.起始日期 = dbvalue::date(q.value(4));
  s.终止日期 = dbvalue::date(q.value(5));
  s.按天计费 = dbvalue::boolean(q.value(6));
  s.按数量 = dbvalue::boolean(q.value(7));
  s.按面积 = dbvalue::boolean(q.value(8));
  s.按抄见数 = dbvalue::boolean(q.value(9));
  s.单价 = Money::fromVariant(q.value(10));
  s.固定金额 = Money::fromVariant(q.value(11));
  s.说明 = q.text(12);
  s.减免月份 = q.text(13);
  s.减免天数 = q.text(14);
  s.计费间隔 = whole(15);
  s.计费日期 = whole(16);
  s.账期 = q.value(17);
  s.滞纳金费率 = q.value(18);
  s.首月独立 = dbvalue::boolean(q.value(19));
  return s;
}

std::optional<收费时段> 读取收费时段(const Database& db, qint64 时段ID) {
  Query q = db.query(QString("SELECT ") + k收费时段列 + " FROM 合同收费标准设置 WHERE ID = ?", {时段ID});
  if (!q.next()) return std::nullopt;
  return 读取时段列(q);
}

std::vector<qint64> 时段应收ID(const Database& db, qint64 时段ID) {
  std::vector<qint64> out;
  Query q = db.query("SELECT ZJ_ID FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_ID", {时段ID});
  while (q.next()) out.push_back(q.integer("ZJ_ID"));
  return out;
}

namespace {

enum class 删除结果 { 可以写入, 未动, 删除后拒绝 };

// Deletes the segment's earlier rows `old` (its rows in key order, read
// inside the transaction) when every one of them is still open and, when
// 预期旧行 is given, they are exactly those; on refusal sets out.状态 and
// says whether rows were already deleted (another workstation took one
// between the check and the deletion), which the caller's transaction must
// undo.
删除结果 删除旧行(const Database& db, qint64 时段ID, const std::vector<qint64>& old,
              const std::optional<std::vector<qint64>>& 预期旧行, 生成结果& out) {
  if (预期旧行) {
    std::vector<qint64> expected = *预期旧行;
    std::sort(expected.begin(), expected.end());
    if (expected != old) {
      out.状态 = 生成状态::应收已变;
      return 删除结果::未动;
    }
  }
  if (!old.empty()) {
    if (db.exists("SELECT 1 FROM WYZJ WHERE 收费时段ID = ? AND NOT " + 应收未收条件(), {时段ID})) {
      out.状态 = 生成状态::已有收款;
      return 删除结果::未动;
    }
    // Open rows only, by the same rule, inside the deleting statement.
    if (db.exec("DELETE FROM WYZJ WHERE 收费时段ID = ? AND " + 单户应收未收条件(db.dialect()), {时段ID}) !=
        int(old.size())) {
      out.状态 = 生成状态::已有收款;
      return 删除结果::删除后拒绝;
    }
    out.删除ID = old;
  }
  return 删除结果::可以写入;
}

// Writes the segment's rows; each key is its own row's (KeyedRowWriter).
// With `已有`, only while the segment has no rows: when it has, nothing is
// written, their keys go to *已有 and the answer is false.
bool 写入行(const Database& db, const 收费时段& s, const Money& 租赁面积, 精度 p, 生成结果& out,
            std::vector<qint64>* 已有 = nullptr, const std::optional<QString>& 面积文本 = std::nullopt) {
  std::vector<应收行> rows = 时段应收行(s, 租赁面积, p, 面积文本);
  KeyedRowWriter w = 行写入器(db);
  if (已有) w.onlyWhileNone("收费时段ID", s.ID);
  写段(w, s, rows);
  const std::vector<qint64> ids = w.finish();
  if (已有 && !w.found().empty()) {
    *已有 = w.found();
    return false;
  }
  out.行.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    out.合计 += rows[i].金额.value_or(Money());
    out.行.push_back({ids[i], std::move(rows[i])});
  }
  return true;
}

}  // namespace

生成结果 生成应收帐(const Database& db, qint64 时段ID, const Money& 租赁面积, 精度 p,
                    const std::optional<std::vector<qint64>>& 预期旧行, const std::optional<QString>& 面积文本) {
  生成结果 out;
  Transaction tx(db);
  tx.describe("生成应收帐", QString(), QString());
  // Takes the segment and reads it: a second workstation generating it
  // (or changing or deleting the segment) waits here.
  std::optional<收费时段> s;
  {
    Query q = db.query(QString("SELECT ") + k收费时段列 + " FROM 合同收费标准设置 WHERE ID = ?" +
                           db.dialect().lockRows(),
                       {时段ID});
    if (q.next()) s = 读取时段列(q);
    while (q.next()) {
    }
  }
  if (!s) {
    out.状态 = 生成状态::时段不存在;
    return out;
  }
  if (const 时段问题 problem = 检查时段(*s); 不能生成(problem)) {
    out.问题 = problem;
    out.状态 = 生成状态::时段无效;
    return out;
  }
  if (!预期旧行 || 预期旧行->empty()) {
    // No earlier rows expected: looking for them and writing are one step,
    // which writes nothing when there are some.
    std::vector<qint64> old;
    if (写入行(db, *s, 租赁面积, p, out, &old, 面积文本)) {
      tx.commit();
      return out;
    }
    if (删除旧行(db, 时段ID, old, 预期旧行, out) != 删除结果::可以写入) return out;
  } else if (删除旧行(db, 时段ID, 时段应收ID(db, 时段ID), 预期旧行, out) != 删除结果::可以写入) {
    return out;
  }
  写入行(db, *s, 租赁面积, p, out, nullptr, 面积文本);
  tx.commit();
  return out;
}

std::vector<生成结果> 批量生成应收帐(const Database& db, const std::vector<std::pair<qint64, Money>>& 时段, 精度 p) {
  std::vector<生成结果> out(时段.size());
  Transaction tx(db);
  tx.describe("生成应收帐", QString(), QString());
  // Takes every segment, a chunk of keys a statement, and reads them.
  constexpr size_t kChunk = 500;
  std::map<qint64, 收费时段> taken;
  std::map<qint64, int> earlier;  // a segment's earlier rows: how many
  for (size_t at = 0; at < 时段.size(); at += kChunk) {
    QVariantList keys;
    for (size_t i = at; i < std::min(时段.size(), at + kChunk); ++i) keys << 时段[i].first;
    {
      Query q = db.query(QString("SELECT ") + k收费时段列 + " FROM 合同收费标准设置 WHERE ID IN (" +
                             placeholders(size_t(keys.size())) + ")" + db.dialect().lockRows(),
                         keys);
      while (q.next()) {
        收费时段 s = 读取时段列(q);
        taken.emplace(s.ID, std::move(s));
      }
    }
    Query q = db.query("SELECT 收费时段ID, COUNT(*) AS n FROM WYZJ WHERE 收费时段ID IN (" +
                           placeholders(size_t(keys.size())) + ") GROUP BY 收费时段ID",
                       keys);
    while (q.next()) earlier[q.integer("收费时段ID")] = int(q.integer("n"));
  }
  // Segments with earlier rows (or given again) are regenerated one by one
  // afterwards, under the rules of a single generation; the others' rows go
  // in together, each key its own row's (KeyedRowWriter).
  std::vector<std::pair<size_t, std::vector<应收行>>> fresh;  // result index, its rows
  std::set<qint64> seen;
  std::vector<size_t> later;  // run after the others' rows are in
  std::vector<qint64> ids;
  {
    KeyedRowWriter w = 行写入器(db);
    for (size_t i = 0; i < 时段.size(); ++i) {
      const qint64 id = 时段[i].first;
      const auto s = taken.find(id);
      if (s == taken.end()) {
        out[i].状态 = 生成状态::时段不存在;
        continue;
      }
      if (const 时段问题 problem = 检查时段(s->second); 不能生成(problem)) {
        out[i].问题 = problem;
        out[i].状态 = 生成状态::时段无效;
        continue;
      }
      if (earlier.count(id) || !seen.insert(id).second) {
        later.push_back(i);
        continue;
      }
      std::vector<应收行> rows = 时段应收行(s->second, 时段[i].second, p);
      写段(w, s->second, rows);
      fresh.emplace_back(i, std::move(rows));
    }
    ids = w.finish();
  }
  size_t next = 0;
  for (auto& [i, rows] : fresh) {
    生成结果& r = out[i];
    r.行.reserve(rows.size());
    for (应收行& row : rows) {
      r.合计 += row.金额.value_or(Money());
      r.行.push_back({ids[next++], std::move(row)});
    }
  }
  // (A nested generation that refused would undo the whole transaction.)
  for (size_t i : later) {
    const 删除结果 d = 删除旧行(db, 时段[i].first, 时段应收ID(db, 时段[i].first), std::nullopt, out[i]);
    if (d == 删除结果::删除后拒绝)
      throw DbError(QStringLiteral("收费时段%1的应收行已被其他工作站收款，本次生成全部撤销").arg(时段[i].first), {}, {},
                    false);
    if (d == 删除结果::可以写入) 写入行(db, taken.at(时段[i].first), 时段[i].second, p, out[i]);
  }
  tx.commit();
  return out;
}

}  // namespace billing
