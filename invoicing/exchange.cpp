/*
 * Exchanges issued receipts for a new invoice: it finds open receipts, reads their lines, merges
 * these into invoice lines with tax, and records the result. 检索票据 yields the keys, 读取票据明细 the
 * lines of one receipt, and 并入明细行 adds them to a list that can gather several receipts before 记录换票
 * writes it. Where a receipt has to be reversed first, 负票明细 negates its lines and 记录负票 stores
 * them, and 记录换票 then insists on that record. Both recording functions test again inside their
 * transaction that the receipt is still open, so an earlier search may be out of date.
 */
#include "invoicing/exchange.h"

#include <QStringList>

#include "toolkit/db/serial.h"

namespace exchange {

namespace {

// A month written YYYYMM as a count of months, or nullopt.
std::optional<int> 月序(const QString& s) {
  if (s.size() != 6) return std::nullopt;
  for (QChar c : s)
    if (c < '0' || c > '9') return std::nullopt;
  const int year = s.left(4).toInt(), month = s.mid(4).toInt();
  if (year < 1 || month < 1 || month > 12) return std::nullopt;
  // Counting months makes neighbours differ by one across a year's end: 202312 is 2023×12+11 =
  // 24287 and 202401 is 2024×12+0 = 24288.
  return year * 12 + month - 1;
}

QVariant 文本或空(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant 编号或空(const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); }

std::optional<Money> 可空金额(const Query& q, const QString& f) {
  if (q.isNull(f)) return std::nullopt;
  return q.money(f);
}

// The settings hold the rate in percent, the invoice lines as a fraction: 9 becomes 0.09. An item
// without settings gets rate 0.
Money 分数税率(const 收费项目税控信息* item) { return item ? item->税率.div(100) : Money(); }

// A receipt is open while none of these four columns is set. The text starts with AND, so it has
// to follow an existing condition; inside an UPDATE it makes the test and the write one step.
const char* const k开放条件 =
    " AND 内换日期 IS NULL AND 对应调换票据入库单 IS NULL AND 作废日期 IS NULL AND 退票日期 IS NULL";

// 已有负票 finds a reversal by comparing 退款原因 with exactly this text. Changing the wording would hide
// the reversals already stored under the old one.
QString 红冲原因(const QString& book, const QString& number) { return "红冲 " + book + " " + number; }

void 写入明细(const Database& db, qint64 id, const QString& book, const QString& number, const std::vector<新票行>& 行) {
  for (const 新票行& l : 行)
    db.exec(
        "INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
        "收费项目代号, 科目代号, 应税科目, 不含税单价, 不含税金额, 非日常) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {book, number, id, l.项目, l.摘要, l.单位, l.数量.toVariant(), l.单价.toVariant(), l.金额.toVariant(),
         l.税率.toVariant(), l.税额.toVariant(), l.收费项目代号, l.科目代号, l.应税科目, l.不含税单价,
         l.不含税金额.toVariant()});
}

// The header columns a recorded exchange or red invoice writes.
struct 表头 {
  QStringList 列;
  QVariantList 值;
  // Names and values grow together, so each ? of the UPDATE in 占用号码 meets its value. The names are
  // pasted into the SQL text and have to be literals.
  void add(const QString& c, const QVariant& v) { 列 << c, 值 << v; }
};

表头 票头(const 开票人信息& 人, const QString& 付款人, const QString& 地址, const QString& 税号, const QString& 账号,
          const 票据键& 首张, const Money& 金额, const Money& 税额) {
  表头 h;
  h.add("付款人", 付款人.isNull() ? QString("") : 付款人);
  h.add("地址", 文本或空(地址));
  h.add("税号", 文本或空(税号));
  h.add("账号", 文本或空(账号));
  h.add("开票日期", QVariant(人.开票日期));
  h.add("收款日期", QVariant(人.开票日期));
  h.add("开票部门编号", 人.部门编号);
  h.add("收款方式", 文本或空(人.收款方式));
  h.add("开票人", 人.姓名);
  h.add("收款人", 人.姓名);
  h.add("无需打印票据", 人.无需打印 ? 1 : 0);
  h.add("ZH_ID", 编号或空(首张.ZH_ID));
  h.add("DJ_ID", 编号或空(首张.DJ_ID));
  h.add("CW_ID", 编号或空(首张.CW_ID));
  h.add("合同编号", 文本或空(首张.合同编号));
  h.add("管理处", 文本或空(首张.管理处));
  h.add("金额", 金额.toVariant());
  h.add("税额", 税额.toVariant());
  return h;
}

// Takes a free number: fills its header while it is still free. The row's
// ID, or 0 when it is gone.
qint64 占用号码(const Database& db, const QString& book, const QString& number, qint64 id, const 表头& h) {
  // 开票日期 is both tested for Null in the condition and set by the values of 票头. Of two callers
  // after the same number, the second therefore matches no row and gets 0.
  QStringList sets;
  for (const QString& c : h.列) sets << c + " = ?";
  QVariantList v = h.值;
  v << book << number;
  QString where = " WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL";
  if (id > 0) {
    where += " AND ID = ?";
    v << id;
  }
  if (db.exec("UPDATE 票据 SET " + sets.join(", ") + where, v) != 1) return 0;
  return db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}).toLongLong();
}

