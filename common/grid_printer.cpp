#include "common/grid_printer.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <vector>

#include "toolkit/print/canvas.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/clock/clock.h"

namespace {

// Integer division of the printing formulas: both operands are first rounded
// to whole numbers (a half to the even neighbour), the quotient loses its
// fraction.
long long wholeQuotient(double a, double b) {
  const long long num = std::llround(std::nearbyint(a));
  const long long den = std::llround(std::nearbyint(b));
  return den == 0 ? 0 : num / den;
}

struct GridFont {
  QString face;
  double size = 9;
};

GridFont gridFont(const FlexGrid& grid) {
  const QFont f = grid.font();
  double size = f.pointSizeF();
  if (size <= 0 && f.pixelSize() > 0) size = f.pixelSize() * 72.0 / 96.0;
  if (size <= 0) size = 9;
  return {f.family(), size};
}

void setGridFont(Canvas& c, const GridFont& f) {
  c.FontSize(f.size);
  c.FontName(f.face);
}

void textAt(Canvas& c, double x, double y, const QString& text) {
  c.CurrentX(x);
  c.CurrentY(y);
  c.Print(text);
}

// Everything one job needs, worked out before the first page.
struct GridLayout {
  ScaleUnit unit = ScaleUnit::Twips;
  double PW = 0, PH = 0;          // printable width and height
  std::vector<double> w, x;       // width and left edge of each printed column
  double W = 0;                   // table width
  double M = 0;                   // left edge of the table
  double RH = 0;                  // row pitch (height of row 0)
  double inset = 0;               // text inset of the body cells (45 units)
  double h0 = 0;                  // height of "的" in the printer's font at the start
  int N = 1;                      // body rows per page
  int P = 1;                      // page total
  GridFont font;
  QStringList footerLines;
  bool footerExists = false;
};

int printedCols(const FlexGrid& grid, const 网格打印参数& p) {
  return std::max(0, grid.Cols() - std::max(0, p.OmitCols));
}

// Scale mode and line width of the job, the column widths in the job's unit.
GridLayout measureTable(Canvas& c, const FlexGrid& grid, const 网格打印参数& p) {
  GridLayout g;
  g.unit = scaleUnitFromCode(p.PageScaleMode);
  c.ScaleMode(g.unit);
  c.DrawWidth(3);
  g.PW = c.ScaleWidth();
  g.PH = c.ScaleHeight();
  // The grid's widths and row height (twips) and the 45 of the cell inset
  // are taken as numbers of the job's unit: the table matches the grid when
  // the job runs in twips.
  const int cols = printedCols(grid, p);
  for (int col = 0; col < cols; ++col) {
    g.w.push_back(float(grid.ColWidth(col)));
    g.W += g.w.back();
  }
  g.M = (g.PW - g.W) / 2;
  g.RH = grid.RowHeight(0);
  g.inset = 45;
  return g;
}

GridLayout planJob(Canvas& c, const FlexGrid& grid, const 网格打印参数& p) {
  // A table wider than the page (printed after the width question) stays
  // centred and runs off both sides alike.
  GridLayout g = measureTable(c, grid, p);
  double left = g.M;
  for (double width : g.w) {
    g.x.push_back(left);
    left += width;
  }
  g.h0 = c.TextHeight(QStringLiteral("的"));
  g.font = gridFont(grid);

  // Height of the title block.
  c.FontName(QStringLiteral("宋体"));
  c.FontSize(16);
  c.FontBold(true);
  double A1 = 3 * c.TextHeight(QStringLiteral("中"));
  if (!p.GridSubtitle.isEmpty()) {
    setGridFont(c, g.font);
    A1 += 2 * c.TextHeight(QStringLiteral("中"));
  }
  // Height of the footer.
  setGridFont(c, g.font);
  const double A2 = (p.SignOffLine ? 3 : 2) * c.TextHeight(QStringLiteral("中"));
  setGridFont(c, g.font);
  const double hb = c.TextHeight(QStringLiteral("的"));

  const long long capacity = wholeQuotient(g.PH - A1 - A2 - 4 * hb, g.RH + g.inset);
  // A page too short for two row pitches still takes one row.
  g.N = int(std::max<long long>(capacity - 1, 1));
  const int bodyRows = std::max(grid.Rows() - 1, 0);
  g.P = std::max(1, bodyRows / g.N + (bodyRows % g.N ? 1 : 0));

  if (!p.FooterFile.isEmpty()) {
    const QString path = settings::dataPath(p.FooterFile + QStringLiteral(".INI"));
    g.footerExists = QFileInfo(path).isFile();
    if (g.footerExists) g.footerLines = textfile::readLines(path);
  }
  return g;
}

// The title block and the heading row of one page; returns the bottom of
// the heading row.
double printHeader(Canvas& c, FlexGrid& grid, const 网格打印参数& p, const GridLayout& g) {
  c.FontName(QStringLiteral("宋体"));
  c.FontSize(14);
  c.FontBold(true);
  const double L14 = c.TextHeight(QStringLiteral("中"));
  textAt(c, g.PW / 2, 0, QString());
  textAt(c, (g.PW - c.TextWidth(p.GridTitle)) / 2, L14 + L14 / 2, p.GridTitle);
  c.Print();
  c.FontBold(false);
  setGridFont(c, g.font);
  if (!p.GridSubtitle.isEmpty()) textAt(c, g.M, 3.5 * L14, p.GridSubtitle);
  const double T = c.CurrentY() + c.TextHeight(QStringLiteral("中"));
  const double hg = c.TextHeight(QStringLiteral("的"));
  const int last = int(g.w.size()) - 1;
  for (int col = 0; col <= last; ++col) {
    grid.setRow(0);
    grid.setCol(col);
    const double x = g.x[col], w = g.w[col];
    c.Line(x, T, x + w, T);
    if (col == last) c.Line(x + w, T, x + w, T + g.RH);
    c.Line(x, T, x, T + g.RH);
    const QString text = grid.Text();
    textAt(c, x + (w - c.TextWidth(text)) / 2, T + (g.RH - hg) / 2, text);
  }
  return T + g.RH;
}

// The cells of positions a to b of the page in one column, as one block.
void printBlock(Canvas& c, const FlexGrid& grid, const GridLayout& g, int col, int a, int b, double H) {
  const double top = H + g.RH * (a - 1);
  const double bottom = H + g.RH * b;
  const double x = g.x[col], w = g.w[col];
  c.Line(x, top, x + w, top);
  c.Line(x, top, x, bottom);
  const QString text = grid.Text();
  const double y = top + (g.RH * (b - a + 1) - g.h0) / 2;
  if (grid.ColAlignment(col) == FlexGrid::flexAlignRightCenter)
    textAt(c, x + w - c.TextWidth(text) - g.inset, y, text);
  else
    textAt(c, x + g.inset, y, text);
  if (col == int(g.w.size()) - 1) c.Line(x + w, top, x + w, bottom);
}

// The footer of one page under the table's last row Y.
void printFooter(Canvas& c, const 网格打印参数& p, const GridLayout& g, int page, double Y) {
  const double hg = c.TextHeight(QStringLiteral("的"));
  c.Line(g.M, Y, g.M + g.W, Y);
  if (p.FooterFile.isEmpty()) {
    const QString date = QStringLiteral("打印日期 ") + Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    textAt(c, g.M + g.W - c.TextWidth(date), Y + hg, date);  // right-aligned with the table
  } else if (g.footerExists) {
    for (int n = 1; n <= g.footerLines.size(); ++n)
      textAt(c, g.M, Y + 1.5 * hg * n, g.footerLines[n - 1]);
  }
  if (p.SignOffLine) {
    const QString signOff = QStringLiteral("审核") + QString(16, QLatin1Char(' ')) + QStringLiteral("制单") +
                            QString(14, QLatin1Char(' '));
    textAt(c, (g.PW - c.TextWidth(signOff)) / 2.5, Y + hg, signOff);
  }
  const QString pageText = QStringLiteral("第%1页 共%2页").arg(page).arg(g.P);
  textAt(c, (g.PW - c.TextWidth(pageText)) / 2, g.PH - hg, pageText);
}

}  // namespace

