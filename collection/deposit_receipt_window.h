// frm押金收款处理, opened from the front desk's 押金收款处理: a new deposit
// from a running lease contract of a commercial office, or from the current
// owner of a unit of any other office. The payer is chosen in a tree; the
// receipt panel is enabled only while one is chosen.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <map>

#include "collection/deposit_receipt_posting.h"
#include "collection/deposit_receipt_print.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm押金收款处理 : public ChildWindow {
 public:
  frm押金收款处理();
  void Form_Load() override;

  // The check each activation makes: false (after the message) when no charge
  // item of the category "押金" exists; the window then closes itself.
  bool 押金项目检查();
  void Combo1_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command8_Click();  // 查询 / 下一个
  void Text2_Click();
  void Command5_Click();  // 定位 / 下一个
  void Text4_Click();
  void Combo3_Click();  // a receipt type chosen: its books
  void Combo5_Click();  // a book chosen: its free numbers
  void 读取票据簿(const QString& 类型代号);
  void 读取空白票据(const QString& 入库单编号);

  // The deposit item lines: an item picked from TreeView2 through the item
  // button, the other cells typed into the cell editor Text3.
  void 读取押金项目();
  QString 读取对应科目(const QString& 项目代号);
  void MSFlexGrid2_Click();
  void Command2_Click();
  void TreeView2_NodeClick(QTreeWidgetItem* node);
  void TreeView2_DblClick();
  void Text3_GotFocus();
  void Text3_KeyPress(int keyAscii);
  void Text3_LostFocus();
  void 计算合计();
  QString TreeView2_Tag;
  FlexGrid* MSFlexGrid2;
  QTreeWidget* TreeView2 = nullptr;
  QPushButton* Command2;
  QLineEdit* Text3;
  QLabel* Label7_0;

  // 确定收款: the new deposit posted with its receipt.
  void Command4_Click();
  collection::新押金收款 收款内容() const;
  QCheckBox* Check6;
  QPushButton* Command4;
  QLabel* Label1_1;
  QRadioButton* Option1;  // 固定格式, the only format offered
  QRadioButton* Option3;

  // The fixed-format deposit receipt: filled by 确定收款 without 无需打印收据,
  // printed by Command6; the deposit is posted once the print is confirmed.
  void 填写押金收据();
  void Command6_Click();  // 打印
  void Command7_Click();  // 打印机设置
  void Command3_Click();  // 关闭
  collection::押金收据 当前收据;
  QFrame* Picture6;
  QWidget* Picture7;
  QPushButton *Command6, *Command7, *Command3;

  std::vector<QTreeWidgetItem*> 树节点() const;
  static QString 节点键(const QTreeWidgetItem* node);
  // The payer marker: the contract number, the owner's ZH_ID, or empty.
  QString 付款人标记() const { return Picture4->property("tag").toString(); }

  QString 管理处部门代号;
  QString 选定合同编号;
  qint32 选定业户ID = 0;
  QString 选定房屋性质;
  int 查询位置 = 0;

  // The layout from the window's inner size, and the receipt page centred in
  // its preview layer.
  void Form_Resize();
  void Picture6_Resize();
  QLabel* Picture5;
  QWidget* Picture1;
  QGroupBox* Frame1;
  QWidget* Picture2;
  QWidget* Picture3;
  QWidget* Picture9;
  QComboBox* Combo1;
  QLineEdit* Text4;
  QPushButton* Command5;
  QLabel* Label12;
  QLabel* Label1_3;
  QTreeWidget* TreeView1;
  QLabel* Label13;
  QLineEdit* Text2;
  QPushButton* Command8;
  QGroupBox* Picture4;
  std::map<int, QLineEdit*> Text5;
  QComboBox* Combo6;  // 开票人
  QComboBox* Combo7;  // 收款人
  QComboBox* Combo2;  // 收款方式
  QComboBox* Combo3;  // 票据类型
  QComboBox* Combo5;  // 票据簿
  QComboBox* Combo8;  // 票据
  QDateEdit* DTPicker1;
  QDateEdit* DTPicker2;
  QLineEdit* Text1_1;
  QPushButton* Command1;
  QProgressBar* ProgressBar1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void 按设计摆放();
  void 读取管理处();
  void 填充管理处();
  void 填充授权管理处();
  void 报告读取错误();
  void 读取收款方式();
  void 读取部门人员(const QString& 部门);
  void 读取合同树(const QString& office);
  void 读取业户树(const QString& office);
  // Clears the payer, its receipt boxes and total; with 押金行 also the
  // deposit lines typed (the rows stay).
  void 清除付款人(bool 押金行 = true);
  // Runs the deposit-item check; closes the window when it fails.
  void 激活检查();
  bool 已关闭_ = false;
  void 禁用收款面板();
  void 建立押金项目表(QGridLayout* panel);
  void 放置项目按钮();
  void 打开编辑框();
  void 项目检查失败();
  void 建立收据页();
  void 押金过账(bool printed);
};
