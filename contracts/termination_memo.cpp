#include "contracts/termination_memo.h"

#include "common/blanks.h"
#include "contracts/contract_register.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"

#include <optional>

namespace contracts {

namespace {

const QString k签报类型 = QStringLiteral("合同中止");
const QString k流程类型 = QStringLiteral("合同中止签报");

struct 签报环节 {
  QString 部门编号, 岗位编号;
};

// The first step, by 顺序, among the office's termination memo flows valid
// on the day. A flow counts from its first day and no longer on its end day.
std::optional<签报环节> 中止签报首环节(const Database& db, const QString& 管理处代号, const QDate& day) {
  Query q = db.query(
      "SELECT 签报流程设置.部门编号, 签报流程设置.岗位编号 FROM 签报流程 INNER JOIN 签报流程设置 ON "
      "签报流程.流程代号 = 签报流程设置.流程代号 WHERE 签报流程设置.签报类型名称 = ? AND 签报流程.管理处代号 = ? "
      "AND 签报流程.设置日期 < ? AND (签报流程.终止日期 IS NULL OR 签报流程.终止日期 >= ?) "
      "ORDER BY 签报流程设置.顺序, 签报流程设置.流程代号",
      {k流程类型, 管理处代号, day.addDays(1), day.addDays(1)});
  if (!q.next()) return std::nullopt;
  return 签报环节{q.text("部门编号"), q.text("岗位编号")};
}

中止签报结果 writeOnce(const Database& db, const 中止签报录入& r, const QDateTime& now) {
  中止签报结果 out;
  Transaction tx(db);
  // Holds the contract in "中止提交" for the rest of the transaction.
  if (db.exec("UPDATE 合同信息 SET 合同状态 = ? WHERE 合同编号 = ? AND 合同状态 = ?",
              {合同状态::中止提交, r.合同编号, 合同状态::中止提交}) < 1) {
    out.状态 = 中止签报状态::合同状态已变;
    return out;
  }
  qint64 serial = serial::nextInteger(db, "签报情况表", "流水号");
  QString number = 签报文号(now.date().year(), r.部门编号, serial);
  while (db.exists("SELECT 1 FROM 签报情况表 WHERE 文号字 = ?", {number}))
    number = 签报文号(now.date().year(), r.部门编号, ++serial);
  out.流水号 = serial;
  out.文号字 = number;

  // Only the blanks around the reason go; tabs and line breaks stay in it.
  const QString reason = 去首尾空格(r.中止原因);
  const QString subject = !reason.isEmpty() ? reason
                                            : "承租方【" + r.对方单位 + "】合同：" + r.合同编号 + " " + r.合同名称 +
                                                  "中止，中止日期：" + r.中止日期;
  // The window's and the session's values are written as they stand: an
  // empty one (the department of a user without a post) is empty text.
  const auto asText = [](const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
  db.exec(
      "INSERT INTO 签报情况表 (文号字, 流水号, 签报标题, 签报事由, 签报类型, 管理处, 部门编号, 拟稿人, 拟稿日期, "
      "用户代号, "
      "房屋性质) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {number, serial, "承租方【" + r.对方单位 + "】合同中止", subject, k签报类型, asText(r.管理处代号),
       asText(r.部门编号), asText(r.拟稿人), now, asText(r.用户代号), r.合同编号});

  if (const std::optional<签报环节> step = 中止签报首环节(db, r.管理处代号, now.date())) {
    db.exec("INSERT INTO 签报流转情况表 (签报文号, 部门编号, 岗位编号, 顺序, 流程序, 附加流程) VALUES (?, ?, ?, 1, 1, 0)",
            {number, step->部门编号, step->岗位编号});
    db.exec("UPDATE 签报情况表 SET 提交日期 = ? WHERE 文号字 = ?", {now, number});
    out.状态 = 中止签报状态::已送审;
  } else {
    db.exec("UPDATE 签报情况表 SET 提交日期 = ?, 审批日期 = ?, 同意修改 = 1 WHERE 文号字 = ?", {now, now, number});
    db.exec("UPDATE 合同信息 SET 合同状态 = ? WHERE 合同编号 = ? AND 合同状态 = ?",
            {合同状态::已中止, r.合同编号, 合同状态::中止提交});
    out.状态 = 中止签报状态::已审批;
  }
  tx.commit();
  return out;
}

}  // namespace

QString 签报文号(int 年份, const QString& 部门编号, qint64 流水号) {
  return QString::number(年份).rightJustified(4, '0') + "-" + 部门编号 + "-" +
         QString::number(流水号).rightJustified(6, '0');
}

中止签报结果 生成中止签报(const Database& db, const 中止签报录入& r, const QDateTime& 现在) {
  if (db.inTransaction()) return writeOnce(db, r, 现在);
  return withSerialRetry([&] { return writeOnce(db, r, 现在); });
}

}  // namespace contracts
