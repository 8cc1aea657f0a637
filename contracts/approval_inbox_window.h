// The approver's inbox: the lease contracts waiting for the user's
// department and post (or answered by it), grouped by the department in
// charge; the contract picked shown read-only with its units, attached files
// and the steps answered so far; and the approver's answer.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class Frm合同会签 : public ChildWindow {
 public:
  explicit Frm合同会签(QWidget* parent = nullptr);
  ~Frm合同会签() override;

  void Form_Load() override;

  // ---- inbox --------------------------------------------------------------
  QTreeWidget* TreeView1;
  // ---- the contract shown -------------------------------------------------
  QWidget* Picture2;
  QFrame* Picture3;
  // Text1(0) … Text1(10); Text1(7) (clauses) and Text1(10) (the opinion) are
  // the multi-line boxes below and stay null here.
  std::array<QLineEdit*, 11> Text1{};
  QPlainTextEdit* Text1_7;
  QPlainTextEdit* Text1_10;
  QString Text1_1_Tag;  // ID of the contract shown
  std::vector<QLabel*> Label1;  // indexed as named; unused indexes are null
  QPushButton *Command7, *Command16;
  // attachments
  QGroupBox* Frame3;
  QFrame* Picture4;
  QScrollBar* VScroll1;
  QWidget* Picture7;
  std::vector<QLabel*> Image1;
  std::vector<QLabel*> Label3;
  // the approver's opinion
  QGroupBox* Frame1;
  // units
  QFrame* Picture8;
  FlexGrid* MSFlexGrid2;
  QPushButton* Command22;
  // charge segments and the receivable rows of the one clicked
  QFrame* Picture6;
  FlexGrid* MSFlexGrid3;
  QLabel* Label2;
  QLabel* Label4;
  FlexGrid* MSFlexGrid4;
  QPushButton* Command5;
  // the steps answered so far
  QFrame* Picture10;
  FlexGrid* MSFlexGrid1;
  QPushButton* Command27;
  // ---- bottom bar -----------------------------------------------------------
  QFrame* Picture1;
  QCheckBox* Check1;
  QWidget* Picture5;
  QPushButton *Command2, *Command3, *Command1, *Command9, *Command6;

  // ---- procedures ---------------------------------------------------------
  void 待审批列表();
  void 已审批列表();
  void 审批列表(const QString& 合同编号);
  void 合同信息显示(const QString& 合同编号);
  void 清空合同信息();
  void 单元列表(qint64 合同ID);
  void 附件列表(qint64 合同ID);
  void 清空附件();
  QString 合同编号() const;  // the contract shown, trimmed; "" when none
  // The name of a file after the last "\" of its path (the whole path when
  // it has none).
  static QString 文件名(const QString& path);
  // The temporary files of the attachments shown (one per attachment); they
  // stay in the folder after the page and the window.
  const std::vector<QString>& 附件临时文件() const { return 临时文件; }

  // ---- handlers -----------------------------------------------------------
  void Form_Activate();
  void Check1_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command2_Click();  // 同意
  void Command1_Click();  // 不同意
  void Command3_Click();  // 保存审批意见
  void Command7_Click();
  void Command22_Click();
  void Command16_Click();  // 租赁费用信息: the charge segments
  void MSFlexGrid3_Click();  // the receivable rows of the segment clicked
  void Command5_Click();
  void Command9_Click();
  void Command27_Click();
  void Command6_Click();
  void Label3_Click(int index);
  void Label3_DblClick(int index);
  void VScroll1_Change();
  void Text1_Change(int index);

  // The node of a key ("Z", "B" + department, "H" + contract), or null.
  QTreeWidgetItem* 节点(const QString& key) const;
  static QString 节点键(const QTreeWidgetItem* node);
  static int 节点标记(const QTreeWidgetItem* node);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildUi();
  void 填充审批树(bool 已审批);
  void 决定后更新();
  void Form_Resize();      // the tree, the dossier pane and the bottom bar
  void Picture1_Resize();  // the bottom bar
  void Picture2_Resize();  // the pane of the page
  void Picture3_Resize();  // the page
  QLabel* 文件标签(int i);
  std::vector<QString> 临时文件;
  bool activationHooked_ = false;
};
