// Frm月报表New "月报表": the monthly arrears and collection report. For a range
// of months and the ticked charge items, over the ticked management projects
// or the ticked buildings of one project, one row per month (arrears brought
// forward by age, the month's receivable, collections, advances, balances,
// collection rate and adjustments) and the closing row; printed and exported
// to Excel. The unit page lists units but cannot be reported on.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <functional>

#include "common/report_printer.h"
#include "reports/monthly/monthly_matrix.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

// What sets the older copy of the report (Frm月报表) apart from this window:
// its name, the heading of each grid's first column, and the month boxes and
// buttons, which stand in a panel under the charge items instead of the top
// strip.
struct 月报表版式 {
  QString 窗口名 = "Frm月报表New";
  QString 单元序标题 = "序", 楼序标题 = "序", 项目序标题 = "序";
  bool 按钮在右栏 = false;
  // The older copy refuses an incomplete building run in its own words: no
  // icon, "请选择楼号" titled 月报表 and "请选择收费项目" titled with the program.
  bool 较早楼页提示 = false;
  // The project page refuses a run without a ticked office ("请选择管理项目！").
  // The older copy lays out the month rows all the same and then finds no
  // receivables copied for it: its error box, the months without figures.
  bool 无管理项目提示 = true;
  // The older copy stops a run at a receivable row without billing month.
  bool 无计费月为错 = false;
  // The older copy measures a settlement month by number against the billing
  // month at three of the matrix's tests (see 计入).
  bool 较早规则 = false;
  // This window fills the work area whenever it becomes active; the older
  // copy keeps the size it has.
  bool 激活时最大化 = true;
  // A page change lets the window take its pending messages once (the run
  // shows its page that way before it starts); the older copy never yields.
  bool 换页处理消息 = true;
  // The project and building runs copy their receivable rows into a work
  // table named from the run's start, which the matrix reads and drops;
  // without it they read the receivables straight from WYZJ.
  bool 写工作表 = true;
  // The matrix drops the work table only after a run that made its figures:
  // an empty table, or a run stopped in the matrix's error box, leaves it in
  // the database (false: it is dropped at every end of the matrix).
  bool 只在算出后删工作表 = false;
};

class Frm月报表New : public ChildWindow {
 public:
  explicit Frm月报表New(const 月报表版式& 版式 = {});

  void Form_Load() override;
  bool DateCheck();
  // The window's error box: the failed procedure and the standard text of
  // the run-time error number.
  void Err_Msg(int number, const QString& procedure);
  void SSTab1_Click(int tab);
  void cmd统计_Click();
  // The runs of the project and the building page; false only when the run
  // ended in its error box (a refusal of its own messages gives true). The
  // status line gives the time taken either way.
  bool 按小区统计();
  bool 按楼统计();
  void cbo小区_Click(int index);
  void cbo楼_Click();
  void Check1_Click();
  void cmd打印_Click();
  bool 按小区打印();
  bool 按楼打印();
  bool 按单元打印();
  void Command1_Click();  // 字体设置
  void Command2_Click();  // 打印设置
  void Grid_MouseUp(FlexGrid* grid, Qt::MouseButton button);
  void Form_Resize();

  // What a run has read for the matrix: the receivable groups in scope and,
  // on the unit page, the owners' amounts of each month row.
  struct 月报输入 {
    std::vector<reports::monthly::应收分组> 应收;
    std::vector<reports::monthly::月份数字> 起始值;
    // When set, the receivables are the rows of this work table, which the
    // matrix reads first and drops last.
    QString 工作表;
  };
  // The matrix over what a run has read, written into the month rows that
  // its builder laid out in MyGrid (the months read from column 1), with the
  // closing row. 小区统计 drives the progress bar and fits the column widths
  // to the closing row only; 统计 leaves the bar alone and fits them after
  // every row. False after the matrix's own error box.
  bool 小区统计(FlexGrid& MyGrid, const 月报输入& 输入);
  bool 统计(FlexGrid& MyGrid, const 月报输入& 输入);

  // The print title and subtitle of a grid's page.
  QString 打印标题() const;
  QString 打印副标题() const;

  QTabWidget* SSTab1;
  QWidget *Picture2, *Picture3, *Picture4;
  QListWidget* List1;
  std::array<QComboBox*, 2> cbo小区{};
  QComboBox* cbo楼;
  QListWidget *lst楼, *lst单元;
  QLineEdit *Text13, *Text14;
  QPushButton *Command27, *Command28;
  FlexGrid *MSFlexGrid1, *Grd楼, *Grd单元;
  QGroupBox* Frame1;
  QWidget* Picture1 = nullptr;  // the month and button panel of the older layout
  QListWidget* List3;
  QCheckBox* Check1;
  std::array<QLineEdit*, 2> txtNY{};
  QPushButton *cmd统计, *cmd打印, *Command1, *Command2, *Command3;
  QLineEdit* txt标题;
  QProgressBar* ProgressBar1;

  // The work table of the latest project or building run: "ZJTJ_" (project
  // page) or "ZJTJ" (building page) and the run's start as yyyyMMddHHmmss.
  QString 工作表名;

  // The report font (font dialog); the rows of a printout use it.
  QFont 报表字体;
  // Prints a grid with the window's parameters; replaced by tests. True when
  // the job was printed.
  std::function<bool(FlexGrid&, const 报表打印参数&)> 打印器;

 protected:
  // Lays out the month rows of the range in the boxes, reads what the
  // matrix needs and hands it to 统计 (按月适宽) or 小区统计. A failure of the
  // reading says so under `procedure` and leaves one empty row.
  using 月报读取 = std::function<月报输入(const std::vector<int>& months)>;
  bool 填写月报(FlexGrid* grid, bool 按月适宽, const QString& procedure, const 月报读取& 读取);
  QStringList 勾选收费项目() const;

  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool 打印网格(FlexGrid& grid);
  bool 写入矩阵(FlexGrid& grid, const 月报输入& 输入, bool 按月适宽);
  bool 计算矩阵(FlexGrid& grid, const 月报输入& 输入, bool 按月适宽);
  void 布置月份(FlexGrid* grid, const std::vector<int>& months);
  bool 运行月报(FlexGrid* grid, bool 按楼, const QString& procedure);
  void 勾选规则(QListWidget* list, QListWidgetItem* item);
  void 布置页面(QWidget* page);

  void 布置右栏();
  // An office line appended to both office pickers and the office list.
  void 添加管理处(const QString& line);
  void 添加授权管理处();

  月报表版式 版式_;
  property::管理处定位器 *定位器0_ = nullptr, *定位器1_ = nullptr;
  bool 规则中_ = false;
};
