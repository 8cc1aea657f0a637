// The unit editor frm单元信息编辑: the buildings of one office within the
// user's building scope with their current units on the left, the fields of
// one unit on the right, and below them the unit's equipment list, its
// letting status history or its details.
//
// The property source window opens it modally with 打开单元信息编辑.
#pragma once

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

// Opens the unit editor modally for an office and the user's building scope
// (楼域范围列表) and returns when it has closed.
void 打开单元信息编辑(const QString& officeCode, const QString& scopeList);

class frm单元信息编辑 : public ChildWindow {
 public:
  explicit frm单元信息编辑(QWidget* parent = nullptr);

  void Form_Load() override;
  void ClearControl();

  // ---- hand-over and state -------------------------------------------------
  // The tag of TreeView1: the office code (the window's Tag holds the scope).
  QString TreeView1Tag;
  // The status option chosen when the unit was loaded.
  QString Frame2Tag;
  // The building of the fields (Text1(0)), the current unit (Text1(1), 0 for
  // none) and the owner code shown with 业主名称 (Text1(7)).
  qint64 所处楼ID = 0;
  qint64 当前单元ID = 0;
  QString 业主编号;
  // The cell of the equipment list being edited (0 = none).
  int 编辑行 = 0, 编辑列 = 0;
  // The cell of the detail list being edited, and the chosen status line.
  int 详细编辑行 = 0, 详细编辑列 = 0;
  int 变更当前行 = 0;

  // ---- controls --------------------------------------------------------------
  std::array<QLabel*, 12> Label1{};
  // Text1(6) (备注, several lines) is Text1_6; Text1[6] stays null.
  std::array<QLineEdit*, 8> Text1{};
  QPlainTextEdit* Text1_6 = nullptr;
  std::array<QRadioButton*, 3> Option1{};
  QGroupBox* Frame2 = nullptr;
  QLabel* Label2 = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QPushButton *Command1, *Command2, *Command3, *Command6, *Command7, *Command11, *Command13;
  QCalendarWidget* MonthView1 = nullptr;
  int MonthView1Tag = 4;
  // Equipment.
  QGroupBox* Frame1 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton *Command4, *Command5;
  // Status history.
  QGroupBox* Frame3 = nullptr;
  FlexGrid* Grid2 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLineEdit *Text3, *Text4;
  QPushButton *Command8, *Command9, *Command10;
  // Details.
  QGroupBox* Frame4 = nullptr;
  FlexGrid* MSFlexGrid2 = nullptr;
  QLineEdit* Text5 = nullptr;
  QPushButton *Command12, *Command14, *Command15, *Command16, *Command17, *Command18;

  // ---- handlers (named as the controls' events) ------------------------------
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Option1_Click(int index);
  void Command13_Click();
  void MonthView1_DateClick(const QDate& d);
  void Text1_Change(int index);
  // Equipment.
  void 填充设施设备();
  void MSFlexGrid1_Click();
  void Text2_Change();
  void Text2_Enter();
  void Command4_Click();
  void Command5_Click();
  // Status history.
  void Command7_Click();
  void 显示变更记录();
  void Grid2_Click();
  void Command9_Click();
  void Command8_Click();
  // Details.
  void Command11_Click();
  void 显示单元详细();
  void Command12_Click();
  void MSFlexGrid2_Click();
  void Text5_Enter();
  void Command14_Click();
  void Command15_Click();
  void Command17_Click();
  void Command18_Click();

  // The tree node with a key ("L" + L_ID, "D" + S_ID), or null.
  QTreeWidgetItem* 节点(const QString& key) const;
  static QString 节点键(const QTreeWidgetItem* node);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void 建立树();
  void 清空设备列表();
  void 放置编辑框(FlexGrid* grid, QLineEdit* editor, int row, int col);
  void 显示面板(QGroupBox* panel);
  void 设置状态选项(const QString& caption);
  QString 选中状态() const;
  void 重排序号(FlexGrid* grid, int fromRow);
  bool 详细新增中 = false;
  bool 装载中 = false;
};
