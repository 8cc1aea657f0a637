// The violation window frm装修违章处理, opened modally from the registration
// window for the registration it shows (its ID in the Tag): the
// registration's violations, entering, saving and closing them, with the
// days an open violation has waited.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm装修违章处理 : public ChildWindow {
 public:
  frm装修违章处理();
  void Form_Load() override;
  void Unload() override;

  void 列出违章();  // the listing of the first activation
  void MSFlexGrid1_Click();
  void Command4_Click();  // 新违章记录 / 取消新增违章记录
  void Command5_Click();  // 保存
  void Command7_Click();  // 违章处理结束
  void Command8_Click();  // 关闭
  // The kinds panel.
  void 显示装修违章性质();
  void Command9_Click();   // 编辑常用违章性质
  void Command10_Click();  // 新增 / 取消
  void Command11_Click();  // 保存 (kind)
  void Command13_Click();  // 关闭 (panel)
  void 指向性质(int row);  // the pointer over a row of the kinds list
  void Picture8_Click();

  qint64 登记ID() const { return Tag.toLongLong(); }
  bool 新增模式() const { return Command4->text() == "取消新增违章记录"; }

  FlexGrid* MSFlexGrid1;
  QDateEdit *DTPicker1, *DTPicker2;
  QComboBox *Combo1, *Combo2, *Combo3;
  QPlainTextEdit *Text1, *Text2, *Text3, *Text4;
  QLabel* Label3;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command7, *Command8, *Command9, *Command14;
  QFrame* Picture3;        // kinds panel
  FlexGrid* MSFlexGrid2;   // the kinds, one column
  QLineEdit* Text5;
  QPushButton *Command10, *Command11, *Command12, *Command13;
  QFrame* Picture8;        // selection bar over the chosen kind
  QLabel* Label6;
  std::vector<qint64> 性质ID;  // parallel to the rows of MSFlexGrid2

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void 清空附件() {}
  void buildKinds();
  void 放置选择条(int row);
  bool eventFilter(QObject* o, QEvent* e) override;
  bool listed_ = false;
  qint64 loaded_ = 0;  // the violation whose fields are shown; 0 for none
};
