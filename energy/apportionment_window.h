// The window frm总分表差额分摊处理 (能耗管理 → 差额数量分摊): the month's master
// meters of an office and kind, a chosen master's sub-meters and difference,
// the spreading of the difference, its save, undo and billing. The database
// work is in apportionment.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>

#include "energy/apportionment.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm总分表差额分摊处理 : public ChildWindow {
 public:
  frm总分表差额分摊处理();
  void Form_Load() override;

  void 上级表列表();
  // The master list by the other selection: the readings of meters that are
  // the master of another, with their bindings' attributes. No control
  // lists so.
  void 总表列表();
  // Appends the commercial offices granted to the user to the office list;
  // nothing calls it.
  void 授权管理处添加();
  void MSFlexGrid1_Click();
  void Command7_Click(int index);
  void Command1_Click();  // 分摊
  void Command2_Click();  // 保存
  void Command3_Click();  // 分摊恢复
  void Command4_Click();  // 生成应收帐
  void Command5_Click();  // 输出至EXCEL

  QString 管理处() const;
  int 小数位数 = 1;

  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo1;
  QComboBox* Combo2;
  QLineEdit* Text1;
  std::array<QToolButton*, 2> Command7{};
  QCheckBox* Check1;
  std::array<QRadioButton*, 3> Option1{};
  FlexGrid* MSFlexGrid1;
  QGroupBox* Frame1;
  QRadioButton* Option3;
  QRadioButton* Option2;
  std::array<QLineEdit*, 4> Text2{};
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  FlexGrid* MSFlexGrid2;
  QWidget* Picture2;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool 清空重列();
  energy::差额分摊范围 范围() const;
  void 按钮(bool a, bool b, bool c, bool d);
  void 显示下级表();
  QString 精度文本(const std::optional<Money>& m) const;

  property::管理处定位器* locator_ = nullptr;
  energy::下级表明细 明细_;
  QString 总表编号_;
  qint64 总表读数ID_ = 0;
};
