/*
 * Builds one SELECT per department from the caller's conditions and passes its rows on, the
 * department itself first and then those found in 票据共用设置. Both forms of 读取押金票据簿 run the same path;
 * the vector form only collects what the callback form hands out. 列表代码 turns a list entry back
 * into the book number that 读取空白票据号 takes.
 */
#include "collection/deposit_receipt_books.h"

#include <QStringList>

#include "toolkit/db/database.h"

namespace collection {

namespace {

std::vector<票据簿> 部门票据簿(const Database& db, const QString& 部门, const 票据簿条件& c) {
  QString sql =
      QString(c.每次领用一项 ? "SELECT " : "SELECT DISTINCT ") + "Q.入库单编号, T.票据类型 FROM 票据领用记录 R "
      "JOIN 票据领用清单 Q ON R.票据领用记录编号 = Q.领用记录编号 "
      "JOIN 票据入库单 B ON B.入库单编号 = Q.入库单编号 "
      "JOIN 票据类型 T ON B.票据类型编号 = T.票据类型代号 "
      "WHERE Q.核销日期 IS NULL AND Q.归还日期 IS NULL AND T.定额 = 0 AND R.领用部门代号 = ?";
  // Each condition adds its placeholder and its value together: `p` must keep the order of the
  // question marks in `sql`.
  QVariantList p{部门};
  if (!c.类型代号.isEmpty()) {
    sql += " AND T.票据类型代号 = ?";
    p << c.类型代号;
  }
  if (!c.类别.isEmpty()) {
    sql += " AND T.类别 = ?";
    p << c.类别;
  }
  // A book whose 税控 is NULL counts as not tax-control, so false matches both 0 and NULL.
  if (c.税控) sql += *c.税控 ? " AND B.税控 = 1" : " AND (B.税控 = 0 OR B.税控 IS NULL)";
  if (c.打印字段齐全) sql += " AND T.摘要 = 1 AND T.项目 = 1 AND T.单价 = 1 AND T.数量 = 1";
  if (c.须有空白票据)
    sql += " AND EXISTS (SELECT 1 FROM 票据 P WHERE P.入库单编号 = Q.入库单编号 AND P.开票部门编号 IS NULL "
           "AND P.开票日期 IS NULL AND P.作废日期 IS NULL)";
  sql += " ORDER BY Q.入库单编号";
  std::vector<票据簿> out;
  Query q = db.query(sql, p);
  while (q.next()) out.push_back({q.text("入库单编号"), q.text("票据类型")});
  return out;
}

}  // namespace

void 读取押金票据簿(const Database& db, const QString& 部门, const 票据簿条件& 条件,
                    const std::function<void(const 票据簿&)>& 加入) {
  // Each department's books are added as its statement gives them; a book
  // that two of the departments hold is listed under each.
  auto add = [&](const std::vector<票据簿>& books) {
    for (const 票据簿& b : books) 加入(b);
  };
  add(部门票据簿(db, 部门, 条件));
  Query s = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID", {部门});
  // The department list is read to its end before their books are queried. Sharing is followed one
  // step only.
  QStringList shared;
  while (s.next()) shared << s.text("领用部门编号").trimmed();
  for (const QString& d : shared) add(部门票据簿(db, d, 条件));
}

std::vector<票据簿> 读取押金票据簿(const Database& db, const QString& 部门, const 票据簿条件& 条件) {
  std::vector<票据簿> out;
  读取押金票据簿(db, 部门, 条件, [&](const 票据簿& b) { out.push_back(b); });
  return out;
}

std::vector<std::pair<QString, qint64>> 读取空白票据号(const Database& db, const QString& 入库单编号) {
  std::vector<std::pair<QString, qint64>> out;
  Query q = db.query(
      "SELECT ID, 票据编号 FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL ORDER BY 票据编号",
      {入库单编号});
  while (q.next()) out.emplace_back(q.text("票据编号"), q.integer("ID"));
  return out;
}

// The entry "A01 收据" gives "A01"; a book number that held a blank would come back cut short.
QString 列表代码(const QString& entry) {
  const qsizetype blank = entry.indexOf(' ');
  return blank < 0 ? entry : entry.left(blank);
}

}  // namespace collection
