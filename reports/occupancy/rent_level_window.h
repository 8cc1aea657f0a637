// frm租金单价统计 "平均租金统计": the actual and the theoretical average rent
// of the let units of the ticked offices, sampled every day of a range, with
// the average leased area of the range.
#pragma once

#include "reports/occupancy/curve_window.h"
#include "reports/occupancy/rent_level.h"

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

  // The average of day RQ over the ticked offices, actual (SJ true) or
  // theoretical, on the basis chosen at the call; sets the four figures
  // below and, in the actual mode, adds ZMJ to 已出租面积和. Throws DbError.
  double 平均租金(const QDate& RQ, bool SJ);
  double ZMJ = 0;            // leased area (units with an area)
  double ZDY = 0;            // let units with an area
  double YCZMJ = 0;          // Σ area × rent per unit of area
  double YCZDY = 0;          // Σ monthly rent
  Money 已出租面积和;  // of the run, exact

 protected:
  void 统计前() override;

 private:
  const reports::occupancy::RentData& 数据();
  reports::occupancy::RentData 数据_;
  QStringList 数据管理处_;
  bool 已读_ = false;
};
