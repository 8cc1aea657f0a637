/*
 * Reads the lines of a voucher and draws them either on thirty-line pages or on seven-line sheets.
 * The thirty-line drawing picks its lines by page number, while 分七行张 first copies them into
 * sheets; both then write the row cells through 写单元格. Heights run from top to bottom: each block
 * takes its y from the canvas cursor after the block before it, so the order of the Print calls
 * fixes the layout. The canvas font is shared state that every step may leave changed.
 */
#include "vouchers/voucher_print_sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/amount_in_words.h"
#include "common/session.h"
#include "toolkit/db/database.h"

namespace vouchers {

// The mark is judged by value: "0" and " 0.00 " both mean an income voucher, while a text that is
// not a number counts as a transfer.
bool 凭证交接::转帐() const {
  const QString t = 转帐标记.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  const double v = t.toDouble(&ok);
  return !(ok && v == 0);
}

std::vector<凭证打印行> 读取凭证打印行(const Database& db, const QString& 凭证ID) {
  std::vector<凭证打印行> lines;
  bool ok = false;
  const qint64 id = 凭证ID.trimmed().toLongLong(&ok);
  if (!ok) return lines;
  // No column of 收入凭证 is read; the join is there so that detail lines whose voucher does not exist
  // yield nothing.
  Query q = db.query(
      "SELECT D.摘要, D.科目代号, D.科目名称, D.借方金额, D.贷方金额 FROM 收入凭证明细 D "
      "INNER JOIN 收入凭证 V ON D.凭证ID = V.ID WHERE D.凭证ID = ? ORDER BY D.ID",
      {id});
  while (q.next())
    lines.push_back({q.text("摘要"), q.text("科目代号"), q.text("科目名称"), q.money("借方金额"), q.money("贷方金额")});
  return lines;
}

namespace {

// Top of a text centred in the row that starts at rowTop. For a face whose
// line is one em tall (宋体) this is a third of the text's height below the
// rule; centring keeps a face with a taller line (more leading) inside the
// row as well.
double 行内居中顶(Canvas& c, const QString& text, double rowTop) {
  return rowTop + (k凭证行高 - c.TextHeight(text)) / 2;
}

}  // namespace

// Each call starts again at 10.5 points, so a shrunken cell does not affect the next one. The size
// it ends with stays set, so a caller that writes text directly afterwards has to set its own size
// first.
void 写单元格(Canvas& c, const QString& str, double Y, double X, double W, bool IsNum) {
  c.FontSize(10.5);
  if (IsNum) {
    // The width is measured again in each new size. At 7 points the amount is written whatever its
    // width, since figures are not split over two lines.
    if (c.TextWidth(str) > W) c.FontSize(8);
    if (c.TextWidth(str) > W) c.FontSize(7);
    // With X 153 and W 19, an amount 12 mm wide starts at 159 and ends at 171, 1 mm before the
    // edge of the box.
    c.CurrentX(X + W - c.TextWidth(str) - 1);
    c.CurrentY(Y + (k凭证行高 - c.TextHeight(str)) / 2);
    c.Print(str);
    return;
  }
  if (c.TextWidth(str) > W) c.FontSize(8);
  if (c.TextWidth(str) <= W) {
    c.CurrentX(X);
    c.CurrentY(Y + (k凭证行高 - c.TextHeight(str)) / 2);
    c.Print(str);
    return;
  }
  // Too wide even at 8 points: as many characters as the average width lets
  // fit on the first line, the rest on the second.
  const double average = c.TextWidth(str) / double(str.size());
  // A text of 30 characters and 90 mm in a 66 mm box averages 3 mm, so 22 characters go on the
  // first line and 8 on the second. An empty text has already been written above, which keeps the
  // average from dividing by zero.
  const int k = std::clamp(int(std::nearbyint(W / average)), 0, int(str.size()));
  // 0.5 mm below the rule and one line lower; a face whose two lines do not
  // fit so (more leading than 宋体) shares the row evenly between them.
  const double h = c.TextHeight(QStringLiteral("测"));
  double first = Y + 0.5, step = h;
  // A line height of 2.8 mm needs 0.5 + 5.6 = 6.1 mm and stays at offsets 0.5 and 3.3. At 3.2 mm
  // it would need 6.9, so each line is centred in its own half of 3.1 mm.
  if (0.5 + 2 * h > k凭证行高) {
    step = k凭证行高 / 2;
    first = Y + step / 2 - h / 2;
  }
  c.CurrentX(X);
  c.CurrentY(first);
  c.Print(str.left(k));
  c.CurrentX(X);
  c.CurrentY(first + step);
  c.Print(str.mid(k));
}

QString 大写金额(const Money& amount) {
  // The words are made from the absolute amount, so the sign reaches the text only as the prefix:
  // -12.5 gives 负 and the words for 12.5.
  const QString words = 金额大写(amount.abs().toString2());
  return QStringLiteral("大写：") + (amount.isNegative() ? QStringLiteral("负") : QString()) + words;
}

// 30 lines at 30 a page make one page, 31 make two and 61 make three. A page size of zero or less
// gives 0 instead of a division by zero.
int 凭证页数(int n, int perPage) { return perPage <= 0 ? 0 : n / perPage + (n % perPage ? 1 : 0); }

namespace {

constexpr int k每页行数 = 30;

// Positions of the thirty-line sheet on the printer and on the preview page.
struct 收款版式 {
  double 居中宽;
  double dx;               // shift of the fixed texts, rules and headings
  double 左, 右;           // ends of the horizontal rules
  double 借方线, 贷方线;   // full-height rules between the amount columns
  double 代码线, 名称线;   // rules of the account columns
  double 合计线;
  double 贷方标题左, 贷方标题宽;
  double 摘要X, 代码X, 代码W, 名称X, 借方X, 贷方X;
  double 大写X;
};

// The values follow the field order of 收款版式, so a new field needs its value at the same place in
// both rows. The preview is not simply the paper plus dx: the credit amount moves 11 mm, from
// 171.5 to 182.5, and the credit heading and the code cell are wider.
const 收款版式 k打印版式{190, 0, 0, 190, 151.5, 171.5, 68.2, 94.5, 10, 171.5, 18.5, 1, 69, 24, 95.5, 153, 171.5, 11};
const 收款版式 k预览版式{210, 9, 9, 201, 160.5, 180.5, 77.2, 103.5, 19, 180.5, 20.5, 10, 78, 25, 104.5, 162, 182.5, 20};

}  // namespace

void 写在(Canvas& c, const QString& text, double x, double y) {
  c.CurrentX(x);
  c.CurrentY(y);
  c.Print(text);
}

void 居中写(Canvas& c, const QString& text, double left, double width, double y) {
  // A text wider than the space gets a negative offset and sticks out equally on both sides.
  写在(c, text, left + (width - c.TextWidth(text)) / 2, y);
}

double 画七行表格(Canvas& c, double top) {
  // Nine rows of 6.2 mm, 55.8 mm in all: the headings, seven lines and the sum. They need ten
  // rules, hence the loop up to and including 9.
  const double B = top + 9 * k凭证行高;
  for (int i = 0; i <= 9; ++i) c.Line(0, top + k凭证行高 * i, 190, top + k凭证行高 * i);
  for (double x : {0.0, 151.5, 171.5, 190.0}) c.Line(x, top, x, B);
  // The account rules stop one row short, which leaves the sum row open for the amount in words
  // between the rule at 10 mm and the debit column.
  for (double x : {68.2, 94.5}) c.Line(x, top, x, B - k凭证行高);
  c.Line(10, B - k凭证行高, 10, B);
  const auto heading = [&](const QString& text, double left, double width) {
    居中写(c, text, left, width, 行内居中顶(c, text, top));
  };
  heading(QStringLiteral("摘   要"), 0, 68.2);
  heading(QStringLiteral("科目代码"), 68.2, 26.3);
  heading(QStringLiteral("科目名称"), 94.5, 57);
  heading(QStringLiteral("借方金额"), 151.5, 20);
  heading(QStringLiteral("贷方金额"), 171.5, 18.5);
  const QString sumText = QStringLiteral("合计");
  居中写(c, sumText, 0, 10, 行内居中顶(c, sumText, B - k凭证行高));
  return B;
}

void 画收款凭证页(Canvas& c, const 凭证交接& h, const std::vector<凭证打印行>& lines, int page, bool preview) {
  const 收款版式& L = preview ? k预览版式 : k打印版式;
  const bool transfer = h.转帐();
  c.ScaleMode(ScaleUnit::Millimeters);
  c.FontName(QStringLiteral("宋体"));
  c.FontBold(true);
  c.FontSize(16);
  居中写(c, 公司名称, 0, L.居中宽, 6.2);
  c.Print();
  c.FontSize(14);
  居中写(c, k凭证标题, 0, L.居中宽, c.CurrentY());
  c.FontBold(false);
  c.Print();

  c.FontSize(10.5);
  // The y is read once and shared, so the texts of this row stay level although each of them moves
  // the cursor.
  const double y1 = c.CurrentY();
  写在(c, transfer ? QStringLiteral("凭证类型：转帐凭证") : QStringLiteral("凭证类型：收款凭证"), L.dx, y1);
  写在(c, "凭证日期：" + h.凭证日期, L.dx + 53, y1);
  写在(c, "凭证编号：" + h.凭证编号, L.dx + 101, y1);
  写在(c, "附件张数：" + h.附件张数, L.dx + 160, y1);
  c.Print();
  const double y2 = c.CurrentY();
  写在(c, "核算单位：" + h.核算单位, L.dx, y2);
  if (!transfer) 写在(c, "收款方式：" + h.收款方式, L.dx + 150, y2);
  c.Print();
  const double T = c.CurrentY();
  // Heading row, thirty lines and sum row make 32 rows, 198.4 mm; they are ruled in full even when
  // the page has fewer lines.
  const double B = T + k凭证行高 * (k每页行数 + 2);

  for (int i = 0; i <= k每页行数 + 2; ++i) c.Line(L.左, T + k凭证行高 * i, L.右, T + k凭证行高 * i);
  for (double x : {L.左, L.借方线, L.贷方线, L.右}) c.Line(x, T, x, B);
  for (double x : {L.代码线, L.名称线}) c.Line(x, T, x, B - k凭证行高);
  c.Line(L.合计线, B - k凭证行高, L.合计线, B);

  const auto heading = [&](const QString& text, double left, double width) {
    居中写(c, text, left, width, 行内居中顶(c, text, T));
  };
  heading(QStringLiteral("摘   要"), L.左, L.代码线 - L.左);
  heading(QStringLiteral("科目代码"), L.代码线, L.名称线 - L.代码线);
  heading(QStringLiteral("科目名称"), L.名称线, L.借方线 - L.名称线);
  heading(QStringLiteral("借方金额"), L.借方线, L.贷方线 - L.借方线);
  heading(QStringLiteral("贷方金额"), L.贷方标题左, L.贷方标题宽);
  const QString sumText = QStringLiteral("合计");
  居中写(c, sumText, L.左, L.合计线 - L.左, 行内居中顶(c, sumText, B - k凭证行高));

  // These totals arrive as finished texts with the handover, whereas the sum row above adds up
  // only the lines drawn on this page.
  const double F = B + c.TextHeight(QStringLiteral("合计")) / 3;
  写在(c, h.制单人, L.dx + 160, F);
  写在(c, h.借方总计, L.dx + 2, F);
  写在(c, h.贷方总计, L.dx + 2, F + 4);

  Money debit, credit;
  // For 45 lines page 2 runs from index 30 to 44, and index 30 lands in the first row below the
  // headings. A page number past the end draws an empty frame with zero sums.
  const int first = (page - 1) * k每页行数;
  const int last = std::min<int>(page * k每页行数, int(lines.size()));
  for (int i = first; i < last; ++i) {
    const 凭证打印行& l = lines[size_t(i)];
    const double top = T + k凭证行高 * (i - first + 1);
    写单元格(c, l.摘要, top, L.摘要X, 66, false);
    写单元格(c, l.科目代号, top, L.代码X, L.代码W, false);
    写单元格(c, l.科目名称, top, L.名称X, 56, false);
    写单元格(c, l.借方.toString2(), top, L.借方X, 19, true);
    写单元格(c, l.贷方.toString2(), top, L.贷方X, 19, true);
    debit += l.借方;
    credit += l.贷方;
  }
  // The last cell may have left 8 or 7 points set. The words are those of the credit sum, and a
  // transfer voucher has none.
  c.FontSize(10.5);
  if (!transfer) 写在(c, 大写金额(credit), L.大写X, B - k凭证行高 + (k凭证行高 - c.TextHeight(QStringLiteral("金"))) / 2);
  写单元格(c, debit.toString2(), B - k凭证行高, L.借方X, 19, true);
  写单元格(c, credit.toString2(), B - k凭证行高, L.贷方X, 19, true);
}

void 画收款凭证(Canvas& c, const 凭证交接& h, const std::vector<凭证打印行>& lines) {
  const int pages = 凭证页数(int(lines.size()), k每页行数);
  for (int p = 1; p <= pages; ++p) {
    画收款凭证页(c, h, lines, p, false);
    c.NewPage();
  }
}

std::vector<七行张> 分七行张(const std::vector<凭证打印行>& lines, const QString& numberText) {
  const qsizetype dash = numberText.indexOf('-');
  const QString stem = dash >= 0 ? numberText.left(dash + 1) : QString();
  std::vector<七行张> sheets;
  const auto add = [&] {
    七行张 z;
    // "A12-01" gives A12-01, A12-02 and so on; a text without "-" leaves the bare number 01. The
    // hundredth sheet becomes 100, as the padding does not shorten.
    z.张号 = stem + QString::number(sheets.size() + 1).rightJustified(2, '0');
    z.行.resize(7);
    sheets.push_back(z);
  };
  add();
  int place = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A new sheet is opened only when an eighth line is there to go on it, so 14 lines give two
    // sheets and 15 give three, with no empty one at the end.
    if (place == 7) {
      add();
      place = 0;
    }
    const 凭证打印行& l = lines[i];
    auto& r = sheets.back().行[size_t(place++)];
    r.摘要 = l.摘要;
    r.科目代号 = l.科目代号;
    r.科目名称 = l.科目名称;
    // Zero is kept as a text of its own, so the drawing can tell a line with a zero amount from a
    // place that was not filled.
    r.借方 = l.借方.toPlainString();  // a null amount was read as 0
    r.贷方 = l.贷方.toPlainString();
  }
  return sheets;
}

