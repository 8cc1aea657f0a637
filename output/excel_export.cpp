#include "output/excel_export.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "toolkit/office/workbook_update.h"
#include "toolkit/office/workbook_writer.h"

using namespace office;

QString xlsx文件名(const QString& 文件) {
  const QFileInfo fi(文件);
  if (fi.exists() || fi.suffix().compare("xlsx", Qt::CaseInsensitive) == 0) return 文件;
  const QString suffix = fi.suffix().toLower();
  if (suffix == "xls" || suffix == "xlsm" || suffix == "xlsb" || suffix == "ods" || suffix == "csv")
    return 文件.left(文件.size() - suffix.size()) + "xlsx";
  return 文件 + ".xlsx";
}

namespace {

// A plain decimal ("12", "-3.50", "0.1") goes into the sheet as a number
// showing the same decimals; codes with leading zeros and any other text
// stay text.
void putValue(WorkbookWriter& w, int sheet, int row, int col, const QString& text) {
  static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.([0-9]{1,6}))?$"));
  const QRegularExpressionMatch m = plain.match(text);
  if (m.hasMatch()) {
    const int decimals = int(m.captured(3).size());
    w.setNumber(sheet, row, col, text.toDouble(),
                CellStyle::format(decimals == 0 ? QStringLiteral("0") : "0." + QString(decimals, '0')));
  } else if (!text.isEmpty()) {
    w.setText(sheet, row, col, text);
  }
}

QString cellText(const WorkbookWriter& w, int sheet, int row, int col) {
  const auto& cells = w.sheet(sheet).cells;
  const auto it = cells.find({row, col});
  if (it == cells.end()) return {};
  if (const QString* s = std::get_if<QString>(&it->second.value)) return *s;
  if (const double* d = std::get_if<double>(&it->second.value)) return QString::number(*d, 'g', 17);
  return {};
}

}  // namespace

bool 网格输出到工作簿(const FlexGrid& grid, const Excel输出选项& o, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (o.文件.trimmed().isEmpty()) return fail(QString());
  const QFileInfo target(o.文件);
  if (target.exists() && target.suffix().compare("xlsx", Qt::CaseInsensitive) != 0)
    return fail(QStringLiteral("只能输出到.xlsx格式的Excel工作簿，请另选一个扩展名为.xlsx的文件"));
  QString why;
  // A new workbook is saved first, with its default first sheet; the named
  // sheet is then added after it (or, named so, takes its place). The new
  // file stays when the export fails later on.
  if (!target.exists()) {
    WorkbookWriter blank;
    if (blank.addSheet(QStringLiteral("Sheet1"), &why) < 0 || !addOrReplaceSheets(o.文件, blank, &why))
      return fail(why);
  }
  const int n = int(o.列.size());
  if (n == 0) return fail(QStringLiteral("没有选择要输出的列"));

  WorkbookWriter w;
  const int s = w.addSheet(o.工作表, &why);
  if (s < 0) return fail(why);

  // Title block.
  w.setText(s, 0, 0, o.标题);
  if (!o.副标题.isEmpty()) w.setText(s, 1, 0, o.副标题);
  w.setText(s, 2, 0, QStringLiteral("打印日期：") + o.日期.toString(QStringLiteral("yyyy年MM月dd日")));

  // Widths: grid twips / 120, at most 140; a hidden grid column stays hidden.
  for (int k = 0; k < n; ++k) {
    const double width = grid.ColWidth(o.列[size_t(k)]) / 120.0;
    w.setColumnWidth(s, k, std::min(width, 140.0));
  }

  // Every grid row, headings included, from sheet row 4.
  const int rows = grid.Rows();
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < n; ++k) putValue(w, s, r + 3, k, grid.TextMatrix(r, o.列[size_t(k)]));

  for (int r = 0; r < 3; ++r)
    if (n > 1) w.merge(s, {r, 0, r, n - 1});

  const int last = n - 1;
  w.setStyle(s, {0, 0, 1, last}, CellStyle().withAlign(HAlign::Center));
  w.setStyle(s, {2, 0, 2, last}, CellStyle().withAlign(HAlign::Right));
  if (rows > 0) w.setStyle(s, {3, 0, 3, last}, CellStyle().withAlign(HAlign::Center));
  w.setStyle(s, {0, 0, std::min(3, rows + 2), last}, CellStyle().withVAlign(VAlign::Center));
  w.setStyle(s, {0, 0, 0, last}, CellStyle().withFontSize(14));
  w.setStyle(s, {1, 0, 2, last}, CellStyle().withFontSize(10));
  if (rows > 0) w.setStyle(s, {3, 0, rows + 2, last}, CellStyle().withBorder().withFontSize(10.5));

  // Two heading rows: repeated texts along the first heading row are merged
  // across, and a heading equal in both rows is merged down.
  if (grid.FixedRows() == 2 && rows >= 2) {
    for (int c = 0; c < n; ++c) {
      const QString top = cellText(w, s, 3, c);
      int e = c;
      while (e + 1 < n && cellText(w, s, 3, e + 1) == top) ++e;
      if (e > c) {
        for (int k = c + 1; k <= e; ++k) w.clearValue(s, 3, k);
        w.merge(s, {3, c, 3, e});
        c = e;  // the run's last cell is now empty and is not merged down
        continue;
      }
      if (top == cellText(w, s, 4, c)) {
        w.clearValue(s, 4, c);
        w.merge(s, {3, c, 4, c});
      }
    }
  }

  return addOrReplaceSheets(o.文件, w, error);
}
