// The three energy chart windows under 商用统计报表: the consumption shares
// of the meter attributes as a pie (frm能耗分析统计图表), the month-on-month
// trend (frm能耗环比分析图表) and the year-on-year bars (frm能耗同比分析图表).
// They share one frame: condition panel, chart area with title band and busy
// label, result grid, button bar, status bar and a floating preview panel
// from which the page is printed or written to a workbook.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "energy/energy_chart_box.h"
#include "energy/energy_charts.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace energy {

// The floating preview panel: pressing on its own surface and moving drags it.
class 预览面板 : public QFrame {
 public:
  explicit 预览面板(QWidget* parent);
  std::function<void()> onResize;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool dragging_ = false;
  QPoint grab_;
};

struct 图表窗体名称 {
  QString 窗体, 标题, 条件标题, 图表标题;
  QString 预览面板, 页标题带, 页标题, 预览图;  // control names of the preview panel
  QColor 条件底色;
  // Design places on the preview panel, twips: the title band, the title
  // within it, the export and print buttons.
  QRect 标题带;
  QPoint 标题位置, 导出位置, 打印位置;
  QString 面板标题名 = QStringLiteral("Label4");  // the label on the preview panel's title bar
};

class 能耗图表窗体 : public ChildWindow {
 public:
  explicit 能耗图表窗体(const 图表窗体名称& names);

  // Handlers.
  virtual void Command3_Click() = 0;
  void Command4_Click();
  void Command6_Click();
  void Command5_Click();
  void Image1_Click();

  // The page as it prints from the open preview.
  图表页 打印页() const;
  // The workbook of the latest result.
  virtual 图表工作簿 工作簿() const = 0;
  const std::vector<QColor>& 颜色表() const { return colours_; }
  // Tests replace the random source (before the window loads).
  void 设随机源(随机源 r) { random_ = std::move(r); }

  QWidget* Picture1;
  QLabel* Label1_0;
  QComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo5;
  QPushButton* Command3;
  QFrame* Picture2;
  QFrame* Picture5;
  QLabel* Label3;
  能耗图框* Picture6;
  QLabel* Label2;
  QFrame* Picture3;
  FlexGrid* MSFlexGrid1;
  QWidget* Picture4;
  QPushButton *Command4, *Command2, *Command1;
  预览面板* 面板;
  QLabel* 面板标题;
  QLabel* Image1_0;
  QPushButton *Command6, *Command5;
  QFrame* 页标题带;
  QLabel* 页标题;
  能耗图框* 预览图;
  FlexGrid* MSFlexGrid2;
  // The kind and office captions, and the frame of what is ticked with its check box.
  QLabel *Label1_2, *Label1_3;
  QGroupBox* Frame1;
  QCheckBox* Check1;

 protected:
  // The window's own parts.
  virtual void 绘制(能耗图框* box) = 0;
  virtual QString 导出默认名() const = 0;
  // The file the workbook is written to, from the name chosen in the dialog.
  virtual QString 导出文件(const QString& chosen) const { return 工作簿文件名(chosen); }
  virtual QString 导出成功消息() const = 0;
  virtual void 调整预览网格() {}
  virtual void 种类改变() {}
  virtual void 管理处改变() {}
  virtual double 图框宽比例() const { return 0.5; }
  // Whether the window fills the work area when it opens (once: it keeps the
  // size the user gives it afterwards).
  virtual bool 打开时最大化() const { return true; }
  // Where the result grid's current cell is left once its rows are written out.
  virtual void 导出后当前格() {}

  // The kind and office lists with their captions, and below them Frame1 (its
  // title and height in twips) holding Check1 (its text and width in twips).
  void 条件框(const QString& frameTitle, int frameHeight, const QString& checkText, int checkWidth);
  // The year, the month range and the start button, the year's row at `top`
  // twips and the rest below it; gives the year's, the months' and 至's captions.
  struct 年月标签 {
    QLabel *年度, *月份, *至;
  };
  年月标签 年月条件(const QString& yearCaption, const QString& monthCaption, const QString& button, int top);
  // A month range refused: the message, the busy label hidden, the first month focused.
  void 月份有误(const QString& text);
  // Both grids get the heading `format`.
  void 两网格表头(const QString& format);
  // Row `row` of the result takes a random colour of the first `range` of the table.
  void 随机着色(int row, int range);
  // Clears `box` and draws the result on it.
  void 重绘(能耗图框* box);

