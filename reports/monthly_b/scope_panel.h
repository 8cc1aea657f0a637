// The scope controls that the windows of the comprehensive monthly reports
// (B and C) share, and what they do to each other: the office list and its
// 全部 box open and close the groupings and load a single office's
// buildings; the daily groupings govern 有选择统计 and the building picker
// (buildings, or buildings with their units loaded on demand); the parking
// groupings list the first office's garages. The window owns the controls;
// this keeps the handlers and reads the choices.
#pragma once

#include <array>

#include "reports/monthly_b/report_queries.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace reports::monthly_b {

struct 范围面板 {
  QListWidget *Combo1 = nullptr, *List2 = nullptr, *List3 = nullptr;
  QTreeWidget *TreeView1 = nullptr, *TreeView2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QWidget *Frame2 = nullptr, *Picture2 = nullptr;
  QCheckBox *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr, *Check8 = nullptr;
  std::array<QRadioButton*, 2> Option3{};
  std::array<QRadioButton*, 4> Option1{};
  std::array<QRadioButton*, 3> Option6{}, Option4{}, Option2{};
  QPushButton *Command1 = nullptr, *Command5 = nullptr, *Command9 = nullptr;
  QButtonGroup *g1 = nullptr, *g4 = nullptr;
  QString 单元读取名;  // names the unit loader in its error message

  // The state the handlers keep, here or in the window that points them
  // elsewhere: the picker's choice was touched since the grouping changed;
  // what the picker shows (2 buildings, 3 units, 0 before the first
  // opening); ticks being set here, which run no tree handler.
  bool* 已勾选 = &已勾选值;
  int* 选择方式 = &选择方式值;
  bool* 代码勾选 = &代码勾选值;

  范围面板() = default;
  范围面板(const 范围面板&) = delete;
  范围面板& operator=(const 范围面板&) = delete;

  QStringList 勾选管理处() const;
  void Combo1_Click();
  void Check3_Click();
  void Option1_Click(int index);
  void Check4_Click();
  // The picker's mode for the grouping (the window places and shows it).
  void 选择楼室();
  void Check8_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TreeView1_NodeCheck(QTreeWidgetItem* node);
  void 读取单元(QTreeWidgetItem* building);
  void Option4_Click(int index);
  void Command9_Click();
  void Check5_Click();
  // The choices as the statements read them.
  报表选择 当前选择() const;
  // Selects or unselects an option button of a group (no button chosen is allowed).
  static void 设置选中(QButtonGroup* group, QRadioButton* button, bool on);

 private:
  bool 已勾选值 = false;
  int 选择方式值 = 0;
  bool 代码勾选值 = false;
};

// Appends an unticked entry with a check box.
QListWidgetItem* 勾选项(QListWidget* list, const QString& text);

// Ticks or unticks every entry of a list of check boxes.
void 全部勾选(QListWidget* list, bool on);

// The codes of the ticked entries (the text up to its first blank).
QStringList 勾选代号(const QListWidget* list);

}  // namespace reports::monthly_b
