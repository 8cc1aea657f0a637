#include "billing/receivable_generation.h"

#include <algorithm>

#include "billing/receivable_rules.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"

namespace billing {

namespace {

QVariant nullable(const std::optional<Money>& m) {
  return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}

// The columns 读取时段列 reads.
const char* const kSegmentColumns =
    "ID, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, 固定金额, 说明, "
    "减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立";

}  // namespace

收费时段 读取时段列(const Query& q) {
  收费时段 s;
  s.ID = q.integer("ID");
  s.合同编号 = q.text("合同编号");
  s.收费项目代号 = q.text("收费项目代号");
  s.收费项目名称 = q.text("收费项目名称");
  s.起始日期 = q.date("起始日期");
  s.终止日期 = q.date("终止日期");
  s.按天计费 = q.boolean("按天计费");
  s.按数量 = q.boolean("按数量");
  s.按面积 = q.boolean("按面积");
  s.按抄见数 = q.boolean("按抄见数");
  s.单价 = q.money("单价");
  s.固定金额 = q.money("固定金额");
  s.说明 = q.text("说明");
  s.减免月份 = q.text("减免月份");
  s.减免天数 = q.text("减免天数");
  s.计费间隔 = q.isNull("计费间隔") ? 0 : int(q.integer("计费间隔"));
  s.计费日期 = q.isNull("计费日期") ? 0 : int(q.integer("计费日期"));
  s.账期 = q.value("账期");
  s.滞纳金费率 = q.value("滞纳金费率");
  s.首月独立 = q.boolean("首月独立");
  return s;
}

std::optional<收费时段> 读取收费时段(const Database& db, qint64 时段ID) {
  Query q = db.query(QString("SELECT ") + kSegmentColumns + " FROM 合同收费标准设置 WHERE ID = ?", {时段ID});
  if (!q.next()) return std::nullopt;
  return 读取时段列(q);
}

std::vector<qint64> 时段应收ID(const Database& db, qint64 时段ID) {
  std::vector<qint64> out;
  Query q = db.query("SELECT ZJ_ID FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_ID", {时段ID});
  while (q.next()) out.push_back(q.integer("ZJ_ID"));
  return out;
}

生成结果 生成应收帐(const Database& db, qint64 时段ID, const Money& 租赁面积, 精度 p,
              const std::optional<std::vector<qint64>>& 预期旧行) {
  生成结果 out;
  Transaction tx(db);
  // Takes the segment and reads it: a second workstation generating it
  // waits here.
  std::optional<收费时段> s;
  {
    Query q = db.query(QString("UPDATE 合同收费标准设置 SET 合同编号 = 合同编号 WHERE ID = ? RETURNING ") + kSegmentColumns,
                       {时段ID});
    if (q.next()) s = 读取时段列(q);
    while (q.next()) {
    }
  }
  if (!s) {
    out.状态 = 生成状态::时段不存在;
    return out;
  }
  out.问题 = 检查时段(*s);
  if (out.问题 != 时段问题::无) {
    out.状态 = 生成状态::时段无效;
    return out;
  }
  const std::vector<qint64> old = 时段应收ID(db, 时段ID);
  if (预期旧行) {
    std::vector<qint64> expected = *预期旧行;
    std::sort(expected.begin(), expected.end());
    if (expected != old) {
      out.状态 = 生成状态::应收已变;
      return out;
    }
  }
  if (!old.empty()) {
    if (db.exists("SELECT 1 FROM WYZJ WHERE 收费时段ID = ? AND NOT " + 应收未收条件(), {时段ID})) {
      out.状态 = 生成状态::已有收款;
      return out;
    }
    // Open rows only, by the same rule, inside the deleting statement.
    if (db.exec("DELETE FROM WYZJ WHERE 收费时段ID = ? AND " + 应收未收条件(), {时段ID}) != int(old.size())) {
      out.状态 = 生成状态::已有收款;
      return out;
    }
    out.删除ID = old;
  }
  // The segment's rows go in by multi-row inserts; each key is matched to
  // its row by the billing month, first day and date range, which tell the
  // rows of one segment apart (rows alike in those are alike in every column).
  static const QStringList columns = {"收费时段ID", "ZJ_LX", "合同编号", "ZJ_CNY", "日期", "帐期", "收滞纳金费率",
                                      "实耗数", "单价", "ZJ_JE", "日期范围", "费用说明"};
  const bool priced = 计价(s->类别());
  const QVariant none(QMetaType::fromType<QString>());
  const std::vector<应收行> rows = 时段应收行(*s, 租赁面积, p);
  std::vector<QVariantList> values;
  values.reserve(rows.size());
  for (const 应收行& r : rows)
    values.push_back({s->ID, s->收费项目代号, s->合同编号, r.收费年月, r.区间.起, s->账期, s->滞纳金费率,
                      priced ? QVariant(r.区间.计费天数) : none, nullable(r.单价), nullable(r.金额),
                      priced ? QVariant(r.日期范围) : none, priced ? QVariant(r.费用说明) : none});
  const std::vector<qint64> ids = insertRowsReturningKeys(db, "WYZJ", columns, values, "ZJ_ID", {3, 4, 10});
  out.行.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    out.行.push_back({ids[i], rows[i]});
    out.合计 += rows[i].金额.value_or(Money());
  }
  tx.commit();
  return out;
}

}  // namespace billing
