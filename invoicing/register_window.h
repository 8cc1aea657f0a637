// 票据查询: the register of the receipt and invoice books of a department,
// opened by the front desk with the department code as the tag of Combo4.
#pragma once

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
#include <array>
#include <functional>
#include <vector>

#include "invoicing/register.h"
#include "invoicing/register_detail.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/child_window.h"

class Frm票据查询New : public ChildWindow {
 public:
  Frm票据查询New();

  void Form_Load() override;
  // Takes the department handed over and rebuilds the book list.
  void Form_Activate();
  void 读取票据簿();
  void 显示票据簿组(int 组号);
  void Combo4_Click();
  void Check1_Click();
  void Image2_Click(int index);
  void Command5_Click();
  void Text1_Click();
  void Command6_Click();
  void Command8_Click();
  void Command4_Click();
  // The detail of the chosen number and the buttons its state allows.
  void List1_Click();
  void Command14_Click();
  void Command2_Click();  // collection of a pre-issued invoice
  void Command3_Click();  // reopening
  void Command1_Click();  // voiding
  void Command7_Click();  // change of payment method
  void 打开发票下载地址(const QString& 入库单编号, const QString& 票据编号);
  // The pre-issued list and the e-invoice follow-up.
  void Command9_Click();   // 预开票据查询
  void Command10_Click();  // closes the pre-issued list
  void Command11_Click();  // 输出EXCEL
  void Command12_Click();  // 去收款
  void MSFlexGrid2_Click();
  void Picture2_Resize();  // lays out the pre-issued list's children
  void Command13_Click();  // 全电票补开
  void Command15_Click();  // 全电发票开具查询
  void Command16_Click();  // closes the query panel
  bool 全电发票补开(const QString& 入库单编号, const QString& 票据编号);
  bool 查询全电发票(const QString& PC小票编号);
  // Opens an address in the browser; tests replace it.
  static std::function<void(const QString&)> 打开链接;

  // Hand-over of the caller: the department code.
  QString Combo4_Tag;

  QComboBox* Combo4 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label2 = nullptr;  // separators without text beside the pager
  QLabel* Label3 = nullptr;
  QLabel* Label19 = nullptr;
  std::array<QPushButton*, 4> Image2{};
  std::array<QLabel*, 18> Label1{};
  QListWidget* List1 = nullptr;
  QWidget* Picture1 = nullptr;
  QFrame* Line1 = nullptr;   // decoration of the detail panel
  QFrame* Shape1 = nullptr;  // decoration: the box around the collection inputs
  QWidget* Picture3 = nullptr;
  QPushButton* Command1 = nullptr;  // 票据作废 (hidden until its operation exists)
  QPushButton* Command3 = nullptr;  // 票据重开 (hidden until its operation exists)
  QPushButton* Command6 = nullptr;  // 更改收款方式
  QPushButton* Command4 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command2 = nullptr;   // 预开发票收款确认
  QPushButton* Command14 = nullptr;  // 查看全电发票PDF
  QLabel* Label5 = nullptr;
  QLineEdit* Text2 = nullptr;
  std::array<QLineEdit*, 13> Text3{};
  QComboBox* Combo1 = nullptr;   // void reason
  QComboBox* Combo2 = nullptr;   // payment method of a collection
  QComboBox* Combo3 = nullptr;   // payee of a collection
  QComboBox* Combo11 = nullptr;  // buyer type of a PC receipt
  QDateEdit* DTPicker1 = nullptr;
  FlexGrid* MSFlexGrid1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QComboBox* Combo5 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command9 = nullptr;   // 预开票据查询
  QPushButton* Command13 = nullptr;  // 全电票补开
  QPushButton* Command15 = nullptr;  // 全电发票开具查询
  // The pre-issued list.
  QWidget* Picture2 = nullptr;
  QLabel* Label6 = nullptr;
  FlexGrid* MSFlexGrid2 = nullptr;
  QPushButton* Command10 = nullptr;
  QPushButton* Command11 = nullptr;
  QPushButton* Command12 = nullptr;
  QPushButton* Image1 = nullptr;
  // The answer of an e-invoice query.
  QWidget* Picture4 = nullptr;
  std::array<QLabel*, 3> Label8{};
  QLineEdit* Text5 = nullptr;
  QPlainTextEdit* Text4 = nullptr;
  QPushButton* Command16 = nullptr;
  QPushButton* Image3 = nullptr;

  // Window state.
  QString 查询部门编号;
  std::vector<invoicing::票据簿信息> 票据簿列表;  // 序号 1..n at index 0..n-1
  int 票据簿组数 = 0;
  int 当前组号 = 0;
  QStringList 定位票据簿;
  int 定位序号 = 0;
  QString 补开入库单编号, 补开票据编号;
  QString 全电发票下载地址;

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool activating_ = false;
  bool payeesLoaded_ = false;
  void 读取收款人();
  void 设置按钮(const invoicing::按钮状态& b);
  void 建立跟进控件();
  // A number whose state allows a reissue: used or pre-issued, not exchanged.
  static bool 可补开(const QString& 票据号文本);
  // 全电票补开 is off while its request waits for the answer.
  bool 请求中_ = false;
  bool 面板拖动中 = false;
  QPoint 拖动起点;
};
