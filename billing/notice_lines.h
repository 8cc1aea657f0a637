// Reading the lines of payment notices made for a charge segment.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Database;

namespace billing {

// One line of 收费通知单清单信息, every column; the numbers as stored (NULL
// stays a null QVariant).
struct 通知清单行 {
  qint64 ID = 0;
  QVariant 收费通知ID, 收费项目ID, 收费时段ID;
  QString 合同编号, 收费项目代号, 收费年月, 日期范围, 表具编号;
  QVariant 上月抄见数, 本月抄见数;
  QDate 抄表日期;
  QVariant 实耗数, 单价, 本月应收, 欠收;
  QString 说明, 备注;
  QVariant 设置ID;
  QString 发票号码;
  QVariant 通知单次数, 收滞纳金, 滞纳金金额;
};

// The notice lines made for a charge segment, by billing month.
std::vector<通知清单行> 读取时段通知清单(const Database& db, qint64 收费时段ID);

// The cells of a notice line in a list: 序, the month "YYYY-MM" (the first
// four characters of 收费年月, "-" and its last two; "-" alone when it is
// empty), 日期范围, 本月应收, 单价, 实耗数, 说明 (numbers in their shortest
// exact form, empty when NULL), and the line's ID.
QStringList 通知清单单元(const 通知清单行& r, int 序);

}  // namespace billing
