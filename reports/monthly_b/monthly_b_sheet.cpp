/*
 * Carries a finished report into the grid and from there into a workbook sheet, and keeps the two
 * form numbers in a small text file. The grid has three heading rows, then the report lines and a
 * total row; column 0 holds the serial number, 1 the name, the figures follow from 2, and 28 holds
 * the line's key. The sheet is copied from the grid's texts, not from the result, so the grid must
 * be filled before 写入实收表 is called. What differs between sheet layouts, such as headings, last
 * column and note, comes from 实收表格式.
 */
#include "reports/monthly_b/monthly_b_sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "toolkit/office/workbook_update.h"
#include "toolkit/office/workbook_writer.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::monthly_b {

using office::CellRange;
using office::CellStyle;
using office::HAlign;
using office::VAlign;

// Beside the executable, so the place does not change with the working directory.
QString 报表编号文件() { return QDir(QCoreApplication::applicationDirPath()).filePath("综合月报表.INI"); }

// The numbers passed in serve as defaults: a line missing from the file leaves its number as it
// was, while a blank line that is present empties it.
报表编号 读取报表编号(const QString& path, 报表编号 numbers) {
  const QStringList lines = textfile::readLines(path);
  auto value = [](QString line) {
    int i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    return line.mid(i);
  };
  if (lines.size() >= 1) numbers.应收表编号 = value(lines[0]);
  if (lines.size() >= 2) numbers.实收表编号 = value(lines[1]);
  return numbers;
}

// Writes the two lines in the order 读取报表编号 expects. Spaces at the start of a number do not survive
// the next reading, which skips them.
bool 保存报表编号(const QString& path, const 报表编号& n, QString* error) {
  return textfile::writeBytes(path, (n.应收表编号 + "\r\n" + n.实收表编号 + "\r\n").toUtf8(), error);
}

QString 实收表说明() {
  return QStringLiteral(
      "说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[11]=[7]+[8]+[9]+[10]；[13]=上月[13]-[12]+[10]；[14]=上月[14]+[7]+[8]+[12]；"
      "[15]=上月[15]+[9]；[17]=([7]+[12])/[2]；[18]=[14]/[4]；[19]=[15]/[5]；[20]=([14]+[15])/[6]；[21]=[4]-[14]；"
      "[22]=[5]-[15]；[23]=[21]+[22]；[24]=上月[24]+[11]；[26]=[8]+[9]；[27]=[2]-[7]-[12]");
}

namespace {

// Leaves columns 0 and 28 to the callers, because the total row fills them differently from a
// report line.
void 写报表行(FlexGrid& g, int row, const 报表行& line) {
  g.setTextMatrix(row, 1, line.名称);
  g.setCellAlignment(row, 1, FlexGrid::flexAlignLeftCenter);
  for (int c = 2; c < kReportColumns; ++c) g.setTextMatrix(row, c, line.文本(c));
}

}  // namespace

void 填写报表行(FlexGrid& g, const 报表表格& table) {
  const int lines = table.行数();
  g.setRows(3 + lines);
  for (int i = 0; i < lines; ++i) {
    const int row = 3 + i;
    g.setTextMatrix(row, 0, 报表表格::序号(i));
    写报表行(g, row, table.行(i));
    g.setTextMatrix(row, 28, table.行(i).键);
  }
}

void 填写报表网格(FlexGrid& g, const 报表结果& result) {
  auto write = [&g](int row, const 报表行& line) { 写报表行(g, row, line); };
  // Must run first: it sets the row count to the report lines alone, and a total row added earlier
  // would be cut off. With 5 lines they take rows 3 to 7 and the total goes to row 8.
  填写报表行(g, result.表格);
  const int lines = result.表格.行数();
  g.setRows(3 + lines + 1);
  const int totalRow = 3 + lines;
  g.setTextMatrix(totalRow, 0, 报表表格::序号(lines));
  write(totalRow, result.合计);
  // Replaces the name that write has just put there; the key is emptied as well, so the total row
  // names no line.
  g.setTextMatrix(totalRow, 1, "合计");
  g.setTextMatrix(totalRow, 28, QString());
  g.setRow(totalRow);
}

