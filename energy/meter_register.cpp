/*
 * Keeps the meter table 电表设置, whose rows form a tree through 对应总表, and the two lists beside it,
 * meter kinds and meter attributes. Listings copy rows into plain structs and sort meters in
 * memory. Saving a meter is one transaction: lock, read the stored row, check the parent, derive
 * level and measurement from it, write, then shift the levels of the branch below. Deleting a
 * meter or an attribute first counts the rows that still name it and refuses with a message; an
 * empty string means it was deleted. Refusals return before the commit.
 */
#include "energy/meter_register.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <climits>

#include "toolkit/db/serial.h"
#include "toolkit/settings/settings.h"

namespace energy {

namespace {

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
// Empty text is stored as NULL, so "no parent" has a single form; the top-level list depends on
// that with its 对应总表 IS NULL.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? nullText() : QVariant(s); }
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : nullText(); }
QVariant money(const Money& m) { return QVariant::fromValue(m); }
QVariant moneyOrNull(const std::optional<Money>& m) { return m ? money(*m) : nullText(); }

// NULL stays distinct from 0, so a meter without level can be sorted last and be left out of level
// shifts.
std::optional<int> optInt(const Query& q, const QString& f) {
  if (q.isNull(f)) return std::nullopt;
  return int(q.integer(f));
}
std::optional<bool> optBool(const Query& q, const QString& f) {
  if (q.isNull(f)) return std::nullopt;
  return q.boolean(f);
}

// Meter saves and deletes of all workstations queue behind each other while
// they check the hierarchy and write (SQLite: the write lock its
// transactions take at once; PostgreSQL: this table lock), so two saves can
// never close a loop of parents between them.
void lockMeters(const Database& db) {
  // PostgreSQL holds the lock until the transaction ends, so this belongs inside one, ahead of the
  // reads the write depends on. The mode conflicts with itself and with row writes, while plain
  // SELECTs go on.
  if (db.engine() == Engine::Postgres) db.exec("LOCK TABLE 电表设置 IN SHARE ROW EXCLUSIVE MODE");
}

qint64 count(const Database& db, const QString& sql, const QVariantList& params) {
  return dbvalue::integer(db.scalar(sql, params));
}

// "what n" for each count that is not 0, joined by "、".
QString listed(const std::vector<std::pair<QString, qint64>>& counts, const QString& unit) {
  // Counts of 0, 3 and 1 with the unit 条 give "抄表记录3条、应收帐款1条". All zero gives an empty string,
  // which the delete functions take as "nothing refers to it".
  QStringList parts;
  for (const auto& [what, n] : counts)
    if (n > 0) parts << what + QString::number(n) + unit;
  return parts.join("、");
}

// The sub-meters of a meter: those that name it as their parent.
QStringList subMeters(const Database& db, const QString& no) {
  // The children are read to the end before returning, so the recursive callers hold no open query
  // while they descend.
  QStringList children;
  Query q = db.query("SELECT 电表编号 FROM 电表设置 WHERE 对应总表 = ? ORDER BY 电表编号", {no});
  while (q.next()) children << q.text("电表编号");
  return children;
}

// The meters below a meter, depth first, each once.
void collectBelow(const Database& db, const QString& no, QStringList& out, QSet<QString>& seen) {
  for (const QString& c : subMeters(db, no)) {
    if (seen.contains(c)) continue;
    // Marked before descending, so a loop already stored in the table ends the walk instead of
    // recursing forever: with A over B over C over A, starting at A yields B, C and stops.
    seen.insert(c);
    out << c;
    collectBelow(db, c, out, seen);
  }
}

QStringList belowInOrder(const Database& db, const QString& no) {
  QStringList out;
  // The starting meter counts as seen, so it is never listed below itself.
  QSet<QString> seen{no};
  collectBelow(db, no, out, seen);
  return out;
}

// Collects one statement for the meter itself and then for its branch. Each statement is relative,
// so it must run exactly once per meter; `seen` is shared by the whole walk to ensure that. A
// level of NULL stays NULL under the addition.
void levelStatements(const Database& db, const QString& no, int difference, QSet<QString>& seen,
                     std::vector<级别调整语句>& out) {
  seen.insert(no);
  out.push_back({"UPDATE 电表设置 SET 类型 = 类型 + ? WHERE 电表编号 = ?", {difference, no}});
  for (const QString& c : subMeters(db, no))
    if (!seen.contains(c)) levelStatements(db, c, difference, seen, out);
}

}  // namespace

