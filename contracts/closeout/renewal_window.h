// Renewing a running lease (合同续签处理): the office's running leases, a
// contract with its charge plan, the reconciliation of every segment's due
// amount against what was billed and collected (数据核对), and the
// successor contract created on 续签确定 once every segment is reconciled.
#pragma once

#include <QCalendarWidget>
#include <QComboBox>
#include <QToolButton>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <optional>

#include "billing/segment_periods.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm合同续签处理 : public ChildWindow {
 public:
  explicit frm合同续签处理(QWidget* parent = nullptr);

  void Form_Load() override;
  void showEvent(QShowEvent* e) override;  // maximised whenever it becomes active

  QLineEdit* Text28;
  QPushButton* Command27;
  QComboBox* Combo1;
  QTreeWidget* TreeView1;
  QGroupBox* Frame1;
  std::array<QLineEdit*, 6> Text1{};
  FlexGrid* MSFlexGrid1;
  QLabel* Label2;
  QLabel* Label1_16;  // 差额基数
  FlexGrid* MSFlexGrid2;
  QGroupBox* Frame2;
  std::array<QLineEdit*, 8> Text4{};
  QToolButton *Command13, *Command5, *Command6;  // calendars of Text4(1), (2), (4)
  QCalendarWidget* MonthView1;
  QString MonthView1_Tag;
  QLineEdit* Text13;
  QComboBox* Combo6;
  QPushButton* Command4;
  QDateEdit* DTPicker1;
  QPushButton* Command1;  // 数据核对
  QPushButton* Command3;  // 续签确定
  QPushButton* Command2;  // 退出
  QWidget* Picture1;      // the bottom strip

  // Lays the controls out at the window's inner size.
  void Form_Resize();

  void Combo1_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command1_Click();
  // Appends the reconciliation row of one plan segment (none for a segment
  // removed meanwhile); the reason when the segment cannot be counted.
  QString 核对收费时段(qint64 时段ID);
  // A plan segment's total as its row shows it; none when it cannot be counted.
  std::optional<Money> 总金额(const billing::收费时段& s) const;
  void Command3_Click();
  void Command4_Click();
  void Command27_Click();
  void MSFlexGrid1_Click();  // the clicked plan row, selected across its visible columns
  void Text4_2_Enter();
  void 日历(int box);  // Command13, Command5, Command6
  void MonthView1_DateDblClick();
  bool eventFilter(QObject* watched, QEvent* event) override;  // clicks in Text28 and Text13; the resize
  void 显示续签合同信息(const QString& 合同编号);
  std::optional<QDate> 读取服务器日期();

  std::vector<qint64> 楼域范围列表;
  QString 租赁合同类型编号;
  Money 差额基数;
  bool 数据已核对 = false;
  int 合同定位序号 = 0;

 private:
  void buildUi();
  void 清空文本框();
  QString 原合同面积_;
};
