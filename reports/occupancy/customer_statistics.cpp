/*
 * Queries the customers of the ticked offices, as a list or summed by industry, and formats a
 * share as a percentage. Both queries drop repeated office codes, return an empty result when none
 * remain, and join the customers to a subquery H of live contracts. The office codes are bound
 * twice, first for H and then for the outer WHERE, in the order of their marks. The industry query
 * then merges groups in memory, so its row order comes from a map, not from the server.
 */
#include "reports/occupancy/customer_statistics.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "toolkit/db/database.h"
#include "toolkit/db/dialect.h"

namespace reports::occupancy {

namespace {

struct InList {
  QString marks;
  QVariantList values;
};

// One mark per office, with the values in the same order: two offices give "?, ?". An empty list
// would give IN (), so both queries return before they get here.
InList inList(const QStringList& offices) {
  InList l;
  QStringList marks;
  for (const QString& o : offices) {
    marks << "?";
    l.values << o;
  }
  l.marks = marks.join(", ");
  return l;
}

// The live contracts of the ticked offices.
QString liveContracts(const InList& in) {
  // The columns get names of their own, apart from those of 客户信息. Contracts without a customer
  // number are dropped, so a null 合同客户编号 after a LEFT JOIN means that no live contract matched.
  return "(SELECT 客户编号 AS 合同客户编号, 座落 AS 合同座落, 面积 AS 合同面积 FROM 合同信息 "
         "WHERE 区域代号 IN (" + in.marks + ") AND 合同中止日期 IS NULL AND 客户编号 IS NOT NULL) H";
}

// Orders empty values before all others on both engines.
QString nullsFirst(const QString& expr) { return "CASE WHEN " + expr + " IS NULL THEN 0 ELSE 1 END, " + expr; }

// The text without its trailing blanks (U+0020), as the server pads texts
// it compares.
QString 去尾部空格(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == QChar(' ')) --n;
  return text.left(n);
}

QStringList unique(const QStringList& offices) {
  QStringList codes = offices;
  codes.removeDuplicates();
  return codes;
}

}  // namespace

std::vector<QStringList> 查询客户信息(const Database& db, const QStringList& offices, 合同条件 which, 客户排序 order,
                                    bool withOfficeName) {
  std::vector<QStringList> rows;
  const QStringList codes = unique(offices);
  if (codes.isEmpty()) return rows;
  const InList in = inList(codes);
  const Dialect& dia = db.dialect();
  QVariantList params = in.values;  // the live contracts
  QString sql = "SELECT 设置管理处.GYD_Name, 客户信息.客户编号, 客户信息.客户名称, 客户信息.客户类别, 客户信息.行业, "
                "H.合同座落, H.合同面积, 客户信息.联系人, 客户信息.联系电话, 客户信息.注册地址, 客户信息.法人代表, "
                "客户信息.注册资金, 客户信息.主营范围, 客户信息.员工人数, 客户信息.备注 "
                "FROM 客户信息 INNER JOIN 设置管理处 ON 客户信息.区域 = 设置管理处.GYD_DH " +
                QString(which == 合同条件::在履行 ? "INNER" : "LEFT") + " JOIN " + liveContracts(in) +
                " ON H.合同客户编号 = 客户信息.客户编号 WHERE 客户信息.区域 IN (" + in.marks + ")";
  params += in.values;
  if (which == 合同条件::无在履行) {
    sql += " AND H.合同客户编号 IS NULL";
  }
  // Text keys sort by length before content, which puts "9" ahead of "10". Every case has to set
  // the key, or the ORDER BY below would hold an empty term.
  QString key;
  switch (order) {
    case 客户排序::客户编号: key = nullsFirst(dia.length("客户信息.客户编号")) + ", 客户信息.客户编号"; break;
    case 客户排序::客户名称: key = nullsFirst(dia.length("客户信息.客户名称")) + ", 客户信息.客户名称"; break;
    case 客户排序::所属行业: key = nullsFirst(dia.length("客户信息.行业")) + ", 客户信息.行业"; break;
    case 客户排序::租赁面积: key = nullsFirst("H.合同面积"); break;
    case 客户排序::坐落: key = nullsFirst("H.合同座落"); break;
    case 客户排序::公司人数: key = nullsFirst("客户信息.员工人数"); break;
  }
  sql += " ORDER BY " + dia.length("客户信息.区域") + ", 客户信息.区域, " + key + ", 客户信息.ID";
  Query q = db.query(sql, params);
  // This is the order of the grid's columns after the optional office name; the layouts in the
  // window rely on it.
  const char* fields[] = {"客户编号", "客户名称", "客户类别", "行业", "合同座落", "合同面积", "联系人", "联系电话",
                          "注册地址", "法人代表", "注册资金", "主营范围", "员工人数"};
  while (q.next()) {
    QStringList row;
    if (withOfficeName) row << q.text("GYD_Name");
    for (const char* f : fields) {
      if (q.isNull(f)) row << QString();
      else if (QString(f) == "合同面积") row << q.money(f).toPlainString();
      else row << q.text(f);
    }
    // The blank fills the 办公时间 column and keeps 备注 under its own heading.
    row << QString() << q.text("备注");
    rows.push_back(row);
  }
  return rows;
}

