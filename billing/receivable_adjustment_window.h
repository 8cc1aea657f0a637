// The two receivable adjustment windows: frm应收帐调整 (收费管理 →
// 能耗应收帐款调整) keeps a lease contract's rows of one charge item and
// pushes its changes to the middle platform when the office's switch is on;
// frm停车应收帐款调整 (收费管理 → 停车应收帐款调整) keeps a parking
// registration's rows and pushes nothing. Both share one frame; the database
// work is in receivable_adjustment.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <functional>

#include "billing/receivable_adjustment.h"
#include "platform/adjustment_push.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class 应收调整窗口 : public ChildWindow {
 public:
  应收调整窗口(const QString& name, bool 停车);
  void Form_Load() override;
  void showEvent(QShowEvent* e) override;

  void Combo6_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command27_Click();
  // A click in the keyword box empties it and starts the next search at the top.
  void Text13_Click();
  bool eventFilter(QObject* watched, QEvent* event) override;  // also the resize
  // Lays the controls out at the window's inner size.
  void Form_Resize();
  void 显示单据();
  // The receivable rows of one parking registration and the chosen item.
  void 显示停车单据(qint64 登记ID);
  // The rows of the chosen item by parking registration (种类 "登记") or
  // parking space (any other kind); no control of the window lists them so.
  void 按登记显示单据(const QString& 编号, const QString& 种类);
  void MSFlexGrid1_Click();
  void SSCommand3_Click();  // 新增 / 取消
  void SSCommand4_Click();  // 确定
  void SSCommand5_Click();  // 删除
  void SSCommand7_Click();  // opens the batch panel
  void Command1_Click();    // the batch collection date
  void Command2_Click();    // 复制确定 (contract) / 取消 (parking)
  void Command4_Click();    // 关闭
  void Command5_Click();    // 数据重新推送 of an add or change
  void Command6_Click();    // 数据重新推送 of the batch panel

  bool 停车() const { return 停车_; }
  QString 管理处代号() const;
  QString 收费项目代号() const;
  // Chooses the tree node with this key ("H…" contract, "D…" registration).
  bool 选择节点(const QString& keyPrefix);

  QString 当前合同编号;
  qint64 当前登记ID = 0;
  QString 楼域范围列表;
  QString 管理处部门代号;
  应收调整推送 推送;
  int 推送超时 = 0;

  QComboBox* Combo3;
  QComboBox* Combo6;
  QLineEdit* Text13;
  QPushButton* Command27;
  QCheckBox* Check1 = nullptr;
  QGroupBox* Frame2;  // the locator, the office list and the tree
  QTreeWidget* TreeView1;
  QLabel* Label8;
  QPushButton* SSCommand7;
  FlexGrid* MSFlexGrid1;
  QGroupBox* Frame1;  // the edit fields
  QWidget* Picture2;  // the button bar
  std::array<QLineEdit*, 13> Text1{};
  QLineEdit* TxtPZ;
  QComboBox* Combo1;
  QComboBox* Combo2;
  QComboBox* Combo4 = nullptr;
  QComboBox* Combo5;
  QPushButton *SSCommand3, *SSCommand4, *SSCommand5, *Command3;
  QPushButton* Command5 = nullptr;
  QWidget* Picture1;
  QLineEdit *Text3, *Text4, *Text5;
  QLineEdit *Text2 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
  QPushButton *Command1, *Command2;
  QPushButton *Command4 = nullptr, *Command6 = nullptr;

 private:
  // The handlers' work; each handler shows a failure in its own way.
  void 点击行();
  void 切换新增();
  void 保存编辑();
  void 删除当前行();
  void 打开批量();
  void 批量改日期();
  void 复制或取消();
  void 捕获(int style, const QString& handler, const std::function<void()>& work);
  void 装入列表();
  void 选择管理处();
  void 选择节点内容(QTreeWidgetItem* node);
  void 报告批量推送(const QString& report, const std::optional<账单推送结果>& pushed);
  void buildLayout();
  void 填充停车树();
  void 填充合同树();
  // How a grid row is written: 列表 by a listing (the contract list's amount
  // "0.00", the parking list's remark from the registration), 回写 after a
  // save (plain values, the stored 备注), 按登记 by the uncalled listing
  // (plain values, no meter or remark columns).
  enum class 行形式 { 列表, 回写, 按登记 };
  void 写入列表行(int row, const billing::调整列表行& r, 行形式 form = 行形式::列表);
  std::vector<qint64> 勾选行() const;
  billing::应收编辑 编辑内容() const;
  void 清空编辑();
  int 最后列() const { return MSFlexGrid1->Cols() - 1; }

  bool 停车_;
  std::vector<QString> 行版本_;  // by grid row
};

class frm应收帐调整 : public 应收调整窗口 {
 public:
  frm应收帐调整() : 应收调整窗口("frm应收帐调整", false) {}
};

class frm停车应收帐款调整 : public 应收调整窗口 {
 public:
  frm停车应收帐款调整() : 应收调整窗口("frm停车应收帐款调整", true) {}
};
