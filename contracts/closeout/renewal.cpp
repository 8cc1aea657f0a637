/*
 * Reads the leases that can be renewed, reconciles their charge segments and creates the successor
 * contract. Reconciliation takes the amount due and the sums billed and collected from the
 * settlement functions, then grades the difference against the office's tolerance. Creation checks
 * the typed fields first, then stamps the old contract, inserts the new one and copies its units
 * in one transaction. Expected refusals come back as a status; other database errors are thrown to
 * the caller.
 */
#include "contracts/closeout/renewal.h"

#include <QStringList>

#include "contracts/closeout/closeout.h"
#include "toolkit/db/database.h"

namespace closeout {

namespace {

// Builds the placeholders of an IN list: 3 gives "?, ?, ?".
QString marks(size_t n) {
  QStringList m;
  for (size_t i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(", ");
}

// A null that keeps the string type, bound where an optional field was left empty.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

QDate 日期(const QString& text) { return 续签输入日期(text); }

}  // namespace

QDate 续签输入日期(const QString& text) {
  const QString t = text.trimmed();
  // The first form that yields a real date wins; 2024-02-30 fits none and comes back invalid.
  for (const char* form : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd", "yyyy/M/d"})
    if (const QDate d = QDate::fromString(t, form); d.isValid()) return d;
  return {};
}

std::vector<续签合同项> 可续签合同列表(const Database& db, const QString& 管理处代号, const std::vector<qint64>& 楼域范围) {
  std::vector<续签合同项> out;
  // Without this return the statement would contain "IN ()", which is not valid SQL.
  if (楼域范围.empty()) return out;
  // Values follow the order of the placeholders: office, buildings, type, state. Two buildings
  // make five values.
  QVariantList params{管理处代号};
  for (qint64 l : 楼域范围) params << l;
  params << QStringLiteral("租赁合同") << QStringLiteral("履行中");
  // DISTINCT is needed because the join yields a contract once per matching unit.
  Query q = db.query(
      "SELECT DISTINCT h.合同编号, h.对方单位, h.起租日期 FROM 合同信息 h "
      "INNER JOIN 合同单元信息 u ON h.ID = u.合同ID INNER JOIN 室表 s ON u.单元ID = s.S_ID "
      "INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号 "
      "WHERE h.区域代号 = ? AND s.L_ID IN (" + marks(楼域范围.size()) + ") AND h.合同中止日期 IS NULL "
      "AND h.结账日期 IS NULL AND t.合同类型 = ? AND h.合同状态 = ? ORDER BY h.起租日期, h.合同编号",
      params);
  while (q.next()) out.push_back({q.text("合同编号"), q.text("对方单位"), q.date("起租日期")});
  return out;
}

Money 读取差额基数(const Database& db, const QString& 管理处代号) {
  Query q = db.query("SELECT 结帐差额基数 FROM 设置管理处 WHERE GYD_DH = ?", {管理处代号});
  // A zero tolerance leaves "√" only for segments whose difference is exactly 0.
  if (!q.next() || q.isNull("结帐差额基数")) return {};
  return q.money("结帐差额基数");
}

QString 读取租赁合同类型编号(const Database& db) {
  Query q = db.query("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = ? ORDER BY ID", {QStringLiteral("租赁合同")});
  return q.next() ? q.text(0) : QString();
}

int 续签原合同::租赁天数() const {
  // Both ends count: 2024-01-01 to 2024-01-31 is 30 days apart, so 31.
  if (!起租日期.isValid() || !终止日期.isValid()) return 0;
  return int(起租日期.daysTo(终止日期)) + 1;
}

std::optional<续签原合同> 读取续签原合同(const Database& db, const QString& 合同编号) {
  Query q = db.query(
      "SELECT ID, 合同编号, 对方单位, 座落, 对应续约合同编号, 起租日期, 终止日期, 面积 FROM 合同信息 WHERE 合同编号 = ?",
      {合同编号});
  if (!q.next()) return std::nullopt;
  续签原合同 c;
  c.ID = q.integer("ID");
  c.合同编号 = q.text("合同编号");
  c.对方单位 = q.text("对方单位");
  c.座落 = q.text("座落");
  c.对应续约合同编号 = q.text("对应续约合同编号");
  c.起租日期 = q.date("起租日期");
  c.终止日期 = q.date("终止日期");
  c.面积 = q.isNull("面积") ? Money() : q.money("面积");
  return c;
}

std::optional<续签合同信息> 读取续签合同信息(const Database& db, const QString& 合同编号) {
  Query q = db.query("SELECT 起租日期, 终止日期, 续签日期, 合同金额, 签约人, 对方签约人 FROM 合同信息 WHERE 合同编号 = ?",
                     {合同编号});
  if (!q.next()) return std::nullopt;
  续签合同信息 s;
  s.起租日期 = q.date("起租日期");
  s.终止日期 = q.date("终止日期");
  s.续签日期 = q.date("续签日期");
  // Left unset for NULL, so that a missing amount stays distinct from an amount of 0.
  if (!q.isNull("合同金额")) s.合同金额 = q.money("合同金额");
  s.签约人 = q.text("签约人");
  s.对方签约人 = q.text("对方签约人");
  return s;
}

QString 核对行::处理(const Money& 差额基数) const {
  const Money d = 差额();
  // With a tolerance of 1.00, a difference of 1.00 gives "√", 1.01 gives "补收" and -1.01 gives
  // "退款".
  if (d.abs() > 差额基数) return d > Money() ? QStringLiteral("补收") : d < Money() ? QStringLiteral("退款") : QString();
  return QStringLiteral("√");
}

std::optional<核对行> 核对收费时段(const Database& db, const billing::收费时段& s, const Money& 面积) {
  // Counted to the segment's own end, not to a termination date, so the whole segment must be
  // collected for the difference to vanish.
  const std::optional<Money> due = 截至应收(s, s.终止日期, 面积);
  if (!due) return std::nullopt;
  核对行 r;
  r.时段ID = s.ID;
  r.项目代号 = s.收费项目代号;
  r.项目名称 = s.收费项目名称;
  r.起始日期 = s.起始日期;
  r.终止日期 = s.终止日期;
  r.应收 = *due;
  const 收付合计 t = 读取时段收付(db, s.ID);
  r.生成应收 = t.生成应收;
  r.实收 = t.实收;
  return r;
}

核对结果 数据核对(const Database& db, const std::vector<billing::收费时段>& 时段, const Money& 面积) {
  核对结果 out;
  for (const billing::收费时段& s : 时段) {
    std::optional<核对行> r = 核对收费时段(db, s, 面积);
    // Rows gathered so far are dropped, so a partial list cannot pass for a full reconciliation.
    if (!r) return {{}, 时段无法计算文本(s)};
    out.行.push_back(*r);
  }
  return out;
}

QString 续签检查文本(续签检查 c) {
  switch (c) {
    case 续签检查::通过: return {};
    case 续签检查::编号为空: return QStringLiteral("续签合同编号不能为空！");
    case 续签检查::编号过长: return QStringLiteral("续签合同编号不能超过30个字符！");
    case 续签检查::起租日期无效: return QStringLiteral("续签合同起租日期不能为空！");
    case 续签检查::终止日期无效: return QStringLiteral("续签合同终止日期不能为空！");
    case 续签检查::终止早于起始: return QStringLiteral("续签合同终止日期不能早于续签合同起始日期！");
    case 续签检查::金额为空: return QStringLiteral("续签合同总金额不能为空！");
  }
  return {};
}

续签检查 检查续签录入(const 续签录入& in) {
  if (in.续签合同编号.trimmed().isEmpty()) return 续签检查::编号为空;
  // Measured as typed, surrounding blanks included, because the number is stored untrimmed.
  if (in.续签合同编号.size() > 30) return 续签检查::编号过长;
  const QDate from = 日期(in.起租日期), to = 日期(in.终止日期);
  if (!from.isValid()) return 续签检查::起租日期无效;
  if (!to.isValid()) return 续签检查::终止日期无效;
  // Equal dates pass: a lease of one day is accepted.
  if (to < from) return 续签检查::终止早于起始;
  if (in.合同金额.trimmed().isEmpty()) return 续签检查::金额为空;
  return 续签检查::通过;
}

bool 续签合同编号已存在(const Database& db, const QString& 续签合同编号) {
  return db.exists("SELECT 1 FROM 合同信息 WHERE 合同编号 = ?", {续签合同编号});
}

QString 续签状态文本(续签状态 s) {
  switch (s) {
    case 续签状态::已续签: return QStringLiteral("续签合同处理成功，请核对！");
    // Empty because 续签检查文本 supplies the message for the field that failed.
    case 续签状态::录入无效: return {};
    case 续签状态::编号已存在: return QStringLiteral("输入的续签合同编号已存，请重新输入！");
    case 续签状态::原合同不存在: return QStringLiteral("原合同已不存在，续签未做任何修改！");
    case 续签状态::原合同已变: return QStringLiteral("原合同已续签、结账或中止，续签未做任何修改！");
  }
  return {};
}

续签结果 生成续签合同(const Database& db, const 续签录入& in) {
  续签结果 r;
  r.检查 = 检查续签录入(in);
  if (r.检查 != 续签检查::通过) {
    r.状态 = 续签状态::录入无效;
    return r;
  }
  // The renewal date is invalid both when blank and when unreadable; the transaction tells the two
  // apart.
  const QDate from = 日期(in.起租日期), to = 日期(in.终止日期), renewed = 日期(in.续签日期);
  const std::optional<Money> amount = Money::parse(in.合同金额.trimmed());
  // A text the contract row cannot hold fails the insert, as the database
  // fails a conversion.
  const auto mismatch = [](const char* column, const QString& text) {
    return DbError("类型不匹配：" + QString::fromUtf8(column) + "不能取值“" + text + "”", "13", {}, false);
  };
  try {
    // Every return or throw before the commit leaves the old contract unstamped and no successor
    // behind.
    Transaction tx(db);
    Query old = db.query(
        "SELECT 对方单位, 合同名称, 客户编号, 区域代号, 座落, 面积, 主要条款 FROM 合同信息 WHERE 合同编号 = ?",
        {in.原合同编号});
    if (!old.next()) return 续签结果{续签状态::原合同不存在};
    // Tested only after the old contract was found, so a missing contract is reported ahead of an
    // unreadable amount.
    if (!amount) throw mismatch("合同金额", in.合同金额);
    if (!in.续签日期.trimmed().isEmpty() && !renewed.isValid()) throw mismatch("续签日期", in.续签日期);
    if (续签合同编号已存在(db, in.续签合同编号)) return 续签结果{续签状态::编号已存在};
    // Only a running lease without successor, neither terminated nor settled,
    // is renewed; another workstation may have got there first.
    if (db.exec("UPDATE 合同信息 SET 对应续约合同编号 = ?, 结账日期 = ? WHERE 合同编号 = ? AND 对应续约合同编号 IS NULL "
                "AND 结账日期 IS NULL AND 合同中止日期 IS NULL AND 合同状态 = ?",
                {in.续签合同编号, in.实际中止日期, in.原合同编号, QStringLiteral("履行中")}) != 1)
      return 续签结果{续签状态::原合同已变};
    const auto optional = [](const QString& t) { return t.isEmpty() ? nullText() : QVariant(t); };
    // Party, name, customer, office, location, area and main terms are copied from the old row, so
    // `old` must still stand on it here. The state "未提交" keeps the successor itself from being
    // renewable yet.
    r.新合同ID = db.insert(
        "INSERT INTO 合同信息 (合同编号, 对方单位, 合同类型, 合同名称, 合同金额, 签约人, 对方签约人, 合同状态, 客户编号, "
        "区域代号, 座落, 面积, 起租日期, 终止日期, 续签日期, 续签原合同编号, 主要条款) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {in.续签合同编号, old.value("对方单位"), in.合同类型编号, old.value("合同名称"), QVariant::fromValue(*amount),
         optional(in.签约人), optional(in.对方签约人), QStringLiteral("未提交"), old.value("客户编号"),
         old.value("区域代号"), old.value("座落"), old.value("面积"), from, to,
         renewed.isValid() ? QVariant(renewed) : nullText(), in.原合同编号, old.value("主要条款")},
        "ID");
    // Only units without an end date move on, each starting on the successor's first day; the old
    // contract's unit rows stay unchanged. A count of 0 still counts as success.
    r.单元数 = db.exec(
        "INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) SELECT ?, u.单元ID, ? FROM 合同单元信息 u "
        "INNER JOIN 合同信息 h ON u.合同ID = h.ID WHERE h.合同编号 = ? AND u.终止日期 IS NULL",
        {r.新合同ID, from, in.原合同编号});
    tx.commit();
  } catch (const DbError& e) {
    // Another workstation can insert the same number after the check above; a unique violation is
    // then reported like a number found taken.
    if (e.isUniqueViolation()) return 续签结果{续签状态::编号已存在};
    throw;
  }
  return r;
}

}  // namespace closeout
