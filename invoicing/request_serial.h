// The record of every tax-control issue request (发票请求流水号): the serial
// is numbered per department and taken inside the saving transaction; the
// unique index on the serial text refuses a number another workstation took
// first, and the save then runs again.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "toolkit/money/money.h"

class Database;

namespace invoicing {

// The serial text: department, four-digit year, eight-digit number (more
// digits when the number needs them).
QString 请求流水号文本(const QString& 部门代号, int 年度, qint64 流水号);

struct 流水号结果 {
  QString 流水号;  // empty after an error
  int 错误代码 = 0;
  QString 错误描述;
};
// Takes the department's next serial number (counted across years and
// types), skips texts already stored, and adds the request's row.
流水号结果 生成发票请求流水号(const Database& db, const QString& 部门代号, const QString& 类型代码, const QDate& 今天);

// Removes the row of a request whose issue failed.
void 删除发票请求(const Database& db, const QString& 流水号);

// What an issued invoice records in its request row and the title library.
struct 开具记录 {
  QDateTime 请求日期;
  QString 入库单编号, 发票代码, 发票号码, 开票类型, 原发票代码, 原发票号码;
  bool 红字 = false;
  std::array<QString, 4> 购方{};  // name, tax number, address and phone, bank and account
  Money 合计金额, 合计税额;
};
// Completes the request row and adds the buyer to 发票抬头库 when no title
// carries its tax number, in one transaction. Throws DbError. Returns the
// number of request rows completed (0 when the row is gone).
int 记录发票开具(const Database& db, const QString& 流水号, const 开具记录& r);

// Stamps a voided invoice: the request row and the receipt row of the book
// and number, in one transaction. Throws DbError.
void 记录发票作废(const Database& db, const QString& 流水号, const QString& 入库单编号, const QString& 票据编号,
                  const QString& 作废人, const QDateTime& 时间);

inline const QString k作废原因 = QStringLiteral("纸质发票打印作废");

}  // namespace invoicing
