// The customer list and the customers by industry of the ticked offices.
//
// A live contract is a row of 合同信息 of a ticked office (区域代号) whose
// 合同中止日期 is empty. Customers are those whose own office (客户信息.区域)
// is ticked.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports::occupancy {

// Which customers the list shows (the two entries of 合同条件: none or both
// ticked list every customer).
enum class 合同条件 { 全部, 在履行, 无在履行 };

// The six orders; each within the customer's office (length of its code, then the code).
enum class 客户排序 { 客户编号 = 0, 客户名称 = 1, 所属行业 = 2, 租赁面积 = 3, 坐落 = 4, 公司人数 = 5 };

// One row per customer and live contract (one row without contract columns
// for a customer without one): 区域名称 (when asked for), 客户编号, 客户名称,
// 客户类别, 行业, 坐落, 租赁面积, 联系人, 联系电话, 注册地址, 企业法人,
// 注册资金, 企业简介, 公司人数, 办公时间 (always empty), 备注; null as empty.
std::vector<QStringList> 查询客户信息(const Database& db, const QStringList& offices, 合同条件 which, 客户排序 order,
                                    bool withOfficeName);

struct 行业统计行 {
  QString 管理处;      // office code (by office only)
  QString 管理处名称;  // office name (by office only)
  QString 行业;        // empty when 无行业 or when stored empty
  bool 无行业 = false;  // no industry stored (null)
  int 数量 = 0;        // customers
  std::optional<Money> 面积;  // Σ 面积 of their live contracts; none when they have none
};

// Customers and leased area per industry, over all ticked offices together or
// office by office (offices in the text order of their codes). Each customer
// counts once in its industry, however many live contracts it has; with
// `withoutContracts` customers without a live contract count too. A missing
// industry and an empty one are two groups. Industries come in text order,
// the missing one first.
std::vector<行业统计行> 查询行业统计(const Database& db, const QStringList& offices, bool withoutContracts,
                                    bool byOffice);

// "#0.00%" of part / whole, half away from zero; whole must not be 0.
QString 占比文本(const Money& part, const Money& whole);

}  // namespace reports::occupancy
