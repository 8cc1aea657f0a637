#include "energy/apportionment.h"

#include <algorithm>
#include <tuple>
#include <numeric>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "billing/receivable_rules.h"
#include "common/month_closing_check.h"
#include "toolkit/db/bulk_insert.h"

namespace energy {
namespace {

std::optional<Money> 可空金额(const Query& q, const QString& f) {
  if (q.isNull(f)) return std::nullopt;
  return q.money(f);
}

// The value of column i as an amount, none when NULL (the lists of a
// thousand lines read their columns by place).
std::optional<Money> 可空金额(const Query& q, int i) {
  const QVariant v = q.value(i);
  if (v.isNull()) return std::nullopt;
  return Money::fromVariant(v);
}

QVariant 绑定值(const std::optional<Money>& m) {
  return m ? QVariant::fromValue(*m) : QVariant(QMetaType::fromType<QString>());
}

// A binding counts in the month when it started in or before it and has not
// ended before it.
QString 绑定有效条件(const Database& db, const QString& b) {
  return QString("(%1.起始年月 <= ? AND (%1.终止日期 IS NULL OR %2 >= ?))").arg(b, db.dialect().month6(b + ".终止日期"));
}

// The address parts (楼址 below) from column `first` on.
QString 地址(const Query& q, int first) {
  QString s;
  for (int i = first; i < first + 9; ++i) s += q.text(i);
  return s;
}

// The columns of a saved share row.
const std::vector<std::pair<QString, ColumnType>> 分摊列 = {
    {"管理处", ColumnType::Text},     {"年月", ColumnType::Text},     {"种类", ColumnType::Text},
    {"总表编号", ColumnType::Text},   {"表具编号", ColumnType::Text}, {"自用耗量", ColumnType::Decimal},
    {"自用金额", ColumnType::Money},  {"固定补贴金额", ColumnType::Money}, {"合同编号", ColumnType::Text},
    {"分摊数", ColumnType::Decimal},  {"单价", ColumnType::Money},    {"分摊金额", ColumnType::Money},
    {"分摊日期", ColumnType::DateTime}, {"分摊人", ColumnType::Text}};

// The columns of a new surcharge row.
const std::vector<std::pair<QString, ColumnType>> 附加行列 = {
    {"ZJ_LX", ColumnType::Text},  {"ZJ_Je", ColumnType::Money},   {"附加费率", ColumnType::Decimal},
    {"附加费", ColumnType::Money}, {"费用说明", ColumnType::Text}, {"ZJ_CNY", ColumnType::Text},
    {"合同编号", ColumnType::Text}, {"表具编号", ColumnType::Text}};

constexpr std::int64_t 单位(int 小数位数) { return 小数位数 <= 0 ? 10000 : 小数位数 == 1 ? 1000 : 100; }

}  // namespace

QString 金额简写(Money m) {
  QString s = m.toString(4);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  return s;
}

namespace {

上级表读数 读数行(const Query& q) {
  上级表读数 x;
  x.ID = q.integer("ID");
  x.表具编号 = q.text("表具编号");
  x.耗量 = 可空金额(q, "耗量");
  x.应收 = 可空金额(q, "应收");
  x.帐单金额 = 可空金额(q, "帐单金额");
  x.单据生成 = q.boolean("单据生成");
  x.分摊 = q.boolean("分摊");
  return x;
}

}  // namespace

std::vector<上级表读数> 读取上级表读数(const Database& db, const 差额分摊范围& r) {
  std::vector<上级表读数> out;
  Query q = db.query(
      "SELECT r.ID, r.表具编号, r.耗量, r.应收, r.帐单金额, r.单据生成, r.分摊 FROM 单元抄表信息 r "
      "JOIN 电表设置 m ON m.电表编号 = r.表具编号 AND m.管理处 = r.管理处 "
      "WHERE m.类型 = 0 AND r.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? ORDER BY m.电表编号, r.ID",
      {r.管理处, r.年月, r.种类});
  while (q.next()) out.push_back(读数行(q));
  return out;
}

std::vector<总表读数> 读取总表读数(const Database& db, const 差额分摊范围& r) {
  std::vector<总表读数> out;
  Query q = db.query(
      "SELECT r.ID, r.表具编号, r.耗量, r.应收, r.帐单金额, r.单据生成, r.分摊, p.属性 FROM 单元抄表信息 r "
      "INNER JOIN 单元表具设置 b ON b.表具编号 = r.表具编号 INNER JOIN 表具属性设置 p ON p.编号 = b.表具属性编号 "
      "WHERE r.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? AND r.表具编号 IN "
      "(SELECT 对应总表 FROM 电表设置 WHERE 对应总表 IS NOT NULL AND 对应总表 <> '') ORDER BY r.表具编号, r.ID",
      {r.管理处, r.年月, r.种类});
  while (q.next()) out.push_back({读数行(q), q.text("属性")});
  return out;
}

下级表明细 读取下级表明细(const Database& db, const 差额分摊范围& r, const QString& 总表编号, Money 总表金额) {
  下级表明细 d;
  // The tenant is the binding's contract's (合同编号 is unique).
  const QString 楼址 = "l.地址1, l.字1, l.地址2, l.字2, l.地址3, l.字3, l.地址4, l.字4, s.室, h.对方单位 ";
  const QString 租户 = " LEFT JOIN 合同信息 h ON h.合同编号 = b.合同编号 ";
  // A saved row goes with one binding of its meter active in the month, so
  // it is listed once: the earliest of its own contract, or, when that one
  // has ended, the earliest other one (whose tenant it then shows).
  Query q = db.query(
      "SELECT d.ID, d.表具编号, d.自用耗量, d.自用金额, d.固定补贴金额, d.分摊数, d.单价, d.分摊金额, d.单据生成, "
      "d.合同编号, " + 楼址 +
          "FROM 差额分摊 d JOIN 单元表具设置 b ON b.设置ID = COALESCE((SELECT MIN(x.设置ID) FROM 单元表具设置 x "
          "WHERE x.表具编号 = d.表具编号 AND x.表具种类 = d.种类 AND x.合同编号 = d.合同编号 AND " +
          绑定有效条件(db, "x") +
          "), (SELECT MIN(y.设置ID) FROM 单元表具设置 y WHERE y.表具编号 = d.表具编号 AND y.表具种类 = d.种类 AND " +
          绑定有效条件(db, "y") +
          ")) JOIN 室表 s ON s.S_ID = b.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID AND l.管理处 = ?" + 租户 +
          "WHERE d.管理处 = ? AND d.年月 = ? AND d.种类 = ? AND d.总表编号 = ? ORDER BY d.ID, d.表具编号",
      {r.年月, r.年月, r.年月, r.年月, r.管理处, r.管理处, r.年月, r.种类, 总表编号});
  while (q.next()) {
    分摊下级表行 x;
    x.ID = dbvalue::integer(q.value(0));
    x.表具编号 = q.text(1);
    x.自用耗量 = 可空金额(q, 2);
    x.自用金额 = 可空金额(q, 3);
    x.固定补额 = 可空金额(q, 4);
    x.分摊数 = 可空金额(q, 5);
    x.单价 = 可空金额(q, 6);
    x.分摊金额 = 可空金额(q, 7);
    x.单据生成 = dbvalue::boolean(q.value(8));
    x.合同编号 = q.text(9);
    x.单元 = 地址(q, 10);
    x.客户信息 = q.text(19);
    d.行.push_back(std::move(x));
  }
  d.已保存 = !d.行.empty();
  if (!d.已保存) {
    // Each reading with the binding it was taken for, found by the master's
    // sub-meters (not every reading of the office's month).
    Query f = db.query(
        "SELECT r.ID, r.表具编号, r.耗量, r.应收, r.固定补贴金额, r.单价, r.合同编号, " + 楼址 +
            "FROM 电表设置 m CROSS JOIN 单元抄表信息 r JOIN 单元表具设置 b ON b.设置ID = r.设置ID "
            "JOIN 室表 s ON s.S_ID = b.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID AND l.管理处 = m.管理处" + 租户 +
            "WHERE r.表具编号 = m.电表编号 AND r.管理处 = m.管理处 AND m.对应总表 = ? AND m.管理处 = ? AND r.年月 = ? AND "
            "r.表具种类 = ? AND r.耗量 <> 0 AND " +
            绑定有效条件(db, "b") + " ORDER BY m.电表编号, r.ID",
        {总表编号, r.管理处, r.年月, r.种类, r.年月, r.年月});
    while (f.next()) {
      分摊下级表行 x;
      x.表具编号 = f.text(1);
      x.自用耗量 = 可空金额(f, 2);
      const std::optional<Money> 应收 = 可空金额(f, 3);
      x.固定补额 = 可空金额(f, 4);
      if (应收) x.自用金额 = *应收 - x.固定补额.value_or(Money());
      x.单价 = 可空金额(f, 5);
      x.合同编号 = f.text(6);
      x.单元 = 地址(f, 7);
      x.客户信息 = f.text(16);
      d.行.push_back(std::move(x));
    }
  }
  for (const 分摊下级表行& x : d.行) {
    d.自用金额合计 += x.自用金额.value_or(Money()).rounded(2);
    d.固定补额合计 += x.固定补额.value_or(Money()).rounded(2);
    d.分摊合计 += x.分摊金额.value_or(Money()).rounded(2);
  }
  d.差额 = (总表金额 - d.自用金额合计 - d.固定补额合计).rounded(2);
  return d;
}

分摊计算结果 计算分摊(const 下级表明细& d, 分摊方式 方式, int 小数位数, double 抽取) {
  分摊计算结果 r;
  const std::size_t n = d.行.size();
  __int128 divisor = 0;  // scaled as the amounts (four decimals)
  switch (方式) {
    case 分摊方式::平均: divisor = __int128(n) * 10000; break;
    case 分摊方式::按自用金额:
      if (d.自用金额合计.isZero()) return r;
      divisor = d.自用金额合计.raw();
      break;
    case 分摊方式::按自用金额加固定补额:
      if (d.自用金额合计.isZero()) return r;
      divisor = (d.自用金额合计 + d.固定补额合计).raw();
      break;
  }
  if (divisor == 0 || n == 0) return r;
  // The coefficient as shown, eight decimals; the shares are worked from it.
  const __int128 c8 = roundedDivide(__int128(d.差额.raw()) * 100000000, divisor, Rounding::HalfAwayFromZero);
  const __int128 a = c8 < 0 ? -c8 : c8;
  r.系数 = QString("%1%2.%3")
               .arg(c8 < 0 ? "-" : "")
               .arg(QString::number(qint64(a / 100000000)))
               .arg(QString::number(qint64(a % 100000000)).rightJustified(8, '0'));
  __int128 scale = 1;  // from 12 decimals (c8 × an amount) to 小数位数
  for (int i = 0; i < 12 - 小数位数; ++i) scale *= 10;
  std::int64_t toRaw = 1;
  for (int i = 0; i < 4 - 小数位数; ++i) toRaw *= 10;
  Money S;
  for (const 分摊下级表行& x : d.行) {
    Money w = Money::fromInt(1);
    if (方式 == 分摊方式::按自用金额) w = x.自用金额.value_or(Money()).rounded(2);
    if (方式 == 分摊方式::按自用金额加固定补额)
      w = x.自用金额.value_or(Money()).rounded(2) + x.固定补额.value_or(Money()).rounded(2);
    const Money share = Money::fromRaw(roundedDivide(c8 * w.raw(), scale, Rounding::HalfAwayFromZero) * toRaw);
    r.分摊金额.push_back(share);
    S += share;
  }
  if (S.toString2() != d.差额.toString2()) {
    std::size_t k = std::size_t(抽取 * double(n + 1));
    if (k == 0) k = 1;
    if (k > n) k = n;
    r.分摊金额[k - 1] += d.差额 - S;
    r.余数行 = k;
  }
  r.成功 = true;
  return r;
}

bool 分摊月份已封帐(const Database& db, const QString& 管理处, const QString& 年月) {
  封帐锁定(db);
  const qint64 month = 年月.trimmed().toLongLong();
  Query q = db.query("SELECT 封帐年月 FROM 封帐 WHERE 管理处 = ? AND 封帐年月 IS NOT NULL", {管理处});
  while (q.next()) {
    bool number = false;
    const qint64 closed = q.text(0).trimmed().toLongLong(&number);
    if (number && closed == month) return true;
  }
  return false;
}

分摊写入 保存差额分摊(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 总表读数ID,
                      std::vector<分摊下级表行>& 行, const QString& 用户, const QDateTime& 时间) {
  Transaction t(db);
  const QString when = dbvalue::stored(时间);
  // A line that carries the key of its stored row (a grid saved before) is
  // updated in place: its share, price and quantity, the time and the user.
  // Its set must still be there and unbilled, and the master not billed.
  const bool resave = std::any_of(行.begin(), 行.end(), [](const 分摊下级表行& x) { return x.ID != 0; });
  if (resave) {
    if (db.exec("UPDATE 单元抄表信息 SET 分摊 = 1 WHERE ID = ? AND COALESCE(单据生成, 0) = 0", {总表读数ID}) != 1)
      return {分摊写入结果::状态已变, {}};
    for (const 分摊下级表行& x : 行) {
      if (x.ID == 0) continue;
      if (db.exec("UPDATE 差额分摊 SET 分摊数 = ?, 单价 = ?, 分摊金额 = ?, 分摊日期 = ?, 分摊人 = ? WHERE ID = ? AND "
                  "管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ? AND COALESCE(单据生成, 0) = 0",
                  {绑定值(x.分摊数), 绑定值(x.单价), 绑定值(x.分摊金额), when, 用户, x.ID, r.管理处, r.年月, r.种类,
                   总表编号}) != 1)
        return {分摊写入结果::状态已变, {}};
    }
  } else {
    if (db.exec("UPDATE 单元抄表信息 SET 分摊 = 1 WHERE ID = ? AND COALESCE(分摊, 0) = 0 AND COALESCE(单据生成, 0) = 0",
                {总表读数ID}) != 1)
      return {分摊写入结果::状态已变, {}};
    if (db.exists("SELECT 1 FROM 差额分摊 WHERE 管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ?",
                  {r.管理处, r.年月, r.种类, 总表编号}))
      return {分摊写入结果::状态已变, {}};
  }
  // The lines without a stored row are inserted. Each share row's key is its
  // own line's (KeyedRowWriter); what every row shares is set once.
  KeyedRowWriter w(db, "差额分摊", "ID", 分摊列);
  w.setText(0, r.管理处);
  w.setText(1, r.年月);
  w.setText(2, r.种类);
  w.setText(3, 总表编号);
  w.setText(12, when);
  w.setText(13, 用户);
  std::vector<std::size_t> inserted;
  for (std::size_t i = 0; i < 行.size(); ++i) {
    const 分摊下级表行& x = 行[i];
    if (x.ID != 0) continue;
    w.setText(4, x.表具编号);
    w.set(5, 绑定值(x.自用耗量));
    w.set(6, 绑定值(x.自用金额));
    w.set(7, 绑定值(x.固定补额));
    if (x.合同编号.isEmpty()) w.setNull(8);
    else w.setText(8, x.合同编号);
    w.set(9, 绑定值(x.分摊数));
    w.set(10, 绑定值(x.单价));
    w.set(11, 绑定值(x.分摊金额));
    w.add();
    inserted.push_back(i);
  }
  const std::vector<qint64> ids = w.finish();
  t.commit();
  for (std::size_t k = 0; k < inserted.size(); ++k) 行[inserted[k]].ID = ids[k];
  return {};
}

分摊写入 恢复差额分摊(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 总表读数ID) {
  Transaction t(db);
  if (db.exec("UPDATE 单元抄表信息 SET 分摊 = 0 WHERE ID = ? AND 分摊 = 1 AND COALESCE(单据生成, 0) = 0",
              {总表读数ID}) != 1)
    return {分摊写入结果::状态已变, {}};
  const QVariantList key{r.管理处, r.年月, r.种类, 总表编号};
  if (db.exists("SELECT 1 FROM 差额分摊 WHERE 管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ? AND 单据生成 = 1",
                key))
    return {分摊写入结果::已生成应收, {}};
  db.exec("DELETE FROM 差额分摊 WHERE 管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ? AND COALESCE(单据生成, 0) = 0",
          key);
  t.commit();
  return {};
}

namespace {

// The hash of a key of texts (item, contract, meter).
struct 键哈希 {
  std::size_t operator()(const std::tuple<QString, QString, QString>& k) const {
    return qHashMulti(0, std::get<0>(k), std::get<1>(k), std::get<2>(k));
  }
};

struct 待生成行 {
  qint64 ID = 0;
  QString 表具编号, 合同编号;
  Money 分摊金额;
  QString 项目, 附加项目, 项目名称;
  bool 收附加费 = false;
  QVariant 费率原值;
  Money 费率;
  bool 有绑定 = false;  // a binding of its meter and contract with its charge item
  qint64 应收ID = 0;
};

}  // namespace

分摊写入 生成分摊应收(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 总表读数ID,
                      int 小数位数, const QString& 用户, const QDateTime& 时间,
                      const std::optional<QHash<qint64, QString>>& 所示分摊) {
  const QHash<qint64, QString> 分摊文本 = 所示分摊.value_or(QHash<qint64, QString>());
  Transaction t(db);
  if (分摊月份已封帐(db, r.管理处, r.年月)) return {分摊写入结果::已封帐, {}};
  if (db.exec("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ? AND 分摊 = 1 AND COALESCE(单据生成, 0) = 0",
              {总表读数ID}) != 1)
    return {分摊写入结果::状态已变, {}};
  // The lines, each with the bindings of its meter and contract (the
  // active one first, then the oldest counts), in one statement.
  std::vector<待生成行> rows;
  {
    Query q = db.query(
        "SELECT d.ID, d.表具编号, d.合同编号, d.分摊金额, f.DH, b.项目ID, b.收附加费, b.附加费项目ID, b.附加费费率, f.XM, "
        "b.设置ID, CASE WHEN " + 绑定有效条件(db, "b") + " THEN 0 ELSE 1 END FROM 差额分摊 d LEFT JOIN 单元表具设置 b ON "
        "b.表具编号 = d.表具编号 AND b.合同编号 = d.合同编号 AND b.表具种类 = ? LEFT JOIN SETUPSFXM f ON f.DH = b.项目ID "
        "WHERE d.管理处 = ? AND d.年月 = ? AND d.种类 = ? AND d.总表编号 = ? AND COALESCE(d.单据生成, 0) = 0 ORDER BY d.ID",
        {r.年月, r.年月, r.种类, r.管理处, r.年月, r.种类, 总表编号});
    std::pair<qint64, qint64> best{0, 0};  // the rank of the line's binding taken
    while (q.next()) {
      const qint64 id = dbvalue::integer(q.value(0));
      if (rows.empty() || rows.back().ID != id) {
        待生成行 x;
        x.ID = id;
        x.表具编号 = q.text(1);
        x.合同编号 = q.text(2);
        x.分摊金额 = Money::fromVariant(q.value(3));
        rows.push_back(std::move(x));
      }
      // a binding counts only with its charge item
      if (q.value(4).isNull()) continue;
      待生成行& x = rows.back();
      const std::pair<qint64, qint64> rank{dbvalue::integer(q.value(11)), dbvalue::integer(q.value(10))};
      if (x.有绑定 && best <= rank) continue;
      x.有绑定 = true;
      best = rank;
      x.项目 = q.text(5);
      x.收附加费 = dbvalue::boolean(q.value(6));
      const QVariant 附加项目 = q.value(7);
      x.附加项目 = 附加项目.isNull() || dbvalue::text(附加项目).isEmpty() ? QString("0") : dbvalue::text(附加项目);
      x.费率原值 = q.value(8);
      x.费率 = x.费率原值.isNull() ? Money() : Money::fromVariant(x.费率原值);
      x.项目名称 = q.text(9);
    }
  }
  // Only the lines the window shows are billed.
  if (所示分摊)
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const 待生成行& x) { return !所示分摊->contains(x.ID); }),
               rows.end());
  // The open receivables of the month of the lines' contracts, read once
  // for all lines.
  const QString 本批 = " FROM 差额分摊 d WHERE d.管理处 = ? AND d.年月 = ? AND d.种类 = ? AND d.总表编号 = ? AND "
                       "COALESCE(d.单据生成, 0) = 0";
  // item, contract, meter -> the open rows' keys, ascending
  std::unordered_map<std::tuple<QString, QString, QString>, std::vector<qint64>, 键哈希> 未收应收;
  {
    // Driven by the set's contracts, each contract's rows of the month found
    // by contract and month (not every row of the month by its month).
    Query w = db.query("SELECT w.ZJ_ID, w.ZJ_LX, w.合同编号, w.表具编号 FROM (SELECT DISTINCT d.合同编号" + 本批 +
                           ") c CROSS JOIN WYZJ w WHERE w.合同编号 = c.合同编号 AND w.ZJ_CNY = ? AND " +
                           billing::单户应收未收条件(db.dialect(), "w") + " ORDER BY w.ZJ_ID",
                       {r.管理处, r.年月, r.种类, 总表编号, r.年月});
    while (w.next()) 未收应收[{w.text(1), w.text(2), w.text(3)}].push_back(dbvalue::integer(w.value(0)));
  }
  const auto 未收行 = [&](const QString& 项目, const 待生成行& x) -> std::vector<qint64>& {
    return 未收应收[{项目, x.合同编号, x.表具编号}];
  };
  // Every line is checked before anything is written; lines without a
  // contract or a binding are set aside.
  分摊写入 out;
  std::vector<待生成行> billed;
  for (待生成行& x : rows) {
    const auto passOver = [&] {
      out.跳过ID.push_back(x.ID);
      out.跳过表具 << x.表具编号;
    };
    if (x.合同编号.isEmpty() || x.合同编号 == "0") {
      passOver();
      continue;
    }
    if (!x.有绑定) {
      passOver();
      continue;
    }
    // of several open rows the first one takes the share
    const std::vector<qint64>& open = 未收行(x.项目, x);
    if (open.empty()) return {分摊写入结果::缺少应收, x.表具编号};
    x.应收ID = open.front();
    billed.push_back(x);
  }
  const QString when = dbvalue::stored(时间);
  // The surcharge rows the lines add go in together once every line is
  // written; a later line of the same item, contract and meter adds to its
  // row as an UPDATE of the row just added would (the new row has no 备注):
  // the amount grows, the surcharge is the later line's own.
  struct 新附加行 {
    QString 项目, 合同编号, 表具编号;
    Money 金额, 附加费;
    QVariant 费率;
    QString 说明;
  };
  std::vector<新附加行> 新行;
  std::unordered_map<std::tuple<QString, QString, QString>, std::size_t, 键哈希> 新行位置;
  // What each line adds, gathered by the row it charges: the shares onto
  // their metered rows and the surcharges onto open surcharge rows go in a
  // few keyed statements, each row as the line-by-line updates would leave
  // it (the amounts summed, the last share or surcharge kept, the remark
  // texts appended in line order; a surcharge row's text is its 备注 and the
  // last line's).
  struct 行增量 {
    qint64 ID = 0;
    Money 增加, 最后分摊;
    QString 说明;
  };
  struct 逐行语句 {
    qint64 ID = 0;
    bool 附加 = false;
    Money 金额;
    QString 说明;
  };
  std::vector<行增量> 分摊增量, 附加增量;
  std::unordered_map<qint64, std::size_t> 分摊位置, 附加位置;
  std::vector<逐行语句> 逐行;        // every line's statements in line order
  std::vector<qint64> 附加目标(billed.size(), 0);
  for (std::size_t i = 0; i < billed.size(); ++i) {
    const 待生成行& x = billed[i];
    const QString share = 分摊文本.value(x.ID, 金额简写(x.分摊金额));
    逐行.push_back({x.应收ID, false, x.分摊金额, " ，[差额分摊数：" + share + "]"});
    if (x.收附加费) {
      // share × rate / 100, exact, then half away from zero to the precision.
      const std::int64_t u = 单位(小数位数);
      const Money A = Money::fromRaw(std::int64_t(
          roundedDivide(__int128(x.分摊金额.raw()) * x.费率.raw(), __int128(Money::kScale) * 100 * u,
                        Rounding::HalfAwayFromZero) * u));
      const QString 费率文本 = x.费率原值.isNull() ? QString() : 金额简写(x.费率);
      const QString 说明 = x.项目名称 + "差额分摊数" + share + "×" + 费率文本 + "%";
      std::vector<qint64>& surcharge = 未收行(x.附加项目, x);
      if (!surcharge.empty()) {
        附加目标[i] = surcharge.front();
        逐行.push_back({surcharge.front(), true, A, "," + 说明});
      } else {
        // a later line of the same meter and contract adds to this row
        const auto [at, added] = 新行位置.try_emplace({x.附加项目, x.合同编号, x.表具编号}, 新行.size());
        if (added) {
          新行.push_back({x.附加项目, x.合同编号, x.表具编号, A, A,
                          x.费率原值.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant::fromValue(x.费率),
                          说明});
        } else {
          新附加行& n = 新行[at->second];
          n.金额 += A;
          n.附加费 = A;
          n.说明 = "," + 说明;
        }
      }
    }
  }
  // A row charged both with a share and a surcharge (the surcharge item is
  // the billed item) takes its statements one by one, in line order: each
  // one's text builds on the other's.
  std::unordered_set<qint64> 分摊行;
  for (const 待生成行& x : billed) 分摊行.insert(x.应收ID);
  std::unordered_set<qint64> 交叉行;
  for (qint64 id : 附加目标)
    if (id && 分摊行.count(id)) 交叉行.insert(id);
  for (const 逐行语句& s : 逐行) {
    if (交叉行.count(s.ID)) continue;
    auto& 增量 = s.附加 ? 附加增量 : 分摊增量;
    const auto [at, added] = (s.附加 ? 附加位置 : 分摊位置).try_emplace(s.ID, 增量.size());
    if (added) 增量.push_back({s.ID, {}, {}, {}});
    行增量& d = 增量[at->second];
    d.增加 += s.金额;
    d.最后分摊 = s.金额;
    d.说明 = s.附加 ? s.说明 : d.说明 + s.说明;
  }
  // On a refusal the line named is the first whose row is no longer open,
  // as the line-by-line updates would have stopped there.
  const auto 缺少 = [&]() -> 分摊写入 {
    std::vector<qint64> ids;
    for (const 逐行语句& s : 逐行) ids.push_back(s.ID);
    std::set<qint64> open;
    for (std::size_t at = 0; at < ids.size(); at += 500) {
      const std::size_t n = std::min<std::size_t>(500, ids.size() - at);
      QStringList marks;
      QVariantList v;
      for (std::size_t i = at; i < at + n; ++i) {
        marks << "?";
        v << ids[i];
      }
      Query q = db.query("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID IN (" + marks.join(", ") + ") AND " +
                             billing::应收未收条件(),
                         v);
      while (q.next()) open.insert(q.integer("ZJ_ID"));
    }
    for (std::size_t i = 0; i < billed.size(); ++i)
      if (!open.count(billed[i].应收ID) || (附加目标[i] && !open.count(附加目标[i])))
        return {分摊写入结果::缺少应收, billed[i].表具编号};
    return {分摊写入结果::缺少应收, billed.empty() ? QString() : billed.front().表具编号};
  };
  for (const 逐行语句& s : 逐行) {
    if (!交叉行.count(s.ID)) continue;
    const int n = s.附加 ? db.exec(
                               "UPDATE WYZJ SET ZJ_Je = COALESCE(ZJ_Je, 0) + ?, 附加费 = ?, "
                               "费用说明 = " +
                                   db.dialect().concat({"COALESCE(备注, '')", "?"}) + " WHERE ZJ_ID = ? AND " +
                                   billing::应收未收条件(),
                               {QVariant::fromValue(s.金额), QVariant::fromValue(s.金额), s.说明, s.ID})
                         : db.exec("UPDATE WYZJ SET ZJ_Je = COALESCE(ZJ_Je, 0) + ?, 分摊金额 = ?, 费用说明 = " +
                                       db.dialect().concat({"COALESCE(费用说明, '')", "?"}) + " WHERE ZJ_ID = ? AND " +
                                       billing::应收未收条件(),
                                   {QVariant::fromValue(s.金额), QVariant::fromValue(s.金额), s.说明, s.ID});
    if (n != 1) return 缺少();
  }
  // The keyed statements: the row's key, what it adds, the share or
  // surcharge it keeps and the text, as VALUES joined by key (PostgreSQL is
  // told the types).
  const bool pg = db.engine() == Engine::Postgres;
  const auto 按键写入 = [&](const std::vector<行增量>& 增量, const QString& set) {
    if (增量.empty()) return 0;
    if (pg) {
      // One statement: the values as arrays, unnested once (a VALUES list
      // joined to the rows would be evaluated again for every row).
      PostgresArray keys, added, kept, texts;
      for (const 行增量& d : 增量) {
        keys.add(d.ID);
        added.addNumber(d.增加.toPlainString());
        kept.addNumber(d.最后分摊.toPlainString());
        texts.addText(d.说明);
      }
      return db.exec("UPDATE WYZJ SET " + set +
                         " FROM unnest(CAST(? AS BIGINT[]), CAST(? AS NUMERIC[]), CAST(? AS NUMERIC[]), "
                         "CAST(? AS TEXT[])) AS v(column1, column2, column3, column4) WHERE WYZJ.ZJ_ID = v.column1 "
                         "AND WYZJ.ZJ_ID = ANY(CAST(? AS BIGINT[])) AND " + billing::应收未收条件("WYZJ"),
                     {keys.text(), added.text(), kept.text(), texts.text(), keys.text()});
    }
    const std::size_t per = std::size_t(bulkRowsPerStatement(db.engine(), 5));
    int changed = 0;
    for (std::size_t at = 0; at < 增量.size(); at += per) {
      const std::size_t n = std::min(per, 增量.size() - at);
      QString sql = "UPDATE WYZJ SET " + set + " FROM (VALUES (CAST(? AS BIGINT), ?, ?, ?)";
      QString keys = "?";
      QVariantList v;
      v.reserve(qsizetype(n) * 5);
      for (std::size_t i = 0; i < n; ++i) {
        const 行增量& d = 增量[at + i];
        if (i) {
          sql += ", (?, ?, ?, ?)";
          keys += ", ?";
        }
        v << d.ID << QVariant::fromValue(d.增加) << QVariant::fromValue(d.最后分摊) << d.说明;
      }
      for (std::size_t i = 0; i < n; ++i) v << 增量[at + i].ID;
      changed += db.exec(sql + ") AS v WHERE WYZJ.ZJ_ID = v.column1 AND WYZJ.ZJ_ID IN (" + keys + ") AND " +
                             billing::应收未收条件("WYZJ"),
                         v);
    }
    return changed;
  };
  if (按键写入(分摊增量, "ZJ_Je = COALESCE(WYZJ.ZJ_Je, 0) + v.column2, 分摊金额 = v.column3, 费用说明 = " +
                             db.dialect().concat({"COALESCE(WYZJ.费用说明, '')", "v.column4"})) != int(分摊增量.size()))
    return 缺少();
  if (按键写入(附加增量, "ZJ_Je = COALESCE(WYZJ.ZJ_Je, 0) + v.column2, 附加费 = v.column3, 费用说明 = " +
                             db.dialect().concat({"COALESCE(WYZJ.备注, '')", "v.column4"})) != int(附加增量.size()))
    return 缺少();
  if (!新行.empty()) {
    KeyedRowWriter w(db, "WYZJ", "ZJ_ID", 附加行列);
    w.setText(5, r.年月);
    for (const 新附加行& n : 新行) {
      w.setText(0, n.项目);
      w.set(1, QVariant::fromValue(n.金额));
      w.set(2, n.费率);
      w.set(3, QVariant::fromValue(n.附加费));
      w.setText(4, n.说明);
      w.setText(6, n.合同编号);
      w.setText(7, n.表具编号);
      w.add();
    }
    w.finish();
  }
  // Only the shares just billed are stamped, each while still unbilled (on
  // PostgreSQL in one statement over the keys as an array).
  const QString 盖章 = "UPDATE 差额分摊 SET 单据生成 = 1, 单据生成日期 = ?, 单据生成人 = ? WHERE ";
  if (pg && !billed.empty()) {
    PostgresArray keys;
    for (const 待生成行& x : billed) keys.add(x.ID);
    if (db.exec(盖章 + "ID = ANY(CAST(? AS BIGINT[])) AND COALESCE(单据生成, 0) = 0", {when, 用户, keys.text()}) !=
        int(billed.size()))
      return {分摊写入结果::状态已变, {}};
  }
  constexpr std::size_t kPerStatement = 500;
  for (std::size_t at = 0; !pg && at < billed.size(); at += kPerStatement) {
    const std::size_t n = std::min(kPerStatement, billed.size() - at);
    QVariantList v{when, 用户};
    for (std::size_t i = at; i < at + n; ++i) v << billed[i].ID;
    QStringList marks;
    for (std::size_t i = 0; i < n; ++i) marks << "?";
    if (db.exec(盖章 + "ID IN (" + marks.join(", ") + ") AND COALESCE(单据生成, 0) = 0",
                v) != int(n))
      return {分摊写入结果::状态已变, {}};
  }
  t.commit();
  return out;
}

}  // namespace energy
