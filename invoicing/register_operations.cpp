#include "invoicing/register_operations.h"

#include "common/month_closing_check.h"
#include "invoicing/register.h"
#include "invoicing/register_detail.h"
#include "toolkit/db/database.h"

namespace invoicing {

namespace {

const QString k全电 = QStringLiteral("全电发票");

// The state of a receipt row as read inside the transaction.
struct 票据行 {
  qint64 ID = 0;
  QDate 开票日期, 收款日期;
  bool 已生成凭证 = false, 已核销 = false, 已作废 = false;
  bool 已入账 = false;  // any voucher stamp: collection, VAT, refund or exchange
  QString 被换票入库单编号, 被换票票据编号;
};

std::optional<票据行> 读取票据行(const Database& db, const QString& book, const QString& number) {
  Query q = db.query(
      "SELECT ID, 开票日期, 收款日期, 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号, 核销日期, 作废日期, "
      "被换票入库单编号, 被换票票据编号 FROM 票据 "
      "WHERE 入库单编号 = ? AND 票据编号 = ?",
      {book, number});
  if (!q.next()) return std::nullopt;
  票据行 r;
  r.ID = q.integer("ID");
  if (!q.isNull("开票日期")) r.开票日期 = q.date("开票日期");
  if (!q.isNull("收款日期")) r.收款日期 = q.date("收款日期");
  r.已生成凭证 = !q.isNull("收款凭证编号");
  r.已入账 = r.已生成凭证 || !q.isNull("税额凭证编号") || !q.isNull("退票凭证编号") || !q.isNull("内换凭证编号");
  r.已核销 = !q.isNull("核销日期");
  r.已作废 = !q.isNull("作废日期");
  r.被换票入库单编号 = q.text("被换票入库单编号");
  r.被换票票据编号 = q.text("被换票票据编号");
  return r;
}

操作结果 拒绝(const QString& m) { return {false, m}; }

// Conditions a collection and a change of method repeat, so that a receipt a
// voucher or a void has taken meanwhile is left alone. A written-off receipt
// is collected or given a new method as any other.
const char* k未封存 = " AND 收款凭证编号 IS NULL AND 作废日期 IS NULL";

// Reopening and voiding take back what a receipt booked, so a receipt any
// voucher has taken in (its income, its VAT, its refund or its exchange)
// stays as it is.
const char* k未入账 =
    " AND 收款凭证编号 IS NULL AND 税额凭证编号 IS NULL AND 退票凭证编号 IS NULL AND 内换凭证编号 IS NULL"
    " AND 核销日期 IS NULL AND 作废日期 IS NULL";

QString 已封存消息(const 票据行& r, const QString& 动作, bool 任一凭证 = false, bool 含核销 = true) {
  if (r.已生成凭证 || (任一凭证 && r.已入账)) return "票据已生成凭证，不能" + 动作 + "！";
  if (含核销 && r.已核销) return "票据已核销，不能" + 动作 + "！";
  if (r.已作废) return "票据已作废，不能" + 动作 + "！";
  return {};
}

// A receivable row of the receipt on a contract that has been settled: the
// settlement counted the row as it stands, so it must stay collected.
const QString k已结账应收 = QStringLiteral(
    "SELECT 1 FROM WYZJ w WHERE w.票据入库单编号 = ? AND w.发票号码 = ? AND (EXISTS (SELECT 1 FROM 合同信息 h WHERE "
    "h.合同编号 = w.合同编号 AND h.结账日期 IS NOT NULL) OR EXISTS (SELECT 1 FROM 合同收费标准设置 s JOIN 合同信息 h ON "
    "h.合同编号 = s.合同编号 WHERE s.ID = w.收费时段ID AND h.结账日期 IS NOT NULL))");

bool 已结账(const Database& db, const QString& book, const QString& number) {
  return db.exists(k已结账应收, {book, number});
}

QString 已结账消息(const QString& 动作) { return "该票据的应收已结账，不能" + 动作 + "！"; }

const QString k状态已变 = QStringLiteral("票据状态已被他人改变，请刷新后重试！");

void 清除合同收款记录(const Database& db, const QString& book, const QString& number) {
  db.exec("DELETE FROM 合同收款记录 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number});
}

}  // namespace

const QString k已封帐不能收款 = QStringLiteral("该月已封帐,不能收款!");

bool 税控票据簿(const Database& db, const QString& 入库单编号) {
  return db.exists(
      "SELECT 1 FROM 票据入库单 B JOIN 票据类型 T ON B.票据类型编号 = T.票据类型代号 WHERE B.入库单编号 = ? AND T.税控 = 1",
      {入库单编号});
}

操作结果 预开收款确认(const Database& db, const QString& 部门编号, const QString& 票据簿文本, const QString& 票据编号,
                      const QDate& 收款日期, const QString& 收款人, const QString& 收款方式) {
  const QString book = 条目票据簿编号(票据簿文本).trimmed();
  // The method as the box shows it: empty text when none is chosen.
  const QString method = 收款方式.isNull() ? QStringLiteral("") : 收款方式;
  Transaction tx(db);
  if (!封帐日期检查(db, 部门编号, 收款日期)) return 拒绝(k已封帐不能收款);
  const std::optional<票据行> r = 读取票据行(db, book, 票据编号);
  if (!r) return 拒绝("票据【" + 票据编号 + "】不存在！");
  if (const QString m = 已封存消息(*r, "收款", false, false); !m.isEmpty()) return 拒绝(m);
  if (!r->开票日期.isValid() || r->收款日期.isValid()) return 拒绝("票据【" + 票据编号 + "】不是未收款的预开票据！");
  const QString day = 收款日期.toString("yyyy-MM-dd 00:00:00");
  if (db.exec(QString("UPDATE 票据 SET 收款日期 = ?, 收款人 = ?, 收款方式 = ? WHERE ID = ? AND 开票日期 IS NOT NULL "
                      "AND 收款日期 IS NULL") + k未封存,
              {day, 收款人, method, r->ID}) != 1)
    return 拒绝(k状态已变);
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = ?, 收款方式 = ?, 收款人 = ? WHERE 票据入库单编号 = ? AND 发票号码 = ? AND ZJ_SKRQ IS NULL",
          {day, method, 收款人, book, 票据编号});
  db.exec("UPDATE 票据 SET 收款日期 = ?, 收款人 = ?, 收款方式 = ? WHERE 被换票入库单编号 = ? AND 被换票票据编号 = ?",
          {day, 收款人, method, book, 票据编号});
  tx.commit();
  return {true, "预开票据【" + 票据编号 + "】收款处理完毕！"};
}

操作结果 票据重开(const Database& db, const QString& 票据簿文本, const QString& 票据编号) {
  if (票据簿文本.contains("收据")) return 拒绝("收据类票据不允许重开！");
  const QString book = 条目票据簿编号(票据簿文本).trimmed();
  const QString number = QString(票据编号).remove('\r').remove('\n').trimmed();
  Transaction tx(db);
  const std::optional<票据行> r = 读取票据行(db, book, number);
  if (!r) return {false, "票据【" + number + "】不存在！", true};
  if (r->已核销) return 拒绝("票据已核销，不能重开！");
  if (const QString m = 已封存消息(*r, "重开", true); !m.isEmpty()) return 拒绝(m);
  if (book.contains(k全电) && !是否人工销账(db, book, number)) return 拒绝("全电发票不允许重开！");
  if (已结账(db, book, number)) return 拒绝(已结账消息("重开"));
  if (!book.contains(k全电)) {
    // A number never issued has no issue date to test: the step ends as an error.
    if (!r->开票日期.isValid()) return {false, "票据【" + number + "】尚未使用，不能重开！", true};
    // The issue and collection dates meet the session's lock date; the
    // department's month closings are not consulted here.
    if (!封帐日期检查(r->开票日期)) return 拒绝("开票日期小于封帐日期，不能重开票据！");
    if (r->收款日期.isValid() && !封帐日期检查(r->收款日期))
      return 拒绝("收款日期小于封帐日期，不能重开票据！");
    const bool fixed = 票据簿文本.contains("定额");
    if (db.exec(QString("UPDATE 票据 SET 开票部门编号 = NULL, 开票日期 = NULL, 收款人 = NULL, 管理处 = NULL, 付款人 = NULL, "
                        "收款日期 = NULL, 收款方式 = NULL, 开票人 = NULL, 预开 = 0") +
                    (fixed ? "" : ", 金额 = NULL") + " WHERE ID = ? AND 开票日期 IS NOT NULL" + k未入账 +
                    " AND NOT EXISTS (" + k已结账应收 + ")",
                {r->ID, book, number}) != 1)
      return 拒绝(k状态已变);
    if (!r->被换票入库单编号.isEmpty())
      db.exec("UPDATE 票据 SET 内换日期 = NULL WHERE 入库单编号 = ? AND 票据编号 = ?",
              {r->被换票入库单编号, r->被换票票据编号});
  } else {
    if (db.exec(QString("DELETE FROM 票据 WHERE ID = ? AND 发票流水号 = '人工全电发票销账'") + k未入账 +
                    " AND NOT EXISTS (" + k已结账应收 + ")",
                {r->ID, book, number}) != 1)
      return 拒绝(k状态已变);
  }
  db.exec("DELETE FROM 票据开票数据 WHERE 票据编号 = ? AND 入库单编号 = ?", {number, book});
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收款方式 = NULL, 收款人 = NULL "
          "WHERE 发票号码 = ? AND 票据入库单编号 = ?",
          {number, book});
  // A settlement committed while this waited for the receivable rows.
  if (已结账(db, book, number)) return 拒绝(已结账消息("重开"));
  清除合同收款记录(db, book, number);
  tx.commit();
  return {true, QStringLiteral("票据重开处理成功！")};
}

