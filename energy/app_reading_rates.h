// Deviation rates (percent) per management office and meter kind, the
// tolerance of the app-reading checks. One row per office and kind in
// 能耗差异率设置, found and saved by those two columns.
#pragma once

#include "toolkit/money/money.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Database;

namespace energy {

// One office of the rate list. 差异率 is the text of the grid cell ("0.00",
// empty when the office has no rate of the kind yet).
struct 差异率行 {
  QString 管理处ID;
  QString 管理处;
  QString 部门代号;
  QString 差异率;
  qint64 ID = 0;  // the rate row, 0 while there is none
  QString 列表文本() const { return 管理处ID + " " + 管理处; }
};

// The current commercial offices whose department is 部门编号, each with its
// rate of the kind, ordered by the length of the office code, then the code.
std::vector<差异率行> 读取差异率(const Database& db, const QString& 表具种类, const QString& 部门编号);

// The rate of an office and kind; none when the office has no rate row.
std::optional<Money> 差异率值(const Database& db, const QString& 管理处ID, const QString& 表具种类);

// The rate a cell's text stands for, formatted "0.00"; empty when the text
// holds no rate other than 0 (such a rate is never saved).
QString 差异率文本(const QString& cell);

struct 差异率保存结果 {
  bool 成功 = false;
  int 行 = -1;      // the row refused for its rate of 0
  QString 消息;     // the message to show
};

// Saves the rate of one row: the rate row it was listed with is updated
// (rate, time and user only), and a row listed without one (ID 0) updates
// the office's row of the kind or, when it has none, adds it. The row's ID
// follows. A listed rate row that is gone fails the save (错误码 3021).
差异率保存结果 保存差异率(const Database& db, 差异率行& row, const QString& 表具种类, const QString& 工号);

// Saves every row in one transaction: nothing is saved when a row has a rate
// of 0 (the first such row is named) or a write fails. `进度` hears the
// number of rows written so far after each row.
差异率保存结果 全部保存差异率(const Database& db, std::vector<差异率行>& rows, const QString& 表具种类,
                          const QString& 工号, const std::function<void(int)>& 进度 = {});

// Writes the list into an .xlsx workbook at `path` (its extension replaced
// by .xlsx); `year` goes into the third line; each sheet column is as wide
// as its grid column (`列宽`, twips) / 110. False with `error` on failure.
// `进度` hears the number of office rows written so far after each row.
bool 导出差异率(const std::vector<差异率行>& rows, const QString& 表具种类, int year, const std::vector<int>& 列宽,
                const QString& path, QString* error, QString* writtenPath = nullptr,
                const std::function<void(int)>& 进度 = {});

}  // namespace energy