// Holds the replaced receipt's row for the rest of the transaction while it
// is still open; false when it is no longer.
bool 锁定原票(const Database& db, const 票据键& k) {
  // Setting the column to itself changes no data but is still a write, and that takes the lock. It
  // has to run inside the caller's open transaction to last.
  return db.exec("UPDATE 票据 SET 退票日期 = 退票日期 WHERE 入库单编号 = ? AND 票据编号 = ?" + QString(k开放条件),
                 {k.入库单编号, k.票据编号}) == 1;
}

QString 原票已换消息(const 票据键& k) {
  return "票据【" + k.入库单编号 + " " + k.票据编号 + "】已经换票、作废或退票，不能再换票！";
}

}  // namespace

// The tax held in a tax-included amount at a fractional rate, to fen
Money 含税额(const Money& 金额, const Money& 税率) {
  if (税率.isZero()) return Money();
  // The tax is amount × rate / (1 + rate). Raw values are ten-thousandths; the extra 100 in the
  // divisor brings the quotient to fen, and the final × 100 goes back to raw. For 109.00 at 0.09:
  // 1090000×900 / (10900×100) = 900 fen, or 9.00.
  const __int128 n = __int128(金额.raw()) * 税率.raw();
  const __int128 d = __int128(10000 + 税率.raw()) * 100;
  return Money::fromRaw(roundedDivide(n, d, Rounding::HalfAwayFromZero) * 100);
}

// ---- texts ---------------------------------------------------------------------------------

QString 月份区间合并(const QString& text) {
  // Joins runs of consecutive months: "202311,202312,202401,202403" becomes
  // "202311-202401,202403". A text without a comma is returned untouched and unchecked.
  if (!text.contains(',')) return text;
  const QStringList p = text.split(',');
  const int n = int(p.size());
  QStringList out;
  int i = 0;
  while (i < n) {
    const std::optional<int> first = 月序(p[i]);
    if (!first) {
      // A part that is no month passes through as it stands and ends the run before it; an empty
      // last part, left by a trailing comma, is dropped.
      if (!(i == n - 1 && p[i].isEmpty())) out << p[i];
      ++i;
      continue;
    }
    // last is the month reached and lastAt the part holding it, as the range's end is copied from
    // the text. A repeated month is passed over, so "202401,202401,202402" gives "202401-202402";
    // a gap or a step back starts a new run.
    int last = *first, lastAt = i, j = i + 1;
    for (; j < n; ++j) {
      const std::optional<int> m = 月序(p[j]);
      if (!m) break;
      if (*m == last + 1) {
        last = *m;
        lastAt = j;
      } else if (*m != last) {
        break;
      }
    }
    out << (last != *first ? p[i] + "-" + p[lastAt] : p[i]);
    i = j;
  }
  return out.join(',');
}

// ---- tax settings --------------------------------------------------------------------------

