// The meter register windows: frm表具设置 (menu 能耗管理 → 表具设置) and
// frm表具设置New, a second window on the same table that no menu opens.
// Both list the meters of an office and kind as a flat tree ordered by
// level and number and keep one meter in the panel on the right. The first
// chooses a meter's parent by a click in the tree, the second by ticking one
// meter; the second also asks before saving and stores the text of the
// unit-price calculation method. Saving, levels and deleting are the rules
// of meter_register.h.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <optional>

#include "energy/meter_register.h"
#include "toolkit/ui/child_window.h"

namespace property {
class 管理处定位器;
}

class 表具设置窗口 : public ChildWindow {
 public:
  void Form_Load() override;

  void Combo4_Click();
  void Combo1_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TreeView1_NodeCheck(QTreeWidgetItem* node);
  void List1_Click();
  void Check1_Click();     // Check1 became ticked
  void Command1_Click();   // 添加 / 取消添加 (新增 / 取消新增)
  void Command2_Click();   // 保存
  void Command4_Click();   // 删除
  void Command5_Click();   // 退出
  void Command10_Click();  // 调整上级表具 / 取消调整
  void Command7_Click();   // 停用处理
  void Command8_Click();   // 重新启用
  void Command3_Click();   // attribute list
  void Command9_Click();   // calendar for 安装日期
  void Command6_Click();   // calendar for 启用日期
  void Command12_Click();  // calendar for 停用日期
  void MonthView1_DateClick(const QDate& day);
  void Command11_Click();  // meter locator
  void Text3_Click();
  void Label4_Click();     // meter kinds
  void Label5_Click();     // meter attributes
  // The second window's top-level meter list under the parent field; its
  // button Command13 stays hidden, so no user reaches it.
  void Command13_Click();
  void Command15_Click();  // 关闭 on the list's panel
  // Hides the label "上级表具号" and the parent field together (yes), or
  // shows both (no). Nothing in the window calls it: both stay visible.
  void 显示上级表具(bool 隐藏);
  // Yes when the number is taken in any office and kind (after saying so).
  bool 核对表具编号(const QString& 编号);

  // The office code of the chosen office ("" when none).
  QString 管理处代号() const;
  // The message panel of the status bar.
  QString 状态信息() const;
  bool 添加调整中() const { return adding_or_adjusting_; }
  // The node of a meter ("D" + number), or nullptr.
  QTreeWidgetItem* 表具节点(const QString& 编号) const;

  QComboBox* Combo4;
  QComboBox* Combo1;
  QComboBox* Combo5;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label1_10;
  QLineEdit* Text13;
  QPushButton* Command27;
  QTreeWidget* TreeView1;
  QLineEdit* Text3;
  QPushButton* Command11;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command5;
  QGroupBox* Frame1;
  std::array<QLineEdit*, 13> Text1{};  // Text1[11] stays empty: the reason box is Text1_11
  QPlainTextEdit* Text1_11;            // 停用原因, several lines
  QLineEdit* Text2;
  std::array<QRadioButton*, 2> Option1{};
  QCheckBox* Check1;
  QPushButton* Command10;
  QPushButton* Command7;
  QPushButton* Command8;
  QToolButton* Command3;
  QToolButton* Command9;
  QToolButton* Command6;
  QToolButton* Command12;
  QCalendarWidget* MonthView1;
  QListWidget* List1;
  // The second window only (nullptr in the first).
  QToolButton* Command13 = nullptr;
  QFrame* Picture1 = nullptr;
  QLabel* Label2 = nullptr;
  QListWidget* List2 = nullptr;
  QPushButton* Command14 = nullptr;  // 确定: does nothing
  QPushButton* Command15 = nullptr;
  QLabel* Image2 = nullptr;  // the close picture

 protected:
  // second: the frm表具设置New variant.
  表具设置窗口(const QString& windowName, bool second);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildFirstLayout();
  void buildSecondLayout();
  void 装入表具类型();
  void 装入表具属性();
  void setStatus(const QString& text);
  void clearPanel();
  void showMeter(const energy::表具记录& r);
  void highlight();
  void setChecksShown(bool shown);
  void placeCalendar(QToolButton* button, QLineEdit* box, bool upwards, const QString& tag);
  QString addCaption() const { return second_ ? "新增" : "添加"; }
  QString cancelAddCaption() const { return second_ ? "取消新增" : "取消添加"; }
  QString 停用原因() const;
  void 保存();

  const bool second_;
  bool adding_or_adjusting_ = false;
  bool checking_ = false;  // ticks being set by the window itself
  int locate_ = 0;
  property::管理处定位器* officeLocator_ = nullptr;
  QString calendarTag_;
  std::optional<energy::表具记录> shown_;  // the meter shown, as read
};

class frm表具设置 : public 表具设置窗口 {
 public:
  frm表具设置();
};

class frm表具设置New : public 表具设置窗口 {
 public:
  frm表具设置New();
};