  void 读取表具类型();
  void 读取管理处列表();
  void 年月列表初始化();
  static void 网格表头(FlexGrid* g, const QString& format);
  void 行着色(int row, const QColor& c);
  QString 管理处代码() const { return 项目代码(Combo2->currentText()); }
  void 显示忙(bool on);
  // A month outside 01 … 12 is refused ("月份必须在01至12之间!"), so a typed
  // number never builds a grid of thousands of columns.
  bool 月份越界(int first, int last);
  // "错误号: n 错误描述: text" (title 系统提示).
  static void 报错(const QString& separator = QStringLiteral(" "));
  void 布局();
  void 布置预览网格();
  // The workbook of the result grid: every row filled with its colour.
  图表工作簿 网格工作簿(const QString& title, const QString& period, int textColumns) const;
  // Writes the result to the chosen file (the window's own export).
  virtual void 导出到(const QString& path) { 写出工作簿(path, 工作簿()); }
  // Writes `book` with the preview chart's picture to `path` under the busy
  // label and says how it went.
  void 写出工作簿(const QString& path, 图表工作簿 book);
  // Preview cells from `fromCol` on right-aligned, every heading centred.
  void 预览右对齐(int fromCol);
  随机源 random_;
  std::vector<QColor> colours_;
  近色规则 rule_ = 近色规则::趋势;

 private:
  bool eventFilter(QObject* o, QEvent* e) override;
  bool 已最大化_ = false;
};

class frm能耗分析统计图表 : public 能耗图表窗体 {
 public:
  frm能耗分析统计图表();
  void Form_Load() override;
  void Command3_Click() override;
  void Combo2_Click();
  图表工作簿 工作簿() const override;
  // The ticked meters of the last start, in the order the nodes were added.
  QStringList 勾选表具列表;

  QTreeWidget* TreeView1;
  QLabel *Label1_1, *Label1_4, *Label1_5;

 protected:
  void 绘制(能耗图框* box) override;
  QString 导出默认名() const override;
  QString 导出成功消息() const override { return QStringLiteral("能耗统计分析饼图数据导出成功！"); }
  void 种类改变() override { Combo2_Click(); }
  void 管理处改变() override { Combo2_Click(); }
  // The preview keeps the widths and alignments of its layout at load.
  void 调整预览网格() override;
  void 导出到(const QString& path) override { 能耗饼图导出(path); }

 public:
  // The result grid's and the preview grid's headings of the load.
  void 统计网格初始化();
  void 预览网格初始化();
  // 饼图颜色表: 200 colours, each drawn again while 颜色相近判断 rejects it.
  void 生成饼图颜色表();
  // Whether a candidate is drawn again: its red within 15 of a filled
  // entry's with the same blue, or grey, once the table holds a colour.
  static bool 颜色相近判断(int r, int g, int b, const std::vector<QColor>& filled);
  // The result grid's heading for the months first … last.
  void 饼图网格列设置(int first, int last);
  // Fills the result grid for the selection and hides the busy label.
  void 能耗饼图统计();
  // Clears `box` and draws the pie of the result: mode 1 the screen, 2 the page.
  void 能耗饼图绘制(能耗图框* box, int mode);
  // The workbook of the result and the preview pie.
  void 能耗饼图导出(const QString& path);
};

// The month-on-month and year-on-year windows: kind, office, ticked
// attributes, one level and a month range.
class 能耗趋势窗体 : public 能耗图表窗体 {
 public:
  explicit 能耗趋势窗体(const 图表窗体名称& names);
  // The headings, the period boxes, the kinds (with their attributes), the
  // offices, then the colour table.
  void Form_Load() override;
  void Check1_Click();

  QListWidget* List1;
  QGroupBox* 层级框;
  QListWidget* 层级表;
  QLabel *Label1_4, *Label1_5;
  // The largest monthly sum of the last analysis.
  Money 最大耗量;
  // The codes of the attributes ticked at the last start, in list order.
  QStringList 属性编号列表;

