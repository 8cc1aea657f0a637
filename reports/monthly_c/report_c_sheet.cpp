/*
 * Lays out report C's collection sheet and writes it into a workbook file. The layout function
 * fills a format record with two heading rows and takes the legend text from the function before
 * it. The writer passes that record with the grid to report B's sheet writer, which does the
 * actual writing. Column numbers in the format count from 0 and are the same as the bracketed
 * numbers in the legend.
 */
#include "reports/monthly_c/report_c_sheet.h"

#include <QFile>
#include <QFileInfo>

#include "toolkit/office/workbook_update.h"
#include "toolkit/office/workbook_writer.h"

namespace reports::monthly_c {

QString 实收表说明() {
  return QStringLiteral(
             "说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[12]=[7]+[8]+[9]+[10]+[11]；[14]=上月[14]-[13]+[10]；"
             "[15]=上月[15]+[7]+[8]+[13]；[17]=上月[17]+[9]；[19]=([7]+[13])/[2]；[20]=[15]/[4]；[21]=[17]/[5];"
             "[22]=[15]/[6]；[23]=[17]/[6]；[24]=([15]+[17])/[6]；[25]=[4]-[15]；[26]=[5]-[17]；[30]=[28]+[29]；"
             "[32]=[8]+[9]；[33]=[2]-[7]-[13]") +
         QString(131, ' ');
}

reports::monthly_b::实收表格式 实收表格式() {
  reports::monthly_b::实收表格式 f;
  f.报表名 = QStringLiteral("综合月报表(营改增)");
  f.末列 = 33;  // column AH
  f.第6行 = {{2, 6, false, "本期"},        {7, 12, false, "本期实收数"},  {13, 13, true, "预收转入"},
             {14, 14, true, "预收余额"},   {15, 18, false, "累计实收数"},  {19, 21, false, "本期回收率"},
             {22, 24, false, "累计回收率"}, {25, 27, false, "本期欠收数"}, {28, 30, false, "账面累计实收"},
             {31, 31, true, "累计溢收"},   {32, 32, true, "收欠费"},       {33, 33, true, "当月欠收"}};
  // One entry per column from 2 to 30. The two empty ones hold the places of 13 and 14, which row
  // 6 already names; without them 当年累计数 would slide from column 15 to 13.
  f.第7行 = {"当月应收", "当月调整", "当年累计应收", "旧欠应收", "应收合计", "收当月", "收当年", "收旧欠",
             "预收",     "当月税额", "实收合计",     "",         "",         "当年累计数", "当年累计税额",
             "旧欠累计数", "历年退款累计", "当月", "当年", "旧欠", "当年", "旧欠", "累计", "当年", "旧欠",
             "欠收合计", "实收", "税额", "合计"};
  f.说明 = 实收表说明();
  return f;
}

bool 写入实收表(const QString& path, const FlexGrid& grid, const reports::monthly_b::实收表抬头& head,
           QString* error) {
  // A workbook made for the report starts with its default first sheet; the
  // month's sheet goes after it. When the sheet cannot be written, the file
  // made here goes again.
  const bool made = !QFileInfo::exists(path);
  if (made) {
    office::WorkbookWriter blank;
    if (blank.addSheet(QStringLiteral("Sheet1"), error) < 0) return false;
    if (!office::addOrReplaceSheets(path, blank, error)) return false;
  }
  if (reports::monthly_b::写入实收表(path, grid, head, 实收表格式(), error)) return true;
  if (made) QFile::remove(path);
  return false;
}

}  // namespace reports::monthly_c