QString 网格打印宽度提示() {
  return QStringLiteral("纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\n是否要修改打印设置？");
}

bool 网格宽度超出页面(Canvas& printer, const FlexGrid& PrintGrid, const 网格打印参数& p) {
  // Page sizes come from millimetres; a table that fits to a millionth is
  // as wide as the page.
  const GridLayout g = measureTable(printer, PrintGrid, p);
  return g.M < -1e-6 * std::max(1.0, g.PW);
}

bool 网格打印宽度确认(Canvas& printer, const FlexGrid& PrintGrid, const 网格打印参数& p) {
  if (!网格宽度超出页面(printer, PrintGrid, p)) return true;
  return MsgBox(网格打印宽度提示(), vbYesNo) != vbYes;
}

int 网格打印排版(Canvas& c, FlexGrid& grid, const 网格打印参数& p) {
  if (grid.Rows() < 1) return 0;
  const GridLayout g = planJob(c, grid, p);
  const int cols = int(g.w.size());
  const int N = g.N;
  int page = 0, k = 0;
  double H = 0;
  // Per column: the page position where its open merge run began, 0 for none.
  std::vector<int> runFrom(std::size_t(cols), 0);

  if (grid.Rows() == 1) {
    // Only the heading row: one page with the heading and its footer.
    H = printHeader(c, grid, p, g);
    printFooter(c, p, g, 1, H);
    c.EndDoc();
    return 1;
  }

  const int lastRow = grid.Rows() - 1;
  for (int r = 1; r <= lastRow; ++r) {
    if (r == 1 || k == N) {
      H = printHeader(c, grid, p, g);
      ++page;
      k = 0;
      std::fill(runFrom.begin(), runFrom.end(), 0);
    }
    ++k;
    for (int col = 0; col < cols; ++col) {
      grid.setRow(r);
      grid.setCol(col);
      const auto closeRun = [&] {
        const int from = runFrom[col] ? runFrom[col] : k;
        printBlock(c, grid, g, col, from, k, H);
        runFrom[col] = 0;
      };
      if (!grid.MergeCol(col) || r == lastRow) {
        closeRun();
        continue;
      }
      const QString text = grid.Text();
      const bool continues = !text.isEmpty() && grid.TextMatrix(r + 1, col) == text;
      if (!continues) {
        closeRun();
      } else {
        if (!runFrom[col]) runFrom[col] = k;
        if (k == N) closeRun();  // a run never crosses a page
      }
    }
    if (k == N) {
      printFooter(c, p, g, page, H + g.RH * N);
      if (r < lastRow) c.NewPage();
    }
  }
  if (k < N) printFooter(c, p, g, page, H + g.RH * k);
  c.EndDoc();
  return page;
}

bool 网格打印(Canvas& printer, FlexGrid& PrintGrid, const 网格打印参数& p) {
  if (!网格打印宽度确认(printer, PrintGrid, p)) return false;
  return 网格打印排版(printer, PrintGrid, p) > 0;
}

bool 网格打印(FlexGrid& PrintGrid, int PageScaleMode, const QString& GridTitle, const QString& GridSubtitle,
              bool SignOffLine, int OmitCols, const QString& FooterFile, const PrintTarget& target) {
  const 网格打印参数 p{PageScaleMode, GridTitle, GridSubtitle, SignOffLine, OmitCols, FooterFile};
  PrintTarget where = target;
  if (where.title.isEmpty()) where.title = GridTitle;
  // Printed on the printer as it is set up: the width question is the only
  // question.
  return print_output::runAsSetUp(
      where, [&](Canvas& c) { return 网格打印宽度确认(c, PrintGrid, p); },
      [&](Canvas& c) { 网格打印排版(c, PrintGrid, p); }, false);
}
