#include "billing/receivable_generation.h"

#include <algorithm>
#include <QHash>
#include <deque>
#include <map>
#include <set>

#include "billing/receivable_rules.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"

namespace billing {

namespace {

QVariant nullable(const std::optional<Money>& m) {
  return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}

// The columns 读取时段列 reads.
const char* const kSegmentColumns =
    "ID, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 固定金额, 说明, "
    "减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立";

// The columns of a generated row, in the order appendRowValues gives them.
const QStringList kRowColumns = {"收费时段ID", "ZJ_LX", "合同编号", "ZJ_CNY", "日期", "帐期", "收滞纳金费率",
                                 "实耗数", "单价", "ZJ_JE", "日期范围", "费用说明"};

// The segment's rows as the values of kRowColumns, appended to `values`.
void appendRowValues(const 收费时段& s, const std::vector<应收行>& rows, std::vector<QVariantList>& values) {
  const bool priced = 计价(s.类别());
  const QVariant none(QMetaType::fromType<QString>());
  values.reserve(values.size() + rows.size());
  for (const 应收行& r : rows)
    values.push_back({s.ID, s.收费项目代号, s.合同编号, r.收费年月, r.区间.起, s.账期, s.滞纳金费率,
                      priced ? QVariant(r.区间.计费天数) : none, nullable(r.单价), nullable(r.金额),
                      priced ? QVariant(r.日期范围) : none, priced ? QVariant(r.费用说明) : none});
}

// The PostgreSQL types of kRowColumns, for the arrays the rows go in as.
const char* const kRowTypes[] = {"BIGINT",  "TEXT",    "TEXT",    "TEXT",    "TIMESTAMP", "INTEGER",
                                 "NUMERIC", "NUMERIC", "NUMERIC", "NUMERIC", "TEXT",      "TEXT"};

// One PostgreSQL array literal of texts ("{"a","b",NULL}").
QString arrayLiteral(const QStringList& elements, const std::vector<bool>& nulls) {
  QString out = "{";
  for (qsizetype i = 0; i < elements.size(); ++i) {
    if (i) out += ',';
    if (nulls[size_t(i)]) {
      out += "NULL";
      continue;
    }
    QString e = elements[i];
    e.replace('\\', "\\\\").replace('"', "\\\"");
    out += '"' + e + '"';
  }
  return out + '}';
}

// Writes the rows on PostgreSQL a few thousand to a statement, each column
// as one array parameter unnested (one statement instead of one per
// hundred rows, and no parameter list to parse); each key is matched to its
// row by the segment, billing month, first day and date range, as
// insertRowsReturningKeys matches them.
std::vector<qint64> insertRowsByArrays(const Database& db, const std::vector<QVariantList>& rows) {
  constexpr size_t kPer = 5000;
  const std::vector<int> match = {0, 3, 4, 10};
  const int width = int(kRowColumns.size());
  QString select, unnest;
  for (int c = 0; c < width; ++c) {
    select += QString(c ? ", " : "") + "CAST(c" + QString::number(c) + " AS " + kRowTypes[c] + ")";
    unnest += QString(c ? ", " : "") + "CAST(? AS TEXT[])";
  }
  QString names;
  for (int c = 0; c < width; ++c) names += QString(c ? ", " : "") + "c" + QString::number(c);
  QString returning = " RETURNING ZJ_ID";
  for (int c : match) returning += ", " + kRowColumns.at(c);
  const QString sql = "INSERT INTO WYZJ (" + kRowColumns.join(", ") + ") SELECT " + select + " FROM unnest(" + unnest +
                      ") AS t(" + names + ")" + returning;
  std::vector<qint64> keys(rows.size(), 0);
  for (size_t at = 0; at < rows.size(); at += kPer) {
    const size_t n = std::min(kPer, rows.size() - at);
    std::vector<QStringList> columns{size_t(width)};
    std::vector<std::vector<bool>> nulls{size_t(width)};
    QHash<QString, std::deque<size_t>> waiting;
    for (size_t i = at; i < at + n; ++i) {
      QString identity;
      for (int c = 0; c < width; ++c) {
        const QVariant v = db.bindable(rows[i].at(c));
        const bool null = !v.isValid() || v.isNull();
        const QString text = null ? QString() : dbvalue::text(v);
        columns[size_t(c)] << text;
        nulls[size_t(c)].push_back(null);
        if (std::find(match.begin(), match.end(), c) != match.end())
          identity += (null ? QString(QChar(0x1e)) : text) + QChar(0x1f);
      }
      waiting[identity].push_back(i);
    }
    QVariantList params;
    for (int c = 0; c < width; ++c) params << arrayLiteral(columns[size_t(c)], nulls[size_t(c)]);
    Query q = db.query(sql, params);
    size_t got = 0;
    while (q.next()) {
      QString identity;
      for (size_t m = 0; m < match.size(); ++m) {
        const QVariant v = q.value(int(m) + 1);
        identity += (!v.isValid() || v.isNull() ? QString(QChar(0x1e)) : dbvalue::text(v)) + QChar(0x1f);
      }
      auto it = waiting.find(identity);
      if (it == waiting.end() || it->empty())
        throw DbError(QStringLiteral("插入的行返回的键值无法对应"), {}, sql, false);
      keys[it->front()] = dbvalue::integer(q.value(0));
      it->pop_front();
      ++got;
    }
    if (got != n) throw DbError(QStringLiteral("插入的行没有返回键值"), {}, sql, false);
  }
  return keys;
}

// "?, ?, …" for n values.
QString placeholders(size_t n) {
  QString out;
  for (size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
  return out;
}

}  // namespace

收费时段 读取时段列(const Query& q) {
  收费时段 s;
  s.ID = q.integer("ID");
  s.合同编号 = q.text("合同编号");
  s.收费项目代号 = q.text("收费项目代号");
  s.收费项目名称 = q.text("收费项目名称");
  s.起始日期 = q.date("起始日期");
  s.终止日期 = q.date("终止日期");
  s.按天计费 = q.boolean("按天计费");
  s.按数量 = q.boolean("按数量");
  s.按面积 = q.boolean("按面积");
  s.按抄见数 = q.boolean("按抄见数");
  s.单价 = q.money("单价");
  s.固定金额 = q.money("固定金额");
  s.说明 = q.text("说明");
  s.减免月份 = q.text("减免月份");
  s.减免天数 = q.text("减免天数");
  s.计费间隔 = q.isNull("计费间隔") ? 0 : int(q.integer("计费间隔"));
  s.计费日期 = q.isNull("计费日期") ? 0 : int(q.integer("计费日期"));
  s.账期 = q.value("账期");
  s.滞纳金费率 = q.value("滞纳金费率");
  s.首月独立 = q.boolean("首月独立");
  return s;
}

std::optional<收费时段> 读取收费时段(const Database& db, qint64 时段ID) {
  Query q = db.query(QString("SELECT ") + kSegmentColumns + " FROM 合同收费标准设置 WHERE ID = ?", {时段ID});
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

// Deletes the segment's earlier rows when every one of them is still open
// and, when 预期旧行 is given, they are exactly those; on refusal sets
// out.状态 and says whether rows were already deleted (another workstation
// took one between the check and the deletion), which the caller's
// transaction must undo.
删除结果 删除旧行(const Database& db, qint64 时段ID, const std::optional<std::vector<qint64>>& 预期旧行, 生成结果& out) {
  const std::vector<qint64> old = 时段应收ID(db, 时段ID);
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
    if (db.exec("DELETE FROM WYZJ WHERE 收费时段ID = ? AND " + 应收未收条件(), {时段ID}) != int(old.size())) {
      out.状态 = 生成状态::已有收款;
      return 删除结果::删除后拒绝;
    }
    out.删除ID = old;
  }
  return 删除结果::可以写入;
}

// Writes the segment's rows by multi-row inserts; each key is matched to
// its row by the billing month, first day and date range, which tell the
// rows of one segment apart (rows alike in those are alike in every column).
void 写入行(const Database& db, const 收费时段& s, const Money& 租赁面积, 精度 p, 生成结果& out) {
  std::vector<QVariantList> values;
  const std::vector<应收行> rows = 时段应收行(s, 租赁面积, p);
  appendRowValues(s, rows, values);
  const std::vector<qint64> ids = insertRowsReturningKeys(db, "WYZJ", kRowColumns, values, "ZJ_ID", {3, 4, 10});
  out.行.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    out.行.push_back({ids[i], rows[i]});
    out.合计 += rows[i].金额.value_or(Money());
  }
}

}  // namespace

