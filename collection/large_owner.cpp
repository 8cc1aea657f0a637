#include "collection/large_owner.h"

#include <algorithm>
#include <map>

#include "billing/receivable_rules.h"
#include "collection/receipt_lines.h"
#include "common/month_closing_check.h"
#include "invoicing/exchange.h"
#include "toolkit/db/database.h"

namespace collection {

namespace {

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant textOrNull(const QString& s) { return s.isEmpty() ? nullText() : QVariant(s); }
// A text column written as the screen holds it: nothing typed or chosen is
// the empty text, not NULL.
QString asText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
QVariant moneyOrNull(const std::optional<Money>& m) { return m ? m->toVariant() : nullText(); }

Money fen(const Money& m) { return m.rounded(2, Rounding::HalfAwayFromZero); }

// The building address of 楼表 alias `l`, null parts as "".
QString addressExpr(const Dialect& d, const QString& l) {
  QStringList parts;
  for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
    parts << "COALESCE(" + l + "." + c + ", '')";
  return d.concat(parts);
}


}  // namespace

// ---- the payer's open rows ---------------------------------------------------------------

std::vector<大业主应收行> 大业主应收清单(const Database& db, const 大业主清单条件& k, const QString& 当前年月) {
  const Dialect& d = db.dialect();
  // A list holds one charge item: its name and account are read once.
  QString itemName, itemAccount;
  {
    Query item = db.query("SELECT XM, 对应科目 FROM SETUPSFXM WHERE DH = ?", {k.收费项目});
    if (!item.next()) return {};
    itemName = item.text(0);
    itemAccount = item.text(1);
  }
  QVariantList params;
  QString sql;
  const bool lessee = k.类型 == 大业主类型::租赁户;
  struct Payer {
    QString 名称, 座落, 地址;
    int 次序 = 0;  // by address and location; equal ones share it
  };
  std::map<QString, Payer> payers;  // by contract number
  if (lessee) {
    // The office's approved, unterminated leases with units in it. A lease
    // over several buildings takes the first of their addresses, and its
    // receivable rows come out once.
    QString where =
        " FROM 合同信息 c "
        "INNER JOIN 合同单元信息 u ON u.合同ID = c.ID INNER JOIN 室表 r ON u.单元ID = r.S_ID "
        "INNER JOIN 楼表 l ON r.L_ID = l.L_ID INNER JOIN 合同类型 t ON c.合同类型 = t.合同类型编号 "
        "WHERE l.管理处 = ? AND t.合同类型 = '租赁合同' AND c.合同中止日期 IS NULL AND c.流转结束日期 IS NOT NULL "
        "AND c.流转通过 = 1";
    params << k.管理处;
    if (k.名称) {
      where += " AND c.对方单位 LIKE ?";
      params << "%" + *k.名称 + "%";
    }
    {
      Query q = db.query("SELECT c.合同编号, MIN(c.对方单位), MIN(c.座落), MIN(" + addressExpr(d, "l") + ")" + where +
                             " GROUP BY c.合同编号",
                         params);
      while (q.next()) payers[q.text(0)] = {q.text(1), q.text(2), q.text(3)};
    }
    if (payers.empty()) return {};
    std::vector<Payer*> byPlace;
    for (auto& [no, p] : payers) byPlace.push_back(&p);
    std::sort(byPlace.begin(), byPlace.end(), [](const Payer* a, const Payer* b) {
      if (int c = a->地址.compare(b->地址)) return c < 0;
      return a->座落 < b->座落;
    });
    for (size_t i = 1; i < byPlace.size(); ++i)
      byPlace[i]->次序 = byPlace[i - 1]->次序 +
                        (byPlace[i]->地址 != byPlace[i - 1]->地址 || byPlace[i]->座落 != byPlace[i - 1]->座落 ? 1 : 0);
    // The payer's texts are joined on here, not carried on every row.
    sql =
        "SELECT w.ZJ_CNY, w.ZJ_Je, w.ZJ_ID, w.合同编号, w.FWXZ_DH, w.ZH_ID FROM WYZJ w "
        "WHERE w.合同编号 IN (SELECT c.合同编号" +
        where + ") AND " + billing::单户应收未收条件(d, "w");
  } else {
    sql = "SELECT w.ZJ_CNY, w.ZJ_Je, w.ZJ_ID, " +
          d.concat({addressExpr(d, "l"), "COALESCE(r.室, '')", "COALESCE(r.字, '')"}) +
          " AS 地址, o.姓名 AS 名称, w.FWXZ_DH, w.ZH_ID "
          "FROM WYZJ w INNER JOIN 业主表 o ON w.ZH_ID = o.ZH_ID INNER JOIN 室表 r ON o.S_ID = r.S_ID "
          "INNER JOIN 楼表 l ON r.L_ID = l.L_ID WHERE l.管理处 = ? AND " +
          billing::单户应收未收条件(d, "w");
    params << k.管理处;
    if (k.名称) {
      sql += " AND o.业主编号 IN (SELECT 业主编号 FROM 业主信息 WHERE 业主姓名 LIKE ?)";
      params << "%" + *k.名称 + "%";
    }
  }
  if (k.房屋性质) {
    sql += " AND w.FWXZ_DH = ?";
    params << *k.房屋性质;
  }
  sql += " AND w.ZJ_LX = ?";
  params << k.收费项目;
  if (k.截止年月) {
    sql += " AND w.ZJ_CNY <= ?";
    params << *k.截止年月;
  }

  // Each receivable row comes once: the lessee's rows are picked by their
  // contract (IN), the owner's through the owner-unit key.
  std::vector<大业主应收行> rows;
  std::vector<int> rank;  // a lessee row's place by address and location
  {
    Query q = db.query(sql, params);
    while (q.next()) {
      大业主应收行 r;
      r.ZJ_ID = dbvalue::integer(q.value(2));
      r.应收年月 = q.text(0);
      const QVariant amount = q.value(1);
      if (!amount.isNull()) r.金额 = Money::fromVariant(amount);
      if (lessee) {
        r.合同编号 = q.text(3);
        const Payer& p = payers[r.合同编号];
        r.地址 = p.地址 + p.座落;
        r.名称 = p.名称;
        rank.push_back(p.次序);
        r.FWXZ_DH = q.text(4);
        if (!q.value(5).isNull()) r.ZH_ID = q.text(5);
      } else {
        r.地址 = q.text(3);
        r.名称 = q.text(4);
        r.FWXZ_DH = q.text(5);
        if (!q.value(6).isNull()) r.ZH_ID = q.text(6);
      }
      r.项目名称 = itemName;
      r.对应科目 = itemAccount;
      r.ZJ_LX = k.收费项目;
      r.已到期 = r.应收年月 <= 当前年月;
      r.勾选 = r.已到期 || !k.仅勾选已到期;
      rows.push_back(std::move(r));
    }
  }
  // A lessee's rows by building address, location and month, an owner's by
  // address and month; texts by their character codes.
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const 大业主应收行 &a = rows[x], &b = rows[y];
    if (lessee) {
      if (rank[x] != rank[y]) return rank[x] < rank[y];
    } else if (int c = a.地址.compare(b.地址)) {
      return c < 0;
    }
    if (int c = a.应收年月.compare(b.应收年月)) return c < 0;
    return a.ZJ_ID < b.ZJ_ID;
  });
  std::vector<大业主应收行> out;
  out.reserve(rows.size());
  for (size_t i : order) out.push_back(std::move(rows[i]));
  return out;
}

