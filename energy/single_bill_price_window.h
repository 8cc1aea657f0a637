// The older unit-price window frm电费单价测算, which no menu opens: one bill
// per time-of-use master meter and month in fixed boxes, its calculated
// price by the meter's calculation mode or the average mode, and the save
// (single_bill_price.h).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "energy/single_bill_price.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm电费单价测算 : public ChildWindow {
 public:
  frm电费单价测算();
  void Form_Load() override;

  void Command1_Click();  // 表具显示
  void MSFlexGrid1_Click();
  void Check1_Click();
  void comAvgSum_Click();  // 测算
  void comSum_Click();     // 测算单价
  void comQi_Click();      // 契约电费按建筑面积分摊 (laid out hidden)
  void comOK_Click();      // 保 存
  void Command2_Click();   // 退 出
  energy::单账单 账单() const;

  QComboBox* Combo1;
  QLineEdit* Text1;
  QPushButton* Command1;
  FlexGrid* MSFlexGrid1;
  QGroupBox* Frame1;
  QLabel* labShow;
  // [基本, 峰时, 平时, 谷时][千瓦时, 单价, 金额]
  std::array<std::array<QLineEdit*, 3>, 4> 线框{};
  QLabel* Label2;  // 金额小计
  QLabel* Label3;  // 峰平谷总耗量
  QLineEdit* txtLV;
  QLineEdit* Text2;
  QCheckBox* Check1;
  QPushButton* comAvgSum;
  QLineEdit* Txtavg;
  QLineEdit* Text3;
  QLineEdit* labCS;
  QPushButton* comSum;
  QPushButton* comQi;  // hidden; the meter's calculation mode enables it
  QLabel* labQYFY;     // hidden
  QPushButton* comOK;
  QPushButton* Command2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void 设置表具列表();
  // The calculation mode of the selected meter; -1 when its cell is no number.
  int 模式() const;
};
