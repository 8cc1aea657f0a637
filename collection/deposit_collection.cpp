/*
 * Collects a contract's receivables with or without a receipt, and adds receipts to rows that were
 * collected earlier. For a collection, the window's data is checked, translated into the general
 * 收款记录 and handed to 记录收款. A later print updates the rows itself, under the same condition its
 * pre-check uses. In both cases the ids on the receipt lines must match the ticked ids, since the
 * income of each row is taken from its line.
 */
#include "collection/deposit_collection.h"

#include <algorithm>
#include <set>

#include "billing/receivable_rules.h"
#include "collection/receipt_lines.h"
#include "common/month_closing_check.h"
#include "toolkit/db/database.h"

namespace collection {

收款记录 押金收款记录(const 押金收款& s) {
  收款记录 c;
  c.部门编号 = s.部门编号;
  c.收款日期 = s.收款日期;
  // Without a valid invoice date the collection date stands in.
  c.开票日期 = s.开票日期.isValid() ? s.开票日期 : s.收款日期;
  c.收款方式 = s.收款方式;
  c.当前姓名 = s.当前姓名;
  c.入库单编号 = s.入库单编号;
  c.票据编号 = s.票据编号;
  c.票据ID = s.票据ID;
  c.票据已记录 = s.票据已记录;
  // A deposit receipt the printer did not record was written by hand.
  c.无需打印票据 = !s.票据已记录;
  c.付款人名称 = s.付款人;
  c.开票人 = s.开票人;
  c.收款人 = s.收款人;
  c.金额 = s.合计;
  c.清除付款人关联 = true;
  c.应收 = s.应收;
  // updatedate takes the day alone, and only with a receipt or 无需打印票据.
  const bool withReceipt = !s.入库单编号.isEmpty() || !s.票据编号.isEmpty();
  c.修改日期 = withReceipt || s.无需打印 ? 收款记录::修改日期写法::当天 : 收款记录::修改日期写法::不写;
  for (const 押金开票行& l : s.行) {
    过账开票行 p;
    p.项目 = l.项目.trimmed();
    p.摘要 = l.摘要;
    p.单位 = l.单位;
    // The line amount is used for both the amount and the amount before tax, so no tax is split
    // off here.
    p.数量 = Money::fromInt(l.数量);
    p.单价 = 前导数值(l.单价);
    p.金额 = l.金额;
    p.不含税金额 = l.金额;
    p.科目代号 = l.对应科目;
    p.收费项目代号 = l.项目代号;
    p.日常 = true;
    // Each row's own amount: the line's unit price.
    for (qint64 id : l.应收) p.应收.push_back({id, 前导数值(l.单价)});
    c.行.push_back(p);
  }
  return c;
}

namespace {

const QString k明细不一致 = QStringLiteral("所选押金与票据明细不一致，请取消勾选后重新勾选！");

bool 明细对应勾选(const 押金收款& s) {
  // Multisets ignore order but keep repeats: ticked {5, 6} matches lines {6} and {5}, but not {5,
  // 5, 6}.
  std::multiset<qint64> ticked(s.应收.begin(), s.应收.end()), onLines;
  for (const 押金开票行& l : s.行) onLines.insert(l.应收.begin(), l.应收.end());
  return ticked == onLines;
}

}  // namespace

过账结果 记录押金收款(const Database& db, const 押金收款& s, const QDateTime& now) {
  const bool withReceipt = !s.入库单编号.isEmpty() || !s.票据编号.isEmpty();
  if (s.应收.empty()) return {过账状态::无应收, "您没有选择任何应收，不需要做收费！", 0};
  // The lines matter only when a receipt is recorded; without one, just the ticked ids need to be
  // present.
  if (withReceipt && !明细对应勾选(s)) return {过账状态::无应收, k明细不一致, 0};
  return 记录收款(db, 押金收款记录(s), now);
}

QString 押金打印前检查(const Database& db, const 押金收款& s) {
  if (s.应收.empty()) return "您没有选择任何应收，不需要做收费！";
  if (!明细对应勾选(s)) return k明细不一致;
  if (!封帐日期检查(db, s.部门编号, s.收款日期)) return "该月已封帐,不能收款！";
  QStringList marks;
  QVariantList ids;
  for (qint64 id : s.应收) {
    marks << "?";
    ids << id;
  }
  const qint64 open = db.scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (" + marks.join(",") + ") AND " +
                                    billing::应收未收条件(),
                                ids)
                          .toLongLong();
  // COUNT sees a row once however often its id is listed, so a repeated id is refused along with
  // rows no longer open.
  if (open != qint64(s.应收.size()))
    return "所选应收中有已被收款或已变动的数据，请重新选择合同刷新应收列表！";
  return {};
}

