// frm表具属性设置: the attributes of each meter kind, opened modally from the
// meter register windows. Numbers form one sequence over all kinds; an
// attribute is deleted only while no meter or binding carries its number.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"

class frm表具属性设置 : public ChildWindow {
 public:
  frm表具属性设置();
  void Form_Load() override;

  void 显示表具属性();
  void Combo1_Click();
  void List1_Click();
  void Command1_Click();  // 新增 / 取消新增
  void Command2_Click();  // 确定
  void Command3_Click();  // 删除
  void Command4_Click();  // 退出

  QComboBox* Combo1;
  QListWidget* List1;
  std::array<QLineEdit*, 2> Text1{};
  QCheckBox* Check1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
};
