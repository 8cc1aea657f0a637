// frm押金处理 (收费管理 → 押金处理): a commercial office's lease contracts in
// a tree by building; a chosen contract shows its data and its open deposits
// together with those of the contracts it renewed.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <map>

#include "collection/deposit_receipt_books.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm押金处理 : public ChildWindow {
 public:
  frm押金处理();
  void Form_Load() override;

  void Combo3_Click();
  void TreeView4_NodeClick(QTreeWidgetItem* node);
  void Command21_Click();  // 查询 / 下一个
  void Command27_Click();  // 定位 / 下一个
  void Text4_Click();
  void Command17_Click();  // 票据信息 / 关闭票据信息
  void AddOldContract(const QString& 合同编号);
  void 读取票据类型();
  void Check6_Click();  // 无需打印票据
  void 读取票据簿();
  void Combo5_Click();
  void 读取空白票据();
  // What the selected receipt-type entry asks of a book; nullopt for
  // "不记录票据信息" (no receipt is recorded, so no book is offered).
  std::optional<collection::票据簿条件> 选定票据条件() const;

  // The tree's nodes in tree order (depth first), as the search walks them.
  std::vector<QTreeWidgetItem*> 树节点() const;
  static QString 节点键(const QTreeWidgetItem* node);

  QString 管理处部门代号;
  QString 楼域范围列表;
  int 查询位置 = 0;
  QStringList 原合同列表;

  QLineEdit* Text4;
  QPushButton* Command27;
  QComboBox* Combo3;
  QTreeWidget* TreeView4;
  QWidget* Picture4;
  QComboBox* Combo9;
  QLineEdit* Text13;
  QPushButton* Command21;
  QGroupBox* Frame10;
  std::map<int, QLineEdit*> Text2;
  QGroupBox* Frame3;
  FlexGrid* MSFlexGrid1;
  QGroupBox* Frame5;
  FlexGrid* MSFlexGrid2;
  QComboBox* Combo7;
  QComboBox* Combo6;
  std::map<int, QLineEdit*> Text1;
  QGroupBox* Frame4;
  QComboBox* Combo1;
  QDateEdit* DTPicker1;
  QComboBox* Combo2;
  QComboBox* Combo5;
  QComboBox* Combo8;
  QLabel* Label票据簿;
  QLabel* Label票据;
  QCheckBox* Check6;
  QPushButton* Command17;
  QPushButton* Command18;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void 读取商用管理处();
  void 读取收款方式();
  void 读取部门人员();
  void 填充合同树(const QString& office);
  void 重置面板();
};
