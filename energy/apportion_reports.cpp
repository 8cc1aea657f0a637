#include "energy/apportion_reports.h"

#include <map>

namespace energy {
namespace {

std::optional<Money> 可空(const Query& q, const QString& f) {
  if (q.isNull(f)) return std::nullopt;
  return q.money(f);
}

// The bindings of the master's direct sub-meters of the kind in force in the
// month, each meter and contract once (its earliest binding), with their
// receivable rows of the month: each receivable row counts once.
QString 分表应收来源(const Database& db) {
  const QString inForce = [&](const QString& b) {
    return QString("%1.起始年月 <= ? AND (%1.终止日期 IS NULL OR %2 >= ?)").arg(b, db.dialect().month6(b + ".终止日期"));
  }("b");
  const QString inForceX = QString("x.起始年月 <= ? AND (x.终止日期 IS NULL OR %1 >= ?)").arg(db.dialect().month6("x.终止日期"));
  return "FROM 电表设置 m JOIN 单元表具设置 b ON b.表具编号 = m.电表编号 AND b.表具种类 = ? AND " + inForce +
         " AND b.设置ID = (SELECT MIN(x.设置ID) FROM 单元表具设置 x WHERE x.表具编号 = b.表具编号 AND x.合同编号 = "
         "b.合同编号 AND x.表具种类 = b.表具种类 AND " + inForceX +
         ") JOIN WYZJ w ON w.合同编号 = b.合同编号 AND w.ZJ_CNY = ? AND w.表具编号 = b.表具编号 ";
}
// Its values, before the master's number.
QVariantList 来源参数(const 差额分摊范围& r) { return {r.种类, r.年月, r.年月, r.年月, r.年月, r.年月}; }

struct 楼域行 {
  qint64 L_ID;
  QString 地址, 公司;
  std::optional<Money> 金额;
};

// A sum as SQL's SUM gives it: empty while every value added is empty.
void 加上(std::optional<Money>& sum, const std::optional<Money>& v) {
  if (v) sum = sum.value_or(Money()) + *v;
}

std::vector<楼域行> 楼域应收(const Database& db, const 差额分摊范围& r, const QString& 总表编号) {
  std::vector<楼域行> out;
  Query q = db.query(
      "SELECT l.L_ID, l.地址1, l.字1, l.地址2, l.字2, l.地址3, l.字3, l.地址4, l.字4, w.ZJ_JE, "
      "(SELECT MAX(h.对方单位) FROM 合同信息 h WHERE h.合同编号 = w.合同编号) AS 对方单位 "
      + 分表应收来源(db) +
          "JOIN 室表 s ON s.S_ID = b.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID WHERE m.对应总表 = ? ORDER BY l.L_ID, w.ZJ_ID",
      来源参数(r) << 总表编号);
  while (q.next()) {
    QString a;
    for (const char* f : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"}) a += q.text(f);
    out.push_back({q.integer("L_ID"), a, q.text("对方单位"), 可空(q, "ZJ_JE")});
  }
  return out;
}

}  // namespace

分摊情况表 读取分摊情况表(const Database& db, const QString& 种类, const QString& 年月, const QString& 总表编号) {
  分摊情况表 t;
  Query q = db.query(
      "SELECT w.表具编号, w.合同编号, w.实耗数, w.单价, w.ZJ_JE, w.分摊金额, w.固定补贴金额, w.附加费, w.附加费率, "
      "b.倍率, s.层次, (SELECT MAX(h.合同编号) FROM 合同信息 h WHERE h.合同编号 = w.合同编号) AS 合同号, "
      "(SELECT MAX(h.对方单位) FROM 合同信息 h WHERE h.合同编号 = w.合同编号) AS 对方单位, "
      "(SELECT MAX(h.座落) FROM 合同信息 h WHERE h.合同编号 = w.合同编号) AS 座落 " +
          分表应收来源(db) + "LEFT JOIN 室表 s ON s.S_ID = b.单元ID WHERE m.对应总表 = ? ORDER BY s.层次, w.ZJ_ID",
      来源参数({QString(), 种类, 年月}) << 总表编号);
  while (q.next()) {
    分摊情况行 x;
    x.表具编号 = q.text("表具编号");
    x.合同编号 = q.text("合同号");
    x.客户信息 = q.text("对方单位");
    x.座落 = q.text("座落");
    x.耗量 = q.isNull("实耗数") ? QString() : 金额简写(q.money("实耗数"));
    x.倍率 = q.isNull("倍率") ? QString() : 金额简写(q.money("倍率"));
    x.单价 = q.isNull("单价") ? QString() : 金额简写(q.money("单价"));
    x.附加费率 = q.isNull("附加费率") ? QString() : 金额简写(q.money("附加费率"));
    x.应收金额 = 可空(q, "ZJ_JE");
    x.分摊金额 = 可空(q, "分摊金额");
    x.固定补额 = 可空(q, "固定补贴金额");
    x.附加费 = 可空(q, "附加费");
    if (x.应收金额)
      x.自用金额 =
          *x.应收金额 - x.分摊金额.value_or(Money()) - x.固定补额.value_or(Money()) - x.附加费.value_or(Money());
    // Totals of the amounts as shown, at two decimals.
    t.自用金额合计 += x.自用金额.value_or(Money()).rounded(2);
    t.固定补额合计 += x.固定补额.value_or(Money()).rounded(2);
    t.分摊金额合计 += x.分摊金额.value_or(Money()).rounded(2);
    t.应收金额合计 += x.应收金额.value_or(Money()).rounded(2);
    t.行.push_back(x);
  }
  return t;
}

分摊汇总 读取分摊汇总(const Database& db, const 差额分摊范围& r) {
  分摊汇总 s;
  Query q = db.query(
      "SELECT m.电表编号, r.帐单金额, r.ID FROM 电表设置 m JOIN 单元抄表信息 r ON r.表具编号 = m.电表编号 "
      "WHERE m.种类 = ? AND m.对应总表 IS NULL AND r.年月 = ? AND m.管理处 = ? ORDER BY " +
          db.dialect().length("m.电表编号") + ", m.电表编号, r.ID",
      {r.种类, r.年月, r.管理处});
  while (q.next()) {
    // Each reading of the month is a line of its own: a meter read twice
    // is listed twice, each line with its own bill.
    分摊汇总总表 m;
    m.总表编号 = q.text("电表编号");
    m.帐单金额 = 可空(q, "帐单金额");
    s.总表.push_back(m);
  }
  // The receivables of every master's sub-meters in one pass, gathered once
  // per meter and then given to each of its lines.
  std::map<QString, std::size_t> masters;
  std::vector<分摊汇总总表> sums;
  for (const 分摊汇总总表& m : s.总表)
    if (masters.emplace(m.总表编号, sums.size()).second) sums.push_back({m.总表编号, {}, {}, {}});
  std::vector<std::map<qint64, std::size_t>> at(sums.size());
  Query w = db.query(
      "SELECT m.对应总表, l.L_ID, l.地址1, l.字1, l.地址2, l.字2, l.地址3, l.字3, l.地址4, l.字4, w.ZJ_JE " +
          分表应收来源(db) +
          "JOIN 室表 s ON s.S_ID = b.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID WHERE m.对应总表 IN (SELECT t.电表编号 FROM "
          "电表设置 t WHERE t.种类 = ? AND t.管理处 = ? AND t.对应总表 IS NULL) ORDER BY l.L_ID, w.ZJ_ID",
      来源参数(r) << r.种类 << r.管理处);
  while (w.next()) {
    auto found = masters.find(w.text("对应总表"));
    if (found == masters.end()) continue;
    分摊汇总总表& m = sums[found->second];
    const qint64 l = w.integer("L_ID");
    auto it = at[found->second].find(l);
    if (it == at[found->second].end()) {
      QString a;
      for (const char* f : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"}) a += w.text(f);
      at[found->second][l] = m.楼域.size();
      m.楼域.push_back({l, a, 可空(w, "ZJ_JE")});
    } else {
      加上(m.楼域[it->second].金额, 可空(w, "ZJ_JE"));
    }
  }
  for (分摊汇总总表& m : s.总表) {
    m.楼域 = sums[masters.at(m.总表编号)].楼域;
    for (const 分摊楼域& b : m.楼域) m.小计 += b.金额.value_or(Money());
    s.分摊合计 += m.小计;
    s.帐单合计 += m.帐单金额.value_or(Money()).rounded(2);
  }
  return s;
}

std::vector<分摊租户行> 读取分摊租户明细(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 L_ID) {
  std::vector<分摊租户行> out;
  std::map<QString, std::size_t> at;
  for (const 楼域行& x : 楼域应收(db, r, 总表编号)) {
    if (x.L_ID != L_ID) continue;
    auto it = at.find(x.公司);
    if (it == at.end()) {
      at[x.公司] = out.size();
      out.push_back({x.公司, x.地址, x.金额});
    } else {
      加上(out[it->second].金额, x.金额);
    }
  }
  return out;
}

}  // namespace energy
