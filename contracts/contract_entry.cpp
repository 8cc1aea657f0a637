#include "contracts/contract_entry.h"

#include "common/numbering.h"
#include "property/property_common.h"
#include "property/unit_records.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"
#include "toolkit/settings/settings.h"

namespace contracts {

namespace {

// A contract still being prepared: not submitted, terminated or voided.
const QString k未提交条件 = QStringLiteral("提交日期 IS NULL AND 合同中止日期 IS NULL AND 作废日期 IS NULL");

QVariant textOrNull(const QString& s) {
  return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}
QVariant moneyOrNull(const std::optional<Money>& m) {
  return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

bool numberInUse(const Database& db, const QString& number) {
  return db.exists("SELECT 1 FROM 合同信息 WHERE 合同编号 = ?", {number});
}

// The columns written on insert and on change, with their values.
std::vector<std::pair<const char*, QVariant>> contractColumns(const 合同录入& r, const QVariant& typeCode) {
  return {{"合同名称", textOrNull(r.合同名称.trimmed())},
          {"合同类型", typeCode},
          {"对方单位", textOrNull(r.对方单位.trimmed())},
          {"客户编号", textOrNull(r.客户编号)},
          {"座落", textOrNull(r.座落.trimmed())},
          {"面积", moneyOrNull(r.面积)},
          {"合同金额", moneyOrNull(r.合同金额)},
          {"起租日期", dateOrNull(r.起租日期)},
          {"终止日期", dateOrNull(r.终止日期)},
          {"主要条款", textOrNull(r.主要条款)},
          {"对方签约人", textOrNull(r.对方签约人)},
          {"签约人", textOrNull(r.签约人)}};
}

// On PostgreSQL, savers that let units queue behind each other for the rest
// of the transaction, so two workstations never let one unit at once (SQLite
// serialises writing transactions already).
void lockUnitRows(const Database& db) {
  if (db.engine() == Engine::Postgres) db.exec("LOCK TABLE 合同单元信息 IN SHARE ROW EXCLUSIVE MODE");
}

bool allUnitsCurrent(const Database& db, const std::vector<qint64>& units) {
  for (qint64 u : units)
    if (!db.exists("SELECT 1 FROM 室表 WHERE S_ID = ? AND 结束日期 IS NULL", {u})) return false;
  return true;
}

// Whether a unit row holds one of the units on a day from `from`
// on: a row holds day D while its 起始日期 is empty or on or before D and its
// 终止日期 is empty or after D, so a row holds some day from `from` on when
// its 终止日期 is empty, or is after `from` and after its own start. Rows of
// every contract count, whatever its state.
bool unitHeld(const Database& db, const std::vector<qint64>& units, const QDate& from) {
  if (units.empty()) return false;
  const Dialect& d = db.dialect();
  QStringList marks;
  QVariantList params;
  for (qint64 u : units) {
    marks << "?";
    params << u;
  }
  // Without a valid start every row that holds any day counts.
  params << (from.isValid() ? from.toString("yyyyMMdd") : QStringLiteral("00000000"));
  return db.exists("SELECT 1 FROM 合同单元信息 u WHERE u.单元ID IN (" + marks.join(", ") +
                       ") AND (u.终止日期 IS NULL OR (" + d.date112("u.终止日期") + " > ? AND (u.起始日期 IS NULL OR " +
                       d.date112("u.起始日期") + " < " + d.date112("u.终止日期") + ")))",
                   params);
}

合同保存结果 saveOnce(const Database& db, const 合同录入& r, std::optional<qint64> 合同ID, bool 自动编号,
                  const QString& prefix) {
  合同保存结果 out;
  Transaction tx(db);
  Query type = db.query("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = ? ORDER BY ID", {k租赁合同});
  if (!type.next()) {
    out.状态 = 合同保存状态::无合同类型;
    return out;
  }
  const QString code = type.text("合同类型编号");
  const auto columns = contractColumns(r, textOrNull(code));
  if (!合同ID) {
    if (自动编号) {
      // The serial runs over every office and type; numbers a typed
      // contract already holds are stepped over.
      qint64 serial = serial::nextInteger(db, "合同信息", "流水号");
      while (numberInUse(db, 合同自动编号(prefix, serial))) ++serial;
      out.流水号 = serial;
      out.合同编号 = 合同自动编号(prefix, serial);
    } else {
      out.合同编号 = r.合同编号.trimmed();
      if (numberInUse(db, out.合同编号)) {
        out.状态 = 合同保存状态::编号重复;
        return out;
      }
    }
  } else {
    // The change lands only while the contract is still unsubmitted.
    QStringList sets;
    QVariantList vals;
    for (const auto& [c, v] : columns) {
      sets << QString::fromUtf8(c) + " = ?";
      vals << v;
    }
    vals << *合同ID;
    if (db.exec("UPDATE 合同信息 SET " + sets.join(", ") + " WHERE ID = ? AND " + k未提交条件, vals) != 1) {
      out.状态 = 合同保存状态::合同状态已变;
      return out;
    }
    out.ID = *合同ID;
    out.合同编号 = dbvalue::text(db.scalar("SELECT 合同编号 FROM 合同信息 WHERE ID = ?", {*合同ID}));
  }
  if (!r.新单元.empty()) {
    // The unit lock first, as the unit register takes it, so no unit can be
    // split, merged or deleted between this check and the unit rows.
    property::锁定单元表(db);
    lockUnitRows(db);
    if (!allUnitsCurrent(db, r.新单元)) {
      out.状态 = 合同保存状态::单元已变更;
      return out;
    }
    if (unitHeld(db, r.新单元, r.起租日期)) {
      out.状态 = 合同保存状态::单元已出租;
      return out;
    }
  }
  // What the columns cannot take stops the save where the row is written.
  if (r.面积无效) {
    out.状态 = 合同保存状态::面积无效;
    return out;
  }
  if (r.合同金额无效) {
    out.状态 = 合同保存状态::合同金额无效;
    return out;
  }
  if (!合同ID) {
    QStringList cols{"合同编号", "区域代号", "流水号", "合同状态"};
    QVariantList vals{out.合同编号, textOrNull(r.管理处代号),
                      out.流水号 ? QVariant(*out.流水号) : QVariant(QMetaType::fromType<qlonglong>()),
                      QStringLiteral("未提交")};
    for (const auto& [c, v] : columns) {
      cols << QString::fromUtf8(c);
      vals << v;
    }
    const QString marks = QStringList(QList<QString>(cols.size(), "?")).join(", ");
    out.ID = db.insert("INSERT INTO 合同信息 (" + cols.join(", ") + ") VALUES (" + marks + ")", vals);
  }
  for (qint64 unit : r.新单元)
    out.单元行ID.push_back(db.insert("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)",
                                     {out.ID, unit, dateOrNull(r.起租日期)}));
  tx.commit();
  return out;
}

}  // namespace

QString 合同自动编号(const QString& 前缀, qint64 流水号) {
  return 前缀 + "-" + QString::number(流水号).rightJustified(6, '0');
}

合同保存结果 保存合同(const Database& db, const 合同录入& r, std::optional<qint64> 合同ID, bool 自动编号,
                const QDate& 今天) {
  const bool automatic = 自动编号 && !合同ID;
  const QString prefix = automatic ? 编号前缀(db, k租赁合同, 今天) : QString();
  try {
    return withSerialRetry([&] { return saveOnce(db, r, 合同ID, automatic, prefix); });
  } catch (const DbError& e) {
    // A typed number stored by another workstation between the check and
    // the insert: the unique index refused it.
    if (!automatic && !合同ID && e.isUniqueViolation()) {
      合同保存结果 out;
      out.状态 = 合同保存状态::编号重复;
      out.合同编号 = r.合同编号.trimmed();
      return out;
    }
    throw;
  }
}

合同删除状态 删除合同(const Database& db, qint64 合同ID, const QString& 合同编号) {
  Transaction tx(db);
  if (db.exists("SELECT 1 FROM 合同收费标准设置 WHERE 合同编号 = ?", {合同编号})) return 合同删除状态::有收费标准;
  if (db.exec("DELETE FROM 合同信息 WHERE ID = ? AND " + k未提交条件, {合同ID}) != 1)
    return 合同删除状态::合同状态已变;
  db.exec("DELETE FROM 合同单元信息 WHERE 合同ID = ?", {合同ID});
  tx.commit();
  return 合同删除状态::已删除;
}

std::vector<合同客户> 读取合同客户(const Database& db, const QString& 管理处代号, int sort) {
  // A customer without a name sorts as the empty name it shows, on either engine.
  Query q = db.query(QString("SELECT 客户编号, 客户名称 FROM 客户信息 WHERE 区域 = ? ORDER BY %1")
                         .arg(sort == 0 ? "客户编号" : "COALESCE(客户名称, ''), 客户编号"),
                     {管理处代号});
  std::vector<合同客户> out;
  while (q.next()) out.push_back({q.text("客户编号"), q.text("客户名称")});
  return out;
}

bool 删除合同单元行(const Database& db, qint64 合同ID, qint64 行ID) {
  Transaction tx(db);
  // Holds the contract row in its unsubmitted state for the rest of the
  // transaction, so a submission cannot slip in between.
  if (db.exec("UPDATE 合同信息 SET 提交日期 = NULL WHERE ID = ? AND " + k未提交条件, {合同ID}) != 1) return false;
  db.exec("DELETE FROM 合同单元信息 WHERE ID = ? AND 合同ID = ?", {行ID, 合同ID});
  tx.commit();
  return true;
}

QString 保存拒绝信息(const 合同保存结果& r) {
  switch (r.状态) {
    case 合同保存状态::已保存:
      return {};
    case 合同保存状态::无合同类型:
      return "合同类型设置中尚未设置“租赁合同”，无法新增合同！";
    case 合同保存状态::编号重复:
      return r.合同编号 + "编号的合同已经存在，请输入其他的合同编号";
    case 合同保存状态::单元已出租:
      return "您所选择的租赁单元中存在已经被租赁掉的单元，请核对！\r\n您重新进入房源选择，重新选择后再按确定按钮保存";
    case 合同保存状态::单元已变更:
      return "您所选择的租赁单元中存在已经被拆分、合并或删除的单元，请重新进入房源选择！";
    case 合同保存状态::合同状态已变:
      return "该合同已提交、中止、作废或已被删除，不能再修改！";
    case 合同保存状态::面积无效: return "租赁面积不是有效的数值，请核对！";
    case 合同保存状态::合同金额无效: return "合同金额不是有效的金额，请核对！";
  }
  return {};
}

QString 删除拒绝信息(合同删除状态 s) {
  switch (s) {
    case 合同删除状态::已删除:
      return {};
    case 合同删除状态::有收费标准:
      return "已设置合同对应的收费标准。如需删除合同信息，请先删除对应的收费标准和应收帐款！";
    case 合同删除状态::合同状态已变:
      return "该合同已提交、中止、作废或已被删除，不能删除！";
  }
  return {};
}

QString 座落文本(const std::vector<单元列表项>& rows) {
  QString out;
  QString previous;
  for (size_t i = 0; i < rows.size(); ++i) {
    const 单元列表项& u = rows[i];
    if (i == 0 ? !u.楼域.isEmpty() : u.楼域 != previous) out += "[" + u.楼域 + "]";
    out += u.单元名称 + "，";
    previous = u.楼域;
  }
  if (out.endsWith("，")) out.chop(1);
  return out;
}

namespace {
// The number at the start of a text: an optional sign, digits and at most
// one point; 0 when there is none.
Money leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype n = 0;
  if (n < t.size() && (t[n] == '-' || t[n] == '+')) ++n;
  bool point = false;
  while (n < t.size() && ((t[n] >= '0' && t[n] <= '9') || (t[n] == '.' && !point))) {
    if (t[n] == '.') point = true;
    ++n;
  }
  return Money::parse(t.left(n)).value_or(Money());
}
}  // namespace

Money 面积合计(const std::vector<单元列表项>& rows) {
  Money sum;
  for (const 单元列表项& u : rows) sum = sum + leadingNumber(u.面积);
  return sum;
}

std::optional<QString> 承租天数文本(const QString& 起租, const QString& 终止) {
  const std::optional<QDate> a = property::解析日期(起租), b = property::解析日期(终止);
  if (!a || !b) return std::nullopt;
  return QString("共承租 %1 天").arg(a->daysTo(*b) + 1);
}

QString 读取条款模板() { return textfile::readLines(settings::dataPath("主要条款.TXT")).join("\n"); }

bool 保存条款模板(const QString& text) { return textfile::writeText(settings::dataPath("主要条款.TXT"), text); }

}  // namespace contracts