QString 表具节点::显示() const { return 器具名称.isEmpty() ? 电表编号 : 电表编号 + " " + 器具名称; }

// Being out of use outranks the level: such a meter gets 3 even at level 1. Levels 1 and 2 share
// picture 2; deeper levels and a missing level get 1.
int 表具节点::图片() const {
  if (!在用) return 3;
  return 类型 && (*类型 == 1 || *类型 == 2) ? 2 : 1;
}

std::vector<表具节点> 读取表具树(const Database& db, const QString& office, const QString& kind) {
  std::vector<表具节点> out;
  Query q = db.query(
      "SELECT 电表编号, 器具名称, 类型, 状态 FROM 电表设置 WHERE 管理处 = ? AND 种类 = ? ORDER BY 类型, 电表编号",
      {office, kind});
  while (q.next()) out.push_back({q.text("电表编号"), q.text("器具名称"), optInt(q, "类型"), q.boolean("状态")});
  // Engines differ in where a row without level goes and in how they compare
  // text; the tree lists levels upwards, a row without level last, and
  // numbers by their characters (M10 before M9).
  std::stable_sort(out.begin(), out.end(), [](const 表具节点& a, const 表具节点& b) {
    // INT_MAX stands in for a missing level, which puts those rows after every real level.
    const int la = a.类型.value_or(INT_MAX), lb = b.类型.value_or(INT_MAX);
    if (la != lb) return la < lb;
    return QString::compare(a.电表编号, b.电表编号, Qt::CaseSensitive) < 0;
  });
  return out;
}

// Whether a meter is listed depends on 停用日期 being empty, not on 状态, the column the tree shows. The
// install date is part of the returned text, so an entry is not always a bare meter number.
QStringList 顶层表具列表(const Database& db, const QString& office, const QString& kind) {
  struct Row {
    QString no;
    QDate installed;
  };
  std::vector<Row> rows;
  Query q = db.query(
      "SELECT 电表编号, 安装日期 FROM 电表设置 WHERE 对应总表 IS NULL AND 种类 = ? AND 停用日期 IS NULL AND 管理处 = ?",
      {kind, office});
  while (q.next()) rows.push_back({q.text("电表编号"), q.isNull("安装日期") ? QDate() : q.date("安装日期")});
  // Ordered here, the same on both engines: by length, by the characters, a
  // meter without install date first among equal numbers.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    // Length before characters puts M9 ahead of M10, the opposite of the tree's order.
    if (a.no.size() != b.no.size()) return a.no.size() < b.no.size();
    if (const int c = QString::compare(a.no, b.no, Qt::CaseSensitive)) return c < 0;
    if (a.installed.isValid() != b.installed.isValid()) return !a.installed.isValid();
    return a.installed < b.installed;
  });
  QStringList out;
  for (const Row& r : rows)
    out << (r.installed.isValid() ? r.no + "【安装日期：" + r.installed.toString("yyyy-MM-dd") + "】" : r.no);
  return out;
}

