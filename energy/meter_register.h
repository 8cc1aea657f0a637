// The meter register: meters (电表设置) per office and kind, their place in
// the hierarchy of master meters and sub-meters, and the rules every save and
// delete of the two meter register windows goes through. The windows collect
// input and show results; everything that reads or writes is here.
#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace energy {

// One node of the meter tree of an office and kind.
struct 表具节点 {
  QString 电表编号;
  QString 器具名称;
  std::optional<int> 类型;  // the level; empty when the row holds none
  bool 在用 = false;        // 状态 true
  // 电表编号, and " " + 器具名称 when it has one.
  QString 显示() const;
  // The tree picture: 2 in use on level 1 or 2, 1 in use on any other level
  // (or none), 3 stopped.
  int 图片() const;
};

// The meters of an office and kind, ordered by level, then number (as text).
std::vector<表具节点> 读取表具树(const Database& db, const QString& 管理处, const QString& 种类);

// The top-level meters of an office and kind not stopped (no 停用日期), as
// the parent list of the second register window shows them: shorter numbers
// first, then by number and install date; each line the number and
// "【安装日期：yyyy-mm-dd】", the number alone without an install date.
QStringList 顶层表具列表(const Database& db, const QString& 管理处, const QString& 种类);

// A meter row.
struct 表具记录 {
  QString 电表编号, 管理处, 种类, 属性, 器具名称, 规格;
  QDate 安装日期, 启用日期, 停用日期;  // null when empty
  std::optional<Money> 初始数, 谷时初始数;  // null when the row holds none; a save stores 0 for none
  std::optional<Money> 固定补贴数;
  bool 状态 = true;
  std::optional<bool> 按耗量;
  std::optional<int> 类型;
  QString 对应总表;  // empty: top-level meter
  QString 停用原因;
  Money 倍率 = Money::fromInt(1);
  std::optional<bool> 分时电表;
  std::optional<int> 单价测算;
  QString 单价测算方式;
};

// The row of a meter number (in any office and kind), or nothing when no
// such meter exists (deleted by another workstation, for example).
std::optional<表具记录> 读取表具(const Database& db, const QString& 电表编号);

// The meters below a meter, at any depth, each once (a loop of parent
// references left by older data ends the walk, it does not hang it).
QSet<QString> 下属表具(const Database& db, const QString& 电表编号);

// Why `上级` cannot be the parent of meter `电表编号` (the meter itself, or a
// meter below it); empty when it can. A new meter (not stored yet) has no
// meters below it.
QString 上级表具检查(const Database& db, const QString& 电表编号, const QString& 上级);

// Values typed into the meter panel, read as the save stores them.
// The multiplier: the leading number of the text; empty, 0 or no number
// give 1; below 0 gives nothing (refused). With `须大于0` (the second
// register window) a leading number of 0, or none, is refused too.
std::optional<Money> 倍率值(const QString& text, bool 须大于0 = false);
// A date typed as 2024-03-05, 2024/3/5 or 2024.3.5; nothing when the text
// is no valid date.
std::optional<QDate> 日期值(const QString& text);
// The measurement columns: a sub-meter and a normal meter store 0/0; a
// top-level time-of-use meter stores 1 and the chosen calculation method
// (-1 when none is chosen).
struct 计量方式 {
  int 分时电表 = 0;
  int 单价测算 = 0;
};
计量方式 计量方式值(bool 有上级, bool 分时计量, int 测算方式);

// What the save writes.
struct 表具保存 {
  表具记录 记录;       // 管理处 and 种类 are written only for a new meter
  bool 新增 = false;
  // The parent in 记录.对应总表 is written (with the level it gives). A new
  // meter always writes it; an existing meter only while its parent is
  // adjusted. Otherwise its parent and level stay as stored.
  bool 写上级 = false;
  bool 写单价测算方式 = false;  // the second window also stores the method's text
};

