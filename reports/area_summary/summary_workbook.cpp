#include "reports/area_summary/summary_workbook.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/office/workbook_update.h"
#include "toolkit/office/workbook_writer.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::area_summary {

using office::CellRange;
using office::CellStyle;
using office::HAlign;
using office::VAlign;

namespace {

CellRange 区(int r1, int c1, int r2, int c2) { return CellRange{r1, c1, r2, c2}; }

struct 表头格 {
  int row, col;
  QString text;
  int lastRow = -1, lastCol = -1;  // merged up to here when set
};

std::vector<表头格> 综合表头(const 统计月份& m, const QString& items) {
  const QString y = QString::number(m.年), ym = m.年月文本();
  // In December no month follows: the heading the grid gives that column in
  // December.
  const QString s6 = m.月 < 12 ? y + "年" + QString::number(m.月 + 1) + "月-12月已预收合计" : y + "年实收合计";
  std::vector<表头格> h{
      {0, 0, QString(), 0, 22},
      {1, 0, "明细汇总表", 1, 22},
      {2, 0, "(收费类别：" + items + ")", 2, 22},
      {4, 0, "编制单位（盖章）：", 4, 1},
      {3, 0, ym, 3, 22},
      {4, 20, "单位金额: 元", 4, 22},
      {5, 0, "序号", 6, 0},
      {5, 1, "管理处（项目）", 6, 1},
      {5, 2, QString::number(m.年 - 1) + "年", 5, 4},
      {5, 5, y + "年", 5, 16},
      {5, 17, y + "年1月-" + QString::number(m.月) + "月实收合计", 6, 17},
      {5, 18, s6, 6, 18},
      {5, 19, QString::number(m.年 + 1) + "年及以后年度已预收合计", 6, 19},
      {5, 20, y + " 年欠收合计", 6, 20},
      {5, 21, "至" + y + "收入总计", 6, 21},
      {5, 22, ym + "实收合计", 6, 22},
      {6, 2, "实收"},
      {6, 3, "预收"},
      {6, 4, "欠收"},
  };
  for (int month = 1; month <= 12; ++month) h.push_back({6, 4 + month, QString::number(month) + "月"});
  // Row 7 repeats the merged headings of R6 to W6 under them.
  std::vector<表头格> under;
  for (const 表头格& t : h)
    if (t.row == 5 && t.col >= 17) under.push_back({6, t.col, t.text});
  h.insert(h.end(), under.begin(), under.end());
  for (int c = 1; c <= 22; ++c) h.push_back({7, c, "[" + QString::number(c) + "]"});
  return h;
}

std::vector<表头格> 明细表头(const 统计月份& m, const QString& items) {
  const QString y = QString::number(m.年), ny = QString::number(m.年 + 1);
  std::vector<表头格> h{
      {0, 0, QString(), 0, 17},
      {1, 0, "明细汇总表", 1, 17},
      {2, 0, "(收费类别：" + items + ")", 2, 17},
      {3, 0, m.年月文本(), 3, 17},
      {4, 0, "编制单位（盖章）：", 4, 1},
      {4, 17, "单位金额: 元"},
      {5, 0, "序号", 6, 0},
      {5, 1, "管理处（项目）", 6, 1},
      {5, 2, "以前年度", 5, 5},
      {5, 6, y + "年", 5, 14},
      {5, 15, "以后年度", 5, 17},
  };
  const QStringList row7{"合同应收",   "合同实收",   "合同欠收",     "预收" + y + "年",   "累计实收(现金)",
                         "截止日收以前年度", "截止日合同应收", "截止日实收", "截止日退款", "截止日欠收",
                         "截止日后预收", "当年合同可收", "当年尚可收", "预收" + ny + "年度", "以后年度预收",
                         ny + "合同预计可收"};
  for (int i = 0; i < row7.size(); ++i) h.push_back({6, 2 + i, row7[i]});
  for (int c = 1; c <= 17; ++c) {
    QString t = "[" + QString::number(c) + "]";
    if (c == 4) t = "[4]=[2]-[3]";
    if (c == 6) t = "[6]=[7]+[9]+[12]+[15]-[5]-[10]";
    if (c == 11) t = "[11]=[8]-[9]";
    if (c == 14) t = "[14]=[13]-[9]-[12]";
    h.push_back({7, c, t});
  }
  return h;
}

// The heading block of the sheet (rows 1 to 8): the title, the item names,
// the month and the column headings with their merges, then the block's
// alignment, borders, column widths and font sizes.
void ShiShouBiaoTou(office::WorkbookWriter& wb, int s, 报表 k, const 统计月份& m, const QString& 收费项目名称) {
  const bool monthly = k == 报表::综合月明细;
  const int last = 末金额列(k);
  for (const 表头格& t : monthly ? 综合表头(m, 收费项目名称) : 明细表头(m, 收费项目名称)) {
    wb.setText(s, t.row, t.col, t.text);
    if (t.lastRow >= 0 && (t.lastRow != t.row || t.lastCol != t.col))
      wb.merge(s, 区(t.row, t.col, t.lastRow, t.lastCol));
  }
  wb.setStyle(s, 区(0, 0, 7, last), CellStyle().withAlign(HAlign::Center).withVAlign(VAlign::Center));
  wb.setStyle(s, 区(4, 2, 4, last), CellStyle().withAlign(HAlign::General));
  wb.setStyle(s, 区(4, 0, 4, 1), CellStyle().withAlign(HAlign::General));
  wb.setStyle(s, 区(5, 0, 7, last), CellStyle().withBorder());
  wb.setColumnWidth(s, 0, 4);
  wb.setColumnWidth(s, 1, 16);
  for (int c = 2; c <= last; ++c) wb.setColumnWidth(s, c, monthly ? (c <= 16 ? 7.5 : 10) : 13);
  wb.setStyle(s, 区(0, 0, 7, last), CellStyle().withFontSize(9));
  wb.setStyle(s, 区(1, 0, 1, last), CellStyle().withFontSize(18));
}

}  // namespace

