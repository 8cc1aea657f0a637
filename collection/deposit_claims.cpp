/*
 * Turns ticked deposits into a paid-out expense claim and marks them refunded, either as a plain
 * refund or as a conversion that pays other receivables. Both paths recheck the deposits, write
 * the claim, stamp the deposits with its voucher number and commit last. The conversion also
 * records the collection before committing. Refusals found inside the transaction are thrown as
 * small local types, so control leaves before the commit, and are turned into a 报销结果 outside the
 * retry.
 */
#include "collection/deposit_claims.h"

#include <algorithm>

#include "collection/deposit_collection.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"

namespace collection {

namespace {

struct 押金已变 {};
// Carries the refused collection's result out of the transaction so that its message can reach the
// user.
struct 收款被拒 {
  过账结果 结果;
};
struct 合计不等 {};

// To the second, as the claim lines and attachments keep it.
QDateTime 秒(const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second())); }

}  // namespace

std::pair<qint64, QString> 取报销单编号(const Database& db, const std::function<QString(qint64)>& 编号) {
  qint64 n = serial::nextInteger(db, "报销单表", "流水号");
  for (;; ++n) {
    const QString number = 编号(n);
    if (!db.exists("SELECT 1 FROM 报销单表 WHERE 报销单编号 = ?", {number})) return {n, number};
  }
}

// Padding only fills up: department "A1" with serial 123 gives "A1-00000123", and a serial of nine
// digits is kept whole.
QString 部门报销单编号(const QString& 部门编号, qint64 流水号) {
  return 部门编号 + "-" + QString::number(流水号).rightJustified(8, '0');
}

std::pair<qint64, QString> 取凭证编号(const Database& db, int 年份) {
  qint64 m = serial::nextInteger(db, "报销单表", "凭证流水号");
  for (;; ++m) {
    // The serial doesn't restart with the year; serial 42 in 2024 gives "TK-202400000042".
    const QString number = "TK-" + QString::number(年份) + QString::number(m).rightJustified(8, '0');
    if (!db.exists("SELECT 1 FROM 报销单表 WHERE 凭证编号 = ?", {number})) return {m, number};
  }
}

std::vector<押金科目汇总信息> 押金科目汇总(const std::vector<已收押金>& ticked) {
  std::vector<押金科目汇总信息> out;
  for (const 已收押金& r : ticked) {
    // Grouping goes by account code alone. Two rows of one account with months 202301 and 202302
    // and amounts 100 and 50 become one record with "202301,202302" and 150, under the first row's
    // 项目.
    auto it = std::find_if(out.begin(), out.end(), [&](const 押金科目汇总信息& s) { return s.科目代号 == r.科目代号; });
    if (it != out.end()) {
      it->应收年月 += "," + r.应收年月;
      it->金额 += r.金额;
    } else {
      out.push_back({r.科目代号, r.项目, r.应收年月, r.金额});
    }
  }
  return out;
}

void 保存附件(const Database& db, qint64 ID, const QString& XM, const QString& /*ZY*/, const Money& Je,
             const QString& 工号, const QDateTime& 现在) {
  db.exec("INSERT INTO 报销附件 (报销单明细ID, 附件类型, 项目, 金额, 附件数量, CzyDH, Updatedate) "
          "VALUES (?, ?, ?, ?, 1, ?, ?)",
          {ID, XM + " 退款", XM, Je.toVariant(), 工号, 秒(现在)});
}

void 写押金报销(const Database& db, const 押金报销& in, 报销结果& r) {
  const auto [n, number] = 取报销单编号(db, [&](qint64 s) { return 部门报销单编号(in.部门编号, s); });
  const QDate today = in.现在.date();
  // The claim is stored as already approved: 报销日期 and 报批日期 take the window's date, while payment
  // confirmation and approval take the workstation's day. The returned key is needed by the
  // voucher update and the lines below.
  r.报销单ID = db.insert(
      "INSERT INTO 报销单表 (报销单编号, 流水号, 部门类别编号, 部门代号, 报销费用类别, 报销类型, 付款方式, 报销日期, "
      "报批日期, 制单人, 报销人, 财务支付确认日期, 报销单类型, 审批日期, 审批通过, 一事一报, 备注) "
      "VALUES (?, ?, ?, ?, ?, '非预算', '现金', ?, ?, ?, ?, ?, '押金退款', ?, 1, 0, '押金退款')",
      {number, n, in.岗位类别编号, in.部门编号, in.报销费用类别, in.报销日期, in.报销日期, in.姓名, in.姓名, today, today},
      "报销单ID");
  r.报销单编号 = number;
  const auto [m, voucher] = 取凭证编号(db, today.year());
  db.exec("UPDATE 报销单表 SET 凭证编号 = ?, 凭证流水号 = ? WHERE 报销单ID = ?", {voucher, m, r.报销单ID});
  r.凭证编号 = voucher;
  for (const 押金科目汇总信息& s : 押金科目汇总(in.押金)) {
    const QString 摘要 = s.应收年月 + " " + s.项目;
    const qint64 line = db.insert(
        "INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额, CzyDH, Updatedate) VALUES (?, ?, ?, ?, ?, ?)",
        {r.报销单ID, s.科目代号, 摘要, s.金额.toVariant(), in.工号, 秒(in.现在)}, "ID");
    保存附件(db, line, s.项目, 摘要, s.金额, in.工号, in.现在);
  }
}