std::vector<收费项目税控信息> 收费项目设置刷新(const Database& db, const QString& 管理处) {
  // The office is tested in the ON clause, not in WHERE, so an item without settings for this
  // office still comes back, with rate 0.
  std::vector<收费项目税控信息> out;
  Query q = db.query(
      "SELECT x.DH, x.XM, x.对应科目, x.收费类别, s.税率, s.应税科目, s.SKDH, s.SKXM FROM SETUPSFXM x "
      "LEFT JOIN 税控盘收费项目设置 s ON s.DH = x.DH AND s.管理处 = ? WHERE x.终止日期 IS NULL "
      "ORDER BY x.收费类别, x.DH",
      {管理处});
  while (q.next())
    out.push_back({q.text("DH"), q.text("XM"), q.text("对应科目"), q.text("收费类别"),
                   q.isNull("税率") ? Money() : q.money("税率"), q.text("应税科目"), q.text("SKDH"), q.text("SKXM")});
  return out;
}

const 收费项目税控信息* 查找税控项目(const std::vector<收费项目税控信息>& 税控, const QString& DH) {
  // The pointer leads into the caller's vector and holds only while that vector stays unchanged;
  // null means the item is not listed.
  for (const 收费项目税控信息& r : 税控)
    if (r.DH == DH) return &r;
  return nullptr;
}

// ---- search --------------------------------------------------------------------------------

QString 票据键::开票日期文本() const {
  if (!开票日期.isValid()) return {};
  const bool timed = 开票时间.isValid() && 开票时间 != QTime(0, 0);
  return 开票日期.toString("yyyy-MM-dd") + (timed ? " " + 开票时间.toString("HH:mm:ss") : QString());
}

QString 票据键::节点文本() const { return 票据编号 + " 开票日期：" + 开票日期文本() + " 付款人：" + 付款人; }

子查询 获取DJID(const QString& 部门编号, const QString& 文本, const QString& 方式) {
  const QString column = 方式 == "按车牌号" ? "d.牌照号" : "d.车主姓名";
  return {"SELECT d.登记ID FROM 车位申请登记表 d INNER JOIN 设置管理处 g ON d.管理处 = g.GYD_DH "
          "WHERE g.对应部门代号 = ? AND " + column + " LIKE ?",
          {部门编号, "%" + 文本 + "%"}};
}

子查询 获取CWID(const QString& 部门编号, const QString& 产权人) {
  return {"SELECT c.ID FROM 车位产权 c INNER JOIN 车位说明表 s ON c.车位ID = s.ID "
          "INNER JOIN 设置管理处 g ON s.管理处 = g.GYD_DH WHERE g.对应部门代号 = ? AND c.产权人 LIKE ?",
          {部门编号, "%" + 产权人 + "%"}};
}

