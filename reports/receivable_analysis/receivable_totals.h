// Receivable totals of a range of billing months per charge item, grouped
// per office, per building or per contract (a contract counts in the
// building of its first unit), narrowed by property types and payment
// methods. Paid and unpaid rows count alike: the total stands under
// 应收金额, and 实收金额 and 欠费金额 stay empty.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports::receivable_analysis {

enum class 统计方式 { 按区域 = 0, 按楼号 = 1, 按合同 = 2 };

struct 应收统计条件 {
  统计方式 方式 = 统计方式::按区域;
  QStringList 管理处;        // 按区域: office codes
  std::vector<qint64> 楼;    // 按楼号, 按合同: building ids
  QStringList 项目代号;
  QStringList 物业类型;                 // FWXZ_DH; none: no condition
  std::optional<QStringList> 付款方式;  // 收款方式 of the rows, when given
  QString 起始年月, 结束年月;
};

struct 应收统计行 {
  QString GYD_DH, GYD_name, 地址, 合同编号, 对方单位, 座落, XM;
  std::optional<Money> 金额;  // none when every amount of the group is missing
};

QString 应收统计表头(统计方式 方式);

// The groups in the mode's order. Throws on a database failure.
std::vector<应收统计行> 应收帐款统计(const Database& db, const 应收统计条件& 条件);

// A group's cells; the amount stands under 应收金额.
QStringList 应收统计行文本(const 应收统计行& 行, int 序, 统计方式 方式);

}  // namespace reports::receivable_analysis
