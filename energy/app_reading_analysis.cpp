#include "energy/app_reading_analysis.h"

#include "toolkit/db/database.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace energy {

QString 移月(const QString& month, int months) {
  const int y = month.left(4).toInt(), m = month.mid(4, 2).toInt();
  const int n = y * 12 + (m - 1) - months;
  return QString("%1%2").arg(n / 12, 4, 10, QChar('0')).arg(n % 12 + 1, 2, 10, QChar('0'));
}

QString 读数文本(const Money& m) { return m.toString(1); }

namespace {

QDate 读数日期(const 抄见数导入信息& d) {
  if (d.抄表日期.size() < 10) return {};
  return QDate(d.抄表日期.left(4).toInt(), d.抄表日期.mid(5, 2).toInt(), d.抄表日期.mid(8, 2).toInt());
}

QDateTime monthStart(const QString& month) {
  return QDateTime(QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1), QTime(0, 0));
}

// A date-time value in its stored form "YYYY-MM-DD HH:MM:SS" (SQLite gives
// the text itself, which is kept without building a local date-time).
QString storedText(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::QDateTime) return dbvalue::stored(v.toDateTime());
  return v.toString().left(19);
}

std::optional<Money> moneyOrNone(const Query& q, const QString& f) {
  if (q.isNull(f)) return std::nullopt;
  return q.money(f);
}
Money moneyOrZero(const Query& q, const QString& f) { return q.isNull(f) ? Money() : q.money(f); }

// The app rows of the office, kind and month that are not yet stamped.
struct MonthFilter {
  QString where;  // on alias p
  QVariantList params;
};
MonthFilter monthFilter(const 抄见分析选择& s) {
  return {"p.管理处ID = ? AND p.表具种类 = ? AND p.抄表日期 >= ? AND p.抄表日期 < ? AND p.核对日期 IS NULL",
          {s.管理处, s.表具种类, monthStart(s.年月), monthStart(移月(s.年月, -1))}};
}

QString meterText(const QString& no, const QString& name, bool stopped) {
  if (name.isEmpty()) return no;
  return no + "【" + name + (stopped ? "(表具已停用)" : "") + "】";
}

struct Reference {
  Money 合计;
  qint64 月数 = 0;
};

// Fills consumption, references, rate and the marks of the rows.
void finish(std::vector<抄见分析行>& rows, const std::optional<Money>& rate, bool tenant) {
  std::vector<抄见检查行> in;
  in.reserve(rows.size());
  for (抄见分析行& r : rows) {
    抄见数导入信息& d = r.记录;
    const Money now = d.抄见数.value_or(Money());
    d.耗量 = (now - d.上月抄见数.value_or(Money())).mul(d.倍率);
    r.差异率 = rate;
    // The checks compare the figures as the grid shows them.
    in.push_back({r.表具文本, 读数日期(d), d.耗量.rounded(1), r.上年同期耗量.rounded(1),
                  r.平均耗量.value_or(Money()).rounded(1), rate ? std::optional(rate->rounded(2)) : std::nullopt});
  }
  const std::vector<抄见检查标记> marks = 抄见数检查(in, tenant);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].标记 = marks[i];
}

// The twelve-month average: the consumption stored from the same month last
// year up to the month itself, divided by 12 however many of those months
// hold a reading; none when none does.
std::optional<Money> average(const Reference* ref) {
  if (!ref || ref->月数 == 0) return std::nullopt;
  return ref->合计.div(Money::fromInt(12)).rounded(1);
}

void appColumns(const Query& q, 抄见数导入信息& d) {
  d.抄见数ID = q.integer("抄见数ID");
  d.抄表日期 = storedText(q.value("抄表日期"));
  d.抄见数 = moneyOrNone(q, "抄见数");
  d.抄表人 = q.text("抄表人");
  d.图片 = q.value("图片").toByteArray();
}

}  // namespace

