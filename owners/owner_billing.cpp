#include "owners/owner_billing.h"

#include <QDate>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "common/amount_in_words.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/clock/clock.h"

namespace owners {

namespace {

// Values joined for an IN list: "?, ?, ?".
QString 占位(qsizetype n) {
  QStringList marks;
  for (qsizetype i = 0; i < n; ++i) marks << "?";
  return marks.join(", ");
}

QVariantList 值表(const QStringList& texts) {
  QVariantList v;
  for (const QString& t : texts) v << t;
  return v;
}

// Every other workstation's write of receivables waits for this transaction
// (SQLite: the write lock of BEGIN IMMEDIATE already does so).
void 锁定应收表(const Database& db) {
  if (db.engine() == Engine::Postgres) db.exec("LOCK TABLE WYZJ IN SHARE ROW EXCLUSIVE MODE");
}

// Exact values with eight decimals (an amount times an area), as counts of
// hundred-millionths.
constexpr int kWideDecimals = ExactProduct::kDecimals;

__int128 十的(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The greatest multiple of 10^-decimals not above v.
__int128 向下取(__int128 v, int decimals) {
  const __int128 unit = 十的(kWideDecimals - decimals);
  __int128 q = v / unit;
  if (v % unit != 0 && v < 0) --q;
  return q * unit;
}

__int128 取整(__int128 v, int decimals) {
  const __int128 unit = 十的(kWideDecimals - decimals);
  return Money::roundedQuotient(v, unit, Rounding::HalfAwayFromZero) * unit;
}

// v has two decimals at most.
Money 金额值(__int128 v) { return Money::fromWide(v / 十的(kWideDecimals - 4)); }

取整结果 宽值取舍(const ExactProduct& exact, const QString& 精度, const QString& 取舍) {
  取整结果 r;
  const __int128 x = exact.value;
  r.说明 = exact.toPlainString();
  __int128 v = x;
  const bool 知精度 = 精度 == "元" || 精度 == "角" || 精度 == "分";
  if (知精度) {
    r.说明 += " 精度：" + 精度;
    const int d = 精度 == "元" ? 0 : 精度 == "角" ? 1 : 2;
    const __int128 step = 十的(kWideDecimals - d);
    bool 知取舍 = true;
    if (取舍 == "四舍五入") {
      v = 取整(x, d);
    } else if (取舍 == "余数进位") {
      // The remainder is judged on x rounded to one decimal more than kept.
      const __int128 y = 取整(x, d == 0 ? 2 : d + 1);
      v = 向下取(y, d) != y ? 向下取(y, d) + step : y;
    } else if (取舍 == "余数舍去") {
      v = 向下取(x, d);
    } else {
      知取舍 = false;
    }
    if (知取舍) r.说明 += " [" + 取舍 + "]";
  }
  r.金额 = 金额值(取整(v, 2));
  return r;
}

constexpr int kIdChunk = 500;

}  // namespace

// ---- months ---------------------------------------------------------------------

QString 年月范围问题(const QString& from, const QString& to) {
  const QString boxes[] = {from, to};
  for (const QString& b : boxes) {
    if (b.size() != 6) return QStringLiteral("起止年月非法");
    for (QChar c : b)
      if (c < '0' || c > '9') return QStringLiteral("起止年月非法");
  }
  for (const QString& b : boxes)
    if (b.left(4) < QLatin1String("2000")) return QStringLiteral("起止年份不能小于2000年");
  for (const QString& b : boxes) {
    const int m = b.right(2).toInt();
    if (m < 1 || m > 12) return QStringLiteral("月份非法");
  }
  return {};
}

int 年月数(const QString& yyyymm) { return yyyymm.toInt(); }
QString 年月文本(int ym) { return QString::number(ym).rightJustified(6, '0'); }
int 下一月(int ym) { return ym % 100 == 12 ? (ym / 100 + 1) * 100 + 1 : ym + 1; }

int 日期年月(const QString& stored) {
  if (stored.size() < 7) return 0;
  bool okY = false, okM = false;
  const int y = stored.left(4).toInt(&okY);
  const int m = stored.mid(5, 2).toInt(&okM);
  if (!okY || !okM || m < 1 || m > 12) return 0;
  return y * 100 + m;
}

// ---- rounding -------------------------------------------------------------------

取整结果 按精度取舍(const Money& x, const QString& 精度, const QString& 取舍) {
  return 宽值取舍(exactProduct(x, Money::fromInt(1)), 精度, 取舍);
}

取整结果 按精度取舍(const Money& 单价, const Money& 面积, const QString& 精度, const QString& 取舍) {
  return 宽值取舍(exactProduct(单价, 面积), 精度, 取舍);
}

Money 业主差额金额(const Money& 单价, const Money& 面积, const QString& 精度, const QString& 取舍) {
  const __int128 amount = 取整(exactProduct(单价, 面积).value, 2);
  if (精度 != "元" && 精度 != "角") return 金额值(amount);
  const int d = 精度 == "元" ? 0 : 1;
  const __int128 down = 向下取(amount, d);
  if (取舍 == "四舍五入") return 金额值(取整(amount, d));
  if (取舍 == "余数进位") return 金额值(down != amount ? down + 十的(kWideDecimals - d) : amount);
  if (取舍 == "余数舍去") return 金额值(down);
  return 金额值(amount);
}

// ---- generation -----------------------------------------------------------------

std::vector<应收标准> 读取应收标准(const Database& db, const std::vector<选定产业>& holdings,
                                  const QStringList& items, int first, int last) {
  std::vector<应收标准> out;
  if (holdings.empty() || items.isEmpty()) return out;
  const Dialect& d = db.dialect();
  std::map<qint64, std::vector<应收标准>> byAccount;
  std::vector<qint64> ids;
  for (const 选定产业& h : holdings) ids.push_back(h.ZH_ID);
  for (size_t at = 0; at < ids.size(); at += kIdChunk) {
    const size_t n = std::min<size_t>(kIdChunk, ids.size() - at);
    QVariantList params;
    for (size_t i = 0; i < n; ++i) params << ids[at + i];
    params += 值表(items);
    params << 年月文本(last) << 年月文本(first);
    Query q = db.query(
        QString("SELECT ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 终止日期, 备注 FROM WYDJ "
                "WHERE ZH_ID IN (%1) AND DH IN (%2) AND (StDate IS NULL OR %3 <= ?) "
                "AND (终止日期 IS NULL OR %4 > ?) ORDER BY ID")
            .arg(占位(qsizetype(n)), 占位(items.size()), d.month6("StDate"), d.month6("终止日期")),
        params);
    while (q.next()) {
      应收标准 s;
      s.ZH_ID = q.integer("ZH_ID");
      s.DH = q.text("DH");
      s.计算方式 = !q.isNull("计算方式");
      s.JE = q.money("JE");
      s.精度 = q.text("精度");
      s.取舍 = q.text("取舍");
      s.收费部门 = q.text("收费部门");
      s.备注 = q.text("备注");
      s.起始月 = 日期年月(q.text("StDate"));
      s.终止月 = 日期年月(q.text("终止日期"));
      byAccount[s.ZH_ID].push_back(s);
    }
  }
  for (const 选定产业& h : holdings) {
    auto it = byAccount.find(h.ZH_ID);
    if (it == byAccount.end()) continue;
    for (应收标准 s : it->second) {
      s.业主 = h.业主;
      s.面积 = h.面积;
      s.业主编号 = h.业主编号;
      out.push_back(s);
    }
    byAccount.erase(it);  // a holding ticked twice is billed once
  }
  return out;
}

应收生成结果 生成业主应收(const Database& db, const std::vector<应收标准>& standards, int first, int last) {
  应收生成结果 out;
  if (first > last) std::swap(first, last);
  std::vector<int> months;
  for (int m = first; m <= last; m = 下一月(m)) months.push_back(m);
  if (standards.empty()) return out;

  Transaction tx(db);
  锁定应收表(db);

  // The rows stored before this run, one query per block of accounts.
  std::set<std::tuple<qint64, QString, QString>> existing;
  std::vector<qint64> ids;
  {
    std::set<qint64> seen;
    for (const 应收标准& s : standards)
      if (seen.insert(s.ZH_ID).second) ids.push_back(s.ZH_ID);
  }
  for (size_t at = 0; at < ids.size(); at += kIdChunk) {
    const size_t n = std::min<size_t>(kIdChunk, ids.size() - at);
    QVariantList params;
    for (size_t i = 0; i < n; ++i) params << ids[at + i];
    params << 年月文本(first) << 年月文本(last);
    Query q = db.query(QString("SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ WHERE ZH_ID IN (%1) "
                               "AND ZJ_CNY >= ? AND ZJ_CNY <= ?")
                           .arg(占位(qsizetype(n))),
                       params);
    while (q.next()) existing.emplace(dbvalue::integer(q.value(0)), q.text(1), q.text(2));
  }

  for (const 应收标准& s : standards)
    for (int m : months) {
      if (!s.适用(m)) continue;
      const QString ym = 年月文本(m);
      if (existing.count({s.ZH_ID, s.DH, ym})) continue;
      应收生成行 r;
      r.业主 = s.业主;
      r.DH = s.DH;
      r.年月 = ym;
      r.JE = s.JE;
      r.面积 = s.面积;
      r.业主编号 = s.业主编号;
      r.收费部门 = s.收费部门;
      r.ZH_ID = s.ZH_ID;
      if (s.计算方式) {
        const 取整结果 t = 按精度取舍(s.JE, s.面积, s.精度, s.取舍);
        r.金额 = t.金额;
        r.说明 = t.说明;
      } else {
        r.金额 = s.JE;
      }
      out.行.push_back(r);
    }

  // Several rows a statement.
  std::vector<QVariantList> values;
  values.reserve(out.行.size());
  for (const 应收生成行& r : out.行)
    values.push_back({r.ZH_ID, r.DH, r.年月, r.金额.toVariant(),
                      r.收费部门.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(r.收费部门), r.业主编号});
  insertRows(db, "WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "收费部门", "业主编号"}, values);
  tx.commit();
  return out;
}

// ---- difference row -------------------------------------------------------------

差额结果 生成差额应收(const Database& db, const std::vector<应收标准>& standards, const QStringList& items, int NY,
                      const QString& YZBH) {
  差额结果 out;
  const QString ym = 年月文本(NY);
  const Dialect& d = db.dialect();
  Transaction tx(db);
  锁定应收表(db);
  for (const QString& c : items)
    for (const 应收标准& s : standards) {
      // The owner's own standards: another owner's price is not this owner's.
      if (s.DH != c || s.业主编号 != YZBH || !s.适用(NY)) continue;
      Money area, amount;
      if (s.计算方式) {
        area = Money::fromVariant(db.scalar(
            QString("SELECT SUM(面积) FROM 业主产业 WHERE 业主编号 = ? AND (起始日期 IS NULL OR %1 <= ?) "
                    "AND (中止日期 IS NULL OR %2 > ?)")
                .arg(d.month6("起始日期"), d.month6("中止日期")),
            {YZBH, ym, ym}));
        amount = 业主差额金额(s.JE, area, s.精度, s.取舍);
      } else {
        amount = s.JE;
      }
      const Money billed = Money::fromVariant(
          db.scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 业主编号 = ? AND ZJ_LX = ? AND ZJ_CNY = ?", {YZBH, c, ym}));
      if (amount == billed) continue;
      差额行 r;
      r.DH = c;
      r.年月 = ym;
      r.JE = s.JE;
      r.面积 = area;
      r.差额 = amount - billed;
      r.费用说明 = s.备注 + (billed.isZero() ? QString() : QStringLiteral("补差额"));
      const QVariant nullText(QMetaType::fromType<QString>());
      // A standard without a billing department gives the row an empty one.
      const QString 部门 = s.收费部门.isNull() ? QStringLiteral("") : s.收费部门;
      r.ZJ_ID = db.insert(
          "INSERT INTO WYZJ (ZJ_CNY, ZJ_JE, ZJ_LX, ZJ_DX, 费用说明, 单价, 实耗数, 业主编号, 收费部门) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {ym, r.差额.toVariant(), c, 金额大写Var(r.差额.toPlainString()),
           r.费用说明.isEmpty() ? nullText : QVariant(r.费用说明), s.JE.toVariant(),
           area.isZero() ? QVariant(QMetaType::fromType<QString>()) : area.toVariant(), YZBH, 部门},
          "ZJ_ID");
      out.行.push_back(r);
    }
  tx.commit();
  return out;
}

// ---- the list ---------------------------------------------------------------------

QString 数字文本(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return {};
  return Money::fromVariant(v).toPlainString();
}

std::vector<业主应收行> 列出业主应收(const Database& db, const QStringList& owners, const QStringList& items,
                                    QString from, QString to) {
  std::vector<业主应收行> out;
  if (owners.isEmpty() || items.isEmpty()) return out;
  if (from > to) std::swap(from, to);
  QVariantList params = 值表(owners);
  params += 值表(items);
  params << from << to;
  Query q = db.query(QString("SELECT ZJ_ID, ZJ_CNY, ZJ_JE, ZJ_LX, 单价, 实耗数, 费用说明, 业主编号 FROM WYZJ "
                             "WHERE 业主编号 IN (%1) AND ZJ_LX IN (%2) AND ZJ_CNY >= ? AND ZJ_CNY <= ? "
                             "ORDER BY 业主编号, ZJ_LX, ZJ_CNY, ZJ_ID")
                         .arg(占位(owners.size()), 占位(items.size())),
                     params);
  while (q.next()) {
    业主应收行 r;
    r.ZJ_ID = q.integer("ZJ_ID");
    r.ZJ_CNY = q.text("ZJ_CNY");
    r.ZJ_LX = q.text("ZJ_LX");
    r.业主编号 = q.text("业主编号");
    r.费用说明 = q.text("费用说明");
    r.ZJ_JE = q.value("ZJ_JE");
    r.单价 = q.value("单价");
    r.实耗数 = q.value("实耗数");
    out.push_back(r);
  }
  return out;
}

// ---- notices --------------------------------------------------------------------

QStringList 通知项目代号(const Database& db, const QStringList& entries, bool 按显示名) {
  QStringList codes;
  if (entries.isEmpty()) return codes;
  if (!按显示名) {
    for (const QString& e : entries) codes << e.section(' ', 0, 0);
    return codes;
  }
  Query q = db.query(QString("SELECT DH FROM SETUPSFXM WHERE 显示名称 IN (%1) ORDER BY DH").arg(占位(entries.size())),
                     值表(entries));
  while (q.next()) codes << q.text(0);
  return codes;
}

通知生成结果 生成业主通知单(const Database& db, const QString& 部门, const QString& month, const QStringList& codes,
                          const QStringList& owners, const QString& 格式) {
  通知生成结果 out;
  if (codes.isEmpty() || owners.isEmpty()) return out;
  Transaction tx(db);
  锁定应收表(db);
  QVariantList params{部门, month};
  params += 值表(codes);
  params += 值表(owners);
  Query q = db.query(QString("SELECT ZJ_ID, 业主编号, ZJ_JE FROM WYZJ WHERE ZJ_SKRQ IS NULL AND 收费通知ID IS NULL "
                             "AND 收费部门 = ? AND ZJ_CNY = ? AND ZJ_LX IN (%1) AND 业主编号 IN (%2) "
                             "ORDER BY 业主编号, ZJ_ID")
                         .arg(占位(codes.size()), 占位(owners.size())),
                     params);
  struct 汇总 {
    QString 业主编号;
    Money 合计;
    bool 有金额 = false;  // a sum over empty amounts only is itself empty
    std::vector<qint64> 行;
  };
  std::vector<汇总> sums;
  while (q.next()) {
    const QString owner = q.text(1);
    if (sums.empty() || sums.back().业主编号 != owner) sums.push_back({owner, Money(), false, {}});
    if (!q.isNull("ZJ_JE")) {
      sums.back().合计 += q.money("ZJ_JE");
      sums.back().有金额 = true;
    }
    sums.back().行.push_back(dbvalue::integer(q.value(0)));
  }
  const QDate today = Clock::today();
  for (const 汇总& s : sums) {
    业主通知单 n;
    n.业主编号 = s.业主编号;
    n.单据年月 = month;
    n.本月应收 = s.合计;
    n.本月应收为空 = !s.有金额;
    const QVariant sum = s.有金额 ? s.合计.toVariant() : QVariant();
    n.大写 = 金额大写Var(s.有金额 ? QVariant(s.合计.toPlainString()) : QVariant());
    n.生成日期 = today.toString("yyyy-MM-dd");
    n.ID = db.insert(
        "INSERT INTO 收费通知单信息 (业主编号, 本月应收, 合计金额, 大写, 格式, 单据年月, 生成日期) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {n.业主编号, sum, sum, n.大写, 格式, month, today});
    // Exactly the rows summed, each still unpaid and on no notice.
    int stamped = 0;
    for (size_t at = 0; at < s.行.size(); at += kIdChunk) {
      const size_t k = std::min<size_t>(kIdChunk, s.行.size() - at);
      QVariantList p{n.ID};
      for (size_t i = 0; i < k; ++i) p << s.行[at + i];
      stamped += db.exec(QString("UPDATE WYZJ SET 收费通知ID = ? WHERE ZJ_ID IN (%1) AND ZJ_SKRQ IS NULL "
                                 "AND 收费通知ID IS NULL")
                             .arg(占位(qsizetype(k))),
                         p);
    }
    if (stamped != int(s.行.size()))
      throw std::runtime_error(QStringLiteral("业主%1的应收已被其他操作收款或生成通知单，请重新生成").arg(s.业主编号)
                                   .toStdString());
    out.通知单.push_back(n);
  }
  tx.commit();
  return out;
}

std::vector<业主通知单> 检索业主通知单(const Database& db, const QStringList& owners, const QString& month,
                                       const QString& 格式) {
  std::vector<业主通知单> out;
  if (owners.isEmpty()) return out;
  const Dialect& d = db.dialect();
  std::map<QString, double> area;
  {
    QVariantList p = 值表(owners);
    p << month << month;
    Query a = db.query(QString("SELECT 业主编号, SUM(面积) FROM 业主产业 WHERE 业主编号 IN (%1) AND %2 <= ? "
                               "AND (中止日期 IS NULL OR %3 > ?) GROUP BY 业主编号")
                           .arg(占位(owners.size()), d.month6("起始日期"), d.month6("中止日期")),
                       p);
    while (a.next()) area[a.text(0)] = Money::fromVariant(a.value(1)).toDouble();
  }
  QVariantList p = 值表(owners);
  p << month << 格式;
  Query q = db.query(QString("SELECT n.ID, n.单据年月, n.本月应收, n.生成日期, n.业主编号, n.大写, o.业主姓名 "
                             "FROM 收费通知单信息 n INNER JOIN 业主信息 o ON o.业主编号 = n.业主编号 "
                             "WHERE n.业主编号 IN (%1) AND n.单据年月 = ? AND n.格式 = ? ORDER BY n.业主编号, n.ID")
                         .arg(占位(owners.size())),
                     p);
  while (q.next()) {
    业主通知单 n;
    n.ID = q.integer("ID");
    n.单据年月 = q.text("单据年月");
    n.本月应收 = q.money("本月应收");
    n.本月应收为空 = q.isNull("本月应收");
    n.生成日期 = q.date("生成日期").toString("yyyy-MM-dd");
    n.业主编号 = q.text("业主编号");
    n.大写 = q.text("大写");
    n.业主名称 = q.text("业主姓名");
    auto it = area.find(n.业主编号);
    n.面积 = it == area.end() ? 0 : it->second;
    out.push_back(n);
  }
  return out;
}

// ---- the lines of one notice --------------------------------------------------------

通知数据 读取业主通知数据(const Database& db, qint64 ID, bool 按显示名) {
  通知数据 out;
  if (按显示名) {
    Query q = db.query(
        "SELECT s.显示名称, MIN(z.ZJ_CNY), MAX(z.ZJ_CNY), SUM(z.ZJ_JE) FROM WYZJ z "
        "INNER JOIN SETUPSFXM s ON z.ZJ_LX = s.DH WHERE z.收费通知ID = ? GROUP BY s.显示名称 ORDER BY s.显示名称",
        {ID});
    while (q.next()) {
      通知项目合计 t;
      const QString lo = q.text(1), hi = q.text(2);
      // A group without any month gives "-".
      t.项目应收年月 = !q.value(1).isNull() && lo == hi ? lo : lo + "-" + hi;
      t.显示名称 = q.text(0);
      t.ZJ_JE = Money::fromVariant(q.value(3));
      out.合计.push_back(t);
    }
  } else {
    Query q = db.query(
        "SELECT z.ZJ_JE, z.上次抄见数, z.本次抄见数, z.单价, z.实耗数, z.倍率, z.分摊金额, z.固定补贴金额, z.附加费率, "
        "z.附加费, z.表具种类, z.表具编号, z.费用说明, z.日期范围, z.ZJ_LX, c.车库编号, c.车位编号, "
        "c.牌照号, c.停车证编号, s.XM FROM WYZJ z LEFT JOIN 车位申请登记表 c ON z.DJ_ID = c.登记ID "
        "INNER JOIN SETUPSFXM s ON z.ZJ_LX = s.DH WHERE z.收费通知ID = ? ORDER BY z.ZJ_LX, z.ZJ_ID",
        {ID});
    while (q.next()) {
      通知明细 l;
      l.ZJ_JE = q.money("ZJ_JE");
      l.上次抄见数 = q.money("上次抄见数");
      l.本次抄见数 = q.money("本次抄见数");
      l.单价 = q.money("单价");
      l.实耗数 = q.money("实耗数");
      l.倍率 = 数字文本(q.value("倍率"));
      l.分摊金额 = 数字文本(q.value("分摊金额"));
      l.固定补贴金额 = 数字文本(q.value("固定补贴金额"));
      l.附加费率 = 数字文本(q.value("附加费率"));
      l.附加费 = 数字文本(q.value("附加费"));
      l.表具种类 = q.text("表具种类");
      l.表具编号 = q.text("表具编号");
      l.费用说明 = q.text("费用说明");
      l.日期范围 = q.text("日期范围");
      l.ZJ_LX = q.text("ZJ_LX");
      l.车库编号 = q.text("车库编号");
      l.车位编号 = q.text("车位编号");
      l.牌照号 = q.text("牌照号");
      l.停车证编号 = q.text("停车证编号");
      l.XM = q.text("XM");
      out.明细.push_back(l);
    }
  }
  if (out.明细.empty()) out.明细.push_back({});
  const QVariant total = db.scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ?", {ID});
  out.HJJE = total.isNull() || !total.isValid() ? QString() : Money::fromVariant(total).toString2();
  return out;
}

}  // namespace owners
