// What belongs to a unit besides its status: its equipment (单元设施设备),
// its free details (室详细) and the detail-name template file SXX.INI.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/db/database.h"

namespace property {

// ---- equipment -------------------------------------------------------------

// One line of the equipment list; ID 0 for a line not saved yet. 数量 is the
// text shown (exact, without trailing zeros).
struct 设备行 {
  qint64 ID = 0;
  QString 编号, 名称, 规格, 型号, 数量, 备注;
};
std::vector<设备行> 读取设施设备(const Database& db, qint64 单元ID);
// The message for the first line whose 数量 is not a number (line numbers
// from 1); empty when every line can be saved.
QString 设施设备检查(const std::vector<设备行>& lines);
// Inserts the lines without an ID for the unit and updates the others, in one
// transaction. 编号 is written as text (empty, never NULL); the other columns
// NULL when empty. Throws std::invalid_argument when 设施设备检查 fails.
void 保存设施设备(const Database& db, qint64 单元ID, const std::vector<设备行>& lines);
void 删除设施设备(const Database& db, qint64 ID);

// ---- details ---------------------------------------------------------------

struct 详细行 {
  qint64 ID = 0;
  QString 名称, 大小, 备注;
};
std::vector<详细行> 读取单元详细(const Database& db, qint64 S_ID);
// Updates the lines with an ID (also moving them to this unit) and inserts
// the others, in one transaction; empty cells are stored as NULL.
void 保存单元详细(const Database& db, qint64 S_ID, const std::vector<详细行>& lines);
void 删除单元详细(const Database& db, qint64 ID);

// ---- the detail template ---------------------------------------------------

// SXX.INI in the data folder.
QString 详细模板路径();
// The names of the file's first line split at ","; empty when the file is
// missing or its first line is empty. UTF-8 or GBK.
QStringList 读取详细模板(const QString& path);
// Writes the names joined by "," as one line ending in CR LF, replacing the
// file. False when it could not be written.
bool 保存详细模板(const QString& path, const QStringList& names);

}  // namespace property