std::vector<票据键> 检索票据(const Database& db, const QString& 部门编号, const 检索条件& c) {
  std::vector<票据键> out;
  if (!c.起.isValid() || !c.止.isValid() || c.起 > c.止) return out;
  // The issue day as a date range, so the (department, date) index serves.
  const QString issued =
      db.engine() == Engine::Postgres ? "to_char(p.开票日期, 'YYYY-MM-DD HH24:MI:SS')" : "p.开票日期";
  QString sql =
      "SELECT p.ID, p.入库单编号, p.票据编号, r.票据类型编号, p.付款人, p.地址, p.税号, p.账号, " + issued +
      ", p.ZH_ID, p.DJ_ID, p.CW_ID, p.合同编号, p.管理处 FROM 票据 p "
      "LEFT JOIN 票据入库单 r ON r.入库单编号 = p.入库单编号 "
      "WHERE p.开票部门编号 = ? AND p.开票日期 >= ? AND p.开票日期 < ? "
      "AND p.内换日期 IS NULL AND p.对应调换票据入库单 IS NULL";
  // The end is exclusive, at the start of the following day, so a receipt issued late on the last
  // day is found: for 止 = 2024-01-31 the bound is 2024-02-01 00:00.
  QVariantList v{部门编号, QVariant(c.起.startOfDay()), QVariant(c.止.addDays(1).startOfDay())};
  if (!c.类型代号.isEmpty()) {
    sql += " AND r.票据类型编号 = ?";
    v << c.类型代号;
  }
  auto in = [&](const QString& column, const 子查询& s) {
    sql += " AND " + column + " IN (" + s.sql + ")";
    v << s.params;
  };
  switch (c.方式) {
    case 检索方式::无: break;
    case 检索方式::付款人:
      sql += " AND p.付款人 LIKE ?";
      v << "%" + c.文本 + "%";
      break;
    case 检索方式::客户:
      sql += " AND p.合同编号 = ?";
      v << c.文本;
      break;
    case 检索方式::车牌号: in("p.DJ_ID", 获取DJID(部门编号, c.文本, "按车牌号")); break;
    case 检索方式::车主姓名: in("p.DJ_ID", 获取DJID(部门编号, c.文本, "按车主姓名")); break;
    case 检索方式::车位产权人: in("p.CW_ID", 获取CWID(部门编号, c.文本)); break;
  }
  sql += " AND p.作废日期 IS NULL AND p.退票日期 IS NULL";
  Query q = db.query(sql, v);
  // Read by position, and the issue date as text, never as a local date-time
  // (which asks the time zone database on every row).
  auto id = [&](int i) { return q.value(i).isNull() ? std::optional<qint64>() : q.value(i).toLongLong(); };
  while (q.next()) {
    票据键 k;
    k.ID = q.value(0).toLongLong();
    k.入库单编号 = q.text(1);
    k.票据编号 = q.text(2);
    k.类型编号 = q.text(3);
    k.付款人 = q.text(4);
    k.地址 = q.text(5);
    k.税号 = q.text(6);
    k.账号 = q.text(7);
    {
      // the stored form "yyyy-MM-dd HH:mm:ss", read digit by digit
      const QString s = q.text(8);
      // Expects digits and stops at the end of the text: in "2024-03-05 14:07:09", num(5, 2) is 3
      // and num(11, 2) is 14.
      auto num = [&](int at, int n) {
        int v = 0;
        for (int i = at; i < at + n && i < s.size(); ++i) v = v * 10 + (s[i].unicode() - '0');
        return v;
      };
      // Too short a text gives an invalid date or midnight, which 开票日期文本 turns into no text or a
      // date without a time.
      k.开票日期 = s.size() >= 10 ? QDate(num(0, 4), num(5, 2), num(8, 2)) : QDate();
      k.开票时间 = s.size() >= 19 ? QTime(num(11, 2), num(14, 2), num(17, 2)) : QTime(0, 0);
    }
    k.ZH_ID = id(9);
    k.DJ_ID = id(10);
    k.CW_ID = id(11);
    k.合同编号 = q.text(12);
    k.管理处 = q.text(13);
    out.push_back(std::move(k));
  }
  return out;
}

原票明细 读取票据明细(const Database& db, const QString& 入库单编号, const QString& 票据编号) {
  原票明细 out;
  Query q = db.query(
      "SELECT a.项目, a.摘要, a.单位, a.数量, a.单价, a.金额, a.税率, a.税额, a.科目代号, a.应税科目, a.收费项目代号, "
      "a.不含税单价, a.不含税金额, p.收款方式 FROM 票据开票数据 a "
      "INNER JOIN 票据 p ON a.票据编号 = p.票据编号 AND a.入库单编号 = p.入库单编号 "
      "WHERE a.票据编号 = ? AND a.入库单编号 = ? ORDER BY a.ID",
      {票据编号, 入库单编号});
  while (q.next()) {
    原票行 l;
    l.项目 = q.text("项目");
    l.摘要 = q.text("摘要");
    l.单位 = q.text("单位");
    l.数量 = 可空金额(q, "数量");
    l.单价 = 可空金额(q, "单价");
    l.金额 = 可空金额(q, "金额");
    l.税率 = 可空金额(q, "税率");
    l.税额 = 可空金额(q, "税额");
    l.科目代号 = q.text("科目代号");
    l.应税科目 = q.text("应税科目");
    l.收费项目代号 = q.text("收费项目代号");
    // Kept as text with ten decimals because Money holds four; a missing value stays unset, and
    // 负票明细 then works it out from price and rate.
    if (const auto net = decimal::fromVariant(q.value("不含税单价"), 10)) l.不含税单价 = decimal::text(*net, 10);
    l.不含税金额 = 可空金额(q, "不含税金额");
    out.收款方式 = q.text("收款方式");
    out.行.push_back(std::move(l));
  }
  return out;
}