// ---- matching the paid amount --------------------------------------------------------------

namespace {

匹配应收信息 fromRow(const 大业主应收行& r) {
  匹配应收信息 e;
  e.ZJ_ID = r.ZJ_ID;
  e.ZJ_CNY = r.应收年月;
  e.收款金额 = r.金额;
  e.ZH_ID = r.ZH_ID;
  e.ZJ_LX = r.ZJ_LX;
  e.FWXZ_DH = r.FWXZ_DH;
  return e;
}

// The element that takes a rounding rest: every third element counted from 0.
size_t restIndex(size_t n) { return (n - 1) / 3; }

匹配结果 refuse(const QString& text) { return {false, text, {}}; }

// The leading whole number of a month text, as the first month is found by
// (0 for a text that begins with none).
qint64 月份数值(const QString& text) {
  qint64 v = 0;
  for (QChar c : text.trimmed()) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c.unicode() - '0');
  }
  return v;
}

// Whole months from the oldest; the row at which the amount is passed is
// split into the collected part and the open remainder.
匹配结果 autoMatch(const std::vector<大业主应收行>& list, const Money& amount) {
  // Every row, ticked or not, in the group of its month; groups in the order
  // their months first occur.
  std::vector<月份分组信息> groups;
  for (size_t i = 0; i < list.size(); ++i) {
    const QString row = QString::number(i + 1);
    if (groups.empty()) {
      groups.push_back({list[i].应收年月, list[i].金额, 1, row});
      continue;
    }
    月份分组信息& g = groups[size_t(查找分组月份(groups, list[i].应收年月))];
    g.月份 = list[i].应收年月;
    g.金额 += list[i].金额;
    g.行数 += 1;
    g.行号列表 += (g.行号列表.isEmpty() ? "" : "|") + row;
  }
  if (groups.empty()) groups.emplace_back();
  Money total;
  QString first = groups[0].月份;
  for (const 月份分组信息& g : groups) {
    total += g.金额;
    if (月份数值(g.月份) < 月份数值(first)) first = g.月份;
  }
  if (total < amount)
    return refuse("应收列表金额合计小于票据金额，\n可能列表条件中截止日期有误或\n您还没有生成应收账。\n暂时无法继续处理");
  // The boundary month: from the first month on, month after month, the one
  // at which the running total reaches the amount.
  QString boundary = first;
  Money running;
  for (QString m = first;;) {
    const auto g = std::find_if(groups.begin(), groups.end(), [&](const 月份分组信息& x) { return x.月份 == m; });
    if (g != groups.end()) {
      if (running + g->金额 >= amount) {
        boundary = m;
        break;
      }
      running += g->金额;
    }
    const QString next = 查找最小月份(groups, m);
    if (next.isEmpty()) {  // past the last month (the total reaches the amount before)
      boundary = m;
      break;
    }
    m = next;
  }
  const auto rowsOf = [&](const 月份分组信息& g) {
    std::vector<size_t> rows;
    for (const QString& n : g.行号列表.split('|', Qt::SkipEmptyParts)) rows.push_back(size_t(n.toLongLong() - 1));
    return rows;
  };
  匹配结果 out{true, QString(), {}};
  Money s;
  for (const 月份分组信息& g : groups) {
    if (!(g.月份 < boundary)) continue;
    for (size_t r : rowsOf(g)) {
      out.行.push_back(fromRow(list[r]));
      s += list[r].金额;
    }
  }
  // Once the amount is passed the row is split and the month ends there; an
  // amount reached exactly on a row splits the next one at 0.00.
  const auto b = std::find_if(groups.begin(), groups.end(), [&](const 月份分组信息& x) { return x.月份 == boundary; });
  if (b == groups.end()) return out;
  for (size_t r : rowsOf(*b)) {
    匹配应收信息 e = fromRow(list[r]);
    s += list[r].金额;
    if (s > amount) {
      e.拆分 = true;
      e.调整额 = s - amount;
      e.收款金额 = list[r].金额 - e.调整额;
      out.行.push_back(e);
      break;
    }
    out.行.push_back(e);
  }
  return out;
}

}  // namespace

