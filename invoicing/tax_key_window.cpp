#include "invoicing/tax_key_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "common/session.h"
#include "invoicing/key_secret.h"
#include "invoicing/tax_settings.h"
#include "invoicing/window_helpers.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"

using namespace invoicing;

namespace {
constexpr int kKeyRole = Qt::UserRole;
const QColor kSelectedBack(0, 192, 192);  // &HC0C000
const char* kTable = "开票部门对应税控钥匙设置";
}  // namespace

frm开票部门对应税控钥匙设置::frm开票部门对应税控钥匙设置() : ChildWindow("frm开票部门对应税控钥匙设置") {
  setCaption("开票部门对应税控钥匙设置");
  QWidget* b = body();
  TreeView1 = named<QTreeWidget>(b, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setMinimumWidth(240);
  Frame1 = named<QGroupBox>(b, "Frame1", "输入部门对应税控钥匙信息");
  for (int i = 0; i < 6; ++i) Text1[size_t(i)] = named<QLineEdit>(Frame1, QString("Text1(%1)").arg(i));
  boundToColumn(Text1[2], kTable, "税控钥匙标识");
  Text1[3]->setMaxLength(50);
  设为密码框(Text1[3]);
  boundToColumn(Text1[4], kTable, "开票机器硬盘ID");
  boundToColumn(Text1[5], kTable, "开票机器地点");
  List1 = named<QListWidget>(Frame1, "List1");
  Check1 = named<QCheckBox>(Frame1, "Check1", "已删除");
  Text2 = named<QLineEdit>(Frame1, "Text2");
  Text2->setReadOnly(true);
  Command1 = named<QPushButton>(b, "Command1", "保存");
  Command2 = named<QPushButton>(b, "Command2", "关闭");
  Command3 = named<QPushButton>(b, "Command3", "删除");
  Command4 = named<QPushButton>(b, "Command4", "新增");

  auto* form = new QFormLayout;
  form->addRow("开票部门代号", Text1[0]);
  form->addRow("开票部门名称", Text1[1]);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(new QLabel("税控钥匙列表", Frame1));
  listRow->addStretch();
  listRow->addWidget(Check1);
  auto* keyForm = new QFormLayout;
  keyForm->addRow("税控钥匙标识", Text1[2]);
  keyForm->addRow("税控钥匙密码", Text1[3]);
  keyForm->addRow("开票机器硬盘ID", Text1[4]);
  keyForm->addRow("开票机器地点", Text1[5]);
  keyForm->addRow("税控钥匙状态", Text2);
  auto* fv = new QVBoxLayout(Frame1);
  fv->addLayout(form);
  fv->addLayout(listRow);
  fv->addWidget(List1);
  fv->addLayout(keyForm);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* p : {Command4, Command1, Command3, Command2}) buttons->addWidget(p);
  auto* left = new QVBoxLayout;
  left->addWidget(named<QLabel>(b, "Label1", "请选择开票部门"));
  left->addWidget(TreeView1);
  auto* right = new QVBoxLayout;
  right->addWidget(Frame1);
  right->addLayout(buttons);
  auto* outer = new QHBoxLayout(b);
  outer->addLayout(left, 1);
  outer->addLayout(right, 1);

  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  // A key's click shows it, also a click on the key already selected (which
  // leaves the adding mode).
  onListClick(List1, this, [this] { List1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  resize(760, 520);
}

void frm开票部门对应税控钥匙设置::Form_Load() {
  居中于屏幕(*this);
  for (QLineEdit* t : Text1) t->clear();
  Text1[0]->setReadOnly(true);
  Text1[1]->setReadOnly(true);
  List1->clear();
  Text2->clear();
  Frame1->setEnabled(false);
  for (QPushButton* p : {Command1, Command3, Command4}) p->setEnabled(false);
  加载开票部门树();
}

void frm开票部门对应税控钥匙设置::加载开票部门树() {
  TreeView1->clear();
  std::vector<开票部门> depts;
  try {
    depts = 读取开票部门树(数据库连接);
  } catch (...) {
    // Not reported: the tree is built from what could be read.
    return;
  }
  部门列表_.clear();
  for (const 开票部门& d : depts) 部门列表_.push_back({d.编号, d.名称, d.上级});
  for (const 部门项& d : 部门列表_) {
    if (!d.上级.isEmpty()) continue;
    auto* n = new QTreeWidgetItem(TreeView1);
    n->setText(0, d.编号 + " " + d.名称);
    n->setData(0, kKeyRole, d.编号 + "$");
    n->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    添加下级部门节点(d.编号);
  }
  int count = 0;
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) ++count;
  if (count >= 2) TreeView1->topLevelItem(0)->setExpanded(true);
}

void frm开票部门对应税控钥匙设置::添加下级部门节点(const QString& code) {
  QTreeWidgetItem* parent = node(code);
  if (!parent) return;
  for (const 部门项& d : 部门列表_) {
    // A department already in the tree is not added again, so that parent
    // links running in a circle end.
    if (d.上级 != code || node(d.编号)) continue;
    auto* n = new QTreeWidgetItem(parent);
    n->setText(0, d.编号 + " " + d.名称);
    n->setData(0, kKeyRole, d.编号 + "$");
    n->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    添加下级部门节点(d.编号);
  }
}

QTreeWidgetItem* frm开票部门对应税控钥匙设置::node(const QString& code) const {
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
    if ((*it)->data(0, kKeyRole).toString() == code + "$") return *it;
  return nullptr;
}

void frm开票部门对应税控钥匙设置::清空钥匙框() {
  for (int i = 2; i <= 5; ++i) Text1[size_t(i)]->clear();
}

void frm开票部门对应税控钥匙设置::TreeView1_NodeClick(QTreeWidgetItem* n) {
  if (!n) return;
  TreeView1->setCurrentItem(n);
  Frame1->setEnabled(true);
  for (QPushButton* p : {Command1, Command3, Command4}) p->setEnabled(true);
  {
    const QSignalBlocker block(List1);
    List1->clear();
  }
  for (QLineEdit* t : Text1) {
    t->clear();
    t->setReadOnly(false);
  }
  for (int i = 0; i <= 2; ++i) Text1[size_t(i)]->setReadOnly(true);
  Text2->clear();
  Command1->setText("保存");
  Command4->setText("新增");
  const QString text = n->text(0);
  Text1[0]->setText(空格前(text));
  Text1[1]->setText(空格后(text));
  const auto keys = 列出部门钥匙(数据库连接, Text1[0]->text(), Check1->isChecked());
  {
    const QSignalBlocker block(List1);
    for (const 部门钥匙& k : keys) List1->addItem(钥匙列表文本(k));
  }
  if (List1->count() > 0) {
    const QSignalBlocker block(List1);
    List1->setCurrentRow(0);
  }
  if (List1->count() > 0) List1_Click();
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) (*it)->setBackground(0, QBrush());
  n->setBackground(0, kSelectedBack);
}

