#include "owners/owner_holdings.h"

#include "property/unit_records.h"

namespace owners {

namespace {

QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(); }
// A cell of the owner list as it stands: an empty cell is empty text.
QVariant asText(const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); }

QString 地址(const Dialect& d) {
  QStringList parts;
  for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
    parts << "COALESCE(l." + QString::fromUtf8(c) + ", '')";
  return d.concat(parts);
}

产业行 fromQuery(const Query& q) {
  产业行 r;
  r.ID = q.integer("ID");
  r.S_ID = q.integer("S_ID");
  r.面积 = q.money("面积");
  r.有面积 = !q.isNull("面积");
  r.购买日期 = q.date("购买日期");
  r.起始分摊日期 = q.date("起始分摊日期");
  r.转让日期 = q.date("转让日期");
  r.停止分摊日期 = q.date("停止分摊日期");
  r.起始日期 = q.date("起始日期");
  r.中止日期 = q.date("中止日期");
  return r;
}

const char* kDates = "h.ID, h.S_ID, h.面积, h.购买日期, h.起始分摊日期, h.转让日期, h.停止分摊日期, h.起始日期, h.中止日期";

// Writers of holdings and owner accounts one after another for the rest of
// the transaction (SQLite: the write lock BEGIN IMMEDIATE took).
void 锁定业主表(const Database& db) {
  if (db.engine() == Engine::Postgres && db.inTransaction())
    db.exec("LOCK TABLE 业主表 IN SHARE ROW EXCLUSIVE MODE");
}

}  // namespace

std::vector<产业行> 读取业主产业(const Database& db, const QString& 业主编号) {
  const Dialect& d = db.dialect();
  Query q = db.query(QString("SELECT %1, s.室, %2 AS DZ, z.ZH_ID FROM 业主产业 h "
                             "INNER JOIN 室表 s ON s.S_ID = h.S_ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
                             "INNER JOIN 业主表 z ON z.S_ID = h.S_ID AND z.业主编号 = h.业主编号 "
                             "WHERE h.业主编号 = ? ORDER BY DZ, %3, s.室, h.ID, z.ZH_ID")
                         .arg(QString::fromUtf8(kDates), 地址(d), d.length("s.室")),
                     {业主编号});
  std::vector<产业行> rows;
  while (q.next()) {
    产业行 r = fromQuery(q);
    r.ZH_ID = q.integer("ZH_ID");
    r.楼 = q.text("DZ");
    r.室 = q.text("室");
    rows.push_back(r);
  }
  return rows;
}

std::optional<产业行> 读取产业(const Database& db, qint64 ID) {
  Query q = db.query(QString("SELECT %1 FROM 业主产业 h WHERE h.ID = ?").arg(QString::fromUtf8(kDates)), {ID});
  if (!q.next()) return std::nullopt;
  return fromQuery(q);
}

bool 单元可出租(const Database& db, qint64 S_ID) {
  Query q = db.query("SELECT 状态 FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL ORDER BY 设置日期 DESC, ID DESC",
                     {S_ID});
  return q.next() && q.text("状态") == k可出租;
}

std::optional<QString> 单元目前产权人(const Database& db, qint64 S_ID) {
  Query q = db.query(
      "SELECT o.业主姓名 FROM 业主产业 h LEFT JOIN 业主信息 o ON o.业主编号 = h.业主编号 "
      "WHERE h.S_ID = ? AND h.中止日期 IS NULL ORDER BY h.ID",
      {S_ID});
  if (!q.next()) return std::nullopt;
  return q.text("业主姓名");
}

Money 单元建筑面积(const Database& db, qint64 S_ID) {
  const QVariant v = db.scalar("SELECT 建筑面积 FROM 室表 WHERE S_ID = ?", {S_ID});
  return v.isValid() && !v.isNull() ? Money::fromVariant(v) : Money();
}

