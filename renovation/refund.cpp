#include "renovation/refund.h"

#include "collection/deposit_claims.h"

#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"
#include "toolkit/money/money.h"

namespace renovation {

namespace {
退款结果 拒绝(const QString& why) {
  退款结果 r;
  r.拒绝 = why;
  return r;
}
}  // namespace

void 保存附件(const Database& db, qint64 报销单明细ID, const QString& 收费项目, const Money& 金额, const QString& 工号,
              const QDateTime& 现在) {
  db.exec(
      "INSERT INTO 报销附件 (报销单明细ID, 附件类型, 项目, 金额, 附件数量, CzyDH, Updatedate) VALUES (?, ?, ?, ?, 1, "
      "?, ?)",
      {报销单明细ID, 收费项目 + "装修退款", 收费项目, 金额.toVariant(), 工号, dbvalue::stored(现在)});
}

退款结果 保存退款(const Database& db, const 退款录入& in) {
  const std::optional<Money> amount = Money::parse(in.金额.trimmed());
  if (!amount) return 拒绝("请输入正确的退款金额");
  // A refund of nothing closes the line; a negative one would book cash
  // coming in on a payment claim.
  if (*amount < Money()) return 拒绝("退款金额不能小于0");
  if (!in.退款日期.isValid()) return 拒绝("请选择退款日期");
  return withSerialRetry([&]() -> 退款结果 {
    NumberedTransaction t(db);
    Query fee = db.query("SELECT 金额, 收费项目, 处理结束 FROM 装修收款 WHERE ID = ?", {in.收款ID});
    if (!fee.next()) return 拒绝("该收费数据已不存在，不能退款");
    const Money collected = fee.money("金额");
    const QString item = fee.text("收费项目");
    if (*amount > collected) return 拒绝("所退金额不能大于收款金额，请核对");
    // The claim's remark holds the summary, " /" and the explanation.
    if ((in.摘要 + " /" + in.说明).size() > 500) return 拒绝("摘要和相关情况说明合计不能超过498个字");
    // Settled while still open: a line is refunded once, whichever
    // workstation comes first.
    if (db.exec("UPDATE 装修收款 SET 处理结束 = 1 WHERE ID = ? AND (处理结束 = 0 OR 处理结束 IS NULL) "
                "AND 退款支付凭证编号 IS NULL",
                {in.收款ID}) != 1)
      return 拒绝("该收费已经退款或已处理结束，不能再退款");

    退款结果 r;
    const auto [n, number] =
        collection::取报销单编号(db, [&](qint64 s) { return collection::部门报销单编号(in.部门编号, s); });
    r.报销单编号 = number;
    const QString refundDay = dbvalue::stored(in.退款日期);
    const QString today = dbvalue::stored(in.现在.date());
    const QString now = dbvalue::stored(in.现在);
    r.报销单ID = db.insert(
        "INSERT INTO 报销单表 (报销单编号, 流水号, 部门类别编号, 部门代号, 报销费用类别, 报销类型, 付款方式, 报销日期, "
        "报批日期, 制单人, 报销人, 财务支付确认日期, 报销单类型, 审批日期, 审批通过, 一事一报, 备注) "
        "VALUES (?, ?, ?, ?, '装修收费', ?, '现金', ?, ?, ?, ?, ?, '装修退款', ?, 1, 0, ?)",
        {r.报销单编号, n, in.岗位类别编号, in.部门编号, in.预算 ? "预算" : "非预算", refundDay, refundDay, in.姓名,
         in.报销人, today, today, in.摘要 + " /" + in.说明},
        "报销单ID");
    const auto [m, voucher] = collection::取凭证编号(db, in.现在.date().year());
    r.凭证编号 = voucher;
    t.describe("装修退款", "报销单 " + r.报销单编号 + "，凭证编号 " + r.凭证编号, "装修登记及违章处理");
    db.exec("UPDATE 报销单表 SET 凭证编号 = ?, 凭证流水号 = ? WHERE 报销单ID = ?", {r.凭证编号, m, r.报销单ID});
    const qint64 line = db.insert(
        "INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额, CzyDH, Updatedate) VALUES (?, ?, ?, ?, ?, ?)",
        {r.报销单ID, in.科目代号, in.摘要, amount->toVariant(), in.工号, now});
    保存附件(db, line, item, *amount, in.工号, in.现在);
    db.exec("UPDATE 装修收款 SET 退款日期 = ?, 退款金额 = ?, 退款支付凭证编号 = ?, 退款说明 = ? WHERE ID = ?",
            {refundDay, amount->toVariant(), r.凭证编号,
             in.说明.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(in.说明), in.收款ID});
    t.commit();
    return r;
  });
}

}  // namespace renovation
