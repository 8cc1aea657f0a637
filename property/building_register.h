// Reading and writing the buildings of 楼表, as the building editor does it.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/db/database.h"

namespace property {

// A typed value the database column refuses (an area that is no number, a
// date that is no date). number() is the classic "type mismatch".
class 值转换错误 : public std::runtime_error {
 public:
  explicit 值转换错误(const QString& description)
      : std::runtime_error(description.toStdString()), description_(description) {}
  int number() const { return 13; }
  const QString& description() const { return description_; }

 private:
  QString description_;
};

// The text of the box and the number of the trapped failure being handled,
// as "<number> <description>".
QString 当前错误文本();

// Dates as users type them: "2024-01-31", "2024/1/31", "2024.1.31",
// "20240131", optionally followed by a time "8:30" or "08:30:15".
std::optional<QDateTime> 解析日期文本(const QString& text);

// A stored date-time as the editor shows it: "yyyy-MM-dd", followed by
// " HH:mm:ss" when it holds a time of day; empty text for none.
QString 日期时间文本(const QDateTime& dt);

// A building as the editor's boxes hold it, every field as typed.
struct 楼域资料 {
  QString 楼编号;
  std::array<QString, 4> 地址, 字, 地址_ENG, 字_ENG;
  QString 建筑面积;
  QString 开始日期;
  QString 终止日期;
  QString 备注;
  // 地址1, 字1, … 地址4, 字4 joined: the building's 楼宇地址.
  QString 楼宇地址() const;
};

struct 楼域项 {
  QString 地址;  // 楼宇地址
  qint64 L_ID = 0;
};

// The buildings of an office for the editor's list: within the scope when
// the scope list is not empty, current ones only unless terminated ones are
// asked for; ordered by the length of 楼编号, then 楼编号.
std::vector<楼域项> 读取楼域列表(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                              bool 含已终止);

// One building; nullopt when it no longer exists. Dates (日期时间文本) and
// the area in their display form, empty columns as empty text.
std::optional<楼域资料> 读取楼域(const Database& db, qint64 L_ID);

// Whether any building of any office, current or terminated, has the number.
bool 楼编号已使用(const Database& db, const QString& 楼编号);

// Inserts a building of the office and returns its L_ID. Empty texts are
// written as NULL, other texts as typed, dates with their time; an area the column
// does not hold, a date that is no date or a remark longer than its column
// throws 值转换错误 before anything is written.
qint64 新增楼域(const Database& db, const QString& 管理处, const 楼域资料& 资料);
// Rewrites a building's fields (not its office). False when it no longer exists.
bool 修改楼域(const Database& db, qint64 L_ID, const 楼域资料& 资料);

// What still keeps a building: its units.
enum class 楼域引用 {
  无,
  单元,  // rows of 室表, current or ended
};
楼域引用 查找楼域引用(const Database& db, qint64 L_ID);

// Deletes a building without units, in one transaction that checks for
// units again; the building-scope rows that name it stay. Returns what
// refused it, or 无 when it was deleted (or was already gone).
楼域引用 删除楼域(const Database& db, qint64 L_ID);

}  // namespace property
