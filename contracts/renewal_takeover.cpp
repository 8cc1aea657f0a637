#include "contracts/renewal_takeover.h"

#include <stdexcept>

#include "contracts/contract_register.h"
#include "toolkit/db/database.h"

namespace contracts {

namespace {

const QString k续签原因 = QStringLiteral("合同续签");
const QString k继承备注 = QStringLiteral("续签合同继承表具");
const QString k押金类别 = QStringLiteral("押金");

// The charge items of the deposits, as a sub-query taking k押金类别.
const QString k押金项目 = QStringLiteral("(SELECT DH FROM SetupSFXM WHERE 收费类别 = ?)");

// A binding's latest reading of the named column under the old contract:
// the largest value among its rows of its latest month. Takes the old
// contract's number twice.
QString 最近读数(const QString& column) {
  return QString(
             "(SELECT MAX(r.%1) FROM 单元抄表信息 r WHERE r.设置ID = b.设置ID AND r.合同编号 = ? AND r.年月 = "
             "(SELECT MAX(r2.年月) FROM 单元抄表信息 r2 WHERE r2.设置ID = b.设置ID AND r2.合同编号 = ?))")
      .arg(column);
}

QVariant nullNumber() { return QVariant(QMetaType::fromType<QString>()); }

// The renewal's bindings become copies of the old contract's current ones.
void 继承表具(const Database& db, const 续签继承录入& in, 续签继承结果& out) {
  const QString& P = in.原合同编号;
  const QString& S = in.续签合同编号;
  out.删除续签表具数 = db.exec("DELETE FROM 单元表具设置 WHERE 合同编号 = ?", {S});

  struct Source {
    qint64 设置ID;
    QVariant 起始抄见数;
  };
  std::vector<Source> sources;
  Query q = db.query("SELECT b.设置ID, " + 最近读数("本月抄见数") +
                         " AS 最近抄见数 FROM 单元表具设置 b WHERE b.合同编号 = ? AND b.终止日期 IS NULL "
                         "ORDER BY b.表具种类, b.表具编号, b.设置ID",
                     {P, P, P});
  while (q.next()) {
    // The start reading is kept to 分, rounded half away from zero.
    const QVariant reading = q.isNull("最近抄见数")
                                 ? nullNumber()
                                 : QVariant::fromValue(q.money("最近抄见数").rounded(2));
    sources.push_back({q.integer("设置ID"), reading});
  }

  const QString month = in.起租日期.toString("yyyyMM");
  for (const Source& src : sources)
    out.复制表具数 += db.exec(
        "INSERT INTO 单元表具设置 (合同编号, 单元ID, 表具种类, 表具编号, 表具属性编号, 项目ID, 附加费项目ID, "
        "收费项目代号, 附加费收费项目代号, 固定单价, 附加费费率, 固定补贴金额, 收附加费, 按使用数量, 固定补贴, 分摊, "
        "处理流程, 倍率, 起始年月, 起始抄见数, 谷时起始抄见数, 备注, CZY_ID, 终止日期) "
        "SELECT ?, b.单元ID, b.表具种类, b.表具编号, b.表具属性编号, b.项目ID, b.附加费项目ID, b.收费项目代号, "
        "b.附加费收费项目代号, b.固定单价, b.附加费费率, b.固定补贴金额, COALESCE(b.收附加费, 0), "
        "COALESCE(b.按使用数量, 0), COALESCE(b.固定补贴, 0), COALESCE(b.分摊, 0), COALESCE(b.处理流程, 0), "
        "COALESCE(b.倍率, 1), ?, ?, " +
            最近读数("本月谷时抄见数") + ", ?, ?, NULL FROM 单元表具设置 b WHERE b.设置ID = ?",
        {S, month, src.起始抄见数, P, P, k继承备注, in.工号, src.设置ID});

  out.结束表具数 = db.exec("UPDATE 单元表具设置 SET 终止日期 = ? WHERE 合同编号 = ? AND 终止日期 IS NULL",
                           {in.起租日期, P});
}

}  // namespace

续签继承结果 续签合同继承处理(const Database& db, const 续签继承录入& in) {
  const QString& P = in.原合同编号;
  const QString& S = in.续签合同编号;
  if (P.trimmed().isEmpty() || S.trimmed().isEmpty() || P == S || !in.起租日期.isValid())
    throw std::invalid_argument("续签合同继承处理: 原合同编号、续签合同编号或起租日期无效");

  续签继承结果 out;
  Transaction tx(db);
  // Taking the old contract is what decides: a contract a renewal has
  // already ended is left as it is, and so is everything else. A second
  // workstation doing the same waits here for the first and then finds it
  // ended.
  const int ended = db.exec(
      "UPDATE 合同信息 SET 合同中止日期 = ?, 合同状态 = ?, 中止原因 = ? WHERE 合同编号 = ? AND NOT ("
      "COALESCE(合同状态, '') = ? AND COALESCE(中止原因, '') = ?)",
      {in.起租日期, 合同状态::已中止, k续签原因, P, 合同状态::已中止, k续签原因});
  if (ended == 0) {
    out.状态 = db.exists("SELECT 1 FROM 合同信息 WHERE 合同编号 = ?", {P}) ? 续签继承状态::已继承过
                                                                         : 续签继承状态::无原合同;
    tx.commit();  // nothing written; a caller's transaction goes on
    return out;
  }

  out.中止单元数 = db.exec(
      "UPDATE 合同单元信息 SET 终止日期 = ? WHERE 终止日期 IS NULL AND 合同ID IN "
      "(SELECT ID FROM 合同信息 WHERE 合同编号 = ?)",
      {in.起租日期, P});

  // A contract that never had a meter hands nothing further over: its
  // deposits and deposit receipts stay with it.
  if (!db.exists("SELECT 1 FROM 单元表具设置 WHERE 合同编号 = ?", {P})) {
    tx.commit();
    return out;
  }
  继承表具(db, in, out);

  out.移交押金应收数 = db.exec("UPDATE WYZJ SET 合同编号 = ? WHERE 合同编号 = ? AND ZJ_TKRQ IS NULL AND ZJ_LX IN " +
                                   k押金项目,
                               {S, P, k押金类别});

  out.移交押金票据数 = db.exec(
      "UPDATE 票据 SET 合同编号 = ? WHERE 合同编号 = ? AND 开票部门编号 = ? AND 退款日期 IS NULL AND EXISTS "
      "(SELECT 1 FROM 票据开票数据 l WHERE l.票据ID = 票据.ID AND l.收费项目代号 IN " +
          k押金项目 + ")",
      {S, P, in.部门编号, k押金类别});

  tx.commit();
  return out;
}

}  // namespace contracts
