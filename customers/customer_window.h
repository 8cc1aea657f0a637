// The customer register window: the customers of one management office at a
// time, with a floating detail panel to enter, change and rename a customer,
// and the customer-code request to the middle platform.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/tick_pictures.h"

class frm客户信息 : public ChildWindow {
 public:
  explicit frm客户信息(QWidget* parent = nullptr);

  void Form_Load() override;

  // ---- top row and list --------------------------------------------------
  QLineEdit* Text28;       // office keyword
  QPushButton* Command27;  // 定位
  QComboBox* Combo5;       // office list
  FlexGrid* MSFlexGrid1;   // customer list
  // ---- bottom bar ---------------------------------------------------------
  QWidget* Picture1;
  QLineEdit* Text13;       // customer keyword
  QPushButton* Command4;   // 查询
  QPushButton* Command1;   // 新增
  QPushButton* Command14;  // 修改
  QPushButton* Command3;   // 删除
  QPushButton* Command6;   // 退出
  // ---- detail panel -------------------------------------------------------
  QFrame* Picture3;
  QWidget* titleStrip;
  QToolButton* Image4;     // close image
  std::array<QRadioButton*, 2> Option1;  // 单位, 个人
  QCheckBox* Check1;       // 采用自动编号
  QPushButton* Command2;   // 确定
  QPushButton* Command5;   // 更名处理
  QPushButton* Command15;  // 重新获取中台客户编号
  QPushButton* Command12;  // 关闭
  // 单位客户
  QGroupBox* Frame1;
  QLineEdit *Text20, *Text29, *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text26, *Text27,
      *Text32, *Text9, *Text10, *Text11;
  QPlainTextEdit *Text8, *Text12;
  QComboBox *Combo3, *Combo1, *Combo2;
  // 个人客户
  QGroupBox* Frame3;
  QLineEdit *Text19, *Text30, *Text14, *Text15, *Text16;
  QPlainTextEdit *Text17, *Text18;
  QComboBox* Combo4;
  std::array<QLabel*, 2> Label9;  // attribute swatches
  // 更名处理
  QGroupBox* Frame2;
  QLineEdit *Text31, *Text21, *Text22, *Text23, *Text24, *Text25;
  QPushButton* Command13;  // …
  QCalendarWidget* MonthView1;
  QComboBox* Combo7;
  FlexGrid* MSFlexGrid2;
  QWidget* Picture2;
  QPushButton *Command10, *Command7, *Command8, *Command11, *Command9;

  // ---- window state -------------------------------------------------------
  bool 中台推送开关 = false;
  bool 中台编号获取成功 = false;
  int 查询位置 = 0;
  QStringList 属性颜色;
  qint64 更名客户ID = 0;
  bool 已有更名记录 = false;
  // The key of the customer the panel holds (loaded, or entered and stored);
  // a change is written to this row only.
  qint64 编辑客户ID = 0;
  QString 加载的属性;  // the attribute of the loaded customer
  QString Picture3_Tag;   // "Add" for a new customer, "Edit" for a stored one
  QString Command15_Tag;  // "Add" or "更名" after a failed platform request
  勾选图片 勾选;  // Image1, Image2 (hidden): the unticked and the ticked box of MSFlexGrid2
  QDate 载入日期;
  bool 拖动中 = false;
  int 按下X = 0, 按下Y = 0;
  // The time-out of the middle-platform request (0: the settings').
  int 中台请求超时秒 = 0;

  // ---- procedures ---------------------------------------------------------
  void 清空文本框();
  void 显示客户列表();
  QString 当前管理处() const;
  // The text of the error being handled: its number and description (or the
  // other way round), or the description alone when it has no number.
  static QString 错误说明(bool numberFirst);

  // ---- handlers -----------------------------------------------------------
  void Combo5_Click();
  void Command27_Click();
  void Text28_Click();
  void Command4_Click();
  void Text13_Click();
  void MSFlexGrid1_Click();
  void MSFlexGrid1_DblClick();
  void Command14_Click();
  void Command3_Click();
  void Option1_Click(int index);
  void Image4_Click();
  void Command12_Click();
  void Command1_Click();
  void Check1_Click();
  void Combo3_Click();
  void Combo4_Click();
  void Command2_Click();
  void Command15_Click();
  // rename
  void Command5_Click();
  void MSFlexGrid2_Click();
  void Command13_Click();
  void MonthView1_DateClick(const QDate& d);
  void Command10_Click();
  void Command7_Click();
  void Command8_Click();
  void Command11_Click();
  void Command9_Click();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildUi();
  QWidget* buildCompanyFrame();
  QWidget* buildPersonFrame();
  QWidget* buildRenameFrame();
  void 填充属性列表();
  void 涂色(int which);
  void 选择属性(QComboBox* combo, const QString& 编号);
  void 居中面板();
  void 加载客户();
  bool 获取中台客户编号(const QString& 客户编号, const QString& 客户名称, const QString& 中台编号);
  void 显示保存错误();
  int 列表行(qint64 ID) const;
  void 加宽列(FlexGrid* grid, int row, int fromCol, int toCol);
  QString 面板编号框文本() const;
};
