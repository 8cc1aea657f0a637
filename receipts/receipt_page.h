// A receipt as it will be printed: a format turned into a page of boxes in
// millimetres, filled with one receipt's values, and drawn on a Canvas. The
// preview shows the same page and the user may edit its boxes; what the page
// holds is what is printed.
#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "receipts/receipt_format.h"
#include "toolkit/money/money.h"
#include "toolkit/print/canvas.h"

namespace receipts {

// The box families of a page: one per line field, and 票据字段 for the
// receipt fields (tagged with their name).
enum class 字段族 { 项目, 摘要, 计量单位, 数量, 单价, 金额, 税额, 税率, 票据字段 };
字段族 字段族Of(const QString& 内容);

struct 页面框 {
  字段族 族 = 字段族::票据字段;
  QString 标签;  // the receipt line ("3") of a line field, the field name otherwise
  double L = 0, T = 0, W = 0, H = 0;
  CanvasFont 字体;
  QString 文本;
  bool 右对齐 = false;
};

struct 页面文字 {
  QString 内容;
  double L = 0, T = 0;
  CanvasFont 字体;
};

struct 票据页 {
  double 宽 = 0, 高 = 0;
  std::vector<格式线> 线;
  std::vector<页面文字> 文字;
  std::vector<页面框> 框;
};

// The height of a field box: its name measured in its font, in twips,
// divided by 48.6.
double 字段框高(const CanvasFont& font, const QString& 内容);

// The page of a format: one line per format line, one text per fixed text and
// one empty box per data field, in stored order.
票据页 生成票据页(const 票据格式& f);

// The text of every receipt-field box tagged `name`; false when there is none.
bool 写票据字段(票据页& page, const QString& name, const QString& text, bool rightAligned = false);
// The text of the first receipt-field box tagged `name`, nullopt when none.
std::optional<QString> 票据字段文本(const 票据页& page, const QString& name);

// One receipt line as the printer records it.
struct 开票数据信息 {
  QString 项目, 摘要, 单位;
  Money 数量, 单价, 金额, 税率, 税额;  // 税率 a fraction: 0.09
  QString 科目代号, 应税科目, 收费项目代号;
  int 非日常 = 0;  // 1: not built from receivables
};

// The receipt header the print flow writes into 票据.
struct 票据头信息 {
  Money 金额;
  QString 收款方式;
  QDate 开票日期, 收款日期;
  bool 预开 = false;
  Money 税额;
  QString 地址;
  // The payer link, at most one set: 合同编号 (a contract), ZH_ID (a
  // household), DJ_ID (a parking registration) or CW_ID (a parking space).
  QString 合同编号, ZH_ID, DJ_ID, CW_ID;
};

// What the front desk hands to the printer, read from its controls.
// Which window the receipt comes from: the large-owner collection and the
// receipt exchange fill a few boxes their own way.
enum class 票据来源 { 前台收款, 大业主收款, 内换票处理 };

struct 前台收款数据 {
  票据来源 来源 = 票据来源::前台收款;
  QString 票据类型;  // the text chosen in the receipt-type list
  QString 收款方式;
  QDate 收款日期;
  std::optional<QDate> 开票日期;  // the caller's invoice date, where it has one; else the collection date
  bool 预开 = false;
  QString 税额合计;
  // The line grid: cells 0..11 of each row, and whether the row was built
  // from ticked receivables.
  struct 行 {
    QStringList 单元;
    bool 日常 = false;
  };
  std::vector<行> 行;
  QString 付款人, 地址, 备注, 户名;
  QString 合同编号, ZH_ID, DJ_ID, CW_ID;
  QString 开票人;  // the logged-in user's name
};

// The layout name in a receipt-type text: the text itself without a blank,
// else its second blank-separated word.
QString 格式名称Of(const QString& 票据类型);

// The money text of a receipt line box: no separators, no trailing zeros.
QString 数值文本(const Money& m);

struct 装载结果 {
  票据头信息 头;
  std::vector<开票数据信息> 行;
  bool 行数不足 = false;  // a line the format has no 项目 box for
};
inline const QString k行数不足 =
    QStringLiteral("您所选择的自定义票据格式的行数少于应打票据的行数，请重新选择自定义票据格式");
inline const QString k未找到格式 = QStringLiteral("没有找到自定义票据格式设置");
inline const QString k编号占位 = QStringLiteral("<打印完成后自动生成>");
inline const QString k内换编号占位 = QStringLiteral("<打印时自动生成>");

// Fills a page from the front desk: the lines (up to the first line the
// format has no 项目 box for) and the receipt fields.
装载结果 装载前台收款数据(票据页& page, const 前台收款数据& data);

// Draws the page on the canvas in millimetres and ends the document: lines,
// fixed texts, receipt fields, then the line families; amounts, quantities,
// prices, rates and taxes right-aligned in their boxes; a summary wider than
// its box broken into at most four lines.
void 打印票据页(Canvas& canvas, const 票据页& page);

}  // namespace receipts
