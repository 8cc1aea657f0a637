// The customer record (客户信息): numbering, entering, changing, listing and
// deleting customers. Plain functions on a Database, used by the customer
// window and tested without it.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"

// What the detail panel holds for one customer. Texts are stored as they
// stand; an empty text is stored as NULL.
struct 客户资料 {
  bool 单位 = true;  // company ("单位"); false: person ("个人")
  QString 区域;      // office code (entry only)
  QString 客户编号;  // the typed number; unused with automatic numbering
  QString 客户名称;  // cleaned by the save (清理客户名称)
  // Companies only:
  QString 简称, 客户名称_Eng, 公司性质, 行业, 注册资金, 企业代码, 法人代表, 注册地址, 员工人数, 联系人,
      税号, 账号, 开票地址及电话;
  // Persons only:
  QString 身份证号码;
  // Both:
  QString 主营范围, 联系电话, 备注;
  QString 客户属性;  // the attribute's 编号; empty for "无"
};

// The name as stored: leading and trailing blanks removed, then every
// CR LF pair removed.
QString 清理客户名称(const QString& 名称);

// The document type whose prefix leads automatic customer numbers.
inline const QString k客户编号类型 = QStringLiteral("商用物业客户");

// The automatic number of a serial: the prefix, "-" when the prefix is not
// empty, and the serial zero-padded to six digits (more when larger).
QString 客户自动编号(const QString& 前缀, qint64 流水号);

enum class 客户保存状态 {
  已保存,
  编号重复,  // the typed number is in use already
  编号为空,  // no number typed
  未找到,    // the customer to change no longer exists
};

struct 新增客户结果 {
  客户保存状态 状态 = 客户保存状态::已保存;
  qint64 ID = 0;                   // the new row's key
  QString 客户编号;                // the number stored
  std::optional<qint64> 流水号;    // the serial of an automatic number
};

// Enters a new customer. With automatic numbering the serial is the largest
// 流水号 of the whole table plus one, stepped on past numbers in use, taken
// inside the saving transaction; the unique index on 客户编号 refuses a
// number that another workstation stored first and the save runs again. A
// typed number is trimmed and refused when empty or in use. 客户名称 is
// cleaned; a name that is empty once cleaned is stored as NULL. Database
// errors are thrown.
新增客户结果 新增客户(const Database& db, const 客户资料& 资料, bool 自动编号, const QString& 输入人,
                    const QDate& 今天);

// Changes the customer with the key ID: the columns a change writes for its
// category (客户编号, 客户名称, 客户类别 and the entry columns stay).
// 未找到 when no row has that key.
客户保存状态 修改客户(const Database& db, qint64 ID, const 客户资料& 资料);

// A stored customer, as the panel loads it.
std::optional<客户资料> 读取客户(const Database& db, qint64 ID, QString* companyCode = nullptr);

// One line of an office's customer list.
struct 客户列表行 {
  qint64 ID = 0;
  QString 客户编号, 客户名称, 客户类别, 联系人, 联系电话, 税号, 账号, companyCode, 客户属性;
  bool 有合同 = false;  // a current, approved lease contract with a unit in the office
};

// The customers entered under the office, ordered by the length of the
// number, the number and the name.
std::vector<客户列表行> 读取客户列表(const Database& db, const QString& 管理处代号);

// What still names a customer's number.
struct 客户引用 {
  int 合同 = 0;      // 合同信息 rows
  int 车位登记 = 0;  // 车位申请登记表 rows
  bool 有() const { return 合同 > 0 || 车位登记 > 0; }
};

enum class 客户删除状态 { 已删除, 不存在, 仍被引用 };
struct 客户删除结果 {
  客户删除状态 状态 = 客户删除状态::已删除;
  QString 客户编号;
  客户引用 引用;
};

// Deletes the customer with the key ID, unless contracts or parking
// registrations still name its number. The check and the delete run in one
// transaction. The rename history stays.
客户删除结果 删除客户(const Database& db, qint64 ID);

// The refusal shown for a customer that others still name.
QString 客户删除拒绝信息(const 客户删除结果& r);
