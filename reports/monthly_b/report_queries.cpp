/*
 * Builds the SQL of the monthly report from the window's choices: a key list for the report's
 * lines, and receivable rows whose BZ names the line they belong to. Charge kind and grouping
 * select the statement, which comes back empty when the grouping it needs is not set. Values are
 * bound, not written into the text, so marks and values must grow in the same order. 检查选择 is
 * separate: the builders do not call it, and an empty list simply matches nothing.
 */
#include "reports/monthly_b/report_queries.h"

#include "common/session.h"
#include "toolkit/db/dialect.h"
#include "toolkit/ui/msgbox.h"

namespace reports::monthly_b {

namespace {

// Returns one question mark per value and appends the values to params, so calls must come in the
// order in which their marks stand in the finished SQL.
QString 占位(const QStringList& values, QVariantList& params) {
  QStringList marks;
  for (const QString& v : values) {
    marks << "?";
    params << v;
  }
  // An empty list becomes IN (NULL), which matches no row and is still valid SQL.
  return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(", ");
}

// Ids typed nowhere but still bound: whole numbers only.
QString 编号占位(const QStringList& ids, QVariantList& params) {
  // Text that is not a whole number is left out without a message: "12", "x", "7" gives two marks,
  // bound to 12 and 7.
  QStringList marks;
  for (const QString& v : ids) {
    bool ok = false;
    const qint64 id = v.toLongLong(&ok);
    if (!ok) continue;
    marks << "?";
    params << id;
  }
  return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(", ");
}

// A column that is not set joins as an empty text; in standard SQL one NULL operand would make the
// whole concatenated text NULL.
QString 空白(const QString& col) { return QString("COALESCE(%1, '')").arg(col); }
QString 有值(const QString& col) { return QString("(%1 IS NOT NULL AND %1 <> '')").arg(col); }
QString 文本(const QString& col) { return QString("CAST(%1 AS VARCHAR(30))").arg(col); }

QString 管理处文本(const Dialect& d, const QString& a) {
  return d.concat({"'['", 空白(a + ".GYD_DH"), "'] '", 空白(a + ".GYD_Name")});
}

QString 楼址(const Dialect& d) {
  QStringList parts;
  for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
    parts << 空白(QString("l.") + c);
  return d.concat(parts);
}

// Each part sorts by its length before its text, which puts plain numbers in counting order: "9"
// (length 1) comes before "10" (length 2), while as text it would follow.
QString 楼序(const Dialect& d) {
  QStringList parts;
  for (const char* c : {"地址1", "地址2", "地址3", "地址4"}) {
    const QString col = 空白(QString("l.") + c);
    parts << d.length(col) << col;
  }
  return parts.join(", ");
}

QString 车库文本(const Dialect& d) {
  return d.concat({"'['", 空白("k.管理处"), "'管理处] '", 空白("k.车库编号"), "' '", 空白("k.车库名")});
}

// A registration's text; a registration without a space shows "非固定" and
// its id padded to 30 characters, in the key list and in the rows alike.
// A part counts as missing when it is empty; with `nullOnly`, only when it
// is not set at all (an empty one then adds its blank or " |").
QString 登记文本(const Dialect& d, bool nullOnly = false) {
  // The pad is added behind the id and the result is cut at 30, so id 123 is followed by 27
  // blanks.
  const QString pad = QString(30, ' ');
  const auto given = [nullOnly](const QString& col) {
    return nullOnly ? QString("%1 IS NOT NULL").arg(col) : 有值(col);
  };
  return d.concat(
      {"'['", 空白("r.车库编号"), "'] '",
       QString("CASE WHEN %1 THEN r.车位编号 ELSE %2 END")
           .arg(
               given("r.车位编号"),
               d.concat({"'非固定'", QString("substr(%1, 1, 30)").arg(d.concat({文本("r.登记ID"), "'" + pad + "'"}))})),
       QString("CASE WHEN %1 THEN ' ' || r.地址 ELSE '' END").arg(given("r.地址")),
       QString("CASE WHEN %1 THEN ' ' || r.车主姓名 ELSE '' END").arg(given("r.车主姓名")),
       QString("CASE WHEN %1 THEN ' |' || r.牌照号 ELSE '' END").arg(given("r.牌照号"))});
}

// An owned space's text; an owner or plate counts as missing when it is
// empty, with `nullOnly` only when it is not set (an empty one then adds its
// blank or " |").
QString 产权人文本(const Dialect& d, bool nullOnly = false) {
  const auto given = [nullOnly](const QString& col) {
    return nullOnly ? QString("%1 IS NOT NULL").arg(col) : 有值(col);
  };
  return d.concat({"'['", 空白("c.车库编号"), "'] '", 空白("c.车位编号"),
                   QString("CASE WHEN %1 THEN ' ' || p.产权人 ELSE '' END").arg(given("p.产权人")),
                   QString("CASE WHEN %1 THEN ' |' || p.车牌号 ELSE '' END").arg(given("p.车牌号")), "' [产权人]'"});
}

const QString k应收列 =
    QStringLiteral("w.ZJ_CNY AS ZJ_CNY, w.ZJ_JE AS ZJ_JE, w.ZJ_SKRQ AS ZJ_SKRQ, w.ZJ_JZRQ AS ZJ_JZRQ, "
                   "w.ZJ_TZRQ AS ZJ_TZRQ, w.ZJ_TKRQ AS ZJ_TKRQ, w.ZJ_BDRQ AS ZJ_BDRQ, w.收入 AS 收入");

// One row per contract, holding its lowest unit id. Joining 合同单元信息 itself would repeat a
// receivable for every unit; a contract with units 12 and 15 is counted once, at unit 12 and that
// unit's building.
const QString k首单元 = QStringLiteral("(SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID)");

// With inner joins a receivable drops out when its contract, charge item, first unit or building
// is not found.
QString 合同行() {
  return "WYZJ w INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 INNER JOIN SetupSFXM f ON f.DH = w.ZJ_LX "
         "INNER JOIN " + k首单元 + " hu ON hu.合同ID = h.ID INNER JOIN 室表 s ON s.S_ID = hu.单元ID "
         "INNER JOIN 楼表 l ON l.L_ID = s.L_ID";
}

// Reaches the unit through the owner's record, so the alias h does not exist here and the 合同 kind
// of 明细列 cannot be combined with it.
QString 业主行() {
  return QStringLiteral(
      "WYZJ w INNER JOIN 业主表 z ON z.ZH_ID = w.Zh_ID INNER JOIN SetupSFXM f ON f.DH = w.ZJ_LX "
      "INNER JOIN 室表 s ON s.S_ID = z.S_ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID");
}

QString 登记行() {
  return QStringLiteral(
      "WYZJ w INNER JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID INNER JOIN SetupSFXM f ON f.DH = w.ZJ_LX");
}

// The unit's line key: the unit and the contract whose first unit it is.
QString 单元键(const Dialect& d) { return d.concat({文本("s.S_ID"), "'/'", 文本("h.ID")}); }

// What a detail list shows of a row besides the report columns: item,
// place text, area and the sort parts O1..O11, per kind of row.
enum class 行来源 { 合同, 业主, 登记, 产权 };

// The result continues k应收列, hence its leading comma. placeText serves the two parking kinds only;
// the other two build their place from the joined tables.
QString 明细列(const Dialect& d, 行来源 kind, const QString& placeText) {
  QString place, area;
  QStringList order;
  const auto 空 = [](const QString& c) { return 空白(c); };
  switch (kind) {
    case 行来源::合同:
    case 行来源::业主:
      if (kind == 行来源::合同) {
        place = d.concat({空("h.座落"), "' '", 空("h.对方单位")});
        // The area adds up all units of the contract, although its line stands at the first one:
        // units of 50 and 30 give 80. As a subquery it does not multiply the row.
        area = "(SELECT SUM(s2.建筑面积) FROM 合同单元信息 u2 INNER JOIN 室表 s2 ON s2.S_ID = u2.单元ID "
               "WHERE u2.合同ID = h.ID)";
      } else {
        place = d.concat({楼址(d), 空("s.室")});
        area = "s.建筑面积";
      }
      // Two texts, four parts with a length and a text each, and the unit id make 2 + 8 + 1 = 11
      // sort columns.
      order << 空("l.管理处") << 空("l.路");
      for (const char* c : {"l.弄", "l.支弄", "l.号", "s.室"}) order << d.length(空(c)) << 空(c);
      order << "s.S_ID";
      break;
    case 行来源::登记:
    case 行来源::产权: {
      const QString a = kind == 行来源::登记 ? "r" : "c";
      place = placeText;
      area = "NULL";
      // These three sort parts are filled up to eleven with constant zeros, so each kind of row
      // returns the same set of columns.
      order << 空(a + ".管理处") << 空(a + ".车库编号") << 空(a + ".车位编号");
      while (order.size() < 11) order << "0";
      break;
    }
  }
  QString cols = QString(", w.ZJ_ID AS ZJ_ID, w.ZJ_LX AS ZJ_LX, %1 AS XM, %2 AS 地址, %3 AS 面积").arg(空("f.XM"), place, area);
  for (int i = 0; i < order.size(); ++i) cols += QString(", %1 AS O%2").arg(order[i]).arg(i + 1);
  return cols;
}

报表月份 月份(const 报表选择& s) {
  // A run's month has passed 检查选择; a cell's list takes the month typed
  // since as it stands.
  return 报表月份::原样(s.统计年月);
}

// The order of a grouping's receivable rows: the order of its lines, so
// that the rows of one line come together. A text not set sorts as an empty
// one, first, on either engine; the keys come last, so that two lines of one
// address or name do not interleave.
QString 应收顺序(const Dialect& d, const 报表选择& s) {
  // The aliases named here must exist in the FROM text that 应收语句 builds for the same grouping, so
  // the two switches have to be changed together.
  if (s.种类 == 收费种类::日常) {
    if (!s.日常分组) return {};
    switch (*s.日常分组) {
      case 报表分组::管理处: return "COALESCE(l.管理处, '')";
      case 报表分组::性质: return "COALESCE(w.FWXZ_DH, '')";
      case 报表分组::项目: return "f.DH";
      case 报表分组::街坊: return "COALESCE(y.YWH_MC, ''), y.YWH_ID";
      case 报表分组::楼: return 楼序(d) + ", l.L_ID";
      case 报表分组::单元:
        return 楼序(d) + ", " + d.length(空白("s.室")) + ", " + 空白("s.室") + ", s.S_ID, h.ID";
    }
    return {};
  }
  if (!s.车位分组) return {};
  switch (*s.车位分组) {
    case 停车分组::管理处: return "g.GYD_DH";
    case 停车分组::车库: return "k.管理处, k.车库编号, k.ID";
    case 停车分组::车主: return "COALESCE(r.车库编号, ''), COALESCE(r.车位编号, ''), r.登记ID";
  }
  return {};
}

QString 产权人顺序(const 报表选择& s) {
  if (s.种类 != 收费种类::停车 || !s.车位分组) return {};
  switch (*s.车位分组) {
    case 停车分组::管理处: return "g.GYD_DH";
    case 停车分组::车库: return "k.管理处, k.车库编号, k.ID";
    case 停车分组::车主: return "COALESCE(c.车库编号, ''), COALESCE(c.车位编号, ''), p.ID";
  }
  return {};
}

// "… AND items AND [garages] AND months".
QString 尾条件(const Dialect& d, const 报表选择& s, const QString& garageColumn, QVariantList& params) {
  // The leading AND needs a WHERE condition before it, and the values bound here must follow those
  // of that condition.
  QString sql = QString(" AND f.DH IN (%1)").arg(占位(s.收费项目, params));
  if (!garageColumn.isEmpty()) sql += QString(" AND %1 IN (%2)").arg(garageColumn, 占位(s.车库, params));
  sql += " AND " + 月份条件(d, 月份(s), params);
  return sql;
}

}  // namespace

QString 登记行文本(const Dialect& d) {
  // The space number as it stands: an empty one adds nothing, and one that
  // is not set leaves the row without a text (the caller tells that apart).
  return d.concat({"'['", 空白("r.车库编号"), "'] '", 空白("r.车位编号"),
                   QString("CASE WHEN %1 THEN ' ' || r.地址 ELSE '' END").arg(有值("r.地址")),
                   QString("CASE WHEN %1 THEN ' ' || r.车主姓名 ELSE '' END").arg(有值("r.车主姓名")),
                   QString("CASE WHEN %1 THEN ' |' || r.牌照号 ELSE '' END").arg(有值("r.牌照号"))});
}
QString 产权人行文本(const Dialect& d) { return 产权人文本(d); }
QString 值占位(const QStringList& values, QVariantList& params) { return 占位(values, params); }

// Returns the first problem found, so at most one message results; nullopt means that the choices
// passed.
std::optional<选择问题> 检查选择(const 报表选择& s) {
  if (s.管理处.isEmpty()) return 选择问题{"请确定小区（项目）", vbInformation, {}};
  if (s.收费项目.isEmpty()) return 选择问题{"请选择收费项目!", vbInformation, "提示"};
  if (!报表月份::of(s.统计年月)) return 选择问题{"统计年月非法", vbOKOnly, 程序名()};
  // 楼室 holds building ids under 楼 and unit ids under 单元, so the same empty list needs a different
  // message in each case.
  if (s.种类 == 收费种类::日常 && s.日常分组 == 报表分组::楼 && s.楼室.isEmpty())
    return 选择问题{"请选择要统计的门牌号", vbOKOnly, 程序名()};
  if (s.种类 == 收费种类::日常 && s.日常分组 == 报表分组::单元 && s.楼室.isEmpty())
    return 选择问题{"请选择要统计的室号", vbOKOnly, 程序名()};
  if (s.种类 == 收费种类::停车 && s.车位分组 == 停车分组::车主 && s.车库.isEmpty())
    return 选择问题{"请选择车库", vbOKOnly, {}};
  return std::nullopt;
}

// Three daily groupings share one name, so the name alone does not tell 管理处, 性质 and 项目 apart.
// Without a grouping it is empty.
QString 分组名(const 报表选择& s) {
  if (s.种类 == 收费种类::日常) {
    if (!s.日常分组) return {};
    switch (*s.日常分组) {
      case 报表分组::管理处:
      case 报表分组::性质:
      case 报表分组::项目: return "按小区统计";
      case 报表分组::街坊: return "按街坊统计";
      case 报表分组::楼: return "按门牌统计";
      case 报表分组::单元: return "按室号统计";
    }
    return {};
  }
  if (!s.车位分组) return {};
  switch (*s.车位分组) {
    case 停车分组::管理处: return "按小区统计_车位";
    case 停车分组::车库: return "按车库_车位";
    case 停车分组::车主: return "按车主_车位";
  }
  return {};
}

// A receivable is selected when at least one of nine alternatives holds for its month ZJ_CNY or
// its dates, measured against m.Y01 and m.M. The outer brackets keep the ORs from loosening the
// conditions that callers join with AND.
QString 月份条件(const Dialect& d, const 报表月份& m, QVariantList& p) {
  const QString SK = d.month6("w.ZJ_SKRQ"), JZ = d.month6("w.ZJ_JZRQ"), TZ = d.month6("w.ZJ_TZRQ"),
                TK = d.month6("w.ZJ_TKRQ"), BD = d.month6("w.ZJ_BDRQ");
  const QStringList parts{
      "(w.ZJ_CNY >= ? AND w.ZJ_CNY <= ?)",
      QString("(w.ZJ_CNY > ? AND w.ZJ_SKRQ IS NOT NULL AND %1 <= ?)").arg(SK),
      QString("(w.ZJ_CNY <= ? AND (w.ZJ_SKRQ IS NULL OR %1 >= ?))").arg(SK),
      QString("(w.ZJ_TZRQ IS NOT NULL AND %1 >= ?)").arg(TZ),
      QString("(w.ZJ_TKRQ IS NOT NULL AND %1 >= ?)").arg(TK),
      QString("(w.ZJ_BDRQ IS NOT NULL AND %1 >= ? AND %1 <= ?)").arg(BD),
      QString("(w.ZJ_SKRQ IS NULL OR %1 >= ?)").arg(SK),
      QString("(w.ZJ_SKRQ IS NOT NULL AND w.ZJ_JZRQ IS NOT NULL AND w.ZJ_TZRQ IS NOT NULL AND "
              "(w.ZJ_TKRQ IS NULL OR %1 > ?) AND %2 >= w.ZJ_CNY)")
          .arg(TK, JZ),
      QString("(w.ZJ_JZRQ IS NOT NULL AND w.ZJ_TZRQ IS NOT NULL AND w.ZJ_TKRQ IS NULL AND %1 < w.ZJ_CNY)").arg(JZ),
  };
  // One value per question mark, in the order of the parts: 2, 2, 2, 1, 1, 2, 1, 1 and 0 marks
  // make 12 values. The second part takes M twice, the third Y01 twice. A part that is moved or
  // added needs its values moved or added here.
  p << m.Y01 << m.M << m.M << m.M << m.Y01 << m.Y01 << m.Y01 << m.Y01 << m.Y01 << m.M << m.Y01 << m.M;
  return "(" + parts.join(" OR ") + ")";
}

// Each list returns BZ as the line key, DZ as its text and 对方单位, which is filled for 单元 only. The
// keys have to be formed as in 应收语句, or rows would not match their lines. 登记仅缺值 affects the 车主
// list alone.
报表语句 键列表语句(const Dialect& d, const 报表选择& s, bool 登记仅缺值) {
  报表语句 st;
  QVariantList& p = st.params;
  if (s.种类 == 收费种类::日常) {
    if (!s.日常分组) return {};
    switch (*s.日常分组) {
      case 报表分组::管理处:
        st.sql = QString("SELECT g.GYD_DH AS BZ, %1 AS DZ, '' AS 对方单位 FROM 设置管理处 g WHERE g.GYD_DH IN (%2) "
                         "ORDER BY g.GYD_DH")
                     .arg(管理处文本(d, "g"), 占位(s.管理处, p));
        break;
      case 报表分组::性质:
        // Takes nothing from the selection: each entry of FWXZK gets a line, whatever offices are
        // chosen.
        st.sql = QString("SELECT x.FWXZ_DH AS BZ, %1 AS DZ, '' AS 对方单位 FROM FWXZK x ORDER BY x.FWXZ_DH")
                     .arg(d.concat({"'['", 空白("x.FWXZ_DH"), "'] '", 空白("x.FWXZ_XZ")}));
        break;
      case 报表分组::项目:
        st.sql = QString("SELECT DISTINCT f.DH AS BZ, %1 AS DZ, '' AS 对方单位 FROM SetupSFXM f WHERE f.DH IN (%2) "
                         "ORDER BY f.DH")
                     .arg(空白("f.XM"), 占位(s.收费项目, p));
        break;
      case 报表分组::街坊:
        st.sql = QString("SELECT y.YWH_ID AS BZ, %1 AS DZ, '' AS 对方单位 FROM YWH y WHERE y.GYD_DH IN (%2) "
                         "ORDER BY y.YWH_MC, y.YWH_ID")
                     .arg(空白("y.YWH_MC"), 占位(s.管理处, p));
        break;
      case 报表分组::楼:
        st.sql = QString("SELECT l.L_ID AS BZ, %1 AS DZ, '' AS 对方单位 FROM 楼表 l WHERE l.L_ID IN (%2) "
                         "ORDER BY %3, l.L_ID")
                     .arg(楼址(d), 编号占位(s.楼室, p), 楼序(d));
        break;
      case 报表分组::单元:
        // Only units that are the first of a contract appear. One that is first in two contracts
        // gives two lines: unit 12 with contracts 5 and 9 has the keys "12/5" and "12/9".
        st.sql = QString(
                     "SELECT %1 AS BZ, %2 AS DZ, %3 AS 对方单位 FROM 楼表 l INNER JOIN 室表 s ON s.L_ID = l.L_ID "
                     "INNER JOIN %4 hu ON hu.单元ID = s.S_ID INNER JOIN 合同信息 h ON h.ID = hu.合同ID "
                     "WHERE s.S_ID IN (%5) ORDER BY %6, %7, %8, h.ID")
                     .arg(单元键(d), d.concat({楼址(d), 空白("s.室"), 空白("s.字")}), "h.对方单位", k首单元,
                          编号占位(s.楼室, p), 楼序(d), d.length(空白("s.室")), 空白("s.室"));
        break;
    }
    return st;
  }
  if (!s.车位分组) return {};
  switch (*s.车位分组) {
    case 停车分组::管理处:
      st.sql = QString("SELECT g.GYD_DH AS BZ, %1 AS DZ, '' AS 对方单位 FROM 设置管理处 g WHERE g.GYD_DH IN (%2) "
                       "ORDER BY g.GYD_DH")
                   .arg(管理处文本(d, "g"), 占位(s.管理处, p));
      break;
    case 停车分组::车库:
      st.sql = QString("SELECT k.ID AS BZ, %1 AS DZ, '' AS 对方单位 FROM 车库名 k WHERE k.管理处 IN (%2) "
                       "ORDER BY k.管理处, k.车库编号, k.ID")
                   .arg(车库文本(d), 占位(s.管理处, p));
      break;
    case 停车分组::车主: {
      // In a garage a registration without a space number comes first, on
      // either engine; one with an empty number follows it.
      const QString offices = 占位(s.管理处, p);
      // The offices are bound in a statement of their own because C++ does not fix the order in
      // which arguments are evaluated. With both calls inside arg, the garages could be bound
      // first and the values would no longer match their marks.
      st.sql = QString(
                   "SELECT r.登记ID AS BZ, %1 AS DZ, '' AS 对方单位 FROM 车位申请登记表 r WHERE r.管理处 IN (%2) "
                   "AND r.车库编号 IN (%3) ORDER BY r.车库编号, CASE WHEN r.车位编号 IS NULL THEN 0 ELSE 1 END, "
                   "r.车位编号, r.登记ID")
                   .arg(登记文本(d, 登记仅缺值), offices, 占位(s.车库, p));
      break;
    }
  }
  return st;
}

// Returns the receivables themselves, not sums, each with the key and text of its line. With 明细
// the columns of 明细列 are added and the ORDER BY is left out; O1..O11 then carry the sort parts.
报表语句 应收语句(const Dialect& d, const 报表选择& s, bool 明细) {
  报表语句 st;
  QVariantList& p = st.params;
  const QString 合同列 = k应收列 + (明细 ? 明细列(d, 行来源::合同, {}) : QString());
  const QString 业主列 = k应收列 + (明细 ? 明细列(d, 行来源::业主, {}) : QString());
  const QString 登记列 = k应收列 + (明细 ? 明细列(d, 行来源::登记, 登记文本(d)) : QString());
  if (s.种类 == 收费种类::日常) {
    if (!s.日常分组) return {};
    switch (*s.日常分组) {
      case 报表分组::管理处:
        st.sql = QString("SELECT l.管理处 AS BZ, %1 AS DZ, %2 FROM %3 INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 "
                         "WHERE l.管理处 IN (%4)")
                     .arg(管理处文本(d, "g"), 合同列, 合同行(), 占位(s.管理处, p));
        break;
      case 报表分组::性质:
        // The code comes from the receivable, not from the unit, so the rows of one unit can fall
        // on different lines.
        st.sql = QString("SELECT w.FWXZ_DH AS BZ, %1 AS DZ, %2 FROM %3 INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 "
                         "INNER JOIN FWXZK x ON x.FWXZ_DH = w.FWXZ_DH WHERE l.管理处 IN (%4)")
                     .arg(d.concat({"'['", 空白("x.FWXZ_DH"), "'] '", 空白("x.FWXZ_XZ")}), 合同列, 合同行(),
                          占位(s.管理处, p));
        break;
      case 报表分组::项目:
        st.sql = QString("SELECT f.DH AS BZ, %1 AS DZ, %2 FROM %3 WHERE l.管理处 IN (%4)")
                     .arg(空白("f.XM"), 合同列, 合同行(), 占位(s.管理处, p));
        break;
      case 报表分组::街坊:
        // This grouping goes through the owner instead of the contract. A building linked to two
        // entries of YWH in YWH_FW returns its receivables twice, once under each.
        st.sql = QString("SELECT y.YWH_ID AS BZ, %1 AS DZ, %2 FROM %3 INNER JOIN 设置管理处 g ON g.GYD_DH = l.管理处 "
                         "INNER JOIN YWH_FW yf ON yf.L_ID = l.L_ID INNER JOIN YWH y ON y.YWH_ID = yf.YWH_ID "
                         "WHERE l.管理处 IN (%4)")
                     .arg(空白("y.YWH_MC"), 业主列, 业主行(), 占位(s.管理处, p));
        break;
      case 报表分组::楼:
        st.sql = QString("SELECT l.L_ID AS BZ, %1 AS DZ, %2 FROM %3 WHERE l.L_ID IN (%4)")
                     .arg(楼址(d), 合同列, 合同行(), 编号占位(s.楼室, p));
        break;
      case 报表分组::单元:
        st.sql = QString("SELECT %1 AS BZ, %2 AS DZ, %3 FROM %4 WHERE s.S_ID IN (%5)")
                     .arg(单元键(d), d.concat({楼址(d), 空白("s.室")}), 合同列, 合同行(), 编号占位(s.楼室, p));
        break;
    }
    st.sql += 尾条件(d, s, {}, p);
    if (!明细) st.sql += " ORDER BY " + 应收顺序(d, s);
    return st;
  }
  if (!s.车位分组) return {};
  QString garages;
  switch (*s.车位分组) {
    case 停车分组::管理处:
      // A garage is matched by number and office together, so equal garage numbers in two offices
      // stay apart.
      st.sql = QString("SELECT g.GYD_DH AS BZ, %1 AS DZ, %2 FROM %3 INNER JOIN 车库名 k ON k.车库编号 = r.车库编号 "
                       "AND k.管理处 = r.管理处 INNER JOIN 设置管理处 g ON g.GYD_DH = k.管理处 WHERE g.GYD_DH IN (%4)")
                   .arg(管理处文本(d, "g"), 登记列, 登记行(), 占位(s.管理处, p));
      break;
    case 停车分组::车库:
      st.sql = QString("SELECT k.ID AS BZ, %1 AS DZ, %2 FROM %3 INNER JOIN 车库名 k ON k.管理处 = r.管理处 "
                       "AND k.车库编号 = r.车库编号 WHERE k.管理处 IN (%4)")
                   .arg(车库文本(d), 登记列, 登记行(), 占位(s.管理处, p));
      break;
    case 停车分组::车主:
      // The row's text takes the space number as it stands: one not set
      // leaves the whole text unset.
      st.sql = QString("SELECT r.登记ID AS BZ, CASE WHEN r.车位编号 IS NULL THEN NULL ELSE %1 END AS DZ, %2 FROM %3 "
                       "WHERE r.管理处 IN (%4)")
                   .arg(登记行文本(d), 登记列, 登记行(), 占位(s.管理处, p));
      // Sets the garage filter for this grouping alone; the other two take in the garages of the
      // chosen offices whatever s.车库 holds.
      garages = "r.车库编号";
      break;
  }
  st.sql += 尾条件(d, s, garages, p);
  if (!明细) st.sql += " ORDER BY " + 应收顺序(d, s);
  return st;
}

// Gives the 街坊 receivables by building, with the building id as BZ and no line text. EXISTS tests
// for a link without joining it, so a building with two links still returns each receivable once.
// The rows come in no set order.
报表语句 街坊楼应收语句(const Dialect& d, const 报表选择& s) {
  报表语句 st;
  st.sql = QString("SELECT l.L_ID AS BZ, '' AS DZ, %1 FROM %2 WHERE l.管理处 IN (%3) AND EXISTS (SELECT 1 FROM YWH_FW yf "
                   "INNER JOIN YWH y ON y.YWH_ID = yf.YWH_ID WHERE yf.L_ID = l.L_ID)")
               .arg(k应收列, 业主行(), 占位(s.管理处, st.params));
  st.sql += 尾条件(d, s, {}, st.params);
  return st;
}

// Finds receivables through the owned space (CW_ID), where the parking statements of 应收语句 go
// through the registration (DJ_ID). 产权人仅缺值 changes the space text, which is used only by the 车主
// grouping and by detail lists.
报表语句 产权人语句(const Dialect& d, const 报表选择& s, bool 明细, bool 产权人仅缺值) {
  if (s.种类 != 收费种类::停车 || !s.车位分组) return {};
  报表语句 st;
  QVariantList& p = st.params;
  const QString spaceText = 产权人文本(d, 产权人仅缺值);
  const QString 列 = k应收列 + (明细 ? 明细列(d, 行来源::产权, spaceText) : QString());
  const QString from = QStringLiteral(
      "车库名 k INNER JOIN 车位说明表 c ON c.管理处 = k.管理处 AND c.车库编号 = k.车库编号 "
      "INNER JOIN 车位产权 p ON p.车位ID = c.ID INNER JOIN WYZJ w ON w.CW_ID = p.ID "
      "INNER JOIN SetupSFXM f ON f.DH = w.ZJ_LX");
  QString garages;
  switch (*s.车位分组) {
    case 停车分组::管理处:
      // BZ is the plain office number, as in the key list; only the text carries the mark [产权人],
      // so the key alone does not tell these rows from registration rows.
      st.sql = QString("SELECT g.GYD_DH AS BZ, %1 AS DZ, %2 FROM %3 INNER JOIN 设置管理处 g ON g.GYD_DH = k.管理处 "
                       "WHERE g.GYD_DH IN (%4)")
                   .arg(d.concat({管理处文本(d, "g"), "'[产权人]'"}), 列, from, 占位(s.管理处, p));
      break;
    case 停车分组::车库:
      st.sql = QString("SELECT k.ID AS BZ, %1 AS DZ, %2 FROM %3 WHERE k.管理处 IN (%4)")
                   .arg(d.concat({车库文本(d), "'[产权人]'"}), 列, from, 占位(s.管理处, p));
      break;
    case 停车分组::车主:
      // The prefix keeps ownership ids apart from registration ids: p.ID 5 and 登记ID 5 would
      // otherwise give one key for two different lines.
      st.sql = QString("SELECT %1 AS BZ, %2 AS DZ, %3 FROM %4 WHERE c.管理处 IN (%5)")
                   .arg(d.concat({"'" + k产权键前缀 + "'", 文本("p.ID")}), spaceText, 列, from,
                        占位(s.管理处, p));
      garages = "c.车库编号";
      break;
  }
  st.sql += 尾条件(d, s, garages, p);
  if (!明细) st.sql += " ORDER BY " + 产权人顺序(s);
  return st;
}

}  // namespace reports::monthly_b
