#include "renovation/new_registration.h"

#include "property/property_common.h"
#include "toolkit/db/database.h"

namespace renovation {

std::vector<付款方> 客户列表(const Database& db, const QString& 区域代号, const QString& 楼域列表) {
  const property::Condition scope = property::楼域范围条件("s.L_ID", 楼域列表);
  QVariantList params{区域代号};
  params += scope.params;
  Query q = db.query(
      "SELECT ID, 合同编号, 对方单位, 座落 FROM 合同信息 WHERE 区域代号 = ? AND ID IN (SELECT u.合同ID FROM 合同单元信息 u "
      "INNER JOIN 室表 s ON u.单元ID = s.S_ID WHERE " +
          scope.sql + ") AND 合同中止日期 IS NULL AND 合同生效日期 IS NOT NULL ORDER BY 合同编号",
      params);
  std::vector<付款方> out;
  while (q.next()) out.push_back({q.integer("ID"), q.text("合同编号"), q.text("对方单位"), q.text("座落")});
  return out;
}

std::vector<付款方> 业主列表(const Database& db, const QString& 区域代号, const QString& 楼域列表) {
  const property::Condition scope = property::楼域范围条件("b.L_ID", 楼域列表);
  QVariantList params = scope.params;
  params << 区域代号;
  Query q = db.query(
      "SELECT 业主ID, 业主姓名, 业主编号 FROM 业主信息 WHERE (终止 IS NULL OR 终止 = 0) AND 业主编号 IN "
      "(SELECT s.业主编号 FROM 室表 s INNER JOIN 楼表 b ON s.L_ID = b.L_ID WHERE " +
          scope.sql + " AND b.管理处 = ?) ORDER BY 业主编号",
      params);
  std::vector<付款方> out;
  while (q.next()) out.push_back({q.integer("业主ID"), q.text("业主编号"), q.text("业主姓名"), QString()});
  return out;
}

std::vector<可选单元> 付款方单元(const Database& db, bool 业主, const 付款方& payer) {
  const Dialect& d = db.dialect();
  QString order;
  for (const char* c : {"b.地址1", "b.地址2", "b.地址3", "b.地址4", "s.室"})
    order += (order.isEmpty() ? "" : ", ") + d.length(QString("COALESCE(%1, '')").arg(c)) + ", " + c;
  const QString which = 业主 ? "SELECT p.S_ID FROM 业主产业 p WHERE p.业主编号 = ? AND p.中止日期 IS NULL"
                             : "SELECT c.单元ID FROM 合同单元信息 c WHERE c.合同ID = ?";
  Query q = db.query("SELECT s.S_ID, " + property::楼宇地址SQL("b") +
                         " AS 楼号, s.室, s.字 FROM 楼表 b INNER JOIN 室表 s ON b.L_ID = s.L_ID WHERE s.S_ID IN (" +
                         which + ") ORDER BY " + order + ", s.S_ID",
                     {业主 ? QVariant(payer.编号) : QVariant(payer.ID)});
  std::vector<可选单元> out;
  while (q.next()) out.push_back({q.integer("S_ID"), q.text("楼号"), q.text("室") + q.text("字")});
  return out;
}

QString 组成地址(const std::vector<std::pair<QString, QString>>& ticked) {
  // The current building starts empty: units of a building without an
  // address join it as a unit of the same building would.
  QString text, building;
  for (const auto& [b, unit] : ticked) {
    if (b != building) {
      text += (text.isEmpty() ? "[" : "] [") + b + " " + unit;
      building = b;
    } else {
      text += "、" + unit;
    }
  }
  if (!text.isEmpty()) text += "]";
  return text;
}

QString 检查新登记(const 新登记& r) {
  // A registration belongs to a payer chosen in the panel; one saved without
  // ticked units has no unit rows and marks no unit.
  if (r.ZH_ID == 0 || r.业主姓名.isEmpty()) return r.业主 ? "请选择业主和装修单元" : "请选择客户和装修的单元";
  if (r.业主联系方法.isEmpty()) return "请输入业主的联系方式";
  if (r.开工日期.isEmpty()) return "请输入开工日期";
  if (r.装修单位.isEmpty()) return "请输入装修单位";
  if (r.装修负责人.isEmpty()) return "请输入装修负责人";
  if (r.装修负责人联系方法.isEmpty()) return "请输入装修负责人的联系电话";
  // The five boxes test emptiness only; a start that is no date cannot be
  // stored in the date column, so it is refused once they have passed.
  if (!property::解析日期(r.开工日期)) return "开工日期不是有效的日期";
  return {};
}

qint64 保存新登记(const Database& db, const 新登记& r, const QDate& day) {
  const QString dayText = dbvalue::stored(day);
  const QDate start = property::解析日期(r.开工日期).value_or(QDate());
  Transaction t(db);
  const qint64 id = db.insert(
      "INSERT INTO 装修登记 (ZH_ID, 登记日期, 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, "
      "装修负责人联系方法, 设计图, 领取须知, 认可, 办理人, 业主, 区域代号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {r.ZH_ID, dayText, r.地址, r.业主姓名, r.业主联系方法, dbvalue::stored(start), r.装修单位, r.装修负责人,
       r.装修负责人联系方法, r.设计图 ? 1 : 0, r.领取须知 ? 1 : 0, r.认可 ? 1 : 0, r.办理人, r.业主 ? 1 : 0, r.区域代号});
  for (qint64 unit : r.单元) db.exec("INSERT INTO 装修登记单元 (登记ID, 单元ID) VALUES (?, ?)", {id, unit});
  // A unit already under renovation is registered again: its mark becomes
  // this registration's day.
  for (qint64 unit : r.单元)
    db.exec("UPDATE 室表 SET 装修日期 = ?, 装修结束日期 = NULL WHERE S_ID = ?", {dayText, unit});
  t.commit();
  return id;
}

}  // namespace renovation
