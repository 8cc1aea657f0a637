// The overdue-receivable reminder: per charge item a cut-off month from the
// settings file 应收帐款提醒设置.INI (a boundary day and two month offsets),
// and the open receivable rows billed before it, per office, contract and
// item, with the rows behind one list line.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports {

struct 欠费提醒项目 {
  QString 提醒项目名;
  int 分界日 = 0;
  int 未过月数 = 0;
  int 已过月数 = 0;
};

struct 提醒设置文件 {
  std::vector<欠费提醒项目> 项目;
  // A record that cannot be read ends the reading: the records before it
  // are kept and this names the error (number and description), as a
  // loading error shows it.
  int 错误号 = 0;
  QString 错误描述;
};

// The settings file's path in the data folder.
QString 提醒设置文件路径();

// Reads the records: a sequence of fields separated by commas or line breaks
// (blank lines and a line break right after a comma separate nothing more),
// every four fields one record (item name, boundary day, months while the day
// has not passed, months once it has). The name may be in double quotes; the
// numbers are 16-bit whole numbers. The reading stops at the first record
// that is not so: a number field that is no whole number (13 类型不匹配), one
// beyond 16 bits (6 溢出), or a last record short of fields (62 输入超出文件尾).
提醒设置文件 解析提醒设置(const QString& text);

// The item's cut-off month "YYYYMM" on `today`: today moved by 未过月数 while
// the day of the month is at most 分界日, else by 已过月数 (a day beyond the
// target month's end becomes its last day).
QString 截止年月(const 欠费提醒项目& item, const QDate& today);

// The first record of that name (compared exactly), or nullptr.
const 欠费提醒项目* 查找提醒项目(const std::vector<欠费提醒项目>& items, const QString& name);

struct 欠费条件项 {
  QString 代号;
  QString 截止年月;  // rows billed before this month are overdue
};

struct 欠费提醒行 {
  QString 管理处代号, 区域名称, 合同编号, 客户名称, 座落, 收费项目;
  QStringList 项目代号;  // the items of that name the line sums, by code
  QString 最小年月, 最大年月;
  Money 欠费金额;  // two decimals, as shown
  bool 无金额 = false;  // every row's amount empty: the line shows no amount
};

// The unpaid rows (not collected, settled or adjusted: billing's unpaid rule,
// so a row on a pre-issued receipt not yet paid is overdue too) of the given items billed
// before their cut-off months, of contracts with a unit in the buildings;
// one line per office, contract and item name (two items of one name share
// a line), ordered by office, contract, customer and item name.
std::vector<欠费提醒行> 查询欠费提醒(const Database& db, const QStringList& 楼宇, const std::vector<欠费条件项>& 条件);

struct 欠费明细 {
  QString 合同编号, 客户名称, 收费项目, 年月;
  Money 金额;
  bool 无金额 = false;  // the row's amount is empty: shown empty, counted as 0
};

// The rows behind one list line: the same contract and the items of the
// line's name, billed within the line's months, whether paid or not.
std::vector<欠费明细> 查询欠费明细(const Database& db, const 欠费提醒行& line);

}  // namespace reports
