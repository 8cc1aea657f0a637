// The receipt under one number of the register, and which operations its
// state allows.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace invoicing {

struct 票据明细行 {
  qint64 ID = 0;
  QString 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目;  // as shown
};

struct 票据明细 {
  qint64 ID = 0;
  QString 付款人, 开票日期, 开票人, 金额, 税号, 地址, 账号, 备注, 税额;  // as shown
  QDate 收款日期;
  std::optional<QString> 收款人, 收款方式, 作废原因, PDFURL;
  QString 作废日期, 作废人;
  bool 无需打印票据 = false;
  std::vector<票据明细行> 行;
};

// The receipt with its lines; nothing when it has no line (a number never
// issued counts as not found).
std::optional<票据明细> 读取票据明细(const Database& db, const QString& 入库单编号, const QString& 票据编号);

// Lines a summary of width w takes in a column of width c (both in twips):
// whole columns, one more, and one more again for a part column.
int 摘要行数(int w, int c);

// Whether the receipt is an e-invoice recorded as a manual write-off.
bool 是否人工销账(const Database& db, const QString& 入库单编号, const QString& 票据编号);

// What the buttons of the register show for a number.
struct 按钮状态 {
  bool 作废可见 = true, 作废可用 = false;          // Command1 票据作废
  bool 收款确认可用 = false;                        // Command2 预开发票收款确认
  bool 重开可见 = false, 重开可用 = false;          // Command3 票据重开
  bool 更改方式可见 = false;                        // Command6 更改收款方式
  bool 查看PDF可用 = false;                         // Command14
};
struct 按钮条件 {
  QString 票据簿文本;      // the book item
  QString 票据号文本;      // the number item with its state
  bool 找到 = false;       // a receipt with lines was found
  bool 无需打印票据 = false;
  bool 人工销账 = false;
};
按钮状态 按钮规则(const 按钮条件& c);

// The download address of an e-invoice: PDFURL, else SPURL; nothing when
// neither holds a text. Throws when the receipt does not exist.
std::optional<QString> 发票下载地址(const Database& db, const QString& 入库单编号, const QString& 票据编号);

}  // namespace invoicing
