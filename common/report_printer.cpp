#include "common/report_printer.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/print/canvas.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/clock/clock.h"

namespace {

constexpr int kLeft = FlexGrid::flexAlignLeftCenter;
constexpr int kCentre = FlexGrid::flexAlignCenterCenter;
constexpr int kRight = FlexGrid::flexAlignRightCenter;

const QString kSample = QStringLiteral("测试123");

// Integer division of the printing formulas: both operands are first rounded
// to whole numbers (a half to the even neighbour), the quotient loses its
// fraction.
long long wholeQuotient(double a, double b) {
  const long long num = std::llround(std::nearbyint(a));
  const long long den = std::llround(std::nearbyint(b));
  return den == 0 ? 0 : num / den;
}

void textAt(Canvas& c, double x, double y, const QString& text) {
  c.CurrentX(x);
  c.CurrentY(y);
  c.Print(text);
}

void setBodyFont(Canvas& c, const 报表打印参数& p) {
  c.FontName(p.BodyFontName);
  c.FontSize(p.BodyFontSize);
}

struct ReportLayout {
  double TH16 = 0, TH10 = 0, THb = 0;
  int N = 1;
  double L = 0;  // left edge of the table
  double T = 0;  // table width
  double R = 0;  // right end of the rules
  std::vector<double> w;  // slot widths
  std::vector<int> a;     // fixed-cell alignment of each column
  QStringList headings;
};

int rowsPerPage(Canvas& c, const 报表打印参数& p, ReportLayout& g) {
  c.ScaleMode(ScaleUnit::Twips);
  c.FontName(QStringLiteral("宋体"));
  c.FontSize(16);
  g.TH16 = c.TextHeight(kSample);
  c.FontSize(10);
  g.TH10 = c.TextHeight(kSample);
  const double A = 4 * g.TH16 + 2 * g.TH10;
  setBodyFont(c, p);
  g.THb = c.TextHeight(kSample);
  // A page too short for one data row still takes one.
  g.N = int(std::max<long long>(wholeQuotient(c.ScaleHeight() - A - 5 * g.THb, 1.5 * g.THb), 1));
  return g.N;
}

ReportLayout planReport(Canvas& c, FlexGrid& grid, const 报表打印参数& p) {
  ReportLayout g;
  rowsPerPage(c, p, g);
  if (!(p.SampleWidth > 0)) throw std::invalid_argument("报表打印：样本文字宽度必须大于0");
  g.L = c.TextWidth(kSample);
  const float ratio = float(g.L / p.SampleWidth);
  grid.setRow(0);
  for (int col = 0; col < grid.Cols(); ++col) {
    grid.setCol(col);
    g.w.push_back(double(grid.ColWidth(col)) * ratio);
    if (grid.ColAlignment(col) == FlexGrid::flexAlignRightCenter) g.T += p.CellGap;
    g.T += g.w.back();
    g.a.push_back(int(grid.FixedAlignment(col)));
    g.headings << grid.Text();
  }
  g.R = g.L + g.T + 100;
  return g;
}

// One row of texts with its top at `top`.
void layRow(Canvas& c, const ReportLayout& g, const 报表打印参数& p, const QStringList& texts, double top) {
  double x = g.L + 100;
  for (int col = 0; col < int(g.w.size()); ++col) {
    const QString& t = texts[col];
    const double w = g.w[col];
    switch (g.a[col]) {
      case kLeft:
        textAt(c, x, top, t);
        x += w;
        break;
      case kRight:
        textAt(c, x + w - c.TextWidth(t), top, t);
        x += p.CellGap + w;
        break;
      case kCentre:
        textAt(c, x + (w - c.TextWidth(t)) / 2, top, t);
        x += w;
        break;
      default:
        x += w;
    }
  }
}

// Where the separator after column col stands (x: the start of its slot).
std::optional<double> separatorAt(const ReportLayout& g, const 报表打印参数& p, int col, double x) {
  const int a = g.a[col], next = g.a[col + 1];
  const double end = x + g.w[col];
  if ((a == kLeft || a == kCentre) && next == kLeft) return end - p.CellGap;
  if (a == kLeft && (next == kRight || next == kCentre)) return end;
  if (a == kCentre) return end;
  if (a == kRight) return end + p.CellGap;
  return std::nullopt;
}

class ReportPage {
 public:
  ReportPage(Canvas& c, const ReportLayout& g, const 报表打印参数& p) : c_(c), g_(g), p_(p) {}

  void start() {
    c_.ScaleMode(ScaleUnit::Twips);
    c_.FontName(QStringLiteral("宋体"));
    c_.FontSize(16);
    textAt(c_, (g_.L + g_.T - c_.TextWidth(p_.ReportTitle)) / 2, g_.TH16, p_.ReportTitle);
    c_.FontSize(10);
    textAt(c_, (g_.L + g_.T - c_.TextWidth(p_.SubTitle)) / 2, 3 * g_.TH16, p_.SubTitle);
    y0_ = 3 * g_.TH16 + 2 * g_.TH10;
    rule(y0_);
    setBodyFont(c_, p_);
    layRow(c_, g_, p_, g_.headings, y0_ + g_.THb / 4);
    anchor_ = y0_ + 1.5 * g_.THb;
    rule(anchor_);
    anchorIsRule_ = true;
    ++page_;
    count_ = 0;
  }