namespace {

// The deposits are still paid, not refunded, settled or adjusted, with the
// amounts the list showed; the refund may never exceed what was received.
void 确认已收押金(const Database& db, const std::vector<已收押金>& rows) {
  for (const 已收押金& d : rows) {
    Query q = db.query(
        "SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL AND ZJ_TKRQ IS NULL AND ZJ_JZRQ IS NULL "
        "AND ZJ_TZRQ IS NULL",
        {d.ZJ_ID});
    // A null amount counts as changed, as does a row that no longer meets the conditions.
    if (!q.next() || q.isNull("ZJ_JE") || q.money("ZJ_JE") != d.金额) throw 押金已变{};
  }
}

// Stamps the deposits refunded by the claim; each must still be paid and
// unrefunded.
void 标记退款(const Database& db, const 押金报销& in, const QString& 凭证编号) {
  QStringList marks;
  QVariantList params{in.报销日期, 凭证编号, QStringLiteral("退押金")};
  for (const 已收押金& d : in.押金) {
    marks << "?";
    params << d.ZJ_ID;
  }
  const int n = db.exec("UPDATE WYZJ SET ZJ_TKRQ = ?, 退款凭证编号 = ?, 退款说明 = ? WHERE ZJ_ID IN (" + marks.join(",") +
                            ") AND ZJ_SKRQ IS NOT NULL AND ZJ_TKRQ IS NULL AND ZJ_JZRQ IS NULL AND ZJ_TZRQ IS NULL",
                        params);
  // The count catches a deposit that changed after the first check. IN matches a row once, so a
  // deposit listed twice also comes up short and is refused.
  if (n != int(in.押金.size())) throw 押金已变{};
}

}  // namespace

bool 押金仍可退(const Database& db, const std::vector<已收押金>& rows) {
  try {
    确认已收押金(db, rows);
    return true;
  } catch (const 押金已变&) {
    return false;
  }
}

namespace {

报销结果 押金已变结果() {
  return {报销状态::押金已变, "所选押金已被退款或已变动，本次未保存，请重新点击【退款处理】刷新列表！"};
}

}  // namespace

报销结果 押金退款(const Database& db, const 押金报销& in) {
  if (in.押金.empty()) return {报销状态::无记录, "未选择要进行退款的记录，请核对！"};
  try {
    // The result and the transaction are created inside the lambda, so a repeated attempt takes
    // new numbers and carries nothing over from the failed one.
    return withSerialRetry([&]() -> 报销结果 {
      报销结果 r;
      NumberedTransaction tx(db);
      确认已收押金(db, in.押金);
      // This must run before the stamping, which writes the voucher number that is produced here.
      写押金报销(db, in, r);
      tx.describe("退款", "凭证编号 " + r.凭证编号, "押金处理");
      标记退款(db, in, r.凭证编号);
      tx.commit();
      return r;
    });
  } catch (const 押金已变&) {
    return 押金已变结果();
  } catch (const DbError& e) {
    // With an unknown outcome the commit may have gone through, so the message must not claim that
    // nothing was saved.
    if (e.isOutcomeUnknown()) return {报销状态::数据库错误, e.description()};
    return {报销状态::数据库错误, "退款未保存：" + 用户可读说明(e)};
  }
}

报销结果 押金转换确定(const Database& db, const 押金报销& 退款, const 押金收款& 收款, const QDateTime& now) {
  if (退款.押金.empty()) return {报销状态::无记录, "未选择要进行退款的记录，请核对！"};
  Money deposits;
  for (const 已收押金& d : 退款.押金) deposits += d.金额;
  if (deposits != 收款.合计)
    return {报销状态::合计不等, "需要转换的押金合计金额与选择的应收帐款合计金额不一致，请核对！"};
  try {
    return withSerialRetry([&]() -> 报销结果 {
      报销结果 r;
      NumberedTransaction tx(db);
      确认已收押金(db, 退款.押金);
      // What the receivables hold now must still be what the deposits pay.
      Money open;
      for (qint64 id : 收款.应收) {
        const QVariant v = db.scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id});
        // A receivable without a row or amount adds zero, which then shows up as a difference in
        // the totals.
        open += v.isNull() ? Money() : Money::fromVariant(v);
      }
      if (open != deposits) throw 合计不等{};
      押金报销 claim = 退款;
      // The category is set on a copy, so the caller's claim stays as it was.
      claim.报销费用类别 = QStringLiteral("押金");
      写押金报销(db, claim, r);
      tx.describe("押金转换", "凭证编号 " + r.凭证编号, "押金处理");
      标记退款(db, claim, r.凭证编号);
      const 过账结果 p = 记录押金收款(db, 收款, now);
      // Any result but 已记录 leaves before the commit; otherwise deposits would be refunded without
      // the receivables being collected.
      if (p.状态 != 过账状态::已记录) throw 收款被拒{p};
      tx.commit();
      return r;
    });
  } catch (const 押金已变&) {
    return 押金已变结果();
  } catch (const 合计不等&) {
    return {报销状态::合计不等, "需要转换的押金合计金额与选择的应收帐款合计金额不一致，请核对！"};
  } catch (const 收款被拒& e) {
    // A database failure or unknown outcome during the collection is reported as a database error,
    // not as a refusal.
    const bool failed = e.结果.状态 == 过账状态::数据库错误 || e.结果.状态 == 过账状态::结果不明;
    return {failed ? 报销状态::数据库错误 : 报销状态::收款被拒, e.结果.消息};
  } catch (const DbError& e) {
    return {报销状态::数据库错误, e.description(), 0, {}, {}, e.number()};
  }
}

}  // namespace collection
