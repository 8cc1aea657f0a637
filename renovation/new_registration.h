// A new renovation registration: the payers offered (contracts in force of
// the office with a unit in the user's scope, or owners of a unit there),
// the payer's units, the address composed from the ticked units, and the
// save of the registration with its units and their renovation mark.
#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

class Database;

namespace renovation {

struct 付款方 {
  qint64 ID = 0;     // 合同信息.ID, or 业主信息.业主ID
  QString 编号;      // 合同编号, or 业主编号
  QString 名称;      // 对方单位, or 业主姓名
  QString 座落;      // contracts only
};

// The message both payer lists give when the user has no building scope.
inline const QString k无楼域提示 = QStringLiteral("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！");

// Contracts of the office in effect and not ended, with a unit in scope, by
// contract number.
std::vector<付款方> 客户列表(const Database& db, const QString& 区域代号, const QString& 楼域列表);
// Owners not ended holding a unit of the office in scope, by owner number.
std::vector<付款方> 业主列表(const Database& db, const QString& 区域代号, const QString& 楼域列表);

struct 可选单元 {
  qint64 S_ID = 0;
  QString 楼号, 单元号;
};
// A contract's units, or an owner's current holdings, by building address
// and unit number.
std::vector<可选单元> 付款方单元(const Database& db, bool 业主, const 付款方& payer);

// "[A 101、102] [B 201]" from the ticked units (building, unit) top to bottom.
QString 组成地址(const std::vector<std::pair<QString, QString>>& ticked);

struct 新登记 {
  bool 业主 = false;
  qint64 ZH_ID = 0;
  QString 区域代号;
  QString 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, 装修负责人联系方法;
  bool 设计图 = false, 领取须知 = false, 认可 = false;
  QString 办理人;
  std::vector<qint64> 单元;  // S_IDs, top to bottom
};

// The first message the entries fail on, checked in the window's order; an
// empty text when they pass.
QString 检查新登记(const 新登记& r);

// Saves the registration, its unit rows and the units' renovation marks
// (装修日期 = the day, 装修结束日期 cleared) in one transaction; returns the
// new ID. The entries must pass 检查新登记. A unit may be registered again
// while another registration of it is open.
qint64 保存新登记(const Database& db, const 新登记& r, const QDate& day);

}  // namespace renovation
