#include "owners/owner_record.h"

#include <QHash>

#include "billing/receivable_rules.h"
#include "toolkit/db/serial.h"

namespace owners {

namespace {

// A box's text as typed; only an empty box is stored as NULL.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

// A code without its trailing blanks: codes that differ only by them are the
// same code to the checks.
QString withoutTrailingBlanks(QString s) {
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}

// The owner's holdings current on the day, summed per owner code.
QString 面积子查询(const Dialect& d) {
  return "SELECT 业主编号, SUM(面积) AS 面积 FROM 业主产业 WHERE " + d.date112("起始日期") + " <= ? AND (中止日期 IS NULL OR " +
         d.date112("中止日期") + " > ?) GROUP BY 业主编号";
}

std::vector<业主列表行> 读取(const Database& db, const QString& where, QVariantList params, const QDate& 今天) {
  const Dialect& d = db.dialect();
  const QString day = 今天.toString("yyyyMMdd");
  params.prepend(day);
  params.prepend(day);
  Query q = db.query(
      "SELECT o.区域, o.业主ID, o.业主编号, o.业主姓名, o.合同产证编号, o.联系人, o.联系电话, o.终止, a.面积, o.业主属性 "
      "FROM 业主信息 o LEFT JOIN (" + 面积子查询(d) + ") a ON a.业主编号 = o.业主编号 WHERE " + where,
      params);
  std::vector<业主列表行> rows;
  while (q.next()) {
    业主列表行 r;
    r.业主ID = q.integer("业主ID");
    r.区域 = q.text("区域");
    r.业主编号 = q.text("业主编号");
    r.业主姓名 = q.text("业主姓名");
    r.合同产证编号 = q.text("合同产证编号");
    r.联系人 = q.text("联系人");
    r.联系电话 = q.text("联系电话");
    r.业主属性 = q.text("业主属性");
    r.终止 = q.boolean("终止");
    if (!q.isNull("面积")) r.面积 = q.money("面积");
    rows.push_back(r);
  }
  return rows;
}

bool 编号已用(const Database& db, const QString& code) {
  return db.exists("SELECT 1 FROM 业主信息 WHERE RTRIM(业主编号) = ?", {withoutTrailingBlanks(code)});
}

qint64 未终止产业数(const Database& db, const QString& code) {
  return dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 业主产业 WHERE 业主编号 = ? AND 中止日期 IS NULL", {code}));
}

// Keeps the writers of owners one after another for the rest of the
// transaction (SQLite: the write lock BEGIN IMMEDIATE took).
void 锁定业主(const Database& db) {
  if (db.engine() == Engine::Postgres && db.inTransaction())
    db.exec("LOCK TABLE 业主信息 IN SHARE ROW EXCLUSIVE MODE");
}

}  // namespace

bool 有收款记录(const Database& db, const QString& 业主编号) {
  return db.exists("SELECT 1 FROM WYZJ WHERE 业主编号 = ? AND NOT " + billing::应收未收条件(), {业主编号});
}

QString 业主自动编号(qint64 流水号) { return "C-" + QString::number(流水号).rightJustified(5, '0'); }

新增业主结果 新增业主(const Database& db, const QString& 区域, const 业主资料& 资料, bool 自动编号) {
  新增业主结果 result;
  if (!自动编号) {
    result.业主编号 = 资料.业主编号;
    if (result.业主编号.isEmpty()) {
      result.状态 = 业主保存状态::编号为空;
      return result;
    }
  }
  if (资料.业主姓名.isEmpty()) {
    result.状态 = 业主保存状态::名称为空;
    return result;
  }
  try {
    return withSerialRetry([&] {
      新增业主结果 r = result;
      Transaction tx(db);
      if (自动编号) {
        // One serial over every office; typed codes (serial 0) do not move it,
        // and a code somebody typed by hand is stepped over.
        qint64 serial = serial::nextInteger(db, "业主信息", "流水号");
        while (编号已用(db, 业主自动编号(serial))) ++serial;
        r.流水号 = serial;
        r.业主编号 = 业主自动编号(serial);
      } else {
        锁定业主(db);
        if (编号已用(db, r.业主编号)) {
          r.状态 = 业主保存状态::编号重复;
          return r;
        }
      }
      r.业主ID = db.insert(
          "INSERT INTO 业主信息 (区域, 业主编号, 流水号, 业主姓名, 联系电话, 联系人, 合同产证编号, 业主属性) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {区域, r.业主编号, r.流水号, 资料.业主姓名, textOrNull(资料.联系电话), textOrNull(资料.联系人),
           textOrNull(资料.合同产证编号), textOrNull(资料.业主属性)},
          "业主ID");
      tx.commit();
      return r;
    });
  } catch (const DbError& e) {
    // A typed code stored by another workstation between the check and the
    // insert: the unique index refused it.
    if (!自动编号 && e.isUniqueViolation()) {
      result.状态 = 业主保存状态::编号重复;
      return result;
    }
    throw;
  }
}

