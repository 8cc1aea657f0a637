// The violation window frm装修违章处理, opened modally from the registration
// window for the registration it shows (its ID in the Tag): the
// registration's violations, entering, saving and closing them, with the
// days an open violation has waited.
#pragma once

#include <QComboBox>
#include <QDateEdit>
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

  qint64 登记ID() const { return Tag.toLongLong(); }
  bool 新增模式() const { return Command4->text() == "取消新增违章记录"; }

  FlexGrid* MSFlexGrid1;
  QDateEdit *DTPicker1, *DTPicker2;
  QComboBox *Combo1, *Combo2, *Combo3;
  QPlainTextEdit *Text1, *Text2, *Text3, *Text4;
  QLabel* Label3;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command7, *Command8, *Command9, *Command14;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void 清空附件() {}
  bool listed_ = false;
  qint64 loaded_ = 0;  // the violation whose fields are shown; 0 for none
};
