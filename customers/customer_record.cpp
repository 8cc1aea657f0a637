/*
 * Keeps the customer rows of 客户信息: builds numbers, enters, changes, loads, lists and deletes them.
 * An entry and a change take their detail columns from the same detailColumns list, so a column
 * added there is written by both. 新增客户 and 删除客户 check and write inside one transaction, and a
 * return before its commit leaves the table as it was. Outcomes the user can correct come back as
 * a status, while other database errors reach the caller as exceptions.
 */
#include "customers/customer_record.h"

#include "common/blanks.h"
#include "common/numbering.h"
#include "toolkit/db/serial.h"

namespace {

// The null carries the string type, so the column is bound as a text NULL. Only a text of no
// characters counts as empty: one of blanks is stored as typed.
QVariant textOrNull(const QString& s) {
  return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QVariant serialOrNull(const std::optional<qint64>& n) {
  return n ? QVariant(*n) : QVariant(QMetaType::fromType<qlonglong>());
}

// Asks for an exact match. The answer can be out of date by the time of the insert, so the unique
// index on 客户编号 has the last word.
bool numberInUse(const Database& db, const QString& number) {
  return db.exists("SELECT 1 FROM 客户信息 WHERE 客户编号 = ?", {number});
}

// The detail columns of a company or a person customer with their values,
// shared by the entry and the change.
std::vector<std::pair<const char*, QVariant>> detailColumns(const 客户资料& r) {
  // A person's list leaves out the company columns and a company's list leaves out 身份证号码, so a
  // change does not touch the columns of the other kind.
  if (!r.单位)
    return {{"联系电话", textOrNull(r.联系电话)}, {"身份证号码", textOrNull(r.身份证号码)},
            {"主营范围", textOrNull(r.主营范围)}, {"备注", textOrNull(r.备注)}};
  return {{"简称", textOrNull(r.简称)},         {"客户名称_Eng", textOrNull(r.客户名称_Eng)},
          {"公司性质", textOrNull(r.公司性质)}, {"行业", textOrNull(r.行业)},
          {"注册资金", textOrNull(r.注册资金)}, {"企业代码", textOrNull(r.企业代码)},
          {"法人代表", textOrNull(r.法人代表)}, {"注册地址", textOrNull(r.注册地址)},
          {"主营范围", textOrNull(r.主营范围)}, {"员工人数", textOrNull(r.员工人数)},
          {"联系电话", textOrNull(r.联系电话)}, {"联系人", textOrNull(r.联系人)},
          {"备注", textOrNull(r.备注)},         {"税号", textOrNull(r.税号)},
          {"账号", textOrNull(r.账号)},         {"开票地址及电话", textOrNull(r.开票地址及电话)}};
}

// Columns of an entry, in the order the save writes them, with their values.
void entryColumns(const 客户资料& r, const QString& number, const std::optional<qint64>& serial,
                  const QString& 输入人, const QDate& 今天, QStringList* cols, QVariantList* vals) {
  // Name and value are appended together, because the insert binds its values by position.
  auto add = [&](const char* c, const QVariant& v) {
    *cols << QString::fromUtf8(c);
    *vals << v;
  };
  add("区域", r.区域);
  add("客户编号", number);
  add("客户类别", r.单位 ? QStringLiteral("单位") : QStringLiteral("个人"));
  add("客户名称", textOrNull(清理客户名称(r.客户名称)));
  for (const auto& [c, v] : detailColumns(r)) add(c, v);
  add("合同", 0);
  add("首次输入日期", dbvalue::stored(今天));
  add("输入人", 输入人);
  add("流水号", serialOrNull(serial));
  if (!r.客户属性.isEmpty()) add("客户属性", r.客户属性);
}

}  // namespace

// Blanks (U+0020) off both ends, then every carriage-return and line-feed
// pair out; other whitespace stays as typed.
QString 清理客户名称(const QString& 名称) { return 去首尾空格(名称).remove(QStringLiteral("\r\n")); }

// Serial 42 gives "KH-000042" with the prefix KH and "000042" without one; 1234567 has seven
// digits already and is not cut.
QString 客户自动编号(const QString& 前缀, qint64 流水号) {
  const QString digits = QString::number(流水号).rightJustified(6, '0');
  return 前缀.isEmpty() ? digits : 前缀 + "-" + digits;
}

新增客户结果 新增客户(const Database& db, const 客户资料& 资料, bool 自动编号, const QString& 输入人,
                    const QDate& 今天) {
  新增客户结果 result;
  if (!自动编号) {
    result.客户编号 = 去首尾空格(资料.客户编号);
    if (result.客户编号.isEmpty()) {
      result.状态 = 客户保存状态::编号为空;
      return result;
    }
  }
  // Read once before the saving, so a repeated run keeps the same prefix and takes only a new
  // serial.
  const QString prefix = 自动编号 ? 编号前缀(db, k客户编号类型, 今天) : QString();
  try {
    return withSerialRetry([&] {
      // Each run starts from a fresh copy, so a number taken by a failed run is not carried into
      // the next.
      新增客户结果 r = result;
      Transaction tx(db);
      if (自动编号) {
        // The serial is shared by every office and never restarts; typed
        // numbers (NULL 流水号) do not count, and a number a typed customer
        // already holds is stepped over.
        qint64 serial = serial::nextInteger(db, "客户信息", "流水号");
        while (numberInUse(db, 客户自动编号(prefix, serial))) ++serial;
        r.流水号 = serial;
        r.客户编号 = 客户自动编号(prefix, serial);
      } else if (numberInUse(db, r.客户编号)) {
        r.状态 = 客户保存状态::编号重复;
        return r;
      }
      QStringList cols;
      QVariantList vals;
      entryColumns(资料, r.客户编号, r.流水号, 输入人, 今天, &cols, &vals);
      const QString marks = QStringList(QList<QString>(cols.size(), "?")).join(", ");
      r.ID = db.insert("INSERT INTO 客户信息 (" + cols.join(", ") + ") VALUES (" + marks + ")", vals);
      tx.commit();
      return r;
    });
  } catch (const DbError& e) {
    // A typed number stored by another workstation between the check and
    // the insert: the unique index refused it.
    if (!自动编号 && e.isUniqueViolation()) {
      result.状态 = 客户保存状态::编号重复;
      return result;
    }
    // Any other database error goes to the caller, also a collision under automatic numbering that
    // withSerialRetry lets through.
    throw;
  }
}

客户保存状态 修改客户(const Database& db, qint64 ID, const 客户资料& r) {
  QStringList sets;
  QVariantList vals;
  auto set = [&](const char* c, const QVariant& v) {
    sets << QString::fromUtf8(c) + " = ?";
    vals << v;
  };
  // The category in r picks the columns, so the caller must pass 单位 as it is stored for this
  // customer.
  for (const auto& [c, v] : detailColumns(r)) set(c, v);
  set("客户属性", textOrNull(r.客户属性));
  // The key comes last since its mark stands behind those of the SET list.
  vals << ID;
  const int n = db.exec("UPDATE 客户信息 SET " + sets.join(", ") + " WHERE ID = ?", vals);
  return n > 0 ? 客户保存状态::已保存 : 客户保存状态::未找到;
}

std::optional<客户资料> 读取客户(const Database& db, qint64 ID, QString* companyCode) {
  Query q = db.query("SELECT * FROM 客户信息 WHERE ID = ?", {ID});
  if (!q.next()) return std::nullopt;
  客户资料 r;
  // Any category other than 单位 loads as a person.
  r.单位 = q.text("客户类别") == u"单位";
  r.区域 = q.text("区域");
  r.客户编号 = q.text("客户编号");
  r.客户名称 = q.text("客户名称");
  r.简称 = q.text("简称");
  r.客户名称_Eng = q.text("客户名称_Eng");
  r.公司性质 = q.text("公司性质");
  r.行业 = q.text("行业");
  r.注册资金 = q.text("注册资金");
  r.企业代码 = q.text("企业代码");
  r.法人代表 = q.text("法人代表");
  r.注册地址 = q.text("注册地址");
  r.主营范围 = q.text("主营范围");
  r.员工人数 = q.text("员工人数");
  r.联系电话 = q.text("联系电话");
  r.联系人 = q.text("联系人");
  r.备注 = q.text("备注");
  r.税号 = q.text("税号");
  r.账号 = q.text("账号");
  r.开票地址及电话 = q.text("开票地址及电话");
  r.身份证号码 = q.text("身份证号码");
  r.客户属性 = q.text("客户属性");
  if (companyCode) *companyCode = q.text("companyCode");
  return r;
}

std::vector<客户列表行> 读取客户列表(const Database& db, const QString& 管理处代号) {
  const Dialect& d = db.dialect();
  // The customers' numbers that a current, approved lease contract with a
  // unit in the office names.
  const QString sql =
      "SELECT k.ID, k.客户编号, k.客户名称, k.客户类别, k.联系人, k.联系电话, k.客户属性, k.税号, "
      "k.账号, k.companyCode, h.客户编号 AS 有合同 "
      "FROM 客户信息 k LEFT JOIN ("
      " SELECT DISTINCT c.客户编号 FROM 合同信息 c"
      " INNER JOIN 合同类型 t ON t.合同类型编号 = c.合同类型"
      " WHERE t.合同类型 = ? AND c.合同中止日期 IS NULL AND c.流转结束日期 IS NOT NULL"
      " AND c.流转通过 = 1 AND EXISTS (SELECT 1 FROM 合同单元信息 u"
      " INNER JOIN 室表 s ON s.S_ID = u.单元ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID"
      " WHERE u.合同ID = c.ID AND l.管理处 = ?)"
      ") h ON h.客户编号 = k.客户编号 "
      "WHERE k.区域 = ? ORDER BY " + d.length("k.客户编号") + ", k.客户编号, k.客户名称";
  // The marks are filled in the order of the text: contract type, office of the unit, office of
  // the customer. DISTINCT in the joined list keeps a customer with several contracts on one line.
  // Sorting by length first puts number "9" before "10".
  Query q = db.query(sql, {QStringLiteral("租赁合同"), 管理处代号, 管理处代号});
  std::vector<客户列表行> rows;
  while (q.next()) {
    客户列表行 r;
    r.ID = q.integer("ID");
    r.客户编号 = q.text("客户编号");
    r.客户名称 = q.text("客户名称");
    r.客户类别 = q.text("客户类别");
    r.联系人 = q.text("联系人");
    r.联系电话 = q.text("联系电话");
    r.税号 = q.text("税号");
    r.账号 = q.text("账号");
    r.companyCode = q.text("companyCode");
    r.客户属性 = q.text("客户属性");
    // The left join leaves this column NULL for a customer without such a contract.
    r.有合同 = !q.isNull("有合同");
    rows.push_back(r);
  }
  return rows;
}

客户删除结果 删除客户(const Database& db, qint64 ID) {
  客户删除结果 r;
  Transaction tx(db);
  Query q = db.query("SELECT 客户编号 FROM 客户信息 WHERE ID = ?", {ID});
  if (!q.next()) {
    r.状态 = 客户删除状态::不存在;
    return r;
  }
  r.客户编号 = q.text("客户编号");
  // A customer without a number cannot be named by anything.
  if (!r.客户编号.isEmpty()) {
    r.引用.合同 = int(dbvalue::integer(
        db.scalar("SELECT COUNT(*) FROM 合同信息 WHERE 客户编号 = ?", {r.客户编号})));
    r.引用.车位登记 = int(dbvalue::integer(
        db.scalar("SELECT COUNT(*) FROM 车位申请登记表 WHERE 客户编号 = ?", {r.客户编号})));
  }
  if (r.引用.有()) {
    r.状态 = 客户删除状态::仍被引用;
    return r;
  }
  db.exec("DELETE FROM 客户信息 WHERE ID = ?", {ID});
  tx.commit();
  // 状态 still holds its initial 已删除 here.
  return r;
}

QString 客户删除拒绝信息(const 客户删除结果& r) {
  QStringList what;
  // Two contracts and one registration read "2 份合同和1 条车位登记"; a kind with no rows is left out.
  if (r.引用.合同 > 0) what << QString("%1 份合同").arg(r.引用.合同);
  if (r.引用.车位登记 > 0) what << QString("%1 条车位登记").arg(r.引用.车位登记);
  return "客户 " + r.客户编号 + " 还有" + what.join("和") + "使用其客户编号，不能删除！";
}
