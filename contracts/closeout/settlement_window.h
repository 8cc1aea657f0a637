// The settlement of a terminated lease contract (合同中止结账处理): the
// office's terminated, unsettled contracts, a contract's segments with their
// totals, the settlement per segment (结账) with its receipt and refund
// lines, and the confirmation (结账确定) that records everything at once and
// pushes the changed receivables to the middle platform.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "contracts/closeout/closeout.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class 结账推送;

class frm合同中止结账处理 : public ChildWindow {
 public:
  explicit frm合同中止结账处理(QWidget* parent = nullptr);
  ~frm合同中止结账处理() override;

  void Form_Load() override;
  void showEvent(QShowEvent* e) override;  // maximised whenever it becomes active

  // ---- controls ----------------------------------------------------------------
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo1;
  QTreeWidget* TreeView1;
  QGroupBox* Frame1;  // the header and the segments
  QLabel* Label结账清单;
  std::array<QLineEdit*, 5> Text1{};  // 合同编号, 客户名称, 起始日期, 中止日期, 租赁天数 (read only)
  QPushButton* Command1;  // 结账
  QPushButton* Command2;  // 退出
  FlexGrid* MSFlexGrid1;  // segments
  FlexGrid* MSFlexGrid2;  // settlement list
  QLineEdit* Text3;       // editor of an amount due
  QTabWidget* TabStrip1;
  QWidget* Picture1;      // receipt panel
  QWidget* Picture2;      // refund panel
  QComboBox *Combo2, *Combo5, *Combo8, *Combo3;
  QCheckBox* Check6;
  QLabel *Label1_18, *Label1_19;  // 票据簿, 票据: on and off with their lists
  FlexGrid* MSFlexGrid3;  // receipt lines
  QPushButton* Command5;  // 收款银行信息
  QComboBox* Combo4;      // 退款方式
  QComboBox* Combo9;      // 制单人
  FlexGrid* MSFlexGrid4;  // refund lines
  QFrame* Picture3;       // bank panel
  std::array<QLineEdit*, 3> Text2{};
  QPushButton *Command6, *Command7;
  QPushButton* Command9;  // 数据重新推送
  QPushButton* Command4;  // 票据打印
  QCheckBox* Check1;      // 一事一报
  QPushButton* Command8;  // 凭证打印: the refund claim the settlement stored (its ID in Picture2's "Tag")
  QPushButton* Command3;  // 结账确定

  // ---- handlers -------------------------------------------------------------------
  void Combo1_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command1_Click();
  void Command3_Click();
  void Command9_Click();
  void Command8_Click();
  void Command27_Click();
  void Combo2_Click();
  void Check6_Click();
  void Combo5_Click();
  void Command4_Click();
  // Loads 科目对照表 afresh: the window's load calls it once.
  void 对应科目();
  void Command5_Click();
  void Command6_Click();
  void MSFlexGrid2_Click();
  void Text3_Enter();
  bool eventFilter(QObject* watched, QEvent* event) override;  // a click in Text13, a resize
  void Form_Resize();

  // ---- window state (read by the tests) -------------------------------------------
  std::vector<qint64> 楼域范围列表;
  QString 管理处代号, 结账部门编号, 管理处部门类别代号;
  bool 中台推送开启 = false;
  std::optional<closeout::结账合同> 当前结账合同;
  std::vector<closeout::科目对照信息> 科目对照表;
  std::vector<closeout::结账行> 结账清单;
  bool 已确定 = false;
  // The settlement day a test fixes; empty: the workstation's day at the
  // moment it is needed (今天()).
  QDate 结账日;
  QDate 今天() const;
  // The database server's day: the refund claim's date and year.
  std::optional<QDate> 读取服务器日期();
  QString 默认票据类型文件;  // ZPDYPJLX.INI of the data folder unless a test sets it
  bool tabMarked(int tab) const { return marks_[size_t(tab)]; }

 private:
  void buildUi();
  void 清空();
  void 清空文本框();
  void 填充票据类型();
  void 显示结账(bool 适配列宽 = true);
  void 标记(int tab);
  QString 项目摘要(size_t line) const;
  int 今年() const;

  std::array<bool, 2> marks_{};
  std::vector<bool> edited_;  // per settlement line: the amount due was typed
  // Per settlement line: its receipt or refund line was made by an edit and
  // names the settlement period; one the edit only updates keeps its text.
  std::vector<bool> 编辑摘要_;
  // The receipt lines and the refund lines in their grids' order, each by its
  // settlement line (a refund line with the 序 it was given): 结账 lists
  // them in settlement order, an edit appends the line it brings in and
  // takes out the one it ends, the others keeping their places and numbers.
  std::vector<size_t> 收款行序_;
  std::vector<std::pair<size_t, int>> 退款行序_;
  void 清空票据行();
  void 排列票据行();
  void 随编辑调整票据行(size_t line, closeout::处理方式 before, closeout::处理方式 after);
  std::unique_ptr<结账推送> 推送_;
};
