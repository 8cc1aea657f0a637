// The owner billing window: the owners of one commercial office, their
// monthly receivables generated from their charge standards and listed, and
// on the notice panel their payment notices gathered, listed, previewed and
// printed.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "notices/notice_layout.h"
#include "output/print_formats.h"
#include "owners/owner_billing.h"
#include "owners/owner_notice_renderer.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class Canvas;
class 通知单预览页;
namespace property {
class 管理处定位器;
}

class frm业主应收管理 : public ChildWindow {
 public:
  explicit frm业主应收管理(QWidget* parent = nullptr);
  void Form_Load() override;

  // ---- window ------------------------------------------------------------------
  std::vector<QLabel*> Label1;
  QLineEdit* Text13;
  QPushButton* Command27;  // 定位 / 下一个
  QComboBox* Combo1;       // offices
  QPushButton* Command5;   // 退出
  QTabBar* TabStrip1;
  QStackedWidget* 面板;    // Picture1 or Picture3 in front
  // ---- receivables panel ----------------------------------------------------------
  QFrame* Picture1;
  QCheckBox* Check1;
  QTreeWidget* TreeView1;
  FlexGrid* MSFlexGrid1;
  QFrame* Picture2;
  QCheckBox* Check2;
  QListWidget* List1;
  std::array<QLineEdit*, 2> Text1{};
  QPushButton *Command1, *Command2;
  // ---- notice panel -------------------------------------------------------------
  QFrame* Picture3;
  QToolBar* Toolbar1;
  QAction* 检索生成按钮;  // "通知单检索及生成"
  QAction* 打印按钮;      // "通知单打印"
  QComboBox* Combo2;      // formats; item data: the display-name flag
  std::array<QToolButton*, 2> Label2{};  // 第一份, 最后
  std::array<QToolButton*, 2> Label3{};  // 上一份, 下一份
  QLabel* Label4;         // 共 n 份第 k 份
  QStackedWidget* 左栏;   // Picture5's tree part or Picture6
  QFrame* Picture5;
  QCheckBox* Check3;
  QTreeWidget* TreeView2;
  QFrame* Picture4;
  QCheckBox* Check4;
  QListWidget* List2;
  QLineEdit* Text2;
  QPushButton* Command3;
  QFrame* Picture6;
  QToolButton* Label5;  // 隐藏
  FlexGrid* MSFlexGrid2;
  QScrollArea* PicBOX;  // the preview area; its bars are the window's own
  通知单预览页* picPrint;
  QScrollBar* VScroll1;
  QScrollBar* HScroll1;

  // ---- window data ----------------------------------------------------------------
  std::vector<owners::管理处资料> 管理处资料表;
  std::vector<owners::应收标准> 应收标准表;
  std::vector<owners::业主通知单> 业主通知单表;  // element n = row n of MSFlexGrid2
  std::vector<打印格式信息> 打印格式表;
  std::vector<打印项信息> 格式项目表;
  std::vector<notices::通知单元素信息> 通知单元素表;
  owners::通知数据 通知单数据;
  double 纸宽 = 210, 纸长 = 297;

  // ---- handlers ------------------------------------------------------------------
  void Form_Activate();
  // Adds the commercial offices granted to the user to the office list and
  // its records.
  void 授权管理处加载();
  void Combo1_Click();
  void Check1_Click();
  void Check2_Click();
  void Check3_Click();
  void Check4_Click();
  void TreeView1_NodeCheck(QTreeWidgetItem* node);
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TabStrip1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Combo2_Click();
  // Loads the layout items of format ID into 格式项目表.
  void 读取格式详细(qint32 ID);
  void MSFlexGrid2_Click();
  // Gathers the lines and the total of the notice in the current row of the
  // notice list into 通知单数据.
  void 通知单数据读取();
  void 业主通知单生成();
  void 通知单打印();
  void 翻页(int which);  // 0 first, 1 previous, 2 next, 3 last
  // The difference row of one owner for month NY (year × 100 + month) over
  // the standards of the last generation.
  void 应收生成(int NY, const QString& YZBH, const QString& YZMC);
  // Draws the current notice on a surface.
  QString PrintSource(Canvas& Source, int BL);
  // The page centred in the preview area, with a bar along each side it
  // overhangs (in twips, the area's scale).
  void PicBOX_Resize();
  void 预览区调整();

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildUi();
  QFrame* buildReceivables(QWidget* parent);
  QFrame* buildNotices(QWidget* parent);
  void 加载产业(QTreeWidgetItem* owner);
  void 设勾选(QTreeWidget* tree, QTreeWidgetItem* node, bool on);
  QStringList 勾选业主(QTreeWidget* tree) const;
  QStringList 选定项目() const;
  QString 项目条目(const QString& code) const;
  QString 业主文本(const QTreeWidget* tree, const QString& code) const;
  void 获取自定义打印格式();
  void 添加管理处(const owners::管理处资料& r);
  bool 按显示名() const;
  void 列出通知单(const std::vector<owners::业主通知单>& list);
  void 更新页码();
  int 当前管理处() const { return Combo1->currentIndex(); }
  bool 正在勾选 = false;
  qint64 产业节点序号 = 0;  // holding nodes in the order they were added to the tree
  property::管理处定位器* 定位器 = nullptr;
};