std::vector<抄见分析行> 租户表抄见数分析(const Database& db, const 抄见分析选择& s) {
  std::vector<抄见分析行> rows;
  if (s.楼栋.empty()) return rows;
  const Dialect& d = db.dialect();
  const MonthFilter f = monthFilter(s);
  QHash<qint64, QString> buildings;
  QStringList marks;
  const QString lastYear = 移月(s.年月, 12);
  // The references of each binding come with its row, each from an index:
  // the previous reading of the binding, the consumption stored from the
  // same month last year up to this month (with the number of months that
  // hold one), and the
  // meter's consumption of the same month last year, whatever its binding.
  QVariantList params{s.年月,     s.管理处, s.表具种类, lastYear, s.年月, s.管理处, s.表具种类, lastYear,
                      s.年月,     s.管理处, s.表具种类, lastYear};
  params += f.params;
  params << s.年月 << s.年月;
  for (const auto& [id, text] : s.楼栋) {
    buildings.insert(id, text);
    marks << "?";
    params << id;
  }
  // Each binding's window is read through its own (设置ID, 年月) index: the
  // office and kind stay off the (管理处, 年月, …) index, which without
  // statistics SQLite would take and read the whole office's months for
  // every binding. The app rows of the month lead the join (CROSS JOIN
  // keeps them first on SQLite), each binding found by its meter.
  const QString window = "FROM 单元抄表信息 r WHERE r.设置ID = b.设置ID AND " + d.noIndex("r.管理处") + " = ? AND " +
                         d.noIndex("r.表具种类") + " = ? AND r.年月 >= ? AND r.年月 <= ? AND r.耗量 IS NOT NULL";
  Query q = db.query(
      "SELECT p.ID AS 抄见数ID, p.抄表日期, p.抄见数, p.抄表人, p.图片, b.设置ID, b.合同编号, b.表具编号, b.表具种类, "
      "b.项目ID, b.倍率, b.固定单价, b.固定补贴金额, b.附加费费率, b.附加费项目ID, b.终止日期, a.属性 AS 表具属性, "
      "s.室, s.L_ID, c.对方单位, m.器具名称, "
      "(SELECT r.本月抄见数 FROM 单元抄表信息 r WHERE r.设置ID = b.设置ID AND r.年月 < ? ORDER BY r.年月 DESC, r.ID DESC " +
          d.limit(1) + ") AS 上月平时, "
      "(SELECT SUM(r.耗量) " + window + ") AS 前期累计, "
      "(SELECT COUNT(DISTINCT r.年月) " + window + ") AS 前期月数, "
      "(SELECT SUM(r.耗量) FROM 单元抄表信息 r WHERE r.管理处 = ? AND r.表具种类 = ? AND r.年月 = ? "
      "AND r.表具编号 = b.表具编号) AS 上年同期 "
      "FROM 能耗APP抄见数 p CROSS JOIN 单元表具设置 b "
      "JOIN 表具属性设置 a ON a.编号 = b.表具属性编号 "
      "JOIN 室表 s ON s.S_ID = b.单元ID "
      "JOIN 合同信息 c ON c.合同编号 = b.合同编号 "
      "JOIN 电表设置 m ON m.电表编号 = b.表具编号 "
      "WHERE b.表具种类 = p.表具种类 AND b.表具编号 = p.表具编号 AND " + f.where +
          " AND b.起始年月 <= ? AND (b.终止日期 IS NULL OR " + d.month6("b.终止日期") + " > ?) "
      "AND a.业户表 = 1 AND EXISTS (SELECT 1 FROM SETUPSFXM x WHERE x.DH = b.项目ID) "
      "AND EXISTS (SELECT 1 FROM 合同单元信息 cu WHERE cu.单元ID = s.S_ID AND cu.合同ID = c.ID) "
      "AND s.L_ID IN (" + marks.join(", ") + ") "
      "ORDER BY " + d.length("s.室") + ", s.室, b.合同编号, p.抄表日期, p.ID",
      params);
  while (q.next()) {
    抄见分析行 r;
    抄见数导入信息& x = r.记录;
    appColumns(q, x);
    x.设置ID = q.integer("设置ID");
    x.合同编号 = q.text("合同编号");
    x.项目ID = q.text("项目ID");
    x.表具种类 = q.text("表具种类");
    x.表具编号 = q.text("表具编号");
    x.管理处 = s.管理处;
    x.年月 = s.年月;
    x.上月抄见数 = moneyOrNone(q, "上月平时");
    x.单价 = moneyOrZero(q, "固定单价").rounded(2);
    x.固定补贴金额 = moneyOrZero(q, "固定补贴金额");
    x.附加费率 = moneyOrZero(q, "附加费费率");
    x.附加费项目ID = q.text("附加费项目ID");
    x.倍率 = moneyOrZero(q, "倍率");
    r.表具文本 = meterText(x.表具编号, q.text("器具名称"), !q.isNull("终止日期"));
    r.表具属性 = q.text("表具属性");
    r.租户地址 = buildings.contains(q.integer("L_ID")) ? buildings.value(q.integer("L_ID")) + q.text("室") : QString();
    r.租户名称 = q.text("对方单位");
    r.上年同期耗量 = moneyOrZero(q, "上年同期");
    r.上年同期有值 = !q.isNull("上年同期");
    const Reference ref{moneyOrZero(q, "前期累计"), q.isNull("前期月数") ? 0 : q.integer("前期月数")};
    r.平均耗量 = average(&ref);
    rows.push_back(std::move(r));
  }
  if (rows.empty()) return rows;
  std::optional<Money> rate;
  {
    Query q2 = db.query("SELECT 差异率 FROM 能耗差异率设置 WHERE 管理处ID = ? AND 表具种类 = ?", {s.管理处, s.表具种类});
    if (q2.next()) rate = moneyOrNone(q2, "差异率");
  }
  finish(rows, rate, true);
  return rows;
}

