// Receipts the front desk completes without a collection of receivable
// rows: a run of fixed-value receipts of a book written off to a payer for
// one charge item, and the receipt book that holds a typed number.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "collection/front_desk.h"
#include "collection/posting.h"

class Database;

namespace collection {

// The receipts of a fixed-value book not yet issued (no 开票日期), by
// number; item data is the 票据 row's ID. *单价 gets the 金额 of the last
// one as read ("0" when it is empty or there is none).
std::vector<列表项> 定额票据号(const Database& db, const QString& 入库单编号, QString* 单价);

// The count typed into "张数": a whole number at the start of the text (an
// empty or non-numeric text counts 0). A negative or fractional count gives
// nullopt: it is refused like a count of 0.
std::optional<int> 核销张数(const QString& text);

struct 定额销账请求 {
  QString 部门编号;  // 开票部门编号 and month closing
  QString 管理处;    // written only when not empty
  QString 入库单编号;
  qint64 面值 = 0;
  QString 张数;  // as typed
  std::vector<列表项> 票据;  // the book's free numbers as listed (item data: 票据.ID)
  std::optional<收费项目税控信息> 项目;  // none: no item (or a category) chosen
  QDate 收款日期, 开票日期;
  QString 付款人, 摘要, 开票人, 收款人, 收款方式;
  付款人种类 付款人链接 = 付款人种类::无;
  QString 付款人ID;
};

enum class 定额销账状态 { 已销账, 张数无效, 票据不够, 未选项目, 已封帐, 票据已使用, 数据库错误 };

struct 定额销账结果 {
  定额销账状态 状态 = 定额销账状态::已销账;
  QString 消息;  // empty when written
  int 张数 = 0;
};

// The checks that need no question to the cashier, in the window's order:
// count, receipts left, item. 已销账 when they pass.
定额销账结果 定额销账检查(const 定额销账请求& r);

// Writes off the first N listed receipts (N from 张数) in one transaction:
// each 票据 row is taken only while it is still free (no 开票日期) and gets
// the payer, dates, staff, method, face value and tax; each gets one line in
// 票据开票数据. A receipt taken meanwhile, a closed month or a database error
// leaves everything as it was.
定额销账结果 定额票据销账(const Database& db, const 定额销账请求& r);

// Where a typed receipt number lies among the books offered for a receipt
// type (in list order): the first offered book where the number is free
// (no 开票日期, no 作废日期); else the first offered book holding it issued or
// voided (可用 false); nullopt when no offered book of that type holds it.
struct 票据位置 {
  QString 入库单编号;
  bool 可用 = false;
};
std::optional<票据位置> 定位票据(const Database& db, const QString& 票据编号, const QString& 票据类型代号,
                                 const QStringList& 可选票据簿);

}  // namespace collection
