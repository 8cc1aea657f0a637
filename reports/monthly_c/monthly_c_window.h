// The comprehensive monthly report C window (frm综合月报表C, "综合月报表C(营改增)"):
// offices, charge items and house natures on the left panel, the month, the
// groupings of daily and parking charges and the report numbers on the
// settings panel, the run with its 合计 line, the rows behind a cell on the
// detail panel, and the month's sheet written into a workbook.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>
#include <optional>
#include <unordered_map>

#include "reports/monthly_b/scope_panel.h"
#include "reports/monthly_b/window_parts.h"
#include "reports/monthly_c/report_c_run.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

// The item name a listing line shows for each code: the text of the tree's
// node whose key, without its first letter, is the code; every node is
// compared, and of several the last in the tree's order wins.
std::unordered_map<QString, QString> 列表项目名称(const QTreeWidget& tree);

class Frm综合月报表C : public ChildWindow, public reports::monthly_b::月报控件, public reports::monthly_c::选定范围 {
 public:
  Frm综合月报表C();

  void Form_Load() override;
  void BT(const QString& grouping);
  void Command1_Click();  // 统计确定
  void Combo1_Click();
  void Check3_Click();
  void Check4_Click();
  void Check5_Click();
  void Check7_Click();
  void List1_Click();  // a click in the property types
  void Check8_Click();
  void Option1_Click(int index);
  void Option3_Click(int index);
  void Option4_Click(int index);
  void Command5_Click();
  void Command6_Click(int index);
  void Command9_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TreeView1_NodeCheck(QTreeWidgetItem* node);
  void 加载室号(QTreeWidgetItem* building);
  void Image1_Click(int index);
  void Image2_Click(int index);
  void MSFlexGrid1_Click();
  void Command10_Click();  // the rows behind the clicked cell
  void Command11_Click();  // 输出Excel of the detail panel
  void Command12_Click();  // 关闭 the detail panel
  void Picture1_Resize();
  void Command13_Click();  // 输出Excel: the output frame
  void Command3_Click();   // 浏览
  void Command8_Click();   // 确定: writes the sheet
  void Command7_Click();   // 取消
  void Command2_Click();   // 保存编号

  // The window's choices as the statements read them, and the house natures.
  reports::monthly_c::报表选择 当前选择() const;
  QStringList 选定房屋性质() const;

  // The statements of a run: the key list, and the receivable rows (for
  // parking with the space owners counted, theirs kept in 产权人查询语句).
  // Each checks the choices in order, writing the 选定… lists as it goes,
  // and shows its refusal with an empty statement; 查询语句A gives an empty
  // one without a message when no grouping is chosen.
  reports::monthly_b::报表语句 查询语句A();
  reports::monthly_b::报表语句 查询语句();
  reports::monthly_b::报表语句 产权人查询语句;

  // The controls it has alike with report B are in 月报控件.
  QWidget* Picture4;
  QLabel *Image1, *Image2;
  QGroupBox* Frame6;
  QCheckBox* Check7;
  QListWidget* List1;
  std::array<QFrame*, 9> Line1{};  // the box and bracket of the sub-groupings

  // The choices of the last complete run, which the listing of a cell
  // reads; none before the first.
  std::optional<reports::monthly_c::报表选择> 上次选择;
  int 选中行 = 0;
  QString 编号文件;  // 综合月报表.INI in the program folder
  reports::monthly_b::范围面板 范围;  // offices, groupings, buildings and garages

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void 布置();
  void 布置浮动面板();
  void 设置可用(bool on);

  QButtonGroup *g3_, *g1_, *g6_, *g4_, *g2_, *g5_;
  bool running_ = false;
};