生成结果 生成应收帐(const Database& db, qint64 时段ID, const Money& 租赁面积, 精度 p,
              const std::optional<std::vector<qint64>>& 预期旧行) {
  生成结果 out;
  Transaction tx(db);
  // Takes the segment and reads it: a second workstation generating it
  // waits here.
  std::optional<收费时段> s;
  {
    Query q = db.query(QString("UPDATE 合同收费标准设置 SET 合同编号 = 合同编号 WHERE ID = ? RETURNING ") + kSegmentColumns,
                       {时段ID});
    if (q.next()) s = 读取时段列(q);
    while (q.next()) {
    }
  }
  if (!s) {
    out.状态 = 生成状态::时段不存在;
    return out;
  }
  out.问题 = 检查时段(*s);
  if (out.问题 != 时段问题::无) {
    out.状态 = 生成状态::时段无效;
    return out;
  }
  if (删除旧行(db, 时段ID, 预期旧行, out) != 删除结果::可以写入) return out;
  写入行(db, *s, 租赁面积, p, out);
  tx.commit();
  return out;
}

std::vector<生成结果> 批量生成应收帐(const Database& db, const std::vector<std::pair<qint64, Money>>& 时段, 精度 p) {
  std::vector<生成结果> out(时段.size());
  Transaction tx(db);
  // Takes every segment, a chunk of keys a statement, and reads them.
  constexpr size_t kChunk = 500;
  std::map<qint64, 收费时段> taken;
  std::map<qint64, int> earlier;  // a segment's earlier rows: how many
  for (size_t at = 0; at < 时段.size(); at += kChunk) {
    QVariantList keys;
    for (size_t i = at; i < std::min(时段.size(), at + kChunk); ++i) keys << 时段[i].first;
    {
      Query q = db.query(QString("UPDATE 合同收费标准设置 SET 合同编号 = 合同编号 WHERE ID IN (") +
                             placeholders(size_t(keys.size())) + ") RETURNING " + kSegmentColumns,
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
  // in together, each key
  // matched to its row by the segment, billing month, first day and date
  // range.
  std::vector<QVariantList> values;
  std::vector<std::pair<size_t, std::vector<应收行>>> fresh;  // result index, its rows
  std::set<qint64> seen;
  std::vector<size_t> later;  // run after the others' rows are in
  for (size_t i = 0; i < 时段.size(); ++i) {
    const qint64 id = 时段[i].first;
    const auto s = taken.find(id);
    if (s == taken.end()) {
      out[i].状态 = 生成状态::时段不存在;
      continue;
    }
    out[i].问题 = 检查时段(s->second);
    if (out[i].问题 != 时段问题::无) {
      out[i].状态 = 生成状态::时段无效;
      continue;
    }
    if (earlier.count(id) || !seen.insert(id).second) {
      later.push_back(i);
      continue;
    }
    std::vector<应收行> rows = 时段应收行(s->second, 时段[i].second, p);
    appendRowValues(s->second, rows, values);
    fresh.emplace_back(i, std::move(rows));
  }
  const std::vector<qint64> ids = db.engine() == Engine::Postgres
                                      ? insertRowsByArrays(db, values)
                                      : insertRowsReturningKeys(db, "WYZJ", kRowColumns, values, "ZJ_ID", {0, 3, 4, 10});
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
    const 删除结果 d = 删除旧行(db, 时段[i].first, std::nullopt, out[i]);
    if (d == 删除结果::删除后拒绝)
      throw DbError(QStringLiteral("收费时段%1的应收行已被其他工作站收款，本次生成全部撤销").arg(时段[i].first), {}, {},
                    false);
    if (d == 删除结果::可以写入) 写入行(db, taken.at(时段[i].first), 时段[i].second, p, out[i]);
  }
  tx.commit();
  return out;
}

}  // namespace billing
