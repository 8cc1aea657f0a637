/*
 * Lists what stands behind one report cell by building a single statement from the charge kind,
 * the grouping, the line's key and the column, then reading its rows into lines and totals. The
 * values for the placeholders gather in one list, so each piece of SQL must be appended in the
 * same order as its values. Daily charges can then add opening items after the receivable rows,
 * under a key that 期初键 works out from the line keys of the run. The output is filled as rows
 * arrive, so a failure midway leaves the lines already read.
 */
#include "reports/monthly_b/drill_down.h"

#include "reports/monthly_b/report_run.h"
#include "toolkit/db/dialect.h"
#include "toolkit/db/database.h"

namespace reports::monthly_b {

// Keep these columns the same as the cases of 列条件: a column admitted here without a case there
// would run a statement that selects nothing.
bool 有明细(int c) {
  switch (c) {
    case 2: case 3: case 5: case 7: case 8: case 9: case 10: case 12: case 13:
    case 14: case 15: case 16: case 21: case 22: case 24: case 25: case 26: case 27:
      return true;
    default:
      return false;
  }
}

namespace {

// The order is that of 明细行::日期 and 单元格明细::日期合计, which are filled by the same index.
const char* const k日期列[5] = {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ", "ZJ_BDRQ", "ZJ_TKRQ"};

QString 日期文本(const Query& q, const char* field) {
  return q.isNull(field) ? QString() : q.date(field).toString("yyyy-MM-dd");
}

// The condition of a column on the rows of alias w: months compared as
// "YYYYMM" texts (a month of an empty date holds nothing), M and Y01 bound.
QString 列条件(const Dialect& d, int column, bool parking, const QString& M, const QString& Y01, QVariantList& p) {
  // Each case appends its values to p in the order of the question marks in the text it returns;
  // changing one without the other binds a month to the wrong comparison.
  const QString SK = d.month6("w.ZJ_SKRQ"), JZ = d.month6("w.ZJ_JZRQ"), TZ = d.month6("w.ZJ_TZRQ"),
                TK = d.month6("w.ZJ_TKRQ"), BD = d.month6("w.ZJ_BDRQ");
  // Paid in the month, or for daily charges also refunded in it.
  auto 本月收退 = [&] {
    // Adds its values at the moment it is called, so a case must push its own before calling it.
    // Parking takes one value, daily charges two.
    if (parking) {
      p << M;
      return SK + " = ?";
    }
    p << M << M;
    return "(" + SK + " = ? OR " + TK + " = ?)";
  };
  switch (column) {
    case 2: p << M; return "w.ZJ_CNY = ?";
    case 3: p << M; return BD + " = ?";
    case 5:
      // The four values serve the billing month, the correction, the payment and the adjustment,
      // in that order. For 202403, a row billed in 202311 without any dates is listed; the same
      // row paid in 202312 is not.
      p << Y01 << M << Y01 << Y01;
      return "w.ZJ_CNY < ? AND (w.ZJ_BDRQ IS NULL OR " + BD + " <= ?) AND (w.ZJ_SKRQ IS NULL OR " + SK +
             " >= ?) AND ((w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL) OR (w.ZJ_JZRQ IS NOT NULL AND w.ZJ_TZRQ IS NOT "
             "NULL AND " +
             TZ + " >= ?) OR (w.ZJ_JZRQ IS NOT NULL AND w.ZJ_CNY < " + JZ + "))";
    case 7: p << M; return "w.ZJ_CNY = ? AND " + 本月收退();
    case 8: p << Y01 << M; return "w.ZJ_CNY >= ? AND w.ZJ_CNY < ? AND " + 本月收退();
    case 9: p << Y01; return "w.ZJ_CNY < ? AND " + 本月收退();
    case 10: p << M; return "w.ZJ_CNY > ? AND " + 本月收退();
    case 12: p << M << M; return "w.ZJ_CNY = ? AND " + SK + " < ?";
    case 13: p << M << M; return "w.ZJ_CNY > ? AND " + SK + " <= ?";
    case 14:
      p << Y01 << M << M;
      // Parking also wants the payment to fall in the report year, hence a fourth value after the
      // three shared ones.
      if (parking) {
        p << Y01;
        return "w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? AND " + SK + " <= ? AND " + SK + " >= ?";
      }
      return "w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? AND " + SK + " <= ?";
    case 15: p << Y01 << Y01 << M; return "w.ZJ_CNY < ? AND " + SK + " >= ? AND " + SK + " <= ?";
    case 16: p << Y01 << M; return TK + " >= ? AND " + TK + " <= ?";
    // Unpaid rows need the IS NULL test, since comparing the month of a missing date is not true
    // in SQL and would drop them.
    case 21: p << Y01 << M << M; return "w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? AND (w.ZJ_SKRQ IS NULL OR " + SK + " > ?)";
    case 22: p << Y01 << M; return "w.ZJ_CNY < ? AND (w.ZJ_SKRQ IS NULL OR " + SK + " > ?)";
    case 24: p << Y01 << M; return SK + " >= ? AND " + SK + " <= ?";
    case 25:
      p << M << M << M;
      return SK + " <= ? AND (w.ZJ_TKRQ IS NULL OR " + TK +
             " > ?) AND w.ZJ_TZRQ IS NOT NULL AND w.ZJ_JZRQ IS NOT "
             "NULL AND " +
             TZ + " <= ? AND w.ZJ_CNY >= " + JZ;
    case 26: p << M << M; return "w.ZJ_CNY < ? AND " + SK + " = ?";
    case 27: p << M << M; return "w.ZJ_CNY = ? AND (w.ZJ_SKRQ IS NULL OR " + SK + " > ?)";
    default: return "1 = 0";
  }
}

}  // namespace

单元格明细 列出明细(const Database& db, const 明细选择& s, const QString& key, const QString& lineText,
                    const QString& openingKey, int column, 明细排序 order) {
  单元格明细 out;
  列出明细(db, s, key, lineText, openingKey, column, order, out);
  return out;
}

void 列出明细(const Database& db, const 明细选择& s, const QString& key, const QString& lineText,
              const QString& openingKey, int column, 明细排序 order, 单元格明细& out) {
  // Cleared before any check, so a column without a list, or a charge kind without its grouping,
  // leaves an empty result with 已打开 false rather than the previous cell's lines.
  out = 单元格明细{};
  if (!有明细(column)) return;
  const Dialect& d = db.dialect();
  const QString M = s.统计年月, Y01 = s.统计年月.left(4) + "01";
  const bool daily = s.种类 == 收费种类::日常;
  QVariantList p;
  QString sql;
  QString sort;
  const QString cols =
      "w.ZJ_ID AS ZJ_ID, w.ZJ_CNY AS ZJ_CNY, w.ZJ_JE AS ZJ_JE, w.ZJ_SKRQ AS ZJ_SKRQ, "
      "w.ZJ_JZRQ AS ZJ_JZRQ, w.ZJ_TZRQ AS ZJ_TZRQ, w.ZJ_TKRQ AS ZJ_TKRQ, w.ZJ_BDRQ AS ZJ_BDRQ, "
      "w.ZJ_LX AS ZJ_LX, f.XM AS XM";
  if (daily) {
    if (!s.日常分组) return;
    const bool committee = *s.日常分组 == 报表分组::街坊;
    // A contract's rows belong to its first unit; its area is that of all
    // its units, by committee that of the first unit.
    const QString area = committee ? "s.建筑面积"
                                   : "(SELECT SUM(s2.建筑面积) FROM 合同单元信息 u2 INNER JOIN 室表 s2 ON "
                                     "u2.单元ID = s2.S_ID WHERE u2.合同ID = h.ID)";
    // The subquery hu keeps one unit per contract, the one with the lowest id; joining all units
    // would repeat each charge once per unit. The charge item placeholders are the first in the
    // text, so their values must lead p.
    sql =
        "SELECT " + cols + ", " + d.concat({"COALESCE(h.座落, '')", "' '", "COALESCE(h.对方单位, '')"}) + " AS 地址, " +
        area +
        " AS 面积 FROM WYZJ w INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 INNER JOIN (SELECT 合同ID, MIN(单元ID) "
        "AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) hu ON hu.合同ID = h.ID INNER JOIN 室表 s ON s.S_ID = hu.单元ID "
        "INNER JOIN 楼表 l ON l.L_ID = s.L_ID" +
        (committee ? " INNER JOIN YWH_FW yf ON yf.L_ID = l.L_ID" : "") +
        " INNER JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE f.DH IN (" + 值占位(s.收费项目, p) + ")";
    switch (*s.日常分组) {
      case 报表分组::管理处:
        sql += " AND l.管理处 = ?";
        p << key;
        break;
      // Natures and charge items occur across offices, so these two groupings also filter by the
      // run's office list; the others filter by the key alone.
      case 报表分组::性质:
        sql += " AND l.管理处 IN (" + 值占位(s.管理处, p) + ") AND w.FWXZ_DH = ?";
        p << key;
        break;
      case 报表分组::项目:
        sql += " AND l.管理处 IN (" + 值占位(s.管理处, p) + ") AND f.DH = ?";
        p << key;
        break;
      case 报表分组::街坊:
        sql += " AND yf.YWH_ID = ?";
        p << key.toLongLong();
        break;
      case 报表分组::楼:
        sql += " AND l.L_ID = ?";
        p << key.toLongLong();
        break;
      case 报表分组::单元: {
        // A unit's line under one contract: that contract's rows.
        const int slash = key.indexOf('/');
        sql += " AND s.S_ID = ?";
        // The key "1207/88" selects unit 1207 under contract 88; "1207" selects the unit under any
        // contract.
        p << key.left(slash < 0 ? key.size() : slash).toLongLong();
        if (slash >= 0) {
          sql += " AND h.ID = ?";
          p << key.mid(slash + 1).toLongLong();
        }
        break;
      }
    }
    // Sorting by length before text puts number "2" ahead of "10", which plain text order would
    // not; COALESCE gives missing parts the length and place of an empty text.
    QStringList o{"l.管理处", "l.路"};
    for (const char* c : {"l.弄", "l.支弄", "l.号", "s.室"}) {
      const QString col = QString("COALESCE(%1, '')").arg(c);
      o << d.length(col) << col;
    }
    o << "s.S_ID";
    sort = o.join(", ");
  } else {
    if (!s.车位分组) return;
    // The mark in the line's text decides the route to the charges: owner lines go through the
    // ownership record (CW_ID), all others through the registration (DJ_ID).
    const bool owner = lineText.contains("[产权人]");
    const QString alias = owner ? "c" : "r";
    if (owner) {
      sql = "SELECT " + cols + ", " + 产权人行文本(d) +
            " AS 地址, NULL AS 面积, CASE WHEN c.车位编号 IS NULL THEN 1 ELSE 0 END AS 无文本 FROM 车库名 k INNER JOIN "
            "车位说明表 c ON c.管理处 = k.管理处 AND c.车库编号 = "
            "k.车库编号 INNER JOIN 车位产权 p ON p.车位ID = c.ID INNER JOIN WYZJ w ON w.CW_ID = p.ID "
            "INNER JOIN SetupSFXM f ON f.DH = w.ZJ_LX";
    } else {
      sql = "SELECT " + cols + ", " + 登记行文本(d) +
            " AS 地址, NULL AS 面积, CASE WHEN r.车位编号 IS NULL THEN 1 ELSE 0 END AS 无文本 FROM 车位申请登记表 r INNER JOIN WYZJ w ON w.DJ_ID = r.登记ID INNER JOIN 车库名 k "
            "ON k.管理处 = r.管理处 AND k.车库编号 = r.车库编号 INNER JOIN SetupSFXM f ON f.DH = w.ZJ_LX";
    }
    sql += " WHERE f.DH IN (" + 值占位(s.收费项目, p) + ")";
    switch (*s.车位分组) {
      case 停车分组::管理处:
        sql += " AND " + alias + ".管理处 = ?";
        p << key;
        break;
      case 停车分组::车库:
        // The garage of the first office ticked; with none ticked, any.
        if (!s.首选管理处.isEmpty()) {
          sql += " AND " + alias + ".管理处 = ? AND k.ID = ?";
          p << s.首选管理处 << key.toLongLong();
        }
        break;
      case 停车分组::车主:
        if (owner) {
          sql += " AND p.ID = ?";
          // An owner's key carries a prefix that must come off before the conversion to a number;
          // a registration key is the bare id.
          p << QString(key).remove(0, key.startsWith(k产权键前缀) ? k产权键前缀.size() : 0).toLongLong();
        } else {
          sql += " AND r.登记ID = ?";
          p << key.toLongLong();
        }
        break;
    }
    sort = QString("%1.管理处, %1.车库编号, COALESCE(%1.车位编号, '')").arg(alias);
  }
  // Comes last in the WHERE clause because the values of the scope and the key are already in p.
  sql += " AND " + 列条件(d, column, !daily, M, Y01, p);
  // The closing ZJ_ID settles ties, so rows alike in every other sort column keep the same order
  // from one listing to the next.
  sql +=
      " ORDER BY " + sort + (order == 明细排序::按年月 ? ", w.ZJ_CNY, w.ZJ_LX" : ", w.ZJ_LX, w.ZJ_CNY") + ", w.ZJ_ID";
  Query q = db.query(sql, p);
  // Set only once the query has returned, so a caller can tell a statement that failed to open
  // from one that failed while being read.
  out.已打开 = true;
  while (q.next()) {
    // A registration or space without number has no text: the list ends there.
    if (!daily && q.integer("无文本") != 0) throw 报表错误(QStringLiteral("车位编号为空，无法列出明细"));
    // Read before any total is touched, so a row refused here adds nothing to the sums of the
    // lines already listed.
    const 应收参数 r = 读取应收参数(q);
    明细行 l;
    l.地址 = q.text("地址");
    l.面积 = q.isNull("面积") ? QString() : q.money("面积").toString2();
    l.年月 = r.CNY;
    l.项目 = q.text("XM");
    l.金额 = r.ZJ_Je;
    for (int i = 0; i < 5; ++i) {
      l.日期[size_t(i)] = 日期文本(q, k日期列[i]);
      // A date's total sums amounts, not rows: 50 both paid and refunded adds 50 under 收款 and 50
      // under 退款.
      if (!l.日期[size_t(i)].isEmpty()) out.日期合计[size_t(i)] += r.ZJ_Je;
    }
    out.金额合计 += r.ZJ_Je;
    out.行.push_back(std::move(l));
  }
  // Taken before the opening items are appended, so it marks where they begin in 行.
  out.应收行数 = out.行.size();
  const bool opening = column == 5 || column == 9 || column == 15 || column == 24;
  if (daily && opening && !openingKey.isEmpty()) {
    报表范围 scope;
    scope.分组 = s.日常分组.value_or(报表分组::管理处);
    scope.管理处 = s.管理处;
    scope.收费项目 = s.收费项目;
    scope.楼室 = s.楼室;
    报表月份 month;
    month.M = M;
    month.Y = M.left(4);
    month.Y01 = Y01;
    // 期初详细 adds the listed amounts to 金额合计 itself; adding them again in the loop would count them
    // twice.
    for (const 期初明细& o : 期初详细(db, scope, month, openingKey, column, &out.金额合计)) {
      明细行 l;
      l.地址 = o.地址;
      l.年月 = QStringLiteral("期初");
      l.项目 = o.项目;
      l.金额 = o.金额;
      out.行.push_back(std::move(l));
    }
  }
}

QString 期初键(const 报表选择& run, const QStringList& keys, int line) {
  if (line < 0 || line >= keys.size()) return {};
  const QString& key = keys[line];
  // Only a run by unit keys its lines apart from the opening items; whether
  // opening items are listed at all goes by the charge kind at the click.
  if (run.种类 != 收费种类::日常 || run.日常分组 != 报表分组::单元) return key;
  const int slash = key.indexOf('/');
  if (slash < 0) return key;  // a unit's line of its own, appended by its opening items
  const QString unit = key.left(slash);
  // The slash in the comparison keeps unit 12 from matching a line such as "120/4".
  for (int i = 0; i < keys.size(); ++i)
    if (keys[i].startsWith(unit + "/")) return i == line ? unit : QString();
  return {};
}

}  // namespace reports::monthly_b
