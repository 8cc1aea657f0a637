/*
 * Turns the receivable rows of one receipt, found by book and invoice number, into push objects
 * and sends them. The rows are read first; each is then completed with its contract, customer and
 * project data, in the order of ZJ_ID. 前台收款推送对象 stops at the objects, while 前台收款数据推送 also checks
 * the address, builds the message and sends it.
 */
#include "invoicing/front_desk_push.h"

#include "platform/platform_lookups.h"
#include "platform/stored_row_push.h"
#include "toolkit/db/database.h"

namespace invoicing {

namespace {

// A null field becomes an empty string, so the receiver can tell a missing reading from a zero.
QString plain(const Query& q, const QString& field) { return q.isNull(field) ? QString() : q.money(field).toPlainString(); }

// Keeps the contract number beside the object until objectsOf has looked up the contract.
struct Row {
  账单推送对象 object;
  QString 合同编号;
};

std::vector<Row> readRows(const Database& db, const QString& 入库单编号, const QString& 发票号码) {
  std::vector<Row> rows;
  Query q = db.query(
      "SELECT ZJ_ID, ZJ_CNY, ZJ_LX, ZJ_SKRQ, 日期范围, 收款方式, 上次抄见数, 本次抄见数, 倍率, 单价, 实耗数, ZJ_JE, "
      "固定补贴金额, 合同编号, 备注, ZJ_BZ FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ? ORDER BY ZJ_ID",
      {入库单编号, 发票号码});
  while (q.next()) {
    Row r;
    账单推送对象& o = r.object;
    o.billId = QString::number(q.integer("ZJ_ID"));
    o.billMonth = q.text("ZJ_CNY");
    o.feeType = q.text("ZJ_LX");
    o.payDate = q.isNull("ZJ_SKRQ") ? QString() : q.date("ZJ_SKRQ").toString("yyyy-MM-dd");
    // A row without its own date range gets one derived from its bill month, so billMonth must be
    // set first.
    o.receivableDate = q.isNull("日期范围") ? 月份日期范围(o.billMonth) : q.text("日期范围");
    o.payWay = q.text("收款方式");
    o.lastNum = plain(q, "上次抄见数");
    o.nowNum = plain(q, "本次抄见数");
    o.powerNum = plain(q, "倍率");
    o.unitPrice = plain(q, "单价");
    o.sumNum = plain(q, "实耗数");
    o.money = q.isNull("ZJ_JE") ? QString() : q.money("ZJ_JE").toString2();
    o.fixedMoney = plain(q, "固定补贴金额");
    o.remark = q.text("备注") + q.text("ZJ_BZ");
    r.合同编号 = q.text("合同编号");
    rows.push_back(std::move(r));
  }
  return rows;
}

// The objects, each row's contract context filled afresh before its object
// is written; *lastOffice the office of the last row's contract.
std::vector<账单推送对象> objectsOf(const Database& db, std::vector<Row> rows, QString* lastOffice) {
  前台推送合同上下文 c;
  std::vector<账单推送对象> objects;
  for (Row& r : rows) {
    // The contract must be read first: it supplies the customer, office and contract ID that the
    // next two lookups use.
    读取合同推送信息(db, r.合同编号, c);
    c.companyId = 读取客户中台编号(db, c.客户编号);
    读取中台项目信息(db, c.管理处代号, c.合同ID, c);
    账单推送对象& o = r.object;
    o.companyName = c.对方单位;
    o.companyId = c.companyId;
    o.projectName = c.项目.项目名称;
    o.projectId = c.项目.项目编号;
    o.buildingCode = c.项目.zt_lyid;
    // The location after its first "]" split at every "，"; without "]",
    // the whole location unquoted (未知 for a receivable without a contract).
    const qsizetype close = c.座落.indexOf(u']');
    if (close < 0) 座落原样(o, c.座落);
    else o.buildingArea = c.座落.mid(close + 1).split(u'，');
    if (lastOffice) *lastOffice = c.管理处代号;
    objects.push_back(std::move(o));
  }
  return objects;
}

}  // namespace

void 读取合同推送信息(const Database& db, const QString& 合同编号, 前台推送合同上下文& 上下文) {
  const 推送合同信息 h = 读取合同信息(db, 合同编号, 合同信息变体::C);
  上下文.管理处代号 = h.管理处代号;
  上下文.对方单位 = h.对方单位;
  上下文.客户编号 = h.客户编号;
  上下文.座落 = h.座落;
  上下文.合同ID = h.ID;
}

// Writes only 项目, so a caller may pass 管理处代号 from the same context, as objectsOf does.
void 读取中台项目信息(const Database& db, const QString& 管理处代号, qint64 合同ID, 前台推送合同上下文& 上下文) {
  上下文.项目 = 读取项目编号(db, 管理处代号, 合同ID);
}

std::vector<账单推送对象> 前台收款推送对象(const Database& db, const QString& 入库单编号, const QString& 发票号码) {
  return objectsOf(db, readRows(db, 入库单编号, 发票号码), nullptr);
}

账单推送结果 前台收款数据推送(const Database& db, const QString& 入库单编号, const QString& 发票号码) {
  账单推送结果 r;
  const 推送地址 a = 读取推送地址(db);
  // Without a usable address nothing is read or sent, and the result tells a missing setting from
  // an empty one.
  if (a.状态 != 推送地址状态::有地址) {
    r.结果 = a.状态 == 推送地址状态::未配置 ? 推送结果::未配置地址 : 推送结果::地址为空;
    return r;
  }
  r.地址 = a.地址;
  std::vector<Row> rows = readRows(db, 入库单编号, 发票号码);
  // A receipt without receivable rows counts as a success, with nothing sent.
  if (rows.empty()) {
    r.结果 = 推送结果::成功;
    return r;
  }
  QString office = 中台未知;
  // The log keeps the objects as built, with no line break before the first
  // "{" or after the last "}".
  const 推送数据报文 m = 生成推送数据报文(objectsOf(db, std::move(rows), &office), false, false);
  // office is that of the last row's contract; an empty one is replaced by 中台未知.
  return 发送推送数据报文(db, m, office.isEmpty() ? 中台未知 : office, k前台收款推送标签);
}

// The leading :: selects the global function, as this wrapper has the same name.
QString 读取收费项目名称(const Database& db, const QString& DH) { return ::读取收费项目名称(db, DH); }

}  // namespace invoicing
