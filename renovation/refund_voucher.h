// The printed refund voucher of a renovation fee: who receives the cash, the
// refund date, the summary, the amount in figures and in capitals and the
// voucher number, at fixed places of a sheet in twips.
#pragma once

#include <QString>
#include <array>

#include "renovation/ruled_page.h"

class Canvas;

namespace renovation {

// One caption of the voucher: a fixed text, or a value the registration
// window hands over (empty 文字).
struct 退款凭证格 {
  const char* 文字;
  int left, top, width, height;
  double 字号;
  bool 粗体;
};

// Elements 2, 4, 5, 6, 8 and 11 take the values, in the order 收款人,
// 退款日期, 摘要, 金额, 金额大写, "No." + 凭证编号.
extern const std::array<退款凭证格, 12> 退款凭证格表;
inline constexpr std::array<int, 6> k退款凭证值格 = {2, 4, 5, 6, 8, 11};
inline constexpr int k退款凭证宽 = 9600, k退款凭证高 = 4200;
inline constexpr const char* k退款凭证字体 = "宋体";

// The ruled lines of the voucher's table (摘要 and 金额 with their values).
extern const std::array<划线, 7> 退款凭证线表;

// Draws the voucher in twips from its (0, 0): the table's lines, then every
// caption from the left edge of its cell; an empty caption draws nothing.
void 绘制退款凭证(Canvas& c, const std::array<QString, 12>& 文字);

}  // namespace renovation
