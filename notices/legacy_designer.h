// 收款通知单格式设置, the older designer of notice layouts: a format's layout
// lives only in its two files in the program folder, <format>.INI (the paper,
// "width,length") and <format>Print.INI (one element a line, the same ten
// values as the layouts of 付款通知单格式设置). The database only knows the
// format's name (通知单类型) and the departments that use it.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "notices/notice_layout.h"

class Database;

namespace notices {

// A format a department may use, as the format list shows it.
struct 部门格式 {
  QString 类型名称;
  int 按显示名 = 0;  // -1 (or any value but 0) for a format kept by display name
};
// Every format with `全部` (the special-audit right), otherwise the formats
// assigned to the department, once per assignment row (an ended one
// included), in the order they were added.
std::vector<部门格式> 部门格式列表(const Database& db, const QString& 部门编号, bool 全部);

// A layout as its two files hold it.
struct 文件版面 {
  QString 宽文本 = QStringLiteral("100"), 长文本 = QStringLiteral("100");
  double 宽 = 100, 长 = 100;
  std::vector<通知单元素信息> 元素;  // every element line read, shown or not
  QStringList 问题;                 // what could not be read, for the user
};
// Reads a format's files. A missing paper file is created with "100,100"; a
// paper file without two positive numbers gives 100 × 100 and is left as it
// is; a malformed element line is left out and named by its number; a
// missing element file is a layout without elements.
文件版面 读取文件版面(const QString& folder, const QString& format);

// What a display-name format's charge-item picker leaves out: the charge
// items without a display name, which no entry names. Empty when every
// item has one.
QString 无显示名称项目提示(const Database& db);

// A layout file that could not be written, or a text that has no form in it.
class 版面文件错误 : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The element file's text of a layout, one line per record, each ended by
// CR LF. Throws 版面文件错误 for a text that has no form in the file.
QString 元素文件文本(const std::vector<通知单元素信息>& records);
// Writes a layout's files: the paper file (the two texts as typed, blanks
// included), then the element file. Throws 版面文件错误 for the first file
// that cannot be written; the files after it are not written.
void 写入版面文件(const QString& folder, const QString& format, const QString& widthText, const QString& lengthText,
                  const QString& elements);
// Adds the row of a new format name; false when the name is there already
// (also when another workstation has just added it).
bool 登记格式名称(const Database& db, const QString& name);

}  // namespace notices