QStringList 部门票据簿(const Database& db, const QString& 部门编号, const QString& 类型代号, bool shared) {
  const QString sql =
      "SELECT b.入库单编号 FROM 票据入库单 b INNER JOIN 票据领用清单 l ON l.入库单编号 = b.入库单编号 "
      "INNER JOIN 票据领用记录 r ON r.票据领用记录编号 = l.领用记录编号 "
      "WHERE l.核销日期 IS NULL AND r.领用部门代号 = ? AND b.票据类型编号 = ? ORDER BY b.入库单编号";
  QStringList out;
  auto add = [&](const QString& dept) {
    Query q = db.query(sql, {dept, 类型代号});
    while (q.next()) out << q.text(0);
  };
  add(部门编号);
  if (shared) {
    QStringList lenders;
    {
      Query q = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID", {部门编号});
      while (q.next()) lenders << q.text(0);
    }
    for (const QString& d : lenders) add(d);
  }
  return out;
}

std::vector<空白号码> 空白号码表(const Database& db, const QString& 入库单编号) {
  std::vector<空白号码> out;
  Query q = db.query(
      "SELECT 票据编号, ID FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL ORDER BY 票据编号",
      {入库单编号});
  while (q.next()) out.push_back({q.text(0), q.integer("ID")});
  return out;
}

// ---- lines of the new invoice -------------------------------------------------------------

QString 不含税单价文本(const Money& 单价, const Money& 税率) {
  // ten-thousandths × 100 = millionths, divided by (1 + rate)
  const qint64 micro =
      roundedDivide(__int128(单价.raw()) * 100 * 10000, 10000 + 税率.raw(), Rounding::HalfAwayFromZero);
  const qint64 a = micro < 0 ? -micro : micro;
  // The sign is written apart because the whole part of -0.5 is 0 and would lose it; the remainder
  // is padded to six digits, so 5000 becomes "005000".
  return QString("%1%2.%3").arg(micro < 0 ? "-" : "").arg(a / 1000000).arg(a % 1000000, 6, 10, QChar('0'));
}

namespace {

// A six-decimal text ("100.952381", "-5.000000") as millionths.
qint64 百万分之(const QString& text) {
  const bool negative = text.startsWith('-');
  const QString digits = negative ? text.mid(1) : text;
  const QString whole = digits.section('.', 0, 0), part = digits.section('.', 1, 1).leftJustified(6, '0').left(6);
  const qint64 v = whole.toLongLong() * 1000000 + part.toLongLong();
  return negative ? -v : v;
}

}  // namespace

