#include "invoicing/tax_item_export.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "toolkit/office/workbook_writer.h"

namespace invoicing {

QString 导出目标文件(const QString& chosen) {
  const QFileInfo fi(chosen);
  QString name = fi.fileName();
  const int dot = name.lastIndexOf('.');
  if (dot >= 0) name = name.left(dot);
  const QString folder = chosen.left(chosen.size() - fi.fileName().size());
  return folder + name + ".xlsx";
}

namespace {
// A text that a spreadsheet would show unchanged as a number: no leading
// zero (other than "0" or "0.x"), no blanks, digits with at most one point.
bool plainNumber(const QString& s) {
  static const QRegularExpression re("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]+)?$");
  return re.match(s).hasMatch();
}
// A text that "#0" formats as a number: digits with at most one point, a
// sign, blanks around, leading zeros allowed.
bool formatsAsNumber(const QString& s) {
  static const QRegularExpression re("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$");
  return re.match(s).hasMatch();
}
}  // namespace

bool 导出税控项目设置表(const 税控项目表& t, const QString& path, QString* error) {
  using namespace office;
  const int n = int(t.标题.size());
  if (n == 0) {
    if (error) *error = "没有可导出的列";
    return false;
  }
  WorkbookWriter wb;
  const int s = wb.addSheet("税控项目设置报表", error);
  if (s < 0) return false;
  const QString font = "微软雅黑";
  const int rows = int(t.行.size());
  // Row 1: the title over all columns; row 3: the office over columns 1-3.
  wb.setText(s, 0, 0, "税控项目设置表", CellStyle().withAlign(HAlign::Center).withFont(font, 11).withBold());
  if (n > 1) wb.merge(s, {0, 0, 0, n - 1});
  wb.setText(s, 2, 0, " 管理处：" + t.管理处名称);
  wb.merge(s, {2, 0, 2, std::min(2, n - 1)});
  for (int c = 0; c < n; ++c) {
    wb.setColumnWidth(s, c, (c < int(t.列宽.size()) ? t.列宽[size_t(c)] : 1100) / 110.0);
    wb.setText(s, 3, c, t.标题[c], CellStyle().withAlign(HAlign::Center).withFill(0xC0C0FF));
  }
  for (int r = 0; r < rows; ++r) {
    const QStringList& row = t.行[size_t(r)];
    for (int c = 0; c < n; ++c) {
      const QString v = c < row.size() ? row[c] : QString();
      const int wr = r + 4;
      if (v.isEmpty()) continue;
      if (c == 3 || c == 4 || c == 5) {
        wb.setText(s, wr, c, v);  // codes and names stay texts, leading zeros and all
      } else if (c == 7) {
        // The value is the text as "#0" writes it: whole, halves away from zero.
        if (formatsAsNumber(v))
          wb.setNumber(s, wr, c, std::round(v.trimmed().toDouble()), CellStyle::format("#0").withAlign(HAlign::Right));
        else
          wb.setText(s, wr, c, v, CellStyle().withAlign(HAlign::Right));
      } else if (plainNumber(v)) {
        wb.setNumber(s, wr, c, v.toDouble());
      } else {
        wb.setText(s, wr, c, v);
      }
    }
  }
  // Fonts of rows 2 to one row below the last, borders of the heading and
  // data rows.
  for (int r = 1; r <= rows + 4; ++r)
    for (int c = 0; c < n; ++c) {
      CellStyle st = CellStyle().withFont(font, 9);
      if (r >= 3 && r <= rows + 3) st.withBorder();
      wb.setStyle(s, r, c, st);
    }
  return wb.save(path, error);
}

}  // namespace invoicing
