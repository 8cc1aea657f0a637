/*
 * Sums receivable rows by billing month and the months of their five dates, and derives each
 * month's owner opening balances. The receivable readings all end in 分组读取, which takes a source
 * naming the rows as w and a bound condition, so WYZJ and a work table are summed by the same
 * statement. A work table has to be filled before 读取工作表 reads it, on the same connection, because
 * it is temporary. 业主期初数字 stands apart and works from WYZQ and WYSZ.
 */
#include "reports/monthly/monthly_source.h"

#include <map>

#include "reports/report_common.h"
#include "toolkit/db/database.h"

namespace reports::monthly {

namespace {

// The rows of `from` (which names WYZJ as w) that satisfy `where`, grouped by
// billing month and the months of the five dates.
std::vector<应收分组> 分组读取(const Database& db, const QString& from, const 绑定条件& where) {
  const Dialect& d = db.dialect();
  // GROUP BY counts select columns by position, so a column added before the sum shifts these
  // numbers. Receipts on the 5th and the 20th of one month share a group when the other five
  // columns agree.
  const QString sql = "SELECT w.ZJ_CNY AS cny, " + d.month6("w.ZJ_SKRQ") + " AS p, " + d.month6("w.ZJ_BDRQ") +
                      " AS d, " + d.month6("w.ZJ_JZRQ") + " AS s, " + d.month6("w.ZJ_TZRQ") + " AS a, " +
                      d.month6("w.ZJ_TKRQ") + " AS r, " + 精确合计(db, "w.ZJ_JE") + " AS je FROM " + from +
                      " WHERE " + where.sql + " GROUP BY 1, 2, 3, 4, 5, 6";
  std::vector<应收分组> groups;
  Query q = db.query(sql, where.params);
  while (q.next()) {
    应收分组 g;
    g.ZJ_CNY = q.text("cny");
    g.无计费月 = q.isNull("cny");
    g.收款月 = q.text("p");
    g.补打月 = q.text("d");
    g.结账月 = q.text("s");
    g.调整月 = q.text("a");
    g.退款月 = q.text("r");
    g.金额 = 合计值(db, q, "je");
    groups.push_back(g);
  }
  return groups;
}

// Parts are joined without brackets, so each must be non-empty and hold no bare OR. Parameters
// follow the order of the parts, which keeps them matched to their question marks.
绑定条件 并且(std::initializer_list<绑定条件> parts) {
  绑定条件 all;
  for (const 绑定条件& p : parts) {
    if (!all.sql.isEmpty()) all.sql += " AND ";
    all.sql += p.sql;
    all.params += p.params;
  }
  return all;
}

QStringList 去重(QStringList list) {
  list.removeDuplicates();
  return list;
}

// The unit condition of an owner scope, on 室表 as u.
绑定条件 单元条件(const 单元统计范围& scope) {
  if (scope.全部单元) return {"u.L_ID = ?", {scope.楼}};
  QStringList ids;
  for (qint64 id : scope.单元) ids << QString::number(id);
  return 编号列表条件("u.S_ID", 去重(ids));
}

}  // namespace

namespace {

// The receivable rows in reach of an office or a building: through their
// contract's unit with the smallest id.
const char* const k首单元来源 =
    "WYZJ w "
    "INNER JOIN 合同信息 c ON c.合同编号 = w.合同编号 "
    "INNER JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = c.ID "
    "INNER JOIN 室表 u ON u.S_ID = f.单元ID "
    "INNER JOIN 楼表 l ON l.L_ID = u.L_ID "
    "INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处";

绑定条件 楼宇条件(const 月报范围& scope) {
  QStringList ids;
  for (qint64 id : scope.楼) ids << QString::number(id);
  return 编号列表条件("l.L_ID", 去重(ids));
}

// Serves twice, prefixed with "w." for the SELECT and as it stands for the INSERT, so both keep
// one column order. The split needs exactly a comma and one space between names.
const char* const k工作表列 = "ZJ_je, ZJ_CNY, ZJ_skrq, ZJ_Jzrq, ZJ_Tzrq, ZJ_Tkrq, ZJ_Bdrq";

}  // namespace

std::vector<应收分组> 读取应收分组(const Database& db, const 月报范围& scope) {
  const 绑定条件 place = scope.按楼 ? 楼宇条件(scope) : 文本列表条件("l.管理处", 去重(scope.管理处));
  return 分组读取(db, k首单元来源, 并且({文本列表条件("w.ZJ_LX", 去重(scope.收费项目)), place}));
}

void 建立工作表(const Database& db, const QString& name, const 月报范围& scope) {
  QStringList columns;
  for (const QString& c : QString(k工作表列).split(", ")) columns << "w." + c;
  const QString select = "SELECT " + columns.join(", ") + " FROM ";
  // The columns take WYZJ's types; the rows go in by bound statements.
  db.exec("CREATE TEMP TABLE " + name + " AS " + select + "WYZJ w WHERE 1 = 0");
  const 绑定条件 items = 文本列表条件("w.ZJ_LX", 去重(scope.收费项目));
  // Nothing checks for rows already copied, so the conditions of successive calls must not
  // overlap.
  auto append = [&](const 绑定条件& place) {
    const 绑定条件 where = 并且({items, place});
    db.exec("INSERT INTO " + name + " (" + k工作表列 + ") " + select + k首单元来源 + " WHERE " + where.sql,
            where.params);
  };
  if (scope.按楼) {
    append(楼宇条件(scope));
    return;
  }
  // Repeats must go here: an office listed twice would have its rows inserted twice and its sums
  // doubled.
  for (const QString& office : 去重(scope.管理处)) append(文本列表条件("l.管理处", {office}));
}

std::vector<应收分组> 读取工作表(const Database& db, const QString& name) {
  // The alias w lets the work table stand in for WYZJ. The scope was applied at filling, so the
  // condition only completes the WHERE.
  return 分组读取(db, name + " w", {"1 = 1", {}});
}

void 删除工作表(const Database& db, const QString& name) { db.exec("DROP TABLE IF EXISTS " + name); }

namespace {
const char* const k业主来源 = "WYZJ w INNER JOIN 业主表 o ON o.ZH_ID = w.ZH_ID INNER JOIN 室表 u ON u.S_ID = o.S_ID";

// Shared by the direct reading and the work table, so both select the same rows.
绑定条件 业主应收条件(const 单元统计范围& scope) {
  return 并且({文本列表条件("w.ZJ_LX", 去重(scope.收费项目)), 单元条件(scope),
               文本列表条件("w.FWXZ_DH", 去重(scope.房屋性质))});
}
}  // namespace

std::vector<应收分组> 读取业主应收分组(const Database& db, const 单元统计范围& scope) {
  return 分组读取(db, k业主来源, 业主应收条件(scope));
}

void 建立业主工作表(const Database& db, const QString& name, const 单元统计范围& scope) {
  QStringList columns;
  for (const QString& c : QString(k工作表列).split(", ")) columns << "w." + c;
  const QString select = "SELECT " + columns.join(", ") + " FROM ";
  db.exec("CREATE TEMP TABLE " + name + " AS " + select + "WYZJ w WHERE 1 = 0");
  const 绑定条件 where = 业主应收条件(scope);
  db.exec("INSERT INTO " + name + " (" + k工作表列 + ") " + select + k业主来源 + " WHERE " + where.sql, where.params);
}

// With 1000 opening, 200 received in 202401 and 300 in 202402, month 202402 gives 历年欠 800 and 收历年
// 300, and 202403 gives 500 and 0.
std::vector<月份数字> 业主期初数字(const Database& db, const 单元统计范围& scope, const std::vector<int>& months) {
  const 绑定条件 where = 并且({文本列表条件("q.QC_lx", 去重(scope.收费项目)), 单元条件(scope),
                               文本列表条件("q.FWXZ_dh", 去重(scope.房屋性质))});
  const QString from = " FROM WYZQ q INNER JOIN 业主表 o ON o.ZH_ID = q.ZH_ID INNER JOIN 室表 u ON u.S_ID = o.S_ID";
  Money opening;
  {
    // Summed without WYSZ, since that join would repeat an opening item for each of its receipts.
    Query q = db.query("SELECT " + 精确合计(db, "q.QC_yszj") + " AS hj" + from + " WHERE " + where.sql, where.params);
    if (q.next()) opening = 合计值(db, q, "hj");
  }
  // What was received, by month of receipt; a receipt without date belongs
  // to no month.
  std::map<int, Money> received;
  {
    Query q = db.query("SELECT " + db.dialect().month6("s.SZ_szrq") + " AS m, " + 精确合计(db, "s.SZ_je") +
                           " AS hj" + from + " INNER JOIN WYSZ s ON s.QC_ID = q.QC_ID WHERE " + where.sql +
                           " AND s.SZ_szrq IS NOT NULL GROUP BY 1",
                       where.params);
    while (q.next()) received[q.text("m").toInt()] += 合计值(db, q, "hj");
  }
  std::vector<月份数字> out;
  for (int M : months) {
    Money before;
    // The map is sorted by month, so the loop can stop at the first one not before M. It restarts
    // for each month, so `months` may come in any order.
    for (auto it = received.begin(); it != received.end() && it->first < M; ++it) before += it->second;
    月份数字 f{};
    // Only the result is rounded; the sums behind it stay exact.
    f[历年欠] = (opening - before).rounded(2);
    const auto in = received.find(M);
    f[收历年] = (in == received.end() ? Money() : in->second).rounded(2);
    out.push_back(f);
  }
  return out;
}

}  // namespace reports::monthly
