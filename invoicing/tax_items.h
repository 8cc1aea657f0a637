// The tax-control settings of the charge items per office (税控盘收费项目设置),
// their apply to other offices, and the export-file numbering of an office.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"

namespace invoicing {

// A current charge item with its own account, as the item grid lists it.
struct 当前收费项目 {
  QString DH, XM, 显示名称, 对应科目, 科目名称;
};
// SETUPSFXM rows without 终止日期, by code length, then code.
std::vector<当前收费项目> 读取当前收费项目(const Database& db);

// One stored row of an office, with its account as 财务科目 knows it.
struct 已存税控项目 {
  qint64 ID = 0;
  QString DH, SKDH, SKXM, 税率, 增值税特殊管理, 特定约束类型代码, 零税率标识;
  QString 应税科目;             // as stored
  bool 科目存在 = false;        // the account is in 财务科目
  QString 科目名称;
};
std::vector<已存税控项目> 读取管理处税控项目(const Database& db, const QString& 管理处);
// The name of account `科目代号` in 财务科目; empty when there is none.
QString 读取科目名称(const Database& db, const QString& 科目代号);

// One grid row as the save writes it.
struct 税控项目输入 {
  qint64 ID = 0;  // 0: no stored row yet
  QString DH;
  QString 应税科目;  // account code; empty gives Null
  QString SKDH, SKXM, 税率;
  QString 增值税特殊管理, 特定约束类型代码, 零税率标识;  // empty gives Null
};

// The 0-based index of the first row that has some but not all of code,
// name and rate (or a rate that is not a number); -1 when every row is
// complete or empty.
int 首个不完整行(const std::vector<税控项目输入>& rows);
// Writes every row with a tax goods code: an update through its ID, or an
// insert for the office. One transaction: all rows land or none.
void 保存税控项目(const Database& db, const QString& 管理处, const std::vector<税控项目输入>& rows);

// Applies the saved rows (those with an ID) to each target office: its rows
// are deleted and the rows inserted, one transaction per office. Returns the
// offices that were written; an office whose transaction failed is left as
// it was and named in `failed` with the reason, and the others go on.
// Nothing is written when no row has an ID.
struct 应用结果 {
  QStringList 已应用;
  QStringList 失败;  // "office: reason"
  bool 无可应用 = false;
};
应用结果 应用税控项目(const Database& db, const std::vector<税控项目输入>& rows, const QStringList& 目标管理处);

// The three choice lists of the item grid.
const QStringList& 增值税特殊管理列表();
const QStringList& 特定约束类型代码列表();
const QStringList& 零税率标识列表();

// ---- export-file numbering -------------------------------------------------

struct 导出文件编号设置 {
  std::optional<int> 编号字;
  std::optional<int> 起始编号;
};
std::optional<导出文件编号设置> 读取导出文件编号(const Database& db, const QString& 管理处);

enum class 编号保存结果 { 已保存, 为空, 编号字已被使用, 起始编号过小, 无此管理处, 数值无效 };
// Saves the prefix and the serial of an office, after the checks, in one
// transaction: the prefix must be free among every other office (the unique
// index on 编号字 refuses what another workstation took at the same time),
// and while the office keeps its prefix its serial never goes back.
// `存储起始编号` gets the stored serial (1 when empty) for the message.
编号保存结果 保存导出文件编号(const Database& db, const QString& 管理处, const QString& 编号字, const QString& 起始编号,
                          int* 存储起始编号 = nullptr);
// "【说明】导出文件的编号将从" + prefix + serial as "00000000" + "开始", each
// part left out when its box is empty.
QString 编号说明(const QString& 编号字, const QString& 起始编号);

}  // namespace invoicing
