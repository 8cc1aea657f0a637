// Several payers on one collection, and what a payer has paid and not paid.
#include <QSet>

#include "billing/receivable_rules.h"
#include "collection/front_desk.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"

namespace collection {

namespace {

// A receipt's exchange: "换票日期：yyyy/MM/dd 发票号码：…" when both the date and
// the number of the exchange are recorded (an empty number is recorded), else
// empty.
QString exchangeText(const Query& q) {
  // Both readers below call this with their own query, so each must select 内换日期 and 内换票据编号 under
  // exactly these names.
  if (q.isNull("内换日期") || q.isNull("内换票据编号")) return {};
  return "换票日期：" + q.date("内换日期").toString("yyyy/MM/dd") + " 发票号码：" + q.text("内换票据编号");
}

}  // namespace

std::vector<应收行> 读取合同合并应收(const Database& db, const QStringList& 合同编号, 合并排序 排序) {
  QStringList numbers;
  // Keeps first occurrences in the order given: A, B, A becomes A, B, so the condition is built
  // from two numbers.
  for (const QString& n : 合同编号)
    if (!numbers.contains(n)) numbers << n;
  const property::Condition in = property::列表条件("w.合同编号", numbers);
  // Sorting by month alone mixes the rows of different contracts; the ZJ_ID appended to the query
  // settles ties, so the order stays the same from one reading to the next.
  const QString order = 排序 == 合并排序::项目名称   ? "i.XM, w.ZJ_CNY"
                        : 排序 == 合并排序::项目代号 ? "w.ZJ_LX, w.ZJ_CNY"
                                                     : "w.ZJ_CNY";
  // 读应收行 relies on the first seven columns standing in this order, so a new column belongs at the
  // end. The inner joins drop a row whose item or contract record does not exist. Only the
  // contract numbers are bound, so a further placeholder needs its value added in the matching
  // position.
  Query q = db.query(
      "SELECT w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, i.XM, i.对应科目, i.合并开票项目, h.合同编号, h.座落, h.对方单位"
      " FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH INNER JOIN 合同信息 h ON w.合同编号 = h.合同编号"
      " WHERE " +
          in.sql + " AND " + billing::单户应收未收条件(db.dialect(), "w") +
          " AND w.ZH_ID IS NULL AND w.ZL_ID IS NULL AND w.ZJ_TKRQ IS NULL ORDER BY " + order + ", w.ZJ_ID",
      in.params);
  std::vector<应收行> out;
  while (q.next()) {
    应收行 r = 读应收行(q);
    // Read by position: 7 is 合同编号, 8 is 座落 and 9 is 对方单位. Both blanks stay even when a part is
    // empty.
    r.备注 = q.text(8) + " " + q.text(7) + " " + q.text(9);  // 座落, 合同编号, 对方单位
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<客户合同> 客户合同列表(const Database& db, const QString& 管理处, const QString& 客户名称, bool 履行中) {
  // Approved means the circulation has ended and was passed. The customer is matched by the exact
  // name in 对方单位, so a differently written name finds nothing.
  Query q = db.query(
      "SELECT h.合同编号, h.存档合同编号, h.对方单位, h.合同名称, h.起租日期, h.终止日期, h.合同金额, h.座落, h.面积,"
      " h.合同状态 FROM 合同信息 h INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号"
      " WHERE h.区域代号 = ? AND h.对方单位 = ? AND t.合同类型 = '租赁合同' AND h.合同状态 = ?"
      " AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1"
      " ORDER BY h.起租日期 DESC, h.终止日期 DESC, h.合同编号",
      {管理处, 客户名称, 履行中 ? QStringLiteral("履行中") : QStringLiteral("已中止")});
  std::vector<客户合同> out;
  while (q.next()) {
    客户合同 c;
    c.合同编号 = q.text("合同编号");
    c.存档合同编号 = q.text("存档合同编号");
    c.对方单位 = q.text("对方单位");
    c.合同名称 = q.text("合同名称");
    c.起租日期 = q.date("起租日期");
    c.终止日期 = q.date("终止日期");
    // A NULL amount stays missing and is not turned into zero.
    if (!q.isNull("合同金额")) c.合同金额 = q.money("合同金额");
    c.座落 = q.text("座落");
    c.面积 = q.text("面积");
    c.合同状态 = q.text("合同状态");
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<收款情况行> 读取收款情况(const Database& db, 应收种类 种类, const QString& 付款人, bool 按应收年月) {
  const bool owner = 种类 == 应收种类::业户 || 种类 == 应收种类::租赁户;
  QString payer;
  QVariant id = 付款人;
  // Owner and lessee both filter on ZH_ID, so for a lessee the caller passes the owner account's
  // number, not the 租赁ID. A new kind needs its own case: with payer left empty the WHERE clause
  // would be malformed.
  switch (种类) {
    case 应收种类::业户:
    case 应收种类::租赁户:
      payer = "w.ZH_ID = ?";
      break;
    case 应收种类::车位登记:
      payer = "w.DJ_ID = ?";
      break;
    case 应收种类::车位产权:
      payer = "w.CW_ID = ?";
      break;
    case 应收种类::合同:
      payer = "w.合同编号 = ?";
      break;
  }
  // Account, registration and ownership IDs are bound as numbers; text such as "12a" or an empty
  // string returns an empty list without a query. A contract number stays text, which keeps any
  // leading zeros.
  if (种类 != 应收种类::合同) {
    bool ok = false;
    id = 付款人.toLongLong(&ok);
    if (!ok) return {};
  }
  // The receipt is left-joined because an uncollected row may have none and must still be listed.
  // It is matched by number and book together.
  Query q = db.query(
      "SELECT w.ZJ_CNY, w.ZJ_JE, w.ZJ_SKRQ, w.ZJ_TKRQ, w.收款方式, w.收款人, w.发票号码, w.票据入库单编号, w.日期范围,"
      " i.XM, p.内换日期, p.内换票据编号" +
          QString(owner ? ", d.车库编号, d.车位编号, d.牌照号" : "") +
          " FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH"
          " LEFT JOIN 票据 p ON w.发票号码 = p.票据编号 AND w.票据入库单编号 = p.入库单编号" +
          QString(owner ? " LEFT JOIN 车位申请登记表 d ON w.DJ_ID = d.登记ID" : "") + " WHERE " + payer +
          " AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL ORDER BY " +
          (按应收年月 ? "w.ZJ_CNY, i.XM" : "i.XM, w.ZJ_CNY") + ", w.ZJ_ID",
      {id});
  std::vector<收款情况行> out;
  while (q.next()) {
    收款情况行 r;
    r.已收 = !q.isNull("ZJ_SKRQ");
    r.项目 = q.text("XM");
    r.应收年月 = q.text("ZJ_CNY");
    if (!q.isNull("ZJ_JE")) r.金额 = q.money("ZJ_JE");
    if (r.已收) r.收款日期 = q.date("ZJ_SKRQ");
    r.收款方式 = q.text("收款方式");
    r.收款人 = q.text("收款人");
    r.发票号码 = q.text("发票号码");
    r.票据簿 = q.text("票据入库单编号");
    r.换票信息 = exchangeText(q);
    // The registration columns are selected only for owner and lessee, so they may be read only
    // here. Parts follow one another without a separator: garage A and space 12 with a NULL plate
    // give "车库：A车位：12".
    if (owner) {
      // Each part the registration holds, even as empty text.
      if (!q.isNull("车库编号")) r.备注 += "车库：" + q.text("车库编号");
      if (!q.isNull("车位编号")) r.备注 += "车位：" + q.text("车位编号");
      if (!q.isNull("牌照号")) r.备注 += "车牌：" + q.text("牌照号");
    } else if (!q.isNull("ZJ_TKRQ")) {
      r.备注 = "退款日期:" + q.date("ZJ_TKRQ").toString("yyyy/MM/dd");
    }
    r.日期范围 = q.text("日期范围");
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<其他收费行> 读取其他收费(const Database& db, const QString& 部门编号, const QString& 合同编号, bool 按收款日期) {
  // A missing code counts as empty text of length 0 and so sorts first; comparing length before
  // value puts "2" ahead of "10".
  const QString code = "COALESCE(k.收费项目代号, '')";
  const QString order = 按收款日期 ? "p.收款日期, k.收费项目代号, p.入库单编号, p.票据编号"
                                   : db.dialect().length(code) + ", " + code + ", p.收款日期, p.入库单编号, p.票据编号";
  Query q = db.query(
      "SELECT k.项目, k.摘要, k.单价, k.数量, k.金额, p.收款日期, p.收款方式, p.收款人, p.票据编号, p.入库单编号,"
      " p.内换日期, p.内换票据编号 FROM 票据开票数据 k INNER JOIN 票据 p"
      " ON k.票据编号 = p.票据编号 AND k.入库单编号 = p.入库单编号"
      " WHERE p.开票部门编号 = ? AND p.收款日期 IS NOT NULL AND p.退票日期 IS NULL AND p.作废日期 IS NULL"
      " AND k.非日常 = 1 AND p.被换票票据编号 IS NULL AND p.合同编号 = ? ORDER BY " + order + ", k.ID",
      {部门编号, 合同编号});
  std::vector<其他收费行> out;
  while (q.next()) {
    其他收费行 r;
    r.已收 = !q.isNull("收款日期");
    r.项目 = q.text("项目");
    r.摘要 = q.text("摘要");
    if (!q.isNull("单价")) r.单价 = q.money("单价");
    // The quantity as its value reads, 2 not 2.0000, whatever the column's scale.
    if (!q.isNull("数量")) r.数量 = q.money("数量").toPlainString();
    if (!q.isNull("金额")) r.金额 = q.money("金额");
    r.收款日期 = q.dateTime("收款日期");
    r.收款方式 = q.text("收款方式");
    r.收款人 = q.text("收款人");
    r.票据编号 = q.text("票据编号");
    r.票据簿 = q.text("入库单编号");
    r.换票信息 = exchangeText(q);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace collection