QString 汇总表名(报表 k, const 统计月份& m) {
  return m.年月文本() + (k == 报表::综合月明细 ? "汇总表" : "明细汇总表");
}

bool 写入汇总工作簿(报表 k, const QString& path, const FlexGrid& grid, const 统计月份& m, const QString& 收费项目名称,
                    QString* error) {
  const bool monthly = k == 报表::综合月明细;
  const int last = 末金额列(k);  // the last sheet column (W or R)
  office::WorkbookWriter wb;
  // A new workbook starts with the spreadsheet's own first sheet, the
  // report's sheet after it.
  if (!QFileInfo::exists(path) && wb.addSheet("Sheet1", error) < 0) return false;
  const int s = wb.addSheet(汇总表名(k, m), error);
  if (s < 0) return false;

  ShiShouBiaoTou(wb, s, k, m, 收费项目名称);

  // The lines. The monthly summary writes the grid's texts, numbers as
  // numbers in the general format (the sheet sets no number format); the
  // contract position summary shows every number as "#0.00" (the serial 1
  // as 1.00), kept a number so that the sheet's sums still take it; other
  // texts as they are.
  const CellStyle general = CellStyle::format(QString());
  const CellStyle twoDecimals = CellStyle::format(QStringLiteral("#0.00"));
  int n = 7;  // the last written sheet row, from 0
  for (int r = 3; r < grid.Rows(); ++r) {
    ++n;
    for (int c = 0; c <= last; ++c) {
      const QString text = grid.TextMatrix(r, c);
      const std::optional<Money> v = text.isEmpty() ? std::nullopt : Money::parse(text);
      if (!v) wb.setText(s, n, c, text);
      else if (monthly) wb.setMoney(s, n, c, *v, general);
      else wb.setMoney(s, n, c, *v, twoDecimals);
    }
  }
  // From the first line's row to the last: without lines, the column
  // numbers' row and the row below it.
  wb.setStyle(s, 区(std::min(8, n), 0, std::max(8, n), last), CellStyle().withBorder().withFontSize(9));
  wb.setText(s, n + 1, 0, "说明： ");
  wb.merge(s, 区(n + 1, 0, n + 1, last));
  wb.setStyle(s, 区(n + 1, 0, n + 1, last), CellStyle().withBorder().withFontSize(7.5));
  const std::array<int, 3> signCols = monthly ? std::array<int, 3>{1, 11, 18} : std::array<int, 3>{2, 7, 13};
  wb.setText(s, n + 2, signCols[0], "经理：");
  wb.setText(s, n + 2, signCols[1], "审核：");
  wb.setText(s, n + 2, signCols[2], "制表：");
  wb.setStyle(s, 区(n + 2, 0, n + 2, last), CellStyle().withFontSize(10.5));
  return office::addOrReplaceSheets(path, wb, error);
}

}  // namespace reports::area_summary
