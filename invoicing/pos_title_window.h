// POS机抬头库: the buyer titles the front desk picks from. Opened modally by
// the front desk's "发票抬头库" with the buyer tax id handed over as the
// property "Command30.Tag"; a pick fills the front desk's buyer boxes.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"

class FrmPOS机抬头库 : public ChildWindow {
 public:
  FrmPOS机抬头库();

  void Form_Load() override;
  // Lists the titles and preselects the one of the handed-over tax id.
  void Form_Activate();
  void Text11_KeyEnter();
  void List2_Click();
  void Command28_Click();  // 确定: the pick
  void Command29_Click();  // 关闭
  void Command30_Click();  // 刷新抬头库
  void Command31_Click();  // 新增抬头
  void Command32_Click();  // 编辑抬头
  void Command33_Click();  // closes the edit panel
  void Command34_Click();  // 保存
  void Command35_Click();  // 删除
  void Text14_LostFocus(int index);

  // The window whose buyer boxes a pick fills; the open front desk when
  // not set.
  QPointer<QWidget> 前台窗口;

  QWidget* Picture8 = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* Text11 = nullptr;
  QListWidget* List2 = nullptr;
  QPushButton* Command28 = nullptr;
  QPushButton* Command29 = nullptr;
  QPushButton* Command30 = nullptr;
  QPushButton* Command31 = nullptr;
  QPushButton* Command32 = nullptr;
  QWidget* Picture10 = nullptr;
  QGroupBox* Frame5 = nullptr;
  std::array<QLineEdit*, 7> Text14{};  // indices 0-3, 5, 6
  std::array<QLabel*, 7> Label4{};
  QPushButton* Command33 = nullptr;
  QPushButton* Command34 = nullptr;
  QPushButton* Command35 = nullptr;

  QString Text11_Tag;  // the chosen title's ID
  QString List2_Tag;   // the ID of the title saved last

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool 刷新(bool 首次);
  void 打开编辑面板(const QString& mode);
  bool 选择(qint64 id);
  qint64 编辑ID_ = 0;
};
