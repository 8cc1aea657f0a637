// The window that keeps one table of colour attributes: lists them, adds
// them and changes their name and colour (attributes are never deleted).
// frm客户属性设置 and frm业主属性设置 are this window on their own table and
// caption.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "common/colour_attributes.h"
#include "toolkit/ui/child_window.h"

class 属性设置窗口 : public ChildWindow {
 public:
  void Form_Load() override;

  void Command1_Click();  // 新增 / 取消
  void Command2_Click();  // 保存
  void Command3_Click();  // 关闭
  void Command4_Click();  // 删除: attributes are not deleted
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Label3_Click(int index);
  void Text1_Change(int index);

  // The preview's background (a stored colour, or kNoColour).
  int Label2BackColor() const { return label2Colour_; }
  void setLabel2BackColor(int colour);

  // The table this window keeps.
  const QString& table() const { return table_; }

  QTreeWidget* TreeView1;
  std::array<QLineEdit*, 2> Text1{};
  QLabel* Label2;
  QFrame* Picture1;
  std::array<QLabel*, 18> Label3{};
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command3;

 protected:
  属性设置窗口(const QString& windowName, const QString& caption, const QString& table);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeWidgetItem* addNode(const colour_attributes::属性行& r);
  // The save behind 保存 once the checks passed; throws on a database failure.
  void 保存();
  const QString table_;
  int label2Colour_ = colour_attributes::kNoColour;
};