匹配结果 匹配应收(const std::vector<大业主应收行>& list, 不符处理方式 how, const Money& amount, const Money& lineTax,
                  const Money& rate) {
  匹配结果 out{true, QString(), {}};
  if (how == 不符处理方式::自动匹配) {
    out = autoMatch(list, amount);
    if (!out.成功) return out;
    // An empty list settles nothing, whatever the amount.
    if (out.行.empty()) return refuse("您还没有勾选应收数据，不需要做收费！");
  } else {
    for (const 大业主应收行& r : list)
      if (r.勾选) out.行.push_back(fromRow(r));
    if (out.行.empty()) return refuse("您还没有勾选应收数据，不需要做收费！");
    Money ticked;
    for (const 匹配应收信息& e : out.行) ticked += e.收款金额;
    if (how == 不符处理方式::平均修正) {
      // The ratio is the amount over the ticked total as the list shows it,
      // to the fen.
      const Money shown = fen(ticked);
      if (shown.isZero()) return refuse("所勾选应收金额合计为0，无法按比例修正！");
      Money sum;
      for (匹配应收信息& e : out.行) {
        // The row's share of the amount, exact, to four decimals.
        const Money share = Money::fromRaw(
            roundedDivide(__int128(e.收款金额.raw()) * amount.raw(), shown.raw(), Rounding::HalfToEven));
        e.调整额 = fen(share - e.收款金额);
        sum += e.收款金额 + e.调整额;
      }
      匹配应收信息& k = out.行[restIndex(out.行.size())];
      k.调整额 = fen(k.调整额 + (amount - sum));
    } else if (how == 不符处理方式::局部调整) {
      匹配应收信息& k = out.行[restIndex(out.行.size())];
      k.调整额 = fen(amount - ticked);
    }
  }
  // The VAT share and net income of every row at the exact rate; the
  // rounding rest against the line's VAT goes to the middle element.
  Money taxes;
  for (匹配应收信息& e : out.行) {
    const Money base = e.拆分 ? e.收款金额 : e.收款金额 + e.调整额;
    e.税额 = 含税额(base, rate);
    e.收入 = fen(e.收款金额 - e.税额);
    taxes += e.税额;
  }
  if (taxes != lineTax) {
    const size_t last = out.行.size() - 1;
    // last / 2 with halves to even
    size_t k = last / 2;
    if (last % 2 == 1 && k % 2 == 1) ++k;
    out.行[k].收入 += taxes - lineTax;
  }
  return out;
}