namespace {

CellRange 区(int r1, int c1, int r2, int c2) { return CellRange{r1, c1, r2, c2}; }

}  // namespace

namespace {
bool 写入月份表(const QString& path, const FlexGrid& grid, const 实收表抬头& h, const 实收表格式& f, QString* error);
}  // namespace

实收表格式 报表B实收表格式() {
  实收表格式 f;
  f.报表名 = QStringLiteral("收费月报表");
  f.末列 = 27;      // column AB
  f.标题末列 = 26;  // the title lines end at column AA
  // Each entry gives the first and last column, whether the heading also covers the row below, and
  // its text.
  f.第6行 = {{2, 6, false, "本期"},       {7, 11, false, "本期实收数"}, {12, 12, true, "预收转入"},
             {13, 13, true, "预收余额"},  {14, 16, false, "累计实收数"}, {17, 19, false, "本期回收率"},
             {21, 23, false, "本期欠收数"}, {24, 24, true, "账面累计实收"}, {25, 25, true, "累计溢收"},
             {26, 26, true, "收欠费"},     {27, 27, true, "当月欠收"}};
  // Entry i belongs to column 2 + i. The empty entries hold the places of columns 12 and 13, whose
  // headings already span both rows; without them 当年累计数 would move from column 14 to 12.
  f.第7行 = {"当月应收", "当月调整", "当年累计应收", "旧欠应收", "合计应收", "收当月", "收当年",
             "收旧欠",   "预收",     "实收合计",     "",         "",         "当年累计数", "旧欠累计数",
             "历年退款累计", "当月", "当年", "旧欠", "累计", "当年", "旧欠", "欠收合计"};
  f.说明 = 实收表说明();
  return f;
}

bool 写入实收表(const QString& path, const FlexGrid& grid, const 实收表抬头& h, QString* error) {
  return 写入实收表(path, grid, h, 报表B实收表格式(), error);
}

// The title block of a collection sheet: rows 1 to 8 with their merges,
// alignments, borders, column widths and font sizes.
void ShiShouBiaoTou(office::WorkbookWriter& wb, int s, const 实收表抬头& h, const 实收表格式& f) {
  const int kLast = f.末列;
  // Rows and columns count from 0. Without an end cell, or with one equal to the start, the text
  // goes in and nothing is merged.
  auto put = [&](int r1, int c1, const QString& text, int r2 = -1, int c2 = -1) {
    wb.setText(s, r1, c1, text);
    if (r2 >= 0 && (r2 != r1 || c2 != c1)) wb.merge(s, 区(r1, c1, r2, c2));
  };
  // Title block (rows 1 to 5).
  const int kTitleLast = f.标题末列 < 0 ? kLast : f.标题末列;
  // A negative 标题末列 lets the titles run to the sheet's last column.
  put(0, 0, h.标题, 0, kTitleLast);
  put(1, 0, f.报表名, 1, kTitleLast);
  put(2, 0, "(收费类别：" + h.收费项目名称 + ")", 2, kTitleLast);
  put(3, 25, h.实收表编号, 3, kTitleLast);
  put(4, 0, "编制单位（盖章）：", 4, 1);
  // "202403" is shown as "2024年03月".
  put(3, 2, h.统计年月.left(4) + "年" + h.统计年月.right(2) + "月", 3, 21);
  put(4, 25, "单位金额: 元", 4, kTitleLast);
  // Column headings (rows 6 to 8).
  put(5, 0, "序号", 6, 0);
  put(5, 1, h.分组标题, 6, 1);
  for (const 实收表格式::表头段& g : f.第6行) put(5, g.起列, QString::fromUtf8(g.文本), g.两行 ? 6 : 5, g.止列);
  for (int i = 0; i < f.第7行.size(); ++i)
    if (!f.第7行[i].isEmpty()) put(6, 2 + i, f.第7行[i]);
  // These bracketed numbers are the ones the note under the table uses in its formulas.
  for (int c = 1; c <= kLast; ++c) put(7, c, "[" + QString::number(c) + "]");
  // The whole block is centred first and the exceptions follow; in the reverse order they would be
  // centred again.
  wb.setStyle(s, 区(0, 0, 7, kLast), CellStyle().withAlign(HAlign::Center).withVAlign(VAlign::Center));
  wb.setStyle(s, 区(3, 21, 3, kLast), CellStyle().withAlign(HAlign::General));
  wb.setStyle(s, 区(4, 21, 4, kLast), CellStyle().withAlign(HAlign::General));
  wb.setStyle(s, 区(4, 0, 4, 1), CellStyle().withAlign(HAlign::General));
  wb.setStyle(s, 区(5, 0, 7, kLast), CellStyle().withBorder());
  wb.setColumnWidth(s, 0, 4);
  wb.setColumnWidth(s, 1, 16);
  for (int c = 2; c <= kLast; ++c) wb.setColumnWidth(s, c, 7.5);
}

