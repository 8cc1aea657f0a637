#include "renovation/registration_records.h"

#include "property/property_common.h"
#include "toolkit/db/database.h"

namespace renovation {

QString 范围日期(const QString& typed) {
  const std::optional<QDate> d = property::解析日期(typed.trimmed());
  return d ? d->toString("yyyyMMdd") : typed.trimmed();
}

std::vector<登记节点> 读取登记树(const Database& db, const QString& 区域代号, const QString& 楼域列表,
                                 const QString& 起日期, const QString& 止日期) {
  const Dialect& d = db.dialect();
  const property::Condition scope = property::楼域范围条件("s.L_ID", 楼域列表);
  QVariantList params{区域代号};
  params += scope.params;
  params << 范围日期(起日期) << 范围日期(止日期);
  // NULL sorts first on one engine and last on the other: the open ones are
  // put first explicitly.
  Query q = db.query(
      "SELECT ID, ZH_ID, 登记日期, 地址, 业主姓名, 业主, 完工日期 FROM 装修登记 WHERE 区域代号 = ? "
      "AND ID IN (SELECT u.登记ID FROM 装修登记单元 u INNER JOIN 室表 s ON u.单元ID = s.S_ID WHERE " +
          scope.sql + ") AND (完工日期 IS NULL OR " + d.date112("完工日期") +
          " BETWEEN ? AND ?) "
          "ORDER BY CASE WHEN 完工日期 IS NULL THEN 0 ELSE 1 END, 完工日期, 登记日期, ID",
      params);
  std::vector<登记节点> out;
  while (q.next()) {
    登记节点 n;
    n.ID = q.integer("ID");
    n.业主 = q.boolean("业主");
    n.结束 = !q.isNull("完工日期");
    n.登记日期 = q.date("登记日期");
    n.完工日期 = q.date("完工日期");
    n.key = QString(n.结束 ? "J" : n.业主 ? "Y" : "K") + QString::number(n.ID);
    n.text = q.text("地址") + " [" + q.text("业主姓名") + "]";
    n.image = n.结束 ? 2 : 1;
    out.push_back(n);
  }
  return out;
}

std::optional<节点登记> 解析节点(const QString& key) {
  if (key.size() < 2) return std::nullopt;
  const QChar letter = key.at(0);
  if (letter != u'Y' && letter != u'K' && letter != u'J') return std::nullopt;
  const QString digits = key.mid(1);
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const qint64 id = digits.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return 节点登记{id, letter != u'J'};
}

std::optional<登记资料> 读取登记(const Database& db, qint64 ID) {
  Query q = db.query("SELECT * FROM 装修登记 WHERE ID = ?", {ID});
  if (!q.next()) return std::nullopt;
  登记资料 r;
  r.ID = ID;
  r.地址 = q.text("地址");
  r.业主姓名 = q.text("业主姓名");
  r.业主联系方法 = q.text("业主联系方法");
  r.开工日期 = property::日期文本(q.date("开工日期"));
  r.装修单位 = q.text("装修单位");
  r.装修负责人 = q.text("装修负责人");
  r.装修负责人联系方法 = q.text("装修负责人联系方法");
  r.设计图 = q.boolean("设计图");
  r.领取须知 = q.boolean("领取须知");
  r.认可 = q.boolean("认可");
  r.业主 = q.boolean("业主");
  r.登记日期 = q.date("登记日期");
  r.完工日期 = q.date("完工日期");
  return r;
}

static std::optional<Money> moneyOrNull(const Query& q, const QString& field) {
  if (q.isNull(field)) return std::nullopt;
  return q.money(field);
}

std::vector<收款行> 读取收款行(const Database& db, qint64 ID) {
  Query q = db.query(
      "SELECT ID, 装修ID, 收款日期, 票据入库单编号, 票据编号, 收费项目, 科目编号, 数量, 单价, 金额, 票据类型, "
      "收款人, 退款日期, 退款金额, 退款人, 备注, 处理结束, 票据打印, 收费项目代号 FROM 装修收款 WHERE 装修ID = ? "
      "ORDER BY ID",
      {ID});
  std::vector<收款行> out;
  while (q.next()) {
    收款行 r;
    r.ID = q.integer("ID");
    r.收费项目 = q.text("收费项目");
    r.科目编号 = q.text("科目编号");
    r.数量 = moneyOrNull(q, "数量");
    r.单价 = moneyOrNull(q, "单价");
    r.金额 = moneyOrNull(q, "金额");
    r.票据类型 = q.text("票据类型");
    r.票据入库单编号 = q.text("票据入库单编号");
    r.票据编号 = q.text("票据编号");
    r.收费项目代号 = q.text("收费项目代号");
    r.票据打印 = q.boolean("票据打印");
    r.处理结束 = q.boolean("处理结束");
    out.push_back(r);
  }
  return out;
}

std::vector<单元行> 读取登记单元(const Database& db, qint64 ID) {
  Query q = db.query(
      "SELECT u.ID, u.登记ID, u.单元ID, u.完工日期, s.装修日期, " + property::楼宇地址SQL("b") +
          " AS 楼号, s.室, s.字 FROM 装修登记单元 u INNER JOIN 室表 s ON u.单元ID = s.S_ID "
          "INNER JOIN 楼表 b ON s.L_ID = b.L_ID WHERE u.登记ID = ? "
          "ORDER BY CASE WHEN u.完工日期 IS NULL THEN 0 ELSE 1 END, u.完工日期, "
          "CASE WHEN s.装修日期 IS NULL THEN 0 ELSE 1 END, s.装修日期, u.ID",
      {ID});
  std::vector<单元行> out;
  while (q.next()) {
    单元行 r;
    r.ID = q.integer("ID");
    r.单元ID = q.integer("单元ID");
    r.楼号 = q.text("楼号");
    r.单元号 = q.text("室") + q.text("字");
    r.完工日期 = q.date("完工日期");
    out.push_back(r);
  }
  return out;
}

std::vector<附件行> 读取附件(const Database& db, qint64 ID) {
  Query q = db.query("SELECT ID, 装修ID, 文件名 FROM 装修附件情况 WHERE 装修ID = ? ORDER BY ID", {ID});
  std::vector<附件行> out;
  while (q.next()) out.push_back({q.integer("ID"), q.text("文件名")});
  return out;
}

QString 完工说明(const 登记资料& r) {
  return r.完工日期.isValid() ? "在" + property::日期文本(r.完工日期) + "装修结束" : QString();
}

QString 金额文本(const std::optional<Money>& m) { return m ? m->toString2() : QString(); }

}  // namespace renovation