 protected:
  void 种类改变() override;
  void 管理处改变() override;
  void 读取表具属性();
  void 读取表具层级();
  static void 全选(QCheckBox* box, QListWidget* list);
  // Before a start: an office is chosen, the preview closes, an attribute is
  // ticked ("请勾选表具属性!" otherwise) and a level is chosen. Gives the ticked
  // attributes, or nothing when the run does not start.
  std::optional<QStringList> 开始条件();
  // The statistics of the selection for `year`: the kind, office and level
  // chosen, the month texts of Combo4 and Combo5 and 属性编号列表. A
  // database error is thrown.
  月度结果 月度统计(const QString& year, int first, int last) const;
  // A failed run: the busy label hidden and the error shown.
  void 统计失败();
  QStringList 勾选属性() const;
  // The year-on-year window's grids carry the column 同比年度.
  virtual bool 有年度列() const { return false; }
  // The summary heading of both grids.
  QString 汇总表头() const;
  void 结果网格初始化();
  void 预览网格初始化();
  // The year box and both month boxes.
  virtual void 年月选项初始化();
  void 读取管理处();
  // The result grid's month heading, one column per month first … last.
  void 月份网格初始化(int first, int last);
  // The export reads each row's colour from its column 1: the current cell
  // ends there on the last row.
  void 导出后当前格() override {
    if (MSFlexGrid1->Rows() < 2) return;
    MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    MSFlexGrid1->setCol(1);
  }
  QStringList 月份列表() const;
};

class frm能耗环比分析图表 : public 能耗趋势窗体 {
 public:
  frm能耗环比分析图表();
  // The headings, the period boxes, the kinds (with their attributes), the
  // offices, then the colour table.
  void Form_Load() override;
  void Command3_Click() override;
  // The result grid's heading of the load.
  void 统计网格初始化();
  // The result grid's heading for the months first … last.
  void 环比网格列设置(int first, int last);
  // Clears `box` and draws the curves of the result on it.
  void 能耗环比曲线绘制(能耗图框* box);
  // The workbook of the result and the preview chart.
  void 能耗环比导出(const QString& path);
  // 曲线颜色表: 200 colours, each drawn again while 颜色相近判断 rejects it.
  void 生成曲线颜色表();
  // Whether a candidate is drawn again: near a filled entry, or grey, once
  // the table holds a colour.
  static bool 颜色相近判断(int r, int g, int b, const std::vector<QColor>& filled);
  图表工作簿 工作簿() const override;
  QListWidget* List2;  // the levels
  QLabel* Label1_1;
  趋势几何 几何;

  // The ticked attributes' months first … last of the year in Combo3 as
  // grid rows, each in a colour of the first 181 of the table; sets
  // 最大耗量 and hides the busy label. A database error is thrown.
  void 能耗环比统计(int 起始月, int 截止月);

 protected:
  void 绘制(能耗图框* box) override;
  QString 导出默认名() const override;
  QString 导出成功消息() const override { return QStringLiteral("能耗环比数据导出成功！"); }
  void 调整预览网格() override;
  double 图框宽比例() const override { return 0.75; }
  void 导出到(const QString& path) override { 能耗环比导出(path); }
};

class frm能耗同比分析图表 : public 能耗趋势窗体 {
 public:
  frm能耗同比分析图表();
  void Command3_Click() override;
  void Combo3_Click();
  void Check2_Click();
  图表工作簿 工作簿() const override;
  QListWidget* List3;  // the levels
  QGroupBox* Frame2;
  QLabel* Label1_6;
  QCheckBox* Check2;
  QListWidget* List2;  // the earlier years

  // One attribute's months of one compared year; months outside the range
  // hold 0.
  struct 同比记录 {
    QString 属性名称, 统计年度;
    std::array<Money, 12> 月耗量{};
  };
  // The year lists: 0 the current year, 1 … 4 the compared earlier years.
  std::array<std::vector<同比记录>, 5> 同比数据;
  // The year of the year box, then the ticked earlier years in list order.
  QStringList 同比年度数组;
  // Rebuilds the year list `年度序号` (nothing is stored for an index outside
  // 0 … 4) and raises 最大耗量 when this year holds a larger monthly sum. The
  // current year's names carry "【单元表具】" for tenants' attributes, the
  // earlier years' do not. A database error is thrown.
  void 能耗同比统计(int 起始月, int 截止月, int 年度序号, const QString& 年度);
  // The year lists of the run as grid rows: per attribute the current year,
  // then each compared year, each row in a colour of the first 191 of the
  // table.
  void 能耗同比结果填表(int 起始月, int 截止月);
  // The top of the bar chart's scale as the last drawing set it (0 before).
  double 刻度上限 = 0;

 protected:
  void 绘制(能耗图框* box) override;
  QString 导出默认名() const override;
  QString 导出成功消息() const override { return QStringLiteral("能耗年度同比数据导出成功！"); }
  void 调整预览网格() override;
  double 图框宽比例() const override { return 1.0; }
  bool 有年度列() const override { return true; }
  void 年月选项初始化() override;
  bool 打开时最大化() const override { return false; }
};

}  // namespace energy