  int count() const { return count_; }
  int page() const { return page_; }

  // Places one data row below the last rule or row.
  void addRow(const QStringList& texts, bool lastOfGrid) {
    ++count_;
    if (!p_.RowLines && p_.LineAboveLast && lastOfGrid) {
      anchor_ += 1.25 * g_.THb;
      rule(anchor_);
      anchorIsRule_ = true;
    }
    const double top = anchorIsRule_ ? anchor_ + g_.THb / 4 : anchor_ + 1.25 * g_.THb;
    layRow(c_, g_, p_, texts, top);
    anchor_ = top;
    anchorIsRule_ = false;
    lastTop_ = top;
    if (p_.RowLines && !lastOfGrid && count_ < g_.N) {
      anchor_ = top + 1.25 * g_.THb;
      rule(anchor_);
      anchorIsRule_ = true;
    }
  }

  void end() {
    const double bottom = lastTop_ + 1.25 * g_.THb;
    rule(bottom);
    double x = g_.L + 100;
    for (int col = 0; col + 1 < int(g_.w.size()); ++col) {
      if (const auto s = separatorAt(g_, p_, col, x)) c_.Line(*s, y0_, *s, bottom);
      x += g_.w[col] + (g_.a[col] == kRight ? p_.CellGap : 0);
    }
    const double top = bottom + 1.25 * g_.THb;
    textAt(c_, g_.L + 100, top,
           QStringLiteral("打印日期") + Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    textAt(c_, g_.T / 2, top, QStringLiteral("审核"));
    textAt(c_, g_.T / 1.5, top, QStringLiteral("制单"));
    const QString pageText = QStringLiteral("第%1页 ").arg(page_);
    textAt(c_, g_.R - c_.TextWidth(pageText), top, pageText);
  }

 private:
  void rule(double y) { c_.Line(g_.L, y, g_.R, y); }

  Canvas& c_;
  const ReportLayout& g_;
  const 报表打印参数& p_;
  double y0_ = 0;
  double anchor_ = 0;  // the last rule drawn or the last row's top
  bool anchorIsRule_ = true;
  double lastTop_ = 0;
  int page_ = 0;
  int count_ = 0;
};

}  // namespace

int 报表每页行数(Canvas& printer, const 报表打印参数& p) {
  ReportLayout g;
  return rowsPerPage(printer, p, g);
}

int 报表打印排版(Canvas& c, FlexGrid& grid, const 报表打印参数& p, int& RowsPerPage) {
  const ReportLayout g = planReport(c, grid, p);
  RowsPerPage = g.N;
  ReportPage page(c, g, p);
  const int lastRow = grid.Rows() - 1;
  for (int b = 1; b <= lastRow; ++b) {
    if (b == 1 || page.count() == g.N) page.start();
    grid.setRow(b);
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col) {
      grid.setCol(col);
      texts << grid.Text();
    }
    page.addRow(texts, b == lastRow);
    if (page.count() == g.N) {
      page.end();
      c.NewPage();
    }
  }
  if (lastRow >= 1 && page.count() < g.N) page.end();
  c.EndDoc();
  return page.page();
}

bool 报表打印(Canvas& printer, FlexGrid& ReportGrid, const 报表打印参数& p, int& RowsPerPage) {
  return 报表打印排版(printer, ReportGrid, p, RowsPerPage) > 0;
}

bool 报表打印(FlexGrid& ReportGrid, const QString& ReportTitle, const QString& SubTitle, const QString& BodyFontName,
              float BodyFontSize, float SampleWidth, int& RowsPerPage, bool LineAboveLast, float CellGap,
              bool RowLines, const PrintTarget& target) {
  const 报表打印参数 p{ReportTitle, SubTitle, BodyFontName, BodyFontSize, SampleWidth, LineAboveLast, CellGap, RowLines};
  PrintTarget where = target;
  if (where.title.isEmpty()) where.title = ReportTitle;
  // Printed on the printer as it is set up, without a dialog; a failure
  // reaches the caller.
  return print_output::runAsSetUp(
      where,
      [&](Canvas& c) {
        // The grid's current cell ends where a print leaves it, on row 0
        // when there is nothing to print.
        RowsPerPage = 报表每页行数(c, p);
        planReport(c, ReportGrid, p);
        return ReportGrid.Rows() >= 2;  // no data rows: nothing to print
      },
      [&](Canvas& c) {
        int rows = 0;
        报表打印排版(c, ReportGrid, p, rows);
        RowsPerPage = rows;
      },
      true);
}
