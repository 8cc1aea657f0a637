// The 核算凭证 sheet: the accounting voucher drawn in millimetres on a printer,
// a PDF file or the preview page. One layout serves the income and transfer
// vouchers of the income-voucher window (thirty lines a page, or seven a
// sheet in the older print window) and the payment voucher of an expense
// claim. The cell routine fits a text into a 6.2 mm row: amounts shrink from
// 10.5 to 8 and 7 points, texts drop to 8 points and then split into two
// lines.
#pragma once

#include <QString>
#include <vector>

#include "toolkit/money/money.h"
#include "toolkit/print/canvas.h"

class Database;

namespace vouchers {

inline constexpr double k凭证行高 = 6.2;
inline const QString k凭证标题 = QStringLiteral("核  算  凭  证");

// Text at (x, y) on the canvas, or centred in [left, left + width) at y.
void 写在(Canvas& c, const QString& text, double x, double y);
void 居中写(Canvas& c, const QString& text, double left, double width, double y);

// The frame of a seven-line sheet from `top`: the header row, seven lines
// and the 合计 row ruled, the column headings and "合计"; returns its foot.
double 画七行表格(Canvas& c, double top);

// One line of an income or transfer voucher; a null amount reads as zero.
struct 凭证打印行 {
  QString 摘要, 科目代号, 科目名称;
  Money 借方, 贷方;
};

// What the income-voucher window hands over with a voucher: the texts of its
// hidden labels as they are printed.
struct 凭证交接 {
  QString 凭证编号;   // Label5(0)
  QString 凭证日期;   // Label5(1)
  QString 核算单位;   // Label5(2)
  QString 收款方式;   // Label5(3)
  QString 交单日期;   // Label5(4), not printed
  QString 附件张数;   // Label5(5)
  QString 制单人;     // Label4: "制单人：" and the name
  QString 借方总计;   // Label6(1)
  QString 贷方总计;   // Label6(0)
  QString 转帐标记;   // Label6(1)'s tag: empty or 0 is an income voucher
  bool 转帐() const;
};

// The lines of a voucher in the order they were stored. An id that is not a
// number, or names no voucher, gives no line.
std::vector<凭证打印行> 读取凭证打印行(const Database& db, const QString& 凭证ID);

// Writes one cell of a row: `str` in the box at left X, top Y, width W and
// height 6.2, in the canvas's font face. Amounts (IsNum) are right-aligned
// 1 mm inside the box at 10.5, 8 or 7 points; texts are written at X at 10.5
// or 8 points, or split into two lines at 8 points when even that is too
// wide.
void 写单元格(Canvas& c, const QString& str, double Y, double X, double W, bool IsNum);

// "大写：" and the amount in capital figures; a negative amount keeps its
// sign as "负" before the words.
QString 大写金额(const Money& amount);

// Pages of n lines at `perPage` lines a page (0 for no line).
int 凭证页数(int n, int perPage);

// Draws page `page` (from 1) of a thirty-line voucher sheet. The preview
// shifts every horizontal position 9 mm to the right and centres the titles
// on 210 mm; the printer centres them on 190 mm. The page is not ended.
void 画收款凭证页(Canvas& c, const 凭证交接& h, const std::vector<凭证打印行>& lines, int page, bool preview);

// Draws every page of the voucher, a page break after each but the last.
// Nothing is drawn for a voucher without lines.
void 画收款凭证(Canvas& c, const 凭证交接& h, const std::vector<凭证打印行>& lines);

// One sheet of the older print window as its store holds it: up to seven
// lines, the amounts as stored texts ("0" for a null amount, empty for a
// place the sheet does not fill).
struct 七行张 {
  QString 张号;
  struct 行 {
    QString 摘要, 科目代号, 科目名称, 贷方, 借方;
  };
  std::vector<行> 行;  // seven places
};

// The sheets of a voucher, seven lines each: sheet k is numbered with the
// text of `numberText` up to and including its first "-" and k in at least two
// digits. A voucher without lines keeps one empty sheet.
std::vector<七行张> 分七行张(const std::vector<凭证打印行>& lines, const QString& numberText);

// Draws one seven-line sheet; the printer and the preview use the same
// positions, but for the preview's account-code cell (25 mm, 24 on paper).
void 画七行收款凭证(Canvas& c, const 凭证交接& h, const 七行张& sheet, bool preview);

}  // namespace vouchers
