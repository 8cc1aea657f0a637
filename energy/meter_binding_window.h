// The meter binding window frm单元对应表具设置 (menu 能耗管理 → 对应表具): the
// meters of an office and kind with their current bindings (or the ended
// ones), the binding panel, the unit selection panel that offers the units of
// approved running contracts, and the end-binding panel. Reads and writes are
// the functions of meter_binding.h.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <array>

#include "energy/meter_binding.h"
#include "toolkit/ui/child_window.h"

namespace property {
class 管理处定位器;
}

class frm单元对应表具设置 : public ChildWindow {
 public:
  frm单元对应表具设置();
  void Form_Load() override;

  void Combo1_Click();             // kind
  void Combo2_Click();             // office: the view refresh
  void Option1_Click();            // view
  void Command7_Click();           // meter or contract locator
  void Text5_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command1_Click();           // 合同设置
  void Option2_Click();
  void Command4_Click();           // 确定 (unit selection)
  void Command5_Click();           // 关闭 (unit selection)
  void Command2_Click();           // 终止关联
  void Command11_Click();          // 关闭 (end panel)
  void Command10_Click();          // 确定终止
  void Command8_Click();           // 保存关联
  void Command9_Click();           // 删除关联
  void Command12_Click();          // attribute list
  void List1_Click();
  void Command13_Click();          // 编辑属性
  void Command6_Click();           // end-date calendar
  void MonthView1_DateClick(const QDate& day);
  void Command3_Click();           // 退出
  void 清空关联面板();
  // The meter of the clicked node with its binding (the node's own binding),
  // or the register values a new binding starts from.
  void 显示表具关联(const QString& meter);
  // A unit's binding of the meter into the panel: found by the unit, or by
  // the contract when the unit is 0, ended or not. The attribute shows by
  // name and its code goes into the Tag of Text3. Nothing in the window
  // calls it.
  void 显示单元关联(qint64 unit, const QString& meter, const QString& contract);
  // The by-building variants of the unit selection, which the panel does not
  // reach: units per building in TreeView2, contracts per building in
  // TreeView3, and TreeView2's node click (the unit into the Tag of Frame1,
  // its contract into the Tag of Command9).
  void 装入楼宇单元树(const QString& office);
  void 装入楼宇合同树(const QString& office);
  void TreeView2_NodeClick(QTreeWidgetItem* node);

  // The selection the panel works on.
  QString 表具编号() const { return meterTag_; }
  QString 选定合同编号() const { return contract_; }
  qint64 选定单元ID() const { return unit_; }
  qint64 选定设置ID() const { return binding_; }
  QString 楼域范围() const { return scope_; }
  // Nodes of the binding tree in index order: the order they were added
  // (root first, then the meters; a unit node loaded later comes after them).
  std::vector<QTreeWidgetItem*> 节点() const;
  // Whether some node's Tag is the meter of the panel (a unit node loaded
  // for it). Nothing in the window calls it.
  bool 查找表具节点() const;

  QComboBox* Combo1;
  QLabel* Image1;
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo2;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPlainTextEdit* Text6;
  QTreeWidget* TreeView1;
  QLineEdit* Text5;
  QPushButton* Command7;
  std::array<QRadioButton*, 2> Option1{};
  QGroupBox* Frame1;
  QLineEdit* Text4;
  QCheckBox* Check3;
  QLineEdit* Text3;
  QToolButton* Command12;
  QPushButton* Command13;
  std::array<QLineEdit*, 9> Text1{};  // Text1[7] stays empty: the remark box is Text1_7
  QPlainTextEdit* Text1_7;
  QComboBox* Combo3;
  QComboBox* Combo4;
  QComboBox* Combo5;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QToolButton* Command6;
  QPushButton* Command8;
  QPushButton* Command9;
  QListWidget* List1;
  QCalendarWidget* MonthView1;
  // Unit selection panel.
  QFrame* Picture1;
  QLabel* Label1_2;
  QTreeWidget* TreeView3;
  QTreeWidget* TreeView2;
  std::array<QRadioButton*, 2> Option2{};
  QPushButton* Command4;
  QPushButton* Command5;
  // End-binding panel.
  QFrame* Picture2;
  QPlainTextEdit* Text2;
  QDateEdit* DTPicker1;
  QPushButton* Command10;
  QPushButton* Command11;
  std::array<QLabel*, 2> Image2{};
  // Wait notice.
  QFrame* Picture3;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  QFrame* floatingPanel(const QString& name, const QString& title, int width, int height, QLabel** titleLabel,
                        int closeIndex);
  void placePanel(QFrame* panel);
  void 装入表具类型();
  void 装入管理处();
  void 装入收费项目();
  void 装入表具属性();
  void 装入合同单元树(const QString& office);
  // The fillers of the two views: the meters with their current binding,
  // or the ended bindings, under the root; then the root is expanded.
  void 装入表具关联树(const QString& office);
  void 装入终止关联树(const QString& office);
  // The unit of a bound meter's node, under that node (at most one).
  void 装入关联单元(QTreeWidgetItem* node, const QString& meter, qint64 record, const QString& office);
  void 装入楼宇树(QTreeWidget* tree, const QString& office, bool 按合同);
  void showValues(const energy::关联面板值& v, bool ended);
  void setAttributeText(const QString& code);
  void selectByCode(QComboBox* box, const QString& code);
  energy::关联输入 panelInput() const;
  QString office() const;
  void reportError();

  QString scope_;        // 楼域范围列表
  QString office_;       // 选定管理处
  QString meterTag_;     // the Tag of Frame1: the meter in the panel
  QString contract_;     // 选定合同编号
  qint64 building_ = 0;  // 选定楼ID
  qint64 unit_ = 0;      // 选定单元ID, also the Tag of TreeView1
  qint64 binding_ = 0;   // 设置ID of the binding shown; 0 for a new one
  int locate_ = 0;       // 定位节点序号
  property::管理处定位器* officeLocator_ = nullptr;
  bool dragging_ = false;
  QPoint dragFrom_;
};
