/*
 * Writes a run of fixed-value receipts off to one payer, and finds which offered book holds a
 * typed number. 定额票据号 lists a book's free receipts; a request carrying such a list goes to 定额票据销账,
 * which first runs 定额销账检查 and then updates and itemises receipt by receipt in one transaction. The
 * list may be stale by then, so every UPDATE tests again that its receipt is free. 定位票据 stands
 * apart and only reads.
 */
#include "collection/receipt_writeoff.h"

#include "collection/receipt_lines.h"
#include "common/month_closing_check.h"
#include "toolkit/db/database.h"

namespace collection {

namespace {
// An empty payer or summary is stored as a NULL of string type, unlike the texts that go through
// text() below.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }
// A text that is missing (an item without a settings row, a staff list with
// no entry) goes in as empty text, never as NULL.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
定额销账结果 refused(定额销账状态 s, const QString& text) { return {s, text, 0}; }
}  // namespace

// *单价 is written before the query runs, so the pointer must not be null.
std::vector<列表项> 定额票据号(const Database& db, const QString& 入库单编号, QString* 单价) {
  std::vector<列表项> out;
  *单价 = "0";
  Query q = db.query("SELECT 票据编号, ID, 金额 FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL "
                     "ORDER BY 票据编号",
                     {入库单编号});
  while (q.next()) {
    out.push_back({q.text(0), q.value(1).toLongLong()});
    *单价 = q.isNull("金额") ? QString("0") : q.money("金额").toPlainString();
  }
  return out;
}

std::optional<int> 核销张数(const QString& text) {
  const Money n = 前导数值(text);
  // A raw value that is no multiple of kScale has a fraction: "12.5" is refused, "12" gives 12.
  // The upper bound of 1000000 keeps the cast to int in range.
  if (n.isNegative() || n.raw() % Money::kScale != 0 || n > Money::fromInt(1000000)) return std::nullopt;
  return int(n.raw() / Money::kScale);
}

定额销账结果 定额销账检查(const 定额销账请求& r) {
  const std::optional<int> n = 核销张数(r.张数);
  if (!n || *n == 0) return refused(定额销账状态::张数无效, "请输入核销的票据数量");
  // 核销张数 has ruled out negatives, so the cast to size_t cannot wrap. This check also keeps the
  // index into r.票据 within the list during the write-off.
  if (size_t(*n) > r.票据.size()) return refused(定额销账状态::票据不够, "票据剩余不够，不能核销");
  if (!r.项目 || r.项目->DH.isEmpty()) return refused(定额销账状态::未选项目, "没有选择项目");
  // 已销账 means only "passed" here, as nothing is written yet; 张数 carries the parsed count that
  // bounds the caller's loop.
  return {定额销账状态::已销账, QString(), *n};
}

定额销账结果 定额票据销账(const Database& db, const 定额销账请求& r) {
  定额销账结果 checked = 定额销账检查(r);
  if (checked.状态 != 定额销账状态::已销账) return checked;
  const 收费项目税控信息& item = *r.项目;
  const Money face = Money::fromInt(r.面值);
  // Only the stored rate is rounded to two places; the tax below is worked out from item.税率
  // itself.
  const Money rate = 税率分数(item.税率).rounded(2);
  const Money tax = 定额票税额计算(item.税率, r.面值);
  const QString link = r.付款人链接 == 付款人种类::合同     ? "合同编号"
                       : r.付款人链接 == 付款人种类::业户     ? "ZH_ID"
                       : r.付款人链接 == 付款人种类::车位登记 ? "DJ_ID"
                       : r.付款人链接 == 付款人种类::车位产权 ? "CW_ID"
                                                              : QString();
  try {
    // Any return or exception before commit() rolls back, so when the third receipt turns out to
    // be taken, the first two are free again.
    Transaction tx(db);
    if (!封帐日期检查(db, r.部门编号, r.收款日期)) return refused(定额销账状态::已封帐, "该月已封帐,不能收款!");
    for (int i = 0; i < checked.张数; ++i) {
      const 列表项& receipt = r.票据[size_t(i)];
      // Column texts and parameters must grow in step, since the placeholders are bound by
      // position; the book and number for the WHERE clause come last.
      QStringList sets{"开票部门编号 = ?"};
      QVariantList params{r.部门编号};
      if (!r.管理处.isEmpty()) {
        sets << "管理处 = ?";
        params << r.管理处;
      }
      sets << "开票日期 = ?" << "付款人 = ?" << "收款日期 = ?" << "开票人 = ?" << "收款人 = ?" << "收款方式 = ?"
           << "金额 = ?" << "税额 = ?";
      params << QVariant(r.开票日期) << textOrNull(r.付款人) << QVariant(r.收款日期) << text(r.开票人) << text(r.收款人)
             << text(r.收款方式) << face.toVariant() << tax.toVariant();
      if (!link.isEmpty() && !r.付款人ID.isEmpty()) {
        // A column name cannot be bound as a parameter, so it is joined into the SQL; it comes
        // from the fixed names above. 合同编号 is bound as text, the other links as 64-bit integers.
        sets << link + " = ?";
        params << (link == "合同编号" ? QVariant(r.付款人ID) : QVariant(r.付款人ID.toLongLong()));
      }
      params << r.入库单编号 << receipt.文本;
      // A receipt is taken only while it is still free: neither issued nor voided.
      if (db.exec("UPDATE 票据 SET " + sets.join(", ") +
                      " WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
                  params) != 1)
        return refused(定额销账状态::票据已使用,
                       "票据【" + receipt.文本 + "】已被使用，本次核销未记录，请重新选择票据簿！");
      db.exec(
          "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 金额, 税率, 税额, 科目代号, 收费项目代号, "
          "应税科目, 非日常) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
          {receipt.文本, r.入库单编号, receipt.数据, text(item.XM), textOrNull(r.摘要), face.toVariant(), rate.toVariant(),
           tax.toVariant(), text(item.对应科目), text(item.DH), text(item.应税科目)});
    }
    tx.commit();
    return checked;
  } catch (const DbError& e) {
    // A lock conflict or timeout is reported like a receipt taken meanwhile; other database errors
    // get their own status.
    return refused(e.isRetryable() || e.isTimeout() ? 定额销账状态::票据已使用 : 定额销账状态::数据库错误,
                   "定额票据未能核销：" + 用户可读说明(e));
  }
}

std::optional<票据位置> 定位票据(const Database& db, const QString& 票据编号, const QString& 票据类型代号,
                                 const QStringList& 可选票据簿) {
  // With no books the query would end in "IN ()", which standard SQL does not allow.
  if (可选票据簿.isEmpty()) return std::nullopt;
  // Only the offered books are read, each by its book and number: without
  // the list, SQLite without statistics scans every receipt for the number.
  QStringList marks;
  QVariantList params{票据编号.trimmed(), 票据类型代号};
  for (const QString& b : 可选票据簿) {
    marks << "?";
    params << b;
  }
  Query q = db.query(
      "SELECT p.入库单编号, p.开票日期, p.作废日期 FROM 票据 p INNER JOIN 票据入库单 b ON p.入库单编号 = b.入库单编号 "
      "WHERE p.票据编号 = ? AND b.票据类型编号 = ? AND p.入库单编号 IN (" +
          marks.join(",") + ")",
      params);
  QStringList free, held;
  while (q.next()) {
    const QString book = q.text("入库单编号");
    (q.isNull("开票日期") && q.isNull("作废日期") ? free : held) << book;
  }
  // The query has no ORDER BY, so the offered list decides the order. With B1 holding the number
  // issued and B2 holding it free, B2 is returned: held books count only after no free one is
  // found.
  for (const QString& b : 可选票据簿)
    if (free.contains(b)) return 票据位置{b, true};
  for (const QString& b : 可选票据簿)
    if (held.contains(b)) return 票据位置{b, false};
  return std::nullopt;
}

}  // namespace collection
