// frm出租率统计 "出租率统计": the actual and the theoretical occupancy rate of
// the ticked offices, sampled every day of a range and drawn as two curves.
#pragma once

#include "reports/occupancy/curve_window.h"
#include "reports/occupancy/occupancy_rate.h"

class frm出租率统计 : public reports::occupancy::曲线统计窗口 {
 public:
  frm出租率统计();
  void Form_Load() override;
  void 计算() override;

  // The rate of day RQ as a fraction (0.25 for 25 %) over the ticked offices,
  // actual (SJ true) or theoretical, on the basis chosen at the call; sets
  // the four figures below. Throws DbError.
  double 出租率(const QDate& RQ, bool SJ);
  double ZMJ = 0;    // rentable area
  double ZDY = 0;    // rentable unit rows
  double YCZMJ = 0;  // let area
  double YCZDY = 0;  // let unit rows

 private:
  // The rows of the ticked offices, read again when the ticks have changed.
  const reports::occupancy::OccupancyData& 数据();
  reports::occupancy::OccupancyData 数据_;
  QStringList 数据管理处_;
  bool 已读_ = false;
};
