/*
 * Reads, calculates and saves electricity bills whose boxes travel as text in one 单账单. Text
 * becomes a 128-bit integer at eight decimals, is multiplied in that form, and is rounded to four
 * decimals when it turns into a price. The list supplies bill IDs and modes, the two bill readers
 * fill the struct, the calculations return texts or a refusal, and the save checks the struct
 * again before writing. The window compares several of the message texts word for word, so they
 * act as codes.
 */
#include "energy/single_bill_price.h"

#include <QDateTime>
#include <QRegularExpression>

#include "energy/electricity_price.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"
#include "toolkit/clock/clock.h"

namespace energy {

namespace {

using Wide = __int128;
const char* const k线名[4] = {"基本电费", "峰时电费", "平时电费", "谷时电费"};
const char* const k项名[3] = {"千瓦时", "单价", "金额"};
QString 列(int line, int part) { return QString(k线名[line]) + k项名[part]; }

// The boxes are read to eight decimals, so a typed price such as 0.56789
// and an amount such as 0.851835 count with every decimal they show.
constexpr int k位 = 8;
// Two such values multiplied carry sixteen decimals; 1000 × 1 is then already 10^19, more than a
// signed 64-bit integer holds, so the arithmetic runs in Wide.
constexpr Wide k一 = 100000000;  // 1 at eight decimals

// n / d rounded once to four decimals.
Money 四位(Wide n, Wide d) { return Money::fromRaw(roundedDivide(n * Money::kScale, d, Rounding::HalfAwayFromZero)); }

Wide 数(const QString& t) { return decimal::leading(t, k位); }
Wide 用量(const 单账单& b) { return 数(b.线[1][0]) + 数(b.线[2][0]) + 数(b.线[3][0]); }
Wide 金额和(const 单账单& b) {
  Wide s = 0;
  for (const auto& line : b.线) s += 数(line[2]);
  return s;
}
// As plain number text: the shortest decimal text of at most 15 significant
// digits.
QString 简单文本(Wide v) { return decimal::significant(v, k一, 15); }
// 1 + rate %, at sixteen decimals.
Wide 加百分比(const QString& rate) { return 100 * k一 + 数(rate); }

// A division by a usage or an area that adds up to 0: the run-time error's
// number and text, as the window shows them.
const QString kZero = QStringLiteral("11除数为零");
// A calculation mode that is no number.
const QString k类型不匹配 = QStringLiteral("13类型不匹配");

// A blank box becomes a database NULL. Other text is rounded to four decimals: 0.56789 is 56789000
// here, and divided by 10000 it rounds to 5679, that is 0.5679.
QVariant 数或空(const QString& t) {
  return t.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                               : Money::fromRaw(roundedDivide(数(t), k一 / Money::kScale, Rounding::HalfAwayFromZero))
                                     .toVariant();
}
QVariant 数值(const QString& t) {
  return Money::fromRaw(roundedDivide(数(t), k一 / Money::kScale, Rounding::HalfAwayFromZero)).toVariant();
}

}  // namespace

// Errors are told by their text, so a calculation has to return these two constants themselves,
// not a reworded message.
bool 单价测算结果::错误() const { return 消息 == kZero || 消息 == k类型不匹配; }

QString 单账单总表::列表文本() const { return 电表编号 + " [" + (在用 ? "使用中" : "已停用") + "]"; }

// The left join keeps a meter without a bill in the month, with 账单ID 0, and repeats one that has
// several. Sorting by the length of the number first puts 9 before 10. A meter installed after the
// month is left out; one without an installation date is kept.
std::vector<单账单总表> 读取单账单总表(const Database& db, const QString& 管理处, const QString& 年月) {
  const Dialect& d = db.dialect();
  Query q = db.query(
      "SELECT m.电表编号, m.状态, m.单价测算, m.DB_ID, b.ID, b.测算单价 FROM 电表设置 m LEFT JOIN "
      "(SELECT ID, 总表编号, 测算单价 FROM 分时电表信息 WHERE 年月 = ?) b ON b.总表编号 = m.电表编号 "
      "WHERE m.管理处 = ? AND m.种类 = '电表' AND m.分时电表 = 1 AND (m.安装日期 IS NULL OR " +
          d.month6("m.安装日期") + " <= ?) ORDER BY " + d.length("m.电表编号") + ", m.电表编号, b.ID",
      {年月, 管理处, 年月});
  std::vector<单账单总表> out;
  while (q.next()) {
    单账单总表 m;
    m.电表编号 = q.text("电表编号");
    m.在用 = !q.isNull("状态") && q.boolean("状态");
    if (!q.isNull("单价测算")) m.单价测算 = int(q.integer("单价测算"));
    if (!q.isNull("ID")) m.账单ID = q.integer("ID");
    if (!q.isNull("测算单价")) m.测算单价 = q.money("测算单价").toPlainString();
    m.DB_ID = q.text("DB_ID");
    out.push_back(m);
  }
  return out;
}

std::optional<单账单> 读取单账单(const Database& db, qint64 id) {
  Query q = db.query("SELECT * FROM 分时电表信息 WHERE ID = ?", {id});
  if (!q.next()) return std::nullopt;
  单账单 b;
  auto plain = [&](const QString& f, const QString& empty) { return q.isNull(f) ? empty : q.money(f).toPlainString(); };
  for (int line = 0; line < 4; ++line) {
    b.线[size_t(line)][0] = plain(列(line, 0), "0");
    b.线[size_t(line)][1] = q.isNull(列(line, 1)) ? "0" : q.money(列(line, 1)).toString4();
    b.线[size_t(line)][2] = plain(列(line, 2), "0");
  }
  b.当月测算单价 = q.isNull("测算单价") ? "0" : q.money("测算单价").toString4();
  b.财务补贴折扣 = plain("财务补贴折扣", {});
  b.损耗率 = plain("损耗率", {});
  b.当月平均单价 = q.isNull("当月平均单价") ? QString() : q.money("当月平均单价").toString4();
  // No column holds the tick itself: the save writes an average price in the average mode and NULL
  // otherwise, so a value here means the mode was on.
  b.平均模式 = !q.isNull("当月平均单价");
  b.力率调整金额 = plain("力率调整金额", "0");
  return b;
}

std::optional<单账单> 最近单账单价格(const Database& db, const QString& 总表编号, const QString& 年月) {
  // Months are compared as six-digit text, which orders them by date; within one month the highest
  // ID wins.
  Query q = db.query("SELECT ID FROM 分时电表信息 WHERE 总表编号 = ? AND 年月 <= ? ORDER BY 年月 DESC, ID DESC",
                     {总表编号, 年月});
  if (!q.next()) return std::nullopt;
  const std::optional<单账单> full = 读取单账单(db, q.integer("ID"));
  if (!full) return std::nullopt;
  单账单 b;
  for (int line = 0; line < 4; ++line) b.线[size_t(line)][1] = full->线[size_t(line)][1];
  b.财务补贴折扣 = full->财务补贴折扣;
  b.损耗率 = full->损耗率;
  b.平均模式 = full->平均模式;
  return b;
}

bool 单账单月份有效(const QString& 年月) {
  // A first day is added so that QDate can judge the month: 202402 passes, 202413 does not.
  return 年月.size() == 6 && QDate::fromString(年月.left(4) + "-" + 年月.right(2) + "-01", "yyyy-MM-dd").isValid();
}

QString 单账单单价金额(const QString& 用量, const QString& 单价) {
  return decimal::significant(数(用量) * 数(单价), k一 * k一, 15);
}

QString 单账单用量金额(const QString& 用量, const QString& 单价) {
  // The product has sixteen decimals, so dividing by 10^14 leaves hundredths: 1000 × 0.56789
  // becomes 56789, shown as 567.89.
  return decimal::text(roundedDivide(数(用量) * 数(单价), k一 * k一 / 100, Rounding::HalfAwayFromZero), 2);
}

QString 单账单小计(const 单账单& b) { return 简单文本(金额和(b)); }
QString 单账单总耗量(const 单账单& b) { return 简单文本(用量(b)); }

契约电费结果 契约电费金额(const 单账单& b) {
  const auto& line = b.线[0];
  if (line[0].isEmpty()) return {QStringLiteral("请填写实耗数(千瓦时)！"), {}};
  if (line[1].isEmpty()) return {QStringLiteral("请填写单价！"), {}};
  return {{}, 单账单单价金额(line[0], line[1])};
}

// With amounts and adjustment of 1000, a subsidy of 5 and a usage of 2000, the subsidy is 5000
// hundredths, or 50.00, and 1050 / 2000 gives an average of 0.5250. A loss rate of 10 then raises
// this already rounded average to 0.5775.
单价测算结果 平均单价测算(const 单账单& b) {
  const Wide u = 用量(b);
  if (u == 0) return {kZero, 0, {}, {}};
  const Wide s = 金额和(b) + 数(b.力率调整金额);
  // The subsidy to two decimals (in hundredths), then back to eight.
  const Wide d = Wide(roundedDivide(s * 数(b.财务补贴折扣), k一 * k一, Rounding::HalfAwayFromZero)) * (k一 / 100);
  const Money avg = 四位(s + d, u);
  const Money calc = 四位(Wide(avg.raw()) * 加百分比(b.损耗率), 100 * k一 * Money::kScale);
  return {{}, 0, avg.toString4(), calc.toString4()};
}

// The average mode ignores the meter's mode and starts from the price in its box. Otherwise mode 1
// divides the periods' amounts and the adjustment by the usage, without the loss rate. Mode 2 adds
// the contract fee and the loss rate: 1000 over 2000 at 10 % is 0.5500. Mode 0 and numbers above 2
// end in the last refusal.
单价测算结果 测算单价(const 单账单& b, int 模式) {
  if (b.平均模式) {
    if (b.损耗率.trimmed().isEmpty()) return {"请填写损耗率！", 1, {}, {}};
    const Wide avg = 数(b.当月平均单价);
    if (avg == 0) return {"请填写当月平均单价！", 2, {}, {}};
    return {{}, 0, b.当月平均单价, 四位(avg * 加百分比(b.损耗率), 100 * k一 * k一).toString4()};
  }
  for (int line = 1; line < 4; ++line)
    if (b.线[size_t(line)][0].isEmpty()) return {"请填写实耗数(千瓦时)！", 0, {}, {}};
  for (int line = 1; line < 4; ++line)
    if (b.线[size_t(line)][1].isEmpty()) return {"请填写单价！", 0, {}, {}};
  if (模式 < 0) return {k类型不匹配, 0, {}, {}};
  auto empty = [&](int line, int part) { return b.线[size_t(line)][size_t(part)].isEmpty(); };
  const Wide u = 用量(b);
  if (模式 == 1) {
    if (empty(1, 2) || empty(3, 2) || empty(2, 2) || empty(1, 0) || empty(3, 0) || b.力率调整金额.isEmpty())
      return {"峰时金额、谷时金额、平时金额、峰时耗用数、谷时耗用数、力率调整金额,必须填写！", 0, {}, {}};
    if (u == 0) return {kZero, 0, {}, {}};
    const Wide x = 数(b.线[1][2]) + 数(b.线[3][2]) + 数(b.线[2][2]) + 数(b.力率调整金额);
    return {{}, 0, {}, 四位(x, u).toString4()};
  }
  if (模式 == 2) {
    if (empty(3, 2) || empty(1, 2) || empty(1, 0) || empty(3, 0) || empty(0, 2))
      return {"谷时金额、峰时金额、峰时耗用数、谷时耗用数、契约电费,必须填写！", 0, {}, {}};
    if (u == 0) return {kZero, 0, {}, {}};
    const Wide x = 金额和(b) + 数(b.力率调整金额);
    return {{}, 0, {}, 四位(x * 加百分比(b.损耗率), u * 100 * k一).toString4()};
  }
  return {"表具设置为不需要进行测算！", 0, {}, {}};
}

单账单保存结果 保存单账单(const Database& db, const QString& 总表编号, const QString& 年月, qint64 id, const 单账单& b,
                    int 模式, const QString& 操作员) {
  单账单保存结果 out;
  if (b.当月测算单价.trimmed().isEmpty()) {
    out.消息 = "单价未测算,请先测算在保存!";
    return out;
  }
  if (b.平均模式) {
    if (b.损耗率.trimmed().isEmpty()) {
      out.消息 = "请填写损耗率！";
      return out;
    }
    if (数(b.当月平均单价) == 0) {
      out.消息 = "你勾选了平均单价测算，请先进行平均单价测算！";
      return out;
    }
  } else {
    for (int line = 1; line < 4; ++line)
      if (b.线[size_t(line)][0].isEmpty()) {
        out.消息 = "请填写实耗数(千瓦时)!";
        return out;
      }
    for (int line = 1; line < 4; ++line)
      if (b.线[size_t(line)][1].isEmpty()) {
        out.消息 = "请填写单价!";
        return out;
      }
  }
  if (模式 < 0) {
    out.消息 = k类型不匹配;
    out.错误 = true;
    return out;
  }
  const Money price = Money::fromVariant(数值(b.当月测算单价));
  Money coefficient;
  try {
    // The refusals inside this block return before the first write; the binding prices and the
    // bill are then committed together.
    Transaction t(db);
    // The contract fee over the building area of the distinct units bound,
    // and current in the month, under the master meter.
    if (模式 == 2 && !b.线[0][2].isEmpty()) {
      const QVariant area = db.scalar(
          "SELECT SUM(s.建筑面积) FROM 室表 s WHERE s.S_ID IN (SELECT u.单元ID FROM 单元表具设置 u INNER JOIN 电表设置 m "
          "ON m.电表编号 = u.表具编号 WHERE m.对应总表 = ? AND (u.终止日期 IS NULL OR " +
              db.dialect().month6("u.终止日期") + " >= ?)) AND s.S_ID IN (SELECT cu.单元ID FROM 合同单元信息 cu "
              "INNER JOIN 合同信息 c ON c.ID = cu.合同ID)",
          {总表编号, 年月});
      // The sum is NULL when no unit matches, and the coefficient then stays 0; an area that adds
      // up to 0 is an error instead.
      if (!area.isNull() && area.isValid()) {
        const Wide a = decimal::fromVariant(area, k位).value_or(0);
        if (a == 0) {
          out.消息 = kZero;
          out.错误 = true;
          return out;
        }
        // Fee and area are both at eight decimals, so the scale cancels: 100 over 3000 is stored
        // as 0.0333, while 系数 keeps up to fifteen digits.
        coefficient = 四位(数(b.线[0][2]), a);
        out.系数 = decimal::significant(数(b.线[0][2]), a, 15);
      }
    }
    if (out.系数.isEmpty()) out.系数 = QStringLiteral("0");
    // The boxes go to number columns: a text that is no number is refused, as
    // the column would refuse it, before anything is written.
    const bool base = !b.线[0][0].isEmpty() && !b.线[0][1].isEmpty() && !b.线[0][2].isEmpty();
    {
      QStringList texts;
      for (int line = base ? 0 : 1; line < 4; ++line)
        for (const QString& t : b.线[size_t(line)]) texts << t;
      texts << b.力率调整金额 << b.损耗率 << b.财务补贴折扣 << b.当月测算单价;
      if (b.平均模式) texts << b.当月平均单价;
      static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
      // 数 would take just the leading number of a text such as 12abc, so the whole text is matched
      // here. Empty boxes pass and are stored as 0 or NULL.
      for (const QString& t : texts)
        if (!t.isEmpty() && !number.match(t).hasMatch()) {
          out.消息 = "“" + t + "”不是数字，不能存入电费账单";
          out.错误 = true;
          return out;
        }
    }
    QStringList names;
    QVariantList values;
    // Names and values are paired by position, here and in the lists below, so a column added to
    // one needs its value at the same place in the other. The contract line is stored as zeros
    // unless its three boxes are all filled.
    for (int line = 0; line < 4; ++line)
      for (int part = 0; part < 3; ++part) {
        names << 列(line, part);
        values << ((line == 0 && !base) ? Money().toVariant() : 数值(b.线[size_t(line)][size_t(part)]));
      }
    names << "当月平均单价" << "损耗率" << "财务补贴折扣" << "测算单价" << "操作员" << "力率调整金额" << "契约电费分摊系数";
    values << (b.平均模式 ? 数或空(b.当月平均单价) : QVariant(QMetaType::fromType<QString>())) << 数或空(b.损耗率)
           << 数或空(b.财务补贴折扣) << price.toVariant() << 操作员 << 数值(b.力率调整金额)
           << coefficient.toVariant();
    // The bindings first: a bill whose row is gone leaves them priced.
    if (b.平均模式) out.定价 = 设置关联单价(db, 总表编号, 年月, price);
    if (id > 0) {
      QStringList sets;
      for (const QString& n : names) sets << n + " = ?";
      values << id;
      // Zero changed rows is taken as a bill that is gone: the binding prices are still committed,
      // and the result leaves with 成功 false and 消息 empty.
      if (db.exec("UPDATE 分时电表信息 SET " + sets.join(", ") + " WHERE ID = ?", values) == 0) {
        t.commit();
        return out;
      }
      out.ID = id;
    } else {
      // A new bill for the month, numbered after the month's others under
      // the table's number lock.
      const qint64 next =
          serial::nextInteger(db, "分时电表信息", "电费账单序号", "总表编号 = ? AND 年月 = ?", {总表编号, 年月});
      QVariantList p{总表编号, 年月, next, dbvalue::stored(Clock::now())};
      p.append(values);
      QStringList marks;
      for (int k = 0; k < p.size(); ++k) marks << "?";
      out.ID = db.insert("INSERT INTO 分时电表信息 (总表编号, 年月, 电费账单序号, 时间, " + names.join(", ") + ") VALUES (" +
                             marks.join(", ") + ")",
                         p, "ID");
    }
    t.commit();
  } catch (const DbError& e) {
    out.消息 = QString::number(e.number()) + 用户可读说明(e);
    out.错误 = true;
    return out;
  }
  out.成功 = true;
  // The two texts differ only in the exclamation mark, and the window picks the message title by
  // it.
  out.消息 = id > 0 ? "保存成功!" : "保存成功！";
  return out;
}

}  // namespace energy
