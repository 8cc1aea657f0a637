#include "reports/reminders/overdue_receivables.h"

#include <algorithm>

#include "billing/receivable_rules.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/settings/settings.h"

namespace reports {

QString 提醒设置文件路径() { return settings::dataPath("应收帐款提醒设置.INI"); }

namespace {
// 0 when the field is a 16-bit whole number (written to *out), else the
// number of the error reading it gives.
int readShort(const QString& text, int* out) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) return 13;
  if (v < -32768 || v > 32767) return 6;
  *out = int(v);
  return 0;
}
}  // namespace

提醒设置文件 解析提醒设置(const QString& text) {
  提醒设置文件 out;
  QStringList fields;
  const QStringList lines = QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    QStringList parts = line.split(',');
    // A comma that ends the line and the line break after it are one separator.
    if (parts.size() > 1 && parts.last().trimmed().isEmpty()) parts.removeLast();
    fields += parts;
  }
  for (qsizetype i = 0; i < fields.size(); i += 4) {
    if (i + 4 > fields.size()) {
      out.错误号 = 62;
      out.错误描述 = "输入超出文件尾";
      break;
    }
    欠费提醒项目 item;
    QString name = fields[i].trimmed();
    if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2);
    item.提醒项目名 = name;
    int error = readShort(fields[i + 1], &item.分界日);
    if (!error) error = readShort(fields[i + 2], &item.未过月数);
    if (!error) error = readShort(fields[i + 3], &item.已过月数);
    if (error) {
      out.错误号 = error;
      out.错误描述 = error == 6 ? "溢出" : "类型不匹配";
      break;
    }
    out.项目.push_back(item);
  }
  return out;
}

QString 截止年月(const 欠费提醒项目& item, const QDate& today) {
  const int offset = today.day() <= item.分界日 ? item.未过月数 : item.已过月数;
  return today.addMonths(offset).toString("yyyyMM");
}

const 欠费提醒项目* 查找提醒项目(const std::vector<欠费提醒项目>& items, const QString& name) {
  for (const 欠费提醒项目& i : items)
    if (i.提醒项目名 == name) return &i;
  return nullptr;
}

std::vector<欠费提醒行> 查询欠费提醒(const Database& db, const QStringList& 楼宇, const std::vector<欠费条件项>& 条件) {
  std::vector<欠费提醒行> out;
  const 绑定条件 buildings = 编号列表条件("S.L_ID", 楼宇);
  if (buildings.params.isEmpty() || 条件.empty()) return out;
  // The building ids come first in the statement (the office subquery),
  // then the item conditions.
  QStringList items;
  QVariantList params = buildings.params;
  for (const 欠费条件项& c : 条件) {
    items << "(W.ZJ_LX = ? AND W.ZJ_CNY < ?)";
    params << c.代号 << c.截止年月;
  }
  // The buildings' contracts lead and their rows are read through the
  // contract's index: the unpaid test keeps the payment date off its index,
  // which without statistics SQLite would walk through every unpaid row.
  Query q = db.query(
      "SELECT O.GYD_DH, O.GYD_Name, H.合同编号, H.对方单位, H.座落, W.ZJ_LX, "
      "(SELECT MIN(X.XM) FROM SetupSFXM X WHERE X.DH = W.ZJ_LX) AS XM, "
      "MIN(W.ZJ_CNY) AS 最小年月, MAX(W.ZJ_CNY) AS 最大年月, SUM(W.ZJ_JE) AS 欠费 "
      "FROM WYZJ W INNER JOIN 合同信息 H ON H.合同编号 = W.合同编号 "
      "INNER JOIN (SELECT DISTINCT G.GYD_DH, G.GYD_Name, CU.合同ID FROM 合同单元信息 CU "
      "INNER JOIN 室表 S ON S.S_ID = CU.单元ID INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
      "INNER JOIN 设置管理处 G ON G.GYD_DH = L.管理处 WHERE " +
          buildings.sql +
          ") O ON O.合同ID = H.ID "
          "WHERE (" +
          items.join(" OR ") + ") AND " + billing::单户应收未付条件(db.dialect(), "W") +
          " GROUP BY O.GYD_DH, O.GYD_Name, H.合同编号, H.对方单位, H.座落, W.ZJ_LX "
          "ORDER BY O.GYD_DH, O.GYD_Name, H.合同编号, H.对方单位, XM, H.座落, W.ZJ_LX",
      params);
  // Items of one name make one line: the groups by code come next to each
  // other in that order and are joined here.
  std::vector<Money> sums;
  while (q.next()) {
    欠费提醒行 r;
    r.管理处代号 = q.text("GYD_DH");
    r.区域名称 = q.text("GYD_Name");
    r.合同编号 = q.text("合同编号");
    r.客户名称 = q.text("对方单位");
    r.座落 = q.text("座落");
    r.项目代号 = {q.text("ZJ_LX")};
    r.收费项目 = q.text("XM");
    r.最小年月 = q.text("最小年月");
    r.最大年月 = q.text("最大年月");
    const Money sum = q.money("欠费");
    r.无金额 = q.isNull("欠费");
    if (!out.empty()) {
      欠费提醒行& last = out.back();
      if (last.管理处代号 == r.管理处代号 && last.区域名称 == r.区域名称 && last.合同编号 == r.合同编号 &&
          last.客户名称 == r.客户名称 && last.座落 == r.座落 && last.收费项目 == r.收费项目) {
        last.项目代号 << r.项目代号;
        last.最小年月 = std::min(last.最小年月, r.最小年月);
        last.最大年月 = std::max(last.最大年月, r.最大年月);
        last.无金额 = last.无金额 && r.无金额;
        sums.back() += sum;
        last.欠费金额 = sums.back().rounded(2);
        continue;
      }
    }
    r.欠费金额 = sum.rounded(2);
    sums.push_back(sum);
    out.push_back(r);
  }
  return out;
}

std::vector<欠费明细> 查询欠费明细(const Database& db, const 欠费提醒行& line) {
  std::vector<欠费明细> out;
  // Every row of the contract and of the items of the line's name in its
  // span, paid or not: the detail shows the months behind the line as billed.
  Query q = db.query(
      "SELECT H.合同编号, H.对方单位, W.ZJ_CNY, W.ZJ_JE "
      "FROM WYZJ W INNER JOIN 合同信息 H ON H.合同编号 = W.合同编号 "
      "WHERE H.合同编号 = ? AND W.ZJ_LX IN (SELECT X.DH FROM SetupSFXM X WHERE X.XM = ?) "
      "AND W.ZJ_CNY >= ? AND W.ZJ_CNY <= ? ORDER BY W.ZJ_CNY, W.ZJ_ID",
      {line.合同编号, line.收费项目, line.最小年月, line.最大年月});
  while (q.next())
    out.push_back({q.text("合同编号"), q.text("对方单位"), line.收费项目, q.text("ZJ_CNY"), q.money("ZJ_JE").rounded(2),
                   q.isNull("ZJ_JE")});
  return out;
}

}  // namespace reports