// Gives nothing when the number is unknown. Most NULL columns stay empty in the record, but a NULL
// 倍率 reads as 1, which leaves a consumption unchanged when multiplied, and a NULL 状态 reads as
// false.
std::optional<表具记录> 读取表具(const Database& db, const QString& no) {
  Query q = db.query("SELECT * FROM 电表设置 WHERE 电表编号 = ?", {no});
  if (!q.next()) return std::nullopt;
  表具记录 r;
  r.电表编号 = q.text("电表编号");
  r.管理处 = q.text("管理处");
  r.种类 = q.text("种类");
  r.属性 = q.text("属性");
  r.器具名称 = q.text("器具名称");
  r.规格 = q.text("规格");
  r.安装日期 = q.isNull("安装日期") ? QDate() : q.date("安装日期");
  r.启用日期 = q.isNull("启用日期") ? QDate() : q.date("启用日期");
  r.停用日期 = q.isNull("停用日期") ? QDate() : q.date("停用日期");
  if (!q.isNull("初始数")) r.初始数 = q.money("初始数");
  if (!q.isNull("谷时初始数")) r.谷时初始数 = q.money("谷时初始数");
  if (!q.isNull("固定补贴数")) r.固定补贴数 = q.money("固定补贴数");
  r.状态 = !q.isNull("状态") && q.boolean("状态");
  r.按耗量 = optBool(q, "按耗量");
  r.类型 = optInt(q, "类型");
  r.对应总表 = q.text("对应总表");
  r.停用原因 = q.text("停用原因");
  r.倍率 = q.isNull("倍率") ? Money::fromInt(1) : q.money("倍率");
  r.分时电表 = optBool(q, "分时电表");
  r.单价测算 = optInt(q, "单价测算");
  r.单价测算方式 = q.text("单价测算方式");
  return r;
}

QSet<QString> 下属表具(const Database& db, const QString& no) {
  const QStringList below = belowInOrder(db, no);
  return QSet<QString>(below.begin(), below.end());
}

// An empty result means the parent is allowed. It judges the tree as stored at that moment, so for
// a save it has to run under lockMeters.
QString 上级表具检查(const Database& db, const QString& no, const QString& parent) {
  if (parent.isEmpty()) return {};
  if (parent == no) return QStringLiteral("上级表具号非法,请重新选择表具!");
  // With A over B over C, choosing C as the parent of A is refused, because C is among the meters
  // below A and the choice would close a loop.
  if (!no.isEmpty() && 下属表具(db, no).contains(parent))
    return "上级表具号非法:【" + parent + "】是【" + no + "】的下级表具,请重新选择表具!";
  return {};
}

// Reads the number the text begins with and ignores the rest: "40倍" gives 40. With aboveZero
// false, text without a number and "0" both give 1; with it true, both give nothing. A negative
// number is refused either way.
std::optional<Money> 倍率值(const QString& text, bool aboveZero) {
  static const QRegularExpression lead(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)))");
  const QRegularExpressionMatch m = lead.match(text);
  if (!m.hasMatch()) return aboveZero ? std::nullopt : std::optional<Money>(Money::fromInt(1));
  const std::optional<Money> v = Money::parse(m.captured(1));
  if (!v) return std::nullopt;  // beyond what the column holds
  if (v->isNegative() || (aboveZero && v->isZero())) return std::nullopt;
  if (v->isZero()) return Money::fromInt(1);
  return v;
}

// The whole text must be a date, with one or two digits for month and day: "2024/3/5" is accepted.
// "2024-2-30" fits the pattern but is no calendar date and gives nothing.
std::optional<QDate> 日期值(const QString& text) {
  static const QRegularExpression form(R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})\s*$)");
  const QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

// Only a meter without parent can be time-of-use. Otherwise both values become 0, so a method
// chosen earlier does not linger: method 2 gives {1, 2} for a time-of-use master and {0, 0} for
// its sub-meter.
计量方式 计量方式值(bool hasParent, bool timeOfUse, int method) {
  if (hasParent || !timeOfUse) return {0, 0};
  return {1, method};
}