并入结果 并入明细行(const std::vector<原票行>& 原行, const std::vector<收费项目税控信息>& 税控,
                   std::vector<新票行>& 行) {
  并入结果 result;
  const 新票行* last = nullptr;
  for (const 原票行& l : 原行) {
    const QString 摘要 = l.摘要.isEmpty() ? QString() : 月份区间合并(l.摘要);
    const Money 单价 = l.单价.value_or(Money()).rounded(2);
    const Money 数量 = l.数量.value_or(Money());
    const Money 金额 = l.金额.value_or(Money()).rounded(2);
    新票行* row = nullptr;
    // A line joins an existing row when item and two-decimal unit price agree: summaries are
    // strung together, quantity and amount added. Unit and account codes stay those of the row's
    // first line.
    for (新票行& r : 行)
      if (r.项目 == l.项目 && r.单价 == 单价) {
        row = &r;
        break;
      }
    if (row) {
      row->摘要 += " " + 摘要;
      row->数量 += 数量;
      row->金额 += 金额;
      row->已合并 = true;
      row->数量为空 = false;
    } else {
      新票行 r;
      r.项目 = l.项目;
      r.摘要 = 摘要;
      r.单位 = l.单位;
      r.数量 = 数量;
      r.数量为空 = !l.数量.has_value();
      r.单价 = 单价;
      r.金额 = 金额;
      r.科目代号 = l.科目代号;
      r.应税科目 = l.应税科目;
      r.收费项目代号 = l.收费项目代号;
      行.push_back(r);
      // The address is taken after push_back, which may move the whole vector; last is renewed
      // after each line for the same reason.
      row = &行.back();
    }
    const 收费项目税控信息* item = 查找税控项目(税控, l.收费项目代号);
    row->税率 = 分数税率(item);
    row->SKDH = item ? item->SKDH : QString();
    row->SKXM = item ? item->SKXM : QString();
    // Price, net amount and tax are worked out anew after each line from the row's accumulated
    // quantity, so rounding applies to the sum and not to each part.
    row->不含税单价 = 不含税单价文本(row->单价, row->税率);
    // From the six-decimal net unit price: net amount = quantity × it, tax =
    // quantity × it × rate, each to fen (so net and tax may miss the amount
    // by a fen).
    const __int128 net = __int128(百万分之(row->不含税单价)) * row->数量.raw();  // 1e-10
    // For 3 pieces at 106.00 and rate 0.05: 100952381×30000 over 10^8 rounds to 30286 fen, or
    // 302.86; that product times 500 over 10^12 rounds to 1514 fen, or 15.14.
    row->不含税金额 = Money::fromRaw(roundedDivide(net, 100000000, Rounding::HalfAwayFromZero) * 100);
    row->税额 = Money::fromRaw(roundedDivide(net * row->税率.raw(), __int128(1000000000000), Rounding::HalfAwayFromZero) * 100);
    last = row;
  }
  // The receipt is judged by the row that took its last line.
  if (last && (last->应税科目.isEmpty() || last->SKDH.isEmpty() || last->SKXM.isEmpty())) {
    // 行 already holds the receipt's lines at this point; a refusal is reported only through the
    // result. An empty 原行 skips the test.
    result.接受 = false;
    result.消息 =
        "未设置" + 原行.back().项目 + 原行.back().收费项目代号 + "对应增值税税率或对应开票项目等信息，暂时不能换票";
  }
  return result;
}

合计 新票合计(const std::vector<新票行>& 行) {
  合计 t;
  for (const 新票行& r : 行) {
    t.价税合计 += r.金额;
    t.税额合计 += r.税额;
  }
  // Derived by subtraction, not by adding up 不含税金额, so the three totals agree to the fen even
  // where the rounded lines do not.
  t.收入合计 = t.价税合计 - t.税额合计;
  return t;
}

std::vector<新票行> 负票明细(const std::vector<原票行>& 原行, const std::vector<收费项目税控信息>& 税控) {
  std::vector<新票行> out;
  for (const 原票行& l : 原行) {
    // An item without tax-control settings gives rate 0 and no codes.
    const 收费项目税控信息* item = 查找税控项目(税控, l.收费项目代号);
    // A text the replaced line does not hold is written as empty text.
    const auto 文本 = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
    新票行 r;
    r.项目 = 文本(l.项目);
    r.摘要 = 文本(l.摘要);
    r.单位 = 文本(l.单位);
    r.科目代号 = 文本(l.科目代号);
    r.收费项目代号 = 文本(l.收费项目代号);
    r.应税科目 = 文本(l.应税科目.isEmpty() && item ? item->应税科目 : l.应税科目);
    r.SKDH = item ? item->SKDH : QString();
    r.SKXM = item ? item->SKXM : QString();
    // A missing quantity counts as one piece. The minus sign goes into quantity, amounts and tax,
    // while the unit prices keep theirs.
    r.数量 = l.数量 ? -*l.数量 : Money::fromInt(-1);
    r.单价 = l.单价.value_or(Money());
    r.金额 = -l.金额.value_or(Money());
    r.税额 = -l.税额.value_or(Money());
    // The rate stored with the receipt comes before the present settings, so a later change of
    // rate does not alter the reversal.
    r.税率 = l.税率 ? *l.税率 : 分数税率(item);
    // Both operands are already negated: -109.00 - (-9.00) = -100.00. Amount and tax therefore
    // have to be set before this line.
    r.不含税金额 = l.不含税金额 ? -*l.不含税金额 : r.金额 - r.税额;
    r.不含税单价 = l.不含税单价 ? *l.不含税单价 : 不含税单价文本(r.单价, r.税率);
    out.push_back(r);
  }
  return out;
}

