// What the front-desk collection window reads: its office list and the
// office's receipt types, payment methods and staff; the three payer trees
// (owners, parking, lease contracts) as flat node lists; the payer's details;
// and the payer's open receivable rows. Plain functions over the Database,
// read only, every value a bound parameter; a database error is thrown on.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "toolkit/money/money.h"

class Database;
class Query;

namespace collection {

// ---- offices and the office's lists ----------------------------------------

// The front desk's offices: the department's commercial offices (every
// commercial office with the special-audit right) and, without that right,
// then the offices granted to the employee whose 商用物业 is not 1, in the
// grant list's order (读取授权管理处 refills 授权管理处列表).
std::vector<管理处信息> 前台管理处列表(const Database& db, const QString& 部门编号, const QString& 工号,
                                  bool 专项审核权限);
// The offices granted to the employee whose 商用物业 is not 1, in the grant
// list's order (读取授权管理处 refills 授权管理处列表).
std::vector<管理处信息> 授权非商用管理处(const Database& db, const QString& 工号);

// 设置管理处.对应部门代号 of the office (common/authorised_offices.h).
using ::管理处部门代号;

// An entry of a drop-down list with its item data.
struct 列表项 {
  QString 文本;
  qint64 数据 = 0;
  bool operator==(const 列表项&) const = default;
};

// The receipt-type list of a department: the ordinary types (定额 = 0) as
// "代号 名称" (item data 1) ordered by the length of the code, then the code;
// the department's custom formats by name (item data 2); last
// "不记录票据信息" (item data 0).
// The custom receipt printer and the book filter the front desk hands it
// for a layout of the department: "编号字 格式名称" when the layout numbers
// its receipts from registered books (its 编号字 is their receipt type),
// empty when the printer numbers them itself or there is no such layout.
inline const QString k自定义票据打印窗口 = QStringLiteral("frm自定义票据打印");
QString 自定义票据过滤(const Database& db, const QString& 部门编号, const QString& 格式名称);

std::vector<列表项> 票据类型列表(const Database& db, const QString& 部门编号);
inline const QString k不记录票据信息 = QStringLiteral("不记录票据信息");

// Every payment method in the table's order, its ID as item data.
std::vector<列表项> 收款方式列表(const Database& db);
// The index the payment-method list starts on: the last method whose name
// holds "现金"; -1 when none does.
int 默认收款方式(const std::vector<列表项>& 方式);

// The names of the employees posted to the department, by post code.
QStringList 开票人员(const Database& db, const QString& 部门编号);

// ---- payer trees -------------------------------------------------------------

// Node pictures, by their position in the window's picture list.
enum 节点图片 { 图片楼宇 = 1, 图片业户 = 2, 图片租户 = 3, 图片车位组 = 4, 图片车位 = 5, 图片合同 = 7, 图片履行中 = 8, 图片已中止 = 13 };

// One node of a tree, in the order the tree adds them; 上级键 is empty for a
// top node.
struct 树节点 {
  QString 键;
  QString 上级键;
  QString 文本;
  int 图片 = 0;
  QString 标记;  // the node's Tag
  bool operator==(const 树节点&) const = default;
};

// The owners' tree: the office's buildings ("$" + L_ID), ordered by 地址1 …
// 地址4, each by length, then by value. The building scope does not apply.
std::vector<树节点> 业户树(const Database& db, const QString& 管理处);

// The parking tree: each garage ("K" + 车库编号, by 车库编号) with its group
// of rented spaces (the current own registrations, "D" + 登记ID, by 车位编号)
// and its group of owned spaces (current fee-paying ownerships of their own,
// "Q" + ID, by 车位编号). Three queries whatever the number of garages.
std::vector<树节点> 车位树(const Database& db, const QString& 管理处);

// The contract tree: each building of the office ("L" + L_ID; only those in
// the scope when 楼域范围 is not empty) with its current lease contracts and
// the years in which its lease contracts were terminated (newest first).
// Contracts show their 座落 without its leading "[…]" part (显示座落) or their
// number, then the counterparty, then " [已超期]" when 终止日期 is on or before
// 今天. Three queries whatever the number of buildings.
std::vector<树节点> 合同树(const Database& db, const QString& 管理处, const QString& 楼域范围, bool 显示座落,
                        const QDate& 今天);

// The first part of a contract node's text.
QString 合同显示文本(const QString& 座落, const QString& 合同编号, bool 显示座落);

// The units of a building with their current owners ("@" + S_ID + " " +
// ZH_ID, under 上级键), by the length of 室, then 室; under each owner unit
// the lessees of that owner account ("#" + 租赁ID).
std::vector<树节点> 业户单元(const Database& db, qint64 L_ID, const QString& 上级键);

// The terminated lease contracts of a building in one year ("YYYY年"), by
// contract number, as nodes under 上级键.
std::vector<树节点> 中止合同(const Database& db, qint64 L_ID, const QString& 年份文本, bool 显示座落,
                          const QString& 上级键);

// ---- the payer -----------------------------------------------------------------

struct 业户资料 {
  QString 地址, 姓名, 房屋性质, 移动电话, 固定电话;
};
std::optional<业户资料> 读取业户(const Database& db, qint64 ZH_ID);

struct 租赁户资料 {
  qint64 ZH_ID = 0;
  QString 地址, 名称, 房屋性质, 联系电话;
};
// The lessee with its owner's unit; a unit whose house nature is not in
// FWXZK gives nothing (the lessee panel then stays empty).
std::optional<租赁户资料> 读取租赁户(const Database& db, qint64 租赁ID);

struct 车位登记资料 {
  QString 车位编号, 车主姓名, 联系电话, 牌照号;
};
std::optional<车位登记资料> 读取车位登记(const Database& db, qint64 登记ID);

struct 车位产权资料 {
  QString 车牌号, 产权人, 联系电话;
};
std::optional<车位产权资料> 读取车位产权(const Database& db, qint64 ID);

// The invoicing data of a contract's customer.
struct 客户开票资料 {
  QString 税号, 账号;
  std::optional<QString> 开票地址及电话;  // missing when NULL
};
std::optional<客户开票资料> 读取客户开票资料(const Database& db, const QString& 合同编号);

// ---- open receivables ------------------------------------------------------------

enum class 应收种类 { 合同, 业户, 租赁户, 车位登记, 车位产权 };

struct 应收行 {
  qint64 ZJ_ID = 0;
  QString 项目;      // XM as stored ("" when NULL)
  QString 应收年月;  // ZJ_CNY
  std::optional<Money> 金额;
  QString 对应科目;
  QString 备注;      // the remark column as the list shows it
  bool 合并开票 = false;
  QString 收费项目代号;
};

// The row a receivable list's query stands on (its first seven columns, in
// this order: ZJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, XM, 对应科目 and 合并开票项目),
// 备注 left for the list to fill.
应收行 读应收行(const Query& q);

// The open rows of the payers (one contract number, owner, lessee, or one or
// more registrations or ownerships), ordered by item (contracts: the item
// code) then month, or by month. Open is the one rule every collection
// shares (billing::应收未收条件).
std::vector<应收行> 读取应收(const Database& db, 应收种类 种类, const QStringList& 付款人, bool 按应收年月);

// A row is due when its month is not later than the current month.
bool 已到期(const QString& 应收年月, const QDate& 今天);

// ---- several payers on one collection ------------------------------------------

// The order of a listing of several contracts: by item name then month, by
// item code then month, or by month alone.
enum class 合并排序 { 项目名称, 项目代号, 应收年月 };

// The open rows of several lease contracts together, one list to collect on
// one receipt: rows of the contracts (each number bound once, however often
// it is given) that are open by the one shared rule (billing::应收未收条件),
// belong to no owner or lessee account and are not refunded. The remark is
// the contract's 座落, 合同编号 and 对方单位 joined by blanks.
std::vector<应收行> 读取合同合并应收(const Database& db, const QStringList& 合同编号, 合并排序 排序);

// The approved lease contracts of one customer in an office, current ones
// (履行中) or terminated ones (已中止), newest start first.
struct 客户合同 {
  QString 合同编号, 存档合同编号, 对方单位, 合同名称;
  QDate 起租日期, 终止日期;
  std::optional<Money> 合同金额;
  QString 座落, 面积, 合同状态;
};
std::vector<客户合同> 客户合同列表(const Database& db, const QString& 管理处, const QString& 客户名称, bool 履行中);

// ---- collection status of a payer --------------------------------------------------

// One row of the status list: every row of the payer that is neither settled
// nor adjusted, collected or not.
struct 收款情况行 {
  bool 已收 = false;
  QString 项目, 应收年月;
  std::optional<Money> 金额;
  QDate 收款日期;
  QString 收款方式, 收款人, 发票号码, 票据簿, 换票信息, 备注, 日期范围;
};
// 种类: 业户 (付款人 = ZH_ID), 车位登记 (DJ_ID), 车位产权 (CW_ID) or 合同.
// Ordered by item name then month, or by month then item name.
std::vector<收款情况行> 读取收款情况(const Database& db, 应收种类 种类, const QString& 付款人, bool 按应收年月);

// One line of the collected other-charge receipts on a contract.
struct 其他收费行 {
  bool 已收 = false;
  QString 项目, 摘要;
  std::optional<Money> 单价;
  QString 数量;
  std::optional<Money> 金额;
  QDateTime 收款日期;
  QString 收款方式, 收款人, 票据编号, 票据簿, 换票信息;
};
// The lines of the department's collected, live, unexchanged receipts of
// other charges on the contract.
std::vector<其他收费行> 读取其他收费(const Database& db, const QString& 部门编号, const QString& 合同编号, bool 按收款日期);

}  // namespace collection