// Inserts or updates one meter. On an update, parent and level are written only with 写上级, and
// 单价测算方式 only with its own flag; otherwise the stored values stay. The result carries the level,
// and the shift applied to the branch.
表具保存结果 保存表具(const Database& db, const 表具保存& s) {
  const 表具记录& r = s.记录;
  表具保存结果 out;
  try {
    Transaction tx(db);
    // The lock comes before the first read, so the row and the tree checked below cannot be
    // changed by another meter save before this one commits.
    lockMeters(db);
    std::optional<表具记录> stored = 读取表具(db, r.电表编号);
    if (s.新增 && stored) return {表具保存结果::编号已存在};
    if (!s.新增 && !stored) return {表具保存结果::表具不存在};
    const bool parentWritten = s.新增 || s.写上级;
    // The level reported when the parent is not written: the stored one, or 1 when there is none.
    int level = stored && stored->类型 ? *stored->类型 : 1;
    if (parentWritten) {
      const QString parent = r.对应总表;
      if (parent.isEmpty()) {
        level = 1;
      } else {
        out.说明 = 上级表具检查(db, s.新增 ? QString() : r.电表编号, parent);
        // For a new meter the check above received an empty number and could not compare it with
        // the parent; a new meter naming itself is caught here.
        if (out.说明.isEmpty() && parent == r.电表编号) out.说明 = QStringLiteral("上级表具号非法,请重新选择表具!");
        if (!out.说明.isEmpty()) return {表具保存结果::上级非法, out.说明};
        // The parent must still exist, since the level is derived from it: a parent at level 2
        // puts this meter at 3.
        Query p = db.query("SELECT 类型 FROM 电表设置 WHERE 电表编号 = ?", {parent});
        if (!p.next())
          return {表具保存结果::上级非法, "上级表具【" + parent + "】已不存在,请重新选择表具!"};
        // A parent stored without level counts as a top-level meter.
        level = (p.isNull("类型") ? 1 : int(p.integer("类型"))) + 1;
      }
    }
    out.类型 = level;
    // A sub-meter's measurement follows its master: it is never a
    // time-of-use meter of its own.
    const bool hasParent = parentWritten ? !r.对应总表.isEmpty() : !stored->对应总表.isEmpty();
    const 计量方式 way = 计量方式值(hasParent, r.分时电表.value_or(false), r.单价测算.value_or(0));
    // Missing start readings are stored as 0, whereas a missing 固定补贴数 stays NULL.
    const Money start = r.初始数.value_or(Money()), offPeakStart = r.谷时初始数.value_or(Money());
    if (s.新增) {
      db.exec(
          "INSERT INTO 电表设置 (电表编号, 管理处, 种类, 属性, 器具名称, 规格, 安装日期, 初始数, 固定补贴数, 谷时初始数, "
          "启用日期, 状态, 按耗量, 类型, 对应总表, 停用日期, 停用原因, 倍率, 分时电表, 单价测算, 单价测算方式) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {r.电表编号, r.管理处, r.种类, textOrNull(r.属性), textOrNull(r.器具名称), textOrNull(r.规格),
           dateOrNull(r.安装日期), money(start), moneyOrNull(r.固定补贴数), money(offPeakStart),
           dateOrNull(r.启用日期), r.状态 ? 1 : 0, r.按耗量.value_or(false) ? 1 : 0, level,
           textOrNull(r.对应总表), dateOrNull(r.停用日期), textOrNull(r.停用原因), money(r.倍率), way.分时电表,
           way.单价测算, s.写单价测算方式 ? QVariant(r.单价测算方式) : nullText()});
    } else {
      QString sql =
          "UPDATE 电表设置 SET 分时电表 = ?, 单价测算 = ?, 属性 = ?, 器具名称 = ?, 规格 = ?, 安装日期 = ?, 初始数 = ?, "
          "固定补贴数 = ?, 谷时初始数 = ?, 启用日期 = ?, 状态 = ?, 按耗量 = ?, 停用日期 = ?, 停用原因 = ?, 倍率 = ?";
      // The values are bound by position: they must keep the order of the columns in the text,
      // each optional part adds both together, and the meter number goes last.
      QVariantList params{way.分时电表, way.单价测算, textOrNull(r.属性), textOrNull(r.器具名称),
                          textOrNull(r.规格), dateOrNull(r.安装日期), money(start), moneyOrNull(r.固定补贴数),
                          money(offPeakStart), dateOrNull(r.启用日期), r.状态 ? 1 : 0,
                          r.按耗量.value_or(false) ? 1 : 0, dateOrNull(r.停用日期), textOrNull(r.停用原因),
                          money(r.倍率)};
      if (s.写上级) {
        sql += ", 类型 = ?, 对应总表 = ?";
        params << level << textOrNull(r.对应总表);
      }
      if (s.写单价测算方式) {
        sql += ", 单价测算方式 = ?";
        params << r.单价测算方式;
      }
      params << r.电表编号;
      if (db.exec(sql + " WHERE 电表编号 = ?", params) == 0) return {表具保存结果::表具不存在};
      // Needs a stored level to measure from. Moving a meter from level 2 to 4 gives a 级差 of 2,
      // and a child at level 3 goes to 5.
      if (s.写上级 && stored->类型) {
        // The meters below follow by the real difference to the level the
        // meter had, so the level rule holds again for the whole branch.
        out.级差 = level - *stored->类型;
        out.调整条数 = 下级表级别调整(db, r.电表编号, level, *stored->类型);
      }
    }
    tx.commit();
    return out;
  } catch (const DbError& e) {
    // A number taken despite the lookup above shows up as a unique violation on the insert and
    // gets the same answer. Other database errors go on to the caller.
    if (s.新增 && e.isUniqueViolation()) return {表具保存结果::编号已存在};
    throw;
  }
}

