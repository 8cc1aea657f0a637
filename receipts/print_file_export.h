// The batch receipt print file: receipts written into a copy of a template
// workbook that an outside receipt-printing program prints from, and the
// receipt numbers that print went onto recorded afterwards.
//
// The print file is an .xlsx copy of the template whose sheet "GDDSFP" holds
// one row per receipt line from row 2 (row 1 and the other sheets of the
// template are kept): columns A to J the receipt (on its first line's row),
// K to M the line.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/session.h"
#include "receipts/receipt_recording.h"

class Database;

namespace receipts {

using ::批量票据信息;

struct 明细行 {
  QString 开票项目说明, 金额, 备注;
  bool 空() const { return 开票项目说明.isEmpty() && 金额.isEmpty() && 备注.isEmpty(); }
};

// The lines of 明细数据 (at most `最多` of them); `不完整` is set when a line
// has fewer than three values.
std::vector<明细行> 明细行列表(const QString& 明细数据, int 最多 = 5);

// The eight lines of 票据模板文件.ini: the template, the export folder and
// the page's defaults.
struct 票据模板设置 {
  QString 模板文件, 导出文件夹, 开票项目, 发票种类, 收款方名称, 收款方证件号码, 主管税务机关, 付款方证件类型;
};
// Whole lines, in order; missing lines stay empty.
票据模板设置 读取票据模板设置(const QString& path);
bool 保存票据模板设置(const QString& path, const 票据模板设置& s, QString* error = nullptr);

// The single receipt of the invoice page.
struct 单张票据 {
  QString 开票项目, 发票种类;
  bool 单位 = true;
  QString 付款方手机号码, 付款方名称, 付款方证件类型, 付款方证件号码, 合计金额, 附注;
  std::array<明细行, 5> 行;
};

// The completeness checks: the first problem's message, or an empty text.
QString 单张检查(const 单张票据& r);
// A detail row of the batch grid: its receipt's sequence number (column 0)
// and columns 2 to 4.
struct 批量明细格 {
  QString 序号;
  明细行 行;
};
// The batch check reads the records, then the grid's detail rows.
QString 批量检查(const QString& 开票项目, const QString& 发票种类, const std::vector<批量票据信息>& batch,
                 const std::vector<批量明细格>& 网格);

// A receipt as it goes into the print file.
struct 打印票据 {
  int 序号 = 1;
  std::array<QString, 9> 栏;  // columns B to J
  std::vector<明细行> 行;     // the lines written, in order
  bool 号码为文本 = false;    // E and H in the text format "@"
};
打印票据 单张打印票据(const 单张票据& r);
std::vector<打印票据> 批量打印票据(const QString& 发票种类, const std::vector<批量票据信息>& batch);
// The batch as its grid shows it: a grid row whose sequence number differs
// from the row before starts that receipt of the batch (its columns B to J
// from the record), and a row with 开票项目说明 and 金额 adds its line. None
// when a row names no receipt of the batch.
std::optional<std::vector<打印票据>> 网格打印票据(const QString& 发票种类, const std::vector<批量票据信息>& batch,
                                             const std::vector<批量明细格>& 网格);

// The file name of a single receipt's print file: the payer's name without
// blanks and line breaks, followed by ".xlsx".
QString 单张文件名(const QString& 付款方名称);
// False when the name holds a character a file name may not hold (a path
// separator among them, so a usable name never leaves the export folder).
bool 可作文件名(const QString& 文件名);
QString 批量文件名(const QDateTime& 时间);

// Why a print file was not written: the template has no sheet "GDDSFP"
// (said plainly), the file could not be copied, replaced or saved (said as a
// failure), or the sheet could not be read or filled (said nothing of).
enum class 打印文件失败 { 无, 非打印模板, 文件, 填写 };

// Writes the print file `target` from `templatePath`: the template must be
// an .xlsx workbook with a sheet named exactly "GDDSFP". An earlier file at
// `target` is replaced by a copy of the template, which stays unfilled when
// the sheet is missing or cannot be filled. The sheet keeps row 1, the
// formats of its cells, the columns after M and the other sheets; the values
// of columns A to M below row 1 are replaced by the receipts: a receipt's
// columns A to J on the row of its first line, each line's K to M on a row
// of its own (a receipt without lines leaves its A to J for the next
// receipt's to overwrite). A single receipt's columns E and H take the text
// format, also when it writes no line (`单张` says the export is of one).
bool 写打印文件(const QString& templatePath, const QString& target, const std::vector<打印票据>& receipts,
                QString* error = nullptr, 打印文件失败* kind = nullptr, bool 单张 = false);
// The two steps of it: the template copied to `target` (an earlier file
// there removed first), then the copy's sheet filled.
bool 复制模板文件(const QString& templatePath, const QString& target, QString* error = nullptr,
                  打印文件失败* kind = nullptr);
bool 填写打印文件(const QString& target, const std::vector<打印票据>& receipts, QString* error = nullptr,
                  打印文件失败* kind = nullptr, bool 单张 = false);

// A receipt book of the department's (then the sharing departments') books
// of one receipt type that still has free numbers.
struct 可用票据簿 {
  QString 入库单编号;
  int 剩余张数 = 0;
};
std::vector<可用票据簿> 可用票据簿列表(const Database& db, const QString& 部门编号, const QString& 票据类型);
// The same into `out`, book by book: a query that fails leaves the books
// found before it.
void 可用票据簿列表(const Database& db, const QString& 部门编号, const QString& 票据类型, std::vector<可用票据簿>& out);

// Hands the free numbers, in order, to the receipts from `起始` on. Returns
// the index of the first receipt left without a number (batch.size() when
// every receipt got one).
int 分配票据号(std::vector<批量票据信息>& batch, int 起始, const QString& 入库单编号, const std::vector<号项>& 空白);

// Whether the number (its 票据 ID) is already given to another receipt of
// the batch than `本张`.
bool 票据冲突(const std::vector<批量票据信息>& batch, int 本张, const QString& 票据ID);

struct 记录结果简 {
  bool 成功 = false;
  QString 消息;     // a database error: its description
  int 错误号 = -1;  // a database error's number; -1 for a refusal
};
// Stores the printed numbers (empty: NULL) on the receipts' rows of 票据, all
// in one transaction and each only while its number is still free (neither
// issued nor voided); nothing is stored when one was taken meanwhile, when a
// receipt has no number or when two receipts name one number.
记录结果简 记录实际票据编号(const Database& db, const std::vector<批量票据信息>& batch);

}  // namespace receipts