int 查找分组月份(std::vector<月份分组信息>& 分组, const QString& CNY) {
  for (size_t i = 0; i < 分组.size(); ++i)
    if (分组[i].月份 == CNY) return int(i);
  分组.emplace_back();
  return int(分组.size()) - 1;
}

QString 查找最小月份(const std::vector<月份分组信息>& 分组, const QString& YF) {
  QString out;
  for (const 月份分组信息& g : 分组)
    if (g.月份 > YF && (out.isEmpty() || g.月份 < out)) out = g.月份;
  return out;
}

int 查找分组金额(std::vector<金额分组信息>& 分组, const Money& Je) {
  for (size_t i = 0; i < 分组.size(); ++i)
    if (分组[i].金额 == Je) return int(i);
  分组.emplace_back();
  return int(分组.size()) - 1;
}

// ---- the receipt line ------------------------------------------------------------------

过账开票行 大业主开票行(const Money& total, const 收费项目税控信息& item) {
  过账开票行 l;
  const Money rate = 税率分数(item.税率);
  // The net price to six decimals; the net amount is that price to fen and
  // the tax the rate times that price, to fen.
  const qint64 net6 =
      roundedDivide(__int128(total.raw()) * 1000000, 10000 + __int128(rate.raw()), Rounding::HalfAwayFromZero);
  l.项目 = item.XM;
  l.数量 = Money::fromInt(1);
  l.单价 = total;
  l.金额 = fen(total);
  l.税率 = rate;
  l.税额 = Money::fromRaw(100 * roundedDivide(__int128(rate.raw()) * net6, 100000000, Rounding::HalfAwayFromZero));
  l.不含税金额 = Money::fromRaw(100 * roundedDivide(net6, 10000, Rounding::HalfAwayFromZero));
  l.不含税单价 = exchange::不含税单价文本(total, rate);
  l.科目代号 = item.对应科目;
  l.收费项目代号 = item.DH;
  l.应税科目 = item.应税科目;
  l.日常 = true;
  return l;
}