void 画七行收款凭证(Canvas& c, const 凭证交接& h, const 七行张& sheet, bool preview) {
  const bool transfer = h.转帐();
  c.ScaleMode(ScaleUnit::Millimeters);
  c.FontName(QStringLiteral("宋体"));
  c.FontBold(true);
  c.FontSize(16);
  居中写(c, 公司名称, 0, 190, 0);
  c.Print();
  c.FontSize(14);
  居中写(c, k凭证标题, 0, 190, c.CurrentY());
  c.FontBold(false);
  c.Print();
  c.FontSize(10.5);
  const double y1 = c.CurrentY();
  写在(c, transfer ? QStringLiteral("凭证类型：转帐凭证") : QStringLiteral("凭证类型：收款凭证"), 0, y1);
  写在(c, QStringLiteral("凭证日期："), 53, y1);
  写在(c, QStringLiteral("凭证编号："), 101, y1);
  写在(c, QStringLiteral("附件张数："), 160, y1);
  c.Print();
  const double y2 = c.CurrentY();
  写在(c, QStringLiteral("核算单位："), 0, y2);
  if (!transfer) 写在(c, "收款方式：" + h.收款方式, 150, y2);
  c.Print();
  const double T = c.CurrentY();
  const double B = 画七行表格(c, T);

  // The values stand 17 mm to the right of their labels, 70 after 53 and 118 after 101. The cursor
  // has moved below the frame by now, so the saved y1 and y2 are used.
  写在(c, h.凭证日期, 70, y1);
  写在(c, sheet.张号, 118, y1);
  写在(c, h.附件张数, 177, y1);
  写在(c, h.核算单位, 17, y2);

  const double F = B + c.TextHeight(QStringLiteral("合计")) / 3;
  写在(c, h.制单人, 160, F);
  写在(c, h.借方总计, 2, F);
  写在(c, h.贷方总计, 2, F + 4);

  Money debit, credit;
  const auto amountText = [](const QString& stored) {
    const std::optional<Money> m = Money::parse(stored);
    // A stored text that does not parse as an amount is printed just as it is.
    return m ? m->toString2() : stored;
  };
  // The frame has seven rows, so further entries are not drawn; a shorter list leaves the
  // remaining rows blank.
  for (int p = 1; p <= 7 && p <= int(sheet.行.size()); ++p) {
    const auto& r = sheet.行[size_t(p - 1)];
    const double top = T + k凭证行高 * p;
    写单元格(c, r.摘要, top, 1, 66, false);
    写单元格(c, r.科目代号, top, 69, preview ? 25 : 24, false);
    写单元格(c, r.科目名称, top, 95.5, 56, false);
    if (!r.借方.isEmpty()) 写单元格(c, amountText(r.借方), top, 153, 19, true);
    if (!r.贷方.isEmpty()) 写单元格(c, amountText(r.贷方), top, 171.5, 19, true);
    debit += Money::parseOrZero(r.借方);
    credit += Money::parseOrZero(r.贷方);
  }
  c.FontSize(10.5);
  if (!transfer) 写在(c, 大写金额(credit), 11, B - k凭证行高 + (k凭证行高 - c.TextHeight(QStringLiteral("金"))) / 2);
  写单元格(c, debit.toString2(), B - k凭证行高, 153, 19, true);
  写单元格(c, credit.toString2(), B - k凭证行高, 171.5, 19, true);
}

}  // namespace vouchers
