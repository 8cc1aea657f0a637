// The tax-item settings of an office written to an .xlsx workbook, with the
// values the grid shows. Only a workbook file is written: no spreadsheet
// program is started or stopped.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace invoicing {

struct 税控项目表 {
  QStringList 标题;          // the written columns' headings (the grid's, key column left out)
  std::vector<int> 列宽;     // their widths in twips
  std::vector<QStringList> 行;  // the data rows, the same columns
  QString 管理处名称;
};

// The file the workbook is saved as: the chosen path with the extension of
// its file name (the text after its last ".") replaced by ".xlsx", or
// ".xlsx" added when the name has none.
QString 导出目标文件(const QString& chosen);

// Writes the sheet "税控项目设置报表" to `path` (used as given). False with
// the reason in `error` when it could not be written.
bool 导出税控项目设置表(const 税控项目表& table, const QString& path, QString* error = nullptr);

}  // namespace invoicing