std::vector<抄见分析行> 上级表抄见数分析(const Database& db, const 抄见分析选择& s) {
  std::vector<抄见分析行> rows;
  const MonthFilter f = monthFilter(s);
  const int monthNo = s.年月.left(4).toInt() * 12 + s.年月.mid(4, 2).toInt();

  // The month's readings by meter, in reading order.
  QHash<QString, std::vector<抄见数导入信息>> readings;
  {
    Query q = db.query("SELECT p.ID AS 抄见数ID, p.表具编号, p.抄表日期, p.抄见数, p.抄表人, p.图片 FROM 能耗APP抄见数 p "
                       "WHERE " + f.where + " ORDER BY p.抄表日期, p.ID",
                       f.params);
    while (q.next()) {
      抄见数导入信息 x;
      appColumns(q, x);
      readings[q.text("表具编号")].push_back(std::move(x));
    }
  }
  const QString lastYear = 移月(s.年月, 12);
  const QVariantList officeKind{s.管理处, s.表具种类};
  QHash<QString, Money> sameMonth;
  {
    Query y = db.query("SELECT 表具编号, SUM(耗量) AS 耗量 FROM 单元抄表信息 WHERE 管理处 = ? AND 表具种类 = ? AND 年月 = ? "
                       "GROUP BY 表具编号",
                       officeKind + QVariantList{lastYear});
    while (y.next())
      if (!y.isNull("耗量")) sameMonth.insert(y.text("表具编号"), y.money("耗量"));
  }
  QHash<QString, Reference> window;
  {
    Query w = db.query("SELECT 表具编号, SUM(耗量) AS 合计, COUNT(DISTINCT 年月) AS 月数 FROM 单元抄表信息 WHERE 管理处 = ? "
                       "AND 表具种类 = ? AND 年月 >= ? AND 年月 <= ? AND 耗量 IS NOT NULL GROUP BY 表具编号",
                       officeKind + QVariantList{lastYear, s.年月});
    while (w.next()) window.insert(w.text("表具编号"), {moneyOrZero(w, "合计"), w.integer("月数")});
  }
  struct Previous {
    std::optional<Money> 读数;
    Money 单价;
  };
  QHash<QString, Previous> previous;
  {
    Query p = db.query("SELECT r.表具编号, r.本月抄见数, r.单价 FROM 单元抄表信息 r JOIN (SELECT 表具编号, MAX(年月) AS 月 "
                       "FROM 单元抄表信息 WHERE 管理处 = ? AND 表具种类 = ? AND 年月 < ? GROUP BY 表具编号) t "
                       "ON t.表具编号 = r.表具编号 AND t.月 = r.年月 WHERE r.管理处 = ? AND r.表具种类 = ? ORDER BY r.ID",
                       officeKind + QVariantList{s.年月} + officeKind);
    while (p.next()) previous.insert(p.text("表具编号"), {moneyOrNone(p, "本月抄见数"), moneyOrZero(p, "单价")});
  }
  std::optional<Money> rate;
  {
    Query q2 = db.query("SELECT 差异率 FROM 能耗差异率设置 WHERE 管理处ID = ? AND 表具种类 = ?", officeKind);
    if (q2.next()) rate = moneyOrNone(q2, "差异率");
  }

  Query m = db.query(
      "SELECT m.电表编号, m.器具名称, m.倍率, m.种类, m.停用日期, m.安装日期, a.属性 AS 表具属性 FROM 电表设置 m "
      "LEFT JOIN 表具属性设置 a ON a.编号 = m.属性 "
      "WHERE m.管理处 = ? AND m.种类 = ? "
      "AND (a.业户表 = 0 OR EXISTS (SELECT 1 FROM 电表设置 k WHERE k.对应总表 = m.电表编号)) "
      "AND EXISTS (SELECT 1 FROM 能耗APP抄见数 p WHERE p.管理处ID = m.管理处 AND p.表具编号 = m.电表编号 "
      "AND p.表具种类 = m.种类) "
      "ORDER BY m.电表编号",
      officeKind);
  while (m.next()) {
    if (!m.isNull("安装日期")) {
      const QDate installed = m.date("安装日期");
      if (installed.isValid() && installed.year() * 12 + installed.month() > monthNo) continue;
    }
    const QString no = m.text("电表编号");
    抄见数导入信息 base;
    base.表具种类 = m.text("种类");
    base.表具编号 = no;
    base.管理处 = s.管理处;
    base.年月 = s.年月;
    base.倍率 = moneyOrZero(m, "倍率");
    const auto prev = previous.constFind(no);
    if (prev != previous.constEnd()) {
      base.上月抄见数 = prev->读数;
      base.单价 = prev->单价.rounded(2);
    }
    const QString text = meterText(no, m.text("器具名称"), !m.isNull("停用日期"));
    const auto ref = window.constFind(no);
    auto add = [&](const 抄见数导入信息* reading) {
      抄见分析行 r;
      r.记录 = base;
      if (reading) {
        r.记录.抄见数ID = reading->抄见数ID;
        r.记录.抄表日期 = reading->抄表日期;
        r.记录.抄见数 = reading->抄见数;
        r.记录.抄表人 = reading->抄表人;
        r.记录.图片 = reading->图片;
      }
      r.表具文本 = text;
      r.表具属性 = m.text("表具属性");
      r.上年同期耗量 = sameMonth.value(no);
      r.上年同期有值 = sameMonth.contains(no);
      r.平均耗量 = average(ref == window.constEnd() ? nullptr : &*ref);
      rows.push_back(std::move(r));
    };
    const auto it = readings.constFind(no);
    if (it == readings.constEnd() || it->empty()) add(nullptr);
    else
      for (const 抄见数导入信息& x : *it) add(&x);
  }
  finish(rows, rate, false);
  return rows;
}

