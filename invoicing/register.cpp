#include "invoicing/register.h"

#include "toolkit/db/database.h"
#include "toolkit/db/dialect.h"

namespace invoicing {

QString 票据簿条目文本(const 票据簿信息& e) { return e.入库单编号 + "【" + e.票据类型 + "】"; }

QString 条目票据簿编号(const QString& itemText) {
  const qsizetype at = itemText.indexOf(QStringLiteral("【"));
  return at < 0 ? itemText : itemText.left(at);
}

QString 条目票据编号(const QString& itemText) {
  const qsizetype at = itemText.indexOf(' ');
  return at < 0 ? itemText : itemText.left(at);
}

namespace {

// The type columns stand first, in this order: 票据类型, 类别, 定额, 面值,
// 税控. Read by position: a department may hold thousands of books.
票据簿信息 类型条目(Query& q, const QString& 入库单编号) {
  票据簿信息 e;
  e.票据类型 = q.text(0);
  e.类别 = q.text(1);
  const QVariant fixed = q.value(2), face = q.value(3), taxControl = q.value(4);
  e.定额 = !fixed.isNull() && dbvalue::boolean(fixed);
  e.面值 = face.isNull() ? Money() : Money::fromVariant(face);
  e.税控 = !taxControl.isNull() && dbvalue::boolean(taxControl);
  e.入库单编号 = 入库单编号;
  return e;
}

}  // namespace

std::vector<票据簿信息> 读取票据簿(const Database& db, const QString& 部门编号) {
  std::vector<票据簿信息> out;
  const Dialect& d = db.dialect();
  // Types of the books: the receipt types and the custom formats used with books.
  const QString types =
      "SELECT 票据类型代号, 票据类型, 定额, 面值, 税控, 类别 FROM 票据类型 "
      "UNION ALL SELECT 编号字, 格式名称, 0, 0, 0, '自定义' FROM 票据自定义格式 WHERE 票据管理 = 1";
  // The department and those sharing their books with it, as one list of
  // values, so the issues are found through their department's index.
  QVariantList departments{部门编号};
  Query shared = db.query("SELECT DISTINCT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?", {部门编号});
  while (shared.next())
    if (const QString code = shared.text(0); code != 部门编号) departments << code;
  QStringList marks;
  for (qsizetype i = 0; i < departments.size(); ++i) marks << QStringLiteral("?");
  Query q = db.query(
      "SELECT T.票据类型, T.类别, T.定额, T.面值, T.税控, L.入库单编号 "
      "FROM 票据领用记录 R JOIN 票据领用清单 L ON R.票据领用记录编号 = L.领用记录编号 "
      "JOIN 票据入库单 B ON B.入库单编号 = L.入库单编号 "
      "JOIN (" + types + ") T ON B.票据类型编号 = T.票据类型代号 "
      "WHERE R.领用部门代号 IN (" + marks.join(", ") + ") "
      "ORDER BY " + d.length("T.票据类型") + ", T.票据类型, " + d.length("L.入库单编号") + ", L.入库单编号",
      departments);
  while (q.next()) out.push_back(类型条目(q, q.text(5)));
  Query f = db.query("SELECT 格式名称, 编号字 FROM 票据自定义格式 WHERE 部门编号 = ? AND 票据管理 = 0 ORDER BY ID",
                     {部门编号});
  while (f.next()) {
    票据簿信息 e;
    e.票据类型 = f.text("格式名称");
    e.类别 = QStringLiteral("自定义");
    e.入库单编号 = f.text("编号字");
    out.push_back(e);
  }
  for (const QString& virt : {QStringLiteral("PC小票"), QStringLiteral("全电发票")}) {
    Query v = db.query("SELECT 票据类型, 类别, 定额, 面值, 税控 FROM 票据类型 WHERE 票据类型 = ? ORDER BY ID", {virt});
    while (v.next()) out.push_back(类型条目(v, virt));
  }
  for (size_t i = 0; i < out.size(); ++i) out[i].序号 = int(i) + 1;
  return out;
}

QString 票据号状态(const 票据状态字段& f) {
  QString s;
  if (f.收款凭证编号)
    s = "已生成凭证[" + *f.收款凭证编号 + "]";
  else if (f.已核销)
    s = QStringLiteral("已核销");
  else if (f.已作废)
    s = QStringLiteral("已作废");
  else if (!f.已开票)
    s = QStringLiteral("未使用");
  else if (!f.已收款)
    s = QStringLiteral("预开");
  else
    s = QStringLiteral("已使用");
  if (f.已换票) s += QStringLiteral(" 换票");
  return s;
}

int 票据簿组数(int 条目数, int 每组) { return 条目数 <= 0 ? 0 : (条目数 + 每组 - 1) / 每组; }

QString 票据簿组标题(int 组号, int 组数) {
  return QStringLiteral("第 %1 组 共 %2 组").arg(组号, 3, 10, QChar('0')).arg(组数, 3, 10, QChar('0'));
}

int 所在组(int p, int 每组) { return (p - 1) / 每组 + 1; }

QString 面值文本(const 票据簿信息& e, const QString& itemText) {
  if (!e.定额) return QStringLiteral("面值：");
  const qsizetype at = itemText.indexOf(QStringLiteral("【"));
  return "面值：" + (at < 0 ? QString() : itemText.mid(at)) + " " + e.面值.toPlainString() + " 元";
}

QStringList 读取票据号列表(const Database& db, const QString& 入库单编号, const QString& 部门编号, bool 只显示已使用) {
  QStringList out;
  Query q = db.query(
      QStringLiteral("SELECT 票据编号, 收款凭证编号, 核销日期, 作废日期, 开票日期, 收款日期, 内换日期 FROM 票据 "
                     "WHERE 入库单编号 = ? AND 开票部门编号 = ?") +
          (只显示已使用 ? " AND 开票日期 IS NOT NULL" : "") + " ORDER BY 票据编号",
      {入库单编号, 部门编号});
  // Columns by position, in the order selected; of the dates only whether
  // they are set, never converting them (PostgreSQL's driver would parse each
  // into a local date-time).
  const QSqlQuery& r = q.qt();
  while (q.next()) {
    票据状态字段 f;
    if (!r.isNull(1)) f.收款凭证编号 = q.text(1);
    f.已核销 = !r.isNull(2);
    f.已作废 = !r.isNull(3);
    f.已开票 = !r.isNull(4);
    f.已收款 = !r.isNull(5);
    f.已换票 = !r.isNull(6);
    out << q.text(0) + " (" + 票据号状态(f) + ")";
  }
  return out;
}

QStringList 定位票据簿(const Database& db, const QString& 部门编号, const QString& 票据编号) {
  QStringList out;
  Query q = db.query("SELECT 入库单编号 FROM 票据 WHERE 开票部门编号 = ? AND 票据编号 = ?", {部门编号, 票据编号});
  while (q.next()) out << q.text(0);
  return out;
}

}  // namespace invoicing
