/*
 * Reads and writes the renames of a customer. 保存客户更名 records a history row and changes the
 * customer row together; the contracts and parking registrations keep the old name until 修改合同承租方
 * and 修改停车登记客户 are called, each in a transaction of its own.
 */
#include "customers/customer_rename.h"

#include <QRegularExpression>
#include <stdexcept>

#include "common/blanks.h"

std::optional<客户更名记录> 读取最近更名(const Database& db, qint64 客户ID) {
  Query q = db.query(
      "SELECT b.变更日期, b.原客户名称, b.新客户名称, b.新英文名称, b.新客户类别 FROM 客户信息变更 b "
      "INNER JOIN (SELECT 客户ID, MAX(变更日期) AS 最大日期 FROM 客户信息变更 WHERE 客户ID = ? "
      "GROUP BY 客户ID) m ON m.客户ID = b.客户ID AND m.最大日期 = b.变更日期 ORDER BY b.ID",
      {客户ID});
  if (!q.next()) return std::nullopt;
  客户更名记录 r;
  r.变更日期 = q.date("变更日期");
  r.原客户名称 = q.text("原客户名称");
  r.新客户名称 = q.text("新客户名称");
  r.新英文名称 = q.text("新英文名称");
  r.新客户类别 = q.text("新客户类别");
  return r;
}

QDate 解析变更日期(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression parts("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$");
  const QRegularExpressionMatch m = parts.match(t);
  // A day that does not exist, such as 2025-02-30, gives an invalid QDate; 保存客户更名 tests for that.
  if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  // toInt gives 0 for eight characters that are not a number, so such a text falls through to the
  // invalid date.
  if (t.size() == 8 && t.toInt() > 0) return QDate::fromString(t, "yyyyMMdd");
  return {};
}

QString 清理新客户名称(const QString& 名称) {
  // The second trim takes off blanks that stood before a line end: "A", a blank and CR LF becomes
  // "A" and a blank, then "A".
  return 去首尾空格(去首尾空格(名称).remove(QStringLiteral("\r\n")));
}

void 保存客户更名(const Database& db, qint64 客户ID, const QString& 变更日期, const QString& 原客户名称,
                const QString& 新客户名称, const QString& 新英文名称, const QString& 新客户类别) {
  const QDate day = 解析变更日期(变更日期);
  if (!day.isValid()) throw std::runtime_error(("变更日期“" + 变更日期 + "”不是有效的日期").toStdString());
  const QString name = 清理新客户名称(新客户名称);
  Transaction tx(db);
  db.exec("INSERT INTO 客户信息变更 (客户ID, 变更日期, 原客户名称, 新客户名称, 新英文名称, 新客户类别) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {客户ID, dbvalue::stored(day), 去首尾空格(原客户名称), name, 去首尾空格(新英文名称), 新客户类别});
  const int n = db.exec("UPDATE 客户信息 SET 客户名称 = ?, 客户名称_Eng = ?, 客户类别 = ? WHERE ID = ?",
                        {name, 去首尾空格(新英文名称), 新客户类别, 客户ID});
  // Thrown before the commit, so the history row just inserted is dropped as well.
  if (n == 0) throw std::runtime_error("要更名的客户已不存在");
  tx.commit();
}

std::vector<客户合同> 读取客户合同(const Database& db, const QString& 客户编号) {
  Query q = db.query("SELECT ID, 合同编号, 合同名称, 对方单位 FROM 合同信息 WHERE 客户编号 = ? ORDER BY ID",
                     {客户编号});
  std::vector<客户合同> rows;
  while (q.next())
    rows.push_back({q.integer("ID"), q.text("合同编号"), q.text("合同名称"), q.text("对方单位")});
  return rows;
}

int 修改合同承租方(const Database& db, const QList<qint64>& 合同ID, const QString& 新名称) {
  // An empty list would build "IN ()" with no key to compare.
  if (合同ID.isEmpty()) return 0;
  QVariantList params{去首尾空格(新名称)};
  QStringList marks;
  for (qint64 id : 合同ID) {
    params << id;
    marks << "?";
  }
  Transaction tx(db);
  const int n = db.exec("UPDATE 合同信息 SET 对方单位 = ? WHERE ID IN (" + marks.join(", ") + ")", params);
  tx.commit();
  return n;
}

int 修改停车登记客户(const Database& db, const QString& 客户编号, const QString& 新名称) {
  Transaction tx(db);
  const int n = db.exec("UPDATE 车位申请登记表 SET 车主姓名 = ? WHERE 客户编号 = ?",
                        {去首尾空格(新名称), 去首尾空格(客户编号)});
  tx.commit();
  return n;
}
