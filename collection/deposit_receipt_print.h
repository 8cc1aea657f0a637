// The fixed-format deposit receipt "押 金 收 据": a page of 198.7 × 130.0 mm
// whose texts and rules stand at fixed positions in millimetres. The same
// drawing serves the printer and the preview.
#pragma once

#include <QString>
#include <array>

class Canvas;

namespace collection {

struct 押金收据 {
  QString 小区, 编号, 付款人, 地址;
  // Up to four lines: 项目, 摘要, 单位, 数量, 单价, 金额 as printed.
  std::array<std::array<QString, 6>, 4> 行;
  QString 合计大写, 合计;
  QString 收款人, 收款方式, 收款日期;
};

// The page's texts from what the window holds: the office entry ("code
// name"), the grid lines up to the first without an item (单价 and 金额 with
// two decimals, an empty cell left empty) and the total.
押金收据 填写押金收据(const QString& 管理处项, const QString& 票据编号, const QString& 付款人, const QString& 地址,
                    const std::array<std::array<QString, 6>, 4>& 网格行, const QString& 合计, const QString& 收款人,
                    const QString& 收款方式, const QString& 收款日期);

// Draws the page on `c` in millimetres: fixed texts, value texts, the
// non-empty line cells and totals, then the rules. The caller ends the
// document.
void 打印押金收据(Canvas& c, const 押金收据& r);

inline constexpr double k收据宽 = 198.7, k收据高 = 130.0;

}  // namespace collection
