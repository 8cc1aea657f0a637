// Drawing payment notices: the layout of the chosen format (rows of the
// database, else the format's files), the data set of one notice, the
// renderer PrintSource that draws a notice on any Canvas in millimetres, the
// Codabar barcode, the printing of a range of notices and the detail list
// of a notice. The notice window (payment_notice_window.h) calls these.
//
// Amounts, readings, prices and consumption are exact decimals (Money, four
// decimals) from the database to the page; no value passes through binary
// floating point.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

#include "notices/notice_layout.h"
#include "notices/payment_notices.h"
#include "toolkit/money/money.h"
#include "toolkit/clock/clock.h"

class Canvas;
class Database;

namespace notices {

// ---- the layout ----------------------------------------------------------------

struct 通知单版面 {
  double 纸宽 = 0, 纸长 = 0;  // mm
  std::vector<通知单元素信息> 元素;
};

// A step of loading a layout that failed, with the description the window
// shows: the values of a file that end inside an element ("输入超出文件尾"),
// a number that is none ("类型不匹配"), a required column left empty ("无效使用
// Null"), a file that cannot be written ("路径/文件访问错误").
class 版面载入错误 : public std::runtime_error {
 public:
  explicit 版面载入错误(const QString& description)
      : std::runtime_error(description.toStdString()), description_(description) {}
  const QString& description() const { return description_; }

