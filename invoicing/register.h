// The invoice register of a department: the receipt books it may use, the
// numbers of a book with the state of each number, and where a number lies.
// Plain functions over the database so the window and the tests share them.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace invoicing {

// One book entry of the register.
struct 票据簿信息 {
  int 序号 = 0;        // position in the department's list, from 1
  QString 票据类型;    // type name (a custom format's name)
  QString 类别;        // category; "自定义" for custom formats
  bool 定额 = false;   // fixed-value book
  bool 税控 = false;   // issued through the tax-control client
  Money 面值;          // face value; 0 for custom formats
  QString 入库单编号;  // book number; "PC小票" / "全电发票" for the virtual books
};

// Text of a book item: 入库单编号 + "【" + 票据类型 + "】".
QString 票据簿条目文本(const 票据簿信息& e);
// The book number of an item text (before the first "【").
QString 条目票据簿编号(const QString& itemText);
// The number of a number item text (before the first blank).
QString 条目票据编号(const QString& itemText);

// Every book entry the department may use, in loading order: issued or
// shared books, its custom formats without books, then the PC receipt and
// e-invoice virtual books. 序号 runs from 1.
std::vector<票据簿信息> 读取票据簿(const Database& db, const QString& 部门编号);

// The columns of a receipt row that decide its state.
struct 票据状态字段 {
  std::optional<QString> 收款凭证编号;
  bool 已核销 = false;  // 核销日期 set
  bool 已作废 = false;  // 作废日期 set
  bool 已开票 = false;  // 开票日期 set
  bool 已收款 = false;  // 收款日期 set
  bool 已换票 = false;  // 内换日期 set
};
// The state of a number as the register shows it.
QString 票据号状态(const 票据状态字段& f);

// Groups of books.
constexpr int k每组票据簿数 = 500;
int 票据簿组数(int 条目数, int 每组 = k每组票据簿数);
// "第 002 组 共 003 组".
QString 票据簿组标题(int 组号, int 组数);
// The group that holds the entry at 1-based position p.
int 所在组(int p, int 每组 = k每组票据簿数);

// The face-value caption for a chosen book item.
QString 面值文本(const 票据簿信息& e, const QString& itemText);

// Items of the number list of a book: 票据编号 + " (" + state + ")", in
// number order; only issued numbers when 只显示已使用 is set.
QStringList 读取票据号列表(const Database& db, const QString& 入库单编号, const QString& 部门编号, bool 只显示已使用);

// Books of the department's receipts carrying the number, in the order the
// database gives them.
QStringList 定位票据簿(const Database& db, const QString& 部门编号, const QString& 票据编号);

}  // namespace invoicing
