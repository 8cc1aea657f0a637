// Notice formats, their charge items and the departments that use them: the
// reads and writes of the format window, without widgets.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <vector>

class Database;

namespace notices {

// Why a name cannot be a format name, or "" when it can: it must not be
// blank, and since the layout files are named after it, it must be usable as
// a file name (no \ / : * ? " < > |, no control character, not "." or "..",
// no blank or point at its end).
QString 格式名称问题(const QString& name);
// The same for the older designer, whose files are the name followed by
// ".INI" and "Print.INI": the name is taken as typed, so blanks and points at
// either end (which then never end a file's name) are part of it; it must not
// be empty and must hold no \ / : * ? " < > | or control character.
QString 版面文件名问题(const QString& name);

// Whether a file named after a format (its name followed by the file's own
// ending) would lie outside the folder it is looked for in: the name holds a
// path separator or a NUL character.
bool 格式名称越出目录(const QString& name);

struct 格式 {
  qint64 ID = 0;
  QString 类型名称;
};

// The formats of one kind (按显示名 1 or 0), in the order stored.
std::vector<格式> 读取格式(const Database& db, bool 按显示名);
// True when a format of that name exists, whatever its kind.
bool 格式存在(const Database& db, const QString& name);
// Adds a format and returns its ID; nullopt when the name is already taken
// (the unique index decides, also between workstations).
std::optional<qint64> 新增格式(const Database& db, const QString& name, bool 按显示名);
// Deletes the format's rows and nothing else: its items and layout rows
// (matched by name) and layout files stay, so a format added again under the
// name finds them; its using departments keep the old ID.
void 删除格式(const Database& db, const QString& name);

// The item vocabulary: display names (ascending, distinct, non-empty) or
// "DH XM" per charge item ordered by code; ended items included.
QStringList 项目词表(const Database& db, bool 按显示名);

struct 格式项目 {
  qint64 ID = 0;
  QString 收费项目;
  bool 显示明细 = false;
};
std::vector<格式项目> 读取格式项目(const Database& db, const QString& 类型);
// Stores an item row: updates row `id` when it is not 0, otherwise inserts
// one for the format and returns its ID.
qint64 保存格式项目(const Database& db, qint64 id, const QString& 类型, const QString& 收费项目, bool 显示明细);
void 删除格式项目(const Database& db, qint64 id);

// A current department with its current parent (the 上级部门new row with the
// latest 起始日期; "" at the top).
struct 部门 {
  QString 编号, 名称, 上级;
};
std::vector<部门> 读取部门(const Database& db);
// The department tree in display order: depth first from the top-level
// departments, each child after its parent. A department whose parent is not
// in the list, and every department on a cycle of parents, is left out; a
// department is never placed twice.
struct 树节点 {
  部门 d;
  int 层 = 0;  // 0 at the top
};
std::vector<树节点> 加载部门树(const std::vector<部门>& list);
// The children of the department `code` at `depth`, each followed by its own
// children, appended to `out`; `placed` holds the departments placed so far.
void 添加下级部门(const std::vector<部门>& list, const QString& code, int depth, std::set<QString>& placed,
                  std::vector<树节点>& out);

struct 使用部门 {
  qint64 ID = 0;
  QString 部门代号, 部门名称, 设置日期;  // the date as "YYYY-MM-DD"
};
std::vector<使用部门> 读取使用部门(const Database& db, qint64 格式ID);
// A date typed by a user: "2024-03-05", "2024/3/5", "2024.3.5" or "20240305".
std::optional<QDate> 解析日期(const QString& text);
// Adds a current assignment; false when the department already has one for
// that format (the unique index decides).
bool 新增使用部门(const Database& db, qint64 格式ID, const QString& code, const QString& name, const QDate& date,
                  const QString& user);
void 删除使用部门(const Database& db, qint64 id);

}  // namespace notices
