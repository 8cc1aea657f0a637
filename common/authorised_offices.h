// The management offices granted to an employee beyond those of his own
// department: the grants of the scenario "dede" in 授权部门 mapped to offices
// through 设置管理处.对应部门代号. Windows of every area fill their office
// choosers from this list.
#pragma once

#include <QString>
#include <vector>

class Database;

// One authorised office.
struct 授权管理处信息 {
  QString 部门代号;  // the granted department
  QString 部门名称;  // its name as stored with the grant
  QString GYD_DH;    // office code
  QString Gyd_name;  // office name
  qint16 商用物业 = 0;  // 1 marks a commercial office
  QString GYD_DZ;    // address ("" when not set)
  QString GYD_TEL;   // telephone ("" when not set)
};

// The process-wide list. After a fill, entry 0 is empty and entries 1 to
// 授权管理处上界() hold the offices; before the first fill it has no entries.
extern std::vector<授权管理处信息> 授权管理处列表;

// The upper bound of the list: the number of offices of the last fill (0 when
// there were none; -1 before the first fill).
int 授权管理处上界();

// The largest number of offices one fill holds (indices are 16-bit).
inline constexpr int k授权管理处上限 = 32767;

// Replaces the list with the offices granted to the employee under the
// scenario "dede": current offices only, ordered by the length of the office
// code, then by office name. A failing query throws and leaves the list as it
// was. The first form reads through the process-wide connection.
void 读取授权管理处(const QString& 工号);
void 读取授权管理处(const Database& db, const QString& 工号);

// 设置管理处.对应部门代号 of the office, as stored (callers trim where they
// compare); empty when the office is unknown or names no department.
QString 管理处部门代号(const Database& db, const QString& 管理处代号);
