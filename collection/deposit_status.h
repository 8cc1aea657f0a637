// 收款情况查询 of the deposit window: every deposit row of a contract and of
// the contracts it renewed that is neither settled nor adjusted, with its
// collection state, read only.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace collection {

struct 押金收款情况 {
  QString 已收;  // "已收" when the row has a paid date
  QString 项目, 应收年月, 应收金额, 收款日期, 收款方式, 收款人, 发票号码, 票据入库单编号, 换票信息;
  QStringList 列() const {
    return {已收, 项目, 应收年月, 应收金额, 收款日期, 收款方式, 收款人, 发票号码, 票据入库单编号, 换票信息};
  }
  bool operator==(const 押金收款情况&) const = default;
};

// The rows of the contract; with a renewal chain those of the chain too,
// rows equal in every listed value then shown once. Ordered by month and
// item (按年月) or by item and month.
std::vector<押金收款情况> 读取押金收款情况(const Database& db, const QString& 合同编号, const QStringList& 续签链,
                                         bool 按年月);

// A paid deposit of the refund list: the texts of its columns 1 to 13
// (收, 退, 项目, 科目代号, 应收年月, 应收金额, 收款日期, 收款方式, 收款人,
// 票据号码, 票据入库单编号, 换票信息, 备注) and its values.
struct 押金退款列表行 {
  qint64 ZJ_ID = 0;
  bool 已退 = false;
  QStringList 列;
  QString 项目, 科目代号, 应收年月;
  Money 金额;
};

// The paid deposits (neither settled nor adjusted) of the contract and of
// its renewal chain, each once, by month and item.
std::vector<押金退款列表行> 读取已收押金(const Database& db, const QString& 合同编号, const QStringList& 续签链);

}  // namespace collection
