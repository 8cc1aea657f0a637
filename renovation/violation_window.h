// The violation window frm装修违章处理, opened modally from the registration
// window for the registration it shows (its ID in the Tag): the
// registration's violations, entering, saving and closing them, with the
// days an open violation has waited, their pictures and documents, and the
// printed violation sheet.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <array>
#include <vector>

#include "renovation/violation_attachments.h"
#include "renovation/violation_sheet.h"

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm装修违章处理 : public ChildWindow {
 public:
  frm装修违章处理();
  void Form_Load() override;
  void Unload() override;

  void 列出违章();  // the listing of the first activation
  void MSFlexGrid1_Click();
  void Command4_Click();  // 新违章记录 / 取消新增违章记录
  void Command5_Click();  // 保存
  void Command7_Click();  // 违章处理结束
  void Command8_Click();  // 关闭
  // The kinds panel.
  void 显示装修违章性质();
  void Command9_Click();   // 编辑常用违章性质
  void Command10_Click();  // 新增 / 取消
  void Command11_Click();  // 保存 (kind)
  void Command13_Click();  // 关闭 (panel)
  void 指向性质(int row);  // the pointer over a row of the kinds list
  void Picture8_Click();

  // The attachment strip.
  void 清空附件();
  void 附件列表(qint64 违章ID);
  // The file name of a chosen path: what follows its last folder separator;
  // a path ending in one gives the empty text.
  static QString 文件名(const QString& Fn);
  void Command1_Click();  // 添加图片资料
  void Command2_Click();  // 添加文字资料
  void Command3_Click();  // 删除资料
  void Image1_Click(int i);
  void Image1_DblClick(int i);
  void Label2_Click(int i);
  void Label2_DblClick(int i);
  int 图片数() const { return int(Image1.size()); }
  int 文件数() const { return int(Label2.size()); }
  // The violation sheet.
  void Command14_Click();  // 打印违章处理单
  void Toolbar1_ButtonClick(const QString& key);  // "打印" / "退出"
  void VScroll2_Change();
  renovation::违章处理单 处理单内容() const;  // the sheet as it stands

  qint64 登记ID() const { return Tag.toLongLong(); }
  bool 新增模式() const { return Command4->text() == "取消新增违章记录"; }

  FlexGrid* MSFlexGrid1;
  QDateEdit *DTPicker1, *DTPicker2;
  QComboBox *Combo1, *Combo2, *Combo3;
  QPlainTextEdit *Text1, *Text2, *Text3, *Text4;
  QLabel* Label3;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command7, *Command8, *Command9, *Command14;
  QFrame* Picture3;        // kinds panel
  FlexGrid* MSFlexGrid2;   // the kinds, one column
  QLineEdit* Text5;
  QPushButton *Command10, *Command11, *Command12, *Command13;
  QFrame* Picture8;        // selection bar over the chosen kind
  QLabel* Label6;
  std::vector<qint64> 性质ID;  // parallel to the rows of MSFlexGrid2
  // The attachment strip: Picture1 holds the cells and scrolls inside
  // Picture2 by VScroll1. Image1 are the picture cells, Label2 the document
  // cells in use, their tags (property "tag") the files they show.
  QFrame* Picture2;
  QWidget* Picture1;
  QScrollBar* VScroll1;
  std::vector<QLabel*> Image1, Label2;
  std::vector<qint64> 图片ID表, 文件ID表;
  QString 选定类别;  // "", "图片" or "文件"
  qint64 选定ID = 0;
  int 选定序号 = 0;
  // The sheet panel over the whole window.
  QFrame* Picture4;
  QToolBar* Toolbar1;
  QWidget* Picture5;
  QScrollBar* VScroll2;
  std::array<QLabel*, 12> Label4;
  std::array<QLabel*, 6> Label5;
  std::array<QPlainTextEdit*, 4> Text6;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void buildKinds();
  void buildAttachments();
  void buildSheet();
  QLabel* 新附件格(bool 图片);
  void 添加附件(bool 图片, const QString& filter);
  void 放置附件格(QLabel* cell);
  void 适配附件面板();
  void 重排附件();
  void 选定附件(bool 图片, int i);
  void 附件按钮(bool on);
  bool 附件格事件(QObject* o, QEvent* e);  // clicks and keys on the cells
  void 放置处理单();
  void 放置选择条(int row);
  bool eventFilter(QObject* o, QEvent* e) override;
  bool listed_ = false;
  qint64 loaded_ = 0;  // the violation whose fields are shown; 0 for none
  renovation::附件格布局 布局_;
};