// Only builds the statements, the meter's own included, and runs none of them.
std::vector<级别调整语句> 下级表级别调整Sql(const Database& db, const QString& no, int difference) {
  std::vector<级别调整语句> out;
  QSet<QString> seen;
  levelStatements(db, no, difference, seen, out);
  return out;
}

// Moves the branch below a meter whose own new level is already written, and returns the number of
// statements run. It opens no transaction; 保存表具 calls it inside its own, so meter and branch
// change together.
int 下级表级别调整(const Database& db, const QString& no, int newLevel, int oldLevel) {
  const int difference = newLevel - oldLevel;
  if (difference == 0) return 0;
  // The meter itself holds its new level already: only its branch moves.
  std::vector<级别调整语句> statements;
  // The meter is marked as seen so that a stored loop cannot lead back and shift it a second time.
  QSet<QString> seen{no};
  for (const QString& c : subMeters(db, no))
    if (!seen.contains(c)) levelStatements(db, c, difference, seen, statements);
  for (const 级别调整语句& st : statements) db.exec(st.sql, st.params);
  return int(statements.size());
}

QString 删除表具(const Database& db, const QString& no) {
  Transaction tx(db);
  // Taken before the child count, so no meter save can attach a sub-meter between the count and
  // the DELETE.
  lockMeters(db);
  if (count(db, "SELECT COUNT(*) FROM 电表设置 WHERE 对应总表 = ?", {no}) > 0)
    return "编号为【" + no + "】的计量器具有下级计量器具,\r\n请先删除全部下级器具,然后删除上级计量器具!";
  const QString refs =
      listed({{"对应表具", count(db, "SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = ?", {no})},
              {"抄表记录", count(db, "SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = ?", {no})},
              {"应收帐款", count(db, "SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = ?", {no})}},
             "条");
  if (!refs.isEmpty()) return "编号为【" + no + "】的计量器具仍有" + refs + "记录该编号,不能删除!";
  db.exec("DELETE FROM 电表设置 WHERE 电表编号 = ?", {no});
  tx.commit();
  return {};
}

// ---------------------------------------------------------------- kinds

std::vector<表具类型行> 读取表具类型(const Database& db, bool byName) {
  // Without byName the query asks for no order, so callers cannot rely on one.
  std::vector<表具类型行> out;
  Query q = db.query(QString("SELECT ID, 表具类型 FROM 表具类型列表") + (byName ? " ORDER BY 表具类型" : ""));
  while (q.next()) out.push_back({q.integer("ID"), q.text("表具类型")});
  return out;
}

// An unknown kind and a kind without picture both give nothing.
std::optional<QByteArray> 读取表具类型图片(const Database& db, qint64 id) {
  Query q = db.query("SELECT 图片 FROM 表具类型列表 WHERE ID = ?", {id});
  if (!q.next() || q.isNull("图片")) return std::nullopt;
  return q.value("图片").toByteArray();
}

QString 计量器具图片文件() { return settings::dataPath("计量器具图片.jpg"); }

bool 写入计量器具图片(const QByteArray& bytes) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the previous picture in place.
  QSaveFile f(计量器具图片文件());
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Set before the bytes are written, so the content is limited to the owner from the start.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

// No picture is bound as a NULL of byte type, not as an empty picture.
static QVariant picture(const std::optional<QByteArray>& bytes) {
  return bytes ? QVariant(*bytes) : QVariant(QMetaType::fromType<QByteArray>());
}

