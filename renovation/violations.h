// The violations found during a renovation: listed per registration, entered,
// saved while open, and closed with an opinion, a handler and a date.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Database;

namespace renovation {

struct 违章记录 {
  qint64 ID = 0;
  qint64 登记ID = 0;
  QDate 发现日期;
  QString 报告人, 违章情况, 违章性质, 法规依据, 现场处置, 处理意见, 处理人, 处理情况;
  QDate 处理结束日期;  // invalid while open
  QDate 提交日期;      // invalid unless submitted
};

// The registration's violations, latest discovery first.
std::vector<违章记录> 读取违章(const Database& db, qint64 登记ID);
std::optional<违章记录> 读取违章记录(const Database& db, qint64 ID);

struct 违章录入 {
  QDate 发现日期;
  QString 报告人, 违章性质, 违章情况, 法规依据, 现场处置, 处理意见, 处理人;
};

// Inserts a violation of the registration; returns its ID.
qint64 新增违章(const Database& db, qint64 登记ID, const 违章录入& in);
// Writes the fields into the violation while it is still open; false when it
// was closed (or is gone) meanwhile.
bool 保存违章(const Database& db, qint64 ID, const 违章录入& in);

// The first message closing fails on; empty when it passes.
QString 检查结束违章(const QString& 处理意见, const QString& 处理人);
// Closes the violation while it is still open; false when it was not open
// (closed meanwhile at another workstation, or gone): a second close would
// overwrite the settlement and handler it was closed with.
bool 结束违章(const Database& db, qint64 ID, const QDate& 日期, const QString& 处理意见, const QString& 处理人);

// The state line of a violation, and its colour, as of `today`.
struct 违章状态 {
  QString 文本;
  QColor 颜色;
};
违章状态 违章状态文本(const 违章记录& v, const QDate& today);

// The kinds of violation users keep (编辑列表信息 '装修违章性质'), in the
// order stored.
struct 违章性质项 {
  qint64 ID = 0;
  QString 文本;
};
std::vector<违章性质项> 读取违章性质(const Database& db);
// Adds a kind as typed (blanks kept); returns its ID. Blank-only texts are
// the caller's to refuse.
qint64 新增违章性质(const Database& db, const QString& 文本);
// Changes a kind's text; violations keep the text they were saved with.
bool 修改违章性质(const Database& db, qint64 ID, const QString& 文本);

// Names of the employees holding a post in the department, once per post.
std::vector<QString> 部门员工姓名(const Database& db, const QString& 部门编号);

}  // namespace renovation
