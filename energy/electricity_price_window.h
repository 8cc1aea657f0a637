// The unit-price window frm电费单价测算New (menu 能耗管理 → 单价测算处理): the
// time-of-use master meters of an office and month, a chosen meter's bills
// in the bill grid, the bill input panel, and the save that stores the bills
// and prices the bindings under the meter. The arithmetic and the database
// work are in electricity_price.h.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <vector>

#include "energy/electricity_price.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm电费单价测算New : public ChildWindow {
 public:
  frm电费单价测算New();
  void Form_Load() override;

  void Combo1_Click();
  void MSFlexGrid1_Click();
  void MSFlexGrid2_Click();
  void MSFlexGrid2_DblClick();
  void Command3_Click();  // 新增账单 / 取消新增
  void Command4_Click();  // 确定
  void Command5_Click();  // 取消 (also the panel's close button)
  void comOK_Click();     // 保 存
  void Command2_Click();  // 退 出
  void Command6_Click();  // office locator
  void Command7_Click();  // meter locator
  void 电费账单表头();
  void Form_Resize();
  void Picture4_Resize();
  void 电费账单读取(const QString& 总表编号);

  QString 选择月份() const;  // the picker, "yyyymm"
  const QString& 账单月份() const { return billMonth_; }
  const QString& 账单总表() const { return billMeter_; }
  std::vector<energy::账单行> 账单() const;
  energy::账单输入 面板() const;
  bool 面板打开() const { return Picture5->isVisible(); }

  QWidget* Picture1;  // title strip
  QWidget* Picture2;  // left panel
  QWidget* Picture3;  // button bar
  QWidget* Picture4;  // bill area
  QDateEdit* DTPicker1;
  QComboBox* Combo1;
  QLineEdit* Text8;
  QPushButton* Command6;
  FlexGrid* MSFlexGrid1;
  QWidget* Picture7;  // the meter locator strip at the foot of the left panel
  QLineEdit* Text9;
  QPushButton* Command7;
  QLabel* Label6;
  FlexGrid* MSFlexGrid2;
  QWidget* Picture6;  // totals strip
  std::array<QLineEdit*, 4> Text6{};
  std::array<QLineEdit*, 2> Text5{};
  QPushButton* Command3;
  QPushButton* comOK;
  QPushButton* Command2;

  // The bill input panel.
  QFrame* Picture5;
  std::array<QLineEdit*, 2> Text7{};  // 总表编号, 电费账单年月
  // [line][usage, price, amount]: txtJB1..3, Text10(0..2), txtFS1..3, txtPS1..3, txtGS1..3
  std::array<std::array<QLineEdit*, 3>, energy::线数> 线框{};
  std::array<QLineEdit*, 2> Text4{};  // 月总耗量, 账单电费小计
  QLineEdit* Text11;
  QLineEdit* Text12;
  QLineEdit* txtLV;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QPushButton* Command4;
  QPushButton* Command5;
  QToolButton* Image4;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;

 private:
  void buildLayout();
  void buildPanel();
  // Meter list for the picker's month.
  void 列出总表();
  // Loads the chosen meter's bills unless an unsaved bill is kept.
  void 选择总表();
  // Asks about each unsaved bill; false when the user keeps one (that row
  // is then current).
  bool 放弃未保存(bool leaving);
  void 写入行(int row, const energy::账单行& r);
  // Bill rows show 序 and 表具编号 left-aligned.
  void 左对齐序与表具(int row);
  void 显示合计(const energy::月合计& t);
  void 面板开关(bool open);
  bool 新增状态() const;

  int 新增账单行号 = 0;
  QString listMonth_;   // the month the meter list was read for
  QString billMeter_;   // the meter and month of the bills shown
  QString billMonth_;
  bool dragging_ = false;
  QPoint press_;
  int next6_ = 1, next7_ = 1;
};