业主保存状态 修改业主(const Database& db, qint64 业主ID, const 业主资料& 资料) {
  if (资料.业主姓名.isEmpty()) return 业主保存状态::名称为空;
  const int n = db.exec(
      "UPDATE 业主信息 SET 业主姓名 = ?, 联系电话 = ?, 联系人 = ?, 合同产证编号 = ?, 业主属性 = ? WHERE 业主ID = ?",
      {资料.业主姓名, textOrNull(资料.联系电话), textOrNull(资料.联系人), textOrNull(资料.合同产证编号),
       textOrNull(资料.业主属性), 业主ID});
  return n > 0 ? 业主保存状态::已保存 : 业主保存状态::未找到;
}

std::vector<业主列表行> 读取业主列表(const Database& db, const QString& 区域, const QDate& 今天) {
  return 读取(db, "o.区域 = ?", {区域}, 今天);
}

std::optional<业主列表行> 读取业主(const Database& db, qint64 业主ID, const QDate& 今天) {
  auto rows = 读取(db, "o.业主ID = ?", {业主ID}, 今天);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::optional<Money> 业主面积(const Database& db, const QString& 业主编号, const QDate& 日) {
  const Dialect& d = db.dialect();
  const QString day = 日.toString("yyyyMMdd");
  const QVariant v = db.scalar("SELECT SUM(面积) FROM 业主产业 WHERE 业主编号 = ? AND " + d.date112("起始日期") +
                                   " <= ? AND (中止日期 IS NULL OR " + d.date112("中止日期") + " > ?)",
                               {业主编号, day, day});
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return Money::fromVariant(v);
}

QString 面积文本(const Money& m) {
  QString s = m.toString4();
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  return s;
}

std::vector<部门信息> 读取部门列表(const Database& db) {
  // Of two rows on the latest start, the later one stands.
  QHash<QString, QString> parent;
  Query p = db.query(
      "SELECT p.职能部门编号, p.上级部门编号 FROM 上级部门new p WHERE p.起始日期 = "
      "(SELECT MAX(q.起始日期) FROM 上级部门new q WHERE q.职能部门编号 = p.职能部门编号) ORDER BY p.ID");
  while (p.next()) parent.insert(p.text("职能部门编号"), p.text("上级部门编号"));
  std::vector<部门信息> out;
  Query q = db.query(
      "SELECT 职能部门编号, 职能部门名称 FROM 职能部门new WHERE 终止日期 IS NULL "
      "ORDER BY CASE WHEN 显示协调位置 IS NULL THEN 0 ELSE 1 END, 显示协调位置, 职能部门编号");
  while (q.next()) {
    const QString code = q.text("职能部门编号");
    out.push_back({code, q.text("职能部门名称"), parent.value(code)});
  }
  return out;
}

业主删除状态 删除业主(const Database& db, qint64 业主ID) {
  Transaction tx(db);
  锁定业主(db);
  const QVariant code = db.scalar("SELECT 业主编号 FROM 业主信息 WHERE 业主ID = ?", {业主ID});
  if (!code.isValid()) return 业主删除状态::不存在;
  const QString c = dbvalue::text(code);
  if (未终止产业数(db, c) > 0) return 业主删除状态::产业未终止;
  // A row collected, settled, adjusted or already on a receipt is history
  // the owner cannot take with it; only rows still open go.
  if (有收款记录(db, c)) return 业主删除状态::有收款记录;
  db.exec("DELETE FROM 业主产业 WHERE 业主编号 = ?", {c});
  db.exec("DELETE FROM 业主信息 WHERE 业主编号 = ?", {c});
  db.exec("DELETE FROM 业主收费标准 WHERE 业主编号 = ?", {c});
  db.exec("DELETE FROM WYZJ WHERE 业主编号 = ?", {c});
  tx.commit();
  return 业主删除状态::已删除;
}

业主终止状态 终止业主(const Database& db, qint64 业主ID, const QDate& 今天) {
  Transaction tx(db);
  锁定业主(db);
  Query q = db.query("SELECT 业主编号, 终止 FROM 业主信息 WHERE 业主ID = ?", {业主ID});
  if (!q.next()) return 业主终止状态::不存在;
  if (q.boolean("终止")) return 业主终止状态::已经终止;
  if (未终止产业数(db, q.text("业主编号")) > 0) return 业主终止状态::产业未终止;
  db.exec("UPDATE 业主信息 SET 中止日期 = ?, 终止 = 1 WHERE 业主ID = ?", {dbvalue::stored(今天), 业主ID});
  tx.commit();
  return 业主终止状态::已终止;
}

}  // namespace owners