// --- import -------------------------------------------------------------

// A row is taken by its consumption as the grid shows it (one decimal): a
// consumption shown as 0.0 is not taken.
bool 导入取用(const 抄见导入行& r) { return !r.记录.耗量.rounded(1).isZero() && (r.耗量正常 || r.检查确认); }

namespace {

struct Refusal {
  int 行号;
  QString 消息;
};

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant textOrNull(const QString& t) { return t.isEmpty() ? nullText() : QVariant(t); }
QVariant numberOrNull(const Money& m) { return m.isZero() ? nullText() : QVariant(m.toPlainString()); }
QVariant numberOrNull(const std::optional<Money>& m) { return m ? numberOrNull(*m) : nullText(); }
QVariant idOrNull(qint64 id) { return id == 0 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(id); }

QString rowName(int row, const 抄见数导入信息& x) { return QString("第%1行表具%2").arg(row).arg(x.表具编号); }

// Saves of one office, kind and month take turns with those of the readings
// window (the same lock), so the lookup before an insert sees what the other
// wrote. SQLite's write transaction already does this.
void lockMonth(const Database& db, const 抄见数导入信息& x) {
  if (db.engine() == Engine::Postgres)
    db.exec("SELECT pg_advisory_xact_lock(hashtext(?))", {"单元抄表信息|" + x.管理处 + "|" + x.表具种类 + "|" + x.年月});
}

// The month rows of the offices, kinds and months being imported, read once
// under the month lock: by meter (upper meters) and by meter and binding
// (tenant meters), the first row of each.
struct MonthRows {
  struct Row {
    qint64 id = 0;
    bool billed = false;
  };
  QHash<QString, Row> byKey;
  static QString key(const 抄见数导入信息& x, bool tenant) {
    return x.管理处 + QChar(0x1f) + x.表具种类 + QChar(0x1f) + x.年月 + QChar(0x1f) + x.表具编号 +
           (tenant ? QChar(0x1f) + QString::number(x.设置ID) : QString());
  }
  void read(const Database& db, const 抄见数导入信息& month) {
    Query q = db.query("SELECT ID, 单据生成, 表具编号, 设置ID FROM 单元抄表信息 WHERE 管理处 = ? AND 表具种类 = ? AND 年月 = ? "
                       "ORDER BY ID",
                       {month.管理处, month.表具种类, month.年月});
    while (q.next()) {
      抄见数导入信息 x = month;
      x.表具编号 = q.text("表具编号");
      x.设置ID = q.isNull("设置ID") ? 0 : q.integer("设置ID");
      const Row r{q.integer("ID"), !q.isNull("单据生成") && q.integer("单据生成") == 1};
      for (const QString& k : {key(x, false), key(x, true)})
        if (!byKey.contains(k)) byKey.insert(k, r);
    }
  }
};

void writeRow(const Database& db, const 抄见导入行& row, int rowNo, bool tenant, MonthRows& found) {
  const 抄见数导入信息& x = row.记录;
  const QString key = MonthRows::key(x, tenant);
  const MonthRows::Row existing = found.byKey.value(key);
  const qint64 id = existing.id;
  const bool billedAlready = existing.billed;
  const bool photo = !x.图片.isEmpty();
  const QVariantList common{numberOrNull(x.上月抄见数), numberOrNull(x.抄见数), textOrNull(x.抄表日期), x.耗量.toPlainString(),
                            numberOrNull(x.倍率),       numberOrNull(x.单价)};
  if (id != 0) {
    const QString billed = rowName(rowNo, x) + "的" + x.年月 + "抄表数据已生成应收,不能再导入!";
    if (billedAlready) throw Refusal{rowNo, billed};
    QString sql = "UPDATE 单元抄表信息 SET 上月抄见数 = ?, 本月抄见数 = ?, 抄表日期 = ?, 耗量 = ?, 倍率 = ?, 单价 = ?, 抄表人 = ?";
    QVariantList values = common;
    values << textOrNull(x.抄表人);
    if (tenant) {
      sql += ", 固定补贴金额 = ?, 附加费率 = ?, 收费项目 = ?, 附加收费项目 = ?";
      values << numberOrNull(x.固定补贴金额) << numberOrNull(x.附加费率) << textOrNull(x.项目ID)
             << textOrNull(x.附加费项目ID);
    }
    if (photo) {
      sql += ", 抄表图片 = ?";
      values << x.图片;
    }
    values << id;
    if (db.exec(sql + " WHERE ID = ? AND (单据生成 IS NULL OR 单据生成 = 0)", values) != 1) throw Refusal{rowNo, billed};
    return;
  }
  QVariantList values{x.年月, x.管理处, x.表具种类, x.表具编号};
  values << (tenant ? textOrNull(x.合同编号) : nullText()) << (tenant ? idOrNull(x.设置ID) : idOrNull(0)) << common
         << (tenant ? numberOrNull(x.固定补贴金额) : nullText()) << (tenant ? numberOrNull(x.附加费率) : nullText())
         << (tenant ? textOrNull(x.项目ID) : nullText()) << (tenant ? textOrNull(x.附加费项目ID) : nullText())
         << textOrNull(x.抄表人) << (photo ? QVariant(x.图片) : QVariant(QMetaType::fromType<QByteArray>()));
  const qint64 added = db.insert(
      "INSERT INTO 单元抄表信息 (年月, 管理处, 表具种类, 表具编号, 合同编号, 设置ID, 上月抄见数, 本月抄见数, 抄表日期, "
      "耗量, 倍率, 单价, 固定补贴金额, 附加费率, 收费项目, 附加收费项目, 抄表人, 抄表图片) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      values, "ID");
  found.byKey.insert(key, {added, false});
}

}  // namespace

抄见导入结果 导入APP抄见数(const Database& db, const std::vector<抄见导入行>& rows, bool 租户表, const QString& 核对人,
                       const QDateTime& 核对日期) {
  抄见导入结果 res;
  auto refuse = [&res](const Refusal& r) {
    res = {};
    res.行号 = r.行号;
    res.消息 = r.消息;
    return res;
  };
  // Checks that need no database first: nothing is written while one fails.
  // Two taken readings of one meter are written in grid order: the later
  // one overwrites the month's row the earlier one wrote.
  std::map<QString, const 抄见数导入信息*> months;
  for (size_t i = 0; i < rows.size(); ++i) {
    const 抄见导入行& r = rows[i];
    if (!导入取用(r)) continue;
    const int rowNo = int(i) + 1;
    if (r.记录.抄见数ID == 0) return refuse({rowNo, rowName(rowNo, r.记录) + "没有APP抄见数,不能导入!"});
    months.emplace(r.记录.管理处 + "|" + r.记录.表具种类 + "|" + r.记录.年月, &r.记录);
  }

  for (int attempt = 0;; ++attempt) {
    try {
      Transaction t(db);
      res = {};
      for (const auto& [key, x] : months) lockMonth(db, *x);
      // The app rows first, a few hundred to a statement: every listed
      // reading is stamped, again with this time when an import before
      // stamped it; a row gone from the table is passed over. A reading
      // listed twice (a meter of two bindings) is stamped once.
      std::vector<qint64> ids;
      QSet<qint64> seen;
      for (const 抄见导入行& r : rows)
        if (r.记录.抄见数ID != 0 && !seen.contains(r.记录.抄见数ID)) {
          seen.insert(r.记录.抄见数ID);
          ids.push_back(r.记录.抄见数ID);
        }
      constexpr size_t kChunk = 500;
      for (size_t from = 0; from < ids.size(); from += kChunk) {
        const size_t to = std::min(ids.size(), from + kChunk);
        QStringList marks;
        QVariantList chunk;
        for (size_t k = from; k < to; ++k) {
          marks << "?";
          chunk << ids[k];
        }
        res.核对 += db.exec("UPDATE 能耗APP抄见数 SET 核对日期 = ?, 核对人 = ? WHERE ID IN (" + marks.join(", ") + ")",
                            QVariantList{核对日期, 核对人} + chunk);
      }
      MonthRows found;
      for (const auto& [key, x] : months) found.read(db, *x);
      for (size_t i = 0; i < rows.size(); ++i) {
        if (!导入取用(rows[i])) continue;
        writeRow(db, rows[i], int(i) + 1, 租户表, found);
        ++res.写入;
      }
      t.commit();
      res.成功 = true;
      return res;
    } catch (const Refusal& r) {
      return refuse(r);
    } catch (const DbError& e) {
      if (attempt >= 2 || !e.isRetryable()) throw;
    }
  }
}

}  // namespace energy