QString 单元当日租户(const Database& db, qint64 S_ID, const QDate& 日) {
  const Dialect& d = db.dialect();
  const QString day = 日.toString("yyyyMMdd");
  Query q = db.query("SELECT k.客户名称 FROM 合同单元信息 u INNER JOIN 合同信息 c ON c.ID = u.合同ID "
                     "INNER JOIN 客户信息 k ON k.客户编号 = c.客户编号 WHERE u.单元ID = ? AND " +
                         d.date112("u.起始日期") + " <= ? AND (u.终止日期 IS NULL OR " + d.date112("u.终止日期") +
                         " > ?) ORDER BY u.ID",
                     {S_ID, day, day});
  return q.next() ? q.text("客户名称") : QString();
}

产业保存结果 保存产业(const Database& db, const 产业输入& in, const QDate& 今天) {
  产业保存结果 r;
  const bool 新增 = in.ID == 0;
  Transaction tx(db);
  锁定业主表(db);

  // The letting status: a new holding always sets it; a change only when
  // the unit is being withdrawn from letting.
  bool 写状态 = false;
  if (新增 || (in.原可出租 && !in.可出租)) {
    r.租户 = 单元当日租户(db, in.S_ID, 今天);
    if (r.租户.isEmpty())
      写状态 = true;
    else if (!新增) {
      r.状态 = 产业保存状态::有租户;
      return r;
    }
  }

  const QVariantList dates{dateOrNull(in.购买日期), dateOrNull(in.起始分摊日期), dateOrNull(in.转让日期),
                           dateOrNull(in.停止分摊日期), dateOrNull(in.起始日期), dateOrNull(in.中止日期)};
  if (新增) {
    Query acc = db.query("SELECT 姓名 FROM 业主表 WHERE S_ID = ? AND 说明 = ? ORDER BY ZH_ID", {in.S_ID, k新进户});
    if (acc.next()) {
      r.状态 = 产业保存状态::已有业主;
      r.原业主 = acc.text("姓名");
      return r;
    }
    if (const std::optional<QString> holder = 单元目前产权人(db, in.S_ID)) {
      r.状态 = 产业保存状态::已有产权人;
      r.原业主 = *holder;
      return r;
    }
    QVariantList p{in.S_ID, in.业主编号, in.面积.toVariant()};
    p += dates;
    r.ID = db.insert(
        "INSERT INTO 业主产业 (S_ID, 业主编号, 面积, 购买日期, 起始分摊日期, 转让日期, 停止分摊日期, 起始日期, 中止日期) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        p);
    r.ZH_ID = db.insert(
        "INSERT INTO 业主表 (S_ID, 姓名, 进户日期, 开始收费日期, 联系方式, 业主编号, 说明) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {in.S_ID, asText(in.业主姓名), dateOrNull(in.购买日期), dateOrNull(in.起始日期), asText(in.联系人), in.业主编号,
         k新进户},
        "ZH_ID");
  } else {
    QVariantList p = dates;
    p << in.ID;
    if (db.exec("UPDATE 业主产业 SET 购买日期 = ?, 起始分摊日期 = ?, 转让日期 = ?, 停止分摊日期 = ?, 起始日期 = ?, "
                "中止日期 = ? WHERE ID = ?",
                p) == 0) {
      r.状态 = 产业保存状态::未找到;
      return r;
    }
    if (in.转让日期.isValid())
      db.exec("UPDATE 业主表 SET 迁出注记日期 = ?, 说明 = ? WHERE ZH_ID = ?",
              {dbvalue::stored(in.转让日期), k迁出, in.ZH_ID});
    r.ID = in.ID;
    r.ZH_ID = in.ZH_ID;
  }
  if (写状态) {
    db.exec("UPDATE 单元出租状态 SET 终止日期 = ? WHERE 单元ID = ? AND 终止日期 IS NULL", {dbvalue::stored(今天), in.S_ID});
    property::新增状态记录(db, in.S_ID, in.可出租 ? k可出租 : k业主自用, 今天, QDate());
    r.状态已切换 = true;
  }
  tx.commit();
  return r;
}

}  // namespace owners
