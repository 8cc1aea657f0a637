// The charge standards of one lease contract, read only (收费设置浏览): per
// charge item its time segments with the day and amount totals, the
// settings of the segment chosen, and the payment-notice lines made for it.
// It writes nothing: what is typed into its boxes is gone when it closes.
//
// No menu or window opens it. An opener sets the contract summary
// (Text2's caption), the contract number (Text2_Tag) and the lease area
// (MSFlexGrid1_Tag) and shows it under k收费标准浏览窗口.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <array>

#include "billing/charge_standards.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace billing {

inline const QString k收费标准浏览窗口 = QStringLiteral("frm收费标准设置浏览");

// The eleven cells of the browse list: 序, dates, way of charging, the
// standard or unit price ("0.000"), 减免天数 ("默认" when empty), interval,
// billing day, payment term, late-fee rate ("0" when empty), ID.
QStringList 时段浏览行(const 时段设置& s, int 序);

// The precision the browse totals are counted at: the charge-standard
// window's own default (角), so both windows show the same item total.
inline constexpr 精度 k浏览精度 = 1;

}  // namespace billing

class frm收费标准设置浏览 : public ChildWindow {
 public:
  explicit frm收费标准设置浏览(QWidget* parent = nullptr);

  void Form_Load() override;

  // ---- inputs, set by the opener -------------------------------------------
  QLabel* Text2;       // the contract summary
  QString Text2_Tag;   // 合同编号
  QString MSFlexGrid1_Tag;  // lease area text

  // ---- controls --------------------------------------------------------------
  std::array<QLabel*, 2> Label2{};
  QComboBox* Combo3;
  std::array<QLabel*, 5> Label1{};
  QLabel* Label3;  // day total
  QLabel* Text6;   // amount total
  QGroupBox* Frame1;
  FlexGrid* MSFlexGrid1;
  QGroupBox* Frame2_0;
  std::array<QLabel*, 15> labSetup{};
  std::array<QLineEdit*, 2> Text4{};
  std::array<QToolButton*, 2> Command3{};
  QCalendarWidget* MonthView1;
  QString MonthView1_Tag = "0";
  QGroupBox* Frame3;
  std::array<QRadioButton*, 2> Option1{};
  QGroupBox* Frame2_2;  // fixed price
  QGroupBox* Frame2_1;  // by quantity
  std::array<QLineEdit*, 2> Text1{};
  QCheckBox* Check2;
  QRadioButton *Option2, *Option3, *Option4;
  QCheckBox* Check1;
  std::array<QLabel*, 6> Label5{};
  QComboBox* Combo1;
  QComboBox* Combo2;
  std::array<QLineEdit*, 3> Text3{};
  std::array<QLineEdit*, 5> Text5{};
  QGroupBox* Frame4;
  FlexGrid* MSFlexGrid2;
  QLineEdit* Text7;
  QPushButton* Command5;

  // ---- procedures ----------------------------------------------------------
  void ClearControl();
  void 应收帐列表();
  void Combo3_Click();
  void MSFlexGrid1_Click();
  void MSFlexGrid2_Click();
  void Text7_Enter();
  void Command3_Click(int index);
  void MonthView1_DateClick(const QDate& d);
  int 标记行() const { return 标记行_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildUi();
  void 方式切换();
  void 显示时段();
  void 列宽(FlexGrid* g, int row);
  void 报告错误();
  int 标记行_ = 0;
  bool flagsSet_ = false;
};
