#include "energy/meter_reading_push.h"

#include <QDate>

#include "platform/platform_lookups.h"
#include "toolkit/db/database.h"

namespace energy {

namespace {
// "从yyyy/M/d至yyyy/M/d止": the first and the last day of the month.
QString monthRange(const QString& month) {
  const QDate first(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
  if (!first.isValid()) return {};
  const QDate last = first.addMonths(1).addDays(-1);
  return "从" + first.toString("yyyy/M/d") + "至" + last.toString("yyyy/M/d") + "止";
}
QString plainOrEmpty(const Query& q, const QString& f) { return q.isNull(f) ? QString() : q.money(f).toPlainString(); }
// A reading or a subsidy as the grid shows it: two decimals, empty for none.
QString twoOrEmpty(const Query& q, const QString& f) {
  return q.isNull(f) || q.money(f).isZero() ? QString() : q.money(f).toString2();
}
}  // namespace

std::vector<账单推送对象> 抄表应收推送对象(const Database& db, const std::vector<qint64>& ids, QString* 管理处代号) {
  std::vector<账单推送对象> out;
  for (qint64 id : ids) {
    Query q = db.query(
        "SELECT ZJ_ID, ZJ_CNY, ZJ_LX, 合同编号, 上次抄见数, 本次抄见数, 倍率, 单价, 实耗数, ZJ_Je, 固定补贴金额, 表具种类 "
        "FROM WYZJ WHERE ZJ_ID = ?",
        {id});
    if (!q.next()) continue;
    const 推送合同信息 c = 读取合同信息(db, q.text("合同编号"), 合同信息变体::B);
    const 中台项目信息 p = 读取项目编号(db, c.管理处代号, c.ID);
    if (管理处代号) *管理处代号 = c.管理处代号;
    账单推送对象 o;
    o.billId = QString::number(q.integer("ZJ_ID"));
    o.billMonth = q.text("ZJ_CNY");
    o.feeType = q.text("ZJ_LX");
    o.receivableDate = monthRange(o.billMonth);
    o.lastNum = twoOrEmpty(q, "上次抄见数");
    o.nowNum = twoOrEmpty(q, "本次抄见数");
    o.powerNum = plainOrEmpty(q, "倍率");
    o.unitPrice = q.money("单价").toString4();
    o.sumNum = q.money("实耗数").toPlainString();
    o.money = q.money("ZJ_Je").toString2();
    o.fixedMoney = twoOrEmpty(q, "固定补贴金额");
    o.meterType = q.text("表具种类");
    o.companyName = c.对方单位;
    o.companyId = 读取客户中台编号(db, c.客户编号);
    // The location between its first "]" and the next (or the end), split
    // at every "，"; without "]", the whole location unquoted.
    const qsizetype close = c.座落.indexOf(u']');
    if (close < 0) {
      座落原样(o, c.座落);
    } else {
      const qsizetype next = c.座落.indexOf(u']', close + 1);
      const QString units = c.座落.mid(close + 1, next < 0 ? -1 : next - close - 1);
      if (!units.isEmpty()) o.buildingArea = units.split(u'，');
    }
    o.projectName = p.项目名称;
    o.projectId = p.项目编号;
    o.buildingCode = p.zt_lyid;
    out.push_back(std::move(o));
  }
  return out;
}

账单推送结果 抄表应收推送(const Database& db, const std::vector<qint64>& ids, int timeoutSeconds,
                        QString* 推送管理处代码) {
  // The address comes first: without one nothing is looked up, and the
  // office of the last row sent stays as it was.
  if (const 推送地址 a = 读取推送地址(db); a.状态 != 推送地址状态::有地址) {
    账单推送结果 r;
    r.结果 = a.状态 == 推送地址状态::未配置 ? 推送结果::未配置地址 : 推送结果::地址为空;
    return r;
  }
  QString office = 推送管理处代码 ? *推送管理处代码 : QString();
  // No row to send (the grid was saved or filled since): the empty body
  // is sent all the same.
  const std::vector<账单推送对象> objects = 抄表应收推送对象(db, ids, &office);
  if (推送管理处代码) *推送管理处代码 = office;
  // The log keeps the first "{" on the line of "推送数据报文=".
  return 发送推送数据报文(db, 生成推送数据报文(objects, false), office, QStringLiteral("数据推送失败，"),
                          timeoutSeconds);
}

}  // namespace energy