std::vector<行业统计行> 查询行业统计(const Database& db, const QStringList& offices, bool withoutContracts,
                                    bool byOffice) {
  std::vector<行业统计行> out;
  const QStringList codes = unique(offices);
  if (codes.isEmpty()) return out;
  const InList in = inList(codes);
  QVariantList params = in.values;
  params += in.values;
  const QString office = byOffice ? "设置管理处.GYD_DH, 设置管理处.GYD_Name, " : "";
  Query q = db.query(
      "SELECT " + office + "客户信息.行业, COUNT(客户信息.客户编号) AS 数量, SUM(H.合同面积) AS 面积 "
      "FROM 客户信息 INNER JOIN 设置管理处 ON 客户信息.区域 = 设置管理处.GYD_DH " +
          QString(withoutContracts ? "LEFT" : "INNER") + " JOIN " + liveContracts(in) +
          " ON H.合同客户编号 = 客户信息.客户编号 WHERE 客户信息.区域 IN (" + in.marks + ") GROUP BY " + office +
          "客户信息.行业",
      params);
  // Industries that differ only by trailing blanks are one group (compared
  // as the server compares texts); leading blanks count. A missing industry
  // is a group of its own, before an empty one.
  std::map<std::tuple<QString, bool, QString>, 行业统计行> groups;
  while (q.next()) {
    行业统计行 r;
    if (byOffice) {
      r.管理处 = q.text("GYD_DH");
      r.管理处名称 = q.text("GYD_Name");
    }
    r.无行业 = q.isNull("行业");
    r.行业 = r.无行业 ? QString() : 去尾部空格(q.text("行业"));
    r.数量 = int(q.integer("数量"));
    if (!q.isNull("面积")) r.面积 = q.money("面积");
    // A row whose key is already there leaves the map unchanged and is added below: 3 for "IT" and
    // 2 for "IT " give one row of 5. Negating 无行业 puts the missing industry first, as false sorts
    // before true.
    auto [it, fresh] = groups.try_emplace({r.管理处, !r.无行业, r.行业}, r);
    if (fresh) continue;
    it->second.数量 += r.数量;
    if (r.面积) it->second.面积 = it->second.面积.value_or(Money()) + *r.面积;
  }
  for (auto& [key, r] : groups) out.push_back(r);
  return out;
}

QString 占比文本(const Money& part, const Money& whole) {
  // part / whole × 10000 hundredths of a percent, half away from zero.
  __int128 num = __int128(part.raw()) * 10000;
  __int128 den = whole.raw();
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const bool negative = num < 0;
  if (negative) num = -num;
  // Adding half the divisor rounds halves up: 2 of 3 gives (2 × 20000 + 3) / 6 = 6667, shown as
  // 66.67%.
  const qint64 bp = qint64((2 * num + den) / (2 * den));
  // A negative share that rounds to zero loses its minus sign.
  return QString("%1%2.%3%").arg(negative && bp ? "-" : "").arg(bp / 100).arg(bp % 100, 2, 10, QChar('0'));
}

}  // namespace reports::occupancy
