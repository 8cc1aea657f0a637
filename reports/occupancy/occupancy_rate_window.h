// frm出租率统计 "出租率统计": the actual and the theoretical occupancy rate of
// the ticked offices, sampled every day of a range and drawn as two curves.
#pragma once

#include "reports/occupancy/curve_window.h"

class frm出租率统计 : public reports::occupancy::曲线统计窗口 {
 public:
  frm出租率统计();
  void Form_Load() override;
  void 计算() override;
};
