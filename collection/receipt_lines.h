// The arithmetic and texts of receipt lines that do not need the window:
// reading the number a cashier typed into a cell, the months a line covers
// written as ranges, a long summary broken into printed lines, the amounts
// of a typed quantity and price, and the tax of one fixed-value receipt.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "toolkit/money/money.h"

namespace collection {

// The number a text begins with: blanks anywhere are ignored, then an
// optional sign, digits and one point; 0 when the text begins with anything
// else ("12元" reads 12, "元12" reads 0). Beyond four decimals the value is
// rounded; a number too large for Money reads 0.
Money 前导数值(const QString& text);

// "YYYYMM" with a real month (202313 and 202300 are no months).
bool 是年月(const QString& text);

// How a run of months is written: the front desk passes over a repeated
// month and writes a one-month run as the month alone; the receipt printer
// ends a run on a repeated month and always writes "first-last".
enum class 年月写法 { 前台, 打印 };

// The piece for the run of months that begins at `i`; moves `i` to the run's
// last element. An element that is no month is its own piece.
QString 年月简化处理(int& i, const QStringList& months, 年月写法 how);

// The months joined by "," written compactly: runs of consecutive months as
// "first-last", pieces joined by "," in the order given (not sorted).
QString 年月摘要(const QStringList& months, 年月写法 how = 年月写法::前台);

// The summary of one front-desk line from the months of its ticked rows:
// empty for none, the month itself for one, else the compact form.
QString 行摘要(const QStringList& months);

// A receipt line's summary broken into lines no wider than `boxWidth` (as
// measured by `width`): a summary of several elements is first collapsed the
// printer's way; each line takes at least one character.
QStringList 规格型号处理(const QString& summary, int boxWidth, const std::function<int(const QString&)>& width);

// A line's amounts from its quantity, unit price (tax included) and rate as a
// fraction: 金额 = q × p; the tax held in it; the net unit price to ten
// decimals and the net amount.
struct 行金额 {
  Money 金额, 税额, 不含税金额;
  QString 不含税单价;
};
行金额 计算行金额(const Money& 数量, const Money& 单价, const Money& 税率);
// A free line's amounts as the cashier's quantity and price give them: 金额 =
// q × p to fen; the net unit price p ÷ (1 + r) to ten decimals; the tax and
// the net amount from that net price, q × net price × r and q × net price,
// each to fen.
行金额 净价行金额(const Money& 数量, const Money& 单价, const Money& 税率);

// The receipt type a workstation preselects, from the first item of the
// first line of its ZPDYPJLX.INI (UTF-8 or GBK): after the blanks that lead
// it, the text up to the first comma or the line's end, or a text in double
// quotes without them. nullopt when the file does not exist; an empty text
// when it holds no item.
std::optional<QString> 预选票据类型(const QString& path);

// The tax of one fixed-value receipt of face value `面值` at a rate in percent
// (6 for 6 %): the rate as a fraction to four decimals, then
// 面值 × f / (1 + f) to fen.
Money 定额票税额计算(const Money& 百分比税率, qint64 面值);

}  // namespace collection
