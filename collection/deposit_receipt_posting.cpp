/*
 * Writes a new deposit as a receipt that is paid from the start. 押金收款保存 first checks the lines,
 * then takes the receipt number, and only then inserts a WYZJ row and a 票据开票数据 row for each line.
 * The commit comes last, and every database error is turned into a status with a text for the
 * user.
 */
#include "collection/deposit_receipt_posting.h"

#include "collection/receipt_lines.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"

namespace collection {

namespace {

QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }
// An empty cell stays NULL here, so it can be told from a typed 0; numberOrZero stores 0 for both.
QVariant numberOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : 前导数值(s).toVariant(); }
QVariant numberOrZero(const QString& s) { return 前导数值(s).toVariant(); }
// An empty box or list is written as empty text, not as NULL.
QString asText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace

QString 押金收据备注(const QString& 备注) {
  return 备注.isEmpty() ? QStringLiteral("押金收款") : QStringLiteral("押金收款，") + 备注;
}

QString 押金行缺科目(const std::vector<押金收款行>& 行) {
  for (const 押金收款行& l : 行)
    if (l.项目代号.isEmpty() || l.科目代号.isEmpty())
      return "押金项目【" + l.项目 + "】没有设置对应科目，不能收款！请重新选择押金项目！";
  return {};
}

押金过账结果 押金收款保存(const Database& db, const 新押金收款& in) {
  if (const QString missing = 押金行缺科目(in.行); !missing.isEmpty()) return {押金过账状态::无项目代号, missing};
  // A ZH_ID of 0 means no owner and is stored as NULL, in the header and in the WYZJ rows alike.
  const QVariant ZH = in.ZH_ID == 0 ? QVariant(QMetaType::fromType<qint64>()) : QVariant(qint64(in.ZH_ID));
  const QString receipt = "票据【" + in.入库单编号 + "】" + in.票据编号;
  try {
    NumberedTransaction tx(db);
    tx.describe("押金收款", receipt, "已开票据查询");
    // The number is taken only while it is still blank.
    const int taken = db.exec(
        "UPDATE 票据 SET 开票部门编号 = ?, 开票日期 = ?, 付款人 = ?, 税号 = ?, 地址 = ?, 账号 = ?, 备注 = ?, 开票人 = ?, "
        "金额 = ?, 税额 = 0, 管理处 = ?, ZH_ID = ?, 合同编号 = ?, 收款日期 = ?, 收款人 = ?, 收款方式 = ?, 预开 = 0 "
        "WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
        {in.部门编号, in.开票日期, asText(in.付款人), textOrNull(in.税号), textOrNull(in.地址), textOrNull(in.账号),
         押金收据备注(in.备注), asText(in.开票人), in.合计.toVariant(), in.管理处, ZH, textOrNull(in.合同编号),
         in.收款日期, asText(in.收款人), asText(in.收款方式), in.入库单编号, in.票据编号});
    // The UPDATE tests and takes the number in one statement, so of two workstations choosing the
    // same number only one changes a row. The other gets 0 and leaves before any line is inserted.
    if (taken != 1)
      return {押金过账状态::票据号已使用,
              "票据号码【" + in.票据编号 + "】已被使用或作废，本次收款未记录，请重新选择票据号码！"};
    const qint64 receiptId =
        db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {in.入库单编号, in.票据编号}).toLongLong();
    // The charge month follows the payment date, not the issue date: paid on 2024-03-05 gives
    // "202403".
    const QString month = in.收款日期.toString("yyyyMM");
    for (const 押金收款行& l : in.行) {
      // The line's amount goes into both ZJ_JE and 收入, so the receivable is fully paid when it is
      // created. An empty amount is 0 here but NULL on the receipt line below.
      db.exec("INSERT INTO WYZJ (票据入库单编号, 发票号码, ZH_ID, ZJ_CNY, ZJ_JE, ZJ_LX, ZJ_SKRQ, updatedate, 收款方式, "
              "FWXZ_DH, GYD, 收款人, 备注, 收入, 合同编号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '押金收款', ?, ?)",
              {in.入库单编号, in.票据编号, ZH, month, numberOrZero(l.金额), l.项目代号, in.收款日期, in.今天,
               asText(in.收款方式), textOrNull(in.房屋性质), in.管理处, asText(in.收款人), numberOrZero(l.金额), textOrNull(in.合同编号)});
      db.exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
              "不含税单价, 不含税金额, 科目代号, 收费项目代号, 应税科目, 非日常) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, NULL, 0)",
              {in.入库单编号, in.票据编号, receiptId, l.项目, textOrNull(l.摘要), textOrNull(l.单位), numberOrNull(l.数量),
               numberOrNull(l.单价), numberOrNull(l.金额), numberOrZero(l.税率), numberOrZero(l.税额), textOrNull(l.科目代号),
               textOrNull(l.项目代号)});
    }
    tx.commit();
    // The commit landed although the connection broke: the state is still 已记录, and only the
    // message tells the user.
    if (tx.recovered()) return {押金过账状态::已记录, kConnectionReopenedCommitted + "押金收款已记录：" + receipt + "。"};
    return {};
  } catch (const DbError& e) {
    // The posting may have landed, so this must stay apart from 数据库错误, which means that nothing
    // was recorded.
    if (e.isOutcomeUnknown()) return {押金过账状态::结果不明, e.description()};
    // Nothing was recorded; the box gives the error's number, a blank and
    // its description, as the deposit windows show a database error.
    return {押金过账状态::数据库错误, errorBoxText("%1 %2", e.number(), e.description())};
  }
}

}  // namespace collection
