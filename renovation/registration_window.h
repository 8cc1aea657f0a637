// The renovation registration window frm装修登记 (menu 装修管理 →
// 装修登记及违章处理): an office's registrations in the user's building
// scope, grouped into those in progress and those finished within a range
// of completion dates, and the chosen registration with its fields, fee
// lines, attachments and units. The reading is in registration_records.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QIcon>
#include <QTreeWidget>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/ui/child_window.h"
#include "renovation/new_registration.h"
#include "toolkit/ui/flex_grid.h"


class frm装修登记 : public ChildWindow {
 public:
  frm装修登记();
  void Form_Load() override;

  void Combo1_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void ListView1_ItemClick();
  void Command2_Click();  // 关闭

  // Fee line entry.
  void MSFlexGrid1_Click();
  void MSFlexGrid1_Scroll();
  void Text2_Change();
  void Text2_Enter();
  void Command7_Click();
  void Command11_Click();
  void Command12_Click();
  void Command13_Click();
  void List1_Click();
  void List2_Click();
  void List3_Click();
  void List4_Click();
  void Command8_Click();  // 删除一行
  void Command20_Click();  // 新增一行
  // New registration.
  void Command17_Click();  // 新登记 / 取消登记
  void Check2_Click();
  void 客户列表();
  void 业主列表();
  void MSFlexGrid2_Click();
  void MSFlexGrid3_Click();
  void Command19_Click();  // 确定 (payer panel)
  void Command18_Click();  // 取消 (payer panel)
  void Command1_Click();   // 登记确定
  // Saving fee lines.
  void Command9_Click();  // 票据打印/保存相关收费数据
  void 添加票据信息(int row);
  // Refunds.
  void Command10_Click();  // 退款处理
  void Command6_Click();   // 确定 (refund panel)
  void Command14_Click();  // 关闭/取消 (refund panel)
  void Command15_Click();  // 凭证打印 (refund panel)
  void 显示凭证(const QString& 凭证编号);
  void Command16_Click();  // 违章处理
  // Attachments.
  void Command4_Click();  // 添加资料
  void Command5_Click();  // 删除资料
  void ListView1_DblClick();
  // Completion.
  void Command3_Click();   // 装修结束处理
  void Command22_Click();  // 关闭 (completion panel)
  void Check3_Click();     // 选择全部
  void MSFlexGrid4_Click();
  void Command21_Click();  // 装修结束

  void 设节点图(QTreeWidgetItem* node, int index);
  // Makes the per-line lists of the fee grid reach a row.
  void 行表到(int row);
  // Appends an empty entry line to the fee grid.
  void 追加行();
  // Fills List3 with the books of the receipt type of a line.
  void 票据簿列表(int row);
  // Widens the fee grid's code, figure, type, book and number columns to
  // their texts (cut, an amount or a number would read as another).
  void 展开收费列();

  // The pictures of the tree and the attachments list by their index.
  static QIcon ImageList1(int index);
  // Which picture of ImageList1 a tree node shows (data of this role).
  static constexpr int kImageRole = Qt::UserRole + 1;

  // The tree node of a key ("装修中", "装修结束", "Y12", …); null when absent.
  QTreeWidgetItem* 节点(const QString& key) const;
  // Clicks the node of a key as the user would.
  void 点击节点(const QString& key);
  // The registration shown: the tag of Text1(0); 0 when none.
  qint64 当前登记ID() const { return Text1[0]->property("tag").toLongLong(); }
  // Which tick picture (1 to 4) a grid cell shows; 0 for none.
  int 勾选图(const FlexGrid* grid, int row, int col) const;

  QComboBox* Combo1;
  QTreeWidget* TreeView1;
  QGroupBox* Frame1;
  std::array<QLineEdit*, 10> Text1{};
  std::array<QCheckBox*, 3> Check1{};
  FlexGrid* MSFlexGrid1;  // fee lines
  QPushButton *Command20, *Command8, *Command9, *Command10;
  QListWidget* ListView1;
  QPushButton *Command4, *Command5;
  QPushButton *Command17, *Command1, *Command16, *Command3, *Command2;
  QFrame* Picture5;  // completion panel
  FlexGrid* MSFlexGrid4;  // units of the registration
  QCheckBox* Check3;
  QDateEdit* DTPicker2;
  QPushButton *Command21, *Command22;
  QLabel* Picture1;  // row pointer of the fee grid
  QLineEdit* Text2;  // in-cell editor of the fee grid
  QFrame* Picture4;  // payer panel
  QCheckBox* Check2;
  QLabel* Label1_27;
  FlexGrid *MSFlexGrid2, *MSFlexGrid3;
  std::array<QLineEdit*, 2> Text7{};
  QPushButton *Command19, *Command18;
  QListWidget *List1, *List2, *List3, *List4;
  QPushButton *Command7, *Command11, *Command12, *Command13;
  // The refund voucher panel.
  QFrame* Picture2;
  QLabel *Label1_19, *Label1_23;
  std::array<QRadioButton*, 2> Option2{};
  std::array<QLineEdit*, 4> Text3{};
  std::array<QLineEdit*, 24> Text4{};  // six further voucher lines, never filled
  QLineEdit* Text5;
  QPlainTextEdit* Text6;
  QDateEdit* DTPicker1;
  QPushButton *Command6, *Command15, *Command14;

  // The window's own lists.
  QString 楼域列表;
  std::vector<QString> 项目科目代号表, 项目代号表, 项目科目名称表;
  std::vector<bool> 行已打印, 行税控;
  std::vector<QString> 行项目代号;
  std::vector<qint64> 行票据ID;
  QStringList 票据类型项;  // List2's items: "代号 名称"
  std::vector<int> 票据类型税控;  // List2's item data (1 tax-control)
  std::vector<qint64> 票据ID表;  // 票据.ID of List4's items
  struct 票据信息 {
    bool 税控 = false;
    QString 票据类型, 项目, 收费项目代号, 单价, 数量, 金额;
    int 行号 = 0;
  };
  std::vector<std::optional<票据信息>> 票据信息表;  // by grid row; ticked lines only

 private:
  void buildLayout();
  void 重置();
  // Enables a button whose work the window offers; the others stay off.
  void 开关(QPushButton* b, bool on);
  void 加载收款行(qint64 id, bool 进行中);
  void 加载单元(qint64 id);
  void buildFeeEntry();
  void buildPayerPanel();
  void buildCompletion();
  void 放完工面板();
  bool eventFilter(QObject* o, QEvent* e) override;
  void buildFeeSave();
  void buildRefundPanel();
  void buildAttachments();
  bool 打印票据组(const std::vector<int>& rows);
  void 结束新登记();
  void 入口行(int row);
  void 隐藏编辑();
  void 指向行(int row, bool centred);
  void 放在格上(QWidget* w, bool rightEdge);
  void 放列表(QPushButton* arrow, QListWidget* list);
  int 编辑行_ = 0, 编辑列_ = 0;  // the cell the editor and the arrows belong to
  QSet<QPushButton*> offered_;
  std::vector<renovation::付款方> payers_;
  std::optional<renovation::付款方> chosenPayer_;
  std::vector<renovation::可选单元> payerUnits_;
  qint64 unitsOf_ = 0;  // the registration whose units MSFlexGrid4 lists  // the unit grid's lines, as listed
  std::array<QPixmap, 5> Image{};  // Image(1) … Image(4)
};
