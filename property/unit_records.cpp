/*
 * Reads and writes units in 室表 and their status periods in 单元出租状态. 新增单元, 修改单元 and 删除单元 share one
 * order: open a Transaction, call 锁定单元表, check, write, commit; the check stays true until the
 * commit only because the lock comes before it. A refusal leaves before tx.commit(), by a throw
 * or, in 删除单元, by a returned message, so nothing of the write is kept. The functions for single
 * status rows store the dates as given, so their caller has to keep the periods from overlapping.
 */
#include "property/unit_records.h"

#include "property/property_common.h"
#include "toolkit/db/schema.h"

namespace property {

单元写入拒绝::单元写入拒绝(原因 why, const QString& 室)
    : std::runtime_error(QString("unit write refused: %1").arg(室).toStdString()), why_(why), 室_(室) {}

// The user's text, built from the reason and the number; what() carries a separate English text.
QString 单元写入拒绝::提示() const {
  switch (why_) {
    case 编号已存在: return 室_ + "编号已经存在，请输入其他的单元编号";
    case 编号重复: return 室_ + "编号在列表中重复出现，每个单元编号只能出现一次";
    case 单元已变更: return 室_ + "单元已经被拆分、合并或删除，请重新选择单元";
  }
  return {};
}

// PostgreSQL accepts LOCK TABLE only inside a transaction block, hence the inTransaction() test;
// without a transaction the call does nothing. The mode conflicts with itself and with the lock
// that INSERT, UPDATE and DELETE take, while a plain SELECT goes on.
void 锁定单元表(const Database& db) {
  // SQLite's BEGIN IMMEDIATE already holds the database's write lock.
  if (db.engine() == Engine::Postgres && db.inTransaction()) db.exec("LOCK TABLE 室表 IN SHARE ROW EXCLUSIVE MODE");
}

const QStringList& 单元属性列表() {
  static const QStringList list = {"可出租", "自用", "保留用房"};
  return list;
}

// An invalid date is stored as NULL, which is what the queries here test for an open period.
static QVariant 日期值(const QDate& d) { return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(); }
static QVariant 文本或空(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

std::vector<单元树行> 读取单元树(const Database& db, const QString& officeCode, const QString& scopeList) {
  std::vector<单元树行> rows;
  const Condition scope = 楼域范围条件("楼表.L_ID", scopeList);
  if (scope.params.isEmpty()) return rows;
  // Sorting by length before text puts floor 2 ahead of floor 10; text order alone would put 10
  // first.
  const Dialect& d = db.dialect();
  // The end-date test sits in the join, so a building whose units have all
  // ended still gives its own row.
  const QString sql =
      "SELECT 室表.S_ID, 室表.室, 室表.层次, " + 楼宇地址SQL() + " AS DZ, 楼表.L_ID, 楼表.楼编号 "
      "FROM 楼表 LEFT JOIN 室表 ON 室表.L_ID = 楼表.L_ID AND 室表.结束日期 IS NULL "
      "WHERE 楼表.管理处 = ? AND " + scope.sql + " "
      "ORDER BY " + d.length("楼表.楼编号") + ", 楼表.楼编号, DZ, 楼表.L_ID, " + d.length("室表.层次") +
      ", 室表.层次, " + d.length("室表.室") + ", 室表.室";
  QVariantList params{officeCode};
  params += scope.params;
  Query q = db.query(sql, params);
  while (q.next()) {
    单元树行 r;
    r.L_ID = q.integer("L_ID");
    r.楼宇地址 = q.text("DZ");
    // The left join gives NULL here for a building without a current unit.
    r.S_ID = q.isNull("S_ID") ? 0 : q.integer("S_ID");
    r.室 = q.text("室");
    rows.push_back(r);
  }
  return rows;
}

std::optional<单元记录> 读取单元(const Database& db, qint64 S_ID, const QDate& today) {
  const Dialect& d = db.dialect();
  const QString sql =
      "SELECT s.S_ID, s.L_ID, s.层次, s.室, s.建筑面积, s.主要设施, s.备注, s.开始日期, s.结束日期, s.装修日期, "
      "z.状态, y.业主编号, y.业主姓名 "
      "FROM 室表 s "
      "LEFT JOIN 单元出租状态 z ON z.单元ID = s.S_ID AND z.终止日期 IS NULL "
      "LEFT JOIN (SELECT 业主产业.ID, 业主产业.S_ID, 业主信息.业主编号, 业主信息.业主姓名 FROM 业主产业 "
      "  JOIN 业主信息 ON 业主信息.业主编号 = 业主产业.业主编号 "
      "  WHERE 业主产业.中止日期 IS NULL OR " + d.date112("业主产业.中止日期") + " > ?) y ON y.S_ID = s.S_ID "
      "WHERE s.S_ID = ? ORDER BY z.ID, y.ID";
  // The day is bound first because its placeholder stands in the subquery, ahead of the one for
  // S_ID.
  Query q = db.query(sql, {today.toString("yyyyMMdd"), S_ID});
  if (!q.next()) return std::nullopt;
  单元记录 u;
  u.S_ID = q.integer("S_ID");
  u.L_ID = q.integer("L_ID");
  u.室 = q.text("室");
  u.层次 = q.text("层次");
  u.备注 = q.text("备注");
  if (!q.isNull("建筑面积")) u.建筑面积 = q.money("建筑面积");
  u.开始日期 = q.date("开始日期");
  u.结束日期 = q.date("结束日期");
  u.装修日期 = q.date("装修日期");
  u.状态 = q.text("状态");
  u.业主编号 = q.text("业主编号");
  u.业主姓名 = q.text("业主姓名");
  return u;
}

bool 新单元名重复(const Database& db, qint64 L_ID, const QString& 室) {
  return db.exists("SELECT S_ID FROM 室表 WHERE L_ID = ? AND 室 = ? AND 结束日期 IS NULL", {L_ID, 室});
}

// Without a test of 结束日期, the number of an ended unit is refused for a change, though 新单元名重复
// accepts it for a new unit. Leaving out S_ID itself lets a unit be saved under its own number.
bool 其它单元名重复(const Database& db, qint64 L_ID, const QString& 室, qint64 S_ID) {
  return db.exists("SELECT S_ID FROM 室表 WHERE L_ID = ? AND 室 = ? AND S_ID <> ?", {L_ID, 室, S_ID});
}

qint64 新增单元(const Database& db, const 单元输入& u) {
  Transaction tx(db);
  锁定单元表(db);
  if (新单元名重复(db, u.L_ID, u.室)) throw 单元写入拒绝(单元写入拒绝::编号已存在, u.室);
  // The unit goes in first because the status row needs the S_ID this insert returns.
  const qint64 id = db.insert(
      "INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 业主编号, 备注, 开始日期) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {u.L_ID, u.室, u.层次, u.建筑面积.toVariant(), 文本或空(u.业主编号), 文本或空(u.备注), 日期值(u.设置日期)},
      "S_ID");
  db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)", {id, 日期值(u.设置日期), u.状态});
  tx.commit();
  return id;
}

void 修改单元(const Database& db, qint64 S_ID, const 单元输入& u) {
  Transaction tx(db);
  锁定单元表(db);
  if (其它单元名重复(db, u.L_ID, u.室, S_ID)) throw 单元写入拒绝(单元写入拒绝::编号已存在, u.室);
  // Only a unit that is still current is changed: one split, merged or
  // deleted since the window loaded it is left alone.
  const int changed = db.exec(
      "UPDATE 室表 SET 层次 = ?, 室 = ?, 建筑面积 = ?, 业主编号 = ?, 备注 = ?, 开始日期 = ? "
      "WHERE S_ID = ? AND 结束日期 IS NULL",
      {文本或空(u.层次), 非空文本(u.室), u.建筑面积.toVariant(), 文本或空(u.业主编号), 文本或空(u.备注),
       日期值(u.设置日期), S_ID});
  if (changed == 0) throw 单元写入拒绝(单元写入拒绝::单元已变更, u.室);
  // The old period ends on the day the new one begins: it no longer holds on
  // that day, and the new one does.
  db.exec("UPDATE 单元出租状态 SET 终止日期 = ? WHERE 单元ID = ? AND 终止日期 IS NULL", {日期值(u.设置日期), S_ID});
  // Every save adds a row, even when 状态 is unchanged. If the open row already began on 设置日期, it
  // now starts and ends on the same day: it holds on no day but stays in the history.
  db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)", {S_ID, 日期值(u.设置日期), u.状态});
  tx.commit();
}

