/*
 * Shows the attributes of one meter kind and lets the user add, change or delete them. Choosing a
 * kind in Combo1 fills List1, and a click there splits the entry's text into number, name and
 * tenants' tick. Saving joins the three again to find the entry in the refilled list. The caption
 * of Command1 is the window's only record of its mode: "取消新增" means a new attribute is being
 * typed, "新增" that 确定 changes the chosen one. Each handler that ends adding must therefore set the
 * caption back.
 */
#include "energy/meter_attribute_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/error_message_and_centring.h"
#include "common/session.h"
#include "energy/meter_register.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"

using namespace energy;

namespace {
// List1_Click recognises a tenants' attribute by this ending and Command2_Click appends it to the
// text it searches for, so it must equal the ending used in the entries of List1.
const QString kTenants = QStringLiteral("[租户用]");
}

frm表具属性设置::frm表具属性设置() : ChildWindow("frm表具属性设置") {
  setCaption("表具属性设置");
  QWidget* b = body();
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  List1 = new QListWidget(b);
  List1->setObjectName("List1");
  for (int i = 0; i < 2; ++i) {
    Text1[size_t(i)] = new QLineEdit(b);
    Text1[size_t(i)]->setObjectName(QString("Text1(%1)").arg(i));
  }
  // The number is the key that changing and deleting pass on, so the user may see it but not type
  // it.
  Text1[0]->setReadOnly(true);
  boundToColumn(Text1[1], "表具属性设置", "属性");
  Check1 = new QCheckBox("租户使用", b);
  Check1->setObjectName("Check1");
  Command1 = new QPushButton("新增", b);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("确定", b);
  Command2->setObjectName("Command2");
  Command3 = new QPushButton("删除", b);
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("退出", b);
  Command4->setObjectName("Command4");

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("表具类型", b));
  top->addWidget(Combo1, 1);
  top->addWidget(Command4);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("表具属性", b));
  left->addWidget(List1);
  auto* form = new QGridLayout;
  form->addWidget(new QLabel("属性编号", b), 0, 0);
  form->addWidget(Text1[0], 0, 1);
  form->addWidget(new QLabel("属性名称", b), 1, 0);
  form->addWidget(Text1[1], 1, 1);
  form->addWidget(Check1, 2, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* p : {Command1, Command2, Command3}) buttons->addWidget(p);
  auto* right = new QVBoxLayout;
  right->addLayout(form);
  right->addStretch();
  right->addLayout(buttons);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 1);
  middle->addLayout(right, 1);
  auto* outer = new QVBoxLayout(b);
  outer->addLayout(top);
  outer->addLayout(middle);
  addStatusBarPanels({""});
  // Sizes in twips at 15 to the pixel: 487 by 353 pixels.
  resize(7305 / 15, 5295 / 15);

  onComboClick(Combo1, this, [this] {
    if (Combo1->currentIndex() >= 0) Combo1_Click();
  });
  // A click on the entry already selected selects it again too (it ends
  // adding, for one), though the selection does not change.
  onListClick(List1, this, [this] {
    if (List1->currentRow() >= 0) List1_Click();
  });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
}

// No kind is chosen at the start, so all three editing buttons are off; Combo1_Click turns 新增 on.
void frm表具属性设置::Form_Load() {
  for (QPushButton* p : {Command1, Command2, Command3}) p->setEnabled(false);
  const QSignalBlocker block(Combo1);
  Combo1->clear();
  for (const 表具类型行& k : 读取表具类型(数据库连接, true)) Combo1->addItem(k.表具类型, k.ID);
  // Qt makes the first item added to an empty combo box current, so the choice is taken back to
  // none here.
  Combo1->setCurrentIndex(-1);
}

// Refills the list for the kind in Combo1. Clearing drops the current row, so a caller that wants
// an entry selected has to find it again afterwards.
void frm表具属性设置::显示表具属性() {
  const QSignalBlocker block(List1);
  List1->clear();
  for (const 表具属性行& a : 读取表具属性(数据库连接, Combo1->currentText())) {
    auto* item = new QListWidgetItem(a.显示(), List1);
    item->setData(Qt::UserRole, a.ID);
  }
}