void frm开票部门对应税控钥匙设置::List1_Click() {
  if (List1->count() == 0 || !List1->currentItem()) return;
  清空钥匙框();
  const QString entry = List1->currentItem()->text();
  const bool deleted = entry.contains("【");
  const QString id = 列表文本标识(entry);
  Command1->setText(deleted ? "启用" : "保存");
  Command4->setText("新增");
  try {
    if (const auto k = 读取部门钥匙(数据库连接, Text1[0]->text(), id)) {
      Text1[2]->setText(k->税控钥匙标识);
      // The clear value goes only into the masked box, from which nothing
      // can be read or copied; one that cannot be read back here leaves the
      // box empty, to be typed again.
      Text1[3]->setText(读取税控钥匙密码(k->税控钥匙密码).value_or(QString()));
      Text1[4]->setText(k->开票机器硬盘ID);
      Text1[5]->setText(k->开票机器地点);
    }
  } catch (...) {
    显示系统错误();
  }
  Text2->setText(Text1[4]->text().isEmpty() ? "未激活，需要输入机器硬盘ID" : "已激活");
}

void frm开票部门对应税控钥匙设置::Command4_Click() {
  if (Command4->text() == "新增") {
    Command4->setText("取消新增");
    for (int i = 2; i <= 5; ++i) {
      Text1[size_t(i)]->clear();
      Text1[size_t(i)]->setReadOnly(false);
    }
    Text2->clear();
  } else {
    Command4->setText("新增");
    if (List1->count() > 0) {
      {
        const QSignalBlocker block(List1);
        List1->setCurrentRow(0);
      }
      List1_Click();
    }
  }
}

void frm开票部门对应税控钥匙设置::重选部门() {
  if (QTreeWidgetItem* n = TreeView1->currentItem()) TreeView1_NodeClick(n);
}

void frm开票部门对应税控钥匙设置::Command1_Click() {
  const bool adding = Command4->text() == "取消新增";
  钥匙保存结果 r;
  try {
    r = 保存部门钥匙(数据库连接, adding, Text1[0]->text(), Text1[1]->text(),
                   {Text1[2]->text(), Text1[3]->text(), Text1[4]->text(), Text1[5]->text()}, 当前工号);
  } catch (...) {
    显示系统错误();
    return;
  }
  if (钥匙保存被拒(r, Text1[2], Text1[3])) return;
  if (r == 钥匙保存结果::无此钥匙) {
    MsgBox("部门【" + Text1[1]->text() + "】没有税控钥匙【" + Text1[2]->text().trimmed() +
               "】，请按“新增”添加！",
           vbInformation, "系统提示");
    return;
  }
  MsgBox("部门【" + Text1[1]->text() + "】的税控钥匙信息已保存！", vbInformation, "系统提示");
  重选部门();
}

void frm开票部门对应税控钥匙设置::Command3_Click() {
  const QString name = Text1[1]->text();
  const QString id = Text1[2]->text();
  if (MsgBox("您确定要删除部门【" + name + "】\n对应的税控钥匙【" + id + "】的信息？", vbYesNo + vbQuestion) != vbYes)
    return;
  try {
    删除部门钥匙(数据库连接, Text1[0]->text(), id, 当前工号);
  } catch (...) {
    显示系统错误();
    return;
  }
  MsgBox("部门【" + name + "】\n对应的税控钥匙【" + id + "】信息已被删除！", vbOKOnly);
  重选部门();
}

void frm开票部门对应税控钥匙设置::Check1_Click() { 重选部门(); }

void frm开票部门对应税控钥匙设置::Command2_Click() { closeWindow(); }