struct 表具保存结果 {
  enum 种类 { 完成, 编号已存在, 表具不存在, 上级非法 } 结果 = 完成;
  QString 说明;      // the refusal, for 上级非法
  int 类型 = 0;      // the level stored
  int 级差 = 0;      // by how much the meters below moved
  int 调整条数 = 0;  // meters below that were moved
};

// Saves a meter in one transaction: the row, its level (the parent's level
// + 1, 1 without parent, read inside the transaction) and the levels of the
// meters below it, which move by the difference to the level stored before.
// A parent that is the meter itself, a meter below it or no meter at all is
// refused, as is a new number that exists in any office and kind (also when
// another workstation takes it at the same moment). Throws DbError on other
// database failures; nothing is then written.
表具保存结果 保存表具(const Database& db, const 表具保存& 保存);

// The statements that move a meter and every meter below it by a level
// difference: the meter's own first, then each sub-meter's branch in turn
// (depth first), each meter once however its parents loop.
struct 级别调整语句 {
  QString sql;
  QVariantList params;
};
std::vector<级别调整语句> 下级表级别调整Sql(const Database& db, const QString& 电表编号, int 级差);
// Moves every meter below a meter by the difference between its new level
// and the level it had, on the caller's transaction; the meters moved.
int 下级表级别调整(const Database& db, const QString& 电表编号, int 新级别, int 原级别);

// Deletes a meter. Refused (with the message shown to the user) while a
// meter hangs under it, or a binding, a reading or a receivable carries its
// number; "" when deleted (or already gone).
QString 删除表具(const Database& db, const QString& 电表编号);

// Meter kinds (表具类型列表).
struct 表具类型行 {
  qint64 ID = 0;
  QString 表具类型;
};
// All kinds, in the order the database returns them, or by name.
std::vector<表具类型行> 读取表具类型(const Database& db, bool 按名称);
std::optional<QByteArray> 读取表具类型图片(const Database& db, qint64 id);  // nothing when null
// The picture file 计量器具图片.jpg through which a kind's picture is shown:
// in the data folder, as the program's own folder is not its user's to write.
QString 计量器具图片文件();
// Writes the bytes to the picture file, replacing its whole content (the
// file readable by its user only); false when it cannot be written.
bool 写入计量器具图片(const QByteArray& bytes);
// Adds a kind (name trimmed); nothing when a kind of that name is present.
std::optional<qint64> 新增表具类型(const Database& db, const QString& 名称, const std::optional<QByteArray>& 图片);
// Sets a kind's name (trimmed) and picture. Only the kind's own row changes:
// meters, attributes and bindings keep the name they carry, and the name may
// be one another kind has. A kind gone meanwhile writes nothing.
void 修改表具类型(const Database& db, qint64 id, const QString& 名称, const std::optional<QByteArray>& 图片);
// Deletes a kind's row; what carries its name stays as it is.
void 删除表具类型(const Database& db, qint64 id);

// Meter attributes (表具属性设置).
struct 表具属性行 {
  qint64 ID = 0;
  QString 编号, 属性;
  bool 业户表 = false;
  // 编号 + " " + 属性, and "[租户用]" for a tenants' attribute.
  QString 显示() const;
};
std::vector<表具属性行> 读取表具属性(const Database& db, const QString& 种类);
// The number of serial n: at least four digits ("0001", "10000").
QString 属性编号(qint64 n);
// Adds an attribute under the next number of the one sequence over all kinds
// (the highest 流水号 + 1, stepping over numbers in use), safe between
// workstations.
表具属性行 新增表具属性(const Database& db, const QString& 种类, const QString& 属性, bool 业户表);
bool 修改表具属性(const Database& db, const QString& 编号, const QString& 属性, bool 业户表);
// Deletes an attribute; refused (message) while a meter or a binding carries
// its number.
QString 删除表具属性(const Database& db, const QString& 编号);

}  // namespace energy
