// The readings window frm表具抄见数输入 (menu 能耗管理 → 抄见数输入): the
// monthly readings of an office's tenant meters (one building) or of its
// upper-level and non-tenant meters, typed into the grid or read from a
// reading sheet, saved, billed into receivables and pushed to the middle
// platform. The work itself is in meter_readings.h, reading_sheet.h and
// meter_reading_push.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

#include "energy/meter_readings.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm表具抄见数输入 : public ChildWindow {
 public:
  frm表具抄见数输入();
  void Form_Load() override;

  void Combo1_Click();  // office
  // Building, kind, month, grid switch; Enter in the month box keeps the
  // cell editors as they are (the fills hide them themselves).
  void 重新载入(bool 隐藏编辑框 = true);
  void Form_Resize();
  void Combo2_Click();
  void Check2_Click();
  void Command7_Click(int index);  // month back / forward
  void Option1_Click();            // precision
  void MSFlexGrid1_Click();
  void MSFlexGrid2_Click();
  void Text2_Enter();
  void Text3_Enter();
  void Command1_Click();  // 存盘
  void Command5_Click();  // 删除
  void Command4_Click();  // 生成应收帐
  void Command9_Click();  // 数据重新推送
  void Command3_Click();  // 导出Excel
  void Command8_Click();  // 抄表数导入
  void Command2_Click();  // 打印
  void Command6_Click();  // 退出

  // The selection as the controls hold it.
  energy::抄表选择 选择() const;
  bool 中台推送标志() const { return push_; }
  // Rows of the grids as their cells stand.
  std::vector<energy::分表行> 分表行集() const;
  std::vector<energy::总表行> 总表行集() const;
  // The receivable rows a push sends: the row data of the tenant rows that
  // generation has set since the last fill or save, in grid order.
  std::vector<qint64> 待推送() const;
  // Pushes the receivable rows of the grid rows from 首行 to 末行 (their row
  // data) and tells whether the platform accepted them; a missing address
  // and a failed exchange are said here, the outcome by the caller.
  bool 应收数据推送(int 首行, int 末行);
  // The push's time-out in seconds (0: the settings').
  void 设置推送超时(int seconds) { pushTimeout_ = seconds; }

  QComboBox* Combo1;
  QComboBox* CbLou;
  QComboBox* Combo2;
  QLineEdit* Text1;
  std::array<QToolButton*, 2> Command7{};
  QCheckBox* Check2;
  QFrame* Picture2;            // the notice shown while a sheet is read, with
  QLabel* Label4;              // its text "正在导入数据，请稍等......"
  QProgressBar* ProgressBar1;  // the rows written while a sheet is exported
  FlexGrid* MSFlexGrid1;
  FlexGrid* MSFlexGrid2;
  QLineEdit* Text2;
  QLineEdit* Text3;
  std::array<QRadioButton*, 3> Option1{};
  std::array<QRadioButton*, 2> Option2{};
  QWidget* Picture1;  // the bottom strip: office search, options, buttons
  QLineEdit* Text13;
  QPushButton* Command27;
  QPushButton* Command1;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command8;
  QPushButton* Command9;
  QPushButton* Command6;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void 分表显示();
  void 总表显示();
  void 显示分表行(const std::vector<energy::分表行>& rows);
  // Appends a row to the upper grid, widens its columns, counts it.
  void 添加总表行(const energy::总表行& row);
  void 标色();  // both markings, in this order:
  void 读数倒退标色();
  void 耗量突增标色();
  void 打开分表编辑(int row, int col);
  void 打开总表编辑(int row, int col);
  void 加宽列(FlexGrid* g, int row, int last);
  void 写回分表行(int row, const energy::分表行& r);
  energy::分表行 分表行(int row) const;
  bool 检查选择(bool needBuilding, const QString& monthMessage);
  std::vector<qint64> 待推送(int 首行, int 末行) const;
  // Reads the chosen tenant reading sheet into the grid.
  void 抄见数Excel导入(const QString& path);
  // Write the tenant or the upper grid to the chosen workbook.
  void 分表抄见数导出(const QString& path);
  void 上级表抄见数导出(const QString& path);
  void 抄见数导出(bool upper, const QString& path);
  QString 管理处名称() const;
  int 小数() const;

  QString scope_;
  bool push_ = false;
  int pushTimeout_ = 0;
  int upperCol_ = 0;
  QWidget* topStrip_ = nullptr;
  // The office of the last row a push sent: it names the failure log of the
  // next push too, when that one sends no row.
  QString pushOffice_;
  std::vector<Money> lastMonthUse_;
  property::管理处定位器* locator_ = nullptr;
};
