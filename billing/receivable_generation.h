// Generating a charge segment's receivable rows in WYZJ from the segment as
// stored, and regenerating them while none of them has been collected,
// settled, adjusted or put on a receipt.
#pragma once

#include <optional>
#include <vector>

#include "billing/segment_periods.h"

class Database;
class Query;

namespace billing {

// The segment's columns of the current row of a query that selects them.
收费时段 读取时段列(const Query& q);

// The segment with that key, as stored.
std::optional<收费时段> 读取收费时段(const Database& db, qint64 时段ID);

// The keys of the segment's receivable rows, in key order.
std::vector<qint64> 时段应收ID(const Database& db, qint64 时段ID);

enum class 生成状态 {
  已生成,
  时段不存在,    // the segment is gone
  时段无效,      // it cannot be walked (see 问题)
  已有收款,      // one of its rows is no longer open: nothing deleted or written
  应收已变,      // its rows are not those the caller pushed for deletion: nothing written
};

struct 生成行 {
  qint64 ZJ_ID = 0;
  应收行 行;
};

struct 生成结果 {
  生成状态 状态 = 生成状态::已生成;
  时段问题 问题 = 时段问题::无;
  std::vector<qint64> 删除ID;  // the earlier rows deleted
  std::vector<生成行> 行;
  Money 合计;                  // the sum of the stored amounts
};

// Generates the segment's rows in one transaction. The segment row is taken
// first, so two workstations generating the same segment follow one
// another. Earlier rows of the segment are deleted only when every one of
// them is still open, and, when 预期旧行 is given (the rows whose deletion
// was pushed), only when they are exactly those; otherwise nothing is
// written. 精度: 0 元, 1 角, 2 分.
生成结果 生成应收帐(const Database& db, qint64 时段ID, const Money& 租赁面积, 精度 p,
              const std::optional<std::vector<qint64>>& 预期旧行 = std::nullopt);

}  // namespace billing
