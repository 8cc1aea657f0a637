/*
 * Shows the commercial offices in a list and lets the user view, save or delete the tax key of the
 * chosen one. Form_Load fills the list and selects the first office; List1_Click then reads that
 * office's row into the boxes. Saving and deleting take the office from the two read-only boxes,
 * not from the list, so these must match the selection. Database errors are caught in each handler
 * and shown as a message.
 */
#include "invoicing/office_key_window.h"

#include <optional>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/session.h"
#include "invoicing/key_secret.h"
#include "invoicing/tax_settings.h"
#include "invoicing/window_helpers.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"

using namespace invoicing;

frm管理处对应税控钥匙设置::frm管理处对应税控钥匙设置() : ChildWindow("frm管理处对应税控钥匙设置") {
  setCaption("管理处对应税控钥匙设置");
  QWidget* b = body();
  List1 = named<QListWidget>(b, "List1");
  Frame1 = named<QGroupBox>(b, "Frame1", "输入管理处对应税控钥匙信息");
  for (int i = 0; i < 4; ++i) Text1[size_t(i)] = named<QLineEdit>(Frame1, QString("Text1(%1)").arg(i));
  boundToColumn(Text1[2], "开票管理处对应税控钥匙设置", "税控钥匙标识");
  // The limit is for the clear password; the protected form is longer. 50 ASCII characters become
  // 12 + 50 + 16 = 78 bytes, 104 base64 characters and 109 with the prefix, within the column's
  // 200.
  Text1[3]->setMaxLength(50);
  设为密码框(Text1[3]);
  // Label2 has six slots, but just 4 and 5 are filled; the others stay null.
  for (int i : {4, 5}) {
    auto* l = named<QPushButton>(Frame1, QString("Label2(%1)").arg(i), "清空");
    l->setFlat(true);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet("color: blue; text-decoration: underline; border: none;");
    Label2[size_t(i)] = l;
    // The index is captured by value because the loop variable is gone by the time the link is
    // clicked.
    on(l, &QPushButton::clicked, this, [this, i](bool) { Label2_Click(i); });
  }
  Command1 = named<QPushButton>(b, "Command1", "保存");
  Command2 = named<QPushButton>(b, "Command2", "关闭");
  Command3 = named<QPushButton>(b, "Command3", "删除");
  auto* g = new QGridLayout(Frame1);
  const QStringList labels = {"开票管理处代号", "开票管理处名称", "税控钥匙标识", "税控钥匙密码"};
  for (int i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(labels[i], Frame1), i, 0);
    g->addWidget(Text1[size_t(i)], i, 1);
  }
  g->addWidget(Label2[4], 2, 2);
  g->addWidget(Label2[5], 3, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* p : {Command1, Command3, Command2}) buttons->addWidget(p);
  auto* left = new QVBoxLayout;
  left->addWidget(named<QLabel>(b, "Label1", "请选择开票管理处"));
  left->addWidget(List1);
  auto* right = new QVBoxLayout;
  right->addWidget(Frame1);
  right->addStretch();
  right->addLayout(buttons);
  auto* outer = new QHBoxLayout(b);
  outer->addLayout(left, 1);
  outer->addLayout(right, 2);
  // A click on the office already selected shows its stored key again, over
  // what was typed into the boxes.
  onListClick(List1, this, [this] { List1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  resize(640, 360);
}

void frm管理处对应税控钥匙设置::Form_Load() {
  居中于屏幕(*this);
  for (QLineEdit* t : Text1) t->clear();
  // Code and name come from the list and say which office is saved or deleted, so they must not be
  // typed over.
  Text1[0]->setReadOnly(true);
  Text1[1]->setReadOnly(true);
  加载开票管理处列表();
}

// Refills the list with its signals blocked, so that List1_Click does not run for half-built
// contents. It is called once by hand at the end, after row 0 has been selected. If reading the
// offices fails, the list stays empty and the boxes are not touched.
void frm管理处对应税控钥匙设置::加载开票管理处列表() {
  {
    const QSignalBlocker block(List1);
    List1->clear();
  }
  try {
    const QSignalBlocker block(List1);
    // The item's text is the one place where the code is kept; List1_Click splits it at the blank
    // again, so the "code name" form must not change on one side alone.
    for (const 管理处条目& o : 读取开票管理处(数据库连接)) List1->addItem(o.GYD_DH + " " + o.GYD_Name);
  } catch (...) {
    显示系统错误();
  }
  if (List1->count() > 0) {
    {
      const QSignalBlocker block(List1);
      List1->setCurrentRow(0);
    }
    List1_Click();
  }
}

void frm管理处对应税控钥匙设置::List1_Click() {
  if (!List1->currentItem()) return;
  const QString entry = List1->currentItem()->text();
  const QString code = 空格前(entry);
  // A failed read leaves the boxes as they were.
  std::optional<管理处钥匙> k;
  try {
    k = 读取管理处钥匙行(数据库连接, code);
  } catch (...) {
    显示系统错误();
    return;
  }
  // Boxes are cleared even when the office has no key row, so the key of the office shown before
  // cannot be saved under this one.
  for (QLineEdit* t : Text1) t->clear();
  Text1[0]->setText(code);
  Text1[1]->setText(空格后(entry));
  if (k) {
    Text1[2]->setText(k->税控钥匙标识);
    // Only into the masked box; unreadable here leaves it empty.
    Text1[3]->setText(读取税控钥匙密码(k->税控钥匙密码).value_or(QString()));
  }
}

// Link 4 empties the identifier box and link 5 the password box; any other index does nothing. The
// stored key does not change until Command1_Click saves.
void frm管理处对应税控钥匙设置::Label2_Click(int index) {
  QLineEdit* box = index == 4 ? Text1[2] : index == 5 ? Text1[3] : nullptr;
  if (!box) return;
  box->clear();
  box->setFocus();
}

void frm管理处对应税控钥匙设置::Command1_Click() {
  钥匙保存结果 r;
  try {
    r = 保存管理处钥匙(数据库连接, Text1[0]->text(), Text1[1]->text(), Text1[2]->text(), Text1[3]->text(), 当前工号);
  } catch (...) {
    显示系统错误();
    return;
  }
  // The two boxes are handed over along with the result; when the call reports a refusal, the
  // success message must not appear.
  if (钥匙保存被拒(r, Text1[2], Text1[3])) return;
  MsgBox("管理处【" + Text1[1]->text() + "】的税控钥匙信息已保存！", vbInformation, "系统提示");
}

// Nothing is cleared or deleted unless the question is answered with yes. The code and name boxes
// keep their text, so a new key can be entered for the same office straight away.
void frm管理处对应税控钥匙设置::Command3_Click() {
  const QString name = Text1[1]->text();
  if (MsgBox("您确定要删除管理处\n【" + name + "】的税控钥匙信息？", vbYesNo + vbQuestion) != vbYes) return;
  Text1[2]->clear();
  Text1[3]->clear();
  try {
    删除管理处钥匙(数据库连接, Text1[0]->text(), 当前工号);
  } catch (...) {
    显示系统错误();
    return;
  }
  MsgBox("管理处【" + name + "】的税控钥匙信息已删除！", vbInformation, "系统提示");
}

void frm管理处对应税控钥匙设置::Command2_Click() { closeWindow(); }