// Changing the kind also abandons an attribute being added, as the caption goes back to "新增".
void frm表具属性设置::Combo1_Click() {
  显示表具属性();
  Command1->setEnabled(true);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  Text1[0]->clear();
  Text1[1]->clear();
  Check1->setChecked(false);
  Command1->setText("新增");
}

void frm表具属性设置::List1_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  // The marker stands after the name; a name that holds it inside keeps it
  // and is no tenants' attribute for that.
  QString text = item->text();
  const bool tenants = text.endsWith(kTenants);
  Check1->setChecked(tenants);
  if (tenants) text.chop(kTenants.size());
  // Only the first blank separates number and name, so a name may hold blanks: "0012 商铺 照明[租户用]"
  // gives the tick, "0012" and "商铺 照明".
  const int blank = text.indexOf(' ');
  Text1[0]->setText(blank < 0 ? text : text.left(blank));
  Text1[1]->setText(blank < 0 ? QString() : text.mid(blank + 1));
  Command1->setText("新增");
  Command2->setEnabled(true);
  Command3->setEnabled(true);
}

// One button starts and cancels adding, told apart by its caption. Cancelling leaves the boxes as
// they are but turns 确定 off, so the placeholder number cannot be saved as a change.
void frm表具属性设置::Command1_Click() {
  if (Command1->text() == "新增") {
    Command1->setText("取消新增");
    Text1[0]->setText("[自动生成]");
    Text1[1]->clear();
    Check1->setChecked(false);
    Text1[1]->setFocus();
    Command2->setEnabled(true);
  } else {
    Command1->setText("新增");
    Command2->setEnabled(false);
  }
  Command3->setEnabled(false);
}

void frm表具属性设置::Command2_Click() {
  const QString name = Text1[1]->text();
  // Blanks alone count as no name, but a name that passes is saved as typed, with its outer
  // blanks.
  if (name.trimmed().isEmpty()) {
    MsgBox("请输入属性");
    return;
  }
  try {
    if (Command1->text() == "取消新增") {
      if (Combo1->currentIndex() < 0) return;
      const 表具属性行 r = 新增表具属性(数据库连接, Combo1->currentText(), name, Check1->isChecked());
      // The new number replaces the placeholder before the list is searched; otherwise the text
      // built below would match no entry.
      Text1[0]->setText(r.编号);
    } else if (List1->currentItem()) {
      修改表具属性(数据库连接, Text1[0]->text(), name, Check1->isChecked());
    }
  } catch (const DbError& e) {
    // After a failure the boxes and the caption stay, so the same input can be saved again with
    // another click.
    MsgBox(e.isRetryable() ? "其他用户正在同时保存表具属性，本次未能保存，请稍后再保存一次！"
                           : "表具属性未能保存：" + e.description(),
           vbExclamation);
    return;
  }
  显示表具属性();
  const QString wanted = Text1[0]->text() + " " + Text1[1]->text() + (Check1->isChecked() ? kTenants : QString());
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->text() == wanted) {
      List1->setCurrentRow(i);
      List1_Click();
      break;
    }
  Command1->setText("新增");
  Command2->setEnabled(true);
  Command3->setEnabled(true);
}

void frm表具属性设置::Command3_Click() {
  if (MsgBox("确认要删除" + Text1[1]->text() + "这个表具属性?", vbYesNo) != vbYes) return;
  // An empty text means the attribute was deleted; any other is the reason for refusing, shown as
  // it comes, and the list and boxes stay.
  const QString refused = 删除表具属性(数据库连接, Text1[0]->text());
  if (!refused.isEmpty()) {
    MsgBox(refused, vbInformation, QStringLiteral("系统提示"));
    return;
  }
  显示表具属性();
  Text1[0]->clear();
  Text1[1]->clear();
  Command2->setEnabled(false);
  Command3->setEnabled(false);
}

void frm表具属性设置::Command4_Click() { closeWindow(); }
