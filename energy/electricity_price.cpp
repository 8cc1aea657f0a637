/*
 * Loads, calculates and stores a master meter's electricity bills for a month, handing bills
 * around as rows of cell texts. 读取电费账单 turns stored records into rows, 账单输入自行 and 写入账单 carry one
 * row to the input texts and back, and 合计账单 and 计算加权单价 reduce the rows to month figures. 保存电费账单
 * writes the rows with those weighted prices and calls 设置关联单价 inside its transaction. Raw Money
 * values are scaled by 1e4, so products are kept in 128 bits and the divisor given to 比值 has to
 * carry the matching scale.
 */
#include "energy/electricity_price.h"

#include <QDateTime>

#include "energy/meter_binding.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"
#include "toolkit/clock/clock.h"

namespace energy {

namespace {

namespace L = 账单列;
using Wide = __int128;

constexpr std::int64_t kRaw = Money::kScale;  // 1e4: raw units per unit

Wide pow10(int n) {
  Wide p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// n / d units, rounded once to the given decimals, half away from zero.
Money 比值(Wide n, Wide d, int decimals) {
  // For 100 kWh at 0.5 the caller passes n = 1000000 × 5000 = 5e9 and d = 1e8; two decimals give q
  // = 5000, and the factor 100 makes that raw 500000, or 50.00. d must not be 0 and decimals must
  // lie between 0 and 4, because pow10 returns 1 for a negative exponent.
  const std::int64_t q = roundedDivide(n * pow10(decimals), d, Rounding::HalfAwayFromZero);
  return Money::fromWide(Wide(q) * pow10(4 - decimals));
}

// The decimals of the grid columns of the five lines: 千瓦时 0, 单价 4, 金额 2.
int 线小数(int part) { return part == 0 ? 0 : part == 1 ? 4 : 2; }

const char* const k线名[线数] = {"基本电费", "尖峰电费", "峰时电费", "平时电费", "谷时电费"};
const char* const k项名[3] = {"千瓦时", "单价", "金额"};

QString 表列(int line, int part) { return QString(k线名[line]) + k项名[part]; }

int 格列(int line, int part) { return L::基本千瓦时 + line * 3 + part; }

Money n(const 账单行& row, int col) { return 读数(row.value(col)); }

// Zero is stored as NULL, so it loads again as an empty cell and not as "0.00".
QVariant 数或空(const Money& v) {
  return v.isZero() ? QVariant(QMetaType::fromType<QString>()) : v.toVariant();
}

}  // namespace

账单行 空账单行() {
  账单行 r;
  for (int c = 0; c < L::列数; ++c) r << QString();
  return r;
}

Money 读数(const QString& text) { return 前导数值(text); }

QString 格式(const Money& v, int decimals) { return v.toString(decimals); }

QString 格式或空(const Money& v, int decimals) {
  // Rounding comes before the zero test, so 0.004 with two decimals gives an empty text.
  const Money r = v.rounded(decimals);
  return r.isZero() ? QString() : r.toString(decimals);
}

QString 线金额文本(const QString& 用量, const QString& 单价) {
  return 格式或空(比值(Wide(读数(用量).raw()) * 读数(单价).raw(), Wide(kRaw) * kRaw, 2), 2);
}

账单输入 账单输入自行(const 账单行& row) {
  账单输入 in;
  for (int line = 0; line < 线数; ++line)
    for (int part = 0; part < 3; ++part) {
      // An empty cell stays empty instead of becoming 0, because 检查账单 tells a missing figure from
      // a typed 0 by the empty text.
      const QString cell = row.value(格列(line, part));
      in.线[size_t(line)][size_t(part)] = cell.isEmpty() ? QString() : 格式(读数(cell).rounded(线小数(part)), 线小数(part));
    }
  auto amount = [&](int col) {
    const QString cell = row.value(col);
    return cell.isEmpty() ? QString() : 格式(读数(cell).rounded(2), 2);
  };
  in.其中输配 = amount(L::其中输配);
  in.其中代征 = amount(L::其中代征);
  // The percentages are passed on as typed, so their extra decimals still count in 写入账单.
  in.力率调整比例 = row.value(L::力率百分比);
  in.财政补贴折扣 = row.value(L::财务补贴折扣);
  in.损耗率 = row.value(L::损耗率);
  return in;
}

namespace {

Wide 小计(const 账单输入& in) {
  Wide s = 0;
  for (const auto& line : in.线) s += Wide(读数(line[0]).raw()) * 读数(line[1]).raw();
  return s;  // scale 1e8
}

Wide 时段用量(const 账单输入& in) {
  Wide u = 0;
  for (int line = 1; line < 线数; ++line) u += 读数(in.线[size_t(line)][0]).raw();
  return u;  // raw
}

}  // namespace

QString 小计文本(const 账单输入& in) { return 格式或空(比值(小计(in), Wide(kRaw) * kRaw, 2), 2); }

// A total of 0.4 shows as "0.4" in the plain form but as empty text in the whole form, where it
// rounds to 0.
QString 月总耗量文本(const 账单输入& in, bool 整数) {
  const Money total = Money::fromWide(时段用量(in));
  if (整数) return 格式或空(total, 0);
  return total.isZero() ? QString() : total.toPlainString();
}

// All four usages are checked before the prices, so a missing usage is reported first. A typed 0
// passes here, and the base line may stay empty.
确认结果 检查账单(const 账单输入& in) {
  for (int line = 1; line < 线数; ++line)
    if (in.线[size_t(line)][0].isEmpty()) return {"尖峰、峰时、平时、谷时的电费用量不能为空！", 确认检查::用量};
  for (int line = 1; line < 线数; ++line)
    if (in.线[size_t(line)][1].isEmpty()) return {"尖峰、峰时、平时、谷时的电费单价不能为空！", 确认检查::单价};
  // The total is tested after rounding to whole kWh: 0.4 is refused, 0.5 counts as 1. 写入账单 divides
  // by this same rounded figure.
  if (比值(时段用量(in), kRaw, 0).isZero())
    return {"电费总耗量不能为零，请输入各时段电费用量！", 确认检查::用量};
  return {};
}

void 写入账单(const 账单输入& in, 账单行& row) {
  while (row.size() < L::列数) row << QString();
  for (int line = 0; line < 线数; ++line)
    for (int part = 0; part < 3; ++part) {
      const QString box = in.线[size_t(line)][size_t(part)];
      row[格列(line, part)] = box.isEmpty() ? QString() : 格式(读数(box).rounded(线小数(part)), 线小数(part));
    }
  const Wide e4 = kRaw, e8 = e4 * e4;
  row[L::电费小计] = 格式(比值(小计(in), e8, 2), 2);
  // Empty only when the typed number is 0 (0.004 shows as 0.00).
  auto part = [](const QString& box) {
    const Money v = 读数(box);
    return v.isZero() ? QString() : 格式(v.rounded(2), 2);
  };
  row[L::其中输配] = part(in.其中输配);
  row[L::其中代征] = part(in.其中代征);
  // Each later cell is worked out from the rounded cells before it.
  const Money s = n(row, L::电费小计), levy = n(row, L::其中代征);
  // The levy is taken out before the percentage applies: subtotal 1000.00, levy 100.00 and rate 2
  // give 900 × 2 / 100 = 18.00. The extra 100 in the divisor turns percent into a fraction.
  row[L::力率调整] = 格式(比值(Wide((s - levy).raw()) * 读数(in.力率调整比例).raw(), e8 * 100, 2), 2);
  const Money f = n(row, L::力率调整);
  // The subsidy is based on subtotal plus adjustment. Continuing the example, a rate of -5 gives
  // 1018.00 × -5 / 100 = -50.90, and the bill amount below becomes 967.10.
  row[L::财政补贴] = 格式(比值(Wide((s + f).raw()) * 读数(in.财政补贴折扣).raw(), e8 * 100, 2), 2);
  const Money b = n(row, L::财政补贴);
  row[L::账单金额] = 格式(s + f + b, 2);
  row[L::月总用量] = 格式(比值(时段用量(in), e4, 0), 0);
  const Money amount = n(row, L::账单金额), usage = n(row, L::月总用量);
  // 967.10 over 1900 kWh gives 0.5090. Zero usage writes "0.0000" and avoids the division.
  row[L::平均单价] = usage.isZero() ? 格式(Money(), 4) : 格式(比值(amount.raw(), usage.raw(), 4), 4);
  row[L::损耗率] = in.损耗率;
  const Money avg = n(row, L::平均单价);
  // Raises the already rounded average by the loss rate: 0.5090 with a rate of 5 is 0.53445, which
  // rounds to 0.5345.
  row[L::测算单价] = 格式(比值(Wide(avg.raw()) * (100 * e4 + 读数(in.损耗率).raw()), 100 * e8, 4), 4);
  row[L::力率百分比] = in.力率调整比例;
  row[L::财务补贴折扣] = in.财政补贴折扣;
}

// Adds the rounded cells, so the totals agree with what the grid shows. 读取电费账单 instead sums
// unrounded amounts, and the two can differ in the last decimal.
月合计 合计账单(const std::vector<账单行>& rows) {
  月合计 t;
  for (const 账单行& r : rows) {
    t.总用量 += n(r, L::月总用量);
    t.总金额 += n(r, L::账单金额);
    t.力率调整 += n(r, L::力率调整);
    t.财政补贴 += n(r, L::财政补贴);
  }
  return t;
}

std::optional<加权单价> 计算加权单价(const std::vector<账单行>& rows, const 月合计& t) {
  if (t.总用量.isZero()) return std::nullopt;
  const Wide e4 = kRaw, e6 = 100 * e4;
  加权单价 w;
  w.平均 = 比值(t.总金额.raw(), t.总用量.raw(), 4);
  // The loss rate of each bill that carries usage; bills without usage
  // (a new bill not confirmed yet) weigh nothing.
  std::optional<Money> common;
  bool same = true;
  Wide weighted = 0;
  for (const 账单行& r : rows) {
    // A row is skipped only when usage and amount are both 0; otherwise the empty loss rate of a
    // fresh row would read as 0 and make the rates look different.
    if (n(r, L::月总用量).isZero() && n(r, L::账单金额).isZero()) continue;
    const Money rate = n(r, L::损耗率);
    if (!common) common = rate;
    else if (*common != rate) same = false;
    weighted += Wide(n(r, L::账单金额).raw()) * (e6 + rate.raw());
  }
  const Money rate = common.value_or(Money());
  // With differing rates the amounts are weighted directly. 100.00 at 5 and 300.00 at 10 over 800
  // kWh give (105 + 330) / 800 = 0.54375, so 0.5438, beside an average of 0.5000.
  if (same) w.测算 = 比值(Wide(w.平均.raw()) * (e6 + rate.raw()), e6 * e4, 4);
  else w.测算 = 比值(weighted, e6 * t.总用量.raw(), 4);
  return w;
}

载入结果 读取电费账单(const Database& db, const QString& 总表编号, const QString& 年月) {
  QStringList cols;
  for (int line = 0; line < 线数; ++line)
    for (int part = 0; part < 3; ++part) cols << 表列(line, part);
  cols << "其中输配费用" << "其中代征费用" << "力率调整金额" << "当月平均单价" << "损耗率" << "测算单价" << "力率百分比"
       << "财务补贴折扣" << "ID" << "总表编号";
  Query q = db.query("SELECT " + cols.join(", ") +
                         " FROM 分时电表信息 WHERE 总表编号 = ? AND 年月 = ? ORDER BY 电费账单序号, ID",
                     {总表编号, 年月});
  载入结果 out;
  // These helpers read the query's current record, so they may run only after next() has
  // succeeded. NULL becomes empty text, while a stored 0 shows as "0.00".
  auto emptyOr = [&](const QString& field, int decimals) {
    return q.isNull(field) ? QString() : 格式(q.money(field).rounded(decimals), decimals);
  };
  auto plain = [&](const QString& field) { return q.isNull(field) ? QString() : q.money(field).toPlainString(); };
  while (q.next()) {
    账单行 r = 空账单行();
    r[L::序] = QString::number(out.行.size() + 1);
    r[L::表具编号] = q.text("总表编号");
    for (int line = 0; line < 线数; ++line)
      for (int part = 0; part < 3; ++part) r[格列(line, part)] = emptyOr(表列(line, part), 线小数(part));
    r[L::其中输配] = emptyOr("其中输配费用", 2);
    r[L::其中代征] = emptyOr("其中代征费用", 2);
    r[L::力率调整] = emptyOr("力率调整金额", 2);
    r[L::平均单价] = emptyOr("当月平均单价", 4);
    r[L::损耗率] = plain("损耗率");
    r[L::测算单价] = emptyOr("测算单价", 4);
    r[L::力率百分比] = plain("力率百分比");
    r[L::财务补贴折扣] = plain("财务补贴折扣");
    r[L::ID] = q.text("ID");
    r[L::月总用量] = 格式(n(r, L::尖峰千瓦时) + n(r, L::峰时千瓦时) + n(r, L::平时千瓦时) + n(r, L::谷时千瓦时), 0);
    out.行.push_back(r);
  }
  // Subtotal, subsidy and amount from the cells (usage × price, the stored
  // amounts not used); the totals add the exact amounts and round once.
  const Wide e4 = kRaw, e8 = e4 * e4, e14 = e8 * e4 * 100;
  Wide sumA = 0, sumB = 0;
  for (账单行& r : out.行) {
    Wide s8 = 0;
    // s8 carries scale 1e8. The adjustment is lifted to that scale, and multiplying by the
    // discount's raw percent gives 1e14, so nothing is rounded until the cells are written.
    for (int line = 0; line < 线数; ++line) s8 += Wide(n(r, 格列(line, 0)).raw()) * n(r, 格列(line, 1)).raw();
    const Money f = n(r, L::力率调整);
    const Wide sf8 = s8 + Wide(f.raw()) * e4;
    const Wide b14 = sf8 * n(r, L::财务补贴折扣).raw();
    const Wide a14 = sf8 * (e14 / e8) + b14;
    r[L::电费小计] = 格式(比值(s8, e8, 2), 2);
    r[L::财政补贴] = 格式(比值(b14, e14, 2), 2);
    r[L::账单金额] = 格式(比值(a14, e14, 2), 2);
    // Two bills of exactly 0.005 each show 0.01, yet their total is 0.010 and shows 0.01, not
    // 0.02.
    sumA += a14;
    sumB += b14;
    out.合计.力率调整 += f;
    out.合计.总用量 += n(r, L::月总用量);
  }
  out.合计.总金额 = 比值(sumA, e14, 2);
  out.合计.财政补贴 = 比值(sumB, e14, 2);
  return out;
}

QString 分时总表::列表文本() const { return 电表编号 + (在用 ? "【使用中】" : "【已停用】"); }

// "1001【使用中】" gives "1001"; a text without the bracket comes back whole.
QString 总表编号文本(const QString& text) { return text.section("【", 0, 0); }

std::vector<管理处信息> 读取单价测算管理处(const Database& db, const QString& 部门编号, bool 专项审核权限) {
  // DISTINCT folds an office mapped to several departments into one entry. Sorting by code length
  // first puts "9" before "10".
  QString sql =
      "SELECT DISTINCT s.GYD_DH, s.GYD_Name, " + db.dialect().length("s.GYD_DH") +
      " AS 代号长度 FROM 设置管理处 s INNER JOIN 职能部门对应管理项目设置 f ON f.管理处代号 = s.GYD_DH "
      "WHERE f.终止日期 IS NULL AND s.商用物业 = 1";
  QVariantList params;
  if (!专项审核权限) {
    sql += " AND f.职能部门编号 = ?";
    params << 部门编号;
  }
  Query q = db.query(sql + " ORDER BY 代号长度, s.GYD_DH", params);
  std::vector<管理处信息> offices;
  while (q.next()) offices.push_back({q.text("GYD_DH"), q.text("GYD_Name")});
  return offices;
}

std::vector<分时总表> 读取分时总表(const Database& db, const QString& 管理处, const QString& 年月) {
  const Dialect& d = db.dialect();
  // The left join keeps meters that have no bill in the month, with empty prices. The parameters
  // follow the order of the marks, so the subquery's month comes before the office.
  Query q = db.query(
      "SELECT m.电表编号, m.状态, p.加权平均单价, p.加权测算单价 FROM 电表设置 m LEFT JOIN "
      "(SELECT DISTINCT 总表编号, 加权测算单价, 加权平均单价 FROM 分时电表信息 WHERE 年月 = ?) p "
      "ON p.总表编号 = m.电表编号 WHERE m.管理处 = ? AND m.种类 = '电表' AND m.分时电表 = 1 AND "
      "(m.安装日期 IS NULL OR " + d.month6("m.安装日期") + " <= ? OR " + d.month6("m.停用日期") + " < ?) ORDER BY " +
          d.length("m.电表编号") + ", m.电表编号, p.加权测算单价, p.加权平均单价",
      {年月, 管理处, 年月, 年月});
  std::vector<分时总表> out;
  while (q.next()) {
    分时总表 m;
    m.电表编号 = q.text("电表编号");
    // A meter without a status counts as out of use.
    m.在用 = !q.isNull("状态") && q.boolean("状态");
    if (!q.isNull("加权平均单价")) m.加权平均单价 = q.money("加权平均单价").toString4();
    if (!q.isNull("加权测算单价")) m.加权测算单价 = q.money("加权测算单价").toString4();
    out.push_back(m);
  }
  return out;
}

int 设置关联单价(const Database& db, const QString& 总表编号, const QString& 年月, const Money& 单价) {
  return db.exec(
      "UPDATE 单元表具设置 SET 固定单价 = ? WHERE 表具编号 IN (SELECT 电表编号 FROM 电表设置 WHERE 对应总表 = ?) "
      "AND (终止日期 IS NULL OR " + db.dialect().month6("终止日期") + " >= ?) AND 单元ID IN "
      "(SELECT cu.单元ID FROM 合同单元信息 cu INNER JOIN 合同信息 c ON c.ID = cu.合同ID "
      "INNER JOIN 室表 s ON s.S_ID = cu.单元ID)",
      {单价.rounded(4).toVariant(), 总表编号, 年月});
}

保存结果 保存电费账单(const Database& db, const QString& 总表编号, const QString& 年月, std::vector<账单行>& rows,
                  const 加权单价& w, const QString& 操作员) {
  保存结果 out;
  // The columns written, with what each takes from a row.
  QStringList names;
  for (int line = 0; line < 线数; ++line)
    for (int part = 0; part < 3; ++part) names << 表列(line, part);
  names << "其中输配费用" << "其中代征费用" << "力率调整金额" << "力率百分比" << "财务补贴折扣" << "损耗率"
        << "当月平均单价" << "测算单价" << "操作员";
  // The order of these values must match names exactly, since the UPDATE and the INSERT both pair
  // them by position.
  auto values = [&](const 账单行& r) {
    QVariantList v;
    for (int line = 0; line < 线数; ++line)
      for (int part = 0; part < 3; ++part) v << 数或空(n(r, 格列(line, part)).rounded(线小数(part)));
    v << 数或空(n(r, L::其中输配).rounded(2)) << 数或空(n(r, L::其中代征).rounded(2))
      << 数或空(n(r, L::力率调整).rounded(2)) << 数或空(n(r, L::力率百分比).rounded(2))
      << 数或空(n(r, L::财务补贴折扣)) << 数或空(n(r, L::损耗率)) << 数或空(n(r, L::平均单价).rounded(4))
      << 数或空(n(r, L::测算单价).rounded(4)) << QVariant(操作员);
    return v;
  };
  QStringList sets;
  for (const QString& c : names) sets << c + " = ?";
  std::vector<qint64> newIds(rows.size(), 0);
  try {
    withSerialRetry([&] {
      // The body may run again after a serial conflict, so the counters and collected IDs start
      // afresh on each attempt.
      out.更新 = out.新增 = 0;
      std::fill(newIds.begin(), newIds.end(), 0);
      Transaction t(db);
      for (size_t i = 0; i < rows.size(); ++i) {
        const 账单行& r = rows[i];
        // An empty ID cell reads as 0 and leads straight to the insert below.
        const qint64 id = n(r, L::ID).rounded(0).raw() / kRaw;
        QVariantList v = values(r);
        if (id > 0) {
          QVariantList p = v;
          p << id << 总表编号 << 年月;
          if (db.exec("UPDATE 分时电表信息 SET " + sets.join(", ") + " WHERE ID = ? AND 总表编号 = ? AND 年月 = ?", p) > 0) {
            ++out.更新;
            continue;
          }
        }
        // A new bill, or one whose row is gone: the next number of the month.
        // Taken under the table's number lock: two workstations adding bills
        // to one meter and month never get the same number.
        const qint64 next = serial::nextInteger(db, "分时电表信息", "电费账单序号", "总表编号 = ? AND 年月 = ?", {总表编号, 年月});
        QVariantList p{总表编号, 年月, next, dbvalue::stored(Clock::now())};
        p.append(v);
        QStringList marks;
        for (int k = 0; k < p.size(); ++k) marks << "?";
        newIds[i] = db.insert("INSERT INTO 分时电表信息 (总表编号, 年月, 电费账单序号, 时间, " + names.join(", ") +
                                  ") VALUES (" + marks.join(", ") + ")",
                              p, "ID");
        ++out.新增;
      }
      // Runs after the inserts, so new bills are stamped too. One shared pair of prices per month
      // also keeps the meter to a single line in 读取分时总表.
      db.exec("UPDATE 分时电表信息 SET 加权平均单价 = ?, 加权测算单价 = ? WHERE 总表编号 = ? AND 年月 = ?",
              {w.平均.rounded(4).toVariant(), w.测算.rounded(4).toVariant(), 总表编号, 年月});
      out.定价 = 设置关联单价(db, 总表编号, 年月, w.测算);
      t.commit();
    });
  } catch (const DbError& e) {
    out.消息 = "电费账单测算电价保存失败！\n错误代号：" + QString::number(e.number()) + " 错误描述：" + 用户可读说明(e);
    return out;
  }
  // After a failed save the new rows still lack an ID, so the window goes on treating them as
  // unsaved.
  for (size_t i = 0; i < rows.size(); ++i)
    if (newIds[i] > 0) rows[i][L::ID] = QString::number(newIds[i]);
  out.成功 = true;
  out.消息 = "电费账单测算电价保存成功！";
  return out;
}

}  // namespace energy