// ---- recording ----------------------------------------------------------------------------

QString 八位编号(qint64 n) { return QString("%1").arg(n, 8, 10, QChar('0')); }

QString 无管理收据编号获取(const Database& db, const QString& 入库单编号) {
  // The serial is a starting point; numbers already present in the book are stepped over. Nothing
  // is reserved here, so the caller inserts the number in the same transaction.
  qint64 serial = serial::nextInteger(db, "票据", "流水号", "入库单编号 = ?", {入库单编号});
  while (db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {入库单编号, 八位编号(serial)})) ++serial;
  return 八位编号(serial);
}

记录结果 登记无管理收据编号(const Database& db, const QString& 入库单编号) {
  try {
    // Choosing the number and inserting it sit together in the lambda, so a further run picks a
    // fresh number.
    return withSerialRetry([&]() -> 记录结果 {
      Transaction tx(db);
      const QString number = 无管理收据编号获取(db, 入库单编号);
      const qint64 id = db.insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {入库单编号, number});
      tx.commit();
      return {记录状态::已记录, {}, id, 入库单编号, number};
    });
  } catch (const DbError& e) {
    return {记录状态::数据库错误, e.description()};
  }
}

qint64 已有负票(const Database& db, const QString& 入库单编号, const QString& 票据编号) {
  return db
      .scalar("SELECT ID FROM 票据 WHERE 退款原因 = ? AND 作废日期 IS NULL AND 开票日期 IS NOT NULL",
              {红冲原因(入库单编号, 票据编号)})
      .toLongLong();
}

QString 换票预检(const Database& db, const std::vector<票据键>& 原票) {
  // Gives an early answer without locks, naming the first receipt that is no longer open; an empty
  // text means none failed. 记录换票 tests again, as things may change in between.
  for (const 票据键& k : 原票)
    if (!db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?" + QString(k开放条件),
                   {k.入库单编号, k.票据编号}))
      return 原票已换消息(k);
  return {};
}

记录结果 记录负票(const Database& db, const 负票记录& r) {
  try {
    Transaction tx(db);
    // The lock comes before the search for an earlier reversal, so attempts on the same receipt go
    // one after the other. The replaced receipt gets no stamp here; 记录换票 adds it.
    if (!锁定原票(db, r.原票)) return {记录状态::原票已换, 原票已换消息(r.原票)};
    if (已有负票(db, r.原票.入库单编号, r.原票.票据编号))
      return {记录状态::已红冲, "票据【" + r.原票.入库单编号 + " " + r.原票.票据编号 + "】已经开具过负票！"};
    Money 金额, 税额;
    for (const 新票行& l : r.行) 金额 += l.金额, 税额 += l.税额;
    开票人信息 人 = r.人;
    表头 h = 票头(人, r.原票.付款人, r.原票.地址, r.原票.税号, r.原票.账号, r.原票, 金额, 税额);
    h.add("退款原因", 红冲原因(r.原票.入库单编号, r.原票.票据编号));
    const qint64 id = 占用号码(db, r.入库单编号, r.票据编号, r.票据ID, h);
    if (!id)
      return {记录状态::号码不可用, "负票【" + r.入库单编号 + " " + r.票据编号 + "】不是可用的空白票据，请重新选择！"};
    写入明细(db, id, r.入库单编号, r.票据编号, r.行);
    tx.commit();
    return {记录状态::已记录, {}, id, r.入库单编号, r.票据编号};
  } catch (const DbError& e) {
    return {记录状态::数据库错误, e.description()};
  }
}

