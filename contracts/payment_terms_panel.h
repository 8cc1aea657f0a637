// The payment-term panel of the contract window: the terms of the contract
// shown, listed in a grid beside a small form that adds, changes and deletes
// them. The panel asks its window for the contract each time it needs it
// (number, ID, end of the lease), so it never holds a stale contract.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "toolkit/ui/flex_grid.h"

// What the panel needs of the contract on display.
struct 支付方式合同 {
  QString 合同编号;   // the number box
  QString 合同ID;     // the ID as text; empty for a contract not yet saved
  QString 终止日期;   // the text of the lease's end-date box
};

class 支付方式面板 : public QFrame {
 public:
  explicit 支付方式面板(QWidget* parent = nullptr);

  // Where the panel reads the contract on display.
  void 设置合同来源(std::function<支付方式合同()> source) { 合同来源 = std::move(source); }

  FlexGrid* Grid4;
  QGroupBox* Frame4;
  QLabel *Label2, *Label4, *Label5, *Label6, *Label8;
  QComboBox* Combo2;
  QLineEdit *Text3, *Text4, *Text5;
  QCheckBox* Check3;
  QPlainTextEdit* Text6;
  QPushButton *Command31, *Command32, *Command33, *Command34;

  // Opening: the charge items of the contract into Combo2, then its terms.
  void 填充收费项目();
  void 支付方式列表(const QString& 合同ID);
  // Empties the four text boxes (the reset of the contract panel).
  void 清空文本();

  void Grid4_Click();
  void Command31_Click();
  void Command32_Click();
  void Command33_Click();
  void Command34_Click();
  void Text5_Change();

 private:
  支付方式合同 合同() const { return 合同来源 ? 合同来源() : 支付方式合同{}; }
  std::function<支付方式合同()> 合同来源;
};