namespace {

// The rows of a later print with the income each gets: its line's unit price,
// as a collection on the receipt gives it.
std::vector<std::pair<qint64, Money>> 补打行收入(const 押金收款& s) {
  std::vector<std::pair<qint64, Money>> rows;
  for (const 押金开票行& l : s.行)
    for (qint64 id : l.应收) rows.push_back({id, 前导数值(l.单价)});
  return rows;
}

const QString k补打已变 = QStringLiteral("所选应收已变动（未收款或已记录票据），请重新选择合同刷新应收列表！");
// Shared by the check before printing and the update after it, so both mean the same rows:
// collected, with neither receipt number recorded.
const QString k补打条件 = QStringLiteral("ZJ_SKRQ IS NOT NULL AND 发票号码 IS NULL AND 票据入库单编号 IS NULL");

}  // namespace

QString 押金补打前检查(const Database& db, const 押金收款& s) {
  if (s.应收.empty()) return "您没有选择任何应收，不需要做收费！";
  if (!明细对应勾选(s)) return k明细不一致;
  for (qint64 id : s.应收)
    if (!db.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND " + k补打条件, {id})) return k补打已变;
  return {};
}

过账结果 记录押金补打票据(const Database& db, const 押金收款& s, const QDate& 今天) {
  if (s.应收.empty()) return {过账状态::无应收, "您没有选择任何应收，不需要做收费！", 0};
  if (!明细对应勾选(s)) return {过账状态::无应收, k明细不一致, 0};
  try {
    Transaction tx(db);
    int marked = 0;
    for (const auto& [id, income] : 补打行收入(s)) {
      // The condition is tested again within the update because a row may have changed since the
      // check. One row that fails it ends the work before the commit, so the receipt is never
      // recorded on only some of the rows.
      if (db.exec("UPDATE WYZJ SET 发票号码 = ?, 票据入库单编号 = ?, updatedate = ?, 收入 = ? WHERE ZJ_ID = ? AND " +
                      k补打条件,
                  {s.票据编号, s.入库单编号, QVariant(QDateTime(今天, QTime(0, 0))), income.toVariant(), id}) != 1)
        return {过账状态::应收已变, k补打已变, 0};
      ++marked;
    }
    tx.commit();
    return {过账状态::已记录, QString(), marked};
  } catch (const DbError& e) {
    return 收款失败(e, 过账状态::应收已变);
  }
}

QString 押金付款人(const QString& 客户名称) {
  // Only the first blank separates: "101 Blue Sky" gives "Blue Sky", and a name without a blank is
  // returned whole.
  const qsizetype blank = 客户名称.indexOf(' ');
  return blank < 0 ? 客户名称 : 客户名称.mid(blank + 1);
}

int 完成押金票据(const Database& db, const 押金收款& s, const QDate& 今天) {
  // The rows and the receipt together: the rows carry the day of the
  // print, without a time.
  Transaction tx(db);
  for (qint64 id : s.应收)
    db.exec("UPDATE WYZJ SET updatedate = ? WHERE ZJ_ID = ?", {QVariant(QDateTime(今天, QTime(0, 0))), id});
  // The receipt is found by stock number and receipt number together; the returned count is 0 when
  // no row has that pair.
  const int n = db.exec(
      "UPDATE 票据 SET 开票部门编号 = ?, 开票日期 = ?, 付款人 = ?, 开票人 = ?, 金额 = ?, 收款日期 = ?, 预开 = 0, "
      "收款人 = ?, 收款方式 = ? WHERE 入库单编号 = ? AND 票据编号 = ?",
      {s.部门编号, QVariant(QDateTime(今天, QTime(0, 0))), s.付款人, s.开票人, s.合计.toVariant(),
       QVariant(QDateTime(今天, QTime(0, 0))), s.收款人, s.收款方式,
       s.入库单编号, s.票据编号});
  tx.commit();
  return n;
}

}  // namespace collection
