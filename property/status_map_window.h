// The two unit-map windows of an office: 房产状态 (letting status today) and
// 房源一览表 (at a chosen date; also the unit picker of a new contract). They
// share one design, laid out here: the office list with its keyword locator,
// the status legend, the map grid, the owner and tenant attribute views with
// their legends, the per-building statistics boards with their pies, the
// highlight box with the unit's detail panel, and the bottom bar.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <vector>

#include "property/office_building_tree.h"
#include "property/status_map.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class 单元地图窗口 : public ChildWindow {
 public:
  using 地图窗口 = property::状态图::地图窗口;
  单元地图窗口(const QString& name, 地图窗口 kind);

  void Form_Load() override;
  void Form_Activate();
  void Form_Resize();

  // The map date: today in the status window, DTPicker1 in the unit list.
  virtual QDate 地图日期() const;

  // The map build of the office chosen in Combo1.
  void Combo1_Click();
  // The colouring views.
  void Option1_Click(int Index);
  void 显示状态(int Index);
  QString YeZhuYanse(const QString& code) const;
  QString KeHuYanse(const QString& code) const;
  // The statistics boards.
  void Command9_Click();
  void 绘饼图(int index);
  // Map interaction.
  void MSFlexGrid1_Click();
  virtual void Picture3_Click();
  void Label3_Click() { Picture3_Click(); }
  void Command1_Click();
  void Picture7_MouseUp(int Index, Qt::MouseButton Button);
  void Label6_MouseUp(int Index, Qt::MouseButton Button) { Picture7_MouseUp(Index, Button); }
  void Command2_Click();
  void Command27_Click();
  void Text13_Click();
  void MSFlexGrid1_Scroll();
  void MSFlexGrid1_LostFocus();
  void FlatScrollBar1_Change();
  void Picture5_Resize();
  void Command7_Click();
  void Command8_Click();

  // ---- controls ----
  QLabel* Label1_0;
  QLineEdit* Text13;
  QPushButton* Command27;
  property::管理处定位器* 定位器 = nullptr;
  QComboBox* Combo1;
  QFrame* Picture12;                     // the status legend
  std::vector<QLabel*> Picture2, Label2;  // boxes 0…6 (0…5 in the unit list)
  QFrame *Picture8, *Picture10;          // the owner / tenant attribute legends
  std::vector<QLabel*> Picture9, Label7, Picture11, Label8;
  FlexGrid* MSFlexGrid1;
  QFrame* Picture5;  // the statistics panel
  std::vector<QFrame*> Picture6;
  std::vector<FlexGrid*> MSFlexGrid2;
  std::vector<QLabel*> Image2;
  QScrollBar* FlatScrollBar1;
  QFrame* Picture4;  // the unit detail panel
  std::vector<QLabel*> Label4;
  QPushButton* Command7;
  QFrame* Picture3;  // the highlight box
  QLabel* Label3;
  std::vector<QFrame*> Picture7;  // markers; 0 is the hidden template
  std::vector<QLabel*> Label6;
  QFrame* Picture1;  // the bottom bar
  QPushButton* Command9;
  QLabel* Label2_6;
  std::array<QRadioButton*, 3> Option1{};
  QPushButton *Command1, *Command2;
  QLabel* Label1_4;
  QPushButton* Command8;

  // ---- state ----
  QString 楼域范围列表;
  bool 正在生成 = false;
  bool 滚轮已挂接 = false;
  property::状态图::状态地图 地图;
  const property::单元格表<property::状态图::单元格信息>& 单元格数组() const { return 地图.单元格数组; }
  // The units picked, in the order of the markers (entry 0 unused): each
  // pick names its unit, whatever cell the unit has after a rebuild.
  std::vector<property::状态图::单元格信息> 所选单元{1};
  int 选择数() const { return int(Picture7.size()) - 1; }
  bool 选择模式() const { return Command1->text() == "取消房源选择"; }
  QString 管理处代号() const { return Combo1->currentText().section(' ', 0, 0); }
  // The cell of a map record (row, column), or (-1, -1).
  QPoint 单元位置(qint32 单元ID) const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  地图窗口 kind_;
  // The unit panel rule: labels 0…7 from a cell's record.
  void 填写单元面板(const property::状态图::单元格信息& r);
  // Places Picture4 beside an anchor; extraDrop moves a panel that does not
  // fit below further down.
  void 放置面板(const QRect& anchor, int extraDrop);
  const property::状态图::单元格信息& 单元(int cellIndex) const;
  QWidget* topStrip_ = nullptr;
  int 统计行数() const { return kind_ == 地图窗口::房产状态 ? 6 : 5; }

 private:
  void buildLayout();
  void 加载属性图例(const QString& table, QFrame* strip, std::vector<QLabel*>& boxes, std::vector<QLabel*>& captions,
                    const QString& boxName, const QString& captionName);
  QString 属性颜色(const std::vector<QLabel*>& boxes, const QString& code) const;
  void 地图高度(bool withStatistics);
  void 放置标记(int i, QFrame* mark);
  void 标记就位();
  void 合计所选面积();
  void 移除标记(int k);
  void 清除标记();
  bool loaded_ = false;
};

class frm房产状态 : public 单元地图窗口 {
 public:
  frm房产状态() : 单元地图窗口("frm房产状态", 地图窗口::房产状态) {}
};
