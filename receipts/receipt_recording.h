// Numbering and recording the receipts of the custom receipt printer: the
// books a department may print on and their free numbers, the receipt row
// and its lines written in one transaction, and the voids.
#pragma once

#include <functional>

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "receipts/receipt_page.h"
#include "toolkit/db/database.h"

namespace receipts {

struct 簿项 {
  QString 文本;  // "入库单编号 suffix", or the book alone without a suffix
  QString 入库单编号;
};
struct 号项 {
  QString 票据编号;
  qint64 ID = 0;
};

// The books of the filter's receipt type (its first word; the second word is
// shown behind each book): the department's own issued books in book order,
// then, for each department sharing its books with it, that department's
// books of types that print 摘要, 项目, 单价 and 数量. Written-off and
// returned books are never offered.
std::vector<簿项> 打印票据簿(const Database& db, const QString& 部门编号, const QString& 过滤);
// The free numbers of a book (neither issued nor voided), in number order.
std::vector<号项> 打印票据号(const Database& db, const QString& 入库单编号);

// The eight-digit number of a serial ("00000042"); wider serials keep all
// their digits.
QString 自编号文本(qint64 serial);

// One receipt to record.
struct 票据记录 {
  bool 自编号 = true;
  QString 编号字;   // self-numbering: the book the receipt is filed under
  qint64 票据ID = 0;  // book mode: the chosen number's row
  // Book mode: the chosen row when this window recorded a receipt on it
  // before its paper was reported spoilt (0: none); it is filled again.
  qint64 已记录ID = 0;
  QString 部门编号, 当前姓名;
  票据头信息 头;
  // The receipt-field boxes the row takes its payer, address and remark from
  // (nullopt: the format has no such box).
  std::optional<QString> 付款人框, 地址框, 备注框;
  std::vector<开票数据信息> 行;
};

enum class 记录状态 { 已记录, 票据号已用, 数据库错误 };
struct 记录结果 {
  记录状态 状态 = 记录状态::已记录;
  QString 入库单编号, 票据编号;
  qint64 ID = 0;
  QString 消息;  // for the user when not recorded
};

// Records the receipt and its lines in one transaction. Self-numbering takes
// the next serial under the 编号字 inside the transaction (numbers already
// filed under it are skipped); a book number is taken only while it is still
// free, or is the one this print recorded already, and not voided. Nothing
// is written when it fails.
记录结果 记录票据(const Database& db, const 票据记录& r);

enum class 作废状态 { 已作废, 未找到, 数据库错误, 无法连接 };
struct 作废结果 {
  作废状态 状态 = 作废状态::已作废;
  QString 消息;
  QString 说明;  // a database error's own description
};
// Voids a book number from the book panel: 作废日期 now, 作废原因 "打印错误",
// 作废人 the user code. A number already voided is not voided again; with
// `仅空白` an issued one is not voided either. With `重新连接`, a try that
// fails while the connection no longer answers re-opens it that way and
// tries again, three tries in all; when the last fails as well the result is
// 无法连接 and the number stays as it was.
作废结果 作废票据号(const Database& db, qint64 ID, const QString& 工号, const QDateTime& 现在, bool 仅空白 = false,
                   const std::function<void()>& 重新连接 = {});
// Voids a self-numbered receipt given up after a failed print: 作废日期
// today, 作废原因 "打印失败", 作废人 the user name.
作废结果 作废自编号票据(const Database& db, const QString& 编号字, const QString& 票据编号, const QString& 姓名,
                       const QDate& 今天);


}  // namespace receipts