std::optional<qint64> 新增表具类型(const Database& db, const QString& name, const std::optional<QByteArray>& bytes) {
  // Trimmed before both the duplicate test and the insert, so " 水表 " is refused when 水表 exists.
  const QString n = name.trimmed();
  Transaction tx(db);
  if (db.exists("SELECT 1 FROM 表具类型列表 WHERE 表具类型 = ?", {n})) return std::nullopt;
  const qint64 id = db.insert("INSERT INTO 表具类型列表 (表具类型, 图片) VALUES (?, ?)", {n, picture(bytes)}, "ID");
  tx.commit();
  return id;
}

// The picture is overwritten every time: passing none clears the stored one.
void 修改表具类型(const Database& db, qint64 id, const QString& name, const std::optional<QByteArray>& bytes) {
  db.exec("UPDATE 表具类型列表 SET 表具类型 = ?, 图片 = ? WHERE ID = ?", {name.trimmed(), picture(bytes), id});
}

void 删除表具类型(const Database& db, qint64 id) { db.exec("DELETE FROM 表具类型列表 WHERE ID = ?", {id}); }

// ----------------------------------------------------------- attributes

QString 表具属性行::显示() const { return 编号 + " " + 属性 + (业户表 ? "[租户用]" : ""); }

std::vector<表具属性行> 读取表具属性(const Database& db, const QString& kind) {
  std::vector<表具属性行> out;
  Query q = db.query("SELECT ID, 编号, 属性, 业户表 FROM 表具属性设置 WHERE 表具种类 = ? ORDER BY 编号", {kind});
  while (q.next()) out.push_back({q.integer("ID"), q.text("编号"), q.text("属性"), q.boolean("业户表")});
  return out;
}

// Pads to four digits and does not cut longer numbers: 7 gives "0007", 12345 stays "12345".
QString 属性编号(qint64 n) { return QString("%1").arg(n, 4, 10, QChar('0')); }

表具属性行 新增表具属性(const Database& db, const QString& kind, const QString& name, bool tenants) {
  // The serial is read inside the inserting transaction under the table's
  // number lock; the unique index on 编号 refuses a number taken twice all
  // the same, and the save then runs again.
  return withSerialRetry([&] {
    Transaction tx(db);
    // The serial is only a starting point: if it is 7 and "0007" and "0008" are taken, the loop
    // ends at 9. The final n is stored as 流水号 too, so both columns agree.
    qint64 n = serial::nextInteger(db, "表具属性设置", "流水号");
    while (db.exists("SELECT 1 FROM 表具属性设置 WHERE 编号 = ?", {属性编号(n)})) ++n;
    表具属性行 r{0, 属性编号(n), name, tenants};
    r.ID = db.insert("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, ?, ?, ?, ?)",
                     {r.编号, name, tenants ? 1 : 0, n, kind}, "ID");
    tx.commit();
    return r;
  });
}

// The number identifies the attribute and cannot be changed here; false means no attribute has it.
bool 修改表具属性(const Database& db, const QString& no, const QString& name, bool tenants) {
  return db.exec("UPDATE 表具属性设置 SET 属性 = ?, 业户表 = ? WHERE 编号 = ?", {name, tenants ? 1 : 0, no}) > 0;
}

QString 删除表具属性(const Database& db, const QString& no) {
  Transaction tx(db);
  // Meters refer to an attribute through 属性, so the meter lock keeps a meter save from choosing
  // this one between the count and the DELETE.
  lockMeters(db);
  const QString refs =
      listed({{"表具", count(db, "SELECT COUNT(*) FROM 电表设置 WHERE 属性 = ?", {no})},
              {"对应表具", count(db, "SELECT COUNT(*) FROM 单元表具设置 WHERE 表具属性编号 = ?", {no})}},
             "个");
  if (!refs.isEmpty()) return "表具属性【" + no + "】仍有" + refs + "使用,不能删除!";
  db.exec("DELETE FROM 表具属性设置 WHERE 编号 = ?", {no});
  tx.commit();
  return {};
}

}  // namespace energy
