#include "energy/quantity_entries.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "billing/receivable_rules.h"
#include "common/amount_in_words.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"

namespace energy {

namespace {

namespace Q = 数量列;

bool isNumber(const QString& text) { return Money::parse(text.trimmed()).has_value(); }

QVariant storedDate(const QString& cell) { return dbvalue::stored(读取日期(cell)); }

// A row that a save writes: not billed, and stored or complete.
bool toWrite(const 数量行& r) {
  if (!r[Q::单据生成].isEmpty()) return false;
  if (!r[Q::条目ID].trimmed().isEmpty()) return true;
  return !r[Q::输入日期].trimmed().isEmpty() && !r[Q::应收金额].trimmed().isEmpty();
}

}  // namespace

QString 项目代号(const 项目列表& items, const QString& name) {
  for (const 收费项目& i : items)
    if (i.名称 == name) return i.代号;
  return {};
}

void 数量录入重算(数量行& r, int d) {
  const Money amount = 乘加(单元格值(r[Q::单价]), 单元格值(r[Q::使用数]), Money(), d);
  r[Q::应收金额] = 定格(amount, d);
  if (r[Q::附加费项目].isEmpty()) return;
  // The rate is in percent: amount × rate / 100 exactly (eight decimals
  // before the division), rounded once to the precision.
  static constexpr std::int64_t tens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  const __int128 exact = __int128(amount.raw()) * 单元格值(r[Q::附加费费率]).raw();
  const __int128 units = Money::roundedQuotient(exact, __int128(100) * tens[8 - d], Rounding::HalfAwayFromZero);
  r[Q::附加费] = 定格(Money::fromWide(units * tens[4 - d]), d);
}

namespace {
// The number the leading digits of a text form (an optional minus first),
// 0 when it starts with none.
int leadingNumber(const QString& text) {
  int i = 0, sign = 1, n = 0;
  if (i < text.size() && text[i] == '-') {
    sign = -1;
    ++i;
  }
  for (; i < text.size() && text[i].isDigit(); ++i) n = n * 10 + text[i].digitValue();
  return sign * n;
}
QString padded(int n, int width) {
  return (n < 0 ? QStringLiteral("-") : QString()) + QString("%1").arg(std::abs(n), width, 10, QLatin1Char('0'));
}
}  // namespace

QString 数量月份移动(const QString& month, int delta) {
  const QString year = month.left(4), mm = month.right(2);
  if (delta > 0)
    return mm == "12" ? padded(leadingNumber(year) + 1, 4) + "01" : year + padded(leadingNumber(mm) + 1, 2);
  return mm == "01" ? padded(leadingNumber(year) - 1, 4) + "12" : year + padded(leadingNumber(mm) - 1, 2);
}

std::vector<数量行> 读取数量表(const Database& db, const 数量选择& s, const 项目列表& items) {
  std::vector<数量行> out;
  if (s.管理处.isEmpty() || s.项目.isEmpty()) return out;
  // The segments are compared by year × 12 + month, the two numbers read
  // from the month text as they stand ("202413" is January 2025); the
  // entries are those of the month text itself.
  const std::optional<QDate> after = 总表月后首日(s.月份);
  if (!after) return out;
  const QString month = after->addMonths(-1).toString("yyyyMM");
  const Dialect& d = db.dialect();
  auto nameOf = [&](const QString& code) {
    for (const 收费项目& i : items)
      if (i.代号 == code) return i.名称;
    return QString();
  };
  Query q = db.query(
      "SELECT HT.座落, HT.对方单位, HT.合同中止日期, HT.合同编号, HS.单价 AS 标准单价, HS.附加费项目代号, "
      "HS.附加费费率 AS 标准费率, HL.数量, HL.单价, HL.输入日期, HL.应收, HL.附加费收费项目代号, HL.附加费, "
      "HL.附加费费率, HL.单据生成, HL.ID FROM 合同信息 HT INNER JOIN 合同收费标准设置 HS ON HT.合同编号 = HS.合同编号 "
      "LEFT JOIN 使用数量信息 HL ON HL.合同编号 = HT.合同编号 AND HL.收费项目代号 = ? AND HL.应收年月 = ? "
      "WHERE HT.区域代号 = ? AND " +
          d.month6("HS.起始日期") + " <= ? AND " + d.month6("HS.终止日期") +
          " >= ? AND HS.收费项目代号 = ? AND HS.按数量 = 1 AND HS.按抄见数 = 0 AND HS.按面积 = 0" +
          (s.除去中止 ? " AND HT.合同中止日期 IS NULL" : "") + " ORDER BY HT.合同编号, HS.起始日期, HL.ID",
      {s.项目, s.月份, s.管理处, month, month, s.项目});
  while (q.next()) {
    数量行 r;
    r[Q::序] = QString::number(out.size() + 1);
    r[Q::座落] = q.text("座落");
    r[Q::客户] = q.text("对方单位") + (q.isNull("合同中止日期") ? QString() : 中止标记);
    const bool stored = !q.isNull("ID");
    if (stored) {
      r[Q::使用数] = q.isNull("数量") ? QString() : q.money("数量").toString(3);
      r[Q::输入日期] = q.isNull("输入日期") ? QString() : q.date("输入日期").toString("yyyy-MM-dd");
      r[Q::应收金额] = q.isNull("应收") ? QString() : q.money("应收").toString(3);
    }
    if (stored && !q.isNull("单价")) r[Q::单价] = q.money("单价").toPlainString();
    else if (!q.isNull("标准单价")) r[Q::单价] = q.money("标准单价").toPlainString();
    if (stored && !q.isNull("附加费收费项目代号")) {
      r[Q::附加费项目] = nameOf(q.text("附加费收费项目代号"));
      r[Q::附加费费率] = q.isNull("附加费费率") ? QString() : q.money("附加费费率").toPlainString();
      r[Q::附加费] = q.isNull("附加费") ? QString() : q.money("附加费").toString(3);
    } else if (!q.isNull("附加费项目代号")) {
      r[Q::附加费项目] = nameOf(q.text("附加费项目代号"));
      r[Q::附加费费率] = q.isNull("标准费率") ? QString() : q.money("标准费率").toPlainString();
    }
    if (stored && q.boolean("单据生成")) r[Q::单据生成] = 已生成标记;
    r[Q::合同编号] = q.text("合同编号");
    r[Q::条目ID] = stored ? QString::number(q.integer("ID")) : QString();
    out.push_back(r);
  }
  return out;
}

操作结果 保存数量(const Database& db, const 数量选择& s, const 项目列表& items, std::vector<数量行>& rows) {
  操作结果 res;
  // Nothing to write (only billed rows, incomplete new rows, or no rows at
  // all): the save is done whatever the selection.
  if (std::none_of(rows.begin(), rows.end(), toWrite)) {
    res.成功 = true;
    return res;
  }
  // The entries belong to the item and the month; the office plays no
  // part. Entries under no item or a month that is none could not be found
  // again.
  if (s.项目.isEmpty() || !月份有效(s.月份)) {
    res.消息 = "请选择区域、数量项目并输入正确的年月（yyyymm）！";
    return res;
  }
  // Every row that will be written is checked before anything is.
  std::vector<int> bad;
  for (size_t i = 0; i < rows.size(); ++i) {
    const 数量行& r = rows[i];
    if (!toWrite(r)) continue;
    // A new entry takes the number its quantity begins with (0 for none); a
    // stored one needs a number.
    const bool quantityOk = r[Q::条目ID].trimmed().isEmpty() || isNumber(r[Q::使用数]);
    const bool ok = quantityOk && isNumber(r[Q::单价]) && isNumber(r[Q::应收金额]) &&
                    读取日期(r[Q::输入日期]).isValid() &&
                    (r[Q::附加费项目].isEmpty() || (isNumber(r[Q::附加费费率]) && isNumber(r[Q::附加费])));
    if (!ok) bad.push_back(int(i) + 1);
  }
  if (!bad.empty()) {
    res.行 = bad;
    res.行号 = bad.front();
    res.消息 = "出现一个错误：(13)类型不匹配";
    return res;
  }
  std::vector<数量行> out;
  int written = 0;
  // A second workstation adding the same entry at once meets the unique
  // index; the save then runs again and finds that entry to update.
  withSerialRetry([&] {
    out = rows;
    written = 0;
    Transaction t(db);
    for (数量行& r : out) {
      if (!toWrite(r)) continue;
      const bool surcharge = !r[Q::附加费项目].isEmpty();
      const QString code = surcharge ? 项目代号(items, r[Q::附加费项目]) : QString();
      QVariantList values{单元格值(r[Q::使用数]).toPlainString(), storedDate(r[Q::输入日期]),
                          单元格值(r[Q::单价]).toPlainString(), 单元格值(r[Q::应收金额]).toPlainString()};
      QString set = "数量 = ?, 输入日期 = ?, 单价 = ?, 应收 = ?";
      // A surcharge named by an item the list does not hold keeps the
      // entry's item code as it was, its rate and amount taken all the same.
      if (surcharge) {
        set += ", 附加费费率 = ?, 附加费 = ?";
        values << 单元格值(r[Q::附加费费率]).toPlainString() << 单元格值(r[Q::附加费]).toPlainString();
        if (!code.isEmpty()) {
          set += ", 附加费收费项目代号 = ?";
          values << code;
        }
      }
      qint64 id = r[Q::条目ID].trimmed().toLongLong();
      if (id == 0) {
        // One entry per contract, item and month: a second grid row of the
        // same contract, or a save from another workstation, finds it.
        Query e = db.query(
            "SELECT ID FROM 使用数量信息 WHERE 合同编号 = ? AND 收费项目代号 = ? AND 应收年月 = ? ORDER BY ID",
            {r[Q::合同编号], s.项目, s.月份});
        if (e.next()) id = e.integer("ID");
      }
      if (id != 0) {
        // A billed entry is never changed, whoever billed it.
        const int n = db.exec("UPDATE 使用数量信息 SET " + set + " WHERE ID = ? AND COALESCE(单据生成, 0) = 0",
                              QVariantList(values) << id);
        if (n == 0) continue;
      } else {
        QVariantList p{r[Q::合同编号], s.项目, s.月份};
        p.append(values);
        QString cols = "合同编号, 收费项目代号, 应收年月, 数量, 输入日期, 单价, 应收";
        QString marks = "?, ?, ?, ?, ?, ?, ?";
        if (surcharge) {
          cols += ", 附加费费率, 附加费";
          marks += ", ?, ?";
          if (!code.isEmpty()) {
            cols += ", 附加费收费项目代号";
            marks += ", ?";
          }
        }
        id = db.insert("INSERT INTO 使用数量信息 (" + cols + ") VALUES (" + marks + ")", p, "ID");
      }
      r[Q::条目ID] = QString::number(id);
      ++written;
    }
    t.commit();
  });
  rows = out;
  res.写入 = written;
  res.成功 = true;
  return res;
}

namespace {

// The capital figures of an amount text at two decimals; a text that spells
// nothing (an amount of 0.00) is stored as the word NULL.
QVariant storedWords(const QVariant& amount) {
  const QString w = amount.isNull() ? QString() : 金额大写Var(Money::parseOrZero(amount.toString()).toString2());
  return w.isEmpty() ? QVariant(QStringLiteral("NULL")) : QVariant(w);
}

// A number cell as it goes to the database: null when empty; a text that is
// no number stops the run.
QVariant storedNumber(const QString& cell, bool* ok) {
  if (cell.trimmed().isEmpty()) return {};
  const std::optional<Money> m = Money::parse(cell.trimmed());
  if (!m) *ok = false;
  return m ? QVariant(m->toPlainString()) : QVariant();
}
QVariant storedDateCell(const QString& cell, bool* ok) {
  if (cell.trimmed().isEmpty()) return {};
  const QDate d = 读取日期(cell);
  if (!d.isValid()) *ok = false;
  return dbvalue::stored(d);
}

}  // namespace

生成结果 生成数量应收(const Database& db, const 数量选择& s, const 项目列表& items, const std::vector<数量行>& rows,
                      const 生成进度& 进度) {
  生成结果 res;
  // Receivables under no item or a month that is none could not be found
  // again: refused while the grid has an entry to bill. A grid without one
  // (no saved entry, or all billed) writes nothing, whatever the selection.
  const bool anyToBill = std::any_of(rows.begin(), rows.end(), [](const 数量行& r) {
    return !r[Q::条目ID].trimmed().isEmpty() && r[Q::单据生成].isEmpty();
  });
  if (anyToBill && (s.项目.isEmpty() || !月份有效(s.月份))) {
    res.消息 = "请选择区域、数量项目并输入正确的年月（yyyymm）！";
    return res;
  }
  // No closing is tested: the window bills whatever month it shows.
  std::vector<int> done;
  {
    Transaction t(db);
    QString surchargeItem;  // the last one found in the run stands in for a name the list does not have
    for (size_t i = 0; i < rows.size(); ++i) {
      const 数量行& r = rows[i];
      const int row = int(i) + 1;
      const QString key = r[Q::条目ID].trimmed();
      if (key.isEmpty() || !r[Q::单据生成].isEmpty()) continue;
      const QString contract = r[Q::合同编号];
      if (dbvalue::integer(db.scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = ? AND 合同编号 = ? AND ZJ_LX = ?",
                                     {s.月份, contract, s.项目})) > 0)
        continue;
      bool ok = true;
      const QVariant quantity = storedNumber(r[Q::使用数], &ok);
      const QVariant date = storedDateCell(r[Q::输入日期], &ok);
      const QVariant price = storedNumber(r[Q::单价], &ok);
      const QVariant amount = storedNumber(r[Q::应收金额], &ok);
      const bool surcharge = !r[Q::附加费].isEmpty();
      const QVariant extra = surcharge ? storedNumber(r[Q::附加费], &ok) : QVariant();
      if (!ok) {
        res.错误 = true;
        res.行 = {row};
        res.行号 = row;
        res.消息 = "出现一个错误：(13)类型不匹配";
        return res;
      }
      // Claim the entry; one another workstation has billed meanwhile, or
      // deleted, is not taken.
      if (db.exec("UPDATE 使用数量信息 SET 单据生成 = 1, 单据ID = -1 WHERE ID = ? AND COALESCE(单据生成, 0) = 0",
                  {key.toLongLong()}) != 1)
        continue;
      const qint64 zj = db.insert(
          "INSERT INTO WYZJ (ZJ_CNY, ZJ_LX, 合同编号, 实耗数, 抄表日期, 单价, ZJ_JE, ZJ_DX) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {s.月份, s.项目, contract, quantity, date, price, amount, storedWords(amount)}, "ZJ_ID");
      db.exec("UPDATE 使用数量信息 SET 单据ID = ? WHERE ID = ?", {zj, key.toLongLong()});
      res.新应收.push_back(zj);
      done.push_back(row);
      if (!surcharge) continue;
      const QString code = 项目代号(items, r[Q::附加费项目]);
      if (!code.isEmpty()) surchargeItem = code;
      // One surcharge row per contract, month and item; one that is there
      // already (the quantity item's own row included) is left as it is.
      if (dbvalue::integer(db.scalar("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_CNY = ? AND ZJ_LX = ?",
                                     {contract, s.月份, surchargeItem})) > 0)
        continue;
      QStringList cols{"ZJ_CNY", "ZJ_LX", "合同编号", "抄表日期", "ZJ_JE", "ZJ_DX"};
      QVariantList values{s.月份, surchargeItem, contract, date, extra, storedWords(extra)};
      Query e = db.query("SELECT 附加费费率 FROM 使用数量信息 WHERE ID = ?", {key.toLongLong()});
      if (e.next()) {
        cols << "ZJ_BZ";
        const QString rate = e.isNull("附加费费率") ? QString() : e.money("附加费费率").toPlainString();
        values << "[附加费费率][备注：" + rate + "]";
      }
      db.insert("INSERT INTO WYZJ (" + cols.join(", ") + ") VALUES (" + QStringList(cols.size(), "?").join(", ") + ")",
                values, "ZJ_ID");
    }
    t.commit();
  }
  res.已生成行 = done;
  res.写入 = int(res.新应收.size());
  res.成功 = true;
  if (进度)
    for (size_t i = 0; i < rows.size(); ++i) 进度(int(i) + 1);
  return res;
}

操作结果 删除数量(const Database& db, const 数量选择& s, qint64 id) {
  操作结果 res;
  const QString paid = "已经收款，不能删除应收帐款和使用数量信息！";
  Transaction t(db);
  if (月份已封帐(db, s.管理处, s.月份)) {
    res.消息 = "该月已封帐,不能处理!";
    return res;
  }
  Query e = db.query("SELECT 单据ID FROM 使用数量信息 WHERE ID = ?", {id});
  if (!e.next()) {
    res.成功 = true;
    return res;
  }
  const QVariant receivable = e.isNull("单据ID") ? QVariant() : QVariant(e.integer("单据ID"));
  // Only an open receivable goes, and the entry with it; the conditional
  // DELETE leaves a row collected meanwhile by another workstation alone.
  // The surcharge row stays.
  if (receivable.isValid()) {
    const qint64 zj = receivable.toLongLong();
    const bool exists = dbvalue::integer(db.scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ?", {zj})) > 0;
    if (exists && db.exec("DELETE FROM WYZJ WHERE ZJ_ID = ? AND " + billing::应收未收条件(), {zj}) != 1) {
      res.消息 = paid;
      return res;
    }
  }
  db.exec("DELETE FROM 使用数量信息 WHERE ID = ?", {id});
  t.commit();
  res.写入 = 1;
  res.成功 = true;
  return res;
}

QString 数量表抬头(const QString& office, const QString& item, const QString& building, const QString& month) {
  return "区域：" + office + "项目：" + item + " 楼域：" + building + "月份：" + month;
}

}  // namespace energy
