// Reading renovation registrations: the registration tree of an office
// within a user's building scope, and one registration with its fee lines,
// units and attachments.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace renovation {

// One child node of the registration tree. Its key is "Y" (in progress,
// owner), "K" (in progress, customer) or "J" (finished) followed by the ID.
struct 登记节点 {
  qint64 ID = 0;
  QString key;
  QString text;  // 地址 [业主姓名]
  int image = 1;  // 1 in progress, 2 finished
  bool 业主 = false;
  bool 结束 = false;
  QDate 登记日期;
  QDate 完工日期;
};

// The completion range of the tree: a date text as the user typed it,
// compared as "YYYYMMDD". Text that is no date is compared as it stands
// (so it matches nothing sensible) rather than thrown away.
QString 范围日期(const QString& typed);

// The registrations of office 区域代号 that have at least one unit in a
// building of 楼域列表 (the user's L_IDs joined by ","): those in progress,
// by registration date, then those finished between the two range dates
// (both included), by completion and registration date. An empty scope
// lists nothing.
std::vector<登记节点> 读取登记树(const Database& db, const QString& 区域代号, const QString& 楼域列表,
                                 const QString& 起日期, const QString& 止日期);

// The node key's registration: the ID after the letter for "Y", "K", "J";
// nullopt for a top node or a key that is not one.
struct 节点登记 {
  qint64 ID = 0;
  bool 进行中 = false;
};
std::optional<节点登记> 解析节点(const QString& key);

struct 登记资料 {
  qint64 ID = 0;
  QString 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, 装修负责人联系方法;
  bool 设计图 = false, 领取须知 = false, 认可 = false, 业主 = false;
  QDate 登记日期;
  QDate 完工日期;  // invalid while in progress
};

struct 收款行 {
  qint64 ID = 0;
  QString 收费项目, 科目编号;
  std::optional<Money> 数量, 单价, 金额;  // empty when NULL
  QString 票据类型, 票据入库单编号, 票据编号, 收费项目代号;
  bool 票据打印 = false;
  bool 处理结束 = false;
};

struct 单元行 {
  qint64 ID = 0;
  qint64 单元ID = 0;
  QString 楼号, 单元号;
  QDate 完工日期;  // invalid while open
};

struct 附件行 {
  qint64 ID = 0;
  QString 文件名;
};

std::optional<登记资料> 读取登记(const Database& db, qint64 ID);
// Fee lines in the order stored.
std::vector<收款行> 读取收款行(const Database& db, qint64 ID);
// Open units first, then the finished ones by completion date.
std::vector<单元行> 读取登记单元(const Database& db, qint64 ID);
std::vector<附件行> 读取附件(const Database& db, qint64 ID);

// "在2025-03-01装修结束" for a finished registration, empty otherwise.
QString 完工说明(const 登记资料& r);

// An amount cell as the fee grid shows it: "0.00", empty for NULL.
QString 金额文本(const std::optional<Money>& m);

}  // namespace renovation