操作结果 票据作废(const Database& db, const QString& 票据簿文本, const QString& 票据编号,
                  const QDate& 作废日期, const QString& 作废原因, const QString& 作废人) {
  if (票据簿文本.contains("收据")) return 拒绝("收据类票据不允许作废！");
  const QString book = 条目票据簿编号(票据簿文本).trimmed();
  if (book.contains(k全电)) return 拒绝("全电发票不允许在此作废！");
  Transaction tx(db);
  if (税控票据簿(db, book)) return 拒绝("税控发票须在税控开票中作废！");
  const std::optional<票据行> r = 读取票据行(db, book, 票据编号);
  if (r && r->已核销) return 拒绝("票据已核销，不允许作废！");
  if (r)
    if (const QString m = 已封存消息(*r, "作废", true); !m.isEmpty()) return 拒绝(m);
  if (已结账(db, book, 票据编号)) return 拒绝(已结账消息("作废"));
  if (r) {
    if (r->开票日期.isValid() && !封帐日期检查(r->开票日期)) return 拒绝("开票日期小于封帐日期，不能作废！");
    if (r->收款日期.isValid() && !封帐日期检查(r->收款日期)) return 拒绝("收款日期小于封帐日期，不能作废！");
    const QVariant reason = 作废原因.isEmpty() ? QVariant() : QVariant(作废原因);
    if (db.exec(QString("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE ID = ?") + k未入账 +
                    " AND NOT EXISTS (" + k已结账应收 + ")",
                {作废日期.toString("yyyy-MM-dd 00:00:00"), reason, 作废人, r->ID, book, 票据编号}) != 1)
      return 拒绝(k状态已变);
  }
  db.exec("UPDATE WYZJ SET 发票号码 = NULL, 票据入库单编号 = NULL, ZJ_SKRQ = NULL WHERE 发票号码 = ? AND 票据入库单编号 = ?",
          {票据编号, book});
  if (已结账(db, book, 票据编号)) return 拒绝(已结账消息("作废"));
  清除合同收款记录(db, book, 票据编号);
  tx.commit();
  return {true, QStringLiteral("票据作废处理成功！")};
}

操作结果 更改收款方式(const Database& db, const QString& 票据簿文本, const QString& 票据编号, const QString& 收款方式) {
  const QString book = 条目票据簿编号(票据簿文本).trimmed();
  Transaction tx(db);
  const std::optional<票据行> r = 读取票据行(db, book, 票据编号);
  if (!r) return 拒绝("票据【" + 票据编号 + "】不存在！");
  if (const QString m = 已封存消息(*r, "修改收款方式", false, false); !m.isEmpty()) return 拒绝(m);
  // The method as the box shows it: empty text when the list is empty.
  const QString method = 收款方式.isNull() ? QStringLiteral("") : 收款方式;
  if (db.exec(QString("UPDATE 票据 SET 收款方式 = ? WHERE ID = ?") + k未封存, {method, r->ID}) != 1)
    return 拒绝(k状态已变);
  db.exec("UPDATE WYZJ SET 收款方式 = ? WHERE 发票号码 = ? AND 票据入库单编号 = ?", {method, 票据编号, book});
  tx.commit();
  return {true, QStringLiteral("收款方式修改成功！")};
}

}  // namespace invoicing