 private:
  QString description_;
};

// The layout of a format kept in the database: false when 通知单类型 has no
// row for it (nothing changed); else 纸宽 and 纸长 from the row (empty: 0)
// and the elements the rows of 通知单类型设置 by kind, none when it has no rows.
// An element row without sFieldName, iIndex, iYesNo or a coordinate throws
// 版面载入错误 with the rows before it loaded.
bool 读取数据库格式(const Database& db, const QString& format, 通知单版面& layout);
// Appends the elements of a layout file (<format>Print.INI), read as one
// stream of values, ten an element: a comma or a line end ends a value,
// blanks around it are dropped, a text in double quotes is taken whole, an
// empty number reads as 0; an empty line is one empty value. Values that end
// inside an element, or a number that is none, throw 版面载入错误 with the
// elements before it appended.
void 读取布局文件值(const QString& path, std::vector<通知单元素信息>& elements);
// The same of a file's text.
void 读取布局文本值(const QString& text, std::vector<通知单元素信息>& elements);
// The first two values of a paper file (<format>.INI) as 纸宽 and 纸长, each
// set as it is read; a missing or non-numeric value throws 版面载入错误.
void 读取纸张文件(const QString& path, 通知单版面& layout);

// The display names of a display-name format (List1 entries) and the codes of
// its items marked for detail display, by code length and code.
QStringList 读取格式显示名称(const Database& db, const QString& format);
QStringList 读取显示明细项目(const Database& db, const QString& format);
// The entries "code name" of an item-by-item format.
QStringList 读取格式项目条目(const Database& db, const QString& format);

// ---- the data set of one notice ---------------------------------------------

// One display name at one unit price (or one display name, whatever its
// prices, for the windows that sum by name alone).
struct 通知单项目信息 {
  QString 项目应收年月;  // "YYYYMM", "YYYYMM-YYYYMM", or "-" without months
  QString 显示名称;
  Money ZJ_JE;
  QString 日期范围;  // "从<first start>至<last end>止", a part without date left out
  Money 单价;
  Money 实耗数;
};

// One receivable row of the notice (item-by-item formats).
struct 通知单应收信息 {
  QString ZJ_LX;
  Money 上次抄见数, 本次抄见数, 实耗数, 单价, ZJ_JE;
  QString 日期范围, 费用说明, 倍率, 固定补贴金额, 附加费率, 附加费, 分摊金额, 表具种类, 表具编号, 车位编号, 车库编号,
      牌照号, 停车证编号, ZJ_CNY, 帐期;
};

// One detail row (display-name formats, items marked for detail display).
struct 通知单明细信息 {
  QString ZJ_LX, XM, ZJ_CNY;
  Money ZJ_JE;
  QString 日期范围, 表具种类, 表具编号;
  Money 上次抄见数, 本次抄见数, 实耗数, 单价;
  QString 倍率, 固定补贴金额, 附加费率, 附加费, 分摊金额, 备注, 费用说明, 车位编号, 车库编号, 牌照号, 停车证编号, 帐期;
};

struct 通知单数据 {
  std::vector<通知单项目信息> 项目;
  std::vector<通知单应收信息> 应收;
  std::vector<通知单明细信息> 明细;
  bool 明细标志 = false;
  QString 合计文本;  // the sum of ZJ_JE as "0.00", "0" when no row has an amount
};

// The data of notice `ID`. Display-name formats read the groups and the
// detail rows of `显示明细项目` codes, item-by-item formats every row (one
// blank record when there is none). A display-name group is one display name
// at one unit price, or with `分单价` false one display name whatever its
// prices (单价 and 实耗数 of the group are then 0). No `显示明细项目` gives
// no detail rows, or with `无明细项目取全部` every row of a known item. A
// period of a grouped row that is not "从<date>至<date>止" fails the read
// (std::runtime_error), as does a database failure (DbError).
struct 通知单读取方式 {
  bool 分单价 = true;
  bool 无明细项目取全部 = false;
  // A group's period is the two dates joined by "至" alone (false: "从" date
  // "至" date "止").
  bool 期间只用至 = false;
  // A row without an item code keeps the empty code (false: "0").
  bool 空代号留空 = false;
  // A display-name notice without rows gives one empty group (false: none).
  bool 无行留空组 = false;
};
通知单数据 读取通知单数据(const Database& db, qint64 ID, bool 按显示名, const QStringList& 显示明细项目,
                          const 通知单读取方式& how = {});

// ---- number forms -----------------------------------------------------------

// The general numeric form: no trailing zeros, no zero before the point of a
// value between -1 and 1, a leading blank in place of a plus sign (" 35.5",
// " .5", "-2").
QString 通用数字(const Money& v);
// A meter reading or consumption as the notice keeps it: a single-precision
// number, so at most seven significant digits (12345.6789 is 12345.68).
Money 单精度(const Money& v);
// A stored value as text: a number in its shortest decimal form, a text as
// stored.
QString 数值文本(const QVariant& v);
// A text formatted with two decimals when it holds a number, else unchanged.
QString 两位小数文本(const QString& text);

// ---- drawing ------------------------------------------------------------------

// Everything PrintSource draws from, besides the canvas.
struct 通知单绘制内容 {
  const std::vector<通知单元素信息>* 元素 = nullptr;
  bool 按显示名 = false;
  QStringList List1;  // the format's item entries
  const 通知单行信息* 列表记录 = nullptr;  // the listed notice; null: header fields draw empty
  QString 通知单号码;  // the notice's ID for the barcode
  QDate 付款日期;
  QDate 今天 = Clock::today();
  QString 区域名称, 办公地点, 联系电话, 收款单位, 收款银行, 收款账号;
  const 通知单数据* 数据 = nullptr;
  QString 图片目录;  // a relative picture path is read from here
  bool 画明细项目 = true;  // false: detail-line fields (kind 10) draw nothing
  // The data's display-name groups are split by unit price: the columns
  // 显示单价 and 显示实耗数 exist; false: they draw nothing.
  bool 汇总分单价 = true;
  // Detail lines of an item whose name holds "物业" draw "--" for 实耗数,
  // 单价, 倍率 and 固定补贴金额; false: their values as on every other line.
  bool 物业明细横线 = true;
  // The number columns of item-code formats (单价, 上月抄见数, 本月抄见数,
  // 本月应收) in general number form after a blank, 0 included, and
  // 固定补贴金额 as its text; false: 单价 with two decimals, a reading or
  // amount of 0 as "--", 固定补贴金额 with two decimals.
  bool 项目数值原样 = false;
  // An element that fails to draw (a font size the surface refuses, say)
  // ends the drawing and the failure reaches the caller; false: the element
  // is named in 未画出 and the rest of the notice is drawn.
  bool 错误中止 = false;
};

struct 绘制结果 {
  QStringList 未画出;  // what could not be drawn, one line each
};

// Draws one notice at scale divisor BL (1 full size, 2 half size).
绘制结果 PrintSource(Canvas& Source, int BL, const 通知单绘制内容& c);

// Draws the digits of `BarCode` (and its A and B) as Codabar between the
// start A and the stop B, each bar a filled box 7 mm high whose bottom
// stands on Y + 7; X, Y at full size, divided by BL. Characters other than
// 0-9, A and B take no room. The caller's text is left as it was.
void BarPrint(Canvas& Source, int BL, const QString& BarCode, double X, double Y);
// Width of the code of n digits at BL 1: 9.4452 + n × 4.1225 mm.

// ---- printing a range ---------------------------------------------------------

struct 打印结果 {
  bool 完成 = false;
  int 已打印 = 0;
  QString 问题;        // why the job was withdrawn
  QStringList 未画出;  // "第n张：…" for what was not drawn
};
// Prints notices `from` to `to` (1-based rows) one a page on `printer`: for
// each, `prepare(row)` reads its data and returns what to draw (it throws
// when the data cannot be read); the printer is set to millimetres and line
// width `线宽` (0: the pen stays as the printer has it). A failure withdraws
// the whole job (nothing is printed).
打印结果 打印通知单(Canvas& printer, int from, int to, const std::function<通知单绘制内容(int row)>& prepare,
                    int 线宽 = 4);

// ---- the detail list ----------------------------------------------------------

// The footer of a format's printed detail list: <format>明细清单尾部.INI of
// `folder`. Read line by line, a line break between lines, lines read while
// the text is still empty replacing it (so leading empty lines are lost);
// "" when the file is missing. Saved as the text followed by one CR LF.
QString 明细尾部文件(const QString& folder, const QString& format);
QString 读取明细尾部(const QString& path);
bool 保存明细尾部(const QString& path, const QString& text);

inline const QString k租赁明细表头 = QStringLiteral(
    "<序 |<费用名称    |<表号    |>上月读数    |>本月读数    |<抄表日期    |>倍率  |>当月用量    |>单价    |>自用金额    "
    "|>基本电费    |>用电比例    |>变耗电费    |>合计      ");
inline const QString k停车明细表头 = QStringLiteral("<序 |<费用名称    |>单价    |<应收年月    |>合计    ");

struct 明细清单 {
  std::vector<QStringList> 行;  // without the running number; rental 13, parking 4 cells
  bool 有合计 = false;
  QString 合计;  // "#0.00"
};
// The receivable rows of notice `ID` with readings, own-use amounts, shares
// of master-meter differences and a total, of the items `keys` (display
// names or codes) when `keys` is not empty, ordered by month and item. With
// `联车位` each row is read with its parking registration and garage joined
// (false: with its charge item only, so a garage kept twice lists no row
// twice).
明细清单 读取明细清单(const Database& db, qint64 ID, bool 租赁, bool 按显示名, const QStringList& keys,
                      bool 联车位 = true);

}  // namespace notices
