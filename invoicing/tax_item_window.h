// The tax-control settings of the charge items per office: the item grid
// with its cell editor and choice panels, saving, applying to other offices,
// the export to a workbook and the export-file numbering panel.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "invoicing/tax_items.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm开票项目设置New : public ChildWindow {
 public:
  frm开票项目设置New();

  // The office to show, set by the caller before the window is shown (the
  // tag of the office list).
  QString Combo1_Tag;

  void Form_Load() override;
  void Form_Activate();
  void Form_Resize();  // places the bars and the grid for the window's size
  void Combo1_Click();
  void MSFlexGrid1_Click();
  void Text1_Enter();
  void Command3_Click();    // drop-down of the cell editor
  void Command11_Click();   // account panel: 确定
  void Command6_Click();    // choice panel: 确定
  void Command1_Click();    // 保存
  void Command2_Click();    // 退出
  void Label2_Click(int index);  // header links: (0) apply, (2) numbering
  void Command4_Click();    // apply panel: 应用
  void Command7_Click();    // 定位
  void Text3_Click();       // empties the locate box, the search starts again
  void Command16_Click();   // 导出Excel
  void 获取编号();
  void Command10_Click();   // numbering panel: 确定
  void Command14_Click();   // numbering panel: 关闭
  void 关闭面板(QWidget* panel);
  // A click on a panel's close picture: the apply panel also enables the
  // grid again.
  void 关闭图片_Click(QWidget* panel);
  // Not called by the window: forwards to the close picture's click.
  void 转发关闭图片单击(QWidget* panel);
  // Dragging a control with the mouse: a press remembers the pointer's place
  // on it, each move shifts it by the pointer's displacement, a release ends.
  void 拖动开始(QWidget* control, const QPoint& at);
  void 拖动(QWidget* control, const QPoint& at);
  void 拖动结束();
  // Not called by the window: fills the office list with the offices granted
  // to the logged-in user, none chosen.
  void 从授权管理处填充管理处列表();
  // Not called by the window: on Enter (key 13) renames the file 文件名 of
  // the folder to 新文件名; true when it was renamed.
  bool 文件列表_回车改名(int keyAscii, const QString& 文件夹, const QString& 文件名, const QString& 新文件名);

  // The office code / name of the chosen entry.
  QString 管理处代号() const;
  QString 管理处名称() const;
  // The grid rows as the save writes them.
  std::vector<invoicing::税控项目输入> 网格行() const;

  QComboBox* Combo1 = nullptr;
  QLineEdit* Text3 = nullptr;
  QPushButton* Command7 = nullptr;
  std::array<QPushButton*, 3> Label2{};
  FlexGrid* MSFlexGrid1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command16 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QWidget* 头栏 = nullptr;  // header bar: title, office list, locate, link
  QWidget* 底栏 = nullptr;  // bottom bar: 保存, 导出Excel, 退出, progress bar
  // account panel
  QFrame* Picture5 = nullptr;
  QLabel* Picture5Caption = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QToolButton* Image5 = nullptr;  // close picture
  QLineEdit* Text6 = nullptr;
  QPushButton* Command11 = nullptr;
  // choice panel
  QFrame* Picture2 = nullptr;
  QLabel* Picture2Caption = nullptr;
  QTreeWidget* TreeView2 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command5 = nullptr;  // 清空
  QToolButton* Image2 = nullptr;    // close picture
  // apply panel
  QFrame* Picture1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command4 = nullptr;
  QToolButton* Image1 = nullptr;  // close picture
  // loading panel
  QFrame* Picture8 = nullptr;
  // numbering panel
  QFrame* Picture4 = nullptr;
  QToolButton* Image4 = nullptr;  // close picture
  std::array<QLineEdit*, 2> Text5{};
  std::array<QLabel*, 13> Label1{};
  QPushButton* Command10 = nullptr;
  QPushButton* Command14 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void 加载科目树();
  void 加载收费项目();
  void 隐藏编辑();
  void 打开单元格(int row, int col);
  void 放置面板(QWidget* panel);
  void 填充选择列表(int col);
  bool itemsLoaded_ = false;
  int editRow_ = -1, editCol_ = -1;
  bool 拖动中_ = false;
  QPoint 拖动起点_;
};
