// The session state and the process-wide lists: one value each per process,
// read directly by every window.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

// The ten session values, set together at login from the chosen post (or
// from a command-line hand-off).
extern QString 当前工号;  // user code; "超级用户" for the built-in superuser
extern QString 当前姓名;
extern QString 当前部门编号;
extern QString 当前部门名称;
extern QString 当前岗位代号;
extern QString 当前岗位名称;
extern QString 当前部门类别代号;
extern QString 当前部门类别名称;
extern QString 当前岗位类别编号;
extern QString 当前岗位类别名称;

// Company names for print headers, set at each connection set-up.
extern QString 公司名称;
extern QString 公司英文名称;

// Special-audit right of the post (read when the main window loads).
extern bool 专项审核权限;

// The one database connection and the connection string it was opened with.
extern Database 数据库连接;
extern QString 连接字符串;

inline const QString kSuperUser = QStringLiteral("超级用户");

// One post of the logged-in user, in the order of the ten session values.
struct 登录岗位信息 {
  QString 工号, 姓名, 职能部门编号, 职能部门名称, 岗位代号, 岗位名称, 部门类别代号, 部门类别名称,
      岗位类别编号, 岗位类别名称;
  std::array<QString, 10> fields() const;
  static 登录岗位信息 fromFields(const std::array<QString, 10>& f);
};

struct 收费项目信息 {
  QString XM;  // charge item name
  QString DH;  // charge item code
  int ID = 0;
};

// A unit picked on a unit-status map, handed to the contract window.
struct 选定单元信息 {
  QString 楼域;
  QString 单元名称;
  int 单元ID = 0;
  Money 面积;
};

// One receipt of a batch print-file export, handed over by the caller
// (开票项目, the payer, 合计金额, 明细数据) and numbered by the export window
// (入库单编号 to 实际票据编号).
struct 批量票据信息 {
  QString 开票项目;
  QString 付款方类型;  // "0 个人" or "1 单位"
  QString 付款方手机号码;
  QString 付款方证件类型;
  QString 付款方证件号码;
  QString 付款方名称;
  QString 入库单编号;
  QString 票据编号;
  QString 票据ID;
  QString 实际票据编号;
  QString 合计金额;
  // Lines "说明,金额,备注|" one after the other; the text after the last
  // "|" is no line.
  QString 明细数据;
  // Five further texts of the record, which nothing sets or reads.
  std::array<QString, 5> 备用;
};

// Units of measure, each a 30-character fixed-length text (readers trim).
extern std::vector<QString> 计量单位数组;
// The current charge items (code length, then code).
extern std::vector<收费项目信息> 收费项目数组;
// Units picked on a unit-status map for a new contract.
extern std::vector<选定单元信息> 选定单元数组;
// The eight fields of a contract for its Word text, indexes 1 to 8
// (1 合同编号, 2 客户名称, 3 坐落, 4 租赁面积, 5 合同金额, 6 主要条款, 7 合同起始日期, 8 合同终止日期).
extern std::array<QString, 9> 合同打印字段;
// The receipts of a batch for the print-file export; receipt k is element
// k − 1.
extern std::vector<批量票据信息> 批量票据数组;

// Sets all ten session values to empty.
void 清空会话();
// Copies a post into the ten session values, trimmed or as they are.
void 设置会话(const 登录岗位信息& post, bool trim);

// The program's version, shown on the login window as "V1.0版".
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;

// The name the menu rights compare with GroupPrivilege.Memo: the running
// program's file name without extension ("qinglang").
QString 程序名();
void 设置程序名(const QString& name);