namespace {

// What keeps a unit: a table, its column naming the unit, and the message.
// Meters and renovations count once their tables are part of the schema.
struct 单元引用 {
  const char* table;
  const char* column;
  const char* message;
  bool always;  // described by the folders this one builds on
};
// Checked from top to bottom, and the first table with a matching row gives the message. An entry
// with always = false is skipped unless the installed schema has its table, since a query on a
// missing table would fail.
const 单元引用 kUnitReferences[] = {
    {"合同单元信息", "单元ID", "将要删除的单元已经登记过，无法删除！", true},
    {"业主产业", "S_ID", "将要删除的单元已有业主产业记录，无法删除！", true},
    {"业主表", "S_ID", "将要删除的单元已有业主产业记录，无法删除！", true},
    {"单元表具设置", "单元ID", "将要删除的单元已经设置了表具，无法删除！", false},
    {"装修登记单元", "单元ID", "将要删除的单元已有装修登记，无法删除！", false},
};

}  // namespace

QString 单元删除阻止原因(const Database& db, qint64 S_ID) {
  const Schema* schema = installedSchema();
  for (const 单元引用& r : kUnitReferences) {
    if (!r.always && !(schema && schema->find(r.table))) continue;
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come only from the constants above.
    if (db.exists(QString("SELECT %1 FROM %2 WHERE %1 = ?").arg(r.column, r.table), {S_ID})) return r.message;
  }
  return {};
}