记录结果 获取负票编号(const Database& db, const 负票编号请求& r) {
  const QString book = r.入库单编号.trimmed();
  if (book.isEmpty()) return {记录状态::号码不可用, "请选择票据簿"};
  try {
    return withSerialRetry([&]() -> 记录结果 {
      Transaction tx(db);
      const QString number = 无管理收据编号获取(db, book);
      const QVariant day(r.人.开票日期);
      // The row starts out issued, returned and voided on the same day, so neither 空白号码表 nor k开放条件
      // picks it up as blank or open.
      const qint64 id = db.insert(
          "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 退票日期, 作废日期, 开票人, 收款人, "
          "作废人, 付款人, 金额, 收款方式, 作废原因) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {book, number, r.人.部门编号, day, day, day, day, r.人.姓名, r.人.姓名, r.人.姓名, r.付款人,
           (-r.金额).toVariant(), QStringLiteral("现金"), QStringLiteral("内部换票")});
      // The lines are copied inside the database; the amount changes sign, while quantity and unit
      // price stay. The first three values fill the SELECT list, the last two its WHERE, number
      // before book.
      db.exec(
          "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 品名, 规格, 项目, 数量, 单价, 单位, 摘要, 科目代号, "
          "收费项目代号, 金额, 非日常) SELECT ?, ?, ?, 品名, 规格, 项目, 数量, 单价, 单位, 摘要, 科目代号, 收费项目代号, "
          "-金额, 1 FROM 票据开票数据 WHERE 票据编号 = ? AND 入库单编号 = ?",
          {number, book, id, r.原票据编号, r.原入库单编号});
      tx.commit();
      return {记录状态::已记录, {}, id, book, number};
    });
  } catch (const DbError& e) {
    return {记录状态::数据库错误, e.description()};
  }
}

记录结果 记录换票(const Database& db, const 换票记录& r) {
  const 合计 t = 新票合计(r.行);
  const 票据键 首张 = r.原票.empty() ? 票据键() : r.原票.front().键;
  try {
    return withSerialRetry([&]() -> 记录结果 {
      Transaction tx(db);
      // The replaced receipts are locked and tested before the new number is touched, so a refusal
      // here leaves that number free.
      for (const 换票原票& o : r.原票) {
        if (!锁定原票(db, o.键)) return {记录状态::原票已换, 原票已换消息(o.键)};
        if (o.红冲 && !已有负票(db, o.键.入库单编号, o.键.票据编号))
          return {记录状态::未红冲, "票据【" + o.键.入库单编号 + " " + o.键.票据编号 + "】没有负票记录，不能换票！"};
      }
      表头 h = 票头(r.人, r.付款人, r.地址, r.税号, r.账号, 首张, t.价税合计, t.税额合计);
      QString book = r.入库单编号, number = r.票据编号;
      qint64 id = 0;
      if (r.来源 == 新票来源::已打印) {
        // The receipt printer recorded the receipt and its lines: only the
        // stamps are written, on its book and number.
        id = db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NOT NULL "
                       "AND 作废日期 IS NULL",
                       {book, number})
                 .toLongLong();
        if (!id) return {记录状态::号码不可用, "票据【" + book + " " + number + "】没有打印记录或已作废，不能换票！"};
      } else {
        id = 占用号码(db, book, number, r.票据ID, h);
        if (!id)
          return {记录状态::号码不可用, "票据编号【" + book + " " + number + "】已被使用或作废，请重新选择！"};
      }
      if (r.来源 != 新票来源::已打印) 写入明细(db, id, book, number, r.行);
      tx.describe("换票", "票据【" + book + "】" + number, "已开票据查询");
      for (const 换票原票& o : r.原票) {
        // A receipt with a recorded reversal gets just the link to the new one; otherwise the
        // exchange date and number are added. Either way 对应调换票据入库单 is filled, which closes the
        // receipt.
        QString sets = "对应调换票据入库单 = ?, 对应调换票据编号 = ?";
        QVariantList v{book, number};
        if (!o.红冲) {
          sets += ", 内换日期 = ?, 内换票据编号 = ?";
          v << QVariant(r.人.开票日期) << number;
        }
        v << o.键.入库单编号 << o.键.票据编号;
        // The open test is repeated in the UPDATE: a receipt listed twice in 原票 was closed on its
        // first turn, matches no row on the second, and the function returns before the commit.
        if (db.exec("UPDATE 票据 SET " + sets + " WHERE 入库单编号 = ? AND 票据编号 = ?" + QString(k开放条件), v) != 1)
          return {记录状态::原票已换, 原票已换消息(o.键)};
      }
      tx.commit();
      return {记录状态::已记录, {}, id, book, number};
    });
  } catch (const DbError& e) {
    return {记录状态::数据库错误, e.description()};
  }
}

}  // namespace exchange