bool 写入实收表(const QString& path, const FlexGrid& grid, const 实收表抬头& h, const 实收表格式& f, QString* error) {
  // A workbook made for the report starts with its default first sheet; the
  // month's sheet goes after it. When the sheet cannot be written, the file
  // made here goes again.
  if (!QFileInfo::exists(path)) {
    office::WorkbookWriter blank;
    if (blank.addSheet(QStringLiteral("Sheet1"), error) < 0) return false;
    if (!office::addOrReplaceSheets(path, blank, error)) return false;
    if (写入月份表(path, grid, h, f, error)) return true;
    QFile::remove(path);
    return false;
  }
  // A workbook that was there before stays in place when its sheet cannot be written; only one
  // made in the branch above is removed.
  return 写入月份表(path, grid, h, f, error);
}

namespace {

bool 写入月份表(const QString& path, const FlexGrid& grid, const 实收表抬头& h, const 实收表格式& f, QString* error) {
  const int kLast = f.末列;
  office::WorkbookWriter wb;
  // The month is part of the sheet's name, as in "202403实收", so different months do not share a
  // sheet. A refused name ends the call before the file is touched.
  const int s = wb.addSheet(h.统计年月 + "实收", error);
  if (s < 0) return false;
  ShiShouBiaoTou(wb, s, h, f);
  auto put = [&](int r1, int c1, const QString& text, int r2 = -1, int c2 = -1) {
    wb.setText(s, r1, c1, text);
    if (r2 >= 0 && (r2 != r1 || c2 != c1)) wb.merge(s, 区(r1, c1, r2, c2));
  };
  // The report lines as the grid shows them; the key column stays out.
  int last = 7;  // the last data row, from 0
  // Starting from 7, the last heading row, grid row 3 lands on sheet row 8. A grid with 5 lines
  // and a total ends at row 13, with the note on 14 and the signatures on 15.
  for (int r = 3; r < grid.Rows(); ++r) {
    ++last;
    for (int c = 0; c <= kLast; ++c) wb.setText(s, last, c, grid.TextMatrix(r, c));
  }
  // Covers the title and the foot too, so the sizes 7.5, 10.5 and 18 have to be set after it.
  wb.setStyle(s, 区(0, 0, last + 2, kLast), CellStyle().withFontSize(9));
  // Without grid lines last stays at 7, and the range from row 8 to row 7 would be upside down.
  if (last >= 8) wb.setStyle(s, 区(8, 0, last, kLast), CellStyle().withBorder());
  put(last + 1, 0, f.说明, last + 1, kLast);
  wb.setStyle(s, 区(last + 1, 0, last + 1, kLast), CellStyle().withBorder().withFontSize(7.5));
  put(last + 2, 1, "经理：");
  put(last + 2, 11, "审核：");
  put(last + 2, 18, "制表：");
  wb.setStyle(s, 区(last + 2, 0, last + 2, kLast), CellStyle().withFontSize(10.5));
  wb.setStyle(s, 区(0, 0, 0, kLast), CellStyle().withFontSize(18));
  // The sheet is built in memory until this call, the only one here that writes to the file.
  return office::addOrReplaceSheets(path, wb, error);
}

}  // namespace

}  // namespace reports::monthly_b