// ---- recording ---------------------------------------------------------------------------

namespace {

const char* kRowsChanged = "所选应收中有已被收款或已变动的数据，本次收款未记录，请重新刷新应收列表！";

}  // namespace

QString 大业主收款预检(const Database& db, const 大业主收款记录& c) {
  if (c.应收.empty()) return "您还没有勾选应收数据，不需要做收费！";
  if (!封帐日期检查(db, c.部门编号, c.收款日期)) return "该月已封帐,不能收款！";
  for (const 匹配应收信息& e : c.应收)
    if (!db.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND " + billing::应收未收条件(), {e.ZJ_ID}))
      return kRowsChanged;
  if (!c.票据已记录 && !db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL "
                                  "AND 作废日期 IS NULL",
                                  {c.入库单编号, c.票据编号}))
    return "票据号码【" + c.票据编号 + "】已被使用、作废或不存在，请重新选择票据号码！";
  return QString();
}

int WYZJ修正语句(const Database& db, const 大业主收款记录& c, const QDate& today) {
  const QString payee = asText(c.当前姓名.trimmed());
  // Rows in ascending key order, so two workstations lock them alike.
  std::vector<const 匹配应收信息*> rows;
  for (const 匹配应收信息& e : c.应收) rows.push_back(&e);
  std::sort(rows.begin(), rows.end(), [](auto a, auto b) { return a->ZJ_ID < b->ZJ_ID; });
  int marked = 0;
  for (const 匹配应收信息* e : rows) {
    const int n = db.exec(
        "UPDATE WYZJ SET ZJ_SKRQ = ?, 收款方式 = ?, 收款人 = ?, 发票号码 = ?, 票据入库单编号 = ?, ZJ_JE = ?, "
        "updatedate = ?, 收入 = ? WHERE ZJ_ID = ? AND " +
            billing::应收未收条件(),
        {QVariant(c.收款日期), asText(c.收款方式), payee, c.票据编号, c.入库单编号, e->收款金额.toVariant(), QVariant(today),
         e->收入.toVariant(), e->ZJ_ID});
    if (n != 1) return -1;
    ++marked;
    if (e->调整额.isZero()) continue;
    // The payer keys of the row, for its correction row: read only for a
    // row that has one.
    QVariant contract = nullText(), zh = QVariant(QMetaType::fromType<qint64>());
    {
      Query keys = db.query("SELECT 合同编号, ZH_ID FROM WYZJ WHERE ZJ_ID = ?", {e->ZJ_ID});
      if (!keys.next()) return -1;
      if (!keys.isNull("合同编号")) contract = keys.text("合同编号");
      if (!keys.isNull("ZH_ID")) zh = keys.integer("ZH_ID");
    }
    const QString cols = "合同编号, ZH_ID, ZJ_CNY, ZJ_JE, ZJ_BDRQ, ZJ_LX, FWXZ_DH, 备注";
    QVariantList p{contract,
                   zh,
                   e->ZJ_CNY,
                   e->调整额.toVariant(),
                   QVariant(c.收款日期),
                   e->ZJ_LX,
                   asText(e->FWXZ_DH),  // as the list carried it: a row without one gives the empty text
                   QString(大业主调整备注)};
    if (e->拆分) {
      // The part not collected now stays open.
      db.exec("INSERT INTO WYZJ (" + cols + ", 收入) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)", p);
    } else {
      p << c.票据编号 << c.入库单编号 << asText(c.收款方式) << payee << QVariant(c.收款日期) << e->调整额.toVariant();
      db.exec("INSERT INTO WYZJ (" + cols +
                  ", 发票号码, 票据入库单编号, 收款方式, 收款人, ZJ_SKRQ, 收入) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              p);
    }
  }
  return marked;
}

过账结果 大业主收款过账(const Database& db, const 大业主收款记录& c, const QDate& today) {
  auto refused = [](过账状态 s, const QString& t) { return 过账结果{s, t, 0}; };
  if (c.应收.empty())
    return refused(过账状态::无应收, "税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");
  const QString receipt = "票据【" + c.入库单编号 + "】" + c.票据编号;
  try {
    NumberedTransaction tx(db);
    tx.describe("收款", receipt, "已开票据查询");
    if (!封帐日期检查(db, c.部门编号, c.收款日期)) return refused(过账状态::已封帐, "该月已封帐,不能收款！");
    if (!c.票据已记录) {
      // The number is taken only while it is still free.
      const int taken = db.exec(
          "UPDATE 票据 SET 开票部门编号 = ?, 管理处 = ?, 开票日期 = ?, 付款人 = ?, 税号 = ?, 地址 = ?, 账号 = ?, "
          "备注 = ?, 开票人 = ?, 金额 = ?, 税额 = ?, 收款日期 = ?, 收款人 = ?, 收款方式 = ?, 预开 = 0 "
          "WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
          {c.部门编号, c.管理处, QVariant(c.开票日期), asText(c.付款人), textOrNull(c.税号), textOrNull(c.地址),
           textOrNull(c.账号), textOrNull(c.备注), asText(c.开票人), c.金额.toVariant(), c.税额.toVariant(),
           QVariant(c.收款日期), asText(c.收款人), asText(c.收款方式), c.入库单编号, c.票据编号});
      if (taken != 1)
        return refused(过账状态::票据号已使用,
                       "票据号码【" + c.票据编号 + "】已被使用、作废或不存在，本次收款未记录，请重新选择票据号码！");
      const QVariant receiptId =
          db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {c.入库单编号, c.票据编号});
      for (const 过账开票行& l : c.行) {
        if (l.项目.isEmpty()) continue;
        db.exec(
            "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
            "科目代号, 收费项目代号, 应税科目, 不含税单价, 不含税金额, 非日常) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.票据编号, c.入库单编号, receiptId, l.项目, textOrNull(l.摘要), textOrNull(l.单位),
             moneyOrNull(l.数量), moneyOrNull(l.单价), moneyOrNull(l.金额), l.税率.toVariant(), l.税额.toVariant(),
             textOrNull(l.科目代号), textOrNull(l.收费项目代号), textOrNull(l.应税科目),
             l.不含税单价.isEmpty() ? QVariant(0) : QVariant(l.不含税单价), l.不含税金额.toVariant(),
             l.日常 ? 0 : 1});
      }
    }
    const int marked = WYZJ修正语句(db, c, today);
    if (marked < 0) return refused(过账状态::应收已变, kRowsChanged);
    tx.commit();
    return {过账状态::已记录, 收款已记录说明(tx, receipt), marked};
  } catch (const DbError& e) {
    // A lost connection, a time-out or a conflict with another workstation
    // is said as the other collections say it; any other error as the
    // window's error trap does, by its number and description.
    if (e.isConnectionLost() || e.isTimeout() || e.isRetryable()) return 收款失败(e, 过账状态::应收已变);
    const QString text =
        e.number() > 0 ? "错误代码：" + QString::number(e.number()) + " 错误描述：" + e.description() : e.description();
    return {过账状态::数据库错误, text, 0};
  }
}

}  // namespace collection
