// A sample sheet of the regional machine-printed invoice (stub copy) that
// the renovation and deposit windows show. It prints nothing and hands no
// result back.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "toolkit/ui/child_window.h"

class frm票据打印 : public ChildWindow {
 public:
  frm票据打印();

  void Command1_Click();
  void Command2_Click();
  void Text1_Change();

  QFrame* Picture1 = nullptr;
  // Text1..Text17 by their numbers (index 0 unused).
  std::array<QLineEdit*, 18> Text{};
  std::array<QLabel*, 5> Label1{};
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};
