// A department's receipt format as stored: the paper, the fixed lines and
// texts and the positioned data fields, read for printing and for the
// designer, and saved by the designer in one transaction.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"

namespace receipts {

struct 格式线 {
  qint64 ID = 0;  // 0: not stored yet
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int W = 1;  // pen width in pixels
  bool operator==(const 格式线&) const = default;
};

struct 格式文字 {
  qint64 ID = 0;
  QString 内容;
  double L = 0, T = 0;
  QString 字体 = QStringLiteral("宋体");
  double 字号 = 9;
  bool 粗体 = false;
  bool operator==(const 格式文字&) const = default;
};

struct 格式内容 {
  qint64 ID = 0;
  QString 内容;  // a name of 字段名称()
  double L = 0, T = 0, W = 30;
  int 行 = 1;  // the receipt line of a line field
  QString 字体 = QStringLiteral("宋体");
  double 字号 = 9;
  bool 粗体 = false;
  bool operator==(const 格式内容&) const = default;
};

struct 票据格式 {
  qint64 ID = 0;  // 0: a new format
  QString 部门编号, 格式名称;
  double 高 = 290, 宽 = 210;
  QString 编号字;
  bool 票据管理 = false;
  int 份数 = 0;
  std::vector<格式线> 线;
  std::vector<格式文字> 文字;
  std::vector<格式内容> 内容;
};

// The data-field names in the order the designer offers them: the eight
// line fields first, then the eleven receipt fields.
const QStringList& 字段名称();
bool 是行字段(const QString& 内容);

// The formats of a department (header only), in stored order.
std::vector<票据格式> 部门格式列表(const Database& db, const QString& 部门编号);

// A whole format by name within `部门编号` (an empty department is a
// department too: it finds no other department's format). nullopt when
// there is none.
std::optional<票据格式> 读取格式(const Database& db, const QString& 格式名称, const QString& 部门编号);
// A whole format by name alone: the first of that name in any department,
// `优先部门`'s own ahead of the others. nullopt when there is none.
std::optional<票据格式> 读取格式按名称(const Database& db, const QString& 格式名称, const QString& 优先部门);
// A whole format by its key.
std::optional<票据格式> 读取格式(const Database& db, qint64 ID);

// What the designer asks of a save before it touches the database; empty
// when the format may be saved. `已刷新` says that the format on screen is
// the one picked (a save before loading it would write over it).
QString 格式保存检查(const 票据格式& f, bool 份数为空, bool 已刷新);

struct 格式保存结果 {
  bool 成功 = false;
  QString 消息;  // why not, for the user
  qint64 ID = 0;
  bool 连接中断 = false;  // the connection no longer answered
};

// Saves the header (a new format is inserted under its name, refused when the
// department has one of that name), every element (stored ones updated, new
// ones inserted and given their keys), and deletes the stored elements the
// user removed, all in one transaction: a failure leaves the database as it
// was and says why.
struct 已删除元素 {
  std::vector<qint64> 线, 文字, 内容;
};
格式保存结果 保存格式(const Database& db, 票据格式& f, const 已删除元素& 删除 = {});

// Deletes one stored text (`文字`) or data field of a format at once, without
// waiting for the format's save. Throws DbError.
void 删除格式元素(const Database& db, bool 文字, qint64 ID);
// A stored line of a format, deleted at once (not waiting for the save).
void 删除格式线(const Database& db, qint64 ID);

}  // namespace receipts
