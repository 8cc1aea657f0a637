// Tax keys per invoicing department and machine: a department tree, the
// department's keys, adding, saving (re-enabling a deleted key) and soft
// deletion. Passwords are stored protected and never shown.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "toolkit/ui/child_window.h"

class frm开票部门对应税控钥匙设置 : public ChildWindow {
 public:
  frm开票部门对应税控钥匙设置();

  void Form_Load() override;
  void 加载开票部门树();
  // Adds the departments under a department's node, and theirs in turn.
  void 添加下级部门节点(const QString& code);
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void List1_Click();
  void Command4_Click();
  void Command1_Click();
  void Command3_Click();
  void Check1_Click();
  void Command2_Click();

  // The node of a department ("code$"), or nullptr.
  QTreeWidgetItem* node(const QString& code) const;

  QTreeWidget* TreeView1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  std::array<QLineEdit*, 6> Text1{};
  QListWidget* List1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;

 private:
  void 重选部门();
  void 清空钥匙框();
  struct 部门项 {
    QString 编号, 名称, 上级;
  };
  std::vector<部门项> 部门列表_;  // the departments the tree is built from, in their order
};
