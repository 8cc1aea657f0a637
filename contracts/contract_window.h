// The contract window: the lease contracts of one office at a time, listed
// by status within the user's building scope, and the contract picked shown
// with its units, status and attached files.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <vector>

#include "common/session.h"
#include "contracts/contract_register.h"
#include "contracts/contract_lifecycle.h"
#include "contracts/payment_terms.h"
#include "contracts/payment_terms_panel.h"
#include "contracts/termination_memo.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class Frm合同信息 : public ChildWindow {
 public:
  explicit Frm合同信息(QWidget* parent = nullptr);

  void Form_Load() override;

  // ---- top line -----------------------------------------------------------
  QLineEdit* Text28;       // office keyword
  QPushButton* Command35;  // 定位
  QComboBox* Combo1;       // offices
  QWidget* Picture6;
  QToolButton* Command29;  // hide the list panel
  QToolButton* Command28;  // show it
  QLabel* Label7;
  // ---- list panel ---------------------------------------------------------
  QWidget* Picture5;
  QWidget* Picture11;      // holds the status options at the panel's foot
  QTreeWidget* TreeView1;
  QGroupBox* Frame2;       // 合同状态
  std::array<QRadioButton*, contracts::状态选项数> Option2;
  // ---- contract panel -----------------------------------------------------
  QWidget* Picture2;
  QFrame* Picture3;
  QString Picture3_Tag;    // the contract the shown one renews
  // Signed here without taking effect: 合同签订 (its caption stays) signs it
  // again, as the contract now stands.
  bool 本窗已签订 = false;
  std::array<QLineEdit*, 17> Text1{};  // Text1(8) is the multi-line box below
  QPlainTextEdit* Text1_8;
  QString Text1_1_Tag;     // ID of the contract shown
  QString 载入合同编号;    // its number as it was loaded
  QString Text1_2_Tag;     // its customer code
  QCheckBox* Check1;
  std::vector<QLabel*> Label1;  // indexed as named
  QPushButton *Command16, *Command13, *Command14, *Command5, *Command7, *Command20, *Command17;
  // attachments
  QGroupBox* Frame3;
  QPushButton* Command11;  // 添加
  QPushButton* Command8;   // 删除
  QFrame* Picture4;
  QScrollBar* VScroll1;
  QWidget* Picture7;
  QScrollBar* 横向滚动;     // moves a row wider than the strip sideways
  std::vector<QLabel*> Image1;
  std::vector<QLabel*> Label3;
  // status
  QGroupBox* Frame1;
  QToolButton *Command15, *Command26, *Command12;
  QCheckBox* Check2;
  QPushButton *Command18, *Command19;
  QLabel* Label10;
  // "please wait" while a renewal takes over its predecessor
  QFrame* Picture13;
  QLabel* Label11;
  // units
  QFrame* Picture8;
  FlexGrid* MSFlexGrid2;
  QPushButton *Command21, *Command23, *Command22;
  // customers of the office
  QFrame* Picture9;
  FlexGrid* MSFlexGrid3;
  QLineEdit* Text2;
  QString Text2_Tag;       // the customer code of the name in Text2
  std::array<QRadioButton*, 2> Option1{};
  QPushButton *Command24, *Command25;
  // the calendar of the date buttons
  QCalendarWidget* MonthView1;
  int MonthView1_Tag = 0;  // the index of the Text1 box it fills
  // the approval trail
  QFrame* Picture10;
  FlexGrid* MSFlexGrid1;
  QPushButton* Command27;  // 关闭
  // the payment terms of the contract
  支付方式面板* Picture12 = nullptr;
  // ---- bottom bar ---------------------------------------------------------
  QFrame* Picture1;
  QLabel* Label9;
  QLineEdit* Text13;
  QPushButton *Command4, *Command1, *Command2, *Command9, *Command3, *Command30, *Command6, *Command10;
  QComboBox* Combo6;

  // ---- window state -------------------------------------------------------
  QString 楼域范围串;
  QString 窗体部门编号;
  QString 选定管理处代号;
  QString 选定管理处名称;
  int 定位序号 = 0;
  std::vector<qint64> 图片附件ID, 文件附件ID;
  int 图片附件数 = 0, 文件附件数 = 0;
  QString 选定附件类别;
  qint64 选定附件ID = 0;
  int 选定附件序号 = 0;

  // ---- procedures ---------------------------------------------------------
  void 清空合同信息();
  void 列出授权管理处();
  void 刷新合同列表();
  contracts::状态选项 当前选项() const;
  void 显示合同(QTreeWidgetItem* node);
  void 单元列表(qint64 合同ID);
  void 附件列表(qint64 合同ID);
  void 清空附件();
  QString 文本(int i) const;

  // ---- handlers -----------------------------------------------------------
  void Combo1_Click();
  void Option2_Click(int index);
  void Command4_Click();
  void Text13_Click();
  void Combo6_Click();
  void Command29_Click();
  void Command28_Click();
  void Command6_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command5_Click();
  void Command22_Click();
  void Command11_Click();
  void Command8_Click();
  void Label3_Click(int index);
  void Label3_DblClick(int index);
  void VScroll1_Change();
  // layout, as the window and its panels change size
  void Form_Resize();
  void Picture1_Resize();
  void Picture2_Resize();
  void Picture3_Resize();
  void Picture5_Resize();
  // entry and save
  void Command1_Click();
  void Check1_Click();
  void Command17_Click();
  void Command2_Click();
  void Command3_Click();
  // units
  void Command21_Click();
  void MSFlexGrid2_Click();
  void Command23_Click();
  void 追加选定单元(const std::vector<选定单元信息>& units);
  // customers
  void Command16_Click();
  void 列出客户(int sort);
  void Option1_Click(int index);
  void MSFlexGrid3_Click();
  void Command24_Click();
  void Command25_Click();
  // dates
  void 日期按钮_Click(int index);
  void MonthView1_DateDblClick(const QDate& d);
  void Text1_Change(int index);
  void Text1_GotFocus(int index);
  bool 新增模式() const;
  // approval
  void Command9_Click();
  void 审批列表(const QString& 合同编号);
  void Command27_Click();
  // payment terms, and what the charge-standard window is handed
  void Command20_Click();
  contracts::收费标准交接 收费标准交接值() const;
  void Command7_Click();
  bool 收费标准可交接() const;
  // signing, effect and termination request
  void Command18_Click();
  void Command19_Click();
  void 已生效显示();
  // What the termination memo of the contract shown is written from.
  contracts::中止签报录入 中止签报录入值() const;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildUi();
  void 启用录入();
  void 默认审批通过();
  contracts::生效结果 续签进度(const std::function<contracts::生效结果()>& step);
  QFrame* buildCustomerPanel();
  void 下拉放置(QWidget* panel, QWidget* button);
  void 单元序号();
  QWidget* buildContractPanel();
  void 放置附件(QLabel* cell, int n);
  void 滚动设置(int cells);
  void 横向设置();
  QLabel* 文件标签(int i);
  property::管理处定位器* 定位器 = nullptr;
};
