/*
 * Reads the notice lines stored for one charging segment and turns each into the texts of a list
 * row. Numeric columns that may be NULL travel as QVariant from 读取时段通知清单 to 通知清单单元, which shows a
 * missing value as an empty cell.
 */
#include "billing/notice_lines.h"

#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace billing {

namespace {
QString 数值(const QVariant& v) {
  // Tested before the conversion so that NULL gives an empty text.
  if (v.isNull() || !v.isValid()) return {};
  return Money::fromVariant(v).toPlainString();
}
}  // namespace

std::vector<通知清单行> 读取时段通知清单(const Database& db, qint64 收费时段ID) {
  std::vector<通知清单行> out;
  // ID orders the lines within a month, so their numbering stays the same between readings.
  Query q = db.query(
      "SELECT ID, 收费通知ID, 收费项目ID, 收费时段ID, 合同编号, 收费项目代号, 收费年月, 日期范围, 表具编号, 上月抄见数, "
      "本月抄见数, 抄表日期, 实耗数, 单价, 本月应收, 欠收, 说明, 备注, 设置ID, 发票号码, 通知单次数, 收滞纳金, 滞纳金金额 "
      "FROM 收费通知单清单信息 WHERE 收费时段ID = ? ORDER BY 收费年月, ID",
      {收费时段ID});
  while (q.next()) {
    通知清单行 r;
    r.ID = q.integer("ID");
    r.收费通知ID = q.value("收费通知ID");
    r.收费项目ID = q.value("收费项目ID");
    r.收费时段ID = q.value("收费时段ID");
    r.合同编号 = q.text("合同编号");
    r.收费项目代号 = q.text("收费项目代号");
    r.收费年月 = q.text("收费年月");
    r.日期范围 = q.text("日期范围");
    r.表具编号 = q.text("表具编号");
    r.上月抄见数 = q.value("上月抄见数");
    r.本月抄见数 = q.value("本月抄见数");
    r.抄表日期 = q.date("抄表日期");
    r.实耗数 = q.value("实耗数");
    r.单价 = q.value("单价");
    r.本月应收 = q.value("本月应收");
    r.欠收 = q.value("欠收");
    r.说明 = q.text("说明");
    r.备注 = q.text("备注");
    r.设置ID = q.value("设置ID");
    r.发票号码 = q.text("发票号码");
    r.通知单次数 = q.value("通知单次数");
    r.收滞纳金 = q.value("收滞纳金");
    r.滞纳金金额 = q.value("滞纳金金额");
    out.push_back(r);
  }
  return out;
}

QStringList 通知清单单元(const 通知清单行& r, int 序) {
  // The year, "-" and the month, cut from the stored text (an empty month gives "-").
  const QString month = r.收费年月.left(4) + "-" + r.收费年月.right(2);
  // The cells are positional, with the line's ID last to lead back to the stored row.
  return {QString::number(序), month, r.日期范围, 数值(r.本月应收), 数值(r.单价), 数值(r.实耗数), r.说明,
          QString::number(r.ID)};
}

}  // namespace billing
