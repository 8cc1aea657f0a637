// frm租金单价统计 "平均租金统计": the actual and the theoretical average rent
// of the let units of the ticked offices, sampled every day of a range, with
// the average leased area of the range.
#pragma once

#include "reports/occupancy/curve_window.h"

class frm租金单价统计 : public reports::occupancy::曲线统计窗口 {
 public:
  frm租金单价统计();
  void Form_Load() override;
  void 计算() override;

  QLineEdit* Text4;  // 最高租金
  QLineEdit* Text5;  // 最低租金
  QLineEdit* Text6;  // 平均已出租面积

  // The number a text begins with ("12abc" gives 12, "abc" 0).
  static double 数值(const QString& text);

 protected:
  void 统计前() override;
};
