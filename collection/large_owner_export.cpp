#include "collection/large_owner_export.h"

#include <QFile>

#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_update.h"

namespace collection {

bool 导出应收清单(const QString& path, const std::vector<大业主应收行>& rows, bool onlyTicked, QString* error) {
  auto fail = [error](const QString& text) {
    if (error) *error = text;
    return false;
  };
  if (rows.empty()) return fail("应收列表为空，没有可导出的数据！");
  office::WorkbookWriter w;
  QString why;
  const int s = w.addSheet("应收清单", &why);
  if (s < 0) return fail(why);
  office::CellStyle cell;
  cell.withFont("微软雅黑", 9).withBorder();
  office::CellStyle heading = cell;
  heading.withAlign(office::HAlign::Center).withVAlign(office::VAlign::Center);
  const QStringList headings{"地址", "姓名（名称）", "收费项目", "应收年月", "应收金额"};
  for (int c = 0; c < headings.size(); ++c) w.setText(s, 0, c, headings[c], heading);
  // A sheet written before keeps the widths of the columns after C.
  office::SheetReader before;
  if (QFile::exists(path) && before.open(path))
    if (const office::ReadSheet* old = before.sheet("应收清单"))
      for (const auto& [col, width] : old->columnWidths)
        if (col > 2) w.setColumnWidth(s, col, width);
  w.setColumnWidth(s, 0, 30);
  w.setColumnWidth(s, 1, 25);
  w.setColumnWidth(s, 2, 15);
  office::CellStyle text = cell;
  text.numberFormat = "@";
  // The amount is a number in a cell of the general format, shown as the
  // list shows it (1234.5, 1500).
  office::CellStyle amount = cell;
  amount.numberFormat = QString();
  int n = 1;
  for (const 大业主应收行& r : rows) {
    if (onlyTicked && !r.勾选) continue;
    w.setText(s, n, 0, r.地址, cell);
    w.setText(s, n, 1, r.名称, cell);
    w.setText(s, n, 2, r.项目名称, cell);
    w.setText(s, n, 3, r.应收年月, text);
    w.setMoney(s, n, 4, r.金额, amount);
    ++n;
  }
  if (!office::addOrReplaceSheets(path, w, &why)) return fail("导出失败：" + why);
  return true;
}

}  // namespace collection
