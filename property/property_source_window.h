// The property source window 房源信息: the unit map of an office, picking
// vacant units with their area sum and information panel, the split and
// merge panels, and the doors to the building and unit editors.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <array>
#include <functional>
#include <vector>

#include "property/office_building_tree.h"
#include "property/unit_map.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm房源信息 : public ChildWindow {
 public:
  frm房源信息();

  void Form_Load() override;
  void Form_Activate();
  void Form_Resize();

  // The map (office list click) and its two colourings.
  void Combo1_Click();
  void Check2_Click();
  QString yanse(const QString& BH) const;
  void QingKongPic();

  // Picking and the marks.
  void MSFlexGrid1_Click();
  void MSFlexGrid1_Scroll();
  void MSFlexGrid1_LostFocus();
  void Picture7_MouseUp(int Index, Qt::MouseButton Button);
  void Label6_MouseUp(int Index, Qt::MouseButton Button) { Picture7_MouseUp(Index, Button); }
  void 清除选择();

  void Command1_Click();  // 单元拆分
  void Command2_Click();  // 撤销单元选择
  void Command3_Click();  // 添加/修改楼域信息
  void Command4_Click();  // 添加/修改单元信息
  void Command5_Click();  // 单元合并
  void Command6_Click();  // 合并: 确定
  void Command7_Click();  // 信息面板: 关闭
  void Command8_Click();  // 关闭
  void Command9_Click();  // 合并: 取消
  void Command10_Click();  // 拆分: 确定
  void Command11_Click();  // 拆分: 取消
  void Command27_Click();  // 定位
  void Text13_Click();
  void MSFlexGrid3_Click();
  void Text4_Change();
  void Text4_KeyPress(int& KeyAscii);

  // ---- controls ----
  QLabel* Label1_0;
  QLineEdit* Text13;
  QPushButton* Command27;
  property::管理处定位器* 定位器 = nullptr;
  QComboBox* Combo1;
  QFrame* Picture9;
  std::array<QLabel*, 6> Picture2{};
  std::array<QLabel*, 6> Label2{};
  QFrame* Picture3;
  std::vector<QLabel*> Picture8;
  std::vector<QLabel*> Label3;
  FlexGrid* MSFlexGrid1;
  QFrame* Picture1;
  QPushButton *Command3, *Command4, *Command1, *Command5, *Command2, *Command8;
  QCheckBox* Check2;
  // The unit information panel.
  QFrame* Picture4;
  std::array<QLabel*, 7> Label4{};
  QLabel* 面积单位M = nullptr;  // the unit mark after the area in Label4(0)
  QLabel* 面积单位2 = nullptr;
  QPushButton* Command7;
  // The split panel.
  QFrame* Picture6;
  std::array<QLineEdit*, 2> Text2{};
  FlexGrid* MSFlexGrid3;
  QLineEdit* Text4;
  QLabel* Label1_17;
  QPushButton *Command10, *Command11;
  std::array<QLineEdit*, 2> Text3{};
  // The merge panel.
  QFrame* Picture5;
  FlexGrid* MSFlexGrid2;
  std::array<QLineEdit*, 5> Text1{};
  QTextEdit* Text1_5;
  QCheckBox* Check1;
  QPushButton *Command6, *Command9;
  // The marks of picked units; index 0 is the hidden template.
  std::vector<QFrame*> Picture7;
  std::vector<QLabel*> Label6;

  // ---- state ----
  QString 楼域范围列表;
  property::单元格表<property::单元格信息> 单元格数组;
  std::vector<property::楼宇信息> 楼宇数组{1};
  qint32 所选楼域 = 0;
  QString 所选业主;
  bool 滚轮已挂接 = false;
  int 拆分当前行 = 1;

  // The number of picks (marks without the template).
  int 选择数() const { return int(Picture7.size()) - 1; }
  // The office code: the office list's text up to its first blank.
  QString 管理处代号() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildLayout();
  // Appends the offices granted to the user (读取授权管理处) to the office list.
  void 加载授权管理处();
  void 面板打开(QFrame* panel);
  void 面板关闭(QFrame* panel);
  void 面板完成(QFrame* panel);
  // Runs the split or merge of a panel: true when saved. A refusal is said
  // (units changed elsewhere also close the panel), any other failure as a
  // failed save.
  bool 保存(QFrame* panel, const std::function<void()>& save);
  void 合计所选面积();
  void 设置拆分合并按钮();
  const property::单元格信息& 标记单元(int i) const;
  int mapCols_ = 1;  // the column count the map was built with
};
