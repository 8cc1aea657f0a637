#include "reports/collection/collected_money.h"

#include "common/authorised_offices.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports::collection {

namespace {

// Bound whole-day bounds: from the start day's midnight to the midnight after
// the end day (exclusive).
QVariantList 日界(const QDate& from, const QDate& to) {
  return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

const char* kReceiptRest =
    "k.摘要 AS 摘要, k.金额 AS 金额, "
    "CASE WHEN k.税额 IS NULL THEN k.金额 ELSE k.金额 - k.税额 END AS 收入, p.收款日期 AS 收款日期, "
    "p.收款人 AS 收款人, p.开票人 AS 开票人, p.开票日期 AS 开票日期, p.收款方式 AS 收款方式, p.备注 AS 备注, "
    "'' AS 月份, NULL AS 退款日期, '' AS 地址1, '' AS 字1, '' AS 地址2, '' AS 字2, '' AS 地址3, '' AS 字3, "
    "'' AS 地址4, '' AS 字4, '' AS 室, 0 AS 建筑面积, 1 AS 首, p.收款日期 AS 事件日期 ";

// The item's columns of a line (`item`: its code), and the join that gives
// them; empty when the lines are read without them.
struct 项目部分 {
  QString category, name, join;
};
项目部分 项目列(bool with, const QString& item) {
  if (!with) return {"''", "''", QString()};
  return {"s.收费类别", "s.XM", " LEFT JOIN SetupSFXM s ON s.DH = " + item};
}

QString 票据列(const 项目部分& i) {
  return "SELECT 0 AS 来源, k.ID AS 键, p.开票部门编号 AS 部门, p.管理处 AS 票据管理处, '' AS 管理处, "
         "p.入库单编号 AS 入库单编号, p.票据编号 AS 票据编号, p.付款人 AS 付款人, k.收费项目代号 AS 收费项目代号, "
         "k.项目 AS 项目, " +
         i.category + " AS 收费类别, " + i.name + " AS XM, " + kReceiptRest;
}

// The columns of a receivable row; `payer` and `office` name its place;
// `first` is 1 but on the repeated rows of a row listed under several
// offices (首: a sum of the rows with 首 = 1 takes each row once).
QString 应收列(int source, const QString& payer, const QString& office, bool building, const 项目部分& i,
             const QString& first = "1") {
  QString s = QString(
                  "SELECT %1 AS 来源, w.ZJ_ID AS 键, '' AS 部门, '' AS 票据管理处, %2 AS 管理处, "
                  "w.票据入库单编号 AS 入库单编号, w.发票号码 AS 票据编号, %3 AS 付款人, w.ZJ_LX AS 收费项目代号, "
                  "%4 AS 项目, %5 AS 收费类别, %4 AS XM, NULL AS 摘要, w.ZJ_JE AS 金额, "
                  "COALESCE(w.收入, w.ZJ_JE) AS 收入, w.ZJ_SKRQ AS 收款日期, w.收款人 AS 收款人, '' AS 开票人, "
                  "NULL AS 开票日期, w.收款方式 AS 收款方式, '' AS 备注, w.ZJ_CNY AS 月份, w.ZJ_TKRQ AS 退款日期, ")
                  .arg(source)
                  .arg(office, payer, i.name, i.category);
  if (building)
    s += "b.地址1 AS 地址1, b.字1 AS 字1, b.地址2 AS 地址2, b.字2 AS 字2, b.地址3 AS 地址3, b.字3 AS 字3, "
         "b.地址4 AS 地址4, b.字4 AS 字4, u.室 AS 室, u.建筑面积 AS 建筑面积, ";
  else
    s += "'' AS 地址1, '' AS 字1, '' AS 地址2, '' AS 字2, '' AS 地址3, '' AS 字3, '' AS 地址4, '' AS 字4, "
         "'' AS 室, 0 AS 建筑面积, ";
  return s + first + " AS 首, ";
}

// The three places of a receivable row, each with the row's own conditions
// (`where`, whose values are `params`) appended; `dateColumn` picks the rows
// of the period.
std::vector<实收语句> 应收部分(const Dialect& d, const QStringList& offices, const QString& dateColumn,
                               const QString& where, const QVariantList& params, const QDate& from, const QDate& to,
                               bool withItem, bool withSpaces, bool ownerRegistrations, bool allUnits = false) {
  std::vector<实收语句> out;
  const 项目部分 item = 项目列(withItem, "w.ZJ_LX");
  const QString event = "w." + dateColumn + " AS 事件日期 ";
  const QString column = "w." + dateColumn;
  const QVariantList days = 日界(from, to);
  // `byDate`: whether the period may lead into WYZJ (through the date's
  // index); else the rows are reached from the part's own payers.
  auto add = [&](const QString& sql, const 绑定条件& office, bool byDate) {
    const QString date = byDate ? column : d.noIndex(column);
    out.push_back({sql + " AND " + office.sql + " AND " + date + " >= ? AND " + date + " < ?" + where,
                   office.params + days + params});
  };
  if (allUnits) {
    // Each chosen office in which the contract has a unit, once, read from
    // the offices' buildings; 首 marks the row under the first of them (the
    // smallest code), so that a sum of the rows with 首 = 1 takes each row
    // once.
    const 绑定条件 chosen = 文本列表条件("ub.管理处", offices);
    const 绑定条件 firstChosen = 文本列表条件("bf.管理处", offices);
    QString sql = 应收列(1, "c.对方单位", "f.管理处", false, item, "CASE WHEN f.管理处 = f.首管理处 THEN 1 ELSE 0 END") +
                  event +
                  "FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
                  "INNER JOIN (SELECT cu.合同ID AS 合同ID, ub.管理处 AS 管理处, MIN(fu.首管理处) AS 首管理处 FROM 楼表 ub "
                  "INNER JOIN 室表 uu ON uu.L_ID = ub.L_ID INNER JOIN 合同单元信息 cu ON cu.单元ID = uu.S_ID "
                  "INNER JOIN (SELECT cf.合同ID AS 合同ID, MIN(bf.管理处) AS 首管理处 FROM 楼表 bf "
                  "INNER JOIN 室表 sf ON sf.L_ID = bf.L_ID INNER JOIN 合同单元信息 cf ON cf.单元ID = sf.S_ID WHERE " +
                  firstChosen.sql + " GROUP BY cf.合同ID) fu ON fu.合同ID = cu.合同ID WHERE " +
                  chosen.sql + " GROUP BY cu.合同ID, ub.管理处) f ON f.合同ID = c.ID" + item.join + " WHERE 1 = 1";
    const QString date = column;
    out.push_back({sql + " AND " + date + " >= ? AND " + date + " < ?" + where,
                   firstChosen.params + chosen.params + days + params});
    out.back().按管理处重复 = true;
  } else {
    add(应收列(1, "c.对方单位", "b.管理处", true, item) + event +
            "FROM WYZJ w INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
            "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
            "INNER JOIN 室表 u ON u.S_ID = f.单元ID INNER JOIN 楼表 b ON b.L_ID = u.L_ID" +
            item.join + " WHERE 1 = 1",
        文本列表条件("b.管理处", offices), true);
  }
  // The offices' registrations and spaces are few beside the receivable
  // rows: their rows are reached from them through the row's key. CROSS
  // JOIN keeps SQLite from walking every row paid in the period without
  // statistics; with them (DJ_ID and CW_ID are empty on almost every row, so
  // an equality on them looks unselective) the period's index would be
  // searched once per registration, which the period spelt past the index
  // prevents. The tests for an empty payer key are spelt past their indexes
  // too: SQLite keys an IS NULL on an index like an equality, and on a
  // million rows with statistics the DJ_ID index's NULL (nearly every row)
  // looked narrower than the space's own CW_ID, so each space read all of
  // them (13.8 s for 54 spaces). The payer's key is also said to be present:
  // PostgreSQL then reads only its index's filled entries, where it would
  // walk the whole index, empty entries and all, and filter them out.
  const QString noOwner = d.noIndex("w.ZH_ID") + " IS NULL";
  add(应收列(2, "r.车主姓名", "r.管理处", false, item) + event + "FROM 车位申请登记表 r CROSS JOIN WYZJ w" + item.join +
          " WHERE w.DJ_ID = r.登记ID AND " + d.noIndex("w.DJ_ID") + " IS NOT NULL AND COALESCE(w.合同编号, '') = ''" +
          (ownerRegistrations ? QString() : " AND " + noOwner),
      文本列表条件("r.管理处", offices), false);
  if (!withSpaces) return out;
  // A space's rows carry its ownership (车位产权.ID) in CW_ID.
  add(应收列(3, "o.产权人", "v.管理处", false, item) + event +
          "FROM 车位说明表 v INNER JOIN 车位产权 o ON o.车位ID = v.ID CROSS JOIN WYZJ w" + item.join +
          " WHERE w.CW_ID = o.ID AND " + d.noIndex("w.CW_ID") + " IS NOT NULL AND COALESCE(w.合同编号, '') = '' AND " +
          noOwner + " AND " + d.noIndex("w.DJ_ID") + " IS NULL",
      文本列表条件("v.管理处", offices), false);
  return out;
}

实收行 读行(const Query& q) {
  实收行 r;
  r.来源 = 实收来源(q.integer("来源"));
  r.键 = q.integer("键");
  r.部门 = q.text("部门");
  r.票据管理处 = q.text("票据管理处");
  r.管理处 = q.text("管理处");
  r.入库单编号 = q.text("入库单编号");
  r.票据编号 = q.text("票据编号");
  r.付款人 = q.text("付款人");
  r.收费项目代号 = q.text("收费项目代号");
  r.项目 = q.text("项目");
  r.收费类别 = q.text("收费类别");
  r.XM = q.text("XM");
  r.摘要为空 = q.isNull("摘要");
  r.摘要 = q.text("摘要");
  r.金额为空 = q.isNull("金额");
  r.金额 = q.money("金额");
  r.收入 = q.money("收入");
  r.收入为空 = q.isNull("收入");
  r.收款日期 = q.date("收款日期");
  r.收款时刻 = q.dateTime("收款日期");
  r.收款人 = q.text("收款人");
  r.开票人 = q.text("开票人");
  r.开票日期 = q.date("开票日期");
  r.收款方式 = q.text("收款方式");
  r.备注 = q.text("备注");
  r.月份 = q.text("月份");
  r.月份为空 = q.isNull("月份");
  r.退款日期 = q.date("退款日期");
  r.退款时刻 = q.dateTime("退款日期");
  QStringList parts;
  for (int i = 1; i <= 4; ++i) parts << q.text("地址" + QString::number(i)) << q.text("字" + QString::number(i));
  r.楼宇地址 = 楼宇地址文本(parts);
  r.室 = q.text("室");
  r.建筑面积 = q.value("建筑面积").toDouble();
  return r;
}

// The parts as one statement.
实收语句 合并(const std::vector<实收语句>& parts) {
  实收语句 out;
  for (const 实收语句& part : parts) {
    if (!out.sql.isEmpty()) out.sql += " UNION ALL ";
    out.sql += part.sql;
    out.params += part.params;
  }
  return out;
}

}  // namespace

QString 楼宇地址文本(const QStringList& parts) { return parts.join(QString()); }

std::vector<实收语句> 实收来源分句(const Dialect& d, const 实收条件& c) {
  std::vector<实收语句> out;
  if (c.含票据行) {
    const 绑定条件 dept = 文本列表条件("p.开票部门编号", c.部门), exchangeDept = 文本列表条件("开票部门编号", c.部门);
    const 绑定条件 method = 文本列表条件("p.收款方式", c.收款方式);
    // The item is tested past its index: with many departments listed,
    // SQLite without statistics would lead from the lines by their item
    // (every line of the estate) rather than from the departments' receipts
    // of the period.
    const 绑定条件 item = 文本列表条件(d.noIndex("k.收费项目代号"), c.收费项目);
    实收语句 receipts;
    // The replacements named by exchanged receipts: few rows, read once
    // from the departments' own receipts into a list each receipt is looked
    // up in (SQLite keys an IN list whatever its statistics; a LEFT JOIN to
    // them it scanned once per line without statistics). The number alone
    // is tried first; the department, number and book decide. None of the
    // listed values is empty, so a receipt without a number is kept. A
    // receipt given in exchange is blank spelt as missing or of no length:
    // PostgreSQL estimates that from the column's statistics, where a
    // COALESCE it guesses at a few rows in a thousand, and then sorts the
    // period's lines to group them instead of hashing them.
    const QString exchanged = "FROM 票据 WHERE " + exchangeDept.sql +
                              " AND 内换日期 IS NOT NULL AND COALESCE(内换票据编号, '') <> ''";
    const 项目部分 lineItem = 项目列(c.含项目, "k.收费项目代号");
    receipts.sql = 票据列(lineItem) + "FROM 票据 p INNER JOIN 票据开票数据 k ON k.票据ID = p.ID" + lineItem.join +
                   " WHERE " + dept.sql +
                   " AND p.收款日期 >= ? AND p.收款日期 < ? AND p.退票日期 IS NULL AND p.作废日期 IS NULL "
                   "AND (p.被换票票据编号 IS NULL OR length(p.被换票票据编号) = 0) "
                   "AND NOT (COALESCE(p.票据编号, '') IN (SELECT 内换票据编号 " +
                   exchanged +
                   ") "
                   "AND (p.开票部门编号, COALESCE(p.票据编号, ''), COALESCE(p.入库单编号, '')) IN "
                   "(SELECT 开票部门编号, 内换票据编号, COALESCE(对应调换票据入库单, '') " +
                   exchanged +
                   ")) "
                   "AND " +
                   method.sql + " AND " + item.sql;
    receipts.params = dept.params + 日界(c.起始, c.终止) + exchangeDept.params + exchangeDept.params + method.params +
                      item.params;
    if (!c.收款人.isEmpty()) {
      receipts.sql += " AND p.收款人 = ?";
      receipts.params << c.收款人;
    }
    out.push_back(receipts);
  }
  if (c.含应收行) {
    const 绑定条件 method = 文本列表条件("w.收款方式", c.收款方式);
    const 绑定条件 item = 文本列表条件("w.ZJ_LX", c.收费项目);
    // Blank spelt as missing or of no length: PostgreSQL estimates that from
    // the columns' statistics (a COALESCE it can only guess), and SQLite
    // does not try the receipt index for it.
    QString where = " AND (w.票据入库单编号 IS NULL OR length(w.票据入库单编号) = 0) AND "
                    "(w.发票号码 IS NULL OR length(w.发票号码) = 0) AND " + method.sql + " AND " + item.sql;
    QVariantList params = method.params + item.params;
    if (!c.收款人.isEmpty()) {
      where += " AND w.收款人 = ?";
      params << c.收款人;
    }
    for (const 实收语句& part :
         应收部分(d, c.管理处, "ZJ_SKRQ", where, params, c.起始, c.终止, c.含项目, c.含车位, c.登记含业主行,
                  c.合同经全部单元))
      out.push_back(part);
  }
  if (out.empty())
    out.push_back(
        {票据列(项目列(true, "k.收费项目代号")) + "FROM 票据 p, 票据开票数据 k, SetupSFXM s WHERE 1 = 0", {}});
  return out;
}

实收语句 实收来源语句(const Dialect& d, const 实收条件& c) { return 合并(实收来源分句(d, c)); }

std::vector<实收行> 读取实收明细(const Database& db, const 实收条件& c) {
  const 实收语句 s = 实收来源语句(db.dialect(), c);
  Query q = db.query("SELECT * FROM (" + s.sql + ") m ORDER BY 来源, 键", s.params);
  std::vector<实收行> rows;
  while (q.next()) rows.push_back(读行(q));
  return rows;
}

std::vector<实收行> 读取退款明细(const Database& db, const QDate& 起始, const QDate& 终止, const QStringList& 收费项目,
                           const QStringList& 管理处, std::vector<QDateTime>* 退款日期) {
  const 绑定条件 item = 文本列表条件("w.ZJ_LX", 收费项目);
  const 实收语句 s =
      合并(应收部分(db.dialect(), 管理处, "ZJ_TKRQ", " AND " + item.sql, item.params, 起始, 终止, true, false, true));
  Query q = db.query("SELECT * FROM (" + s.sql + ") m ORDER BY 来源, 键", s.params);
  std::vector<实收行> rows;
  while (q.next()) {
    rows.push_back(读行(q));
    if (退款日期) 退款日期->push_back(q.dateTime("事件日期"));
  }
  return rows;
}

QString 管理处部门(const Database& db, const QString& 管理处) {
  return 管理处部门代号(db, 管理处).trimmed();
}

}  // namespace reports::collection
