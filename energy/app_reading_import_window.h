// frm能耗APP抄见数导入: the readings the mobile app left for an office, month
// and meter kind, in the tenant grid or the grid of upper-level and
// non-tenant meters, read with their references and marks (读入抄见数),
// confirmed by hand in 检查确认 and imported (导入APP数据). 差异率设置 opens
// the deviation-rate window.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "energy/app_reading_analysis.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm能耗APP抄见数导入 : public ChildWindow {
 public:
  frm能耗APP抄见数导入();
  void Form_Load() override;

  void 租户表表头();
  void 上级表表头();
  void 抄表年月列表();
  void 表具种类读取();
  void 管理处读取();
  void 授权管理处添加();
  void Combo2_Click();
  void Option1_Click();
  void Command4_Click();  // 差异率设置
  void Command3_Click();  // 读入抄见数
  void Command2_Click();  // 导入APP数据
  // A click on a grid: toggles the confirmation of the current row.
  void 检查确认切换(FlexGrid* grid);

  // The column of 检查确认 in each grid.
  static constexpr int 租户确认列 = 16;
  static constexpr int 上级确认列 = 14;

  QComboBox* Combo1;  // meter kind
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo2;  // office
  QListWidget* List1;  // buildings
  QComboBox* Combo4;  // year
  QComboBox* Combo5;  // month
  std::array<QRadioButton*, 2> Option1;
  QPushButton* Command3;
  FlexGrid* MSFlexGrid1;
  FlexGrid* MSFlexGrid2;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command1;
  QString 楼栋ID列表;

 private:
  void 填表(FlexGrid* g, const std::vector<energy::抄见分析行>& rows, bool tenant);
  // The checks of a listed row, right after its cells are filled, and of the
  // whole grid once it is filled and shown.
  void 租户表耗量比较(int row);
  void 上级表耗量比较(int row);
  void 租户表重复抄表检查();
  void 上级表重复抄表检查();
  property::管理处定位器* locator_ = nullptr;
  // The records of each grid's rows, as the analysis that filled it left
  // them; element i belongs to grid row i + 1.
  std::vector<energy::抄见数导入信息> 租户记录_, 上级记录_;
};
