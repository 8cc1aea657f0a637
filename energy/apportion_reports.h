// The two reports on apportioned master-meter differences: the sub-meters'
// receivable rows of one master meter in a month (能耗分摊情况表), and each
// master meter's bill set against what its sub-meters' tenants were billed,
// building by building (能耗分摊汇总统计). Amounts are Money; totals are the
// sums of the rows shown.
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "energy/apportionment.h"

namespace energy {

// One receivable row of a sub-meter of the master.
struct 分摊情况行 {
  QString 表具编号, 合同编号, 客户信息, 座落;
  QString 耗量, 倍率, 单价, 附加费率;  // as stored
  // ZJ_JE − 分摊金额 − 固定补贴金额 − 附加费; none when ZJ_JE is empty.
  std::optional<Money> 自用金额, 固定补额, 分摊金额, 附加费, 应收金额;
};
struct 分摊情况表 {
  std::vector<分摊情况行> 行;
  Money 自用金额合计, 固定补额合计, 分摊金额合计, 应收金额合计;  // of the amounts shown at 分
};
// The receivable rows of the month of master `总表编号`'s direct sub-meters,
// each once, for the contracts of bindings of the kind in force in the month.
分摊情况表 读取分摊情况表(const Database& db, const QString& 种类, const QString& 年月, const QString& 总表编号);

struct 分摊楼域 {
  qint64 L_ID = 0;
  QString 地址;
  std::optional<Money> 金额;  // none when every receivable row's ZJ_JE is empty
};
struct 分摊汇总总表 {
  QString 总表编号;
  std::optional<Money> 帐单金额;
  std::vector<分摊楼域> 楼域;
  Money 小计;
  Money 支付或溢收() const { return 帐单金额.value_or(Money()) - 小计; }
};
struct 分摊汇总 {
  std::vector<分摊汇总总表> 总表;
  Money 帐单合计, 分摊合计;
};
// The office's top-level meters of the kind with a reading in the month, one
// line per reading (a meter read twice in a month is listed twice).
分摊汇总 读取分摊汇总(const Database& db, const 差额分摊范围& r);

struct 分摊租户行 {
  QString 公司名称, 楼域;
  std::optional<Money> 金额;  // none when every receivable row's ZJ_JE is empty
};
// The tenants' sums of one building of a master meter.
std::vector<分摊租户行> 读取分摊租户明细(const Database& db, const 差额分摊范围& r, const QString& 总表编号, qint64 L_ID);

}  // namespace energy