QString 删除单元(const Database& db, qint64 S_ID) {
  Transaction tx(db);
  锁定单元表(db);
  // Returning here drops the transaction without a commit; at this point only the lock and the
  // checks have run.
  if (QString why = 单元删除阻止原因(db, S_ID); !why.isEmpty()) return why;
  // Only a unit that is still current goes; its status rows, equipment and
  // details stay where they are.
  if (db.exec("DELETE FROM 室表 WHERE S_ID = ? AND 结束日期 IS NULL", {S_ID}) == 0)
    return "将要删除的单元已经被拆分、合并或删除，请重新选择单元！";
  tx.commit();
  return {};
}

bool 单元在日(const Database& db, qint64 S_ID, const QDate& day) {
  const Condition c = 单元在日条件(db.dialect(), "室表", day);
  QVariantList params{S_ID};
  params += c.params;
  return db.exists("SELECT S_ID FROM 室表 WHERE S_ID = ? AND " + c.sql, params);
}

// The left join keeps the history readable after 删除单元, which leaves the status rows behind; 室 then
// comes back empty.
std::vector<状态记录> 读取变更记录(const Database& db, qint64 S_ID) {
  std::vector<状态记录> rows;
  Query q = db.query(
      "SELECT z.ID, s.室, z.状态, z.设置日期, z.终止日期 FROM 单元出租状态 z LEFT JOIN 室表 s ON s.S_ID = z.单元ID "
      "WHERE z.单元ID = ? ORDER BY z.设置日期, z.ID",
      {S_ID});
  while (q.next()) {
    状态记录 r;
    r.ID = q.integer("ID");
    r.室 = q.text("室");
    r.状态 = q.text("状态");
    r.设置日期 = q.date("设置日期");
    r.终止日期 = q.date("终止日期");
    rows.push_back(r);
  }
  return rows;
}

qint64 新增状态记录(const Database& db, qint64 S_ID, const QString& 状态, const QDate& 设置日期,
                  const QDate& 终止日期) {
  return db.insert("INSERT INTO 单元出租状态 (单元ID, 状态, 设置日期, 终止日期) VALUES (?, ?, ?, ?)",
                   {S_ID, 状态, 日期值(设置日期), 日期值(终止日期)});
}

void 修改状态记录(const Database& db, qint64 ID, const QString& 状态, const QDate& 设置日期, const QDate& 终止日期) {
  db.exec("UPDATE 单元出租状态 SET 状态 = ?, 设置日期 = ?, 终止日期 = ? WHERE ID = ?",
          {状态, 日期值(设置日期), 日期值(终止日期), ID});
}

void 删除状态记录(const Database& db, qint64 ID) { db.exec("DELETE FROM 单元出租状态 WHERE ID = ?", {ID}); }

// Overlapping periods give several statuses, and a gap gives an empty list.
QStringList 单元状态在日(const Database& db, qint64 S_ID, const QDate& day) {
  const Condition c = 状态在日条件(db.dialect(), "单元出租状态", day);
  QVariantList params{S_ID};
  params += c.params;
  QStringList out;
  Query q = db.query("SELECT 状态 FROM 单元出租状态 WHERE 单元ID = ? AND " + c.sql + " ORDER BY 设置日期, ID", params);
  while (q.next()) out << q.text("状态");
  return out;
}

}  // namespace property
